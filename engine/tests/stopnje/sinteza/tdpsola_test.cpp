#include "engine/stopnje/sinteza/tdpsola.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <random>
#include <sstream>

#include "engine/stopnje/sinteza/generator.h"
#include "engine/tests/support/pomocsinteze.h"
#include "testsupport/child_process.h"

using namespace sinteza_test;

namespace {
using Polovica = ROraElZvokFonemaDi::T_POLOVICA;

// The halves of a phoneme of the synthetic voice as the generator cuts
// them: the right part of (left, code), the left part of (code, right).
class Sinteticni : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(stopnja.Inicializiraj(), 0);
    ASSERT_EQ(glas.Inicializiraj(), 0);
  }
  ROraElZvokFonemaDi Zvok(T_ORAFONEM levi, T_ORAFONEM koda, T_ORAFONEM desni) {
    ROraPoved p;
    DodajFoneme(p, {{levi, 0, 80}, {koda, 0, 80}, {desni, 0, 80}});
    Obvestilnik o;
    EXPECT_EQ(Obdelaj(glas, p, o), 0);
    return *Elementi<ROraElZvokFonemaDi>(p).at(1);
  }
  ROraElZvokFonema Sintetiziraj(const ROraElZvokFonemaDi &zvok, float f0, float trajanje,
                                int32_t frekvenca = 16000) {
    ROraElZvokFonema izhod;
    stopnja.SintetizirajFonem(zvok, {f0, trajanje, frekvenca}, izhod);
    return izhod;
  }

  ROraStTDPSOLA<ROraStTDPSOLAPer4, ROraStTDPSOLANPer1> stopnja;
  ROraStGenerator glas{SinteticniGlas().VrniNiz()};
};

constexpr T_ORAFONEM A = 1, B = 4, K = 30, S = 47, P = FONEM_PREMOR;

// A half of n samples, epochs at the given places, a period.
Polovica Del(std::vector<uint64_t> oznake, std::vector<int16_t> vzorci, float perioda) {
  Polovica p;
  p.perioda = perioda;
  for (uint64_t m : oznake) p.oznake.Dodaj(m);
  for (int16_t v : vzorci) p.vzorci.Dodaj(v);
  return p;
}
}  // namespace

TEST_F(Sinteticni, NewPeriodFollowsTheTargetWithinItsLimits) {
  ROraElZvokFonemaDi zvok = Zvok(B, A, B);
  ASSERT_EQ(zvok.leva.perioda, 100.0f);
  // 16000 / F0 / 100, limited to [0.2, 1.8], rounded; no F0 keeps 100.
  const std::pair<float, float> primeri[] = {{160, 100}, {200, 80}, {150, 107}, {152.38f, 105},
                                             {850, 20},  {50, 180}, {0, 100},   {-20, 100}};
  for (auto [f0, l] : primeri) {
    ROraElZvokFonema izhod = Sintetiziraj(zvok, f0, 80);
    EXPECT_EQ(izhod.perioda, l) << f0;
    ASSERT_GE(izhod.oznake.VrniStevilo(), 2u);
    EXPECT_EQ(izhod.oznake[1] - izhod.oznake[0], static_cast<uint64_t>(l)) << f0;
  }
  // Halves of periods 100 and 160: their mean 130 is kept, and bounds the
  // new period.
  std::vector<int16_t> pulzi(640, 0);
  for (size_t m = 80; m < 640; m += 160) pulzi[m] = 3000;
  zvok.desna = Del({80, 240, 400, 560}, pulzi, 160);
  EXPECT_EQ(Sintetiziraj(zvok, 0, 80).perioda, 130.0f);
  EXPECT_EQ(Sintetiziraj(zvok, 150, 80).perioda, 107.0f);
  EXPECT_EQ(Sintetiziraj(zvok, 50, 80).perioda, 234.0f);
  EXPECT_EQ(Sintetiziraj(zvok, 1000, 80).perioda, 26.0f);
}

