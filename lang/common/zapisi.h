// The plain records of the language library that cross its boundary: the
// settings, the language pair, the parameter block every collection and
// worker reads, the analysis request with its forced cuts, the result record,
// and the reading records of the dictionary look-ups.
//
// Several of these records are described more than once, by the library and
// by its callers (tokenizer, tagger, parser, engine), not always alike. Each
// is defined here once, as the library defines it; where the descriptions
// differ:
// - T_TJTPARAMETRI: the switches are unsigned 32-bit where the tagger reads
//   the additional-dictionary switch as signed (the values are 0 and 1). The
//   parse switch is also the tagger's and the readings' "switch for text
//   without carons". The alternatives, one-word and "#"/"@" switches that the
//   workers read have no setter: they are reserved words that stay 0. The
//   caller value of the running request (64-bit) lives in the block, where
//   the workers reach it through their collection; the handle keeps no
//   second copy.
// - T_TJTZAHTEVA: the paragraph kind is the 32-bit word that callers call the
//   options; the sentence budget is the tagger's "word budget". Both it and
//   the caller value are 64-bit.
// - T_TJTRAZREZ: the hint has 24 bytes, of which the engine's 20-byte tag
//   uses the first 20 (the 20th a NUL).
// - TOznakaBesede: ids are unsigned as the readings define them, though
//   callers test the tag id's bit 31 as a sign (eliminated reading) and keep
//   a flag in bit 30. What the parser calls the "form lemma id" is the first
//   accent id (split parts keep an entry id there); what the engine calls the
//   "valid flag" is the number of words, 0 in a record no look-up filled.
// - T_TJTREZULTAT: the word kind 1 (punctuation and other non-words) is what
//   the engine reads as bit 0 of its flags.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/com.h"
#include "platform/locale.h"
#include "platform/win32.h"

class RKazalnikNapredka;

// The settings read from the registry store; the four strings lie on the
// library heap and belong to the record (TJTSprostiNastavitve frees them).
struct T_TJTNASTAVITVE {
  char16_t *potZbirke;
  char16_t *potSlovarja;
  char16_t *potSkupnegaSlovarja;
  char16_t *potUporabnikovegaSlovarja;
  uint8_t slovarVPomnilniku;  // 0 or 1
  uint8_t dodatniSlovar;      // 0 or 1
};

// One supported language pair. The GUID alone identifies a pair.
struct T_TJTJEZIKOVNIPAR {
  GUID par;
  LANGID izvor;
  LANGID cilj;
  _locale_t lokalizacijaVira;
  _locale_t lokalizacijaCilja;
};

// {095C2822-57CD-402D-A606-B4E83062AA7E}, Slovenian to Slovenian.
inline constexpr GUID GUID_TJT_SLSL = {
    0x095C2822, 0x57CD, 0x402D, {0xA6, 0x06, 0xB4, 0xE8, 0x30, 0x62, 0xAA, 0x7E}};
constexpr LANGID LANGID_SLOVENSCINA = 0x0424;

// Number of the level switches of the parameter block.
constexpr size_t TJT_STEVILO_RAVNI = 9;

// Bits of T_TJTPARAMETRI::zastavice.
constexpr uint32_t TJT_ZASTAVICA_VSILI = 0x01;         // force the word preparation's elimination step
constexpr uint32_t TJT_ZASTAVICA_OBDRZI = 0x02;        // keep all readings after the segment analysis
constexpr uint32_t TJT_ZASTAVICA_NEOBCUTLJIVO = 0x10;  // compare words without case
constexpr uint32_t TJT_ZASTAVICA_VECBESEDNO = 0x100;   // multi-word class step, special-entry split

// The parameter block handed to every dictionary collection and worker:
// one for the shared load, one inside every handle. Whatever is not set is 0.
struct T_TJTPARAMETRI {
  uint32_t velikost;  // sizeof(T_TJTPARAMETRI)
  // The library's global paths; not owned.
  const char16_t *potZbirke;
  const char16_t *potSkupnegaSlovarja;
  const char16_t *potUporabnikovegaSlovarja;
  uint32_t slovarVPomnilniku;
  uint32_t dodatniSlovar;
  uint32_t rocaj;  // 1 in a handle's block, 0 in the shared load's
  // Switches 1 to 9 of TJTNastaviRaven at indices 0 to 8.
  int32_t ravni[TJT_STEVILO_RAVNI];
  int32_t moznostiRazclembe;  // TJTNastaviMoznostiRazclembe
  int32_t stikaloRazclembe;   // TJTNastaviStikaloRazclembe; also the caron-less spelling
  uint32_t zastavice;         // TJT_ZASTAVICA_...
  // Reserved words, read by the workers, never set.
  int32_t samoPrvaAnaliza;      // 1: only the first analysis of every clause slot
  int32_t enaBeseda;            // one-word sentences skip the syntactic search
  int32_t oznakeInOmembe;       // words beginning with '#' or '@' kept whole
  RKazalnikNapredka *napredek;  // the indicator to report to, or null
  _locale_t lokalizacijaVira;
  _locale_t lokalizacijaCilja;
  uint64_t uporabniskaVrednost;  // the running request's caller value
};

// One forced cut of the caller's text: [zacetek, konec) in UTF-16 units,
// never split by the chunk rule; the hint is an MSD tag for the span.
struct T_TJTRAZREZ {
  uint64_t zacetek;
  uint64_t konec;
  char namig[24];
};

