/*
 * Starts and releases the base library in many settings and checks what exists in between and what
 * is left afterwards. InicializirajOsn and SprostiOsn keep a count: the first start builds the
 * locales, paths, handles, socket start-up and exception thread, and the last release takes them
 * down. The count belongs to the whole process, so every test here pairs its starts with releases
 * and leaves it at zero for the next. The output tests redirect descriptors before a start to
 * compare files, pipes and terminals. Others vary the environment or load the library inside a
 * module.
 */
#include <gtest/gtest.h>

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdarg>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "base/jedro/proces.h"
#include "base/jedro/zagon.h"
#include "base/nizi/pretvorbe.h"
#include "base/porocila/izjeme.h"
#include "base/tests/support/preveri_status.h"
#include "base/tokovi/izpis.h"
#include "platform/seh.h"
#include "platform/winsock.h"

namespace {

// The converted text is a temporary, but the returned std::string has copied it before the
// temporary is destroyed.
std::string Utf8(const char16_t *s) { return PretvoriVUTF8(s, SIZE_MAX).VrniNiz(); }

// Never meant to be run by a test: only its address matters, to recognise which filter was
// installed before.
LONG Prejsnji(EXCEPTION_POINTERS *) { return EXCEPTION_CONTINUE_SEARCH; }

// Points a standard descriptor elsewhere for the life of the object.
class Preusmeritev {
 public:
  // The original descriptor must be duplicated before dup2 replaces it. The members are
  // initialised first and the body runs after them, which gives that order. The target stays owned
  // by the caller.
  Preusmeritev(int fd, int cilj) : fd_(fd), shranjen_(dup(fd)) { dup2(cilj, fd); }
  ~Preusmeritev() {
    dup2(shranjen_, fd_);
    close(shranjen_);
  }

 private:
  int fd_, shranjen_;
};

// IzpisiFormatirano takes a va_list, so this wrapper turns ordinary arguments into one.
size_t Formatirano(int kanal, const char16_t *format, ...) {
  va_list a;
  va_start(a, format);
  size_t r = IzpisiFormatirano(kanal, format, nullptr, a);
  va_end(a);
  return r;
}

size_t FormatiranoVir(int kanal, UINT id, ...) {
  va_list a;
  va_start(a, id);
  size_t r = IzpisiFormatiranoVir(kanal, nullptr, id, 0x0424, nullptr, a);
  va_end(a);
  return r;
}

}  // namespace

TEST(Zagon, CountedStartAndLastReleaseUndoesIt) {
  ASSERT_EQ(VrniStevecOsn(), 0u);
  // True is returned only when there was nothing to release. A real release returns false, even
  // the last one further down.
  EXPECT_TRUE(SprostiOsn());  // nothing started: nothing to release

  EXPECT_EQ(InicializirajOsn(nullptr, nullptr), 0);
  EXPECT_EQ(VrniStevecOsn(), 1u);
  EXPECT_EQ(WsaStartupCount(), 1);
  for (_locale_t l : {VrniLocaleC(), VrniLocaleANSI(), VrniLocaleOEM(), VrniLocaleUTF8(), VrniLocale1250()})
    EXPECT_NE(l, nullptr);
  EXPECT_EQ(VrniLocale1250()->codePage, 1250u);
  char exe[4096];
  // readlink writes no terminator, so one byte is kept free for the 0 added below.
  ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
  ASSERT_GT(n, 0);
  exe[n] = 0;
  // The paths are copied into strings here because the library's own pointers become null after
  // the last release.
  std::string pot = Utf8(VrniPotModulaOsn()), imenik = Utf8(VrniImenikModula());
  EXPECT_EQ(pot, exe);
  // The folder keeps its final slash: for "/opt/a/prog" it is "/opt/a/".
  EXPECT_EQ(imenik, pot.substr(0, pot.rfind('/') + 1));
  EXPECT_NE(VrniRazlicicoOS(), 0);
  struct utsname u;
  uname(&u);
  std::string stroj = u.machine;
  if (stroj == "x86_64" || stroj == "aarch64") {
    EXPECT_EQ(VrniArhitekturo(), stroj == "x86_64" ? 0x8664 : 0xAA64);
  }
  EXPECT_NE(VrniStandardniRocaj(1), nullptr);
  EXPECT_EQ(PocakajNitIzjem(INFINITE), 0);  // the thread exists and has done its pass

  // A second start only counts.
  int marker;
  // The arguments of a repeated start are ignored: the module is still the null of the first call,
  // and the socket start-up is not repeated.
  EXPECT_EQ(InicializirajOsn(&marker, &marker), 0);
  EXPECT_EQ(VrniStevecOsn(), 2u);
  EXPECT_EQ(VrniModulOsn(), nullptr);
  EXPECT_EQ(WsaStartupCount(), 1);
  EXPECT_FALSE(SprostiOsn());
  EXPECT_NE(VrniPotModulaOsn(), nullptr);
  EXPECT_NE(VrniLocaleC(), nullptr);

  EXPECT_FALSE(SprostiOsn());
  EXPECT_EQ(VrniStevecOsn(), 0u);
  EXPECT_EQ(VrniPotModulaOsn(), nullptr);
  EXPECT_EQ(VrniImenikModula(), nullptr);
  EXPECT_EQ(VrniLocaleC(), nullptr);
  EXPECT_EQ(VrniLocale1250(), nullptr);
  EXPECT_EQ(WsaStartupCount(), 0);
  EXPECT_STATUS(PocakajNitIzjem(0), OPOMBA_NINITIIZJEM);
  EXPECT_EQ(VrniStandardniRocaj(1), nullptr);
  EXPECT_TRUE(SprostiOsn());
}

