/*
 * Reads voice and recordings files by one shared walk, Prehodi, which asks a predicate about every
 * tag and hands the accepted bodies to a reader. The readers of diphone sets and recordings keep
 * the current format in a local variable that both lambdas see, so an NDI chunk decides which
 * later chunks are accepted. Results are checked before the caller gets them, and a bad file
 * leaves no half-read sets or recordings behind.
 */
#include "engine/model/glas/glas.h"

#include "engine/interface/status.h"
#include "lang/interface/zagon.h"

int32_t OdpriDatotekoGlasu(RMedFizDatoteka &datoteka, const char16_t *pot) {
  return datoteka.Odpri(pot, NACIN_BERI | NACIN_DELI_BRANJE | NACIN_OBSTOJECO | NACIN_NAKLJUCNO);
}

void PotVMapiPodatkov(const char16_t *ime, RNizU &pot) {
  const char16_t *mapa = VrniPotZbirkeTJT();
  pot.Nastavi(mapa ? mapa : u"");
  // The separator is added only when the folder lacks one; an empty folder leaves the bare name
  // instead of a path from the root.
  if (!pot.JePrazen() && pot[pot.VrniDolzino() - 1] != u'/') pot.Dodaj(u"/", 1);
  pot.Dodaj(ime, SIZE_MAX);
}

T_ORANABOR &RNaboriDifonov::Dodaj() {
  auto *n = new (std::nothrow) T_ORANABOR;
  if (!n) SproziIzjemo(IZJEMA_POMNILNIK);
  // The table holds bare pointers that Izprazni deletes, so the returned reference is valid only
  // until then.
  nabori_.Dodaj(n);
  return *n;
}

void RNaboriDifonov::Izprazni() {
  for (T_ORANABOR *n : nabori_) delete n;
  nabori_.OdstraniVse();
}

namespace {
// Walks the chunks from the start of the file; `bralec` (tag, body) gets
// the chunks it asks for through `zanima` and returns false to end the walk.
template <class Z, class B>
void Prehodi(RDatoteka &datoteka, Z &&zanima, B &&bralec) {
  // The walk starts at the beginning wherever the caller left the file, so one file can be read
  // for several kinds of chunk.
  datoteka.Premakni(0, 0);
  RBralnikBlokov bloki(datoteka);
  uint32_t oznaka;
  while (bloki.Naslednji(oznaka)) {
    if (!zanima(oznaka)) {
      if (bloki.Preskoci() < 0) return;
      continue;
    }
    ROmejenaDatoteka telo;
    if (!bloki.Odpri(telo)) return;
    bool naprej = bralec(oznaka, telo);
    bloki.Koncaj(telo);
    if (!naprej) return;
  }
}

// Bytes the body can still give: its length as far as the file reaches.
uint64_t OstaneVTelesu(ROmejenaDatoteka &telo, int64_t zacetek, int64_t velikostDatoteke) {
  int64_t v = telo.VrniVelikost();
  // A body of 50 bytes starting at 100 in a file of 120 can give only 20. A negative file size
  // means unknown, and the stated length then stands.
  if (velikostDatoteke >= 0 && zacetek + v > velikostDatoteke)
    v = velikostDatoteke > zacetek ? velikostDatoteke - zacetek : 0;
  return v > 0 ? static_cast<uint64_t>(v) : 0;
}
}  // namespace

int32_t PreberiProzodijoGlasu(RDatoteka &datoteka, T_ORAPROZODIJA &blok) {
  blok = T_ORAPROZODIJA{};
  bool najden = false;
  Prehodi(
      datoteka, [](uint32_t o) { return o == BLOK_PRO; },
      [&](uint32_t, ROmejenaDatoteka &telo) {
        // A body shorter than the block still counts as found, with the rest left zero.
        PreberiProzodijo(telo, blok);
        najden = true;
        return false;  // the first one counts
      });
  return najden ? 0 : ORA_E_NI_BLOKA;
}

int32_t PreberiNaboreDifonov(RDatoteka &datoteka, RNaboriDifonov &nabori) {
  nabori.Izprazni();
  int64_t velikost = datoteka.VrniVelikost();
  T_ORAFORMAT format = FORMAT_GLASU;
  int32_t stanje = 0;
  // The predicate runs anew for each tag, so a DI2 chunk behind an NDI of 8 bits is stepped over,
  // and a later NDI of 16-bit mono lets the next ones in again.
  Prehodi(
      datoteka, [&](uint32_t o) { return o == BLOK_NDI || (o == BLOK_DI2 && JeUporabenFormat(format)); },
      [&](uint32_t oznaka, ROmejenaDatoteka &telo) {
        if (oznaka == BLOK_NDI) {
          PreberiFormat(telo, format);
          return true;
        }
        int64_t zacetek = datoteka.VrniPolozaj();
        T_ORANABOR &nabor = nabori.Dodaj();
        nabor.frekvenca = format.frekvenca;
        stanje = PreberiDifone(telo, OstaneVTelesu(telo, zacetek, velikost), velikost, nabor.zapisi);
        return stanje >= 0;
      });
  // The walk normally ends by failing to read a tag at the end of the file, so that status is not
  // an error here.
  if (stanje >= 0 && datoteka.VrniStanje() < 0 && datoteka.VrniStanje() != NAPAKA_KONECPODATKOV)
    stanje = datoteka.VrniStanje();
  // The epoch checks seek through the file, so they run when the walk is over; the first failing
  // set drops them all.
  for (size_t i = 0; stanje >= 0 && i < nabori.VrniStevilo(); ++i)
    stanje = PreveriPodatkeDifonov(datoteka, nabori[i].zapisi);
  if (stanje < 0) {
    nabori.Izprazni();
    return stanje;
  }
  return nabori.VrniStevilo() ? 0 : ORA_E_NI_BLOKA;
}

int32_t PreberiPosnetkeDatoteke(RDatoteka &datoteka, RPosnetki &posnetki, T_ORAFORMAT *izhodFormat) {
  T_ORAFORMAT format = FORMAT_POSNETKOV;
  // Chunks gather here first, so a bad one later in the file leaves the caller's recordings
  // untouched.
  RPosnetki prebrani;
  int32_t stanje = 0;
  Prehodi(
      datoteka, [&](uint32_t o) { return o == BLOK_NDI || (o == BLOK_POS && JeUporabenFormat(format)); },
      [&](uint32_t oznaka, ROmejenaDatoteka &telo) {
        if (oznaka == BLOK_NDI) {
          PreberiFormat(telo, format);
          return true;
        }
        stanje = PreberiPosnetke(telo, prebrani, format.frekvenca);
        return stanje >= 0;
      });
  // This is the format in force when the walk ended, and it is given even on failure.
  if (izhodFormat) *izhodFormat = format;
  if (stanje < 0) return stanje;
  posnetki.Prevzemi(prebrani);
  return 0;
}
