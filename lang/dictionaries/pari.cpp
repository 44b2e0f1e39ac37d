/*
 * Loads and releases one pair's static data by count, and appends code-page text to a wide string.
 * NaloziSkupnoPara and SprostiSkupnoPara work on the T_PODATKIPARA they are handed, under its
 * ZaklepNalaganja, and leave the reading to JzZbirka2, which reaches the user dictionaries through
 * the functions in kSlovarji. The ending rules are loaded first because the shared load is handed
 * them. TJT_SKUPNI_PODATKI_SLSL offers the same two calls bound to the Slovenian pair, and each
 * successful load needs its own release.
 */
#include "lang/dictionaries/pari.h"

#include <cstring>

#include "base/tokovi/datoteka.h"
#include "platform/codepage.h"

namespace {

// The pair's user dictionaries as the shared load reads and clears them.
int32_t IzRazdelka(JzUporabniskiSlovar *slovar, RDatoteka &datoteka, uint64_t konec) {
  int64_t tu = datoteka.VrniPolozaj();
  // A negative position is caught before it is cast, since -1 would become a huge offset. The load
  // is bounded by what remains up to `konec`: at 500 with an end of 800 it gets 300 bytes.
  if (!slovar || tu < 0 || static_cast<uint64_t>(tu) > konec) return -1;
  return slovar->NaloziIzToka(datoteka, TJT_SLOVAR_ZBIRKE, konec - static_cast<uint64_t>(tu));
}

int32_t IzDatotek(JzUporabniskiSlovar *slovar, const T_TJTPARAMETRI *nastavitve, JzZbirka0 *zbirka) {
  if (!slovar || !zbirka) return -1;
  return slovar->Nalozi(nastavitve, zbirka->IzvorniJezik, zbirka->CiljniJezik, zbirka, TJT_SLOVAR_ZBIRKE);
}

int32_t Skupni(JzUporabniskiSlovar *slovar, const T_TJTPARAMETRI *nastavitve, JzZbirka0 *zbirka) {
  if (!slovar || !zbirka) return -1;
  return slovar->Nalozi(nastavitve, zbirka->IzvorniJezik, zbirka->CiljniJezik, zbirka, TJT_SKUPNI_SLOVAR);
}

// Whatever a dictionary holds, also what a load that stopped half-way left.
void Pocisti(JzUporabniskiSlovar *slovar) {
  if (slovar) slovar->Pocisti();
}

constexpr JzZbirka2::T_NALAGANJESLOVARJEV kSlovarji{IzRazdelka, IzDatotek, Skupni, Pocisti};

void Sprosti(T_PODATKIPARA &p) {
  JzZbirka2::SprostiSkupnePodatke(&p.StanjeNalaganja, &p.SlovarZbirke, &p.SkupniSlovar, p.PogosteAnalize,
                                  &p.SlikaDatoteke, &p.VelikostSlike, &kSlovarji);
}

int32_t NaloziSLSL(const T_TJTPARAMETRI *nastavitve) {
  if (!nastavitve) return -1;
  // NaloziSkupno takes settings it may change, so it gets a copy and the caller's const structure
  // keeps its fields.
  T_TJTPARAMETRI kopija = *nastavitve;
  return JzZbirka2SLSL::NaloziSkupno(&kopija);
}

int32_t SprostiSLSL() { return JzZbirka2SLSL::SprostiSkupno(); }

}  // namespace

int32_t NaloziSkupnoPara(int32_t izvor, int32_t cilj, T_PODATKIPARA &p, T_TJTPARAMETRI *nastavitve) {
  RCakalnik c(&p.ZaklepNalaganja);
  if (p.StevecNalaganj++ > 0) return 0;
  NaloziPravilaKoncnic(izvor, nastavitve);
  int32_t s = JzZbirka2::NaloziSkupnePodatke(
      nastavitve, izvor, cilj, p.TabelaOznak, &p.ZaklepPodatkov, &p.SlovarZbirke, &p.SkupniSlovar,
      &p.StanjeNalaganja, PogosteBesedeJezika(izvor), p.PrvaPogostaAnaliza, p.SteviloPogostihAnaliz,
      p.PogosteAnalize, &p.SlikaDatoteke, &p.VelikostSlike, PravilaKoncnicJezika(izvor), &kSlovarji);
  if (s != 0) {
    // Counted, a failed load would make every later one succeed over data
    // that were never read.
    p.StevecNalaganj = 0;
    Sprosti(p);
  }
  return s;
}

int32_t SprostiSkupnoPara(T_PODATKIPARA &p) {
  RCakalnik c(&p.ZaklepNalaganja);
  if (p.StevecNalaganj <= 0) return -1;
  if (--p.StevecNalaganj > 0) return 0;
  Sprosti(p);
  return 0;
}

const T_TJTSKUPNIPODATKI TJT_SKUPNI_PODATKI_SLSL{NaloziSLSL, SprostiSLSL};

int32_t DodajVecbajtnoBesedilo(char16_t *sirok, size_t prostor, const char *besedilo, uint32_t kodnaStran) {
  if (!sirok || !besedilo) return -1;
  size_t n = 0;
  while (n < prostor && sirok[n]) ++n;
  if (n == prostor) return -1;
  const size_t dolzina = std::strlen(besedilo);
  if (dolzina == 0) return 0;
  // One unit is held back for the terminator: with room for 10 and 4 units in use, 5 are left.
  const size_t ostane = prostor - n - 1;
  if (dolzina > INT32_MAX || ostane == 0) return -1;
  const int32_t najvec = ostane > INT32_MAX ? INT32_MAX : static_cast<int32_t>(ostane);
  // MultiByteToWideChar rejects MB_PRECOMPOSED for UTF-7 (65000) and UTF-8 (65001), so these get
  // no flags.
  const DWORD zastavice = kodnaStran < 65000 ? MB_PRECOMPOSED : 0;
  const int k =
      MultiByteToWideChar(kodnaStran, zastavice, besedilo, static_cast<int>(dolzina), sirok + n, najvec);
  // A failed conversion may have written part of the text over the terminator.
  if (k <= 0) {
    sirok[n] = 0;
    return -1;
  }
  sirok[n + static_cast<size_t>(k)] = 0;
  return 0;
}
