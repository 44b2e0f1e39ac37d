// The Slovenian tag elimination over a segment.
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "lang/parser/sl/analizasl.h"
#include "lang/records/podatkibesedila.h"
#include "lang/tests/support/branja.h"
#include "lang/tests/support/gradnikpovedi.h"
#include "lang/tests/support/testnazbirka.h"

namespace {

using V = std::vector<std::string>;

// The Slovenian parser over one segment the test builds; the collection
// knows "oda", the key lemma the hook eliminates.
class Okolje {
 public:
  Okolje() : gradnik(zbirka) {
    zbirka.DodajBesedo("oda", "oda", "Sozei");
    jedro = std::make_unique<JzAnalizaSL>(&zbirka);
  }

  // The segment is the whole sentence of `g` (the environment's own builder
  // when none is given).
  void Pripravi(JzGradnikPovedi *g = nullptr) {
    if (!g) g = &gradnik;
    zapis = &g->Zapis();
    jedro->vhod = zapis;
    jedro->besediloKosa = g->Besedilo();
    jedro->prvaBeseda = 0;
    jedro->steviloBesed = zapis->steviloBesed;
    jedro->izlocitve = 0;
  }
  // The hook over the whole sentence.
  void Izloci() {
    Pripravi();
    ASSERT_EQ(jedro->IzlociOznakeSegmenta(), 0);
  }
  std::vector<std::string> Ziva(int32_t w) { return ZivaBranja(*zapis, zbirka, w); }

