// The engine library's exports: its start and stop, which the module loader
// calls after the first load and before the last unload, and the four
// exports of an in-process COM server. The classes come from the object
// map of the build (g_opisOraMS).
#include <new>

#include "base/jedro/zagon.h"
#include "base/porocila/izjeme.h"
#include "platform/seh.h"
#include "sapi/modul/aplikacija.h"
#include "sapi/modul/registrarnit.h"

extern const T_ORAOPISMODULA g_opisOraMS;

#define ORAMS_IZVOZ extern "C" __attribute__((visibility("default")))

// The ANSI code page, which 8-bit text converts by, is UTF-8 here already.
ORAMS_IZVOZ BOOL OratelDllStart(HMODULE jaz) {
  auto *aplikacija = new (std::nothrow) COraMSApp(jaz, g_opisOraMS);
  if (!aplikacija) return FALSE;
  if (!aplikacija->InitInstance()) {
    aplikacija->ExitInstance();
    delete aplikacija;
    return FALSE;
  }
  return TRUE;
}

ORAMS_IZVOZ void OratelDllStop(HMODULE) {
  COraMSApp *aplikacija = VrniAplikacijo();
  if (!aplikacija) return;
  aplikacija->ExitInstance();
  // The module with the application: its cached factories go last.
  delete aplikacija;
}

ORAMS_IZVOZ HRESULT DllGetClassObject(REFCLSID clsid, REFIID riid, void **objekt) {
  ExceptionGuard varuh(FiltrirajIzjemo);
  COraMSApp *aplikacija = VrniAplikacijo();
  if (!aplikacija) {
    if (objekt) *objekt = nullptr;
    return CLASS_E_CLASSNOTAVAILABLE;
  }
  return aplikacija->VrniModulCOM().VrniRazrednik(clsid, riid, objekt);
}

ORAMS_IZVOZ HRESULT DllCanUnloadNow() {
  ExceptionGuard varuh(FiltrirajIzjemo);
  COraMSApp *aplikacija = VrniAplikacijo();
  if (aplikacija && aplikacija->VrniModulCOM().LahkoRazlozi() != S_OK) return S_FALSE;
  // A crash report still being written must not lose its code.
  PocakajNitIzjem(INFINITE);
  return S_OK;
}

namespace {
HRESULT Registracija(bool registriraj) {
  COraMSApp *aplikacija = VrniAplikacijo();
  if (!aplikacija) return E_UNEXPECTED;
  HRESULT hr = ZazeniRegistracijo(aplikacija->VrniModulCOM(), registriraj, true);
  PocakajNitIzjem(INFINITE);
  return hr;
}
}  // namespace

ORAMS_IZVOZ HRESULT DllRegisterServer() {
  ExceptionGuard varuh(FiltrirajIzjemo);
  return Registracija(true);
}

ORAMS_IZVOZ HRESULT DllUnregisterServer() {
  ExceptionGuard varuh(FiltrirajIzjemo);
  return Registracija(false);
}
