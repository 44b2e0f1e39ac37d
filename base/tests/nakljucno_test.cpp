/*
 * Compares the generator with std::mt19937 and with a fixed key-seeded sequence, then pins how
 * bytes are cut from its outputs. The later cases step two equally started generators side by
 * side, so one draw too many or too few shows up as a mismatch.
 */
#include <gtest/gtest.h>

#include <ctime>
#include <random>

#include "base/jedro/nakljucno.h"

TEST(Nakljucno, ReferenceSequences) {
  for (unsigned seme : {0u, 1u, 5489u, 19650218u, 0xFFFFFFFFu}) {
    RNakljucno g(seme);
    std::mt19937 ref(seme);
    // 2000 outputs run through the 624-word state of mt19937 three times, so its regeneration is
    // compared too, not just the seeding.
    for (int i = 0; i < 2000; ++i) ASSERT_EQ(g.VrniStevilo(), ref()) << seme << " at " << i;
  }
  const unsigned kljuc[] = {0x123, 0x234, 0x345, 0x456};
  RNakljucno k(kljuc, 4);
  const uint32_t pricakovano[] = {1067595299u, 955945823u, 477289528u, 4107218783u, 4228976476u};
  for (uint32_t p : pricakovano) EXPECT_EQ(k.VrniStevilo(), p);
}

TEST(Nakljucno, FillTakesWholeOutputs) {
  RNakljucno a(7u), b(7u);
  unsigned char buf[7];
  a.Napolni(buf, 7);
  uint32_t v0 = b.VrniStevilo(), v1 = b.VrniStevilo();
  for (int i = 0; i < 4; ++i) EXPECT_EQ(buf[i], static_cast<unsigned char>(v0 >> (8 * i)));
  for (int i = 0; i < 3; ++i) EXPECT_EQ(buf[4 + i], static_cast<unsigned char>(v1 >> (8 * i)));
  // Two 2-byte fills consume two outputs.
  unsigned char d[2];
  a.Napolni(d, 2);
  a.Napolni(d, 2);
  // The 7-byte fill used outputs 1 and 2; this skips output 3, so the next line reads output 4.
  b.VrniStevilo();
  EXPECT_EQ(d[0], static_cast<unsigned char>(b.VrniStevilo()));
}

TEST(Nakljucno, UnseededSeedsItselfWithTheTime) {
  for (int poskus = 0; poskus < 3; ++poskus) {
    unsigned pred = static_cast<unsigned>(std::time(nullptr));
    RNakljucno g;
    uint32_t v = g.VrniStevilo();
    unsigned po = static_cast<unsigned>(std::time(nullptr));
    if (pred != po) continue;  // the second changed in between: try again
    EXPECT_EQ(v, RNakljucno(pred).VrniStevilo());
    return;
  }
}

TEST(Nakljucno, EmptyKeyIsTheKeyZero) {
  const unsigned nic[] = {0};
  RNakljucno a(nullptr, 0), b(nic, 1);
  EXPECT_EQ(a.VrniStevilo(), b.VrniStevilo());
}
