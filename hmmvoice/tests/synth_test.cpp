// Parameter generation and the MLSA vocoder on the test voice, against the
// reference engine's trajectories and audio.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>

#include "hmmvoice/gstream.h"
#include "hmmvoice/mlpg.h"
#include "hmmvoice/scramble.h"
#include "hmmvoice/tests/hts_test_util.h"
#include "testsupport/captured_output.h"
#include "testsupport/temp_folder.h"

namespace oratelsi {
namespace {

// The stages of one synthesis run, each built from the one before: the state sequence, the
// parameter trajectories, then the audio. Synthesize fills them in that order. Keeping them
// together lets a test compare the generated parameters in gss.par as well as the samples in
// gss.speech. Each run takes a fresh object, because Create refuses a parameter set that is
// already filled.
struct Synthesis {
  HTS_SStreamSet sss;
  HTS_PStreamSet pss;
  HTS_GStreamSet gss;
};

// The voice file is stored scrambled, while LoadVoice takes plain bytes, so one in-place pass
// comes between reading and loading. A second pass would scramble the bytes again.
bool LoadTestVoice(ModelSet &set, SynthesisConditions &cond) {
  std::vector<uint8_t> bytes = test::ReadBytes(test::TestVoicePath());
  ScrambleVoiceBytes(bytes.data(), bytes.size());
  return LoadVoice(cond, set, bytes.data(), bytes.size());
}

// Each stage reads the result of the one before it, so the && chain stops at the first failure and
// leaves out partly filled. The third argument of the first call holds one 1.0 for each label.
bool Synthesize(const ModelSet &set, const SynthesisConditions &cond, const std::vector<std::string> &labels,
                Synthesis &out) {
  return HTS_SStreamSet_create(out.sss, set, labels, std::vector<double>(labels.size(), 1.0)) &&
         out.pss.Create(out.sss, cond.msdThreshold, cond.gvWeight) &&
         HTS_GStreamSet_create(out.gss, out.pss, static_cast<size_t>(cond.stage), cond.useLogGain,
                               cond.samplingFrequency, cond.framePeriod, static_cast<float>(cond.alpha),
                               static_cast<float>(cond.beta), &cond.stop, set.vocoder);
}

// The limits are tested before the cast because converting a float outside the range of int16_t is
// undefined. Values inside it lose their fraction toward zero: 12.9 gives 12 and -12.9 gives -12.
int16_t ToShort(float x) {
  if (x > 32767.0f) return 32767;
  if (x < -32768.0f) return -32768;
  return static_cast<int16_t>(x);
}

TEST(Synthesis, TrajectoriesAndAudioFollowTheReferenceEngine) {
  if (test::TestVoicePath().empty() || test::HtsEnginePath().empty())
    GTEST_SKIP() << "no test voice or reference engine in this build";
  ModelSet set;
  SynthesisConditions cond;
  ASSERT_TRUE(LoadTestVoice(set, cond));
  std::vector<std::string> labels = test::EnglishLabels(test::SampleWords(4));
  oratel_test::TempFolder dir;
  {
    // The inner block ends the stream's life here, which flushes and closes in.lab before the
    // engine reads it.
    std::ofstream out((dir / "in.lab"));
    for (const std::string &l : labels) out << l << "\n";
  }
  // Each case states the same weights twice, as engine options and as gvWeight, and the two must
  // agree or the trajectories part. Index 0 is the spectrum and index 1 is log F0.
  struct Case {
    std::vector<std::string> options;
    std::vector<double> gvWeight;
  } cases[] = {
      {{}, {1.0, 1.0}},
      {{"-jm", "0.5", "-jf", "0.75"}, {0.5, 0.75}},
  };
  for (const Case &c : cases) {
    // Both cases write to the same three paths, so the results have to be read back before the
    // next run.
    std::vector<std::string> args = {"-m",  test::PlainVoicePath(), "-om", (dir / "mcp"),
                                     "-of", (dir / "lf0"),          "-or", (dir / "raw")};
    args.insert(args.end(), c.options.begin(), c.options.end());
    args.push_back((dir / "in.lab"));
    ASSERT_EQ(test::RunHtsEngine(args), 0);
    cond.gvWeight = c.gvWeight;
    Synthesis syn;
    ASSERT_TRUE(Synthesize(set, cond, labels, syn));
    std::vector<float> mcp = test::ReadFloats((dir / "mcp"));
    std::vector<float> lf0 = test::ReadFloats((dir / "lf0"));
    std::vector<int16_t> raw = test::ReadShorts((dir / "raw"));
    // These checks must be fatal: the loops below index our arrays up to the length of the
    // reference ones.
    ASSERT_EQ(mcp.size(), syn.gss.par[0].size());
    ASSERT_EQ(lf0.size(), syn.gss.par[1].size());
    ASSERT_EQ(raw.size(), syn.gss.speech.size());

    // The trajectories are the reference engine's to the bit (the same
    // arithmetic in the same order, no contraction); the audio differs only
    // by the rounding of the vocoder's float arithmetic.
    auto differences = [](const std::vector<float> &ours, const std::vector<float> &ref) {
      // The count goes up only on a mismatch, so first keeps the earliest one. With differences at
      // 5 and 9, n ends as 2 and first as 5.
      size_t n = 0, first = ref.size();
      // Comparing bytes is stricter than ==, as 0.0 and -0.0 count as different.
      for (size_t i = 0; i < ref.size(); ++i)
        if (std::memcmp(&ours[i], &ref[i], sizeof(float)) != 0 && n++ == 0) first = i;
      // The failure is not fatal, so the signal-to-noise ratio is still measured and printed when
      // trajectories differ.
      if (n)
        ADD_FAILURE() << n << " values differ, the first at " << first << ": " << ours[first] << " for "
                      << ref[first];
      return n;
    };
    size_t mcpDiff = differences(syn.gss.par[0], mcp);
    size_t lf0Diff = differences(syn.gss.par[1], lf0);
    double signal = 0.0, noise = 0.0;
    for (size_t i = 0; i < raw.size(); ++i) {
      // Our float samples go through the same 16-bit range as the raw file before they are
      // subtracted. The sums are doubles, since three full-scale squares already exceed a 32-bit
      // int.
      double d = double(ToShort(syn.gss.speech[i])) - raw[i];
      signal += double(raw[i]) * raw[i];
      noise += d * d;
    }
    // The floor of 1e-30 keeps the division defined when both signals are identical. The limit of
    // 80 dB means noise energy of at most 1e-8 of the signal, and a silent reference gives minus
    // infinity and fails.
    double snr = 10.0 * std::log10(signal / std::max(noise, 1e-30));
    std::printf("GV weights %g/%g: values that differ: spectrum %zu, log F0 %zu; audio SNR %.1f dB\n",
                c.gvWeight[0], c.gvWeight[1], mcpDiff, lf0Diff, snr);
    // Measured: 84.8 and 82.0 dB.
    EXPECT_GE(snr, 80.0);
  }
}

TEST(Synthesis, IsDeterministic) {
  if (test::TestVoicePath().empty()) GTEST_SKIP() << "no test voice in this build";
  ModelSet set;
  SynthesisConditions cond;
  ASSERT_TRUE(LoadTestVoice(set, cond));
  std::vector<std::string> labels = test::EnglishLabels(test::SampleWords(2));
  Synthesis first, second;
  ASSERT_TRUE(Synthesize(set, cond, labels, first));
  ASSERT_TRUE(Synthesize(set, cond, labels, second));
  EXPECT_EQ(first.gss.speech, second.gss.speech);
  // Two empty results would also be equal, so the comparison above needs this check.
  EXPECT_FALSE(first.gss.speech.empty());
}

// A state sequence made by hand: states of the given durations, streams of
// the given lengths (the second one MSD with the given space weight), the
// usual three windows, static means 1, dynamic means 0, variances 1.
HTS_SStreamSet HandMade(const std::vector<size_t> &durations, const std::vector<size_t> &lengths,
                        double msdWeight) {
  HTS_SStreamSet sss;
  sss.statesPerPhone = durations.size();
  sss.totalStates = durations.size();
  sss.duration = durations;
  for (size_t d : durations) sss.totalFrames += d;
  Windows windows;
  // Each window gives its left and right reach, then its coefficients. The second computes (x[t+1]
  // - x[t-1]) / 2 and the third x[t-1] - 2x[t] + x[t+1]. Both are 0 on a constant trajectory,
  // which agrees with the dynamic means of 0.
  windows.windows = {{0, 0, {1.0}}, {-1, 1, {-0.5, 0.0, 0.5}}, {-1, 1, {1.0, -2.0, 1.0}}};
  windows.maxWidth = 1;
  for (size_t i = 0; i < lengths.size(); ++i) {
    StateStream s;
    s.vectorLength = lengths[i];
    s.msd = i == 1;
    s.windows = windows;
    s.mean.assign(sss.totalStates * s.Width(), 0.0);
    // Means lie state after state, the static values first within each state. With a width of 9
    // and a length of 3, entries 0 to 2, 9 to 11 and so on become 1.
    for (size_t k = 0; k < s.mean.size(); ++k)
      if (k % s.Width() < s.vectorLength) s.mean[k] = 1.0;
    s.variance.assign(sss.totalStates * s.Width(), 1.0);
    if (s.msd) s.msdWeight.assign(sss.totalStates, msdWeight);
    sss.streams.push_back(s);
  }
  return sss;
}

TEST(Synthesis, UnvoicedUtteranceGeneratesNoPitchFrames) {
  HTS_SStreamSet sss = HandMade({3, 4, 2}, {3, 1}, 0.5);  // at the threshold: unvoiced
  HTS_PStreamSet pss;
  ASSERT_TRUE(pss.Create(sss, {0.5, 0.5}, {1.0, 1.0}));
  EXPECT_EQ(pss.Length(1), 0u);
  for (size_t f = 0; f < 9; ++f) EXPECT_FALSE(pss.MsdFlag(1, f));
  // Constant statistics give the constant trajectory.
  for (size_t t = 0; t < 9; ++t) EXPECT_NEAR(pss.Parameter(0, t, 2), 1.0, 1e-12);
  HTS_GStreamSet gss;
  ASSERT_TRUE(HTS_GStreamSet_create(gss, pss, 0, false, 16000, 80, 0.42f, 0.0f, nullptr, VocoderKind::MLSA));
  // No pitch values were generated, yet the stream still has entries here, each holding the marker
  // -1.0e10.
  for (float v : gss.par[1]) EXPECT_EQ(v, -1.0e10f);
  ASSERT_EQ(gss.speech.size(), 9u * 80u);
  double energy = 0.0;
  for (float x : gss.speech) {
    ASSERT_TRUE(std::isfinite(x));
    energy += double(x) * x;
  }
  EXPECT_GT(energy, 0.0);

  oratel_test::CapturedOutput captured;
  // The set is still filled from above, so a second Create must refuse it. Clear makes it usable
  // again with the same arguments.
  EXPECT_FALSE(pss.Create(sss, {0.5, 0.5}, {1.0, 1.0}));
  EXPECT_EQ(captured.Stop(), "\nError: HTS_PstreamSet_create: HTS_PStreamSet should be clear.\n");
  pss.Clear();
  EXPECT_TRUE(pss.Create(sss, {0.5, 0.5}, {1.0, 1.0}));
}

TEST(Synthesis, VocoderRefusesStreamsItCannotTake) {
  // The MLSA rows each break one rule on stream count or length. The last row has lengths that
  // MLSA accepts in the test above, so only the choice of vocoder can cause the refusal.
  struct Case {
    std::vector<size_t> lengths;
    VocoderKind vocoder;
    const char *message;
  } cases[] = {
      {{3, 1, 3, 1}, VocoderKind::MLSA, "The number of streams should be 2 or 3.\n"},
      {{3}, VocoderKind::MLSA, "The number of streams should be 2 or 3.\n"},
      {{3, 2}, VocoderKind::MLSA, "The size of lf0 static vector should be 1.\n"},
      {{3, 1, 2}, VocoderKind::MLSA, "The number of low-pass filter coefficient should be odd"},
      {{3, 1}, VocoderKind::WORLD, ""},
  };
  for (const Case &c : cases) {
    // A weight of 1.0 is above the threshold of 0.5, so the second stream is voiced here.
    HTS_SStreamSet sss = HandMade({2, 2}, c.lengths, 1.0);
    HTS_PStreamSet pss;
    // Four thresholds and weights cover the longest case; shorter cases pass more than they have
    // streams.
    ASSERT_TRUE(pss.Create(sss, std::vector<double>(4, 0.5), std::vector<double>(4, 1.0)));
    HTS_GStreamSet gss;
    oratel_test::CapturedOutput captured;
    EXPECT_FALSE(HTS_GStreamSet_create(gss, pss, 0, false, 16000, 80, 0.42f, 0.0f, nullptr, c.vocoder));
    std::string err = captured.Stop();
    EXPECT_NE(err.find(c.message), std::string::npos) << err;
    EXPECT_EQ(gss.NumStreams(), 0u);
  }
}

}  // namespace
}  // namespace oratelsi
