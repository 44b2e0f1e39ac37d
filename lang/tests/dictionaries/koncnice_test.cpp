// Guessing readings by ending rules and the lemmas of the guesses.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "lang/dictionaries/zbirka0.h"
#include "lang/tests/support/testnazbirka.h"

namespace {

// A fresh table for each test: the lengths are measured into it.
struct Pravila {
  T_PRAVILOKONCNICE p[5] = {
      {"ska", "ski", "Pvomdi------------x", nullptr, {}, 0},
      {"ev", "ev", "Somei-------------x", nullptr, {"cev", "vev"}, 0},
      {"&scaron;ka", "&scaron;ki", "Pvzei-------------x", nullptr, {}, 0},
      {"a", "", "Sozei-------------x", nullptr, {}, 0},
      {nullptr, nullptr, nullptr, nullptr, {}, 0},
  };
};

class Koncnice : public ::testing::Test {
 protected:
  Pravila pravila;
  TOznakaBesede o[8];
  void SetUp() override {
    std::memset(o, 0x5A, sizeof(o));
    TJTInicializirajOznake(o, 8);
  }
};

TEST_F(Koncnice, RulesApplyToLongerWordsWithTheirEnding) {
  JzTestnaZbirka z(TJT_JEZIK_SL, TJT_JEZIK_SL, pravila.p);
  ASSERT_EQ(z.UganiPoKoncnici("slovenska", o, 8), 2);  // "ska" and "a"
  EXPECT_EQ(o[0].idLeme, 0x80000000u);
  EXPECT_STREQ(z.VrniMsd(o[0].idOznake), "Pvomdi------------x");
  EXPECT_EQ(o[0].steviloBesed, 1);
  EXPECT_EQ(o[0].idNaglasov[39], 0u);
  EXPECT_EQ(o[0].pomeni[0], 0u);
  EXPECT_EQ(o[0].dodatniPomeni, nullptr);
  EXPECT_EQ(o[1].idLeme, 0x80000003u);
  EXPECT_STREQ(z.VrniMsd(o[1].idOznake), "Sozei-------------x");
  // The first guess measured the table.
  EXPECT_EQ(pravila.p[0].dolzina, 3);
  EXPECT_EQ(pravila.p[2].dolzina, 10);

  // A word equal to the ending gets no guess from that rule.
  EXPECT_EQ(z.UganiPoKoncnici("ska", o, 8), 1);
  EXPECT_EQ(o[0].idLeme, 0x80000003u);
  EXPECT_EQ(z.UganiPoKoncnici("a", o, 8), 0);
  // Case counts.
  EXPECT_EQ(z.UganiPoKoncnici("SLOVENSKA", o, 8), 0);
  // Room: the rules in order until it is full.
  EXPECT_EQ(z.UganiPoKoncnici("slovenska", o, 1), 1);
  EXPECT_EQ(o[0].idLeme, 0x80000000u);
  EXPECT_EQ(z.UganiPoKoncnici("slovenska", o, 0), 0);
}

TEST_F(Koncnice, ExceptionsBlockOnlyShorterEndings) {
  JzTestnaZbirka z(TJT_JEZIK_SL, TJT_JEZIK_SL, pravila.p);
  EXPECT_EQ(z.UganiPoKoncnici("lev", o, 8), 1);
  EXPECT_EQ(o[0].idLeme, 0x80000001u);
  EXPECT_EQ(z.UganiPoKoncnici("stricev", o, 8), 0);  // the first exception
  EXPECT_EQ(z.UganiPoKoncnici("zvev", o, 8), 0);     // the second
  // An exception that is the whole word does not block the rule.
  EXPECT_EQ(z.UganiPoKoncnici("cev", o, 8), 1);
  EXPECT_EQ(o[0].idLeme, 0x80000001u);
}

TEST_F(Koncnice, NoRulesOrNoRuleTagsGuessNothing) {
  JzTestnaZbirka brez;
  EXPECT_EQ(brez.UganiPoKoncnici("slovenska", o, 8), 0);
  Pravila prazna;
  prazna.p[0] = prazna.p[4];
  JzTestnaZbirka prazne(TJT_JEZIK_SL, TJT_JEZIK_SL, prazna.p);
  EXPECT_EQ(prazne.UganiPoKoncnici("slovenska", o, 8), 0);
}

TEST_F(Koncnice, RulesMeasuredOnceFirstRuleLast) {
  JzZbirka0::PripraviPravilaKoncnic(pravila.p);
  EXPECT_EQ(pravila.p[0].dolzina, 3);
  EXPECT_EQ(pravila.p[1].dolzina, 2);
  EXPECT_EQ(pravila.p[3].dolzina, 1);
  pravila.p[1].dolzina = 99;  // a set first length means done
  JzZbirka0::PripraviPravilaKoncnic(pravila.p);
  EXPECT_EQ(pravila.p[1].dolzina, 99);
  JzZbirka0::PripraviPravilaKoncnic(nullptr);
}

TEST_F(Koncnice, GuessedLemmasAreMadeFromTheForm) {
  JzTestnaZbirka z(TJT_JEZIK_SL, TJT_JEZIK_SL, pravila.p);
  JzZbirka0::PripraviPravilaKoncnic(pravila.p);
  char lema[64];
  struct {
    uint32_t id;
    const char *beseda;
    int32_t dolzina;
    const char *lema;
  } primeri[] = {
      // Slovenian adjectives in "ski" are lower-cased.
      {0x80000000u, "Slovenska", -1, "slovenski+P*"},
      {0x80000002u, "&Scaron;ka&scaron;ka", -1, "&scaron;ka&scaron;ki+P*"},
      {0x80000001u, "Lev", -1, "Lev+S*"},
      {0x80000003u, "Miza", -1, "Miz+S*"},
      {0x80000000u, "Slovenskaxyz", 9, "slovenski+P*"},  // the length given
      {0x80000000u, "sk", -1, "*"},                      // shorter than the ending
      {0x80000004u, "miza", -1, "*"},                    // past the rules
      {0xE0000001u, "miza", -1, "*"},
      {0xC0000001u, "miza", -1, "*"},
      {0xF0000000u, "miza", -1, "*"},
      {0x80000001u, nullptr, -1, "*"},
  };
  for (auto p : primeri) {
    std::memset(lema, 'x', sizeof(lema));
    EXPECT_EQ(z.VrniLemo(p.id, lema, sizeof(lema), p.beseda, p.dolzina), 0);
    EXPECT_STREQ(lema, p.lema) << std::hex << p.id << " " << (p.beseda ? p.beseda : "");
  }

  // Room: the lemma, '+', the letter, '*' and the NUL must fit.
  EXPECT_EQ(z.VrniLemo(0x80000000u, lema, 13, "Slovenska", -1), 0);
  EXPECT_STREQ(lema, "slovenski+P*");
  EXPECT_EQ(z.VrniLemo(0x80000000u, lema, 12, "Slovenska", -1), 0);
  EXPECT_STREQ(lema, "*");
  EXPECT_EQ(z.VrniLemo(0x80000000u, lema, 1, "Slovenska", -1), 0);
  EXPECT_STREQ(lema, "");

  // Other source languages keep the case.
  JzTestnaZbirka en(TJT_JEZIK_EN, TJT_JEZIK_SL, pravila.p);
  EXPECT_EQ(en.VrniLemo(0x80000000u, lema, sizeof(lema), "Slovenska", -1), 0);
  EXPECT_STREQ(lema, "Slovenski+P*");
}

}  // namespace
