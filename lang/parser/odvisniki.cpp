// JzAnaliza1, subordinate clauses as constituents (lang/parser/analiza1.h
// lists its files): each new clause candidate that can fill a slot of
// another clause (an object, reported speech, an adverbial, a relative
// clause, a comparison) becomes a phrase that names it by reference, with
// its equivalent alternatives, and chains of such clauses that follow one
// another and fill the same slot are stored as well.
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "lang/parser/analiza1.h"
#include "lang/parser/drevo.h"
#include "lang/parser/kandidati.h"

namespace {

// The kinds a clause can fill: the constituent's level, the longest chain
// (0: five clauses), the opening and the three continuation references,
// the closing, the weights and the flags its first word's unit gets.
struct T_VRSTA_ODVISNIKA {
  uint8_t raven;
  // Counts the first clause too: 1 forbids any continuation, 2 allows one.
  int32_t najdaljsaVeriga;
  const char *odpiranje;
  // Indexed by the form chosen in Dodaj: 0 writes ':', 1 writes '-', 2 writes '+'.
  const char *nadaljevanja[3];
  const char *zapiranje;
  // navadnaUtez goes with the '-' form, utezA or utezB with '+', and bonusPo912 with the case that
  // would be '+' but follows a clause of member kind 9 or 12. koncnaUtez is charged when a chain
  // is closed, and a zero there also forbids storing some chains.
  int64_t navadnaUtez, utezA, utezB, bonusPo912, koncnaUtez;
  uint32_t zastaviceEnote;
};

// The row index is the kind number k used by the switch in Zgradi, the tests in Dodaj and
// JeOdvisnikVrste, so rows cannot be reordered. Opening plus closing leave one bracket open; each
// continuation adds two and closes two; the last one is closed when the chain is stored. Kind 0
// with clause 3, alternative 5 and continuation 7 gives "(-ODVp:(@3,5),(-ODVp:(@7)))".
const T_VRSTA_ODVISNIKA kVrste[] = {
    {100,
     0,
     "(-ODVp:(@%d",
     {",(-ODVp:(@%d", ",(-ODVp-(@%d", ",(-ODVp+(@%d"},
     ")",
     -100000,
     -100000,
     -1000000000,
     1000,
     -5000000,
     6},
    {102,
     0,
     "(-GOV:(-ODVv:(@%d",
     {",(-ODVv:(@%d", ",(-ODVv-(@%d", ",(-ODVv+(@%d"},
     "))",
     -100000,
     -10000000,
     -1000000000,
     1000,
     -50000000,
     6},
    {101,
     0,
     "(-PDOx:(-ODVd:(@%d",
     {",(-ODVd:(@%d", ",(-ODVd-(@%d", ",(-ODVd+(@%d"},
     "))",
     -100000,
     -100000,
     -1000000000,
     1000,
     -50000000,
     6},
    {24,
     1,
     "(-PRP:(-ODVd:(@%d",
     {",(-ODVd:(@%d", ",(-ODVd-(@%d", ",(-ODVd+(@%d"},
     "))",
     -100000,
     -10000000,
     -1000000000,
     1000,
     0,
     4},
    {101,
     0,
     "(-PDOg:(-ODVd:(@%d",
     {",(-ODVd:(@%d", ",(-ODVd-(@%d", ",(-ODVd+(@%d"},
     "))",
     -100000,
     -90000000,
     -1000000000,
     1000,
     0,
     4},
    {20,
     0,
     "(-ODVr:(@%d",
     {",(-ODVr:(@%d", ",(-ODVr-(@%d", ",(-ODVr+(@%d"},
     ")",
     -100000,
     -90000000,
     -1000000000,
     1000,
     -5000000,
     2},
    {103,
     2,
     "(-ODVo:(@%d",
     {",(-ODVo:(@%d", ",(-ODVo-(@%d", ",(-ODVo+(@%d"},
     ")",
     -100000,
     -10000000,
     -1000000000,
     1000,
     0,
     6},
    {104,
     1,
     "(-ODVo:(@%d",
     {",(-ODVo:(@%d", ",(-ODVo-(@%d", ",(-ODVo+(@%d"},
     ")",
     -100000,
     -10000000,
     -1000000000,
     1000,
     0,
     6},
    {105,
     0,
     "(-ODVp:(@%d",
     {",(-ODVp:(@%d", ",(-ODVp-(@%d", ",(-ODVp+(@%d"},
     ")",
     -100000,
     -100000,
     -1000000000,
     1000,
     -5000000,
     4},
    {30,
     1,
     "(-KOM:(-ODVk:(@%d",
     {",(-ODVk:(@%d", ",(-ODVk-(@%d", ",(-ODVk+(@%d"},
     "))",
     -100000,
     -90000000,
     -1000000000,
     1000,
     0,
     4},
};
constexpr int32_t STEVILO_VRST = 10;
constexpr int32_t NAJVEC_VERIGE = 5;
// Alternatives past this number are still marked as such, just not written into the text.
constexpr int32_t NAJVEC_NASTETIH_ALTERNATIV = 30;
constexpr uint8_t RAVEN_J = 106;  // 'j': a comparison stored for each of three cases
// Bits of a candidate's clause-number field while the chains are built.
constexpr int32_t ODVISNIK_ALTERNATIVA = 1;
// Phrase-state flags the kinds set.
constexpr uint8_t ZVEZA_VPRP = 0x20;   // flags B: a predicative "VPRp" head
constexpr uint8_t ZVEZA_LOCZO = 0x80;  // flags C: the clause holds a "LOCzo" connective

// Both zero and '-' stand for a letter that is not set.
bool Nastavljena(char c) { return c && c != '-'; }
// Two letters agree when either is unset or they are equal.
bool Skladni(const char *x, const char *y, int32_t n) {
  for (int32_t k = 0; k < n; ++k)
    if (Nastavljena(x[k]) && Nastavljena(y[k]) && x[k] != y[k]) return false;
  return true;
}

// Keeps no data of its own beyond the reference. Its working marks live in the candidates'
// stevilkaStavka field: bit 0 for alternatives of a chain's first clause, bit d for those of the
// continuation added at depth d.
class JzOdvisniki {
 public:
  explicit JzOdvisniki(JzAnaliza1 &a) : a_(a) {}
  void Zgradi(int32_t prvi, int32_t konec);
  void Dodaj(int32_t n, int32_t k, char crka, T_STANJE_ANALIZE_S *s, int32_t *veriga, int32_t d,
             int32_t nacin, int32_t utez);

