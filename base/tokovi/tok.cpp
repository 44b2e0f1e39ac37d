/*
 * Builds the shared stream operations on the virtual Beri and Pisi and on the status they leave
 * behind. A negative status stops the loops, while a short count alone often means another try.
 * Bytes that arrive together with a negative status still count, so the end of the data can come
 * with the last bytes. Larger jobs run through a temporary block from the library heap, which is
 * released before the return; only BeriVse hands its block to the caller.
 */
#include "base/tokovi/tok.h"

#include <cstring>
#include <type_traits>

#include "platform/codepage.h"
#include "platform/heap.h"
#include "platform/oleaut.h"

namespace {
// Largest block used to skip, fill and copy, and the step by which BeriVse grows its block.
constexpr size_t kKorak = 65536;

size_t Manjse(size_t a, size_t b) { return a < b ? a : b; }

void *Dodeli(size_t bajtov) { return HeapAlloc(VrniKopico(), 0, bajtov); }
}  // namespace

size_t RTokPodatkov::BeriElemente(void *medpomnilnik, size_t velikost, size_t stevilo) {
  if (velikost == 0 || stevilo == 0) return 0;
  // Keeps velikost * stevilo from wrapping round; the zero test above keeps this division valid.
  if (stevilo > SIZE_MAX / velikost) {
    NastaviStanje(NAPAKA_ARGUMENT);
    return 0;
  }
  size_t vseh = velikost * stevilo;
  auto *p = static_cast<unsigned char *>(medpomnilnik);
  size_t prebranih = Beri(p, vseh);
  if (prebranih == vseh) return stevilo;
  if (VrniStanje() < 0) return prebranih / velikost;
  // Only a full count or a negative status ends this loop, so a stream at its end has to report
  // one.
  while (prebranih < vseh) {
    prebranih += Beri(p + prebranih, vseh - prebranih);
    if (VrniStanje() < 0) break;
  }
  // A partial element at the end is in the buffer but not counted: 10 bytes read as elements of 4
  // give 2.
  return prebranih / velikost;
}

// The block grows by 64 KB a round. A source of 100000 bytes fills the first 65536, the block
// becomes 131072, and the other 34464 arrive before the end status stops the loop. The caller must
// free the block, also when a read error ends the call, because what was read until then is
// returned.
size_t RTokPodatkov::BeriVse(void **blok, size_t najvec) {
  *blok = nullptr;
  if (najvec == 0) return 0;
  size_t korak = kKorak, skupaj = 0;
  for (;;) {
    korak = Manjse(korak, najvec);
    void *nov = *blok ? HeapReAlloc(VrniKopico(), 0, *blok, korak) : Dodeli(korak);
    if (!nov) {
      // A failed HeapReAlloc leaves the old block allocated, so it has to be freed here.
      SprostiBlok(*blok);
      *blok = nullptr;
      NastaviStanje(NAPAKA_POMNILNIK);
      return 0;
    }
    *blok = nov;
    skupaj += BeriElemente(static_cast<unsigned char *>(*blok) + skupaj, 1, korak - skupaj);
    if (VrniStanje() < 0) return skupaj;
    if (skupaj >= najvec) return skupaj;
    // Stops at SIZE_MAX instead of wrapping to a small size.
    korak = korak > SIZE_MAX - kKorak ? SIZE_MAX : korak + kKorak;
  }
}

int32_t RTokPodatkov::Preskoci(size_t n) {
  if (n == 0) return VrniStanje();
  // A few bytes are read one at a time to spare a heap allocation.
  if (n < 16) {
    unsigned char b;
    for (size_t i = 0; i < n; ++i) {
      BeriElemente(&b, 1, 1);
      if (VrniStanje() < 0) break;
    }
    return VrniStanje();
  }
  size_t velikost = Manjse(n, kKorak);
  void *blok = Dodeli(velikost);
  if (!blok) {
    NastaviStanje(NAPAKA_POMNILNIK);
    return VrniStanje();
  }
  while (n) {
    // Only bytes that arrived are deducted, so a short read is made up in the next round.
    n -= BeriElemente(blok, 1, Manjse(n, velikost));
    if (VrniStanje() < 0) break;
  }
  SprostiBlok(blok);
  return VrniStanje();
}

