#include "engine/stopnje/glasnost/glasnost.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <random>

#include "engine/tests/support/pomocsinteze.h"

using namespace sinteza_test;

namespace {
// A sentence at the audio level: the samples cut into sound elements of
// the given lengths, each after a phoneme (which the stage passes by).
void DodajZvok(ROraPoved &p, const std::vector<int16_t> &x, size_t kos = 700) {
  p.raven = 5;
  for (size_t i = 0; i < x.size(); i += kos) {
    size_t n = std::min(kos, x.size() - i);
    p.elementi.DodajElement(new ROraElFonem(1, {i, i + 1}));
    p.elementi.DodajElement(new ROraElZvokFonema(0, nullptr, 0, x.data() + i, n, {i, i + 1}));
  }
}

std::vector<int16_t> Vzorci(ROraPoved &p) {
  std::vector<int16_t> y;
  for (auto *z : Elementi<ROraElZvocniZapis>(p)) y.insert(y.end(), z->vzorci.begin(), z->vzorci.end());
  return y;
}

// The samples after one stage over a sentence of them.
std::vector<int16_t> Skozi(ROraStopnja &stopnja, const std::vector<int16_t> &x, int32_t fs = 16000,
                           float glasnost = 1.0f, size_t kos = 700) {
  ROraPoved p;
  DodajZvok(p, x, kos);
  Obvestilnik o(fs, glasnost);
  EXPECT_EQ(Obdelaj(stopnja, p, o), 0);
  EXPECT_EQ(p.raven, 5);
  return Vzorci(p);
}

std::vector<int16_t> Sinus(size_t n, double amplituda, double hz = 220, int32_t fs = 16000) {
  std::vector<int16_t> x(n);
  for (size_t i = 0; i < n; ++i)
    x[i] =
        static_cast<int16_t>(amplituda * std::sin(2 * std::numbers::pi * hz * static_cast<double>(i) / fs));
  return x;
}

double Rms(const std::vector<int16_t> &x, size_t od, size_t do_) {
  double v = 0;
  for (size_t i = od; i < do_; ++i) v += static_cast<double>(x[i]) * x[i];
  return std::sqrt(v / static_cast<double>(do_ - od)) / 32767;
}

// The control written out plainly: at each sample the RMS of the input
// under the 80 ms window centred on it (zeros outside the sentence),
// measured every hop and interpolated in between, and the gain it asks for.
std::vector<int16_t> Pricakovano(const std::vector<int16_t> &x, int32_t fs, double b, double cilj) {
  const long N = fs * 80 / 1000, korak = fs * 20 / 1000;
  std::vector<double> w(N);
  double energija = 0;
  for (long i = 0; i < N; ++i) {
    w[i] = 0.5 + 0.5 * std::cos(2 * std::numbers::pi * static_cast<double>(i) / static_cast<double>(N));
    energija += w[i] * w[i];
  }
  auto RmsOkrog = [&](long sredina) {
    double v = 0;
    for (long k = 0; k < N; ++k) {
      long i = sredina + (k < N / 2 ? k : k - N);
      double s = i >= 0 && i < static_cast<long>(x.size()) ? x[static_cast<size_t>(i)] / 32767.0 : 0;
      v += s * w[k] * s * w[k];
    }
    return std::sqrt(v / energija);
  };
  std::vector<int16_t> y(x.size());
  double prej = 0, nasl = 0;
  for (long i = 0; i < static_cast<long>(x.size()); ++i) {
    long c = i % korak;
    if (c == 0) {
      prej = RmsOkrog(i);
      nasl = RmsOkrog(i + korak);
    }
    double R = ((korak - c) * prej + c * nasl) / korak;
    double g = cilj / b > R ? b : cilj / R;
    y[i] = static_cast<int16_t>(std::clamp(std::trunc(x[i] * g), -32768.0, 32767.0));
  }
  return y;
}

void PrimerjajZ(const std::vector<int16_t> &y, const std::vector<int16_t> &pricakovano) {
  ASSERT_EQ(y.size(), pricakovano.size());
  for (size_t i = 0; i < y.size(); ++i) ASSERT_NEAR(y[i], pricakovano[i], 1) << "sample " << i;
}
}  // namespace

TEST(ROraStGlasnostDRC, WindowAndHopOfTheRate) {
  for (auto [fs, n, korak] : {std::tuple{16000, 1280u, 320u}, {48000, 3840u, 960u}, {44100, 3528u, 882u}}) {
    ROraStGlasnostDRC drc;
    Skozi(drc, Sinus(100, 1000), fs);
    EXPECT_EQ(drc.VrniDolzinoOkna(), n);
    EXPECT_EQ(drc.VrniKorak(), korak);
  }
}

TEST(ROraStGlasnostDRC, QuietSentencesTakeTheStaticGainExactly) {
  // RMS 0.02 against a target of 0.52 / 2.
  std::vector<int16_t> x = Sinus(16000, 1000);
  ROraStGlasnostDRC drc(2.0f);
  std::vector<int16_t> y = Skozi(drc, x);
  ASSERT_EQ(y.size(), x.size());
  for (size_t i = 0; i < x.size(); ++i) ASSERT_EQ(y[i], 2 * x[i]) << i;
}

