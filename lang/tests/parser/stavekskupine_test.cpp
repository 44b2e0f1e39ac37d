// Verb-group units of a clause: reflexive units twice per letter, the
// second auxiliary, units after the finite verb, the repeated lemma, and
// the unit that may stand once per clause.
#include <gtest/gtest.h>

#include <string>

#include "lang/parser/stavekenote.h"
#include "lang/parser/stopnje.h"
#include "lang/tests/support/enotepomoc.h"
#include "lang/tests/support/stanjapomoc.h"
#include "lang/tests/support/stavekpomoc.h"
#include "lang/tests/support/zakljucekpomoc.h"

namespace {

// Drives verb-group units through the clause search over one fixed Slovenian sentence and checks
// how many are accepted, the text they write and the state they leave. Enota ties a new unit to
// the first reading of a word, and Stavek tries a list of such units in the given order. Where a
// rule depends on what came before, the test either puts the earlier units in the list or prepares
// a state by hand and passes it as the start. Accepted units are then judged by their node text,
// their counters and their cost.
class SkupineGlagola : public ::testing::Test {
 protected:
  void SetUp() override {
    SlovenskoJedro(o);
    // The tests address words by position from 0. Word 4 has the lemma of word 0 and word 5 has
    // another, which RepeatedLemma depends on.
    o.Poved("vzame|vzeti+Ggnste----p se|Zp si|Zp ne|L vzeti|vzeti+Ggnn dati|dati+Ggnn");
  }
  JzAnaliza1 &J() { return *o.jedro; }
  int32_t Enota(const std::string &koda, const std::string &crke, const std::string &vrste, int32_t w) {
    return DodajEnoto(J(), OpisEnote(koda, crke, vrste), w, {IndeksBranja(J(), w, 0)});
  }
  JzOkoljeEnot o;
};

TEST_F(SkupineGlagola, ReflexiveUnitsTwicePerLetter) {
  // Each call adds a new unit, so the one just made has index steviloEnot - 1.
  auto E = [&] { return Enota("GSE", "", "e", 1); };
  auto r = Stavek(J(), {E()});
  ASSERT_EQ(r.sprejetih, 1);
  EXPECT_EQ(Besedilo(*r.stanje), "(*PVD:(-GSEe:" + ListEnote(J(), J().steviloEnot - 1, -1, 0) + "))");
  EXPECT_EQ(r.stanje->cleni[6], 0x01);
  EXPECT_EQ(r.stanje->varianta, 3);
  r = Stavek(J(), {E(), E()});
  ASSERT_EQ(r.sprejetih, 2);
  // The first 'e' unit set 0x01 and the second adds 0x04, giving 0x05. A third is refused, while
  // 'i' units are counted apart from them.
  EXPECT_EQ(r.stanje->cleni[6], 0x05);
  EXPECT_EQ(Stavek(J(), {E(), E(), E()}).sprejetih, 2);
  const int32_t i = Enota("GSE", "", "i", 2);
  EXPECT_EQ(Stavek(J(), {E(), i, i, E()}).sprejetih, 4);
  EXPECT_EQ(Stavek(J(), {E(), i, i, i}).sprejetih, 3);
  const int32_t z = Enota("GSE", "", "z", 2);
  // Index i was accepted twice above, so reusing a unit is no ground for refusal; letter 'z'
  // simply has room for one.
  EXPECT_EQ(Stavek(J(), {z, z}).sprejetih, 1);
  EXPECT_EQ(Stavek(J(), {Enota("GSE", "", "x", 2)}).sprejetih, 0);
}

TEST_F(SkupineGlagola, ReflexiveUnitsMoveTheStage) {
  int32_t z = 0;
  // Takes the first stage whose row has a transition for the unit and which exists in Slovenian,
  // so the test follows the stage table. If none is found, z stays 0 and the assertion below ends
  // the test.
  for (int32_t t = 1; t <= 100 && !z; ++t)
    if (StopnjaImaPrehod(t, STOPNJA_STOLPEC_GSE) && StopnjaVJeziku(t, TJT_JEZIK_SL)) z = t;
  ASSERT_NE(z, 0);
  auto s = NovoStanjeStavka(J());
  s->tipStavka = static_cast<uint8_t>(z);
  auto r = Stavek(J(), {Enota("GSE", "", "e", 1)}, s.get());
  ASSERT_EQ(r.sprejetih, 1);
  EXPECT_EQ(r.stanje->tipStavka, VrsticaStopnje(z)[STOPNJA_STOLPEC_GSE]);
  // Row 1 has no column for it.
  s->tipStavka = 1;
  EXPECT_EQ(Stavek(J(), {Enota("GSE", "", "e", 1)}, s.get()).sprejetih, 0);
}

TEST_F(SkupineGlagola, SecondAuxiliary) {
  struct Primer {
    char l15;
    int32_t vrsta;  // 0 refused
  } primeri[] = {{'l', 1}, {'t', 2}, {'i', 3}, {'d', 4}, {'n', 5},
                 {'g', 6}, {'w', 7}, {'e', 8}, {'h', 9}, {'x', 0}};
  for (const Primer &p : primeri) {
    const int32_t u = Enota("GDB", "", std::string(1, p.l15), 4);
    auto r = Stavek(J(), {u});
    ASSERT_EQ(r.sprejetih, p.vrsta ? 1 : 0) << p.l15;
    if (!p.vrsta) continue;
    EXPECT_EQ(r.stanje->cleni[3], p.vrsta);
    // The unit's code is GDB but its node is written as GPO; the letter survives only as the
    // number in cleni[3], such as 4 for 'd'.
    EXPECT_EQ(Besedilo(*r.stanje), "(*PVD:(*GPO:" + ListEnote(J(), u, -1, 1) + "))");
  }
  EXPECT_EQ(Stavek(J(), {Enota("GDB", "", "l", 4), Enota("GDB", "", "l", 5)}).sprejetih, 1);
  EXPECT_EQ(Stavek(J(), {Enota("GVE", "", "", 0), Enota("GDB", "", "l", 4)}).sprejetih, 1);
  auto s = NovoStanjeStavka(J());
  s->oblika = 0x41;
  EXPECT_EQ(Stavek(J(), {Enota("GDB", "", "l", 4)}, s.get()).sprejetih, 0);
}

TEST_F(SkupineGlagola, UnitsAfterTheFiniteVerb) {
  const int32_t gpt = Enota("GPT", "", "", 3);
  // A fresh state has no finite verb, so the unit is refused; vrstaPovedka = 1 below is what
  // admits it.
  EXPECT_EQ(Stavek(J(), {gpt}).sprejetih, 0);
  auto s = NovoStanjeStavka(J());
  s->vrstaPovedka = 1;
  auto r = Stavek(J(), {gpt}, s.get());
  ASSERT_EQ(r.sprejetih, 1);
  EXPECT_EQ(r.stanje->stanje & 0x40, 0x40);
  EXPECT_EQ(Besedilo(*r.stanje), "(*PVD:(-GPT:" + ListEnote(J(), gpt, -1, 1) + "))");
  EXPECT_EQ(Stavek(J(), {gpt, Enota("GPT", "", "", 3)}, s.get()).sprejetih, 1);
  // A frame that leaves valency bit 0x40 (as a verb without one does)
  // refuses it.
  s->zastaviceVezljivosti = 0x40;
  EXPECT_EQ(Stavek(J(), {gpt}, s.get()).sprejetih, 0);
  EXPECT_EQ(Stavek(J(), {Enota("GOS", "", "-g", 0), gpt}).sprejetih, 1);
}

TEST_F(SkupineGlagola, RepeatedLemma) {
  // The main verb's reading (letter 10 'p') leaves its lemma for the unit.
  const int32_t gos = Enota("GOS", "", "-g", 0);
  const int32_t ista = Enota("GDX", "", "", 4), druga = Enota("GDX", "", "", 5);
  auto r = Stavek(J(), {gos});
  ASSERT_EQ(r.sprejetih, 1);
  EXPECT_NE(r.stanje->zapomnjenaLema, 0u);
  r = Stavek(J(), {gos, ista});
  ASSERT_EQ(r.sprejetih, 2);
  // Accepting the unit uses up the remembered lemma, so a second one finds nothing to match.
  EXPECT_EQ(r.stanje->zapomnjenaLema, 0u);
  EXPECT_NE(Besedilo(*r.stanje).find(",(*PVD:(*GPT:" + ListEnote(J(), ista, -1, 1) + "))"),
            std::string::npos);
  EXPECT_EQ(Stavek(J(), {gos, ista, ista}).sprejetih, 2);
  EXPECT_EQ(Stavek(J(), {gos, druga}).sprejetih, 1);
  EXPECT_EQ(Stavek(J(), {ista}).sprejetih, 0);
  // A pending particle refuses it outside German.
  auto s = NovoStanjeStavka(J());
  s->vrstaPovedka = 1;
  // Storing word 4's own lemma makes the match hold, so that only the form and the language decide
  // the two results below.
  s->zapomnjenaLema = J().vhod->oznake[IndeksBranja(J(), 4, 0)].idLeme;
  s->oblika = 0x41;
  EXPECT_EQ(Stavek(J(), {ista}, s.get()).sprejetih, 0);
  J().jezik = TJT_JEZIK_DE;
  EXPECT_EQ(Stavek(J(), {ista}, s.get()).sprejetih, 1);
}

TEST_F(SkupineGlagola, OnceAClauseUnit) {
  const int32_t gne = Enota("GNE", "", "", 3);
  auto r = Stavek(J(), {gne});
  ASSERT_EQ(r.sprejetih, 1);
  EXPECT_EQ(Besedilo(*r.stanje), "(*PVD:(-GNE:" + ListEnote(J(), gne, -1, 0) + "))");
  EXPECT_TRUE(r.stanje->zastavice & STAVEK_ZANIKAN);
  EXPECT_EQ(Stavek(J(), {gne, Enota("GNE", "", "", 3)}).sprejetih, 1);
  // Kind and form before the unit, then both after it and the cost. Kind 4 with form 0 becomes
  // kind 5 at a cost of 10000000, kind 0 loses its form 0x41, and kind 25 keeps the same form.
  struct Primer {
    uint8_t vrsta, oblika;
    int32_t potem, oblikaPotem;  // -1 refused
    int64_t ocena;
  } primeri[] = {{0, 0x41, 0, 0, 0},      {4, 0, 5, 0, -10000000}, {5, 0x41, 5, 0, 0}, {31, 0, 24, 0, 0},
                 {25, 0x41, 25, 0x41, 0}, {26, 0, 26, 0, 0},       {6, 0, -1, 0, 0},   {17, 0, -1, 0, 0}};
  for (const Primer &p : primeri) {
    auto s = NovoStanjeStavka(J());
    s->vrstaClena = p.vrsta;
    s->oblika = p.oblika;
    r = Stavek(J(), {gne}, s.get());
    // The cast makes a failure print the kind as a number, since a uint8_t would be streamed as a
    // character.
    ASSERT_EQ(r.sprejetih, p.potem >= 0 ? 1 : 0) << int(p.vrsta);
    if (p.potem < 0) continue;
    EXPECT_EQ(r.stanje->vrstaClena, p.potem) << int(p.vrsta);
    EXPECT_EQ(r.stanje->oblika, p.oblikaPotem) << int(p.vrsta);
    EXPECT_EQ(r.stanje->ocena, p.ocena) << int(p.vrsta);
  }
  // After a pending participle and a finite verb.
  auto s = NovoStanjeStavka(J());
  s->sklon1 = 'n';
  s->vrstaPovedka = 1;
  EXPECT_EQ(Stavek(J(), {gne}, s.get()).stanje->ocena, -50000000);
}

}  // namespace
