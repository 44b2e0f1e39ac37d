// The steps that every clause step of full parsing shares (a word unit, a
// stored phrase or a frame joining a clause): appends to the clause search's
// shared tree text with the search stop flag, the bounded text reads and
// searches, the property-6 step, the stage step over the clause stage
// table, the tail, and the previous clause's text that a clause may take
// over. A step that answers false refuses; the caller drops the state copy.
#pragma once

#include <cstdint>

#include "lang/parser/analiza1.h"

class JzKorakStavka {
 public:
  JzKorakStavka(JzAnaliza1 &jedro, T_STANJE_ANALIZE &stanje) : j(jedro), c(stanje) {}

  JzAnaliza1 &j;
  T_STANJE_ANALIZE &c;

  // The most characters a clause tree text holds.
  static constexpr uint64_t kMeja = VELIKOST_BESEDILA_STAVKA - 1;

  int32_t Jezik() const { return j.jezik; }
  int32_t Lastnost(int32_t n) const { return j.VrniLastnostJezika(n); }
  void Ocena(int64_t n) { c.ocena += n; }

  // ---- The tree text --------------------------------------------------------
  uint64_t Dolzina() const { return c.dolzinaBesedila; }
  // An append; a failed one has set the search stop flag. A NUL character
  // (a letter a short description does not hold) is written as '-'.
  bool Dodaj(const char *niz);
  bool Dodaj(char znak);
  // The separator: "," before a node when the text is not empty.
  bool Locilo();
  // The clause's text with a NUL put at its length (the buffer behind the
  // length is free), for the readers of drevo.h.
  const char *Besedilo();
  // Character k of the clause's text, 0 outside it.
  char Znak(int64_t k) const;
  // The clause's text holds the literal somewhere, or begins with it.
  bool Vsebuje(const char *niz) const;
  bool ZacneZ(const char *niz) const;

  // ---- Shared steps -------------------------------------------------------------
  // Clause kinds 4 to 7 and 17, in which a "PVP" unit stands.
  bool VrstaPVP() const;
  // Property 6: a state of 0 becomes 1, a state of 2 refuses.
  bool Lastnost6();
  // A stage 1 to 199 is a row of the stage table; 0, 200 and 201 are not.
  bool ImaStopnjo() const { return c.tipStavka >= 1 && c.tipStavka <= 199; }
  // Row's column c (5 to 19) is nonzero; false without a stage.
  bool Stolpec(int32_t stolpec) const;
  // The stage step: a stage 1 to 199 becomes the column's follow-up, refused
  // when the language may not stand in the new row. Without a stage nothing
  // changes.
  bool Stopnja(int32_t stolpec);
  // Clears the pending sign and the clause kind: 1.
  int32_t Rep();

  // ---- The previous clause ------------------------------------------------------
  // Its text (what a clause may take over), with the text's bounds in the
  // record that holds it: null when there is none or the text does not lie
  // inside one of the core's clause texts with its node's two characters
  // before it.
  const char *PrejsnjeBesedilo() const;
  // The previous text's character k, 0 past its end.
  char PrejsnjiZnak(int32_t k) const;
  // The take-over copy: "(-", the previous clause's constituent from its
  // code on without its closing bracket (a group "[...]" as "[/]", with
  // `crtice` every node sign after "(" as '-'), and ")". False refuses: no
  // text, a constituent shorter than one character, or a full text.
  bool Prevzemi(bool crtice);
};
