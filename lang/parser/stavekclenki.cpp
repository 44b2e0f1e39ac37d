// JzAnaliza1, the clause units that are not verbs (lang/parser/analiza1.h
// lists its files): the nominal predicate ("PRV") and its complement form
// ("PRS"), particles ("CLK"), the unit that opens the PVP kinds ("PVP") and
// adverbials that fill the clause's adverbial slots ("OPR").
#include "lang/parser/stavekenote.h"
#include "lang/records/podatkibesedila.h"

namespace {

// Each rule tests one unit against what the clause already holds, adjusts the score, updates the
// counters and flags, and writes a bracketed node. Its marks steer later calls: bits in stanje
// shut out certain verb rules, SteviloPDO shifts their scores, and the vrstaClena left by a
// particle or a PVP limits what PrepustiEnotoStavku admits next. The adverbial rule instead keeps
// its agreement classes in slot bytes, so one slot is not filled twice.
constexpr int32_t kSL = TJT_JEZIK_SL;
constexpr int32_t kHR = TJT_JEZIK_HR;

// These are the restricted clause kinds in which PrepustiEnotoStavku still admits an OPR unit.
// EnotaOPR relaxes its limits for them.
bool VrstaGNT(uint8_t v) { return v == 24 || v == 25 || v == 26 || v == 31; }

}  // namespace

int32_t EnotaPRV(JzEnotaStavka &e) {
  T_STANJE_ANALIZE &c = e.c;
  // Letter 17 separates this rule from EnotaPRS: 'p' is required here, 'q' there.
  if ((c.oblika & 0x04) || e.VrstaPVP() || e.L(20) == 'r' || e.L(17) != 'p') return 0;
  uint8_t obnovi = 0;
  if (c.lastnikiSeznamov[0]) {
    if (c.lastnikiSeznamov[1]) return 0;
    // With list 0 owned, only two letter pairs go on: sklon2 'n' with sklon1 'N', or 'r' with 'r'.
    // An 'N' comes back as 'n', so the same chain letter cannot pass this test again.
    if (c.sklon2 == 'n' ? c.sklon1 != 'N' : (c.sklon2 != 'r' || c.sklon1 != 'r')) return 0;
    // The frame goes to member list 2; the chain's letter comes back after.
    obnovi = c.sklon1 == 'N' ? 'n' : 'r';
    c.sklon1 = 'r';
  } else if (e.GlavniGlagol() || e.Nedolocnik() || (c.stanje & 0x01)) {
    return 0;
  }
  // The member step has to run while sklon1 still holds the temporary 'r'; restoring it earlier
  // would show Clen the chain's own letter.
  if (e.L(15) != 'o' || !e.Lastnost6() || !e.Clen(0)) return 0;
  if (obnovi) c.sklon1 = obnovi;
  // The chained branch above has not tested bit 0x01 yet, so a clause that already took a PRV is
  // turned away here.
  if ((c.stanje & 0x01) || e.L(16) == 'p') return 0;
  const char sklon = e.L(5);
  if (sklon == 'r') {
    if (e.Jezik() != kSL || e.L(4) == 'd' || c.vrstaOsebka == 3 || c.crkaStavka == 'r') return 0;
  } else if (sklon != 0 && sklon != '-' && sklon != 'i') {
    return 0;
  }
  // When Lastnost(2) holds, a clause of type 0 needs a copula, and a missing auxiliary is excused
  // only by copula value 2. For example, Vez 1 without an auxiliary is refused, Vez 2 passes.
  if ((c.oblika & 0x10) ||
      (e.Lastnost(2) && ((c.vrstaOsebka == 0 && e.Vez() == 0) || (e.Pomozni() == 0 && e.Vez() != 2))))
    return 0;
  ++c.steviloGlagolov;
  // Bit 0x80 keeps EnotaGOS and EnotaGVE from joining afterwards; bit 0x01 stops a further PRV or
  // PRS.
  c.stanje |= 0x81;
  // An 'r' unit joins only the predicate letters and leaves the clause's agreement letters alone.
  if (!e.Zdruzi(e.Povedkovo()) || (sklon != 'r' && !e.Zdruzi(e.Ujemanje()))) return 0;
  if (c.vrstaPovedka == 0) e.Ocena(-40000);
  if (!e.Vozel(obnovi ? "(0NPD:(-PFR:(-DPF:(-PRVo:" : "(0POD:(-PFR:(-DPF:(-PRVo:", 2, 4)) return 0;
  return e.Rep();
}

