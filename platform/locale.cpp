#include "platform/locale.h"

#include <cstring>
#include <strings.h>

#include <new>
#include <string>

namespace {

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

bool ParseCodePage(const std::string &s, UINT &cp) {
  if (!strcasecmp(s.c_str(), "UTF-8") || !strcasecmp(s.c_str(), "utf8")) {
    cp = 65001;
    return true;
  }
  if (s.empty() || s.size() > 5 || s.find_first_not_of("0123456789") != std::string::npos) return false;
  cp = static_cast<UINT>(std::stoul(s));
  return cp == 1250 || cp == 1252 || cp == 65001;
}

}  // namespace

_locale_t CLocale() { return &kC; }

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
    if (dot != std::string::npos && !ParseCodePage(cp, info.codePage)) return nullptr;
  }
  return new (std::nothrow) LocaleInfo(info);
}

void _free_locale(_locale_t locale) {
  if (locale && locale != &kC) delete locale;
}
