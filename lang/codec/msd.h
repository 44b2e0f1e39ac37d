// MSD tags: positional morphosyntactic descriptions of Slovene-coded
// MULTEXT-East letters ("Somei": noun, common, masculine, singular,
// nominative), 19 letters and a NUL in a 20-byte field; '-' is an
// unspecified position.
#pragma once

#include <cstddef>
#include <cstdint>

// The field of a tag, its NUL included, and the letters in it.
constexpr size_t DOLZINA_MSD = 20;
constexpr size_t TJT_DOLZINA_OZNAKE = DOLZINA_MSD - 1;

// Compares two tags position by position (at most 20, ending where either
// ends); '-' on either side matches anything. 0 when they agree; at the
// first position i that differs ~i when a's letter is smaller, else i + 1.
int64_t PrimerjajMsd(const char *a, const char *b);
// The same without wildcards.
int64_t PrimerjajMsdNatancno(const char *a, const char *b);
// The sort order of tags: by category, then the category's attributes in
// their order of importance, then the source letter, then the bytes; -1, 0
// or 1.
int UrediMsd(const char *a, const char *b);
// Converts an English-coded tag (a full field: read at positions up to 14,
// a shorter tag ends at its NUL) into a Slovene-coded one of 19 letters and
// a NUL.
void PretvoriMsdENvSL(const char *angleska, char *slovenska);
