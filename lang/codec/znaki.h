// Characters of library text, where a character is one byte or a whole
// entity reference: classes, case tests and word shapes, quotes, and case
// changes in place. Limits are byte counts; -1 means the whole text.
#pragma once

#include <cstddef>

// Classes of the character at the text.
constexpr int ZNAK_KRMILNI = 0;    // the control byte 0x12
constexpr int ZNAK_PRESLEDEK = 1;  // space-like, the space entities included
constexpr int ZNAK_CRKA = 2;       // letters and digits, and every other entity
constexpr int ZNAK_LOCILO = 3;     // punctuation and symbols
constexpr int ZNAK_PIKA = 4;       // a lone '.'
constexpr int ZNAK_KONEC = 5;      // sentence ends: tab, "&hellip;", lone "...", "....", '!', '?'

// The class of the character at the text. Classes 4 and 5 of '.', "...",
// "....", '!' and '?' hold only when the text ends after them.
int RazvrstiZnakSgml(const char *besedilo);

// An upper-case letter: 'A'-'Z', or an entity whose name begins with one.
bool JeVelikaCrka(const char *besedilo);
// A lower-case letter: 'a'-'z', or an entity whose name begins with one and
// that is a letter of class 2 (when its ';' lies within 100 bytes).
bool JeMalaCrka(const char *besedilo);
// A quote that may open or close: '"', '\'' and the quote entities.
bool JeNarekovaj(const char *besedilo);
// A closing quote of Slovenian and English usage.
bool JeZakljucniNarekovaj(const char *besedilo);

// Word shapes: the number of characters within the limit when every one
// passes, else 0.
size_t SteviloVelikihCrk(const char *besedilo, ptrdiff_t meja);
size_t SteviloVelikihCrkAliStevk(const char *besedilo, ptrdiff_t meja);
size_t SteviloVelikihCrkStevkAliVezajev(const char *besedilo, ptrdiff_t meja);
size_t SteviloMalihCrk(const char *besedilo, ptrdiff_t meja);
size_t SteviloMalihCrkAliStevk(const char *besedilo, ptrdiff_t meja);
size_t SteviloCrk(const char *besedilo, ptrdiff_t meja);
size_t SteviloMalihCrkOpuscajevAliVezajev(const char *besedilo, ptrdiff_t meja);
// An upper-case character, then lower-case ones.
size_t SteviloZacetnaVelika(const char *besedilo, ptrdiff_t meja);
// An upper-case character, then lower-case ones, '\'' or '-'.
size_t SteviloZacetnaVelikaZVezaji(const char *besedilo, ptrdiff_t meja);
// The number of bytes when all are '0'-'9', else 0.
size_t SteviloStevk(const char *besedilo, ptrdiff_t meja);
// For upper-case characters followed by lower-case ones, the byte position
// of the first lower-case one; 0 for any other shape.
size_t DolzinaVelikegaZacetka(const char *besedilo, ptrdiff_t meja);

// Lower-cases in place: 'A'-'Z', and in an entity those of the first four
// characters of its name ("&Scaron;" becomes "&scaron;"), except "&Idot;".
void PretvoriVMaleCrke(char *besedilo);
// Upper-cases in place within the limit: 'a'-'z', and the first letter of
// an entity's name unless it is a symbol ("&euro;", "&szlig;", ...).
void PretvoriVVelikeCrke(char *besedilo, ptrdiff_t meja);
// Upper-cases the first character in place unless it is a symbol entity.
void VelikaZacetnica(char *besedilo);
// Replaces each accent entity of one letter ("&Aacute;", "&egrave;",
// "&ocirc;") by the letter, closing the text up.
void OdstraniNaglasneZnake(char *besedilo);
// Case-blind order of two texts (ASCII letters folded), as the C library's.
int PrimerjajBrezVelikosti(const char *a, const char *b);
