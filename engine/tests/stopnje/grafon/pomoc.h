// Phoneme strings written with their symbols, for the tests of the
// grapheme-to-phoneme stage.
#pragma once

#include <vector>

#include "engine/model/fonemi/fonemi.h"

namespace grafonpomoc {

// The codes of symbols parted by spaces ("|" a syllable boundary, "_" and
// ">" pauses, "?" the unknown phoneme).
inline std::vector<T_ORAFONEM> Kode(const char *simboli) {
  std::vector<T_ORAFONEM> f;
  for (const char *p = simboli; *p;) {
    const char *konec;
    T_ORAFONEM c = PreberiFonem(p, &konec);
    if (konec == p) break;
    f.push_back(c);
    p = konec;
    while (*p == ' ') ++p;
  }
  return f;
}

inline RNizF Fonemi(const char *simboli) {
  std::vector<T_ORAFONEM> f = Kode(simboli);
  return RNizF(f.data(), f.size());
}

}  // namespace grafonpomoc
