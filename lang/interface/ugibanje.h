// Guessing the language of a short text: for each of eight languages the
// share of the text's letter trigrams found in that language's tables.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/locale.h"

// The languages of the shares, in their order.
enum T_UGIBANIJEZIK {
  UGIBANI_SLOVENSKI,
  UGIBANI_ANGLESKI,
  UGIBANI_NEMSKI,
  UGIBANI_FRANCOSKI,
  UGIBANI_SPANSKI,
  UGIBANI_ITALIJANSKI,
  UGIBANI_ALBANSKI,
  UGIBANI_HRVASKI,
  STEVILO_UGIBANIH_JEZIKOV
};

// The shares (0 to 100) of a NUL-terminated UTF-8 text, as it stands (no
// case folding). 0, or NAPAKA_ARGUMENT for a null pointer.
int32_t UganiJezikPoTrigramih(const unsigned char *utf8, unsigned char delezi[STEVILO_UGIBANIH_JEZIKOV]);

// The shares of at most `dolzina` units of text (a 0 ends it earlier),
// lower-cased under the locale (null: the "C" locale) before scoring. 0, or
// NAPAKA_ARGUMENT for null shares or a null text with a length.
int32_t TJTUganiJezik(const char16_t *besedilo, size_t dolzina,
                      unsigned char delezi[STEVILO_UGIBANIH_JEZIKOV], _locale_t locale);
// The same for text in the ANSI code page, `dolzina` in bytes.
int32_t TJTUganiJezikA(const char *besedilo, size_t dolzina, unsigned char delezi[STEVILO_UGIBANIH_JEZIKOV],
                       _locale_t locale);
// The same for library text (entity references decoded), `dolzina` in bytes.
int32_t TJTUganiJezikSgml(const char *besedilo, size_t dolzina,
                          unsigned char delezi[STEVILO_UGIBANIH_JEZIKOV], _locale_t locale);
