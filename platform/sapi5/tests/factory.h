// A class factory of the tests' in-process classes: it lives as long as
// the test, so its own references are not counted.
#pragma once

#include "platform/com.h"

template <class T>
class Factory final : public IClassFactory {
 public:
  HRESULT QueryInterface(REFIID riid, void **object) override {
    if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_IClassFactory)) {
      *object = static_cast<IClassFactory *>(this);
      return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
  }
  ULONG AddRef() override { return 2; }
  ULONG Release() override { return 1; }
  HRESULT CreateInstance(IUnknown *, REFIID riid, void **object) override {
    auto *made = new T;
    HRESULT hr = made->QueryInterface(riid, object);
    made->Release();
    return hr;
  }
  HRESULT LockServer(BOOL) override { return S_OK; }
};
