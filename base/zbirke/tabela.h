// Contiguous arrays: the growable array on the library heap, the fixed array
// on the ordinary allocator, and the owner of one raw heap block.
#pragma once

#include <cstddef>
#include <cstdint>
#include <new>
#include <type_traits>
#include <utility>

#include "base/jedro/element.h"
#include "base/jedro/kopica.h"
#include "base/jedro/status.h"
#include "platform/heap.h"

// The part both arrays share: the elements and how many are in use.
template <class T>
class RTab {
 public:
  T *VrniElemente() { return elementi_; }
  const T *VrniElemente() const { return elementi_; }
  size_t VrniStevilo() const { return stevilo_; }
  T &operator[](size_t i) { return elementi_[i]; }
  const T &operator[](size_t i) const { return elementi_[i]; }
  T *begin() { return elementi_; }
  T *end() { return elementi_ + stevilo_; }
  const T *begin() const { return elementi_; }
  const T *end() const { return elementi_ + stevilo_; }

 protected:
  T *elementi_ = nullptr;
  size_t stevilo_ = 0;
};

// A growable array. Its block may move, and elements move with it bit for
// bit, so T must not point into itself (the library's strings qualify).
template <class T>
class RDinTabela : public RElement, public RTab<T> {
 public:
  RDinTabela() = default;
  RDinTabela(const RDinTabela &) = delete;
  RDinTabela &operator=(const RDinTabela &) = delete;
  ~RDinTabela() override {
    Unici(0, this->stevilo_);
    SprostiBlok(this->elementi_);
  }

  // Storage for n elements: nothing while n fits unless `natancno`, else the
  // array growth rule; an exact request takes n as it is and may shrink the
  // array. 0 or NAPAKA_POMNILNIK, which leaves the storage as it was.
  virtual int32_t Rezerviraj(size_t n, bool natancno) {
    if (!natancno && n < kapaciteta_) return 0;
    n = RastTabele(n, kapaciteta_, sizeof(T), natancno);
    if (n < this->stevilo_) {
      Unici(n, this->stevilo_);
      this->stevilo_ = n;
    }
    if (n > static_cast<size_t>(INT64_MAX) / sizeof(T)) return NAPAKA_POMNILNIK;
    size_t bajtov = n * sizeof(T);
    if (bajtov == 0) {
      SprostiBlok(this->elementi_);
      this->elementi_ = nullptr;
      kapaciteta_ = 0;
      return 0;
    }
    void *blok = this->elementi_ ? HeapReAlloc(VrniKopico(), 0, this->elementi_, bajtov)
                                 : HeapAlloc(VrniKopico(), 0, bajtov);
    if (!blok) return NAPAKA_POMNILNIK;
    this->elementi_ = static_cast<T *>(blok);
    kapaciteta_ = n;
    return 0;
  }

  // Appends one element built from the arguments; raises 0xC0000017 when
  // there is no room to be had.
  template <class... A>
  T &Dodaj(A &&...argumenti) {
    if (this->stevilo_ + 1 > kapaciteta_ && Rezerviraj(this->stevilo_ + 1, false) < 0)
      SproziIzjemo(IZJEMA_POMNILNIK);
    T *e = new (this->elementi_ + this->stevilo_) T(std::forward<A>(argumenti)...);
    ++this->stevilo_;
    return *e;
  }

  // Destroys every element; the storage stays.
  void OdstraniVse() {
    size_t n = this->stevilo_;
    this->stevilo_ = 0;
    Unici(0, n);
  }

  size_t VrniKapaciteto() const { return kapaciteta_; }

 protected:
  size_t kapaciteta_ = 0;

 private:
  void Unici(size_t od, size_t do_) {
    if constexpr (!std::is_trivially_destructible_v<T>)
      for (size_t i = od; i < do_; ++i) this->elementi_[i].~T();
  }
};

// A fixed array from the ordinary allocator.
template <class T>
class RTabela : public RElement, public RTab<T> {
 public:
  RTabela() = default;
  explicit RTabela(size_t n) { RTabela::Ustvari(n); }
  RTabela(const RTabela &) = delete;
  RTabela &operator=(const RTabela &) = delete;
  ~RTabela() override { RTabela::Sprosti(); }

  // n new elements; a previous array is not released (call Sprosti first).
  // Raises 0xC0000017 when the allocator cannot supply them.
  virtual void Ustvari(size_t n) {
    T *e = new (std::nothrow) T[n];
    if (!e) SproziIzjemo(IZJEMA_POMNILNIK);
    this->elementi_ = e;
    this->stevilo_ = n;
  }

  virtual int32_t Sprosti() {
    delete[] this->elementi_;
    this->elementi_ = nullptr;
    this->stevilo_ = 0;
    return 0;
  }
};

// The owner of one raw block the size of T on the library heap; T's
// constructor does not run.
template <class T>
class RKazalec : public RElement {
 public:
  RKazalec() = default;
  RKazalec(const RKazalec &) = delete;
  RKazalec &operator=(const RKazalec &) = delete;
  ~RKazalec() override { SprostiBlok(blok_); }

  // A new block (a previous one is not freed): 0 or NAPAKA_POMNILNIK.
  virtual int32_t Ustvari() {
    void *b = HeapAlloc(VrniKopico(), 0, sizeof(T));
    if (!b) return NAPAKA_POMNILNIK;
    blok_ = static_cast<T *>(b);
    return 0;
  }

  // Frees the block: 0, or OPOMBA_NIBLOKA when there was none.
  virtual int32_t Sprosti() {
    if (!blok_) return OPOMBA_NIBLOKA;
    SprostiBlok(blok_);
    blok_ = nullptr;
    return 0;
  }

  T *Vrni() const { return blok_; }
  T *operator->() const { return blok_; }
  T &operator*() const { return *blok_; }

 protected:
  T *blok_ = nullptr;
};
