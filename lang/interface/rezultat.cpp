/*
 * Manages the storage of a caller's result record and converts word offsets in decoded text to
 * offsets in its source. The conversion is a binary search in the link table, so the links must be
 * sorted by their decoded position.
 */
#include "lang/interface/rezultat.h"

#include <algorithm>

#include "base/jedro/kopica.h"
#include "base/jedro/status.h"

namespace {

// A position in the source for one in the decoded text; among links at
// exactly that position the last (`zacetek`) or the first.
uint64_t Preslikaj(uint64_t x, const T_POVEZAVA *l, size_t n, bool zacetek) {
  if (n == 0) return x;
  auto manj = [](const T_POVEZAVA &a, uint64_t v) { return a.pretvorjeni < v; };
  const T_POVEZAVA *od = std::lower_bound(l, l + n, x, manj);
  const T_POVEZAVA *do_ =
      std::upper_bound(l, l + n, x, [](uint64_t v, const T_POVEZAVA &a) { return v < a.pretvorjeni; });
  // With links (decoded 5, source 5) and (5, 11), a start at 5 maps to 11 and an end at 5 to 5, so
  // a word does not take in source text that decoded to nothing.
  if (od != do_) return zacetek ? (do_ - 1)->izvirni : od->izvirni;
  if (od != l) {
    const T_POVEZAVA &p = *(od - 1);
    // Past a link both texts run in step: after (5, 11), position 8 maps to 14.
    return x - p.pretvorjeni + p.izvirni;
  }
  return std::min(x, l[0].izvirni);
}

}  // namespace

int32_t TJTInicializirajRezultat(T_TJTREZULTAT *r) {
  if (!r) return NAPAKA_ARGUMENT;
  *r = T_TJTREZULTAT{};
  return 0;
}

void TJTPocistiRezultat(T_TJTREZULTAT *r) {
  if (!r) return;
  r->steviloPovedi = r->steviloSegmentov = r->steviloBesed = r->steviloOznak = r->steviloPomenov = 0;
}

int32_t TJTSprostiRezultat(T_TJTREZULTAT *r) {
  if (!r) return NAPAKA_ARGUMENT;
  SprostiBlok(r->povedi);
  SprostiBlok(r->segmenti);
  SprostiBlok(r->besede);
  SprostiBlok(r->oznake);
  SprostiBlok(r->pomeni);
  return 0;
}

// Works in place, so a second call on the same words would take source offsets for decoded ones
// and shift them again.
void TJTPreslikajOdmike(T_TJTREZULTAT *r, const T_POVEZAVA *l, size_t n) {
  if (!r || !l) return;
  for (uint64_t i = 0; i < r->steviloBesed; ++i) {
    T_TJTBESEDA &b = r->besede[i];
    b.zacetek = Preslikaj(b.zacetek, l, n, true);
    b.konec = Preslikaj(b.konec, l, n, false);
  }
}

void TJTPreslikajOdmikeV(uint64_t (*pari)[2], const T_TJTREZULTAT *r, const T_POVEZAVA *l, size_t n) {
  if (!pari || !r) return;
  for (uint64_t i = 0; i < r->steviloBesed; ++i) {
    const T_TJTBESEDA &b = r->besede[i];
    // Without links the offsets are copied unchanged.
    pari[i][0] = l ? Preslikaj(b.zacetek, l, n, true) : b.zacetek;
    pari[i][1] = l ? Preslikaj(b.konec, l, n, false) : b.konec;
  }
}
