/*
 * Builds, converts and formats the 8-bit and UTF-16 strings and finds texts in a module's string
 * tables. Code that writes characters itself first gets room from Pripravi or Rezerviraj, then
 * writes, then calls NastaviDolzino, which sets the length and the terminator. The two converting
 * Nastavi run the system conversion twice, once to measure and once to write, and leave an empty
 * string when nothing converts.
 */
#include "base/nizi/niz.h"

#include <climits>

#include "platform/codepage.h"
#include "platform/resources.h"

int podrobno::VInt(size_t n) { return n > static_cast<size_t>(INT_MAX) ? 0 : static_cast<int>(n); }

// The system rejects MB_PRECOMPOSED for UTF-7 (65000) and UTF-8 (65001), so these get no flags;
// the test uses the resolved number, not the one passed in.
DWORD podrobno::ZastaviceKodneStrani(UINT kodnaStran) {
  return ResolveCodePage(kodnaStran) < 65000 ? MB_PRECOMPOSED : 0;
}

using podrobno::VInt;
using podrobno::ZastaviceKodneStrani;

// ---- RNizA ----

RNizA::RNizA(size_t n) { Pripravi(n); }

RNizA::RNizA(char c, size_t n) {
  char *p = Pripravi(n);
  std::memset(p, c, n);
  NastaviDolzino(n);
}

RNizA::RNizA(char16_t c, size_t n, UINT kodnaStran) { DodajZnak(c, n, kodnaStran); }

RNizA::RNizA(const char *besedilo, size_t n) { RNizP::Nastavi(besedilo, n); }

// Kopiraj takes the length as given, so 0 characters inside s are kept; the converting
// constructors go through Nastavi and stop at the first 0.
RNizA::RNizA(const RNizA &s, size_t n) { Kopiraj(s.VrniNiz(), n < s.VrniDolzino() ? n : s.VrniDolzino()); }

RNizA::RNizA(const char16_t *besedilo, size_t n, UINT kodnaStran) { Nastavi(besedilo, n, kodnaStran); }

RNizA::RNizA(const RNizU &s, size_t n, UINT kodnaStran) {
  Nastavi(s.VrniNiz(), n < s.VrniDolzino() ? n : s.VrniDolzino(), kodnaStran);
}

// m excludes any terminator, so the conversion writes none and NastaviDolzino has to add it. A
// text longer than INT_MAX makes m 0 and so empties the string.
size_t RNizA::Nastavi(const char16_t *besedilo, size_t n, UINT kodnaStran) {
  int m = VInt(DolzinaDo(besedilo, n));
  int velikost = m ? WideCharToMultiByte(kodnaStran, 0, besedilo, m, nullptr, 0, nullptr, nullptr) : 0;
  NastaviDolzino(0);
  char *p = Pripravi(static_cast<size_t>(velikost));
  if (besedilo && m && velikost)
    WideCharToMultiByte(kodnaStran, 0, besedilo, m, p, velikost, nullptr, nullptr);
  NastaviDolzino(static_cast<size_t>(velikost));
  return VrniDolzino();
}

size_t RNizA::DodajZnak(char16_t c, size_t n, UINT kodnaStran) {
  char oblika[10];
  int k = WideCharToMultiByte(kodnaStran, 0, &c, 1, oblika, sizeof oblika, nullptr, nullptr);
  if (k <= 0 || n == 0) return VrniDolzino();
  size_t dodatek = static_cast<size_t>(k);
  // Divides instead of multiplying, so the test cannot overflow itself; the 1 leaves room for the
  // terminator. U+20AC in UTF-8 has 3 bytes, so n = 2 appends 6.
  if (n > (SIZE_MAX - 1 - VrniDolzino()) / dodatek) return VrniDolzino();
  size_t dolzina = VrniDolzino();
  char *p = Rezerviraj(dolzina + n * dodatek);
  for (size_t i = 0; i < n; ++i) std::memcpy(p + dolzina + i * dodatek, oblika, dodatek);
  NastaviDolzino(dolzina + n * dodatek);
  return VrniDolzino();
}

// ---- RNizU ----

RNizU::RNizU(size_t n) { Pripravi(n); }

RNizU::RNizU(char16_t c, size_t n) {
  char16_t *p = Pripravi(n);
  for (size_t i = 0; i < n; ++i) p[i] = c;
  NastaviDolzino(n);
}

RNizU::RNizU(char c, size_t n, UINT kodnaStran) {
  char16_t u[2] = {0, 0};
  int k = MultiByteToWideChar(kodnaStran, ZastaviceKodneStrani(kodnaStran), &c, 1, u, 2);
  if (k != 1) u[0] = 0;  // a byte that does not convert gives 0 units
  char16_t *p = Pripravi(n);
  for (size_t i = 0; i < n; ++i) p[i] = u[0];
  // The length is n even when c did not convert: the string then holds n units of 0.
  NastaviDolzino(n);
}

RNizU::RNizU(const char16_t *besedilo, size_t n) { RNizP::Nastavi(besedilo, n); }

RNizU::RNizU(const RNizU &s, size_t n) { Kopiraj(s.VrniNiz(), n < s.VrniDolzino() ? n : s.VrniDolzino()); }

