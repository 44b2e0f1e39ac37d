#include "base/porocila/izjeme.h"

#include <atomic>
#include <cstring>

#include "base/jedro/zagon.h"
#include "base/niti/nit.h"
#include "base/niti/sinhro.h"
#include "base/nizi/niz.h"
#include "base/porocila/rokovalnik.h"
#include "platform/codepage.h"
#include "platform/crashhandoff.h"
#include "platform/heap.h"
#include "platform/process.h"

namespace {

// One text: links towards the older and the newer neighbour, then the units
// with their 0, in one heap block.
struct SledNapake {
  SledNapake *starejsi;
  SledNapake *novejsi;
  char16_t *Besedilo() { return reinterpret_cast<char16_t *>(this + 1); }
};
static_assert(sizeof(SledNapake) == 16);

// A circle through the links; `najnovejsi->novejsi` is the oldest.
SledNapake *g_najnovejsi = nullptr;
uint64_t g_stevilo = 0;

// Size of a node for `dolzina` units, 0 when it overflows.
size_t VelikostVozla(size_t dolzina) {
  if (dolzina > (SIZE_MAX - sizeof(SledNapake)) / sizeof(char16_t) - 1) return 0;
  return sizeof(SledNapake) + (dolzina + 1) * sizeof(char16_t);
}

SledNapake *NovVozel(size_t dolzina, int32_t *status) {
  const size_t velikost = VelikostVozla(dolzina);
  if (velikost == 0) {
    *status = NAPAKA_ARGUMENT;
    return nullptr;
  }
  auto *v = static_cast<SledNapake *>(HeapAlloc(VrniKopico(), 0, velikost));
  *status = v ? 0 : NAPAKA_POMNILNIK;
  if (v) v->Besedilo()[dolzina] = 0;
  return v;
}

void DodajVSled(SledNapake *v) {
  RCakalnik c(&VrniKljucavnicoIzjem());
  if (!g_najnovejsi) {
    v->starejsi = v->novejsi = v;
  } else {
    SledNapake *najstarejsi = g_najnovejsi->novejsi;
    v->starejsi = g_najnovejsi;
    v->novejsi = najstarejsi;
    g_najnovejsi->novejsi = v;
    najstarejsi->starejsi = v;
  }
  g_najnovejsi = v;
  if (g_stevilo < NAJVEC_SLEDI_NAPAKE) {
    ++g_stevilo;
    return;
  }
  SledNapake *odvec = v->novejsi;
  v->novejsi = odvec->novejsi;
  odvec->novejsi->starejsi = v;
  HeapFree(VrniKopico(), 0, odvec);
}

// --- the filters ---

// The kernel id of the thread whose crash is being reported (0: none), and
// of the crash handler's thread. Plain atomics: the filters run inside
// signal handlers.
std::atomic<DWORD> g_porocevalec{0};
std::atomic<DWORD> g_rokovalnik{0};

// A second crash waits for the first report to end the process; this long
// at most.
constexpr DWORD kCakanjeDrugeNapake = static_cast<DWORD>(RRokovalnikIzjem::kNajdaljeObdelava + 60000);

// A crash ends the process with exit code -1.
constexpr UINT kKonecProcesa = static_cast<UINT>(-1);

[[noreturn]] void Filtriraj(EXCEPTION_POINTERS *izjema) {
  const DWORD jaz = CrashThreadId();
  DWORD prej = 0;
  if (!g_porocevalec.compare_exchange_strong(prej, jaz)) {
    // The reporting thread crashed again, or the handler crashed on its
    // report: nobody is left to wait for.
    if (prej == jaz || g_rokovalnik.load() == jaz) TerminateCurrentProcess(kKonecProcesa);
    CrashPause(kCakanjeDrugeNapake);
    TerminateCurrentProcess(kKonecProcesa);
  }
  if (g_rokovalnik.load() == jaz) TerminateCurrentProcess(kKonecProcesa);
  // Read without the crash lock, which a signal handler must not take; the
  // handler thread takes it for the report.
  if (RIzjemeGlobalnaNit *nit = VrniNitIzjem()) nit->rokovalnik.ObdelajIzjemo(izjema);
  TerminateCurrentProcess(kKonecProcesa);
}

uint32_t VarovanOvoj(RNit &nit, void *argument) {
  InstallThreadSignalStack();
  ExceptionGuard varuh(FiltrirajIzjemo);
  return nit.Izvajaj(argument);
}

}  // namespace

int32_t DodajSledNapake(const char16_t *besedilo, size_t n) {
  size_t dolzina = 0;
  if (besedilo)
    while (dolzina < n && besedilo[dolzina]) ++dolzina;
  int32_t status;
  SledNapake *v = NovVozel(dolzina, &status);
  if (!v) return status;
  if (dolzina) std::memcpy(v->Besedilo(), besedilo, dolzina * sizeof(char16_t));
  DodajVSled(v);
  return 0;
}

int32_t DodajSledNapakeA(const char *besedilo, size_t n, UINT kodnaStran) {
  size_t bajtov = 0;
  if (besedilo)
    while (bajtov < n && besedilo[bajtov]) ++bajtov;
  if (bajtov > static_cast<size_t>(INT32_MAX)) bajtov = INT32_MAX;
  const DWORD zastavice = podrobno::ZastaviceKodneStrani(kodnaStran);
  int enot =
      bajtov ? MultiByteToWideChar(kodnaStran, zastavice, besedilo, static_cast<int>(bajtov), nullptr, 0) : 0;
  if (enot < 0) enot = 0;
  int32_t status;
  SledNapake *v = NovVozel(static_cast<size_t>(enot), &status);
  if (!v) return status;
  if (enot > 0) {
    const int n2 =
        MultiByteToWideChar(kodnaStran, zastavice, besedilo, static_cast<int>(bajtov), v->Besedilo(), enot);
    v->Besedilo()[n2 > 0 ? n2 : 0] = 0;
  }
  DodajVSled(v);
  return 0;
}

size_t KopirajSledNapake(RDinTabela<char16_t> &kopija) {
  RCakalnik c(&VrniKljucavnicoIzjem());
  if (!g_najnovejsi) return 0;
  SledNapake *v = g_najnovejsi->novejsi;
  for (uint64_t i = 0; i < g_stevilo; ++i, v = v->novejsi) {
    for (const char16_t *p = v->Besedilo(); *p; ++p) kopija.Dodaj(*p);
    kopija.Dodaj(char16_t{0});
  }
  return static_cast<size_t>(g_stevilo);
}

void IzprazniSledNapake() {
  RCakalnik c(&VrniKljucavnicoIzjem());
  for (uint64_t i = 0; i < g_stevilo; ++i) {
    SledNapake *v = g_najnovejsi;
    g_najnovejsi = v->starejsi;
    HeapFree(VrniKopico(), 0, v);
  }
  g_najnovejsi = nullptr;
  g_stevilo = 0;
}

void SproziNapakoPreverjanja() { RaiseException(IZJEMA_PREVERJANJE, EXCEPTION_NONCONTINUABLE, 0, nullptr); }

LONG FiltrirajIzjemo(EXCEPTION_POINTERS *izjema) { Filtriraj(izjema); }
LONG FiltrirajNeobdelanoIzjemo(EXCEPTION_POINTERS *izjema) { Filtriraj(izjema); }

void VarujNiti() { NastaviOvojNiti(VarovanOvoj); }

void OznaciNitRokovalnika() { g_rokovalnik.store(CrashThreadId()); }
