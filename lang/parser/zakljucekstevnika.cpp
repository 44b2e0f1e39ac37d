// Closing a phrase on numerals and determiners ("PRV"): the unit joins the
// numeral group of the phrase ("(-PFR:(-DPF:"), writes its node by its
// numeral kind and gives the group its agreement.
#include <cstring>
#include <string_view>

#include "lang/parser/zakljucek.h"

namespace {

// Turns one unit into bracketed text at the end of the phrase, or around text already there.
// ZakljuciPRV first opens a group or joins the open one, then picks a node by letters 20 and 21
// and the first tag letter, and finally closes the brackets and merges the unit's letters into the
// group's features. Stevnik writes numerals, while Dolocilo is the last resort when no other node
// kind fits. They all share the analysis state in z.c, whose flags, member count and open-bracket
// count carry over from one member to the next. A failed write or check ends the whole call.
constexpr int32_t kNajvecRelacij = 200;

// The zero test matters: strchr also finds the terminating null, so without it an unset letter
// would match every list.
bool Ena(char z, const char *s) { return z && std::strchr(s, z); }

// Letter 11 of the unit, which the determiner node sets to '-' for the
// call, back as it was on every path.
class JzCrka11 {
 public:
  explicit JzCrka11(T_ENOTA &u) : u_(u), crka_(u.opis[11]) {}
  // Runs on each return of ZakljuciPRV, including those after Dolocnik has changed the letter.
  ~JzCrka11() { u_.opis[11] = crka_; }
  JzCrka11(const JzCrka11 &) = delete;
  JzCrka11 &operator=(const JzCrka11 &) = delete;

