// The tokenizer shared by all languages: one left-to-right pass over a
// chunk of library text that writes its sentences (one segment each) and
// tokens into a text record. Special tokens come from the grammar's chain,
// words from letters and digits with the language's word-internal
// punctuation, and full stops end sentences unless the abbreviation lists
// or the number rules keep them inside. A language variant (razlicice.h)
// only chooses the lists and the character classes.
#pragma once

#include <cstddef>
#include <cstdint>

#include "base/nizi/niz.h"
#include "lang/common/delavci.h"
#include "lang/dictionaries/zbirka0.h"
#include "lang/records/odstavek.h"
#include "lang/records/podatkibesedila.h"
#include "lang/tokenizer/slovnica.h"

class JzRezalnik1 : public JzRezalnik {
 public:
  // The collection gives the language of the word rules and the parameter
  // block (the active progress indicator, the "#"/"@" switch); it may be
  // null (Slovenian rules, no indicator). The lists end with null; they and
  // the class record (null: every default) are not owned.
  JzRezalnik1(JzZbirka0 *zbirka, const char *const *okrajsave, const char *const *okrajsaveKonca,
              const T_RAZREDIZNAKOV *razredi);

  // Tokenizes [0, dolzina) of the text (-1: up to the NUL; a NUL ends it
  // anyway) into the record, which is initialised first and keeps the caller
  // value; stops once `omejitev` segments exist (-1: no limit). Forced cuts
  // (up to the first of length 0) become tokens of kind -(k + 1). 0;
  // USTAVITEV_REZALNIKA when the indicator asks to stop (what was written
  // stays); the record's failure when it cannot be initialised or grown.
  int32_t Razrezi(JzPodatkiBesedila *zapis, const char *besedilo, int32_t dolzina, int32_t omejitev,
                  int32_t vrednost, const T_DoLoCeNiRaZrEz *razrezi) override;

  const char *const *okrajsave;
  const char *const *okrajsaveKonca;
  RSlovnicaRezalnika slovnica;

 protected:
  enum class T_SKUPINA { BESEDA, SEGMENT, POVED };
  // Commits the entry being filled in one group of the record; the one place
  // the pass grows the record.
  virtual int32_t Dodaj(JzPodatkiBesedila *zapis, T_SKUPINA skupina);

 private:
  friend class RPrehodRezalnika;
  JzZbirka0 *zbirkaJezika;
  // A NUL-terminated copy of a text given with a length and no NUL in it.
  RNizA kopija;
};
