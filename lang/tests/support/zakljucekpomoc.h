// Phrases closed unit by unit for the tests of the phrase steps: the units
// taken as one path of the phrase search takes them, each on a fresh copy
// of the state before it.
//
//   auto r = Zveza(jedro, {pridevnik, samostalnik});
//   if (r.sprejetih == 2) ... r.stanje->besedilo ...
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "lang/parser/analiza1.h"
#include "lang/tests/support/enotepomoc.h"

struct T_POT_ZVEZE {
  std::unique_ptr<T_STANJE_ANALIZE_S> stanje;  // after the last unit taken
  int32_t sprejetih = 0;                       // units taken before the first refusal
};
// ZakljuciZvezo along the path from `zacetno` (a cleared state when null):
// it stops at the first unit refused, the state then as the last accepted
// one left it.
T_POT_ZVEZE Zveza(JzAnaliza1 &jedro, const std::vector<int32_t> &enote,
                  const T_STANJE_ANALIZE_S *zacetno = nullptr);

// The state's tree text.
std::string Besedilo(const T_STANJE_ANALIZE_S &s);

// A unit description: the code, the twelve agreement letters and the kind
// letters from letter 15 on, each padded with '-'.
std::string OpisEnote(const std::string &koda, const std::string &crke, const std::string &vrste = "");

// The leaf that ZapisiLeksem writes for the unit alone (no score), "FAIL"
// when it writes none.
std::string ListEnote(JzAnaliza1 &jedro, int32_t enota, int32_t element, int32_t nacin, int32_t filter = 0);

// The environment's core replaced by the Slovenian variant (its language
// properties), before a sentence is set.
void SlovenskoJedro(JzOkoljeEnot &okolje);
