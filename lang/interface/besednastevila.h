// Numbers in Slovenian words that agree with a tag template: cardinal or
// ordinal (template position 1 'v'), with the gender, number and case of
// the template in the last word and the forms that the counting rules ask
// for in the words before it ("dva tisoč", "pet milijonov").
//
// Every word is a dictionary key of a numeral entry and a tag ("pet'5+Kgmeib",
// "milijon+Sommr", "minus+Somei"): keys the dictionary does not know are
// left out. Each word's form is made from its entry's pattern and comes
// with the reading of that form, so the caller gets lemma and tag of every
// word.
#pragma once

#include <cstddef>
#include <cstdint>

#include "lang/common/zapisi.h"

class RTJTZbirka;

// Spells the number into the records (n of them, initialised first): one
// reading a word in order, then a record of lemma 0 and tag -1 when room
// remains; composing stops when the records are full. The words go to the
// handle's output buffer, each ended by a NUL, the list by an empty word.
// `predloga` is a tag of up to 19 letters ('-' fills the rest). 0;
// NAPAKA_ARGUMENT for a null handle or template or null records with room,
// NAPAKA_TJT_ZBIRKA for a handle without a collection.
int32_t UbesediStevilo(RTJTZbirka *rocaj, int64_t stevilo, const char *predloga, TOznakaBesede *oznake,
                       size_t n);

// The speller, and its words into the caller's output as a list of words
// each ended by a NUL, closed by an empty word: UTF-16, the ANSI code page,
// or library text. Only whole words are written; a list that does not fit
// whole gives the note OPOMBA_TJT_ODREZANO. The speller's status otherwise.
int32_t TJTUbesediStevilo(RTJTZbirka *rocaj, int64_t stevilo, const char *predloga, TOznakaBesede *oznake,
                          size_t n, char16_t *izhod, size_t kapaciteta);
int32_t TJTUbesediSteviloA(RTJTZbirka *rocaj, int64_t stevilo, const char *predloga, TOznakaBesede *oznake,
                           size_t n, char *izhod, size_t kapaciteta);
int32_t TJTUbesediSteviloSgml(RTJTZbirka *rocaj, int64_t stevilo, const char *predloga, TOznakaBesede *oznake,
                              size_t n, char *izhod, size_t kapaciteta);
