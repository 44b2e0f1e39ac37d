// JzAnaliza1, the finite verbs of a clause (lang/parser/analiza1.h lists its
// files): an auxiliary ("GPO"), a copula ("GVE") and a finite main verb
// ("GOS") record the clause's finite verb, join its agreement and write the
// predicate node.
#include <cstring>

#include "lang/parser/stavekenote.h"
#include "lang/records/podatkibesedila.h"

namespace {

// A clause gathers its finite verb here in one or two steps: an auxiliary may leave the predicate
// kind open for a main verb, or leave the one combination a copula accepts. The three rules follow
// the same course: refuse on conflicting state, score doubtful combinations, record the verb,
// unify agreement, check the lock and write the node. vrstaPovedka, cleni and STAVEK_ZANIKAN carry
// the result from one rule to the next. The verb count is raised only after the test for an
// opening verb, which needs the old value.
constexpr int32_t kSL = TJT_JEZIK_SL;
constexpr int32_t kEN = TJT_JEZIK_EN;
constexpr int32_t kSQ = TJT_JEZIK_SQ;

// Reads the flag word of list k's frame. A list without an owner or a frame gives 0, so bit tests
// on the result simply fail.
uint32_t Zastavice(const T_STANJE_ANALIZE &c, int32_t k) {
  return c.lastnikiSeznamov[k] && c.podrocja[k] ? static_cast<uint32_t>(c.podrocja[k]->prvaVrednost) : 0;
}

// A unit behind this one (up to the last position searched) that a pending
// participle of the form letter can lean on: "GDE", "PRS" or "PRV" whose
// frame has the argument kind that belongs to the letter.
bool ImaOporoDeleznika(JzEnotaStavka &e, char oblika) {
  // Each letter stands for one argument kind, except 'n', which accepts 14 or 32. An unknown
  // letter finds no support.
  int32_t vrsti[2] = {-1, -1};
  switch (oblika) {
    case 'a': vrsti[0] = 15; break;
    case 'i': vrsti[0] = 16; break;
    case 'n': vrsti[0] = 14, vrsti[1] = 32; break;
    case 'p': vrsti[0] = 17; break;
    case 't': vrsti[0] = 20; break;
    case 'z': vrsti[0] = 36; break;
    default: return false;
  }
  JzAnaliza1 &j = e.j;
  if (!j.delovnaPoved || !j.vhod) return false;
  // The end is capped by the word count and by NAJVEC_POLOZAJEV, because positions index prvaEnota
  // below.
  int32_t konec = j.delovnaPoved->konec < j.steviloBesed ? j.delovnaPoved->konec : j.steviloBesed;
  if (konec > NAJVEC_POLOZAJEV) konec = NAJVEC_POLOZAJEV;
  const int32_t od = e.u.zacetek + e.u.razpon;
  if (od < 0 || od >= konec) return false;
  // A negative entry gives no starting unit, so the scan begins at 0 and the position test in the
  // loop skips what lies before od.
  int32_t prva = j.delovnaPoved->prvaEnota[od];
  if (prva < 0) prva = 0;
  for (int32_t k = prva; k < j.steviloEnot; ++k) {
    const T_ENOTA &x = j.enote[k];
    if (x.zacetek < od) continue;
    // Stopping here relies on the units being ordered by start position; in another order later
    // candidates would be missed.
    if (x.zacetek >= konec) break;
    if (std::memcmp(x.opis, "GDE", 3) && std::memcmp(x.opis, "PRS", 3) && std::memcmp(x.opis, "PRV", 3))
      continue;
    // A unit counts only if its first element is a valid reading and it has semantic data;
    // otherwise there are no arguments to compare.
    if (x.steviloElementov < 1 || x.branja[0] < 0 || x.branja[0] >= j.vhod->steviloVsehOznak) continue;
    if (!x.imaPomenskePodatke) continue;
    const T_PoDaTkIpReDlOgE &p = x.pomenskiPodatki;
    const int32_t n = p.stevilo < 0 ? 0 : p.stevilo > 10 ? 10 : p.stevilo;
    for (int32_t a = 0; a < n; ++a)
      if (p.drugiBajti[a] == vrsti[0] || p.drugiBajti[a] == vrsti[1]) return true;
  }
  return false;
}

// The opening note when the verb may open the clause.
bool OdpiraStavek(const JzEnotaStavka &e) {
  const T_STANJE_ANALIZE &c = e.c;
  // One verb may already be counted if crkaPovedka is set. English skips the test of the four low
  // flags.
  return (c.steviloGlagolov == 0 || (c.steviloGlagolov == 1 && c.crkaPovedka)) && c.crkaStavka == 0 &&
         (e.Jezik() == kEN || (c.zastavice & 0xF) == 0);
}

}  // namespace

