// Start-up and shutdown of the base library: counted, so only the first
// start does the work and only the release that brings the count back to 0
// undoes it. Between them the library keeps its locales, the module's path
// and folder, the resource module, facts about the system, the standard
// handles and the global exception thread.
#pragma once

#include <cstdint>

#include "base/niti/nit.h"
#include "base/niti/sinhro.h"
#include "base/porocila/rokovalnik.h"
#include "platform/locale.h"
#include "platform/win32.h"

// The thread that, once per process start, goes over the reports earlier
// crashes left behind; its object lives until shutdown, since the exception
// filters reach the crash handler through it. The handler's own thread is
// started with it.
class RIzjemeGlobalnaNit : public RNit {
 public:
  RIzjemeGlobalnaNit() : RNit(INVALID_HANDLE_VALUE) {}

  // One pass over the saved reports (PosljiShranjenaPorocila).
  uint32_t Izvajaj(void *argument) override;

  RRokovalnikIzjem rokovalnik;
};

// Starts the library for a module; the resource module holds its texts
// (crash messages, the Accept-Language of requests). Every call, successful
// or not, is paired with one SprostiOsn. NAPAKA_WINSOCK when the socket library
// does not start.
int32_t InicializirajOsn(HMODULE modul, HMODULE virovi);
// True when the count was already 0 and nothing was released.
bool SprostiOsn();
// The start-up count (for tests and diagnostics).
uint64_t VrniStevecOsn();

// Waits under the crash lock for the global exception thread to end: 0 when
// it has, NAPAKA_CASOVNAOMEJITEV on time-out, OPOMBA_NINITIIZJEM when there is no
// thread.
int32_t PocakajNitIzjem(DWORD milisekund);
// The crash lock: a mutex, so a thread that holds it can take it again.
RNevarenOdsek &VrniKljucavnicoIzjem();
// The global exception thread or null; read under the crash lock.
RIzjemeGlobalnaNit *VrniNitIzjem();

// The OS version code, read under the start-up mutex (bits 16-23 the
// family, bits 8-15 the release), and its table.
int32_t VrniRazlicicoOS();
int32_t IzracunajRazlicicoOS(DWORD platforma, DWORD glavna, DWORD podrazlicica);

// True when the one program that loads the library without its crash
// reporter runs this process: the setting ORATEL_EXEMPT_HOST names its file
// (no setting: there is none).
bool JeIzvzetiGostitelj();

// The published state; read without a lock.
HMODULE VrniModulOsn();
HMODULE VrniModulVirov();
// The module's full path and its folder (up to and including the last '/';
// the whole path when there is none); null before the start.
const char16_t *VrniPotModulaOsn();
const char16_t *VrniImenikModula();
// "C" (handed to every locale-taking function of the library), the ANSI
// code page's, the OEM code page's, ".UTF-8" and ".1250".
_locale_t VrniLocaleC();
_locale_t VrniLocaleANSI();
_locale_t VrniLocaleOEM();
_locale_t VrniLocaleUTF8();
_locale_t VrniLocale1250();
// Standard input (0), output (1) and error (2); output and error may be a
// console.
HANDLE VrniStandardniRocaj(int kanal);
bool JeKonzola(int kanal);
