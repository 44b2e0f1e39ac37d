// A word unit joining a clause (JzAnaliza1::DodajEnotoStavku): the state of
// one call, the steps its rules share, and the rules by unit code. A rule
// answers 1 (the unit is added; the search goes on behind it) or 0; it may
// change the state before it refuses, since the search drops a refused
// copy, and text it wrote lies behind the parent's length.
//
// Letters are the unit's description letters by position (0 to 22); the
// clause kind is vrstaClena, the clause type vrstaOsebka, the clause stage
// tipStavka (delovnizapisi.h). Positions count from the sentence's first
// word.
#pragma once

#include <cstdint>

#include "lang/parser/stavekskupno.h"

class JzEnotaStavka : public JzKorakStavka {
 public:
  JzEnotaStavka(JzAnaliza1 &jedro, int32_t enota, T_STANJE_ANALIZE &stanje);

  const int32_t enota;
  const T_ENOTA &u;

  // ---- The clause state's bytes by their use --------------------------------
  uint8_t &GlavniGlagol() { return c.cleni[0]; }
  uint8_t &Pomozni() { return c.cleni[1]; }
  uint8_t &Nedolocnik() { return c.cleni[2]; }
  uint8_t &VrstaGDB() { return c.cleni[3]; }
  uint8_t &Vez() { return c.cleni[4]; }
  uint8_t &SteviloPDO() { return c.cleni[5]; }
  uint8_t &GSE() { return c.cleni[6]; }
  uint8_t &MestoDI() { return c.cleni[8]; }
  char *Ujemanje() { return c.crke; }
  char *Povedkovo() { return c.crke + DOLZINA_CRK_STAVKA; }
  // The pending sign is 0 or 0x41 (a particle left the clause open).
  bool Odprta() const { return c.oblika == 0 || c.oblika == 0x41; }

  // ---- The unit -----------------------------------------------------------------
  char L(int32_t k) const { return k >= 0 && k < 23 ? u.opis[k] : 0; }
  bool Koda(const char *koda) const;
  int32_t Elementov() const { return u.steviloElementov; }
  int32_t Zadnji() const { return Elementov() > 0 ? Elementov() - 1 : 0; }
  // The words-record reading of element k; -1 for none (a text element).
  int32_t Element(int32_t k) const;
  // Reading letter k (from 0) of the reading's MSD; 0 past it.
  char MsdCrka(int32_t r, int32_t k) const;
  uint32_t Lema(int32_t r) const;
  // The class letter and the kind letter of element k's first sense (0 when
  // it has none).
  char RazredPomena(int32_t k) const;
  char VrstaPomena(int32_t k) const;
  // The unit's semantic data, and the count of its arguments (0 without).
  bool Pomenski() const { return u.imaPomenskePodatke != 0; }
  int32_t Argumentov() const;

  // ---- Words ----------------------------------------------------------------------
  // The unit's start word, the word before it and the word after it against
  // a literal (false outside the sentence).
  bool Beseda(const char *literal) const;
  bool Prejsnja(const char *literal) const;
  bool Naslednja(const char *literal) const;

  // ---- Shared steps of the rules --------------------------------------------------
  // The leaf of the unit in mode m (element k, -1 the mode's default).
  bool List(int32_t nacin, int32_t element = -1);
  // The 12 letters of x unified with the unit's agreement letters.
  bool Zdruzi(char *x);
  // The member step on element k's reading with flag f: true when it lets
  // the unit stay.
  bool Clen(int32_t element, int32_t zastavica = 0);
  // Agreement lock, flag test, conjunction penalty.
  bool Zaklep() const;
  bool TestZastavic() const;
  void KaznVeznika();
  // Appends the node text, the leaf and `zapri` ")" brackets.
  bool Vozel(const char *glava, int32_t nacin, int32_t zapri, int32_t element = -1);
};

// Whether the clause kind lets the unit come at all.
bool PrepustiEnotoStavku(const JzEnotaStavka &e);

// The rules by unit code.
int32_t EnotaPOU(JzEnotaStavka &e);
int32_t EnotaGOS(JzEnotaStavka &e);
int32_t EnotaGVE(JzEnotaStavka &e);
int32_t EnotaGPO(JzEnotaStavka &e);
int32_t EnotaIGP(JzEnotaStavka &e);
int32_t EnotaIGR(JzEnotaStavka &e);
int32_t EnotaIGS(JzEnotaStavka &e);
int32_t EnotaIGM(JzEnotaStavka &e);
int32_t EnotaGDE(JzEnotaStavka &e);
int32_t EnotaGNT(JzEnotaStavka &e);
int32_t EnotaGND(JzEnotaStavka &e);
int32_t EnotaGNP(JzEnotaStavka &e);
int32_t EnotaGNL(JzEnotaStavka &e);
int32_t EnotaGPR(JzEnotaStavka &e);
int32_t EnotaGSE(JzEnotaStavka &e);
int32_t EnotaGDB(JzEnotaStavka &e);
int32_t EnotaGPT(JzEnotaStavka &e);
int32_t EnotaGDX(JzEnotaStavka &e);
int32_t EnotaGNE(JzEnotaStavka &e);
int32_t EnotaPRV(JzEnotaStavka &e);
int32_t EnotaPRS(JzEnotaStavka &e);
int32_t EnotaCLK(JzEnotaStavka &e);
int32_t EnotaPVP(JzEnotaStavka &e);
int32_t EnotaOPR(JzEnotaStavka &e);
int32_t EnotaPDX(JzEnotaStavka &e);
int32_t EnotaVEZ(JzEnotaStavka &e);
int32_t EnotaVPR(JzEnotaStavka &e);
int32_t EnotaMED(JzEnotaStavka &e);
int32_t EnotaNOS(JzEnotaStavka &e);
int32_t EnotaPPD(JzEnotaStavka &e);
int32_t EnotaLOC(JzEnotaStavka &e);
