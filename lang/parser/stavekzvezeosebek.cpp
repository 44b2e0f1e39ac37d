// JzAnaliza1, a stored phrase in a clause (lang/parser/analiza1.h lists its files).
#include "lang/parser/stavekzveze.h"

namespace stavekzveze {
Izid JzZvezaStavka::Osebek103() { return Izid::Konec; }
Izid JzZvezaStavka::OsebekSklona() { return Izid::Konec; }
Izid JzZvezaStavka::OsebekBrez13() { return Izid::Konec; }
}  // namespace stavekzveze
