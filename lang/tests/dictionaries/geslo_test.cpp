// Lemma queries of JzZbirka0 over a collection's readings: keys of lemma
// and tag, the lemmas of a word, frequent words, linked forms, all forms
// of an entry, parameters and the stop question.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "base/jedro/napredek.h"
#include "lang/dictionaries/zbirka0.h"
#include "lang/tests/support/testnazbirka.h"

namespace {

std::string Oznaka(const std::string &zacetek) { return zacetek + std::string(19 - zacetek.size(), '-'); }

class Geslo : public ::testing::Test {
 protected:
  JzTestnaZbirka z;
  uint32_t miza = 0, mizar = 0;
  void SetUp() override {
    miza = z.DodajBesedo("miza", "miza", "Sozei");
    z.DodajBesedo("mize", "miza", "Sozer");
    z.DodajBesedo("miza", "miza", "Sozer");
    // A second entry of the same lemma text: keys name lemma texts.
    mizar = z.DodajGeslo("miza");
    z.DodajObliko("miza", mizar, "Gp-ste");
    z.DodajBesedo("miza", "mizica", "Somei");
  }
};

TEST_F(Geslo, KeysResolveToTheEntryAndTag) {
  uint32_t lema = 99, oznaka = 99;
  // '*' in the tag part: the first reading of the lemma whose tag begins so.
  EXPECT_EQ(z.PoisciGeslo("miza+S*", &lema, &oznaka), 0);
  EXPECT_EQ(lema, miza);
  EXPECT_EQ(oznaka, 0xFFFFFFFFu);
  EXPECT_EQ(z.PoisciGeslo("miza+G*", &lema, &oznaka), 0);
  EXPECT_EQ(lema, mizar);
  EXPECT_EQ(z.PoisciGeslo("miza+*", &lema, &oznaka), 0);
  EXPECT_EQ(lema, miza);
  EXPECT_EQ(z.PoisciGeslo("miza+Soz*", &lema, &oznaka), 0);
  EXPECT_EQ(lema, miza);
  // A whole tag sets the tag id.
  EXPECT_EQ(z.PoisciGeslo("miza+Sozer", &lema, &oznaka), 0);
  EXPECT_EQ(lema, miza);
  EXPECT_STREQ(z.VrniMsd(oznaka), Oznaka("Sozer").c_str());
  // Two letters in common: the lemma of the last such reading, and the key's
  // own tag, added to the table.
  EXPECT_EQ(z.PoisciGeslo("miza+Sozmd", &lema, &oznaka), 0);
  EXPECT_EQ(lema, miza);
  EXPECT_STREQ(z.VrniMsd(oznaka), Oznaka("Sozmd").c_str());
}

// A word with more readings than the first look takes: the reading the key
// names, the last of them, is found.
TEST_F(Geslo, AKeyIsFoundAmongManyReadings) {
  for (int k = 0; k < 150; ++k) z.DodajBesedo("mnogo", "lema" + std::to_string(k), "Rgp");
  const uint32_t mnogo = z.DodajBesedo("mnogo", "mnogo", "Rgp");
  uint32_t lema = 0, oznaka = 0;
  EXPECT_EQ(z.PoisciGeslo("mnogo+Rgp", &lema, &oznaka), 0);
  EXPECT_EQ(lema, mnogo);
  EXPECT_EQ(z.PoisciGeslo("mnogo+Rgs", &lema, &oznaka), 0);
  EXPECT_EQ(lema, mnogo);
}

TEST_F(Geslo, KeysThatNameNoEntryFail) {
  uint32_t lema = 99, oznaka = 99;
  const char *kljuci[] = {
      "miza",      // no '+'
      "miza+P*",   // no adjective reading of that lemma
      "miza+Pp",   // no reading agreeing in two letters
      "mize+S*",   // a form whose readings are of another lemma
      "stol+S*",   // no readings
      "miza+Po*",  // '*' after two letters that do not agree
  };
  for (const char *k : kljuci) {
    lema = oznaka = 99;
    EXPECT_EQ(z.PoisciGeslo(k, &lema, &oznaka), -1) << k;
    EXPECT_EQ(lema, 0u) << k;
    EXPECT_EQ(oznaka, 0xFFFFFFFFu) << k;
  }
  std::string dolg(4096, 'a');
  dolg[10] = '+';
  EXPECT_EQ(z.PoisciGeslo(dolg.c_str(), &lema, &oznaka), -1);
  dolg.resize(4095);
  EXPECT_EQ(z.PoisciGeslo(dolg.c_str(), &lema, &oznaka), -1);  // no readings
  EXPECT_EQ(z.PoisciGeslo(nullptr, &lema, &oznaka), -1);
  oznaka = 7;
  EXPECT_EQ(z.PoisciGeslo("miza+S*", nullptr, &oznaka), -1);
  EXPECT_EQ(oznaka, 0xFFFFFFFFu);
}

TEST_F(Geslo, TheSearchWordDropsNotesDerivationsAndAccents) {
  struct {
    const char *kljuc, *beseda;
  } primeri[] = {
      {"sto/2+Kag", "sto"},
      {"tiso&ccaron;'1000+Kag", "tiso&ccaron;"},
      {"ni&ccaron;'0+Kag", "ni&ccaron;"},
      {"o'kej+L", "o'kej"},  // an apostrophe without a digit stays
      {"od (koga)+D*", "od"},
      {"biti d se+G*", "biti"},
      {"biti m se+G*", "biti"},
      {"biti POC+G*", "biti"},
      {"biti PR+G*", "biti"},
      {"biti {x}+G*", "biti"},
      {"biti x+G*", "biti x"},
      {"sam@+Vx y", "sam@+Vx"},  // after "@" a verb tag goes up to the space
      {"sam@+Vx", "sam@"},
      {"m&aacute;ti+S*", "mati"},
      {"&Egrave;e&ocirc;+S*", "Eeo"},
  };
  for (auto p : primeri) {
    uint32_t lema, oznaka;
    z.iskaneBesede.clear();
    z.PoisciGeslo(p.kljuc, &lema, &oznaka);
    ASSERT_EQ(z.iskaneBesede.size(), 1u) << p.kljuc;
    EXPECT_EQ(z.iskaneBesede[0], p.beseda) << p.kljuc;
  }
  // Accents stay in other source languages.
  JzTestnaZbirka en(TJT_JEZIK_EN, TJT_JEZIK_EN);
  uint32_t lema, oznaka;
  en.PoisciGeslo("m&aacute;ti+S*", &lema, &oznaka);
  EXPECT_EQ(en.iskaneBesede.at(0), "m&aacute;ti");
}

TEST_F(Geslo, LemmaPartsMatchTheLemmaWithoutTags) {
  uint32_t sto = z.DodajBesedo("sto", "sto/2+Kag", "Kag");
  uint32_t od = z.DodajBesedo("od", "od (koga)", "Dr");
  uint32_t tisoc = z.DodajBesedo("tiso&ccaron;", "tiso&ccaron;'1000", "Kag");
  uint32_t lema, oznaka;
  EXPECT_EQ(z.PoisciGeslo("sto/2+Kag", &lema, &oznaka), 0);
  EXPECT_EQ(lema, sto);
  EXPECT_EQ(z.PoisciGeslo("od (koga)+D*", &lema, &oznaka), 0);
  EXPECT_EQ(lema, od);
  EXPECT_EQ(z.PoisciGeslo("tiso&ccaron;'1000+Kag", &lema, &oznaka), 0);
  EXPECT_EQ(lema, tisoc);
  EXPECT_EQ(z.PoisciGeslo("tiso&ccaron;'100+Kag", &lema, &oznaka), -1);
}

TEST_F(Geslo, DistinctLemmasWithTheirSenses) {
  JzTestnaZbirka s;
  uint32_t a = s.DodajGeslo("a"), b = s.DodajGeslo("b");
  s.DodajObliko("x", a, "Somei", 0, {1, 2, 3, 4, 5, 6, 7});
  s.DodajObliko("x", a, "Somer", 0, {8});
  s.DodajObliko("x", b, "Sozei", 0, {9});
  uint32_t id[4], pomeni[16];
  uint64_t prvi[4], stevila[4];
  ASSERT_EQ(s.VrniLeme("x", id, 4, prvi, stevila, pomeni, 16), 2);
  EXPECT_EQ(id[0], a);
  EXPECT_EQ(id[1], b);
  EXPECT_EQ(prvi[0], 0u);
  EXPECT_EQ(stevila[0], 7u);
  EXPECT_EQ(prvi[1], 7u);
  EXPECT_EQ(stevila[1], 1u);
  EXPECT_EQ(pomeni[6], 7u);
  EXPECT_EQ(pomeni[7], 9u);
  // The sense room fills within the second lemma: the first one counts.
  EXPECT_EQ(s.VrniLeme("x", id, 4, prvi, stevila, pomeni, 7), 1);
  EXPECT_EQ(s.VrniLeme("x", id, 4, prvi, stevila, pomeni, 6), 0);
  EXPECT_EQ(s.VrniLeme("x", id, 1, prvi, stevila, pomeni, 16), 1);
  // Without sense outputs only the lemmas.
  EXPECT_EQ(s.VrniLeme("x", id, 4, nullptr, nullptr, nullptr, 0), 2);
  EXPECT_EQ(s.VrniLeme("y", id, 4, prvi, stevila, pomeni, 16), 0);
}

TEST(PogosteBesede, FoundWithAnyCaseOfTheirFirstLetters) {
  JzTestnaZbirka z;
  uint32_t je = z.DodajBesedo("je", "biti", "Gp-ste", 0, {1, 2, 3, 4, 5, 6});
  z.DodajBesedo("je", "on", "Zotmer");
  z.DodajBesedo("&scaron;e", "&scaron;e", "Rsn");
  z.PripraviPogosteBesede({"je", "in", "&scaron;e"});
  TOznakaBesede o[4];
  TJTInicializirajOznake(o, 4);
  for (const char *b : {"je", "Je", "JE", "jE"}) {
    ASSERT_EQ(z.VrniPogosteAnalize(b, o, 4), 2) << b;
    EXPECT_EQ(o[0].idLeme, je);
    // The further senses are the copy's own.
    ASSERT_NE(o[0].dodatniPomeni, nullptr);
    EXPECT_EQ(o[0].VrniPomen(5), 6u);
    EXPECT_EQ(o[0].VrniPomen(6), 0u);
    TJTSprostiOznake(o, 2);
  }
  EXPECT_EQ(z.VrniPogosteAnalize("&Scaron;e", o, 4), 1);
  EXPECT_EQ(z.VrniPogosteAnalize("in", o, 4), 0);  // frequent, but without readings
  EXPECT_EQ(z.VrniPogosteAnalize("jez", o, 4), 0);
  EXPECT_EQ(z.VrniPogosteAnalize("Xe", o, 4), 0);
  // Less room than readings: nothing is copied.
  o[0].idLeme = 77;
  EXPECT_EQ(z.VrniPogosteAnalize("je", o, 1), 0);
  EXPECT_EQ(o[0].idLeme, 77u);
  JzTestnaZbirka brez;
  EXPECT_EQ(brez.VrniPogosteAnalize("je", o, 4), 0);
}

TEST(PovezanaOblika, TheLinkedFormsAccent) {
  JzTestnaZbirka z;
  // The entry's own pattern-data record names the linked record, whose one
  // pattern makes the form; the form's reading of that sense and tag has
  // the accent.
  uint32_t gospa = z.DodajGeslo("gospa");
  JzTestnaZbirka::T_PODATKIVZORCA lasten, povezan;
  lasten.e = 2;
  ASSERT_EQ(z.DodajPodatkeVzorca(lasten), gospa);
  uint32_t vzorec = z.DodajVzorec("gospod", {{"Somer", "gospodov"}, {"S-mei", "gospod"}});
  povezan.seznam = {vzorec};
  ASSERT_EQ(z.DodajPodatkeVzorca(povezan), 2u);
  uint32_t naglas = z.DodajNaglas("#gos|p&ocirc;d");
  uint32_t gospod = z.DodajGeslo("gospod");
  z.DodajObliko("gospod", gospod, "S-mei", 9, {5});  // another sense
  z.DodajObliko("gospod", gospod, "Somei", 8, {2});  // another tag
  z.DodajObliko("gospod", gospod, "S-mei", naglas, {2});
  uint32_t sq = z.VrniIdOznake("Sqmei");
  EXPECT_EQ(z.PoisciPovezanoObliko(1, sq, gospa), naglas);
  EXPECT_EQ(z.PoisciPovezanoObliko(0, sq, gospa), 0u);
  EXPECT_EQ(z.PoisciPovezanoObliko(1, sq, 0), 0u);
  EXPECT_EQ(z.PoisciPovezanoObliko(1, z.VrniIdOznake("Somei"), gospa), 0u);
  // A record that names itself, or a linked record without exactly one
  // pattern, links nothing.
  JzTestnaZbirka::T_PODATKIVZORCA sam;
  sam.e = 3;
  ASSERT_EQ(z.DodajPodatkeVzorca(sam), 3u);
  EXPECT_EQ(z.PoisciPovezanoObliko(1, sq, 3), 0u);
  EXPECT_EQ(z.PoisciPovezanoObliko(1, sq, 2), 0u);
}

TEST(VseOblike, FormsOfTheEntrysPatternAsLabelledTexts) {
  JzTestnaZbirka z;
  uint32_t lema = z.DodajGeslo("Ljubljana");
  uint32_t v = z.DodajVzorec("Ljubljana");
  uint32_t a = z.DodajVzorec("Ljubljane"), b = z.DodajVzorec("Ljubljani"), c = z.DodajVzorec("x"),
           d = z.DodajVzorec("Ljubljano");
  z.NastaviVzorecGesla(lema, v);
  z.NastaviSeznamOblik(v, {{0, v}, {4, a}, {7, c}, {18, b}, {16, d}});
  uint64_t vrste[8], odmiki[8];
  char besedilo[1300];
  ASSERT_EQ(z.VrniVseOblike(lema, vrste, odmiki, 8, besedilo, sizeof(besedilo)), 4);
  const uint64_t pricakovane[] = {0, 1, 2, 3};
  const char *oblike[] = {"Ljubljana", "Ljubljane", "Ljubljani", "Ljubljano"};
  EXPECT_EQ(besedilo[0], 0);
  EXPECT_EQ(odmiki[0], 1u);
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(vrste[i], pricakovane[i]) << i;
    EXPECT_STREQ(besedilo + odmiki[i], oblike[i]) << i;
  }
  EXPECT_EQ(odmiki[1], 11u);
  EXPECT_EQ(z.VrniVseOblike(lema, vrste, odmiki, 8, besedilo, 999), -1);
  EXPECT_EQ(z.VrniVseOblike(lema, vrste, odmiki, 2, besedilo, sizeof(besedilo)), -2);
  std::string dolga(600, 'a');
  uint32_t e = z.DodajVzorec(dolga), f = z.DodajVzorec(dolga);
  z.NastaviSeznamOblik(v, {{0, e}, {2, f}});
  EXPECT_EQ(z.VrniVseOblike(lema, vrste, odmiki, 8, besedilo, 1000), -3);
  EXPECT_EQ(z.VrniVseOblike(lema, vrste, odmiki, 8, besedilo, sizeof(besedilo)), 2);
  // No pattern, no forms.
  EXPECT_EQ(z.VrniVseOblike(z.DodajGeslo("brez"), vrste, odmiki, 8, besedilo, sizeof(besedilo)), 0);
}

