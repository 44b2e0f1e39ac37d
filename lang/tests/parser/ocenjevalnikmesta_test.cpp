// The scorer's relation passes: head frames, place checks, pair relations
// and the concepts of word groups.
#include <gtest/gtest.h>

#include <string>

#include "lang/tests/support/ocenjevalnikpomoc.h"

namespace {

using pomoc::ROcenjevanje;

// A list word over a frame word: the pair (g, d, 32).
std::string Par(uint32_t g, uint32_t d) {
  // Each leaf holds a single sense, so the choice of senses is fixed and the result depends on the
  // relations alone. The walk enters the list word first, as entry 0, and the frame word as entry
  // 1.
  return "(-SFR:(-DSF:(-PRVx:{w;" + ROcenjevanje::Hex(g) + "})(-JED:(-SAMx:{m;" + ROcenjevanje::Hex(d) +
         "}))))";
}

// Repeating the relation does not add a second contribution. The single one grows from 10000000 to
// 300000000, far more than double, and keeps the relation code 32 as its key.
TEST(ScorerRelations, TwoEqualRelationsInARowMakeOneStrongContribution) {
  struct {
    int ponovitev;
    int64_t znesek;
  } primeri[] = {{1, 10000000}, {2, 300000000}};
  for (const auto &p : primeri) {
    ROcenjevanje r;
    const uint32_t g = r.Pomen('n');
    // The vector holds the same pair once or twice, so the duplicate sits in the relations of
    // sense d itself.
    std::vector<std::pair<uint32_t, uint32_t>> rel(static_cast<size_t>(p.ponovitev), {32, g});
    const uint32_t d = r.Pomen('n', 0, 0, rel);
    std::string t = Par(g, d);
    r.o.Ponastavi();
    r.o.PoisciMoznePare(t.data(), 0, 0, 0);
    // PreveriMesta works on the pairs that PoisciMoznePare has collected since the last Ponastavi,
    // so the three calls must keep this order.
    r.o.PreveriMesta(nullptr);
    ASSERT_EQ(r.o.steviloPrispevkov, 1) << p.ponovitev;
    EXPECT_EQ(r.o.prispevki[0].znesek, p.znesek);
    EXPECT_EQ(r.o.prispevki[0].kljuc, 32);
  }
}

// Both texts put a noun frame into place 2 through the digit in "(2SFR:". With a sense in its leaf
// the head's sense h stays, and with none h gets -6000000000 and is marked.
TEST(ScorerRelations, AHeadNeedingASenseBearingFillerIsVetoedByOneWithout) {
  for (const char *list : {"", "6"}) {
    ROcenjevanje r;
    // Place 2 (code 104 + 1) must hold a word with senses.
    const uint32_t h = r.Pomen('G', 0, 0, {{105, pomoc::CILJ_58}});
    std::string g = ROcenjevanje::Hex(h) + "}";
    r.o.Ponastavi();
    // The head must be registered in glave[0] before PreberiOkvirGlave(0, ...) can read the
    // relations of its senses.
    r.o.glave[0] = r.o.DodajBesedo(g.data(), 0, nullptr, nullptr, 0, nullptr);
    r.o.PreberiOkvirGlave(0, 0);
    // Places are counted from 1 and the array from 0, so index 1 is place 2.
    EXPECT_EQ(r.o.bitiOkvirja[0][0][1], 0x10);
    std::string t = std::string("(-STA:(2SFR:(-DSF:(-JED:(-SAMa:{m;") + list + "})))))";
    r.o.PoisciMoznePare(t.data(), 0, 0, 0);
    r.o.PreveriMesta(t.data());
    bool veto = false;
    // The veto is looked for among all the sense scores, so the test does not depend on the order
    // in which they are recorded.
    for (int i = 0; i < r.o.steviloPomenskihOcen; ++i)
      veto |= r.o.pomenskeOcene[i].pomen == h && r.o.pomenskeOcene[i].ocena == -6000000000LL;
    EXPECT_EQ(veto, *list == 0) << list;
    EXPECT_EQ(r.o.oznaceniPomeniGlave[0], *list == 0 ? 1 : 0);
  }
}

// The members a and b belong to different classes that both list the concept pojem, while the
// class of c lists none. Two of three is enough for the flag, but in a pair without a common
// concept one member alone is not.
TEST(ScorerRelations, AGroupIsFlaggedWhenAllButOneShareAConcept) {
  ROcenjevanje r;
  const uint32_t pojem = r.Pomen('n');
  const uint32_t razredA = r.Pomen('n', 0, 0, {}, {pojem}), razredB = r.Pomen('n', 0, 0, {}, {pojem});
  const uint32_t drugi = r.Pomen('n');
  const uint32_t a = r.Pomen('n', 0, razredA), b = r.Pomen('n', 0, razredB), c = r.Pomen('n', 0, drugi);
  // Each member is its own DSF node with one sense, so the walk sees the members as words of the
  // same frame.
  auto Clan = [](uint32_t id) { return "(-DSF:(-JED:(-SAMa:{m;" + ROcenjevanje::Hex(id) + "})))"; };
  std::string tri = "(-SFR:" + Clan(a) + Clan(b) + Clan(c) + ")";
  r.o.Ponastavi();
  r.o.PoisciMoznePare(tri.data(), 0, 0, 0);
  ASSERT_EQ(r.o.steviloSkupin, 1);
  EXPECT_EQ(r.o.skupine[0].steviloClanov, 3);
  // The walk just records the group and its members. The flag, the amount and the members' senses
  // are filled in here.
  r.o.PreveriMesta(nullptr);
  EXPECT_EQ(r.o.skupine[0].zastavica, 1);
  EXPECT_EQ(r.o.skupine[0].znesek, 100);
  EXPECT_EQ(r.o.skupine[0].pomeniClanov[0], a);
  EXPECT_EQ(r.o.skupine[0].pomeniClanov[1], b);
  // The member outside the shared concept keeps its position in the group, with 0 for its sense.
  EXPECT_EQ(r.o.skupine[0].pomeniClanov[2], 0u);
  // Two members sharing nothing.
  std::string dva = "(-SFR:" + Clan(a) + Clan(c) + ")";
  r.o.Ponastavi();
  r.o.PoisciMoznePare(dva.data(), 0, 0, 0);
  r.o.PreveriMesta(nullptr);
  ASSERT_EQ(r.o.steviloSkupin, 1);
  EXPECT_EQ(r.o.skupine[0].zastavica, 0);
}

}  // namespace

