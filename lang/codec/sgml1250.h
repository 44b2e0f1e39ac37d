// Conversions between library text and code page 1250 through the small
// entity table. Each takes the output's capacity (in bytes or units) and
// never writes past it: an output that does not fit is cut at a character,
// terminated, and reported with OPOMBA_TJT_ODREZANO. Each returns 0,
// that note, or NAPAKA_ARGUMENT (a null pointer, an unknown selector) and
// stores the length written, without the terminator, in `zapisano` (may be
// null). Text lengths of DO_NICLE read up to the NUL.
#pragma once

#include <cstddef>
#include <cstdint>

#include "lang/codec/sgml.h"
#include "lang/common/status.h"

// The length of the name of row k of the small table when the text (after a
// '&') is that name followed by ';', else 0.
size_t PrimerjajImeEntitete(const char *besedilo, size_t k);

// Library text to code-page-1250 bytes: each reference of the table becomes
// its byte; other text is copied.
int32_t PretvoriSgmlV1250(const char *besedilo, char *izhod, size_t kapaciteta, size_t dolzina,
                          size_t *zapisano = nullptr);
// Code-page-1250 bytes to library text: letters, digits and the space are
// copied, bytes of the table become their references. Selector 0 uses every
// row; 1 leaves '<', '>' and '\'' as they are and writes '&' as "&amp;" only
// before a NUL, tab, line feed, space, '"', '&', '\'' or '='; 2 also leaves
// '%' and '$'.
int32_t PretvoriIz1250VSgml(const char *besedilo, char *izhod, size_t kapaciteta, size_t dolzina, int izbira,
                            size_t *zapisano = nullptr);
// Library text to UTF-16 through the table and numeric references (a
// number 0 gives U+00A4).
int32_t PretvoriSgmlVUnicode1250(const char *besedilo, char16_t *izhod, size_t kapaciteta, size_t dolzina,
                                 size_t *zapisano = nullptr);
// UTF-16 to library text: units of the table become their references, other
// units above 0x7F "&#xhhhh;".
int32_t PretvoriUnicodeVSgml1250(const char16_t *besedilo, char *izhod, size_t kapaciteta, size_t dolzina,
                                 size_t *zapisano = nullptr);
