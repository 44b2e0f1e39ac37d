// The tree-text queries through constituent references: string search,
// agreement features of a referred node, the head-kind test and the
// special-sense scan with its cache, over hand-made constituent tables,
// and over random tables with references of every kind.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "lang/parser/analiza1.h"
#include "lang/parser/znacilke.h"
#include "lang/tests/support/drevopomoc.h"
#include "lang/tests/support/preveri_sklice.h"
#include "lang/tests/support/stanjapomoc.h"
#include "lang/tests/support/testnazbirka.h"

namespace {

// Sense 1 is special (parameter 0), sense 3 the sense of parameter 50,
// sense 2 neither (parameter 22).
class Sklici : public ::testing::Test {
 protected:
  Sklici() {
    pomoc::NapolniZbirkoDrevesa(zbirka);
    jedro = std::make_unique<JzAnaliza1>(&zbirka, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
  }
  // Entries 1 to n-1 with filler texts, so that the numbers used are valid.
  void Napolni(int32_t n) {
    while (jedro->steviloSestavnikov < n) DodajSestavnik(*jedro, "(-X:[0])");
  }
  int32_t Dodaj(const std::string &t) { return DodajSestavnik(*jedro, t); }

  JzTestnaZbirka zbirka;
  std::unique_ptr<JzAnaliza1> jedro;
};

TEST_F(Sklici, StringSearchLooksThroughReferences) {
  Napolni(3);
  ASSERT_EQ(Dodaj("(-W:(-#12))"), 3);  // refers to an entry stored after it
  Napolni(12);
  ASSERT_EQ(Dodaj("(-SFR:(-DSF:(-JED:(-SAMe:{1;2}[4]<14>))"), 12);
  Napolni(20);
  ASSERT_EQ(Dodaj("(-Y:(-#20))"), 20);  // refers to itself
  const int32_t nanj = Dodaj("(-Z:(-#20))");
  struct Primer {
    std::string t;
    int32_t odgovor;
  } primeri[] = {
      {"(-OSB:(-#12))", 1},
      {"(-OSB:(n#12))", 1},
      {"(-OSB:(-#4#12))", 1},  // the second of a group
      {"(-OSB:(-#4))", 0},
      {"(-OSB:(-#3))", -1},             // 12 is not below 3
      {"(-OSB:(-SAMe:[1]))", 1},        // in the text itself
      {"(-OSB:(-#0))", -1},             // no constituent 0 by reference
      {"(-OSB:(-#99))", -1},            // past the table
      {"(-OSB:(-#))", -1},              // no digits
      {"(-OSB:(-#0)),(-SAMe:[1])", 1},  // found before any reference is read
      {"(-#0),(-#12)", -1},             // the bad one comes first
      {"(-#12),(-#0)", 1},
      {"(-#" + std::to_string(nanj) + ")", -1},  // through 20 to itself
      {"(-X:&#269;#12)", 0},                     // a "#" that opens no reference is text
  };
  for (const Primer &p : primeri) EXPECT_EQ(jedro->VsebujeZSklici(p.t.c_str(), "SAMe"), p.odgovor) << p.t;
  // A stored text only refers below its own entry.
  EXPECT_EQ(jedro->VsebujeZSklici(jedro->BesediloSklica(20, 21), "SAMe"), -1);
}

TEST_F(Sklici, DeepAndRepeatedReferencesEnd) {
  // A chain longer than a walk follows, and entries that each name the one
  // before twice (2^60 paths): both answer as a malformed reference.
  Dodaj("(-X:[0])");
  for (int k = 2; k < 400; ++k) Dodaj("(-X:(-#" + std::to_string(k - 1) + "))");
  EXPECT_EQ(jedro->VsebujeZSklici("(-#399)", "SAMe"), -1);
  EXPECT_EQ(jedro->VsebujeZSklici("(-#150)", "(-X:[0]"), 1);
  EXPECT_EQ(jedro->PoisciPosebniPomen("(-#399)"), -1);
  const int32_t prvi = Dodaj("(-X:[0])");
  for (int k = 1; k < 60; ++k) {
    const std::string n = std::to_string(prvi + k - 1);
    Dodaj("(-X:(-#" + n + "),(-#" + n + "))");
  }
  EXPECT_EQ(jedro->VsebujeZSklici(("(-#" + std::to_string(prvi + 59) + ")").c_str(), "SAMe"), -1);
}

TEST_F(Sklici, FeaturesOfAReferredNode) {
  const std::string sfr = "(-SFR:(-DSF:(-JED:(-SAMe:{1;1}[0]" + pomoc::Oznaka(0x14) + "))))";
  const int32_t c = Dodaj(sfr);
  const int32_t naprej = Dodaj("(-#" + std::to_string(c) + ")");
  auto Znacilke = [](int32_t r, const char *z) {
    return std::to_string(r) + ":" + std::string(z, DOLZINA_ZNACILK);
  };
  char pricakovano[DOLZINA_ZNACILK], dobljeno[DOLZINA_ZNACILK];
  std::memset(pricakovano, '-', sizeof pricakovano);
  std::memset(dobljeno, '-', sizeof dobljeno);
  const int32_t r = IzpeljiZnacilke(sfr.c_str(), pricakovano, &zbirka, 1, 0, 0, 0, 0);
  const std::string sklic = "(-#" + std::to_string(c) + ")";
  EXPECT_EQ(Znacilke(jedro->IzpeljiZnacilkeSklica(sklic.c_str(), dobljeno, &zbirka, 1, 0, 0, 0, 0), dobljeno),
            Znacilke(r, pricakovano));
  EXPECT_EQ(pricakovano[2], 'm');  // the noun's gender came through

  // One level only: a reference to a reference is not followed further.
  char posredno[DOLZINA_ZNACILK], neposredno[DOLZINA_ZNACILK];
  std::memset(posredno, '-', sizeof posredno);
  std::memset(neposredno, '-', sizeof neposredno);
  const std::string dvojni = "(-#" + std::to_string(naprej) + ")";
  const int32_t rp = jedro->IzpeljiZnacilkeSklica(dvojni.c_str(), posredno, &zbirka, 1, 0, 0, 0, 0);
  const int32_t rn = IzpeljiZnacilke(jedro->BesediloSklica(naprej, 100), neposredno, &zbirka, 1, 0, 0, 0, 0);
  EXPECT_EQ(Znacilke(rp, posredno), Znacilke(rn, neposredno));
  EXPECT_NE(Znacilke(rp, posredno), Znacilke(r, pricakovano));

  for (const char *slab : {"(-#0)", "(-#77)", "(-#)"}) {
    EXPECT_EQ(jedro->IzpeljiZnacilkeSklica(slab, dobljeno, &zbirka, 1, 0, 0, 0, 0), -1) << slab;
    EXPECT_EQ(jedro->IzpeljiZnacilkeVprSklica(slab, dobljeno, &zbirka, 0, 0, 0, 0), -1) << slab;
  }
  const int32_t vpr = Dodaj("(-VPRpt:[0])");
  char v[DOLZINA_ZNACILK];
  std::memset(v, '-', sizeof v);
  EXPECT_EQ(
      jedro->IzpeljiZnacilkeVprSklica(("(-#" + std::to_string(vpr) + ")").c_str(), v, &zbirka, 0, 0, 0, 0),
      1);
  EXPECT_EQ(v[7], 't');  // the case letter

  // The head-kind test: an OSZ head is of kind 'o', a noun is not.
  const int32_t osz = Dodaj("(-SFR:(-DSF:(-JED:(-OSZnesp:[]))))");
  EXPECT_EQ(jedro->JeVrstaO(("(-#" + std::to_string(osz) + ")").c_str(), &zbirka), 1);
  EXPECT_EQ(jedro->JeVrstaO("(-SFR:(-DSF:(-JED:(-OSZnesp:[]))))", &zbirka), 1);
  EXPECT_EQ(jedro->JeVrstaO(sklic.c_str(), &zbirka), 0);
  EXPECT_EQ(jedro->JeVrstaO("(-#0)", &zbirka), 0);
}

TEST_F(Sklici, SpecialSenseScan) {
  const int32_t posebni = Dodaj("(-SAM:{a;1}[2])");
  const int32_t navadni = Dodaj("(-SAM:{a;2}[2])");
  const int32_t naprej = Dodaj("(-X:(-#" + std::to_string(navadni + 2) + "))");
  Dodaj("(-SAM:{a;1}[2])");
  const std::string p = std::to_string(posebni), n = std::to_string(navadni);
  struct Primer {
    std::string t;
    int32_t odgovor;
  } primeri[] = {
      {"(-X:(-SAM:{a;1}[0]))", 1},
      {"(-X:(-SAM:{a;3}[0]))", 2},
      {"(-X:(-CLNi:[0]))", 1},
      {"(-X:(*PVD:(-SAM:{a;1}[0])))", 0},  // under '*'
      {"(-X:(-PLO:(-SAM:{a;1}[0])))", 0},  // under PLO
      {"(-X:(-ORI:(-SAM:{a;1}[0])))", 0},
      {"(-X:(*PVD:[1]),(-SAM:{a;1}[0]))", 1},  // after the skipped node
      {"(-X:(-#" + p + "))", 1},
      {"(-X:(-#" + n + "#" + p + "))", 1},
      {"(-X:(*#" + p + "))", 0},  // a reference under '*' is skipped too
      {"(-X:(-#" + n + "))", 0},
      // The first leaf after "VEZna"/"VEZni" ends the scan.
      {"(-X:(-VEZni:{5;2}[0]),(-SAM:{a;1}[1]))", 0},
      {"(-X:(-VEZna:{5;}[0]),(-SAM:{a;1}[1]))", 0},
      {"(-X:(-VEZni:{5}[0]),(-SAM:{a;1}[1]))", 0},
      {"(-X:(-VEZni:{5;0}[0]),(-SAM:{a;1}[1]))", 1},  // a zero id does not end it
      {"(-X:(-VEZnx:{5;2}[0]),(-SAM:{a;1}[1]))", 1},
      {"(-X:(-VEZ:{5;2}[0]),(-SAM:{a;1}[1]))", 1},
      {"(-X:(-VEZni:[0]),(-SAM:{a;1}[1]))", 1},  // the special leaf is the first
      {"(-X:(-#0))", -1},
      {"(-X:(-#999))", -1},
      {"(-X:(-#" + std::to_string(naprej) + "))", -1},  // to an entry stored after it
  };
  for (const Primer &x : primeri) EXPECT_EQ(jedro->PoisciPosebniPomen(x.t.c_str()), x.odgovor) << x.t;
}

TEST_F(Sklici, SpecialSenseCacheIsKeptInTheEntry) {
  const int32_t c = Dodaj("(-SAM:{a;3}[2])");
  const std::string t = "(-X:(-#" + std::to_string(c) + "))";
  EXPECT_EQ(jedro->sestavniki[c].posebniPomeni, 0);
  EXPECT_EQ(jedro->PoisciPosebniPomen(t.c_str()), 2);
  EXPECT_EQ(jedro->sestavniki[c].posebniPomeni, 3);
  // The second call reads the byte, not the text.
  jedro->sestavniki[c].posebniPomeni = 2;
  EXPECT_EQ(jedro->PoisciPosebniPomen(t.c_str()), 1);
  jedro->sestavniki[c].posebniPomeni = 1;
  EXPECT_EQ(jedro->PoisciPosebniPomen(t.c_str()), 0);
  // An entry that refers to itself is malformed and keeps no answer.
  const int32_t sam = Dodaj("(-X:(-#" + std::to_string(c + 1) + "))");
  EXPECT_EQ(jedro->PoisciPosebniPomen(("(-#" + std::to_string(sam) + ")").c_str()), -1);
  EXPECT_EQ(jedro->sestavniki[sam].posebniPomeni, 0);
}

// Tables of random texts, among them references to any number: the queries
// answer as the set of reachable texts says.
TEST_F(Sklici, RandomTablesAnswerAsTheirReachableTexts) {
  std::mt19937 g(20261227);
  for (int krog = 0; krog < 3000; ++krog) {
    const int32_t n = 1 + static_cast<int32_t>(g() % 12);
    std::vector<std::string> besedila;
    for (int32_t k = 0; k < n; ++k) {
      std::string t = pomoc::NakljucnoDrevo(g);
      if (g() % 2)
        t += "(-#" + std::to_string(g() % (n + 2)) + (g() % 3 ? "" : "#" + std::to_string(g() % 5)) + ")";
      besedila.push_back(t);
    }
    const std::string vrh =
        g() % 4 ? "(-X:(-#" + std::to_string(g() % (n + 2)) + "))" : pomoc::NakljucnoDrevo(g);
    testni::PreveriSklice(*jedro, besedila, vrh);
    if (HasFatalFailure()) return;
  }
}

}  // namespace
