// The generated stream set: the generated trajectories in single precision
// and the speech the vocoder makes from them.
#pragma once

#include <cstddef>
#include <functional>
#include <vector>

#include "hmmvoice/mlpg.h"
#include "hmmvoice/modelset.h"

namespace oratelsi {

struct HTS_GStreamSet {
  size_t totalFrames = 0;
  size_t totalSamples = 0;
  std::vector<size_t> vectorLength;     // per stream
  std::vector<std::vector<float>> par;  // per stream, totalFrames x vectorLength
  std::vector<float> speech;            // totalSamples

  size_t NumStreams() const { return par.size(); }
  const float *Frame(size_t stream, size_t frame) const {
    return par[stream].data() + frame * vectorLength[stream];
  }
  void Clear() { *this = HTS_GStreamSet(); }
};

// The WORLD path: fills set.speech from the filled streams.
using WorldSynthesis = std::function<void(HTS_GStreamSet &set, size_t samplingFrequency, size_t framePeriod)>;

// Fills the streams from the parameter stream set (unvoiced frames of an MSD
// stream hold -1e10) and runs the voice's vocoder into the speech. False,
// with the error report, for a set that is not clear or streams the vocoder
// cannot take.
bool HTS_GStreamSet_create(HTS_GStreamSet &set, const HTS_PStreamSet &pss, size_t stage, bool useLogGain,
                           size_t samplingFrequency, size_t framePeriod, float alpha, float beta,
                           const bool *stop, VocoderKind vocoder, const WorldSynthesis &world = nullptr);

}  // namespace oratelsi
