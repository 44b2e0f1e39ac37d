/*
 * Checks the string conversions: parsing of integers, comparison, replacement, URL escapes, UTF-8,
 * hexadecimal and BSTR. Most tests run tables of inputs with their expected results, chosen at the
 * edges: empty and null text, embedded zeros, overflow and limits shorter or longer than the text.
 * Lengths are checked along with contents, since the strings carry their own length as well as a
 * terminator.
 */
#include "base/nizi/pretvorbe.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::u16string U(const RNizU &s) { return std::u16string(s.VrniNiz(), s.VrniDolzino()); }
std::string A(const RNizA &s) { return std::string(s.VrniNiz(), s.VrniDolzino()); }

TEST(RazcleniCeloStevilo, SignsPrefixesBasesAndOverflow) {
  // value is the magnitude alone, with the sign in flags: "  -42x" gives 42, RAZCLENI_MINUS and
  // end 5, the index of the first unit not read. On overflow the value stays as it was before the
  // digit that did not fit, 1844674407370955161, while end still moves past the remaining digits.
  struct Case {
    const char16_t *text;
    size_t n;
    unsigned base;
    uint64_t value;
    size_t end;
    uint8_t flags;
  } cases[] = {
      {u"  -42x", SIZE_MAX, 10, 42, 5, RAZCLENI_MINUS},
      {u"0x1F", SIZE_MAX, 0, 31, 4, 0},
      {u"017", SIZE_MAX, 0, 15, 3, 0},
      {u"0", SIZE_MAX, 0, 0, 1, 0},
      {u"0x", SIZE_MAX, 0, 0, 2, 0},
      {u"0x", SIZE_MAX, 16, 0, 1, 0},  // base 16 skips "0x" only before a unit
      {u"0xff", SIZE_MAX, 16, 255, 4, 0},
      {u"+7", SIZE_MAX, 10, 7, 2, 0},
      {u"\u00A0\t12", SIZE_MAX, 10, 12, 4, 0},
      {u"-", SIZE_MAX, 10, 0, 1, RAZCLENI_MINUS},
      {u"   ", SIZE_MAX, 10, 0, 3, 0},
      {u"12345", 3, 10, 123, 3, 0},
      {u"zZ", SIZE_MAX, 36, 35 * 36 + 35, 2, 0},
      {u"129", SIZE_MAX, 2, 1, 1, 0},
      {u"18446744073709551615", SIZE_MAX, 10, 18446744073709551615ull, 20, 0},
      {u"18446744073709551616", SIZE_MAX, 10, 1844674407370955161ull, 20, RAZCLENI_PREKORACITEV},
      {u"184467440737095516160000x", SIZE_MAX, 10, 1844674407370955161ull, 24, RAZCLENI_PREKORACITEV},
  };
  for (const Case &c : cases) {
    // Both start at 99, so an output left unwritten would be noticed.
    size_t end = 99;
    uint8_t flags = 99;
    EXPECT_EQ(RazcleniCeloStevilo(c.text, c.n, &end, c.base, &flags), c.value);
    EXPECT_EQ(end, c.end);
    EXPECT_EQ(flags, c.flags);
  }
  uint8_t flags;
  EXPECT_EQ(RazcleniCeloStevilo32(u"4294967295", SIZE_MAX, nullptr, 10, &flags), 4294967295u);
  EXPECT_EQ(flags, 0);
  // The 32-bit form follows the same rule: the last 6 does not fit, which leaves 429496729.
  EXPECT_EQ(RazcleniCeloStevilo32(u"4294967296", SIZE_MAX, nullptr, 10, &flags), 429496729u);
  EXPECT_EQ(flags, RAZCLENI_PREKORACITEV);
  // Null text counts as 0 whatever length is given, and both output pointers may be null.
  EXPECT_EQ(RazcleniCeloStevilo(nullptr, 5, nullptr, 10, nullptr), 0u);
}

TEST(Primerjaj, CaseSensitiveOrder) {
  // The sign gives the order and the size the place of the first difference, counted from 1: "abc"
  // and "abd" differ at the third unit, hence -3. The end of the shorter text counts as a
  // difference too.
  EXPECT_EQ(PrimerjajObcutljivo(u"abc", 3, u"abd", 3), -3);
  EXPECT_EQ(PrimerjajObcutljivo(u"abc", 3, u"ab", 2), 3);
  // A length beyond the terminator does no harm: the text ends at the zero.
  EXPECT_EQ(PrimerjajObcutljivo(u"ab", 5, u"ab", 2), 0);
  EXPECT_EQ(PrimerjajObcutljivo(u"", 0, u"a", 1), -1);
  EXPECT_EQ(PrimerjajObcutljivo(u"\uFFFF", 1, u"a", 1), 1);  // units compare unsigned
  EXPECT_EQ(PrimerjajObcutljivo(u"a", 1, u"A", 1), 1);
}

TEST(Primerjaj, CaseBlind) {
  _locale_t sl = _create_locale(LC_ALL, "Slovenian_Slovenia.1250");
  // The same results are expected with no locale given and with the Slovenian one.
  for (_locale_t l : {static_cast<_locale_t>(nullptr), sl}) {
    EXPECT_EQ(PrimerjajNeobcutljivo(u"ABC", u"abc", 3, l), 0);
    EXPECT_EQ(PrimerjajNeobcutljivo(u"\u010CRKA \u01D1", u"\u010Drka \u01D2", 10, l), 0);
    EXPECT_EQ(PrimerjajNeobcutljivo(u"\u0160", u"\u010D", 1, l), 1);
    EXPECT_EQ(PrimerjajNeobcutljivo(u"ab", u"abc", 10, l), -3);  // the shorter sorts first
    // Only the first two units are compared, so the differing third does not count.
    EXPECT_EQ(PrimerjajNeobcutljivo(u"abX", u"aby", 2, l), 0);
    EXPECT_EQ(PrimerjajNeobcutljivo(u"b", u"A", 1, l), 1);
  }
  _free_locale(sl);
}

