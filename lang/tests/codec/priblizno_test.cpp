// Approximate word comparison: the word distance and the approximate prefix.
#include "lang/codec/priblizno.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(PrimerjajZacetekPriblizno, Cases) {
  struct Case {
    const char *text;
    const char *entry;
    bool strict;
    int quality;
    size_t length;
  } cases[] = {
      {"sola je", "&scaron;ola", false, 2, 4},
      {"sola je", "&scaron;ola", true, 0, 0},
      {"&Scaron;OLA je", "&scaron;ola", true, 3, 11},
      {"knjigo bere", "knjiga", false, 2, 6},
      {"knjigo bere", "knjiga", true, 0, 0},
      {"hi&scaron;ami in", "hi&scaron;e", false, 2, 13},  // "ami" for a final 'e'
      {"hi&scaron;am", "hi&scaron;e", false, 2, 12},
      {"mizo", "miza", false, 2, 4},
      {"miza", "miza", false, 3, 4},
      {"mizah", "miza", false, 0, 0},  // the text's word goes on
      {"pisalna miza", "pisalna miza", false, 3, 12},
      {"pisalni mizi", "pisalna miza", false, 2, 12},
      {"ra&ccaron;unalnk je", "ra&ccaron;unalnik", false, 1, 16},  // a letter missing
      {"", "miza", false, 0, 0},
      {"xyz", "abc", false, 0, 0},
  };
  for (const Case &c : cases) {
    size_t length = 99;
    EXPECT_EQ(PrimerjajZacetekPriblizno(c.text, c.entry, c.strict, &length), c.quality) << c.text;
    EXPECT_EQ(length, c.length) << c.text;
  }
  // Entries of 100 characters or more compare exactly.
  std::string entry(100, 'a'), text = std::string(100, 'A') + " b";
  size_t length = 0;
  EXPECT_EQ(PrimerjajZacetekPriblizno(text.c_str(), entry.c_str(), false, &length), 3);
  EXPECT_EQ(length, 100u);
  text[50] = 'b';
  EXPECT_EQ(PrimerjajZacetekPriblizno(text.c_str(), entry.c_str(), false, &length), 0);
  EXPECT_EQ(PrimerjajZacetekPriblizno("aa", entry.c_str(), false, &length), 0);
}

TEST(RazdaljaBesed, Cases) {
  struct Case {
    const char *a;
    const char *b;
    bool strict;
    int distance;
  } cases[] = {
      {"miza", "mize", false, 10},
      {"ab", "ba", false, 10},
      {"miza", "miza", false, 0},
      {"MIZA", "miza", false, 0},
      {"&scaron;ola", "sola", false, 2},  // caron allowance 1, four characters + 1
      {"&scaron;ola", "sola", true, 10},
      {"hi&scaron;a", "hisa", false, 2},
      {"okno", "oknoma", false, 21},  // two characters of b skipped, 10 each, + 1
      {"oknoma", "okno", false, 19},  // two characters of a skipped, 9 each, + 1
      {"a", "abcd", false, 100},      // counts differ by more than 2
      {".", ".", false, 0},
      {".", ",", false, 100},
      {"predstavitev", "predstavitve", false, 5},  // two neighbours swapped
  };
  for (const Case &c : cases)
    EXPECT_EQ(RazdaljaBesed(c.a, c.b, c.strict, -1, -1), c.distance) << c.a << " " << c.b;
  EXPECT_EQ(RazdaljaBesed("mizaxyz", "mizeabc", false, 4, 4), 10);
  std::string a(50, 'a'), b(50, 'a');
  EXPECT_EQ(RazdaljaBesed(a.c_str(), b.c_str(), false, -1, -1), 0);
  b[10] = 'b';
  EXPECT_EQ(RazdaljaBesed(a.c_str(), b.c_str(), false, -1, -1), 100);
}

}  // namespace
