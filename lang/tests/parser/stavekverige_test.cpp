// Chains of non-finite verb forms in a clause: the two-part form, the unit
// that waits for its complement, the chain continued through a stage or by
// its expected letter, and the second valency frame.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "lang/parser/stavekenote.h"
#include "lang/parser/stopnje.h"
#include "lang/tests/support/enotepomoc.h"
#include "lang/tests/support/stanjapomoc.h"
#include "lang/tests/support/stavekpomoc.h"
#include "lang/tests/support/zakljucekpomoc.h"

namespace {

class Verige : public ::testing::Test {
 protected:
  void SetUp() override {
    SlovenskoJedro(o);
    o.Poved("bo|Gp-pe treba|Rsn iti|Ggnn delat|Ggnm gledati|Ggnn");
  }
  JzAnaliza1 &J() { return *o.jedro; }
  int32_t Enota(const std::string &koda, const std::string &crke, const std::string &vrste, int32_t w) {
    return DodajEnoto(J(), OpisEnote(koda, crke, vrste), w, {IndeksBranja(J(), w, 0)});
  }
  void Okvir(int32_t k, int32_t n) { NastaviOkvir(J(), k, n); }
  JzOkoljeEnot o;
};

TEST_F(Verige, TwoPartForm) {
  const int32_t gnp = Enota("GNP", "", "n", 1), gnl = Enota("GNL", "", "", 2);
  auto r = Stavek(J(), {gnp});
  ASSERT_EQ(r.sprejetih, 1);
  EXPECT_EQ(r.stanje->sklon1, 'N');
  EXPECT_EQ(Besedilo(*r.stanje), "(*PVD:(-GNPn:" + ListEnote(J(), gnp, -1, 0) + "))");
  r = Stavek(J(), {gnp, gnl});
  ASSERT_EQ(r.sprejetih, 2);
  EXPECT_EQ(r.stanje->sklon1, 'n');
  EXPECT_NE(Besedilo(*r.stanje).find(",(0PVD:(-GNLn:" + ListEnote(J(), gnl, -1, 1) + "))"),
            std::string::npos);
  // Without a frame the valency flags are those of a verb without one.
  EXPECT_EQ(r.stanje->zastaviceVezljivosti, 115);
  // No open form waits: refused.
  EXPECT_EQ(Stavek(J(), {gnl}).sprejetih, 0);
  EXPECT_EQ(Stavek(J(), {gnp, gnl, Enota("GNL", "", "", 3)}).sprejetih, 2);
  // With a frame the pair ends as 'n' and 'n'.
  JzTestnaZbirka::T_PODATKIVZORCA pomen;
  o.Poved("bo|Gp-pe treba|Rsn iti|Ggnn/" + std::to_string(o.zbirka.DodajPodatkeVzorca(pomen)) +
          " delat|Ggnm gledati|Ggnn");
  const int32_t gnp2 = Enota("GNP", "", "n", 1), gnl2 = Enota("GNL", "", "", 2);
  // Flag 1 of its member step needs an object in the frame.
  Okvir(gnl2, 1);
  J().enote[gnl2].pomenskiPodatki.drugiBajti[0] = 8;
  r = Stavek(J(), {gnp2, gnl2});
  ASSERT_EQ(r.sprejetih, 2);
  EXPECT_EQ(r.stanje->sklon2, 'n');
  EXPECT_EQ(r.stanje->sklon1, 'n');
  EXPECT_EQ(r.stanje->lastnikiSeznamov[1], gnl2 + 1);
  // A required letter other than the unit's refuses it.
  auto s = NovoStanjeStavka(J());
  s->sklon2 = 't';
  EXPECT_EQ(Stavek(J(), {gnp2}, s.get()).sprejetih, 0);
}

TEST_F(Verige, UnitThatWaitsForItsComplement) {
  const int32_t gnt = Enota("GNT", "", "n", 1), gnd = Enota("GND", "", "n", 2);
  auto s = NovoStanjeStavka(J());
  s->oblika = 0x41;
  auto r = Stavek(J(), {gnt}, s.get());
  ASSERT_EQ(r.sprejetih, 1);
  EXPECT_EQ(Besedilo(*r.stanje), "(*PVD:(-GNTn:" + ListEnote(J(), gnt, -1, 0) + "))");
  EXPECT_EQ(r.stanje->vrstaClena, 25);
  EXPECT_EQ(r.stanje->oblika, 0x41);
  // Kind 25 takes the 'n' form, which clears it.
  r = Stavek(J(), {gnt, gnd});
  ASSERT_EQ(r.sprejetih, 2);
  EXPECT_EQ(r.stanje->vrstaClena, 0);
  EXPECT_NE(Besedilo(*r.stanje).find(",(0PVD:(-GNDn:" + ListEnote(J(), gnd, -1, 2) + "))"),
            std::string::npos);
  EXPECT_EQ(Stavek(J(), {gnt, Enota("GND", "", "t", 2)}).sprejetih, 1);
  EXPECT_EQ(Stavek(J(), {gnt, Enota("GOS", "", "-g", 2)}).sprejetih, 1);
  // Other letters.
  EXPECT_EQ(Stavek(J(), {Enota("GNT", "", "t", 1)}).stanje->vrstaClena, 24);
  EXPECT_EQ(Stavek(J(), {Enota("GNT", "", "d", 1)}).sprejetih, 0);
  // A full adverbial slot t costs.
  s = NovoStanjeStavka(J());
  s->prislovnaMestaT[0] = 1;
  EXPECT_EQ(Stavek(J(), {gnt}, s.get()).stanje->ocena, -100000000);
}

TEST_F(Verige, ChainThroughTheStage) {
  const int32_t gnd = Enota("GND", "", "n", 2);
  auto s = NovoStanjeStavka(J());
  s->tipStavka = 1;
  auto r = Stavek(J(), {gnd}, s.get());
  ASSERT_EQ(r.sprejetih, 1);
  EXPECT_EQ(Besedilo(*r.stanje), "(0PVD:(-GGL:" + ListEnote(J(), gnd, -1, 2) + "))");
  EXPECT_EQ(r.stanje->tipStavka, VrsticaStopnje(1)[STOPNJA_STOLPEC_GND]);
  EXPECT_EQ(r.stanje->sklon1, 0);
  // Only 'n' there, and not behind a pending particle.
  EXPECT_EQ(Stavek(J(), {Enota("GND", "", "t", 2)}, s.get()).sprejetih, 0);
  s->oblika = 0x41;
  EXPECT_EQ(Stavek(J(), {gnd}, s.get()).sprejetih, 0);
  // A waiting unit needs the stage's column for its letter.
  s = NovoStanjeStavka(J());
  s->tipStavka = 1;
  r = Stavek(J(), {Enota("GNT", "", "n", 1)}, s.get());
  ASSERT_EQ(r.sprejetih, 1);
  EXPECT_EQ(r.stanje->tipStavka, 1);
}

TEST_F(Verige, ChainByItsExpectedLetter) {
  // After a verb the chain takes only the letter its frame asked for.
  auto s = NovoStanjeStavka(J());
  s->cleni[0] = 1;
  s->sklon2 = 'n';
  EXPECT_EQ(Stavek(J(), {Enota("GND", "", "t", 2)}, s.get()).sprejetih, 0);
  auto r = Stavek(J(), {Enota("GND", "", "n", 2)}, s.get());
  ASSERT_EQ(r.sprejetih, 1);
  EXPECT_EQ(r.stanje->sklon1, 'n');
  // The second chain once the first has its form.
  s->sklon1 = 'n';
  s->sklon2b = 'z';
  r = Stavek(J(), {Enota("GND", "", "z", 3)}, s.get());
  ASSERT_EQ(r.sprejetih, 1);
  EXPECT_EQ(r.stanje->sklon1b, 'z');
  EXPECT_EQ(r.stanje->sklon1, 'n');
  // No chain unit while an upper-case form waits.
  s = NovoStanjeStavka(J());
  s->sklon1 = 'N';
  EXPECT_EQ(Stavek(J(), {Enota("GND", "", "n", 2)}, s.get()).sprejetih, 0);
}

TEST_F(Verige, SecondValencyFrame) {
  const int32_t gpr = Enota("GPR", "", "", 0);
  EXPECT_EQ(Stavek(J(), {gpr}).sprejetih, 0);  // no frame
  Okvir(gpr, 1);
  auto s = NovoStanjeStavka(J());
  T_PoDaTkIpReDlOgE *prvi = s->podrocja[0], *drugi = s->podrocja[1];
  s->lastnikiSeznamov[0] = 7;
  auto r = Stavek(J(), {gpr}, s.get());
  ASSERT_EQ(r.sprejetih, 1);
  EXPECT_EQ(Besedilo(*r.stanje), "(0PVD:(-GPR:" + ListEnote(J(), gpr, -1, 1) + "))");
  EXPECT_EQ(r.stanje->sklon1, 'r');
  EXPECT_EQ(r.stanje->sklon2, 'r');
  EXPECT_EQ(r.stanje->lastnikiSeznamov[0], gpr + 1);
  EXPECT_EQ(r.stanje->lastnikiSeznamov[1], 7);
  EXPECT_EQ(r.stanje->podrocja[0], drugi);
  EXPECT_EQ(r.stanje->podrocja[1], prvi);
  EXPECT_EQ(r.stanje->podrocja[0]->stevilo, 1);
  // The caller's lists stay where they were.
  EXPECT_EQ(s->podrocja[0], prvi);
  EXPECT_EQ(Stavek(J(), {gpr, gpr}).sprejetih, 1);
  // A list 2 that is owned is not overwritten.
  s->lastnikiSeznamov[1] = 3;
  EXPECT_EQ(Stavek(J(), {gpr}, s.get()).sprejetih, 0);
  // Nor when the agreement clashes.
  const int32_t z = Enota("GPR", "z", "", 0);
  Okvir(z, 1);
  s = NovoStanjeStavka(J());
  s->crke[0] = 'm';
  EXPECT_EQ(Stavek(J(), {z}, s.get()).sprejetih, 0);
  EXPECT_EQ(s->crke[0], 'm');
}

}  // namespace
