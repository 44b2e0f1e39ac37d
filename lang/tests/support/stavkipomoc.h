// A clause search over a sentence made by hand (JzOkoljeZvez), with the
// scorer double installed, empty frame stack and counters, and a cleared
// clause state on the sentence work record's text.
//
//   JzOkoljeStavka e(2, TJT_JEZIK_EN);
//   e.Besedilo("(1OSB:a)");
//   e.o.a.ZgradiStavek(0, 2, e.stanje.get());
#pragma once

#include <memory>
#include <string>

#include "lang/tests/support/iskanjezvezpomoc.h"
#include "lang/tests/support/stanjapomoc.h"

struct JzOkoljeStavka {
  explicit JzOkoljeStavka(int32_t polozajev = 1, int32_t jezik = TJT_JEZIK_SL) : o(polozajev, jezik) {
    o.a.jezik = jezik;
    ocenjevalnik = new JzSkriptniOcenjevalnik(&o.a);
    delete o.a.ocenjevalnik;
    o.a.ocenjevalnik = ocenjevalnik;
    o.a.steviloOkvirjev = 0;
    o.a.zapisaniOkvirji = 0;
    o.a.korakiStavkov = o.a.korakiStavkovPovedi = 0;
    o.a.ocenjevanjaZvez = o.a.ocenjevanjaStavkov = 0;
    stanje = NovoStanjeStavka(o.a);
  }
  void Besedilo(const std::string &t) {
    stanje->dolzinaBesedila = 0;
    DodajBesediloStavka(*stanje, t);
  }
  // The last frame the parser applied, or "".
  std::string Okvir() const { return o.a.okvirjiStavka.empty() ? "" : o.a.okvirjiStavka.back().okvir; }

  JzOkoljeZvez o;
  JzSkriptniOcenjevalnik *ocenjevalnik;  // owned by the parser
  std::unique_ptr<T_STANJE_ANALIZE> stanje;
};
