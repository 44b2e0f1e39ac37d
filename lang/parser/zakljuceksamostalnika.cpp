// Closing a phrase: noun units ("JED"). The checks, the noun that ends a
// coordination of nouns, the placement of the noun phrase node, the
// noun's own node by its kind letter, and the closing steps that unify
// the agreement, derive the features of a coordination and choose what
// may follow.
#include <cstring>
#include <initializer_list>
#include <string>

#include "lang/codec/znaki.h"
#include "lang/parser/drevo.h"
#include "lang/parser/pisanje.h"
#include "lang/parser/zakljucek.h"
#include "lang/records/podatkibesedila.h"

namespace {

bool Med(char c, std::initializer_list<char> crke) {
  for (char k : crke)
    if (c == k) return true;
  return false;
}

// The noun that closes a coordination opened before it.
int32_t PriredjeSamostalnikov(JzZakljucek &z) {
  // Reached from ZakljuciJED when D has 0x0010. It closes the first conjunct, wraps its core in a
  // further pair of nodes and appends the new noun to the closed coordination.
  T_STANJE_ANALIZE_S &c = z.c;
  const char l15 = z.L(15);
  if (z.Lastnost(17) == 0) return 0;
  if (Med(l15, {'q', 'r', 'l'})) return 0;
  if (z.F(17) != 'o' && !JzZakljucek::Odprta(z.F(17))) return 0;
  if (l15 == 'o' && z.MsdCrka(z.Element(0), 8) == 'd') return 0;
  if (Med(l15, {'e', 'k', 'o', 'z'}) || z.L(18) != 'o' || (c.zastavice4 & 0x0008)) return 0;
  // Exactly SFR and DSF may be open, plus PZV when a preposition set 0x08. The choice must still
  // be 0; the 0x81 stored next refuses a second run.
  if (c.odprtihOklepajev != ((c.zastavice & 0x08) ? 3 : 2) || c.izbiraZnacilk != 0) return 0;
  c.izbiraZnacilk = 0x81;
  // The first conjunct's letters move to znacilke2 before the wipe, so the new noun is unified
  // without them.
  std::memcpy(c.znacilke2, c.znacilke1, 12);
  std::memset(c.znacilke1, 0, sizeof c.znacilke1);
  if (!z.Zdruzi()) return 0;
  const int32_t zapri = c.odprtihOklepajev < 2 ? c.odprtihOklepajev : 2;
  for (int32_t k = 0; k < zapri; ++k)
    if (!z.Dodaj(')')) return 0;
  c.odprtihOklepajev = static_cast<int16_t>(c.odprtihOklepajev - 2);
  // Leaves room for the 12-character wrapper inserted below.
  if (z.Dolzina() + 20 > VELIKOST_BESEDILA_ZVEZE - 1) return 0;

  // Where the first conjunct's noun phrase core begins.
  const char *t = z.Besedilo();
  const int64_t n = static_cast<int64_t>(z.Dolzina());
  int64_t p = 0;
  // Searches backwards for the last DSF node, starting where its 6 characters still fit. In
  // "(-SVPo:(-SFR:(-DSF:" the DSF bracket stands 13 characters after the SVP one, so a DSF
  // directly inside SVP is passed over. p = 0 means not found.
  for (int64_t k = n - 6; k >= 1; --k) {
    if (t[k] != '(' || !ImaNaMestu(t, static_cast<int32_t>(k + 2), "DSF")) continue;
    if (k >= 13 && t[k - 13] == '(' && ImaNaMestu(t, static_cast<int32_t>(k - 11), "SVP")) continue;
    p = k;
    break;
  }
  if (p == 0) return 0;
  const char *ovoj = "(-DSF:(-SFR:";
  // The label of DSF's first child stands at p + 8, after "(-DSF:" and "(-".
  if (z.Znak(p + 8) == 'C' && z.Znak(p + 9) == 'L' && z.Znak(p + 10) == 'N') {
    // Moves past "(-DSF:", the child and its comma: a CLN node of 14 characters shifts p by 21.
    // The wrapper then encloses what follows the CLN node, with its two labels in the other order.
    p += 7 + DolzinaPoddrevesa(t + p + 6, 0);
    if (p > n) return 0;
    // In "(-PFR:(-DPF:(-PRVo:" the letter after PRV stands at offset 17. An 'o' there keeps the
    // PFR node inside the wrapper; otherwise it is skipped as well. The branch below tests the
    // same letter at 23, since DSF adds 6.
    if (ImaNaMestu(t, static_cast<int32_t>(p + 2), "PFR") && z.Znak(p + 17) != 'o') {
      p += 1 + DolzinaPoddrevesa(t + p, 0);
      if (p > n) return 0;
    }
    ovoj = "(-SFR:(-DSF:";
  } else if (z.Znak(p + 8) == 'P' && z.Znak(p + 9) == 'F' && z.Znak(p + 10) == 'R' && z.Znak(p + 23) != 'o') {
    p += 7 + DolzinaPoddrevesa(t + p + 6, 0);
    if (p > n) return 0;
    ovoj = "(-SFR:(-DSF:";
  }
  if (!z.Vstavi(static_cast<uint64_t>(p), ovoj)) return 0;
  if (!z.Dodaj(",(-JED:(-SAM") || !z.Dodaj(z.L(8)) || !z.Dodaj(':') || !z.List(-1, 1) || !z.Dodaj("))"))
    return 0;
  c.odprtihOklepajev += 2;
  z.Ocena(-9000000);
  c.vrsta = 11;
  return 1;
}

// Where the noun phrase node goes.
int32_t Umesti(JzZakljucek &z) {
  // Opens SFR and DSF so that everything already written for this noun falls inside them. An empty
  // phrase gets them at the end, a particle or CLN node gets them inserted in front, and a second
  // conjunct reuses the pair already open.
  T_STANJE_ANALIZE_S &c = z.c;
  uint8_t &A = c.zastavice, &B = c.zastavice2, &C = c.zastavice3;
  uint16_t &D = c.zastavice4;
  const bool sq = z.Jezik() == TJT_JEZIK_SQ;
  if (!(A & 0x01)) {
    if (sq && z.L(12) == 's') return 0;
    if (!z.Dodaj("(-SFR:(-DSF:")) return 0;
    c.odprtihOklepajev += 2;
    return 1;
  }
  if (D & 0x0004) {
    // A noun is already in place; another is taken only when 0x0008 announces a further conjunct.
    if (!(D & 0x0008)) return 0;
    if ((B & 0x04) || (C & 0x04)) {
      if (!z.Dodaj(')')) return 0;
      c.odprtihOklepajev -= 1;
    }
    // The comma is needed only when the new conjunct already has an adjective group or a CLN node.
    if (((B & 0x04) || (C & 0x04) || (A & 0x10)) && !z.Dodaj(',')) return 0;
    return 1;
  }
  if ((A & 0x08) && z.L(5) == 'i') z.Ocena(1000);
  if (sq) {
    if (!(B & 0x04)) {
      if (z.L(12) == 's') return 0;
    } else {
      if (z.L(12) == 's' && z.F(10) != 's' && z.F(18) != 'r') return 0;
      if (z.F(10) == 'p') z.F(10) = '-';
    }
  }
  if (!(B & 0x04) && !(C & 0x04)) {
    // 0x50 covers the particle and CLN bits. With "(-CLNd:...)" at the stored place the result is
    // "(-SFR:(-DSF:(-CLNd:...),".
    if ((A & 0x50) == 0) {
      if (!z.Dodaj(",(-SFR:(-DSF:")) return 0;
      c.odprtihOklepajev += 2;
    } else {
      if (z.L(15) == 'o' && (A & 0x10)) return 0;
      if (!z.Vstavi(c.mestoVstavljanja, "(-SFR:(-DSF:")) return 0;
      c.odprtihOklepajev += 2;
      if (!z.Dodaj(',')) return 0;
    }
    return 1;
  }
  // An adjective group is open: the noun phrase goes in front of it.
  if (z.F(14) == 's' || ((A & 0x40) && c.mestoVstavljanja != 0) || z.F(16) == 't') return 0;
  if ((B & 0x04) && z.Jezik() == TJT_JEZIK_SL) {
    z.Ocena(800000);
    const int32_t pred = z.u.zacetek - 1;
    const char a = z.PrviZnak(pred);
    const std::string_view b = z.besede.Besedilo(pred);
    // Matches a previous word that merely begins with "ob", in either case; the size test guards
    // the second letter.
    const bool ob = (a == 'o' || a == 'O') && b.size() > 1 && (b[1] == 'b' || b[1] == 'B');
    if (z.Vsebuje("(-PZAco") && z.F(2) == 'd' && !z.Vsebuje("(-PRV") && z.besede.VPovedi(pred) && ob)
      z.Ocena(100000000);
  }
  if (!z.Vstavi(c.mestoVstavljanja, "(-SFR:(-DSF:") || !z.Dodaj(')')) return 0;
  // Two brackets opened and one closed for the adjective group make a net 1.
  c.odprtihOklepajev += 1;
  if (!z.Dodaj(',')) return 0;
  if ((B & 0x04) && z.L(4) == 'e' && (B & 0x40) && (z.L(5) == 'i' || z.L(5) == '-')) {
    int32_t delov = 0;
    const char *t = z.Besedilo();
    // Each hit moves s on by one so that it is not counted twice. Two DPF nodes set 0x0008 in
    // zastavice5, another number sets 0x0010.
    for (const char *s = t + (z.Dolzina() ? 1 : 0); (s = std::strstr(s, "(-DPF")) != nullptr; ++s) ++delov;
    c.zastavice5 |= delov == 2 ? 0x0008 : 0x0010;
  }
  return 1;
}

// A reading of word i (live ones) whose MSD begins with `zacetek` and, when
// `crke` is given, has u's letters 3 to 5 at its letters 2 to 4.
bool ImaBranje(JzZakljucek &z, int32_t i, const char *zacetek, bool crke) {
  // An MSD shorter than five letters cannot match when the letters are compared, because the
  // length is tested first.
  return z.besede.Ima(i, false, [&](const char *m) {
    if (std::strncmp(m, zacetek, std::strlen(zacetek)) != 0) return false;
    if (!crke) return true;
    return std::strlen(m) >= 5 && m[2] == z.L(3) && m[3] == z.L(4) && m[4] == z.L(5);
  });
}

// The noun's own node by its kind letter; 1 to go on to the closing steps.
int32_t Vozlisce(JzZakljucek &z) {
  // Each case writes its complete JED node and leaves SFR and DSF open around it. Letters without
  // a case, 'v' among them, drop out of the switch to the common noun at the end.
  T_STANJE_ANALIZE_S &c = z.c;
  uint8_t &A = c.zastavice, &B = c.zastavice2, &C = c.zastavice3;
  uint16_t &D = c.zastavice4, &E = c.zastavice5;
  const char l15 = z.L(15), l8 = z.L(8);
  const int32_t r0 = z.Element(0);
  const int32_t jezik = z.Jezik();
  const bool sq = jezik == TJT_JEZIK_SQ;
  if (l15 == 'v') {
    // In Slovene a 'v' unit with 'd' in l8 pays both amounts, 10675000 in total.
    z.Ocena(jezik == TJT_JEZIK_SL ? -675000 : -100000);
    if (l8 == 'd') z.Ocena(-10000000);
  }
  switch (l15) {
    case 'o': {
      const bool dvojina = z.MsdCrka(r0, 8) == 'd';
      // With 'd' in this place the unit must stand alone: a preposition, a particle or an open
      // adjective group refuses it.
      if (!(A & 0x08) && !(A & 0x40)) {
        if (dvojina) {
          D |= 0x1000;
          if ((B & 0x04) || (C & 0x04)) return 0;
        }
      } else if (dvojina) {
        return 0;
      }
      // The tests run in order, so 'v' in letter 16 wins over the property test and the MSD
      // letter.
      const char vrsta = z.L(16) == 'v'            ? 's'
                         : z.Lastnost(16) == 0     ? '-'
                         : z.MsdCrka(r0, 1) == 'o' ? 'n'
                                                   : 'p';
      if (!z.Dodaj("(-JED:(-OSZ") || !z.Dodaj(vrsta) || !z.Dodaj(l8) || !z.Dodaj(z.L(3)) ||
          !z.Dodaj(z.L(6)) || !z.Dodaj(':'))
        return 0;
      const bool de = jezik == TJT_JEZIK_DE && z.L(6) == 'v';
      if (de && z.j.segmenti && z.u.zacetek > z.j.segmenti[0].zacetek) z.Ocena(10);
      if (!z.List(-1, 0) || !z.Dodaj("))")) return 0;
      if (de && z.u.zacetek > 0) {
        const int32_t pred = z.u.zacetek - 1;
        if (z.besede.BajtPred(z.u.zacetek, 1) != ' ' || z.PrviZnak(pred) == ',' || z.PrviZnak(pred) == ';')
          z.Ocena(1);
      }
      return 1;
    }
    case 'z':
    case 'e':
    case 'k':
    case 'l': {
      const bool l = l15 == 'l';
      // crkaZnaka is set when such a node is written, so a second 'l' unit in the same phrase is
      // refused.
      if (l && c.crkaZnaka) return 0;
      if (!z.Dodaj(l ? "(-JED:(-PRZ" : "(-JED:(-SAZ")) return 0;
      if (!l && !z.Dodaj(l15)) return 0;
      if (!z.Dodaj(l8) || !z.Dodaj(z.L(3))) return 0;
      char locilo = ':';
      if (sq && z.L(21) == 'n' && z.L(22) == 'd') {
        locilo = '-';
        z.Ocena(l ? -500000 : -10000000);
        if (!l && c.vrsta == 41) return 0;
      } else if (sq && z.L(21) == 'd' && z.L(22) == 'n') {
        if (z.L(3) == 's') return 0;
        locilo = '+';
        z.Ocena(l ? -500000 : -1000000);
      }
      if (!z.Dodaj(locilo)) return 0;
      // Two or more elements are listed in mode 2 for 'l' units and in Albanian; the rest use mode
      // 1.
      const int32_t nacin = z.Elementov() >= 2 && (l || sq) ? 2 : 1;
      if (!z.List(-1, nacin) || !z.Dodaj("))")) return 0;
      if (l)
        c.crkaZnaka = 'l';
      else
        E |= 0x0001;
      return 1;
    }
    case 'g':
    case 'G': {
      const uint32_t lema = z.Lema(r0);
      if (!z.Dodaj("(-JED:(-STSg") || !z.Dodaj(lema ? 'b' : 'a') || !z.Dodaj(z.L(3)) || !z.Dodaj(z.L(6)) ||
          !z.Dodaj(":{"))
        return 0;
      if (lema == 0) {
        std::string_view b = z.besede.Besedilo(z.u.zacetek);
        if (sq) {
          // Cuts at the first hyphen not followed by a digit: "10-vjet" is written as 10, while
          // "10-12" stays whole.
          for (size_t k = 0; k < b.size(); ++k)
            if (b[k] == '-' && !(k + 1 < b.size() && b[k + 1] >= '0' && b[k + 1] <= '9')) {
              b = b.substr(0, k);
              break;
            }
        }
        if (!z.Kopiraj(b, jezik == TJT_JEZIK_EN)) return 0;
      } else {
        if (jezik == TJT_JEZIK_SL && z.MsdCrka(r0, 18) == 'b') return 0;
        const char *del = z.DelLeme(lema);
        // A part that reads "0" refuses the unit, whereas a null one is written as 0.
        if (del && std::strcmp(del, "0") == 0) return 0;
        if (!z.Kopiraj(del ? del : "0")) return 0;
      }
      if (!z.Dodaj('}') || !z.List(-1, 0) || !z.Dodaj("))")) return 0;
      // Bit 0x0001 is later read by Popravek, which makes no repair in a phrase that has it.
      c.pomenskeZastavice |= l15 == 'G' ? 0x0101 : 0x0001;
      return 1;
    }
    case 'q':
    case 'r':
      // Refused after a PFR group. In the scoring below an 'i' in letter 5 raises the cost of 'q'
      // from 1000000 to 15000000.
      if (B & 0x04) return 0;
      if (z.L(22) == 'a') z.Ocena(-1000000);
      if (l15 == 'q') {
        if (!z.Dodaj("(-JED:(-VPRp")) return 0;
        z.Ocena(z.L(5) == 'i' ? -15000000 : -1000000);
      } else if (!z.Dodaj("(-JED:(-VPRs")) {
        return 0;
      }
      if (!z.Dodaj(l8) || !z.Dodaj(':') || !z.List(-1, 1) || !z.Dodaj("))")) return 0;
      c.znakZaprtja = '*';
      return 1;
    case 'M': {
      if (ImaBranje(z, z.u.zacetek - 1, "Si", false)) return 0;
      // Only the first meaning is examined; without one, or with a first field other than 2, the
      // unit is refused.
      const uint32_t pomen = z.Pomen(z.R, 0);
      if (pomen == 0 || z.PrvoPolje(pomen) != 2) return 0;
      if (!z.Dodaj("(-JED:(-SAM") || !z.Dodaj(l8) || !z.Dodaj('!') || !z.List(-1, 2) || !z.Dodaj("))"))
        return 0;
      z.Ocena(-1900000000);
      return 1;
    }
    case 'n':
    case 'm': {
      JzAnaliza1::T_NADOMESTEK_LISTA n;
      if (!z.Nadomestek(z.R, n)) return 0;
      if (!z.Dodaj("(-JED:(-SAM") || !z.Dodaj(l8)) return 0;
      // One unit becomes two nodes: element 0 is the noun and element 1 its IMPd modifier. For 'm'
      // both stay in a single SAM node marked with '+'.
      if (l15 == 'n') {
        if (!z.Dodaj(':') || !z.List(0, 1, 0, nullptr, &n) || !z.Dodaj(")),(-IMPd:(-SAM") || !z.Dodaj(l8) ||
            !z.Dodaj(':') || !z.List(1, 2, 0, nullptr, &n) || !z.Dodaj("))"))
          return 0;
      } else {
        if (!z.Dodaj('+') || !z.List(-1, 2, 0, nullptr, &n) || !z.Dodaj("))")) return 0;
        z.Ocena(-450000);
      }
      return 1;
    }
    case 'u':
      // The word is a view without a guaranteed closing zero, so it is copied into a string for
      // the C-style call. Absent parameters count as no flags set.
      if (!JeVelikaCrka(std::string(z.besede.Besedilo(z.u.zacetek)).c_str()) &&
          !((z.j.parametri ? z.j.parametri->zastavice : 0) & 0x10))
        return 0;
      if (!z.Dodaj("(-JED:(-PRVo:") || !z.List(-1, 1) || !z.Dodaj("))")) return 0;
      z.Ocena(-10000000);
      return 1;
    case 'b':
      // The word after the unit must not have an agreeing noun reading, since that word would then
      // be the noun.
      if (ImaBranje(z, z.u.zacetek + z.u.razpon, "S", true)) return 0;
      if (!z.Dodaj("(-JED:(-PRVo:") || !z.List(-1, 1) || !z.Dodaj("))")) return 0;
      z.Ocena(-100000);
      return 1;
    case 't': {
      const int32_t zadnji = z.Element(z.Elementov() - 1);
      if ((B & 0x04) || (C & 0x04) || z.MsdCrka(zadnji, 1) == 'o' || z.MsdCrka(zadnji, 4) == 'd') return 0;
      // Tests the unit's last word and the one after it: for a start of 4 and a span of 2, words 5
      // and 6.
      if (ImaBranje(z, z.u.zacetek + z.u.razpon - 1, "S", true) ||
          ImaBranje(z, z.u.zacetek + z.u.razpon, "S", true))
        return 0;
      if (!z.Dodaj("(-JED:(-PRVo:") || !z.List(-1, 2) || !z.Dodaj("))")) return 0;
      z.Ocena(-1000000000);
      return 1;
    }
    default: break;
  }

  // The common noun.
  const char l18 = z.L(18), l20 = z.L(20);
  if (l20 != '-' && z.L(3) == 'm' && z.L(4) == 'e' && z.L(5) == 'i') return 0;
  if (jezik == TJT_JEZIK_DE && r0 != -1) {
    const char m1 = z.MsdCrka(r0, 1);
    // The German scores depend on whether a CLN node stands in front: 'm' in the MSD costs
    // 200000000 without one and 1000000000 with one.
    if (!(A & 0x10) && c.izbiraZnacilk == 0) {
      if (m1 == 'm') z.Ocena(-200000000);
      if (m1 == 'o') z.Ocena(-1000);
    } else {
      if ((m1 == 'n' || m1 == 'k') && z.L(3) == 's') z.Ocena(-100000);
      if (m1 == 'i') z.Ocena(-1000000);
      if (m1 == 'm') z.Ocena(-1000000000);
    }
  }
  // An Albanian noun without a CLN node in front gets one made from the noun itself, written
  // before JED and followed by a comma. Its letter comes from the phrase when letter 12 is 's',
  // and from the unit otherwise.
  if (sq && r0 != -1 && !(A & 0x10) && (z.L(12) != 's' || !JzZakljucek::Odprta(z.F(9)))) {
    if (!z.Dodaj("(-CLN")) return 0;
    if (z.L(12) == 's') {
      if (!z.Dodaj(z.F(9))) return 0;
      z.Ocena(-400000);
    } else {
      if (!z.Dodaj(z.L(11))) return 0;
      if (z.L(11) == 'n' && z.L(5) == 'r' && !(A & 0x10) && !(B & 0x04)) z.Ocena(-100000);
    }
    if (!z.Dodaj(':') || !z.List(-1, 0) || !z.Dodaj("),")) return 0;
  }
  if (!z.Dodaj("(-JED:(-SAM") || !z.Dodaj(l8)) return 0;
  // The mark after the SAM letter records how the noun was built: ';' for a unit with an 'm'
  // modifier, '-' and '+' for the two Albanian mismatches, which also cost 2000000000.
  char locilo = ':';
  if (l20 == 'm' && l18 == 'i') {
    locilo = ';';
  } else if (sq && z.L(21) == 'n' && z.L(22) == 'd') {
    if (c.vrsta == 41) return 0;
    locilo = '-';
    z.Ocena(-2000000000);
  } else if (sq && z.L(21) == 'd' && z.L(22) == 'n') {
    if (z.L(3) == 's' || z.L(5) == 'r') return 0;
    locilo = '+';
    z.Ocena(-2000000000);
  }
  if (!z.Dodaj(locilo)) return 0;
  bool list;
  if (z.Elementov() < 2 || (l18 != 'm' && !sq)) {
    list = l20 == '-' ? z.List(-1, 2, 0, &E) : z.List(0, 1);
  } else if (l18 == 'm') {
    list = l20 == 'i' ? z.List(0, 2) : z.List(-1, 2);
  } else {
    list = z.List(-1, 2, 0, &E);
  }
  if (!list || !z.Dodaj("))")) return 0;
  if ((D & 0x0200) && l8 == 'm') c.pomenskeZastavice |= 0x0040;
  if (c.vrsta == 41) {
    const int32_t zadnji = z.Element(z.Elementov() - 1);
    bool najden = false;
    // With vrsta 41 the last element needs a meaning with flag 0x200000. One is enough, and the
    // code is then cleared so that the closing steps can choose a new one.
    for (int32_t k = 0; k < 1000 && z.Pomen(zadnji, k); ++k)
      if (z.ZastavicePomena(z.Pomen(zadnji, k)) & 0x200000) {
        najden = true;
        break;
      }
    if (!najden) return 0;
    z.Ocena(-50000);
    c.vrsta = 0;
  }
  if (r0 != -1 && z.F(3) != 'z') {
    const int32_t r = sq ? z.Element(z.Elementov() - 1) : r0;
    // The bits of all meanings are collected together, so one suitable meaning is enough to set a
    // bit. 'C' sets what 'c' sets plus 0x0100. ZakljuciDPR reads the 0x0040 gathered here when it
    // scores modifiers.
    for (int32_t k = 0; k < 1000; ++k) {
      const uint32_t p = z.Pomen(r, k);
      if (!p) break;
      const uint8_t v = z.VrstaPomena(p);
      if (v == 'c') D |= 0x0080;
      if (v == 'C') D |= 0x0180;
      const uint32_t f = z.ZastavicePomena(p);
      if (f & 0x40) E |= 0x0020;
      if (f & 0x2000) E |= 0x0040;
      if (f & 0x100000) E |= 0x0080;
      if (f & 0x4000000) E |= 0x1000;
      if ((f & 0x8000000) && B == 0 && z.L(4) == 'e') E |= 0x2000;
    }
  }
  // Must follow the loop above, which supplies the 0x0080 tested here. After the 'e' particle only
  // such a noun, with 'e' and 't' in letters 4 and 5, is let through.
  if (c.vrsta == 3) {
    if (!(D & 0x0080) || z.L(4) != 'e' || z.L(5) != 't') return 0;
    D |= 0x0100;
    c.vrsta = 0;
  }
  return 1;
}

// The Albanian repairs of a failed unification inside an adjective group.
bool Popravek(JzZakljucek &z) {
  // The first pair that fits decides: the phrase's letter is overwritten with the unit's,
  // unification is tried again, and a success is charged and marked in the text. If that second
  // attempt fails, the later pairs are not tried.
  T_STANJE_ANALIZE_S &c = z.c;
  auto Pogoji = [&] { return !(c.pomenskeZastavice & 0x0001) && c.ocena >= -1000000000; };
  auto Zamenjaj = [&](char locilo) {
    const char *t = z.Besedilo();
    const char *p = std::strstr(t, "(-PFR:");
    if (!p) return false;
    // Replaces the colon of the first PFR node, at offset 5, so "(-PFR:" becomes "(-PFR;". The
    // length is unchanged, so stored places in the text stay valid.
    c.besedilo[p - t + 5] = locilo;
    return true;
  };
  auto Par = [](char a, char b, char x, char y) { return (a == x && b == y) || (a == y && b == x); };
  // If only one side has 's', neither condition holds and there is no repair.
  const bool brezS = z.L(12) != 's' && z.F(10) != 's';
  const bool obaS = z.L(12) == 's' && z.F(10) == 's';
  if (brezS && Pogoji() && Par(z.F(1), z.L(3), 'm', 'z')) {
    z.F(1) = z.L(3);
    if (!z.Zdruzi()) return false;
    z.Ocena(-10000000);
    return Zamenjaj(';');
  }
  if (brezS && Pogoji() && Par(z.F(2), z.L(4), 'm', 'e')) {
    z.F(2) = z.L(4);
    if (!z.Zdruzi()) return false;
    z.Ocena(-20000000);
    return Zamenjaj('!');
  }
  if (obaS && Pogoji() && Par(z.F(1), z.L(3), 'm', 'z')) {
    z.F(1) = z.L(3);
    if (!z.Zdruzi()) return false;
    z.Ocena(-10000000);
    return Zamenjaj(';');
  }
  return false;
}

// The closing steps after the noun's node.
int32_t Zakljuci(JzZakljucek &z) {
  // Unifies the noun with the phrase, works out joint features when it ends a coordination, and
  // sets the flags and vrsta by which the other closers decide what may come next.
  T_STANJE_ANALIZE_S &c = z.c;
  uint8_t &A = c.zastavice, &B = c.zastavice2, &C = c.zastavice3;
  uint16_t &D = c.zastavice4;
  const char l15 = z.L(15), l19 = z.L(19), l20 = z.L(20);
  const int32_t r0 = z.Element(0);
  const char m1 = z.MsdCrka(r0, 1), m3 = z.MsdCrka(r0, 3);
  const int32_t jezik = z.Jezik();

  bool zdruzeno;
  // Here the phrase is unified with 12 letters of a fixed pattern instead of the unit's own, and a
  // failure is not passed on to Popravek.
  if (l15 == 'G' && z.L(5) == 'i')
    zdruzeno = z.Zdruzi(c.znacilke1, "seit-e------G---n---", 12);
  else
    zdruzeno = z.Zdruzi();
  if (!zdruzeno && !(l15 == 'G' && z.L(5) == 'i') && jezik == TJT_JEZIK_SQ && (B & 0x04))
    zdruzeno = Popravek(z);
  if (!zdruzeno) return 0;
  if (jezik == TJT_JEZIK_EN && l15 == 'k' && (D & 0x0200) && z.F(3) == 't') z.F(3) = '-';

  if (!(D & 0x0008)) {
    // An empty znacilke3 tells ZakljuciDPR that there is no coordination and that it should unify
    // in the usual way.
    std::memset(c.znacilke3, 0, sizeof c.znacilke3);
  } else {
    // The bit serves one conjunct; with it cleared, Umesti refuses another noun until it is set
    // again.
    D &= ~0x0008;
    const char v = z.F(20);
    z.F(20) = 0;
    char F[12];
    // Saved before the joint values are worked out. znacilke3 still holds the left side's letters
    // until this copy replaces them at the end of the branch.
    std::memcpy(F, c.znacilke1, 12);
    const char *levi = c.znacilke3;
    auto Oseba = [&] {
      // 'p' outranks 'd', and 'd' outranks the rest: with 'd' on the left and 'p' on the noun the
      // result stays 'p'.
      if (levi[3] == 'p')
        z.F(4) = 'p';
      else if (levi[3] == 'd' && z.F(4) != 'p')
        z.F(4) = 'd';
    };
    if (jezik == TJT_JEZIK_SL) {
      if ((l15 == 'G' || l15 == 'g') && v == 'a' && z.F(1) != levi[0]) return 0;
      // Two sides with 'e' give 'd', but 'm' once the text holds an STVg or PRK node; if either
      // side is not 'e' the result is 'm' regardless.
      const char mnozina = z.Vsebuje("(-STVg") || z.Vsebuje("(-PRK") ? 'm' : 'd';
      z.F(2) = z.F(2) == 'e' && levi[1] == 'e' ? mnozina : 'm';
      if (z.F(1) != levi[0]) z.F(1) = 'm';
      Oseba();
      z.F(6) = z.F(6) == 'e' && levi[5] == 'e' ? mnozina : 'm';
    } else if (jezik == TJT_JEZIK_SQ ||
               ((jezik == TJT_JEZIK_EN || jezik == TJT_JEZIK_FR || jezik == TJT_JEZIK_DE) && v != 'a')) {
      // Unlike in Slovene, this letter becomes 'm' even when both sides have 'e'; the distinction
      // remains in letter 6 below.
      z.F(2) = 'm';
      Oseba();
      z.F(6) = z.F(6) == 'e' && levi[5] == 'e' ? 'd' : 'm';
      if (jezik == TJT_JEZIK_DE && z.F(1) != levi[0]) z.F(1) = 'm';
    }
    std::memcpy(c.znacilke3, F, 12);
  }
  if (c.vrsta == 6) c.vrsta = 0;

  D |= 0x0004;
  const int32_t w = z.u.zacetek + 1;
  auto Tri = [&](int32_t i) { return z.Beseda(i, "...") || z.Beseda(i, "&hellip;"); };
  // An ellipsis directly after the word, or after a comma, counts as the end of the phrase and
  // takes the other branch, which sets 0x0002.
  if ((D & 0x0060) == 0x0040 && z.VSegmentu(w) && !Tri(w) &&
      (!z.VSegmentu(w + 1) || !z.Beseda(w, ",") || !Tri(w + 1))) {
    if (jezik == TJT_JEZIK_SL)
      c.vrsta = 6;
    else
      D &= ~0x0002;
  } else {
    D |= 0x0002;
  }

  if (l15 == 'z' && m1 == 'c') {
    D |= 0x0010;
    if (m3 != 's') D |= 0x2000;
  } else if (!Med(l15, {'l', 'm', 'o', 'r', 'v'}) && (D & 0x0002)) {
    // ZakljuciDPR needs this bit to attach a modifier, and ZakljuciPRE uses it to start a new
    // part. The excluded letters do not get it here.
    D |= 0x0010;
  }
  if (l15 == 'o' || (l15 == 'k' && m1 != 'z')) D |= 0x2000;
  if (l15 == 'z' && m1 == 'l') D |= m3 == 's' ? 0x0010 : 0x2000;

  A |= 0x01;
  const bool zz = l19 == 'z' && m1 != 'c';
  // ZakljuciPRS reads 0x10 in B as leave to open a group even though D has 0x0010.
  B = zz ? 0x10 : 0;
  C = 0;
  if (l15 == 's') {
    // An 's' noun leaves the way open for a further noun, which ZakljuciJED would refuse with this
    // bit set. Most others set it and, through C 0x01, bar adjectives too.
    D &= ~0x0001;
  } else if (!(D & 0x0040) || (l15 != 'G' && l15 != 'g')) {
    D |= 0x0001;
    if (!zz && l15 != 'm' && l15 != 'v') {
      B |= 0x01;
      C |= 0x01;
    }
  }

  if (l20 != '-') {
    if (l20 == 'm' && z.L(18) == 'i') {
      if (z.L(5) == 'i') return 0;
      z.Ocena(-100000);
    }
    // Two elements give 4 * 300000 = 1200000.
    if (jezik == TJT_JEZIK_DE) z.Ocena(int64_t{z.Elementov()} * z.Elementov() * 300000);
    if (z.Vsebuje("(-DOLn")) z.Ocena(-1);
    if (z.Dolzina() != 0 && !z.Dodaj(',')) return 0;
    // The unit brings its own modifier as element 1. It is written as an IMP node and leaves the
    // same three flag values as ZakljuciDPR.
    if (!z.Dodaj("(-IMP") || !z.Dodaj(l20) || !z.Dodaj(":(-SAM") || !z.Dodaj(z.L(8)) || !z.Dodaj(':') ||
        !z.List(1, 1) || !z.Dodaj("))") || !z.Zapri(2))
      return 0;
    C = 0x01;
    D = 0x0803;
    B = 0x01;
  }

  if (z.L(18) == 'x') {
    C = 0x01;
    D = 0x0003;
    B = 0x01;
    c.vrsta = 29;
  } else if (D & 0x0002) {
    // A unit that brought its own modifier has D at 0x0803, without 0x0010, and so gets 11. A
    // plain noun with 0x0010 gets 10, one of the codes ZakljuciDPR accepts.
    c.vrsta = !(D & 0x0010) ? 11 : Med(l15, {'m', 'n', 'o'}) ? 12 : Med(l15, {'G', 'g'}) ? 11 : 10;
  }
  return 1;
}

}  // namespace

