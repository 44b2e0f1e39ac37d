// Synthesises the same ~30 s of speech with the plug-in's pipeline (voice
// load, lookup, parameter generation, MLSA vocoder) and with the reference
// hts_engine program, and prints the ratio of their times.
#include <chrono>
#include <cstdio>
#include <fstream>

#include "hmmvoice/gstream.h"
#include "hmmvoice/mlpg.h"
#include "hmmvoice/scramble.h"
#include "hmmvoice/tests/hts_test_util.h"
#include "testsupport/temp_folder.h"

using namespace oratelsi;
using Clock = std::chrono::steady_clock;

namespace {

double Seconds(Clock::time_point since) {
  return std::chrono::duration<double>(Clock::now() - since).count();
}

// samples == 0 marks a failed run, and main tests just that. The vocoder time is part of total.
struct Timing {
  double total = 0.0, vocoder = 0.0;
  size_t samples = 0;
};

// The clock starts before the voice is read, because the hts_engine process it is compared with
// also loads its voice on each run. Every early return leaves samples at 0.
Timing RunPlugin(const std::vector<std::string> &labels) {
  Timing timing;
  Clock::time_point start = Clock::now();
  std::vector<uint8_t> bytes = test::ReadBytes(test::TestVoicePath());
  ScrambleVoiceBytes(bytes.data(), bytes.size());
  ModelSet set;
  SynthesisConditions cond;
  if (!LoadVoice(cond, set, bytes.data(), bytes.size())) return timing;
  HTS_SStreamSet sss;
  HTS_PStreamSet pss;
  HTS_GStreamSet gss;
  // The vector holds one 1.0 per label. The state sequence is made first, the parameters are
  // generated from it, and the vocoder below works on those parameters.
  if (!HTS_SStreamSet_create(sss, set, labels, std::vector<double>(labels.size(), 1.0)) ||
      !pss.Create(sss, cond.msdThreshold, cond.gvWeight))
    return timing;
  Clock::time_point vocoder = Clock::now();
  if (!HTS_GStreamSet_create(gss, pss, static_cast<size_t>(cond.stage), cond.useLogGain,
                             cond.samplingFrequency, cond.framePeriod, static_cast<float>(cond.alpha), 0.0f,
                             nullptr, set.vocoder))
    return timing;
  timing.vocoder = Seconds(vocoder);
  timing.total = Seconds(start);
  timing.samples = gss.speech.size();
  return timing;
}

}  // namespace

int main() {
  ModelSet probe;
  SynthesisConditions cond;
  {
    std::vector<uint8_t> bytes = test::ReadBytes(test::TestVoicePath());
    ScrambleVoiceBytes(bytes.data(), bytes.size());
    if (!LoadVoice(cond, probe, bytes.data(), bytes.size())) {
      std::fprintf(stderr, "the test voice does not load\n");
      return 1;
    }
  }
  // Grow the text until it speaks for 30 seconds.
  std::vector<std::string> labels;
  // Only the state sequence is made here, since its frame count already gives the length. Frames
  // times samples per frame are compared with 30 s of samples: at 16,000 Hz and 80 samples per
  // frame the loop ends at 6,000 frames.
  for (size_t repeat = 4;; ++repeat) {
    labels = test::EnglishLabels(test::SampleWords(repeat));
    HTS_SStreamSet sss;
    HTS_SStreamSet_create(sss, probe, labels, std::vector<double>(labels.size(), 1.0));
    if (sss.totalFrames * cond.framePeriod >= 30 * cond.samplingFrequency) break;
  }
  oratel_test::TempFolder dir;
  {
    // The block closes the stream, so the label file is complete on disk before hts_engine opens
    // it.
    std::ofstream out((dir / "in.lab"));
    for (const std::string &l : labels) out << l << "\n";
  }
  double best = 1e30, bestVocoder = 1e30, reference = 1e30;
  size_t samples = 0;
  // The fastest of three rounds counts, which drops rounds slowed by other load. The three minima
  // are taken separately and may come from different rounds.
  for (int round = 0; round < 3; ++round) {
    Timing t = RunPlugin(labels);
    if (t.samples == 0) {
      std::fprintf(stderr, "synthesis failed\n");
      return 1;
    }
    samples = t.samples;
    best = std::min(best, t.total);
    bestVocoder = std::min(bestVocoder, t.vocoder);
    // This time covers the whole child process: its start, loading the voice, reading the labels
    // and writing the raw output.
    Clock::time_point start = Clock::now();
    if (test::RunHtsEngine({"-m", test::PlainVoicePath(), "-or", (dir / "out.raw"), (dir / "in.lab")}) != 0) {
      std::fprintf(stderr, "hts_engine failed\n");
      return 1;
    }
    reference = std::min(reference, Seconds(start));
  }
  std::printf("speech: %.1f s (%zu labels)\n",
              static_cast<double>(samples) / static_cast<double>(cond.samplingFrequency), labels.size());
  std::printf("plug-in pipeline: %.3f s (of it the vocoder %.3f s)\n", best, bestVocoder);
  std::printf("hts_engine:       %.3f s\n", reference);
  // Above 1 the plug-in is faster: 1.2 s against 0.8 s prints 1.50.
  std::printf("time ratio hts_engine / plug-in: %.2f\n", reference / best);
  return 0;
}
