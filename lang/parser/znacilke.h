// Agreement features of a tree text: the nine-letter vector of a
// constituent that subject and predicate are compared by, derived from its
// nodes, senses and tags. Each letter starts as "-" (unspecified):
//   0 person ("p", "d", "t", or "v" as a node writes it)
//   1 the number the verb agrees with ("e", "d", "m")
//   2 gender ("m", "z", "s")
//   3, 4 always "-"
//   5 kind of head: "o" OSZ or NOZ, "s" pronoun-like, "n" noun or
//     adjective, "p" a pronoun under a PFR
//   6 animacy: "d", "n", or "x" when coordinated parts disagree
//   7 case (the head tag's case letter)
//   8 the constituent's own number
// The operations read the collection's tags (bits 30 and 31 of an id are
// flags and are cleared first), sense flags (0x10 animate, 0x20 inanimate)
// and sense labels, and its source language. Like the other tree-text
// readers they never read past the text's NUL.
#pragma once

#include <cstdint>

class JzZbirka;

constexpr int32_t DOLZINA_ZNACILK = 9;

// How the parts of a coordinated noun phrase are taken.
constexpr int32_t ZNACILKE_ZDRUZI = 0;      // all parts joined
constexpr int32_t ZNACILKE_PRVI = 1;        // the first part's, with a kind-2 connective only
constexpr int32_t ZNACILKE_ZADNJI = 2;      // the last part's, likewise
constexpr int32_t ZNACILKE_DO_VEZNIKA = 3;  // the first part's, up to the first connective

// Results besides 0 (derived).
constexpr int32_t ZNACILKE_NI = -1;            // the node has none of its own (letters may be set)
constexpr int32_t ZNACILKE_BREZ_VEZNIKA = -2;  // modes 1 and 2 without a kind-2 connective

// The vector of the node at t into `znacilke` (nine characters, no NUL
// written). `kopirajStevilo`: take the number from the tag; `nacinPomenov`:
// 0 weigh sense flags, -1 ignore sense ids, other: count senses without the
// first-sense rule; `brezOri`: do not descend into an ORI sibling;
// `brezOznak`: no gender hint from sense labels.
int32_t IzpeljiZnacilke(const char *t, char *znacilke, JzZbirka *zbirka, int32_t kopirajStevilo,
                        int32_t nacin, int32_t nacinPomenov, int32_t brezOri, int32_t brezOznak);
// The vector of a DSF node: the offset just past its ")" (the text's end
// when unbalanced), -1 when t is no DSF node. A DSF whose head is a noun
// phrase answers as that phrase does.
int32_t IzpeljiZnacilkeDSF(const char *t, char *znacilke, JzZbirka *zbirka, int32_t kopirajStevilo,
                           int32_t nacinPomenov, int32_t brezOri, int32_t brezOznak);
// At "VPRpt" and "VPRpr" nodes only the case letter ("t", "r"), the other
// letters left as they are, and 1; otherwise IzpeljiZnacilke in mode 0.
int32_t IzpeljiZnacilkeVpr(const char *t, char *znacilke, JzZbirka *zbirka, int32_t kopirajStevilo,
                           int32_t brezOri, int32_t brezOznak, int32_t nacinPomenov);
