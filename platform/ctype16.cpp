/*
 * Finds UTF-16 classes and case mappings in two-level tables: the high byte of a unit picks a
 * block, the low byte the entry in it. The 8-bit functions use the same tables: Unit widens the
 * byte through the locale's code page, the lookup is made, and Back narrows a mapped letter again.
 */
#include "platform/ctype16.h"

#include "platform/codepage.h"

namespace ctype16 {
extern const uint8_t kRazrediIndeks[256];
extern const uint16_t kRazrediBloki[][256];
extern const uint8_t kMaleIndeks[256];
extern const uint16_t kMaleBloki[][256];
extern const uint8_t kVelikeIndeks[256];
extern const uint16_t kVelikeBloki[][256];
}  // namespace ctype16

using namespace ctype16;

WORD CharClasses16(char16_t c) { return kRazrediBloki[kRazrediIndeks[c >> 8]][c & 0xFF]; }

char16_t towlower16(char16_t c) {
  // The entry is a distance added modulo 65536, so a step down is stored wrapped: 'A' to 'a' takes
  // 32, 'a' to 'A' takes 65504.
  return static_cast<char16_t>(c + kMaleBloki[kMaleIndeks[c >> 8]][c & 0xFF]);
}

char16_t towupper16(char16_t c) {
  return static_cast<char16_t>(c + kVelikeBloki[kVelikeIndeks[c >> 8]][c & 0xFF]);
}

BOOL GetStringTypeW(DWORD infoType, const WCHAR *src, int n, WORD *types) {
  if (infoType != CT_CTYPE1 || !src || !types || n == 0 || n < -1) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  if (n == -1) {
    // The terminator is counted and classified too: "ab" gives n = 3.
    n = 0;
    while (src[n]) ++n;
    ++n;
  }
  for (int i = 0; i < n; ++i) types[i] = CharClasses16(src[i]);
  return TRUE;
}

namespace {

// The unit a byte stands for in the locale, or -1 when it is no character.
int Unit(int c, _locale_t locale) {
  if (c < 0 || c > 255) return -1;
  if (c < 0x80) return c;
  UINT cp = LocaleOrC(locale)->codePage;
  // Under any other code page a byte from 0x80 up has no class and maps to itself.
  if (cp != 1250 && cp != 1252) return -1;
  char b = static_cast<char>(c);
  char16_t u;
  return MultiByteToWideChar(cp, MB_PRECOMPOSED, &b, 1, &u, 1) == 1 ? u : -1;
}

int Back(int c, char16_t mapped, _locale_t locale) {
  if (mapped < 0x80) return mapped;
  UINT cp = LocaleOrC(locale)->codePage;
  char b;
  BOOL used = FALSE;
  // A mapped letter the code page lacks sets used; c is returned then, not the substitute
  // character.
  if (WideCharToMultiByte(cp, 0, &mapped, 1, &b, 1, nullptr, &used) != 1 || used) return c;
  return static_cast<unsigned char>(b);
}

}  // namespace

WORD CharClasses8(int c, _locale_t locale) {
  int u = Unit(c, locale);
  return u < 0 ? 0 : CharClasses16(static_cast<char16_t>(u));
}

int tolower8_l(int c, _locale_t locale) {
  int u = Unit(c, locale);
  return u < 0 ? c : Back(c, towlower16(static_cast<char16_t>(u)), locale);
}

int toupper8_l(int c, _locale_t locale) {
  int u = Unit(c, locale);
  return u < 0 ? c : Back(c, towupper16(static_cast<char16_t>(u)), locale);
}
