// The workers' batch drivers: progress ranges, stops and failures.
#include "lang/common/delavci.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace {

// A parent indicator that writes down what reaches it.
struct Stars : RKazalnikNapredka {
  // Ranges and positions are kept in call order, so a test can check both their values and how
  // often the driver reported.
  std::vector<std::pair<int64_t, int64_t>> obsegi;
  std::vector<int64_t> polozaji;
  bool prekinjeno = false;
  void SporociBesedilo(const char16_t *) override {}
  void NastaviBesedilo(const char16_t *) override {}
  void NastaviObseg(int64_t z, int64_t k) override { obsegi.emplace_back(z, k); }
  void NastaviPolozaj(int64_t p) override { polozaji.push_back(p); }
  void NastaviStanje(uint8_t) override {}
  bool JePrekinjeno() override { return prekinjeno; }
};

// The records are never opened here: distinct addresses stand for them.
int g_mesta[8];
// The array has eight slots, so i must be 0 to 7. The pointers serve only for comparison; reading
// through one would treat an int as a record.
JzPodatkiBesedila *Zapis(int i) { return reinterpret_cast<JzPodatkiBesedila *>(&g_mesta[i]); }
const T_DoLoCeNiRaZrEz *Razrez(int i) { return reinterpret_cast<const T_DoLoCeNiRaZrEz *>(&g_mesta[i]); }

// The arguments of one Razrezi call as they arrived, after the driver filled in defaults and
// clamped wide values. The text is copied into a std::string, so it must not be null.
struct Klic {
  JzPodatkiBesedila *zapis;
  std::string besedilo;
  int32_t dolzina, omejitev, vrednost;
  const T_DoLoCeNiRaZrEz *razrezi;
};

// A tokenizer that reports half of its own range and answers from a list.
class TestniRezalnik : public JzRezalnik {
 public:
  // napredek points at the caller's slot, not at an indicator. Razrezi reads the slot again on
  // each call and so reports to whatever indicator is in it at that moment.
  explicit TestniRezalnik(RKazalnikNapredka **napredek) : JzRezalnik(nullptr, napredek) { stanje = 0; }
  std::vector<Klic> klici;
  // Answers go by call number; calls beyond the end of the list answer 0, so an empty list means
  // that every item succeeds.
  std::vector<int32_t> odgovori;
  int32_t Razrezi(JzPodatkiBesedila *zapis, const char *besedilo, int32_t dolzina, int32_t omejitev,
                  int32_t vrednost, const T_DoLoCeNiRaZrEz *razrezi) override {
    klici.push_back({zapis, besedilo, dolzina, omejitev, vrednost, razrezi});
    // The slot may hold null, which means that nobody is watching. Otherwise 5 of 10 reports the
    // item as half done.
    if (RKazalnikNapredka *k = *napredek) {
      k->NastaviObseg(0, 10);
      k->NastaviPolozaj(5);
    }
    // The call was already recorded above, so its index is the size less one.
    size_t i = klici.size() - 1;
    return i < odgovori.size() ? odgovori[i] : 0;
  }
};

// A count of zero or below is settled before the arrays are looked at, which is why all of them
// may be null here. Each of the two calls still reports the range 0 to 0, giving two entries.
TEST(BatchDriver, EmptyBatchSetsTheParentRangeToZeroAndCallsNothing) {
  Stars stars;
  RKazalnikNapredka *aktivni = &stars;
  TestniRezalnik r(&aktivni);
  EXPECT_EQ(r.ObdelajSkupino(0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr), 0);
  EXPECT_EQ(r.ObdelajSkupino(-3, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr), 0);
  EXPECT_TRUE(r.klici.empty());
  ASSERT_EQ(stars.obsegi.size(), 2u);
  EXPECT_EQ(stars.obsegi[0], std::make_pair(int64_t{0}, int64_t{0}));
  EXPECT_EQ(aktivni, &stars);
}

// The parent's range is 100 units per item, so three items make 300. Half of item i lands at 100 *
// i + 50: 50, 150 and 250. The item's own range of 0 to 10 must not reach the parent, hence a
// single recorded range.
TEST(BatchDriver, EachItemMovesTheParentThroughItsHundredth) {
  Stars stars;
  RKazalnikNapredka *aktivni = &stars;
  TestniRezalnik r(&aktivni);
  JzPodatkiBesedila *zapisi[3] = {Zapis(0), Zapis(1), Zapis(2)};
  const char *besedila[3] = {"a", "b", "c"};
  ASSERT_EQ(r.ObdelajSkupino(3, zapisi, besedila, nullptr, nullptr, nullptr, nullptr), 0);
  ASSERT_EQ(stars.obsegi.size(), 1u);
  EXPECT_EQ(stars.obsegi[0], std::make_pair(int64_t{0}, int64_t{300}));
  EXPECT_EQ(stars.polozaji, (std::vector<int64_t>{50, 150, 250}));
  // The slot must hold the parent again after the batch, or the caller would be left with the
  // driver's own indicator.
  EXPECT_EQ(aktivni, &stars);
  // Absent arrays: up to the NUL, no limit, value 0, no cuts.
  ASSERT_EQ(r.klici.size(), 3u);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(r.klici[i].zapis, zapisi[i]);
    EXPECT_EQ(r.klici[i].besedilo, besedila[i]);
    EXPECT_EQ(r.klici[i].dolzina, -1);
    EXPECT_EQ(r.klici[i].omejitev, -1);
    EXPECT_EQ(r.klici[i].vrednost, 0);
    EXPECT_EQ(r.klici[i].razrezi, nullptr);
  }
}

