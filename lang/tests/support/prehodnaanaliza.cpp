/*
 * Copies a tagged record into the result record without parsing it. The sentence budget is settled
 * first, then the segments and words those sentences reach, then the number of readings, so that
 * size failures are found before any reading is copied. The readings are then packed in word
 * order, each with its own list of further senses.
 */
#include "lang/tests/support/prehodnaanaliza.h"

#include <algorithm>
#include <cstring>

#include "lang/dictionaries/zbirka0.h"
#include "lang/records/podatkibesedila.h"

JzAnalizaPrehodna::JzAnalizaPrehodna(JzZbirka *zbirka) : JzAnaliza(zbirka, MestoNapredkaZbirke(zbirka)) {
  stanje = 0;
}

int32_t JzAnalizaPrehodna::Analiziraj(const char *, JzPodatkiBesedila *vhod, JzPodatkiBesedila *izhod,
                                      int32_t omejitev, int32_t, int32_t) {
  if (!vhod || !izhod) return -1;
  // Either pointer may be null, in which case nobody can ask for a stop.
  if (napredek && *napredek && (*napredek)->JePrekinjeno()) return USTAVITEV_RAZCLENJEVALNIKA;
  const JzPodatkiBesedila &v = *vhod;

  auto vNavedku = [&](int32_t i) { return i >= 0 && (v.povedZastavice[i] & POVED_V_NAVEDKU) != 0; };
  int32_t povedi = std::max(v.steviloPovedi, 0);
  // With budget 1 and only sentence 1 in a quotation, sentence 1 stays as quoted and sentence 2 as
  // its follower, so three are kept.
  if (omejitev >= 0) {
    int32_t k = 0;
    while (k < povedi && (k < omejitev || vNavedku(k) || vNavedku(k - 1))) ++k;
    povedi = k;
  }
  // The segments and words of the sentences kept; ranges outside the record
  // are cut to it.
  int32_t segmentov = 0, besed = 0;
  for (int32_t i = 0; i < povedi; ++i)
    segmentov = std::max(segmentov, v.povedPrviSegment[i] + v.povedSteviloSegmentov[i]);
  segmentov = std::min(segmentov, std::max(v.steviloSegmentov, 0));
  for (int32_t i = 0; i < segmentov; ++i)
    besed = std::max(besed, v.segmentPrvaBeseda[i] + v.segmentSteviloBesed[i]);
  besed = std::min(besed, std::max(v.steviloBesed, 0));
  // The sum is taken in 64 bits so that a bad start and count cannot overflow; a word whose range
  // leaves the readings counts as having none.
  auto imaOznake = [&](int32_t i) {
    return v.steviloOznak[i] > 0 && v.prvaOznaka[i] >= 0 &&
           int64_t{v.prvaOznaka[i]} + v.steviloOznak[i] <= v.steviloVsehOznak;
  };
  // Words may share readings in the source, so the total can exceed steviloVsehOznak and is
  // checked against the int32_t range.
  int64_t oznak = 0;
  for (int32_t i = 0; i < besed; ++i)
    if (imaOznake(i)) oznak += v.steviloOznak[i];
  if (oznak >= INT32_MAX) return -1;

  // Every entry of the three groups, the counts cut to what is kept; the
  // readings follow in word order.
  JzPodatkiBesedila &z = *izhod;
  if (z.Kopiraj(v, false) < 0 || oznak > z.kapacitetaOznak) return -1;
  z.steviloPovedi = povedi;
  z.steviloSegmentov = segmentov;
  z.steviloBesed = besed;
  if (v.zaloga && v.dolzinaZaloge > 1) {
    if (z.ZagotoviProstor(v.dolzinaZaloge) < 0) return -1;
    std::memcpy(z.zaloga, v.zaloga, static_cast<size_t>(v.dolzinaZaloge));
    z.dolzinaZaloge = v.dolzinaZaloge;
  }

  int32_t rezultat = 0, k = 0;
  for (int32_t i = 0; i < besed; ++i) {
    // Words without readings still get the running position: counts 2, 0 and 3 give starts 0, 2
    // and 2.
    z.prvaOznaka[i] = k;
    z.steviloOznak[i] = 0;
    if (!imaOznake(i)) continue;
    for (int32_t j = 0; j < v.steviloOznak[i]; ++j, ++k) {
      TOznakaBesede &o = z.oznake[k];
      // The assignment also copies the source's list pointer, which must be replaced at once or
      // both records would own one list.
      o = v.oznake[v.prvaOznaka[i] + j];
      // Every copy owns its list; one that cannot be had is dropped.
      if (o.dodatniPomeni) o.dodatniPomeni = rezultat == 0 ? TJTKopirajPomene(o.dodatniPomeni) : nullptr;
      if (v.oznake[v.prvaOznaka[i] + j].dodatniPomeni && !o.dodatniPomeni) rezultat = -1;
    }
    z.steviloOznak[i] = v.steviloOznak[i];
  }
  // Set after a failed copy too, so the count covers every reading written and the lists they own.
  z.steviloVsehOznak = k;
  return rezultat;
}
