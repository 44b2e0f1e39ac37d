// The model set of one voice, loaded from the voice file held in memory, and
// the synthesis conditions taken from it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "hmmvoice/tree.h"

namespace oratelsi {

enum class VocoderKind { MLSA = 0, WORLD = 1 };

struct StreamModel {
  std::string name;
  size_t vectorLength = 0;
  bool msd = false;
  size_t numWindows = 0;
  bool useGv = false;
  std::string option;
  Windows windows;
  Model model;
  Model gv;
};

struct ModelSet {
  std::string voiceVersion;
  size_t samplingFrequency = 0;
  size_t framePeriod = 0;
  size_t numVoices = 0;
  size_t numStates = 0;
  std::string streamType;
  std::string fullcontextFormat;
  std::string fullcontextVersion;
  std::unique_ptr<Question> gvOff;
  VocoderKind vocoder = VocoderKind::MLSA;
  Model duration;
  std::vector<StreamModel> streams;

  size_t NumStreams() const { return streams.size(); }
  void Clear();
};

bool HTS_ModelSet_load(ModelSet &set, const uint8_t *data, size_t size);

// Mean and variance of every state of the label's phone (numStates each).
void DurationLookup(const ModelSet &set, const char *label, double *mean, double *variance);
// Means and variances (vectorLength x windows) of one HMM state (2 ..
// numStates + 1), and its MSD weight for an MSD stream.
void ParameterLookup(const ModelSet &set, size_t stream, int state, const char *label, double *mean,
                     double *variance, double *msd);
// GV means and variances (vectorLength each) of a stream that has a GV model.
void GvLookup(const ModelSet &set, size_t stream, const char *label, double *mean, double *variance);
bool GvOff(const ModelSet &set, const char *label);

// The synthesis conditions of one voice.
struct SynthesisConditions {
  size_t samplingFrequency = 0;
  size_t framePeriod = 0;
  bool stop = false;
  bool alignment = false;
  std::vector<double> msdThreshold;
  std::vector<double> gvWeight;
  int stage = 0;
  bool useLogGain = false;
  double alpha = 0.0;
  double beta = 0.0;
  double durationWeight = 0.0;
  std::vector<double> parameterWeight;
  std::vector<double> gvInterpolationWeight;
};

// The largest gamma stage a voice may ask for: voices use a few, and the
// vocoder's work grows with it.
constexpr int kMaxGammaStage = 32;

// Loads the descrambled voice into the model set and sets the conditions
// from it; on failure both are left cleared.
bool LoadVoice(SynthesisConditions &conditions, ModelSet &set, const uint8_t *data, size_t size);

}  // namespace oratelsi
