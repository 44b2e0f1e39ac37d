// JzAnaliza1, a stored phrase in a clause (lang/parser/analiza1.h lists its files).
#include "lang/parser/stavekzveze.h"

namespace stavekzveze {
Izid JzZvezaStavka::Imenska() { return Izid::Konec; }
Izid JzZvezaStavka::PraviloK() { return Izid::Konec; }
Izid JzZvezaStavka::PovedkovniPridevnik() { return Izid::Konec; }
Izid JzZvezaStavka::Pok() { return Izid::Konec; }
Izid JzZvezaStavka::IzpuscenaGlava() { return Izid::Konec; }
}  // namespace stavekzveze