int32_t EnotaGPO(JzEnotaStavka &e) {
  T_STANJE_ANALIZE &c = e.c;
  const int32_t jz = e.Jezik();
  // A predicate kind already set blocks the auxiliary, so it has to come before the main verb.
  // Flag 0x40000 admits only letter 17 'g'.
  if (!e.Odprta() || e.Pomozni() || c.vrstaPovedka || ((c.zastavice & 0x40000) && e.L(17) != 'g') ||
      (c.stanje & 0x40) || e.VrstaPVP() || (c.zastavice & 0x1000))
    return 0;
  if (e.Lastnost(2) && c.crkaPovedka == 0 && !e.TestZastavic()) return 0;
  if (c.oblika == 0x41 && c.vrstaClena == 3) return 0;
  if (!e.Lastnost6()) return 0;
  // This must precede the changes below, since the penalty looks at the predicate kind and verb
  // count without this auxiliary.
  e.KaznVeznika();

  const uint8_t tip = c.vrstaOsebka;
  const bool tip15 = tip == 1 || tip == 5;
  if (jz == kSQ && (c.zastavice & STAVEK_ZANIKAN) && (e.Vsebuje("GNE;") || e.Vsebuje("GNE+")))
    e.Ocena(-10000000);
  if (jz == kSL && c.steviloGlagolov > 2 && e.SteviloPDO() > 0 && e.Nedolocnik() == 2 && tip15)
    e.Ocena(-200000000);
  // An infinitive already in the clause is only costly in English but rules the auxiliary out in
  // Albanian.
  if (jz == kEN && e.Nedolocnik()) e.Ocena(-200000000);
  if (jz == kSQ && e.Nedolocnik()) return 0;
  if (jz == kSL && c.steviloGlagolov > 1 && e.SteviloPDO() > 0 && e.L(15) != 'd') {
    if (c.zastavice & 0x100000)
      e.Ocena(-5100000);
    else if (tip15)
      e.Ocena(-5000000);
  }
  if (jz == kSL && c.crkaStavka && (c.zastavice & 0x4) && (c.stanje & 0x01)) e.Ocena(-90000000);
  if (jz == kSL && c.crkaPovedka && c.steviloGlagolov > 1 && e.SteviloPDO() > 0 &&
      (e.Vsebuje("(*VPRv") || e.Vsebuje("(*VPRa")))
    e.Ocena(-100000000);

  // A pending participle letter other than 'r' needs an infinitive in the clause or a supporting
  // unit further on. The second letter, sklon1b, gets no such search and is refused without an
  // infinitive.
  if (c.sklon1 && c.sklon1 != 'r' && e.Nedolocnik() == 0 &&
      !ImaOporoDeleznika(e, static_cast<char>(c.sklon1)))
    return 0;
  if (c.sklon1b && c.sklon1b != 'r' && e.Nedolocnik() == 0) return 0;
  if (e.L(15) == 'd') {
    // The mark can be set once per clause; a second unit that carries it is refused here, and
    // likewise in EnotaGVE and EnotaGOS.
    if (c.zastavice & STAVEK_ZANIKAN) return 0;
    c.zastavice |= STAVEK_ZANIKAN;
  }

  static const char kCrke[] = "bdhcwglizep";
  // Letter 0 is tested first because strchr would match it with the string's terminator and yield
  // a false position.
  const char *p = e.L(17) ? std::strchr(kCrke, e.L(17)) : nullptr;
  if (!p) return 0;
  // The code is the letter's place counted from 1: 'b' gives 1, 'd' 2, 'e' 10. 'p' gets 64 instead
  // of 11, and EnotaGOS looks for that value.
  const int32_t pomozni = p[0] == 'p' ? 64 : static_cast<int32_t>(p - kCrke) + 1;
  if (pomozni == 64 && e.Nedolocnik()) return 0;
  if (jz == kSQ) e.Ocena(pomozni == 2 ? 30000000 : pomozni == 5 || pomozni == 8 ? 1000000 : 0);
  e.Pomozni() = static_cast<uint8_t>(pomozni);

  switch (e.L(16)) {
    // With '-' the predicate kind stays 0, so EnotaGOS can still add a main verb; any other letter
    // closes that way. The default kind 1 together with auxiliary 2 is what EnotaGVE accepts.
    case '-': break;
    case 'r': c.vrstaPovedka = 2; break;
    case 'p': c.vrstaPovedka = 3; break;
    case 'g': c.vrstaPovedka = 4; break;
    case 'i': c.vrstaPovedka = 5; break;
    case 'k': c.vrstaPovedka = 6; break;
    case 'o': c.vrstaPovedka = 7; break;
    case 'h': c.vrstaPovedka = 8; break;
    default: c.vrstaPovedka = 1;
  }

  if (OdpiraStavek(e) && c.vrstaOsebka == 0) {
    c.varianta = 1;
  } else {
    // Another verb was counted before this one, so the note that the clause opens with its verb no
    // longer holds.
    if (c.varianta == 1 && c.steviloGlagolov > 0) c.varianta = 0;
    if (e.Lastnost(2) && c.vrstaOsebka == 0) return 0;
  }
  ++c.steviloGlagolov;
  if (!e.Zdruzi(e.Ujemanje()) || !e.Zaklep()) return 0;

  const bool zanikan = e.L(22) == 'n';
  if (zanikan) e.Ocena(-10000000);
  if (!e.Vozel(zanikan ? "(*PVD:(-GPO;" : "(*PVD:(-GPO:", 0, 2)) return 0;
  return e.Rep();
}

