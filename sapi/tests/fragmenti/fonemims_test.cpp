/*
 * Checks the conversion of UTF-16 phone ids into engine phone codes and the way back from a code
 * to an id. The string tests send ids through DodajFoneme and compare the codes that come out, for
 * an empty string and for one that already holds codes. The table tests walk PhoneTable itself, so
 * a new or moved row is checked without a new case here.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "sapi/fragmenti/fonemims.h"

namespace {
// Copies by length, so the FONEM_KONEC that ends the string is not in the vector.
std::vector<T_ORAFONEM> Kode(const RNizF &niz) { return {niz.VrniNiz(), niz.VrniNiz() + niz.VrniDolzino()}; }

std::vector<T_ORAFONEM> Pretvori(const char16_t *idji) {
  RNizFMS niz;
  niz.DodajFoneme(idji);
  return Kode(niz);
}
}  // namespace

// In the first row three ids give the single code 9, although a lone t is 49.
TEST(RNizFMS, TakesTheLongestMatchAndMarksUnknownIds) {
  struct Primer {
    const char16_t *idji;
    std::vector<T_ORAFONEM> kode;
  } primeri[] = {
      {u"t\u0361\u0283a", {9, 1}},
      {u"t\u0361sa", {7, 1}},
      {u"t\u0361", {49, 128}},  // a tie bar that joins nothing
      {u"\u025B\u02D0\u02C8\u025B\u02C8\u025B", {18, 17, 16}},
      {u"a\u02C8\u02D0a\u02C8a", {3, 2, 1}},
      {u"Qa", {128, 1}},
      {u"\u0004.\u0003\u2198", {61, 129, 62, 63}},
      {u"", {}},
  };
  for (const Primer &p : primeri) EXPECT_EQ(Pretvori(p.idji), p.kode) << std::u16string(p.idji).size();
  EXPECT_TRUE(Pretvori(nullptr).empty());
}

TEST(RNizFMS, AppendsBehindWhatTheStringHolds) {
  T_ORAFONEM zacetek[] = {4, 1};
  RNizFMS niz(zacetek, 2);
  // Past the inline room of the string.
  niz.DodajFoneme(u"aaaaaaaaaaaaaaaaaaaa");
  ASSERT_EQ(niz.VrniDolzino(), 22u);
  EXPECT_EQ(niz[0], 4);
  EXPECT_EQ(niz[21], 1);
  EXPECT_EQ(niz[22], FONEM_KONEC);
}

// The order of the table is what makes the first match the longest: every
// row's ids read back as that row's code alone.
TEST(PhoneTable, EveryRowReadsBackAsItsCode) {
  std::set<std::u16string> nizi;
  for (const T_FONEMMS &vrstica : PhoneTable) {
    // The first match wins, so a second row with the same ids could never be reached.
    EXPECT_TRUE(nizi.insert(vrstica.idji).second) << vrstica.koda;
    EXPECT_EQ(Pretvori(vrstica.idji), std::vector<T_ORAFONEM>{vrstica.koda}) << vrstica.koda;
  }
}

TEST(PhoneTable, ACodeIsNamedByTheFirstIdOfItsFirstRow) {
  struct Primer {
    T_ORAFONEM koda;
    char16_t id;
  } primeri[] = {
      {9, u't'},  {49, u't'}, {18, u'\u025B'}, {1, u'a'}, {129, u'.'},
      {61, 0x04}, {62, 0x03}, {63, 0x2198},    {0, 0},    {128, 0},
  };
  // Code 128 marks unknown ids, so it has no id of its own and gives 0.
  for (const Primer &p : primeri) EXPECT_EQ(VrniIdFonemaMS(p.koda), p.id) << p.koda;
}
