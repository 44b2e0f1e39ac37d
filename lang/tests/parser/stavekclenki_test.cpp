// The clause units that are not verbs: the nominal predicate and its
// complement form, particles that leave the clause open or expecting
// punctuation, the PVP kinds, and adverbials in their slots.
#include <gtest/gtest.h>

#include <string>

#include "lang/parser/stavekenote.h"
#include "lang/tests/support/enotepomoc.h"
#include "lang/tests/support/stanjapomoc.h"
#include "lang/tests/support/stavekpomoc.h"
#include "lang/tests/support/zakljucekpomoc.h"

namespace {

// The sentence has six words, numbered from 0: "pa" is 3, "je" is 4 and "vesel" is 5. The tests
// place their units by these numbers.
class Clenki : public ::testing::Test {
 protected:
  void SetUp() override {
    SlovenskoJedro(o);
    o.Poved("sploh|Rsn ne|L in|Vp pa|L je|Gvpste vesel|Ppnmein");
    // The adverbial tests depend on this: with imaEnoteI at zero an "m-i" adverbial is refused, as
    // the end of AdverbialSlots shows.
    J().imaEnoteI = J().imaEnoteT = 1;
  }
  JzAnaliza1 &J() { return *o.jedro; }
  // The unit covers one word and takes that word's first reading. Its code is set freely and need
  // not suit the word, so an OPR may stand on "je".
  int32_t Enota(const std::string &koda, const std::string &crke, const std::string &vrste, int32_t w = 5) {
    return DodajEnoto(J(), OpisEnote(koda, crke, vrste), w, {IndeksBranja(J(), w, 0)});
  }
  // Covers w and the word after it, so w may be at most 4 in this sentence.
  int32_t Dvobesedna(const std::string &koda, const std::string &vrste, int32_t w) {
    return DodajEnoto(J(), OpisEnote(koda, "", vrste), w,
                      {IndeksBranja(J(), w, 0), IndeksBranja(J(), w + 1, 0)});
  }
  JzOkoljeEnot o;
};

TEST_F(Clenki, NominalPredicate) {
  // Alone: the predicative node, and the verb still to come costs.
  const int32_t prv = Enota("PRV", "m-i", "o-p");
  auto r = Stavek(J(), {prv});
  ASSERT_EQ(r.sprejetih, 1);
  EXPECT_EQ(Besedilo(*r.stanje), "(0POD:(-PFR:(-DPF:(-PRVo:" + ListEnote(J(), prv, -1, 2) + "))))");
  EXPECT_EQ(r.stanje->stanje, 0x81);
  EXPECT_EQ(r.stanje->ocena, -40000);
  // The unit's first letter goes to two places, the start of crke and the position
  // DOLZINA_CRK_STAVKA. The genitive form in the next test fills only the second.
  EXPECT_EQ(r.stanje->crke[0], 'm');
  EXPECT_EQ(r.stanje->crke[DOLZINA_CRK_STAVKA], 'm');
  // Once only.
  EXPECT_EQ(Stavek(J(), {prv, Enota("PRV", "", "o-p")}).sprejetih, 1);
  // After a verb whose frame waits for it: the chain's letter comes back.
  auto s = NovoStanjeStavka(J());
  // Builds by hand the state a verb would leave: an owned first list and sklon1 'N' while the
  // frame waits. Accepting the unit turns sklon1 into 'n', and the -40000 of the case without a
  // verb is gone.
  s->lastnikiSeznamov[0] = 1;
  s->sklon2 = 'n';
  s->sklon1 = 'N';
  s->vrstaPovedka = 1;
  r = Stavek(J(), {prv}, s.get());
  ASSERT_EQ(r.sprejetih, 1);
  // The 25 characters are the node heads up to the unit itself; the list after them is not
  // compared. The outer node is now NPD, where the clause without a verb had POD.
  EXPECT_EQ(Besedilo(*r.stanje).substr(0, 25), "(0NPD:(-PFR:(-DPF:(-PRVo:");
  EXPECT_EQ(r.stanje->sklon1, 'n');
  EXPECT_EQ(r.stanje->ocena, 0);
  // The loop leaves sklon1 at 'r', and the check after it needs that: the same unit is accepted
  // once sklon2 is 'r' too.
  for (uint8_t oblika : {'n', 'r'}) {
    s->sklon1 = oblika;
    EXPECT_EQ(Stavek(J(), {prv}, s.get()).sprejetih, 0) << oblika;
  }
  s->sklon2 = 'r';
  EXPECT_EQ(Stavek(J(), {prv}, s.get()).sprejetih, 1);
  // The state is the one just accepted except for an owner in the second list slot, so that slot
  // alone causes the refusal.
  s->lastnikiSeznamov[1] = 2;
  EXPECT_EQ(Stavek(J(), {prv}, s.get()).sprejetih, 0);
}

TEST_F(Clenki, NominalPredicateCaseAndKinds) {
  // The rows vary the accepted pair "m-i" and "o-p". A third letter 'i', '-' or 'r' passes and 't'
  // does not; "mdr" fails where "m-r" passes, so the second letter counts too. Among the kinds, a
  // change in the first, second or third letter, or an added sixth, refuses the unit.
  struct Primer {
    const char *crke, *vrste;
    bool sprejeta;
  } primeri[] = {
      {"m-i", "o-p", true},  {"m--", "o-p", true},  {"m-r", "o-p", true},
      {"mdr", "o-p", false}, {"m-t", "o-p", false}, {"m-i", "x-p", false},
      {"m-i", "o-x", false}, {"m-i", "opp", false}, {"m-i", "o-p--r", false},
  };
  for (const Primer &p : primeri)
    EXPECT_EQ(Stavek(J(), {Enota("PRV", p.crke, p.vrste)}).sprejetih, p.sprejeta ? 1 : 0)
        << p.crke << " " << p.vrste;
  // A genitive predicative leaves the clause agreement alone.
  auto r = Stavek(J(), {Enota("PRV", "m-r", "o-p")});
  EXPECT_EQ(r.stanje->crke[0], 0);
  EXPECT_EQ(r.stanje->crke[DOLZINA_CRK_STAVKA], 'm');
  auto s = NovoStanjeStavka(J());
  // The same genitive unit was accepted above on a fresh state, so the clause letter 'r' is what
  // refuses it.
  s->crkaStavka = 'r';
  EXPECT_EQ(Stavek(J(), {Enota("PRV", "m-r", "o-p")}, s.get()).sprejetih, 0);
}

TEST_F(Clenki, ComplementForm) {
  const int32_t prs = Enota("PRS", "", "o-q");
  auto r = Stavek(J(), {prs});
  ASSERT_EQ(r.sprejetih, 1);
  EXPECT_EQ(Besedilo(*r.stanje), "(0PDOo:(-PRF:(-PRSo:" + ListEnote(J(), prs, -1, 2) + ")))");
  // The complement is recorded in cleni[5], the slot that later lets an adverbial join after a
  // count of three.
  EXPECT_EQ(r.stanje->cleni[5], 1);
  EXPECT_EQ(r.stanje->stanje, 0x80);
  EXPECT_EQ(Stavek(J(), {Enota("PRS", "", "o-p")}).sprejetih, 0);
  auto s = NovoStanjeStavka(J());
  // The two values share no bit, so each must refuse the unit by itself.
  for (uint8_t oblika : {0x80, 0x04}) {
    s->oblika = oblika;
    EXPECT_EQ(Stavek(J(), {prs}, s.get()).sprejetih, 0);
  }
  // Cleared so that the refusal below can come only from the owned list.
  s->oblika = 0;
  s->lastnikiSeznamov[0] = 1;
  EXPECT_EQ(Stavek(J(), {prs}, s.get()).sprejetih, 0);
}

TEST_F(Clenki, WeakParticleLeavesTheClauseOpen) {
  const int32_t pa = Enota("CLK", "", "d", 3);
  auto r = Stavek(J(), {pa});
  ASSERT_EQ(r.sprejetih, 1);
  EXPECT_EQ(Besedilo(*r.stanje), "(-CLE:" + ListEnote(J(), pa, -1, 1) + ")");
  EXPECT_EQ(r.stanje->oblika, 0x41);
  EXPECT_EQ(r.stanje->vrstaClena, 0);
  // The result counts accepted units: 1 means the adverbial was refused after the particle, while
  // 2 in the next check means the GOS unit joined it.
  EXPECT_EQ(Stavek(J(), {pa, Enota("OPR", "--d", "", 4)}).sprejetih, 1);
  EXPECT_EQ(Stavek(J(), {pa, Enota("GOS", "", "-g", 4)}).sprejetih, 2);
  // By its kind letter.
  struct Primer {
    const char *vrste;
    int32_t vrsta;  // -1 refused
  } primeri[] = {{"c", 14}, {"r", 18}, {"d", 0}, {"a", 0}, {"e", -1}, {"-------k", 11}};
  // An accepted 'd' or 'a' leaves kind 0, so refusal needs a value of its own, -1. The resulting
  // state is read only for accepted rows.
  for (const Primer &p : primeri) {
    r = Stavek(J(), {Enota("CLK", "", p.vrste, 3)});
    ASSERT_EQ(r.sprejetih, p.vrsta >= 0 ? 1 : 0) << p.vrste;
    if (p.vrsta >= 0) {
      EXPECT_EQ(r.stanje->vrstaClena, p.vrsta) << p.vrste;
    }
  }
  // A strong one gains and waits for punctuation, the pending sign clear.
  r = Stavek(J(), {Enota("CLK", "", "-------k", 3)});
  EXPECT_EQ(r.stanje->oblika, 0);
  EXPECT_EQ(r.stanje->ocena, 10000);
  // A weak 'a' after a copula costs instead of leaving the clause open.
  auto s = NovoStanjeStavka(J());
  // Both fields are set for the copula case. On a fresh state the same 'a' was accepted in the
  // loop above with kind 0.
  s->steviloGlagolov = 1;
  s->cleni[4] = 1;
  r = Stavek(J(), {Enota("CLK", "", "a", 3)}, s.get());
  EXPECT_EQ(r.stanje->oblika, 0);
  EXPECT_EQ(r.stanje->ocena, -10000);
}

TEST_F(Clenki, ParticleWordsAndKindB) {
  // Code and kind letter are the same in this check and the next; only the words covered differ,
  // so the words themselves decide.
  EXPECT_EQ(Stavek(J(), {Dvobesedna("CLK", "d", 0)}).sprejetih, 0);  // "sploh ne"
  EXPECT_EQ(Stavek(J(), {Dvobesedna("CLK", "d", 1)}).sprejetih, 1);  // "ne in"
  const int32_t in = Dvobesedna("CLK", "d", 2);                      // "in pa"
  auto r = Stavek(J(), {in});
  ASSERT_EQ(r.sprejetih, 1);
  // One word with the letter 'd' leaves kind 0, but this pair of words gives 19. The same pair is
  // refused once the clause has counted a verb.
  EXPECT_EQ(r.stanje->vrstaClena, 19);
  auto s = NovoStanjeStavka(J());
  s->steviloGlagolov = 1;
  EXPECT_EQ(Stavek(J(), {in}, s.get()).sprejetih, 0);
  // Kind 'b' writes nothing.
  r = Stavek(J(), {Enota("CLK", "", "b", 3)});
  ASSERT_EQ(r.sprejetih, 1);
  EXPECT_EQ(r.stanje->dolzinaBesedila, 0u);
  EXPECT_EQ(r.stanje->ocena, 10000000);
  // The language is read when the unit is added, so switching it here turns the gain into a cost.
  // Each test gets its own fixture, so the change does not spread to other tests.
  J().jezik = TJT_JEZIK_HR;
  EXPECT_EQ(Stavek(J(), {Enota("CLK", "", "b", 3)}).stanje->ocena, -1000000);
}

TEST_F(Clenki, PvpKinds) {
  // With kind 0 the unit leads to 4 without a verb and to 7 with one, at a cost of 100000. Kinds 6
  // and 17 reach 7 with a verb at no cost; kinds 4, 5 and 7 refuse it.
  struct Primer {
    uint8_t vrsta, glagolov;
    int32_t potem;  // -1 refused
    int64_t ocena;
  } primeri[] = {{0, 0, 4, 0}, {0, 1, 7, -100000}, {6, 1, 7, 0},  {17, 1, 7, 0},
                 {6, 0, 4, 0}, {4, 0, -1, 0},      {5, 1, -1, 0}, {7, 1, -1, 0}};
  for (const Primer &p : primeri) {
    auto s = NovoStanjeStavka(J());
    s->vrstaClena = p.vrsta;
    s->steviloGlagolov = p.glagolov;
    auto r = Stavek(J(), {Enota("PVP", "", "")}, s.get());
    ASSERT_EQ(r.sprejetih, p.potem >= 0 ? 1 : 0) << int(p.vrsta);
    if (p.potem < 0) continue;
    EXPECT_EQ(r.stanje->vrstaClena, p.potem) << int(p.vrsta);
    EXPECT_EQ(r.stanje->ocena, p.ocena) << int(p.vrsta);
    EXPECT_TRUE(r.stanje->zastavice & 0x4000);
  }
  auto s = NovoStanjeStavka(J());
  // The pending sign a weak particle leaves behind, here set by hand; a PVP unit cannot follow it.
  s->oblika = 0x41;
  EXPECT_EQ(Stavek(J(), {Enota("PVP", "", "")}, s.get()).sprejetih, 0);
}

TEST_F(Clenki, AdverbialSlots) {
  const int32_t t1 = Enota("OPR", "m-t", "", 4), t2 = Enota("OPR", "z-t", "", 5);
  auto r = Stavek(J(), {t1});
  ASSERT_EQ(r.sprejetih, 1);
  EXPECT_EQ(Besedilo(*r.stanje), "(*OPRt:" + ListEnote(J(), t1, -1, 0) + ")");
  // The first slot is now taken, and with no form letter in sklon1 the second 't' adverbial below
  // finds no place: only one of the two is accepted.
  EXPECT_EQ(r.stanje->prislovnaMestaT[0], 1);
  EXPECT_EQ(r.stanje->ocena, -10000000);
  EXPECT_EQ(r.stanje->varianta, 3);
  EXPECT_EQ(Stavek(J(), {t1, t2}).sprejetih, 1);
  // With a form letter the second slot t takes it.
  auto s = NovoStanjeStavka(J());
  s->sklon1 = 'n';
  r = Stavek(J(), {t1}, s.get());
  ASSERT_EQ(r.sprejetih, 1);
  EXPECT_EQ(r.stanje->prislovnaMestaT[1], 1);
  EXPECT_EQ(r.stanje->prislovnaMestaT[0], 0);
  // The class bits.
  struct Razred {
    const char *crke;
    int32_t biti;  // -1 refused
  } razredi[] = {{"mdd", 0x09},  {"zmd", 0x0E}, {"sed", 0x07}, {"--d", 0},   {"--dp", 0x10},
                 {"--dt", 0x30}, {"x-d", -1},   {"-xd", -1},   {"--dx", -1}, {"--x", -1}};
  for (const Razred &p : razredi) {
    r = Stavek(J(), {Enota("OPR", p.crke, "", 4)});
    ASSERT_EQ(r.sprejetih, p.biti >= 0 ? 1 : 0) << p.crke;
    if (p.biti >= 0) {
      EXPECT_EQ(r.stanje->cleni[8], p.biti) << p.crke;
    }
  }
  // 'i' in a clause with a subject needs the slot's bit 0x40.
  s = NovoStanjeStavka(J());
  s->vrstaOsebka = 1;
  EXPECT_EQ(Stavek(J(), {Enota("OPR", "m-i", "", 4)}, s.get()).sprejetih, 0);
  // This bit lies above those the class letters set in the same slot, so the two uses do not
  // collide.
  s->cleni[8] = 0x40;
  EXPECT_EQ(Stavek(J(), {Enota("OPR", "m-i", "", 4)}, s.get()).sprejetih, 1);
  // Without i-units in the sentence.
  J().imaEnoteI = 0;
  EXPECT_EQ(Stavek(J(), {Enota("OPR", "m-i", "", 4)}).sprejetih, 0);
}

TEST_F(Clenki, AdverbialAfterVerbsAndStages) {
  // At a count of 3 the adverbial needs cleni[5] or cleni[1] set; at 4 with cleni[1] it also needs
  // STAVEK_ZANIKAN, and at 5 even that is not enough. Kind 25 passes at 5. Stages 1 and 199
  // refuse, 200 passes, and kind 24 passes at stage 1.
  struct Primer {
    uint8_t glagolov, pdo, pomozni;
    uint32_t zastavice;
    uint8_t vrsta, stopnja;
    bool sprejeta;
  } primeri[] = {
      {2, 0, 0, 0, 0, 0, true},
      {3, 0, 0, 0, 0, 0, false},
      {3, 1, 0, 0, 0, 0, true},
      {3, 0, 1, 0, 0, 0, true},
      {4, 0, 1, 0, 0, 0, false},
      {4, 0, 1, STAVEK_ZANIKAN, 0, 0, true},
      {5, 0, 1, STAVEK_ZANIKAN, 0, 0, false},
      {5, 0, 0, 0, 25, 0, true},
      {0, 0, 0, 0, 0, 1, false},
      {0, 0, 0, 0, 0, 199, false},
      {0, 0, 0, 0, 0, 200, true},
      {0, 0, 0, 0, 24, 1, true},
  };
  for (const Primer &p : primeri) {
    auto s = NovoStanjeStavka(J());
    s->steviloGlagolov = p.glagolov;
    s->cleni[5] = p.pdo;
    s->cleni[1] = p.pomozni;
    s->zastavice = p.zastavice;
    s->vrstaClena = p.vrsta;
    s->tipStavka = p.stopnja;
    auto r = Stavek(J(), {Enota("OPR", "--d", "", 4)}, s.get());
    ASSERT_EQ(r.sprejetih, p.sprejeta ? 1 : 0)
        << int(p.glagolov) << " " << int(p.vrsta) << " " << int(p.stopnja);
    if (p.sprejeta) {
      // An accepted adverbial raises this count too, so 2 becomes 3. The limits in the table
      // therefore apply to more than verbs.
      EXPECT_EQ(r.stanje->steviloGlagolov, p.glagolov + 1);
      // In a GNT kind the kind stays.
      EXPECT_EQ(r.stanje->vrstaClena, p.vrsta == 25 || p.vrsta == 24 ? p.vrsta : 0);
    }
  }
  // After a main verb, a complement and a subject with no conjunction.
  auto s = NovoStanjeStavka(J());
  // A count of 3 with cleni[5] set was accepted in the table. Here cleni[0] and a subject are
  // added and the unit is refused, until the clause letter 'd' lets it in again.
  s->steviloGlagolov = 3;
  s->cleni[5] = 1;
  s->cleni[0] = 1;
  s->vrstaOsebka = 1;
  EXPECT_EQ(Stavek(J(), {Enota("OPR", "--d", "", 4)}, s.get()).sprejetih, 0);
  s->crkaStavka = 'd';
  EXPECT_EQ(Stavek(J(), {Enota("OPR", "--d", "", 4)}, s.get()).sprejetih, 1);
}

}  // namespace
