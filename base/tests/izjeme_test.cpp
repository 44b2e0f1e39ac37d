/*
 * Tests the trail of texts that a crash report copies. Texts go in through DodajSledNapake or its
 * 8-bit form, and Sled reads them back by splitting the copied table at its zeros. The trail is
 * reached through free functions and outlives a single test, so the fixture empties it before and
 * after.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/porocila/izjeme.h"
#include "platform/codepage.h"

namespace {

// The texts as a report copies them: oldest first, each ended by its 0.
std::vector<std::u16string> Sled() {
  RDinTabela<char16_t> kopija;
  const size_t n = KopirajSledNapake(kopija);
  std::vector<std::u16string> besedila;
  std::u16string s;
  for (char16_t c : kopija) {
    if (c) {
      s += c;
    } else {
      besedila.push_back(s);
      s.clear();
    }
  }
  EXPECT_EQ(besedila.size(), n);
  // Anything left over here would be a last text without its ending 0.
  EXPECT_TRUE(s.empty());
  return besedila;
}

class SledNapake : public ::testing::Test {
 protected:
  void SetUp() override { IzprazniSledNapake(); }
  void TearDown() override { IzprazniSledNapake(); }
};

TEST_F(SledNapake, KeepsTheNewestTenOldestFirst) {
  // Twelve texts, a to l, go into a trail of ten, so a and b are pushed out and c is the oldest
  // left.
  for (int i = 1; i <= 12; ++i) {
    const std::u16string t = u"stavek " + std::u16string(1, static_cast<char16_t>(u'a' + i - 1));
    ASSERT_EQ(DodajSledNapake(t.c_str(), SIZE_MAX), 0);
  }
  const std::vector<std::u16string> s = Sled();
  ASSERT_EQ(s.size(), NAJVEC_SLEDI_NAPAKE);
  EXPECT_EQ(s.front(), u"stavek c");
  EXPECT_EQ(s.back(), u"stavek l");
  IzprazniSledNapake();
  EXPECT_TRUE(Sled().empty());
}

TEST_F(SledNapake, LengthIsTheFirstZeroOrN) {
  struct Primer {
    const char16_t *besedilo;
    size_t n;
    std::u16string kept;
  };
  const char16_t vmesna[] = {u'a', u'b', 0, u'c', 0};
  // A null pointer or a length of 0 still adds an empty text that takes a place, so five calls
  // give five entries.
  const Primer primeri[] = {
      {u"abcdef", 3, u"abc"}, {vmesna, 5, u"ab"},         {u"abc", 0, u""},
      {nullptr, 4, u""},      {u"abc", SIZE_MAX, u"abc"},
  };
  for (const Primer &p : primeri) ASSERT_EQ(DodajSledNapake(p.besedilo, p.n), 0);
  const std::vector<std::u16string> s = Sled();
  ASSERT_EQ(s.size(), std::size(primeri));
  for (size_t i = 0; i < s.size(); ++i) EXPECT_EQ(s[i], primeri[i].kept) << i;
}

TEST_F(SledNapake, EightBitTextsAreConvertedFromTheirCodePage) {
  ASSERT_EQ(DodajSledNapakeA("\xE8rka", SIZE_MAX, 1250), 0);
  // The first letter takes two bytes in UTF-8, so 5 bytes cover the word and leave out " i".
  ASSERT_EQ(DodajSledNapakeA("\xC4\x8Drka i", 5, CP_UTF8), 0);
  ASSERT_EQ(DodajSledNapakeA("ab\0cd", 5, 1252), 0);
  ASSERT_EQ(DodajSledNapakeA("\xC4\x8Drka", SIZE_MAX, CP_ACP), 0);  // the ANSI code page is UTF-8
  const std::vector<std::u16string> s = Sled();
  ASSERT_EQ(s.size(), 4u);
  EXPECT_EQ(s[0], u"črka");
  EXPECT_EQ(s[1], u"črka");
  EXPECT_EQ(s[2], u"ab");
  EXPECT_EQ(s[3], u"črka");
}

}  // namespace
