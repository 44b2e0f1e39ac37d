// What one plug-in context holds: the voice, the global options, the state
// of the last synthesis and the output buffer; and the synthesis driver that
// runs one utterance through it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "hmmvoice/gstream.h"
#include "hmmvoice/labels.h"
#include "hmmvoice/mlpg.h"
#include "hmmvoice/modelset.h"
#include "hmmvoice/oratelsi.h"
#include "hmmvoice/sstream.h"

namespace oratelsi {

// 600 seconds at 48000 Hz; grown only for a longer result.
constexpr uint32_t kFirstSampleCapacity = 28800000;

// Ranges of the global options. Per-phone speeds are held to the same range
// as the option, since a speed of 0 or below has no duration.
constexpr float kSpeedMin = 0.33f, kSpeedMax = 3.0f;
constexpr float kVolumeMin = 0.0f, kVolumeMax = 1.0f;
constexpr float kPitchMin = -10.0f, kPitchMax = 10.0f;
constexpr double kGvMin = 0.0, kGvMax = 1.0;

// Samples of ramp on either side of a phone the limiter turns down.
constexpr uint32_t kLimiterRamp = 240;

// One phone of the utterance: its label text after the time fields, and the
// times in frames (-1 when the label gives none).
struct LabelEntry {
  std::string name;
  double start = -1.0, end = -1.0;
};

// Label strings as the label builder writes them: two times (100 ns units)
// and the name, or a bare name.
std::vector<LabelEntry> LoadLabelList(size_t samplingFrequency, size_t framePeriod, const char *const *labels,
                                      size_t count);

// Scales the float samples [start, end) down so that their peak is 30000,
// with gain ramps of up to `ramp` samples at both ends. Nothing when the
// peak fits 16 bits. Ramps shrink to half the span for short phones.
void AmpScale(float *speech, size_t start, size_t end, uint32_t ramp);

// A float sample in 16-bit range, truncated toward zero; NaN gives 0.
int16_t ToSample(float x);

// Values held to an option's range; NaN gives the lower bound.
float ClampFloat(float v, float lo, float hi);

}  // namespace oratelsi

struct OratelSiContext {
  oratelsi::SynthesisConditions conditions;
  oratelsi::ModelSet models;

  // State of the most recent synthesis.
  std::vector<oratelsi::LabelEntry> labels;
  oratelsi::HTS_SStreamSet sss;
  oratelsi::HTS_PStreamSet pss;
  oratelsi::HTS_GStreamSet gss;

  std::unique_ptr<oratelsi::LabelBuilder> builder;

  std::unique_ptr<int16_t[]> samples;
  uint32_t capacity = 0;
  uint32_t sampleCount = 0;

  // Global options.
  float speed = 1.0f;
  float volume = 1.0f;
  float pitch = 0.0f;
  bool limiter = false;

  // Texts handed out by get_info.
  std::string samplingFrequencyText, framePeriodText;
};

namespace oratelsi {

// The exports' work; they add no more than the guard against exceptions.
OratelSiContext *InitContext(const char *voicePath);
void FreeContext(OratelSiContext *context);
const char *ContextInfo(OratelSiContext *context, const char *key);
void SetOptions(OratelSiContext *context, const OratelSiOption *options, uint32_t count);
OratelSiResult Synthesize(OratelSiContext &context, OratelSiUnit *units, uint32_t count);

// Frees the state of the last synthesis.
void RefreshEngine(OratelSiContext &context);

}  // namespace oratelsi
