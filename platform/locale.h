// C run-time locale handles as a small object of the project: the code page
// of 8-bit text, the decimal point and the language. The installed locales
// of the machine are never consulted.
#pragma once

#include <clocale>

#include "platform/win32.h"

struct LocaleInfo {
  // Code page of 8-bit text; 0 for the "C" locale, where a byte stands for
  // the unit of the same value and only ASCII has classes.
  UINT codePage;
  char decimalPoint;
  LANGID language;
};

using _locale_t = const LocaleInfo *;

// "C"; "" (the user's default); "[language[_country]][.code page]" with the
// languages Slovenian (sl-SI) and English (en-US) and the code pages 1250,
// 1252, 65001 or "UTF-8". Null for a name it does not know. The category is
// accepted for every value of <clocale> and the object covers all of them.
_locale_t _create_locale(int category, const char *name);
void _free_locale(_locale_t locale);

// The "C" locale; a null handle means it too.
_locale_t CLocale();
inline _locale_t LocaleOrC(_locale_t locale) { return locale ? locale : CLocale(); }

// The user's language: the first of LC_ALL, LC_MESSAGES and LANG that is
// set ("sl_SI.UTF-8", "de_DE", "sq", ...), as a Windows LANGID; English
// (United States) for "C", "POSIX", nothing set or a language not listed.
LANGID GetUserDefaultLangID();

using LCTYPE = DWORD;
constexpr DWORD ERROR_INVALID_FLAGS = 1004;
constexpr LCID LOCALE_USER_DEFAULT = 0x0400;
constexpr LCTYPE LOCALE_ILANGUAGE = 0x0001;
// LOCALE_ILANGUAGE of LOCALE_USER_DEFAULT or of a LANGID: four hexadecimal
// digits and a 0. Returns the units written with the 0 (with n = 0: the
// units needed); 0 with ERROR_INSUFFICIENT_BUFFER, ERROR_INVALID_FLAGS or
// ERROR_INVALID_PARAMETER.
int GetLocaleInfoW(LCID locale, LCTYPE type, WCHAR *buffer, int n);

// The user-interface languages: both are the user's language
// (GetUserDefaultLangID).
LANGID GetSystemDefaultUILanguage();
LANGID GetUserDefaultUILanguage();

// The English name of a language from ICU ("Slovenian (Slovenia)" for
// 0x0424); "Language Neutral" for an identifier it does not know. At most
// n - 1 units are copied and terminated; returns the units copied.
DWORD VerLanguageNameW(DWORD language, WCHAR *buffer, DWORD n);
