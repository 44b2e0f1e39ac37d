// The phrase search: which units and stored phrases a path takes, the
// bundles of equal phrases, and the budgets and the stop.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "base/jedro/kopica.h"
#include "lang/tests/support/iskanjezvezpomoc.h"

namespace {

// A step that accepts a unit as a phrase of its own (level 12: stored as it
// comes, nothing derived).
T_SKRIPTA_ZVEZE Fraza(const std::string &besedilo) {
  return {true, besedilo, 0, [](T_STANJE_ANALIZE_S &s) { s.raven = 12; }};
}

std::vector<std::string> Besedila(const JzOkoljeZvez &o) {
  std::vector<std::string> v;
  // Entry 0 is no phrase, so the walk begins at 1, and a table that stores nothing still has
  // steviloSestavnikov 1. The tests below take steviloSestavnikov - 1 as the number of stored
  // phrases.
  for (int32_t i = 1; i < o.a.steviloSestavnikov; ++i) v.push_back(o.Besedilo(i));
  return v;
}

// The path goes on to position 1 before the one-word phrase is stored, so the two-word phrase,
// ending at 2, gets index 1 and its prefix, ending at 1, gets index 2. The text of a path is the
// texts of its steps joined in order.
TEST(PhraseSearch, StoresTheLongerPhrasesOfAPathBeforeTheShorterOnes) {
  JzOkoljeZvez o(2);
  o.Enota(0, "JED");
  o.Enota(1, "PRS");
  // These tests add their units by rising position and close them with Zakljuci before they add
  // stored entries or start a search.
  o.Zakljuci();
  o.a.zveze["JED"] = Fraza("(-JED:");
  o.a.zveze["PRS"] = Fraza("(-PRS:");
  o.a.ZgradiZvezo(0, 0, o.stanje.get(), 0, -1);
  EXPECT_EQ(Besedila(o), (std::vector<std::string>{"(-JED:(-PRS:", "(-JED:"}));
  EXPECT_EQ(o.a.sestavniki[1].konec, 2);
  EXPECT_EQ(o.a.sestavniki[2].konec, 1);
  EXPECT_EQ(o.a.zvezeZacetka, 2);
  // The caller's state is only read.
  EXPECT_EQ(o.stanje->dolzinaBesedila, 0u);
}

TEST(PhraseSearch, APositionWithoutUnitsStartsNothing) {
  JzOkoljeZvez o(3);
  o.Enota(1, "JED");  // position 0 has none: its first unit is position 1's
  o.Enota(2, "JED");
  o.Zakljuci();
  o.a.zveze["JED"] = Fraza("(-JED:");
  o.a.ZgradiZvezo(0, 0, o.stanje.get(), 0, -1);
  EXPECT_EQ(o.a.klicevZakljuci, 0);
  EXPECT_EQ(o.a.steviloSestavnikov, 1);
  // Positions 1 and 2 both have a unit, so this start stores the two-word path and the one-word
  // phrase, and the count goes from 1 to 3.
  o.a.ZgradiZvezo(1, 1, o.stanje.get(), 0, -1);
  EXPECT_EQ(o.a.steviloSestavnikov, 3);
}

// The fourth argument of ZgradiZvezo is 1 here, which asks for chains that begin with a
// preposition. The last two rows differ only in the sign the second word leaves in znakPredloga:
// with '*' the chain counts as closed and is stored, with 0 it is dropped.
TEST(PhraseSearch, PrepositionFirstNeedsAPrepositionAndAClosedChain) {
  struct Primer {
    const char *koda;
    uint8_t znak;
    int32_t shranjenih;
  } primeri[] = {
      {"JED", '*', 0},  // no preposition at the start: nothing at all
      {"PRE", '*', 1},  // the two-word chain only (a one-word phrase is never stored)
      {"PRE", 0, 0},    // the chain is not closed
  };
  for (const Primer &p : primeri) {
    JzOkoljeZvez o(2);
    o.Enota(0, p.koda);
    o.Enota(1, "SAM");
    o.Zakljuci();
    const uint8_t znak = p.znak;
    for (const char *k : {"JED", "PRE"})
      o.a.zveze[k] = {true, "(-PRE:", 0, [](T_STANJE_ANALIZE_S &s) { s.zastavice = 8; }};
    o.a.zveze["SAM"] = {true, "(-SAM:", 0, [znak](T_STANJE_ANALIZE_S &s) {
                          s.zastavice4 |= 2;
                          s.znakPredloga = znak;
                        }};
    o.a.ZgradiZvezo(0, 0, o.stanje.get(), 1, -1);
    // The sign is printed as a number because a uint8_t goes to a stream as a character, and 0
    // would show nothing readable.
    EXPECT_EQ(o.a.steviloSestavnikov - 1, p.shranjenih) << p.koda << int(p.znak);
    // The second letter tells PRE from JED. After PRE both words are tried, which gives two calls
    // even when the chain stays open; a JED start is refused before its first call.
    EXPECT_EQ(o.a.klicevZakljuci, p.koda[1] == 'R' ? 2 : 0) << p.koda;
  }
}

TEST(PhraseSearch, AFirstNewIndexAttachesOnlyNewerEntriesAndAddsNoWord) {
  JzOkoljeZvez o(3);
  const int32_t u = o.Enota(0, "JED");
  o.Enota(1, "JED");
  o.Zakljuci();
  o.a.zveze["JED"] = Fraza("(-JED:");
  o.stanje->vrsta = 10;  // attaches everything
  const int32_t stari = o.Vnos(0, 2, u, "(-A:");
  const int32_t novi = o.Vnos(0, 3, u, "(-B:");
  // The last argument is the lowest index that may be attached. With novi (2) the older entry 1 is
  // passed over and no unit is tried; with -1, further down, both entries are attached and the
  // unit is tried too.
  o.a.ZgradiZvezo(0, 0, o.stanje.get(), 0, novi);
  EXPECT_EQ(o.a.klicevZakljuci, 0);
  ASSERT_EQ(o.a.pripete.size(), 1u);
  EXPECT_EQ(o.a.pripete[0].sestavnik, novi);
  EXPECT_EQ(o.a.pripete[0].konec, 3);

  // Results pile up in pripete from call to call, so it is emptied before the next search;
  // otherwise the sizes would add up.
  o.a.pripete.clear();
  o.a.ZgradiZvezo(0, 0, o.stanje.get(), 0, -1);
  ASSERT_EQ(o.a.pripete.size(), 2u);
  EXPECT_EQ(o.a.pripete[0].sestavnik, stari);
  EXPECT_GT(o.a.klicevZakljuci, 0);
}

TEST(PhraseSearch, EqualAttachablePhrasesGoAsOneBundle) {
  JzOkoljeZvez o(4);
  o.Enota(0, "JED");
  const int32_t u = o.Enota(1, "JED");
  o.Zakljuci();
  o.stanje->vrsta = 10;
  // Entries 1 to 11 start elsewhere; 12, 15 and 20 are equal; those between
  // are suppressed; 21 ends elsewhere.
  for (int32_t i = 1; i < 12; ++i) o.Vnos(2, 3, -1, "");
  // The eleven entries above take indices 1 to 11, so the group that starts at position 1 begins
  // at 12. This index has to agree with the number of entries already added.
  o.a.prviSestavnik[1] = 12;
  auto enak = [](T_SESTAVNIK &s) {
    s.zastaviceVnosa = SESTAVNIK_PRIPNJEN;
    s.ocena = 70;
    s.surovaOcena = 5;
  };
  // Neither lambda captures anything, so both convert to one plain function pointer type and can
  // stand in the same conditional expression. A capture in either of them would break that.
  for (int32_t i = 12; i <= 20; ++i)
    o.Vnos(
        1, 3, u, "(-X:", (i == 12 || i == 15 || i == 20) ? enak : [](T_SESTAVNIK &s) { s.raven = 0xff; });
  o.Vnos(1, 4, u, "(-Y:", enak);
  o.stanje->ocena = 1000;
  o.a.ZgradiZvezo(0, 1, o.stanje.get(), 0, -1);

  ASSERT_EQ(o.a.pripete.size(), 2u);
  // A bundle has sestavnik 0 and names its members by index in its text. Entries 13, 14 and 16 to
  // 19 have level 255 and are left out.
  EXPECT_EQ(o.a.pripete[0].sestavnik, 0);
  EXPECT_EQ(o.a.pripete[0].besedilo, "(-#12#15#20)");
  EXPECT_EQ(o.a.pripete[0].ocena, 1070);  // the kept score and the scored one
  EXPECT_EQ(o.a.pripete[0].konec, 3);
  // Entry 21 ends at 4 and the others at 3, so it is not equal to them. Being attachable, it still
  // goes as a bundle, with itself as the one member.
  EXPECT_EQ(o.a.pripete[1].besedilo, "(-#21)");
  EXPECT_EQ(o.a.pripete[1].konec, 4);
  EXPECT_EQ(o.stanje->ocena, 1000);

  // A phrase not attachable among equals goes alone, with its score before
  // scoring; a later equal one is skipped when the earlier stood for it.
  o.a.sestavniki[21].zastaviceVnosa = 0;
  o.a.pripete.clear();
  o.a.ZgradiZvezo(0, 1, o.stanje.get(), 0, -1);
  ASSERT_EQ(o.a.pripete.size(), 2u);
  EXPECT_EQ(o.a.pripete[1].sestavnik, 21);
  // This is 1000 from the state plus surovaOcena 5, where the bundle above took ocena 70 and came
  // to 1070.
  EXPECT_EQ(o.a.pripete[1].ocena, 1005);
  o.a.pripete.clear();
  o.a.ZgradiZvezo(0, 1, o.stanje.get(), 0, 13);
  EXPECT_EQ(o.a.pripete.size(), 1u);  // 15 and 20 had 12; only 21 goes
}

TEST(PhraseSearch, ABundleOfHighIndicesStaysInsideTheScratchArea) {
  JzOkoljeZvez o(3);
  o.Enota(0, "JED");
  const int32_t u = o.Enota(1, "JED");
  o.Zakljuci();
  // A table whose group begins at entry 100000, where seven characters
  // name an entry: 150 of them would pass the scratch area.
  const int32_t prvi = 100000, kapaciteta = prvi + 200;
  auto *tabela = static_cast<T_SESTAVNIK *>(HeapAlloc(VrniKopico(), 0, sizeof(T_SESTAVNIK) * kapaciteta));
  ASSERT_NE(tabela, nullptr);
  // HeapAlloc with flags 0 does not clear the memory, and the test never fills the entries below
  // prvi, so the whole table is zeroed first.
  std::memset(static_cast<void *>(tabela), 0, sizeof(T_SESTAVNIK) * kapaciteta);
  SprostiBlok(o.a.sestavniki);
  o.a.sestavniki = tabela;
  // Capacity, count and the first index of position 1 change together with the table. The next
  // Vnos then lands at 100000, and the 160 entries fit into the 200 places left.
  o.a.kapacitetaSestavnikov = kapaciteta;
  o.a.steviloSestavnikov = prvi;
  o.a.prviSestavnik[1] = prvi;
  for (int32_t i = 0; i < 160; ++i)
    o.Vnos(1, 3, u, "(-X:", [](T_SESTAVNIK &s) { s.zastaviceVnosa = SESTAVNIK_PRIPNJEN; });
  o.stanje->vrsta = 10;
  o.a.ZgradiZvezo(0, 1, o.stanje.get(), 0, -1);
  ASSERT_FALSE(o.a.pripete.empty());
  const std::string &svezenj = o.a.pripete[0].besedilo;
  EXPECT_LT(svezenj.size(), static_cast<size_t>(PROSTOR_ZACASNEGA_SESTAVNIKA));
  // Two characters for "(-", seven for "#100000", seven for "#100001" and the next '#' make the 17
  // compared here.
  EXPECT_EQ(svezenj.substr(0, 17), "(-#100000#100001#");
  EXPECT_EQ(svezenj.back(), ')');
  // Stored texts lie behind the scratch area, as the random test below checks, so a bundle that
  // ran past the area could damage this text.
  EXPECT_EQ(o.Besedilo(prvi), "(-X:");
}

// Several rows stand on both sides of a border: kind 39 takes level 20 but not 21, and kind 23
// takes 9 and 200 but neither 10 nor 199. Flag 2 of the entry lets in what is refused without it,
// as kind 16 at level 5 and kind 12 at level 0 show.
TEST(PhraseSearch, CompatibilityOfAStoredPhraseWithTheState) {
  struct Primer {
    int32_t vrsta, raven;
    uint16_t zastavice4;  // the entry's
    bool pripet;
  } primeri[] = {
      {36, 20, 0, false},  {39, 20, 0, true},  {39, 21, 0, false}, {23, 9, 0, true},  {23, 10, 0, false},
      {23, 199, 0, false}, {23, 200, 0, true}, {16, 5, 2, true},   {16, 5, 0, false}, {12, 32, 0, true},
      {12, 0, 2, true},    {12, 0, 0, false},  {9, 20, 0, true},   {9, 10, 0, false}, {37, 0, 2, true},
      {37, 0, 0x22, true}, {43, 0, 2, true},   {0, 10, 0, false},  // a kind-0 state attaches nothing here
  };
  JzOkoljeZvez o(3);
  for (const Primer &p : primeri) {
    // Each row counts only its own result, so Poved must leave neither entries nor attached
    // phrases of the row before.
    o.Poved(3);
    const int32_t u = o.Enota(0, "JED");
    o.Zakljuci();
    const Primer q = p;
    o.Vnos(0, 2, u, "(-X:", [q](T_SESTAVNIK &s) {
      s.raven = static_cast<uint8_t>(q.raven);
      s.zastavice4 = q.zastavice4;
    });
    o.stanje->vrsta = static_cast<uint8_t>(p.vrsta);
    o.a.ZgradiZvezo(0, 0, o.stanje.get(), 0, -1);
    EXPECT_EQ(o.a.pripete.size(), p.pripet ? 1u : 0u) << p.vrsta << " " << p.raven << " " << p.zastavice4;
  }
  // Level 255 is never attached, whatever the kind.
  o.Poved(3);
  const int32_t u = o.Enota(0, "JED");
  o.Zakljuci();
  o.Vnos(0, 2, u, "(-X:", [](T_SESTAVNIK &s) { s.raven = 0xff; });
  // Kind 10 attaches entries of other levels, so the empty result can only come from level 255.
  o.stanje->vrsta = 10;
  o.a.ZgradiZvezo(0, 0, o.stanje.get(), 0, -1);
  EXPECT_TRUE(o.a.pripete.empty());
}

TEST(PhraseSearch, AnAttachedPathIsImposedAndTakenBack) {
  JzOkoljeZvez o(4);
  const int32_t u = o.Enota(0, "JED");
  o.Enota(1, "JED");
  o.Zakljuci();
  const int32_t c = o.Vnos(0, 2, u, "(-X:", [](T_SESTAVNIK &s) { s.pokritih = 2; });
  // The entry covers positions 0 and 1, and its group list puts the second of them into group 0.
  // That differs from the position's own group, so the search has something to impose and to undo.
  o.a.seznamSkupin[o.a.sestavniki[c].seznamBesed + 1] = 0;  // position 1 in group 0
  o.stanje->vrsta = 10;
  o.a.ZgradiZvezo(0, 0, o.stanje.get(), 0, -1);
  ASSERT_EQ(o.a.pripete.size(), 1u);
  EXPECT_EQ(o.a.pripete[0].konec, 2);
  // A position normally carries its own number as its group, so 1 shows that group 0 was taken
  // back after the path.
  EXPECT_EQ(o.a.delovnaPoved->skupine[1], 1);
}

TEST(PhraseSearch, APositionInAGroupImposedFromOutsideEndsAtTheFirstCompatiblePhrase) {
  JzOkoljeZvez o(3);
  o.Enota(0, "JED");
  const int32_t u = o.Enota(1, "JED");
  o.Zakljuci();
  o.a.zveze["JED"] = Fraza("(-JED:");
  o.Vnos(1, 3, u, "(-X:", [](T_SESTAVNIK &s) { s.zacetnaSkupina = 0; });
  o.stanje->vrsta = 10;
  // Position 1 now belongs to group 0, which is also the entry's zacetnaSkupina. The search ends
  // there: the phrase is not attached, although kind 10 would take it, and the unit is not tried.
  o.a.delovnaPoved->skupine[1] = 0;
  o.a.ZgradiZvezo(0, 1, o.stanje.get(), 0, -1);
  EXPECT_TRUE(o.a.pripete.empty());
  EXPECT_EQ(o.a.klicevZakljuci, 0);
  o.a.delovnaPoved->skupine[1] = 1;  // its own group: no phrase there, the word goes on
  o.a.ZgradiZvezo(0, 1, o.stanje.get(), 0, -1);
  EXPECT_EQ(o.a.klicevZakljuci, 1);
}

TEST(PhraseSearch, JedUnitsThatDisagreeWithTheFeaturesAreNotAdded) {
  struct Primer {
    const char *znacilke;  // F1 letters 0, 1, 2, 6, 7
    const char *opis;      // the unit's code and letters 3 to 5
    bool dodana;
  } primeri[] = {
      {"m-----", "JEDm--", true},  {"m-----", "JEDz--", false}, {"m-----", "JED---", true},
      {"-e----", "JED-d-", false}, {"-e--d-", "JED-d-", true},  // letter 6 stands before letter 1
      {"--r---", "JED--t", false}, {"--z---", "JED--t", true},  // a differing letter 2 'z' passes
      {"--r--t", "JED--t", true},                               // letter 7 decides before letter 2
  };
  JzOkoljeZvez o(1);
  for (const Primer &p : primeri) {
    o.Poved(1);
    o.Enota(0, p.opis);
    o.Zakljuci();
    o.a.zveze["JED"] = Fraza("(-JED:");
    o.stanje->zastavice2 = 4;
    // Index 3 of the string is a filler: indices 0 to 2 give letters 0 to 2, and indices 4 and 5
    // give letters 6 and 7. In "-e--d-" letter 6 is 'd' and agrees with the unit's 'd', so the
    // differing 'e' of letter 1 no longer matters.
    const char *z = p.znacilke;
    o.stanje->znacilke1[0] = z[0];
    o.stanje->znacilke1[1] = z[1];
    o.stanje->znacilke1[2] = z[2];
    // For letters 6 and 7 a '-' is stored as 0, which stands for not set and leaves the decision
    // to letters 1 and 2. Letters 0 to 2 keep the '-' itself.
    o.stanje->znacilke1[6] = z[4] == '-' ? 0 : z[4];
    o.stanje->znacilke1[7] = z[5] == '-' ? 0 : z[5];
    o.a.ZgradiZvezo(0, 0, o.stanje.get(), 0, -1);
    EXPECT_EQ(o.a.klicevZakljuci, p.dodana ? 1 : 0) << p.znacilke << " " << p.opis;
  }
}

// With TJT_JEZIK_SQ and flag 2 clear, the first "(-PFR;" and the first "(-PFR!" become "(-PFR:",
// while the second "(-PFR;" stays. Flag 2 or TJT_JEZIK_SL keeps the text as it came, and an 's' as
// letter 9 keeps the phrase out of the table.
TEST(PhraseSearch, WhatTheWordStepRecordsAndStores) {
  struct Primer {
    int32_t jezik;
    uint16_t zastavice4;
    char crka9;
    const char *shranjeno;  // null: nothing stored
  } primeri[] = {
      {TJT_JEZIK_SQ, 0, 0, "(-PFR:x(-PFR:y(-PFR;z"},  // the first of each sign only
      {TJT_JEZIK_SQ, 2, 0, "(-PFR;x(-PFR!y(-PFR;z"},
      {TJT_JEZIK_SL, 0, 0, "(-PFR;x(-PFR!y(-PFR;z"},
      {TJT_JEZIK_SQ, 0, 's', nullptr},
  };
  for (const Primer &p : primeri) {
    JzOkoljeZvez o(1, p.jezik);
    o.a.jezik = p.jezik;
    o.Enota(0, "JED");
    o.Zakljuci();
    const Primer q = p;
    o.a.zveze["JED"] = {true, "(-PFR;x(-PFR!y(-PFR;z", 0, [q](T_STANJE_ANALIZE_S &s) {
                          s.raven = 12;
                          s.zastavice2 = 2;
                          s.zastavice4 = q.zastavice4;
                          s.znacilke1[9] = q.crka9;
                        }};
    o.a.ZgradiZvezo(0, 0, o.stanje.get(), 0, -1);
    if (!p.shranjeno) {
      EXPECT_EQ(o.a.steviloSestavnikov, 1);
      continue;
    }
    ASSERT_EQ(o.a.steviloSestavnikov, 2);
    EXPECT_EQ(o.Besedilo(1), p.shranjeno);
  }

  // A PRS unit marked 'y' is recorded as its plain twin of the same span.
  JzOkoljeZvez o(2);
  o.Enota(0, "PRS--------------y");
  // This unit is plain too but two positions long, so it must not be taken for the twin of the
  // marked one.
  o.Enota(0, "PRS", 2);
  const int32_t dvojcek = o.Enota(0, "PRS");
  o.Zakljuci();
  o.a.zveze["PRS"] = {true, "(-PRS:", 0, [](T_STANJE_ANALIZE_S &s) { s.raven = 12; }};
  o.a.ZgradiZvezo(0, 0, o.stanje.get(), 0, -1);
  EXPECT_EQ(o.a.seznamEnot[o.a.sestavniki[1].seznamBesed], dvojcek);
}

TEST(PhraseSearch, AKindSevenWordInsideAnImposedGroupIsStoredAsKindZero) {
  JzOkoljeZvez o(1);
  for (bool vsiljena : {false, true}) {
    o.Poved(1);
    o.Enota(0, "JED");
    o.Zakljuci();
    o.a.zveze["JED"] = {true, "(-JED:", 0, [](T_STANJE_ANALIZE_S &s) {
                          s.raven = 12;
                          s.vrsta = 7;
                        }};
    // Any group other than the position's own number, here 0, counts as imposed. Without it the
    // kind 7 word leaves the table empty; with it one entry is stored.
    if (vsiljena) o.a.delovnaPoved->skupine[0] = 5;
    o.a.ZgradiZvezo(0, 0, o.stanje.get(), 0, -1);
    EXPECT_EQ(o.a.steviloSestavnikov, vsiljena ? 2 : 1) << vsiljena;
  }
}

TEST(PhraseSearch, TheBudgetOfOneStartAndTheNextStart) {
  JzOkoljeZvez o(2);
  o.Enota(0, "JED");
  // The start at 0 could make 400 two-word phrases and one single word, more than its budget
  // allows. The table must stop at exactly NAJVEC_ZVEZ_ZACETKA entries and the cut must be marked
  // in omejitev.
  for (int i = 0; i < 400; ++i) o.Enota(1, "JED");
  o.Zakljuci();
  o.a.zveze["JED"] = Fraza("(-JED:");
  o.a.ZgradiZvezo(0, 0, o.stanje.get(), 0, -1);
  EXPECT_EQ(o.a.steviloSestavnikov - 1, NAJVEC_ZVEZ_ZACETKA);
  EXPECT_EQ(o.a.omejitev, 1);

  // The mark is cleared by hand. The budget belongs to one start, so the start at position 1
  // stores phrases again although the first one used up its own.
  o.a.omejitev = 0;
  const int32_t prej = o.a.steviloSestavnikov;
  o.a.ZgradiZvezo(1, 1, o.stanje.get(), 0, -1);
  EXPECT_GT(o.a.steviloSestavnikov, prej);
}

TEST(PhraseSearch, TheStepBudgetOfTheSentence) {
  // The call begins behind the only unit and takes a single step. From one below the limit the
  // count just reaches it, which is allowed; from the limit it goes one over and sets omejitev.
  for (int32_t korakov : {NAJVEC_KORAKOV_ZVEZ - 1, NAJVEC_KORAKOV_ZVEZ}) {
    JzOkoljeZvez o(1);
    o.Enota(0, "JED");
    o.Zakljuci();
    o.a.korakiZvez = korakov;
    o.a.ZgradiZvezo(0, 1, o.stanje.get(), 0, -1);
    EXPECT_EQ(o.a.omejitev, korakov == NAJVEC_KORAKOV_ZVEZ ? 1 : 0) << korakov;
  }
}

TEST(PhraseSearch, AStopIsFoundEveryEighthStepAndEndsEveryLaterCall) {
  JzOkoljeZvez o(1);
  o.Enota(0, "JED");
  o.Zakljuci();
  o.a.zveze["JED"] = Fraza("(-JED:");
  o.zbirka.NastaviPrekinitev(0);
  o.a.korakiZvez = 5;  // the sixth step is not asked about
  o.a.ZgradiZvezo(0, 0, o.stanje.get(), 0, -1);
  EXPECT_EQ(o.a.prekinjeno, 0);
  EXPECT_EQ(o.a.klicevZakljuci, 1);
  // From 7 the call takes step 8, where the stop is asked about. korakiZvez then becomes
  // KORAKI_PREKINJENO and stays there, so the third call ends before it tries a unit, and
  // klicevZakljuci keeps the 1 of the first search.
  o.a.korakiZvez = 7;
  o.a.ZgradiZvezo(0, 0, o.stanje.get(), 0, -1);
  EXPECT_EQ(o.a.korakiZvez, KORAKI_PREKINJENO);
  EXPECT_EQ(o.a.prekinjeno, 1);
  EXPECT_EQ(o.a.klicevZakljuci, 1);
  o.a.ZgradiZvezo(0, 0, o.stanje.get(), 0, -1);
  EXPECT_EQ(o.a.korakiZvez, KORAKI_PREKINJENO);
  EXPECT_EQ(o.a.klicevZakljuci, 1);
}

// A store that cannot grow ends the sentence's search, marked.
struct PrvaNeuspesna : JzDodeljevalnikPodrocij {
  // Requests go through to the base class until neuspeh is set, so the fixture can still build its
  // tables with this allocator.
  void *Dodeli(size_t bajtov) override { return neuspeh ? nullptr : JzDodeljevalnikPodrocij::Dodeli(bajtov); }
  bool neuspeh = false;
};

TEST(PhraseSearch, AStoreThatCannotGrowEndsTheSearch) {
  // The allocator is declared before o, which is given its address, and is therefore destroyed
  // after it.
  PrvaNeuspesna d;
  JzOkoljeZvez o(1, TJT_JEZIK_SL, &d);
  o.Enota(0, "JED");
  o.Enota(0, "JED");
  o.Zakljuci();
  o.a.zveze["JED"] = Fraza("(-JED:");
  // With the count at the capacity, the next stored phrase has to ask for a larger table. The
  // places this count claims were never filled, so the next line clears them.
  o.a.steviloSestavnikov = o.a.kapacitetaSestavnikov;
  std::memset(static_cast<void *>(o.a.sestavniki), 0, sizeof(T_SESTAVNIK) * o.a.kapacitetaSestavnikov);
  d.neuspeh = true;
  o.a.ZgradiZvezo(0, 0, o.stanje.get(), 0, -1);
  EXPECT_EQ(o.a.prekoracitev, 1);
  EXPECT_EQ(o.a.klicevZakljuci, 1);  // the second unit is not tried
  EXPECT_EQ(o.a.steviloSestavnikov, o.a.kapacitetaSestavnikov);
}

}  // namespace

