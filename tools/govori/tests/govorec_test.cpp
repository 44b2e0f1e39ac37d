// The speaker's pipeline over stand-ins of the analyser and the
// grapheme-to-phoneme stage, with the synthetic voice: a text in several
// blocks, pipelined and serial alike, events at positions of the whole
// text, an abort, and failures named by their part.
#include "tools/govori/govorec.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <sstream>

#include "engine/tests/support/laznihmm.h"
#include "platform/codepage.h"
#include "testsupport/temp_folder.h"
#include "tools/govori/tests/support/lazni.h"

namespace {

std::string Besedilo(size_t n) {
  const char *povedi[] = {"Dober dan, kako si danes? ", "Danes je lep dan. ", "Janez je doma!\n\n",
                          "Vsi berejo knjige in pesmi. "};
  std::string s;
  for (int i = 0; s.size() < n; ++i) s += povedi[i % 4];
  return s;
}

struct Izid {
  T_IZIDGOVORA izid;
  uint64_t hash = 0, vzorcev = 0;
  std::string dogodki;
  int blokov = 0;
  size_t najdaljsiBlok = 0;
};

class GovorecNiti : public ::testing::Test {
 protected:
  void SetUp() override {
    T_DELGOVORCA del;
    ASSERT_EQ(govorec.Inicializiraj(&del), 0);
    RNizU glas(ORATEL_SYNTHETIC_VOICE, SIZE_MAX, CP_UTF8);
    ASSERT_EQ(govorec.NaloziGlas(glas.VrniNiz(), &del), 0);
    ASSERT_EQ(govorec.VrniFrekvenco(16000), 16000u);
  }
  void TearDown() override { govorec.Sprosti(); }

  Izid Govori(const std::string &besedilo, bool cevovodno, size_t blok = 2048,
              std::function<void(ROraObvestilnikAkcij &)> poZvoku = {}) {
    Izid izid;
    lazni::RSled sled;
    std::string napaka;
    std::unique_ptr<RDogodkiGovora> dogodki(RDogodkiGovora::Odpri(mapa / "dogodki.tsv", &napaka));
    EXPECT_TRUE(dogodki) << napaka;
    ROraObvestilnikAkcij obvestilnik;
    obvestilnik.NastaviFrekvencoVzorcenja(16000);
    ROraStZapisovalnikPcm &z = govorec.Zapisovalnik();
    z.NastaviIzhod(&sled, dogodki.get());
    z.poZvoku = [&] {
      if (poZvoku) poZvoku(obvestilnik);
    };
    lazni::RAnalizator analizator;
    RVirPovediT<lazni::RAnalizator> vir(analizator);
    RBralnikBesedila bralnik({}, blok);
    bralnik.NastaviBesedilo(besedilo);
    izid.izid = govorec.Govori(vir, bralnik, obvestilnik, cevovodno);
    z.NastaviIzhod(nullptr, nullptr);
    z.poZvoku = nullptr;
    dogodki->Zapri();
    std::ifstream f(mapa / "dogodki.tsv");
    izid.dogodki.assign(std::istreambuf_iterator<char>(f), {});
    izid.hash = sled.hash;
    izid.vzorcev = sled.Written();
    izid.blokov = analizator.blokov;
    izid.najdaljsiBlok = analizator.najdaljsiBlok;
    return izid;
  }

  oratel_test::TempFolder mapa;
  lazni::RGrafon grafon;
  RGovorec govorec{&grafon};
};

}  // namespace

TEST_F(GovorecNiti, BlocksSpeakTheWholeTextAndBothModesGiveTheSameBytes) {
  const std::string utf8 = Besedilo(6000);
  Izid cevovod = Govori(utf8, true);
  ASSERT_EQ(cevovod.izid.vrsta, IZID_KONCANO);
  EXPECT_EQ(cevovod.blokov, 4);  // a short first block, then 2 kB ones
  EXPECT_LE(cevovod.najdaljsiBlok, 2048u);
  EXPECT_GT(cevovod.vzorcev, 16000u * 60);

  Izid zaporedno = Govori(utf8, false);
  ASSERT_EQ(zaporedno.izid.vrsta, IZID_KONCANO);
  EXPECT_EQ(zaporedno.hash, cevovod.hash);
  EXPECT_EQ(zaporedno.vzorcev, cevovod.vzorcev);
  EXPECT_TRUE(zaporedno.dogodki == cevovod.dogodki);  // too long to print

  // Every word event names its word at its place in the whole text, in
  // order, and the last ends where the last word does.
  const std::u16string t = Utf8ToUtf16(utf8);
  std::istringstream vrstice(cevovod.dogodki);
  std::string vrstica;
  uint64_t besed = 0, prejsnji = 0, konec = 0;
  while (std::getline(vrstice, vrstica)) {
    std::istringstream v(vrstica);
    std::string odmik, vrsta, beseda;
    uint64_t zacetek, dolzina;
    v >> odmik >> vrsta;
    if (vrsta != "word") continue;
    v >> zacetek >> dolzina >> beseda;
    ASSERT_LE(zacetek + dolzina, t.size()) << vrstica;
    EXPECT_EQ(Utf16ToUtf8(t.substr(zacetek, dolzina)), beseda) << vrstica;
    EXPECT_GE(zacetek, prejsnji);
    prejsnji = zacetek;
    konec = zacetek + dolzina;
    ++besed;
  }
  std::istringstream besede(utf8);
  uint64_t vBesedilu = 0;
  for (std::string b; besede >> b;) ++vBesedilu;
  EXPECT_EQ(besed, vBesedilu);
  EXPECT_EQ(konec, t.find_last_of(u"abcdefghijklmnopqrstuvwxyz") + 1);
}

