// JzAnaliza1, applying a clause frame: the levels of the predicate and
// storing the clause (lang/parser/analiza1.h lists its files).
#include <cstring>

#include "lang/parser/drevo.h"
#include "lang/parser/pisanje.h"
#include "lang/parser/uporabaokvirja.h"

int32_t JzUporabaOkvirja::ObdelajRavni() { return 0; }
