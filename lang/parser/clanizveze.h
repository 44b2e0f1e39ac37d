// The shared frame of JzAnaliza1::DodajBesedoZvezi (clanizveze.cpp and the
// rule files next to it): one call's phrase, candidate and member, and the
// steps every rule is written with (copy, append, insert, close the member,
// unify, store, continue). Internal to the parser.
#pragma once

#include <cstdint>
#include <cstring>

#include "lang/parser/analiza1.h"
#include "lang/parser/pisanje.h"
#include "lang/parser/zvezeskupno.h"

namespace clanizveze {

// One call: the phrase S, its candidate C and the member j with its text.
struct KorakClana {
  JzAnaliza1 &a;
  const T_STANJE_ANALIZE_S &S;
  T_STANJE_ANALIZE_S *C;
  const T_SESTAVNIK &j;
  const char *jt;  // the member's text, NUL-terminated in the pool
  uint64_t jn;
  int32_t konec, enota, zacetek, predlogNaprej;

  // Features counted from 1, as the rules name them.
  static char &Z(T_STANJE_ANALIZE_S &s, int n) { return s.znacilke1[n - 1]; }
  char ZS(int n) const { return S.znacilke1[n - 1]; }
  char ZJ(int n) const { return j.znacilke1[n - 1]; }
  char &ZC(int n) const { return C->znacilke1[n - 1]; }

  bool SVsebuje(const char *v) const { return VsebujeDo(S.besedilo, S.dolzinaBesedila, v); }
  bool JVsebuje(const char *v) const { return VsebujeDo(jt, jn, v); }
  bool CVsebuje(const char *v) const { return VsebujeDo(C->besedilo, C->dolzinaBesedila, v); }
  bool JZacne(const char *v) const { return std::strncmp(jt, v, std::strlen(v)) == 0; }
  bool CZacne(const char *v) const {
    const size_t n = std::strlen(v);
    return C->dolzinaBesedila >= n && std::memcmp(C->besedilo, v, n) == 0;
  }

  void Kopiraj() const { T_STANJE_ANALIZE_S::Kopiraj(C, &S); }
  // Appends; false when the text is full (the stop flag is then set).
  bool Dodaj(const char *t) const { return C->DodajNiz(t, &a.prekoracitev) == 0; }
  bool DodajZnak(char z) const { return C->DodajZnak(z, &a.prekoracitev) == 0; }
  bool DodajDel(const char *t, uint64_t n) const {
    for (uint64_t k = 0; k < n; ++k)
      if (!DodajZnak(t[k])) return false;
    return true;
  }
  // The member's text from character `od` on; false when it is shorter.
  bool DodajClana(uint64_t od = 0) const { return od <= jn && DodajDel(jt + od, jn - od); }
  // The member embedded in a node of the phrase: its "(" digit signs are
  // raised to letters, so its places are not read as the phrase's.
  bool VgnezdiClana(uint64_t od = 0) const {
    const uint64_t p = C->dolzinaBesedila;
    if (!DodajClana(od)) return false;
    DvigniZnakeStevk(C->besedilo, p, C->dolzinaBesedila);
    return true;
  }
  bool ZapriClana() const {
    for (int32_t k = 0; k < j.odprtihOklepajev; ++k)
      if (!DodajZnak(')')) return false;
    return true;
  }
  // An insert at p: refused past the text, and past the room with the
  // stop flag set.
  bool Vstavi(uint64_t p, const char *t) const {
    if (p > C->dolzinaBesedila) return false;
    if (VstaviNiz(C->besedilo, &C->dolzinaBesedila, VELIKOST_BESEDILA_ZVEZE, p, t) != 0) {
      a.prekoracitev = 1;
      return false;
    }
    return true;
  }
  // A member appended without its wrapper owes two brackets less: the
  // closing ones it has are taken back, the missing ones appended. False
  // when the text does not end in the brackets it should.
  bool UrediOklepajeClana() const {
    if (j.odprtihOklepajev < 2)
      return OdstraniZaklepaje(C->besedilo, &C->dolzinaBesedila, 2 - j.odprtihOklepajev) == 0;
    for (int32_t n = 2; n < j.odprtihOklepajev; ++n)
      if (!DodajZnak(')')) return false;
    return true;
  }
  void Zakljuci() const {
    if (C->dolzinaBesedila < VELIKOST_BESEDILA_ZVEZE) C->besedilo[C->dolzinaBesedila] = 0;
  }
  bool Zdruzi() const { return JzAnaliza1::ZdruziMsd(C->znacilke1, j.znacilke1, 12) != 0; }
  // Only a failure of the store stops the search; its per-span limit ends
  // this span alone (the store sets the limit flag itself).
  void Shrani(int32_t globina) const {
    if (a.DodajZvezo(zacetek, konec, C, enota, nullptr, 0, predlogNaprej, globina) < 0) a.prekoracitev = 1;
  }
  void Nadaljuj() const { a.ZgradiZvezo(zacetek, konec, C, predlogNaprej, -1); }
  uint8_t GlobinaPlus() const { return static_cast<uint8_t>(j.globina + 1); }
  void PodedujRazred() const { C->razred = j.razred ? j.razred : S.razred; }
};

inline bool H5(uint8_t r) { return zveze::Med(r, {0, 1, 5, 7, 9}); }
inline bool H6(uint8_t r) { return zveze::Med(r, {0, 1, 5, 7, 8, 9}); }

// Whether sentence word i is the literal (false outside the sentence).
inline bool JeBesedaPovedi(JzAnaliza1 &a, int32_t i, const char *literal) {
  return i >= 0 && i < a.steviloBesed && a.JeBeseda(i, literal);
}

// Modifiers and attributes at step codes 10, 12 and 46 (17 and 40 in
// Albanian): true when the operation ends, false when the rules of the
// member kinds follow (clanizvezedolocila.cpp).
bool Dolocila(const KorakClana &k);
// Possessive and participial groups (kind 24) and quantities
// (clanizvezekolicine.cpp).
void SvojilnaSkupina(const KorakClana &k);
void Kolicina(const KorakClana &k);

}  // namespace clanizveze
