// A resource-language module for the tests: JEZIK and LANGID_MODULA name
// its language; BREZ_SPROSTI leaves out the second export.
#include <cstdint>

#include "platform/locale.h"

namespace {
const LocaleInfo kLocale{65001, ',', LANGID_MODULA};
}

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
