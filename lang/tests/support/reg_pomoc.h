// Test help for recognizer grammars: leaves owned by one holder, texts
// widened to the recognizers' character type.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "base/vzorci/regelement.h"
#include "base/vzorci/regznaki.h"

template <class T>
std::basic_string<T> V(const char *s) {
  std::basic_string<T> r;
  for (; *s; ++s) r.push_back(static_cast<T>(static_cast<unsigned char>(*s)));
  return r;
}

template <class T>
struct Lastnik {
  std::vector<std::unique_ptr<RRegElementP<T>>> deli;

  template <class E, class... A>
  E *Nov(A &&...a) {
    auto p = std::make_unique<E>(std::forward<A>(a)...);
    E *r = p.get();
    deli.push_back(std::move(p));
    return r;
  }
  RRegElMaskaP<T> *Maska(const char *nabor) {
    std::basic_string<T> n = V<T>(nabor);
    return Nov<RRegElMaskaP<T>>(n.c_str(), n.size());
  }
  RRegElZnakP<T> *Znak(char c) { return Nov<RRegElZnakP<T>>(static_cast<T>(c)); }
  RRegElStevnikCeli10P<T> *Celo(RRegElementP<T> *const *s) {
    return Nov<RRegElStevnikCeli10P<T>>(s[0], s[1], s[2], s[3], s[4], s[5], s[6], s[7], s[8], s[9]);
  }
};

// Tries r on the whole text at pos 0.
template <class T>
bool Poskusi(RRegElementP<T> &r, const std::basic_string<T> &s, unsigned zastavice = 0) {
  return r.Razpoznaj(s.c_str(), 0, s.size(), zastavice);
}
