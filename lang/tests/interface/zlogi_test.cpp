// Syllable division in its three text forms.
#include "lang/interface/zlogi.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace {

struct Delitev {
  int rezultat;
  std::vector<unsigned char> meje;
};

Delitev Razdeli(const std::u16string &s) {
  Delitev d{0, std::vector<unsigned char>(s.size(), 0xEE)};
  d.rezultat = TJTRazdeliNaZloge(s.data(), d.meje.data(), s.size());
  return d;
}

Delitev RazdeliA(const std::string &s) {
  Delitev d{0, std::vector<unsigned char>(s.size(), 0xEE)};
  d.rezultat = TJTRazdeliNaZlogeA(s.data(), d.meje.data(), s.size());
  return d;
}

// The text with '|' after every unit whose boundary byte has bit 0 set, as
// the speech engine divides it.
std::u16string Deljeno(const std::u16string &s) {
  Delitev d = Razdeli(s);
  EXPECT_GE(d.rezultat, 0);
  std::u16string r;
  for (size_t i = 0; i < s.size(); ++i) {
    r += s[i];
    if (d.meje[i] & 1) r += u'|';
  }
  return r;
}

using V = std::vector<unsigned char>;

TEST(RazdeliNaZloge, WordsOfTheRules) {
  struct Primer {
    std::u16string beseda, deljeno;
  } kPrimeri[] = {
      {u"voda", u"vo|da"},
      {u"sestra", u"ses|tra"},
      {u"prt", u"prt"},
      {u"enajst", u"e|najst"},    // prefix rule, its last boundary cleared
      {u"dvajset", u"dvaj|set"},  // a chain of number prefixes
      {u"enaindvajset", u"e|na|in|dvaj|set"},
      {u"brezupen", u"brez|u|pen"},  // whole-word rule
      {u"brezup", u"bre|zup"},       // the rule's letters do not fit
      {u"stol", u"stol"},            // a rule's rest without a nucleus
      {u"enaink", u"e|na|ink"},
      {u"tisoč", u"ti|soč"},
      {u"srce", u"sr|ce"},  // r between consonants is a nucleus
      {u"taxi", u"ta|xi"},  // x folds to k
      {u"avto", u"av|to"},
  };
  for (const Primer &p : kPrimeri) EXPECT_EQ(Deljeno(p.beseda), p.deljeno);
}

TEST(RazdeliNaZloge, ClusterBoundariesAreRanked) {
  // sestra: rank 1 after "ses", rank 2 after "se".
  Delitev d = Razdeli(u"sestra");
  EXPECT_EQ(d.rezultat, 2);
  EXPECT_EQ(d.meje, (V{0, 2, 1, 0, 0, 0}));
  // voda: one lone boundary holds every level.
  d = Razdeli(u"voda");
  EXPECT_EQ(d.rezultat, 1);
  EXPECT_EQ(d.meje, (V{0, 1, 0, 0}));
  // In one text with sestra, voda's lone boundary has both bits.
  d = Razdeli(u"voda, sestra");
  EXPECT_EQ(d.rezultat, 2);
  EXPECT_EQ(d.meje, (V{0, 3, 0, 0, 0, 0, 0, 2, 1, 0, 0, 0}));
  // Three ranks as bits 0, 1 and 2: one divider, la|stnost.
  d = Razdeli(u"lastnost");
  EXPECT_EQ(d.rezultat, 3);
  EXPECT_EQ(d.meje, (V{0, 1, 2, 4, 0, 0, 0, 0}));
  EXPECT_EQ(Deljeno(u"lastnost"), u"la|stnost");
  // Two ranks apart in their cluster are no lone boundaries: ci|ljno.
  d = Razdeli(u"ciljno");
  EXPECT_EQ(d.rezultat, 2);
  EXPECT_EQ(d.meje, (V{0, 1, 0, 2, 0, 0}));
  // No boundary at all.
  d = Razdeli(u"prt in 42");
  EXPECT_EQ(d.rezultat, 0);
  EXPECT_EQ(d.meje, V(9, 0));
}

