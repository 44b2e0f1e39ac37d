// What the front-analyser tests share: sentences written out as text, and
// the word tests' caller's lexicon.
#pragma once

#include <string>

#include "engine/model/elementi/elementi.h"
#include "engine/model/poved/poved.h"
#include "engine/stopnje/obvestilnik.h"
#include "engine/tests/stopnje/izgovorjava/pomoc.h"

namespace analizapomoc {

using izgovorjavapomoc::RTestniObvestilnik;
using izgovorjavapomoc::Simboli;
using izgovorjavapomoc::Utf8;

// One element as a short text: "S3" a marker with its flags, "W:text" a
// word, "P12:text" punctuation with its class, "B:name" a bookmark,
// "?" anything else.
inline std::string Element(const ROraElement *e) {
  if (auto *s = dynamic_cast<const ROraElStavek *>(e)) return "S" + std::to_string(s->zastavice);
  if (auto *w = dynamic_cast<const ROraElBeseda *>(e)) return "W:" + Utf8(w->besedilo);
  if (auto *l = dynamic_cast<const ROraElLocilo *>(e))
    return "P" + std::to_string(l->razred) + ":" + Utf8(l->besedilo);
  if (auto *z = dynamic_cast<const ROraElZaznamek *>(e)) return "B:" + Utf8(z->ime);
  return "?";
}

// The sentence's elements parted by spaces.
inline std::string Poved(const ROraPoved *p) {
  std::string s;
  for (auto *v = p->elementi.VrniPrvo(); v; v = v->naslednje)
    s += (s.empty() ? "" : " ") + Element(v->vrednost);
  return s;
}

}  // namespace analizapomoc