int32_t RTokPodatkov::Zapolni(unsigned char vrednost, size_t n) {
  if (n == 1) {
    Pisi(&vrednost, 1);
    return VrniStanje();
  }
  if (n < 16) {
    for (size_t i = 0; i < n; ++i) {
      if (VrniStanje() < 0) return VrniStanje();
      Pisi(&vrednost, 1);
    }
    return VrniStanje();
  }
  size_t velikost = Manjse(n, kKorak);
  void *blok = Dodeli(velikost);
  if (!blok) {
    NastaviStanje(NAPAKA_POMNILNIK);
    return VrniStanje();
  }
  std::memset(blok, vrednost, velikost);
  // A status that is already negative on entry means nothing is written.
  while (VrniStanje() >= 0) {
    size_t del = Manjse(n, velikost);
    size_t zapisanih = Pisi(blok, del);
    if (zapisanih >= n) break;
    n -= zapisanih;
    if (zapisanih == 0 && VrniStanje() >= 0) break;  // a stream that takes nothing never ends the loop
  }
  SprostiBlok(blok);
  return VrniStanje();
}

// Each unit is appended one step late so that CR directly before LF can be
// dropped; LF ends the line and is not stored.
template <class Enota, class Niz>
size_t RTokPodatkov::BeriVrsticoEnot(Niz &vrstica) {
  // Every unit goes in, a NUL too: the line holds what the stream holds.
  auto dodaj = [&vrstica](Enota e) {
    const size_t d = vrstica.VrniDolzino();
    vrstica.Rezerviraj(d + 1)[d] = static_cast<std::remove_reference_t<decltype(vrstica[0])>>(e);
    vrstica.NastaviDolzino(d + 1);
  };
  // For "ab" CR LF, a goes in when b arrives and b when CR arrives; LF then drops the held CR and
  // ends the line as "ab". A CR at the very end of the data has no LF after it and is kept. The
  // flag prvic is needed because a held value of 0 may be a real NUL.
  Enota prejsnja = 0, nova = 0;
  bool prvic = true;
  for (;;) {
    size_t dobljenih = BeriElemente(&nova, sizeof nova, 1);
    // Taken before the unit is handled, since the last unit can come together with the end status.
    bool konec = VrniStanje() < 0;
    if (dobljenih == 1) {
      if (!prvic && !(prejsnja == 13 && nova == 10)) dodaj(prejsnja);
      prvic = false;
      prejsnja = nova;
      if (nova == 10) break;
    }
    if (konec) {
      // The last unit of the data is complete on its own (unless it was LF).
      if (!prvic && prejsnja != 10) dodaj(prejsnja);
      break;
    }
  }
  // The units were appended to whatever the string already held, so this is its whole length, not
  // that of the new line.
  return vrstica.VrniDolzino();
}

size_t RTokPodatkov::PreberiVrstico(RNizA &vrstica) { return BeriVrsticoEnot<uint8_t>(vrstica); }

size_t RTokPodatkov::PreberiVrsticoU(RNizU &vrstica) { return BeriVrsticoEnot<uint16_t>(vrstica); }

size_t RTokPodatkov::PreberiVrstico(RNizU &vrstica, UINT kodnaStran) {
  vrstica.NastaviDolzino(0);
  return DodajVrstico(vrstica, kodnaStran);
}

size_t RTokPodatkov::DodajVrstico(RNizU &vrstica, UINT kodnaStran) {
  if (kodnaStran == KODNA_STRAN_UTF16) return PreberiVrsticoU(vrstica);
  // The bytes are gathered apart and converted as one line, so a character of several bytes is not
  // split and the text already in vrstica is not converted again.
  RNizA bajti;
  PreberiVrstico(bajti);
  // The line is converted up to its first NUL byte: what follows it in the
  // line is not text.
  const size_t dolzina = DolzinaDo(bajti.VrniNiz(), bajti.VrniDolzino());
  RNizU pretvorjena(bajti, dolzina, kodnaStran);
  vrstica.Dodaj(pretvorjena.VrniNiz(), pretvorjena.VrniDolzino());
  return vrstica.VrniDolzino();
}

// Returns characters for UTF-16 but bytes for the other code pages. An earlier failure on the
// stream suppresses the write.
size_t RTokPodatkov::PisiBesedilo(const char16_t *besedilo, size_t stevilo, UINT kodnaStran) {
  if (VrniStanje() < 0) return 0;
  size_t m = DolzinaDo(besedilo, stevilo);
  if (m == 0) return 0;
  if (kodnaStran == KODNA_STRAN_UTF16) return Pisi(besedilo, m * sizeof(char16_t)) / sizeof(char16_t);
  RNizA bajti(besedilo, m, kodnaStran);
  return Pisi(bajti.VrniNiz(), bajti.VrniDolzino());
}

