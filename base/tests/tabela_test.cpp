#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "base/nizi/niz.h"
#include "base/tests/support/preveri_status.h"
#include "base/zbirke/tabela.h"

namespace {

// A record holding a string, the way word-reading records do; it counts
// its live instances so that destruction can be seen.
struct Zapis {
  static inline int zivih = 0;
  explicit Zapis(const char16_t *s) : niz(s) { ++zivih; }
  Zapis(Zapis &&z) noexcept : niz(std::move(z.niz)) { ++zivih; }
  ~Zapis() { --zivih; }
  RNizU niz;
};

std::u16string Besedilo(int i) {
  // Long enough to live on the heap, so a lost or doubled string shows.
  return u"reading number " + std::u16string(1, static_cast<char16_t>(u'A' + i)) + u" of ten";
}

TEST(DinTabela, GrowthRuleAndExactReservation) {
  RDinTabela<int64_t> t;
  for (int i = 0; i < 17; ++i) t.Dodaj(i);
  // 128 bytes' worth is 16 elements: the first append gives 17, the 18th
  // needs 17 + max(16, 17 / 4).
  EXPECT_EQ(t.VrniKapaciteto(), 17u);
  t.Dodaj(17);
  EXPECT_EQ(t.VrniKapaciteto(), 34u);
  EXPECT_EQ(t.Rezerviraj(20, false), 0);  // fits: nothing changes
  EXPECT_EQ(t.VrniKapaciteto(), 34u);
  EXPECT_EQ(t.Rezerviraj(100, true), 0);
  EXPECT_EQ(t.VrniKapaciteto(), 100u);
  EXPECT_EQ(t.Rezerviraj(5, true), 0);  // exact shrinks and cuts
  EXPECT_EQ(t.VrniKapaciteto(), 5u);
  EXPECT_EQ(t.VrniStevilo(), 5u);
  for (size_t i = 0; i < 5; ++i) EXPECT_EQ(t[i], static_cast<int64_t>(i));
  EXPECT_EQ(t.Rezerviraj(0, true), 0);
  EXPECT_EQ(t.VrniElemente(), nullptr);
  EXPECT_EQ(t.VrniKapaciteto(), 0u);
  EXPECT_EQ(t.VrniStevilo(), 0u);
  t.Dodaj(42);
  EXPECT_EQ(t[0], 42);
}

TEST(DinTabela, ShrinkingDestroysTheCutRecordsAndKeepsTheRest) {
  {
    RDinTabela<Zapis> t;
    for (int i = 0; i < 10; ++i) t.Dodaj(Besedilo(i).c_str());
    EXPECT_EQ(Zapis::zivih, 10);
    EXPECT_EQ(t.Rezerviraj(3, true), 0);
    EXPECT_EQ(Zapis::zivih, 3);
    ASSERT_EQ(t.VrniStevilo(), 3u);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(std::u16string(t[i].niz.VrniNiz()), Besedilo(i));
    // Growing moves the records bit for bit; the strings survive.
    for (int i = 3; i < 200; ++i) t.Dodaj(Besedilo(i % 10).c_str());
    for (int i = 0; i < 200; ++i) EXPECT_EQ(std::u16string(t[i].niz.VrniNiz()), Besedilo(i % 10));
    t.OdstraniVse();
    EXPECT_EQ(Zapis::zivih, 0);
    EXPECT_GE(t.VrniKapaciteto(), 200u);
    t.Dodaj(u"again");
  }
  EXPECT_EQ(Zapis::zivih, 0);
}

TEST(DinTabela, FailedReservationLeavesTheStorageAsItWas) {
  RDinTabela<uint16_t> t;
  for (uint16_t i = 0; i < 10; ++i) t.Dodaj(i);
  uint16_t *prej = t.VrniElemente();
  size_t kapaciteta = t.VrniKapaciteto();
  // Beyond what the heap hands out, and beyond what the byte size can hold.
  for (size_t n : {(size_t(1) << 62) / 2 + 1, SIZE_MAX / 2 + 1, SIZE_MAX}) {
    for (bool natancno : {false, true}) {
      EXPECT_STATUS(t.Rezerviraj(n, natancno), NAPAKA_POMNILNIK) << n;
      EXPECT_EQ(t.VrniElemente(), prej);
      EXPECT_EQ(t.VrniKapaciteto(), kapaciteta);
      EXPECT_EQ(t.VrniStevilo(), 10u);
    }
  }
  EXPECT_EQ(t[9], 9);
}

TEST(Tabela, CreateAndRelease) {
  RTabela<RNizA> t(3);
  EXPECT_EQ(t.VrniStevilo(), 3u);
  t[2] = "a text too long for the inline part";
  EXPECT_EQ(t.Sprosti(), 0);
  EXPECT_EQ(t.VrniElemente(), nullptr);
  EXPECT_EQ(t.VrniStevilo(), 0u);
  t.Ustvari(2000);
  EXPECT_EQ(t.VrniStevilo(), 2000u);
  EXPECT_TRUE(t[1999].JePrazen());
}

TEST(Kazalec, CreateAndReleaseTwice) {
  struct Stanje {
    char podatki[4144];
  };
  RKazalec<Stanje> k;
  EXPECT_STATUS(k.Sprosti(), OPOMBA_NIBLOKA);
  ASSERT_EQ(k.Ustvari(), 0);
  ASSERT_NE(k.Vrni(), nullptr);
  k->podatki[4143] = 1;
  EXPECT_EQ(k.Sprosti(), 0);
  EXPECT_STATUS(k.Sprosti(), OPOMBA_NIBLOKA);
  EXPECT_EQ(k.Vrni(), nullptr);
  ASSERT_EQ(k.Ustvari(), 0);  // freed by the destructor
}

}  // namespace
