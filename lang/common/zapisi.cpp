#include "lang/common/zapisi.h"

#include <cstring>

#include "base/jedro/kopica.h"
#include "platform/heap.h"

void TJTInicializirajOznake(TOznakaBesede *oznake, size_t n) {
  if (!oznake) return;
  for (size_t i = 0; i < n; ++i) {
    TOznakaBesede &o = oznake[i];
    o.idLeme = 0;
    o.idOznake = 0xFFFFFFFFu;
    o.steviloBesed = 0;
    o.idNaglasov[0] = 0;
    o.pomeni[0] = 0;
    o.dodatniPomeni = nullptr;
  }
}

void TJTSprostiOznake(TOznakaBesede *oznake, size_t n) {
  if (!oznake) return;
  // Only a record that holds a list is written: a large array mostly never
  // used stays untouched (its pages are not brought in by freeing it).
  for (size_t i = 0; i < n; ++i)
    if (oznake[i].dodatniPomeni) {
      SprostiBlok(oznake[i].dodatniPomeni);
      oznake[i].dodatniPomeni = nullptr;
    }
}

uint32_t *TJTKopirajPomene(const uint32_t *pomeni) {
  size_t n = 0;
  while (pomeni[n]) ++n;
  auto *kopija = static_cast<uint32_t *>(HeapAlloc(VrniKopico(), 0, (n + 1) * sizeof(uint32_t)));
  if (kopija) std::memcpy(kopija, pomeni, (n + 1) * sizeof(uint32_t));
  return kopija;
}
