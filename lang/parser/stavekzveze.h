// The work of one JzAnaliza1::DodajZvezoStavku call: a stored phrase offered
// to the clause built so far. The call decides which clause roles the phrase
// may take; for each it fills a copy of the clause state (its node and the
// phrase's text behind the caller's text, its flags, counters, agreement
// letters and score) and searches on from the phrase's end with the copy.
//
// Every copy appends to the tree text that all states of one clause search
// share, behind the caller's length, so the caller's text is never touched
// and each role starts from it again. The rules are grouped by file:
// stavekzveze.cpp (admission, dispatch and the shared steps),
// stavekzvezeposebne.cpp (the kinds whose role follows from the kind alone,
// and completing a waiting clause), stavekzvezepovedek.cpp (predicate
// parts), stavekzvezeimenske.cpp (noun-like phrases: the first roles),
// stavekzvezeusmeritev.cpp (predicate noun phrases and the order of the case
// roles), stavekzvezeosebek.cpp (subjects), stavekzvezepredmeti.cpp
// (objects, predicative and vocative).
#pragma once

#include <cstdint>

#include "lang/parser/analiza1.h"
#include "lang/parser/stavekskupno.h"

namespace stavekzveze {

// What a rule leaves to the sequence: the next rule, or the end of the call.
enum class Izid { Naprej, Konec };

// Offsets of the four agreement strings in T_STANJE_ANALIZE::crke.
constexpr int32_t UJEMANJE_STAVKA = 0;
constexpr int32_t UJEMANJE_POVEDKOVO = 12;
constexpr int32_t ZNACILKE_1 = 24;
constexpr int32_t ZNACILKE_2 = 36;

// The call's heap block: the copy a role is built in, and room to keep a
// prepared copy that several continuations start from.
struct T_PROSTOR {
  T_STANJE_ANALIZE kopija;
  T_STANJE_ANALIZE hramba;
};

inline bool Odprta(char c) { return c == 0 || c == '-'; }
// A clause stage that names a row of the stage table (or lies where no row is).
inline bool VTabeli(uint8_t stopnja) { return stopnja >= 1 && stopnja <= 199; }
inline bool Clen4do7(uint8_t vrsta) { return vrsta >= 4 && vrsta <= 7; }
inline bool Cakajoca(uint8_t vrsta) { return vrsta == 24 || vrsta == 25 || vrsta == 26 || vrsta == 31; }

class JzZvezaStavka {
 public:
  JzZvezaStavka(JzAnaliza1 &analiza, T_STANJE_ANALIZE *klicatelj, T_PROSTOR *prostor, int32_t sestavnik,
                const char *besedilo, int32_t konec, int32_t enota, int32_t zacetek);

  // Admission and the rules the phrase kind leads to.
  void Izvedi();

  // ---- Kinds whose role follows from the kind (stavekzvezeposebne.cpp) -----
  Izid Dokoncaj();       // a waiting clause of kind 23
  Izid Medmet();         // 29
  Izid Povedkovnik();    // 100, 104
  Izid Prislovna();      // 15, 26
  Izid Navaden();        // 30
  Izid Gol();            // 101
  Izid GolZUjemanjem();  // 102
  Izid Govor();          // 105
  Izid Priredni();       // 106

  // ---- Predicate parts (stavekzvezepovedek.cpp) ------------------------------
  Izid DelPovedka();

  // ---- Noun-like phrases (stavekzvezeimenske.cpp, stavekzvezeusmeritev.cpp) -
  // The whole sequence of kind 0, and of kinds 21 and 23 from their gate.
  Izid Imenska();
  Izid PraviloK();
  Izid PovedkovniPridevnik();
  Izid Pok();
  Izid IzpuscenaGlava();
  Izid Pod();
  Izid Pdl();
  // The case roles from the gate on, and from the routing on.
  Izid VrataVlog();
  Izid Usmeritev();

  // ---- Subjects (stavekzvezeosebek.cpp) ---------------------------------------
  Izid Osebek103();
  Izid OsebekSklona();
  Izid OsebekBrez13();