  JzTestnaZbirka zbirka;
  JzGradnikPovedi gradnik;
  std::unique_ptr<JzAnalizaSL> jedro;
  JzPodatkiBesedila *zapis = nullptr;
};

TEST(SlovenianElimination, QuestionsNegationAndRekel) {
  Okolje o;
  o.gradnik.Beseda("Kdo", {"kdo+Zv-m-i", "kdo+Somei"}).Beseda("ne", {"ne+Vpd", "ne+Vpp", "ne+L"});
  o.gradnik.Beseda("ve", {"vedeti+Gvpste"})
      .Beseda("ne", {"ne+Vpd", "ne+L"})
      .Beseda("hi&scaron;e", {"hi&scaron;a+Sozer"});
  o.gradnik.Beseda("rekel", {"reči+Ggdmez", "rekel+Sosdr---d", "rekel+Sosmr---m"})
      .Beseda("je", {"biti+Gvpste"});
  o.gradnik.Beseda("rekla", {"rekla+Sosmi---m"}).Beseda("sem", {"biti+Gvpsee"}).Locilo("?");
  o.Izloci();
  EXPECT_EQ(o.Ziva(0), V({"Zv-m-i"}));
  EXPECT_EQ(o.Ziva(1), V({"Vpp", "L"})) << "before a word that can only be a verb";
  EXPECT_EQ(o.Ziva(3), V({"Vpd", "L"})) << "before a noun";
  EXPECT_EQ(o.Ziva(5), V({"Ggdmez"}));
  EXPECT_EQ(o.Ziva(7), V{}) << "a named MSD goes even as the last reading";

  Okolje brez;
  brez.gradnik.Beseda("Kdo", {"kdo+Zv-m-i", "kdo+Somei"}).Beseda("pride");
  brez.Izloci();
  EXPECT_EQ(brez.Ziva(0).size(), 2u) << "no question mark";
}

TEST(SlovenianElimination, ThePrepositionAndTheNextWordKeepTheCasesTheyShare) {
  Okolje o;
  // "v" + a locative noun or a verb: the verb goes; "v" keeps its locative.
  o.gradnik.Beseda("v", {"v+D--m", "v+D--t"})
      .Beseda("hi&scaron;i", {"hi&scaron;a+Sozem", "hi&scaron;iti+Gvpste"});
  o.gradnik.Locilo(",");
  // No reading fits: the word keeps them all, the preposition keeps only
  // what the word can show, and one reading in any case.
  o.gradnik.Beseda("z", {"z+D--o", "z+D--r"}).Beseda("mizi", {"miza+Sozem", "miza+Sozed"}).Locilo(",");
  // An adverb between a preposition and a noun that is no genitive goes.
  o.gradnik.Beseda("v", {"v+D--m"})
      .Beseda("bolj", {"bolj+Rsr", "bolj+Ppnzem"})
      .Beseda("hi&scaron;i", {"hi&scaron;a+Sozem"});
  o.Izloci();
  EXPECT_EQ(o.Ziva(0), V({"D--m"}));
  EXPECT_EQ(o.Ziva(1), V({"Sozem"}));
  EXPECT_EQ(o.Ziva(3), V({"D--r"}));
  EXPECT_EQ(o.Ziva(4), V({"Sozem", "Sozed"}));
  EXPECT_EQ(o.Ziva(7), V({"Ppnzem"}));
}

TEST(SlovenianElimination, NeighboursAgreeInGenderNumberAndCase) {
  Okolje o;
  o.gradnik.Beseda("lepi", {"lep+Ppnzed", "lep+Ppnzem", "lep+Ppnmmi"})
      .Beseda("hi&scaron;i", {"hi&scaron;a+Sozed", "hi&scaron;a+Sozem", "hi&scaron;a+Sozmi"})
      .Locilo(",");
  // "od" before a genitive is no form of "oda".
  o.gradnik.Beseda("od", {"od+D--r", "oda+Sozmr"}).Beseda("hi&scaron;e", {"hi&scaron;a+Sozer"}).Locilo(",");
  // After a verb a locative or instrumental goes.
  o.gradnik.Beseda("stoji", {"stati+Gvpste"}).Beseda("mizi", {"miza+Sozem", "miza+Sozed"}).Locilo(",");
  // Before a locative only, a noun in another case goes; a modifier keeps
  // the readings that agree.
  const std::string svojilni = MsdSCrkami("Zs-zem", {{11, 's'}});
  o.gradnik.Beseda("tej", {"ta+Zk-zed", "ta+" + svojilni, "tej+Sozei", "tej+Ppnmem"})
      .Beseda("hi&scaron;i", {"hi&scaron;a+Sozem"});
  o.Izloci();
  EXPECT_EQ(o.Ziva(0), V({"Ppnzed", "Ppnzem"}));
  EXPECT_EQ(o.Ziva(1), V({"Sozed", "Sozem"}));
  EXPECT_EQ(o.Ziva(3), V({"D--r"}));
  EXPECT_EQ(o.Ziva(7), V({"Sozed"}));
  EXPECT_EQ(o.Ziva(9), V({"Zk-zed", svojilni}));
}

TEST(SlovenianElimination, AStretchKeepsItsOneFiniteVerbAndTheVerbsNumber) {
  Okolje o;
  // Two stretches cut at "in": each has one finite verb.
  o.gradnik.Beseda("on", {"on+Zotmei"}).Beseda("dela", {"delati+Gvpste"}).Beseda("in", {"in+Vp"});
  o.gradnik.Beseda("ona", {"on+Zotzei"})
      .Beseda("poje", {"peti+Gvpste"})
      .Beseda("delo", {"delo+Sosei", "delati+Gvpste"});
  o.gradnik.Locilo(",");
  // Participles agree with the finite verb's number.
  o.gradnik.Beseda("je", {"biti+Gvpste"})
      .Beseda("bil", {"biti+Gpdmem", "biti+Gpdmee"})
      .Beseda("tu", {"tu+Rsn"});
  o.Izloci();
  EXPECT_EQ(o.Ziva(1), V({"Gvpste"}));
  EXPECT_EQ(o.Ziva(4), V({"Gvpste"}));
  EXPECT_EQ(o.Ziva(5), V({"Sosei"}));
  EXPECT_EQ(o.Ziva(8), V({"Gpdmee"}));

  Okolje dva;
  dva.gradnik.Beseda("dela", {"delati+Gvpste"})
      .Beseda("poje", {"peti+Gvpste"})
      .Beseda("delo", {"delo+Sosei", "delati+Gvpste"});
  dva.Izloci();
  EXPECT_EQ(dva.jedro->izlocitve, 0) << "two finite verbs";
}

TEST(SlovenianElimination, MultiWordReadingsWithoutASenseGoButAbbreviations) {
  Okolje o;
  o.gradnik.Beseda("na", {"na primer+Rsn:2", "na+D--m"}).Beseda("primer", {"primer+Somem"});
  o.gradnik.Beseda("d", {"d. o. o.+Oy:2", "d+Somei"}).Beseda("o", {"o+D--m"});
  o.gradnik.Beseda("s", {"s tem+Rsn:2/9", "s+D--o"}).Beseda("tem", {"ta+Zk-seo"});
  o.Izloci();
  EXPECT_EQ(o.Ziva(0), V({"D--m"}));
  EXPECT_EQ(o.Ziva(2), V({"Oy:2", "Somei"}));
  EXPECT_EQ(o.Ziva(4), V({"Rsn:2", "D--o"}));
}

TEST(SlovenianElimination, WorkListsTakeNoMoreThanTheirRoom) {
  // 320 preposition readings: the cases past the 299th are not seen, so the
  // instrumental of the last one does not save the noun's instrumental.
  Okolje o;
  std::vector<std::string> predlog(319, "z+D--m");
  predlog.push_back("z+D--o");
  std::vector<std::string> pridevnik(310, "lep+Ppnzem");
  pridevnik.push_back("lep+Ppnzeo");
  o.gradnik.Beseda("z", predlog).Beseda("mizo", {"miza+Sozeo", "miza+Sozem"}).Locilo(",");
  o.gradnik.Beseda("lepi", pridevnik).Beseda("mizi", {"miza+Sozeo", "miza+Sozem"});
  o.Izloci();
  EXPECT_EQ(o.Ziva(1), V({"Sozem"}));
  EXPECT_EQ(o.Ziva(4), V({"Sozem"}));
}

// Random segments of random readings: the hook returns 0, never leaves a
// word without readings that had some (it names no MSD or lemma a random
// reading carries) and touches nothing outside the segment.
TEST(SlovenianElimination, RandomSegmentsKeepAReadingPerWord) {
  std::mt19937 g(47);
  const char *crke = "SGPRZKDVLMO-mzsedirtmogpvdnb";
  Okolje o;
  for (int krog = 0; krog < 3000; ++krog) {
    JzGradnikPovedi gradnik(o.zbirka);
    const int n = 1 + static_cast<int>(g() % 8);
    std::uniform_int_distribution<int> crka(0, static_cast<int>(std::char_traits<char>::length(crke)) - 1);
    gradnik.Beseda("pred", {"pred+Sozei"});
    for (int w = 0; w < n; ++w) {
      std::vector<std::string> branja;
      const int k = static_cast<int>(g() % 4);
      for (int r = 0; r < k; ++r) {
        std::string m(1 + g() % 16, '-');
        for (char &c : m) c = crke[crka(g)];
        m[0] = "SGPRZKDVLO"[g() % 10];
        branja.push_back("x" + std::to_string(g() % 3) + "+" + m + ":" + std::to_string(1 + g() % 3) +
                         (g() % 2 ? "/5" : ""));
      }
      static const char *besede[] = {"v", "od", "ne", "je", "in", "de", "?", ",", "hi&scaron;a"};
      if (g() % 5 == 0)
        gradnik.Locilo(besede[g() % 9], branja);
      else
        gradnik.Beseda(besede[g() % 9], branja);
    }
    gradnik.Beseda("po", {"po+D--m"});
    o.Pripravi(&gradnik);
    o.jedro->prvaBeseda = 1;
    o.jedro->steviloBesed = n;
    ASSERT_EQ(o.jedro->IzlociOznakeSegmenta(), 0);
    for (int w = 1; w <= n; ++w)
      if (o.zapis->steviloOznak[w]) {
        EXPECT_FALSE(o.Ziva(w).empty()) << krog << " " << w;
      }
    EXPECT_EQ(o.Ziva(0), V({"Sozei"}));
    EXPECT_EQ(o.Ziva(n + 1), V({"D--m"}));
  }
}

}  // namespace
