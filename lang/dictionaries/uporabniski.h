// A user dictionary of a language pair: up to nine small lists that people
// edit as text files, beside the collection file. Each pair has two: the
// collection dictionary (mode 1: the files of the collection folder, ".TXT",
// or the same lists stored as a section of the collection file) and the
// shared dictionary (mode 2: the files of the shared-dictionary folder,
// ".DIC"), to which entries are added on request.
//
//   list  file line                    loaded in
//   ST    word "#" value               both
//   BE    word ":" value               both
//   GE    lemma key ":" value          both
//   ZV    items "=" tag "+" lemma      the collection dictionary
//   SI    key ":" code key             the collection dictionary, two languages only
//   SK    patterns ":" results         the collection dictionary
//   AN    blocks of lines              the collection dictionary
//   DO    tag TAB word                 the shared dictionary, with "DodatniSlovar"
//
// Files are "JZ" + source code + target code (SI, SK, AN and DO: "XX") + list
// code + extension in the mode's folder; library text, one entry a line, a
// line beginning with '$' ends the list. Every text lives once in a pool and
// is referred to by its offset (-1: no text). Lookups are linear and take no
// lock; loading and clearing run under the pair's load lock, and additions
// serialise between processes through an exclusive open of the list's file.
#pragma once

#include <cstddef>
#include <cstdint>

#include "base/nizi/niz.h"
#include "lang/common/zapisi.h"

class JzZbirka;
class JzPodatkiBesedila;
class RTokPodatkov;
class RDatoteka;

// One record of the list AN, handed to the parser. Its bytes are also those
// of the collection file's section.
constexpr size_t TJT_AN_IME = 24;
constexpr size_t TJT_AN_BESEDILO = 20;
constexpr int32_t TJT_AN_POSTAVK = 5;
struct T_TJTUPORABNISKIZAPIS {
  char ime[TJT_AN_IME];  // at most 23 characters
  int32_t stevilo;       // items, 0 to 5
  char besedila[TJT_AN_POSTAVK][TJT_AN_BESEDILO];
  int32_t idOznak[TJT_AN_POSTAVK];  // -1 for plain and '!' items
  int32_t idLem[TJT_AN_POSTAVK];    // -1 for '!' items, 0 for plain items
  int32_t rezervirano[TJT_AN_POSTAVK];
};
static_assert(sizeof(T_TJTUPORABNISKIZAPIS) == 188);

// Items of one unit of the list ZV.
constexpr int32_t TJT_ZV_POSTAVK = 5;

// Modes.
constexpr int32_t TJT_SLOVAR_ZBIRKE = 1;
constexpr int32_t TJT_SKUPNI_SLOVAR = 2;

// States.
constexpr int32_t TJT_SLOVAR_PRAZEN = -99;
constexpr int32_t TJT_SLOVAR_NALAGANJE = -1;
constexpr int32_t TJT_SLOVAR_NALOZEN = 0;

// The running key of the pool in the collection file's section.
constexpr uint8_t TJT_KLJUC_SLOVARJA_ZACETEK = 0xC3;
constexpr uint8_t TJT_KLJUC_SLOVARJA_MNOZITELJ = 0x6D;
constexpr uint8_t TJT_KLJUC_SLOVARJA_PRISTEVEK = 0x95;

// A list's count and capacity; its arrays are the owner's.
struct T_SEZNAMSLOVARJA {
  int32_t stevilo = 0;
  int32_t zmogljivost = 0;
};

// JzUporabniskiSlovar is defined in: uporabniski.cpp (the pool, loading and the line grammars),
// uporabniski_iskanje.cpp (lookups), uporabniski_dodaj.cpp (additions to the shared lists),
// uporabniski_tok.cpp (the collection file's dictionary section).
class JzUporabniskiSlovar {
 public:
  JzUporabniskiSlovar() = default;
  JzUporabniskiSlovar(const JzUporabniskiSlovar &) = delete;
  JzUporabniskiSlovar &operator=(const JzUporabniskiSlovar &) = delete;
  virtual ~JzUporabniskiSlovar();

