// The fixed reading lists of the tagger's language variants: cardinal,
// decimal and ordinal readings of numbers written in digits, and the
// readings of acronyms. The tags are static; each tagger holds its own copy
// of the lists it uses with the ids of its own collection, so taggers over
// different collections, on different threads, share nothing they write.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "lang/tagger/oznake.h"

class JzZbirka;

// A tag of at most 19 letters with its NUL.
struct TMsd {
  char s[20];
};

// A static list of tags.
struct TSeznamMsd {
  const TMsd *msd;
  size_t stevilo;
};

// Slovenian (and Croatian) cardinals: numbers read as one, two, three or
// four, and the others.
extern const TSeznamMsd SEZNAM_GLAVNI_1;
extern const TSeznamMsd SEZNAM_GLAVNI_2;
extern const TSeznamMsd SEZNAM_GLAVNI_34;
extern const TSeznamMsd SEZNAM_GLAVNI_DRUGO;
// Slovenian decimals: every decimal, and those read after one, two, three
// or four.
extern const TSeznamMsd SEZNAM_DECIMALNO_OSNOVA;
extern const TSeznamMsd SEZNAM_DECIMALNO_1;
extern const TSeznamMsd SEZNAM_DECIMALNO_2;
extern const TSeznamMsd SEZNAM_DECIMALNO_34;
// Ordinals.
extern const TSeznamMsd SEZNAM_VRSTILNI_SL;
extern const TSeznamMsd SEZNAM_VRSTILNI_HR;
extern const TSeznamMsd SEZNAM_VRSTILNI_DE;
// Acronyms, hashtags and mentions.
extern const TSeznamMsd SEZNAM_OSTALO_SL;
extern const TSeznamMsd SEZNAM_OSTALO_SQ;

// An Albanian ordinal suffix: the text after the hyphen, the number it goes
// with (0 any, 1 the number "1", 2 the number "4") and its readings (a list
// ended by null). A record whose suffix is null ends the table.
struct T_PRIPONAVRSTILNIKA {
  const char *pripona;
  int32_t vrsta;
  const char *const *oznake;
};
extern const T_PRIPONAVRSTILNIKA PRIPONE_VRSTILNIKOV_SQ[];

// A list with the ids of one collection, ended by a row whose tag is null.
class RStalneOznake {
 public:
  RStalneOznake() : vrstice_(1, T_STALNAOZNAKA{nullptr, 0}) {}
  RStalneOznake(JzZbirka *zbirka, const TSeznamMsd &seznam);
  // A list ended by null.
  RStalneOznake(JzZbirka *zbirka, const char *const *seznam);

  const T_STALNAOZNAKA *Vrni() const { return vrstice_.data(); }
  size_t Stevilo() const { return vrstice_.size() - 1; }

 private:
  void Dodaj(JzZbirka *zbirka, const char *msd);

  std::vector<T_STALNAOZNAKA> vrstice_;
};