  // ---- Objects, predicative, vocative (stavekzvezepredmeti.cpp) ---------------
  Izid Pr1();
  // The vocative gate: Naprej with the rules to try next in *naslednji (0
  // none: step W; 1 the vocative; 2 the second first object, then C2).
  Izid VrataZvalnika(int32_t *naslednji);
  Izid Zvalnik();
  Izid ZvalnikBrez13();
  Izid DrugiPr1();
  Izid Pri();
  Izid Prd();
  Izid Pr2();
  Izid Pr3();
  Izid Pr4();

  // ---- Shared steps (stavekzveze.cpp) -------------------------------------------
  // The constituent's phrase feature letter n (1 to 20), and the letters it
  // shows (inner ones while nested, 12 of them).
  char L(int32_t n) const { return n >= 1 && n <= 20 ? c.znacilke1[n - 1] : 0; }
  const char *Izpostavljene() const { return c.izbiraZnacilk ? c.znacilke2 : c.znacilke1; }
  char Sklon() const { return Izpostavljene()[2]; }
  bool P(int32_t lastnost) const;
  // The constituent's text holds the string.
  bool Ima(const char *niz) const;
  // The caller's tree text holds it.
  bool DrevoIma(const char *niz) const;

  void Kopiraj() { *k = *s; }
  void Pomenski();
  // The property-6 step on the copy: false when the role is refused.
  bool Lastnost6();
  // Appends; false after an overflow (the parser's stop flag is then set).
  bool Dodaj(const char *niz);
  bool DodajZnak(char z);
  bool Locilo();
  bool Besedilo();
  bool Zapri(int32_t n);
  // The brackets the constituent's text leaves open.
  int32_t Odprtih() const { return c.odprtihOklepajev > 0 ? c.odprtihOklepajev : 0; }
  // Separator, node, the constituent's text and the brackets it and the
  // node leave open.
  bool Vozlisce(const char *vozlisce);
  // The text under a node just written, and the brackets it and the node
  // leave open; a participial phrase wrapped as an adjective phrase first
  // (its node signs raised when `dvigni`).
  bool Clen(bool pridevniska, bool dvigni);
  void Pocisti();
  void VrsteGlave();
  void ZnakNadaljevanja();
  Izid Nadaljuj();
  bool Zaklep() const;
  bool Zdruzi(int32_t cilj, const char *vir, int32_t n);
  // The complement slot: the first complement sets 0x08, a second 0x20
  // (false when the valency forbids a second).
  bool Dopolnilo();
  // Slovenian: the clause and its valency hold a genitive object slot, but
  // no form letter chose it.
  bool RodilnikBrezOblike() const {
    return jezik == TJT_JEZIK_SL && (s->zastavice & 0x02) && (s->zastaviceVezljivosti & 0x02) &&
           s->sklon1 == 0;
  }
  // The stage step through a column on the copy: false when refused.
  bool Stopnja(int32_t stolpec);
  // The caller's stage has a row that leads nowhere through the column.
  bool StopnjaZaprta(int32_t stolpec) const;
  // Word tests, positions relative to the sentence.
  bool Beseda(int32_t polozaj, const char *literal);
  int32_t PrvaBesedaEnote() const;
  int32_t ZadnjaBeseda() const { return c.konecSkupine - 1; }
  // The position lies in the constituent's segment of the sentence.
  bool VSegmentu(int32_t polozaj) const;
  // A "JED" unit starting at p (first reading valid) agrees with letters 1-3.
  bool UjemajocaJed(int32_t enota) const;

  JzAnaliza1 &a;
  T_STANJE_ANALIZE *s;  // the caller's
  T_STANJE_ANALIZE *k;  // the copy
  T_STANJE_ANALIZE *hramba;
  const T_SESTAVNIK &c;
  const char *t;  // the constituent's text
  int32_t sestavnik, konec, enota, zacetek;
  int32_t jezik;
  uint8_t K;  // the caller's clause kind
  bool vrsta106 = false;
  bool p2, p6, p7, p13;
  // The steps every clause step shares, on the copy.
  JzKorakStavka korak;
};

}  // namespace stavekzveze
