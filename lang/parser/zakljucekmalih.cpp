// Closing a phrase: the small units. "PRD" and "PRP" open a predicative or
// comparison phrase, "CLN" and "CLE" are particle-like words in front of
// the phrase's other words, "PCP" opens a number or name construction and
// "SCP" completes it with a noun.
#include <cstring>
#include <string_view>

#include "lang/parser/zakljucek.h"

namespace {

// Scans over z.Pomen stop at the first zero result; this cap ends them even if no zero turns up.
constexpr int32_t kNajvecPomenov = 1000;

// A fraction entity "&frac" + two digits + ";": its two digits.
bool Ulomek(std::string_view b, char &a, char &c) {
  // The length test comes first because positions 5, 6 and 7 are read after it. "&frac12;" gives a
  // = '1' and c = '2'. "&fracab;" also fills a and c but returns false, so a caller may use them
  // only on true.
  if (b.size() != 8 || b.substr(0, 5) != "&frac" || b[7] != ';') return false;
  a = b[5];
  c = b[6];
  return a >= '0' && a <= '9' && c >= '0' && c <= '9';
}

// The step code after most particles: 17 when it was 10, else 0.
void Korak17(T_STANJE_ANALIZE_S &c) { c.vrsta = c.vrsta == 10 ? 17 : 0; }

}  // namespace

// Takes the unit at the start of a phrase, while no bit of zastavice is set. A 0 can come after
// text, features or score were already changed, and nothing is undone here, so the state counts
// only after a 1.
int32_t ZakljuciPRD(JzZakljucek &z) {
  T_STANJE_ANALIZE_S &c = z.c;
  if (c.zastavice != 0 || !z.Zdruzi()) return 0;
  int32_t steto = 0;
  // Counts the entries of z.R whose kind equals z.L(15). None refuses the unit; how many there are
  // above zero makes no difference.
  for (int32_t k = 0; k < kNajvecPomenov && z.Pomen(z.R, k); ++k)
    if (z.VrstaPomena(z.Pomen(z.R, k)) == static_cast<uint8_t>(z.L(15))) ++steto;
  if (steto == 0) return 0;
  const bool a = z.L(16) == 'a';
  if (a) {
    if (!z.Dodaj("(-PRP;(-PZV:(-PRE:")) return 0;
    z.Ocena(10000000);
    // The first word after the unit: a start of 4 with a span of 2 gives w = 6.
    const int32_t w = z.u.zacetek + z.u.razpon;
    // VSegmentu asks for one word beyond the phrase as well: "na primer" fills w and w + 1 but
    // needs w + 2 in the segment. In the second pair w + 1 is not compared, so another word may
    // stand between. A match turns the +10000000 above into -90000000.
    const bool primer =
        (z.VSegmentu(w + 2) && z.Beseda(w, "na") && z.Beseda(w + 1, "primer")) ||
        (z.VSegmentu(w + 2) && z.Beseda(w, "&zcaron;e") && z.Beseda(w + 2, "re&ccaron;eno")) ||
        (z.VSegmentu(w + 1) &&
         (z.Beseda(w, "naprimer") || z.Beseda(w, "pravi") || z.Beseda(w, "trdi") || z.Beseda(w, "npr.")));
    if (primer) z.Ocena(-100000000);
  } else if (!z.Dodaj("(-PRP:(-PZV:(-PRE:")) {
    return 0;
  }
  // The bracket added here closes PRE; PRP and PZV stay open, which is the 2 added to
  // odprtihOklepajev below.
  if (!z.List(a ? 1 : -1, 1, z.L(15) == 'q' ? 3 : 2) || !z.Dodaj(')')) return 0;
  // Kept for later units: Umesti refuses a noun after an open adjective group when this is 't',
  // and ZakljuciPRS tests it for 'n'.
  z.F(16) = z.L(15);
  c.odprtihOklepajev += 2;
  c.vrsta = 34;
  return 1;
}

int32_t ZakljuciPRP(JzZakljucek &z) {
  T_STANJE_ANALIZE_S &c = z.c;
  if (c.zastavice != 0 || !z.Zdruzi()) return 0;
  // With 'k' in z.L(15) the text starts "(-PRP:(-VEZrk-:". The final bracket closes VEZ and PRP
  // stays open, hence the single bracket counted below.
  if (!z.Dodaj("(-PRP:(-VEZr") || !z.Dodaj(z.L(15)) || !z.Dodaj("-:") || !z.List(-1, 1) || !z.Dodaj(')'))
    return 0;
  z.F(16) = z.L(15);
  c.odprtihOklepajev += 1;
  c.vrsta = 35;
  return 1;
}

