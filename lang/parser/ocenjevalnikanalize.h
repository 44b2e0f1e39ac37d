// The parse scorer that the parser core makes for every analyse call. It
// rates a phrase or clause tree text by the senses of its words: it walks
// the text (and the stored constituents its references name) for word
// leaves with sense lists, heads with their argument places and possible
// head-dependent pairs (ocenjevalnikpari.cpp); weighs the senses through the
// collection's relations (ocenjevalnikmesta.cpp); packs the evidence into a
// summary record and fixes one sense per word (ocenjevalnikpomeni.cpp);
// totals the chosen senses, writes them back into the text, adds fixed
// preferences for phrase shapes and expands references
// (ocenjevalnikbesedilo.cpp). A clause is also checked for pronouns that
// disagree with its predicate (ocenjevalnikosebek.cpp), recorded as a
// candidate on the clause-frame stack (ocenjevalnikstavek.cpp) and given
// the terms of its composition (ocenjevalniksestava.cpp). Construction,
// the tables and the entry points are in ocenjevalnik.cpp.
//
// Large negative terms (down to -5e11) act as near-vetoes. The scorer runs
// on the parser's thread only and keeps nothing from one scored text to the
// next except the parser's counters.
#pragma once

#include <cstddef>
#include <cstdint>

#include "lang/parser/ocenjevalnik.h"

class JzAnaliza1;

// Bounds of the tables.
constexpr int32_t OC_BESEDE = 80;
constexpr int32_t OC_PARI = 100;
constexpr int32_t OC_POMENI = 2500;
constexpr int32_t OC_RAST_PRISPEVKOV = 50;
constexpr int32_t OC_POMENSKE_OCENE = 40;
constexpr int32_t OC_SKUPINE = 10;
constexpr int32_t OC_CLANI_SKUPIN = 120;
constexpr int32_t OC_CLANI_SKUPINE = 31;
constexpr int32_t OC_POMENI_GLAVE = 150;
constexpr int32_t OC_MESTA = 10;
constexpr int32_t OC_RELACIJE = 300;
constexpr int32_t OC_PREDNIKI = 199;
constexpr int32_t OC_RAZLICNI_ZNESKI = 255;  // amounts a summary handed out can index
constexpr int32_t OC_GLOBINA_SKLICEV = 64;   // nested references one walk follows
constexpr int32_t OC_NAJVEC_BESEDILA = 5000;
constexpr int32_t OC_MEJA_STAVKOV = 5000;  // clause scorings of a sentence before every scoring gives -1

// Decisions of a word entry.
constexpr uint8_t OC_ODPRTA = 0;
constexpr uint8_t OC_USTALJENA = 1;
constexpr uint8_t OC_BREZ_POMENOV = 2;
constexpr uint8_t OC_IZKLJUCENA = 3;

// One word of the scored text (or a substitute for a head without senses).
struct T_BeSeDaOcEnE {
  char *besediloPomenov;  // after the leaf's ';'; the entry's identity; null: substitute or special
  int32_t prviPomen;      // first sense slot
  int32_t steviloPomenov;
  uint32_t izbraniPomen;
  const char *vozlisce;  // a substitute's node
  char *mestoCrke;       // the letter the final pass may rewrite; null none
  int32_t vrednostVrste;
  int32_t prerazvrstitve;  // nonzero: the final pass rewrites the sense list
  uint8_t odlocitev;
  int32_t sestavnik;          // stored constituent the word comes from; 0 none
  int32_t skupinaAlternativ;  // first constituent of its run of back-to-back references; 0 none
  uint8_t izPovzetka;         // stands for a stored constituent's head
};

// A possible head-dependent pair of word entries.
struct T_MoZnIpAr {
  int32_t nadrejena;
  int32_t podrejena;
  uint8_t vrsta;  // relation kind
  uint8_t glava;  // 0, or 1 and 2: fills a place of head 1 or 2
};

struct T_PoMeNsKaOcEnA {
  uint32_t pomen;
  int64_t ocena;
};

struct T_PrIsPeVeK {
  uint32_t nadrejeni;
  uint32_t podrejeni;
  int64_t znesek;
  uint8_t kljuc;
  uint16_t oznaka;  // the pair that made it
};

