// The clause search: its budgets, the two passes, direct speech, the
// completion at the sentence end and the units a clause type lets in.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "lang/tests/support/stavkipomoc.h"

namespace {

struct Okolje : JzOkoljeStavka {
  using JzOkoljeStavka::JzOkoljeStavka;
  // A clause that the Slovenian frame step hands to UporabiOkvirStavka.
  void Uporaben() {
    stanje->cleni[1] = 1;
    stanje->cleni[2] = 1;
  }
};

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
    e.Besedilo(std::string(static_cast<size_t>(p.dolzina), 'x'));
    e.stanje->vrstaClena = 6;  // no completion
    e.o.a.ZgradiStavek(0, 0, e.stanje.get());
    EXPECT_EQ(e.o.a.korakiStavkov, p.koraki) << p.dolzina;
    EXPECT_EQ(e.o.a.korakiStavkovPovedi, 1) << p.dolzina;
  }
}

TEST(IskanjeStavka, ProracunIskanjaInPovedi) {
  // From 57000 steps the 3001st call passes 60000; each phrase scoring
  // counts ten steps.
  for (int32_t ocenjevanj : {0, 1}) {
    Okolje e;
    e.stanje->vrstaClena = 6;
    e.o.a.korakiStavkov = 57000;
    e.o.a.ocenjevanjaZvez = ocenjevanj;
    int32_t klicev = 0;
    while (!e.o.a.omejitev && klicev < 4000) {
      e.o.a.ZgradiStavek(0, 0, e.stanje.get());
      ++klicev;
    }
    EXPECT_EQ(klicev, 3001 - 10 * ocenjevanj);
  }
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

TEST(IskanjeStavka, OkvirjiNaSkladuInZapisani) {
  struct Primer {
    int32_t naSkladu, zapisanih, rezultat, omejitev;
  } primeri[] = {{1498, 0, 1, 0}, {1499, 0, 0, 0}, {0, 3998, 1, 0}, {0, 3999, 0, 1}};
  for (const auto &p : primeri) {
    Okolje e;
    e.o.a.steviloOkvirjev = p.naSkladu;
    e.o.a.zapisaniOkvirji = p.zapisanih;
    EXPECT_EQ(e.o.a.ZgradiStavek(0, 1, e.stanje.get()), p.rezultat) << p.naSkladu << " " << p.zapisanih;
    EXPECT_EQ(e.o.a.omejitev, p.omejitev);
  }
}

TEST(IskanjeStavka, ZakljucekNaKoncuPovedi) {
  Okolje e(2);
  e.Uporaben();
  e.Besedilo("(1OSB:a)");
  EXPECT_EQ(e.o.a.ZgradiStavek(0, 2, e.stanje.get()), 1);
  ASSERT_EQ(e.o.a.okvirjiStavka.size(), 1u);
  EXPECT_EQ(e.o.a.okvirjiStavka[0].besedilo, "(1OSB:a)");
  EXPECT_EQ(e.o.a.okvirji[0].prvaBeseda, 0);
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
  for (uint8_t vrsta : {22, 32}) {
    Okolje g(2);
    g.Uporaben();
    g.stanje->vrstaClena = vrsta;
    EXPECT_EQ(g.o.a.ZgradiStavek(0, 2, g.stanje.get()), 1) << int(vrsta);
  }
}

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
    EXPECT_EQ(e.o.a.korakiStavkov, p.naprej ? 1 : 0) << p.nacin << " " << p.besedilo;
    // Start equal to end: no pass test.
    e.o.a.korakiStavkov = 0;
    e.o.a.ZgradiStavek(1, 1, e.stanje.get());
    EXPECT_EQ(e.o.a.korakiStavkov, 1);
  }
}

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
    EXPECT_EQ(e.o.a.okvirjiStavka[0].zastavice, 0x48u);
    EXPECT_EQ(e.o.a.okvirjiStavka[1].besedilo, "(1OSB:a)");
    EXPECT_EQ(e.o.a.okvirjiStavka[1].zastavice, 0u);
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

TEST(IskanjeStavka, TipStavkaDovoliEnote) {
  // Row 1 leads on through "VEZ" (follow-up 1) but not through "GSE"
  // (follow-up 11); row 3 through neither; without a type every unit goes.
  struct Primer {
    uint8_t tip;
    size_t dodanih;
  } primeri[] = {{0, 2}, {1, 1}, {3, 0}};
  for (const auto &p : primeri) {
    Okolje e(2);
    const int32_t vez = e.o.Enota(0, "VEZ");
    e.o.Enota(0, "GSE");
    e.o.Zakljuci();
    e.o.a.enoteStavka["VEZ"] = "(-VEZpv-:[0])";
    e.o.a.enoteStavka["GSE"] = "(-GSE:[0])";
    e.stanje->tipStavka = p.tip;
    e.stanje->vrstaClena = 6;
    e.o.a.ZgradiStavek(0, 0, e.stanje.get());
    EXPECT_EQ(e.o.a.dodaneEnote.size(), p.dodanih) << int(p.tip);
    if (p.dodanih == 1) {
      EXPECT_EQ(e.o.a.dodaneEnote[0], vez);
    }
  }
}

TEST(IskanjeStavka, EnotaPodaljsaStavek) {
  Okolje e(2);
  e.o.Enota(0, "JED", 2);
  e.o.Zakljuci();
  e.o.a.enoteStavka["JED"] = "(1OSB:[0,1])";
  e.Uporaben();
  EXPECT_EQ(e.o.a.ZgradiStavek(0, 0, e.stanje.get()), 0);
  ASSERT_EQ(e.o.a.okvirjiStavka.size(), 1u);
  EXPECT_EQ(e.o.a.okvirjiStavka[0].besedilo, "(1OSB:[0,1])");
  EXPECT_EQ(e.o.a.okvirji[0].koncnaBeseda, 2);
  EXPECT_EQ(e.stanje->dolzinaBesedila, 0u);
}

}  // namespace
