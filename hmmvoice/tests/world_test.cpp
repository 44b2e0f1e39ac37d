/*
 * Checks the transforms, the frame decoders, the pulse placement, the noise source and
 * whole-utterance synthesis, in part against slow references worked out here from the definitions.
 * Dft and CosineSum are those references, fed with random data from fixed seeds so that each run
 * sees the same input. The synthesis tests fill an Utterance, call Build to lay out its rows, then
 * Streams to get a view of pointers into them, which goes to VocodeWorld. A later change to a
 * field that shapes the rows needs a new Build before the next Streams.
 */
#include "hmmvoice/world.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <limits>
#include <numbers>
#include <random>
#include <thread>
#include <vector>

#include "hmmvoice/fft.h"

namespace oratelsi {
namespace {

using cd = std::complex<double>;
constexpr double kPi = std::numbers::pi;

// Neither direction is scaled, so a forward and a backward pass together multiply the input by n.
std::vector<cd> Dft(const std::vector<cd> &x, int sign) {
  const size_t n = x.size();
  std::vector<cd> out(n);
  for (size_t k = 0; k < n; ++k) {
    for (size_t j = 0; j < n; ++j) {
      // The product is reduced modulo n first, which keeps the angle below one full turn and its
      // rounding error small: for n = 8, k = 3, j = 5 the angle uses 15 % 8 = 7.
      const double angle = sign * 2.0 * kPi * double((k * j) % n) / double(n);
      out[k] += x[j] * cd(std::cos(angle), std::sin(angle));
    }
  }
  return out;
}

TEST(Fft, ComplexMatchesTheDefinitionBothWays) {
  std::mt19937 rng(7);
  std::uniform_real_distribution<double> u(-1, 1);
  for (uint32_t n : {2u, 8u, 64u}) {
    std::vector<cd> x(n);
    for (cd &v : x) v = {u(rng), u(rng)};
    ComplexFft plan(n);
    for (int sign : {-1, +1}) {
      // Transform works in place, so each direction gets its own copy and x stays intact for the
      // reference.
      std::vector<cd> got = x;
      plan.Transform(got.data(), sign);
      const std::vector<cd> want = Dft(x, sign);
      for (uint32_t k = 0; k < n; ++k) EXPECT_LT(std::abs(got[k] - want[k]), 1e-12) << n << " " << k;
    }
  }
}

TEST(Fft, RealForwardAndUnnormalisedInverse) {
  std::mt19937 rng(11);
  std::uniform_real_distribution<double> u(-1, 1);
  for (uint32_t n : {4u, 32u, 2048u}) {
    std::vector<double> x(n);
    std::vector<cd> xc(n);
    for (uint32_t i = 0; i < n; ++i) xc[i] = x[i] = u(rng);
    RealFft plan(n);
    // The spectrum of a real signal mirrors itself as conjugates, so n / 2 + 1 bins hold all of
    // it: with n = 4, bin 3 is the conjugate of bin 1.
    std::vector<cd> spectrum(n / 2 + 1);
    plan.Forward(x.data(), spectrum.data());
    const std::vector<cd> want = Dft(xc, -1);
    for (uint32_t k = 0; k <= n / 2; ++k) {
      EXPECT_LT(std::abs(spectrum[k] - want[k]), 1e-9) << n << " " << k;
    }
    // Imaginary parts at DC and Nyquist cannot be part of a real signal.
    spectrum[0].imag(5.0);
    spectrum[n / 2].imag(-3.0);
    std::vector<double> back(n);
    plan.Inverse(spectrum.data(), back.data());
    // The round trip returns n times the input, so 0.5 comes back as 2.0 for n = 4. The imaginary
    // parts planted above must leave no trace in it.
    for (uint32_t i = 0; i < n; ++i) EXPECT_NEAR(back[i], n * x[i], 1e-9) << n << " " << i;
  }
}

std::vector<float> Codes(uint32_t count, unsigned seed, float first) {
  std::mt19937 rng(seed);
  std::uniform_real_distribution<float> u(-0.5f, 0.5f);
  std::vector<float> c(count);
  for (float &v : c) v = u(rng);
  // Overwritten after the draws, so the choice of first leaves the other codes unchanged. The
  // count must be at least 1.
  c[0] = first;
  return c;
}

// Value at point p of 1024, taken at the half-step positions (2p + 1) / 2048. The constant term
// has weight 1 and the others the square root of 2. With a single code the loop adds nothing and
// the result is c[0] at every point.
double CosineSum(const std::vector<float> &c, uint32_t p) {
  double sum = 0.0;
  for (size_t j = 1; j < c.size(); ++j) sum += c[j] * std::cos(kPi * j * (2.0 * p + 1) / 2048.0);
  return c[0] + std::numbers::sqrt2 * sum;
}

TEST(WorldDecoder, MelLogSpectrumIsTheInverseCosineTransform) {
  ComplexFft plan(1024);
  std::vector<cd> work(1024);
  std::vector<double> out(1024);
  for (uint32_t d : {1u, 40u, 1024u}) {
    const std::vector<float> c = Codes(d, d, -3.0f);
    world::MelLogSpectrum(c.data(), d, plan, work.data(), out.data());
    for (uint32_t p = 0; p < 1024; ++p) {
      // The transform leaves its output 1024 times too large, hence the division before the
      // comparison.
      ASSERT_NEAR(out[p] / 1024.0, CosineSum(c, p), 1e-9) << "D " << d << " p " << p;
    }
  }
}

// The decoded bins against a direct evaluation: cosine sums at the mel
// knots, a linear search for each bin's segment, the exponential.
TEST(WorldDecoder, SpectralEnvelopeEqualsTheDirectSum) {
  ComplexFft plan(1024);
  std::vector<cd> work(1024);
  // The two rates fall on either side of the 20000 Hz ceiling: half of 16000 is 8000, below it,
  // and half of 48000 is 24000, above it.
  for (uint32_t fs : {16000u, 48000u}) {
    const std::vector<float> c = Codes(50, fs, -8.0f);
    std::vector<double> bins(kWorldBins);
    world::DecodeSpectrumFrame(c.data(), 50, fs, plan, work.data(), bins.data());

    auto mel = [](double f) { return 1127.01048 * std::log(f / 700.0 + 1.0); };
    const double ceil = std::min(fs / 2.0, 20000.0);
    std::vector<double> hz(1026), value(1026);
    for (uint32_t p = 0; p < 1024; ++p) {
      // The steps divide the mel range by 1024, not 1023, so the last knot lies one step short of
      // the ceiling.
      const double m = mel(40.0) + p * (mel(ceil) - mel(40.0)) / 1024.0;
      hz[p + 1] = 700.0 * (std::exp(m / 1127.01048) - 1.0);
      value[p + 1] = CosineSum(c, p);
    }
    // Two extra knots repeat the first and last values at 0 Hz and at half the rate, so
    // interpolation stays flat outside the mel range.
    hz[0] = 0.0;
    value[0] = value[1];
    hz[1025] = fs / 2.0;
    value[1025] = value[1024];
    for (uint32_t k = 0; k < kWorldBins; ++k) {
      const double f = double(k) * fs / 2048.0;
      // The search stops at the last segment even when f equals half the rate, as it does for bin
      // 1024. Going on would read past the end of hz.
      size_t s = 0;
      while (s + 2 < hz.size() && f >= hz[s + 1]) ++s;
      const double v = value[s] + (f - hz[s]) / (hz[s + 1] - hz[s]) * (value[s + 1] - value[s]);
      // A ratio is compared because the envelope is tiny, around exp(-8) = 0.0003, where an
      // absolute tolerance would say little.
      ASSERT_NEAR(bins[k] / std::exp(v), 1.0, 1e-9) << fs << " bin " << k;
    }
    // Bin 854 is the first above the ceiling: 854 * 48000 / 2048 = 20015.6 Hz, against 19992.2 Hz
    // for bin 853.
    if (fs == 48000) {
      // Above the 20 kHz ceiling the last value is held flat.
      for (uint32_t k = 854; k < kWorldBins; ++k) EXPECT_DOUBLE_EQ(bins[k], bins[1024]) << k;
    }
  }
}

TEST(WorldDecoder, AperiodicityBands) {
  // The counts fit whole 3000 Hz steps into the smaller of 15000 Hz and half the rate less 3000
  // Hz. For 22050 that is 8025 / 3000, so 2; 12000 sits exactly on the edge of 1.
  const std::pair<uint32_t, int> cases[] = {{48000, 5}, {44100, 5}, {22050, 2},
                                            {16000, 1}, {12000, 1}, {8000, 0}};
  for (const auto &[fs, bands] : cases) EXPECT_EQ(world::AperiodicityBands(fs), bands) << fs;
}

TEST(WorldDecoder, Aperiodicity) {
  std::vector<double> bins(kWorldBins);
  const float voiced[] = {-20, -15, -10, -5, -1};
  world::DecodeAperiodicityFrame(voiced, 5, 48000, bins.data());
  // Interpolation runs in decibels, not amplitude. Midway between -60 and -20 dB is -40 dB, which
  // is 0.01, whereas the mean of the amplitudes 0.001 and 0.1 would be 0.0505.
  EXPECT_NEAR(bins[0], 0.001, 1e-15);                        // 0 Hz: -60 dB
  EXPECT_NEAR(bins[64], 0.01, 1e-15);                        // 1500 Hz: halfway to -20 dB
  EXPECT_NEAR(bins[128], 0.1, 1e-15);                        // 3000 Hz: the first band
  EXPECT_NEAR(bins[640], std::pow(10.0, -1.0 / 20), 1e-15);  // 15000 Hz
  EXPECT_NEAR(bins[1024], 1.0, 1e-12);                       // 24000 Hz: almost 0 dB

  // The mean is -1 / 5 = -0.2, so the whole frame gets one constant, even bin 0, which was 0.001
  // in the voiced frame.
  const float unvoiced[] = {-1, 0, 0, 0, 0};  // mean above -0.5
  world::DecodeAperiodicityFrame(unvoiced, 5, 48000, bins.data());
  for (double b : bins) ASSERT_EQ(b, 0.999999999999);
}

TEST(WorldTimeBase, ConstantPitchGivesPulsesAtTheRateOverF0) {
  const uint32_t fs = 16000, frames = 40, samples = frames * 80;
  for (double f0 : {100.0, 200.0, 250.0}) {
    std::vector<double> pitch(frames, f0);
    const std::vector<world::Pulse> pulses = world::Pulses(pitch.data(), frames, fs, 0.005, samples);
    ASSERT_GT(pulses.size(), 3u);
    // At 250 Hz, 3200 samples hold 50 pulses, 64 samples apart. The tolerance of one allows for
    // where the first and last pulse fall.
    EXPECT_NEAR(double(pulses.size()), samples * f0 / fs, 1.0);
    for (size_t i = 1; i < pulses.size(); ++i) {
      EXPECT_NEAR(double(pulses[i].index - pulses[i - 1].index), fs / f0, 1.0) << f0 << " " << i;
      EXPECT_TRUE(pulses[i].voiced);
      // A pulse's index and time name a whole sample. What is left of its position, less than or
      // equal to one sample, is kept apart in shift, in seconds.
      EXPECT_GE(pulses[i].shift, 0.0);
      EXPECT_LE(pulses[i].shift, 1.0 / fs);
      EXPECT_DOUBLE_EQ(pulses[i].time, pulses[i].index / double(fs));
    }
  }
}

TEST(WorldTimeBase, PitchBelowTheLowestIsUnvoicedAt500Hz) {
  const uint32_t fs = 16000, frames = 20, samples = frames * 80;  // lowest F0: 8 Hz
  for (double f0 : {0.0, 1.0, 7.9}) {
    std::vector<double> pitch(frames, f0);
    const std::vector<world::Pulse> pulses = world::Pulses(pitch.data(), frames, fs, 0.005, samples);
    ASSERT_GT(pulses.size(), 3u);
    for (size_t i = 1; i < pulses.size(); ++i) {
      EXPECT_FALSE(pulses[i].voiced);
      // 16000 / 500 puts the pulses 32 samples apart, whatever the pitch below the limit was.
      EXPECT_NEAR(double(pulses[i].index - pulses[i - 1].index), fs / 500.0, 1.0);
    }
  }
  // 8 Hz is the lowest voiced pitch: a pulse every 2000 samples.
  std::vector<double> pitch(200, 8.0);
  const std::vector<world::Pulse> slow = world::Pulses(pitch.data(), 200, fs, 0.005, 16000);
  // One second at 8 Hz has room for about 8 pulses; asking for 7 leaves one for the edges.
  ASSERT_GE(slow.size(), 7u);
  EXPECT_NEAR(double(slow[1].index - slow[0].index), 2000.0, 1.0);
  for (const world::Pulse &p : slow) EXPECT_TRUE(p.voiced);
}

TEST(WorldNoise, IsTheSeededSumOfTwelveDraws) {
  world::Noise a, b;
  double sum = 0.0, squares = 0.0;
  const int n = 20000;
  for (int i = 0; i < n; ++i) {
    const double v = a.Next();
    // Two generators built alike must stay in step, which they could not do if they shared state.
    ASSERT_EQ(v, b.Next());
    sum += v;
    squares += v * v;
  }
  // A sum of twelve uniform draws less 6 has mean 0 and variance 1. Over 20000 values the mean
  // strays by about 0.007, so 0.05 is a wide margin.
  EXPECT_NEAR(sum / n, 0.0, 0.05);
  EXPECT_NEAR(squares / n, 1.0, 0.05);
  // The first draw follows from the four seeds alone.
  world::Noise c;
  uint32_t x = 123456789u, y = 362436069u, z = 521288629u, w = 88675123u, total = 0;
  for (int i = 0; i < 12; ++i) {
    // t has to be taken from the old x before the next line shifts the four words along.
    const uint32_t t = x ^ (x << 11);
    x = y, y = z, z = w;
    w = (w ^ (w >> 19)) ^ (t ^ (t >> 8));
    // Dropping 4 bits leaves 28, so twelve draws add up to less than 12 * 2^28, which fits in 32
    // bits without wrapping. Dividing by 2^28 then gives a sum from 0 to below 12.
    total += w >> 4;
  }
  EXPECT_EQ(c.Next(), total / 268435456.0 - 6.0);
}

// A small voiced utterance: flat quiet envelope, strongly periodic bands.
struct Utterance {
  uint32_t fs = 16000, period = 80, frames = 30;
  uint32_t spectrumCodes = 24, aperiodicityCodes = 1;
  float lf0 = std::log(200.0f);
  float aperiodicityDb = -40.0f;
  std::vector<std::vector<float>> spectrum, lf0Rows, aperiodicity;
  // These point into the row vectors above, so a copied Utterance would still point at the rows of
  // the one it was copied from.
  std::vector<const float *> spectrumPtr, lf0Ptr, aperiodicityPtr;

