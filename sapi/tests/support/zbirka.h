// The collection every handle of the front's tests gets while the object
// lives: a few words with their readings ("mama" has three).
#pragma once

#include "lang/tests/support/analizator_pomoc.h"
#include "lang/tests/support/testnazbirka.h"

namespace oratel_test {

class RTestnaZbirkaMS : public analizpomoc::RNamestiZbirko {
 public:
  RTestnaZbirkaMS() : RNamestiZbirko(Ustvari) {}

 private:
  static JzZbirka0 *Ustvari(T_TJTPARAMETRI *nastavitve) {
    auto *z = new JzTestnaZbirka;
    z->Nastavitve = nastavitve;
    z->DodajBesedo("dober", "dober", "Ppnmein");
    z->DodajBesedo("dan", "dan", "Somei");
    z->DodajBesedo("mama", "mama", "Sozei");
    z->DodajBesedo("mama", "mama", "Sozer");
    z->DodajBesedo("mama", "mamiti", "Ggnd-ez");
    z->DodajBesedo("je", "biti", "Gp-ste-n");
    z->DodajBesedo("doma", "doma", "Rsn");
    return z;
  }
};

}  // namespace oratel_test
