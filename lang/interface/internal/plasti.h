// What the handle layers share and callers do not see: the collection
// maker that tests replace, the pair look-up, making and destroying a
// handle of any layer, and the conversions between a layer's arguments
// and results and its workers'.
#pragma once

#include <cstdint>

#include "lang/common/zapisi.h"
#include "lang/interface/zbirkarocaj.h"

class RTJTPodatkiOdstavka;

// Makes the Slovenian pair's collection over a handle's parameter block, or
// null. By default the pair's collection file (the set-up's shared load);
// tests install collections of their own; with none installed a handle of
// the Slovenian pair cannot get its collection (NAPAKA_TJT_ZBIRKA).
using T_TJTTVORECZBIRKE = JzZbirka0 *(*)(T_TJTPARAMETRI *nastavitve);
void NastaviTvorecZbirkeTJT(T_TJTTVORECZBIRKE tvorec);
T_TJTTVORECZBIRKE VrniTvorecZbirkeTJT();

// The pair for two languages from the library's table: the first whose two
// LANGIDs are the given ones, else the first that agrees with both in the
// primary language (the low 10 bits); null when none does or the library is
// not started.
const T_TJTJEZIKOVNIPAR *PoisciParTJT(LANGID izvor, LANGID cilj);

// Makes a handle of type T and sets it up for the pair. On a negative status
// the handle is destroyed, *rocaj is null and the status is returned; else
// 0.
template <class T>
int32_t UstvariRocajTJT(T **rocaj, const T_TJTJEZIKOVNIPAR *par) {
  if (!rocaj) return NAPAKA_ARGUMENT;
  T *h = new T;
  *rocaj = h;
  int32_t s = h->T::Inicializiraj(par);
  if (s < 0) {
    delete h;
    *rocaj = nullptr;
    return s;
  }
  return 0;
}

// Releases and destroys a handle (nothing for null); 0.
inline int32_t UniciRocajTJT(RTJTZbirka *rocaj) {
  if (rocaj) {
    rocaj->Sprosti();
    delete rocaj;
  }
  return 0;
}

// A byte count as the workers take it: 0xFFFFFFFF (up to the NUL) is -1.
int32_t DolzinaZaDelavca(uint64_t dolzina);
// A segment or sentence limit as the workers take it: 0xFFFFFFFF and more
// (none) are -1.
int32_t OmejitevZaDelavca(uint64_t omejitev);
// A worker's result as the layer gives it: a failure becomes `napaka`, the
// worker's stop code the note OPOMBA_TJT_PREKINJENO, anything else 0.
int32_t RezultatDelavca(int32_t rezultat, int32_t ustavljen, int32_t napaka);

// The records' text records made ready for a batch: both initialised for
// the stages' sizes and the record's position 0; what the chunk loaded (its
// text, cuts and links) stays.
void PripraviZaSkupino(RTJTPodatkiOdstavka &odstavek);
