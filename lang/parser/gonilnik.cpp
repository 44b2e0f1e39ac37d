// JzAnaliza1, the sentence driver (lang/parser/analiza1.h lists its files).
// The sentence driver: every sentence of the chunk through the phases in a
// fixed order (word preparation, segmentation, the syntactic search and the
// merge of segments, then per segment tag pruning, result writing and the
// valency hook), the inner sentence ends the tokenizer left, the decay of the
// discourse contexts, and the stop requests polled between the steps.
#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "base/jedro/napredek.h"
#include "lang/parser/analiza1.h"
#include "lang/records/podatkibesedila.h"

namespace {

// Which phases a mode runs: 1 only segments and writes; 2 adds the word
// preparation; 3 (basic parsing) the tag pruning and the valency hook; 0 and
// every other value (full parsing) the syntactic search as well.
bool ZPripravo(int32_t nacin) { return nacin != 1; }
bool ZIskanjem(int32_t nacin) { return nacin != 1 && nacin != 2 && nacin != 3; }
bool ZObrezovanjem(int32_t nacin) { return nacin != 1 && nacin != 2; }

}  // namespace

bool JzAnaliza1::UstavitevZahtevana() { return zbirka && zbirka->JePrekinjeno(); }

uint8_t JzAnaliza1::ZastavicePovedi(int32_t p) const {
  return vhod && p >= 0 && p < vhod->steviloPovedi ? vhod->povedZastavice[p] : 0;
}

// The result holds the words of its sentences only: a reader that takes
// every word of the record would otherwise skip the text of the sentences
// left out.
void JzAnaliza1::ObreziBesede() {
  int32_t konec = 0;
  for (int32_t s = 0; s < izhod->steviloSegmentov; ++s)
    konec = std::max(konec, izhod->segmentPrvaBeseda[s] + izhod->segmentSteviloBesed[s]);
  izhod->steviloBesed = std::min(izhod->steviloBesed, konec);
}

int32_t JzAnaliza1::AnalizirajPovedi(const char *besedilo, JzPodatkiBesedila *besede,
                                     JzPodatkiBesedila *rezultat, int32_t omejitevPovedi, int32_t nacin) {
  if (UstavitevZahtevana()) return USTAVITEV_RAZCLENJEVALNIKA;
  prekinjeno = 0;
  besediloKosa = besedilo;
  vhod = besede;
  izhod = rezultat;
  if (!vhod || !izhod || vhod == izhod || !segmenti) return -1;

  // The result starts as the words record's sentences and words; the
  // writer fills in the segments and the readings.
  if (izhod->Kopiraj(*vhod, false) < 0) return -1;
  for (int32_t w = 0; w < izhod->steviloBesed; ++w) {
    izhod->steviloOznak[w] = 0;
    izhod->prvaOznaka[w] = 0;
  }
  izhod->steviloSegmentov = 0;

  if (UstavitevZahtevana()) return USTAVITEV_RAZCLENJEVALNIKA;
  // Each sentence of the words record is its segment of the same index.
  const int32_t steviloPovedi = vhod->steviloSegmentov;
  RKazalnikNapredka *kazalnik = napredek ? *napredek : nullptr;
  if (kazalnik) {
    kazalnik->NastaviObseg(0, steviloPovedi);
    kazalnik->NastaviPolozaj(0);
  }
  const bool enaBeseda = parametri && parametri->enaBeseda;

  for (poved = 0, povedIzhoda = 0; poved < steviloPovedi; ++poved, ++povedIzhoda) {
    izlocitve = 0;
    if (povedIzhoda >= izhod->kapacitetaPovedi) break;
    izhod->povedPrviSegment[povedIzhoda] = izhod->steviloSegmentov;
    izhod->povedSteviloSegmentov[povedIzhoda] = 0;
    izhod->povedBesedilo[povedIzhoda] = 0;
    izhod->povedOmejitev[povedIzhoda] = 0;
    izhod->povedZastavice[povedIzhoda] = ZastavicePovedi(poved);

    if (UstavitevZahtevana()) return USTAVITEV_RAZCLENJEVALNIKA;
    if (kazalnik) kazalnik->NastaviPolozaj(poved);
    // A limit inside a quotation runs on to the quotation's end.
    if (omejitevPovedi >= 0 && poved >= omejitevPovedi && !(ZastavicePovedi(poved) & POVED_V_NAVEDKU) &&
        !(ZastavicePovedi(poved - 1) & POVED_V_NAVEDKU)) {
      if (prekinjeno) return USTAVITEV_RAZCLENJEVALNIKA;
      izhod->steviloPovedi = povedIzhoda;
      ObreziBesede();
      return 0;
    }

    const int32_t prva = vhod->segmentPrvaBeseda[poved];
    prvaBeseda = prva;
    steviloBesed = vhod->segmentSteviloBesed[poved];
    zastaviceStavka = ZastavicePovedi(poved);
    if (ZPripravo(nacin)) PripraviBesede(vhod, poved);
    RazdeliNaSegmente();
    if (ZIskanjem(nacin) && !(steviloBesed == 1 && enaBeseda)) {
      AnalizirajSegmente();
      if (prekinjeno) return USTAVITEV_RAZCLENJEVALNIKA;
    }
    // Covered and tentative segments join their predecessors in every
    // mode: unmerged clitic segments would break the phrasing.
    ZdruziSegmente();

    if (ObdelajSegmente(prva, steviloPovedi, nacin) < 0) return -1;
    izhod->povedSteviloSegmentov[povedIzhoda] =
        izhod->steviloSegmentov - izhod->povedPrviSegment[povedIzhoda];
    kontekst.Prepolovi();
    kontekstNavedka.Prepolovi();
  }
  izhod->steviloPovedi = povedIzhoda;
  ObreziBesede();

  PoveziPremiGovor();
  // The context carries into the next chunk with less weight.
  kontekst.ZmanjsajNaCetrtino();
  kontekstNavedka.ZmanjsajNaCetrtino();
  return prekinjeno || UstavitevZahtevana() ? USTAVITEV_RAZCLENJEVALNIKA : 0;
}

