// The tagger variants' ending tables: the ending pairs of the word lookup
// (Slovenian, Albanian, German) and the ending variants of the tagging pass
// (Slovenian, Albanian, and an empty German one). Each table ends with a
// row whose ending is null; all are static and read-only.
#pragma once

#include <cstddef>

#include "lang/tagger/oznacevalnik.h"

// The Slovenian ending pairs, expanded once on first use from the grouped
// rules of koncnice.cpp (568 rows).
const T_PARKONCNIC *SlovenskiPariKoncnic();
extern const T_PARKONCNIC ALBANSKI_PARI_KONCNIC[];  // 41 rows
extern const T_PARKONCNIC NEMSKI_PARI_KONCNIC[];    // 3 rows

extern const T_RAZLICICAKONCNICE SLOVENSKE_RAZLICICE_KONCNIC[];  // 20 rows
extern const T_RAZLICICAKONCNICE ALBANSKE_RAZLICICE_KONCNIC[];   // 24 rows
extern const T_RAZLICICAKONCNICE NEMSKE_RAZLICICE_KONCNIC[];     // none

// The rows of a table before its end row; 0 for none.
template <class T>
size_t SteviloVrstic(const T *tabela) {
  size_t n = 0;
  while (tabela && tabela[n].koncnica) ++n;
  return n;
}
