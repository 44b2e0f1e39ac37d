#include "engine/stopnje/normalizator/besednik.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/tests/stopnje/normalizator/preveri_besednik.h"
#include "engine/tests/stopnje/normalizator/zbirka.h"

namespace {

using namespace besednikpomoc;

class Besednik : public RStopnjaZZbirko {
 protected:
  // Words of the given tags ("text/tag"; "," and "?" punctuation).
  std::string Besede(const std::vector<std::string> &besede) {
    RPoved p;
    for (const std::string &b : besede) {
      if (b == ",")
        p.Locilo(2, b);
      else if (b == "?")
        p.Locilo(4, b);
      else if (size_t i = b.rfind('/'); i != std::string::npos && i > 0)
        p.Beseda(b.substr(0, i), b.c_str() + i + 1);
      else
        p.Beseda(b, "Somei");
    }
    return Obdelaj(p);
  }
};

}  // namespace

TEST(MoznostiBranja, DefaultsNamesAndTheStagesOwnStart) {
  T_ORAMOZNOSTIBRANJA m = T_ORAMOZNOSTIBRANJA::Privzete();
  for (int k = 0; k < STEVILO_MOZNOSTI_BRANJA; ++k) {
    const bool izkljucena = k == MOZNOST_BERI_MESECE_POIMENSKO || k == MOZNOST_CRKUJ_ENOZNACNE_BESEDE ||
                            k == MOZNOST_CRKUJ_SUMLJIVE_DELE;
    EXPECT_EQ(m[static_cast<T_MOZNOSTBRANJA>(k)], !izkljucena) << ImenaMoznostiBranja[k];
  }
  // The stage starts as the options do but for the suspicious parts.
  ROraStBesednik s;
  for (int k = 0; k < STEVILO_MOZNOSTI_BRANJA; ++k)
    EXPECT_EQ(s.moznosti.zastavice[k], m.zastavice[k] || k == MOZNOST_CRKUJ_SUMLJIVE_DELE) << k;
  EXPECT_EQ(s.VrniVhodnoRaven(), RAVEN_BESEDILO);
  EXPECT_EQ(s.VrniIzhodnoRaven(), RAVEN_NORMALIZIRANO);

  EXPECT_TRUE(m.Nastavi("beridatume", false));
  EXPECT_FALSE(m[MOZNOST_BERI_DATUME]);
  EXPECT_TRUE(m.Nastavi("CrkujSumljiveDele", true));
  EXPECT_TRUE(m[MOZNOST_CRKUJ_SUMLJIVE_DELE]);
  EXPECT_FALSE(m.Nastavi("BeriDatum", false));
  EXPECT_FALSE(m.Nastavi("", true));
  EXPECT_STREQ(ImenaMoznostiBranja[MOZNOST_BERI_REZULTATE], "BeriRezultate");
}

TEST_F(Besednik, AFullStopEndsASentenceThatEndsInAWord) {
  RPoved p;
  p.Stavek();
  p.Beseda("dan", "Somei");
  EXPECT_EQ(Obdelaj(p), "# [dan] {3}");
  // Its span is empty, at the end of the word.
  EXPECT_EQ(Polozaji(p.poved), "0-0 0-3 3-3");
  const ROraElement *pika = p.poved.elementi.VrniZadnje()->vrednost;
  EXPECT_EQ(Utf8(dynamic_cast<const ROraElLocilo *>(pika)->besedilo), ".");

  EXPECT_EQ(Besede({"dan", "?"}), "[dan] {4}");
  // Past markup after the last word, right behind the word.
  RPoved z;
  z.Beseda("dan", "Somei");
  z.Stavek();
  EXPECT_EQ(Obdelaj(z), "[dan] {3} #");
  RPoved prazna;
  prazna.Stavek();
  EXPECT_EQ(Obdelaj(prazna), "#");
}