struct T_SkUpInA {
  int32_t prviClan;  // in the group member list
  int32_t steviloClanov;
  int64_t znesek;
  int32_t zastavica;  // 1: the members share a concept
  uint32_t pomeniClanov[OC_CLANI_SKUPINE];
};

// The fixed header of a summary record: amounts, then the counts of
// semantic score, contribution and group records.
constexpr int32_t POVZETEK_GLAVA = 7;

class JzOcenjevalnikAnalize : public JzAnalizaOcenjevalnik {
 public:
  // Takes its tables; when the sense arrays cannot be had every scoring
  // gives 0.
  explicit JzOcenjevalnikAnalize(JzAnaliza1 *analiza);
  ~JzOcenjevalnikAnalize() override;
  JzOcenjevalnikAnalize(const JzOcenjevalnikAnalize &) = delete;
  JzOcenjevalnikAnalize &operator=(const JzOcenjevalnikAnalize &) = delete;

  int64_t OceniZvezo(char *besedilo, const uint8_t **povzetek, int32_t *dolzinaPovzetka, uint16_t *odmikGlave,
                     int32_t koncno) override;
  // A text that does not end within the scorer's 50000-byte copy gives -1
  // with nothing scored.
  int32_t OceniStavek(const char *besedilo, int64_t *ocena, T_STANJE_ANALIZE *stanje, int32_t mesto,
                      int32_t samoPomeni, int32_t zapisi, int32_t koncno) override;
  // The frame terms (ocenjevalniksestava.cpp) plus the node terms.
  int64_t OceniSestavoStavka(const char *besedilo, int32_t segment, int32_t koncno) override;
  // ocenjevalnikosebek.cpp.
  int32_t OceniOsebekPovedek(char *besedilo, const T_STANJE_ANALIZE *stanje, const char *okvir,
                             int64_t *ocena, int32_t zastavica) override;
  // Writes the clause with its score into the clause-frame entry at the
  // current depth (whose start and end the caller set) and keeps it: 0
  // recorded (depth and candidate total up by 1), 1 refused, 2 refused by
  // the multi-word test, 3 a score below -2e9 (the depth stays). *ocena
  // becomes the recorded score. `zadrzi`: the candidate is scratch for the
  // caller, so it never takes the place of a kept one.
  int32_t ZapisiKandidataStavka(const char *besedilo, int64_t *ocena, int32_t mesto,
                                const T_STANJE_ANALIZE *stanje, int32_t koncno, int32_t zadrzi);
  // A stored text may name only constituents below its own number, so
  // every expansion ends. -1 past 5000 characters, or for a reference to
  // no constituent (the destination holds what was expanded so far).
  int32_t RazsiriSklice(char *cilj, const char *besedilo) override;
  bool Nerabljen() const override { return !rabljen; }

  // ---- Tables ----------------------------------------------------------------
  int32_t Ponastavi();
  // The entry of a sense list (the text after a leaf's ';'): an existing
  // entry of the same text, or a new one with the constituent and run
  // numbers of reference level d - 1; -1 when 80 entries exist or the sense
  // slots run out.
  int32_t DodajBesedo(char *besediloPomenov, int32_t d, const int32_t *sestavnikiRavni,
                      const int32_t *skupineRavni, uint8_t izPovzetka, const char *vozlisce);
  int32_t DodajMozniPar(int32_t nadrejena, int32_t podrejena, uint8_t vrsta, uint8_t glava);
  // Keeps the larger positive or the more negative score of a sense id.
  int32_t DodajPomenskoOceno(uint32_t pomen, int64_t ocena);
  // Adds to an equal record only when the tag matches; grows by 50.
  int32_t DodajPrispevek(uint32_t nadrejeni, uint32_t podrejeni, uint8_t kljuc, int64_t znesek,
                         uint16_t oznaka);

  // ---- Passes ----------------------------------------------------------------
  // The walk over a phrase text or one part of a clause text: word
  // entries, places of head k (0 or 1), pairs and groups. 0, or nonzero
  // when a table overflowed.
  int32_t PoisciMoznePare(const char *besedilo, int32_t samoPomeni, int32_t k, char znakMesta);
  int32_t PreberiOkvirGlave(int32_t h, int32_t samoPomeni);
  int32_t PreveriMesta(const char *besedilo);
  int32_t ZapisiPovzetek();
  int32_t OceniPomene();
  int32_t UstaliPomen(int32_t e, int32_t s);
  int32_t SestejIzbraneOcene();
  // 0, or nonzero when the text would pass 5000 characters.
  int32_t DolociPomene(char *besedilo, int32_t koncno);
  int64_t PopraviOcenoZveze(const char *besedilo);

