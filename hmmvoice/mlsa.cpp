/*
 * Makes speech samples by driving a time-varying filter with pulses and noise. For each frame
 * SynthesizeFrame turns log pitch into a period and the spectrum into filter coefficients, then
 * glides from the previous frame's values to the new ones while Excitation and one of the two
 * filters produce the samples. Pitch phase, noise generator, filter delays and current
 * coefficients carry over between frames, so frames must come in order. Initialize has to run
 * first, because it lays out the block that the coefficient and delay pointers refer to.
 */
#include "hmmvoice/mlsa.h"

#include <cmath>
#include <cstring>
#include <numbers>

namespace oratelsi {
namespace {

// Marks an unvoiced frame. The value is exact in single precision too, so comparing for equality
// works.
constexpr double kLogZero = -1.0e10;
constexpr double kMinLf0 = 2.995732273553991;  // ln 20
constexpr double kMaxLf0 = 9.903487552536127;  // ln 20000
// Indexed by power of F(z); the loops run from 5 down to 1, so entry 0 is not read.
constexpr float kPade[6] = {1.0f, 0.4999391f, 0.1107098f, 0.01369984f, 0.0009564853f, 0.00003041721f};

// Mel-cepstrum to filter coefficients.
void Mc2b(const float *mc, float *b, size_t m, float a) {
  // Solves b[i] + a b[i + 1] = mc[i] from the top down. With a = 0.5, the values 1, 0.5, 0.2
  // become 0.8, 0.4, 0.2. In place, b[m] is already right and only the rest changes.
  if (mc != b) {
    if (a != 0.0f) {
      b[m] = mc[m];
      for (size_t i = m; i-- > 0;) b[i] = mc[i] - a * b[i + 1];
    } else {
      std::memmove(b, mc, sizeof(float) * (m + 1));
    }
  } else if (a != 0.0f) {
    for (size_t i = m; i-- > 0;) b[i] -= a * b[i + 1];
  }
}

void Gnorm(const float *c1, float *c2, size_t m, float g) {
  if (g != 0.0f) {
    float k = 1.0f + g * c1[0];
    for (size_t i = m; i >= 1; --i) c2[i] = c1[i] / k;
    c2[0] = static_cast<float>(std::pow(static_cast<double>(k), 1.0 / static_cast<double>(g)));
  } else {
    std::memmove(&c2[1], &c1[1], sizeof(float) * m);
    c2[0] = static_cast<float>(std::exp(static_cast<double>(c1[0])));
  }
}

// Inverse of Gnorm: with g = -0.5, a gain of 4 gives k = 0.5 and returns c2[0] to 1.
void Ignorm(const float *c1, float *c2, size_t m, float g) {
  if (g != 0.0f) {
    float k = static_cast<float>(std::pow(static_cast<double>(c1[0]), static_cast<double>(g)));
    for (size_t i = m; i >= 1; --i) c2[i] = k * c1[i];
    c2[0] = (k - 1.0f) / g;
  } else {
    std::memmove(&c2[1], &c1[1], sizeof(float) * m);
    c2[0] = static_cast<float>(std::log(static_cast<double>(c1[0])));
  }
}

// Keeps the line spectral pairs (lsp[1..m]) ordered and apart.
void StabilizeLsp(float *lsp, size_t m) {
  const float min = static_cast<float>(0.25 * std::numbers::pi / static_cast<double>(m + 1));
  const float pi = static_cast<float>(std::numbers::pi);
  // Pushing one pair apart can squeeze its neighbour, hence repeated passes, four at most. For m =
  // 24 the gap is about 0.0314, so 1.00 and 1.01 move to about 0.9893 and 1.0207. The gain in
  // lsp[0] is not touched.
  for (int pass = 0; pass < 4; ++pass) {
    bool changed = false;
    for (size_t j = 1; j < m; ++j) {
      float diff = lsp[j + 1] - lsp[j];
      if (diff < min) {
        lsp[j] -= (min - diff) * 0.5f;
        lsp[j + 1] += (min - diff) * 0.5f;
        changed = true;
      }
    }
    if (lsp[1] < min) {
      lsp[1] = min;
      changed = true;
    }
    if (lsp[m] > pi - min) {
      lsp[m] = pi - min;
      changed = true;
    }
    if (!changed) break;
  }
}

}  // namespace

AllPassConstants::AllPassConstants(float alpha)
    : a(alpha),
      a2(alpha * alpha),
      a3(alpha * alpha * alpha),
      a4(alpha * alpha * alpha * alpha),
      aa(1.0f - alpha * alpha),
      aaa(alpha * (1.0f - alpha * alpha)),
      a2aa(alpha * alpha * (1.0f - alpha * alpha)) {}

float MlsaBasicFilter(float y0, float *d, const float *b, size_t m, const AllPassConstants &k) {
  d[0] = y0;
  d[1] = k.aa * d[0] + k.a * d[1];
  // The recurrence d[i] += a (d[i+1] - d[i-1]) is a serial chain; four taps
  // at a time, written out from d[i-1] and the old d[i..i+4], it is not.
  float prev = d[1];
  float y = 0.0f;
  size_t i = 2;
  // Each group reads the old d[i + 4] before the next group changes it, and prev carries the new
  // d[i - 1] across. For m = 24, five groups cover taps 2 to 21 and the loop below takes 22 to 24.
  for (; i + 3 <= m; i += 4) {
    float o0 = d[i], o1 = d[i + 1], o2 = d[i + 2], o3 = d[i + 3], o4 = d[i + 4];
    float n0 = o0 + k.a * (o1 - prev);
    float n1 = k.aa * o1 + k.a * o2 - k.a * o0 + k.a2 * prev;
    float n2 = k.aa * o2 + k.a * o3 - k.aaa * o1 + k.a2 * o0 - k.a3 * prev;
    float n3 = k.aa * o3 + k.a * o4 - k.aaa * o2 + k.a2aa * o1 - k.a3 * o0 + k.a4 * prev;
    d[i] = n0;
    d[i + 1] = n1;
    d[i + 2] = n2;
    d[i + 3] = n3;
    y += n0 * b[i] + n1 * b[i + 1] + n2 * b[i + 2] + n3 * b[i + 3];
    prev = n3;
  }
  for (; i <= m; ++i) {
    d[i] += k.a * (d[i + 1] - d[i - 1]);
    y += d[i] * b[i];
  }
  // Moves the delays one place on for the next sample, from the top so that no value is
  // overwritten before it is copied.
  for (size_t j = m + 1; j >= 2; --j) d[j] = d[j - 1];
  return y;
}

void MlsaVocoder::Initialize(size_t m, size_t stage, bool useLogGain, float rate, size_t framePeriod) {
  Clear();
  first_ = true;
  stage_ = stage;
  gamma_ = stage != 0 ? -1.0f / static_cast<float>(stage) : 0.0f;
  useLogGain_ = useLogGain;
  framePeriod_ = framePeriod;
  next_ = 1;
  rate_ = rate;
  pitch_ = pitchCounter_ = pitchIncrement_ = 0.0f;
  gaussFlag_ = false;
  // Three coefficient sets take 3(m + 1) floats. For stage 0 the rest is 12 for the one-tap stage,
  // 5(m + 2) for the section delays and 6 for the section outputs, 223 in all for m = 24.
  // Otherwise each stage has m + 1 delays.
  size_t size = stage == 0 ? m * 8 + 31 : (m + 1) * (stage + 3);
  block_.assign(size, 0.0f);
  c_ = block_.data();
  cc_ = c_ + m + 1;
  cinc_ = cc_ + m + 1;
  d1_ = cinc_ + m + 1;
}

void MlsaVocoder::Clear() {
  lspBuffer_.clear();
  lspBuffer_.shrink_to_fit();
  gcBuffer_.clear();
  gcBuffer_.shrink_to_fit();
  block_.clear();
  block_.shrink_to_fit();
  ring_.clear();
  ring_.shrink_to_fit();
  ringIndex_ = 0;
  c_ = cc_ = cinc_ = d1_ = nullptr;
}

// Polar method: a point drawn inside the unit circle yields two normal values. The second waits
// for the next call, for which r2_ and s_ must stay as they are; s_ by then holds the scale
// factor, no longer the squared radius.
float MlsaVocoder::Gaussian() {
  if (gaussFlag_) {
    gaussFlag_ = false;
    return r2_ * s_;
  }
  gaussFlag_ = true;
  auto uniform = [this]() {
    next_ = next_ * 1103515245u + 12345u;
    return 2.0f * (static_cast<float>((next_ >> 16) & 0x7fff) / 32767.0f) - 1.0f;
  };
  do {
    r1_ = uniform();
    r2_ = uniform();
    // A zero radius is drawn again because its logarithm does not exist.
    s_ = r1_ * r1_ + r2_ * r2_;
  } while (s_ > 1.0f || s_ == 0.0f);
  double s = s_;
  s_ = static_cast<float>(std::sqrt(-2.0 * std::log(s) / s));
  return r1_ * s_;
}

float MlsaVocoder::Excitation(const float *lpf) {
  if (ring_.empty()) {
    if (pitch_ == 0.0f) return Gaussian();
    float x = 0.0f;
    pitchCounter_ += 1.0f;
    if (pitchCounter_ >= pitch_) {
      // A pulse of sqrt(pitch) once per period has a mean power of 1, like the noise: a period of
      // 100 samples gives pulses of 10. Subtracting the period, not zeroing the counter, keeps the
      // fraction.
      x = static_cast<float>(std::sqrt(static_cast<double>(pitch_)));
      pitchCounter_ -= pitch_;
    }
    pitch_ += pitchIncrement_;
    return x;
  }
  // With a ring, voiced sound mixes both sources: pulses pass through lpf and noise through its
  // complement, a centred unit pulse minus lpf. Responses are added ahead into the ring and leave
  // it one sample at a time. Unvoiced noise goes in at the centre, so it has the same delay. The
  // filter lpf must have as many values as the ring.
  size_t n = ring_.size();
  size_t centre = (n - 1) / 2;
  float noise = Gaussian();
  if (pitch_ == 0.0f) {
    ring_[(ringIndex_ + centre) % n] += noise;
  } else {
    float pulse = 0.0f;
    pitchCounter_ += 1.0f;
    if (pitchCounter_ >= pitch_) {
      pulse = static_cast<float>(std::sqrt(static_cast<double>(pitch_)));
      pitchCounter_ -= pitch_;
    }
    if (noise != 0.0f)
      for (size_t i = 0; i < n; ++i)
        ring_[(ringIndex_ + i) % n] += noise * ((i == centre ? 1.0f : 0.0f) - lpf[i]);
    if (pulse != 0.0f)
      for (size_t i = 0; i < n; ++i) ring_[(ringIndex_ + i) % n] += pulse * lpf[i];
    pitch_ += pitchIncrement_;
  }
  float x = ring_[ringIndex_];
  ring_[ringIndex_] = 0.0f;
  if (++ringIndex_ >= n) ringIndex_ = 0;
  return x;
}

// Order-5 Pade approximation of exp(F(z)): a one-tap first stage for b[1],
// then the basic filter over b[2..m].
float MlsaVocoder::MlsaFilter(float x, const float *b, size_t m) {
  float *d = d1_;
  float *t = d1_ + 6;
  float out = 0.0f;
  // From 5 down to 1, so that t[i - 1] is still the value of the previous sample. The sum out is
  // the numerator; the terms with alternating signs fed back into x form the denominator. The gain
  // b[0] is left to the caller.
  for (int i = 5; i >= 1; --i) {
    d[i] = k_.aa * t[i - 1] + k_.a * d[i];
    t[i] = d[i] * b[1];
    float v = t[i] * kPade[i];
    if (i & 1)
      x += v;
    else
      x -= v;
    out += v;
  }
  t[0] = x;
  x = out + x;

  float *base = d1_ + 12;
  size_t stride = m + 2;
  float *u = base + 5 * stride;
  float out2 = 0.0f;
  for (int i = 5; i >= 1; --i) {
    float *dd = base + static_cast<size_t>(i - 1) * stride;
    u[i] = MlsaBasicFilter(u[i - 1], dd, b, m, k_);
    float v = u[i] * kPade[i];
    if (i & 1)
      x += v;
    else
      x -= v;
    out2 += v;
  }
  u[0] = x;
  return out2 + x;
}

float MlsaVocoder::MglsaFilter(float x, const float *b, size_t m) {
  // Runs the same all-pole section stage_ times in a row, each with its own m + 1 delays. The taps
  // b[1..m] must already be scaled by gamma, as Coefficients leaves them.
  for (size_t k = 0; k < stage_; ++k) {
    float *d = d1_ + k * (m + 1);
    float y = d[0] * b[1];
    for (size_t i = 1; i < m; ++i) {
      d[i] += k_.a * (d[i + 1] - d[i - 1]);
      y += d[i] * b[i + 1];
    }
    x -= y;
    for (size_t i = m; i >= 1; --i) d[i] = d[i - 1];
    d[0] = k_.a * d[0] + k_.aa * x;
  }
  return x;
}

// Alternate frequencies belong to two polynomials, each built as a cascade of second-order
// sections. Feeding a unit pulse through both and averaging the responses gives the coefficients.
// Frequencies of pi/3 and 2 pi/3 with m = 2 give 1, 0, 0, a flat filter. The cosines are taken
// before a is written, so a may overlap lsp.
void MlsaVocoder::LspToLpc(const float *lsp, float *a, size_t m) {
  size_t mh1, mh2;
  if (m % 2 == 0) {
    mh1 = mh2 = m / 2;
  } else {
    mh1 = (m + 1) / 2;
    mh2 = (m - 1) / 2;
  }
  if (lspBuffer_.size() < 5 * m + 6) lspBuffer_.assign(5 * m + 6, 0.0f);
  float *p = lspBuffer_.data();
  float *q = p + mh1;
  float *a0 = q + mh2;         // last inputs of the a-branch sections
  float *a1 = a0 + (mh1 + 1);  // inputs two steps back
  float *b0 = a1 + (mh1 + 1);
  float *b1 = b0 + (mh2 + 1);
  std::memset(a0, 0, sizeof(float) * 2 * (mh1 + mh2 + 2));
  for (size_t i = 0; i < mh1; ++i)
    p[i] = static_cast<float>(-2.0 * std::cos(static_cast<double>(lsp[2 * i])));
  for (size_t i = 0; i < mh2; ++i)
    q[i] = static_cast<float>(-2.0 * std::cos(static_cast<double>(lsp[2 * i + 1])));
  float x1 = 0.0f, x2 = 0.0f;  // x(k - 1), x(k - 2)
  for (size_t k = 0; k <= m; ++k) {
    float x = k == 0 ? 1.0f : 0.0f;
    float xa, xb;
    if (m % 2 == 1) {
      xa = x;
      xb = x - x2;
    } else {
      xa = x + x1;
      xb = x - x1;
    }
    for (size_t i = 0; i < mh1; ++i) {
      float y = xa + p[i] * a0[i] + a1[i];
      a1[i] = a0[i];
      a0[i] = xa;
      xa = y;
    }
    for (size_t i = 0; i < mh2; ++i) {
      float y = xb + q[i] * b0[i] + b1[i];
      b1[i] = b0[i];
      b0[i] = xb;
      xb = y;
    }
    if (k >= 1) a[k - 1] = -0.5f * (xa + xb);
    x2 = x1;
    x1 = x;
  }
  for (size_t i = m; i >= 1; --i) a[i] = -a[i - 1];
  a[0] = 1.0f;
}

void MlsaVocoder::GcToGc(float *c1, size_t m1, float g1, float *c2, size_t m2, float g2) {
  if (gcBuffer_.size() < m1 + 1) gcBuffer_.assign(m1 + 1, 0.0f);
  float *buf = gcBuffer_.data();
  // The copy lets c1 and c2 be the same array, while the recursion reads the new c2 values below
  // i. With g1 equal to g2, as LspToMgc calls it, the sums cancel and the values return unchanged
  // but for rounding.
  std::memmove(buf, c1, sizeof(float) * (m1 + 1));
  c2[0] = buf[0];
  for (size_t i = 1; i <= m2; ++i) {
    float ss1 = 0.0f, ss2 = 0.0f;
    size_t min = m1 < i ? m1 : i - 1;
    for (size_t k = 1; k <= min; ++k) {
      size_t mk = i - k;
      float cc = buf[k] * c2[mk];
      ss2 += static_cast<float>(k) * cc;
      ss1 += static_cast<float>(mk) * cc;
    }
    float value = (g2 * ss2 - g1 * ss1) / static_cast<float>(i);
    c2[i] = i <= m1 ? buf[i] + value : value;
  }
}

void MlsaVocoder::LspToMgc(const float *lsp, float *mgc, size_t m) {
  // mgc may be lsp itself: take the gain before the polynomial overwrites it.
  float gain = lsp[0];
  LspToLpc(lsp + 1, mgc, m);
  mgc[0] = useLogGain_ ? static_cast<float>(std::exp(static_cast<double>(gain))) : gain;
  Ignorm(mgc, mgc, m, gamma_);
  // Multiplying by -stage_ is dividing by gamma_, which makes the cepstrum stand for the gain over
  // the polynomial to the power stage_.
  for (size_t i = m; i >= 1; --i) mgc[i] *= -static_cast<float>(stage_);
  Gnorm(mgc, mgc, m, gamma_);
  GcToGc(mgc, m, gamma_, mgc, m, gamma_);
  Ignorm(mgc, mgc, m, gamma_);
}

void MlsaVocoder::Coefficients(const float *spectrum, size_t m, float alpha, float *out, bool stabilize) {
  if (stage_ == 0) {
    Mc2b(spectrum, out, m, alpha);
    return;
  }
  // Leaves the linear gain in out[0] and the taps for MglsaFilter behind it. In stage 0, out[0]
  // stays logarithmic, and SynthesizeFrame takes its exponential.
  std::memmove(out, spectrum, sizeof(float) * (m + 1));
  if (stabilize) StabilizeLsp(out, m);
  LspToMgc(out, out, m);
  Mc2b(out, out, m, alpha);
  Gnorm(out, out, m, gamma_);
  for (size_t i = 1; i <= m; ++i) out[i] *= gamma_;
}

void MlsaVocoder::SynthesizeFrame(size_t m, float lf0, const float *spectrum, size_t lpfCount,
                                  const float *lpf, float alpha, float beta, float *out) {
  (void)beta;  // the postfilter runs only for a positive beta, never passed here
  // Period in samples, 0 for unvoiced, held between 20 Hz and 20000 Hz. At a rate of 48000, a
  // pitch of 200 Hz gives 240.
  float p;
  if (static_cast<double>(lf0) == kLogZero)
    p = 0.0f;
  else if (lf0 <= kMinLf0)
    p = rate_ / 20.0f;
  else if (lf0 >= kMaxLf0)
    p = rate_ / 20000.0f;
  else
    p = static_cast<float>(static_cast<double>(rate_) / std::exp(static_cast<double>(lf0)));

  k_ = AllPassConstants(alpha);

  // The first frame has no predecessor, so it glides from its own values. A full counter puts a
  // pulse on the first voiced sample. The ring gets its length here and keeps it, whatever
  // lpfCount later frames pass.
  if (first_) {
    pitch_ = pitchCounter_ = p;
    pitchIncrement_ = 0.0f;
    if (lpfCount > 0) {
      ring_.assign(lpfCount, 0.0f);
      ringIndex_ = 0;
    }
    Coefficients(spectrum, m, alpha, c_, false);
    first_ = false;
  }

  // Pitch glides only between two voiced frames. When voicing changes, the new period applies at
  // once, since gliding to or from 0 would pass through meaningless periods.
  if (pitch_ != 0.0f && p != 0.0f) {
    pitchIncrement_ = (p - pitch_) / static_cast<float>(framePeriod_);
  } else {
    pitchIncrement_ = 0.0f;
    pitch_ = pitchCounter_ = p;
  }

  Coefficients(spectrum, m, alpha, cc_, true);
  for (size_t i = 0; i <= m; ++i) cinc_[i] = (cc_[i] - c_[i]) / static_cast<float>(framePeriod_);

  for (size_t j = 0; j < framePeriod_; ++j) {
    float x = Excitation(lpf);
    if (stage_ == 0) {
      // The exponential is skipped for the zero samples between pulses, but the filter still runs
      // so that its response can ring on.
      if (x != 0.0f) x = static_cast<float>(std::exp(static_cast<double>(c_[0])) * static_cast<double>(x));
      x = MlsaFilter(x, c_, m);
    } else {
      x *= c_[0];
      x = MglsaFilter(x, c_, m);
    }
    out[j] = x;
    for (size_t i = 0; i <= m; ++i) c_[i] += cinc_[i];
  }
  // Setting the exact targets stops the rounding of the increments from adding up over frames.
  pitch_ = p;
  std::memmove(c_, cc_, sizeof(float) * (m + 1));
}

}  // namespace oratelsi