 private:
  T_ENOTA &u_;
  char crka_;
};

// The first relation of reading r's first sense: its code (0 none) and
// target.
uint32_t PrvaRelacija(const JzZakljucek &z, int32_t r, uint32_t *cilj) {
  const uint32_t pomen = z.Pomen(r, 0);
  *cilj = 0;
  // The target is already 0 here, so a caller gets a defined value on the early returns too.
  if (!pomen || !z.j.zbirka) return 0;
  // The two tables run in parallel: entry 0 of both describes the same relation. Their size must
  // match the limit passed to the call below.
  RTabela<uint32_t> kode(kNajvecRelacij), cilji(kNajvecRelacij);
  if (z.j.zbirka->VrniSeznamVzorca2(pomen, kode.VrniElemente(), cilji.VrniElemente(), kNajvecRelacij) <= 0)
    return 0;
  *cilj = cilji[0];
  return kode[0];
}

// True for 10, 100 and so on up to 1000000000; 1 is not accepted, nor is 20. The top value has ten
// digits, the most VrednostStevk reads.
bool PotencaDeset(int64_t v) {
  for (int64_t p = 10; p <= 1000000000; p *= 10)
    if (v == p) return true;
  return false;
}

// The decimal value of the digits of t, '.' skipped; false for another
// character or more than ten digits.
bool VrednostStevk(std::string_view t, int64_t *v) {
  int64_t x = 0;
  int32_t n = 0;
  for (char c : t) {
    if (c == '.') continue;
    // Leading zeros count towards the ten digits. The largest result, 9999999999, fits easily in
    // 64 bits. "1.000" gives 1000, while "1,5" fails and leaves *v untouched.
    if (c < '0' || c > '9' || ++n > 10) return false;
    x = x * 10 + (c - '0');
  }
  *v = x;
  // Text that is empty or holds only dots stores 0 but still returns false.
  return n > 0;
}

// The numeral node; *velik tells a big numeral.
bool Stevnik(JzZakljucek &z, bool *velik) {
  T_STANJE_ANALIZE_S &c = z.c;
  const bool sq = z.Jezik() == TJT_JEZIK_SQ;
  const char l20 = z.L(20), l21 = z.L(21);
  int32_t branje = z.Element(0), beseda = z.u.zacetek;
  bool oblikaD = false;
  // The length test comes first, so an Albanian unit of more than three elements keeps its first
  // element even when letter 21 is '-'. Otherwise that '-' moves the reading to z.R and the word
  // to the unit's last: start 7 and span 3 give word 9.
  if (sq && z.Elementov() > 3) {
    oblikaD = true;
  } else if (sq && l21 == '-') {
    branje = z.R;
    beseda = z.u.zacetek + z.u.razpon - 1;
  }
  const char *m = z.Msd(z.R);
  const size_t mn = std::strlen(m);
  // Gives 0 past the end of the tag, so a short tag fails the comparison instead of being read out
  // of bounds.
  auto M = [&](size_t k) { return k < mn ? m[k] : '\0'; };
  // Without a lemma the value is copied from the word as written; with one it comes from the
  // digits that open a part of the lemma.
  if (z.Lema(branje) == 0) {
    if (!z.Dodaj("(-STV") || !z.Dodaj(l20) || !z.Dodaj(oblikaD ? 'd' : 'a')) return false;
    if (!z.Dodaj(z.MsdCrka(z.Element(0), 18) == 'D' ? ";{" : ":{")) return false;
    if (l21 != '-' && l21) {
      if (!z.Dodaj(l21)) return false;
      *velik = true;
    }
    std::string_view w = z.besede.Besedilo(beseda);
    // Measured with the whole word, before any shortening below, so a word that would later be cut
    // can still be refused for length.
    if (c.dolzinaBesedila + w.size() > VELIKOST_BESEDILA_ZVEZE - 1) {
      z.j.prekoracitev = 1;
      return false;
    }
    // An eight-character fraction entity is spelled out from its characters 5 and 6: "&frac12;"
    // becomes "1/2". It returns at once, so neither the size test nor the power-of-ten test
    // applies to it.
    if (w.size() == 8 && w.substr(0, 5) == "&frac" && w[7] == ';') {
      const char s[4] = {w[5], '/', w[6], 0};
      return z.Dodaj(s) && z.Dodaj('}') && z.List(-1, 0);
    }
    // Only the leading digits count for this kind, so "12." is written as "12".
    if (l20 == 'v') {
      size_t n = 0;
      while (n < w.size() && w[n] >= '0' && w[n] <= '9') ++n;
      w = w.substr(0, n);
    }
    // Big means more than one character or a first digit above 4: "12" and "5" are big, "4" is
    // not.
    if (w.size() > 1 || (!w.empty() && w[0] > '4')) *velik = true;
    // In this state only a power of ten may follow: "1.000" passes, "20" fails.
    if (c.vrsta == 21) {
      int64_t v = 0;
      if (w.empty() || w.find(',') != std::string_view::npos || !VrednostStevk(w, &v) || !PotencaDeset(v))
        return false;
    }
    if (!z.Kopiraj(w, z.Jezik() == TJT_JEZIK_EN)) return false;
  } else {
    if (!z.Dodaj("(-STV") || !z.Dodaj(l20)) return false;
    if (M(5) == 'r') {
      if (!z.Dodaj("r:{")) return false;
    } else if (oblikaD) {
      if (!z.Dodaj("o:{")) return false;
    } else {
      if (!z.Dodaj('b')) return false;
      // This Albanian combination writes "b-" where the others write "b:", at a heavy score
      // change.
      if (sq && l20 == 'v' && l21 == '-' && z.L(22) == 'n') {
        if (z.L(12) == 's') return false;
        z.Ocena(-19000000);
        if (!z.Dodaj('-')) return false;
      } else if (!z.Dodaj(':')) {
        return false;
      }
      if (!z.Dodaj('{')) return false;
    }
    if (l21 != '-' && l21) {
      if (!z.Dodaj(l21)) return false;
      *velik = true;
    }
    const char *del = z.DelLeme(z.Lema(branje));
    // The value is fixed for this kind, whatever the lemma says.
    if (l20 == 'p') {
      if (!z.Dodaj("1-2")) return false;
    } else if (!del) {
      // A lemma without the wanted part gets the value 0, except in state 21, which needs a real
      // power of ten.
      if (c.vrsta == 21 || !z.Dodaj('0')) return false;
    } else {
      size_t n = 0;
      while (n < 10 && del[n] >= '0' && del[n] <= '9') ++n;
      int64_t v = 0;
      // The result can be ignored: without digits v is 0 either way, and the loop above passes on
      // at most ten digits.
      VrednostStevk(std::string_view(del, n), &v);
      if (c.vrsta == 21) {
        if (!PotencaDeset(v)) return false;
        z.Ocena(800000000);
        *velik = true;
      }
      // Same limit as for written digits: 5 and above are big.
      if (v > 4) *velik = true;
      // The two scores exclude each other. A Slovenian 50 that meets the first condition gets only
      // the negative one.
      if (l20 == 'v' && M(5) == 'r' && v > 49)
        z.Ocena(-100000000);
      else if (z.Jezik() == TJT_JEZIK_SL && v > 2)
        z.Ocena(8500000);
      if (!z.Kopiraj(std::string_view(del, n))) return false;
    }
    if (l20 == 'v' && z.Jezik() == TJT_JEZIK_DE) z.Ocena(100000);
  }
  return z.Dodaj('}') && z.List(-1, 0);
}

// "(-DOL" and letter 11, its leaf: in Slovenian for letter 11 "d", "n" or
// "v", which is then set to '-' for the rest of the call.
bool Dolocnik(JzZakljucek &z) {
  // True also means there was nothing to write; false means a write failed.
  if (z.Jezik() != TJT_JEZIK_SL || !Ena(z.L(11), "dnv")) return true;
  if (!z.Dodaj("(-DOL") || !z.Dodaj(z.L(11)) || !z.Dodaj(':') || !z.List(-1, 0) || !z.Dodaj("),"))
    return false;
  // Dolocilo may call this twice for a double determiner; the '-' makes the second call write
  // nothing. JzCrka11 in ZakljuciPRV puts the letter back.
  z.u.opis[11] = '-';
  return true;
}

// Writes one determiner, or for letter 21 'X' or 'Y' two joined by a linking node. The first is
// written from element 0, the link from element 1, and the second after a new "(-DPF:" is opened.
bool Dolocilo(JzZakljucek &z) {
  const char l15 = z.L(15), l21 = z.L(21);
  const int32_t n = z.Elementov();
  // These minimum counts keep the fixed indexes below valid: 'X' reaches element 2, 'y' reads
  // element n - 2 and 'Y' uses elements 0 and 1.
  if ((l21 == 'X' && n < 3) || ((l21 == 'Y' || l21 == 'y') && n < 2)) return false;
  if ((l15 == 'p' || l15 == 's') && n > 1) z.Ocena(100);
  const char *m = z.Msd(l21 == 'y' ? z.Element(n - 2) : z.R);
  const char m0 = m[0], m1 = m0 ? m[1] : 0;
  if (m0 == 'P' && m1 == 'g') z.Ocena(5000000);
  if (m0 == 'Z') {
    if (!z.Dodaj("(-PZA") || !z.Dodaj(m1)) return false;
    if (m1 == 'z') z.c.razred = 1;
  } else {
    if (!Dolocnik(z) || !z.Dodaj("(-PRV")) return false;
    if (l21 == 'X' || l21 == 'Y') {
      if (!z.Dodaj(l15)) return false;
      if (l21 == 'Y') {
        // Letters 3 to 5 of the unit are compared as one group; the combinations listed rule out
        // this double form.
        const std::string_view crke(z.u.opis + 3, 3);
        for (const char *s : {"sei", "set", "zet", "zeo", "mmt", "zmi", "zmt"})
          if (crke == s) return false;
        if (z.MsdCrka(z.Element(n - 1), 18) == 'M') return false;
        z.Ocena(-10000000);
        if (!z.Dodaj('%')) return false;
      } else if (!z.Dodaj(':')) {
        return false;
      }
      // Closes the first determiner and its "(-DPF:", writes the link and opens a new "(-DPF:".
      // The depth ends as it began, so odprtihOklepajev needs no change.
      if (!z.List(0, 1) || !z.Dodaj(")),(-VEZnie:") || !z.List(1, 0) || !z.Dodaj("),(-DPF:")) return false;
      if (!Dolocnik(z) || !z.Dodaj("(-PRV")) return false;
    }
  }
  if (!z.Dodaj(l15)) return false;
  const bool sq = z.Jezik() == TJT_JEZIK_SQ;
  const char l22 = z.L(22);
  // Albanian marks the two opposite letter pairs with '-' and '+' in place of ':'. The first is
  // also refused for letter 12 's' or a lemma containing ";5".
  if (sq && l21 == 'n' && l22 == 'd') {
    if (z.L(12) == 's') return false;
    const char *t = z.j.zbirka ? z.j.zbirka->VrniLemoBrezOznak(z.Lema(z.R), nullptr, 0, 0) : nullptr;
    if (t && std::strstr(t, ";5")) return false;
    z.Ocena(-10000000);
    if (!z.Dodaj('-')) return false;
  } else if (sq && l21 == 'd' && l22 == 'n') {
    z.Ocena(-10000000);
    if (!z.Dodaj('+')) return false;
  } else if (!z.Dodaj(':')) {
    return false;
  }
  if (l21 == 'X') return z.List(2, 2);
  if (l21 == 'y') return z.List(1, 2);
  return z.List(-1, 2, 0, &z.c.zastavice5);
}

// Feature 15 against letter 15 while adjectives are open.
bool Znacilka15(JzZakljucek &z) {
  // An exact match is enough; a feature that is still open also accepts 'o', 'p' or 's'.
  return z.F(15) == z.L(15) || (JzZakljucek::Odprta(z.F(15)) && Ena(z.L(15), "ops"));
}

}  // namespace

