/*
 * Writes the chunks that the voice and recordings readers take in. Every chunk goes through
 * PisiBlok, which needs the body's length before the body. Diphones and recordings are therefore
 * assembled in an RPomDatoteka first, and the target file is touched only when that body is
 * complete.
 */
#include "engine/model/glas/pisec.h"

#include <cstring>

#include "base/tokovi/pomdatoteka.h"
#include "engine/model/elementi/krmilni.h"
#include "engine/model/glas/posnetki.h"

int32_t RPisecGlasu::PisiBlok(uint32_t oznaka, const void *telo, size_t dolzina) {
  // The length field of a chunk has 32 bits.
  if (dolzina > UINT32_MAX) return NAPAKA_ARGUMENT;
  uint32_t glava[2] = {oznaka, static_cast<uint32_t>(dolzina)};
  // The body follows only a fully written header; a failure of either write shows in the returned
  // status.
  if (datoteka_.Pisi(glava, sizeof glava) == sizeof glava && dolzina) datoteka_.Pisi(telo, dolzina);
  return datoteka_.VrniStanje();
}

int32_t RPisecGlasu::PisiFormat(uint32_t frekvenca, uint8_t biti, uint8_t kanali) {
  uint8_t telo[6];
  std::memcpy(telo, &frekvenca, 4);
  telo[4] = biti;
  telo[5] = kanali;
  return PisiBlok(BLOK_NDI, telo, sizeof telo);
}

int32_t RPisecGlasu::PisiProzodijo(const T_ORAPROZODIJA &blok) {
  return PisiBlok(BLOK_PRO, blok.bajti, sizeof blok.bajti);
}

int32_t RPisecGlasu::PisiDifone(const T_ORADIFON *difoni, size_t n) {
  if (n > UINT32_MAX) return NAPAKA_ARGUMENT;
  // The record stores these counts in 16 bits, so all parts are checked before anything is
  // written; a larger count would be cut off and shift the data behind it.
  for (size_t i = 0; i < n; ++i)
    for (const auto *d : {&difoni[i].leva, &difoni[i].desna})
      if (d->vzorci.VrniStevilo() > UINT16_MAX || d->oznake.VrniStevilo() > UINT16_MAX)
        return NAPAKA_ARGUMENT;

  // Records hold offsets from the start of the file, so the chunk must be written exactly at the
  // position read here.
  int64_t zacetek = datoteka_.VrniPolozaj();
  if (zacetek < 0) return datoteka_.VrniStanje();
  // The data follow the records inside the chunk: tag, length, count, records.
  int64_t odmik = zacetek + 8 + 4 + static_cast<int64_t>(n * sizeof(T_ORASIGDIFONDAT));
  RPomDatoteka telo;
  uint32_t stevilo = static_cast<uint32_t>(n);
  telo.Pisi(&stevilo, sizeof stevilo);
  for (size_t i = 0; i < n; ++i) {
    const T_ORADIFON &d = difoni[i];
    T_ORASIGDIFONDAT z;
    // Clearing the whole record gives the reserved bytes a fixed value in the file.
    std::memset(&z, 0, sizeof z);
    std::memcpy(z.oznaka, d.oznaka, sizeof z.oznaka);
    z.levi = static_cast<uint8_t>(d.levi);
    z.periodaLevega = d.leva.perioda;
    z.oznakLevega = static_cast<uint16_t>(d.leva.oznake.VrniStevilo());
    z.vzorcevLevega = static_cast<uint16_t>(d.leva.vzorci.VrniStevilo());
    z.desni = static_cast<uint8_t>(d.desni);
    z.periodaDesnega = d.desna.perioda;
    z.oznakDesnega = static_cast<uint16_t>(d.desna.oznake.VrniStevilo());
    z.vzorcevDesnega = static_cast<uint16_t>(d.desna.vzorci.VrniStevilo());
    z.odmik = odmik;
    // The next record's data begin where this one's end, which holds only while the loop below
    // writes the data in the same order and sizes.
    odmik += static_cast<int64_t>(VelikostPodatkovDifona(z));
    telo.Pisi(&z, sizeof z);
  }
  for (size_t i = 0; i < n; ++i)
    for (const auto *del : {&difoni[i].leva, &difoni[i].desna}) {
      // Epochs first, then samples, left part before right: the layout that BeriOznake computes
      // its positions from. Epochs narrow to the 32 bits of the file.
      for (uint64_t m : del->oznake) {
        uint32_t m32 = static_cast<uint32_t>(m);
        telo.Pisi(&m32, sizeof m32);
      }
      telo.Pisi(del->vzorci.VrniElemente(), del->vzorci.VrniStevilo() * sizeof(T_ORAVZOREC16M));
    }
  if (telo.VrniStanje() < 0) return telo.VrniStanje();
  return PisiBlok(BLOK_DI2, telo.VrniPodatke(), static_cast<size_t>(telo.VrniVelikost()));
}

int32_t RPisecGlasu::PisiPosnetke(const ROraSeznamElementov *const *posnetki, size_t n) {
  RPomDatoteka telo;
  uint32_t stevilo = static_cast<uint32_t>(n);
  telo.Pisi(&stevilo, sizeof stevilo);
  for (size_t i = 0; i < n; ++i) {
    uint32_t elementov = 0;
    // The number of written elements is known only after the loop, so a zero holds its place and
    // is overwritten below.
    int64_t mestoStevila = telo.VrniPolozaj();
    telo.Pisi(&elementov, sizeof elementov);
    for (auto *v = posnetki[i]->VrniPrvo(); v; v = v->naslednje) {
      const ROraElement *e = v->vrednost;
      unsigned char vrsta;
      if (dynamic_cast<const ROraElStavek *>(e))
        vrsta = POSNETEK_STAVEK;
      else if (dynamic_cast<const ROraElFonem *>(e))
        vrsta = POSNETEK_FONEM;
      else if (dynamic_cast<const ROraElZvokFonema *>(e))
        vrsta = POSNETEK_ZVOK;
      else
        continue;
      telo.Pisi(&vrsta, 1);
      e->Zapisi(telo);
      ++elementov;
    }
    int64_t konec = telo.VrniPolozaj();
    telo.Premakni(mestoStevila, 0);
    telo.Pisi(&elementov, sizeof elementov);
    // Back to the end, or the next recording would overwrite this one's elements.
    telo.Premakni(konec, 0);
  }
  if (telo.VrniStanje() < 0) return telo.VrniStanje();
  return PisiBlok(BLOK_POS, telo.VrniPodatke(), static_cast<size_t>(telo.VrniVelikost()));
}
