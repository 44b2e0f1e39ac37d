// The parser's work records: the whole state of one sentence's analysis in
// fixed records inside the work areas of the parser core (analiza1.h). The
// segments of the sentence, one sentence work record, the word units, the
// constituents, the clause-frame stack, the clause candidates and the two
// search states that the phrase and clause searches copy at every branch.
//
// Each record is defined once, here, for the core's searches and for the
// phrase, clause and frame steps and the scorer that extend it. The core's
// searches and the steps describe some records differently; where they do:
// - Names are the core's. Fields that only the steps use are added in the
//   steps' order, named for their use there.
// - T_SEGMENT: the segment kind of the steps is vsebinaSegmenta (2 = no
//   ordinary word), and their valency frame text is besediloSegmenta (the
//   valency step stores a replacement text there). The two verb-group
//   counters come last.
// - T_DELOVNA_POVED: the group map is the steps' start class per position,
//   the saved group map their saved classes, the search map their second
//   end kind, the three clause areas their member lists (152-byte frame
//   records). The kind word, which the steps do not name, stays.
// - T_ENOTA: the steps' layout (element readings for 300 elements, a frame
//   record as semantic data). The core's "sense group" is the sense data
//   that the unit builder writes: the flag word of the head reading's first
//   sense. The core's exclusion word and the builder's sort order are both
//   kept, in that order, at the end.
// - T_SESTAVNIK: the core's head flags are the head offset that the scorer
//   hands out (where the head's sense list lies in the stored text); the
//   zero byte is the special-sense cache (0 when stored).
// - T_STANJE_ANALIZE_S: the feature selector is the steps' nesting level,
//   F3 their left-conjunct features, F2 their inner features; the 20 bytes of
//   rule fields are the outer features and the insertion point; the kind is
//   the steps' step code and the level their phrase kind; the class is the
//   head kind; the two letters are the close sign and the prepositional sign
//   (the steps' head number); the closure word is the closed indicator; the
//   state word is the semantic flags.
// - T_STANJE_ANALIZE: the steps' layout, which the clause candidates' byte
//   offsets rely on (agreement letters at 32, feature string 1 at 56 of a
//   candidate). The core's form byte is the pending sign (0 and 'A' = 0x41
//   count as a plain clause), its variant byte the opening note, its case
//   letters the form letters, its status byte the predicate flags (bits 0
//   and 7), its search flags the link flags, its held candidate the previous
//   clause, its predicate kind the finite verb kind, its predicate letter
//   the relative letter, its clause letter the conjunction letter ('g' when
//   no preposition may be moved), its last member kind (the kind byte) the
//   clause kind, its subject kind the steps' clause type, its clause type
//   the steps' clause stage (a row of the clause-type table below 200; 200
//   and 201 special), its member bytes 1 to 9 the nine bytes from the main
//   verb sign to the d/i adverbial slot, its mood byte (the first of the
//   three trailing bytes) the voice flags, and its work area one of the
//   three member lists. The no-frame byte, the mode byte, the type flags and
//   the member count, which only the core's searches name, come before the
//   pointers.
// - T_OKVIR_STAVKA: the frame keeps the clause state whole; the steps'
//   clause kind byte of a frame is that state's kind byte. "The byte after
//   the second text's length" is the second text's first byte.
// - T_KANDIDAT_STAVKA has only the core's description.
#pragma once

#include <cstddef>
#include <cstdint>

#include "lang/dictionaries/zbirka.h"

// The frame record of a dictionary entry: flags (bit 25: no usable frame),
// a value, the element count (at most 10), per element its role digit
// (1 to 9, its slot in tree texts), its kind, its flags (bit 0 optional,
// bits 24 and 25 the first and second speech role), the lemma it requires
// (0 none) and a third value.
using T_PoDaTkIpReDlOgE = T_PODATKIVNOSA;
constexpr int32_t OKVIR_NEUPORABEN = 1 << 25;
constexpr int32_t ELEMENT_NEOBVEZEN = 1 << 0;
constexpr int32_t ELEMENT_GOVOR1 = 1 << 24;
constexpr int32_t ELEMENT_GOVOR2 = 1 << 25;

