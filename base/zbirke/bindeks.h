// The B-tree index of element pointers: N entries a node, a full node splits
// into N/2, one promoted entry and N/2. Equal elements are allowed and keep
// the order in which they were added. RBDrevo is the same index owning its
// elements.
#pragma once

#include <cstddef>
#include <new>

#include "base/jedro/element.h"
#include "base/jedro/kopica.h"

template <class T, size_t N = 64>
class RBIndeks : public RElement {
  static_assert(N >= 2 && N % 2 == 0, "a node splits into two equal halves");

 public:
  struct Vozlisce;
  struct Vnos {
    T *element;
    Vozlisce *otrok;  // the subtree between this entry and the next
  };
  struct Vozlisce {
    Vozlisce *otrok0;  // the subtree before the first entry; null in a leaf
    size_t n;
    Vnos vnosi[N];
  };

  // A position in index order. The path from the current node up to the
  // root lives on the library heap; no node keeps a parent pointer.
  class RIterator : public RElement {
   public:
    RIterator() = default;
    RIterator(const RIterator &) = delete;
    RIterator &operator=(const RIterator &) = delete;
    ~RIterator() override { Sprosti(); }

    // The element the iterator stands on, or null when it stands nowhere.
    T *Vrni() const { return pot_ ? pot_->vozlisce->vnosi[pot_->indeks].element : nullptr; }

    // Moves to the next element in order; false at the end.
    bool Naprej() {
      if (!pot_) return false;
      Korak *vrh = pot_;
      Vozlisce *otrok = vrh->vozlisce->vnosi[vrh->indeks].otrok;
      ++vrh->indeks;
      if (otrok) {
        for (; otrok; otrok = otrok->otrok0) Potisni(otrok, 0);
        return true;
      }
      while (pot_ && pot_->indeks >= pot_->vozlisce->n) Odstrani();
      return pot_ != nullptr;
    }

   private:
    friend class RBIndeks;
    struct Korak {
      Vozlisce *vozlisce;
      size_t indeks;
      Korak *spodaj;  // towards the root
    };

    void Potisni(Vozlisce *v, size_t i) {
      Korak *k = static_cast<Korak *>(DodeliBlok(sizeof(Korak)));
      k->vozlisce = v;
      k->indeks = i;
      k->spodaj = pot_;
      pot_ = k;
    }
    void Odstrani() {
      Korak *k = pot_;
      pot_ = k->spodaj;
      SprostiBlok(k);
    }
    void Sprosti() {
      while (pot_) Odstrani();
    }
    size_t Globina() const {
      size_t g = 0;
      for (Korak *k = pot_; k; k = k->spodaj) ++g;
      return g;
    }

    Korak *pot_ = nullptr;
  };

  RBIndeks() = default;
  RBIndeks(const RBIndeks &) = delete;
  RBIndeks &operator=(const RBIndeks &) = delete;
  ~RBIndeks() override {
    if (stevilo_ && koren_) RBIndeks::UniciPoddrevo(koren_);
    koren_ = nullptr;
  }

  // Order of two elements: negative, 0 or positive.
  virtual ptrdiff_t Primerjaj(const T *a, const T *b) = 0;

  // Frees a node and everything below it; the elements are left alone.
  virtual void UniciPoddrevo(Vozlisce *v) {
    if (v->otrok0) UniciPoddrevo(v->otrok0);
    for (size_t i = 0; i < v->n; ++i)
      if (v->vnosi[i].otrok) UniciPoddrevo(v->vnosi[i].otrok);
    stevilo_ -= v->n;
    SprostiBlok(v);
  }

  // Inserts the element after every element equal to it.
  void Dodaj(T *element) { Vnesi(element, nullptr); }

  // Inserts the element unless an equal one is indexed; returns the equal
  // element found or the element inserted.
  T *DodajEnkratno(T *element) {
    T *obstojeci = nullptr;
    Vnesi(element, &obstojeci);
    return obstojeci;
  }

