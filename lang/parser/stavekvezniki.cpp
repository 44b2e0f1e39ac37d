// JzAnaliza1, the units that open or link a clause (lang/parser/analiza1.h
// lists its files): conjunctions ("VEZ", with the take-over of a previous
// clause's structure), relative and question words ("VPR"), the openers of
// special clause forms ("MED", "NOS", "PPD") and a complement written with
// the text of one of its words ("PDX").
#include <cstring>
#include <string_view>

#include "lang/parser/pisanje.h"
#include "lang/parser/pogledbesed.h"
#include "lang/parser/stavekenote.h"
#include "lang/records/podatkibesedila.h"

namespace {

constexpr int32_t kSL = TJT_JEZIK_SL;
constexpr int32_t kSQ = TJT_JEZIK_SQ;

// A stage 1 becomes the conjunction's stage; any other stage refuses.
bool StopnjaVeznika(T_STANJE_ANALIZE &c) {
  // Stage 0 passes unchanged. Stage 200 lies outside 1 to 199, so the stage table no longer
  // applies to the clause afterwards.
  if (c.tipStavka == 1)
    c.tipStavka = 200;
  else if (c.tipStavka != 0)
    return false;
  return true;
}

// The take-over behind a "VEZ" unit with letter 16 'p'; false refuses.
bool PrevzemiZaVeznikom(JzEnotaStavka &e) {
  T_STANJE_ANALIZE &c = e.c;
  const char l17 = e.L(17);
  if (l17 == 'k' || l17 == 'o' || l17 == 's') return false;
  if (l17 == 'p') {
    e.Ocena(-200000000);
    c.iskalneZastavice &= static_cast<uint8_t>(~ISKANJE_VEZNIK);
  }
  // The text is not null here: EnotaVEZ calls this step only after it has seen that there is one.
  const char *t = e.PrejsnjeBesedilo();
  const size_t n = std::strlen(t);
  if (VsebujeDo(t, n, "(-VPR")) {
    // 100 is the code of 'd', and 118 below that of 'v'. A nonzero letter here also keeps EnotaVPR
    // from adding a question or relative word of its own.
    c.crkaPovedka = 100;
  } else {
    const bool vez = std::strncmp(t, "VEZ", 3) == 0;
    // The fifth and sixth characters are read: a shorter text is refused.
    if (n < 5 || (vez && n < 6)) return false;
    // In a taken-over "VEZod" the fifth character is letter 17 of the earlier conjunction and the
    // sixth its letter 18, so the clause goes on under the same conjunction letter.
    c.crkaStavka = static_cast<uint8_t>(t[4]);
    if (vez && l17 == 'r' && ((t[4] == 'd' && (t[5] == 'v' || t[5] == 'i')) || t[4] == 'r' || t[4] == 'q'))
      return false;
    if (vez && t[4] == 'd' && t[5] == 'a') c.zastavice |= 0x80;
    // Repeats for the copied text what EnotaVEZ does for a 'q' of its own: person kind 3, letter
    // 'r' and the conjunction's stage. Here a clause that already has person kind 2 is accepted
    // too.
    if (vez && t[4] == 'q') {
      if (c.vrstaOsebka == 0)
        c.vrstaOsebka = 3;
      else if (c.vrstaOsebka != 2)
        return false;
      c.crkaStavka = 'r';
      if (!StopnjaVeznika(c)) return false;
    }
    // These tests come last because they replace the letter taken from the fifth character, which
    // in such a text is not a conjunction's.
    if (std::strncmp(t, "PDO", 3) == 0) c.crkaStavka = 'l';
    if (std::strncmp(t, "VPRv", 4) == 0) c.crkaPovedka = 118;
    if (n >= 8 && std::strncmp(t + 3, "(-SFR", 5) == 0) c.crkaStavka = 'l';
  }
  return e.Locilo() && e.Prevzemi(true);
}

}  // namespace

