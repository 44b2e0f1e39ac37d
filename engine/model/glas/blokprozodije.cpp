/*
 * Fills the fixed-size prosody block, reading on after short reads until full, ended or failed.
 */
#include "engine/model/glas/blokprozodije.h"

void PreberiProzodijo(RTokPodatkov &telo, T_ORAPROZODIJA &blok) {
  blok = T_ORAPROZODIJA{};
  size_t n = 0;
  while (n < VELIKOST_PROZODIJE) {
    size_t r = telo.Beri(blok.bajti + n, VELIKOST_PROZODIJE - n);
    if (r == 0 || telo.VrniStanje() < 0) break;
    n += r;
  }
}
