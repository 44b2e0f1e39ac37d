// The tagger variants' ending tables, expanded and counted.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "lang/tagger/koncnice.h"

namespace {

struct TVrstica {
  std::string koncnica, zamenjava, msd;
  char oznaka;
  int prvi, najmanj;
};

TVrstica Vrstica(const T_PARKONCNIC &v) {
  return {v.koncnica, v.zamenjava, v.msd, v.oznaka, v.prviPrehod, v.najmanjDolzina};
}

// The index of the first row with that ending and replacement.
size_t Poisci(const T_PARKONCNIC *t, const char *k, const char *z) {
  size_t i = 0;
  for (; t[i].koncnica; ++i)
    if (!std::strcmp(t[i].koncnica, k) && !std::strcmp(t[i].zamenjava, z)) return i;
  return i;
}

TEST(PariKoncnic, TablesHaveTheirRowCounts) {
  EXPECT_EQ(SteviloVrstic(SlovenskiPariKoncnic()), 568u);
  EXPECT_EQ(SteviloVrstic(ALBANSKI_PARI_KONCNIC), 41u);
  EXPECT_EQ(SteviloVrstic(NEMSKI_PARI_KONCNIC), 3u);
  EXPECT_EQ(SteviloVrstic(SLOVENSKE_RAZLICICE_KONCNIC), 20u);
  EXPECT_EQ(SteviloVrstic(ALBANSKE_RAZLICICE_KONCNIC), 24u);
  EXPECT_EQ(SteviloVrstic(NEMSKE_RAZLICICE_KONCNIC), 0u);
  // One expansion, shared.
  EXPECT_EQ(SlovenskiPariKoncnic(), SlovenskiPariKoncnic());
}

TEST(PariKoncnic, EveryRowIsWhole) {
  for (const T_PARKONCNIC *t : {SlovenskiPariKoncnic(), ALBANSKI_PARI_KONCNIC, NEMSKI_PARI_KONCNIC})
    for (size_t i = 0; t[i].koncnica; ++i) {
      EXPECT_GT(std::strlen(t[i].koncnica), 0u) << i;
      ASSERT_NE(t[i].zamenjava, nullptr) << i;
      ASSERT_NE(t[i].msd, nullptr) << i;
      EXPECT_LE(std::strlen(t[i].msd), 19u) << i;
      EXPECT_NE(std::strchr("nlsO", t[i].oznaka), nullptr) << i;
      // The word lookup builds variants at most 7 bytes longer than the word.
      EXPECT_LE(std::strlen(t[i].zamenjava), std::strlen(t[i].koncnica) + 7) << i;
    }
}

TEST(PariKoncnic, SlovenianGroupsExpandInOrder) {
  const T_PARKONCNIC *t = SlovenskiPariKoncnic();
  // A five-row group: the singular genitive, dative, accusative, locative
  // and instrumental.
  const TVrstica prva[] = {{"kija", "kega", "Smmer---e", 'n', 0, 0},
                           {"kiju", "kemu", "Smmed---e", 'n', 0, 0},
                           {"kija", "kega", "Smmet--de", 'n', 0, 0},
                           {"kiju", "kem", "Smmem---e", 'n', 0, 0},
                           {"kijem", "kim", "Smmeo---e", 'n', 0, 0}};
  for (size_t i = 0; i < 5; ++i) {
    TVrstica v = Vrstica(t[i]);
    EXPECT_EQ(v.koncnica, prva[i].koncnica) << i;
    EXPECT_EQ(v.zamenjava, prva[i].zamenjava) << i;
    EXPECT_EQ(v.msd, prva[i].msd) << i;
    EXPECT_EQ(v.oznaka, 'n');
  }
  EXPECT_STREQ(t[35].msd, "Psomer");  // the first single row after seven groups
  EXPECT_STREQ(t[35].koncnica, "vga");
  // A four-row group has no accusative.
  size_t k = Poisci(t, "nea", "na");
  EXPECT_STREQ(t[k].msd, "Skmer---e");
  EXPECT_STREQ(t[k + 2].msd, "Skmem---e");
  EXPECT_STREQ(t[k + 3].koncnica, "neom");
  // Rows with their own letter or length.
  size_t ili = Poisci(t, "&ccaron;l", "&ccaron;ili");
  EXPECT_EQ(t[ili].oznaka, 'O');
  EXPECT_EQ(t[ili - 1].oznaka, 'n');
  EXPECT_EQ(t[Poisci(t, "bo", "bil")].najmanjDolzina, 4);
  size_t om = Poisci(t, "om", "em");
  for (size_t i = om; i < om + 4; ++i) EXPECT_EQ(t[i].oznaka, 'l') << t[i].msd;
  EXPECT_EQ(t[om + 4].oznaka, 'n');
  // No Slovenian row belongs to the first pass; the last row ends the list.
  for (size_t i = 0; t[i].koncnica; ++i) EXPECT_EQ(t[i].prviPrehod, 0) << i;
  EXPECT_STREQ(t[567].koncnica, "nom");
  EXPECT_STREQ(t[567].zamenjava, "enom");
  EXPECT_STREQ(t[567].msd, "Smmeo---e");
  EXPECT_EQ(t[568].koncnica, nullptr);
}

TEST(PariKoncnic, PossessiveParadigms) {
  const T_PARKONCNIC *t = SlovenskiPariKoncnic();
  // "at" + the "ov" endings, replaced by those endings alone.
  size_t a = Poisci(t, "atov", "ov");
  EXPECT_STREQ(t[a].msd, "Psomei");
  EXPECT_STREQ(t[a + 1].msd, "Psomet--n");
  EXPECT_STREQ(t[a + 2].koncnica, "atova");
  EXPECT_STREQ(t[a + 54].koncnica, "atovo");
  EXPECT_STREQ(t[a + 54].msd, "Psozet");
  EXPECT_STREQ(t[a + 55].koncnica, "raca");  // the next group
  // "y" + "in" endings to "yj" + "in" endings; "y" + "n" endings likewise.
  size_t y = Poisci(t, "yin", "yjin");
  EXPECT_STREQ(t[y + 11].koncnica, "yinega");
  EXPECT_STREQ(t[y + 11].zamenjava, "yjinega");
  EXPECT_STREQ(t[y + 55].koncnica, "yn");
  EXPECT_STREQ(t[y + 55].zamenjava, "yjin");
  EXPECT_STREQ(t[y + 55 + 25].koncnica, "ynih");
  // "e" + the endings without "o", read with "o", source letter 's'.
  size_t e = Poisci(t, "ev", "ov");
  EXPECT_EQ(t[e].oznaka, 's');
  EXPECT_STREQ(t[e + 38].koncnica, "evim");
  EXPECT_STREQ(t[e + 38].zamenjava, "ovim");
  EXPECT_EQ(t[e + 54].oznaka, 's');
  EXPECT_EQ(t[e + 55].oznaka, 'n');
}

TEST(PariKoncnic, AlbanianAndGermanRows) {
  EXPECT_EQ(Vrstica(ALBANSKI_PARI_KONCNIC[0]).msd, "Gppate-tn");
  for (size_t i = 0; i < 41; ++i) EXPECT_EQ(ALBANSKI_PARI_KONCNIC[i].prviPrehod, i >= 39 ? 1 : 0) << i;
  EXPECT_STREQ(ALBANSKI_PARI_KONCNIC[40].msd, "R--");
  EXPECT_STREQ(ALBANSKI_PARI_KONCNIC[38].zamenjava, "desit");
  for (size_t i = 0; i < 3; ++i) EXPECT_STREQ(NEMSKI_PARI_KONCNIC[i].koncnica, "'s");
  EXPECT_STREQ(NEMSKI_PARI_KONCNIC[2].msd, "Smmer---e");
  // The ending variants: those that need a lemma part, and the letters.
  EXPECT_STREQ(SLOVENSKE_RAZLICICE_KONCNIC[15].delLeme, "oniti");
  EXPECT_EQ(SLOVENSKE_RAZLICICE_KONCNIC[7].oznaka, 'l');
  EXPECT_EQ(SLOVENSKE_RAZLICICE_KONCNIC[0].delLeme, nullptr);
  EXPECT_EQ(ALBANSKE_RAZLICICE_KONCNIC[5].oznaka, 'N');
  EXPECT_STREQ(ALBANSKE_RAZLICICE_KONCNIC[23].zamenjava, "oj&euml;");
}

}  // namespace
