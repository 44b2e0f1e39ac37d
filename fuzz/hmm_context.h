// A plug-in context made in memory for the fuzz targets, as the plug-in's
// start makes it from a voice file.
#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "hmmvoice/context.h"

namespace fuzzhmm {

// The plug-in's warnings about damaged voices would fill the log and slow
// the run: the standard error stream is shut while it works, unless
// ORATEL_FUZZ_VERBOSE is set (to see a crash's report when running its input
// again).
inline int &SavedStderr() {
  static int fd = -1;
  return fd;
}

class Quiet {
 public:
  Quiet() {
    if (std::getenv("ORATEL_FUZZ_VERBOSE") || SavedStderr() >= 0) return;
    std::fflush(stderr);
    int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
    SavedStderr() = dup(2);
    dup2(null, 2);
    close(null);
    mine_ = true;
  }
  ~Quiet() {
    if (mine_) Restore();
  }
  static void Restore() {
    if (SavedStderr() < 0) return;
    std::fflush(stderr);
    dup2(SavedStderr(), 2);
    close(SavedStderr());
    SavedStderr() = -1;
  }

 private:
  bool mine_ = false;
};

inline void Check(bool ok, const char *what) {
  if (!ok) {
    Quiet::Restore();
    std::fprintf(stderr, "property broken: %s\n", what);
    std::abort();
  }
}

// Loads the descrambled voice into the context (its label builder stays);
// false, with the context's voice cleared, when the voice does not load.
inline bool Load(OratelSiContext &c, const uint8_t *data, size_t size) {
  oratelsi::RefreshEngine(c);
  bool ok = oratelsi::LoadVoice(c.conditions, c.models, data, size);
  if (!c.builder) c.builder = oratelsi::NewLabelBuilder();
  Check(c.builder != nullptr, "a label builder");
  c.speed = c.volume = 1.0f;
  c.pitch = 0.0f;
  c.limiter = false;
  return ok;
}

inline bool IsPhone(const OratelSiUnit &u) {
  return u.symbol == nullptr || u.symbol[0] == '\0' || std::strchr("(=|?.", u.symbol[0]) == nullptr;
}

// "dober dan" between pauses.
inline std::vector<OratelSiUnit> Sentence() {
  static const char *const kSymbols[] = {"(STA:s-)", "_", "=", "|", "d", "\"o:", "|", "b",
                                         "E",        "r", "=", "|", "d", "\"a",  "n", "_"};
  std::vector<OratelSiUnit> units;
  for (const char *s : kSymbols) units.push_back(OratelSiUnit{0, 0, s});
  return units;
}

// The samples of one call, copied out; empty for a failed call.
inline std::vector<int16_t> Speak(OratelSiContext &c, std::vector<OratelSiUnit> &units) {
  OratelSiResult r = oratelsi::Synthesize(c, units.data(), static_cast<uint32_t>(units.size()));
  Check((r.samples == nullptr) == (r.sampleCount == 0), "a result has samples or none");
  if (r.samples == nullptr) return {};
  Check(r.samples == c.samples.get(), "the samples are the context's");
  return std::vector<int16_t>(r.samples, r.samples + r.sampleCount);
}

}  // namespace fuzzhmm
