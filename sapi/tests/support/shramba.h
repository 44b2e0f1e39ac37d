// Reading the registry store in tests: a value's text, whether a key
// exists, and the text form of both roots.
#pragma once

#include <string>

#include "platform/registry.h"

namespace oratel_test {

// A string value ("" for the default one); "<none>" when the key or the
// value is missing or holds no string.
inline std::u16string Vrednost(HKEY koren, const std::u16string &kljuc, const char16_t *ime = nullptr) {
  HKEY k;
  if (RegOpenKeyExW(koren, kljuc.c_str(), 0, KEY_READ, &k) != ERROR_SUCCESS) return u"<none>";
  char16_t besedilo[1024] = {};
  DWORD tip = 0, velikost = sizeof besedilo - sizeof(char16_t);
  LONG e = RegQueryValueExW(k, ime, nullptr, &tip, reinterpret_cast<BYTE *>(besedilo), &velikost);
  RegCloseKey(k);
  if (e != ERROR_SUCCESS || tip != REG_SZ) return u"<none>";
  return std::u16string(besedilo, velikost / sizeof(char16_t)).c_str();
}

inline bool ImaKljuc(HKEY koren, const std::u16string &kljuc) {
  HKEY k;
  if (RegOpenKeyExW(koren, kljuc.c_str(), 0, KEY_READ, &k) != ERROR_SUCCESS) return false;
  RegCloseKey(k);
  return true;
}

inline void ZapisiNiz(HKEY koren, const std::u16string &kljuc, const char16_t *ime,
                      const std::u16string &niz) {
  HKEY k;
  if (RegCreateKeyExW(koren, kljuc.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, &k, nullptr) != ERROR_SUCCESS)
    return;
  RegSetValueExW(k, ime, 0, REG_SZ, reinterpret_cast<const BYTE *>(niz.c_str()),
                 static_cast<DWORD>((niz.size() + 1) * sizeof(char16_t)));
  RegCloseKey(k);
}

// Both roots as text (empty roots give nothing).
inline std::string Shramba() {
  std::string vse, del;
  if (RegExportText(HKEY_LOCAL_MACHINE, nullptr, del) == ERROR_SUCCESS) vse += del;
  if (RegExportText(HKEY_CURRENT_USER, nullptr, del) == ERROR_SUCCESS) vse += del;
  return vse;
}

}  // namespace oratel_test
