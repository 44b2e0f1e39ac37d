// A stored phrase as a member of the phrase being built: the checks every
// member passes, the first-member rule, the prepositional complements, the
// possessive wrapper and the numeral with an "IRR" node, heads and final
// members, what the store's answer does to the search, and what no call
// may do to the phrase it was given.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <initializer_list>
#include <random>
#include <string>
#include <vector>

#include "lang/tests/support/gradnikpovedi.h"
#include "lang/tests/support/zapisovalnikzvez.h"

namespace {

// An empty list gives false. The random rounds use it to set apart the step codes whose bracket
// count is not compared with the candidate's text.
bool Med(int v, std::initializer_list<int> m) {
  for (int x : m)
    if (v == x) return true;
  return false;
}

// A phrase at step code 0 that the first-member rule takes: flags B 0x04,
// flags A 0x01.
void PrvaZvezaStanje(T_STANJE_ANALIZE_S &s) {
  // These three fields are the accepted baseline. A refusal case changes one thing from here, so a
  // refusal can be traced to that change.
  s.vrsta = 0;
  s.zastavice2 = 0x04;
  s.zastavice = 0x01;
}

// Passes 7 as the unit, which candidates carry back in enota, and 2 as the end unless the caller
// gives another. Calls that need unit 0 go to DodajBesedoZvezi directly.
int32_t Dodaj(JzZapisovalnikZvez &o, int32_t j, int32_t konec = 2) {
  return o.a.DodajBesedoZvezi(konec, o.stanje.get(), j, 7, 0, 0);
}

// Two calls on one fixture. The first wraps a bare text, the second a text with a prefix before
// the insertion point and an open bracket on both sides. The phrase is not altered by the first
// call, so its score of 100 is the starting value in both.
TEST(PhraseMember, FirstMemberWrapsTheTextFromTheInsertionPoint) {
  JzZapisovalnikZvez o;
  PrvaZvezaStanje(*o.stanje);
  o.Besedilo("X");
  o.stanje->ocena = 100;
  const int32_t j = o.Clan("Y", [](T_SESTAVNIK &s) {
    s.globina = 3;
    s.pomenskeZastavice = 0x40;
  });
  EXPECT_EQ(Dodaj(o, j), 0);
  ASSERT_EQ(o.a.klici.size(), 1u);  // stored, not continued
  const auto *k = o.a.Shramba();
  ASSERT_NE(k, nullptr);
  // The phrase goes into "(-DSF:" and the member into "(-JED:", both closed again. The outer
  // "(-SFR:" stays open for later members, which is the one bracket owed on the next line.
  EXPECT_EQ(k->besedilo, "(-SFR:(-DSF:X),(-JED:Y)");
  EXPECT_EQ(k->stanje.odprtihOklepajev, 1);
  EXPECT_EQ(k->globina, 3);
  EXPECT_EQ(k->konec, 2);
  EXPECT_EQ(k->enota, 7);
  EXPECT_EQ(k->stanje.ocena, 100 - 9200000);
  // Masking with 0x0006 and comparing with 0x0006 demands that both bits are set; a plain truth
  // test would pass with either one.
  EXPECT_EQ(k->stanje.zastavice4 & 0x0006, 0x0006);
  EXPECT_EQ(k->stanje.pomenskeZastavice, 0x40);

  // A phrase that holds "PRK" pays less; the insertion point is where the
  // group opens, and the member's own brackets are closed.
  o.a.klici.clear();
  o.Besedilo("A(-PRKx:");
  o.stanje->odprtihOklepajev = 1;
  o.stanje->mestoVstavljanja = 1;
  const int32_t j2 = o.Clan("(-Y:", [](T_SESTAVNIK &s) { s.odprtihOklepajev = 1; });
  Dodaj(o, j2);
  k = o.a.Shramba();
  ASSERT_NE(k, nullptr);
  // "A" lies before insertion point 1 and stays outside the group. From there the text opens SFR,
  // DSF and PRK, closes one, opens JED and Y, and closes two: 3 - 1 + 2 - 2 leaves 2 open. That is
  // the phrase's own bracket plus the one the wrapper adds.
  EXPECT_EQ(k->besedilo, "A(-SFR:(-DSF:(-PRKx:),(-JED:(-Y:))");
  EXPECT_EQ(k->stanje.odprtihOklepajev, 2);
  EXPECT_EQ(k->stanje.ocena, 100 - 5000000);
}

TEST(PhraseMember, FirstMemberRefusals) {
  // Each row edits the accepted baseline through nastavi, which may touch the phrase, the member
  // or both. The "plain" row changes nothing and proves that the baseline itself is taken, without
  // which the refusals would mean nothing.
  struct Primer {
    const char *ime;
    void (*nastavi)(T_STANJE_ANALIZE_S &, T_SESTAVNIK &);
    bool sprejme;
  };
  const std::vector<Primer> primeri = {
      {"plain", [](T_STANJE_ANALIZE_S &, T_SESTAVNIK &) {}, true},
      {"flags A 0x04", [](T_STANJE_ANALIZE_S &s, T_SESTAVNIK &) { s.zastavice |= 0x04; }, false},
      {"closed", [](T_STANJE_ANALIZE_S &s, T_SESTAVNIK &) { s.zakljucena = 1; }, false},
      {"flags A 0x01 clear", [](T_STANJE_ANALIZE_S &s, T_SESTAVNIK &) { s.zastavice = 0; }, false},
      {"feature 14 s", [](T_STANJE_ANALIZE_S &s, T_SESTAVNIK &) { s.znacilke1[13] = 's'; }, false},
      {"flags A 0x40 inside",
       [](T_STANJE_ANALIZE_S &s, T_SESTAVNIK &) {
         // The flag 0x40 is not enough to refuse: here it is joined by insertion point 1, while
         // the next row sets the flag alone and expects the member to be taken.
         s.zastavice |= 0x40;
         s.mestoVstavljanja = 1;
       },
       false},
      {"flags A 0x40 at 0", [](T_STANJE_ANALIZE_S &s, T_SESTAVNIK &) { s.zastavice |= 0x40; }, true},
      {"member adverbial", [](T_STANJE_ANALIZE_S &, T_SESTAVNIK &j) { j.znacilke1[2] = 'R'; }, false},
      {"member semantic 0x0001", [](T_STANJE_ANALIZE_S &, T_SESTAVNIK &j) { j.pomenskeZastavice = 1; },
       false},
      {"member semantic 0x0100", [](T_STANJE_ANALIZE_S &, T_SESTAVNIK &j) { j.pomenskeZastavice = 0x100; },
       false},
      {"case clash",
       [](T_STANJE_ANALIZE_S &s, T_SESTAVNIK &j) { s.znacilke1[2] = 'i', j.znacilke1[2] = 'r'; }, false},
      // With flags D 0x0001 or 0x0004 the rule does not apply; nothing
      // built here takes the member then.
      {"flags D 0x0001", [](T_STANJE_ANALIZE_S &s, T_SESTAVNIK &) { s.zastavice4 = 1; }, false},
      {"flags D 0x0004", [](T_STANJE_ANALIZE_S &s, T_SESTAVNIK &) { s.zastavice4 = 4; }, false},
  };
  for (const Primer &p : primeri) {
    JzZapisovalnikZvez o;
    PrvaZvezaStanje(*o.stanje);
    o.Besedilo("X");
    // nastavi runs before the member exists, so its edits are collected in a zeroed record and
    // copied over once Clan hands out the real one.
    T_SESTAVNIK polja{};
    p.nastavi(*o.stanje, polja);
    const int32_t j = o.Clan("Y", [&](T_SESTAVNIK &s) {
      // Assigning polja replaces the whole record, including the span Clan was asked to give it.
      // Start and end are therefore read first and written back, with the group bounds set to the
      // same span.
      const int32_t z = s.zacetek, k = s.konec;
      s = polja;
      s.zacetek = s.zacetnaSkupina = z;
      s.konec = s.konecSkupine = k;
    });
    Dodaj(o, j);
    EXPECT_EQ(o.a.Shramba() != nullptr, p.sprejme) << p.ime;
  }
}

// The two rounds differ only in the node name, PRK or PRV. The number letters clash in both, 'e'
// in the phrase against 'd' in the member. Under PRK the clash is forgiven and the candidate takes
// the member's 'd'; under PRV nothing is stored.
TEST(PhraseMember, SlovenianDualOfAPrkPhrase) {
  for (bool prk : {false, true}) {
    JzZapisovalnikZvez o;
    PrvaZvezaStanje(*o.stanje);
    o.stanje->zastavice4 = 0x0200;
    o.Besedilo(prk ? "(-PRKa:x)" : "(-PRVa:x)");
    o.stanje->znacilke1[1] = 'e';
    const int32_t j = o.Clan("Y", [](T_SESTAVNIK &s) { s.znacilke1[1] = 'd'; });
    Dodaj(o, j);
    const auto *k = o.a.Shramba();
    ASSERT_EQ(k != nullptr, prk);
    if (k) {
      EXPECT_EQ(k->stanje.znacilke1[1], 'd');
    }
  }
}

TEST(PhraseMember, GeneralChecks) {
  // A vocative phrase with flags D 0x0002 takes nothing but in Croatian.
  for (int32_t jezik : {TJT_JEZIK_SL, 6}) {
    // Phrase and member are the same in both rounds and only the language code changes, so the
    // refusal is shown to hang on the language and not on the first-member rule.
    JzZapisovalnikZvez o(jezik);
    PrvaZvezaStanje(*o.stanje);
    o.stanje->zastavice4 = 0x0002;
    o.stanje->znacilke1[2] = 'z';
    o.Besedilo("X");
    Dodaj(o, o.Clan("Y"));
    EXPECT_EQ(o.a.Shramba() != nullptr, jezik == 6) << jezik;
  }
  // Kinds 255, 106 and 29 are never joined; a final special member of
  // kind 254 is.
  struct Primer {
    // vrsta is the step code of the phrase and raven the kind of the member; the two number ranges
    // have nothing to do with each other, although 20 occurs in both columns.
    uint8_t vrsta, raven;
    bool sprejme;
  };
  // Kind 200 is taken at step 35 but refused at 20, 42 and 39, so in those rows the phrase's step
  // decides. In the other refused rows at step 35 the member's kind does.
  for (const Primer &p : std::vector<Primer>{{35, 254, true},
                                             {35, 200, true},
                                             {35, 255, false},
                                             {35, 106, false},
                                             {35, 29, false},
                                             {20, 200, false},
                                             {42, 200, false},
                                             {39, 200, false},
                                             {39, 20, false}}) {
    JzZapisovalnikZvez o;
    o.stanje->vrsta = p.vrsta;
    o.Besedilo("X");
    Dodaj(o, o.Clan("Y", [&](T_SESTAVNIK &s) { s.raven = p.raven; }));
    EXPECT_EQ(o.a.Shramba() != nullptr, p.sprejme) << int(p.vrsta) << " " << int(p.raven);
  }
}

// A step-10 phrase ready for a prepositional complement.
void PredlogStanje(JzZapisovalnikZvez &o, uint8_t vrsta) {
  // The step code is a parameter because steps 10 and 38 are both tried with the same flags. The
  // score is not set here, so the scores expected later consist of the charges and bonuses alone.
  o.stanje->vrsta = vrsta;
  o.stanje->zastavice4 = 0x0004;
  o.stanje->zastavice = 0x01;
  o.Besedilo("X");
}

TEST(PhraseMember, PrepositionalComplement) {
  struct Primer {
    const char *besedilo;
    int32_t razpon;
    bool sprejme;
  };
  // The allowed span depends on the node. A bare "(-PRPa:" passes with 3 and fails with 2 and 4,
  // while the same node below "(-PRVp:" passes with 4. At that span the letter after PRV matters
  // too, since 'o' is refused. A connective passes with 3 unless an STV node sits inside it.
  for (const Primer &p : std::vector<Primer>{{"(-PRPa:P)", 3, true},
                                             {"(-PRPa:P)", 2, false},
                                             {"(-PRPa:P)", 4, false},
                                             {"(-PFR:(-DPF:(-PRVp:(-PRPa:P)))", 4, true},
                                             {"(-PFR:(-DPF:(-PRVo:(-PRPa:P)))", 4, false},
                                             {"(-VEZna:(-STVga:x))", 3, false},
                                             {"(-VEZna:v)", 3, true}}) {
    JzZapisovalnikZvez o;
    PredlogStanje(o, 10);
    const int32_t j = o.Clan(
        p.besedilo,
        [](T_SESTAVNIK &s) {
          s.zastavice2 = 0x02;
          s.globina = 2;
        },
        5, 5 + p.razpon);
    // The end handed to the call has to agree with the member's own end. For a span of 3 the
    // member covers 5 to 8 and 8 is passed here.
    Dodaj(o, j, 5 + p.razpon);
    const auto *k = o.a.Shramba();
    // The assertion leaves the test on a mismatch, so after it a null k can only be an expected
    // refusal, and the continue below keeps such a row from being dereferenced.
    ASSERT_EQ(k != nullptr, p.sprejme) << p.besedilo << " " << p.razpon;
    if (!k) continue;
    EXPECT_EQ(k->besedilo, std::string("X,(-LOCiv;[]),") + p.besedilo);
    // The sum is -1080005000. The part of 80005000 is the same that step 38 charges; the thousand
    // million comes on top at step 10.
    EXPECT_EQ(k->stanje.ocena, -1000000000LL - 80005000);
    EXPECT_EQ(k->stanje.vrsta, 4);
    EXPECT_EQ(k->globina, 2);
    // The candidate is only stored. No search continues from it, unlike the possessive wrapper,
    // which does both from step 10.
    EXPECT_EQ(o.a.Iskanje(), nullptr);
  }
}

TEST(PhraseMember, StepThirtyEightTakesOnlyPrepositionalOrConnectiveMembers) {
  for (const char *t : {"(-PRPa:P)", "(-VEZna:v)", "(-SAMa:s)"}) {
    JzZapisovalnikZvez o;
    PredlogStanje(o, 38);
    Dodaj(o, o.Clan(t, [](T_SESTAVNIK &s) { s.zastavice2 = 0x02; }));
    const auto *k = o.a.Shramba();
    const bool prp = std::strstr(t, "PRP") != nullptr;
    ASSERT_EQ(k != nullptr, std::strstr(t, "SAM") == nullptr) << t;
    if (k) {
      // A prepositional member earns 30000000 against the common charge and ends at -50005000; a
      // connective one gets no bonus and stays at -80005000.
      EXPECT_EQ(k->stanje.ocena, (prp ? 30000000 : 0) - 80005000) << t;
    }
  }
}

// A step-10 phrase with a possessive member waiting: flags E 0x0020, D
// 0x0002, semantic flags bit 0x0001 (the strong case).
void OvojStanje(JzZapisovalnikZvez &o) {
  o.stanje->vrsta = 10;
  o.stanje->zastavice5 = 0x0020;
  o.stanje->zastavice4 = 0x0002;
  o.stanje->pomenskeZastavice = 0x0001;
  o.stanje->ocena = 10;
  o.Besedilo("(-SFR:(-JED:X");
  // Matches the text above, which opens SFR and JED and closes neither. The wrapper relies on this
  // count to know how many brackets to close behind the phrase.
  o.stanje->odprtihOklepajev = 2;
  // lastnosti answers a property number with its value. Returning 0 for every number switches all
  // properties off; a case that needs one replaces the function after this setup has run.
  o.a.lastnosti = [](int32_t) { return 0; };
}

// The member is as open as the phrase, two brackets each, so both sides of the wrapper have to be
// closed. Its score of 500 differs from the phrase's 10, which makes both parts visible in the
// sum.
int32_t OvojClan(JzZapisovalnikZvez &o) {
  return o.Clan("(-SFR:(-JED:Y", [](T_SESTAVNIK &s) {
    s.zastavice4 = 0x0002;
    s.odprtihOklepajev = 2;
    s.znacilke1[2] = 'i';
    s.ocena = 500;
  });
}

TEST(PhraseMember, PossessiveWrapperClosesThePhraseAndAddsTheMemberScoreAgain) {
  JzZapisovalnikZvez o;
  OvojStanje(o);
  Dodaj(o, OvojClan(o));
  const auto *k = o.a.Shramba();
  ASSERT_NE(k, nullptr);
  // Three brackets close behind X: its JED, its SFR and the new PKO. Four close behind Y: its JED
  // and SFR, then the outer JED and the DSF. Only the first "(-SFR:" remains open, hence the count
  // of 1.
  EXPECT_EQ(k->besedilo, "(-SFR:(-DSF:(-PKO:(-SFR:(-JED:X))),(-JED:(-SFR:(-JED:Y))))");
  EXPECT_EQ(k->stanje.odprtihOklepajev, 1);
  EXPECT_EQ(k->stanje.ocena, 10 + 500 + 10000000);
  EXPECT_EQ(k->stanje.vrsta, 10);
  const auto *n = o.a.Iskanje();
  ASSERT_NE(n, nullptr);
  // The same text serves two purposes. The stored candidate keeps step code 10, while the search
  // goes on from step 19, so the two records must not share one step code.
  EXPECT_EQ(n->stanje.vrsta, 19);
  EXPECT_EQ(n->besedilo, k->besedilo);
  EXPECT_EQ(o.a.klici.size(), 2u);
  EXPECT_EQ(o.a.prekoracitev, 0);

  // The weak case pays; the expected case follows property 19.
  JzZapisovalnikZvez w;
  OvojStanje(w);
  w.stanje->pomenskeZastavice = 0;
  w.Besedilo("(-SFR:(-DPF:(-PRKo:(-JED:X");
  Dodaj(w, OvojClan(w));
  ASSERT_NE(w.a.Shramba(), nullptr);
  // With bit 0x0001 clear the bonus of 10000000 is replaced by a charge of 100000, which makes the
  // total -99490.
  EXPECT_EQ(w.a.Shramba()->stanje.ocena, 10 + 500 - 100000);

  JzZapisovalnikZvez r;
  OvojStanje(r);
  // Only property 19 is switched on. The member still has case 'i', which the wrapper accepted
  // above and now refuses.
  r.a.lastnosti = [](int32_t n) { return n == 19 ? 1 : 0; };
  Dodaj(r, OvojClan(r));
  EXPECT_EQ(r.a.Shramba(), nullptr);
}

TEST(PhraseMember, StoreResults) {
  // The per-span limit lets the search go on; only a failure stops it.
  for (int32_t rezultat : {0, 1, -1}) {
    JzZapisovalnikZvez o;
    OvojStanje(o);
    // The recorder returns this value in place of a real store: 0 is success, 1 the per-span limit
    // and -1 a failure. The two counters have to stay apart, since 1 counts in omejitev only and
    // -1 in prekoracitev only.
    o.a.rezultatShrambe = rezultat;
    Dodaj(o, OvojClan(o));
    EXPECT_EQ(o.a.prekoracitev, rezultat < 0 ? 1 : 0) << rezultat;
    EXPECT_EQ(o.a.omejitev, rezultat == 1 ? 1 : 0) << rezultat;
  }
}

TEST(PhraseMember, NumeralWithIrrRaisesDigitSigns) {
  struct Primer {
    // f15 goes into znacilke1[14] and is compared with the second letter after "(-IRR". With '-'
    // the letters 'o' and 'e' pass and 'x' fails; with 'x' it is the other way round for 'x' and
    // 'o'.
    char f15;
    const char *irr;
    bool sprejme;
  };
  for (const Primer &p : std::vector<Primer>{
           {'-', "ko", true}, {'-', "ke", true}, {'-', "kx", false}, {'x', "kx", true}, {'x', "ko", false}}) {
    JzZapisovalnikZvez o;
    o.stanje->zastavice3 = 0x04;
    o.stanje->znacilke1[12] = 'm';
    o.stanje->znacilke1[14] = p.f15;
    o.Besedilo("X");
    const std::string t = std::string("(-IRR") + p.irr + ":(0JED:[1])(3K:[2]))";
    const int32_t j = o.Clan(t, [](T_SESTAVNIK &s) {
      s.raven = 26;
      s.globina = 1;
    });
    Dodaj(o, j);
    const auto *k = o.a.Shramba();
    ASSERT_EQ(k != nullptr, p.sprejme) << p.irr;
    if (!k) continue;
    // A digit straight after an opening bracket is raised to the letter at the same distance from
    // 'A': 0 becomes A and 3 becomes D. The digits in "[1]" and "[2]" follow a square bracket and
    // must stay as they are.
    EXPECT_EQ(k->besedilo, std::string("X,(-IGR:(-IRR") + p.irr + ":(AJED:[1])(DK:[2])))");
    EXPECT_EQ(k->stanje.znacilke1[12], 'k');
    EXPECT_EQ(k->stanje.zastavice3 & 0x03, 0x03);
    EXPECT_EQ(k->globina, 1);
  }
}

// Heads at step codes 7 and 28, and the final members of 34 and 35.
TEST(PhraseMember, HeadsAndFinalMembers) {
  JzZapisovalnikZvez o;
  o.stanje->vrsta = 7;
  o.Besedilo("(-SFR:(-DSF:(-PRVa:x),(-JED:");
  o.stanje->odprtihOklepajev = 3;
  // At this step the letters the head must agree with are held in znacilke2, not in znacilke1. The
  // member brings the same "zei", and the candidate then has them in znacilke1.
  std::memcpy(o.stanje->znacilke2, "zei", 3);
  Dodaj(o, o.Clan("(-SAMa:y)", [](T_SESTAVNIK &s) {
    s.zastavice4 = 0x0002 | 0x0080;
    s.razred = 7;
    std::memcpy(s.znacilke1, "zei", 3);
  }));
  const auto *k = o.a.Shramba();
  ASSERT_NE(k, nullptr);
  // The member is appended with its brackets untouched and nothing is closed behind it, so the
  // three brackets of the phrase are still owed.
  EXPECT_EQ(k->besedilo, "(-SFR:(-DSF:(-PRVa:x),(-JED:,(-SAMa:y)");
  EXPECT_EQ(k->stanje.vrsta, 13);
  EXPECT_EQ(k->stanje.ocena, 1000);
  EXPECT_EQ(k->stanje.zastavice4, 0x0002);  // 0x0080 is not taken over
  EXPECT_EQ(std::string(k->stanje.znacilke1, 3), "zei");
  const auto *n = o.a.Iskanje();
  ASSERT_NE(n, nullptr);
  EXPECT_EQ(n->stanje.vrsta, 13);

  // Gender clash; step 28 refuses a pronoun head.
  JzZapisovalnikZvez r;
  r.stanje->vrsta = 7;
  // 'm' against 'z' is the gender clash. An empty klici is stricter than a null Shramba(), because
  // it also rules out a continued search.
  r.stanje->znacilke1[0] = 'm';
  Dodaj(r, r.Clan("(-SAMa:y)", [](T_SESTAVNIK &s) {
    s.zastavice4 = 2;
    s.znacilke1[0] = 'z';
  }));
  EXPECT_TRUE(r.a.klici.empty());
  JzZapisovalnikZvez z;
  z.stanje->vrsta = 28;
  // The pronoun node lies three levels deep in the member's text, so the refusal has to look past
  // the SFR, DSF and JED wrappers and not just at the first node.
  Dodaj(z, z.Clan("(-SFR:(-DSF:(-JED:(-OSZa:on)))", [](T_SESTAVNIK &s) { s.zastavice4 = 2; }));
  EXPECT_TRUE(z.a.klici.empty());

  // Step 35 assigns flags A and B whatever the phrase had.
  JzZapisovalnikZvez f;
  f.stanje->vrsta = 35;
  f.stanje->zastavice = 0xf0;
  f.stanje->zastavice2 = 0xf0;
  f.Besedilo("X");
  Dodaj(f, f.Clan("(-PDOc:d)", [](T_SESTAVNIK &s) { s.raven = 200; }));
  k = f.a.Shramba();
  ASSERT_NE(k, nullptr);
  EXPECT_EQ(k->stanje.zastavice, 0x01);
  EXPECT_EQ(k->stanje.zastavice2, 0x06);
  // The candidate gets the fixed kind 24 and not the member's 200.
  EXPECT_EQ(k->stanje.raven, 24);
  EXPECT_EQ(k->stanje.ocena, 90000000);
  EXPECT_EQ(k->besedilo, "X,(-PDOc:d)");
}

// With the "(-SFR:(-DSF:" wrapper the phrase is inserted right behind that wrapper, in front of
// the member's own content. Without it the candidate's text is the member's alone.
TEST(PhraseMember, StepFortyThreeTakesThePhraseIn) {
  for (bool ovoj : {true, false}) {
    JzZapisovalnikZvez o;
    o.stanje->vrsta = 43;
    o.Besedilo("(-SFR:(-JED:X))");
    o.stanje->znacilke1[2] = 'i';
    const std::string t = ovoj ? "(-SFR:(-DSF:(-JED:Y)" : "(-JED:Y";
    Dodaj(o, o.Clan(t, [](T_SESTAVNIK &s) {
      s.zastavice4 = 2;
      s.znacilke1[2] = 'r';
      s.odprtihOklepajev = 1;
    }));
    const auto *k = o.a.Shramba();
    ASSERT_NE(k, nullptr);
    EXPECT_EQ(k->besedilo, ovoj ? "(-SFR:(-DSF:(-SFR:(-JED:X)),(-JED:Y)" : "(-JED:Y");
    // The two cases are kept side by side. The member's 'r' is raised to 'R' in its usual place,
    // and the phrase's 'i' moves to the next letter, in both rounds.
    EXPECT_EQ(k->stanje.znacilke1[2], 'R');
    EXPECT_EQ(k->stanje.znacilke1[3], 'i');
    EXPECT_EQ(k->stanje.vrsta, 19);
    EXPECT_NE(o.a.Iskanje(), nullptr);
  }
}

// A phrase after "in": the left conjunct's letters wait in F3.
void PriredjeStanje(JzZapisovalnikZvez &o, const char *levi) {
  o.stanje->vrsta = 37;
  o.Besedilo("(-SFR:(-DSF:(-JED:a),(-VEZni:in),");
  o.stanje->odprtihOklepajev = 2;
  // Copies the letters without their terminating NUL, so the entries of znacilke3 behind them keep
  // their values.
  std::memcpy(o.stanje->znacilke3, levi, std::strlen(levi));
}

// The default text is complete, with SFR, DSF and JED all closed, which is why it goes with 0 open
// brackets. A caller that passes another text has to pass the matching count as well.
int32_t PriredjeClan(JzZapisovalnikZvez &o, const char *znacilke,
                     const std::string &t = "(-SFR:(-DSF:(-JED:b)))", int16_t odprtih = 0) {
  return o.Clan(t, [&](T_SESTAVNIK &s) {
    s.zastavice4 = 0x0002;
    s.odprtihOklepajev = odprtih;
    s.globina = 1;
    std::memcpy(s.znacilke1, znacilke, std::strlen(znacilke));
  });
}

TEST(PhraseMember, SlovenianCoordinationAgreementAndTheSingularAlternative) {
  struct Primer {
    const char *levi, *desni;
    const char *skupaj;  // gender, number, case, person of the group
    const char *ednina;  // of the singular alternative; null none
  };
  // Equal genders 'z' stay, 'm' with 'z' gives 'm', and two 's' give 'm'. Two 'e' numbers make
  // 'd', and an 'm' on the right stays 'm'; a left "zmiv" still gives 'd'. Person 'p' or 'd' wins
  // over 't', and 'v' becomes 'd'. A singular alternative needs both numbers 'e', equal genders
  // and a person other than 'v'. Differing cases and a left 'P' are refused.
  for (const Primer &p : std::vector<Primer>{{"zeit", "zeit", "zdit", "zeit"},
                                             {"meit", "zeit", "mdit", nullptr},
                                             {"seit", "seit", "mdit", "seit"},
                                             {"zeit", "zmit", "zmit", nullptr},
                                             {"zeit", "zeip", "zdip", "zeip"},
                                             {"zeid", "zeit", "zdid", "zeid"},
                                             {"zeiv", "zmit", "zmid", nullptr},
                                             {"zmiv", "zeit", "zdid", nullptr},
                                             {"zeit", "zert", nullptr, nullptr},
                                             {"zeiP", "zeit", nullptr, nullptr}}) {
    JzZapisovalnikZvez o;
    PriredjeStanje(o, p.levi);
    Dodaj(o, PriredjeClan(o, p.desni));
    const auto *k = o.a.Shramba();
    ASSERT_EQ(k != nullptr, p.skupaj != nullptr) << p.levi << " " << p.desni;
    if (!k) continue;
    EXPECT_EQ(std::string(k->stanje.znacilke1, 4), p.skupaj) << p.levi << " " << p.desni;
    // The member loses its "(-SFR:(-DSF:" and the two brackets that close it, so "(-JED:b)" joins
    // the left conjunct directly inside the group, which stays open.
    EXPECT_EQ(k->besedilo, "(-SFR:(-DSF:(-JED:a),(-VEZni:in),(-JED:b)");
    EXPECT_EQ(k->stanje.vrsta, 20);
    // One more than the member's depth of 1.
    EXPECT_EQ(k->globina, 2);
    ASSERT_NE(o.a.Iskanje(), nullptr);
    EXPECT_EQ(o.a.Iskanje()->stanje.vrsta, 33);
    const auto *e = o.a.Shramba(1);
    ASSERT_EQ(e != nullptr, p.ednina != nullptr) << p.levi << " " << p.desni;
    if (!e) continue;
    EXPECT_EQ(std::string(e->stanje.znacilke1, 4), p.ednina);
    // The singular reading differs in one letter of the conjunction node, "ni" to "ne", and costs
    // 4000000, so it ranks behind the joint reading stored first.
    EXPECT_EQ(e->besedilo, "(-SFR:(-DSF:(-JED:a),(-VEZne:in),(-JED:b)");
    EXPECT_EQ(e->stanje.ocena, -4000000);
    // The alternative may take a following member too.
    ASSERT_NE(o.a.Iskanje(1), nullptr);
    EXPECT_EQ(o.a.Iskanje(1)->stanje.vrsta, 33);
  }
}

TEST(PhraseMember, CoordinationWithoutAConjunctionNodeMarksTheVirtualComma) {
  JzZapisovalnikZvez o;
  PriredjeStanje(o, "zeit");
  // Replaces the text only. SFR and DSF are open in this one as well, so the count of 2 from the
  // setup still holds.
  o.Besedilo("(-SFR:(-DSF:(-JED:a),(-LOCvv!),");
  Dodaj(o, PriredjeClan(o, "zeit"));
  const auto *e = o.a.Shramba(1);
  ASSERT_NE(e, nullptr);
  // With no conjunction node to mark, the first letter of the LOC node turns from 'v' to 'e'. The
  // charge is 8000000, twice that of the marked conjunction, and flag 0x0800 records the case.
  EXPECT_EQ(e->besedilo, "(-SFR:(-DSF:(-JED:a),(-LOCev!),(-JED:b)");
  EXPECT_EQ(e->stanje.ocena, -8000000);
  EXPECT_TRUE(e->stanje.zastavice5 & 0x0800);
}

TEST(PhraseMember, CoordinationCutsOnlyTheMembersOwnClosingBrackets) {
  struct Primer {
    const char *besedilo;
    int16_t odprtih;
    const char *konec;  // how the candidate ends; null rejected
  };
  // The wrapper accounts for two brackets. With 0 open, two closing ones are cut; with 1 open, one
  // is cut; with 4 open, nothing is cut and the two that belong to JED and X are added. A text
  // that ends in 'x' where a closing bracket is due is refused, and so is one with nothing inside
  // the wrapper or with no DSF.
  for (const Primer &p : std::vector<Primer>{{"(-SFR:(-DSF:(-JED:b)))", 0, "(-JED:b)"},
                                             {"(-SFR:(-DSF:(-JED:b))", 1, "(-JED:b)"},
                                             {"(-SFR:(-DSF:(-JED:(-X:b", 4, "(-JED:(-X:b))"},
                                             {"(-SFR:(-DSF:(-JED:bx", 0, nullptr},
                                             {"(-SFR:(-DSF:", 0, nullptr},
                                             {"(-SFR:", 0, nullptr}}) {
    JzZapisovalnikZvez o;
    // The genders differ, so there is no singular alternative and the stored candidate is the
    // joint reading.
    PriredjeStanje(o, "meit");
    Dodaj(o, PriredjeClan(o, "zeit", p.besedilo, p.odprtih));
    const auto *k = o.a.Shramba();
    ASSERT_EQ(k != nullptr, p.konec != nullptr) << p.besedilo;
    if (k) {
      EXPECT_EQ(k->besedilo, std::string("(-SFR:(-DSF:(-JED:a),(-VEZni:in),") + p.konec);
    }
  }
}

// Two chained outer members at step code 23 (x the phrase's "PDO" letter,
// y the member's).
TEST(PhraseMember, AdverbialChainsMergeTheirPdoLetters) {
  struct Primer {
    char x, y;
    uint8_t raven;
    char r;  // 0 rejected
  };
  // '!' wins over '?' in either order, and 'c' absorbs '!', '?' and a missing letter. 'y' joins
  // only with another 'y' here, and 'k' can replace '?' but not '!' or 'c'. In the two rows with
  // kind 3 the member's letter is no match, yet 'c' stays 'c' while 'k' is refused.
  for (const Primer &p : std::vector<Primer>{{'!', '?', 200, '!'},
                                             {'?', '!', 200, '!'},
                                             {'c', 0, 200, 'c'},
                                             {'c', '!', 200, 'c'},
                                             {'c', '?', 200, 'c'},
                                             {'y', 'y', 200, 'y'},
                                             {'y', 'c', 200, 0},
                                             {'c', 'y', 200, 0},
                                             {'?', 'k', 200, 'k'},
                                             {'!', 'k', 200, 0},
                                             {'c', 'k', 200, 0},
                                             {'c', 'x', 3, 'c'},
                                             {'k', 'x', 3, 0}}) {
    JzZapisovalnikZvez o;
    o.stanje->vrsta = 23;
    o.stanje->raven = 201;
    o.stanje->znacilke1[12] = p.x;
    o.Besedilo(std::string("(-PDO") + p.x + "x:(-A:a)");
    o.stanje->odprtihOklepajev = 1;
    // The text is the same in every row, so the differing results come from the letter in
    // znacilke1[12] and the kind, not from the letter written in the node.
    Dodaj(o, o.Clan("(-PDOy:(-B:b))", [&](T_SESTAVNIK &s) {
      s.raven = p.raven;
      s.znacilke1[12] = p.y;
    }));
    const auto *k = o.a.Shramba();
    ASSERT_EQ(k != nullptr, p.r != 0) << p.x << " " << p.y;
    if (!k) continue;
    EXPECT_EQ(k->stanje.znacilke1[12], p.r);
    // A changed letter other than "!" and "?" marks the node with "?".
    const bool promenjena = p.r != p.x;
    // For '?' with 'k' the head becomes "(-PDOk?", because the letter changed to something other
    // than the two signs. For '?' with '!' it becomes "(-PDO!x" and keeps its second letter.
    const std::string glava =
        std::string("(-PDO") + p.r + (promenjena && p.r != '!' && p.r != '?' ? '?' : 'x');
    // The member's own PDO head is dropped and its content joins the phrase's node. The last
    // bracket closes that node, which brings the open count from 1 to 0.
    EXPECT_EQ(k->besedilo, glava + ":(-A:a),(-B:b))");
    EXPECT_EQ(k->stanje.odprtihOklepajev, 0);
    EXPECT_EQ(k->stanje.vrsta, 20);
    EXPECT_EQ(o.a.Iskanje(), nullptr);
  }
}

// Step code 31 takes a further member only before a comma, or one whose
// storage bits 0x0002 say it may stand without. Both "PDO" letters are open
// here, which leaves the node's own letter.
TEST(PhraseMember, StepThirtyOneNeedsACommaAfterTheMember) {
  struct Primer {
    const char *opis;
    uint16_t vnos;
    bool sprejme;
  };
  // The member covers the word "b". It passes when a comma follows, and fails before another word
  // and at the end of the sentence. The last row repeats the failing text with bit 0x0002 and
  // passes.
  for (const Primer &p : std::vector<Primer>{
           {"a b , c", 0, true}, {"a b c d", 0, false}, {"a b", 0, false}, {"a b c d", 0x0002, true}}) {
    JzZapisovalnikZvez o;
    // The parser is given pointers into what this builder produces, so the builder has to stay
    // alive until the call has returned.
    JzGradnikPovedi g(o.zbirka);
    g.Opis(p.opis);
    JzPodatkiBesedila &zapis = g.Zapis();
    o.a.vhod = &zapis;
    o.a.besediloKosa = g.Besedilo();
    o.a.prvaBeseda = 0;
    o.a.steviloBesed = zapis.steviloBesed;
    o.a.delovnaPoved->konec = zapis.steviloBesed;
    o.stanje->vrsta = 31;
    o.stanje->raven = 200;
    o.Besedilo("(-PDOc:(-A:a)");
    Dodaj(o, o.Clan(
                 "(-PDOc:(-B:b))",
                 [&](T_SESTAVNIK &s) {
                   s.raven = 200;
                   s.zastaviceVnosa = p.vnos;
                   s.globina = 1;
                 },
                 1, 2));
    const auto *k = o.a.Shramba();
    ASSERT_EQ(k != nullptr, p.sprejme) << p.opis;
    if (!k) continue;
    EXPECT_EQ(k->besedilo, "(-PDOc:(-A:a),(-B:b))");
    // Passing by the storage bit earns 550000000, whereas passing by the comma earns nothing, so
    // the score also tells which of the two conditions let the member in.
    EXPECT_EQ(k->stanje.ocena, p.vnos ? 550000000 : 0);
    EXPECT_EQ(k->stanje.pomenskeZastavice & 0x0002, 0x0002);
    EXPECT_EQ(k->globina, 2);
    EXPECT_EQ(k->stanje.razred, 5);
  }
}

TEST(PhraseMember, StepSixteenOpensOnlyAClosedPhrase) {
  for (bool zakljucena : {false, true}) {
    JzZapisovalnikZvez o;
    o.stanje->vrsta = 16;
    o.stanje->zakljucena = zakljucena;
    o.stanje->zastavice = 0x40;
    o.Besedilo("(-SFR:(-JED:x))");
    Dodaj(o, o.Clan("(-PDOn:(-B:b))", [](T_SESTAVNIK &s) {
      s.raven = 200;
      s.znacilke1[12] = 'n';
    }));
    ASSERT_EQ(o.a.Iskanje() != nullptr, zakljucena);
    if (!zakljucena) continue;
    const auto *n = o.a.Iskanje();
    // A new PDO node with the member's letter 'n' is put around the closed phrase. The member's
    // last two brackets are cut, leaving PDO and B open, so that the search can still add text
    // inside them.
    EXPECT_EQ(n->besedilo, "(-PDOn:(-SFR:(-JED:x)),(-B:b");
    EXPECT_EQ(n->stanje.odprtihOklepajev, 2);
    EXPECT_EQ(n->stanje.vrsta, 24);
    EXPECT_EQ(n->stanje.raven, 200);
    // An opened chain is unfinished, so it only feeds the search and is not offered to the store.
    EXPECT_EQ(o.a.Shramba(), nullptr);
  }
}

TEST(PhraseMember, NameContinuationDropsTheMembersWrapper) {
  struct Primer {
    const char *opis;
    const char *clan;
    int16_t odprtih;
    char sklon;
    const char *besedilo;  // null rejected
  };
  // Both words must begin with a capital, and the member's case must be 'i' or the open '-'. The
  // wrapper has to be SFR with DSF, not CLE, and must end in its own brackets. The reference in
  // the last row has no wrapper to drop; it is taken with its '-' changed to 'n'.
  for (const Primer &p :
       std::vector<Primer>{{"Janez Novak", "(-SFR:(-DSF:(-JED:N)))", 0, 'i', "(-SFR:(-DSF:(-JED:J),(-JED:N)"},
                           {"Janez Novak", "(-SFR:(-DSF:(-JED:N))", 1, '-', "(-SFR:(-DSF:(-JED:J),(-JED:N)"},
                           {"Janez Novak", "(-SFR:(-DSF:(-JED:N)))", 0, 'r', nullptr},
                           {"Janez novak", "(-SFR:(-DSF:(-JED:N)))", 0, 'i', nullptr},
                           {"janez Novak", "(-SFR:(-DSF:(-JED:N)))", 0, 'i', nullptr},
                           {"Janez Novak", "(-SFR:(-CLE:(-JED:N)))", 0, 'i', nullptr},
                           {"Janez Novak", "(-SFR:(-DSF:(-JED:Nx", 0, 'i', nullptr},
                           {"Janez Novak", "(-#12)", 0, 'i', "(-SFR:(-DSF:(-JED:J),(n#12)"}}) {
    JzZapisovalnikZvez o;
    JzGradnikPovedi g(o.zbirka);
    g.Opis(p.opis);
    JzPodatkiBesedila &zapis = g.Zapis();
    o.a.vhod = &zapis;
    o.a.besediloKosa = g.Besedilo();
    o.a.prvaBeseda = 0;
    o.a.steviloBesed = zapis.steviloBesed;
    o.stanje->vrsta = 32;
    o.stanje->znacilke1[3] = 't';
    o.Besedilo("(-SFR:(-DSF:(-JED:J),");
    o.stanje->odprtihOklepajev = 2;
    for (int n = 0; n < 11; ++n) o.Clan("x");  // so that the reference may stand
    const int32_t j = o.Clan(p.clan, [&](T_SESTAVNIK &s) {
      s.zastavice4 = 0x0002;
      s.odprtihOklepajev = p.odprtih;
      s.globina = 1;
      s.znacilke1[2] = p.sklon;
      s.znacilke1[3] = 't';
    });
    o.a.DodajBesedoZvezi(2, o.stanje.get(), j, 0, 0, 0);
    const auto *k = o.a.Shramba();
    ASSERT_EQ(k != nullptr, p.besedilo != nullptr) << p.opis << " " << p.clan;
    if (!k) continue;
    EXPECT_EQ(k->besedilo, p.besedilo);
    // Holds in the row where the member has '-' too, so an open case does not overwrite the
    // name's.
    EXPECT_EQ(k->stanje.znacilke1[2], 'i');
    EXPECT_EQ(k->stanje.vrsta, 0);
    EXPECT_EQ(k->stanje.pomenskeZastavice & 0x0004, 0x0004);
    EXPECT_EQ(k->globina, 2);
  }
}

// A further conjunct after a separator (step code 5).
TEST(PhraseMember, JuxtaposedConjunctNumberClash) {
  struct Primer {
    const char *fraza, *clan;
    bool sprejme;
    int64_t ocena;
  };
  // The order of the numbers matters. A phrase in 'e' or 'd' refuses a member in 'm', but a phrase
  // in 'm' takes a member in 'e' for 5000000. Equal letters cost nothing, and a case clash, 'i'
  // against 'r', is refused whatever the number.
  for (const Primer &p : std::vector<Primer>{{"zeit", "zmit", false, 0},
                                             {"zmit", "zeit", true, -5000000},
                                             {"zdit", "zmit", false, 0},
                                             {"zeit", "zeit", true, 0},
                                             {"zeit", "zert", false, 0}}) {
    JzZapisovalnikZvez o;
    o.stanje->vrsta = 5;
    o.Besedilo("(-SFR:(-DSF:(-JED:a),(-LOCvv,),");
    o.stanje->odprtihOklepajev = 2;
    std::memcpy(o.stanje->znacilke1, p.fraza, 4);
    Dodaj(o, o.Clan("(-SFR:(-JED:b))", [&](T_SESTAVNIK &s) {
      s.zastavice4 = 0x0002;
      s.globina = 1;
      std::memcpy(s.znacilke1, p.clan, 4);
    }));
    const auto *k = o.a.Shramba();
    ASSERT_EQ(k != nullptr, p.sprejme) << p.fraza << " " << p.clan;
    if (!k) continue;
    // The phrase ends in a comma and the join adds its own, which gives two in a row. The member
    // keeps its SFR wrapper here, unlike the conjunct after a conjunction.
    EXPECT_EQ(k->besedilo, "(-SFR:(-DSF:(-JED:a),(-LOCvv,),,(-SFR:(-JED:b))");
    EXPECT_EQ(k->stanje.ocena, p.ocena);
    EXPECT_EQ(k->stanje.vrsta, 33);
    EXPECT_EQ(k->globina, 2);
    ASSERT_NE(o.a.Iskanje(), nullptr);
  }
}

// An asyndetic join behind a virtual comma, and the words that keep a
// member out of it.
TEST(PhraseMember, AsyndeticJoin) {
  struct Primer {
    const char *opis;
    uint8_t vrsta;
    bool sprejme;
    int64_t ocena;
  };
  // The member is the middle word. "zlasti" and "in" block the join as the member's own word,
  // "kot" and "kakor" as the word before it. Step 13 pays 500000000 more than step 18 for the same
  // text.
  for (const Primer &p : std::vector<Primer>{{"a b c", 18, true, -640000000},
                                             {"a b c", 13, true, -1140000000},
                                             {"a zlasti c", 18, false, 0},
                                             {"a in c", 18, false, 0},
                                             {"kot b c", 18, false, 0},
                                             {"kakor b c", 18, false, 0}}) {
    JzZapisovalnikZvez o;
    JzGradnikPovedi g(o.zbirka);
    g.Opis(p.opis);
    JzPodatkiBesedila &zapis = g.Zapis();
    o.a.vhod = &zapis;
    o.a.besediloKosa = g.Besedilo();
    o.a.prvaBeseda = 0;
    o.a.steviloBesed = zapis.steviloBesed;
    o.stanje->vrsta = p.vrsta;
    o.stanje->zastavice4 = 0x0002;
    o.Besedilo("(-SFR:(-PLOa:a))");
    std::memcpy(o.stanje->znacilke1, "zei", 3);
    Dodaj(o, o.Clan(
                 "(-SFR:(-JED:b))",
                 [&](T_SESTAVNIK &s) {
                   s.zastavice4 = 0x0022;
                   std::memcpy(s.znacilke1, "zeit", 4);
                 },
                 1, 2));
    const auto *k = o.a.Shramba();
    ASSERT_EQ(k != nullptr, p.sprejme) << p.opis << " " << int(p.vrsta);
    if (!k) continue;
    EXPECT_EQ(k->besedilo, "(-SFR:(-PLOa:a)),(-LOCwv!),(-SFR:(-JED:b))");
    EXPECT_EQ(k->stanje.ocena, p.ocena);
    EXPECT_EQ(k->stanje.vrsta, 18);
  }
}

// A clause-like member of kind 18, 19 or 25 under "(-JED:(-IGS": the unit
// that starts it is marked for the clause search whatever the store says.
TEST(PhraseMember, ClauseLikeGroupMarksItsUnit) {
  for (int32_t rezultat : {0, 1}) {
    JzZapisovalnikZvez o;
    o.a.steviloEnot = 1;
    // Cleared beforehand, so that the bit checked at the end can only come from this call.
    o.a.enote[0].zastavice = 0;
    o.a.rezultatShrambe = rezultat;
    o.stanje->vrsta = 10;
    o.Besedilo("X");
    const int32_t j = o.Clan("(0STA:(-GLA:g))", [](T_SESTAVNIK &s) {
      s.raven = 19;
      s.znacilke1[1] = 'e';
    });
    // Unit 0 is the one entry prepared in enote, so the call names it instead of the 7 that Dodaj
    // would pass.
    o.a.DodajBesedoZvezi(2, o.stanje.get(), j, 0, 0, 0);
    // The recorder notes the store call even when it answers 1, so a candidate is expected in both
    // rounds.
    const auto *k = o.a.Shramba();
    ASSERT_NE(k, nullptr);
    // Six brackets are opened and four closed, which leaves SFR and DSF open. The leading 0 of the
    // member becomes A, the same raising as for the numeral.
    EXPECT_EQ(k->besedilo, "X(-SFR:(-DSF:(-JED:(-IGSeb:(ASTA:(-GLA:g))))");
    EXPECT_EQ(k->stanje.odprtihOklepajev, 2);
    EXPECT_EQ(k->stanje.vrsta, 11);
    EXPECT_EQ(k->stanje.ocena, 5000000);
    EXPECT_EQ(k->globina, 0);
    // The search goes on before the store.
    EXPECT_FALSE(o.a.klici[0].shrani);
    EXPECT_TRUE(o.a.enote[0].zastavice & ENOTA_ZASTAVICA3) << rezultat;
  }
}

TEST(PhraseMember, NumeralGroupNodeLettersAndItsBound) {
  struct Primer {
    uint8_t raven;
    const char *glava;
  };
  for (const Primer &p : std::vector<Primer>{{12, "(-IGPab2b:"}, {14, "(-IGPbb1b:"}, {28, "(-IGPeb1b:"}}) {
    JzZapisovalnikZvez o;
    o.stanje->vrsta = 0;
    o.Besedilo("X");
    Dodaj(o, o.Clan("(-PDOc:(1K:[1]))", [&](T_SESTAVNIK &s) { s.raven = p.raven; }));
    const auto *n = o.a.Iskanje();
    ASSERT_NE(n, nullptr) << int(p.raven);
    // The tail closes the digit node, PDO, IGP and DPF, so only PFR is owed. The digit 1 is raised
    // to B.
    EXPECT_EQ(n->besedilo, std::string("X,(-PFR:(-DPF:") + p.glava + "(-PDOc:(BK:[1]))))");
    EXPECT_EQ(n->stanje.ocena, 285000);
    EXPECT_EQ(n->stanje.odprtihOklepajev, 1);
    EXPECT_EQ(n->stanje.steviloClenov, 1);
    EXPECT_EQ(o.a.Shramba(), nullptr);
  }
  // An open group takes members up to the bound of property 5.
  for (uint8_t clenov : {3, 4}) {
    JzZapisovalnikZvez o;
    // Property 5 sets the bound to 4 and every other property is 0. With 3 members one more goes
    // in and makes 4; with 4 the group is full, so the bound is the largest size and not the first
    // one refused.
    o.a.lastnosti = [](int32_t n) { return n == 5 ? 4 : 0; };
    o.stanje->zastavice2 = 0x04;
    o.stanje->steviloClenov = clenov;
    o.Besedilo("(-PFR:(-DPF:(-IGPab2b:x)");
    o.stanje->odprtihOklepajev = 2;
    Dodaj(o, o.Clan("y", [](T_SESTAVNIK &s) { s.raven = 12; }));
    EXPECT_EQ(o.a.Iskanje() != nullptr, clenov < 4) << int(clenov);
  }
}

TEST(PhraseMember, AlbanianOverrideBehindTheCodeAfterTheClnNodes) {
  struct Primer {
    const char *clan, *besedilo;
    const char *znacilke;
    const char *izid;  // null rejected
    int64_t ocena;
  };
  // clan holds the member's letters and znacilke the phrase's. A gender clash writes ';' behind
  // PRK and a number clash '!', each for 15000000, so 1000000 becomes -14000000. Leading CLN nodes
  // are passed over, however many there are in these rows, and stay unchanged. A case clash is not
  // overridden.
  for (const Primer &p :
       std::vector<Primer>{{"zei", "(-PRKa:y)", "zei", "X,(-PRKa:y)", 1000000},
                           {"zei", "(-PRKa:y)", "mei", "X,(-PRK;:y)", 1000000 - 15000000},
                           {"mmi", "(-PRKa:y)", "mei", "X,(-PRK!:y)", 1000000 - 15000000},
                           {"zei", "(-CLNa:x),(-PRKa:y)", "mei", "X,(-CLNa:x),(-PRK;:y)", 1000000 - 15000000},
                           {"zei", "(-CLNa:x),(-CLNb:[1]),(-PRKa:y)", "mei",
                            "X,(-CLNa:x),(-CLNb:[1]),(-PRK;:y)", 1000000 - 15000000},
                           {"mer", "(-PRKa:y)", "mei", nullptr, 0}}) {
    JzZapisovalnikZvez o(10);
    o.a.lastnosti = [](int32_t n) { return n == 11 ? 1 : 0; };
    o.stanje->vrsta = 10;
    o.stanje->zastavice4 = 0x0006;
    o.stanje->zastavice = 0x01;
    std::memcpy(o.stanje->znacilke1, p.znacilke, 3);
    o.Besedilo("X");
    Dodaj(o, o.Clan(p.besedilo, [&](T_SESTAVNIK &s) {
      s.zastavice2 = 0x04;
      std::memcpy(s.znacilke1, p.clan, 3);
    }));
    const auto *k = o.a.Shramba();
    ASSERT_EQ(k != nullptr, p.izid != nullptr) << p.besedilo << " " << p.clan;
    if (!k) continue;
    EXPECT_EQ(k->besedilo, p.izid);
    EXPECT_EQ(k->stanje.ocena, p.ocena);
    ASSERT_NE(o.a.Iskanje(), nullptr);
    EXPECT_EQ(o.a.Iskanje()->stanje.vrsta, 40);
  }
}

// Random phrases and members over the step codes built here: the phrase
// passed in keeps every byte, every candidate is at most 3999 characters
// and owes as many brackets as its text leaves open.
TEST(PhraseMember, RandomCallsKeepTheCallersStateAndTheBracketCount) {
  // The seed is fixed and the output of mt19937 is laid down by the standard, so the round number
  // printed on a failure leads back to the same raw values.
  std::mt19937 g(74);
  const std::vector<uint8_t> koraki = {0, 5, 7, 10, 13, 14, 16, 18, 23, 28, 31, 32, 34, 35, 37, 38, 43, 45};
  const std::vector<std::string> deli = {
      "(-PRPa:", "(-VEZna:", "(-JED:", "(-SFR:(-DSF:", "(-IRRko:",
      "(0JED:",  "[1]",      "x",      "(-PRK",        "(-PFR:(-DPF:(-PRVp:"};
  // Returns a random text and, through odprtih, the brackets it leaves open. A closing bracket is
  // added only while one is open, so the count cannot become negative.
  auto besedilo = [&](int32_t &odprtih, size_t najvec) {
    std::string t;
    odprtih = 0;
    const int n = static_cast<int>(g() % 6);
    for (int i = 0; i < n; ++i) {
      const std::string &d = deli[g() % deli.size()];
      t += d;
      for (char c : d) odprtih += c == '(' ? 1 : c == ')' ? -1 : 0;
      if (odprtih > 0 && g() % 2) {
        t += ')';
        --odprtih;
      }
    }
    // An overlong text is emptied, not cut, because a cut could remove brackets that have already
    // been counted.
    if (t.size() > najvec) t.resize(0), odprtih = 0;
    return t;
  };
  const char crke[] = {0, '-', 'e', 'd', 'm', 'i', 'r', 'z', 'R', 's', 'o'};
  // One parser for all rounds: its work areas are large.
  JzZapisovalnikZvez o;
  for (int krog = 0; krog < 4000; ++krog) {
    // The fixture is shared by all rounds, so each one has to begin from a reset phrase and an
    // empty record of calls.
    o.Ponastavi();
    T_STANJE_ANALIZE_S &S = *o.stanje;
    S.vrsta = koraki[g() % koraki.size()];
    S.zastavice = static_cast<uint8_t>(g());
    S.zastavice2 = static_cast<uint8_t>(g());
    S.zastavice3 = static_cast<uint8_t>(g());
    S.zastavice4 = static_cast<uint16_t>(g());
    S.zastavice5 = static_cast<uint16_t>(g());
    S.pomenskeZastavice = static_cast<uint16_t>(g());
    for (int i = 0; i < 20; ++i) S.znacilke1[i] = crke[g() % sizeof crke];
    int32_t odprtih = 0;
    // Some phrases are near the limit, so appends and inserts overflow.
    std::string t = besedilo(odprtih, 3999);
    // About a quarter of the rounds get 3980 to 3999 plain characters, leaving little or no room
    // below the limit. The bracket count is therefore taken afresh from the final text and not
    // from the builder.
    if (g() % 4 == 0) t = std::string(3980 + g() % 20, 'x');
    int32_t d = 0;
    for (char c : t) d += c == '(' ? 1 : c == ')' ? -1 : 0;
    o.Besedilo(t);
    S.odprtihOklepajev = static_cast<int16_t>(d);
    // Reaches from 0 to one past the end of the text, so an insertion point outside the text is
    // tried as well.
    S.mestoVstavljanja = g() % (t.size() + 2);
    int32_t jo = 0;
    const std::string jt = besedilo(jo, 200);
    const int32_t j = o.Clan(jt, [&](T_SESTAVNIK &s) {
      s.raven = static_cast<uint8_t>(std::vector<int>{0, 0, 20, 24, 26, 200, 255}[g() % 7]);
      s.zastavice = static_cast<uint8_t>(g());
      s.zastavice2 = static_cast<uint8_t>(g());
      s.zastavice4 = static_cast<uint16_t>(g());
      s.razred = static_cast<uint8_t>(g() % 10);
      s.izbiraZnacilk = static_cast<uint8_t>(g() % 2);
      s.odprtihOklepajev = static_cast<int16_t>(jo);
      // The mask keeps bit 0x0100 out, which alone would make the first-member rule refuse the
      // member.
      s.pomenskeZastavice = static_cast<uint16_t>(g() & 0x00ff);
      for (int i = 0; i < 20; ++i) s.znacilke1[i] = crke[g() % sizeof crke];
      for (int i = 0; i < 12; ++i) s.znacilke2[i] = crke[g() % sizeof crke];
      s.konecSkupine = s.zacetek + static_cast<int32_t>(g() % 5);
    });
    // Compares the raw bytes of the whole state, so a write to a field that no other check reads
    // is noticed too.
    std::vector<unsigned char> prej(sizeof S);
    std::memcpy(prej.data(), &S, sizeof S);
    o.a.DodajBesedoZvezi(2, &S, j, 0, 0, 0);
    // Only a NUL behind the text may have been written.
    if (S.dolzinaBesedila < VELIKOST_BESEDILA_ZVEZE)
      prej[offsetof(T_STANJE_ANALIZE_S, besedilo) + S.dolzinaBesedila] =
          static_cast<unsigned char>(S.besedilo[S.dolzinaBesedila]);
    ASSERT_EQ(std::memcmp(prej.data(), &S, sizeof S), 0) << krog;
    for (const auto &k : o.a.klici) {
      // Checked before the step codes are filtered, so the length limit holds for every recorded
      // candidate, including those whose brackets are not counted.
      ASSERT_LE(k.besedilo.size(), 3999u) << krog;
      // Where the member's brackets stay its own, or its wrapper is cut,
      // the count is the rule's and not the text's.
      if (!Med(S.vrsta, {7, 10, 28, 34, 35, 38}) && !(S.vrsta == 0 && jo == 0)) continue;
      int32_t globina = 0;
      for (char c : k.besedilo) globina += c == '(' ? 1 : c == ')' ? -1 : 0;
      EXPECT_EQ(globina, k.stanje.odprtihOklepajev) << krog << " " << int(S.vrsta) << " " << k.besedilo;
    }
  }
}

}  // namespace
