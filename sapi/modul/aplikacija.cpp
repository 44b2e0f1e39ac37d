/*
 * Starts and stops what the engine objects share, and reads and writes profile integers in the
 * registry. InitInstance brings up the base library before the engine and the plug-in, and
 * ExitInstance takes them down in the opposite order. Nothing is cached between profile calls:
 * each opens its key anew, so a changed value counts from the next read.
 */
#include "sapi/modul/aplikacija.h"

#include "base/jedro/zagon.h"
#include "base/nastavitve/register.h"
#include "engine/interface/vticnik.h"
#include "engine/interface/zagon.h"

namespace {
constexpr char16_t KLJUC_PROFILOV[] = u"Software\\Tavelo\\Oratel\\";
COraMSApp *g_aplikacija = nullptr;
}  // namespace

int32_t NaloziVticnik(HMODULE modul) {
  int32_t s = ZacniStroj(modul);
  if (s < 0) return s;
  s = NaloziVticnikHMM();
  // The engine's own result is dropped here; the caller gets the plug-in's status.
  if (s < 0) KoncajStroj();
  return s;
}

int32_t SprostiVticnik() {
  SprostiVticnikHMM();
  return KoncajStroj();
}

COraWinApp::COraWinApp(HMODULE modul, const char16_t *imeProfila) : modul_(modul) {
  imeProfila_.Nastavi(imeProfila);
}

COraWinApp::~COraWinApp() = default;

bool COraWinApp::InitInstance() {
  if (InicializirajOsn(modul_, modul_) < 0) return false;
  return NaloziVticnik(modul_) >= 0;
}

int COraWinApp::ExitInstance() {
  SprostiVticnik();
  SprostiOsn();
  return 0;
}

// The prefix already ends in a backslash, so one is added only between profile name and section.
void COraWinApp::KljucOdseka(const char16_t *odsek, RNizU &kljuc) const {
  kljuc.Nastavi(KLJUC_PROFILOV);
  kljuc.Dodaj(imeProfila_.VrniNiz(), SIZE_MAX);
  kljuc.Dodaj(u"\\", 1);
  kljuc.Dodaj(odsek, SIZE_MAX);
}

// A negative default comes back as a large unsigned number: -1 as 0xFFFFFFFF.
UINT COraWinApp::GetProfileInt(const char16_t *odsek, const char16_t *vnos, int privzeto) const {
  RNizU pot;
  KljucOdseka(odsek, pot);
  RRegister kljuc;
  unsigned vrednost = 0;
  // Only a stored number counts, not a text that reads as one.
  if (kljuc.Odpri(HKEY_CURRENT_USER, pot.VrniNiz(), KEY_READ) < 0 || kljuc.BeriDWORD(vnos, &vrednost) != 0)
    return static_cast<UINT>(privzeto);
  return vrednost;
}

bool COraWinApp::WriteProfileInt(const char16_t *odsek, const char16_t *vnos, int vrednost) const {
  RNizU pot;
  KljucOdseka(odsek, pot);
  RRegister kljuc;
  return kljuc.Ustvari(HKEY_CURRENT_USER, pot.VrniNiz(), KEY_WRITE) >= 0 &&
         kljuc.ZapisiDWORD(vnos, static_cast<unsigned>(vrednost)) >= 0;
}

COraMSApp::COraMSApp(HMODULE modul, const T_ORAOPISMODULA &opis)
    : COraWinApp(modul, IME_PROFILA_ORAMS), modul_(modul, opis) {
  g_aplikacija = this;
}

COraMSApp::~COraMSApp() { g_aplikacija = nullptr; }

COraMSApp *VrniAplikacijo() { return g_aplikacija; }
