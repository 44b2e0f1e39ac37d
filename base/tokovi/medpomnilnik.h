// A write-back cache of one block in front of a random-access file.
#pragma once

#include "base/tokovi/datoteka.h"

class RMedpomnilnik : public virtual RDatoteka {
 public:
  RMedpomnilnik() = default;
  RMedpomnilnik(RDatoteka *notranja, size_t velikostBloka);
  // Copying is off because two objects would hold the same raw blok_ pointer and the same inner
  // file, each with its own record of what is dirty.
  RMedpomnilnik(const RMedpomnilnik &) = delete;
  RMedpomnilnik &operator=(const RMedpomnilnik &) = delete;
  ~RMedpomnilnik() override;

  int32_t Pripni(RDatoteka *notranja, size_t velikostBloka);
  RDatoteka *Odpni();
  // Writes a dirty block back.
  int32_t ZapisiBlok();
  // Writes a dirty block back and forgets the block.
  int32_t IzprazniInOpusti();
  int32_t NaloziBlok(int64_t polozaj);

  size_t Beri(void *medpomnilnik, size_t n) override;
  size_t Pisi(const void *podatki, size_t n) override;
  int32_t Zapri() override;
  int32_t Izprazni() override;

  int64_t Premakni(int64_t odmik, int izhodisce) override;
  int64_t VrniPolozaj() override;
  int32_t Zakleni(uint64_t odmik, uint64_t dolzina) override;
  int32_t Odkleni(uint64_t odmik, uint64_t dolzina) override;
  int64_t VrniVelikost() override;
  int32_t Skrajsaj() override;
  int64_t VrniCasUstvaritve() override;
  int64_t VrniCasDostopa() override;
  int64_t VrniCasSpremembe() override;
  int32_t NastaviCasUstvaritve(int64_t cas) override;
  int32_t NastaviCasDostopa(int64_t cas) override;
  int32_t NastaviCasSpremembe(int64_t cas) override;

 protected:
  RDatoteka *notranja_ = nullptr;

 private:
  // PRAZEN is zero and goes with the empty range 0 to 0, so a default object starts with no block.
  enum : int32_t { PRAZEN = 0, CIST = 1, UMAZAN = 2 };
  int32_t NastaviCas(int32_t (RDatoteka::*nastavi)(int64_t), int64_t cas);
  // Resets only the range and the state; blok_, velikost_ and polozaj_ stay as they are. Nothing
  // is written here, so a block in state UMAZAN has to be written back first or its changes are
  // lost.
  void Pozabi() {
    zacetek_ = konec_ = 0;
    stanjeBloka_ = PRAZEN;
  }

  unsigned char *blok_ = nullptr;
  size_t velikost_ = 0;
  int32_t stanjeBloka_ = PRAZEN;
  int64_t zacetek_ = 0;
  int64_t konec_ = 0;
  int64_t polozaj_ = 0;
};
