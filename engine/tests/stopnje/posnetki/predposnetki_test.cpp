#include "engine/stopnje/posnetki/predposnetki.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "base/porocila/dnevnik.h"
#include "base/tokovi/pomdatoteka.h"
#include "engine/interface/status.h"
#include "engine/model/elementi/elementi.h"
#include "engine/model/glas/pisec.h"
#include "testsupport/temp_folder.h"

namespace {
constexpr T_ORAPOLOZAJ kPol = {0, 1};
constexpr int32_t kHz = 16000;

class RObvestilnik : public ROraObvestilnik {
 public:
  float VrniHitrost() override { return hitrost; }
  int32_t VrniFrekvencoVzorcenja() override { return fs; }
  float hitrost = 1.0f;
  int32_t fs = kHz;
};

std::u16string U(const std::string &s) { return std::u16string(s.begin(), s.end()); }

// A voiced sound: K periods of P samples, epochs in the middle of each, the
// samples a ramp from `od` by 2.
ROraElZvokFonema *Zveneci(size_t K, size_t P, int od = 0) {
  std::vector<int16_t> x(K * P);
  for (size_t i = 0; i < x.size(); ++i) x[i] = static_cast<int16_t>(od + 2 * static_cast<int>(i));
  std::vector<uint64_t> m;
  for (size_t k = 0; k < K; ++k) m.push_back(P / 2 + k * P);
  return new ROraElZvokFonema(static_cast<float>(P), m.data(), m.size(), x.data(), x.size(), kPol);
}

// An unvoiced sound of n samples of noise.
ROraElZvokFonema *Nezveneci(size_t n) {
  std::vector<int16_t> x(n);
  uint32_t s = 7;
  for (auto &v : x) {
    s ^= s << 13, s ^= s >> 17, s ^= s << 5;
    v = static_cast<int16_t>(static_cast<int>(s % 2001) - 1000);
  }
  return new ROraElZvokFonema(0, nullptr, 0, x.data(), x.size(), kPol);
}

ROraElFonem *Fonem(T_ORAFONEM koda, float f0, float ms) {
  auto *f = new ROraElFonem(koda, kPol);
  f->f0 = f0;
  f->trajanje = ms;
  return f;
}

// One recorded phoneme: its code, F0, duration and sound (null: none).
struct T_FON {
  T_ORAFONEM koda;
  float f0;
  float ms;
  ROraElZvokFonema *zvok;
};

ROraSeznamElementov *Posnetek(uint32_t zastavice, const std::vector<T_FON> &fonemi) {
  auto *p = new ROraSeznamElementov;
  p->DodajElement(new ROraElStavek(zastavice, kPol));
  for (const T_FON &f : fonemi) {
    p->DodajElement(Fonem(f.koda, f.f0, f.ms));
    if (f.zvok) p->DodajElement(f.zvok);
  }
  return p;
}

// A sentence at level 2 with the key of those codes.
std::unique_ptr<ROraPoved> Poved(uint32_t zastavice, const std::vector<T_ORAFONEM> &kode) {
  auto p = std::make_unique<ROraPoved>();
  p->raven = RAVEN_FONEMI;
  p->elementi.DodajElement(new ROraElStavek(zastavice, kPol));
  p->elementi.DodajElement(new ROraElBeseda(u"b", 1, kPol));
  for (T_ORAFONEM k : kode) p->elementi.DodajElement(new ROraElFonem(k, kPol));
  return p;
}

// The phonemes of a sentence and the sounds behind them.
std::vector<const ROraElFonem *> Fonemi(const ROraPoved &p) {
  std::vector<const ROraElFonem *> f;
  for (auto *v = p.elementi.VrniPrvo(); v; v = v->naslednje)
    if (auto *e = dynamic_cast<const ROraElFonem *>(v->vrednost)) f.push_back(e);
  return f;
}
std::vector<const ROraElZvokFonema *> Zvoki(const ROraPoved &p) {
  std::vector<const ROraElZvokFonema *> z;
  for (auto *v = p.elementi.VrniPrvo(); v; v = v->naslednje)
    if (auto *e = dynamic_cast<const ROraElZvokFonema *>(v->vrednost)) {
      EXPECT_TRUE(dynamic_cast<const ROraElFonem *>(v->prejsnje->vrednost));
      z.push_back(e);
    }
  return z;
}

// Recordings to a file of chunks: an NDI of the rate (0: none) before each
// POS chunk of the recordings given for it.
class Posnetki : public ::testing::Test {
 protected:
  std::string Zapisi(const std::vector<std::pair<uint32_t, std::vector<ROraSeznamElementov *>>> &bloki,
                     const std::string &ime = "p.eno") {
    RPomDatoteka d;
    RPisecGlasu pisec(d);
    for (const auto &[hz, posnetki] : bloki) {
      if (hz) pisec.PisiFormat(hz);
      pisec.PisiPosnetke(posnetki.data(), posnetki.size());
      for (auto *p : posnetki) delete p;
    }
    std::string pot = mapa_ / ime;
    std::ofstream(pot, std::ios::binary)
        .write(static_cast<const char *>(d.VrniPodatke()), static_cast<std::streamsize>(d.VrniVelikost()));
    return pot;
  }
  // A stage over one chunk at 16000 Hz.
  std::unique_ptr<ROraStPredposnetki> Stopnja(const std::vector<ROraSeznamElementov *> &posnetki) {
    auto st = std::make_unique<ROraStPredposnetki>(U(Zapisi({{kHz, posnetki}})).c_str());
    EXPECT_EQ(st->Inicializiraj(), 0);
    return st;
  }
  int32_t Govori(ROraStPredposnetki &st, ROraPoved &p) {
    int32_t s = st.ZacniPoved(&p, &obvestilnik);
    return s < 0 ? s : st.ObdelajPoved();
  }