// Writes a CLN node and leaves 0x10 in A. That bit makes Umesti insert the noun phrase at
// mestoVstavljanja, in front of this node, and makes ZakljuciPRS open its group with PFR, DPF and
// PRF instead of PRF alone.
int32_t ZakljuciCLN(JzZakljucek &z) {
  T_STANJE_ANALIZE_S &c = z.c;
  uint8_t &A = c.zastavice, &B = c.zastavice2, &C = c.zastavice3;
  uint16_t &D = c.zastavice4;
  const char l15 = z.L(15);
  if (B & 0x04) return 0;
  // A is 0 on an untouched phrase and 0x41 after ZakljuciCLE has worked on one. In the last
  // alternative, 0x0004 without 0x0008 in D means that Zakljuci has already placed a noun and no
  // further conjunct is expected.
  const bool dovoljen =
      A == 0 || (A == 0x41 && ((B == 0 && C == 0 && D <= 1) || c.vrsta == 3)) ||
      (A == 0x01 && (D & 0x0008) && B == 0 && C == 0) ||
      (z.Lastnost(11) && (A == 0x01 || A == 0x09) && (D & 0x0002)) ||
      (z.Lastnost(1) && (A == 0x01 || A == 0x09 || A == 0x11 || A == 0x19) && (D & 0x0010)) ||
      ((A == 0x01 || A == 0x09) && !(C & 0x04) && (D & 0x000C) != 0x0004);
  if (!dovoljen) return 0;
  // Starts a new coordinated part after a finished noun. Of the old flags only 0x08 in A survives,
  // so 0x19 becomes 0x09. D is zero from here on, which also makes the comma below apply to any
  // text already written.
  if ((D & 0x0010) && z.Lastnost(1)) {
    if (!z.OdpriPriredje()) return 0;
    std::memset(c.znacilke1, 0, sizeof c.znacilke1);
    z.F(3) = 'r';
    A = (A & 0x08) | 0x01;
    B = C = 0;
    D = 0;
  }
  if (!z.Zdruzi()) return 0;
  if (z.Dolzina() != 0 && !(D & 0x0008) && !z.Dodaj(',')) return 0;
  // ZakljuciCLE leaves vrsta 3 after its 'e' letter. Here 'n' releases it, turning D 0x0001 into
  // 0x0200; with A at 0x41 other letters are refused further down because vrsta is still 3.
  if (c.vrsta == 3 && l15 == 'n') {
    c.vrsta = 0;
    D = (D & ~0x0001) | 0x0200;
  }
  // ZakljuciJED refuses a noun while D has 0x0001, so the bit left by a particle is lifted. This
  // must come before the 'p' case below, which sets the bit again on purpose.
  if (A == 0x41 && D == 1) D = 0;
  if (z.Lastnost(11)) B &= ~0x01;
  if (l15 == 'p') D |= 0x0001;
  if (A == 0x41) {
    if (c.vrsta == 3 || c.vrsta == 21) return 0;
  } else {
    // Without a particle in front, the noun phrase will be inserted right here, after the comma.
    // With A at 0x41 the stored place is kept, so the insertion falls before the particle too.
    c.mestoVstavljanja = z.Dolzina();
  }
  if (!z.Dodaj("(-CLN") || !z.Dodaj(l15) || !z.Dodaj(':') || !z.List(-1, 0) || !z.Dodaj(')')) return 0;
  z.F(16) = l15;
  A |= 0x11;
  D &= ~0x0002;
  return 1;
}

