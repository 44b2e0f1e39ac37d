// Speech through the Slovenian diphone voice built at set-up: generator,
// TD-PSOLA and the dynamic range control on a sentence with fixed prosody.
// These tests fail, never skip, when the voice's package is missing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/model/glas/difoni.h"
#include "engine/model/glas/glas.h"
#include "engine/stopnje/glasnost/glasnost.h"
#include "engine/stopnje/sinteza/generator.h"
#include "engine/stopnje/sinteza/tdpsola.h"
#include "engine/tests/support/pomocsinteze.h"
#include "testsupport/sound_measures.h"

using namespace sinteza_test;

namespace {
const char kBrez[] = "festvox-czech-ph must be installed (setup.sh installs it) before the build";

// _ d "o: b @ r d "a: n _ as the prosody stage gives it with the voice's
// durations: ms, and F0 targets interpolated over the consonants.
const std::vector<T_FON> kDoberDan = {{61, 0, 100},  {11, 130, 65}, {39, 150, 140}, {4, 140, 55},
                                      {19, 125, 70}, {46, 125, 50}, {11, 130, 55},  {3, 140, 155},
                                      {35, 110, 60}, {61, 0, 400}};

RNizU Pot(const std::string &s) { return RNizU(s.c_str(), SIZE_MAX, 65001); }

struct Izid {
  int32_t stanje = 0;
  std::vector<std::string> difoni;
  std::vector<size_t> dolzine;
  std::vector<float> periode;
  std::vector<int16_t> vzorci;
};

Izid Govori(ROraStGenerator &generator, int32_t fs) {
  Izid izid;
  ROraStTDPSOLA<ROraStTDPSOLAPer4, ROraStTDPSOLANPer1> psola;
  ROraStGlasnostDRC drc;
  EXPECT_EQ(psola.Inicializiraj(), 0);
  Obvestilnik o(fs);
  ROraPoved p;
  DodajFoneme(p, kDoberDan);
  izid.stanje = Obdelaj(generator, p, o);
  if (izid.stanje < 0) return izid;
  for (auto *d : Elementi<ROraElDifon>(p)) izid.difoni.push_back(d->difon->oznaka);
  EXPECT_EQ(Obdelaj(psola, p, o), 0);
  EXPECT_EQ(Obdelaj(drc, p, o), 0);
  for (auto *z : Elementi<ROraElZvokFonema>(p)) {
    izid.dolzine.push_back(z->vzorci.VrniStevilo());
    izid.periode.push_back(z->perioda);
    izid.vzorci.insert(izid.vzorci.end(), z->vzorci.begin(), z->vzorci.end());
  }
  return izid;
}
}  // namespace

TEST(SlovenskiGlasSinteza, DoberDanAtBothRates) {
  ASSERT_TRUE(std::filesystem::exists(ORATEL_VOICE)) << kBrez;
  ROraStGenerator generator(Pot(ORATEL_VOICE).VrniNiz());
  ASSERT_EQ(generator.Inicializiraj(), 0);
  ASSERT_EQ(generator.VrniFrekvencoVzorcenja(22050), 44100u);
  const std::vector<std::string> difoni = {"_-d", "d-\"o:", "\"o:-b", "b-@", "@-r",
                                           "r-d", "d-\"a:", "\"a:-n", "n-_", "_-_"};
  struct Pricakovano {
    int32_t fs;
    std::vector<size_t> dolzine;
  };
  const Pricakovano primeri[] = {
      {16000, {1600, 1102, 2367, 1037, 1273, 892, 976, 2627, 1176, 6400}},
      {44100, {4410, 3374, 6503, 2866, 3511, 2460, 2691, 7259, 2851, 17640}},
  };
  for (const Pricakovano &pr : primeri) {
    SCOPED_TRACE(pr.fs);
    Izid izid = Govori(generator, pr.fs);
    ASSERT_EQ(izid.stanje, 0);
    EXPECT_EQ(izid.difoni, difoni);
    EXPECT_EQ(izid.dolzine, pr.dolzine);
    ASSERT_EQ(izid.dolzine.size(), kDoberDan.size());
    // Pauses last exactly their duration; a voiced phoneme holds whole
    // periods between its recorded head and tail, at least one, so it
    // comes out up to two periods longer than its duration, never shorter.
    for (size_t i = 0; i < kDoberDan.size(); ++i) {
      double zeleno = pr.fs * static_cast<double>(kDoberDan[i].trajanje) / 1000;
      double n = static_cast<double>(izid.dolzine[i]);
      if (kDoberDan[i].koda == FONEM_PREMOR) {
        EXPECT_NEAR(n, zeleno, 1) << i;
        continue;
      }
      EXPECT_GT(izid.periode[i], 0) << i;
      EXPECT_GE(n, zeleno - 1) << i;
      EXPECT_LE(n, zeleno + 2 * izid.periode[i]) << i;
    }
    // Speech between the pauses, at or below the loudness target.
    size_t od = izid.dolzine[0], do_ = izid.vzorci.size() - izid.dolzine.back();
    double v = 0;
    for (size_t i = od; i < do_; ++i) v += static_cast<double>(izid.vzorci[i]) * izid.vzorci[i];
    double rms = std::sqrt(v / static_cast<double>(do_ - od)) / 32767;
    EXPECT_GT(rms, 0.02);
    EXPECT_LT(rms, 0.54);
  }
}