// Sizes of the records and areas.
constexpr int32_t NAJVEC_SEGMENTOV = 200;
constexpr int32_t NAJVEC_POLOZAJEV = 300;  // word positions of a searched sentence
constexpr int32_t NAJVEC_ENOT = 7000;
constexpr int32_t NAJVEC_ELEMENTOV_ENOTE = 300;
constexpr size_t DOLZINA_OPISA_ENOTE = 24;
constexpr size_t VELIKOST_BESEDILA_STAVKA = 5000;  // at most 4999 characters
constexpr size_t VELIKOST_BESEDILA_ZVEZE = 4000;   // at most 3999 characters
constexpr size_t VELIKOST_KOD_ZVEZE = 16;
constexpr size_t VELIKOST_KOD_SESTAVNIKA = 20;
constexpr size_t VELIKOST_DRUGEGA_BESEDILA = 500;
constexpr size_t DOLZINA_CRK_STAVKA = 12;  // one agreement string of a clause state

// One segment of the current sentence; all fields 0 when created.
struct T_SEGMENT {
  int32_t zacetek;            // first word, relative to the sentence
  int32_t konec;              // end word (exclusive)
  int32_t mehkaMeja;          // 1: the boundary that opened it was soft
  int32_t kodaMeje;           // boundary at its end: 0 definitive, 1 to 10 tentative
  int32_t vsebinaSegmenta;    // 0 words with readings; 1 a word without; 2 no ordinary word
  int32_t vloga;              // nonzero: the segment holds a clause analysis
  int32_t izlocitveSegmenta;  // readings the tag pruning eliminated
  int32_t besediloSegmenta;   // tree text in the result record's pool; 0 none
  int32_t pokritost;          // 1 covered by the previous segment, -1 done, 2 a shared continuation
  int32_t stevilkaStavka;     // clause the segment belongs to
  int32_t samoDeleznikov;     // positions where every unit is "GDE"
  int32_t samoOsebnih;        // positions where every unit is "GOS" or "GVE"
};

// The sentence work record; the segment analysis clears it per sentence.
struct T_DELOVNA_POVED {
  int32_t zacetek;                          // first position searched (relative to the sentence)
  int32_t konec;                            // end position (exclusive); 300 or more is not searched
  int32_t vrsta;                            // the current segment's mehkaMeja, for the searches
  int32_t prvaEnota[NAJVEC_POLOZAJEV + 1];  // first word unit of each position
  int32_t izbranaEnota[NAJVEC_POLOZAJEV];   // unit the current search path chose (-1 none)
  int32_t skupine[NAJVEC_POLOZAJEV];        // group map (the identity unless imposed)
  int32_t shranjeneSkupine[NAJVEC_POLOZAJEV];
  uint8_t zacetkiSegmentov[NAJVEC_POLOZAJEV];  // 1 + the segment that starts here; 0 none
  uint8_t kodeMej[NAJVEC_POLOZAJEV];           // low byte of kodaMeje of the segment ending here
  uint8_t iskalnaMapa[NAJVEC_POLOZAJEV];       // cleared, then the searches' own
  uint8_t segmentPolozaja[NAJVEC_POLOZAJEV];   // segment containing the position
  T_PoDaTkIpReDlOgE podrocjaStavka[3];         // the clause state's member lists
  char besediloStavka[VELIKOST_BESEDILA_STAVKA];
  // Written by the continuation grouping: twelve agreement letters (which a
  // held subject takes over) and a switch (also English-only in the clause
  // search).
  char crkeSkupine[12];
  int16_t stikaloSkupine;
};