TEST_F(Besednik, OneCharacterWords) {
  const struct {
    std::vector<std::string> besede;
    const char *izpis;
  } primeri[] = {
      // A preposition before a word is read; with none after it, spelled.
      {{"v/Dpem", "hišo"}, "[v] [hišo] {3}"},
      {{"v/Dpem", ",", "hišo"}, "[v] {2} [hišo] {3}"},
      {{"hiša", "v/Dpem"}, "[hiša] v\"@ {3}"},
      // A sentence start between: the preposition governs nothing.
      {{"v/Dpem", "#", "hišo"}, "v\"@ # [hišo] {3}"},
      // A Roman numeral of one letter is a letter, an Arabic one a number.
      {{"V/Kg---r"}, "v\"@ {3}"},
      {{"5/Kg---a"}, "pet'5+Kgzeib----mr {3}"},
      // Abbreviations, special tokens, adjectives and conjunctions are read.
      {{"a/Vp"}, "[a] {3}"},
      {{"k/Dpem", "hiši"}, "[k] [hiši] {3}"},
      // Any other one-letter word is spelled.
      {{"x/Somei"}, "iks+Somei {3}"},
      {{"b/-"}, "b\"@ {3}"},
  };
  for (const auto &p : primeri) {
    RPoved r;
    for (const std::string &b : p.besede) {
      if (b == "#")
        r.Stavek();
      else if (b == ",")
        r.Locilo(2, b);
      else if (size_t i = b.rfind('/'); i != std::string::npos)
        r.Beseda(b.substr(0, i), b.c_str() + i + 1);
      else
        r.Beseda(b, "Sozet");
    }
    EXPECT_EQ(Obdelaj(r), p.izpis) << p.besede[0];
  }
}

TEST_F(Besednik, GivenPhonemesKeepAOneLetterWord) {
  RPoved p;
  ROraElBeseda &b = p.Beseda("b", "-");
  b.virIzgovarjave = ROraElBeseda::IZGOVARJAVA_PODANA;
  b.izgovarjava.Dodaj(std::vector<T_ORAFONEM>{4}.data(), 1);
  EXPECT_EQ(Obdelaj(p), "[b] {3}");
}

TEST_F(Besednik, SingleCharacterWordsSpelledWhenAsked) {
  stopnja.moznosti[MOZNOST_CRKUJ_ENOZNACNE_BESEDE] = true;
  // Even a preposition before a word, and a digit; longer words stay.
  EXPECT_EQ(Besede({"v/Dpem", "hišo", "5/Kg---a"}), "v\"@ [hišo] pet'5+Kgzeib {3}");
}

TEST_F(Besednik, SpellingSpellsEveryWordWithSpaces) {
  RPoved p;
  p.Crkovanje(true);
  p.Beseda("ab1", "Somei");
  p.Crkovanje(false);
  p.Beseda("ab", "Somei");
  EXPECT_EQ(Obdelaj(p), "* \"a: _ b\"@ _ en'1+Kgzeib * [ab] {3}");
}

TEST_F(Besednik, WordsByTheirTagAndLetters) {
  const struct {
    const char *beseda;
    const char *msd;
    const char *izpis;
  } primeri[] = {
      // Unknown capitals: three or fewer read generically (a word of the
      // dictionary or spelled), more spelled.
      {"ABC", "-", "\"a: b\"@ ts\"@"},
      {"ABCD", "-", "\"a: b\"@ ts\"@ d\"@"},
      {"abcd", "-", "[abcd]"},
      // A capitalised noun of capitals goes to the generic reader.
      {"NATO", "Sz", "n\"@ \"a: t\"@ \"o:"},
      {"Nato", "Sz", "[Nato]"},
      // A word with other than letters.
      {"a1b", "Somei", "\"a: en'1+Kgzeib--s b\"@"},
      {"A4", "-", "\"a: \u0161tirje'4+Kgzmib--s"},
      // Numerals in words stay, the generic numeral is read as text.
      {"pet", "Kg---b", "[pet]"},
      {"12ab", "Ko---a", "dvanajst'12+Kgzeib--s-mr \"a: b\"@"},
  };
  for (const auto &p : primeri) {
    RPoved r;
    r.Beseda(p.beseda, p.msd);
    std::string s = Obdelaj(r);
    EXPECT_EQ(s, std::string(p.izpis) + " {3}") << p.beseda << " " << p.msd;
  }
}

