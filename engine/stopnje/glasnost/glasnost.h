// The last audio stage: the voice's gain, the volume of the text and the
// caller's volume, and a dynamic range control that keeps the loudness of
// the result at or below a target.
#pragma once

#include "engine/stopnje/stopnja.h"

// Scales every sound element by gain x the text's volume x the caller's;
// a factor within [0.99, 1.01] leaves the samples as they are.
class ROraStGlasnost : public ROraStopnja {
 public:
  explicit ROraStGlasnost(float ojacitev = 1.0f) : ROraStopnja(5, 5), ojacitev_(ojacitev) {}

  int32_t ObdelajElement() override;

  // The voice's gain (its setting divided by 100).
  void NastaviOjacitev(float ojacitev) { ojacitev_ = ojacitev; }
  float VrniOjacitev() const { return ojacitev_; }

 protected:
  // Gain x the control state's volume x the notifier's.
  float VrniFaktor() const;

  float ojacitev_;
};

// An RMS over 80 ms centred on the current sample, measured on the input
// every 20 ms and interpolated in between, turns into a gain that never
// exceeds the static one and pulls loud passages down to the target.
class ROraStGlasnostDRC : public ROraStGlasnost {
 public:
  // The target is the RMS of samples scaled to [-1, 1].
  ROraStGlasnostDRC(float ojacitev = 1.0f, float cilj = 0.52f) : ROraStGlasnost(ojacitev), cilj_(cilj) {}

  // Window and look-ahead for the sentence, then the elements.
  int32_t ObdelajPoved() override;
  int32_t ObdelajElement() override;

  size_t VrniDolzinoOkna() const { return okno_.VrniStevilo(); }
  size_t VrniKorak() const { return korak_; }

 protected:
  // n samples from the read-ahead cursor (zeros past the sentence's sound)
  // into the ring ahead of the window.
  void BeriNaprej(size_t n);
  // The weighted RMS of the ring around the current position.
  float Rms() const;

  float cilj_;
  RDinTabela<float> okno_;  // divided by 32767
  double energija_ = 0;     // of the undivided window
  RDinTabela<T_ORAVZOREC16M> obroc_;
  size_t polozaj_ = 0;
  Vozlisce *kazalec_ = nullptr;  // read-ahead: the node and the sample in it
  size_t vKazalcu_ = 0;
  size_t korak_ = 1;
  size_t stevec_ = 0;  // samples done in the current hop
  float prejsnji_ = 0;
  float naslednji_ = 0;
  float nagib_ = 0;  // of the RMS from one window to the next, a sample
};
