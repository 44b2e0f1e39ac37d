/*
 * Wraps Win32 waitable handles in owner objects and turns the results of system calls into library
 * status codes. A failed creation is stored as INVALID_HANDLE_VALUE, so constructors report
 * nothing and the owner checks ImaRocaj. The waits here pass their raw result through
 * PrevediCakanje, and Sprosti is the counterpart that gives back, signals or re-arms the object.
 * RCakalnik and RMultiCakalnik record what a wait acquired and release just that in their
 * destructors, so the synchronisers must outlive them.
 */
#include "base/niti/sinhro.h"

#include "base/jedro/kopica.h"

namespace {

// The result of a wait on n handles, as the library reports it.
int32_t PrevediCakanje(DWORD r, DWORD n, DWORD *indeks) {
  // WAIT_OBJECT_0 is 0, so with n = 3 a result of 2 gives index 2, while 0x81 gives index 1 and
  // OPOMBA_ZAPUSCENO. A time-out or a failure leaves *indeks untouched.
  if (r < WAIT_OBJECT_0 + n) {
    if (indeks) *indeks = r - WAIT_OBJECT_0;
    return 0;
  }
  if (r >= WAIT_ABANDONED_0 && r < WAIT_ABANDONED_0 + n) {
    if (indeks) *indeks = r - WAIT_ABANDONED_0;
    return OPOMBA_ZAPUSCENO;
  }
  if (r == WAIT_TIMEOUT) return NAPAKA_CASOVNAOMEJITEV;
  return PretvoriNapako(NAPAKA_CAKANJE);
}

}  // namespace

// ---- RSisElement ------------------------------------------------------------------------------

RSisElement::RSisElement(const RSisElement &drugi) : RElement(), rocaj(INVALID_HANDLE_VALUE) {
  // The copy refers to the same kernel object through a handle of its own, so each side closes
  // separately. If duplication fails, the copy simply has no handle.
  if (drugi.ImaRocaj() && !DuplicateHandle(GetCurrentProcess(), drugi.rocaj, GetCurrentProcess(), &rocaj, 0,
                                           FALSE, DUPLICATE_SAME_ACCESS))
    rocaj = INVALID_HANDLE_VALUE;
}

RSisElement::~RSisElement() { RSisElement::Zapri(); }

int32_t RSisElement::Prevzemi(HANDLE h) {
  rocaj = h;
  return 0;
}

// Forgetting the handle keeps the destructor from closing what now belongs to the caller.
HANDLE RSisElement::Izpusti() {
  HANDLE h = rocaj;
  rocaj = INVALID_HANDLE_VALUE;
  return h;
}

int32_t RSisElement::Zapri() { return ZapriRocaj(CloseHandle); }

int32_t RSisElement::ZapriRocaj(BOOL (*zapri)(HANDLE)) {
  if (!ImaRocaj()) return OPOMBA_NIROCAJA;
  if (zapri(rocaj)) {
    rocaj = INVALID_HANDLE_VALUE;
    return 0;
  }
  // The system no longer knows this handle, so it is forgotten as well. After other failures it is
  // kept and Zapri can be tried again.
  if (GetLastError() == ERROR_INVALID_HANDLE) {
    rocaj = INVALID_HANDLE_VALUE;
    return OPOMBA_NIROCAJA;
  }
  return PretvoriNapako(NAPAKA_ZAPIRANJE);
}

// The object keeps its own handle and the caller must close the duplicate. With dedovan set, child
// processes can inherit it.
int32_t RSisElement::Podvoji(bool dedovan, HANDLE *izhod) {
  if (!izhod) return NAPAKA_ARGUMENT;
  if (DuplicateHandle(GetCurrentProcess(), rocaj, GetCurrentProcess(), izhod, 0, dedovan,
                      DUPLICATE_SAME_ACCESS))
    return 0;
  *izhod = INVALID_HANDLE_VALUE;
  return PretvoriNapako(NAPAKA_PODVAJANJE);
}

// ---- RSinhronizator ---------------------------------------------------------------------------

RSinhronizator::~RSinhronizator() { RSisElement::Zapri(); }

int32_t RSinhronizator::Cakaj(DWORD milisekund) {
  return PrevediCakanje(WaitForSingleObject(rocaj, milisekund), 1, nullptr);
}

// ---- the kinds --------------------------------------------------------------------------------

