// Lemmas of phrases of two and three words: the agreement rules and the
// special-reading registry.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lang/dictionaries/zbirka0.h"
#include "lang/tests/support/testnazbirka.h"

namespace {

// Pads a tag with dashes to its 19 letters; a longer beginning would make the count wrap. The
// tests put a few words with chosen tags into a collection in memory, ask VrniLemeZveze for a
// phrase of them, and look up each id it returns with VrniPosebnoBranje to compare the record's
// tags and lemmas. Records are numbered from 0xE0000000 in the order they are added, so each test
// starts with a new collection and can name the ids it expects.
std::string O(const std::string &zacetek) { return zacetek + std::string(19 - zacetek.size(), '-'); }

struct T_RAZMERJE {
  const char *ime;
  // The three lists run in step: place i of the tags, lemmas and patterns belongs to word "wi".
  // The patterns stay empty when no rule fits.
  std::vector<std::string> oznake;  // the words' tags
  std::vector<std::string> leme;    // their lemmas
  std::string zveza;                // the phrase tag, "" when no rule fits
  std::vector<std::string> vzorci;  // the words' patterns
};

// The words "w0", "w1", "w2" with one reading each.
struct RZbirkaBesed {
  JzTestnaZbirka z;
  // The lemma ids in word order, kept so that the record's parts can be compared with them.
  std::vector<uint32_t> id;
  explicit RZbirkaBesed(const T_RAZMERJE &r) {
    for (size_t i = 0; i < r.oznake.size(); ++i)
      id.push_back(z.DodajBesedo("w" + std::to_string(i), r.leme[i], r.oznake[i]));
  }
  std::string Besedilo() const {
    // One space between words and none at the ends, because doubled or leading spaces make the
    // text no phrase.
    std::string b = "w0";
    for (size_t i = 1; i < id.size(); ++i) b += " w" + std::to_string(i);
    return b;
  }
};

TEST(LemeZvez, EveryRuleBuildsItsPhraseAndPatterns) {
  // In the expected tags the digits stand where the words' own letters were: in A1, Ppnzei and
  // Sozei both have 0 and 1 in place of e and i, which ties the two words in those places. The
  // gender z stays as a letter. The first two cases differ only in whether the second lemma ends
  // in "a", which goes into the 19th place of the phrase tag.
  const T_RAZMERJE primeri[] = {
      {"N1",
       {"Simei", "Smmei"},
       {"Maja", "Zupana"},
       O("Sim01---2").substr(0, 18) + "a",
       {O("Sim01---2"), O("Smm01---2")}},
      {"N1 without a",
       {"Simei", "Smmei"},
       {"Maja", "Novak"},
       O("Sim01---2"),
       {O("Sim01---2"), O("Smm01---2")}},
      {"N2", {"Sizei", "Smmei"}, {"a", "b"}, O("Siz01---2"), {O("Siz01---2"), O("Smmei---e")}},
      {"N3", {"Sizei", "Smzei"}, {"a", "b"}, O("Siz01---2"), {O("Siz01---2"), O("Smz01---2")}},
      {"A1", {"Ppnzei", "Sozei"}, {"lep", "miza"}, O("Soz01--32"), {O("Ppnz01--3"), O("Soz01--32")}},
      {"R1", {"Rn", "Ppnzei"}, {"zelo", "lep"}, O("Ppn0123-4"), {O("Rn"), O("Ppn0123-4")}},
      {"R1 manner", {"Rmp--n", "Ppnzei"}, {"a", "b"}, O("Ppn0123-4"), {O("Rmp--n"), O("Ppn0123-4")}},
      {"S1",
       {"Sozei", "Somer---m"},
       {"hi&scaron;a", "brat"},
       O("Soz01---2"),
       {O("Soz01---2"), O("Somer---m")}},
      {"AA1",
       {"Ppnzei", "Pdnzei", "Sozei"},
       {"a", "b", "c"},
       O("Soz01--32"),
       {O("Ppnz01--3"), O("Pdnz01--3"), O("Soz01--32")}},
      {"AS1",
       {"Ppnzei", "Sozei", "Somer---m"},
       {"a", "b", "c"},
       O("Soz01--32"),
       {O("Ppnz01--3"), O("Soz01--32"), O("Somer---m")}},
      {"RA1",
       {"Rn", "Ppnzei", "Sozei"},
       {"a", "b", "c"},
       O("Soz01--32"),
       {O("Rn"), O("Ppnz01--3"), O("Soz01--32")}},
      // Near misses: no rule fits.
      {"A1 case", {"Ppnzei", "Sozer"}, {"a", "b"}, "", {}},
      {"A1 not So", {"Ppnzei", "Slzei"}, {"a", "b"}, "", {}},
      {"R1 manner, other letter", {"Rmp--z", "Ppnzei"}, {"a", "b"}, "", {}},
      {"S1 d", {"Sozei", "Somer---d"}, {"a", "b"}, "", {}},
      {"two-word rule", {"Ppnzei", "Sozei", "Gp"}, {"a", "b", "c"}, "", {}},
  };
  for (const T_RAZMERJE &r : primeri) {
    SCOPED_TRACE(r.ime);
    RZbirkaBesed b(r);
    uint32_t id[4] = {};
    int32_t n = b.z.VrniLemeZveze(b.Besedilo().c_str(), id, 4, nullptr, nullptr, nullptr, 0);
    if (r.zveza.empty()) {
      // Zero is the whole expectation for a near miss; there is no record to look into.
      EXPECT_EQ(n, 0);
      continue;
    }
    ASSERT_EQ(n, 1);
    // Each case has its own collection, so its phrase is the first record.
    EXPECT_EQ(id[0], 0xE0000000u);
    const T_POSEBNOBRANJE *p = b.z.VrniPosebnoBranje(id[0]);
    ASSERT_NE(p, nullptr);
    EXPECT_STREQ(b.z.VrniMsd(p->idOznake), r.zveza.c_str());
    ASSERT_EQ(p->steviloBesed, static_cast<int32_t>(r.oznake.size()));
    for (size_t k = 0; k < r.oznake.size(); ++k) {
      EXPECT_EQ(p->idLem[k], b.id[k]) << k;
      EXPECT_EQ(p->naciniVelikosti[k], 0u) << k;
      EXPECT_STREQ(b.z.VrniMsd(p->idOznak[k]), r.vzorci[k].c_str()) << k;
    }
    // A zero ends the list of lemmas, also after three words, so the array needs a place beyond
    // the last word.
    EXPECT_EQ(p->idLem[r.oznake.size()], 0u);
  }
}

TEST(LemeZvez, TheSamePhraseKeepsItsId) {
  JzTestnaZbirka z;
  z.DodajBesedo("lepa", "lep", "Ppnzei");
  z.DodajBesedo("miza", "miza", "Sozei");
  uint32_t id[2];
  // The 9s show that the call writes both arrays: a phrase put together by rule has no senses of
  // its own, and the zeros must be stored rather than left out.
  uint64_t prvi[2] = {9, 9}, stevila[2] = {9, 9};
  uint32_t pomeni[2];
  ASSERT_EQ(z.VrniLemeZveze("lepa miza", id, 2, prvi, stevila, pomeni, 2), 1);
  EXPECT_EQ(id[0], 0xE0000000u);
  EXPECT_EQ(prvi[0], 0u);
  EXPECT_EQ(stevila[0], 0u);
  // One space at the end is let through and leads to the same record; two are refused, as the next
  // test shows.
  ASSERT_EQ(z.VrniLemeZveze("lepa miza ", id, 2, nullptr, nullptr, nullptr, 0), 1);
  EXPECT_EQ(id[0], 0xE0000000u);
  EXPECT_EQ(z.VrniSteviloPosebnih(), 1);
  // With one record the next id is still free and must give null; the id after it lacks the upper
  // bits of a phrase id.
  EXPECT_EQ(z.VrniPosebnoBranje(0xE0000001u), nullptr);
  EXPECT_EQ(z.VrniPosebnoBranje(0x80000000u), nullptr);
}

TEST(LemeZvez, TextsThatAreNoPhraseGiveNothing) {
  JzTestnaZbirka z;
  z.DodajBesedo("lepa", "lep", "Ppnzei");
  z.DodajBesedo("miza", "miza", "Sozei");
  // The phrase is also an entry of its own, so its id is returned and no record is built, although
  // the two words would fit a rule.
  uint32_t cela = z.DodajBesedo("lepa miza", "lepa miza", "Sozei");
  uint32_t id[4];
  // The dictionary's own lemmas come first.
  ASSERT_EQ(z.VrniLemeZveze("lepa miza", id, 4, nullptr, nullptr, nullptr, 0), 1);
  EXPECT_EQ(id[0], cela);
  EXPECT_EQ(z.VrniSteviloPosebnih(), 0);
  // In turn: a single word, a doubled space, a space in front, two at the end, four words, an
  // unknown word, and three words of which only the first two fit a rule.
  for (const char *b : {"stol", "lepa  miza", " lepa miza", "lepa miza  ", "lepa lepa lepa miza", "lepa stol",
                        "lepa miza miza"}) {
    EXPECT_EQ(z.VrniLemeZveze(b, id, 4, nullptr, nullptr, nullptr, 0), 0) << b;
  }
  std::string dolga = std::string(250, 'a') + " miza";
  EXPECT_EQ(z.VrniLemeZveze(dolga.c_str(), id, 4, nullptr, nullptr, nullptr, 0), 0);
  EXPECT_EQ(z.VrniLemeZveze(nullptr, id, 4, nullptr, nullptr, nullptr, 0), 0);
  EXPECT_EQ(z.VrniSteviloPosebnih(), 0);
}

// The first word's reading changes fastest, as the pairs listed below show. Ppnmmi with Sommi
// agree in m, m, i and are met before Ppnzer with Sozer, which agree in z, e, r; the other order
// would swap the two ids.
TEST(LemeZvez, OneIdPerFittingCombinationInOdometerOrder) {
  JzTestnaZbirka z;
  uint32_t lep = z.DodajBesedo("lepe", "lep", "Ppnzer");
  z.DodajObliko("lepe", lep, "Ppnmmi");
  uint32_t miz = z.DodajBesedo("mize", "miz", "Sommi");
  uint32_t miza = z.DodajBesedo("mize", "miza", "Sozer");
  uint32_t id[4];
  // (lepe 0, mize 0) no, (1, 0) fits, (0, 1) fits, (1, 1) no.
  ASSERT_EQ(z.VrniLemeZveze("lepe mize", id, 4, nullptr, nullptr, nullptr, 0), 2);
  EXPECT_EQ(id[0], 0xE0000000u);
  EXPECT_EQ(id[1], 0xE0000001u);
  const T_POSEBNOBRANJE *prvo = z.VrniPosebnoBranje(id[0]), *drugo = z.VrniPosebnoBranje(id[1]);
  EXPECT_STREQ(z.VrniMsd(prvo->idOznake), O("Som01--32").c_str());
  EXPECT_STREQ(z.VrniMsd(prvo->idOznak[0]), O("Ppnm01--3").c_str());
  EXPECT_EQ(prvo->idLem[1], miz);
  // This record differs from the first in gender and in the second lemma, so the two cannot share
  // an id.
  EXPECT_STREQ(z.VrniMsd(drugo->idOznake), O("Soz01--32").c_str());
  EXPECT_EQ(drugo->idLem[1], miza);
  // The room ends the search.
  ASSERT_EQ(z.VrniLemeZveze("lepe mize", id, 1, nullptr, nullptr, nullptr, 0), 1);
  EXPECT_EQ(id[0], 0xE0000000u);
  // The second search met a phrase already recorded, so the count stays at 2.
  EXPECT_EQ(z.VrniSteviloPosebnih(), 2);
}

TEST(LemeZvez, CombinationsOfOneRecordGiveOneId) {
  JzTestnaZbirka z;
  uint32_t lep = z.DodajBesedo("lepe", "lep", "Ppnzer");
  // Ppnzmi fits Sozmi and Ppnzer fits Sozer. Both become Ppnz01--3 and Soz01--32 with the same two
  // lemmas, since number and case, which set them apart, are turned into digits.
  z.DodajObliko("lepe", lep, "Ppnzmi");
  uint32_t miza = z.DodajBesedo("mize", "miza", "Sozmi");
  z.DodajObliko("mize", miza, "Sozer");
  // Two combinations fit, and their records are equal: the patterns tie
  // the letters rather than copy them.
  uint32_t id[4];
  ASSERT_EQ(z.VrniLemeZveze("lepe mize", id, 4, nullptr, nullptr, nullptr, 0), 1);
  EXPECT_EQ(id[0], 0xE0000000u);
  EXPECT_EQ(z.VrniSteviloPosebnih(), 1);
}

TEST(LemeZvez, EntriesWithAnExtraRecordAreNoParts) {
  JzTestnaZbirka z;
  uint32_t lep = z.DodajBesedo("lepa", "lep", "Ppnzei");
  z.DodajBesedo("miza", "miza", "Sozei");
  T_PODATKIVNOSA p{};
  // Even a record of zeros shuts the entry out: the same two words without it make a phrase in the
  // tests above.
  z.NastaviPodatkeGesla(lep, p);
  uint32_t id[2];
  EXPECT_EQ(z.VrniLemeZveze("lepa miza", id, 2, nullptr, nullptr, nullptr, 0), 0);
}

}  // namespace
