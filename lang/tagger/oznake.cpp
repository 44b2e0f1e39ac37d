/*
 * Writes and clears reading records in slots the caller owns. The fill functions overwrite a slot
 * without freeing anything it holds, so they must be given free slots; ZavrziOznako turns a used
 * slot back into one.
 */
#include "lang/tagger/oznake.h"

#include "base/jedro/kopica.h"

RMsd::RMsd(JzZbirka *zbirka, uint32_t idOznake) {
  const char *t = zbirka ? zbirka->VrniMsd(idOznake) : nullptr;
  size_t i = 0;
  for (; t && i < 19 && t[i]; ++i) s_[i] = t[i];
  // Without a collection or a text this starts at 0 and writes 19 dashes.
  for (; i < 19; ++i) s_[i] = '-';
  s_[19] = 0;
}

void NastaviStalnoOznako(TOznakaBesede &oznaka, uint32_t idOznake, int32_t steviloBesed) {
  std::memset(&oznaka, 0, sizeof(oznaka));
  oznaka.idOznake = idOznake;
  oznaka.steviloBesed = steviloBesed;
}

bool DodajStalnoOznako(TOznakaBesede *oznake, uint64_t prostor, uint64_t *stevilo, uint32_t idOznake,
                       int32_t steviloBesed) {
  if (*stevilo >= prostor) return false;
  NastaviStalnoOznako(oznake[*stevilo], idOznake, steviloBesed);
  ++*stevilo;
  return true;
}

int32_t DodajSeznamOznak(const T_STALNAOZNAKA *seznam, TOznakaBesede *oznake, uint64_t prostor,
                         uint64_t *stevilo, int32_t steviloBesed) {
  for (; seznam && seznam->msd; ++seznam)
    if (!DodajStalnoOznako(oznake, prostor, stevilo, seznam->idOznake, steviloBesed)) return 1;
  // A list that exactly fills the room also gives 1.
  return *stevilo >= prostor ? 1 : 0;
}

void ZavrziOznako(TOznakaBesede &oznaka) {
  SprostiBlok(oznaka.dodatniPomeni);
  oznaka.dodatniPomeni = nullptr;
  TJTInicializirajOznake(&oznaka, 1);
}
