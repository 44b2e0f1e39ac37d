// The last stage: turns a finished sentence into the speech API's events
// and hands its samples to the site of the Speak call.
#pragma once

#include "engine/interface/zapisovalnik.h"
#include "sapi/pisanje/obvestilniki.h"
#include "sapi/status.h"

class ROraStZapisovalnikMS : public ROraStopnja {
 public:
  ROraStZapisovalnikMS() : ROraStopnja(RAVEN_ZVOK, RAVEN_ZAPISANO) {}

  // With a site notifier: the sentence boundary, then per element (the site
  // polled before each) bookmark, word, phoneme and viseme events and the
  // audio. 0, ORA_E_PREKINJENO on an abort or skip (the level stays),
  // ORAMS_E_PISANJE when the site refuses samples, or a failure of the
  // element walk. With another notifier, the base's walk.
  int32_t ObdelajPoved() override;

  // A new Speak call: a new stream, audio from its start.
  void ZacniKlic() {
    polozajZvoka_ = 0;
    ++stevilkaToka_;
  }
  ULONGLONG VrniZanimanje() const { return zanimanje_; }
  // Samples written in this call.
  uint64_t VrniPolozajZvoka() const { return polozajZvoka_; }
  uint64_t VrniStevilkoToka() const { return stevilkaToka_; }

 private:
  int32_t Sprehodi(ROraObvestilnikMS &stran);
  void PosljiMejoPovedi(ROraObvestilnikMS &stran);
  void PosljiFonem(ROraObvestilnikMS &stran, const ROraElFonem &fonem);
  int32_t PisiZvok(ROraObvestilnikMS &stran, const ROraElZvocniZapis &zvok);
  SPEVENT Dogodek(SPEVENTENUM vrsta, WPARAM w, LPARAM l) const;
  bool Zanima(SPEVENTENUM vrsta) const { return (zanimanje_ >> vrsta) & 1; }

  ULONGLONG zanimanje_ = 0;
  uint64_t polozajZvoka_ = 0;
  uint64_t stevilkaToka_ = 0;
};
