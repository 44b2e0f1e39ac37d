// A resource-language module for the tests: JEZIK and LANGID_MODULA name
// its language; BREZ_SPROSTI leaves out the second export, ZAVRNI_ZAGON
// makes its start export refuse the load.
#include <cstdint>

#include "platform/locale.h"
#include "platform/win32.h"

namespace {
const LocaleInfo kLocale{65001, ',', LANGID_MODULA};
bool g_zagnan = false;
}  // namespace

extern "C" __attribute__((visibility("default"))) BOOL OratelDllStart(HMODULE) {
  g_zagnan = true;
#ifdef ZAVRNI_ZAGON
  return FALSE;
#else
  return TRUE;
#endif
}

// Whether the loader ran the start export.
extern "C" __attribute__((visibility("default"))) int32_t ZagnanJezikovniModul() { return g_zagnan; }

extern "C" __attribute__((visibility("default"))) int32_t VrniJezikModula(int32_t *jezik, uint32_t *langid,
                                                                          _locale_t *locale) {
  *jezik = JEZIK;
  *langid = LANGID_MODULA;
  *locale = &kLocale;
  return 0;
}

#ifndef BREZ_SPROSTI
extern "C" __attribute__((visibility("default"))) void SprostiLocale(_locale_t) {}
#endif