int32_t JzAnaliza1::ObdelajSegmente(int32_t prva, int32_t steviloPovedi, int32_t nacin) {
  const bool enaBeseda = parametri && parametri->enaBeseda;
  for (int32_t j = 0; j < steviloSegmentov; ++j) {
    T_SEGMENT &s = segmenti[j];
    trenutniSegment = j;
    prvaBeseda = prva + s.zacetek;
    steviloBesed = s.konec - s.zacetek;
    izlocitve = 0;

    if (ZObrezovanjem(nacin) && !s.vloga && s.vsebinaSegmenta != 2 && !(steviloBesed == 1 && enaBeseda))
      OcistiOznakeSegmenta(j);

    // A full stop inside the sentence ends a result sentence before this
    // segment, while the result keeps room for every sentence still to come.
    const int32_t pred = prvaBeseda - 1;
    if (j > 0 && pred >= 0 && pred < vhod->steviloBesed && vhod->razredBesede[pred] == RAZRED_NEKONCNA_PIKA &&
        povedIzhoda + 1 + (steviloPovedi - poved) < izhod->kapacitetaPovedi) {
      const int32_t prejsnja = povedIzhoda++;
      izhod->povedSteviloSegmentov[prejsnja] = izhod->steviloSegmentov - izhod->povedPrviSegment[prejsnja];
      kontekst.Prepolovi();
      kontekstNavedka.Prepolovi();
      // The candidate text of the sentence before holds both parts, the
      // second after a "/".
      int32_t besedilo = izhod->povedBesedilo[prejsnja];
      if (besedilo > 0 && besedilo < izhod->dolzinaZaloge) {
        char *t = izhod->zaloga + besedilo;
        if (char *c = static_cast<char *>(std::memchr(t, '/', strnlen(t, izhod->dolzinaZaloge - besedilo)))) {
          *c = 0;
          besedilo = static_cast<int32_t>(c + 1 - izhod->zaloga);
        }
      }
      izhod->povedBesedilo[povedIzhoda] = besedilo;
      izhod->povedOmejitev[povedIzhoda] = izhod->povedOmejitev[prejsnja];
      izhod->povedPrviSegment[povedIzhoda] = izhod->steviloSegmentov;
      izhod->povedSteviloSegmentov[povedIzhoda] = 0;
      izhod->povedZastavice[povedIzhoda] = ZastavicePovedi(poved);
      ++izhod->steviloPovedi;
    }

    if (ZapisiSegment(j) < 0) return -1;
    const int32_t zadnji = izhod->steviloSegmentov - 1;

    if (s.vsebinaSegmenta != 2 && s.besediloSegmenta == 0 && ZObrezovanjem(nacin)) {
      if (DolociVezljivost(j) < 0) return -1;
      // The valency text belongs to the segment's own entry.
      if (s.besediloSegmenta > 0) izhod->segmentBesedilo[zadnji] = s.besediloSegmenta;
    }

    if (j > 0 && segmenti[j - 1].kodaMeje != 0)
      izhod->segmentPovezava[zadnji] = static_cast<uint8_t>(std::abs(segmenti[j - 1].kodaMeje));

    ++segmentiAnalizirani;
    if (s.vloga) {
      ++segmentiZAnalizo;
      if (s.vloga > 1) ++segmentiVecVlog;
    } else if (s.vsebinaSegmenta == 1) {
      ++segmentiBrezBranj;
    } else if (s.vsebinaSegmenta == 2) {
      ++segmentiBrezBesed;
    }
    if (s.izlocitveSegmenta) {
      ++segmentiObrezani;
      vsotaIzlocitev += s.izlocitveSegmenta;
    }
  }
  return 0;
}
