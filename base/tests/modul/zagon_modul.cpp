// A module with its own copy of the base library, started as a library
// starts it: with its own module handle.
#include "base/jedro/zagon.h"
#include "platform/process.h"
#include "platform/seh.h"

namespace {
LONG Poizvedba(EXCEPTION_POINTERS *) { return EXCEPTION_CONTINUE_SEARCH; }
}  // namespace

// What the start in this module did: 1 when the global exception thread
// exists, 2 when the top-level filter was installed; -1 when the start
// failed. The module path goes to `pot` (up to n units).
extern "C" __attribute__((visibility("default"))) int ZacniVModulu(char16_t *pot, int n) {
  static int mesto;
  HMODULE jaz = ModuleOfAddress(&mesto);
  LPTOP_LEVEL_EXCEPTION_FILTER prej = SetUnhandledExceptionFilter(nullptr);
  int r = 0;
  if (InicializirajOsn(jaz, jaz) != 0) r = -1;
  if (r == 0) {
    if (PocakajNitIzjem(INFINITE) == 0) r |= 1;
    if (SetUnhandledExceptionFilter(Poizvedba) != nullptr) r |= 2;
    const char16_t *p = VrniPotModulaOsn();
    int i = 0;
    for (; p && p[i] && i < n - 1; ++i) pot[i] = p[i];
    if (n > 0) pot[i] = 0;
  }
  SprostiOsn();
  SetUnhandledExceptionFilter(prej);
  return r;
}
