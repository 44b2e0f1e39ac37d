/*
 * Checks the states of the prosody stage around its rules: loading a block from a voice file,
 * finding the voice's path, stopping, leaving fixed values alone and keeping results finite. A
 * stage goes through Inicializiraj or a load from memory, then ZacniPoved, then ObdelajPoved, and
 * the level of the sentence tells the outcome: it becomes RAVEN_PROZODIJA after a full run and
 * stays RAVEN_FONEMI after a refusal or a stop. Some tests build a stage of their own on a
 * temporary file, the others use the fixture's.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <limits>
#include <string>

#include "engine/tests/stopnje/prozodija/gradnik.h"
#include "lang/interface/zagon.h"
#include "testsupport/temp_folder.h"

using testni::ProzodijaTest;
using testni::RGradnikPovedi;

namespace {
constexpr float kNan = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

// A voice file on disk: an NDI chunk and, when given, a PRO chunk.
std::u16string PisiGlas(const oratel_test::TempFolder &mapa, const std::string &ime,
                        const T_ORAPROZODIJA *p) {
  RPomDatoteka d;
  RPisecGlasu pisec(d);
  pisec.PisiFormat(16000);
  if (p) pisec.PisiProzodijo(*p);
  std::string pot = mapa / ime;
  // The stream is a temporary and closes at the end of this statement, so the whole file is on
  // disk before its path is returned.
  std::ofstream(pot, std::ios::binary).write(static_cast<const char *>(d.VrniPodatke()), d.VrniVelikost());
  return std::u16string(pot.begin(), pot.end());
}

// True only if every byte is zero, the state in which a refused block leaves the stage.
bool JeNic(const T_ORAPROZODIJA &p) {
  for (uint8_t b : p.bajti)
    if (b) return false;
  return true;
}

void PreberiPoved(RGradnikPovedi &g) { g.Stavek().Beseda("d \"o: | b @ r").Beseda("d \"a: n").Locilo(3); }
}  // namespace

using ProzodijaStanja = ProzodijaTest;

TEST_F(ProzodijaStanja, InitialisationTakesTheFirstBlockWithAUsableTempo) {
  oratel_test::TempFolder mapa;
  ASSERT_TRUE(mapa.Ok());
  struct Primer {
    const char *ime;
    float tempo;  // NaN here means: no PRO chunk at all
    bool brezBloka;
    int32_t stanje;
  } primeri[] = {
      {"without a block", 1, true, ORA_E_NI_BLOKA},
      {"tempo 0", 0, false, ORA_E_POKVARJENA_DATOTEKA},
      {"tempo -1", -1, false, ORA_E_POKVARJENA_DATOTEKA},
      {"tempo NaN", kNan, false, ORA_E_POKVARJENA_DATOTEKA},
      {"tempo inf", kInf, false, ORA_E_POKVARJENA_DATOTEKA},
      {"tempo 0.5", 0.5f, false, 0},
  };
  for (const Primer &pr : primeri) {
    T_ORAPROZODIJA q = p;
    q.Nastavi<float>(pro::TEMPO, pr.tempo);
    // Only brezBloka leaves the PRO chunk out; the row with a NaN tempo writes one and is refused
    // for its value. The same file is overwritten for each row.
    ROraStProzodija s(PisiGlas(mapa, "glas.tnv", pr.brezBloka ? nullptr : &q).c_str());
    EXPECT_EQ(s.Inicializiraj(), pr.stanje) << pr.ime;
    if (pr.stanje == 0) {
      EXPECT_EQ(std::memcmp(s.VrniProzodijo().bajti, q.bajti, VELIKOST_PROZODIJE), 0) << pr.ime;
    } else {
      EXPECT_TRUE(JeNic(s.VrniProzodijo())) << pr.ime;
    }
    // A stage without a usable block touches no sentence.
    RGradnikPovedi g;
    PreberiPoved(g);
    ASSERT_EQ(s.ZacniPoved(&g.poved, &obvestilnik), 0);
    // Whatever the reason for the refusal at loading, processing reports the missing block.
    EXPECT_EQ(s.ObdelajPoved(), pr.stanje == 0 ? 0 : ORA_E_NI_BLOKA) << pr.ime;
    EXPECT_EQ(g.poved.raven, pr.stanje == 0 ? RAVEN_PROZODIJA : RAVEN_FONEMI) << pr.ime;
  }
}

TEST_F(ProzodijaStanja, AFileThatCannotBeOpenedKeepsTheBlockInHand) {
  oratel_test::TempFolder mapa;
  ASSERT_TRUE(mapa.Ok());
  std::u16string pot = PisiGlas(mapa, "glas.tnv", &p);
  ROraStProzodija s(pot.c_str());
  ASSERT_EQ(s.Inicializiraj(), 0);
  // Removing the file after a good start makes the second call fail on opening. This must differ
  // from a file without a block: the error is another one, and the block already loaded stays and
  // still serves a sentence.
  std::remove((mapa / "glas.tnv").c_str());
  int32_t stanje = s.Inicializiraj();
  EXPECT_LT(stanje, 0);
  EXPECT_NE(stanje, ORA_E_NI_BLOKA);
  EXPECT_EQ(std::memcmp(s.VrniProzodijo().bajti, p.bajti, VELIKOST_PROZODIJE), 0);
  RGradnikPovedi g;
  PreberiPoved(g);
  ASSERT_EQ(s.ZacniPoved(&g.poved, &obvestilnik), 0);
  EXPECT_EQ(s.ObdelajPoved(), 0);
}

TEST_F(ProzodijaStanja, WithoutAPathTheVoiceLiesInTheDataFolder) {
  // Builds a new stage for each question, so that the path reflects the language library's state
  // at that moment.
  auto pot = [] {
    ROraStProzodija s;
    EXPECT_EQ(s.VrniVhodnoRaven(), RAVEN_FONEMI);
    EXPECT_EQ(s.VrniIzhodnoRaven(), RAVEN_PROZODIJA);
    return std::u16string(s.VrniPot().VrniNiz());
  };
  EXPECT_EQ(pot(), u"Tonovec.tnv");
  // The language library's collection folder, with or without its '/'.
  for (const char16_t *mapa : {u"/srv/oratel/Podatki/", u"/srv/oratel/Podatki"}) {
    // Each folder is set by a start of the library and given up by TJTZakljuci, so the next round
    // begins from the state without one. Both spellings must give a path with a single '/' before
    // the file name.
    ASSERT_EQ(TJTInicializiraj(nullptr, mapa, nullptr, nullptr, nullptr, 0, 0), 0);
    EXPECT_EQ(pot(), u"/srv/oratel/Podatki/Tonovec.tnv");
    ASSERT_EQ(TJTZakljuci(), 0);
  }
}

TEST_F(ProzodijaStanja, StopFlagStopsTheStepsAndKeepsTheLevel) {
  // Stopped before the start, and stopped by the caller while the default
  // values are set (at the first record's question for the rate).
  for (int ustaviPri : {0, 1}) {
    RGradnikPovedi g;
    PreberiPoved(g);
    Zacni(g);
    // The counter goes up before it is compared, so the first question is number 1 and a setting
    // of 0 never matches; in that round only the call of Ustavi below can stop the stage.
    obvestilnik.vprasanj = 0;
    obvestilnik.stopnja = &stopnja;
    obvestilnik.ustaviPri = ustaviPri;
    if (ustaviPri == 0) stopnja.Ustavi();
    EXPECT_EQ(stopnja.ObdelajPoved(), ORA_E_PREKINJENO) << ustaviPri;
    EXPECT_EQ(g.poved.raven, RAVEN_FONEMI);
    // A stopped run must leave its tables empty, not half filled.
    EXPECT_EQ(stopnja.VrniFoneme().VrniStevilo(), 0u);
    // The fixture's stage serves both rounds, so the flag is cleared to keep this stop from
    // reaching the next one.
    stopnja.PocistiUstavitev();
  }
  // An empty sentence has no record to see the flag at.
  RGradnikPovedi prazna;
  Zacni(prazna);
  // Raised after ZacniPoved and still without effect: with no record to process, the run succeeds
  // and raises the level.
  stopnja.Ustavi();
  EXPECT_EQ(stopnja.ObdelajPoved(), 0);
  EXPECT_EQ(prazna.poved.raven, RAVEN_PROZODIJA);
}

TEST_F(ProzodijaStanja, ValuesFixedBeforeTheStageStay) {
  // Every rule has something to change: rate, word length, accents, pitch,
  // limits and phrase contours.
  p.Nastavi<uint8_t>(pro::NACIN_TRAJANJ, 1);
  p.Nastavi<float>(pro::DOLZINA_REF, 300);
  p.Nastavi<float>(pro::DOLZINA_EKSP, 1);
  p.Nastavi<float>(pro::DOLZINA_UTEZ, 1);
  p.Nastavi<int32_t>(pro::NAGLAS_21, 30);
  p.Nastavi<uint32_t>(pro::NAJKRAJSE + pro::VRSTICA * 11, 500);
  p.Nastavi<float>(pro::FAKTOR_KONEC_FRAZE, 2);
  p.Nastavi<uint8_t>(pro::NACIN_INTONACIJE, 1);
  for (size_t i = 0; i < 6; ++i) p.Nastavi<float>(pro::OBRIS + 4 * i, 1.5f);
  RGradnikPovedi g;
  g.Stavek().Element(new ROraElHitrost(2)).Element(new ROraElTon(1.5f, 2)).Beseda("d \"a: n").Locilo(3);
  // The pause of a pause element (kind 3), and F0 alone fixed on n.
  g.Element(new ROraElLocilo(1, u"", 0, {2, 2})).Element(new ROraElZlog({2, 2})).Fonem(FONEM_PREMOR);
  for (size_t i = 0; i < 2; ++i) {
    // F0 and duration each have their own kind, so one can be fixed while the other is left to the
    // stage. The first two phonemes fix both, n only its F0, and the last pause only its duration.
    g.fonemi[i]->f0 = 150;
    g.fonemi[i]->trajanje = 33;
    g.fonemi[i]->vrstaF0 = g.fonemi[i]->vrstaTrajanja = 1;
  }
  g.fonemi[2]->f0 = 90;
  g.fonemi[2]->vrstaF0 = 1;
  g.fonemi[4]->trajanje = 300;
  g.fonemi[4]->vrstaTrajanja = 3;
  ASSERT_EQ(Obdelaj(g), 0);
  for (size_t i = 0; i < 2; ++i) {
    // Compared exactly, since a fixed value must not pass through any arithmetic, not even a
    // factor of 1.
    EXPECT_EQ(g.fonemi[i]->f0, 150) << i;
    EXPECT_EQ(g.fonemi[i]->trajanje, 33) << i;
    EXPECT_EQ(g.fonemi[i]->vrstaF0, 1) << i;
    EXPECT_EQ(g.fonemi[i]->vrstaTrajanja, 1) << i;
  }
  EXPECT_EQ(g.fonemi[2]->f0, 90);
  EXPECT_EQ(g.fonemi[2]->vrstaF0, 1);
  // The duration of n was free, so the stage sets it and marks it as its own although the F0
  // beside it is fixed.
  EXPECT_EQ(g.fonemi[2]->vrstaTrajanja, VRSTA_PROZODIJE);
  EXPECT_EQ(g.fonemi[4]->trajanje, 300);
  EXPECT_EQ(g.fonemi[4]->vrstaTrajanja, 3);
}

TEST_F(ProzodijaStanja, NoStepWritesANonFiniteValue) {
  // Word length, rate, accents and contours are switched on so that the broken values reach their
  // steps. The contour of ones is finite, leaving each case below to bring in its own bad numbers.
  p.Nastavi<uint8_t>(pro::NACIN_TRAJANJ, 1);
  p.Nastavi<uint8_t>(pro::NACIN_INTONACIJE, 1);
  p.Nastavi<uint8_t>(pro::NACIN_NAGLASA, 1);
  for (size_t i = 0; i < 6; ++i) p.Nastavi<float>(pro::OBRIS + 4 * i, 1.0f);
  const std::pair<const char *, std::function<void(T_ORAPROZODIJA &)>> pokvare[] = {
      {"NaN slots",
       [](T_ORAPROZODIJA &q) {
         testni::NastaviReze(q, {kNan, 1, 1, kNan}, {kNan, kInf, 1, 1});
       }},
      {"zero durations",
       [](T_ORAPROZODIJA &q) {
         testni::NastaviReze(q, {0, 0, 0, 0}, {0, 0, 0, 0});
       }},
      {"huge minimum",
       [](T_ORAPROZODIJA &q) {
         // The largest unsigned value and 3e38, close to the top of float, are finite in
         // themselves; it is their product that overflows.
         for (size_t c = 0; c <= NAJVECJI_FONEM; ++c)
           q.Nastavi<uint32_t>(pro::NAJKRAJSE + pro::VRSTICA * c, ~0u);
         q.Nastavi<float>(pro::NAJKRAJSE_SAMOGLASNIKI, 3e38f);
         q.Nastavi<float>(pro::NAJKRAJSE_DRUGI, 3e38f);
       }},
      {"infinite factors",
       [](T_ORAPROZODIJA &q) {
         for (size_t o = pro::FAKTOR_SOGLASNIKI; o <= pro::NAJKRAJSE_DRUGI; o += 4) q.Nastavi<float>(o, kInf);
       }},
      {"word length",
       [](T_ORAPROZODIJA &q) {
         q.Nastavi<float>(pro::DOLZINA_REF, kNan);
         q.Nastavi<float>(pro::DOLZINA_UTEZ, kInf);
       }},
      {"offsets",
       [](T_ORAPROZODIJA &q) {
         for (size_t o = pro::ODMIKI_PRVE; o < pro::JEDRO_ZADNJE; o += 4) q.Nastavi<float>(o, kInf);
         // The accent offsets are integers and cannot hold NaN or infinity, so their largest value
         // is used.
         for (size_t o = pro::NAGLAS_11; o < pro::NACIN_NAGLASA; o += 4) q.Nastavi<int32_t>(o, INT32_MAX);
       }},
      {"limits",
       [](T_ORAPROZODIJA &q) {
         for (size_t o : {pro::DVIG_1, pro::PADEC_1, pro::DVIG_2, pro::PADEC_2}) q.Nastavi<float>(o, kNan);
       }},
      {"contour",
       [](T_ORAPROZODIJA &q) {
         for (size_t i = 0; i < 6; ++i) q.Nastavi<float>(pro::OBRIS + 4 * i, i % 2 ? kInf : kNan);
       }},
      {"pauses",
       [](T_ORAPROZODIJA &q) {
         q.Nastavi<float>(pro::PREMOR + 4 * 3, kInf);
         q.Nastavi<float>(pro::PREMOR_HITREJE, kNan);
       }},
  };
  for (const auto &[ime, pokvari] : pokvare)
    for (float hitrost : {1.0f, 3.0f, 0.0f, kNan}) {
      // Starts from p again each time, so that a case is tested with its own damage only.
      T_ORAPROZODIJA q = p;
      pokvari(q);
      // The load must succeed: these values are accepted with the block, and it is the steps that
      // have to cope with them. Rates of 0 and NaN are tried with each case as well.
      ASSERT_EQ(testni::NaloziBlok(stopnja, q), 0);
      RGradnikPovedi g;
      // Pitch and range of 3e38 overflow as soon as they are multiplied by a usual F0 or offset,
      // so every case also meets an overflow from the sentence itself.
      g.Stavek().Element(new ROraElHitrost(hitrost)).Element(new ROraElTon(3e38f, 3e38f));
      // Besides a word of two syllables there are two of a single phoneme, where first and last
      // fall together, and a final pause.
      g.Beseda("d \"o: | b @ r").Beseda("r").Beseda("\"a").Locilo(3);
      ASSERT_EQ(stopnja.ZacniPoved(&g.poved, &obvestilnik), 0);
      ASSERT_EQ(stopnja.ObdelajPoved(), 0) << ime;
      for (const ROraElFonem *f : g.fonemi) {
        EXPECT_TRUE(std::isfinite(f->trajanje)) << ime << " " << hitrost;
        EXPECT_TRUE(std::isfinite(f->f0)) << ime << " " << hitrost;
      }
    }
}
