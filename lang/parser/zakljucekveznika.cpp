// Closing a phrase on punctuation ("LOC") and conjunctions ("VEZ"): they end
// a coordinated part, open the next, record the first word of a paired
// conjunction and write the "(-LOC" and "(-VEZ" nodes between the parts.
#include <cstring>

#include "lang/parser/pisanje.h"
#include "lang/parser/zakljucek.h"

namespace {

bool Med(int32_t v, std::initializer_list<int32_t> s) {
  for (int32_t x : s)
    if (v == x) return true;
  return false;
}

// The node and leaf of a LOC unit: `zacetek`, letter 22, ":", the leaf in
// mode m, ")".
bool LocVozel(JzZakljucek &z, const char *zacetek, int32_t nacin = 0) {
  // The operands run in text order and the first failed append ends the chain. The closing bracket
  // is written here, so callers add none for this node.
  return z.Dodaj(zacetek) && z.Dodaj(z.L(22)) && z.Dodaj(':') && z.List(-1, nacin) && z.Dodaj(')');
}

// The features so far become the left conjunct's; the phrase's are cleared
// but for the case, which the next part keeps.
void LeviVeznik(JzZakljucek &z) {
  // The copy must come before the clearing, because the case is read back from it. All 12 letters
  // are overwritten, so a caller that sets znacilke3[11] has to do so after this call.
  std::memcpy(z.c.znacilke3, z.c.znacilke1, 12);
  std::memset(z.c.znacilke1, 0, 12);
  z.F(3) = z.c.znacilke3[2];
}

// The leaf of a conjunction word: with a paired conjunction waiting, the
// first word's leaf with this word's words added.
bool VeznikovList(JzZakljucek &z, int64_t *ocenaPara) {
  if (z.c.zakljucena == 0) return z.List(-1, 2);
  if (!z.ListDruge(z.c.parnaEnota, -1, 2, -1, z.enota)) return false;
  // A caller's score is used as given. Without one the choice follows c.ocena: -12000000 leads to
  // -50000000, while exactly -10000000 still gives 100000.
  if (ocenaPara)
    z.Ocena(*ocenaPara);
  else
    z.Ocena(z.c.ocena < -10000000 ? -50000000 : 100000);
  // Ends the wait; while this is nonzero, LocW and a plain conjunction (letter 20 '-') are
  // refused.
  z.c.zakljucena = 0;
  return true;
}

void Niti(JzZakljucek &z) {
  if (z.Jezik() == TJT_JEZIK_SL && z.L(20) == 'd' &&
      (z.Beseda(z.u.zacetek, "niti") || z.Beseda(z.u.zacetek + 1, "niti")))
    z.Ocena(900000000);
}

// The conjunction node between coordinated adjectives, numerals or
// sentence-level parts (`drugiDel`: the second part of a paired or
// sentence-level coordination).
bool VeznikovVozel(JzZakljucek &z, bool drugiDel) {
  // Both kinds of node are left open here: the callers append the ")" once this returns true.
  if (z.L(21) == 'v') return z.Dodaj(",(-LOCvv:") && z.List(-1, 0);
  if (!z.Dodaj(",(-VEZn") || !z.Dodaj(z.L(17)) || !z.Dodaj('-')) return false;
  // The mark after the hyphen depends on letter 21, drugiDel and razred. With letters 17 'a' and
  // 21 's' in a first part the text is ",(-VEZna-:" and the leaf. In a second part razred 5 gives
  // "!" and -70000000, razred 9 gives "!" without that score.
  const uint8_t razred = z.c.razred;
  if (z.L(21) == 'n') {
    if (Med(z.c.vrsta, {4, 13, 39})) return false;
    if (drugiDel) z.Ocena(-40000000);
    if (!z.Dodaj(';')) return false;
  } else if (drugiDel && (razred == 5 || (razred == 7 && z.Jezik() != TJT_JEZIK_SQ))) {
    if (!z.Dodaj('!')) return false;
    z.Ocena(-70000000);
  } else if (!z.Dodaj(drugiDel && razred == 9 ? '!' : ':')) {
    return false;
  }
  int64_t par = 100000;
  return VeznikovList(z, &par);
}

// Handles letter 16 'w': tests vrsta, flags and words, takes back two closing brackets if 0x0800
// is set, writes the node and moves vrsta to 45, 26 or 5. Returns 1 when the node is written, 0
// when the unit is refused.
int32_t LocW(JzZakljucek &z) {
  T_STANJE_ANALIZE_S &c = z.c;
  const int32_t st = c.vrsta;
  const char l22 = z.L(22);
  if (c.zakljucena || !(c.zastavice4 & 0x0002)) return 0;
  if (!(Med(st, {0, 10, 11, 12, 13, 40}) || (Med(st, {18, 46}) && l22 == 'v') ||
        (Med(st, {4, 39}) && z.Jezik() != TJT_JEZIK_EN)))
    return 0;
  // Refuses 0x0040 without 0x0020. ZakljuciVEZ sets 0x0040 when nouns are joined by punctuation
  // and 0x0020 when by a conjunction, so a phrase joined by punctuation alone stops here, and one
  // holding both bits (0x0060) passes.
  if ((c.zastavice4 & 0x0060) == 0x0040) return 0;
  if ((c.znakZaprtja == '*' && l22 != 'l') || c.crkaZnaka == 'l') return 0;
  if (z.Jezik() == TJT_JEZIK_SL) {
    const int32_t w = z.u.zacetek + 1;
    if (st == 13 && (z.Beseda(w, "saj") || z.Beseda(w, "vas"))) return 0;
    if (z.Beseda(w, "kaj")) return 0;
  }
  if (Med(st, {4, 39})) {
    if (l22 == 'd' || l22 == 'l' || !z.Vsebuje("IGP")) return 0;
    z.Ocena(-100000);
  }
  if ((c.zastavice4 & 0x0800) && c.dolzinaBesedila > 2 && !Med(st, {4, 13, 39})) {
    if (Med(st, {11, 18, 46})) return 0;
    if (OdstraniZaklepaje(c.besedilo, &c.dolzinaBesedila, 2) != 0) return 0;
    // The two brackets just removed from the text are open again, so the count rises by two to
    // stay in step with it; clearing 0x0800 keeps them from being removed twice.
    c.odprtihOklepajev = static_cast<int16_t>(c.odprtihOklepajev + 2);
    c.zastavice4 &= ~0x0800;
  }
  if (st == 13 && ((c.zastavice & 0x08) || !z.Vsebuje("PLO") || z.Vsebuje("PZV"))) return 0;
  if (!LocVozel(z, ",(-LOCw")) return 0;
  if (st == 13) z.Ocena(-500000000);
  // Letter 22 picks the new vrsta, and 'm' is tested before the language for the score: 'm' gives
  // 45 and -50100000 in any language, 'l' gives 26 and, in SQ, -610100000.
  c.vrsta = l22 == 'm' ? 45 : l22 == 'l' ? 26 : 5;
  z.Ocena(l22 == 'm' ? -50100000 : z.Jezik() == TJT_JEZIK_SQ ? -610100000 : -510100000);
  return 1;
}

}  // namespace

