// The COM classes of the module: one base that counts references, answers
// IUnknown, delegates to an outer object when the object is aggregated, and
// holds the module loaded while the object lives.
//
// A class derives from its interfaces and ROraComObjekt, names its
// interfaces in VrniVmesnik and is created as RComObjekt<class>, which
// routes the IUnknown methods of all its interfaces here:
//
//   class CRazred : public ISequentialStream, public ROraComObjekt {
//     IUnknown *VrniVmesnik(REFIID riid) override {
//       if (IsEqualIID(riid, IID_ISequentialStream)) return static_cast<ISequentialStream *>(this);
//       return nullptr;
//     }
//     ...
//   };
//   ROraComObjekt::Ustvari<CRazred>(zunanji, riid, &objekt);
#pragma once

#include <atomic>
#include <new>

#include "platform/com.h"

class ROraComObjekt {
 public:
  ROraComObjekt(const ROraComObjekt &) = delete;
  ROraComObjekt &operator=(const ROraComObjekt &) = delete;

  // Creates an object of class T, aggregated into `zunanji` when that is
  // not null (then only IUnknown may be asked for, and the object's own
  // IUnknown comes back). A failing FinalConstruct destroys the object
  // (FinalRelease runs) and is the result; *objekt is null on failure.
  template <class T>
  static HRESULT Ustvari(IUnknown *zunanji, REFIID riid, void **objekt);

 protected:
  ROraComObjekt();
  virtual ~ROraComObjekt();

  // The interface pointer for riid as an IUnknown of that interface, null
  // when the class has none; IUnknown itself is answered here.
  virtual IUnknown *VrniVmesnik(REFIID riid) = 0;
  // After construction, holding one reference.
  virtual HRESULT FinalConstruct() { return S_OK; }
  // Before destruction.
  virtual void FinalRelease() {}

  // What every interface of the object answers: the outer object's
  // methods, or the object's own.
  HRESULT ZunanjiQueryInterface(REFIID riid, void **objekt) { return zunanji_->QueryInterface(riid, objekt); }
  ULONG ZunanjiAddRef() { return zunanji_->AddRef(); }
  ULONG ZunanjiRelease() { return zunanji_->Release(); }

 private:
  // The object's own IUnknown, which never delegates.
  class RNotranji final : public IUnknown {
   public:
    explicit RNotranji(ROraComObjekt &objekt) : objekt_(objekt) {}
    HRESULT QueryInterface(REFIID riid, void **objekt) override;
    ULONG AddRef() override;
    ULONG Release() override;

   private:
    ROraComObjekt &objekt_;
  };

  HRESULT Zgradi(IUnknown *zunanji, REFIID riid, void **objekt);

  RNotranji notranji_;
  IUnknown *zunanji_;
  std::atomic<ULONG> reference_{0};
};

// The most derived class of every object: routes the IUnknown methods of
// all of T's interfaces to the outer or own IUnknown.
template <class T>
class RComObjekt final : public T {
 public:
  using T::T;
  HRESULT QueryInterface(REFIID riid, void **objekt) override {
    return this->ZunanjiQueryInterface(riid, objekt);
  }
  ULONG AddRef() override { return this->ZunanjiAddRef(); }
  ULONG Release() override { return this->ZunanjiRelease(); }
};

template <class T>
HRESULT ROraComObjekt::Ustvari(IUnknown *zunanji, REFIID riid, void **objekt) {
  if (!objekt) return E_POINTER;
  *objekt = nullptr;
  if (zunanji && !IsEqualIID(riid, IID_IUnknown)) return CLASS_E_NOAGGREGATION;
  ROraComObjekt *o = new (std::nothrow) RComObjekt<T>();
  if (!o) return E_OUTOFMEMORY;
  return o->Zgradi(zunanji, riid, objekt);
}
