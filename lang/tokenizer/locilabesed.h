// Word-internal punctuation by language: whether a hyphen, apostrophe, full
// stop, colon or comma right after an open word continues the word, ends
// the sentence, or closes the word together with it. The language is the
// source language index of the tokenizer's collection (TJT_JEZIK_...);
// Slovenian, German, English, French, Croatian and Albanian have rules, the
// other languages leave every unit as it is.
#pragma once

#include <cstddef>
#include <cstdint>

#include "lang/dictionaries/zbirka.h"

// What a rule makes of the unit.
enum class T_LOCILOBESEDE {
  NESPREMENJENO,  // no rule claims it
  ZNAK_BESEDE,    // the word goes on across it
  CRKA,           // a full stop that stays in the word as a letter
  KONEC_POVEDI,   // it ends the sentence
  ZAPRI_Z_ENOTO,  // the word and the unit close as one token
};

// The open word as the tokenizer sees it: its first byte and the shape of
// its characters so far.
struct T_ODPRTABESEDA {
  size_t zacetek;
  bool vseStevke;
  bool vseVelike;
  bool vseCrke;
};

// The rule of the language for the unit of `dolzinaEnote` bytes at p, right
// after the open word. The text must be NUL-terminated: the rules look at
// the bytes after the unit.
T_LOCILOBESEDE LociloVBesedi(int32_t jezik, const char *besedilo, const T_ODPRTABESEDA &beseda, size_t p,
                             size_t dolzinaEnote);

// Whether the unit of n bytes at the text is an apostrophe of the language
// ("'", the code-page byte 146, "&rsquo;"; in Albanian also '`').
bool JeOpuscaj(int32_t jezik, const char *enota, size_t n);
