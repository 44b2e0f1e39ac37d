// The speaker's writer: the last stage of the pipeline (levels 5 to 6), on
// the caller's thread. It hands every sentence's samples to a PCM sink and
// writes its events (sentence and word boundaries, phonemes and visemes)
// into an events file, each line starting with the audio offset in bytes at
// which the event happens. Before every element it asks the notifier for
// the caller's requests, so that an abort stops the audio within one
// element.
#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>

#include "engine/interface/obvestilnikakcij.h"
#include "engine/interface/zapisovalnik.h"
#include "platform/pcm.h"

// The events file: tab-separated UTF-8 lines
//   OFFSET  sentence  START  LENGTH
//   OFFSET  word      START  LENGTH  TEXT
//   OFFSET  phoneme   SYMBOL  MS  NEXT  FEATURES
//   OFFSET  viseme    VISEME  MS  NEXT  FEATURES
// OFFSET is in bytes of the audio, START and LENGTH in UTF-16 units of the
// whole text; NEXT is the next phoneme of the sentence ("-" and 0 when
// none); FEATURES is 1 for a stressed vowel plus 2 inside emphasis.
class RDogodkiGovora {
 public:
  // Null with *napaka set when the file cannot be made.
  static RDogodkiGovora *Odpri(const std::string &pot, std::string *napaka);
  ~RDogodkiGovora();
  RDogodkiGovora(const RDogodkiGovora &) = delete;
  RDogodkiGovora &operator=(const RDogodkiGovora &) = delete;

  // False once a write has failed; Napaka() tells why.
  bool Poved(uint64_t odmik, uint64_t zacetek, uint64_t dolzina);
  bool Beseda(uint64_t odmik, uint64_t zacetek, uint64_t dolzina, const RNizU &besedilo);
  bool Fonem(uint64_t odmik, T_ORAFONEM fonem, uint32_t ms, T_ORAFONEM naslednji, int znacilnosti);
  // Writes what is buffered; false when that or an earlier write failed.
  bool Zapri();
  const std::string &Napaka() const { return napaka_; }

 private:
  explicit RDogodkiGovora(std::FILE *datoteka) : datoteka_(datoteka) {}
  bool Vrstica(const std::string &vrstica);

  std::FILE *datoteka_;
  std::string napaka_;
};

class ROraStZapisovalnikPcm : public ROraStopnja {
 public:
  ROraStZapisovalnikPcm() : ROraStopnja(RAVEN_ZVOK, RAVEN_ZAPISANO) {}

  // Neither is owned; the events file may be null. The count of samples
  // and the text position start again from 0.
  void NastaviIzhod(PcmSink *izhod, RDogodkiGovora *dogodki) {
    izhod_ = izhod;
    dogodki_ = dogodki;
    vzorcev_ = 0;
    polozajBesedila_ = 0;
    napaka_.clear();
  }
  // Where the text of the sentences starts in the whole text: their
  // positions are the block's.
  void NastaviOdmikBesedila(uint64_t odmik) { odmikBesedila_ = odmik; }

  // The sentence's events and samples: 0; ORA_E_PREKINJENO when the
  // notifier has an abort or a skip pending; NAPAKA_PISANJE when the sink
  // or the events file refuses (Napaka() tells why).
  int32_t ObdelajPoved() override;

  // Samples written since the start.
  uint64_t VrniVzorce() const { return vzorcev_; }
  // The end of the last word written, in the whole text.
  uint64_t VrniPolozajBesedila() const { return polozajBesedila_; }
  const std::string &Napaka() const { return napaka_; }

  // Called after every sound element (the speaker's progress).
  std::function<void()> poZvoku;

 private:
  int32_t Dogodki(ROraElement *element);
  int32_t Zapisi(const ROraElZvocniZapis &zvok);

  PcmSink *izhod_ = nullptr;
  RDogodkiGovora *dogodki_ = nullptr;
  uint64_t odmikBesedila_ = 0;
  uint64_t vzorcev_ = 0;
  uint64_t polozajBesedila_ = 0;
  std::string napaka_;
};