  oratel_test::TempFolder mapa_;
  RObvestilnik obvestilnik;
};

TEST_F(Posnetki, OnlyASentenceEqualToARecordingIsReplaced) {
  auto st = Stopnja({Posnetek(2, {{1, 120, 80, nullptr}, {4, 120, 80, nullptr}})});
  for (auto [zastavice, kode] : std::vector<std::pair<uint32_t, std::vector<T_ORAFONEM>>>{
           {2, {1, 11}}, {4, {1, 4}}, {2, {1}}, {2, {1, 4, 1}}}) {
    auto p = Poved(zastavice, kode);
    EXPECT_EQ(Govori(*st, *p), 0);
    EXPECT_EQ(p->raven, RAVEN_FONEMI);
    EXPECT_EQ(p->elementi.VrniStevilo(), 2 + kode.size());
    EXPECT_EQ(Fonemi(*p)[0]->trajanje, 0);
  }
  EXPECT_EQ(st->VrniStevec(), 0u);
  // Bits outside the sentence kind, and words, do not count.
  auto p = Poved(0x23, {1, 4});
  EXPECT_EQ(Govori(*st, *p), 0);
  EXPECT_EQ(p->raven, RAVEN_ZVOK);
  EXPECT_EQ(Zvoki(*p).size(), 2u);
  EXPECT_EQ(st->VrniStevec(), 1u);
}

TEST_F(Posnetki, RecordingsOfOneKeyTakeTurnsWithEveryMatch) {
  auto st = Stopnja({Posnetek(2, {{1, 100, 80, nullptr}}), Posnetek(2, {{4, 50, 80, nullptr}}),
                     Posnetek(2, {{1, 200, 80, nullptr}}), Posnetek(2, {{1, 300, 80, nullptr}})});
  EXPECT_EQ(st->VrniSteviloPosnetkov(), 4u);
  auto f0 = [&](T_ORAFONEM koda) {
    auto p = Poved(2, {koda});
    EXPECT_EQ(Govori(*st, *p), 0);
    return Fonemi(*p)[0]->f0;
  };
  EXPECT_EQ(f0(1), 100);
  EXPECT_EQ(f0(1), 200);
  EXPECT_EQ(f0(1), 300);
  EXPECT_EQ(f0(1), 100);
  // Another key's match moves the one turn on.
  EXPECT_EQ(f0(4), 50);
  EXPECT_EQ(f0(1), 300);
  EXPECT_EQ(st->VrniStevec(), 6u);
  // A load starts the turn again.
  ASSERT_EQ(st->Inicializiraj(), 0);
  EXPECT_EQ(st->VrniStevec(), 0u);
  EXPECT_EQ(f0(1), 100);
}

TEST_F(Posnetki, DurationsFollowTheRateAndF0ThePitch) {
  struct {
    float obvestilnik, stanje;
  } hitrosti[] = {{1, 1}, {2, 1}, {1.5f, 2}};
  for (const auto &h : hitrosti) {
    auto st = Stopnja({Posnetek(2, {{61, 0, 100, new ROraElZvokFonema(kPol)},
                                    {1, 120, 80, nullptr},
                                    {30, 0, 60, Nezveneci(960)},
                                    {61, 0, 100, Nezveneci(160)}})});
    obvestilnik.hitrost = h.obvestilnik;
    auto p = Poved(2, {61, 1, 30, 61});
    p->stanje.hitrost.faktor = h.stanje;
    p->stanje.ton.osnova = 1.5f;
    ASSERT_EQ(Govori(*st, *p), 0);
    const float r = h.obvestilnik * h.stanje;
    auto f = Fonemi(*p);
    auto z = Zvoki(*p);
    ASSERT_EQ(z.size(), 4u);
    // A pause without audio lasts 262.5 ms; the rest keep their recorded
    // durations; both over the rate.
    EXPECT_FLOAT_EQ(f[0]->trajanje, 262.5f / r);
    EXPECT_EQ(f[0]->vrstaTrajanja, 2);
    EXPECT_FLOAT_EQ(f[1]->trajanje, 80 / r);
    EXPECT_FLOAT_EQ(f[2]->trajanje, 60 / r);
    EXPECT_FLOAT_EQ(f[3]->trajanje, 100 / r);
    for (int i : {1, 2, 3}) EXPECT_EQ(f[i]->vrstaTrajanja, 1);
    EXPECT_FLOAT_EQ(f[1]->f0, 180);
    for (auto *e : f) EXPECT_EQ(e->vrstaF0, 1);
    // Silence as long as the phoneme where the recording has none; an
    // unvoiced sound of another class is copied as it is.
    EXPECT_EQ(z[0]->vzorci.VrniStevilo(), static_cast<size_t>(std::floor(kHz * (262.5f / r) / 1000.0f)));
    EXPECT_EQ(z[1]->vzorci.VrniStevilo(), static_cast<size_t>(std::floor(kHz * (80 / r) / 1000.0f)));
    EXPECT_EQ(z[2]->vzorci.VrniStevilo(), 960u);
    EXPECT_EQ(z[3]->vzorci.VrniStevilo(), 160u);
  }
}

TEST_F(Posnetki, VoicedSoundsAreStretchedByTheRateWithinLimits) {
  auto dolzina = [&](float hitrost) {
    // 50 ms of sound spoken in 50 ms at rate 1.
    auto st = Stopnja({Posnetek(2, {{1, 160, 50, Zveneci(8, 100)}})});
    obvestilnik.hitrost = hitrost;
    auto p = Poved(2, {1});
    EXPECT_EQ(Govori(*st, *p), 0);
    return Zvoki(*p)[0]->vzorci.VrniStevilo();
  };
  // The periods from the second epoch to the last but one are mapped; the
  // edges keep their length.
  EXPECT_EQ(dolzina(1), 800u);
  EXPECT_EQ(dolzina(2), 500u);
  EXPECT_EQ(dolzina(0.5f), 1300u);
  // The time factor stops at 0.1 and at 3.
  EXPECT_GT(dolzina(5), dolzina(10));
  EXPECT_EQ(dolzina(10), dolzina(20));
  EXPECT_LT(dolzina(0.4f), dolzina(0.3f));
  EXPECT_EQ(dolzina(0.3f), dolzina(0.2f));
}

TEST_F(Posnetki, PitchAdaptationKeepsTheRecordingAtItsOwnPitchAndRate) {
  // F0 = fs / period and the recorded length: the epochs and samples come
  // back, also with voiced neighbours lending their periods.
  auto st = Stopnja(
      {Posnetek(2, {{1, 160, 50, Zveneci(8, 100)}}), Posnetek(2, {{4, 160, 50, Zveneci(8, 100, -3000)},
                                                                  {1, 160, 50, Zveneci(8, 100)},
                                                                  {4, 160, 50, Zveneci(8, 100, 3000)}})});
  for (const std::vector<T_ORAFONEM> &kode : {std::vector<T_ORAFONEM>{1}, std::vector<T_ORAFONEM>{4, 1, 4}}) {
    auto p = Poved(2, kode);
    ASSERT_EQ(Govori(*st, *p), 0);
    const ROraElZvokFonema &z = *Zvoki(*p)[kode.size() / 2];
    ASSERT_EQ(z.vzorci.VrniStevilo(), 800u);
    ASSERT_EQ(z.oznake.VrniStevilo(), 8u);
    for (size_t k = 0; k < 8; ++k) EXPECT_EQ(z.oznake[k], 50 + 100 * k);
    EXPECT_EQ(z.perioda, 100);
    for (size_t i = 0; i < 800; ++i) ASSERT_NEAR(z.vzorci[i], 2 * static_cast<int>(i), 12) << i;
  }
}

TEST_F(Posnetki, PeriodFactorStopsAtTwoTenthsAndNineFifths) {
  auto st = Stopnja({});
  std::unique_ptr<ROraElZvokFonema> x(Zveneci(8, 100));
  struct {
    float f0;
    float perioda;
  } primeri[] = {{80, 180},       {84, 180}, {90, 177.7778f}, {100, 160}, {400, 40},
                 {750, 21.3333f}, {850, 20}, {16000, 20},     {0, 180}};
  for (const auto &p : primeri) {
    ROraElZvokFonema izhod;
    st->PrilagodiPosnetek(nullptr, *x, nullptr, 50, p.f0, kHz, izhod);
    EXPECT_NEAR(izhod.perioda, p.perioda, 1e-3) << p.f0;
    // The epochs inside follow the new period.
    ASSERT_GE(izhod.oznake.VrniStevilo(), 3u);
    EXPECT_EQ(izhod.oznake[2] - izhod.oznake[1], static_cast<uint64_t>(p.perioda + 0.5f)) << p.f0;
  }
}

TEST_F(Posnetki, FirstEpochOfARecordingStaysWhereItWas) {
  // At a higher pitch (F0 100 for a period of 100: factor 1.6), the first
  // phoneme keeps its first epoch; the one after a voiced one starts at the
  // scaled position.
  auto st = Stopnja({Posnetek(2, {{1, 100, 50, Zveneci(8, 100)}, {4, 100, 50, Zveneci(8, 100)}})});
  auto p = Poved(2, {1, 4});
  ASSERT_EQ(Govori(*st, *p), 0);
  auto z = Zvoki(*p);
  EXPECT_EQ(z[0]->oznake[0], 50u);
  EXPECT_EQ(z[0]->oznake[1], 50u + 160u);
  EXPECT_EQ(z[1]->oznake[0], 80u);
}

TEST_F(Posnetki, FricativesWithoutEpochsAreCrossFadedNeverLonger) {
  auto st = Stopnja({});
  std::unique_ptr<ROraElZvokFonema> x(Nezveneci(1000));
  struct {
    float ms;
    size_t n;
  } primeri[] = {{1, 100}, {6.25f, 100}, {6.3f, 101}, {10, 160}, {62.5f, 1000}, {63, 1000}, {500, 1000}};
  for (const auto &p : primeri) {
    ROraElZvokFonema izhod;
    st->SkrajsajSPrelivom(*x, p.ms, kHz, izhod);
    ASSERT_EQ(izhod.vzorci.VrniStevilo(), p.n) << p.ms;
    // From the recording's start into its end.
    EXPECT_EQ(izhod.vzorci[0], x->vzorci[0]);
    EXPECT_NEAR(izhod.vzorci[p.n - 1], x->vzorci[999], 1);
  }
  // In a sentence: the phoneme f ("Cnnp") is cut, k ("Cnnz") copied.
  auto s = Stopnja({Posnetek(2, {{21, 0, 62.5f, Nezveneci(1000)}, {30, 0, 62.5f, Nezveneci(1000)}})});
  obvestilnik.hitrost = 4;
  auto p = Poved(2, {21, 30});
  ASSERT_EQ(Govori(*s, *p), 0);
  EXPECT_EQ(Zvoki(*p)[0]->vzorci.VrniStevilo(), 250u);
  EXPECT_EQ(Zvoki(*p)[1]->vzorci.VrniStevilo(), 1000u);
}

TEST_F(Posnetki, APhonemeWithoutAudioIsSilenceAndShiftsNoOtherSound) {
  auto st = Stopnja({Posnetek(2, {{1, 160, 20, nullptr}, {4, 0, 30, Nezveneci(480)}})});
  auto p = Poved(2, {1, 4});
  ASSERT_EQ(Govori(*st, *p), 0);
  auto z = Zvoki(*p);
  ASSERT_EQ(z.size(), 2u);
  EXPECT_EQ(z[0]->vzorci.VrniStevilo(), 320u);
  EXPECT_EQ(z[0]->vzorci[0], 0);
  EXPECT_EQ(z[1]->vzorci.VrniStevilo(), 480u);
}

TEST_F(Posnetki, RecordingsOfAnotherRateAreNotUsedAndReportedOnce) {
  // Chunks at the default 48000 Hz, at 16000 Hz and at 48000 Hz again; the
  // first two share a key.
  std::string pot =
      Zapisi({{0, {Posnetek(2, {{1, 100, 80, nullptr}})}},
              {kHz, {Posnetek(2, {{1, 200, 80, nullptr}}), Posnetek(2, {{1, 300, 80, nullptr}})}},
              {48000, {Posnetek(2, {{4, 100, 80, nullptr}})}}});
  ROraStPredposnetki st(U(pot).c_str());
  RPomDatoteka dnevnik;
  RDnevnikDat log(0, u"Oratel", 0, 0);
  log.NastaviTok(&dnevnik);
  st.NastaviDnevnik(&log);
  ASSERT_EQ(st.Inicializiraj(), 0);
  EXPECT_EQ(st.VrniSteviloPosnetkov(), 4u);
  auto f0 = [&](T_ORAFONEM koda, int32_t fs) {
    obvestilnik.fs = fs;
    auto p = Poved(2, {koda});
    EXPECT_EQ(Govori(st, *p), 0);
    return p->raven == RAVEN_ZVOK ? Fonemi(*p)[0]->f0 : -1.0f;
  };
  EXPECT_EQ(f0(1, kHz), 200);
  EXPECT_EQ(f0(1, kHz), 300);
  EXPECT_EQ(f0(1, 48000), 100);
  // The last key has no recording at 16000 Hz, and no key any at 22050 Hz.
  EXPECT_FALSE(st.JeOpozoril());
  EXPECT_EQ(f0(4, kHz), -1);
  EXPECT_TRUE(st.JeOpozoril());
  EXPECT_EQ(f0(1, 22050), -1);
  EXPECT_EQ(f0(4, kHz), -1);
  std::u16string besedilo(static_cast<const char16_t *>(dnevnik.VrniPodatke()),
                          static_cast<size_t>(dnevnik.VrniVelikost()) / 2);
  EXPECT_EQ(std::count(besedilo.begin(), besedilo.end(), u'\n'), 1);
  EXPECT_NE(besedilo.find(u"48000 Hz"), std::u16string::npos);
  EXPECT_NE(besedilo.find(u"16000 Hz"), std::u16string::npos);
  // A load reports again.
  ASSERT_EQ(st.Inicializiraj(), 0);
  EXPECT_FALSE(st.JeOpozoril());
  st.NastaviDnevnik(nullptr);
}

TEST_F(Posnetki, LoadingKeepsTheRecordingsUnlessAFileBringsNew) {
  ROraStPredposnetki st(U(Zapisi({{kHz, {Posnetek(2, {{1, 100, 80, nullptr}})}}}, "a.eno")).c_str());
  ASSERT_EQ(st.Inicializiraj(), 0);
  ASSERT_EQ(st.VrniSteviloPosnetkov(), 1u);
  EXPECT_EQ(st.VrniFormat().frekvenca, static_cast<uint64_t>(kHz));
  // No file, a file without a POS chunk, and a damaged one: what was held
  // stays.
  st.NastaviPot(U(mapa_ / "none.eno").c_str());
  EXPECT_LT(st.Inicializiraj(), 0);
  EXPECT_EQ(st.VrniSteviloPosnetkov(), 1u);
  RPomDatoteka ndi;
  RPisecGlasu(ndi).PisiFormat(22050);
  std::ofstream(mapa_ / "ndi.eno", std::ios::binary)
      .write(static_cast<const char *>(ndi.VrniPodatke()), static_cast<std::streamsize>(ndi.VrniVelikost()));
  st.NastaviPot(U(mapa_ / "ndi.eno").c_str());
  EXPECT_EQ(st.Inicializiraj(), 0);
  EXPECT_EQ(st.VrniSteviloPosnetkov(), 1u);
  EXPECT_EQ(st.VrniFormat().frekvenca, 22050u);
  auto *slab = Zveneci(2, 100);
  slab->oznake[1] = 400;  // beyond its samples
  st.NastaviPot(U(Zapisi({{kHz, {Posnetek(2, {{1, 100, 80, slab}})}}}, "slab.eno")).c_str());
  EXPECT_EQ(st.Inicializiraj(), ORA_E_POKVARJENA_DATOTEKA);
  EXPECT_EQ(st.VrniSteviloPosnetkov(), 1u);
  auto p = Poved(2, {1});
  EXPECT_EQ(Govori(st, *p), 0);
  EXPECT_EQ(p->raven, RAVEN_ZVOK);
  // An empty POS chunk replaces them.
  st.NastaviPot(U(Zapisi({{kHz, {}}}, "prazna.eno")).c_str());
  EXPECT_EQ(st.Inicializiraj(), 0);
  EXPECT_EQ(st.VrniSteviloPosnetkov(), 0u);

  // No path: the file in the data folder.
  ROraStPredposnetki privzeta;
  const RNizU &pot = privzeta.VrniPot();
  EXPECT_EQ(std::u16string(pot.VrniNiz(), pot.VrniDolzino()).rfind(u"Oratel.eno"), pot.VrniDolzino() - 10);
}
}  // namespace
