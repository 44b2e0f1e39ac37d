// Conversions, integer parsing and comparisons of strings.
#pragma once

#include <cstddef>
#include <cstdint>

#include "base/nizi/niz.h"
#include "platform/locale.h"

// The UTF-8 form of text up to n units or its first 0.
RNizA PretvoriVUTF8(const char16_t *besedilo, size_t n);

// The bytes as lower-case hexadecimal, two digits each.
RNizA IzpisiSestnajstisko(const uint8_t *podatki, size_t n);

// Bits of the parser's flag byte.
constexpr uint8_t RAZCLENI_MINUS = 0x01;
constexpr uint8_t RAZCLENI_PREKORACITEV = 0x02;

// Parses an unsigned integer from up to n units of text: white space, a
// sign, a prefix by the base (0: "0x" 16, a leading 0 8, else 10), digits up
// to base 36. `konec` (may be null) receives the index of the first unit not
// used; `zastavice` (may be null) a minus in bit 0 and an overflow in bit 1,
// after which the value keeps its last digits that fitted. The caller
// applies the sign.
uint64_t RazcleniCeloStevilo(const char16_t *besedilo, size_t n, size_t *konec, unsigned osnova,
                             uint8_t *zastavice);
uint32_t RazcleniCeloStevilo32(const char16_t *besedilo, size_t n, size_t *konec, unsigned osnova,
                               uint8_t *zastavice);

// The case fold of the case-blind comparisons: the locale's lower case of
// one unit, with U+01D1 folded to U+01D2 directly.
char16_t ZloziZnak(char16_t c, _locale_t locale);

// Order of two strings, each ending at its count or its first 0: 0 when
// equal, i + 1 when a sorts after b with the first difference at index i,
// -(i + 1) when before. An ended string sorts first.
ptrdiff_t PrimerjajObcutljivo(const char16_t *a, size_t na, const char16_t *b, size_t nb);
// The same over at most n units, each folded to lower case in the locale
// (U+01D1 to U+01D2).
ptrdiff_t PrimerjajNeobcutljivo(const char16_t *a, const char16_t *b, size_t n, _locale_t locale);
