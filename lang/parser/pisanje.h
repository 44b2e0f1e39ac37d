// Writing and editing tree texts in place: the bounded operations every
// phrase, clause and frame step goes through when it reads a fixed offset,
// inserts a node head, takes closing brackets back, embeds a stored text or
// copies a word's text into a text. A text here is a buffer of `kapaciteta`
// bytes whose first *dolzina characters are the text (no NUL needed); it
// holds at most kapaciteta - 1 characters, the last byte being kept for the
// NUL that a reader puts behind it. A refused edit changes nothing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// Character k of a text of n characters; 0 outside it.
inline char ZnakBesedila(const char *t, uint64_t n, int64_t k) {
  return t && k >= 0 && static_cast<uint64_t>(k) < n ? t[k] : 0;
}

// Whether the first n characters of t hold `vzorec` (an empty pattern is
// found nowhere).
bool VsebujeDo(const char *t, uint64_t n, const char *vzorec);

// In t[od, do): every "(" followed by a digit sign '0' to '9' gets 'A' to
// 'J' in its place, so that the places of an embedded clause are not read
// as places of the one it is embedded in. Nothing before `od` changes.
void DvigniZnakeStevk(char *t, uint64_t od, uint64_t doMesta);

// Puts `niz` in at p: 0, or -1 when p lies past the text or the text would
// pass kapaciteta - 1 characters.
int32_t VstaviNiz(char *t, uint64_t *dolzina, uint64_t kapaciteta, uint64_t p, const char *niz);
// Takes back the n last characters when each is ")": 0, or -1 when the text
// is shorter or one of them is another character.
int32_t OdstraniZaklepaje(const char *t, uint64_t *dolzina, uint64_t n);
// Takes back `niz` from the end when the text ends in it: 0 or -1.
int32_t OdstraniKonec(const char *t, uint64_t *dolzina, const char *niz);

// Appends a word's text (n bytes, entity-coded as the chunk holds it) at
// *dolzina. The characters the notation reads, ( ) [ ] { } # @, are written
// as their entities &lpar; &rpar; &lsqb; &rsqb; &lcub; &rcub; &num;
// &commat;, so that no word can open or close a node, a group or a
// reference. With `zamenjajLocili` every "," becomes "." and every "." ","
// (numbers written the English way). 0, or -1 with the length unchanged
// when the room runs out.
int32_t KopirajBesedo(char *t, uint64_t *dolzina, uint64_t kapaciteta, const char *beseda, size_t n,
                      bool zamenjajLocili = false);

// The constituent numbers of the reference that opens at p: "(", a sign,
// "#" and a number, and each "#" number that follows it ("(-#12#15" gives
// 12 and 15). Each must lie in [1, meja): inside a stored text `meja` is that
// text's own entry, so that every walk through references ends. At most
// `najvec` numbers go to `stevilke` (may be null). The count, 0 when p opens
// no reference, -1 when a number is malformed; *znakov (may be null) the
// characters read to the end of the last digits.
int32_t PreberiSklice(const char *p, int32_t meja, int32_t *stevilke, int32_t najvec, int32_t *znakov);

// The head of a phrase's lexical leaf, "(-XLEa:{" + letter 13 ('q' written
// 'a') + "," + letter 14 ("---" for '-', else the letter and the code
// list) + "," + letter 15 ("--" for '-', 'a' and the lower-case letter for
// an upper-case one, else 'b' and the letter) + ",--}", from the phrase's
// feature letters (at least 16).
std::string GlavaListaXle(const char *znacilke, std::string_view kode);
