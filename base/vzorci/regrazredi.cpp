/*
 * Answers the recognizers' character questions by forwarding each to a library routine, with the
 * overload on the unit type choosing the 16-bit or 8-bit one.
 */
#include "base/vzorci/regrazredi.h"

#include "base/nizi/pretvorbe.h"
#include "platform/ctype16.h"

bool RegJePresledek(char16_t c, _locale_t) { return iswspace16(c); }
bool RegJeLocilo(char16_t c, _locale_t) { return iswpunct16(c); }
bool RegJeCrkaAliStevka(char16_t c, _locale_t) { return iswalnum16(c); }
char16_t RegPomanjsaj(char16_t c, _locale_t locale) { return ZloziZnak(c, locale); }

namespace {
// Where char is signed, byte 0xE8 would widen to -24; going through unsigned char gives 232, so no
// byte reaches the 8-bit routines as a negative number.
int Bajt(char c) { return static_cast<unsigned char>(c); }
}  // namespace

bool RegJePresledek(char c, _locale_t locale) { return isspace8_l(Bajt(c), locale); }
bool RegJeLocilo(char c, _locale_t locale) { return ispunct8_l(Bajt(c), locale); }
bool RegJeCrkaAliStevka(char c, _locale_t locale) { return isalnum8_l(Bajt(c), locale); }
char RegPomanjsaj(char c, _locale_t locale) { return static_cast<char>(tolower8_l(Bajt(c), locale)); }
