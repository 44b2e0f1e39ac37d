/*
 * Drives the Win32-style directory search over real files in a temporary folder, then checks the
 * wildcard matcher on its own with a table of pattern and name pairs. The fixture makes the files
 * and runs a complete first, next and close cycle, so tests can compare whole ordered lists.
 * Failed searches return an empty list and pass the error code out through a pointer.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/codepage.h"
#include "platform/findfile.h"
#include "testsupport/temp_folder.h"

namespace {

std::u16string U(const std::string &s) { return Utf8ToUtf16(s); }

class FindFileTest : public testing::Test {
 protected:
  // The ASSERT macros return from Make alone: a failed open or write marks the test as failed, but
  // the calling test runs on.
  void Make(const std::string &name, size_t bytes = 0) {
    int fd = open((dir + "/" + name).c_str(), O_CREAT | O_WRONLY | O_TRUNC, 0644);
    ASSERT_GE(fd, 0);
    std::string data(bytes, 'x');
    ASSERT_EQ(write(fd, data.data(), data.size()), static_cast<ssize_t>(bytes));
    close(fd);
  }
  // The names a search hands out, in order; empty with the error kept.
  std::vector<std::u16string> Names(const std::string &pattern, DWORD *error = nullptr) {
    std::vector<std::u16string> out;
    WIN32_FIND_DATAW d;
    HANDLE h = FindFirstFileW(U(dir + "/" + pattern).c_str(), &d);
    if (h == INVALID_HANDLE_VALUE) {
      if (error) *error = GetLastError();
      return out;
    }
    // FindFirstFileW has already filled d with the first entry, so it is stored before the first
    // FindNextFileW.
    do out.push_back(d.cFileName);
    while (FindNextFileW(h, &d));
    EXPECT_EQ(GetLastError(), ERROR_NO_MORE_FILES);
    EXPECT_TRUE(FindClose(h));
    return out;
  }
  // Must stay declared before dir, whose initialiser calls folder_.Path().
  oratel_test::TempFolder folder_{"oratel-find"};
  std::string dir = folder_.Path();
};

using V = std::vector<std::u16string>;

TEST_F(FindFileTest, DotsFirstThenNamesInFoldedOrder) {
  for (const char *n : {"b.txt", "A.txt", "c.TXT", "_x", "-y", "B.txt"}) Make(n);
  ASSERT_EQ(mkdir((dir + "/d").c_str(), 0755), 0);
  // '_' (0x5F) precedes the letters because they compare as lower case, from 0x61; folded to upper
  // case, 'A' (0x41) would come first.
  EXPECT_EQ(Names("*"), (V{u".", u"..", u"-y", u"_x", u"A.txt", u"B.txt", u"b.txt", u"c.TXT", u"d"}));
  // Case does not matter, "*.*" is "*", and '?' is exactly one character.
  EXPECT_EQ(Names("*.txt"), (V{u"A.txt", u"B.txt", u"b.txt", u"c.TXT"}));
  // Nine is six files, the folder d and the two dot entries, so names without a dot count too.
  EXPECT_EQ(Names("*.*").size(), 9u);
  EXPECT_EQ(Names("?.TxT"), (V{u"A.txt", u"B.txt", u"b.txt", u"c.TXT"}));
  EXPECT_EQ(Names("C.TXT"), (V{u"c.TXT"}));
}

TEST_F(FindFileTest, ErrorsNameWhatIsMissing) {
  DWORD e = 0;
  EXPECT_TRUE(Names("*.none", &e).empty());
  EXPECT_EQ(e, ERROR_FILE_NOT_FOUND);
  EXPECT_TRUE(Names("no-such-folder/*", &e).empty());
  EXPECT_EQ(e, ERROR_PATH_NOT_FOUND);
  Make("file");
  // A plain file used as a folder gives the path error, like a missing folder.
  EXPECT_TRUE(Names("file/*", &e).empty());
  EXPECT_EQ(e, ERROR_PATH_NOT_FOUND);
  EXPECT_FALSE(FindClose(INVALID_HANDLE_VALUE));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
  WIN32_FIND_DATAW d;
  HANDLE h = FindFirstFileW(U(dir + "/*").c_str(), &d);
  ASSERT_NE(h, INVALID_HANDLE_VALUE);
  EXPECT_TRUE(FindClose(h));
  EXPECT_FALSE(FindClose(h));
  EXPECT_FALSE(FindNextFileW(h, &d));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
}

TEST_F(FindFileTest, EntriesCarryAttributesAndSize) {
  Make("data.bin", 1234);
  ASSERT_EQ(mkdir((dir + "/sub").c_str(), 0755), 0);
  WIN32_FIND_DATAW d;
  HANDLE h = FindFirstFileW(U(dir + "/data.bin").c_str(), &d);
  ASSERT_NE(h, INVALID_HANDLE_VALUE);
  EXPECT_EQ(d.nFileSizeLow, 1234u);
  EXPECT_EQ(d.nFileSizeHigh, 0u);
  EXPECT_FALSE(d.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY);
  EXPECT_EQ(d.cAlternateFileName[0], 0);
  EXPECT_NE(d.ftLastWriteTime.dwHighDateTime, 0u);
  FindClose(h);
  h = FindFirstFileW(U(dir + "/s*").c_str(), &d);
  ASSERT_NE(h, INVALID_HANDLE_VALUE);
  EXPECT_TRUE(d.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY);
  FindClose(h);
}

TEST(FilePattern, Wildcards) {
  // Brackets are literal characters here, so "[ab]" matches "[AB]" but not "a". The Č pair needs
  // case folding beyond ASCII.
  struct Case {
    const char16_t *pattern, *name;
    bool match;
  } cases[] = {
      {u"*", u"x", true},           {u"*", u"", true},
      {u"a*b*c", u"aXbYbZc", true}, {u"a*b", u"ab", true},
      {u"a*b", u"abc", false},      {u"a?c", u"abc", true},
      {u"a?c", u"ac", false},       {u"*.txt", u"x.txt.bak", false},
      {u"**a", u"ba", true},        {u"*.so", u".so", true},
      {u"ČAS*", u"časopis", true},  {u"[ab]", u"a", false},
      {u"[ab]", u"[AB]", true},     {u"*a*a*a*b", u"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa", false},
  };
  for (size_t i = 0; i < std::size(cases); ++i)
    EXPECT_EQ(MatchesFilePattern(cases[i].pattern, cases[i].name), cases[i].match) << "case " << i;
}

}  // namespace
