// The clause stage table: its rows, the language masks and the stage step.
#include "lang/parser/stopnje.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <map>
#include <vector>

namespace {

// Reads the first four bytes of a row as one 32-bit mask in the host's byte order. The copy avoids
// reading through a cast pointer, which would break the alignment and aliasing rules because a row
// is a plain byte array.
uint32_t Maska(const uint8_t *v) {
  uint32_t m;
  std::memcpy(&m, v, sizeof m);
  return m;
}

// The transitions of a row as column -> row.
std::map<int, int> Prehodi(int32_t stopnja) {
  // Columns holding 0 are left out, so a column missing from an expected map in RowsAsWritten
  // asserts that the row holds 0 there. A stage without a row gives an empty map, because the loop
  // condition tests the pointer before reading it.
  std::map<int, int> r;
  const uint8_t *v = VrsticaStopnje(stopnja);
  for (int c = STOPNJA_PRVI_STOLPEC; v && c <= STOPNJA_ZADNJI_STOLPEC; ++c)
    if (v[c]) r[c] = v[c];
  return r;
}

constexpr uint32_t kVsi = 0xFFFFFFFFu;
// Bits 0, 1 and 10, thus 0x403; a language number is the index of its bit.
constexpr uint32_t kSlDeSq = (1u << 0) | (1u << 1) | (1u << 10);

TEST(ClauseStages, RowsAsWritten) {
  struct Vrstica {
    int32_t stopnja;
    uint32_t maska;
    int tip;
    std::map<int, int> prehodi;
  };
  // A pair such as {5, 2} in row 1 says that column 5 leads from stage 1 to stage 2. An empty map,
  // as for stages 22, 98, 99 and 100, marks a stage that no column leaves.
  const Vrstica vrstice[] = {
      {1,
       kVsi,
       0,
       {{5, 2},
        {6, 3},
        {7, 48},
        {8, 28},
        {9, 68},
        {10, 68},
        {11, 16},
        {12, 46},
        {13, 20},
        {14, 18},
        {17, 84}}},
      {2, kVsi, 0, {{6, 3}, {7, 48}, {8, 28}, {9, 68}, {10, 68}, {11, 78}, {17, 84}}},
      {3, kVsi, 1, {{11, 4}, {13, 12}, {14, 9}, {16, 79}}},
      {6, kSlDeSq, 1, {{11, 7}}},
      {16, 1u, 0, {{6, 22}, {7, 40}, {8, 96}, {11, 17}, {16, 84}}},
      {18, (1u << 0) | (1u << 10), 0, {{6, 24}, {7, 42}, {9, 70}, {11, 19}}},
      {22, (1u << 0) | (1u << 10), 6, {}},
      {42, 1u, 7, {{15, 65}}},
      {48, kVsi, 0, {{11, 49}, {12, 56}, {13, 61}, {14, 51}, {15, 63}}},
      {66, kVsi, 2, {{11, 67}}},
      {68, kVsi, 0, {{11, 69}, {12, 76}, {13, 72}, {14, 70}, {16, 99}}},
      {76, 1u << 2, 4, {{11, 77}}},
      {84, kVsi, 8, {{11, 85}, {12, 88}, {14, 93}, {15, 82}, {16, 83}, {18, 98}}},
      {93, kSlDeSq, 8, {{11, 94}, {12, 91}, {18, 98}}},
      {96, 1u, 3, {{11, 29}, {12, 32}, {14, 37}}},
      {97, 1u << 10, 8, {{11, 89}, {14, 91}, {18, 98}}},
      {98, 1u << 10, 9, {}},
      {99, 1u << 10, 4, {}},
      {100, kVsi, 0, {}},
  };
  for (const Vrstica &v : vrstice) {
    SCOPED_TRACE(v.stopnja);
    const uint8_t *r = VrsticaStopnje(v.stopnja);
    // Has to be fatal, since Maska and the type check below read through the pointer.
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(Maska(r), v.maska);
    EXPECT_EQ(r[STOPNJA_TIP], v.tip);
    EXPECT_EQ(Prehodi(v.stopnja), v.prehodi);
  }
}

TEST(ClauseStages, EveryRowLeadsInsideTheTable) {
  // Counts the non-zero transitions of the whole table. The total of 129 also guards rows that
  // RowsAsWritten doesn't list: adding or dropping a transition there changes the sum, though
  // redirecting one doesn't.
  int prehodov = 0;
  for (int32_t s = 1; s < STEVILO_STOPENJ; ++s) {
    SCOPED_TRACE(s);
    const uint8_t *v = VrsticaStopnje(s);
    ASSERT_NE(v, nullptr);
    EXPECT_LE(v[STOPNJA_TIP], 9);
    EXPECT_NE(v[STOPNJA_TIP], 5);
    // A row with an empty mask could not be entered in any language, as the step refuses a target
    // row whose mask lacks the language's bit.
    EXPECT_NE(Maska(v), 0u);
    for (int c = STOPNJA_PRVI_STOLPEC; c <= STOPNJA_ZADNJI_STOLPEC; ++c) {
      EXPECT_LE(v[c], 100) << "column " << c;
      prehodov += v[c] != 0;
    }
    EXPECT_EQ(v[STOPNJA_ZADNJI_STOLPEC], 0);
  }
  EXPECT_EQ(prehodov, 129);
}

TEST(ClauseStages, OnlyStagesOneToHundredHaveARow) {
  // The values sit just outside both ends of the table and run up to 255, the largest stage the
  // uint8_t in KorakStopnje can hold.
  for (int32_t s : {-1, 0, 101, 150, 199, 200, 201, 255}) {
    EXPECT_EQ(VrsticaStopnje(s), nullptr) << s;
    EXPECT_FALSE(StopnjaVJeziku(s, 0)) << s;
    EXPECT_FALSE(StopnjaImaPrehod(s, STOPNJA_STOLPEC_IGP_T)) << s;
  }
  EXPECT_NE(VrsticaStopnje(1), nullptr);
  EXPECT_NE(VrsticaStopnje(100), nullptr);
  // The row a stage names is the stage's own: row n + 1 follows row n.
  EXPECT_EQ(VrsticaStopnje(2) - VrsticaStopnje(1), DOLZINA_STOPNJE);
}

TEST(ClauseStages, LanguageMasks) {
  EXPECT_TRUE(StopnjaVJeziku(6, 0));
  EXPECT_TRUE(StopnjaVJeziku(6, 1));
  EXPECT_TRUE(StopnjaVJeziku(6, 10));
  EXPECT_FALSE(StopnjaVJeziku(6, 2));
  EXPECT_FALSE(StopnjaVJeziku(6, 6));
  EXPECT_TRUE(StopnjaVJeziku(76, 2));
  EXPECT_FALSE(StopnjaVJeziku(76, 0));
  EXPECT_TRUE(StopnjaVJeziku(100, 31));
  // Row 100 has all 32 bits set, so refusing 32 and -1 has to come from a range check on the
  // language; shifting a 32-bit value by such a count is undefined.
  EXPECT_FALSE(StopnjaVJeziku(100, 32));
  EXPECT_FALSE(StopnjaVJeziku(100, -1));
}

struct PrimerKoraka {
  int32_t stopnja, stolpec, jezik;
  bool obvezen;
  int32_t izid;
  int32_t nova;
};

TEST(ClauseStages, TheStageStep) {
  // A refusal can still move the stage: from 4 over the PR3 column, language 2 gets ZAVRNJEN and
  // the stage becomes 6. A caller that needs the old stage after a refusal must keep its own copy.
  // Where the starting stage has no row, the stage stays as it was.
  const PrimerKoraka primeri[] = {
      // IGP 't' and IGP with another letter from the first stage.
      {1, STOPNJA_STOLPEC_IGP_T, 0, true, KORAK_STOPNJE_SPREJET, 3},
      {1, STOPNJA_STOLPEC_IGP, 0, true, KORAK_STOPNJE_SPREJET, 48},
      // Row 6 admits Slovenian, not English.
      {4, STOPNJA_STOLPEC_PR3, 0, false, KORAK_STOPNJE_SPREJET, 6},
      {4, STOPNJA_STOLPEC_PR3, 2, false, KORAK_STOPNJE_ZAVRNJEN, 6},
      {4, STOPNJA_STOLPEC_PR3, 6, false, KORAK_STOPNJE_ZAVRNJEN, 6},
      // A column of 0 leads to row 0, refused in every language.
      {4, STOPNJA_STOLPEC_GSE, 0, false, KORAK_STOPNJE_ZAVRNJEN, 0},
      {100, STOPNJA_STOLPEC_LOC_ZV, 10, false, KORAK_STOPNJE_ZAVRNJEN, 0},
      // Column 19 leads nowhere; a column outside 5 to 19 neither.
      {1, STOPNJA_ZADNJI_STOLPEC, 0, false, KORAK_STOPNJE_ZAVRNJEN, 0},
      {1, STOPNJA_TIP, 0, false, KORAK_STOPNJE_ZAVRNJEN, 0},
      {1, 20, 0, false, KORAK_STOPNJE_ZAVRNJEN, 0},
      // No stage: nothing changes, and only a required column refuses.
      {0, STOPNJA_STOLPEC_IGP_T, 0, false, KORAK_STOPNJE_BREZ, 0},
      {0, STOPNJA_STOLPEC_IGP_T, 0, true, KORAK_STOPNJE_ZAVRNJEN, 0},
      {150, STOPNJA_STOLPEC_IGP_T, 0, false, KORAK_STOPNJE_BREZ, 150},
      {150, STOPNJA_STOLPEC_IGP_T, 0, true, KORAK_STOPNJE_ZAVRNJEN, 150},
      {101, STOPNJA_STOLPEC_LOC_K, 0, false, KORAK_STOPNJE_BREZ, 101},
      {STOPNJA_VEZNIKA, STOPNJA_STOLPEC_GSE, 0, false, KORAK_STOPNJE_BREZ, STOPNJA_VEZNIKA},
      {STOPNJA_IGR, STOPNJA_STOLPEC_GND, 0, true, KORAK_STOPNJE_ZAVRNJEN, STOPNJA_IGR},
  };
  for (const PrimerKoraka &p : primeri) {
    SCOPED_TRACE(testing::Message() << p.stopnja << " column " << p.stolpec << " language " << p.jezik);
    // The step changes the stage in place, so each case works on its own uint8_t.
    uint8_t stopnja = static_cast<uint8_t>(p.stopnja);
    EXPECT_EQ(KorakStopnje(stopnja, p.stolpec, p.jezik, p.obvezen), p.izid);
    EXPECT_EQ(stopnja, p.nova);
  }
  EXPECT_EQ(VrsticaStopnje(3)[STOPNJA_TIP], 1);
  EXPECT_EQ(VrsticaStopnje(48)[STOPNJA_TIP], 0);
}

// Row 0, where every empty column leads, admits no language.
TEST(ClauseStages, AnEmptyColumnIsRefusedInEveryLanguage) {
  for (int32_t jezik = 0; jezik < 32; ++jezik) {
    // Must be reset in each round, because the refused step leaves 0 behind. From stage 0 a column
    // that is not required gives BREZ, not the refusal expected here.
    uint8_t stopnja = 1;
    EXPECT_EQ(KorakStopnje(stopnja, STOPNJA_STOLPEC_GSE, jezik, false), KORAK_STOPNJE_ZAVRNJEN) << jezik;
    EXPECT_EQ(stopnja, 0);
    EXPECT_FALSE(StopnjaVJeziku(0, jezik));
  }
}

TEST(ClauseStages, RequiredColumnsWithoutFollowing) {
  EXPECT_TRUE(StopnjaImaPrehod(1, STOPNJA_STOLPEC_IGR));
  EXPECT_FALSE(StopnjaImaPrehod(3, STOPNJA_STOLPEC_IGR));
  EXPECT_TRUE(StopnjaImaPrehod(1, STOPNJA_STOLPEC_GND));
  EXPECT_FALSE(StopnjaImaPrehod(1, STOPNJA_ZADNJI_STOLPEC));
  EXPECT_FALSE(StopnjaImaPrehod(1, STOPNJA_TIP));
}

}  // namespace
