// JzAnaliza1, the neutral steps of full parsing (lang/parser/analiza1.h lists its files).
// The steps of full parsing as the core has them: each refuses, adds
// nothing and reports nothing, so that the searches find nothing until the
// main phases replace these bodies (each carries the marker NEUTRAL-BODY). What a step must not leave undone
// for its callers (the bytes it clears) it does here.
#include "lang/parser/analiza1.h"

// NEUTRAL-BODY: full parsing.
int32_t JzAnaliza1::AnalizirajSegmente() { return 0; }
