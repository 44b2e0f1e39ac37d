// JzAnaliza1::DodajBesedoZvezi: a stored constituent (the member) extends
// the phrase built so far. The general checks and the first-member rule
// come first, then the rule groups in a fixed order: prepositional and
// connective complements, the possessive wrapper and the numeral with an
// "IRR" node, name continuation and juxtaposed members, then the dispatch
// on the phrase's step code (heads, final members, modifiers and
// attributes, coordination, adverbial chains, clause-like, numeral,
// possessive and quantity groups). Every rule that accepts builds one
// candidate, a copy of the phrase, and stores it, searches on from it, or
// both; the phrase passed in is never written. The shared frame is in
// clanizveze.h, the modifiers in clanizvezedolocila.cpp, the possessive and
// quantity groups in clanizvezekolicine.cpp.
#include <cstdint>
#include <cstring>

#include "base/jedro/status.h"
#include "base/zbirke/tabela.h"
#include "lang/codec/znaki.h"
#include "lang/parser/analiza1.h"
#include "lang/parser/clanizveze.h"
#include "lang/parser/drevo.h"
#include "lang/parser/pisanje.h"
#include "lang/parser/znacilke.h"
#include "lang/parser/zvezeskupno.h"
#include "lang/records/podatkibesedila.h"

using zveze::Med;

using namespace clanizveze;

