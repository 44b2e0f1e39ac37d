/*
 * Turns sample counts and text positions into progress lines. Blok stores the figures of the
 * current block, and Odstotek measures later positions against them, so Blok has to come before
 * that block's Zvok calls. Zvok also keeps the last position for the closing line of Konec.
 */
#include "tools/govori/napredek.h"

#include <algorithm>
#include <chrono>
#include <cmath>

RNapredek::RNapredek(std::FILE *izhod, bool terminal, uint64_t velikost, uint32_t frekvenca, T_URA ura)
    : izhod_(izhod), terminal_(terminal), velikost_(velikost), frekvenca_(frekvenca ? frekvenca : 1) {
  ura_ = ura ? std::move(ura) : T_URA([] {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
  });
  zacetek_ = ura_();
  naslednja_ = zacetek_ + 1;
}

void RNapredek::Blok(const T_BLOKBESEDILA &blok) {
  zacetekBloka_ = blok.zacetek;
  dolzinaBloka_ = blok.besedilo.size();
  bajtovPred_ = blok.bajtovPred;
  bajtovBloka_ = blok.bajtov;
}

double RNapredek::Odstotek(uint64_t polozaj) const {
  // A negative result makes Vrstica leave the percentage out.
  if (!velikost_) return -1;
  double del = 0;
  // Positions count UTF-16 units but the size counts bytes, so the share is scaled: 50 of 200
  // units in a 240-byte block after 120 bytes gives 180 bytes, 18% of 1000.
  if (dolzinaBloka_ && polozaj > zacetekBloka_)
    del = std::min(1.0, static_cast<double>(polozaj - zacetekBloka_) / static_cast<double>(dolzinaBloka_));
  double bajtov = static_cast<double>(bajtovPred_) + del * static_cast<double>(bajtovBloka_);
  return std::min(100.0, 100.0 * bajtov / static_cast<double>(velikost_));
}

std::string RNapredek::Vrstica(uint64_t vzorcev, double odstotek) const {
  double sekund = static_cast<double>(vzorcev) / frekvenca_;
  double cas = ura_() - zacetek_;
  char v[160];
  int n = 0;
  n += std::snprintf(v + n, sizeof v - n, "oratel-govori: ");
  if (odstotek >= 0)
    n += std::snprintf(v + n, sizeof v - n, "%d%% of the text, ", static_cast<int>(odstotek));
  n += std::snprintf(v + n, sizeof v - n, "%.1f s of audio", sekund);
  if (cas > 0) std::snprintf(v + n, sizeof v - n, ", %.1fx real time", sekund / cas);
  return v;
}

void RNapredek::Izpisi(uint64_t vzorcev, double odstotek) {
  std::string v = Vrstica(vzorcev, odstotek);
  if (terminal_) {
    // Blanks over what a longer line before left.
    std::fprintf(izhod_, "\r%-72s", v.c_str());
  } else {
    std::fprintf(izhod_, "%s\n", v.c_str());
  }
  std::fflush(izhod_);
  izpisano_ = true;
}

void RNapredek::Zvok(uint64_t vzorcev, uint64_t polozajBesedila) {
  polozaj_ = polozajBesedila;
  double zdaj = ura_();
  if (zdaj < naslednja_) return;
  // Once a second, however long a sentence kept the writer away.
  while (naslednja_ <= zdaj) naslednja_ += 1;
  Izpisi(vzorcev, Odstotek(polozajBesedila));
}

void RNapredek::Konec(uint64_t vzorcev, bool vse) {
  // The last word can end before the text does, so a complete run is set to 100.
  if (ura_() - zacetek_ >= 1) Izpisi(vzorcev, vse && velikost_ ? 100.0 : Odstotek(polozaj_));
  if (izpisano_ && terminal_) std::fputc('\n', izhod_);
}