// The paragraph kind handed to the tokenizer with every chunk.
using T_TJTVRSTAODSTAVKA = uint32_t;

constexpr uint64_t TJT_BREZ_OMEJITVE = UINT64_MAX;

// The request of one analysis call.
struct T_TJTZAHTEVA {
  const char16_t *besedilo;
  uint64_t zacetek;            // first unit to analyse
  uint64_t konec;              // one past the last; analysis also stops at a NUL
  const T_TJTRAZREZ *razrezi;  // may be null
  uint64_t steviloRazrezov;
  T_TJTVRSTAODSTAVKA vrstaOdstavka;
  uint64_t proracunPovedi;  // TJT_BREZ_OMEJITVE: no limit
  uint64_t uporabniskaVrednost;
};

// Elements of the result record. Ranges are [first, end) indices into the
// next array; positions are UTF-16 units of the caller's text.
struct T_TJTPOVED {
  uint64_t prviSegment;
  uint64_t konecSegmentov;
};

struct T_TJTSEGMENT {
  uint64_t prvaBeseda;
  uint64_t konecBesed;
  int32_t vloga;  // role code of the segment's clause
};

// Word kinds of T_TJTBESEDA::vrsta.
constexpr int32_t TJT_BESEDA = 0;           // a word with a real reading
constexpr int32_t TJT_NEBESEDA = 1;         // punctuation and other non-words
constexpr int32_t TJT_BESEDA_UGANJENA = 2;  // a word whose readings are all guessed

struct T_TJTBESEDA {
  uint64_t zacetek;
  uint64_t konec;
  uint64_t prvaOznaka;
  uint64_t konecOznak;
  int32_t vrsta;
};

struct T_TJTOZNAKA {
  int32_t idLeme;
  int32_t idOznake;
  int32_t idNaglasa;
  uint64_t steviloBesed;  // 1, or the words of a multi-word unit from here
  uint64_t prviPomen;
  uint64_t konecPomenov;
};

// The caller's result record: five arrays on the library heap that every
// analysis call appends to.
struct T_TJTREZULTAT {
  uint64_t steviloPovedi;
  T_TJTPOVED *povedi;
  uint64_t steviloSegmentov;
  T_TJTSEGMENT *segmenti;
  uint64_t steviloBesed;
  T_TJTBESEDA *besede;
  uint64_t steviloOznak;
  T_TJTOZNAKA *oznake;
  uint64_t steviloPomenov;
  int32_t *pomeni;
};

// Most words one reading covers.
constexpr size_t TJT_NAJVEC_DELOV = 40;
constexpr size_t TJT_VRSTICNI_POMENI = 5;

// One reading of a word form or of a multi-word unit. Records are kept in
// arrays and copied whole. Readings of the special-reading registry use the
// first two arrays for the parts' lemma ids and case modes.
struct TOznakaBesede {
  uint32_t idLeme;    // 0: none
  uint32_t idOznake;  // 0xFFFFFFFF until a look-up fills it
  int32_t steviloBesed;
  uint32_t idNaglasov[TJT_NAJVEC_DELOV];  // the first is the reading's own
  uint32_t idLemDelov[TJT_NAJVEC_DELOV];
  uint32_t idOznakDelov[TJT_NAJVEC_DELOV];
  uint32_t pomeni[TJT_VRSTICNI_POMENI];  // a 0 ends the list
  // The sense ids after the fifth, ended by 0, on the library heap; owned by
  // the record.
  uint32_t *dodatniPomeni;

  // Sense k: the inline ids, then the further ones; 0 past the last.
  uint32_t VrniPomen(size_t k) const {
    if (k < TJT_VRSTICNI_POMENI) return pomeni[k];
    if (!dodatniPomeni) return 0;
    const uint32_t *p = dodatniPomeni;
    for (k -= TJT_VRSTICNI_POMENI; k > 0 && *p; --k) ++p;
    return *p;
  }
};
static_assert(sizeof(TOznakaBesede) == 520);

// Prepares n records for a look-up: no lemma, tag -1, no words, accent and
// first sense 0, no further senses.
void TJTInicializirajOznake(TOznakaBesede *oznake, size_t n);
// Frees the further senses of n records; the records stay the caller's.
void TJTSprostiOznake(TOznakaBesede *oznake, size_t n);
// A copy of a further-sense list on the library heap, its 0 included; null
// when the heap refuses it.
uint32_t *TJTKopirajPomene(const uint32_t *pomeni);

// A reading proposed by a built-in special entry.
struct T_POSEBNAANALIZA {
  int32_t steviloBesed;
  int32_t vrsta;  // 0, 1 or 2
  int32_t idNaglasa;
  int32_t idOznake;
  char lema[100];
  char besede[4][100];
  int32_t idOznakBesed[4];
};

// The shared dictionary data of the Slovenian pair, reached through this
// seam so that the pair classes can supply them to the set-up
// (lang/interface/zagon.h). The first start calls `nalozi` with the shared
// load's parameter block (0: loaded, the pair joins the table); the last
// stop of that start calls `sprosti`, also after a failed load, so that a
// counted load is always matched and the next start loads again.
struct T_TJTSKUPNIPODATKI {
  int32_t (*nalozi)(const T_TJTPARAMETRI *parametri);
  int32_t (*sprosti)();
};
