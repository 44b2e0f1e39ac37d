// The scorer's tables, its budget and the summary record it hands out.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "lang/tests/support/ocenjevalnikpomoc.h"

namespace {

using pomoc::ROcenjevanje;

// The return value is the entry's index, and a buffer already entered gives its old index back
// without taking another slot. A full table answers -1. The second call therefore leaves the sense
// count at two rather than four.
TEST(Scorer, WordEntriesAreOnePerSenseTextAndAtMostEighty) {
  ROcenjevanje r;
  auto &o = r.o;
  // All 81 strings have the same characters but separate buffers. Since each later one gets a new
  // index below, an entry is matched by the address of its text and not by its content.
  std::vector<std::string> teksti(81, "1a,2}");
  EXPECT_EQ(o.DodajBesedo(teksti[0].data(), 0, nullptr, nullptr, 0, nullptr), 0);
  EXPECT_EQ(o.DodajBesedo(teksti[0].data(), 0, nullptr, nullptr, 0, nullptr), 0);
  EXPECT_EQ(o.steviloPomenov, 2);
  // Sense numbers are hexadecimal, split by commas and ended by the brace: "1a,2}" gives 0x1a and
  // then 2.
  EXPECT_EQ(o.pomeni[0], 0x1au);
  EXPECT_EQ(o.pomeni[1], 2u);
  // Indexes 0 to 79 fill the table. At two senses each that is only 160 sense slots, so the
  // refusal that follows comes from the entry limit and not from the sense limit.
  for (int i = 1; i < 80; ++i) ASSERT_EQ(o.DodajBesedo(teksti[i].data(), 0, nullptr, nullptr, 0, nullptr), i);
  EXPECT_EQ(o.DodajBesedo(teksti[80].data(), 0, nullptr, nullptr, 0, nullptr), -1);

  // Constituent and run numbers come from the level above; an empty list
  // from a constituent, or no text at all, still takes one empty slot.
  o.Ponastavi();
  // The 12 stands at index 0 and a zero at index 1. A word entered at level 1 reads back 12 for
  // both numbers, which shows that index level minus one is used.
  const int32_t sest[] = {12, 0}, skup[] = {12, 0};
  std::string prazno = "}";
  EXPECT_EQ(o.DodajBesedo(prazno.data(), 0, sest, skup, 0, nullptr), 0);
  EXPECT_EQ(o.besede[0].steviloPomenov, 0);
  EXPECT_EQ(o.DodajBesedo(prazno.data(), 1, sest, skup, 0, nullptr), 0);  // the same text
  std::string prazno2 = "}";
  // Same characters and same level as the call before, but a new buffer, so a second entry is
  // made.
  EXPECT_EQ(o.DodajBesedo(prazno2.data(), 1, sest, skup, 1, nullptr), 1);
  EXPECT_EQ(o.besede[1].sestavnik, 12);
  EXPECT_EQ(o.besede[1].skupinaAlternativ, 12);
  EXPECT_EQ(o.besede[1].steviloPomenov, 1);
  EXPECT_EQ(o.DodajBesedo(nullptr, 0, nullptr, nullptr, 0, nullptr), 2);
  EXPECT_EQ(o.besede[2].steviloPomenov, 1);
  // The slot taken for missing text holds sense 0. An entry reaches its senses through prviPomen,
  // an index into the shared pomeni array.
  EXPECT_EQ(o.pomeni[o.besede[2].prviPomen], 0u);
}

// A refused word must leave both counters as they were, so that a caller can go on with the
// entries already made.
TEST(Scorer, SenseSlotsRunOutWithoutAddingAnEntry) {
  ROcenjevanje r;
  auto &o = r.o;
  std::string vse;
  // 2499 times "1," and a closing "1}" make exactly 2500 senses, the whole table. Repeats within
  // one list are not merged, otherwise the count would be 1.
  for (int i = 0; i < 2499; ++i) vse += "1,";
  vse += "1}";
  EXPECT_EQ(o.DodajBesedo(vse.data(), 0, nullptr, nullptr, 0, nullptr), 0);
  EXPECT_EQ(o.steviloPomenov, 2500);
  std::string se = "5}";
  EXPECT_EQ(o.DodajBesedo(se.data(), 0, nullptr, nullptr, 0, nullptr), -1);
  EXPECT_EQ(o.steviloBesed, 1);
  EXPECT_EQ(o.steviloPomenov, 2500);
}

// Two scores of one sign for the same sense share a record, and the one further from zero stays,
// whichever came first. Opposite signs get a record each: 5 and then -9 leaves two, with 5 still
// in the first.
TEST(Scorer, SemanticScoresKeepTheStrongerOfOneSign) {
  ROcenjevanje r;
  auto &o = r.o;
  struct {
    int64_t prva, druga;
    // Number of records left after both calls; ostane is the score in the first of them.
    int32_t zapisov;
    int64_t ostane;
  } primeri[] = {
      {5, 9, 1, 9}, {9, 5, 1, 9}, {-5, -9, 1, -9}, {-9, -5, 1, -9}, {5, -9, 2, 5},
  };
  for (const auto &p : primeri) {
    o.Ponastavi();
    EXPECT_EQ(o.DodajPomenskoOceno(7, p.prva), 0);
    EXPECT_EQ(o.DodajPomenskoOceno(7, p.druga), 0);
    EXPECT_EQ(o.steviloPomenskihOcen, p.zapisov) << p.prva << " " << p.druga;
    EXPECT_EQ(o.pomenskeOcene[0].ocena, p.ostane);
  }
  o.Ponastavi();
  // Senses 0 to 39 fill the table, and sense 0 counts as a key like the others.
  for (uint32_t i = 0; i < 40; ++i) ASSERT_EQ(o.DodajPomenskoOceno(i, 1), 0);
  // A full table still accepts a sense it already holds, so the search for a match has to come
  // before the check for room.
  EXPECT_EQ(o.DodajPomenskoOceno(3, 2), 0);  // matched
  EXPECT_EQ(o.DodajPomenskoOceno(40, 1), -1);
}

// A record is keyed by the two senses and the kind. The last argument is the tag: a call with the
// record's own tag adds to it, one with another tag returns 0 and changes nothing.
TEST(Scorer, ContributionsAddOnlyUnderTheirOwnTagAndGrowByFifty) {
  ROcenjevanje r;
  auto &o = r.o;
  EXPECT_EQ(o.DodajPrispevek(1, 2, 32, 10, 4), 0);
  EXPECT_EQ(o.DodajPrispevek(1, 2, 32, 5, 4), 0);
  EXPECT_EQ(o.DodajPrispevek(1, 2, 32, 100, 5), 0);  // another pair's: left alone
  EXPECT_EQ(o.DodajPrispevek(1, 2, 40, 7, 5), 0);    // another key: a new record
  ASSERT_EQ(o.steviloPrispevkov, 2);
  // 10 + 5 under tag 4; the 100 under tag 5 was dropped without an error.
  EXPECT_EQ(o.prispevki[0].znesek, 15);
  EXPECT_EQ(o.kapacitetaPrispevkov, 50);
  // Two records are there already, so 48 more fill the 50 places exactly. The array must not grow
  // until the 51st record arrives.
  for (uint32_t i = 0; i < 48; ++i) ASSERT_EQ(o.DodajPrispevek(10 + i, 2, 32, 1, 0), 0);
  EXPECT_EQ(o.kapacitetaPrispevkov, 50);
  EXPECT_EQ(o.DodajPrispevek(99, 2, 32, 1, 0), 0);
  EXPECT_EQ(o.kapacitetaPrispevkov, 100);
  EXPECT_EQ(o.steviloPrispevkov, 51);
  // The first record keeps its amount when the array grows, so growing has to carry the old
  // records over.
  EXPECT_EQ(o.prispevki[0].znesek, 15);
}

TEST(Scorer, TheSentenceBudgetOfClauseScoringsEndsEveryScoring) {
  ROcenjevanje r;
  auto &j = r.jedro;
  char t[] = "(-SFR:(-DSF:(-JED:(-SAMa:{m;}))))";
  // Starting one short of the limit spares the test 4999 real scorings. The limit is inclusive:
  // the call that brings the counter to 5000 still runs.
  j.ocenjevanjaStavkov = 4999;
  int64_t ocena = 0;
  EXPECT_EQ(r.o.OceniStavek(t, &ocena, nullptr, 0, 0, 0, 0), 0);  // the 5000th
  EXPECT_EQ(r.o.OceniZvezo(t, nullptr, nullptr, nullptr, 0), 0);
  // A non-null marker that is never dereferenced. With the 9 below, it lets the test see that the
  // refused call itself set the pointer to null and the length to 0.
  const uint8_t *povzetek = reinterpret_cast<const uint8_t *>(1);
  int32_t dolzina = 9;
  EXPECT_EQ(r.o.OceniStavek(t, &ocena, nullptr, 0, 0, 0, 0), -1);  // the 5001st
  EXPECT_EQ(r.o.OceniZvezo(t, &povzetek, &dolzina, nullptr, 0), -1);
  EXPECT_EQ(povzetek, nullptr);
  EXPECT_EQ(dolzina, 0);
  // The refused clause scoring was counted too, so the counter stays above the limit and the
  // phrase scoring after it is refused as well.
  EXPECT_EQ(j.ocenjevanjaStavkov, 5001);
  // Four scoring calls were made, two of each kind, and one of each kind was refused.
  EXPECT_EQ(j.ocenjevanjaZvez, 4);
}

// In sense-only mode the score passed in comes back as the return value, cut to the range from
// -1000000000 to 1000000000. Both ends are inclusive: -1000000001 becomes -1000000000, while
// 999999999 passes unchanged.
TEST(Scorer, ASenseOnlyClauseScoringGivesTheScoreWithinOneBillion) {
  const std::string t = ROcenjevanje::Okvir("g") + "(0PVD:{je;5}))";
  const struct {
    int64_t vhod, izid;
  } primeri[] = {
      {-3000000000LL, -1000000000}, {4000000000LL, 1000000000}, {-1000000001, -1000000000},
      {1000000000, 1000000000},     {999999999, 999999999},     {5, 5},
  };
  for (const auto &p : primeri) {
    ROcenjevanje r;
    int64_t ocena = p.vhod;
    EXPECT_EQ(r.o.OceniStavek(t.c_str(), &ocena, nullptr, 0, 1, 0, 0), p.izid) << p.vhod;
    // A sense-only scoring must not leave a frame on the stack.
    EXPECT_EQ(r.jedro.steviloOkvirjev, 0);
  }
}

TEST(Scorer, AClauseIsWalkedInAtMostTwoParts) {
  ROcenjevanje r;
  // Each part has its own sense numbers: 11 for the first, 22 and 23 for the second, 33 and 34 for
  // the third. A number found in the table afterwards tells which part was walked.
  const std::string t = ROcenjevanje::Okvir("g") +
                        "(0PVD:{a;11})(-DST:(0PVD:{b;22})(-PR4:(-SFR:(-DSF:(-JED:(-SAMa:{c;23}))))))(-DST:("
                        "0PVD:{d;33})(-PR4:(-SFR:(-DSF:(-JED:(-SAMa:{e;34})))))))";
  int64_t ocena = 0;
  r.Okvir(0, 2);
  r.o.OceniStavek(t.c_str(), &ocena, nullptr, 0, 0, 0, 0);
  auto &o = r.o;
  // A head is an index into besede, and -1 means there is none. These checks must stop the test
  // before the value is used as an index.
  ASSERT_GE(o.glave[0], 0);
  ASSERT_GE(o.glave[1], 0);
  EXPECT_EQ(o.pomeni[o.besede[o.glave[0]].prviPomen], 0x11u);
  EXPECT_EQ(o.pomeni[o.besede[o.glave[1]].prviPomen], 0x22u);
  // One sense per entry is enough here, because each list in the text holds just one.
  std::vector<uint32_t> vidni;
  for (int32_t e = 0; e < o.steviloBesed; ++e) vidni.push_back(o.pomeni[o.besede[e].prviPomen]);
  EXPECT_NE(std::find(vidni.begin(), vidni.end(), 0x23u), vidni.end());
  EXPECT_EQ(std::find(vidni.begin(), vidni.end(), 0x33u), vidni.end());
  EXPECT_EQ(std::find(vidni.begin(), vidni.end(), 0x34u), vidni.end());
}

TEST(Scorer, AClauseTextMustEndWithinTheCopy) {
  ROcenjevanje r;
  // 50000 characters with no terminating zero. The search for the end has to stop by its own
  // limit, since reading on would leave the vector.
  std::vector<char> dolgo(50000, 'x');
  std::memcpy(dolgo.data(), "(-STA", 5);
  int64_t ocena = 7;
  EXPECT_EQ(r.o.OceniStavek(dolgo.data(), &ocena, nullptr, 0, 1, 0, 0), -1);
  // The refusal comes before any effect: the score keeps its 7 and no word is entered.
  EXPECT_EQ(ocena, 7);
  EXPECT_EQ(r.o.steviloBesed, 0);
  // The last character becomes the terminator. The text now fits, and sense-only mode returns the
  // score of 7 that was passed in.
  dolgo.back() = 0;  // 49999 characters fit
  EXPECT_EQ(r.o.OceniStavek(dolgo.data(), &ocena, nullptr, 0, 1, 0, 0), 7);
}

// Heads and places are counted from 1 in the comments but from 0 in the arrays, so
// zastaviceMest[0][0] is place 1 of head 1 and zastaviceMest[1][1] is place 2 of head 2.
TEST(Scorer, TheSecondPredicatesSubjectIsCarriedToTheFirst) {
  struct {
    const char *drugi;  // the second part
    uint8_t mesto;      // head 1's place 1 afterwards
  } primeri[] = {
      {"(-DST:(0PVD:{b;22})(2PR4:{x;44})))", 0x02},  // no numbered subject: present
      {"(-DST:(0PVD:{b;22})(0OSB:{x;44})))", 0x02},
  };
  for (const auto &p : primeri) {
    ROcenjevanje r;
    T_PoDaTkIpReDlOgE seznam{};
    seznam.stevilo = 1;
    seznam.drugiBajti[0] = 1;
    seznam.prviBajti[0] = 1;
    T_STANJE_ANALIZE s{};
    s.lastnikiSeznamov[0] = 1;
    // The state holds a pointer to the list, not a copy, so the list must live until the last
    // scoring that uses the state.
    s.podrocja[0] = &seznam;
    const std::string t = ROcenjevanje::Okvir("g") + "(0PVD:{a;11})" + p.drugi;
    int64_t ocena = 0;
    r.Okvir(0, 2);
    r.o.OceniStavek(t.c_str(), &ocena, &s, 0, 0, 0, 0);
    EXPECT_EQ(r.o.zastaviceMest[0][0], p.mesto) << p.drugi;
    // Without the subject argument nothing is carried.
    ROcenjevanje q;
    // Changing the list here also changes what s shows to the next scoring, through the pointer
    // set above. With 5 in place of 1 the subject is no longer listed, and the place flag stays 0.
    seznam.drugiBajti[0] = 5;
    q.Okvir(0, 2);
    q.o.OceniStavek(t.c_str(), &ocena, &s, 0, 0, 0, 0);
    EXPECT_EQ(q.o.zastaviceMest[0][0], 0) << p.drugi;
  }
  // A numbered subject takes head 2's place of its number, with its pairs.
  ROcenjevanje r;
  T_PoDaTkIpReDlOgE seznam{};
  seznam.stevilo = 1;
  seznam.drugiBajti[0] = 1;
  seznam.prviBajti[0] = 1;
  T_STANJE_ANALIZE s{};
  s.lastnikiSeznamov[0] = 1;
  s.podrocja[0] = &seznam;
  const std::string t = ROcenjevanje::Okvir("g") +
                        "(0PVD:{a;11})(-DST:(0PVD:{b;22})(2OSB:(-SFR:(-DSF:(-JED:(-SAMa:{m;6})))))))";
  int64_t ocena = 0;
  r.Okvir(0, 2);
  r.o.OceniStavek(t.c_str(), &ocena, &s, 0, 0, 0, 0);
  // Checked before the comparison, because two untouched flags of 0 would also be equal.
  EXPECT_NE(r.o.zastaviceMest[1][1], 0);
  EXPECT_EQ(r.o.zastaviceMest[0][0], r.o.zastaviceMest[1][1]);
  // The pair found under the second predicate must also appear under the first, still with kind
  // 104, the kind of place 2. The pair's glava counts heads from 1, so 1 goes with glave[0].
  bool kopija = false;
  for (int32_t i = 0; i < r.o.steviloParov; ++i)
    kopija = kopija ||
             (r.o.pari[i].vrsta == 104 && r.o.pari[i].glava == 1 && r.o.pari[i].nadrejena == r.o.glave[0]);
  EXPECT_TRUE(kopija);
}

// The penalty falls on the verb's sense, not on the noun's, and only in a full scoring. Sense-only
// mode must leave it out.
TEST(Scorer, AnInanimateVocativeCostsThePredicatesFirstSense) {
  for (int32_t samoPomeni : {0, 1}) {
    ROcenjevanje r;
    const uint32_t glagol = r.Pomen('g'), lonec = r.Pomen('n', 0x20);
    // Hex writes the sense numbers into the text, so the words there refer to the very senses
    // created above.
    const std::string t = ROcenjevanje::Okvir("g") + "(0PVD:{kuhaj;" + ROcenjevanje::Hex(glagol) +
                          "})(-ZVA:(-SFR:(-DSF:(-JED:(-SAMa:{lonec;" + ROcenjevanje::Hex(lonec) + "}))))))";
    r.Okvir(0, 2);
    int64_t ocena = 0;
    r.o.OceniStavek(t.c_str(), &ocena, nullptr, 0, samoPomeni, 0, 0);
    // The penalty is looked for in the score table, by sense and exact amount. Its position there
    // is not fixed by the test, and the returned score is not used.
    bool kazen = false;
    for (int32_t i = 0; i < r.o.steviloPomenskihOcen; ++i)
      kazen = kazen || (r.o.pomenskeOcene[i].pomen == glagol && r.o.pomenskeOcene[i].ocena == -100000000);
    EXPECT_EQ(kazen, samoPomeni == 0);
  }
}

TEST(Scorer, RandomClausesStayInBoundsAndKeepTheStack) {
  // The pieces are unbalanced on purpose: brackets, braces and lists open without closing and the
  // other way round, so most kinds of broken nesting can turn up.
  static const char *const kosi[] = {
      "(-DST:",
      "(0PVD:{k;5}",
      "(0POD:{b;6}",
      "(-OSZpemp:{j;})",
      "(-OSZnezd;{t;})",
      "(-OSZ-mmt:",
      "(1OSB:",
      "(2OSB:",
      "(-SFR:",
      "(-DSF:",
      "(-JED:",
      "(-SAMa:{m;7}",
      ")",
      "))",
      "[1,",
      "2,",
      "3]",
      "[4]",
      "(-XLEa:",
      "(+SVP:",
      "(-PDOw:",
      "(-PDOc:(-PRF:",
      "(*PVD:(-GSEe:",
      "(-LOCwv:{,;}",
      "(-ZVA:",
      "(-IGP:",
      "(-ORI:",
      "(-PLO:",
      "(-NOZnmdv:",
      "(-VPRs:",
      "(-PRZz:",
      "(-VEZp:",
      "(-PDOn:(-PZV:(-PRE:{na;8}",
      "(-#1",
      "{",
      ";",
      "}",
      "(",
  };
  static const char *const okvirji[] = {"(-STA", "(=STA", "(-STC", "(0STA", "(-SFR"};
  // The fixed seed makes a failing round come back when the same build is run again. An added or
  // removed draw changes all the rounds after it.
  std::mt19937 g(20261228);
  for (int k = 0; k < 3000; ++k) {
    // The literal starts with a zero byte. It is indexed as an array of six values and never read
    // as a string, so the zero is an ordinary choice.
    const int32_t jezik = static_cast<int32_t>("\x00\x01\x02\x04\x06\x0a"[k % 6]);
    ROcenjevanje r(jezik);
    for (int i = 0; i < 8; ++i) r.Pomen(static_cast<char>("gnivx-"[i % 6]), (i % 2) ? 0x20 : 0x10);
    r.Sestavnik(1, "(-SFR:(-DSF:(-JED:(-SAMa:{m;5}))))");
    r.Besede(k % 2 ? "Pridi ." : "Mama kuha !");
    std::string t = okvirji[g() % 5];
    for (int i = 0; i < 16; ++i) t += "-dgjoprvbnmtsez"[g() % 15];
    t += ':';
    const int n = static_cast<int>(g() % 30);
    for (int i = 0; i < n; ++i) t += kosi[g() % (sizeof kosi / sizeof *kosi)];
    auto &j = r.jedro;
    // About a quarter of the rounds start with 1495 to 1499 frames, at the edge of the 1499
    // checked below; the others start with 0 to 11.
    j.steviloOkvirjev = static_cast<int32_t>(g() % 4 == 0 ? 1495 + g() % 5 : g() % 12);
    j.zapisaniOkvirji = static_cast<int32_t>(g() % 4 == 0 ? 3997 + g() % 3 : 0);
    j.trenutniZacetek = static_cast<int32_t>(g() % 3);
    for (int x = 0; x < 4; ++x) j.delovnaPoved->kodeMej[x] = static_cast<uint8_t>(g() % 11);
    T_STANJE_ANALIZE s{};
    // The eighth character is the written \0, so a letter can also be absent. The index stops at 7
    // and does not reach the literal's own terminator.
    for (int x = 0; x < 4; ++x) s.crke[x] = "-mezdpt\0"[g() % 8];
    s.tipStavka = static_cast<uint8_t>(g() % 2);
    s.vrstaPovedka = static_cast<uint8_t>(g() % 2);
    const int32_t nacin = static_cast<int32_t>(g() % 3);  // default, sense-only, record
    // Taken before the frame is set up and the clause scored, so the growth measured below covers
    // both steps.
    const int32_t globina = j.steviloOkvirjev;
    r.Okvir(static_cast<int32_t>(g() % 2), 2 + static_cast<int32_t>(g() % 2));
    int64_t ocena = static_cast<int64_t>(g() % 2000000) - 1000000;
    const int32_t izid =
        r.o.OceniStavek(t.c_str(), &ocena, g() % 2 ? &s : nullptr, static_cast<int32_t>(g() % 2), nacin == 1,
                        nacin == 2, static_cast<int32_t>(g() % 2));
    if (nacin == 1) {
      // The range of a sense-only score is far wider than the -1 to 3 of the other two modes, so
      // the mode decides which check applies.
      ASSERT_TRUE(izid == -1 || (izid >= -1000000000 && izid <= 1000000000)) << t;
    } else {
      ASSERT_TRUE(izid >= -1 && izid <= 3) << izid << " " << t;
    }
    const int32_t rast = j.steviloOkvirjev - globina;
    // The stack may grow by one frame at most, and only when a default-mode scoring returned 0.
    // Any other result or mode must leave the depth as it was.
    ASSERT_TRUE(rast == 0 || (rast == 1 && nacin == 0 && izid == 0)) << rast << " " << t;
    ASSERT_LE(j.steviloOkvirjev, 1499);
    ASSERT_LT(std::strlen(j.okvirji[j.steviloOkvirjev].besedilo), 5000u);
  }
}

// Reads a summary record back as its layout says.
struct TPovzetek {
  // Amounts are stored once, in this table. Scores, contributions and groups carry a one-byte
  // index into it, which Preberi replaces by the amount itself.
  std::vector<int64_t> zneski;
  std::vector<std::pair<uint32_t, int64_t>> ocene;
  struct P {
    uint32_t nad, pod;
    int64_t znesek;
    uint8_t kljuc;
  };
  std::vector<P> prispevki;
  struct S {
    int64_t znesek;
    int32_t prvi;
    std::vector<uint32_t> pomeni;
  };
  std::vector<S> skupine;
  size_t dolzina = 0;
};
// Reads n bytes, lowest first, and moves the caller's pointer past them: 2c 01 gives 0x2c + (0x01
// << 8) = 300. The cast to 64 bits has to come before the shift, since an eight-byte amount needs
// shifts up to 56.
uint64_t Beri(const uint8_t *&p, int n) {
  uint64_t v = 0;
  for (int i = 0; i < n; ++i) v |= static_cast<uint64_t>(*p++) << (8 * i);
  return v;
}
TPovzetek Preberi(const uint8_t *z) {
  TPovzetek r;
  const uint8_t *p = z;
  // The header takes 7 bytes: one for the number of amounts and two each for scores, contributions
  // and groups. The initialisers run from left to right, so their order here is the byte order.
  const int n = static_cast<int>(Beri(p, 1)), s = static_cast<int>(Beri(p, 2)),
            c = static_cast<int>(Beri(p, 2)), g = static_cast<int>(Beri(p, 2));
  for (int i = 0; i < n; ++i) r.zneski.push_back(static_cast<int64_t>(Beri(p, 8)));
  for (int i = 0; i < s; ++i) {
    const uint32_t id = static_cast<uint32_t>(Beri(p, 4));
    // at() throws on an index outside the amount table, so a bad index fails the test instead of
    // reading stray memory.
    r.ocene.push_back({id, r.zneski.at(Beri(p, 1))});
  }
  for (int i = 0; i < c; ++i) {
    TPovzetek::P q;
    // Ten bytes per contribution: two senses of four, the amount's index, the kind. Each read is
    // its own statement because the order of the reads is the layout.
    q.nad = static_cast<uint32_t>(Beri(p, 4));
    q.pod = static_cast<uint32_t>(Beri(p, 4));
    q.znesek = r.zneski.at(Beri(p, 1));
    q.kljuc = static_cast<uint8_t>(Beri(p, 1));
    r.prispevki.push_back(q);
  }
  for (int i = 0; i < g; ++i) {
    TPovzetek::S q;
    q.znesek = r.zneski.at(Beri(p, 1));
    // The member count is needed before the senses: a group takes 4 bytes plus 4 for each member.
    const int m = static_cast<int>(Beri(p, 1));
    q.prvi = static_cast<int32_t>(Beri(p, 2));
    for (int k = 0; k < m; ++k) q.pomeni.push_back(static_cast<uint32_t>(Beri(p, 4)));
    r.skupine.push_back(q);
  }
  // The bytes consumed, to be compared with the length the scorer reports.
  r.dolzina = static_cast<size_t>(p - z);
  return r;
}

TEST(Scorer, TheSummaryRecordFollowsItsLayout) {
  ROcenjevanje r;
  auto &o = r.o;
  o.DodajPomenskoOceno(5, -100000);
  o.DodajPomenskoOceno(6, 400);
  // The same 400 as the score of sense 6, to show that equal amounts share one place in the table.
  o.DodajPrispevek(5, 6, 32, 400, 0);
  o.DodajPrispevek(6, 5, 104, -600000, 1);
  o.steviloSkupin = 2;
  o.skupine[0] = T_SkUpInA{};
  o.skupine[0].steviloClanov = 2;
  o.skupine[0].prviClan = 3;
  o.skupine[0].znesek = 100;
  o.skupine[0].zastavica = 1;
  o.skupine[0].pomeniClanov[0] = 5;
  // Sense 0 is a member like any other and must be written, since the count and not a zero ends
  // the list.
  o.skupine[0].pomeniClanov[1] = 0;
  o.skupine[1] = o.skupine[0];
  o.skupine[1].zastavica = 0;  // not written
  o.ZapisiPovzetek();
  const TPovzetek p = Preberi(o.povzetek);
  // Amounts stand in order of first use: scores, then contributions, then groups. The 400 appears
  // once although two records use it.
  EXPECT_EQ(p.zneski, (std::vector<int64_t>{-100000, 400, -600000, 100}));
  ASSERT_EQ(p.ocene.size(), 2u);
  EXPECT_EQ(p.ocene[1], (std::pair<uint32_t, int64_t>{6, 400}));
  ASSERT_EQ(p.prispevki.size(), 2u);
  EXPECT_EQ(p.prispevki[1].nad, 6u);
  EXPECT_EQ(p.prispevki[1].znesek, -600000);
  EXPECT_EQ(p.prispevki[1].kljuc, 104);
  ASSERT_EQ(p.skupine.size(), 1u);
  EXPECT_EQ(p.skupine[0].prvi, 3);
  EXPECT_EQ(p.skupine[0].pomeni, (std::vector<uint32_t>{5, 0}));
  // Header, four amounts, two scores, two contributions, then one group with two members: 7 + 32 +
  // 10 + 20 + 4 + 8 = 81 bytes.
  EXPECT_EQ(p.dolzina, 7u + 8 * 4 + 5 * 2 + 10 * 2 + 4 + 8);
  EXPECT_EQ(o.dolzinaPovzetka, static_cast<int32_t>(p.dolzina));
}

TEST(Scorer, TheSummaryIndexesAtMost255AmountsWhileTheScoreCountsAll) {
  ROcenjevanje r;
  auto &o = r.o;
  const uint32_t g = r.Pomen('n'), d = r.Pomen('n');
  // A list word over a frame word: one pair of kind 32.
  const std::string t =
      "(-SFR:(-DSF:(-PRVx:{w;" + ROcenjevanje::Hex(g) + "})(-JED:(-SAMx:{m;" + ROcenjevanje::Hex(d) + "}))))";
  std::vector<char> b(t.begin(), t.end());
  // Copying the string's characters leaves out its terminator, so it is added by hand.
  b.push_back(0);
  o.Ponastavi();
  o.PoisciMoznePare(b.data(), 0, 0, 0);
  ASSERT_EQ(o.steviloParov, 1);
  // 255 amounts for other senses, then the pair's own as the 256th.
  for (int i = 0; i < 255; ++i) o.DodajPrispevek(1000 + i, 1, 32, 1000 + i, 0);
  // 777 differs from the 255 amounts before it, 1000 to 1254, so it would need a 256th place. The
  // amount count is a single byte, and the record leaves this contribution out.
  o.DodajPrispevek(g, d, 32, 777, 0);
  o.ZapisiPovzetek();
  const TPovzetek p = Preberi(o.povzetek);
  EXPECT_EQ(p.zneski.size(), 255u);
  EXPECT_EQ(p.prispevki.size(), 255u);
  EXPECT_EQ(p.dolzina, 7u + 8 * 255 + 10 * 255);
  // The scoring works from the full contribution table, not from the summary, so 777 still counts,
  // once at each end of the pair: 1554. OceniPomene has to run before the chosen scores are
  // summed.
  o.OceniPomene();
  o.SestejIzbraneOcene();
  EXPECT_EQ(o.ocena, 2 * 777);  // both ends fixed
}

TEST(Scorer, APhraseWithoutSenseLeavesScoresItsShapeTermsOnly) {
  struct {
    int32_t jezik;
    const char *besedilo;
    int64_t ocena;
  } primeri[] = {
      {TJT_JEZIK_SL, "(-SFR:(-DSF:(-JED:(-SAMa:{m;}[1,2,3]))))", 1945000},
      {TJT_JEZIK_DE, "(-SFR:(-DSF:(-JED:(-SAMa:{m;}[1,2,3]))))", 495000},
      {TJT_JEZIK_SL, "(-SFR:(-DSF:(-JED:(-SAMa:{m;}[1,2]))))", 2 * 165000 + 2 * 400000},
      {TJT_JEZIK_SL, "(-PZAk:{m;})", 300000},
      {TJT_JEZIK_DE, "(-PZAk:{m;})", 100000},
  };
  for (const auto &p : primeri) {
    ROcenjevanje r(p.jezik);
    std::string t = p.besedilo;
    // Starts at 9 so that the 0 checked below is known to have been written by the call.
    uint16_t glava = 9;
    EXPECT_EQ(r.o.OceniZvezo(t.data(), nullptr, nullptr, &glava, 0), p.ocena) << p.besedilo;
    EXPECT_EQ(glava, 0);
    // The text is passed as a writable buffer, yet with a last argument of 0 it must come back
    // unchanged.
    EXPECT_EQ(t, p.besedilo);
  }
}

}  // namespace