int32_t EnotaVEZ(JzEnotaStavka &e) {
  T_STANJE_ANALIZE &c = e.c;
  const int32_t jz = e.Jezik();
  const char l16 = e.L(16), l17 = e.L(17), l18 = e.L(18);
  // A unit of kind 'x' never joins a clause.
  if (e.L(22) == 'x') return 0;
  // Kind 18 lets in nothing but an "od" conjunction, which then clears the kind below.
  if (c.vrstaClena == 18 && !(l16 == 'o' && l17 == 'd')) return 0;
  if (c.vrstaClena == 19 && l16 == 'p') return 0;
  if (!e.Odprta() || e.VrstaPVP() || (e.L(15) == 'z' && c.steviloGlagolov > 0) ||
      (c.oblika == 0x41 && (c.vrstaClena == 3 || c.vrstaClena == 14)))
    return 0;
  if (l16 == 'z' && !e.Lastnost6()) return 0;
  if (l16 == 'o') {
    c.crkaStavka = static_cast<uint8_t>(l17);
    if (l17 == 'd') {
      if (l18 == 'a') c.zastavice |= 0x80;
      const int32_t r = e.Element(0);
      if (l18 == 'n' && (e.MsdCrka(r, 5) == 'o' || e.MsdCrka(r, 18) == 'v')) c.crkaStavka = 'k';
    }
    if (c.vrstaClena == 18) c.vrstaClena = 0;
  } else if (l16 == 'p') {
    // Bit 0x800 allows one 'p' unit in a clause, and a clause that already has a conjunction
    // letter takes none.
    if ((c.zastavice & 0x800) || c.crkaStavka) return 0;
    c.zastavice |= 0x800;
  }
  if (!e.Locilo()) return 0;
  if (c.crkaStavka == 'r') {
    if (c.vrstaOsebka || !StopnjaVeznika(c)) return 0;
    // Languages other than Slovene get a subject node written in front of the conjunction, its
    // form chosen by property 13. The clause must not have bit 0x8 yet; it is set here with 0x40,
    // as EnotaVPR does for its 't' case.
    if (jz != kSL) {
      if (c.zastavice & 0x8) return 0;
      if (!e.Dodaj(e.Lastnost(13) ? "(-PR4:(-ZBR:()))," : "(-PRD:(-SFR:(-DSF:(-JED:(-OSZ----:[]))))),"))
        return 0;
      c.zastavice |= 0x48;
      if (jz == kSQ) c.prislovnaMestaT[0] |= 0x80;
    }
  } else if (c.crkaStavka == 'q') {
    // A 'q' is carried on as 'r', with person kind 3 as the trace of the difference. The branch
    // for 'r' has been passed by then, so no subject node is written.
    if (c.vrstaOsebka) return 0;
    c.vrstaOsebka = 3;
    c.crkaStavka = 'r';
    if (!StopnjaVeznika(c)) return 0;
  } else if (c.tipStavka != 0) {
    return 0;
  }
  if (l16 == 'p' && (c.oblika & 0x40)) return 0;
  // Looks for an earlier "od" or "og" conjunction, so it must run before this unit's own node is
  // appended; afterwards each "od" unit would find itself and pay the cost.
  if (l16 == 'o' && l17 == 'd' && (e.Vsebuje("(-VEZod") || e.Vsebuje("(-VEZog")) && !e.Vsebuje("(-VEZodn") &&
      ((c.iskalneZastavice & ISKANJE_VEZNIK) || !e.PrejsnjeBesedilo()))
    e.Ocena(-600000000);
  if (!e.Dodaj("(-VEZ") || !e.Dodaj(l16) || !e.Dodaj(l17) || !e.Dodaj(l18) || !e.Dodaj(':') || !e.List(2) ||
      !e.Dodaj(')'))
    return 0;
  e.Rep();
  // Without the search flag or a previous text a 'p' unit still joins the clause, just with
  // nothing taken over. With both, a failed take-over refuses the unit.
  if (l16 == 'p' && (c.iskalneZastavice & ISKANJE_VEZNIK) && e.PrejsnjeBesedilo())
    return PrevzemiZaVeznikom(e) ? 1 : 0;
  return 1;
}

int32_t EnotaVPR(JzEnotaStavka &e) {
  T_STANJE_ANALIZE &c = e.c;
  if (c.oblika != 0 || e.VrstaPVP() || c.steviloGlagolov > 0 || c.crkaPovedka || !e.Lastnost6()) return 0;
  if (e.Vsebuje("(-VEZo")) return 0;
  const char l15 = e.L(15);
  c.crkaPovedka = static_cast<uint8_t>(l15);
  if (l15 == 'o') {
    // The subject of a relative clause: its gender and number, third person.
    if (c.vrstaOsebka) return 0;
    // The letter was stored above for all units. For 'o' it is cleared again, and vrstaOsebka
    // carries the mark in its place.
    c.crkaPovedka = 0;
    ++c.steviloGlagolov;
    c.vrstaOsebka = 1;
    char crke[DOLZINA_CRK_STAVKA] = {e.L(3), e.L(4), 0, 't'};
    if (!JzAnaliza1::ZdruziMsd(e.Ujemanje(), crke, static_cast<int32_t>(DOLZINA_CRK_STAVKA))) return 0;
    // The head depends on gender, then number: any gender but 'm' gives "VPRop"; with 'm' the
    // number 'm' gives "VPRom", 'd' gives "VPRod" and the rest "VPRoo".
    const char *glava = e.L(3) != 'm'   ? "(-OSB:(-VPRop:"
                        : e.L(4) == 'm' ? "(-OSB:(-VPRom:"
                        : e.L(4) == 'd' ? "(-OSB:(-VPRod:"
                                        : "(-OSB:(-VPRoo:";
    return e.Vozel(glava, 1, 2) ? 1 : 0;
  }
  ++c.steviloGlagolov;
  if (l15 == 'p') {
    switch (e.L(5)) {
      case 't': c.zastavice |= 0x48; break;
      case 'd': c.zastavice |= 0x4; break;
      case 'r': c.zastavice |= 0x2; break;
      case 'i': c.zastavice |= 0x1; break;
      default: return 0;
    }
  }
  // The star sign goes to 'v' and 'a'. For 'p' the second letter written is letter 5, the one that
  // chose the flags above, and not letter 16.
  const bool zvezda = c.crkaPovedka == 'v' || c.crkaPovedka == 'a';
  if (!e.Locilo() || !e.Dodaj(zvezda ? "(*VPR" : "(-VPR") || !e.Dodaj(l15) ||
      !e.Dodaj(l15 == 'p' ? e.L(5) : e.L(16)) || !e.Dodaj(':') || !e.List(2) || !e.Dodaj(')'))
    return 0;
  return e.Rep();
}

