/*
 * Turns locale names and POSIX environment variables into Windows-style language data. One half
 * builds and frees LocaleInfo objects, using a small table of languages with their code pages and
 * decimal points. The other half works out the user's LANGID from the environment and a second,
 * larger table, then formats it as hexadecimal digits. Language names for display come from ICU
 * instead of either table. The tables are constant, so the only state read at run time is the
 * environment.
 */
#include "platform/locale.h"

#include <strings.h>
#include <unicode/uloc.h>

#include <cstdlib>
#include <cstring>

#include <new>
#include <string>

namespace {

// The shared "C" object. Its address matters as well as its content, because _free_locale
// recognises it by pointer and leaves it alone.
const LocaleInfo kC{0, '.', 0};

struct Language {
  const char *names[5];
  LANGID id;
  UINT codePage;
  char decimalPoint;
};

const Language kLanguages[] = {
    {{"Slovenian_Slovenia", "Slovenian", "sl-SI", "sl_SI", "sl"}, 0x0424, 1250, ','},
    {{"English_United States", "English", "en-US", "en_US", "en"}, 0x0409, 1252, '.'},
};

// Accepts the part after the dot. A refused number such as 850 has already been written to cp, so
// cp counts only when the result is true.
bool ParseCodePage(const std::string &s, UINT &cp) {
  if (!strcasecmp(s.c_str(), "UTF-8") || !strcasecmp(s.c_str(), "utf8")) {
    cp = 65001;
    return true;
  }
  // At most five digits keeps std::stoul from throwing: the largest possible value is 99999.
  if (s.empty() || s.size() > 5 || s.find_first_not_of("0123456789") != std::string::npos) return false;
  cp = static_cast<UINT>(std::stoul(s));
  return cp == 1250 || cp == 1252 || cp == 65001;
}

}  // namespace

_locale_t CLocale() { return &kC; }

// "Slovenian_Slovenia.1250" gives 0x0424, code page 1250 and a decimal comma. ".1252" names no
// language, so language 0 and the point stay as in kC and only the code page changes.
_locale_t _create_locale(int category, const char *name) {
  if (!name || category < 0) return nullptr;
  LocaleInfo info = kC;
  if (!std::strcmp(name, "C") || !std::strcmp(name, "POSIX")) {
    // as kC
  } else if (!*name) {
    info.codePage = 65001;
  } else {
    std::string s(name), lang = s, cp;
    size_t dot = s.find('.');
    if (dot != std::string::npos) {
      lang = s.substr(0, dot);
      cp = s.substr(dot + 1);
    }
    info.codePage = 65001;
    if (!lang.empty()) {
      const Language *found = nullptr;
      for (const Language &l : kLanguages)
        for (const char *n : l.names)
          if (!strcasecmp(n, lang.c_str())) found = &l;
      if (!found) return nullptr;
      info.language = found->id;
      info.codePage = found->codePage;
      info.decimalPoint = found->decimalPoint;
    }
    // A code page in the name overrides the language's own: "sl.UTF-8" gives 65001 instead of
    // 1250. A dot with nothing after it is refused.
    if (dot != std::string::npos && !ParseCodePage(cp, info.codePage)) return nullptr;
  }
  // The caller owns this copy, even for "C", and gives it back through _free_locale. Null when
  // memory runs out.
  return new (std::nothrow) LocaleInfo(info);
}

void _free_locale(_locale_t locale) {
  if (locale && locale != &kC) delete locale;
}

