/*
 * Sends text to a standard channel, choosing the system call by whether the channel is a console.
 * Formatted and resource texts end up in the two Izpisi functions, which return 0 for a missing
 * handle or empty text. Only wide text bound for a file or pipe is converted; narrow text goes out
 * byte for byte.
 */
#include "base/tokovi/izpis.h"

#include "base/jedro/kopica.h"
#include "base/jedro/zagon.h"
#include "base/nizi/niz.h"
#include "base/viri/viri.h"
#include "platform/codepage.h"
#include "platform/console.h"
#include "platform/file.h"

namespace {

// Room the formatted text starts with.
constexpr size_t kZacetniProstor = 1000;

// WideCharToMultiByte takes a signed 32-bit length, hence this ceiling; units beyond it are not
// written.
DWORD Enot(size_t n) { return n > 0x7FFFFFFF ? 0x7FFFFFFF : static_cast<DWORD>(n); }

}  // namespace

size_t Izpisi(int kanal, const char *besedilo, size_t n) {
  HANDLE h = VrniStandardniRocaj(kanal);
  DWORD m = Enot(DolzinaDo(besedilo, n)), napisano = 0;
  if (!h || h == INVALID_HANDLE_VALUE || m == 0) return 0;
  BOOL ok = JeKonzola(kanal) ? WriteConsoleA(h, besedilo, m, &napisano, nullptr)
                             : WriteFile(h, besedilo, m, &napisano, nullptr);
  return ok ? napisano : 0;
}

size_t Izpisi(int kanal, const char16_t *besedilo, size_t n) {
  HANDLE h = VrniStandardniRocaj(kanal);
  DWORD m = Enot(DolzinaDo(besedilo, n)), napisano = 0;
  if (!h || h == INVALID_HANDLE_VALUE || m == 0) return 0;
  if (JeKonzola(kanal)) return WriteConsoleW(h, besedilo, m, &napisano, nullptr) ? napisano : 0;
  UINT stran = GetConsoleOutputCP();
  // With no buffer this call only measures. Units and bytes differ: é is one unit but two bytes in
  // code page 65001.
  int bajtov = WideCharToMultiByte(stran, 0, besedilo, static_cast<int>(m), nullptr, 0, nullptr, nullptr);
  if (bajtov <= 0) return 0;
  char *blok = static_cast<char *>(DodeliBlok(static_cast<size_t>(bajtov) + 1));
  WideCharToMultiByte(stran, 0, besedilo, static_cast<int>(m), blok, bajtov, nullptr, nullptr);
  BOOL ok = WriteFile(h, blok, static_cast<DWORD>(bajtov), &napisano, nullptr);
  // Freed before the result is looked at, so a failed write does not leak it.
  SprostiBlok(blok);
  return ok ? napisano : 0;
}

size_t IzpisiVir(int kanal, HMODULE modul, UINT id, LANGID jezik) {
  const char16_t *besedilo = nullptr;
  size_t n = VrniNizVira(modul, id, &besedilo, jezik);
  return n ? Izpisi(kanal, besedilo, n) : 0;
}

size_t IzpisiFormatirano(int kanal, const char *format, _locale_t locale, va_list args) {
  RNizA s;
  s.Pripravi(kZacetniProstor);
  s.FormatirajV(format, locale, args);
  return Izpisi(kanal, s.VrniNiz(), s.VrniDolzino());
}

size_t IzpisiFormatirano(int kanal, const char16_t *format, _locale_t locale, va_list args) {
  RNizU s;
  s.Pripravi(kZacetniProstor);
  s.FormatirajV(format, locale, args);
  return Izpisi(kanal, s.VrniNiz(), s.VrniDolzino());
}

size_t IzpisiFormatiranoVir(int kanal, HMODULE modul, UINT id, LANGID jezik, _locale_t locale, va_list args) {
  const char16_t *besedilo = nullptr;
  size_t n = VrniNizVira(modul, id, &besedilo, jezik);
  if (n == 0) return 0;
  // String resources are counted, not zero-terminated, so the text is copied before it serves as a
  // C-string format.
  RNizU format(besedilo, n);
  return IzpisiFormatirano(kanal, format.VrniNiz(), locale, args);
}
