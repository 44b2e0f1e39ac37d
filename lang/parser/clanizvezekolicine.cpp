// JzAnaliza1::DodajBesedoZvezi, possessive groups and quantities
// (lang/parser/analiza1.h lists its files): a possessive or participial
// group (kind 24) joins a phrase that holds the determiner it needs, and a
// quantity (numerals, quantity words, measure nouns) opens the phrase's
// numeral group under "(-PFR:(-DPF:" with its "IGP", "PLO" or "IGN" node.
#include <cstdint>
#include <cstring>

#include "lang/parser/clanizveze.h"

using zveze::Med;

namespace clanizveze {
namespace {

// Drops closing brackets from the end while the count stays below `meja`
// and the text ends with one.
void Odpri(const KorakClana &k, int32_t meja) {
  T_STANJE_ANALIZE_S *C = k.C;
  while (C->odprtihOklepajev < meja && OdstraniZaklepaje(C->besedilo, &C->dolzinaBesedila, 1) == 0)
    ++C->odprtihOklepajev;
}

// The first matching row of the table of agreement clashes that a member
// marked "r" behind its first code may still pass: its score, or false.
// g and m are the member's gender and number, f its person; G, N and P
// the phrase's letters that the unification failed on.
bool OcenaNeujemanja(const KorakClana &k, char g, char m, char f, const char *crke, int64_t &ocena,
                     char &znak) {
  const T_STANJE_ANALIZE_S &S = k.S;
  const char G = crke[0], N = crke[1], P = crke[3];
  znak = ';';
  // The rows are tried in order and the first match wins, so their order is part of the rule. For
  // g 'z' with m, N and G all 'm', the row that needs both bits of 0x0060 costs 20501000; without
  // those bits the pair falls to the next row and costs 160501000.
  if (g == 'm' && m == N && G == 's') {
    ocena = -1701000;
  } else if (S.vrsta == 33 && g == 'z' && m == 'd' && N == 'd' && G == 'm') {
    ocena = -1;
  } else if (g == 's' && m == N && G == 'z' && m != 'd') {
    ocena = -20501000;
  } else if (g == G && m == 'm' && N == 'd' && !(k.C->zastavice4 & 0x0040)) {
    ocena = -20501000;
  } else if (g == 0 && m == 'm' && G == 'm' && N == 'e' && f == P) {
    ocena = -20501000;
  } else if (g == 'z' && m == 'm' && N == 'm' && G == 'm' && (S.zastavice4 & 0x0060) == 0x0060) {
    ocena = -20501000;
  } else if (g == 'z' && m == N && G == 'm' && m != 'd') {
    ocena = -160501000;
  } else if (g == 'm' && m == 'm' && N == 'm' && G == 'z') {
    ocena = -10501000;
  } else if (P == 't' && (f == 'd' || f == 'p') && m == 0 && N == 0 && g != 'm') {
    // Only open numbers: a person clash alone costs little.
    ocena = -10000;
    znak = ':';
  } else if (g == 'z' && m == 'e' && N == 'e' && G == 's') {
    ocena = -160501000;
  } else {
    return false;
  }
  return true;
}

// The digit of the member's feature 20 (a number or its digit sign), "2"
// when it holds none.
char StevkaClana(char c) {
  // A raw 3 gives '3', a character '7' passes unchanged, and 0 or '-' gives '2'.
  if (c >= 1 && c <= 9) return static_cast<char>('0' + c);
  if (c >= '1' && c <= '9') return c;
  return '2';
}

}  // namespace

// Tests S first, then builds the joined phrase in C. A return after the copy leaves C half built,
// but it never reaches Shrani.
void SvojilnaSkupina(const KorakClana &k) {
  const T_STANJE_ANALIZE_S &S = k.S;
  const T_SESTAVNIK &j = k.j;
  T_STANJE_ANALIZE_S *C = k.C;
  if ((S.zastavice & 0x04) || S.izbiraZnacilk >= 128 || S.steviloClenov > 1 || k.SVsebuje("PRP")) return;
  // With 'y' in feature 16 the group needs a code ending in o, otherwise one ending in p. A PRSp
  // in the phrase rules out the 'y' reading in all three cases below.
  const bool Y = k.ZJ(16) == 'y';
  const bool prsp = k.SVsebuje("PRSp");
  bool ustreza;
  // This flag goes before bit 0x02 of zastavice2. With it the determiner must stand directly after
  // "(-PFR:(-DPF:"; the same code elsewhere in the phrase does not count.
  if (S.zastavice4 & 0x0002)
    ustreza = Y ? (k.SVsebuje("(-PFR:(-DPF:(-PRKo") || k.SVsebuje("(-PFR:(-DPF:(-PZAno")) && !prsp
                : k.SVsebuje("(-PFR:(-DPF:(-PRKp") || k.SVsebuje("(-PFR:(-DPF:(-PRVp");
  else if (S.zastavice2 & 0x02)
    ustreza = Y ? (k.SVsebuje("PRVo") || k.SVsebuje("PZAno")) && !prsp : k.SVsebuje("PRVp") || prsp;
  else
    ustreza = Y ? k.SVsebuje("PRSo") && !prsp : prsp;
  if (!ustreza) return;
  if (S.vrsta == 36 && k.JVsebuje("ODVd")) return;
  k.Kopiraj();
  // Once three nodes are open, the next call finds its own lower limit already met and takes
  // nothing more off.
  if (C->vrsta == 12 && (C->zastavice & 0x08)) Odpri(k, 3);
  Odpri(k, (S.zastavice4 & 0x0002) || (S.zastavice2 & 0x02) ? 2 : 1);
  if (!k.DodajZnak(',') || !k.DodajClana() || !k.ZapriClana()) return;
  k.PodedujRazred();
  // Only this one semantic flag passes to the phrase, while Kolicina takes over all the member's
  // flags.
  C->pomenskeZastavice |= j.pomenskeZastavice & 0x0008;
  C->znakZaprtja = j.znakZaprtja;
  if (S.zastavice4 & 0x0002) {
    C->zastavice2 |= 0x01;
    C->zastavice4 |= 0x0001;
  } else if (S.zastavice2 & 0x02) {
    k.ZC(14) = 's';
    C->zastavice2 |= 0x01;
    C->zastavice4 |= 0x0001;
  } else {
    C->zastavice2 |= 0x01;
  }
  C->zastavice3 |= 0x01;
  C->ocena += 500000;
  if ((S.zastavice2 & 0x02) && k.SVsebuje("PZAno")) C->ocena += 8000000;
  C->vrsta = 0;
  k.Shrani(0);
}

// Works in stages: refuse by the kinds and flags of S, bring the copy to two open nodes, open or
// extend the numeral group, unify the letters, write the head node, nest the member, close
// brackets and set flags. A refusal at any stage returns before Nadaljuj and Shrani.
void Kolicina(const KorakClana &k) {
  const T_STANJE_ANALIZE_S &S = k.S;
  const T_SESTAVNIK &j = k.j;
  T_STANJE_ANALIZE_S *C = k.C;
  const int32_t L = k.a.jezik;
  const uint8_t kv = j.raven;
  const uint8_t K = S.vrsta;
  const uint8_t A = S.zastavice, B = S.zastavice2, Cz = S.zastavice3;
  const uint16_t D = S.zastavice4;

  if (K == 4 || K == 19 || (K == 39 && kv != 20) || A == 0 || (kv == 100 && L == 2)) return;
  if (K == 33 && !(kv == 20 && !(A & 0x08))) return;
  // Collects the score changes found before the join; they reach C->ocena only after the member is
  // nested. For 100 the later charge of 10000 makes them 90000 or -1010000.
  int64_t t = 0;
  if (kv == 100) {
    if (K == 13 || S.razred == 7 || S.razred == 9) return;
    t = (S.zastavice5 & 0x0001) ? 100000 : -1000000;
  }
  // A quantity without a counted noun.
  bool Q = false;
  if (kv >= 102 && kv <= 104) {
    if (k.ZS(3) == 'R' || (A & 0x04)) return;
    // Both ways in need bit 0x0002 of zastavice4: the listed kinds test it alone, and the values
    // 0x0017 and 0x2017 contain it.
    if (Med(K, {10, 11, 18, 29, 40, 46})) {
      if (!(D & 0x0002)) return;
    } else if (B != 0x01 || Cz != 0x01 || (D != 0x0017 && D != 0x2017)) {
      return;
    }
    if (kv == 102 && (j.pomenskeZastavice & 0x0020)) t -= 700000000;
    const char *saz = nullptr;
    // The bound keeps the comparison inside the used text, which has no terminating zero. The
    // pattern has 11 characters, so o below is the index of the letter right after SAZ.
    for (uint64_t p = 0; p + 11 <= S.dolzinaBesedila && !saz; ++p)
      if (std::memcmp(S.besedilo + p, "(-JED:(-SAZ", 11) == 0) saz = S.besedilo + p;
    if (!saz) {
      // Only 102 may go on without the pattern; Q then leaves its first two letters open instead
      // of forcing 's' and 'e'.
      if (kv != 102 || !(S.zastavice5 & 0x0002)) return;
      Q = true;
      t += 100000;
    } else {
      const uint64_t o = static_cast<uint64_t>(saz - S.besedilo) + 11;
      const char n = ZnakBesedila(S.besedilo, S.dolzinaBesedila, static_cast<int64_t>(o));
      if (n != 'k' && n != 'z') return;
      if (kv == 102 && n != 'k') return;
      if (kv == 103) {
        const bool zes = n == 'z' &&
                         ZnakBesedila(S.besedilo, S.dolzinaBesedila, static_cast<int64_t>(o) + 1) == 'e' &&
                         ZnakBesedila(S.besedilo, S.dolzinaBesedila, static_cast<int64_t>(o) + 2) == 's';
        if (L == 0) t += n == 'k' ? 500000000 : zes ? 100000000 : 0;
        if (L == 2 && n == 'z') return;
      }
    }
  } else if (kv == 20 && (D & 0x2800)) {
    if ((D & 0x0800) && k.ZS(3) == 'R') return;
    if ((D & 0x0008) || (B & 0x08)) return;
  } else {
    if (A & 0x04) return;
    if ((B & 0x01) && !(K == 12 || K == 39 || (L == 0 && k.SVsebuje("SAZkes")))) return;
    // The first test hits 0x04 without 0x08 or 0x10: 0x05 is refused, while 0x0C passes it.
    if ((B & 0x1C) == 0x04 || (Cz & 0x04)) return;
    // Bit 0x0004 here and bit 0x08 of zastavice2 exclude each other, and one of them must be set
    // unless the kind is 12.
    if (D & 0x0004) {
      if (B & 0x08) return;
    } else if (!(B & 0x08) && K != 12) {
      return;
    }
    if (D & 0x0008) return;
  }

  // The join.
  k.Kopiraj();
  if (kv == 20 && (D & 0x0800)) C->zastavice4 &= static_cast<uint16_t>(~0x0800);
  if (C->zastavice & 0x08) return;
  // The group is built at exactly two open nodes. With one open, a closing bracket comes off the
  // end; with four, two are added. A text that ends in too few brackets stays below two and is
  // refused.
  Odpri(k, 2);
  for (; C->odprtihOklepajev > 2; --C->odprtihOklepajev)
    if (!k.DodajZnak(')')) return;
  if (C->odprtihOklepajev != 2) return;
  bool vstavi = !(A & 0x10);
  if (K == 33) {
    // The three nodes put in front are closed again before the comma, so the count of open
    // brackets does not change.
    if (!k.Vstavi(0, "(-SFR:(-DSF:(-JED:") || !k.Dodaj("))),")) return;
  } else if (S.dolzinaBesedila == 0) {
  } else if ((D & 0x0008) && !(A & 0x10)) {
    C->mestoVstavljanja = C->dolzinaBesedila;
    vstavi = false;
  } else if (B & 0x08) {
  } else if (!k.DodajZnak(',')) {
    return;
  }
  // Taken before the group's opening text is added, so that the point lies in front of it. Bit
  // 0x10 of zastavice keeps the point the phrase already has.
  if (vstavi) C->mestoVstavljanja = C->dolzinaBesedila;
  // A new group opens two nodes, so the count goes from 2 to 4. An existing one closes a node and
  // opens another, which leaves the count at 2, and its text brings its own comma.
  if (!(B & 0x08)) {
    if (!k.Dodaj("(-PFR:(-DPF:")) return;
    C->odprtihOklepajev = static_cast<int16_t>(C->odprtihOklepajev + 2);
  } else if (!k.Dodaj("),(-DPF:")) {
    return;
  }
  C->steviloClenov = 1;
  C->zastavice2 |= 0x04;
  C->zastavice |= 0x01;

  // Agreement of the quantity with the phrase.
  char F[12];
  // A copy, because the letters are rewritten below while the stored member must stay as it is. A
  // letter set to 0 is open and agrees with any value in ZdruziMsd.
  std::memcpy(F, j.znacilke1, sizeof F);
  if (k.ZC(3) == 'R' || F[2] == 'R') return;
  switch (kv) {
    case 103: F[2] = F[5] = 0; break;
    case 101: F[0] = F[1] = F[2] = F[3] = F[5] = 0; break;
    case 102:
      F[0] = Q ? 0 : 's';
      F[1] = Q ? 0 : 'e';
      F[2] = F[5] = 0;
      F[3] = 't';
      break;
    case 20:
      // ZC counts letters from 1 and F from 0. This change leaves 't' in F[3], so the next test
      // cannot apply as well and 10000 is charged at most once.
      if (F[3] == 'v' && k.ZC(4) == 't' && k.ZC(2) == 'e') {
        F[3] = 't';
        F[1] = 'e';
        C->ocena -= 10000;
      }
      if (F[3] == 'p' && F[1] == 'm' && k.ZC(4) == 't' && k.ZC(2) == 'm') {
        F[3] = 't';
        F[0] = k.ZC(1);
        C->ocena -= 10000;
      }
      break;
    default: break;
  }
  // Read after the changes above, so the clash table judges the adapted letters; for 101 both are
  // 0.
  const char g = F[0], m = F[1];
  char znak = ':';
  const bool r = ZnakBesedila(k.jt, k.jn, 5) == 'r';
  // The letters the unification failed on, as they were before it.
  char prej[12], notranje[12];
  std::memcpy(prej, C->znacilke1, sizeof prej);
  const char *neuspele = nullptr;
  // ZdruziMsd writes into its target as it goes and can stop halfway, hence the copies. When F2 is
  // in use, F1 is restored and F2 decides alone; success there costs nothing.
  if (!JzAnaliza1::ZdruziMsd(C->znacilke1, F, 12)) {
    neuspele = prej;
    if (C->izbiraZnacilk > 0) {
      std::memcpy(C->znacilke1, prej, sizeof prej);
      std::memcpy(notranje, C->znacilke2, sizeof notranje);
      neuspele = JzAnaliza1::ZdruziMsd(C->znacilke2, F, 12) ? nullptr : notranje;
    }
  }
  if (neuspele) {
    int64_t kazen = 0;
    if (!r || !OcenaNeujemanja(k, g, m, F[3], neuspele, kazen, znak)) return;
    C->ocena += kazen;
  }
  // Unification turns 'P' or 'D' into the small letter when it meets one; the phrase's open form
  // is put back.
  if (k.ZS(4) == 'P' || k.ZS(4) == 'D') k.ZC(4) = k.ZS(4);
  k.ZC(14) = 'n';
  k.ZC(18) = '-';

  const bool b08 = (B & 0x08) != 0;
  if (Med(kv, {10, 11, 13, 16, 21, 27, 32})) {
    if (Med(K, {11, 18, 40, 46})) C->ocena -= 20000000;
    if (k.SVsebuje("SAZk")) C->ocena -= 20000000000LL;
    const int64_t c = kv == 21 ? 20000 : (L == 2 && (kv == 10 || kv == 32)) ? 900000 : 200000;
    // The rate counts per position of the group map: at 200000, a member spanning two gains
    // 400000.
    C->ocena += c * (j.konecSkupine - j.zacetek);
    char vrsta = kv == 13 ? 'b' : kv == 16 ? 'c' : kv == 27 ? 'e' : 'a';
    if (kv == 21) {
      vrsta = 'd';
      C->ocena += 5000000;
    }
    const char obseg = kv == 11 ? 'z' : j.pokritih == 1 ? 'y' : 'b';
    const char stevka = Med(kv, {13, 16, 27}) ? '1' : kv == 21 ? '-' : StevkaClana(k.ZJ(20));
    // Quantity 10 on one slot, with 3 in feature 20, a new group and no clash, gives "(-IGPay3a:".
    const char glava[] = {'(', '-', 'I', 'G', 'P', vrsta, obseg, stevka, b08 ? 'd' : 'a', znak, 0};
    if (!k.Dodaj(glava)) return;
    if (!b08) C->vrsta = 39;
    if (L == 0 && !k.JVsebuje("(-LOCzv")) C->ocena -= kv == 21 ? 14000000 : 100000000;
  } else if (kv == 20 || kv == 100) {
    const char glava[] = {'(', '-', 'P', 'L', 'O', znak, 0};
    if (!k.Dodaj(glava)) return;
    if (L == 1) C->ocena += 100000000;
    if (K == 18 || K == 46) C->ocena -= 400000;
    if (K == 39) C->ocena -= 4000000;
    if (!b08) {
      C->vrsta = K == 33 ? 20 : 13;
      // This also drops the 0x04 set above; the flag block after the nesting brings the byte to
      // 0x11.
      C->zastavice2 = 0;
    }
  } else if (kv == 31) {
    if (!(S.zastavice5 & 0x0400)) return;
    C->ocena += 1000000;
    if (!k.Dodaj("(-IGNntv:")) return;
  } else if (kv >= 101 && kv <= 104) {
    if (kv == 101) C->ocena -= 100000;
    C->vrsta = 4;
  }

  if (!k.VgnezdiClana(kv == 102 ? 6 : 0)) return;
  if (kv == 23) {
    C->odprtihOklepajev = static_cast<int16_t>(C->odprtihOklepajev + j.odprtihOklepajev);
    if (!k.DodajZnak(')')) return;
  } else {
    // The member's own open nodes close inside the quantity node.
    if (!k.ZapriClana()) return;
    // These three wrote no head node, so they need one bracket fewer than the quantities that did.
    if ((kv == 101 || kv == 103 || kv == 104) && !k.DodajZnak(')')) return;
    if (kv != 102 && !(kv >= 101 && kv <= 104) && !k.Dodaj("))")) return;
  }
  --C->odprtihOklepajev;

  if (b08) {
    C->zastavice2 = static_cast<uint8_t>((C->zastavice2 | 0x02) & ~0x08);
    k.ZC(14) = 's';
    C->ocena += L == 2 ? -2000000000LL : k.JVsebuje("IPP") ? -1000000 : -900000000;
  } else {
    // With bit 0x0002 set, SvojilnaSkupina looks for its determiner inside the numeral group.
    if (C->zastavice4 & 0x0004) {
      C->zastavice4 |= 0x0002;
      C->zastavice2 &= static_cast<uint8_t>(~0x02);
    }
    C->zastavice3 = static_cast<uint8_t>((C->zastavice3 | 0x01) & ~0x04);
    C->zastavice2 = static_cast<uint8_t>((C->zastavice2 | 0x10 | 0x01) & ~0x04);
    C->zastavice4 &= static_cast<uint16_t>(~0x0010);
  }
  C->pomenskeZastavice |= j.pomenskeZastavice;
  C->ocena += t;
  if (kv == 100) C->ocena -= 10000;
  if (kv == 103 || kv == 104) C->ocena += 1000;

  // Called before class 7 and its score change are written, so those two apply only to the Shrani
  // call below.
  if (C->vrsta != 8 && C->vrsta != 9) k.Nadaljuj();
  const bool oblika = C->raven != 0 || C->zastavice == 0x20 || (C->zastavice4 & 0x0002) ||
                      (C->zastavice2 & 0x02) || (C->zastavice3 & 0x02);
  const bool zacetek =
      k.predlogNaprej == 0 || ((C->zastavice & 0x08) && (C->zastavice4 & 0x0002) && C->znakZaprtja == '*');
  if (C->zakljucena || !oblika || !zacetek) return;
  if (kv == 20) {
    C->razred = 7;
    if (L == 10 && K == 10)
      C->ocena += 20000000;
    else if (L == 0)
      C->ocena -= 1000;
  } else if (kv == 101) {
    C->razred = 7;
    if (L == 0) C->ocena -= 1000;
  }
  k.Shrani(0);
}

}  // namespace clanizveze
