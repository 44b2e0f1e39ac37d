// The reading options: their profile values in the engine library's
// profile section "OraOdj" and their defaults, in the order of an engine
// object's override slots. The first chooses basic parsing; the other
// eleven are the normaliser's options in its order.
#pragma once

#include <cstddef>

struct T_ORAMOZNOSTBRANJA {
  const char16_t *ime;  // the profile value
  int privzeto;
};

inline constexpr char16_t ODSEK_MOZNOSTI[] = u"OraOdj";

inline constexpr size_t STEVILO_MOZNOSTI_PROFILA = 12;
// Index of "Analizator"; the normaliser's option k (from 0) is k + 1.
inline constexpr size_t MOZNOST_ANALIZATOR = 0;
// The normaliser's options.
inline constexpr size_t STEVILO_MOZNOSTI_BESEDNIKA = STEVILO_MOZNOSTI_PROFILA - 1;

extern const T_ORAMOZNOSTBRANJA MOZNOSTI_BRANJA[STEVILO_MOZNOSTI_PROFILA];
