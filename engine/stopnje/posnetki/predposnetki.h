// The pre-recordings stage: a sentence whose phonemes equal the key of a
// recording takes the recorded F0 and durations (to the current pitch and
// rate) and, behind every phoneme, the recorded audio adapted
// pitch-synchronously to them. Such a sentence leaves at level 5, so the
// stages up to the samples pass it on; any other sentence stays at level 2.
#pragma once

#include <memory>

#include "base/porocila/dnevnik.h"
#include "base/zbirke/bindeks.h"
#include "engine/model/elementi/zvocni.h"
#include "engine/model/glas/glas.h"
#include "engine/stopnje/stopnja.h"

// A recording of the index and the sample rate of its audio.
struct T_ORAPOSNETEK {
  const ROraSeznamElementov *elementi;
  uint64_t frekvenca;  // Hz
};

// The recordings by their key (sentence starts and phonemes); equal keys in
// file order. The index does not own them.
class RSeznamPosnetkov : public RBIndeks<T_ORAPOSNETEK, 64> {
 public:
  ptrdiff_t Primerjaj(const T_ORAPOSNETEK *a, const T_ORAPOSNETEK *b) override {
    return a->elementi->Primerjaj(*b->elementi);
  }
};

class ROraStPredposnetki : public ROraStopnjaHanning {
 public:
  // The pre-recordings file (null: Oratel.eno in the data folder).
  explicit ROraStPredposnetki(const char16_t *pot = nullptr);
  ~ROraStPredposnetki() override;

  // The Hann table, then the file: its open status (the recordings held
  // stay), ORA_E_POKVARJENA_DATOTEKA (they stay too), or 0. The recordings
  // are replaced when the file holds a POS chunk; the turn starts again.
  int32_t Inicializiraj() override;
  // A sentence equal to a recording of the output rate gets it (level 5);
  // any other is left as it is. Recordings with the key at another rate are
  // never used; the first such sentence after a load is reported to the
  // log as a warning.
  int32_t ObdelajPoved() override;
  int32_t ObdelajElement() override;

  void NastaviPot(const char16_t *pot) { pot_.Nastavi(pot); }
  const RNizU &VrniPot() const { return pot_; }
  // Where warnings go (not owned; null: nowhere).
  void NastaviDnevnik(RDnevnik *dnevnik) { dnevnik_ = dnevnik; }
  // True once the recordings of another rate were passed over since the
  // load.
  bool JeOpozoril() const { return opozoril_; }

  size_t VrniSteviloPosnetkov() const;
  // Matches since the load: the turn of the next one.
  uint64_t VrniStevec() const { return stevec_; }
  // The audio format the file gave last.
  const T_ORAFORMAT &VrniFormat() const { return format_; }

  // The ways a recorded sound becomes a new one of `ms` milliseconds at fs
  // Hz; the output takes the sound's period, samples and epochs.
  // floor(fs x ms / 1000) zero samples.
  void UstvariTisino(float ms, int32_t fs, ROraElZvokFonema &izhod) const;
  // A sound without epochs cut to its length at most, its end cross-faded
  // over its start.
  void SkrajsajSPrelivom(const ROraElZvokFonema &zvok, float ms, int32_t fs, ROraElZvokFonema &izhod) const;
  // A voiced sound (two epochs at least) moved to the F0 `f0` and stretched
  // by overlap-adding its periods at mapped epochs; the sounds before and
  // after it, when voiced, lend the periods across its edges.
  void PrilagodiPosnetek(const ROraElZvokFonema *prejsnji, const ROraElZvokFonema &zvok,
                         const ROraElZvokFonema *naslednji, float ms, float f0, int32_t fs,
                         ROraElZvokFonema &izhod) const;
  // Adds src around its centre into dst around its centre: k samples before
  // it rising, n from it on falling, in the Hann table's weights.
  void PristejOkno(int32_t *dst, const T_ORAVZOREC16M *src, size_t k, size_t n) const;

 private:
  struct T_PAR {
    const ROraElFonem *fonem;
    const ROraElZvokFonema *zvok;
  };
  // Where the chosen recording is read: the next node to look at and the
  // previous, current and next phoneme with its sound.
  struct T_KAZALEC {
    const Vozlisce *vozlisce;
    T_PAR prejsnji, trenutni, naslednji;
  };
  struct T_NALOZENO {
    RPosnetki posnetki;
    RDinTabela<T_ORAPOSNETEK> vnosi;
    RSeznamPosnetkov indeks;
  };

  int32_t ObdelajFonem(ROraElFonem &fonem);
  void PoisciNaslednjega();
  void Opozori(uint64_t frekvenca, int32_t fs);

  RNizU pot_;
  T_ORAFORMAT format_ = FORMAT_POSNETKOV;
  std::unique_ptr<T_NALOZENO> nalozeno_;
  uint64_t stevec_ = 0;
  T_KAZALEC kazalec_{};
  RDnevnik *dnevnik_ = nullptr;
  bool opozoril_ = false;
};
