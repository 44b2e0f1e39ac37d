// Power-of-two Fourier transforms for the vocoders, tables built once per
// plan. Unnormalised in both directions.
#pragma once

#include <complex>
#include <cstdint>
#include <vector>

namespace oratelsi {

class ComplexFft {
 public:
  // n must be a power of two, at least 2. Throws std::bad_alloc.
  explicit ComplexFft(uint32_t n);
  uint32_t size() const { return n_; }
  // In place, X[k] = sum of x[j] e^(sign 2 pi i k j / n), sign -1 or +1.
  void Transform(std::complex<double> *data, int sign) const;

 private:
  uint32_t n_;
  std::vector<uint32_t> bitReverse_;
  std::vector<std::complex<double>> twiddle_;  // e^(-2 pi i k / n), k < n / 2
};

// Real sequences of n points through a complex transform of n / 2.
class RealFft {
 public:
  explicit RealFft(uint32_t n);  // power of two, at least 4
  uint32_t size() const { return n_; }
  // X[k] = sum of x[j] e^(-2 pi i k j / n) for k = 0 .. n / 2.
  void Forward(const double *x, std::complex<double> *spectrum);
  // x[j] = sum over the Hermitian extension of X[k] e^(+2 pi i k j / n);
  // the imaginary parts of bins 0 and n / 2 play no part.
  void Inverse(const std::complex<double> *spectrum, double *x);

 private:
  uint32_t n_;
  ComplexFft half_;
  std::vector<std::complex<double>> rotation_;  // e^(-2 pi i k / n), k <= n / 2
  std::vector<std::complex<double>> work_;
};

}  // namespace oratelsi
