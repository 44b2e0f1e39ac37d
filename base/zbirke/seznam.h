// Linked containers: the node collection, the stack, the doubly linked list
// and the sorted list. Nodes hold the value in place and live on the library
// heap; creating and destroying them is virtual so that a derived list can
// build and tear down its values its own way.
//
// A derived class that overrides UniciVozlisce must empty itself in its own
// destructor: by the time a base destructor runs, the override is gone.
#pragma once

#include <cstddef>
#include <new>
#include <utility>

#include "base/jedro/element.h"
#include "base/jedro/kopica.h"

template <class T>
struct TVozlisceSklada {
  T vrednost;
  TVozlisceSklada *naslednje;
};

template <class T>
struct TVozlisceSeznama {
  T vrednost;
  TVozlisceSeznama *naslednje;
  TVozlisceSeznama *prejsnje;
};

template <class T, class V = TVozlisceSklada<T>>
class RZbirka : public RElement {
 public:
  using Vozlisce = V;

  RZbirka() = default;
  RZbirka(const RZbirka &) = delete;
  RZbirka &operator=(const RZbirka &) = delete;

  virtual V *Dodaj(V *vozlisce) = 0;
  virtual void OdstraniVse() = 0;
  virtual V *UstvariVozlisce(T &&vrednost) = 0;
  virtual V *UstvariVozlisce(const T &vrednost) = 0;
  virtual V *UstvariVozlisce() = 0;
  virtual void UniciVozlisce(V *vozlisce) = 0;

  size_t VrniStevilo() const { return stevilo_; }

 protected:
  size_t stevilo_ = 0;
};

template <class T, class V = TVozlisceSklada<T>>
class RSklad : public RZbirka<T, V> {
 public:
  ~RSklad() override { SprostiVse(); }

  V *Dodaj(V *vozlisce) override {
    vozlisce->naslednje = prvo_;
    prvo_ = vozlisce;
    ++this->stevilo_;
    return vozlisce;
  }

  void OdstraniVse() override { SprostiVse(); }

  V *UstvariVozlisce(T &&vrednost) override {
    V *v = static_cast<V *>(DodeliBlok(sizeof(V)));
    new (&v->vrednost) T(std::move(vrednost));
    return v;
  }
  V *UstvariVozlisce(const T &vrednost) override {
    V *v = static_cast<V *>(DodeliBlok(sizeof(V)));
    new (&v->vrednost) T(vrednost);
    return v;
  }
  V *UstvariVozlisce() override {
    V *v = static_cast<V *>(DodeliBlok(sizeof(V)));
    new (&v->vrednost) T;  // default-initialised: plain types stay unset
    return v;
  }
  void UniciVozlisce(V *vozlisce) override {
    vozlisce->vrednost.~T();
    SprostiBlok(vozlisce);
  }

  // Links the node after `za`, or on top when `za` is null.
  virtual V *VstaviZa(V *vozlisce, V *za) {
    if (!za) return RSklad::Dodaj(vozlisce);
    vozlisce->naslednje = za->naslednje;
    za->naslednje = vozlisce;
    ++this->stevilo_;
    return vozlisce;
  }

  // Unlinks and destroys the top node; nothing on an empty stack.
  virtual void OdstraniPrvega() {
    V *v = prvo_;
    if (!v) return;
    prvo_ = v->naslednje;
    --this->stevilo_;
    this->UniciVozlisce(v);
  }

  V *VrniPrvo() const { return prvo_; }

 protected:
  V *prvo_ = nullptr;

 private:
  void SprostiVse() {
    while (prvo_) {
      V *v = prvo_;
      prvo_ = v->naslednje;
      this->UniciVozlisce(v);
      --this->stevilo_;
    }
  }
};

template <class T>
class RSeznam : public RSklad<T, TVozlisceSeznama<T>> {
 public:
  using V = TVozlisceSeznama<T>;

  ~RSeznam() override { OdstraniVse(); }

  // Appends at the end.
  V *Dodaj(V *vozlisce) override {
    vozlisce->naslednje = nullptr;
    vozlisce->prejsnje = zadnje_;
    if (zadnje_)
      zadnje_->naslednje = vozlisce;
    else
      this->prvo_ = vozlisce;
    zadnje_ = vozlisce;
    ++this->stevilo_;
    return vozlisce;
  }

