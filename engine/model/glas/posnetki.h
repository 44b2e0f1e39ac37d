// The pre-recordings of a pre-recordings file (chunk POS): element lists of
// sentence starts, phonemes and their audio.
#pragma once

#include "base/tokovi/datoteka.h"
#include "base/zbirke/tabela.h"
#include "engine/model/poved/seznam.h"

// Owns the recordings it holds, each with the sample rate of its audio.
class RPosnetki : public RElement {
 public:
  RPosnetki() = default;
  RPosnetki(const RPosnetki &) = delete;
  RPosnetki &operator=(const RPosnetki &) = delete;
  ~RPosnetki() override { Izprazni(); }

  size_t VrniStevilo() const { return posnetki_.VrniStevilo(); }
  const ROraSeznamElementov &operator[](size_t i) const { return *posnetki_[i]; }
  // Hz of recording i's audio.
  uint64_t VrniFrekvenco(size_t i) const { return frekvence_[i]; }
  // POS chunks read into the set (one with no recordings counts too).
  size_t VrniSteviloBlokov() const { return blokov_; }
  void DodajBlok() { ++blokov_; }
  // Takes a recording over.
  void Dodaj(ROraSeznamElementov *posnetek, uint64_t frekvenca = 48000) {
    posnetki_.Dodaj(posnetek);
    frekvence_.Dodaj(frekvenca);
  }
  // Hands recording i to the caller, who then owns it; null stays behind.
  ROraSeznamElementov *Izpusti(size_t i) {
    ROraSeznamElementov *p = posnetki_[i];
    posnetki_[i] = nullptr;
    return p;
  }
  // Moves every recording of another set behind this set's.
  void Prevzemi(RPosnetki &drugi);
  void Izprazni();

 private:
  RDinTabela<ROraSeznamElementov *> posnetki_;
  RDinTabela<uint64_t> frekvence_;
  size_t blokov_ = 0;
};

// Type bytes of the recorded elements.
constexpr unsigned char POSNETEK_STAVEK = 'S';
constexpr unsigned char POSNETEK_FONEM = 'F';
constexpr unsigned char POSNETEK_ZVOK = 'f';

// The POS body: u32 recordings; each a u32 element count and the elements,
// each a type byte and its binary form. Another type byte ends a recording
// there. Fields that cannot be read keep their defaults, and reading ends
// where the body does. Audio whose epochs do not ascend inside its samples,
// or with one epoch, or epochs without a period: ORA_E_POKVARJENA_DATOTEKA
// and no recordings. The recordings take the chunk's sample rate.
int32_t PreberiPosnetke(RTokPodatkov &telo, RPosnetki &posnetki, uint64_t frekvenca = 48000);
