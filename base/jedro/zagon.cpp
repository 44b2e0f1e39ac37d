/*
 * Sets up and tears down the process-wide state of the library, which sits in the single struct g.
 * InicializirajOsn fills it under g_zagon in a fixed order: locales, paths, sockets, system facts,
 * exception thread, standard handles. SprostiOsn empties it again, stopping the exception thread
 * first. The thread pointer and the saved exception filter are changed under g_izjeme, which
 * start-up and shutdown take while they hold g_zagon, so code holding g_izjeme must not go on to
 * ask for g_zagon.
 */
#include "base/jedro/zagon.h"

#include <clocale>
#include <cstring>
#include <new>

#include "base/jedro/kopica.h"
#include "base/jedro/proces.h"
#include "base/nizi/niz.h"
#include "base/nizi/pretvorbe.h"
#include "base/porocila/izjeme.h"
#include "base/porocila/oddajnikizjem.h"
#include "platform/codepage.h"
#include "platform/console.h"
#include "platform/dbghelp.h"
#include "platform/file.h"
#include "platform/process.h"
#include "platform/seh.h"
#include "platform/winsock.h"

namespace {

// Both locks exist from load to unload; the start-up mutex comes first.
RNevarenOdsek g_zagon;
RNevarenOdsek g_izjeme;

struct Stanje {
  uint64_t stevec = 0;
  HMODULE modul = nullptr;
  HMODULE virovi = nullptr;
  char16_t *pot = nullptr;
  char16_t *imenik = nullptr;
  _locale_t c = nullptr, ansi = nullptr, oem = nullptr, utf8 = nullptr, l1250 = nullptr;
  int32_t razlicicaOS = 0;
  WORD arhitektura = 0;
  bool interaktivna = false;
  bool vticnice = false;  // the socket library was started by this start
  HANDLE rocaji[3] = {nullptr, nullptr, nullptr};
  bool konzola[3] = {false, false, false};
  RIzjemeGlobalnaNit *nit = nullptr;
  LPTOP_LEVEL_EXCEPTION_FILTER prejsnjiFilter = nullptr;
};
Stanje g;

// Milliseconds. Shutdown can spend both waits in turn, 5.1 seconds together, with the start-up
// mutex and the crash lock held.
constexpr DWORD kCakanjeObUstavitvi = 100;
constexpr DWORD kCakanjePrekinitve = 5000;

// Names the locale by its code page number, so 1252 becomes ".1252". g.c must exist already,
// because the formatting uses it.
_locale_t LocaleKodneStrani(UINT stran) {
  RNizA ime(".%u", g.c, stran);
  return _create_locale(LC_ALL, ime.VrniNiz());
}

// Fills g.pot and g.imenik with separate NUL-ended blocks, which SprostiOsn hands to SprostiBlok.
void PreberiPot(HMODULE modul) {
  RNizU pot;
  VrniPotModula(modul, pot);
  // konec comes to rest just past the last slash: "/opt/a/lib.so" has d = 13 and konec = 7, which
  // leaves "/opt/a/".
  size_t d = pot.VrniDolzino(), konec = d;
  while (konec > 0 && pot[konec - 1] != u'/') --konec;
  if (konec == 0) konec = d;
  g.pot = static_cast<char16_t *>(DodeliBlok((d + 1) * sizeof(char16_t)));
  std::memcpy(g.pot, pot.VrniNiz(), (d + 1) * sizeof(char16_t));
  g.imenik = static_cast<char16_t *>(DodeliBlok((konec + 1) * sizeof(char16_t)));
  // Unlike the full path above, this copy stops before any terminator, so the NUL is written
  // separately.
  std::memcpy(g.imenik, pot.VrniNiz(), konec * sizeof(char16_t));
  g.imenik[konec] = 0;
}

// The process's window station is the interactive one, or cannot be named.
bool InteraktivnaPostaja() {
  HWINSTA postaja = GetProcessWindowStation();
  if (!postaja) return true;
  DWORD bajtov = 0;
  // Called without a buffer to learn the name's size in bytes; the failure this gives is expected
  // and ignored.
  GetUserObjectInformationW(postaja, UOI_NAME, nullptr, 0, &bajtov);
  RNizU ime;
  char16_t *p = ime.Pripravi(bajtov / 2);
  if (!GetUserObjectInformationW(postaja, UOI_NAME, p, static_cast<DWORD>(ime.VrniKapaciteto() * 2), &bajtov))
    return true;
  // The size covers the terminator as well: "WinSta0" takes 16 bytes, or 8 units, but its length
  // is 7.
  ime.NastaviDolzino(podrobno::PrvaNicla(p, bajtov / 2));
  return PrimerjajNeobcutljivo(ime.VrniNiz(), u"WinSta0", SIZE_MAX, g.c) == 0;
}

// Holds the crash lock throughout, so nobody who takes it sees a thread object whose handler is
// not yet prepared. The filter argument decides whether faults of the whole process are routed
// here too.
void ZazeniNitIzjem(bool filter) {
  RCakalnik c(&g_izjeme);
  g.nit = new (std::nothrow) RIzjemeGlobalnaNit();
  if (!g.nit) SproziIzjemo(IZJEMA_POMNILNIK);
  // Must come before the filter is installed, since a fault after that point needs a working
  // handler.
  g.nit->rokovalnik.Pripravi();
  g.nit->Zazeni(nullptr, 0, 0);
  if (filter) {
    // Faults reach the top-level filter only through the signal handlers.
    InstallStructuredExceptionHandling();
    g.prejsnjiFilter = SetUnhandledExceptionFilter(FiltrirajNeobdelanoIzjemo);
  }
}

void UstaviNitIzjem() {
  RCakalnik c(&g_izjeme);
  if (g.prejsnjiFilter) {
    SetUnhandledExceptionFilter(g.prejsnjiFilter);
    g.prejsnjiFilter = nullptr;
  }
  if (g.nit) {
    // A thread without a handle counts as ended. Otherwise it gets a short wait to finish by
    // itself before it is interrupted.
    bool koncana = !g.nit->ImaRocaj() || g.nit->Cakaj(kCakanjeObUstavitvi) == 0;
    if (!koncana) {
      // A pass still sending cannot be ended from outside: it is asked to
      // stop, which it does at once.
      PrekiniPosiljanjePorocil();
      koncana = g.nit->Cakaj(kCakanjePrekinitve) == 0 || g.nit->Prekini(1) == 0;
    }
    g.nit->Zapri();
    // A thread that runs on (here a running thread cannot be ended from
    // outside) keeps its object: it must not lose it under its feet.
    if (koncana) delete g.nit;
    g.nit = nullptr;
  }
  IzprazniSledNapake();
}

bool Konzola(HANDLE h) {
  DWORD nacin;
  // Bit 0x2 is set for character devices (2) but also for pipes (3), so the type alone does not
  // decide; GetConsoleMode fails for whatever is not a console.
  return h && h != INVALID_HANDLE_VALUE && (GetFileType(h) & 0x2) && GetConsoleMode(h, &nacin);
}

}  // namespace

