// Writing voice and pre-recordings files: chunks appended to a file.
#pragma once

#include "base/tokovi/datoteka.h"
#include "engine/model/elementi/zvocni.h"
#include "engine/model/glas/bloki.h"
#include "engine/model/glas/blokprozodije.h"
#include "engine/model/glas/difoni.h"
#include "engine/model/poved/seznam.h"

// One diphone to write: its label, its two codes and its two parts.
struct T_ORADIFON {
  char oznaka[24] = {};
  T_ORAFONEM levi = FONEM_NEZNAN;
  T_ORAFONEM desni = FONEM_NEZNAN;
  ROraElZvokFonemaDi::T_POLOVICA leva;   // the end of the left phoneme
  ROraElZvokFonemaDi::T_POLOVICA desna;  // the start of the right phoneme
};

// Appends chunks at the file's current position; every call returns the
// file's status.
class RPisecGlasu {
 public:
  explicit RPisecGlasu(RDatoteka &datoteka) : datoteka_(datoteka) {}

  int32_t PisiBlok(uint32_t oznaka, const void *telo, size_t dolzina);
  int32_t PisiFormat(uint32_t frekvenca, uint8_t biti = 16, uint8_t kanali = 1);
  int32_t PisiProzodijo(const T_ORAPROZODIJA &blok);
  // A DI2 chunk: the count, the records, then the data of every record in
  // order, inside the chunk. Parts beyond 65535 samples or epochs cannot be
  // written: NAPAKA_ARGUMENT and nothing is written.
  int32_t PisiDifone(const T_ORADIFON *difoni, size_t n);
  // A POS chunk of recordings made of sentence starts, phonemes and their
  // audio (other elements are not written).
  int32_t PisiPosnetke(const ROraSeznamElementov *const *posnetki, size_t n);

 private:
  RDatoteka &datoteka_;
};