TEST(Zagon, SocketStartFailureLeavesTheCount) {
  // The setting holds for later socket starts until it is set back to 0, which is done before the
  // WSAStartup further down.
  FailWsaStartup(WSASYSNOTREADY);
  EXPECT_STATUS(InicializirajOsn(nullptr, nullptr), NAPAKA_WINSOCK);
  FailWsaStartup(0);
  // A failed start has still been counted, so the caller owes a release just as after a successful
  // one.
  EXPECT_EQ(VrniStevecOsn(), 1u);
  EXPECT_NE(VrniLocaleC(), nullptr);  // what came before stays until the release
  EXPECT_NE(VrniPotModulaOsn(), nullptr);
  EXPECT_STATUS(PocakajNitIzjem(0), OPOMBA_NINITIIZJEM);  // nothing after the socket start ran

  // Another user's socket start-up survives the release of the failed one.
  WSADATA d;
  ASSERT_EQ(WSAStartup(0x0202, &d), 0);
  // The release must not undo a socket start that never succeeded. If it did, the count of 1 made
  // just above would drop to 0 and the other user would lose its sockets.
  EXPECT_FALSE(SprostiOsn());
  EXPECT_EQ(VrniStevecOsn(), 0u);
  EXPECT_EQ(VrniLocaleC(), nullptr);
  EXPECT_EQ(VrniPotModulaOsn(), nullptr);
  EXPECT_EQ(WsaStartupCount(), 1);
  WSACleanup();
}

TEST(Zagon, TopLevelFilterInAProgram) {
  SetUnhandledExceptionFilter(Prejsnji);
  ASSERT_EQ(InicializirajOsn(nullptr, nullptr), 0);
  // Setting a filter returns the one before it. Passing the library's own filter therefore reads
  // the current one without changing it.
  EXPECT_EQ(SetUnhandledExceptionFilter(FiltrirajNeobdelanoIzjemo), FiltrirajNeobdelanoIzjemo);
  SprostiOsn();
  // Setting null also prepares the second half, where the library starts with no earlier filter to
  // put back.
  EXPECT_EQ(SetUnhandledExceptionFilter(nullptr), Prejsnji);  // the previous one is back

  // With none before, the library's filter stays.
  ASSERT_EQ(InicializirajOsn(nullptr, nullptr), 0);
  SprostiOsn();
  // This call also clears the filter, so the library's does not stay installed for later tests.
  EXPECT_EQ(SetUnhandledExceptionFilter(nullptr), FiltrirajNeobdelanoIzjemo);
}

TEST(Zagon, WindowStationFollowsTheDisplay) {
  struct Primer {
    const char *x, *wayland;
    bool interaktivna;
  } primeri[] = {
      {nullptr, nullptr, false}, {":0", nullptr, true}, {nullptr, "wayland-0", true}, {"", "", false}};
  for (const Primer &p : primeri) {
    p.x ? setenv("DISPLAY", p.x, 1) : unsetenv("DISPLAY");
    p.wayland ? setenv("WAYLAND_DISPLAY", p.wayland, 1) : unsetenv("WAYLAND_DISPLAY");
    ASSERT_EQ(InicializirajOsn(nullptr, nullptr), 0);
    EXPECT_EQ(JeInteraktivnaPostaja(), p.interaktivna) << (p.x ? p.x : "-");
    SprostiOsn();
  }
}

