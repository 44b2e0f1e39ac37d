// The diphone generator: for every phoneme the diphone that leads from it
// into the next one, chosen by phoneme identity, stress and pitch among the
// recordings of the pair, and the phoneme's sound in two halves read from
// the voice file.
#pragma once

#include "base/tokovi/fizdatoteka.h"
#include "base/zbirke/bindeks.h"
#include "base/zbirke/seznam.h"
#include "engine/model/glas/glas.h"
#include "engine/stopnje/stopnja.h"

// Records ordered by the base phonemes of their left, then right code;
// equal records keep file order.
class RIndeksDifonovPribl : public RBIndeks<T_ORASIGDIFONDAT, 64> {
 public:
  ptrdiff_t Primerjaj(const T_ORASIGDIFONDAT *a, const T_ORASIGDIFONDAT *b) override;
};

// One diphone set of the voice: its rate, its records (with the pause unit
// it may have gained) and their index.
struct T_NABORDIFONOV {
  uint64_t frekvenca = 0;
  RDinTabela<T_ORASIGDIFONDAT> zapisi;
  RIndeksDifonovPribl indeks;

  // The best record for the wanted pair and pitches (Hz, 0: none); null
  // when the set has none with the same base phonemes.
  const T_ORASIGDIFONDAT *NajdiDifon(T_ORAFONEM levi, float f0Levi, T_ORAFONEM desni, float f0Desni);
  // Identity and stress of each phoneme, closeness of each pitch.
  double OceniDifon(const T_ORASIGDIFONDAT &e, T_ORAFONEM levi, float f0Levi, T_ORAFONEM desni,
                    float f0Desni) const;
};

class ROraStGenerator : public ROraStopnja {
 public:
  // Without a path the voice is "Tonovec.tnv" in the data folder.
  explicit ROraStGenerator(const char16_t *pot = nullptr);
  ~ROraStGenerator() override;

  // Opens the voice file, which stays open, and reads its sets: 0; the
  // open status; ORA_E_NI_BLOKA without a usable set; the file's status.
  int32_t Inicializiraj() override;
  int32_t Sprosti() override;
  // The set of the notifier's rate serves the sentence.
  int32_t ObdelajPoved() override;
  int32_t ObdelajElement() override;

  // The set rate to produce for a wanted output rate: that rate when a set
  // has it, else the rate of the simplest ratio; 0 without sets.
  uint64_t VrniFrekvencoVzorcenja(uint64_t zelena) const;

  size_t VrniSteviloNaborov() const { return nabori_.VrniStevilo(); }
  const T_NABORDIFONOV *VrniNabor(size_t i) const;
  // The voice file for the next Inicializiraj (null: the default one).
  void NastaviPot(const char16_t *pot);
  const RNizU &VrniPot() const { return pot_; }

 protected:
  // The units of the phoneme at the current node and its sound.
  int32_t ObdelajFonem(ROraElFonem &fonem);
  // The right part of the left unit, then the left part of the right one.
  int32_t PreberiZvokDifona(const T_ORASIGDIFONDAT &levi, const T_ORASIGDIFONDAT &desni,
                            ROraElZvokFonemaDi &zvok);
  void SprostiNabore();

  RNizU pot_;
  RMedFizDatoteka datoteka_;
  bool odprta_ = false;
  RSeznam<T_NABORDIFONOV *> nabori_;
  T_NABORDIFONOV *nabor_ = nullptr;
};
