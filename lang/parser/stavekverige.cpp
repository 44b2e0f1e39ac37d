// JzAnaliza1, the chains of non-finite verb forms in a clause
// (lang/parser/analiza1.h lists its files): "GNT" leaves the clause waiting
// for its complement, "GND" continues a chain, "GNP" and "GNL" form a
// two-part form, "GPR" starts a second valency frame. A clause keeps two
// chains, each a form letter and a required form letter; the first is used
// until its form letter is set.
#include <cstring>

#include "lang/parser/stavekenote.h"
#include "lang/parser/stopnje.h"
#include "lang/records/podatkibesedila.h"

namespace {

constexpr int32_t kDE = TJT_JEZIK_DE;
constexpr int32_t kEN = TJT_JEZIK_EN;
constexpr int32_t kSQ = TJT_JEZIK_SQ;

// The chain's expected letter.
uint8_t Pricakovana(const T_STANJE_ANALIZE &c) { return c.sklon1 == 0 ? c.sklon2 : c.sklon2b; }

// Keeps each loop over a frame's arguments within 0 to 10 entries whatever the stored count says:
// -1 gives 0 and 12 gives 10.
int32_t Argumentov(const T_PoDaTkIpReDlOgE &m) { return m.stevilo < 0 ? 0 : m.stevilo > 10 ? 10 : m.stevilo; }

bool ImaPredmet(const T_PoDaTkIpReDlOgE *m) {
  if (!m) return false;
  for (int32_t a = 0; a < Argumentov(*m); ++a) {
    // An argument with bit 0x4 is passed over even if its kind is in the list below.
    if (m->prveVrednosti[a] & 0x4) continue;
    switch (m->drugiBajti[a]) {
      case 5:
      case 8:
      case 28:
      case 29:
      case 30:
      case 31:
      case 34:
      case 35:
      case 39:
      case 42: return true;
      default: break;
    }
  }
  return false;
}

// The valency flags after the member step of a chain unit.
void PrilagodiVezljivost(T_STANJE_ANALIZE &c, bool druga) {
  // The old flags are kept because both results are cut from them. 0x1F7 first becomes 0x177,
  // losing 0x80; if a frame has one of the listed arguments it becomes 0x77, losing 0x100 as well.
  // With bit 0x8 in the old flags the first cut stands.
  const uint16_t stare = c.zastaviceVezljivosti;
  c.zastaviceVezljivosti = stare & 0x17F;
  if (!(c.zastavice & 0x8) || (stare & 0x8)) return;
  // A list counts only while it has an owner, since the pointer alone does not show that a frame
  // was put there. List 1 is looked at only for the second chain.
  if ((c.lastnikiSeznamov[0] && ImaPredmet(c.podrocja[0])) ||
      (druga && c.lastnikiSeznamov[1] && ImaPredmet(c.podrocja[1])))
    c.zastaviceVezljivosti = stare & 0x7F;
}

void KorakNaklona(JzEnotaStavka &e) {
  T_STANJE_ANALIZE &c = e.c;
  c.naklon |= (e.u.podatkiPomena & 1) ? 0x08 : 0x04;
  if (e.u.podatkiPomena & 2) c.zastavice |= 0x200;
}

// A chain unit without a frame.
void BrezOkvirja(T_STANJE_ANALIZE &c) {
  // 115 is 0x73, the same mask as in the other branch: a saved value of 0 stands for "nothing
  // saved" and yields all the bits that the mask lets through.
  c.zastaviceVezljivosti = c.shranjeneZastaviceVezljivosti ? c.shranjeneZastaviceVezljivosti & 0x73 : 115;
}

// No verb yet that a chain unit could follow, where property 2 needs one.
bool BrezGlagola(JzEnotaStavka &e) {
  const T_STANJE_ANALIZE &c = e.c;
  if (!e.Lastnost(2)) return false;
  return (e.Nedolocnik() == 0 && e.Vez() == 0 && e.GlavniGlagol() == 0 && !(e.c.stanje & 0x80)) ||
         (c.vrstaOsebka == 0 && e.Vez() == 0);
}

// The chain may begin here, or the unit has the letter it expects.
bool SmeVerigo(JzEnotaStavka &e) {
  const T_STANJE_ANALIZE &c = e.c;
  // To begin a chain, list 0 must have no owner and none of the three verb marks may be set.
  // Otherwise the form letter must equal the required one, so a unit with another letter cannot
  // slip in behind a verb.
  return (c.lastnikiSeznamov[0] == 0 && e.Nedolocnik() == 0 && e.Vez() == 0 && e.GlavniGlagol() == 0) ||
         static_cast<uint8_t>(e.L(15)) == Pricakovana(c);
}

}  // namespace

