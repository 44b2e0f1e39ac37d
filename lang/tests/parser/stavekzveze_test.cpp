// A stored phrase offered to a clause: which clauses and phrases are
// admitted at all, the shared steps every role goes through (separator,
// text bound, the scratch bundle), and what no call may do to the caller.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "lang/tests/support/stanjapomoc.h"
#include "lang/tests/support/zapisovalnikzvez.h"

namespace {

// A plain member (kind 30) continues in every clause that admits a phrase,
// so it shows the admission alone.
void Navaden(T_SESTAVNIK &s) { s.raven = 30; }

// Empties the list before the call, so the returned count belongs to this one offer. One fixture
// and one phrase can therefore be offered again and again while a test changes only the clause
// state between calls.
size_t Nadaljevanj(JzZapisovalnikStavkov &o, int32_t c) {
  o.a.nadaljevanja.clear();
  o.a.DodajZvezoStavku(1, o.stanje.get(), c, -1, 0);
  return o.a.nadaljevanja.size();
}

// The phrase is stored once and only the clause kind varies, so a change in the count can come
// from the kind alone. Kinds up to 39 are tried, so that numbers past the last refused one, 31,
// are covered too.
TEST(PhraseInClause, ClauseKindsThatTakeNoPhrase) {
  JzZapisovalnikStavkov o;
  const int32_t c = o.Clan("(-X:a)", Navaden);
  for (int vrsta = 0; vrsta < 40; ++vrsta) {
    o.stanje->vrstaClena = static_cast<uint8_t>(vrsta);
    // Together these conditions cover 4 to 7, 10, 11, 16, 17 and the whole run from 20 to 31.
    // Kinds such as 0, 8, 9, 12 and 32 must give exactly one continuation, not merely some.
    const bool zapri = vrsta == 11 || vrsta == 16 || vrsta == 17 || vrsta == 21 || vrsta == 22 ||
                       vrsta == 29 || vrsta == 30 || (vrsta >= 24 && vrsta <= 28) || vrsta == 31 ||
                       (vrsta >= 4 && vrsta <= 7) || vrsta == 10 || vrsta == 20 || vrsta == 23;
    EXPECT_EQ(Nadaljevanj(o, c), zapri ? 0u : 1u) << "clause kind " << vrsta;
  }
}

TEST(PhraseInClause, WaitingClausesTakeOnlyTheirLanguagesPhrases) {
  // Albanian: a phrase with flags D 0x1000; English: kind 203.
  JzZapisovalnikStavkov sq(4, TJT_JEZIK_SQ);
  // Differs from the phrase below only in flags D 0x1000, so the two results isolate that bit.
  const int32_t c = sq.Clan("(-X:a)", [](T_SESTAVNIK &s) {
    s.raven = 30;
    s.zastavice4 = 0x1000;
  });
  const int32_t brez = sq.Clan("(-X:a)", Navaden);
  sq.stanje->vrstaClena = 25;
  // The plain member itself refuses a kind-25 clause only through its own
  // rule; what matters is that the admission lets the flagged one in.
  EXPECT_EQ(Nadaljevanj(sq, brez), 0u);
  // Same steps as Nadaljevanj, now with the flagged phrase. Without the clearing, continuations of
  // an earlier offer would be counted as well.
  sq.a.nadaljevanja.clear();
  sq.a.DodajZvezoStavku(1, sq.stanje.get(), c, -1, 0);
  EXPECT_EQ(sq.a.nadaljevanja.size(), 1u);

  // The counter-check: the same flagged phrase and the same clause kind 25, but no Albanian
  // fixture. The refusal shows that the flag opens the clause only together with the language.
  JzZapisovalnikStavkov sl;
  const int32_t z = sl.Clan("(-X:a)", [](T_SESTAVNIK &s) {
    s.raven = 30;
    s.zastavice4 = 0x1000;
  });
  sl.stanje->vrstaClena = 25;
  EXPECT_EQ(Nadaljevanj(sl, z), 0u);
}

// Two conditions must hold at once: raven is 202 or 203, and razred is 0. The row 202 with razred
// 5 fails the second, the row 201 with razred 0 fails the first.
TEST(PhraseInClause, ClausesOfKinds27And28TakeOnlyClauseLikeGroupsWithoutAHead) {
  struct Primer {
    int raven, razred;
    bool sprejet;
  };
  for (int vrsta : {27, 28})
    for (const Primer &p : {Primer{202, 0, true}, Primer{203, 0, true}, Primer{202, 5, false},
                            Primer{203, 1, false}, Primer{201, 0, false}, Primer{30, 0, false}}) {
      JzZapisovalnikStavkov o;
      o.stanje->vrstaClena = static_cast<uint8_t>(vrsta);
      const int32_t c = o.Clan("(-X:a)", [&](T_SESTAVNIK &s) {
        s.raven = static_cast<uint8_t>(p.raven);
        s.razred = static_cast<uint8_t>(p.razred);
      });
      EXPECT_EQ(Nadaljevanj(o, c), p.sprejet ? 1u : 0u) << vrsta << " " << p.raven << " " << p.razred;
    }
}

TEST(PhraseInClause, DeletedPhrasesAndHeadKinds) {
  JzZapisovalnikStavkov o;
  // The clause is blank and would take a plain member, so the refusal comes from raven 255 alone.
  EXPECT_EQ(Nadaljevanj(o, o.Clan("(-X:a)", [](T_SESTAVNIK &s) { s.raven = 255; })), 0u);

  struct Primer {
    int razred;
    void (*stanje)(T_STANJE_ANALIZE &);
    bool sprejet;
  };
  // Each row changes a blank clause state and names the head kind offered to it. Kind 1 is barred
  // by a first member or a set crkaPovedka, kind 2 by cleni[7]. Kind 3 with cleni[0] set gets in
  // only when sklon2 is 'r' or vrstaPovedka has 0x80. Kind 4 gets in at clause kind 2 but not at
  // 0. Kind 9 passes although its state holds what stops kinds 1 and 2.
  const Primer primeri[] = {
      {1, [](T_STANJE_ANALIZE &) {}, true},
      {1, [](T_STANJE_ANALIZE &s) { s.steviloGlagolov = 1; }, false},
      {1, [](T_STANJE_ANALIZE &s) { s.crkaPovedka = 'p'; }, false},
      {2, [](T_STANJE_ANALIZE &) {}, true},
      {2, [](T_STANJE_ANALIZE &s) { s.cleni[7] = 1; }, false},
      {3, [](T_STANJE_ANALIZE &s) { s.cleni[7] = 1; }, false},
      {3, [](T_STANJE_ANALIZE &s) { s.cleni[0] = 1; }, false},
      {3, [](T_STANJE_ANALIZE &s) { s.cleni[0] = 1, s.sklon2 = 'r'; }, true},
      {3, [](T_STANJE_ANALIZE &s) { s.cleni[0] = 1, s.vrstaPovedka = 0x80; }, true},
      {4, [](T_STANJE_ANALIZE &) {}, false},
      {4, [](T_STANJE_ANALIZE &s) { s.vrstaClena = 2; }, true},
      {8, [](T_STANJE_ANALIZE &) {}, false},
      {9, [](T_STANJE_ANALIZE &s) { s.steviloGlagolov = 1, s.cleni[7] = 1; }, true},
  };
  for (const Primer &p : primeri) {
    // A new fixture for each row, so that fields set by one row cannot leak into the next.
    JzZapisovalnikStavkov q;
    p.stanje(*q.stanje);
    const int32_t c = q.Clan("(-X:a)", [&](T_SESTAVNIK &s) {
      s.raven = 30;
      s.razred = static_cast<uint8_t>(p.razred);
    });
    EXPECT_EQ(Nadaljevanj(q, c), p.sprejet ? 1u : 0u) << "head kind " << p.razred;
  }
}

// Flag 0x10000 stays set throughout. With cleni[2] at 0 it shuts out the plain member, and a count
// of 1 there lets the same phrase in again.
TEST(PhraseInClause, AlbanianNegatedClauseWithoutVerbTakesOnlyNounsAnd203) {
  JzZapisovalnikStavkov o(4, TJT_JEZIK_SQ);
  o.stanje->zastavice = 0x10000;
  const int32_t c = o.Clan("(-X:a)", Navaden);
  EXPECT_EQ(Nadaljevanj(o, c), 0u);
  o.stanje->cleni[2] = 1;
  EXPECT_EQ(Nadaljevanj(o, c), 1u);
}

// Both offers are kept in one list: the first is made to an empty clause and gets no comma, the
// second follows "(-A:b)" and gets one. The single bracket the phrase owes is appended each time,
// turning "(-X:a))" into "(-X:a)))".
TEST(PhraseInClause, SeparatorAndPlainText) {
  JzZapisovalnikStavkov o;
  const int32_t c = o.Clan("(-X:a))", [](T_SESTAVNIK &s) {
    s.raven = 30;
    s.odprtihOklepajev = 1;
  });
  o.a.DodajZvezoStavku(3, o.stanje.get(), c, -1, 2);
  o.Besedilo("(-A:b)");
  // Kind and flags are given values other than zero, so that a call which reset them would show in
  // the checks at the end.
  o.stanje->vrstaClena = 9;
  o.stanje->zastavice = 0x100;
  o.a.DodajZvezoStavku(3, o.stanje.get(), c, -1, 2);
  ASSERT_EQ(o.a.nadaljevanja.size(), 2u);
  EXPECT_EQ(o.a.nadaljevanja[0].besedilo, "(-X:a)))");
  EXPECT_EQ(o.a.nadaljevanja[0].zacetek, 2);
  EXPECT_EQ(o.a.nadaljevanja[0].konec, 3);
  EXPECT_EQ(o.a.nadaljevanja[1].besedilo, "(-A:b),(-X:a)))");
  // A plain member leaves the kind and the flags as they were.
  EXPECT_EQ(o.a.nadaljevanja[1].stanje.vrstaClena, 9);
  EXPECT_EQ(o.a.nadaljevanja[1].stanje.zastavice, 0x100u);
}

TEST(PhraseInClause, TheTreeTextHoldsAtMost4999Characters) {
  // The caller's 4990 characters and the comma make 4991. A phrase of 8 then ends at 4999 and is
  // accepted, while one of 9 would reach 5000 and is refused.
  for (int n : {4999, 5000}) {
    JzZapisovalnikStavkov o;
    o.Besedilo(std::string(4990, 'x'));
    // separator + text + nothing owed
    const int32_t c = o.Clan(std::string(static_cast<size_t>(n - 4991), 'y'), Navaden);
    o.a.DodajZvezoStavku(1, o.stanje.get(), c, -1, 0);
    EXPECT_EQ(o.a.nadaljevanja.size(), n == 4999 ? 1u : 0u) << n;
    // Running out of room must also be reported through prekoracitev. Otherwise it would look the
    // same as a phrase refused by a grammar rule.
    EXPECT_EQ(o.a.prekoracitev, n == 4999 ? 0 : 1) << n;
  }
}

TEST(PhraseInClause, TheScratchBundleAndBadNumbers) {
  JzZapisovalnikStavkov o;
  // The scratch bundle has number 0, so it is offered like any stored phrase, and 0 must not be
  // treated as a bad number.
  NastaviZacasniSestavnik(o.a, "(-#1#2)");
  o.a.sestavniki[0].raven = 30;
  o.a.DodajZvezoStavku(1, o.stanje.get(), 0, -1, 0);
  ASSERT_EQ(o.a.nadaljevanja.size(), 1u);
  EXPECT_EQ(o.a.nadaljevanja[0].besedilo, "(-#1#2)");
  const int32_t c = o.Clan("(-X:a)", Navaden);
  // The phrase just stored has the highest number, so c + 1 is the first one past the end. Such
  // numbers must return 0 and, as the unchanged list size shows, add nothing.
  for (int32_t n : {-1, c + 1, 1 << 30}) EXPECT_EQ(o.a.DodajZvezoStavku(1, o.stanje.get(), n, -1, 0), 0);
  EXPECT_EQ(o.a.nadaljevanja.size(), 1u);
  EXPECT_EQ(o.a.DodajZvezoStavku(1, nullptr, c, -1, 0), 0);
}

// Over random phrases and clauses: every continuation's text begins with
// the caller's, the caller's text and state stay as they were (but the
// property-6 state, which an interjection may count), and nothing outruns
// the bound.
TEST(PhraseInClause, RandomPhrasesLeaveTheCallerAlone) {
  // The standard fixes the sequence this generator yields for a given seed, so a failing round can
  // be reproduced.
  std::mt19937 rng(78);
  // The pieces are joined without regard to brackets, so texts with unclosed nodes, stray closing
  // brackets or cut-off fields occur as well.
  const char *kosi[] = {"(-SFR:",     "(-DSF:",      "(-JED:",   "(-OSZnet",
                        "(0PVD:",     "(-IRRk:",     "(-VEZni:", "(-VEZna:",
                        "(-PRZ:",     "(-#1",        "(-#",      "[1]",
                        "{x;4001,1}", ")",           "))",       "IGP",
                        "(-PZAco",    "(-PRV:",      "{a;}",     "STVg",
                        "(-SAZkes",   "(-LOCz",      "OSZ",      ",(-SFR",
                        "(-ODV",      "(-GOV",       "(-PRK",    "VPR",
                        "(-CLN",      "(-PZV:(-CLE", "PDOy",     "(-SVPo:(-SFR:(-DSF:(-JED:(-OSZnemi"};
  // An array rather than a pointer, because the second character is a zero and sizeof must still
  // see the rest. The draws use sizeof minus 1, which leaves out the closing terminator but keeps
  // the inner zero.
  const char crke[] = "-\0iitrdzmsepPDkfay";
  const int raven[] = {0,   1,   9,   15,  21,  23,  26,  29,  30,  100, 101,
                       102, 103, 104, 105, 106, 200, 201, 202, 203, 210, 255};
  JzZapisovalnikStavkov sl(6), en(6, TJT_JEZIK_EN), sq(6, TJT_JEZIK_SQ);
  size_t nadaljevanj = 0;
  for (int i = 0; i < 4000; ++i) {
    JzZapisovalnikStavkov &o = i % 7 == 0 ? en : i % 11 == 0 ? sq : sl;
    // The three fixtures are reused for all rounds, so everything a round leaves behind is reset
    // here. The count goes back to 1 and not 0 because number 0 is the scratch bundle, whose text
    // room is skipped likewise.
    o.a.steviloSestavnikov = 1;
    o.a.dolzinaBesedilaSestavnikov = PROSTOR_ZACASNEGA_SESTAVNIKA + 1;
    o.a.nadaljevanja.clear();
    o.a.prekoracitev = 0;
    o.a.lastnosti = nullptr;
    std::memset(static_cast<void *>(o.stanje.get()), 0, sizeof(T_STANJE_ANALIZE));
    // The memset also wiped the pointers inside the state, so the text buffer and the three areas
    // must be attached again before anything is written.
    o.stanje->besedilo = o.a.delovnaPoved->besediloStavka;
    for (int k = 0; k < 3; ++k) o.stanje->podrocja[k] = &o.a.delovnaPoved->podrocjaStavka[k];
    if (i % 5 == 0) o.a.lastnosti = [](int32_t p) { return p == 2 || p == 6 || p == 7 ? 1 : 0; };
    std::string t;
    for (int n = rng() % 6; n > 0; --n) t += kosi[rng() % (sizeof kosi / sizeof *kosi)];
    const int32_t c = o.Clan(
        t,
        [&](T_SESTAVNIK &s) {
          s.raven = static_cast<uint8_t>(raven[rng() % (sizeof raven / sizeof *raven)]);
          s.razred = static_cast<uint8_t>(rng() % 10);
          // Mostly phrases the noun rules take, sometimes anything.
          s.zastavice = static_cast<uint8_t>(rng() % 3 ? 0x01 | (rng() & 0x04) : rng());
          s.zastavice2 = static_cast<uint8_t>(rng() % 3 ? rng() & 0x42 : rng());
          s.zastavice3 = static_cast<uint8_t>(rng() % 3 ? 0 : rng());
          s.zastavice4 = static_cast<uint16_t>(rng() % 3 ? 0x02 | (rng() & 0x1224) : rng());
          s.izbiraZnacilk = static_cast<uint8_t>(rng() % 2);
          for (char &z : s.znacilke1) z = crke[rng() % (sizeof crke - 1)];
          for (char &z : s.znacilke2) z = crke[rng() % (sizeof crke - 1)];
          s.znakZaprtja = rng() % 3 == 0 ? '*' : 0;
          s.znakPredloga = static_cast<uint8_t>(rng() % 7);
          // Gives -1, 0 or 1, so a negative bracket count is exercised too.
          s.odprtihOklepajev = static_cast<int16_t>(rng() % 3) - 1;
          s.pomenskeZastavice = static_cast<uint16_t>(rng() % 3 ? 0 : rng());
          s.zastaviceVnosa = static_cast<uint16_t>(rng() % 3 ? 0 : rng());
        },
        1, 1 + static_cast<int32_t>(rng() % 4));
    T_STANJE_ANALIZE &s = *o.stanje;
    // Half of the rounds use kind 0. An even draw over all kinds would often hit one that takes no
    // phrase, and the roles behind the admission would be reached less.
    s.vrstaClena = static_cast<uint8_t>(rng() % 2 ? 0 : rng() % 33);
    s.oblika = rng() % 3 == 0 ? static_cast<uint8_t>(rng()) : 0;
    s.zastavice = static_cast<uint32_t>(rng() % 3 ? rng() & 0x12B : rng());
    s.zastaviceVezljivosti = static_cast<uint16_t>(rng() % 3 ? 0 : rng());
    s.steviloGlagolov = static_cast<uint8_t>(rng() % 3);
    s.vrstaOsebka = static_cast<uint8_t>(rng() % 6);
    s.tipStavka = static_cast<uint8_t>(rng() % 4 == 0 ? rng() % 210 : 0);
    s.sklonPriredja = rng() % 4 == 0 ? 't' : 0;
    for (int k = 0; k < 9; ++k) s.cleni[k] = static_cast<uint8_t>(rng() % 4 == 0 ? rng() % 8 : 0);
    for (int k = 0; k < 48; ++k) s.crke[k] = rng() % 4 ? '-' : crke[rng() % (sizeof crke - 1)];
    std::string pred;
    for (int n = rng() % 4; n > 0; --n) pred += kosi[rng() % (sizeof kosi / sizeof *kosi)];
    // Now and then the caller's text is filled up to 4990 characters. That leaves 9 before the
    // bound, one of them for the comma, so the length check is met with random phrases too.
    if (rng() % 50 == 0) pred += std::string(4990 - pred.size(), 'x');
    o.Besedilo(pred);
    T_STANJE_ANALIZE prej;
    // Copied bytewise because memcmp later compares padding as well, which a plain assignment need
    // not carry over. It must come after Besedilo, which still changes the state.
    std::memcpy(static_cast<void *>(&prej), &s, sizeof s);
    o.a.DodajZvezoStavku(2, &s, c, -1, 1);
    // The one field a call may change in the caller is taken over, so that the comparison covers
    // all the others.
    prej.stanjeLastnosti6 = s.stanjeLastnosti6;
    ASSERT_EQ(std::memcmp(&prej, &s, sizeof s), 0) << t;
    // The state holds only a pointer to its text, so the memcmp above would miss characters
    // overwritten in the buffer. They are compared here.
    ASSERT_EQ(std::string(s.besedilo, s.dolzinaBesedila), pred) << t;
    nadaljevanj += o.a.nadaljevanja.size();
    for (const auto &n : o.a.nadaljevanja) {
      ASSERT_EQ(n.besedilo.compare(0, pred.size(), pred), 0) << t;
      ASSERT_LE(n.besedilo.size(), 4999u);
      ASSERT_EQ(n.konec, 2);
      ASSERT_EQ(n.zacetek, 1);
    }
  }
  // The inputs reach the roles often enough to mean something.
  EXPECT_GT(nadaljevanj, 300u);
}

}  // namespace