// The function works on plain numbers, so other systems' versions can be checked anywhere. Codes
// cover ranges: on platform 1, versions 4.10 and 4.89 both give 0x20200, and 4.90 gives 0x20300.
// On platform 2 the code does not simply grow with the version: 10.1 gives 0x30700 but 6.3 gives
// 0x30800.
TEST(Zagon, OsVersionTable) {
  struct Primer {
    DWORD platforma, glavna, podrazlicica;
    int32_t koda;
  } primeri[] = {
      {0, 9, 9, 0x10100},  {1, 4, 0, 0x20100},  {1, 4, 10, 0x20200}, {1, 4, 89, 0x20200}, {1, 4, 90, 0x20300},
      {2, 3, 51, 0x30100}, {2, 4, 0, 0x30200},  {2, 5, 0, 0x30300},  {2, 5, 1, 0x30400},  {2, 5, 2, 0x30500},
      {2, 6, 0, 0x30600},  {2, 10, 1, 0x30700}, {2, 6, 3, 0x30800},  {3, 1, 1, 0x30500},
  };
  for (const Primer &p : primeri)
    EXPECT_EQ(IzracunajRazlicicoOS(p.platforma, p.glavna, p.podrazlicica), p.koda)
        << p.platforma << " " << p.glavna << "." << p.podrazlicica;
}

TEST(Zagon, ExemptHostByFileName) {
  char exe[4096];
  ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
  ASSERT_GT(n, 0);
  exe[n] = 0;
  unsetenv("ORATEL_EXEMPT_HOST");
  EXPECT_FALSE(JeIzvzetiGostitelj());
  // The variable holds the bare file name, so the folder is cut off after the last slash.
  setenv("ORATEL_EXEMPT_HOST", std::strrchr(exe, '/') + 1, 1);
  EXPECT_TRUE(JeIzvzetiGostitelj());
  setenv("ORATEL_EXEMPT_HOST", "no-such-host", 1);
  EXPECT_FALSE(JeIzvzetiGostitelj());
  unsetenv("ORATEL_EXEMPT_HOST");
}

// Output to a file or pipe is in the console code page, UTF-8, never UTF-16;
// a pipe is not taken for a console although its file type has bit 0x2.
TEST(Izpis, FileAndPipeGetUtf8) {
  // mkstemp writes the final name into this array, so it has to be writable; unlink uses the same
  // name at the end.
  char predloga[] = "/tmp/oratel-izpis-XXXXXX";
  int f = mkstemp(predloga);
  ASSERT_GE(f, 0);
  int cev[2];
  ASSERT_EQ(pipe(cev), 0);
  {
    // The redirection is in place before the start and outlasts the release, so even the write
    // after SprostiOsn would show up in the file if it got through.
    Preusmeritev izhod(1, f), napake(2, cev[1]);
    ASSERT_EQ(InicializirajOsn(nullptr, nullptr), 0);
    EXPECT_FALSE(JeKonzola(1));
    EXPECT_FALSE(JeKonzola(2));
    EXPECT_EQ(Izpisi(1, u"\u010D\u0161\u017E", SIZE_MAX), 6u);  // bytes written
    EXPECT_EQ(Izpisi(1, "ab\0cd", 5), 2u);                      // up to the 0
    EXPECT_EQ(Izpisi(1, u"xyz", 0), 0u);
    // The count is of UTF-8 bytes after formatting: "[42 žaba]" has 9 characters, and ž takes 2
    // bytes, which makes 10.
    EXPECT_EQ(Formatirano(1, u"[%d %ls]", 42, u"\u017Eaba"), 10u);
    // IzpisiVir writes the resource as it stands, with %ls unfilled; FormatiranoVir below fills in
    // the same text.
    EXPECT_EQ(IzpisiVir(1, nullptr, 16, 0x0424), 17u);  // "Pozdravljen, %ls!"
    EXPECT_EQ(FormatiranoVir(1, 16, u"svet"), 18u);
    EXPECT_EQ(IzpisiVir(1, nullptr, 999, 0x0424), 0u);  // missing: nothing
    EXPECT_EQ(Izpisi(2, u"\u017E", SIZE_MAX), 2u);
    SprostiOsn();
    EXPECT_EQ(Izpisi(1, "after", SIZE_MAX), 0u);  // no handles once released
  }
  char b[256];
  // The duplicated descriptors share one file offset, which the writes have moved to the end.
  // pread reads from 0 regardless of it.
  ssize_t n = pread(f, b, sizeof b, 0);
  // The literals are split after \xbe because the "a" that follows is a hex digit and would be
  // taken into the escape.
  EXPECT_EQ(std::string(b, n > 0 ? static_cast<size_t>(n) : 0),
            "\xc4\x8d\xc5\xa1\xc5\xbe"
            "ab[42 \xc5\xbe"
            "aba]Pozdravljen, %ls!Pozdravljen, svet!");
  n = read(cev[0], b, sizeof b);
  EXPECT_EQ(std::string(b, n > 0 ? static_cast<size_t>(n) : 0), "\xc5\xbe");
  close(cev[0]);
  close(cev[1]);
  close(f);
  unlink(predloga);
}

