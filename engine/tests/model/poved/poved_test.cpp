// The sentence and its element list: order, counts, copies and moves.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/model/poved/poved.h"

namespace {
std::u16string Niz(const RNizU &s) { return std::u16string(s.VrniNiz(), s.VrniDolzino()); }
constexpr T_ORAPOLOZAJ kPol = {0, 1};

// A list from a short notation: S<flags> a sentence start, a number a
// phoneme, w a word, p punctuation, m a bookmark.
void Napolni(ROraSeznamElementov &s, const std::vector<std::string> &opis) {
  for (const auto &o : opis) {
    // The digits after S are read as hexadecimal, so "S20" gives the flags 0x20. A token that
    // matches no letter falls through to std::stoi, which throws if it is not a number.
    if (o[0] == 'S')
      s.DodajElement(new ROraElStavek(std::stoul(o.substr(1), nullptr, 16), kPol));
    else if (o == "w")
      s.DodajElement(new ROraElBeseda(u"beseda", 6, kPol));
    else if (o == "p")
      s.DodajElement(new ROraElLocilo(3, u",", 1, kPol));
    else if (o == "m")
      s.DodajElement(new ROraElZaznamek(u"z", 1, kPol));
    else
      s.DodajElement(new ROraElFonem(std::stoi(o), kPol));
  }
}
}  // namespace

TEST(ROraSeznamElementov, OrderCountsOnlySentenceStartsAndPhonemes) {
  // The first row ties because words, marks and bookmarks are passed over, and flags 0x20 and 0x21
  // compare equal. Flags 0x02 rank below 0x04, a list that is a prefix of the other comes first,
  // and a sentence start comes before a phoneme.
  struct {
    std::vector<std::string> a, b;
    int red;
  } primeri[] = {
      {{"S20", "w", "1", "p", "4"}, {"m", "S21", "1", "w", "4"}, 0},
      {{"S02", "1"}, {"S04", "1"}, -1},
      {{"S04", "1"}, {"S02", "1"}, 1},
      {{"S40", "5"}, {"S00", "5"}, 0},
      {{"1", "4"}, {"1", "4", "7"}, -1},
      {{"1", "4", "7"}, {"1", "4"}, 1},
      {{"S00"}, {"1"}, -1},
      {{"1"}, {"S00"}, 1},
      {{"3"}, {"2"}, 1},
      {{"w", "m"}, {}, 0},
  };
  for (const auto &p : primeri) {
    ROraSeznamElementov a, b;
    Napolni(a, p.a);
    Napolni(b, p.b);
    EXPECT_EQ(a.Primerjaj(b), p.red) << ::testing::PrintToString(p.a) << " " << ::testing::PrintToString(p.b);
  }
}

TEST(ROraSeznamElementov, CopiesItsElementsAndMovesItsNodes) {
  ROraSeznamElementov a;
  Napolni(a, {"S02", "w", "14"});
  // A null element is a node like the others: it makes the count 3 + 1 = 4, and copying and
  // comparing must both get past it.
  a.DodajElement(nullptr);
  ROraSeznamElementov b(a);
  ASSERT_EQ(b.VrniStevilo(), 4u);
  EXPECT_NE(b.VrniPrvo()->vrednost, a.VrniPrvo()->vrednost);
  EXPECT_EQ(b.VrniZadnje()->vrednost, nullptr);
  EXPECT_EQ(a.Primerjaj(b), 0);
  // The source is read after the move on purpose: it must be left as an empty list, with both end
  // pointers null.
  ROraSeznamElementov c(std::move(a));
  EXPECT_EQ(c.VrniStevilo(), 4u);
  EXPECT_EQ(a.VrniStevilo(), 0u);
  EXPECT_EQ(a.VrniPrvo(), nullptr);
  EXPECT_EQ(a.VrniZadnje(), nullptr);
}

TEST(ROraPoved, CopyHasItsOwnElementsAndSharesTheText) {
  RDeljenoBesedilo *besedilo = RDeljenoBesedilo::Ustvari(u"Prvi stavek. Drugi.", SIZE_MAX);
  auto *a = new ROraPoved;
  a->NastaviBesedilo(besedilo, {13, 19});
  // This gives up the test's own reference; the sentence holds another, which keeps the text alive
  // for the checks below.
  besedilo->Spusti();
  a->raven = 2;
  a->stanje.hitrost.faktor = 2.0f;
  Napolni(a->elementi, {"S02", "1"});
  ROraPoved b(*a);
  EXPECT_EQ(b.VrniBesedilo().VrniNiz(), a->VrniBesedilo().VrniNiz());
  EXPECT_EQ(b.raven, 2);
  EXPECT_EQ(b.stanje.hitrost.faktor, 2.0f);
  EXPECT_NE(b.elementi.VrniPrvo()->vrednost, a->elementi.VrniPrvo()->vrednost);
  // Deleting the source first shows that the copy depends on neither its elements nor its hold on
  // the text.
  delete a;
  EXPECT_EQ(b.elementi.VrniStevilo(), 2u);
  EXPECT_EQ(Niz(b.VrniBesedilo()), u"Prvi stavek. Drugi.");

  size_t n;
  const char16_t *del = b.VrniDelBesedila(256, &n);
  // Characters 13 to 18 of the text are "Drugi."; the limit of 3 below cuts that to "Dru". The
  // length comes back in n, so the string is built from both.
  EXPECT_EQ(std::u16string(del, n), u"Drugi.");
  del = b.VrniDelBesedila(3, &n);
  EXPECT_EQ(std::u16string(del, n), u"Dru");
  ROraPoved d(b);
  // The end 1000 lies past the 6 characters and is clipped, so the part runs from 2 to 6.
  d.NastaviBesedilo(besedilo = RDeljenoBesedilo::Ustvari(u"kratko", 6), {2, 1000});
  besedilo->Spusti();
  del = d.VrniDelBesedila(256, &n);
  EXPECT_EQ(std::u16string(del, n), u"atko");
  // The sentence already holds this text, and the test has released its own reference, so setting
  // it again must not free it on the way. A start equal to the length leaves no part.
  d.NastaviBesedilo(besedilo, {6, 8});
  EXPECT_EQ(d.VrniDelBesedila(256, &n), nullptr);
  b.NastaviBesedilo(nullptr, {0, 4});
  EXPECT_EQ(b.VrniDelBesedila(256, &n), nullptr);
  EXPECT_EQ(n, 0u);
  EXPECT_EQ(b.VrniBesedilo().VrniDolzino(), 0u);

  ROraPoved c;
  EXPECT_EQ(c.raven, 0);
  EXPECT_EQ(c.VrniDelBesedila(10, &n), nullptr);
}
