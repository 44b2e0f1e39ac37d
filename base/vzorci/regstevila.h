// Recognizers of numbers, fractions, dates, times, Roman numerals and phone
// numbers. Generic over the character type: the language library's
// tokenizer runs them over entity-coded 8-bit text, the speech engine's
// normaliser over UTF-16. The composites hold pointers to their parts and
// never destroy them in their destructors; parts are shared between
// composites, so a part's result holds only until another composite that
// uses it runs. A number part whose value passed its integer's limit
// (`meja`) is marked `prekoracen`; dates and times never take such a part.
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <type_traits>

#include "base/nizi/niz.h"
#include "base/vzorci/regdeli.h"
#include "base/vzorci/regelement.h"
#include "base/vzorci/regznaki.h"

// An integer with optional thousands groups: a first group, and when it has
// at most three digits, further groups of exactly three digits, each after
// the same separator character as the first. An incomplete group is not
// taken. The limit is the integer's: past it, or past a wrap of the value,
// the numeral is marked prekoracen.
template <class T>
class RRegElStevnikCeli10LTP : public RRegElStevnikCeliP<T> {
 public:
  size_t steviloStevk = 0;
  // Whether a group was added to the first.
  bool zdruzeno = false;
  RRegElStevnikCeli10P<T> *celo;
  RRegElMaskaOsnP<T> *locilo;

  RRegElStevnikCeli10LTP(RRegElStevnikCeli10P<T> *celo_, RRegElMaskaOsnP<T> *locilo_)
      : celo(celo_), locilo(locilo_) {}

  bool Razpoznaj(const T *besedilo, size_t pos, size_t len, unsigned zastavice) override {
    if (!celo || !celo->Razpoznaj(besedilo, pos, len, zastavice)) return Neuspeh(pos);
    this->vrednost = celo->vrednost;
    this->prekoracen = celo->prekoracen;
    steviloStevk = RegSteviloStevk(*celo, besedilo, len, zastavice);
    zdruzeno = false;
    size_t konec = celo->konec;
    if (steviloStevk <= 3 && locilo && locilo->Razpoznaj(besedilo, konec, len, zastavice)) {
      int64_t prvo = locilo->indeks;
      for (;;) {
        if (!celo->Razpoznaj(besedilo, locilo->konec, len, zastavice) ||
            RegSteviloStevk(*celo, besedilo, len, zastavice) != 3)
          break;
        if (celo->vrednost > celo->meja || this->vrednost > (celo->meja - celo->vrednost) / 1000)
          this->prekoracen = true;
        this->vrednost = this->vrednost * 1000 + celo->vrednost;
        steviloStevk += 3;
        zdruzeno = true;
        konec = celo->konec;
        if (!locilo->Razpoznaj(besedilo, konec, len, zastavice) || locilo->indeks != prvo) break;
      }
    }
    return this->Uspeh(pos, konec);
  }
  void Ponastavi() override {
    steviloStevk = 0;
    zdruzeno = false;
    RegPonastavi(celo, locilo);
    RRegElStevnikCeliP<T>::Ponastavi();
  }
  void Unici() override {
    RegUnici(celo, locilo);
    delete this;
  }

 private:
  bool Neuspeh(size_t pos) {
    Ponastavi();
    return RRegElementP<T>::Neuspeh(pos);
  }
};

// A fraction: numerator, fraction bar and denominator, one right after the
// other.
template <class T>
class RRegElUlomekP : public RRegElementP<T> {
 public:
  RRegElementP<T> *stevec;
  RRegElementP<T> *crta;
  RRegElementP<T> *imenovalec;

  RRegElUlomekP(RRegElementP<T> *stevec_, RRegElementP<T> *crta_, RRegElementP<T> *imenovalec_)
      : stevec(stevec_), crta(crta_), imenovalec(imenovalec_) {}

