// The clause search: its budgets, the two passes, direct speech, the
// completion at the sentence end and the units a clause type lets in.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "lang/parser/pogledbesed.h"
#include "lang/parser/stopnje.h"
#include "lang/tests/support/enotepomoc.h"
#include "lang/tests/support/stavkipomoc.h"

namespace {

// Drives ZgradiStavek with hand-built clause states and checks what the search leaves behind. A
// test fills the slots, flags and text of the state, calls the search with a start and an end
// position, and reads the recorders: finished frames in okvirjiStavka, clause phrases in
// zapisaneZveze, attachments in pripetiStavku and unit steps in dodaneEnote. The step and scoring
// counters live in the analysis object and carry over between calls, so tests preset or reset them
// to sit right at a limit. Units are entered first and closed with Zakljuci, because the search
// looks them up by position.
struct Okolje : JzOkoljeStavka {
  using JzOkoljeStavka::JzOkoljeStavka;
  // A clause that the Slovenian frame step hands to UporabiOkvirStavka.
  void Uporaben() {
    // Tests that expect a frame at the sentence end fill either these two slots or cleni[0]; a
    // state with none of them has no verb to complete.
    stanje->cleni[1] = 1;
    stanje->cleni[2] = 1;
  }
};

// One call costs more steps the longer the English clause text already is. The rows sit on both
// sides of the limits 2500, 1300, 700 and 400: 2501 characters cost 21 steps, 2500 cost 13.
// Slovenian text of 2501 characters costs 1.
TEST(IskanjeStavka, KorakiPoDolziniAngleskegaBesedila) {
  struct Primer {
    int32_t jezik, dolzina, koraki;
  } primeri[] = {
      {TJT_JEZIK_EN, 2501, 21}, {TJT_JEZIK_EN, 2500, 13}, {TJT_JEZIK_EN, 1301, 13},
      {TJT_JEZIK_EN, 1300, 5},  {TJT_JEZIK_EN, 701, 5},   {TJT_JEZIK_EN, 700, 2},
      {TJT_JEZIK_EN, 401, 2},   {TJT_JEZIK_EN, 400, 1},   {TJT_JEZIK_SL, 2501, 1},
  };
  for (const auto &p : primeri) {
    Okolje e(1, p.jezik);
    // Only the length matters here, so a run of the same letter will do as text.
    e.Besedilo(std::string(static_cast<size_t>(p.dolzina), 'x'));
    e.stanje->vrstaClena = 6;  // no completion
    e.o.a.ZgradiStavek(0, 0, e.stanje.get());
    EXPECT_EQ(e.o.a.korakiStavkov, p.koraki) << p.dolzina;
    // The sentence counter goes up by one per call whatever the length, so the weighting touches
    // korakiStavkov alone.
    EXPECT_EQ(e.o.a.korakiStavkovPovedi, 1) << p.dolzina;
  }
}

// Two budgets raise omejitev: one on korakiStavkov above 60000, one on korakiStavkovPovedi above
// 200000. In both, a scoring that was already done weighs ten steps.
TEST(IskanjeStavka, ProracunIskanjaInPovedi) {
  // From 57000 steps the 3001st call passes 60000; each phrase scoring
  // counts ten steps.
  for (int32_t ocenjevanj : {0, 1}) {
    Okolje e;
    e.stanje->vrstaClena = 6;
    e.o.a.korakiStavkov = 57000;
    e.o.a.ocenjevanjaZvez = ocenjevanj;
    int32_t klicev = 0;
    // The cap of 4000 calls ends the loop even if the limit is never raised; the count below then
    // fails instead of the test hanging.
    while (!e.o.a.omejitev && klicev < 4000) {
      e.o.a.ZgradiStavek(0, 0, e.stanje.get());
      ++klicev;
    }
    // Without scorings 57000 + 3001 = 60001 is the first sum above 60000. One scoring adds 10, so
    // 57000 + 10 + 2991 = 60001 and the limit comes after 2991 calls.
    EXPECT_EQ(klicev, 3001 - 10 * ocenjevanj);
  }
  // The call adds its own step before the comparison: 199999 + 1 = 200000 still passes, 200000 + 1
  // does not. With one clause scoring, 199989 + 1 + 10 = 200000 passes and 199990 + 1 + 10 =
  // 200001 does not.
  struct Primer {
    int32_t povedi, stavkov;
    bool omejeno;
  } primeri[] = {{199999, 0, false}, {200000, 0, true}, {199989, 1, false}, {199990, 1, true}};
  for (const auto &p : primeri) {
    Okolje e;
    e.stanje->vrstaClena = 6;
    e.o.a.korakiStavkovPovedi = p.povedi;
    e.o.a.ocenjevanjaStavkov = p.stavkov;
    e.o.a.ZgradiStavek(0, 0, e.stanje.get());
    EXPECT_EQ(e.o.a.omejitev != 0, p.omejeno) << p.povedi;
  }
}

// The two frame limits differ in effect. At 1499 frames on the stack the call just returns 0 and
// the search may go on elsewhere; at 3999 recorded frames it also sets omejitev, which ends the
// search.
TEST(IskanjeStavka, OkvirjiNaSkladuInZapisani) {
  struct Primer {
    int32_t naSkladu, zapisanih, rezultat, omejitev;
  } primeri[] = {{1498, 0, 1, 0}, {1499, 0, 0, 0}, {0, 3998, 1, 0}, {0, 3999, 0, 1}};
  for (const auto &p : primeri) {
    Okolje e;
    e.stanje->cleni[0] = 1;  // a main verb
    e.o.a.steviloOkvirjev = p.naSkladu;
    e.o.a.zapisaniOkvirji = p.zapisanih;
    // The result 1 on the rows just under a limit shows that the state is otherwise complete, so
    // the 0 on the other rows comes from the counter.
    EXPECT_EQ(e.o.a.ZgradiStavek(0, 1, e.stanje.get()), p.rezultat) << p.naSkladu << " " << p.zapisanih;
    EXPECT_EQ(e.o.a.omejitev, p.omejitev);
  }
}

// A frame is taken only when the end position equals the sentence end and the member kind may
// close a clause. The two-word sentence therefore completes at 2 and not at 1.
TEST(IskanjeStavka, ZakljucekNaKoncuPovedi) {
  Okolje e(2);
  e.Uporaben();
  e.Besedilo("(1OSB:a)");
  EXPECT_EQ(e.o.a.ZgradiStavek(0, 2, e.stanje.get()), 1);
  ASSERT_EQ(e.o.a.okvirjiStavka.size(), 1u);
  EXPECT_EQ(e.o.a.okvirjiStavka[0].besedilo, "(1OSB:a)");
  EXPECT_EQ(e.o.a.okvirji[0].prvaBeseda, 0);
  // The end is exclusive: words 0 and 1 give koncnaBeseda 2.
  EXPECT_EQ(e.o.a.okvirji[0].koncnaBeseda, 2);
  EXPECT_EQ(e.o.a.zapisaniOkvirji, 1);
  // Short of the end, with no units to go on: nothing.
  Okolje f(2);
  f.Uporaben();
  EXPECT_EQ(f.o.a.ZgradiStavek(0, 1, f.stanje.get()), 0);
  EXPECT_TRUE(f.o.a.okvirjiStavka.empty());
  // A typed clause or a member kind that cannot end takes no frame.
  for (uint8_t vrsta : {6, 10, 20, 21, 23, 31}) {
    Okolje g(2);
    g.Uporaben();
    g.stanje->vrstaClena = vrsta;
    EXPECT_EQ(g.o.a.ZgradiStavek(0, 2, g.stanje.get()), 0) << int(vrsta);
  }
  // 22 and 32 lie among the refused kinds 21, 23 and 31 but do complete, so the check cannot be
  // turned into a range.
  for (uint8_t vrsta : {22, 32}) {
    Okolje g(2);
    g.Uporaben();
    g.stanje->vrstaClena = vrsta;
    EXPECT_EQ(g.o.a.ZgradiStavek(0, 2, g.stanje.get()), 1) << int(vrsta);
  }
}

// With nacin 1 the search goes on only with clauses that bear a mark: a clause letter, a predicate
// letter, flag 0x20000 or a "(-VPRp" member in the text. With nacin 2 it goes on only with clauses
// that bear none. The five clauses appear under both modes with opposite results, so a clause is
// followed in one pass and not in both.
TEST(IskanjeStavka, DvaPrehoda) {
  struct Primer {
    int32_t nacin;
    uint8_t crkaStavka, crkaPovedka;
    uint32_t zastavice;
    const char *besedilo;
    bool naprej;
  } primeri[] = {
      {1, 0, 0, 0, "(1OSB:a)", false},       {1, 'd', 0, 0, "(1OSB:a)", true},
      {1, 0, 'r', 0, "(1OSB:a)", true},      {1, 0, 0, 0x20000, "(1OSB:a)", true},
      {1, 0, 0, 0, "(-VPRp:a)", true},       {2, 0, 0, 0, "(1OSB:a)", true},
      {2, 'd', 0, 0, "(1OSB:a)", false},     {2, 0, 'r', 0, "(1OSB:a)", false},
      {2, 0, 0, 0x20000, "(1OSB:a)", false}, {2, 0, 0, 0, "(-VPRp:a)", false},
  };
  for (const auto &p : primeri) {
    Okolje e(3);
    e.stanje->vrstaClena = 6;
    e.stanje->steviloGlagolov = 1;
    e.stanje->nacin = static_cast<uint8_t>(p.nacin);
    e.stanje->crkaStavka = p.crkaStavka;
    e.stanje->crkaPovedka = p.crkaPovedka;
    e.stanje->zastavice = p.zastavice;
    e.Besedilo(p.besedilo);
    e.o.a.ZgradiStavek(0, 1, e.stanje.get());
    // The pass test comes before the step is counted. A rejected clause leaves the counter at 0
    // and uses up none of the budget.
    EXPECT_EQ(e.o.a.korakiStavkov, p.naprej ? 1 : 0) << p.nacin << " " << p.besedilo;
    // Start equal to end: no pass test.
    e.o.a.korakiStavkov = 0;
    e.o.a.ZgradiStavek(1, 1, e.stanje.get());
    EXPECT_EQ(e.o.a.korakiStavkov, 1);
  }
}

// A pending speech flag makes completion record an additional frame, with the speech member
// appended, ahead of the plain one. For the object flag lastnost13 picks the label: 1 gives PR4, 0
// gives PRD.
TEST(IskanjeStavka, PremiGovor) {
  struct Primer {
    uint8_t zastavice;
    int32_t lastnost13;
    const char *clen;
  } primeri[] = {
      {ISKANJE_GOVOR_CLEN, -1, "(1OSB:a),(-GOV:(-ZBR:()))"},
      {ISKANJE_GOVOR_PREDMET, 1, "(1OSB:a),(-PR4:(-ZBR:()))"},
      {ISKANJE_GOVOR_PREDMET, 0, "(1OSB:a),(-PRD:(-ZBR:()))"},
  };
  for (const auto &p : primeri) {
    Okolje e(2);
    e.o.a.lastnost13 = p.lastnost13;
    e.Uporaben();
    e.Besedilo("(1OSB:a)");
    e.stanje->iskalneZastavice = p.zastavice;
    e.stanje->oblika = 'A';
    EXPECT_EQ(e.o.a.ZgradiStavek(0, 2, e.stanje.get()), 1);
    ASSERT_EQ(e.o.a.okvirjiStavka.size(), 2u) << p.clen;
    EXPECT_EQ(e.o.a.okvirjiStavka[0].besedilo, p.clen);
    // The flags 0x48 belong to the frame with the speech member only; the plain frame after it is
    // recorded with 0, so they must not leak from one to the other.
    EXPECT_EQ(e.o.a.okvirjiStavka[0].zastavice, 0x48u);
    EXPECT_EQ(e.o.a.okvirjiStavka[1].besedilo, "(1OSB:a)");
    EXPECT_EQ(e.o.a.okvirjiStavka[1].zastavice, 0u);
    // Completion uses up the request in the state it was given: both the search flags and the form
    // 'A' are zero afterwards.
    EXPECT_EQ(e.stanje->iskalneZastavice, 0);
    EXPECT_EQ(e.stanje->oblika, 0);
  }
  // Both: the member first, then the object, each without the other.
  Okolje e(2);
  e.o.a.lastnost13 = 1;
  e.Uporaben();
  e.stanje->iskalneZastavice = ISKANJE_GOVOR_CLEN | ISKANJE_GOVOR_PREDMET;
  e.o.a.ZgradiStavek(0, 2, e.stanje.get());
  ASSERT_EQ(e.o.a.okvirjiStavka.size(), 3u);
  EXPECT_EQ(e.o.a.okvirjiStavka[0].besedilo, "(-GOV:(-ZBR:()))");
  EXPECT_EQ(e.o.a.okvirjiStavka[1].besedilo, "(-PR4:(-ZBR:()))");
  EXPECT_EQ(e.o.a.okvirjiStavka[2].besedilo, "");
}

// A clause type limits which units may follow. dodaneEnote counts the units that got through: type
// 0 lets both in, row 1 one and row 3 none.
TEST(IskanjeStavka, TipStavkaDovoliEnote) {
  // Row 1 leads on through "VEZ" (follow-up 1) but not through "GSE"
  // (follow-up 11); row 3 through neither; without a type every unit goes.
  struct Primer {
    uint8_t tip;
    size_t dodanih;
  } primeri[] = {{0, 2}, {1, 1}, {3, 0}};
  for (const auto &p : primeri) {
    Okolje e(2);
    const int32_t vez = e.o.Enota(0, "VEZ", 1, 0);
    e.o.Enota(0, "GSE", 1, 0);
    e.o.Zakljuci();
    // A unit enters a clause with the text stored under its name, so both names need an entry;
    // otherwise a missing step could not be put down to the type.
    e.o.a.enoteStavka["VEZ"] = "(-VEZpv-:[0])";
    e.o.a.enoteStavka["GSE"] = "(-GSE:[0])";
    e.stanje->tipStavka = p.tip;
    e.stanje->vrstaClena = 6;
    e.o.a.ZgradiStavek(0, 0, e.stanje.get());
    EXPECT_EQ(e.o.a.dodaneEnote.size(), p.dodanih) << int(p.tip);
    if (p.dodanih == 1) {
      // The count alone would also hold if the wrong unit had passed, so the index is compared
      // too.
      EXPECT_EQ(e.o.a.dodaneEnote[0], vez);
    }
  }
}

// The search starts at 0 with empty text, takes the unit that covers words 0 and 1, and goes on
// from position 2, which is the sentence end, where the frame is recorded.
TEST(IskanjeStavka, EnotaPodaljsaStavek) {
  Okolje e(2);
  e.o.Enota(0, "JED", 2, 0);
  e.o.Zakljuci();
  e.o.a.enoteStavka["JED"] = "(1OSB:[0,1])";
  e.Uporaben();
  // The outer call returns 0 even though a frame was recorded deeper down. The result speaks for a
  // completion at the call's own end position, so look at okvirjiStavka to see whether anything
  // was found.
  EXPECT_EQ(e.o.a.ZgradiStavek(0, 0, e.stanje.get()), 0);
  ASSERT_EQ(e.o.a.okvirjiStavka.size(), 1u);
  EXPECT_EQ(e.o.a.okvirjiStavka[0].besedilo, "(1OSB:[0,1])");
  EXPECT_EQ(e.o.a.okvirji[0].koncnaBeseda, 2);
  // The unit's text is taken back after the step, so the caller's state is as empty as before and
  // the next unit can be tried on it.
  EXPECT_EQ(e.stanje->dolzinaBesedila, 0u);
}

// The held clause of a continuation group inserted as the subject.
TEST(IskanjeStavka, ZadrzaniStavekKotOsebek) {
  const std::string sam = "(-SFR:(-DSF:(-JED:(-SAMmei:[3]))))";
  const std::string saz = "(-SFR:(-DSF:(-JED:(-SAZei:[1,2]))))";
  const std::string noz =
      "(-OSB:(-SFR:(-DSF:(-JED:(-NOZnoSe:[/]),(-ORI:(-SFR:(-DSF:(-JED:(-SAMmei:[/])))))))))";
  const std::string prazen = "(-OSB:(-SFR:(-DSF:(-JED:(-NOZnmS-:[/])))))";
  struct Primer {
    int32_t jezik;
    const char *veznik;
    std::string osebek;
    const char *crke;
    uint8_t tretji, angl;
    std::vector<std::string> besedila;
    std::vector<int64_t> ocene;
    uint32_t zastavice;
  } primeri[] = {
      {TJT_JEZIK_SL, nullptr, sam + ",(1PR4:x)", "Somei-------", 0, 0, {noz}, {1000}, 0},
      {TJT_JEZIK_SL, "VEZor", sam, "Somei-------", 1, 0, {"", noz}, {1000, 1000}, 0},
      {TJT_JEZIK_SL, "VEZoq", sam, "Somei-------", 1, 0, {"", ""}, {1000, 1000}, 0},
      {TJT_JEZIK_SL,
       nullptr,
       saz,
       "Somei-------",
       0,
       0,
       {"(-OSB:(-SFR:(-DSF:(-JED:(-SAZei:[/])))))"},
       {1000 - 10000000},
       0x20000},
      {TJT_JEZIK_SL, nullptr, "", "Sm-", 0, 0, {prazen}, {900}, 0},
      {TJT_JEZIK_EN, nullptr, "", "Sm-", 0, 1, {prazen, prazen}, {80000000 - 100, 70000000 - 100}, 0},
      {TJT_JEZIK_EN, "VEZor", "", "Sm-", 0, 0, {""}, {90000000}, 0},
  };
  for (const auto &p : primeri) {
    Okolje e(2, p.jezik);
    e.Uporaben();
    T_ZADRZANI_STAVEK z{};
    z.veznik = p.veznik;
    // An empty string in the table means no subject at all, passed as a null pointer. Otherwise
    // the pointer refers to the table row, which outlives the search call.
    z.osebek = p.osebek.empty() ? nullptr : p.osebek.c_str();
    z.zastavice[2] = p.tretji;
    // Only the letters are copied, without a terminating zero, so the three-letter rows leave the
    // rest of crkeSkupine as it was.
    std::memcpy(e.o.a.delovnaPoved->crkeSkupine, p.crke, std::strlen(p.crke));
    e.o.a.delovnaPoved->stikaloSkupine = p.angl;
    // The state only points to z, which must therefore stay alive until ZgradiStavek has returned.
    e.stanje->zadrzaniStavek = &z;
    e.stanje->iskalneZastavice = ISKANJE_ZADRZAN;
    e.stanje->vrstaClena = 3;
    // As with a unit step, the result is 0 although frames were recorded.
    EXPECT_EQ(e.o.a.ZgradiStavek(0, 2, e.stanje.get()), 0);
    EXPECT_EQ(e.o.a.okvirjiStavka.size(), p.besedila.size()) << p.crke;
    // The mismatch has been reported already; going on would index past the end of the shorter
    // list, and the remaining rows can still run.
    if (e.o.a.okvirjiStavka.size() != p.besedila.size()) continue;
    for (size_t k = 0; k < p.besedila.size(); ++k) {
      EXPECT_EQ(e.o.a.okvirjiStavka[k].besedilo, p.besedila[k]) << k;
      EXPECT_EQ(e.o.a.okvirjiStavka[k].ocena, p.ocene[k]) << k;
      // A frame without text is the clause without the inserted subject, so it must not carry the
      // row's flags.
      EXPECT_EQ(e.o.a.okvirjiStavka[k].zastavice, p.besedila[k].empty() ? 0u : p.zastavice) << k;
    }
    // The request is spent: the flag is gone and the member kind has gone from 3 to 0.
    EXPECT_EQ(e.stanje->iskalneZastavice, 0);
    EXPECT_EQ(e.stanje->vrstaClena, 0);
  }
}

// The held clause gives both a subject and a further member. They are appended after the existing
// text in that order, the subject made from the group letters because no osebek is set.
TEST(IskanjeStavka, ZadrzaniZanikanInDrugiClen) {
  Okolje e(2);
  e.Uporaben();
  T_ZADRZANI_STAVEK z{};
  z.zastavice[0] = 3;
  z.zastavice[1] = 1;
  z.crke[0] = 'S';
  // The text has one closing bracket too many, followed by another member. Copying stops where the
  // first bracket is balanced, so "(0PVD:(-GGL:[1]))" is taken, its position turned into "/", and
  // the rest is dropped.
  z.clen = "(0PVD:(-GGL:[1]))),(1OSB:y)";
  std::memcpy(e.o.a.delovnaPoved->crkeSkupine, "Sozei-------", 12);
  e.stanje->zadrzaniStavek = &z;
  e.stanje->iskalneZastavice = ISKANJE_ZADRZAN;
  e.Besedilo("(-VEZ:[0])");
  e.o.a.ZgradiStavek(0, 2, e.stanje.get());
  ASSERT_EQ(e.o.a.okvirjiStavka.size(), 1u);
  EXPECT_EQ(e.o.a.okvirjiStavka[0].besedilo,
            "(-VEZ:[0]),(-OSB:(-SFR:(-DSF:(-JED:(-NOZnoSe:[/]))))),(0PVD:(-GGL:[/]))");
  EXPECT_EQ(e.o.a.okvirjiStavka[0].zastavice, STAVEK_ZANIKAN);
}

// A finished construction of a clause type becomes a clause phrase.
TEST(IskanjeStavka, StavcnaZveza) {
  // razred is the class byte of the type row, clen3 and clen8 go into cleni[2] and cleni[7], and
  // rezultat is what the frame step is made to answer. Class and slots decide the level: class 2
  // gives 13 when plain, 21 with 'd', 16 with 1 and 11 when clen8 is 2.
  struct Primer {
    uint8_t razred, clen3, clen8;
    int32_t rezultat;
    const char *besedilo;
    int32_t raven;  // -1 not stored
    // The score is the sum of what the construction adds. Class 2 starts from 50000 and a filled
    // clen3 can add 1000000; the weaker result 1 or a "(-PDOn" member costs 100000000, so 50000 -
    // 100000000 for the row with clen3 6.
    int64_t ocena;
    uint32_t zastaviceEnote;
  } primeri[] = {
      {2, 0, 0, 2, "(1OSB:a)", 13, 50000, ENOTA_PRIPENJANJE},
      {2, 'd', 0, 2, "(1OSB:a)", 21, 20000 + 1000000, ENOTA_PRIPENJANJE | ENOTA_ZASTAVICA3},
      {2, 1, 0, 2, "(1OSB:a)", 16, 50000 + 1000000, ENOTA_PRIPENJANJE},
      {2, 6, 0, 1, "(1OSB:a)", 27, 50000 - 100000000, ENOTA_PRIPENJANJE},
      {7, 0, 0, 2, "(1OSB:a)", 14, 50000, ENOTA_PRIPENJANJE | ENOTA_ZASTAVICA3},
      {4, 'e', 0, 2, "(1OSB:a),(-PDOn:b)", 29, -100000000, ENOTA_ZASTAVICA3},
      {4, 'd', 0, 2, "(1OSB:a)", 25, 0, ENOTA_PRIPENJANJE},
      {4, 0, 0, 1, "(3PR3:a)", -1, 0, 0},  // classes 4 to 7 need the stronger acceptance
      {4, 0, 0, 2, "(1OSB:a)", -1, 0, 0},  // level 18 without "PR3" or a complement
      {4, 0, 0, 2, "(3PR3:a)", 18, 0, ENOTA_PRIPENJANJE},
      {5, 0, 0, 2, "(-PDOc:(-XLE:a)),(-PDOn:b)", 19, -100000000, ENOTA_PRIPENJANJE},
      {1, 0, 0, 1, "(1OSB:a)", 10, -100000000, ENOTA_PRIPENJANJE},
      {1, 0, 0, 0, "(1OSB:a)", -1, 0, 0},
      {6, 0, 0, 2, "(1OSB:a)", 12, 0, ENOTA_PRIPENJANJE | ENOTA_ZASTAVICA3},
      {8, 0, 0, 2, "(1OSB:a)", 31, 0, ENOTA_PRIPENJANJE},
      {9, 0, 0, 2, "(1OSB:a)", -1, 0, ENOTA_PRIPENJANJE},  // marked, not stored
      {2, 0, 2, 2, "(1OSB:a)", 11, 0, ENOTA_PRIPENJANJE},
      {4, 0, 2, 2, "(1OSB:a)", -1, 0, 0},  // a member slot ends a clause of class 4
  };
  for (const auto &p : primeri) {
    Okolje e(2);
    const int32_t u = e.o.Enota(0, "GOS", 1, 0);
    e.o.Zakljuci();
    // The flags of the construction are put on the unit chosen at its first word, so position 0
    // has to point to the unit looked at below.
    e.o.a.delovnaPoved->izbranaEnota[0] = u;
    // A type row made by hand, empty but for the class and the byte after it, so no other entry of
    // the row has a say. It is stored under type 7, which has nothing to do with class 7.
    std::vector<uint8_t> vrstica(DOLZINA_STOPNJE, 0);
    vrstica[STOPNJA_TIP] = p.razred;
    vrstica[STOPNJA_TIP + 1] = 1;
    e.o.a.tipiStavka[7] = vrstica;
    // The frame step is replaced by a fixed answer and a score of 0, so the levels and scores in
    // the table come from the clause search alone.
    e.o.a.potisniOkvir = true;
    e.o.a.ocenaOkvirja = 0;
    e.o.a.rezultatOkvirja = p.rezultat;
    e.o.a.samoZapisujZveze = true;
    e.stanje->tipStavka = 7;
    e.stanje->cleni[2] = p.clen3;
    e.stanje->cleni[7] = p.clen8;
    std::memcpy(e.stanje->crke, "Sozei-------", 12);
    e.Besedilo(p.besedilo);
    // The end is 1 in a sentence of two words: the construction finishes inside the sentence.
    e.o.a.ZgradiStavek(0, 1, e.stanje.get());
    const auto &z = e.o.a.zapisaneZveze;
    EXPECT_EQ(z.size(), p.raven < 0 ? 0u : 1u) << int(p.razred) << " " << p.besedilo;
    // Checked before the row may be skipped, because marking and storing are separate: class 9
    // marks the unit and stores nothing.
    EXPECT_EQ(e.o.a.enote[u].zastavice, p.zastaviceEnote) << int(p.razred);
    if (z.size() != 1 || p.raven < 0) continue;
    EXPECT_EQ(z[0].besedilo, p.besedilo);
    EXPECT_EQ(z[0].stanje.raven, p.raven) << int(p.razred);
    EXPECT_EQ(z[0].stanje.ocena, p.ocena) << int(p.razred);
    EXPECT_EQ(std::string(z[0].stanje.znacilke1, 12), "Sozei-------");
    EXPECT_EQ(z[0].zacetek, 0);
    EXPECT_EQ(z[0].konec, 1);
    EXPECT_EQ(z[0].predlogNaprej, -1);
    // The frame step saw the construction as ending the sentence there.
    EXPECT_EQ(e.o.a.okvirji[0].koncnaBeseda, 1);
    EXPECT_EQ(e.o.a.okvirji[0].vrsta[0], 'i');
    // The sentence end moved for the frame step must be put back; left at 1, the rest of the
    // search would stop one word early.
    EXPECT_EQ(e.o.a.delovnaPoved->konec, 2);
  }
}

// Types 200 and 201 work without a row in tipiStavka. Type 200 gives level 20; type 201 needs a
// second verb and then gives 26 with 'd' in cleni[2] and 15 with 1.
TEST(IskanjeStavka, StavcnaZvezaVeznika) {
  struct Primer {
    uint8_t tip, glagolov, clen3;
    const char *besedilo;
    int32_t raven;
    bool crke;
  } primeri[] = {
      {200, 0, 1, "(1OSB:a)", 20, false},
      {201, 2, 'd', "(1OSB:a)", 26, true},
      {201, 2, 1, "(1OSB:a)", 15, true},
      {201, 1, 1, "(1OSB:a)", -1, false},  // one verb is no construction
  };
  for (const auto &p : primeri) {
    Okolje e(2);
    e.o.a.potisniOkvir = true;
    e.o.a.samoZapisujZveze = true;
    // A fixed scorer answer, small enough to be told apart from the round amounts in the sum
    // below.
    e.ocenjevalnik->ocenaStavka = 7;
    e.stanje->tipStavka = p.tip;
    e.stanje->steviloGlagolov = p.glagolov;
    e.stanje->cleni[2] = p.clen3;
    e.stanje->ocena = 5000000;
    std::memcpy(e.stanje->crke, "Sozei-------", 12);
    e.Besedilo(p.besedilo);
    e.o.a.ZgradiStavek(0, 1, e.stanje.get());
    const auto &z = e.o.a.zapisaneZveze;
    // This has to stop the test, since z[0] is read right after it.
    ASSERT_EQ(z.size(), p.raven < 0 ? 0u : 1u) << int(p.tip);
    if (p.raven < 0) continue;
    EXPECT_EQ(z[0].stanje.raven, p.raven);
    EXPECT_EQ(z[0].enota, 0);
    // The clause letters are handed on to the phrase for type 201 but not for type 200.
    EXPECT_EQ(z[0].stanje.znacilke1[0], p.crke ? 'S' : 0);
    // The whole frame text, rescored: the scorer's entry above the stack.
    EXPECT_EQ(z[0].besedilo, e.o.a.okvirjiStavka.back().okvir + p.besedilo + ")");
    // The clause score is lowered by 10000000 and the scorer's 7 added: 5000000 - 10000000 + 7 =
    // -4999993.
    EXPECT_EQ(z[0].stanje.ocena, 5000000 - 10000000 + 7);
  }
}

// Stored phrases that begin with the unit at the end are attached; equal
// ones once, as a bundle.
TEST(IskanjeStavka, PripenjanjeZvez) {
  Okolje e(3);
  const int32_t u = e.o.Enota(0, "JED");
  e.o.Zakljuci();
  auto Pripet = [](T_SESTAVNIK &s) {
    s.zastaviceVnosa = SESTAVNIK_PRIPNJEN;
    s.ocena = 40;
  };
  // This phrase stands alone at end 2, so it is attached under its own index and not in a bundle.
  const int32_t sam = e.o.Vnos(0, 2, u, "(-SFR:a)", [](T_SESTAVNIK &s) { s.ocena = 30; });
  const int32_t prvi = e.o.Vnos(0, 1, u, "(-SFR:b)", [&](T_SESTAVNIK &s) {
    Pripet(s);
    // The first of the pair has an extra flag that the second lacks, and they are still bundled;
    // this flag must not count as a difference.
    s.zastaviceVnosa |= SESTAVNIK_EDINI;
  });
  const int32_t drugi = e.o.Vnos(0, 1, u, "(-SFR:c)", Pripet);
  e.o.Vnos(0, 1, u, "(-SFR:d)", [](T_SESTAVNIK &s) { s.razred = 1; });  // no head class 1 after a verb
  e.o.Vnos(0, 4, u, "(-SFR:e)");                                        // past the sentence end
  e.o.Vnos(0, 1, -1, "(-SFR:f)");                                       // another unit
  // Bundle text is written into scratch entry 0. A known text is put there first, to see further
  // down that it comes back.
  NastaviZacasniSestavnik(e.o.a, "prej");
  e.o.a.zapisujPripeteStavku = true;
  e.o.a.enoteStavka["JED"] = "(1OSB:[0])";
  e.stanje->steviloGlagolov = 1;
  e.stanje->vrstaClena = 6;
  e.stanje->ocena = 5;
  e.o.a.ZgradiStavek(0, 0, e.stanje.get());
  const auto &p = e.o.a.pripetiStavku;
  ASSERT_EQ(p.size(), 2u);
  EXPECT_EQ(p[0].sestavnik, sam);
  EXPECT_EQ(p[0].konec, 2);
  // The clause's score is added to the phrase's own: 30 + 5 here and 40 + 5 for the bundle.
  EXPECT_EQ(p[0].ocena, 35);
  EXPECT_EQ(p[0].enota, u);
  EXPECT_EQ(p[1].sestavnik, 0);
  // A bundle is recorded as entry 0, with the indexes of its members listed in the text, each
  // after a "#", in the order they were entered.
  EXPECT_EQ(p[1].besedilo, "(-#" + std::to_string(prvi) + "#" + std::to_string(drugi) + ")");
  EXPECT_EQ(p[1].konec, 1);
  EXPECT_EQ(p[1].ocena, 45);
  // The sum is made for the attachment only; the caller's score is unchanged, or the next phrase
  // would start from a wrong value.
  EXPECT_EQ(e.stanje->ocena, 5);
  // A phrase word goes in only as a phrase; the scratch entry is back.
  EXPECT_TRUE(e.o.a.dodaneEnote.empty());
  EXPECT_EQ(std::string(e.o.a.besediloSestavnikov + 1), "prej");
  // A unit that only allows attaching also goes in itself.
  e.o.a.enote[u].zastavice = ENOTA_ZASTAVICA3;
  // The recorder keeps adding over calls, so it is emptied before the next one.
  e.o.a.pripetiStavku.clear();
  e.o.a.ZgradiStavek(0, 0, e.stanje.get());
  EXPECT_EQ(e.o.a.pripetiStavku.size(), 2u);
  EXPECT_EQ(e.o.a.dodaneEnote.size(), 1u);
  // A clause of a non-plain form attaches nothing.
  e.o.a.pripetiStavku.clear();
  e.stanje->oblika = 'B';
  e.o.a.ZgradiStavek(0, 0, e.stanje.get());
  EXPECT_TRUE(e.o.a.pripetiStavku.empty());
}

// Completing a clause releases the kept readings of the units it chose.
TEST(IskanjeStavka, ZakljucekSprostiBranja) {
  Okolje e(2);
  JzGradnikPovedi g(e.o.zbirka);
  g.Opis("mama|Sozei|Sozer kuha|Ggnste");
  NastaviPoved(e.o.a, g);
  const int32_t m0 = IndeksBranja(e.o.a, 0, 0), m1 = IndeksBranja(e.o.a, 0, 1),
                k0 = IndeksBranja(e.o.a, 1, 0);
  TOznakaBesede *o = e.o.a.vhod->oznake;
  T_DELOVNA_POVED *dp = e.o.a.delovnaPoved;
  // Units are added word by word, since prvaEnota gives where the units of a word begin. The entry
  // for position 2 closes the range of the last word.
  dp->izbranaEnota[0] = dp->prvaEnota[0] = DodajEnoto(e.o.a, "JED", 0, {m0});
  dp->izbranaEnota[1] = dp->prvaEnota[1] = DodajEnoto(e.o.a, "GOS", 1, {k0});
  dp->prvaEnota[2] = e.o.a.steviloEnot;
  e.Uporaben();
  o[m0].idOznake |= OZNAKA_OHRANJENA;
  o[m1].idOznake |= OZNAKA_OHRANJENA;
  o[k0].idOznake |= OZNAKA_OHRANJENA;
  EXPECT_EQ(e.o.a.ZgradiStavek(0, 2, e.stanje.get()), 1);
  EXPECT_EQ(o[m0].idOznake & OZNAKA_ZASTAVICI, 0u);
  EXPECT_EQ(o[m1].idOznake & OZNAKA_ZASTAVICI, OZNAKA_OHRANJENA);  // not chosen
  EXPECT_EQ(o[k0].idOznake & OZNAKA_ZASTAVICI, OZNAKA_OHRANJENA);  // the word's only reading
  // An eliminated reading keeps its marks.
  o[m0].idOznake |= OZNAKA_ZASTAVICI;
  e.o.a.ZgradiStavek(0, 2, e.stanje.get());
  EXPECT_EQ(o[m0].idOznake & OZNAKA_ZASTAVICI, OZNAKA_ZASTAVICI);
}

// The language filters: whether a clause gets past them at `konec` (a unit
// step there, or a frame record at the end). Every case has a main verb and
// a probe unit at position 1 unless it says otherwise.
TEST(IskanjeStavka, JezikovniFiltri) {
  using S = T_STANJE_ANALIZE;
  struct Primer {
    const char *ime;
    int32_t jezik;
    std::vector<std::string> enote;  // position 2 and on
    std::function<void(S &, JzAnaliza1 &)> nastavi;
    bool naprej;
    // Mostly the end is 1, where passing shows as a step with the probe unit. The value 3 asks for
    // the sentence end, where it shows as a recorded frame.
    int32_t konec = 1;
    const char *besede = nullptr;
  } primeri[] = {
      {"tri glagoli, glagol sledi",
       TJT_JEZIK_SL,
       {"GOS"},
       [](S &s, JzAnaliza1 &) { s.steviloGlagolov = 3; },
       true},
      {"tri glagoli, nic ne sledi",
       TJT_JEZIK_SL,
       {"JED"},
       [](S &s, JzAnaliza1 &) { s.steviloGlagolov = 3; },
       false},
      {"dva glagola", TJT_JEZIK_SL, {"JED"}, [](S &s, JzAnaliza1 &) { s.steviloGlagolov = 2; }, true},
      {"PRV p sledi",
       TJT_JEZIK_SL,
       {"PRV----------p"},
       [](S &s, JzAnaliza1 &) { s.steviloGlagolov = 3; },
       true},
      {"GND le brez osebka",
       TJT_JEZIK_SL,
       {"GND"},
       [](S &s, JzAnaliza1 &) {
         // With a subject set, a GND ahead does not carry a clause with three verbs any further.
         s.steviloGlagolov = 3;
         s.vrstaOsebka = 1;
       },
       false},
      {"izjema s predmetoma",
       TJT_JEZIK_SL,
       {"JED"},
       [](S &s, JzAnaliza1 &) {
         // The same verbs and subject pass once two objects are counted in cleni[5], though no
         // verb unit follows.
         s.steviloGlagolov = 3;
         s.vrstaOsebka = 1;
         s.cleni[5] = 2;
       },
       true},
      {"stirje glagoli s predmeti",
       TJT_JEZIK_SL,
       {"GOS"},
       [](S &s, JzAnaliza1 &) {
         // A GOS ahead lets three verbs through in the first row, but not four with three objects
         // and flag 0x20.
         s.steviloGlagolov = 4;
         s.cleni[5] = 3;
         s.zastavice = 0x20;
       },
       false},
      {"pomozni, deleznik sledi",
       TJT_JEZIK_SL,
       {"JED", "GDE"},
       [](S &s, JzAnaliza1 &) { s.cleni[1] = 1; },
       true},
      {"pomozni, deleznik za podpicjem",
       TJT_JEZIK_SL,
       {"LOC", "GDE"},
       [](S &s, JzAnaliza1 &) { s.cleni[1] = 1; },
       false,
       1,
       "a b ; c"},
      {"pomozni 0x40", TJT_JEZIK_SL, {"JED"}, [](S &s, JzAnaliza1 &) { s.cleni[1] = 0x40; }, true},
      {"pomozni brez delezika", TJT_JEZIK_SL, {"JED"}, [](S &s, JzAnaliza1 &) { s.cleni[1] = 1; }, false},
      {"ujemanje s e t",
       TJT_JEZIK_SL,
       {"JED"},
       [](S &s, JzAnaliza1 &) {
         // This case and the next differ only in the first letter, 's' against 'm', so the
         // agreement test alone decides between them.
         s.steviloGlagolov = 3;
         s.cleni[6] = 1;
         s.steviloClenov = 1;
         s.vrstaPovedka = 1;
         s.zastavice = 8;
         std::memcpy(s.crke, "se-t", 4);
       },
       true},
      {"ujemanje m",
       TJT_JEZIK_SL,
       {"JED"},
       [](S &s, JzAnaliza1 &) {
         s.steviloGlagolov = 3;
         s.cleni[6] = 1;
         s.steviloClenov = 1;
         s.vrstaPovedka = 1;
         s.zastavice = 8;
         std::memcpy(s.crke, "me-t", 4);
       },
       false},
      {"nemski brez VPR",
       TJT_JEZIK_DE,
       {"JED"},
       [](S &s, JzAnaliza1 &) {
         // The main verb set for all rows is taken away here. The next row differs only by a
         // "(-VPRp" member in the text, which is what lets it through.
         s.steviloGlagolov = 3;
         s.cleni[0] = 0;
         s.sklon1 = 'x';
       },
       false},
      {"nemski z VPR",
       TJT_JEZIK_DE,
       {"JED"},
       [](S &s, JzAnaliza1 &) {
         s.steviloGlagolov = 3;
         s.cleni[0] = 0;
         s.sklon1 = 'x';
         DodajBesediloStavka(s, "(-VPRp:a)");
       },
       true},
      {"angleski trije predmeti",
       TJT_JEZIK_EN,
       {"JED"},
       [](S &s, JzAnaliza1 &) {
         // Three objects stop an English clause with three verbs; the next row has two and passes.
         s.steviloGlagolov = 3;
         s.cleni[5] = 3;
         s.sklon1 = 'x';
       },
       false},
      {"angleski dva predmeta",
       TJT_JEZIK_EN,
       {"JED"},
       [](S &s, JzAnaliza1 &) {
         s.steviloGlagolov = 3;
         s.cleni[5] = 2;
         s.sklon1 = 'x';
       },
       true},
      {"stirje glagoli brez dvojine",
       TJT_JEZIK_SL,
       {"JED"},
       [](S &s, JzAnaliza1 &) {
         s.steviloGlagolov = 4;
         s.zastaviceTipa = 4;
         s.sklon1 = 'x';
       },
       false},
      {"stirje glagoli z dvojino",
       TJT_JEZIK_SL,
       {"JED--d"},
       [](S &s, JzAnaliza1 &) {
         // State as in the row before. The difference is the 'd' in the code of the unit that
         // follows, so the filter looks ahead to units beyond the end.
         s.steviloGlagolov = 4;
         s.zastaviceTipa = 4;
         s.sklon1 = 'x';
       },
       true},
      {"sest predmetov", TJT_JEZIK_SL, {"JED"}, [](S &s, JzAnaliza1 &) { s.cleni[5] = 6; }, false},
      {"pet predmetov", TJT_JEZIK_SL, {"JED"}, [](S &s, JzAnaliza1 &) { s.cleni[5] = 5; }, true},
      {"brez glagola, nic ne sledi",
       TJT_JEZIK_SL,
       {"JED"},
       [](S &s, JzAnaliza1 &) { s.cleni[0] = 0; },
       false},
      {"brez glagola, osebni sledi",
       TJT_JEZIK_SL,
       {"JED"},
       [](S &s, JzAnaliza1 &a) {
         // Position 2 lies beyond the end 1, so a verb can still come; the row before, without it,
         // stops.
         s.cleni[0] = 0;
         a.zadnjiOsebni = 2;
       },
       true},
      {"brez glagola za delezikom",
       TJT_JEZIK_SL,
       {"JED"},
       [](S &s, JzAnaliza1 &a) {
         s.cleni[0] = 0;
         a.zadnjiDeleznik = 1;
       },
       true},
      {"pomozni, nedolocnik in deleznik sledita",
       TJT_JEZIK_SL,
       {"GDE"},
       [](S &s, JzAnaliza1 &a) {
         // Both positions have to lie ahead. The next row sets only zadnjiNedolocnik and is
         // stopped, although a GDE unit follows in both.
         s.cleni[0] = 0;
         s.cleni[1] = 0x40;
         a.zadnjiNedolocnik = a.zadnjiDopolnilniDeleznik = 2;
       },
       true},
      {"pomozni, le nedolocnik sledi",
       TJT_JEZIK_SL,
       {"GDE"},
       [](S &s, JzAnaliza1 &a) {
         s.cleni[0] = 0;
         s.cleni[1] = 0x40;
         a.zadnjiNedolocnik = 2;
       },
       false},
      {"segment samih delezikov",
       TJT_JEZIK_SL,
       {"JED"},
       [](S &, JzAnaliza1 &a) { a.segmenti[0].samoDeleznikov = 1; },
       false},
      {"albanski GPO z dvema osebkoma",
       TJT_JEZIK_SQ,
       {"JED"},
       [](S &s, JzAnaliza1 &) {
         s.steviloGlagolov = 4;
         s.cleni[1] = 1;
         s.sklon1 = 'x';
         DodajBesediloStavka(s, "(*PVD:(-GPO:a)),(1OSB:b),(1OSB:c)");
       },
       false,
       3},
      {"albanski GPO z enim osebkom",
       TJT_JEZIK_SQ,
       {"JED"},
       [](S &s, JzAnaliza1 &) {
         // There are two subjects here as well, but another "*PVD" stands between them, so only
         // one counts towards the member with GPO.
         s.steviloGlagolov = 4;
         s.cleni[1] = 1;
         s.sklon1 = 'x';
         DodajBesediloStavka(s, "(*PVD:(-GPO:a)),(1OSB:b),(*PVD:(-GNT:d)),(1OSB:c)");
       },
       true,
       3},
      {"albanski GPO s PR2",
       TJT_JEZIK_SQ,
       {"JED"},
       [](S &s, JzAnaliza1 &) {
         s.steviloGlagolov = 4;
         s.cleni[1] = 1;
         s.sklon1 = 'x';
         DodajBesediloStavka(s, "(*PVD:(-GPO:a)),(2PR2:b)");
       },
       false,
       3},
      {"albanski clen 9",
       TJT_JEZIK_SQ,
       {"JED"},
       [](S &s, JzAnaliza1 &) {
         s.steviloGlagolov = 3;
         s.zastavice = 4;
         s.cleni[8] = 0x40;
         s.sklon1 = 'x';
       },
       false},
      {"albanski clen 9 z nizkim bitom",
       TJT_JEZIK_SQ,
       {"JED"},
       [](S &s, JzAnaliza1 &) {
         s.steviloGlagolov = 3;
         s.zastavice = 4;
         // Only bit 0 differs from the 0x40 of the row before, and it is enough to let the clause
         // through.
         s.cleni[8] = 0x41;
         s.sklon1 = 'x';
       },
       true},
      {"albanski predmeta brez pomoznika",
       TJT_JEZIK_SQ,
       {"JED"},
       [](S &s, JzAnaliza1 &) {
         s.cleni[5] = 2;
         s.zastavice = 1;
       },
       false},
      {"predikat 1 in 0x80",
       TJT_JEZIK_SL,
       {"JED"},
       [](S &s, JzAnaliza1 &) {
         s.stanje = 1;
         s.zastavice = 1;
       },
       false},
      {"POK",
       TJT_JEZIK_SL,
       {"JED"},
       [](S &s, JzAnaliza1 &) {
         s.zastavice = 2;
         // The flag and the text act together: the next row keeps flag 2 but has PDO in place of
         // POK, and passes.
         DodajBesediloStavka(s, "(-POK:a)");
       },
       false},
      {"brez POK",
       TJT_JEZIK_SL,
       {"JED"},
       [](S &s, JzAnaliza1 &) {
         s.zastavice = 2;
         DodajBesediloStavka(s, "(-PDO:a)");
       },
       true},
  };
  for (const auto &p : primeri) {
    Okolje e(2 + static_cast<int32_t>(p.enote.size()), p.jezik);
    // The probe at position 1 is what a clause ending at 1 would take next. Only "JED" gets a
    // clause text, so the other units serve the look-ahead.
    e.o.Enota(0, "JED", 1, 0);
    e.o.Enota(1, "JED", 1, 0);
    for (size_t k = 0; k < p.enote.size(); ++k) e.o.Enota(2 + static_cast<int32_t>(k), p.enote[k], 1, 0);
    e.o.Zakljuci();
    e.o.a.enoteStavka["JED"] = "(-JED:a)";
    e.o.a.steviloSegmentov = 1;
    // One empty segment is set up so that a row can mark it, as the case with samoDeleznikov does.
    std::memset(static_cast<void *>(e.o.a.segmenti), 0, sizeof(T_SEGMENT));
    JzGradnikPovedi g(e.o.zbirka);
    if (p.besede) {
      g.Opis(p.besede);
      NastaviPoved(e.o.a, g);
    }
    // The defaults come before the row's own changes, because several rows take the main verb away
    // again.
    e.stanje->cleni[0] = 1;
    e.stanje->vrstaClena = 3;
    p.nastavi(*e.stanje, e.o.a);
    const int32_t konec = p.konec == 3 ? e.o.a.delovnaPoved->konec : p.konec;
    e.o.a.ZgradiStavek(0, konec, e.stanje.get());
    // Either trace will do, a unit step for an end inside the sentence or a recorded frame at its
    // end.
    const bool naprej = !e.o.a.dodaneEnote.empty() || e.o.a.zapisaniOkvirji > 0;
    EXPECT_EQ(naprej, p.naprej) << p.ime;
  }
}

}  // namespace
