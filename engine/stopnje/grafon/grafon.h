// The grapheme-to-phoneme stage: every word gets its phonemes, adjusted at
// the boundary to the next word, and the sentence gets them as syllable and
// phoneme elements right behind each word; punctuation and pauses become
// pause phonemes.
#pragma once

#include "engine/model/elementi/elementi.h"
#include "engine/stopnje/stopnjazbr.h"

// The duration kind of a pause phoneme whose length a pause element set.
constexpr int32_t VRSTA_TRAJANJA_PREMORA = 3;

class ROraStGraFon : public ROraStopnjaZbr {
 public:
  ROraStGraFon() : ROraStopnjaZbr(RAVEN_NORMALIZIRANO, RAVEN_FONEMI) {}

  // The word's accent and phonemes, unless its phonemes are known: with the
  // notifier and the stage's collection, the accent once more without
  // either when that finds nothing.
  void IzgovoriBesedo(ROraElBeseda &beseda);

 private:
  // A word, a punctuation mark or a pause gets the elements that follow
  // it; each moves on past what it inserted.
  void ObdelajBesedo(ROraElBeseda &beseda) override;
  void ObdelajLocilo(ROraElLocilo &locilo) override;
  void ObdelajPremor(ROraElPremor &premor) override;
  // The next word with phonemes before the next punctuation mark, sentence
  // start or pause, pronounced; null when there is none.
  ROraElBeseda *NaslednjaBeseda(Vozlisce *od);
  // Links the element behind the node and updates the state with it.
  Vozlisce *Vstavi(ROraElement *element, Vozlisce *za);
};