 private:
  T_KANDIDAT_STAVKA &K(int32_t i) { return a_.kandidati[i]; }
  const char *T(int32_t i) const { return BesediloKandidata(a_, i); }
  bool Sl() const { return a_.jezik == TJT_JEZIK_SL; }
  bool Ustavi() const { return a_.prekinjeno || a_.prekoracitev; }
  // True when the text was appended. DodajNiz is given the same overflow flag that Ustavi reads,
  // so an overflow reported there also ends the loops.
  bool Dodaj(T_STANJE_ANALIZE_S *s, const char *niz) { return s->DodajNiz(niz, &a_.prekoracitev) == 0; }
  bool Sprejme(int32_t i, int32_t k, char crka, int32_t nadaljevanje) {
    char c = crka;  // the test may hand back a letter; the caller's stays
    return a_.JeOdvisnikVrste(i, k, &c, nadaljevanje) != 0;
  }
  // Subject agreement letters 0, 1 and 3 of the clause state.
  bool EnakeCrkeOsebka(int32_t i, int32_t h) {
    const char *x = K(i).stanje.crke, *y = K(h).stanje.crke;
    for (int32_t p : {0, 1, 3})
      if (Nastavljena(x[p]) && x[p] != y[p]) return false;
    return true;
  }
  // A node of the text matched through the IGP barrier.
  int32_t Najdi(const char *t, const char *vzorec) {
    return PoisciVPoddrevesu(t, vzorec, "IGP", nullptr, nullptr, 0);
  }
  // The "VEZod" connective of the text that has word positions.
  bool VeznikZBesedami(const char *t) {
    const int32_t o = Najdi(t, "VEZod");
    int32_t p;
    // The match is at the code itself, two characters after its '(', so the step back hands over
    // the whole node. One collected index is enough to say yes.
    return o >= 2 && t[o - 2] == '(' && ZberiIndekseBesed(t + o - 2, &p, 1, ZBERI_VSE, nullptr) > 0;
  }
  // Its subtree is followed by "," and an "ODV" subtree.
  bool VeznikPredOdvisnikom(const char *t) {
    const int32_t o = Najdi(t, "VEZod");
    if (o < 2 || t[o - 2] != '(') return false;
    const char *za = t + o - 2 + DolzinaPoddrevesa(t + o - 2, 0);
    return za[0] == ',' && za[1] == '(' && UstrezaKodi(za + 1, "ODV");
  }
  bool JeCe(int32_t p) { return a_.JeBeseda(p, "&ccaron;e") != 0; }
  void Shrani(T_STANJE_ANALIZE_S *s, const int32_t *veriga, int32_t d);

