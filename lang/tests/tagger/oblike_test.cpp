// The readings of one word form: dictionary, spelling variants, ending
// pairs and the readings that the shape of a word gives.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lang/tagger/koncnice.h"
#include "lang/tagger/oznacevalnik.h"
#include "lang/tagger/razlicice.h"
#include "lang/tests/support/oznacevalnik_pomoc.h"
#include "lang/tests/support/testnazbirka.h"

namespace {

using oznpomoc::Branje;
using oznpomoc::Iskanje;
using oznpomoc::Samo;
using oznpomoc::Vir;
using V = std::vector<std::string>;

class OblikeSL : public ::testing::Test {
 protected:
  JzTestnaZbirka z;
  JzOznacevalnikSL t{&z};

  std::vector<Branje> Isci(const std::string &b, Iskanje i = {}) { return oznpomoc::Isci(t, z, b, i); }
  V Oznake(const std::string &b, Iskanje i = {}) { return Samo(Isci(b, i)); }
  // Whether a lookup of the form was made.
  bool Iskano(const std::string &oblika) const {
    for (const std::string &s : z.iskaneBesede)
      if (s == oblika) return true;
    return false;
  }
};

TEST_F(OblikeSL, NothingForMissingInputOrLongWords) {
  z.DodajBesedo("miza", "miza", "Sozei");
  TOznakaBesede o[2];
  TJTInicializirajOznake(o, 2);
  EXPECT_EQ(t.PoisciOznakeOblike(nullptr, o, 2, 0, 1, 0, 0), 0u);
  EXPECT_EQ(t.PoisciOznakeOblike("", o, 2, 0, 1, 0, 0), 0u);
  EXPECT_EQ(t.PoisciOznakeOblike("miza", nullptr, 2, 0, 1, 0, 0), 0u);
  EXPECT_EQ(t.PoisciOznakeOblike("miza", o, 0, 0, 1, 0, 0), 0u);
  // 99 bytes are looked up, 100 are not, though the collection has both.
  std::string kratka(99, 'a'), dolga(100, 'a');
  z.DodajBesedo(kratka, "a", "Somei");
  z.DodajBesedo(dolga, "a", "Somei");
  EXPECT_EQ(Oznake(kratka), V{"Somei"});
  z.iskaneBesede.clear();
  EXPECT_EQ(Oznake(dolga), V{});
  EXPECT_TRUE(z.iskaneBesede.empty());
  EXPECT_EQ(Oznake(dolga + "123"), V{});
}

TEST_F(OblikeSL, DictionaryAndPossessivesWrittenWithC) {
  z.DodajBesedo("Slovencev", "Slovenec", "Somdr");
  z.DodajBesedo("Sloven&ccaron;ev", "Slovenčev", "Psnzei");
  z.DodajBesedo("Jurcev", "Jurec", "Somdr");
  z.DodajBesedo("Jur&ccaron;ev", "Jurčev", "Psnmei", 0, oznpomoc::MnogoPomenov());
  z.DodajBesedo("Jur&ccaron;ev", "Jurček", "Somdr", 0, oznpomoc::MnogoPomenov());  // not "Ps": dropped
  EXPECT_EQ(Oznake("Slovencev"), V{"Somdr"});
  EXPECT_EQ(Oznake("Jurcev"), (V{"Somdr", Vir("Psnmei", 'C')}));
  // Modes 1 and 2 take the dictionary alone.
  EXPECT_EQ(Oznake("Jurcev", {.nacin = OBLIKA_SLOVAR}), V{"Somdr"});
  EXPECT_EQ(Oznake("Jurcev", {.nacin = OBLIKA_S_STEVKAMI}), V{"Somdr"});
  // Room for the dictionary's reading alone.
  EXPECT_EQ(Oznake("Jurcev", {.prostor = 1}), V{"Somdr"});
}

TEST_F(OblikeSL, FrequentWordsEndTheLookup) {
  z.DodajBesedo("in", "in", "Vp");
  z.PripraviPogosteBesede({"in"});
  z.iskaneBesede.clear();
  EXPECT_EQ(Oznake("in"), V{"Vp"});
  EXPECT_TRUE(z.iskaneBesede.empty());
}

TEST_F(OblikeSL, LabelsHashtagsAndInitials) {
  EXPECT_EQ(Oznake("BB"), V{"Ob"});
  EXPECT_EQ(Oznake("ab", {.naslednji = ')', .prejsnji = '('}), V{"Ob"});
  EXPECT_EQ(Oznake("ab"), V{});
  z.DodajBesedo("NN", "NN", "Somei");
  EXPECT_EQ(Oznake("NN"), (V{"Ob", "Somei"}));
  // With the switch off a hashtag is an ordinary word.
  EXPECT_EQ(Oznake("#oznaka"), V{});
  EXPECT_TRUE(Iskano("#oznaka"));
  z.parametri.oznakeInOmembe = 1;
  auto b = Oznake("#oznaka");
  ASSERT_EQ(b.size(), 6u);
  EXPECT_EQ(b[0], "Sdmei---e---------x");
  EXPECT_EQ(Oznake("@ime").size(), 6u);
  EXPECT_EQ(Oznake("#").size(), 0u);
  for (const char *i : {"A.", "Z.", "&Ccaron;.", "&Scaron;.", "&Zcaron;.", "&Cacute;.", "&Dstrok;."})
    EXPECT_EQ(Oznake(i), V{"Ox"}) << i;
  EXPECT_EQ(Oznake("a."), V{});
}

TEST_F(OblikeSL, NumbersInDigits) {
  struct {
    const char *beseda;
    size_t n;
    const char *prva;
    const char *zadnja;
  } primeri[] = {
      {"1", 18, "Kgzeia", "Kgseoa"},
      {"21", 18, "Kgzeia----mr", "Kgsmoa"},
      {"1.001", 18, "Kgzeia", nullptr},
      {"2.002", 18, "Kgzdia", nullptr},
      {"1 021", 18, "Kgzeia----mr", nullptr},
      {"1&nbsp;001", 18, "Kgzeia", nullptr},
      {"1.000.001", 18, "Kgzeia", nullptr},
      {"1&nbsp;000&nbsp;003", 18, "Kgzmia", nullptr},
      {"+3", 18, "Kgzmia", nullptr},
      {"-1", 18, "Kgzeia", nullptr},
      {"1,5", 54, "Kgzeia----er", "Kgseoa------------D"},
      {"-1,5", 54, "Kgzeia----er", nullptr},
      {"+2,25", 42, "Kgzeia----er", "Kgzdoa------------D"},
      {"1.000,5", 36, "Kgzeia----er", nullptr},
      {"1.000.001,5", 54, "Kgzeia----er", nullptr},
      {"1 001,5", 54, "Kgzeia----er", nullptr},
      {"3/4", 1, "Kg---a", nullptr},
      {"12:30", 1, "Oz", nullptr},
      {"0:30", 1, "Oz", nullptr},
      {"12x", 1, "Rro", nullptr},
      {"1.2.3", 1, "Ko---a", nullptr},
      {"12.30", 1, "Or", nullptr},
      {"1.5.2004", 1, "Od", nullptr},
      {"1-5-04", 1, "Od", nullptr},
      {"12/05/2004", 1, "Od", nullptr},
      {"2004-05-12", 1, "Od", nullptr},
      {"12.3.", 2, "Od", "Ov"},
      {"5.", 57, "Kvmeiad", "Ov"},
      {"5.a", 57, "Kvmeiad", nullptr},
      {"5a.", 57, "Kvmeiad", nullptr},
      {"5h", 3, "Oqa", "Oqc"},
  };
  for (const auto &p : primeri) {
    auto b = Oznake(p.beseda);
    ASSERT_EQ(b.size(), p.n) << p.beseda;
    EXPECT_EQ(b.front(), p.prva) << p.beseda;
    if (p.zadnja) {
      EXPECT_EQ(b.back(), p.zadnja) << p.beseda;
    }
  }
  // Shapes that are none of these.
  for (const char *b : {"01:30", "12:05", "123h", "1-5.04", "2004-5-12", "12.3.4.", "1.2..3"})
    for (const std::string &o : Oznake(b))
      EXPECT_FALSE(o.starts_with("O") || o.starts_with("Ko")) << b << " " << o;
}

TEST_F(OblikeSL, NumbersAndTheRoomLeft) {
  // A number followed by a full stop in the text: cardinal, then ordinal.
  auto b = Oznake("12", {.naslednji = '.'});
  ASSERT_EQ(b.size(), 18u + 57u);
  EXPECT_EQ(b[18], "Kvmeiad");
  EXPECT_EQ(Oznake("12", {.prostor = 20, .naslednji = '.'}).size(), 20u);
  // Three readings need four places.
  EXPECT_EQ(Oznake("5h", {.prostor = 4}).size(), 3u);
  EXPECT_EQ(Oznake("5h", {.prostor = 3}).size(), 0u);
  EXPECT_EQ(Oznake("12.3.", {.prostor = 2}), V{"Od"});
  EXPECT_EQ(Oznake("12.3.", {.prostor = 3}), (V{"Od", "Ov"}));
  EXPECT_EQ(Oznake("1,5", {.prostor = 40}).size(), 40u);
  // Mode 2 gives numbers of digits alone; mode 1 no number at all.
  EXPECT_EQ(Oznake("12", {.nacin = OBLIKA_S_STEVKAMI}).size(), 18u);
  EXPECT_EQ(Oznake("12x", {.nacin = OBLIKA_S_STEVKAMI}), V{});
  EXPECT_EQ(Oznake("12", {.nacin = OBLIKA_SLOVAR}), V{});
  // A number the dictionary knows keeps its readings and gets the others.
  z.DodajBesedo("12", "dvanajst", "Kbzei");
  b = Oznake("12");
  ASSERT_EQ(b.size(), 19u);
  EXPECT_EQ(b[0], "Kbzei");
  // Readings found before a fixed one count in the result.
  z.DodajBesedo("12x", "12x", "Somei");
  EXPECT_EQ(Oznake("12x"), V{"Somei"});
}

TEST_F(OblikeSL, AbbreviationWithoutItsFullStop) {
  z.DodajBesedo("dr.", "doktor", "Somei");
  z.DodajBesedo("dr.", "drugi", Vir("Kvmei", 'n'));  // already non-standard: never kept
  z.DodajBesedo("LR.", "LR", "Somei");
  auto b = Isci("dr", {.naslednji = '.'});
  ASSERT_EQ(b.size(), 1u);
  EXPECT_EQ(b[0].msd, "Somei");
  EXPECT_EQ(b[0].steviloBesed, 2);
  b = Isci("dr");
  ASSERT_EQ(b.size(), 1u);
  EXPECT_EQ(b[0].msd, Vir("Somei", 'n'));
  EXPECT_EQ(b[0].steviloBesed, 1);
  // "LR" is never tried with a full stop; it is an acronym.
  z.iskaneBesede.clear();
  EXPECT_EQ(Oznake("LR").size(), 6u);
  EXPECT_FALSE(Iskano("LR."));
}

TEST_F(OblikeSL, SlovenianSpellingVariants) {
  struct {
    const char *beseda;
    const char *oblika;  // the form the dictionary holds
    const char *msd;     // its reading
    std::string rezultat;
    int32_t mala = 1;
  } primeri[] = {
      {"stricom", "stricem", "Smmeo---e", Vir("Smmeo---e", 'l')},
      {"stricoma", "stricema", "Smmdd---d", Vir("Smmdd---d", 'l')},
      {"stricov", "stricev", "Smmmr---m", Vir("Smmmr---m", 'l')},
      {"hlevem", "hlevom", "Someo---e", Vir("Someo---e", 's')},
      {"Petrem", "Petrom", "Slmeo", Vir("Slmeo", 's'), 0},
      {"delav", "delal", "Gpdr-emt", Vir("Gpdr-emt", 'n')},
      {"mizima", "mizma", "Sozdd---d", Vir("Sozdd---d", 'n')},
      {"delajome", "delajomo", "Gppspm--n", Vir("Gppspmz-n", 'n')},
      {"nevem", "vem", "Gppse---n", Vir("Gppse---d", 'n')},
      {"delama", "delava", "Gppspd", Vir("Gppspd", 'n')},
      {"Markota", "Marka", "Slmer", Vir("Slmer", 'n'), 0},
      {"Markotovega", "Markovega", "Psnmer", Vir("Psnmer", 'n'), 0},
      {"Tonyu", "Tonyju", "Slmed", Vir("Slmed", 'n'), 0},
      {"Janc", "Janec", "Somei---e", Vir("Somei---e", 'n'), 0},
      {"pe&ccaron;t", "pe&ccaron;", "Gpm", Vir("Gpm", 'n')},
      {"mamin", "mamov", "Psnmei", Vir("Psnmei", 'u')},
      // Possessive "ov" read as "ev": not in a word of three letters.
      {"krov", "krev", "Psnmei", Vir("Psnmei", 'l')},
      {"rov", "rev", "Psnmei", ""},
      {"krova", "kreva", "Psnmer", Vir("Psnmer", 'l')},
      {"rova", "reva", "Psnmer", ""},
      {"mamin", "mamijin", "Psnmei", Vir("Psnmei", 'n')},
      {"hisna", "hisena", "Sozer", Vir("Sozer", 'n')},
      {"Mariji", "Marii", "Slzed", "", 0},  // "ji" is not one of the stems
  };
  for (const auto &p : primeri) {
    JzTestnaZbirka zz;
    JzOznacevalnikSL tt(&zz);
    zz.DodajBesedo(p.oblika, "lema", p.msd);
    zz.DodajBesedo(p.oblika, "druga", "Zp-zei", 0, oznpomoc::MnogoPomenov());  // fits no rule
    auto b = Samo(oznpomoc::Isci(tt, zz, p.beseda, {.mala = p.mala}));
    EXPECT_EQ(b, p.rezultat.empty() ? V{} : V{p.rezultat}) << p.beseda;
  }
}

TEST_F(OblikeSL, PossessivesReadAsOvThenEv) {
  // A lower-case word does not take the readings of a proper name's
  // possessive; a capitalised one does.
  uint32_t ime = z.DodajGeslo("Mama", 1);
  z.DodajObliko("mamov", ime, "Psnmei");
  uint32_t mama = z.DodajBesedo("mamev", "mama", "Psnmei");
  auto b = Isci("mamin", {.mala = 1});
  ASSERT_EQ(b.size(), 1u);
  EXPECT_EQ(b[0].msd, Vir("Psnmei", 'u'));
  EXPECT_EQ(b[0].idLeme, mama);
  b = Isci("Mamin", {.mala = 0});
  ASSERT_EQ(b.size(), 1u);
  EXPECT_EQ(b[0].idLeme, ime);
}

TEST_F(OblikeSL, EndingPairs) {
  // Rows 1 and 3 of the first group both turn "kija" into "kega".
  z.DodajBesedo("Markega", "Marko", "Smmer---e");
  z.DodajBesedo("Markega", "Marko", "Smmet--de");
  z.DodajBesedo("Markega", "marek", "Somer", 0, oznpomoc::MnogoPomenov());
  EXPECT_EQ(Oznake("Markija", {.mala = 0}), (V{Vir("Smmer---e", 'n'), Vir("Smmet--de", 'n')}));
  // Lower case drops nouns that are not common nouns.
  EXPECT_EQ(Oznake("markija", {.mala = 1}), V{});
  // "&ccaron;l": "&ccaron;il" with 'n', then "&ccaron;ili" with 'O'.
  z.DodajBesedo("re&ccaron;il", "reči", "Gpdr-emt");
  z.DodajBesedo("re&ccaron;ili", "reči", "Gpdr-mmt");
  EXPECT_EQ(Oznake("re&ccaron;l"), (V{Vir("Gpdr-emt", 'n'), Vir("Gpdr-mmt", 'O')}));
  // The shortest word of a row.
  z.iskaneBesede.clear();
  Oznake("dbo");
  EXPECT_FALSE(Iskano("dbil"));
  Oznake("zabo");
  EXPECT_TRUE(Iskano("zabil"));
  // An ending as long as the word is never replaced.
  z.iskaneBesede.clear();
  Oznake("ga");
  EXPECT_FALSE(Iskano("ega"));
  Oznake("njga");
  EXPECT_TRUE(Iskano("njega"));
}

TEST_F(OblikeSL, AcronymsGetTheExtraReadings) {
  auto b = Oznake("NATO");
  ASSERT_EQ(b.size(), 6u);
  EXPECT_EQ(b[5], "Sdmeo---e---------x");
  EXPECT_EQ(Oznake("A-12").size(), 6u);
  EXPECT_EQ(Oznake("Nato"), V{});
  EXPECT_EQ(Oznake("N"), V{});
}

TEST(OblikeDrugiJeziki, EnglishAlbanianGerman) {
  {
    JzTestnaZbirka z(TJT_JEZIK_EN, TJT_JEZIK_EN);
    JzOznacevalnikEN t(&z);
    auto o = [&](const char *b, Iskanje i = {}) { return Samo(oznpomoc::Isci(t, z, b, i)); };
    EXPECT_EQ(o("2"), V{"Kg-d-a"});
    EXPECT_EQ(o("12"), V{"Kg-m-a"});
    EXPECT_EQ(o("1st"), V{"Kv---a"});
    EXPECT_EQ(o("22nd"), V{"Kv---a"});
    EXPECT_EQ(o("1,000"), V{"Kg-m-a"});
    EXPECT_EQ(o("1.5"), V{"Kg-m-a"});
    EXPECT_EQ(o("12", {.naslednji = '.'}), V{"Kg-m-a"});  // no ordinal after a full stop
    EXPECT_EQ(o("BB"), V{});
  }
  {
    JzTestnaZbirka z(TJT_JEZIK_SQ, TJT_JEZIK_SQ);
    JzOznacevalnikSQ t(&z);
    auto o = [&](const char *b, Iskanje i = {}) { return Samo(oznpomoc::Isci(t, z, b, i)); };
    EXPECT_EQ(o("5", {.naslednji = '.'}), (V{"Kg-m-a", "Ku---a"}));
    EXPECT_EQ(o("1-r&euml;").size(), 14u);
    EXPECT_EQ(o("5-ta").size(), 5u);
    EXPECT_EQ(o("5."), V{"Ku---a"});
    EXPECT_EQ(o("12.30"), (V{"Kg-m-a", "Or"}));
    EXPECT_EQ(o("-3.25"), V{"Kg-m-a"});
    // The first-pass pair: a word the dictionary knows also gets the readings
    // of its form in "t".
    z.DodajBesedo("punt&euml;", "punt&euml;", "Sozei");
    z.DodajBesedo("punt", "punt", "Rno");
    z.DodajBesedo("punt", "punt", "Somei");
    EXPECT_EQ(o("punt&euml;"), (V{"Sozei", Vir("Rno", 'n')}));
    // The abbreviation rule, then nothing more.
    z.DodajBesedo("zv.", "zv", "Somei");
    EXPECT_EQ(o("zv"), V{Vir("Somei", 'n')});
  }
  {
    JzTestnaZbirka z(TJT_JEZIK_DE, TJT_JEZIK_DE);
    JzOznacevalnikDE t(&z);
    z.DodajBesedo("Peters", "Peter", "Simer---e");
    z.DodajBesedo("Peters", "Peter", "Simei---e");
    EXPECT_EQ(Samo(oznpomoc::Isci(t, z, "Peter's")), V{Vir("Simer---e", 'n')});
    EXPECT_EQ(Samo(oznpomoc::Isci(t, z, "5", {.naslednji = '.'})).size(), 1u + 32u);
  }
}

}  // namespace
