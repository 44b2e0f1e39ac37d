// The composition terms of clause texts: from the frame and from the nodes.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "lang/tests/support/ocenjevalnikpomoc.h"

namespace {

using pomoc::ROcenjevanje;

int64_t Vozlisca(ROcenjevanje &r, const std::string &t, bool stc = false) {
  // The scorer writes into the text it reads, so the helper hands it a copy and the caller's
  // string stays as it was.
  std::string k = t;
  return r.o.OceniVozliscaStavka(k.data(), stc);
}

// The same list is worth different amounts in different regions. In a predicate each member gives
// 10000000. In "XLEa" each gives 600000, and three members add 3 * 7500000, while four add
// 800000000 instead, for 802400000. Under "PR4" two members give 2 * 110000, language 0 adds 2 *
// 400000, and a single member gives nothing.
TEST(ScorerComposition, GroupsCountByTheirRegion) {
  const std::string okvir = ROcenjevanje::Okvir("g");
  struct {
    int32_t jezik;
    const char *clen;
    int64_t znesek;
  } primeri[] = {
      {0, "(0PVD:(-SFR:[1,2,3]))", 30000000},
      {0, "(0PVD:(-SFR:[1,2]))", 20000000},
      {0, "(-XLEa:(-SFR:[1,2,3,4]))", 802400000},
      {0, "(-XLEa:(-SFR:[1,2,3]))", 3 * 600000 + 3 * 7500000},
      {0, "(-XLEa:(-SFR:[1]))", 600000},
      {0, "(-XLEb:(-SFR:[1,2,3,4]))", 0},  // no XLE region in language 0
      {2, "(-XLEb:(-SFR:[1,2,3,4]))", 802400000},
      {0, "(+SVP:(-SFR:[1,2]))", 200},
      {0, "(-PR4:[1,2])", 2 * 110000 + 2 * 400000},  // outside a noun phrase
      {2, "(-PR4:[1,2])", 2 * 110000},
      {0, "(-PR4:[1])", 0},
      {0, "(1PR4:(-SFR:[1,2]))", 2 * 10000 + 3 * 50000},  // a complement region of three members
  };
  for (const auto &p : primeri) {
    ROcenjevanje r(p.jezik);
    // The frame text is left open, so the members go inside it and the last ')' closes the clause.
    EXPECT_EQ(Vozlisca(r, okvir + p.clen + ")"), p.znesek) << p.jezik << " " << p.clen;
  }
}

// Most rows hold one node, so the amount is that node's own term. Where two nodes meet, order
// counts: a predicate after the subject gives 200000 and before it nothing. The complement with
// [1,2,3] adds up to 300000 + 1400000 + 330000 + 1200000 = 3230000.
TEST(ScorerComposition, NodeTerms) {
  const std::string okvir = ROcenjevanje::Okvir("g");
  struct {
    int32_t jezik;
    const char *clen;
    int64_t znesek;
  } primeri[] = {
      {0, "(-STS:{x;})", -20000000},
      {0, "(-PR4;{x;})", -10000000},
      {0, "(-PR3:{x;})", -1},
      {10, "(-PR3:{x;})", 0},
      {0, "(-NOZnemd:{x;})", -500000},
      {0, "(-NOZndmd:{x;})", -1500000},
      {0, "(-CLE:{x;})", 50000},
      {0, "(-VEZnp:{x;})", 9000000},
      {0, "(-PDO-:{x;})", -30000},
      {0, "(-PDOc:(-PRF:[1,2,3]))", 300000 + 2 * 700000 + 3 * 110000 + 3 * 400000},
      {0, "(2GOV:{x;})", 1000000},
      {1, "(2GOV:{x;})", 20000000},
      {0, "(1PR4:{x;})(1PR2:{y;})", 100000},  // every '1' node but the first
      {0, "(1OSB:{x;})(0PVD:{y;})", 200000},  // a predicate after the subject
      {0, "(0PVD:{y;})(1OSB:{x;})", 0},
      {0, "(-IGP:{x;})", 0},
  };
  for (const auto &p : primeri) {
    ROcenjevanje r(p.jezik);
    EXPECT_EQ(Vozlisca(r, okvir + p.clen + ")"), p.znesek) << p.jezik << " " << p.clen;
  }
  // An "IGP" node costs once an "STC" frame was seen, and is not read.
  ROcenjevanje r;
  // The STS node inside would cost another 20000000 if it were read, so the exact -2000000 shows
  // that the node is passed over whole.
  EXPECT_EQ(Vozlisca(r, okvir + "(-IGP:(-STS:{x;})))", true), -2000000);
  // A 'w' complement is written as 'p'.
  std::string t = okvir + "(-PDOw:{x;}))";
  // The rewriting happens in the buffer passed in, so this call uses t directly and not the
  // helper, which would change just its copy.
  EXPECT_EQ(r.o.OceniVozliscaStavka(t.data(), false), 300000);
  EXPECT_NE(t.find("(-PDOp:"), std::string::npos);
}

// The cost needs two forms in the clause: 'v' with 'd' in either number, or the singular and the
// plural of 'd'. One form alone costs nothing, nor does 'v' beside the person 't'. The amount is 1
// for the whole text.
TEST(ScorerComposition, PronounFormsOfBothPersonsCostOne) {
  struct {
    const char *zaimki;
    int64_t znesek;
  } primeri[] = {
      {"(-OSZp-mv:{vi;})(-OSZnmmd:{vaju;})", -1},
      {"(-OSZp-mv:{vi;})(-OSZnemd:{te;})", -1},
      {"(-OSZnemd:{te;})(-OSZnmmd:{vaju;})", -1},
      {"(-OSZp-mv:{vi;})", 0},
      {"(-OSZnmmd:{vaju;})", 0},
      {"(-OSZp-mv:{vi;})(-OSZnmmt:{jih;})", 0},
  };
  for (const auto &p : primeri) {
    ROcenjevanje r(2);
    EXPECT_EQ(Vozlisca(r, ROcenjevanje::Okvir("g") + p.zaimki + ")"), p.znesek) << p.zaimki;
  }
}

// The fewer words the chunk has, the more the missing punctuation gives: 20000000 for one word and
// 13000000 for two. A full stop leaves 100000, and an exclamation mark nothing.
TEST(ScorerComposition, AClauseWithoutFinalPunctuationInAOneWordChunk) {
  struct {
    const char *besede;
    int64_t znesek;
  } primeri[] = {
      {"Dobro", 20000000},
      {"Dobro jutro", 13000000},
      {"Dobro .", 100000},
      {"Dobro !", 0},
  };
  for (const auto &p : primeri) {
    ROcenjevanje r;
    r.Besede(p.besede);
    // Starting from false makes the later check prove that the scorer itself reported the "STC"
    // frame.
    bool stc = false;
    // The sign '-' gives 10000000 of its own.
    EXPECT_EQ(r.o.OceniOkvirStavka(ROcenjevanje::Okvir("", '-', "STC").c_str(), -1, 0, &stc),
              10000000 + p.znesek)
        << p.besede;
    EXPECT_TRUE(stc);
  }
}

// The third argument is the final flag. With it the sign '=' gives -1000 and '-' gives 0.
TEST(ScorerComposition, TheFinalFlagLeavesTheStartAmountAndTheSign) {
  ROcenjevanje r;
  r.Besede("Pridi .");
  bool stc;
  EXPECT_EQ(r.o.OceniOkvirStavka(ROcenjevanje::Okvir("p---v", '=').c_str(), -1, 1, &stc), -1000);
  EXPECT_EQ(r.o.OceniOkvirStavka(ROcenjevanje::Okvir("p---v", '-').c_str(), -1, 1, &stc), 0);
  // The same frame without the flag has a nonzero score, so the zero before it comes from the flag
  // and not from the letters.
  EXPECT_NE(r.o.OceniOkvirStavka(ROcenjevanje::Okvir("p---v", '-').c_str(), -1, 0, &stc), 0);
}

// The exclamation mark turns the amount from -10000000 to +10000000, while the full stop and the
// question mark both cost. The letter 'p' in front or 'o' in third position takes another
// 1000000000, so "g-o-v" with '!' ends at -990000000.
TEST(ScorerComposition, AnImperativeFrameAgainstTheLastWord) {
  struct {
    const char *besede;
    const char *crke;  // letters from 1
    int64_t razlika;   // against the same frame with letter 5 'x'
  } primeri[] = {
      {"Pridi .", "g---v", -10000000},
      {"Pridi .", "p---v", -10000000 - 1000000000},
      {"Pridi !", "g---v", 10000000},
      {"Pridi ?", "g---v", -10000000},
      {"Pridi !", "g-o-v", 10000000 - 1000000000},
      {"Prosimo .", "g---v", 0},  // the word at the start
  };
  for (const auto &p : primeri) {
    ROcenjevanje r(0);
    r.Besede(p.besede);
    bool stc;
    std::string drugi = p.crke;
    // Letters are counted from 1, so index 4 is letter 5. Replacing it switches off the imperative
    // and leaves the other letters alone.
    drugi[4] = 'x';
    const int64_t z = r.o.OceniOkvirStavka(ROcenjevanje::Okvir(p.crke).c_str(), -1, 0, &stc);
    const int64_t brez = r.o.OceniOkvirStavka(ROcenjevanje::Okvir(drugi).c_str(), -1, 0, &stc);
    // Subtracting the second score cancels what both frames share, such as the 10000000 for the
    // sign, and leaves the imperative's own part.
    EXPECT_EQ(z - brez, p.razlika) << p.besede << " " << p.crke;
  }
}

// Rows with the default sign start from its 10000000, and the rest is the letter's own term, so
// "l" ends at -15000000. Nodes can change a term: a "PRZz" node cuts the cost of 'r' from
// 100000000 to 1000, and a subject lifts the 20000000 that 'b' costs beside a "0POD" node.
TEST(ScorerComposition, FrameLetterTerms) {
  struct {
    int32_t jezik;
    std::string okvir;
    std::string clen;
    int64_t znesek;
  } primeri[] = {
      {0, ROcenjevanje::Okvir("g"), "", 10000000},
      {0, ROcenjevanje::Okvir("g", '='), "", 0},
      {0, ROcenjevanje::Okvir("g------t", '='), "", -600000},
      {2, ROcenjevanje::Okvir("g", '='), "", -1000000},
      {0, ROcenjevanje::Okvir("g", '0'), "(*PVD:(-GSE{x;}))", -800000},
      {0, ROcenjevanje::Okvir("dq"), "", 10000000 - 1010000000},
      {0, ROcenjevanje::Okvir("r"), "", 10000000 - 100000000 + 1},
      {0, ROcenjevanje::Okvir("r"), "(-PRZz:{da;})", 10000000 - 1000 + 1},
      {0, ROcenjevanje::Okvir("l"), "", 10000000 - 25000000},
      {0, ROcenjevanje::Okvir("g--------------n"), "", 10000000 - 100000},
      {0, ROcenjevanje::Okvir("g--bp"), "", 10000000},
      {0, ROcenjevanje::Okvir("g--bppstt"), "", 10000000 - 10},
      {0, ROcenjevanje::Okvir("dx-bppdtt"), "", 10000000 - 40000000 - 10000000},
      {0, ROcenjevanje::Okvir("dn-bppdtt"), "", 10000000},
      {0, ROcenjevanje::Okvir("g--b"), "(0POD:{x;})", 10000000 - 20000000},
      {0, ROcenjevanje::Okvir("g--b"), "(0POD:{x;})(1OSB:{y;})", 10000000},
      {0, ROcenjevanje::Okvir("g--b"), "(1OSB:{y;})(*LOCyv:{,;})", 10000000 - 2000000000LL},
  };
  for (const auto &p : primeri) {
    ROcenjevanje r(p.jezik);
    // The words are the same in every row, so the amounts differ just by language, frame and
    // nodes.
    r.Besede("Dela .");
    bool stc;
    const std::string t = p.okvir + p.clen + ")";
    EXPECT_EQ(r.o.OceniOkvirStavka(t.c_str(), -1, 0, &stc), p.znesek) << p.jezik << " " << t;
  }
}

// A question mark gives 10000000, and a subject in the clause doubles it. A full stop costs
// 10000000, but just at start 0. The "VPRp" node adds 100000 on top of the question mark.
TEST(ScorerComposition, AQuestionFrameAgainstTheLastWordAndTheStart) {
  struct {
    const char *besede;
    int32_t zacetek;
    const char *clen;
    int64_t razlika;  // against letter 3 'x'
  } primeri[] = {
      {"Ali pride .", 0, "", -10000000},
      {"Ali pride .", 1, "", 0},  // the penalty is for a clause that opens the sentence
      {"Ali pride ?", 0, "", 10000000},
      {"Ali pride ?", 0, "(1OSB:{x;})", 20000000},
      {"Ali pride ?", 0, "(-VPRp:{ali;})", 10100000},
  };
  for (const auto &p : primeri) {
    ROcenjevanje r(0);
    r.Besede(p.besede);
    // The start position is read from the shared state and not passed as an argument, so it must
    // be set before either frame is scored.
    r.jedro.trenutniZacetek = p.zacetek;
    bool stc;
    const std::string z = ROcenjevanje::Okvir("v-n") + p.clen + ")";
    // The nodes are repeated in the comparison frame, so their own terms cancel and just what
    // depends on letter 3 remains.
    const std::string brez = ROcenjevanje::Okvir("v-x") + p.clen + ")";
    EXPECT_EQ(r.o.OceniOkvirStavka(z.c_str(), -1, 0, &stc) - r.o.OceniOkvirStavka(brez.c_str(), -1, 0, &stc),
              p.razlika)
        << p.besede << " " << p.zacetek << " " << p.clen;
  }
}

}  // namespace
