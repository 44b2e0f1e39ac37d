// The constituent tree text: the bracketed 8-bit text in which the parser
// writes every phrase, clause and segment analysis. A node is "(", a prefix,
// a three-character code, its feature letters, a separator, its children
// and leaf groups ("{...}", "[...]", "<...>"), and ")". These are free
// functions over NUL-terminated texts; none allocates or writes.
//
// Every reader here stops at the NUL, never reads before the text it was
// given, and answers offsets inside that text, whatever the text holds: an
// unbalanced or cut text is walked to its end. A *code pattern* matches the
// node at a "(" when its first character equals node offset 2 and the rest
// equals the text from offset 3 on ("SFR" any SFR node, "LOCr" only LOC
// nodes whose first letter is "r"); an *excluded code* is compared on its
// first three characters only.
#pragma once

#include <cstdint>

class JzZbirka;

// ---- Bounded reading -------------------------------------------------------

// Character k of the text, 0 when the text ends before it.
char ZnakDrevesa(const char *t, int32_t k);
// The text holds `vzorec` from offset k on.
bool ImaNaMestu(const char *t, int32_t k, const char *vzorec);
// The node at t (a "(") matches the code pattern.
bool UstrezaKodi(const char *t, const char *vzorec);
// A decimal number at p (no sign): the digits there, all of them counted
// so that a caller can pass over them; *v the value, -1 when there is no
// digit or the value passes INT32_MAX.
int32_t PreberiDesetisko(const char *p, int32_t *v);
// A hexadecimal number at p, as ids are written: the digits there; *v the
// value, 0 (no id) when there is no digit or it does not fit in 32 bits.
int32_t PreberiSestnajstisko(const char *p, uint32_t *v);

// The MSD of a tag id read from a tree text, its flag bits 30 and 31
// cleared first; "" without a collection.
const char *MsdOznake(JzZbirka *zbirka, uint32_t id);

// ---- References ------------------------------------------------------------
// A constituent reference is "(", a sign, "#" and a decimal number at a
// node's start, and each "#" number of the run that follows it ("(-#5#7#9");
// a clause reference is "(@" and a decimal number. A "#" or "@" anywhere
// else is text: an entity "&#269;", a hashtag or mention in a word text.

// At a node's "(": the reference it opens; at a "#" right after the digits
// of a run's previous number: the next number. The characters read from p
// to the end of the digits, 0 when p opens no reference; *n the number, 0
// when it is malformed: no digits, 0, or not below `meja`.
int32_t PreberiSklic(const char *p, int32_t *n, int32_t meja = INT32_MAX);
// At "(@": the characters read to the end of the first clause number's
// digits (further entries follow after ","), 0 when p opens no clause
// reference; *n the number (0 and up), -1 when malformed.
int32_t PreberiSklicStavka(const char *p, int32_t *n, int32_t meja = INT32_MAX);

// ---- Walks and searches ----------------------------------------------------

// Where ZberiIndekseBesed stops.
constexpr int32_t ZBERI_VSE = 0;
constexpr int32_t ZBERI_DO_SFR = 1;  // an SFR node inside ends the scan
constexpr int32_t ZBERI_DO_PLO = 2;  // a PLO node inside ends the scan

// The word positions in the "[...]" groups of the node at t: with an out
// array at most `kapaciteta` of them, distinct and ascending, the count
// returned; without one every number counts. Capacity 1 stops at the first
// number; a number past INT32_MAX is none. Nodes whose code matches
// `preskoci` are passed over. -1 when no number was found but a "/" gap
// was; 0 for a null or empty text.
int32_t ZberiIndekseBesed(const char *t, int32_t *polozaji, int32_t kapaciteta, int32_t ustavi,
                          const char *preskoci);
// The "/" gaps of the node's word-position groups; 0 as soon as a group
// holds anything else.
int32_t PrestejVrzeli(const char *t);
// 1 when one more than the "(" less the ")" after the first character
// equals `globina`, else 0 (also for a null text).
int32_t PreveriGlobino(const char *t, int32_t globina);

// The length of the node that opens at t, both parentheses included, or up
// to the end of an unbalanced text; 0 for an empty text. With `skupine` a
// word-position group "[...]" of two or more characters counts as three.
int32_t DolzinaPoddrevesa(const char *t, int32_t skupine);
// How far back from p the "(" of the innermost node holding p lies, plus 1
// (the character at p itself is not looked at, so at a ")" the node it
// closes). When no "(" opens it, the distance to the text's start plus 1.
// 0 when p < 1 or the text ends at or before p.
int32_t DolzinaDoOklepaja(const char *t, int32_t p);
// The nearest "(" from `polozaj` back to `meja` (both included) whose code
// matches `iskana`, any node for a null pattern; null when a node that
// matches one of the barriers comes first, or none is found. A NUL between
// `meja` and `polozaj` ends the text there.
const char *PoisciNazaj(const char *polozaj, const char *meja, const char *iskana, const char *pregrada1,
                        const char *pregrada2, const char *pregrada3);

// The offset of the (n+1)-th match of the pattern inside the node that opens
// at t (n counts from 0), compared character by character wherever it
// stands; nodes whose code is one of the excluded codes (their first three
// characters, any may be null) are passed over whole. 0 when there is none.
int32_t PoisciVPoddrevesu(const char *t, const char *vzorec, const char *izkljuci1, const char *izkljuci2,
                          const char *izkljuci3, int32_t n);
// The first match as PoisciVPoddrevesu finds it, going on over the node's
// following siblings to the ")" that closes its parent, and with
// `doKonca` to the end of the text.
int32_t PoisciNaprej(const char *t, const char *vzorec, const char *izkljuci1, const char *izkljuci2,
                     const char *izkljuci3, int32_t doKonca);

// ---- Sense and tag tests ---------------------------------------------------

// 1 when the text holds a CLN node with first letter "i", or a first sense
// id that is one of the collection's special senses; 2 for the sense of
// parameter 50; else 0. ORI, PLO and "*" nodes are passed over.
int32_t ImaPosebniPomen(const char *t, JzZbirka *zbirka);
// The leaf test of that scan: at a leaf's "{", the first sense id after its
// first ";" (the search stops at "}"), 0 when it has none; and what a sense
// id is: 1 one of the special senses, 2 parameter 50's, else 0.
uint32_t PrviPomenLista(const char *p);
int32_t VrstaPosebnegaPomena(uint32_t id, JzZbirka *zbirka);
// 1 when a direct child of the node begins "(-PDOp:(-PRF:(-PRS" and its
// first sense id is the collection's parameter 22; else 0.
int32_t ImaDolociloSPosebnimPredlogom(const char *t, JzZbirka *zbirka);
// 1 when some "<" tag id of the text is an adverb tag (letter 0 "R") with
// letter 6 "n"; else 0.
int32_t VsebujeOznakoPrislova(const char *t, JzZbirka *zbirka);
