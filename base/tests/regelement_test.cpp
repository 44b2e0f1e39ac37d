/*
 * Tests the literal and alternation elements of the matcher, which match at a given position and
 * do not search onward. A success leaves the matched range in zacetek and konec; a failure at pos
 * leaves pos + 1 and pos, a start behind the end, and a reset leaves 1 and 0. An alternation tries
 * its elements in order and takes the range and index of the first that matches. Its destructor
 * leaves the elements alone, while Unici deletes them.
 */
#include "base/vzorci/regelement.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Niz = RRegElNizP<char16_t>;
using Vejitev = RRegElVejitevNizovP<char16_t>;

struct PrimerNiza {
  const char16_t *literal;
  std::u16string besedilo;
  size_t pos;
  unsigned zastavice;
  bool ujema;
  size_t zacetek, konec;
};

TEST(RegNiz, MatchesAnchoredWithinTheText) {
  // The length bounds the text, not a NUL: "abc" fails on "ab\0c" because the NUL is an ordinary
  // unit that differs from c. An empty literal matches even at 7 in a text of 3 units.
  const PrimerNiza primeri[] = {
      {u"ab", u"abcd", 0, 0, true, 0, 2},
      {u"ab", u"xxxa", 3, 0, false, 4, 3},                     // one unit left
      {u"ab", std::u16string(u"ab\0c", 4), 0, 0, true, 0, 2},  // NUL after the literal
      {u"abc", std::u16string(u"ab\0c", 4), 0, 0, false, 1, 0},
      {u"Ab", u"aB", 0, REG_BREZ_VELIKOSTI, true, 0, 2},
      {u"Ab", u"aB", 0, 0, false, 1, 0},
      {u"\u010C", u"\u010D", 0, REG_BREZ_VELIKOSTI, true, 0, 1},
      {u"\u01D1", u"\u01D2", 0, REG_BREZ_VELIKOSTI, true, 0, 1},
      {u"ab", u"zab", 0, 0, false, 1, 0},  // no search forward
      {u"", u"abc", 3, 0, true, 3, 3},     // empty literal at the end
      {u"", u"abc", 7, 0, true, 7, 7},
  };
  for (const auto &p : primeri) {
    Niz r(p.literal, SIZE_MAX);
    SCOPED_TRACE(std::string(p.besedilo.begin(), p.besedilo.end()));
    EXPECT_EQ(r.Razpoznaj(p.besedilo.data(), p.pos, p.besedilo.size(), p.zastavice), p.ujema);
    EXPECT_EQ(r.zacetek, p.zacetek);
    EXPECT_EQ(r.konec, p.konec);
  }
}

TEST(RegNiz, FailureAndResetStates) {
  Niz r(u"q", SIZE_MAX);
  EXPECT_EQ(r.zacetek, 1u);
  EXPECT_EQ(r.konec, 0u);
  const char16_t *t = u"abcdefg";
  EXPECT_FALSE(r.Razpoznaj(t, 5, 7, 0));
  EXPECT_EQ(r.zacetek, 6u);
  EXPECT_EQ(r.konec, 5u);
  r.Ponastavi();
  EXPECT_EQ(r.zacetek, 1u);
  EXPECT_EQ(r.konec, 0u);
  // The copy stops at the bound or a NUL.
  EXPECT_EQ(Niz(u"abc", 2).niz.VrniDolzino(), 2u);
}

TEST(RegVejitevNizov, FirstMatchingAlternativeWins) {
  // The literal's own closing NUL, after the written one, forms the empty string that ends the
  // list. On "abcd" the shorter "ab" wins because it comes first.
  Vejitev v(u"ab\0abc\0", SIZE_MAX);
  ASSERT_EQ(v.elementi.VrniStevilo(), 2u);
  EXPECT_EQ(v.indeks, SIZE_MAX);
  EXPECT_TRUE(v.Razpoznaj(u"abcd", 0, 4, 0));
  EXPECT_EQ(v.zacetek, 0u);
  EXPECT_EQ(v.konec, 2u);
  EXPECT_EQ(v.indeks, 0u);
  EXPECT_FALSE(v.Razpoznaj(u"axyz", 0, 4, 0));
  EXPECT_EQ(v.indeks, SIZE_MAX);
  EXPECT_EQ(v.zacetek, 1u);
  EXPECT_EQ(v.konec, 0u);
}

