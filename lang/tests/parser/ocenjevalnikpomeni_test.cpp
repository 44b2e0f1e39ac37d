// The scorer's sense choice.
#include <gtest/gtest.h>

#include <string>

#include "lang/tests/support/ocenjevalnikpomoc.h"

namespace {

using pomoc::ROcenjevanje;

// Neither sense has relations, so both score the same and the tie goes to the one listed first.
// The outputs for the summary may be null.
TEST(ScorerSenses, WithoutEvidenceTheFirstSenseWins) {
  ROcenjevanje r;
  const uint32_t s1 = r.Pomen('n'), s2 = r.Pomen('n');
  std::string t =
      "(-SFR:(-DSF:(-JED:(-SAMa:{m;" + ROcenjevanje::Hex(s1) + "," + ROcenjevanje::Hex(s2) + "}))))";
  // OceniZvezo rewrites the text in place, so a copy is needed to show that nothing moved.
  const std::string prej = t;
  EXPECT_EQ(r.o.OceniZvezo(t.data(), nullptr, nullptr, nullptr, 0), 0);
  EXPECT_EQ(r.o.besede[0].izbraniPomen, s1);
  EXPECT_EQ(t, prej);
}

TEST(ScorerSenses, ALetterWithASemicolonVetoesSensesOfAnotherKind) {
  ROcenjevanje r;
  const uint32_t b = r.Pomen('b'), a = r.Pomen('a'), g = r.Pomen('g');
  std::string t = "x" + ROcenjevanje::Hex(b) + "," + ROcenjevanje::Hex(a) + "}";
  std::string crka = "a;";
  r.o.Ponastavi();
  const int32_t e = r.o.DodajBesedo(t.data() + 1, 0, nullptr, nullptr, 0, nullptr);
  // The letter lives in a string of its own, which must stay alive until OceniPomene has read it
  // and the semicolon after it.
  r.o.besede[e].mestoCrke = crka.data();
  r.o.OceniPomene();
  EXPECT_EQ(r.o.besede[e].izbraniPomen, a);
  EXPECT_EQ(r.o.besede[e].prerazvrstitve, 1);
  // The veto is added to the sense's score instead of replacing it, which leaves 2 - 500000000000.
  EXPECT_EQ(r.o.ocenePomenov[0], 2 - 500000000000LL);
  // 'g' counts as 'n'.
  std::string t2 = ROcenjevanje::Hex(b) + "," + ROcenjevanje::Hex(g) + "}";
  std::string n = "n;";
  r.o.Ponastavi();
  r.o.DodajBesedo(t2.data(), 0, nullptr, nullptr, 0, nullptr);
  r.o.besede[0].mestoCrke = n.data();
  r.o.OceniPomene();
  EXPECT_EQ(r.o.besede[0].izbraniPomen, g);
}

// Both words name run 12, and neither has better evidence, so the earlier one is kept and the
// other excluded.
TEST(ScorerSenses, OfARunOfAlternativesOnlyOneIsKept) {
  ROcenjevanje r;
  std::string a = "5}", b = "6}";
  const int32_t sest[] = {12}, skupA[] = {12};
  const int32_t sestB[] = {13};
  r.o.Ponastavi();
  r.o.DodajBesedo(a.data(), 1, sest, skupA, 0, nullptr);
  r.o.DodajBesedo(b.data(), 1, sestB, skupA, 0, nullptr);
  r.o.OceniPomene();
  EXPECT_EQ(r.o.besede[0].odlocitev, OC_USTALJENA);
  EXPECT_EQ(r.o.besede[1].odlocitev, OC_IZKLJUCENA);
}

}  // namespace