namespace {

// Each place has eight codes starting at 96, so 168 + 1 belongs to place (168 - 96) / 8 + 1 = 10,
// and 176 would be place 11, past the last one. The remainder and the target pick the bit: 1 gives
// 0x01 or 0x02 and 3 gives 0x04 or 0x08, while remainder 0 gives nothing.
TEST(ScorerRelations, AHeadSensesRelationsGiveTheFrameBitsOfItsPlaces) {
  struct {
    uint32_t koda;
    int32_t cilj;
    // The value 0 matches none of the places 1 to 10, so such a row expects every byte to stay
    // zero.
    int32_t mesto;
    uint8_t biti;
  } primeri[] = {
      {96 + 1, pomoc::CILJ_10, 1, 0x01},  {96 + 1, pomoc::CILJ_11, 1, 0x02},
      {96 + 3, pomoc::CILJ_10, 1, 0x04},  {96 + 3, pomoc::CILJ_11, 1, 0x08},
      {104 + 1, pomoc::CILJ_58, 2, 0x10}, {168 + 1, pomoc::CILJ_10, 10, 0x01},
      {176 + 1, pomoc::CILJ_10, 0, 0},    {96, pomoc::CILJ_10, 1, 0},
  };
  for (const auto &p : primeri) {
    ROcenjevanje r;
    const uint32_t h = r.Pomen('G', 0x4 | 0x8, 0, {{p.koda, static_cast<uint32_t>(p.cilj)}});
    std::string g = ROcenjevanje::Hex(h) + "}";
    for (int32_t samoPomeni : {0, 1}) {
      // Both modes use the same scorer, so the bits and sense scores of the first must be cleared
      // before the second is counted.
      r.o.Ponastavi();
      r.o.glave[0] = r.o.DodajBesedo(g.data(), 0, nullptr, nullptr, 0, nullptr);
      r.o.PreberiOkvirGlave(0, samoPomeni);
      for (int32_t m = 1; m <= 10; ++m)
        EXPECT_EQ(r.o.bitiOkvirja[0][0][m - 1], m == p.mesto ? p.biti : 0) << p.koda << " place " << m;
      // The flags 0x4 and 0x8 cost the sense in the plain mode only.
      EXPECT_EQ(r.o.steviloPomenskihOcen, samoPomeni ? 0 : 1);
      if (!samoPomeni) {
        // The two flags together cost 10000000 in one record, not once each.
        EXPECT_EQ(r.o.pomenskeOcene[0].ocena, -10000000);
      }
    }
  }
}

// The two flag values differ just in bit 0x01. With it the mismatch costs 300000000, without it
// 600000.
TEST(ScorerRelations, APronounOfTheWrongClassCostsMoreWhenThePlaceHasSenses) {
  for (uint8_t zastavice : {0x06, 0x07}) {
    ROcenjevanje r;
    // Place 1 must not hold class 0x10; a pronoun of kind 16 does.
    const uint32_t h = r.Pomen('G', 0, 0, {{97, pomoc::CILJ_11}});
    std::string g = ROcenjevanje::Hex(h) + "}";
    r.o.Ponastavi();
    r.o.glave[0] = r.o.DodajBesedo(g.data(), 0, nullptr, nullptr, 0, nullptr);
    r.o.PreberiOkvirGlave(0, 0);
    // The entry is made without a sense list. Its kind 16 and sense 0x80000010 are then written by
    // hand, the same values the walk gives a pronoun that stands in for a word.
    const int32_t z = r.o.DodajBesedo(nullptr, 0, nullptr, nullptr, 0, nullptr);
    r.o.besede[z].vrednostVrste = 16;
    r.o.pomeni[r.o.besede[z].prviPomen] = 0x80000010u;
    r.o.DodajMozniPar(r.o.glave[0], z, 96, 1);
    // With no walk to fill the place, its flags are set directly, and this must happen before
    // PreveriMesta reads them.
    r.o.zastaviceMest[0][0] = zastavice;
    r.o.PreveriMesta(nullptr);
    ASSERT_EQ(r.o.steviloPrispevkov, 1);
    EXPECT_EQ(r.o.prispevki[0].znesek, zastavice & 0x01 ? -300000000 : -600000);
  }
}

}  // namespace
