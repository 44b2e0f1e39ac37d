/*
 * Checks the helpers for paths, files, folders, environment variables, module data and user rights
 * against the real system, often reading the result back with plain POSIX calls. File tests work
 * in a temporary folder held by the fixture; wide arguments are built from UTF-8 and wide results
 * are turned back for comparison. Some tests change process-wide state, namely the working
 * directory and environment variables, so the order of save, change and restore inside them
 * matters.
 */
#include <gtest/gtest.h>

#include <dlfcn.h>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "base/jedro/proces.h"
#include "base/nizi/pretvorbe.h"
#include "base/tests/support/preveri_status.h"
#include "platform/codepage.h"
#include "testsupport/temp_folder.h"

namespace {

std::string Utf8(const RNizU &s) { return PretvoriVUTF8(s.VrniNiz(), s.VrniDolzino()).VrniNiz(); }

class Imenik : public testing::Test {
 protected:
  std::string Pot(const std::string &ime) const { return dir + "/" + ime; }
  // SIZE_MAX lets the text run to its NUL. The returned object must live while its VrniNiz()
  // pointer is in use; a temporary in an argument does so until the end of the full expression.
  RNizU U(const std::string &ime) const { return RNizU(Pot(ime).c_str(), SIZE_MAX, CP_UTF8); }
  static void Zapisi(const std::string &pot, const std::string &vsebina) {
    std::ofstream(pot, std::ios::binary) << vsebina;
  }
  static std::string Preberi(const std::string &pot) {
    std::ifstream f(pot, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), {});
  }
  static bool JeImenik(const std::string &pot) {
    struct stat st;
    return stat(pot.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
  }
  // Declared before dir, because members are initialised in this order and dir takes its path from
  // it.
  oratel_test::TempFolder folder_{"oratel-proces"};
  std::string dir = folder_.Path();
};

}  // namespace

TEST(NormalizirajPot, Cases) {
  struct Primer {
    const char *pot;
    const char *rezultat;
  } primeri[] = {
      {"/x/./y/../z", "/x/z"},
      {"../a", "../a"},  // a leading ".." stays
      {"/a/..", "/"},    // the root is never taken back
      {"/..", "/.."},
      {"./a", "a"},  // a relative path stays relative
      {"a/./", "a/"},
      {"a/b/../../c", "a/../c"},  // the first name of a relative path stays
      {"a/../..", "a/../.."},     // ".." never takes back a ".."
      {"a//../b", "a//../b"},     // nor an empty name: "a//.." is a's parent
      {"/a/b/c/../../d/", "/a/d/"},
      {"/", "/"},
      {"", ""},
  };
  // Each case runs twice: as a narrow string that ends at its NUL, where a shortened path must be
  // terminated again, and as a wide one bounded by its length, where the caller sets the returned
  // length itself.
  for (const Primer &p : primeri) {
    std::string s = p.pot;
    s.push_back('\0');
    EXPECT_EQ(NormalizirajPot(s.data(), SIZE_MAX), std::strlen(p.rezultat)) << p.pot;
    EXPECT_STREQ(s.c_str(), p.rezultat) << p.pot;

    RNizU u(p.pot, SIZE_MAX, CP_UTF8);
    size_t n = NormalizirajPot(u.VrniNiz(), u.VrniDolzino());
    u.NastaviDolzino(n);
    EXPECT_EQ(Utf8(u), p.rezultat) << p.pot;
  }
}

TEST(NormalizirajPot, LengthBoundsThePath) {
  char s[] = "/a/./b";
  EXPECT_EQ(NormalizirajPot(s, 4), 2u);  // "/a/." only
  // Of the six units just the one at index 2 has changed, from '/' to NUL; what lies past the
  // given length is left alone.
  EXPECT_EQ(std::string(s, 6), std::string("/a\0./b", 6));
  char t[] = "/a/b";
  EXPECT_EQ(NormalizirajPot(t, 4), 4u);  // unchanged: nothing written after it
  EXPECT_STREQ(t, "/a/b");
}

