// Objects, the predicative and the vocative in a clause, and the order in
// which a phrase's case letter tries the case roles.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "lang/tests/support/zapisovalnikzvez.h"

namespace {

// A noun phrase that goes straight to the case roles, in case v.
auto Vloga(char v, char oseba = '-') {
  // Captures by value, because the returned function is called after the parameters v and oseba
  // are gone.
  return [=](T_SESTAVNIK &s) {
    s.raven = 0;
    s.zastavice = 0x01;
    s.zastavice4 = 0x02;
    // The first four letters are written in place: Vloga('z', 'd') gives "zezd". Tests that need
    // another kind or flag must set it after calling this, or it is overwritten.
    s.znacilke1[0] = 'z';
    s.znacilke1[1] = 'e';
    s.znacilke1[2] = v;
    s.znacilke1[3] = oseba;
  };
}

// The node of every continuation, behind the caller's text.
std::string Vozlisca(const JzZapisovalnikStavkov &o, size_t od = 0) {
  std::string v;
  // Six characters cover a node with its colon, such as "(-PR4:", and the added blank separates
  // entries. substr throws if od lies beyond the end of a text.
  for (const auto &n : o.a.nadaljevanja) v += n.besedilo.substr(od, 6) + " ";
  return v;
}

// The expected text lists the nodes in the order they were written, so a role that is missing,
// extra or out of order fails the row.
TEST(PhraseInClauseObject, TheCaseLetterChoosesTheRolesInOrder) {
  struct Primer {
    bool p13;
    char v;
    bool b100;
    const char *vozlisca;
  };
  // PR1 may appear twice because two separate rules can write it. With flag 0x100 the letter 'r'
  // gives the list that 'i' gives without it, and 'i' itself then gives nothing.
  const Primer primeri[] = {
      {true, 'i', false, "(-OSB: (-PR1: (-PR1: "},
      {true, '-', false, "(-OSB: (-PR1: (-PR1: (-PRI: (-PRD: "},
      {true, 't', false, "(-PR4: "},
      {true, 'd', false, "(-PR3: "},
      {true, 'r', false, "(-PR2: "},
      {true, 'z', false, "(-PR1: "},
      {true, 'r', true, "(-OSB: (-PR1: (-PR1: "},
      {true, '-', true, "(-PR2: (-PR3: "},
      {true, 't', true, ""},
      {true, 'i', true, ""},
      {false, 'i', false, "(-PR1: "},
      {false, 't', false, "(-PRI: (-PRD: "},
      {false, 'r', false, ""},
  };
  for (const Primer &p : primeri) {
    JzZapisovalnikStavkov o;
    // Replacing the property lookup with one that returns 0 takes property 13 away from the phrase
    // and leads to the other set of rules.
    if (!p.p13) o.a.lastnosti = [](int32_t) { return 0; };
    o.stanje->vrstaPovedka = 1;
    o.stanje->zastavice = p.b100 ? 0x100 : 0;
    o.Dodaj(o.Clan("(-SFR:a)", Vloga(p.v)));
    EXPECT_EQ(Vozlisca(o), p.vozlisca)
        << (p.p13 ? "" : "no property 13, ") << p.v << (p.b100 ? " 0x100" : "");
  }
}

// Checks only what must not appear: a combination that yields no continuation passes as well.
TEST(PhraseInClauseObject, AdjectivalKindsNeverTakeACaseRole) {
  for (int raven : {21, 23})
    for (char v : {'i', 't', 'd', 'r', 'z', '-'}) {
      JzZapisovalnikStavkov o;
      o.stanje->vrstaPovedka = 1;
      o.Dodaj(o.Clan("(-SFR:a)", [&](T_SESTAVNIK &s) {
        // Vloga has to run first, since it sets raven to 0 and would undo the kind under test.
        Vloga(v)(s);
        s.raven = static_cast<uint8_t>(raven);
        s.zastavice2 = 0x02;
      }));
      for (const auto &n : o.a.nadaljevanja) {
        const std::string k = n.besedilo.substr(0, 5);
        EXPECT_TRUE(k == "(-POD" || k == "(-PDL" || k == "(-PPR") << raven << " " << v << " " << n.besedilo;
      }
    }
}

TEST(PhraseInClauseObject, QuestionWordsAsFirstObject) {
  struct Primer {
    const char *beseda;
    char zaprtje;
    bool zastavica;
    int64_t ocena;
  };
  // The score of 200100 needs both the word "kaj" and the star. Without the star "kaj" still sets
  // flag 0x8000, "strah" sets the flag but earns nothing, and "nekaj" does neither.
  for (const Primer &p : {Primer{"kaj", '*', true, 200100}, Primer{"kaj", 0, true, 0},
                          Primer{"strah", '*', true, 0}, Primer{"nekaj", '*', false, 0}}) {
    JzZapisovalnikStavkov o;
    o.Besede(std::string(p.beseda) + "|Pq x|Vd");
    const int32_t u = o.Enota(0, "PRO");
    const int32_t c = o.Clan("(-SFR:a)", [&](T_SESTAVNIK &s) {
      Vloga('i')(s);
      s.znakZaprtja = static_cast<uint8_t>(p.zaprtje);
    });
    // Called directly instead of through Dodaj in order to pass the unit u along with the phrase.
    o.a.DodajZvezoStavku(1, o.stanje.get(), c, u, 0);
    const auto *n = o.Prvo("(-PR1:");
    ASSERT_NE(n, nullptr) << p.beseda;
    EXPECT_EQ((n->stanje.zastavice & 0x8000u) != 0, p.zastavica) << p.beseda;
    EXPECT_EQ(n->stanje.ocena, p.ocena) << p.beseda;
    EXPECT_EQ(n->stanje.crkaPovedka, p.zaprtje ? 'p' : 0);
    // Flag 0x01 is set whatever the word, so it marks the first object itself and not the question
    // word.
    EXPECT_EQ(n->stanje.zastavice & 0x01u, 0x01u);
  }
}

TEST(PhraseInClauseObject, AccusativesTakeTwoSlotsAndNoThird) {
  JzZapisovalnikStavkov o;
  const int32_t c = o.Clan("(-SFR:a)", Vloga('t'));
  o.Dodaj(c);
  ASSERT_EQ(Vozlisca(o), "(-PR4: ");
  // A copy, because the next Dodaj replaces the continuations and this state is fed back into the
  // clause after that.
  auto prvi = o.a.nadaljevanja[0].stanje;
  // Of the two accusative bits, 0x08 is for the first object and 0x20 for the second; the mask
  // shows that only the first is taken so far.
  EXPECT_EQ(prvi.zastavice & 0x28u, 0x08u);
  EXPECT_EQ(prvi.prislovnaMestaT[0], 0x80);
  EXPECT_EQ(std::string(prvi.crke + 24, 3), "zet");
  EXPECT_EQ(prvi.varianta, 1);

  // Carries the first object over by hand: its flags, less 0x100000, and its slot. Without the
  // slot value the clause would not show the first accusative as the owner of slot 0.
  o.stanje->zastavice = prvi.zastavice & ~0x100000u;
  o.stanje->prislovnaMestaT[0] = prvi.prislovnaMestaT[0];
  o.Dodaj(c);
  ASSERT_EQ(Vozlisca(o), "(-PR4: ");
  const auto &drugi = o.a.nadaljevanja[0].stanje;
  EXPECT_EQ(drugi.zastavice & 0x28u, 0x28u);
  EXPECT_EQ(drugi.prislovnaMestaT[1], 0x80);
  // drugi refers into nadaljevanja, so it has to be read before the next Dodaj. Only the flags are
  // copied, with slot 1 left as it was, and the third accusative is still refused.
  o.stanje->zastavice = drugi.zastavice;
  o.Dodaj(c);
  EXPECT_EQ(Vozlisca(o), "");
  // A slot taken by something else bars the first accusative too.
  JzZapisovalnikStavkov z;
  // An accusative object writes 0x80 into its slot, so 0x40 stands for a different occupant.
  z.stanje->prislovnaMestaT[0] = 0x40;
  z.Dodaj(z.Clan("(-SFR:a)", Vloga('t')));
  EXPECT_EQ(Vozlisca(z), "");
  // Flags D 0x1000 mark a clause-like object.
  JzZapisovalnikStavkov d;
  d.Dodaj(d.Clan("(-SFR:a)", [](T_SESTAVNIK &s) {
    Vloga('t')(s);
    // Keeps the 0x02 that Vloga set and adds 0x1000.
    s.zastavice4 = 0x1002;
  }));
  ASSERT_EQ(Vozlisca(d), "(-PR4: ");
  // The mask covers two bits: 0x2000000 must be set and 0x100000 must be clear. The variant is 3,
  // where the plain accusative above had 1.
  EXPECT_EQ(d.a.nadaljevanja[0].stanje.zastavice & 0x2100000u, 0x2000000u);
  EXPECT_EQ(d.a.nadaljevanja[0].stanje.varianta, 3);
}

TEST(PhraseInClauseObject, WaitingClauseKeepsItsKindAndStage) {
  for (char v : {'t', 'd'}) {
    // Kind 25 is the waiting clause, which must come out with stage 1 and kind 25 untouched; kind
    // 0 is the control that does move on.
    for (int vrsta : {0, 25}) {
      JzZapisovalnikStavkov o(4, TJT_JEZIK_SQ);
      o.stanje->vrstaClena = static_cast<uint8_t>(vrsta);
      o.stanje->tipStavka = 1;
      o.Dodaj(o.Clan("(-SFR:a)", [&](T_SESTAVNIK &s) {
        Vloga(v)(s);
        s.zastavice4 = 0x1002;
        // Head 5 is what would turn the clause into kind 12, so the waiting clause has something
        // to resist.
        s.razred = 5;
      }));
      ASSERT_EQ(o.a.nadaljevanja.size(), 1u) << v << vrsta;
      const auto &n = o.a.nadaljevanja[0].stanje;
      // Row 1 leads to 46 through the accusative column and to 18 through
      // the dative one.
      EXPECT_EQ(n.tipStavka, vrsta ? 1 : v == 't' ? 46 : 18) << v << vrsta;
      EXPECT_EQ(n.vrstaClena, vrsta ? 25 : 12) << v << vrsta;
    }
  }
}

TEST(PhraseInClauseObject, GenitiveObjects) {
  JzZapisovalnikStavkov o;
  const int32_t c = o.Clan("(-SFR:a)", Vloga('r'));
  o.Dodaj(c);
  ASSERT_EQ(Vozlisca(o), "(-PR2: ");
  // Bit 0x02 is the first genitive and 0x10 the second.
  EXPECT_EQ(o.a.nadaljevanja[0].stanje.zastavice & 0x12u, 0x02u);
  // A second genitive after a form letter chose the slot.
  o.stanje->zastavice = 0x02;
  // With 0x02 already set, this letter alone opens the second slot: once it is cleared below, the
  // same phrase and flags give nothing.
  o.stanje->sklon1 = 'r';
  o.Dodaj(c);
  ASSERT_EQ(Vozlisca(o), "(-PR2: ");
  EXPECT_EQ(o.a.nadaljevanja[0].stanje.zastavice & 0x12u, 0x12u);
  o.stanje->sklon1 = 0;
  o.Dodaj(c);
  EXPECT_EQ(Vozlisca(o), "");
  // A coordinated object member records its case for the series.
  JzZapisovalnikStavkov p;
  p.Dodaj(p.Clan("(-SFR:a)", [](T_SESTAVNIK &s) {
    Vloga('r')(s);
    s.raven = 106;
  }));
  ASSERT_EQ(Vozlisca(p), "(-PR2: ");
  EXPECT_EQ(p.a.nadaljevanja[0].stanje.sklonPriredja, 'r');
}

TEST(PhraseInClauseObject, VocativesAndTheirAgreement) {
  // Property 13: a 'z' phrase in the second person of a pronoun node.
  JzZapisovalnikStavkov o;
  // The phrase has 'z' as its first letter, so this 'm' is a mismatch that costs 100000000. With
  // the letter cleared below, the same vocative costs nothing.
  o.stanje->crke[0] = 'm';
  const int32_t c = o.Clan("(-SFR:(-DSF:(-JED:(-OSZnezd:a))))", [](T_SESTAVNIK &s) { Vloga('z', 'd')(s); });
  o.Dodaj(c);
  const auto *n = o.Prvo("(-ZVA:");
  ASSERT_NE(n, nullptr);
  EXPECT_EQ(n->besedilo, "(-ZVA:(-SFR:(-DSF:(-JED:(-OSZnezd:a)))))");
  EXPECT_EQ(n->stanje.ocena, -100000000);
  EXPECT_EQ(n->stanje.vrstaClena, 4);
  EXPECT_EQ(n->stanje.zastavice & 0x1000u, 0x1000u);
  o.stanje->crke[0] = 0;
  o.Dodaj(c);
  ASSERT_NE(o.Prvo("(-ZVA:"), nullptr);
  EXPECT_EQ(o.Prvo("(-ZVA:")->stanje.ocena, 0);
  // After a copula it must agree in gender and number to make kind 7.
  o.stanje->cleni[4] = 1;
  o.stanje->steviloGlagolov = 1;
  o.Dodaj(c);
  ASSERT_NE(o.Prvo("(-ZVA:"), nullptr);
  EXPECT_EQ(o.Prvo("(-ZVA:")->stanje.vrstaClena, 7);
  EXPECT_EQ(o.Prvo("(-ZVA:")->stanje.ocena, -10000000);

  // No vocative for a phrase the store marked, nor for one that holds a
  // possessive pronoun of another person than the first.
  struct Primer {
    const char *besedilo;
    uint16_t vnos;
    bool zvalnik;
  };
  // Left one bracket short so that a row's text can be put inside the phrase; the closing bracket
  // is added when the phrase is built.
  const std::string osz = "(-SFR:(-DSF:(-JED:(-OSZnezd:a)))";
  // The two possessive rows differ in a single letter, "nemt" against "nemp", and only the
  // first-person one leaves the vocative possible.
  for (const Primer &p :
       {Primer{"", 0x80, false}, Primer{",(-SVPo:(-SFR:(-DSF:(-JED:(-OSZnemt:b)))))", 0, false},
        Primer{",(-SVPo:(-SFR:(-DSF:(-JED:(-OSZnemp:b)))))", 0, true}}) {
    JzZapisovalnikStavkov q;
    // The verb is needed for the second check below: it lets a phrase refused as a vocative be
    // taken as PR1, so exactly one of the two nodes is expected per row.
    q.stanje->vrstaPovedka = 1;
    q.Dodaj(q.Clan(osz + p.besedilo + ")", [&](T_SESTAVNIK &s) {
      Vloga('z', 'd')(s);
      s.zastaviceVnosa = p.vnos;
    }));
    EXPECT_EQ(q.Prvo("(-ZVA:") != nullptr, p.zvalnik) << p.besedilo << p.vnos;
    // Otherwise, after a verb, the second first-object rule takes it.
    EXPECT_EQ(q.Prvo("(-PR1:") != nullptr, !p.zvalnik) << p.besedilo << p.vnos;
  }

  // Without property 13: a third-person noun phrase in the nominative.
  JzZapisovalnikStavkov b;
  b.a.lastnosti = [](int32_t) { return 0; };
  b.stanje->crke[0] = 'm';
  // With a subject present nothing is written. The second try removes it and sets vrstaPovedka to
  // 0x80, after which the phrase is taken as a vocative.
  b.stanje->vrstaOsebka = 1;
  b.Dodaj(b.Clan("(-SFR:a)", Vloga('i', 't')));
  EXPECT_EQ(Vozlisca(b), "");
  b.stanje->vrstaOsebka = 0;
  b.stanje->vrstaPovedka = 0x80;
  b.Dodaj(b.Clan("(-SFR:a)", Vloga('i', 't')));
  const auto *z = b.Prvo("(-ZVA:");
  ASSERT_NE(z, nullptr);
  EXPECT_EQ(z->stanje.ocena, -10000000);
  EXPECT_EQ(z->stanje.vrstaClena, 4);
}

TEST(PhraseInClauseObject, PriWithAConnectiveWritesNothing) {
  for (const char *t : {"(-SFR:a)", "(-SFR:(-VEZ:a))"}) {
    JzZapisovalnikStavkov o;
    o.a.lastnosti = [](int32_t) { return 0; };
    o.stanje->vrstaPovedka = 1;
    o.Dodaj(o.Clan(t, Vloga('t')));
    // Index 6 is the first character after "(-SFR:", so it is 'a' only for the text without a
    // connective. The VEZ text loses PRI but keeps PRD.
    EXPECT_EQ(Vozlisca(o), std::string(t)[6] == 'a' ? "(-PRI: (-PRD: " : "(-PRD: ") << t;
  }
}

TEST(PhraseInClauseObject, PredicativeNeedsAVerbAndTakesOneStarredForm) {
  JzZapisovalnikStavkov o;
  o.a.lastnosti = [](int32_t) { return 0; };
  const int32_t c = o.Clan("(-SFR:a)", [](T_SESTAVNIK &s) {
    Vloga('t')(s);
    s.znakZaprtja = '*';
  });
  o.stanje->zastavice = 0x04;  // PRI taken
  o.Dodaj(c);
  ASSERT_EQ(Vozlisca(o), "(-PRD: ");
  const auto &n = o.a.nadaljevanja[0].stanje;
  // Bit 0x40 records that PRD is taken.
  EXPECT_EQ(n.zastavice & 0x48u, 0x48u);
  EXPECT_EQ(n.crkaPovedka, 'p');
  // PRI (0x04) and PRD (0x40) are now both marked as taken, so the same phrase finds no role left.
  o.stanje->zastavice = 0x44;
  o.Dodaj(c);
  EXPECT_EQ(Vozlisca(o), "");
}

}  // namespace