int32_t EnotaGVE(JzEnotaStavka &e) {
  T_STANJE_ANALIZE &c = e.c;
  const int32_t jz = e.Jezik();
  const uint8_t tip = c.vrstaOsebka;
  // The copula may follow one auxiliary form only: predicate kind 1 with code 2, which EnotaGPO
  // gives for letter 17 'd'.
  const bool zPomoznim = c.vrstaPovedka == 1 && e.Pomozni() == 2;
  // Bits 0xC0 include the 0x80 set by EnotaPRV and EnotaPRS, so a copula cannot join after either
  // of them.
  if (!e.Odprta() || e.Vez() || (c.vrstaPovedka && !zPomoznim) || (tip != 0 && tip != 4 && tip != 5) ||
      e.Nedolocnik() || (c.stanje & 0xC0))
    return 0;
  if (c.vrstaClena == 4) e.Ocena(-10000000);
  if (c.crkaStavka) e.Ocena(-100000);
  if (c.oblika == 0x41 && c.vrstaClena == 3) return 0;
  if (jz == kSQ && (c.zastavice & STAVEK_ZANIKAN) && (e.Vsebuje("GNE:") || e.Vsebuje("GNE-")))
    e.Ocena(-5000000);
  if (e.L(18) == 'd') {
    if (c.zastavice & STAVEK_ZANIKAN) return 0;
    c.zastavice |= STAVEK_ZANIKAN;
  }
  if (zPomoznim) {
    if ((tip == 4 || tip == 5) && c.varianta) return 0;
    c.varianta = 0;
  }
  if (tip) {
    // In types 4 and 5 the copula is checked against letters already collected: x[1] pairs with
    // L(4), x[3] with L(6). A clash here refuses the unit, while a failed unification further down
    // only costs.
    const char *x = e.Ujemanje();
    if (x[3] == 'p' && x[1] == 'e' && e.L(16) != 'n') return 0;
    if (x[3] == 't' && e.L(16) != 'n') return 0;
    if (e.L(6) != '-' && x[3] && x[3] != '-' && x[3] != e.L(6)) return 0;
  }
  if (!e.Lastnost6()) return 0;
  if (jz == kEN && e.SteviloPDO() > 0 && e.Vsebuje("ODV")) e.Ocena(-4000000);

  // The element chosen here serves the lemma, the member step and the node mode alike: the last
  // one in Albanian, the second when letter 17 is 'b', else the first.
  const int32_t el = jz == kSQ ? e.Zadnji() : e.L(17) == 'b' ? 1 : 0;
  const int32_t r = e.Element(el);
  if (e.MsdCrka(r, 10) == 'p') c.zapomnjenaLema = e.Lema(r);
  if (c.steviloGlagolov > 0) e.Ocena(-400000);
  if (c.zastavice & 0x2000) e.Ocena(-90000);

  const char l15 = e.L(15);
  uint8_t vez = l15 == 'b' ? 2 : l15 == 'c' ? 4 : 1;
  if (e.L(16) == 'n') {
    // The 'n' form is the plain value plus 16, so 1, 2 and 4 become 17, 18 and 20. EnotaPRV
    // compares with 2 exactly, so 18 does not count as 2 there.
    vez = vez == 2 ? 18 : vez == 4 ? 20 : 17;
    if (c.zastavice & 0x1000) return 0;
  }
  e.Vez() = vez;
  // 129 is kind 1 with bit 0x80, the same bit EnotaGOS adds for its letter 18 'd'. After an
  // auxiliary this overwrites the kind 1 it left.
  c.vrstaPovedka = e.L(19) == 'r' ? 129 : 1;
  ++c.steviloGlagolov;
  // Only the plain copula values go through the member step; 'b' and 'c' forms skip it and are
  // written as GPO nodes below.
  if ((vez == 1 || vez == 17) && !e.Clen(el)) return 0;
  // Disagreement costs, but the copula stays.
  if (!e.Zdruzi(e.Ujemanje())) e.Ocena(c.vrstaClena == 4 ? -300000000 : -10000000);
  if (vez == 1 && (Zastavice(c, 0) & 0x1000) && e.L(19) != 'r') return 0;
  if (!e.Zaklep()) return 0;

  bool ok;
  if (l15 == 'b' || l15 == 'c')
    ok = e.Vozel("(*PVD:(-GPO:", 0, 2);
  else
    ok = e.Vozel("(0PVD:(-GGL:", e.L(16) == 'n' || el != 0 || jz == kSQ ? 2 : 1, 2);
  return ok ? e.Rep() : 0;
}

