// The tokenizer's grammar and its special-token chain, without the pass.
#include "lang/tokenizer/slovnica.h"

#include <gtest/gtest.h>

#include <string>

#include "lang/tokenizer/podatkijezikov.h"

namespace {

struct Zeton {
  int32_t vrsta;
  size_t konec;
};

Zeton Poskusi(RSlovnicaRezalnika &g, const std::string &s, size_t p = 0) {
  size_t konec = 0;
  int32_t vrsta = g.PosebniZeton(s.c_str(), SIZE_MAX, p, &konec);
  return {vrsta, vrsta ? konec : 0};
}

struct Primer {
  const char *besedilo;
  int32_t vrsta;
  size_t konec;
};

void PreveriPrimere(RSlovnicaRezalnika &g, const Primer *primeri, size_t n) {
  for (size_t i = 0; i < n; ++i) {
    SCOPED_TRACE(primeri[i].besedilo);
    Zeton z = Poskusi(g, primeri[i].besedilo);
    EXPECT_EQ(z.vrsta, primeri[i].vrsta);
    EXPECT_EQ(z.konec, primeri[i].konec);
  }
}

TEST(TokenizerChain, SlovenianSpecialTokens) {
  RSlovnicaRezalnika g(&RAZREDI_ZNAKOV_SL);
  const Primer primeri[] = {
      {"www.arnes.si", VRSTA_URL, 12},
      {"arnes.si je", VRSTA_URL, 8},
      {"ARNES.SI.", VRSTA_URL, 8},  // a last full stop stays out
      {"arnes.xyz ", 0, 0},
      // A host that begins with "www" needs no dot.
      {"wwwarnes je", VRSTA_URL, 8},
      {"WWW.", VRSTA_URL, 3},
      {"arnes je", 0, 0},
      // Characters written as entities count as the recognizers read them.
      {"1&period;2&period;3&period;4 ", VRSTA_URL, 28},
      {"ana&commat;x.si ", VRSTA_EPOSTA, 15},
      {"abcd.info ", VRSTA_URL, 9},
      {"http://x.y/z ", VRSTA_URL, 12},
      {"1.2.3.4 ", VRSTA_URL, 7},
      {"1.2.3 ", VRSTA_DATUM, 5},
      {"fe80::1 ", VRSTA_IP, 7},
      {"Dead::1 ", VRSTA_IP, 7},
      {"a:b:c:d:e:f:1:2 ", VRSTA_IP, 15},  // eight groups, no "::"
      {"fe80&colon;&colon;1 ", VRSTA_IP, 19},
      {"janez@arnes.si ", VRSTA_EPOSTA, 14},
      {"2004/12/ES ", VRSTA_AKT, 10},
      {"98/12/EU.", VRSTA_AKT, 8},
      {"1985/12/ES ", 0, 0},
      {"2004/12/EC ", 0, 0},
      {"05.03.2004 ", VRSTA_DATUM, 10},
      {"5.3.2004.", VRSTA_DATUM, 8},
      {"2004-03-05,", VRSTA_DATUM, 10},
      {"5. 3. 2004 ", 0, 0},
      {"31.4.2020 ", 0, 0},
      {":) ", VRSTA_SMESKO, 2},
      {":-))) ", VRSTA_SMESKO, 5},
      {"8) ", 0, 0},
      {"012345 ", VRSTA_TELEFON, 6},
      {"+386 1 234 56 78.", VRSTA_TELEFON, 16},
      {"01234 ", 0, 0},
      {"123456 ", 0, 0},
      {"1 1/2 ", VRSTA_ULOMEK, 5},
      {"3/4.", VRSTA_ULOMEK, 3},
      {"3/4/x", 0, 0},
      {"0,5 ", VRSTA_DECIMALNO, 3},
      {"&minus;2,5e3 ", VRSTA_DECIMALNO, 12},
      {"1.234 ", VRSTA_DECIMALNO, 5},
      {"1,5. ", VRSTA_DECIMALNO, 3},
      {"1,5.x", 0, 0},
      {"0 ", 0, 0},
      {"1234 ", 0, 0},
      {"12:30 ", VRSTA_CAS, 5},
      {"12:3 ", 0, 0},
      {"H2O ", VRSTA_SPOJINA, 3},
      {"CO2,", VRSTA_SPOJINA, 3},
      {"CON ", 0, 0},
      {"H2 ", 0, 0},
      {"beseda ", 0, 0},
  };
  PreveriPrimere(g, primeri, sizeof primeri / sizeof *primeri);
}

TEST(TokenizerChain, TheGivenLengthBoundsTheText) {
  RSlovnicaRezalnika g(&RAZREDI_ZNAKOV_SL);
  size_t konec = 0;
  // "1,5." ends exactly at the given length: its full stop is followed by
  // the end, which counts where a NUL does not.
  EXPECT_EQ(g.PosebniZeton("1,5.abc", 4, 0, &konec), VRSTA_DECIMALNO);
  EXPECT_EQ(konec, 3u);
  EXPECT_EQ(g.PosebniZeton("12:30", 4, 0, &konec), 0);
  EXPECT_EQ(g.PosebniZeton("www.arnes.si", 12, 12, &konec), 0);
}

TEST(TokenizerChain, EnglishSeparators) {
  RSlovnicaRezalnika g(&RAZREDI_ZNAKOV_EN);
  const Primer primeri[] = {
      {"1,234 ", VRSTA_DECIMALNO, 5}, {"1.5 ", VRSTA_DECIMALNO, 3},
      {"3/5/2004 ", VRSTA_DATUM, 8},  // month first
      {"13/5/2004 ", 0, 0},           {"2004/12/EC ", VRSTA_AKT, 10},
  };
  PreveriPrimere(g, primeri, sizeof primeri / sizeof *primeri);
  RSlovnicaRezalnika sl(&RAZREDI_ZNAKOV_SL);
  EXPECT_EQ(Poskusi(sl, "1.5 ").vrsta, 0);
  ASSERT_TRUE(sl.decimalnoStevilo.Razpoznaj("1.234", 0, 5, 0));
  EXPECT_DOUBLE_EQ(sl.decimalnoStevilo.vrednost, 1234);
}

// The gate before the Roman numeral lets through every byte that stands in
// one of its symbol sets, in either case, and anything not a plain byte.
TEST(TokenizerGrammar, TheRomanNumeralGateHoldsBackOnlyPlainBytesOfNoSymbol) {
  RSlovnicaRezalnika g(&RAZREDI_ZNAKOV_SL);
  for (const char *da :
       {"I", "V", "X", "L", "C", "D", "M", "i", "v", "x", "l", "c", "d", "m", "&#x2160;", "\x9a"})
    EXPECT_TRUE(g.LahkoRimsko(da, 0)) << da;
  for (const char *ne : {"A", "a", "H", "n", "1", " ", ".", "-"}) EXPECT_FALSE(g.LahkoRimsko(ne, 0)) << ne;
  // What the gate holds back the numeral does not match.
  for (const char *ne : {"ab", "1", "-"}) EXPECT_FALSE(g.rimskoStevilo.Razpoznaj(ne, 0, 2, 0)) << ne;
}

// A numeral whose symbols a letter follows ends at no boundary, so it is
// not read; one a boundary, a reference or the end may follow is.
TEST(TokenizerGrammar, TheRomanNumeralIsReadOnlyWhereItMayEndAtABoundary) {
  RSlovnicaRezalnika g(&RAZREDI_ZNAKOV_SL);
  const struct {
    const char *besedilo;
    size_t dolzina;
    bool moze;
  } primeri[] = {
      {"cesta ", SIZE_MAX, false}, {"vidno ", SIZE_MAX, false}, {"IIIIa", SIZE_MAX, false},
      {"Xa", SIZE_MAX, false},     {"XIV ", SIZE_MAX, true},    {"v", SIZE_MAX, true},
      {"mi.", SIZE_MAX, true},     {"vid-a", SIZE_MAX, true},   {"ci&scaron;", SIZE_MAX, true},
      {"ci\x9a", SIZE_MAX, true},  {"civa", 3, true},           {"civa", 4, false},
  };
  for (const auto &p : primeri) {
    SCOPED_TRACE(p.besedilo);
    const bool moze = g.RimskoDoMeje(p.besedilo, p.dolzina, 0);
    EXPECT_EQ(moze, p.moze);
    if (!moze) {
      EXPECT_FALSE(g.rimskoStevilo.Razpoznaj(p.besedilo, 0, p.dolzina, 0) &&
                   g.JeMeja(p.besedilo, p.dolzina, g.rimskoStevilo.konec));
    }
  }
}

TEST(TokenizerGrammar, AnEmptyRecordGivesTheDefaults) {
  T_RAZREDIZNAKOV prazen{};
  RSlovnicaRezalnika g(&prazen);
  RSlovnicaRezalnika brez(nullptr);
  for (RSlovnicaRezalnika *s : {&g, &brez}) {
    // No thousands or decimal separators, no date separators, no act
    // designations.
    EXPECT_EQ(Poskusi(*s, "1,5 ").vrsta, 0);
    EXPECT_EQ(Poskusi(*s, "1.234 ").vrsta, 0);
    EXPECT_EQ(Poskusi(*s, "05.03.2004 ").vrsta, 0);
    EXPECT_EQ(Poskusi(*s, "2004/12/ES ").vrsta, 0);
    EXPECT_EQ(Poskusi(*s, "1,5e3 ").vrsta, 0);
    // The defaults that are not empty.
    EXPECT_EQ(Poskusi(*s, "&#xff11;/2 ").vrsta, VRSTA_ULOMEK);
    EXPECT_EQ(Poskusi(*s, "2e3 ").vrsta, VRSTA_DECIMALNO);
    EXPECT_EQ(Poskusi(*s, "&#x263a; ").vrsta, VRSTA_SMESKO);
    EXPECT_EQ(Poskusi(*s, "12:30:15 ").vrsta, VRSTA_CAS);
    EXPECT_TRUE(s->rimskoStevilo.Razpoznaj("MCMXCIX", 0, 7, 0));
    EXPECT_EQ(s->rimskoStevilo.vrednost, 1999u);
  }
  EXPECT_EQ(g.kemijskiElementi.elementi.VrniStevilo(), 121u);
  ASSERT_TRUE(g.kemijskiElementi.Razpoznaj("Uuo", 0, 3, 0));  // uranium comes first
  EXPECT_EQ(g.kemijskiElementi.konec, 1u);
}

TEST(TokenizerGrammar, ASlotReplacesOnlyItsPart) {
  T_RAZREDIZNAKOV r{};
  r.mesta[MESTO_SMESKOOCI].niz = "X";
  RSlovnicaRezalnika g(&r);
  EXPECT_EQ(Poskusi(g, ":) ").vrsta, 0);
  EXPECT_EQ(Poskusi(g, "X) ").vrsta, VRSTA_SMESKO);
  EXPECT_EQ(Poskusi(g, "OX-D ").vrsta, VRSTA_SMESKO);  // hat, nose and mouth keep their defaults
}

// Tokens that begin with a letter skip the recognizers that no letter can
// begin; a letter that a collection puts into a set they begin with counts.
TEST(TokenizerGrammar, ALetterInAStartingSetBeginsItsTokens) {
  T_RAZREDIZNAKOV r{};
  r.mesta[MESTO_STEVKA0 + 1].niz = "1l";
  r.mesta[MESTO_MINUS].niz = "m";
  RSlovnicaRezalnika g(&r);
  EXPECT_EQ(Poskusi(g, "l2:30 ").vrsta, VRSTA_CAS);
  EXPECT_EQ(Poskusi(g, "L2:30 ").vrsta, 0);
  EXPECT_EQ(Poskusi(g, "m3/4 ").vrsta, VRSTA_ULOMEK);
  RSlovnicaRezalnika sl(&RAZREDI_ZNAKOV_SL);
  EXPECT_EQ(Poskusi(sl, "l2:30 ").vrsta, 0);
}

// Tokens that begin with another character (a mark, a reference) are
// tried as numbers or smileys when that character, however written, can
// begin one.
TEST(TokenizerGrammar, AMarkOrReferenceInAStartingSetBeginsItsTokens) {
  T_RAZREDIZNAKOV r{};
  r.mesta[MESTO_STEVKA0 + 1].niz = "1&Scaron;";
  r.mesta[MESTO_PLUS].niz = "!";
  r.mesta[MESTO_SMESKOOCI].niz = ":&Gdot;";
  RSlovnicaRezalnika g(&r);
  const Primer primeri[] = {
      {"&Gdot;2:30 ", 0, 0},  // U+0120, kept where U+0160 is
      {"&Gdot;) ", VRSTA_SMESKO, 7},
      {"&Scaron;) ", 0, 0},
      {"&Scaron;2:30 ", VRSTA_CAS, 12},
      {"&#352;2:30 ", VRSTA_CAS, 10},
      {"&scaron;2:30 ", 0, 0},
      {"!3/4 ", VRSTA_ULOMEK, 4},
      {"?3/4 ", 0, 0},
  };
  PreveriPrimere(g, primeri, sizeof primeri / sizeof *primeri);
}

TEST(TokenizerVariants, ListsAndRecords) {
  auto Stevilo = [](const char *const *s) {
    size_t n = 0;
    while (s[n]) ++n;
    return n;
  };
  EXPECT_EQ(Stevilo(OKRAJSAVE_SL), 77u);
  EXPECT_EQ(Stevilo(OKRAJSAVE_EN), 24u);
  EXPECT_EQ(Stevilo(OKRAJSAVE_SQ), 7u);
  EXPECT_EQ(Stevilo(OKRAJSAVE_DE), 18u);
  EXPECT_EQ(Stevilo(OKRAJSAVE_HR), 3u);
  EXPECT_EQ(Stevilo(OKRAJSAVE_FR), 0u);
  EXPECT_EQ(Stevilo(OKRAJSAVE_KONCA_SL), 4u);
  // English keeps its thousands and decimal sets as they are written.
  EXPECT_STREQ(RAZREDI_ZNAKOV_EN.mesta[MESTO_LOCILOTISOCIC].niz, ",&#x066b; &nbsp;");
  EXPECT_STREQ(RAZREDI_ZNAKOV_EN.mesta[MESTO_DECIMALNOLOCILO].niz, ".&#x066c;");
  RSlovnicaRezalnika en(&RAZREDI_ZNAKOV_EN);
  EXPECT_EQ(Poskusi(en, "1&#x066b;234 ").vrsta, VRSTA_DECIMALNO);
  ASSERT_TRUE(en.decimalnoStevilo.Razpoznaj("1&#x066c;5", 0, 10, 0));
  EXPECT_DOUBLE_EQ(en.decimalnoStevilo.vrednost, 1.5);
  for (const T_RAZREDIZNAKOV *r : {&RAZREDI_ZNAKOV_SL, &RAZREDI_ZNAKOV_EN, &RAZREDI_ZNAKOV_SQ,
                                   &RAZREDI_ZNAKOV_FR, &RAZREDI_ZNAKOV_DE, &RAZREDI_ZNAKOV_HR}) {
    for (size_t k = 0; k < STEVILO_MEST; ++k) {
      bool nastavljen = k == MESTO_LOCILOTISOCIC || k == MESTO_DECIMALNOLOCILO || k == MESTO_DATUM ||
                        k == MESTO_LOCILODATUMA || k == MESTO_AKTOZNAKA;
      bool poln = k == MESTO_DATUM ? r->mesta[k].stevilo != 0 : r->mesta[k].niz != nullptr;
      EXPECT_EQ(poln, nastavljen) << k;
    }
  }
}

}  // namespace
