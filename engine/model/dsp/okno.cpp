#include "engine/model/dsp/okno.h"

#include <cmath>
#include <numbers>

namespace {
template <class T>
void Hann(T *izhod, size_t n, size_t korak) {
  // From both ends towards the middle; an odd N writes the middle twice.
  for (size_t k = 0; k < (n + 1) / 2; ++k) {
    double w =
        0.5 *
        (1.0 - std::cos(2.0 * std::numbers::pi * static_cast<double>(k + 1) / static_cast<double>(n + 1)));
    izhod[k * korak] = static_cast<T>(w);
    izhod[(n - 1 - k) * korak] = static_cast<T>(w);
  }
}
}  // namespace

void HannovoOkno(float *izhod, size_t n, size_t korak) { Hann(izhod, n, korak); }
void HannovoOknoD(double *izhod, size_t n, size_t korak) { Hann(izhod, n, korak); }
