// The pulse/noise-excitation vocoder with the MLSA filter (mel-cepstrum,
// stage 0) or the MGLSA filter (line spectral pairs, stage above 0), in
// single precision.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace oratelsi {

// Powers and products of the all-pass constant a, made once a frame.
struct AllPassConstants {
  float a = 0.0f, a2 = 0.0f, a3 = 0.0f, a4 = 0.0f;
  float aa = 0.0f;    // 1 - a^2
  float aaa = 0.0f;   // a (1 - a^2)
  float a2aa = 0.0f;  // a^2 (1 - a^2)
  explicit AllPassConstants(float alpha = 0.0f);
};

// One section of the basic MLSA filter on its m + 2 delays d: takes the
// input y0, returns the sum of d[i] b[i] over the taps 2..m.
float MlsaBasicFilter(float y0, float *d, const float *b, size_t m, const AllPassConstants &k);

class MlsaVocoder {
 public:
  void Initialize(size_t m, size_t stage, bool useLogGain, float rate, size_t framePeriod);
  // Consumes one frame (spectrum: m + 1 values; lf0 -1e10 when unvoiced;
  // lpf: lpfCount low-pass coefficients or none) and writes one frame
  // period of samples to out.
  void SynthesizeFrame(size_t m, float lf0, const float *spectrum, size_t lpfCount, const float *lpf,
                       float alpha, float beta, float *out);
  void Clear();

  // Linear prediction coefficients a[0..m] (a[0] = 1) from the m line
  // spectral frequencies.
  void LspToLpc(const float *lsp, float *a, size_t m);

 private:
  float Gaussian();
  float Excitation(const float *lpf);
  float MlsaFilter(float x, const float *b, size_t m);
  float MglsaFilter(float x, const float *b, size_t m);
  void Coefficients(const float *spectrum, size_t m, float alpha, float *out, bool stabilize);
  void LspToMgc(const float *lsp, float *mgc, size_t m);
  void GcToGc(float *c1, size_t m1, float g1, float *c2, size_t m2, float g2);

  bool first_ = true;
  size_t stage_ = 0;
  float gamma_ = 0.0f;
  bool useLogGain_ = false;
  size_t framePeriod_ = 0;
  uint32_t next_ = 1;
  float rate_ = 0.0f;
  float pitch_ = 0.0f;
  float pitchCounter_ = 0.0f;
  float pitchIncrement_ = 0.0f;
  std::vector<float> ring_;
  size_t ringIndex_ = 0;
  bool gaussFlag_ = false;
  float r1_ = 0.0f, r2_ = 0.0f, s_ = 0.0f;
  std::vector<float> lspBuffer_;
  std::vector<float> gcBuffer_;
  AllPassConstants k_;
  // c, cc, cinc and the filter delays d1, in one block.
  std::vector<float> block_;
  float *c_ = nullptr;
  float *cc_ = nullptr;
  float *cinc_ = nullptr;
  float *d1_ = nullptr;
};

}  // namespace oratelsi
