// Recognizers of phone numbers, chemical formulas and smileys. Generic over
// the character type; the composites hold pointers to their parts and never
// destroy them in their destructors.
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "base/nizi/niz.h"
#include "base/vzorci/regelement.h"
#include "base/vzorci/regznaki.h"
#include "lang/tokenizer/regosnova.h"

// A phone number: an optional plus, then digits (the digit set may hold '*'
// and '#'), one bracketed part whose closing bracket stands at the opening
// one's place in its set, a separator right after a digit outside the
// brackets, a space right after a digit or the closing bracket. `stevilka`
// collects the plus, digits and brackets up to the end of the match.
template <class T>
class RRegElTelefonskaStevilkaP : public RRegElementP<T> {
 public:
  using Niz = std::conditional_t<std::is_same_v<T, char>, RNizA, RNizU>;

  Niz stevilka;
  RRegElementP<T> *stevka;
  RRegElementP<T> *plus;        // may be null
  RRegElMaskaOsnP<T> *oklepaj;  // may be null, with zaklepaj
  RRegElMaskaOsnP<T> *zaklepaj;
  RRegElementP<T> *locilo;
  RRegElementP<T> *presledek;

  RRegElTelefonskaStevilkaP(RRegElementP<T> *stevka_, RRegElementP<T> *plus_, RRegElMaskaOsnP<T> *oklepaj_,
                            RRegElMaskaOsnP<T> *zaklepaj_, RRegElementP<T> *locilo_,
                            RRegElementP<T> *presledek_)
      : stevka(stevka_),
        plus(plus_),
        oklepaj(oklepaj_),
        zaklepaj(zaklepaj_),
        locilo(locilo_),
        presledek(presledek_) {}

  bool Razpoznaj(const T *besedilo, size_t pos, size_t len, unsigned zastavice) override {
    enum Zadnji { NIC, STEVKA_ZUNAJ, STEVKA_V_OKLEPAJU, ZAKLEPAJ, DRUGO };
    stevilka.NastaviDolzino(0);
    RegPonastavi(oklepaj, zaklepaj);
    size_t d = pos, k;
    if (RegUjema(plus, besedilo, d, len, zastavice, k)) Dodaj(besedilo, d, k, d);
    size_t dolzina = 0, konec = 0;  // what holds up to the last digit outside brackets or ')'
    bool stevke = false, odprt = false, uporabljen = false;
    Zadnji zadnji = NIC;
    while (this->ImaZnak(besedilo, d, len)) {
      if (RegUjema(stevka, besedilo, d, len, zastavice, k) && k > d) {
        Dodaj(besedilo, d, k, d);
        zadnji = odprt ? STEVKA_V_OKLEPAJU : STEVKA_ZUNAJ;
        if (!odprt) {
          Potrdi(dolzina, konec, d);
          stevke = true;
        }
      } else if (!uporabljen && RegUjema<T>(oklepaj, besedilo, d, len, zastavice, k) && k > d) {
        Dodaj(besedilo, d, k, d);
        odprt = uporabljen = true;
        zadnji = DRUGO;
      } else if (odprt && RegUjema<T>(zaklepaj, besedilo, d, len, zastavice, k) && k > d &&
                 zaklepaj->indeks == oklepaj->indeks) {
        Dodaj(besedilo, d, k, d);
        odprt = false;
        Potrdi(dolzina, konec, d);
        zadnji = ZAKLEPAJ;
      } else if (zadnji == STEVKA_ZUNAJ && RegUjema(locilo, besedilo, d, len, zastavice, k) && k > d) {
        d = k;
        zadnji = DRUGO;
      } else if (zadnji != NIC && zadnji != DRUGO &&
                 RegUjema(presledek, besedilo, d, len, zastavice & ~REG_LF_FF_PRESLEDEK, k) && k > d) {
        d = k;
        zadnji = DRUGO;
      } else {
        break;
      }
    }
    if (!stevke) {
      Ponastavi();
      return this->Neuspeh(pos);
    }
    stevilka.NastaviDolzino(dolzina);
    return this->Uspeh(pos, konec);
  }
  void Ponastavi() override {
    stevilka.NastaviDolzino(0);
    this->NiRezultata();
  }
  void Unici() override {
    RegUnici(stevka, plus, oklepaj, zaklepaj, locilo, presledek);
    delete this;
  }

 private:
  void Dodaj(const T *besedilo, size_t od, size_t do_, size_t &d) {
    stevilka.Dodaj(besedilo + od, do_ - od);
    d = do_;
  }
  void Potrdi(size_t &dolzina, size_t &konec, size_t d) const {
    dolzina = stevilka.VrniDolzino();
    konec = d;
  }
};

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
