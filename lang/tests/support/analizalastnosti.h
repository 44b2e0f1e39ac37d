// What every analysis result of the handle chain keeps, whatever the text:
// ranges that lie inside their arrays and follow one another, words inside
// the request's text in order, kinds the result knows. The fuzz target and
// the random-text test share the check and the way they make requests from
// bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "lang/common/zapisi.h"

class JzZbirka0;

// A request made from arbitrary bytes: a paragraph mode (0 to 2), a
// sentence budget, forced cuts (in any order, overlapping) and a text of
// the characters the chunk rule, the codec and the tokenizer treat apart.
struct T_NAKLJUCNAZAHTEVA {
  int nacin = 0;
  std::u16string besedilo;
  std::vector<T_TJTRAZREZ> razrezi;
  T_TJTZAHTEVA zahteva{};
};
void ZahtevaIzBajtov(const uint8_t *podatki, size_t n, T_NAKLJUCNAZAHTEVA &z);

// Null when every property holds, else the one that broke.
const char *PreveriRezultat(const T_TJTREZULTAT &r, const T_TJTZAHTEVA &z);

// An in-memory collection over a handle's block with a few Slovenian words.
JzZbirka0 *UstvariMaloTestnoZbirko(T_TJTPARAMETRI *nastavitve);