TEST(Zamenjaj, ShorterLongerAndOverlapping) {
  struct Case {
    const char *text, *what, *with, *result;
    // The number of replacements made, which Zamenjaj returns. An empty pattern matches nowhere
    // and gives 0.
    size_t count;
  } cases[] = {
      {"banana", "a", "bb", "bbbnbbnbb", 3},
      {"banana", "an", "", "ba", 2},
      {"banana", "an", "AN", "bANANa", 2},
      {"aaa", "aa", "b", "ba", 1},      // in place: leftmost
      {"aaa", "aa", "xyz", "axyz", 1},  // from the end: rightmost
      {"abc", "x", "yy", "abc", 0},
      {"abc", "", "yy", "abc", 0},
      {"", "a", "b", "", 0},
      {"a long enough text to leave the inline storage", "e", "EEE",
       "a long EEEnough tEEExt to lEEEavEEE thEEE inlinEEE storagEEE", 7},
  };
  for (const Case &c : cases) {
    RNizA s(c.text);
    EXPECT_EQ(s.Zamenjaj(c.what, c.with), c.count) << c.text << " " << c.what;
    EXPECT_EQ(A(s), c.result);
    // The terminator has to move with the end when the text shrinks or grows.
    EXPECT_EQ(s.VrniNiz()[s.VrniDolzino()], 0);
  }
  RNizA s("xax");
  // The pattern points into the very buffer being changed, so it must not be read after the text
  // has moved.
  EXPECT_EQ(s.Zamenjaj(s.VrniNiz() + 1, "bcd"), 1u);  // "ax", taken from the string itself
  EXPECT_EQ(A(s), "xbcd");
}

TEST(DodajIzURL, Escapes) {
  RNizU s(u">");
  // The 7 equals the whole new length, with the '>' that was there before; six units were added.
  // The final %4 is decoded from its single digit.
  EXPECT_EQ(s.DodajIzURL("a%41b+c%4", 9, 1252), 7u);
  EXPECT_EQ(U(s), u">aAb c\u0004");
  // Escaped bytes are gathered before they are decoded, as %C4%8D is one character in UTF-8. A
  // decoded zero ends the text: "ab%00cd" gives "ab".
  struct Case {
    const char *text;
    UINT cp;
    const char16_t *result;
  } cases[] = {
      {"%zz%", 1252, u"%zz"},  // '%' before a non-digit stays; a final '%' ends the text
      {"x%4g", 1252, u"x\u0004g"}, {"%C4%8D+%c5%a1", 65001, u"\u010D \u0161"},   {"%E8", 1250, u"\u010D"},
      {"ab%00cd", 1252, u"ab"},    {"\xC4\x8D\xC4\x8D", 65001, u"\u010D\u010D"},
  };
  for (const Case &c : cases) {
    RNizU t;
    t.DodajIzURL(c.text, SIZE_MAX, c.cp);
    EXPECT_EQ(U(t), c.result) << c.text;
  }
}

TEST(Pretvorbe, Utf8AndHexadecimal) {
  RNizA u = PretvoriVUTF8(u"\u010Crka \U0001F600", SIZE_MAX);
  EXPECT_EQ(A(u), "\xC4\x8Crka \xF0\x9F\x98\x80");
  EXPECT_EQ(u.VrniKapaciteto(), u.VrniDolzino() + 1);  // no spare room
  // The zero ends the text before the given length of 7 is reached.
  EXPECT_EQ(A(PretvoriVUTF8(u"abc\0def", 7)), "abc");
  EXPECT_EQ(A(PretvoriVUTF8(u"abcdef", 2)), "ab");
  EXPECT_EQ(PretvoriVUTF8(nullptr, 4).VrniDolzino(), 0u);
  // The exact fit above does not hold for so short a text, which still reports a capacity of 8.
  EXPECT_EQ(PretvoriVUTF8(u"ab", 2).VrniKapaciteto(), 8u);

  const uint8_t bytes[] = {0x0A, 0x1F, 0xFF, 0x00};
  EXPECT_EQ(A(IzpisiSestnajstisko(bytes, 4)), "0a1fff00");
  EXPECT_EQ(IzpisiSestnajstisko(bytes, 0).VrniDolzino(), 0u);
}

TEST(Pretvorbe, Bstr) {
  RNizA a("\xE8rka\0x", 6);
  BSTR b = a.VrniBSTR(SIZE_MAX, 1250);
  // The conversion stops at the zero, so four of the six bytes are used. The caller owns each BSTR
  // and frees it with SysFreeString.
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(std::u16string(b, SysStringLen(b)), u"\u010Drka");
  SysFreeString(b);
  b = a.VrniBSTR(2, 1250);
  EXPECT_EQ(std::u16string(b, SysStringLen(b)), u"\u010Dr");
  SysFreeString(b);

  RNizU w(u"abcdef");
  b = w.VrniBSTR(4);
  EXPECT_EQ(std::u16string(b, SysStringLen(b)), u"abcd");
  EXPECT_EQ(b[4], 0);
  SysFreeString(b);
  b = RNizU().VrniBSTR(4);
  // An empty string gives an allocated BSTR of length 0 and not a null pointer.
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(SysStringLen(b), 0u);
  SysFreeString(b);
}

}  // namespace
