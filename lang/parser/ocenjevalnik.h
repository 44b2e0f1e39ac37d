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
  // Scores a clause text and records it on the clause-frame stack. *ocena
  // is the caller's score on entry and the recorded score on exit. 0
  // recorded; 1, 2 or 3 refused (no room or a boundary or multi-word test,
  // a pronoun disagreeing with the predicate, a score below -2e9); -1 the
  // budget of clause scorings is spent or the senses could not be written.
  // With `samoPomeni` only the senses are chosen and the result is the
  // score within +-1e9; with `zapisi` the candidate is left in the free
  // entry above the stack for the caller to read.
  virtual int32_t OceniStavek(const char *besedilo, int64_t *ocena, T_STANJE_ANALIZE *stanje, int32_t mesto,
                              int32_t samoPomeni, int32_t zapisi, int32_t koncno) = 0;
  // Checks the personal pronouns of a clause text against the predicate's
  // agreement letters in the clause state, classifying them in the text
  // and adjusting *ocena: 0, or -1 when a pronoun rules the clause out.
  // The frame text is the clause's "(-STA..." frame. This default finds
  // every clause agreeing.
  virtual int32_t OceniOsebekPovedek(char *besedilo, const T_STANJE_ANALIZE *stanje, const char *okvir,
                                     int64_t *ocena, int32_t zastavica) {
    (void)besedilo, (void)stanje, (void)okvir, (void)ocena, (void)zastavica;
    return 0;
  }
  // The composition terms of a clause text. The text must be writable: a
  // complement node "PDOw:" in it is rewritten as "PDOp:".
  virtual int64_t OceniSestavoStavka(const char *besedilo, int32_t segment, int32_t koncno) = 0;
  // Copies the text to the destination with every reference "#n" replaced
  // by the stored constituent's text: 0, or nonzero when the result would
  // pass 5000 characters (the destination is then incomplete).
  virtual int32_t RazsiriSklice(char *cilj, const char *besedilo) = 0;
  // True while the scorer has scored nothing since it was made, so that it
  // is as good as a new one for the parser's next call.
  virtual bool Nerabljen() const { return false; }
};
