// The scorer's final pass over the text, reference expansion and the
// phrase-shape terms.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "lang/tests/support/ocenjevalnikpomoc.h"

namespace {

using pomoc::ROcenjevanje;

// The leaf entries are hexadecimal, so adding 1000 to sense 0x3c makes the third entry win. It
// moves to the front, while 1a and 2b, which got nothing, keep their order, and the 1000 becomes
// the total.
TEST(ScorerText, TheChosenSenseIsWrittenFirstThenTheOthersByScore) {
  ROcenjevanje r;
  std::string t = "(-SAMa:{m;1a,2b,3c})";
  r.o.Ponastavi();
  // Offset 10 skips "(-SAMa:{m;", so the entry points at the first digit of the sense list inside
  // t itself, the buffer that is rewritten later.
  r.o.DodajBesedo(t.data() + 10, 0, nullptr, nullptr, 0, nullptr);
  r.o.DodajPomenskoOceno(0x3c, 1000);
  // OceniPomene has to come before DolociPomene, because the rewriting follows the choice stored
  // in the entry.
  r.o.OceniPomene();
  EXPECT_EQ(r.o.besede[0].izbraniPomen, 0x3cu);
  EXPECT_EQ(r.o.DolociPomene(t.data(), 0), 0);
  EXPECT_EQ(std::string(t.c_str()), "(-SAMa:{m;3c,1a,2b})");
  EXPECT_EQ(r.o.ocena, 1000);
}

// The leaf's one sense is of kind 'b', while the node says 'a' with a question mark. Settling it
// turns "(1PDOa?:" into "(-PDOb::": the digit becomes '-', the letter follows the sense and the
// '?' gives way to a second colon. With a PRF inside this costs 1000000000, with an SFR nothing.
TEST(ScorerText, AQuestionedLetterTakesTheChosenKindAndMarksTheComplement) {
  for (bool prf : {true, false}) {
    ROcenjevanje r;
    const uint32_t b = r.Pomen('b');
    std::string t = std::string("(-STA:(1PDOa?:(") + (prf ? "-PRF" : "-SFR") + ":(-JED:(-SAMa:{x;" +
                    ROcenjevanje::Hex(b) + "})))))";
    r.o.Ponastavi();
    const int32_t e = r.o.DodajBesedo(&t[t.find(';') + 1], 0, nullptr, nullptr, 0, nullptr);
    // The node "(1PDOa?:" begins at character 6, so 11 is its 'a'. The pointer is set by hand
    // because the entry is added without a walk over the tree.
    r.o.besede[e].mestoCrke = &t[11];
    r.o.OceniPomene();
    EXPECT_EQ(r.o.DolociPomene(t.data(), 0), 0);
    EXPECT_EQ(t.substr(6, 8), "(-PDOb::") << prf;
    EXPECT_EQ(r.o.ocena, prf ? -1000000000 : 0);
  }
}

// With dodatek 0 the text has 4987 characters, and 4987 + 1 + 10 + 2 is exactly 5000, which still
// expands and returns 0. One more 'x' makes 5001 and the call returns 1.
TEST(ScorerText, FinalModeExpandsUpToFiveThousandCharacters) {
  for (int dodatek : {0, 1}) {
    ROcenjevanje r;
    const std::string vsebina = "(-SAM:{a;}";
    r.Sestavnik(1, vsebina, 1);
    // The length plus the open brackets plus the stored text plus 2.
    const std::string sklic = "(-#1)";
    std::string t = sklic + std::string(5000 - 2 - 1 - vsebina.size() - sklic.size() + dodatek, 'x');
    t.reserve(6000);
    std::vector<char> b(t.begin(), t.end());
    // The expansion is written back into the same buffer, so it needs room beyond the text and a
    // terminating zero.
    b.resize(6000, 0);
    r.o.Ponastavi();
    EXPECT_EQ(r.o.DolociPomene(b.data(), 1), dodatek) << dodatek;
    if (!dodatek) {
      EXPECT_EQ(std::string(b.data(), 12), "(-SAM:{a;}))");
    }
  }
}

struct TSklic {
  const char *besedilo;
  // Null in the rows that fail, where the target's content is not compared.
  const char *razsirjeno;
  int32_t rezultat;
};

// The reference keeps its own sign, the stored text follows without its first two characters, and
// the stored count of ')' is added: "(x#1)" gives "(xSAM:{a;}))". The sign 'n' drops the SFR and
// DSF wrappers of entry 18 instead, and with them two of its three brackets. "#0" passes on to the
// next number, and a '#' inside braces or after a space is copied as it stands.
TEST(ScorerText, ReferencesExpandIntoTheStoredTexts) {
  ROcenjevanje r;
  r.Sestavnik(1, "(-SAM:{a;}", 1);
  r.Sestavnik(2, "(-SFR:(x#1)", 1);
  r.Sestavnik(3, "(-SFR:(-#3)", 1);  // names itself
  r.Sestavnik(17, "(-VEZ:{b;}", 1);
  r.Sestavnik(18, "(-SFR:(-DSF:(-JED:{c;}", 3);
  const TSklic primeri[] = {
      {"(-STA:(-#2))", "(-STA:(-SFR:(xSAM:{a;})))))", 0},
      {"(-STA:(-#0#17))", "(-STA:(-VEZ:{b;})))", 0},
      {"(-STA:(n#18))", "(-STA:(-JED:{c;})))", 0},
      {"(-SAM:{a;{C#}})", "(-SAM:{a;{C#}})", 0},
      {"(-SAM:{&#269;a;})", "(-SAM:{&#269;a;})", 0},
      {"(-SAM:{#x;}) #17", "(-SAM:{#x;}) #17", 0},
      {"(-STA:(-#3))", nullptr, -1},
      {"(-STA:(-#0))", nullptr, -1},
      {"(-STA:(-#19))", nullptr, -1},
  };
  std::vector<char> cilj(6000);
  for (const auto &p : primeri) {
    const auto zacetek = std::chrono::steady_clock::now();
    EXPECT_EQ(r.o.RazsiriSklice(cilj.data(), p.besedilo), p.rezultat) << p.besedilo;
    // Entry 3 refers to itself, so the failing row must also give up quickly instead of expanding
    // again and again.
    EXPECT_LT(std::chrono::steady_clock::now() - zacetek, std::chrono::seconds(1));
    if (p.razsirjeno) {
      EXPECT_STREQ(cilj.data(), p.razsirjeno);
    }
  }
}

TEST(ScorerText, ExpansionPastFiveThousandStopsWithTheRestUnexpanded) {
  ROcenjevanje r;
  // The stored text has 2000 characters and adds no brackets, so each "(-#1)" becomes 2001 with
  // its own ')'. Two of them take 4002, and three would take 6003.
  r.Sestavnik(1, "(-" + std::string(1998, 'y'), 0);
  std::vector<char> cilj(6000);
  // The third expansion would pass 5000 characters.
  EXPECT_EQ(r.o.RazsiriSklice(cilj.data(), "(-#1)(-#1)(-#1)"), -1);
  // After the failure the target is still a terminated string, with the finished expansions
  // followed by the untouched reference.
  const std::string izid = cilj.data();
  EXPECT_EQ(izid, "(" + std::string(1, '-') + std::string(1998, 'y') + ")(" + "-" + std::string(1998, 'y') +
                      ")(-#1)");
}

}  // namespace