TEST_F(Sinteticni, LengthAndEpochsOfTheVoicedPath) {
  ROraElZvokFonemaDi zvok = Zvok(B, A, B);
  // Head 50 and tail 50 samples; half length 400.
  struct Primer {
    float trajanje;
    size_t notranjih;  // inner periods n
  };
  // 6.25 ms is the head and tail alone; 80 ms wants 1280 samples but the
  // length factor stops at 3 (1200); 1 ms is below 0.1 and still gives
  // head, tail and one period; 40 ms wants 640: 5.4 periods round to 5.
  const Primer primeri[] = {{6.25f, 0}, {80, 11}, {1, 0}, {40, 5}, {43.2f, 6}};
  for (const Primer &pr : primeri) {
    ROraElZvokFonema izhod = Sintetiziraj(zvok, 160, pr.trajanje);
    SCOPED_TRACE(pr.trajanje);
    size_t n = pr.notranjih;
    EXPECT_EQ(izhod.vzorci.VrniStevilo(), 100 + (n + 1) * 100);
    ASSERT_EQ(izhod.oznake.VrniStevilo(), n + 2);
    for (size_t k = 0; k < n + 2; ++k) EXPECT_EQ(izhod.oznake[k], 50 + 100 * k);
    // Head and tail are the halves' own samples.
    for (size_t i = 0; i < 50; ++i) EXPECT_EQ(izhod.vzorci[i], zvok.leva.vzorci[i]);
    for (size_t i = 0; i < 50; ++i)
      EXPECT_EQ(izhod.vzorci[izhod.vzorci.VrniStevilo() - 50 + i], zvok.desna.vzorci[350 + i]);
  }
  // The first epoch carries the first half alone.
  ROraElZvokFonema izhod = Sintetiziraj(zvok, 160, 80);
  EXPECT_EQ(izhod.vzorci[50], zvok.leva.vzorci[50]);
}

TEST_F(Sinteticni, UnvoicedAndSilentPhonemes) {
  // k between a and a: both halves noise, 400 samples each.
  ROraElZvokFonemaDi zvok = Zvok(A, K, A);
  ASSERT_EQ(zvok.leva.oznake.VrniStevilo(), 0u);
  const std::pair<float, size_t> primeri[] = {{1, 200}, {20, 320}, {26.25f, 420}, {500, 420}};
  for (auto [trajanje, n] : primeri) {
    ROraElZvokFonema izhod = Sintetiziraj(zvok, 120, trajanje);
    EXPECT_EQ(izhod.vzorci.VrniStevilo(), n) << trajanje;
    EXPECT_EQ(izhod.perioda, 0.0f);
    EXPECT_EQ(izhod.oznake.VrniStevilo(), 0u);
  }
  // One voiced half is not enough for the periodic path.
  ROraElZvokFonemaDi mesan = Zvok(A, A, S);
  mesan.desna = zvok.desna;
  EXPECT_EQ(Sintetiziraj(mesan, 120, 20).vzorci.VrniStevilo(), 320u);

  // A pause: both halves empty, silence of the duration at any rate.
  ROraElZvokFonemaDi premor = Zvok(A, P, A);
  ASSERT_EQ(premor.leva.vzorci.VrniStevilo() + premor.desna.vzorci.VrniStevilo(), 0u);
  const std::tuple<int32_t, float, size_t> tisine[] = {
      {16000, 80.7f, 1291}, {44100, 100, 4410}, {16000, 0.06f, 0}, {100, 1e12f, 100u * 3600}};
  for (auto [fs, trajanje, n] : tisine) {
    ROraElZvokFonema izhod = Sintetiziraj(premor, 120, trajanje, fs);
    EXPECT_EQ(izhod.vzorci.VrniStevilo(), n) << trajanje;
    for (int16_t v : izhod.vzorci) ASSERT_EQ(v, 0);
  }
}

TEST_F(Sinteticni, DurationsThatCannotBeGiveNoSamples) {
  const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
  for (T_ORAFONEM koda : {A, K, P})
    for (float trajanje : {0.0f, -10.0f, nan, inf}) {
      ROraElZvokFonema izhod = Sintetiziraj(Zvok(B, koda, B), 160, trajanje);
      EXPECT_EQ(izhod.vzorci.VrniStevilo(), 0u) << koda << " " << trajanje;
      EXPECT_EQ(izhod.oznake.VrniStevilo(), 0u);
    }
  // An F0 that is not a number keeps the recorded period.
  EXPECT_EQ(Sintetiziraj(Zvok(B, A, B), nan, 80).perioda, 100.0f);
}

TEST_F(Sinteticni, HalvesMadeByCodeStayInsideTheirTables) {
  std::vector<int16_t> glasno(300, 30000);
  struct Primer {
    const char *ime;
    Polovica a, b;
    bool periodicno;
  };
  Primer primeri[] = {
      {"one epoch each", Del({120}, glasno, 100), Del({10}, glasno, 100), true},
      {"one epoch and four", Del({0}, glasno, 100), Del({20, 90, 160, 299}, glasno, 70), true},
      {"an epoch past the samples", Del({50, 300}, glasno, 100), Del({50, 150}, glasno, 100), false},
      {"epochs out of order", Del({150, 50}, glasno, 100), Del({50, 150}, glasno, 100), false},
      {"a period of 0", Del({50, 150}, glasno, 0), Del({50, 150}, glasno, 100), false},
      {"a period beyond any part", Del({50, 150}, glasno, 1e30f), Del({50, 150}, glasno, 100), false},
      {"one sample", Del({}, {7}, 0), Del({}, {}, 0), false},
  };
  for (Primer &pr : primeri) {
    SCOPED_TRACE(pr.ime);
    ROraElZvokFonemaDi zvok;
    zvok.leva = pr.a;
    zvok.desna = pr.b;
    ROraElZvokFonema izhod = Sintetiziraj(zvok, 50, 60);
    EXPECT_EQ(izhod.oznake.VrniStevilo() > 0, pr.periodicno);
    for (int16_t v : izhod.vzorci) ASSERT_GE(v, 0) << "a sum wrapped";
  }
}

