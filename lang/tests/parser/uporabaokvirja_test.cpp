// Applying a clause frame: the call's contract with the stack and the
// scorer, and the texts it must leave as they were.
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <string>

#include "lang/tests/support/okvirpomoc.h"

namespace {

// A clause without a predicate verb that every rule admits: a subject and
// a dative object.
void Brezglagolski(JzOkoljeOkvirja &e) {
  e.stanje->vrstaOsebka = 1;
  e.Besedilo("(-OSB:(-SFR:[0])),(-PR3:(-SFR:[1]))");
}

TEST(UporabaOkvirja, ZapisNaSkladInRezultat) {
  JzOkoljeOkvirja e;
  Brezglagolski(e);
  EXPECT_EQ(e.Uporabi(JzOkoljeOkvirja::Okvir("n")), 1);
  ASSERT_EQ(e.o5->klici.size(), 1u);
  EXPECT_EQ(e.o5->klici[0].besedilo, JzOkoljeOkvirja::Okvir("n") + "(1OSB:(-SFR:[0])),(3PR3:(-SFR:[1])))");
  EXPECT_EQ(e.o5->klici[0].mesto, 0);
  EXPECT_EQ(e.o.a.steviloOkvirjev, 1);
  EXPECT_EQ(e.Sklad(0), e.o5->klici[0].besedilo);
}

TEST(UporabaOkvirja, ZastavicaZapisaIzStopnje200) {
  for (uint8_t stopnja : {0, 200, 201}) {
    JzOkoljeOkvirja e;
    Brezglagolski(e);
    e.stanje->tipStavka = stopnja;
    EXPECT_EQ(e.Uporabi(JzOkoljeOkvirja::Okvir("n"), 0), 1);
    ASSERT_EQ(e.o5->klici.size(), 1u);
    EXPECT_EQ(e.o5->klici[0].zapisi, stopnja == 200 ? 1 : 0) << int(stopnja);
  }
  JzOkoljeOkvirja e;
  Brezglagolski(e);
  EXPECT_EQ(e.Uporabi(JzOkoljeOkvirja::Okvir("n"), 1), 1);
  EXPECT_EQ(e.o5->klici.at(0).zapisi, 1);
}

TEST(UporabaOkvirja, OcenaSeNasiti) {
  struct Primer {
    int64_t ocena;
    bool navzdol;  // the change is -1e8 (note 'b'), else +11e6 (relative)
    int64_t pricakovana;
  } primeri[] = {
      {INT64_MIN + 10, true, static_cast<int64_t>(0x8000000000000001ULL)},
      {-5, true, -100000005},
      {INT64_MAX - 10, false, INT64_MAX},
      {7, false, 11000007},
  };
  for (const auto &p : primeri) {
    JzOkoljeOkvirja e;
    Brezglagolski(e);
    e.stanje->ocena = p.ocena;
    std::string okvir = JzOkoljeOkvirja::Okvir("n");
    if (p.navzdol) {
      e.stanje->opombaOsebka = 'b';
    } else {
      okvir = JzOkoljeOkvirja::Okvir("v");
      e.stanje->iskalneZastavice = 0x08;
    }
    EXPECT_EQ(e.Uporabi(okvir), 1) << p.ocena;
    ASSERT_EQ(e.o5->klici.size(), 1u);
    EXPECT_EQ(e.o5->klici[0].ocena, p.pricakovana) << p.ocena;
  }
}

TEST(UporabaOkvirja, ZavrnjenZapisInPolnSklad) {
  for (int32_t rezultat : {1, 2, 3, -1}) {
    JzOkoljeOkvirja e;
    Brezglagolski(e);
    e.o5->rezultat = rezultat;
    EXPECT_EQ(e.Uporabi(JzOkoljeOkvirja::Okvir("n")), 0) << rezultat;
    EXPECT_EQ(e.o.a.steviloOkvirjev, 0);
  }
  // The last entry of the stack still takes a frame; past it nothing is
  // written, and without a scorer neither.
  for (int32_t globina : {NAJVEC_OKVIRJEV - 1, NAJVEC_OKVIRJEV}) {
    JzOkoljeOkvirja e;
    Brezglagolski(e);
    e.o5->rezultat = 1;
    e.o.a.steviloOkvirjev = globina;
    std::memset(e.o.a.okvirji[NAJVEC_OKVIRJEV - 1].besedilo, 0, 8);
    e.Uporabi(JzOkoljeOkvirja::Okvir("n"));
    EXPECT_EQ(e.o5->klici.size(), globina < NAJVEC_OKVIRJEV ? 1u : 0u) << globina;
  }
  JzOkoljeOkvirja e;
  Brezglagolski(e);
  JzAnalizaOcenjevalnik *o = e.o.a.ocenjevalnik;
  e.o.a.ocenjevalnik = nullptr;
  e.o.a.okvirji[0].besedilo[0] = 0;
  EXPECT_EQ(e.Uporabi(JzOkoljeOkvirja::Okvir("n")), 0);
  EXPECT_EQ(e.o.a.okvirji[0].besedilo[0], 0);
  e.o.a.ocenjevalnik = o;
}

TEST(UporabaOkvirja, SkupnoBesediloInSeznamiOstanejo) {
  JzOkoljeOkvirja e;
  e.stanje->vrstaOsebka = 0;
  e.Besedilo("(-CLE:{1;2}[0]),(!PR4:(-SFR:[1])),(0PVD:(-GGL:[2]))");
  e.Seznam(0, 0x1000, {{5, 2}, {4, 3}});
  e.Seznam(1, 0, {{1, 1}}, 3);
  const std::string besedilo(e.stanje->besedilo, e.stanje->dolzinaBesedila);
  T_PoDaTkIpReDlOgE seznami[3];
  std::memcpy(seznami, e.o.a.delovnaPoved->podrocjaStavka, sizeof seznami);
  e.Uporabi(JzOkoljeOkvirja::Okvir("n------t"));
  EXPECT_EQ(std::string(e.stanje->besedilo, e.stanje->dolzinaBesedila), besedilo);
  EXPECT_EQ(e.stanje->besedilo[e.stanje->dolzinaBesedila], 0);
  EXPECT_EQ(std::memcmp(seznami, e.o.a.delovnaPoved->podrocjaStavka, sizeof seznami), 0);
}

TEST(UporabaOkvirja, NepravilenOkvirJeZavrnjen) {
  JzOkoljeOkvirja e;
  Brezglagolski(e);
  EXPECT_EQ(e.Uporabi("(-STAn:"), 0);
  EXPECT_EQ(e.Uporabi(JzOkoljeOkvirja::Okvir("n") + "x"), 0);
  EXPECT_TRUE(e.o5->klici.empty());
}

}  // namespace
