// Recognizers of single characters, repetitions and decimal integers. Each
// holds pointers to its parts and never destroys them in its destructor.
#pragma once

#include <cstddef>
#include <cstdint>

#include "base/vzorci/regelement.h"

// A recognizer that matches one character when a test on it holds (or, when
// negated, fails). A missing character always fails.
template <class T>
class RRegElEnZnakP : public RRegElementP<T> {
 protected:
  bool EnZnak(size_t pos, bool ustreza, bool negiran) {
    if (ustreza != negiran) return this->Uspeh(pos, pos + 1);
    return this->Neuspeh(pos);
  }
  // The white-space test: line feed and form feed only with the flag.
  bool JePresledek(T c, unsigned zastavice) const {
    if (!(zastavice & REG_LF_FF_PRESLEDEK) && (c == T(10) || c == T(12))) return false;
    return RegJePresledek(c, this->locale);
  }
};

// One given character.
template <class T>
class RRegElZnakP : public RRegElEnZnakP<T> {
 public:
  T znak;
  bool negiran;

  explicit RRegElZnakP(T znak_, bool negiran_ = false) : znak(znak_), negiran(negiran_) {}

  bool Razpoznaj(const T *besedilo, size_t pos, size_t len, unsigned zastavice) override {
    if (!this->ImaZnak(besedilo, pos, len)) return this->Neuspeh(pos);
    return this->EnZnak(pos, this->Enaka(besedilo[pos], znak, zastavice), negiran);
  }
};

// One white-space character.
template <class T>
class RRegElPresledekP : public RRegElEnZnakP<T> {
 public:
  bool negiran;

  explicit RRegElPresledekP(bool negiran_ = false) : negiran(negiran_) {}

  bool Razpoznaj(const T *besedilo, size_t pos, size_t len, unsigned zastavice) override {
    if (!this->ImaZnak(besedilo, pos, len)) return this->Neuspeh(pos);
    return this->EnZnak(pos, this->JePresledek(besedilo[pos], zastavice), negiran);
  }
};

// One punctuation character.
template <class T>
class RRegElLociloP : public RRegElEnZnakP<T> {
 public:
  bool negiran;

  explicit RRegElLociloP(bool negiran_ = false) : negiran(negiran_) {}

  bool Razpoznaj(const T *besedilo, size_t pos, size_t len, unsigned) override {
    if (!this->ImaZnak(besedilo, pos, len)) return this->Neuspeh(pos);
    return this->EnZnak(pos, RegJeLocilo(besedilo[pos], this->locale), negiran);
  }
};

// One character that is white space or punctuation.
template <class T>
class RRegElPresledekAliLociloP : public RRegElEnZnakP<T> {
 public:
  bool negiran;

  explicit RRegElPresledekAliLociloP(bool negiran_ = false) : negiran(negiran_) {}

  bool Razpoznaj(const T *besedilo, size_t pos, size_t len, unsigned zastavice) override {
    if (!this->ImaZnak(besedilo, pos, len)) return this->Neuspeh(pos);
    T c = besedilo[pos];
    bool ustreza = this->JePresledek(c, zastavice) || RegJeLocilo(c, this->locale);
    return this->EnZnak(pos, ustreza, negiran);
  }
};

// The end of a line, with zero width: the end of the text, a 0, a line
// feed or a form feed (a carriage return is not one).
template <class T>
class RRegElKonecVrsticeP : public RRegElementP<T> {
 public:
  bool negiran;

  explicit RRegElKonecVrsticeP(bool negiran_ = false) : negiran(negiran_) {}

  bool Razpoznaj(const T *besedilo, size_t pos, size_t len, unsigned) override {
    bool konecVrstice =
        !this->ImaZnak(besedilo, pos, len) || besedilo[pos] == T(10) || besedilo[pos] == T(12);
    if (konecVrstice != negiran) return this->Uspeh(pos, pos);
    return this->Neuspeh(pos);
  }
};

// Base of the character-set recognizers.
template <class T>
class RRegElMaskaOsnP : public RRegElementP<T> {
 public:
  // Position in the set of the character just matched; -1 for none.
  int64_t indeks = -1;
  bool negiran;

  explicit RRegElMaskaOsnP(bool negiran_ = false) : negiran(negiran_) {}

  void Ponastavi() override {
    indeks = -1;
    this->NiRezultata();
  }
};

// One character of a set; indeks tells which.
template <class T>
class RRegElMaskaP : public RRegElMaskaOsnP<T> {
 public:
  RNizP<T, 8> nabor;

  // At most n units of the set, up to its first 0 (a null set is empty).
  RRegElMaskaP(const T *nabor_, size_t n, bool negiran_ = false) : RRegElMaskaOsnP<T>(negiran_) {
    nabor.Nastavi(nabor_, n);
  }

