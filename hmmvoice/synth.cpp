// The synthesis driver: unit array -> labels -> state sequence with
// per-phone speed, pitch and GV -> parameters -> vocoder -> unit positions,
// limiter and 16-bit output with per-phone volume.
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <new>

#include "hmmvoice/context.h"
#include "hmmvoice/numparse.h"
#include "hmmvoice/world.h"

namespace oratelsi {
namespace {

constexpr double kSemitoneLogF0 = 0.05776226504666211;  // ln 2 / 12
constexpr double kLogF0Min = 2.995732273553991;         // ln 20
constexpr double kLogF0Max = 9.903487552536127;         // ln 20000

// A null symbol reads as empty text, so its first character is '\0', which the unit loops below
// treat as a phone.
const char *SymbolOf(const OratelSiUnit &u) { return u.symbol != nullptr ? u.symbol : ""; }

bool IsSpace(char ch) { return ch == ' ' || ch == '\t' || ch == '\n'; }

// Next token separated by spaces, tabs and newlines; false at the end.
bool NextToken(const char *&p, std::string &token) {
  while (IsSpace(*p)) ++p;
  if (*p == '\0') return false;
  const char *start = p;
  while (*p != '\0' && !IsSpace(*p)) ++p;
  // p stays on the separator after the token, so the next call resumes there; at the end of the
  // text the old token is left untouched.
  token.assign(start, p);
  return true;
}

// Tells a label line that starts with times from a bare name. Only the first character after
// blanks and an optional sign decides: "-5" passes, "-x" and ".5" do not.
bool BeginsWithInteger(const char *p) {
  while (IsSpace(*p) || *p == '\r' || *p == '\v' || *p == '\f') ++p;
  if (*p == '+' || *p == '-') ++p;
  return *p >= '0' && *p <= '9';
}

// Adds up the label's states, which lie side by side in the duration table: with n = 5, label 2
// covers entries 10 to 14.
size_t LabelFrames(const OratelSiContext &c, size_t label) {
  size_t n = c.sss.statesPerPhone, frames = 0;
  for (size_t k = 0; k < n; ++k) frames += c.sss.duration[label * n + k];
  return frames;
}

// Multiplies in 64 bits and holds the result at the int32 maximum instead of letting it wrap.
// Frame 100 at 240 samples a frame is position 24000.
int32_t SamplePosition(size_t frame, size_t framePeriod) {
  uint64_t s = static_cast<uint64_t>(frame) * framePeriod;
  return s > static_cast<uint64_t>(std::numeric_limits<int32_t>::max()) ? std::numeric_limits<int32_t>::max()
                                                                        : static_cast<int32_t>(s);
}

// Phrase, word and syllable units span from where they open to where the
// next unit of their kind opens (or the utterance ends); phones get their
// label's frames. Commands and "." keep their input values.
void WriteUnitTimes(const OratelSiContext &c, size_t phones, OratelSiUnit *units, uint32_t count) {
  // The latest unit of one kind that still waits for its end, with the frame where it opened.
  struct Open {
    bool seen = false;
    uint32_t unit = 0;
    size_t frame = 0;
  } open[3];
  const size_t fp = c.conditions.framePeriod;
  size_t f = 0;
  // Captures f by reference, so a unit ends at the frame reached when close is called.
  auto close = [&](Open &o) {
    if (!o.seen) return;
    units[o.unit].start = SamplePosition(o.frame, fp);
    units[o.unit].end = SamplePosition(f, fp);
  };
  uint32_t u = 0;
  // Each label consumes units up to and including its own phone, and u carries over to the next
  // label. For "(", "a", "|", "b" with 10 and 12 frames, a spans 0 to 10, b and "|" 10 to 22, and
  // "(" 0 to 22, before scaling to samples.
  for (size_t label = 0; label < phones; ++label) {
    size_t frames = LabelFrames(c, label);
    for (; u < count; ++u) {
      const char kind = SymbolOf(units[u])[0];
      int k = kind == '(' ? 0 : kind == '=' ? 1 : kind == '|' ? 2 : -1;
      if (k >= 0) {
        close(open[k]);
        open[k] = Open{true, u, f};
        continue;
      }
      if (kind == '?' || kind == '.') continue;
      units[u].start = SamplePosition(f, fp);
      units[u].end = SamplePosition(f + frames, fp);
      // The break skips the loop's own increment, so the phone is stepped over here; otherwise the
      // next label would take the same unit.
      ++u;
      break;
    }
    f += frames;
  }
  for (Open &o : open) close(o);
}

// The WORLD path of the generated stream set: rows of the first three
// streams handed to the vocoder.
bool RunWorld(HTS_GStreamSet &set, size_t samplingFrequency, size_t framePeriod) {
  if (set.NumStreams() < 3) return false;
  // These values are narrowed to 32 bits below; a larger one would lose its upper bits.
  if (set.totalFrames > std::numeric_limits<uint32_t>::max() ||
      set.totalSamples > std::numeric_limits<uint32_t>::max() ||
      samplingFrequency > std::numeric_limits<uint32_t>::max() ||
      framePeriod > std::numeric_limits<uint32_t>::max())
    return false;
  // ws keeps plain pointers into these tables, so they have to live until VocodeWorld returns. The
  // frames themselves are not copied.
  std::vector<const float *> rows[3];
  WorldStreams ws;
  ws.count = 3;
  for (size_t s = 0; s < 3; ++s) {
    rows[s].resize(set.totalFrames);
    for (size_t f = 0; f < set.totalFrames; ++f) rows[s][f] = set.Frame(s, f);
    ws.rows[s] = rows[s].data();
    ws.length[s] = static_cast<uint32_t>(set.vectorLength[s]);
  }
  ws.frames = static_cast<uint32_t>(set.totalFrames);
  ws.samples = static_cast<uint32_t>(set.totalSamples);
  ws.samplingRate = static_cast<uint32_t>(samplingFrequency);
  ws.framePeriod = static_cast<uint32_t>(framePeriod);
  return VocodeWorld(ws, set.speech.data());
}

// 16-bit samples with each phone's volume. False when the buffer cannot
// hold the result; the context then has no buffer at all.
bool ToPcm16(OratelSiContext &c, size_t phones) {
  const size_t n = c.gss.totalSamples;
  if (n > c.capacity) {
    // The old buffer goes before the larger one is requested, so the two never exist together and
    // a refused size also ends in a null pointer.
    c.samples.reset();
    if (n <= static_cast<size_t>(std::numeric_limits<int32_t>::max()))
      c.samples.reset(new (std::nothrow) int16_t[n]);
    if (c.samples == nullptr) {
      c.capacity = 0;
      c.sampleCount = 0;
      return false;
    }
    c.capacity = static_cast<uint32_t>(n);
  }
  c.sampleCount = static_cast<uint32_t>(n);
  const float *speech = c.gss.speech.data();
  int16_t *out = c.samples.get();
  const size_t fp = c.conditions.framePeriod;
  size_t from = 0;
  for (size_t label = 0; label < phones && from < n; ++label) {
    PhoneControl &ctl = c.builder->controls[label];
    // -1 marks a phone without its own volume; it takes the context's.
    if (ctl.volume == -1.0f) ctl.volume = c.volume;
    size_t to = from + LabelFrames(c, label) * fp;
    if (to > n) to = n;
    for (size_t i = from; i < to; ++i) out[i] = ToSample(speech[i] * ctl.volume);
    from = to;
  }
  // Samples beyond the last phone's frames have no control of their own and use the context
  // volume.
  for (size_t i = from; i < n; ++i) out[i] = ToSample(speech[i] * c.volume);
  return true;
}

// Common way out of a failed run: empties the engine's tables and puts back the GV weight that
// RunSteps may have replaced, so the next call starts from the voice's own setting.
OratelSiResult FailureExit(OratelSiContext &c, const double *savedGv) {
  RefreshEngine(c);
  if (savedGv != nullptr) c.conditions.gvWeight[0] = *savedGv;
  std::fputs("[THTS] Error: Synthesis step failed for unknown reason.\n", stderr);
  return OratelSiResult{0, nullptr};
}

}  // namespace

// Reads lines of the form "start end name" or a bare name. Times are in units of 100 ns and become
// frames: at 48000 Hz and 240 samples a frame the rate is 0.00002, so 50000 becomes frame 1.
std::vector<LabelEntry> LoadLabelList(size_t samplingFrequency, size_t framePeriod, const char *const *labels,
                                      size_t count) {
  std::vector<LabelEntry> list(count);
  const double rate =
      static_cast<double>(samplingFrequency) / (static_cast<double>(framePeriod) * 10000000.0);
  std::string token;
  for (size_t i = 0; i < count; ++i) {
    LabelEntry &e = list[i];
    const char *p = labels[i] != nullptr ? labels[i] : "";
    if (BeginsWithInteger(p)) {
      if (NextToken(p, token)) e.start = ParseNumber(token.c_str()) * rate;
      if (NextToken(p, token)) e.end = ParseNumber(token.c_str()) * rate;
      if (NextToken(p, token)) e.name = token;
    } else {
      e.name = p;
    }
  }
  if (!list.empty()) list[0].start = 0.0;
  for (size_t i = 0; i < count; ++i) {
    if (i + 1 < count) {
      // A negative time is unknown and is filled from the neighbour across the shared border: an
      // end of 40 also becomes the next label's missing start. If both sides are unknown, both end
      // up as -1.
      if (list[i].end < 0.0 && list[i + 1].start >= 0.0)
        list[i].end = list[i + 1].start;
      else if (list[i].end >= 0.0 && list[i + 1].start < 0.0)
        list[i + 1].start = list[i].end;
    }
    if (list[i].start < 0.0) list[i].start = -1.0;
    if (list[i].end < 0.0) list[i].end = -1.0;
  }
  return list;
}

// Lowers a phone whose peak exceeds 32767, fading from full gain to g and back so that its edges
// meet the neighbours without a step. A peak of 40000 gives g = 0.75 and k = 0.25; halfway through
// a ramp the gain is 0.875.
void AmpScale(float *speech, size_t start, size_t end, uint32_t ramp) {
  if (start >= end) return;
  float peak = 0.0f;
  for (size_t s = start; s < end; ++s) peak = std::fmax(peak, std::fabs(speech[s]));
  if (!(peak > 32767.0f)) return;
  const float g = 30000.0f / peak;
  const float k = 1.0f - g;
  // Both ramps stay inside the phone, however short it is.
  size_t r = ramp;
  // A one-sample phone gets r = 0; both ramp loops are then empty and nothing is divided by rf.
  if (r > (end - start) / 2) r = (end - start) / 2;
  const float rf = static_cast<float>(r);
  for (size_t s = start; s < start + r; ++s) speech[s] *= 1.0f - static_cast<float>(s - start) * k / rf;
  for (size_t s = start + r; s < end - r; ++s) speech[s] *= g;
  for (size_t s = end - r; s < end; ++s) speech[s] *= 1.0f - static_cast<float>(end - s) * k / rf;
}

// The range tests come first because converting an out-of-range float to int16_t is undefined. NaN
// passes both comparisons and needs its own test; other values are cut toward zero.
int16_t ToSample(float x) {
  if (x > 32767.0f) return 32767;
  if (x < -32768.0f) return -32768;
  if (std::isnan(x)) return 0;
  return static_cast<int16_t>(x);
}

// Must run before each new state sequence, since HTS_SStreamSet_create refuses a set that still
// holds states. Resetting stop keeps an earlier stop request from reaching the next run.
void RefreshEngine(OratelSiContext &c) {
  c.gss.Clear();
  c.pss.Clear();
  c.sss.Clear();
  c.labels.clear();
  c.conditions.stop = false;
}

namespace {

OratelSiResult RunSteps(OratelSiContext &c, OratelSiUnit *units, uint32_t count, const double &savedGv) {
  LabelBuilder &b = *c.builder;
  // No phones, or no room for their tables: nothing to run.
  const size_t phones = ParseUnits(units, count, b);
  if (phones == 0) return OratelSiResult{0, nullptr};
  EmitLabels(b);

  std::vector<double> speeds(phones);
  for (size_t j = 0; j < phones; ++j) {
    PhoneControl &ctl = b.controls[j];
    // The resolved speed is written back, because the last phone's value becomes the context's
    // speed at the end of the run.
    ctl.speed = ctl.speed == -1.0f ? c.speed : ClampFloat(ctl.speed, kSpeedMin, kSpeedMax);
    speeds[j] = ctl.speed;
  }

  RefreshEngine(c);
  c.labels = LoadLabelList(c.conditions.samplingFrequency, c.conditions.framePeriod, b.Labels(), phones);
  std::vector<std::string> names(phones);
  for (size_t j = 0; j < phones; ++j) names[j] = c.labels[j].name;
  if (!HTS_SStreamSet_create(c.sss, c.models, names, speeds)) return FailureExit(c, &savedGv);

  // One spectrum GV weight for the whole call: the first phone's that differs.
  for (size_t j = 0; j < phones; ++j) {
    if (b.controls[j].gvWeight != 1.0f) {
      // Overrides the context's own weight for this run only; both the normal end and FailureExit
      // restore it from savedGv.
      c.conditions.gvWeight[0] = b.controls[j].gvWeight;
      break;
    }
  }

  const size_t nstate = c.sss.statesPerPhone;
  // Adds to the phones the voice itself excludes from GV: switches are only turned off here, never
  // back on. This has to happen before the parameters are created from the state set.
  for (size_t j = 0; j < phones; ++j) {
    if (b.controls[j].gvOn) continue;
    for (StateStream &s : c.sss.streams)
      if (s.useGv)
        for (size_t k = 0; k < nstate; ++k) s.gvSwitch[j * nstate + k] = 0;
  }

  bool ownPitch = false;
  for (size_t j = 0; j < phones; ++j) {
    PhoneControl &ctl = b.controls[j];
    if (ctl.pitchSet)
      ownPitch = true;
    else
      ctl.pitch = c.pitch;
  }
  if (c.sss.streams.size() >= 2) {
    StateStream &lf0 = c.sss.streams[1];
    auto shift = [&](size_t phone, float semitones) {
      for (size_t k = 0; k < nstate; ++k) {
        // Only the first mean in each state's row moves; the other values in the row stay as they
        // are.
        double &mean = lf0.mean[(phone * nstate + k) * lf0.Width()];
        // Pitch adds up in the log domain: 12 semitones add ln 2, so 200 Hz becomes 400 Hz. The
        // result is then held between 20 and 20000 Hz.
        mean += semitones * kSemitoneLogF0;
        if (mean < kLogF0Min) mean = kLogF0Min;
        if (mean > kLogF0Max) mean = kLogF0Max;
      }
    };
    // With a width of 0 the mean table is empty and shift would index outside it.
    if (lf0.Width() != 0) {
      for (size_t j = 0; j < phones; ++j) {
        float semitones = ownPitch ? b.controls[j].pitch : c.pitch;
        if (semitones != 0.0f) shift(j, semitones);
      }
    }
  }

  if (!c.pss.Create(c.sss, c.conditions.msdThreshold, c.conditions.gvWeight)) return FailureExit(c, &savedGv);

  // The callback returns nothing, so the vocoder's result leaves through this flag; it stays true
  // if the callback is not called.
  bool worldOk = true;
  WorldSynthesis world = [&worldOk](HTS_GStreamSet &set, size_t fs, size_t fp) {
    worldOk = RunWorld(set, fs, fp);
  };
  if (!HTS_GStreamSet_create(c.gss, c.pss, static_cast<size_t>(c.conditions.stage), c.conditions.useLogGain,
                             c.conditions.samplingFrequency, c.conditions.framePeriod,
                             static_cast<float>(c.conditions.alpha), static_cast<float>(c.conditions.beta),
                             &c.conditions.stop, c.models.vocoder, world) ||
      !worldOk)
    return FailureExit(c, &savedGv);

  // Has to precede the limiter, which takes each phone's sample range from the unit positions
  // written here.
  WriteUnitTimes(c, phones, units, count);

  if (c.limiter) {
    const size_t n = c.gss.speech.size();
    for (uint32_t u = 0; u < count; ++u) {
      const char kind = SymbolOf(units[u])[0];
      // strchr also finds the terminating '\0', so the second test is needed to keep a unit with
      // an empty symbol among the phones.
      if (std::strchr("(=|?.", kind) != nullptr && kind != '\0') continue;
      size_t start = static_cast<size_t>(units[u].start < 0 ? 0 : units[u].start);
      size_t end = static_cast<size_t>(units[u].end < 0 ? 0 : units[u].end);
      // With end held to the speech length, a start beyond it leaves an empty range, which
      // AmpScale ignores.
      if (end > n) end = n;
      AmpScale(c.gss.speech.data(), start, end, kLimiterRamp);
    }
  }

  // The outcome is checked only after speed, pitch and GV weight are settled, so a failed buffer
  // allocation leaves them as a successful run would.
  const bool written = ToPcm16(c, phones);

  c.speed = b.controls[phones - 1].speed;
  c.pitch = b.controls[phones - 1].pitch;
  c.conditions.gvWeight[0] = savedGv;
  if (!written) return OratelSiResult{0, nullptr};
  return OratelSiResult{c.sampleCount, c.samples.get()};
}

}  // namespace

// Entry point around RunSteps. The GV weight is copied before anything can change it, so that
// running out of memory at any step still allows it to be restored; an empty weight list is
// refused because element 0 is read and replaced.
OratelSiResult Synthesize(OratelSiContext &c, OratelSiUnit *units, uint32_t count) {
  if (c.builder == nullptr || c.conditions.gvWeight.empty()) return OratelSiResult{0, nullptr};
  const double savedGv = c.conditions.gvWeight[0];
  try {
    return RunSteps(c, units, count, savedGv);
  } catch (const std::bad_alloc &) {
    return FailureExit(c, &savedGv);
  }
}

}  // namespace oratelsi
