// "Dober dan." from text to prosody over the data the build makes: the
// front analyser on the collection (Podatki/LRSLSL.TPZ), grapheme-to-
// phoneme, and the prosody of the Slovenian voice (Tonovec.tnv, whose
// parameters are tools/glas/prozodija.txt). The test fails when the
// collection or the voice is missing.
#include <gtest/gtest.h>

#include <cmath>
#include <iterator>
#include <vector>

#include "engine/analiza/analizator.h"
#include "engine/stopnje/grafon/grafon.h"
#include "engine/stopnje/normalizator/besednik.h"
#include "engine/stopnje/prozodija/prozodija.h"
#include "engine/tests/data/podatki.h"
#include "lang/interface/zagon.h"

namespace {

class ProzodijaBesedila : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(podatkipomoc::ZacniKnjiznico());
    zagnana_ = true;
    ASSERT_EQ(analizator.Inicializiraj(), 0);
    normalizator.moznosti = T_ORAMOZNOSTIBRANJA::Privzete();
    ASSERT_EQ(normalizator.Inicializiraj(), 0);
    ASSERT_EQ(grafon.Inicializiraj(), 0);
    ASSERT_EQ(prozodija.Inicializiraj(), 0) << "the voice " ORATEL_VOICE " (festvox-czech-ph) is missing";
  }
  void TearDown() override {
    for (ROraPoved *p : povedi) delete p;
    prozodija.Sprosti();
    grafon.Sprosti();
    normalizator.Sprosti();
    analizator.Sprosti();
    if (zagnana_) TJTZakljuci();
  }

  // The text's sentences through every stage up to prosody.
  void Govori(const std::u16string &t) {
    ASSERT_EQ(analizator.NastaviBesedilo(t.c_str(), t.size()), 0);
    RDinTabela<ROraPoved *> izhod;
    int32_t s = 0;
    while (s >= 0) {
      s = analizator.RazcleniBesedilo(izhod, nullptr);
      for (ROraPoved *p : izhod) povedi.push_back(p);
      izhod.OdstraniVse();
    }
    ASSERT_EQ(s, ORA_E_KONEC_BESEDILA);
    for (ROraPoved *p : povedi)
      for (ROraStopnja *stopnja :
           {static_cast<ROraStopnja *>(&normalizator), static_cast<ROraStopnja *>(&grafon),
            static_cast<ROraStopnja *>(&prozodija)}) {
        ASSERT_EQ(stopnja->ZacniPoved(p, &obvestilnik), 0);
        ASSERT_EQ(stopnja->ObdelajPoved(), 0);
      }
  }

  ROraAnalizator analizator;
  // The speaker's normaliser; the options are their defaults.
  ROraStBesednik normalizator;
  ROraStGraFon grafon;
  ROraStProzodija prozodija{u"" ORATEL_VOICE};
  ROraObvestilnik obvestilnik;
  std::vector<ROraPoved *> povedi;

 private:
  bool zagnana_ = false;
};

}  // namespace

TEST_F(ProzodijaBesedila, DoberDanGetsDurationsAndPitchOnEveryVowel) {
  Govori(u"Dober dan.");
  ASSERT_EQ(povedi.size(), 1u);
  EXPECT_EQ(povedi[0]->raven, RAVEN_PROZODIJA);

  // The rule accents stress "Dober" on its first syllable (an adjective's
  // stem before -er). The phonemes it shares with the hand-built sentence
  // of prozodija_test.cpp keep the durations worked out there; "o: and E
  // take their slots with the word's offset, b lies on the line between
  // their targets, and the statement's contour scales them all.
  const struct {
    const char *ime;
    double trajanje, f0;
  } zlati[] = {{"d", 56.6103, 138.72},     {"\"o:", 139.7227, 144.8234}, {"b", 58.0868, 137.4707},
               {"E", 72.4969, 133.3018},   {"r", 70.8723, 123.2453},     {"d", 70.7629, 121.1327},
               {"\"a:", 207.5176, 130.56}, {"n", 79.3227, 110.8112},     {"_", 300, 0}};
  size_t i = 0;
  for (auto *v = povedi[0]->elementi.VrniPrvo(); v; v = v->naslednje) {
    auto *f = dynamic_cast<const ROraElFonem *>(v->vrednost);
    if (!f) continue;
    ASSERT_LT(i, std::size(zlati));
    const char *ime = VrniImeFonema(f->koda);
    EXPECT_STREQ(ime, zlati[i].ime) << i;
    EXPECT_NEAR(f->trajanje, zlati[i].trajanje, 1e-3) << ime;
    EXPECT_NEAR(f->f0, zlati[i].f0, 1e-3) << ime;
    EXPECT_TRUE(std::isfinite(f->trajanje) && f->trajanje > 0) << ime;
    EXPECT_TRUE(std::isfinite(f->f0)) << ime;
    if (RazrediFonemov[f->koda][0] == 'V') {
      EXPECT_GT(f->f0, 0) << ime;
    }
    ++i;
  }
  EXPECT_EQ(i, std::size(zlati));
}

TEST_F(ProzodijaBesedila, RealSentencesChooseTheirPhraseTypes) {
  // The front analyser's start flags choose no type for these; the mark at
  // the end and a question word do: 0 statement, 1 yes/no question, 2 with
  // a question word, 3 goes on, 4 exclamation.
  const struct {
    const char16_t *besedilo;
    std::vector<int32_t> tipi;
  } primeri[] = {
      {u"Vlak je pri\u0161el.", {0}},
      {u"Vlak je pri\u0161el?", {1}},
      {u"Ali \u017eelite shraniti spremembe?", {1}},
      {u"Kje si danes?", {2}},
      {u"Kako se ima\u0161?", {2}},
      {u"Kdo je pri\u0161el?", {2}},
      // The front analyser's flags take these for exclamations.
      {u"Si ti?", {1}},
      {u"Je res?", {1}},
      {u"Pridi takoj!", {4}},
      {u"Dober dan, gospod Novak.", {3, 0}},
      {u"Ali \u017eelite po\u010dakati, da se natisnejo?", {3, 1}},
  };
  for (const auto &p : primeri) {
    SCOPED_TRACE(testing::Message() << "case " << (&p - primeri));
    for (ROraPoved *s : povedi) delete s;
    povedi.clear();
    Govori(p.besedilo);
    ASSERT_EQ(povedi.size(), 1u);
    // The stage frees its tables after a sentence: build them again over
    // the sentence as the stage met it.
    povedi[0]->raven = RAVEN_FONEMI;
    ASSERT_EQ(prozodija.ZacniPoved(povedi[0], &obvestilnik), 0);
    ASSERT_EQ(prozodija.ZgradiTabele(), 0);
    std::vector<int32_t> tipi;
    for (const T_ORAPROSTAVEK &s : prozodija.VrniStavke()) tipi.push_back(s.tip);
    EXPECT_EQ(tipi, p.tipi);
  }
}