  bool Razpoznaj(const T *besedilo, size_t pos, size_t len, unsigned zastavice) override {
    size_t konec;
    if (RegZaporedje(besedilo, pos, len, zastavice, konec, stevec, crta, imenovalec))
      return this->Uspeh(pos, konec);
    Ponastavi();
    return this->Neuspeh(pos);
  }
  void Ponastavi() override {
    RegPonastavi(stevec, crta, imenovalec);
    this->NiRezultata();
  }
  void Unici() override {
    RegUnici(stevec, crta, imenovalec);
    delete this;
  }
};

// The optional sign in front of a number: the first of plus, minus and
// plus-minus that matches; the others are reset.
template <class T>
class RRegElSPredznakomP : public RRegElementP<T> {
 public:
  RRegElementP<T> *plus;
  RRegElementP<T> *minus;
  RRegElementP<T> *plusMinus;

  RRegElSPredznakomP(RRegElementP<T> *plus_, RRegElementP<T> *minus_, RRegElementP<T> *plusMinus_)
      : plus(plus_), minus(minus_), plusMinus(plusMinus_) {}

  // Past the sign, or pos when there is none.
  size_t Predznak(const T *besedilo, size_t pos, size_t len, unsigned zastavice) {
    size_t konec = pos;
    if (RegUjema(plus, besedilo, pos, len, zastavice, konec)) {
      RegPonastavi(minus, plusMinus);
    } else if (RegUjema(minus, besedilo, pos, len, zastavice, konec)) {
      RegPonastavi(plusMinus);
    } else {
      RegUjema(plusMinus, besedilo, pos, len, zastavice, konec);
    }
    return konec;
  }
  bool JeMinus() const { return minus && minus->Ujema(); }
  void PonastaviPredznak() { RegPonastavi(plus, minus, plusMinus); }
  void UniciPredznak() { RegUnici(plus, minus, plusMinus); }
};

// A rational number: an optional sign, then a whole part, white space and a
// fraction; else a fraction; else a whole part alone.
template <class T>
class RRegElSteviloRacionalnoP : public RRegElSPredznakomP<T> {
 public:
  RRegElementP<T> *celo;
  RRegElementP<T> *ulomek;
  // Never reset by this recognizer: it is everyone's.
  RRegElementP<T> *presledek;

  RRegElSteviloRacionalnoP(RRegElementP<T> *plus_, RRegElementP<T> *minus_, RRegElementP<T> *plusMinus_,
                           RRegElementP<T> *celo_, RRegElementP<T> *ulomek_, RRegElementP<T> *presledek_)
      : RRegElSPredznakomP<T>(plus_, minus_, plusMinus_),
        celo(celo_),
        ulomek(ulomek_),
        presledek(presledek_) {}

  bool Razpoznaj(const T *besedilo, size_t pos, size_t len, unsigned zastavice) override {
    size_t d = this->Predznak(besedilo, pos, len, zastavice), konec;
    if (RegUjema(celo, besedilo, d, len, zastavice, konec)) {
      size_t za = RegPreskociPresledke(presledek, besedilo, konec, len, zastavice);
      if (za > konec) {
        if (!RegUjema(ulomek, besedilo, za, len, zastavice, konec)) RegPonastavi(ulomek);
        return this->Uspeh(pos, konec);
      }
    }
    if (RegUjema(ulomek, besedilo, d, len, zastavice, konec)) {
      RegPonastavi(celo);
      return this->Uspeh(pos, konec);
    }
    if (RegUjema(celo, besedilo, d, len, zastavice, konec)) {
      RegPonastavi(ulomek);
      return this->Uspeh(pos, konec);
    }
    Ponastavi();
    return this->Neuspeh(pos);
  }
  void Ponastavi() override {
    this->PonastaviPredznak();
    RegPonastavi(celo, ulomek);
    this->NiRezultata();
  }
  void Unici() override {
    this->UniciPredznak();
    RegUnici(celo, ulomek, presledek);
    delete this;
  }
};

