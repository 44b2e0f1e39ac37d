// The tests' stand-in for the analyser layer's parser, from which they derive
// theirs: a pass-through that writes the tagged record into the result
// record as the parser's result writing lays it out (each word's readings
// after those of the word before, every reading with its own copy of its
// further senses), with the tagger's sentences of one segment each and no
// tree texts. It keeps to the sentence budget as the parser does and asks
// the stop question before it starts.
#pragma once

#include <cstdint>

#include "lang/common/delavci.h"

class JzAnalizaPrehodna : public JzAnaliza {
 public:
  explicit JzAnalizaPrehodna(JzZbirka *zbirka);

  // 0; USTAVITEV_RAZCLENJEVALNIKA when asked to stop (the result untouched); -1
  // without a record, or when the result cannot be sized or a sense list
  // copied. A budget of n (-1: none) keeps the first n sentences and every
  // further one that lies in a quotation or follows one that does.
  int32_t Analiziraj(const char *besedilo, JzPodatkiBesedila *vhod, JzPodatkiBesedila *rezultat,
                     int32_t omejitev, int32_t nacin, int32_t moznost) override;
};