int32_t EnotaPRS(JzEnotaStavka &e) {
  T_STANJE_ANALIZE &c = e.c;
  if ((c.oblika & 0x84) || e.VrstaPVP() || e.L(15) != 'o' || e.L(17) != 'q' || c.lastnikiSeznamov[0] ||
      e.GlavniGlagol() || e.Nedolocnik() || (c.stanje & 0x01))
    return 0;
  if (!e.Lastnost6() || !e.Clen(0) || (c.oblika & 0x10)) return 0;
  ++c.steviloGlagolov;
  // The verb rules and EnotaOPR read this count when they score or refuse a unit.
  ++e.SteviloPDO();
  c.stanje |= 0x80;
  if (!e.Zdruzi(e.Ujemanje())) return 0;
  if (!e.Vozel("(0PDOo:(-PRF:(-PRSo:", 2, 3)) return 0;
  return e.Rep();
}

int32_t EnotaCLK(JzEnotaStavka &e) {
  T_STANJE_ANALIZE &c = e.c;
  const int32_t jz = e.Jezik();
  if (!e.Odprta() || e.VrstaPVP()) return 0;
  const char l15 = e.L(15), l16 = e.L(16);
  // The letter 'k' is looked for in a different place by unit form: the first element's MSD when
  // letter 16 is '-', the second element's when it is 'a', or letter 22 for Slovenian.
  const bool mocen = (l16 == '-' && e.MsdCrka(e.Element(0), 6) == 'k') || (jz == kSL && e.L(22) == 'k') ||
                     (l16 == 'a' && e.MsdCrka(e.Element(1), 6) == 'k');
  // These units are accepted on score alone: no node is written and the clause kind stays as it
  // was.
  if (l15 == 'b') {
    e.Ocena(jz == kHR ? -1000000 : 10000000);
    return 1;
  }
  const bool dvobesedna = e.u.razpon == 2;
  if (dvobesedna && e.Beseda("sploh") && e.Naslednja("ne")) return 0;
  if (!e.Lastnost6()) return 0;
  if (!e.Vozel("(-CLE:", 1, 1, l16 == 'a' ? 1 : -1)) return 0;
  if (mocen)
    e.Ocena(l16 == 'a' ? 1000000 : 10000);
  else if (l15 == 'a' && c.steviloGlagolov == 1 && e.Vez())
    e.Ocena(-10000);
  else
    c.oblika |= 0x41;  // the clause stays open for the verb
  // The previous kind is dropped first, so a particle matching none of the cases below leaves the
  // clause unrestricted. Kind 11 then admits only certain LOC units, and kind 18 only VEZ.
  c.vrstaClena = 0;
  if (mocen) {
    c.vrstaClena = 11;
  } else if (l15 == 'c') {
    c.vrstaClena = 14;
    if (l16 == 'a' && e.L(17) == 'a') e.Ocena(800000000);
  } else if (l15 == 'r') {
    c.vrstaClena = 18;
  } else if (l15 == 'e') {
    return 0;
  }
  // A two-word Slovenian unit starting with "in" must come before any counted verb. Its kind 19
  // replaces the one just chosen and admits only VEZ.
  if (jz != kSL || !dvobesedna || !e.Beseda("in")) return 1;
  if (c.steviloGlagolov != 0) return 0;
  c.vrstaClena = 19;
  return 1;
}

int32_t EnotaPVP(JzEnotaStavka &e) {
  T_STANJE_ANALIZE &c = e.c;
  // Kinds 4 and 7 are the ones set below, so a second PVP cannot follow while either still stands.
  if (c.oblika != 0 || c.vrstaClena == 4 || c.vrstaClena == 5 || c.vrstaClena == 7) return 0;
  if (c.steviloGlagolov > 0 && c.vrstaClena != 6 && c.vrstaClena != 17) e.Ocena(-100000);
  if (!e.Vozel("(-PVP:", 1, 1)) return 0;
  c.zastavice |= 0x4000;
  c.vrstaClena = c.steviloGlagolov > 0 ? 7 : 4;
  return 1;
}

