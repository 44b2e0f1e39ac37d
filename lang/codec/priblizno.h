// Tolerant comparison of words of library text: a missing caron, another
// ending or a typing error still matches. Weighted edit distances where a
// character is a byte or a whole entity reference.
#pragma once

#include <cstddef>

// How well an entry matches the beginning of a text: 0 no match, 1
// approximate, 2 close, 3 exact. `dolzina` receives the bytes of the text
// matched (0 when nothing did). `strogo` turns off the caron and ending
// allowances.
int PrimerjajZacetekPriblizno(const char *besedilo, const char *geslo, bool strogo, size_t *dolzina);

// The distance of two words: 0 equal, 100 not compared, else the weighted
// cost. Lengths of -1 read up to the NUL.
int RazdaljaBesed(const char *a, const char *b, bool strogo, ptrdiff_t dolzinaA, ptrdiff_t dolzinaB);
