// Strings: one small-buffer template whose short strings live inside the
// object and longer ones in a block of the library heap. RNizA holds 8-bit
// code-page text, RNizU UTF-16.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "base/element.h"
#include "base/kopica.h"
#include "base/status.h"
#include "platform/heap.h"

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
      std::memcpy(podatki_.vrstica, blok, Najvec(nova, dolzina_ + 1) * sizeof(T));
      SprostiBlok(blok);
    } else if (nova > N) {
      T *blok = static_cast<T *>(DodeliBlok(bajtov));
      std::memcpy(blok, podatki_.vrstica, Najvec(nova, dolzina_ + 1) * sizeof(T));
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
  static size_t Najvec(size_t a, size_t b) { return a < b ? a : b; }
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

template <class T, size_t N>
class RNizOP : public RNizNP<T, N> {
 public:
  using RNizNP<T, N>::RNizNP;
};

template <class T, size_t N>
class RNizVP : public RNizOP<T, N> {
 public:
  using RNizOP<T, N>::RNizOP;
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

  using RNizP::Nastavi;
  // Replaces the contents by UTF-16 text converted into the code page.
  size_t Nastavi(const char16_t *besedilo, size_t n, UINT kodnaStran);

  // Appends the code-page form of c (at most 10 bytes) n times; nothing when
  // c has no form or the size overflows.
  size_t DodajZnak(char16_t c, size_t n, UINT kodnaStran);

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

  using RNizP::Nastavi;
  // Replaces the contents by 8-bit text converted from the code page.
  size_t Nastavi(const char *besedilo, size_t n, UINT kodnaStran);

  RNizU &operator=(const char16_t *besedilo) {
    Nastavi(besedilo);
    return *this;
  }
  RNizU &operator+=(const char16_t *besedilo) {
    Dodaj(besedilo, SIZE_MAX);
    return *this;
  }
};
