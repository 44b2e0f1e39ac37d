// Character classes of library text, one character at a time: a byte, or a
// whole entity reference such as "&scaron;". The tokenizer and the tagger
// decide spaces, words, punctuation, sentence ends and quotes by these. None
// allocates; all read NUL-terminated library text.
#pragma once

// Classes of RazvrstiZnakSgml.
constexpr int RAZRED_SGML_RAZPON = 0;     // the control byte 0x12
constexpr int RAZRED_SGML_PRESLEDEK = 1;  // space-like
constexpr int RAZRED_SGML_CRKA = 2;       // letter or digit, and most entities
constexpr int RAZRED_SGML_LOCILO = 3;     // every other character
constexpr int RAZRED_SGML_PIKA = 4;       // '.' standing alone
constexpr int RAZRED_SGML_KONEC = 5;      // sentence-ending: tab, "...", "&hellip;", a lone '!' or '?'

// The class of the character at the text. '.', "...", "....", '!' and '?'
// are classes 4 and 5 only when the NUL follows them; inside a longer text
// they are class 3.
int RazvrstiZnakSgml(const char *besedilo);
// 'A'-'Z', or an entity whose name begins with one ("&Scaron;").
bool JeVelikaCrka(const char *besedilo);
// 'a'-'z', or an entity of class 2 whose name begins with one; an entity
// with no ';' in its first 100 bytes is judged by its first letter alone.
bool JeMalaCrka(const char *besedilo);
// An opening or closing quote, or a square bracket, at the text.
bool JeNarekovaj(const char *besedilo);
// A closing quote of Slovenian or English usage at the text.
bool JeZakljucniNarekovaj(const char *besedilo);
