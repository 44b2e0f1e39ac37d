/*
 * Computes power-of-two Fourier transforms by the iterative radix-2 scheme: values are swapped
 * into bit-reversed order, then merged by butterflies of doubling length. Real input of n points
 * is packed as n / 2 complex values, so the real plan uses a complex plan of half the size and a
 * rotation table to split or join the two halves. Both real transforms write the plan's one work
 * buffer, so a plan can run only one of them at a time.
 */
#include "hmmvoice/fft.h"

#include <cmath>
#include <numbers>

namespace oratelsi {

ComplexFft::ComplexFft(uint32_t n) : n_(n), bitReverse_(n), twiddle_(n / 2) {
  uint32_t bits = 0;
  while ((1u << bits) < n) ++bits;
  for (uint32_t i = 0; i < n; ++i) {
    uint32_t r = 0;
    // Bit b of i moves to place bits - 1 - b: with n = 8, i = 3 (011) gives 6 (110).
    for (uint32_t b = 0; b < bits; ++b) r |= ((i >> b) & 1u) << (bits - 1 - b);
    bitReverse_[i] = r;
  }
  for (uint32_t k = 0; k < n / 2; ++k) {
    const double angle = -2.0 * std::numbers::pi * k / n;
    twiddle_[k] = {std::cos(angle), std::sin(angle)};
  }
}

void ComplexFft::Transform(std::complex<double> *data, int sign) const {
  for (uint32_t i = 0; i < n_; ++i) {
    // The test swaps a pair once; without it the second visit would undo the first.
    if (i < bitReverse_[i]) std::swap(data[i], data[bitReverse_[i]]);
  }
  for (uint32_t len = 2; len <= n_; len <<= 1) {
    // The table covers the full n, so a shorter stage strides through it: n = 8, len = 4 reads
    // entries 0 and 2.
    const uint32_t half = len / 2, step = n_ / len;
    for (uint32_t start = 0; start < n_; start += len) {
      for (uint32_t k = 0; k < half; ++k) {
        std::complex<double> w = twiddle_[k * step];
        if (sign > 0) w = std::conj(w);
        const std::complex<double> odd = w * data[start + k + half];
        data[start + k + half] = data[start + k] - odd;
        data[start + k] += odd;
      }
    }
  }
}

RealFft::RealFft(uint32_t n) : n_(n), half_(n / 2), rotation_(n / 2 + 1), work_(n / 2) {
  for (uint32_t k = 0; k <= n / 2; ++k) {
    const double angle = -2.0 * std::numbers::pi * k / n;
    rotation_[k] = {std::cos(angle), std::sin(angle)};
  }
}

void RealFft::Forward(const double *x, std::complex<double> *spectrum) {
  const uint32_t h = n_ / 2;
  for (uint32_t m = 0; m < h; ++m) work_[m] = {x[2 * m], x[2 * m + 1]};
  half_.Transform(work_.data(), -1);
  // Even and odd samples' spectra from the packed one, then one butterfly.
  for (uint32_t k = 0; k <= h; ++k) {
    // The packed spectrum repeats after h bins, so k = 0 and k = h both read entry 0.
    const std::complex<double> z = work_[k % h];
    const std::complex<double> mirror = std::conj(work_[(h - k) % h]);
    const std::complex<double> even = 0.5 * (z + mirror);
    const std::complex<double> odd = std::complex<double>(0.0, -0.5) * (z - mirror);
    spectrum[k] = even + rotation_[k] * odd;
  }
}

void RealFft::Inverse(const std::complex<double> *spectrum, double *x) {
  const uint32_t h = n_ / 2;
  for (uint32_t k = 0; k < h; ++k) {
    std::complex<double> a = spectrum[k], b = spectrum[h - k];
    if (k == 0) {
      a = a.real();
      b = b.real();
    }
    const std::complex<double> mirror = std::conj(b);
    // No factor 0.5 here, unlike Forward, so Forward followed by Inverse scales the samples by n.
    const std::complex<double> even = a + mirror;
    const std::complex<double> odd = (a - mirror) * std::conj(rotation_[k]);
    work_[k] = even + std::complex<double>(0.0, 1.0) * odd;
  }
  half_.Transform(work_.data(), +1);
  for (uint32_t m = 0; m < h; ++m) {
    x[2 * m] = work_[m].real();
    x[2 * m + 1] = work_[m].imag();
  }
}

}  // namespace oratelsi
