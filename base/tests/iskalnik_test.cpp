/*
 * Exercises the file search on a real temporary folder. Poisci starts a search from a path with a
 * pattern, Naslednji fills one entry per call until it returns NAPAKA_NIVEC, and Zapri, a new
 * Poisci or the destructor ends the search. The files are made with plain POSIX calls, so the
 * expected results do not depend on the library's own file classes.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "base/jedro/status.h"
#include "base/tests/support/preveri_status.h"
#include "base/tokovi/iskalnik.h"
#include "testsupport/temp_folder.h"

namespace {

class IskalnikTest : public testing::Test {
 protected:
  // Uses EXPECT because a fatal ASSERT cannot be used in a function that returns a value.
  std::string Make(const std::string &name) {
    std::string p = dir + "/" + name;
    int fd = open(p.c_str(), O_CREAT | O_WRONLY | O_TRUNC, 0644);
    EXPECT_GE(fd, 0);
    close(fd);
    return p;
  }
  static RNizU U(const std::string &s) { return RNizU(s.c_str(), s.size(), 65001); }
  // Turns a pointer into a string so that EXPECT_EQ compares the text; two bare pointers would be
  // compared as addresses.
  static std::u16string S(const char16_t *p) { return p; }
  oratel_test::TempFolder folder_{"oratel-isk"};
  std::string dir = folder_.Path();
};

TEST_F(IskalnikTest, NoMatchThenNothingLeft) {
  RIskalnikDatotek i;
  EXPECT_STATUS(i.Poisci(U(dir + "/*.none").VrniNiz()), NAPAKA_NIDATOTEKE);
  // A failed Poisci leaves no search open, so the next entry and the closing both report that
  // nothing is there.
  T_VNOSDATOTEKE v;
  EXPECT_STATUS(i.Naslednji(v), NAPAKA_NIVEC);
  EXPECT_STATUS(i.Zapri(), OPOMBA_NIROCAJA);
}

TEST_F(IskalnikTest, ThreeFilesWithFullPathsThenTheEnd) {
  // Created out of order on purpose: the entries are expected sorted by name, and x.txt must be
  // filtered out.
  for (const char *n : {"c.dat", "a.dat", "b.dat", "x.txt"}) Make(n);
  RIskalnikDatotek i;
  ASSERT_EQ(i.Poisci(U(dir + "/*.dat").VrniNiz()), 0);
  T_VNOSDATOTEKE v;
  std::u16string mapa(U(dir + "/").VrniNiz());
  for (const char16_t *ime : {u"a.dat", u"b.dat", u"c.dat"}) {
    ASSERT_EQ(i.Naslednji(v), 0);
    EXPECT_EQ(S(v.polnaPot), mapa + ime);
    EXPECT_EQ(S(v.ime), ime);
    // Compares addresses: ime points into polnaPot, just behind the folder part, and is no
    // separate copy.
    EXPECT_EQ(v.ime, v.polnaPot + mapa.size());
    EXPECT_EQ(v.kratkoIme[0], 0);
  }
  EXPECT_STATUS(i.Naslednji(v), NAPAKA_NIVEC);
  EXPECT_EQ(i.Zapri(), 0);
  EXPECT_STATUS(i.Zapri(), OPOMBA_NIROCAJA);
}

TEST_F(IskalnikTest, DotsAndBareNames) {
  Make("only");
  RIskalnikDatotek i;
  ASSERT_EQ(i.Poisci(U(dir + "/*").VrniNiz()), 0);
  T_VNOSDATOTEKE v;
  std::vector<std::u16string> imena;
  while (i.Naslednji(v) == 0) imena.push_back(v.ime);
  EXPECT_EQ(imena, (std::vector<std::u16string>{u".", u"..", u"only"}));

  // Without a folder the paths are the bare names (of the current folder).
  char staro[4096];
  ASSERT_NE(getcwd(staro, sizeof staro), nullptr);
  ASSERT_EQ(chdir(dir.c_str()), 0);
  int32_t s = i.Poisci(u"on*");  // also ends the search still open
  // The result is kept instead of asserted at once, because a failed ASSERT would leave the test
  // before the working folder is restored.
  bool dobil = s == 0 && i.Naslednji(v) == 0;
  ASSERT_EQ(chdir(staro), 0);
  ASSERT_TRUE(dobil);
  EXPECT_EQ(S(v.polnaPot), u"only");
  EXPECT_EQ(v.ime, v.polnaPot);
}

TEST_F(IskalnikTest, DestroyingEndsTheSearch) {
  Make("a");
  HANDLE h;
  {
    RIskalnikDatotek i;
    ASSERT_EQ(i.Poisci(U(dir + "/*").VrniNiz()), 0);
    h = i.Rocaj();
    // A search is no kernel object: it cannot be duplicated.
    HANDLE d;
    EXPECT_LT(i.Podvoji(false, &d), 0);
  }
  // FindClose fails because the destructor has already closed this handle.
  EXPECT_FALSE(FindClose(h));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
}

TEST_F(IskalnikTest, SizeAndTimes) {
  std::string p = Make("big");
  // A sparse file of 5 GiB.
  ASSERT_EQ(truncate(p.c_str(), 5LL << 30), 0);
  struct timespec t[2] = {{1625446923, 0}, {1625446923, 500000000}};  // 2021-07-05 01:02:03 UTC
  ASSERT_EQ(utimensat(AT_FDCWD, p.c_str(), t, 0), 0);
  RIskalnikDatotek i;
  ASSERT_EQ(i.Poisci(U(p).VrniNiz()), 0);
  T_VNOSDATOTEKE v;
  ASSERT_EQ(i.Naslednji(v), 0);
  // 5 GiB does not fit in 32 bits; a size cut to its low half would read as 1 GiB.
  EXPECT_EQ(v.velikost, 5ULL << 30);
  EXPECT_EQ(v.dostop.vrednost, RDatum(5, 7, 2021, 1, 2, 3).vrednost);
  EXPECT_EQ(v.pisanje.vrednost, RDatum(5, 7, 2021, 1, 2, 3, 500).vrednost);
}

TEST_F(IskalnikTest, LongFolderLeavesNoRoomForTheName) {
  // A folder part of more than 260 units fills the path; the name gets none.
  std::string globoko = dir;
  while (globoko.size() < 300) {
    // Each turn adds 41 characters and one level, since mkdir does not create missing parents.
    globoko += "/" + std::string(40, 'd');
    ASSERT_EQ(mkdir(globoko.c_str(), 0755), 0);
  }
  int fd = open((globoko + "/f").c_str(), O_CREAT | O_WRONLY, 0644);
  ASSERT_GE(fd, 0);
  close(fd);
  RIskalnikDatotek i;
  ASSERT_EQ(i.Poisci(U(globoko + "/f").VrniNiz()), 0);
  T_VNOSDATOTEKE v;
  ASSERT_EQ(i.Naslednji(v), 0);
  EXPECT_EQ(S(v.polnaPot).size(), 260u);
  // The name points at the ending 0 behind the 260 units, so it is empty but still a valid string.
  EXPECT_EQ(v.ime, v.polnaPot + 260);
  EXPECT_EQ(*v.ime, 0);
}

}  // namespace
