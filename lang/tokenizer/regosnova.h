// What the language library's composite recognizers share beyond the base
// library's helpers (base/vzorci/regdeli.h).
#pragma once

#include <cstddef>
#include <cstdint>

#include "base/vzorci/regdeli.h"

// The framework's alternation gives SIZE_MAX for "no branch"; the language
// library's recognizers record -1.
inline int64_t IndeksVeje(size_t veja) { return veja == SIZE_MAX ? -1 : static_cast<int64_t>(veja); }
