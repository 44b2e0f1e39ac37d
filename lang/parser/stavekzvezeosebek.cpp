// JzAnaliza1, a stored phrase in a clause: the subject (lang/parser/analiza1.h
// lists its files). A subject is written "(-OSB:" and the phrase; its
// letters go into the clause agreement and, as the predicate will see them,
// into the predicative agreement. A first- or second-person noun phrase
// stands behind the personal pronoun the verb implies, and a coordinated
// subject notes which reading of the coordination the verb agrees with.
#include <cstring>

#include "lang/parser/drevo.h"
#include "lang/parser/stavekzveze.h"
#include "lang/parser/znacilke.h"

namespace stavekzveze {

namespace {

bool Nastavljena(char c) { return !Odprta(c); }

// The subject letters as the clause agreement takes them.
void CrkeStavka(const char *izvor, bool priredje, char *o) {
  // Example for both conversions: from "mmi---er----" the clause agreement gets "smi---------" and
  // the predicative agreement "mer---------". Letters 7 and 8 thus turn the clause's gender into
  // 's', but replace number and case for the predicate.
  std::memcpy(o, izvor, DOLZINA_CRK_STAVKA);
  // Here the phrase's own number and case give way to 'e' and 'i'. The callers ask for this when
  // the clause has flag 0x100.
  if (priredje) {
    o[1] = 'e';
    o[2] = 'i';
  }
  if (Nastavljena(o[6]) || Nastavljena(o[7])) {
    o[6] = o[7] = '-';
    o[0] = 's';
  }
}

// ... and as the predicative agreement does: the second number and case
// letters stand in for the first.
void CrkePovedkove(const char *izvor, char *o) {
  std::memcpy(o, izvor, DOLZINA_CRK_STAVKA);
  // One set letter is enough to replace both, so the other may bring in an open letter.
  if (Nastavljena(o[6]) || Nastavljena(o[7])) {
    o[1] = o[6];
    o[2] = o[7];
    o[6] = o[7] = '-';
  }
}

// The letters are in derived order, person, number, gender: "tdz" and "tds" qualify, "tdm" does
// not.
bool Dvojina(const char *d) { return d[1] == 'd' && (d[2] == 'z' || d[2] == 's'); }

}  // namespace

// The write of every subject rule: separator, node, text, the brackets, and
// the clause made ready for what follows a subject.
static bool PisiOsebek(JzZvezaStavka &z, bool vrsteGlave, bool brisi100) {
  // False means the text overflowed and the caller must end. The brisi100 switch exists because
  // OsebekBrez13 keeps flag 0x100 while the other subject rules clear it.
  if (!z.Vozlisce("(-OSB:")) return false;
  z.Pocisti();
  if (brisi100) z.k->zastavice &= ~0x100u;
  if (z.K == 8) z.k->ocena -= 10000000;
  z.ZnakNadaljevanja();
  if (vrsteGlave) z.VrsteGlave();
  return true;
}

// Returns Konec on every path, since a phrase of raven 103 has no role but this one.
Izid JzZvezaStavka::Osebek103() {
  if (s->oblika) return Izid::Konec;
  const char v = Sklon();
  // Flag 0x100 switches the case the subject must show: 'i' without it, 'r' with it. Kind 9
  // refuses the 'r' form.
  const bool sklon = (v == 'i' && !(s->zastavice & 0x100)) || (v == 'r' && (s->zastavice & 0x100) && K != 9);
  if (!sklon || s->vrstaOsebka || (s->zastavice & 0x400) || Clen4do7(K) || VTabeli(s->tipStavka))
    return Izid::Konec;
  Kopiraj();
  if (!Lastnost6()) return Izid::Konec;
  Pomenski();
  if (k->zastavice & 0x01) k->ocena -= 10;
  if (c.znakZaprtja == '*') k->crkaPovedka = 0;
  ++k->steviloGlagolov;
  k->vrstaOsebka = 1;
  char stavka[DOLZINA_CRK_STAVKA], povedkova[DOLZINA_CRK_STAVKA];
  // Under flag 0x100 the phrase shows 'r', yet the clause agreement receives 'e' and 'i', so the
  // verb is matched in the singular nominative form. The predicative agreement keeps the phrase's
  // real letters.
  CrkeStavka(Izpostavljene(), (s->zastavice & 0x100) != 0, stavka);
  CrkePovedkove(Izpostavljene(), povedkova);
  if (!Zdruzi(UJEMANJE_STAVKA, stavka, 12) || k->cleni[4] || !Zdruzi(UJEMANJE_POVEDKOVO, povedkova, 12))
    return Izid::Konec;
  if (!PisiOsebek(*this, false, true)) return Izid::Konec;
  Nadaljuj();
  return Izid::Konec;
}

Izid JzZvezaStavka::OsebekSklona() {
  // A clause that has a subject, or cannot take one, passes on to the next rule, whereas most
  // refusals after this point end the call.
  if (s->vrstaOsebka || (s->zastavice & 0x400) || Clen4do7(K) || Cakajoca(K)) return Izid::Naprej;
  if ((s->stanje & 0x01) && s->steviloGlagolov == 1) return Izid::Konec;
  Kopiraj();
  Pomenski();
  if (Odprta(Sklon())) k->ocena -= 10000000;
  // A "(-PRZ" phrase of razred 1 needs a clause with no stage at all and leaves 'x' in crkaStavka,
  // which PovedkovniPridevnik reads later. Other phrases are only barred from stages 1 to 199.
  if (c.razred == 1 && Ima("(-PRZ")) {
    if (k->tipStavka) return Izid::Konec;
    k->crkaStavka = 'x';
    if (jezik == TJT_JEZIK_DE) k->ocena -= 100000000;
  } else if (VTabeli(k->tipStavka)) {
    return Izid::Naprej;
  }
  if (jezik == TJT_JEZIK_SL) {
    // Bit 0x40 is added to whatever cleni[8] holds, but 0x80 is set only when it was empty. A
    // clause therefore cannot gain 0x80 after 0x40.
    if (c.pomenskeZastavice & 0x100) {
      k->cleni[8] |= 0x40;
      if (!a.imaOpr) return Izid::Konec;
    } else {
      if (k->cleni[8]) return Izid::Konec;
      k->cleni[8] = 0x80;
    }
  }
  if (!Lastnost6()) return Izid::Konec;
  if (k->zastavice & 0x01) k->ocena -= 10;
  if (c.znakZaprtja == '*') k->crkaPovedka = 0;
  const char oseba = Izpostavljene()[3];
  // A capital P or D stands for a noun phrase in the first or second person, written further down
  // behind a pronoun node.
  const bool zaimek = oseba == 'P' || oseba == 'D';
  if (zaimek) {
    k->ocena -= 20000000;
    if (std::strncmp(t, "(-SFR", 5) == 0 || ZnakDrevesa(t, 2) == '#') {
      if (ZnakDrevesa(t, 2) == '#') {
        int32_t n = 0;
        // A text that is a reference must name a constituent above 0; reference 0 or an unreadable
        // one ends the call.
        PreberiSklic(t, &n, a.steviloSestavnikov);
        if (n <= 0) return Izid::Konec;
      }
      char d[DOLZINA_ZNACILK];
      std::memset(d, '-', sizeof d);
      a.IzpeljiZnacilkeSklica(t, d, a.zbirka, 0, ZNACILKE_ZDRUZI, 0, 0, 0);
      if (d[6] == 'n') return Izid::Konec;
    }
  }
  if (jezik == TJT_JEZIK_SL && (c.zastaviceVnosa & 0x20)) k->zastavice |= 0x4000000;
  ++k->steviloGlagolov;
  const uint8_t tip = a.JeVrstaO(t, a.zbirka) ? 4 : Ima("(-SAZzem") ? 5 : 1;
  k->vrstaOsebka = tip;

  char stavka[DOLZINA_CRK_STAVKA], povedkova[DOLZINA_CRK_STAVKA];
  CrkeStavka(Izpostavljene(), (s->zastavice & 0x100) != 0, stavka);
  CrkePovedkove(Izpostavljene(), povedkova);

  // Which reading of a coordination the verb agrees with: the whole (D1)
  // or its last part (D2).
  bool odprto = false;
  char d1[DOLZINA_ZNACILK], d2[DOLZINA_ZNACILK];
  std::memset(d1, '-', sizeof d1);
  std::memset(d2, '-', sizeof d2);
  if (jezik == TJT_JEZIK_SL) {
    // The conjunction counts only if it comes before the first ",(-SFR"; a later one belongs to a
    // deeper or following phrase and does not make this a coordination.
    const char *veznik = std::strstr(t, "(-VEZna");
    const char *del = std::strstr(t, ",(-SFR");
    if (veznik && !(del && veznik >= del) &&
        a.IzpeljiZnacilkeSklica(t, d1, a.zbirka, 1, ZNACILKE_ZDRUZI, 0, 0, 0) != ZNACILKE_BREZ_VEZNIKA) {
      a.IzpeljiZnacilkeSklica(t, d2, a.zbirka, 1, ZNACILKE_ZADNJI, 0, 0, 0);
      k->opombaOsebka = 'a';
      // With a predicate already in the clause the whole coordination is compared, otherwise its
      // last part. Derived letters run person, number, gender: "tdm" matches clause letters with
      // 'm' first, 'd' second and 't' fourth, and the note becomes 'i' or 'h'.
      const char *d = k->vrstaPovedka ? d1 : d2;
      if (d[0] == stavka[3] && d[1] == stavka[1] && d[2] == stavka[0]) {
        k->opombaOsebka = k->vrstaPovedka ? 'i' : 'h';
      } else {
        // The plain reading is still tried, at a cost of 10000, and odprto makes the two
        // coordination readings follow it.
        k->ocena -= 10000;
        odprto = true;
      }
    }
  }

  // If cleni[4] is filled, an ordinary subject of type 1 is refused here, while types 4 and 5 may
  // still agree. A refusal skips the continuation but not the readings below.
  if (Zdruzi(UJEMANJE_STAVKA, stavka, 12) && !(k->cleni[4] && tip == 1) &&
      Zdruzi(UJEMANJE_POVEDKOVO, povedkova, 12)) {
    if (zaimek) {
      // Number, gender and person of the pronoun. Setting bit 0x20 lowers the person letter, so
      // number 'd', gender 'm' and 'P' give "dmp".
      const char crke[] = {povedkova[1] ? povedkova[1] : '-', povedkova[0] ? povedkova[0] : '-',
                           static_cast<char>(oseba | 0x20), 0};
      // Five brackets open up to the pronoun and two close after it; the LOC node closes itself.
      // The three left, OSB, SFR and DSF, are closed together with the text's own.
      if (!Locilo() || !Dodaj("(-OSB:(-SFR:(-DSF:(-JED:(-OSZn") || !Dodaj(crke) ||
          !Dodaj(":[])),(-LOCwv:[]),") || !Besedilo() || !Zapri(Odprtih() + 3))
        return Izid::Konec;
      Pocisti();
      k->zastavice &= ~0x100u;
      if (K == 8) k->ocena -= 10000000;
      ZnakNadaljevanja();
      VrsteGlave();
    } else if (!PisiOsebek(*this, true, true)) {
      return Izid::Konec;
    }
    if (Nadaljuj() == Izid::Konec) return Izid::Konec;
  }
  if (!odprto) return Izid::Naprej;

  // The coordination read both ways, each with its note.
  auto Varianta = [&](const char *d, uint8_t opomba, int64_t ocena) {
    Kopiraj();
    Pomenski();
    ++k->steviloGlagolov;
    k->vrstaOsebka = a.JeVrstaO(t, a.zbirka) ? 4 : 1;
    k->opombaOsebka = opomba;
    k->ocena += ocena;
    char r[DOLZINA_CRK_STAVKA];
    std::memset(r, '-', sizeof r);
    // Reorders derived letters into clause order, gender, number, case, person. "tmm---ni" becomes
    // "mmitn-------".
    r[0] = d[2];
    r[1] = d[1];
    r[2] = d[7];
    r[3] = d[0];
    r[4] = d[6];
    if (!Zdruzi(UJEMANJE_STAVKA, r, 12) || (k->cleni[4] && k->vrstaOsebka != 4) ||
        !Zdruzi(UJEMANJE_POVEDKOVO, r, 12))
      return Izid::Naprej;
    if (!PisiOsebek(*this, true, true)) return Izid::Konec;
    return Nadaljuj();
  };
  const bool glagol = s->vrstaPovedka != 0;
  // If both readings agree in person, number and gender, one continuation is enough; a second
  // would repeat the same search.
  if (d1[0] == d2[0] && d1[1] == d2[1] && d1[2] == d2[2])
    return Varianta(d1, glagol ? 'g' : 'f', 0) == Izid::Konec ? Izid::Konec : Izid::Naprej;
  uint8_t opomba;
  int64_t ocena = 0;
  // The first match decides the note for the whole reading. With a predicate, "tdm" against "tem"
  // has equal persons, no dual in 'z' or 's', no plural 'm' and unequal numbers, so it ends at
  // 'e'.
  if (!glagol) {
    opomba = 'b';
    ocena = -10000;
  } else if (d1[0] != d2[0]) {
    opomba = 'e';
  } else if (Dvojina(d1) && Dvojina(d2)) {
    opomba = 'g';
  } else if (d1[2] == 'm' && d1[1] == 'm') {
    opomba = 'i';
  } else if (d2[1] == d1[1]) {
    opomba = 'x';
  } else {
    opomba = 'e';
  }
  if (Varianta(d1, opomba, ocena) == Izid::Konec) return Izid::Konec;
  // The last part's reading is scored on its own, so a penalty given to the first must not carry
  // over.
  ocena = 0;
  if (glagol && (!s->cleni[1] || s->cleni[2]) && ((s->zastaviceVezljivosti & 0x10) || (s->stanje & 0x01))) {
    // A clause already agreeing in the first or second person cannot take the last part of a
    // third-person phrase, so this reading is left out.
    if ((s->crke[3] == 'p' || s->crke[3] == 'd') && L(4) == 't') return Izid::Naprej;
    opomba = 'c';
    ocena = -10000;
  } else if (d1[0] != d2[0]) {
    opomba = 'd';
  } else if (Dvojina(d1) && Dvojina(d2)) {
    opomba = 'f';
  } else if (d2[2] == 'm' && d2[1] == 'm') {
    opomba = 'h';
  } else if (d1[1] == d2[1]) {
    opomba = 'y';
  } else {
    opomba = 'd';
  }
  return Varianta(d2, opomba, ocena) == Izid::Konec ? Izid::Konec : Izid::Naprej;
}

Izid JzZvezaStavka::OsebekBrez13() {
  const uint32_t z = s->zastavice;
  // Of flags 0x08 and 0x40 the clause must have neither, or both without 0x20. So 0x48 passes,
  // while 0x08 alone, 0x40 alone and 0x68 are passed over.
  if (s->vrstaOsebka || s->cleni[4] || (z & 0x40004) || VTabeli(s->tipStavka) ||
      !((z & 0x48) == 0 || (z & 0x68) == 0x48) ||
      !(s->vrstaPovedka == 0 || (s->vrstaPovedka & 0x80) || s->varianta == 1 || s->varianta == 3) ||
      s->cleni[2] || s->cleni[3] || Clen4do7(K))
    return Izid::Naprej;
  if (s->cleni[5] > 1 && s->cleni[5] == s->steviloGlagolov) return Izid::Konec;
  Kopiraj();
  if (!Lastnost6()) return Izid::Konec;
  Pomenski();
  if (k->crkaPovedka && c.znakZaprtja != '*' && k->cleni[0] == 1) k->varianta = 2;
  if (c.znakZaprtja == '*') k->crkaPovedka = 0;
  ++k->steviloGlagolov;
  k->vrstaOsebka = a.JeVrstaO(t, a.zbirka) ? 4 : 1;
  // Drops the 0x80 mark that the entry test let through, keeping the kind in the lower seven bits.
  k->vrstaPovedka &= 0x7F;
  // The phrase's letters go into both agreements unchanged, without the conversions the other
  // subject rules apply. A clash skips the continuation and passes on to the next rule.
  if (Zdruzi(UJEMANJE_STAVKA, Izpostavljene(), 12) && Zdruzi(UJEMANJE_POVEDKOVO, Izpostavljene(), 12)) {
    if (!PisiOsebek(*this, true, false)) return Izid::Konec;
    if (Nadaljuj() == Izid::Konec) return Izid::Konec;
  }
  return Izid::Naprej;
}

}  // namespace stavekzveze
