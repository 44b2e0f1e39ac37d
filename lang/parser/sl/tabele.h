// The Slovenian parser's lexical tables, handed to the parser core at
// construction. Their text lies in tabele.txt beside this header, from
// which tools/parser-tables.py writes tabele.cpp. All strings are library text
// (8-bit, SGML entities); a word with a leading "!" is compared
// case-sensitively, any other case-blind.
#pragma once

// Lexical lemma rules such as "-wdobro+S*", null-terminated.
extern const char *const PravilaSL[];
// Capitalised words inside a sentence that keep their ordinary readings.
extern const char *const IzjemeVelikihSL[];
// Lower-case words that keep their proper-name readings.
extern const char *const IzjemeMalihSL[];
// Words that never begin a run of capitalised names, and words that never
// stand second in one.
extern const char *const IzjemePrvegaImenaSL[];
extern const char *const IzjemeDrugegaImenaSL[];
// Word triples (null: any word) at which the longest multi-word reading is
// not preferred, three pointers each, ended by three null pointers.
extern const char *const IzjemeZvezSL[];
