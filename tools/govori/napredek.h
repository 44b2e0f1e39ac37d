// The speaker's progress on standard error: after the first second, once a
// second, how much of the text is spoken, how many seconds of audio there
// are, and how many times faster than real time they came.
#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>

#include "tools/govori/bralnik.h"

class RNapredek {
 public:
  // Seconds from any fixed moment.
  using T_URA = std::function<double()>;

  // `velikost` is the text's size in bytes (0: unknown, no percent); on a
  // terminal each line overwrites the one before. Without a clock the
  // steady clock counts.
  RNapredek(std::FILE *izhod, bool terminal, uint64_t velikost, uint32_t frekvenca, T_URA ura = {});

  // The block now being spoken.
  void Blok(const T_BLOKBESEDILA &blok);
  // After audio: the samples so far and the end of the last word spoken in
  // the whole text; writes a line when one is due.
  void Zvok(uint64_t vzorcev, uint64_t polozajBesedila);
  // A last line when the run took a second or more; 100% when the whole
  // text was spoken.
  void Konec(uint64_t vzorcev, bool vse);

  // The line for the figures (no line end).
  std::string Vrstica(uint64_t vzorcev, double odstotek) const;

 private:
  double Odstotek(uint64_t polozajBesedila) const;
  void Izpisi(uint64_t vzorcev, double odstotek);

  std::FILE *izhod_;
  bool terminal_;
  uint64_t velikost_;
  uint32_t frekvenca_;
  T_URA ura_;
  double zacetek_;
  double naslednja_;  // when the next line is due
  bool izpisano_ = false;
  uint64_t polozaj_ = 0;
  // The block being spoken, without its text.
  uint64_t zacetekBloka_ = 0, dolzinaBloka_ = 0, bajtovPred_ = 0, bajtovBloka_ = 0;
};
