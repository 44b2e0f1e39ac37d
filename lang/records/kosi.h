// Cutting a request's text into chunks that the analysis stages can take:
// at most 5000 characters, 1000 words and 50 sentences, ending where
// possible at a line break, after a sentence end or at a word boundary.
#pragma once

#include <cstddef>

#include "lang/common/zapisi.h"
#include "platform/locale.h"

constexpr size_t KOS_ZNAKOV = 5000;
constexpr size_t KOS_BESED = 1000;
constexpr size_t KOS_POVEDI = 50;

// Chunk modes (the handle's paragraph mode).
constexpr int KOSI_PO_VRSTICAH = 0;   // every line feed ends a chunk
constexpr int KOSI_PO_ODSTAVKIH = 1;  // an empty line ends a chunk
constexpr int KOSI_PO_MEJAH = 2;      // only the limits end a chunk; line breaks are no preferred end

// The end (exclusive) of the chunk that begins at `polozaj`. A forced cut of
// the request and a span from U+0012 to U+0013 are never split. A line that
// ends a chunk takes the white space after it along. White space is the
// locale's; UTF-16 classes are the same in every locale.
size_t PoisciKonecKosa(const T_TJTZAHTEVA *zahteva, size_t polozaj, int nacin, _locale_t lokalizacija);
