/*
 * Holds a file's contents in one memory block, either its own heap block, which can grow, or a
 * caller's block of fixed size. Writing makes room through Povecaj, then copies at polozaj_ and
 * raises dolzina_ when the position passes it; reading stops at dolzina_. The Zapisi methods
 * reserve space through ProstorZa, which refuses once the status is negative, so a chain of them
 * can be checked once at its end. Disk files are loaded and saved whole through RFizDatoteka.
 */
#include "base/tokovi/pomdatoteka.h"

#include <cstring>

#include "base/tokovi/fizdatoteka.h"
#include "platform/heap.h"
#include "platform/oleaut.h"

namespace {
constexpr size_t k64K = 65536;

size_t Zaokrozi64K(size_t n) {
  // Near the top of the range the result saturates instead of wrapping to a small size, so that
  // the allocation fails rather than coming out too short.
  if (n > SIZE_MAX - (k64K - 1)) return SIZE_MAX;
  // 65536 stays as it is, while 70000 becomes 131072.
  return (n + k64K - 1) / k64K * k64K;
}
}  // namespace

RPomDatoteka::RPomDatoteka(size_t kapaciteta) {
  if (kapaciteta) {
    podatki_ = static_cast<unsigned char *>(DodeliBlok(kapaciteta));
    kapaciteta_ = kapaciteta;
  }
}

// The whole block counts as content at once. With lasten false it can be overwritten but not
// grown; with lasten true it must come from the VrniKopico heap, because Povecaj resizes it there.
RPomDatoteka::RPomDatoteka(void *podatki, size_t velikost, bool lasten)
    : podatki_(static_cast<unsigned char *>(podatki)),
      lasten_(lasten),
      dolzina_(velikost),
      kapaciteta_(velikost) {}

RPomDatoteka::RPomDatoteka(void *podatki, size_t dolzina, size_t kapaciteta, bool lasten)
    : podatki_(static_cast<unsigned char *>(podatki)),
      lasten_(lasten),
      dolzina_(dolzina),
      kapaciteta_(kapaciteta) {}

RPomDatoteka::RPomDatoteka(const char16_t *pot, unsigned nacin) { NaloziDatoteko(pot, nacin); }

RPomDatoteka::~RPomDatoteka() { RPomDatoteka::Zapri(); }

// Frees nothing, so the block must have been released or handed over before. lasten_ returns to
// true so that the empty file can grow again.
void RPomDatoteka::Izprazni_() {
  podatki_ = nullptr;
  lasten_ = true;
  polozaj_ = dolzina_ = kapaciteta_ = 0;
}

size_t RPomDatoteka::Beri(void *medpomnilnik, size_t n) {
  // Asking for nothing succeeds even at the end, where any other read reports the end of data.
  if (n == 0) {
    NastaviStanje(0);
    return 0;
  }
  // The position may lie past the end after Premakni, and a plain subtraction would then wrap.
  size_t r = polozaj_ < dolzina_ ? dolzina_ - polozaj_ : 0;
  if (r > n) r = n;
  if (r == 0) {
    NastaviStanje(NAPAKA_KONECPODATKOV);
    return 0;
  }
  std::memcpy(medpomnilnik, podatki_ + polozaj_, r);
  polozaj_ += r;
  NastaviStanje(0);
  return r;
}

size_t RPomDatoteka::Pisi(const void *podatki, size_t n) {
  if (n > SIZE_MAX - polozaj_) {
    NastaviStanje(NAPAKA_POMNILNIK);
    return 0;
  }
  if (Povecaj(polozaj_ + n, false) < 0) return 0;
  if (n) std::memcpy(podatki_ + polozaj_, podatki, n);
  polozaj_ += n;
  if (polozaj_ > dolzina_) dolzina_ = polozaj_;
  NastaviStanje(0);
  return n;
}

int32_t RPomDatoteka::Zapri() {
  if (lasten_) SprostiBlok(podatki_);
  Izprazni_();
  NastaviStanje(0);
  return 0;
}

int32_t RPomDatoteka::Izprazni() {
  NastaviStanje(0);
  return 0;
}

