// What the word-pronunciation tests compare: phoneme strings as their
// symbols and UTF-16 text as UTF-8.
#pragma once

#include <string>

#include "base/nizi/pretvorbe.h"
#include "engine/fonemi/fonemi.h"

namespace izgovorjavapomoc {

// The symbols parted by spaces, '|' for a syllable boundary, '?' for a code
// without one.
inline std::string Simboli(const RNizF &f) {
  std::string s;
  for (size_t i = 0; i < f.VrniDolzino(); ++i) {
    if (i) s += ' ';
    const char *ime = VrniImeFonema(f[i]);
    s += ime ? ime : "?";
  }
  return s;
}

inline std::string Utf8(const char16_t *s, size_t n) {
  RNizA a = PretvoriVUTF8(s, n);
  return std::string(a.VrniNiz(), a.VrniDolzino());
}
inline std::string Utf8(const std::u16string &s) { return Utf8(s.data(), s.size()); }
inline std::string Utf8(const RNizU &s) { return Utf8(s.VrniNiz(), s.VrniDolzino()); }

}  // namespace izgovorjavapomoc