  // Loads the lists of the mode from the files of the block's folder for
  // the pair of the two language indices; the collection resolves keys and
  // tags (null: nothing resolves). 0; -1 a mode other than 1 or 2, no block
  // or an index without a code; -2 already loaded (nothing changes); -3 no
  // memory for the lists (the dictionary is cleared); -5 the pool refused a
  // text while reading ST, BE, GE or DO (the load stops, `Stanje` stays -1).
  // A missing file is an empty list.
  int32_t Nalozi(const T_TJTPARAMETRI *nastavitve, int32_t izvorniJezik, int32_t ciljniJezik,
                 JzZbirka *zbirka, int32_t nacin);
  // Loads a collection dictionary from the collection file's section at the
  // stream's position, which holds at most `najvec` bytes. 0; -1 a mode
  // other than 1; -2 already loaded; -3 no memory; -4 the section is cut
  // short or does not hold together (a count, an offset or an index out of
  // its range); after -3 and -4 the dictionary is cleared.
  int32_t NaloziIzToka(RTokPodatkov &tok, int32_t nacin, uint64_t najvec = UINT64_MAX);
  // Writes the section; 0, -1 for a dictionary that is not a loaded
  // collection dictionary, -3 no memory, -6 when the stream refuses the
  // bytes.
  int32_t ZapisiVTok(RTokPodatkov &tok) const;
  // Frees everything: `Stanje` -99, `Nacin` 0; the dictionary can be loaded
  // anew.
  void Pocisti();

  // The value of the first entry whose key equals the word (case counts);
  // "" for an entry read from a line without a value; null when none.
  const char *PoisciST(const char *beseda) const;
  const char *PoisciBE(const char *beseda) const;
  // The value of the first entry of the lemma (not 0) whose tag is any
  // (-1) or the given one.
  const char *PoisciGE(uint32_t idLeme, uint32_t idOznake) const;

  // Additions, to the shared dictionary only. The list's file is opened
  // exclusively (10 attempts, a short random wait between them), re-read
  // when another process changed it, and rewritten whole, ended by "$\r\n".
  // 0 written; 1 added in memory only (the file could not be opened or
  // written); -1 a collection dictionary or no room for the entry; -2 the
  // key not stored; -3 the value not stored; -4 (GE) no lemma text; a
  // negative result of re-reading the file. A failed addition leaves the
  // list and the file as they were.
  int32_t DodajST(const char *beseda, const char *vrednost, JzZbirka *zbirka);
  int32_t DodajBE(const char *beseda, const char *vrednost, JzZbirka *zbirka);
  int32_t DodajGE(uint32_t idLeme, const char *vrednost, JzZbirka *zbirka);

  // The unit of the list ZV whose items match the readings of the words of
  // segment `segment` from word `odmik` on: the number of words it spans,
  // 0 when none. `lema` gets the unit's lemma, `oznaka` (20 bytes) its tag
  // over 19 dashes, the noun case of the unit's words in the 9th letter of
  // a noun tag.
  int32_t PoisciZV(const JzPodatkiBesedila *podatki, int32_t segment, int32_t odmik, const char **lema,
                   char *oznaka, JzZbirka *zbirka) const;
  // The first entry of the list SK whose word and tag patterns match from
  // word `odmik` of the segment: its number of results, the three outputs
  // pointing to their kinds, digits and values; 0 when none.
  int32_t PoisciSK(const char *besedilo, const JzPodatkiBesedila *podatki, int32_t segment, int32_t odmik,
                   const int32_t **vrste, const int32_t **stevke, const int32_t **vrednosti,
                   JzZbirka *zbirka) const;
  // The records of the list AN.
  int32_t VrniAN(const T_TJTUPORABNISKIZAPIS **zapisi) const;
  // The target lemma of the first SI entry of the source lemma, 0 when none.
  uint32_t PreslikajSI(uint32_t idLeme) const;
  // Readings of the list DO for word `beseda` of the record, matched with
  // tolerance from the word's start, appended after the record's readings
  // (within its capacity); their number. The caller counts them in.
  int32_t PoisciDO(int32_t beseda, JzPodatkiBesedila *podatki, const char *besedilo) const;
  // The word of DO entry (id AND 0x0FFFFFFF), "*" beyond the list, cut to
  // the output's size. Always 0.
  int32_t VrniBesedoDO(uint32_t id, char *izhod, int32_t velikost) const;

  int32_t Stanje = TJT_SLOVAR_PRAZEN;
  int32_t Nacin = 0;

  // The files of the lists ST, BE and GE, and their last-write times when
  // they were last read (BREZ_CASA: read again at the next addition).
  RNizU DatotekaST, DatotekaBE, DatotekaGE;
  int64_t CasST = 0, CasBE = 0, CasGE = 0;

