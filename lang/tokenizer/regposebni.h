// Recognizers of chemical formulas and smileys. Generic over the character
// type; the composites hold pointers to their parts and never destroy them
// in their destructors.
#pragma once

#include <cstddef>
#include <cstdint>

#include "base/vzorci/regelement.h"
#include "base/vzorci/regznaki.h"
#include "lang/tokenizer/regosnova.h"

// A chemical formula: element symbols, each with an optional count, and an
// optional charge sign at the end. Symbols are compared with case whatever
// the flags; the first symbol of the list that matches is taken.
template <class T>
class RRegElKemijskaSpojinaP : public RRegElementP<T> {
 public:
  bool imaStevilo = false;
  bool imaNaboj = false;
  RRegElementP<T> *elementi;
  RRegElementP<T> *stevke;
  RRegElementP<T> *naboj;

  RRegElKemijskaSpojinaP(RRegElementP<T> *elementi_, RRegElementP<T> *stevke_, RRegElementP<T> *naboj_)
      : elementi(elementi_), stevke(stevke_), naboj(naboj_) {}

  bool Razpoznaj(const T *besedilo, size_t pos, size_t len, unsigned zastavice) override {
    imaStevilo = imaNaboj = false;
    size_t d = pos, k;
    bool element = false;
    while (RegUjema(elementi, besedilo, d, len, zastavice & ~REG_BREZ_VELIKOSTI, k) && k > d) {
      element = true;
      d = k;
      while (RegUjema(stevke, besedilo, d, len, zastavice, k) && k > d) {
        d = k;
        imaStevilo = true;
      }
    }
    if (!element) {
      Ponastavi();
      return this->Neuspeh(pos);
    }
    if (RegUjema(naboj, besedilo, d, len, zastavice, k) && k > d) {
      d = k;
      imaNaboj = true;
    }
    return this->Uspeh(pos, d);
  }
  void Ponastavi() override {
    imaStevilo = imaNaboj = false;
    this->NiRezultata();
  }
  void Unici() override {
    RegUnici(elementi, stevke, naboj);
    delete this;
  }
};

// A smiley: one smiley character, or an optional hat, eyes, an optional
// nose and a mouth; the mouth may repeat as the same character of its set.
template <class T>
class RRegElSmeskoP : public RRegElementP<T> {
 public:
  RRegElementP<T> *znak;  // may be null
  RRegElementP<T> *kapa;  // may be null
  RRegElementP<T> *oci;
  RRegElementP<T> *nos;  // may be null
  RRegElMaskaOsnP<T> *usta;

  RRegElSmeskoP(RRegElementP<T> *znak_, RRegElementP<T> *kapa_, RRegElementP<T> *oci_, RRegElementP<T> *nos_,
                RRegElMaskaOsnP<T> *usta_)
      : znak(znak_), kapa(kapa_), oci(oci_), nos(nos_), usta(usta_) {}

  bool Razpoznaj(const T *besedilo, size_t pos, size_t len, unsigned zastavice) override {
    size_t d = pos, k;
    if (RegUjema(znak, besedilo, pos, len, zastavice, k) && k > pos) {
      RegPonastavi(kapa, oci, nos, usta);
      return this->Uspeh(pos, k);
    }
    if (RegUjema(kapa, besedilo, d, len, zastavice, k)) d = k;
    if (!RegUjema(oci, besedilo, d, len, zastavice, d)) return Neuspeh(pos);
    if (RegUjema(nos, besedilo, d, len, zastavice, k) && RegUjema<T>(usta, besedilo, k, len, zastavice, k)) {
      d = k;
    } else {
      RegPonastavi(nos);
      if (!RegUjema<T>(usta, besedilo, d, len, zastavice, d)) return Neuspeh(pos);
    }
    int64_t prva = usta->indeks;
    size_t zadnja = usta->zacetek;
    while (usta->Razpoznaj(besedilo, d, len, zastavice) && usta->indeks == prva && usta->konec > d) {
      zadnja = d;
      d = usta->konec;
    }
    // The mouth keeps its last match.
    usta->Razpoznaj(besedilo, zadnja, len, zastavice);
    return this->Uspeh(pos, d);
  }
  void Ponastavi() override {
    RegPonastavi(znak, kapa, oci, nos, usta);
    this->NiRezultata();
  }
  void Unici() override {
    RegUnici(znak, kapa, oci, nos, usta);
    delete this;
  }

 private:
  bool Neuspeh(size_t pos) {
    Ponastavi();
    return RRegElementP<T>::Neuspeh(pos);
  }
};