// The result is the answer of the last item run. In the first row the second answer is the
// tokenizer's stop code, so two calls are made; in the second row the failure comes third. In the
// last row no answer stops the batch, so all four items run and the final 7 is returned.
TEST(BatchDriver, StopOrFailureLeavesLaterItemsUntouched) {
  JzPodatkiBesedila *zapisi[4] = {Zapis(0), Zapis(1), Zapis(2), Zapis(3)};
  const char *besedila[4] = {"a", "b", "c", "d"};
  const struct {
    std::vector<int32_t> odgovori;
    int32_t rezultat;
    size_t klicev;
  } primeri[] = {
      {{0, USTAVITEV_REZALNIKA, 0, 0}, USTAVITEV_REZALNIKA, 2},
      {{0, 0, Status(0x80a00001), 0}, Status(0x80a00001), 3},
      // Another kind's stop code and notes do not stop the tokenizer.
      {{USTAVITEV_OZNACEVALNIKA, 5, 0, 7}, 7, 4},
  };
  for (const auto &p : primeri) {
    RKazalnikNapredka *aktivni = nullptr;
    TestniRezalnik r(&aktivni);
    r.odgovori = p.odgovori;
    EXPECT_EQ(r.ObdelajSkupino(4, zapisi, besedila, nullptr, nullptr, nullptr, nullptr), p.rezultat);
    EXPECT_EQ(r.klici.size(), p.klicev);
    EXPECT_EQ(aktivni, nullptr);
  }
}

// Wide values are clamped, not cut to 32 bits: a cast would turn a length of 2^32 into 0 and
// 0xFFFFFFFF into -1, which means "up to the NUL". Both must arrive as INT32_MAX. A negative limit
// such as -5 becomes -1, no limit.
TEST(BatchDriver, TokenizerArraysReachEachItemAndWideValuesAreClamped) {
  RKazalnikNapredka *aktivni = nullptr;
  TestniRezalnik r(&aktivni);
  JzPodatkiBesedila *zapisi[4] = {Zapis(0), Zapis(1), Zapis(2), Zapis(3)};
  const char *besedila[4] = {"a", "b", "c", "d"};
  const int64_t dolzine[4] = {3, int64_t{1} << 32, -1, 0xFFFFFFFF};
  const int64_t omejitve[4] = {INT64_MAX, 7, -5, INT32_MAX};
  const int32_t vrednosti[4] = {11, -2, 0, 9};
  // A null entry is valid and reaches its item as "no cuts"; the others must keep their place.
  const T_DoLoCeNiRaZrEz *razrezi[4] = {Razrez(4), nullptr, Razrez(5), nullptr};
  ASSERT_EQ(r.ObdelajSkupino(4, zapisi, besedila, dolzine, omejitve, vrednosti, razrezi), 0);
  ASSERT_EQ(r.klici.size(), 4u);
  const int32_t dolzina[4] = {3, INT32_MAX, -1, INT32_MAX};
  const int32_t omejitev[4] = {INT32_MAX, 7, -1, INT32_MAX};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(r.klici[i].dolzina, dolzina[i]) << i;
    EXPECT_EQ(r.klici[i].omejitev, omejitev[i]) << i;
    EXPECT_EQ(r.klici[i].vrednost, vrednosti[i]) << i;
    EXPECT_EQ(r.klici[i].razrezi, razrezi[i]) << i;
  }
}

// With a count of 1 the records are required, and the refusal comes before the tokenizer is
// called.
TEST(BatchDriver, MissingRequiredArraysAreRefused) {
  RKazalnikNapredka *aktivni = nullptr;
  TestniRezalnik r(&aktivni);
  const char *besedila[1] = {"a"};
  EXPECT_EQ(r.ObdelajSkupino(1, nullptr, besedila, nullptr, nullptr, nullptr, nullptr), NAPAKA_ARGUMENT);
  EXPECT_TRUE(r.klici.empty());
}

class TestniOznacevalnik : public JzOznacevalnik {
 public:
  explicit TestniOznacevalnik(RKazalnikNapredka **napredek) : JzOznacevalnik(nullptr, napredek) {}
  std::vector<std::pair<const T_DoLoCeNiRaZrEz *, int32_t>> klici;
  int32_t Oznaci(JzPodatkiBesedila *, const char *, const T_DoLoCeNiRaZrEz *razrezi,
                 int32_t moznost) override {
    klici.emplace_back(razrezi, moznost);
    // The call is recorded first, so size 2 means the second item, which answers with the stop
    // code.
    return klici.size() == 2 ? USTAVITEV_OZNACEVALNIKA : 0;
  }
};

