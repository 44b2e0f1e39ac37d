// The tables of word pronunciation: known prefixes with their accented
// forms, the tags of unaccented words, the accent rules of readings and of
// word beginnings and endings, the words with an accent of their own, and
// the letter-to-phoneme rules, written from engine/sl/naglasi.txt and
// engine/sl/glasovi.txt (engine/sl/*_tabele.cpp).
#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/model/fonemi/fonemi.h"
#include "lang/interface/msd.h"

// A prefix that is split off a word, with its accented, syllabified form.
struct T_ORAPREDPONA {
  const char16_t *predpona;
  const char16_t *naglas;
};
// Tried in this order.
constexpr size_t STEVILO_PREDPON = 19;
extern const T_ORAPREDPONA TabelaPredpon[STEVILO_PREDPON];

// The readings of words that take no accent of their own: a reading agrees
// with a row when its tag has every letter the row's names ('-' names
// none) and, when the row names one, its lemma is the row's.
struct T_ORANENAGLASENA {
  char msd[DOLZINA_MSD];
  const char16_t *lema;
};
constexpr size_t STEVILO_NENAGLASENIH = 6;
extern const T_ORANENAGLASENA NenaglaseneOznake[STEVILO_NENAGLASENIH];

// An accent rule of a reading: the reading's tag agrees with `msd` (as
// above), its lemma ends with `lema`, the present first person singular of
// a verb's lemma (the genitive singular of a noun's) with `sedanjik`, the
// word with `beseda` (empty: anything).
struct T_ORAPRAVILOOBLIKE {
  char msd[DOLZINA_MSD];
  const char16_t *lema;
  const char16_t *sedanjik;
  const char16_t *beseda;
  // The syllable from 0 at the start; from the end, -1 the last.
  int32_t zlog;
  bool dolg;
  bool odprt;
};
// Tried in this order, before the rules of beginnings and endings.
constexpr size_t STEVILO_PRAVIL_OBLIK = 75;
extern const T_ORAPRAVILOOBLIKE NaglasnaPravilaOblik[STEVILO_PRAVIL_OBLIK];

// The syllable an accent rule stresses, and how.
struct T_ORANAGLASNOPRAVILO {
  const char16_t *besedilo;
  // Beginnings: the syllable from 0 at the start. Endings: k of -1 to -4,
  // the syllable s - 1 + k of a word of s syllables.
  int32_t zlog;
  bool dolg;   // the accent is long
  bool odprt;  // e and o are the open vowels
};
// Sorted by their text, for a binary search from the start of a word.
constexpr size_t STEVILO_ZACETKOV = 22;
extern const T_ORANAGLASNOPRAVILO NaglasnaPravilaZacetkov[STEVILO_ZACETKOV];
// Sorted by their text read backwards, for a search from the end.
constexpr size_t STEVILO_KONCNIC = 145;
extern const T_ORANAGLASNOPRAVILO NaglasnaPravilaKoncnic[STEVILO_KONCNIC];
// Words whose accent is their own, not a class's (adverbs, names of
// places, nouns whose accent moves): the syllable as in the rules of
// readings. Sorted by their text, looked up whole before every rule.
constexpr size_t STEVILO_NAGLASNIH_BESED = 9;
extern const T_ORANAGLASNOPRAVILO NaglasneBesede[STEVILO_NAGLASNIH_BESED];

// A letter-to-phoneme rule. The three patterns are character units, each
// a letter or one of the classes # vowel, $ consonant, % sonorant,
// * voiced obstruent, + voiced consonant, / accented letter, = voiceless
// consonant, ? voiceless obstruent, _ white space (and the word's ends).
constexpr size_t DOLZINA_VZORCA_PRAVILA = 8;
struct T_ORAPRAVILOCRKFONEMOV {
  char msd[DOLZINA_MSD];  // agrees with the word's tag; empty: every word
  char16_t levo[DOLZINA_VZORCA_PRAVILA];
  char16_t crke[DOLZINA_VZORCA_PRAVILA];
  char16_t desno[DOLZINA_VZORCA_PRAVILA];
  T_ORAFONEM fonemi[DOLZINA_VZORCA_PRAVILA];  // ended by 0
};
// Tried first, for words whose lemma holds "/".
constexpr size_t STEVILO_POSEBNIH_PRAVIL = 8;
extern const T_ORAPRAVILOCRKFONEMOV PosebnaPravilaCrkFonemov[STEVILO_POSEBNIH_PRAVIL];
// Tried in this order; the first that matches is applied.
constexpr size_t STEVILO_PRAVIL_CRK = 161;
extern const T_ORAPRAVILOCRKFONEMOV PravilaCrkFonemov[STEVILO_PRAVIL_CRK];
