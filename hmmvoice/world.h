// The WORLD vocoder's synthesis side for voices that use it: decoding of the
// coded spectral envelope and band aperiodicity, pitch-synchronous
// minimum-phase responses overlap-added into a waveform. FFT size 2048 at
// every sampling rate.
#pragma once

#include <complex>
#include <cstdint>
#include <vector>

#include "hmmvoice/fft.h"

namespace oratelsi {

constexpr uint32_t kWorldFftSize = 2048;
constexpr uint32_t kWorldBins = kWorldFftSize / 2 + 1;
constexpr uint32_t kWorldMaxSpectrumCodes = 1024;

// Parameters of one utterance, frame by frame.
struct WorldInput {
  const double *f0 = nullptr;                       // Hz, 0 for unvoiced
  const float *const *codedSpectrum = nullptr;      // rows of spectrumCodes values
  const float *const *codedAperiodicity = nullptr;  // rows of aperiodicityCodes values
  uint32_t spectrumCodes = 0;
  uint32_t aperiodicityCodes = 0;
  uint32_t frames = 0;
  uint32_t samplingRate = 0;  // Hz
  uint32_t framePeriod = 0;   // samples
};

// Writes `samples` floats in 16-bit scale (unclipped). False, with speech
// untouched, for what cannot be synthesised: a single frame, no spectral code
// or more than 1024 of them, fewer aperiodicity codes than the rate's bands,
// a missing row table, a zero rate or frame period, a pitch track that asks
// for more than 2000 pulses a second on average, or no memory. No frames
// give true and silence.
bool SynthesizeWorld(const WorldInput &in, uint32_t samples, float *speech);

// The generated streams of a WORLD voice as the synthesis driver holds them:
// spectrum, log F0 (first value of a row; -1e10 unvoiced) and coded
// aperiodicity. Fewer than three streams are refused.
struct WorldStreams {
  uint32_t count = 0;
  const float *const *rows[3] = {nullptr, nullptr, nullptr};
  uint32_t length[3] = {0, 0, 0};
  uint32_t frames = 0;
  uint32_t samples = 0;
  uint32_t samplingRate = 0;
  uint32_t framePeriod = 0;
};
bool VocodeWorld(const WorldStreams &streams, float *speech);

// Building blocks, open for tests.
namespace world {

int AperiodicityBands(uint32_t samplingRate);

// Log amplitude at the 1024 mel knots, times 1024 (the inverse DCT's scale).
void MelLogSpectrum(const float *codes, uint32_t count, ComplexFft &plan1024, std::complex<double> *work1024,
                    double *out1024);
void DecodeSpectrumFrame(const float *codes, uint32_t count, uint32_t samplingRate, ComplexFft &plan1024,
                         std::complex<double> *work1024, double *bins);
void DecodeAperiodicityFrame(const float *codes, int bands, uint32_t samplingRate, double *bins);

struct Pulse {
  double time;  // s
  uint32_t index;
  double shift;  // s, fraction of a sample
  bool voiced;
};
// Pulse positions from per-frame F0 (at least two frames).
std::vector<Pulse> Pulses(const double *f0, uint32_t frames, uint32_t samplingRate, double framePeriodSeconds,
                          uint32_t samples);

// Gaussian noise: sum of twelve xorshift128 draws.
struct Noise {
  uint32_t x = 123456789u, y = 362436069u, z = 521288629u, w = 88675123u;
  double Next();
};

}  // namespace world
}  // namespace oratelsi
