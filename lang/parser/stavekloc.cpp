// JzAnaliza1, punctuation in a clause (lang/parser/analiza1.h lists its
// files): "LOC" units close what the clause kind expects, open new
// expectations, open direct speech, take over a previous clause's structure
// and move the clause stage.
#include <cstring>
#include <string_view>

#include "lang/codec/znaki.h"
#include "lang/parser/drevo.h"
#include "lang/parser/pisanje.h"
#include "lang/parser/pogledbesed.h"
#include "lang/parser/stavekenote.h"
#include "lang/parser/stopnje.h"
#include "lang/records/podatkibesedila.h"

namespace {

// Writes one punctuation unit into the clause text as a bracketed node and brings the clause state
// into line with it. EnotaLOC picks a handler by the letters at 15 and 16; a handler tests the
// state, writes through the JzEnotaStavka it was given and answers 1 or 0. The handlers are linked
// through c.vrstaClena, where one unit leaves a pending value that decides whether and how a later
// unit fits, and through c.oblika, which can shut out further units. A refusal may come after
// text, score and state have changed, so 0 does not mean an untouched clause.
constexpr int32_t kSL = TJT_JEZIK_SL;
constexpr int32_t kDE = TJT_JEZIK_DE;
constexpr int32_t kEN = TJT_JEZIK_EN;
constexpr int32_t kHR = TJT_JEZIK_HR;
constexpr int32_t kSQ = TJT_JEZIK_SQ;

// Separator, "<glava><letter 22><locilo>", the word group and ")".
bool Locilo(JzEnotaStavka &e, const char *glava, char locilo = ':') {
  // The chain stops at the first append that fails and leaves what was written before it. For
  // "(*LOCx" with 'm' as letter 22 the node starts "(*LOCxm:".
  return e.Locilo() && e.Dodaj(glava) && e.Dodaj(e.L(22)) && e.Dodaj(locilo) && e.List(0) && e.Dodaj(')');
}

// The sentence-relative start of the segment the search runs in; the
// clause search's start when it runs without one.
int32_t ZacetekSegmenta(const JzAnaliza1 &j) {
  // An index outside the array limit or the count in use is never read; the distance is then
  // measured from the search start.
  if (j.segmenti && j.trenutniSegment >= 0 && j.trenutniSegment < NAJVEC_SEGMENTOV &&
      j.trenutniSegment < j.steviloSegmentov)
    return j.segmenti[j.trenutniSegment].zacetek;
  return j.trenutniZacetek;
}

// Opens an expectation, so no other may be pending: it leaves 28 for letter 'm' and 27 otherwise.
int32_t LocVE(JzEnotaStavka &e) {
  T_STANJE_ANALIZE &c = e.c;
  if (c.oblika || c.vrstaClena || c.tipStavka || !(c.steviloGlagolov || c.crkaStavka)) return 0;
  if (!Locilo(e, "(*LOCx")) return 0;
  c.vrstaClena = e.L(22) == 'm' ? 28 : 27;
  e.Ocena(-100000000);
  return 1;
}

// Asks for 30 with 'm' and 29 otherwise, not the 28 and 27 that LocVE stores, so it refuses while
// LocVE's value still stands unchanged.
int32_t LocVA(JzEnotaStavka &e) {
  T_STANJE_ANALIZE &c = e.c;
  if (c.vrstaClena != (e.L(22) == 'm' ? 30 : 29) || c.steviloGlagolov == 0) return 0;
  if (!Locilo(e, "(*LOCv")) return 0;
  c.vrstaClena = 0;
  return 1;
}

// Opening stores 10 or 20, while closing needs 11 or 21. A second unit that still finds 10 or 20
// therefore goes through the opening tests again instead of closing.
int32_t LocVQ(JzEnotaStavka &e) {
  T_STANJE_ANALIZE &c = e.c;
  const int32_t jz = e.Jezik();
  if (c.vrstaClena == 11 || c.vrstaClena == 21) {
    if (c.oblika || c.tipStavka) return 0;
    if (!Locilo(e, "(*LOCv")) return 0;
    c.vrstaClena = 0;
    // The sum comes to -90000000 in Slovenian and -99000000 in the other languages.
    e.Ocena((jz == kSL ? 10000000 : 1000000) - 100000000);
    return 1;
  }
  if (c.oblika || e.VrstaPVP()) return 0;
  if (!((c.tipStavka < 200 || jz != kSL) && c.vrstaClena != 9 && c.vrstaClena != 12 && c.steviloGlagolov > 0))
    return 0;
  const bool q = c.tipStavka == 0 && c.vrstaPovedka;
  char locilo = ':';
  if (e.Dolzina()) {
    // The constituent that the text's last character closes.
    const char *t = e.Besedilo();
    const int32_t p = static_cast<int32_t>(e.Dolzina()) - 1;
    const int32_t d = DolzinaDoOklepaja(t, p);
    // d counts back from the last character p, so the constituent starts at p - d + 1: p = 29 and
    // d = 12 give 18. Offset 5 is then the letter behind "PDO". The letters singled out here are
    // accepted only when q holds, and the node then carries ';' instead of ':'.
    const int32_t z = p - d + 1;
    if (d > 0 && z >= 0 && ZnakDrevesa(t + z, 0) == '(' && ImaNaMestu(t + z, 2, "PDO")) {
      const char s = ZnakDrevesa(t + z, 5);
      if (s == 'u' || s == 'v' || s == '!' || (s == 'n' && ZnakDrevesa(t + z, 11) != 'F')) {
        if (!q) return 0;
        locilo = ';';
      }
    }
  }
  if (!Locilo(e, q ? "(*LOCq" : "(*LOCv", locilo)) return 0;
  c.vrstaClena = q ? 10 : 20;
  e.Ocena(jz == kSL ? -10000000 : -1000000);
  return 1;
}

// The Slovenian terms of a "vy" unit that closes a clause; false refuses.
bool OceniVY(JzEnotaStavka &e) {
  // Runs after LocVY has written the node and raised steviloGlagolov, so the count read here
  // already includes this unit.
  T_STANJE_ANALIZE &c = e.c;
  JzAnaliza1 &j = e.j;
  const uint8_t tip = c.vrstaOsebka;
  const bool tip15 = tip == 1 || tip == 5;
  if (tip15 && (e.Vsebuje("(-LOCza") || e.Vsebuje("(-VEZpl"))) return false;
  if (tip15 && e.Vsebuje("(-VEZna")) e.Ocena(-100000000);
  if (e.SteviloPDO() > 0 && (e.Vsebuje("(-LOCwv") || e.Vsebuje("(-LOCvv") || e.Vsebuje("(*LOCr")))
    return false;
  if (e.SteviloPDO() == 2 && (e.Vsebuje("(-XLE") || e.Vsebuje("(-VEZpv"))) return false;
  if (c.zastavice & 0x4) {
    // The larger amount does not fit in 32 bits; keep the score arithmetic wider than that.
    e.Ocena(c.zastavice & 0x100000 ? -400000000 : -4400000000);
    if (e.Prejsnja("!mislim") || e.Prejsnja("!prsti") || e.Prejsnja("!letom") || e.Prejsnja("!)"))
      return false;
    // The male first name of the name-continuation exclusions.
    const char *const *imena = j.tabeleBesed[3];
    // The limit keeps the buffer whole: "!", at most 59 characters and the terminator take 61 of
    // 64 bytes. A longer entry is not compared.
    if (imena && imena[0] && std::strlen(imena[0]) < 60) {
      char ime[64] = "!";
      std::strcat(ime, imena[0]);
      if (e.Prejsnja(ime)) return false;
    }
  } else if (c.zastavice & 0x8) {
    if (e.Prejsnja("!Mah")) e.Ocena(-100000000);
    if (e.Prejsnja("!Ajde")) e.Ocena(-100000000);
  } else if (c.zastavice & 0x1) {
    if (e.Naslednja("pravijo") || (c.zastavice & 0x800000) || e.ZacneZ("(-LOCzv")) return false;
    e.Ocena(-400000000);
  }
  if (e.Naslednja("dodajmo") || e.Naslednja("izraz") || e.Naslednja("kaj")) return false;
  const int32_t zacetek = j.trenutniZacetek;
  // Exactly one of the three costs below applies, and the first match wins: a unit one word past
  // the search start never reaches the "-SAZzd" test if its subject type is 1, 4 or 5.
  if (e.u.zacetek == zacetek + 1 && (tip15 || tip == 4)) {
    e.Ocena(e.Vsebuje("(-LOCwv:[]),") ? -600000000 : -400000000);
  } else if (e.Vsebuje("-SAZzd")) {
    e.Ocena(-600000000);
  } else {
    const bool prvi = j.segmenti && j.steviloSegmentov > 0 && j.segmenti[0].zacetek == zacetek;
    e.Ocena(prvi ? -28000000 : -400000000);
  }
  // Three here means two before this unit, which LocVY admits only with two PDO nodes. With a
  // segment start of 4, a unit at 14 passes and one at 15 is refused, its distance being 11.
  if (c.steviloGlagolov == 3) {
    if (e.u.zacetek - ZacetekSegmenta(j) > 10) return false;
    e.Ocena(-400000000);
  }
  return true;
}

// First settles a pending 9 or 12 and stops there. Otherwise it closes a clause with one member,
// or with two if both PDO nodes are present, and in Slovenian OceniVY has the last word.
int32_t LocVY(JzEnotaStavka &e) {
  T_STANJE_ANALIZE &c = e.c;
  JzAnaliza1 &j = e.j;
  const int32_t jz = e.Jezik();
  if (c.oblika || e.VrstaPVP() || c.tipStavka) return 0;
  if (c.vrstaClena == 9 || c.vrstaClena == 12) {
    if (!Locilo(e, "(*LOCr")) return 0;
    // The value must be read before it is reset below, since only 12 counts a further member and
    // earns the large bonus.
    if (c.vrstaClena == 12) {
      ++c.steviloGlagolov;
      e.Ocena(500000000);
    } else if (jz == kSL) {
      e.Ocena(100000);
    }
    c.vrstaClena = 0;
    return 1;
  }
  const uint8_t v = c.steviloGlagolov, tip = c.vrstaOsebka;
  if (v == 1) {
    if (!(e.SteviloPDO() > 0 || (c.zastavice & 0xF))) {
      const char *p = e.Povedkovo();
      if (!(tip == 1 || tip == 5 || (tip == 4 && p[1] == 'm' && p[3] == 'p'))) return 0;
      if (jz != kSL && jz != kSQ) return 0;
      const int32_t od = e.u.zacetek - j.trenutniZacetek;
      if (od <= 0) return 0;
      // At distance 1 or 2 the word at the search start must be of class RAZRED_BESEDA. For a
      // search start of 3 and a unit at 5, that is word prvaBeseda + 3.
      if (od <= 2) {
        const int32_t w = j.prvaBeseda + j.trenutniZacetek;
        if (!j.vhod || w < 0 || w >= j.vhod->steviloBesed || j.vhod->razredBesede[w] != RAZRED_BESEDA)
          return 0;
      }
    }
  } else if (!(v == 2 && e.SteviloPDO() == 2)) {
    return 0;
  }
  if (c.crkaStavka || e.ZacneZ("(-PDOk")) return 0;
  if (!Locilo(e, "(*LOCy")) return 0;
  c.vrstaClena = 0;
  ++c.steviloGlagolov;
  if (jz != kSL) return 1;
  return OceniVY(e) ? 1 : 0;
}

// German only: one of the two sklon pairs must hold 'z' in its second field with the first still
// 0. A pending 17, left by an 's' unit in LocSplosno, blocks it.
int32_t LocVZ(JzEnotaStavka &e) {
  T_STANJE_ANALIZE &c = e.c;
  if (c.oblika || e.VrstaPVP()) return 0;
  if (e.Jezik() != kDE || c.vrstaClena == 17 ||
      !((c.sklon2 == 'z' && c.sklon1 == 0) || (c.sklon2b == 'z' && c.sklon1b == 0)))
    return 0;
  if (!Locilo(e, "(*LOCx")) return 0;
  c.vrstaClena = 0;
  return 1;
}

// The take-over of a previous clause behind a "zv" unit.
bool PrevzemiZaLocilom(JzEnotaStavka &e) {
  T_STANJE_ANALIZE &c = e.c;
  const char *t = e.PrejsnjeBesedilo();
  if (!t || std::strncmp(t, "VPR", 3) == 0) return true;
  // Cleared before the length tests, so a refused attempt has used up the flag too; a null text or
  // one starting with "VPR" leaves it set.
  c.iskalneZastavice &= static_cast<uint8_t>(~ISKANJE_VEZNIK);
  const size_t n = std::strlen(t);
  if (VsebujeDo(t, n, "(-VPR")) {
    c.crkaPovedka = 100;
  } else {
    // The fifth and sixth characters are read: a shorter text is refused.
    if (n < 5 || (std::strncmp(t, "VEZ", 3) == 0 && n < 6)) return false;
    // A text starting "VEZ:da" gives 'd' here and also sets 0x80. The last test may still replace
    // the letter with 'l'.
    c.crkaStavka = static_cast<uint8_t>(t[4]);
    if (std::strncmp(t, "VEZ", 3) == 0 && t[4] == 'd' && t[5] == 'a') c.zastavice |= 0x80;
    if (std::strncmp(t, "PDO", 3) == 0 || (n >= 8 && std::strncmp(t + 3, "(-SFR", 5) == 0))
      c.crkaStavka = 'l';
  }
  return e.Locilo() && e.Prevzemi(false);
}

// Handles the units without a handler of their own. The order is refusals and scores, then pending
// state, then the node, then what follows from it: take-over, direct speech and stage step.
int32_t LocSplosno(JzEnotaStavka &e) {
  T_STANJE_ANALIZE &c = e.c;
  JzAnaliza1 &j = e.j;
  const int32_t jz = e.Jezik();
  const char l15 = e.L(15), l16 = e.L(16), l21 = e.L(21), l22 = e.L(22);
  const bool vx = l15 == 'v' && l16 == 'x';
  if (c.oblika != 0 && c.oblika != 0x41 && c.oblika != 0x80) return 0;
  // Under 0x41 only a 'k' unit or a "vx" unit gets through, and only 'k' resets the value, at a
  // price.
  if (c.oblika == 0x41 && !vx) {
    if (l15 != 'k') return 0;
    c.oblika = 0;
    e.Ocena(jz == kEN ? -1000 : -10000000);
  }
  if (l15 == 'z' && (c.steviloGlagolov || c.crkaStavka)) return 0;
  if (c.tipStavka >= 200) return 0;
  // An active stage admits just "zv" and 'k' units, each with its own column. The step at the end
  // can therefore choose between these two columns by l15 alone.
  if (e.ImaStopnjo() && !((l15 == 'z' && l16 == 'v' && e.Stolpec(STOPNJA_STOLPEC_LOC_ZV)) ||
                          (l15 == 'k' && e.Stolpec(STOPNJA_STOLPEC_LOC_K))))
    return 0;
  JzPogledBesed besede(j);
  const int32_t s = e.u.zacetek, za = s + e.u.razpon;
  if (l15 == 'z' && e.L(17) == 'o') {
    if (s != 0) return 0;
    const std::string_view naslednja = besede.VPovedi(s + 1) ? besede.Besedilo(s + 1) : std::string_view();
    // This bonus adds to the terms below: with letter 21 'b' the total is 2000000 - 3000000 =
    // -1000000, and the unit itself must contain a capital.
    if (!naslednja.empty() && JeVelikaCrka(naslednja.data())) e.Ocena(2000000);
    if (l21 == 'b') {
      e.Ocena(-3000000);
      const std::string_view b = besede.Besedilo(s);
      if (b.empty() || SteviloVelikihCrk(b.data(), static_cast<ptrdiff_t>(b.size())) == 0) return 0;
    } else if (l21 == 'A') {
      e.Ocena(600001);
    } else if (l21 == 'c') {
      e.Ocena(-3000000);
    }
  }
  switch (l15) {
    case 'k':
      // The values 5, 6 and 17 are those the 's' case stores, so a 'k' unit cannot follow while
      // one of them stands.
      if (c.vrstaClena == 5 || c.vrstaClena == 6 || c.vrstaClena == 17) return 0;
      if (c.vrstaClena == 9) {
        e.Ocena(10000000);
        c.vrstaClena = 0;
      }
      if (l22 == 't') e.Ocena(-10000000);
      if (l16 == 'x') {
        if (!(j.zastaviceStavka & 0x04)) return 0;
        c.vrstaClena = 16;
      } else if ((j.zastaviceStavka & 0x04) || e.Naslednja("!)")) {
        // 16 postpones the closing: oblika stays as it is until a later unit reaches the default
        // case, which turns 16 into 0x04. Setting 0x04 at once would make the entry test refuse
        // that unit.
        c.vrstaClena = 16;
      } else {
        c.oblika |= 0x04;
      }
      if (c.varianta && c.crkaPovedka == 0 && !e.Lastnost(2) && (l22 == 'p' || l22 == 'k')) c.varianta = 0;
      break;
    case 's':
      // Covers every value this case can leave, so two 's' units in a row are refused.
      if (c.vrstaClena == 5 || c.vrstaClena == 6 || c.vrstaClena == 7 || c.vrstaClena == 17) return 0;
      if (c.vrstaClena == 4) {
        c.vrstaClena = 5;
      } else if (e.Vez() || e.GlavniGlagol() || e.Nedolocnik()) {
        c.vrstaClena = 6;
      } else {
        if (c.steviloGlagolov != 1) return 0;
        const uint8_t tip = c.vrstaOsebka;
        if (!(tip == 1 || tip == 4 || tip == 5 || (c.zastavice & 0x8) || e.SteviloPDO() == 1) &&
            !(c.stanje == 0x01 && c.crkaStavka == 0 && !(c.zastavice & 0x40) && e.Povedkovo()[2] != 'r'))
          return 0;
        c.vrstaClena = 17;
      }
      break;
    default:
      if (e.VrstaPVP()) return 0;
      if (c.vrstaClena == 16) {
        c.vrstaClena = 0;
        c.oblika |= 0x04;
      }
  }
  // Such a unit must be the first text of the clause, hence the test before the separator is
  // written.
  if (vx && l22 == 'l' && e.Dolzina() != 0) return 0;
  if (!e.Locilo()) return 0;
  if (vx) {
    if (!e.Dodaj("(-LOCx") || !e.Dodaj(l22) || !e.Dodaj(':')) return 0;
  } else {
    // At most one of the three reasons for ';' applies. A 't' unit behind a comma token pays
    // 100000 on top of the 10000000 charged in the switch, 10100000 together.
    char locilo = ':';
    if (l15 == 'k' && l21 == 'v') {
      locilo = ';';
      e.Ocena(-10000);
    } else if (l15 == 'k' && l22 == 't' && besede.VZapisu(s - 1) && !besede.JeBesedniZeton(s - 1) &&
               besede.Besedilo(s - 1).substr(0, 1) == ",") {
      locilo = ';';
      e.Ocena(-100000);
    } else if (l15 == 'z' && e.ZacneZ("(-VEZp") && (e.Znak(6) == 'v' || e.Znak(6) == 'o')) {
      locilo = ';';
      e.Ocena(-10000);
    }
    if (!e.Dodaj("(-LOC") || !e.Dodaj(l15) || !e.Dodaj(l22) || !e.Dodaj(locilo)) return 0;
  }
  if (!e.List(0) || !e.Dodaj(')')) return 0;
  // Comes after the node is closed, so the separator and the take-over follow it in the text.
  if (l15 == 'z' && l22 == 'v' && (c.iskalneZastavice & ISKANJE_VEZNIK) && !PrevzemiZaLocilom(e)) return 0;
  // Whatever was pending ends here, except an expectation just stored by 's' and a postponed
  // closing.
  if (l15 != 's' && c.vrstaClena != 16) c.vrstaClena = 0;

  // Direct speech that the next sentence opens right behind the unit.
  const bool govor = l15 == 'k' && ((l22 == 'd' && (jz == kSL || jz == kDE || jz == kHR || jz == kSQ)) ||
                                    (l22 == 'v' && jz == kEN));
  if (govor && !(c.zastaviceVezljivosti & 0x04) && !(c.zastavice & 0x20) &&
      (!(c.zastavice & 0x8) || !(c.zastaviceVezljivosti & 0x100)) && !(c.vrstaPovedka & 0x80) && j.vhod) {
    const JzPodatkiBesedila &z = *j.vhod;
    const int32_t p = j.poved + 1;
    bool naslednja = false;
    if (p >= 0 && p < z.steviloPovedi && (z.povedZastavice[p] & 0x02)) {
      const int32_t seg = z.povedPrviSegment[p];
      // The next sentence has to start on the word directly after the unit. With prvaBeseda 40 and
      // a unit at 7 spanning one word, za is 8 and that word is 48.
      naslednja = seg >= 0 && seg < z.steviloSegmentov && z.segmentPrvaBeseda[seg] == j.prvaBeseda + za;
    }
    if (naslednja) {
      if (!e.Locilo() || !e.Dodaj("(-GOV:(-ZBR:()))")) return 0;
      if (jz == kSQ) c.prislovnaMestaT[c.sklon1 ? 1 : 0] |= 0x80;
      // 0x8 marks the first opening and 0x20 the second; the test above refuses a third.
      c.zastavice |= (c.zastavice & 0x8) ? 0x20 : 0x8;
    }
  }
  if (vx && l22 == 'z') c.oblika |= 0x04;
  if (e.ImaStopnjo() && !e.Stopnja(l15 == 'k' ? STOPNJA_STOLPEC_LOC_K : STOPNJA_STOLPEC_LOC_ZV)) return 0;
  return 1;
}

}  // namespace

// A 'v' unit with a second letter not listed, "vx" among them, falls through to LocSplosno
// together with the units that do not start with 'v'.
int32_t EnotaLOC(JzEnotaStavka &e) {
  if (e.L(15) == 'v') {
    switch (e.L(16)) {
      case 'e': return LocVE(e);
      case 'a': return LocVA(e);
      case 'q': return LocVQ(e);
      case 'y': return LocVY(e);
      case 'z': return LocVZ(e);
      default: break;
    }
  }
  return LocSplosno(e);
}