TEST_F(Besednik, SuspiciousWordsSpelledOnlyWhenAsked) {
  stopnja.moznosti[MOZNOST_CRKUJ_SUMLJIVE_DELE] = true;
  // A word the language guess takes for Slovenian stays; letters no
  // language has are spelled.
  EXPECT_EQ(Besede({"Slovenija/Sozei"}), "[Slovenija] {3}");
  EXPECT_EQ(Besede({"xqzw/Sozei"}), "iks+Somei k\"u: z\"@ dvojen'2+Kmmeibd v\"@ {3}");
  stopnja.moznosti[MOZNOST_CRKUJ_SUMLJIVE_DELE] = false;
  EXPECT_EQ(Besede({"xqzw/Sozei"}), "[xqzw] {3}");
}

TEST_F(Besednik, AnAccentedFormWithSpacesBecomesOneWordAPart) {
  RPoved p;
  ROraElBeseda &b = p.Beseda("npr.", "Sq");
  b.naglas.Nastavi(u"na  pr\u00ed|mer ", SIZE_MAX);
  b.virNaglasa = ROraElBeseda::NAGLAS_KNJIZNICA;
  p.Beseda("dan", "Somei");
  EXPECT_EQ(Obdelaj(p), "[npr.] [npr.] [dan] {3}");
  std::vector<std::string> naglasi;
  for (auto *v = p.poved.elementi.VrniPrvo(); v && v->naslednje->naslednje; v = v->naslednje)
    if (auto *w = dynamic_cast<const ROraElBeseda *>(v->vrednost)) {
      naglasi.push_back(Utf8(w->naglas));
      EXPECT_STREQ(w->branja[0].msd, "Sq-----------------");
    }
  EXPECT_EQ(naglasi, (std::vector<std::string>{"na", "pr\u00ed|mer"}));
  // Both parts keep the word's span.
  EXPECT_EQ(Polozaji(p.poved), "0-4 0-4 5-8 8-8");
}

TEST_F(Besednik, AbbreviationsAreSpelledWhenNotReadInFull) {
  for (bool beri : {true, false}) {
    stopnja.moznosti[MOZNOST_BERI_OKRAJSAVE] = beri;
    RPoved p;
    ROraElBeseda &b = p.Beseda("dr", "Sq");
    b.naglas.Nastavi(u"d\u00f3k|tor", SIZE_MAX);
    b.virNaglasa = ROraElBeseda::NAGLAS_KNJIZNICA;
    b.izgovarjava.Dodaj(std::vector<T_ORAFONEM>{11, 39, 30, 49, 38, 46}.data(), 6);
    b.virIzgovarjave = ROraElBeseda::IZGOVARJAVA_KNJIZNICA;
    b.okrajsava = true;
    EXPECT_EQ(Obdelaj(p), beri ? "[dr] {3}" : "d\"@ r\"@ {3}") << beri;
  }
}

TEST_F(Besednik, KnownPhonemesOrAccentsPassAWordOn) {
  RPoved p;
  ROraElBeseda &b = p.Beseda("ABCD", "-");
  b.naglas.Nastavi(u"\u00e1bcd", SIZE_MAX);
  b.virNaglasa = ROraElBeseda::NAGLAS_OBVESTILNIK;
  ROraElBeseda &c = p.Beseda("12", "Kg---a");
  c.izgovarjava.Dodaj(std::vector<T_ORAFONEM>{11}.data(), 1);
  c.virIzgovarjave = ROraElBeseda::IZGOVARJAVA_OBVESTILNIK;
  EXPECT_EQ(Obdelaj(p), "[ABCD] [12] {3}");
}