TEST_F(GovorecNiti, AnAbortEndsTheTextInItsBlock) {
  Izid izid = Govori(Besedilo(6000), true, 2048, [](ROraObvestilnikAkcij &o) { o.Prekini(); });
  EXPECT_EQ(izid.izid.vrsta, IZID_USTAVLJENO);
  EXPECT_EQ(izid.blokov, 1);
  EXPECT_GT(izid.vzorcev, 0u);
  EXPECT_LT(izid.vzorcev, 16000u * 10);
}

TEST_F(GovorecNiti, FailuresAreNamedByTheirPart) {
  grafon.napakaPri = u"knjige";
  for (bool cevovodno : {true, false}) {
    Izid izid = Govori(Besedilo(6000), cevovodno);
    EXPECT_EQ(izid.izid.vrsta, IZID_NAPAKA);
    EXPECT_EQ(izid.izid.status, ORA_E_PRETVORBA);
    EXPECT_EQ(govorec.DelIzida(izid.izid), GOVOREC_GRAFON);
    EXPECT_STREQ(ImeDelaGovorca(GOVOREC_GRAFON), "the grapheme-to-phoneme stage");
  }
  T_DELGOVORCA del;
  EXPECT_LT(govorec.NaloziGlas(u"/nonexistent/Tonovec.tnv", &del), 0);
  EXPECT_EQ(del, GOVOREC_PROZODIJA);
}

namespace {
// The speaker with an HMM voice, through the engine's stand-in of the
// plug-in (10 samples a phoneme at 32000 Hz, every call logged).
class GovorecHMM : public lazni::Vticnik {
 protected:
  void SetUp() override {
    lazni::Vticnik::SetUp();
    T_DELGOVORCA del;
    ASSERT_EQ(govorec.Inicializiraj(&del), 0);
  }
  void TearDown() override {
    govorec.Sprosti();
    lazni::Vticnik::TearDown();
  }

  T_IZIDGOVORA Govori(const std::string &besedilo, float hitrost, bool cevovodno, lazni::RSled &sled) {
    ROraObvestilnikAkcij obvestilnik;
    obvestilnik.NastaviFrekvencoVzorcenja(static_cast<int32_t>(govorec.VrniFrekvenco(16000)));
    obvestilnik.NastaviHitrost(hitrost);
    govorec.Zapisovalnik().NastaviIzhod(&sled, nullptr);
    lazni::RAnalizator analizator;
    RVirPovediT<lazni::RAnalizator> vir(analizator);
    RBralnikBesedila bralnik;
    bralnik.NastaviBesedilo(besedilo);
    T_IZIDGOVORA izid = govorec.Govori(vir, bralnik, obvestilnik, cevovodno);
    govorec.Zapisovalnik().NastaviIzhod(nullptr, nullptr);
    return izid;
  }

  // The options sent and the syntheses since the last call.
  std::vector<std::string> Moznosti() {
    std::vector<std::string> v;
    for (const std::string &vrstica : Dnevnik())
      if (vrstica.rfind("opt ", 0) == 0)
        v.push_back(vrstica.substr(4));
      else if (vrstica.rfind("synth", 0) == 0)
        v.push_back("synth");
    return v;
  }

  lazni::RGrafon grafon;
  RGovorec govorec{&grafon};
};
}  // namespace

