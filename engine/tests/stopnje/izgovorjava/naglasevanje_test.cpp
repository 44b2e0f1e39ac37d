#include "engine/stopnje/izgovorjava/naglasevanje.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/interface/status.h"
#include "engine/stopnje/izgovorjava/tabele.h"
#include "engine/tests/stopnje/izgovorjava/pomoc.h"

namespace {

std::u16string U(const RNizU &s) { return std::u16string(s.VrniNiz(), s.VrniDolzino()); }
using izgovorjavapomoc::Utf8;

std::u16string Zlogi(const std::u16string &beseda, int32_t izid = 0) {
  RNizU s(beseda.data(), beseda.size());
  EXPECT_EQ(OznaciZloge(s), izid) << Utf8(beseda);
  return U(s);
}

std::u16string PoPravilih(const std::u16string &beseda) {
  RNizU s(beseda.data(), beseda.size());
  EXPECT_EQ(NaglasiPoPravilih(s), 0);
  return U(s);
}

}  // namespace

TEST(OznaciZloge, MarksFromTheLibrarysDivision) {
  EXPECT_EQ(Zlogi(u"ulica"), u"u|li|ca");
  EXPECT_EQ(Zlogi(u"konec"), u"ko|nec");
  // A leading '.' is kept out of the division.
  EXPECT_EQ(Zlogi(u".ulica"), u".u|li|ca");
  EXPECT_EQ(Zlogi(u"."), u".");
  EXPECT_EQ(Zlogi(u""), u"");
  // No boundary: as it was.
  EXPECT_EQ(Zlogi(u"volk"), u"volk");
  // Words the library cannot divide stay as they were.
  EXPECT_EQ(Zlogi(u"αβγα", ORA_E_PRETVORBA), u"αβγα");
  const std::u16string dolga(300, u'a');
  EXPECT_EQ(Zlogi(dolga, ORA_E_PRETVORBA), dolga);
  // Past the work bytes kept on the stack.
  std::u16string dolgi, pricakovani;
  for (int i = 0; i < 100; ++i) {
    dolgi += u"ta";
    pricakovani += i ? u"|ta" : u"ta";
  }
  EXPECT_EQ(Zlogi(dolgi), pricakovani);
}

TEST(NaglasiPoPravilih, TheSyllableByBeginningEndingOrPosition) {
  struct {
    std::u16string beseda, naglas;
  } primeri[] = {
      // One syllable: long, e and o narrow.
      {u"volk", u"vólk"},
      {u"pes", u"pés"},
      {u"strm", u"stŕm"},
      // A beginning whose syllable the word has; the longest that fits.
      {u"an|ti|ka", u"án|ti|ka"},
      {u"do|bro|ta", u"do|brô|ta"},
      {u"in|ter|net", u"in|ter|nêt"},
      {u"za|dre|ga", u"za|drê|ga"},
      {u"zad|nji|ca", u"zád|nji|ca"},
      // A beginning past the word's syllables gives way to its ending.
      {u"in|ter", u"ìn|ter"},
      // Endings, the longest that fits: -2 and -1, long or short, open or
      // narrow, -3 of five syllables.
      {u"u|li|ca", u"ú|li|ca"},
      {u"ma|ti|ca", u"má|ti|ca"},
      {u"de|lo|ga", u"dé|lo|ga"},
      {u"ka|ra|ga", u"ka|rà|ga"},
      {u"ka|der", u"kà|der"},
      {u"ma|te|ma|ti|ka", u"ma|té|ma|ti|ka"},
      {u"pe|ti|ča", u"pe|tì|ča"},
      {u"ta|ma", u"tà|ma"},
      // An ending that points before the word's first syllable.
      {u"ta|ci|ja", u"ta|cí|ja"},
      // No rule: the penultimate syllable.
      {u"mi|za", u"mí|za"},
      {u"ka|la|mi|za", u"ka|la|mí|za"},
      // Lower case, a leading '.', words apart, a word already accented.
      {u"MI|ZA", u"mí|za"},
      {u".mi|za", u".mí|za"},
      {u"mi|za  ko|lo", u"mí|za  kó|lo"},
      {u"mi|zà ko|lo", u"mi|zà kó|lo"},
      {u"go\u0301|to|vo", u"go\u0301|to|vo"},
      // A syllable without a vowel takes its r; one with neither stays.
      {u"br|da", u"bŕ|da"},
      {u"pst|pst", u"pst|pst"},
      {u"", u""},
  };
  for (const auto &p : primeri) EXPECT_EQ(Utf8(PoPravilih(p.beseda)), Utf8(p.naglas)) << Utf8(p.beseda);
}