TEST_F(Besednik, AnAdjectiveThatBeginsWithANumber) {
  RPoved p;
  p.Beseda("5 letni", "Pkomeid-----------M");
  EXPECT_EQ(Obdelaj(p), "pet'5+Kgzetb----mr [letni] {3}");
  // The number's span, then the rest of the word's.
  EXPECT_EQ(Polozaji(p.poved), "0-1 2-7 7-7");
  // No digits: no number, a sign alone neither.
  EXPECT_EQ(Besede({"letni/Pkomeid-----------M"}), "[letni] {3}");
  EXPECT_EQ(Besede({"-letni/Pkomeid-----------M"}), "pomišljaj+Somei l\"@ \"e: t\"@ n\"@ \"i: {3}");
  // The tag's last letter decides.
  EXPECT_EQ(Besede({"5letni/Pkomeid"}), "pet'5+Kgzeib--s-mr l\"@ \"e: t\"@ n\"@ \"i: {3}");
}

TEST_F(Besednik, SpecialTokensOnlyWithTheirOption) {
  const struct {
    const char *beseda;
    const char *msd;
    T_MOZNOSTBRANJA moznost;
    const char *prebrano;
    const char *crkovano;
  } primeri[] = {
      {"1.5.", "Oda", MOZNOST_BERI_DATUME, "prvi'1+Kvmerbd-pnei peti'5+Kvmerbd-snei",
       "en'1+Kgzeib pika+Sozei pet'5+Kgzeib pika+Sozei"},
      {"1:05", "Or", MOZNOST_BERI_URE, "en'1+Kgzeib _ nič+Rko pet'5+Kgzeib----mr",
       "en'1+Kgzeib dvopičje+Sosei nič+Rko pet'5+Kgzeib"},
      {"5h", "Oq", MOZNOST_BERI_URE, "pet'5+Kgzmrb", "pet'5+Kgzeib x\"@"},
      {"1.2.3.4", "Oni", MOZNOST_BERI_EL_NASLOVE,
       "en'1+Kgzeib _ dva'2+Kgzdib _ trije'3+Kgzmib _ štirje'4+Kgzmib",
       "en'1+Kgzeib pika+Sozei dva'2+Kgzdib pika+Sozei trije'3+Kgzmib pika+Sozei štirje'4+Kgzmib"},
      {"5555", "Ot", MOZNOST_BERI_TEL_STEVILKE, "_ štirje'4+Kgzmib--p petica'5+Sozmi _",
       "štirje'4+Kgzmib--p petica'5+Sozmi"},
      {"$5", "Oo", MOZNOST_BERI_MONETARNE_ZAPISE, "pet'5+Kgmeib--p-mr dolar+Sommr",
       "dolar+Somei pet'5+Kgzeib"},
      {"3:2", "Oz", MOZNOST_BERI_REZULTATE, "trije'3+Kgzmib proti+Rno dva'2+Kgzdib",
       "trije'3+Kgzmib dvopičje+Sosei dva'2+Kgzdib"},
  };
  for (const auto &p : primeri) {
    stopnja.moznosti = T_ORAMOZNOSTIBRANJA::Privzete();
    // A sentence that ends in a pause gets no full stop.
    auto beri = [&] {
      std::string r = Besede({std::string(p.beseda) + "/" + p.msd});
      return r.size() > 4 && r.compare(r.size() - 4, 4, " {3}") == 0 ? r.substr(0, r.size() - 4) : r;
    };
    EXPECT_EQ(beri(), p.prebrano) << p.beseda;
    // Off, the token is spelled.
    stopnja.moznosti[p.moznost] = false;
    EXPECT_EQ(beri(), p.crkovano) << p.beseda;
  }
  // A token of no kind is spelled.
  EXPECT_EQ(Besede({"ab/Ox"}), "\"a: b\"@ {3}");
}

TEST_F(Besednik, ADateSpelledWhenDatesAreNotRead) {
  stopnja.moznosti[MOZNOST_BERI_DATUME] = false;
  EXPECT_EQ(Besede({"1.12./Od"}), "en'1+Kgzeib pika+Sozei en'1+Kgzeib dva'2+Kgzdib pika+Sozei {3}");
}

