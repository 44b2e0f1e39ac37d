// The ids of a variant's key lemmas in a collection: looked up once per
// collection and key table in the process, then copied, so that parsers
// built on several threads at once share one lookup.
#pragma once

#include <cstdint>

class JzZbirka;

// At most this many keys per table.
constexpr int32_t NAJVEC_KLJUCNIH_LEM = 8;

// leme[k] the lemma id of key k (0 when the collection does not know it),
// for the n keys of the table (n at most NAJVEC_KLJUCNIH_LEM).
void PoisciKljucneLeme(JzZbirka *zbirka, const char *const *kljuci, int32_t n, uint32_t *leme);
// The lemma id of one key, 0 when the collection does not know it.
uint32_t LemaKljuca(JzZbirka *zbirka, const char *kljuc);