int64_t RPomDatoteka::Premakni(int64_t odmik, int izhodisce) {
  NastaviStanje(0);
  switch (izhodisce) {
    case 0: polozaj_ = static_cast<size_t>(odmik); break;
    // A negative odmik works through unsigned wraparound: position 10 plus the converted -3 gives
    // 7.
    case 1: polozaj_ += static_cast<size_t>(odmik); break;
    case 2: polozaj_ = dolzina_ + static_cast<size_t>(odmik); break;
    default: return -1;
  }
  return static_cast<int64_t>(polozaj_);
}

// Sets the length to the position, so it can lengthen the file as well as cut it. Cutting leaves
// the capacity as it was.
int32_t RPomDatoteka::Skrajsaj() {
  // The length moves only once the block holds it.
  if (Povecaj(polozaj_, false) < 0) return VrniStanje();
  dolzina_ = polozaj_;
  return 0;
}

// Without natancno it only ensures room for n and never shrinks; with it the capacity becomes
// exactly n. The block may move, so pointers into it do not outlast a call.
int32_t RPomDatoteka::Povecaj(size_t n, bool natancno) {
  if (!(kapaciteta_ < n || (natancno && kapaciteta_ > n))) {
    NastaviStanje(0);
    return 0;
  }
  if (!lasten_) {
    NastaviStanje(NAPAKA_NESPREMENLJIVO);
    return VrniStanje();
  }
  // A quarter of slack and whole 64K steps keep small writes from reallocating each time: 100000
  // becomes 125000, then 131072.
  if (!natancno) n = Zaokrozi64K(n > SIZE_MAX - n / 4 ? SIZE_MAX : n + n / 4);
  // Reached only with natancno, since otherwise n exceeds the capacity and is above zero.
  if (n == 0) {
    SprostiBlok(podatki_);
    podatki_ = nullptr;
  } else {
    void *nov = podatki_ ? HeapReAlloc(VrniKopico(), 0, podatki_, n) : HeapAlloc(VrniKopico(), 0, n);
    // A failed HeapReAlloc leaves the old block valid, so podatki_ is replaced only after this
    // test and the contents survive.
    if (!nov) {
      NastaviStanje(NAPAKA_POMNILNIK);
      return VrniStanje();
    }
    podatki_ = static_cast<unsigned char *>(nov);
  }
  if (n < dolzina_) dolzina_ = n;
  kapaciteta_ = n;
  NastaviStanje(0);
  return 0;
}

// Takes over the fields without releasing a block held before; an owned one has to be closed or
// detached first.
int32_t RPomDatoteka::Pripni(void *podatki, size_t dolzina, size_t kapaciteta, bool lasten) {
  podatki_ = static_cast<unsigned char *>(podatki);
  dolzina_ = dolzina;
  kapaciteta_ = kapaciteta;
  lasten_ = lasten;
  polozaj_ = 0;
  NastaviStanje(0);
  return 0;
}

// An owned block becomes the caller's to free. Its length must be read beforehand, because
// Izprazni_ clears it.
void *RPomDatoteka::Odpni() {
  void *b = podatki_;
  Izprazni_();
  NastaviStanje(0);
  return b;
}

int32_t RPomDatoteka::PripniSafeArray(SAFEARRAY *tabela) {
  // An owned block would be lost under the array's data.
  if (lasten_) SprostiBlok(podatki_);
  Izprazni_();
  LONG sp = 0, zg = -1;
  void *podatki = nullptr;
  if (FAILED(SafeArrayGetLBound(tabela, 1, &sp)) || FAILED(SafeArrayGetUBound(tabela, 1, &zg)) ||
      FAILED(SafeArrayAccessData(tabela, &podatki))) {
    NastaviStanje(NAPAKA_ARGUMENT);
    return NAPAKA_ARGUMENT;
  }
  // Both bounds are inclusive, so 0 to 9 gives 10, and widening first keeps the subtraction from
  // overflowing. The element count is used as a byte count, so elements of one byte are expected.
  int64_t n = static_cast<int64_t>(zg) - sp + 1;
  podatki_ = static_cast<unsigned char *>(podatki);
  lasten_ = false;
  dolzina_ = kapaciteta_ = n > 0 ? static_cast<size_t>(n) : 0;
  NastaviStanje(0);
  return 0;
}

