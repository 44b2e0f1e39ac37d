// The stages' window on the caller: accents and pronunciations of words,
// rate, volume and output sample rate. The base answers as a caller that
// knows nothing.
#pragma once

#include "base/nizi/niz.h"
#include "engine/interface/status.h"
#include "engine/model/elementi/krmilni.h"
#include "engine/model/fonemi/fonemi.h"

class ROraObvestilnik : public RElement {
 public:
  // The accented written form of a word with a morphological tag.
  virtual int32_t VrniNaglas(RNizU &, const char16_t *, size_t, const char[DOLZINA_MSD]) {
    return ORA_E_NI_PODATKA;
  }
  virtual int32_t VrniIzgovarjavo(RNizF &, const char16_t *, size_t, const char[DOLZINA_MSD]) {
    return ORA_E_NI_PODATKA;
  }
  virtual float VrniHitrost() { return 1.0f; }
  virtual float VrniGlasnost() { return 1.0f; }
  // Hz.
  virtual int32_t VrniFrekvencoVzorcenja() { return 16000; }
};
