// Character classes and case mappings of UTF-16 units with the Windows
// classification (C1_* bits), from the project's own tables. U+00A0 is a
// space, symbols are punctuation, combining marks have no class. The 8-bit
// forms take a locale: its code page decides what a byte is; the "C" locale
// knows ASCII only.
#pragma once

#include "platform/locale.h"
#include "platform/win32.h"

constexpr WORD C1_UPPER = 0x0001;
constexpr WORD C1_LOWER = 0x0002;
constexpr WORD C1_DIGIT = 0x0004;
constexpr WORD C1_SPACE = 0x0008;
constexpr WORD C1_PUNCT = 0x0010;
constexpr WORD C1_CNTRL = 0x0020;
constexpr WORD C1_BLANK = 0x0040;
constexpr WORD C1_XDIGIT = 0x0080;
constexpr WORD C1_ALPHA = 0x0100;
constexpr WORD C1_DEFINED = 0x0200;

constexpr DWORD CT_CTYPE1 = 0x0001;

// The C1_* bits of one unit.
WORD CharClasses16(char16_t c);

inline bool iswupper16(char16_t c) { return CharClasses16(c) & C1_UPPER; }
inline bool iswlower16(char16_t c) { return CharClasses16(c) & C1_LOWER; }
inline bool iswdigit16(char16_t c) { return CharClasses16(c) & C1_DIGIT; }
inline bool iswspace16(char16_t c) { return CharClasses16(c) & C1_SPACE; }
inline bool iswpunct16(char16_t c) { return CharClasses16(c) & C1_PUNCT; }
inline bool iswcntrl16(char16_t c) { return CharClasses16(c) & C1_CNTRL; }
inline bool iswblank16(char16_t c) { return CharClasses16(c) & C1_BLANK; }
inline bool iswxdigit16(char16_t c) { return CharClasses16(c) & C1_XDIGIT; }
inline bool iswalpha16(char16_t c) { return CharClasses16(c) & (C1_ALPHA | C1_UPPER | C1_LOWER); }
inline bool iswalnum16(char16_t c) { return CharClasses16(c) & (C1_ALPHA | C1_UPPER | C1_LOWER | C1_DIGIT); }
inline bool iswgraph16(char16_t c) {
  return CharClasses16(c) & (C1_ALPHA | C1_UPPER | C1_LOWER | C1_DIGIT | C1_PUNCT);
}
inline bool iswprint16(char16_t c) { return iswgraph16(c) || (CharClasses16(c) & C1_BLANK); }

// Simple one-unit case mappings; a unit without one maps to itself.
char16_t towlower16(char16_t c);
char16_t towupper16(char16_t c);
// Every locale maps UTF-16 the same way, the "C" locale included, so that
// Slovenian letters fold wherever the system hands out the "C" locale.
inline char16_t towlower16_l(char16_t c, _locale_t) { return towlower16(c); }
inline char16_t towupper16_l(char16_t c, _locale_t) { return towupper16(c); }

// The C1_* bits of n units (-1: up to and including the terminator) into
// types. FALSE with ERROR_INVALID_PARAMETER for another info type or a
// null pointer.
BOOL GetStringTypeW(DWORD infoType, const WCHAR *src, int n, WORD *types);

// 8-bit characters (0..255) under a locale; EOF and other values have no class.
WORD CharClasses8(int c, _locale_t locale);
inline bool isupper8_l(int c, _locale_t l) { return CharClasses8(c, l) & C1_UPPER; }
inline bool islower8_l(int c, _locale_t l) { return CharClasses8(c, l) & C1_LOWER; }
inline bool isdigit8_l(int c, _locale_t l) { return CharClasses8(c, l) & C1_DIGIT; }
inline bool isspace8_l(int c, _locale_t l) { return CharClasses8(c, l) & C1_SPACE; }
inline bool ispunct8_l(int c, _locale_t l) { return CharClasses8(c, l) & C1_PUNCT; }
inline bool isalpha8_l(int c, _locale_t l) { return CharClasses8(c, l) & (C1_ALPHA | C1_UPPER | C1_LOWER); }
inline bool isalnum8_l(int c, _locale_t l) {
  return CharClasses8(c, l) & (C1_ALPHA | C1_UPPER | C1_LOWER | C1_DIGIT);
}
// The byte of the mapped character when the code page has one, else c.
int tolower8_l(int c, _locale_t locale);
int toupper8_l(int c, _locale_t locale);
