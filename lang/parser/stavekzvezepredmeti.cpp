// JzAnaliza1, a stored phrase in a clause: objects, the predicative and the
// vocative (lang/parser/analiza1.h lists its files). Each object rule keeps
// one clause flag per filled slot, moves the clause stage through its column
// and unifies the object's letters into a feature string of the clause.
#include <cstring>

#include "lang/parser/drevo.h"
#include "lang/parser/stavekzveze.h"
#include "lang/parser/stopnje.h"
#include "lang/parser/znacilke.h"

namespace stavekzveze {

namespace {

// Without a first word the answer is no. With samoKaj only kaj or what counts; otherwise strah or
// there does too. Other languages give no.
bool Vprasalna(JzZvezaStavka &z, bool samoKaj) {
  const int32_t p = z.PrvaBesedaEnote();
  if (p < 0) return false;
  if (z.jezik == TJT_JEZIK_SL) return z.Beseda(p, "kaj") || (!samoKaj && z.Beseda(p, "strah"));
  if (z.jezik == TJT_JEZIK_EN) return z.Beseda(p, "what") || (!samoKaj && z.Beseda(p, "there"));
  return false;
}

// An auxiliary that still waits for the verb it belongs to.
bool SamoPomozni(const T_STANJE_ANALIZE &s) {
  return s.cleni[1] && !s.cleni[2] && !s.cleni[3] && !s.cleni[4] && !s.lastnikiSeznamov[0];
}

// The verb chain that a first object needs: a finite verb or a copula, or
// an English-like infinitive of kind 5 in a clause of type 2.
bool NedolocniskaVeriga(const T_STANJE_ANALIZE &s) {
  return !s.cleni[1] && s.cleni[2] == 5 && !s.cleni[3] && s.vrstaOsebka == 2;
}

// Passes when 0x08 and 0x40 are both clear, or both set with 0x20 clear. So 0x00 and 0x48 pass,
// while 0x08, 0x40 and 0x68 fail.
bool Predmetni(uint32_t z) { return (z & 0x48) == 0 || (z & 0x68) == 0x48; }

}  // namespace

// The object's letters: inner ones while nested.
static void CrkePredmeta(const JzZvezaStavka &z, char *o) {
  // The buffer must hold DOLZINA_CRK_STAVKA letters. Working on a copy lets the vocative rules
  // blank a letter without changing the phrase.
  std::memcpy(o, z.Izpostavljene(), DOLZINA_CRK_STAVKA);
}

// The shared object steps.
static bool StopnjaPredmeta(JzZvezaStavka &z, int32_t stolpec) { return z.Stopnja(stolpec); }

// Returns true untouched for phrases that are not PRZ, and false only when the clause already has
// a stage. Callers run it before StopnjaPredmeta, so it sees the stage from before that step. In
// German the deductions add up to 100010000.
static bool Prz(JzZvezaStavka &z) {
  if (z.c.razred != 1 || !z.Ima("(-PRZ")) return true;
  if (z.k->tipStavka) return false;
  z.k->crkaStavka = 'x';
  if (z.jezik == TJT_JEZIK_DE) z.k->ocena -= 100000000;
  z.k->ocena -= 10000;
  return true;
}

// Must run before the member count is raised, since it applies only to a clause that has no member
// yet.
static void OpombaOdprtja(JzZvezaStavka &z) {
  if (!z.k->steviloGlagolov && !z.k->crkaStavka && z.k->vrstaOsebka != 2)
    z.k->varianta = (z.c.zastavice4 & 0x1000) ? 3 : 1;
}

// Raises the count and fills the slot in one step. Callers that ask about the earlier members must
// do so before this call.
static void ZastavicaPredmeta(JzZvezaStavka &z, uint32_t bit) {
  ++z.k->steviloGlagolov;
  z.k->zastavice |= bit;
  if (!(z.c.zastavice4 & 0x1000)) z.k->zastavice |= 0x100000;
}

// After the node: the clause ready for the next member, or, for a clause
// that waits for a phrase, only the pending sign cleared.
static void PoPredmetu(JzZvezaStavka &z, bool cakajoca) {
  // VrsteGlave runs only after Pocisti and not for a waiting clause. Bit 0x100 is dropped in both
  // cases; Pr4 accepts case letter r only while it stands, so that permission ends with this
  // object.
  if (cakajoca) {
    z.k->oblika = 0;
  } else {
    z.Pocisti();
    z.VrsteGlave();
  }
  z.k->zastavice &= ~0x100u;
  z.ZnakNadaljevanja();
}

// The adverbial slot t a Slovenian accusative takes (0x40 when it names a
// place the sentence's OPR unit fills).
static bool MestoT(JzZvezaStavka &z, uint8_t &mesto) {
  // An empty slot becomes 0x80, and a second plain accusative then fails. A phrase with bit 0x100
  // adds 0x40 even to a filled slot, giving 0xC0, but succeeds only if imaOpr is set.
  if (z.c.pomenskeZastavice & 0x100) {
    mesto |= 0x40;
    return z.a.imaOpr != 0;
  }
  if (mesto) return false;
  mesto = 0x80;
  return true;
}

// Conditions that merely rule out this role return Naprej. From the closed-stage test on, a
// failure returns Konec.
Izid JzZvezaStavka::Pr1() {
  const uint32_t z = s->zastavice;
  const char oseba = L(4);
  if ((z & 0x01) || (s->zastaviceVezljivosti & 0x01) ||
      (jezik == TJT_JEZIK_DE && s->vrstaOsebka == 0 && c.znakZaprtja != '*') || oseba == 'P' ||
      oseba == 'D' || K == 24 || K == 31 || (c.pomenskeZastavice & 0x100) || Clen4do7(K))
    return Izid::Naprej;
  // Applies to a clause with a predicate but no vrstaOsebka, outside the table stages: a phrase
  // with d at index 5 is passed on unless the clause's own letter 1 is d as well.
  if (!(z & 0x400) && s->vrstaOsebka == 0 && s->vrstaPovedka && !VTabeli(s->tipStavka) &&
      Izpostavljene()[5] == 'd' && s->crke[1] != 'd')
    return Izid::Naprej;
  if (StopnjaZaprta(STOPNJA_STOLPEC_PR1)) return Izid::Konec;
  Kopiraj();
  if (!Lastnost6()) return Izid::Konec;
  Pomenski();
  if (!Stopnja(STOPNJA_STOLPEC_PR1)) return Izid::Konec;
  if (Odprta(Sklon())) k->ocena -= 10000000;
  // The count does not include this phrase yet, so 1 means a single earlier member. The mark x is
  // the one left by a PRZ phrase.
  if (k->steviloGlagolov == 1 && k->crkaStavka == 'x') k->ocena -= 1000000000;
  if (c.znakZaprtja == '*') k->crkaPovedka = 'p';
  if (jezik == TJT_JEZIK_SQ && k->steviloGlagolov >= 2 && k->vrstaOsebka == 1 && !k->cleni[2] &&
      !k->cleni[4] && (!k->vrstaPovedka || k->cleni[1]))
    return Izid::Konec;
  ZastavicaPredmeta(*this, 0x01);
  if (c.zastavice4 & 0x40) k->zastavice |= 0x800000;
  // A question word sets 0x8000, which later lets Pr4 follow this slot. Any other phrase is
  // refused if 0x08 is already filled, unless valency bit 0x2000 allows it. The bonus needs the
  // narrower word test and a closing star.
  if (Vprasalna(*this, false)) {
    k->zastavice |= 0x8000;
    if (Vprasalna(*this, true) && c.znakZaprtja == '*') k->ocena += 200100;
  } else if ((z & 0x08) && !(s->zastaviceVezljivosti & 0x2000)) {
    return Izid::Konec;
  }
  if (!Vozlisce("(-PR1:")) return Izid::Konec;
  PoPredmetu(*this, false);
  return Nadaljuj();
}

// The answer is in naslednji: 0 when the conditions fail or the stage is in the table, 1 for a
// candidate, 2 for a phrase that passed the conditions but not the letter tests.
Izid JzZvezaStavka::VrataZvalnika(int32_t *naslednji) {
  *naslednji = 0;
  const char oseba = L(4);
  const bool velja = !(s->zastavice & 0x1000) && s->vrstaOsebka == 0 && s->cleni[1] == 0 &&
                     (s->steviloGlagolov == 0 || K == 6 || (s->cleni[4] && !(s->cleni[4] & 0x10))) &&
                     c.znakZaprtja != '*' && c.izbiraZnacilk == 0 && s->crkaStavka == 0 && K != 24 &&
                     K != 31 && !(c.pomenskeZastavice & 0x100) && oseba != 'P' && oseba != 'D';
  if (!velja) return Izid::Naprej;
  if (VTabeli(s->tipStavka)) return Izid::Konec;
  const bool osz = std::strncmp(t, "(-SFR:(-DSF:(-JED:(-OSZ", 23) == 0;
  // A text starting with the OSZ chain needs d as letter 4, other texts need t.
  bool kandidat = ((osz && oseba == 'd') || (!osz && oseba == 't')) && !(c.zastaviceVnosa & 0x80);
  static const char kOsebniVSvp[] = "(-SVPo:(-SFR:(-DSF:(-JED:(-OSZ";
  // Checks each occurrence of the chain, and the first one without p three places past its end
  // settles the matter. Restarting one character further on cannot miss an occurrence.
  for (const char *p = std::strstr(t, kOsebniVSvp); kandidat && p; p = std::strstr(p + 1, kOsebniVSvp))
    if (ZnakDrevesa(p, static_cast<int32_t>(sizeof kOsebniVSvp - 1) + 3) != 'p') kandidat = false;
  *naslednji = kandidat ? 1 : 2;
  return Izid::Naprej;
}

namespace {

// The text a vocative is judged by: that of the constituent a reference
// names, or the phrase's own. Null when the reference names none.
const char *Preizkusno(JzZvezaStavka &z, bool *sklic) {
  *sklic = false;
  // Only a text with a bracket first and a number sign in third place is followed as a reference;
  // other texts are judged as they stand.
  if (ZnakDrevesa(z.t, 0) != '(' || ZnakDrevesa(z.t, 2) != '#') return z.t;
  int32_t n = 0;
  PreberiSklic(z.t, &n, z.a.steviloSestavnikov);
  if (n <= 0) return nullptr;
  *sklic = true;
  return z.a.BesediloSklica(n, z.a.steviloSestavnikov);
}

bool NeziviSfr(JzZvezaStavka &z, const char *preizkusno) {
  if (std::strncmp(preizkusno, "(-SFR", 5) != 0) return false;
  char d[DOLZINA_ZNACILK];
  // Filled with dashes first, so that a position the derivation leaves alone cannot be read as n.
  std::memset(d, '-', sizeof d);
  z.a.IzpeljiZnacilkeSklica(preizkusno, d, z.a.zbirka, 0, ZNACILKE_ZDRUZI, 0, 0, 0);
  return d[6] == 'n';
}

}  // namespace

// Most mismatches here only lower the score. Refusals come from an empty reference, kind 17,
// Lastnost6, a failed node, or the two-letter match further down.
Izid JzZvezaStavka::Zvalnik() {
  bool sklic = false;
  const char *preizkusno = Preizkusno(*this, &sklic);
  if (!preizkusno) return Izid::Konec;
  if (K == 17) return Izid::Konec;
  Kopiraj();
  Pomenski();
  if (L(11) == 'x' || L(11) == 'n') k->ocena -= 100000000;
  if (std::strstr(preizkusno, "(-ODV")) k->ocena -= 400000000;
  if (sklic && NeziviSfr(*this, preizkusno)) k->ocena -= 100000000;
  if (!Lastnost6()) return Izid::Konec;
  if (Odprta(Sklon())) k->ocena -= 10000000;
  if (L(2) == 'd') k->ocena -= 100000000;
  if (L(2) == 'm') k->ocena -= 10000000;
  ++k->steviloGlagolov;
  // VrataZvalnika and ZvalnikBrez13 both test this bit, which limits a clause to one vocative.
  k->zastavice |= 0x1000;
  char crke[DOLZINA_CRK_STAVKA];
  CrkePredmeta(*this, crke);
  // Blanked in the local copy only. The match that follows may fail at the price of 100000000
  // without ending the attempt.
  crke[3] = 0;
  if (!Zdruzi(UJEMANJE_STAVKA, crke, 12)) k->ocena -= 100000000;
  if (!Vozlisce("(-ZVA:")) return Izid::Konec;
  Pocisti();
  // With cleni[4] at 0 or 0x12 the clause gets kind 4. With cleni[4] at 2 it gets 7 and loses
  // 10000000. Kind 6 gets 7 without that deduction.
  if (K != 6 && (s->cleni[4] == 0 || (s->cleni[4] & 0x10))) {
    k->vrstaClena = 4;
  } else {
    if (K != 6) k->ocena -= 10000000;
    // Here the match is strict: the first two of the phrase's own letters must unify, or the
    // vocative is refused.
    if (!Zdruzi(UJEMANJE_STAVKA, c.znacilke1, 2)) return Izid::Konec;
    k->vrstaClena = 7;
  }
  ZnakNadaljevanja();
  return Nadaljuj();
}

// Carries its own conditions instead of relying on VrataZvalnika. An OSZ phrase cannot enter
// through cleni[4]; it needs an empty clause or kind 6.
Izid JzZvezaStavka::ZvalnikBrez13() {
  const char oseba = L(4);
  const bool osz = Ima("(-OSZ");
  if ((s->zastavice & 0x1000) || s->vrstaOsebka || VTabeli(s->tipStavka) ||
      !(s->steviloGlagolov == 0 || K == 6 || (s->cleni[4] && !(s->cleni[4] & 0x10) && !osz)) ||
      c.znakZaprtja == '*' || c.izbiraZnacilk || !((osz && oseba == 'd') || (!osz && oseba == 't')))
    return Izid::Naprej;
  bool sklic = false;
  const char *preizkusno = Preizkusno(*this, &sklic);
  if (!preizkusno) return Izid::Konec;
  // Any of these nodes in the judged text, a referenced one included, rules the role out before
  // anything is built.
  for (const char *niz : {"(-CLN", "(-SAZ", "(-IGS", "(-ODV"})
    if (std::strstr(preizkusno, niz)) return Izid::Naprej;
  if (NeziviSfr(*this, preizkusno)) return Izid::Naprej;
  if (K == 17) return Izid::Konec;
  Kopiraj();
  if (!Lastnost6()) return Izid::Konec;
  Pomenski();
  char crke[DOLZINA_CRK_STAVKA];
  CrkePredmeta(*this, crke);
  crke[3] = 0;
  if (!Zdruzi(UJEMANJE_STAVKA, crke, 12)) k->ocena -= 10000000;
  ++k->steviloGlagolov;
  k->zastavice |= 0x1000;
  if (!Vozlisce("(-ZVA:")) return Izid::Konec;
  Pocisti();
  // Chooses between 4 and 7 as Zvalnik does, but without the strict two-letter match.
  if (K == 6) {
    k->vrstaClena = 7;
  } else if (s->cleni[4] == 0 || (s->cleni[4] & 0x10)) {
    k->vrstaClena = 4;
  } else {
    k->vrstaClena = 7;
    k->ocena -= 10000000;
  }
  ZnakNadaljevanja();
  return Nadaljuj();
}

// Takes the same slot 0x01 as Pr1, but does not touch the clause stage and asks for a verb part, a
// closing star or the infinitive chain.
Izid JzZvezaStavka::DrugiPr1() {
  const uint32_t z = s->zastavice;
  const bool lastnik = s->lastnikiSeznamov[0] != 0;
  if ((z & 0x05) || (s->zastaviceVezljivosti & 0x01) || VTabeli(s->tipStavka) || SamoPomozni(*s) ||
      !(s->vrstaOsebka || !lastnik || s->cleni[4] != s->vrstaOsebka) || !Predmetni(z) ||
      !(s->vrstaPovedka || s->cleni[4] || c.znakZaprtja == '*' || NedolocniskaVeriga(*s)) || Clen4do7(K))
    return Izid::Naprej;
  Kopiraj();
  if (!Lastnost6()) return Izid::Konec;
  Pomenski();
  // Returns Naprej although the new state is already partly changed. The rules in this group call
  // Kopiraj before they write, so they do not build on it.
  if (p2 && ((k->sklon2 && !k->sklon1) || (k->sklon2b && !k->sklon1b))) return Izid::Naprej;
  if (c.znakZaprtja == '*') k->crkaPovedka = 'p';
  ZastavicaPredmeta(*this, 0x01);
  if (jezik == TJT_JEZIK_EN && Vprasalna(*this, false)) {
    k->zastavice |= 0x8000;
    if (Vprasalna(*this, true) && c.znakZaprtja == '*') k->ocena += 200100;
  }
  if (!Vozlisce("(-PR1:")) return Izid::Konec;
  PoPredmetu(*this, false);
  return Nadaljuj();
}

// Shares slot 0x04 with Pr3, so whichever comes first shuts the other out. It leaves the stage
// alone and does not clear bit 0x100.
Izid JzZvezaStavka::Pri() {
  const uint32_t z = s->zastavice;
  if ((z & 0x05) || (s->zastaviceVezljivosti & 0x04) || VTabeli(s->tipStavka) || SamoPomozni(*s) ||
      !Predmetni(z) || c.znakZaprtja == '*' || (s->crkaStavka == 'r' && (z & 0x40)) ||
      !(s->vrstaPovedka || s->cleni[4] || NedolocniskaVeriga(*s)) || Clen4do7(K))
    return Izid::Naprej;
  Kopiraj();
  if (!Lastnost6()) return Izid::Konec;
  Pomenski();
  ZastavicaPredmeta(*this, 0x04);
  // The head is written before the connective test, so a return of Naprej can leave an unfinished
  // node in the new state.
  if (!Locilo() || !Dodaj("(-PRI:")) return Izid::Konec;
  // A connective inside makes it no PRI member.
  if (Ima("(-VEZ:")) return Izid::Naprej;
  if (!Besedilo() || !Zapri(Odprtih() + 1)) return Izid::Konec;
  Pocisti();
  VrsteGlave();
  ZnakNadaljevanja();
  return Nadaljuj();
}

Izid JzZvezaStavka::Prd() {
  const uint32_t z = s->zastavice;
  const uint16_t zv = s->zastaviceVezljivosti;
  // Either 0x01 or 0x20 bars the phrase, and so does having 0x04 and 0x08 together. A stage in the
  // table lifts the demand for a verb part.
  if ((z & 0x21) || (zv & 0x208) || (SamoPomozni(*s) && !VTabeli(s->tipStavka)) ||
      (!s->vrstaPovedka && !s->cleni[4] && c.znakZaprtja != '*' && !VTabeli(s->tipStavka) &&
       !NedolocniskaVeriga(*s)) ||
      (z & 0x0C) == 0x0C || Clen4do7(K))
    return Izid::Konec;
  Kopiraj();
  if (!Lastnost6()) return Izid::Konec;
  Pomenski();
  if (!StopnjaPredmeta(*this, STOPNJA_STOLPEC_PR4)) return Izid::Konec;
  // Valency bits narrow the phrase: 0x400 asks for OSZ or NOZ in its text, 0x800 for SVP.
  if ((zv & 0x400) && !Ima("OSZ") && !Ima("NOZ")) return Izid::Konec;
  if ((zv & 0x800) && !Ima("SVP")) return Izid::Konec;
  // The first list's item 10 would bar a type-0 clause here; a list holds
  // at most ten items (0 to 9), so there is none to test.
  if ((k->zastavice & 0x04) && (k->stanje & 0x40)) k->ocena -= 10000000;
  // Bit 0x40 allows one starred predicative per clause.
  if (c.znakZaprtja == '*') {
    if (k->zastavice & 0x40) return Izid::Konec;
    k->zastavice |= 0x40;
    k->crkaPovedka = 'p';
  }
  char crke[DOLZINA_CRK_STAVKA];
  CrkePredmeta(*this, crke);
  // The first phrase unifies its letters and fills 0x08. With 0x08 already filled the match is
  // skipped and 0x20 is set instead, unless valency bit 0x100 forbids it. After that the test at
  // the top refuses a third.
  if (!(z & 0x08) && !Zdruzi(ZNACILKE_1, crke, 12)) return Izid::Konec;
  ++k->steviloGlagolov;
  if (!(c.zastavice4 & 0x1000)) k->zastavice |= 0x100000;
  if (z & 0x08) {
    if (k->zastaviceVezljivosti & 0x100) return Izid::Konec;
    k->zastavice |= 0x20;
  } else {
    k->zastavice |= 0x08;
  }
  if (!Vozlisce("(-PRD:")) return Izid::Konec;
  Pocisti();
  VrsteGlave();
  ZnakNadaljevanja();
  Nadaljuj();
  return Izid::Konec;
}

Izid JzZvezaStavka::Pr2() {
  const uint32_t z = s->zastavice;
  const uint16_t zv = s->zastaviceVezljivosti;
  // A second genitive is possible while 0x10 is clear and sklon1 is set. So 0x02 with sklon1 goes
  // on, and 0x12 does not.
  if (jezik == TJT_JEZIK_SQ || Clen4do7(K) || Cakajoca(K) || ((z & 0x02) && !(!(z & 0x10) && s->sklon1)) ||
      (c.pomenskeZastavice & 0x100) || ((zv & 0x02) && !(jezik == TJT_JEZIK_SL && (zv & 0x0A) != 0x0A)))
    return Izid::Naprej;
  if (StopnjaZaprta(STOPNJA_STOLPEC_PR2) || ((z & 0x08) && (zv & 0x02) && ((zv & 0x100) || s->sklon1)) ||
      (s->cleni[2] == 2 && (zv & 0x02) && !s->sklon1))
    return Izid::Konec;
  Kopiraj();
  Pomenski();
  if (!Prz(*this)) return Izid::Konec;
  if (Odprta(Sklon())) k->ocena -= 10000000;
  if (!Lastnost6() || !StopnjaPredmeta(*this, STOPNJA_STOLPEC_PR2)) return Izid::Konec;
  if (c.znakZaprtja == '*') k->crkaPovedka = 'p';
  OpombaOdprtja(*this);
  char crke[DOLZINA_CRK_STAVKA];
  CrkePredmeta(*this, crke);
  if (!(z & 0x0A) && !Zdruzi(ZNACILKE_1, crke, 12)) return Izid::Konec;
  if ((z & 0x20) || ((c.zastavice4 & 0x1000) && (k->zastavice & 0x08) && k->cleni[2] && k->vrstaPovedka))
    return Izid::Konec;
  // The first object fills 0x02, the second 0x10; the choice uses the flags from before this
  // phrase.
  ZastavicaPredmeta(*this, (z & 0x02) ? 0x10 : 0x02);
  if (!Vozlisce("(-PR2:")) return Izid::Konec;
  if (vrsta106) k->sklonPriredja = 'r';
  PoPredmetu(*this, false);
  return Nadaljuj();
}

Izid JzZvezaStavka::Pr3() {
  if (Clen4do7(K) || (s->zastavice & 0x04) || (s->zastaviceVezljivosti & 0x04) ||
      (c.pomenskeZastavice & 0x100))
    return Izid::Naprej;
  // Kinds 25 and 26 skip both the closed-stage test and the stage move.
  const bool cakajoca = K == 25 || K == 26;
  if (!cakajoca && StopnjaZaprta(STOPNJA_STOLPEC_PR3)) return Izid::Konec;
  Kopiraj();
  Pomenski();
  if (!Prz(*this)) return Izid::Konec;
  if (Odprta(Sklon())) k->ocena -= 10000000;
  if (!Lastnost6() || (!cakajoca && !StopnjaPredmeta(*this, STOPNJA_STOLPEC_PR3))) return Izid::Konec;
  if (c.znakZaprtja == '*') k->crkaPovedka = 'p';
  OpombaOdprtja(*this);
  char crke[DOLZINA_CRK_STAVKA];
  CrkePredmeta(*this, crke);
  // Unified without asking about earlier objects, because the 0x04 test above lets in no second
  // one.
  if (!Zdruzi(ZNACILKE_2, crke, 12)) return Izid::Konec;
  if (jezik == TJT_JEZIK_SQ) {
    // The row is fetched only for a stage in the table and may be null. Row types 1 and 4 give
    // mark 0x80; otherwise bit 0x1000 of the phrase decides between 0x80, with a small deduction,
    // and 0x40.
    const uint8_t *v = VTabeli(s->tipStavka) ? VrsticaStopnje(s->tipStavka) : nullptr;
    if (v && (v[STOPNJA_TIP] == 1 || v[STOPNJA_TIP] == 4)) {
      k->cleni[8] |= 0x80;
    } else if (c.zastavice4 & 0x1000) {
      k->cleni[8] |= 0x80;
      k->ocena -= 10000;
    } else {
      k->cleni[8] |= 0x40;
    }
  }
  ZastavicaPredmeta(*this, 0x04);
  if (!Vozlisce("(-PR3:")) return Izid::Konec;
  if (vrsta106) k->sklonPriredja = 'd';
  // Cakajoca decides how the clause is finished, separately from the test for kinds 25 and 26 that
  // governed the stage.
  PoPredmetu(*this, Cakajoca(K));
  return Nadaljuj();
}

Izid JzZvezaStavka::Pr4() {
  const uint32_t z = s->zastavice;
  const uint16_t zv = s->zastaviceVezljivosti;
  const char v = Sklon();
  // With bit 0x100 clear the case must be t or one that Odprta accepts; with it set only r will
  // do.
  if (!(((Odprta(v) || v == 't') && !(z & 0x100)) || (v == 'r' && (z & 0x100)))) return Izid::Konec;
  const bool cakajoca = K == 25 || K == 26;
  // Flags 0x0001 without 0x8000 are refused, so a PR4 can follow a first object only if that one
  // was a question word.
  if ((z & 0x20) || (zv & 0x08) || (z & 0x8001) == 0x0001 || Clen4do7(K) ||
      (!cakajoca && StopnjaZaprta(STOPNJA_STOLPEC_PR4)) || RodilnikBrezOblike() ||
      ((zv & 0x400) && !Ima("OSZ") && !Ima("NOZ")))
    return Izid::Konec;
  Kopiraj();
  Pomenski();
  if (!Prz(*this)) return Izid::Konec;
  if (Odprta(v)) k->ocena -= 10000000;
  if (!Lastnost6() || (!cakajoca && !StopnjaPredmeta(*this, STOPNJA_STOLPEC_PR4))) return Izid::Konec;
  if (c.znakZaprtja == '*') k->crkaPovedka = 'p';
  OpombaOdprtja(*this);
  if (jezik == TJT_JEZIK_SQ && ((c.zastavice4 & 0x1000) || c.znakZaprtja == '*'))
    k->prislovnaMestaT[k->sklon1 ? 1 : 0] |= 0x80;
  char crke[DOLZINA_CRK_STAVKA];
  CrkePredmeta(*this, crke);
  if (!(z & 0x0A) && !Zdruzi(ZNACILKE_1, crke, 12)) return Izid::Konec;
  ++k->steviloGlagolov;
  // Unlike ZastavicaPredmeta, a phrase with bit 0x1000 leaves a mark of its own here, 0x2000000.
  k->zastavice |= (c.zastavice4 & 0x1000) ? 0x2000000 : 0x100000;
  if (z & 0x08) {
    // A second accusative is refused by valency bit 0x100. It is also refused when 0x04 is filled
    // and sklon1 is empty or one of N, T and r.
    const uint8_t f = k->sklon1;
    if ((k->zastaviceVezljivosti & 0x100) ||
        ((k->zastavice & 0x04) && (f == 0 || f == 'N' || f == 'T' || f == 'r')))
      return Izid::Konec;
    k->zastavice |= 0x20;
    // The second accusative uses slot 1 and the first slot 0, so each is checked for being taken
    // on its own.
    if (jezik == TJT_JEZIK_SL && !MestoT(*this, k->prislovnaMestaT[1])) return Izid::Konec;
  } else {
    k->zastavice |= 0x08;
    if (jezik == TJT_JEZIK_SL && !MestoT(*this, k->prislovnaMestaT[0])) return Izid::Konec;
  }
  if (!Vozlisce("(-PR4:")) return Izid::Konec;
  if (vrsta106) k->sklonPriredja = 't';
  PoPredmetu(*this, Cakajoca(K));
  // The result of Nadaljuj is dropped and Konec returned, whereas Pr1, Pr2 and Pr3 pass that
  // result on.
  Nadaljuj();
  return Izid::Konec;
}

}  // namespace stavekzveze
