// JzAnaliza1, a stored phrase in a clause (lang/parser/analiza1.h lists its files).
#include "lang/parser/stavekzveze.h"

namespace stavekzveze {
Izid JzZvezaStavka::Pod() { return Izid::Konec; }
Izid JzZvezaStavka::Pdl() { return Izid::Konec; }
Izid JzZvezaStavka::VrataVlog() { return Izid::Konec; }
Izid JzZvezaStavka::Usmeritev() { return Izid::Konec; }
}  // namespace stavekzveze
