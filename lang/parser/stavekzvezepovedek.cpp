// JzAnaliza1, a stored phrase in a clause: predicate parts, the phrases of
// kinds 1 to 9 and 200 and above that carry the clause's predicate or part
// of it (lang/parser/analiza1.h lists its files). The text goes in without
// a node; the clause kind then says what the clause expects next.
#include "lang/parser/drevo.h"
#include "lang/parser/pisanje.h"
#include "lang/parser/stavekzveze.h"
#include "lang/parser/stopnje.h"

namespace stavekzveze {

namespace {

bool Vmes(int32_t v, int32_t od, int32_t doV) { return v >= od && v <= doV; }

// The auxiliary, infinitive, GDB and copula kinds and the first list's
// owner are all empty but for the auxiliary: a chain that still lacks its verb.
bool SamoPomozni(const T_STANJE_ANALIZE &s) {
  return s.cleni[1] && !s.cleni[2] && !s.cleni[3] && !s.cleni[4] && !s.lastnikiSeznamov[0];
}

// The English test of a close code 1 to 3: the verb chain may take it.
bool AngleskaKoda(const T_STANJE_ANALIZE &s) {
  // With cleni[2] at 4, five fixed combinations pass, and all but the one with everything else
  // empty also need vrstaOsebka. For example, cleni[1] 3 with cleni[3] 4 passes for vrstaPovedka 1
  // or 2, but not for 3.
  const int32_t a = s.cleni[1], b = s.cleni[2], c = s.cleni[3], v = s.vrstaPovedka, t = s.vrstaOsebka;
  if (b == 4) {
    if (a == 1 && (c == 0 || c == 3) && v != 4 && t) return true;
    if (a == 6 && c == 0 && v != 4 && t) return true;
    if (a == 3 && c == 4 && (v == 1 || v == 2) && t) return true;
    if (a == 5 && (c == 5 || c == 6) && v == 1 && t) return true;
    if (a == 0 && c == 0 && v == 0) return true;
  }
  const int32_t st = s.tipStavka;
  // The stage row is looked up only below 200 and is checked for null before its type is read.
  // Stage 3 passes whatever its row says.
  if (st && ((st < 200 && VrsticaStopnje(st) && VrsticaStopnje(st)[STOPNJA_TIP] == 1) || st == 3))
    return true;
  return s.sklon1 && s.sklon1 == s.sklon2 && VsebujeDo(s.besedilo, s.dolzinaBesedila, "(*PVD:(-GNP");
}

}  // namespace

// Works in four phases: general refusals, the rules of the phrase's level (200, 202, 203 or the
// rest), appending the text, and choosing the next clause kind. Refusals after Kopiraj simply
// return before Nadaljuj, so the state built so far is not carried on.
Izid JzZvezaStavka::DelPovedka() {
  const uint8_t R = c.raven;
  const char l13 = L(13);
  // A pending oblika bars the phrase, with one exception: level 203 with letter l in a clause of
  // kind 14.
  if (s->oblika && !(R == 203 && l13 == 'l' && K == 14)) return Izid::Konec;
  if (Clen4do7(K) || StopnjaZaprta(STOPNJA_STOLPEC_POVEDEK)) return Izid::Konec;
  Kopiraj();
  Pomenski();
  ++k->steviloGlagolov;
  ++k->cleni[5];
  if (K == 12) k->ocena -= 50000000;
  if (K == 9) k->ocena -= 1200000;

  if (R == 200) {
    if (jezik == TJT_JEZIK_EN && DrevoIma("(-ODVp")) return Izid::Konec;
    if (!Stopnja(STOPNJA_STOLPEC_POVEDEK)) return Izid::Konec;
  } else if (R == 202) {
    if (p2) {
      if ((s->stanje & 0x10) && !(s->stanje & 0x01)) return Izid::Konec;
      if (SamoPomozni(*s)) return Izid::Konec;
      if (s->crkaStavka == 'g' && (s->vrstaOsebka == 1 || s->vrstaOsebka == 5) && !s->cleni[0] &&
          !s->cleni[2] && !s->cleni[3] && !s->cleni[4] && !s->lastnikiSeznamov[0])
        return Izid::Konec;
      // Pr3 and Pri set 0x04, Pr4 and Prd set 0x08. A clause with the first slot filled and the
      // second empty is refused.
      if ((s->zastavice & 0x0C) == 0x04) return Izid::Konec;
    }
    if (p6 && c.znakZaprtja != '*' && s->steviloGlagolov == 0) {
      if (s->zastavice & 0x800) return Izid::Konec;
      if (DrevoIma("(-LOCzv")) return Izid::Konec;
    }
    if (s->iskalneZastavice & 0x80) {
      if (c.znakZaprtja != '*') return Izid::Konec;
      if (p7) k->ocena -= 100000000;
    }
    if (jezik == TJT_JEZIK_EN && s->cleni[5] > 1 && s->cleni[5] == s->steviloGlagolov) return Izid::Konec;
    // Required and filled slots use the same bit positions, so they compare directly: a required
    // 0x04 with no 0x04 in zastavice ends the attempt.
    if (p2)
      for (uint8_t b : {0x01, 0x02, 0x04})
        if ((s->zahtevaniCleni & b) && !(s->zastavice & b)) return Izid::Konec;
    // A PRZ phrase of class 1 does not move the stage. It needs a clause still at stage 0 and
    // leaves the mark x instead.
    if (c.razred == 1 && Ima("(-PRZ")) {
      if (k->tipStavka) return Izid::Konec;
      k->crkaStavka = 'x';
      if (jezik == TJT_JEZIK_DE) k->ocena -= 100000000;
    } else if (!Stopnja(STOPNJA_STOLPEC_POVEDEK)) {
      return Izid::Konec;
    }
    if (Ima("(-PZV:(-CLE") && DrevoIma("(*LOCrv")) {
      // The last node of the clause text so far.
      const char *zadnji = nullptr;
      // The scan goes by length and keeps the last opening bracket, so the deduction applies only
      // when no node was opened after the LOCrv one.
      for (uint64_t i = 0; i < s->dolzinaBesedila; ++i)
        if (s->besedilo[i] == '(') zadnji = s->besedilo + i;
      if (zadnji && ImaNaMestu(zadnji, 0, "(*LOCrv")) k->ocena -= 129500000;
    }
    if (c.znakZaprtja == '*') k->crkaPovedka = 'd';
    if (const uint8_t koda = c.znakPredloga) {
      if (jezik == TJT_JEZIK_EN && Vmes(koda, 1, 3) && !AngleskaKoda(*s)) return Izid::Konec;
      // Codes 4, 5 and 6 need bits 0x40, 0x80 and 0x100 of the first list's value: code 5 with
      // only 0x40 is refused. Without a list, or once sklon1 is set, this test is skipped.
      if (k->sklon1 == 0 && k->lastnikiSeznamov[0] && k->podrocja[0]) {
        const uint32_t zastavice = static_cast<uint32_t>(k->podrocja[0]->prvaVrednost);
        if ((koda == 4 && !(zastavice & 0x40)) || (koda == 5 && !(zastavice & 0x80)) ||
            (koda == 6 && !(zastavice & 0x100)))
          return Izid::Konec;
      }
      k->cleni[7] = koda;
    }
    if (l13 == 'a') {
      if (k->zastaviceVezljivosti & 0x80) return Izid::Konec;
      k->zastavice |= 0x80;
    }
    // Moves the state on from 1 to 2, the value at which Medmet refuses an interjection.
    if (p6 && k->stanjeLastnosti6 == 1 && l13 != 'p') k->stanjeLastnosti6 = 2;
  } else if (R == 203) {
    if (p2 && (s->zastavice & 0x0C) == 0x04) return Izid::Konec;
    if (jezik == TJT_JEZIK_EN && s->cleni[5] >= 2 && s->cleni[5] == s->steviloGlagolov) return Izid::Konec;
    if (K == 9) k->ocena -= 150000;
    if (K == 24 && jezik == TJT_JEZIK_EN) k->ocena -= 15000;
    if (jezik == TJT_JEZIK_SL && s->steviloGlagolov > 0 && l13 == 'a' && !s->cleni[2] && !s->vrstaPovedka &&
        !s->cleni[1] && !s->cleni[4] && Beseda(c.zacetek, "sem"))
      k->zastavice |= 0x200000;
    if (l13 == 'a') {
      if (k->zastaviceVezljivosti & 0x80) return Izid::Konec;
      k->zastavice |= 0x80;
    }
    if (l13 == 'y') {
      if (s->stanje & 0x01) return Izid::Konec;
      if (s->cleni[1] && !s->cleni[2] && jezik == TJT_JEZIK_SQ) return Izid::Konec;
      // Without a first list, any of these verb parts refuses the phrase. With a list they do not
      // matter, and the list's items are searched instead, unless sklon2 is set.
      const bool glagol = s->cleni[0] || s->cleni[2] || s->cleni[4];
      if (!s->lastnikiSeznamov[0]) {
        if (glagol) return Izid::Konec;
      } else if (s->sklon2 == 0) {
        // Some item of the first list must take such a phrase.
        const T_PoDaTkIpReDlOgE *m = s->podrocja[0];
        bool najden = false;
        // The count is brought into the range 0 to TJT_NAJVEC_POSTAVK before it bounds the loop. A
        // missing list or a negative count gives 0, so nothing is found and the phrase is refused.
        const int32_t n = m ? (m->stevilo < 0 ? 0
                               : m->stevilo > static_cast<int32_t>(TJT_NAJVEC_POSTAVK)
                                   ? static_cast<int32_t>(TJT_NAJVEC_POSTAVK)
                                   : m->stevilo)
                            : 0;
        for (int32_t i = 0; i < n && !najden; ++i) najden = (m->prveVrednosti[i] & 0x200000) != 0;
        if (!najden) return Izid::Konec;
      }
      k->zastavice |= 0x8000000;
    }
    if (c.znakZaprtja == '*') k->crkaPovedka = 'd';
    // Bit 0x40000 is both tested and set here, so a clause takes one such phrase at most.
    if (l13 == 'p') {
      if ((k->zastavice & 0x40000) || k->cleni[0] == 1 || k->cleni[4] || k->cleni[2] || k->cleni[3] ||
          k->cleni[1] == 6)
        return Izid::Konec;
      k->zastavice |= 0x40000;
    }
    if (c.pomenskeZastavice & 0x10) {
      k->zastavice |= 0x80000;
      if (jezik == TJT_JEZIK_SQ && !(k->zastavice & 0x10000)) return Izid::Konec;
    }
    // Kinds 24 and 31 keep their stage here, and further down they also keep their clause kind.
    if (K != 24 && K != 31 && !Stopnja(STOPNJA_STOLPEC_POVEDEK)) return Izid::Konec;
    if (!Zdruzi(UJEMANJE_STAVKA, c.znacilke1, 12)) return Izid::Konec;
  } else if (!Stopnja(STOPNJA_STOLPEC_POVEDEK)) {
    return Izid::Konec;
  }

  if ((k->zastaviceVezljivosti & 0x1000) && Ima("PDOy")) return Izid::Konec;
  if (!Locilo() || !Besedilo() || !Zapri(Odprtih())) return Izid::Konec;
  // A clause that waits for a phrase gets only oblika cleared; Pocisti is for the others.
  if (Cakajoca(K))
    k->oblika = 0;
  else
    Pocisti();

  const uint8_t H = c.razred;
  auto Zunanja = [&]() -> int32_t {
    if (K == 10) return 11;
    if (K == 20) return 21;
    return -1;
  };
  // A value of -1 means that the clause kind stays as it is.
  int32_t nova = -1;
  if (R == 200) {
    nova = H == 5 ? 12 : Zunanja() >= 0 ? Zunanja() : 1;
  } else if (R == 201) {
    nova = H == 5 ? 12 : Zunanja();
  } else if (R == 202) {
    // The kind is stored before VrsteGlave runs, and nova then returns to -1 so that the shared
    // assignment below cannot overwrite what that call leaves.
    nova = Zunanja();
    if (K == 27) nova = 29;
    if (K == 28) nova = 30;
    if (nova >= 0) k->vrstaClena = static_cast<uint8_t>(nova);
    nova = -1;
    VrsteGlave();
  } else if (R == 203 && K != 24 && K != 31) {
    // The order decides: class 5 gives 12 even in a clause of kind 10, which would otherwise
    // become 11.
    if (H == 5)
      nova = 12;
    else if (Zunanja() >= 0)
      nova = Zunanja();
    else if (K == 27)
      nova = 29;
    else if (K == 28)
      nova = 30;
    else if (l13 == 'C' || l13 == 'c')
      nova = 2;
  }
  if (nova >= 0) k->vrstaClena = static_cast<uint8_t>(nova);
  ZnakNadaljevanja();
  Nadaljuj();
  return Izid::Konec;
}

}  // namespace stavekzveze
