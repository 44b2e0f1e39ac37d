// Strings: one small-buffer template whose short strings live inside the
// object and longer ones in a block of the library heap. RNizA holds 8-bit
// code-page text, RNizU UTF-16.
#pragma once

#include <cstdarg>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>

#include "base/jedro/element.h"
#include "base/jedro/kopica.h"
#include "base/jedro/status.h"
#include "platform/heap.h"
#include "platform/locale.h"
#include "platform/oleaut.h"
#include "platform/printf.h"

// Characters of text up to n or its first 0 (0 for a null text).
template <class T>
size_t DolzinaDo(const T *besedilo, size_t n) {
  if (!besedilo) return 0;
  size_t m = 0;
  while (m < n && besedilo[m] != T()) ++m;
  return m;
}

template <class T, size_t N>
class RNizP : public RElement {
 public:
  RNizP() { Izprazni(); }
  RNizP(const RNizP &s) {
    Izprazni();
    Kopiraj(s.VrniNiz(), s.dolzina_);
  }
  RNizP(RNizP &&s) noexcept {
    // The inline storage is found from the capacity, so a bitwise move works.
    std::memcpy(static_cast<void *>(&podatki_), &s.podatki_, sizeof(podatki_));
    dolzina_ = s.dolzina_;
    kapaciteta_ = s.kapaciteta_;
    s.Izprazni();
  }
  RNizP &operator=(const RNizP &s) {
    if (this != &s) Kopiraj(s.VrniNiz(), s.dolzina_);
    return *this;
  }
  RNizP &operator=(RNizP &&s) noexcept {
    if (this != &s) {
      SprostiShrambo();
      std::memcpy(static_cast<void *>(&podatki_), &s.podatki_, sizeof(podatki_));
      dolzina_ = s.dolzina_;
      kapaciteta_ = s.kapaciteta_;
      s.Izprazni();
    }
    return *this;
  }
  ~RNizP() override { SprostiShrambo(); }

  T *VrniNiz() { return kapaciteta_ > N ? podatki_.blok : podatki_.vrstica; }
  const T *VrniNiz() const { return kapaciteta_ > N ? podatki_.blok : podatki_.vrstica; }
  size_t VrniDolzino() const { return dolzina_; }
  size_t VrniKapaciteto() const { return kapaciteta_; }
  bool JePrazen() const { return dolzina_ == 0; }
  T &operator[](size_t i) { return VrniNiz()[i]; }
  const T &operator[](size_t i) const { return VrniNiz()[i]; }

  // Room for n characters by the string growth rule, keeping the contents.
  T *Rezerviraj(size_t n, bool natancno = false) {
    size_t nova = RastNiza(n, kapaciteta_, N, natancno);
    if (nova == kapaciteta_) return VrniNiz();
    size_t bajtov = Bajtov(nova);
    if (kapaciteta_ > N && nova > N) {
      podatki_.blok = static_cast<T *>(PrerazporediBlok(podatki_.blok, bajtov));
    } else if (kapaciteta_ > N) {
      T *blok = podatki_.blok;
      std::memcpy(podatki_.vrstica, blok, Najmanj(nova, dolzina_ + 1) * sizeof(T));
      SprostiBlok(blok);
    } else if (nova > N) {
      T *blok = static_cast<T *>(DodeliBlok(bajtov));
      std::memcpy(blok, podatki_.vrstica, Najmanj(nova, dolzina_ + 1) * sizeof(T));
      podatki_.blok = blok;
    }
    kapaciteta_ = nova;
    // Only an exact request can shrink; it keeps the first n characters.
    if (natancno && dolzina_ > n) dolzina_ = n;
    if (dolzina_ >= kapaciteta_) dolzina_ = kapaciteta_ - 1;
    VrniNiz()[dolzina_] = T();
    return VrniNiz();
  }

  // Room for n characters; the contents may be lost, the length stays (the
  // caller rewrites the characters and sets the length).
  T *Pripravi(size_t n, bool natancno = false) {
    size_t nova = RastNiza(n, kapaciteta_, N, natancno);
    if (nova == kapaciteta_) return VrniNiz();
    size_t bajtov = Bajtov(nova);
    if (kapaciteta_ > N && nova <= N) {
      SprostiBlok(podatki_.blok);
      podatki_.vrstica[0] = T();
    } else if (kapaciteta_ > N) {
      if (HeapSize(VrniKopico(), 0, podatki_.blok) < bajtov) {
        SprostiBlok(podatki_.blok);
        podatki_.blok = nullptr;
        podatki_.blok = static_cast<T *>(DodeliBlok(bajtov));
        podatki_.blok[0] = T();
      } else {
        podatki_.blok = static_cast<T *>(PrerazporediBlok(podatki_.blok, bajtov));
      }
    } else {
      T *blok = static_cast<T *>(DodeliBlok(bajtov));
      blok[0] = T();
      podatki_.blok = blok;
    }
    kapaciteta_ = nova;
    if (dolzina_ >= kapaciteta_) dolzina_ = kapaciteta_ - 1;
    return VrniNiz();
  }

