/*
 * Checks the constant tables behind accenting and letter-to-phoneme conversion without running
 * either. The searches rely on properties of the rows that the compiler does not enforce: sorted
 * texts, closed pattern fields, values in range and longer prefixes ahead of shorter ones. Loops
 * run to each table's separate count, and known first and last rows tie that count to the
 * contents.
 */
#include "engine/stopnje/izgovorjava/tabele.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Endings are sorted by their last letter first, so they are compared reversed: "oba" becomes
// "abo" and leads the table, while "avž" becomes "žva" and closes it, since ž has a higher code
// than z.
std::u16string Obrnjeno(const char16_t *s) {
  std::u16string t(s);
  return std::u16string(t.rbegin(), t.rend());
}

// A pattern field holds its 0 and is a run of whole units.
bool JeZakljucen(const char16_t (&vzorec)[DOLZINA_VZORCA_PRAVILA]) {
  // The array reference keeps the field's size, so the scan stops at its end even when no 0 is
  // there.
  for (char16_t c : vzorec) {
    if (c == 0) return true;
  }
  return false;
}

void PreveriPravila(const T_ORAPRAVILOCRKFONEMOV *pravila, size_t stevilo) {
  for (size_t i = 0; i < stevilo; ++i) {
    const auto &p = pravila[i];
    // A table shorter than its count would leave empty rules at its end.
    EXPECT_NE(p.crke[0], 0) << i;
    EXPECT_TRUE(JeZakljucen(p.levo) && JeZakljucen(p.crke) && JeZakljucen(p.desno)) << i;
    EXPECT_NE(p.fonemi[0], FONEM_KONEC) << i;
    for (T_ORAFONEM f : p.fonemi) {
      // Skipping instead of stopping also checks a code that stands after an end mark.
      if (f == FONEM_KONEC) continue;
      EXPECT_TRUE(f >= 1 && f <= FONEM_PREMOR && VrniImeFonema(f)) << i << " " << f;
    }
  }
}

}  // namespace

TEST(TabelePredpon, EveryPrefixWithItsFormInOrder) {
  EXPECT_EQ(std::u16string(TabelaPredpon[0].predpona), u"anti");
  EXPECT_EQ(std::u16string(TabelaPredpon[STEVILO_PREDPON - 1].naglas), u"vsè");
  for (size_t i = 0; i < STEVILO_PREDPON; ++i) {
    // Stops the test here, since building a string from a null pointer is undefined.
    ASSERT_TRUE(TabelaPredpon[i].predpona && TabelaPredpon[i].naglas) << i;
    EXPECT_FALSE(std::u16string(TabelaPredpon[i].predpona).empty()) << i;
  }
  // The longer prefix of a pair that begins alike is tried first.
  auto mesto = [](const char16_t *p) {
    for (size_t i = 0; i < STEVILO_PREDPON; ++i)
      if (std::u16string(TabelaPredpon[i].predpona) == p) return i;
    // An absent prefix ranks after all others, so losing the longer one of a pair fails the
    // comparison.
    return STEVILO_PREDPON;
  };
  EXPECT_LT(mesto(u"polno"), mesto(u"pol"));
  EXPECT_LT(mesto(u"poli"), mesto(u"pol"));
}

TEST(TabeleNaglasov, SortedForTheirBinarySearch) {
  for (size_t i = 0; i < STEVILO_ZACETKOV; ++i) {
    const auto &p = NaglasnaPravilaZacetkov[i];
    ASSERT_TRUE(p.besedilo && p.besedilo[0]) << i;
    EXPECT_TRUE(p.zlog >= 0 && p.zlog <= 2) << i;
    if (i > 0) {
      // Strictly less, so a repeated text fails as well as a misplaced one.
      EXPECT_LT(std::u16string(NaglasnaPravilaZacetkov[i - 1].besedilo), std::u16string(p.besedilo)) << i;
    }
  }
  for (size_t i = 0; i < STEVILO_KONCNIC; ++i) {
    const auto &p = NaglasnaPravilaKoncnic[i];
    ASSERT_TRUE(p.besedilo && p.besedilo[0]) << i;
    EXPECT_TRUE(p.zlog >= -4 && p.zlog <= -1) << i;
    if (i > 0) {
      EXPECT_LT(Obrnjeno(NaglasnaPravilaKoncnic[i - 1].besedilo), Obrnjeno(p.besedilo)) << i;
    }
  }
  EXPECT_EQ(std::u16string(NaglasnaPravilaZacetkov[STEVILO_ZACETKOV - 1].besedilo), u"zadnji");
  EXPECT_EQ(std::u16string(NaglasnaPravilaKoncnic[0].besedilo), u"oba");
  EXPECT_EQ(std::u16string(NaglasnaPravilaKoncnic[STEVILO_KONCNIC - 1].besedilo), u"avž");
}

TEST(TabelePravilCrk, EveryRuleHasLettersAndPhonemes) {
  PreveriPravila(PravilaCrkFonemov, STEVILO_PRAVIL_CRK);
  PreveriPravila(PosebnaPravilaCrkFonemov, STEVILO_POSEBNIH_PRAVIL);
  EXPECT_EQ(std::u16string(PravilaCrkFonemov[0].crke), u"à");
  EXPECT_EQ(std::u16string(PravilaCrkFonemov[STEVILO_PRAVIL_CRK - 1].crke), u"_");
  EXPECT_EQ(PravilaCrkFonemov[STEVILO_PRAVIL_CRK - 1].fonemi[0], FONEM_PREMOR);
  // The rules of derived words each ask for a tag.
  for (size_t i = 0; i < STEVILO_POSEBNIH_PRAVIL; ++i) EXPECT_NE(PosebnaPravilaCrkFonemov[i].msd[0], 0) << i;
}

TEST(TabeleNaglasov, TextsFitTheSearchWindow) {
  // The search compares at most 16 letters of a word.
  for (const auto &p : NaglasnaPravilaZacetkov) EXPECT_LE(std::u16string(p.besedilo).size(), 16u);
  // The size leaves out the closing 0: 16 letters pass, 17 do not.
  for (const auto &p : NaglasnaPravilaKoncnic) EXPECT_LE(std::u16string(p.besedilo).size(), 16u);
}
