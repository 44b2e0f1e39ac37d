// The special-token recognizers in both character types.
#include "lang/tokenizer/regposebni.h"

#include <gtest/gtest.h>

#include <string>

#include "base/vzorci/regelement.h"
#include "base/vzorci/regstevila.h"
#include "lang/tests/support/reg_pomoc.h"

namespace {

template <class T>
struct Telefon : Lastnik<T> {
  // The parts come from helpers of the base, which is constructed before r and destroyed after it,
  // so they are there for as long as r is. The two bracket sets list their kinds in the same
  // order.
  RRegElTelefonskaStevilkaP<T> r{this->Maska("0123456789*#"), this->Znak('+'),
                                 this->Maska("(["),           this->Maska(")]"),
                                 this->Maska("-/"),           this->template Nov<RRegElPresledekP<T>>()};
};

template <class T>
class Posebni : public ::testing::Test {};
using Vrste = ::testing::Types<char, char16_t>;
TYPED_TEST_SUITE(Posebni, Vrste);

TYPED_TEST(Posebni, PhoneNumberCollectsDigitsPlusAndBrackets) {
  using T = TypeParam;
  // One object serves all rows, so a number collected in one row must not survive into the next.
  Telefon<T> t;
  // A separator counts only when a digit follows it, so "12-" and "12--34" both end at 2. A second
  // bracketed group ends the number as well: "1 (2) (3)" stops at 5.
  const struct {
    const char *besedilo;
    const char *stevilka;  // null: no match
    size_t konec;
  } primeri[] = {
      {"+386 (0)1 234-56-78", "+386(0)12345678", 19},
      {"+12 (3) 456-78-90", "+12(3)4567890", 17},
      {"031 123 456 ", "031123456", 11},
      {"(01) 234", "(01)234", 8},
      {"12--34", "12", 2},
      {"12-", "12", 2},
      {"1 (2) (3)", "1(2)", 5},
      {"1(2]3", "1", 1},  // a bracket closes only its own kind
      {"1[2]3", "1[2]3", 5},
      {"*123#", "*123#", 5},
      {"1\n2", "1", 1},
      {"(01)", nullptr, 0},  // no digit outside the brackets
      {"+ 1", nullptr, 0},
      {"+", nullptr, 0},
      {"-1", nullptr, 0},
  };
  for (const auto &p : primeri) {
    SCOPED_TRACE(p.besedilo);
    // The flag makes line feeds count as white space, yet "1\n2" must still stop after the 1: a
    // number does not run across lines.
    ASSERT_EQ(Poskusi<T>(t.r, V<T>(p.besedilo), REG_LF_FF_PRESLEDEK), p.stevilka != nullptr);
    if (p.stevilka) {
      EXPECT_EQ(t.r.konec, p.konec);
      EXPECT_EQ(std::basic_string<T>(t.r.stevilka.VrniNiz()), V<T>(p.stevilka));
    } else {
      // Digits gathered before a failure are thrown away, as for "(01)".
      EXPECT_EQ(t.r.stevilka.VrniDolzino(), 0u);
    }
  }
}

TYPED_TEST(Posebni, ChemicalFormulaTakesTheFirstListedSymbol) {
  using T = TypeParam;
  Lastnik<T> l;
  // Each symbol ends in a NUL and the list closes with one more from the literal itself. Order
  // matters: N stands before Na, so "NaCl" matches only the N, since no symbol begins with "a".
  const char simboli[] = "H\0He\0Li\0Be\0B\0C\0N\0O\0F\0Ne\0Na\0Mg\0Al\0Si\0P\0S\0Cl\0";
  std::basic_string<T> seznam;
  // The explicit size keeps the NULs inside the list; built from the pointer alone, the string
  // would end after the first H.
  for (char c : std::string(simboli, sizeof simboli)) seznam.push_back(static_cast<T>(c));
  auto *elementi = l.template Nov<RRegElVejitevNizovP<T>>(seznam.c_str(), seznam.size());
  RRegElKemijskaSpojinaP<T> r(elementi, l.Maska("0123456789"), l.Maska("+-"));
  const struct {
    const char *besedilo;
    unsigned zastavice;
    size_t konec;  // 0: no match
    bool stevilo, naboj;
  } primeri[] = {
      {"H2O", 0, 3, true, false}, {"NaCl", 0, 1, false, false}, {"CO2+", 0, 4, true, true},
      {"OH-", 0, 3, false, true}, {"HHe", 0, 2, false, false},  {"h2o", REG_BREZ_VELIKOSTI, 0, false, false},
      {"X", 0, 0, false, false},  {"2H", 0, 0, false, false},
  };
  for (const auto &p : primeri) {
    SCOPED_TRACE(p.besedilo);
    ASSERT_EQ(Poskusi<T>(r, V<T>(p.besedilo), p.zastavice), p.konec != 0);
    // A failed try at position 0 leaves the range 1 to 0, so the 0 in the table also holds for
    // rows without a match.
    EXPECT_EQ(r.konec, p.konec);
    EXPECT_EQ(r.imaStevilo, p.stevilo);
    EXPECT_EQ(r.imaNaboj, p.naboj);
  }
}

TYPED_TEST(Posebni, SmileyMouthRepeatsOnlyAsTheSameCharacter) {
  using T = TypeParam;
  Lastnik<T> l;
  // The pointer is kept because the mouth's own position and index are read after the match.
  RRegElMaskaP<T> *usta = l.Maska("[(|/)]pdPD");
  // The sets are, in order, the signs that are a smiley alone, the optional sign in front, the
  // eyes, the optional nose and the mouth. In ":-x" the x belongs only to the nose set, so no
  // mouth is found.
  RRegElSmeskoP<T> r(l.Maska("*"), l.Maska("O0"), l.Maska(":;=>|8P"), l.Maska("-'oxOX"), usta);
  const struct {
    const char *besedilo;
    size_t konec;  // 0: no match
  } primeri[] = {
      {":-)))", 5}, {":-)(", 3}, {":)", 2},  {"8)", 2}, {"O:-)", 4}, {":D", 2}, {":pp", 3},
      {":pP", 2},   {"*", 1},    {":-x", 0}, {":-", 0}, {"a", 0},    {"O", 0},
  };
  for (const auto &p : primeri) {
    SCOPED_TRACE(p.besedilo);
    ASSERT_EQ(Poskusi<T>(r, V<T>(p.besedilo)), p.konec != 0);
    EXPECT_EQ(r.konec, p.konec);
  }
  // The mouth keeps its last repetition.
  ASSERT_TRUE(Poskusi<T>(r, V<T>(":-)))")));
  EXPECT_EQ(usta->zacetek, 4u);
  // The closing bracket is element 4 of the set, counted from 0. That it also stands at offset 4
  // of the text is a coincidence.
  EXPECT_EQ(usta->indeks, 4);
}

}  // namespace
