// The exception filters: the guard filter of the library's entry points and
// threads, and the same filter as the process's top-level one. Neither
// returns: the process ends inside them with exit code 255.
#pragma once

#include "platform/seh.h"

LONG FiltrirajIzjemo(EXCEPTION_POINTERS *izjema);
LONG FiltrirajNeobdelanoIzjemo(EXCEPTION_POINTERS *izjema);