namespace {

// Random tree texts and constituent tables built from the pieces the
// passes look for: every scoring and expansion ends and stays in bounds.
TEST(Scorer, RandomTextsAndConstituentsStayInBounds) {
  static const char *const kosi[] = {
      "(-SFR:",
      "(-DSF:",
      "(-JED:",
      "(-SAMa:{m;5,6}",
      "(-SAZz:{m;7}",
      ")",
      "))",
      "(-#1",
      "#2",
      "(n#3",
      "(-#0#4",
      "(1PDOa?:",
      "(2PDOk:(-PRF:(-VPR",
      "(-PRF:",
      "(-PZV:(-PRE:{p;8})",
      "[1,2]",
      "[3,4,5]",
      "(-PRVx:{w;9}<1>)",
      "(-IGP:(-IPP:{i;a}))",
      "(-STSv:",
      "(-STVg:",
      "(-JED:(-OSZabcd:",
      "(3SFR:",
      "(-VEZ:",
      "(-SVP:",
      "(-PKO:",
      "(-OSB:",
      "(-ORI:(-SFR:",
      "(-PDOc:(-SFR:",
      ";",
      "}",
      "{",
      "#",
      "(",
      "(-PZAk:{z;b}",
      "(-STA:",
      "(-GOV:",
      "(4POD:",
      "(-ZVA:",
      "&#269;",
  };
  std::mt19937 g(20261227);
  // Joins 0 to najvec - 1 pieces. The generator is captured by reference, so each call moves on
  // the one shared sequence.
  auto Besedilo = [&](int najvec) {
    std::string t;
    const int n = static_cast<int>(g() % static_cast<unsigned>(najvec));
    for (int i = 0; i < n; ++i) t += kosi[g() % (sizeof kosi / sizeof *kosi)];
    return t;
  };
  for (int k = 0; k < 3000; ++k) {
    ROcenjevanje r(k % 3 == 0 ? TJT_JEZIK_SL : TJT_JEZIK_EN);
    for (int i = 0; i < 12; ++i)
      r.Pomen(static_cast<char>("abcnCg-"[i % 7]), (i % 3) ? 0x4 : 0x10, i > 6 ? 3 : 0,
              {{32, 1}, {104, 2}, {105, pomoc::CILJ_58}, {97, pomoc::CILJ_10}}, {1, 2});
    const int sestavnikov = static_cast<int>(g() % 6);
    for (int n = 1; n <= sestavnikov; ++n) {
      const std::string s = Besedilo(12);
      // An empty text has no valid position, and a remainder by its size would divide by zero, so
      // 0 is passed instead.
      r.Sestavnik(n, s, static_cast<int16_t>(g() % 4), static_cast<uint16_t>(s.empty() ? 0 : g() % s.size()),
                  static_cast<int64_t>(g() % 1000));
    }
    const std::string t = Besedilo(40);
    for (int32_t koncno : {0, 1}) {
      // Each pass gets a fresh copy, because the scoring is handed a writable buffer and may
      // change it.
      std::vector<char> b(t.begin(), t.end());
      // The added zeros end the text and leave room for it to grow up to the 5000 characters
      // allowed below, plus the terminator.
      b.resize(t.size() + 5001, 0);
      uint16_t glava = 0;
      const uint8_t *povzetek = nullptr;
      // Starts negative, so a length of 0 or more after an accepted scoring shows that it was set.
      int32_t dolzina = -1;
      // A refused scoring (-1) leaves the outputs as they were.
      const int64_t ocena = r.o.OceniZvezo(b.data(), &povzetek, &dolzina, &glava, koncno);
      ASSERT_LE(std::strlen(b.data()), 5000u) << t;
      // The head is a position in the text as it stands after the call, so it is measured against
      // the new length. Equality is allowed, which covers an empty text and its 0.
      ASSERT_LE(glava, std::strlen(b.data()));
      if (ocena != -1) {
        ASSERT_GE(dolzina, 0);
      }
    }
    // Filled with zeros so that the length check below finds an end even when the expansion is
    // refused with -1.
    std::vector<char> cilj(5001 + t.size(), 0);
    const int32_t izid = r.o.RazsiriSklice(cilj.data(), t.c_str());
    ASSERT_TRUE(izid == 0 || izid == -1);
    ASSERT_LE(std::strlen(cilj.data()), 5000u);
  }
}

}  // namespace

