#include "lang/parser/analiza1.h"

// The sentence driver runs the phases sentence by sentence; until it is in
// place the core only takes the call's text and records and writes nothing.
int32_t JzAnaliza1::AnalizirajPovedi(const char *besedilo, JzPodatkiBesedila *besede,
                                     JzPodatkiBesedila *rezultat, int32_t, int32_t) {
  if (zbirka->JePrekinjeno()) return ANALIZA_USTAVLJENA;
  prekinjeno = 0;
  besediloKosa = besedilo;
  vhod = besede;
  izhod = rezultat;
  return 0;
}
