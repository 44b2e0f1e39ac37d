/*
 * Puts converters in front of an inner stream. The plain converter passes each read and write on
 * and copies the inner status back, so a caller need only look at the converter. On that base one
 * class buffers both directions, one counts down byte limits, one skips to a slice first, and one
 * XORs the data with a key stream. The buffering class may hold written bytes until its buffer
 * overflows or a flush, attach or detach sends them on, so the inner stream must still exist when
 * an attached converter is destroyed.
 */
#include "base/tokovi/pretvornik.h"

#include <cstring>

#include "platform/heap.h"

namespace {
size_t Manjse(size_t a, size_t b) { return a < b ? a : b; }
uint64_t Manjse64(uint64_t a, uint64_t b) { return a < b ? a : b; }
// A limit with this value is not counted down at all.
constexpr uint64_t kBrezMeje = SIZE_MAX;
}  // namespace

// ---- RPretvornikToka ----

bool RPretvornikToka::ImaNotranjega() {
  if (notranji_) return true;
  NastaviStanje(NAPAKA_NIPOVEZANO);
  return false;
}

// Takes over the inner stream's present status, so attaching a stream that has already failed
// returns that negative status although it is attached. Null leaves the converter detached with
// status 0.
int32_t RPretvornikToka::Pripni(RTokPodatkov *notranji) {
  notranji_ = notranji;
  NastaviStanje(notranji ? notranji->VrniStanje() : 0);
  return VrniStanje();
}

RTokPodatkov *RPretvornikToka::Odpni() {
  NastaviStanje(0);
  RTokPodatkov *t = notranji_;
  notranji_ = nullptr;
  return t;
}

size_t RPretvornikToka::Beri(void *medpomnilnik, size_t n) {
  if (!ImaNotranjega()) return 0;
  size_t r = notranji_->Beri(medpomnilnik, n);
  NastaviStanje(notranji_->VrniStanje());
  return r;
}

size_t RPretvornikToka::Pisi(const void *podatki, size_t n) {
  if (!ImaNotranjega()) return 0;
  size_t w = notranji_->Pisi(podatki, n);
  NastaviStanje(notranji_->VrniStanje());
  return w;
}

int32_t RPretvornikToka::Zapri() {
  if (!notranji_) {
    NastaviStanje(OPOMBA_NIROCAJA);
    return OPOMBA_NIROCAJA;
  }
  // Odpni is virtual, so a buffering converter writes its pending bytes here, before the inner
  // stream is closed. A second Zapri finds nothing attached and returns OPOMBA_NIROCAJA.
  RTokPodatkov *t = Odpni();
  return t ? t->Zapri() : VrniStanje();
}

int32_t RPretvornikToka::Izprazni() {
  if (!ImaNotranjega()) return VrniStanje();
  NastaviStanje(notranji_->Izprazni());
  return VrniStanje();
}

// ---- RIzravnalnik ----

RIzravnalnik::RIzravnalnik(RTokPodatkov *notranji, size_t velikostBranja, size_t velikostPisanja)
    : velikostBranja_(velikostBranja), velikostPisanja_(velikostPisanja) {
  if (notranji) RIzravnalnik::Pripni(notranji);
}

RIzravnalnik::~RIzravnalnik() {
  // Pending bytes must go out here: in the base destructor this class's Odpni is no longer
  // reachable. It also clears notranji_, so the base destructor has nothing left to detach.
  if (notranji_) RIzravnalnik::Odpni();
  SprostiMedpomnilnika();
}

void RIzravnalnik::SprostiMedpomnilnika() {
  SprostiBlok(branje_);
  SprostiBlok(pisanje_);
  // Null sends Beri and Pisi down the unbuffered path and keeps a later release from freeing the
  // same block twice.
  branje_ = pisanje_ = nullptr;
}

int32_t RIzravnalnik::Pripni(RTokPodatkov *notranji) {
  if (notranji_) ZapisiMedpomnilnik();  // what was written belongs to the old stream
  SprostiMedpomnilnika();
  HANDLE kopica = VrniKopico();
  if (velikostBranja_) branje_ = static_cast<unsigned char *>(HeapAlloc(kopica, 0, velikostBranja_));
  if (velikostPisanja_) pisanje_ = static_cast<unsigned char *>(HeapAlloc(kopica, 0, velikostPisanja_));
  // A size of 0 asks for no buffer in that direction, so only a wanted but absent buffer is a
  // failure.
  if ((velikostBranja_ && !branje_) || (velikostPisanja_ && !pisanje_)) {
    SprostiMedpomnilnika();
    NastaviStanje(NAPAKA_POMNILNIK);
    return VrniStanje();
  }
  konecBranja_ = polozajBranja_ = napolnjeno_ = oddano_ = 0;
  int32_t s = RPretvornikToka::Pripni(notranji);
  // A stream attached with a negative status gets no buffers; it stays attached and reads and
  // writes go straight through.
  if (s < 0) SprostiMedpomnilnika();
  return s;
}

