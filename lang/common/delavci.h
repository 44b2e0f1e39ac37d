// The language library's workers: tokenizer, tagger and syntactic analyser.
// Each kind is an abstract base with one per-item operation and a batch
// operation that runs it over a list of items under one progress scale and
// stops at the first failure or stop request.
#pragma once

#include <cstdint>

#include "base/jedro/element.h"
#include "base/jedro/napredek.h"
#include "base/jedro/status.h"
#include "lang/common/rsgml.h"
#include "lang/common/status.h"

class JzZbirka;
class JzPodatkiBesedila;
struct T_DoLoCeNiRaZrEz;

// What each kind's per-item operation returns when the user asked to stop:
// USTAVITEV_REZALNIKA, USTAVITEV_OZNACEVALNIKA, USTAVITEV_RAZCLENJEVALNIKA
// (status.h). The two further batch drivers, whose worker kinds the system
// never creates, stop with USTAVITEV_DRUGO and with this one.
constexpr int32_t DELAVEC_18_USTAVLJEN = 0x1800001;

// What every worker holds.
class JzDelavec : public RElement, public RSgml {
 public:
  // The dictionary collection the worker was made over; not owned.
  JzZbirka *zbirka;
  // 99 while the concrete worker sets itself up, 0 when ready, negative
  // when its set-up failed.
  int32_t stanje = 99;

 protected:
  // `napredek` is the parameter block's slot for the active progress
  // indicator (it may hold null); the batch drivers swap it for the length
  // of a call.
  JzDelavec(JzZbirka *zbirka_, RKazalnikNapredka **napredek_) : zbirka(zbirka_), napredek(napredek_) {}

  RKazalnikNapredka **napredek;
};

// A 64-bit length or limit as the per-item operations take it: a negative
// value is -1 (none), and one beyond 32 bits the largest 32-bit value, so
// that 2^32 never becomes 0.
int32_t Omeji32(int64_t vrednost);

// A nested indicator that is the active one in a progress slot for its
// scope: what was active becomes its parent and comes back at the end, also
// when the scope unwinds. A null slot gives an indicator without a parent.
class RZacasniNapredek {
 public:
  explicit RZacasniNapredek(RKazalnikNapredka **mesto) : mesto_(mesto ? *mesto : prazno_), kazalnik(mesto_) {
    mesto_ = &kazalnik;
  }
  RZacasniNapredek(const RZacasniNapredek &) = delete;
  RZacasniNapredek &operator=(const RZacasniNapredek &) = delete;
  ~RZacasniNapredek() { mesto_ = kazalnik.stars; }

  // Gives the parent the range [zacetek, konec) and records it.
  void ObsegStarsa(int64_t zacetek, int64_t konec) {
    kazalnik.zacetekStarsa = zacetek;
    kazalnik.konecStarsa = konec;
    if (kazalnik.stars) kazalnik.stars->NastaviObseg(zacetek, konec);
  }
  // The part of the parent's range that positions of the nested operation
  // map onto.
  void Izsek(int64_t zacetek, int64_t konec) {
    kazalnik.zacetekIzseka = zacetek;
    kazalnik.konecIzseka = konec;
  }
  // A position of the parent's range, reported to the parent directly.
  void Sporoci(int64_t polozaj) {
    if (kazalnik.stars) kazalnik.stars->NastaviPolozaj(polozaj);
  }

 private:
  RKazalnikNapredka *prazno_ = nullptr;
  RKazalnikNapredka *&mesto_;

 public:
  RGlobalniKazalnikNapredka kazalnik;
};

// The batch driver every kind shares: item i runs in the i-th hundredth of
// the parent's range 0 .. n * 100 through a nested indicator that is the
// active one for the call. obdelaj(i) returns the item's status; the loop
// ends at a negative one or at `ustavljen`. The last item's status, or 0 when
// n is 0 or negative.
template <class F>
int32_t ObdelajZaporedoma(RKazalnikNapredka **aktivni, int32_t n, int32_t ustavljen, F &&obdelaj) {
  RZacasniNapredek zacasni(aktivni);
  int64_t obseg = n > 0 ? int64_t{n} * 100 : 0;
  zacasni.ObsegStarsa(0, obseg);
  int32_t rezultat = 0;
  for (int32_t i = 0; i < n; ++i) {
    zacasni.Izsek(int64_t{i} * 100, int64_t{i} * 100 + 100);
    rezultat = obdelaj(i);
    if (rezultat < 0 || rezultat == ustavljen) break;
  }
  return rezultat;
}

