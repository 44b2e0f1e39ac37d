// The plug-in's voice loader and synthesis: the input is a descrambled
// voice file. A voice that does not load leaves nothing behind; one that
// loads speaks a sentence (or fails the call) within the length one call
// may have, with contiguous phone spans that end where the samples end, and
// speaks it again to the same samples.
#include <algorithm>
#include <cstdint>

#include "fuzz/hmm_context.h"

using fuzzhmm::Check;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  fuzzhmm::Quiet quiet;
  static OratelSiContext *context = new OratelSiContext();
  OratelSiContext &c = *context;
  if (!fuzzhmm::Load(c, data, size)) {
    Check(c.models.NumStreams() == 0 && c.conditions.gvWeight.empty(), "a failed load leaves nothing");
    return 0;
  }
  Check(
      c.models.NumStreams() > 0 && c.conditions.stage >= 0 && c.conditions.stage <= oratelsi::kMaxGammaStage,
      "a loaded voice has streams and a usable stage");
  // Long voices are the loader's business here, not the vocoder's: the
  // sentence is spoken only when it stays short (ten phones, each state as
  // long as its longest mean).
  const oratelsi::Model &d = c.models.duration;
  double frames = 0.0;
  for (size_t k = 0; k < c.models.numStates; ++k) {
    double longest = 0.0;
    for (const std::vector<float> &pdfs : d.pdfs)
      for (size_t at = 0; at + d.PdfSize() <= pdfs.size(); at += d.PdfSize())
        longest = std::max(longest, static_cast<double>(pdfs[at + k]));
    frames += longest + 1.0;
  }
  if (!(10.0 * frames * static_cast<double>(c.conditions.framePeriod) < 2.0e6)) return 0;
  std::vector<OratelSiUnit> units = fuzzhmm::Sentence();
  std::vector<int16_t> first = fuzzhmm::Speak(c, units);
  if (first.empty()) return 0;
  Check(static_cast<double>(first.size()) <=
            oratelsi::kMaxUtteranceSeconds * static_cast<double>(c.conditions.samplingFrequency),
        "one call holds at most its length of audio");
  Check(first.size() == c.sss.totalFrames * c.conditions.framePeriod, "the samples of every frame");
  int32_t at = 0;
  for (const OratelSiUnit &u : units) {
    if (!fuzzhmm::IsPhone(u)) continue;
    Check(u.start == at && u.end >= u.start, "phone spans follow each other");
    at = u.end;
  }
  Check(static_cast<size_t>(at) == first.size(), "the last phone ends with the samples");
  std::vector<OratelSiUnit> again = fuzzhmm::Sentence();
  Check(fuzzhmm::Speak(c, again) == first, "the same call gives the same samples");
  return 0;
}
