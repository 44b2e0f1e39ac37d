/*
 * Answers whether a kind of settings UI is supported and passes a display request for that kind on
 * to PrikaziList. Both entry points decide through the same helper, so they cannot disagree about
 * the type. Display requests on one object run one at a time under its lock.
 */
#include "sapi/nastavitve/vmesnik.h"

#include <string_view>

#include "base/porocila/izjeme.h"
#include "platform/seh.h"

namespace {
bool JeNastavitevStroja(const char16_t *vrsta) {
  // Compares the characters, not the pointers. The view measures the string up to its terminator,
  // so both callers reject null before coming here.
  return std::u16string_view(vrsta) == SPDUI_EngineProperties;
}
}  // namespace

HRESULT CUporabniskiVmesnik::Ustvari(IUnknown *zunanji, REFIID riid, void **objekt) {
  return ROraComObjekt::Ustvari<CUporabniskiVmesnik>(zunanji, riid, objekt);
}

IUnknown *CUporabniskiVmesnik::VrniVmesnik(REFIID riid) {
  if (IsEqualIID(riid, IID_ISpTokenUI)) return static_cast<ISpTokenUI *>(this);
  return nullptr;
}

HRESULT CUporabniskiVmesnik::IsUISupported(const char16_t *typeOfUI, void *, ULONG, IUnknown *,
                                           BOOL *supported) {
  ExceptionGuard varuh(FiltrirajIzjemo);
  if (!typeOfUI || !supported) return E_INVALIDARG;
  *supported = JeNastavitevStroja(typeOfUI) ? TRUE : FALSE;
  return S_OK;
}

HRESULT CUporabniskiVmesnik::DisplayUI(HWND parent, const char16_t *, const char16_t *typeOfUI, void *, ULONG,
                                       ISpObjectToken *, IUnknown *) {
  ExceptionGuard varuh(FiltrirajIzjemo);
  RCakalnik zaklenjeno(&kljucavnica_);
  if (!typeOfUI) return E_INVALIDARG;
  if (!JeNastavitevStroja(typeOfUI)) return S_OK;
  return PrikaziList(parent);
}

// NEUTRAL-BODY: the sheet with its two pages and the UI-language page.
HRESULT CUporabniskiVmesnik::PrikaziList(HWND) { return E_NOTIMPL; }