  void OdstraniVse() override {
    while (this->prvo_) {
      V *v = this->prvo_;
      this->prvo_ = v->naslednje;
      this->UniciVozlisce(v);
      --this->stevilo_;
    }
    zadnje_ = nullptr;
  }

  // Links the node after `za`, or at the front when `za` is null.
  V *VstaviZa(V *vozlisce, V *za) override {
    if (za) {
      vozlisce->naslednje = za->naslednje;
      vozlisce->prejsnje = za;
      if (za->naslednje)
        za->naslednje->prejsnje = vozlisce;
      else
        zadnje_ = vozlisce;
      za->naslednje = vozlisce;
    } else {
      vozlisce->naslednje = this->prvo_;
      vozlisce->prejsnje = nullptr;
      if (this->prvo_)
        this->prvo_->prejsnje = vozlisce;
      else
        zadnje_ = vozlisce;
      this->prvo_ = vozlisce;
    }
    ++this->stevilo_;
    return vozlisce;
  }

  void OdstraniPrvega() override {
    if (this->prvo_) Odstrani(this->prvo_);
  }

  // Links the node before `pred`, or at the end when `pred` is null.
  virtual V *VstaviPred(V *vozlisce, V *pred) {
    if (!pred) return RSeznam::Dodaj(vozlisce);
    vozlisce->prejsnje = pred->prejsnje;
    vozlisce->naslednje = pred;
    if (pred->prejsnje)
      pred->prejsnje->naslednje = vozlisce;
    else
      this->prvo_ = vozlisce;
    pred->prejsnje = vozlisce;
    ++this->stevilo_;
    return vozlisce;
  }

  // Unlinks the node and destroys it.
  virtual void Odstrani(V *vozlisce) {
    if (vozlisce->prejsnje)
      vozlisce->prejsnje->naslednje = vozlisce->naslednje;
    else
      this->prvo_ = vozlisce->naslednje;
    if (vozlisce->naslednje)
      vozlisce->naslednje->prejsnje = vozlisce->prejsnje;
    else
      zadnje_ = vozlisce->prejsnje;
    --this->stevilo_;
    this->UniciVozlisce(vozlisce);
  }

  V *VrniZadnje() const { return zadnje_; }

 protected:
  V *zadnje_ = nullptr;
};

// A list kept in ascending order by Primerjaj.
template <class T>
class RUrejenSeznam : public RSeznam<T> {
 public:
  using V = TVozlisceSeznama<T>;

  // Sorted insertion; a value equal to others goes in before them.
  V *Dodaj(V *vozlisce) override {
    V *zadnje = this->zadnje_;
    if (!zadnje || Primerjaj(zadnje, vozlisce) < 0) return RSeznam<T>::Dodaj(vozlisce);
    V *tu = zadnje;
    while (tu->prejsnje && Primerjaj(vozlisce, tu->prejsnje) < 0) tu = tu->prejsnje;
    return this->VstaviPred(vozlisce, tu);
  }

  // Sorted insertion unless an equal value is there; returns the node that
  // holds the value. When that is an existing node, the caller still owns
  // the node it passed.
  virtual V *DodajEnkratno(V *vozlisce) {
    V *zadnje = this->zadnje_;
    if (!zadnje) return RSeznam<T>::Dodaj(vozlisce);
    ptrdiff_t r = Primerjaj(zadnje, vozlisce);
    if (r < 0) return RSeznam<T>::Dodaj(vozlisce);
    if (r == 0) return zadnje;
    V *tu = zadnje;
    for (;;) {
      V *pred = tu->prejsnje;
      if (!pred) break;
      ptrdiff_t s = Primerjaj(vozlisce, pred);
      if (s == 0) return pred;
      if (s > 0) break;
      tu = pred;
    }
    return this->VstaviPred(vozlisce, tu);
  }

  // Searches from `od` for a value equal to the key's; the search ends at a
  // value past the key in the direction of travel.
  virtual V *Najdi(V *od, const V *kljuc, bool naprej) {
    for (V *tu = od; tu; tu = naprej ? tu->naslednje : tu->prejsnje) {
      ptrdiff_t r = Primerjaj(tu, kljuc);
      if (r == 0) return tu;
      if (naprej ? r > 0 : r < 0) return nullptr;
    }
    return nullptr;
  }

  virtual ptrdiff_t Primerjaj(const V *a, const V *b) = 0;
};
