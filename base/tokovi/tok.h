// Data streams: count-returning reads and writes with one sticky status per
// stream, and the operations every stream inherits.
#pragma once

#include <cstdarg>
#include <cstddef>
#include <cstdint>

#include "base/jedro/element.h"
#include "base/jedro/status.h"
#include "base/nizi/niz.h"

struct SAFEARRAY;

// Something that can be flushed to its medium.
class RIzpElement : public virtual RElement {
 public:
  virtual int32_t Izprazni() = 0;
};

class RTokPodatkov : public virtual RIzpElement, public virtual RElement {
 public:
  // Reads up to n bytes; returns how many arrived.
  virtual size_t Beri(void *medpomnilnik, size_t n) = 0;
  // Writes up to n bytes; returns how many were taken.
  virtual size_t Pisi(const void *podatki, size_t n) = 0;
  // Reads everything up to `najvec` bytes into a new block of the library heap.
  virtual size_t BeriVse(void **blok, size_t najvec);
  virtual int32_t Zapri() = 0;
  // Discards n bytes.
  virtual int32_t Preskoci(size_t n);

  int32_t VrniStanje() const { return stanje_; }

  // Reads size x count bytes; returns the number of whole elements.
  size_t BeriElemente(void *medpomnilnik, size_t velikost, size_t stevilo);
  int32_t Zapolni(unsigned char vrednost, size_t n);

  size_t PreberiVrstico(RNizA &vrstica);
  size_t PreberiVrsticoU(RNizU &vrstica);
  size_t PreberiVrstico(RNizU &vrstica, UINT kodnaStran);
  size_t DodajVrstico(RNizU &vrstica, UINT kodnaStran);

  size_t PisiBesedilo(const char16_t *besedilo, size_t stevilo, UINT kodnaStran);
  int32_t PisiOznakoBOM(UINT kodnaStran);
  // Writes the bytes of a one-dimensional byte array (VT_UI1); 0 and
  // NAPAKA_ARGUMENT when its data cannot be locked.
  size_t PisiSafeArray(SAFEARRAY *tabela);

  // printf-style text written with one Pisi: 8-bit as it is, UTF-16 as its
  // units (no conversion, no BOM); they return bytes and characters written.
  size_t PisiFormatirano(const char *format, _locale_t locale, ...);
  size_t PisiFormatiranoV(const char *format, _locale_t locale, va_list argumenti);
  size_t PisiFormatiranoU(const char16_t *format, _locale_t locale, ...);
  size_t PisiFormatiranoUV(const char16_t *format, _locale_t locale, va_list argumenti);

  // Copies up to `najvec` bytes of `vir` into this stream (SIZE_MAX: to its end).
  size_t Kopiraj(RTokPodatkov &vir, size_t najvec);

 protected:
  void NastaviStanje(int32_t stanje) { stanje_ = stanje; }

 private:
  template <class Enota, class Niz>
  size_t BeriVrsticoEnot(Niz &vrstica);

  int32_t stanje_ = 0;
};

// Code page 1200: UTF-16 little-endian units as they are.
constexpr UINT KODNA_STRAN_UTF16 = 1200;
