/*
 * Exercises the linked lists of seznam.h: the stack, the doubly linked list and its sorted form. A
 * node is first made by UstvariVozlisce and then linked by a second call, so a node that never
 * gets linked stays with the caller, who must destroy it. Two helpers read a list from either end
 * into vectors, and comparing them shows a broken back link that a forward walk would miss. The
 * last test runs the sorted list beside a sorted vector and expects the same contents.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "base/nizi/niz.h"
#include "base/zbirke/seznam.h"

namespace {

template <class L>
std::vector<int> Naprej(const L &s) {
  std::vector<int> v;
  for (auto *n = s.VrniPrvo(); n; n = n->naslednje) v.push_back(n->vrednost);
  return v;
}

// Follows prejsnje from the last node and then reverses the result, so it comes out in list order
// and can be compared with Naprej directly.
template <class L>
std::vector<int> Nazaj(const L &s) {
  std::vector<int> v;
  for (auto *n = s.VrniZadnje(); n; n = n->prejsnje) v.push_back(n->vrednost);
  std::reverse(v.begin(), v.end());
  return v;
}

class Urejen : public RUrejenSeznam<int> {
 public:
  // The sign gives the order: 3 against 5 gives -2, so 3 goes first; 0 means equal.
  ptrdiff_t Primerjaj(const V *a, const V *b) override { return a->vrednost - b->vrednost; }
  // Makes and links a node in one step. Declaring it hides the base's overload that takes a node,
  // which the using line brings back.
  V *Dodaj(int x) { return RUrejenSeznam::Dodaj(UstvariVozlisce(x)); }
  using RUrejenSeznam::Dodaj;
};

// Counts its destroyed nodes, as a list that owns its values would.
class Stevec : public RSeznam<RNizU> {
 public:
  explicit Stevec(int *unicenih) : unicenih_(unicenih) {}
  // The list has to be emptied here: once this destructor is done, virtual calls no longer reach
  // this class's UniciVozlisce, and nodes left until then would go uncounted.
  ~Stevec() override { OdstraniVse(); }
  void UniciVozlisce(V *v) override {
    ++*unicenih_;
    RSeznam::UniciVozlisce(v);
  }

 private:
  // Belongs to the test and must outlive the list, whose destructor still adds to it.
  int *unicenih_;
};

TEST(Sklad, PushInsertAfterAndPop) {
  RSklad<int> s;
  s.Dodaj(s.UstvariVozlisce(1));
  auto *dva = s.Dodaj(s.UstvariVozlisce(2));
  // The stack is 2, 1 here. Placing 3 after the 2 gives 2, 3, 1, and a null position puts 4 on
  // top.
  s.VstaviZa(s.UstvariVozlisce(3), dva);
  s.VstaviZa(s.UstvariVozlisce(4), nullptr);
  std::vector<int> v;
  for (auto *n = s.VrniPrvo(); n; n = n->naslednje) v.push_back(n->vrednost);
  EXPECT_EQ(v, (std::vector<int>{4, 2, 3, 1}));
  EXPECT_EQ(s.VrniStevilo(), 4u);
  s.OdstraniPrvega();
  EXPECT_EQ(s.VrniPrvo()->vrednost, 2);
  EXPECT_EQ(s.VrniStevilo(), 3u);
}

TEST(Seznam, LinksStayConsistentAtBothEnds) {
  RSeznam<int> s;
  s.OdstraniVse();  // empty: nothing happens
  EXPECT_EQ(s.VrniStevilo(), 0u);
  auto *ena = s.Dodaj(s.UstvariVozlisce(1));
  s.Dodaj(s.UstvariVozlisce(2));
  auto *nic = s.VstaviZa(s.UstvariVozlisce(0), nullptr);  // goes first
  EXPECT_EQ(ena->prejsnje, nic);
  auto *tri = s.VstaviPred(s.UstvariVozlisce(3), nullptr);  // appends
  EXPECT_EQ(tri->prejsnje->naslednje, tri);
  s.VstaviZa(s.UstvariVozlisce(5), tri);     // new last
  s.VstaviPred(s.UstvariVozlisce(-1), nic);  // new first
  s.VstaviPred(s.UstvariVozlisce(4), s.VrniZadnje());
  EXPECT_EQ(Naprej(s), (std::vector<int>{-1, 0, 1, 2, 3, 4, 5}));
  EXPECT_EQ(Nazaj(s), Naprej(s));
  // Takes out the last node (5), a middle one (1) and the first (-1), so each kind of relinking is
  // covered.
  s.Odstrani(s.VrniZadnje());
  s.Odstrani(ena);
  s.OdstraniPrvega();
  EXPECT_EQ(Naprej(s), (std::vector<int>{0, 2, 3, 4}));
  EXPECT_EQ(Nazaj(s), Naprej(s));
  EXPECT_EQ(s.VrniPrvo()->prejsnje, nullptr);
  EXPECT_EQ(s.VrniStevilo(), 4u);
}

TEST(Seznam, PoppingTheOnlyNodeEmptiesTheList) {
  RSeznam<int> s;
  s.Dodaj(s.UstvariVozlisce(7));
  s.OdstraniPrvega();
  EXPECT_EQ(s.VrniPrvo(), nullptr);
  EXPECT_EQ(s.VrniZadnje(), nullptr);
  EXPECT_EQ(s.VrniStevilo(), 0u);
  s.OdstraniPrvega();  // a caller's slip on an empty list changes nothing
  EXPECT_EQ(s.VrniStevilo(), 0u);
  s.Dodaj(s.UstvariVozlisce(8));
  EXPECT_EQ(s.VrniPrvo(), s.VrniZadnje());
  EXPECT_EQ(s.VrniPrvo()->vrednost, 8);
}

TEST(Seznam, ValuesAreMovedCopiedAndDestroyedThroughTheVirtualNodeHooks) {
  int unicenih = 0;
  {
    Stevec s(&unicenih);
    RNizU dolg(u"a string too long for the inline buffer");
    s.Dodaj(s.UstvariVozlisce(dolg));
    // The copy had to come first, because this move leaves dolg empty.
    s.Dodaj(s.UstvariVozlisce(std::move(dolg)));
    EXPECT_TRUE(dolg.JePrazen());
    auto *prazen = s.UstvariVozlisce();
    prazen->vrednost = u"x";
    s.Dodaj(prazen);
    EXPECT_EQ(std::u16string(s.VrniPrvo()->naslednje->vrednost.VrniNiz()),
              u"a string too long for the inline buffer");
    s.Odstrani(s.VrniPrvo());
    EXPECT_EQ(unicenih, 1);
  }
  EXPECT_EQ(unicenih, 3);  // the rest go with the list (the heap checker sees the strings)
}

TEST(UrejenSeznam, SortedInsertUniqueInsertAndSearch) {
  Urejen s;
  for (int x : {1, 3, 5}) s.Dodaj(x);
  s.Dodaj(4);
  EXPECT_EQ(Naprej(s), (std::vector<int>{1, 3, 4, 5}));
  s.Odstrani(s.VrniPrvo()->naslednje->naslednje);  // back to 1, 3, 5

  // An equal value is already in the list, so DodajEnkratno returns that node and leaves the key
  // unlinked.
  auto *kljuc = s.UstvariVozlisce(3);
  auto *tri = s.DodajEnkratno(kljuc);
  EXPECT_NE(tri, kljuc);
  EXPECT_EQ(tri->vrednost, 3);
  s.UniciVozlisce(kljuc);  // still the caller's
  EXPECT_EQ(Naprej(s), (std::vector<int>{1, 3, 5}));
  for (int x : {1, 5}) {
    kljuc = s.UstvariVozlisce(x);
    EXPECT_EQ(s.DodajEnkratno(kljuc)->vrednost, x);
    s.UniciVozlisce(kljuc);
  }

  auto *stiri = s.UstvariVozlisce(4), *dva = s.UstvariVozlisce(2);
  EXPECT_EQ(s.Najdi(s.VrniPrvo(), stiri, true), nullptr);  // stops at 5
  EXPECT_EQ(s.Najdi(s.VrniZadnje(), tri, false), tri);
  EXPECT_EQ(s.Najdi(s.VrniZadnje(), dva, false), nullptr);  // stops at 1
  EXPECT_EQ(s.Najdi(s.VrniPrvo(), tri, true), tri);
  s.UniciVozlisce(stiri);
  // Now the list owns dva, so it is not destroyed here as stiri was.
  EXPECT_EQ(s.DodajEnkratno(dva), dva);  // linked between 1 and 3
  EXPECT_EQ(Naprej(s), (std::vector<int>{1, 2, 3, 5}));
  EXPECT_EQ(Nazaj(s), Naprej(s));
}

TEST(UrejenSeznam, EqualValueGoesBeforeTheEqualOnes) {
  Urejen s;
  auto *prvi = s.Dodaj(2);
  auto *drugi = s.Dodaj(2);
  EXPECT_EQ(s.VrniPrvo(), drugi);
  EXPECT_EQ(s.VrniZadnje(), prvi);
}

TEST(UrejenSeznam, StaysOrderedUnderRandomInsertsAndRemovals) {
  Urejen s;
  // The fixed seed repeats the same sequence on every run.
  std::mt19937 g(7);
  std::vector<int> model;
  for (int krog = 0; krog < 2000; ++krog) {
    if (model.empty() || g() % 3) {
      int x = static_cast<int>(g() % 100);
      s.Dodaj(x);
      // upper_bound inserts after equal values while the list inserts before them; with plain ints
      // both give the same sequence.
      model.insert(std::upper_bound(model.begin(), model.end(), x), x);
    } else {
      size_t i = g() % model.size();
      auto *n = s.VrniPrvo();
      for (size_t k = 0; k < i; ++k) n = n->naslednje;
      s.Odstrani(n);
      model.erase(model.begin() + static_cast<ptrdiff_t>(i));
    }
  }
  EXPECT_EQ(Naprej(s), model);
  EXPECT_EQ(Nazaj(s), model);
  EXPECT_EQ(s.VrniStevilo(), model.size());
}

}  // namespace
