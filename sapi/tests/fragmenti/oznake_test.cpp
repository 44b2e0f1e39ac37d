/*
 * Checks how a category name becomes a tag in a buffer of DOLZINA_MSD chars, and how a SAPI part
 * of speech becomes one letter. Names match in either case, and an msd_ category carries its own
 * tag, cut to fit.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "sapi/fragmenti/oznake.h"

TEST(OznakaKonteksta, KnownCategoriesGiveTheirTags) {
  struct Primer {
    const char16_t *kategorija;
    const char *oznaka;
  } primeri[] = {
      {u"date_dmy", "Odd----------------"},
      {u"DATE_DMY", "Odd----------------"},
      {u"date_dm", "Oda----------------"},
      {u"Time", "Or-----------------"},
      {u"number_decimal", "K----a-------------"},
      {u"number_roman", "K----r-------------"},
      {u"email_address", "One----------------"},
      {u"msd_Sozei", "Sozei"},
      {u"MSD_Gp", "Gp"},
      {u"msd_Sometd-------------tail", "Sometd-------------"},
      // Cut where a character would not fit whole.
      {u"msd_Sometd------------\u010D", "Sometd------------"},
  };
  for (const Primer &p : primeri) {
    char oznaka[DOLZINA_MSD];
    // The filler makes a missing terminator show up as trailing x characters in the comparison.
    std::memset(oznaka, 'x', sizeof oznaka);
    ASSERT_TRUE(OznakaKonteksta(p.kategorija, oznaka)) << p.oznaka;
    EXPECT_STREQ(oznaka, p.oznaka);
  }
}

TEST(OznakaKonteksta, OtherCategoriesMakeNoCut) {
  // date_dmyy and address show that only a whole name matches; msd_ needs a tag behind it, and one
  // that starts with a dash is refused.
  const char16_t *primeri[] = {nullptr, u"", u"date", u"date_dmyy", u"address", u"msd_", u"msd_-azz"};
  for (const char16_t *p : primeri) {
    char oznaka[DOLZINA_MSD];
    EXPECT_FALSE(OznakaKonteksta(p, oznaka)) << (p ? std::u16string(p).size() : 0);
  }
}

TEST(CrkaBesedneVrste, NamesFourPartsOfSpeech) {
  EXPECT_EQ(CrkaBesedneVrste(SPPS_Noun), 'S');
  EXPECT_EQ(CrkaBesedneVrste(SPPS_Verb), 'G');
  EXPECT_EQ(CrkaBesedneVrste(SPPS_Modifier), 'R');
  EXPECT_EQ(CrkaBesedneVrste(SPPS_Interjection), 'M');
  EXPECT_EQ(CrkaBesedneVrste(SPPS_Function), '-');
  EXPECT_EQ(CrkaBesedneVrste(SPPS_Unknown), '-');
  // One above SPPS_Noun: the value must match exactly.
  EXPECT_EQ(CrkaBesedneVrste(0x1001), '-');
}
