/*
 * Turns the state means and variances of one utterance into smooth frame tracks. Create hands each
 * stream to BuildStream, which spreads the states over frames, leaves out the unvoiced ones and
 * ends in Mlpg. Mlpg takes one dimension at a time: it sets up a banded linear system, factorizes
 * it, solves it into par and, when the stream has switched frames, lets GenerateGv adjust the
 * spread of the track. The dimensions share wuw, wum and g as scratch space, so one must be
 * finished before the next begins.
 */
#include "hmmvoice/mlpg.h"

#include <cmath>
#include <new>
#include <stdexcept>

#include "hmmvoice/htsio.h"

namespace oratelsi {
namespace {

// Reciprocal with both extremes cut off: a variance of 0 weighs 1e38 instead of infinity, and one
// of 1e19 or more weighs nothing.
double Finv(double x) {
  if (x >= 1.0e19 || x <= -1.0e19) return 0.0;
  if (x >= 0.0 && x <= 1.0e-19) return 1.0e38;
  if (x < 0.0 && x >= -1.0e-19) return -1.0e38;
  return 1.0 / x;
}

// W'U^-1 W and W'U^-1 mu of dimension m, as a symmetric band.
void BuildWuw(ParameterStream &s, size_t m) {
  // Row t keeps the diagonal in column 0 and the coupling to frame t + j in column j. The lower
  // half is not stored, since the matrix is symmetric.
  size_t T = s.length, W = s.width, M = s.vectorLength;
  for (size_t t = 0; t < T; ++t) {
    s.wum[t] = 0.0;
    double *row = &s.wuw[t * W];
    for (size_t j = 0; j < W; ++j) row[j] = 0.0;
    for (size_t i = 0; i < s.numWindows; ++i) {
      for (int shift = s.left[i]; shift <= s.right[i]; ++shift) {
        long at = static_cast<long>(t) + shift;
        // Frame t + shift sees frame t at offset -shift and frame t + j at offset j - shift. With
        // shift -1 and j 1, frame t - 1 would need offset 2 to reach t + 1; a window that ends at
        // 1 has none, so nothing is added.
        double c = s.Coefficient(i, -shift);
        if (at < 0 || at >= static_cast<long>(T) || c == 0.0) continue;
        size_t e = static_cast<size_t>(at) * M * s.numWindows + i * M + m;
        double u = c * s.ivar[e];
        s.wum[t] += u * s.mean[e];
        for (size_t j = 0; j < W && t + j < T; ++j) {
          double cj = s.Coefficient(i, static_cast<int>(j) - shift);
          if (static_cast<int>(j) <= s.right[i] + shift && cj != 0.0) row[j] += u * cj;
        }
      }
    }
  }
}

// LDL' factorization in place: column 0 becomes D, the other columns the unit factor. Row t uses
// up to W - 1 finished rows before it, so rows go forward, and its diagonal is settled first
// because the rest of the row is divided by it.
void Factorize(ParameterStream &s) {
  size_t T = s.length, W = s.width;
  double *a = s.wuw.data();
  for (size_t t = 0; t < T; ++t) {
    for (size_t i = 1; i < W && t >= i; ++i)
      a[t * W] -= a[(t - i) * W + i] * a[(t - i) * W + i] * a[(t - i) * W];
    for (size_t i = 1; i < W; ++i) {
      for (size_t j = 1; i + j < W && t >= j; ++j)
        a[t * W + i] -= a[(t - j) * W + j] * a[(t - j) * W + i + j] * a[(t - j) * W];
      a[t * W + i] /= a[t * W];
    }
  }
}

void Substitute(ParameterStream &s, size_t m) {
  size_t T = s.length, W = s.width, M = s.vectorLength;
  const double *a = s.wuw.data();
  for (size_t t = 0; t < T; ++t) {
    s.g[t] = s.wum[t];
    for (size_t i = 1; i < W && t >= i; ++i) s.g[t] -= a[(t - i) * W + i] * s.g[t - i];
  }
  // Each frame needs the W - 1 solved frames after it, hence the run from the end. The test comes
  // before the decrement, so the unsigned index stops after frame 0.
  for (size_t t = T; t-- > 0;) {
    double p = s.g[t] / a[t * W];
    for (size_t i = 1; i < W && t + i < T; ++i) p -= a[t * W + i] * s.par[(t + i) * M + m];
    s.par[t * M + m] = p;
  }
}

void GvStatistics(const ParameterStream &s, size_t m, double &mean, double &variance) {
  size_t M = s.vectorLength;
  mean = 0.0;
  for (size_t t = 0; t < s.length; ++t)
    if (s.gvSwitch[t]) mean += s.par[t * M + m];
  // Needs at least one switched frame; Mlpg checks gvLength before this can be reached.
  mean /= static_cast<double>(s.gvLength);
  variance = 0.0;
  for (size_t t = 0; t < s.length; ++t)
    if (s.gvSwitch[t]) {
      double d = s.par[t * M + m] - mean;
      variance += d * d;
    }
  variance /= static_cast<double>(s.gvLength);
}

// Expects wuw unfactorized and wum to match it. The array g first takes the product of matrix and
// track, then the change that GenerateGv adds to the track. The objective comes back negated, so a
// smaller result is a better one.
double Derivative(ParameterStream &s, size_t m) {
  size_t T = s.length, W = s.width, M = s.vectorLength;
  const double *a = s.wuw.data();
  double w = 1.0 / static_cast<double>(s.numWindows * T);
  double mean, v;
  GvStatistics(s, m, mean, v);
  double gvMean = s.gvMean[m], gvVar = s.gvVariance[m];
  // Largest where the variance meets its target: with gvVar 1 and gvMean 2 it is 2 at v = 2 but
  // 1.5 at v = 1.
  double gvObjective = -0.5 * v * gvVar * (v - 2.0 * gvMean);
  double dv = -2.0 * gvVar * (v - gvMean) / static_cast<double>(T);
  for (size_t t = 0; t < T; ++t) {
    double g = a[t * W] * s.par[t * M + m];
    for (size_t i = 1; i < W; ++i) {
      if (t + i < T) g += a[t * W + i] * s.par[(t + i) * M + m];
      // The part left of the diagonal is read by symmetry from the rows of earlier frames.
      if (t >= i) g += a[(t - i) * W + i] * s.par[(t - i) * M + m];
    }
    s.g[t] = g;
  }
  double hmmObjective = 0.0;
  double TT = static_cast<double>(T * T);
  for (size_t t = 0; t < T; ++t) {
    double p = s.par[t * M + m];
    hmmObjective += w * p * (s.wum[t] - 0.5 * s.g[t]);
    double h = -w * a[t * W] - (2.0 / TT) * (static_cast<double>(T - 1) * gvVar * (v - gvMean) +
                                             2.0 * gvVar * (p - mean) * (p - mean));
    if (s.gvSwitch[t])
      s.g[t] = (1.0 / h) * (w * (s.wum[t] - s.g[t]) + dv * (p - mean));
    else
      s.g[t] = (1.0 / h) * (w * (s.wum[t] - s.g[t]));
  }
  return -(hmmObjective + gvObjective);
}

void GenerateGv(ParameterStream &s, size_t m) {
  size_t M = s.vectorLength;
  double mean, variance;
  GvStatistics(s, m, mean, variance);
  // Frames without spread (one switched frame, a flat track) cannot be
  // scaled to the target variance: they keep the plain result.
  if (!(variance > 0.0)) return;
  // A target of 4 against a variance of 1 gives ratio 2: a value 3 above the mean moves to 6 above
  // it.
  double ratio = std::sqrt(s.gvMean[m] / variance);
  for (size_t t = 0; t < s.length; ++t)
    if (s.gvSwitch[t]) s.par[t * M + m] = ratio * (s.par[t * M + m] - mean) + mean;
  // Factorize has overwritten the band, and Derivative needs the matrix itself.
  BuildWuw(s, m);
  double step = 0.1, previous = 0.0;
  for (int iteration = 1; iteration <= 5; ++iteration) {
    double objective = Derivative(s, m);
    // The first round has nothing to compare with. After it, a worse result takes the step from
    // 0.1 to 0.05, a better one to 0.12.
    if (iteration > 1) {
      if (objective > previous) step *= 0.5;
      if (objective < previous) step *= 1.2;
    }
    for (size_t t = 0; t < s.length; ++t)
      if (s.gvSwitch[t]) s.par[t * M + m] += step * s.g[t];
    previous = objective;
  }
}

void Mlpg(ParameterStream &s) {
  if (s.length == 0) return;
  for (size_t m = 0; m < s.vectorLength; ++m) {
    BuildWuw(s, m);
    Factorize(s);
    Substitute(s, m);
    if (s.gvLength > 0) GenerateGv(s, m);
  }
}

void BuildStream(ParameterStream &s, const HTS_SStreamSet &sss, const StateStream &ss, double msdThreshold,
                 double gvWeight) {
  size_t totalFrames = sss.totalFrames;
  size_t nstates = sss.totalStates;
  if (ss.msd) {
    s.msdFlag.assign(totalFrames, 0);
    size_t f = 0;
    for (size_t state = 0; state < nstates; ++state) {
      bool voiced = ss.msdWeight[state] > msdThreshold;
      for (size_t d = 0; d < sss.duration[state]; ++d, ++f) {
        s.msdFlag[f] = voiced;
        s.length += voiced;
      }
    }
  } else {
    s.length = totalFrames;
  }
  s.vectorLength = ss.vectorLength;
  s.numWindows = ss.windows.windows.size();
  // Two frames under one window are at most 2 * maxWidth apart; a reach of 1 needs the diagonal
  // and two columns.
  s.width = static_cast<size_t>(ss.windows.maxWidth) * 2 + 1;
  size_t T = s.length, M = s.vectorLength, E = M * s.numWindows;
  if (T > 0) {
    s.par.assign(T * M, 0.0);
    s.mean.assign(T * E, 0.0);
    s.ivar.assign(T * E, 0.0);
    s.g.assign(T, 0.0);
    s.wuw.assign(T * s.width, 0.0);
    s.wum.assign(T, 0.0);
  }
  for (const Window &w : ss.windows.windows) {
    s.left.push_back(w.left);
    s.right.push_back(w.right);
    s.coefficients.push_back(w.coefficients);
  }
  if (ss.useGv) {
    s.gvMean.resize(M);
    s.gvVariance.resize(M);
    for (size_t k = 0; k < M; ++k) {
      s.gvMean[k] = ss.gvMean[k] * gvWeight;
      s.gvVariance[k] = ss.gvVariance[k];
    }
    s.gvSwitch.assign(T, 0);
  }
  // Distributions frame by frame; a dynamic window that reaches outside the
  // utterance or the voiced region gets no weight.
  size_t f = 0, t = 0;
  // Here f counts utterance frames and t generated ones. If frames 0 to 3 and 6 are voiced, frame
  // 6 becomes t = 4, right after t = 3; its dynamic windows see unvoiced frame 5 and lose their
  // weight, so the two regions are not smoothed into each other.
  for (size_t state = 0; state < nstates; ++state) {
    const double *mean = ss.Mean(state);
    const double *variance = ss.Variance(state);
    for (size_t d = 0; d < sss.duration[state]; ++d, ++f) {
      if (ss.msd && !s.msdFlag[f]) continue;
      if (ss.useGv) {
        s.gvSwitch[t] = ss.gvSwitch[state];
        s.gvLength += ss.gvSwitch[state] != 0;
      }
      for (size_t k = 0; k < s.numWindows; ++k) {
        bool inside = true;
        for (int shift = s.left[k]; shift <= s.right[k]; ++shift) {
          long at = static_cast<long>(f) + shift;
          if (at < 0 || at >= static_cast<long>(totalFrames) ||
              (ss.msd && !s.msdFlag[static_cast<size_t>(at)])) {
            inside = false;
            break;
          }
        }
        for (size_t l = 0; l < M; ++l) {
          size_t e = k * M + l;
          s.mean[t * E + e] = mean[e];
          // Window 0 keeps its weight at the edges too, so that a frame there still has an entry
          // on the diagonal Factorize divides by.
          s.ivar[t * E + e] = inside || k == 0 ? Finv(variance[e]) : 0.0;
        }
      }
      ++t;
    }
  }
  Mlpg(s);
}

}  // namespace

bool HTS_PStreamSet::Create(const HTS_SStreamSet &sss, const std::vector<double> &msdThreshold,
                            const std::vector<double> &gvWeight) {
  // BuildStream adds to length and gvLength and appends the windows, so it has to start from fresh
  // streams.
  if (!streams_.empty()) {
    HtsReport(1, "HTS_PstreamSet_create: HTS_PStreamSet should be clear.\n");
    return false;
  }
  if (msdThreshold.size() < sss.streams.size() || gvWeight.size() < sss.streams.size()) return false;
  try {
    totalFrames_ = sss.totalFrames;
    streams_.resize(sss.streams.size());
    for (size_t i = 0; i < streams_.size(); ++i)
      BuildStream(streams_[i], sss, sss.streams[i], msdThreshold[i], gvWeight[i]);
  } catch (const std::exception &) {  // out of memory, or a size no vector holds
    HtsReport(1, "HTS_calloc: Cannot allocate memory.\n");
    Clear();
    return false;
  }
  return true;
}

void HTS_PStreamSet::Clear() {
  streams_.clear();
  streams_.shrink_to_fit();
  totalFrames_ = 0;
}

}  // namespace oratelsi
