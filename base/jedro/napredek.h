// Progress indicators: long operations report a range and positions in it,
// pass short texts and ask whether they should stop.
#pragma once

#include <cstdint>

#include "base/jedro/element.h"

class RKazalnikNapredka : public virtual RElement {
 public:
  ~RKazalnikNapredka() override = default;
  virtual void SporociBesedilo(const char16_t *besedilo) = 0;
  virtual void NastaviBesedilo(const char16_t *besedilo) = 0;
  // The range of the positions that follow.
  virtual void NastaviObseg(int64_t zacetek, int64_t konec) = 0;
  virtual void NastaviPolozaj(int64_t polozaj) = 0;
  virtual void NastaviStanje(uint8_t stanje) = 0;
  // True when the operation should stop.
  virtual bool JePrekinjeno() = 0;
};

// Passes positions on at most once per interval, and always both range ends.
class RCasKazalnikNapredka : public RKazalnikNapredka, public virtual RElement {
 public:
  explicit RCasKazalnikNapredka(uint64_t intervalMs) : interval_(intervalMs) {}

  void SporociBesedilo(const char16_t *) override {}
  void NastaviBesedilo(const char16_t *) override {}
  void NastaviObseg(int64_t zacetek, int64_t konec) override;
  void NastaviPolozaj(int64_t polozaj) override;
  void NastaviStanje(uint8_t) override {}
  bool JePrekinjeno() override { return false; }

  virtual void ObObsegu(int64_t, int64_t) {}
  virtual void ObNapredku() {}

 protected:
  int64_t VrniZacetek() const { return zacetek_; }
  int64_t VrniKonec() const { return konec_; }
  int64_t VrniZadnjiPolozaj() const { return zadnji_; }

 private:
  uint64_t interval_;
  uint32_t tik_ = 0;
  int64_t zacetek_ = 0;
  int64_t konec_ = 0;
  int64_t zadnji_ = -1;
};

// One notification for the language library's callback.
struct T_TJTNAPREDEK {
  int32_t koda;
  int64_t vrednost;
  int64_t vrednost2;
  uint64_t kontekst;
};

// Codes of T_TJTNAPREDEK.
constexpr int32_t TJTNAPREDEK_BESEDILO = 1;
constexpr int32_t TJTNAPREDEK_SPOROCILO = 2;
constexpr int32_t TJTNAPREDEK_OBSEG = 3;
constexpr int32_t TJTNAPREDEK_POLOZAJ = 4;
constexpr int32_t TJTNAPREDEK_STANJE = 5;
constexpr int32_t TJTNAPREDEK_PREKINITEV = 6;

using T_TJTPOVRATNIKLIC = int64_t (*)(T_TJTNAPREDEK *napredek);

// Turns every notification into a record for a C callback, at most one
// position every 500 ms.
class RTJTKazalnikNapredka : public RCasKazalnikNapredka, public virtual RElement {
 public:
  RTJTKazalnikNapredka(T_TJTPOVRATNIKLIC klic, uint64_t kontekst);

  void NastaviPovratniKlic(T_TJTPOVRATNIKLIC klic, uint64_t kontekst) {
    klic_ = klic;
    zapis_.kontekst = kontekst;
  }

  void SporociBesedilo(const char16_t *besedilo) override;
  void NastaviBesedilo(const char16_t *besedilo) override;
  void NastaviStanje(uint8_t stanje) override;
  bool JePrekinjeno() override;
  void ObObsegu(int64_t zacetek, int64_t konec) override;
  void ObNapredku() override;

 private:
  void Poklici(int32_t koda) {
    zapis_.koda = koda;
    klic_(&zapis_);
  }

  T_TJTPOVRATNIKLIC klic_;
  T_TJTNAPREDEK zapis_;
};

// Maps the positions of a nested operation onto a slice of its parent's
// range. The creator sets the slice (and records the parent's range) before
// the nested operation runs.
class RGlobalniKazalnikNapredka : public RKazalnikNapredka, public virtual RElement {
 public:
  explicit RGlobalniKazalnikNapredka(RKazalnikNapredka *stars) : stars(stars) {}

  void SporociBesedilo(const char16_t *besedilo) override;
  void NastaviBesedilo(const char16_t *besedilo) override;
  void NastaviObseg(int64_t zacetek, int64_t konec) override;
  void NastaviPolozaj(int64_t polozaj) override;
  void NastaviStanje(uint8_t stanje) override;
  bool JePrekinjeno() override;

  RKazalnikNapredka *stars;  // not owned; may be null
  int64_t zacetek = 1, konec = 0;
  int64_t zacetekStarsa = 1, konecStarsa = 0;
  int64_t zacetekIzseka = 1, konecIzseka = 0;
};
