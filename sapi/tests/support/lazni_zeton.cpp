/*
 * Backs a voice token with one key under the current user's registry. Writes go through Zapisi and
 * reads through Beri, each opening and closing the key for itself, so no handle outlives a call
 * and a value changed in the store shows up at the next read. The getters add the type check and
 * turn a failed read into SPERR_NOT_FOUND.
 */
#include "sapi/tests/support/lazni_zeton.h"

#include <cstring>
#include <vector>

namespace oratel_test {

namespace {
// The value's bytes and type; false when the key or the value is missing.
bool Beri(const std::u16string &kljuc, const char16_t *ime, DWORD *tip, std::vector<BYTE> &podatki) {
  HKEY k;
  if (RegOpenKeyExW(HKEY_CURRENT_USER, kljuc.c_str(), 0, KEY_READ, &k) != ERROR_SUCCESS) return false;
  DWORD velikost = 0;
  // This query only asks for the size; the second fills a buffer of that size, and the vector is
  // then cut to the bytes delivered.
  LONG e = RegQueryValueExW(k, ime, nullptr, tip, nullptr, &velikost);
  if (e == ERROR_SUCCESS) {
    podatki.resize(velikost);
    e = RegQueryValueExW(k, ime, nullptr, tip, podatki.data(), &velikost);
    podatki.resize(velikost);
  }
  RegCloseKey(k);
  return e == ERROR_SUCCESS;
}

void Zapisi(const std::u16string &kljuc, const char16_t *ime, DWORD tip, const void *podatki,
            DWORD velikost) {
  HKEY k;
  if (RegCreateKeyExW(HKEY_CURRENT_USER, kljuc.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, &k, nullptr) !=
      ERROR_SUCCESS)
    return;
  RegSetValueExW(k, ime, 0, tip, static_cast<const BYTE *>(podatki), velikost);
  RegCloseKey(k);
}
}  // namespace

RLazniZeton::RLazniZeton(std::u16string kljuc) : kljuc_(std::move(kljuc)) {
  HKEY k;
  // Uses the member, since the parameter has been moved from. An existing key is opened with its
  // values kept.
  if (RegCreateKeyExW(HKEY_CURRENT_USER, kljuc_.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, &k, nullptr) ==
      ERROR_SUCCESS)
    RegCloseKey(k);
}

void RLazniZeton::ZapisiNiz(const char16_t *ime, const std::u16string &vrednost) {
  // The size counts the terminator: "abc" is stored as 8 bytes.
  Zapisi(kljuc_, ime, REG_SZ, vrednost.c_str(), static_cast<DWORD>((vrednost.size() + 1) * sizeof(char16_t)));
}

void RLazniZeton::ZapisiDWORD(const char16_t *ime, DWORD vrednost) {
  Zapisi(kljuc_, ime, REG_DWORD, &vrednost, sizeof vrednost);
}

HRESULT RLazniZeton::QueryInterface(REFIID riid, void **object) {
  if (!object) return E_POINTER;
  if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_ISpDataKey) ||
      IsEqualIID(riid, IID_ISpObjectToken)) {
    *object = static_cast<ISpObjectToken *>(this);
    AddRef();
    return S_OK;
  }
  *object = nullptr;
  return E_NOINTERFACE;
}

HRESULT RLazniZeton::GetStringValue(const char16_t *valueName, char16_t **value) {
  if (!value) return E_POINTER;
  *value = nullptr;
  DWORD tip = 0;
  std::vector<BYTE> podatki;
  if (!Beri(kljuc_, valueName, &tip, podatki) || tip != REG_SZ) return SPERR_NOT_FOUND;
  size_t n = podatki.size() / sizeof(char16_t);
  // One unit more than was stored, so the result is terminated even if the stored data is not:
  // "abc" with its terminator gives n = 4 and 10 bytes. The caller frees it with CoTaskMemFree.
  auto *niz = static_cast<char16_t *>(CoTaskMemAlloc((n + 1) * sizeof(char16_t)));
  if (!niz) return E_OUTOFMEMORY;
  std::memcpy(niz, podatki.data(), n * sizeof(char16_t));
  niz[n] = 0;
  *value = niz;
  return S_OK;
}

HRESULT RLazniZeton::GetDWORD(const char16_t *valueName, DWORD *value) {
  if (!value) return E_POINTER;
  DWORD tip = 0;
  std::vector<BYTE> podatki;
  if (!Beri(kljuc_, valueName, &tip, podatki) || tip != REG_DWORD || podatki.size() != sizeof(DWORD))
    return SPERR_NOT_FOUND;
  std::memcpy(value, podatki.data(), sizeof(DWORD));
  return S_OK;
}

}  // namespace oratel_test