// A word unit: one word or a fixed group of words with one reading each.
struct T_ENOTA {
  int32_t zacetek;                    // position of its first word
  int16_t steviloElementov;           // pattern elements matched (listed readings)
  int16_t razpon;                     // positions covered
  uint32_t zastavice;                 // ENOTA_...
  int32_t vezniska;                   // 1 for connective units
  int16_t imaPomenskePodatke;         // 1 when pomenskiPodatki is valid
  int16_t steviloPrvihLem;            // elements whose reading has the word's first lemma
  T_PoDaTkIpReDlOgE pomenskiPodatki;  // the head lemma's argument frame
  uint32_t podatkiPomena;             // flag word of the head reading's first sense
  // Letters 0 to 2 the unit code ("PRE", "JED", ...), 3 to 14 the agreement
  // letters, 15 to 22 the kind letters; the segment analysis switches a unit
  // off by overwriting its code.
  char opis[DOLZINA_OPISA_ENOTE];
  int32_t branja[NAJVEC_ELEMENTOV_ENOTE];  // reading index per element; -1 matched by text
  int32_t izkljucena;                      // nonzero: no part in the searches
  int32_t vrstniRed;                       // 0 except while sorting
};
constexpr uint32_t ENOTA_BESEDA_ZVEZE = 0x1;  // can stand as a phrase word
constexpr uint32_t ENOTA_PRIPENJANJE = 0x2;   // phrases may be attached here
constexpr uint32_t ENOTA_ZASTAVICA3 = 0x4;

// A stored constituent; entry 0 of the table is scratch.
struct T_SESTAVNIK {
  int32_t zacetek;
  int32_t zacetnaSkupina;  // the group map at the start
  int32_t konec;           // exclusive
  int32_t konecSkupine;    // the end, raised to start group + 1
  int32_t glavnaEnota;
  int32_t pokritih;     // word slots covered
  int32_t seznamBesed;  // offset in seznamEnot and seznamSkupin
  int32_t steviloPomenov;
  int32_t seznamPomenov;  // offset in pomeni
  uint8_t zastavice;      // the phrase state's state bits
  uint8_t raven;          // 0xff suppressed
  uint8_t zastavice2;
  uint8_t zastavice3;
  uint16_t zastavice4;
  char znacilke1[20];  // F1
  char znacilke2[12];  // F2
  uint8_t znakZaprtja;
  uint8_t znakPredloga;
  uint8_t razred;
  uint8_t izbiraZnacilk;  // nonzero: F2 is exposed instead of F1
  uint16_t bitiRavni;
  int16_t odprtihOklepajev;  // brackets its stored text leaves open
  int64_t ocena;             // after the scorer
  int32_t ohranjenaEnota;
  int64_t surovaOcena;  // before the scorer
  uint16_t odmikGlave;
  uint8_t globina;        // attachment depth
  uint8_t posebniPomeni;  // 0 when stored
  uint16_t pomenskeZastavice;
  uint16_t zastaviceVnosa;  // SESTAVNIK_...
  int32_t besedilo;         // offset in besediloSestavnikov; 0 none
  char kode[VELIKOST_KOD_SESTAVNIKA];
};
constexpr uint16_t SESTAVNIK_PRIPNJEN = 0x1;  // attachable among equals
constexpr uint16_t SESTAVNIK_EDINI = 0x4;     // unique among equals
// Bits the store copies from the phrase's derivation flags (zastavice5).
constexpr uint16_t SESTAVNIK_IZPELJAN_4 = 0x2;       // derivation 0x4
constexpr uint16_t SESTAVNIK_IZPELJAN_200 = 0x8;     // 0x200
constexpr uint16_t SESTAVNIK_IZPELJAN_800 = 0x10;    // 0x800: never attachable
constexpr uint16_t SESTAVNIK_IZPELJAN_20 = 0x20;     // 0x20 with semantic bit 0
constexpr uint16_t SESTAVNIK_IZPELJAN_2000 = 0x40;   // 0x2000
constexpr uint16_t SESTAVNIK_POSEBNA_OBLIKA = 0x80;  // a clause-like or SAZ shape (from the text)
constexpr uint16_t SESTAVNIK_IZPELJAN_80 = 0x100;    // 0x80