RTokPodatkov *RIzravnalnik::Odpni() {
  // Must come before the detach, because the write needs notranji_.
  if (notranji_) ZapisiMedpomnilnik();
  RTokPodatkov *t = RPretvornikToka::Odpni();
  SprostiMedpomnilnika();
  return t;
}

// The pending bytes lie from oddano_ up to napolnjeno_. A short write leaves both counts standing,
// so the next call resumes where this one stopped: with 100 bytes filled and 60 taken, it sends
// the 40 from offset 60. Only a complete write sets both back to 0.
int32_t RIzravnalnik::ZapisiMedpomnilnik() {
  if (napolnjeno_ > oddano_) {
    if (!ImaNotranjega()) return VrniStanje();
    oddano_ += notranji_->Pisi(pisanje_ + oddano_, napolnjeno_ - oddano_);
    if (oddano_ < napolnjeno_) {
      NastaviStanje(notranji_->VrniStanje());
      if (VrniStanje() >= 0) NastaviStanje(NAPAKA_PISANJE);  // took less without saying why
      return VrniStanje();
    }
  }
  napolnjeno_ = oddano_ = 0;
  NastaviStanje(0);
  return 0;
}

int32_t RIzravnalnik::Izprazni() {
  if (ZapisiMedpomnilnik() < 0) return VrniStanje();
  return RPretvornikToka::Izprazni();
}

// Serves from the buffer first, then refills it or bypasses it. With a 100-byte buffer holding 10
// unread bytes, a request for 30 copies those 10, refills, copies 20 more and leaves up to 80 for
// later. A request for 200 copies the 10 and reads the other 190 straight into the caller's
// memory.
size_t RIzravnalnik::Beri(void *medpomnilnik, size_t n) {
  if (n == 0) {
    NastaviStanje(0);
    return 0;
  }
  if (!branje_) return RPretvornikToka::Beri(medpomnilnik, n);
  auto *cilj = static_cast<unsigned char *>(medpomnilnik);
  size_t dobljeno = 0, naVoljo = konecBranja_ - polozajBranja_;
  NastaviStanje(0);
  if (naVoljo >= n) {
    std::memcpy(cilj, branje_ + polozajBranja_, n);
    polozajBranja_ += n;
    return n;
  }
  std::memcpy(cilj, branje_ + polozajBranja_, naVoljo);
  dobljeno = naVoljo;
  n -= naVoljo;
  polozajBranja_ = 0;
  konecBranja_ = 0;
  if (n > velikostBranja_) {
    dobljeno += notranji_->Beri(cilj + dobljeno, n);
  } else {
    konecBranja_ = notranji_->Beri(branje_, velikostBranja_);
    // A short refill may hold less than is still wanted; copying more would hand out stale buffer
    // bytes.
    if (konecBranja_ < velikostBranja_) n = Manjse(n, konecBranja_);
    std::memcpy(cilj + dobljeno, branje_, n);
    polozajBranja_ = n;
    dobljeno += n;
  }
  // Any bytes at all make the call a success. The inner stream's end or error shows only on a call
  // that gets nothing.
  NastaviStanje(dobljeno > 0 ? 0 : notranji_->VrniStanje());
  return dobljeno;
}