// ---- the global exception thread ----

uint32_t RIzjemeGlobalnaNit::Izvajaj(void *) { return PosljiShranjenaPorocila(); }

// ---- start-up and shutdown ----

int32_t InicializirajOsn(HMODULE modul, HMODULE virovi) {
  RCakalnik z(&g_zagon);
  // The count rises before any work is done, so a start that fails below still owes its
  // SprostiOsn, which then frees what had been made.
  if (g.stevec++ != 0) return 0;

  // Made first because LocaleKodneStrani formats with it.
  g.c = _create_locale(LC_ALL, "C");
  g.ansi = LocaleKodneStrani(GetACP());
  g.oem = LocaleKodneStrani(GetOEMCP());
  g.utf8 = _create_locale(LC_ALL, ".UTF-8");
  g.l1250 = _create_locale(LC_ALL, ".1250");

  g.modul = modul;
  PreberiPot(modul);
  g.virovi = virovi;

  WSADATA podatki;
  // On failure g.vticnice stays false, which keeps the later SprostiOsn from calling WSACleanup.
  if (WSAStartup(0x0101, &podatki) != 0) return NAPAKA_WINSOCK;
  g.vticnice = true;

  OSVERSIONINFOW razlicica{};
  razlicica.dwOSVersionInfoSize = sizeof razlicica;
  if (!GetVersionExW(&razlicica)) {
    // Worked out before WSACleanup, which may change the thread's last error.
    int32_t status = PretvoriNapako(NAPAKA_RAZLICICA);
    WSACleanup();
    // Cleared so that the paired SprostiOsn does not clean up the sockets a second time.
    g.vticnice = false;
    return status;
  }
  g.razlicicaOS =
      IzracunajRazlicicoOS(razlicica.dwPlatformId, razlicica.dwMajorVersion, razlicica.dwMinorVersion);

  // When NativeMachine gives 0, a value from an earlier start is kept, since shutdown does not
  // clear it; failing that, the build's own machine type is used.
  if (WORD m = NativeMachine())
    g.arhitektura = m;
  else if (!g.arhitektura)
    g.arhitektura = IMAGE_FILE_MACHINE_NATIVE;

  g.interaktivna = InteraktivnaPostaja();

  // The address of this function tells whether the code is part of the program itself. If so, the
  // thread gets the process-wide filter as well; inside another program it runs without the
  // filter, or not at all for the exempt host.
  if (AddressInProgram(reinterpret_cast<const void *>(&InicializirajOsn)))
    ZazeniNitIzjem(true);
  else if (!JeIzvzetiGostitelj())
    ZazeniNitIzjem(false);

  // These handles belong to the process, so shutdown forgets them without closing them. Input is
  // not tested for a console, and JeKonzola(0) stays false.
  g.rocaji[0] = GetStdHandle(STD_INPUT_HANDLE);
  g.rocaji[1] = GetStdHandle(STD_OUTPUT_HANDLE);
  g.rocaji[2] = GetStdHandle(STD_ERROR_HANDLE);
  g.konzola[1] = Konzola(g.rocaji[1]);
  g.konzola[2] = Konzola(g.rocaji[2]);
  return 0;
}

