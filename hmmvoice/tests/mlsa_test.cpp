// The vocoder's excitation, low-pass ring and line-spectral-pair path.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <random>

#include "hmmvoice/mlsa.h"

namespace oratelsi {
namespace {

constexpr size_t kPeriod = 80;
constexpr float kRate = 16000.0f;

// Runs frames of one lf0 each through a vocoder with a flat spectrum, so the
// output is the excitation itself.
std::vector<float> Vocode(const std::vector<float> &lf0, size_t m = 2, const std::vector<float> &lpf = {},
                          size_t stage = 0, std::vector<float> spectrum = {}, bool logGain = false) {
  if (spectrum.empty()) spectrum.assign(m + 1, 0.0f);
  MlsaVocoder v;
  v.Initialize(m, stage, logGain, kRate, kPeriod);
  std::vector<float> out(lf0.size() * kPeriod);
  for (size_t i = 0; i < lf0.size(); ++i)
    v.SynthesizeFrame(m, lf0[i], spectrum.data(), lpf.size(), lpf.empty() ? nullptr : lpf.data(), 0.42f, 0.0f,
                      out.data() + i * kPeriod);
  v.Clear();
  return out;
}

std::vector<size_t> Pulses(const std::vector<float> &out) {
  std::vector<size_t> at;
  for (size_t i = 0; i < out.size(); ++i)
    if (out[i] != 0.0f) at.push_back(i);
  return at;
}

TEST(Mlsa, PulseTrainStartsAtOnceAndFollowsThePitchLimits) {
  const float f100 = static_cast<float>(std::log(100.0));
  std::vector<float> out = Vocode({f100, f100, f100, f100, f100});
  // The counter starts at the period and passes it at once; after that
  // it counts from 1.
  EXPECT_EQ(Pulses(out), (std::vector<size_t>{0, 159, 319}));
  EXPECT_FLOAT_EQ(out[0], static_cast<float>(std::sqrt(160.0)));

  // At or below 20 Hz the period is fs / 20; at or above 20 kHz fs / 20000.
  std::vector<float> low(12, 1.0f);
  EXPECT_EQ(Pulses(Vocode(low)), (std::vector<size_t>{0, 799}));
  std::vector<float> high = Vocode({10.0f});
  for (size_t i = 0; i < kPeriod; ++i) EXPECT_FLOAT_EQ(high[i], static_cast<float>(std::sqrt(0.8))) << i;

  // -1e10 is noise, and an unvoiced stretch restarts the train at once.
  std::vector<float> mixed = Vocode({-1.0e10f, -1.0e10f, f100, f100});
  size_t nonzero = 0;
  for (size_t i = 0; i < 2 * kPeriod; ++i) nonzero += mixed[i] != 0.0f;
  EXPECT_GT(nonzero, 2 * kPeriod - 4);
  std::vector<float> voiced(mixed.begin() + 2 * kPeriod, mixed.end());
  EXPECT_EQ(Pulses(voiced), (std::vector<size_t>{0, 159}));
  EXPECT_FLOAT_EQ(voiced[0], static_cast<float>(std::sqrt(160.0)));
}

TEST(Mlsa, PeriodMovesLinearlyBetweenFrames) {
  // 160 samples, then 80: in the second frame the period falls by one a
  // sample, so the counter (81 + j after the pulse at 0) meets it (160 - j)
  // at j = 40.
  std::vector<float> out =
      Vocode({static_cast<float>(std::log(100.0)), static_cast<float>(std::log(200.0)), -1.0e10f});
  out.resize(2 * kPeriod);
  EXPECT_EQ(Pulses(out), (std::vector<size_t>{0, 120}));
  EXPECT_FLOAT_EQ(out[120], static_cast<float>(std::sqrt(120.0)));
}

TEST(Mlsa, LowPassRingDelaysByItsCentre) {
  std::vector<float> delta = {0.0f, 1.0f, 0.0f};
  // Unvoiced: the same noise, one sample later.
  std::vector<float> plain = Vocode({-1.0e10f, -1.0e10f});
  std::vector<float> ringed = Vocode({-1.0e10f, -1.0e10f}, 2, delta);
  EXPECT_EQ(ringed[0], 0.0f);
  for (size_t i = 1; i < ringed.size(); ++i) EXPECT_EQ(ringed[i], plain[i - 1]) << i;
  // Voiced with a centred delta: the noise cancels, the pulses move by one.
  const float f100 = static_cast<float>(std::log(100.0));
  std::vector<float> pulses = Vocode({f100, f100, f100}, 2, delta);
  EXPECT_EQ(Pulses(pulses), (std::vector<size_t>{1, 160}));
  EXPECT_FLOAT_EQ(pulses[1], static_cast<float>(std::sqrt(160.0)));
}

TEST(Mlsa, FourTapBasicFilterEqualsTheRecurrence) {
  std::mt19937 random(7);
  std::uniform_real_distribution<float> value(-1.0f, 1.0f);
  for (size_t m = 1; m <= 13; ++m) {
    std::vector<float> b(m + 1), d(m + 2), ref(m + 2);
    for (float &x : b) x = value(random);
    for (size_t i = 0; i < d.size(); ++i) d[i] = ref[i] = value(random);
    const float a = 0.55f;
    AllPassConstants k(a);
    for (int sample = 0; sample < 50; ++sample) {
      float x = value(random);
      float y = MlsaBasicFilter(x, d.data(), b.data(), m, k);
      // The recurrence tap by tap.
      ref[0] = x;
      ref[1] = (1.0f - a * a) * ref[0] + a * ref[1];
      float want = 0.0f;
      for (size_t i = 2; i <= m; ++i) ref[i] += a * (ref[i + 1] - ref[i - 1]);
      for (size_t i = 2; i <= m; ++i) want += ref[i] * b[i];
      for (size_t i = m + 1; i >= 2; --i) ref[i] = ref[i - 1];
      ASSERT_NEAR(y, want, 1e-5f * (1.0f + std::fabs(want))) << "m " << m << " sample " << sample;
      for (size_t i = 0; i < d.size(); ++i) ASSERT_NEAR(d[i], ref[i], 1e-5f) << m << " " << i;
    }
  }
}

TEST(Mlsa, LineSpectralPairsToPredictionCoefficients) {
  // A(z) = 1 + 0.5 z^-1 + 0.2 z^-2 has P(z) = (1 + z^-1)(1 - 0.3 z^-1 + z^-2)
  // and Q(z) = (1 - z^-1)(1 + 1.3 z^-1 + z^-2).
  float lsp[2] = {static_cast<float>(std::acos(0.15)), static_cast<float>(std::acos(-0.65))};
  float a[3];
  MlsaVocoder v;
  v.LspToLpc(lsp, a, 2);
  EXPECT_FLOAT_EQ(a[0], 1.0f);
  EXPECT_NEAR(a[1], 0.5f, 1e-6);
  EXPECT_NEAR(a[2], 0.2f, 1e-6);
}

TEST(Mlsa, EvenlySpacedLineSpectralPairsAreAFlatFilter) {
  // kπ/(m+1) are the pairs of A(z) = 1: with a unit gain the filter passes
  // the excitation unchanged, for even and odd orders and both gain forms.
  const float f100 = static_cast<float>(std::log(100.0));
  std::vector<float> reference = Vocode({f100, f100, f100, f100});
  for (size_t m : {4u, 5u}) {
    for (bool logGain : {false, true}) {
      std::vector<float> lsp(m + 1);
      lsp[0] = logGain ? 0.0f : 1.0f;
      for (size_t k = 1; k <= m; ++k)
        lsp[k] = static_cast<float>(k * std::numbers::pi / static_cast<double>(m + 1));
      std::vector<float> out = Vocode({f100, f100, f100, f100}, m, {}, 1, lsp, logGain);
      for (size_t i = 0; i < out.size(); ++i)
        ASSERT_NEAR(out[i], reference[i], 1e-4) << "m " << m << " sample " << i;
    }
  }
}

}  // namespace
}  // namespace oratelsi