  JzAnaliza1 &a_;
};

void JzOdvisniki::Zgradi(int32_t prvi, int32_t konec) {
  if (!a_.kandidati || prvi < 0 || konec > a_.steviloKandidatov || prvi >= konec) return;
  // Clears the new candidates only. Older ones can still continue a chain, and Dodaj clears the
  // depth bits it needs itself.
  for (int32_t i = prvi; i < konec; ++i) K(i).stevilkaStavka = 0;
  RKazalec<T_STANJE_ANALIZE_S> stanje;
  if (stanje.Ustvari() != 0) SproziIzjemo(IZJEMA_POMNILNIK);
  T_STANJE_ANALIZE_S *s = stanje.Vrni();
  for (int32_t i = prvi; i < konec && !Ustavi(); ++i) {
    const char *t = T(i);
    // An alternative found under any kind is skipped for all kinds. Clauses with flag 0x800
    // normally serve only as continuations, so they do not open a chain unless their fourth-offset
    // letter is 'C'.
    if ((K(i).stevilkaStavka & ODVISNIK_ALTERNATIVA) ||
        ((K(i).stanje.zastavice & 0x800) && ZnakDrevesa(t, 4) != 'C'))
      continue;
    for (int32_t k = 0; k < STEVILO_VRST && !Ustavi(); ++k) {
      // Filled in by the acceptance test and then handed to every later test of this chain, so
      // alternatives and continuations are judged against the same letter.
      char crka = 0;
      if (!a_.JeOdvisnikVrste(i, k, &crka, 0)) continue;
      const T_VRSTA_ODVISNIKA &v = kVrste[k];
      const T_KANDIDAT_STAVKA &c = K(i);
      std::memset(static_cast<void *>(s), 0, sizeof *s);
      s->ohranjenaEnota = -1;
      s->parnaEnota = -1;
      s->raven = v.raven;
      s->ocena = c.ocena;
      const char *odpiranje = v.odpiranje;
      const char z6 = ZnakDrevesa(t, 6);
      char *f1 = s->znacilke1;
      switch (k) {
        case 0:
        case 8:
          if (c.vrsta[3] == 'j') s->ocena += 1000;
          break;
        case 1:
          if (c.vrsta[3] == 'j') s->ocena += 1000;
          if (ZnakDrevesa(t, 4) == 'C') s->ocena -= 500000000;
          break;
        case 2:
          if (z6 == 'i') s->ocena -= 10000000;
          break;
        case 3:
          if (ZnakDrevesa(t, 8) != 'b') s->ocena += 1000000000;
          if (z6 == 'i') s->ocena -= 10000000;
          if (!Vsebuje(t, "(-LOCzv:")) {
            // Has as many brackets as the table's opening, so the same closing text still fits.
            odpiranje = "(-PRP:(-ODVd-(@%d";
            s->ocena -= 10000000;
          }
          break;
        case 5: s->ocena += 80000000; break;
        case 7:
          if (Sl()) {
            const char *saz = std::strstr(t, "SAZe");
            if (saz && std::strlen(saz) > 5 && saz[5] == 'm') {
              // This level makes Shrani store the phrase once for each of three case letters.
              s->raven = RAVEN_J;
              f1[1] = 'e';
              f1[2] = 't';
            }
          }
          break;
        case 9: s->ocena -= ZnakDrevesa(t, 4) == 'C' ? 10000000 : 50000000; break;
        default: break;
      }
      // Index 2 is the case letter, which Shrani varies; the clause's own letter there is not
      // taken over.
      const auto Kopiraj = [&] {
        f1[0] = c.stanje.crke[0];
        f1[1] = c.stanje.crke[1];
        f1[2] = 0;
        f1[3] = c.stanje.crke[3];
      };
      if (k == 2) {
        if (z6 == 'a' || z6 == 'c' || z6 == 'j')
          std::memset(f1, 0, 4);
        else
          Kopiraj();
      } else if (k == 3) {
        Kopiraj();
        f1[15] = z6;
      } else if (k == 5) {
        char z[3];
        // The helper returns three packed letters, which go to places 0, 1 and 3 around the case
        // letter.
        a_.VrniZnacilkeStavka(i, z);
        f1[0] = z[0];
        f1[1] = z[1];
        f1[3] = z[2];
      } else if (k == 6 || k == 7) {
        std::memcpy(f1, c.stanje.crke, DOLZINA_CRK_STAVKA);
        s->izbiraZnacilk = 0;
        // Must follow the memcpy, which would otherwise overwrite the case letter with the
        // clause's own.
        f1[2] = k == 6 ? 'i' : 't';
        if (z6 != '1') f1[0] = 's', f1[1] = 'e', f1[3] = 't';
      }
      if (c.stanje.oblika & 0x04) s->zastavice = 4;
      if (Sl() && Vsebuje(t, "(-JED:(-VPRp")) s->zastavice2 |= ZVEZA_VPRP;
      char niz[64];
      std::snprintf(niz, sizeof niz, odpiranje, i);
      if (!Dodaj(s, niz)) break;
      // Equivalent later clauses are alternatives: listed after it (but
      // for comparisons), and not made constituents of their own.
      char crkeI[3];
      if (k == 5) a_.VrniZnacilkeStavka(i, crkeI);
      int32_t nastetih = 0;
      // Searching only later candidates is enough, because the outer loop runs upwards and skips
      // those already marked. Same span and acceptance are required throughout; kinds 4, 5 and 9
      // do not compare the kind bytes, and kind 5 wants compatible letters instead.
      for (int32_t h = i + 1; h < konec; ++h) {
        const T_KANDIDAT_STAVKA &e = K(h);
        if (e.prvaBeseda != c.prvaBeseda || e.koncnaBeseda != c.koncnaBeseda || !Sprejme(h, k, crka, 0))
          continue;
        if (k != 4 && k != 5 && k != 9 && std::memcmp(e.vrsta, c.vrsta, 4) != 0) continue;
        if ((k == 2 || k == 3) && !EnakeCrkeOsebka(i, h)) continue;
        if (k == 5) {
          char crkeH[3];
          a_.VrniZnacilkeStavka(h, crkeH);
          if (!Skladni(crkeI, crkeH, 3)) continue;
        }
        // Marked before the limit is checked, so a 31st alternative is left out of the text but
        // still does not become a phrase of its own.
        K(h).stevilkaStavka |= ODVISNIK_ALTERNATIVA;
        if (k == 9 || nastetih >= NAJVEC_NASTETIH_ALTERNATIV) continue;
        std::snprintf(niz, sizeof niz, ",%d", h);
        if (!Dodaj(s, niz)) break;
        ++nastetih;
      }
      if (!Dodaj(s, v.zapiranje)) break;
      if (k == 2 && Vsebuje(t, "(-LOCzo")) s->zastavice3 |= ZVEZA_LOCZO;
      // The chain starts with this clause alone. Mode 0 ensures that the single clause is itself
      // stored once its continuations have been tried, unless building stops first.
      int32_t veriga[NAJVEC_VERIGE + 1] = {i};
      Dodaj(konec, k, crka, s, veriga, 1, 0, 0);
    }
  }
}

void JzOdvisniki::Shrani(T_STANJE_ANALIZE_S *s, const int32_t *veriga, int32_t d) {
  // The phrase covers everything from the start of the first clause to the end of the last.
  const int32_t zacetek = K(veriga[0]).prvaBeseda, konec = K(veriga[d - 1]).koncnaBeseda;
  if (s->raven != RAVEN_J) {
    a_.DodajZvezo(zacetek, konec, s, -1, veriga, d, 0, 0);
    return;
  }
  const char sklon = s->znacilke1[2];
  for (char c : {'d', 'r', 't'}) {
    s->znacilke1[2] = c;
    if (a_.DodajZvezo(zacetek, konec, s, -1, veriga, d, 0, 0) < 0) break;
  }
  // Dodaj goes on using the same state after this call, so the case letter has to be put back.
  s->znacilke1[2] = sklon;
}

// Extends the chain depth first: each fitting continuation is appended, the method calls itself,
// then text length and score are rolled back. Longer chains are therefore stored before the
// shorter ones they grew from. nacin tells how the last link was attached and decides whether and
// at what cost the chain may end there; utez describes the connective of the last link.
void JzOdvisniki::Dodaj(int32_t n, int32_t k, char crka, T_STANJE_ANALIZE_S *s, int32_t *veriga, int32_t d,
                        int32_t nacin, int32_t utez) {
  const T_VRSTA_ODVISNIKA &v = kVrste[k];
  const int32_t zadnji = veriga[d - 1];
  const int32_t konecZadnjega = K(zadnji).koncnaBeseda;
  if (d < NAJVEC_VERIGE && (v.najdaljsaVeriga == 0 || v.najdaljsaVeriga > d)) {
    // Each depth has its own bit, from 1 to 4, so marks set deeper down do not disturb those of
    // this level, and bit 0 stays with Zgradi.
    const int32_t bit = 1 << d;
    // Only clauses starting where the last one ends can continue it, so only their marks need
    // clearing. After a clause with end position 5, those with start position 5 are considered.
    for (int32_t j = 0; j < n; ++j)
      if (K(j).prvaBeseda == konecZadnjega) K(j).stevilkaStavka &= ~bit;
    const int64_t ocena = s->ocena;
    const uint64_t dolzina = s->dolzinaBesedila;
    int32_t poskusov = 0;
    // Taken from the state, so in kind 5 each continuation is compared with the letters of the
    // first clause, not with those of the link before it.
    char crkeStanja[3] = {s->znacilke1[0], s->znacilke1[1], s->znacilke1[3]};
    for (int32_t j = 0; j < n && !Ustavi(); ++j) {
      const T_KANDIDAT_STAVKA &c = K(j);
      const char *t = T(j);
      const bool vez800 = (c.stanje.zastavice & 0x800) != 0;
      if ((c.stevilkaStavka & bit) || c.prvaBeseda != konecZadnjega || !(vez800 || Vsebuje(t, "(-LOCzv:")) ||
          !Sprejme(j, k, crka, 1))
        continue;
      const T_KANDIDAT_STAVKA &z = K(zadnji);
      const char *tz = T(zadnji);
      if (k == 1 && std::memcmp(c.vrsta, z.vrsta, 3) != 0 && ZnakDrevesa(tz, 4) != 'C' &&
          ZnakDrevesa(t, 4) != 'C')
        continue;
      char crkeJ[3];
      if (k == 5) {
        a_.VrniZnacilkeStavka(j, crkeJ);
        if (!Skladni(crkeStanja, crkeJ, 3)) continue;
      }
      if (k == 8 && std::memcmp(c.vrsta, z.vrsta, 4) != 0) continue;
      // The first continuation tried is free; each later one costs a flat 100000000, which does
      // not grow with the number of tries.
      s->ocena = ocena + c.ocena - (poskusov++ > 0 ? 100000000 : 0);
      const int32_t prvi = veriga[0];
      if (k == 1) {
        // On the first link this gives back the 500000000 that Zgradi took from a kind 1 chain
        // opening with a 'C' clause.
        if (ZnakDrevesa(T(prvi), 4) == 'C') s->ocena += 500000000;
        if (ZnakDrevesa(t, 4) == 'C' && vez800 && Vsebuje(t, "(-GNE")) s->ocena += 100000000;
        // Lowers a continuation that brings in "če" (or "in če") after its start position when the
        // first clause has "če" in neither of its first two positions.
        if (Sl() && Vsebuje(t, "(*VPRa-") && Najdi(t, "LOCzv:") > 0 &&
            (JeCe(c.prvaBeseda + 1) || (a_.JeBeseda(c.prvaBeseda + 1, "in") && JeCe(c.prvaBeseda + 2))) &&
            !JeCe(K(prvi).prvaBeseda) && !JeCe(K(prvi).prvaBeseda + 1))
          s->ocena -= 500000000;
      } else if (k == 5) {
        s->ocena += 81000000;
      } else if (k == 6) {
        s->ocena -= 1000000;
      } else if (k == 0 && z.vrsta[2] == 'g' && c.vrsta[2] == 'p') {
        s->ocena -= 10000000;
      }
      const bool veznik = VeznikZBesedami(t);
      // Passed on to the next level, where only the value 2 matters: neither flag 0x800 nor a
      // connective with word positions. A '+' link following such a clause costs another
      // 300000000.
      const int32_t naslednjaUtez = vez800 ? (veznik ? 3 : 4) : (veznik ? 1 : 2);
      const bool po912 = z.stanje.vrstaClena == 9 || z.stanje.vrstaClena == 12;
      const bool predOdvisnikom = k == 2 && VeznikPredOdvisnikom(t);
      int32_t oblika = 0;
      // The form depends on what precedes. After member kind 9 or 12, or when the connective is
      // followed by an ODV node in kind 2, the link stays ':' and gains 1000. Otherwise it becomes
      // '+' and pays utezA, or utezB if the candidate carries the tested flags: in kind 0 that is
      // 100000 against 1000000000.
      if (vez800 && Najdi(t, "LOCzv:") > 0 && (Vsebuje(t, "(-VEZpv-") || Vsebuje(t, "(-VEZpl-"))) {
        if (po912 || predOdvisnikom) {
          s->ocena += v.bonusPo912;
        } else {
          const uint16_t b = k == 1 ? KANDIDAT_VEZNIK | KANDIDAT_VPR : KANDIDAT_VEZNIK;
          s->ocena += (c.zastavice & b) ? v.utezB : v.utezA;
          if (utez == 2) s->ocena -= 300000000;
          oblika = 2;
        }
      } else if (vez800 && (po912 || predOdvisnikom)) {
        s->ocena += v.navadnaUtez;
        oblika = 1;
      }
      // Changes only the written form; the weight added above stays in the score.
      if (k == 5 && (c.zastavice & KANDIDAT_VEZNIK)) oblika = 0;
      char niz[64];
      std::snprintf(niz, sizeof niz, v.nadaljevanja[oblika], j);
      if (Dodaj(s, niz)) {
        // Equivalent continuations are marked so that the loop does not try them again. Unlike
        // alternatives of the first clause, they are not listed in the text.
        for (int32_t h = j + 1; h < n; ++h) {
          const T_KANDIDAT_STAVKA &e = K(h);
          if (e.prvaBeseda != c.prvaBeseda || e.koncnaBeseda != c.koncnaBeseda || !Sprejme(h, k, crka, 1))
            continue;
          if (k == 5) {
            char crkeH[3];
            a_.VrniZnacilkeStavka(h, crkeH);
            if (!Skladni(crkeJ, crkeH, 3)) continue;
          } else if (k != 4) {
            if (std::memcmp(e.vrsta, c.vrsta, 4) != 0) continue;
            if ((k == 2 || k == 3) && !EnakeCrkeOsebka(j, h)) continue;
          }
          K(h).stevilkaStavka |= bit;
        }
        if (Dodaj(s, "))")) {
          veriga[d] = j;
          // A link with flag 0x800 lets the chain end without extra cost. Mode 2 is the costly
          // ending for kind 2 with letter 'n' or 'c' and "[/]" in the text; everything else gets
          // mode 1.
          const int32_t naslednjiNacin = vez800                                                        ? 0
                                         : k == 2 && (crka == 'n' || crka == 'c') && Vsebuje(t, "[/]") ? 2
                                                                                                       : 1;
          Dodaj(n, k, crka, s, veriga, d + 1, naslednjiNacin, naslednjaUtez);
        }
      }
      // Cutting the length back removes the link and everything appended after it, ready for the
      // next candidate.
      s->dolzinaBesedila = dolzina;
      s->ocena = ocena;
      // Outside Slovene only the first continuation that passes the tests is followed.
      if (!Sl()) break;
    }
  }
  if (Ustavi()) return;
  // Kinds whose koncnaUtez is zero store a chain only in mode 0. The others may also end in mode 1
  // for koncnaUtez or in mode 2 for 500000000: in kind 2 that is 50000000 against 500000000.
  if (nacin == 0 || v.koncnaUtez != 0) {
    const int64_t ocena = s->ocena;
    const uint64_t dolzina = s->dolzinaBesedila;
    if (Dodaj(s, ")")) {
      if (nacin == 2) s->ocena -= 500000000;
      if (nacin == 1) s->ocena += v.koncnaUtez;
      Shrani(s, veriga, d);
    }
    s->ocena = ocena;
    s->dolzinaBesedila = dolzina;
  }
  // Runs only at the outermost level, after all chains from this first clause. The flags are added
  // to those the unit already has, so several kinds can contribute.
  if (d == 1) {
    const T_KANDIDAT_STAVKA &c = K(veriga[0]);
    const int64_t i = c.seznam;
    if (a_.seznamA && a_.enote && i >= 0 && i < a_.dolzinaSeznamovKandidatov) {
      const int32_t u = a_.seznamA[i];
      if (u >= 0 && u < a_.steviloEnot) a_.enote[u].zastavice |= v.zastaviceEnote;
    }
  }
}

}  // namespace

