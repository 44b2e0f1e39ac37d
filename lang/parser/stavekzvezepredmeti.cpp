// JzAnaliza1, a stored phrase in a clause (lang/parser/analiza1.h lists its files).
#include "lang/parser/stavekzveze.h"

namespace stavekzveze {
Izid JzZvezaStavka::Pr1() { return Izid::Konec; }
Izid JzZvezaStavka::Zvalnik() { return Izid::Konec; }
Izid JzZvezaStavka::ZvalnikBrez13() { return Izid::Konec; }
Izid JzZvezaStavka::DrugiPr1() { return Izid::Konec; }
Izid JzZvezaStavka::Pri() { return Izid::Konec; }
Izid JzZvezaStavka::Prd() { return Izid::Konec; }
Izid JzZvezaStavka::Pr2() { return Izid::Konec; }
Izid JzZvezaStavka::Pr3() { return Izid::Konec; }
Izid JzZvezaStavka::Pr4() { return Izid::Konec; }
Izid JzZvezaStavka::VrataZvalnika(int32_t *naslednji) {
  *naslednji = 0;
  return Izid::Konec;
}
}  // namespace stavekzveze
