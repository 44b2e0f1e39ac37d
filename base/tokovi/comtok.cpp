/*
 * Adapts COM objects to the library's stream interface: one class wraps an ISequentialStream, the
 * other reads from an ASP request and writes to an ASP response. Each COM data call is packed into
 * a small struct and run through Guarded, so a structured exception inside the object becomes a
 * status code rather than ending the program. Counts are clamped to what the interface can carry
 * on the way in and checked against the request on the way out. The classes hold a reference of
 * their own to each attached object until it is detached, closed or replaced.
 */
#include "base/tokovi/comtok.h"

#include <cstring>
#include <limits>

#include "platform/seh.h"

namespace {

// Accepts every exception code, so Guarded returns false whatever the called object raised.
LONG TakeAll(EXCEPTION_POINTERS *) { return EXCEPTION_EXECUTE_HANDLER; }

// Runs call(args) with structured exceptions turned into false. The guarded
// body keeps to a plain call, since an exception abandons it at once.
template <class Args>
bool Guarded(Args &args) {
  return TryGuarded([](void *p) { static_cast<Args *>(p)->Call(); }, &args, TakeAll, nullptr);
}

// ULONG is 32 bits wide here, unlike the C library's unsigned long.
constexpr ULONG kMostUlong = std::numeric_limits<ULONG>::max();
// On a 64-bit build a request of 5368709120 bytes becomes 4294967295; the caller sees a short
// count and has to ask for the rest.
ULONG Clamp(size_t n) { return n > kMostUlong ? kMostUlong : static_cast<ULONG>(n); }

// Arguments and results travel together because the guard passes its body a single pointer. In
// these structs hr starts as a failure, so a call that never completes cannot look like a success.
struct StreamRead {
  ISequentialStream *s;
  void *buffer;
  ULONG n;
  ULONG count = 0;
  HRESULT hr = E_FAIL;
  void Call() { hr = s->Read(buffer, n, &count); }
};

struct StreamWrite {
  ISequentialStream *s;
  const void *data;
  ULONG n;
  ULONG count = 0;
  HRESULT hr = E_FAIL;
  void Call() { hr = s->Write(data, n, &count); }
};

struct RequestRead {
  IRequest *r;
  VARIANT *count;
  VARIANT *result;
  HRESULT hr = E_FAIL;
  void Call() { hr = r->BinaryRead(count, result); }
};

struct ResponseWrite {
  IResponse *r;
  VARIANT data;
  HRESULT hr = E_FAIL;
  void Call() { hr = r->BinaryWrite(data); }
};

struct ResponseFlush {
  IResponse *r;
  HRESULT hr = E_FAIL;
  void Call() { hr = r->Flush(); }
};

struct ResponseEnd {
  IResponse *r;
  void Call() { r->End(); }
};

// Holds `nov` in `mesto` (a reference of its own), releasing what was there.
template <class I>
void Drzi(I *&mesto, I *nov) {
  // AddRef comes first so that attaching the object already held is harmless: its count goes from
  // 1 to 2 and back to 1, never through 0.
  if (nov) nov->AddRef();
  if (mesto) mesto->Release();
  mesto = nov;
}

// Releases the held pointer and hands it back (no longer held).
template <class I>
I *Spusti(I *&mesto) {
  I *t = mesto;
  if (t) t->Release();
  mesto = nullptr;
  return t;
}

}  // namespace

// RISequentialStream ------------------------------------------------------

RISequentialStream::~RISequentialStream() {
  if (tok_) Odpni();
}

// A null pointer is accepted too: it releases the old stream and leaves none attached.
int32_t RISequentialStream::Pripni(ISequentialStream *tok) {
  Drzi(tok_, tok);
  NastaviStanje(0);
  return 0;
}

ISequentialStream *RISequentialStream::Odpni() {
  NastaviStanje(0);
  return Spusti(tok_);
}