TEST(BatchDriver, TaggerPassesTheOptionAndStopsOnItsCode) {
  Stars stars;
  RKazalnikNapredka *aktivni = &stars;
  TestniOznacevalnik o(&aktivni);
  // This constructor does not set the state, unlike the test tokenizer's, so the value seen is the
  // one the base class starts with.
  EXPECT_EQ(o.VrniStanje(), 99);
  JzPodatkiBesedila *zapisi[3] = {Zapis(0), Zapis(1), Zapis(2)};
  const char *besedila[3] = {"a", "b", "c"};
  EXPECT_EQ(o.ObdelajSkupino(3, zapisi, besedila, nullptr, 42), USTAVITEV_OZNACEVALNIKA);
  ASSERT_EQ(o.klici.size(), 2u);
  EXPECT_EQ(o.klici[0], std::make_pair(static_cast<const T_DoLoCeNiRaZrEz *>(nullptr), 42));
  // The range is set for all three items up front, even though the batch stops at the second.
  EXPECT_EQ(stars.obsegi[0], std::make_pair(int64_t{0}, int64_t{300}));
  EXPECT_EQ(aktivni, &stars);
}

class TestnaAnaliza : public JzAnaliza {
 public:
  TestnaAnaliza() : JzAnaliza(nullptr, nullptr) {}
  std::vector<int32_t> omejitve;
  int32_t Analiziraj(const char *, JzPodatkiBesedila *, JzPodatkiBesedila *, int32_t omejitev, int32_t nacin,
                     int32_t moznost) override {
    omejitve.push_back(omejitev);
    // The answer is 0 only when the two values add up to 3, so a driver that lost one of them
    // would make the batch fail.
    return nacin + moznost == 3 ? 0 : -1;
  }
};

// Limits are unsigned 64-bit here. 4294967295 and above mean no limit and arrive as -1; 0x80000000
// lies below that but does not fit an int32_t, so it is clamped to INT32_MAX. Zero stays a real
// limit of 0.
TEST(BatchDriver, AnalyserLimitsOfAllOnesOrMoreMeanNone) {
  TestnaAnaliza a;
  EXPECT_EQ(a.Ponastavi(), 0);
  JzPodatkiBesedila *vhodi[5] = {Zapis(0), Zapis(1), Zapis(2), Zapis(3), Zapis(4)};
  const char *besedila[5] = {"a", "b", "c", "d", "e"};
  const uint64_t omejitve[5] = {4294967295u, 4294967296u, 12, 0x80000000u, 0};
  // No indicator slot at all is accepted too.
  ASSERT_EQ(a.ObdelajSkupino(5, besedila, vhodi, vhodi, omejitve, 1, 2), 0);
  EXPECT_EQ(a.omejitve, (std::vector<int32_t>{-1, -1, 12, INT32_MAX, 0}));
  a.omejitve.clear();
  ASSERT_EQ(a.ObdelajSkupino(2, besedila, vhodi, vhodi, nullptr, 1, 2), 0);
  EXPECT_EQ(a.omejitve, (std::vector<int32_t>{-1, -1}));
  EXPECT_EQ(a.ObdelajSkupino(2, besedila, vhodi, vhodi, nullptr, 0, 0), -1);
  // Two limits were recorded before; the third shows that the failing batch stopped after its
  // first item.
  EXPECT_EQ(a.omejitve.size(), 3u);
  EXPECT_EQ(a.ObdelajSkupino(1, besedila, nullptr, vhodi, nullptr, 1, 2), NAPAKA_ARGUMENT);
}

TEST(BatchDriver, UnusedKindsStopOnTheirOwnCodes) {
  RKazalnikNapredka *aktivni = nullptr;
  const int a[3] = {1, 2, 3}, b[3] = {4, 5, 6}, c[3] = {7, 8, 9}, d[3] = {0, 0, 1};
  std::vector<int> zadnji;
  auto f = [&](int x, int y, int z, int w) {
    zadnji = {x, y, z, w};
    return x == 2 ? USTAVITEV_DRUGO : 0;
  };
  EXPECT_EQ(ObdelajSkupinoF(&aktivni, 3, a, b, c, f), USTAVITEV_DRUGO);
  // The second item stops the batch, so its values are the last seen. This driver takes three
  // arrays, and the callback's fourth argument arrives as 0.
  EXPECT_EQ(zadnji, (std::vector<int>{2, 5, 8, 0}));
  // For the first two items the callback returns the other kind's stop code, which must not stop
  // this driver; the third item has w = 1 and returns the right one.
  auto g = [&](int, int, int, int w) { return w ? DELAVEC_18_USTAVLJEN : USTAVITEV_DRUGO; };
  EXPECT_EQ(ObdelajSkupino18(&aktivni, 3, a, b, c, d, g), DELAVEC_18_USTAVLJEN);
  EXPECT_EQ(ObdelajSkupino18(&aktivni, 3, a, b, c, static_cast<const int *>(nullptr), g), NAPAKA_ARGUMENT);
}

}  // namespace
