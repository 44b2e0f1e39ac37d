// Sentences built by hand as the grapheme-to-phoneme stage leaves them, for
// the HMM stage's data tests and its benchmark.
#pragma once

#include <memory>
#include <vector>

#include "engine/model/elementi/elementi.h"
#include "engine/model/poved/poved.h"

namespace povedi {

// Appends a word written as phoneme symbols with "|" before each syllable
// ("| d \"o: | b E r"); returns the phonemes appended.
inline size_t DodajBesedo(ROraSeznamElementov &e, const char *zapis, const T_ORAPOLOZAJ &polozaj = {0, 1}) {
  size_t fonemov = 0;
  e.DodajElement(new ROraElBeseda(u"b", 1, polozaj));
  for (const char *s = zapis; *s;) {
    if (*s == ' ') {
      ++s;
    } else if (*s == '|') {
      e.DodajElement(new ROraElZlog(polozaj));
      ++s;
    } else {
      e.DodajElement(new ROraElFonem(PreberiFonem(s, &s), polozaj));
      ++fonemov;
    }
  }
  return fonemov;
}

// A statement at level 2: a pause, the words, a full stop and a pause; the
// phonemes are added to *fonemov.
inline std::unique_ptr<ROraPoved> Izjava(const std::vector<const char *> &besede, size_t *fonemov = nullptr) {
  constexpr T_ORAPOLOZAJ polozaj = {0, 1};
  auto p = std::make_unique<ROraPoved>();
  p->raven = RAVEN_FONEMI;
  auto &e = p->elementi;
  e.DodajElement(new ROraElStavek(2, polozaj));
  e.DodajElement(new ROraElFonem(FONEM_PREMOR, polozaj));
  size_t n = 2;
  for (const char *beseda : besede) n += DodajBesedo(e, beseda);
  e.DodajElement(new ROraElLocilo(3, u".", 1, polozaj));
  e.DodajElement(new ROraElFonem(FONEM_PREMOR, polozaj));
  if (fonemov) *fonemov += n;
  return p;
}

}  // namespace povedi
