// Status codes of the language library: 0 success, 0x012000xx success with
// a note, 0x812000xx failure.
#pragma once

#include <cstdint>

#include "base/jedro/status.h"

// Notes.
constexpr int32_t OPOMBA_TJT_ODREZANO = Status(0x01200001);       // output cut to the caller's buffer
constexpr int32_t OPOMBA_TJT_NEZAGNANA = Status(0x01200007);      // stop without a start
constexpr int32_t OPOMBA_TJT_PREKINJENO = Status(0x01200020);     // analysis stopped at the caller's request
constexpr int32_t OPOMBA_TJT_SISTEMSKAKODA = Status(0x01200021);  // language code from the language table

// Failures.
constexpr int32_t NAPAKA_TJT_POMNILNIK = Status(0x81200001);        // no memory for a handle's worker
constexpr int32_t NAPAKA_TJT_NIPARA = Status(0x81200002);           // no pair given or found
constexpr int32_t NAPAKA_TJT_NEPODPRTO = Status(0x81200003);        // pair or language not supported
constexpr int32_t NAPAKA_TJT_NEZAGNANA = Status(0x81200007);        // the library is not started
constexpr int32_t NAPAKA_TJT_ZBIRKA = Status(0x81200021);           // dictionary collection not ready
constexpr int32_t NAPAKA_TJT_REZALNIK = Status(0x81200022);         // tokenizer missing or not ready
constexpr int32_t NAPAKA_TJT_OZNACEVALNIK = Status(0x81200023);     // tagger missing or not ready
constexpr int32_t NAPAKA_TJT_RAZCLENJEVALNIK = Status(0x81200024);  // parser missing, or a stage missing
constexpr int32_t NAPAKA_TJT_NIMSD = Status(0x81200026);            // no MSD tag for the tag id
constexpr int32_t NAPAKA_TJT_NIGESLA = Status(0x81200027);          // no such entry, lemma or pattern
constexpr int32_t NAPAKA_TJT_NINAGLASA = Status(0x81200028);        // no pronunciation or accented part
constexpr int32_t NAPAKA_TJT_ZNAKZLOGA =
    Status(0x81200029);  // no syllables: a character outside the alphabet, a word too long
constexpr int32_t NAPAKA_TJT_NIOBLIKE = Status(0x8120002A);       // the pattern has no form for the tag
constexpr int32_t NAPAKA_TJT_NIPRVEGADELA = Status(0x8120002B);   // no pronunciation or first part
constexpr int32_t NAPAKA_TJT_REZANJE = Status(0x8120002E);        // the tokenizer failed
constexpr int32_t NAPAKA_TJT_OZNACEVANJE = Status(0x8120002F);    // the tagger failed
constexpr int32_t NAPAKA_TJT_RAZCLEMBA = Status(0x81200030);      // the parser failed
constexpr int32_t NAPAKA_TJT_VELIKOSTIKONE = Status(0x81200034);  // no icon image of the size
constexpr int32_t NAPAKA_TJT_IKONA = Status(0x81200035);          // the icon cannot be made
// The steps of drawing a pair icon, in order.
constexpr int32_t NAPAKA_TJT_SLIKAIZVORA = Status(0x81200037);     // the source icon's bitmaps
constexpr int32_t NAPAKA_TJT_SLIKACILJA = Status(0x81200038);      // the target icon's bitmaps
constexpr int32_t NAPAKA_TJT_ZASLON = Status(0x81200039);          // the screen's device context
constexpr int32_t NAPAKA_TJT_KONTEKSTBARV = Status(0x8120003A);    // memory context of the colour image
constexpr int32_t NAPAKA_TJT_KONTEKSTMASKE = Status(0x8120003B);   // memory context of the mask
constexpr int32_t NAPAKA_TJT_KONTEKSTVIROV = Status(0x8120003C);   // memory context of the icons' masks
constexpr int32_t NAPAKA_TJT_BARVNASLIKA = Status(0x8120003D);     // the colour DIB section
constexpr int32_t NAPAKA_TJT_MASKA = Status(0x8120003E);           // the monochrome mask
constexpr int32_t NAPAKA_TJT_IKONAPARA = Status(0x8120003F);       // the pair icon itself
constexpr int32_t NAPAKA_TJT_NIOZNAKEVZORCA = Status(0x81200040);  // the pattern has no label
// The collection writer.
constexpr int32_t NAPAKA_TJT_LEKSIKON = Status(0x81200060);  // a lexicon record the file format cannot hold
constexpr int32_t NAPAKA_TJT_PISANJEZBIRKE = Status(0x81200061);     // the collection file cannot be written
constexpr int32_t NAPAKA_TJT_VRSTICALEKSIKONA = Status(0x81200062);  // a malformed line of a lexicon file

// The workers' stop codes; the layers above turn each into
// OPOMBA_TJT_PREKINJENO, so none leaves the library.
constexpr int32_t USTAVITEV_REZALNIKA = 0xC00001;
constexpr int32_t USTAVITEV_OZNACEVALNIKA = 0xB00001;
constexpr int32_t USTAVITEV_RAZCLENJEVALNIKA = 0xE00001;
constexpr int32_t USTAVITEV_DRUGO = 0xF00001;

// The constant's name of a code of the library's family (notes, failures
// and the workers' stop codes); null for any other value.
const char *ImeStatusaTJT(int32_t status);

// The library's table of names; every program that includes this header
// links it into the base library's chain, so statuses print by name.
T_IMENASTATUSOV &ImenaStatusovTJT();
inline const bool g_imenaStatusovTJT = RegistrirajImenaStatusov(ImenaStatusovTJT());