TEST_F(Sinteticni, OverlapAddStopsAtFullScale) {
  // The Q12 halves of neighbouring windows add up to as much as 4109 / 4096,
  // so full-scale input goes past full scale between the epochs.
  for (int16_t polno : {int16_t{32767}, int16_t{-32768}}) {
    std::vector<int16_t> x(400, polno);
    ROraElZvokFonemaDi zvok;
    zvok.leva = Del({50, 150, 250, 350}, x, 100);
    zvok.desna = Del({50, 150, 250, 350}, x, 100);
    ROraElZvokFonema izhod = Sintetiziraj(zvok, 160, 60);
    ASSERT_EQ(izhod.oznake.VrniStevilo(), 11u);
    size_t polnih = 0;
    for (size_t i = 50; i < izhod.oznake[10]; ++i) {
      ASSERT_EQ(izhod.vzorci[i] < 0, polno < 0) << "a sum wrapped at " << i;
      polnih += izhod.vzorci[i] == polno;
    }
    EXPECT_GT(polnih, 100u);
  }
}

TEST_F(Sinteticni, HalvesOfTwoEpochsOverlapWholePeriods) {
  // Every inner segment of a half with two epochs sits on its last one:
  // the falling side lies on the tail after it. Steady input stays steady,
  // with no drop to silence after each epoch.
  struct Primer {
    const char *ime;
    Polovica a, b;
  };
  std::vector<int16_t> x(250, 10000);
  Primer primeri[] = {
      {"both", Del({50, 150}, x, 100), Del({50, 150}, x, 100)},
      {"the second", Del({0, 100, 200}, x, 100), Del({50, 150}, x, 100)},
      {"the first", Del({50, 150}, x, 100), Del({0, 100, 200}, x, 100)},
  };
  for (const Primer &pr : primeri) {
    SCOPED_TRACE(pr.ime);
    ROraElZvokFonemaDi zvok;
    zvok.leva = pr.a;
    zvok.desna = pr.b;
    ROraElZvokFonema izhod = Sintetiziraj(zvok, 160, 100);
    size_t k = izhod.oznake.VrniStevilo();
    ASSERT_GT(k, 6u);
    for (size_t i = izhod.oznake[0]; i < izhod.oznake[k - 1]; ++i) ASSERT_GT(izhod.vzorci[i], 9000) << i;
  }
}

