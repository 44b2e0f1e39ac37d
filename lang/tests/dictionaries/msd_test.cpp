// Tag agreement of multi-word units: the rewrite rules of component tags
// and the pattern check with digit variables.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "lang/dictionaries/zbirka0.h"

namespace {

// 19 dashes with the letters given by position.
std::string Oznaka(std::initializer_list<std::pair<int, char>> crke) {
  // Positions not listed stay '-', so a test names just the letters it depends on. Oznaka({{0,
  // 'G'}, {2, 'n'}}) gives 'G', '-', 'n' and sixteen more dashes. Positions count from 0, which
  // makes the nineteenth letter position 18.
  std::string o(19, '-');
  for (auto [i, c] : crke) o[static_cast<size_t>(i)] = c;
  return o;
}

// pred is the tag before the rewrite and po the tag after it. pravilo labels failures and also
// picks out rule 19, the one rule German shares.
struct T_PRIMER {
  int pravilo;
  std::string pred, po;
};

// One tag per rule that only that rule fits, and its rewrite.
const std::vector<T_PRIMER> &Primeri() {
  // In each row position 18 is '-' before and a letter after: the rewrite changes a letter of the
  // tag and also leaves a mark at the end. Rows 13 and 14 change two letters together, positions 3
  // and 8, both from 'm' to 'd'.
  static const std::vector<T_PRIMER> p = {
      {1, Oznaka({{0, 'P'}, {3, 'm'}, {4, 'e'}, {5, 'd'}}),
       Oznaka({{0, 'P'}, {3, 'm'}, {4, 'e'}, {5, 'm'}, {18, 'h'}})},
      {2, Oznaka({{0, 'Z'}, {3, 's'}, {4, 'e'}, {5, 'd'}, {10, 'p'}}),
       Oznaka({{0, 'Z'}, {3, 's'}, {4, 'e'}, {5, 'm'}, {10, 'p'}, {18, 'h'}})},
      {3, Oznaka({{0, 'Z'}, {1, 'v'}, {3, 'm'}, {5, 'd'}, {10, 's'}}),
       Oznaka({{0, 'Z'}, {1, 'v'}, {3, 'm'}, {5, 'm'}, {10, 's'}, {18, 'h'}})},
      {4, Oznaka({{0, 'Z'}, {1, 'k'}, {3, 's'}, {4, 'e'}, {5, 'd'}, {10, 's'}}),
       Oznaka({{0, 'Z'}, {1, 'k'}, {3, 's'}, {4, 'e'}, {5, 'm'}, {10, 's'}, {18, 'h'}})},
      {5, Oznaka({{0, 'Z'}, {3, 'm'}, {4, 'e'}, {5, 'm'}, {10, 'p'}}),
       Oznaka({{0, 'Z'}, {3, 'm'}, {4, 'e'}, {5, 'd'}, {10, 'p'}, {18, 'w'}})},
      {6, Oznaka({{0, 'Z'}, {1, 'v'}, {3, 'm'}, {5, 'm'}, {10, 's'}}),
       Oznaka({{0, 'Z'}, {1, 'v'}, {3, 'm'}, {5, 'd'}, {10, 's'}, {18, 'w'}})},
      {7, Oznaka({{0, 'Z'}, {1, 'c'}, {3, 'm'}, {4, 'e'}, {5, 'm'}, {10, 's'}}),
       Oznaka({{0, 'Z'}, {1, 'c'}, {3, 'm'}, {4, 'e'}, {5, 'd'}, {10, 's'}, {18, 'w'}})},
      {8, Oznaka({{0, 'Z'}, {3, 'z'}, {4, 'e'}, {5, 't'}, {10, 'p'}}),
       Oznaka({{0, 'Z'}, {3, 's'}, {4, 'e'}, {5, 't'}, {10, 'p'}, {18, 'l'}})},
      {9, Oznaka({{0, 'P'}, {3, 's'}, {4, 'e'}, {5, 'm'}}),
       Oznaka({{0, 'P'}, {3, 's'}, {4, 'e'}, {5, 'd'}, {18, 'w'}})},
      {10, Oznaka({{0, 'P'}, {3, 'z'}, {4, 'm'}, {5, 'i'}}),
       Oznaka({{0, 'P'}, {3, 'z'}, {4, 'd'}, {5, 'i'}, {18, 'g'}})},
      {11, Oznaka({{0, 'P'}, {3, 'z'}, {4, 'e'}, {5, 't'}}),
       Oznaka({{0, 'P'}, {3, 's'}, {4, 'e'}, {5, 't'}, {18, 'l'}})},
      {12, Oznaka({{0, 'P'}, {3, 'm'}, {4, 'e'}, {5, 'o'}}),
       Oznaka({{0, 'P'}, {3, 'm'}, {4, 'e'}, {5, 'm'}, {18, 'n'}})},
      {13, Oznaka({{0, 'S'}, {2, 'z'}, {3, 'm'}, {4, 'i'}, {8, 'm'}}),
       Oznaka({{0, 'S'}, {2, 'z'}, {3, 'd'}, {4, 'i'}, {8, 'd'}, {18, 'g'}})},
      {14, Oznaka({{0, 'S'}, {2, 's'}, {3, 'm'}, {4, 'o'}, {8, 'm'}}),
       Oznaka({{0, 'S'}, {2, 's'}, {3, 'd'}, {4, 'o'}, {8, 'd'}, {18, 'g'}})},
      {15, Oznaka({{0, 'K'}, {1, 'g'}, {2, 'm'}, {3, 'd'}, {4, 't'}, {5, 'b'}}),
       Oznaka({{0, 'K'}, {1, 'g'}, {2, 's'}, {3, 'd'}, {4, 't'}, {5, 'b'}, {18, 'g'}})},
      {16, Oznaka({{0, 'G'}, {2, 'n'}}), Oznaka({{0, 'G'}, {2, 'm'}, {18, 'j'}})},
      {17, Oznaka({{0, 'G'}, {2, 'm'}}), Oznaka({{0, 'G'}, {2, 'n'}, {18, 'i'}})},
      {18, Oznaka({{0, 'G'}, {2, 'p'}, {4, 't'}, {5, 'm'}}),
       Oznaka({{0, 'G'}, {2, 'p'}, {4, 't'}, {5, 'd'}, {18, 'g'}})},
      {19, Oznaka({{0, 'V'}, {1, 'd'}, {2, 'e'}, {5, 'd'}}),
       Oznaka({{0, 'V'}, {1, 'd'}, {2, 'e'}, {5, 'n'}, {18, 'k'}})},
      {20, Oznaka({{0, 'V'}, {1, 'p'}, {2, 'e'}, {5, 'o'}}),
       Oznaka({{0, 'V'}, {1, 'p'}, {2, 'e'}, {5, 'n'}, {18, 'v'}})},
      {21, Oznaka({{0, 'G'}, {1, 'n'}, {2, 'd'}, {3, 'r'}, {5, 'e'}, {6, 'm'}, {7, 't'}}),
       Oznaka({{0, 'G'}, {1, 'n'}, {2, 'd'}, {3, 'r'}, {5, 'm'}, {6, 'm'}, {7, 't'}, {18, 'O'}})},
  };
  return p;
}

TEST(PrilagodiMsdZveze, EachRuleRewritesItsTags) {
  // The loops over the table would pass unnoticed with a row missing, so the count is fixed first.
  // A new rule needs its row here and a new number.
  ASSERT_EQ(Primeri().size(), 21u);
  for (const T_PRIMER &p : Primeri()) {
    for (int32_t jezik : {TJT_JEZIK_SL, TJT_JEZIK_IT, TJT_JEZIK_CS}) {
      // The rewrite works in place, so each language starts from a fresh copy. Otherwise the
      // second language would be given the tag already rewritten for the first.
      std::string m = p.pred;
      EXPECT_EQ(PrilagodiMsdZveze(m.data(), jezik), 1) << "rule " << p.pravilo;
      EXPECT_EQ(m, p.po) << "rule " << p.pravilo;
    }
  }
}

TEST(PrilagodiMsdZveze, LanguagesAndConditionsThatStopTheRules) {
  for (const T_PRIMER &p : Primeri()) {
    // German knows only rule 19; English, French, Albanian and Croatian none.
    std::string m = p.pred;
    EXPECT_EQ(PrilagodiMsdZveze(m.data(), TJT_JEZIK_DE), p.pravilo == 19 ? 1 : 0) << p.pravilo;
    // A return of 0 also promises that the tag is unchanged, so a caller can go on using it.
    EXPECT_EQ(m, p.pravilo == 19 ? p.po : p.pred);
    for (int32_t jezik : {TJT_JEZIK_EN, TJT_JEZIK_FR, TJT_JEZIK_SQ, TJT_JEZIK_HR}) {
      // Set again for each language, because German has already rewritten m when the row is that
      // of rule 19.
      m = p.pred;
      EXPECT_EQ(PrilagodiMsdZveze(m.data(), jezik), 0) << p.pravilo << " " << jezik;
      EXPECT_EQ(m, p.pred);
    }
  }
  // Near misses, most of them a fitting tag with one letter changed. The third is the tag of rule
  // 13 with 'z' at the end, the fourth that of rule 21 with 'x' there, and the last that of rule
  // 20 with 'v' instead of 'p' at position 1.
  const std::string ne[] = {
      Oznaka({{0, 'P'}, {3, 'z'}, {4, 'm'}, {5, 'i'}, {18, 'z'}}),  // rule 10 spares 'z'
      Oznaka({{0, 'P'}, {3, 'm'}, {4, 'e'}, {5, 'o'}, {18, 'x'}}),  // rule 12 needs '-'
      Oznaka({{0, 'S'}, {2, 'z'}, {3, 'm'}, {4, 'i'}, {8, 'm'}, {18, 'z'}}),
      Oznaka({{0, 'G'}, {1, 'n'}, {2, 'd'}, {3, 'r'}, {5, 'e'}, {6, 'm'}, {7, 't'}, {18, 'x'}}),
      Oznaka({{0, 'N'}, {2, 'n'}}),  // no rules for this first letter
      Oznaka({{0, 'V'}, {1, 'v'}, {2, 'e'}, {5, 'o'}}),
  };
  for (const std::string &o : ne) {
    std::string m = o;
    EXPECT_EQ(PrilagodiMsdZveze(m.data(), TJT_JEZIK_SL), 0) << o;
    EXPECT_EQ(m, o);
  }
  // A tag may be shorter than 19 letters. This one begins like those of rules 16 and 17 but ends
  // before position 2, which they look at, and it must come back unchanged.
  char kratka[] = "Gn";
  EXPECT_EQ(PrilagodiMsdZveze(kratka, TJT_JEZIK_SL), 0);
  EXPECT_STREQ(kratka, "Gn");
}

TEST(ZdruziMsdPoVzorcu, DigitsBindLettersAcrossWords) {
  // Eleven binding slots and a NUL, with '-' for a free slot. Digit '0' binds v[0] and digit '1'
  // binds v[1]; v[10] belongs to the nineteenth letter. The same array goes through all the calls,
  // which is how one word constrains the next.
  char v[12] = "-----------";
  // The first word binds gender and number.
  EXPECT_EQ(JzZbirka0::ZdruziMsdPoVzorcu(Oznaka({{0, 'P'}, {3, 'z'}, {4, 'e'}}).c_str(),
                                         Oznaka({{0, 'P'}, {3, '0'}, {4, '1'}}).c_str(), v),
            1);
  // The digit names the slot, not the position. '0' stands at position 3 of the first pattern and
  // at position 2 of the next one, yet both mean v[0].
  EXPECT_EQ(v[0], 'z');
  EXPECT_EQ(v[1], 'e');
  // The second must agree with them; '-' in the tag fits any binding.
  EXPECT_EQ(JzZbirka0::ZdruziMsdPoVzorcu(Oznaka({{0, 'S'}, {2, 'z'}, {3, 'e'}}).c_str(),
                                         Oznaka({{0, 'S'}, {2, '0'}, {3, '1'}}).c_str(), v),
            1);
  EXPECT_EQ(JzZbirka0::ZdruziMsdPoVzorcu(Oznaka({{0, 'S'}, {2, 'z'}}).c_str(),
                                         Oznaka({{0, 'S'}, {2, '0'}, {3, '1'}}).c_str(), v),
            1);
  // Here the tag has 'm' where v[0] already holds 'z', so the word is refused.
  EXPECT_EQ(JzZbirka0::ZdruziMsdPoVzorcu(Oznaka({{0, 'S'}, {2, 'm'}, {3, 'e'}}).c_str(),
                                         Oznaka({{0, 'S'}, {2, '0'}, {3, '1'}}).c_str(), v),
            0);
  // Letters of the pattern: equal, or '-' on either side.
  EXPECT_EQ(JzZbirka0::ZdruziMsdPoVzorcu(Oznaka({{0, 'G'}}).c_str(), Oznaka({{0, 'S'}}).c_str(), v), 0);
  // Both directions at once: the tag has '-' under the pattern's 'S', and the pattern has '-'
  // under the tag's 'x'.
  EXPECT_EQ(JzZbirka0::ZdruziMsdPoVzorcu(Oznaka({{1, 'x'}}).c_str(), Oznaka({{0, 'S'}}).c_str(), v), 1);
  // The refused words and the dashes in the tags have left both bindings as the first word set
  // them.
  EXPECT_EQ(std::string(v), "ze---------");
}

TEST(ZdruziMsdPoVzorcu, TheNineteenthLetter) {
  // vezava is v[10] before the call and potem after it; crka is the tag's nineteenth letter. An
  // accepted unit letter replaces the one bound before, so 'g' followed by 'n' leaves 'n'. A
  // refused one changes nothing: 'Y' followed by 'g' gives 0 and keeps 'Y'.
  struct {
    char vezava, crka;
    int32_t rezultat;
    char potem;
  } primeri[] = {
      {'-', 'x', 1, '-'},  // not a unit letter: no binding
      {'-', 'A', 0, '-'}, {'n', 'A', 0, 'n'}, {'-', 'n', 1, 'n'}, {'g', 'n', 1, 'n'},
      {'n', 'y', 0, 'n'}, {'Y', 'g', 0, 'Y'}, {'-', 'Y', 1, 'Y'}, {'-', 'w', 1, 'w'},
  };
  for (auto p : primeri) {
    char v[12] = "-----------";
    v[10] = p.vezava;
    std::string m = Oznaka({{0, 'S'}, {18, p.crka}});
    // The pattern has '-' at position 18 and fits the tag elsewhere, so a result of 0 can come
    // only from the nineteenth letter and v[10].
    EXPECT_EQ(JzZbirka0::ZdruziMsdPoVzorcu(m.c_str(), Oznaka({{0, 'S'}}).c_str(), v), p.rezultat)
        << p.vezava << p.crka;
    EXPECT_EQ(v[10], p.potem) << p.vezava << p.crka;
  }
}

}  // namespace
