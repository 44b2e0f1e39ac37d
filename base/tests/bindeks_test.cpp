/*
 * Checks a B-tree index of up to 64 entries per node, and a tree that also owns its elements, by
 * comparing them with sorted vectors and by walking the nodes. The index stores pointers, so each
 * test keeps its records in a vector that no longer reallocates once insertion starts. A lookup
 * positions an iterator, which then steps through the elements in key order.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "base/zbirke/bindeks.h"

namespace {

struct Zapis {
  int kljuc;
  int zaporedje;  // order of insertion
};

class Indeks : public RBIndeks<Zapis, 64> {
 public:
  // Only the key counts; zaporedje is left out so that equal keys stay equal and their order can
  // be checked. The difference is taken in int, which the small keys used here cannot overflow.
  ptrdiff_t Primerjaj(const Zapis *a, const Zapis *b) override { return a->kljuc - b->kljuc; }
};

// Every element from the smallest key on, in index order.
std::vector<const Zapis *> Vsi(Indeks &x, int najmanjsi) {
  // The key must be present, since a lookup that misses gives an empty list. The iterator already
  // stands on the first element, hence the loop that collects before it steps.
  std::vector<const Zapis *> v;
  Indeks::RIterator it;
  Zapis k{najmanjsi, 0};
  if (!x.Najdi(&k, it)) return v;
  do v.push_back(it.Vrni());
  while (it.Naprej());
  return v;
}

// Checks the node invariants: fill, order and equal leaf depth.
int Globina(const Indeks::Vozlisce *v, bool koren) {
  // Returns the height of the subtree, 1 for a leaf. The root alone may hold fewer than 32
  // entries, but not none, so the tree must not be empty. Order is checked inside each node only;
  // order across nodes is left to the iteration tests.
  EXPECT_GE(v->n, koren ? 1u : 32u);
  EXPECT_LE(v->n, 64u);
  for (size_t i = 1; i < v->n; ++i) EXPECT_LE(v->vnosi[i - 1].element->kljuc, v->vnosi[i].element->kljuc);
  if (!v->otrok0) {
    for (size_t i = 0; i < v->n; ++i) EXPECT_EQ(v->vnosi[i].otrok, nullptr);
    return 1;
  }
  int g = Globina(v->otrok0, false);
  for (size_t i = 0; i < v->n; ++i) EXPECT_EQ(Globina(v->vnosi[i].otrok, false), g);
  return g + 1;
}

TEST(BIndeks, SixtyFiveAscendingInsertsSplitThirtyTwoOneThirtyTwo) {
  std::vector<Zapis> z(65);
  Indeks x;
  for (int i = 0; i < 65; ++i) {
    // 64 entries fill the root, and the 65th splits it: z[32] moves up, z[0] to z[31] stay left
    // and z[33] to z[64] go right.
    z[i] = {i, i};
    x.Dodaj(&z[i]);
  }
  const auto *koren = x.VrniKoren();
  ASSERT_EQ(koren->n, 1u);
  EXPECT_EQ(koren->vnosi[0].element, &z[32]);
  const auto *levo = koren->otrok0, *desno = koren->vnosi[0].otrok;
  ASSERT_EQ(levo->n, 32u);
  ASSERT_EQ(desno->n, 32u);
  EXPECT_EQ(levo->vnosi[0].element, &z[0]);
  EXPECT_EQ(levo->vnosi[31].element, &z[31]);
  EXPECT_EQ(desno->vnosi[0].element, &z[33]);
  EXPECT_EQ(desno->vnosi[31].element, &z[64]);
  EXPECT_EQ(x.VrniStevilo(), 65u);
}

TEST(BIndeks, EmptyIndexFindsNothing) {
  Indeks x;
  Indeks::RIterator it;
  Zapis k{1, 0};
  EXPECT_FALSE(x.Najdi(&k, it));
  EXPECT_EQ(it.Vrni(), nullptr);
  EXPECT_FALSE(it.Naprej());
}

TEST(BIndeks, RandomInsertsIterateInOrderAndDuplicatesKeepInsertionOrder) {
  std::mt19937 g(11);
  const int n = 20000;
  std::vector<Zapis> z(n);
  Indeks x;
  for (int i = 0; i < n; ++i) {
    z[i] = {static_cast<int>(g() % 3000), i};
    x.Dodaj(&z[i]);
  }
  EXPECT_EQ(x.VrniStevilo(), static_cast<size_t>(n));
  // Two levels hold at most 64 + 65 * 64 = 4224 entries, and four need at least 2 * 33^3 - 1 =
  // 71873, so 20000 entries always make three.
  EXPECT_EQ(Globina(x.VrniKoren(), true), 3);

  std::vector<const Zapis *> pricakovano;
  for (auto &e : z) pricakovano.push_back(&e);
  // The stable sort keeps equal keys in order of insertion, which is the order the index has to
  // give.
  std::stable_sort(pricakovano.begin(), pricakovano.end(),
                   [](const Zapis *a, const Zapis *b) { return a->kljuc < b->kljuc; });
  EXPECT_EQ(Vsi(x, pricakovano[0]->kljuc), pricakovano);

  // Every key: the first equal element, then the rest of its run.
  for (int k = 0; k < 3000; k += 7) {
    Zapis kljuc{k, 0};
    Indeks::RIterator it;
    auto od = std::lower_bound(pricakovano.begin(), pricakovano.end(), k,
                               [](const Zapis *a, int b) { return a->kljuc < b; });
    if (od == pricakovano.end() || (*od)->kljuc != k) {
      EXPECT_FALSE(x.Najdi(&kljuc, it));
      continue;
    }
    ASSERT_TRUE(x.NajdiPrvega(&kljuc, it)) << k;
    for (; od != pricakovano.end() && (*od)->kljuc == k; ++od) {
      EXPECT_EQ(it.Vrni(), *od) << k;
      // The result is not needed: at the very last element it is false, and the loop ends there
      // anyway.
      it.Naprej();
    }
  }
}

TEST(BIndeks, DuplicatesSpanningSplitsAreFoundFromTheFirst) {
  // 300 equal keys between smaller and larger ones: the run crosses several
  // leaves and reaches into the root, so an equal entry sits high in the
  // tree with more equal ones in the subtree to its left.
  std::vector<Zapis> z;
  z.reserve(700);
  for (int i = 0; i < 200; ++i) z.push_back({i % 2 ? 5 : 1, i});
  for (int i = 200; i < 500; ++i) z.push_back({3, i});
  for (int i = 500; i < 700; ++i) z.push_back({i % 2 ? 4 : 2, i});
  Indeks x;
  for (auto &e : z) x.Dodaj(&e);
  Globina(x.VrniKoren(), true);
  bool visoko = false;
  for (size_t i = 0; i < x.VrniKoren()->n; ++i) visoko |= x.VrniKoren()->vnosi[i].element->kljuc == 3;
  // Makes sure the data really put an equal key into the root; otherwise the search below would
  // not meet the case it is meant for.
  ASSERT_TRUE(visoko);

  Zapis kljuc{3, 0};
  Indeks::RIterator it;
  ASSERT_TRUE(x.NajdiPrvega(&kljuc, it));
  for (int i = 200; i < 500; ++i) {
    ASSERT_EQ(it.Vrni(), &z[i]);
    ASSERT_TRUE(it.Naprej());
  }
  // The even numbers from 500 on have key 2 and the odd ones key 4, so 4 follows the run.
  EXPECT_EQ(it.Vrni()->kljuc, 4);
}

TEST(BIndeks, UniqueInsertReturnsTheEqualElement) {
  std::vector<Zapis> z;
  for (int i = 0; i < 200; ++i) z.push_back({i / 2, i});
  Indeks x;
  // Records come in pairs with the same key, and the first of a pair stays: for number 7 the call
  // returns z[7 / 2 * 2], that is z[6].
  for (auto &e : z) EXPECT_EQ(x.DodajEnkratno(&e), &z[e.zaporedje / 2 * 2]);
  EXPECT_EQ(x.VrniStevilo(), 100u);
  EXPECT_EQ(x.DodajEnkratno(&z[40]), &z[40]);  // already there: not counted again
  EXPECT_EQ(x.VrniStevilo(), 100u);
  auto vsi = Vsi(x, 0);
  ASSERT_EQ(vsi.size(), 100u);
  for (int i = 0; i < 100; ++i) EXPECT_EQ(vsi[i], &z[2 * i]);
}

// Elements owned by the tree: built on the library heap, destroyed with it.
struct Posnetek {
  static inline int zivih = 0;
  explicit Posnetek(int k) : kljuc(k) { ++zivih; }
  virtual ~Posnetek() { --zivih; }
  int kljuc;
};

class Drevo : public RBDrevo<Posnetek, 64> {
 public:
  ptrdiff_t Primerjaj(const Posnetek *a, const Posnetek *b) override { return a->kljuc - b->kljuc; }
};

TEST(BDrevo, DestroysItsElements) {
  {
    Drevo d;
    // 7919 shares no factor with 1000, so the keys are 0 to 999, each once, in scattered order: 0,
    // 919, 838 and so on.
    for (int i = 0; i < 1000; ++i) d.Dodaj(new (DodeliBlok(sizeof(Posnetek))) Posnetek(i * 7919 % 1000));
    EXPECT_EQ(Posnetek::zivih, 1000);
  }
  EXPECT_EQ(Posnetek::zivih, 0);
}

}  // namespace
