// Closing a phrase: adjective units. A "PRS" unit opens or continues the
// adjective group in front of the noun to come, or opens a new coordinated
// part; a "DPS" unit completes an adjective node already written.
#include <cstring>

#include "lang/parser/drevo.h"
#include "lang/parser/zakljucek.h"

// Adds a PRM node beside the adjective written last. It goes by the text itself: the last opening
// bracket must belong to a PRS node in an open group, or to a PRV node when only the outer 0x04
// bit is set.
int32_t ZakljuciDPS(JzZakljucek &z) {
  T_STANJE_ANALIZE_S &c = z.c;
  const bool skupina = c.zastavice3 & 0x04;
  const bool predSkupino = c.zastavice2 & 0x04;
  // Exactly one of the two group bits must be set; both or neither refuses the unit.
  if ((c.zastavice & 0x04) || skupina == predSkupino || (c.zastavice4 & 0x04) || z.L(17) != 'm') return 0;
  const char *t = z.Besedilo();
  const char *zadnji = std::strrchr(t, '(');
  if (!zadnji) return 0;
  const int32_t q = static_cast<int32_t>(zadnji - t);
  // In "(-PRSs:" starting at q, the label stands at q + 2 and its letter at q + 5, which must
  // equal z.L(21).
  if (!ImaNaMestu(t, q + 2, skupina ? "PRS" : "PRV") || z.Znak(q + 5) != z.L(21)) return 0;
  // In an open group a comma is enough. Otherwise the PRV node is reopened to take a PRF node, and
  // the two brackets added further down close PRF and PRV again.
  if (skupina) {
    if (!z.Dodaj(',')) return 0;
  } else if (!z.OdstraniZaklepaj() || !z.Dodaj(",(-PRF:")) {
    return 0;
  }
  if (!z.Dodaj("(-PRM") || !z.Dodaj(z.L(15)) || !z.Dodaj(':') || !z.List() || !z.Dodaj(')')) return 0;
  if (!skupina && !z.Dodaj("))")) return 0;
  if (!z.Zdruzi()) return 0;
  z.Ocena(10000000);
  return 1;
}

