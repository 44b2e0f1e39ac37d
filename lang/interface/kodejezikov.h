// Short codes of languages and the icons of languages and language pairs,
// for user interfaces that offer a choice of language. Codes and icons are
// resources of the library's module; a language without a code resource
// gets its ISO 639 name from the base library's language table.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/com.h"
#include "platform/icon.h"
#include "platform/win32.h"

// Resource ids by primary language (the low 10 bits of a LANGID).
constexpr uint32_t TJT_NIZ_NEMSCINA = 0x6D00;
constexpr uint32_t TJT_NIZ_ANGLESCINA = 0x6D01;
constexpr uint32_t TJT_NIZ_FRANCOSCINA = 0x6D02;
constexpr uint32_t TJT_NIZ_SLOVENSCINA = 0x6D03;
constexpr uint32_t TJT_NIZ_ALBANSCINA = 0x6D04;
// The icon group of every language without one of its own.
constexpr uint32_t TJT_IKONA_DRUGI = 0x6D00;

// The code resource of the language in the resource language (then 1033,
// then neutral), as stored: its 16-bit length, then the units. NAPAKA_TJT_NEZAGNANA
// when the library is not started, NAPAKA_TJT_NEPODPRTO for a language without a code
// resource, else the resource lookup's status.
int32_t PoisciNizJezika(LANGID jezik, const char16_t **besedilo, LANGID jezikVira);

// The language's code into the caller's buffer, always terminated: 0, or
// OPOMBA_TJT_ODREZANO when it had to be cut. Without a code resource the ISO 639 name
// in capitals (the LANGID in decimal for a language the table lacks), cut to
// the buffer, and the note OPOMBA_TJT_SISTEMSKAKODA. NAPAKA_ARGUMENT for a null buffer with
// room.
int32_t TJTVrniKodoJezika(LANGID jezik, char16_t *izhod, size_t kapaciteta, LANGID jezikVira);
// The same in the ANSI code page, capacity in bytes.
int32_t TJTVrniKodoJezikaA(LANGID jezik, char *izhod, size_t kapaciteta, LANGID jezikVira);
// The same as library text (entity-coded), capacity in bytes; a cut keeps
// whole characters, never part of an entity.
int32_t TJTVrniKodoJezikaSgml(LANGID jezik, char *izhod, size_t kapaciteta, LANGID jezikVira);

// The language's icon at the size: the group of the language (or the
// common one) in the resource language, its image nearest to the size and
// depth (0: the display's). NAPAKA_TJT_NEZAGNANA when not started, the resource
// status when neither group exists, NAPAKA_TJT_VELIKOSTIKONE when no image fits. The
// platform cannot make icons yet, so a found image gives NAPAKA_TJT_IKONA and a
// null icon.
int32_t TJTVrniIkonoJezika(LANGID jezik, int sirina, int visina, int globina, unsigned zastavice,
                           HICON *ikona, LANGID jezikVira);

// Where the two language icons sit in a pair icon: a margin of a sixteenth
// on each side, cells of 11/12 by 7/12 of the inner square, the source at
// the top left and the target at the bottom right.
struct T_MREZAIKONEPARA {
  int robX, robY;
  int stranica;  // of the inner square
  int sirinaCelice, visinaCelice;
  int xVira, yVira;
  int xCilja, yCilja;
};
T_MREZAIKONEPARA IzracunajMrezoIkonePara(int sirina, int visina);

// A pair icon from the two language icons at cell size: NAPAKA_TJT_NEZAGNANA when
// not started, else the first language icon's failure; the drawing steps
// (NAPAKA_TJT_SLIKAIZVORA to NAPAKA_TJT_IKONAPARA) need device contexts the platform lacks.
int32_t NarisiIkonoPara(LANGID izvor, LANGID cilj, int sirina, int visina, int globina, unsigned zastavice,
                        HICON *ikona, LANGID jezikVira);
int32_t TJTVrniIkonoParaZaJezika(LANGID izvor, LANGID cilj, int sirina, int visina, int globina,
                                 unsigned zastavice, HICON *ikona, LANGID jezikVira);
// The pair by its GUID from the pair table: NAPAKA_TJT_NEPODPRTO when the table has no
// such pair.
int32_t TJTVrniIkonoPara(const GUID *par, int sirina, int visina, int globina, unsigned zastavice,
                         HICON *ikona, LANGID jezikVira);
