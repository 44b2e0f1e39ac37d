/*
 * Prepares caller-owned reading records for a look-up and later frees the one heap block each may
 * hold; the records themselves are not freed.
 */
#include "lang/interface/zapisi.h"

#include "base/jedro/kopica.h"

void TJTInicializirajOznake(TOznakaBesede *oznake, size_t n) {
  if (!oznake) return;
  for (size_t i = 0; i < n; ++i) {
    TOznakaBesede &o = oznake[i];
    o.idLeme = 0;
    o.idOznake = 0xFFFFFFFFu;
    o.steviloBesed = 0;
    o.idNaglasov[0] = 0;
    o.pomeni[0] = 0;
    // The release frees this pointer, so it must never hold garbage.
    o.dodatniPomeni = nullptr;
  }
}

void TJTSprostiOznake(TOznakaBesede *oznake, size_t n) {
  if (!oznake) return;
  for (size_t i = 0; i < n; ++i) {
    SprostiBlok(oznake[i].dodatniPomeni);
    oznake[i].dodatniPomeni = nullptr;
  }
}
