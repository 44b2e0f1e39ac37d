// The tagging pass over a text record: fixed readings, the word lookups and
// joins, token splits, guesses and the multi-token hooks.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "base/jedro/napredek.h"
#include "base/tests/support/preveri_status.h"
#include "lang/common/status.h"
#include "lang/records/odstavek.h"
#include "lang/records/podatkibesedila.h"
#include "lang/tagger/prehod.h"
#include "lang/tagger/razlicice.h"
#include "lang/tests/support/gradnikpovedi.h"
#include "lang/tests/support/oznacevalnik_pomoc.h"
#include "lang/tests/support/testnazbirka.h"
#include "lang/tokenizer/razlicice.h"
#include "lang/tokenizer/vrstezetonov.h"

namespace {

using oznpomoc::Skrajsaj;
using oznpomoc::Vir;
using V = std::vector<std::string>;

// A collection that also records the forms the frequent-word table was asked
// for (every word lookup asks it first) and can append user-dictionary
// readings.
class JzZbirkaPrehoda : public JzTestnaZbirka {
 public:
  using JzTestnaZbirka::JzTestnaZbirka;
  // The form is logged before the base class answers, so a form without readings is logged too.
  // The log is never emptied here and runs on through several passes of one test.
  int32_t VrniPogosteAnalize(const char *beseda, TOznakaBesede *oznake, int32_t prostor) override {
    vprasane.emplace_back(beseda);
    return JzTestnaZbirka::VrniPogosteAnalize(beseda, oznake, prostor);
  }
  // Writes "uporabniska" as a reading into the first free slot and returns how many it wrote,
  // without raising steviloVsehOznak itself. An empty string or a full array gives 0. The token
  // index is ignored, so the answer is the same whichever token is asked about.
  int32_t PoisciUporabniskoZaporedje(int32_t, JzPodatkiBesedila *p, const char *) override {
    if (uporabniska.empty() || p->steviloVsehOznak >= p->kapacitetaOznak) return 0;
    NastaviStalnoOznako(p->oznake[p->steviloVsehOznak], VrniIdOznake(uporabniska.c_str()), 1);
    return 1;
  }
  bool Vprasana(const std::string &s) const {
    return std::find(vprasane.begin(), vprasane.end(), s) != vprasane.end();
  }
  std::vector<std::string> vprasane;
  std::string uporabniska;
};

// A progress sink that logs the positions it is sent and can ask the pass to stop at a chosen
// moment.
class RTestniNapredek : public RKazalnikNapredka {
 public:
  void SporociBesedilo(const char16_t *) override {}
  void NastaviBesedilo(const char16_t *) override {}
  void NastaviObseg(int64_t, int64_t konec) override { konecObsega = konec; }
  void NastaviPolozaj(int64_t p) override { polozaji.push_back(p); }
  void NastaviStanje(uint8_t) override {}
  // With a negative ustaviPo the left side fails first, so the pass is never stopped and the
  // question is not even counted. Otherwise the first ustaviPo questions get "no" and the later
  // ones "yes": with 2, the questions numbered 0 and 1 pass and the third stops.
  bool JePrekinjeno() override { return ustaviPo >= 0 && vprasanj++ >= ustaviPo; }
  int ustaviPo = -1, vprasanj = 0;
  int64_t konecObsega = -1;
  std::vector<int64_t> polozaji;
};

// The fixture for one tagger class. The order of the members matters: the tagger and the sentence
// builder are both made from z, so z has to be constructed before them and destroyed after them.
template <class T = JzOznacevalnikSL>
class PrehodT : public ::testing::Test {
 protected:
  explicit PrehodT(int32_t jezik = TJT_JEZIK_SL, T_PRAVILOKONCNICE *pravila = nullptr)
      : z(jezik, jezik, pravila), t(std::make_unique<T>(&z)) {}

  // Builds the record of the sentences so far (with room for 60000
  // readings) and tags it.
  int32_t Oznaci(int32_t moznost = 0, const T_DoLoCeNiRaZrEz *razrezi = nullptr) {
    // Each call tags a new copy and leaves the builder's own record alone, so a test can change a
    // switch, or add more sentences, and tag again from the start. References got from Branje
    // point into the old copy and die with it.
    zapis = std::make_unique<JzPodatkiBesedila>();
    EXPECT_EQ(zapis->Kopiraj(g.Zapis(), false), 0);
    return t->Oznaci(zapis.get(), g.Besedilo(), razrezi, moznost);
  }
  // Token k's readings as "tag[:span]", the tag without trailing dashes.
  V Branja(int32_t k) {
    // The readings of a token lie side by side from prvaOznaka[k] on. A span of one token is left
    // out of the text: a reading over five tokens shows as "Onx:5", one over a single token as
    // "Slmei".
    V r;
    for (int32_t j = 0; j < zapis->steviloOznak[k]; ++j) {
      const TOznakaBesede &o = zapis->oznake[zapis->prvaOznaka[k] + j];
      std::string s = Skrajsaj(z.VrniMsd(o.idOznake));
      if (o.steviloBesed != 1) s += ":" + std::to_string(o.steviloBesed);
      r.push_back(s);
    }
    return r;
  }
  // There is no range check on j, so a test has to assert the token's list of readings first and
  // only then look into one of them.
  const TOznakaBesede &Branje(int32_t k, int32_t j) const { return zapis->oznake[zapis->prvaOznaka[k] + j]; }
  // This looks in the list the base collection keeps, while Vprasana looks in the one recorded by
  // JzZbirkaPrehoda. The two logs are separate and may differ.
  bool Iskano(const std::string &oblika) const {
    return std::find(z.iskaneBesede.begin(), z.iskaneBesede.end(), oblika) != z.iskaneBesede.end();
  }

