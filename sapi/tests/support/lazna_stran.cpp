/*
 * Plays the speech engine's site from public fields a test fills in, and appends what the engine
 * sends to one record list. Events and audio share that list, so their relative order can be
 * checked; Dogodki filters the audio back out. Reading the rate or volume, or completing a skip,
 * clears that bit of the pending actions, so the next GetActions no longer reports it. One mutex
 * guards the calls from the engine, and the hook after a write runs outside it.
 */
#include "sapi/tests/support/lazna_stran.h"

#include <cstring>

namespace oratel_test {

HRESULT RLaznaStran::QueryInterface(REFIID riid, void **object) {
  if (!object) return E_POINTER;
  if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_ISpEventSink) ||
      IsEqualIID(riid, IID_ISpTTSEngineSite)) {
    *object = static_cast<ISpTTSEngineSite *>(this);
    AddRef();
    return S_OK;
  }
  *object = nullptr;
  return E_NOINTERFACE;
}

HRESULT RLaznaStran::AddEvents(const SPEVENT *events, ULONG count) {
  if (!events) return E_POINTER;
  std::lock_guard<std::mutex> g(kljucavnica);
  for (ULONG i = 0; i < count; ++i) {
    T_ZAPIS z;
    z.dogodek = events[i];
    if (events[i].elParamType == SPET_LPARAM_IS_STRING && events[i].lParam)
      z.niz = reinterpret_cast<const char16_t *>(events[i].lParam);
    // The pointer is the engine's and is gone after the call.
    if (events[i].elParamType == SPET_LPARAM_IS_STRING) z.dogodek.lParam = 0;
    zapisi.push_back(z);
  }
  return S_OK;
}

HRESULT RLaznaStran::GetEventInterest(ULONGLONG *interest) {
  if (!interest) return E_POINTER;
  std::lock_guard<std::mutex> g(kljucavnica);
  *interest = zanimanje;
  return S_OK;
}

DWORD RLaznaStran::GetActions() {
  std::lock_guard<std::mutex> g(kljucavnica);
  ++klicevAkcij;
  return akcije;
}

HRESULT RLaznaStran::Write(const void *data, ULONG bytes, ULONG *written) {
  // Zeroed before any check, so a refused write reports no bytes taken.
  if (written) *written = 0;
  std::function<void(RLaznaStran &)> potem;
  {
    std::lock_guard<std::mutex> g(kljucavnica);
    if (FAILED(zavrniPisanje)) return zavrniPisanje;
    if (!data || !written) return E_POINTER;
    T_ZAPIS z;
    z.zvok = true;
    z.bajtov = bytes;
    zapisi.push_back(z);
    if (hraniZvok) {
      size_t n = zvok.size();
      // Samples are 16-bit, so an odd last byte is dropped: 5 bytes add 2 samples and copy 4,
      // while the record still says 5.
      zvok.resize(n + bytes / 2);
      std::memcpy(zvok.data() + n, data, bytes / 2 * 2);
    }
    *written = bytes;
    // Copied under the lock and called after it, since the mutex is not recursive and the hook may
    // call back into the site's locking methods.
    potem = poPisanju;
  }
  if (potem) potem(*this);
  return S_OK;
}

HRESULT RLaznaStran::GetRate(LONG *rate) {
  if (!rate) return E_POINTER;
  std::lock_guard<std::mutex> g(kljucavnica);
  *rate = hitrost;
  akcije &= ~SPVES_RATE;
  return S_OK;
}

HRESULT RLaznaStran::GetVolume(uint16_t *volume) {
  if (!volume) return E_POINTER;
  std::lock_guard<std::mutex> g(kljucavnica);
  *volume = glasnost;
  akcije &= ~SPVES_VOLUME;
  return S_OK;
}

HRESULT RLaznaStran::GetSkipInfo(SPVSKIPTYPE *type, LONG *items) {
  if (!type || !items) return E_POINTER;
  // The skip bit stays set here; CompleteSkip clears it.
  std::lock_guard<std::mutex> g(kljucavnica);
  *type = SPVST_SENTENCE;
  *items = preskok;
  return S_OK;
}

HRESULT RLaznaStran::CompleteSkip(LONG skipped) {
  std::lock_guard<std::mutex> g(kljucavnica);
  dokoncaniPreskoki.push_back(skipped);
  akcije &= ~SPVES_SKIP;
  return S_OK;
}

std::vector<SPEVENT> RLaznaStran::Dogodki() const {
  std::vector<SPEVENT> d;
  for (const T_ZAPIS &z : zapisi)
    if (!z.zvok) d.push_back(z.dogodek);
  return d;
}

std::vector<SPEVENT> RLaznaStran::Dogodki(SPEVENTENUM vrsta) const {
  std::vector<SPEVENT> d;
  for (const T_ZAPIS &z : zapisi)
    if (!z.zvok && z.dogodek.eEventId == vrsta) d.push_back(z.dogodek);
  return d;
}

}  // namespace oratel_test
