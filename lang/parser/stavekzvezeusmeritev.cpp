// JzAnaliza1, a stored phrase in a clause: the nominal part of the
// predicate (POD), the predicative complement of an object (PDL), the gate
// to the case roles, the coordinated object series and the order in which
// the case letter tries the subject, object and vocative rules
// (lang/parser/analiza1.h lists its files).
#include <cstring>
#include <initializer_list>

#include "lang/parser/drevo.h"
#include "lang/parser/pisanje.h"
#include "lang/parser/stavekzveze.h"

namespace stavekzveze {

namespace {

bool NT(uint8_t sklon) { return sklon == 'N' || sklon == 'T'; }

}  // namespace

// The tests on s decide whether the phrase may stand here; after Kopiraj the changes go to k, and
// s keeps the clause as it was. Naprej leaves the phrase to the rules that follow, Konec ends the
// attempts for it.
Izid JzZvezaStavka::Pod() {
  const char l1 = L(1), l2 = L(2), l3 = L(3), l8 = L(8), l14 = L(14);
  const uint8_t R = c.raven;
  const bool sklon =
      Odprta(l3) || l3 == 'i' || R == 23 ||
      (l3 == 'r' && l2 != 'd' && jezik == TJT_JEZIK_SL && s->vrstaOsebka != 3 && s->crkaStavka != 'r');
  if ((s->stanje & 0x01) || ((s->zastaviceVezljivosti & 0x10) && l14 != 'p') || !sklon || Clen4do7(K))
    return Izid::Naprej;
  if (p2) {
    if (!Ima("VPR")) {
      if (s->steviloGlagolov) {
        // With letter 14 'p' only cleni[1] counts as the verb; any other phrase needs cleni[0],
        // [2] or [4]. A clause with just cleni[1] set therefore lets a 'p' phrase past this test
        // and stops the rest.
        const bool brezGlagola = l14 == 'p' ? !s->cleni[1] : !s->cleni[0] && !s->cleni[2] && !s->cleni[4];
        if ((!s->vrstaOsebka && !s->cleni[4]) || brezGlagola ||
            (((s->sklon2 && !s->sklon1) || (s->sklon2b && !s->sklon1b)) && (s->zastaviceVezljivosti & 0x10)))
          return Izid::Konec;
      } else if (Ima("STVg")) {
        return Izid::Konec;
      }
    } else if (s->vrstaOsebka || s->cleni[4]) {
      return Izid::Konec;
    }
  }
  if ((jezik == TJT_JEZIK_DE && (s->zastavice & 0x01)) || Ima("(-STVga;") ||
      (jezik == TJT_JEZIK_SQ && !s->vrstaPovedka && !s->cleni[2] && !s->cleni[4] && s->steviloGlagolov))
    return Izid::Konec;

  Kopiraj();
  // The count must be tested before the increment below; after it, a clause with a count of 0
  // would also show 1 and take the deduction.
  if (k->steviloGlagolov == 1 && (k->vrstaOsebka == 1 || k->vrstaOsebka == 5) && k->crkaStavka != 'x' &&
      !DrevoIma("VPR"))
    k->ocena -= 200000000;
  ++k->steviloGlagolov;
  if (!Lastnost6()) return Izid::Konec;
  Pomenski();
  if (l14 == 'd' && l3 != 'r' && Ima("(-PRVo"))
    k->ocena -= jezik == TJT_JEZIK_EN && Ima("(-VEZ") ? 100000000 : 1000000;
  if (R == 23) k->ocena += 10000;
  if (l14 == 'f') k->ocena -= 1000000;
  if (c.znakZaprtja == '*') k->crkaPovedka = 'r';
  // This bit makes a second call return Naprej at the first test and shuts out Pdl too, so a
  // clause gets at most one nominal part.
  k->stanje |= 0x01;
  if (l14 == 'p') return Izid::Konec;

  const bool juzna = jezik == TJT_JEZIK_SL || jezik == TJT_JEZIK_HR;
  if (s->vrstaOsebka == 0 && l3 == 'r' && juzna) {
    // A genitive needs a noun of its own case further on.
    const int32_t p = konec + 1;
    if (!VSegmentu(p)) return Izid::Konec;
    bool najden = false;
    for (int32_t u = a.delovnaPoved->prvaEnota[p]; !najden && u >= 0 && u < a.steviloEnot; ++u) {
      if (a.enote[u].zacetek < p) continue;
      if (!VSegmentu(a.enote[u].zacetek)) break;
      najden = UjemajocaJed(u);
    }
    if (!najden) return Izid::Konec;
  }
  if (!Zaklep()) return Izid::Konec;

  bool podpicje = false;
  if (juzna && (k->vrstaOsebka == 1 || k->vrstaOsebka == 5) && l3 == 'i' && Odprta(l8) && k->crke[0] == 'm' &&
      (k->crke[1] == 'd' || k->crke[1] == 'm') && (l1 == 'z' || l1 == 's') && l2 == k->crke[1]) {
    // Whether the subject already in the clause is a coordination.
    const char *drevo = s->besedilo;
    const char *osb = std::strstr(drevo, "OSB");
    bool priredje = false;
    if (osb) {
      const int64_t i = osb - drevo;
      // In "(-OSB:(-#12)" OSB stands at i = 2 and '#' at i + 6 = 8, so the subject is a reference
      // and the 0x20 bit of entry 12 tells whether it is coordinated. A subject written out in
      // full is searched for a connective instead, from its opening bracket two characters back.
      if (ZnakBesedila(drevo, s->dolzinaBesedila, i + 6) == '#') {
        int32_t n = 0;
        PreberiSklic(osb + 4, &n, a.steviloSestavnikov);
        if (n <= 0) return Izid::Konec;
        priredje = (a.sestavniki[n].zastavice4 & 0x20) != 0;
      } else {
        priredje = PoisciVPoddrevesu(i >= 2 ? osb - 2 : osb, "VEZni", nullptr, nullptr, nullptr, 0) > 0;
      }
    }
    if (priredje) {
      // With a coordinated subject the letters are not merged, since they would clash ('m' against
      // 'z' or 's'). The reading is kept at a cost of 100000000 and its node is written with ';'
      // in place of ':'.
      k->ocena -= 100000000;
      podpicje = true;
    } else if (!Zdruzi(UJEMANJE_STAVKA, c.znacilke1, 12)) {
      return Izid::Naprej;
    }
  } else if (jezik == TJT_JEZIK_SQ) {
    if (l3 == 'r' || !Zdruzi(UJEMANJE_POVEDKOVO, c.znacilke1, 8) || !Zdruzi(UJEMANJE_STAVKA, c.znacilke1, 8))
      return Izid::Naprej;
  } else if (!Zdruzi(UJEMANJE_POVEDKOVO, c.znacilke1, 12) ||
             (l3 != 'r' && !Zdruzi(UJEMANJE_STAVKA, c.znacilke1, 12))) {
    return Izid::Naprej;
  }

  if (!k->vrstaPovedka) k->ocena -= 40000;
  if (!Locilo() || !Dodaj(podpicje ? "(-POD;" : "(-POD:")) return Izid::Konec;
  if (R == 21) {
    // Shorter groups score higher here: a span of 4 positions gives 140000000 - 800000 =
    // 139200000, one of 10 gives 138000000.
    if (juzna)
      k->ocena += 140000000 - 200000 * static_cast<int64_t>(c.konecSkupine - c.zacetek);
    else
      k->ocena += 800000;
  }
  if (!Clen(R == 21, true)) return Izid::Konec;
  Pocisti();
  k->vrstaClena = R == 21 && c.razred == 9 ? 9 : 8;
  ZnakNadaljevanja();
  // The count is 1 only when this phrase is the first one counted. Bit 0x04 then makes Navadna
  // false in stavki.cpp, so no stored phrase is attached while it stands, yet the completion test
  // with 0x7b ignores it.
  if (p2 && k->steviloGlagolov == 1 && !Ima("VPR")) {
    k->oblika |= 0x04;
    k->ocena -= 100000000;
  }
  return Nadaljuj();
}

Izid JzZvezaStavka::Pdl() {
  const char l3 = L(3), l8 = L(8), l14 = L(14);
  const uint8_t R = c.raven;
  if ((s->stanje & 0x02) || (s->zastaviceVezljivosti & 0x20) || l14 == 'p' || (c.zastavice4 & 0x200) ||
      !(l3 == 'r' || l3 == 't' || Odprta(l3) || R == 23) || Clen4do7(K) ||
      (l14 == 'f' && jezik == TJT_JEZIK_DE))
    return Izid::Naprej;
  // Without an object (or with a nominal predicate) there is nothing for
  // it to complement; the phrase goes on to the case roles, where it may be
  // that object itself.
  if (s->stanje & 0x01) return Izid::Naprej;
  if (p2) {
    if ((!s->vrstaOsebka && !s->cleni[4]) || (!s->cleni[0] && !s->cleni[2] && !s->cleni[4]) ||
        !(s->zastavice & 0x08))
      return Izid::Naprej;
  } else if (!(s->zastavice & 0x0A)) {
    return Izid::Naprej;
  }
  Kopiraj();
  ++k->steviloGlagolov;
  if (!Lastnost6()) return Izid::Konec;
  Pomenski();
  if (c.znakZaprtja == '*') k->crkaPovedka = 'r';
  k->stanje |= 0x02;
  // Letters count from 1 and crke from 0, so index 2 is letter 3 of that block, and letter 8 of
  // the phrase must match it. A clash here ends the attempts, while a failed merge below still
  // lets the phrase try other rules.
  if (!Odprta(l8) && l8 != k->crke[ZNACILKE_1 + 2]) return Izid::Konec;
  if (!Zdruzi(ZNACILKE_1, c.znacilke1, 12)) return Izid::Naprej;
  if (jezik == TJT_JEZIK_SL || jezik == TJT_JEZIK_HR) {
    // An agreeing noun right after it is the noun the phrase belongs to.
    const int32_t p = konec >= 0 && konec <= NAJVEC_POLOZAJEV ? konec : 0;
    for (int32_t u = a.delovnaPoved->prvaEnota[p]; u >= 0 && u < a.steviloEnot && a.enote[u].zacetek <= konec;
         ++u)
      if (a.enote[u].zacetek == konec && UjemajocaJed(u)) return Izid::Konec;
  }
  if (l14 == 'd' || l14 == 'l') k->ocena -= 7500000;
  if (!Locilo() || !Dodaj("(-PDL:")) return Izid::Konec;
  if (R == 21) k->ocena -= 8000000;
  if (!Clen(R == 21, false)) return Izid::Konec;
  if (l14 == 'f') k->ocena -= 1000000;
  if (jezik == TJT_JEZIK_SQ) k->ocena -= 500000;
  Pocisti();
  ZnakNadaljevanja();
  return Nadaljuj();
}

Izid JzZvezaStavka::VrataVlog() {
  if (c.raven == 21 || c.raven == 23 || !(c.zastavice4 & 0x02) || (c.zastaviceVnosa & 0x10))
    return Izid::Konec;
  const char v = Sklon();
  // Once '*' replaces the case letter this test fails for later phrases, so the series takes one
  // member here. Clearing 0x100 keeps Usmeritev off its b100 branches afterwards. Unless Nadaljuj
  // says Konec, the same phrase is then also tried in the ordinary roles.
  if (s->sklonPriredja && s->sklonPriredja != '*' && s->sklonPriredja == static_cast<uint8_t>(v) &&
      (c.zastavice4 & 0x1000) && L(1) == 'm') {
    Kopiraj();
    if (!Vozlisce("(*PR4:")) return Izid::Konec;
    k->sklonPriredja = '*';
    Pocisti();
    k->zastavice &= ~0x100u;
    VrsteGlave();
    ZnakNadaljevanja();
    if (Nadaljuj() == Izid::Konec) return Izid::Konec;
  }
  return Usmeritev();
}

// Every path through this method returns Konec, so its caller has nothing left to try. Within it,
// a rule that returns Naprej passes the phrase on to the next one, so one phrase can be tried in
// several roles.
Izid JzZvezaStavka::Usmeritev() {
  const char v = Sklon();
  const bool odprt = Odprta(v);
  auto Zaporedje = [this](std::initializer_list<Izid (JzZvezaStavka::*)()> pravila) {
    for (auto pravilo : pravila)
      if ((this->*pravilo)() == Izid::Konec) return Izid::Konec;
    return Izid::Naprej;
  };
  // Step C2: the first object's other forms.
  auto C2 = [&]() {
    if (odprt || v == 't') Zaporedje({&JzZvezaStavka::Pri, &JzZvezaStavka::Prd});
    return Izid::Konec;
  };
  // Step H: dative, then accusative.
  auto H = [&]() {
    if (odprt || v == 'd')
      Zaporedje({&JzZvezaStavka::Pr3, &JzZvezaStavka::Pr4});
    else
      Pr4();
    return Izid::Konec;
  };
  // Steps W and V: the genitive first where the case letter allows it.
  auto Rodilnik = [&](bool dovoljen) {
    if (dovoljen && Pr2() == Izid::Konec) return Izid::Konec;
    return H();
  };
  auto W = [&]() { return Rodilnik(odprt || v == 'r'); };
  auto Vrata = [&]() {
    // naslednji chooses the way on: 2 tries DrugiPr1 and finishes in C2, 1 tries the vocative
    // before W, and 0 goes straight to W. The path through C2 does not reach the genitive, dative
    // and accusative.
    int32_t naslednji = 0;
    if (VrataZvalnika(&naslednji) == Izid::Konec) return Izid::Konec;
    if (naslednji == 2) {
      if (DrugiPr1() == Izid::Konec) return Izid::Konec;
      return C2();
    }
    if (naslednji == 1 && Zvalnik() == Izid::Konec) return Izid::Konec;
    return W();
  };
  auto OsebekInPr1 = [&]() {
    if (Zaporedje({&JzZvezaStavka::OsebekSklona, &JzZvezaStavka::Pr1}) == Izid::Konec) return Izid::Konec;
    return Vrata();
  };

  if (!p13) {
    if (NT(s->sklon1) || NT(s->sklon1b)) return Izid::Konec;
    if ((odprt || v == 'i') && Zaporedje({&JzZvezaStavka::OsebekBrez13, &JzZvezaStavka::ZvalnikBrez13,
                                          &JzZvezaStavka::DrugiPr1}) == Izid::Konec)
      return Izid::Konec;
    return C2();
  }
  const bool b100 = (s->zastavice & 0x100) != 0;
  if ((odprt || v == 'i') && !b100) return OsebekInPr1();
  if (v == 'z' && !vrsta106) return Vrata();
  // Traces for a letter that is not open: 'r' with b100 and vrsta106 runs Pr2 and then Pr4, while
  // 'd' without b100 runs Pr3 and then Pr4.
  if (b100 && v == 'r') {
    if (vrsta106) return Rodilnik(true);
    return OsebekInPr1();
  }
  if (b100) return Rodilnik(odprt);
  return W();
}

}  // namespace stavekzveze
