/*
 * Drives three progress indicators and compares what comes out of them with exact lists. One thins
 * out positions by time, one turns calls into records for a callback, and one maps its own range
 * onto a slice of a parent. The recording classes and Klic only store what they receive, in order.
 * Klic writes to the globals g_zapisi and g_odgovor, so the tests that use it reset both first.
 */
#include "base/jedro/napredek.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

// Records what reaches it.
class Zapisovalec : public RKazalnikNapredka {
 public:
  void SporociBesedilo(const char16_t *b) override { sporocila.push_back(b); }
  void NastaviBesedilo(const char16_t *b) override { besedila.push_back(b); }
  void NastaviObseg(int64_t z, int64_t k) override { obsegi.push_back({z, k}); }
  void NastaviPolozaj(int64_t p) override { polozaji.push_back(p); }
  void NastaviStanje(uint8_t s) override { stanja.push_back(s); }
  bool JePrekinjeno() override { return prekini; }

  std::vector<const char16_t *> sporocila, besedila;
  std::vector<std::pair<int64_t, int64_t>> obsegi;
  std::vector<int64_t> polozaji;
  std::vector<uint8_t> stanja;
  bool prekini = false;
};

// ObNapredku gets no argument, so the position that passed is read back through VrniZadnjiPolozaj.
class Casovni : public RCasKazalnikNapredka {
 public:
  using RCasKazalnikNapredka::RCasKazalnikNapredka;
  void ObObsegu(int64_t z, int64_t k) override { obsegi.push_back({z, k}); }
  void ObNapredku() override { polozaji.push_back(VrniZadnjiPolozaj()); }
  std::vector<std::pair<int64_t, int64_t>> obsegi;
  std::vector<int64_t> polozaji;
};

TEST(CasovniKazalnik, RangeEndsAlwaysPassTheOthersOnlyWhenTheIntervalAllows) {
  Casovni zapri(UINT64_MAX);  // no interval ever passes
  zapri.NastaviObseg(0, 100);
  // Positions 1 to 99 are dropped, while 0 and 100 pass as the ends of the range. The extra 100
  // below passes again, which gives 0, 100, 100.
  for (int64_t p = 0; p <= 100; ++p) zapri.NastaviPolozaj(p);
  zapri.NastaviPolozaj(100);
  EXPECT_EQ(zapri.obsegi, (std::vector<std::pair<int64_t, int64_t>>{{0, 100}}));
  EXPECT_EQ(zapri.polozaji, (std::vector<int64_t>{0, 100, 100}));

  Casovni odprt(0);  // every new position passes, a repeated one does not
  odprt.NastaviObseg(0, 100);
  // The second 3 is dropped as a repeat, but both zeros pass because 0 is the start of the range.
  for (int64_t p : {3, 3, 4, 0, 0}) odprt.NastaviPolozaj(p);
  EXPECT_EQ(odprt.polozaji, (std::vector<int64_t>{3, 4, 0, 0}));

  Casovni polsekundni(500);
  polsekundni.NastaviObseg(0, 100);
  for (int64_t p = 0; p <= 100; ++p) polsekundni.NastaviPolozaj(p);
  // How many middle positions pass depends on how fast the loop runs, so only the first and the
  // last are fixed.
  ASSERT_GE(polsekundni.polozaji.size(), 2u);
  EXPECT_EQ(polsekundni.polozaji.front(), 0);
  EXPECT_EQ(polsekundni.polozaji.back(), 100);
}

std::vector<T_TJTNAPREDEK> g_zapisi;
uint8_t g_odgovor = 0;

// The answer to a cancel query travels back in the low bits of vrednost, not in the return value:
// 12345 is returned each time, yet JePrekinjeno is still false while g_odgovor is 0. The copy is
// stored after the change, so the record shows the answer too.
int64_t Klic(T_TJTNAPREDEK *n) {
  if (n->koda == TJTNAPREDEK_PREKINITEV && g_odgovor)
    n->vrednost = static_cast<int64_t>(static_cast<uint64_t>(n->vrednost) | g_odgovor);
  g_zapisi.push_back(*n);
  return 12345;
}