TEST(RazdeliNaZloge, CombiningMarksJoinTheirLetter) {
  // a + U+0301, d, a: the boundary after the first syllable is on the mark.
  Delitev d = Razdeli(u"a\u0301da");
  EXPECT_EQ(d.rezultat, 1);
  EXPECT_EQ(d.meje, (V{0, 1, 0, 0}));
  // u with U+032F below is the consonant v: au̯to divides as av|to.
  d = Razdeli(u"au\u032Fto");
  EXPECT_EQ(d.rezultat, 2);
  EXPECT_EQ(d.meje, (V{2, 0, 1, 0, 0}));
  EXPECT_EQ(Deljeno(u"auto"), u"a|u|to");
}

TEST(RazdeliNaZloge, CaseAndAccentsFoldAway) {
  EXPECT_EQ(Razdeli(u"SESTRA").meje, Razdeli(u"sestra").meje);
  EXPECT_EQ(Razdeli(u"ŠČŽ ČEŠNJA").meje, Razdeli(u"ščž češnja").meje);
  EXPECT_EQ(Razdeli(u"čéšnja").meje, Razdeli(u"češnja").meje);
  EXPECT_EQ(Deljeno(u"Ćevapčići"), u"Će|vap|či|ći");
  EXPECT_EQ(Deljeno(u"Straße"), u"Stra|ße");
}

TEST(RazdeliNaZloge, CharactersOutsideTheAlphabetFail) {
  for (const std::u16string &s :
       {std::u16string(u"λόγος"), std::u16string(u"вода"), std::u16string(u"voda \U0001F600"),
        std::u16string(u"vo\0da", 5), std::u16string(u"\u0301a")}) {
    Delitev d = Razdeli(s);
    EXPECT_EQ(d.rezultat, -1);
    EXPECT_EQ(d.meje, V(s.size(), 0));
  }
  // A word of 255 letters is divided; one more letter fails.
  std::u16string dolga;
  for (int i = 0; i < 85; ++i) dolga += u"bra";
  EXPECT_GE(Razdeli(dolga).rezultat, 0);
  EXPECT_EQ(Razdeli(dolga + u"a").rezultat, -1);
}

TEST(RazdeliNaZloge, EmptyAndNullArguments) {
  EXPECT_EQ(TJTRazdeliNaZloge(u"", nullptr, 0), 0);
  unsigned char m[4];
  EXPECT_EQ(TJTRazdeliNaZloge(nullptr, m, 4), -1);
  EXPECT_EQ(TJTRazdeliNaZloge(u"voda", nullptr, 4), -1);
  EXPECT_EQ(TJTRazdeliNaZlogeA(nullptr, m, 4), -1);
  EXPECT_EQ(TJTRazdeliNaZlogeA("", nullptr, 0), 0);
}

TEST(RazdeliNaZloge, CodePageFormGroupsUtf8Sequences) {
  // šola: the boundary after "šo" on the byte of o.
  Delitev d = RazdeliA("\xC5\xA1ola");
  EXPECT_EQ(d.rezultat, 1);
  EXPECT_EQ(d.meje, (V{0, 0, 1, 0, 0}));
  // A combining mark in UTF-8 stays with its letter.
  d = RazdeliA(
      "a\xCC\x81"
      "da");
  EXPECT_EQ(d.meje, (V{0, 0, 1, 0, 0}));
  d = RazdeliA("sestra");
  EXPECT_EQ(d.meje, Razdeli(u"sestra").meje);
  // A byte that is no UTF-8 widens to U+FFFD, a symbol: it parts words.
  d = RazdeliA(
      "vo\xFF"
      "da");
  EXPECT_EQ(d.rezultat, 0);
  EXPECT_EQ(d.meje, V(5, 0));
  EXPECT_EQ(RazdeliA("\xCE\xBB\xCF\x8C").rezultat, -1);
}