namespace {

// The third letter of mesto names the place: "ab2" gives place 2, while "ab-" gives none. Without
// a number there is no head, so the relation is not counted and the score is 0.
TEST(Scorer, AParticipleHeadTakesThePhrasesMainWordInItsPlace) {
  for (const char *mesto : {"ab2", "ab-"}) {
    ROcenjevanje r;
    // The verb's sense must exist first, because the noun's relation is built with its number.
    const uint32_t h = r.Pomen('G');
    const uint32_t d = r.Pomen('n', 0, 0, {{104, h}});
    std::string t = "(-SFR:(-DSF:(-JED:(-SAMa:{m;" + ROcenjevanje::Hex(d) + "}))(-PFR:(-DPF:(-IGP" + mesto +
                    ":(APVD:(-IGG:{v;" + ROcenjevanje::Hex(h) + "})))))))";
    // Place 2 is kind 104; the relation counts at both ends.
    EXPECT_EQ(r.o.OceniZvezo(t.data(), nullptr, nullptr, nullptr, 0), mesto[2] == '2' ? 20000000 : 0)
        << mesto;
    // 0 is a real head, the first word entry; only -1 means that none was set.
    EXPECT_EQ(r.o.glave[0], mesto[2] == '2' ? 0 : -1);
  }
}

}  // namespace