size_t RIzravnalnik::Pisi(const void *podatki, size_t n) {
  if (!pisanje_) return RPretvornikToka::Pisi(podatki, n);
  const auto *vir = static_cast<const unsigned char *>(podatki);
  // A write of no bytes acts as a flush: the pending bytes go first, then the empty write is
  // passed on.
  if (n == 0) {
    if (ZapisiMedpomnilnik() < 0) return 0;
    notranji_->Pisi(podatki, 0);
    NastaviStanje(notranji_->VrniStanje());
    return 0;
  }
  // With a 100-byte buffer filled to 90, a write of 50 puts 10 in, sends the full buffer on and
  // keeps the last 40. A write of 250 also tops it up with 10, but its remaining 240 exceed the
  // buffer and go directly to the inner stream.
  size_t prostor = velikostPisanja_ - napolnjeno_;
  if (n <= prostor) {
    std::memcpy(pisanje_ + napolnjeno_, vir, n);
    napolnjeno_ += n;
    return n;
  }
  std::memcpy(pisanje_ + napolnjeno_, vir, prostor);
  napolnjeno_ = velikostPisanja_;
  // The bytes that topped up the buffer count as taken even when sending fails, since they stay in
  // it as pending.
  if (ZapisiMedpomnilnik() < 0) return prostor;
  size_t ostanek = n - prostor;
  if (ostanek > velikostPisanja_) {
    size_t w = notranji_->Pisi(vir + prostor, ostanek);
    NastaviStanje(notranji_->VrniStanje());
    return prostor + w;
  }
  std::memcpy(pisanje_, vir + prostor, ostanek);
  napolnjeno_ = ostanek;
  return n;
}

// ---- ROmejenTokPodatkov ----

ROmejenTokPodatkov::ROmejenTokPodatkov(RTokPodatkov *notranji, uint64_t mejaBranja, uint64_t mejaPisanja)
    : mejaBranja_(mejaBranja), mejaPisanja_(mejaPisanja) {
  if (notranji) Pripni(notranji);
}

size_t ROmejenTokPodatkov::Beri(void *medpomnilnik, size_t n) {
  if (mejaBranja_ == kBrezMeje) return RPretvornikToka::Beri(medpomnilnik, n);
  // With a limit of 10, a read of 8 leaves 2, the next read of 8 is cut to 2, and the one after
  // that reports the end of the data. Only bytes that really arrived are deducted.
  if (n > mejaBranja_) {
    if (mejaBranja_ == 0) {
      NastaviStanje(NAPAKA_KONECPODATKOV);
      return 0;
    }
    n = static_cast<size_t>(mejaBranja_);
  }
  size_t r = RPretvornikToka::Beri(medpomnilnik, n);
  mejaBranja_ -= r;
  return r;
}

size_t ROmejenTokPodatkov::Pisi(const void *podatki, size_t n) {
  if (mejaPisanja_ == kBrezMeje) return RPretvornikToka::Pisi(podatki, n);
  // The write that crosses the limit is cut and returns a short count without an error of its own;
  // NAPAKA_PISANJE comes only when a later write finds the limit at 0.
  if (n >= mejaPisanja_) {
    if (n > 0 && mejaPisanja_ == 0) {
      NastaviStanje(NAPAKA_PISANJE);
      return 0;
    }
    n = static_cast<size_t>(mejaPisanja_);
  }
  size_t w = RPretvornikToka::Pisi(podatki, n);
  mejaPisanja_ -= w;
  return w;
}

// ---- RIzsekTokaPodatkov ----

RIzsekTokaPodatkov::RIzsekTokaPodatkov(RTokPodatkov *notranji, uint64_t preskokBranja, uint64_t mejaBranja,
                                       uint64_t preskokPisanja, uint64_t mejaPisanja)
    : ROmejenTokPodatkov(nullptr, mejaBranja, mejaPisanja),
      preskokBranja_(preskokBranja),
      preskokPisanja_(preskokPisanja) {
  if (notranji) Pripni(notranji);
}

size_t RIzsekTokaPodatkov::Beri(void *medpomnilnik, size_t n) {
  // The skip waits for the first read, so attaching consumes nothing. If it fails, the read
  // returns 0 with the status of the skip.
  if (preskokBranja_ > 0) {
    if (!ImaNotranjega()) return 0;
    // Skip in steps a size_t can hold.
    while (preskokBranja_ > 0) {
      size_t korak = static_cast<size_t>(Manjse64(preskokBranja_, SIZE_MAX - 1));
      NastaviStanje(notranji_->Preskoci(korak));
      if (VrniStanje() < 0) return 0;
      preskokBranja_ -= korak;
    }
  }
  // An exhausted slice reports the end of its data, as the limited stream does.
  return ROmejenTokPodatkov::Beri(medpomnilnik, n);
}

