// The state sequence of one utterance: durations, per-state output
// distributions of every stream, windows and GV statistics.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "hmmvoice/modelset.h"

namespace oratelsi {

struct StateStream {
  size_t vectorLength = 0;
  bool msd = false;
  Windows windows;
  std::vector<double> mean;       // per state, vectorLength x windows
  std::vector<double> variance;   // per state, vectorLength x windows
  std::vector<double> msdWeight;  // per state, MSD streams only
  bool useGv = false;
  std::vector<double> gvMean, gvVariance;  // vectorLength
  std::vector<uint8_t> gvSwitch;           // per state

  size_t Width() const { return vectorLength * windows.windows.size(); }
  const double *Mean(size_t state) const { return mean.data() + state * Width(); }
  const double *Variance(size_t state) const { return variance.data() + state * Width(); }
};

struct HTS_SStreamSet {
  size_t statesPerPhone = 0;
  size_t totalStates = 0;
  size_t totalFrames = 0;
  std::vector<size_t> duration;  // frames per state
  std::vector<StateStream> streams;

  void Clear() { *this = HTS_SStreamSet(); }
};

// One call synthesises at most this much audio; a longer one (a damaged
// voice, say) fails instead of taking minutes and gigabytes.
constexpr double kMaxUtteranceSeconds = 300.0;

// Spreads frameLength frames over size states by their means and variances;
// returns the number of frames given out.
double HTS_set_specified_duration(size_t *duration, const double *mean, const double *variance, size_t size,
                                  double frameLength);

// Builds the state sequence of the labels (names only); each phone's state
// durations are divided by its own speed. False for no labels, a speed that
// is not above 0, a set that is not clear, or an utterance longer than
// kMaxUtteranceSeconds.
bool HTS_SStreamSet_create(HTS_SStreamSet &set, const ModelSet &models,
                           const std::vector<std::string> &labels, const std::vector<double> &speeds);

}  // namespace oratelsi