Delitev RazdeliSgml(const std::string &s) {
  Delitev d{0, std::vector<unsigned char>(s.size(), 0xEE)};
  d.rezultat = TJTRazdeliNaZlogeSgml(s.data(), d.meje.data(), s.size());
  return d;
}

TEST(RazdeliNaZloge, LibraryTextTakesReferencesWhole) {
  // The boundary after "šo" on the o; one after á on the reference's ';'.
  Delitev d = RazdeliSgml("&scaron;ola");
  EXPECT_EQ(d.rezultat, 1);
  EXPECT_EQ(d.meje, (V{0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0}));
  d = RazdeliSgml("&aacute;da");
  EXPECT_EQ(d.meje, (V{0, 0, 0, 0, 0, 0, 0, 1, 0, 0}));
  // The two-unit u with U+032F below is v: a&ubring;to as av|to.
  d = RazdeliSgml("a&ubring;to");
  EXPECT_EQ(d.rezultat, 2);
  EXPECT_EQ(d.meje, (V{2, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0}));
  // Numeric references, decimal and hexadecimal.
  EXPECT_EQ(RazdeliSgml("&#269;rka").meje, (V{0, 0, 0, 0, 0, 0, 1, 0, 0}));
  EXPECT_EQ(RazdeliSgml("&#x10D;rka").meje, (V{0, 0, 0, 0, 0, 0, 0, 1, 0, 0}));
  // A '&' without a ';', an unknown name or a reference to nothing parts
  // the words like a space.
  for (const char *s : {"vo&da", "vo&xyz;da", "vo&#x;da", "vo & da"}) {
    d = RazdeliSgml(s);
    EXPECT_EQ(d.rezultat, 0) << s;
    EXPECT_EQ(d.meje, V(std::strlen(s), 0)) << s;
  }
  EXPECT_EQ(RazdeliSgml("sestra").meje, Razdeli(u"sestra").meje);
  EXPECT_EQ(RazdeliSgml("&agr;&bgr;").rezultat, -1);
  EXPECT_EQ(RazdeliSgml(std::string("vo\0da", 5)).rezultat, -1);
  EXPECT_EQ(TJTRazdeliNaZlogeSgml(nullptr, nullptr, 0), 0);
}

TEST(RazdeliNaZloge, RandomTextKeepsItsBounds) {
  std::mt19937 g(126);
  const std::u16string kCrke = u"abcčdefghijklmnoprsštuvzžAEIOU -.,ćđ\u0301\u032F";
  std::uniform_int_distribution<size_t> dolzina(0, 40), crka(0, kCrke.size() - 1);
  std::uniform_int_distribution<int> enota(1, 0xFFFF);
  for (int k = 0; k < 3000; ++k) {
    std::u16string s(dolzina(g), u'a');
    bool nakljucne = k % 4 == 0;
    for (char16_t &c : s) c = nakljucne ? static_cast<char16_t>(enota(g)) : kCrke[crka(g)];
    Delitev d = Razdeli(s);
    ASSERT_GE(d.rezultat, -1);
    if (d.rezultat < 0) continue;
    int najvisja = 0;
    for (size_t i = 0; i < s.size(); ++i) {
      if (d.meje[i] && d.meje[i] > najvisja) najvisja = d.meje[i];
      // No boundary before a combining mark: it belongs to the letter.
      if (i + 1 < s.size() && s[i + 1] >= 0x0300 && s[i + 1] <= 0x036F) {
        ASSERT_EQ(d.meje[i], 0);
      }
    }
    ASSERT_LE(d.rezultat, najvisja);
  }
  // Library text cut anywhere inside its references.
  const std::string kSgml = "&scaron;ola &ccaron;rka a&ubring;to &#x10D;&#269; &amp; & &xx; voda";
  for (int k = 0; k < 3000; ++k) {
    std::string s = kSgml.substr(dolzina(g) % kSgml.size(), dolzina(g));
    if (k % 3 == 0)
      for (char &c : s) c = static_cast<char>(enota(g));
    Delitev d = RazdeliSgml(s);
    ASSERT_GE(d.rezultat, -1);
  }
}

}  // namespace
