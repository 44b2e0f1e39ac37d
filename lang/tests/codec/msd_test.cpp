// Tag utilities: comparison with wildcards, the sort order, the English-to-Slovene conversion.
#include "lang/codec/msd.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Checks three operations on tags: comparison by position, with and without '-' as a wildcard, the
// sort order, and conversion from English to Slovene tags. The comparisons return where the tags
// differ: index + 1 when the first is greater, the complement of the index when it is smaller. So
// "Somei" against "Sozei", different at index 2, gives ~2 = -3. UrediMsd instead returns -1, 0 or
// 1 from its own ranking of letters, which is not alphabetical.
TEST(PrimerjajMsd, WildcardsAndPositions) {
  EXPECT_EQ(PrimerjajMsd("Somei", "S-m-i"), 0);
  EXPECT_EQ(PrimerjajMsd("Somei", "Sozei"), -3);
  EXPECT_EQ(PrimerjajMsd("Sozei", "Somei"), 3);
  EXPECT_EQ(PrimerjajMsd("Somei", "Som"), 0);  // the end of either tag matches
  EXPECT_EQ(PrimerjajMsd("Somei", "Pomei"), 1);
  EXPECT_EQ(PrimerjajMsd("P", "S"), ~0);
  // Without wildcards the '-' is an ordinary character, so the tags already differ at index 1 and
  // the result is 2.
  EXPECT_EQ(PrimerjajMsdNatancno("Somei", "S-m-i"), 2);  // 'o' above '-'
  EXPECT_EQ(PrimerjajMsdNatancno("Somei", "Somei"), 0);
  EXPECT_EQ(PrimerjajMsdNatancno("Somei", "Somet"), -5);
  // At most 20 positions are read.
  std::string a(25, 'a'), b(25, 'a');
  b[21] = 'b';
  EXPECT_EQ(PrimerjajMsdNatancno(a.c_str(), b.c_str()), 0);
  // Index 19 is the last one read, so this change is seen while the one at index 21 was not.
  b[19] = 'b';
  EXPECT_EQ(PrimerjajMsdNatancno(a.c_str(), b.c_str()), ~19);
}

TEST(UrediMsd, SortOrder) {
  // Each tag sorts before the next.
  std::vector<std::string> ordered = {
      "Somei",
      "Somer",
      "Somdi",
      "Sozei",
      "Sozei--------------",
      "Sozei-------------a",
      "Sozei-------------r",
      "Sozei-------------x",
      "Sozei-------------z",
      "Sozei-------------s",
      "Sq",
      "S-",
      "Pkn",
      "Pdnei",
      "Zop",
      "Kgm",
      "Kag",
      "G",
      "R",
      "D",
      "Vp-v",
      "Vp-k",
      "Vp-q",
      "Vp--",
      "Vd-v",
      "Vn-a",
      "Vv-r",
      "V",
      "Vq",
      "V-",
      "L",
      "E",
      "M",
      "O",
      "I",
      "X",
      "-",
  };
  for (size_t i = 0; i < ordered.size(); ++i)
    for (size_t j = 0; j < ordered.size(); ++j) {
      // Each pair is tried in both directions and each tag against itself, so a ranking that is
      // not antisymmetric or not transitive along the list fails.
      int want = i < j ? -1 : i > j ? 1 : 0;
      EXPECT_EQ(UrediMsd(ordered[i].c_str(), ordered[j].c_str()), want) << ordered[i] << " " << ordered[j];
    }
  // '-' for gender sorts first where the gender table ranks it, else last.
  for (auto [dash, masc] : {std::pair{"S--e", "S-me"},
                            {"Pko-", "Pkom"},
                            {"Zop-", "Zopm"},
                            {"Kg-", "Kgm"},
                            {"La-", "Lam"},
                            {"G------", "G-----m"},
                            {"R----", "R---m"}})
    EXPECT_EQ(UrediMsd(dash, masc), -1) << dash;
  EXPECT_EQ(UrediMsd("Somei", "Som-i"), -1);  // case: '-' last
  EXPECT_EQ(UrediMsd("Gppe", "Gpp-"), -1);
  EXPECT_EQ(UrediMsd("Somei", "Somei"), 0);
}

TEST(PretvoriMsdENvSL, Categories) {
  struct Case {
    const char *en;
    const char *sl;
  } cases[] = {
      {"Ncmsn", "Somei"},   {"Npfpg", "Slzmr"},   {"Afpmsay", "Pkometd"},
      {"Vmip3s", "Gppste"}, {"Pp1-sn", "Zop-ei"}, {"Mc-s", "Kg-e"},
      {"Rgp", "Rso"},       {"Sps", "Dpe"},       {"Cc", "Vp"},
      {"I", "M"},           {"Q", "L"},           {"Xf", "Of"},
      {"Y", "O"},           {"Z", "-"},           {"", "-"},
  };
  for (const Case &c : cases) {
    char en[DOLZINA_MSD] = {};
    // The copy stops one short of the field, so the zero from the initializer always ends the
    // input.
    std::strncpy(en, c.en, DOLZINA_MSD - 1);
    char sl[DOLZINA_MSD];
    // The filler shows up in the comparison if the conversion leaves a position unwritten.
    std::memset(sl, 'Z', sizeof sl);
    PretvoriMsdENvSL(en, sl);
    std::string want = c.sl;
    // The result fills the whole field: "Cc" becomes "Vp", 17 dashes and the terminator.
    want.resize(DOLZINA_MSD - 1, '-');
    EXPECT_EQ(std::string(sl, DOLZINA_MSD), want + '\0') << c.en;
  }
  // A full field: the later positions of nouns, pronouns and verbs.
  char sl[DOLZINA_MSD];
  PretvoriMsdENvSL("Ncmsn--y-----------", sl);
  EXPECT_STREQ(sl, "Somei--d-----------");
  // Letters are translated by category and position: 'e' at index 14 of a verb becomes 'd', as 'y'
  // at index 7 of the noun above does.
  PretvoriMsdENvSL("Vmip3s--------e----", sl);
  EXPECT_STREQ(sl, "Gppste--------d----");
  // The same letter can change differently within one tag: 'p' becomes 'm' at index 6 and 'o' at
  // index 9.
  PretvoriMsdENvSL("Px3msnpfypa-y------", sl);
  EXPECT_STREQ(sl, "Zptmeimzdop-d------");
}

}  // namespace
