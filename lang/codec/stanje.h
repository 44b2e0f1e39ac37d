// The status of the language library's family that the text functions
// return. It belongs with the library's other status codes and moves there
// when they are gathered in one header.
#pragma once

#include "base/status.h"

// Note: the output did not fit the caller's buffer and was cut.
constexpr int32_t NAPAKA_TJT_PREMAJHENIZHOD = Status(0x01200001);
