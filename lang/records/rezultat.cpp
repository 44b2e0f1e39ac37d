/*
 * Classifies segments by their description text and manages the result structure: setting up,
 * emptying, releasing, and moving word offsets from the decoded text back to the source. The
 * mapping rests on a table of links ordered by decoded position, which is searched in halves for
 * each word boundary. A result is initialised before use and released at the end; emptying in
 * between keeps its arrays.
 */
#include "lang/records/rezultat.h"

#include <algorithm>
#include <cstring>

#include "base/kopica.h"
#include "base/status.h"

namespace {

// Clause kinds by the letter after "STA", and form bits by the letter four
// places on.
int32_t OsnovaVloge(char c) {
  switch (c) {
    case 'a': return 13;
    case 'd': return 23;
    case 'g': return 5;
    case 'j': return 9;
    case 'l': return 11;
    case 'o': return 17;
    case 'p': return 19;
    case 'r': return 21;
    case 'v': return 7;
    default: return 1;
  }
}

int32_t BitiVloge(char c) {
  // The values use only the top three bits of a byte, while the base kinds stay below 32, so the
  // two can be joined with OR without disturbing each other.
  switch (c) {
    case 'b': return 0xE0;
    case 'g': return 0x60;
    case 'k': return 0xC0;
    case 'o': return 0xA0;
    case 'p': return 0x20;
    case 'v': return 0x40;
    case 'z': return 0x80;
    default: return 0;
  }
}

bool ZacneZ(const char *t, const char *predpona) {
  return std::strncmp(t, predpona, std::strlen(predpona)) == 0;
}

// A position in the source for one in the decoded text; among links at
// exactly that position the last (`zacetek`) or the first.
uint64_t Preslikaj(uint64_t x, const T_POVEZAVA *l, size_t n, bool zacetek) {
  if (n == 0) return x;
  auto manj = [](const T_POVEZAVA &a, uint64_t v) { return a.pretvorjeni < v; };
  const T_POVEZAVA *od = std::lower_bound(l, l + n, x, manj);
  const T_POVEZAVA *do_ =
      std::upper_bound(l, l + n, x, [](uint64_t v, const T_POVEZAVA &a) { return v < a.pretvorjeni; });
  if (od != do_) return zacetek ? (do_ - 1)->izvirni : od->izvirni;
  if (od != l) {
    const T_POVEZAVA &p = *(od - 1);
    // Between links the distance from the last one is kept: with a link from 10 to 14, position 12
    // becomes 16.
    return x - p.pretvorjeni + p.izvirni;
  }
  return std::min(x, l[0].izvirni);
}

}  // namespace

int32_t VlogaSegmenta(const char *d) {
  if (!d) return VLOGA_BREZ;
  if (d[0] != '*') return VLOGA_DRUGO;
  if (ZacneZ(d, "*(-POV:(-STC")) return VLOGA_STAVCNA;
  if (ZacneZ(d, "*(-POV:(") && (d[8] == '-' || d[8] == '=') && ZacneZ(d + 9, "STA")) {
    // Letters past the text's end count as none.
    size_t n = strnlen(d, 17);
    // For "*(-POV:(-STAdxxxb" the letter at 12 is 'd', giving 23, and the one at 16 is 'b', giving
    // 0xE0; together 0xF7.
    int32_t vloga = OsnovaVloge(n > 12 ? d[12] : 0);
    return vloga | BitiVloge(n > 16 ? d[16] : 0);
  }
  return VLOGA_DRUGO;
}

// Overwrites the pointers without releasing them, so a result that still holds arrays must go
// through TJTSprostiRezultat first.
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

void TJTPreslikajOdmike(T_TJTREZULTAT *r, const T_POVEZAVA *l, size_t n) {
  if (!r || !l) return;
  for (uint64_t i = 0; i < r->steviloBesed; ++i) {
    T_TJTBESEDA &b = r->besede[i];
    // When links to 5 and 12 share decoded position 5, a word starting there begins at 12 and one
    // ending there ends at 5, so neither takes in the source between them.
    b.zacetek = Preslikaj(b.zacetek, l, n, true);
    b.konec = Preslikaj(b.konec, l, n, false);
  }
}

// Leaves the result as it is and needs room for steviloBesed pairs. Without links the offsets are
// copied unchanged.
void TJTPreslikajOdmikeV(uint64_t (*pari)[2], const T_TJTREZULTAT *r, const T_POVEZAVA *l, size_t n) {
  if (!pari || !r) return;
  for (uint64_t i = 0; i < r->steviloBesed; ++i) {
    const T_TJTBESEDA &b = r->besede[i];
    pari[i][0] = l ? Preslikaj(b.zacetek, l, n, true) : b.zacetek;
    pari[i][1] = l ? Preslikaj(b.konec, l, n, false) : b.konec;
  }
}
