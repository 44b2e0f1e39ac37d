// The normaliser's own recognizers beside the number, date, time and phone
// recognizers of the base library: money amounts and scores. Like those
// they hold pointers to their parts and never destroy them in their
// destructors.
#pragma once

#include <cstddef>

#include "base/vzorci/regdeli.h"
#include "base/vzorci/regelement.h"
#include "base/vzorci/regstevila.h"

// A money amount: an optional sign, a currency, then an integer, a decimal
// separator with digits, or both; nothing may stand between the currency
// and the number ("$12,50", "$,50"; not "$ 12").
template <class T>
class RRegElSteviloMonetarnoP : public RRegElSPredznakomP<T> {
 public:
  RRegElementP<T> *valuta;
  RRegElementP<T> *celo;
  RRegElementP<T> *decimalnoLocilo;
  RRegElementP<T> *decimalke;

  RRegElSteviloMonetarnoP(RRegElementP<T> *plus_, RRegElementP<T> *minus_, RRegElementP<T> *plusMinus_,
                          RRegElementP<T> *valuta_, RRegElementP<T> *celo_, RRegElementP<T> *decimalnoLocilo_,
                          RRegElementP<T> *decimalke_)
      : RRegElSPredznakomP<T>(plus_, minus_, plusMinus_),
        valuta(valuta_),
        celo(celo_),
        decimalnoLocilo(decimalnoLocilo_),
        decimalke(decimalke_) {}

  bool Razpoznaj(const T *besedilo, size_t pos, size_t len, unsigned zastavice) override {
    size_t d = this->Predznak(besedilo, pos, len, zastavice);
    bool zValuto = RegUjema(valuta, besedilo, d, len, zastavice, d);
    bool zCelim = zValuto && RegUjema(celo, besedilo, d, len, zastavice, d);
    bool zDecimalkami =
        zValuto && RegZaporedje<T>(besedilo, d, len, zastavice, d, decimalnoLocilo, decimalke);
    if (!zDecimalkami) RegPonastavi(decimalnoLocilo, decimalke);
    if (zCelim || zDecimalkami) return this->Uspeh(pos, d);
    Ponastavi();
    return this->Neuspeh(pos);
  }
  void Ponastavi() override {
    this->PonastaviPredznak();
    RegPonastavi(valuta, celo, decimalnoLocilo, decimalke);
    this->NiRezultata();
  }
  void Unici() override {
    this->UniciPredznak();
    RegUnici(valuta, celo, decimalnoLocilo, decimalke);
    delete this;
  }
};

// A score: a number, the separator and a number, with any white space
// around the separator ("3:2", "3 : 2").
template <class T>
class RRegElRezultatP : public RRegElementP<T> {
 public:
  RRegElementP<T> *levo;
  RRegElementP<T> *locilo;
  RRegElementP<T> *desno;
  // Never reset by this recognizer: it is everyone's.
  RRegElementP<T> *presledek;

  RRegElRezultatP(RRegElementP<T> *levo_, RRegElementP<T> *locilo_, RRegElementP<T> *desno_,
                  RRegElementP<T> *presledek_)
      : levo(levo_), locilo(locilo_), desno(desno_), presledek(presledek_) {}

  bool Razpoznaj(const T *besedilo, size_t pos, size_t len, unsigned zastavice) override {
    size_t d;
    if (RegUjema(levo, besedilo, pos, len, zastavice, d) &&
        RegUjema(locilo, besedilo, RegPreskociPresledke(presledek, besedilo, d, len, zastavice), len,
                 zastavice, d) &&
        RegUjema(desno, besedilo, RegPreskociPresledke(presledek, besedilo, d, len, zastavice), len,
                 zastavice, d))
      return this->Uspeh(pos, d);
    Ponastavi();
    return this->Neuspeh(pos);
  }
  void Ponastavi() override {
    RegPonastavi(levo, locilo, desno);
    this->NiRezultata();
  }
  void Unici() override {
    RegUnici(levo, locilo, desno, presledek);
    delete this;
  }
};
