// Closing a phrase: post-modifier units ("DPR"), written as a chain of
// "(-IMP" nodes inside the noun phrase, and prepositions ("PRE"), which
// open a prepositional phrase, start a new coordinated part after a noun,
// or are put in front of the whole phrase.
#include <algorithm>
#include <cstring>

#include "lang/parser/zakljucek.h"

namespace {

constexpr int32_t kNajvecPomenov = 1000;

bool JeO(char f) { return f == 'o' || JzZakljucek::Odprta(f); }

}  // namespace

// Hangs modifiers on a noun that Zakljuci has marked with D 0x0010. The function filters and
// scores the pairing, unifies the features, then writes one IMP node per element. The flags left
// at the end refuse a second DPR unit, so a chain of modifiers has to arrive as one unit.
int32_t ZakljuciDPR(JzZakljucek &z) {
  T_STANJE_ANALIZE_S &c = z.c;
  uint8_t &A = c.zastavice, &B = c.zastavice2, &C = c.zastavice3;
  uint16_t &D = c.zastavice4;
  const uint16_t E = c.zastavice5;
  const int32_t jezik = z.Jezik();
  const bool sq = jezik == TJT_JEZIK_SQ;
  const char l15 = z.L(15), l16 = z.L(16), f17 = z.F(17);
  const bool mM = l15 == 'm' || l15 == 'M';

  const uint8_t k = c.vrsta;
  if (!(k == 10 || k == 11 || k == 40 || ((k == 18 || k == 46) && !(A & 0x08)))) return 0;
  if (!(D & 0x0010) || (D & 0x0008) || (B & 0x0C)) return 0;
  // Umesti writes "(-SFR:(-DSF:" and Vozlisce "(-JED:(-SAZ", so the first string matches a noun
  // phrase that begins directly with such a noun, with no other node between.
  if (z.Vsebuje("(-SFR:(-DSF:(-JED:(-SAZ") || z.Vsebuje("(-SAMe!") || z.L(22) == 'x' ||
      (l15 == 'v' && f17 != 'i'))
    return 0;

  if (mM && f17 == 'm') z.Ocena(-10);
  if (l15 == 'x' && f17 != 'o') z.Ocena(-100000);
  if (l15 == 'x' && f17 == 'd') return 0;
  if (l15 == 'g' && f17 != 'i') return 0;
  // An 'x' modifier is accepted once per phrase; an IMPx node already present refuses another.
  if (l15 == 'x' && z.j.VsebujeZSklici(z.Besedilo(), "(-IMPx") != 0) return 0;
  if (l15 == 'i' && l16 == 'm') z.Ocena(sq ? 100000 : 10);
  // A '-' in z.L(21) fits everything; another letter must equal the one ZakljuciJED stored in
  // z.F(17) from the noun.
  if (z.L(21) != '-' && z.L(21) != f17) return 0;
  if (mM && z.L(6) == 'P') z.Ocena(-1000000);
  if ((E & 0x0040) && (l15 == 'm' || (l15 == 'i' && l16 == 'm'))) z.Ocena(100000);
  // The first matching branch decides, so a 'd' costs 100000000 even when the milder 'm' test
  // would match as well.
  if (mM && f17 == 'i') {
    if (z.L(4) == 'd' || z.F(2) == 'd')
      z.Ocena(-100000000);
    else if (z.F(1) == 'z' && z.F(2) == 'm' && z.F(3) == 'r')
      z.Ocena(-1000000000);
    else if (z.L(4) == 'm' || z.F(2) == 'm')
      z.Ocena(-1000000);
    else if (sq)
      z.Ocena(100000);
  }
  if (l15 == 'y' && ((c.pomenskeZastavice & 0x0002) || z.Vsebuje("LOCw") || c.razred == 5)) return 0;
  // E 0x0040 comes from a flag of the noun's meanings, gathered in Vozlisce. It adds to the bonus
  // given for the same bit above: in English an 'm' modifier gets 100000 + 30000100 = 30100100
  // from the two steps.
  if (E & 0x0040) {
    if (jezik == TJT_JEZIK_EN) {
      if ((l15 == 'i' && l16 == 'm') || l15 == 'm')
        z.Ocena(30000100);
      else if (l15 == 'i')
        z.Ocena(30000000);
    } else if (l15 == 'i') {
      z.Ocena(l16 == 'm' ? 100 : 50);
    } else if (l15 == 'm') {
      z.Ocena(200);
    }
  }

  // Agreement.
  auto Postavljena = [](char x) { return !JzZakljucek::Odprta(x); };
  bool zdruzeno;
  if ((D & 0x0060) == 0) {
    if (c.znacilke3[0] != 0 && c.izbiraZnacilk == 0) {
      // Zakljuci fills znacilke3 when the noun ended a coordination, with that last noun's letters
      // as they were before the joint values were derived. The modifier is therefore matched
      // against the last noun and not against the whole coordination.
      zdruzeno = z.Zdruzi(c.znacilke3, z.u.opis + 3, 12);
    } else {
      // When both letters are set and differ, the phrase's letter is overwritten before
      // unification so that this difference no longer stands in the way, at a cost of 10000. The
      // other branch below charges 50000 for the same step.
      if (l15 == 'x' && z.L(3) != z.F(1) && Postavljena(z.L(3)) && Postavljena(z.F(1))) {
        z.F(1) = z.L(3);
        z.Ocena(-10000);
      }
      const bool miM = mM || l15 == 'i';
      if (sq && z.Lastnost(18) && miM) {
        const char l11 = z.L(11);
        const bool brez =
            z.L(4) == 'e' && z.L(5) == 'i' &&
            (l11 == 'n' || (l11 == 'd' && (z.L(3) == 'z' || l15 == 'm' || l16 == 'm' || z.L(17) == 'm')));
        // For this letter pattern unification is skipped and the unit counts as agreeing.
        if (brez) {
          zdruzeno = true;
        } else {
          const int32_t pred = z.u.zacetek - 1;
          if ((z.F(2) == 'e' || z.F(2) == 0) && (z.F(3) == 'i' || z.F(3) == 0) &&
              (z.F(9) == 'n' || z.F(9) == 0 || (f17 == 'i' && z.F(1) == 'z') || z.Beseda(pred, "teta") ||
               z.Beseda(pred, "mami") || z.Beseda(pred, "xhaxhi"))) {
            // Both letters are neutralised before z.Zdruzi runs. If the conditions fail they stay
            // as they are, 100000 is charged, and unification has to succeed on the real letters.
            z.F(3) = '-';
            z.F(9) = '-';
            if (z.F(1) == 'm' && z.L(3) == 'z') {
              z.F(1) = 'z';
              z.Ocena(-1000);
            }
          } else {
            z.Ocena(-100000);
          }
          zdruzeno = z.Zdruzi();
        }
      } else {
        if (z.Lastnost(18) && (f17 == 'i' || !sq) && miM) {
          const char f3 = z.F(3);
          // Only an empty, '-' or 'i' letter may be neutralised here; another value refuses the
          // modifier instead of being lost.
          if (!(f3 == 0 || f3 == '-' || f3 == 'i')) return 0;
          z.F(3) = '-';
        }
        zdruzeno = z.Zdruzi();
      }
    }
  } else {
    if (l15 == 'x' && z.L(3) != z.F(1) && Postavljena(z.L(3)) && Postavljena(z.F(1))) {
      z.F(1) = z.L(3);
      z.Ocena(-50000);
    }
    zdruzeno = z.Zdruzi();
  }
  if (!zdruzeno) return 0;
  // Read again instead of using f17, which was taken before unification.
  if (z.F(17) == 'd') return 0;

  z.Odpri((A & 0x08) ? 3 : 2);
  const int64_t n = z.Elementov();
  // The bonus grows with the square of the element count: three elements give 9 * 300000 = 2700000
  // in German and 450000 in Slovene. The 64-bit n keeps the product from being computed in 32
  // bits.
  if (jezik == TJT_JEZIK_DE) z.Ocena(n * n * 300000);
  if (jezik == TJT_JEZIK_SL) z.Ocena(n * n * 50000);
  if (c.vrsta == 8) z.Ocena(-11000);
  if (mM && l16 == 'i') z.Ocena(-1000);
  if (c.vrsta == 18 || c.vrsta == 46) z.Ocena(-2500000);
  if (z.Vsebuje("(-DOLn")) z.Ocena(-1);

  // Element e takes its kind from letter 15 + e; '-' or 0 leaves that element without a node.
  for (int32_t e = 0; e < z.Elementov(); ++e) {
    const char ch = z.L(15 + e);
    if (ch == '-' || ch == 0) continue;
    if (z.Dolzina() != 0 && !z.Dodaj(',')) return 0;
    // 'M' is written as 'm', and the '%' after the SAM letter, in place of ':', keeps the two
    // apart in the text.
    if (!z.Dodaj("(-IMP") || !z.Dodaj(ch == 'M' ? 'm' : ch)) return 0;
    if (ch == 'y') z.Ocena(-500000);
    if (ch == 'n') z.Ocena(2500000);
    const int32_t r = z.Element(e);
    if (ch == 'e') {
      if (!z.Dodaj(":(-VEZnie:")) return 0;
      if (jezik == TJT_JEZIK_SL) z.Ocena(2000000);
      if (!z.List(e, 0)) return 0;
    } else if (ch == 'm' && z.MsdCrka(r, 0) == 'P') {
      JzAnaliza1::T_NADOMESTEK_LISTA nad;
      if (!z.Nadomestek(r, nad)) return 0;
      if (!z.Dodaj(":(-SAM") || !z.Dodaj(z.L(8)) || !z.Dodaj(':') || !z.List(e, 1, 0, nullptr, &nad))
        return 0;
      z.Ocena(-450000);
    } else {
      const char glava = z.L(21) == 'o' && z.L(22) == 'c' ? 'e' : z.L(8);
      if (!z.Dodaj(":(-SAM") || !z.Dodaj(glava) || !z.Dodaj(ch == 'M' ? '%' : ':')) return 0;
      JzAnaliza1::T_NADOMESTEK_LISTA nad;
      if (ch == 'n' && z.Pomen(r, 0)) {
        // Finds the first meaning with flag 0x2000. If it is at index 2, List is told to use
        // number 2; at index 0 no replacement is needed, and without a match nad stays unset.
        for (int32_t s = 0; s < kNajvecPomenov && z.Pomen(r, s); ++s)
          if (z.ZastavicePomena(z.Pomen(r, s)) & 0x2000) {
            if (s > 0) {
              nad.branje = r;
              nad.zamenjava = s;
            }
            break;
          }
      }
      if (!z.List(e, 1, 0, nullptr, nad.branje >= 0 ? &nad : nullptr)) return 0;
    }
    if (!z.Dodaj("))")) return 0;
  }
  if (!z.Zapri(2)) return 0;

  switch (z.L(22)) {
    case 'a': z.Ocena(-100000); break;
    case 'b':
      if (l15 == 'n')
        z.Ocena(-1000);
      else if ((f17 == 'i' || f17 == 'm') && l15 != 'M')
        return 0;
      else
        z.Ocena(-1000000);
      break;
    case 'c': z.Ocena(-10000000); break;
    default: break;
  }
  C = 0x01;
  // Without 0x0010 this refuses another DPR unit, and 0x0001 refuses a noun. The 0x0002 bit and
  // vrsta 12 still let ZakljuciPRE put a preposition in front of the phrase or start a new part.
  D = 0x0803;
  B = 0x01;
  c.vrsta = 12;
  return 1;
}

