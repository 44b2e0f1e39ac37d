/*
 * Appends one analysed chunk to the caller's growing result record and turns the chunk's own
 * indices into indices of the whole record. The counts already in the record serve as bases:
 * sentences point to segments, segments to words, words to readings and readings to senses, as
 * half-open ranges. The arrays are grown first, then filled, and the counts are raised last.
 * Segment roles come from the prefix of the segment's tree text.
 */
#include "lang/interface/internal/zapisrezultata.h"

#include <algorithm>
#include <cstring>

#include "base/jedro/kopica.h"
#include "base/jedro/status.h"
#include "lang/codec/msd.h"
#include "lang/dictionaries/zbirka.h"
#include "lang/records/odstavek.h"

namespace {

// Clause kinds by the letter after "STA", and form bits by the letter four
// places on.
int32_t OsnovaVloge(char c) {
  // Every base stays below 0x20, so the form bits of BitiVloge, which start at 0x20, can be or-ed
  // in without overlap.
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
  // strncmp stops at the text's NUL, so a text shorter than the prefix just fails to match.
  return std::strncmp(t, predpona, std::strlen(predpona)) == 0;
}

// Grows one of the result's arrays to exactly n elements.
template <class T>
void Povecaj(T *&p, uint64_t n) {
  // Without this check the byte count could wrap and a block too small for n elements would be
  // requested.
  if (n > SIZE_MAX / sizeof(T)) SproziIzjemo(IZJEMA_POMNILNIK);
  p = static_cast<T *>(p ? PrerazporediBlok(p, n * sizeof(T)) : DodeliBlok(n * sizeof(T)));
}

// Senses are counted up to the first zero id, the same stop the filling loop uses, so the array
// size and the number written agree.
uint64_t SteviloPomenov(const TOznakaBesede &o) {
  uint64_t n = 0;
  while (o.VrniPomen(n)) ++n;
  return n;
}

// Whether a tag makes its word a word with a real reading: its last letter
// is not 'x' (a tag shorter than that has '-' there).
bool JePravaOznaka(const char *msd) {
  if (!msd) return false;
  return strnlen(msd, TJT_DOLZINA_OZNAKE) < TJT_DOLZINA_OZNAKE || msd[TJT_DOLZINA_OZNAKE - 1] != 'x';
}

}  // namespace