// Dispatches on letter 16 and returns 1 when the unit is accepted, 0 when not. A 0 can come after
// brackets, score or flags have changed, so the candidate must not be taken as untouched after a
// refusal.
int32_t ZakljuciLOC(JzZakljucek &z) {
  T_STANJE_ANALIZE_S &c = z.c;
  const int32_t st = c.vrsta;
  const char l16 = z.L(16);
  uint8_t &A = c.zastavice, &B = c.zastavice2, &C = c.zastavice3;
  uint16_t &D = c.zastavice4;
  if (st == 27 && l16 != 'v') return 0;
  switch (l16) {
    case 'r':
      if (!Med(st, {4, 13, 39}) || !LocVozel(z, ",(-LOCrv")) return 0;
      c.vrsta = st == 13 || (D & 0x0004) ? 19 : 0;
      z.Ocena(80000000);
      return 1;
    case 't':
      if (st == 37) {
        // Takes back the opening of the next conjunct that coordination wrote.
        if (OdstraniKonec(c.besedilo, &c.dolzinaBesedila, ",(-DSF:") != 0) return 0;
        // The removed opening is written again behind the new node. One bracket goes and one comes
        // back, so odprtihOklepajev stays as it was.
        if (!z.Dodaj(",(-LOCrv;") || !z.List(-1, 0) || !z.Dodaj(')') || !z.Dodaj(",(-DSF:")) return 0;
        c.vrsta = 44;
        z.Ocena(-1000000);
        return 1;
      }
      if (c.zakljucena || !Med(st, {0, 10, 11, 12, 40})) return 0;
      // Three states pass: both 0x06 bits in B with D empty, both in D, or both in C with B empty
      // and D at most 1. The first two reach Odpri(2) below, the third Odpri(1).
      if (!(((B & 0x06) == 0x06 && D == 0) || (D & 0x06) == 0x06 || ((C & 0x06) == 0x06 && D <= 1 && B == 0)))
        return 0;
      if (c.znakZaprtja == '*' || c.crkaZnaka == 'l') return 0;
      z.Odpri((D & 0x0002) || (B & 0x02) ? 2 : 1);
      if (!LocVozel(z, st == 10 ? ",(-LOCi" : ",(-LOCt")) return 0;
      c.vrsta = st == 10 ? 38 : 36;
      z.Ocena(-2000);
      return 1;
    case 'w': return LocW(z);
    case 'v':
      if (c.zakljucena || !(D & 0x0002) || st != 27 || (D & 0x0060) == 0x0040) return 0;
      if ((D & 0x0800) && c.dolzinaBesedila > 2) {
        if (OdstraniZaklepaje(c.besedilo, &c.dolzinaBesedila, 2) != 0) return 0;
        c.odprtihOklepajev = static_cast<int16_t>(c.odprtihOklepajev + 2);
        D &= ~0x0800;
      }
      if (!z.ZapriDo(2) || !LocVozel(z, ",(-LOCv")) return 0;
      c.vrsta = 10;
      z.Ocena(510000000);
      return 1;
    case 'd': {
      if (c.zakljucena || !(D & 0x0002) || !Med(st, {0, 10, 11, 12, 40}) || (D & 0x0060) == 0x0040) return 0;
      // The case comes from the selected set when izbiraZnacilk is nonzero, otherwise from the
      // phrase. Just 'i' or an unset case ('-' or 0) goes on.
      const char sklon = c.izbiraZnacilk ? c.znacilke2[2] : z.F(3);
      if (sklon != '-' && sklon != 'i' && sklon != 0) return 0;
      z.OdpriApozicijo();
      if (!z.ZapriDo(1) || !LocVozel(z, ",(-LOCd") || !z.Dodaj(",(-DSF:")) return 0;
      // Counts the DSF opened above, which stays open for the words that follow.
      ++c.odprtihOklepajev;
      c.vrsta = 32;
      z.Ocena(10000);
      return 1;
    }
    case 'p':
      if (c.zakljucena || !(A & 0x01)) return 0;
      if (B & 0x04) {
        if ((B & 0x08) || !LocVozel(z, ",(-LOCv")) return 0;
        // Swaps bit 0x0002 for 0x0001, so 0x0006 becomes 0x0005. The 0x08 set in B below makes a
        // second comma straight after this one fail the test above.
        D = static_cast<uint16_t>((D & ~0x0002) | 0x0001);
        C &= ~0x02;
        B = static_cast<uint8_t>((B & ~0x02) | 0x08);
        A &= ~0x40;
        c.steviloClenov = 0;
        return 1;
      }
      if (!(D & 0x0004) || (D & 0x0028) || c.izbiraZnacilk != 0) return 0;
      if (!z.Zapri(1) || !LocVozel(z, ",(-LOCv", 2) || !z.Dodaj(",(-DSF:")) return 0;
      ++c.odprtihOklepajev;
      LeviVeznik(z);
      // From 0x0007 this gives 0x004C. Bit 0x0008 blocks a repeat of this path, and 0x0040 without
      // 0x0020 makes the 'w', 'v' and 'd' cases refuse.
      D = static_cast<uint16_t>((D & ~0x0013) | 0x0048);
      B = 0;
      C = 0;
      c.steviloClenov = 0;
      A = static_cast<uint8_t>((A & ~0x50) | 0x01);
      return 1;
    default: return 0;
  }
}

