// The Slovenian clause-frame step: its checks, the "se" frames, the rows
// after the core's choice and the patched voice and negation letters.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "lang/tests/support/stavkipomoc.h"

namespace {

struct Okolje : JzOkoljeStavka {
  Okolje() : JzOkoljeStavka(2) {}
  int32_t Okvirji() { return o.a.DolociOkvirjeStavka(stanje.get()); }
};

// Member bytes: main verb sign, auxiliary, infinitive, GDB, copula, PDO
// count, GSE flags.
enum { GLAVNI, POMOZNI, NEDOLOCNIK, GDB, VEZ, PDO, GSE };

TEST(OkvirjiStavkaSL, Vrsta23NeIsceOkvirja) {
  for (int vrsta : {22, 23, 24, 31}) {
    Okolje e;
    e.stanje->cleni[POMOZNI] = 1;
    e.stanje->cleni[NEDOLOCNIK] = 1;
    e.stanje->vrstaClena = static_cast<uint8_t>(vrsta);
    // The kinds 24 to 31 are refused only by the core's own step.
    EXPECT_EQ(e.Okvirji(), vrsta == 23 ? 0 : 1) << vrsta;
    EXPECT_EQ(e.o.a.okvirjiStavka.size(), vrsta == 23 ? 0u : 1u) << vrsta;
  }
}

TEST(OkvirjiStavkaSL, VeznikKZOsebnimGlagolom) {
  struct Primer {
    uint8_t povedek, nedolocnik;
    int32_t rezultat;
    int64_t ocena;
  } primeri[] = {{0, 0, 0, 0}, {1, 1, 1, 600000}, {0, 1, 1, 600000}};
  for (const auto &p : primeri) {
    Okolje e;
    e.stanje->crkaStavka = 'k';
    e.stanje->vrstaPovedka = p.povedek;
    e.stanje->cleni[NEDOLOCNIK] = p.nedolocnik;
    e.stanje->cleni[POMOZNI] = 1;  // row b
    EXPECT_EQ(e.Okvirji(), p.rezultat);
    if (p.rezultat) {
      ASSERT_FALSE(e.o.a.okvirjiStavka.empty());
      EXPECT_EQ(e.o.a.okvirjiStavka.back().ocena, p.ocena);
    }
  }
}

TEST(OkvirjiStavkaSL, VrsticaBZNaklonomInZanikanjem) {
  Okolje e;
  e.stanje->cleni[POMOZNI] = 1;
  e.stanje->cleni[NEDOLOCNIK] = 1;
  e.stanje->vrstaPovedka = 1;
  e.stanje->naklon = 2;
  e.stanje->zastavice = STAVEK_ZANIKAN;
  EXPECT_EQ(e.Okvirji(), 1);
  EXPECT_EQ(e.Okvir(), "(-STAg-npppnvn-------:");
  EXPECT_EQ(e.o.a.okvirjiStavka.back().razredni, 0);
  // Voice 1 gives 'd'; row b with F = 3 its own frame.
  Okolje f;
  f.stanje->cleni[POMOZNI] = 1;
  f.stanje->cleni[NEDOLOCNIK] = 1;
  f.stanje->vrstaPovedka = 3;
  f.stanje->naklon = 1;
  EXPECT_EQ(f.Okvirji(), 1);
  EXPECT_EQ(f.Okvir(), "(-STAg-npprdvt-------:");
}

TEST(OkvirjiStavkaSL, GseNeKliceIzbireJedra) {
  struct Primer {
    uint8_t povedek, pomozni, nedolocnik;
    int32_t rezultat;
    const char *okvir;
  } primeri[] = {
      {1, 0, 0, 1, "(-STAg-n-zs-vt-------:"},
      {3, 0, 0, 1, "(-STAg-n-zr-vt-------:"},
      {1, 1, 2, 1, "(-STAg-npzs-tt-------:"},
      {4, 1, 2, 0, ""},  // a finite verb of kind 4 takes no "se" frame
  };
  for (const auto &p : primeri) {
    Okolje e;
    e.stanje->cleni[GSE] = 0x80;
    e.stanje->cleni[GLAVNI] = p.pomozni ? 0 : 1;
    e.stanje->vrstaPovedka = p.povedek;
    e.stanje->cleni[POMOZNI] = p.pomozni;
    e.stanje->cleni[NEDOLOCNIK] = p.nedolocnik;
    e.stanje->vrstaOsebka = 1;
    EXPECT_EQ(e.Okvirji(), p.rezultat) << p.okvir;
    EXPECT_EQ(e.Okvir(), p.okvir);
    EXPECT_EQ(e.o.a.klicevOkvirStavka, 0);
  }
}

TEST(OkvirjiStavkaSL, VrsticaDSPrejsnjimStavkom) {
  struct Primer {
    bool prejsnji;
    uint8_t tip;
    const char *okvir;
  } primeri[] = {
      {false, 0, "(-STAg-nbpp-vt-------:"},
      {true, 0, "(-STAg-nbpr-vt-------:"},
      {true, 1, "(-STAg-n-pr-vt-------:"},
      {true, 4, "(-STAg-n-pr-vt-------:"},
  };
  for (const auto &p : primeri) {
    Okolje e;
    T_ZADRZANI_STAVEK z{};
    z.crkePovedka[0] = 1;
    z.crkePovedka[3] = 3;
    if (p.prejsnji) e.stanje->zadrzaniStavek = &z;
    e.stanje->cleni[NEDOLOCNIK] = 1;
    e.stanje->vrstaOsebka = p.tip;
    EXPECT_EQ(e.Okvirji(), 1) << p.okvir;
    EXPECT_EQ(e.Okvir(), p.okvir);
  }
}

TEST(OkvirjiStavkaSL, NeujemanjeZPovedkovimDolocilom) {
  Okolje e;
  e.stanje->stanje = 0x01;
  e.stanje->cleni[POMOZNI] = 1;
  e.stanje->cleni[NEDOLOCNIK] = 1;
  std::memcpy(e.stanje->crke, "Sozei-------", 12);
  std::memcpy(e.stanje->crke + 12, "Somei-------", 12);
  EXPECT_EQ(e.Okvirji(), 0);
  EXPECT_TRUE(e.o.a.okvirjiStavka.empty());
  std::memcpy(e.stanje->crke + 12, "So-e--------", 12);
  EXPECT_EQ(e.Okvirji(), 1);
}

}  // namespace