int32_t EnotaGOS(JzEnotaStavka &e) {
  T_STANJE_ANALIZE &c = e.c;
  JzAnaliza1 &j = e.j;
  const int32_t jz = e.Jezik();
  // Read as a signed byte, the value passes only as 0 or 64 to 127; 1 to 63 and everything from
  // 128 up is refused below.
  const int8_t ned = static_cast<int8_t>(e.Nedolocnik());
  if (!e.Odprta() || e.GlavniGlagol() || c.vrstaPovedka || (ned >= 1 && ned <= 63) || ned < 0 ||
      (c.stanje & 0x80) || e.VrstaPVP() || (c.zastavice & 0x1000))
    return 0;
  if (e.Lastnost(2) && c.crkaPovedka == 0 && !e.TestZastavic()) return 0;
  if ((c.stanje & 0x40) || !e.Lastnost6()) return 0;
  // At stage 0 a finite verb is kept out of a segment with samoDeleznikov above 0. The position is
  // checked first because it indexes segmentPolozaja.
  if (c.tipStavka == 0 && j.delovnaPoved && j.segmenti && e.u.zacetek >= 0 &&
      e.u.zacetek < NAJVEC_POLOZAJEV) {
    const int32_t s = j.delovnaPoved->segmentPolozaja[e.u.zacetek];
    if (s < j.steviloSegmentov && s < NAJVEC_SEGMENTOV && j.segmenti[s].samoDeleznikov > 0) return 0;
  }
  if (c.oblika == 0x41 && (((c.zastavice & STAVEK_ZANIKAN) && e.Lastnost(8)) || c.vrstaClena == 3)) return 0;

  const char l16 = e.L(16);
  const bool ko = l16 == 'k' || l16 == 'o';
  // The Albanian scoring pairs the GNE text already written with letter 16. "GNE+" goes with 'k'
  // or 'o': another letter after it costs 100000000, while "GNE:" before 'k' or 'o' costs
  // 10000000.
  if (jz == kSQ && (c.zastavice & STAVEK_ZANIKAN)) {
    if ((e.Vsebuje("GNE:") && ko) || e.Vsebuje("GNE;"))
      e.Ocena(-10000000);
    else if (e.Vsebuje("GNE+") && !ko)
      e.Ocena(-100000000);
  }
  if (e.L(15) == 'd') {
    if (c.zastavice & STAVEK_ZANIKAN) return 0;
    c.zastavice |= STAVEK_ZANIKAN;
  }
  if (jz == kSL && c.steviloGlagolov > 0 &&
      (c.crkaStavka == 'k' ||
       (c.crkaStavka == 'd' && e.SteviloPDO() > 0 && e.Vsebuje("(-VEZodi") && !e.Vsebuje("(-ODVd"))) &&
      e.Pomenski() && static_cast<uint32_t>(e.u.pomenskiPodatki.drugaVrednost) == j.lemeOseb[OSEBA_BITI])
    e.Ocena(-80000000);

  const int32_t r0 = e.Element(0);
  if (e.MsdCrka(r0, 10) == 'p') c.zapomnjenaLema = e.Lema(r0);
  // From here on the clause refuses a second GOS, a PRS, and a PRV that has no owned member list
  // to lean on.
  e.GlavniGlagol() = 1;

  // The numbers agree with EnotaGPO for 'r', 'p', 'g', 'k' and 'o', but 8 comes from 'a' here and
  // from 'h' there. Keep the two in step when changing one.
  switch (l16) {
    case 'g':
      c.vrstaPovedka = 4;
      if (jz == kSQ) e.Ocena(-150000000);
      break;
    case 'k':
    case 'o':
      c.vrstaPovedka = l16 == 'k' ? 6 : 7;
      if (jz == kSQ && e.Pomozni() != 64 && !e.Vsebuje("GNE+")) e.Ocena(-500000000);
      break;
    case 'p': c.vrstaPovedka = 3; break;
    case 'r': c.vrstaPovedka = 2; break;
    case 'a': c.vrstaPovedka = 8; break;
    default: c.vrstaPovedka = 1;
  }
  switch (e.L(17)) {
    case 'p':
      // Code 64 is used up by this verb: it turns naklon from 1 to 2 and is then cleared, so later
      // rules see no auxiliary. The 'd' and 'n' forms cannot follow it.
      if (e.Pomozni() == 64) {
        c.naklon = 2;
        e.Pomozni() = 0;
      } else {
        c.naklon = 1;
      }
      break;
    case 'd':
    case 'n':
      if (e.Pomozni() == 64) return 0;
      c.naklon = e.L(17) == 'd' ? 1 : 2;
      break;
    default: break;
  }
  // The added 0x80 must come before the letter 19 step, which has separate cases for the raised
  // kinds.
  if (e.L(18) == 'd') c.vrstaPovedka = static_cast<uint8_t>(c.vrstaPovedka + 0x80);
  if (e.L(19) == 'a') {
    // Letter 'a' adds 24, so 1 becomes 25 and 129 becomes 153; kinds outside the four cases stay.
    // Letter 'o' below adds 19 to 1 and 129 only, giving 20 and 148.
    switch (c.vrstaPovedka) {
      case 1: c.vrstaPovedka = 25; break;
      case 2: c.vrstaPovedka = 26; break;
      case 129: c.vrstaPovedka = 153; break;
      case 130: c.vrstaPovedka = 154; break;
      default: break;
    }
  } else if (e.L(19) == 'o') {
    if (c.vrstaPovedka == 1) c.vrstaPovedka = 20;
    if (c.vrstaPovedka == 129) c.vrstaPovedka = 148;
    e.Ocena(-10000000);
  }

  // This has to see the count without the present verb. Unlike in EnotaGPO, an earlier opening
  // note survives when sklon2 is 'r'.
  if (OdpiraStavek(e) && c.vrstaOsebka != 2)
    c.varianta = 1;
  else if (c.varianta == 1 && c.steviloGlagolov > 0 && c.sklon2 != 'r')
    c.varianta = 0;
  ++c.steviloGlagolov;
  if (!e.Clen(jz == kSQ ? e.Zadnji() : 0)) return 0;
  // A pending letter must be matched exactly by its partner, sklon1 by sklon2 and sklon1b by
  // sklon2b; a pending letter of 0 asks for nothing.
  if ((c.sklon1 && c.sklon1 != c.sklon2) || (c.sklon1b && c.sklon1b != c.sklon2b)) return 0;
  if (c.lastnikiSeznamov[0]) {
    const uint32_t z = Zastavice(c, 0);
    // The frame flag tested depends on bit 0x80 of the kind: 129 or 153 is refused by 0x2000, 1 or
    // 25 by 0x1000.
    if ((c.vrstaPovedka & 0x80) ? (z & 0x2000) : (z & 0x1000)) return 0;
  }
  if (jz == kEN) {
    // The lemma comes from the frame of list 0 when there is one, else from the reading. Lemma 0
    // never matches a key, so an unset key entry does no harm.
    const uint32_t lema = c.lastnikiSeznamov[0] && c.podrocja[0]
                              ? static_cast<uint32_t>(c.podrocja[0]->drugaVrednost)
                              : e.Lema(r0);
    bool kljucna = false;
    for (int32_t k = 2; k <= 5 && j.kljucneLeme; ++k) kljucna = kljucna || (lema && j.kljucneLeme[k] == lema);
    if (kljucna) {
      // Value 2 sets these key verbs apart from an ordinary main verb, and still counts as one
      // where the rules only test for nonzero.
      e.GlavniGlagol() = 2;
      if (c.zastavice & 0x40000) return 0;
    } else if (e.Lastnost(3) && c.vrstaOsebka == 0) {
      return 0;
    }
  }
  if (!e.Zdruzi(e.Ujemanje()) || !e.Zaklep()) return 0;

  // No bracket is closed here; the two opened in the head are closed by the "))" added below,
  // after the score for multi-element Albanian units.
  if (!e.Vozel("(0PVD:(-GGL:", jz == kSQ ? 2 : 1, 0)) return 0;
  if (jz == kSQ && e.Elementov() > 1) e.Ocena(-10000000);
  if (!e.Dodaj("))")) return 0;
  return e.Rep();
}
