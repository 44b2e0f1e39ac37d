// Signal work of the voice builder: the waveform from LPC frames and their
// residual, and resampling.
#pragma once

#include <cstdint>
#include <vector>

#include "tools/glas/est.h"

// All-pole synthesis y[n] = e[n] + sum a_k y[n-k], each frame's predictor
// coefficients (channels 1 on) from the midpoint to the previous mark to
// the midpoint to the next, the filter state carried across frames.
std::vector<double> SintetizirajLPC(const std::vector<T_OKVIRLPC> &okvirji,
                                    const std::vector<double> &ostanek, uint32_t frekvenca);

// Band-limited resampling by a windowed sinc (Kaiser); the output holds
// floor(n x iz / v) samples; equal rates copy.
std::vector<double> Prevzorci(const std::vector<double> &x, uint32_t vhodna, uint32_t izhodna);

// A value as a 16-bit sample, rounded and held at the limits.
int16_t VVzorec(double v);