  JzZbirkaPrehoda z;
  std::unique_ptr<JzOznacevalnik1> t;
  JzGradnikPovedi g{z};
  std::unique_ptr<JzPodatkiBesedila> zapis;
};

using Prehod = PrehodT<>;

// ---- The pass ------------------------------------------------------------

TEST_F(Prehod, EmptyRecordGivesNothing) {
  zapis = std::make_unique<JzPodatkiBesedila>();
  // A record with room but no tokens is a success without readings; a null record is an argument
  // error.
  ASSERT_EQ(zapis->Inicializiraj(1, 1, 1, 10, 10), 0);
  EXPECT_EQ(t->Oznaci(zapis.get(), "", nullptr, 0), 0);
  EXPECT_EQ(zapis->steviloVsehOznak, 0);
  EXPECT_STATUS(t->Oznaci(nullptr, "", nullptr, 0), NAPAKA_ARGUMENT);
}

// The pass goes from the last token to the first and fills the array in that order. The full stop
// gets nothing, "doma" takes slot 0, "je" slots 1 and 2, "Janez" slot 3, four in all. Within one
// token the readings keep the order of the dictionary.
TEST_F(Prehod, ReadingsStandLastTokenFirstAndReplaceTheOldOnes) {
  z.DodajBesedo("Janez", "Janez", "Slmei");
  z.DodajBesedo("je", "biti", "Gp-ste-n");
  z.DodajBesedo("je", "on", "Zotmer--k");
  z.DodajBesedo("doma", "doma", "Rsn");
  // Readings the record held before are replaced.
  g.Beseda("Janez", {"x+Somei"}).Beseda("je").Beseda("doma").Locilo(".");
  ASSERT_EQ(Oznaci(), 0);
  EXPECT_EQ(Branja(0), V{"Slmei"});
  EXPECT_EQ(Branja(1), (V{"Gp-ste-n", "Zotmer--k"}));
  EXPECT_EQ(Branja(2), V{"Rsn"});
  EXPECT_EQ(Branja(3), V{});
  EXPECT_EQ(zapis->prvaOznaka[2], 0);
  EXPECT_EQ(zapis->prvaOznaka[1], 1);
  EXPECT_EQ(zapis->prvaOznaka[0], 3);
  EXPECT_EQ(zapis->steviloVsehOznak, 4);
  for (int32_t k = 0; k < 4; ++k) EXPECT_EQ(zapis->izbranaOznaka[k], 0);
}

// A mark is looked up under a name, and the three ways of writing a dash share "$vezaj". An
// apostrophe that touches the "s" after it is looked up together with it as "'s", so its reading
// covers two tokens. The ";" stays without a reading.
TEST_F(Prehod, PunctuationLooksUpItsFixedForm) {
  z.DodajBesedo("$vejica", "vejica", "Lv");
  z.DodajBesedo("$vezaj", "vezaj", "Lz");
  z.DodajBesedo("&amp;", "in", "Vp");
  z.DodajBesedo("$posevnica", "posevnica", "Lp");
  z.DodajBesedo("'s", "be", "Gvpste");
  g.Beseda("a").Stik().Locilo(",").Locilo("&dash;").Locilo("&ndash;").Locilo("-").Locilo("&amp;");
  g.Locilo("/").Locilo(";").Locilo("'").Stik().Beseda("s");
  ASSERT_EQ(Oznaci(), 0);
  EXPECT_EQ(Branja(1), V{"Lv"});
  EXPECT_EQ(Branja(2), V{"Lz"});
  EXPECT_EQ(Branja(3), V{"Lz"});
  EXPECT_EQ(Branja(4), V{"Lz"});
  EXPECT_EQ(Branja(5), V{"Vp"});
  EXPECT_EQ(Branja(6), V{"Lp"});
  EXPECT_EQ(Branja(7), V{});
  EXPECT_EQ(Branja(8), V{"Gvpste:2"});
}

// The kind given by the tokenizer decides the tag, and one kind may give several. The three
// VRSTA_SPOJINA tokens differ: "Fe" has a dictionary entry and gets only that reading, "Cl" has
// none and gets "Of", "H2O" gets six noun readings before its "Of".
TEST_F(Prehod, SpecialTokensGetTheirKindsTag) {
  z.DodajBesedo("Fe", "železo", "Somei");
  struct Primer {
    const char *besedilo;
    int32_t vrsta;
    V branja;
  } primeri[] = {
      {"http://arnes.si", VRSTA_URL, {"Onu"}},
      {"192.168.1.2", VRSTA_IP, {"Ko---a", "Oni"}},
      {"jan@arnes.si", VRSTA_EPOSTA, {"One"}},
      {":-)", VRSTA_SMESKO, {"Os"}},
      {"12:30", VRSTA_CAS, {"Oz", "Or"}},
      {"+386 1 234", VRSTA_TELEFON, {"Ot"}},
      {"H2O",
       VRSTA_SPOJINA,
       {"Sdmei---e---------x", "Sdmet--ne---------x", "Sdmer---e---------x", "Sdmed---e---------x",
        "Sdmem---e---------x", "Sdmeo---e---------x", "Of"}},
      {"Fe", VRSTA_SPOJINA, {"Somei"}},
      {"2004/12/ES", VRSTA_AKT, {"Oz"}},
      {"Cl", VRSTA_SPOJINA, {"Of"}},
  };
  for (const Primer &p : primeri) g.Znacka(p.besedilo, RAZRED_BESEDA, p.vrsta);
  ASSERT_EQ(Oznaci(), 0);
  for (int32_t k = 0; k < int32_t(std::size(primeri)); ++k) EXPECT_EQ(Branja(k), primeri[k].branja) << k;
}

// The span counts the separators too: "12-34-56" is five tokens from "12" and three from "34".
// Spaces in the second sentence break the chain at once. In the third the last "/" does not touch
// "9", so the chain from "7" ends at "8" with three tokens, and "8" starts none.
TEST_F(Prehod, TouchingDigitGroupsGetOneReading) {
  g.Beseda("12").Stik().Locilo("-").Stik().Beseda("34").Stik().Locilo("-").Stik().Beseda("56");
  g.KonecPovedi().Beseda("12").Locilo("-").Beseda("34").Locilo("/").Beseda("56");
  g.KonecPovedi().Beseda("7").Stik().Locilo("/").Stik().Beseda("8").Stik().Locilo("/").Beseda("9");
  ASSERT_EQ(Oznaci(), 0);
  // Keeps only the chain readings, so that whatever else a digit token carries does not disturb
  // the comparison.
  auto onx = [&](int32_t k) {
    V r;
    for (const std::string &b : Branja(k))
      if (b.rfind("Onx", 0) == 0) r.push_back(b);
    return r;
  };
  // Every token that starts a chain gets its own.
  EXPECT_EQ(onx(0), V{"Onx:5"});
  EXPECT_EQ(onx(2), V{"Onx:3"});
  EXPECT_EQ(onx(10), V{"Onx:3"});
  for (int32_t k : {1, 3, 4, 5, 6, 7, 8, 9, 11, 12, 13, 14}) EXPECT_EQ(onx(k), V{}) << k;
}

TEST_F(Prehod, ForcedCutsGiveTheirTag) {
  // A negative token kind points into this table, counted from -1: "Ana" and "Ciril" with -1 take
  // row 0 and its "Slmei", "Bor" with -2 lands on the closing row and gets nothing. Without a
  // table the same tokens simply stay without readings.
  T_DoLoCeNiRaZrEz razrezi[2] = {{0, 3, "Slmei"}, {0, 0, ""}};
  g.Znacka("Ana", RAZRED_BESEDA, -1).Znacka("Bor", RAZRED_BESEDA, -2).Znacka("Ciril", RAZRED_BESEDA, -1);
  ASSERT_EQ(Oznaci(0, razrezi), 0);
  EXPECT_EQ(Branja(0), V{"Slmei"});
  EXPECT_EQ(Branja(1), V{});  // past the table's end
  EXPECT_EQ(Branja(2), V{"Slmei"});
  ASSERT_EQ(Oznaci(0, nullptr), 0);
  EXPECT_EQ(Branja(0), V{});
}

// The tokens are tagged from the last one, so a stop in the middle leaves the front of the text
// without readings. The readings "a" and "b" brought along must be gone as well: the total is 1,
// not 3.
TEST_F(Prehod, StopAfterTheFirstTokenLeavesOnlyTheLastTagged) {
  z.DodajBesedo("a", "a", "Vp");
  z.DodajBesedo("b", "b", "Vp");
  z.DodajBesedo("c", "c", "Vp");
  RTestniNapredek napredek;
  z.parametri.napredek = &napredek;
  g.Beseda("a", {"a+Vp"}).Beseda("b", {"b+Vp"}).Beseda("c");
  napredek.ustaviPo = 2;  // the start, the first token, then stop
  EXPECT_EQ(Oznaci(), USTAVITEV_OZNACEVALNIKA);
  EXPECT_EQ(Branja(2), V{"Vp"});
  EXPECT_EQ(Branja(1), V{});
  EXPECT_EQ(Branja(0), V{});
  EXPECT_EQ(zapis->steviloVsehOznak, 1);
  // The range ends at the number of tokens. Positions count the tokens done: a full pass over
  // three reports 0, 0, 1, 2, the first of them at the start, and the stopped one gets as far as
  // the second 0.
  EXPECT_EQ(napredek.konecObsega, 3);
  EXPECT_EQ(napredek.polozaji, (std::vector<int64_t>{0, 0}));
  // A stop before the first token leaves the record untouched.
  napredek.ustaviPo = 0;
  napredek.vprasanj = 0;
  // Called directly on the same record, since the fixture's Oznaci would build a new one and the
  // reading left from the stopped pass could not be seen to survive.
  EXPECT_EQ(t->Oznaci(zapis.get(), g.Besedilo(), nullptr, 0), USTAVITEV_OZNACEVALNIKA);
  EXPECT_EQ(zapis->steviloVsehOznak, 1);
  napredek.ustaviPo = -1;
  napredek.polozaji.clear();
  EXPECT_EQ(Oznaci(), 0);
  EXPECT_EQ(napredek.polozaji, (std::vector<int64_t>{0, 0, 1, 2}));
  // The indicator is a local of this test, while the collection lives until the fixture is
  // destroyed; the pointer must not outlive what it points to.
  z.parametri.napredek = nullptr;
}

// Tags the builder's own record, because the copy made by Oznaci has plenty of room. Running out
// of slots is no error: the pass returns 0, and the tokens that came too late have a count of 0.
TEST_F(Prehod, FullReadingArrayAddsNothingAndSucceeds) {
  z.DodajBesedo("$vejica", "vejica", "Lv");
  z.DodajBesedo("a", "a", "Vp");
  g.Beseda("a").Beseda("a").Locilo(",");
  // Room for one reading: the last token takes it.
  JzPodatkiBesedila &r = g.Zapis();
  ASSERT_EQ(r.kapacitetaOznak, 1);
  EXPECT_EQ(t->Oznaci(&r, g.Besedilo(), nullptr, 0), 0);
  EXPECT_EQ(r.steviloOznak[2], 1);
  EXPECT_EQ(r.steviloOznak[1], 0);
  EXPECT_EQ(r.steviloOznak[0], 0);
  // No room at all.
  r.kapacitetaOznak = 0;
  EXPECT_EQ(t->Oznaci(&r, g.Besedilo(), nullptr, 0), 0);
  EXPECT_EQ(r.steviloVsehOznak, 0);
  for (int32_t k = 0; k < 3; ++k) EXPECT_EQ(r.steviloOznak[k], 0);
}

TEST_F(Prehod, TokensOf1024BytesAreNotLookedUp) {
  const std::string dolga(1024, 'a'), krajsa(1023, 'b');
  g.Beseda(dolga).Beseda(krajsa);
  ASSERT_EQ(Oznaci(), 0);
  EXPECT_TRUE(z.Vprasana(krajsa));
  // Testing the first letter catches the whole form and also any shortened one, so a long token
  // must not be cut to 1023 bytes and looked up that way. The word one byte shorter is still asked
  // for.
  for (const std::string &s : z.vprasane) EXPECT_NE(s.front(), 'a');
}

// The text is the four bytes of "miza". A length of 5 reaches past its end and -1 is no length;
// both are refused before anything is tagged.
TEST_F(Prehod, TokensOutsideTheTextAreRefused) {
  g.Beseda("miza");
  JzPodatkiBesedila &r = g.Zapis();
  r.dolzinaBesede[0] = 5;
  EXPECT_STATUS(t->Oznaci(&r, g.Besedilo(), nullptr, 0), NAPAKA_ARGUMENT);
  r.dolzinaBesede[0] = -1;
  EXPECT_STATUS(t->Oznaci(&r, g.Besedilo(), nullptr, 0), NAPAKA_ARGUMENT);
  // The right length is put back so that the missing text is the only reason left for the refusal.
  r.dolzinaBesede[0] = 4;
  EXPECT_STATUS(t->Oznaci(&r, nullptr, nullptr, 0), NAPAKA_ARGUMENT);
}

// ---- Word lookup and joins -------------------------------------------------

TEST(NormalizirajObliko, Table) {
  // Some rewrites depend on the language: "&oelig;" becomes "oe" for Slovenian but stays for
  // French, and the combining dots join their vowel in the Albanian rows. A fraction is rewritten
  // only when it is the whole word, so "x&frac12;" stays. A name that is unknown or lacks its ";"
  // is copied as it is.
  struct Primer {
    const char *vhod;
    int32_t jezik;
    const char *izhod;
  } primeri[] = {
      {"it\x92s", TJT_JEZIK_EN, "it's"},          {"`a", TJT_JEZIK_SL, "'a"},
      {"a&rsquo;b", TJT_JEZIK_SL, "a'b"},         {"ra&shy;ven", TJT_JEZIK_SL, "raven"},
      {"&filig;le", TJT_JEZIK_SL, "file"},        {"c&oelig;ur", TJT_JEZIK_SL, "coeur"},
      {"c&oelig;ur", TJT_JEZIK_FR, "c&oelig;ur"}, {"Noe&Dot;l", TJT_JEZIK_SQ, "No&euml;l"},
      {"E&#x308;x", TJT_JEZIK_SQ, "&Euml;x"},     {"&frac12;", TJT_JEZIK_SL, "1/2"},
      {"&frac1;", TJT_JEZIK_SL, "&frac1;"},       {"x&frac12;", TJT_JEZIK_SL, "x&frac12;"},
      {"ra&shy", TJT_JEZIK_SL, "ra&shy"},         {"&scaron;ola", TJT_JEZIK_SL, "&scaron;ola"},
  };
  for (const Primer &p : primeri) {
    // The function is not told the size of this buffer, so the result of a new row has to fit into
    // 64 bytes with its closing zero.
    char izhod[64];
    NormalizirajObliko(p.vhod, std::strlen(p.vhod), p.jezik, izhod);
    EXPECT_STREQ(izhod, p.izhod) << p.vhod;
  }
}

// The fraction is looked up in its normalized form "1/2". No entry was added for it, and it still
// ends with the numeral reading "Kg---a".
TEST_F(Prehod, FullStopAndFractionLookups) {
  z.DodajBesedo("dr.", "doktor", "Somei");
  g.Beseda("dr").Stik().Znacka(".", RAZRED_NEKONCNA_PIKA, 0).Beseda("Novak").Beseda("&frac12;");
  ASSERT_EQ(Oznaci(), 0);
  // The word lookup reads the touching full stop too, so the reading comes
  // twice.
  EXPECT_EQ(Branja(0), (V{"Somei:2", "Somei:2"}));
  EXPECT_TRUE(Iskano("1/2"));
  EXPECT_EQ(Branja(3), V{"Kg---a"});
}

// The parts do not touch the hyphen here, and the joined form "ta-to" is looked up all the same.
// After "Le" the same shape must not be joined. Neither form has an entry, so the test watches the
// lookups and not the readings.
TEST_F(Prehod, HyphenatedSecondPartButNotAfterLe) {
  g.Beseda("ta").Locilo("-").Beseda("to").KonecPovedi().Beseda("Le").Locilo("-").Beseda("to");
  ASSERT_EQ(Oznaci(), 0);
  EXPECT_TRUE(Iskano("ta-to"));
  EXPECT_FALSE(Iskano("Le-to"));
}

// Each word shows one fallback or its limit. An acute on a vowel is dropped ("par"), the one on
// "c" is not. One hyphen between letters is taken out ("dobrodošli"), but "a-b-c" and "covid-19"
// are not joined. A hyphen can also be put in: "EUja" is found as "EU-ja". The readings found by
// changing the hyphen are marked 'V', the one without the accent is not marked.
TEST_F(Prehod, FallbacksForWordsWithoutReadings) {
  z.DodajBesedo("par", "par", "Somei");
  z.DodajBesedo("dobrodo&scaron;li", "dobrodošel", "Ppnmmi");
  z.DodajBesedo("EU-ja", "EU", "Slzer");
  g.Beseda("p&aacute;r").Beseda("ko&cacute;").Beseda("dobro-do&scaron;li").Beseda("a-b-c").Beseda("covid-19");
  g.Beseda("EUja");
  ASSERT_EQ(Oznaci(), 0);
  EXPECT_EQ(Branja(0), V{"Somei"});
  EXPECT_FALSE(Iskano("koc"));
  EXPECT_EQ(Branja(2), V{Vir("Ppnmmi", 'V')});
  EXPECT_FALSE(Iskano("abc"));
  EXPECT_FALSE(Iskano("covid19"));
  EXPECT_EQ(Branja(5), V{Vir("Slzer", 'V')});
}

// The variant "kralij" has four readings, and just one reaches "kralji", marked 'n' and placed
// after the word's own. "Sosei" is not taken over, nor does the mark 'l' show up in the result.
TEST_F(Prehod, EndingVariantsNeverKeepNonStandardReadings) {
  z.DodajBesedo("kralji", "kralj", "Sommi");
  z.DodajBesedo("kralij", "kralij", "Sosmr---m");
  z.DodajBesedo("kralij", "kralij2", Vir("Sosmr---m", 'l'));
  z.DodajBesedo("kralij", "kralij3", Vir("Sosmr---m", 'n'));
  z.DodajBesedo("kralij", "kralij4", "Sosei");
  g.Beseda("kralji");
  ASSERT_EQ(Oznaci(), 0);
  EXPECT_EQ(Branja(0), (V{"Sommi", Vir("Sosmr---m", 'n')}));
}

// The phrase reading hangs on the numeral, after its own, and takes tag, mark and lemma from the
// unit word. The part lemmas have fixed places: the numeral in 0, the "in" in 1, the unit in 2.
// For "pet let" place 1 is therefore 0 and the span 2; "dva in let" fills all three and spans 3.
TEST_F(Prehod, NumeralPhrasesTakeTheUnitWord) {
  uint32_t pet = z.DodajBesedo("pet", "pet", "Kgzmib");
  uint32_t let = z.DodajBesedo("let", "leto", Vir("Sosmr", 'M'));
  z.DodajBesedo("in", "in", "Ie");
  z.DodajBesedo("dva", "dva", "Kgzmia");
  g.Beseda("pet").Beseda("let").KonecPovedi().Beseda("dva").Beseda("in").Beseda("let");
  ASSERT_EQ(Oznaci(), 0);
  ASSERT_EQ(Branja(0), (V{"Kgzmib", Vir("Sosmr", 'M') + ":2"}));
  const TOznakaBesede &o = Branje(0, 1);
  EXPECT_EQ(o.idLeme, let);
  EXPECT_EQ(o.idLemDelov[0], pet);
  EXPECT_EQ(o.idLemDelov[1], 0u);
  EXPECT_EQ(o.idLemDelov[2], let);
  ASSERT_EQ(Branja(2), (V{"Kgzmia", Vir("Sosmr", 'M') + ":3"}));
  EXPECT_EQ(Branje(2, 1).idLemDelov[1], z.VrniAliDodajGeslo("in"));
}

// Two ways to a reading over three tokens. "le-to" is an entry with its hyphen, so its reading
// carries no mark and follows the reading of "le" itself. "dvo-barven" is found only without the
// hyphen, as "dvobarven", and is marked 'V'.
TEST_F(Prehod, HyphenCompoundJoins) {
  z.DodajBesedo("barven", "barven", "Ppnmein");
  z.DodajBesedo("dvobarven", "dvobarven", "Ppnmein");
  z.DodajBesedo("to", "ta", "Zk-sei");
  z.DodajBesedo("le-to", "le-ta", "Zk-sei");
  z.DodajBesedo("le", "le", "L");
  g.Beseda("dvo").Stik().Locilo("-").Stik().Beseda("barven");
  g.KonecPovedi().Beseda("le").Stik().Locilo("-").Stik().Beseda("to");
  g.KonecPovedi().Beseda("dvo").Locilo("-").Beseda("barven");
  ASSERT_EQ(Oznaci(), 0);
  EXPECT_EQ(Branja(0), V{Vir("Ppnmein", 'V') + ":3"});
  const TOznakaBesede &o = Branje(0, 0);
  // "dvo" has no entry of its own and its place holds 1; "le" below has one and gives its lemma.
  EXPECT_EQ(o.idLemDelov[0], 1u);
  EXPECT_EQ(o.idLemDelov[2], z.VrniAliDodajGeslo("barven"));
  EXPECT_EQ(Branja(3), (V{"L", "Zk-sei:3"}));
  EXPECT_EQ(Branje(3, 1).idLemDelov[0], z.VrniAliDodajGeslo("le"));
  EXPECT_EQ(Branja(6), V{});  // not touching
}

// The joined word must fit the particle: with "pre" only the "Ppe" reading of "prelep" is taken
// and not "Ppn", with "ne" only the "Ppn" reading of "nelep" and not "Pom". "ne ni" is never
// joined, although "neni" has a fitting entry. The joined reading is marked 'L' and spans both
// tokens.
TEST_F(Prehod, SlovenianParticleJoins) {
  z.DodajBesedo("prelep", "prelep", "Ppesei");
  z.DodajBesedo("prelep", "prelep2", "Ppnsei");
  z.DodajBesedo("nelep", "nelep", "Ppnmei");
  z.DodajBesedo("nelep", "nelep2", "Pomei");
  z.DodajBesedo("neni", "neni", "Ppnmei");
  z.DodajBesedo("pre", "pre", "Rsn");
  z.DodajBesedo("mil", "mil", "Ppnmei");
  z.DodajBesedo("nemil", "nemil", "Ppnmei");
  z.DodajBesedo("ve&ccaron;mil", "ve&ccaron;mil", "Ppnmei");
  z.DodajBesedo("varno", "varno", "Rsn");
  z.DodajBesedo("nevarno", "nevaren", "Ppnsei");
  g.Beseda("pre").Beseda("lep").KonecPovedi().Beseda("ne").Beseda("lep").KonecPovedi().Beseda("ne").Beseda(
      "ni");
  g.KonecPovedi().Beseda("ne").Beseda("mil").KonecPovedi().Beseda("ve&ccaron;").Beseda("mil");
  g.KonecPovedi().Beseda("ne").Beseda("varno");
  ASSERT_EQ(Oznaci(), 0);
  EXPECT_EQ(Branja(0), (V{"Rsn", Vir("Ppesei", 'L') + ":2"}));
  EXPECT_EQ(Branja(2), V{Vir("Ppnmei", 'L') + ":2"});
  EXPECT_EQ(Branja(4), V{});
  // "ne" apart from a word that is an adjective itself negates it; "več"
  // still joins, and "ne" a word that is no adjective alone.
  EXPECT_EQ(Branja(6), V{});
  EXPECT_EQ(Branja(8), V{Vir("Ppnmei", 'L') + ":2"});
  EXPECT_EQ(Branja(10), V{Vir("Ppnsei", 'L') + ":2"});
}

// ---- Token splitting -----------------------------------------------------

TEST_F(Prehod, PrefixSplitButNeverKrajse) {
  z.DodajBesedo("v", "v", Vir("Dm", 'P'));
  z.DodajBesedo("k", "k", Vir("Dd", 'P'));
  z.DodajBesedo("sobo", "soba", "Zotzet");
  z.DodajBesedo("rajse", "rajse", "Zotzet");
  // "vsobo" becomes "v" and "sobo": bytes 0 to 1 and 1 to 5 of the text, so three tokens turn into
  // four and the segment's count grows with them. "krajse" could be cut the same way, as both "k"
  // and "rajse" have entries, and must still stay one token of six bytes.
  g.Beseda("vsobo").Beseda("krajse").Beseda("gre");
  ASSERT_EQ(Oznaci(), 0);
  ASSERT_EQ(zapis->steviloBesed, 4);
  EXPECT_EQ(Branja(0), V{"Dm"});
  EXPECT_EQ(Branja(1), V{"Zotzet"});
  EXPECT_EQ(zapis->odmikBesede[0], 0);
  EXPECT_EQ(zapis->dolzinaBesede[0], 1);
  EXPECT_EQ(zapis->odmikBesede[1], 1);
  EXPECT_EQ(zapis->dolzinaBesede[1], 4);
  EXPECT_EQ(Branja(2), V{});
  EXPECT_EQ(zapis->dolzinaBesede[2], 6);
  EXPECT_EQ(zapis->segmentSteviloBesed[0], 4);
}

TEST_F(Prehod, SpecialEntrySplitMovesLaterTokensAndSegments) {
  z.DodajBesedo("a", "a", "Dm");
  z.DodajBesedo("b", "b", "Zotmet");
  z.DodajBesedo("b", "b2", "Somei");
  z.DodajBesedo("c", "c", "Rsn");
  z.DodajBesedo("abc", "abc", "Gp-ste-n");
  // Three parts for one token. A part with a tag takes only the readings that fit it, so "b" gives
  // "Zotmet" and not "Somei"; a part with a null tag takes what the word has.
  const T_POSEBNAANALIZA a =
      oznpomoc::PosebnaAnaliza(z, 1, 77, "Gp-ste-n", {{"a", nullptr}, {"b", "Zotmet"}, {"c", nullptr}});
  z.DodajPosebnoAnalizo("abc", a);
  g.Beseda("x").Beseda("abc").Znacka(":-)", RAZRED_BESEDA, VRSTA_SMESKO).KonecPovedi().Beseda("z");
  ASSERT_EQ(Oznaci(), 0);
  ASSERT_EQ(zapis->steviloBesed, 6);
  // The token's own reading stays first and now spans the three parts; the first part's reading
  // follows it, marked 'Q'.
  EXPECT_EQ(Branja(1), (V{"Gp-ste-n:3", Vir("Dm", 'Q')}));
  EXPECT_EQ(Branja(2), V{"Zotmet"});
  EXPECT_EQ(Branja(3), V{"Rsn"});
  EXPECT_EQ(Branje(2, 0).idNaglasov[0], 0x80000000u);
  EXPECT_EQ(Branje(2, 0).idOznakDelov[1], static_cast<uint32_t>(a.idOznake));
  // The added tokens have no text of their own: they repeat the offset and length of "abc", so
  // different tokens may cover the same bytes.
  for (int32_t k : {2, 3}) {
    EXPECT_EQ(zapis->odmikBesede[k], 2);
    EXPECT_EQ(zapis->dolzinaBesede[k], 3);
  }
  // The later tokens moved up by two, their kind with them.
  EXPECT_EQ(zapis->odmikBesede[4], 6);
  EXPECT_EQ(zapis->vrstaBesede[4], VRSTA_SMESKO);
  EXPECT_EQ(Branja(4), V{"Os"});
  // The text is "x abc :-) z", so "z" stands at byte 10 whatever the split does; only its index
  // moves, from 3 to 5, and the start of the second segment with it.
  EXPECT_EQ(zapis->odmikBesede[5], 10);
  EXPECT_EQ(zapis->segmentPrvaBeseda[0], 0);
  EXPECT_EQ(zapis->segmentSteviloBesed[0], 5);
  EXPECT_EQ(zapis->segmentPrvaBeseda[1], 5);
  EXPECT_EQ(zapis->segmentSteviloBesed[1], 1);
  // Every reading belongs to one token.
  int32_t vseh = 0;
  for (int32_t k = 0; k < zapis->steviloBesed; ++k) vseh += zapis->steviloOznak[k];
  EXPECT_EQ(vseh, zapis->steviloVsehOznak);
}

TEST_F(Prehod, OnePartSpecialEntryAddsToTheToken) {
  const uint32_t on = z.DodajBesedo("ga", "on", "Zotmer--k");
  z.DodajBesedo("njega", "on", "Zotmer--k");
  z.DodajBesedo("njega", "on", "Zotmet--k");
  // The reading equal to the token's own is dropped, the other agrees.
  const T_POSEBNAANALIZA a = oznpomoc::PosebnaAnaliza(z, 0, 5, "Zotme", {{"njega", "Zotme?--k"}});
  z.DodajPosebnoAnalizo("ga", a);
  // A part "#lemma" copies the token's reading of that lemma that covers
  // more tokens.
  const uint32_t itd = z.DodajBesedo("itd.", "in tako dalje", "Vp");
  z.DodajPosebnoAnalizo("itd",
                        oznpomoc::PosebnaAnaliza(z, 0, 0, nullptr, {{"#" + std::to_string(itd), "Rsn"}}));
  g.Beseda("ga").Beseda("itd").Stik().Znacka(".", RAZRED_NEKONCNA_PIKA, 0);
  ASSERT_EQ(Oznaci(), 0);
  // An entry of one part makes no new token: the three tokens built are still three.
  EXPECT_EQ(zapis->steviloBesed, 3);
  ASSERT_EQ(Branja(0), (V{"Zotmer--k", "Zotmet--k"}));
  EXPECT_EQ(Branje(0, 1).idLeme, on);
  EXPECT_EQ(Branje(0, 1).idNaglasov[0], 5u);
  EXPECT_EQ(Branje(0, 1).idOznakDelov[1], static_cast<uint32_t>(a.idOznake));
  // "Vp:2" comes twice for the same reason as with "dr.": the word lookup and the full-stop lookup
  // both find "itd.". The part's "Rsn" covers the token alone.
  ASSERT_EQ(Branja(1), (V{"Vp:2", "Vp:2", "Rsn"}));
  EXPECT_EQ(Branje(1, 1).idLeme, itd);
}

// An entry whose first part is the token itself ("eno" of "eno" and "od")
// applies only where the next token is that word, and then covers the
// token alone: no token stands for text that is not there. A contraction
// ("zanj") is still split.
TEST_F(Prehod, SpecialEntryPartsOutsideTheTokenMustFollowIt) {
  z.DodajBesedo("eno", "en", "Kgzetb");
  z.DodajBesedo("od", "od", "Dperd");
  z.DodajBesedo("jabolko", "jabolko", "Sosei");
  z.DodajBesedo("za", "za", "Dpet");
  z.DodajBesedo("njega", "on", "Zotmet--n-s------e");
  z.DodajBesedo("zanj", "zame", "Zotmet--z-r");
  z.DodajPosebnoAnalizo(
      "eno", oznpomoc::PosebnaAnaliza(z, 0, 0x80000099u, "Kzzetb", {{"eno", "Kgzetb"}, {"od", "Dperd"}}));
  z.DodajPosebnoAnalizo("zanj", oznpomoc::PosebnaAnaliza(z, 0, 0x80000098u, "Zotmet--z-r",
                                                         {{"za", "Dpet"}, {"njega", "Zotmet--n-s------e"}}));
  // Sentences: "Eno jabolko", "eno", "eno OD jabolko", "zanj jabolko".
  g.Beseda("Eno").Beseda("jabolko").KonecPovedi().Beseda("eno").KonecPovedi();
  g.Beseda("eno").Beseda("OD").Beseda("jabolko").KonecPovedi().Beseda("zanj").Beseda("jabolko");
  ASSERT_EQ(Oznaci(), 0);
  // The texts are read back through offsets and lengths, which shows a split directly: eight
  // tokens went in, and "zanj" stands twice among the nine that come out.
  V zetoni;
  for (int32_t k = 0; k < zapis->steviloBesed; ++k)
    zetoni.emplace_back(g.Besedilo() + zapis->odmikBesede[k], size_t(zapis->dolzinaBesede[k]));
  EXPECT_EQ(zetoni, (V{"Eno", "jabolko", "eno", "eno", "OD", "jabolko", "zanj", "zanj", "jabolko"}));
  // Every "eno" keeps its own reading of one token; before "od" the entry's
  // part adds nothing the token has not.
  for (int32_t k : {0, 2, 3}) EXPECT_EQ(Branja(k), V{"Kgzetb"}) << k;
  EXPECT_EQ(Branja(4), V{"Dperd"});
  // The contraction's own reading is stretched over both tokens, and the reading of its first
  // part, "za", joins it on the first.
  EXPECT_EQ(Branja(6), (V{"Zotmet--z-r:2", "Dpet"}));
}

// ---- Guessing ----------------------------------------------------------------

TEST_F(Prehod, WithAllSwitchesOffOnlyApostrophesAreGuessed) {
  // The apostrophe in "pravl'ca" is replaced by a vowel, which gives the entry "pravlica"; such a
  // reading is marked 'I' and needs no switch. "hisa" would need a caron, so it is not even looked
  // up until the first switch is on, and is then marked 'y'.
  z.DodajBesedo("pravlica", "pravljica", "Sozei");
  z.DodajBesedo("hi&scaron;a", "hiša", "Sozei");
  g.Beseda("pravl'ca").Beseda("hisa");
  ASSERT_EQ(Oznaci(), 0);
  EXPECT_EQ(Branja(0), V{Vir("Sozei", 'I')});
  EXPECT_EQ(Branja(1), V{});
  // This check has to come before the second pass, since the fixture does not empty the list of
  // looked-up forms.
  EXPECT_FALSE(Iskano("hi&scaron;a"));
  z.parametri.ravni[0] = 1;
  ASSERT_EQ(Oznaci(), 0);
  EXPECT_EQ(Branja(1), V{Vir("Sozei", 'y')});
}

TEST_F(Prehod, CapitalsLevelDropsAStepForShortForms) {
  z.DodajBesedo("XYZ", "XYZ", "Slmei");
  z.DodajBesedo("ABCD", "ABCD", "Slmei");
  // The capitals have a level of their own. Four letters keep the full 2, three letters drop to 1.
  // "xyzs" comes from a basic Slovenian ending rule and is tried at either level; "xyza" and
  // "abcda" need an inserted letter.
  z.parametri.ravni[7] = 2;
  g.Beseda("XYZ").Beseda("ABCD");
  ASSERT_EQ(Oznaci(), 0);
  EXPECT_TRUE(Iskano("xyzs"));
  EXPECT_FALSE(Iskano("xyza"));  // one step: no insertions
  EXPECT_TRUE(Iskano("abcda"));
}

TEST_F(Prehod, SimilarWordsBesideOtherLemmasAtTheNinthSwitch) {
  // "pes" has a reading already, so this switch only adds behind it. The form "peso" is made by
  // appending "o" and has two entries, which differ in their lemma.
  uint32_t ena = z.DodajBesedo("pes", "pes", "Somei");
  z.DodajBesedo("peso", "peso", "Sozei");
  z.DodajBesedo("peso", "pes", "Somer");
  z.parametri.ravni[1] = 1;
  z.parametri.ravni[8] = 1;
  g.Beseda("pes");
  ASSERT_EQ(Oznaci(), 0);
  // "peso" of another lemma is kept as 'Y'; the one of the same lemma not.
  EXPECT_EQ(Branja(0), (V{"Somei", Vir("Sozei", 'Y')}));
  EXPECT_EQ(Branje(0, 0).idLeme, ena);
}

class PrehodEN : public PrehodT<JzOznacevalnikEN> {
 protected:
  PrehodEN() : PrehodT<JzOznacevalnikEN>(TJT_JEZIK_EN) {}
};

// Unknown English words get default readings, and the ending "s" adds a plural noun to the two
// that "blorp" gets.
TEST_F(PrehodEN, EnglishDefaults) {
  g.Beseda("blorps").Beseda("blorp");
  ASSERT_EQ(Oznaci(), 0);
  EXPECT_EQ(Branja(0), (V{"P-o---------------x", "Sd-e----e---------x", "Sd-m----m---------x"}));
  EXPECT_EQ(Branja(1), (V{"P-o---------------x", "Sd-e----e---------x"}));
  // One free slot.
  JzGradnikPovedi ena(z);
  // A builder of its own, tagged without the roomy copy: of the three defaults only the one that
  // fits is stored, and the pass still succeeds.
  ena.Beseda("blorps");
  JzPodatkiBesedila &r = ena.Zapis();
  ASSERT_EQ(r.kapacitetaOznak, 1);
  EXPECT_EQ(t->Oznaci(&r, ena.Besedilo(), nullptr, 0), 0);
  EXPECT_EQ(r.steviloOznak[0], 1);
}

class PrehodDE : public PrehodT<JzOznacevalnikDE> {
 protected:
  PrehodDE() : PrehodT<JzOznacevalnikDE>(TJT_JEZIK_DE) {}
};

// The tail "hof" is looked up in small letters and only its noun reading passes, marked 'x'; the
// verb is dropped. Without the capital letter the word is not treated as a noun compound and gets
// nothing.
TEST_F(PrehodDE, CompoundTailGivesNounReadings) {
  z.DodajBesedo("hof", "Hof", "Somei");
  z.DodajBesedo("hof", "hoffen", "Gvpste");
  g.Beseda("Bahnhof").Beseda("bahnhof");
  ASSERT_EQ(Oznaci(), 0);
  EXPECT_EQ(Branja(0), V{Vir("Somei", 'x')});
  EXPECT_EQ(Branja(1), V{});
}

// The row of null pointers closes the table; it has to stay last when rules are added.
T_PRAVILOKONCNICE kPravila[] = {
    {"ska", "ski", "Pvomdi------------x", nullptr, {}, 0},
    {nullptr, nullptr, nullptr, nullptr, {}, 0},
};

class PrehodPravila : public PrehodT<> {
 protected:
  PrehodPravila() : PrehodT<>(TJT_JEZIK_SL, kPravila) {}
};

// Both words end in "ska", but "maska" has a dictionary reading and the rule leaves it alone.
TEST_F(PrehodPravila, EndingRulesOnlyWithoutReadings) {
  z.DodajBesedo("velika", "velik", "Ppnzei");
  z.DodajBesedo("maska", "maska", "Sozei");
  g.Beseda("slovenska").Beseda("maska");
  ASSERT_EQ(Oznaci(), 0);
  EXPECT_EQ(Branja(0), V{"Pvomdi------------x"});
  EXPECT_EQ(Branja(1), V{"Sozei"});
}

// ---- Hooks -------------------------------------------------------------------

TEST_F(Prehod, HookReadingsStandInFront) {
  z.DodajBesedo("ni", "biti", "Gp-ste-n");
  z.DodajBesedo("so", "biti", "Gp-stm-n");
  z.DodajBesedo("niso", "biti", "Gp-stm-n");
  g.Beseda("Ni").Beseda("so");
  ASSERT_EQ(Oznaci(), 0);
  EXPECT_EQ(Branja(0), (V{Vir("Gp-stm-n", 'n') + ":2", "Gp-ste-n"}));
  // "so" was tagged first and holds slot 0, so the block of "Ni" starts at 1. The hook's reading
  // is found after the word's own and yet stands before it, without moving the start of the block.
  EXPECT_EQ(zapis->prvaOznaka[0], 1);
  EXPECT_EQ(Branja(1), V{"Gp-stm-n"});
}

// Three passes over the same word: switch off, switch on with option 0, switch on with option 1.
// Just the middle one asks the user dictionary, and its reading stands before the word's own.
TEST_F(Prehod, UserSequencesOnlyWithTheSwitchAndOptionZero) {
  z.DodajBesedo("a", "a", "Vp");
  z.uporabniska = "Xu";
  g.Beseda("a");
  ASSERT_EQ(Oznaci(), 0);
  EXPECT_EQ(Branja(0), V{"Vp"});
  z.parametri.dodatniSlovar = 1;
  ASSERT_EQ(Oznaci(), 0);
  EXPECT_EQ(Branja(0), (V{"Xu", "Vp"}));
  ASSERT_EQ(Oznaci(1), 0);
  EXPECT_EQ(Branja(0), V{"Vp"});
}

}  // namespace

