// JzAnaliza1, a stored phrase in a clause: the kinds whose role follows from
// the kind alone, and completing a clause that waits for one phrase
// (lang/parser/analiza1.h lists its files). Each is the only role tried for
// its phrase. A phrase that owes closing brackets gets them before whatever
// the rule closes itself, so that every text stays balanced.
#include <cstring>

#include "lang/parser/pisanje.h"
#include "lang/parser/stavekzveze.h"

namespace stavekzveze {

// Every path returns Konec, so success shows only in the call to Nadaljuj at the end. Each step
// that can fail stands before that call.
Izid JzZvezaStavka::Dokoncaj() {
  // Levels 21 and 23 skip the flag tests. At other levels bit 0x02 of zastavice2 must be set, bit
  // 0x04 of zastavice3 and zastavice4 clear, and letter 14 must not be f.
  const bool vrsta = c.raven == 21 || c.raven == 23;
  if (!vrsta && !((c.zastavice2 & 0x02) && !(c.zastavice4 & 0x04) && !(c.zastavice3 & 0x04) && L(14) != 'f'))
    return Izid::Konec;
  if (L(3) != 't') return Izid::Konec;
  Kopiraj();
  if (!Zaklep() || !Zdruzi(ZNACILKE_1, c.znacilke1, 12)) return Izid::Konec;
  // The waiting clause left its node open.
  if (!Besedilo() || !Zapri(Odprtih() + 1)) return Izid::Konec;
  Pocisti();
  ZnakNadaljevanja();
  k->zastavice |= 0x400000;
  Nadaljuj();
  return Izid::Konec;
}

Izid JzZvezaStavka::Medmet() {
  if (s->oblika || Clen4do7(K) || s->steviloGlagolov || s->crkaPovedka || s->vrstaOsebka) return Izid::Konec;
  // The caller's own state counts the interjection.
  if (p6) {
    // State 0 becomes 1, state 1 stays and state 2 refuses the phrase. The change goes into s
    // before Kopiraj, so it remains even when a later step here fails.
    if (s->stanjeLastnosti6 == 2) return Izid::Konec;
    if (s->stanjeLastnosti6 == 0) s->stanjeLastnosti6 = 1;
  }
  Kopiraj();
  ++k->steviloGlagolov;
  Pocisti();
  k->oblika = 0x80;
  if (!Locilo() || !Dodaj("(-MED:(-IGM:")) return Izid::Konec;
  // The start is taken after the two node heads are written, so DvigniZnakeStevk works on the
  // phrase's own text and leaves the heads alone.
  const uint64_t od = k->dolzinaBesedila;
  if (!Besedilo()) return Izid::Konec;
  DvigniZnakeStevk(k->besedilo, od, k->dolzinaBesedila);
  // Two nodes were opened above, so a phrase that owes one bracket gets three.
  if (!Zapri(Odprtih() + 2)) return Izid::Konec;
  Nadaljuj();
  return Izid::Konec;
}

Izid JzZvezaStavka::Povedkovnik() {
  if ((s->zastavice & 0x20) || (s->zastaviceVezljivosti & 0x08) || K == 9 || Clen4do7(K)) return Izid::Konec;
  if (VTabeli(s->tipStavka)) return Izid::Konec;
  if (RodilnikBrezOblike()) return Izid::Konec;
  Kopiraj();
  Pomenski();
  // Pr2 sets bit 0x02, Pr4 and Prd set 0x08, each after unifying its letters into ZNACILKE_1. Once
  // either bit stands, this phrase is not held to the letters of that earlier object.
  if (!(s->zastavice & 0x0A) && !Zdruzi(ZNACILKE_1, c.znacilke1, 12)) return Izid::Konec;
  ++k->steviloGlagolov;
  if (!Dopolnilo()) return Izid::Konec;
  if (!Locilo()) return Izid::Konec;
  const char *vozlisce = p13 ? "(-PR4:" : "(-PRD:";
  // A pending 0x40 is used up here: the sign goes into the node head as an exclamation mark and
  // the whole of oblika is reset.
  if (s->oblika & 0x40) {
    k->oblika = 0;
    vozlisce = p13 ? "(!PR4:" : "(!PRD:";
  }
  if (!Dodaj(vozlisce) || !Besedilo() || !Zapri(Odprtih() + 1)) return Izid::Konec;
  Pocisti();
  k->zastavice &= ~0x100u;
  if (k->steviloGlagolov > 1) {
    if (a.zastaviceStavka & 0x04) {
      k->vrstaClena = 16;
    } else {
      k->oblika |= 0x04;
      k->vrstaClena = 22;
    }
  }
  ZnakNadaljevanja();
  Nadaljuj();
  return Izid::Konec;
}

Izid JzZvezaStavka::Prislovna() {
  if (s->oblika || Clen4do7(K)) return Izid::Konec;
  // Prislovna, Gol and DelPovedka raise cleni[5] together with the member count. With both at 2 an
  // English clause holds nothing else and takes no third; with counts 2 and 3 it goes on.
  if (jezik == TJT_JEZIK_EN && s->cleni[5] > 1 && s->cleni[5] == s->steviloGlagolov) return Izid::Konec;
  Kopiraj();
  Pomenski();
  if (p6) {
    if (k->stanjeLastnosti6 == 0) k->stanjeLastnosti6 = 1;
    if (k->steviloGlagolov == 0 && k->vrstaOsebka == 2) return Izid::Konec;
  }
  // The amounts add up: kind 9 loses 100100000 in all, kind 12 gains 450000000 net, and other
  // kinds lose 50000000.
  k->ocena += K == 9 ? -100000000 : -50000000;
  if (K == 9) k->ocena -= 100000;
  if (K == 12) k->ocena += 500000000;
  if (k->steviloGlagolov && !Ima("LOCz")) k->ocena -= 300000;
  ++k->steviloGlagolov;
  ++k->cleni[5];
  if (!Locilo() || !Dodaj("(-PDO")) return Izid::Konec;
  // The letter right after the first IRR is copied into the PDO head. Without IRR, or when the
  // text ends there, znak is 0 and n is written. A found letter earns 50000000, which cancels the
  // general deduction above.
  const char *irr = std::strstr(t, "IRR");
  const char znak = irr ? irr[3] : 0;
  if (znak) {
    k->ocena += 50000000;
  } else if (jezik != TJT_JEZIK_EN) {
    k->ocena -= 20000000;
  }
  if (!DodajZnak(znak ? znak : 'n') || !Dodaj(":(-IGR:")) return Izid::Konec;
  const uint64_t od = k->dolzinaBesedila;
  if (!Besedilo()) return Izid::Konec;
  DvigniZnakeStevk(k->besedilo, od, k->dolzinaBesedila);
  if (!Zapri(Odprtih() + 2)) return Izid::Konec;
  Pocisti();
  // The count already includes this phrase, so 11 is given only from the second member of an
  // English clause on.
  if (k->steviloGlagolov < 2 || jezik != TJT_JEZIK_EN)
    k->vrstaClena = Ima("(0PVD:(-IRR") ? 0 : 9;
  else
    k->vrstaClena = 11;
  ZnakNadaljevanja();
  Nadaljuj();
  return Izid::Konec;
}

// Adds no node of its own and leaves score, member count and clause kind untouched; only the
// brackets the phrase owes are closed.
Izid JzZvezaStavka::Navaden() {
  if (s->oblika || Clen4do7(K)) return Izid::Konec;
  Kopiraj();
  if (!Locilo() || !Besedilo() || !Zapri(Odprtih())) return Izid::Konec;
  Nadaljuj();
  return Izid::Konec;
}

namespace {

// The node sign after a particle that asked for it: the first node of the
// text appended from `od` is written "(!".
void ZnakKlicaja(T_STANJE_ANALIZE *k, uint64_t od) {
  // Turns (-PR4: into (!PR4: at the start of the appended text. Text that does not begin with a
  // bracket is left as it is, and the second test keeps the write inside the text.
  if (ZnakBesedila(k->besedilo, k->dolzinaBesedila, static_cast<int64_t>(od)) == '(' &&
      od + 1 < k->dolzinaBesedila)
    k->besedilo[od + 1] = '!';
}

}  // namespace

Izid JzZvezaStavka::Gol() {
  if (Clen4do7(K)) return Izid::Konec;
  if (jezik == TJT_JEZIK_EN && s->steviloGlagolov == 0 && (s->zastavice & 0x800)) return Izid::Konec;
  Kopiraj();
  Pomenski();
  if (p6 && k->stanjeLastnosti6 == 0) k->stanjeLastnosti6 = 1;
  if (K == 9) k->ocena -= 100000000;
  ++k->steviloGlagolov;
  ++k->cleni[5];
  if (!Locilo()) return Izid::Konec;
  // Taken after Locilo, so that ZnakKlicaja looks at the phrase's first character and not at
  // anything Locilo appends.
  const uint64_t od = k->dolzinaBesedila;
  if (!Besedilo() || !Zapri(Odprtih())) return Izid::Konec;
  if (s->oblika & 0x40) {
    k->oblika = 0;
    ZnakKlicaja(k, od);
  }
  Pocisti();
  k->vrstaClena = k->steviloGlagolov > 1 && jezik == TJT_JEZIK_EN ? 11 : 9;
  // The phrase's letters are numbered one higher than those in crke, and letter 3 is left out of
  // the comparison.
  if (L(1) == k->crke[0] && L(2) == k->crke[1] && L(4) == k->crke[3]) k->ocena += 1100;
  ZnakNadaljevanja();
  Nadaljuj();
  return Izid::Konec;
}

Izid JzZvezaStavka::GolZUjemanjem() {
  if ((s->zastavice & 0x20) || (s->zastaviceVezljivosti & 0x08) || K == 9 || Clen4do7(K) ||
      VTabeli(s->tipStavka))
    return Izid::Konec;
  if (RodilnikBrezOblike()) return Izid::Konec;
  Kopiraj();
  if (!Lastnost6()) return Izid::Konec;
  Pomenski();
  if (!(s->zastavice & 0x0A) && !Zdruzi(ZNACILKE_1, c.znacilke1, 12)) return Izid::Konec;
  k->ocena += 100000;
  ++k->steviloGlagolov;
  if (!Dopolnilo()) return Izid::Konec;
  // Index 1 is used once sklon1 is set, index 0 before that; Pr4 marks the same bit for its
  // objects.
  if (jezik == TJT_JEZIK_SQ) k->prislovnaMestaT[k->sklon1 ? 1 : 0] |= 0x80;
  if (!Locilo()) return Izid::Konec;
  const uint64_t od = k->dolzinaBesedila;
  if (!Besedilo() || !Zapri(Odprtih())) return Izid::Konec;
  if (s->oblika & 0x40) {
    k->oblika = 0;
    ZnakKlicaja(k, od);
  }
  // The old state is asked because the new count has already been raised: the deduction is for a
  // GOV phrase that opens the clause.
  if (std::strncmp(t, "(-GOV", 5) == 0 && s->steviloGlagolov == 0) k->ocena -= 200000000;
  Pocisti();
  k->zastavice &= ~0x100u;
  if (c.zastavice & 0x04)
    k->oblika |= 0x04;
  else
    k->vrstaClena = 9;
  Nadaljuj();
  return Izid::Konec;
}

Izid JzZvezaStavka::Govor() {
  if (s->oblika) return Izid::Konec;
  // Outside Slovenian, vrstaOsebka must be neither 0 nor 3. In Slovenian a nonzero vrstaPovedka is
  // enough by itself.
  const bool tip = (s->vrstaOsebka && s->vrstaOsebka != 3) || (jezik == TJT_JEZIK_SL && s->vrstaPovedka);
  if ((s->zastavice & 0x20) || (s->zastaviceVezljivosti & 0x08) || !s->steviloGlagolov || !tip || K == 9 ||
      Clen4do7(K))
    return Izid::Konec;
  if (VTabeli(s->tipStavka)) return Izid::Konec;
  if (RodilnikBrezOblike()) return Izid::Konec;
  Kopiraj();
  if (!Lastnost6()) return Izid::Konec;
  Pomenski();
  if (!(s->zastavice & 0x0A) && !Zdruzi(ZNACILKE_1, c.znacilke1, 12)) return Izid::Konec;
  ++k->steviloGlagolov;
  if (!Dopolnilo()) return Izid::Konec;
  if (jezik == TJT_JEZIK_SQ) k->prislovnaMestaT[k->sklon1 ? 1 : 0] |= 0x80;
  if (!Vozlisce("(-GOV:")) return Izid::Konec;
  Pocisti();
  k->zastavice &= ~0x100u;
  k->vrstaClena = 22;
  k->ocena -= 200000000;
  ZnakNadaljevanja();
  Nadaljuj();
  return Izid::Konec;
}

Izid JzZvezaStavka::Priredni() {
  if (s->oblika || jezik != TJT_JEZIK_SL || s->sklonPriredja) return Izid::Konec;
  // Pr2, Pr3 and Pr4 read this mark after writing their node and store r, d or t in sklonPriredja.
  // That letter is what bars a second phrase of this sort above.
  vrsta106 = true;
  return Usmeritev();
}

}  // namespace stavekzveze
