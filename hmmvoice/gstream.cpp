/*
 * Turns generated parameter trajectories into speech. Fill copies the streams to single precision
 * and zeroes the speech buffer; then either the caller's WORLD function or the MLSA frame loop
 * writes samples into that buffer. The set has to be clear on entry and is cleared again when a
 * step fails, so the caller is left with a filled set or an empty one.
 */
#include "hmmvoice/gstream.h"

#include <new>
#include <stdexcept>

#include "hmmvoice/htsio.h"
#include "hmmvoice/mlsa.h"

namespace oratelsi {
namespace {

constexpr float kNoData = -1.0e10f;

bool Fill(HTS_GStreamSet &set, const HTS_PStreamSet &pss, size_t framePeriod) {
  size_t nstream = pss.NumStreams();
  set.totalFrames = pss.TotalFrames();
  set.totalSamples = framePeriod * set.totalFrames;
  set.vectorLength.resize(nstream);
  set.par.resize(nstream);
  for (size_t i = 0; i < nstream; ++i) {
    size_t M = pss.VectorLength(i);
    set.vectorLength[i] = M;
    std::vector<float> &out = set.par[i];
    out.assign(set.totalFrames * M, 0.0f);
    // Counts only the frames that carry data, because an MSD stream's parameters are read without
    // gaps: flags 1, 0, 1 put parameter rows 0 and 1 into frames 0 and 2. For other streams t
    // stays equal to f.
    size_t t = 0;
    for (size_t f = 0; f < set.totalFrames; ++f) {
      float *row = out.data() + f * M;
      if (pss.IsMsd(i) && !pss.MsdFlag(i, f)) {
        for (size_t k = 0; k < M; ++k) row[k] = kNoData;
        continue;
      }
      for (size_t k = 0; k < M; ++k) row[k] = static_cast<float>(pss.Parameter(i, t, k));
      ++t;
    }
  }
  set.speech.assign(set.totalSamples, 0.0f);
  return true;
}

bool RunMlsa(HTS_GStreamSet &set, size_t stage, bool useLogGain, size_t samplingFrequency, size_t framePeriod,
             float alpha, float beta, const bool *stop) {
  size_t nstream = set.NumStreams();
  if (nstream != 2 && nstream != 3) {
    HtsReport(1, "HTS_GStreamSet_create: The number of streams should be 2 or 3.\n");
    return false;
  }
  if (set.vectorLength[1] != 1) {
    HtsReport(1, "HTS_GStreamSet_create: The size of lf0 static vector should be 1.\n");
    return false;
  }
  if (nstream >= 3 && set.vectorLength[2] % 2 == 0) {
    HtsReport(1,
              "HTS_GStreamSet_create: The number of low-pass filter coefficient should be odd "
              "numbers.");
    return false;
  }
  // With a length of 0 the subtraction below would wrap to the largest size_t.
  if (set.vectorLength[0] == 0) return false;
  size_t m = set.vectorLength[0] - 1;
  MlsaVocoder vocoder;
  vocoder.Initialize(m, stage, useLogGain, static_cast<float>(samplingFrequency), framePeriod);
  size_t lpfCount = nstream == 3 ? set.vectorLength[2] : 0;
  // The stop flag is read before each frame. Once it is set, the remaining samples keep the zeros
  // from Fill and the call still succeeds.
  for (size_t i = 0; i < set.totalFrames && !(stop && *stop); ++i) {
    const float *lpf = lpfCount ? set.Frame(2, i) : nullptr;
    // Each frame writes from its own offset: with a frame period of 240, frame 2 starts at sample
    // 480.
    vocoder.SynthesizeFrame(m, set.Frame(1, i)[0], set.Frame(0, i), lpfCount, lpf, alpha, beta,
                            set.speech.data() + i * framePeriod);
  }
  vocoder.Clear();
  return true;
}

}  // namespace

bool HTS_GStreamSet_create(HTS_GStreamSet &set, const HTS_PStreamSet &pss, size_t stage, bool useLogGain,
                           size_t samplingFrequency, size_t framePeriod, float alpha, float beta,
                           const bool *stop, VocoderKind vocoder, const WorldSynthesis &world) {
  if (set.NumStreams() != 0 || !set.speech.empty()) {
    HtsReport(1, "HTS_GStreamSet_create: HTS_GStreamSet is not initialized.\n");
    return false;
  }
  bool ok;
  try {
    ok = Fill(set, pss, framePeriod);
    if (ok && vocoder == VocoderKind::WORLD) {
      // The WORLD path reads three streams.
      ok = set.NumStreams() >= 3 && world != nullptr;
      if (ok) world(set, samplingFrequency, framePeriod);
    } else if (ok) {
      ok = RunMlsa(set, stage, useLogGain, samplingFrequency, framePeriod, alpha, beta, stop);
    }
  } catch (const std::exception &) {  // out of memory, or a size no vector holds
    HtsReport(1, "HTS_calloc: Cannot allocate memory.\n");
    ok = false;
  }
  // Drops partly filled streams, which would otherwise make the next call with this set fail the
  // check at the top.
  if (!ok) set.Clear();
  return ok;
}

}  // namespace oratelsi