// Writes a particle node, then sets the flags that decide which units may follow. The order
// matters: D is read for the comma and for the ";" mark before the switch overwrites it.
int32_t ZakljuciCLE(JzZakljucek &z) {
  T_STANJE_ANALIZE_S &c = z.c;
  uint8_t &A = c.zastavice, &B = c.zastavice2, &C = c.zastavice3;
  uint16_t &D = c.zastavice4;
  const char l15 = z.L(15), l16 = z.L(16), l17 = z.L(17);
  const bool A19 = A == 0x01 || A == 0x09;
  const bool dovoljen = A == 0 || ((D & 0x0010) && l15 == 'g') ||
                        (l15 == 'a' && A19 && B == 0 && C == 0 && D == 0x002C) ||
                        (l15 == 'a' && A19 && (B == 0x0C || B == 0x4C) && C == 0 && D == 0x0001) ||
                        ((l15 == 'a' || l15 == 'e' || l15 == 'j') && (A == 0x09 || A == 0x49 || A == 0x41) &&
                         B == 0 && C == 0 && D == 0) ||
                        (l15 == 'a' && A == 0x41 && B == 1 && C == 0 && D == 0x0001);
  if (!dovoljen) return 0;
  // This letter leaves no text: the flags change and the function returns before unification,
  // comma and insertion place are reached.
  if (l15 == 'b') {
    A |= 0x41;
    D = 0x0001;
    B = 0x01;
    return 1;
  }
  if (!z.Zdruzi()) return 0;
  if (z.Dolzina() != 0 && !(D & 0x0008) && !z.Dodaj(',')) return 0;
  // Only the first particle fixes the insertion place; once A has 0x40, a later one leaves it
  // alone so that an inserted node encloses them both.
  if (!(A & 0x40)) c.mestoVstavljanja = z.Dolzina();
  if (!z.Dodaj((D & 0x0010) ? "(-CLE;" : "(-CLE:")) return 0;
  uint16_t *biti = &c.zastavice5;
  if (l16 == 'a') {
    const bool prvi = z.Jezik() == TJT_JEZIK_EN || l17 == 'a';
    if (!z.List(prvi ? 1 : -1, prvi ? 1 : 2, 0, biti)) return 0;
  } else {
    if (!z.List(-1, 1, 0, biti)) return 0;
    // The start of 0 is tested first so that word -1 is not looked up; a unit at the very
    // beginning therefore takes the penalty.
    if (z.MsdCrka(z.R, 1) == 'a' && z.MsdCrka(z.R, 2) == 'd' &&
        (z.u.zacetek == 0 || !z.Beseda(z.u.zacetek - 1, "!,")))
      z.Ocena(-85000000);
  }
  if (!z.Dodaj(')')) return 0;
  if ((D & 0x0008) && !z.Dodaj(',')) return 0;
  A |= 0x41;
  // Later closers read these bits: D 0x0001 bars a noun in ZakljuciJED and C 0x01 bars an
  // adjective in ZakljuciPRS. B 0x01 with D 0x0001, as 'r' and 'g' leave them, still lets
  // ZakljuciPRE open a phrase.
  switch (l15) {
    case 'c':
      D = 0x0001;
      C = 0x01;
      if (c.vrsta == 10) return 0;
      if (l16 == 'a' && l17 == 'a') z.Ocena(800000000);
      return 1;
    case 'd':
      D = 0x0001;
      Korak17(c);
      return 1;
    case 'e':
      if (c.vrsta == 10) return 0;
      if (z.L(3) != '-') D = 0x0001;
      C = 0x01;
      c.vrsta = 3;
      z.Ocena(100);
      return 1;
    case 'j':
      if (c.vrsta == 10) return 0;
      D = 0x0001;
      C = 0x01;
      c.vrsta = 21;
      return 1;
    case 'r':
      D = 0x0001;
      B = 0x01;
      Korak17(c);
      return 1;
    case 'g':
      // After a finished noun the 0x0010 bit is carried over, giving 0x0011, so the phrase still
      // counts as one that can be continued.
      D = (D & 0x0010) ? 0x0011 : 0x0001;
      B = 0x01;
      C = 0x01;
      Korak17(c);
      return 1;
    case 'n': return 0;
    default:
      D &= ~0x0002;
      Korak17(c);
      return 1;
  }
}

