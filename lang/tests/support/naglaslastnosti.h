// What the pronunciation queries keep for any pronunciation string the
// collection holds: the accented form and the first part are the two sides
// of one '#' of the string, every output is ended inside its capacity and
// nothing is written past it. The fuzz target and the random test share it.
#pragma once

#include <cstddef>
#include <cstdint>

// The first byte sets the outputs' capacity (0 to 31), the rest is the
// pronunciation string (up to a NUL). Null when every property holds, else
// the one that broke.
const char *PreveriNaglas(const uint8_t *podatki, size_t n);
