// Text to the standard output (channel 1) and error (channel 2): a console
// takes it through its own calls, a file or pipe gets the bytes of the
// console's output code page.
#pragma once

#include <cstdarg>
#include <cstddef>

#include "platform/locale.h"
#include "platform/win32.h"

// Each returns what the system reports as written (characters on a
// console, bytes to a file), 0 when the write fails or nothing was written.
size_t Izpisi(int kanal, const char *besedilo, size_t n = SIZE_MAX);
size_t Izpisi(int kanal, const char16_t *besedilo, size_t n = SIZE_MAX);
// String id of the module (its language, then 1033, then the neutral one);
// nothing for a missing string.
size_t IzpisiVir(int kanal, HMODULE modul, UINT id, LANGID jezik);
size_t IzpisiFormatirano(int kanal, const char *format, _locale_t locale, va_list args);
size_t IzpisiFormatirano(int kanal, const char16_t *format, _locale_t locale, va_list args);
// String id of the module as the format.
size_t IzpisiFormatiranoVir(int kanal, HMODULE modul, UINT id, LANGID jezik, _locale_t locale, va_list args);
