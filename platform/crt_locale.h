// The C run time's locale handle. The locale object itself (character
// classes, case folding, names) belongs to the base library; a null handle
// means the "C" locale.
#pragma once

struct RCLokal;
using _locale_t = RCLokal *;