namespace {

struct PosixLanguage {
  const char *name;  // language, or language_COUNTRY
  LANGID id;
};

// Languages first by country, then the language alone for its main country.
const PosixLanguage kPosixLanguages[] = {
    {"sl_SI", 0x0424}, {"sl", 0x0424},    {"en_US", 0x0409}, {"en_GB", 0x0809}, {"en_AU", 0x0C09},
    {"en_CA", 0x1009}, {"en_IE", 0x1809}, {"en", 0x0409},    {"de_DE", 0x0407}, {"de_AT", 0x0C07},
    {"de_CH", 0x0807}, {"de", 0x0407},    {"sq_AL", 0x041C}, {"sq", 0x041C},    {"hr_HR", 0x041A},
    {"hr", 0x041A},    {"sr_RS", 0x241A}, {"sr", 0x241A},    {"bs_BA", 0x141A}, {"bs", 0x141A},
    {"it_IT", 0x0410}, {"it", 0x0410},    {"fr_FR", 0x040C}, {"fr", 0x040C},    {"hu_HU", 0x040E},
    {"hu", 0x040E},    {"es_ES", 0x0C0A}, {"es", 0x0C0A},    {"cs_CZ", 0x0405}, {"cs", 0x0405},
    {"sk_SK", 0x041B}, {"sk", 0x041B},    {"pl_PL", 0x0415}, {"pl", 0x0415},    {"mk_MK", 0x042F},
    {"mk", 0x042F},    {"ru_RU", 0x0419}, {"ru", 0x0419},    {"nl_NL", 0x0413}, {"nl", 0x0413},
};

}  // namespace

LANGID GetUserDefaultLangID() {
  const char *v = nullptr;
  for (const char *var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    v = getenv(var);
    // A variable set to an empty string counts as unset, so the search goes on to the next one.
    if (v && *v) break;
    v = nullptr;
  }
  if (!v) return 0x0409;
  std::string s(v);
  // Drops the encoding and the modifier: "sl_SI.UTF-8" becomes "sl_SI".
  s = s.substr(0, s.find_first_of(".@"));
  for (const PosixLanguage &l : kPosixLanguages)
    if (!strcasecmp(l.name, s.c_str())) return l.id;
  // A country not in the table falls back to its language: "de_LU" is looked up again as "de" and
  // gives 0x0407.
  std::string lang = s.substr(0, s.find('_'));
  for (const PosixLanguage &l : kPosixLanguages)
    if (!strcasecmp(l.name, lang.c_str())) return l.id;
  return 0x0409;
}

int GetLocaleInfoW(LCID locale, LCTYPE type, WCHAR *buffer, int n) {
  if (n < 0 || (n > 0 && !buffer)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  if (type != LOCALE_ILANGUAGE) {
    SetLastError(ERROR_INVALID_FLAGS);
    return 0;
  }
  LANGID id = locale == LOCALE_USER_DEFAULT ? GetUserDefaultLangID() : static_cast<LANGID>(locale);
  if (n == 0) return 5;
  if (n < 5) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return 0;
  }
  static const char kHex[] = "0123456789abcdef";
  // Highest digit first: for 0x0424 the shifts 12, 8, 4 and 0 give "0424".
  for (int i = 0; i < 4; ++i) buffer[i] = static_cast<WCHAR>(kHex[(id >> (12 - 4 * i)) & 0xF]);
  buffer[4] = 0;
  return 5;
}

LANGID GetSystemDefaultUILanguage() { return GetUserDefaultLangID(); }
LANGID GetUserDefaultUILanguage() { return GetUserDefaultLangID(); }

DWORD VerLanguageNameW(DWORD language, WCHAR *buffer, DWORD n) {
  if (!buffer || n == 0) return 0;
  UErrorCode status = U_ZERO_ERROR;
  char id[ULOC_FULLNAME_CAPACITY] = {};
  UChar name[128] = {};
  int32_t len = 0;
  // Only the LANGID part: the sort bits above it name no other language.
  if (language && language <= 0xFFFF) uloc_getLocaleForLCID(language, id, sizeof id, &status);
  if (language && language <= 0xFFFF && U_SUCCESS(status) && id[0] && std::strcmp(id, "root") != 0) {
    len = uloc_getDisplayName(id, "en", name, 128, &status);
    // A name that leaves no room for its terminator is dropped like a failed lookup.
    if (U_FAILURE(status) || status == U_STRING_NOT_TERMINATED_WARNING) len = 0;
  }
  std::u16string text =
      len > 0 ? std::u16string(reinterpret_cast<const char16_t *>(name), len) : u"Language Neutral";
  // Keeps one unit for the terminator: with n = 5, "Slovenian (Slovenia)" is cut to "Slov" and 4
  // is returned.
  DWORD copy = text.size() < n ? static_cast<DWORD>(text.size()) : n - 1;
  std::memcpy(buffer, text.data(), copy * sizeof(char16_t));
  buffer[copy] = 0;
  return copy;
}
