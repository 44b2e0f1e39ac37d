// Sentences as the grapheme-to-phoneme stage leaves them (words and
// punctuation, each followed by its syllable and phoneme elements), and the
// prosody stage over a block given in memory.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "base/tokovi/pomdatoteka.h"
#include "engine/model/glas/pisec.h"
#include "engine/stopnje/prozodija/prozodija.h"
#include "tools/glas/sinteticni.h"

namespace testni {

class RGradnikPovedi {
 public:
  RGradnikPovedi() { poved.raven = RAVEN_FONEMI; }

  RGradnikPovedi &Element(ROraElement *e) {
    poved.elementi.DodajElement(e);
    return *this;
  }
  RGradnikPovedi &Stavek(uint32_t zastavice = 0) { return Element(new ROraElStavek(zastavice, {0, 0})); }
  // A word with the tag's letters, then its phonemes written with their
  // symbols; "|" starts the next syllable.
  RGradnikPovedi &Beseda(const char *fonemi, const char *oznaka = "Somei", const char16_t *besedilo = u"w") {
    auto *b = new ROraElBeseda(besedilo, std::char_traits<char16_t>::length(besedilo), {0, 1});
    std::memset(b->branja[0].msd, '-', DOLZINA_MSD - 1);
    std::memcpy(b->branja[0].msd, oznaka, std::strlen(oznaka));
    Element(b);
    Element(new ROraElZlog({0, 1}));
    for (const char *p = fonemi; *p;) {
      const char *konec;
      T_ORAFONEM c = PreberiFonem(p, &konec);
      if (konec == p) break;
      p = konec;
      if (c == FONEM_ZLOG)
        Element(new ROraElZlog({0, 1}));
      else
        Fonem(c);
      while (*p == ' ') ++p;
    }
    return *this;
  }
  // A punctuation mark of a class and its pause.
  RGradnikPovedi &Locilo(int razred) {
    Element(new ROraElLocilo(razred, u".", 1, {1, 2}));
    Element(new ROraElZlog({1, 2}));
    return Fonem(FONEM_PREMOR);
  }
  RGradnikPovedi &Fonem(T_ORAFONEM c) {
    auto *f = new ROraElFonem(c, {0, 1});
    fonemi.push_back(f);
    return Element(f);
  }

  ROraPoved poved;
  // The phoneme elements in sentence order.
  std::vector<ROraElFonem *> fonemi;
};

// A caller whose rate a test sets; it can stop the stage at its n-th
// question, to see a stop in the middle of the steps.
class RObvestilnik : public ROraObvestilnik {
 public:
  float VrniHitrost() override {
    if (++vprasanj == ustaviPri && stopnja) stopnja->Ustavi();
    return hitrost;
  }
  float hitrost = 1.0f;
  int vprasanj = 0;
  int ustaviPri = -1;
  ROraStopnja *stopnja = nullptr;
};

// The block of the synthetic voice with the F0 change limits out of the
// way, so that a test sees only the rule it is about.
inline T_ORAPROZODIJA OsnovnaProzodija(T_ORAPROZODIJA p) {
  for (size_t o : {pro::DVIG_1, pro::PADEC_1, pro::DVIG_2, pro::PADEC_2}) p.Nastavi<float>(o, 1000.0f);
  return p;
}

// Loads a block through a file in memory.
inline int32_t NaloziBlok(ROraStProzodija &stopnja, const T_ORAPROZODIJA &p) {
  RPomDatoteka d;
  RPisecGlasu(d).PisiProzodijo(p);
  return stopnja.NaloziProzodijo(d);
}

// Every slot of every code set to the same four values.
inline void NastaviReze(T_ORAPROZODIJA &p, const float (&trajanja)[4], const float (&toni)[4]) {
  for (size_t c = 0; c <= NAJVECJI_FONEM; ++c)
    for (size_t s = 0; s < 4; ++s) {
      p.Nastavi<float>(pro::TRAJANJE + pro::VRSTICA * c + 4 * s, trajanja[s]);
      p.Nastavi<float>(pro::F0 + pro::VRSTICA * c + 4 * s, toni[s]);
    }
}

// The stage with the synthetic voice's block (limits out of the way); each
// test changes single offsets of `p` before it starts.
class ProzodijaTest : public ::testing::Test {
 protected:
  void Zacni(RGradnikPovedi &g) {
    ASSERT_EQ(NaloziBlok(stopnja, p), 0);
    ASSERT_EQ(stopnja.ZacniPoved(&g.poved, &obvestilnik), 0);
  }
  int32_t Obdelaj(RGradnikPovedi &g) {
    Zacni(g);
    return stopnja.ObdelajPoved();
  }
  // The steps up to and including the one given, on the tables.
  void Koraki(RGradnikPovedi &g, int32_t (ROraStProzodija::*zadnji)()) {
    Zacni(g);
    using K = int32_t (ROraStProzodija::*)();
    for (K k : {&ROraStProzodija::ZgradiTabele, &ROraStProzodija::DolociNaglasneTipe,
                &ROraStProzodija::DolociPrivzeteVrednosti, &ROraStProzodija::NormalizirajBesede,
                &ROraStProzodija::UpostevajHitrost, &ROraStProzodija::DodajNaglase,
                &ROraStProzodija::OmejiTrajanja, &ROraStProzodija::OmejiSpremembeF0,
                &ROraStProzodija::InterpolirajF0, &ROraStProzodija::IntonirajFraze}) {
      ASSERT_EQ((stopnja.*k)(), 0);
      if (k == zadnji) return;
    }
  }

  T_ORAPROZODIJA p = OsnovnaProzodija(SinteticnaProzodija());
  ROraStProzodija stopnja{u"/nonexistent/Tonovec.tnv"};
  RObvestilnik obvestilnik;
};

}  // namespace testni