  // Insertion into the subtree of v. Returns the element v's parent must
  // take with its new right node `desno` when v split, else null. With
  // `obstojeci` set nothing is inserted once an equal element is met, and
  // *obstojeci names that element or the one inserted.
  T *Vstavi(Vozlisce *v, T *element, Vozlisce **desno, T **obstojeci) {
    size_t lo = 0, hi = v->n;
    while (lo < hi) {
      size_t sredina = lo + (hi - lo) / 2;
      ptrdiff_t r = Primerjaj(v->vnosi[sredina].element, element);
      if (r < 0) {
        lo = sredina + 1;
      } else if (r > 0) {
        hi = sredina;
      } else {
        if (obstojeci) {
          *obstojeci = v->vnosi[PrviNeManjsi(v, element, lo, sredina)].element;
          return nullptr;
        }
        // After the run of equal entries.
        lo = sredina + 1;
        while (lo < hi) {
          size_t m = lo + (hi - lo) / 2;
          if (Primerjaj(v->vnosi[m].element, element) > 0)
            hi = m;
          else
            lo = m + 1;
        }
        break;
      }
    }
    size_t mesto = lo;
    Vozlisce *otrok = mesto == 0 ? v->otrok0 : v->vnosi[mesto - 1].otrok;
    Vozlisce *novDesni = nullptr;
    if (otrok) {
      element = Vstavi(otrok, element, &novDesni, obstojeci);
      if (!element) return nullptr;
    } else {
      vstavljeno_ = true;
    }
    if (obstojeci && !*obstojeci) *obstojeci = element;

    if (v->n < N) {
      for (size_t i = v->n; i > mesto; --i) v->vnosi[i] = v->vnosi[i - 1];
      v->vnosi[mesto] = {element, novDesni};
      ++v->n;
      return nullptr;
    }

    // Split the N + 1 ordered entries: N/2 stay, one goes up, N/2 move.
    Vnos vsi[N + 1];
    for (size_t i = 0, j = 0; i <= N; ++i) vsi[i] = i == mesto ? Vnos{element, novDesni} : v->vnosi[j++];
    Vozlisce *nov = NovoVozlisce();
    constexpr size_t pol = N / 2;
    for (size_t i = 0; i < pol; ++i) v->vnosi[i] = vsi[i];
    v->n = pol;
    nov->otrok0 = vsi[pol].otrok;
    for (size_t i = 0; i < pol; ++i) nov->vnosi[i] = vsi[pol + 1 + i];
    nov->n = pol;
    *desno = nov;
    return vsi[pol].element;
  }

  // Positions the iterator on the first element, in index order, equal to
  // the key; false (and an empty path) when there is none.
  bool NajdiPrvega(const T *kljuc, RIterator &it) {
    it.Sprosti();
    size_t globina = 0;  // path length at the deepest node holding an equal entry
    for (Vozlisce *v = koren_; v;) {
      size_t lo = PrviNeManjsi(v, kljuc, 0, v->n);
      it.Potisni(v, lo);
      // Equal elements before this entry can only lie in the subtree at lo.
      if (lo < v->n && Primerjaj(v->vnosi[lo].element, kljuc) == 0) globina = it.Globina();
      v = lo == 0 ? v->otrok0 : v->vnosi[lo - 1].otrok;
    }
    if (!globina) {
      it.Sprosti();
      return false;
    }
    for (size_t g = it.Globina(); g > globina; --g) it.Odstrani();
    return true;
  }

  bool Najdi(const T *kljuc, RIterator &it) { return NajdiPrvega(kljuc, it); }

  size_t VrniStevilo() const { return stevilo_; }
  const Vozlisce *VrniKoren() const { return koren_; }

 protected:
  Vozlisce *koren_ = nullptr;
  size_t stevilo_ = 0;

 private:
  bool vstavljeno_ = false;  // whether the last Vstavi placed its element

  static Vozlisce *NovoVozlisce() {
    Vozlisce *v = static_cast<Vozlisce *>(DodeliBlok(sizeof(Vozlisce)));
    v->otrok0 = nullptr;
    v->n = 0;
    return v;
  }

  // The first entry of [lo, hi) that does not sort before the key.
  size_t PrviNeManjsi(const Vozlisce *v, const T *kljuc, size_t lo, size_t hi) {
    while (lo < hi) {
      size_t m = lo + (hi - lo) / 2;
      if (Primerjaj(v->vnosi[m].element, kljuc) < 0)
        lo = m + 1;
      else
        hi = m;
    }
    return lo;
  }

  void Vnesi(T *element, T **obstojeci) {
    if (!koren_) {
      Vozlisce *v = NovoVozlisce();
      v->n = 1;
      v->vnosi[0] = {element, nullptr};
      koren_ = v;
      if (obstojeci) *obstojeci = element;
      ++stevilo_;
      return;
    }
    Vozlisce *desno = nullptr;
    vstavljeno_ = false;
    T *gor = Vstavi(koren_, element, &desno, obstojeci);
    if (!vstavljeno_) return;  // an equal one was there
    if (gor) {
      Vozlisce *v = NovoVozlisce();
      v->n = 1;
      v->otrok0 = koren_;
      v->vnosi[0] = {gor, desno};
      koren_ = v;
    }
    ++stevilo_;
  }
};

// The index that owns its elements: each is an object on the library heap
// and is destroyed with the index.
template <class T, size_t N = 64>
class RBDrevo : public RBIndeks<T, N> {
 public:
  using Vozlisce = typename RBIndeks<T, N>::Vozlisce;

  ~RBDrevo() override {
    if (this->koren_) UniciPoddrevo(this->koren_);
    this->koren_ = nullptr;
  }

  void UniciPoddrevo(Vozlisce *v) override {
    if (v->otrok0) UniciPoddrevo(v->otrok0);
    for (size_t i = 0; i < v->n; ++i) {
      if (v->vnosi[i].otrok) UniciPoddrevo(v->vnosi[i].otrok);
      T *e = v->vnosi[i].element;
      e->~T();
      SprostiBlok(e);
    }
    this->stevilo_ -= v->n;
    SprostiBlok(v);
  }
};
