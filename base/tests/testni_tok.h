// A stream over bytes in memory for tests.
#pragma once

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "base/tokovi/tok.h"

namespace testni {

// A stream over bytes in memory that reports the end of the data together
// with the last partial count, as disk files do; writes can be limited.
class Tok : public RTokPodatkov {
 public:
  explicit Tok(std::string podatki = {}) : vhod(std::move(podatki)) {}
  size_t Beri(void *b, size_t n) override {
    ++branj;
    size_t m = std::min(n, vhod.size() - pol);
    std::memcpy(b, vhod.data() + pol, m);
    pol += m;
    velikostiBranj.push_back(n);
    // Memory-like streams tell the end only by a read that brings nothing.
    bool konec = koncniPrazni ? (m == 0 && n > 0) : m < n;
    NastaviStanje(konec ? NAPAKA_KONECPODATKOV : 0);
    return m;
  }
  size_t Pisi(const void *p, size_t n) override {
    if (napakaPo != SIZE_MAX && izhod.size() + n > napakaPo) {
      NastaviStanje(NAPAKA_PISANJE);
      return 0;
    }
    size_t m = std::min(n, najvecNaPis);
    ++pisanj;
    izhod.append(static_cast<const char *>(p), m);
    NastaviStanje(0);
    return m;
  }
  int32_t Zapri() override { return 0; }
  int32_t Izprazni() override { return 0; }
  void Stanje(int32_t s) { NastaviStanje(s); }

  std::string vhod, izhod;
  size_t pol = 0, branj = 0, pisanj = 0, najvecNaPis = SIZE_MAX, napakaPo = SIZE_MAX;
  bool koncniPrazni = false;
  std::vector<size_t> velikostiBranj;
};

}  // namespace testni
