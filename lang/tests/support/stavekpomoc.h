// Word units added to a clause one by one, as one path of the clause search
// adds them, each on a copy of the state before it (the tree text stays
// shared, as in the search).
//
//   auto r = Stavek(jedro, {glagol, locilo});
//   if (r.sprejetih == 2) ... Besedilo(*r.stanje) ...
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "lang/parser/analiza1.h"

struct T_POT_STAVKA {
  std::unique_ptr<T_STANJE_ANALIZE> stanje;  // after the last unit added
  int32_t sprejetih = 0;                     // units added before the first refusal
};
// DodajEnotoStavku along the path from `zacetno` (a cleared state on the
// sentence work record when null); it stops at the first refusal, the state
// then as the last accepted unit left it.
T_POT_STAVKA Stavek(JzAnaliza1 &jedro, const std::vector<int32_t> &enote,
                    const T_STANJE_ANALIZE *zacetno = nullptr);

// Gives unit k a frame of n arguments, every field 0.
void NastaviOkvir(JzAnaliza1 &jedro, int32_t enota, int32_t argumentov);

// The clause state's tree text.
std::string Besedilo(const T_STANJE_ANALIZE &s);
