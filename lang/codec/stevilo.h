// Reading integers from 8-bit text.
#pragma once

#include <cstddef>
#include <cstdint>

#include "base/nizi/pretvorbe.h"

// Reads an unsigned integer from at most `dolzina` bytes (a NUL ends the text
// earlier): white space, a sign, a prefix by the base (16: an optional "0x";
// 0: "0x" gives 16, a leading 0 gives 8, else 10), then digits up to base 36.
// `prebrano` (may be null) receives the index where reading stopped;
// `zastavice` RAZCLENI_MINUS for a minus sign and RAZCLENI_PREKORACITEV when
// the value overflowed (the digits are then consumed and the value kept).
// Returns the magnitude; the caller applies the sign.
uint64_t PreberiCeloStevilo(const char *besedilo, size_t dolzina, size_t *prebrano, uint64_t osnova,
                            unsigned char *zastavice);