int32_t ZapisiRezultatOdstavka(JzZbirka *zbirka, uint64_t osnova, const RTJTPodatkiOdstavka *odstavek,
                               T_TJTREZULTAT *r) {
  if (!odstavek || !r) return 0;
  const JzPodatkiBesedila &z = odstavek->besedilo1;
  // A negative count from the parser is taken as zero before the cast, which would otherwise make
  // it huge.
  const uint64_t nS = static_cast<uint64_t>(std::max(z.steviloPovedi, 0));
  const uint64_t nG = static_cast<uint64_t>(std::max(z.steviloSegmentov, 0));
  const uint64_t nW = static_cast<uint64_t>(std::max(z.steviloBesed, 0));
  const uint64_t nR = static_cast<uint64_t>(std::max(z.steviloVsehOznak, 0));
  uint64_t nE = 0;
  for (uint64_t k = 0; k < nR; ++k) nE += SteviloPomenov(z.oznake[k]);
  // Old counts are the bases for the new entries. With W = 10, a segment that starts at the
  // chunk's word 3 starts at word 13 of the record.
  const uint64_t S = r->steviloPovedi, G = r->steviloSegmentov, W = r->steviloBesed, R = r->steviloOznak;
  uint64_t E = r->steviloPomenov;
  if (nS) Povecaj(r->povedi, S + nS);
  if (nG) Povecaj(r->segmenti, G + nG);
  if (nW) Povecaj(r->besede, W + nW);
  if (nR) Povecaj(r->oznake, R + nR);
  if (nE) Povecaj(r->pomeni, E + nE);

  for (uint64_t i = 0; i < nS; ++i) {
    T_TJTPOVED &p = r->povedi[S + i];
    p.prviSegment = G + static_cast<uint64_t>(z.povedPrviSegment[i]);
    p.konecSegmentov = p.prviSegment + static_cast<uint64_t>(z.povedSteviloSegmentov[i]);
  }
  for (uint64_t i = 0; i < nG; ++i) {
    T_TJTSEGMENT &s = r->segmenti[G + i];
    s.prvaBeseda = W + static_cast<uint64_t>(z.segmentPrvaBeseda[i]);
    s.konecBesed = s.prvaBeseda + static_cast<uint64_t>(z.segmentSteviloBesed[i]);
    // Offset 0 also means no text, so such a segment gets VLOGA_BREZ.
    int32_t odmik = z.segmentBesedilo[i];
    // An offset outside the pool names no text.
    s.vloga = VlogaSegmenta(odmik > 0 && odmik < z.dolzinaZaloge ? z.VrniNiz(odmik) : nullptr);
  }
  // A word without readings gets an empty range where the last range ended. With R = 40 and words
  // of 2, 0 and 3 consecutive readings, the ranges are 40 to 42, 42 to 42 and 42 to 45.
  uint64_t konecOznak = R;
  for (uint64_t i = 0; i < nW; ++i) {
    T_TJTBESEDA &b = r->besede[W + i];
    b.zacetek = osnova + static_cast<uint64_t>(z.odmikBesede[i]);
    b.konec = b.zacetek + static_cast<uint64_t>(z.dolzinaBesede[i]);
    if (z.steviloOznak[i] > 0) {
      b.prvaOznaka = R + static_cast<uint64_t>(z.prvaOznaka[i]);
      b.konecOznak = b.prvaOznaka + static_cast<uint64_t>(z.steviloOznak[i]);
      konecOznak = b.konecOznak;
    } else {
      b.prvaOznaka = b.konecOznak = konecOznak;
    }
    // A word of class 0 starts as guessed; the next loop removes that mark where a real reading
    // covers it.
    b.vrsta = z.razredBesede[i] != 0 ? TJT_NEBESEDA : TJT_BESEDA_UGANJENA;
  }
  for (uint64_t i = 0; zbirka && i < nW; ++i) {
    if (z.razredBesede[i] != 0) continue;
    int64_t prva = z.prvaOznaka[i], konec = prva + z.steviloOznak[i];
    // The range is clamped to the chunk's readings, so a bad first index or count cannot lead
    // outside z.oznake.
    for (int64_t k = std::max<int64_t>(prva, 0); k < konec && k < static_cast<int64_t>(nR); ++k) {
      const TOznakaBesede &o = z.oznake[k];
      if (!JePravaOznaka(zbirka->VrniMsd(o.idOznake))) continue;
      // A reading may span several words: one on word 4 with steviloBesed 3 clears the mark on
      // words 4, 5 and 6, but not past the chunk's last word.
      uint64_t pokrije = static_cast<uint64_t>(std::max(o.steviloBesed, 1));
      for (uint64_t j = i; j < nW && j < i + pokrije; ++j) r->besede[W + j].vrsta &= ~TJT_BESEDA_UGANJENA;
    }
  }
  for (uint64_t k = 0; k < nR; ++k) {
    const TOznakaBesede &o = z.oznake[k];
    T_TJTOZNAKA &c = r->oznake[R + k];
    c.idLeme = static_cast<int32_t>(o.idLeme);
    c.idOznake = static_cast<int32_t>(o.idOznake);
    c.idNaglasa = static_cast<int32_t>(o.idNaglasov[0]);
    c.steviloBesed = static_cast<uint64_t>(std::max(o.steviloBesed, 0));
    c.prviPomen = E;
    for (uint64_t m = 0; uint32_t id = o.VrniPomen(m); ++m) r->pomeni[E++] = static_cast<int32_t>(id);
    c.konecPomenov = E;
  }
  // The counts change only now, so an exception while an array grows leaves the old counts in
  // force.
  r->steviloPovedi += nS;
  r->steviloSegmentov += nG;
  r->steviloBesed += nW;
  r->steviloOznak += nR;
  r->steviloPomenov = E;
  return 0;
}

int32_t VlogaSegmenta(const char *d) {
  if (!d) return VLOGA_BREZ;
  if (d[0] != '*') return VLOGA_DRUGO;
  if (ZacneZ(d, "*(-POV:(-STC")) return VLOGA_STAVCNA;
  // Once the eight-character prefix matches, d[8] is at worst the NUL, and d + 9 is looked at only
  // when d[8] is '-' or '='.
  if (ZacneZ(d, "*(-POV:(") && (d[8] == '-' || d[8] == '=') && ZacneZ(d + 9, "STA")) {
    // Letters past the text's end count as none.
    size_t n = strnlen(d, 17);
    // The kind is at index 12 and the form at 16: 'r' and 'b' there give 21 | 0xE0 = 0xF5.
    int32_t vloga = OsnovaVloge(n > 12 ? d[12] : 0);
    return vloga | BitiVloge(n > 16 ? d[16] : 0);
  }
  return VLOGA_DRUGO;
}