namespace {

TEST(ScorerText, ARelationPicksTheSecondSenseAndTheLeafIsRewritten) {
  ROcenjevanje r;
  const uint32_t g = r.Pomen('n');
  // Only d2 has a relation, code 32 to g, which is the pair a list word forms with the frame word.
  // It lifts d2 over d1, which stands first in the leaf and would win a tie.
  const uint32_t d1 = r.Pomen('n'), d2 = r.Pomen('n', 0, 0, {{32, g}});
  std::string t = "(-SFR:(-DSF:(-PRVx:{w;" + ROcenjevanje::Hex(g) + "})(-JED:(-SAMx:{m;" +
                  ROcenjevanje::Hex(d1) + "," + ROcenjevanje::Hex(d2) + "}))))";
  const uint8_t *povzetek = nullptr;
  int32_t dolzina = 0;
  uint16_t glava = 0;
  // Both ends count the contribution once.
  EXPECT_EQ(r.o.OceniZvezo(t.data(), &povzetek, &dolzina, &glava, 0), 2 * 10000000);
  EXPECT_EQ(r.o.besede[1].izbraniPomen, d2);
  EXPECT_NE(t.find("{m;" + ROcenjevanje::Hex(d2) + "," + ROcenjevanje::Hex(d1) + "}"), std::string::npos)
      << t;
  // The offset leads past the three characters of "{m;" to the place where the chosen sense now
  // stands.
  EXPECT_EQ(glava, t.find("{m;") + 3);
  EXPECT_EQ(dolzina, 7 + 8 + 10);
}

// Entries 12 and 13 carry the stored amounts 100 and 250. Keeping 13 swaps the two numbers in the
// text, and the score of 150 is the difference between the amounts.
TEST(ScorerText, APlainRunOfAlternativesPutsTheKeptOneFirst) {
  ROcenjevanje r;
  r.Sestavnik(12, "(-SFR:", 1, 0, 100);
  r.Sestavnik(13, "(-SFR:", 1, 0, 250);
  std::string t = "(-STA:(-#12#13))";
  r.o.Ponastavi();
  // Each word comes from its own constituent, but both name run 12, which makes them alternatives
  // of each other.
  const int32_t sest12[] = {12}, sest13[] = {13}, skup[] = {12};
  std::string a = "}", b = "}";
  r.o.DodajBesedo(a.data(), 1, sest12, skup, 0, nullptr);
  r.o.DodajBesedo(b.data(), 1, sest13, skup, 0, nullptr);
  // The decisions are written by hand in place of a call to OceniPomene, so the test covers just
  // the reordering.
  r.o.besede[0].odlocitev = OC_IZKLJUCENA;
  r.o.besede[1].odlocitev = OC_USTALJENA;
  EXPECT_EQ(r.o.DolociPomene(t.data(), 0), 0);
  EXPECT_EQ(t, "(-STA:(-#13#12))");
  EXPECT_EQ(r.o.ocena, 150);
}

TEST(ScorerText, PhraseShapeTerms) {
  struct {
    int32_t jezik;
    const char *besedilo;
    int64_t ocena;
  } primeri[] = {
      {TJT_JEZIK_SL, "(1STS:)", -20000000},
      {TJT_JEZIK_SL, "(-VEZnp:)", 9000000},
      {TJT_JEZIK_SL, "(-VEZn-:)", 0},
      {TJT_JEZIK_DE, "(-IMPx:)", 2500000},
      {TJT_JEZIK_SL, "(-IMPx:)", 10000},
      {TJT_JEZIK_SL, "(-CLE:)", 50000},
      {TJT_JEZIK_SL, "(-CLNi:)", 105000},
      {TJT_JEZIK_SL, "(-CLNa:)", 0},
      {TJT_JEZIK_SL, "(-SAMd:)", -500000},
      {TJT_JEZIK_SL, "(-OSZabcx;:)", -300000},
      {TJT_JEZIK_SL, "(-OSZabcd;:)", 0},
      {TJT_JEZIK_SL, "(-SVPo:(-SFR:(-DSF:(-JED:(-OSZp", 50},
      {TJT_JEZIK_SL, "(-SVPo:(-SFR:(-DSF:(-JED:(-OSZnest", -10},
      {TJT_JEZIK_SL, "(-DPF:(-VPR", 100000},
      // Inside an IGP region the complement rows come on top.
      {TJT_JEZIK_SL, "(-IGP:(-PDOc:(-SFR:)))", 1100000},
      {TJT_JEZIK_SL, "(-IGP:(-PDOc:(-PRF:[1,2])))", 300000 + 700000 + 2 * 165000 + 2 * 400000},
      {TJT_JEZIK_SL, "(-PDOc:(-SFR:))", 0},
      // ORI nodes and deeper SFR nodes are passed over whole.
      {TJT_JEZIK_SL, "(-STA:(-ORI:(-PZAk:)))", 0},
      {TJT_JEZIK_SL, "(-STA:(-SFR:(-PZAk:)))", 0},
      {TJT_JEZIK_SL, "[1,2(-DOL:),3]", 2 * 165000 + 2 * 400000},
  };
  for (const auto &p : primeri) {
    // The language is given at construction, so each row gets its own scorer. The IMP rows show
    // why it matters: 2500000 in one language and 10000 in the other.
    ROcenjevanje r(p.jezik);
    EXPECT_EQ(r.o.PopraviOcenoZveze(p.besedilo), p.ocena) << p.besedilo;
  }
}

}  // namespace