size_t RISequentialStream::Beri(void *medpomnilnik, size_t n) {
  if (!tok_) {
    NastaviStanje(NAPAKA_NIPOVEZANO);
    return 0;
  }
  StreamRead a{tok_, medpomnilnik, Clamp(n)};
  if (!Guarded(a)) {
    NastaviStanje(NAPAKA_IZJEMABRANJE);
    return 0;
  }
  if (FAILED(a.hr)) {
    NastaviStanje(NAPAKA_BRANJE);
    return 0;
  }
  // A stream that claims more than was asked for is not believed.
  size_t count = a.count > a.n ? a.n : a.count;
  // The end is reported only when S_FALSE comes with no bytes at all. A short last read returns
  // its bytes with status 0, and a request for 0 bytes is never taken for the end.
  if (a.hr == S_FALSE && count == 0 && n != 0)
    NastaviStanje(NAPAKA_KONECPODATKOV);
  else
    NastaviStanje(0);
  return count;
}

size_t RISequentialStream::Pisi(const void *podatki, size_t n) {
  if (!tok_) {
    NastaviStanje(NAPAKA_NIPOVEZANO);
    return 0;
  }
  StreamWrite a{tok_, podatki, Clamp(n)};
  if (!Guarded(a)) {
    NastaviStanje(NAPAKA_IZJEMAPISANJE);
    return 0;
  }
  if (FAILED(a.hr)) {
    NastaviStanje(NAPAKA_PISANJE);
    return 0;
  }
  // A short write is not an error here: the status is 0 and the count tells how much was taken.
  NastaviStanje(0);
  return a.count > a.n ? a.n : a.count;
}

// The interface has no close call, so closing means giving up the reference. A second call finds
// nothing and returns OPOMBA_NIROCAJA.
int32_t RISequentialStream::Zapri() {
  if (!tok_) {
    NastaviStanje(OPOMBA_NIROCAJA);
    return OPOMBA_NIROCAJA;
  }
  tok_->Release();
  tok_ = nullptr;
  NastaviStanje(0);
  return 0;
}

// ISequentialStream offers only reading and writing, so there is nothing to flush, and this
// succeeds even with no stream attached.
int32_t RISequentialStream::Izprazni() {
  NastaviStanje(0);
  return 0;
}

// RPovezavaASP -----------------------------------------------------------

RPovezavaASP::~RPovezavaASP() {
  // Request and response are attached independently; either may be missing.
  if (zahteva_) OdpniZahtevo();
  if (odgovor_) OdpniOdgovor();
}

int32_t RPovezavaASP::PripniZahtevo(IRequest *zahteva) {
  Drzi(zahteva_, zahteva);
  NastaviStanje(0);
  return 0;
}

IRequest *RPovezavaASP::OdpniZahtevo() {
  NastaviStanje(0);
  return Spusti(zahteva_);
}

int32_t RPovezavaASP::PripniOdgovor(IResponse *odgovor) {
  Drzi(odgovor_, odgovor);
  NastaviStanje(0);
  return 0;
}

IResponse *RPovezavaASP::OdpniOdgovor() {
  NastaviStanje(0);
  return Spusti(odgovor_);
}