// Returns 1 when the unit was taken and 0 when it was refused. A refusal can come after text,
// flags and score have changed; only letter 11 is restored here.
int32_t ZakljuciPRV(JzZakljucek &z) {
  T_STANJE_ANALIZE_S &c = z.c;
  // References, so each change below goes straight into the analysis state.
  uint8_t &A = c.zastavice, &B = c.zastavice2, &C = c.zastavice3;
  uint16_t &D = c.zastavice4;
  const int32_t jezik = z.Jezik();
  const bool sl = jezik == TJT_JEZIK_SL, sq = jezik == TJT_JEZIK_SQ;
  const char l15 = z.L(15), l16 = z.L(16), l17 = z.L(17), l18 = z.L(18), l19 = z.L(19), l20 = z.L(20),
             l21 = z.L(21), l22 = z.L(22);
  JzCrka11 crka11(z.u);

  if ((A & 0x04) || (B & 0x01)) return 0;
  if (l20 == 'r') {
    if ((B & 0x04) || (D & 0x0060)) return 0;
    c.razred = 1;
  }
  // This state admits only two kinds of unit and is used up by the first that passes.
  if (c.vrsta == 42) {
    if (l15 != 'e' && l20 != 'k') return 0;
    c.vrsta = 0;
  }
  if ((D & 0x0010) && z.Lastnost(11) == 0 && (l22 != 'd' || sq) && !(B & 0x10)) return 0;

  bool s = false, zacetekSkupine = false;
  // Flag 0x04 of B means the numeral group is already open. This branch opens it and sets the
  // flag; the other adds a member.
  if (!(B & 0x04)) {
    if (z.Lastnost(9) && l15 == 's') s = !((A & 0x10) && z.Vsebuje("(-CLNd"));
    if (l22 == 'd' && l17 == 'f' && !sq && !(D & 0x0004)) return 0;
    if (!(C & 0x04)) {
      if (!(A & 0x40) || (D & 0x000C) || c.dolzinaBesedila == 0) {
        if (c.dolzinaBesedila && (!(D & 0x0008) || (A & 0x10)) && !z.Dodaj(',')) return 0;
        // Taken after the comma and before the brackets, so a later insertion lands directly in
        // front of this group.
        if (!(A & 0x10)) c.mestoVstavljanja = c.dolzinaBesedila;
        if (!z.Dodaj("(-PFR:(-DPF:")) return 0;
        c.odprtihOklepajev = static_cast<int16_t>(c.odprtihOklepajev + 2);
      } else {
        if (l20 == 'm') return 0;
        if ((c.vrsta == 3 || c.vrsta == 21) && l20 != 'g' && l20 != 'k' &&
            (z.R == -1 || z.MsdCrka(z.R, 18) != 'M'))
          return 0;
        // Text already written moves inside the new group: "X" becomes "(-PFR:(-DPF:X,". Both
        // brackets stay open, hence the 2 added to the count.
        if (!z.Vstavi(c.mestoVstavljanja, "(-PFR:(-DPF:")) return 0;
        c.odprtihOklepajev = static_cast<int16_t>(c.odprtihOklepajev + 2);
        if (!z.Dodaj(',')) return 0;
        D &= ~0x0001;
      }
    } else {
      if (l20 == 'm' || !Znacilka15(z)) return 0;
      if (z.F(13) == 'm' && l16 == 'n') return 0;
      if ((z.F(13) == 'a' || z.F(13) == 'j') && l18 != 'd') return 0;
      if (z.F(13) == 'r') z.Ocena(l15 == 'p' ? 100000 : l15 == 's' ? -100000 : 0);
      if (Ena(l20, "jls")) z.Ocena(jezik == TJT_JEZIK_DE ? -2000000 : -1000);
      if (!z.Vstavi(c.mestoVstavljanja, "(-PFR:(-DPF:") || !z.Dodaj(')')) return 0;
      // Two brackets are opened by the insertion and one is closed by ')', so the count grows by
      // one.
      c.odprtihOklepajev = static_cast<int16_t>(c.odprtihOklepajev + 1);
      if (!z.Dodaj(',')) return 0;
      C = 0x01;
      D &= ~0x0001;
    }
    c.steviloClenov = 1;
    const bool a10 = A & 0x10;
    B |= 0x04;
    A |= 0x01;
    if (c.izbiraZnacilk == 0 && (!a10 || l15 == 's')) B |= 0x02;
    // Remembers the kind of this member, against which the next one is checked: letter 20 if
    // listed, otherwise letter 17 with 'v' stored as 's'.
    z.F(14) = Ena(l20, "cgvanl") ? l20 : l17 == 'v' ? 's' : l17;
  } else {
    // k is the kind remembered from before and n that of this unit; par tests the two as an
    // ordered pair.
    const char k = z.F(14), n = l20;
    auto par = [&](char a, char b) { return k == a && n == b; };
    if (c.steviloClenov >= z.Lastnost(5)) return 0;
    if (n == 'm' || k == 'm' || (l22 == 'd' && l17 == 'f' && !sq)) return 0;
    if ((z.L(12) == 's') != (z.F(10) == 's')) return 0;
    // With letter 19 'd', only listed pairs may follow, unless k is 'c'. The lists depend on the
    // count: 'v' then 'g' is refused at 0 members but allowed later.
    if (c.steviloClenov == 0 && l19 == 'd' && k != 'c' &&
        !(par('g', 'g') || par('v', 'v') || (par('-', 'n') && (B & 0x08))) && !(par('k', 'k') && l15 == 'p'))
      return 0;
    if (c.steviloClenov > 0 && l19 == 'd' && k != 'c' && !par('g', 's') && !par('k', 's') &&
        !(par('v', 'g') || par('d', 'g') || par('-', 'g')) &&
        !(par('v', 'a') || par('a', 'g') || par('a', 'k') || par('a', 's') || par('g', 'a') ||
          par('n', 's') || (n == 's' && c.razred == 1) || (par('a', '-') && sq) ||
          (par('k', 'k') && l15 == 'p')))
      return 0;
    // The bit is set below once a 'g' numeral has been written, so a second one cannot join.
    if (c.steviloClenov > 0 && n == 'g' && (c.pomenskeZastavice & 0x0001)) return 0;
    // Looks for the exact text Stevnik writes for a 'v' numeral of value 1 taken from a lemma.
    if (sl && par('v', 'g') && z.Vsebuje("(-STVvb:{1}")) z.Ocena(8000000);
    if (c.steviloClenov > 0) {
      if (sq && n == '-' && (c.pomenskeZastavice & 0x0001)) z.Ocena(-2000000);
      if (l19 == 'd' && k != 'c' && n == 'g') z.Ocena(k == 'd' ? -30000000 : k == '-' ? -100000 : 0);
    }
    if (sl && z.L(11) == 'n' && k == 'l') z.Ocena(-15000);
    if (par('v', 'v') && (B & 0x08))
      z.Ocena(300000);
    else if (sl && l17 != 'd')
      z.Ocena(5);
    if (c.steviloClenov > 0 && sl && par('v', 'v')) z.Ocena(-10000);
    if (JzZakljucek::Odprta(k) && l17 != '-' && l17 != 'd' && l17) z.F(14) = l17 == 'v' ? 's' : l17;
    if (!(C & 0x04)) {
      if (!(A & 0x40) || !(B & 0x08)) {
        if (!z.Dodaj(",(-DPF:")) return 0;
        ++c.odprtihOklepajev;
      } else {
        // Puts the opening bracket before the earlier text; the waiting flag and place are then
        // cleared so that they are not used twice.
        if (!z.Vstavi(c.mestoVstavljanja, "(-DPF:")) return 0;
        ++c.odprtihOklepajev;
        if (!z.Dodaj(',')) return 0;
        A &= ~0x40;
        c.mestoVstavljanja = 0;
      }
    } else {
      if (!Znacilka15(z)) return 0;
      if (z.F(13) == 'm' && (l16 == 'n' || (sl && z.R != -1 && z.MsdCrka(z.R, 18) == 'g'))) return 0;
      if (!z.Zapri(1) || !z.Dodaj(',')) return 0;
      C = 0x01;
      if ((B & 0x08) && c.izbiraZnacilk == 0) c.mestoVstavljanja = 0;
      D &= ~0x0001;
    }
    ++c.steviloClenov;
    // The count already includes this unit: coming from 1 it is now 2, and the stricter branch
    // applies.
    if (c.steviloClenov < 2) {
      if (!(A & 0x10) && c.izbiraZnacilk == 0)
        B |= 0x02;
      else
        B &= ~0x02;
      if ((B & 0x08) && c.izbiraZnacilk == 0) zacetekSkupine = true;
    } else {
      if (z.F(14) == 's' || l18 == 's') return 0;
      B &= ~0x02;
    }
    D &= ~0x0001;
    C &= ~0x01;
    B &= ~0x08;
  }

  // Needs either feature 2 'e' or flag 0x0200, which an earlier 'g', 'p' or 'k' member may have
  // set.
  if (l20 == 'p' && (D == 0 || (z.F(2) != 'e' && !(D & 0x0200)))) return 0;
  z.F(18) = l20;
  int32_t albanski = 0;
  // The order of this chain decides: letter 20 is tried first, then a first tag letter 'S', then
  // letter 21 'r', and Dolocilo takes the rest.
  if (Ena(l20, "gpv")) {
    bool velik = false;
    if (!Stevnik(z, &velik)) return 0;
    if (l20 == 'p' || (l20 == 'g' && !(D & 0x0010))) D |= 0x0200;
    if (l20 == 'g') c.pomenskeZastavice |= velik ? 0x0041 : 0x0001;
    // Cleared only after Stevnik, which still needs state 21 for its power-of-ten test.
    c.vrsta = 0;
  } else if (l20 == 'k') {
    z.F(14) = c.steviloClenov == 1 && l15 == 'o' ? 'k' : 'f';
    if (!z.Dodaj("(-PRK") || !z.Dodaj(l15) || !z.Dodaj(':') || !z.List(-1, 2)) return 0;
    if (c.vrsta == 3 || c.vrsta == 21) {
      const uint32_t pomen = z.Pomen(z.Element(0), 0);
      const char *oznaka = pomen && z.j.zbirka ? z.j.zbirka->VrniOznakoVzorca(pomen) : nullptr;
      const char *a = oznaka ? std::strchr(oznaka, '\'') : nullptr;
      // The sense label must have a digit right after its first apostrophe: "a'2" passes, "a'b"
      // does not.
      if (!a || a[1] < '0' || a[1] > '9') return 0;
      c.vrsta = 0;
    }
    if (!(D & 0x0010)) D |= 0x0200;
  } else if (l20 == 'r') {
    c.znakZaprtja = '*';
    if (!z.Dodaj("(-VPRp") || !z.Dodaj(l15) || !z.Dodaj(':') || !z.List(-1, 2)) return 0;
  } else if (l20 == 's') {
    if (jezik == TJT_JEZIK_DE) z.Ocena(2000500);
    if (jezik == TJT_JEZIK_EN && (D & 0x0010)) z.Ocena(1500000);
    if (!z.Dodaj("(-SVPo")) return 0;
    char znak = ':';
    if (sq && l21 == 'n' && l22 == 'd') znak = '-', z.Ocena(-500000);
    if (sq && l21 == 'd' && l22 == 'n') znak = '+', z.Ocena(-500000);
    if (!z.Dodaj(znak) || !z.Dodaj("(-SFR:(-DSF:(-JED:(-OSZ")) return 0;
    const char *m = z.Msd(z.R);
    const size_t mn = std::strlen(m);
    auto M = [&](size_t k) { return k < mn ? m[k] : '\0'; };
    if (sq && (M(0) == 'E' || (M(0) == 'Z' && M(10) == 'e'))) {
      albanski = M(0) == 'E' ? 1 : 2;
      if ((D & 0x0004) || (C & 0x04)) return 0;
    }
    if (z.Lastnost(15) == 0 || albanski) {
      if (!z.Dodaj('-')) return 0;
      if (albanski == 1) {
        if (!z.Dodaj("--t")) return 0;
      } else if (!z.Dodaj(M(6)) || !z.Dodaj(M(7)) || !z.Dodaj(M(2))) {
        return 0;
      }
    } else {
      if (M(1) != 's' && z.L(5) == 'i') z.Ocena(-1000000);
      if (!z.Dodaj(M(1) == 's' ? 'n' : 'p') || !z.Dodaj(M(6)) || !z.Dodaj(M(7)) || !z.Dodaj(M(2))) return 0;
      if (jezik == TJT_JEZIK_DE && M(2) == 'v' && z.j.segmenti && z.u.zacetek > z.j.segmenti[0].zacetek)
        z.Ocena(10);
    }
    // Closes the four inner nodes. The node "(-SVPo" stays open for the common closing below.
    if (!z.Dodaj(':') || !z.List(-1, 0) || !z.Dodaj("))))")) return 0;
  } else if (l20 == 'j') {
    if (jezik == TJT_JEZIK_DE) z.Ocena(500);
    if (!z.Dodaj("(-PRV") || !z.Dodaj(l15)) return 0;
    JzAnaliza1::T_NADOMESTEK_LISTA n;
    uint32_t cilj = 0;
    // With code 251 the leaf is written with the relation's target sense; otherwise no replacement
    // is passed on.
    if (PrvaRelacija(z, z.R, &cilj) == 251) n.branje = z.R, n.pomen = cilj;
    if (!z.List(-1, 2, 0, nullptr, n.branje >= 0 ? &n : nullptr)) return 0;
  } else if (l20 == 'e') {
    const uint32_t pomen = z.Pomen(z.R, 0);
    if (!pomen || !(z.ZastavicePomena(pomen) & 0x8000000)) return 0;
    if (!z.Dodaj("(-PRV") || !z.Dodaj(l15) || !z.Dodaj(':')) return 0;
    if (sl) z.Ocena(-5000000);
    if (!z.List(-1, 2)) return 0;
  } else if (l21 != 'y' && z.MsdCrka(z.Element(0), 0) == 'S') {
    if (!z.Dodaj("(-PRV") || !z.Dodaj(l15)) return 0;
    JzAnaliza1::T_NADOMESTEK_LISTA n;
    uint32_t cilj = 0;
    const uint32_t koda = PrvaRelacija(z, z.R, &cilj);
    // For 'm' the relation 251 is required, while for the others 250 is optional and only swaps
    // the sense.
    if (z.MsdCrka(z.Element(0), 1) == 'm') {
      if (koda != 251) return 0;
      n.branje = z.R, n.pomen = cilj;
      z.Ocena(-5000000);
    } else if (koda == 250) {
      n.branje = z.R, n.pomen = cilj;
      if (jezik == TJT_JEZIK_EN) z.Ocena(10000000);
    }
    if (sl) {
      z.Ocena(z.MsdCrka(z.R, 1) == 'k' ? -78000000 : -780000);
      if (!z.Dodaj(';')) return 0;
    } else if (!z.Dodaj(':')) {
      return 0;
    }
    if (!z.List(-1, 2, 0, nullptr, n.branje >= 0 ? &n : nullptr)) return 0;
    B |= 0x20;
  } else if (l21 == 'r') {
    // This branch sets the letter itself, so a second such unit is refused while it stands.
    if (c.crkaZnaka) return 0;
    const char *m = z.Msd(z.R);
    const size_t mn = std::strlen(m);
    if (!z.Dodaj("(-SVP") || !z.Dodaj(l15) || !z.Dodaj(":(-SFR:(-DSF:(-JED:(-PRZ") ||
        !z.Dodaj(mn > 4 ? m[4] : 0) || !z.Dodaj(mn > 3 ? m[3] : 0) || !z.Dodaj(':') || !z.List(-1, 2) ||
        !z.Dodaj("))))"))
      return 0;
    c.crkaZnaka = 'l';
    c.razred = 1;
    z.Ocena(3000000);
  } else if (!Dolocilo(z)) {
    return 0;
  }

  // Closing.
  if (!z.Dodaj("))")) return 0;
  // Two brackets are closed but only one is subtracted: the other belongs to the unit's own node,
  // which was never counted.
  --c.odprtihOklepajev;
  bool dogovor = true;
  if (z.Lastnost(11) || (l22 == 'd' && !sq) || (B & 0x10)) {
    if (D & 0x0004) {
      D |= 0x0002;
      B &= ~0x02;
      C |= 0x01;
    }
    if ((B & 0x10) && z.F(1) == 's' && (z.F(3) == 'i' || z.F(3) == 't')) {
      const char f3 = z.F(3);
      // The feature is replaced only for the merge and then put back; the general agreement below
      // is skipped.
      z.F(3) = 'r';
      if (!z.Zdruzi()) return 0;
      z.F(3) = f3;
      dogovor = false;
    }
  }
  if (dogovor) {
    const char k = z.F(14);
    const int32_t st = c.steviloClenov;
    if (sl && (st >= 2 || (st == 1 && (A & 0x40))) && (l20 == 'g' || l20 == 'k') && z.L(4) != 'd' &&
        !(k == 'g' && st != 1)) {
      z.F(2) = '-';
      char skupaj[12] = {};
      // Merges the unit and the group in a separate array and copies it back only when both merges
      // succeed.
      if (!z.Zdruzi(skupaj, z.u.opis + 3, 12) || !z.Zdruzi(skupaj, c.znacilke1, 12)) return 0;
      std::memcpy(c.znacilke1, skupaj, 12);
    } else {
      bool konec = false;
      if (zacetekSkupine && k == 'g' && l20 == 'g') {
        // At the start of a group two numerals must agree in these two features; the unit's twelve
        // letters then replace the group's, with '-' stored as 0.
        if (z.F(1) != z.L(3) || z.F(3) != z.L(5)) return 0;
        for (int32_t i = 0; i < 12; ++i) c.znacilke1[i] = z.L(3 + i) == '-' ? 0 : z.L(3 + i);
        konec = true;
      }
      if (!konec) {
        if (k == 'g' && l20 == 'g') z.F(2) = '-';
        if (!z.Zdruzi()) return 0;
      }
    }
  }
  if (s) C |= 0x01;
  if (l17 == 'v') z.Ocena(-500000);
  // The Albanian case wins over the change from state 10 to 40.
  if (albanski)
    c.vrsta = 41;
  else if (c.vrsta == 10)
    c.vrsta = 40;
  return 1;
}