// tabela must be the array given to PripniSafeArray, as this call ends the access begun there. The
// pointer to its data is dropped first.
HRESULT RPomDatoteka::OdpniSafeArray(SAFEARRAY *tabela) {
  if (lasten_) SprostiBlok(podatki_);
  Izprazni_();
  NastaviStanje(0);
  return SafeArrayUnaccessData(tabela);
}

size_t RPomDatoteka::KopirajIz(RTokPodatkov &vir, size_t n) {
  size_t prebranih = 0;
  // SIZE_MAX means until the source ends. Room is made before each read, as the total is unknown.
  if (n == SIZE_MAX) {
    for (;;) {
      if (Povecaj(polozaj_ + k64K, false) < 0) break;
      size_t r = vir.Beri(podatki_ + polozaj_, k64K);
      int32_t s = vir.VrniStanje();
      // Running out of data is the normal end of a copy and is not kept as an error. The bytes are
      // counted before the loop stops, since the last ones can arrive together with that status.
      NastaviStanje(s == NAPAKA_KONECPODATKOV ? 0 : s);
      polozaj_ += r;
      prebranih += r;
      if (s < 0) break;
      if (r == 0) break;  // a source with no more and no status
    }
  } else if (Povecaj(polozaj_ + n, false) >= 0) {
    // A source may deliver less than asked, so reading repeats until n bytes have come, an error
    // occurs or nothing arrives.
    while (prebranih < n) {
      size_t r = vir.Beri(podatki_ + polozaj_, n - prebranih);
      int32_t s = vir.VrniStanje();
      NastaviStanje(s == NAPAKA_KONECPODATKOV ? 0 : s);
      polozaj_ += r;
      prebranih += r;
      if (s < 0 || r == 0) break;
    }
  }
  if (polozaj_ > dolzina_) dolzina_ = polozaj_;
  return prebranih;
}

RPomDatoteka &RPomDatoteka::Kopiraj(const RPomDatoteka &druga) {
  if (this == &druga) return *this;
  if (!(lasten_ && kapaciteta_ >= druga.dolzina_)) {
    size_t kapaciteta = Zaokrozi64K(druga.dolzina_);
    // The heap block can be larger than kapaciteta_ says, and is then reused instead of replaced.
    bool obdrzi = lasten_ && podatki_ && HeapSize(VrniKopico(), 0, podatki_) >= kapaciteta;
    if (!obdrzi) {
      unsigned char *nov = nullptr;
      if (kapaciteta) {
        nov = static_cast<unsigned char *>(HeapAlloc(VrniKopico(), 0, kapaciteta));
        if (!nov) {  // this file keeps what it had
          NastaviStanje(NAPAKA_POMNILNIK);
          return *this;
        }
      }
      if (lasten_) SprostiBlok(podatki_);
      podatki_ = nov;
      lasten_ = true;
    }
    kapaciteta_ = kapaciteta;
  }
  if (druga.dolzina_) std::memcpy(podatki_, druga.podatki_, druga.dolzina_);
  dolzina_ = druga.dolzina_;
  polozaj_ = druga.polozaj_;
  lasten_ = true;
  // The status is copied along with the contents, so an error in druga shows here too.
  NastaviStanje(druga.VrniStanje());
  return *this;
}

int32_t RPomDatoteka::Zapolni(unsigned char vrednost, size_t n) {
  if (VrniStanje() < 0) return VrniStanje();
  unsigned char *p = ProstorZa(n);
  // An empty file without a block also gives a null pointer for n = 0; the status is then 0, which
  // is the right answer.
  if (!p) return VrniStanje();
  std::memset(p, vrednost, n);
  return 0;
}

