// Noun-like phrases as the nominal part of the predicate (POD) and as the
// complement of an object (PDL), the coordinated object series, and the
// order in which the case letter tries the case roles.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "lang/tests/support/zapisovalnikzvez.h"

namespace {

constexpr auto Imenska = JzZapisovalnikStavkov::Imenska;

TEST(PhraseInClausePredicateNoun, NominalPredicate) {
  JzZapisovalnikStavkov o;
  o.stanje->vrstaPovedka = 1;
  const int32_t c = o.Clan("(-SFR:a", [](T_SESTAVNIK &s) {
    Imenska(s);
    s.odprtihOklepajev = 1;
    std::memcpy(s.znacilke1, "zei", 3);
    s.znakZaprtja = '*';
  });
  o.Dodaj(c);
  const auto *n = o.Prvo("(-POD");
  ASSERT_NE(n, nullptr);
  EXPECT_EQ(n->besedilo, "(-POD:(-SFR:a))");
  EXPECT_EQ(n->stanje.stanje & 0x01, 0x01);
  EXPECT_EQ(n->stanje.crkaPovedka, 'r');
  EXPECT_EQ(n->stanje.vrstaClena, 8);
  EXPECT_EQ(std::string(n->stanje.crke, 3), "zei");
  EXPECT_EQ(std::string(n->stanje.crke + 12, 3), "zei");
  EXPECT_EQ(n->stanje.ocena, 0);
  // Without a finite verb it pays 40000; a clause that has one already
  // takes no second.
  o.stanje->vrstaPovedka = 0;
  o.Dodaj(c);
  ASSERT_NE(o.Prvo("(-POD"), nullptr);
  EXPECT_EQ(o.Prvo("(-POD")->stanje.ocena, -40000);
  o.stanje->stanje = 0x01;
  o.Dodaj(c);
  EXPECT_EQ(o.Prvo("(-POD"), nullptr);
}

TEST(PhraseInClausePredicateNoun, KindLetterPEndsTheCallAfterTheCopy) {
  for (char l14 : {'-', 'p'}) {
    JzZapisovalnikStavkov o;
    o.Dodaj(o.Clan("(-SFR:a)", [&](T_SESTAVNIK &s) {
      Imenska(s);
      s.znacilke1[2] = 'i';
      s.znacilke1[13] = l14;
    }));
    if (l14 == 'p')
      EXPECT_TRUE(o.a.nadaljevanja.empty());
    else
      EXPECT_NE(o.Prvo("(-POD"), nullptr);
  }
}

TEST(PhraseInClausePredicateNoun, GenitiveLooksForItsNounFromTheSecondPositionOn) {
  // Phrase over position 0; units at 1 and 2.
  struct Primer {
    int polozaj;
    const char *opis;
    bool sprejet;
  };
  for (const Primer &p :
       {Primer{2, "JEDzer", true}, Primer{3, "JEDzer", true}, Primer{1, "JEDzer", false},
        Primer{2, "JEDzmr", false}, Primer{2, "PREzer", false}, Primer{4, "JEDzer", false}}) {
    JzZapisovalnikStavkov o(4);
    o.Besede("a|Sozer b|Sozer c|Sozer d|Sozer e|Sozer");
    if (p.polozaj < 4) {
      o.Enota(0, "JED---");
      o.Enota(p.polozaj, p.opis, 0);
    }
    o.Dodaj(o.Clan("(-SFR:a)", [](T_SESTAVNIK &s) {
      Imenska(s);
      std::memcpy(s.znacilke1, "zer", 3);
    }));
    EXPECT_EQ(o.Prvo("(-POD") != nullptr, p.sprejet) << p.polozaj << " " << p.opis;
  }
  // A text element (no reading) is no noun.
  JzZapisovalnikStavkov o(4);
  o.Besede("a|Sozer b|Sozer c|Sozer");
  o.Enota(2, "JEDzer", -1);
  o.Dodaj(o.Clan("(-SFR:a)", [](T_SESTAVNIK &s) {
    Imenska(s);
    std::memcpy(s.znacilke1, "zer", 3);
  }));
  EXPECT_EQ(o.Prvo("(-POD"), nullptr);
}

TEST(PhraseInClausePredicateNoun, AdjectivalPhraseUnderPod) {
  JzZapisovalnikStavkov o(5);
  o.stanje->vrstaPovedka = 1;
  const int32_t c = o.Clan(
      "(0PZA:a)", [](T_SESTAVNIK &s) { s.raven = 21; }, 0, 3);
  o.Dodaj(c, 3);
  const auto *n = o.Prvo("(-POD");
  ASSERT_NE(n, nullptr);
  EXPECT_EQ(n->besedilo, "(-POD:(-PFR:(-DPF:(-IGPdb-c:(APZA:a)))))");
  EXPECT_EQ(n->stanje.ocena, 140000000 - 3 * 200000);
  EXPECT_EQ(n->stanje.vrstaClena, 8);
  // Other languages: a flat bonus; head kind 9 leaves kind 9.
  JzZapisovalnikStavkov e(5, TJT_JEZIK_EN);
  e.stanje->vrstaPovedka = 1;
  e.Dodaj(e.Clan(
              "(0PZA:a)",
              [](T_SESTAVNIK &s) {
                s.raven = 21;
                s.razred = 9;
              },
              0, 3),
          3);
  n = e.Prvo("(-POD");
  ASSERT_NE(n, nullptr);
  EXPECT_EQ(n->stanje.ocena, 800000);
  EXPECT_EQ(n->stanje.vrstaClena, 9);
}

TEST(PhraseInClausePredicateNoun, CoordinatedSubjectTakesTheSemicolonForm) {
  // A masculine dual subject and a feminine dual predicate noun.
  auto Poskusi = [](const std::string &osebek, bool kot21) {
    JzZapisovalnikStavkov o;
    o.Besedilo(osebek);
    o.stanje->vrstaOsebka = 1;
    o.stanje->vrstaPovedka = 1;
    std::memcpy(o.stanje->crke, "md", 2);
    o.Clan("(-X:a)", [&](T_SESTAVNIK &s) { s.zastavice4 = kot21 ? 0x20 : 0; });
    const int32_t c = o.Clan("(-SFR:b)", [](T_SESTAVNIK &s) {
      Imenska(s);
      std::memcpy(s.znacilke1, "zdi", 3);
    });
    o.Dodaj(c);
    const auto *n = o.Prvo((osebek + ",(-POD").c_str());
    return n ? n->besedilo.substr(osebek.size(), 7) + std::to_string(n->stanje.ocena) : std::string("none");
  };
  EXPECT_EQ(Poskusi("(0P:x),(-OSB:(-VEZni:a))", false), ",(-POD;-100000000");
  EXPECT_EQ(Poskusi("(0P:x),(-OSB:(-#1))", true), ",(-POD;-100000000");
  // Not coordinated: the genders disagree, so it is refused.
  EXPECT_EQ(Poskusi("(0P:x),(-OSB:(-#1))", false), "none");
  EXPECT_EQ(Poskusi("(0P:x),(-OSB:(-SFR:a))", false), "none");
  // A reference to no stored constituent ends the call.
  EXPECT_EQ(Poskusi("(0P:x),(-OSB:(-#9))", true), "none");
}

TEST(PhraseInClausePredicateNoun, ObjectComplement) {
  auto Poskusi = [](int enota, const char *opis) {
    auto o = std::make_unique<JzZapisovalnikStavkov>(4);
    o->Besede("a|Sozet b|Sozet c|Sozet");
    if (enota >= 0) o->Enota(enota, opis, 0);
    o->stanje->zastavice = 0x08;  // after an object
    o->stanje->stanje = 0;
    const int32_t c = o->Clan("(-SFR:a)", [](T_SESTAVNIK &s) {
      Imenska(s);
      std::memcpy(s.znacilke1, "zet", 3);
      s.znacilke1[13] = 'd';
    });
    o->Dodaj(c);
    return o;
  };
  auto o = Poskusi(-1, "");
  const auto *n = o->Prvo("(-PDL:");
  ASSERT_NE(n, nullptr);
  EXPECT_EQ(n->besedilo, "(-PDL:(-SFR:a))");
  EXPECT_EQ(n->stanje.ocena, -7500000);
  EXPECT_EQ(n->stanje.stanje & 0x02, 0x02);
  EXPECT_EQ(std::string(n->stanje.crke + 24, 3), "zet");
  // An agreeing noun right after it: no PDL, and nothing after.
  auto p = Poskusi(1, "JEDzet");
  EXPECT_EQ(p->Prvo("(-PDL:"), nullptr);
  EXPECT_EQ(p->Prvo("(-PR"), nullptr);
  EXPECT_NE(Poskusi(1, "JEDzer")->Prvo("(-PDL:"), nullptr);
  EXPECT_NE(Poskusi(2, "JEDzet")->Prvo("(-PDL:"), nullptr);
}

TEST(PhraseInClausePredicateNoun, CoordinatedObjectSeriesClosesOnTheSecondMember) {
  JzZapisovalnikStavkov o;
  o.stanje->sklonPriredja = 't';
  const int32_t c = o.Clan("(-SFR:a)", [](T_SESTAVNIK &s) {
    Imenska(s);
    s.zastavice4 = 0x1002;
    std::memcpy(s.znacilke1, "met", 3);
  });
  o.Dodaj(c);
  const auto *n = o.Prvo("(*PR4:");
  ASSERT_NE(n, nullptr);
  EXPECT_EQ(n->besedilo, "(*PR4:(-SFR:a))");
  EXPECT_EQ(n->stanje.sklonPriredja, '*');
  // A feminine member, or one in another case, is no part of the series.
  o.a.sestavniki[c].znacilke1[0] = 'z';
  o.Dodaj(c);
  EXPECT_EQ(o.Prvo("(*PR4:"), nullptr);
  o.a.sestavniki[c].znacilke1[0] = 'm';
  o.stanje->sklonPriredja = 'd';
  o.Dodaj(c);
  EXPECT_EQ(o.Prvo("(*PR4:"), nullptr);
}

TEST(PhraseInClausePredicateNoun, AnAccusativeBeforeAnyObjectGoesOnToTheObjectRules) {
  // Nothing to complement yet: the complement rule steps aside.
  JzZapisovalnikStavkov o;
  o.stanje->vrstaPovedka = 1;
  o.Dodaj(o.Clan("(-SFR:a)", [](T_SESTAVNIK &s) {
    Imenska(s);
    std::memcpy(s.znacilke1, "zet", 3);
  }));
  EXPECT_EQ(o.Prvo("(-PDL:"), nullptr);
  ASSERT_NE(o.Prvo("(-PR4:"), nullptr);
  EXPECT_EQ(o.Prvo("(-PR4:")->besedilo, "(-PR4:(-SFR:a))");
  // After a nominal predicate likewise.
  o.stanje->stanje = 0x01;
  o.Dodaj(o.a.steviloSestavnikov - 1);
  EXPECT_NE(o.Prvo("(-PR4:"), nullptr);
}

}  // namespace
