// The index of a shared tag table: ids found without a scan, slots written
// by others taken in, and a table emptied or refilled under it noticed.
#include "lang/dictionaries/kazalooznak.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "lang/dictionaries/tabelaoznak.h"

namespace {

struct Tabela {
  std::vector<char> t = std::vector<char>(20 * 5000 + 1, 0);
  // Writes a tag at the end as the collection does: the slot after it
  // emptied first. Its id.
  uint32_t Dodaj(const char *oznaka) {
    size_t i = 0;
    while (t[i]) i += 20;
    t[i + 20] = 0;
    NormalizirajOznako(oznaka, t.data() + i);
    return static_cast<uint32_t>(i);
  }
};

int64_t Najdi(RKazaloOznak &k, Tabela &t, const char *oznaka, size_t *konec = nullptr) {
  char iskana[20];
  NormalizirajOznako(oznaka, iskana);
  size_t k0 = 0;
  int64_t id = k.Najdi(t.t.data(), t.t.size(), iskana, k0);
  if (konec) *konec = k0;
  return id;
}

TEST(KazaloOznak, FindsTagsAddedByAnyoneAndSeesARefill) {
  Tabela t;
  t.Dodaj("");
  const uint32_t somei = t.Dodaj("Somei");
  RKazaloOznak k;
  EXPECT_EQ(Najdi(k, t, "Somei"), somei);
  size_t konec = 0;
  EXPECT_EQ(Najdi(k, t, "Sozei", &konec), -1);
  EXPECT_EQ(konec, 40u);  // the empty slot, where the caller writes it
  // A tag written by another object with the same table is found, not
  // written again.
  const uint32_t sozei = t.Dodaj("Sozei");
  EXPECT_EQ(Najdi(k, t, "Sozei"), sozei);
  // One written through this index.
  const uint32_t pkomei = t.Dodaj("Pkomei");
  k.Dodaj(t.t.data(), pkomei);
  EXPECT_EQ(Najdi(k, t, "Pkomei"), pkomei);
  // Many: the index grows and keeps them all.
  std::vector<uint32_t> id;
  for (int i = 0; i < 3000; ++i) id.push_back(t.Dodaj(("S" + std::to_string(i)).c_str()));
  for (int i = 0; i < 3000; i += 7) EXPECT_EQ(Najdi(k, t, ("S" + std::to_string(i)).c_str()), id[i]) << i;
  EXPECT_EQ(Najdi(k, t, "Somei"), somei);

  // The table emptied and filled again in another order.
  std::fill(t.t.begin(), t.t.end(), 0);
  t.Dodaj("");
  const uint32_t noviPkomei = t.Dodaj("Pkomei");
  const uint32_t noviSomei = t.Dodaj("Somei");
  EXPECT_EQ(Najdi(k, t, "Somei"), noviSomei);
  EXPECT_EQ(Najdi(k, t, "Pkomei"), noviPkomei);
  EXPECT_EQ(Najdi(k, t, "Sozei"), -1);
  EXPECT_EQ(Najdi(k, t, "S7"), -1);
}

}  // namespace