int32_t EnotaMED(JzEnotaStavka &e) {
  T_STANJE_ANALIZE &c = e.c;
  if (c.oblika != 0 || e.VrstaPVP() || c.steviloGlagolov > 0 || c.crkaPovedka || c.vrstaOsebka ||
      !e.Lastnost6())
    return 0;
  ++c.steviloGlagolov;
  e.Rep();
  // Set after Rep. A nonzero form closes the clause to the units that ask for form 0, such as
  // "VPR", "NOS", "PPD" and "PDX".
  c.oblika = 0x80;
  return e.Vozel("(-MED:", 1, 1) ? 1 : 0;
}

int32_t EnotaNOS(JzEnotaStavka &e) {
  T_STANJE_ANALIZE &c = e.c;
  if (c.oblika != 0 || c.steviloGlagolov > 0 || e.VrstaPVP()) return 0;
  // The test above lets in a clause without verb units only, so this has the same effect as
  // counting up by one.
  c.steviloGlagolov = 1;
  if (!e.Vozel("(*GGL:(-ZBR:", 0, 2)) return 0;
  e.Rep();
  e.Ocena(-2000000);
  return 1;
}

int32_t EnotaPPD(JzEnotaStavka &e) {
  T_STANJE_ANALIZE &c = e.c;
  if (c.oblika != 0 || e.VrstaPVP() || (c.zastaviceVezljivosti & 0x4000) || (c.zastavice & 0x400000))
    return 0;
  ++c.steviloGlagolov;
  if (!e.Vozel("(-PPD:(-PRE:", 1, 0) || !e.Dodaj("),")) return 0;
  // Only the phrase that completes the form may follow.
  c.vrstaClena = 23;
  e.Ocena(-2000000);
  return 1;
}

namespace {

// The text without its last character; an entity "&...;" is one character.
std::string_view BrezZadnjega(std::string_view t) {
  if (t.empty()) return t;
  if (t.back() == ';') {
    const size_t a = t.rfind('&');
    // The '&' must lie within the last 12 characters, and at least one letter, digit or '#' must
    // stand between it and the ';'. "a&scaron;" gives "a", while "&;" loses just its ';'.
    if (a != std::string_view::npos && t.size() - a <= 12) {
      bool entiteta = a + 2 < t.size();
      for (size_t k = a + 1; k + 1 < t.size(); ++k) {
        const char z = t[k];
        entiteta = entiteta &&
                   ((z >= 'a' && z <= 'z') || (z >= 'A' && z <= 'Z') || (z >= '0' && z <= '9') || z == '#');
      }
      if (entiteta) return t.substr(0, a);
    }
  }
  return t.substr(0, t.size() - 1);
}

}  // namespace

int32_t EnotaPDX(JzEnotaStavka &e) {
  T_STANJE_ANALIZE &c = e.c;
  if (c.oblika != 0 || e.VrstaPVP()) return 0;
  ++e.SteviloPDO();
  ++c.steviloGlagolov;
  // The word must be one of the unit's own.
  const int32_t w = e.u.zacetek + (static_cast<unsigned char>(e.L(17)) - 'a');
  if (e.L(17) < 'a' || w < e.u.zacetek || w >= e.u.zacetek + e.u.razpon) return 0;
  JzPogledBesed besede(e.j);
  if (!besede.VPovedi(w)) return 0;
  std::string_view t = besede.Besedilo(w);
  if (e.L(18) == 'a') t = BrezZadnjega(t);
  if (!e.Locilo() || !e.Dodaj("(-PDO") || !e.Dodaj(e.L(15)) || !e.Dodaj(":(-XLE") || !e.Dodaj(e.L(16)) ||
      !e.Dodaj(":{"))
    return 0;
  // An empty word leaves the braces empty. The copy does not go through Dodaj, so the search stop
  // flag has to be set here when the text is full.
  if (!t.empty() &&
      KopirajBesedo(c.besedilo, &c.dolzinaBesedila, VELIKOST_BESEDILA_STAVKA, t.data(), t.size()) != 0) {
    e.j.prekoracitev = 1;
    return 0;
  }
  // For 'b' the braces hold the word, a comma and letters 18 and 19. Letter 18 thus serves twice,
  // since an 'a' there has also cut the word's last character.
  if (e.L(16) == 'b' && (!e.Dodaj(',') || !e.Dodaj(e.L(18)) || !e.Dodaj(e.L(19)))) return 0;
  if (!e.Dodaj('}') || !e.List(0) || !e.Dodaj("))")) return 0;
  return e.Rep();
}
