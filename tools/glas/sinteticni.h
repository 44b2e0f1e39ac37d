// A synthetic diphone voice and pre-recordings for exact tests: pulse
// trains at known epochs, seeded noise and empty pauses, with sample values
// that tell which record a sound came from.
#pragma once

#include "base/tokovi/pomdatoteka.h"
#include "engine/interface/glasovi.h"

// The voice at 16000 Hz: every base pair in order of left, then right base
// code (record i = 29 x left index + right index), then (2, 4) with a
// left period of 100 and (3, 4) with one of 160. A voiced part holds four
// periods of 100 samples, epochs at 50, 150, 250, 350 with pulses of height
// 1000 + i (left part) or 2000 + i (right part), half that on each side;
// an unvoiced part 400 samples of noise (xorshift32, seed 1 + 2i for the
// left part, 2 + 2i for the right); a pause part no samples.
void ZgradiSinteticniGlas(RPomDatoteka &izhod);

// The prosody block of the synthetic voice: tempo 1, every duration slot
// 80 ms, every F0 slot 120 Hz, no minimum durations, rate-only durations,
// accent type 1, no phrase contours, factors 1, 200 ms after class 3 (".").
T_ORAPROZODIJA SinteticnaProzodija();

// Pre-recordings at 16000 Hz with two keys: "_ d "o: b @ r d "a: n _"
// (recordings 0 and 2) and "_ x v "a: l a _" (recording 1), each a
// sentence start with flags 2 and its phonemes (80 ms, 120 Hz where voiced,
// pauses 100 ms without audio), each phoneme followed by its audio: voiced
// six periods of 133 samples, epochs at 66 + 133k, pulse height
// 1000 + 100 x recording + phoneme index; unvoiced 1280 samples of noise.
void ZgradiSinteticnePosnetke(RPomDatoteka &izhod);
