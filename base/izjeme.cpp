#include "base/izjeme.h"

#include <unistd.h>

namespace {

// The report path (the crash lock, the wait for the global exception
// thread, the crash handler it owns) comes with the crash handler; until
// then a crash that reaches a filter only ends the process. A fault brings
// the filter here inside a signal handler, so nothing but _exit may run.
[[noreturn]] void Filtriraj(EXCEPTION_POINTERS *) { _exit(255); }

}  // namespace

LONG FiltrirajIzjemo(EXCEPTION_POINTERS *izjema) { Filtriraj(izjema); }
LONG FiltrirajNeobdelanoIzjemo(EXCEPTION_POINTERS *izjema) { Filtriraj(izjema); }
