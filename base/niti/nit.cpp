/*
 * Starts and controls threads, and supplies two ready-made bodies: a thread message loop and a
 * listener for debug output. Zazeni passes the object to Zacetek, which calls the process-wide
 * wrapper g_ovoj, and the default wrapper calls Izvajaj. The thread uses the object through a
 * plain pointer, so the object must outlive it.
 */
#include "base/niti/nit.h"

#include <atomic>
#include <cstring>

namespace {

uint32_t NavadenOvoj(RNit &nit, void *argument) { return nit.Izvajaj(argument); }

std::atomic<OvojNiti> g_ovoj{NavadenOvoj};

bool JeRocaj(HANDLE h) { return h != nullptr && h != INVALID_HANDLE_VALUE; }

}  // namespace

// The wrapper is looked up as a thread begins, so a change does not touch threads already inside
// their body. The old one is returned so it can be put back.
OvojNiti NastaviOvojNiti(OvojNiti ovoj) { return g_ovoj.exchange(ovoj ? ovoj : NavadenOvoj); }

// ---- RNit -------------------------------------------------------------------------------------

RNit::~RNit() { RNit::Zapri(); }

HANDLE RNit::Izpusti() {
  id_ = 0;
  return RSisElement::Izpusti();
}

// Closing the handle does not end the thread, which may still be using this object.
int32_t RNit::Zapri() {
  id_ = 0;
  return RSisElement::Zapri();
}

int32_t RNit::Sprosti() { return Zazeni(nullptr, 0, 0); }

int32_t RNit::Cakaj(DWORD milisekund) { return RSinhronizator::Cakaj(milisekund); }

int32_t RNit::Prevzemi(HANDLE h, uint32_t id) {
  rocaj = h;
  id_ = id;
  return 0;
}

unsigned RNit::Zacetek(void *nit) {
  auto *n = static_cast<RNit *>(nit);
  return g_ovoj.load()(*n, n->argument_);
}

int32_t RNit::Zazeni(void *argument, uint32_t zastavice, uint32_t sklad) {
  // Set before the thread exists, because it may run before _beginthreadex returns. For the same
  // reason the body cannot count on rocaj and id_ being set yet.
  argument_ = argument;
  unsigned id = 0;
  uintptr_t h = _beginthreadex(nullptr, sklad, Zacetek, this, zastavice, &id);
  if (h == 0 || h == static_cast<uintptr_t>(-1)) return PretvoriNapako(NAPAKA_ZAGONNITI);
  rocaj = reinterpret_cast<HANDLE>(h);
  id_ = id;
  return 0;
}

int32_t RNit::ZazeniInPocakaj(void *argument, uint32_t zastavice, uint32_t sklad) {
  RDogodek pripravljen(0u);
  // Lives on this stack, so the body must take what it needs before setting the event. A thread
  // created suspended keeps the caller here until it is resumed.
  T_ZAGONNITI zagon{pripravljen.Rocaj(), argument};
  int32_t r = Zazeni(&zagon, zastavice, sklad);
  if (r < 0) return r;
  // The thread's end counts too, so a body that never sets the event
  // cannot leave the caller waiting for ever.
  HANDLE oba[2] = {pripravljen.Rocaj(), rocaj};
  WaitForMultipleObjects(2, oba, FALSE, INFINITE);
  return 0;
}

uint32_t RNit::IzvajajVTejNiti(void *argument) {
  // The invalid handle tells the body that nobody waits for an event.
  T_ZAGONNITI zagon{INVALID_HANDLE_VALUE, argument};
  return Izvajaj(&zagon);
}

int32_t RNit::Zamrzni() {
  return SuspendThread(rocaj) == static_cast<DWORD>(-1) ? PretvoriNapako(NAPAKA_ZAMRZNITEV) : 0;
}

int32_t RNit::Nadaljuj() {
  return ResumeThread(rocaj) == static_cast<DWORD>(-1) ? PretvoriNapako(NAPAKA_NADALJEVANJE) : 0;
}

int32_t RNit::Prekini(uint32_t izhodnaKoda) {
  // The thread ends without any clean-up, and locks it holds are not released properly.
  return TerminateThread(rocaj, izhodnaKoda) ? 0 : PretvoriNapako(NAPAKA_PREKINITEV);
}

int32_t RNit::NastaviPrednost(int prednost) {
  return SetThreadPriority(rocaj, prednost) ? 0 : PretvoriNapako(NAPAKA_PREDNOST);
}

int RNit::VrniPrednost() { return GetThreadPriority(rocaj); }

