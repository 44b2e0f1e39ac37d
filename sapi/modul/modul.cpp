/*
 * Hands out class factories, counts what keeps the library loaded and runs the registration
 * scripts. A class's position in the object map also picks its slot in tovarne_, which
 * VrniRazrednik fills on the first request and the destructor empties. Registration and removal
 * share one path: IzvediRazrede walks the map and PosodobiRegister runs each script.
 */
#include "sapi/modul/modul.h"

#include "base/jedro/proces.h"
#include "base/nizi/niz.h"
#include "sapi/registracija/registrar.h"

namespace {
std::atomic<LONG> g_zaklepi{0};

// The module's path, its folder (without the last '/') and its file name.
void PotModula(HMODULE modul, RNizU &pot, RNizU &imenik, RNizU &datoteka) {
  VrniPotModula(modul, pot);
  // "/opt/a/b.dll" stops at zadnja = 7: folder "/opt/a", file "b.dll". Without a '/' the folder is
  // empty and the whole path is the file name.
  size_t zadnja = pot.VrniDolzino();
  while (zadnja > 0 && pot[zadnja - 1] != u'/') --zadnja;
  imenik.Nastavi(pot.VrniNiz(), zadnja > 0 ? zadnja - 1 : 0);
  datoteka.Nastavi(pot.VrniNiz() + zadnja, SIZE_MAX);
}
}  // namespace

LONG ZakleniModul() { return ++g_zaklepi; }
LONG OdkleniModul() { return --g_zaklepi; }
LONG VrniZaklepeModula() { return g_zaklepi; }

// opis_ is kept as a reference, so the description must outlive the module object.
COraMSModule::COraMSModule(HMODULE modul, const T_ORAOPISMODULA &opis)
    : modul_(modul), opis_(opis), tovarne_(opis.steviloRazredov) {}

COraMSModule::~COraMSModule() {
  for (auto &t : tovarne_)
    if (ROraTovarna *tovarna = t.exchange(nullptr)) tovarna->Release();
}

HRESULT COraMSModule::VrniRazrednik(REFCLSID clsid, REFIID riid, void **objekt) {
  if (!objekt) return E_POINTER;
  *objekt = nullptr;
  size_t i = 0;
  while (i < opis_.steviloRazredov && !IsEqualCLSID(*opis_.razredi[i].clsid, clsid)) ++i;
  if (i == opis_.steviloRazredov || !opis_.razredi[i].ustvari) return CLASS_E_CLASSNOTAVAILABLE;
  // This acquire pairs with the release store below: a thread that sees the pointer also sees the
  // finished factory, and needs no lock.
  ROraTovarna *tovarna = tovarne_[i].load(std::memory_order_acquire);
  if (!tovarna) {
    RCakalnik c(&kljucavnica_);
    // Looked at again, since another thread may have made the factory while this one waited for
    // the lock.
    tovarna = tovarne_[i].load(std::memory_order_acquire);
    if (!tovarna) {
      tovarna = new (std::nothrow) ROraTovarna(opis_.razredi[i].ustvari);
      if (!tovarna) return E_OUTOFMEMORY;
      tovarne_[i].store(tovarna, std::memory_order_release);
    }
  }
  // A refused interface still leaves the new factory in its slot for later requests.
  return SUCCEEDED(tovarna->QueryInterface(riid, objekt)) ? S_OK : CLASS_E_CLASSNOTAVAILABLE;
}

HRESULT COraMSModule::LahkoRazlozi() const { return VrniZaklepeModula() == 0 ? S_OK : S_FALSE; }

HRESULT COraMSModule::PosodobiRegister(UINT skripta, bool registriraj) const {
  RNizU pot, imenik, datoteka, besedilo;
  PotModula(modul_, pot, imenik, datoteka);
  ROraRegistrar registrar;
  PodvojiApostrofe(pot.VrniNiz(), besedilo);
  registrar.DodajZamenjavo(u"MODULE", besedilo.VrniNiz());
  besedilo.Pocisti();
  PodvojiApostrofe(datoteka.VrniNiz(), besedilo);
  registrar.DodajZamenjavo(u"FILE", besedilo.VrniNiz());
  registrar.DodajZamenjavo(u"APPID", opis_.appId);
  return registrar.IzvediVir(modul_, skripta, registriraj);
}

HRESULT COraMSModule::IzvediRazrede(bool registriraj) const {
  for (size_t i = 0; i < opis_.steviloRazredov; ++i) {
    HRESULT hr = PosodobiRegister(opis_.razredi[i].skripta, registriraj);
    // Classes already handled stay as they are; nothing is rolled back.
    if (FAILED(hr)) return hr;
  }
  return S_OK;
}

HRESULT COraMSModule::Registriraj(bool knjiznica) const {
  if (opis_.skriptaModula) PosodobiRegister(opis_.skriptaModula, true);
  HRESULT hr = IzvediRazrede(true);
  if (SUCCEEDED(hr) && knjiznica && opis_.knjiznica) {
    RNizU pot, imenik, datoteka;
    PotModula(modul_, pot, imenik, datoteka);
    hr = RegisterTypeLibrary(*opis_.knjiznica, pot.VrniNiz(), imenik.VrniNiz());
  }
  return hr;
}

HRESULT COraMSModule::Odregistriraj(bool knjiznica) const {
  if (opis_.skriptaModula) PosodobiRegister(opis_.skriptaModula, false);
  HRESULT hr = IzvediRazrede(false);
  // When a class script fails, the type library stays registered.
  if (SUCCEEDED(hr) && knjiznica && opis_.knjiznica) hr = UnRegisterTypeLibrary(*opis_.knjiznica);
  return hr;
}
