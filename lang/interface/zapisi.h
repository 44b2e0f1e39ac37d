// For callers: the records that cross the library's boundary (settings,
// language pair, parameter block, request and forced cuts, result, the
// reading records of look-ups and their set-up and release). They are
// defined at the bottom of the library, which every part of it shares.
#pragma once

#include "lang/common/zapisi.h"
