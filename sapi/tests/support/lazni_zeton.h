// A voice token for tests over a key of the registry store: its string and
// DWORD values are the token's own; everything else is not implemented.
#pragma once

#include <atomic>
#include <string>

#include "platform/registry.h"
#include "platform/sapi5/vmesniki.h"

namespace oratel_test {

// Values are written through the two Zapisi methods and read through the COM getters; the COM
// setters are unimplemented, so the token is read-only through its interface. Nothing is cached
// here: the key path is the only link to the data, and the key and its values remain after the
// token is gone.
class RLazniZeton final : public ISpObjectToken {
 public:
  // The key under HKEY_CURRENT_USER; created when missing.
  explicit RLazniZeton(std::u16string kljuc);

  // Creates the key if it is gone; a registry failure is not reported and shows only when the
  // value is read back.
  void ZapisiNiz(const char16_t *ime, const std::u16string &vrednost);
  void ZapisiDWORD(const char16_t *ime, DWORD vrednost);

  HRESULT QueryInterface(REFIID riid, void **object) override;
  ULONG AddRef() override { return ++reference_; }
  // Never deletes, whatever the count reaches, so the token may live on the stack; it must outlast
  // every pointer handed out.
  ULONG Release() override { return --reference_; }
  ULONG Reference() const { return reference_; }

  // SPERR_NOT_FOUND for a missing value or one of another type.
  HRESULT GetStringValue(const char16_t *valueName, char16_t **value) override;
  // Leaves the target untouched when the value is not found, unlike GetStringValue, which sets it
  // to null.
  HRESULT GetDWORD(const char16_t *valueName, DWORD *value) override;

  // From here on the methods fail without touching their out-parameters, so callers must not read
  // those.
  HRESULT SetData(const char16_t *, ULONG, const BYTE *) override { return E_NOTIMPL; }
  HRESULT GetData(const char16_t *, ULONG *, BYTE *) override { return E_NOTIMPL; }
  HRESULT SetStringValue(const char16_t *, const char16_t *) override { return E_NOTIMPL; }
  HRESULT SetDWORD(const char16_t *, DWORD) override { return E_NOTIMPL; }
  HRESULT OpenKey(const char16_t *, ISpDataKey **) override { return E_NOTIMPL; }
  HRESULT CreateKey(const char16_t *, ISpDataKey **) override { return E_NOTIMPL; }
  HRESULT DeleteKey(const char16_t *) override { return E_NOTIMPL; }
  HRESULT DeleteValue(const char16_t *) override { return E_NOTIMPL; }
  HRESULT EnumKeys(ULONG, char16_t **) override { return E_NOTIMPL; }
  HRESULT EnumValues(ULONG, char16_t **) override { return E_NOTIMPL; }
  HRESULT SetId(const char16_t *, const char16_t *, BOOL) override { return E_NOTIMPL; }
  HRESULT GetId(char16_t **) override { return E_NOTIMPL; }
  HRESULT GetCategory(ISpObjectTokenCategory **) override { return E_NOTIMPL; }
  HRESULT CreateInstance(IUnknown *, DWORD, REFIID, void **) override { return E_NOTIMPL; }
  HRESULT GetStorageFileName(REFCLSID, const char16_t *, const char16_t *, ULONG, char16_t **) override {
    return E_NOTIMPL;
  }
  HRESULT RemoveStorageFileName(REFCLSID, const char16_t *, BOOL) override { return E_NOTIMPL; }
  HRESULT Remove(const CLSID *) override { return E_NOTIMPL; }
  HRESULT IsUISupported(const char16_t *, void *, ULONG, IUnknown *, BOOL *) override { return E_NOTIMPL; }
  HRESULT DisplayUI(HWND, const char16_t *, const char16_t *, void *, ULONG, IUnknown *) override {
    return E_NOTIMPL;
  }
  HRESULT MatchesAttributes(const char16_t *, BOOL *) override { return E_NOTIMPL; }

 private:
  std::u16string kljuc_;
  // Starts at one for the creating owner, so balanced AddRef and Release calls bring Reference
  // back to 1.
  std::atomic<ULONG> reference_{1};
};

}  // namespace oratel_test
