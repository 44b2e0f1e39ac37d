// Multi-word units over a written collection file: units at the first word
// of a window with their tags, spans and per-word ids, lemma variants and
// rewritten tags, case flags, the 40-token bound, and contracted forms.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lang/tests/support/vzorcipomoc.h"

namespace {

using pomoc::RBesedilo;

class Vecbesedne : public ::testing::Test {
 protected:
  pomoc::RZbirkaVzorcev f;
  pomoc::RLeksikonVzorcev &l = f.l;
  JzZbirka2 *z = nullptr;
  std::vector<std::vector<pomoc::T_ZETON>> besedila;
  TOznakaBesede izhod[16];

  void SetUp() override {
    ASSERT_NE(f.z, nullptr);
    ASSERT_EQ(f.z->Stanje, 0);
    z = f.z.get();
    besedila = pomoc::BesedilaZvez(l, *z);
    TJTInicializirajOznake(izhod, 16);
  }
  void TearDown() override { TJTSprostiOznake(izhod, 16); }

  // The units at word `zacetek` of text k, as "lemma tag/span".
  std::vector<std::string> Zveze(size_t k, int32_t prostor = 16, int32_t zacetek = 0) {
    RBesedilo t(besedila[k]);
    const JzPodatkiBesedila &p = t.zapis;
    TJTSprostiOznake(izhod, 16);
    TJTInicializirajOznake(izhod, 16);
    int32_t n =
        z->PoisciVecbesedneZveze(p.steviloBesed - zacetek, p.oznake, p.prvaOznaka + zacetek,
                                 p.steviloOznak + zacetek, izhod, prostor, zacetek, &p, t.besedilo.c_str());
    std::vector<std::string> izid;
    for (int32_t i = 0; i < n; ++i) {
      std::string msd = z->VrniMsd(izhod[i].idOznake);
      while (!msd.empty() && msd.back() == '-') msd.pop_back();
      izid.push_back(std::string(z->VrniLemoBrezOznak(izhod[i].idLeme, nullptr, -1, 0)) + " " + msd + "/" +
                     std::to_string(izhod[i].steviloBesed));
    }
    return izid;
  }
  using V = std::vector<std::string>;
};

TEST_F(Vecbesedne, UnitsWithAgreementAndTheirIds) {
  // "glede na": the variable takes the case of each reading of "na".
  EXPECT_EQ(Zveze(0), (V{"glede na Dpet/2", "glede na Dpem/2"}));
  EXPECT_EQ(izhod[0].idLemDelov[1], l.Id(l.gNa));
  EXPECT_EQ(izhod[0].idNaglasov[0], 5u);
  EXPECT_EQ(izhod[0].idNaglasov[1], 6u);
  EXPECT_EQ(Zveze(0, 1), V{"glede na Dpet/2"});
  EXPECT_EQ(Zveze(0, 16, 1), V{});  // a window of one word
  // A middle word whose reading covers two tokens: the last word's ids at
  // index 3, the unit spans 4.
  EXPECT_EQ(Zveze(1), V{"ne glede na to Rsn/4"});
  EXPECT_EQ(izhod[0].idLemDelov[0], l.Id(l.gNe));
  EXPECT_EQ(izhod[0].idLemDelov[1], l.Id(l.gGledeNa));
  EXPECT_EQ(izhod[0].idLemDelov[2], 0u);
  EXPECT_EQ(izhod[0].idLemDelov[3], l.Id(l.gTo));
  EXPECT_STREQ(z->VrniMsd(izhod[0].idOznakDelov[3]), "Zk-set-------------");
}

TEST_F(Vecbesedne, VariantsAndRewrittenTags) {
  // Case i: the unit, then its two variants with 'g' for the second
  // letter. Case o: the unit, no variant ("o" is no case of the variant
  // rule) and the adjective rule's rewrite.
  EXPECT_EQ(Zveze(2), (V{"rde&ccaron;i kri&zcaron; Psomei/2", "Rde&ccaron;i kri&zcaron; Pgomei/2",
                         "rde&ccaron;i kri&zcaron; (2) Pgomei/2", "rde&ccaron;i kri&zcaron; Psomeo/2",
                         "rde&ccaron;i kri&zcaron; Psomem------------n/2"}));
  // Seven senses: five inline, the rest after them; the variants' own.
  EXPECT_EQ(izhod[0].VrniPomen(6), l.Id(l.dSeznami));
  EXPECT_EQ(izhod[0].VrniPomen(7), 0u);
  EXPECT_EQ(izhod[1].VrniPomen(0), l.Id(l.dV));
  EXPECT_EQ(izhod[1].VrniPomen(1), 0u);
  EXPECT_EQ(izhod[2].VrniPomen(0), 0u);
  EXPECT_EQ(izhod[2].dodatniPomeni, nullptr);
  // The room ends the lookup at once.
  EXPECT_EQ(Zveze(2, 1), V{"rde&ccaron;i kri&zcaron; Psomei/2"});
  EXPECT_EQ(Zveze(2, 4).size(), 4u);
}

TEST_F(Vecbesedne, CaseFlags) {
  // A word expected in lower case that is, and a later word with a capital
  // that is not all capitals, mark the unit's 19th letter.
  EXPECT_EQ(Zveze(3), V{"Novo mesto Slsei-------------n/2"});
  EXPECT_EQ(Zveze(4), V{"Novo mesto Slsei-------------n/2"});
  EXPECT_EQ(Zveze(5), V{"Novo mesto Slsei/2"});
  f.par.parametri.zastavice |= TJT_ZASTAVICA_NEOBCUTLJIVO;  // keeps the letter
  EXPECT_EQ(Zveze(3), V{"Novo mesto Slsei/2"});
}

TEST_F(Vecbesedne, UnitsReachingPastTheReadingsArraysAreSkipped) {
  // The last word 39 tokens on: its ids at index 39, the unit spans 40.
  ASSERT_EQ(Zveze(6), V{"ne dolgi to Rsn/40"});
  EXPECT_EQ(izhod[0].idLemDelov[39], l.Id(l.gTo));
  // 40 tokens on it would write past the arrays.
  EXPECT_EQ(Zveze(7), V{});
}

TEST_F(Vecbesedne, ContractedForms) {
  int32_t besed = 0;
  auto skrcena = [&](size_t k, int32_t beseda, int32_t nacin) {
    RBesedilo t(besedila[k]);
    besed = 0;
    const char *o = z->PoisciVecbesedno(&t.zapis, t.besedilo.c_str(), beseda, nacin, &besed);
    return std::string(o ? o : "(null)");
  };
  // A split token, by the tags of its words; their texts are not compared.
  EXPECT_EQ(skrcena(8, 0, 0), "zanj");
  EXPECT_EQ(besed, 2);
  EXPECT_EQ(skrcena(9, 0, 0), "zanj");
  EXPECT_EQ(skrcena(8, 0, 1), "(null)");  // text mode wants separate words
  EXPECT_EQ(skrcena(8, 1, 0), "(null)");  // the last word
  EXPECT_EQ(skrcena(8, -1, 0), "(null)");
  // Text mode: a wildcard row inflects the first word's pattern strictly;
  // a three-word row needs its third word.
  EXPECT_EQ(skrcena(10, 0, 1), "ceste");
  EXPECT_EQ(besed, 2);
  EXPECT_EQ(skrcena(10, 0, 0), "(null)");  // separate words outside text mode
  EXPECT_EQ(skrcena(11, 0, 1), "tristoletje");
  EXPECT_EQ(besed, 3);
  EXPECT_EQ(skrcena(11, 1, 1), "(null)");
}

}  // namespace
