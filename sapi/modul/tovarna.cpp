/*
 * Hands out one class's factory interface and turns creation requests into calls of the stored
 * creation function. Each AddRef pairs a new reference with a module lock; Release gives a lock
 * back unless the count reaches zero, because the initial reference never took one.
 */
#include "sapi/modul/tovarna.h"

#include "sapi/modul/modul.h"

HRESULT ROraTovarna::QueryInterface(REFIID riid, void **objekt) {
  if (!objekt) return E_POINTER;
  if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_IClassFactory)) {
    AddRef();
    *objekt = static_cast<IClassFactory *>(this);
    return S_OK;
  }
  *objekt = nullptr;
  return E_NOINTERFACE;
}

ULONG ROraTovarna::AddRef() {
  ZakleniModul();
  return ++reference_;
}

ULONG ROraTovarna::Release() {
  ULONG n = --reference_;
  if (n == 0)
    delete this;
  else
    OdkleniModul();
  return n;
}

HRESULT ROraTovarna::CreateInstance(IUnknown *zunanji, REFIID riid, void **objekt) {
  if (!objekt) return E_POINTER;
  *objekt = nullptr;
  if (zunanji && !IsEqualIID(riid, IID_IUnknown)) return CLASS_E_NOAGGREGATION;
  return ustvari_(zunanji, riid, objekt);
}

HRESULT ROraTovarna::LockServer(BOOL zakleni) {
  if (zakleni)
    ZakleniModul();
  else
    OdkleniModul();
  return S_OK;
}