RNizU::RNizU(const char *besedilo, size_t n, UINT kodnaStran) { Nastavi(besedilo, n, kodnaStran); }

RNizU::RNizU(const RNizA &s, size_t n, UINT kodnaStran) {
  Nastavi(s.VrniNiz(), n < s.VrniDolzino() ? n : s.VrniDolzino(), kodnaStran);
}

size_t RNizU::Nastavi(const char *besedilo, size_t n, UINT kodnaStran) {
  int m = VInt(DolzinaDo(besedilo, n));
  DWORD zastavice = ZastaviceKodneStrani(kodnaStran);
  int velikost = m ? MultiByteToWideChar(kodnaStran, zastavice, besedilo, m, nullptr, 0) : 0;
  NastaviDolzino(0);
  char16_t *p = Pripravi(static_cast<size_t>(velikost));
  if (besedilo && m && velikost) MultiByteToWideChar(kodnaStran, zastavice, besedilo, m, p, velikost);
  NastaviDolzino(static_cast<size_t>(velikost));
  return VrniDolzino();
}

// ---- formatting ----

RNizA::RNizA(const char *format, _locale_t locale, ...) {
  va_list a;
  va_start(a, locale);
  FormatirajV(format, locale, a);
  va_end(a);
}

RNizU::RNizU(const char16_t *format, _locale_t locale, ...) {
  va_list a;
  va_start(a, locale);
  FormatirajV(format, locale, a);
  va_end(a);
}

// The result is above n, so a caller that retries with it makes progress: the step is at least 128
// and rounding down takes off at most 127. For example 8 gives 128, and 2000 gives 2250 / 128 *
// 128 = 2176.
size_t podrobno::OcenaRoma(size_t n) {
  size_t korak = n < 1024 ? 128 : n / 8;
  if (n > SIZE_MAX - korak) SproziIzjemo(IZJEMA_POMNILNIK);
  return (n + korak) / 128 * 128;
}

namespace {

template <class T>
size_t VMedpomnilnik(T *medpomnilnik, size_t n, const T *format, _locale_t locale, va_list a) {
  int r = VsnprintfL(medpomnilnik, n, format, locale, a);
  if (r >= 0) return static_cast<size_t>(r);
  // A negative result has two meanings: a 0 within the buffer marks a formatting error, while a
  // buffer with no 0 was filled and cut, so a larger size is suggested.
  if (n && (!medpomnilnik || podrobno::PrvaNicla(medpomnilnik, n) < n)) return SIZE_MAX;
  return podrobno::OcenaRoma(n);
}

}  // namespace

size_t FormatirajVMedpomnilnik(char *medpomnilnik, size_t n, const char *format, _locale_t locale, ...) {
  va_list a;
  va_start(a, locale);
  size_t r = VMedpomnilnik(medpomnilnik, n, format, locale, a);
  va_end(a);
  return r;
}

size_t FormatirajVMedpomnilnik(char16_t *medpomnilnik, size_t n, const char16_t *format, _locale_t locale,
                               ...) {
  va_list a;
  va_start(a, locale);
  size_t r = VMedpomnilnik(medpomnilnik, n, format, locale, a);
  va_end(a);
  return r;
}

// ---- resource strings ----

size_t podrobno::NizVira(HMODULE modul, UINT id, LANGID jezik, const char16_t **besedilo) {
  *besedilo = nullptr;
  const LANGID jeziki[] = {jezik, LANG_ENGLISH_US, LANG_NEUTRAL_ID};
  HRSRC vir = nullptr;
  for (LANGID j : jeziki)
    if ((vir = FindResourceExW(modul, RT_STRING, MAKEINTRESOURCEW(id / 16 + 1), j))) break;
  if (!vir) return 0;
  const auto *blok = static_cast<const char16_t *>(LockResource(LoadResource(modul, vir)));
  if (!blok) return 0;
  // A block that ends early holds no more strings.
  size_t enot = SizeofResource(modul, vir) / sizeof(char16_t), i = 0;
  // Strings lie in blocks of 16, each a length unit followed by its text. Id 37 is in block 37 /
  // 16 + 1 = 3, behind 37 % 16 = 5 entries to step over.
  for (UINT k = id % 16; k && i < enot; --k) i += 1 + blok[i];
  if (i >= enot) return 0;
  size_t n = blok[i];
  if (n == 0 || i + 1 + n > enot) return 0;
  const char16_t *t = blok + i + 1;
  // Some tables count a final 0 in the length; the callers want the text alone.
  if (t[n - 1] == 0) --n;
  *besedilo = t;
  return n;
}

size_t FormatirajIzVira(RNizU &cilj, HMODULE modul, UINT id, LANGID jezik, _locale_t locale, ...) {
  // The text in the table need not end with a 0, which formatting relies on, so it is copied into
  // a string first. A missing id gives an empty format.
  RNizU format(modul, id, jezik);
  va_list a;
  va_start(a, locale);
  size_t r = cilj.FormatirajV(format.VrniNiz(), locale, a);
  va_end(a);
  return r;
}
