// printf-style formatting with the semantics of the Windows C run time, over
// 8-bit text and UTF-16 alike:
// - %s and %c take the format's own character width, %S and %C the other
//   one; %hs/%hc are always 8-bit, %ls/%lc/%ws/%wc always UTF-16;
// - size prefixes h, hh, l (32 bits, as Windows' long), ll, I32, I64,
//   I (pointer size), z, t, j, L (long double);
// - %p is the pointer in 16 upper-case hexadecimal digits; %n is refused;
// - a null string prints as "(null)";
// - text crossing widths is converted in the locale's code page; a character
//   that does not convert is a formatting error;
// - floating point uses the locale's decimal point.
// The counted forms follow the legacy counted mode: a text that fits returns
// its length and is terminated when there is room for the terminator; a
// text that does not fit fills the buffer without a terminator and returns
// -1. A formatting error returns -1 with the text up to the error and a
// terminator after it when there is room.
#pragma once

#include <cstdarg>
#include <cstddef>

#include "platform/locale.h"

int _vsnprintf_l(char *buffer, size_t count, const char *format, _locale_t locale, va_list args);
int _vsnwprintf_l(char16_t *buffer, size_t count, const char16_t *format, _locale_t locale, va_list args);
int _snprintf_l(char *buffer, size_t count, const char *format, _locale_t locale, ...);
int _snwprintf_l(char16_t *buffer, size_t count, const char16_t *format, _locale_t locale, ...);

// One name for both widths (templates of the base library use it).
inline int VsnprintfL(char *buffer, size_t count, const char *format, _locale_t locale, va_list args) {
  return _vsnprintf_l(buffer, count, format, locale, args);
}
inline int VsnprintfL(char16_t *buffer, size_t count, const char16_t *format, _locale_t locale,
                      va_list args) {
  return _vsnwprintf_l(buffer, count, format, locale, args);
}
