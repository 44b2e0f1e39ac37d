// The class factory of one class of the module. The module keeps one
// reference for its life; every further reference holds the module loaded,
// as a lock does.
#pragma once

#include <atomic>

#include "platform/com.h"

// Makes an object of a class: aggregated into `zunanji` when that is not
// null, with the interface riid.
using FnUstvariObjekt = HRESULT (*)(IUnknown *zunanji, REFIID riid, void **objekt);

class ROraTovarna final : public IClassFactory {
 public:
  // With the module's reference.
  explicit ROraTovarna(FnUstvariObjekt ustvari) : ustvari_(ustvari) {}
  ROraTovarna(const ROraTovarna &) = delete;
  ROraTovarna &operator=(const ROraTovarna &) = delete;

  HRESULT QueryInterface(REFIID riid, void **objekt) override;
  ULONG AddRef() override;
  ULONG Release() override;
  // Aggregation is allowed: an outer object must ask for IUnknown
  // (CLASS_E_NOAGGREGATION otherwise).
  HRESULT CreateInstance(IUnknown *zunanji, REFIID riid, void **objekt) override;
  HRESULT LockServer(BOOL zakleni) override;

 private:
  ~ROraTovarna() = default;

  FnUstvariObjekt ustvari_;
  std::atomic<ULONG> reference_{1};
};
