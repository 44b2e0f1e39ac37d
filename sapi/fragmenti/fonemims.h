// Speech-API phone identifiers and the engine's phoneme codes: the phone
// table, and the phoneme string that takes pronunciations in phone ids.
#pragma once

#include <cstddef>

#include "engine/interface/fonemi.h"

struct T_FONEMMS {
  T_ORAFONEM koda;
  const char16_t *idji;  // phone ids, 0-terminated
};

// Rows starting with the same phone id put longer strings first, so the
// first row that matches is the longest match; a code's first row is the
// one that names it.
constexpr size_t STEVILO_FONEMOV_MS = 71;
extern const T_FONEMMS PhoneTable[STEVILO_FONEMOV_MS];

// The code of the first row whose ids the text begins with and how many
// units it matched; 128 and 1 when none does (0 and 0 at the terminator).
T_ORAFONEM PreberiFonemMS(const char16_t *idji, size_t *dolzina);
// The first phone id of the code's first row; 0 when no row has the code.
char16_t VrniIdFonemaMS(T_ORAFONEM koda);
// Appends the codes of a 0-terminated string of phone ids (null is empty).
void DodajFonemeMS(RNizF &niz, const char16_t *idji);

class RNizFMS : public RNizF {
 public:
  using RNizF::RNizF;

  void DodajFoneme(const char16_t *idji) { DodajFonemeMS(*this, idji); }
};
