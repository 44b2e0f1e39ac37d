// The C run time's locale-specific collation (_strncoll_l, _wcsncoll_l):
// ICU's collator for the locale's language (Slovenian "sl", English "en",
// the root order for the others); the "C" locale compares units by value.
#pragma once

#include <cstddef>

#include "platform/locale.h"

// The order of at most n characters of each text (a NUL ends one earlier):
// negative, 0 or positive. 8-bit text is read in the locale's code page.
int _strncoll_l(const char *a, const char *b, size_t n, _locale_t locale);
int _wcsncoll_l(const char16_t *a, const char16_t *b, size_t n, _locale_t locale);
