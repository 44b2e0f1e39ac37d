// What the prosody rules ask of a phoneme's class letters (codes 0-63).
#pragma once

#include <cmath>

#include "engine/model/fonemi/fonemi.h"

namespace prozodija {

inline bool ImaRazred(T_ORAFONEM c) { return c >= 0 && c <= NAJVECJI_FONEM; }
inline bool JeSamoglasnik(T_ORAFONEM c) { return ImaRazred(c) && RazrediFonemov[c][0] == 'V'; }
inline bool JeSoglasnik(T_ORAFONEM c) { return ImaRazred(c) && RazrediFonemov[c][0] == 'C'; }
// Stressed short ("c") or long ("a").
inline bool JeNaglasen(T_ORAFONEM c) { return JeSamoglasnik(c) && RazrediFonemov[c][1] != 'n'; }
inline bool JeDolg(T_ORAFONEM c) { return JeSamoglasnik(c) && RazrediFonemov[c][1] == 'a'; }
// A vowel, or a consonant whose third class letter is "z".
inline bool JeZveneci(T_ORAFONEM c) {
  return JeSamoglasnik(c) || (JeSoglasnik(c) && RazrediFonemov[c][2] == 'z');
}
// r, the one consonant that can carry a syllable.
constexpr T_ORAFONEM FONEM_ZLOGOTVORNI = 46;

// Stores a value only when it is a finite float, so that no rule ever
// leaves an infinite or undefined duration or F0 behind.
inline void Pisi(float &cilj, double v) {
  float f = static_cast<float>(v);
  if (std::isfinite(f)) cilj = f;
}

}  // namespace prozodija
