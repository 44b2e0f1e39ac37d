// TD-PSOLA: each phoneme's two diphone halves become its audio with the
// duration and F0 the prosody set. Voiced phonemes are laid out on new
// pitch epochs one target period apart, each filled with Hann-windowed
// segments of both halves cross-faded from the first to the second; other
// phonemes cross-fade the start of the first half into the end of the
// second.
#pragma once

#include "engine/stopnje/stopnja.h"

// What one phoneme is made to: F0 (Hz; 0 or less keeps the recorded
// period), duration (ms) and the output sample rate.
struct T_PROZODIJAZVOKA {
  float f0 = 0;
  float trajanje = 0;
  int32_t frekvenca = 16000;
};

class ROraStTDPSOLAOsn : public ROraStopnjaHanning {
 public:
  ROraStTDPSOLAOsn() : ROraStopnjaHanning(4, 5) {}

  // A phoneme's two halves are replaced by its audio.
  int32_t ObdelajElement() override;

  // The audio of two halves: silence when both are empty, the periodic
  // path when both have usable epochs, else the non-periodic one. A
  // duration of 0 or less, or not finite, gives no samples.
  void SintetizirajFonem(const ROraElZvokFonemaDi &zvok, const T_PROZODIJAZVOKA &p, ROraElZvokFonema &izhod);

  virtual void ObdelajPeriodicno(const ROraElZvokFonemaDi &zvok, const T_PROZODIJAZVOKA &p,
                                 ROraElZvokFonema &izhod) = 0;
  virtual void ObdelajNeperiodicno(const ROraElZvokFonemaDi &zvok, const T_PROZODIJAZVOKA &p,
                                   ROraElZvokFonema &izhod) = 0;

 protected:
  // floor(fs x D / 1000) zero samples.
  static void UstvariTisino(const T_PROZODIJAZVOKA &p, ROraElZvokFonema &izhod);
};

class ROraStTDPSOLAPer4 : public virtual ROraStTDPSOLAOsn {
 public:
  void ObdelajPeriodicno(const ROraElZvokFonemaDi &zvok, const T_PROZODIJAZVOKA &p,
                         ROraElZvokFonema &izhod) override;
};

class ROraStTDPSOLANPer1 : public virtual ROraStTDPSOLAOsn {
 public:
  void ObdelajNeperiodicno(const ROraElZvokFonemaDi &zvok, const T_PROZODIJAZVOKA &p,
                           ROraElZvokFonema &izhod) override;
};

// The stage of the engine: one shared base for both paths.
template <class Periodicno, class Neperiodicno>
class ROraStTDPSOLA : public Periodicno, public Neperiodicno {
 public:
  ROraStTDPSOLA() : ROraStTDPSOLAOsn() {}
};