TEST(PoisciNaglasnoPravilo, EveryRuleIsFoundAndTheLongestWins) {
  for (size_t i = 0; i < STEVILO_ZACETKOV; ++i) {
    std::u16string beseda = std::u16string(NaglasnaPravilaZacetkov[i].besedilo) + u"|q|q";
    EXPECT_EQ(
        PoisciNaglasnoPravilo(NaglasnaPravilaZacetkov, STEVILO_ZACETKOV, beseda.data(), beseda.size(), false),
        &NaglasnaPravilaZacetkov[i])
        << Utf8(beseda);
  }
  for (size_t i = 0; i < STEVILO_KONCNIC; ++i) {
    std::u16string beseda = u"q|q" + std::u16string(NaglasnaPravilaKoncnic[i].besedilo);
    EXPECT_EQ(
        PoisciNaglasnoPravilo(NaglasnaPravilaKoncnic, STEVILO_KONCNIC, beseda.data(), beseda.size(), true),
        &NaglasnaPravilaKoncnic[i])
        << Utf8(beseda);
  }
  // '|' is no letter; a word shorter than every rule finds none.
  auto koncnica = [](const std::u16string &beseda) {
    const T_ORANAGLASNOPRAVILO *p =
        PoisciNaglasnoPravilo(NaglasnaPravilaKoncnic, STEVILO_KONCNIC, beseda.data(), beseda.size(), true);
    return p ? Utf8(std::u16string(p->besedilo)) : std::string("-");
  };
  EXPECT_EQ(koncnica(u"ra|čunal|n|ik"), "nik");
  EXPECT_EQ(koncnica(u"ka"), "-");
  EXPECT_EQ(koncnica(u""), "-");
}

TEST(NaglasiSamoglasnik, LengthAndOpennessByVowel) {
  struct {
    char16_t samoglasnik;
    bool dolg, odprt;
    std::u16string izhod;
  } primeri[] = {
      {u'a', false, false, u"à"}, {u'a', true, false, u"á"},        {u'A', true, true, u"Á"},
      {u'i', false, false, u"ì"}, {u'I', true, false, u"Í"},        {u'u', false, true, u"ù"},
      {u'U', true, false, u"Ú"},  {u'e', false, false, u"é"},       {u'e', true, false, u"é"},
      {u'e', false, true, u"è"},  {u'E', true, true, u"Ê"},         {u'o', false, false, u"ó"},
      {u'O', false, true, u"Ò"},  {u'o', true, true, u"ô"},         {u'r', false, true, u"ŕ"},
      {u'R', true, false, u"Ŕ"},  {u'ə', false, false, u"ə\u0300"}, {u'Ə', true, true, u"Ə\u0300"},
      {u'ẹ', true, false, u"ẹ"},
  };
  for (const auto &p : primeri) {
    char16_t izhod[2];
    size_t n = NaglasiSamoglasnik(&p.samoglasnik, 1, p.dolg, p.odprt, izhod);
    EXPECT_EQ(std::u16string(izhod, n), p.izhod) << int(p.samoglasnik) << p.dolg << p.odprt;
  }
  // Another unit is copied, at most two of its units.
  char16_t izhod[2];
  EXPECT_EQ(NaglasiSamoglasnik(u"ọ\u0301\u0301", 3, true, false, izhod), 2u);
  EXPECT_EQ(std::u16string(izhod, 2), u"ọ\u0301");
}
