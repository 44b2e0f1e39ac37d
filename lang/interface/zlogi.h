// Syllable division of Slovenian words: a boundary byte for every unit of
// the input. 0 is no boundary after the unit; otherwise the boundary after
// the character that ends there: inside a consonant cluster with several
// boundaries the bit r - 1 of its rank r (1 the strongest, 2, ... up to 8),
// and all low bits set, (1 << M) - 1, for the one boundary of its cluster.
// A caller that inserts a divider does so where bit 0 is set: one between
// two nuclei. A character of several units carries its byte on its last
// unit.
#pragma once

#include <cstddef>
#include <cstdint>

// `meje` has one byte per unit of the text. The result is M, the highest
// rank (0 without a boundary), or -1 when a character has no place in the
// syllable alphabet (Greek, Cyrillic, ...), a word is longer than 255 letters
// or an argument is null.
int TJTRazdeliNaZloge(const char16_t *besedilo, unsigned char *meje, size_t dolzina);
// The same for text in the ANSI code page, one byte of `meje` per byte.
int TJTRazdeliNaZlogeA(const char *besedilo, unsigned char *meje, size_t dolzina);
// The same for library text: a byte or a whole entity reference is one
// character; a '&' that begins no reference, an unknown name and a reference
// to nothing are a character that parts words.
int TJTRazdeliNaZlogeSgml(const char *besedilo, unsigned char *meje, size_t dolzina);
