/*
 * Bounds a request's text by scanning for a NUL before its end.
 */
#include "lang/interface/internal/gonilnik.h"

uint64_t KonecZahteve(const T_TJTZAHTEVA &z) {
  if (!z.besedilo || z.zacetek >= z.konec) return z.zacetek;
  uint64_t p = z.zacetek;
  while (p < z.konec && z.besedilo[p]) ++p;
  return p;
}
