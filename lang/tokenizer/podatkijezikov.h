// The constant data of the tokenizer's language variants: the abbreviation
// lists, the lists of abbreviations that end a sentence, the character
// classes, and the word lists the tokenizing pass reads by language. The
// Slovenian lists are the language's data: lang/parser/sl/seznamibesed.txt,
// written into lang/parser/sl/seznamibesed.cpp. A list is an array of strings ended by null. An abbreviation
// may begin with '!' (its full stop is not the last byte of the text) or '#' (likewise, and a space and a
// digit follow the full stop), then with '=' (the word must match exactly, case included; else case is
// ignored).
#pragma once

#include "lang/tokenizer/slovnica.h"

extern const char *const OKRAJSAVE_SL[];
extern const char *const OKRAJSAVE_EN[];
extern const char *const OKRAJSAVE_SQ[];
extern const char *const OKRAJSAVE_FR[];
extern const char *const OKRAJSAVE_DE[];
extern const char *const OKRAJSAVE_HR[];

extern const char *const OKRAJSAVE_KONCA_SL[];
extern const char *const OKRAJSAVE_KONCA_EN[];
extern const char *const OKRAJSAVE_KONCA_SQ[];
extern const char *const OKRAJSAVE_KONCA_FR[];
extern const char *const OKRAJSAVE_KONCA_DE[];
extern const char *const OKRAJSAVE_KONCA_HR[];

extern const T_RAZREDIZNAKOV RAZREDI_ZNAKOV_SL;
extern const T_RAZREDIZNAKOV RAZREDI_ZNAKOV_EN;
extern const T_RAZREDIZNAKOV RAZREDI_ZNAKOV_SQ;
extern const T_RAZREDIZNAKOV RAZREDI_ZNAKOV_FR;
extern const T_RAZREDIZNAKOV RAZREDI_ZNAKOV_DE;
extern const T_RAZREDIZNAKOV RAZREDI_ZNAKOV_HR;

// Slovenian: endings after a hyphen that keep the word going (also read for
// Croatian), the same after a number, the two or three capitals that a
// hyphen joins to them, words after which a full stop does not end the
// sentence, and word beginnings after a colon and a space that end the
// sentence before it (also read for Albanian).
extern const char *const KONCNICE_PO_VEZAJU_SL[];
extern const char *const KONCNICE_STEVIL_SL[];
extern const char *const IZJEME_VEZAJA_SL[];
extern const char *const NEKONCNE_BESEDE_SL[];
extern const char *const ZACETKI_PO_DVOPICJU_SL[];