// A decimal number: an optional sign, an optional grouped whole part, an
// optional decimal separator with digits (at least one of the two), and an
// optional exponent. The value is kept as a double; NaN until a match.
// prekoracen: a part of it passed its limit, so the value is not its text's.
template <class T>
class RRegElSteviloDecimalnoP : public RRegElSPredznakomP<T> {
 public:
  double vrednost = std::numeric_limits<double>::quiet_NaN();
  bool prekoracen = false;
  RRegElStevnikCeli10LTP<T> *celo;
  RRegElementP<T> *decimalnoLocilo;
  RRegElStevnikCeli10P<T> *decimalke;
  RRegElementP<T> *eksponentCrka;
  RRegElementP<T> *plusEksponenta;
  RRegElementP<T> *minusEksponenta;
  RRegElStevnikCeli10P<T> *eksponent;

  RRegElSteviloDecimalnoP(RRegElementP<T> *plus_, RRegElementP<T> *minus_, RRegElementP<T> *plusMinus_,
                          RRegElStevnikCeli10LTP<T> *celo_, RRegElementP<T> *decimalnoLocilo_,
                          RRegElStevnikCeli10P<T> *decimalke_, RRegElementP<T> *eksponentCrka_,
                          RRegElementP<T> *plusEksponenta_, RRegElementP<T> *minusEksponenta_,
                          RRegElStevnikCeli10P<T> *eksponent_)
      : RRegElSPredznakomP<T>(plus_, minus_, plusMinus_),
        celo(celo_),
        decimalnoLocilo(decimalnoLocilo_),
        decimalke(decimalke_),
        eksponentCrka(eksponentCrka_),
        plusEksponenta(plusEksponenta_),
        minusEksponenta(minusEksponenta_),
        eksponent(eksponent_) {}

  bool Razpoznaj(const T *besedilo, size_t pos, size_t len, unsigned zastavice) override {
    size_t d = this->Predznak(besedilo, pos, len, zastavice);
    bool zCelim = RegUjema<T>(celo, besedilo, d, len, zastavice, d);
    bool zDecimalkami = RegZaporedje<T>(besedilo, d, len, zastavice, d, decimalnoLocilo, decimalke);
    if (!zDecimalkami) RegPonastavi(decimalnoLocilo, decimalke);
    if (!zCelim && !zDecimalkami) {
      Ponastavi();
      return this->Neuspeh(pos);
    }
    size_t e, za;
    bool zEksponentom = false;
    if (RegUjema(eksponentCrka, besedilo, d, len, zastavice, e)) {
      if (RegZaporedje<T>(besedilo, e, len, zastavice, za, plusEksponenta, eksponent)) {
        zEksponentom = true;
        RegPonastavi(minusEksponenta);
      } else {
        RegPonastavi(plusEksponenta);
        if (RegUjema<T>(eksponent, besedilo, e, len, zastavice, za)) {
          zEksponentom = true;
          RegPonastavi(minusEksponenta);
        } else {
          zEksponentom = RegZaporedje<T>(besedilo, e, len, zastavice, za, minusEksponenta, eksponent);
        }
      }
    }
    if (zEksponentom)
      d = za;
    else
      RegPonastavi(eksponentCrka, plusEksponenta, minusEksponenta, eksponent);
    double v = zCelim ? static_cast<double>(celo->vrednost) : 0.0;
    if (zDecimalkami)
      v += static_cast<double>(decimalke->vrednost) *
           std::pow(10.0, -static_cast<double>(RegSteviloStevk(*decimalke, besedilo, len, zastavice)));
    if (this->JeMinus()) v = -v;
    // A zero stays zero whatever the exponent (0 times infinity is no number).
    if (zEksponentom && v != 0) {
      double x = static_cast<double>(eksponent->vrednost);
      v *= std::pow(10.0, minusEksponenta && minusEksponenta->Ujema() ? -x : x);
    }
    vrednost = v;
    prekoracen = (zCelim && celo->prekoracen) || (zDecimalkami && decimalke->prekoracen) ||
                 (zEksponentom && eksponent->prekoracen);
    return this->Uspeh(pos, d);
  }
  void Ponastavi() override {
    vrednost = std::numeric_limits<double>::quiet_NaN();
    prekoracen = false;
    this->PonastaviPredznak();
    RegPonastavi(celo, decimalnoLocilo, decimalke, eksponentCrka, plusEksponenta, minusEksponenta, eksponent);
    this->NiRezultata();
  }
  void Unici() override {
    this->UniciPredznak();
    RegUnici(celo, decimalnoLocilo, decimalke, eksponentCrka, plusEksponenta, minusEksponenta, eksponent);
    delete this;
  }
};

