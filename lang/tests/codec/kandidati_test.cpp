// The orderings of clause candidates.
#include "lang/codec/kandidati.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

namespace {

// A record shaped as the parser's, with the keys where it keeps them.
struct Kandidat {
  int32_t zacetek;
  int32_t ohranjeniZacetek;
  int32_t konec;
  char vrsta[4];
  uint16_t prevod;
  uint16_t indeks;
};

// Only the start, the end and the index take part in the ordering; the other fields are left out
// of the key.
T_KLJUC_KANDIDATA KljucKandidata(const Kandidat &k) { return {k.zacetek, k.konec, k.indeks}; }

// qsort does not keep the order of equal elements, so the expected lists are definite only because
// the index breaks ties.
std::vector<std::vector<int>> Uredi(std::vector<Kandidat> k, int (*primerjaj)(const void *, const void *)) {
  std::qsort(k.data(), k.size(), sizeof(Kandidat), primerjaj);
  std::vector<std::vector<int>> r;
  for (const Kandidat &c : k) r.push_back({c.zacetek, c.konec, c.indeks});
  return r;
}

TEST(PrimerjajKandidataStavka, Orders) {
  std::vector<Kandidat> k = {
      {2, 0, 9, {}, 0, 0}, {5, 0, 9, {}, 0, 1}, {2, 0, 9, {}, 0, 2}, {-1, 0, 9, {}, 0, 3}};
  // The later start comes first: 5, 2, 2, -1. The two records that start at 2 follow their
  // indexes, 0 before 2.
  EXPECT_EQ(Uredi(k, PrimerjajKandidataStavka<Kandidat>),
            (std::vector<std::vector<int>>{{5, 9, 1}, {2, 9, 0}, {2, 9, 2}, {-1, 9, 3}}));
  k = {{0, 0, 4, {}, 0, 1}, {2, 0, 4, {}, 0, 0}, {0, 0, 3, {}, 0, 2}};
  // Here the smaller end comes first, then the smaller start: {0, 4} precedes {2, 4} although its
  // index is higher.
  EXPECT_EQ(Uredi(k, PrimerjajKandidataStavkaPoKoncu<Kandidat>),
            (std::vector<std::vector<int>>{{0, 3, 2}, {0, 4, 1}, {2, 4, 0}}));
  T_KLJUC_KANDIDATA a{3, 7, 65535}, b{3, 7, 1};
  EXPECT_EQ(PrimerjajKandidataStavka(a, a), 0);
  EXPECT_EQ(PrimerjajKandidataStavkaPoKoncu(a, a), 0);
  EXPECT_EQ(PrimerjajKandidataStavka(a, b), 1);  // creation indexes compare unsigned
  // Starts compare as signed numbers; read as unsigned, -1 would be the largest and come first.
  EXPECT_EQ(PrimerjajKandidataStavka(T_KLJUC_KANDIDATA{-1, 0, 0}, T_KLJUC_KANDIDATA{0, 0, 5}), 1);
  EXPECT_EQ(PrimerjajKandidataStavkaPoKoncu(T_KLJUC_KANDIDATA{-1, 4, 0}, T_KLJUC_KANDIDATA{0, 4, 0}), -1);
}

}  // namespace