int32_t EnotaGNT(JzEnotaStavka &e) {
  T_STANJE_ANALIZE &c = e.c;
  const int32_t jz = e.Jezik();
  const char l15 = e.L(15);
  // A set sklon1b means that the second chain is in use too, so there is no place left for another
  // form.
  if (!e.Odprta() || c.sklon1b || e.VrstaPVP() || !SmeVerigo(e)) return 0;
  if (c.vrstaClena == 3 || (e.Pomozni() && e.Nedolocnik() == 0 && c.lastnikiSeznamov[0] == 0)) return 0;
  if ((c.prislovnaMestaT[0] & 0x3F) && !(c.zastavice & 0x8) && !(e.GSE() & 0x01)) e.Ocena(-100000000);
  if (e.ImaStopnjo()) {
    // These letters bind only a clause that stands on a stage: 't' for English, 'd' or 'n' for
    // Albanian, 'n' for the rest. A 'd' needs its own column in the stage table.
    const bool crka = jz == kEN ? l15 == 't' : jz == kSQ ? (l15 == 'd' || l15 == 'n') : l15 == 'n';
    if (!crka || c.oblika == 0x41 || !e.Stolpec(l15 == 'd' ? STOPNJA_STOLPEC_IGR : STOPNJA_STOLPEC_GND))
      return 0;
  } else if (l15 == 'd' ||
             (e.Lastnost(2) && e.Nedolocnik() == 0 && e.Vez() == 0 && e.GlavniGlagol() == 0 &&
              !(c.stanje & 0x80)) ||
             (e.Lastnost(2) && c.vrstaOsebka == 0 && e.Vez() == 0)) {
    // Without a stage a 'd' is refused outright, and the two tests under property 2 are the same
    // as in BrezGlagola.
    return 0;
  }
  if (!e.Locilo() || !e.Dodaj("(*PVD:(-GNT") || !e.Dodaj(l15) || !e.Dodaj(':') || !e.List(0) ||
      !e.Dodaj("))"))
    return 0;
  // The kind tells EnotaGND which complement may follow: 25 asks for 'n', 24 and 31 ask for 't',
  // and 26 refuses a "GND" altogether.
  c.vrstaClena = l15 == 'n' ? 25 : l15 == 'd' ? 26 : (l15 == 't' && jz == kSQ) ? 31 : 24;
  if (c.zastavice & 0x4) e.Ocena(-100000);
  // The pending sign stays: the complement is still to come.
  return 1;
}

namespace {

// The letter behind the form letter of an Albanian "GND" node after a
// finite verb: ':' when the verb and the form fit, else the letter the
// verb's kind asks for (0 none) and a cost.
char ZnakGND(JzEnotaStavka &e) {
  const T_STANJE_ANALIZE &c = e.c;
  // k drops bit 0x80 of the verb's kind, but some tests below read the full byte. A kind of 0x88
  // therefore has k = 8 without being equal to 8, and the two are treated differently.
  const int32_t k = c.vrstaPovedka & 0x7F, A = e.Pomozni(), I = e.Nedolocnik();
  const char L = e.L(17);
  auto Je = [&](int32_t a, int32_t i, char l) { return A == a && I == i && L == l; };
  const bool ustreza =
      (L == 's' && (k == 1 || k == 4 || k == 6)) || (L == 'i' && (k == 2 || k == 7 || c.vrstaPovedka == 8)) ||
      (k == 3 && (Je(5, 1, 's') || Je(3, 4, 'i') || Je(8, 4, 's'))) || (k == 8 && Je(3, 4, 'i'));
  if (ustreza) return ':';
  // From here on the form does not fit. A verb of kind 1 with an 'i' form, for example, pays this
  // cost and gets 's', the letter that the verb would take.
  e.Ocena(-110000000);
  if (k == 1 || k == 4 || k == 6) return 's';
  if (k == 2 || k == 7) return 'i';
  if (k == 3 && ((A == 5 && I == 1) || (A == 8 && I == 4))) return 's';
  if (k == 3 && A == 3 && I == 4) return 'i';
  // Exactly 8 returns 0, so EnotaGND writes no extra letter. The test must come before the one for
  // k == 8, which is left for 0x88.
  if (c.vrstaPovedka == 8) return 0;
  if (k == 8 && A == 3 && I == 4) return 'i';
  return ':';
}

// The member step of a chain unit with its frame: the chain's pair set to
// 'r' sends the frame to member list 2 (first chain) or 3 (second).
bool ClenVerige(JzEnotaStavka &e, bool druga, int32_t element, int32_t zastavica, uint8_t oblikaPotem,
                uint8_t zahtevanaPotem) {
  T_STANJE_ANALIZE &c = e.c;
  uint8_t &oblika = druga ? c.sklon1b : c.sklon1;
  uint8_t &zahtevana = druga ? c.sklon2b : c.sklon2;
  // The 'r' pair is in place only while Clen runs. The final letters come from the caller and are
  // written even when Clen refuses, so no 'r' is left behind by this step.
  oblika = zahtevana = 'r';
  const bool ok = e.Clen(element, zastavica);
  oblika = oblikaPotem;
  zahtevana = zahtevanaPotem;
  return ok;
}

}  // namespace