namespace {

// Random sentences, units, scripts and stored phrases, searched from every
// position backwards as the segment analysis does: whatever the search
// stores is whole, and the maps it borrows are given back.
TEST(PhraseSearch, RandomSearchesLeaveAWholeTableAndTheirMapsBack) {
  // The fixed seed gives the same sequence in each run, so a failing round can be repeated. Adding
  // or moving a call of g() changes all the rounds after it.
  std::mt19937 g(71);
  const char *kode[] = {"JED", "PRE", "PRS", "PRV", "SAM"};
  JzOkoljeZvez o(1);
  int64_t shranjenih = 0, pripetih = 0;
  for (int krog = 0; krog < 3000; ++krog) {
    const int32_t n = 1 + static_cast<int32_t>(g() % 4);
    o.Poved(n);
    o.a.jezik = g() % 4 == 0 ? TJT_JEZIK_SQ : TJT_JEZIK_SL;
    auto *ocenjevalnik = new JzSkriptniOcenjevalnik(&o.a);
    delete o.a.ocenjevalnik;
    o.a.ocenjevalnik = ocenjevalnik;
    ocenjevalnik->privzeta = static_cast<int64_t>(g() % 1000);
    if (g() % 2) ocenjevalnik->povzetek = "xy";
    for (int32_t p = 0; p < n; ++p)
      for (uint32_t k = g() % 4; k > 0; --k)
        o.Enota(p, kode[g() % 5], static_cast<int16_t>(1 + g() % 2), g() % 4);
    o.Zakljuci();
    o.a.nadaljuj = g() % 4 == 0;
    for (const char *k : kode) {
      // One number is drawn per code and cut into bit fields inside the lambda, which holds it by
      // value. Every step with that code therefore makes the same changes within a round.
      const uint32_t r = g();
      static constexpr uint8_t ravni[] = {0, 0, 3, 12, 200, 0xff};
      o.a.zveze[k] = {r % 5 != 0, std::string("(-") + k + ":", static_cast<int64_t>(r % 7),
                      [r](T_STANJE_ANALIZE_S &s) {
                        s.raven = ravni[(r >> 3) % 6];
                        s.vrsta = static_cast<uint8_t>((r >> 6) % 47);
                        s.zastavice = static_cast<uint8_t>((r >> 12) % 3 == 0 ? 32 : (r >> 14) % 16);
                        s.zastavice2 = static_cast<uint8_t>((r >> 18) % 8);
                        s.zastavice4 = static_cast<uint16_t>((r >> 21) % 4 == 0 ? 0x82 : (r >> 23) % 8);
                        s.zastavice5 = static_cast<uint16_t>((r >> 26) % 2 ? 0x98 : 0);
                        s.odprtihOklepajev = static_cast<int16_t>((r >> 27) % 3);
                        std::memcpy(s.znacilke1, "mer--e------bx-k", 16);
                      }};
    }
    // Going backwards, the phrases that start at later positions are already stored when an
    // earlier start wants to attach them. prviSestavnik[p] is set before the search, because the
    // entries of p begin at the current count.
    for (int32_t p = n - 1; p >= 0; --p) {
      o.a.prviSestavnik[p] = o.a.steviloSestavnikov;
      auto stanje = JzOkoljeZvez::NovoStanje();
      o.a.ZgradiZvezo(p, p, stanje.get(), 0, -1);
      const int32_t x = o.a.steviloSestavnikov;
      // The newest entry serves as the first new index. When nothing is stored, x is 1 and the
      // index stays 1, since entry 0 is no phrase.
      if (g() % 2) o.a.ZgradiZvezo(p, p, stanje.get(), 0, x > 1 ? x - 1 : 1);
      stanje->vrsta = 10;
      o.a.ZgradiZvezo(p, p, stanje.get(), 0, -1);
    }
    for (int32_t p = 0; p < n; ++p) ASSERT_EQ(o.a.delovnaPoved->skupine[p], p);
    shranjenih += o.a.steviloSestavnikov - 1;
    pripetih += static_cast<int64_t>(o.a.pripete.size());
    o.a.pripete.clear();
    // The check runs one way only, because the budget of a single start sets the same mark without
    // the steps running out.
    if (o.a.korakiZvez > NAJVEC_KORAKOV_ZVEZ) {
      ASSERT_EQ(o.a.omejitev, 1);
    }
    for (int32_t i = 1; i < o.a.steviloSestavnikov; ++i) {
      const T_SESTAVNIK &s = o.a.sestavniki[i];
      ASSERT_LE(0, s.zacetek);
      ASSERT_LT(s.zacetek, s.konec);
      // The end is exclusive and a unit may be two positions long: with n = 4, one at position 3
      // ends at 5, which is n + 1.
      ASSERT_LE(s.konec, n + 1);
      ASSERT_GE(s.seznamBesed, 1);
      ASSERT_LE(s.seznamBesed + (s.konecSkupine - s.zacetek), o.a.dolzinaSeznamov);
      ASSERT_LE(s.seznamPomenov + s.steviloPomenov, o.a.dolzinaPomenov);
      // Offset 0 means that the entry has no text. Other offsets must lie behind the scratch area,
      // where a later search cannot write over them.
      if (s.besedilo) {
        ASSERT_GT(s.besedilo, PROSTOR_ZACASNEGA_SESTAVNIKA);
        ASSERT_LT(s.besedilo, o.a.dolzinaBesedilaSestavnikov);
        // The sum is the place of the closing NUL, so the strict comparison keeps the terminator
        // inside the used part of the store too.
        ASSERT_LT(s.besedilo + std::strlen(o.a.besediloSestavnikov + s.besedilo),
                  o.a.dolzinaBesedilaSestavnikov);
      }
    }
  }
}

}  // namespace