RDogodek::RDogodek(uint32_t zastavice, const char16_t *ime) {
  // Flags 3 give a manual-reset event that starts signalled. If an event of this name already
  // exists it is opened instead, and both flags are ignored.
  HANDLE h = CreateEventW(nullptr, (zastavice & 2) != 0, (zastavice & 1) != 0, ime);
  rocaj = h ? h : INVALID_HANDLE_VALUE;
}

int32_t RDogodek::Sprosti() { return SetEvent(rocaj) ? 0 : PretvoriNapako(NAPAKA_SPROSCANJE); }

int32_t RDogodek::Ponastavi() { return ResetEvent(rocaj) ? 0 : PretvoriNapako(NAPAKA_PONASTAVITEV); }

// Reaches only threads waiting at this moment; the event is unsignalled again afterwards.
int32_t RDogodek::Utripni() { return PulseEvent(rocaj) ? 0 : PretvoriNapako(NAPAKA_UTRIP); }

RNevarenOdsek::RNevarenOdsek(uint32_t zastavice, const char16_t *ime) {
  HANDLE h = CreateMutexW(nullptr, (zastavice & 1) != 0, ime);
  rocaj = h ? h : INVALID_HANDLE_VALUE;
}

// Fails unless the calling thread owns the mutex. A thread that has waited for it several times
// must release it as often.
int32_t RNevarenOdsek::Sprosti() { return ReleaseMutex(rocaj) ? 0 : PretvoriNapako(NAPAKA_SPROSCANJE); }

RSemafor::RSemafor(LONG zacetno, LONG najvec, const char16_t *ime) {
  HANDLE h = CreateSemaphoreW(nullptr, zacetno, najvec, ime);
  rocaj = h ? h : INVALID_HANDLE_VALUE;
}

// Fails, with the count unchanged, when the semaphore is already at its maximum.
int32_t RSemafor::Sprosti() {
  return ReleaseSemaphore(rocaj, 1, nullptr) ? 0 : PretvoriNapako(NAPAKA_SPROSCANJE);
}

RNadzornikImenika::RNadzornikImenika(const char16_t *pot, uint32_t zastavice) {
  // Bits 17 to 21 land on the system's filter bits 0 to 4; security is not adjacent there and is
  // mapped separately. For example, 0x130000 gives filter 9, file names and size, over the whole
  // subtree.
  DWORD filter = ((zastavice >> 17) & 0x1F) | (((zastavice >> 22) & 1) ? FILE_NOTIFY_CHANGE_SECURITY : 0);
  HANDLE h = FindFirstChangeNotificationW(pot, (zastavice & 0x10000) != 0, filter);
  rocaj = h ? h : INVALID_HANDLE_VALUE;
}

// Must run before the base destructor, which would use CloseHandle instead of
// FindCloseChangeNotification.
RNadzornikImenika::~RNadzornikImenika() { RNadzornikImenika::Zapri(); }

int32_t RNadzornikImenika::Zapri() {
  if (!ImaRocaj()) return OPOMBA_NIROCAJA;
  if (FindCloseChangeNotification(rocaj)) {
    rocaj = INVALID_HANDLE_VALUE;
    return 0;
  }
  return PretvoriNapako(NAPAKA_ZAPIRANJE);
}

int32_t RNadzornikImenika::Sprosti() {
  return FindNextChangeNotification(rocaj) ? 0 : PretvoriNapako(NAPAKA_SPROSCANJE);
}

RCasomer::RCasomer(uint32_t zastavice, const char16_t *ime) {
  HANDLE h = CreateWaitableTimerW(nullptr, (zastavice & 2) != 0, ime);
  rocaj = h ? h : INVALID_HANDLE_VALUE;
}

RCasomer::~RCasomer() { RCasomer::Zapri(); }

// The system passes back the object given to SetWaitableTimer and the due time in two halves. The
// inherited Cakaj is not an alertable wait, so it does not let this callback run.
void RCasomer::Prozenje(void *casomer, DWORD nizki, DWORD visoki) {
  static_cast<RCasomer *>(casomer)->ObdelajProzenje(FILETIME{nizki, visoki});
}

int32_t RCasomer::Zapri() {
  // No completion may reach an object that is going away.
  if (ImaRocaj()) CancelWaitableTimer(rocaj);
  return RSisElement::Zapri();
}

int32_t RCasomer::Sprosti() {
  LARGE_INTEGER cas;
  // Negative times are relative, in units of 100 ns, so this is due practically at once. It
  // replaces an earlier due time and period.
  cas.QuadPart = -1;
  return SetWaitableTimer(rocaj, &cas, 0, Prozenje, this, FALSE) ? 0 : PretvoriNapako(NAPAKA_SPROSCANJE);
}

