// Test support of the normaliser: sentences of words with the tags a test
// gives, and the normalised sentence written as the keys of its spoken
// words (for the tests over a fixture and over the collection file).
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "base/nizi/pretvorbe.h"
#include "engine/model/elementi/elementi.h"
#include "engine/model/fonemi/fonemi.h"
#include "engine/model/poved/poved.h"
#include "engine/stopnje/normalizator/besednik.h"
#include "platform/codepage.h"

namespace besednikpomoc {

inline std::string Utf8(const RNizU &s) {
  RNizA a = PretvoriVUTF8(s.VrniNiz(), s.VrniDolzino());
  return {a.VrniNiz(), a.VrniDolzino()};
}
inline std::u16string U16(const std::string &s) {
  RNizU u(s.c_str(), s.size(), CP_UTF8);
  return {u.VrniNiz(), u.VrniDolzino()};
}

// A tag without its trailing dashes.
inline std::string Kratko(const char *msd) {
  std::string m(msd);
  while (!m.empty() && m.back() == '-') m.pop_back();
  return m;
}

// The elements as text: a word of a reading as its key ("pet'5+Kgzeib"), a
// word said by its phonemes as their symbols, any other word as its text in
// brackets, a space "_", other punctuation "{class}", a sentence start "#".
inline std::string Izpis(const ROraPoved &poved) {
  std::string s;
  for (auto *v = poved.elementi.VrniPrvo(); v; v = v->naslednje) {
    const ROraElement *e = v->vrednost;
    if (!s.empty()) s += ' ';
    if (auto *b = dynamic_cast<const ROraElBeseda *>(e)) {
      const ROraElBeseda::T_ELEMENT &r = b->branja[0];
      if (r.idLeme != 0) {
        s += Utf8(r.lema) + "+" + Kratko(r.msd);
      } else if (b->virIzgovarjave == ROraElBeseda::IZGOVARJAVA_PRAVILA && !b->izgovarjava.JePrazen()) {
        for (size_t i = 0; i < b->izgovarjava.VrniDolzino(); ++i) s += VrniImeFonema(b->izgovarjava[i]);
      } else {
        s += "[" + Utf8(b->besedilo) + "]";
      }
    } else if (auto *l = dynamic_cast<const ROraElLocilo *>(e)) {
      s += l->razred == 1 ? "_" : "{" + std::to_string(l->razred) + "}";
    } else if (dynamic_cast<const ROraElStavek *>(e)) {
      s += "#";
    } else {
      s += "*";
    }
  }
  return s;
}

// The spans of the elements, "start-end" each.
inline std::string Polozaji(const ROraPoved &poved) {
  std::string s;
  for (auto *v = poved.elementi.VrniPrvo(); v; v = v->naslednje) {
    if (!s.empty()) s += ' ';
    s += std::to_string(v->vrednost->polozaj.zacetek) + "-" + std::to_string(v->vrednost->polozaj.konec);
  }
  return s;
}

// A sentence at level 0 whose elements lie one after the other with a
// space between them, from position 0.
class RPoved {
 public:
  RPoved &Element(ROraElement *e, size_t dolzina) {
    e->polozaj = {n_, n_ + dolzina};
    n_ += dolzina + 1;
    poved.elementi.DodajElement(e);
    return *this;
  }
  RPoved &Stavek() {
    poved.elementi.DodajElement(new ROraElStavek(2, {n_, n_}));
    return *this;
  }
  // A word with the tag (letters, the rest '-') in its reading.
  ROraElBeseda &Beseda(const std::string &besedilo, const char *msd = "") {
    std::u16string u = U16(besedilo);
    auto *b = new ROraElBeseda(u.data(), u.size(), BREZ_POLOZAJA);
    char *m = b->branja[b->branja.VrniStevilo() - 1].msd;
    std::memcpy(m, PRAZNA_MSD, DOLZINA_MSD);
    for (size_t i = 0; msd[i] && i < DOLZINA_MSD - 1; ++i) m[i] = msd[i];
    Element(b, u.size());
    return *b;
  }
  RPoved &Locilo(int razred, const std::string &besedilo) {
    std::u16string u = U16(besedilo);
    return Element(new ROraElLocilo(razred, u.data(), u.size(), BREZ_POLOZAJA), u.size());
  }
  RPoved &Crkovanje(bool vkljuceno) {
    poved.elementi.DodajElement(new ROraElCrkovanje(vkljuceno, {n_, n_}));
    return *this;
  }
  RPoved &BeriLocila(bool vkljuceno) {
    poved.elementi.DodajElement(new ROraElBeriLocila(vkljuceno, {n_, n_}));
    return *this;
  }

  ROraPoved poved;

 private:
  uint64_t n_ = 0;
};

}  // namespace besednikpomoc