// A library in a module starts the global exception thread but installs no
// top-level filter; under the exempt host it starts neither.
TEST(Zagon, LibraryModeInAModule) {
  void *modul = dlopen(ZAGON_MODULE_PATH, RTLD_NOW | RTLD_LOCAL);
  ASSERT_TRUE(modul) << dlerror();
  auto zacni = reinterpret_cast<int (*)(char16_t *, int)>(dlsym(modul, "ZacniVModulu"));
  ASSERT_TRUE(zacni);
  char16_t pot[4096] = {};
  unsetenv("ORATEL_EXEMPT_HOST");
  EXPECT_EQ(zacni(pot, 4096), 1);
  char real[4096];
  // Both paths go through realpath, so a symbolic link or a relative part in either does not make
  // them differ.
  ASSERT_TRUE(realpath(ZAGON_MODULE_PATH, real));
  char zapisana[4096];
  ASSERT_TRUE(realpath(Utf8(pot).c_str(), zapisana));
  EXPECT_STREQ(zapisana, real);

  char exe[4096];
  ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
  ASSERT_GT(n, 0);
  exe[n] = 0;
  setenv("ORATEL_EXEMPT_HOST", std::strrchr(exe, '/') + 1, 1);
  EXPECT_EQ(zacni(pot, 4096), 0);
  // The environment belongs to the whole process; left set, the variable would make this program
  // an exempt host in later tests too.
  unsetenv("ORATEL_EXEMPT_HOST");
  dlclose(modul);
}

// A terminal is a console: writes count characters, and UTF-16 reaches it as
// UTF-8.
TEST(Izpis, TerminalIsAConsole) {
  // O_NOCTTY keeps the new terminal from becoming the controlling terminal of the test process.
  int glavni = posix_openpt(O_RDWR | O_NOCTTY);
  ASSERT_GE(glavni, 0);
  ASSERT_EQ(grantpt(glavni), 0);
  // The terminal side cannot be opened until it has been unlocked, so this comes before the open
  // below.
  ASSERT_EQ(unlockpt(glavni), 0);
  int terminal = open(ptsname(glavni), O_RDWR | O_NOCTTY);
  ASSERT_GE(terminal, 0);
  {
    Preusmeritev izhod(1, terminal);
    ASSERT_EQ(InicializirajOsn(nullptr, nullptr), 0);
    EXPECT_TRUE(JeKonzola(1));
    // The same three letters count as 6 when written to a file, where bytes are counted.
    EXPECT_EQ(Izpisi(1, u"\u010D\u0161\u017E", SIZE_MAX), 3u);  // characters
    EXPECT_EQ(Izpisi(1, "ab", SIZE_MAX), 2u);
    SprostiOsn();
  }
  // The terminal hands written bytes to its master side asynchronously:
  // read until both writes have arrived or the side stays quiet.
  const std::string pricakovano =
      "\xc4\x8d\xc5\xa1\xc5\xbe"
      "ab";
  std::string prebrano;
  // Non-blocking reads let the loop give up: 500 tries with a pause of 10 ms are about 5 seconds,
  // after which the comparison fails instead of the test hanging.
  fcntl(glavni, F_SETFL, fcntl(glavni, F_GETFL) | O_NONBLOCK);
  for (int i = 0; i < 500 && prebrano.size() < pricakovano.size(); ++i) {
    char b[64];
    ssize_t n = read(glavni, b, sizeof b);
    if (n > 0)
      prebrano.append(b, static_cast<size_t>(n));
    else
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  EXPECT_EQ(prebrano, pricakovano);
  // Closed only after the reading, since reads on the master side can fail once the terminal side
  // has no open descriptor.
  close(terminal);
  close(glavni);
}

// Starts and releases from several threads at once: the count stays exact
// and the last release leaves nothing behind.
TEST(ZagonNiti, ConcurrentStartsAndReleases) {
  std::vector<std::thread> niti;
  std::atomic<int> napake{0};
  for (int t = 0; t < 4; ++t) {
    niti.emplace_back([&napake] {
      for (int i = 0; i < 50; ++i) {
        if (InicializirajOsn(nullptr, nullptr) != 0) ++napake;
        // This thread's own start keeps the count at 1 or more, so the locale and path must exist
        // here whatever the other threads release.
        if (!VrniLocaleC() || !VrniPotModulaOsn()) ++napake;
        if (SprostiOsn()) ++napake;
      }
    });
  }
  // All threads must have ended before the final state is read: 4 times 50 starts and as many
  // releases have to come out at exactly 0.
  for (auto &n : niti) n.join();
  EXPECT_EQ(napake.load(), 0);
  EXPECT_EQ(VrniStevecOsn(), 0u);
  EXPECT_EQ(VrniPotModulaOsn(), nullptr);
  EXPECT_EQ(WsaStartupCount(), 0);
  EXPECT_STATUS(PocakajNitIzjem(0), OPOMBA_NINITIIZJEM);
}
