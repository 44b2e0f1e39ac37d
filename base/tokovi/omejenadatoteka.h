// A byte range of another file presented as a file of its own.
#pragma once

#include "base/tokovi/datoteka.h"

class ROmejenaDatoteka : public virtual RDatoteka {
 public:
  ROmejenaDatoteka(RDatoteka *notranja = nullptr, uint64_t zacetek = 0, uint64_t dolzina = 0);
  ROmejenaDatoteka(const ROmejenaDatoteka &) = delete;
  ROmejenaDatoteka &operator=(const ROmejenaDatoteka &) = delete;
  ~ROmejenaDatoteka() override;

  virtual int32_t Pripni(RDatoteka *notranja, uint64_t zacetek, uint64_t dolzina);
  virtual RDatoteka *Odpni();

  size_t Beri(void *medpomnilnik, size_t n) override;
  size_t Pisi(const void *podatki, size_t n) override;
  int32_t Zapri() override;
  int32_t Izprazni() override;
  int32_t Preskoci(size_t n) override;

  int64_t Premakni(int64_t odmik, int izhodisce) override;
  int64_t VrniPolozaj() override;
  int32_t Zakleni(uint64_t odmik, uint64_t dolzina) override;
  int32_t Odkleni(uint64_t odmik, uint64_t dolzina) override;
  int64_t VrniVelikost() override;
  int32_t Skrajsaj() override;

 private:
  // Bytes the window lets through from the inner position on; false outside.
  bool Znotraj(size_t n, size_t &dovoljeno);
  // Locks or unlocks a range given relative to the window, clipped to it.
  int32_t NaObmocju(uint64_t odmik, uint64_t dolzina, int32_t (RDatoteka::*operacija)(uint64_t, uint64_t));

  RDatoteka *notranja_ = nullptr;
  uint64_t zacetek_ = 1;
  uint64_t konec_ = 0;
};