TEST(RegVejitevNizov, LaterAlternativesAreResetEarlierKeepTheirFailure) {
  Vejitev v(u"q\0ab\0abc\0", SIZE_MAX);
  ASSERT_EQ(v.elementi.VrniStevilo(), 3u);
  EXPECT_TRUE(v.Razpoznaj(u"zzabcd", 2, 6, 0));
  EXPECT_EQ(v.indeks, 1u);
  EXPECT_EQ(v.zacetek, 2u);
  EXPECT_EQ(v.konec, 4u);
  EXPECT_EQ(v.elementi[0]->zacetek, 3u);  // its failure at 2
  EXPECT_EQ(v.elementi[0]->konec, 2u);
  EXPECT_EQ(v.elementi[2]->zacetek, 1u);  // reset
  EXPECT_EQ(v.elementi[2]->konec, 0u);
  v.Ponastavi();
  EXPECT_EQ(v.indeks, SIZE_MAX);
  EXPECT_EQ(v.zacetek, 1u);
  EXPECT_EQ(v.elementi[1]->konec, 0u);
}

TEST(RegVejitevNizov, ListEndsAtAnEmptyStringOrTheBound) {
  // n bounds the list in units: with 5, "yes" and its NUL take 4 and one is left, giving "n"; with
  // 6 the last string needs no NUL.
  struct {
    const char16_t *seznam;
    size_t n;
    std::u16string nizi;  // the literals joined by '|'
  } primeri[] = {
      {u"yes\0no\0\0later", SIZE_MAX, u"yes|no"},
      {u"yes\0no", 6, u"yes|no"},
      {u"yes\0no", 5, u"yes|n"},
      {u"yes\0no", 3, u"yes"},
      {u"\0yes", SIZE_MAX, u""},
      {nullptr, 5, u""},
  };
  for (const auto &p : primeri) {
    Vejitev v(p.seznam, p.n);
    std::u16string nizi;
    for (size_t i = 0; i < v.elementi.VrniStevilo(); ++i) {
      if (i) nizi += u'|';
      nizi += static_cast<Niz *>(v.elementi[i])->niz.VrniNiz();
    }
    EXPECT_EQ(nizi, p.nizi);
  }
  Vejitev v;
  v.DodajNize(u"a\0", SIZE_MAX);
  v.DodajNize(u"b\0", SIZE_MAX);
  EXPECT_TRUE(v.Razpoznaj(u"b", 0, 1, 0));
  EXPECT_EQ(v.indeks, 1u);
}

// A leaf that counts its destructions.
struct Stet : RRegElementP<char16_t> {
  explicit Stet(int &s) : stevec(s) {}
  ~Stet() override { ++stevec; }
  bool Razpoznaj(const char16_t *, size_t pos, size_t, unsigned) override { return Uspeh(pos, pos); }
  // A reference, so the count outlives the element that raises it in its destructor.
  int &stevec;
};

struct Alternacija : RRegElVejitevP<char16_t> {
  bool Razpoznaj(const char16_t *t, size_t pos, size_t len, unsigned z) override {
    return Izberi(t, pos, len, z) != SIZE_MAX;
  }
};

TEST(RegZbirka, DestructorIsShallowUniciIsDeep) {
  int stevec = 0;
  // On the stack, so a collection that deleted its elements would raise the count and destroy this
  // one twice.
  Stet a(stevec);
  {
    Alternacija plitka;
    plitka.elementi.Dodaj(&a);
    EXPECT_TRUE(plitka.Razpoznaj(u"x", 0, 1, 0));
  }
  EXPECT_EQ(stevec, 0);
  auto *globoka = new Alternacija;
  globoka->elementi.Dodaj(new Stet(stevec));
  globoka->elementi.Dodaj(new Stet(stevec));
  // Unici deletes the two elements and the collection itself, so globoka must come from new and is
  // not to be used afterwards.
  globoka->Unici();
  EXPECT_EQ(stevec, 2);
  // The string alternation deletes each literal once (the sanitizer build
  // catches a second delete or a leak).
  (new Vejitev(u"a\0b\0c\0", SIZE_MAX))->Unici();
}

}  // namespace
