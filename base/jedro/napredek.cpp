/*
 * Filters progress reports and carries them to a callback or to a parent indicator. The time-based
 * class stores the range, thins out positions and calls hooks, which the callback class overrides
 * to fill one reused record. The nested class rescales positions to its slice and hands the rest
 * to the parent. None of them locks its state.
 */
#include "base/jedro/napredek.h"

#include "platform/time.h"

namespace {

// Milliseconds of a steady clock, wrapping as a 32-bit tick count does.
uint32_t Tik() { return GetTickCount(); }

}  // namespace

void RCasKazalnikNapredka::NastaviObseg(int64_t zacetek, int64_t konec) {
  zacetek_ = zacetek;
  konec_ = konec;
  ObObsegu(zacetek, konec);
}

void RCasKazalnikNapredka::NastaviPolozaj(int64_t polozaj) {
  uint32_t zdaj = Tik();
  // Both range ends skip the two tests, so the start and the finish get through even when repeated
  // or close together.
  if (polozaj != zacetek_ && polozaj != konec_) {
    if (polozaj == zadnji_) return;
    // The unsigned difference survives the wrap of the tick count: from 0xFFFFFF00 to 0x100 is 512
    // ms.
    if (static_cast<uint32_t>(zdaj - tik_) < interval_) return;
  }
  tik_ = zdaj;
  // Stored before the hook runs, because ObNapredku reads the position from here.
  zadnji_ = polozaj;
  ObNapredku();
}

RTJTKazalnikNapredka::RTJTKazalnikNapredka(T_TJTPOVRATNIKLIC klic, uint64_t kontekst)
    : RCasKazalnikNapredka(500), klic_(klic), zapis_{0, 0, 0, kontekst} {}

void RTJTKazalnikNapredka::NastaviBesedilo(const char16_t *besedilo) {
  if (!klic_) return;
  // The record carries the address of the text, not a copy.
  zapis_.vrednost = static_cast<int64_t>(reinterpret_cast<uintptr_t>(besedilo));
  Poklici(TJTNAPREDEK_BESEDILO);
}

void RTJTKazalnikNapredka::SporociBesedilo(const char16_t *besedilo) {
  if (!klic_) return;
  zapis_.vrednost = static_cast<int64_t>(reinterpret_cast<uintptr_t>(besedilo));
  Poklici(TJTNAPREDEK_SPOROCILO);
}

void RTJTKazalnikNapredka::ObObsegu(int64_t zacetek, int64_t konec) {
  if (!klic_) return;
  zapis_.vrednost = zacetek;
  zapis_.vrednost2 = konec;
  Poklici(TJTNAPREDEK_OBSEG);
}

void RTJTKazalnikNapredka::ObNapredku() {
  if (!klic_) return;
  zapis_.vrednost = VrniZadnjiPolozaj();
  Poklici(TJTNAPREDEK_POLOZAJ);
}

void RTJTKazalnikNapredka::NastaviStanje(uint8_t stanje) {
  if (!klic_) return;
  // Just the low byte is replaced; the others keep what the last notification left: 0x1234 with
  // state 2 becomes 0x1202.
  zapis_.vrednost = static_cast<int64_t>((static_cast<uint64_t>(zapis_.vrednost) & ~uint64_t{0xFF}) | stanje);
  Poklici(TJTNAPREDEK_STANJE);
}

bool RTJTKazalnikNapredka::JePrekinjeno() {
  if (!klic_) return false;
  // The low byte is cleared first, so a callback that leaves the record alone means "go on". It
  // asks for a stop by writing a nonzero low byte; its return value is ignored.
  zapis_.vrednost = static_cast<int64_t>(static_cast<uint64_t>(zapis_.vrednost) & ~uint64_t{0xFF});
  Poklici(TJTNAPREDEK_PREKINITEV);
  return (static_cast<uint64_t>(zapis_.vrednost) & 0xFF) != 0;
}

void RGlobalniKazalnikNapredka::SporociBesedilo(const char16_t *besedilo) {
  if (stars) stars->SporociBesedilo(besedilo);
}

void RGlobalniKazalnikNapredka::NastaviBesedilo(const char16_t *besedilo) {
  if (stars) stars->NastaviBesedilo(besedilo);
}

void RGlobalniKazalnikNapredka::NastaviStanje(uint8_t stanje) {
  if (stars) stars->NastaviStanje(stanje);
}

bool RGlobalniKazalnikNapredka::JePrekinjeno() { return stars ? stars->JePrekinjeno() : false; }

// Kept here and not passed on, since the parent's range is its own.
void RGlobalniKazalnikNapredka::NastaviObseg(int64_t z, int64_t k) {
  zacetek = z;
  konec = k;
}

void RGlobalniKazalnikNapredka::NastaviPolozaj(int64_t polozaj) {
  __int128 sirina = zacetek > konec ? 0 : static_cast<__int128>(konec) - zacetek;
  // An empty or reversed range has no scale, and the division below needs a nonzero width.
  if (sirina == 0 || !stars) return;
  __int128 izsek = static_cast<__int128>(konecIzseka) - zacetekIzseka;
  if (izsek < 0) izsek = 0;
  // Exact in 128 bits: |p - begin| <= 2^64 and the slice < 2^64.
  __int128 odmik = static_cast<__int128>(polozaj) - zacetek;
  bool negativen = odmik < 0;
  unsigned __int128 velikost =
      negativen ? -static_cast<unsigned __int128>(odmik) : static_cast<unsigned __int128>(odmik);
  // Multiplied before dividing: position 50 of 0 to 200 in the slice 1000 to 1500 gives 50 * 500 /
  // 200 = 125, so the parent gets 1125. Positions outside the range are not clamped; -50 gives
  // 875.
  unsigned __int128 kolicnik =
      velikost * static_cast<unsigned __int128>(izsek) / static_cast<unsigned __int128>(sirina);
  // The quotient is cut to 64 bits and added as the machine adds.
  uint64_t q = static_cast<uint64_t>(kolicnik);
  if (negativen) q = 0 - q;
  uint64_t cilj = static_cast<uint64_t>(zacetekIzseka) + q;
  stars->NastaviPolozaj(static_cast<int64_t>(cilj));
}