  // ---- The lists (read-only for callers) ----
  struct T_ZALOGA {
    int32_t dolzina = 0;
    int32_t zmogljivost = 0;
    char *blok = nullptr;
  } Besedila;
  // ST and BE.
  struct T_BESEDE : T_SEZNAMSLOVARJA {
    int32_t *kljuc = nullptr;
    int32_t *vrednost = nullptr;
  } ST, BE;
  struct T_GE : T_SEZNAMSLOVARJA {
    int32_t *idLeme = nullptr;
    int32_t *idOznake = nullptr;  // -1: any tag
    int32_t *kljuc = nullptr;     // the key text, in the shared dictionary only
    int32_t *vrednost = nullptr;
  } GE;
  struct T_ZV : T_SEZNAMSLOVARJA {
    int32_t *steviloPostavk = nullptr;
    int32_t (*postavke)[2 * TJT_ZV_POSTAVK] = nullptr;  // lemma id and tag id of each item
    int32_t *lema = nullptr;
    int32_t *oznaka = nullptr;
  } ZV;
  struct T_SI : T_SEZNAMSLOVARJA {
    uint8_t *koda = nullptr;
    int32_t *idVira = nullptr;
    int32_t *idCilja = nullptr;
  } SI;
  struct T_SK : T_SEZNAMSLOVARJA {
    int32_t *prviVzorec = nullptr;
    int32_t *steviloVzorcev = nullptr;
    int32_t *prviRezultat = nullptr;
    int32_t *steviloRezultatov = nullptr;
  } SK;
  struct T_SKVZORCI : T_SEZNAMSLOVARJA {
    int32_t *zVelikostjo = nullptr;  // 1: compared with case
    int32_t *besedilo = nullptr;
  } SKVzorci;
  struct T_SKREZULTATI : T_SEZNAMSLOVARJA {
    int32_t *vrsta = nullptr;  // 0 none, 1 tag, 2 lemma, 3 tag pattern with '*'
    int32_t *stevka = nullptr;
    int32_t *vrednost = nullptr;
  } SKRezultati;
  struct T_AN : T_SEZNAMSLOVARJA {
    T_TJTUPORABNISKIZAPIS *zapisi = nullptr;
  } AN;
  struct T_DO : T_SEZNAMSLOVARJA {
    int32_t *idOznake = nullptr;
    int32_t *idOznakeN = nullptr;  // the tag with 'n' as its 19th letter
    int32_t *idOznakeC = nullptr;  // ... with 'c'
    int32_t *beseda = nullptr;
  } DO;

  // The text at a pool offset, null for -1.
  const char *Besedilo(int32_t odmik) const { return odmik < 0 ? nullptr : Besedila.blok + odmik; }

 private:
  // Which list a file reader fills.
  enum Seznam { SEZNAM_ST, SEZNAM_BE, SEZNAM_GE };
  // What reading, adding and writing share of ST, BE and GE.
  struct T_BESEDNISEZNAM {
    T_SEZNAMSLOVARJA *stevec;
    int32_t **kljuc;
    int32_t **vrednost;
    int64_t *cas;
    const RNizU *datoteka;
    char locilo;
  };
  T_BESEDNISEZNAM Besedni(Seznam seznam);
  bool RazsiriBesedni(Seznam seznam, int32_t nova);
  // Counts in an entry at the end of the list (the ids for GE only).
  void DodajBesedni(Seznam seznam, int32_t idLeme, int32_t idOznake, int32_t kljuc, int32_t vrednost);

  // The value of the first entry of ST or BE with the key.
  const char *PoisciBesedo(const T_BESEDE &seznam, const char *beseda) const;
  // Stores a text of n bytes and a NUL in the pool: its offset, or -1.
  int32_t ShraniBesedilo(const char *besedilo, size_t n);
  int32_t ShraniBesedilo(const char *besedilo);
  bool ImaZmogljivost() const;

  // ST, BE or GE from an open file; `ponovno` skips the read when the
  // file's time is the stored one. 0 or -5.
  int32_t PreberiSeznam(Seznam seznam, RDatoteka &datoteka, bool ponovno, JzZbirka *zbirka);
  int32_t PreberiZV(RTokPodatkov &tok, JzZbirka *zbirka);
  int32_t PreberiSI(RTokPodatkov &tok, JzZbirka *zbirka);
  int32_t PreberiSK(RTokPodatkov &tok, JzZbirka *zbirka);
  int32_t PreberiAN(RTokPodatkov &tok, JzZbirka *zbirka);
  int32_t PreberiDO(RTokPodatkov &tok, JzZbirka *zbirka);
  // The section's offsets and indices lie in their ranges; the AN records'
  // texts are ended inside their fields.
  bool JeCelovit();
  // The addition common to ST, BE and GE once the key is known.
  int32_t Dodaj(Seznam seznam, const char *beseda, uint32_t idLeme, const char *vrednost, JzZbirka *zbirka);
  int32_t ZapisiSeznam(Seznam seznam, RDatoteka &datoteka);
};