// Letter 20 splits the work: 'v' is the first word of a pair, which is recorded without writing a
// node, 'd' the second word, '-' a plain conjunction. The last two go through the branches a to f,
// tried in that order, where c.vrsta and the flag words choose the branch.
int32_t ZakljuciVEZ(JzZakljucek &z) {
  T_STANJE_ANALIZE_S &c = z.c;
  uint8_t &A = c.zastavice, &B = c.zastavice2, &C = c.zastavice3;
  uint16_t &D = c.zastavice4;
  if (z.Vsebuje("(-SAMe!")) return 0;
  const char d = z.L(20);
  if (d == '-' && c.zakljucena) return 0;

  if (d == 'v') {
    const T_ENOTA &u = z.u;
    if (c.zakljucena || !u.imaPomenskePodatke || (B & 0x08) || (C & 0x08) || (D & 0x000C)) return 0;
    // The entry must be a single '%' one with a nonzero value. That value is the lemma expected of
    // the second word, and since nonzero also means "waiting", a zero could not be stored.
    if (u.pomenskiPodatki.stevilo != 1 || u.pomenskiPodatki.drugiBajti[0] != '%' ||
        u.pomenskiPodatki.drugeVrednosti[0] == 0)
      return 0;
    if (z.L(19) == 'a' && (B || C || D)) return 0;
    c.zakljucena = static_cast<uint32_t>(u.pomenskiPodatki.drugeVrednosti[0]);
    c.parnaEnota = z.enota;
    c.parnaRaven = c.izbiraZnacilk;
    c.parnaGlobina = static_cast<uint8_t>(z.Globina());
    if (z.L(19) == 'a') c.vrsta = 16;
    return 1;
  }
  if (d == 'd') {
    if (!c.zakljucena || c.zakljucena != z.Lema(z.R)) return 0;
    if (c.vrsta == 24)
      C |= 0x40;
    else if ((D & 0x0004) || D == 0x0003 || D == 0x0803)
      D |= 0x4000;
  }
  if (!(A & 0x01) && c.vrsta != 24 && c.vrsta != 25) return 0;
  if (((D & 0x0004) || D == 0x0003 || D == 0x0803) && (D & 0x1000)) return 0;

  const char l16 = z.L(16), l17 = z.L(17), l19 = z.L(19), l21 = z.L(21), l22 = z.L(22);
  const bool drugaRaven = d == 'd' && c.parnaRaven != c.izbiraZnacilk;

  // a, b: a conjunction that ends the phrase's part and opens a new one.
  if (l16 == 'k') {
    // 0x0803 is 0x0003 with the bit for removable closing brackets added, so both count as the
    // same state here and in the noun branch.
    const bool a = (c.raven == 0 && (D & 0x0004)) || D == 0x0003 || D == 0x0803;
    if (a) {
      if (D & 0x0008) return 0;
      if (c.vrsta == 8) {
        if ((A & 0x08) || l19 != 'b') return 0;
        c.vrsta = 0;
      }
      c.znakVeznika = 1;
      LeviVeznik(z);
      if (c.vrsta == 13) z.Ocena(-1000000);
      z.OdpriApozicijo();
      z.Odpri(2);
      if (!z.ZapriDo(2)) return 0;
    } else {
      if (c.raven < 200 || (C & 0x08) || c.vrsta != 25) return 0;
      c.znakVeznika = 1;
      z.Odpri(1);
      if (!z.ZapriDo(1)) return 0;
    }
    if (l21 == 't') {
      if (!z.Dodaj(l22 == 'v' ? ",(-LOCvt;" : ",(-LOCvt:") || !z.List(-1, 0)) return 0;
      if (a && l22 == 'v') z.Ocena(600000000);
    } else {
      if (!z.Dodaj(",(-VEZnu-") || !z.Dodaj(l22 == 'v' ? ';' : ':') || !z.List(-1, 2)) return 0;
      if (a) {
        c.pomenskeZastavice |= 0x0080;
        z.Ocena(1);
      }
    }
    if (!z.Dodaj(')')) return 0;
    if (a) {
      // Set after LeviVeznik, whose copy covers index 11 too.
      c.znacilke3[11] = l17;
      D = static_cast<uint16_t>((D & ~0x0810) | 0x0023);
      B = 0x01;
      C = 0x01;
      c.steviloClenov = 0;
      A = static_cast<uint8_t>((A & ~0x50) | 0x01);
    }
    c.vrsta = 20;
    c.razred = l21 == 't' ? 8 : 0;
    return 1;
  }

  // c: the second part of a paired or sentence-level coordination.
  if (c.vrsta == 24 || c.vrsta == 25) {
    if (l19 == 'b' && l21 == 'v' && d != 'd') {
      z.Odpri(1);
      if (!z.ZapriDo(1) || !z.Dodaj(",(-LOCwv.") || !z.List(-1, 2) || !z.Dodaj(')')) return 0;
      c.vrsta = 31;
      z.Ocena(-510100000);
      return 1;
    }
    if (l19 != 'a') return 0;
    if (l21 == 's') z.Ocena(-100000000);
    // A second word needs vrsta 24 and the same izbiraZnacilk that its first word was recorded
    // with.
    if (d == 'd' && (c.vrsta != 24 || c.parnaRaven != c.izbiraZnacilk)) return 0;
    z.Odpri(1);
    if (!z.ZapriDo(1) || !VeznikovVozel(z, true) || !z.Dodaj(')')) return 0;
    Niti(z);
    D = static_cast<uint16_t>((D & ~0x0002) | 0x0001);
    B = static_cast<uint8_t>((B & ~0x02) | 0x01);
    // Bit 0x08 marks a connective just written; 0x20 or 0x10 tells punctuation from a conjunction.
    // With 'v', 0x06 becomes 0x2C.
    C = static_cast<uint8_t>((C & ~0x03) | 0x08 | (l21 == 'v' ? 0x20 : 0x10));
    A &= ~0x40;
    c.vrsta = 23;
    return 1;
  }

  // d: coordinated adjectives or numerals.
  if (B & 0x04) {
    if (l19 != 'a') return 0;
    if (l21 == 's') z.Ocena(-100000000);
    if ((B & 0x28) || c.vrsta == 8 || c.vrsta == 40 || drugaRaven) return 0;
    if (l17 == 'p' && l21 != 'v' && std::strncmp(z.Besedilo(), "(-PFR:(-DPF:(-PZA", 17) == 0) return 0;
    if (!VeznikovVozel(z, false) || !z.Dodaj(')')) return 0;
    Niti(z);
    D = static_cast<uint16_t>((D & ~0x0002) | 0x0001);
    C &= ~0x02;
    B = static_cast<uint8_t>((B & ~0x02) | 0x08 | (l21 == 'v' || l17 == 'i' ? 0x40 : 0));
    A &= ~0x40;
    // The count has to be read before the reset on the next line.
    if (c.steviloClenov > 1) z.F(14) = 'f';
    c.steviloClenov = 0;
    return 1;
  }

  // e: adjectives open.
  if (C & 0x04) {
    if (l19 != 'a') return 0;
    if (l21 == 's') z.Ocena(-100000000);
    if ((C & 0x08) || c.vrsta == 8 || drugaRaven) return 0;
    if (!VeznikovVozel(z, false) || !z.Dodaj(')')) return 0;
    Niti(z);
    D = static_cast<uint16_t>((D & ~0x0002) | 0x0001);
    B = static_cast<uint8_t>((B & ~0x02) | 0x01);
    C = static_cast<uint8_t>((C & ~0x03) | 0x08 | (l21 == 'v' ? 0x20 : 0x10));
    A &= ~0x40;
    return 1;
  }

  // f: coordinated nouns.
  const int32_t st = c.vrsta;
  if (!(D & 0x0004) && D != 0x0003 && D != 0x0803) return 0;
  if (!(Med(st, {10, 11, 12, 13, 18, 19, 22, 40, 46}) || (Med(st, {4, 39}) && z.Jezik() != TJT_JEZIK_EN)))
    return 0;
  if (c.znakPredloga || std::strncmp(z.Besedilo(), "(+PZV:", 6) == 0 || l17 == 'p' || (D & 0x0008)) return 0;
  if (Med(st, {4, 39}) && !z.Vsebuje("IGP")) return 0;
  // m chooses the node's mark: 0 for the ordinary vrsta values and for 13 before punctuation, -1
  // for 4 and 39 with letter 21 'n' or 'v', 1 for what is left, such as 13 with 's', which also
  // costs 12000000.
  int32_t m = 0;
  if ((st == 13 && l21 == 'v') || !Med(st, {4, 13, 39})) {
    m = 0;
  } else if (Med(st, {4, 39}) && (l21 == 'n' || l21 == 'v')) {
    m = -1;
  } else {
    z.Ocena(-12000000);
    m = 1;
  }
  if (l19 != 'a') return 0;
  c.znakVeznika = l21 == 'v' ? 1 : 6;
  LeviVeznik(z);
  c.vrsta = 14;
  z.OdpriApozicijo();
  // The second word of a pair may sit at the first word's izbiraZnacilk or one above, and the
  // depth must be exactly two more than recorded: 1 then needs 3 now. Globina is read after
  // OdpriApozicijo has run.
  if (d == 'd' && !((c.parnaRaven == c.izbiraZnacilk || c.parnaRaven + 1 == c.izbiraZnacilk) &&
                    z.Globina() == c.parnaGlobina + 2))
    return 0;
  if (!z.ZapriDo(1)) return 0;
  if (l21 == 'v') {
    if (!z.Dodaj(",(-LOCvv:") || !z.List(-1, 0)) return 0;
  } else {
    if (!z.Dodaj(",(-VEZn") || !z.Dodaj(l17) || !z.Dodaj('-')) return 0;
    if (l21 == 'n' && m != -1) {
      if (c.razred == 5) {
        z.Ocena(60500000);
      } else {
        if (l17 == 'a' && d == '-' && z.Beseda(z.u.zacetek + 1, "ali")) return 0;
        if (!z.Dodaj(';')) return 0;
        if (d != 'd') z.Ocena(-450000000);
        if (c.znacilke3[1] == 'd') z.Ocena(-450000000);
      }
    } else if (c.razred == 5 && m == -1) {
      z.Ocena(60500000);
    } else if (m < 1) {
      if (c.razred == 5 || !z.Dodaj(':')) return 0;
    } else {
      if (!z.Dodaj('!')) return 0;
      z.Ocena(-660000000);
    }
    // No fixed score is passed, so a pair closed here is scored by c.ocena.
    if (!VeznikovList(z, nullptr)) return 0;
  }
  if (!z.Dodaj(')') || !z.Dodaj(",(-DSF:")) return 0;
  ++c.odprtihOklepajev;
  c.znacilke3[11] = l17;
  // Clears 0x0813 and sets 0x000C plus the kind of link: 0x0003 becomes 0x004C after punctuation
  // and 0x002C after letter 21 'n'. Bit 0x0008 then refuses another noun link until it is cleared.
  D = static_cast<uint16_t>((D & ~0x0813) | 0x000C | (l21 == 'v' ? 0x0040 : l21 == 's' ? 0x8020 : 0x0020));
  Niti(z);
  B = 0;
  C = 0;
  c.steviloClenov = 0;
  A = static_cast<uint8_t>((A & ~0x50) | 0x01);
  return 1;
}
