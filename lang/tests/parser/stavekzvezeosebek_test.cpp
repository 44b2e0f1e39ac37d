// Subjects in a clause: the subject phrase of kind 103, the subject a case
// letter routes to (with the elided personal pronoun and the readings of a
// coordination), and the subject of a language without case roles.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>

#include "lang/tests/support/drevopomoc.h"
#include "lang/tests/support/zapisovalnikzvez.h"

namespace {

// A noun phrase that goes straight to the case roles.
void Vloga(T_SESTAVNIK &s) {
  s.raven = 0;
  s.zastavice = 0x01;
  s.zastavice4 = 0x02;
}

TEST(PhraseInClauseSubject, Kind103AndItsLetters) {
  JzZapisovalnikStavkov o;
  const int32_t c = o.Clan("(-SFR:a", [](T_SESTAVNIK &s) {
    s.raven = 103;
    s.odprtihOklepajev = 1;
    std::memcpy(s.znacilke1, "meit--dr", 8);
  });
  o.Dodaj(c);
  ASSERT_EQ(o.a.nadaljevanja.size(), 1u);
  const auto &n = o.a.nadaljevanja[0];
  EXPECT_EQ(n.besedilo, "(-OSB:(-SFR:a))");
  EXPECT_EQ(n.stanje.vrstaOsebka, 1);
  EXPECT_EQ(n.stanje.steviloGlagolov, 1);
  // Letters 7 and 8 make the clause agreement neuter and stand in for
  // number and case in the predicative agreement.
  EXPECT_EQ(std::string(n.stanje.crke, 8), std::string("seit--") + "--");
  EXPECT_EQ(std::string(n.stanje.crke + 12, 8), std::string("mdrt--") + "--");

  // After a kind-8 member it pays; with flag 0x100 a genitive stands in.
  o.stanje->vrstaClena = 8;
  o.Dodaj(c);
  ASSERT_EQ(o.a.nadaljevanja.size(), 1u);
  EXPECT_EQ(o.a.nadaljevanja[0].stanje.ocena, -10000000);
  JzZapisovalnikStavkov r;
  r.stanje->zastavice = 0x100;
  r.Dodaj(r.Clan("(-X:a)", [](T_SESTAVNIK &s) {
    s.raven = 103;
    std::memcpy(s.znacilke1, "zer", 3);
  }));
  ASSERT_EQ(r.a.nadaljevanja.size(), 1u);
  EXPECT_EQ(std::string(r.a.nadaljevanja[0].stanje.crke, 3), "zei");
  EXPECT_EQ(r.a.nadaljevanja[0].stanje.zastavice & 0x100u, 0u);

  for (auto nastavi :
       {+[](T_STANJE_ANALIZE &s) { s.vrstaOsebka = 1; }, +[](T_STANJE_ANALIZE &s) { s.oblika = 1; },
        +[](T_STANJE_ANALIZE &s) { s.tipStavka = 3; }, +[](T_STANJE_ANALIZE &s) { s.cleni[4] = 1; },
        +[](T_STANJE_ANALIZE &s) { s.zastavice = 0x400; }, +[](T_STANJE_ANALIZE &s) { s.crke[0] = 'z'; }}) {
    JzZapisovalnikStavkov q;
    nastavi(*q.stanje);
    q.Dodaj(q.Clan("(-X:a)", [](T_SESTAVNIK &s) {
      s.raven = 103;
      std::memcpy(s.znacilke1, "mei", 3);
    }));
    EXPECT_TRUE(q.a.nadaljevanja.empty());
  }
}

TEST(PhraseInClauseSubject, FirstPersonNounStandsBehindThePronoun) {
  JzZapisovalnikStavkov o;
  const int32_t c = o.Clan("(-SFR:(-JED:a))", [](T_SESTAVNIK &s) {
    Vloga(s);
    std::memcpy(s.znacilke1, "meiP", 4);
  });
  o.Dodaj(c);
  const auto *n = o.Prvo("(-OSB:");
  ASSERT_NE(n, nullptr);
  EXPECT_EQ(n->besedilo, "(-OSB:(-SFR:(-DSF:(-JED:(-OSZnemp:[])),(-LOCwv:[]),(-SFR:(-JED:a)))))");
  EXPECT_EQ(n->stanje.ocena, -20000000);
  EXPECT_EQ(n->stanje.vrstaOsebka, 1);
  EXPECT_EQ(n->stanje.cleni[8], 0x80);
  // A clause whose slot is taken has its subject-like member already.
  o.stanje->cleni[8] = 0x80;
  o.Dodaj(c);
  EXPECT_EQ(o.Prvo("(-OSB:"), nullptr);
}

TEST(PhraseInClauseSubject, NoPronounStandsBeforeAnInanimateNoun) {
  for (const char *msd : {"Somei", "Sozei"}) {
    JzZapisovalnikStavkov o;
    pomoc::NapolniZbirkoDrevesa(o.zbirka);
    // Sense 1 is animate, sense 2 inanimate.
    const std::string t = std::string("(-SFR:(-DSF:(-JED:(-SAMe:{1;") + (msd[2] == 'm' ? "1" : "2") + "}[0]" +
                          pomoc::Oznaka(o.zbirka.VrniIdOznake(msd)) + "))))";
    o.Dodaj(o.Clan(t, [](T_SESTAVNIK &s) {
      Vloga(s);
      std::memcpy(s.znacilke1, "meiP", 4);
    }));
    if (msd[2] == 'm') {
      ASSERT_NE(o.Prvo("(-OSB:"), nullptr);
      EXPECT_EQ(o.Prvo("(-OSB:")->besedilo,
                "(-OSB:(-SFR:(-DSF:(-JED:(-OSZnemp:[])),(-LOCwv:[])," + t + ")))");
    } else {
      EXPECT_TRUE(o.a.nadaljevanja.empty());
    }
  }
}

TEST(PhraseInClauseSubject, ASubjectInAClauseWithOneGoesToTheObjectRules) {
  JzZapisovalnikStavkov o;
  const int32_t c = o.Clan("(-SFR:a)", [](T_SESTAVNIK &s) {
    Vloga(s);
    std::memcpy(s.znacilke1, "mei", 3);
  });
  o.Dodaj(c);
  EXPECT_NE(o.Prvo("(-OSB:"), nullptr);
  o.stanje->vrstaOsebka = 1;
  o.Dodaj(c);
  EXPECT_EQ(o.Prvo("(-OSB:"), nullptr);
  EXPECT_NE(o.Prvo("(-PR1:"), nullptr);
}

TEST(PhraseInClauseSubject, CoordinatedSubjectNotes) {
  // The whole reads third person singular feminine, as does its last part.
  auto Ali = [](JzZapisovalnikStavkov &q) {
    pomoc::NapolniZbirkoDrevesa(q.zbirka);
    auto Glava = [&](const char *pomen, const char *msd) {
      return std::string("(-DSF:(-JED:(-SAMe:{1;") + pomen + "}[0]" +
             pomoc::Oznaka(q.zbirka.VrniIdOznake(msd)) + ")))";
    };
    return "(-SFR:" + Glava("1", "Somei") + ",(-VEZna:[1])," + Glava("2", "Sozei") + ")";
  };
  struct Primer {
    const char *crke;
    int glagol;
    const char *opombe;  // of the continuations, in order
  };
  for (const Primer &p :
       {Primer{"zeit", 1, "i"}, Primer{"zeit", 0, "h"}, Primer{"meit", 1, "ag"}, Primer{"meit", 0, "af"}}) {
    JzZapisovalnikStavkov q;
    const std::string ali = Ali(q);
    q.stanje->vrstaPovedka = static_cast<uint8_t>(p.glagol);
    const int32_t c = q.Clan(ali, [&](T_SESTAVNIK &s) {
      Vloga(s);
      std::memcpy(s.znacilke1, p.crke, 4);
    });
    q.Dodaj(c);
    std::string opombe;
    for (const auto &n : q.a.nadaljevanja)
      if (n.besedilo.rfind("(-OSB:", 0) == 0) {
        opombe += static_cast<char>(n.stanje.opombaOsebka);
        EXPECT_EQ(n.besedilo, "(-OSB:" + ali + ")");
        EXPECT_EQ(n.stanje.ocena, opombe.size() == 1 && opombe[0] == 'a' ? -10000 : 0);
      }
    EXPECT_EQ(opombe, p.opombe) << p.crke << " " << p.glagol;
  }
  // A coordination inside a later part is not the subject's own.
  JzZapisovalnikStavkov d;
  d.Dodaj(d.Clan("(-SFR:(-X:a),(-SFR:b),(-VEZna:[1]),c)", [](T_SESTAVNIK &s) {
    Vloga(s);
    std::memcpy(s.znacilke1, "meit", 4);
  }));
  ASSERT_NE(d.Prvo("(-OSB:"), nullptr);
  EXPECT_EQ(d.Prvo("(-OSB:")->stanje.opombaOsebka, 0);
}

TEST(PhraseInClauseSubject, WithoutCaseRoles) {
  JzZapisovalnikStavkov o;
  o.a.lastnosti = [](int32_t) { return 0; };
  o.stanje->zastavice = 0x100;
  const int32_t c = o.Clan("(-SFR:a)", [](T_SESTAVNIK &s) {
    Vloga(s);
    std::memcpy(s.znacilke1, "meit--dr", 8);
  });
  o.Dodaj(c);
  const auto *n = o.Prvo("(-OSB:");
  ASSERT_NE(n, nullptr);
  // The letters go in unchanged, and flag 0x100 stays.
  EXPECT_EQ(std::string(n->stanje.crke, 8), "meit--dr");
  EXPECT_EQ(std::string(n->stanje.crke + 12, 8), "meit--dr");
  EXPECT_EQ(n->stanje.zastavice & 0x100u, 0x100u);
  // A finite verb before takes no subject after it (unless marked).
  o.stanje->vrstaPovedka = 1;
  o.Dodaj(c);
  EXPECT_EQ(o.Prvo("(-OSB:"), nullptr);
  o.stanje->vrstaPovedka = 0x81;
  o.Dodaj(c);
  ASSERT_NE(o.Prvo("(-OSB:"), nullptr);
  EXPECT_EQ(o.Prvo("(-OSB:")->stanje.vrstaPovedka, 1);
}

}  // namespace
