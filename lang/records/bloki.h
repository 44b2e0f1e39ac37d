// Blocks of the library heap for the text records' arrays: allocation that
// reports failure instead of raising, so that a record can refuse and stay
// as it was. Also the reference measure and span shift that the records use
// when entity references in a text become characters.
#pragma once

#include <cstddef>
#include <cstdint>

#include "base/jedro/kopica.h"
#include "platform/heap.h"

namespace zapisi_bloki {

template <class T>
void Sprosti(T *&p) {
  SprostiBlok(p);
  p = nullptr;
}

// A new block of n zeroed entries, or null.
template <class T>
T *Dodeli(int32_t n) {
  return static_cast<T *>(HeapAlloc(VrniKopico(), HEAP_ZERO_MEMORY, static_cast<size_t>(n) * sizeof(T)));
}

// Resizes the block to n entries (new entries zeroed); false leaves it as it was.
template <class T>
bool Prerazporedi(T *&p, int32_t n) {
  size_t bajtov = static_cast<size_t>(n) * sizeof(T);
  void *b = p ? HeapReAlloc(VrniKopico(), HEAP_ZERO_MEMORY, p, bajtov)
              : HeapAlloc(VrniKopico(), HEAP_ZERO_MEMORY, bajtov);
  if (!b) return false;
  p = static_cast<T *>(b);
  return true;
}

// One group of parallel arrays: new blocks of n zeroed entries when n is not
// the capacity (none for n = 0). False when one cannot be had (the capacity
// is then 0).
template <class... T>
bool Velikost(int32_t n, int32_t &kapaciteta, T *&...polja) {
  if (n == kapaciteta) return true;
  (Sprosti(polja), ...);
  kapaciteta = 0;
  if (n <= 0) return n == 0;
  bool dodeljeno = ((polja = Dodeli<T>(n)) && ...);
  if (!dodeljeno) {
    (Sprosti(polja), ...);
    return false;
  }
  kapaciteta = n;
  return true;
}

// Grows every array of a group to n entries; false leaves all as they were
// (a block already grown keeps its size, which is harmless).
template <class... T>
bool Povecaj(int32_t n, int32_t &kapaciteta, T *&...polja) {
  if (!(Prerazporedi(polja, n) && ...)) return false;
  kapaciteta = n;
  return true;
}

}  // namespace zapisi_bloki

// The reference at t (a '&'): its bytes and its characters in the decoded
// text, or false when the '&' stands for itself. With `polnaTabela` the
// named entities of the full table and numeric references count (in UTF-16
// units), else the names of the small code-page-1250 table (one byte each).
bool MeriReferenco(const char *t, bool polnaTabela, int64_t &bajtov, int64_t &znakov);

// Moves the span [odmik, odmik + dolzina) for a reference of `bajtov` bytes
// at c that becomes `znakov` characters: after it by the difference, a
// position inside it to its character.
void PremakniRazpon(int32_t &odmik, int32_t &dolzina, int64_t c, int64_t bajtov, int64_t znakov);