  // May be called again after a field changes: rows are reassigned and the pointer lists emptied
  // before they are refilled.
  void Build() {
    spectrum.assign(frames, std::vector<float>(spectrumCodes, 0.0f));
    lf0Rows.assign(frames, {lf0});
    aperiodicity.assign(frames, std::vector<float>(aperiodicityCodes, aperiodicityDb));
    for (uint32_t f = 0; f < frames; ++f) {
      spectrum[f][0] = -14.0f;
      if (spectrumCodes > 1) spectrum[f][1] = -0.5f;  // some tilt
    }
    spectrumPtr.clear();
    lf0Ptr.clear();
    aperiodicityPtr.clear();
    for (uint32_t f = 0; f < frames; ++f) {
      spectrumPtr.push_back(spectrum[f].data());
      lf0Ptr.push_back(lf0Rows[f].data());
      aperiodicityPtr.push_back(aperiodicity[f].data());
    }
  }
  // The result owns nothing; the Utterance must outlive it and must not be rebuilt while it is in
  // use.
  WorldStreams Streams() const {
    WorldStreams s;
    s.count = 3;
    s.rows[0] = spectrumPtr.data();
    s.rows[1] = lf0Ptr.data();
    s.rows[2] = aperiodicityPtr.data();
    s.length[0] = spectrumCodes;
    s.length[1] = 1;
    s.length[2] = aperiodicityCodes;
    s.frames = frames;
    s.samples = frames * period;
    s.samplingRate = fs;
    s.framePeriod = period;
    return s;
  }
};

std::vector<float> Speak(const WorldStreams &s) {
  // Starting from NaN exposes any sample the synthesis fails to write: it is not finite, and it is
  // unequal even to itself when two outputs are compared.
  std::vector<float> out(s.samples, std::numeric_limits<float>::quiet_NaN());
  EXPECT_TRUE(VocodeWorld(s, out.data()));
  return out;
}

TEST(WorldSynthesisNiti, VoicedUtteranceIsPeriodicAtTheRateOverF0) {
  Utterance u;
  u.Build();
  const std::vector<float> out = Speak(u.Streams());
  ASSERT_EQ(out.size(), 2400u);
  double peak = 0.0;
  for (float v : out) {
    ASSERT_TRUE(std::isfinite(v));
    peak = std::max(peak, double(std::fabs(v)));
  }
  EXPECT_GT(peak, 100.0);
  // Autocorrelation over the middle: its strongest lag between 2.5 and 20 ms
  // is one period of 200 Hz, 80 samples.
  uint32_t bestLag = 0;
  double best = -1.0;
  for (uint32_t lag = 40; lag <= 320; ++lag) {
    double r = 0.0;
    // Every lag sums the same 1200 products, so the sums compare fairly. The furthest index is
    // 1799 + 320 = 2119, inside the 2400 samples.
    for (uint32_t i = 600; i < 1800; ++i) r += double(out[i]) * out[i + lag];
    if (r > best) best = r, bestLag = lag;
  }
  EXPECT_NEAR(double(bestLag), 80.0, 1.0);
}

TEST(WorldSynthesisNiti, UnvoicedUtteranceIsNoise) {
  Utterance u;
  // The exponential of so low a logarithm is 0 Hz, well under the lowest voiced pitch.
  u.lf0 = -1e10f;
  u.aperiodicityDb = 0.0f;
  u.Build();
  const std::vector<float> out = Speak(u.Streams());
  double energy = 0.0;
  for (float v : out) {
    ASSERT_TRUE(std::isfinite(v));
    energy += double(v) * v;
  }
  EXPECT_GT(energy / out.size(), 1.0);
}

TEST(WorldSynthesisNiti, SameStreamsGiveTheSameSamplesOnEveryCallAndThread) {
  Utterance u;
  u.fs = 48000;
  u.period = 240;
  u.frames = 12;
  u.aperiodicityCodes = 5;
  u.lf0 = 0.0f;  // 1 Hz: below the lowest pitch, so unvoiced
  u.Build();
  // Values are edited in place after Build, so the row pointers stay valid.
  u.lf0Rows[5][0] = std::log(120.0f);
  u.lf0Rows[6][0] = std::log(130.0f);
  // Frames 0 to 5 now share the 120 Hz row, frame 6 has 130 Hz and frames 7 to 11 stay at 1 Hz, so
  // the utterance passes from voiced to unvoiced.
  for (uint32_t f = 0; f < 6; ++f) u.lf0Ptr[f] = u.lf0Rows[5].data();
  const WorldStreams s = u.Streams();
  const std::vector<float> first = Speak(s);
  // Equality is exact, so the noise must start from the same state on every call.
  EXPECT_EQ(Speak(s), first);
  std::vector<float> a, b;
  std::thread ta([&] { a = Speak(s); });
  std::thread tb([&] { b = Speak(s); });
  ta.join();
  tb.join();
  EXPECT_EQ(a, first);
  EXPECT_EQ(b, first);
}

// A pitch at half the rate (a damaged voice's) makes a pulse of every other
// sample, each one costing several large transforms: refused at once. The
// highest voices still speak.
TEST(WorldSynthesisNiti, PitchFarAboveAnyVoiceIsRefused) {
  Utterance u;
  u.lf0 = std::log(8000.0f);
  u.Build();
  WorldStreams s = u.Streams();
  std::vector<float> out(s.samples, 7.0f);
  EXPECT_FALSE(VocodeWorld(s, out.data()));
  for (float v : out) ASSERT_EQ(v, 7.0f);
  u.lf0 = std::log(1900.0f);
  // Build reassigns the rows, so the streams are taken afresh rather than reusing s.
  u.Build();
  Speak(u.Streams());
}

TEST(WorldSynthesisNiti, RefusedInputLeavesTheBufferAlone) {
  struct Case {
    const char *what;
    void (*change)(WorldStreams &);
  };
  // Static because the change functions are plain function pointers, which only lambdas without
  // captures convert to.
  static float shortRow[4] = {-30, -30, -30, -30};
  static const float *shortRows[40];
  const Case cases[] = {
      {"one frame", [](WorldStreams &s) { s.frames = 1, s.samples = 80; }},
      {"two streams", [](WorldStreams &s) { s.count = 2; }},
      {"no aperiodicity rows", [](WorldStreams &s) { s.rows[2] = nullptr; }},
      {"no spectral code", [](WorldStreams &s) { s.length[0] = 0; }},
      {"1025 spectral codes", [](WorldStreams &s) { s.length[0] = 1025; }},
      {"4 of 5 bands",
       [](WorldStreams &s) {
         // Rate, period and sample count move together to 48000 Hz, where five bands are expected,
         // so the band count is the only mismatch.
         for (const float *&r : shortRows) r = shortRow;
         s.rows[2] = shortRows;
         s.length[2] = 4;
         s.samplingRate = 48000;
         s.framePeriod = 240;
         s.samples = s.frames * 240;
       }},
      {"rate 0", [](WorldStreams &s) { s.samplingRate = 0; }},
      {"frame period 0", [](WorldStreams &s) { s.framePeriod = 0; }},
      {"empty log F0 rows", [](WorldStreams &s) { s.length[1] = 0; }},
  };
  Utterance u;
  u.Build();
  for (const Case &c : cases) {
    // Each case starts from fresh streams, so the changes do not add up.
    WorldStreams s = u.Streams();
    c.change(s);
    std::vector<float> out(std::max<uint32_t>(s.samples, 1), 7.0f);
    EXPECT_FALSE(VocodeWorld(s, out.data())) << c.what;
    for (float v : out) ASSERT_EQ(v, 7.0f) << c.what;
  }
  // No frames means nothing to write, which counts as success even with a null buffer.
  WorldStreams none = u.Streams();
  none.frames = 0;
  none.samples = 0;
  EXPECT_TRUE(VocodeWorld(none, nullptr));
}

}  // namespace
}  // namespace oratelsi
