// Closing a phrase on a word unit (JzAnaliza1::ZakljuciZvezo): the state of
// one call and the steps that the rules of every unit code share. A rule
// is a function over a JzZakljucek that answers 1 (the unit is taken) or 0;
// it may change the phrase state freely before it refuses, since the search
// drops a refused copy. The dispatch table (zakljucek.cpp) names the rule of
// each unit code.
//
// Positions of words count from the sentence's first word. Every fixed
// offset into the tree text is read through the bounded readers, so that a
// rule meets a short or damaged text as a mismatch.
#pragma once

#include <cstdint>
#include <string_view>

#include "lang/parser/analiza1.h"
#include "lang/parser/pogledbesed.h"

class JzZakljucek {
 public:
  JzZakljucek(JzAnaliza1 &jedro, int32_t enota, T_STANJE_ANALIZE_S &stanje);

  JzAnaliza1 &j;
  const int32_t enota;
  T_ENOTA &u;
  T_STANJE_ANALIZE_S &c;
  JzPogledBesed besede;
  // The head reading: the last element's, or the one before it when the
  // last is matched by its text; -1 none.
  int32_t R = -1;

  // ---- The unit and the state ---------------------------------------------
  // Description letter k (0 to 22).
  char L(int32_t k) const { return k >= 0 && k < 23 ? u.opis[k] : 0; }
  bool Koda(const char *koda) const;
  // Phrase feature k (1 to 20).
  char &F(int32_t k) { return c.znacilke1[k - 1]; }
  static bool Odprta(char z) { return z == 0 || z == '-'; }
  int32_t Elementov() const { return u.steviloElementov; }
  // The reading of element k, -1 for none or one outside the words record.
  int32_t Element(int32_t k) const;
  // The MSD of words-record reading r ("" for none) and its letter k (from 0).
  const char *Msd(int32_t r) const;
  char MsdCrka(int32_t r, int32_t k) const;
  int32_t Lastnost(int32_t n) const { return j.VrniLastnostJezika(n); }
  int32_t Jezik() const { return j.jezik; }
  // Sense k of words-record reading r (0 past the last or for no reading),
  // and the first field, kind letter and flag word of a sense.
  uint32_t Pomen(int32_t r, int32_t k) const;
  uint32_t PrvoPolje(uint32_t pomen) const;
  uint8_t VrstaPomena(uint32_t pomen) const;
  uint32_t ZastavicePomena(uint32_t pomen) const;
  // What follows the first "'" of a lemma's text (a number word's value),
  // null when it has none.
  const char *DelLeme(uint32_t lema) const;
  // The lemma id of reading r, 0 for none.
  uint32_t Lema(int32_t r) const;

  // ---- Words ---------------------------------------------------------------
  // Word i of the sentence against a literal, false outside the sentence.
  bool Beseda(int32_t i, const char *literal) const;
  // Position i lies inside the segment of the unit's first word.
  bool VSegmentu(int32_t i) const;
  // The first byte of word i's text, 0 for none.
  char PrviZnak(int32_t i) const;

  // ---- Writing -------------------------------------------------------------
  uint64_t Dolzina() const { return c.dolzinaBesedila; }
  // The text with a NUL at its length.
  const char *Besedilo();
  bool Vsebuje(const char *niz);
  // Character k of the text, 0 outside it.
  char Znak(int64_t k) const;
  // An append; a failed one has set the search stop flag. A letter that
  // a short description does not hold (NUL) is written as the open '-'.
  bool Dodaj(const char *niz);
  bool Dodaj(char znak);
  // An insert at p, refused when p lies past the text or it does not fit.
  bool Vstavi(uint64_t p, const char *niz);
  // A word's or a lemma's text copied in (the notation's characters as
  // their entities; with `zamenjajLocili` "," and "." exchanged); one that
  // does not fit sets the search stop flag.
  bool Kopiraj(std::string_view t, bool zamenjajLocili = false);
  // Takes back the last character when it is ")".
  bool OdstraniZaklepaj();
  // Appends n ")" and owes n fewer.
  bool Zapri(int32_t n);
  // Takes back a final ")" while fewer than `meja` are owed, owing one
  // more each time.
  void Odpri(int32_t meja);
  // Appends ")" while more than `meja` are owed, owing one fewer each time.
  bool ZapriDo(int32_t meja);
  // A closed apposition (flags D 0x0803) gives back up to two final ")".
  void OdpriApozicijo();
  // The text's "(" count less its ")" count.
  int32_t Globina() const;
  // The leaf of unit `druga` (the phrase's earlier unit): element k, mode m,
  // its word numbers from unit `prva` on (-1 its own), with unit `dodatna`'s
  // words as well (-1 none).
  bool ListDruge(int32_t druga, int32_t element, int32_t nacin, int32_t prva, int32_t dodatna);
  // The leaf of the unit: element k (-2: 1 for a unit of three elements,
  // else -1), mode m. False refuses.
  bool List(int32_t element = -2, int32_t nacin = 2, int32_t filter = 0, uint16_t *biti = nullptr,
            const JzAnaliza1::T_NADOMESTEK_LISTA *nadomestek = nullptr);
  // The phrase features unified with the unit's agreement letters.
  bool Zdruzi();
  bool Zdruzi(char *znacilke, const char *crke, int32_t dolzina);
  // Opens a further coordinated level: the first keeps the features as the
  // inner ones, a further one (while property 4 allows) as the outer ones.
  bool OdpriPriredje();
  void Ocena(int64_t n) { c.ocena += n; }
  // The sense and lemma that the leaf of reading r takes instead of its
  // own, without the words record changing: the first relation target of
  // its first sense when that relation's code is 252, the lemma's
  // derivation when it has one. False when the first sense is none or not
  // of the first field 2.
  bool Nadomestek(int32_t r, JzAnaliza1::T_NADOMESTEK_LISTA &n) const;
};

// The gates before any rule: whether the phrase kind and then the step
// code let a unit of this code come.
bool PrepustiEnoto(JzZakljucek &z);

// The rules by unit code; each answers 1 or 0.
int32_t ZakljuciDPS(JzZakljucek &z);
int32_t ZakljuciPRS(JzZakljucek &z);
int32_t ZakljuciJED(JzZakljucek &z);
int32_t ZakljuciDPR(JzZakljucek &z);
int32_t ZakljuciPRE(JzZakljucek &z);
int32_t ZakljuciPRD(JzZakljucek &z);
int32_t ZakljuciPRP(JzZakljucek &z);
int32_t ZakljuciCLN(JzZakljucek &z);
int32_t ZakljuciCLE(JzZakljucek &z);
int32_t ZakljuciPCP(JzZakljucek &z);
int32_t ZakljuciSCP(JzZakljucek &z);
int32_t ZakljuciLOC(JzZakljucek &z);
int32_t ZakljuciVEZ(JzZakljucek &z);
int32_t ZakljuciDX(JzZakljucek &z);
int32_t ZakljuciPRV(JzZakljucek &z);
