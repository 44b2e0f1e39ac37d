// Small tools over reading records that the tagger's steps share: fixed
// readings, reading lists, a tag copied as 19 letters, and keeping the
// readings a lookup gave that pass a filter.
//
// Free slots of a reading array hold no further-sense list (they are
// initialised, TJTInicializirajOznake); every tool here keeps them so: a
// dropped reading has its list freed, and a moved reading leaves none
// behind.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "lang/common/zapisi.h"
#include "lang/dictionaries/zbirka.h"

// One row of a fixed reading list: the tag in letters and its id in the
// collection of the object that holds the list. A list ends with a row
// whose tag is null.
struct T_STALNAOZNAKA {
  const char *msd;
  uint32_t idOznake;
};

// Letter 19 of a tag: how the reading was obtained ('-' unset).
constexpr int CRKA_VIRA = 19;

// A tag copied as 19 letters ('-' past the collection's text) with its NUL.
// Letters are counted from 1.
class RMsd {
 public:
  RMsd(JzZbirka *zbirka, uint32_t idOznake);

  char operator[](int crka) const { return s_[crka - 1]; }
  void Nastavi(int crka, char znak) { s_[crka - 1] = znak; }
  bool Zacne(const char *zacetek) const { return ZacneZ(s_, zacetek); }
  // The letters from `crka` on begin with `deli`.
  bool Ima(int crka, const char *deli) const { return ZacneZ(s_ + crka - 1, deli); }
  const char *Niz() const { return s_; }

 private:
  // Tested letter by letter: the prefixes are a few letters long.
  static bool ZacneZ(const char *s, const char *zacetek) {
    for (; *zacetek; ++s, ++zacetek)
      if (*s != *zacetek) return false;
    return true;
  }
  char s_[20];
};

// Makes the slot a reading of a fixed tag: lemma 0, the tag, the span, no
// accent, senses or parts.
void NastaviStalnoOznako(TOznakaBesede &oznaka, uint32_t idOznake, int32_t steviloBesed);

// Writes one fixed reading at oznake[*stevilo] while the count is below the
// room, and counts it; true when written.
bool DodajStalnoOznako(TOznakaBesede *oznake, uint64_t prostor, uint64_t *stevilo, uint32_t idOznake,
                       int32_t steviloBesed = 1);

// Writes the list's readings in row order from oznake[*stevilo] on while
// there is room: 1 as soon as the count reaches the room, else 0.
int32_t DodajSeznamOznak(const T_STALNAOZNAKA *seznam, TOznakaBesede *oznake, uint64_t prostor,
                         uint64_t *stevilo, int32_t steviloBesed = 1);

// Frees a reading's further senses and makes its slot free again.
void ZavrziOznako(TOznakaBesede &oznaka);

// Keeps those of the n readings at `oznake` whose tag passes
// `ustreza(const RMsd &, const TOznakaBesede &)`, in order, moved down over
// the dropped ones. `spremeni(RMsd &, TOznakaBesede &)` changes a kept one;
// when it returns true the changed letters become the reading's tag id. The
// number kept.
template <class Pogoj, class Sprememba>
uint32_t ObdrziOznake(JzZbirka *zbirka, TOznakaBesede *oznake, uint32_t n, Pogoj &&ustreza,
                      Sprememba &&spremeni) {
  uint32_t obdrzanih = 0;
  for (uint32_t i = 0; i < n; ++i) {
    TOznakaBesede &o = oznake[i];
    RMsd msd(zbirka, o.idOznake);
    if (!ustreza(static_cast<const RMsd &>(msd), static_cast<const TOznakaBesede &>(o))) {
      ZavrziOznako(o);
      continue;
    }
    if (spremeni(msd, o)) o.idOznake = zbirka->VrniIdOznake(msd.Niz());
    if (i != obdrzanih) {
      oznake[obdrzanih] = o;
      o.dodatniPomeni = nullptr;
      TJTInicializirajOznake(&o, 1);
    }
    ++obdrzanih;
  }
  return obdrzanih;
}

// The change most rules make: the source letter alone.
struct RCrkaVira {
  char crka;
  bool operator()(RMsd &msd, TOznakaBesede &) const {
    msd.Nastavi(CRKA_VIRA, crka);
    return true;
  }
};
