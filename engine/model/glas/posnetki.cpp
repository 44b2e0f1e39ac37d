/*
 * Reads the recordings of one chunk into a local collection and moves them to the caller's at the
 * end. A body that breaks off early still yields what was read, while a sound with bad epochs
 * rejects the whole chunk.
 */
#include "engine/model/glas/posnetki.h"

#include <cmath>

#include "engine/interface/status.h"
#include "engine/model/elementi/krmilni.h"
#include "engine/model/elementi/zvocni.h"

void RPosnetki::Prevzemi(RPosnetki &drugi) {
  // Izpusti hands each recording over, so this collection now deletes it; those already held here
  // stay in front.
  for (size_t i = 0; i < drugi.VrniStevilo(); ++i) Dodaj(drugi.Izpusti(i), drugi.VrniFrekvenco(i));
  blokov_ += drugi.blokov_;
  drugi.Izprazni();
}

void RPosnetki::Izprazni() {
  for (ROraSeznamElementov *p : posnetki_) delete p;
  posnetki_.OdstraniVse();
  frekvence_.OdstraniVse();
  blokov_ = 0;
}

namespace {
bool JeZvokVeljaven(const ROraElZvokFonema &z) {
  size_t k = z.oznake.VrniStevilo();
  if (k == 0) return true;
  // The negated comparison also rejects a NaN period.
  if (k < 2 || !(z.perioda > 0) || !std::isfinite(z.perioda)) return false;
  // Epochs 0, 80 and 160 need at least 161 samples; a repeated epoch is refused as well.
  for (size_t i = 0; i < k; ++i)
    if (z.oznake[i] >= z.vzorci.VrniStevilo() || (i > 0 && z.oznake[i] <= z.oznake[i - 1])) return false;
  return true;
}
}  // namespace

int32_t PreberiPosnetke(RTokPodatkov &telo, RPosnetki &posnetki, uint64_t frekvenca) {
  RPosnetki prebrani;
  prebrani.DodajBlok();
  uint32_t stevilo;
  if (telo.BeriElemente(&stevilo, sizeof stevilo, 1) == 1) {
    for (uint32_t p = 0; p < stevilo && telo.VrniStanje() >= 0; ++p) {
      uint32_t elementov;
      if (telo.BeriElemente(&elementov, sizeof elementov, 1) != 1) break;
      auto *posnetek = new ROraSeznamElementov;
      // The collection owns the recording before its elements are read, so the early return below
      // need not delete it.
      prebrani.Dodaj(posnetek, frekvenca);
      for (uint32_t e = 0; e < elementov; ++e) {
        unsigned char vrsta;
        if (telo.BeriElemente(&vrsta, 1, 1) != 1) break;
        if (vrsta == POSNETEK_STAVEK) {
          posnetek->DodajElement(new ROraElStavek(telo));
        } else if (vrsta == POSNETEK_FONEM) {
          posnetek->DodajElement(new ROraElFonem(telo));
        } else if (vrsta == POSNETEK_ZVOK) {
          auto *zvok = new ROraElZvokFonema(telo);
          posnetek->DodajElement(zvok);
          if (!JeZvokVeljaven(*zvok)) return ORA_E_POKVARJENA_DATOTEKA;
        } else {
          break;
        }
        if (telo.VrniStanje() < 0) break;
      }
    }
  }
  posnetki.Prevzemi(prebrani);
  return 0;
}