  // Sets the length after the characters were written; writes the terminator.
  void NastaviDolzino(size_t n) {
    if (n >= kapaciteta_) n = kapaciteta_ - 1;
    dolzina_ = n;
    VrniNiz()[n] = T();
  }

  // Replaces the contents by text up to n characters or its first 0.
  size_t Nastavi(const T *besedilo, size_t n) {
    Kopiraj(besedilo, DolzinaDo(besedilo, n));
    return dolzina_;
  }
  const T *Nastavi(const T *besedilo) {
    Nastavi(besedilo, SIZE_MAX);
    return VrniNiz();
  }

  // Appends text up to n characters or its first 0.
  size_t Dodaj(const T *besedilo, size_t n) {
    size_t m = DolzinaDo(besedilo, n);
    if (m == 0) return dolzina_;
    if (m > SIZE_MAX - 1 - dolzina_) SproziIzjemo(IZJEMA_POMNILNIK);
    // The text may lie inside this string: the old block stays valid across
    // a reallocation only as an offset.
    bool notri = Vsebuje(besedilo);
    size_t odmik = notri ? static_cast<size_t>(besedilo - VrniNiz()) : 0;
    T *p = Rezerviraj(dolzina_ + m);
    if (notri) besedilo = p + odmik;
    std::memmove(p + dolzina_, besedilo, m * sizeof(T));
    dolzina_ += m;
    p[dolzina_] = T();
    return dolzina_;
  }

  // Empties the string and gives back its block.
  void Pocisti() {
    SprostiShrambo();
    Izprazni();
  }

  // Removes n characters at the index (all from the index on when fewer
  // remain; nothing when the index is past the end); the new length.
  size_t Izbrisi(size_t indeks, size_t n) {
    if (indeks >= dolzina_) return dolzina_;
    size_t ostane = dolzina_ - indeks;
    if (n > ostane) n = ostane;
    T *p = VrniNiz();
    std::memmove(p + indeks, p + indeks + n, (ostane - n) * sizeof(T));
    dolzina_ -= n;
    p[dolzina_] = T();
    return dolzina_;
  }

 protected:
  // Replaces the contents by exactly m characters (0 characters included).
  void Kopiraj(const T *besedilo, size_t m) {
    if (Vsebuje(besedilo)) {
      // Taking a part of itself: keep it by moving it to the front.
      std::memmove(VrniNiz(), besedilo, m * sizeof(T));
      NastaviDolzino(m);
      return;
    }
    dolzina_ = m;
    T *p = Pripravi(m);
    if (m) std::memcpy(p, besedilo, m * sizeof(T));
    dolzina_ = m;
    p[m] = T();
  }

 private:
  bool Vsebuje(const T *p) const {
    auto a = reinterpret_cast<uintptr_t>(p), z = reinterpret_cast<uintptr_t>(VrniNiz());
    return a >= z && a < z + kapaciteta_ * sizeof(T);
  }
  static size_t Najmanj(size_t a, size_t b) { return a < b ? a : b; }
  static size_t Bajtov(size_t kapaciteta) {
    if (kapaciteta > static_cast<size_t>(INT64_MAX) / sizeof(T)) SproziIzjemo(IZJEMA_POMNILNIK);
    return kapaciteta * sizeof(T);
  }
  void Izprazni() {
    dolzina_ = 0;
    kapaciteta_ = N;
    podatki_.vrstica[0] = T();
  }
  void SprostiShrambo() {
    if (kapaciteta_ > N) SprostiBlok(podatki_.blok);
  }

  union Podatki {
    T vrstica[N];
    T *blok;
  } podatki_;
  size_t dolzina_;
  size_t kapaciteta_;
};

// Layers of the string chain; formatting and resource loading live in theirs.
template <class T, size_t N>
class RNizNP : public RNizP<T, N> {
 public:
  using RNizP<T, N>::RNizP;
};

// Marks the constructors that take a va_list, so that a literal 0 among
// the arguments of a formatting constructor is never taken for one.
struct ZVaList {};