int32_t RTokPodatkov::PisiOznakoBOM(UINT kodnaStran) {
  if (VrniStanje() < 0) return VrniStanje();
  static const unsigned char kUtf16[] = {0xFF, 0xFE};
  static const unsigned char kUtf8[] = {0xEF, 0xBB, 0xBF};
  // A code page other than these two gets no mark, and the status is returned unchanged.
  if (kodnaStran == KODNA_STRAN_UTF16)
    Pisi(kUtf16, sizeof kUtf16);
  else if (kodnaStran == CP_UTF8)
    Pisi(kUtf8, sizeof kUtf8);
  return VrniStanje();
}

size_t RTokPodatkov::Kopiraj(RTokPodatkov &vir, size_t najvec) {
  void *blok = Dodeli(Manjse(najvec, kKorak) ? Manjse(najvec, kKorak) : 1);
  if (!blok) {
    NastaviStanje(NAPAKA_POMNILNIK);
    return 0;
  }
  size_t skupaj = 0;
  // An old failure is cleared, as the checks in the loop would otherwise take it for a new one.
  NastaviStanje(0);
  while (najvec) {
    size_t prebranih = vir.Beri(blok, Manjse(najvec, kKorak));
    // Write all that was read: a short write that does not fail goes on with
    // the rest of the block instead of dropping it.
    size_t zapisanih = 0;
    while (zapisanih < prebranih) {
      size_t w = Pisi(static_cast<unsigned char *>(blok) + zapisanih, prebranih - zapisanih);
      zapisanih += w;
      if (VrniStanje() < 0 || w == 0) break;
    }
    skupaj += zapisanih;
    najvec -= zapisanih < najvec ? zapisanih : najvec;
    if (VrniStanje() < 0) break;
    if (zapisanih < prebranih) {  // the destination took nothing and said nothing
      NastaviStanje(NAPAKA_PISANJE);
      break;
    }
    // Looked at only after the block is written, so bytes that came with the end of the source are
    // not lost. The end itself becomes status 0; another source failure becomes the status of this
    // stream.
    int32_t s = vir.VrniStanje();
    NastaviStanje(s == NAPAKA_KONECPODATKOV ? 0 : s);
    if (s < 0) break;
    if (prebranih == 0) break;  // a source with nothing more and no status
  }
  SprostiBlok(blok);
  return skupaj;
}

size_t RTokPodatkov::PisiFormatiranoV(const char *format, _locale_t locale, va_list argumenti) {
  RNizA besedilo(kKorak);
  besedilo.FormatirajV(format, locale, argumenti);
  return Pisi(besedilo.VrniNiz(), besedilo.VrniDolzino());
}

size_t RTokPodatkov::PisiFormatirano(const char *format, _locale_t locale, ...) {
  va_list a;
  va_start(a, locale);
  size_t r = PisiFormatiranoV(format, locale, a);
  va_end(a);
  return r;
}

size_t RTokPodatkov::PisiFormatiranoUV(const char16_t *format, _locale_t locale, va_list argumenti) {
  RNizU besedilo(kKorak);
  besedilo.FormatirajV(format, locale, argumenti);
  // The byte count is divided down to whole characters: 7 bytes taken give 3.
  return Pisi(besedilo.VrniNiz(), besedilo.VrniDolzino() * sizeof(char16_t)) / sizeof(char16_t);
}

size_t RTokPodatkov::PisiFormatiranoU(const char16_t *format, _locale_t locale, ...) {
  va_list a;
  va_start(a, locale);
  size_t r = PisiFormatiranoUV(format, locale, a);
  va_end(a);
  return r;
}

size_t RTokPodatkov::PisiSafeArray(SAFEARRAY *tabela) {
  LONG sp = 0, zg = -1;
  void *podatki = nullptr;
  // Locking comes last, so a failed bound query leaves nothing to unlock.
  if (FAILED(SafeArrayGetLBound(tabela, 1, &sp)) || FAILED(SafeArrayGetUBound(tabela, 1, &zg)) ||
      FAILED(SafeArrayAccessData(tabela, &podatki))) {
    NastaviStanje(NAPAKA_ARGUMENT);
    return 0;
  }
  // Both bounds are inclusive, so 0 to 9 gives 10 and an empty array 0. The sum is 64-bit because
  // a far negative lower bound would overflow a LONG.
  int64_t n = static_cast<int64_t>(zg) - sp + 1;
  size_t zapisanih = n > 0 ? Pisi(podatki, static_cast<size_t>(n)) : 0;
  SafeArrayUnaccessData(tabela);
  return zapisanih;
}
