#include "sapi/modul/objekt.h"

#include "sapi/modul/modul.h"

ROraComObjekt::ROraComObjekt() : notranji_(*this), zunanji_(&notranji_) { ZakleniModul(); }

ROraComObjekt::~ROraComObjekt() { OdkleniModul(); }

HRESULT ROraComObjekt::Zgradi(IUnknown *zunanji, REFIID riid, void **objekt) {
  if (zunanji) zunanji_ = zunanji;
  // Creation's own reference keeps the object while FinalConstruct runs and
  // while it is asked for the interface.
  reference_ = 1;
  HRESULT hr = FinalConstruct();
  if (SUCCEEDED(hr)) hr = notranji_.QueryInterface(riid, objekt);
  notranji_.Release();
  return hr;
}

HRESULT ROraComObjekt::RNotranji::QueryInterface(REFIID riid, void **objekt) {
  if (!objekt) return E_POINTER;
  if (IsEqualIID(riid, IID_IUnknown)) {
    AddRef();
    *objekt = static_cast<IUnknown *>(this);
    return S_OK;
  }
  IUnknown *vmesnik = objekt_.VrniVmesnik(riid);
  if (!vmesnik) {
    *objekt = nullptr;
    return E_NOINTERFACE;
  }
  // Counted where the interface counts: on the outer object when aggregated.
  vmesnik->AddRef();
  *objekt = vmesnik;
  return S_OK;
}

ULONG ROraComObjekt::RNotranji::AddRef() { return ++objekt_.reference_; }

ULONG ROraComObjekt::RNotranji::Release() {
  ULONG n = --objekt_.reference_;
  if (n == 0) {
    objekt_.FinalRelease();
    delete &objekt_;
  }
  return n;
}
