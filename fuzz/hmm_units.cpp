// The plug-in's unit array: the input is the units' symbols, one a line
// ("\x01" alone stands for a null symbol), spoken by a small voice. A call
// that fails writes no positions; one that succeeds writes phone spans
// inside its samples and leaves commands and "." as they were; either way
// the next call, with the options set back, says the reference sentence as
// the first one did.
#include <cstdint>
#include <string>

#include "fuzz/hmm_context.h"
#include "hmmvoice/tests/hts_test_util.h"

using fuzzhmm::Check;

namespace {

constexpr int32_t kUntouched = -7;

OratelSiContext &Context() {
  static OratelSiContext *c = [] {
    auto *context = new OratelSiContext();
    std::string voice = oratelsi::test::TinyVoice().Build();
    Check(fuzzhmm::Load(*context, reinterpret_cast<const uint8_t *>(voice.data()), voice.size()),
          "the small voice loads");
    return context;
  }();
  return *c;
}

const std::vector<int16_t> &Reference() {
  static const std::vector<int16_t> samples = [] {
    std::vector<OratelSiUnit> units = fuzzhmm::Sentence();
    std::vector<int16_t> s = fuzzhmm::Speak(Context(), units);
    Check(!s.empty(), "the small voice speaks");
    return s;
  }();
  return samples;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  fuzzhmm::Quiet quiet;
  OratelSiContext &c = Context();
  const std::vector<int16_t> &reference = Reference();
  std::vector<std::string> symbols;
  std::string text(reinterpret_cast<const char *>(data), size);
  for (size_t at = 0; at <= text.size() && symbols.size() < 1000;) {
    size_t nl = text.find('\n', at);
    if (nl == std::string::npos) nl = text.size();
    symbols.push_back(text.substr(at, nl - at));
    at = nl + 1;
  }
  std::vector<OratelSiUnit> units;
  for (const std::string &s : symbols)
    units.push_back(OratelSiUnit{kUntouched, kUntouched, s == "\x01" ? nullptr : s.c_str()});

  std::vector<int16_t> out = fuzzhmm::Speak(c, units);
  for (const OratelSiUnit &u : units) {
    bool written = u.start != kUntouched || u.end != kUntouched;
    if (out.empty() || (u.symbol && (u.symbol[0] == '?' || u.symbol[0] == '.'))) {
      Check(!written, "failed calls, commands and \".\" keep their positions");
    } else if (written) {
      Check(u.start >= 0 && u.start <= u.end && static_cast<size_t>(u.end) <= out.size(),
            "spans lie inside the samples");
    }
  }

  // Speed and pitch commands carry over into later calls: set them back.
  OratelSiOption reset[] = {{"speed", "1.0"}, {"pitch", "0.0"}};
  oratelsi::SetOptions(&c, reset, 2);
  std::vector<OratelSiUnit> sentence = fuzzhmm::Sentence();
  Check(fuzzhmm::Speak(c, sentence) == reference, "the next call is not disturbed");
  return 0;
}
