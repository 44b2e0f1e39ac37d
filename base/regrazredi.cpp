#include "base/regrazredi.h"

#include <clocale>
#include <cwctype>
#include <locale.h>

// Interim: until the project's own UTF-16 class tables are in, UTF-16 units
// are classed by the C library's built-in C.UTF-8 locale, and 8-bit units as
// the "C" locale classes them (ASCII only).
namespace {

locale_t Utf8() {
  static const locale_t l = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(nullptr));
  return l;
}

bool Ascii(char c) { return static_cast<unsigned char>(c) < 0x80; }

}  // namespace

bool RegJePresledek(char16_t c, _locale_t) {
  if (c < 0x80 || !Utf8()) return RegJePresledek(static_cast<char>(c < 0x80 ? c : 0), nullptr);
  return iswspace_l(static_cast<wint_t>(c), Utf8());
}
bool RegJeLocilo(char16_t c, _locale_t) {
  if (c < 0x80 || !Utf8()) return RegJeLocilo(static_cast<char>(c < 0x80 ? c : 0), nullptr);
  return iswpunct_l(static_cast<wint_t>(c), Utf8());
}
bool RegJeCrkaAliStevka(char16_t c, _locale_t) {
  if (c < 0x80 || !Utf8()) return RegJeCrkaAliStevka(static_cast<char>(c < 0x80 ? c : 0), nullptr);
  return iswalnum_l(static_cast<wint_t>(c), Utf8());
}

char16_t RegPomanjsaj(char16_t c, _locale_t) {
  if (c == 0x01D1) return 0x01D2;
  if (c < 0x80 || !Utf8()) return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + 32) : c;
  wint_t m = towlower_l(static_cast<wint_t>(c), Utf8());
  return m <= 0xFFFF ? static_cast<char16_t>(m) : c;
}

bool RegJePresledek(char c, _locale_t) {
  return c == ' ' || (c >= '\t' && c <= '\r');
}
bool RegJeLocilo(char c, _locale_t) {
  return Ascii(c) && c > ' ' && c < 0x7F && !RegJeCrkaAliStevka(c, nullptr);
}
bool RegJeCrkaAliStevka(char c, _locale_t) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
char RegPomanjsaj(char c, _locale_t) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; }
