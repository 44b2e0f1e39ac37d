/*
 * Checks how one written unit, a letter with its combining marks, is analysed into a record and
 * matched against the signs and letters of rule patterns. A helper builds the record and expects
 * the whole string to be consumed; a second one tries each class sign on it in turn. The tests
 * compare the classes found with a table, then match literal letters with and without their
 * accents.
 */
#include "engine/stopnje/izgovorjava/znaki.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The record points into the text, which must outlive it.
T_ORAANALIZAZNAKA Zapis(const std::u16string &s) {
  T_ORAANALIZAZNAKA z;
  EXPECT_EQ(AnalizirajZnak(z, s.data(), s.size()), s.size());
  return z;
}

// The classes a unit belongs to, as the letters of a rule pattern name them.
std::string Razredi(const std::u16string &s) {
  T_ORAANALIZAZNAKA z = Zapis(s);
  std::string r;
  // The order of the signs here fixes the order in the result, so the table must list them the
  // same way: "ŕ" gives "#%/", never "/#%".
  for (char16_t c : std::u16string(u"#$%*+/=?_"))
    if (z.Ustreza(&c, 1)) r += static_cast<char>(c);
  return r;
}

}  // namespace

TEST(T_ORAANALIZAZNAKA, LetterSetsByClass) {
  struct {
    std::u16string znak;
    std::string razredi;
  } primeri[] = {
      {u"a", "#"},
      {u"A", "#"},
      {u"á", "#/"},
      {u"Ü", "#/"},
      {u"ẹ", "#"},
      {u"ə", "#"},
      {u"Ə", "#"},
      {u"ŕ", "#%/"},
      {u"Ś", "#/"},
      {u"ḿ", "#%/"},
      {u"b", "$*+"},
      {u"B", "$*+"},
      {u"z", "$*+"},
      {u"d", "$*+"},
      {u"Đ", "$*+"},
      {u"p", "$=?"},
      {u"č", "$=?"},
      {u"Š", "$=?"},
      {u"c", "$=?"},
      {u"h", "$=?"},
      {u"j", "$%+"},
      {u"l", "$%+"},
      {u"v", "$%+"},
      {u"ŋ", "$%+"},
      {u"Ɯ", "$%+"},
      {u"ž", "$"},
      {u"ć", "$"},
      {u"ž\u0301", "#$/"},
      {u"z\u030C\u0301", "$*+/"},
      {u"o\u0301", "#/"},
      {u"o\u0323", "#"},
      {u"q", ""},
      {u"x", ""},
      {u"ø", ""},
      {u" ", "_"},
      {u"\u00A0", "_"},
      {u"|", ""},
      {u"\U0001D400", ""},
      {u"\u0301", ""},
  };
  for (const auto &p : primeri)
    EXPECT_EQ(Razredi(p.znak), p.razredi) << std::string(p.znak.begin(), p.znak.end());
  const std::u16string zlog = u"|", a = u"a";
  EXPECT_TRUE(Zapis(zlog).zlog);
  EXPECT_FALSE(Zapis(a).zlog);
  // An acute makes a vowel of a consonant: two units here, against plain "ž" below.
  EXPECT_TRUE(JeSamoglasnik(u"Ž\u0301", 2));
  EXPECT_FALSE(JeSamoglasnik(u"ž", 1));
  EXPECT_FALSE(JeSamoglasnik(u"r", 1));
}

TEST(T_ORAANALIZAZNAKA, LettersMatchWholeUnitsWithoutCase) {
  // The records c, o and d are used in later statements, so their strings need names; temporaries
  // would be gone by then.
  const std::u16string vc = u"Č", vo = u"ó", vd = u"d\u0304", vO = u"Ô", vp = u"ọ", vz = u"|";
  T_ORAANALIZAZNAKA c = Zapis(vc), o = Zapis(vo), d = Zapis(vd);
  EXPECT_TRUE(c.Ustreza(u"č", 1));
  EXPECT_FALSE(c.Ustreza(u"c", 1));
  EXPECT_FALSE(o.Ustreza(u"o", 1));
  EXPECT_TRUE(d.Ustreza(u"d\u0304", 2));
  EXPECT_FALSE(d.Ustreza(u"d", 1));
  // Base letters for contexts: the accent goes, the letter stays.
  EXPECT_TRUE(o.Ustreza(u"o", 1, true));
  EXPECT_TRUE(Zapis(vO).Ustreza(u"o", 1, true));
  // The caron and the dot below are part of the letter, so they survive where the circumflex of
  // "Ô" is dropped.
  EXPECT_FALSE(c.Ustreza(u"c", 1, true));
  EXPECT_FALSE(Zapis(vp).Ustreza(u"o", 1, true));
  // White space and syllable marks are no letters.
  EXPECT_FALSE(Zapis(vz).Ustreza(u"|", 1));
  EXPECT_TRUE(PresledekKonca().Ustreza(u"_", 1));
  EXPECT_FALSE(PresledekKonca().Ustreza(u" ", 1));
}
