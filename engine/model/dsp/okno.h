// Symmetric Hann windows without zero end points:
// w[k] = 0.5 (1 - cos(2 pi (k + 1) / (N + 1))), k = 0..N-1, value k at
// out[k x stride].
#pragma once

#include <cstddef>

void HannovoOkno(float *izhod, size_t n, size_t korak);
void HannovoOknoD(double *izhod, size_t n, size_t korak);