// The phrase search state; copied at every branch, its text with it.
struct T_STANJE_ANALIZE_S {
  uint8_t zastavice;      // 0x01; 0x08 a chain that began with a preposition; 0x20 a spelled letter
  uint8_t izbiraZnacilk;  // nonzero: F2 instead of F1
  uint8_t zastavice2;
  uint8_t zastavice3;
  uint16_t zastavice4;
  int16_t odprtihOklepajev;
  uint64_t dolzinaBesedila;  // at most 3999
  uint64_t steviloKod;
  char znacilke1[20];  // F1
  char znacilke3[12];  // F3
  char znacilke2[12];  // F2
  char zunanjeZnacilke[12];
  uint64_t mestoVstavljanja;  // where a node head is inserted later
  int32_t ohranjenaEnota;     // -1 none
  uint16_t bitiRavni;
  uint8_t vrsta;  // phrase kind 0 to 46
  uint8_t raven;  // 0 none, 1 to 199, 200 and 201 derived, 0xff suppressed
  uint8_t razred;
  uint8_t znakZaprtja;
  uint8_t znakPredloga;  // '*' for a closed prepositional phrase
  uint8_t znakVeznika;
  uint32_t zakljucena;  // nonzero: the store stores nothing
  int32_t parnaEnota;
  uint8_t crkaZnaka;
  uint8_t steviloClenov;  // members so far; the store reads it with the derivation flags
  uint16_t zastavice5;    // derivation flags: what the store derives and marks (IZPELJI_...)
  uint16_t pomenskeZastavice;
  uint8_t parnaRaven;
  uint8_t parnaGlobina;
  char besedilo[VELIKOST_BESEDILA_ZVEZE];
  uint8_t kode[VELIKOST_KOD_ZVEZE];
  int64_t ocena;

  // Append to the tree text; when it already holds 3999 characters before a
  // character is added, *prekoracitev = 1 and -1 (what was added stays).
  // No terminating zero is written: the length is the authority.
  int32_t DodajNiz(const char *niz, int32_t *prekoracitev);
  int32_t DodajZnak(char znak, int32_t *prekoracitev);
  // Appends a code; a full list (16 codes) takes no more: -1.
  int32_t DodajKodo(uint8_t koda);
  // Every field, but of the text and the code list only the used part.
  static void Kopiraj(T_STANJE_ANALIZE_S *cilj, const T_STANJE_ANALIZE_S *vir);
};

// Derivation flags of a phrase state (zastavice5) that the store reads.
constexpr uint16_t IZPELJI_VARIANTA_D = 0x8;   // also store the dual number variant
constexpr uint16_t IZPELJI_VARIANTA_M = 0x10;  // also store the plural number variant
constexpr uint16_t IZPELJI_RODILNIK = 0x80;    // also store the elliptic genitive

// The first clause of a continuation group, handed to the clause search at
// the segment after it so that a clause sharing its predicate, subject or
// connective can continue it. The texts point into that clause's text.
struct T_ZADRZANI_STAVEK {
  char crkePovedka[4];   // the four predicate letters of the clause
  uint8_t zastavice[4];  // first: 1 when the clause is negated
  const char *veznik;    // its connective code ("VEZod"...), or null
  const char *osebek;    // its subject noun phrase, or null for a plain noun
  char crke[4];          // agreement letters of the predicate; 0 none
  uint8_t zastavicaCrk;
  const char *clen;  // its first "(0" node, or null
  int32_t enota;     // the predicate's unit, -1 none
  int32_t koncnaBeseda;
};

// The clause search state: a fixed record whose text and member lists live
// in the sentence work record, shared by all the states of one search.
struct T_STANJE_ANALIZE {
  uint8_t oblika;    // 0 and 'A' a plain clause; bits 0x7b clear to complete
  uint8_t varianta;  // 2 when language property 2 completes it
  uint8_t sklon1;
  uint8_t sklon2;
  uint32_t zastavice;        // STAVEK_...
  uint64_t dolzinaBesedila;  // at most 4999
  // Letters 0 to 11 the clause agreement, 12 to 23 the predicative
  // agreement, 24 to 35 and 36 to 47 two further feature strings.
  char crke[4 * DOLZINA_CRK_STAVKA];
  uint16_t zastaviceVezljivosti;
  uint8_t stanje;            // bits 0 and 7 tested
  uint8_t iskalneZastavice;  // ISKANJE_...
  uint32_t zapomnjenaLema;
  uint16_t shranjeneZastaviceVezljivosti;
  uint8_t vrstaPovedka;
  uint8_t crkaPovedka;
  uint8_t crkaStavka;
  uint8_t steviloGlagolov;
  uint8_t stanjeLastnosti6;
  uint8_t vrstaClena;  // last member kind; 24 to 31 take no frame
  uint8_t vrstaOsebka;
  uint8_t cleni[9];  // member bytes 1 to 9
  uint8_t prislovnaMestaT[2];
  int32_t lastnikiSeznamov[3];  // unit + 1 whose frame fills member list k; 0 none
  uint8_t opombaOsebka;
  uint8_t tipStavka;  // row of the clause-type table; 200 and 201 special
  uint8_t zahtevaniCleni;
  uint8_t opombaStopnje;
  uint8_t brezOkvirja;  // nonzero: no frame is chosen
  uint8_t nacin;        // 1 and 2 the two passes; 100 the extra frame step of Albanian
  uint8_t zastaviceTipa;
  int32_t steviloClenov;
  const T_ZADRZANI_STAVEK *zadrzaniStavek;  // or null
  uint8_t naklon;                           // mood byte: 1 or 2 (voice flags)
  uint8_t sklon1b;
  uint8_t sklon2b;
  uint8_t sklonPriredja;
  char *besedilo;                  // the sentence work record's clause text
  T_PoDaTkIpReDlOgE *podrocja[3];  // its three member lists
  int64_t ocena;