int32_t EnotaGND(JzEnotaStavka &e) {
  T_STANJE_ANALIZE &c = e.c;
  const int32_t jz = e.Jezik();
  const char l15 = e.L(15);
  const uint8_t v = c.vrstaClena;
  if (!e.Odprta() || c.sklon1b || (v >= 4 && v <= 7) || v == 17 || v == 26) return 0;
  const bool stopnja = e.ImaStopnjo();
  if (stopnja) {
    // On a stage the form must be 't' in English and 'n' elsewhere, and stage 2 is open to
    // Albanian alone.
    if (l15 != (jz == kEN ? 't' : 'n') || c.oblika == 0x41 || !e.Stolpec(STOPNJA_STOLPEC_GND) ||
        (jz != kSQ && c.tipStavka == 2))
      return 0;
  } else {
    if ((c.lastnikiSeznamov[0] || e.Nedolocnik() || e.Vez() || e.GlavniGlagol()) &&
        static_cast<uint8_t>(l15) != Pricakovana(c))
      return 0;
    if (BrezGlagola(e)) return 0;
    auto Velika = [](uint8_t z) { return z == 'N' || z == 'T'; };
    // An upper-case letter is a "GNP" still waiting for its "GNL"; a "GND" may not come between
    // the two.
    if (Velika(c.sklon1) || Velika(c.sklon1b)) return 0;
    if (jz == kSQ && l15 == 'i' && c.sklon2 == 0 && c.opombaStopnje == 0 && c.tipStavka == 0) return 0;
  }
  // Matches the form with the kind EnotaGNT left. A 't' needs 24 or 31, and those accept nothing
  // but 't'; 25 accepts nothing but 'n', and in Albanian an 'n' needs that 25. In other languages
  // an 'n' may also come without a "GNT".
  if ((l15 != 't' && (v == 24 || v == 31)) || (l15 != 'n' && v == 25)) return 0;
  if (l15 == 't' && v != 24 && v != 31) return 0;
  if (jz == kSQ && l15 == 'n' && v != 25) return 0;
  // The awaited complement has arrived, so the waiting kind is taken back.
  if (v == 24 || v == 25 || v == 31) c.vrstaClena = 0;

  // On a stage the table decides alone: the chain letters, the agreement merge and the verb count
  // are left as they are.
  if (stopnja) {
    if (!e.Stopnja(STOPNJA_STOLPEC_GND) || !e.Clen(e.Zadnji())) return 0;
  } else {
    // Must be settled before the form letter is written below: after that sklon1 is set, and a
    // unit of the first chain would look like one of the second.
    const bool druga = c.sklon1 != 0;
    const uint8_t ujemati = druga ? c.sklon2b : c.sklon2;
    if (ujemati && ujemati != static_cast<uint8_t>(l15)) return 0;
    if (e.Lastnost(2) && (c.stanje & 0x10) && !(c.stanje & 0x01)) return 0;
    if (c.oblika == 0x41 && (l15 == 't' || l15 == 'z' || v == 3)) return 0;
    if (!e.Lastnost6()) return 0;
    char *cilj = e.Ujemanje();
    // An Albanian 't' form may have to agree with an argument of the first frame instead of the
    // default letters. The first argument that matches decides: kind 5 with bit 26 takes the
    // letter block at index 2, kind 4 the one at index 3; with no match the default stays.
    if (jz == kSQ && c.sklon2 && c.lastnikiSeznamov[0] && c.podrocja[0] && l15 == 't' &&
        (c.zastavice & 0xC)) {
      const T_PoDaTkIpReDlOgE &m = *c.podrocja[0];
      for (int32_t a = 0; a < Argumentov(m); ++a) {
        if (m.drugiBajti[a] == 5 && (m.prveVrednosti[a] & (1 << 26))) {
          cilj = c.crke + 2 * DOLZINA_CRK_STAVKA;
          break;
        }
        if (m.drugiBajti[a] == 4) {
          cilj = c.crke + 3 * DOLZINA_CRK_STAVKA;
          break;
        }
      }
    }
    if (!e.Zdruzi(cilj)) return 0;
    uint8_t &oblika = druga ? c.sklon1b : c.sklon1;
    oblika = static_cast<uint8_t>(l15);
    ++c.steviloGlagolov;
    if (jz == kDE && !druga && e.Pomozni() && c.sklon2) e.Ocena(-100000);
    if (e.Pomenski()) {
      if (jz == kEN && c.lastnikiSeznamov[0] && c.podrocja[0]) {
        const T_PoDaTkIpReDlOgE &m = *c.podrocja[0], &p = e.u.pomenskiPodatki;
        auto Osebek = [](const T_PoDaTkIpReDlOgE &x) {
          return Argumentov(x) >= 1 && x.drugiBajti[0] == 1 && x.prviBajti[0] == 0 &&
                 x.drugeVrednosti[0] == 0;
        };
        // Refuses an English chain when the clause's frame and the unit's frame both start with an
        // argument of kind 1 whose other two values are zero.
        if (Osebek(m) && Osebek(p)) return 0;
      }
      // Read before ClenVerige overwrites the pair with 'r', so that the chain's required letter
      // can be handed back unchanged.
      const uint8_t zahtevana = druga ? c.sklon2b : c.sklon2;
      if (!ClenVerige(e, druga, e.Zadnji(), 0, static_cast<uint8_t>(l15), zahtevana)) return 0;
      // The frame just added lies at index 1 for the first chain and index 2 for the second, which
      // the call above calls lists 2 and 3.
      const T_PoDaTkIpReDlOgE *seznam = c.podrocja[druga ? 2 : 1];
      if (seznam && (seznam->prvaVrednost & 0x80000)) return 0;
      PrilagodiVezljivost(c, druga);
      if (druga && seznam) {
        // In the second chain each argument of the listed kinds must carry bit 0x1; a single one
        // without it refuses the unit.
        for (int32_t a = 0; a < Argumentov(*seznam); ++a) {
          const uint8_t k = seznam->drugiBajti[a];
          const bool dopolnilo =
              k == 14 || k == 15 || k == 16 || k == 17 || k == 20 || k == 24 || k == 26 || k == 32 || k == 36;
          if (dopolnilo && !(seznam->prveVrednosti[a] & 0x1)) return 0;
        }
      }
      KorakNaklona(e);
      if ((c.zastavice & 0x2) && (c.zastavice & 0x8) && (c.zastaviceVezljivosti & 0x2)) return 0;
    } else {
      // A form without a frame is costly in English and refused in its second chain; other
      // languages take it at no cost.
      if (jz == kEN) {
        if (druga) return 0;
        e.Ocena(-10000000);
      }
      BrezOkvirja(c);
    }
  }

  if (!e.Locilo()) return 0;
  // The empty node brings its own comma, because the separator above stands before it and the main
  // node follows directly.
  if (jz == kSQ && e.L(16) == 'd' && !e.Dodaj("(*PVD:(-GNPt:[])),")) return 0;
  // Asks again instead of using `stopnja`, since the stage step above may have changed the stage;
  // the node follows the stage as it is now.
  if (e.ImaStopnjo()) {
    if (!e.Dodaj("(0PVD:(-GGL:")) return 0;
  } else {
    char znak = ':';
    if (jz == kSQ && e.L(17) != '-' && c.vrstaPovedka) znak = ZnakGND(e);
    if (!e.Dodaj("(0PVD:(-GND") || !e.Dodaj(l15) || (znak && !e.Dodaj(znak))) return 0;
    // The colon is added unless znak was one already. For form 't' a ':' gives "GNDt:", an 's'
    // gives "GNDts:" and 0 gives "GNDt:".
    if (znak != ':' && !e.Dodaj(':')) return 0;
  }
  if (!e.List(2) || !e.Dodaj("))")) return 0;
  return e.Rep();
}