// Reserves n bytes at the position and moves past them before they are filled, so the caller must
// fill them all. The pointer holds only until the block next grows.
unsigned char *RPomDatoteka::ProstorZa(size_t n) {
  if (VrniStanje() < 0) return nullptr;
  if (n > SIZE_MAX - polozaj_) {
    NastaviStanje(NAPAKA_POMNILNIK);
    return nullptr;
  }
  if (Povecaj(polozaj_ + n, false) < 0) return nullptr;
  unsigned char *p = podatki_ + polozaj_;
  polozaj_ += n;
  if (polozaj_ > dolzina_) dolzina_ = polozaj_;
  NastaviStanje(0);
  return p;
}

RPomDatoteka &RPomDatoteka::ZapisiCelo32(int32_t vrednost) {
  if (unsigned char *p = ProstorZa(4))
    for (int i = 0; i < 4; ++i) p[i] = static_cast<unsigned char>(static_cast<uint32_t>(vrednost) >> (8 * i));
  return *this;
}

RPomDatoteka &RPomDatoteka::ZapisiCelo64(int64_t vrednost) {
  if (unsigned char *p = ProstorZa(8))
    for (int i = 0; i < 8; ++i) p[i] = static_cast<unsigned char>(static_cast<uint64_t>(vrednost) >> (8 * i));
  return *this;
}

// Stores a 32-bit length and then the bytes without a terminator: a length of 3 takes 7 bytes.
RPomDatoteka &RPomDatoteka::ZapisiNiz(const char *besedilo) {
  size_t n = DolzinaDo(besedilo, SIZE_MAX);
  if (VrniStanje() < 0 || n > UINT32_MAX) return *this;
  ZapisiCelo32(static_cast<int32_t>(n));
  if (unsigned char *p = ProstorZa(n))
    if (n) std::memcpy(p, besedilo, n);
  return *this;
}

RPomDatoteka &RPomDatoteka::ZapisiNizU(const char16_t *besedilo) {
  size_t n = DolzinaDo(besedilo, SIZE_MAX);
  // The stored length counts 16-bit units, not bytes; the limit keeps the doubled size within 32
  // bits. A length of 3 takes 4 + 6 bytes.
  if (VrniStanje() < 0 || n > UINT32_MAX / 2) return *this;
  ZapisiCelo32(static_cast<int32_t>(n));
  if (unsigned char *p = ProstorZa(2 * n))
    for (size_t i = 0; i < n; ++i) {
      p[2 * i] = static_cast<unsigned char>(besedilo[i]);
      p[2 * i + 1] = static_cast<unsigned char>(besedilo[i] >> 8);
    }
  return *this;
}

int32_t RPomDatoteka::NaloziDatoteko(const char16_t *pot, unsigned nacin) {
  // The random-access flag gives way to the sequential one because the file is read straight
  // through.
  RFizDatoteka d(pot, (nacin & ~NACIN_NAKLJUCNO) | NACIN_BERI | NACIN_ZAPOREDNO);
  NastaviStanje(d.VrniStanje());
  if (VrniStanje() < 0) return VrniStanje();
  int64_t velikost = d.VrniVelikost();
  // The size only prepares the block; KopirajIz reads to the actual end and sets the length.
  if (Povecaj(velikost > 0 ? static_cast<size_t>(velikost) : 0, true) >= 0) {
    polozaj_ = dolzina_ = 0;
    KopirajIz(d, SIZE_MAX);
    // Rewinds only after success; on an error the position stays behind the bytes that were
    // loaded.
    if (VrniStanje() >= 0) polozaj_ = 0;
  }
  d.Zapri();
  return VrniStanje();
}

int32_t RPomDatoteka::ShraniVDatoteko(const char16_t *pot, unsigned nacin) {
  RFizDatoteka d(pot, (nacin & ~NACIN_NAKLJUCNO) | NACIN_PISI | NACIN_ZAPOREDNO);
  NastaviStanje(d.VrniStanje());
  if (VrniStanje() < 0) return VrniStanje();
  // Saves everything from the start up to dolzina_, whatever the position, and does not move it.
  d.RSisTokPodatkov::Pisi(podatki_, dolzina_);
  NastaviStanje(d.VrniStanje());
  // Cuts off what a longer file of the same name would otherwise keep behind the new contents.
  if (VrniStanje() >= 0) NastaviStanje(d.Skrajsaj());
  d.Zapri();
  return VrniStanje();
}
