/*
 * Turns phone labels into a state sequence: frame counts first, then the output distributions and
 * GV statistics. HTS_SStreamSet_create checks its input and hands over to Create, which settles
 * all durations before any parameter lookup, so an overlong utterance fails early.
 * HTS_set_specified_duration is called there for one state at a time, although it can spread
 * frames over several. State k of label i sits at index i * nstate + k in the per-state tables.
 */
#include "hmmvoice/sstream.h"

#include <cmath>
#include <new>
#include <stdexcept>

namespace oratelsi {

double HTS_set_specified_duration(size_t *duration, const double *mean, const double *variance, size_t size,
                                  double frameLength) {
  // Rounds to the nearest frame, with 1 as the least; the negated test sends NaN to 1 as well. A
  // mean of 12 at speed 1.6 gives 7.5, hence 8 frames.
  size_t target = !(frameLength + 0.5 >= 1.0) ? 1 : static_cast<size_t>(frameLength + 0.5);
  if (target <= size) {
    if (target < size) HtsReport(-1, "HTS_set_specified_duration: Specified frame length is too short.\n");
    for (size_t i = 0; i < size; ++i) duration[i] = 1;
    return static_cast<double>(size);
  }
  double meanSum = 0.0, varianceSum = 0.0;
  for (size_t i = 0; i < size; ++i) {
    meanSum += mean[i];
    varianceSum += variance[i];
  }
  // rho is the shared deviation per unit of variance that makes the lengths add up to target. Mean
  // 12, variance 4 and target 8 give rho = -1 and d = 12 - 4 + 0.5 = 8.5, cut to 8.
  double rho = (static_cast<double>(target) - meanSum) / varianceSum;
  size_t sum = 0;
  for (size_t i = 0; i < size; ++i) {
    double d = mean[i] + rho * variance[i] + 0.5;
    // Variances that weigh nothing (0, infinite, NaN) give no number here;
    // no state takes more than all the frames.
    duration[i] = !(d >= 1.0) ? 1 : d < static_cast<double>(target) ? static_cast<size_t>(d) : target;
    sum += duration[i];
  }
  // Move single frames to or from the states that deviate least from rho.
  while (sum != target) {
    long best = -1;
    double bestCost = 0.0;
    if (target > sum) {
      for (size_t i = 0; i < size; ++i) {
        double cost = std::fabs(rho - (static_cast<double>(duration[i]) + 1 - mean[i]) / variance[i]);
        // The first candidate is taken whatever its cost, so even a NaN cost yields a valid index
        // and the sum moves on by one; ties keep the earlier state.
        if (best < 0 || bestCost > cost) {
          best = static_cast<long>(i);
          bestCost = cost;
        }
      }
      ++duration[best];
      ++sum;
    } else {
      for (size_t i = 0; i < size; ++i) {
        if (duration[i] <= 1) continue;
        double cost = std::fabs(rho - (static_cast<double>(duration[i]) - 1 - mean[i]) / variance[i]);
        if (best < 0 || bestCost > cost) {
          best = static_cast<long>(i);
          bestCost = cost;
        }
      }
      if (best < 0) break;
      --duration[best];
      --sum;
    }
  }
  return static_cast<double>(target);
}

namespace {

// A state longer than this (14 hours at 5 ms a frame) comes from a damaged
// voice or an absurd speed; it would only exhaust memory.
constexpr double kMaxStateFrames = 1.0e7;

bool Create(HTS_SStreamSet &set, const ModelSet &models, const std::vector<std::string> &labels,
            const std::vector<double> &speeds) {
  size_t nstate = models.numStates;
  size_t nlabel = labels.size();
  set.statesPerPhone = nstate;
  set.totalStates = nlabel * nstate;
  set.duration.assign(set.totalStates, 0);
  set.streams.resize(models.NumStreams());
  for (size_t j = 0; j < models.NumStreams(); ++j) {
    const StreamModel &sm = models.streams[j];
    StateStream &s = set.streams[j];
    s.vectorLength = sm.vectorLength;
    s.msd = sm.msd;
    s.windows = sm.windows;
    s.mean.assign(set.totalStates * s.Width(), 0.0);
    s.variance.assign(set.totalStates * s.Width(), 0.0);
    if (s.msd) s.msdWeight.assign(set.totalStates, 0.0);
    s.useGv = sm.useGv;
    if (s.useGv) s.gvSwitch.assign(set.totalStates, 1);
  }

  std::vector<double> mean(nstate), variance(nstate);
  for (size_t i = 0; i < nlabel; ++i) {
    DurationLookup(models, labels[i].c_str(), mean.data(), variance.data());
    for (size_t k = 0; k < nstate; ++k) {
      size_t state = i * nstate + k;
      double length = mean[k] / speeds[i];
      // Written negated so that NaN fails too. It also bounds the length before it is converted to
      // an integer.
      if (!(length < kMaxStateFrames)) return false;
      HTS_set_specified_duration(&set.duration[state], &mean[k], &variance[k], 1, length);
      set.totalFrames += set.duration[state];
    }
    // At 48000 Hz and 240 samples a frame the limit is 60000 frames. Testing after each label
    // stops the run at the first one that goes over.
    if (static_cast<double>(set.totalFrames) * static_cast<double>(models.framePeriod) >
        kMaxUtteranceSeconds * static_cast<double>(models.samplingFrequency))
      return false;
  }

  for (size_t i = 0; i < nlabel; ++i) {
    const char *label = labels[i].c_str();
    for (size_t j = 0; j < set.streams.size(); ++j) {
      StateStream &s = set.streams[j];
      for (size_t k = 0; k < nstate; ++k) {
        size_t state = i * nstate + k;
        // k counts from 0, the lookup's states from 2: with five states, k = 4 asks for state 6.
        ParameterLookup(models, j, static_cast<int>(k + 2), label, s.mean.data() + state * s.Width(),
                        s.variance.data() + state * s.Width(), s.msd ? &s.msdWeight[state] : nullptr);
      }
    }
  }

  for (size_t j = 0; j < set.streams.size(); ++j) {
    StateStream &s = set.streams[j];
    if (!s.useGv) continue;
    s.gvMean.assign(s.vectorLength, 0.0);
    s.gvVariance.assign(s.vectorLength, 0.0);
    // The first label alone supplies the GV statistics for the whole utterance; the caller has
    // already refused an empty list.
    GvLookup(models, j, labels[0].c_str(), s.gvMean.data(), s.gvVariance.data());
  }
  for (size_t i = 0; i < nlabel; ++i) {
    if (!GvOff(models, labels[i].c_str())) continue;
    for (StateStream &s : set.streams)
      if (s.useGv)
        for (size_t k = 0; k < nstate; ++k) s.gvSwitch[i * nstate + k] = 0;
  }
  return true;
}

}  // namespace

bool HTS_SStreamSet_create(HTS_SStreamSet &set, const ModelSet &models,
                           const std::vector<std::string> &labels, const std::vector<double> &speeds) {
  // A nonzero totalStates marks a set in use. Create adds to totalFrames, so it has to start from
  // a cleared set.
  if (set.totalStates != 0 || labels.empty() || speeds.size() != labels.size() || models.NumStreams() == 0)
    return false;
  // Create divides by these speeds; the negated test refuses NaN along with 0 and negative values.
  for (double speed : speeds)
    if (!(speed > 0.0)) return false;
  bool ok;
  try {
    ok = Create(set, models, labels, speeds);
  } catch (const std::exception &) {  // out of memory, or a size no vector holds
    HtsReport(1, "HTS_calloc: Cannot allocate memory.\n");
    ok = false;
  }
  if (!ok) set.Clear();
  return ok;
}

}  // namespace oratelsi
