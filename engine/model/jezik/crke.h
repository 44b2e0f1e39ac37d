// Walking UTF-16 text character by character, and the accent marks of
// Slovenian dictionaries. A character is one unit, or a surrogate pair, with
// the combining marks that follow it.
#pragma once

#include <cstddef>
#include <cstdint>

// U+0300-036F, U+1DC0-1DFF, U+20D0-20FF, U+FE20-FE2F.
bool JeKombiniranoZnamenje(char16_t c);

// Units of the character at the start of the text (at most n): 2 for a
// surrogate pair, else 1, plus the combining marks that follow within n.
// 0 when n is 0.
size_t DolzinaZnaka(const char16_t *besedilo, size_t n);

// The letter at the start of the text without its accent: the vowels with
// a grave, an acute, a circumflex or a diaeresis and Ŕ ŕ give their plain
// lower-case letter; a character that a combining grave, acute or
// circumflex follows, and every other one, gives itself (a surrogate pair
// as one code point). 0 when n is 0.
char32_t VrniOsnovnoCrko(const char16_t *besedilo, size_t n);

// Lower case as the engine folds letters for comparing (U+01D1 to U+01D2
// directly); code points past U+FFFF stay.
char32_t PomanjsajCrko(char32_t c);

// Whether one character (its units, as DolzinaZnaka counts them) carries a
// Slovenian accent: a combining grave, acute, circumflex or diaeresis right
// after it, z or Z with a caron and an acute, or one of the precomposed
// accented vowels, Ĺ ĺ Ŕ ŕ Ś ś Ź ź Ḿ ḿ.
bool JeNaglasenZnak(const char16_t *znak, size_t n);

// Whether any character of the text (n units or up to a 0) is accented.
bool ImaNaglasnaZnamenja(const char16_t *besedilo, size_t n);

// Whether an accented form spells a word: a leading '.' and every '|' of the
// form left out, the base letters of both compared lower-cased, character by
// character, until either ends; with `doKonca` both must end together.
bool NaglasCrkujeBesedo(const char16_t *naglas, size_t dolzinaNaglasa, const char16_t *beseda,
                        size_t dolzinaBesede, bool doKonca = false);
