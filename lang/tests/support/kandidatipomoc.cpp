/*
 * Prepares a sentence with segments and clause candidates for the steps after the clause searches.
 * The constructor links the core to a result record with one sentence, and Besede then sets the
 * words and empties the candidate pools. Kandidat and Seznam append to those pools, so calling
 * Besede again makes earlier candidate indices meaningless.
 */
#include "lang/tests/support/kandidatipomoc.h"

#include <algorithm>
#include <cstring>

#include "lang/tests/support/enotepomoc.h"

JzOkoljeKandidatov::JzOkoljeKandidatov(const std::string &besede, int32_t jezik)
    : zbirka(jezik, jezik), a(&zbirka) {
  a.jezik = jezik;
  izhod.Inicializiraj(ZAPIS_POVEDI, ZAPIS_SEGMENTI, ZAPIS_BESEDE, ZAPIS_OZNAKE, ZAPIS_NIZI);
  izhod.steviloPovedi = 1;
  a.izhod = &izhod;
  a.povedIzhoda = 0;
  // An empty description would give a sentence without words, so one placeholder word is used.
  Besede(besede.empty() ? "x" : besede);
}

void JzOkoljeKandidatov::Besede(const std::string &opis) {
  gradnik = std::make_unique<JzGradnikPovedi>(zbirka);
  gradnik->Opis(opis);
  NastaviPoved(a, *gradnik);
  // Needs the word count that NastaviPoved has just set.
  Segmenti({{0, a.steviloBesed}});
  a.steviloKandidatov = 0;
  a.dolzinaBesedilaKandidatov = 1;
  a.dolzinaSeznamovKandidatov = 1;
  a.steviloEnot = 0;
  a.prekinjeno = a.prekoracitev = a.omejitev = 0;
}

void JzOkoljeKandidatov::Segmenti(const std::vector<T_MEJE> &segmenti) {
  a.steviloSegmentov = 0;
  for (const T_MEJE &m : segmenti) {
    T_SEGMENT &s = a.segmenti[a.steviloSegmentov++];
    std::memset(static_cast<void *>(&s), 0, sizeof s);
    s.zacetek = m.zacetek;
    s.konec = m.konec;
    s.kodaMeje = m.kodaMeje;
  }
}

int32_t JzOkoljeKandidatov::Kandidat(int32_t zacetek, int32_t konec, const std::string &besedilo,
                                     int64_t ocena, const char *vrsta,
                                     const std::function<void(T_KANDIDAT_STAVKA &)> &nastavi) {
  const int32_t i = a.steviloKandidatov++;
  T_KANDIDAT_STAVKA &k = a.kandidati[i];
  std::memset(static_cast<void *>(&k), 0, sizeof k);
  k.prvaBeseda = zacetek;
  k.koncnaBeseda = konec;
  // At most four letters are copied; a shorter kind leaves zero bytes behind it.
  std::memcpy(k.vrsta, vrsta, std::min<size_t>(4, std::strlen(vrsta)));
  k.ocena = ocena;
  k.besedilo = a.dolzinaBesedilaKandidatov;
  std::memcpy(a.besediloKandidatov + k.besedilo, besedilo.c_str(), besedilo.size() + 1);
  a.dolzinaBesedilaKandidatov += static_cast<int32_t>(besedilo.size()) + 1;
  k.lastniIndeks = k.prevod = static_cast<int16_t>(i);
  if (nastavi) nastavi(k);
  return i;
}

std::string JzOkoljeKandidatov::Besedilo(int32_t kandidat) const {
  return a.besediloKandidatov + a.kandidati[kandidat].besedilo;
}

void JzOkoljeKandidatov::Seznam(int32_t kandidat, const std::vector<int32_t> &enote) {
  T_KANDIDAT_STAVKA &k = a.kandidati[kandidat];
  k.seznam = a.dolzinaSeznamovKandidatov;
  // The end is included, so a candidate from 0 to 4 writes five entries. With units {7, 8} they
  // are 7, 8, -1, -1, -1, beside positions 0 to 4.
  for (int32_t p = k.prvaBeseda; p <= k.koncnaBeseda; ++p) {
    const size_t i = static_cast<size_t>(p - k.prvaBeseda);
    a.seznamA[a.dolzinaSeznamovKandidatov] = i < enote.size() ? enote[i] : -1;
    a.seznamB[a.dolzinaSeznamovKandidatov++] = p;
  }
}

std::string JzOkoljeKandidatov::BesediloSegmenta(int32_t s) const {
  return izhod.VrniNiz(a.segmenti[s].besediloSegmenta);
}
