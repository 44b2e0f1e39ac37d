// Similar words: the lists of known words like an unknown one.
#include "lang/tagger/podobnebesede.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "lang/codec/sgml1250.h"
#include "lang/dictionaries/zbirka.h"

namespace {

// Unpacks strings laid end to end, each with its closing zero, up to an empty one that ends the
// list. The bytes of "ab", zero, "c", zero, zero give two strings; a list that starts with a zero
// gives none.
std::vector<std::string> Seznam(const char *p) {
  std::vector<std::string> v;
  for (; *p; p += std::strlen(p) + 1) v.emplace_back(p);
  return v;
}

// Returns copies, so the lists of two runs on the same object can be compared although the second
// run reuses its buffers.
std::vector<std::string> Kandidati(JzSeznamPodobnihBesed &g, const char *beseda, int32_t jezik = TJT_JEZIK_SL,
                                   int32_t koraki = 0, int32_t *stevilo = nullptr) {
  EXPECT_EQ(g.Generiraj(beseda, jezik, koraki, stevilo), 0);
  return Seznam(g.Rezultat());
}

bool Ima(const std::vector<std::string> &v, const std::string &s) {
  return std::find(v.begin(), v.end(), s) != v.end();
}

// For two letters the only change tried is a caron on "s", "c" or "z"; more steps or another
// language add nothing. "ta" has no such letter and gives an empty list, which is still a success.
TEST(PodobneBesede, ShortWordsGiveOnlyTheCaronForms) {
  JzSeznamPodobnihBesed g;
  EXPECT_EQ(Kandidati(g, "se"), std::vector<std::string>{"&scaron;e"});
  EXPECT_EQ(Kandidati(g, "Ce"), std::vector<std::string>{"&ccaron;e"});
  EXPECT_EQ(Kandidati(g, "ze", TJT_JEZIK_EN, 3), std::vector<std::string>{"&zcaron;e"});
  EXPECT_TRUE(Kandidati(g, "ta").empty());
  EXPECT_TRUE(Kandidati(g, "a", TJT_JEZIK_SL, 2).empty());
}

// The limit is 128 bytes: one more and the list is empty, without an error code.
TEST(PodobneBesede, LongFormsGiveNone) {
  JzSeznamPodobnihBesed g;
  std::string dolga(129, 'a');
  EXPECT_TRUE(Kandidati(g, dolga.c_str()).empty());
  EXPECT_FALSE(Kandidati(g, std::string(128, 'a').c_str()).empty());
}

// The constant goes in place of the step count and switches off the other rules. Two apostrophes
// times five vowels make ten candidates, first those for the first apostrophe. The limit for short
// words does not hold here: "s'" gets its five.
TEST(PodobneBesede, ApostropheStepReplacesOneAtATimeAndKeepsTheOther) {
  JzSeznamPodobnihBesed g;
  auto v = Kandidati(g, "k'r'", TJT_JEZIK_SL, JzSeznamPodobnihBesed::SAMO_OPUSCAJI);
  std::vector<std::string> pricakovani = {"kar'", "ker'", "kir'", "kor'", "kur'",
                                          "k'ra", "k're", "k'ri", "k'ro", "k'ru"};
  EXPECT_EQ(v, pricakovani);
  // A word without an apostrophe gets nothing in this step, a short one too.
  EXPECT_TRUE(Kandidati(g, "hisa", TJT_JEZIK_SL, JzSeznamPodobnihBesed::SAMO_OPUSCAJI).empty());
  EXPECT_EQ(Kandidati(g, "s'", TJT_JEZIK_SL, JzSeznamPodobnihBesed::SAMO_OPUSCAJI).size(), 5u);
}

TEST(PodobneBesede, CandidatesAreDistinctAndNeverTheWord) {
  JzSeznamPodobnihBesed g;
  for (const char *beseda : {"ljubezen", "mizza", "&Scaron;ola", "kopalnica", "voda"})
    for (int32_t jezik : {TJT_JEZIK_SL, TJT_JEZIK_SQ, TJT_JEZIK_DE, TJT_JEZIK_EN})
      for (int32_t koraki : {0, 1, 2}) {
        auto v = Kandidati(g, beseda, jezik, koraki);
        ASSERT_FALSE(v.empty()) << beseda;
        std::set<std::string> razlicni(v.begin(), v.end());
        EXPECT_EQ(razlicni.size(), v.size()) << beseda << " " << jezik << " " << koraki;
        std::string mala = beseda;
        // The candidates are in small letters, so the word has to be compared in small letters as
        // well.
        if (mala == "&Scaron;ola") mala = "&scaron;ola";
        EXPECT_FALSE(razlicni.count(mala)) << beseda;
      }
}

TEST(PodobneBesede, SlovenianRulesMakeTheTypicalErrors) {
  JzSeznamPodobnihBesed g;
  struct Primer {
    const char *beseda;
    std::vector<const char *> kandidati;
  } primeri[] = {
      {"konj", {"kon"}},                          // "nj" loses its "j"
      {"pes", {"pese", "peso", "pse"}},           // endings appended, letters swapped
      {"veter", {"vetr", "vetre", "vetere"}},     // fleeting e dropped, "e" appended
      {"nebo", {"njebo", "nbeo"}},                // "j" after "n", letters swapped
      {"hisa", {"hi&scaron;a", "hise", "ihsa"}},  // neighbour key, last a/e, swap
      {"tekst", {"text", "teckst"}},
      {"karta", {"kalta", "k&auml;rta"}},
      {"&scaron;ola", {"&scaron;oal"}},
      {"mamica", {"mamca"}},
  };
  for (const Primer &p : primeri) {
    auto v = Kandidati(g, p.beseda);
    // Only the presence of the typical forms is checked; the lists hold many more, and their order
    // is free here.
    for (const char *k : p.kandidati) EXPECT_TRUE(Ima(v, k)) << p.beseda << " -> " << k;
  }
}

// The same "house" gives "jouse" under Slovenian and not under English, so the language given
// decides on the rules, not the look of the word.
TEST(PodobneBesede, AlbanianAndOtherLanguagesUseTheirOwnRules) {
  JzSeznamPodobnihBesed g;
  auto sq = Kandidati(g, "shtepi", TJT_JEZIK_SQ);
  EXPECT_TRUE(Ima(sq, "sht&euml;pi"));
  EXPECT_TRUE(Ima(sq, "shetpi"));    // swap
  EXPECT_FALSE(Ima(sq, "shtepis"));  // a Slovenian rule
  auto en = Kandidati(g, "house", TJT_JEZIK_EN);
  EXPECT_TRUE(Ima(en, "hosue"));
  EXPECT_FALSE(Ima(en, "h&ouml;use"));
  EXPECT_FALSE(Ima(en, "jouse"));  // keyboard neighbours are Slovenian only
  auto sl = Kandidati(g, "house", TJT_JEZIK_SL);
  EXPECT_TRUE(Ima(sl, "jouse"));
}

// English is used because it has few basic rules: what appears at step 1 then comes from the
// extended ones.
TEST(PodobneBesede, ExtendedRulesOnlyAboveStepZero) {
  JzSeznamPodobnihBesed g;
  auto nic = Kandidati(g, "miza", TJT_JEZIK_EN, 0);
  auto ena = Kandidati(g, "miza", TJT_JEZIK_EN, 1);
  EXPECT_FALSE(Ima(nic, "mizar"));
  EXPECT_TRUE(Ima(ena, "mizar"));  // insertion
  EXPECT_TRUE(Ima(ena, "mza"));    // deletion
  EXPECT_TRUE(Ima(ena, "maza"));   // substitution
  EXPECT_TRUE(Ima(ena, "amiza"));  // a letter in front
  EXPECT_TRUE(Ima(ena, "iza"));    // first letter dropped
  EXPECT_TRUE(Ima(ena, "riza"));   // first letter replaced
  EXPECT_GT(ena.size(), nic.size());
}

TEST(PodobneBesede, CountIsTheFirstStepsListAndTwoStepsGoFurther) {
  JzSeznamPodobnihBesed g;
  int32_t stevilo = -1;
  auto ena = Kandidati(g, "pisalo", TJT_JEZIK_SL, 0, &stevilo);
  // The word itself stands first in the work list and is counted, hence the one more than the
  // candidates. With two steps the count still ends at the first step, so stevilo - 1 candidates
  // are the part both runs share.
  EXPECT_EQ(stevilo, static_cast<int32_t>(ena.size()) + 1);
  auto dva = Kandidati(g, "pisalo", TJT_JEZIK_SL, 2, &stevilo);
  EXPECT_GT(dva.size(), ena.size());
  EXPECT_LT(stevilo, static_cast<int32_t>(dva.size()) + 1);
  // The first step's candidates stand first and in the same order.
  auto prvi = Kandidati(g, "pisalo", TJT_JEZIK_SL, 1, &stevilo);
  auto drugi = Kandidati(g, "pisalo", TJT_JEZIK_SL, 2, &stevilo);
  ASSERT_LE(static_cast<size_t>(stevilo - 1), drugi.size());
  EXPECT_TRUE(std::equal(drugi.begin(), drugi.begin() + (stevilo - 1), prvi.begin()));
  // Five bytes or fewer never take a second step.
  EXPECT_EQ(Kandidati(g, "pisal", TJT_JEZIK_SL, 2), Kandidati(g, "pisal", TJT_JEZIK_SL, 1));
}

// Candidates of entity letters grow up to eight times in library text: the
// result is cut at a whole candidate and stays a closed list.
TEST(PodobneBesede, FullBuffersEndTheListsCleanly) {
  JzSeznamPodobnihBesed g;
  std::string beseda;
  // Fourteen letters, each one byte in the work list and eight in library text, so the result
  // fills up long before the work list does.
  for (int i = 0; i < 14; ++i) beseda += i % 2 ? "&scaron;" : "&ccaron;";
  auto v = Kandidati(g, beseda.c_str(), TJT_JEZIK_SL, 3);
  auto seznam = Seznam(g.Seznam());
  ASSERT_FALSE(v.empty());
  ASSERT_LT(v.size(), seznam.size() - 1);
  // Starts at 1 for the zero that closes the list; each candidate adds its own closing zero.
  size_t bajtov = 1;
  for (size_t i = 0; i < v.size(); ++i) {
    bajtov += v[i].size() + 1;
    // Each one is its work-list entry, whole.
    char nazaj[300];
    ASSERT_EQ(PretvoriSgmlV1250(v[i].c_str(), nazaj, sizeof nazaj, DO_NICLE), 0);
    // Entry 0 of the work list is the word itself, so candidate i is entry i + 1. A candidate cut
    // in the middle would not convert back to its entry.
    EXPECT_EQ(nazaj, seznam[i + 1]);
  }
  EXPECT_LE(bajtov, static_cast<size_t>(JzSeznamPodobnihBesed::VELIKOST_REZULTATA));
  // The lower bound shows that the room was really used up and that the list did not end early for
  // another reason.
  EXPECT_GT(bajtov, static_cast<size_t>(JzSeznamPodobnihBesed::VELIKOST_REZULTATA) - 400);
  // The work list filled up below its capacity.
  size_t seznamBajtov = 1;
  for (const std::string &k : seznam) seznamBajtov += k.size() + 1;
  EXPECT_LT(seznamBajtov, static_cast<size_t>(JzSeznamPodobnihBesed::VELIKOST_SEZNAMA));
  EXPECT_GT(seznamBajtov, static_cast<size_t>(JzSeznamPodobnihBesed::VELIKOST_SEZNAMA) - 300);
}

TEST(PodobneBesede, AddRefusesWhenFullAndIgnoresRepeats) {
  JzSeznamPodobnihBesed g;
  ASSERT_EQ(g.Generiraj("beseda", TJT_JEZIK_EN, 0), 0);
  size_t pred = Seznam(g.Seznam()).size();
  EXPECT_EQ(g.Dodaj("beseda"), 0);
  EXPECT_EQ(Seznam(g.Seznam()).size(), pred);
  std::string dolga(200, 'x');
  int32_t r = 0;
  for (int i = 0; i < 1000 && r == 0; ++i) {
    // Each round changes letters in the word, because a repeat takes no room and would never fill
    // the list. The limit of 1000 rounds ends the loop even if the list never reports that it is
    // full.
    dolga[i % 200] = static_cast<char>('a' + i % 26);
    dolga[(i / 200) % 200] = static_cast<char>('a' + (i / 26) % 26);
    r = g.Dodaj(dolga.c_str());
  }
  EXPECT_EQ(r, -1);
  std::string predolga(254, 'a');
  // Called directly, a word that is too long is refused with -1, while Generiraj answers an
  // overlong word with an empty list and 0.
  EXPECT_EQ(g.TvoriRazlicice(predolga.c_str(), TJT_JEZIK_SL, false), -1);
}

}  // namespace
