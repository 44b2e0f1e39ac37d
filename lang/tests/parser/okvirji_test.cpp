// The clause frames: the class frames by clause type, the clauses scored as
// they stand, the refusals and the fallback.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "lang/parser/stopnje.h"
#include "lang/tests/support/stavkipomoc.h"

namespace {

struct Okolje : JzOkoljeStavka {
  explicit Okolje(int32_t jezik) : JzOkoljeStavka(2, jezik) {}
  int32_t Okvirji() { return o.a.JzAnaliza1::DolociOkvirjeStavka(stanje.get()); }
};

// The first clause type (stage) whose class is the one asked for.
int32_t TipRazreda(const JzAnaliza1 &a, int32_t razred) {
  for (int32_t t = 1; t <= 100; ++t)
    if (const uint8_t *v = a.VrsticaTipaStavka(t); v && v[STOPNJA_TIP] == razred) return t;
  return 0;
}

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
    e.o.a.tipiStavka[60][STOPNJA_TIP] = 5;
    const int32_t tip = TipRazreda(e.o.a, p.razred);
    ASSERT_NE(tip, 0) << p.razred;
    e.stanje->tipStavka = static_cast<uint8_t>(tip);
    if (p.zanikan) e.stanje->zastavice |= STAVEK_ZANIKAN;
    e.stanje->cleni[2] = p.clen3;
    EXPECT_EQ(e.Okvirji(), 1) << p.okvir;
    ASSERT_EQ(e.o.a.okvirjiStavka.size(), 1u) << p.okvir;
    EXPECT_EQ(e.o.a.okvirjiStavka[0].okvir, p.okvir);
    EXPECT_EQ(e.o.a.okvirjiStavka[0].razredni, 1);
  }
}

// A subject clause with one verb is scored as it stands.
void OsebniStavek(Okolje &e) {
  e.stanje->steviloGlagolov = 1;
  e.stanje->vrstaOsebka = 1;
}

TEST(OkvirjiStavka, ZadnjiCleniOd24Do31NimajoOkvirja) {
  for (int vrsta = 22; vrsta <= 33; ++vrsta) {
    Okolje e(TJT_JEZIK_SL);
    OsebniStavek(e);
    e.Besedilo("(1OSB:x)");
    e.stanje->vrstaClena = static_cast<uint8_t>(vrsta);
    const bool brez = vrsta >= 24 && vrsta <= 31;
    EXPECT_EQ(e.Okvirji(), brez ? 0 : 2) << vrsta;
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
  EXPECT_STREQ(e.o.a.okvirji[0].besedilo, "(-STC:(1OSB:a),(-SVPo:(-SFR:(-DSF:(-JED:(-OSZn:b)))),(-LOCz-:c))");
  EXPECT_EQ(e.o.a.okvirji[0].ocena, 5 + 500000);
}

TEST(OkvirjiStavka, PredolgStavekJeZavrnjen) {
  // "(-STC:" + text + ")" and its zero fill 5000 bytes at 4992 characters.
  for (int32_t n : {4992, 4993, 4999}) {
    Okolje e(TJT_JEZIK_SL);
    OsebniStavek(e);
    std::memset(e.stanje->besedilo, 'x', n);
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
  } primeri[] = {
      {TJT_JEZIK_EN, "(-VEZodi:x),(1OSB:a)", 0},  // English refuses "VEZodi"
      {TJT_JEZIK_EN, "(-VEZodg:x),(1OSB:a)", 1},
      {TJT_JEZIK_SL, "(-VEZodi:x),(1OSB:a)", 1},
      {TJT_JEZIK_SL, "(-VEZpv-:x),(1OSB:a)", 0},  // no relative connective
  };
  for (const auto &p : primeri) {
    Okolje e(p.jezik);
    OsebniStavek(e);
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

}  // namespace