class RUstavitev : public RKazalnikNapredka {
 public:
  bool ustavi = false;
  void SporociBesedilo(const char16_t *) override {}
  void NastaviBesedilo(const char16_t *) override {}
  void NastaviObseg(int64_t, int64_t) override {}
  void NastaviPolozaj(int64_t) override {}
  void NastaviStanje(uint8_t) override {}
  bool JePrekinjeno() override { return ustavi; }
};

TEST(Zbirka0, ParametersAndTheStopQuestion) {
  JzTestnaZbirka z;
  z.NastaviParameter(0, 11);
  z.NastaviParameter(92, 7);
  EXPECT_EQ(z.VrniParameter(0), 11);
  EXPECT_EQ(z.VrniParameter(92), 7);
  EXPECT_EQ(z.VrniParameter(93), 0);
  EXPECT_EQ(z.VrniParameter(-1), 0);
  EXPECT_EQ(z.Stanje, 0);
  EXPECT_EQ(z.Nastavitve, &z.parametri);

  EXPECT_FALSE(z.JePrekinjeno());
  RUstavitev u;
  z.parametri.napredek = &u;
  EXPECT_FALSE(z.JePrekinjeno());
  u.ustavi = true;
  EXPECT_TRUE(z.JePrekinjeno());
  z.Nastavitve = nullptr;
  EXPECT_FALSE(z.JePrekinjeno());
}

}  // namespace
