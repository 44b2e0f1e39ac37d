// The finite verbs of a clause: one main verb and one auxiliary, the copula
// after an auxiliary, the kinds they record and what they cost.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "lang/parser/stavekenote.h"
#include "lang/tests/support/enotepomoc.h"
#include "lang/tests/support/stanjapomoc.h"
#include "lang/tests/support/stavekpomoc.h"
#include "lang/tests/support/zakljucekpomoc.h"

namespace {

// Checks which finite verbs a clause search accepts in which order, what each one writes into the
// state and what it costs. SetUp lays down a four-word sentence, a test hangs units on its words
// with Enota, and Stavek runs a list of them from a new state or from one the test has prepared.
// The run reports how many units were taken and the state after them, so a count below the list's
// length means a refusal. Units belong to the shared analysis object in o, so they must be made
// after the sentence they refer to.
class Glagoli : public ::testing::Test {
 protected:
  void SetUp() override {
    SlovenskoJedro(o);
    o.Poved("ona|Zotzei je|Gvpste kuhala|Ggdzei kosilo|Sosei");
  }
  JzAnaliza1 &J() { return *o.jedro; }
  // The string vrste begins at letter 15 of the unit: "-g" leaves letter 15 blank and puts 'g' in
  // letter 16, and "---d" puts 'd' in letter 18. The first reading of word w is looked up in the
  // current sentence, so w must be one of its words, 0 to 3 here.
  int32_t Enota(const std::string &koda, const std::string &crke, const std::string &vrste, int32_t w = 1) {
    return DodajEnoto(J(), OpisEnote(koda, crke, vrste), w, {IndeksBranja(J(), w, 0)});
  }
  JzOkoljeEnot o;
};

TEST_F(Glagoli, OneMainVerbAndOneFiniteVerbPerClause) {
  const int32_t gos = Enota("GOS", "z-it", "-g", 2), gos2 = Enota("GOS", "", "-g", 2);
  const int32_t gpo = Enota("GPO", "", "-xb", 1);
  auto r = Stavek(J(), {gos});
  ASSERT_EQ(r.sprejetih, 1);
  EXPECT_EQ(Besedilo(*r.stanje), "(0PVD:(-GGL:" + ListEnote(J(), gos, -1, 1) + "))");
  EXPECT_EQ(r.stanje->cleni[0], 1);
  EXPECT_EQ(r.stanje->vrstaPovedka, 4);
  EXPECT_EQ(r.stanje->steviloGlagolov, 1);
  EXPECT_EQ(r.stanje->varianta, 1);
  EXPECT_EQ(std::string(r.stanje->crke, 4), "z-it");
  EXPECT_EQ(Stavek(J(), {gos, gos2}).sprejetih, 1);
  EXPECT_EQ(Stavek(J(), {gos, gpo}).sprejetih, 1);
  // The auxiliary first: its node, then the main verb behind a comma.
  r = Stavek(J(), {gpo, gos});
  // Of this pair only the auxiliary is taken, so the text ends with its node, and cleni[1] holds
  // the 1 that letter 17 'b' records.
  ASSERT_EQ(r.sprejetih, 1);
  EXPECT_EQ(Besedilo(*r.stanje), "(*PVD:(-GPO:" + ListEnote(J(), gpo, -1, 0) + "))");
  EXPECT_EQ(r.stanje->cleni[1], 1);
}

TEST_F(Glagoli, TailClearsThePendingSignAndKind) {
  auto s = NovoStanjeStavka(J());
  s->oblika = 0x41;
  s->vrstaClena = 2;
  auto r = Stavek(J(), {Enota("GOS", "", "-g", 2)}, s.get());
  ASSERT_EQ(r.sprejetih, 1);
  EXPECT_EQ(r.stanje->oblika, 0);
  EXPECT_EQ(r.stanje->vrstaClena, 0);
  // A pending sign other than 0x41, or 0x41 in kind 3, refuses.
  s->oblika = 0x04;
  // vrstaClena is still 2, the kind that let 0x41 pass above, so the sign 0x04 alone causes this
  // refusal.
  EXPECT_EQ(Stavek(J(), {Enota("GOS", "", "-g", 2)}, s.get()).sprejetih, 0);
  s->oblika = 0x41;
  s->vrstaClena = 3;
  EXPECT_EQ(Stavek(J(), {Enota("GOS", "", "-g", 2)}, s.get()).sprejetih, 0);
  EXPECT_EQ(Stavek(J(), {Enota("GPO", "", "--b")}, s.get()).sprejetih, 0);
  EXPECT_EQ(Stavek(J(), {Enota("GVE", "", "")}, s.get()).sprejetih, 0);
}

TEST_F(Glagoli, CopulaAfterAnAuxiliary) {
  const int32_t gve = Enota("GVE", "", "", 2);
  // povedek is the finite verb kind after the auxiliary alone, but varianta is read after the
  // copula has followed. With 'x' in letter 16 the copula lowers varianta from 1 to 0; with '-' it
  // stays 1. vrstaPovedka ends as 1 both times.
  struct Primer {
    char l16;
    uint8_t povedek, varianta;
  } primeri[] = {{'x', 1, 0}, {'-', 0, 1}};
  for (const Primer &p : primeri) {
    const int32_t gpo = Enota("GPO", "", std::string("-") + p.l16 + "d");
    auto r = Stavek(J(), {gpo});
    ASSERT_EQ(r.sprejetih, 1);
    EXPECT_EQ(r.stanje->vrstaPovedka, p.povedek);
    EXPECT_EQ(r.stanje->cleni[1], 2);
    EXPECT_EQ(r.stanje->varianta, 1);
    r = Stavek(J(), {gpo, gve});
    ASSERT_EQ(r.sprejetih, 2) << p.l16;
    EXPECT_EQ(r.stanje->varianta, p.varianta) << p.l16;
    EXPECT_EQ(r.stanje->vrstaPovedka, 1);
    EXPECT_EQ(r.stanje->cleni[4], 1);
    EXPECT_EQ(Besedilo(*r.stanje), "(*PVD:(-GPO:" + ListEnote(J(), gpo, -1, 0) +
                                       ")),(0PVD:(-GGL:" + ListEnote(J(), gve, -1, 1) + "))");
  }
  // After an auxiliary of another kind a copula is refused.
  EXPECT_EQ(Stavek(J(), {Enota("GPO", "", "-xb"), gve}).sprejetih, 1);
}

TEST_F(Glagoli, ClashingCopulaIsTakenAtACost) {
  struct Primer {
    uint8_t vrsta;
    int64_t razlika;
  } primeri[] = {{0, -10000000}, {4, -300000000}};
  for (const Primer &p : primeri) {
    // The clause already holds 'z', so the copula with "z" agrees and the one with "m" clashes.
    // Subtracting the two scores cancels whatever both runs pay alike and leaves the price of the
    // clash: 10,000,000 in kind 0 and 300,000,000 in kind 4.
    int64_t ocene[2];
    for (int k = 0; k < 2; ++k) {
      auto s = NovoStanjeStavka(J());
      s->crke[0] = 'z';
      s->vrstaClena = p.vrsta;
      auto r = Stavek(J(), {Enota("GVE", k ? "m" : "z", "", 2)}, s.get());
      ASSERT_EQ(r.sprejetih, 1);
      ocene[k] = r.stanje->ocena;
      EXPECT_EQ(r.stanje->vrstaClena, 0);
    }
    EXPECT_EQ(ocene[1] - ocene[0], p.razlika) << int(p.vrsta);
  }
}

TEST_F(Glagoli, NegatedAuxiliaryAndMainVerbOfKindO) {
  // The two units differ in letter 22 alone, where 'n' marks the negated one. It shows in the text
  // as ';' where the plain node has ':'.
  const int32_t da = Enota("GPO", "", "--b", 1), ne = Enota("GPO", "", "--b----n", 1);
  auto a = Stavek(J(), {da}), b = Stavek(J(), {ne});
  ASSERT_EQ(a.sprejetih, 1);
  ASSERT_EQ(b.sprejetih, 1);
  EXPECT_EQ(b.stanje->ocena - a.stanje->ocena, -10000000);
  EXPECT_EQ(Besedilo(*b.stanje).substr(0, 12), "(*PVD:(-GPO;");
  // Letter 19 'o' costs whatever kind it leaves.
  for (const char *vrste : {"-g", "--", "-r"}) {
    auto x = Stavek(J(), {Enota("GOS", "", vrste, 2)});
    auto y = Stavek(J(), {Enota("GOS", "", std::string(vrste) + "--o", 2)});
    ASSERT_EQ(x.sprejetih + y.sprejetih, 2) << vrste;
    EXPECT_EQ(y.stanje->ocena - x.stanje->ocena, -10000000) << vrste;
  }
}

TEST_F(Glagoli, FiniteVerbKinds) {
  // Letter 16 gives the base kind and later letters change it. Letter 18 'd' adds 128, so 'x',
  // which is 1, becomes 129. Letter 19 'a' adds 24 to 'x' and 'r' but nothing to 'g': "-x-da" is 1
  // + 128 + 24 = 153. Letter 19 'o' turns 'x' into 20, or 148 with 'd', and leaves 'r' at 2.
  struct Primer {
    const char *vrste;  // letters 15 to 19
    int32_t povedek;    // -1 refused
  } primeri[] = {
      {"-g", 4},      {"-k", 6},     {"-o", 7},     {"-p", 3},      {"-r", 2},     {"-a", 8},
      {"-x", 1},      {"-x-d", 129}, {"-r-d", 130}, {"-x--a", 25},  {"-r--a", 26}, {"-x-da", 153},
      {"-r-da", 154}, {"-g--a", 4},  {"-x--o", 20}, {"-x-do", 148}, {"-r--o", 2},
  };
  for (const Primer &p : primeri) {
    auto r = Stavek(J(), {Enota("GOS", "", p.vrste, 2)});
    ASSERT_EQ(r.sprejetih, 1) << p.vrste;
    EXPECT_EQ(r.stanje->vrstaPovedka, p.povedek) << p.vrste;
  }
  // The auxiliary's kind and its own kind of the finite verb.
  struct Pomozni {
    char l17;
    int32_t pomozni;  // 0 refused
  } pomozni[] = {{'b', 1}, {'d', 2}, {'h', 3},  {'c', 4},  {'w', 5}, {'g', 6}, {'l', 7},
                 {'i', 8}, {'z', 9}, {'e', 10}, {'p', 64}, {'x', 0}, {'-', 0}};
  for (const Pomozni &p : pomozni) {
    auto r = Stavek(J(), {Enota("GPO", "", std::string("-h") + p.l17)});
    ASSERT_EQ(r.sprejetih, p.pomozni ? 1 : 0) << p.l17;
    if (p.pomozni) {
      EXPECT_EQ(r.stanje->cleni[1], p.pomozni) << p.l17;
      EXPECT_EQ(r.stanje->vrstaPovedka, 8);
    }
  }
  // 'p' needs no infinitive yet.
  auto s = NovoStanjeStavka(J());
  s->cleni[2] = 2;
  EXPECT_EQ(Stavek(J(), {Enota("GPO", "", "--p")}, s.get()).sprejetih, 0);
  EXPECT_EQ(Stavek(J(), {Enota("GPO", "", "--b")}, s.get()).sprejetih, 1);
}

TEST_F(Glagoli, VoiceOfTheMainVerb) {
  // pomozniPrej is cleni[1] before the verb; 64 is what an auxiliary with letter 17 'p' leaves
  // there. A main verb with 'p' gives naklon 1 without it and 2 with it, and uses it up by setting
  // cleni[1] to 0. 'd' and 'n' are refused behind the 64, and a verb with '-' leaves it standing.
  struct Primer {
    char l17;
    uint8_t pomozniPrej;
    int32_t naklon;  // -1 refused
    uint8_t pomozniPotem;
  } primeri[] = {{'p', 0, 1, 0},   {'p', 64, 2, 0},  {'d', 0, 1, 0},  {'n', 0, 2, 0},
                 {'d', 64, -1, 0}, {'n', 64, -1, 0}, {'-', 64, 0, 64}};
  for (const Primer &p : primeri) {
    auto s = NovoStanjeStavka(J());
    s->cleni[1] = p.pomozniPrej;
    auto r = Stavek(J(), {Enota("GOS", "", std::string("-g") + p.l17, 2)}, s.get());
    ASSERT_EQ(r.sprejetih, p.naklon >= 0 ? 1 : 0) << p.l17 << int(p.pomozniPrej);
    if (p.naklon < 0) continue;
    EXPECT_EQ(r.stanje->naklon, p.naklon) << p.l17;
    EXPECT_EQ(r.stanje->cleni[1], p.pomozniPotem) << p.l17;
  }
}

TEST_F(Glagoli, NegationOnce) {
  // Letter 15 'd' of an auxiliary and letter 18 'd' of a copula negate.
  auto r = Stavek(J(), {Enota("GPO", "", "dxd")});
  ASSERT_EQ(r.sprejetih, 1);
  EXPECT_TRUE(r.stanje->zastavice & STAVEK_ZANIKAN);
  // The second negation is what refuses this copula: on the next line the same copula follows an
  // auxiliary without 'd' in letter 15, and both units are taken.
  EXPECT_EQ(Stavek(J(), {Enota("GPO", "", "dxd"), Enota("GVE", "", "---d", 2)}).sprejetih, 1);
  EXPECT_EQ(Stavek(J(), {Enota("GPO", "", "-xd"), Enota("GVE", "", "---d", 2)}).sprejetih, 2);
  auto s = NovoStanjeStavka(J());
  s->zastavice = STAVEK_ZANIKAN;
  EXPECT_EQ(Stavek(J(), {Enota("GOS", "", "dg", 2)}, s.get()).sprejetih, 0);
  EXPECT_EQ(Stavek(J(), {Enota("GOS", "", "-g", 2)}, s.get()).sprejetih, 1);
}

TEST_F(Glagoli, PendingParticipleNeedsALaterUnit) {
  // The auxiliary at word 1 leans on a unit behind it whose frame has the
  // argument kind of the form letter ('n': 14 or 32).
  auto Nosilec = [&](const char *koda, int32_t vrsta) {
    const int32_t k = Enota(koda, "", "", 2);
    T_ENOTA &x = J().enote[k];
    x.imaPomenskePodatke = 1;
    std::memset(&x.pomenskiPodatki, 0, sizeof x.pomenskiPodatki);
    x.pomenskiPodatki.stevilo = 2;
    x.pomenskiPodatki.drugiBajti[0] = 1;
    // The kind sits in the second of two arguments, behind a 1, so a match must look past the
    // first argument.
    x.pomenskiPodatki.drugiBajti[1] = static_cast<uint8_t>(vrsta);
  };
  struct Primer {
    const char *koda;
    int32_t vrsta;
    bool sprejeta;
  } primeri[] = {{"GDE", 14, true},  {"PRS", 32, true},  {"PRV", 14, true},
                 {"GDE", 15, false}, {"GOS", 14, false}, {nullptr, 0, false}};
  for (const Primer &p : primeri) {
    // The sentence is set anew for each case so that a carrier added for an earlier row cannot
    // satisfy a later one; the last three rows expect a refusal.
    o.Poved("ona|Zotzei je|Gvpste kuhala|Ggdzei kosilo|Sosei");
    const int32_t gpo = Enota("GPO", "", "-xb");
    if (p.koda) Nosilec(p.koda, p.vrsta);
    J().delovnaPoved->konec = 4;
    auto s = NovoStanjeStavka(J());
    s->sklon1 = 'n';
    EXPECT_EQ(Stavek(J(), {gpo}, s.get()).sprejetih, p.sprejeta ? 1 : 0) << (p.koda ? p.koda : "none");
    // Not with an infinitive, and not for the form letter 'r'.
    s->cleni[2] = 1;
    EXPECT_EQ(Stavek(J(), {gpo}, s.get()).sprejetih, 1);
    s->cleni[2] = 0;
    s->sklon1 = 'r';
    EXPECT_EQ(Stavek(J(), {gpo}, s.get()).sprejetih, 1);
  }
}

TEST_F(Glagoli, AuxiliaryScoresInSlovenian) {
  // Some rows differ in one field only. The first two show that vrstaOsebka 1 costs 205,000,000
  // where 2 costs nothing, the fourth and fifth that the 5,000,000 depends on cleni[5], and the
  // last two that a VPRv node costs 100,000,000 when written with '*' and nothing with '-'.
  struct Primer {
    uint8_t glagolov, pdo, nedolocnik, tip;
    uint32_t zastavice;
    uint8_t veznik, stanje, povedek;
    const char *besedilo;
    int64_t ocena;
  } primeri[] = {
      {3, 1, 2, 1, 0, 0, 0, 0, "", -200000000 - 5000000},
      {3, 1, 2, 2, 0, 0, 0, 0, "", 0},
      {2, 1, 0, 0, 0x100000, 0, 0, 0, "", -5100000},
      {2, 1, 0, 5, 0, 0, 0, 0, "", -5000000},
      {2, 0, 0, 5, 0, 0, 0, 0, "", 0},
      {0, 0, 0, 0, 0x4, 'k', 0x01, 0, "", -90000000},
      {2, 1, 0, 0, 0, 0, 0, 'v', "(*VPRv:)", -100000000},
      {2, 1, 0, 0, 0, 0, 0, 'v', "(-VPRv:)", 0},
  };
  for (const Primer &p : primeri) {
    auto s = NovoStanjeStavka(J());
    s->steviloGlagolov = p.glagolov;
    s->cleni[5] = p.pdo;
    s->cleni[2] = p.nedolocnik;
    s->vrstaOsebka = p.tip;
    s->zastavice = p.zastavice;
    s->crkaStavka = p.veznik;
    s->stanje = p.stanje;
    s->crkaPovedka = p.povedek;
    DodajBesediloStavka(*s, p.besedilo);
    auto r = Stavek(J(), {Enota("GPO", "", "-xb")}, s.get());
    ASSERT_EQ(r.sprejetih, 1) << p.besedilo << int(p.glagolov);
    // A later verb costs nothing here.
    EXPECT_EQ(r.stanje->ocena, p.ocena) << int(p.glagolov) << " " << int(p.tip) << " " << p.besedilo;
  }
}

// The mark on segment 0 bars the main verb from a clause without a stage. With tipStavka 1 the
// same unit passes, although the segment is still marked.
TEST_F(Glagoli, MainVerbRefusedWhereOnlyParticiplesStand) {
  J().steviloSegmentov = 1;
  J().segmenti[0].samoDeleznikov = 1;
  const int32_t gos = Enota("GOS", "", "-g", 2);
  EXPECT_EQ(Stavek(J(), {gos}).sprejetih, 0);
  auto s = NovoStanjeStavka(J());
  s->tipStavka = 1;
  EXPECT_EQ(Stavek(J(), {gos}, s.get()).sprejetih, 1);
}

}  // namespace