int32_t RCasomer::Nastavi(int64_t milisekund, LONG obdobje) {
  LARGE_INTEGER cas;
  // Milliseconds become 100 ns units: -250 gives -2500000, a quarter of a second from now.
  cas.QuadPart = milisekund * 10000;
  return SetWaitableTimer(rocaj, &cas, obdobje, Prozenje, this, FALSE) ? 0 : PretvoriNapako(NAPAKA_CASOMER);
}

// A timer that is already signalled stays so; only the pending expiry is cancelled.
int32_t RCasomer::Preklici() { return CancelWaitableTimer(rocaj) ? 0 : PretvoriNapako(NAPAKA_PREKINITEV); }

// ---- RCakalnik --------------------------------------------------------------------------------

RCakalnik::RCakalnik(RSinhronizator *s, bool cakaj) : sinhronizator_(s) {
  // The count stays 0 for a null pointer, a skipped wait or a failed one, and the destructor then
  // never touches the pointer.
  if (cakaj && s && s->Cakaj(INFINITE) >= 0) stevec_ = 1;
}

RCakalnik::~RCakalnik() {
  for (; stevec_ > 0; --stevec_) sinhronizator_->Sprosti();
}

// ---- RMultiCakalnik ---------------------------------------------------------------------------

void RMultiCakalnik::Pripravi(RSinhronizator *const *objekti, size_t n) {
  // The three arrays share one index. Handles are copied here, so an object that changes its
  // handle later is still waited on by the old one.
  n_ = n;
  size_t k = n ? n : 1;
  objekti_ = static_cast<RSinhronizator **>(DodeliBlok(k * sizeof *objekti_));
  rocaji_ = static_cast<HANDLE *>(DodeliBlok(k * sizeof *rocaji_));
  pridobljeni_ = static_cast<bool *>(DodeliBlok(k * sizeof *pridobljeni_));
  for (size_t i = 0; i < n; ++i) {
    objekti_[i] = objekti[i];
    rocaji_[i] = objekti[i] ? objekti[i]->Rocaj() : INVALID_HANDLE_VALUE;
    pridobljeni_[i] = false;
  }
}

RMultiCakalnik::RMultiCakalnik(RSinhronizator **objekti, size_t n, bool cakaj) {
  Pripravi(objekti, n);
  if (cakaj) Cakaj(INFINITE, true, nullptr);
}

RMultiCakalnik::RMultiCakalnik(const Seznam &s) { Pripravi(s.objekti, s.n); }

RMultiCakalnik::~RMultiCakalnik() {
  // Releasing needs the arrays, so it comes before they are freed.
  Sprosti();
  SprostiBlok(objekti_);
  SprostiBlok(rocaji_);
  SprostiBlok(pridobljeni_);
}

int32_t RMultiCakalnik::Cakaj(DWORD milisekund, bool vse, size_t *indeks) {
  // An oversized count is passed as 65, which the system refuses. A plain cast could cut a huge
  // count down to a valid one.
  DWORD n = n_ > MAXIMUM_WAIT_OBJECTS ? MAXIMUM_WAIT_OBJECTS + 1 : static_cast<DWORD>(n_);
  DWORD i = 0;
  int32_t r = PrevediCakanje(WaitForMultipleObjects(n, rocaji_, vse, milisekund), n, &i);
  if (r < 0) return r;
  if (indeks) *indeks = i;
  // Waiting for all acquires every object, waiting for one only the object at i. A flag records a
  // single acquisition, so call Sprosti before waiting again.
  if (vse) {
    for (size_t k = 0; k < n_; ++k) pridobljeni_[k] = true;
  } else {
    pridobljeni_[i] = true;
  }
  return r;
}

int32_t RMultiCakalnik::Sprosti() {
  bool napaka = false;
  for (size_t i = 0; i < n_; ++i) {
    if (!pridobljeni_[i]) continue;
    // A failed release does not stop the loop, so the other objects are still released. Its flag
    // is cleared too, and a second call does not retry it.
    if (objekti_[i]->Sprosti() < 0) napaka = true;
    pridobljeni_[i] = false;
  }
  return napaka ? OPOMBA_DELNOSPROSCENO : 0;
}

int32_t PocakajNaVec(const T_ROCAJI &skupina, bool vse, DWORD milisekund, DWORD *indeks) {
  return PrevediCakanje(WaitForMultipleObjects(skupina.n, skupina.rocaji, vse, milisekund), skupina.n,
                        indeks);
}