// Opens the number or name construction that ZakljuciSCP completes. PDO, SFR, DSF, PFR, DPF and
// the number's own node make six open brackets; the three written at the end leave PDO, SFR and
// DSF for the noun.
int32_t ZakljuciPCP(JzZakljucek &z) {
  T_STANJE_ANALIZE_S &c = z.c;
  uint8_t &A = c.zastavice;
  const char l15 = z.L(15), l16 = z.L(16), l17 = z.L(17);
  const int32_t jezik = z.Jezik();
  if (!(A == 0 || (A == 0x41 && c.zastavice4 == 0)) || c.zakljucena != 0 || c.zastavice4 != 0 ||
      c.zastavice2 != 0 || c.zastavice3 != 0 || !z.Zdruzi())
    return 0;
  if (z.L(22) == 'a') z.Ocena(-100000);
  if (!(A & 0x40)) {
    if (!z.Dodaj("(-PDOc:(-SFR:(-DSF:(-PFR:(-DPF:")) return 0;
  } else {
    if (c.vrsta == 3 || c.vrsta == 21) return 0;
    // After a particle the outer three nodes go in front of it and the inner two behind, so the
    // particle ends up inside DSF.
    if (!z.Vstavi(c.mestoVstavljanja, "(-PDOc:(-SFR:(-DSF:") || !z.Dodaj(",(-PFR:(-DPF:")) return 0;
  }
  int32_t element;
  int32_t nacin = 0;
  const uint32_t lema = z.Lema(z.Element(0));
  const std::string_view beseda = z.besede.Besedilo(z.u.zacetek);
  if (l16 == 'g' || l16 == 'v') {
    if (l16 == 'g' && jezik == TJT_JEZIK_DE) z.Ocena(2000000);
    if (lema == 0) {
      if (!z.Dodaj(l16 == 'g' ? "(-STVga:{" : "(-STVva:{")) return 0;
      char a, b;
      // A fraction entity is spelt out: "&frac12;" is written as 1/2 between the braces.
      if (l16 == 'g' && Ulomek(beseda, a, b)) {
        if (!z.Dodaj(a) || !z.Dodaj('/') || !z.Dodaj(b)) return 0;
      } else if (l16 == 'g') {
        if (!z.Kopiraj(beseda, jezik == TJT_JEZIK_EN)) return 0;
      } else {
        if (jezik == TJT_JEZIK_SL) z.Ocena(-2000000);
        std::string_view t = beseda;
        // A Slovene "3." is written as 3; the size test keeps a lone full stop from becoming
        // empty.
        if (jezik == TJT_JEZIK_SL && t.size() > 1 && t.back() == '.') t.remove_suffix(1);
        if (!z.Kopiraj(t)) return 0;
      }
    } else {
      const char *del = z.DelLeme(lema);
      if (!z.Dodaj(l16 == 'g' ? "(-STVgb:{" : "(-STVvb:{") || !z.Kopiraj(del ? del : "0")) return 0;
    }
    if (!z.Dodaj('}')) return 0;
    element = z.Elementov() == 2 ? 1 : -1;
  } else {
    if (!z.Dodaj("(-PRV") || !z.Dodaj(l15) || !z.Dodaj(':')) return 0;
    element = l17 == 'a' ? 0 : z.Elementov() == 2 ? 1 : -1;
    nacin = 1;
  }
  if (!z.List(element, nacin)) return 0;
  if (l17 == 'a' && (!z.Dodaj("),(-PRV") || !z.Dodaj(l15) || !z.Dodaj(':') || !z.List(1, 1))) return 0;
  if (!z.Dodaj(")))")) return 0;
  // This letter and A = 0x20 are the pair ZakljuciSCP asks for. The 0x01 bits set below keep nouns
  // and adjectives from entering through ZakljuciJED and ZakljuciPRS.
  z.F(13) = 'a';
  A = 0x20;
  c.zastavice4 = 0x0001;
  c.zastavice2 = 0x01;
  c.zastavice3 = 0x01;
  return 1;
}

int32_t ZakljuciSCP(JzZakljucek &z) {
  T_STANJE_ANALIZE_S &c = z.c;
  if (c.zastavice != 0x20 || z.F(13) != 'a' || c.zakljucena != 0 || !z.Zdruzi()) return 0;
  c.zastavice = 0;
  // Two nodes are opened and five closed: SAM, JED, and then the DSF, SFR and PDO left open by
  // ZakljuciPCP.
  if (!z.Dodaj(",(-JED:(-SAM") || !z.Dodaj(z.L(8)) || !z.Dodaj(':') || !z.List(-1, 1) || !z.Dodaj(")))))"))
    return 0;
  if (z.Jezik() == TJT_JEZIK_SL) z.Ocena(800000);
  c.raven = 1;
  return 1;
}
