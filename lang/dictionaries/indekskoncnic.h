// The rows of a table of endings by the last byte of their ending, so that
// a word is only tried against the rows that can end it. The rows of one
// byte keep the table's order, so a scan through the index finds what a
// scan of the whole table finds, in the same order.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

class RIndeksKoncnic {
 public:
  // Files `stevilo` rows, `koncnica(j)` giving row j's ending. A row with an
  // empty ending fits every word: then every row is tried.
  template <class Koncnica>
  void Zgradi(size_t stevilo, Koncnica &&koncnica) {
    vrstic_ = stevilo;
    red_.clear();
    for (size_t j = 0; j < stevilo; ++j)
      if (!koncnica(j)[0]) return;
    auto zadnji = [&](size_t j) {
      const char *k = koncnica(j);
      return static_cast<unsigned char>(k[std::strlen(k) - 1]);
    };
    red_.assign(257 + stevilo, 0);
    for (size_t j = 0; j < stevilo; ++j) ++red_[zadnji(j) + 1];
    for (size_t b = 1; b < 257; ++b) red_[b] += red_[b - 1];
    std::vector<int32_t> polozaj(red_.begin(), red_.begin() + 256);
    for (size_t j = 0; j < stevilo; ++j)
      red_[257 + static_cast<size_t>(polozaj[zadnji(j)]++)] = static_cast<int32_t>(j);
  }

  void Pocisti() {
    vrstic_ = 0;
    red_.clear();
  }

  // Calls `obisci(j)` for each row that may end a word of `dolzina` bytes
  // (not 0), in table order, while it returns true.
  template <class Obisk>
  void Obisci(const char *beseda, size_t dolzina, Obisk &&obisci) const {
    if (red_.empty()) {
      for (size_t j = 0; j < vrstic_; ++j)
        if (!obisci(j)) return;
      return;
    }
    const unsigned char zadnji = static_cast<unsigned char>(beseda[dolzina - 1]);
    for (int32_t i = red_[zadnji]; i < red_[zadnji + 1u]; ++i)
      if (!obisci(static_cast<size_t>(red_[257 + static_cast<size_t>(i)]))) return;
  }

 private:
  size_t vrstic_ = 0;
  std::vector<int32_t> red_;
};