size_t RPovezavaASP::Beri(void *medpomnilnik, size_t n) {
  if (!zahteva_) {
    NastaviStanje(NAPAKA_NIPOVEZANO);
    return 0;
  }
  VARIANT count, result;
  VariantInit(&count);
  VariantInit(&result);
  count.vt = VT_I4;
  // VT_I4 is a signed 32-bit number, so larger requests are cut to INT32_MAX.
  count.lVal = n > INT32_MAX ? INT32_MAX : static_cast<LONG>(n);
  const size_t wanted = static_cast<size_t>(count.lVal);
  RequestRead a{zahteva_, &count, &result};
  if (!Guarded(a)) {
    VariantClear(&result);
    NastaviStanje(NAPAKA_IZJEMABRANJE);
    return 0;
  }
  if (FAILED(a.hr)) {
    VariantClear(&result);
    NastaviStanje(NAPAKA_BRANJE);
    return 0;
  }
  // The call writes the number of bytes read back into the same variant. A changed type or a
  // negative number counts as nothing read.
  size_t got = count.vt == VT_I4 && count.lVal > 0 ? static_cast<size_t>(count.lVal) : 0;
  if (got > wanted) got = wanted;
  if (got > 0) {
    // The count must be backed by an array of bytes that holds it.
    void *data = nullptr;
    LONG lb = 0, ub = -1;
    // The order matters: type and dimension are checked before the bounds are asked for, and the
    // array is locked last, so a failed test leaves no lock behind. Bounds 0 and 99 give 99 - 0 +
    // 1 = 100 bytes, enough for got up to 100; the 64-bit sum cannot overflow.
    bool ok = result.vt == (VT_ARRAY | VT_UI1) && result.parray && SafeArrayGetDim(result.parray) == 1 &&
              SUCCEEDED(SafeArrayGetLBound(result.parray, 1, &lb)) &&
              SUCCEEDED(SafeArrayGetUBound(result.parray, 1, &ub)) &&
              static_cast<int64_t>(ub) - lb + 1 >= static_cast<int64_t>(got) &&
              SUCCEEDED(SafeArrayAccessData(result.parray, &data));
    if (!ok) {
      VariantClear(&result);
      NastaviStanje(NAPAKA_BRANJE);
      return 0;
    }
    std::memcpy(medpomnilnik, data, got);
    // Unlocked before VariantClear, which cannot destroy an array that is still locked.
    SafeArrayUnaccessData(result.parray);
    NastaviStanje(0);
  } else {
    NastaviStanje(n > 0 ? NAPAKA_KONECPODATKOV : 0);
  }
  VariantClear(&result);
  return got;
}

size_t RPovezavaASP::Pisi(const void *podatki, size_t n) {
  if (!odgovor_) {
    NastaviStanje(NAPAKA_NIPOVEZANO);
    return 0;
  }
  // A BSTR counts its bytes in 32 bits: a longer write goes in part.
  UINT m = n > 0x7FFFFFFFu ? 0x7FFFFFFFu : static_cast<UINT>(n);
  // The bytes are copied with an explicit length, so zeros among them do not cut the data short.
  BSTR bytes = SysAllocStringByteLen(static_cast<const char *>(podatki), m);
  if (!bytes) {
    NastaviStanje(NAPAKA_POMNILNIK);
    return 0;
  }
  ResponseWrite a{odgovor_, {}};
  VariantInit(&a.data);
  a.data.vt = VT_BSTR;
  a.data.bstrVal = bytes;
  bool done = Guarded(a);
  // The string belongs to this method and is freed before the outcome is looked at, so each
  // failure path below is covered.
  SysFreeString(bytes);
  if (!done) {
    NastaviStanje(NAPAKA_IZJEMAPISANJE);
    return 0;
  }
  if (FAILED(a.hr)) {
    NastaviStanje(NAPAKA_PISANJE);
    return 0;
  }
  NastaviStanje(0);
  return m;
}

// The response is ended before its reference is dropped. Whether End worked is ignored: both
// references are released and the status is 0 in any case.
int32_t RPovezavaASP::Zapri() {
  if (odgovor_) {
    ResponseEnd a{odgovor_};
    Guarded(a);
    odgovor_->Release();
    odgovor_ = nullptr;
  }
  if (zahteva_) {
    zahteva_->Release();
    zahteva_ = nullptr;
  }
  NastaviStanje(0);
  return 0;
}

// Only the response can be flushed, so an attached request alone still gives NAPAKA_NIPOVEZANO.
int32_t RPovezavaASP::Izprazni() {
  if (!odgovor_) {
    NastaviStanje(NAPAKA_NIPOVEZANO);
    return NAPAKA_NIPOVEZANO;
  }
  ResponseFlush a{odgovor_};
  if (!Guarded(a)) return NAPAKA_PRAZNJENJE;
  int32_t s = FAILED(a.hr) ? NAPAKA_PRAZNJENJE : 0;
  NastaviStanje(s);
  return s;
}