int32_t ZakljuciJED(JzZakljucek &z) {
  T_STANJE_ANALIZE_S &c = z.c;
  // Copies, not references: the checks below judge the state on entry, while Umesti, Vozlisce and
  // Zakljuci change the fields themselves.
  const uint8_t A = c.zastavice, B = c.zastavice2, C = c.zastavice3;
  const uint16_t D = c.zastavice4;
  const char l15 = z.L(15), l18 = z.L(18);
  if ((A & 0x04) || (D & 0x0001) || c.zakljucena != 0) return 0;
  // Code 3 comes from the 'e' particle in ZakljuciCLE; only number units and plain 's' nouns may
  // follow it.
  if (c.vrsta == 3 && !Med(l15, {'G', 'g', 's'})) return 0;
  if (c.vrsta == 41 && l15 != 's') return 0;
  if (z.Jezik() == TJT_JEZIK_SQ && c.vrsta != 41 && (B & 0x04) &&
      (z.Vsebuje("(-SVPo:(-SFR:(-DSF:(-JED:(-OSZ") || z.Vsebuje("(-SVPo-(-SFR:(-DSF:(-JED:(-OSZ") ||
       z.Vsebuje("(-SVPo+(-SFR:(-DSF:(-JED:(-OSZ")))
    return 0;
  if (Med(l15, {'q', 'r', 'l'})) c.razred = 1;
  // True when a noun is in place with no further conjunct announced, or when an adjective group is
  // open.
  const bool odprto = (D & 0x000C) == 0x0004 || (C & 0x04) || (B & 0x04);
  if (l18 == 'w' || (l18 == 'x' && odprto)) return 0;
  // From here the coordination function alone decides; the remaining checks and the three closing
  // stages are not run for it.
  if (D & 0x0010) return PriredjeSamostalnikov(z);
  if (Med(l15, {'e', 'l', 'm', 'o', 'z'}) && odprto) return 0;
  if (l15 == 'k' &&
      ((D & 0x000C) == 0x0004 || (C & 0x04) || ((B & 0x04) && z.F(18) != 'c' && z.F(14) != 'k')))
    return 0;
  if (l15 == 'e') {
    c.razred = 1;
    c.pomenskeZastavice |= 0x0008;
  }
  if ((D & 0x0008) && Med(l15, {'e', 'k', 'z'})) return 0;
  if ((B & 0x20) && l15 == 's' && (l18 == 'i' || l18 == 'm')) return 0;
  if (!Med(z.L(16), {'s', 'v', '-'})) return 0;
  if ((B & 0x04) && l15 == 's' && (l18 == 'i' || l18 == 'm') && z.Vsebuje("(-SVP")) z.Ocena(-10000);
  // Stored for later units: ZakljuciDPR, ZakljuciPRE and PriredjeSamostalnikov judge by this
  // letter whether the noun takes a continuation.
  z.F(17) = l18;
  // The order is fixed: Umesti opens the enclosing nodes, Vozlisce writes the noun inside them and
  // collects its meaning bits, and Zakljuci then relies on both.
  if (!Umesti(z) || !Vozlisce(z)) return 0;
  return Zakljuci(z);
}