namespace {

// Makes the member a "(-JED:" node beside the group that starts at mestoVstavljanja. The caller
// comes here for a member of raven 0 while the phrase has step code 0, bit 0x04 in zastavice2 and
// neither 0x01 nor 0x04 in zastavice4. It stops afterwards whatever the answer, so a refusal here
// means no later rule tries this pair.
bool PrvaZveza(const KorakClana &k) {
  const T_STANJE_ANALIZE_S &S = k.S;
  const T_SESTAVNIK &j = k.j;
  if ((S.zastavice & 0x04) || S.zakljucena || !(S.zastavice & 0x01) || k.ZS(14) == 's' ||
      ((S.zastavice & 0x40) && S.mestoVstavljanja != 0) || k.ZJ(3) == 'R' || (j.pomenskeZastavice & 0x0001))
    return false;
  k.Kopiraj();
  T_STANJE_ANALIZE_S *C = k.C;
  // The insertion opens two brackets in front of the group and the added sign closes one, the
  // group itself, so odprtihOklepajev grows by one and not by two. The "(-JED:" node added next is
  // opened and closed again and leaves the count as it is.
  if (!k.Vstavi(C->mestoVstavljanja, "(-SFR:(-DSF:") || !k.DodajZnak(')')) return false;
  ++C->odprtihOklepajev;
  if (!k.Dodaj(",(-JED:") || !k.DodajClana() || !k.ZapriClana() || !k.DodajZnak(')')) return false;
  // The candidate's singular letter is raised to the member's 'd' before Zdruzi runs, since the
  // unification would otherwise meet 'e' against 'd' and refuse the pair.
  if (k.a.jezik == 0 && (S.zastavice4 & 0x0200) && k.SVsebuje("(-PRK") && k.ZC(2) == 'e' && k.ZJ(2) == 'd')
    k.ZC(2) = 'd';
  if (!k.Zdruzi()) return false;
  if (C->vrsta == 6) C->vrsta = 0;
  C->zastavice4 |= 0x0004 | 0x0002;
  C->zastavice |= 0x01;
  C->ocena += k.SVsebuje("PRK") ? -5000000 : -9200000;
  C->pomenskeZastavice |= j.pomenskeZastavice;
  k.Shrani(j.globina);
  return true;
}

// Prepositional and connective complements. The result says whether the
// operation ends here.
bool PravilaPredlogov(const KorakClana &k) {
  const T_STANJE_ANALIZE_S &S = k.S;
  const T_SESTAVNIK &j = k.j;
  T_STANJE_ANALIZE_S *C = k.C;
  const int32_t L = k.a.jezik;
  const bool imaPrp = k.JVsebuje("(-PRP");
  // Step code 38 exists for this rule alone and is bound to it. With code 10 the rule has to be
  // earned by a "(-PRP" or "(-VEZn" node in the member, and bit 0x10 in the phrase's zastavice2
  // blocks it.
  bool praviloA = S.vrsta == 38;
  if (S.vrsta == 10 && j.raven == 0 && (j.zastavice2 & 0x02)) {
    if (L == 10 && !imaPrp)
      praviloA = false;
    else if (!(S.zastavice2 & 0x10) && (imaPrp || k.JVsebuje("(-VEZn")))
      praviloA = true;
  }
  if (praviloA) {
    // From here on each refusal answers true: once the rule has claimed the pair, the later groups
    // must not try the same member in another way.
    if (!(S.zastavice4 & 0x0004) || S.zakljucena || !(S.zastavice & 0x01) ||
        !(imaPrp || k.JVsebuje("(-VEZn")) || !(j.zastavice2 & 0x02) || j.raven != 0)
      return true;
    k.Kopiraj();
    if (!k.Zdruzi()) return true;
    // A comma separates siblings, so it is written only when the phrase already has text; an empty
    // phrase would otherwise begin with a separator.
    if (S.dolzinaBesedila != 0 && !k.DodajZnak(',')) return true;
    if (S.vrsta == 10) {
      if (L != 10) {
        if (k.ZS(17) == 'i' && k.ZS(3) == 0) return true;
        C->ocena -= 1000000000;
      }
      // The candidate's text is kept by its length, so it has to be terminated before CVsebuje
      // searches it as a string. The same pairing comes back wherever a finished part of the
      // candidate is searched.
      k.Zakljuci();
      if (k.CVsebuje("(-SAZ")) return true;
      if (!(k.JZacne("(-PFR:(-DPF:(-PRVp") && imaPrp)) {
        if (k.JVsebuje("(-STVga")) return true;
        // Outside language 10 a member that is not the plain preposition group must have a
        // distance of exactly 3 between zacetek and konecSkupine, for instance 4 and 7.
        if (L != 10 && j.konecSkupine - j.zacetek != 3) return true;
      }
      if (!k.Dodaj(L == 10 ? "(-LOCiv:[])," : "(-LOCiv;[]),")) return true;
    } else if (imaPrp) {
      C->ocena += 30000000;
    }
    if (!k.DodajClana() || !k.ZapriClana()) return true;
    // The scores add up along the path. Outside language 10, step code 10 ends at -1000000000 -
    // 80005000 = -1080005000, while step code 38 with a "(-PRP" node ends at 30000000 - 80005000 =
    // -50005000, so the same member is far cheaper where the phrase was waiting for it.
    C->ocena -= L == 10 ? 10000 : 80005000;
    if (L != 10) C->vrsta = 4;
    C->pomenskeZastavice |= j.pomenskeZastavice;
    k.Shrani(j.globina);
    return true;
  }
  // The Slovenian adverbial built around a "PRZ" node.
  if (S.vrsta != 10 || j.raven != 0 || !(j.zastavice2 & 0x02) || L != 0 || j.razred != 1) return false;
  // A member with another opening is left to the later rules with false. After this line the pair
  // belongs to the adverbial rule and each further refusal ends the operation.
  if (!k.JZacne("(-PFR:(-DPF:(-SVPo:(-SFR:(-DSF:(-JED:(-PRZ") || (S.zastavice2 & 0x10)) return false;
  if (!(S.zastavice4 & 0x0004) || S.zakljucena || !(S.zastavice & 0x01)) return true;
  k.Kopiraj();
  if (!k.Zdruzi()) return true;
  if (S.dolzinaBesedila != 0 && !k.DodajZnak(',')) return true;
  C->ocena -= 1000;
  k.Zakljuci();
  if (k.CVsebuje("(-SAZ")) return true;
  if (!k.DodajClana() || !k.ZapriClana()) return true;
  // The stored unit keeps step code 10 but takes razred 1, the class by which this rule itself
  // recognises an adverbial member.
  C->vrsta = 10;
  C->razred = 1;
  C->crkaZnaka = 'l';
  C->pomenskeZastavice |= j.pomenskeZastavice;
  k.Shrani(j.globina);
  return true;
}

// The possessive wrapper and the numeral with an "IRR" node: true when the
// operation ends.
bool PravilaOvoja(const KorakClana &k) {
  const T_STANJE_ANALIZE_S &S = k.S;
  const T_SESTAVNIK &j = k.j;
  T_STANJE_ANALIZE_S *C = k.C;
  const int32_t L = k.a.jezik;
  // Albanian: an adjective member that differs in gender or number only,
  // with the override written behind its first code.
  if (L == 10 && S.vrsta == 10 && k.a.VrniLastnostJezika(11) != 0 && (S.zastavice4 & 0x0002) &&
      (j.zastavice2 & 0x04) && j.zastavice4 == 0) {
    if (!(S.zastavice4 & 0x0004) || !(S.zastavice & 0x01)) return true;
    // The opening is exactly 23 characters long, so the length test has to come before the
    // comparison. A phrase that starts this way is excused from the refusal on letter 10.
    const bool pfr = S.dolzinaBesedila >= 23 && std::memcmp(S.besedilo, "(-SFR:(-DSF:(-PFR:(-DPF", 23) == 0;
    if ((k.ZS(10) == 's' && !pfr) || j.raven != 0) return true;
    if (k.SVsebuje("(-SAZ") || k.SVsebuje("(-OSZ") || k.JVsebuje("(-STVg") || k.ZJ(10) == 's') return true;
    k.Kopiraj();
    char znak = 0;
    // A failed unification is not final here. The two letters are read from the candidate first,
    // then a fresh copy drops whatever the failed attempt left behind, the one differing letter is
    // set to the member's value, and the unification runs again. A second difference still rejects
    // the pair.
    if (!k.Zdruzi()) {
      const char g = k.ZC(1), n = k.ZC(2);
      if ((g == 'm' && k.ZJ(1) == 'z') || (g == 'z' && k.ZJ(1) == 'm')) {
        k.Kopiraj();
        k.ZC(1) = k.ZJ(1);
        znak = ';';
      } else if ((n == 'e' && k.ZJ(2) == 'm') || (n == 'm' && k.ZJ(2) == 'e')) {
        k.Kopiraj();
        k.ZC(2) = k.ZJ(2);
        znak = '!';
      } else {
        return true;
      }
      if (!k.Zdruzi()) return true;
    }
    if (S.dolzinaBesedila != 0 && !k.DodajZnak(',')) return true;
    // Remembers where the member's text will begin, because the override sign has to be written
    // into that text after it has been appended.
    uint64_t p = C->dolzinaBesedila;
    if (!k.DodajClana()) return true;
    if (znak) {
      k.Zakljuci();
      // Up to two leading "CLN" nodes are stepped over, each by the length of its subtree plus one
      // for the comma behind it. In a node such as "(-PFR:" the code stands at offsets 2 to 4 and
      // the sign at 5, so p + 5 turns it into "(-PFR;" or "(-PFR!".
      for (int n = 0; n < 2; ++n)
        if (p + 5 <= C->dolzinaBesedila && std::memcmp(C->besedilo + p + 2, "CLN", 3) == 0)
          p += static_cast<uint64_t>(DolzinaPoddrevesa(C->besedilo + p, 0)) + 1;
      if (p + 5 >= C->dolzinaBesedila) return true;
      C->besedilo[p + 5] = znak;
      C->ocena -= 15000000;
    }
    if (!k.ZapriClana()) return true;
    C->ocena += 1000000;
    C->pomenskeZastavice |= j.pomenskeZastavice;
    // The unit is stored while it still has step code 10; code 40 is set afterwards and counts
    // only for the search that goes on. In language 10 the dispatch sends code 40 to the modifier
    // rules.
    k.Shrani(j.globina);
    C->vrsta = 40;
    k.Nadaljuj();
    return true;
  }
  // The possessive wrapper.
  if (S.vrsta == 10 && (S.zastavice5 & 0x0020) && (S.zastavice4 & 0x0002) && j.raven == 0 &&
      (j.zastavice4 & 0x1002) == 0x0002 && j.izbiraZnacilk == 0) {
    const char c = k.ZJ(3);
    // Language property 19 chooses whether letter 3 of the member must be 'r' or 'i'. A letter
    // that is open or missing fits both.
    const char pricakovan = k.a.VrniLastnostJezika(19) ? 'r' : 'i';
    bool velja = c == pricakovan || c == '-' || c == 0;
    if (velja && L == 2 && !(S.pomenskeZastavice & 0x0001)) velja = false;
    if (velja && (j.pomenskeZastavice & 0x0001)) velja = false;
    // Without bit 0x0001 the number letter has to suit the text: "(-VPRpo" under "(-DPF:" needs
    // 'm', "(-PRKo:" there takes any number, and everything else needs 'e'.
    if (velja && !(S.pomenskeZastavice & 0x0001)) {
      const bool vpr = k.SVsebuje("(-DPF:(-VPRpo");
      if (vpr && k.ZS(2) != 'm') velja = false;
      if (!vpr && !k.SVsebuje("(-DPF:(-PRKo:") && k.ZS(2) != 'e') velja = false;
    }
    if (velja && L == 0 && k.SVsebuje("(-PZAc")) velja = false;
    if (velja) {
      k.Kopiraj();
      // The phrase is closed completely before it is wrapped, since it becomes the content of one
      // "PKO" node. The wrapper opens SFR, DSF and PKO; the next text closes PKO, and the last two
      // signs close JED and DSF. Only SFR stays open, which is why the count is set to 1.
      for (int32_t n = 0; n < C->odprtihOklepajev; ++n)
        if (!k.DodajZnak(')')) return true;
      if (!k.Vstavi(0, "(-SFR:(-DSF:(-PKO:")) return true;
      if (!k.Dodaj("),(-JED:") || !k.DodajClana() || !k.ZapriClana() || !k.Dodaj("))")) return true;
      C->odprtihOklepajev = 1;
      // The search has already added the member's score to S: once more.
      C->ocena += j.ocena;
      const bool sibka = !(S.pomenskeZastavice & 0x0001) || (S.zastavice4 & 0x0180);
      if (sibka)
        C->ocena += L == 0 ? -100000 : -500000;
      else
        C->ocena += L == 2 ? 40000000 : L == 0 ? 10000000 : 1000000;
      k.Shrani(j.globina);
      C->vrsta = 19;
      k.Nadaljuj();
      // A weak wrapper is one reading among several, so the rules below and the dispatch may still
      // try the member. A strong one ends the operation.
      if (!sibka) return true;
    }
  }
  // A numeral of kind 26 with an "IRR" node joins an empty phrase.
  if (j.raven == 26 && S.vrsta == 0 && !(S.zastavice2 & 0x04) && !(S.zastavice4 & 0x0004) &&
      (S.zastavice3 & 0x05) == 0x04) {
    if (k.ZS(13) != 'm') return true;
    const char *irr = std::strstr(k.jt, "(-IRR");
    if (!irr) return true;
    // Five characters are the length of "(-IRR", so the offset points at the first letter behind
    // the code. In "(-IRRao" prva becomes 'a' and druga 'o'.
    const uint64_t o = static_cast<uint64_t>(irr - k.jt) + 5;
    const char prva = ZnakBesedila(k.jt, k.jn, static_cast<int64_t>(o));
    const char druga = ZnakBesedila(k.jt, k.jn, static_cast<int64_t>(o) + 1);
    const char f15 = k.ZS(15);
    // An open letter 15 accepts 'o' or 'e' as the second letter; a set one must be matched
    // exactly. The first letter is not tested but becomes letter 13 of the candidate.
    if (f15 == '-' ? (druga != 'o' && druga != 'e') : druga != f15) return true;
    k.Kopiraj();
    if (!k.Dodaj(",(-IGR:")) return true;
    if (!k.VgnezdiClana()) return true;
    if (!k.DodajZnak(')')) return true;
    k.ZC(13) = prva;
    C->zastavice3 |= 0x02 | 0x01;
    C->zastavice2 |= 0x01;
    C->zastavice4 |= 0x0001;
    if (j.zastavice & 0x04) C->zastavice |= 0x04;
    C->pomenskeZastavice |= j.pomenskeZastavice;
    k.Shrani(j.globina);
  }
  // The numeral rule also arrives here after it has stored its candidate, so a success does not
  // end the operation as the refusals above it do.
  return false;
}

// A letter that says something: the unification writes "-" for a letter
// a unit leaves open (a preposition's gender), which agrees with any.
bool Postavljena(char c) { return !zveze::Odprta(c); }

// Step codes 7 and 28: the nominal head.
void Glava(const KorakClana &k) {
  const T_STANJE_ANALIZE_S &S = k.S;
  const T_SESTAVNIK &j = k.j;
  T_STANJE_ANALIZE_S *C = k.C;
  if (!(j.zastavice4 & 0x0002) || !H5(j.razred) || S.zakljucena || j.raven != 0 || (j.zastavice4 & 0x1000) ||
      (S.zastavice4 & 0x0001))
    return;
  // A member with nested levels agrees through its inner letters in znacilke2, any other through
  // znacilke1. These arrays count from 0 while ZS, ZJ and ZC count from 1, so jz[2] is compared
  // with ZS(3).
  const bool gnezden = j.izbiraZnacilk > 0;
  const char *jz = gnezden ? j.znacilke2 : j.znacilke1;
  const char spol = jz[0], sklon = jz[2], z6 = jz[5];
  if (Postavljena(spol) && Postavljena(k.ZS(1)) && spol != k.ZS(1)) return;
  if (Postavljena(sklon) && Postavljena(k.ZS(3)) && sklon != k.ZS(3)) return;
  // This test is stricter than the two above: when the phrase has letter 6 set, an open letter in
  // the member is a mismatch as well.
  if (Postavljena(k.ZS(6)) && k.ZS(6) != z6) return;
  // A stored constituent keeps twelve inner letters, so no inner letter 17.
  if (S.vrsta == 28 && k.JZacne("(-SFR:(-DSF:(-JED:(-OSZ")) return;
  if (j.razred == 1 && S.izbiraZnacilk > 0) return;
  k.Kopiraj();
  // The member's nested levels are stacked on top of the phrase's own. With one level in the
  // phrase and two in the member, of which the second has its bit set, the loop sets bit 2 and
  // ends at three levels. The limits of 16 keep the shifts inside the 16-bit mask.
  for (int32_t n = 0; n < j.izbiraZnacilk; ++n) {
    if (n < 16 && (j.bitiRavni & (1u << n)) && C->izbiraZnacilk < 16)
      C->bitiRavni = static_cast<uint16_t>(C->bitiRavni | (1u << C->izbiraZnacilk));
    ++C->izbiraZnacilk;
  }
  if (!k.DodajZnak(',') || !k.DodajClana()) return;
  if ((S.zastavice & 0x08) && k.JVsebuje("(-DSF:(-SFR:")) C->ocena += 19990000;
  if (!k.ZapriClana()) return;
  k.PodedujRazred();
  C->pomenskeZastavice |= j.pomenskeZastavice & 0x0008;
  C->znakZaprtja = j.znakZaprtja;
  // Bits 0x0080, 0x0100 and 0x0200 of the member pass into the phrase only when the phrase has
  // 0x08 in zastavice. The score tests below read the member's own bits, so they still see what
  // was masked out here.
  const uint16_t d = (S.zastavice & 0x08) ? j.zastavice4 : static_cast<uint16_t>(j.zastavice4 & ~0x0380);
  C->zastavice4 |= d | 0x0002;
  if (sklon == 'i') C->ocena += 1000;
  if ((C->zastavice4 & 0x0400) && (j.zastavice4 & 0x0080)) C->ocena += 1000;
  if ((j.zastavice & 0x40) && !(j.zastavice4 & 0x0200)) C->ocena -= 10000000;
  std::memcpy(C->znacilke1, C->znacilke2, 12);
  const bool razred79 = j.razred == 7 || j.razred == 9;
  if (razred79) C->vrsta = 13;
  // Storing comes before the step code for the search is chosen. Apart from classes 7 and 9, which
  // already have 13, the stored unit therefore keeps the code the phrase came with, and 18 or 46
  // exists only for the members that follow.
  k.Shrani(0);
  if (k.CZacne("(-PZV") || k.CZacne("(+PZV")) return;
  if (razred79)
    C->vrsta = 13;
  else if (k.a.jezik == 10 && j.zacetek >= 1 && k.a.JeBeseda(j.zacetek - 1, "p&euml;r"))
    C->vrsta = 46;
  else
    C->vrsta = 18;
  // One nested level is closed before the search goes on, so that the next member attaches to the
  // outer node and agrees with the outer letters. The unit stored above is not affected.
  if (C->odprtihOklepajev > 2 && C->izbiraZnacilk > 0) {
    if (!k.DodajZnak(')')) return;
    --C->odprtihOklepajev;
    --C->izbiraZnacilk;
    std::memcpy(C->znacilke1, C->znacilke2, 12);
  }
  k.Nadaljuj();
}

// Step codes 34 and 35: a final member makes a phrase of kind 24.
void KoncniClan(const KorakClana &k) {
  const T_STANJE_ANALIZE_S &S = k.S;
  const T_SESTAVNIK &j = k.j;
  T_STANJE_ANALIZE_S *C = k.C;
  if (S.vrsta == 34) {
    if (!(j.zastavice4 & 0x0002) || !H5(j.razred) || S.zakljucena || j.raven != 0 ||
        (j.zastavice4 & 0x1000) || (S.zastavice4 & 0x0001))
      return;
    // Step code 34 checks letters 3 and 6 like the nominal head but leaves out gender. Step code
    // 35 checks no letters and asks only for an outer kind, 1 to 9 or from 200 up.
    if (Postavljena(k.ZJ(3)) && Postavljena(k.ZS(3)) && k.ZJ(3) != k.ZS(3)) return;
    if (Postavljena(k.ZS(6)) && k.ZS(6) != k.ZJ(6)) return;
  } else if (!((j.raven >= 1 && j.raven <= 9) || j.raven >= 200) || !H6(j.razred)) {
    return;
  }
  k.Kopiraj();
  if (!k.DodajZnak(',') || !k.DodajClana() || !k.ZapriClana()) return;
  k.PodedujRazred();
  C->pomenskeZastavice |= j.pomenskeZastavice & 0x0008;
  C->znakZaprtja = j.znakZaprtja;
  // Kind 24 is what sends the finished unit to the possessive group when it later comes in as a
  // member itself. It is stored with step code 0 and not searched on from here.
  C->raven = 24;
  if (S.vrsta == 34) {
    C->ocena += 2000000;
    if (k.ZJ(3) == 'i') C->ocena += 1000;
  } else {
    // For step code 35 the flags are replaced, not extended, so nothing of the phrase's earlier
    // state in these two fields is carried into the new unit.
    C->zastavice = 0x01;
    C->zastavice2 = 0x06;
    C->ocena += 90000000;
  }
  C->vrsta = 0;
  k.Shrani(0);
}

// Step code 43: a genitive or adverbial member takes the phrase in.
void PrevzemClana(const KorakClana &k) {
  const T_STANJE_ANALIZE_S &S = k.S;
  const T_SESTAVNIK &j = k.j;
  T_STANJE_ANALIZE_S *C = k.C;
  if (!(j.zastavice4 & 0x0002) || !H5(j.razred) || (j.zastavice & 0x08) || S.zakljucena || j.raven != 0 ||
      (j.zastavice4 & 0x1000) || (S.zastavice4 & 0x0001))
    return;
  if (k.ZJ(3) != 'r' && k.ZJ(3) != '-') return;
  if (k.JVsebuje("(-SFR:(-DSF:(-PFR:(-DPF:(-PRVo-") || k.JVsebuje("(-SFR:(-DSF:(-PFR!(-DPF:(-PRVo-")) return;
  k.Kopiraj();
  // The old letter 3 is saved in letter 4 before 'R' takes its place; the other order would lose
  // it. The 'R' matters later: the first-member and juxtaposition rules refuse such a member, and
  // coordination then wants the first four letters equal.
  k.ZC(4) = k.ZC(3);
  k.ZC(3) = 'R';
  if (j.zastavice4 & 0x0060) {
    // The sign behind the text's first code.
    if (C->dolzinaBesedila < 6) return;
    C->besedilo[5] = ';';
    C->ocena -= 10000;
  }
  // Both texts come under one pair of heads: the pair is inserted before the phrase, and the
  // member follows without its own first twelve characters, the length of "(-SFR:(-DSF:".
  if (k.JZacne("(-SFR:(-DSF:")) {
    if (!k.Vstavi(0, "(-SFR:(-DSF:") || !k.DodajZnak(',') || !k.DodajClana(12)) return;
  } else {
    C->dolzinaBesedila = 0;
    if (!k.DodajClana()) return;
  }
  // The inserted heads stand in for the pair cut from the member, so the member's own bracket
  // count holds for the result. ZapriClana is not called, and the member's nodes stay open for
  // what follows.
  C->odprtihOklepajev = j.odprtihOklepajev;
  C->razred = j.razred;
  C->pomenskeZastavice = j.pomenskeZastavice;
  C->znakZaprtja = j.znakZaprtja;
  C->zastavice = j.zastavice;
  C->zastavice2 = j.zastavice2;
  C->zastavice3 = j.zastavice3;
  C->zastavice4 = j.zastavice4;
  C->raven = j.raven;
  if (j.zastaviceVnosa & 0x0100) C->zastavice5 |= 0x0080;
  C->ocena += 10000;
  if (j.pomenskeZastavice & 0x0002) C->ocena -= 1000000000;
  C->vrsta = 19;
  k.Shrani(0);
  k.Nadaljuj();
}

// Step code 14 with a special member: the end of the phrase becomes a new
// "DSF" node behind the member.
void PosebniPriredni(const KorakClana &k) {
  const T_STANJE_ANALIZE_S &S = k.S;
  const T_SESTAVNIK &j = k.j;
  T_STANJE_ANALIZE_S *C = k.C;
  const int32_t L = k.a.jezik;
  if ((L != 0 && L != 6 && L != 10) || !H6(j.razred)) return;
  if (S.zakljucena || (j.pomenskeZastavice & 0x0010) || (j.zastaviceVnosa & 0x0010)) return;
  const char f13 = k.ZJ(13);
  if (L == 10 ? f13 != 'c' : (f13 != 'c' && f13 != 'n')) return;
  if (!(S.zastavice4 & 0x0020) || k.JVsebuje("(-LOCvv")) return;
  k.Kopiraj();
  if (C->dolzinaBesedila < 7) return;
  // Seven characters are the length of ",(-DSF:", the same tail that is written again behind the
  // member. The bracket count stays untouched on the condition that the phrase ends in this tail.
  C->dolzinaBesedila -= 7;
  if (!k.DodajZnak(',') || !k.DodajClana() || !k.ZapriClana() || !k.Dodaj(",(-DSF:")) return;
  C->ocena -= f13 == 'n' ? 1000000000 : 100000;
  C->vrsta = 37;
  C->pomenskeZastavice |= j.pomenskeZastavice;
  // The candidate ends in a "DSF" node that is still empty, so it is searched on but not stored.
  // Code 37 leads the next member to Priredje, which fills the node.
  k.Nadaljuj();
}

// Letter 4 values that must be the same in both conjuncts; Priredje refuses a pair in which just
// one side has them.
bool JeOsebaVarianta(char c) { return c == 'P' || c == 'D'; }

// Step codes 14, 37 and 44: the member is the right conjunct.
void Priredje(const KorakClana &k) {
  const T_STANJE_ANALIZE_S &S = k.S;
  const T_SESTAVNIK &j = k.j;
  T_STANJE_ANALIZE_S *C = k.C;
  const int32_t L = k.a.jezik;
  const char *Lv = S.znacilke3;
  if (!(j.zastavice4 & 0x0002) || !H6(j.razred)) return;
  if ((j.zastavice & 0x08) || S.zakljucena || (j.zastavice4 & 0x1000) || j.raven != 0 ||
      (S.zastavice4 & 0x1000))
    return;
  if ((S.znakZaprtja != 0) != (j.znakZaprtja != 0)) return;
  if (k.SVsebuje("PRZ") || k.JVsebuje("PRZ")) return;
  if ((S.zastavice4 & 0x0040) && !(j.zastavice4 & 0x0060) && k.JVsebuje("OSZ") && !k.JVsebuje("SVP")) return;
  if (S.zastavice4 & 0x0001) return;
  const bool gnezden = j.izbiraZnacilk > 0;
  const char *jz = gnezden ? j.znacilke2 : j.znacilke1;
  if (jz[2] != 0 && Lv[2] != 0 && jz[2] != Lv[2]) return;
  const char p = jz[3], q = Lv[3];
  if ((q == 'P' && p != 'P') || (p == 'P' && q != 'P') || (q == 'D' && p != 'D') || (p == 'D' && q != 'D'))
    return;
  // The letter 'R' marks a member that has taken another phrase in. Its first four letters must
  // equal those of the left conjunct, and the merging of number, gender and letter 4 further down
  // is skipped for it.
  if (!gnezden && k.ZJ(3) == 'R' && std::memcmp(Lv, j.znacilke1, 4) != 0) return;

  k.Kopiraj();
  // The twelve characters cut below are meant to be the "(-SFR:(-DSF:" heads, so a member whose
  // second node is "CLE" is refused. A text with '#' at offset 2 is taken whole instead, and the
  // sign behind its bracket becomes 'n'.
  if (k.JZacne("(-SFR:(-CLE:")) return;
  if (ZnakBesedila(k.jt, k.jn, 2) == '#') {
    const uint64_t q1 = C->dolzinaBesedila;
    if (!k.DodajClana()) return;
    C->besedilo[q1 + 1] = 'n';
  } else {
    if (!k.DodajClana(12)) return;
    if (!k.UrediOklepajeClana()) return;
  }
  const uint16_t sd = S.zastavice4, jd = j.zastavice4;
  // With 0x0040 in the phrase, a member with 0x0040 but not 0x0020 earns 60000000, a member with
  // neither loses 80000000, and a further 600000000 if it contains "SAZk". A member with 0x0020
  // leaves the score as it is.
  if (sd & 0x0040) {
    if ((jd & 0x0040) && !(jd & 0x0020))
      C->ocena += 60000000;
    else if (!(jd & 0x0020)) {
      C->ocena -= 80000000;
      if (k.JVsebuje("SAZk")) C->ocena -= 600000000;
    }
  }
  // If both sides have 0x8000, the loss here and the gain below cancel out, and the bit is removed
  // from the result. If only the phrase has it, the loss stays and so does the bit.
  if (sd & 0x8000) {
    if (jd & 0x0060) return;
    C->ocena -= 800000000;
  }
  if (jd & 0x8000) C->ocena += 800000000;
  uint8_t razred = j.razred;
  if (razred == 8) {
    razred = 0;
    C->ocena += 100000;
  }
  C->razred = razred ? razred : S.razred;
  C->znakZaprtja = j.znakZaprtja;
  C->zastavice4 |= jd | 0x0002;
  if (jd & 0x8000) C->zastavice4 &= static_cast<uint16_t>(~0x8000);
  if (jd & 0x4000) C->ocena -= 80000000;
  C->zastavice4 &= static_cast<uint16_t>(~0x0008);

  // Letter 12 is read from the phrase, not from the candidate, where the next line clears it. The
  // value 'a' switches off the merging of letters for the languages listed below.
  const char A = Lv[11];
  C->znacilke3[11] = 0;
  C->izbiraZnacilk = 0;
  std::memcpy(C->znacilke1, Lv, 11);
  // B remembers whether a second, singular candidate is worth building at the end: 0 for none, 1
  // for a change of number only, 2 when the gender has to go back to 's' as well.
  int B = 0;
  const char jn = jz[1], ln = Lv[1], js = jz[0], ls = Lv[0], jsk = k.ZJ(3);
  const bool pomen40 = ((S.pomenskeZastavice | j.pomenskeZastavice) & 0x0040) != 0;
  auto Oseba = [&]() {
    if (p == 'p' || (p == 'd' && q != 'p'))
      k.ZC(4) = p;
    else if (k.ZC(4) == '-' || k.ZC(4) == 0)
      k.ZC(4) = p;
  };
  if (jsk != 'R') {
    if (L != 0) {
      if (A != 'a' && Med(L, {1, 2, 4, 6, 10})) {
        if (L == 6) {
          if (jn == 'e' && ln == 'e') {
            k.ZC(2) = 'd';
            if (ls == js && jsk == 'i') B = 1;
          } else {
            k.ZC(2) = 'm';
          }
        } else {
          k.ZC(2) = 'm';
          if (L == 10 && jn == 'e' && ln == 'e' && !pomen40 && ls == js && jsk == 'i') B = 1;
        }
        if ((L == 1 || L == 6) && ls != js) k.ZC(1) = 'm';
        Oseba();
        k.ZC(6) = (jz[5] == 'e' && Lv[5] == 'e') ? 'd' : 'm';
      }
    } else {
      bool W = false;
      char n;
      // In Slovenian two singulars make 'd', or 'm' when bit 0x0040 is set in either meaning
      // field. A singular beside a plural whose letter 4 is 'v' makes 'd' too, and every other
      // pair makes 'm'.
      if (jn == 'e' && ln == 'e') {
        n = pomen40 ? 'm' : 'd';
        W = !pomen40 && ls == js && jsk == 'i';
      } else if (jn == 'e' && ln == 'm' && q == 'v') {
        n = 'd';
      } else if (jn == 'm' && p == 'v' && ln == 'e') {
        n = 'd';
      } else {
        n = 'm';
      }
      k.ZC(2) = n;
      // Different genders give 'm', and so do two 's' singulars that join to 'd'. Thus 'z' with
      // 'z' keeps 'z', while 's' with 's' becomes 'm' with B at 2, so that the singular candidate
      // can return to 's'.
      if (ls != js || (ls == 's' && js == 's' && ln == 'e' && n == 'd'))
        k.ZC(1) = (js == 0 && ls == 'z' && (p == 'p' || p == 'd')) ? 0 : 'm';
      B = (W && ls == 's' && js == 's') ? 2 : W ? 1 : 0;
      if ((JeOsebaVarianta(p) && q != p) || (JeOsebaVarianta(q) && p != q)) return;
      // A 'p' in the member wins. Otherwise 'd' or 'v' beside anything but 'p', or a 'v' in the
      // phrase, gives 'd', so 'v' does not survive the join. The member's letter fills the place
      // only if it is still open.
      if (p == 'p')
        k.ZC(4) = 'p';
      else if (((p == 'd' || p == 'v') && q != 'p') || q == 'v')
        k.ZC(4) = 'd';
      else if (k.ZC(4) == '-' || k.ZC(4) == 0)
        k.ZC(4) = p;
      k.ZC(6) = (jz[5] == 'e' && Lv[5] == 'e' && !pomen40) ? 'd' : 'm';
    }
  }
  char zs[10] = {}, zj[10] = {};
  {
    std::string ts(S.besedilo, S.dolzinaBesedila);
    k.a.IzpeljiZnacilkeSklica(ts.c_str(), zs, k.a.zbirka, 0, 0, 0, 0, 0);
    k.a.IzpeljiZnacilkeSklica(k.jt, zj, k.a.zbirka, 0, 0, 0, 0, 0);
  }
  const char s7 = zs[6], t7 = zj[6];
  // Letter 11 records the meeting of the two derived seventh letters: 'd' against 'n' in either
  // order gives 'x', 'n' with anything else gives 'n', and pairs without 'n' leave the letter
  // alone.
  if (s7 == 'd' && t7 == 'n')
    k.ZC(11) = 'x';
  else if (s7 == 'n')
    k.ZC(11) = t7 == 'd' ? 'x' : 'n';
  else if (s7 != 'd' && t7 == 'n')
    k.ZC(11) = 'n';

  // The unit is stored with code 20, which the entry method refuses to extend, while the search
  // runs with 33. Code 20 is put back afterwards because the singular candidate is built on this
  // same state and stored with it; it relies on Nadaljuj leaving the candidate as it was.
  C->vrsta = 20;
  C->pomenskeZastavice |= j.pomenskeZastavice;
  k.Shrani(k.GlobinaPlus());
  // The search goes on where a following member may join.
  C->vrsta = 33;
  k.Nadaljuj();
  C->vrsta = 20;

  if (B == 0 || (jd & 0x0060) || k.JVsebuje("(-PRK")) return;
  k.ZC(2) = 'e';
  if (B == 2) k.ZC(1) = 's';
  C->ocena -= 4000000;
  k.Zakljuci();
  if (k.CVsebuje("(-IMP")) return;
  // The singular reading needs a conjunction it can be marked on: "(-VEZni" becomes "(-VEZne", or
  // else "(-LOCvv" becomes "(-LOCev". The second way costs another 4000000, 8000000 in all, and
  // with neither node nothing more is stored.
  if (char *v = std::strstr(C->besedilo, "(-VEZni")) {
    v[6] = 'e';
  } else {
    char *l = std::strstr(C->besedilo, "(-LOCvv");
    if (!l) return;
    l[5] = 'e';
    C->ocena -= 4000000;
    C->zastavice5 |= 0x0800;
  }
  k.Shrani(k.GlobinaPlus());
  C->vrsta = 33;
  k.Nadaljuj();
}

// The kinds that the adverbial chains and the final member of step code 35 accept.
bool ZunanjaVrsta(uint8_t r) { return (r >= 1 && r <= 9) || r >= 200; }

// The "PDO" letter of two chained members (x the phrase's, y the
// member's) into r: false when they do not go together. Both may be NUL.
bool ZdruziPdo(char x, char y, uint8_t ravenClana, char &r) {
  // A member of kinds 1 to 9 always makes the result 'c' and joins only a phrase that is 'c'
  // already.
  if (ravenClana >= 1 && ravenClana <= 9) {
    r = 'c';
    return x == 'c';
  }
  if ((x == 'y' && y != 'y') || (y == 'y' && x != 'y')) return false;
  // The marks '?' and '!' give way to a definite letter: '?' with 'c' and 'c' with '?' both give
  // 'c', while 'c' with 'k' fails. Between the two marks '!' wins, and '!' does not accept 'k'.
  if ((x == '!' && y == '?') || (x == '?' && y == '!'))
    r = '!';
  else if (x == y || y == 0 || y == '!' || y == '?')
    r = x;
  else if ((x != '?' && x != '!') || (x == '!' && y == 'k'))
    return false;
  else
    r = y;
  return true;
}

// The merged letter into the candidate and its opening "PDO" node.
void UporabiPdo(const KorakClana &k, char r) {
  T_STANJE_ANALIZE_S *C = k.C;
  k.ZC(13) = r;
  // An open letter (NUL) leaves the node's sign: a NUL would cut the text.
  if (r && k.CZacne("(-PDO") && C->dolzinaBesedila > 5 && C->besedilo[5] != r) {
    C->besedilo[5] = r;
    // A definite letter also replaces the sign behind it, so "(-PDO!:" with 'c' becomes "(-PDOc?".
    if (r != '!' && r != '?' && C->dolzinaBesedila > 6) C->besedilo[6] = '?';
  }
}

// Step code 16: a closed phrase opens to a following adverbial group or
// plain member.
void OdprtaZaPrislov(const KorakClana &k) {
  const T_STANJE_ANALIZE_S &S = k.S;
  const T_SESTAVNIK &j = k.j;
  T_STANJE_ANALIZE_S *C = k.C;
  if (!Med(j.razred, {0, 1, 5}) || (S.zastavice & 0x10) || !S.zakljucena) return;
  if (j.raven >= 200) {
    k.Kopiraj();
    // With 0x40 set, the phrase's last part is wrapped from mestoVstavljanja on and shares one
    // head with the member. The member's own head is therefore cut, 7 characters for "(-PDOc:" and
    // 6 for a head without a letter.
    if (S.zastavice & 0x40) {
      const char glava[] = {'(', '-', 'P', 'D', 'O', k.ZJ(13) ? k.ZJ(13) : '-', ':', 0};
      if (!k.Vstavi(C->mestoVstavljanja, glava) || !k.DodajZnak(',') ||
          !k.DodajClana(k.JZacne("(-PDO") ? 7 : 6))
        return;
    } else if ((C->dolzinaBesedila != 0 && !k.DodajZnak(',')) || !k.DodajClana()) {
      return;
    }
    C->znakZaprtja = j.znakZaprtja;
    // An outer member replaces the phrase's flags and letters, whereas the nominal branch below
    // adds its flags to those present. In both cases the candidate is only searched on, with code
    // 24 or 22.
    C->zastavice = 0;
    C->zastavice4 = 0x0001;
    C->zastavice2 = 0x01;
    C->zastavice3 = 0x01;
    C->raven = j.raven;
    std::memcpy(C->znacilke1, j.znacilke1, 20);
    C->izbiraZnacilk = 0;
    C->vrsta = 24;
  } else if (j.raven == 0) {
    if (!(j.zastavice4 & 0x0002) || (j.zastavice & 0x08) || (S.zastavice4 & 0x0001)) return;
    k.Kopiraj();
    if (S.zastavice & 0x40) {
      if (!k.Vstavi(C->mestoVstavljanja, "(-SFR:") || !k.DodajZnak(',') || !k.DodajClana(6)) return;
    } else if ((C->dolzinaBesedila != 0 && !k.DodajZnak(',')) || !k.DodajClana()) {
      return;
    }
    C->znakZaprtja = j.znakZaprtja;
    C->zastavice4 |= j.zastavice4 | 0x0002;
    std::memcpy(C->znacilke1, j.izbiraZnacilk ? j.znacilke2 : j.znacilke1, 12);
    C->izbiraZnacilk = 0;
    C->zastavice |= 0x01;
    C->zastavice4 |= 0x0004;
    C->vrsta = 22;
  } else {
    return;
  }
  if (!k.UrediOklepajeClana()) return;
  C->odprtihOklepajev = static_cast<int16_t>(C->odprtihOklepajev + 2);
  k.PodedujRazred();
  C->pomenskeZastavice |= j.pomenskeZastavice;
  k.Nadaljuj();
}

// Step code 23: adverbial groups and expressions in a chain.
void VerigaPrislovov(const KorakClana &k) {
  const T_STANJE_ANALIZE_S &S = k.S;
  const T_SESTAVNIK &j = k.j;
  T_STANJE_ANALIZE_S *C = k.C;
  if (!ZunanjaVrsta(j.raven) || !H6(j.razred) || S.zakljucena || !ZunanjaVrsta(S.raven)) return;
  if (j.razred == 1 && k.JVsebuje("(-PRZ") && !(S.razred == 1 && k.SVsebuje("(-PRZ"))) return;
  char r = 0;
  if (!ZdruziPdo(k.ZS(13), k.ZJ(13), j.raven, r)) return;
  k.Kopiraj();
  UporabiPdo(k, r);
  bool W = false;
  // The last bracket in the text belongs to the node opened last. If that is a "LOC" node, the
  // letter behind its code becomes 'w', as from "(-LOCvv" to "(-LOCwv". W then skips the general
  // scores and fixes the class at 5.
  if ((j.raven == 200 || j.raven <= 9) && S.raven != 200 && (S.zastavice3 & 0x20)) {
    k.Zakljuci();
    char *zadnji = std::strrchr(C->besedilo, '(');
    if (zadnji && std::strncmp(zadnji + 2, "LOC", 3) == 0 && zadnji[5]) {
      zadnji[5] = 'w';
      W = true;
    }
  }
  // Seven characters are the length of a head such as "(-PDOc:"; without it the member joins the
  // phrase's own node.
  if (!k.DodajZnak(',') || !k.DodajClana(7) || !k.ZapriClana()) return;
  k.Zakljuci();
  C->odprtihOklepajev = 0;
  if (!W) {
    if ((S.zastavice3 & 0x20) && !(j.zastavice3 & 0x10))
      C->ocena += (j.zastavice3 & 0x20) ? 60000000 : -80000000;
    else if (j.raven == 202 && S.raven == 202)
      C->ocena += 40000000;
  }
  if (j.raven == 200 && S.raven == 200 && k.JZacne("(-PDOc:(-XLEa") && S.dolzinaBesedila >= 13 &&
      std::memcmp(S.besedilo, "(-PDOc:(-XLEa", 13) == 0) {
    C->ocena += 100000000;
    // Characters 16 and 22 to 24, counted from 1.
    if (ZnakBesedila(S.besedilo, S.dolzinaBesedila, 15) == ZnakBesedila(k.jt, k.jn, 15) &&
        ZnakBesedila(S.besedilo, S.dolzinaBesedila, 15) != 0 &&
        ZnakBesedila(S.besedilo, S.dolzinaBesedila, 21) == '-' && ZnakBesedila(k.jt, k.jn, 21) != '-' &&
        ZnakBesedila(k.jt, k.jn, 23) != 0 && C->dolzinaBesedila >= 24) {
      // Offsets taken from the phrase still fit the candidate, since the changes so far overwrite
      // in place and the member was appended behind. The three characters replace the phrase's
      // open '-' part, the first one in upper case, and the total gain is 300000000.
      for (int n = 21; n < 24; ++n) C->besedilo[n] = k.jt[n];
      if (C->besedilo[21] >= 'a' && C->besedilo[21] <= 'z')
        C->besedilo[21] = static_cast<char>(C->besedilo[21] - 32);
      C->ocena += 200000000;
    }
  }
  uint8_t razred = j.razred;
  // Class 8 earns a small bonus and then counts as 0, and a class of 0 falls back to the phrase's
  // own class.
  if (razred == 8) {
    razred = 0;
    C->ocena += 100000;
  }
  C->razred = razred ? razred : S.razred;
  if (W) C->razred = 5;
  if (j.zastavice3 & 0x40) C->ocena -= 80000000;
  C->vrsta = 20;
  C->pomenskeZastavice |= j.pomenskeZastavice;
  k.Shrani(0);
}

// Step code 31: a further outer member behind a comma.
void NizPrislovov(const KorakClana &k) {
  const T_STANJE_ANALIZE_S &S = k.S;
  const T_SESTAVNIK &j = k.j;
  T_STANJE_ANALIZE_S *C = k.C;
  if (!ZunanjaVrsta(j.raven) || !H6(j.razred) || !ZunanjaVrsta(S.raven)) return;
  const T_DELOVNA_POVED *dp = k.a.delovnaPoved;
  // The index konec is one past the member's last word, so this looks at the word behind the
  // member, and only inside the current sentence. Without a comma there the member must already
  // have 0x0002 in zastaviceVnosa.
  const bool vejica = dp && j.konec < dp->konec && j.konec < k.a.steviloBesed && k.a.JeBeseda(j.konec, "!,");
  if (!vejica && !(j.zastaviceVnosa & 0x0002)) return;
  char r = 0;
  if (!ZdruziPdo(k.ZS(13), k.ZJ(13), j.raven, r) || ((j.pomenskeZastavice | S.pomenskeZastavice) & 0x0002))
    return;
  k.Kopiraj();
  UporabiPdo(k, r);
  if (!k.DodajZnak(',') || !k.DodajClana(7) || !k.ZapriClana()) return;
  k.Zakljuci();
  C->odprtihOklepajev = 0;
  // Bit 0x0002 marks the result as a series. The test above refuses it on either side, so a series
  // built here is not extended by this rule again.
  C->pomenskeZastavice |= j.pomenskeZastavice | 0x0002;
  if (j.zastaviceVnosa & 0x0002) C->ocena += 550000000;
  C->razred = k.JVsebuje("(-LOCvt") ? 0 : 5;
  C->vrsta = 0;
  k.Shrani(k.GlobinaPlus());
}

// Whether sentence word i begins with an upper-case letter.
bool VelikaZacetnica(const JzAnaliza1 &a, int32_t i) {
  // Sentence positions are shifted by prvaBeseda to reach the input's word tables. Missing input,
  // an index out of range or an empty word counts as not capitalised.
  const int32_t w = a.prvaBeseda + i;
  if (!a.vhod || !a.besediloKosa || i < 0 || w < 0 || w >= a.vhod->steviloBesed ||
      a.vhod->dolzinaBesede[w] <= 0)
    return false;
  return JeVelikaCrka(a.besediloKosa + a.vhod->odmikBesede[w]);
}

// Step code 32: a capitalised phrase goes on with a capitalised member, as
// a name of several words does.
void NadaljevanjeImena(const KorakClana &k) {
  const T_STANJE_ANALIZE_S &S = k.S;
  const T_SESTAVNIK &j = k.j;
  T_STANJE_ANALIZE_S *C = k.C;
  if (!(j.zastavice4 & 0x0002) || j.razred != 0 || (j.zastavice4 & 0x1000) || j.raven != 0) return;
  if ((j.zastavice4 & 0x0060) == 0x0040 && !(j.zastaviceVnosa & 0x0002)) return;
  if (((j.pomenskeZastavice | S.pomenskeZastavice) & 0x0002) || k.JVsebuje("(-SAZ")) return;
  if (!VelikaZacetnica(k.a, j.zacetek) || !VelikaZacetnica(k.a, k.zacetek)) return;
  const char *z = j.izbiraZnacilk ? j.znacilke2 : j.znacilke1;
  if (z[2] != 0 && z[2] != '-' && z[2] != 'i') return;
  // A stored constituent keeps no inner letter 17.
  if (!j.izbiraZnacilk && j.znacilke1[16] == 'x') return;
  if (z[3] != 't' && k.ZS(4) == 't') return;
  k.Kopiraj();
  if (k.JZacne("(-SFR:(-CLE:")) return;
  if (ZnakBesedila(k.jt, k.jn, 2) == '#') {
    const uint64_t q = C->dolzinaBesedila;
    if (!k.DodajClana()) return;
    C->besedilo[q + 1] = 'n';
  } else if (!k.DodajClana(12) || !k.UrediOklepajeClana()) {
    return;
  }
  (C->izbiraZnacilk ? C->znacilke2 : C->znacilke1)[2] = 'i';
  C->pomenskeZastavice |= j.pomenskeZastavice | 0x0004;
  C->vrsta = 0;
  k.Shrani(k.GlobinaPlus());
}

// The juxtaposition rule: a member beside the phrase without a
// conjunction, as a further conjunct after a separator (step codes 5 and
// 45) or behind a virtual comma. True when the operation ends.
bool Sopostavitev(const KorakClana &k) {
  const T_STANJE_ANALIZE_S &S = k.S;
  const T_SESTAVNIK &j = k.j;
  T_STANJE_ANALIZE_S *C = k.C;
  JzAnaliza1 &a = k.a;
  const int32_t L = a.jezik;
  const uint8_t K = S.vrsta;
  if (k.ZJ(3) == 'R') return false;
  // A is true for a join without a separator, where a virtual comma has to be added. It also
  // decides many answers below: "return !A" ends the operation after a real separator but lets the
  // dispatch try the member when the comma would be virtual.
  bool A = false;
  if (K == 5 || K == 26 || K == 45) {
    A = false;
  } else if (Med(K, {4, 10, 11, 12, 13, 18, 39, 40, 46})) {
    if (!(!S.zakljucena && (S.zastavice4 & 0x0002) && (S.zastavice4 & 0x0060) != 0x0040)) return false;
    if ((K == 4 || K == 39) && !k.SVsebuje("IGP")) return false;
    if ((S.zastavice4 & 0x0800) && S.dolzinaBesedila >= 3 && (K == 18 || K == 46)) return false;
    if (K == 13 && (S.zastavice & 0x08)) return false;
    if (K == 13 && (!k.SVsebuje("PLO") || k.SVsebuje("PZV"))) return false;
    if (!(j.zastavice4 & 0x0020) && !(j.zastaviceVnosa & 0x0002)) return false;
    // A comparison word directly before the member means that it is being compared, not listed.
    // The same holds for "si" in Albanian and, just below, for a Slovenian member that itself
    // opens with one of the listed adverbs or with "in".
    if (L == 0 && (JeBesedaPovedi(a, j.zacetek - 1, "kot") || JeBesedaPovedi(a, j.zacetek - 1, "kakor")))
      return false;
    if (L == 10 && JeBesedaPovedi(a, j.zacetek - 1, "si")) return false;
    if (L == 0) {
      for (const char *w : {"zlasti", "predvsem", "sploh", "in"})
        if (JeBesedaPovedi(a, j.zacetek, w)) return false;
    }
    A = true;
  } else {
    return false;
  }
  // A failed check rejects a conjunct after a separator and leaves an
  // asyndetic candidate to the dispatch.
  const bool zvezdi = (K == 26 || K == 45) && S.znakZaprtja == '*';
  const bool preveri =
      (j.zastavice4 & 0x0002) && (Med(j.razred, {0, 7, 9}) || (zvezdi && j.znakZaprtja == '*')) &&
      !(j.zastavice4 & 0x1000) && j.raven == 0 &&
      ((j.zastavice4 & 0x0060) != 0x0040 || K != 5 || (j.zastaviceVnosa & 0x0002) || k.ZJ(2) == 'e') &&
      !((j.pomenskeZastavice | S.pomenskeZastavice) & 0x0002) && !k.JVsebuje("(-SAZ") &&
      !(j.pomenskeZastavice & 0x0004) && !(S.pomenskeZastavice & 0x0004) && !(zvezdi && j.znakZaprtja != '*');
  bool naslednja = true;
  // The word behind the member can rule the join out: a following "pa" does, and so does a member
  // ending in "kot" unless the next input word has a nonzero class.
  if (preveri && L == 0 && j.konec < a.steviloBesed && a.delovnaPoved && j.konec < a.delovnaPoved->konec) {
    const int32_t w = a.prvaBeseda + j.konec;
    const bool locilo = a.vhod && w < a.vhod->steviloBesed && a.vhod->razredBesede[w] != 0;
    if (a.JeBeseda(j.konec, "pa") || (JeBesedaPovedi(a, j.konec - 1, "kot") && !locilo)) naslednja = false;
  }
  if (!preveri || !naslednja) return !A;

  const char *G = S.izbiraZnacilk ? S.znacilke2 : S.znacilke1;
  const bool gnezden = j.izbiraZnacilk > 0;
  const char *jf = j.znacilke1, *ji = j.znacilke2;
  auto Postavljen = [](char c) { return c != 0 && c != '-'; };
  // NIC is a join with full agreement, B1 one in which the numbers differ, and B2 the exception
  // that skips the agreement tests and rewrites the separator node instead.
  enum { NIC, B1, B2 } B = NIC;
  const bool s5 = K == 5 || K == 45;
  // The "(-OSZn" exception.
  if (!gnezden && jf[2] == 'i' && jf[3] == 't' && !((j.pomenskeZastavice | S.pomenskeZastavice) & 0x0003) &&
      !((S.zastavice4 | j.zastavice4) & 0x0060) && k.SVsebuje("(-OSZn")) {
    if ((G[3] == 'd' || G[3] == 'v') && G[5] == jf[5]) {
      B = B2;
    } else if (G[3] == 'p') {
      if (!(jf[5] == G[5] || (jf[5] == 'e' && G[5] == 'm' && (j.zastaviceVnosa & 0x0008)))) return true;
      bool n7 = false;
      if (ZnakBesedila(k.jt, k.jn, 2) == 'S' && k.JZacne("(-SFR")) {
        char z[10] = {};
        IzpeljiZnacilke(k.jt, z, a.zbirka, 0, 0, 0, 0, 0);
        n7 = z[6] == 'n';
      }
      if (!n7) B = B2;
    }
  }
  if (B != B2) {
    if (!gnezden) {
      if (s5) {
        // With 0x0002 in zastaviceVnosa a member of smaller number may join: 'e' to 'd' or 'm',
        // and 'd' to 'm'. Without it the same pairs become B1 and cost 5000000 later. A phrase in
        // 'e', or 'm' joining 'd', is refused.
        if (jf[1] != G[1]) {
          const bool dovoljen =
              (j.zastaviceVnosa & 0x0002) && ((jf[1] == 'e' && G[1] == 'm') ||
                                              (jf[1] == 'e' && G[1] == 'd') || (jf[1] == 'd' && G[1] == 'm'));
          if (!dovoljen) {
            if (G[1] == 'e' || (jf[1] == 'm' && G[1] == 'd')) return true;
            B = B1;
          }
        }
        if (Postavljen(jf[2]) && Postavljen(G[2]) && jf[2] != G[2]) return true;
      } else if (jf[2] != G[2] && Postavljen(jf[2]) && jf[2] != 'i') {
        return true;
      }
      if (jf[16] == 'x') return true;
      if (Postavljen(jf[3]) && jf[3] != 't' && G[3] == 't') return true;
    } else {
      if (s5) {
        // A nested member may agree through its inner or its outer letters, and one of them is
        // enough. The inner set must also match in gender when the member has 0x0020, and code 45
        // accepts 'i' in place of the phrase's case.
        const bool prvi = ji[1] == G[1] && (ji[0] == G[0] || !(j.zastavice4 & 0x0020)) &&
                          (ji[2] == G[2] || (K == 45 && ji[2] == 'i'));
        const bool drugi = G[1] == jf[1] && (jf[2] == G[2] || (K == 45 && jf[2] == 'i'));
        if (!prvi && !drugi) {
          if (G[1] == 'e' || (ji[1] == 'm' && G[1] == 'd')) return true;
          B = B1;
        }
      } else if (!(ji[2] == G[2] || ji[2] == 'i' || jf[2] == G[2] || jf[2] == 'i')) {
        return true;
      }
      // No inner letter 17 is kept.
      if (ji[3] != 't' && G[3] == 't') return true;
    }
    if (S.zastavice4 & 0x1000) return true;
  }

  k.Kopiraj();
  if (A) {
    if ((S.zastavice4 & 0x0800) && S.dolzinaBesedila > 2 && !Med(K, {4, 11, 13, 39})) {
      // Two closing brackets are taken off the end so that the new member lands inside the
      // reopened nodes, and the count rises by the same two.
      if (OdstraniZaklepaje(C->besedilo, &C->dolzinaBesedila, 2) != 0) return !A;
      C->odprtihOklepajev = static_cast<int16_t>(C->odprtihOklepajev + 2);
      C->zastavice4 &= static_cast<uint16_t>(~0x0800);
    }
    if (!k.Dodaj(",(-LOCwv!)")) return true;
    // The virtual comma costs exactly what a member with 0x0002 in zastaviceVnosa gets back below,
    // so such a series comes out even and any other one stays far behind.
    C->ocena -= 640000000;
    if (K == 13) C->ocena -= 500000000;
  }
  if ((j.zastavice4 & 0x0060) == 0x0040 && s5 && !(j.zastaviceVnosa & 0x0002)) C->ocena -= 10000000;
  if (gnezden && (jf[3] == '-' || (B == NIC && jf[3] == 0))) C->ocena -= 10000000;
  if (s5) {
    char zs[10] = {}, zj[10] = {};
    const std::string ts(S.besedilo, S.dolzinaBesedila);
    a.IzpeljiZnacilkeSklica(ts.c_str(), zs, a.zbirka, 0, 0, 0, 0, 0);
    a.IzpeljiZnacilkeSklica(k.jt, zj, a.zbirka, 0, 0, 0, 0, 0);
    if ((zs[6] == 'd' && zj[6] == 'n') || (zs[6] == 'n' && zj[6] == 'd')) C->ocena -= 10000000;
  }
  // The exception has to find its separator: "(-LOCwv" becomes "(-LOCav". The node may be the
  // virtual comma added just above.
  if (B == B2) {
    k.Zakljuci();
    char *w = std::strstr(C->besedilo, "(-LOCw");
    if (!w || w[6] != 'v') return !A;
    w[5] = 'a';
  }
  if (!k.DodajZnak(',') || !k.DodajClana()) return true;
  // The member is not closed here, so its open brackets are added to the phrase's and a later
  // member can still attach inside it.
  C->odprtihOklepajev = static_cast<int16_t>(C->odprtihOklepajev + j.odprtihOklepajev);
  C->pomenskeZastavice |= j.pomenskeZastavice | 0x0002;
  if (j.zastaviceVnosa & 0x0002)
    C->ocena += 640000000;
  else if (j.pomenskeZastavice & 0x0080)
    C->ocena += 15000000;
  if (B == B1) {
    k.Zakljuci();
    if (k.CVsebuje("(-LOCwd") || ((S.pomenskeZastavice | j.pomenskeZastavice) & 0x0001)) return !A;
    C->ocena -= 5000000;
  } else if (B == B2) {
    C->ocena -= 10000;
    if (S.zastavice4 & 0x1000) C->ocena -= 100000000;
  }
  if (j.razred == 7 || j.razred == 9) C->ocena += 10000000;
  // Code 45 is the end of a series and is only stored, code 26 must go on and is only searched,
  // and the remaining codes do both. These continue with 18 when the member announces more of the
  // series and with 33 otherwise.
  if (K == 45) {
    C->vrsta = 0;
    k.Shrani(k.GlobinaPlus());
  } else if (K == 26) {
    C->vrsta = 27;
    k.Nadaljuj();
  } else {
    C->razred = k.JVsebuje("(-LOCvt") ? 0 : 5;
    C->vrsta = ((j.zastavice4 & 0x0020) || (j.zastaviceVnosa & 0x0002)) ? 18 : 33;
    k.Shrani(k.GlobinaPlus());
    k.Nadaljuj();
  }
  return !A;
}

// Kinds 18, 19 and 25: a clause-like group under "(-JED:(-IGS".
void SkupinaIgs(const KorakClana &k) {
  const T_STANJE_ANALIZE_S &S = k.S;
  const T_SESTAVNIK &j = k.j;
  T_STANJE_ANALIZE_S *C = k.C;
  if ((S.zastavice & 0x04) || (S.zastavice4 & 0x0001) || S.zakljucena || S.raven != 0 || S.vrsta == 3 ||
      (S.zastavice4 & 0x0010))
    return;
  k.Kopiraj();
  k.ZC(17) = 'o';
  const bool skupina = (C->zastavice2 & 0x04) || (C->zastavice3 & 0x04);
  // Four ways lead to a place for the new node: inside the nominal group already open, around a
  // modifier group that is closed first, around the part at mestoVstavljanja, or in newly opened
  // heads. The count follows the brackets, so the second way adds one and the last two add two.
  if ((C->zastavice & 0x01) && (C->zastavice4 & 0x0004)) {
    if (!(C->zastavice4 & 0x0008)) return;
    if (skupina) {
      if (!k.DodajZnak(')')) return;
      --C->odprtihOklepajev;
    }
    if ((skupina || (C->zastavice & 0x10)) && !k.DodajZnak(',')) return;
  } else if ((C->zastavice & 0x01) && skupina) {
    if (k.ZC(14) == 's' || ((C->zastavice & 0x40) && C->mestoVstavljanja != 0)) return;
    if (k.a.jezik == 0 && (C->zastavice2 & 0x04)) C->ocena += 800000;
    if (!k.Vstavi(C->mestoVstavljanja, "(-SFR:(-DSF:") || !k.DodajZnak(')')) return;
    ++C->odprtihOklepajev;
    if (!k.DodajZnak(',')) return;
  } else if ((C->zastavice & 0x01) && (C->zastavice & 0x50)) {
    if (!k.Vstavi(C->mestoVstavljanja, "(-SFR:(-DSF:")) return;
    C->odprtihOklepajev = static_cast<int16_t>(C->odprtihOklepajev + 2);
    if (!k.DodajZnak(',')) return;
  } else {
    if (!k.Dodaj((C->zastavice & 0x01) ? ",(-SFR:(-DSF:" : "(-SFR:(-DSF:")) return;
    C->odprtihOklepajev = static_cast<int16_t>(C->odprtihOklepajev + 2);
  }
  // Kinds 18, 25 and 19 give 'a', 'c' and 'b'. A member of kind 19 with number 'e' yields
  // "(-JED:(-IGSeb:". Both nodes are closed again behind the nested member, so the bracket count
  // does not change.
  const char glava[] = {'(',
                        '-',
                        'J',
                        'E',
                        'D',
                        ':',
                        '(',
                        '-',
                        'I',
                        'G',
                        'S',
                        k.ZJ(2) ? k.ZJ(2) : '-',
                        j.raven == 18   ? 'a'
                        : j.raven == 25 ? 'c'
                                        : 'b',
                        ':',
                        0};
  if (!k.Dodaj(glava)) return;
  if (!k.VgnezdiClana()) return;
  if (!k.Dodaj("))")) return;
  if (!k.Zdruzi()) return;
  k.ZC(11) = 'n';
  if (C->zastavice4 & 0x0068) return;
  std::memset(C->znacilke3, 0, sizeof C->znacilke3);
  if (C->vrsta == 6) C->vrsta = 0;
  C->zastavice4 |= 0x0007;
  C->zastavice |= 0x01;
  C->vrsta = 11;
  C->ocena += 5000000;
  k.Nadaljuj();
  k.Shrani(0);
  // The clause search may now try the unit as a word of its own, whatever
  // the store answered.
  if (k.enota >= 0 && k.enota < k.a.steviloEnot) k.a.enote[k.enota].zastavice |= ENOTA_ZASTAVICA3;
}

// Kinds 12, 14, 17, 22, 28 (and 32 outside a nominal phrase): a numeral in
// a "(-PFR:(-DPF:" group.
void SkupinaStevnika(const KorakClana &k) {
  const T_STANJE_ANALIZE_S &S = k.S;
  const T_SESTAVNIK &j = k.j;
  T_STANJE_ANALIZE_S *C = k.C;
  const uint8_t kv = j.raven;
  if ((S.zastavice & 0x04) || (S.zastavice2 & 0x01) || S.raven != 0) return;
  k.Kopiraj();
  if ((S.zastavice4 & 0x0010) && k.a.VrniLastnostJezika(11) == 0 && !(S.zastavice2 & 0x10)) return;
  const bool gnezden = C->izbiraZnacilk > 0;
  // State of a group that has just received its first item: one item counted, bit 0x04 for an open
  // group, and bit 0x02 only if the phrase has no nested levels.
  auto Zacetek = [&]() {
    C->steviloClenov = 1;
    C->zastavice2 |= 0x04;
    C->zastavice |= 0x01;
    if (!gnezden) C->zastavice2 |= 0x02;
    k.ZC(14) = 'f';
  };
  if (S.zastavice2 & 0x04) {
    // Language property 5 is the largest number of items: with a limit of 3, a third item still
    // joins a group of two and a fourth is refused.
    if (C->steviloClenov >= k.a.VrniLastnostJezika(5) || (C->zastavice3 & 0x04)) return;
    if (C->zastavice & 0x40) {
      if (!(C->zastavice2 & 0x08) || !k.Vstavi(C->mestoVstavljanja, "(-DPF:")) return;
      ++C->odprtihOklepajev;
      if (!k.DodajZnak(',')) return;
      C->zastavice &= static_cast<uint8_t>(~0x40);
      C->mestoVstavljanja = 0;
    } else {
      if (!k.Dodaj(",(-DPF:")) return;
      ++C->odprtihOklepajev;
    }
    ++C->steviloClenov;
    if (C->steviloClenov < 2) {
      if (gnezden)
        C->zastavice2 &= static_cast<uint8_t>(~0x02);
      else
        C->zastavice2 |= 0x02;
    } else {
      k.ZC(14) = 'f';
      C->zastavice2 &= static_cast<uint8_t>(~0x02);
    }
    C->zastavice4 &= static_cast<uint16_t>(~0x0001);
    C->zastavice3 &= static_cast<uint8_t>(~0x01);
    C->zastavice2 &= static_cast<uint8_t>(~0x08);
  } else if (S.zastavice3 & 0x04) {
    return;
  } else if ((S.zastavice & 0x40) && !(S.zastavice4 & 0x000C)) {
    if (S.vrsta == 3 || S.vrsta == 21) C->vrsta = 0;
    if (!k.Vstavi(C->mestoVstavljanja, "(-PFR:(-DPF:")) return;
    C->odprtihOklepajev = static_cast<int16_t>(C->odprtihOklepajev + 2);
    if (!k.DodajZnak(',')) return;
    C->zastavice4 &= static_cast<uint16_t>(~0x0001);
    Zacetek();
  } else {
    // The place where the group begins is recorded so that later rules can insert heads in front
    // of it. After a text of 20 characters the comma makes it 21. Bit 0x10 means that an earlier
    // place must be kept.
    if (C->dolzinaBesedila == 0) {
      if (!(C->zastavice & 0x10)) C->mestoVstavljanja = 0;
    } else if ((C->zastavice4 & 0x0008) && !(C->zastavice & 0x10)) {
      C->mestoVstavljanja = C->dolzinaBesedila;
    } else {
      if (!k.DodajZnak(',')) return;
      if (!(C->zastavice & 0x10)) C->mestoVstavljanja = C->dolzinaBesedila;
    }
    if (!k.Dodaj("(-PFR:(-DPF:")) return;
    C->odprtihOklepajev = static_cast<int16_t>(C->odprtihOklepajev + 2);
    Zacetek();
  }
  k.ZC(18) = '-';
  if (!k.Zdruzi()) return;
  // The head joins a letter for the kind with '1' or '2': kind 14 yields "(-IGPbb1b:", kinds 12
  // and 32 yield "(-IGPab2b:".
  const bool enomestni = Med(kv, {14, 17, 22, 28});
  const char glava[] = {'(', '-',
                        'I', 'G',
                        'P', kv == 14 ? 'b' : kv == 17 ? 'c' : kv == 22 ? 'd' : kv == 28 ? 'e' : 'a',
                        'b', enomestni ? '1' : '2',
                        'b', ':',
                        0};
  if (!k.Dodaj(glava)) return;
  if (C->zastavice2 & 0x10) return;
  if (!k.VgnezdiClana()) return;
  if (k.JZacne("(-PDOc") || k.JZacne("(-PDOn")) C->ocena += 285000;
  // These close the "IGP" node, which was not counted, and the "DPF" node, which was, so the count
  // falls by one and "PFR" stays open for another item.
  if (!k.Dodaj("))")) return;
  --C->odprtihOklepajev;
  C->pomenskeZastavice |= j.pomenskeZastavice;
  k.Nadaljuj();
}

// Members of kinds 10 to 199, by kind.
void PosebneVrste(const KorakClana &k) {
  const T_STANJE_ANALIZE_S &S = k.S;
  const T_SESTAVNIK &j = k.j;
  const uint8_t kv = j.raven;
  // After step code 12 only the kinds handled by the quantity rules may follow.
  if (S.vrsta == 12 && !(Med(kv, {10, 11, 13, 16, 20, 21, 23, 27, 31, 32}) || (kv >= 100 && kv <= 104)))
    return;
  if (kv < 10 || kv > 199) return;
  if (j.razred != 0 && !(j.razred == 9 && (kv == 10 || kv == 32))) return;
  if (kv == 101) {
    const char c = ZnakBesedila(k.jt, k.jn, 5);
    if ((c != 'a' && c != 'j' && c != 'n') || S.vrsta != 10) return;
  }
  if (Med(kv, {18, 19, 25}))
    SkupinaIgs(k);
  else if (Med(kv, {12, 14, 17, 22, 28}) || (kv == 32 && !(S.zastavice4 & 0x0004)))
    SkupinaStevnika(k);
  else if (kv == 24)
    SvojilnaSkupina(k);
  else if (Med(kv, {10, 11, 13, 16, 20, 21, 23, 27, 31, 32}) || (kv >= 100 && kv <= 104))
    Kolicina(k);
}

}  // namespace

