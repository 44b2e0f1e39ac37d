// Predicate parts in a clause: the clause kind each leaves, the stage step
// through the predicate column, and the tests of kinds 202 and 203.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>

#include "lang/tests/support/zapisovalnikzvez.h"

namespace {

// Offers one predicate phrase at a time to a clause and checks whether it is taken and what state
// the clause is left in. A test sets fields of o.stanje, builds a phrase with Clan, and passes its
// index to Poskusi, which hands both to DodajZvezoStavku. Poskusi empties nadaljevanja first, so
// the count it returns belongs to that call alone and element 0 is its first result. The same
// clause may be tried again after a field is changed; a reference into nadaljevanja must not be
// kept across such a call.
size_t Poskusi(JzZapisovalnikStavkov &o, int32_t c) {
  o.a.nadaljevanja.clear();
  o.a.DodajZvezoStavku(1, o.stanje.get(), c, -1, 0);
  return o.a.nadaljevanja.size();
}

TEST(PhraseInClausePredicate, TheClauseKindEachPartLeaves) {
  // Inputs are the language, the phrase's kind (raven) and head (razred), the clause kind before
  // (vrsta) and the letter at index 12; nova and ocena are the clause kind and score expected
  // after.
  struct Primer {
    int jezik, raven, razred, vrsta;
    char l13;
    int nova;
    int64_t ocena;
  };
  // Rows differ in few inputs so that one cause shows at a time. Kind 200 turns clause kind 10
  // into 11, but with head 5 the same clause becomes 12. Kind 203 in clause kind 9 adds two costs,
  // 1200000 and 150000, for a score of -1350000.
  const Primer primeri[] = {
      {TJT_JEZIK_SL, 200, 0, 10, '-', 11, 0},
      {TJT_JEZIK_SL, 200, 0, 20, '-', 21, 0},
      {TJT_JEZIK_SL, 200, 0, 0, '-', 1, 0},
      {TJT_JEZIK_SL, 200, 5, 10, '-', 12, 0},
      {TJT_JEZIK_SL, 200, 5, 0, '-', 12, 0},
      {TJT_JEZIK_SL, 200, 0, 9, '-', 1, -1200000},
      {TJT_JEZIK_SL, 200, 0, 12, '-', 1, -50000000},
      {TJT_JEZIK_SL, 201, 0, 0, '-', 0, 0},
      {TJT_JEZIK_SL, 201, 5, 0, '-', 12, 0},
      {TJT_JEZIK_SL, 202, 0, 27, '-', 29, 0},
      {TJT_JEZIK_SL, 202, 0, 28, '-', 30, 0},
      {TJT_JEZIK_SL, 202, 6, 0, '-', 13, 0},
      {TJT_JEZIK_SL, 202, 7, 10, '-', 9, 0},
      {TJT_JEZIK_SL, 203, 0, 0, 'c', 2, 0},
      {TJT_JEZIK_SL, 203, 0, 0, 'C', 2, 0},
      {TJT_JEZIK_SL, 203, 0, 0, '-', 0, 0},
      {TJT_JEZIK_SL, 203, 5, 0, 'c', 12, 0},
      {TJT_JEZIK_SL, 203, 0, 9, '-', 0, -1200000 - 150000},
      {TJT_JEZIK_SL, 5, 5, 0, '-', 0, 0},
      // A waiting clause keeps its kind.
      {TJT_JEZIK_SQ, 201, 0, 25, '-', 25, 0},
      {TJT_JEZIK_EN, 203, 0, 24, 'c', 24, -15000},
  };
  for (const Primer &p : primeri) {
    JzZapisovalnikStavkov o(4, p.jezik);
    o.stanje->vrstaClena = static_cast<uint8_t>(p.vrsta);
    // A non-zero oblika is a pending sign, which makes the clause refuse phrases of kind 200 and
    // 203, so it has to be zero for the rows to be accepted.
    o.stanje->oblika = 0;
    // The text is one bracket short on purpose: odprtihOklepajev is set to 1 below, and the
    // continuation is expected to carry the closed form "(-GLA:a)".
    const int32_t c = o.Clan("(-GLA:a", [&](T_SESTAVNIK &s) {
      s.raven = static_cast<uint8_t>(p.raven);
      s.razred = static_cast<uint8_t>(p.razred);
      s.znacilke1[12] = p.l13;
      s.zastavice4 = 0x1000;
      s.odprtihOklepajev = 1;
    });
    // This must stop the test on failure, since element 0 is read next and an empty list has none.
    ASSERT_EQ(Poskusi(o, c), 1u) << p.raven << " in " << p.vrsta;
    const auto &n = o.a.nadaljevanja[0];
    EXPECT_EQ(n.stanje.vrstaClena, p.nova) << p.raven << " in " << p.vrsta << " head " << p.razred;
    EXPECT_EQ(n.stanje.ocena, p.ocena) << p.raven << " in " << p.vrsta;
    EXPECT_EQ(n.besedilo, "(-GLA:a)");
    // Whatever the kind, one phrase counts as one verb and sets cleni[5].
    EXPECT_EQ(n.stanje.steviloGlagolov, 1);
    EXPECT_EQ(n.stanje.cleni[5], 1);
  }
}

TEST(PhraseInClausePredicate, StageStepThroughThePredicateColumn) {
  // Row 1 leads to row 16 (Slovenian only); row 7 leads nowhere.
  struct Primer {
    // stopnja is the tipStavka before the call, and nova the one expected after; nova is not
    // looked at when sprejet is false.
    int jezik, stopnja;
    bool sprejet;
    int nova;
  };
  // Stage 0 and stage 200 are accepted and stay as they are, while 150 is refused. Stage 1 becomes
  // 16 in Slovenian, but the same stage in English gives no continuation.
  for (const Primer &p : {Primer{TJT_JEZIK_SL, 1, true, 16}, Primer{TJT_JEZIK_EN, 1, false, 0},
                          Primer{TJT_JEZIK_SL, 7, false, 0}, Primer{TJT_JEZIK_SL, 0, true, 0},
                          Primer{TJT_JEZIK_SL, 200, true, 200}, Primer{TJT_JEZIK_SL, 150, false, 0}}) {
    // The step must not depend on the phrase kind, so each row is run with three of them and has
    // to give the same result.
    for (int raven : {3, 200, 203}) {
      JzZapisovalnikStavkov o(4, p.jezik);
      o.stanje->tipStavka = static_cast<uint8_t>(p.stopnja);
      const int32_t c = o.Clan("(-GLA:a)", [&](T_SESTAVNIK &s) { s.raven = static_cast<uint8_t>(raven); });
      ASSERT_EQ(Poskusi(o, c), p.sprejet ? 1u : 0u) << "stage " << p.stopnja << " kind " << raven;
      if (p.sprejet) {
        EXPECT_EQ(o.a.nadaljevanja[0].stanje.tipStavka, p.nova);
      }
    }
  }
}

TEST(PhraseInClausePredicate, RefusalsOfEveryPart) {
  // Each row pairs a change to the clause with a change to the phrase. The lambdas must stay
  // without captures, because only those convert to plain function pointers.
  struct Primer {
    const char *opis;
    int raven;
    void (*stanje)(T_STANJE_ANALIZE &);
    void (*clen)(T_SESTAVNIK &);
  };
  const Primer primeri[] = {
      {"pending sign", 200, [](T_STANJE_ANALIZE &s) { s.oblika = 1; }, [](T_SESTAVNIK &) {}},
      {"pending sign, 'l' outside kind 14", 203, [](T_STANJE_ANALIZE &s) { s.oblika = 1; },
       [](T_SESTAVNIK &c) { c.znacilke1[12] = 'l'; }},
      {"kind 4", 201, [](T_STANJE_ANALIZE &s) { s.vrstaClena = 4; }, [](T_SESTAVNIK &) {}},
      {"PDOy", 201, [](T_STANJE_ANALIZE &s) { s.zastaviceVezljivosti = 0x1000; }, [](T_SESTAVNIK &) {}},
      {"203 number", 203, [](T_STANJE_ANALIZE &s) { s.crke[1] = 'e'; },
       [](T_SESTAVNIK &c) { c.znacilke1[1] = 'm'; }},
      {"203 'a' with valency 0x80", 203, [](T_STANJE_ANALIZE &s) { s.zastaviceVezljivosti = 0x80; },
       [](T_SESTAVNIK &c) { c.znacilke1[12] = 'a'; }},
      {"203 'y' after a verb without a list", 203, [](T_STANJE_ANALIZE &s) { s.cleni[0] = 1; },
       [](T_SESTAVNIK &c) { c.znacilke1[12] = 'y'; }},
      {"203 'y', list without the item flag", 203, [](T_STANJE_ANALIZE &s) { s.lastnikiSeznamov[0] = 1; },
       [](T_SESTAVNIK &c) { c.znacilke1[12] = 'y'; }},
      {"203 'p' after a copula", 203, [](T_STANJE_ANALIZE &s) { s.cleni[4] = 1; },
       [](T_SESTAVNIK &c) { c.znacilke1[12] = 'p'; }},
      {"202 close code 4 without the list flag", 202, [](T_STANJE_ANALIZE &s) { s.lastnikiSeznamov[0] = 1; },
       [](T_SESTAVNIK &c) { c.znakPredloga = 4; }},
      {"202 link flags 0x80", 202, [](T_STANJE_ANALIZE &s) { s.iskalneZastavice = 0x80; },
       [](T_SESTAVNIK &) {}},
      {"202 PRZ in a staged clause", 202, [](T_STANJE_ANALIZE &s) { s.tipStavka = 200; },
       [](T_SESTAVNIK &c) { c.razred = 1; }},
  };
  for (const Primer &p : primeri) {
    // A fresh writer per row keeps one row's clause settings from causing the refusal of the next.
    JzZapisovalnikStavkov o;
    p.stanje(*o.stanje);
    // All rows share one text, which holds both the PRZ node and the PDOy node that two of the
    // rows are named after.
    const int32_t c = o.Clan("(-GLA:(-PRZ:PDOy))", [&](T_SESTAVNIK &s) {
      s.raven = static_cast<uint8_t>(p.raven);
      // Runs after raven is set, so a row that wrote raven here would override its own column.
      p.clen(s);
    });
    EXPECT_EQ(Poskusi(o, c), 0u) << p.opis;
  }
}

TEST(PhraseInClausePredicate, Kind203And202Effects) {
  // 'p' marks the clause; 'y' is taken when an item of the list allows it;
  // 'a' sets 0x80; the clause agreement takes the phrase's letters.
  JzZapisovalnikStavkov o;
  // Sets up an open list with two items, the second of which (index 1) carries the flag 0x200000
  // that lets a 'y' phrase in.
  o.stanje->lastnikiSeznamov[0] = 1;
  o.stanje->podrocja[0]->stevilo = 2;
  o.stanje->podrocja[0]->prveVrednosti[1] = 0x200000;
  const int32_t y = o.Clan("(-GLA:a)", [](T_SESTAVNIK &s) {
    s.raven = 203;
    std::memcpy(s.znacilke1, "zet", 3);
    s.znacilke1[12] = 'y';
    s.znakZaprtja = '*';
  });
  ASSERT_EQ(Poskusi(o, y), 1u);
  // Taken as a copy, so it stays valid when the next call empties nadaljevanja.
  auto n = o.a.nadaljevanja[0];
  EXPECT_EQ(n.stanje.zastavice & 0x8000000u, 0x8000000u);
  EXPECT_EQ(n.stanje.crkaPovedka, 'd');
  EXPECT_EQ(std::string(n.stanje.crke, 3), "zet");
  // The flag is still stored at index 1, but with a count of 1 that item is no longer part of the
  // list, so the same phrase is now refused.
  o.stanje->podrocja[0]->stevilo = 1;
  EXPECT_EQ(Poskusi(o, y), 0u);

  // Kind 202: its close code becomes the clause's link code, when the
  // list's flags allow it; 'a' sets 0x80.
  JzZapisovalnikStavkov d;
  d.stanje->lastnikiSeznamov[0] = 1;
  // The list flags decide here: with 0x80 the close code 5 is accepted and lands in cleni[7],
  // while with 0x40 further down the same phrase is refused.
  d.stanje->podrocja[0]->prvaVrednost = 0x80;
  const int32_t p = d.Clan("(-GLA:a)", [](T_SESTAVNIK &s) {
    s.raven = 202;
    s.znakPredloga = 5;
    s.znacilke1[12] = 'a';
  });
  ASSERT_EQ(Poskusi(d, p), 1u);
  EXPECT_EQ(d.a.nadaljevanja[0].stanje.cleni[7], 5);
  EXPECT_EQ(d.a.nadaljevanja[0].stanje.zastavice & 0x80u, 0x80u);
  d.stanje->podrocja[0]->prvaVrednost = 0x40;
  EXPECT_EQ(Poskusi(d, p), 0u);
  // A form letter lifts the list test.
  d.stanje->sklon1 = 'r';
  // The list flags are still 0x40, so the acceptance comes from sklon1 alone.
  EXPECT_EQ(Poskusi(d, p), 1u);

  // A PRZ head in a clause without a stage takes the conjunction letter 'x'.
  JzZapisovalnikStavkov z;
  // Same kind and head as the refused PRZ row in the table of refusals; the difference is that
  // tipStavka is not set to 200 here.
  const int32_t r = z.Clan("(-GLA:(-PRZ:a))", [](T_SESTAVNIK &s) {
    s.raven = 202;
    s.razred = 1;
  });
  ASSERT_EQ(Poskusi(z, r), 1u);
  EXPECT_EQ(z.a.nadaljevanja[0].stanje.crkaStavka, 'x');

  // A pending sign lets only a kind-203 'l' into a clause of kind 14.
  JzZapisovalnikStavkov l;
  // Both settings are needed: the refusal table has the same 'l' phrase with a pending sign but
  // without clause kind 14, and there it gets no continuation.
  l.stanje->oblika = 1;
  l.stanje->vrstaClena = 14;
  const int32_t m = l.Clan("(-GLA:a)", [](T_SESTAVNIK &s) {
    s.raven = 203;
    s.znacilke1[12] = 'l';
  });
  ASSERT_EQ(Poskusi(l, m), 1u);
  // The accepted phrase uses up the sign, so the next phrase no longer meets it.
  EXPECT_EQ(l.a.nadaljevanja[0].stanje.oblika, 0);
}

TEST(PhraseInClausePredicate, EnglishCloseCodesFollowTheVerbChain) {
  struct Primer {
    // The first three go to cleni[1] to cleni[3], then v to vrstaPovedka and t to vrstaOsebka.
    int a, b, c, v, t;
    bool sprejet;
  };
  // Neighbouring rows change one value to show what decides. The chain 1, 4, 3 is taken with v 1
  // and t 1, but refused when v is 4 or t is 0; 5, 4, 6 is taken with v 1 and refused with v 2.
  // With all else zero, cleni[2] must be 4, as 3 is refused.
  for (const Primer &p :
       {Primer{1, 4, 3, 1, 1, true}, Primer{1, 4, 3, 4, 1, false}, Primer{1, 4, 3, 1, 0, false},
        Primer{6, 4, 0, 0, 2, true}, Primer{3, 4, 4, 2, 1, true}, Primer{5, 4, 6, 1, 1, true},
        Primer{5, 4, 6, 2, 1, false}, Primer{0, 4, 0, 0, 0, true}, Primer{0, 3, 0, 0, 0, false}}) {
    JzZapisovalnikStavkov o(4, TJT_JEZIK_EN);
    T_STANJE_ANALIZE &s = *o.stanje;
    s.cleni[1] = static_cast<uint8_t>(p.a);
    s.cleni[2] = static_cast<uint8_t>(p.b);
    s.cleni[3] = static_cast<uint8_t>(p.c);
    s.vrstaPovedka = static_cast<uint8_t>(p.v);
    s.vrstaOsebka = static_cast<uint8_t>(p.t);
    const int32_t c = o.Clan("(-GLA:a)", [](T_SESTAVNIK &x) {
      x.raven = 202;
      // The close code is 2 in all rows, so only the clause's own values can change the outcome.
      x.znakPredloga = 2;
    });
    EXPECT_EQ(Poskusi(o, c), p.sprejet ? 1u : 0u) << p.a << p.b << p.c << p.v << p.t;
  }
}

}  // namespace
