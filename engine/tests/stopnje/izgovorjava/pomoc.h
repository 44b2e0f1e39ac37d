// What the word-pronunciation tests compare: phoneme strings as their
// symbols and UTF-16 text as UTF-8; and a caller's lexicon.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "base/nizi/pretvorbe.h"
#include "engine/model/fonemi/fonemi.h"
#include "engine/stopnje/obvestilnik.h"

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

// A caller's lexicon: accented forms and pronunciations of some words; it
// counts the questions and keeps the tags it was asked with.
class RTestniObvestilnik : public ROraObvestilnik {
 public:
  int32_t VrniNaglas(RNizU &izhod, const char16_t *beseda, size_t n, const char msd[DOLZINA_MSD]) override {
    ++vprasanj;
    tagi.push_back(msd);
    auto it = naglasi.find(std::u16string(beseda, n));
    if (it == naglasi.end()) return ORA_E_NI_PODATKA;
    izhod.Nastavi(it->second.data(), it->second.size());
    return 0;
  }
  int32_t VrniIzgovarjavo(RNizF &izhod, const char16_t *beseda, size_t n, const char *) override {
    ++vprasanjIzgovarjav;
    auto it = izgovarjave.find(std::u16string(beseda, n));
    if (it == izgovarjave.end()) return ORA_E_NI_PODATKA;
    izhod.Nastavi(it->second.data(), it->second.size());
    return 0;
  }
  std::map<std::u16string, std::u16string> naglasi;
  std::map<std::u16string, std::vector<T_ORAFONEM>> izgovarjave;
  int vprasanj = 0, vprasanjIzgovarjav = 0;
  std::vector<std::string> tagi;
};

}  // namespace izgovorjavapomoc