// ---- After the tokenizer ---------------------------------------------------

TEST_F(Prehod, TokenizedSlovenianText) {
  z.DodajBesedo("dr.", "doktor", "Somei");
  z.DodajBesedo("Novak", "Novak", "Slmei");
  z.DodajBesedo("je", "biti", "Gp-ste-n");
  z.DodajBesedo("klical", "klicati", "Ggnd-em");
  z.DodajBesedo("$vejica", "vejica", "Lv");
  z.DodajBesedo("ni", "biti", "Gp-ste-n");
  z.DodajBesedo("so", "biti", "Gp-stm-n");
  z.DodajBesedo("niso", "biti", "Gp-stm-n");
  const std::string besedilo = "Dr. Novak je klical 12-34-56, a ni so doma. Glej www.arnes.si!";
  JzRezalnikSL rezalnik(&z);
  zapis = std::make_unique<JzPodatkiBesedila>();
  // The record keeps offsets into this text and no words, so the tokenizer and the tagger must be
  // given the same string.
  ASSERT_EQ(rezalnik.Razrezi(zapis.get(), besedilo.c_str(), -1, -1, 0, nullptr), 0);
  ASSERT_EQ(t->Oznaci(zapis.get(), besedilo.c_str(), nullptr, 0), 0);
  // Finds the first token with exactly this text. A miss is reported as a failure, and index 0 is
  // returned so that the remaining checks can still run.
  auto najdi = [&](const std::string &beseda) {
    for (int32_t k = 0; k < zapis->steviloBesed; ++k)
      if (besedilo.compare(zapis->odmikBesede[k], zapis->dolzinaBesede[k], beseda) == 0) return k;
    ADD_FAILURE() << beseda;
    return int32_t{0};
  };
  auto ima = [&](int32_t k, const std::string &b) {
    V r = Branja(k);
    return std::find(r.begin(), r.end(), b) != r.end();
  };
  // The tokenizer keeps the abbreviation's full stop.
  EXPECT_EQ(Branja(najdi("Dr.")), V{"Somei"});
  EXPECT_EQ(Branja(najdi("Novak")), V{"Slmei"});
  EXPECT_TRUE(ima(najdi("12"), "Onx:5"));
  EXPECT_EQ(Branja(najdi(",")), V{"Lv"});
  EXPECT_EQ(Branja(najdi("ni"))[0], Vir("Gp-stm-n", 'n') + ":2");
  EXPECT_EQ(Branja(najdi("www.arnes.si")), V{"Onu"});
}

