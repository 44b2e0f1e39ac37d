// For callers: the language library's status codes and their names
// (OPOMBA_TJT_... notes, NAPAKA_TJT_... failures, ImeStatusaTJT). They are
// defined at the bottom of the library, which every part of it shares.
#pragma once

#include "lang/common/status.h"