namespace podrobno {
// Room to try after a formatting pass was cut: n plus one growth step,
// rounded down to a multiple of 128.
size_t OcenaRoma(size_t n);
// Index of the first 0 among n elements (n when there is none).
template <class T>
size_t PrvaNicla(const T *p, size_t n) {
  size_t i = 0;
  while (i < n && p[i] != T()) ++i;
  return i;
}
// String id of a module's string tables: the requested language, then
// 1033, then the neutral one; only a missing block moves on. The text and
// its length without a final 0; 0 for an empty entry or none.
size_t NizVira(HMODULE modul, UINT id, LANGID jezik, const char16_t **besedilo);
// A length for the code-page conversions, which take int: sizes above
// INT_MAX are refused (0) as the system refuses them.
int VInt(size_t n);
// The conversion flags of a code page: precomposed for the single-byte ones.
DWORD ZastaviceKodneStrani(UINT kodnaStran);
}  // namespace podrobno

// printf-style formatting straight into the string's storage, growing it
// until the text fits (8-bit and UTF-16 text).
template <class T, size_t N>
class RNizOP : public RNizNP<T, N> {
 public:
  using RNizNP<T, N>::RNizNP;
  RNizOP() = default;
  RNizOP(const T *format, _locale_t locale, ...) {
    va_list a;
    va_start(a, locale);
    FormatirajV(format, locale, a);
    va_end(a);
  }
  RNizOP(const T *format, _locale_t locale, va_list args, ZVaList) { FormatirajV(format, locale, args); }

  size_t Formatiraj(const T *format, _locale_t locale, ...) {
    va_list a;
    va_start(a, locale);
    size_t r = FormatirajV(format, locale, a);
    va_end(a);
    return r;
  }

  // Replaces the contents by the formatted text; a formatting error keeps the
  // text up to the error. Returns the new length.
  size_t FormatirajV(const T *format, _locale_t locale, va_list args) {
    for (;;) {
      size_t c = this->VrniKapaciteto();
      T *p = this->VrniNiz();
      va_list a;
      va_copy(a, args);
      int r = VsnprintfL(p, c, format, locale, a);
      va_end(a);
      size_t potrebno;
      if (r >= 0 && static_cast<size_t>(r) < c) {
        this->NastaviDolzino(static_cast<size_t>(r));
        return static_cast<size_t>(r);
      }
      if (r < 0) {
        size_t z = podrobno::PrvaNicla(p, c);
        if (z < c) {
          this->NastaviDolzino(z);
          return z;
        }
        potrebno = podrobno::OcenaRoma(c);
      } else {
        potrebno = static_cast<size_t>(r);
      }
      this->Pripravi(potrebno);
    }
  }

  size_t DodajFormatirano(const T *format, _locale_t locale, ...) {
    va_list a;
    va_start(a, locale);
    size_t r = DodajFormatiranoV(format, locale, a);
    va_end(a);
    return r;
  }

  // Appends the formatted text; returns the new length.
  size_t DodajFormatiranoV(const T *format, _locale_t locale, va_list args) {
    for (;;) {
      size_t d = this->VrniDolzino(), prostor = this->VrniKapaciteto() - d;
      T *p = this->VrniNiz() + d;
      va_list a;
      va_copy(a, args);
      int r = VsnprintfL(p, prostor, format, locale, a);
      va_end(a);
      size_t potrebno;
      if (r >= 0 && static_cast<size_t>(r) < prostor) {
        this->NastaviDolzino(d + static_cast<size_t>(r));
        return this->VrniDolzino();
      }
      if (r < 0) {
        size_t z = podrobno::PrvaNicla(p, prostor);
        if (z < prostor) {
          this->NastaviDolzino(d + z);
          return this->VrniDolzino();
        }
        potrebno = podrobno::OcenaRoma(prostor);
      } else {
        potrebno = static_cast<size_t>(r);
      }
      if (potrebno > SIZE_MAX - 1 - d) SproziIzjemo(IZJEMA_POMNILNIK);
      // The attempt left its text behind the old end: cut it off again.
      this->NastaviDolzino(d);
      this->Rezerviraj(d + potrebno);
    }
  }
};

// Loading texts from the string tables of a module's resources (UTF-16).
template <class T, size_t N>
class RNizVP : public RNizOP<T, N> {
 public:
  using RNizOP<T, N>::RNizOP;
  RNizVP() = default;
  RNizVP(HMODULE modul, UINT id, LANGID jezik) requires std::is_same_v<T, char16_t> {
    NaloziNiz(modul, id, jezik);
  }

  // Replaces the contents by string id; returns the new length (0 when the
  // string is missing or empty).
  size_t NaloziNiz(HMODULE modul, UINT id, LANGID jezik) requires std::is_same_v<T, char16_t> {
    const char16_t *besedilo = nullptr;
    size_t n = podrobno::NizVira(modul, id, jezik, &besedilo);
    return this->Nastavi(besedilo, n);
  }
  // Appends string id; returns the new length.
  size_t NaloziInDodaj(HMODULE modul, UINT id, LANGID jezik) requires std::is_same_v<T, char16_t> {
    const char16_t *besedilo = nullptr;
    size_t n = podrobno::NizVira(modul, id, jezik, &besedilo);
    return this->Dodaj(besedilo, n);
  }
};

