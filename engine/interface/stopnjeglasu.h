// The stages of a voice, held together for the life of a front: the
// pre-recordings, the HMM stage, and for a diphone voice prosody, the
// diphone generator and TD-PSOLA, then the gain stage. Every front that
// speaks (the COM engine object, the command-line speaker) loads its voice
// here and takes the chain's voice places from here; the text stages and
// the writer stay the front's.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>

#include "engine/interface/veriga.h"
#include "engine/interface/vticnik.h"
#include "engine/stopnje/glasnost/glasnost.h"
#include "engine/stopnje/hmm/sintetizator.h"
#include "engine/stopnje/posnetki/predposnetki.h"
#include "engine/stopnje/prozodija/prozodija.h"
#include "engine/stopnje/sinteza/generator.h"
#include "engine/stopnje/sinteza/tdpsola.h"

class ROraStopnjeGlasu {
 public:
  // The HMM voice speaks through `vticnik` (null: the process's binding of
  // the plug-in), which stays the caller's.
  explicit ROraStopnjeGlasu(const T_ORAVTICNIK *vticnik = nullptr) : sintetizator_(nullptr, vticnik) {}
  ROraStopnjeGlasu(const ROraStopnjeGlasu &) = delete;
  ROraStopnjeGlasu &operator=(const ROraStopnjeGlasu &) = delete;

  // The stages that need no voice, TD-PSOLA then gain; at the first failure
  // its status, with its place in *mesto (may be null).
  int32_t Inicializiraj(T_MESTOSTOPNJE *mesto = nullptr);
  // The diphone voice (null: Tonovec.tnv in the data folder) for prosody,
  // then the generator; at a failure its status, with the place in *mesto.
  // Once loaded it speaks in place of an HMM voice.
  int32_t NaloziDifonskiGlas(const char16_t *pot, T_MESTOSTOPNJE *mesto = nullptr);
  // The HMM voice with its own speed factor (0 or less leaves the factor as
  // it was); the stage's status. Once loaded it speaks in place of the
  // diphone voice.
  int32_t NaloziGlasHMM(const char16_t *pot, float hitrostGlasu);
  // The pre-recordings file; the stage's status. Its warnings go to
  // `dnevnik` (not owned; may be null).
  int32_t NaloziPosnetke(const char16_t *pot, RDnevnik *dnevnik);

  // A voice of either kind was asked for, whether or not it started.
  bool ImaGlas() const { return hmm_ || difonski_; }
  bool JeHMM() const { return hmm_; }
  size_t VrniSteviloPosnetkov() const { return predposnetki_.VrniSteviloPosnetkov(); }
  // The voice's gain, its percent divided by 100.
  void NastaviOjacitev(float ojacitev) { glasnost_.NastaviOjacitev(ojacitev); }
  // The rate the voice gives for a wanted one (an HMM voice its own); 0
  // without a voice.
  uint64_t VrniFrekvenco(uint64_t zelena) const;

  // The voice's places of a chain. Without recordings and with
  // `brezPraznihPosnetkov` the pre-recordings place stays empty: a stage
  // that leaves every sentence as it is gets no thread.
  void Napolni(T_STOPNJEGLASU &stopnje, bool brezPraznihPosnetkov);
  // The stage of a voice place; null for the text places.
  ROraStopnja *Stopnja(T_MESTOSTOPNJE mesto);
  // Releases the voice's stages from the gain stage back; the voice is
  // then no longer an HMM one.
  void Sprosti();

  // For those who look from outside.
  const ROraStSintetizator &VrniSintetizator() const { return sintetizator_; }
  const ROraStGlasnostDRC &VrniGlasnost() const { return glasnost_; }
  const ROraStGenerator &VrniGenerator() const { return generator_; }
  const ROraStPredposnetki &VrniPredposnetke() const { return predposnetki_; }

 private:
  ROraStPredposnetki predposnetki_;
  ROraStSintetizator sintetizator_;
  ROraStProzodija prozodija_;
  ROraStGenerator generator_;
  ROraStTDPSOLA<ROraStTDPSOLAPer4, ROraStTDPSOLANPer1> tdpsola_;
  ROraStGlasnostDRC glasnost_{1.0f, 0.52f};
  // Read by GetOutputFormat while another thread may load a voice.
  std::atomic<bool> hmm_{false};
  bool difonski_ = false;
};
