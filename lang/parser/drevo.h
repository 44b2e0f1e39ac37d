// The constituent tree text: the bracketed 8-bit text in which the parser
// writes every phrase, clause and segment analysis. A node is "(", a prefix,
// a three-character code, its feature letters, a separator, its children
// and leaf groups ("{...}", "[...]", "<...>"), and ")". These are free
// functions over NUL-terminated texts; none allocates or writes.
#pragma once

#include <cstdint>

// The length of the node that opens at t, both parentheses included, or up
// to the end of an unbalanced text; 0 for an empty text. With `skupine` a
// word-position group "[...]" of two or more characters counts as three.
int32_t DolzinaPoddrevesa(const char *t, int32_t skupine);

// The offset of the (n+1)-th match of the pattern inside the node that opens
// at t (n counts from 0), compared character by character wherever it
// stands; nodes whose code is one of the excluded codes (their first three
// characters, any may be null) are passed over whole. 0 when there is none.
int32_t PoisciVPoddrevesu(const char *t, const char *vzorec, const char *izkljuci1, const char *izkljuci2,
                          const char *izkljuci3, int32_t n);