class RNizU;

class RNizA : public RNizVP<char, 8> {
 public:
  RNizA() = default;
  RNizA(const RNizA &) = default;
  RNizA(RNizA &&) noexcept = default;
  RNizA &operator=(const RNizA &) = default;
  RNizA &operator=(RNizA &&) noexcept = default;

  explicit RNizA(size_t n);
  RNizA(char c, size_t n);
  RNizA(char16_t c, size_t n, UINT kodnaStran);
  RNizA(const char *besedilo, size_t n = SIZE_MAX);
  RNizA(const RNizA &s, size_t n);
  RNizA(const char16_t *besedilo, size_t n, UINT kodnaStran);
  RNizA(const RNizU &s, size_t n, UINT kodnaStran);
  // Formatted text (printf-style with the locale).
  RNizA(const char *format, _locale_t locale, ...);
  RNizA(const char *format, _locale_t locale, va_list args, ZVaList z) : RNizVP(format, locale, args, z) {}

  using RNizP::Nastavi;
  // Replaces the contents by UTF-16 text converted into the code page.
  size_t Nastavi(const char16_t *besedilo, size_t n, UINT kodnaStran);

  // Appends the code-page form of c (at most 10 bytes) n times; nothing when
  // c has no form or the size overflows.
  size_t DodajZnak(char16_t c, size_t n, UINT kodnaStran);

  // A new BSTR of the first min(n, length) bytes (up to a 0) converted from
  // the code page; null when it cannot be allocated.
  BSTR VrniBSTR(size_t n, UINT kodnaStran) const;

  // Replaces every occurrence of `kaj` by `s`, left to right without
  // overlap; returns the number of replacements.
  size_t Zamenjaj(const char *kaj, const char *s);

  RNizA &operator=(const char *besedilo) {
    Nastavi(besedilo);
    return *this;
  }
  RNizA &operator+=(const char *besedilo) {
    Dodaj(besedilo, SIZE_MAX);
    return *this;
  }
};

class RNizU : public RNizVP<char16_t, 8> {
 public:
  RNizU() = default;
  RNizU(const RNizU &) = default;
  RNizU(RNizU &&) noexcept = default;
  RNizU &operator=(const RNizU &) = default;
  RNizU &operator=(RNizU &&) noexcept = default;

  explicit RNizU(size_t n);
  RNizU(char16_t c, size_t n);
  RNizU(char c, size_t n, UINT kodnaStran);
  RNizU(const char16_t *besedilo, size_t n = SIZE_MAX);
  RNizU(const RNizU &s, size_t n);
  RNizU(const char *besedilo, size_t n, UINT kodnaStran);
  RNizU(const RNizA &s, size_t n, UINT kodnaStran);
  // Formatted text (printf-style with the locale).
  RNizU(const char16_t *format, _locale_t locale, ...);
  RNizU(const char16_t *format, _locale_t locale, va_list args, ZVaList z)
      : RNizVP(format, locale, args, z) {}
  // String id of the module's string tables (language fallback as NaloziNiz).
  RNizU(HMODULE modul, UINT id, LANGID jezik) : RNizVP(modul, id, jezik) {}

  using RNizP::Nastavi;
  // Replaces the contents by 8-bit text converted from the code page.
  size_t Nastavi(const char *besedilo, size_t n, UINT kodnaStran);

  // A new BSTR of the first min(n, length) units; null when it cannot be
  // allocated.
  BSTR VrniBSTR(size_t n) const;

  // Decodes URL escapes ('+', "%hh") in up to n bytes of text and appends
  // the decoded bytes converted from the code page; a decoded 0 byte ends
  // the appended text. Returns the new length.
  size_t DodajIzURL(const char *besedilo, size_t n, UINT kodnaStran);

  RNizU &operator=(const char16_t *besedilo) {
    Nastavi(besedilo);
    return *this;
  }
  RNizU &operator+=(const char16_t *besedilo) {
    Dodaj(besedilo, SIZE_MAX);
    return *this;
  }
};

// Formats into a caller's buffer of n elements: the text's length when it
// fits (n: it filled the buffer with no terminator), the room to try next
// when it was cut, SIZE_MAX on a formatting error.
size_t FormatirajVMedpomnilnik(char *medpomnilnik, size_t n, const char *format, _locale_t locale, ...);
size_t FormatirajVMedpomnilnik(char16_t *medpomnilnik, size_t n, const char16_t *format, _locale_t locale,
                               ...);

// Loads string id of the module and formats with it into `cilj`; returns
// the target's length.
size_t FormatirajIzVira(RNizU &cilj, HMODULE modul, UINT id, LANGID jezik, _locale_t locale, ...);
