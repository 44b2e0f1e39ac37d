// The MT19937 pseudo-random generator with the reference seeding.
#pragma once

#include <cstddef>
#include <cstdint>

#include "base/jedro/element.h"
#include "base/niti/sinhro.h"

class RNakljucno : public RElement {
 public:
  RNakljucno() = default;
  explicit RNakljucno(unsigned seme) { RNakljucno::NastaviSeme(seme); }
  RNakljucno(const unsigned *kljuc, size_t dolzina) { RNakljucno::NastaviKljuc(kljuc, dolzina); }

  virtual void NastaviKljuc(const unsigned *kljuc, size_t dolzina);
  virtual void NastaviSeme(unsigned seme);
  virtual void Napolni(void *medpomnilnik, size_t n);
  virtual uint32_t VrniStevilo();

 private:
  void Seme(uint32_t s);
  void SamodejnoSeme();

  static constexpr size_t N = 624;
  uint32_t mt_[N] = {};
  size_t mti_ = N + 1;  // never seeded
};

// The same generator for several threads: every operation holds one
// recursive mutex (self-seeding re-enters it).
class RNakljucnoVN : public RNakljucno {
 public:
  RNakljucnoVN() = default;
  explicit RNakljucnoVN(unsigned seme) : RNakljucno(seme) {}
  RNakljucnoVN(const unsigned *kljuc, size_t dolzina) : RNakljucno(kljuc, dolzina) {}

  void NastaviKljuc(const unsigned *kljuc, size_t dolzina) override;
  void NastaviSeme(unsigned seme) override;
  void Napolni(void *medpomnilnik, size_t n) override;
  uint32_t VrniStevilo() override;

 private:
  RNevarenOdsek odsek_;
};
