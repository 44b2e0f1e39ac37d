// Accents by rule: syllable marks from the language library's division,
// the stressed syllable from the rules of word beginnings and endings, and
// the accent mark on its vowel.
#pragma once

#include <cstddef>
#include <cstdint>

#include "base/nizi/niz.h"
#include "engine/stopnje/izgovorjava/tabele.h"

// Marks the syllables of a word with '|' in place (a leading '.' is kept
// out of it), where the language library divides it; a syllable without
// a vowel or an r of the letter rules joins the one before it (the one
// after, at the start). 0, also
// when the library finds no boundary; ORA_E_PRETVORBA when it cannot
// divide the word (a letter outside its alphabet, more than 255 letters),
// which leaves the string as it was; ORA_E_POMNILNIK when no work buffer
// can be had.
int32_t OznaciZloge(RNizU &s);

// What the analysis knows of a word: its reading's tag (null: none), its
// lemma and the present first person singular of a verb's lemma, the
// genitive singular of a neuter noun's (empty: not known).
struct T_ORAOBLIKA {
  const char *msd = nullptr;
  const char16_t *lema = nullptr;
  size_t dolzinaLeme = 0;
  const char16_t *sedanjik = nullptr;
  size_t dolzinaSedanjika = 0;
  // The word is the rest after a prefix: it keeps an accent.
  bool zaPredpono = false;
};

// Whether a word of the reading takes no accent of its own.
bool JeNenaglasena(const T_ORAOBLIKA &oblika);

// Puts the accent of every word of a syllabified string (words parted by
// white space) on the syllable the rules choose, in place; the string is
// lower-cased, a leading '.' kept. With the word's reading given, a word of
// one syllable of an unaccented reading stays without an accent and the rules of readings come
// first. A word that already carries an accent is left as it is. 0.
int32_t NaglasiPoPravilih(RNizU &s, const T_ORAOBLIKA *oblika = nullptr);

// Appends the syllable with the accent on its nucleus (the first vowel,
// else the first r): true; without a nucleus the syllable as it is and
// false.
bool NaglasiZlog(RNizU &izhod, const char16_t *zlog, size_t dolzina, bool dolg, bool odprt);

// Writes the accented form of a vowel unit (n units) into `izhod`, which
// has room for 2: the units written. A unit that takes no accent is copied
// (at most its first two units).
size_t NaglasiSamoglasnik(const char16_t *samoglasnik, size_t n, bool dolg, bool odprt, char16_t izhod[2]);

// The longest rule of an accent table whose text the word's letters ('|'
// left out) begin with, or with `odKonca` end with; null for none. Each
// length is looked up by binary search in the sorted table.
const T_ORANAGLASNOPRAVILO *PoisciNaglasnoPravilo(const T_ORANAGLASNOPRAVILO *tabela, size_t stevilo,
                                                  const char16_t *beseda, size_t n, bool odKonca);