TEST_F(Sinteticni, SameSamplesAsTheIndependentScript) {
  // Cases: (halves, F0, duration, rate); the synthetic voice's halves and
  // halves of random epochs, periods and loud samples.
  std::vector<std::tuple<ROraElZvokFonemaDi, float, float, int32_t>> primeri;
  for (auto [l, k, d] : {std::tuple{B, A, B}, {P, A, P}, {A, B, A}, {A, K, A}, {A, S, B}, {A, P, B}})
    for (float f0 : {0.0f, 96.5f, 160.0f, 231.0f, 900.0f})
      for (float trajanje : {3.0f, 6.25f, 37.3f, 80.0f, 211.0f})
        primeri.emplace_back(Zvok(l, k, d), f0, trajanje, 16000);
  std::mt19937 nakljucno(20240611);
  auto Nakljucen = [&](int32_t razpon) {
    Polovica p;
    size_t n = 200 + nakljucno() % 900;
    uint64_t m = nakljucno() % 80;
    size_t k = nakljucno() % 9;
    for (size_t i = 0; i < k && m < n; ++i, m += 30 + nakljucno() % 140) p.oznake.Dodaj(m);
    p.perioda = p.oznake.VrniStevilo() ? 40.0f + static_cast<float>(nakljucno() % 12000) / 100.0f : 0.0f;
    for (size_t i = 0; i < n; ++i)
      p.vzorci.Dodaj(static_cast<int16_t>(static_cast<int32_t>(nakljucno() % (2 * razpon + 1)) - razpon));
    return p;
  };
  for (int i = 0; i < 150; ++i) {
    ROraElZvokFonemaDi zvok;
    zvok.leva = Nakljucen(i % 3 ? 32767 : 3000);
    zvok.desna = Nakljucen(i % 2 ? 32767 : 3000);
    float f0 = static_cast<float>(nakljucno() % 40000) / 100.0f;
    float trajanje = static_cast<float>(nakljucno() % 30000) / 100.0f;
    primeri.emplace_back(std::move(zvok), f0, trajanje, i % 4 ? 16000 : 44100);
  }

  // Full-scale halves on regular epochs: sums past full scale.
  for (int16_t polno : {int16_t{32767}, int16_t{-32768}}) {
    ROraElZvokFonemaDi zvok;
    zvok.leva = Del({50, 150, 250, 350}, std::vector<int16_t>(400, polno), 100);
    zvok.desna = Del({50, 150, 250, 350}, std::vector<int16_t>(400, polno), 100);
    primeri.emplace_back(std::move(zvok), 160.0f, 60.0f, 16000);
  }

  oratel_test::ChildProcess skripta(ORATEL_PYTHON, {ORATEL_TDPSOLA_SCRIPT});
  auto Zapisi = [](std::ostringstream &s, const Polovica &p) {
    s << ' ' << std::bit_cast<uint32_t>(p.perioda) << ' ' << p.oznake.VrniStevilo();
    for (uint64_t m : p.oznake) s << ' ' << m;
    s << ' ' << p.vzorci.VrniStevilo();
    for (int16_t v : p.vzorci) s << ' ' << v;
  };
  size_t periodicnih = 0;
  for (auto &[zvok, f0, trajanje, fs] : primeri) {
    std::ostringstream vrstica;
    vrstica << fs << ' ' << std::bit_cast<uint32_t>(f0) << ' ' << std::bit_cast<uint32_t>(trajanje);
    Zapisi(vrstica, zvok.leva);
    Zapisi(vrstica, zvok.desna);
    skripta.WriteLine(vrstica.str());
    std::istringstream odgovor(skripta.ReadLine());
    uint32_t perioda;
    size_t k, n;
    ASSERT_TRUE(odgovor >> perioda >> k) << "the script gave no answer";
    std::vector<uint64_t> oznake(k);
    for (uint64_t &m : oznake) odgovor >> m;
    odgovor >> n;
    std::vector<int16_t> vzorci(n);
    for (int16_t &v : vzorci) odgovor >> v;

    ROraElZvokFonema izhod = Sintetiziraj(zvok, f0, trajanje, fs);
    SCOPED_TRACE(testing::Message() << "F0 " << f0 << ", " << trajanje << " ms, " << fs << " Hz");
    EXPECT_EQ(std::bit_cast<uint32_t>(izhod.perioda), perioda);
    EXPECT_EQ(std::vector<uint64_t>(izhod.oznake.begin(), izhod.oznake.end()), oznake);
    ASSERT_EQ(izhod.vzorci.VrniStevilo(), n);
    for (size_t i = 0; i < n; ++i) ASSERT_EQ(izhod.vzorci[i], vzorci[i]) << "sample " << i;
    periodicnih += k > 0;
  }
  skripta.Wait();
  EXPECT_GT(periodicnih, primeri.size() / 3);
}

TEST(ROraStTDPSOLA, PhonemeSoundsReplaceTheirHalves) {
  ROraStGenerator glas(SinteticniGlas().VrniNiz());
  ROraStTDPSOLA<ROraStTDPSOLAPer4, ROraStTDPSOLANPer1> stopnja;
  ASSERT_EQ(glas.Inicializiraj(), 0);
  ASSERT_EQ(stopnja.Inicializiraj(), 0);
  ROraPoved p;
  DodajFoneme(p, {{P, 0, 100}, {A, 160, 80}, {K, 0, 20}, {P, 0, 50}});
  Obvestilnik o;
  ASSERT_EQ(Obdelaj(glas, p, o), 0);
  ASSERT_EQ(Obdelaj(stopnja, p, o), 0);
  EXPECT_EQ(p.raven, 5);
  EXPECT_TRUE(Elementi<ROraElZvokFonemaDi>(p).empty());
  // Every phoneme is followed by its sound, with its span.
  std::vector<size_t> dolzine;
  for (auto *n = p.elementi.VrniPrvo(); n; n = n->naslednje)
    if (auto *f = dynamic_cast<ROraElFonem *>(n->vrednost)) {
      auto *z = dynamic_cast<ROraElZvokFonema *>(n->naslednje->vrednost);
      ASSERT_TRUE(z);
      EXPECT_EQ(z->polozaj.zacetek, f->polozaj.zacetek);
      dolzine.push_back(z->vzorci.VrniStevilo());
    }
  EXPECT_EQ(dolzine, (std::vector<size_t>{1600, 1300, 320, 800}));
  // A sentence past the stage's level is passed on.
  EXPECT_EQ(stopnja.ZacniPoved(&p, &o), ORA_S_PRESKOCENO);
}
