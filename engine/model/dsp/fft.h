// One process-wide set of radix-2 FFT tables (twiddle factors and the
// bit-reversal permutation), reference-counted.
#pragma once

#include <cstddef>
#include <cstdint>

struct T_KOMPLEKSNO {
  double re;  // cos
  double im;  // sin
};

// What the tables hold at one moment.
struct T_TABELEFFT {
  size_t stevec;
  size_t n;
  unsigned biti;                 // the bit length of N/2
  const T_KOMPLEKSNO *faktorji;  // N/2 + 1 entries: (cos, sin)(2 pi k / N)
  const uint64_t *obrati;        // N entries: the lowest B bits of i reversed
};

// Takes a reference; builds the tables for N unless tables of at least N
// are there already.
void InicializirajTabeleFFT(size_t n);
// Drops a reference; the last one frees the tables (nothing at count 0).
void SprostiTabeleFFT();
// The tables as they are now. They stay valid while the caller holds a
// reference.
T_TABELEFFT VrniTabeleFFT();
