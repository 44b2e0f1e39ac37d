#include "sapi/modul/registrarnit.h"

#include "sapi/modul/modul.h"

uint32_t ROraRegistrarNit::Izvajaj(void *registriraj) {
  // The module's own class factories have nothing to register beyond the
  // object map's scripts.
  HRESULT hr = registriraj ? modul_.Registriraj(knjiznica_) : modul_.Odregistriraj(knjiznica_);
  return static_cast<uint32_t>(hr);
}

HRESULT ZazeniRegistracijo(const COraMSModule &modul, bool registriraj, bool knjiznica) {
  ROraRegistrarNit nit(modul, knjiznica);
  if (nit.Zazeni(registriraj ? &nit : nullptr, 0, SKLAD_REGISTRACIJE) < 0) return E_FAIL;
  uint32_t koda = 0;
  HRESULT hr =
      nit.Cakaj(INFINITE) == 0 && nit.VrniIzhodnoKodo(&koda) >= 0 ? static_cast<HRESULT>(koda) : E_FAIL;
  nit.Zapri();
  return hr;
}