// Orders of a date; RRegElDatumP tries the ones its mask holds in this
// order.
constexpr unsigned DATUM_DMY = 1;
constexpr unsigned DATUM_MDY = 2;
constexpr unsigned DATUM_YMD = 4;
constexpr unsigned DATUM_YM = 8;
constexpr unsigned DATUM_MY = 16;
constexpr unsigned DATUM_DM = 32;  // with an optional trailing separator
constexpr unsigned DATUM_MD = 64;  // likewise

// Whether day d exists in month m of some year (February has 29).
constexpr bool JeVeljavenDan(uint64_t d, uint64_t m) {
  if (m < 1 || m > 12 || d < 1) return false;
  uint64_t najvec = m == 2 ? 29 : (m == 4 || m == 6 || m == 9 || m == 11) ? 30 : 31;
  return d <= najvec;
}

// A date of day, month and year numbers and separators (both of one date
// the same character, white space allowed around each); `format` is the
// order that matched, 0 when none.
template <class T>
class RRegElDatumP : public RRegElementP<T> {
 public:
  unsigned maska;
  unsigned format = 0;
  RRegElStevnikCeli10P<T> *dan;
  RRegElStevnikCeli10P<T> *mesec;
  RRegElStevnikCeli10P<T> *leto;
  RRegElMaskaOsnP<T> *locilo;
  RRegElementP<T> *presledek;

  RRegElDatumP(RRegElStevnikCeli10P<T> *dan_, RRegElStevnikCeli10P<T> *mesec_, RRegElStevnikCeli10P<T> *leto_,
               RRegElMaskaOsnP<T> *locilo_, RRegElementP<T> *presledek_, unsigned maska_)
      : maska(maska_), dan(dan_), mesec(mesec_), leto(leto_), locilo(locilo_), presledek(presledek_) {}

  bool Razpoznaj(const T *besedilo, size_t pos, size_t len, unsigned zastavice) override {
    for (unsigned f = DATUM_DMY; f <= DATUM_MD; f <<= 1) {
      if (!(maska & f)) continue;
      size_t konec;
      if (Poskusi(f, besedilo, pos, len, zastavice, konec)) {
        format = f;
        return this->Uspeh(pos, konec);
      }
    }
    Ponastavi();
    return this->Neuspeh(pos);
  }
  void Ponastavi() override {
    format = 0;
    RegPonastavi(dan, mesec, leto, locilo);
    this->NiRezultata();
  }
  void Unici() override {
    RegUnici(dan, mesec, leto, locilo, presledek);
    delete this;
  }