// Chooses between opening an adjective group, continuing the open one and starting a new
// coordinated part, then writes the adjective's node in that place. C 0x04 marks the group as open
// until the noun arrives, when Umesti writes the closing bracket.
int32_t ZakljuciPRS(JzZakljucek &z) {
  T_STANJE_ANALIZE_S &c = z.c;
  uint8_t &A = c.zastavice, &B = c.zastavice2, &C = c.zastavice3;
  uint16_t &D = c.zastavice4;
  const char l15 = z.L(15), l17 = z.L(17);
  if ((A & 0x04) || (C & 0x01)) return 0;
  if (c.vrsta == 42) {
    if (l17 != 'm') return 0;
    c.vrsta = 0;
  }
  if (l17 == 'l' && (z.PrviZnak(z.u.zacetek) == 'l' || z.PrviZnak(z.u.zacetek) == 'L')) return 0;
  if (l15 == 'v') c.razred = 1;
  // After a CLN node, which sets 0x10 in A, or with vrsta 10, only an 'm' unit is taken.
  if (l17 != 'm' && ((A & 0x10) || c.vrsta == 10)) return 0;
  if (z.Jezik() == TJT_JEZIK_SQ && z.u.razpon == 1 && l17 != 'c' && z.Beseda(z.u.zacetek, "m&euml;"))
    return 0;

  const bool vSkupino = !(D & 0x10) || z.Lastnost(11) || z.L(22) == 'd' || (B & 0x10);
  if (vSkupino && !(C & 0x04)) {
    if (!(B & 0x04)) {
      if (!(A & 0x10)) {
        // Text can be added at the end unless a particle stands there. In that case PRF is
        // inserted at the stored place, and the comma separates the particle, now inside it, from
        // the adjective.
        if (!(A & 0x40) || (D & 0x04) || z.Dolzina() == 0) {
          if (z.Dolzina() != 0 && !(D & 0x08) && !z.Dodaj(',')) return 0;
          c.mestoVstavljanja = z.Dolzina();
          if (!z.Dodaj("(-PRF:")) return 0;
        } else if (!z.Vstavi(c.mestoVstavljanja, "(-PRF:") || !z.Dodaj(',')) {
          return 0;
        }
        c.odprtihOklepajev += 1;
      } else {
        if (z.F(16) == 'n' && z.L(20) == 'n') return 0;
        if (!z.Dodaj(",(-PFR:(-DPF:(-PRF:")) return 0;
        c.odprtihOklepajev += 3;
        B |= 0x04;
      }
      if (!(D & 0x02)) {
        if (c.izbiraZnacilk == 0 && z.L(18) != 'n' && !(D & 0x04)) C |= 0x02;
        if (z.L(19) == 'n') B |= 0x01;
        if (z.L(20) == 'n') C |= 0x01;
      } else {
        if (z.L(19) == 'n') return 0;
        D &= ~0x02;
        // C 0x01 makes the test at the top refuse a further PRS unit, so this group takes no
        // second adjective that way.
        C = (C & ~0x02) | 0x01;
      }
    } else {
      if (z.L(19) == 'n') return 0;
      if (!z.Dodaj(",(-DPF:(-PRF:")) return 0;
      // PFR is already open, so only DPF and PRF are counted here, against three when the group is
      // first opened after a CLN node.
      c.odprtihOklepajev += 2;
      C = (C & ~0x02) | 0x01;
      const char f18 = z.F(18);
      if (c.steviloClenov > 0 && f18 != 'a' && f18 != 'g' && f18 != 'l' && f18 != 'n' && f18 != 's')
        z.Ocena(-80000);
    }
    // A modifier in front of the noun lifts the "no noun now" bit that a
    // particle or a conjunction before it left, as a determiner does: the
    // noun may follow it.
    D &= ~0x0001;
    C |= 0x04;
    A |= 0x01;
  } else if (vSkupino) {
    // The adjective continues the open group.
    if (z.L(16) == 'n' || (z.F(15) == 'n' && z.L(19) == 'n')) return 0;
    // z.F(13) and z.F(15) were left by the previous adjective of the group; after an 'm' one, this
    // unit's letter must be the one it asked for.
    if (z.F(13) == 'm' &&
        (z.F(15) != l15 || (z.Jezik() == TJT_JEZIK_SL && z.R != -1 && z.MsdCrka(z.R, 18) == 'g')))
      return 0;
    if (z.F(18) == 'n' && z.F(13) != 'm') return 0;
    if (!z.Dodaj(',')) return 0;
    const int32_t w = z.u.zacetek + 1;
    // Each of these reasons drops bit 0x02 from C. An ellipsis as the next word, in either
    // spelling, cancels the first of them.
    const bool brez =
        ((C & 0x30) == 0x20 && z.VSegmentu(w) && !z.Beseda(w, "...") && !z.Beseda(w, "&hellip;")) ||
        c.izbiraZnacilk != 0 || z.F(15) == 'n' || (D & 0x04);
    if (brez)
      C &= ~0x02;
    else
      C |= 0x02;
    if ((C & 0x10) && z.F(13) != l17) z.Ocena(-500000000);
    if (z.L(19) == 'n') B |= 0x01;
    if (z.L(20) == 'n') C |= 0x01;
    D &= ~0x0001;
  } else {
    // A new coordinated part.
    if (z.Lastnost(1) == 0 || l15 == 'v' || (z.L(19) == 'n' && z.L(20) == 'n')) return 0;
    // Read before OdpriPriredje and the wipe of znacilke1, while it still describes the finished
    // part.
    const char f17 = z.F(17);
    if (f17 != 'o' && !JzZakljucek::Odprta(f17)) z.Ocena(-10000000);
    if (!z.OdpriPriredje()) return 0;
    std::memset(c.znacilke1, 0, sizeof c.znacilke1);
    z.F(3) = 'r';
    if (!z.Dodaj(',')) return 0;
    c.mestoVstavljanja = z.Dolzina();
    if (!z.Dodaj("(-PFR:(-DPF:(-PRF:")) return 0;
    c.odprtihOklepajev += 3;
    c.steviloClenov = 1;
    // The new part starts as an open group with three brackets. D 0x0001 holds back a noun
    // directly after this adjective; a further adjective clears the bit.
    A = (A & 0x08) | 0x01;
    C = 0x04;
    D = 0x0001;
    B = 0x04;
  }

  // The adjective's own node.
  z.F(13) = l17;
  // Left for the next unit of the group, which compares it with its own letter.
  z.F(15) = z.L(21);
  if (l15 == 'v') {
    if (z.L(22) == 'a') z.Ocena(-1000000);
    if (!z.Dodaj("(-VPRro")) return 0;
    c.znakZaprtja = '*';
  } else {
    if (!z.Dodaj(l17 == 'm' ? "(-PRM" : "(-PRS") || !z.Dodaj(l15)) return 0;
    if (l17 == 'c') {
      const int32_t r = z.Elementov() == 3 ? z.Element(1) : z.Element(0);
      if (z.MsdCrka(r, 0) == 'R' && z.MsdCrka(r, 6) == 'n') {
        // These 0x01 bits end the run: ZakljuciJED refuses a noun on D and ZakljuciPRS another
        // adjective on C.
        c.pomenskeZastavice |= 0x10;
        B |= 0x01;
        C |= 0x01;
        D |= 0x01;
      }
    }
  }
  if (!z.Dodaj(':') || !z.List() || !z.Dodaj(')')) return 0;
  // Unification comes last, so a clash returns 0 after the node has been written and the flags
  // changed.
  return z.Zdruzi() ? 1 : 0;
}