// Tries one stored constituent as the next member of the phrase. The result is 0 on every path;
// what was found leaves through Shrani and Nadaljuj. Each call works on a candidate of its own,
// and failing to get one raises the memory exception before anything else is checked.
int32_t JzAnaliza1::DodajBesedoZvezi(int32_t konec, T_STANJE_ANALIZE_S *stanje, int32_t sestavnik,
                                     int32_t enota, int32_t zacetek, int32_t predlogNaprej) {
  RKazalec<T_STANJE_ANALIZE_S> kandidat;
  if (kandidat.Ustvari() != 0) SproziIzjemo(IZJEMA_POMNILNIK);
  if (!stanje || !sestavniki || prekoracitev || prekinjeno) return 0;
  if (sestavnik < 0 || sestavnik >= steviloSestavnikov) return 0;
  const T_SESTAVNIK &j = sestavniki[sestavnik];
  // The member's text, read only inside the pool's used part.
  const char *jt = "";
  if (j.besedilo > 0 && j.besedilo < dolzinaBesedilaSestavnikov) jt = besediloSestavnikov + j.besedilo;
  const size_t jn = strnlen(jt, static_cast<size_t>(dolzinaBesedilaSestavnikov - (jt - besediloSestavnikov)));
  // A text that fills the pool up to its used end has no terminator inside it and is refused. With
  // 100 characters used and a text at 90, nine characters and a terminator pass, while ten do not.
  if (j.besedilo > 0 &&
      jn + static_cast<size_t>(j.besedilo) >= static_cast<size_t>(dolzinaBesedilaSestavnikov))
    return 0;
  const KorakClana k{*this, *stanje, kandidat.Vrni(), j, jt, jn, konec, enota, zacetek, predlogNaprej};
  const T_STANJE_ANALIZE_S &S = *stanje;

  // These checks hold for every rule, so they come before the first one. A phrase with code 20 or
  // 42 takes no member at all, and one with code 39 takes only kind 20.
  if (j.raven == 255 || j.raven == 106 || j.raven == 29) return 0;
  if (S.vrsta == 20 || (S.vrsta == 39 && j.raven != 20) || S.vrsta == 42) return 0;
  if (S.znacilke1[2] == 'z' && (S.zastavice4 & 0x0002) && jezik != 6) return 0;
  if (j.pomenskeZastavice & 0x0100) return 0;
  if (j.raven == 0 && S.vrsta == 0 && (S.zastavice2 & 0x04) && !(S.zastavice4 & 0x0005)) {
    PrvaZveza(k);
    return 0;
  }
  // The order decides which rule gets a pair that fits several, since a true answer ends the
  // operation. Juxtaposition comes before the dispatch because it answers false for a virtual
  // comma, and the dispatch may then build its own candidate from the same member.
  if (PravilaPredlogov(k)) return 0;
  if (PravilaOvoja(k)) return 0;
  if (S.vrsta == 32) {
    NadaljevanjeImena(k);
    return 0;
  }
  if (Sopostavitev(k)) return 0;
  if (S.vrsta == 7 || S.vrsta == 28) {
    Glava(k);
    return 0;
  }
  if (S.vrsta == 34 || S.vrsta == 35) {
    KoncniClan(k);
    return 0;
  }
  if (S.vrsta == 43) {
    PrevzemClana(k);
    return 0;
  }
  if (S.vrsta == 31) {
    NizPrislovov(k);
    return 0;
  }
  if (S.vrsta == 8 && j.raven != 20) return 0;
  // When the modifier rules do not claim the member, it goes on to the rules by kind at the end of
  // the dispatch.
  if ((Med(S.vrsta, {10, 12, 46}) || (jezik == 10 && (S.vrsta == 17 || S.vrsta == 40))) && Dolocila(k))
    return 0;
  // The second dispatch.
  if (S.vrsta == 14 && ((j.raven >= 1 && j.raven <= 9) || j.raven >= 200)) {
    PosebniPriredni(k);
    return 0;
  }
  if (S.vrsta == 14 || S.vrsta == 37 || S.vrsta == 44) {
    Priredje(k);
    return 0;
  }
  if (S.vrsta == 16)
    OdprtaZaPrislov(k);
  else if (S.vrsta == 23)
    VerigaPrislovov(k);
  else
    PosebneVrste(k);
  return 0;
}