// The branches are tried in order: the Albanian 'z' unit on an empty phrase, a new part after a
// noun, a preposition moved in front of a finished phrase, and last a preposition that opens the
// phrase.
int32_t ZakljuciPRE(JzZakljucek &z) {
  T_STANJE_ANALIZE_S &c = z.c;
  uint8_t &A = c.zastavice, &B = c.zastavice2, &C = c.zastavice3;
  uint16_t &D = c.zastavice4;
  const int32_t jezik = z.Jezik();
  const bool sq = jezik == TJT_JEZIK_SQ;
  const char l15 = z.L(15), l16 = z.L(16);

  if (sq && l15 == 'z') {
    if (A != 0 || !z.Zdruzi()) return 0;
    c.mestoVstavljanja = z.Dolzina();
    if (!z.Dodaj("(-RCL:") || !z.List(-1, 0) || !z.Dodaj(')')) return 0;
    c.vrsta = 43;
    return 1;
  }

  // vrsta 12 is named separately because ZakljuciDPR leaves it without the 0x0010 bit.
  if (((D & 0x0010) || c.vrsta == 12) && l16 != 'z') {
    // After a noun: a new coordinated part.
    const uint8_t k = c.vrsta;
    if (!(k == 10 || k == 11 || k == 12 || k == 17 || k == 40) || (A & 0x04) || (l15 != '-' && l15 != 'z'))
      return 0;
    if (!JeO(z.F(17))) z.Ocena(-10000000);
    if (k == 12) z.Ocena(-10000000);
    // PriredjeSamostalnikov sets 0x81 here, so a noun coordination it has closed takes no new part
    // by this route.
    if (c.izbiraZnacilk & 0x80) return 0;
    if (l15 != 'z') {
      // Records the current choice as one bit, 3 becoming 0x0008. The limit of 16 matches the
      // width of the 16-bit mask.
      if (c.izbiraZnacilk < 16) c.bitiRavni |= static_cast<uint16_t>(1u << c.izbiraZnacilk);
    } else if (sq && !z.Zdruzi()) {
      return 0;
    }
    if (!z.OdpriPriredje()) return 0;
    std::memset(c.znacilke1, 0, sizeof c.znacilke1);
    A = (A & 0x08) | 0x01;
    // Keeps only bits 0x0080 to 0x0400: 0x0196 becomes 0x0180, so what the old part knew about its
    // noun's meanings survives while its position bits go.
    D &= 0x0780;
    C = 0;
    B = 0;
    if (sq && l15 == 'z')
      z.F(3) = 'r';
    else if (!z.Zdruzi())
      return 0;
    if (l15 == 'z') {
      if (k == 11 || k == 12 || (k == 40 && !sq)) return 0;
      if (z.Vsebuje("(-SAZ") || !z.Dodaj(',')) return 0;
      c.mestoVstavljanja = z.Dolzina();
      if (!z.Dodaj("(-ZBR:") || !z.List(-1, 0) || !z.Dodaj(')')) return 0;
      if (jezik == TJT_JEZIK_DE || jezik == TJT_JEZIK_EN || jezik == TJT_JEZIK_FR || sq) z.Ocena(1500000);
      c.vrsta = 28;
      return 1;
    }
    int32_t steto = 0, pomenov = 0;
    const bool velikiX = jezik != TJT_JEZIK_SL || c.znacilke2[1] != 'd' || z.Vsebuje("STV");
    for (int32_t s = 0; s < kNajvecPomenov; ++s) {
      const uint32_t p = z.Pomen(z.R, s);
      if (!p) break;
      ++pomenov;
      const uint8_t v = z.VrstaPomena(p);
      if (v == 'x') ++steto;
      if (v == 'X' && velikiX) {
        ++steto;
        D |= 0x0400;
      }
    }
    // The penalty needs at least one meaning on record; a word with none at all is not charged.
    if (pomenov > 0 && steto == 0) z.Ocena(-1000000);
    if (c.vrsta == 12 && (A & 0x08)) z.Odpri(3);
    z.Odpri(2);
    if (!z.Dodaj(",(-PZV:(-PRE:") || !z.List(-1, 1, steto ? 1 : 0) || !z.Dodaj(')')) return 0;
    c.odprtihOklepajev += 1;
    c.vrsta = 7;
    return 1;
  }

  if (l16 == 'z') {
    // In front of the finished phrase.
    const uint8_t k = c.vrsta;
    if (!(k == 10 || k == 11 || k == 12 || k == 33 || k == 40) || l15 != '-' || !(D & 0x0002) || (A & 0x08) ||
        !z.Zdruzi(c.znacilke1, z.u.opis + 3, 6))
      return 0;
    const uint64_t staro = z.Dolzina();
    if (!z.Dodaj("(-PZV:(-PRE:") || !z.List(-1, 1) || !z.Dodaj("),")) return 0;
    // List writes at the end of the text, so the node is built there and then turned to the front.
    // With an old length of 40 and a new one of 65, the last 25 characters become the first.
    std::rotate(c.besedilo, c.besedilo + staro, c.besedilo + z.Dolzina());
    c.odprtihOklepajev += 1;
    if (D & 0x0200) z.Ocena(100000);
    A |= 0x09;
    C |= 0x01;
    D |= 0x0003;
    B |= 0x01;
    c.vrsta = 25;
    return 1;
  }

  // The preposition opens the phrase.
  const bool prazno = B == 0 && C == 0 && D == 0;
  // The state a particle leaves in ZakljuciCLE with the letters 'b', 'r' or 'g'.
  const bool zacetek = B == 1 && (C == 0 || C == 1) && D == 1;
  if (!(A == 0 || (A == 0x41 && l15 == '-' && (prazno || zacetek)))) return 0;
  if (l15 == '-') {
    if (!(A & 0x40) || z.Dolzina() == 0) {
      if (!z.Dodaj("(-PZV:(-PRE:")) return 0;
    } else {
      if (c.vrsta == 3 || c.vrsta == 21) return 0;
      // PZV goes before the particle and PRE after it, so the particle sits inside PZV. The first
      // branch also serves a particle that wrote no text, since the length is then still 0.
      if (!z.Vstavi(0, "(-PZV:") || !z.Dodaj(",(-PRE:")) return 0;
      B = C = 0;
      D = 0;
    }
  } else {
    if (l15 < 'a' || l15 > 'f') return 0;
    c.razred = 2;
    // 'a' to 'f' become 1 to 6; the first three also raise razred from 2 to 3.
    c.znakPredloga = static_cast<uint8_t>(l15 - 'a' + 1);
    if (l15 <= 'c') {
      c.razred = 3;
      if (jezik == TJT_JEZIK_SL) z.Ocena(-9000000);
    }
    if (!z.Dodaj("(+PZV:(*PRE:")) return 0;
  }
  // The particle's bits are lifted so that a noun can follow; ZakljuciJED would refuse it while D
  // has 0x0001.
  if (D == 1) D = 0;
  if (B == 1) B = 0;
  A = (A & ~0x40) | 0x09;
  // Lasting: the unit keeps the open case for the rest of the sentence.
  if (z.L(5) == 'i' && !sq) z.u.opis[5] = '-';
  if (!z.Zdruzi() || !z.List(-1, 1) || !z.Dodaj(')')) return 0;
  // Assigned, not added: this branch starts from a phrase with at most a particle, and after PRE
  // is closed only PZV is open.
  c.odprtihOklepajev = 1;
  c.vrsta = 7;
  return 1;
}
