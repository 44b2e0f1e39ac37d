// Constant data of the pairs' source languages, shared by every pair with
// that source and read-only.
#pragma once

#include <cstdint>

#include "lang/dictionaries/zbirka2.h"

// The 100 frequent words whose readings a pair prepares at its load: the
// Slovenian, English and Albanian lists, "est" for French and Croatian;
// null (no frequent words) for a language that has none.
const char *const *PogosteBesedeJezika(int32_t jezik);
// The special entries: the 212 Slovenian rows; for every other language a
// table that ends at once. Never null.
const T_POSEBNOGESLO *PosebnaGeslaJezika(int32_t jezik);
