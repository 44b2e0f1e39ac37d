// The constituent store: what it refuses, bounds, derives and marks, the
// scorer's part, and the pools when they grow or cannot.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "base/jedro/kopica.h"
#include "lang/tests/support/iskanjezvezpomoc.h"

namespace {

// A phrase state with a text, stored from 0 to 2 at unit 0.
struct Shramba : JzOkoljeZvez {
  // Passes 3, the language and the allocator to the base, then prepares a sentence, so a test can
  // call Shrani straight away. The default null allocator is replaced in the tests that make
  // allocations fail.
  explicit Shramba(int32_t jezik = TJT_JEZIK_SL, JzDodeljevalnikPodrocij *d = nullptr)
      : JzOkoljeZvez(3, jezik, d) {
    Pripravi();
  }
  // A new sentence of three positions with a unit at 0 and at 1, chosen.
  void Pripravi() {
    // Tests call this in a loop and find their phrase at entry 1 each time, so a new sentence
    // empties the table down to entry 0. The phrase state is not touched here: fields set in an
    // earlier round stay set.
    Poved(3);
    Enota(0, "JED");
    Enota(1, "JED");
    Zakljuci();
    // The choice is made after Zakljuci. A stored entry's word list is read from it, so a phrase
    // from 0 to 2 lists units 0 and 1.
    a.delovnaPoved->izbranaEnota[0] = 0;
    a.delovnaPoved->izbranaEnota[1] = 1;
  }
  void Besedilo(const std::string &t) {
    // Copies no terminating zero, so the length set next is what ends the text. The text has to
    // fit the state's buffer, as nothing here checks it.
    std::memcpy(stanje->besedilo, t.data(), t.size());
    stanje->dolzinaBesedila = t.size();
  }
  // Spans from position 0 to 2 unless told otherwise. A result of 0 does not prove that the phrase
  // was stored, since refused kinds also give 0. That is why the tests check steviloSestavnikov as
  // well.
  int32_t Shrani(int32_t konec = 2) { return a.DodajZvezo(0, konec, stanje.get(), 0, nullptr, 0, 0, 0); }
  // An ordinary phrase: level 0, flag word 4 bit 1.
  void Navadna(const std::string &t) {
    Besedilo(t);
    // The level is left as it is, so a test that has set raven to 12 does not get a level 0 phrase
    // from this call.
    stanje->zastavice4 = 2;
  }
  using JzOkoljeZvez::Besedilo;
};

TEST(ConstituentStore, StoresTheFieldsTextAndWordLists) {
  Shramba s;
  s.Besedilo("(-SFR:(-JED:");
  s.stanje->raven = 12;
  // Matches the two brackets that the text leaves open.
  s.stanje->odprtihOklepajev = 2;
  s.stanje->ocena = 77;
  std::memcpy(s.stanje->znacilke1, "mei", 3);
  s.stanje->DodajKodo('4');
  ASSERT_EQ(s.Shrani(), 0);
  ASSERT_EQ(s.a.steviloSestavnikov, 2);
  const T_SESTAVNIK &e = s.a.sestavniki[1];
  EXPECT_EQ(s.Besedilo(1), "(-SFR:(-JED:");
  EXPECT_EQ(e.konec, 2);
  EXPECT_EQ(e.konecSkupine, 2);
  EXPECT_EQ(e.pokritih, 2);
  EXPECT_EQ(e.raven, 12);
  EXPECT_EQ(e.odprtihOklepajev, 2);
  EXPECT_EQ(e.ocena, 77);
  // Without a scorer the raw score and the final score are the same. With one they part, as the
  // scorer test shows.
  EXPECT_EQ(e.surovaOcena, 77);
  EXPECT_STREQ(e.kode, "4");
  EXPECT_EQ(std::string(e.znacilke1, 3), "mei");
  // One offset, seznamBesed, serves both lists: the units at 0 and 1 and their groups lie at the
  // same indexes of seznamEnot and seznamSkupin.
  EXPECT_EQ(s.a.seznamEnot[e.seznamBesed], 0);
  EXPECT_EQ(s.a.seznamEnot[e.seznamBesed + 1], 1);
  EXPECT_EQ(s.a.seznamSkupin[e.seznamBesed + 1], 1);
  EXPECT_EQ(s.a.zvezeZacetka, 1);
}

TEST(ConstituentStore, ClassScoreAndCoordinationLetterByKind) {
  // Kind 4 gives class 9 with "(-IGP" in the text and 7 without it. Kind 6 also lowers the score,
  // from 100 to -9999900. Kind 0 keeps the class 3 that the state came with.
  struct Primer {
    int32_t vrsta;
    const char *besedilo;
    uint8_t razred;
    int64_t ocena;
  } primeri[] = {
      {4, "(-X:(-IGP", 9, 100},       {4, "(-X:", 7, 100},  {39, "(-X:", 7, 100},
      {6, "(-X:", 6, 100 - 10000000}, {13, "(-X:", 7, 100}, {0, "(-X:", 3, 100},
  };
  Shramba s;
  for (const Primer &p : primeri) {
    s.Pripravi();
    s.Besedilo(p.besedilo);
    s.stanje->raven = 12;
    s.stanje->vrsta = static_cast<uint8_t>(p.vrsta);
    // A starting class that no other row expects, so a class that was kept can be told from one
    // that was assigned.
    s.stanje->razred = 3;
    s.stanje->ocena = 100;
    ASSERT_EQ(s.Shrani(), 0);
    EXPECT_EQ(s.a.sestavniki[1].razred, p.razred) << p.vrsta << p.besedilo;
    EXPECT_EQ(s.a.sestavniki[1].ocena, p.ocena) << p.vrsta;
  }
  // A coordination of more than one member: F1 letter 13 'f'.
  for (uint8_t clenov : {1, 2}) {
    s.Pripravi();
    s.Besedilo("(-X:");
    s.stanje->raven = 12;
    // The kind is still 0 from the last row above, so the letter can come only from this flag
    // together with the member count.
    s.stanje->zastavice2 = 2;
    s.stanje->steviloClenov = clenov;
    s.Shrani();
    EXPECT_EQ(s.a.sestavniki[1].znacilke1[13], clenov > 1 ? 'f' : 0) << int(clenov);
  }
}

TEST(ConstituentStore, ClosedStatesAndSomeKindsAreNeverStored) {
  Shramba s;
  // The last two kinds, 13 and 0, are controls that must be stored. The return value is 0 for all
  // of them, so the entry count tells them apart.
  for (int32_t vrsta : {14, 16, 23, 24, 26, 27, 31, 32, 34, 35, 37, 42, 44, 45, 13, 0}) {
    s.Pripravi();
    s.Besedilo("(-X:");
    s.stanje->raven = 12;
    s.stanje->vrsta = static_cast<uint8_t>(vrsta);
    EXPECT_EQ(s.Shrani(), 0);
    EXPECT_EQ(s.a.steviloSestavnikov, (vrsta == 13 || vrsta == 0) ? 2 : 1) << vrsta;
  }
  s.Pripravi();
  s.Besedilo("(-X:");
  s.stanje->raven = 12;
  // The kind is 0 here, left from the end of the loop and just shown to be storable, so the closed
  // mark alone keeps the phrase out.
  s.stanje->zakljucena = 1;
  EXPECT_EQ(s.Shrani(), 0);
  EXPECT_EQ(s.a.steviloSestavnikov, 1);
}

TEST(ConstituentStore, ASpelledLetterIsStoredOnlyAsItsLetterLeaf) {
  Shramba s;
  s.Besedilo("(-CRK:");
  s.stanje->zastavice = 32;
  // Fills letters 12 to 15. In the leaf, letter 13 'x' stands first and letters 12 and 15 join as
  // "bk"; the lexeme text follows unchanged, then two closing brackets.
  std::memcpy(s.stanje->znacilke1 + 12, "bx-k", 4);
  s.a.leksem = "{5;}[0]";
  ASSERT_EQ(s.Shrani(), 0);
  ASSERT_EQ(s.a.steviloSestavnikov, 2);
  EXPECT_EQ(s.Besedilo(1), "(-XLEa:{x,---,bk,--}{5;}[0]))");
  // The leaf has its own level and cleared flags instead of the 32 set on the state.
  EXPECT_EQ(s.a.sestavniki[1].raven, 200);
  EXPECT_EQ(s.a.sestavniki[1].zastavice, 0);
  EXPECT_EQ(s.a.sestavniki[1].znacilke1[12], 'c');
  // The leaf is given the room the phrase text has, not more.
  EXPECT_EQ(s.a.kapacitetaLeksema, VELIKOST_BESEDILA_ZVEZE - 1);

  // A leaf that does not fit derives nothing and marks the overflow.
  Shramba t;
  t.Besedilo("(-CRK:");
  t.stanje->zastavice = 32;
  std::memcpy(t.stanje->znacilke1 + 12, "bx-k", 4);
  // One character more than the capacity of VELIKOST_BESEDILA_ZVEZE - 1, so the lexeme alone is
  // already too long.
  t.a.leksem = std::string(VELIKOST_BESEDILA_ZVEZE, 'x');
  EXPECT_EQ(t.Shrani(), 0);
  EXPECT_EQ(t.a.steviloSestavnikov, 1);
  EXPECT_EQ(t.a.prekoracitev, 1);

  // Letters that make no leaf: nothing is stored.
  Shramba u;
  u.Besedilo("(-CRK:");
  u.stanje->zastavice = 32;
  // Differs from the first case just in the capital 'K'.
  std::memcpy(u.stanje->znacilke1 + 12, "bx-K", 4);
  EXPECT_EQ(u.Shrani(), 0);
  EXPECT_EQ(u.a.steviloSestavnikov, 1);
}

// The bounds let a phrase in while the count is equal to them: with 500 earlier entries in
// TJT_JEZIK_SL the next is stored, with 501 it is refused. TJT_JEZIK_EN allows 800, and 300 is the
// separate bound for ordinary phrases.
TEST(ConstituentStore, SpanBoundsOfOneStartGroupAndEnd) {
  struct Primer {
    int32_t jezik, prej;
    bool osnovnih;
    int32_t izid;
  } primeri[] = {
      {TJT_JEZIK_SL, 500, false, 0}, {TJT_JEZIK_SL, 501, false, 1}, {TJT_JEZIK_EN, 501, false, 0},
      {TJT_JEZIK_EN, 801, false, 1}, {TJT_JEZIK_SL, 300, true, 0},  {TJT_JEZIK_SL, 301, true, 1},
  };
  for (const Primer &p : primeri) {
    Shramba s(p.jezik);
    for (int32_t i = 0; i < p.prej; ++i)
      s.Vnos(0, 2, 0, "", [&](T_SESTAVNIK &e) {
        // Without bit 2 the earlier entries count towards the total bound but not towards the
        // ordinary one, so each row tests one bound.
        e.zastavice4 = p.osnovnih ? 2 : 0;
        e.znacilke1[2] = 'r';
      });
    s.Besedilo("(-X:");
    s.stanje->raven = 12;
    s.stanje->znacilke1[2] = 'r';
    s.stanje->zastavice4 = 2;
    const int32_t prej = s.a.steviloSestavnikov;
    EXPECT_EQ(s.Shrani(), p.izid) << p.jezik << " " << p.prej;
    EXPECT_EQ(s.a.steviloSestavnikov, prej + (p.izid == 0 ? 1 : 0));
    EXPECT_EQ(s.a.omejitev, p.izid);
    // Another end is bounded apart.
    EXPECT_EQ(s.Shrani(3), 0);
  }
}

TEST(ConstituentStore, AtMostTwentyOneClausePhrasesOfASpanTheLowestGivingWay) {
  // Phrases 0 to 20 score 200 + i, those named lowest 100; the phrase the
  // new one replaces, -1 when it is refused.
  struct Primer {
    std::vector<int32_t> najnizje;
    int64_t nova;
    int32_t zamenjana;
  };
  const Primer primeri[] = {
      {{7}, 99, -1},
      {{7}, 100, -1},
      {{7}, 101, 7},
      // Of equal lowest scores the later gives way.
      {{7, 12}, 150, 12},
      {{7, 12}, 100, -1},
  };
  for (const Primer &p : primeri) {
    SCOPED_TRACE(::testing::Message() << "new " << p.nova << ", lowest " << p.najnizje.size());
    Shramba s;
    for (int32_t i = 0; i < 21; ++i) {
      const bool najnizja = std::find(p.najnizje.begin(), p.najnizje.end(), i) != p.najnizje.end();
      // The number in the text identifies the entry, so the check below can see which one was
      // replaced.
      s.Vnos(0, 2, 0, "(-STAr:" + std::to_string(i),
             [najnizja, i](T_SESTAVNIK &e) { e.ocena = najnizja ? 100 : 200 + i; });
    }
    // Has the lowest score of all but another letter after "STA". It must neither count among the
    // 21 nor be the one that gives way.
    s.Vnos(0, 2, 0, "(-STAl:", [](T_SESTAVNIK &e) { e.ocena = 1; });
    s.Besedilo("(-STAr:nova");
    s.stanje->raven = 12;
    s.stanje->ocena = p.nova;
    EXPECT_EQ(s.Shrani(), 0);
    // Entry 0, the 21 phrases and the "(-STAl:" one make 23. The count stays there in every row,
    // because the new phrase is either written over an old one or dropped.
    EXPECT_EQ(s.a.steviloSestavnikov, 23);
    for (int32_t i = 0; i < 21; ++i)
      EXPECT_EQ(s.Besedilo(i + 1), i == p.zamenjana ? "(-STAr:nova" : "(-STAr:" + std::to_string(i)) << i;
    // Here a refusal shows only in this mark, as Shrani still returns 0. The span bound above
    // returns 1.
    EXPECT_EQ(s.a.omejitev, p.zamenjana < 0 ? 1 : 0);
  }
  // The twenty-first is added.
  Shramba s;
  for (int32_t i = 0; i < 20; ++i) s.Vnos(0, 2, 0, "(-STAr:");
  s.Besedilo("(-STAr:nova");
  s.stanje->raven = 12;
  // A negative score does no harm here: with 20 phrases there is still room, so nothing has to
  // give way.
  s.stanje->ocena = -5;
  EXPECT_EQ(s.Shrani(), 0);
  EXPECT_EQ(s.a.steviloSestavnikov, 22);
}

TEST(ConstituentStore, NumberVariantsFollowTheirPhrase) {
  Shramba s;
  s.Navadna("(-SFR:x");
  std::memcpy(s.stanje->znacilke1, "-er--e", 6);
  // Asks for both variants. They are stored after the phrase, 'd' at entry 2 and 'm' at entry 3,
  // each with letters 1 and 5 changed.
  s.stanje->zastavice5 = IZPELJI_VARIANTA_D | IZPELJI_VARIANTA_M;
  s.stanje->ocena = 50000;
  ASSERT_EQ(s.Shrani(), 0);
  ASSERT_EQ(s.a.steviloSestavnikov, 4);
  EXPECT_EQ(s.a.sestavniki[2].znacilke1[1], 'd');
  EXPECT_EQ(s.a.sestavniki[2].znacilke1[5], 'd');
  EXPECT_EQ(s.a.sestavniki[3].znacilke1[1], 'm');
  EXPECT_EQ(s.a.sestavniki[3].znacilke1[5], 'm');
  // The 'm' variant is rated lower than its phrase, 40000 against 50000.
  EXPECT_EQ(s.a.sestavniki[3].ocena, 40000);
  EXPECT_EQ(s.a.sestavniki[1].znacilke1[1], 'e');
}

TEST(ConstituentStore, TheEllipticGenitiveIsStoredBesideThePhrase) {
  Shramba s;
  s.Navadna("(-SFR:(-PFR:x");
  std::memcpy(s.stanje->znacilke1, "mer--e", 6);
  s.stanje->zastavice5 = IZPELJI_RODILNIK;
  ASSERT_EQ(s.Shrani(), 0);
  ASSERT_EQ(s.a.steviloSestavnikov, 3);
  EXPECT_EQ(s.Besedilo(2), "(-ISP:(-SFR:(-PFR:x)");
  EXPECT_EQ(s.a.sestavniki[2].raven, 23);
  EXPECT_EQ(s.a.sestavniki[2].ocena, 200000);
  // The phrase had 'r' as letter 2; the derived entry has it cleared.
  EXPECT_EQ(s.a.sestavniki[2].znacilke1[2], 0);
  // Not with "IMP" in the text.
  Shramba t;
  t.Navadna("(-SFR:(-PFR:(-IMP");
  std::memcpy(t.stanje->znacilke1, "mer--e", 6);
  t.stanje->zastavice5 = IZPELJI_RODILNIK;
  t.Shrani();
  EXPECT_EQ(t.a.steviloSestavnikov, 2);
}

TEST(ConstituentStore, PhrasesOfLevelsOneToNineGoOnClosed) {
  Shramba s;
  s.Besedilo("(-A:(-B:");
  s.stanje->raven = 3;
  s.stanje->odprtihOklepajev = 2;
  // Scripts how a "JED" unit continues a phrase. Raising the level to 12 takes the result out of
  // the range 1 to 9, so it is not closed and continued again.
  s.a.zveze["JED"] = {true, "", 0, [](T_STANJE_ANALIZE_S &z) { z.raven = 12; }};
  ASSERT_EQ(s.a.DodajZvezo(0, 1, s.stanje.get(), 0, nullptr, 0, 0, 0), 0);
  // The closed copy was continued at position 1 and its phrase stored
  // there; the given phrase is stored too.
  std::vector<std::string> t;
  for (int32_t i = 1; i < s.a.steviloSestavnikov; ++i) t.push_back(s.Besedilo(i));
  // Two open brackets give two closing ones. The continued copy comes first, since it is stored
  // before the given phrase.
  EXPECT_EQ(t, (std::vector<std::string>{"(-A:(-B:))", "(-A:(-B:"}));
  EXPECT_EQ(s.a.sestavniki[1].znacilke1[12], 'c');
  EXPECT_EQ(s.a.sestavniki[1].konec, 2);
}

TEST(ConstituentStore, APredicateComplementIsDerivedFromAnOrdinaryPhrase) {
  Shramba s;
  s.Navadna("(-SFR:x");
  s.stanje->zastavice = 1;
  s.stanje->zastavice4 = 0x182;  // grade 1 with an accusative
  s.stanje->znacilke1[2] = 't';
  s.stanje->odprtihOklepajev = 1;
  ASSERT_EQ(s.Shrani(), 0);
  ASSERT_EQ(s.a.steviloSestavnikov, 3);
  // One bracket closes the open "(-SFR:" and one the added "(-PDOc:". The derived entry is stored
  // ahead of its source.
  EXPECT_EQ(s.Besedilo(1), "(-PDOc:(-SFR:x))");
  EXPECT_EQ(s.a.sestavniki[1].raven, 201);
  EXPECT_EQ(s.a.sestavniki[1].ocena, 800000);
  EXPECT_EQ(s.Besedilo(2), "(-SFR:x");
}

TEST(ConstituentStore, AClosedChainGivesOnePredicatePhrasePerSenseClass) {
  Shramba s;
  // Adds a pattern record of the given class and returns its number in hex, the form in which the
  // text names a sense.
  auto pomen = [&](char razred) {
    JzTestnaZbirka::T_PODATKIVZORCA p;
    p.b = static_cast<uint8_t>(razred);
    char hex[16];
    std::snprintf(hex, sizeof(hex), "%x", s.zbirka.DodajPodatkeVzorca(p));
    return std::string(hex);
  };
  const std::string c1 = pomen('C'), c2 = pomen('c'), x = pomen('x'), c3 = pomen('i');
  const std::string c4 = pomen('c');
  s.Navadna("(-SFR:(-DSF:{1;" + c1 + "," + c2 + "," + x + "," + c4 + "}[0]");
  s.stanje->zastavice = 9;
  s.stanje->zastavice4 = 0x82;
  s.stanje->odprtihOklepajev = 2;
  ASSERT_EQ(s.Shrani(), 0);
  std::vector<std::string> t;
  for (int32_t i = 1; i < s.a.steviloSestavnikov; ++i) t.push_back(s.Besedilo(i));
  // 'C' and 'c' count as different classes, so c1 stands alone while c2 and c4 share a phrase. The
  // 'x' sense appears in neither, and the given phrase itself is not stored.
  EXPECT_EQ(t, (std::vector<std::string>{"(-PDOc:(-SFR:(-DSF:{1;" + c1 + "}[0])))",
                                         "(-PDOc:(-SFR:(-DSF:{1;" + c2 + "," + c4 + "}[0])))"}));
  EXPECT_EQ(s.a.sestavniki[1].raven, 202);
  EXPECT_EQ(s.a.sestavniki[2].ocena, 1000000);  // a 'c' class with flag 0x80

  // Classes that disagree: each id takes the later ones of other classes.
  Shramba r;
  // The ids belong to one collection, so this case registers its senses in r's own.
  const auto pomenR = [&](char razred) {
    JzTestnaZbirka::T_PODATKIVZORCA p;
    p.b = static_cast<uint8_t>(razred);
    char hex[16];
    std::snprintf(hex, sizeof(hex), "%x", r.zbirka.DodajPodatkeVzorca(p));
    return std::string(hex);
  };
  const std::string k = pomenR('k'), n = pomenR('g');
  r.Navadna("(-SFR:{1;" + k + "," + n + "}");
  r.stanje->zastavice = 9;
  r.stanje->zastavice4 = 0x2;
  ASSERT_EQ(r.Shrani(), 0);
  std::vector<std::string> u;
  for (int32_t i = 1; i < r.a.steviloSestavnikov; ++i) u.push_back(r.Besedilo(i));
  // The first id k takes the later n with it; n has none after it and stands alone. The class
  // letter becomes '?'.
  EXPECT_EQ(
      u, (std::vector<std::string>{"(-PDO?:(-SFR:{1;" + k + "," + n + "})", "(-PDO?:(-SFR:{1;" + n + "})"}));
}

TEST(ConstituentStore, EntryFlagsOfShapes) {
  struct Primer {
    const char *besedilo;
    uint16_t zastavice;
  } primeri[] = {
      {"(-SFR:(-DSF:(-JED:(-MAM", SESTAVNIK_PRIPNJEN | SESTAVNIK_EDINI},
      {"(-SFR:(-DSF:(-JED:(-OSZ", 0},
      {"(-SFR:(-DSF:(-JED:(-SAZe", SESTAVNIK_POSEBNA_OBLIKA},
      {"(-SFR:(-DSF:(-JED:(-SAZm", SESTAVNIK_PRIPNJEN | SESTAVNIK_EDINI | SESTAVNIK_POSEBNA_OBLIKA},
      {"(-PLO:(-STA", 0},
  };
  for (const Primer &p : primeri) {
    Shramba s;
    s.Navadna(p.besedilo);
    s.Shrani();
    EXPECT_EQ(s.a.sestavniki[1].zastaviceVnosa, p.zastavice) << p.besedilo;
  }
  // An equal second one is attachable but not unique; derivation 0x800 is
  // never attachable.
  Shramba s;
  s.Navadna("(-SFR:a");
  s.Shrani();
  // The text differs from the first one, so being equal does not depend on it.
  s.Navadna("(-SFR:b");
  s.Shrani();
  EXPECT_EQ(s.a.sestavniki[2].zastaviceVnosa, SESTAVNIK_PRIPNJEN);
  s.stanje->zastavice5 = 0x800;
  s.Shrani();
  EXPECT_EQ(s.a.sestavniki[3].zastaviceVnosa, SESTAVNIK_IZPELJAN_800);
}

TEST(ConstituentStore, TheScorerRatesOrdinaryPhrasesAndTheEntryKeepsItsSenses) {
  Shramba s;
  auto *o = new JzSkriptniOcenjevalnik(&s.a);
  // The scorer is handed over as a plain pointer, and the test does not delete it.
  s.a.ocenjevalnik = o;
  o->ocene["(-SFR"] = 1234;
  o->povzetek = "abc";
  o->prepis = "(-SFR:rewritten-longer-text";
  s.Navadna("(-SFR:x");
  s.stanje->ocena = 6;
  ASSERT_EQ(s.Shrani(), 0);
  const T_SESTAVNIK &e = s.a.sestavniki[1];
  // The scorer's 1234 is added to the state's own 6, which stays readable as the raw score.
  EXPECT_EQ(e.ocena, 1240);
  EXPECT_EQ(e.surovaOcena, 6);
  EXPECT_EQ(s.Besedilo(1), "(-SFR:rewritten-longer-text");
  // The rewritten text has 27 characters and a terminating zero. The pool has to advance by these
  // 28 bytes, not by the 8 of the original, or the next text would overwrite its end.
  EXPECT_EQ(s.a.dolzinaBesedilaSestavnikov, e.besedilo + 28);
  ASSERT_EQ(e.steviloPomenov, 3);
  // The senses are read by count, not up to a terminating zero.
  EXPECT_EQ(std::string(reinterpret_cast<char *>(s.a.pomeni) + e.seznamPomenov, 3), "abc");
  // A level-12 phrase is not scored.
  s.Besedilo("(-SFR:y");
  s.stanje->raven = 12;
  s.Shrani();
  EXPECT_EQ(o->ocenjena.size(), 1u);
}

TEST(ConstituentStore, TheTableGrowsAtCapacity) {
  Shramba s;
  const int32_t kapaciteta = s.a.kapacitetaSestavnikov;
  // The entries are about to be counted as stored without having been filled, so they get defined
  // contents first.
  std::memset(static_cast<void *>(s.a.sestavniki), 0, sizeof(T_SESTAVNIK) * kapaciteta);
  // A marker in the last old slot, to show that growing carries the entries over.
  s.a.sestavniki[kapaciteta - 1].konec = 77;
  s.a.steviloSestavnikov = kapaciteta;
  s.Besedilo("(-X:");
  s.stanje->raven = 12;
  ASSERT_EQ(s.Shrani(), 0);
  EXPECT_EQ(s.a.kapacitetaSestavnikov, kapaciteta + RAST_SESTAVNIKOV);
  EXPECT_EQ(s.a.steviloSestavnikov, kapaciteta + 1);
  EXPECT_EQ(s.a.sestavniki[kapaciteta - 1].konec, 77);
  EXPECT_EQ(s.Besedilo(kapaciteta), "(-X:");
}

// An allocator that fails on demand and counts its calls.
struct Neuspesna : JzDodeljevalnikPodrocij {
  void *Dodeli(size_t bajtov) override {
    // Failed requests are counted too, so an unchanged count means that no block was asked for.
    ++klicev;
    return neuspeh ? nullptr : JzDodeljevalnikPodrocij::Dodeli(bajtov);
  }
  bool neuspeh = false;
  int32_t klicev = 0;
};

TEST(ConstituentStore, ATextPoolPastItsBoundIsRefusedAndStaysReadable) {
  Neuspesna d;
  Shramba s(TJT_JEZIK_SL, &d);
  s.Besedilo("(-X:");
  s.stanje->raven = 12;
  s.Shrani();
  // A pool one step below the bound, nearly full.
  const int64_t velikost = NAJVEC_BESEDILA_SESTAVNIKOV - RAST_BESEDILA_SESTAVNIKOV + 1;
  char *velik = static_cast<char *>(HeapAlloc(VrniKopico(), 0, static_cast<size_t>(velikost)));
  ASSERT_NE(velik, nullptr);
  // The used text is copied before the old block is released, because entry 1 still refers to it
  // by offset.
  std::memcpy(velik, s.a.besediloSestavnikov, static_cast<size_t>(s.a.dolzinaBesedilaSestavnikov));
  SprostiBlok(s.a.besediloSestavnikov);
  s.a.besediloSestavnikov = velik;
  s.a.kapacitetaBesedilaSestavnikov = static_cast<int32_t>(velikost);
  const int32_t dolzina = s.a.dolzinaBesedilaSestavnikov;
  // Leaves two bytes, while "(-X:" needs five with its zero, so the pool would have to grow. The
  // true length is put back before the text is read again.
  s.a.dolzinaBesedilaSestavnikov = static_cast<int32_t>(velikost) - 2;
  const int32_t klicev = d.klicev;
  EXPECT_EQ(s.Shrani(), -1);
  EXPECT_EQ(d.klicev, klicev);  // refused before any block is asked for
  EXPECT_EQ(s.a.prekoracitev, 1);
  EXPECT_EQ(s.a.steviloSestavnikov, 2);
  EXPECT_EQ(s.a.besediloSestavnikov, velik);
  s.a.dolzinaBesedilaSestavnikov = dolzina;
  EXPECT_EQ(s.Besedilo(1), "(-X:");

  // A capacity that cannot be grown from: the areas are kept.
  for (int32_t *kapaciteta : {&s.a.kapacitetaBesedilaSestavnikov, &s.a.kapacitetaSestavnikov}) {
    // Cleared so that each round shows its own mark. The capacity set below is minus one growth
    // step, so growing it gives 0.
    s.a.prekoracitev = 0;
    const int32_t prej = *kapaciteta;
    *kapaciteta = kapaciteta == &s.a.kapacitetaSestavnikov ? -RAST_SESTAVNIKOV : -RAST_BESEDILA_SESTAVNIKOV;
    EXPECT_EQ(s.Shrani(), -1);
    EXPECT_EQ(s.a.prekoracitev, 1);
    *kapaciteta = prej;
    EXPECT_EQ(s.Besedilo(1), "(-X:");
  }
}

TEST(ConstituentStore, AFailedAllocationChangesNoCount) {
  enum Podrocje { kTabela, kBesedilo, kSeznami, kPomeni };
  for (Podrocje p : {kTabela, kBesedilo, kSeznami, kPomeni}) {
    Neuspesna d;
    Shramba s(TJT_JEZIK_SL, &d);
    auto *o = new JzSkriptniOcenjevalnik(&s.a);
    s.a.ocenjevalnik = o;
    o->povzetek = "abc";
    s.Navadna("(-SFR:x");
    // Each case leaves one area too small: a full table, two bytes for an eight-byte text, one
    // list slot for two positions, or one sense slot for "abc".
    if (p == kTabela) {
      std::memset(static_cast<void *>(s.a.sestavniki), 0, sizeof(T_SESTAVNIK) * s.a.kapacitetaSestavnikov);
      s.a.steviloSestavnikov = s.a.kapacitetaSestavnikov;
    }
    if (p == kBesedilo) s.a.dolzinaBesedilaSestavnikov = s.a.kapacitetaBesedilaSestavnikov - 2;
    if (p == kSeznami) s.a.dolzinaSeznamov = s.a.kapacitetaSeznamov - 1;
    if (p == kPomeni) s.a.dolzinaPomenov = s.a.kapacitetaPomenov - 1;
    const int32_t sestavnikov = s.a.steviloSestavnikov, besedila = s.a.dolzinaBesedilaSestavnikov,
                  seznamov = s.a.dolzinaSeznamov, pomenov = s.a.dolzinaPomenov;
    // Switched on this late because the setup above needs working allocations.
    d.neuspeh = true;
    EXPECT_EQ(s.Shrani(), -1) << p;
    EXPECT_EQ(s.a.steviloSestavnikov, sestavnikov);
    EXPECT_EQ(s.a.dolzinaBesedilaSestavnikov, besedila);
    EXPECT_EQ(s.a.dolzinaSeznamov, seznamov);
    EXPECT_EQ(s.a.dolzinaPomenov, pomenov);
    EXPECT_EQ(s.a.zvezeZacetka, 0);
    // A failed allocation is not marked as an overflow, unlike a pool that would pass its bound.
    EXPECT_EQ(s.a.prekoracitev, 0);
    EXPECT_EQ(s.a.delovnaPoved->izbranaEnota[1], 1);
    d.neuspeh = false;
    // The same state is stored once memory is available again, so the failure left nothing half
    // done that blocks a retry.
    EXPECT_EQ(s.Shrani(), 0) << p;
  }
}

}  // namespace