  // The two halves of the composition terms; `stc` tells the node terms
  // that an "STC" frame was seen.
  int64_t OceniOkvirStavka(const char *besedilo, int32_t segment, int32_t koncno, bool *stc);
  int64_t OceniVozliscaStavka(const char *besedilo, bool stc);
  // A Slovenian subject whose head noun basic parsing read as the object.
  int64_t OceniOsebekProtiIzbiri(const char *besedilo);

  // ---- State (open for the passes and their tests) ------------------------
  JzAnaliza1 *analiza;
  bool rabljen = false;      // an entry point has run
  char *trenutno = nullptr;  // the text being scored
  int32_t steviloBesed = 0;
  T_BeSeDaOcEnE *besede = nullptr;
  int32_t steviloParov = 0;
  T_MoZnIpAr pari[OC_PARI] = {};
  int32_t steviloPomenov = 0;
  uint32_t *pomeni = nullptr;
  int64_t *ocenePomenov = nullptr;
  int64_t *delovneOcene = nullptr;
  int32_t steviloPrispevkov = 0;
  int32_t kapacitetaPrispevkov = 0;
  T_PrIsPeVeK *prispevki = nullptr;
  int32_t steviloPomenskihOcen = 0;
  T_PoMeNsKaOcEnA pomenskeOcene[OC_POMENSKE_OCENE] = {};
  int32_t steviloSkupin = 0;
  T_SkUpInA skupine[OC_SKUPINE] = {};
  int32_t claniSkupin[OC_CLANI_SKUPIN] = {};
  int32_t zasedenostClanov = 0;
  // The scorer's own summary record and its length.
  uint8_t *povzetek = nullptr;
  int32_t dolzinaPovzetka = 0;
  uint8_t bitiOkvirja[2][OC_POMENI_GLAVE][OC_MESTA] = {};
  uint8_t zastaviceMest[2][OC_MESTA] = {};
  const char *vozliscaMest[2][OC_MESTA] = {};
  int32_t oznaceniPomeniGlave[OC_POMENI_GLAVE] = {};
  uint32_t vrsteRelacij[OC_RELACIJE] = {};
  uint32_t ciljiRelacij[OC_RELACIJE] = {};
  int32_t glave[2] = {-1, -1};
  int32_t glavnaBeseda = -1;
  int64_t ocena = 0;
  char posebno1[50] = {};
  char posebno2[50] = {};

  // The distinct amounts of the last summary (all of them: the passes read
  // these, the record handed out indexes at most 255).
  int32_t steviloZneskov = 0;
  int64_t *zneski = nullptr;
  int32_t kapacitetaZneskov = 0;

 private:
  struct T_HOJA;
  T_HOJA *hoja_ = nullptr;  // the walk's state, reused
  void ZbrisiHojo();
  // Where the last reference replacement put the stored text in, the part
  // of the stored text it took and that part's length.
  char *zadnjiVstavek = nullptr;
  const char *zadnjiVir = nullptr;
  size_t zadnjaDolzina = 0;
  // The relation list of a sense into the two tables: its length.
  int32_t PreberiRelacije(uint32_t pomen);
  int32_t IndeksZneska(int64_t znesek);
  // The kind letter of a sense (0 for none).
  char CrkaPomena(uint32_t id) const;
  // The work tables of the group step.
  struct T_POJMI;
  T_POJMI *pojmi_ = nullptr;
  void ZbrisiPojme();
  int32_t DodajZnesek(int64_t znesek);
  // The chosen constituent's text replaces the reference [od, do) in t:
  // 0, or -1 past the room.
  int32_t ZamenjajSklic(char *t, char *od, char *do_, char znak, int32_t n, int32_t prostor);
  // Sense list rewrite of entry e in place: chosen first, then by score;
  // never longer, and the text behind is pulled in when shorter.
  void PrepisiPomene(int32_t e, char *kam);
  friend struct JzHojaOcenjevalnika;
};
