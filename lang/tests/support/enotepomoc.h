// Word units for the parser's tests: unit patterns written as the
// collection's records, and the sentence work record prepared as the
// segment analysis prepares it before its searches.
//
//   zbirka.vzorciEnot = {VzorecEnote("JED0", {ElementMsd("S?0")}),
//                        VzorecEnote("LOC-----------vx", {ElementBesedila(",")})};
//   JzAnaliza1 jedro(&zbirka, ...);      // reads the patterns
//   JzGradnikPovedi g(zbirka);
//   g.Opis("mama|Sozei , ...");
//   NastaviPoved(jedro, g);
//   PripraviEnote(jedro);                  // enote, prvaEnota, konec
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "lang/dictionaries/uporabniski.h"
#include "lang/parser/analiza1.h"
#include "lang/tests/support/gradnikpovedi.h"
#include "lang/tests/support/testnazbirka.h"

// One element of a unit pattern: its letter pattern (or, for a text
// element, the token's text), tag id (-1 any), lemma id (0 any, -1 a text
// element) and extra value.
struct T_ELEMENTVZORCA {
  std::string besedilo;
  int32_t oznaka = -1;
  int32_t lema = 0;
  int32_t dodatno = 0;
};
// A reading whose MSD matches the letter pattern.
inline T_ELEMENTVZORCA ElementMsd(const std::string &vzorec) { return {vzorec}; }
// A token that is no word, written exactly so.
inline T_ELEMENTVZORCA ElementBesedila(const std::string &besedilo) { return {besedilo, -1, -1}; }
// A reading of the lemma (and the letter pattern).
inline T_ELEMENTVZORCA ElementLeme(uint32_t lema, const std::string &vzorec = "") {
  return {vzorec, -1, static_cast<int32_t>(lema)};
}

// A pattern record; the texts are cut to their fields, the rest zeroed.
// More than five elements are kept as five with the count as given (a bad
// record, as a damaged collection could hold).
T_TJTUPORABNISKIZAPIS VzorecEnote(const std::string &opis, const std::vector<T_ELEMENTVZORCA> &elementi);

// The core on the builder's first sentence (its record and text, first
// word 0, every word of the record).
void NastaviPoved(JzAnaliza1 &jedro, JzGradnikPovedi &gradnik);

// What the segment analysis does before the searches: clears the sentence
// work record (positions 0 to the sentence's word count, the group map the
// identity, no unit chosen, every position in segment 0 unless the core has
// segments), sets the unit count to 0 and, position by position, records
// the first unit and lets UrediEnote append the position's units;
// prvaEnota[konec] is the unit count after the last.
void PripraviEnote(JzAnaliza1 &jedro);

// A test collection with unit patterns, a core made over it (which reads
// them) and the units of one sentence at a time.
class JzOkoljeEnot {
 public:
  explicit JzOkoljeEnot(const std::vector<T_TJTUPORABNISKIZAPIS> &vzorci = {}, int32_t jezik = TJT_JEZIK_SL);

  // A sentence written as JzGradnikPovedi::Opis reads it, the core on it
  // and its units prepared.
  void Poved(const std::string &opis);
  // Other patterns over the same sentence record (the core made once): its
  // units prepared anew.
  void Vzorci(const std::vector<T_TJTUPORABNISKIZAPIS> &vzorci);

  JzTestnaZbirka zbirka;
  std::unique_ptr<JzAnaliza1> jedro;
  std::unique_ptr<JzGradnikPovedi> gradnik;
};