int32_t EnotaOPR(JzEnotaStavka &e) {
  T_STANJE_ANALIZE &c = e.c;
  JzAnaliza1 &j = e.j;
  const char sklon = e.L(5);
  if (c.oblika != 0 || e.VrstaPVP()) return 0;
  if (e.Jezik() == kSL && ((sklon == 'i' && !j.imaEnoteI) || (sklon == 't' && !j.imaEnoteT))) return 0;
  const bool gnt = VrstaGNT(c.vrstaClena);
  if (!(c.tipStavka == 0 || c.tipStavka >= 200 || gnt)) return 0;
  if (!e.Lastnost6()) return 0;
  e.KaznVeznika();
  const uint8_t v = c.steviloGlagolov;
  const uint8_t pdo = e.SteviloPDO(), pomozni = e.Pomozni();
  // Outside the GNT kinds the count limits adverbials in steps: at 3 a PDO or an auxiliary is
  // needed, at 4 an auxiliary and STAVEK_ZANIKAN, and from 5 on none is taken.
  if (!gnt && ((v > 2 && pdo == 0 && pomozni == 0) ||
               (v > 3 && (pomozni == 0 || !(c.zastavice & STAVEK_ZANIKAN))) || v > 4))
    return 0;
  if (v > 2 && pdo && e.GlavniGlagol() && (c.vrstaOsebka == 1 || c.vrstaOsebka == 4) && c.crkaStavka == 0 &&
      c.vrstaClena != 31)
    return 0;
  e.Ocena(-10000000);
  if (v == 0 && c.crkaStavka == 0 && c.vrstaOsebka != 2) c.varianta = 3;

  // The agreement classes of the adverbial.
  uint8_t razredi = 0;
  // Three letters are packed two bits each into the low six bits; '-' adds nothing and an unlisted
  // letter refuses the unit. For example, 'z', 'd', 't' give 0x02 | 0x08 | 0x30 = 0x3A.
  switch (e.L(3)) {
    case 'm': razredi |= 1; break;
    case 'z': razredi |= 2; break;
    case 's': razredi |= 3; break;
    case '-': break;
    default: return 0;
  }
  switch (e.L(4)) {
    case 'e': razredi |= 0x04; break;
    case 'd': razredi |= 0x08; break;
    case 'm': razredi |= 0x0C; break;
    case '-': break;
    default: return 0;
  }
  switch (e.L(6)) {
    case 'p': razredi |= 0x10; break;
    case 'd': razredi |= 0x20; break;
    case 't': razredi |= 0x30; break;
    case '-': break;
    default: return 0;
  }
  uint8_t *mesto;
  switch (sklon) {
    case 't': mesto = &c.prislovnaMestaT[gnt || c.sklon1 ? 1 : 0]; break;
    case 'd':
    case 'i': mesto = &e.MestoDI(); break;
    default: return 0;
  }
  if (sklon == 'i' && c.vrstaOsebka && !(*mesto & 0x40)) return 0;
  // Nonzero low bits mean the slot is taken. The top two bits are separate marks, so they must not
  // count here and must survive the merge below.
  if (*mesto & 0x3F) return 0;
  if (sklon == 'd' && gnt) *mesto &= static_cast<uint8_t>(~0x80);
  *mesto |= razredi;
  c.steviloGlagolov = static_cast<uint8_t>(v + 1);
  // The node is assembled by hand because its head carries the case letter, as in "(*OPRt:", while
  // Vozel takes a ready string.
  if (!e.Locilo() || !e.Dodaj("(*OPR") || !e.Dodaj(sklon) || !e.Dodaj(':') || !e.List(0) || !e.Dodaj(')'))
    return 0;
  if (gnt) {
    c.oblika = 0;
    return 1;
  }
  return e.Rep();
}
