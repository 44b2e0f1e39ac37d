// JzAnaliza1, a stored phrase in a clause: noun-like phrases (kind 0, and
// the adjectival and participial kinds 21 and 23) and their first roles,
// the predicative adjective, the POK member and the subject whose head noun
// is left out (lang/parser/analiza1.h lists its files). These rules form a
// sequence: one that has continued the search hands over to the next, one
// whose entry tests fail is passed over.
#include <cstring>

#include "lang/parser/drevo.h"
#include "lang/parser/pisanje.h"
#include "lang/parser/stavekzveze.h"
#include "lang/parser/stopnje.h"
#include "lang/records/podatkibesedila.h"

namespace stavekzveze {

namespace {

bool NT(uint8_t sklon) { return sklon == 'N' || sklon == 'T'; }

// The senses of the leaf after `od` whose flag word has 0x4000: the leaf's
// comma-separated hexadecimal ids after its first ';', up to its '}'.
int32_t PridevniskiPomeni(const char *od, JzZbirka *zbirka) {
  // A null start, which is what a failed strstr at the call site yields, gives 0 senses.
  const char *p = od ? std::strchr(od, '{') : nullptr;
  if (!p) return 0;
  while (*p && *p != ';' && *p != '}') ++p;
  if (*p != ';') return 0;
  ++p;
  int32_t n = 0;
  while (*p && *p != '}') {
    uint32_t id = 0;
    // The digit count serves as the step to the next id, and 0 digits end the list. For
    // "{7;1a,2b}" the ids 1a and 2b are looked up; if only 2b has 0x4000 the result is 1.
    const int32_t cifer = PreberiSestnajstisko(p, &id);
    if (cifer == 0) break;
    uint32_t zastavice = 0;
    // The flag word starts at 0 for each id, so an id of 0 or a missing collection counts as a
    // sense without the flag.
    if (id && zbirka) zbirka->VrniPodatkeVzorca(id, nullptr, nullptr, nullptr, &zastavice, nullptr, nullptr);
    if (zastavice & 0x4000) ++n;
    p += cifer;
    if (*p != ',') break;
    ++p;
  }
  return n;
}

}  // namespace

// Raven 0 has to pass the tests in the first block; ravens 21 and 23 join at the gate after it.
// Each rule in the sequence then either passes on with Naprej or ends the call with Konec.
Izid JzZvezaStavka::Imenska() {
  const uint8_t R = c.raven;
  const uint16_t D = c.zastavice4;
  if (R == 0) {
    // When the clause already has an oblika, just two combinations of clause kind and phrase flags
    // get through; other clause kinds end here.
    if (s->oblika) {
      const bool sprejet = (K == 0 && (D & 0x1000) && (D & 0x0002)) ||
                           (K == 14 && (D & 0x0002) && ((D & 0x1000) || Ima("(-SAZkes")));
      if (!sprejet) return Izid::Konec;
    }
    if (c.zastavice == 0x20 || !(c.zastavice & 0x01) || (c.zastavice & 0x08)) return Izid::Konec;
    // Such phrases have PraviloK as their one possible role. This stands before the refusal of
    // kinds 10 and 20, so PraviloK can still serve kind 10, for which it has its own penalty.
    if (c.zastavice3 & 0x02) {
      if (L(13) == 'k') PraviloK();
      return Izid::Konec;
    }
    if (K == 10 || K == 20) return Izid::Konec;
    // Phrases that can only take a case role.
    if (!(c.zastavice2 & 0x02) || (D & 0x04) || (c.zastavice3 & 0x04) ||
        (L(14) == 'f' && !((c.zastavice2 & 0x40) && Ima("IGP"))))
      return VrataVlog();
  }
  // A caller that is in a table stage or has case letter N or T ends the call here, so the case
  // roles behind VrataVlog are not tried either.
  if (VTabeli(s->tipStavka) || NT(s->sklon1) || NT(s->sklon1b) ||
      ((c.zastavice & 0x10) && jezik == TJT_JEZIK_SL))
    return Izid::Konec;
  // The order matters: a rule that returns Konec keeps the later ones and the case roles from
  // running.
  for (Izid (JzZvezaStavka::*pravilo)() :
       {&JzZvezaStavka::PovedkovniPridevnik, &JzZvezaStavka::Pok, &JzZvezaStavka::IzpuscenaGlava,
        &JzZvezaStavka::Pod, &JzZvezaStavka::Pdl})
    if ((this->*pravilo)() == Izid::Konec) return Izid::Konec;
  return VrataVlog();
}

// Returns Konec on every path, so Imenska can ignore the result; no other role follows this one.
Izid JzZvezaStavka::PraviloK() {
  if (Clen4do7(K) || StopnjaZaprta(STOPNJA_STOLPEC_POVEDEK) || (p2 && (s->zastavice & 0x0C) == 0x04) ||
      (jezik == TJT_JEZIK_EN && s->cleni[5] > 1 && s->cleni[5] == s->steviloGlagolov))
    return Izid::Konec;
  // The last test refuses a clause with 0x0001 set unless 0x8000 is set too: flags 0x8001 pass,
  // 0x0001 does not.
  if ((s->zastavice & 0x120) || (s->zastaviceVezljivosti & 0x08) || (s->zastavice & 0x8001) == 0x0001)
    return Izid::Konec;
  Kopiraj();
  if ((k->zastaviceVezljivosti & 0x400) || !Lastnost6()) return Izid::Konec;
  Pomenski();
  if (Ima("(-VPR")) return Izid::Konec;
  // Must run before the counter is raised, since it asks whether the clause is still empty.
  if (!k->steviloGlagolov && !k->crkaStavka && k->vrstaOsebka != 2) k->varianta = 1;
  ++k->steviloGlagolov;
  // Marks the complement slot as Dopolnilo does, but a second complement is refused here also when
  // flag 0x04 is set.
  if (s->zastavice & 0x08) {
    if ((k->zastaviceVezljivosti & 0x100) || (k->zastavice & 0x04)) return Izid::Konec;
    k->zastavice |= 0x20;
  } else {
    k->zastavice |= 0x08;
  }
  if (!Vozlisce(p13 ? "(-PR4:" : "(-PRD:")) return Izid::Konec;
  Pocisti();
  k->zastavice &= ~0x100u;
  // Both penalties add up: kind 10 in English loses 550009000, and in another language 550550000.
  if (K == 10) k->ocena -= 550000000;
  k->ocena -= jezik == TJT_JEZIK_EN ? 9000 : 550000;
  ZnakNadaljevanja();
  Nadaljuj();
  return Izid::Konec;
}

Izid JzZvezaStavka::PovedkovniPridevnik() {
  const char l2 = L(2), l3 = L(3), l14 = L(14);
  // The case letter must be open or 'i'. Slovenian also admits 'r', provided the number letter is
  // not 'd' and the clause shows neither vrstaOsebka 3 nor crkaStavka 'r'.
  const bool sklon =
      Odprta(l3) || l3 == 'i' ||
      (l3 == 'r' && l2 != 'd' && jezik == TJT_JEZIK_SL && s->vrstaOsebka != 3 && s->crkaStavka != 'r');
  if ((s->zastavice & 0x2000) || c.raven == 23 || (c.zastavice4 & 0x200) || l14 == 'f' || !sklon)
    return Izid::Naprej;
  if (Ima("(-DOLd") || Clen4do7(K)) return Izid::Naprej;
  bool glagol;
  // With property 2 the clause must already hold a subject or cleni[4]. Letter 14 'p' further
  // demands cleni[1]; otherwise a clause with neither cleni[0] nor cleni[2] needs cleni[4] itself.
  // The tests after that can only withdraw the permission.
  if (p2) {
    glagol = s->vrstaOsebka || s->cleni[4];
    if (l14 == 'p')
      glagol = glagol && s->cleni[1];
    else if (!s->cleni[0] && !s->cleni[2])
      glagol = glagol && s->cleni[4];
    if (((s->sklon2 && !s->sklon1) || (s->sklon2b && !s->sklon1b)) && (s->zastaviceVezljivosti & 0x10))
      glagol = false;
    if (Ima("VPR")) glagol = false;
  } else {
    glagol = !Ima("VPR");
  }
  if (!glagol) return Izid::Naprej;
  if (jezik == TJT_JEZIK_SQ && !s->vrstaPovedka && !s->cleni[2] && !s->cleni[4]) return Izid::Naprej;
  const bool sibka = Ima("(-PZAco");
  // At least one sense of the adjective's leaf must carry 0x4000. The leaf is sought from the
  // participle node for raven 21 and from "(-PRV" otherwise; a text with "(-PZAco" skips the test
  // and pays for it in the score.
  if (!sibka && PridevniskiPomeni(std::strstr(t, c.raven == 21 ? "(0PVD:(-IPP" : "(-PRV"), a.zbirka) == 0)
    return Izid::Naprej;

  Kopiraj();
  Pomenski();
  // Reads the count before it is raised, so it means that the subject is the one thing in the
  // clause so far. The letter 'x' is the mark OsebekSklona leaves on a "(-PRZ" subject.
  if (k->steviloGlagolov == 1 && (k->vrstaOsebka == 1 || k->vrstaOsebka == 5) && k->crkaStavka != 'x' &&
      !DrevoIma("VPR"))
    k->ocena -= 1000000000;
  ++k->steviloGlagolov;
  if (sibka) {
    k->ocena -= 900000000;
    // Together with the line above this takes off 9900000000, more than 32 bits can hold, so the
    // score needs a wider type.
    if (k->cleni[4]) k->ocena -= 9000000000;
  } else if (k->cleni[4]) {
    k->ocena -= 800000000;
  } else if (jezik != TJT_JEZIK_SL) {
    k->ocena -= 700000000;
  } else if (Beseda(c.zacetek, "gol") || Beseda(c.zacetek, "gola") || Beseda(c.zacetek, "goli")) {
    k->ocena -= 10000;
  } else {
    k->ocena -= 700000000;
  }
  k->zastavice |= 0x2000;
  if (!Zaklep()) return Izid::Konec;
  // A clash in the letters passes on to the next rule, while a failed Zaklep ends the call. A
  // phrase in 'r' is matched against the predicative agreement alone, since its case would not fit
  // the clause's.
  if (!Zdruzi(UJEMANJE_POVEDKOVO, c.znacilke1, 12) ||
      (l3 != 'r' && !Zdruzi(UJEMANJE_STAVKA, c.znacilke1, 12)))
    return Izid::Naprej;
  if (!Locilo() || !Dodaj("(-PPR:")) return Izid::Konec;
  if (!Clen(c.raven == 21, true)) return Izid::Konec;
  Pocisti();
  k->vrstaClena = 8;
  ZnakNadaljevanja();
  return Nadaljuj();
}

Izid JzZvezaStavka::Pok() {
  const char l3 = L(3);
  if ((s->stanje & 0x01) || (s->zastaviceVezljivosti & 0x8000) || !(Odprta(l3) || l3 == 'i') || Clen4do7(K) ||
      !(L(1) == 'z' || Odprta(L(1))) || c.raven == 21 || (c.zastavice4 & 0x200))
    return Izid::Naprej;
  // The text must hold "STVg" and no "PRV". No agreement letters are merged in this role, and it
  // raises the score by 1000000 instead of lowering it.
  if (!Ima("STVg") || Ima("PRV")) return Izid::Naprej;
  Kopiraj();
  k->ocena += 1000000;
  ++k->steviloGlagolov;
  if (!Vozlisce("(-POK:")) return Izid::Konec;
  Pocisti();
  k->vrstaClena = 8;
  ZnakNadaljevanja();
  return Nadaljuj();
}

Izid JzZvezaStavka::IzpuscenaGlava() {
  if (jezik != TJT_JEZIK_SL || !(c.zastavice4 & 0x200) || !Ima("(-PRK") || L(8) != 'r') return Izid::Naprej;
  const int32_t zadnja = ZadnjaBeseda();
  if (Beseda(zadnja, "kaj") || L(3) != 'i' || !a.imaOpr) return Izid::Naprej;
  // A genitive noun or pronoun right after the phrase is its own head.
  const int32_t naprej = c.konecSkupine;
  const int32_t w = a.prvaBeseda + naprej;
  // naprej is relative to the sentence and w indexes the whole input, hence the two separate range
  // checks. At the end of the segment there is no following head to look for.
  if (VSegmentu(naprej) && a.vhod && w < a.vhod->steviloBesed) {
    const bool veliko = Beseda(zadnja, "veliko");
    const int32_t prva = a.vhod->prvaOznaka[w];
    for (int32_t r = prva; r < prva + a.vhod->steviloOznak[w] && r < a.vhod->steviloVsehOznak; ++r) {
      const uint32_t id = a.vhod->oznake[r].idOznake;
      if (id == 0xFFFFFFFFu) continue;
      const char *msd = MsdOznake(a.zbirka, id);
      const char m0 = ZnakDrevesa(msd, 0);
      const bool zk = m0 == 'Z' && ZnakDrevesa(msd, 1) == 'k';
      // A single genitive reading of the next word is enough to drop the rule, even if its other
      // readings differ. The case letter sits at index 4 for S, and at index 5 for P and Zk.
      if ((m0 == 'S' && ZnakDrevesa(msd, 4) == 'r') || (m0 == 'P' && ZnakDrevesa(msd, 5) == 'r') ||
          (zk && ZnakDrevesa(msd, 5) == 'r'))
        return Izid::Naprej;
      // After "veliko" a reading as S, P or Zk drops the rule whatever its case.
      if (veliko && (m0 == 'P' || m0 == 'S' || zk)) return Izid::Naprej;
    }
  }
  Kopiraj();
  ++k->steviloGlagolov;
  if (!Locilo()) return Izid::Konec;
  if (L(3) != 'i' || (s->zastavice & 0x500) || s->vrstaOsebka || Clen4do7(K) || Cakajoca(K))
    return Izid::Naprej;
  k->vrstaOsebka = 1;
  k->cleni[8] |= 0x40;
  // Only the first 12 of these letters, "seit-e------", go into the two agreements.
  static const char kOsebek[] = "seit-e------G---n---";
  Zdruzi(UJEMANJE_POVEDKOVO, kOsebek, 12);
  Zdruzi(UJEMANJE_STAVKA, kOsebek, 12);
  // The noun takes letter 7 when it is set, otherwise letter 2. With letter 7 '-' and letter 2 'm'
  // the node gets 'm'.
  const char stevilo = !Odprta(L(7)) ? L(7) : L(2) ? L(2) : '-';
  // Three brackets open before the text and two with the noun node. The text's own are closed in
  // between, so the five at the end of the last literal balance the rest.
  if (!Dodaj("(-OSB:(-SFR:(-DSF:") || !Besedilo() || !Zapri(Odprtih()) || !Dodaj(",(-JED:(-NOZn") ||
      !DodajZnak(stevilo) || !DodajZnak('-'))
    return Izid::Konec;
  // Index of the person letter, taken just before the 't' is appended; the loop below writes
  // through it.
  const uint64_t mesto = k->dolzinaBesedila;
  if (!Dodaj("t:[])))))")) return Izid::Konec;
  Pocisti();
  VrsteGlave();
  ZnakNadaljevanja();
  // The elided noun in each person; the letter is rewritten in place.
  *hramba = *k;
  for (char oseba : {'t', 'p', 'd'}) {
    *k = *hramba;
    k->besedilo[mesto] = oseba;
    if (Nadaljuj() == Izid::Konec) return Izid::Konec;
  }
  return Izid::Naprej;
}

}  // namespace stavekzveze
