/*
 * Checks the classes and case mappings of single UTF-16 units, the eight-bit variants that depend
 * on a locale's code page, and the string call that fills one class word per unit. The first two
 * tests run over tables of expected values and then check by hand the units that fit no row.
 */
#include "platform/ctype16.h"

#include <gtest/gtest.h>

namespace {

TEST(Ctype16, WindowsClasses) {
  struct Case {
    char16_t c;
    WORD classes;  // without C1_DEFINED
  } cases[] = {
      {u' ', C1_SPACE | C1_BLANK},
      {u'\t', C1_SPACE | C1_BLANK | C1_CNTRL},
      {u'\n', C1_SPACE | C1_CNTRL},
      {u'\u00A0', C1_SPACE | C1_BLANK},  // no-break space is a space
      {u'\u3000', C1_SPACE | C1_BLANK},
      {u'\u2028', C1_SPACE},
      {u'A', C1_UPPER | C1_ALPHA | C1_XDIGIT},
      {u'g', C1_LOWER | C1_ALPHA},
      {u'\u010C', C1_UPPER | C1_ALPHA},
      {u'\u017E', C1_LOWER | C1_ALPHA},
      {u'\u4E00', C1_ALPHA},
      {u'7', C1_DIGIT | C1_XDIGIT},
      {u'\u0663', C1_DIGIT},
      {u'\u00B2', C1_DIGIT | C1_PUNCT},
      {u'.', C1_PUNCT},
      {u'\u20AC', C1_PUNCT},  // symbols count as punctuation
      {u'\u00AD', C1_PUNCT},
      {u'\u00AB', C1_PUNCT},
      {u'\u0301', 0},  // combining marks have no class
      {u'\u200B', C1_CNTRL},
  };
  for (const Case &k : cases) {
    // The mask takes C1_DEFINED off so that a row lists just its classes. The next check wants
    // that bit on its own, even for U+0301, whose row is 0.
    EXPECT_EQ(CharClasses16(k.c) & ~C1_DEFINED, k.classes) << std::hex << int(k.c);
    EXPECT_TRUE(CharClasses16(k.c) & C1_DEFINED) << std::hex << int(k.c);
  }
  // A noncharacter lacks even C1_DEFINED, which sets it apart from a defined unit without classes.
  EXPECT_EQ(CharClasses16(u'\uFFFF'), 0);
  EXPECT_TRUE(iswalnum16(u'\u010D') && iswalnum16(u'5') && !iswalnum16(u'-'));
  EXPECT_TRUE(iswspace16(u'\u00A0') && !iswspace16(u'x'));
  EXPECT_TRUE(iswpunct16(u'!') && !iswpunct16(u'a'));
}

TEST(Ctype16, CaseMappings) {
  struct Case {
    char16_t upper, lower;
  } pairs[] = {{u'A', u'a'},           {u'\u010C', u'\u010D'}, {u'\u0160', u'\u0161'}, {u'\u017D', u'\u017E'},
               {u'\u01D1', u'\u01D2'}, {u'\u0178', u'\u00FF'}, {u'\u0410', u'\u0430'}};
  // Rows are checked in both directions, so a pair belongs here if its mappings are inverse.
  for (const Case &p : pairs) {
    EXPECT_EQ(towlower16(p.upper), p.lower);
    EXPECT_EQ(towupper16(p.lower), p.upper);
  }
  EXPECT_EQ(towupper16(u'\u00DF'), u'\u00DF');  // no one-unit upper case
  // One way only: as a table row it would also demand that i goes up to U+0130.
  EXPECT_EQ(towlower16(u'\u0130'), u'i');
  EXPECT_EQ(towlower16(u'5'), u'5');
  // A lone surrogate is no character by itself and comes back unchanged.
  EXPECT_EQ(towlower16(char16_t(0xD800)), char16_t(0xD800));
}

TEST(Ctype16, EightBitClassesFollowTheLocaleCodePage) {
  _locale_t sl = _create_locale(LC_ALL, "Slovenian_Slovenia.1250");
  // 0xC8 is U+010C in code page 1250 and nothing in the "C" locale.
  EXPECT_TRUE(isupper8_l(0xC8, sl));
  EXPECT_EQ(tolower8_l(0xC8, sl), 0xE8);
  EXPECT_EQ(toupper8_l(0xE8, sl), 0xC8);
  EXPECT_TRUE(isspace8_l(0xA0, sl));
  EXPECT_FALSE(isalpha8_l(0xC8, nullptr));
  EXPECT_EQ(tolower8_l(0xC8, nullptr), 0xC8);
  EXPECT_EQ(tolower8_l('Q', nullptr), 'q');
  // -1 is EOF for the C character functions, so it must be accepted and have no class.
  EXPECT_FALSE(isalpha8_l(-1, nullptr));
  _free_locale(sl);
}

TEST(Ctype16, StringTypes) {
  // Length -1 counts the terminator too: a, space, no-break space and the final null fill the four
  // words.
  WORD t[4];
  ASSERT_TRUE(GetStringTypeW(CT_CTYPE1, u"a \u00A0", -1, t));
  EXPECT_TRUE(t[0] & C1_LOWER);
  EXPECT_TRUE(t[1] & C1_SPACE);
  EXPECT_TRUE(t[2] & C1_SPACE);
  EXPECT_EQ(t[3], C1_CNTRL | C1_DEFINED);
  // An unsupported info type fails and sets the error; it is not answered with CT_CTYPE1 classes.
  EXPECT_FALSE(GetStringTypeW(2, u"a", 1, t));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
}

}  // namespace
