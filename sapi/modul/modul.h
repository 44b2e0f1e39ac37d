// The COM module: its object map (the classes it serves, each with its
// registration script), their class factories, the lock count that keeps
// it loaded, and the registration of the map and the type library.
#pragma once

#include <atomic>
#include <cstddef>

#include "base/niti/sinhro.h"
#include "base/zbirke/tabela.h"
#include "platform/com.h"
#include "platform/typelib.h"
#include "sapi/modul/tovarna.h"

// The module's lock count: objects, factories held by callers and
// LockServer. Changed atomically.
LONG ZakleniModul();
LONG OdkleniModul();
LONG VrniZaklepeModula();

// One class of the object map.
struct T_ORARAZRED {
  const CLSID *clsid;
  // Its script, a "REGISTRY" resource of the module.
  UINT skripta;
  // Null for a class this build does not have yet: it is registered, but
  // no factory is given for it.
  FnUstvariObjekt ustvari;
};

// What a module is made of.
struct T_ORAOPISMODULA {
  const T_ORARAZRED *razredi;
  size_t steviloRazredov;
  // Registered before the classes and removed with them; its result is not
  // examined. 0 for none.
  UINT skriptaModula;
  // Null for none.
  const TypeLibrary *knjiznica;
  // The application identity, %APPID% of the scripts.
  const char16_t *appId;
};

class COraMSModule {
 public:
  COraMSModule(HMODULE modul, const T_ORAOPISMODULA &opis);
  COraMSModule(const COraMSModule &) = delete;
  COraMSModule &operator=(const COraMSModule &) = delete;
  // Releases the factories.
  ~COraMSModule();

  HMODULE VrniModul() const { return modul_; }

  // The factory of a class of the map for the interface riid, made on the
  // first request and kept. E_POINTER for a null out pointer;
  // CLASS_E_CLASSNOTAVAILABLE for a class not in the map, one without a
  // factory, or a factory without the interface.
  HRESULT VrniRazrednik(REFCLSID clsid, REFIID riid, void **objekt);
  // S_FALSE while the lock count is not 0, else S_OK.
  HRESULT LahkoRazlozi() const;

  // One script of the module with the replacements every script gets:
  // MODULE (the module's full path), FILE (its file name) and APPID;
  // apostrophes in the first two doubled.
  HRESULT PosodobiRegister(UINT skripta, bool registriraj) const;
  // The module's script (not examined), then every class's script in map
  // order and, when asked, the type library; the first failure ends it.
  HRESULT Registriraj(bool knjiznica) const;
  HRESULT Odregistriraj(bool knjiznica) const;

 private:
  HRESULT IzvediRazrede(bool registriraj) const;

  HMODULE modul_;
  const T_ORAOPISMODULA &opis_;
  // The first creation of a factory is made under it.
  RNevarenOdsek kljucavnica_;
  RTabela<std::atomic<ROraTovarna *>> tovarne_;
};
