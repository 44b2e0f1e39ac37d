// The number recognizers.
#include "base/vzorci/regstevila.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "lang/tests/support/reg_pomoc.h"

namespace {

// A number grammar as the normaliser builds one: digit sets in which 'o'
// and 'O' count as 0 and 'l' as 1; '~' stands for plus-minus.
template <class T>
struct Stevila : Lastnik<T> {
  RRegElementP<T> *stevke[10];
  RRegElPresledekP<T> *presledek = this->template Nov<RRegElPresledekP<T>>();
  RRegElMaskaP<T> *plus = this->Maska("+"), *minus = this->Maska("-"), *plusMinus = this->Maska("~");
  RRegElMaskaP<T> *tisocice = this->Maska(". "), *decimalno = this->Maska(",");
  RRegElMaskaP<T> *crta = this->Maska("/"), *eksCrka = this->Maska("eE");
  RRegElMaskaP<T> *eksPlus = this->Maska("+"), *eksMinus = this->Maska("-");
  RRegElMaskaP<T> *lociloDatuma = this->Maska(".-/"), *lociloCasa = this->Maska(":");
  RRegElStevnikCeli10P<T> *celo, *stevec, *imenovalec, *decimalke, *eksponent;
  RRegElStevnikCeli10P<T> *dan, *mesec, *leto, *ure, *minute, *sekunde, *delci;
  RRegElStevnikCeli10LTP<T> *tisocno;
  RRegElUlomekP<T> *ulomek;
  RRegElSteviloRacionalnoP<T> *racionalno;
  RRegElSteviloDecimalnoP<T> *decimalnoStevilo;
  RRegElCasP<T> *cas;