class JzRezalnik : public JzDelavec {
 public:
  ~JzRezalnik() override = default;
  // Tokenizes one text (length -1: up to its NUL; limit -1: no segment
  // limit) into the record, which keeps the caller value; cuts may be null.
  virtual int32_t Razrezi(JzPodatkiBesedila *zapis, const char *besedilo, int32_t dolzina, int32_t omejitev,
                          int32_t vrednost, const T_DoLoCeNiRaZrEz *razrezi) = 0;
  // Records and texts are required; absent lengths and limits give -1, absent
  // caller values 0, absent cut tables null. NAPAKA_ARGUMENT when a required
  // array is missing for a non-empty batch.
  virtual int32_t ObdelajSkupino(int32_t n, JzPodatkiBesedila *const *zapisi, const char *const *besedila,
                                 const int64_t *dolzine, const int64_t *omejitve, const int32_t *vrednosti,
                                 const T_DoLoCeNiRaZrEz *const *razrezi);
  virtual int32_t VrniStanje() { return stanje; }

 protected:
  using JzDelavec::JzDelavec;
};

class JzOznacevalnik : public JzDelavec {
 public:
  ~JzOznacevalnik() override = default;
  virtual int32_t Oznaci(JzPodatkiBesedila *zapis, const char *besedilo, const T_DoLoCeNiRaZrEz *razrezi,
                         int32_t moznost) = 0;
  // Records and texts are required; absent cut tables give null; the option
  // goes unchanged to every item.
  virtual int32_t ObdelajSkupino(int32_t n, JzPodatkiBesedila *const *zapisi, const char *const *besedila,
                                 const T_DoLoCeNiRaZrEz *const *razrezi, int32_t moznost);
  virtual int32_t VrniStanje() { return stanje; }

 protected:
  using JzDelavec::JzDelavec;
};

class JzAnaliza : public JzDelavec {
 public:
  ~JzAnaliza() override = default;
  // Analyses the tokenized and tagged record into the result record; limit
  // -1 is none.
  virtual int32_t Analiziraj(const char *besedilo, JzPodatkiBesedila *vhod, JzPodatkiBesedila *rezultat,
                             int32_t omejitev, int32_t nacin, int32_t moznost) = 0;
  // Texts and both records are required. A limit of 2^32 - 1 or more, or an
  // absent limit array, is -1; limits between 2^31 and that are the largest
  // 32-bit value.
  virtual int32_t ObdelajSkupino(int32_t n, const char *const *besedila, JzPodatkiBesedila *const *vhodi,
                                 JzPodatkiBesedila *const *rezultati, const uint64_t *omejitve, int32_t nacin,
                                 int32_t moznost);
  virtual int32_t VrniStanje() { return stanje; }
  virtual int32_t Ponastavi() { return 0; }

 protected:
  using JzDelavec::JzDelavec;
};

// NO-CALLER: the two drivers of worker kinds that nothing creates; every array is
// required; the item gets (a[i], b[i], c[i], 0), respectively (a[i], b[i],
// c[i], d[i]).
template <class A, class B, class C, class F>
int32_t ObdelajSkupinoF(RKazalnikNapredka **aktivni, int32_t n, const A *a, const B *b, const C *c,
                        F &&obdelaj) {
  if (n > 0 && (!a || !b || !c)) return NAPAKA_ARGUMENT;
  return ObdelajZaporedoma(aktivni, n, USTAVITEV_DRUGO,
                           [&](int32_t i) { return obdelaj(a[i], b[i], c[i], 0); });
}

template <class A, class B, class C, class D, class F>
int32_t ObdelajSkupino18(RKazalnikNapredka **aktivni, int32_t n, const A *a, const B *b, const C *c,
                         const D *d, F &&obdelaj) {
  if (n > 0 && (!a || !b || !c || !d)) return NAPAKA_ARGUMENT;
  return ObdelajZaporedoma(aktivni, n, DELAVEC_18_USTAVLJEN,
                           [&](int32_t i) { return obdelaj(a[i], b[i], c[i], d[i]); });
}
