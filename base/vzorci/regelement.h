// Pattern recognizers: small grammars built as trees of objects. A
// recognizer answers whether its pattern matches the text starting exactly
// at a position and where the match ends; the result lives in the object.
// T is char (8-bit code-page text) or char16_t (UTF-16).
#pragma once

#include <cstddef>
#include <cstdint>
#include <new>

#include "base/jedro/element.h"
#include "base/jedro/status.h"
#include "base/nizi/niz.h"
#include "base/vzorci/regrazredi.h"
#include "base/zbirke/tabela.h"
#include "platform/crt_locale.h"

// Flag bits of Razpoznaj.
constexpr unsigned REG_BREZ_VELIKOSTI = 1;   // letters compare without case
constexpr unsigned REG_LF_FF_PRESLEDEK = 2;  // line feed and form feed are white space

// A range of text [zacetek, konec); (1, 0) when not set.
struct T_REGOBSEG {
  size_t zacetek = 1;
  size_t konec = 0;
};

template <class T>
class RRegElementP : public RElement {
 public:
  // The last match is [zacetek, konec); (p + 1, p) after a failed try at p,
  // (1, 0) before any try.
  size_t zacetek = 1;
  size_t konec = 0;
  // Locale for case folding (and for the classes of 8-bit units); null is
  // the current one. No operation sets it; an owner may.
  _locale_t locale = nullptr;

  RRegElementP() = default;
  RRegElementP(const RRegElementP &) = delete;
  RRegElementP &operator=(const RRegElementP &) = delete;

  // Tries the pattern at pos; len bounds the text and a 0 unit ends it too.
  virtual bool Razpoznaj(const T *besedilo, size_t pos, size_t len, unsigned zastavice) = 0;
  // Forgets the last result.
  virtual void Ponastavi() { NiRezultata(); }
  // Destroys this recognizer and the parts it holds (for trees built with
  // new and sharing no part).
  virtual void Unici() { delete this; }

  bool Ujema() const { return konec >= zacetek; }

 protected:
  static bool ImaZnak(const T *besedilo, size_t pos, size_t len) {
    return besedilo && pos < len && besedilo[pos] != T();
  }
  T Pomanjsaj(T c) const { return RegPomanjsaj(c, locale); }
  bool Enaka(T a, T b, unsigned zastavice) const {
    return a == b || ((zastavice & REG_BREZ_VELIKOSTI) && Pomanjsaj(a) == Pomanjsaj(b));
  }
  // The first of n digit recognizers that takes at least one unit at pos
  // (a part that matches nothing would stall a numeral), or -1.
  static int PrvaStevka(RRegElementP *const *stevke, int n, const T *besedilo, size_t pos, size_t len,
                        unsigned zastavice) {
    for (int k = 0; k < n; ++k)
      if (stevke[k] && stevke[k]->Razpoznaj(besedilo, pos, len, zastavice) && stevke[k]->konec > pos)
        return k;
    return -1;
  }
  bool Uspeh(size_t pos, size_t k) {
    zacetek = pos;
    konec = k;
    return true;
  }
  bool Neuspeh(size_t pos) {
    zacetek = pos + 1;
    konec = pos;
    return false;
  }
  void NiRezultata() {
    zacetek = 1;
    konec = 0;
  }
};

// A recognizer made of a list of parts. The destructor frees the list only;
// the parts are the owner's unless destroyed through Unici.
template <class T>
class RRegElZbirkaP : public RRegElementP<T> {
 public:
  RDinTabela<RRegElementP<T> *> elementi;

  void Ponastavi() override {
    for (RRegElementP<T> *e : elementi)
      if (e) e->Ponastavi();
    this->NiRezultata();
  }
  void Unici() override {
    for (RRegElementP<T> *e : elementi)
      if (e) e->Unici();
    elementi.OdstraniVse();
    delete this;
  }
};

// An alternation: the first part that matches wins, not the longest.
template <class T>
class RRegElVejitevP : public RRegElZbirkaP<T> {
 protected:
  // Tries the parts in order; the winner's range becomes this one's and the
  // parts after it are reset. The winner's index, SIZE_MAX when none.
  size_t Izberi(const T *besedilo, size_t pos, size_t len, unsigned zastavice) {
    size_t n = this->elementi.VrniStevilo();
    for (size_t i = 0; i < n; ++i) {
      RRegElementP<T> *e = this->elementi[i];
      if (!e || !e->Razpoznaj(besedilo, pos, len, zastavice)) continue;
      this->zacetek = e->zacetek;
      this->konec = e->konec;
      for (size_t j = i + 1; j < n; ++j)
        if (this->elementi[j]) this->elementi[j]->Ponastavi();
      return i;
    }
    this->Neuspeh(pos);
    return SIZE_MAX;
  }
};

// One literal string.
template <class T>
class RRegElNizP : public RRegElementP<T> {
 public:
  RNizP<T, 8> niz;

  // At most n units of the text, up to its first 0.
  RRegElNizP(const T *besedilo, size_t n) { niz.Nastavi(besedilo, n); }

  bool Razpoznaj(const T *besedilo, size_t pos, size_t len, unsigned zastavice) override {
    size_t m = niz.VrniDolzino();
    size_t k = pos < len ? len - pos : 0;
    if (k < m || (m && !besedilo)) return this->Neuspeh(pos);
    const T *l = niz.VrniNiz();
    for (size_t i = 0; i < m; ++i) {
      T c = besedilo[pos + i];
      if (c == T() || !this->Enaka(c, l[i], zastavice)) return this->Neuspeh(pos);
    }
    return this->Uspeh(pos, pos + m);
  }
};

// An alternation of literal strings that it creates and owns.
template <class T>
class RRegElVejitevNizovP : public RRegElVejitevP<T> {
 public:
  // Index in elementi of the literal that matched last; SIZE_MAX for none.
  size_t indeks = SIZE_MAX;

  RRegElVejitevNizovP() = default;
  RRegElVejitevNizovP(const T *seznam, size_t n) { DodajNize(seznam, n); }
  ~RRegElVejitevNizovP() override {
    for (RRegElementP<T> *e : this->elementi) delete e;
  }

  // Appends one literal per string of the list: strings each ended by a 0,
  // the list ended by an empty string or after n units.
  void DodajNize(const T *seznam, size_t n) {
    if (!seznam) return;
    size_t stevilo = 0;
    for (size_t i = 0; i < n && seznam[i] != T(); ++stevilo) i += DolzinaDo(seznam + i, n - i) + 1;
    if (stevilo == 0) return;
    if (this->elementi.Rezerviraj(this->elementi.VrniStevilo() + stevilo, false) < 0)
      SproziIzjemo(IZJEMA_POMNILNIK);
    for (size_t i = 0; i < n && seznam[i] != T();) {
      size_t m = DolzinaDo(seznam + i, n - i);
      auto *niz = new (std::nothrow) RRegElNizP<T>(seznam + i, m);
      if (!niz) SproziIzjemo(IZJEMA_POMNILNIK);
      this->elementi.Dodaj(niz);
      i += m + 1;
    }
  }

  bool Razpoznaj(const T *besedilo, size_t pos, size_t len, unsigned zastavice) override {
    indeks = this->Izberi(besedilo, pos, len, zastavice);
    return indeks != SIZE_MAX;
  }
  void Ponastavi() override {
    indeks = SIZE_MAX;
    RRegElVejitevP<T>::Ponastavi();
  }
  // The literals go with the destructor, once each.
  void Unici() override { delete this; }
};
