// Parameter generation: smooth frame trajectories from the state
// distributions of one utterance, with dynamic windows, multi-space streams
// and global variance.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "hmmvoice/sstream.h"

namespace oratelsi {

struct ParameterStream {
  size_t vectorLength = 0;   // M
  size_t length = 0;         // T, frames generated
  size_t width = 0;          // W, band width
  std::vector<double> par;   // T x M
  std::vector<double> mean;  // T x (M x windows)
  std::vector<double> ivar;  // T x (M x windows)
  std::vector<double> g;     // T
  std::vector<double> wuw;   // T x W
  std::vector<double> wum;   // T
  size_t numWindows = 0;
  std::vector<int> left, right;
  std::vector<std::vector<double>> coefficients;  // per window, offsets left..right
  std::vector<uint8_t> msdFlag;                   // per utterance frame, MSD streams only
  std::vector<double> gvMean, gvVariance;
  std::vector<uint8_t> gvSwitch;  // per generated frame
  size_t gvLength = 0;

  bool IsMsd() const { return !msdFlag.empty(); }
  double Coefficient(size_t window, int offset) const {
    if (offset < left[window] || offset > right[window]) return 0.0;
    return coefficients[window][static_cast<size_t>(offset - left[window])];
  }
};

class HTS_PStreamSet {
 public:
  // Builds every stream and generates its trajectories. False (with the
  // error report) when the set is not clear, or memory runs out.
  bool Create(const HTS_SStreamSet &sss, const std::vector<double> &msdThreshold,
              const std::vector<double> &gvWeight);
  void Clear();

  size_t NumStreams() const { return streams_.size(); }
  size_t TotalFrames() const { return totalFrames_; }
  size_t VectorLength(size_t stream) const { return streams_[stream].vectorLength; }
  bool IsMsd(size_t stream) const { return streams_[stream].IsMsd(); }
  bool MsdFlag(size_t stream, size_t frame) const { return streams_[stream].msdFlag[frame] != 0; }
  size_t Length(size_t stream) const { return streams_[stream].length; }
  double Parameter(size_t stream, size_t frame, size_t dim) const {
    const ParameterStream &s = streams_[stream];
    return s.par[frame * s.vectorLength + dim];
  }

 private:
  std::vector<ParameterStream> streams_;
  size_t totalFrames_ = 0;
};

}  // namespace oratelsi