TEST_F(GovorecHMM, TheHmmVoiceSpeaksAtItsOwnRateInPlaceOfTheDiphoneVoice) {
  ASSERT_EQ(govorec.NaloziGlasHMM(u"glas.lrt", 1.5f), 0);
  EXPECT_TRUE(govorec.JeHMM());
  EXPECT_EQ(govorec.VrniFrekvenco(16000), 32000u);
  EXPECT_EQ(Dnevnik().front(), "init glas.lrt");

  // A short sentence is capped at 3^0.1 of the speed; the next, longer one
  // gets the full rate again, times the voice's own 1.5 both times. The
  // pitch and rate commands of a sentence's units stay with the plug-in, so
  // the global options follow every sentence again.
  const float hitrost = static_cast<float>(std::sqrt(3.0));
  lazni::RSled cevovod, zaporedno;
  ASSERT_EQ(Govori("Da. Dober dan je lep.", hitrost, true, cevovod).vrsta, IZID_KONCANO);
  EXPECT_EQ(Moznosti(), (std::vector<std::string>{"hitrost=2.598076", "hitrost=1.674185", "synth",
                                                  "hitrost=1.674185", "visina=0.000000", "hitrost=2.598076",
                                                  "synth", "hitrost=2.598076", "visina=0.000000"}));
  // The rate sent last is kept: a serial run starts with the cap, and
  // speaks the same samples.
  ASSERT_EQ(Govori("Da. Dober dan je lep.", hitrost, false, zaporedno).vrsta, IZID_KONCANO);
  EXPECT_EQ(Moznosti(),
            (std::vector<std::string>{"hitrost=1.674185", "synth", "hitrost=1.674185", "visina=0.000000",
                                      "hitrost=2.598076", "synth", "hitrost=2.598076", "visina=0.000000"}));
  EXPECT_GT(cevovod.Written(), 0u);
  EXPECT_EQ(zaporedno.Written(), cevovod.Written());
  EXPECT_EQ(zaporedno.hash, cevovod.hash);

  // A failed synthesis is the HMM stage's, in either mode.
  Nastavi("2.0", "32000", lazni::BREZ_VZORCEV);
  for (bool cevovodno : {true, false}) {
    lazni::RSled sled;
    T_IZIDGOVORA izid = Govori("Dober dan.", 1.0f, cevovodno, sled);
    EXPECT_EQ(izid.vrsta, IZID_NAPAKA);
    EXPECT_EQ(izid.status, ORA_E_SINTEZA);
    EXPECT_EQ(govorec.DelIzida(izid), GOVOREC_HMM);
  }

  // The diphone voice takes over again once loaded.
  T_DELGOVORCA del;
  RNizU glas(ORATEL_SYNTHETIC_VOICE, SIZE_MAX, CP_UTF8);
  ASSERT_EQ(govorec.NaloziGlas(glas.VrniNiz(), &del), 0);
  EXPECT_FALSE(govorec.JeHMM());
  EXPECT_EQ(govorec.VrniFrekvenco(16000), 16000u);
}

TEST_F(GovorecHMM, AVoiceThePlugInCannotLoadIsRefused) {
  Nastavi(nullptr, "32000");
  EXPECT_EQ(govorec.NaloziGlasHMM(u"glas.lrt", 0), ORA_E_VTICNIK_GLAS);
  EXPECT_FALSE(govorec.JeHMM());
  SprostiVticnikHMM();
  EXPECT_EQ(govorec.NaloziGlasHMM(u"glas.lrt", 0), ORA_E_NI_VTICNIKA);
}

// The caller's normaliser stands first behind the analyser, on its own
// thread in the pipeline.
TEST(GovorecNormalizatorNiti, TheCallersNormaliserIsTheFirstStage) {
  struct RNormalizator : ROraStopnja {
    RNormalizator() : ROraStopnja(RAVEN_BESEDILO, RAVEN_NORMALIZIRANO) {}
    int32_t ObdelajElement() override {
      auto *b = dynamic_cast<const ROraElBeseda *>(vozlisce_->vrednost);
      if (b && std::u16string(b->besedilo.VrniNiz(), b->besedilo.VrniDolzino()) == u"lep")
        return ORA_E_PRETVORBA;
      return ROraStopnja::ObdelajElement();
    }
  } normalizator;
  lazni::RGrafon grafon;
  RGovorec govorec(&grafon, nullptr, &normalizator);
  T_DELGOVORCA del;
  ASSERT_EQ(govorec.Inicializiraj(&del), 0);
  RNizU glas(ORATEL_SYNTHETIC_VOICE, SIZE_MAX, CP_UTF8);
  ASSERT_EQ(govorec.NaloziGlas(glas.VrniNiz(), &del), 0);
  for (bool cevovodno : {true, false}) {
    lazni::RSled sled;
    ROraObvestilnikAkcij obvestilnik;
    obvestilnik.NastaviFrekvencoVzorcenja(16000);
    govorec.Zapisovalnik().NastaviIzhod(&sled, nullptr);
    lazni::RAnalizator analizator;
    RVirPovediT<lazni::RAnalizator> vir(analizator);
    RBralnikBesedila bralnik({}, 2048);
    bralnik.NastaviBesedilo("Dober dan. Danes je lep dan.");
    T_IZIDGOVORA izid = govorec.Govori(vir, bralnik, obvestilnik, cevovodno);
    govorec.Zapisovalnik().NastaviIzhod(nullptr, nullptr);
    EXPECT_EQ(izid.vrsta, IZID_NAPAKA);
    EXPECT_EQ(izid.status, ORA_E_PRETVORBA);
    EXPECT_EQ(govorec.DelIzida(izid), GOVOREC_NORMALIZATOR);
    EXPECT_STREQ(ImeDelaGovorca(GOVOREC_NORMALIZATOR), "the normaliser");
  }
  govorec.Sprosti();
}