int32_t EnotaGNP(JzEnotaStavka &e) {
  T_STANJE_ANALIZE &c = e.c;
  const char l15 = e.L(15);
  if (!e.Odprta() || c.sklon1b || e.VrstaPVP() || !SmeVerigo(e) || BrezGlagola(e)) return 0;
  const uint8_t p = Pricakovana(c);
  if ((p && p != static_cast<uint8_t>(l15)) || (c.oblika == 0x41 && (l15 == 't' || c.vrstaClena == 3)))
    return 0;
  if (!e.Lastnost6()) return 0;
  // Upper case while the closing "GNL" is still to come.
  uint8_t &oblika = c.sklon1 == 0 ? c.sklon1 : c.sklon1b;
  // Turns 'n' into 'N' and 't' into 'T'. The letter also marks the chain as taken, so the next
  // unit goes to the second chain.
  oblika = static_cast<uint8_t>(l15 - 32);
  ++c.steviloGlagolov;
  if (!e.Locilo() || !e.Dodaj("(*PVD:(-GNP") || !e.Dodaj(l15) || !e.Dodaj(':') || !e.List(0) ||
      !e.Dodaj("))"))
    return 0;
  return e.Rep();
}

int32_t EnotaGNL(JzEnotaStavka &e) {
  T_STANJE_ANALIZE &c = e.c;
  if (e.VrstaPVP() || !e.Lastnost6() || !e.Odprta()) return 0;
  auto Velika = [](uint8_t z) { return z == 'N' || z == 'T'; };
  if (!(Velika(c.sklon1) || Velika(c.sklon1b)) || c.sklon1b == 'p' || (c.stanje & 0x40)) return 0;
  if (e.Lastnost(2) && !e.TestZastavic()) return 0;
  if (c.oblika == 0x41 && c.vrstaClena == 3) return 0;
  // EnotaGNP has already filled the form letter, so the chain to close is the last one with a
  // letter, not the first free one as in EnotaGND.
  const bool druga = c.sklon1b != 0;
  uint8_t &oblika = druga ? c.sklon1b : c.sklon1;
  // Lower case marks the pair as complete; left in upper case, the letter would let another "GNL"
  // in and keep a "GND" out.
  if (oblika >= 'A' && oblika <= 'Z') oblika = static_cast<uint8_t>(oblika + 32);
  ++c.steviloGlagolov;
  if (c.lastnikiSeznamov[1]) return 0;
  if (e.Pomenski()) {
    // With a frame both letters of the chain become 'n', so the node reads "GNLn" whatever the
    // "GNP" was. Without a frame its own letter stays, and a 'T' ends as "GNLt".
    if (!ClenVerige(e, druga, 0, 1, 'n', 'n')) return 0;
    PrilagodiVezljivost(c, druga);
    KorakNaklona(e);
  } else {
    BrezOkvirja(c);
  }
  if (!e.Zdruzi(e.Ujemanje()) || !e.Zaklep()) return 0;
  if (!e.Locilo() || !e.Dodaj("(0PVD:(-GNL") || !e.Dodaj(static_cast<char>(druga ? c.sklon1b : c.sklon1)) ||
      !e.Dodaj(':') || !e.List(1) || !e.Dodaj("))"))
    return 0;
  return e.Rep();
}