  Stevila() {
    const char *nabori[10] = {"0oO", "1l", "2", "3", "4", "5", "6", "7", "8", "9"};
    for (int k = 0; k < 10; ++k) stevke[k] = this->Maska(nabori[k]);
    for (auto **c : {&celo, &stevec, &imenovalec, &decimalke, &eksponent, &dan, &mesec, &leto, &ure, &minute,
                     &sekunde, &delci})
      *c = this->Celo(stevke);
    tisocno = this->template Nov<RRegElStevnikCeli10LTP<T>>(celo, tisocice);
    ulomek = this->template Nov<RRegElUlomekP<T>>(stevec, crta, imenovalec);
    racionalno =
        this->template Nov<RRegElSteviloRacionalnoP<T>>(plus, minus, plusMinus, celo, ulomek, presledek);
    decimalnoStevilo = this->template Nov<RRegElSteviloDecimalnoP<T>>(
        plus, minus, plusMinus, tisocno, decimalno, decimalke, eksCrka, eksPlus, eksMinus, eksponent);
    cas = this->template Nov<RRegElCasP<T>>(ure, minute, sekunde, delci, lociloCasa, decimalno);
  }
  RRegElDatumP<T> Datum(unsigned maska) { return {dan, mesec, leto, lociloDatuma, presledek, maska}; }
};

template <class T>
class Stevilo : public ::testing::Test {};
using Vrste = ::testing::Types<char, char16_t>;
TYPED_TEST_SUITE(Stevilo, Vrste);

TYPED_TEST(Stevilo, GroupedIntegerTakesOnlyWholeGroupsOfOneSeparator) {
  using T = TypeParam;
  Stevila<T> g;
  const struct {
    const char *besedilo;
    bool ujema;
    size_t konec;
    uint64_t vrednost;
    size_t stevk;
    bool zdruzeno;
  } primeri[] = {
      {"1.234.567", true, 9, 1234567, 7, true},
      {"1 000 000", true, 9, 1000000, 7, true},
      {"1.000 000", true, 5, 1000, 4, true},  // the second separator differs
      {"12.34", true, 2, 12, 2, false},       // a group of two is no group
      {"1234.567", true, 4, 1234, 4, false},  // a first group of four takes none
      {"o.oo1", true, 5, 1, 4, true},
      {"7.", true, 1, 7, 1, false},
      {".5", false, 0, 0, 0, false},
  };
  for (const auto &p : primeri) {
    SCOPED_TRACE(p.besedilo);
    ASSERT_EQ(Poskusi<T>(*g.tisocno, V<T>(p.besedilo)), p.ujema);
    EXPECT_EQ(g.tisocno->konec, p.konec);
    EXPECT_EQ(g.tisocno->vrednost, p.vrednost);
    EXPECT_EQ(g.tisocno->steviloStevk, p.stevk);
    EXPECT_EQ(g.tisocno->zdruzeno, p.zdruzeno);
  }
}

TYPED_TEST(Stevilo, DecimalNumberValueSignAndExponent) {
  using T = TypeParam;
  Stevila<T> g;
  const struct {
    const char *besedilo;
    size_t konec;
    double vrednost;
    bool eksponent;
  } primeri[] = {
      {"1.234,5", 7, 1234.5, false}, {"1,5e3", 5, 1500, true},
      {"-2,25", 5, -2.25, false},    {",5", 2, 0.5, false},
      {"1e-2", 4, 0.01, true},       {"2E+1", 4, 20, true},
      {"~3", 2, 3, false},           {"1e", 1, 1, false},
      {"1,x", 1, 1, false},          {"-1,05e-1x", 8, -0.105, true},
      {"1,5e+x", 3, 1.5, false},
  };
  for (const auto &p : primeri) {
    SCOPED_TRACE(p.besedilo);
    ASSERT_TRUE(Poskusi<T>(*g.decimalnoStevilo, V<T>(p.besedilo)));
    EXPECT_EQ(g.decimalnoStevilo->konec, p.konec);
    EXPECT_DOUBLE_EQ(g.decimalnoStevilo->vrednost, p.vrednost);
    EXPECT_EQ(g.eksponent->Ujema(), p.eksponent);
    EXPECT_EQ(g.eksCrka->Ujema(), p.eksponent);
  }
  // A separator without digits is not taken.
  ASSERT_TRUE(Poskusi<T>(*g.decimalnoStevilo, V<T>("1,x")));
  EXPECT_FALSE(g.decimalno->Ujema());
  for (const char *s : {"-", "", "e5", ","}) {
    SCOPED_TRACE(s);
    EXPECT_FALSE(Poskusi<T>(*g.decimalnoStevilo, V<T>(s)));
    EXPECT_TRUE(std::isnan(g.decimalnoStevilo->vrednost));
    EXPECT_FALSE(g.minus->Ujema());
  }
  ASSERT_TRUE(Poskusi<T>(*g.decimalnoStevilo, V<T>("5")));
  g.decimalnoStevilo->Ponastavi();
  EXPECT_TRUE(std::isnan(g.decimalnoStevilo->vrednost));
  EXPECT_FALSE(g.tisocno->Ujema());
}

TYPED_TEST(Stevilo, RationalNumberWholePartFractionOrBoth) {
  using T = TypeParam;
  Stevila<T> g;
  const struct {
    const char *besedilo;
    bool ujema;
    size_t konec;
    bool celo, ulomek;
  } primeri[] = {
      {"3 1/2", true, 5, true, true},   {"3/4", true, 3, false, true}, {"-3  x", true, 2, true, false},
      {"3 4/", true, 1, true, false},   {"12", true, 2, true, false},  {"-", false, 0, false, false},
      {"3\n1/2", true, 1, true, false},  // a line feed is no space here
  };
  for (const auto &p : primeri) {
    SCOPED_TRACE(p.besedilo);
    ASSERT_EQ(Poskusi<T>(*g.racionalno, V<T>(p.besedilo), REG_LF_FF_PRESLEDEK), p.ujema);
    EXPECT_EQ(g.racionalno->konec, p.konec);
    EXPECT_EQ(g.celo->Ujema(), p.celo);
    EXPECT_EQ(g.ulomek->Ujema(), p.ulomek);
  }
}

TYPED_TEST(Stevilo, DatesByOrderAndDaysOfTheMonth) {
  using T = TypeParam;
  Stevila<T> g;
  const struct {
    unsigned maska;
    const char *besedilo;
    unsigned format;
    size_t konec;
  } primeri[] = {
      {DATUM_DMY, "l2.o5.2020", DATUM_DMY, 10},
      {DATUM_DMY, "31.4.2020", 0, 0},
      {DATUM_DMY, "29.2.2021", DATUM_DMY, 9},
      {DATUM_DMY, "30.2.2021", 0, 0},
      {DATUM_DMY, "1.2-2020", 0, 0},  // two different separators
      {DATUM_DMY, "1 . 2 .  2020 ", DATUM_DMY, 13},
      {DATUM_DMY | DATUM_MDY, "12.31.2020", DATUM_MDY, 10},
      {DATUM_MDY | DATUM_DMY, "5.6.7", DATUM_DMY, 5},  // bit order, not mask order
      {DATUM_YMD, "2020-05-01", DATUM_YMD, 10},
      {DATUM_YM, "2020/12", DATUM_YM, 7},
      {DATUM_YM, "2020/13", 0, 0},
      {DATUM_MY, "12/2020", DATUM_MY, 7},
      {DATUM_DM, "5.6.", DATUM_DM, 4},
      {DATUM_DM, "5.6-", DATUM_DM, 3},
      {DATUM_DM, "5.6 .", DATUM_DM, 5},
      {DATUM_MD, "6/31", 0, 0},
      {0, "1.1.2000", 0, 0},
  };
  for (const auto &p : primeri) {
    SCOPED_TRACE(p.besedilo);
    RRegElDatumP<T> d = g.Datum(p.maska);
    ASSERT_EQ(Poskusi<T>(d, V<T>(p.besedilo)), p.format != 0);
    EXPECT_EQ(d.format, p.format);
    if (p.format) {
      EXPECT_EQ(d.konec, p.konec);
      EXPECT_EQ(g.dan->Ujema(), p.format != DATUM_YM && p.format != DATUM_MY);
      EXPECT_EQ(g.leto->Ujema(), p.format != DATUM_DM && p.format != DATUM_MD);
    } else {
      EXPECT_FALSE(g.mesec->Ujema());
    }
  }
  RRegElDatumP<T> d = g.Datum(DATUM_DMY);
  ASSERT_TRUE(Poskusi<T>(d, V<T>("3.11.1999")));
  EXPECT_EQ(g.dan->vrednost, 3u);
  EXPECT_EQ(g.mesec->vrednost, 11u);
  EXPECT_EQ(g.leto->vrednost, 1999u);
}

TYPED_TEST(Stevilo, TimesOfDay) {
  using T = TypeParam;
  Stevila<T> g;
  const struct {
    const char *besedilo;
    bool ujema;
    size_t konec;
    bool sekunde, delci;
  } primeri[] = {
      {"12:30", true, 5, false, false},     {"12:60", false, 0, false, false},
      {"12:30:15,5", true, 10, true, true}, {"123:30", true, 6, false, false},
      {"12:30:60", true, 5, false, false},  {"12:30:15,1000", true, 8, true, false},
      {"12:30-15", true, 5, false, false},  {"12:", false, 0, false, false},
  };
  for (const auto &p : primeri) {
    SCOPED_TRACE(p.besedilo);
    ASSERT_EQ(Poskusi<T>(*g.cas, V<T>(p.besedilo)), p.ujema);
    EXPECT_EQ(g.cas->konec, p.konec);
    EXPECT_EQ(g.sekunde->Ujema(), p.sekunde);
    EXPECT_EQ(g.delci->Ujema(), p.delci);
  }
  ASSERT_TRUE(Poskusi<T>(*g.cas, V<T>("7:05:09,25")));
  EXPECT_EQ(g.ure->vrednost, 7u);
  EXPECT_EQ(g.minute->vrednost, 5u);
  EXPECT_EQ(g.delci->vrednost, 25u);
}

TYPED_TEST(Stevilo, RomanNumeralsByTheTokenizersRules) {
  using T = TypeParam;
  Lastnik<T> l;
  const char *nabori[9] = {"Ii", "Vv", "Xx", "Ll", "Cc", "Dd", "Mm", "", ""};
  RRegElementP<T> *s[9];
  for (int k = 0; k < 9; ++k) s[k] = k < 7 ? l.Maska(nabori[k]) : nullptr;
  RRegElStevnikRimskiP<T> r(s[0], s[1], s[2], s[3], s[4], s[5], s[6], s[7], s[8]);
  const struct {
    const char *besedilo;
    uint64_t vrednost;
    size_t konec;
  } primeri[] = {
      {"MCMXCIX", 1999, 7}, {"IIII", 4, 4},     {"XIIII", 13, 4}, {"IC", 1, 1},
      {"IXX", 19, 3},       {"MMMMM", 5000, 5}, {"VX", 5, 1},     {"IIX", 2, 2},
      {"xiv", 14, 3},       {"CDXLIV", 444, 6}, {"A", 0, 0},      {"", 0, 0},
  };
  for (const auto &p : primeri) {
    SCOPED_TRACE(p.besedilo);
    ASSERT_EQ(Poskusi<T>(r, V<T>(p.besedilo)), p.vrednost != 0);
    EXPECT_EQ(r.vrednost, p.vrednost);
    if (p.vrednost) {
      EXPECT_EQ(r.konec, p.konec);
    }
  }
}

}  // namespace