TEST_F(Prehod, AKeyOrALetterByItsNameIsNoPreposition) {
  z.DodajBesedo("o", "o", "Dpem");
  z.DodajBesedo("po", "po", "Dpem");
  z.DodajBesedo("po", "po", "Dpet");
  z.DodajBesedo("a", "a", "Vpe");
  z.DodajBesedo("a", "a", "Somei");
  z.DodajBesedo("tipko", "tipka", "Sozet");
  z.DodajBesedo("programu", "program", "Somem");
  // Keys joined by "+", on either side of it.
  g.Beseda("Ctrl").Stik().Locilo("+").Stik().Beseda("O").Stik().Locilo("+").Stik().Beseda("PO").KonecPovedi();
  // A capital letter after a lower-case word; a letter with another
  // reading keeps that one; two capitals before punctuation.
  g.Beseda("tipko")
      .Beseda("O")
      .Beseda("tipko")
      .Beseda("A")
      .Beseda("tipko")
      .Beseda("PO")
      .Locilo(".")
      .KonecPovedi();
  // Still prepositions: at the sentence's start, apart from "+", two
  // capitals before a word, a small letter.
  g.Beseda("O").Beseda("programu").Beseda("Ctrl").Locilo("+").Beseda("O").Beseda("tipko").Beseda("PO");
  g.Beseda("programu").Beseda("tipko").Beseda("o").Beseda("programu").KonecPovedi();
  ASSERT_EQ(Oznaci(), 0);
  // The preposition readings are taken away first, and "Ox" is put in only when nothing is left.
  // "PO" loses both of its readings and gets it; "A" loses "Vpe", keeps "Somei" and gets no "Ox".
  EXPECT_EQ(Branja(2), V{"Ox"});
  EXPECT_EQ(Branja(4), V{"Ox"});
  EXPECT_EQ(Branja(6), V{"Ox"});
  EXPECT_EQ(Branja(8), V{"Somei"});
  EXPECT_EQ(Branja(10), V{"Ox"});
  EXPECT_EQ(Branja(12), V{"Dpem"}) << "the sentence's first word";
  EXPECT_EQ(Branja(16), V{"Dpem"}) << "'+' with spaces joins no keys";
  EXPECT_EQ(Branja(18), (V{"Dpem", "Dpet"})) << "a word follows";
  EXPECT_EQ(Branja(21), V{"Dpem"}) << "a small letter";
}