int32_t EnotaGPR(JzEnotaStavka &e) {
  T_STANJE_ANALIZE &c = e.c;
  if (!e.Odprta() || c.sklon1 || c.sklon2 || e.VrstaPVP()) return 0;
  char crke[DOLZINA_CRK_STAVKA];
  // The merge runs on a copy: it tests whether the unit agrees with the clause, and the clause's
  // own letters stay unchanged.
  std::memcpy(crke, e.Ujemanje(), sizeof crke);
  if (!e.Zdruzi(crke)) return 0;
  // The frame goes into the list that becomes member list 1: one that is
  // owned already is not overwritten.
  if (c.lastnikiSeznamov[1] || !e.Pomenski() || !c.podrocja[0] || !c.podrocja[1]) return 0;
  if (!e.Lastnost6()) return 0;
  if (c.steviloGlagolov == 0 && c.crkaStavka == 0 && c.vrstaOsebka != 2) c.varianta = 1;
  // An 'r' in both places marks the first chain as used by this frame; a later chain unit then
  // reads and fills the second pair.
  c.sklon1 = c.sklon2 = 'r';
  ++c.steviloGlagolov;
  // Swapping the pointers moves the clause's frame to list 1 together with its owner and frees the
  // other buffer for the new one. Copying into podrocja[0] without the swap would destroy the
  // frame that is to be kept.
  T_PoDaTkIpReDlOgE *prvi = c.podrocja[0];
  c.podrocja[0] = c.podrocja[1];
  c.podrocja[1] = prvi;
  c.lastnikiSeznamov[1] = c.lastnikiSeznamov[0];
  std::memcpy(c.podrocja[0], &e.u.pomenskiPodatki, sizeof *c.podrocja[0]);
  // The owner is stored as the unit's index plus 1, so that 0 can mean a list without an owner.
  c.lastnikiSeznamov[0] = e.enota + 1;
  if (!e.Vozel("(0PVD:(-GPR:", 1, 2)) return 0;
  return e.Rep();
}
