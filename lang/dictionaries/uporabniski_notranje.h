// What the user dictionary's sources share: the parallel arrays of its
// lists, walked in the order of the collection file's section, their growth
// on the library heap, and the reading of lines and fields.
#pragma once

#include <cstddef>
#include <cstring>

#include "base/jedro/kopica.h"
#include "lang/dictionaries/uporabniski.h"
#include "platform/heap.h"

using T_SLOVAR = JzUporabniskiSlovar;

template <class F>
void ZaVsaPolja(T_SLOVAR::T_BESEDE &s, F f) {
  f(s.kljuc);
  f(s.vrednost);
}
template <class F>
void ZaVsaPolja(T_SLOVAR::T_GE &s, F f) {
  f(s.idLeme);
  f(s.idOznake);
  f(s.kljuc);
  f(s.vrednost);
}
template <class F>
void ZaVsaPolja(T_SLOVAR::T_ZV &s, F f) {
  f(s.steviloPostavk);
  f(s.postavke);
  f(s.lema);
  f(s.oznaka);
}
template <class F>
void ZaVsaPolja(T_SLOVAR::T_SI &s, F f) {
  f(s.koda);
  f(s.idVira);
  f(s.idCilja);
}
template <class F>
void ZaVsaPolja(T_SLOVAR::T_SK &s, F f) {
  f(s.prviVzorec);
  f(s.steviloVzorcev);
  f(s.prviRezultat);
  f(s.steviloRezultatov);
}
template <class F>
void ZaVsaPolja(T_SLOVAR::T_SKVZORCI &s, F f) {
  f(s.zVelikostjo);
  f(s.besedilo);
}
template <class F>
void ZaVsaPolja(T_SLOVAR::T_SKREZULTATI &s, F f) {
  f(s.vrsta);
  f(s.stevka);
  f(s.vrednost);
}
template <class F>
void ZaVsaPolja(T_SLOVAR::T_AN &s, F f) {
  f(s.zapisi);
}
template <class F>
void ZaVsaPolja(T_SLOVAR::T_DO &s, F f) {
  f(s.idOznake);
  f(s.idOznakeN);
  f(s.idOznakeC);
  f(s.beseda);
}

// The lists in the section's order (not DO: it is not in the section).
template <class S, class F>
void ZaVseSeznameSekcije(S &s, F f) {
  f(s.ST);
  f(s.BE);
  f(s.GE);
  f(s.ZV);
  f(s.SI);
  f(s.SK);
  f(s.SKVzorci);
  f(s.SKRezultati);
  f(s.AN);
}

// One array grown (or first allocated) from `staro` to `novo` elements, the
// new ones zero; false when the heap refuses it.
template <class T>
bool PrerazporediPolje(T *&polje, int32_t staro, int32_t novo) {
  size_t bajtov = static_cast<size_t>(novo) * sizeof(T);
  void *blok = polje ? HeapReAlloc(VrniKopico(), 0, polje, bajtov) : HeapAlloc(VrniKopico(), 0, bajtov);
  if (!blok) return false;
  polje = static_cast<T *>(blok);
  if (novo > staro) std::memset(polje + staro, 0, static_cast<size_t>(novo - staro) * sizeof(T));
  return true;
}

// Every array of a list to `novo` elements; the capacity changes only when
// all of them grew.
template <class S>
bool RazsiriSeznam(S &s, int32_t novo) {
  if (novo <= s.zmogljivost) return true;
  bool uspeh = true;
  ZaVsaPolja(s, [&](auto *&polje) {
    if (uspeh) uspeh = PrerazporediPolje(polje, polje ? s.zmogljivost : 0, novo);
  });
  if (uspeh) s.zmogljivost = novo;
  return uspeh;
}

template <class S>
void SprostiSeznam(S &s) {
  ZaVsaPolja(s, [](auto *&polje) {
    SprostiBlok(polje);
    polje = nullptr;
  });
  s.stevilo = s.zmogljivost = 0;
}

// ---- Lines and fields ----

class RTokPodatkov;

// Each field of a line keeps at most this many characters.
constexpr size_t TJT_NAJVEC_ZNAKOV_POLJA = 4095;
// A file written this recently (milliseconds) is read again at the next
// addition whatever its time says.
constexpr int64_t TJT_SVEZA_DATOTEKA_MS = 2000;

struct T_POLJESLOVARJA {
  char z[TJT_NAJVEC_ZNAKOV_POLJA + 1];
  size_t n = 0;
};
enum NacinPolja {
  POLJE_CELO,           // every byte
  POLJE_BREZ_CR,        // "\r" left out
  POLJE_BREZ_KRMILNIH,  // bytes below 32 left out
};

// The next line without its "\n" and a "\r" before it; false at the end of
// the data.
bool BeriVrsticoSlovarja(RTokPodatkov &tok, RNizA &vrstica);
// The bytes [p, q) as a NUL-terminated field.
void IzlusciPolje(const char *p, const char *q, NacinPolja nacin, T_POLJESLOVARJA &polje);
// The first c in [p, q), or q.
const char *NajdiZnak(const char *p, const char *q, char c);

// Calls f(p, konec) for each line, up to a line that begins with '$', the
// end of the data or an f that gives false.
template <class F>
void ZaVrsticeSlovarja(RTokPodatkov &tok, F f) {
  RNizA vrstica;
  while (BeriVrsticoSlovarja(tok, vrstica)) {
    const char *p = vrstica.VrniNiz();
    const char *konec = p + vrstica.VrniDolzino();
    if ((p < konec && *p == '$') || !f(p, konec)) break;
  }
}