// With a skip of 4 and a limit of 10, a write of 20 drops 4 bytes, sends 10, drops 6 and returns
// 20. If the inner stream takes only 7 of the 10, the result is 4 + 7 = 11.
size_t RIzsekTokaPodatkov::Pisi(const void *podatki, size_t n) {
  const auto *vir = static_cast<const unsigned char *>(podatki);
  size_t izpusceno = 0;
  if (preskokPisanja_ > 0) {
    if (n <= preskokPisanja_) {
      preskokPisanja_ -= n;
      NastaviStanje(0);
      return n;
    }
    izpusceno = static_cast<size_t>(preskokPisanja_);
    vir += izpusceno;
    n -= izpusceno;
    preskokPisanja_ = 0;
  }
  if (mejaPisanja_ == kBrezMeje) return izpusceno + RPretvornikToka::Pisi(vir, n);
  if (mejaPisanja_ == 0) {
    NastaviStanje(0);
    return izpusceno + n;
  }
  size_t del = static_cast<size_t>(Manjse64(n, mejaPisanja_));
  size_t w = RPretvornikToka::Pisi(vir, del);
  mejaPisanja_ -= w;
  // Bytes past the slice count as written only when everything before them
  // reached the inner stream; otherwise the count is what truly went out.
  if (w < del) return izpusceno + w;
  return izpusceno + (n - del) + w;
}

// ---- RKodek ----

void RKodek::NastaviSeme(uint32_t seme) { generator_.NastaviSeme(seme); }

void RKodek::NastaviKljuc(const void *kljuc, size_t bajtov) {
  // Only whole groups of four bytes form key words: 10 bytes give 2 words and the last two bytes
  // have no effect. Each word is put together low byte first, whatever the machine's byte order,
  // so 01 02 03 04 becomes 0x04030201.
  size_t besed = bajtov / 4;
  const auto *b = static_cast<const unsigned char *>(kljuc);
  unsigned *k = besed ? static_cast<unsigned *>(DodeliBlok(besed * sizeof(unsigned))) : nullptr;
  for (size_t i = 0; i < besed; ++i)
    k[i] = b[4 * i] | (b[4 * i + 1] << 8) | (b[4 * i + 2] << 16) | (unsigned(b[4 * i + 3]) << 24);
  generator_.NastaviKljuc(k, besed);
  SprostiBlok(k);
}

// XOR undoes itself, so the same call encodes and decodes, and both pointers may be the same
// block. The place in the key stream carries over between calls: 300 bytes from a fresh start use
// one block of 256 and 44 bytes of the next, and the following call goes on at 44. Both sides
// therefore need the same key and must process the bytes in the same order.
void RKodek::Obdelaj(void *izhod, const void *vhod, size_t n) {
  auto *o = static_cast<unsigned char *>(izhod);
  const auto *v = static_cast<const unsigned char *>(vhod);
  for (size_t i = 0; i < n; ++i) {
    if (polozaj_ >= sizeof blok_) {
      generator_.Napolni(blok_, sizeof blok_);
      polozaj_ = 0;
    }
    o[i] = v[i] ^ blok_[polozaj_++];
  }
}

// ---- RKodirnikToka ----

RKodirnikToka::RKodirnikToka(RKodek *kodek, RTokPodatkov *notranji)
    : RPretvornikToka(notranji), kodek_(kodek) {}

RKodirnikToka::~RKodirnikToka() { SprostiBlok(delovni_); }

size_t RKodirnikToka::Beri(void *medpomnilnik, size_t n) {
  size_t r = RPretvornikToka::Beri(medpomnilnik, n);
  // The bytes that came with the end of the data are decoded too.
  if (kodek_) kodek_->Obdelaj(medpomnilnik, medpomnilnik, r);
  return r;
}

size_t RKodirnikToka::Pisi(const void *podatki, size_t n) {
  HANDLE kopica = VrniKopico();
  // The old contents are not needed, so a block that is too small is freed and replaced rather
  // than resized. The coded bytes need a block of their own because the caller's data is const.
  if (!delovni_ || HeapSize(kopica, 0, delovni_) < n) {
    SprostiBlok(delovni_);
    delovni_ = static_cast<unsigned char *>(HeapAlloc(kopica, 0, n ? n : 1));
    if (!delovni_) {
      NastaviStanje(NAPAKA_POMNILNIK);
      return 0;
    }
  }
  if (kodek_)
    kodek_->Obdelaj(delovni_, podatki, n);
  else if (n)
    std::memcpy(delovni_, podatki, n);
  return RPretvornikToka::Pisi(delovni_, n);
}