TEST(SlovenskiGlasSinteza, AVoiceCutInsideItsDataFailsTheSentenceWithTheFilesStatus) {
  ASSERT_TRUE(std::filesystem::exists(ORATEL_VOICE)) << kBrez;
  oratel_test::TempFolder mapa;
  std::string kopija = mapa / "Tonovec.tnv";
  std::filesystem::copy_file(ORATEL_VOICE, kopija);
  ROraStGenerator generator(Pot(kopija).VrniNiz());
  ASSERT_EQ(generator.Inicializiraj(), 0);
  // The records stay, the waveforms they point at are gone.
  const T_NABORDIFONOV *nabor = generator.VrniNabor(0);
  int64_t konecZapisov = nabor->zapisi[0].odmik;
  std::filesystem::resize_file(kopija, static_cast<uintmax_t>(konecZapisov + 16));
  Izid izid = Govori(generator, 16000);
  EXPECT_LT(izid.stanje, 0);
  EXPECT_NE(izid.stanje, ORA_E_NI_DIFONA);
  EXPECT_EQ(izid.stanje, NAPAKA_KONECPODATKOV) << std::hex << izid.stanje;
}

TEST(SlovenskiGlasSinteza, NoUnitLeavesANearSilentStretchInsideVoicing) {
  // Every voiced part of the 16 kHz set as both halves of a phoneme, spoken
  // at the recorded pitch and below it (the new period 1.5 times the
  // recorded): between the first and the last epoch the sound never steps
  // from a quarter of the phoneme's peak into a stretch of a quarter
  // period near silence (within 1/50 of the peak). Voiced closures and
  // decays are quiet too, but they fade.
  ASSERT_TRUE(std::filesystem::exists(ORATEL_VOICE)) << kBrez;
  RMedFizDatoteka datoteka;
  ASSERT_EQ(OdpriDatotekoGlasu(datoteka, Pot(ORATEL_VOICE).VrniNiz()), 0);
  RNaboriDifonov nabori;
  ASSERT_EQ(PreberiNaboreDifonov(datoteka, nabori), 0);
  ASSERT_EQ(nabori[0].frekvenca, 16000u);
  ROraStTDPSOLA<ROraStTDPSOLAPer4, ROraStTDPSOLANPer1> psola;
  ASSERT_EQ(psola.Inicializiraj(), 0);
  size_t preverjenih = 0;
  std::vector<std::string> slabi;
  for (const T_ORASIGDIFONDAT &z : nabori[0].zapisi)
    for (bool desni : {false, true}) {
      ROraElZvokFonemaDi zvok;
      ASSERT_EQ(PreberiDelDifona(datoteka, z, desni, zvok.leva), 0);
      if (zvok.leva.oznake.VrniStevilo() == 0) continue;
      zvok.desna = zvok.leva;
      for (float faktor : {1.0f, 1.5f}) {
        ROraElZvokFonema izhod;
        psola.SintetizirajFonem(zvok, {16000 / zvok.leva.perioda / faktor, 120, 16000}, izhod);
        size_t k = izhod.oznake.VrniStevilo();
        ASSERT_GE(k, 2u) << z.oznaka;
        int vrh = 0;
        for (int16_t v : izhod.vzorci) vrh = std::max(vrh, std::abs(static_cast<int>(v)));
        size_t tiho = oratel_test::LongestQuietRunAfterAStep(izhod.vzorci.VrniElemente(), izhod.oznake[0],
                                                             izhod.oznake[k - 1], vrh / 50, vrh / 4);
        ++preverjenih;
        if (tiho >= izhod.perioda / 4)
          slabi.push_back(std::string(z.oznaka) + (desni ? " right" : " left") + " x" +
                          std::to_string(faktor) + ": " + std::to_string(tiho) + " of " +
                          std::to_string(izhod.perioda));
      }
    }
  EXPECT_GT(preverjenih, 2000u);
  EXPECT_TRUE(slabi.empty()) << slabi.size() << " parts, first " << slabi.front();
}
