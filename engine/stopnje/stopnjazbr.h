// The base of the stages that look words up in a dictionary collection of
// the language library: the normaliser and the grapheme-to-phoneme stage,
// which both work on the words, punctuation and pauses of a sentence.
#pragma once

#include "engine/stopnje/stopnja.h"

class RTJTZbirka;
class ROraElBeseda;
class ROraElLocilo;
class ROraElPremor;

class ROraStopnjaZbr : public ROraStopnja {
 public:
  using ROraStopnja::ROraStopnja;
  // A collection still held is released here too, so that a stage that was
  // never released does not keep it.
  ~ROraStopnjaZbr() override;

  // The base's, then a collection of the Slovenian pair (one held before
  // is released first). A failure leaves no collection and gives the
  // library's status.
  int32_t Inicializiraj() override;
  // Releases the collection, then the base's.
  int32_t Sprosti() override;

  // Null while none is held.
  RTJTZbirka *VrniZbirko() const { return zbirka_; }

  // A word, a punctuation mark or a pause goes to its handler below; any
  // other element only updates the state. 0.
  int32_t ObdelajElement() override;

 protected:
  // Each moves on past what it handled; by default the element only
  // updates the state, as any other.
  virtual void ObdelajBesedo(ROraElBeseda &beseda);
  virtual void ObdelajLocilo(ROraElLocilo &locilo);
  virtual void ObdelajPremor(ROraElPremor &premor);

  RTJTZbirka *zbirka_ = nullptr;
};