int32_t RNit::VrniIzhodnoKodo(uint32_t *koda) {
  DWORD k = 0;
  if (!GetExitCodeThread(rocaj, &k)) return PretvoriNapako(NAPAKA_IZHODNAKODA);
  // A thread still running reports STILL_ACTIVE (259) here, also with success.
  if (koda) *koda = k;
  return 0;
}

// ---- RDogNit ----------------------------------------------------------------------------------

uint32_t RDogNit::Izvajaj(void *zagon) {
  auto *z = static_cast<T_ZAGONNITI *>(zagon);
  // Copied before the event is set, because ZazeniInPocakaj may then return and its structure is
  // gone.
  void *argument = z ? z->argument : nullptr;
  MSG msg;
  PeekMessageW(&msg, nullptr, WM_USER, WM_USER, PM_NOREMOVE);  // the queue exists from here
  if (z && JeRocaj(z->dogodek)) SetEvent(z->dogodek);
  uint32_t r = ObZacetku(argument);
  while (r == 0) {
    BOOL g = GetMessageW(&msg, nullptr, 0, 0);
    if (g == -1) {
      r = 0xFFFFFFFFu;
      break;
    }
    // 256 message numbers map to indices 0 to 255; others are dropped. Index 0 ends the loop after
    // it is handled, whatever its result.
    if (msg.message >= SPOROCILO_DOGNITI && msg.message <= SPOROCILO_DOGNITI + 255) {
      uint32_t indeks = msg.message - SPOROCILO_DOGNITI;
      r = ObSporocilu(indeks, msg.wParam, msg.lParam);
      if (indeks == 0) break;
    }
  }
  // Runs even when ObZacetku refused to start, unlike in RDiagNit.
  ObKoncu(argument);
  return r;
}

// ---- RDiagNit ---------------------------------------------------------------------------------

RDiagNit::RDiagNit()
    : zacet(2u), ustavi(2u), medpomnilnik(1u, u"DBWIN_BUFFER_READY"), podatki(0u, u"DBWIN_DATA_READY") {}

RDiagNit::~RDiagNit() { RDiagNit::Zapri(); }

int32_t RDiagNit::Zazeni(void *argument, uint32_t zastavice, uint32_t sklad) {
  // Needed before the thread starts, since the body maps it. A buffer already made by someone else
  // is shared.
  preslikava_ = OpenFileMappingW(FILE_MAP_READ, FALSE, u"DBWIN_BUFFER");
  if (!preslikava_)
    preslikava_ = CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, 4096, u"DBWIN_BUFFER");
  if (!preslikava_) return PretvoriNapako(NAPAKA_ZAGONNITI);
  int32_t r = RNit::Zazeni(argument, zastavice, sklad);
  if (r < 0) {
    CloseHandle(preslikava_);
    preslikava_ = nullptr;
    return r;
  }
  SetThreadPriority(rocaj, THREAD_PRIORITY_TIME_CRITICAL);
  return 0;
}

// Signal ustavi and wait for the thread before this, because the body still maps preslikava_.
int32_t RDiagNit::Zapri() {
  int32_t r = RNit::Zapri();
  if (preslikava_) {
    CloseHandle(preslikava_);
    preslikava_ = nullptr;
  }
  return r;
}

uint32_t RDiagNit::Izvajaj(void *argument) {
  uint32_t r = ObZacetku(argument);
  // Signalled on failure too, so whoever waits for the start is released.
  zacet.Sprosti();
  if (r != 0) return r;
  HANDLE cakaj[2] = {podatki.Rocaj(), ustavi.Rocaj()};
  for (;;) {
    // With both signalled the lower index wins, so pending text is handled before the stop.
    if (WaitForMultipleObjects(2, cakaj, FALSE, INFINITE) != WAIT_OBJECT_0) {
      r = 0;
      break;
    }
    auto *pogled = static_cast<const char *>(MapViewOfFile(preslikava_, FILE_MAP_READ, 0, 0, 0));
    if (!pogled) {
      medpomnilnik.Sprosti();
      r = 1;
      break;
    }
    // A writer need not end its text inside the buffer.
    uint32_t proces;
    // The first 4 of 4096 bytes hold the process id, leaving 4092; the last becomes a NUL, so at
    // most 4091 characters survive.
    char besedilo[4096 - sizeof proces];
    std::memcpy(&proces, pogled, sizeof proces);
    std::memcpy(besedilo, pogled + sizeof proces, sizeof besedilo);
    besedilo[sizeof besedilo - 1] = '\0';
    UnmapViewOfFile(pogled);
    r = ObBesedilu(proces, besedilo);
    // Handed back after ObBesedilu, so a slow handler holds up the writers.
    medpomnilnik.Sprosti();
    if (r != 0) break;
  }
  ObKoncu(argument);
  return r;
}