 private:
  bool Poskusi(unsigned f, const T *besedilo, size_t pos, size_t len, unsigned zastavice, size_t &konec) {
    RRegElStevnikCeli10P<T> *deli[3];
    int n = 3;
    switch (f) {
      case DATUM_DMY: deli[0] = dan, deli[1] = mesec, deli[2] = leto; break;
      case DATUM_MDY: deli[0] = mesec, deli[1] = dan, deli[2] = leto; break;
      case DATUM_YMD: deli[0] = leto, deli[1] = mesec, deli[2] = dan; break;
      case DATUM_YM: deli[0] = leto, deli[1] = mesec, n = 2; break;
      case DATUM_MY: deli[0] = mesec, deli[1] = leto, n = 2; break;
      case DATUM_DM: deli[0] = dan, deli[1] = mesec, n = 2; break;
      default: deli[0] = mesec, deli[1] = dan, n = 2; break;
    }
    if (!locilo || !RegUjema<T>(deli[0], besedilo, pos, len, zastavice, konec)) return false;
    int64_t prvo = -1;
    for (int i = 1; i < n; ++i) {
      size_t d = RegPreskociPresledke(presledek, besedilo, konec, len, zastavice);
      if (!locilo->Razpoznaj(besedilo, d, len, zastavice) || (i > 1 && locilo->indeks != prvo)) return false;
      prvo = locilo->indeks;
      d = RegPreskociPresledke(presledek, besedilo, locilo->konec, len, zastavice);
      if (!RegUjema<T>(deli[i], besedilo, d, len, zastavice, konec)) return false;
    }
    if (f == DATUM_DM || f == DATUM_MD) {
      size_t d = RegPreskociPresledke(presledek, besedilo, konec, len, zastavice);
      if (locilo->Razpoznaj(besedilo, d, len, zastavice) && locilo->indeks == prvo) konec = locilo->konec;
    }
    switch (f) {
      case DATUM_YM:
      case DATUM_MY:
        RegPonastavi(dan);
        return !mesec->prekoracen && mesec->vrednost >= 1 && mesec->vrednost <= 12;
      case DATUM_DM:
      case DATUM_MD: RegPonastavi(leto); break;
      default: break;
    }
    return !dan->prekoracen && !mesec->prekoracen && JeVeljavenDan(dan->vrednost, mesec->vrednost);
  }
};

// A time of day: hours, separator and minutes below 60; then optionally the
// same separator and seconds below 60, and after them optionally a decimal
// separator and a fraction below 1000. Hours are not bounded.
template <class T>
class RRegElCasP : public RRegElementP<T> {
 public:
  RRegElStevnikCeli10P<T> *ure;
  RRegElStevnikCeli10P<T> *minute;
  RRegElStevnikCeli10P<T> *sekunde;
  RRegElStevnikCeli10P<T> *delci;
  RRegElMaskaOsnP<T> *locilo;
  RRegElementP<T> *decimalnoLocilo;

  RRegElCasP(RRegElStevnikCeli10P<T> *ure_, RRegElStevnikCeli10P<T> *minute_,
             RRegElStevnikCeli10P<T> *sekunde_, RRegElStevnikCeli10P<T> *delci_, RRegElMaskaOsnP<T> *locilo_,
             RRegElementP<T> *decimalnoLocilo_)
      : ure(ure_),
        minute(minute_),
        sekunde(sekunde_),
        delci(delci_),
        locilo(locilo_),
        decimalnoLocilo(decimalnoLocilo_) {}

  bool Razpoznaj(const T *besedilo, size_t pos, size_t len, unsigned zastavice) override {
    size_t konec;
    if (!RegZaporedje<T>(besedilo, pos, len, zastavice, konec, ure, locilo, minute) ||
        !PodMejo(*minute, 60)) {
      Ponastavi();
      return this->Neuspeh(pos);
    }
    int64_t prvo = locilo->indeks;
    size_t d;
    if (locilo->Razpoznaj(besedilo, konec, len, zastavice) && locilo->indeks == prvo &&
        RegUjema<T>(sekunde, besedilo, locilo->konec, len, zastavice, d) && PodMejo(*sekunde, 60)) {
      konec = d;
      if (RegZaporedje<T>(besedilo, konec, len, zastavice, d, decimalnoLocilo, delci) &&
          PodMejo(*delci, 1000)) {
        konec = d;
      } else {
        RegPonastavi(decimalnoLocilo, delci);
      }
    } else {
      RegPonastavi(sekunde, decimalnoLocilo, delci);
    }
    return this->Uspeh(pos, konec);
  }
  void Ponastavi() override {
    RegPonastavi(ure, minute, sekunde, delci, locilo, decimalnoLocilo);
    this->NiRezultata();
  }
  void Unici() override {
    RegUnici(ure, minute, sekunde, delci, locilo, decimalnoLocilo);
    delete this;
  }

