// Helpers of the composite recognizers: resetting, destroying and trying
// parts that may be missing, parts in sequence, white space between them,
// and the digit count of an integer's match.
#pragma once

#include <cstddef>
#include <cstdint>

#include "base/vzorci/regelement.h"
#include "base/vzorci/regznaki.h"

// Resets each part that is there.
template <class... D>
void RegPonastavi(D *...deli) {
  ((deli ? deli->Ponastavi() : void()), ...);
}

// Destroys each part that is there (for grammars built on the heap).
template <class... D>
void RegUnici(D *...deli) {
  ((deli ? deli->Unici() : void()), ...);
}

// Whether the part is there and matches at pos; its end then in `konec`.
template <class T>
bool RegUjema(RRegElementP<T> *del, const T *besedilo, size_t pos, size_t len, unsigned zastavice,
              size_t &konec) {
  if (!del || !del->Razpoznaj(besedilo, pos, len, zastavice)) return false;
  konec = del->konec;
  return true;
}

// The parts one directly after the other from pos; the end of the last in
// `konec`.
template <class T, class... D>
bool RegZaporedje(const T *besedilo, size_t pos, size_t len, unsigned zastavice, size_t &konec, D *...deli) {
  size_t d = pos;
  bool ujema = (RegUjema<T>(deli, besedilo, d, len, zastavice, d) && ...);
  if (ujema) konec = d;
  return ujema;
}

// Past every white-space character from pos. Inside composites line feed
// and form feed never count.
template <class T>
size_t RegPreskociPresledke(RRegElementP<T> *presledek, const T *besedilo, size_t pos, size_t len,
                            unsigned zastavice) {
  zastavice &= ~REG_LF_FF_PRESLEDEK;
  while (presledek && presledek->Razpoznaj(besedilo, pos, len, zastavice) && presledek->konec > pos)
    pos = presledek->konec;
  return pos;
}

namespace podrobno {
template <class T>
struct RegStevke : RRegElementP<T> {
  using RRegElementP<T>::PrvaStevka;
};
}  // namespace podrobno

// How many digits the integer's last match holds (an entity counts as one).
template <class T>
size_t RegSteviloStevk(const RRegElStevnikCeli10P<T> &stevilo, const T *besedilo, size_t len,
                       unsigned zastavice) {
  if (!stevilo.Ujema()) return 0;
  size_t n = 0;
  for (size_t d = stevilo.zacetek; d < stevilo.konec; ++n) {
    int k = podrobno::RegStevke<T>::PrvaStevka(stevilo.stevke, 10, besedilo, d, len, zastavice);
    if (k < 0) break;
    d = stevilo.stevke[k]->konec;
  }
  return n;
}
