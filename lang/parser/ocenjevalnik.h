// The scorer that the parser core's searches ask to rate phrases and
// clauses. The core holds it through this interface and makes one for every
// analyse call through JzAnaliza1::UstvariOcenjevalnik (the scorer of
// ocenjevalnikanalize.h); without one the syntactic search does nothing.
#pragma once

#include <cstdint>

struct T_STANJE_ANALIZE;

class JzAnalizaOcenjevalnik {
 public:
  virtual ~JzAnalizaOcenjevalnik() = default;

  // The score of a phrase (higher is better; -1 once the sentence has had
  // too many clause scorings). The text may be rewritten in place. The
  // outputs are optional: the phrase's summary record (the scorer's until
  // its next call) with its length, and the offset of the head's sense
  // list in the text (0 none).
  virtual int64_t OceniZvezo(char *besedilo, const uint8_t **povzetek, int32_t *dolzinaPovzetka,
                             uint16_t *odmikGlave, int32_t koncno) = 0;
  // Scores a clause text, adding its score to *ocena and recording the
  // clause on the clause-frame stack: 0, or -1 when the budget of clause
  // scorings is spent.
  virtual int32_t OceniStavek(const char *besedilo, int64_t *ocena, T_STANJE_ANALIZE *stanje, int32_t mesto,
                              int32_t samoPomeni, int32_t zapisi, int32_t koncno) = 0;
  // The composition terms of a clause text.
  virtual int64_t OceniSestavoStavka(const char *besedilo, int32_t segment, int32_t koncno) = 0;
  // Copies the text to the destination with every reference "#n" replaced
  // by the stored constituent's text: 0, or nonzero when the result would
  // pass 5000 characters (the destination is then incomplete).
  virtual int32_t RazsiriSklice(char *cilj, const char *besedilo) = 0;
};
