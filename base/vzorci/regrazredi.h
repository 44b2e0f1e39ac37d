// The character questions the recognizers ask. UTF-16 units have one
// classification whatever the locale; 8-bit units are classed under the
// locale (a null locale is "C"). Folding lowers one unit at a time, with
// U+01D1 lowered to U+01D2 directly.
#pragma once

#include "platform/crt_locale.h"

bool RegJePresledek(char16_t c, _locale_t locale);
bool RegJeLocilo(char16_t c, _locale_t locale);
bool RegJeCrkaAliStevka(char16_t c, _locale_t locale);
char16_t RegPomanjsaj(char16_t c, _locale_t locale);

bool RegJePresledek(char c, _locale_t locale);
bool RegJeLocilo(char c, _locale_t locale);
bool RegJeCrkaAliStevka(char c, _locale_t locale);
char RegPomanjsaj(char c, _locale_t locale);
