// The speaker's pipeline: the front analyser's thread, the normaliser,
// grapheme-to-phoneme, pre-recordings, then for a diphone voice prosody,
// the diphone generator and TD-PSOLA, for an HMM voice the HMM stage in
// their place, then gain with dynamic range control, and the writer on the
// caller's thread. It speaks a text block by block, each block a call of the
// speaking driver over an analyser thread of its own, so that the
// analyser's table of sentences never holds more than one block.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/interface/analizator.h"
#include "engine/interface/govor.h"
#include "engine/interface/stopnjeglasu.h"
#include "engine/interface/veriga.h"
#include "tools/govori/bralnik.h"
#include "tools/govori/zapisovalnik.h"

// What the speaker needs of the front analyser: a thread over it for the
// text of one block.
class RVirPovedi {
 public:
  virtual ~RVirPovedi() = default;
  // The analyser takes the text (which stays the caller's until the thread
  // is gone); a thread over it, not started.
  virtual std::unique_ptr<ROraNitAnalizatorOsn> Nit(const char16_t *besedilo, size_t n) = 0;
};

// Over an analyser of type A, which offers what ROraNitAnalizatorT needs and
//   void Ponastavi(), int32_t NastaviBesedilo(const char16_t *, size_t).
template <class A>
class RVirPovediT : public RVirPovedi {
 public:
  explicit RVirPovediT(A &analizator) : analizator_(analizator) {}
  std::unique_ptr<ROraNitAnalizatorOsn> Nit(const char16_t *besedilo, size_t n) override {
    analizator_.Ponastavi();
    analizator_.NastaviBesedilo(besedilo, n);
    return std::make_unique<ROraNitAnalizatorT<A>>(&analizator_);
  }

 private:
  A &analizator_;
};

// The parts of the pipeline, in its order, for messages.
enum T_DELGOVORCA {
  GOVOREC_ANALIZATOR,
  GOVOREC_NORMALIZATOR,
  GOVOREC_GRAFON,
  GOVOREC_PREDPOSNETKI,
  GOVOREC_HMM,
  GOVOREC_PROZODIJA,
  GOVOREC_GENERATOR,
  GOVOREC_TDPSOLA,
  GOVOREC_GLASNOST,
  GOVOREC_ZAPISOVALNIK,
};
const char *ImeDelaGovorca(T_DELGOVORCA del);

class RGovorec {
 public:
  // The grapheme-to-phoneme stage (levels 1 to 2) is the caller's; the
  // HMM voice speaks through `vticnik` (null: the process's binding of the
  // plug-in), which stays the caller's too, and so does the normaliser
  // (levels 0 to 1): without one sentences are only raised to level 1, for
  // stand-ins that need no collection.
  explicit RGovorec(ROraStopnja *grafon, const T_ORAVTICNIK *vticnik = nullptr,
                    ROraStopnja *normalizator = nullptr);
  ~RGovorec();
  RGovorec(const RGovorec &) = delete;
  RGovorec &operator=(const RGovorec &) = delete;

  // The stages that need no voice, in order; at the first failure its
  // status, with the part in *del.
  int32_t Inicializiraj(T_DELGOVORCA *del);
  // The diphone voice (null: Tonovec.tnv in the data folder) for prosody,
  // then the generator; at a failure its status, with the part in *del.
  // Once loaded it speaks in place of an HMM voice.
  int32_t NaloziGlas(const char16_t *pot, T_DELGOVORCA *del);
  // The HMM voice through the process's plug-in, with its own speed factor
  // (0 or less: 1); the HMM stage's status. Once loaded it speaks in place
  // of the diphone voice.
  int32_t NaloziGlasHMM(const char16_t *pot, float hitrostGlasu);
  // The pre-recordings file; the stage's status. Its warnings go to
  // `dnevnik` (not owned; may be null). Without a file no sentence matches.
  int32_t NaloziPosnetke(const char16_t *pot, RDnevnik *dnevnik);
  size_t VrniSteviloPosnetkov() const { return glas_.VrniSteviloPosnetkov(); }
  bool JeHMM() const { return glas_.JeHMM(); }
  // The voice's gain, its percent divided by 100.
  void NastaviOjacitev(float ojacitev) { glas_.NastaviOjacitev(ojacitev); }
  // The rate the voice gives for a wanted one (an HMM voice its own); 0
  // without a voice.
  uint32_t VrniFrekvenco(uint32_t zelena) const;
  // Releases every stage, the writer first.
  void Sprosti();

  // Speaks the text block by block until its end, an abort or a failure;
  // `poBloku` (may be empty) hears of each block before it is spoken. The
  // notifier's rate must be the voice's (VrniFrekvenco).
  T_IZIDGOVORA Govori(RVirPovedi &vir, RBralnikBesedila &besedilo, ROraObvestilnikAkcij &obvestilnik,
                      bool cevovodno, const std::function<void(const T_BLOKBESEDILA &)> &poBloku = {});
  // The part an outcome's failure came from.
  T_DELGOVORCA DelIzida(const T_IZIDGOVORA &izid) const;

  ROraStZapisovalnikPcm &Zapisovalnik() { return zapisovalnik_; }

 private:
  ROraStopnja *Stopnja(T_DELGOVORCA del);
  // The parts from the normaliser to the gain stage are the chain's places
  // in their order.
  static T_MESTOSTOPNJE Mesto(T_DELGOVORCA del);
  static T_DELGOVORCA Del(T_MESTOSTOPNJE mesto) {
    return static_cast<T_DELGOVORCA>(GOVOREC_NORMALIZATOR + static_cast<int>(mesto));
  }
  // The stages between the analyser and the writer in pipeline order, as
  // the voice wants them.
  T_VERIGAGOVORA Veriga() const;

  // Raises sentences from level 0 to 1 and does nothing else.
  ROraStopnja prehod_{RAVEN_BESEDILO, RAVEN_NORMALIZIRANO};
  ROraStopnja *normalizator_;
  ROraStopnja *grafon_;
  ROraStopnjeGlasu glas_;
  ROraStZapisovalnikPcm zapisovalnik_;
};