 private:
  // A part below the bound whose value is that of its digits.
  static bool PodMejo(const RRegElStevnikCeli10P<T> &del, uint64_t meja) {
    return !del.prekoracen && del.vrednost < meja;
  }
};

// A Roman numeral from nine symbol recognizers for 1, 5, 10, 50, 100, 500,
// 1000, 5000 and 10000 (any may be null). Runs of more than three equal
// terms only for the numeral's first symbol; a larger symbol after a
// smaller one only in the classic subtractive pairs and not when the term
// before the smaller one is smaller still. The terms are the symbols as the
// tokenizer reads them; with parKotClen (the speech engine's normaliser) a
// subtractive pair is one term, its difference, in the smaller symbol's
// place, so "IXX" stops after "IX".
template <class T>
class RRegElStevnikRimskiP : public RRegElStevnikCeliP<T> {
 public:
  static constexpr uint64_t VREDNOSTI[9] = {1, 5, 10, 50, 100, 500, 1000, 5000, 10000};
  RRegElementP<T> *simboli[9];
  bool parKotClen;

  RRegElStevnikRimskiP(RRegElementP<T> *s1, RRegElementP<T> *s5, RRegElementP<T> *s10, RRegElementP<T> *s50,
                       RRegElementP<T> *s100, RRegElementP<T> *s500, RRegElementP<T> *s1000,
                       RRegElementP<T> *s5000, RRegElementP<T> *s10000, bool parKotClen_ = false)
      : simboli{s1, s5, s10, s50, s100, s500, s1000, s5000, s10000}, parKotClen(parKotClen_) {}

  bool Razpoznaj(const T *besedilo, size_t pos, size_t len, unsigned zastavice) override {
    uint64_t v = 0, prvi = 0;
    uint64_t p1 = 0, p2 = 0, p3 = 0;  // the last three terms, p1 the latest; 0 for none
    size_t d = pos;
    while (this->ImaZnak(besedilo, d, len)) {
      int k = this->PrvaStevka(simboli, 9, besedilo, d, len, zastavice);
      if (k < 0) break;
      uint64_t g = VREDNOSTI[k];
      if (p1 && p1 == g && p2 == g && p3 == g && g != prvi) break;
      bool odstevalni = p1 && g > p1;
      if (odstevalni) {
        if (!JeOdstevalniPar(p1, g) || (p2 && p2 < g)) break;
        v += g - 2 * p1;
      } else {
        v += g;
      }
      if (!prvi) prvi = g;
      if (odstevalni && parKotClen) {
        p1 = g - p1;
      } else {
        p3 = p2;
        p2 = p1;
        p1 = g;
      }
      d = simboli[k]->konec;
    }
    this->vrednost = v;
    if (v != 0) return this->Uspeh(pos, d);
    Ponastavi();
    return this->Neuspeh(pos);
  }
  void Ponastavi() override {
    for (RRegElementP<T> *s : simboli) RegPonastavi(s);
    RRegElStevnikCeliP<T>::Ponastavi();
  }
  void Unici() override {
    for (RRegElementP<T> *s : simboli) RegUnici(s);
    delete this;
  }

 private:
  static bool JeOdstevalniPar(uint64_t manjsi, uint64_t vecji) {
    return (manjsi == 1 || manjsi == 10 || manjsi == 100 || manjsi == 1000) &&
           (vecji == manjsi * 5 || vecji == manjsi * 10);
  }
};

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
