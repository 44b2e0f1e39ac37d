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

void Imenska(T_SESTAVNIK &s) {
  s.raven = 0;
  s.zastavice = 0x01;
  s.zastavice2 = 0x02;
  s.zastavice4 = 0x02;
}

const JzZapisovalnaAnalizaStavkov::T_NADALJEVANJE *Prvo(JzZapisovalnikStavkov &o, const char *zacetek) {
  for (const auto &n : o.a.nadaljevanja)
    if (n.besedilo.rfind(zacetek, 0) == 0) return &n;
  return nullptr;
}

void Dodaj(JzZapisovalnikStavkov &o, int32_t c, int32_t konec = 1) {
  o.a.nadaljevanja.clear();
  o.a.DodajZvezoStavku(konec, o.stanje.get(), c, -1, 0);
}

TEST(PhraseInClausePredicateNoun, NominalPredicate) {
  JzZapisovalnikStavkov o;
  o.stanje->vrstaPovedka = 1;
  const int32_t c = o.Clan("(-SFR:a", [](T_SESTAVNIK &s) {
    Imenska(s);
    s.odprtihOklepajev = 1;
    std::memcpy(s.znacilke1, "zei", 3);
    s.znakZaprtja = '*';
  });
  Dodaj(o, c);
  const auto *n = Prvo(o, "(-POD");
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
  Dodaj(o, c);
  ASSERT_NE(Prvo(o, "(-POD"), nullptr);
  EXPECT_EQ(Prvo(o, "(-POD")->stanje.ocena, -40000);
  o.stanje->stanje = 0x01;
  Dodaj(o, c);
  EXPECT_EQ(Prvo(o, "(-POD"), nullptr);
}

TEST(PhraseInClausePredicateNoun, KindLetterPEndsTheCallAfterTheCopy) {
  for (char l14 : {'-', 'p'}) {
    JzZapisovalnikStavkov o;
    Dodaj(o, o.Clan("(-SFR:a)", [&](T_SESTAVNIK &s) {
      Imenska(s);
      s.znacilke1[2] = 'i';
      s.znacilke1[13] = l14;
    }));
    if (l14 == 'p')
      EXPECT_TRUE(o.a.nadaljevanja.empty());
    else
      EXPECT_NE(Prvo(o, "(-POD"), nullptr);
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
    Dodaj(o, o.Clan("(-SFR:a)", [](T_SESTAVNIK &s) {
      Imenska(s);
      std::memcpy(s.znacilke1, "zer", 3);
    }));
    EXPECT_EQ(Prvo(o, "(-POD") != nullptr, p.sprejet) << p.polozaj << " " << p.opis;
  }
  // A text element (no reading) is no noun.
  JzZapisovalnikStavkov o(4);
  o.Besede("a|Sozer b|Sozer c|Sozer");
  o.Enota(2, "JEDzer", -1);
  Dodaj(o, o.Clan("(-SFR:a)", [](T_SESTAVNIK &s) {
    Imenska(s);
    std::memcpy(s.znacilke1, "zer", 3);
  }));
  EXPECT_EQ(Prvo(o, "(-POD"), nullptr);
}

TEST(PhraseInClausePredicateNoun, AdjectivalPhraseUnderPod) {
  JzZapisovalnikStavkov o(5);
  o.stanje->vrstaPovedka = 1;
  const int32_t c = o.Clan(
      "(0PZA:a)", [](T_SESTAVNIK &s) { s.raven = 21; }, 0, 3);
  Dodaj(o, c, 3);
  const auto *n = Prvo(o, "(-POD");
  ASSERT_NE(n, nullptr);
  EXPECT_EQ(n->besedilo, "(-POD:(-PFR:(-DPF:(-IGPdb-c:(APZA:a)))))");
  EXPECT_EQ(n->stanje.ocena, 140000000 - 3 * 200000);
  EXPECT_EQ(n->stanje.vrstaClena, 8);
  // Other languages: a flat bonus; head kind 9 leaves kind 9.
  JzZapisovalnikStavkov e(5, TJT_JEZIK_EN);
  e.stanje->vrstaPovedka = 1;
  Dodaj(e,
        e.Clan(
            "(0PZA:a)",
            [](T_SESTAVNIK &s) {
              s.raven = 21;
              s.razred = 9;
            },
            0, 3),
        3);
  n = Prvo(e, "(-POD");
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
    Dodaj(o, c);
    const auto *n = Prvo(o, (osebek + ",(-POD").c_str());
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
    Dodaj(*o, c);
    return o;
  };
  auto o = Poskusi(-1, "");
  const auto *n = Prvo(*o, "(-PDL:");
  ASSERT_NE(n, nullptr);
  EXPECT_EQ(n->besedilo, "(-PDL:(-SFR:a))");
  EXPECT_EQ(n->stanje.ocena, -7500000);
  EXPECT_EQ(n->stanje.stanje & 0x02, 0x02);
  EXPECT_EQ(std::string(n->stanje.crke + 24, 3), "zet");
  // An agreeing noun right after it: no PDL, and nothing after.
  auto p = Poskusi(1, "JEDzet");
  EXPECT_EQ(Prvo(*p, "(-PDL:"), nullptr);
  EXPECT_EQ(Prvo(*p, "(-PR"), nullptr);
  EXPECT_NE(Prvo(*Poskusi(1, "JEDzer"), "(-PDL:"), nullptr);
  EXPECT_NE(Prvo(*Poskusi(2, "JEDzet"), "(-PDL:"), nullptr);
}

TEST(PhraseInClausePredicateNoun, CoordinatedObjectSeriesClosesOnTheSecondMember) {
  JzZapisovalnikStavkov o;
  o.stanje->sklonPriredja = 't';
  const int32_t c = o.Clan("(-SFR:a)", [](T_SESTAVNIK &s) {
    Imenska(s);
    s.zastavice4 = 0x1002;
    std::memcpy(s.znacilke1, "met", 3);
  });
  Dodaj(o, c);
  const auto *n = Prvo(o, "(*PR4:");
  ASSERT_NE(n, nullptr);
  EXPECT_EQ(n->besedilo, "(*PR4:(-SFR:a))");
  EXPECT_EQ(n->stanje.sklonPriredja, '*');
  // A feminine member, or one in another case, is no part of the series.
  o.a.sestavniki[c].znacilke1[0] = 'z';
  Dodaj(o, c);
  EXPECT_EQ(Prvo(o, "(*PR4:"), nullptr);
  o.a.sestavniki[c].znacilke1[0] = 'm';
  o.stanje->sklonPriredja = 'd';
  Dodaj(o, c);
  EXPECT_EQ(Prvo(o, "(*PR4:"), nullptr);
}

}  // namespace