TEST_F(Besednik, Punctuation) {
  const struct {
    int razred;
    const char *besedilo;
    bool beri;
    const char *izpis;
  } primeri[] = {
      // Marks stay for prosody, a hyphen between words goes.
      {2, ",", false, "[a] {2} [b] {3}"},
      {13, "-", false, "[a] [b] {3}"},
      {12, "-", false, "[a] {12} [b] {3}"},
      // Symbols are always spoken.
      {27, "*", false, "[a] zvezdica+Sozei [b] {3}"},
      {59, "\u00b1", false, "[a] plus+Somei minus+Somei [b] {3}"},
      // Read aloud, marks are spoken too.
      {2, ",", true, "* [a] vejica+Sozei [b] {3}"},
      {13, "-", true, "* [a] vezaj+Somei [b] {3}"},
      // A mark of no class is dropped.
      {255, "\u263a", false, "[a] [b] {3}"},
  };
  for (const auto &p : primeri) {
    RPoved r;
    if (p.beri) r.BeriLocila(true);
    r.Beseda("a", "Vp");
    r.Locilo(p.razred, p.besedilo);
    r.Beseda("b", "Vp");
    EXPECT_EQ(Obdelaj(r), p.izpis) << p.razred << " " << p.beri;
  }
  // Its name carries the mark's span.
  RPoved r;
  r.Beseda("a", "Vp");
  r.Locilo(27, "*");
  EXPECT_EQ(Obdelaj(r), "[a] zvezdica+Sozei {3}");
  EXPECT_EQ(Polozaji(r.poved), "0-1 2-3 3-3");
}

TEST_F(Besednik, AStopBetweenElementsIsReported) {
  RPoved p;
  p.Beseda("5", "Kg---a");
  p.Beseda("6", "Kg---a");
  ASSERT_EQ(stopnja.ZacniPoved(&p.poved, &obvestilnik), 0);
  stopnja.Ustavi();
  EXPECT_EQ(stopnja.ObdelajPoved(), ORA_E_PREKINJENO);
  EXPECT_EQ(p.poved.raven, RAVEN_BESEDILO);
  EXPECT_EQ(Izpis(p.poved), "[5] [6]");
  stopnja.PocistiUstavitev();
  // A sentence past level 0 is passed on untouched.
  RPoved q;
  q.Beseda("5", "Kg---a");
  q.poved.raven = RAVEN_NORMALIZIRANO;
  EXPECT_EQ(stopnja.ZacniPoved(&q.poved, &obvestilnik), ORA_S_PRESKOCENO);
  EXPECT_EQ(Izpis(q.poved), "[5]");
}

// The checks of the fuzz target over tokens made of the characters the
// readers care about, of every tag, with options and markup drawn at
// random (a fixed seed).
TEST(BesednikLastnosti, AnyTokenOfAnyTagWithAnyOptions) {
  const std::u16string znaki =
      u"0123456789000111.,:;/-+() $\u20ac\u00a3EURUSDXAUMCDLXVIoOlaAbBcdeiwxyz\u010d\u00e9\u03b1"
      u"\u00ab\u263a@#*%\u00b1\u2212\u00f7\u2160\u2182\u2460\uff11\u00a0\t";
  testni::RPreverjanjeBesednika preverjanje;
  uint32_t x = 20260101;
  auto nakljucno = [&x](uint32_t m) {
    x = x * 1664525u + 1013904223u;
    return (x >> 8) % m;
  };
  for (int i = 0; i < 3000; ++i) {
    std::u16string t;
    for (uint32_t n = 1 + nakljucno(24); n > 0; --n)
      t += znaki[nakljucno(static_cast<uint32_t>(znaki.size()))];
    const char *msd = testni::OZNAKE_ZETONOV[nakljucno(testni::STEVILO_OZNAK_ZETONOV)];
    T_ORAMOZNOSTIBRANJA m;
    const uint32_t izbira = nakljucno(1u << 14);
    for (int k = 0; k < STEVILO_MOZNOSTI_BRANJA; ++k) m.zastavice[k] = izbira >> k & 1;
    SCOPED_TRACE(besednikpomoc::Utf8(RNizU(t.c_str(), t.size())) + " " + msd + " " + std::to_string(izbira));
    preverjanje.Preveri(t, msd, m, izbira >> 11 & 1, izbira >> 12 & 1, izbira >> 13 & 1 ? &t : nullptr);
    if (HasFatalFailure()) return;
  }
}
