// The collection file "LR" + source + target + ".TPZ": its header, its ten
// sections, the one-byte keys that scramble its texts and the coding of word
// forms into trie symbols. The file collection (zbirka2.h) and the
// collection writer (pisec.h) take every constant from here, so the two
// cannot drift apart. All integers of the file are little-endian.
#pragma once

#include <cstddef>
#include <cstdint>

// ---- Header ---------------------------------------------------------------
// 124 zero bytes, then stamp, magic, version, feature bits, source and
// target language index, and the offsets of the ten sections (0: absent).
constexpr uint32_t TPZ_ODMIK_ZIGA = 124;
constexpr uint32_t TPZ_ODMIK_RAZDELKOV = 148;
constexpr uint32_t TPZ_VELIKOST_GLAVE = 188;
constexpr uint32_t TPZ_ZNACKA = 0x3F4A98CD;
constexpr uint32_t TPZ_RAZLICICA = 16;
constexpr int TPZ_STEVILO_RAZDELKOV = 10;

// Sections.
constexpr int TPZ_OZNAKE = 0;      // tag table
constexpr int TPZ_SLOVAR = 1;      // the collection dictionary (written by the user dictionary)
constexpr int TPZ_DREVO = 2;       // word trie
constexpr int TPZ_VZORCI = 3;      // inflection patterns
constexpr int TPZ_GESLA = 4;       // entries
constexpr int TPZ_PODATKI = 5;     // pattern-data records
constexpr int TPZ_KAZALO = 6;      // lemma index
constexpr int TPZ_NAGLASI = 7;     // accents
constexpr int TPZ_PARAMETRI = 8;   // parameter list
constexpr int TPZ_RAZPRSITEV = 9;  // label hash table

// Feature bits.
constexpr uint32_t TPZ_L_NAGLASI = 0x01;          // every reading carries an accent id
constexpr uint32_t TPZ_L_OZNAKE_PODATKOV = 0x02;  // every pattern-data record carries a label
constexpr uint32_t TPZ_L_VZORCI_GESEL = 0x04;     // every entry carries its pattern id
constexpr uint32_t TPZ_L_DODATNO_POLJE = 0x08;    // pattern-data records have one more u32
constexpr uint32_t TPZ_L_SEZNAMI = 0x10;          // pattern-data records carry lists 3, 4a, 4b
constexpr uint32_t TPZ_L_RAZPRSITEV = 0x20;       // the label hash table may be used

// ---- Scrambling -------------------------------------------------------------
// Trie tails, lemma texts and base texts: XOR key A. Form endings: the low
// seven bits XOR key B, bit 7 marks the last byte. Pattern-data labels: XOR
// key C. Accent strings: XOR key D. Key B has no bit 7, so an ending byte
// keeps its seven bits.
constexpr uint8_t TPZ_KLJUC_A = 0xA7;
constexpr uint8_t TPZ_KLJUC_B = 0x2D;
constexpr uint8_t TPZ_KLJUC_C = 0x93;
constexpr uint8_t TPZ_KLJUC_D = 0x6B;
// The tag table's section (and nothing else): XOR a running key that starts
// at the start value and becomes key * multiplier + addend after each byte.
constexpr uint8_t TJT_KLJUC_OZNAK_ZACETEK = 0x5A;
constexpr uint8_t TJT_KLJUC_OZNAK_MNOZITELJ = 0x8D;
constexpr uint8_t TJT_KLJUC_OZNAK_PRISTEVEK = 0x3B;
// A tag section longer than the pair's table (20 * tags + 1 bytes, at most
// 380000) is refused, not cut.

// ---- Word trie ----------------------------------------------------------------
// A node's flag byte: an inner node has a table of child links (32, or 42
// when the node serves a digit) and, with bit 0, the group of the word that
// ends there; a leaf has up to 127 groups. A group: tail length, tail bytes
// (symbol + 95, key A), count (low seven bits, or 0 and a u16), readings.
constexpr uint8_t TPZ_VOZEL_NOTRANJI = 0x80;
constexpr uint8_t TPZ_VOZEL_42 = 0x10;
constexpr uint8_t TPZ_VOZEL_SKUPINA = 0x01;
constexpr uint8_t TPZ_SKUPINA_POMENI = 0x80;  // count byte: every reading has a sense list
constexpr uint32_t TPZ_KRATKA_TABELA = 32;
constexpr uint32_t TPZ_DOLGA_TABELA = 42;
constexpr uint8_t TPZ_ZAMIK_REPA = 95;
constexpr size_t TPZ_NAJVEC_SKUPIN = 127;