int32_t JzAnaliza1::ZgradiOdvisnike(int32_t prvi, int32_t konec) {
  JzOdvisniki(*this).Zgradi(prvi, konec);
  return 0;
}

// Lets a chain be continued from a state the caller prepared. The state's text must have one
// bracket still open, and veriga needs room for five entries whatever globina is, because deeper
// levels write into it. Invalid arguments are ignored, and the result is 0 either way.
int32_t JzAnaliza1::DodajOdvisnik(int32_t konec, int32_t vrsta, char crka, T_STANJE_ANALIZE_S *stanje,
                                  int32_t *veriga, int32_t globina, int32_t nacin, int32_t utez) {
  if (vrsta < 0 || vrsta >= STEVILO_VRST || !stanje || !veriga || globina < 1 || globina > NAJVEC_VERIGE ||
      !kandidati || konec > steviloKandidatov)
    return 0;
  for (int32_t d = 0; d < globina; ++d)
    if (veriga[d] < 0 || veriga[d] >= steviloKandidatov) return 0;
  JzOdvisniki(*this).Dodaj(konec, vrsta, crka, stanje, veriga, globina, nacin, utez);
  return 0;
}

// Writes exactly three letters without a terminator, so the buffer is no string. Whatever cannot
// be determined stays zero, which Skladni accepts against any letter.
void JzAnaliza1::VrniZnacilkeStavka(int32_t kandidat, char *crke) {
  crke[0] = crke[1] = crke[2] = 0;
  if (!kandidati || kandidat < 0 || kandidat >= steviloKandidatov) return;
  const T_KANDIDAT_STAVKA &c = kandidati[kandidat];
  const char *t = BesediloKandidata(*this, kandidat);
  if (const char *prz = std::strstr(t, "(-PRZ")) {
    crke[0] = ZnakDrevesa(prz, 6);
    crke[1] = ZnakDrevesa(prz, 5);
    return;
  }
  const char z6 = ZnakDrevesa(t, 6);
  if (!z6) return;
  // The letter at offset 6 of the clause says which node to look for, by the mark that follows its
  // bracket: '1' searches for "(1". If the first hit is a DST node, the next one is taken instead.
  const char vzorec[3] = {'(', z6, 0};
  const char *p = std::strstr(t, vzorec);
  if (p && ImaNaMestu(p, 2, "DST")) p = std::strstr(p + 1, vzorec);
  if (!p) return;
  if (ImaNaMestu(p, 2, "OSB")) {
    crke[0] = c.stanje.crke[0], crke[1] = c.stanje.crke[1], crke[2] = c.stanje.crke[3];
  } else if (ImaNaMestu(p, 2, "PR4") || ImaNaMestu(p, 2, "PRD")) {
    // The second group of letters has the same layout 24 places further on: 0, 1 and 3 become 24,
    // 25 and 27. This test must stand before the general "PR" one, which would match these codes
    // too.
    crke[0] = c.stanje.crke[24], crke[1] = c.stanje.crke[25], crke[2] = c.stanje.crke[27];
  } else if (ImaNaMestu(p, 2, "PR")) {
    const int32_t o = PoisciVPoddrevesu(p, "OSZ", nullptr, nullptr, nullptr, 0);
    if (o > 0)
      crke[0] = ZnakDrevesa(p + o, 5), crke[1] = ZnakDrevesa(p + o, 4), crke[2] = ZnakDrevesa(p + o, 6);
  }
}
