// Morphological tags from speech-API markup: the letter of a part of
// speech, and the tag a <context> category asks the language library to
// read its span with.
#pragma once

#include "lang/interface/msd.h"
#include "platform/sapi5/tipi.h"

// "S" noun, "G" verb, "R" modifier, "M" interjection; "-" for every other
// part of speech.
char CrkaBesedneVrste(int32_t vrsta);

// The tag of a context category (compared without regard to case): the
// date, time, number, phone-number, currency, address and e-mail kinds, or
// "msd_" followed by a tag (its first 19 characters in UTF-8, cut where a
// character would not fit whole). True when the category gives a tag that
// makes a cut: not null, known, not empty and not beginning with "-".
bool OznakaKonteksta(const char16_t *kategorija, char oznaka[DOLZINA_MSD]);