TEST(TJTKazalnik, EveryNotificationBecomesARecord) {
  g_zapisi.clear();
  g_odgovor = 0;
  RTJTKazalnikNapredka k(Klic, 0xC0FFEE);
  const char16_t *besedilo = u"korak";
  k.NastaviBesedilo(besedilo);
  k.SporociBesedilo(besedilo);
  k.NastaviObseg(-5, 1000);
  k.NastaviPolozaj(-5);
  k.NastaviPolozaj(1000);
  k.NastaviStanje(0x7F);
  EXPECT_FALSE(k.JePrekinjeno());
  g_odgovor = 1;
  EXPECT_TRUE(k.JePrekinjeno());

  const auto kazalec = static_cast<int64_t>(reinterpret_cast<uintptr_t>(besedilo));
  // Values carry over from one record to the next. The last position 1000 is 0x3E8; state 0x7F
  // replaces its low byte and gives 0x37F, the first query clears that byte to 0x300, and the
  // second comes back as 0x301.
  struct {
    int32_t koda;
    int64_t vrednost, vrednost2;
  } pricakovano[] = {
      {1, kazalec, 0},  {2, kazalec, 0},  {3, -5, 1000},
      {4, -5, 1000},    {4, 1000, 1000},  {5, 0x37F, 1000},  // only the low byte is replaced
      {6, 0x300, 1000}, {6, 0x301, 1000},
  };
  ASSERT_EQ(g_zapisi.size(), std::size(pricakovano));
  for (size_t i = 0; i < g_zapisi.size(); ++i) {
    EXPECT_EQ(g_zapisi[i].koda, pricakovano[i].koda) << i;
    EXPECT_EQ(g_zapisi[i].vrednost, pricakovano[i].vrednost) << i;
    EXPECT_EQ(g_zapisi[i].vrednost2, pricakovano[i].vrednost2) << i;
    EXPECT_EQ(g_zapisi[i].kontekst, 0xC0FFEEu) << i;
  }

  // Without a callback the calls do nothing and the work never counts as cancelled.
  RTJTKazalnikNapredka tih(nullptr, 0);
  tih.NastaviObseg(0, 1);
  tih.NastaviPolozaj(1);
  EXPECT_FALSE(tih.JePrekinjeno());
}

TEST(GlobalniKazalnik, MapsOwnRangeOntoTheSlice) {
  Zapisovalec stars;
  RGlobalniKazalnikNapredka g(&stars);
  g.zacetekIzseka = 142;
  g.konecIzseka = 428;
  g.NastaviPolozaj(3);  // no range yet: nothing
  g.NastaviObseg(0, 10);
  // The slice is 286 wide, so 5 of 0..10 lands on 142 + 143 = 285.
  for (int64_t p : {0, 5, 10}) g.NastaviPolozaj(p);
  EXPECT_EQ(stars.polozaji, (std::vector<int64_t>{142, 285, 428}));
  EXPECT_TRUE(stars.obsegi.empty());  // the parent is not told

  stars.polozaji.clear();
  // An empty range and a reversed one give no position to map, so nothing reaches the parent.
  g.NastaviObseg(7, 7);
  g.NastaviPolozaj(7);
  g.NastaviObseg(9, 2);
  g.NastaviPolozaj(5);
  EXPECT_TRUE(stars.polozaji.empty());

  // A reversed slice stays at its start; extreme ranges do not overflow.
  g.zacetekIzseka = 50;
  g.konecIzseka = 10;
  g.NastaviObseg(0, 10);
  g.NastaviPolozaj(5);
  g.zacetekIzseka = 0;
  g.konecIzseka = INT64_MAX;
  g.NastaviObseg(0, INT64_MAX);
  g.NastaviPolozaj(INT64_MAX / 2);
  // This range is 2^64 - 1 wide, more than int64_t holds, so the width can't be computed in signed
  // arithmetic.
  g.NastaviObseg(INT64_MIN, INT64_MAX);
  g.NastaviPolozaj(INT64_MIN);
  EXPECT_EQ(stars.polozaji, (std::vector<int64_t>{50, INT64_MAX / 2, 0}));

  RGlobalniKazalnikNapredka sirota(nullptr);
  sirota.NastaviObseg(0, 10);
  sirota.NastaviPolozaj(5);
  sirota.NastaviBesedilo(u"x");
  EXPECT_FALSE(sirota.JePrekinjeno());
}

TEST(GlobalniKazalnik, NestedIndicatorsReachTheCallbackAtTheTop) {
  g_zapisi.clear();
  g_odgovor = 0;
  RTJTKazalnikNapredka vrh(Klic, 1);
  vrh.NastaviObseg(0, 1000);
  RGlobalniKazalnikNapredka faza(&vrh);
  faza.zacetekIzseka = 0;
  faza.konecIzseka = 1000;
  RGlobalniKazalnikNapredka korak(&faza);
  korak.zacetekIzseka = 0;
  korak.konecIzseka = 100;
  EXPECT_FALSE(korak.JePrekinjeno());
  // The query climbs from korak through faza to vrh and its callback. A 2 cancels just as a 1
  // does.
  g_odgovor = 2;
  EXPECT_TRUE(korak.JePrekinjeno());
  EXPECT_TRUE(faza.JePrekinjeno());
  EXPECT_TRUE(vrh.JePrekinjeno());
  korak.SporociBesedilo(u"s");
  korak.NastaviStanje(9);
  EXPECT_EQ(g_zapisi.back().koda, TJTNAPREDEK_STANJE);
  EXPECT_EQ(g_zapisi[g_zapisi.size() - 2].koda, TJTNAPREDEK_SPOROCILO);
  // The step's end is the end of the phase's slice, the top range's end.
  faza.NastaviObseg(0, 100);
  korak.NastaviObseg(0, 100);
  // 100 of korak becomes 100 in faza, which vrh receives as 1000.
  korak.NastaviPolozaj(100);
  EXPECT_EQ(g_zapisi.back().koda, TJTNAPREDEK_POLOZAJ);
  EXPECT_EQ(g_zapisi.back().vrednost, 1000);
}

}  // namespace
