// Random-access files: a data stream with a position, a size, byte-range
// locks, truncation and three time stamps (RDatum milliseconds).
#pragma once

#include <cstdint>

#include "base/tokovi/tok.h"

// No time: what the time getters give when a file has none.
constexpr int64_t BREZ_CASA = INT64_MIN;

class RDatoteka : public virtual RTokPodatkov {
 public:
  // origin: 0 from the start, 1 from the current position, 2 from the end.
  virtual int64_t Premakni(int64_t odmik, int izhodisce) = 0;
  virtual int64_t VrniPolozaj() = 0;
  virtual int32_t Zakleni(uint64_t odmik, uint64_t dolzina);
  virtual int32_t Odkleni(uint64_t odmik, uint64_t dolzina);
  virtual int64_t VrniVelikost() = 0;
  virtual int32_t Skrajsaj() = 0;
  virtual int64_t VrniCasUstvaritve() { return BREZ_CASA; }
  virtual int64_t VrniCasDostopa() { return BREZ_CASA; }
  virtual int64_t VrniCasSpremembe() { return BREZ_CASA; }
  virtual int32_t NastaviCasUstvaritve(int64_t) { return NAPAKA_NEPODPRTO; }
  virtual int32_t NastaviCasDostopa(int64_t) { return NAPAKA_NEPODPRTO; }
  virtual int32_t NastaviCasSpremembe(int64_t) { return NAPAKA_NEPODPRTO; }

  size_t BeriVse(void **blok, size_t najvec) override;
  int32_t Preskoci(size_t n) override;

  // Steps over a block that starts with its 32-bit little-endian length.
  int32_t PreskociBlok();
  // The whole file in a new byte array (VT_UI1, lower bound 0) that the
  // caller owns; the read's outcome stays in the status. Null and
  // NAPAKA_POMNILNIK when the array cannot be made.
  SAFEARRAY *VrniSafeArray();
  // The code page a BOM at the start names (1200, 65001), else `privzeta`;
  // leaves the position after the BOM.
  UINT ZaznajKodnoStran(UINT privzeta);
};