  bool Razpoznaj(const T *besedilo, size_t pos, size_t len, unsigned zastavice) override {
    this->indeks = -1;
    if (!this->ImaZnak(besedilo, pos, len)) return this->Neuspeh(pos);
    T c = besedilo[pos];
    const T *s = nabor.VrniNiz();
    size_t m = nabor.VrniDolzino();
    for (size_t i = 0; i < m; ++i) {
      if (!this->Enaka(c, s[i], zastavice)) continue;
      if (this->negiran) return this->Neuspeh(pos);
      this->indeks = static_cast<int64_t>(i);
      return this->Uspeh(pos, pos + 1);
    }
    if (this->negiran) return this->Uspeh(pos, pos + 1);
    return this->Neuspeh(pos);
  }
};

// Any one character of entity-coded 8-bit text: one byte, or a whole
// reference from '&' to the first ';'. The name is not checked.
class RRegElPoljubenZnakSGML : public RRegElementP<char> {
 public:
  bool Razpoznaj(const char *besedilo, size_t pos, size_t len, unsigned zastavice) override;
};

// A repetition of one part, min to max times (max SIZE_MAX: no limit).
// Nothing backtracks: a following part never gets back a repetition.
template <class T>
class RRegElPonavljanjeP : public RRegElementP<T> {
 public:
  RRegElementP<T> *element;
  size_t min;
  size_t max;
  bool pozresno;

  RRegElPonavljanjeP(RRegElementP<T> *element_, size_t min_, size_t max_, bool pozresno_)
      : element(element_), min(min_), max(max_), pozresno(pozresno_) {}

  bool Razpoznaj(const T *besedilo, size_t pos, size_t len, unsigned zastavice) override {
    this->konec = pos;
    size_t d = pos, stevilo = 0;
    while (element && (pozresno || stevilo < min) && stevilo < max) {
      if (!element->Razpoznaj(besedilo, d, len, zastavice)) break;
      // A part that matches nothing would repeat forever.
      if (element->zacetek >= element->konec) break;
      d = element->konec;
      this->konec = d;
      ++stevilo;
    }
    if (stevilo < min) {
      if (element) element->Ponastavi();
      return this->Neuspeh(pos);
    }
    this->zacetek = pos;
    return true;
  }
  void Ponastavi() override {
    if (element) element->Ponastavi();
    this->NiRezultata();
  }
  void Unici() override {
    if (element) element->Unici();
    delete this;
  }
};

// Base of the integer numerals: the value of the last match, and whether
// it went past a limit of the owner's choosing.
template <class T>
class RRegElStevnikCeliP : public RRegElementP<T> {
 public:
  uint64_t vrednost = 0;
  uint64_t meja = UINT64_MAX;
  bool prekoracen = false;

  void Ponastavi() override {
    vrednost = 0;
    prekoracen = false;
    this->NiRezultata();
  }
};

// A decimal integer read with ten digit recognizers, the k-th standing for
// the digit k. No sign, no separators; leading zeros count as digits. The
// value wraps modulo 2^64 past 19 digits; a numeral whose value passes meja
// (wrapping included) is marked prekoracen.
template <class T>
class RRegElStevnikCeli10P : public RRegElStevnikCeliP<T> {
 public:
  RRegElementP<T> *stevke[10];

  RRegElStevnikCeli10P(RRegElementP<T> *s0, RRegElementP<T> *s1, RRegElementP<T> *s2, RRegElementP<T> *s3,
                       RRegElementP<T> *s4, RRegElementP<T> *s5, RRegElementP<T> *s6, RRegElementP<T> *s7,
                       RRegElementP<T> *s8, RRegElementP<T> *s9)
      : stevke{s0, s1, s2, s3, s4, s5, s6, s7, s8, s9} {}

  bool Razpoznaj(const T *besedilo, size_t pos, size_t len, unsigned zastavice) override {
    this->konec = pos;
    this->vrednost = 0;
    this->prekoracen = false;
    while (this->ImaZnak(besedilo, this->konec, len)) {
      int k = this->PrvaStevka(stevke, 10, besedilo, this->konec, len, zastavice);
      if (k < 0) break;
      auto d = static_cast<uint64_t>(k);
      if (d > this->meja || this->vrednost > (this->meja - d) / 10) this->prekoracen = true;
      this->konec = stevke[k]->konec;
      this->vrednost = this->vrednost * 10 + d;
    }
    if (this->konec > pos) {
      this->zacetek = pos;
      return true;
    }
    this->vrednost = 0;
    return this->Neuspeh(pos);
  }
  void Unici() override {
    for (RRegElementP<T> *s : stevke)
      if (s) s->Unici();
    delete this;
  }
};
