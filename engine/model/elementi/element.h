// The root of the engine's elements: everything a sentence is made of
// carries a span of the caller's text and can copy and write itself.
#pragma once

#include <cstddef>
#include <cstdint>
#include <new>
#include <utility>

#include "base/jedro/element.h"
#include "base/jedro/status.h"
#include "base/tokovi/tok.h"
#include "base/zbirke/tabela.h"

// UTF-16 positions {start, end} in the caller's source text; start greater
// than end means no position.
struct T_ORAPOLOZAJ {
  uint64_t zacetek;
  uint64_t konec;
};
constexpr T_ORAPOLOZAJ BREZ_POLOZAJA = {1, 0};

// One signed 16-bit mono sample.
using T_ORAVZOREC16M = int16_t;

class ROraElement : public RElement {
 public:
  explicit ROraElement(const T_ORAPOLOZAJ &polozaj = BREZ_POLOZAJA) : polozaj(polozaj) {}

  // A new element of the same class equal to this one; null when memory
  // runs out.
  virtual ROraElement *Kopiraj() const { return new (std::nothrow) ROraElement(*this); }
  // The XML-like text dump; the stream's status.
  virtual int32_t Izpisi(RTokPodatkov &tok) const;
  // The compact binary form; the stream's status.
  virtual int32_t Zapisi(RTokPodatkov &tok) const;

  T_ORAPOLOZAJ polozaj;

 protected:
  // Reads the span of the binary form: {1, 0} when the start cannot be read,
  // end 0 when only the end cannot.
  void PreberiPolozaj(RTokPodatkov &tok);
};

// The copy that every element class gives.
#define ORA_KOPIRAJ(Razred) \
  ROraElement *Kopiraj() const override { return new (std::nothrow) Razred(*this); }

// Appends n values to a growable table; raises 0xC0000017 when it cannot grow.
template <class T>
void DodajVTabelo(RDinTabela<T> &tabela, const T *vrednosti, size_t n) {
  if (n == 0) return;
  if (tabela.Rezerviraj(tabela.VrniStevilo() + n, tabela.VrniStevilo() == 0) < 0)
    SproziIzjemo(IZJEMA_POMNILNIK);
  for (size_t i = 0; i < n; ++i) tabela.Dodaj(vrednosti[i]);
}

// Appends n copies of one value; raises 0xC0000017 when it cannot grow.
template <class T>
void DodajVTabelo(RDinTabela<T> &tabela, const T &vrednost, size_t n) {
  if (n == 0) return;
  if (tabela.Rezerviraj(tabela.VrniStevilo() + n, tabela.VrniStevilo() == 0) < 0)
    SproziIzjemo(IZJEMA_POMNILNIK);
  for (size_t i = 0; i < n; ++i) tabela.Dodaj(vrednost);
}

// A new object of the heap; raises 0xC0000017 when memory runs out.
template <class T, class... A>
T *NovElement(A &&...argumenti) {
  T *p = new (std::nothrow) T(std::forward<A>(argumenti)...);
  if (!p) SproziIzjemo(IZJEMA_POMNILNIK);
  return p;
}

// Replaces the table's contents by a copy of another's.
template <class T>
void KopirajTabelo(RDinTabela<T> &cilj, const RDinTabela<T> &vir) {
  if (&cilj == &vir) return;
  cilj.OdstraniVse();
  DodajVTabelo(cilj, vir.VrniElemente(), vir.VrniStevilo());
}
