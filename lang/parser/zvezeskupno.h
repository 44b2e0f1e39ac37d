// Small tests that the phrase search and the constituent store share.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <initializer_list>

#include "lang/parser/delovnizapisi.h"

namespace zveze {

// NUL and '-' leave an agreement letter open.
inline bool Odprta(char c) { return c == 0 || c == '-'; }

inline bool Med(int32_t v, std::initializer_list<int32_t> vrednosti) {
  for (int32_t x : vrednosti)
    if (v == x) return true;
  return false;
}

// The feature string a phrase shows: F2 when its selector is set.
inline const char *Izpostavljene(const T_SESTAVNIK &s) { return s.izbiraZnacilk ? s.znacilke2 : s.znacilke1; }
inline const char *Izpostavljene(const T_STANJE_ANALIZE_S &s) {
  return s.izbiraZnacilk ? s.znacilke2 : s.znacilke1;
}

// Appends "#j" to a bundle text of n characters in the scratch area of
// constituent 0 (PROSTOR_ZACASNEGA_SESTAVNIKA bytes with its end and ")"):
// false when it would not fit.
inline bool DodajVSvezenj(char *t, int32_t &n, int32_t j, int32_t prostor) {
  char stevilka[16];
  const int32_t m = std::snprintf(stevilka, sizeof stevilka, "#%d", j);
  if (n + m + 1 >= prostor) return false;
  std::memcpy(t + n, stevilka, static_cast<size_t>(m));
  n += m;
  return true;
}

}  // namespace zveze
