// The clause frames: the class frames by clause type, the clauses scored as
// they stand, the refusals and the fallback.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

#include "lang/parser/stopnje.h"
#include "lang/tests/support/enotepomoc.h"
#include "lang/tests/support/stavkipomoc.h"

namespace {

// Checks which frame, if any, a clause gets from a hand-set clause state, and with what score. A
// test builds an Okolje, sets fields of stanje and the clause text, then runs Okvirji() or
// DolociOkvirStavka. The return value says where to look next: 1 leaves an entry in okvirjiStavka,
// 2 records the clause's own text wrapped in "(-STC:" and ")", 0 is a refusal and -1 leaves the
// choice to the fallback. Loops build a fresh Okolje for each row, so the frames and flags of one
// row cannot reach the next.
struct Okolje : JzOkoljeStavka {
  // With `besede` the parser reads those words (JzGradnikPovedi::Opis).
  explicit Okolje(int32_t jezik, const char *besede = nullptr) : JzOkoljeStavka(2, jezik), g(o.zbirka) {
    if (!besede) return;
    // The words go into the builder before it is handed to the analysis; the other way round the
    // analysis would be given a builder without them. References in clause texts count these words
    // from 0: with "da mama", "[0]" is "da" and "[1]" is "mama".
    g.Opis(besede);
    NastaviPoved(o.a, g);
  }
  // The qualified name calls JzAnaliza1's own version even if the type of o.a overrides it.
  int32_t Okvirji() { return o.a.JzAnaliza1::DolociOkvirjeStavka(stanje.get()); }
  // Bases are built before members, so o.zbirka from the base already exists when g is constructed
  // on it.
  JzGradnikPovedi g;
};

// The first clause type (stage) whose class is the one asked for.
int32_t TipRazreda(const JzAnaliza1 &a, int32_t razred) {
  // A type without a row gives a null pointer, so the pointer is tested before the class byte is
  // read. The lowest matching type wins.
  for (int32_t t = 1; t <= 100; ++t)
    if (const uint8_t *v = a.VrsticaTipaStavka(t); v && v[STOPNJA_TIP] == razred) return t;
  // 0 can stand for "not found" because clause types with a row start at 1; callers that need a
  // type check for it.
  return 0;
}

// Both ends of the range are probed: 0 and 101 lie just outside and give null, 100 is the last
// type with a row. The row of type 3 is asserted to exist before its class byte is read, since
// EXPECT would go on and dereference null.
TEST(OkvirjiStavka, VrsticaTipaSamoZaTipeOd1Do100) {
  Okolje e(TJT_JEZIK_SL);
  EXPECT_EQ(e.o.a.VrsticaTipaStavka(0), nullptr);
  EXPECT_EQ(e.o.a.VrsticaTipaStavka(101), nullptr);
  EXPECT_EQ(e.o.a.VrsticaTipaStavka(200), nullptr);
  ASSERT_NE(e.o.a.VrsticaTipaStavka(100), nullptr);
  ASSERT_NE(e.o.a.VrsticaTipaStavka(3), nullptr);
  EXPECT_EQ(e.o.a.VrsticaTipaStavka(3)[STOPNJA_TIP], 1);
}

TEST(OkvirjiStavka, OkvirjiRazredovTipa) {
  // Rows differ in one input at a time where they can. Class 5 gives "svt" in English and "dvt" in
  // Slovenian; class 2 gives "nvn" when negated; a third member 'd' turns "STAld" into "STAlp" in
  // class 2, and 'e' turns "STAls" into "STAlm" in class 4.
  struct Primer {
    int32_t jezik, razred;
    bool zanikan;
    uint8_t clen3;
    const char *okvir;
  } primeri[] = {
      {TJT_JEZIK_EN, 5, false, 0, "(-STAlsnbp-svt-------:"},
      {TJT_JEZIK_SL, 5, false, 0, "(-STAlsnbp-dvt-------:"},
      {TJT_JEZIK_SL, 2, true, 0, "(-STAldnbp-nvn-------:"},
      {TJT_JEZIK_SL, 2, false, 'd', "(-STAlpnbp-nvt-------:"},
      {TJT_JEZIK_EN, 2, false, 0, "(-STAldnbp-cvt-------:"},
      {TJT_JEZIK_SL, 4, false, 'e', "(-STAlmnbp-nvt-------:"},
      {TJT_JEZIK_SL, 4, false, 0, "(-STAlsnbp-nvt-------:"},
  };
  for (const auto &p : primeri) {
    Okolje e(p.jezik);
    // The table has no row of class 5: one made for the test.
    e.o.a.tipiStavka[60] = std::vector<uint8_t>(DOLZINA_STOPNJE, 0);
    // With the rest of row 60 zero, only its class is set. For class 5 TipRazreda passes types 1
    // to 59 without a match and returns 60; the rows of classes 2 and 4 in the list must find
    // their type elsewhere in the table.
    e.o.a.tipiStavka[60][STOPNJA_TIP] = 5;
    const int32_t tip = TipRazreda(e.o.a, p.razred);
    ASSERT_NE(tip, 0) << p.razred;
    e.stanje->tipStavka = static_cast<uint8_t>(tip);
    // The flag is added with |= so that flags already in the state stay as they were.
    if (p.zanikan) e.stanje->zastavice |= STAVEK_ZANIKAN;
    e.stanje->cleni[2] = p.clen3;
    EXPECT_EQ(e.Okvirji(), 1) << p.okvir;
    ASSERT_EQ(e.o.a.okvirjiStavka.size(), 1u) << p.okvir;
    EXPECT_EQ(e.o.a.okvirjiStavka[0].okvir, p.okvir);
    // razredni is 1 for a frame that came from the class of the clause type; the frames chosen by
    // predicate kind further down carry 0.
    EXPECT_EQ(e.o.a.okvirjiStavka[0].razredni, 1);
  }
}

// A subject clause with one verb is scored as it stands.
void OsebniStavek(Okolje &e) {
  e.stanje->steviloGlagolov = 1;
  e.stanje->vrstaOsebka = 1;
}

TEST(OkvirjiStavka, ZadnjiCleniOd24Do31NimajoOkvirja) {
  // The loop runs two values past each end of the refused range, so 22, 23, 32 and 33 must still
  // give result 2. A limit moved by one in either direction fails here.
  for (int vrsta = 22; vrsta <= 33; ++vrsta) {
    Okolje e(TJT_JEZIK_SL);
    OsebniStavek(e);
    e.Besedilo("(1OSB:x)");
    e.stanje->vrstaClena = static_cast<uint8_t>(vrsta);
    const bool brez = vrsta >= 24 && vrsta <= 31;
    EXPECT_EQ(e.Okvirji(), brez ? 0 : 2) << vrsta;
    // The two counts are added, so the clause has to be recorded exactly once, whether by the
    // scorer or in the frame list, and nowhere when it is refused.
    EXPECT_EQ(e.ocenjevalnik->ocenjena.size() + e.o.a.steviloOkvirjev, brez ? 0u : 1u) << vrsta;
  }
}

TEST(OkvirjiStavka, StavekStcInPreimenovanjeOsz) {
  Okolje e(TJT_JEZIK_SL);
  OsebniStavek(e);
  e.stanje->ocena = 5;
  e.Besedilo("(1OSB:a),(-SVPo:(-SFR:(-DSF:(-JED:(-OSZ-:b)))),(-LOCz-:c)");
  EXPECT_EQ(e.Okvirji(), 2);
  ASSERT_EQ(e.o.a.steviloOkvirjev, 1);
  // Two changes are expected in the text: the wrapping, and "OSZ-" deep inside the subordinate
  // clause becoming "OSZn". The "LOCz-" after it also ends in a dash and must stay.
  EXPECT_STREQ(e.o.a.okvirji[0].besedilo, "(-STC:(1OSB:a),(-SVPo:(-SFR:(-DSF:(-JED:(-OSZn:b)))),(-LOCz-:c))");
  // The clause's starting score of 5 is kept and the 500000 is added to it, giving 500005.
  EXPECT_EQ(e.o.a.okvirji[0].ocena, 5 + 500000);
}

TEST(OkvirjiStavka, PredolgStavekJeZavrnjen) {
  // "(-STC:" + text + ")" and its zero fill 5000 bytes at 4992 characters.
  for (int32_t n : {4992, 4993, 4999}) {
    Okolje e(TJT_JEZIK_SL);
    OsebniStavek(e);
    std::memset(e.stanje->besedilo, 'x', n);
    // The bytes are written straight into the state, so the length has to be set by hand to match.
    // With 4992 characters the result needs 6 + 4992 + 1 + 1 = 5000 bytes; with 4993 it needs 5001
    // and is refused.
    e.stanje->dolzinaBesedila = static_cast<uint64_t>(n);
    EXPECT_EQ(e.Okvirji(), n <= 4992 ? 2 : 0) << n;
    EXPECT_EQ(e.o.a.steviloOkvirjev, n <= 4992 ? 1 : 0) << n;
  }
}

TEST(OkvirjiStavka, OdnosniStavekZOsebkom) {
  struct Primer {
    int32_t jezik;
    const char *besedilo;
    int32_t rezultat;
    // Rows that leave this out get null, and Okolje then reads no words. The two Slovenian
    // "VEZodi" rows need words because their outcome depends on the connective itself: "da" is
    // accepted, "ko" refused.
    const char *besede = nullptr;
  } primeri[] = {
      {TJT_JEZIK_EN, "(-VEZodi:x),(1OSB:a)", 0},  // English refuses "VEZodi"
      {TJT_JEZIK_EN, "(-VEZodg:x),(1OSB:a)", 1},
      {TJT_JEZIK_SL, "(-VEZodi:[0]),(1OSB:[1])", 1, "da mama"},
      {TJT_JEZIK_SL, "(-VEZodi:[0]),(1OSB:[1])", 0, "ko mama"},  // a Slovenian one is "&ccaron;e" or "da"
      {TJT_JEZIK_SL, "(-VEZpv-:x),(1OSB:a)", 0},                 // no relative connective
  };
  for (const auto &p : primeri) {
    Okolje e(p.jezik, p.besede);
    OsebniStavek(e);
    // The letter 'd' makes the clause a relative one. OsebniStavek alone would lead to result 2,
    // as in the tests above; with the letter set the outcome is the relative frame or a refusal.
    e.stanje->crkaStavka = 'd';
    e.Besedilo(p.besedilo);
    EXPECT_EQ(e.Okvirji(), p.rezultat) << p.besedilo;
    if (p.rezultat) {
      ASSERT_EQ(e.o.a.okvirjiStavka.size(), 1u);
      EXPECT_EQ(e.o.a.okvirjiStavka[0].okvir, "(-STAg-nbp---t-------:");
      EXPECT_EQ(e.o.a.okvirjiStavka[0].ocena, -10000000);
    } else {
      EXPECT_TRUE(e.o.a.okvirjiStavka.empty());
    }
  }
}

// One clause is tried three times with a type that has a class frame. brezOkvirja blocks the
// frame, and so does 0x80000 alone; 0x90000, which adds 0x10000 to it, lets the frame through. The
// refused calls must leave the state fit for the next.
TEST(OkvirjiStavka, BrezOkvirjaInZastavica80000) {
  Okolje e(TJT_JEZIK_SL);
  e.stanje->tipStavka = static_cast<uint8_t>(TipRazreda(e.o.a, 4));
  e.stanje->brezOkvirja = 1;
  EXPECT_EQ(e.o.a.DolociOkvirStavka(e.stanje.get()), 0);
  e.stanje->brezOkvirja = 0;
  e.stanje->zastavice = 0x80000;
  EXPECT_EQ(e.o.a.DolociOkvirStavka(e.stanje.get()), 0);
  e.stanje->zastavice = 0x90000;
  EXPECT_EQ(e.o.a.DolociOkvirStavka(e.stanje.get()), 1);
}

TEST(OkvirjiStavka, PrivzetiOkvirPoVrstiPovedka) {
  struct Primer {
    uint8_t povedek;
    const char *okvir;
  } primeri[] = {
      {3, "(-STAg-n-pr-vt-------:"},  {2, "(-STAg-n-pp-vt-------:"},        {4, "(-STAg-n-gs-vt-------:"},
      {26, "(-STAg-n-op-vt-------:"}, {0x80 | 9, "(-STAg-n-ps-tt-------:"},
  };
  // No clause type is set, so the frame follows the kind of predicate: 3 gives "pr", 2 "pp", 4
  // "gs" and 26 "op", each with "vt". The last row sets the top bit on 9, giving 0x89, and expects
  // "ps" with "tt".
  for (const auto &p : primeri) {
    Okolje e(TJT_JEZIK_SL);
    e.o.a.lastnost12 = 0;
    e.stanje->vrstaOsebka = 1;
    e.stanje->cleni[0] = 1;
    e.stanje->vrstaPovedka = p.povedek;
    EXPECT_EQ(e.Okvirji(), 1) << p.okvir;
    ASSERT_EQ(e.o.a.okvirjiStavka.size(), 1u) << p.okvir;
    EXPECT_EQ(e.o.a.okvirjiStavka[0].okvir, p.okvir);
    EXPECT_EQ(e.o.a.okvirjiStavka[0].razredni, 0);
  }
}

// The default rules for clauses without a subject and with objects: each
// shape scores the clause as it stands ("(-STC:" and the change), applies
// the relative frame, refuses (0) or leaves it to the fallback (-1).
TEST(OkvirjiStavka, PrivzetaPravila) {
  using S = T_STANJE_ANALIZE;
  const std::string rel = "(-STAg-nbp---t-------:";
  const int64_t Z = STAVEK_ZANIKAN;
  struct Primer {
    const char *ime;
    std::function<void(S &)> nastavi;
    const char *besedilo;
    int32_t rezultat;
    // For result 2 this is the change to the starting score; for result 1 it is the whole score of
    // the frame. So "0x8 odnosni negativen", which starts at -5, states -800000005 in full.
    int64_t ocena = 0;
    const char *besede = nullptr;
    int32_t jezik = TJT_JEZIK_SL;
    // The end word of frame 0, against which the span rules are tried. With the sentence ending at
    // 2, a value of 1 makes the frame a part of the sentence, and "0x4 del povedi" then expects -1
    // instead of 2.
    int32_t konecOkvirja = 2;
  } primeri[] = {
      {"0x8 LOCkk", [](S &s) { s.zastavice = 0x8; }, "(-LOCkk:a)", 2, 10000 - 1000000},
      {"0x8 zanikan", [&](S &s) { s.zastavice = 0x8 | Z; }, "(-LOCsv:a)", 2, 10000 - 1000000 - 100000000},
      {"0x8 VPRr", [](S &s) { s.zastavice = 0x8; }, "(-VPRr:a)", 2, -1000000 - 1000000000},
      {"0x8 PR4 ODV", [](S &s) { s.zastavice = 0x8; }, "(1PR4:(-ODVo:a))", 0},
      {"0x8 clen 9", [](S &s) { s.zastavice = 0x8, s.cleni[8] = 1; }, "(-PDO:a)", 0},
      {"0x8 mesto t 0x80", [](S &s) { s.zastavice = 0x8, s.prislovnaMestaT[1] = 0x80; }, "(-PDO:a)", 2,
       -1000000},
      {"0x8 mesto t", [](S &s) { s.zastavice = 0x8, s.prislovnaMestaT[1] = 1; }, "(-PDO:a)", 0},
      {"0x8 odnosni", [](S &s) { s.zastavice = 0x8, s.crkaStavka = 'd'; }, "(-VEZodg:[0]),(-PDO:[1])", 1,
       -100000000, "&ccaron;e mama"},
      {"0x8 odnosni negativen", [](S &s) { s.zastavice = 0x8, s.crkaStavka = 'd', s.ocena = -5; },
       "(-VEZodg:[0]),(-PDO:[1])", 1, -800000005, "&ccaron;e mama"},
      {"0x8 odnosni ko", [](S &s) { s.zastavice = 0x8, s.crkaStavka = 'd'; }, "(-VEZodg:[0]),(-PDO:[1])", 0,
       0, "ko mama"},
      {"0x4 cela poved", [](S &s) { s.zastavice = 0x4; }, "(-PDO:a)", 2, -200000},
      {"0x4 albansko", [](S &s) { s.zastavice = 0x4; }, "(-PDO:a)", 2, -10000000, nullptr, TJT_JEZIK_SQ},
      {"0x4 del povedi", [](S &s) { s.zastavice = 0x4; }, "(-PDO:a)", -1, 0, nullptr, TJT_JEZIK_SL, 1},
      {"0x4 angleski", [](S &s) { s.zastavice = 0x4; }, "(-PDO:a)", -1, 0, nullptr, TJT_JEZIK_EN},
      {"0x4 meja ocene", [](S &s) { s.zastavice = 0x4, s.ocena = -10000000; }, "(-PDO:a)", 2, -200000},
      {"0x4 pod mejo", [](S &s) { s.zastavice = 0x4, s.ocena = -10000001; }, "(-PDO:a)", 0},
      {"0x4 meni", [](S &s) { s.zastavice = 0x4; }, "(-PDO:[1])", 0, 0, "meni je"},
      {"0x2 stiri mesta", [](S &s) { s.zastavice = 0x2; }, "(-PDO:a)", 2, -200220000, nullptr, TJT_JEZIK_SL,
       4},
      {"0x2 pet mest", [](S &s) { s.zastavice = 0x2; }, "(-PDO:a)", 0, 0, nullptr, TJT_JEZIK_SL, 5},
      {"0x2 IGP", [](S &s) { s.zastavice = 0x2; }, "(-IGP:a)", 0},
      {"0x1000 VEZp", [](S &s) { s.zastavice = 0x1000; }, "(-VEZpv-:a)", 2, -1000000000},
      {"0x1000 LOCkd", [](S &s) { s.zastavice = 0x1000; }, "(-LOCkd:a)", 0},
      {"predmet XLE VEZn", [](S &s) { s.cleni[5] = 1; }, "(-XLE:a),(-VEZn-:b)", 2, 100000000},
      {"predmet PDOy", [](S &s) { s.cleni[5] = 1; }, "(-PDOy:a)", 0},
      {"predmet ODV", [](S &s) { s.cleni[5] = 1; }, "(-ODVo:a)", 0},
      {"predmet drugi ODV", [](S &s) { s.cleni[5] = 1; }, "(1OSB:a),(-ODVo:b)", 2, 0},
      {"predmet odnosni", [](S &s) { s.cleni[5] = 1, s.crkaStavka = 'd'; }, "(-VEZodg:[0]),(-PDO:[1])", 1,
       -1000000000, "da mama"},
      {"oblika 0x80", [](S &s) { s.oblika = 0x80; }, "(-PDO:a)", 2, 0},
      {"stanje 1 STV", [](S &s) { s.stanje = 1; }, "(-POD:(-PFR:(-DPF:(-STVga:a))))", 2, 50000000},
      {"stanje 1", [](S &s) { s.stanje = 1; }, "(-PDO:a)", 2, -1000000},
      {"stanje 1 VEZn IGP", [](S &s) { s.stanje = 1; }, "(-VEZn-:a),(-IGP:b)", 0},
      {"stanje 1 sei PRVo", [](S &s) { s.stanje = 1, std::memcpy(s.crke, "sei", 3); }, "(-PRVo:[1])", 2,
       1048000, "x dobro"},
      {"stanje 1 sei PRVi", [](S &s) { s.stanje = 1, std::memcpy(s.crke, "sei", 3); }, "(-PRVo:[1])", 2,
       -1000000, "x dober"},
      {"clen 8 POK", [](S &s) { s.vrstaClena = 8; }, "(-POK:(-PFR:(-DPF:(-STVgb:a))))", 2, 50000000},
      {"clen 8", [](S &s) { s.vrstaClena = 8; }, "(-POK:a)", 0},
      {"stanje 1 odnosni", [](S &s) { s.stanje = 1, s.crkaStavka = 'd'; },
       "(-VEZodg:a),(-POD:(-PFR:(-DPF:(-STVga:a))))", 1, -5000},
      {"stanje 1 odnosni VPR", [](S &s) { s.stanje = 1, s.crkaStavka = 'd'; }, "(-VEZodg:a),(-VPRp:a)", 0},
      {"dva glagola predmet", [](S &s) { s.steviloGlagolov = 2, s.stanje = 1, s.cleni[5] = 1; }, "(-PDO:a)",
       0},
      {"dva z osebkom POD", [](S &s) { s.steviloGlagolov = 2, s.stanje = 1, s.vrstaOsebka = 1; },
       "(1OSB:a),(-POD:b)", 2, -1000000},
      {"dva z osebkom LOCk", [](S &s) { s.steviloGlagolov = 2, s.stanje = 1, s.vrstaOsebka = 1; },
       "(1OSB:a),(-POD:b),(-LOCkx:c)", 2, -1001000000},
      {"dva, POD pred OSB", [](S &s) { s.steviloGlagolov = 2, s.stanje = 1, s.vrstaOsebka = 1; },
       "(-POD:b),(1OSB:a)", 0},
      {"z osebkom in predmetom", [](S &s) { s.steviloGlagolov = 2, s.vrstaOsebka = 1, s.cleni[5] = 1; },
       "(1OSB:a),(-PDO:b)", 2, -18000000},
      {"z osebkom XLE", [](S &s) { s.steviloGlagolov = 2, s.vrstaOsebka = 1, s.cleni[5] = 1; },
       "(1OSB:a),(-XLE:b)", 2, -1000000},
      {"z osebkom zanikan",
       [&](S &s) { s.steviloGlagolov = 3, s.vrstaOsebka = 1, s.cleni[5] = 1, s.zastavice = Z; },
       "(1OSB:a),(-PDO:b)", 2, -18000000 - 100000000},
      {"z osebkom dva predmeta", [](S &s) { s.steviloGlagolov = 3, s.vrstaOsebka = 1, s.cleni[5] = 2; },
       "(1OSB:a),(-PDO:b)", 2, -18000000 - 2000000},
      {"z osebkom dva predmeta d",
       [](S &s) { s.steviloGlagolov = 3, s.vrstaOsebka = 1, s.cleni[5] = 2, s.crke[1] = 'd'; },
       "(1OSB:a),(-PDO:b)", 0},
      {"z osebkom 0PDO", [](S &s) { s.steviloGlagolov = 2, s.vrstaOsebka = 1, s.cleni[5] = 1; }, "(0PDO:b)",
       0},
      {"brez osebka dva predmeta", [](S &s) { s.steviloGlagolov = 2, s.cleni[5] = 2; }, "(-PDO:a)", 2,
       -5000000},
      {"brez osebka drugi ODVd", [](S &s) { s.steviloGlagolov = 2, s.cleni[5] = 2; }, "(-ODVo:a),(-ODVdx:b)",
       2, -500000000 - 5000000},
      {"brez osebka ODVd brez vejice", [](S &s) { s.steviloGlagolov = 2, s.cleni[5] = 2; },
       "(-ODVo:a)(-ODVdx:b)", 0},
      {"brez osebka ODVd-", [](S &s) { s.steviloGlagolov = 2, s.cleni[5] = 2; }, "(-ODVo:a),(-ODVd-:b)", 0},
      {"brez osebka tretji ODV", [](S &s) { s.steviloGlagolov = 2, s.cleni[5] = 2; },
       "(-ODVo:a),(-ODVdx:b),(-ODVo:c)", 0},
      {"brez osebka angleski", [](S &s) { s.steviloGlagolov = 2, s.cleni[5] = 2; }, "(-PDO:a)", 2, -1000000,
       nullptr, TJT_JEZIK_EN},
  };
  for (const auto &p : primeri) {
    Okolje e(p.jezik, p.besede);
    e.o.a.delovnaPoved->konec = 2;
    e.o.a.okvirji[0].prvaBeseda = 0;
    e.o.a.okvirji[0].koncnaBeseda = p.konecOkvirja;
    // A longer frame takes the sentence end with it, so it still covers the whole sentence. The
    // rows with 4 and 5 thus differ in length alone: four places are scored, five refused.
    if (p.konecOkvirja > 2) e.o.a.delovnaPoved->konec = p.konecOkvirja;
    // This is a default and has to come before nastavi, which raises it to 2 or 3 in the rows
    // about several verbs.
    e.stanje->steviloGlagolov = 1;
    p.nastavi(*e.stanje);
    // Taken after nastavi and before the call, so a score set by the row counts as the starting
    // point. In "0x4 meja ocene" that is -10000000, and the expected result is -10200000; one
    // point lower the clause is refused.
    const int64_t ocena = e.stanje->ocena;
    e.Besedilo(p.besedilo);
    // DolociOkvirStavka is called directly because its -1 has to be seen; the test of the default
    // frames above goes through Okvirji(), which returns 1 there.
    EXPECT_EQ(e.o.a.DolociOkvirStavka(e.stanje.get()), p.rezultat) << p.ime;
    if (p.rezultat == 2) {
      EXPECT_EQ(e.o.a.steviloOkvirjev, 1) << p.ime;
      // An ASSERT would end the whole test at the first bad row. Here the row is reported and left
      // before its missing frame is read, and the rows after it still run.
      if (e.o.a.steviloOkvirjev != 1) continue;
      EXPECT_EQ(std::string(e.o.a.okvirji[0].besedilo), std::string("(-STC:") + p.besedilo + ")") << p.ime;
      EXPECT_EQ(e.o.a.okvirji[0].ocena, ocena + p.ocena) << p.ime;
    } else if (p.rezultat == 1) {
      EXPECT_EQ(e.o.a.okvirjiStavka.size(), 1u) << p.ime;
      if (e.o.a.okvirjiStavka.size() != 1) continue;
      EXPECT_EQ(e.o.a.okvirjiStavka[0].okvir, rel) << p.ime;
      EXPECT_EQ(e.o.a.okvirjiStavka[0].ocena, p.ocena) << p.ime;
    } else {
      // Results 0 and -1 alike must leave both lists empty, so that a fallback starts with nothing
      // half done.
      EXPECT_EQ(e.o.a.steviloOkvirjev, 0) << p.ime;
      EXPECT_TRUE(e.o.a.okvirjiStavka.empty()) << p.ime;
    }
  }
}

}  // namespace
