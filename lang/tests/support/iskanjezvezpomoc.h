// A sentence for the phrase search and the constituent store, made by
// hand: word units placed position by position, stored constituents with
// their texts and word lists, and a cleared phrase state.
//
//   JzOkoljeZvez o(3);                         // positions 0 to 2
//   o.Enota(0, "JED");  o.Enota(1, "PRE");     // units in position order
//   o.Zakljuci();                              // first units per position
//   int32_t c = o.Vnos(1, 3, "(-SFR:", [](T_SESTAVNIK &s) { s.raven = 20; });
//   o.a.ZgradiZvezo(0, 0, o.stanje.get(), 0, -1);
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "lang/tests/support/skriptnaanaliza.h"
#include "lang/tests/support/testnazbirka.h"

class JzOkoljeZvez {
 public:
  explicit JzOkoljeZvez(int32_t polozajev, int32_t jezik = TJT_JEZIK_SL,
                        JzDodeljevalnikPodrocij *dodeljevalnik = nullptr);

  // Clears the sentence work record and the store for a sentence of n
  // positions: the group map the identity, no unit chosen, no units, no
  // scripts or records of the steps, a new state.
  void Poved(int32_t polozajev);
  // Appends a unit at position p (after every unit of earlier positions):
  // its code (the rest of the description '-'), span and flags. Its index.
  int32_t Enota(int32_t polozaj, const std::string &opis, int16_t razpon = 1,
                uint32_t zastavice = ENOTA_BESEDA_ZVEZE);
  // The first unit of every position and of the end, once the units are in.
  void Zakljuci();
  // Appends a constituent from `zacetek` to `konec` (its own group) whose
  // word list names `enota` at the start and no unit elsewhere, with the
  // text in the pool (none when empty), a slot per position, and the fields
  // `nastavi` sets. Its index.
  int32_t Vnos(int32_t zacetek, int32_t konec, int32_t enota, const std::string &besedilo,
               const std::function<void(T_SESTAVNIK &)> &nastavi = {});
  // A cleared phrase state (no kept reading, no paired unit).
  static std::unique_ptr<T_STANJE_ANALIZE_S> NovoStanje();
  std::string Besedilo(int32_t sestavnik) const;

  JzTestnaZbirka zbirka;
  JzSkriptnaAnaliza a;
  std::unique_ptr<T_STANJE_ANALIZE_S> stanje;
};