bool SprostiOsn() {
  RCakalnik z(&g_zagon);
  if (g.stevec == 0) return true;
  if (--g.stevec == 0) {
    // Stopped before the sockets, paths and locales go, because its pass may still be sending
    // reports.
    UstaviNitIzjem();
    // Only a start-up of this library's own is cleaned up: a failed one
    // must not end another user's.
    if (g.vticnice) WSACleanup();
    g.vticnice = false;
    SprostiBlok(g.imenik);
    SprostiBlok(g.pot);
    g.imenik = g.pot = nullptr;
    for (_locale_t *l : {&g.l1250, &g.utf8, &g.oem, &g.ansi, &g.c}) {
      if (*l) _free_locale(*l);
      *l = nullptr;
    }
    g.modul = g.virovi = nullptr;
    for (int i = 0; i < 3; ++i) {
      g.rocaji[i] = nullptr;
      g.konzola[i] = false;
    }
  }
  return false;
}

uint64_t VrniStevecOsn() {
  RCakalnik z(&g_zagon);
  return g.stevec;
}

// The lock is kept for the whole wait, so shutdown cannot delete the thread object meanwhile;
// others who need the crash lock wait just as long.
int32_t PocakajNitIzjem(DWORD milisekund) {
  RCakalnik c(&g_izjeme);
  if (!g.nit) return OPOMBA_NINITIIZJEM;
  return g.nit->Cakaj(milisekund);
}

RNevarenOdsek &VrniKljucavnicoIzjem() { return g_izjeme; }
RIzjemeGlobalnaNit *VrniNitIzjem() { return g.nit; }

int32_t VrniRazlicicoOS() {
  RCakalnik z(&g_zagon);
  return g.razlicicaOS;
}

int32_t IzracunajRazlicicoOS(DWORD platforma, DWORD glavna, DWORD podrazlicica) {
  // Platform 1 with minor version 10 gives 0x20200, and platform 2 with version 5.1 gives 0x30400.
  // From major version 6 up only the minor number counts, so 6.1 gives 0x30700 and 10.0 gets the
  // same 0x30600 as 6.0.
  switch (platforma) {
    case 0: return 0x10100;
    case 1: return podrazlicica < 10 ? 0x20100 : podrazlicica < 90 ? 0x20200 : 0x20300;
    case 2:
      if (glavna <= 3) return 0x30100;
      if (glavna == 4) return 0x30200;
      if (glavna == 5) return podrazlicica == 0 ? 0x30300 : podrazlicica == 1 ? 0x30400 : 0x30500;
      return podrazlicica == 0 ? 0x30600 : podrazlicica == 1 ? 0x30700 : 0x30800;
    default: return 0x30500;
  }
}

bool JeIzvzetiGostitelj() {
  char ime[256];
  const DWORD n = GetEnvironmentVariableA("ORATEL_EXEMPT_HOST", ime, sizeof ime);
  // 0 means unset or empty. A result of the buffer's size or more means the name did not fit and
  // the buffer cannot be used.
  if (n == 0 || n >= sizeof ime) return false;
  struct Iskanje {
    const char *ime;
    bool najdeno;
  } iskanje{ime, false};
  // Any loaded object of that file name, the program included.
  EnumerateLoadedModules(
      [](const LOADED_MODULE &modul, void *p) -> BOOL {
        auto *i = static_cast<Iskanje *>(p);
        const char *zadnji = std::strrchr(modul.Path, '/');
        // Overwritten for each module visited, so the walk has to stop at the first match or the
        // next module would reset it. The comparison is case-sensitive.
        i->najdeno = std::strcmp(zadnji ? zadnji + 1 : modul.Path, i->ime) == 0;
        return !i->najdeno;
      },
      &iskanje);
  return iskanje.najdeno;
}

HMODULE VrniModulOsn() { return g.modul; }
HMODULE VrniModulVirov() { return g.virovi; }
const char16_t *VrniPotModulaOsn() { return g.pot; }
const char16_t *VrniImenikModula() { return g.imenik; }
_locale_t VrniLocaleC() { return g.c; }
_locale_t VrniLocaleANSI() { return g.ansi; }
_locale_t VrniLocaleOEM() { return g.oem; }
_locale_t VrniLocaleUTF8() { return g.utf8; }
_locale_t VrniLocale1250() { return g.l1250; }
HANDLE VrniStandardniRocaj(int kanal) { return kanal >= 0 && kanal < 3 ? g.rocaji[kanal] : nullptr; }
bool JeKonzola(int kanal) { return kanal >= 0 && kanal < 3 && g.konzola[kanal]; }
bool JeInteraktivnaPostaja() { return g.interaktivna; }
uint16_t VrniArhitekturo() { return g.arhitektura; }