  // Append to the shared tree text with the limit 4999 (as the phrase
  // state's). A state without a text overflows at once.
  int32_t DodajNiz(const char *niz, int32_t *prekoracitev);
  int32_t DodajZnak(char znak, int32_t *prekoracitev);
};
constexpr uint32_t STAVEK_ZANIKAN = 0x10000;
constexpr uint8_t ISKANJE_ZADRZAN = 0x01;        // a held candidate waits
constexpr uint8_t ISKANJE_GOVOR_PREDMET = 0x02;  // a direct-speech object may be inserted
constexpr uint8_t ISKANJE_GOVOR_CLEN = 0x04;     // a direct-speech member may be inserted
constexpr uint8_t ISKANJE_VEZNIK = 0x10;         // the held candidate has a connective text
constexpr uint8_t ISKANJE_PREMIK = 0x40;         // moved preposition, after a comma
constexpr uint8_t ISKANJE_PREMAKNJEN = 0x80;     // moved preposition

// One entry of the clause-frame stack.
struct T_OKVIR_STAVKA {
  int32_t prvaBeseda;
  int32_t koncnaBeseda;               // exclusive
  char vrsta[4];                      // clause kind, subtype and two further letters
  T_STANJE_ANALIZE stanje;            // as when the frame was applied
  int32_t enote[NAJVEC_POLOZAJEV];    // per position the unit chosen, -1 none
  int32_t skupine[NAJVEC_POLOZAJEV];  // per position its group
  int64_t ocena;
  char besedilo[VELIKOST_BESEDILA_STAVKA];  // at most 4999 characters
  int32_t dolzinaDrugega;
  char drugoBesedilo[VELIKOST_DRUGEGA_BESEDILA];

  static void Kopiraj(T_OKVIR_STAVKA *cilj, const T_OKVIR_STAVKA *vir);
};

// A clause candidate, made from a clause-frame entry.
struct T_KANDIDAT_STAVKA {
  int32_t prvaBeseda;       // -1 disabled
  int32_t ohranjenZacetek;  // the start word of a disabled candidate
  int32_t koncnaBeseda;     // exclusive
  char vrsta[4];            // kind letters; the fourth 'j' excludes some kinds
  T_STANJE_ANALIZE stanje;
  int64_t ocena;
  int32_t seznam;    // its entries in seznamA and seznamB
  int32_t besedilo;  // offset in besediloKandidatov
  int32_t stevilkaStavka;
  int32_t stevilkaAlternative;
  int32_t skupina;   // the value the segment-level search was called with
  int32_t skupina2;  // 0 when written
  uint8_t crkaKonteksta;
  uint8_t crkaOkvirja;
  uint8_t vezniskiZnak;      // 2, 1 or 0
  uint8_t nadomestni;        // 1 for a fallback candidate
  int32_t sklicujociStavek;  // first clause referencing it; 0 when written
  int16_t prevod;
  int16_t lastniIndeks;
  uint16_t zastavice;  // KANDIDAT_...
};
constexpr uint16_t KANDIDAT_VEZNIK = 0x1;  // held a candidate with a connective text
constexpr uint16_t KANDIDAT_VPR = 0x2;     // whose first member text has "(-VPR"