TEST(ROraStGlasnostDRC, LoudSentencesComeDownToTheTarget) {
  std::vector<int16_t> x = Sinus(3 * 16000, 32000);
  for (float ojacitev : {1.0f, 1.6f}) {
    ROraStGlasnostDRC drc(ojacitev);
    std::vector<int16_t> y = Skozi(drc, x);
    EXPECT_NEAR(Rms(y, 1600, y.size() - 1600), 0.52, 0.02) << ojacitev;
    for (size_t i = 0; i < x.size(); ++i) ASSERT_LE(std::abs(y[i]), std::abs(x[i] * ojacitev) + 1) << i;
  }
}

TEST(ROraStGlasnostDRC, TheWindowStaysCentredOnItsSample) {
  // Ten seconds of bursts of changing loudness, cut into elements of uneven
  // length between other elements: every sample takes the gain of the
  // window around it, to the end.
  std::mt19937 nakljucno(7);
  std::vector<int16_t> x(10 * 16000);
  for (size_t i = 0; i < x.size(); ++i) {
    double ovojnica = (i / 2400) % 3 == 0 ? 30000 : (i / 2400) % 3 == 1 ? 2000 : 14000;
    x[i] = static_cast<int16_t>(ovojnica * std::sin(static_cast<double>(i) * 0.07 + (i / 2400)));
  }
  ROraStGlasnostDRC drc(1.3f);
  ROraPoved p;
  DodajZvok(p, x, 1 + nakljucno() % 1500);
  p.elementi.DodajElement(new ROraElZvocniZapis(nullptr, 0, {0, 0}));
  Obvestilnik o;
  ASSERT_EQ(Obdelaj(drc, p, o), 0);
  PrimerjajZ(Vzorci(p), Pricakovano(x, 16000, 1.3, 0.52));

  // And so at 11025 Hz, whose half window is no whole number of hops
  // (441 samples against 220).
  std::vector<int16_t> z = Sinus(2 * 11025, 30000, 300, 11025);
  PrimerjajZ(Skozi(drc, z, 11025, 1.0f, 2000), Pricakovano(z, 11025, 1.3, 0.52));
}

TEST(ROraStGlasnostDRC, SentencesShorterThanHalfAWindow) {
  for (size_t n : {1u, 300u, 639u, 640u}) {
    std::vector<int16_t> x = Sinus(n, 32000);
    ROraStGlasnostDRC drc;
    PrimerjajZ(Skozi(drc, x, 16000, 1.0f, 100), Pricakovano(x, 16000, 1.0, 0.52));
  }
  // No sound at all.
  ROraStGlasnostDRC drc;
  ROraPoved p;
  p.raven = 5;
  p.elementi.DodajElement(new ROraElStavek(2, {0, 0}));
  Obvestilnik o;
  EXPECT_EQ(Obdelaj(drc, p, o), 0);
}

TEST(ROraStGlasnostDRC, NoMeasurementCrossesSentences) {
  // A loud sentence, then a quiet one: the second is as it would be alone.
  ROraStGlasnostDRC drc(2.0f);
  Skozi(drc, Sinus(16000, 32000));
  std::vector<int16_t> x = Sinus(8000, 1000);
  std::vector<int16_t> y = Skozi(drc, x);
  for (size_t i = 0; i < x.size(); ++i) ASSERT_EQ(y[i], 2 * x[i]) << i;
}

TEST(ROraStGlasnostDRC, VolumesScaleTheGain) {
  std::vector<int16_t> x = Sinus(4000, 3000);
  struct Primer {
    float ojacitev, glasnostBesedila, glasnostKlicatelja;
    double b;
  };
  for (const Primer &pr :
       {Primer{1, 1, 0, 0}, Primer{2, 0.5f, 1, 1}, Primer{1, 0.25f, 2, 0.5}, Primer{0, 1, 1, 0}}) {
    ROraStGlasnostDRC drc(pr.ojacitev);
    ROraPoved p;
    p.elementi.DodajElement(new ROraElGlasnost(pr.glasnostBesedila, {0, 0}));
    DodajZvok(p, x);
    Obvestilnik o(16000, pr.glasnostKlicatelja);
    ASSERT_EQ(Obdelaj(drc, p, o), 0);
    std::vector<int16_t> y = Vzorci(p);
    for (size_t i = 0; i < x.size(); ++i) ASSERT_EQ(y[i], static_cast<int16_t>(x[i] * pr.b)) << i;
  }
}

TEST(ROraStGlasnost, PlainGainLeavesFactorsNearOneAlone) {
  std::vector<int16_t> x = Sinus(2000, 20000);
  x[5] = 32767;
  const std::pair<float, float> primeri[] = {{1, 1}, {1.01f, 1.01f}, {0.99f, 0.99f}, {1.02f, 1.02f},
                                             {2, 2}, {0.5f, 0.5f},   {0, 0}};
  for (auto [ojacitev, a] : primeri) {
    ROraStGlasnost g(ojacitev);
    std::vector<int16_t> y = Skozi(g, x);
    bool ostane = a >= 0.99f && a <= 1.01f;
    for (size_t i = 0; i < x.size(); ++i) {
      double v = std::clamp(std::trunc(static_cast<double>(static_cast<float>(x[i]) * a)), -32768.0, 32767.0);
      ASSERT_EQ(y[i], ostane ? x[i] : static_cast<int16_t>(v)) << ojacitev << " at " << i;
    }
  }
}