// Words longer than this are not looked up.
constexpr size_t TPZ_NAJVEC_BAJTOV_BESEDE = 100;
constexpr size_t TPZ_NAJVEC_SIMBOLOV = 199;

// ---- Entries and patterns --------------------------------------------------------
// An entry's flag byte: bits 0-2 its kind, bits 3-4 its property code, and
// what follows its head and lemma text.
constexpr uint8_t TPZ_GESLO_PODATKI = 0x20;    // an extra record after the lemma text
constexpr uint8_t TPZ_GESLO_ZVEZE = 0x40;      // multi-word records after the lemma text
constexpr uint8_t TPZ_GESLO_IZPELJAVA = 0x80;  // a derivation field in the head
// A multi-word record's word-count byte: the words in bits 0-6, bit 7 when
// further lemma variants follow the words.
constexpr uint8_t TPZ_ZVEZA_RAZLICICE = 0x80;
constexpr size_t TPZ_NAJVEC_BESED_ZVEZE = 127;
// Pattern kinds.
constexpr uint8_t TPZ_VZOREC_PREPROSTI = 0;
constexpr uint8_t TPZ_VZOREC_SESTAVLJENI = 1;
constexpr uint8_t TPZ_VZOREC_POVEZANI = 2;
constexpr uint8_t TPZ_VZOREC_NAPOTITVENI = 3;
// A form ending's last byte has bit 7 set.
constexpr uint8_t TPZ_KONEC_KONCNICE = 0x80;
// A referring pattern's flag: every form is its base text.
constexpr uint32_t TPZ_NAPOTITEV_OSNOVA = 0x1000;
// A pattern-data record's head before its counts: 14 bytes, 18 with the
// extra field.
constexpr uint32_t TPZ_GLAVA_PODATKOV = 14;

// ---- Lemma index and label hash table ----------------------------------------
constexpr uint32_t TPZ_POVEZAV_KAZALA = 16;
constexpr uint32_t TPZ_VEDER_RAZPRSITVE = 16384;  // 6-byte buckets by the 14-bit label hash
constexpr uint32_t TPZ_VELIKOST_VEDRA = 6;
constexpr uint32_t TPZ_MASKA_RAZPRSITVE = TPZ_VEDER_RAZPRSITVE - 1;  // the hash's low 14 bits

// ---- States of the file collection ------------------------------------------------
constexpr int32_t TJT_ZBIRKA_NEDOKONCANA = -1;  // construction did not finish
constexpr int32_t TJT_ZBIRKA_NIDATOTEKE = -2;   // the file cannot be opened, or the image attached
constexpr int32_t TJT_ZBIRKA_ZNACKA = -3;       // wrong magic, or no whole header
constexpr int32_t TJT_ZBIRKA_RAZLICICA = -4;    // another version or another language pair
constexpr int32_t TJT_ZBIRKA_RAZDELKI = -7;     // a required section absent, or a section outside the file

// Codes a word form of library text (at most `dolzina` bytes, a NUL ends it
// earlier) into trie symbols, ended by a 0: letters 2 to 27 (either case),
// "&ccaron;" 31, "&scaron;" 28, "&zcaron;" 1, "'" 29, "-" 30, space and
// "#$(),./;" and any other "&" 32, digits 33 to 42. Pass `prehod` picks the
// spelling variants: with `karoni`, c as c, "&ccaron;" or "&cacute;", s and
// z with or without caron; for an Albanian word, e or "&euml;" and (without
// `karoni`) c or "&ccedil;". Variants stop once their product reaches 128;
// `mnozitelj` receives that product, the number of passes. The symbol count,
// or -1 for a byte that cannot be coded or more than 199 symbols.
int32_t KodirajBesedo(const char *beseda, size_t dolzina, uint32_t prehod, bool karoni, bool albanska,
                      uint8_t *simboli, uint32_t *mnozitelj);

// The end of each present section: the next section's offset, else the
// file's size; 0 for an absent section.
void IzracunajKonceRazdelkov(const uint32_t *odmiki, uint64_t velikost, uint64_t *konci);

// Little-endian fields of a byte buffer.
inline uint32_t PreberiU32(const uint8_t *p) {
  return p[0] | p[1] << 8 | p[2] << 16 | static_cast<uint32_t>(p[3]) << 24;
}
inline uint16_t PreberiU16(const uint8_t *p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }
