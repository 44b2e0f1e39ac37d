// Agreement features of tree texts: heads, senses and tags, coordinated
// parts and the modes that take them.
#include "lang/parser/znacilke.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "lang/tests/support/drevopomoc.h"
#include "lang/tests/support/testnazbirka.h"

namespace {

// Senses 1 animate (a man's name), 2 inanimate, 3 neither (from the
// samples' collection), 4 animate with a woman's name.
class Znacilke : public testing::Test {
 protected:
  Znacilke() {
    pomoc::NapolniZbirkoDrevesa(sl);
    pomoc::NapolniZbirkoDrevesa(en);
    JzTestnaZbirka::T_PODATKIVZORCA ime;
    ime.d = 0x10;
    ime.oznaka = "osebno ime (z){2:Ana}";
    sl.DodajPodatkeVzorca(ime);
  }

  // Both collections get every tag in the same order, so its id is one.
  std::string Oznaka(const char *msd) {
    const uint32_t id = sl.VrniIdOznake(msd);
    EXPECT_EQ(en.VrniIdOznake(msd), id);
    return pomoc::Oznaka(id);
  }
  // A noun head: its number letter, its senses, its tag.
  std::string Sam(char stevilo, const std::string &pomeni, const char *msd) {
    return std::string("(-SAM") + stevilo + ":{1;" + pomeni + "}[0]" + Oznaka(msd) + ")";
  }
  static std::string Dsf(const std::string &glava) { return "(-DSF:(-JED:" + glava + "))"; }
  static std::string Sfr(const std::string &glava) { return "(-SFR:" + Dsf(glava) + ")"; }

  // The vector as a string and the result.
  std::string Izpelji(const std::string &t, int32_t *r, int32_t nacin = ZNACILKE_ZDRUZI, int32_t kopiraj = 1,
                      int32_t nacinPomenov = 0, int32_t brezOri = 0, int32_t brezOznak = 0,
                      JzTestnaZbirka *z = nullptr) {
    char v[DOLZINA_ZNACILK];
    std::fill(v, v + DOLZINA_ZNACILK, 'q');
    *r = IzpeljiZnacilke(t.c_str(), v, z ? z : &sl, kopiraj, nacin, nacinPomenov, brezOri, brezOznak);
    return std::string(v, DOLZINA_ZNACILK);
  }
  std::string IzpeljiDsf(const std::string &glava, int32_t kopiraj = 1, JzTestnaZbirka *z = nullptr,
                         int32_t nacinPomenov = 0, int32_t brezOznak = 0) {
    char v[DOLZINA_ZNACILK];
    const std::string t = "(-DSF:" + glava + ")";
    EXPECT_EQ(IzpeljiZnacilkeDSF(t.c_str(), v, z ? z : &sl, kopiraj, nacinPomenov, 0, brezOznak),
              static_cast<int32_t>(t.size()))
        << t;
    return std::string(v, DOLZINA_ZNACILK);
  }

  JzTestnaZbirka sl{TJT_JEZIK_SL, TJT_JEZIK_SL}, en{TJT_JEZIK_EN, TJT_JEZIK_EN};
};

TEST_F(Znacilke, NumberWordsAgreeByTheirLastTwoDigitsInSlovenian) {
  struct Primer {
    int vrednost;
    const char *sl, *en;
  } primeri[] = {
      {1, "tem-----e", "tem-----e"},   {2, "tdm-----d", "tmm-----d"},   {101, "tem-----m", "tmm-----m"},
      {102, "tdm-----m", "tmm-----m"}, {112, "tmm-----m", "tmm-----m"}, {100, "tmm-----m", "tmm-----m"},
  };
  for (const Primer &p : primeri) {
    const std::string t = Sfr("(-STSgbmt:{" + std::to_string(p.vrednost) + "}[0])");
    int32_t r;
    EXPECT_EQ(Izpelji(t, &r), p.sl) << p.vrednost;
    EXPECT_EQ(r, 0);
    EXPECT_EQ(Izpelji(t, &r, ZNACILKE_ZDRUZI, 1, 0, 0, 0, &en), p.en) << p.vrednost;
  }
  // A number too long for 32 bits is none.
  int32_t r;
  EXPECT_EQ(Izpelji(Sfr("(-STSgbmt:{99999999999999999999}[0])"), &r), "tmm-----m");
}

TEST_F(Znacilke, CoordinatedParts) {
  const std::string moski = Dsf(Sam('e', "1", "Somei"));   // animate, masculine
  const std::string zenska = Dsf(Sam('e', "2", "Sozei"));  // inanimate, feminine
  const std::string mnozina = Dsf(Sam('m', "", "Sommi"));
  const std::string sto_ena = Dsf("(-STSgbmt:{101}[0])");
  struct Primer {
    std::string t;
    const char *znacilke;
  } primeri[] = {
      {"(-SFR:" + moski + ")", "tem--ndie"},
      {"(-SFR:" + zenska + ")", "tez--nnie"},
      // Two singulars make a dual; masculine and feminine a masculine;
      // animate and inanimate disagree.
      {"(-SFR:" + moski + ",(-LOC:[1])," + zenska + ")", "tdm--nxid"},
      {"(-SFR:" + zenska + ",(-VEZn:[1])," + zenska + ")", "tdz--nnid"},
      {"(-SFR:" + moski + ",(-LOC:[1])," + mnozina + ")", "tmm--ndim"},
      // A singular whose own number is plural: singular neuter.
      {"(-SFR:" + sto_ena + ",(-LOC:[1])," + zenska + ")", "tes-----m"},
      // Three singulars make a plural.
      {"(-SFR:" + zenska + ",(-LOC:[1])," + zenska + ",(-VEZn:[2])," + zenska + ")", "tmz--nnim"},
      // A kind-2 connective takes number and gender from the part after it.
      {"(-SFR:" + moski + ",(-VEZna:[1])," + zenska + ")", "tez--nxie"},
      // Passed over: particles, adverbials; a nested phrase ends the walk.
      {"(-SFR:(-CLE:[0])," + moski + ")", "tem--ndie"},
      {"(-SFR:(-PDOx:" + zenska + ")," + moski + ")", "tem--ndie"},
      {"(-SFR:" + moski + ",(-SFR:" + zenska + "))", "tem--ndie"},
      {"(-SFR:" + moski + ",(-SIP:" + zenska + "))", "tem--ndie"},
  };
  for (const Primer &p : primeri) {
    int32_t r;
    EXPECT_EQ(Izpelji(p.t, &r), p.znacilke) << p.t;
    EXPECT_EQ(r, 0) << p.t;
  }
}

TEST_F(Znacilke, ModesTakeOnePartOnlyWithAKindTwoConnective) {
  const std::string moski = Dsf(Sam('e', "1", "Somei")), zenska = Dsf(Sam('e', "2", "Sozei"));
  const std::string ali = "(-SFR:" + moski + ",(-VEZna:[1])," + zenska + ")";
  const std::string in = "(-SFR:" + moski + ",(-LOC:[1])," + zenska + ")";
  struct Primer {
    const std::string &t;
    int32_t nacin, rezultat;
    const char *znacilke;
  } primeri[] = {
      {ali, ZNACILKE_PRVI, 0, "tem--ndie"},
      {ali, ZNACILKE_ZADNJI, 0, "tez--nnie"},
      {ali, ZNACILKE_DO_VEZNIKA, 0, "tem--ndie"},
      {in, ZNACILKE_DO_VEZNIKA, 0, "tem--ndie"},
      {in, ZNACILKE_PRVI, ZNACILKE_BREZ_VEZNIKA, "tdm--nxid"},
      {in, ZNACILKE_ZADNJI, ZNACILKE_BREZ_VEZNIKA, "tdm--nxid"},
  };
  for (const Primer &p : primeri) {
    int32_t r;
    EXPECT_EQ(Izpelji(p.t, &r, p.nacin), p.znacilke) << p.t << " " << p.nacin;
    EXPECT_EQ(r, p.rezultat) << p.t << " " << p.nacin;
  }
  int32_t r;
  Izpelji("(-SFR:" + moski + ")", &r, ZNACILKE_ZADNJI);
  EXPECT_EQ(r, ZNACILKE_BREZ_VEZNIKA);
}

TEST_F(Znacilke, NodesWithoutFeaturesOfTheirOwn) {
  const std::string zenska = Sam('e', "2", "Sozei");
  struct Primer {
    std::string t;
    const char *znacilke;
  } primeri[] = {
      {"(-#12", "---------"},
      {"(-#12#15)", "---------"},
      {"(-ODVp:(@3))", "------n--"},
      {"(-CLEv:[0])", "------n--"},
      {"(-ODVk:(@3))", "---------"},
      {"(-IGSea:[0])", "---------"},
      {"(-ZBR:())", "---------"},
      {"(-MED:[0])", "---------"},
      {"(-OSB:" + Sfr(zenska) + ")", "---------"},
      {"(-PDOa:[0])", "---------"},
      {"(-PRVo:[0]" + Oznaka("Zotmei------d") + ")", "---------"},
      {"(-PFR:(-DPF:(-PRVo:[0])))", "---------"},  // no tag
      {"(-PFR:(-DPF:(-PRSo:[0]" + Oznaka("Zotmei------d") + ")))", "---------"},
      {"(-PFR:(-DPF:(-PRVo:[0]" + Oznaka("Somei") + ")))", "---------"},
      {"(-SFR:" + zenska + ")", "---------"},  // a head outside a DSF
      {"(-SFR:x)", "---------"},
      {"(-SFR", "---------"},
      {"SFR:", "---------"},
      // A DSF whose head is a noun phrase passes that phrase's letters up.
      {Sfr(Sfr(zenska)), "tez--nnie"},
      // Cut before the phrase ends: the letters so far.
      {"(-SFR:" + Dsf(zenska), "tez--nnie"},
  };
  for (const Primer &p : primeri) {
    int32_t r;
    EXPECT_EQ(Izpelji(p.t, &r), p.znacilke) << p.t;
    EXPECT_EQ(r, ZNACILKE_NI) << p.t;
  }
}

TEST_F(Znacilke, PronounAndAdjectiveUnderAPfr) {
  struct Primer {
    const char *msd, *znacilke;
  } primeri[] = {
      {"Zotmei------d", "tem--pdie"},
      {"Zo-sei------d", "tes--pnie"},
      {"Ppnzer--d", "tez--ndre"},
  };
  for (const Primer &p : primeri) {
    int32_t r;
    EXPECT_EQ(Izpelji("(-PFR:(-DPF:(-PRVo:[4]" + Oznaka(p.msd) + ")))", &r), p.znacilke) << p.msd;
    EXPECT_EQ(r, 0);
  }
}

TEST_F(Znacilke, HeadsOfADsf) {
  struct Primer {
    std::string glava;
    const char *znacilke;
    JzTestnaZbirka *zbirka;
    int32_t kopiraj;
  } primeri[] = {
      {"(-JED:(-SAZkez:[0]))", "tez--s--e", &sl, 1},
      {"(-JED:(-SAZkes:[0]))", "tes--sn-e", &sl, 1},
      {"(-JED:(-PRZes:[0]))", "tes--sn-e", &sl, 1},
      {"(-JED:(-OSZnesp:[]))", "pes--on-e", &sl, 1},
      {"(-JED:(-OSZnemd:[]))", "dem--od-e", &sl, 1},
      {"(-JED:(-OSZnemt:[]))", "tem--o--e", &sl, 1},
      {"(-JED:(-OSZnemt:[]))", "tem--od-e", &en, 1},  // English persons are animate
      {"(-JED:(-NOZnezt:[]))", "tez--o--e", &sl, 1},
      {"(-JED:(-IGSea:[0]" + Oznaka("Sozei") + "))", "tez--nn-e", &sl, 1},
      {"(-JED:(-IGSea:[0]" + Oznaka("Zotmei------d") + "))", "te---nn-e", &sl, 1},
      {"(-JED:(-PRK:[0]))", "tes-----m", &sl, 1},
      // Undecided heads leave the next one to decide.
      {"(-JED:(-PRK:[0]),(-SAZkez:[1]))", "tez--s--e", &sl, 0},
      {"(-JED:(-IGSea:[0]),(-SAZkes:[1]))", "tes--sn-e", &sl, 1},
      {"(-JED:(-SAMe:[0]),(-PRZez:[1]))", "tez--s--e", &sl, 1},
      {"(-JED:(-SAMe:{1;}[0]" + Oznaka("Gp-ste") + "),(-SAZkez:[1]))", "tez--s--e", &sl, 1},
      {"(-JED:(-VPRse:[0]" + Oznaka("Zotmei------d") + "))", "tem---d-e", &sl, 1},
      {"(-JED:(-VPRse:{5;2}[0]" + Oznaka("Zotmei------d") + "))", "tem---n-e", &sl, 1},
      {"(-JED:(-VPRse:{5;}[0]" + Oznaka("Zotmei------d") + "))", "tem-----e", &sl, 1},
      {"(-JED:(-VPRse:[0]" + Oznaka("Somei") + "),(-SAZkez:[1]))", "tez--s--e", &sl, 1},
      // Noun phrases, participle clauses and numeral groups inside are not heads.
      {"(-SVPo:(-SAZkes:[0])),(-JED:(-SAZkez:[1]))", "tez--s--e", &sl, 1},
      {"(-IGP:(-SAZkes:[0])),(-JED:(-SAZkez:[1]))", "tez--s--e", &sl, 1},
      // The first head decides.
      {"(-JED:(-SAZkez:[0]),(-SAZkes:[1]))", "tez--s--e", &sl, 1},
  };
  for (const Primer &p : primeri) EXPECT_EQ(IzpeljiDsf(p.glava, p.kopiraj, p.zbirka), p.znacilke) << p.glava;
  char v[DOLZINA_ZNACILK];
  EXPECT_EQ(IzpeljiZnacilkeDSF("(-SFR:[0])", v, &sl, 1, 0, 0, 0), ZNACILKE_NI);
  const std::string dsf = "(-DSF:(-JED:(-SAZkez:[0])))";
  EXPECT_EQ(IzpeljiZnacilkeDSF((dsf + ",(-X)").c_str(), v, &sl, 1, 0, 0, 0),
            static_cast<int32_t>(dsf.size()));
  EXPECT_EQ(std::string(v, DOLZINA_ZNACILK), "tez--s--e");
}

TEST_F(Znacilke, AnAntecedentCopiedBehindTheHead) {
  const std::string ori = "(-JED:(-OSZnezt:[0]),(-ORI:" + Sfr(Sam('e', "1", "Somei")) + "))";
  EXPECT_EQ(IzpeljiDsf(ori), "tem--ndie");
  char v[DOLZINA_ZNACILK];
  const std::string t = "(-DSF:" + ori + ")";
  IzpeljiZnacilkeDSF(t.c_str(), v, &sl, 1, 0, 1, 0);
  EXPECT_EQ(std::string(v, DOLZINA_ZNACILK), "tez--o--e");  // without the antecedent
}

TEST_F(Znacilke, SensesAndTheHeadsTag) {
  struct Primer {
    const char *pomeni, *msd;
    int32_t nacinPomenov, brezOznak;
    const char *znacilke;
  } primeri[] = {
      {"2", "Somei--n", 0, 0, "tem--nnie"},
      {"1", "Somei--n", 0, 0, "tem--ndie"},
      {"1,3", "Somei--n", 0, 0, "tem--ndie"},  // the first sense decides
      {"2,1", "Somei--n", 0, 0, "tem--nnie"},
      {"3,1", "Somei--n", 0, 0, "tem--n-ie"},  // senses applied: the tag does not decide
      // Mixed senses: the first id's kind decides, whatever follows it.
      {"1,2,1", "Somei--n", 0, 0, "tem--ndie"},
      {"2,1,2", "Somei--n", 0, 0, "tem--nnie"},
      {"1,3", "Somei--n", 1, 0, "tem--n-ie"},  // no first-sense rule
      {"3", "Somei--n", 0, 0, "tem--nnie"},    // no sense flags: the tag's letter 7
      {"1", "Somei--n", -1, 0, "tem--nnie"},   // senses ignored
      {"", "Somei--n", 0, 0, "tem--nnie"},
      // The first sense's label gives a gender the tag leaves open.
      {"1", "So-ei--n", 0, 0, "tem--ndie"},
      {"4", "So-ei--n", 0, 0, "tez--ndie"},
      {"1", "So-ei--n", 0, 1, "te---ndie"},
      {"3,1", "So-ei--n", 0, 0, "te---n-ie"},
      {"1", "So-ei--n", -1, 0, "te---nnie"},
      // The tag's kind letter.
      {"", "Sbmei--n", 0, 0, "tem--ndie"},
      {"1", "Skmei--n", 0, 0, "tem--n-ie"},
      {"", "Sxmei--d", 0, 0, "tem--nnie"},
      {"", "Zotmei------d", 0, 0, "tem--sdie"},
      {"", "Omei", 0, 0, "tem---n-e"},
      {"", "Psnzer", 0, 0, "tez--ndre"},
      {"", "Ppnzer", 0, 0, "-e------e"},
  };
  for (const Primer &p : primeri) {
    int32_t r;
    EXPECT_EQ(Izpelji(Sfr(Sam('e', p.pomeni, p.msd)), &r, ZNACILKE_ZDRUZI, 1, p.nacinPomenov, 0, p.brezOznak),
              p.znacilke)
        << p.pomeni << " " << p.msd << " " << p.nacinPomenov;
  }
  // Without the copy-number flag the node's number stays, but a plural tag
  // makes the agreement plural.
  int32_t r;
  EXPECT_EQ(Izpelji(Sfr(Sam('e', "", "Sommi")), &r, ZNACILKE_ZDRUZI, 0), "tmm--n-ie");
  EXPECT_EQ(Izpelji(Sfr(Sam('e', "", "Sommi")), &r, ZNACILKE_ZDRUZI, 1), "tmm--n-im");
}

// Noun phrases nested in heads are followed a hundred levels down, no
// further: a deeper text answers as having no features, without a crash.
TEST_F(Znacilke, DeepNesting) {
  const auto gnezdeno = [this](size_t ravni) {
    std::string t;
    for (size_t i = 0; i < ravni; ++i) t += "(-SFR:(-DSF:(-JED:";
    return t + Sam('e', "2", "Sozei") + std::string(3 * ravni, ')');
  };
  int32_t r;
  EXPECT_EQ(Izpelji(gnezdeno(100), &r), "tez--nnie");
  EXPECT_EQ(r, ZNACILKE_NI);
  EXPECT_EQ(Izpelji(gnezdeno(101), &r), "---------");
  EXPECT_EQ(r, ZNACILKE_NI);
  EXPECT_EQ(Izpelji(gnezdeno(20000), &r), "---------");
}

TEST_F(Znacilke, ParticipleCaseOnly) {
  char v[DOLZINA_ZNACILK + 1] = "abcdefghi";
  EXPECT_EQ(IzpeljiZnacilkeVpr("(-VPRpt:[0])", v, &sl, 0, 0, 0, 0), 1);
  EXPECT_STREQ(v, "abcdefgti");
  EXPECT_EQ(IzpeljiZnacilkeVpr("(*VPRpr:[0])", v, &sl, 0, 0, 0, 0), 1);
  EXPECT_STREQ(v, "abcdefgri");
  const std::string t = Sfr(Sam('e', "1", "Somei"));
  EXPECT_EQ(IzpeljiZnacilkeVpr(t.c_str(), v, &sl, 1, 0, 0, 0), 0);
  EXPECT_STREQ(v, "tem--ndie");
  EXPECT_EQ(IzpeljiZnacilkeVpr("(-VPRpa:[0])", v, &sl, 1, 0, 0, 0), ZNACILKE_NI);
}

}  // namespace