TEST_F(Imenik, UstvariImenike) {
  ASSERT_EQ(mkdir(Pot("a").c_str(), 0755), 0);
  EXPECT_EQ(UstvariImenike(U("a/b/c").VrniNiz()), 0);
  EXPECT_TRUE(JeImenik(Pot("a/b/c")));
  EXPECT_STATUS(UstvariImenike(U("a/b/c").VrniNiz()), NAPAKA_OBSTAJA);
  EXPECT_EQ(UstvariImenike(U("a/d/").VrniNiz()), 0);  // a final '/' ends the walk
  EXPECT_TRUE(JeImenik(Pot("a/d")));

  Zapisi(Pot("f"), "x");
  EXPECT_STATUS(UstvariImenike(U("f/g/h").VrniNiz()), NAPAKA_NIPOTI);  // a file stands in the way
  EXPECT_FALSE(ObstajaDatoteka(U("f/g").VrniNiz()));
}

TEST_F(Imenik, UstvariImenikeTakesTheTemplatesPermissions) {
  ASSERT_EQ(mkdir(Pot("vzorec").c_str(), 0700), 0);
  // mkdir filters its mode through the umask and chmod does not, so the template has exactly 0710,
  // a mode that a new folder would hardly get by default.
  ASSERT_EQ(chmod(Pot("vzorec").c_str(), 0710), 0);
  EXPECT_EQ(UstvariImenike(U("n/m").VrniNiz(), U("vzorec").VrniNiz()), 0);
  struct stat st;
  ASSERT_EQ(stat(Pot("n/m").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0710u);
  EXPECT_STATUS(UstvariImenike(U("o").VrniNiz(), U("ni-ga").VrniNiz()), NAPAKA_NIDATOTEKE);
}

TEST_F(Imenik, KopirajKeepsBytesAndTimes) {
  std::string vsebina("a\0b\r\n\xff", 6);
  vsebina += std::string(200000, 'q');
  Zapisi(Pot("iz"), vsebina);
  // First the access time, then the modification time, with nanoseconds so that a copy rounding to
  // whole seconds is noticed.
  timespec casi[2] = {{1000000000, 123456789}, {1200000000, 987654321}};
  ASSERT_EQ(utimensat(AT_FDCWD, Pot("iz").c_str(), casi, 0), 0);
  Zapisi(Pot("v"), "old and longer than nothing");

  EXPECT_EQ(KopirajDatoteko(Pot("iz").c_str(), Pot("v").c_str()), 0);  // replaces the target
  struct stat st;
  ASSERT_EQ(stat(Pot("v").c_str(), &st), 0);  // before a read moves the access time
  EXPECT_EQ(st.st_mtim.tv_sec, 1200000000);
  EXPECT_EQ(st.st_mtim.tv_nsec, 987654321);
  EXPECT_EQ(st.st_atim.tv_sec, 1000000000);
  EXPECT_EQ(Preberi(Pot("v")), vsebina);

  EXPECT_STATUS(KopirajDatoteko(U("iz").VrniNiz(), U("iz").VrniNiz()), NAPAKA_SOUPORABA);
  EXPECT_EQ(Preberi(Pot("iz")), vsebina);  // a copy onto itself does not empty it
  EXPECT_STATUS(KopirajDatoteko(U("ni").VrniNiz(), U("v2").VrniNiz()), NAPAKA_NIDATOTEKE);
  EXPECT_FALSE(ObstajaDatoteka(U("v2").VrniNiz()));
}

TEST_F(Imenik, PremakniInIzbrisi) {
  Zapisi(Pot("a"), "1");
  Zapisi(Pot("b"), "2");
  EXPECT_STATUS(PremakniDatoteko(Pot("a").c_str(), Pot("b").c_str()), NAPAKA_OBSTAJA);
  EXPECT_EQ(Preberi(Pot("b")), "2");
  EXPECT_EQ(PremakniDatoteko(U("a").VrniNiz(), U("c").VrniNiz()), 0);
  EXPECT_FALSE(ObstajaDatoteka(Pot("a").c_str()));
  EXPECT_EQ(Preberi(Pot("c")), "1");

  std::string c = Pot("c") + "XYZ";
  EXPECT_TRUE(ObstajaDatoteka(c.c_str(), c.size() - 3));  // the first n units name it
  EXPECT_FALSE(ObstajaDatoteka(c.c_str()));
  EXPECT_EQ(IzbrisiDatoteko(c.c_str(), c.size() - 3), 0);
  EXPECT_FALSE(ObstajaDatoteka(U("c").VrniNiz()));
  EXPECT_STATUS(IzbrisiDatoteko(U("c").VrniNiz()), NAPAKA_NIDATOTEKE);
  EXPECT_TRUE(ObstajaDatoteka(dir.c_str()));  // folders count
  EXPECT_STATUS(IzbrisiDatoteko(dir.c_str()), NAPAKA_DOSTOP);
}

TEST_F(Imenik, TrenutniImenik) {
  // The working directory belongs to the whole process, so it is saved here and put back at the
  // end; later relative paths would otherwise start in the temporary folder.
  RNizU prej;
  ASSERT_EQ(VrniTrenutniImenik(prej), 0);
  EXPECT_EQ(NastaviTrenutniImenik(dir.c_str()), 0);
  RNizA zdaj;
  EXPECT_EQ(VrniTrenutniImenik(zdaj), 0);
  char real[4096];
  // The system reports the directory with symbolic links resolved, while dir may contain one, so
  // the comparison uses the resolved path.
  ASSERT_TRUE(realpath(dir.c_str(), real));
  EXPECT_STREQ(zdaj.VrniNiz(), real);
  EXPECT_STATUS(NastaviTrenutniImenik(U("ni-ga").VrniNiz()), NAPAKA_NIDATOTEKE);
  EXPECT_EQ(NastaviTrenutniImenik(prej.VrniNiz()), 0);
}

TEST_F(Imenik, RazlicicaDatotekeBrezPodatkov) {
  Zapisi(Pot("f"), "no version here");
  // The sevens show whether a failed call writes its outputs: 4 * 7 = 28 must remain.
  size_t g = 7, p = 7, r = 7, v = 7;
  EXPECT_STATUS(VrniRazlicicoDatoteke(Pot("f").c_str(), &g, &p, &r, &v), NAPAKA_PODATKIRAZLICICE);
  EXPECT_STATUS(VrniRazlicicoDatoteke(U("ni").VrniNiz(), &g, nullptr, nullptr, nullptr), NAPAKA_NIDATOTEKE);
  EXPECT_EQ(g + p + r + v, 28u);
}

TEST(RazlicicaDatoteke, OfALoadedModule) {
  void *modul = dlopen(TEST_MODULE_PATH, RTLD_NOW | RTLD_LOCAL);
  ASSERT_TRUE(modul) << dlerror();
  size_t g = 0, p = 0, r = 0, v = 0;
  EXPECT_EQ(VrniRazlicicoDatoteke(TEST_MODULE_PATH, &g, &p, &r, &v), 0);
  EXPECT_EQ(g, 3u);
  EXPECT_EQ(p, 1u);
  EXPECT_EQ(r, 4u);
  EXPECT_EQ(v, 15u);
  g = 0;
  EXPECT_EQ(VrniRazlicicoDatoteke(TEST_MODULE_PATH, &g, nullptr, nullptr, nullptr), 0);
  EXPECT_EQ(g, 3u);
  dlclose(modul);
}

TEST(VrniSpremenljivko, ValueEmptyAndMissing) {
  setenv("ORATEL_TEST_SPREMENLJIVKA", "vrednost \xc4\x8d", 1);
  setenv("ORATEL_TEST_PRAZNA", "", 1);
  unsetenv("ORATEL_TEST_NI");
  RNizA a;
  EXPECT_EQ(VrniSpremenljivko("ORATEL_TEST_SPREMENLJIVKA", a), 0);
  EXPECT_STREQ(a.VrniNiz(), "vrednost \xc4\x8d");
  RNizU u(u"ostane");
  EXPECT_EQ(VrniSpremenljivko(u"ORATEL_TEST_SPREMENLJIVKA", u), 0);
  EXPECT_EQ(std::u16string(u.VrniNiz()), u"vrednost \u010D");
  EXPECT_EQ(VrniSpremenljivko(u"ORATEL_TEST_PRAZNA", u), 0);
  EXPECT_TRUE(u.JePrazen());
  // Refilled with a known text: a missing variable must leave the target as it was, whereas the
  // empty one above cleared it and returned 0.
  u = u"ostane";
  EXPECT_STATUS(VrniSpremenljivko(u"ORATEL_TEST_NI", u), NAPAKA_SPREMENLJIVKA);
  EXPECT_EQ(std::u16string(u.VrniNiz()), u"ostane");
  std::string dolga(5000, 'd');
  setenv("ORATEL_TEST_SPREMENLJIVKA", dolga.c_str(), 1);
  EXPECT_EQ(VrniSpremenljivko("ORATEL_TEST_SPREMENLJIVKA", a), 0);
  EXPECT_EQ(a.VrniDolzino(), 5000u);
}

TEST(VrniPotModula, ProgramAndLongModulePath) {
  RNizA program;
  EXPECT_EQ(VrniPotModula(nullptr, program), 0);
  char exe[4096];
  ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
  ASSERT_GT(n, 0);
  // readlink does not terminate its result; the size passed above leaves one byte for this.
  exe[n] = 0;
  EXPECT_STREQ(program.VrniNiz(), exe);

  // A module whose path does not fit the first 260 units.
  oratel_test::TempFolder mapa("oratel-modul");
  ASSERT_TRUE(mapa.Ok());
  std::string pot = mapa / std::string(150, 'm');
  ASSERT_EQ(mkdir(pot.c_str(), 0700), 0);
  // A single file name may hold at most 255 bytes on common Linux file systems, so a folder and a
  // file together reach the 300. The 4 covers the slash and ".so".
  pot += "/" + std::string(300 - pot.size() - 4, 'm') + ".so";
  ASSERT_EQ(pot.size(), 300u);
  std::ifstream iz(TEST_MODULE_PATH, std::ios::binary);
  // The temporary stream closes the file at the semicolon, so dlopen below finds it complete.
  std::ofstream(pot, std::ios::binary) << iz.rdbuf();
  void *modul = dlopen(pot.c_str(), RTLD_NOW | RTLD_LOCAL);
  ASSERT_TRUE(modul) << dlerror();
  RNizU u;
  EXPECT_EQ(VrniPotModula(modul, u), 0);
  EXPECT_EQ(Utf8(u), pot);
  dlclose(modul);
}

TEST(Uporabnik, NameAndRights) {
  RNizU u;
  ASSERT_EQ(VrniUporabnika(u), 0);
  std::string ime = Utf8(u);
  size_t loc = ime.find('\\');
  ASSERT_NE(loc, std::string::npos) << ime;
  struct passwd *pw = getpwuid(geteuid());
  ASSERT_TRUE(pw);
  // The part before the backslash is not compared, just the account name behind it, which must be
  // that of the effective user.
  EXPECT_EQ(ime.substr(loc + 1), pw->pw_name);
  RNizA a;
  EXPECT_EQ(VrniUporabnika(a), 0);
  EXPECT_EQ(std::string(a.VrniNiz()), ime);
  EXPECT_EQ(JeSkrbnik(), geteuid() == 0);
  EXPECT_FALSE(JeNizkaIntegriteta(nullptr));
}

TEST(BralnikZaslona, FromTheSetting) {
  setenv("ORATEL_SCREEN_READER", "1", 1);
  EXPECT_TRUE(JeAktivenBralnikZaslona());
  setenv("ORATEL_SCREEN_READER", "0", 1);
  EXPECT_FALSE(JeAktivenBralnikZaslona());
  // Without the setting the session's accessibility bus is asked; without
  // a bus no screen reader runs.
  unsetenv("ORATEL_SCREEN_READER");
  const char *bus = getenv("DBUS_SESSION_BUS_ADDRESS");
  // Copied, because the pointer from getenv may no longer lead to the old text once setenv has
  // changed the variable.
  std::string prej = bus ? bus : "";
  setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/oratel-bus", 1);
  EXPECT_FALSE(JeAktivenBralnikZaslona());
  // Here bus is tested for null and not read; the text comes from the copy. A variable that was
  // unset is removed again, since an empty one is not the same.
  bus ? setenv("DBUS_SESSION_BUS_ADDRESS", prej.c_str(), 1) : unsetenv("DBUS_SESSION_BUS_ADDRESS");
}
