// The shared FFT tables: built once for the largest size, freed by the last release; a size beyond memory.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/model/dsp/fft.h"

TEST(TabeleFFT, BuiltOnceForTheLargestSizeAndFreedByTheLastRelease) {
  // The tables belong to the whole process, so the counts below hold only if nothing has left them
  // started.
  ASSERT_EQ(VrniTabeleFFT().stevec, 0u);
  SprostiTabeleFFT();  // nothing to release
  EXPECT_EQ(VrniTabeleFFT().stevec, 0u);

  InicializirajTabeleFFT(512);
  T_TABELEFFT t = VrniTabeleFFT();
  EXPECT_EQ(t.n, 512u);
  EXPECT_EQ(t.biti, 9u);
  EXPECT_NEAR(t.faktorji[0].re, 1.0, 1e-15);
  // Entry 128 of 512 is a quarter turn. Its sine is +1, so the factors turn with a positive angle.
  EXPECT_NEAR(t.faktorji[128].re, 0.0, 1e-15);
  EXPECT_NEAR(t.faktorji[128].im, 1.0, 1e-15);
  EXPECT_NEAR(t.faktorji[256].re, -1.0, 1e-15);
  EXPECT_NEAR(t.faktorji[256].im, 0.0, 1e-15);
  for (size_t k = 0; k <= 256; ++k) {
    EXPECT_NEAR(t.faktorji[k].re, std::cos(2 * M_PI * k / 512), 1e-12);
    EXPECT_NEAR(t.faktorji[k].im, std::sin(2 * M_PI * k / 512), 1e-12);
  }
  // In nine bits 000000001 reversed is 100000000, or 256, and 000000011 becomes 110000000, or 384.
  EXPECT_EQ(t.obrati[1], 256u);
  EXPECT_EQ(t.obrati[3], 384u);
  EXPECT_EQ(t.obrati[511], 511u);
  for (size_t i = 0; i < 512; ++i) EXPECT_EQ(t.obrati[t.obrati[i]], i);

  // A smaller request only raises the count: size and pointer stay those of 512.
  InicializirajTabeleFFT(256);
  T_TABELEFFT u = VrniTabeleFFT();
  EXPECT_EQ(u.stevec, 2u);
  EXPECT_EQ(u.n, 512u);
  EXPECT_EQ(u.faktorji, t.faktorji);
  // A larger one rebuilds the tables, for its user and the two before it.
  InicializirajTabeleFFT(1024);
  EXPECT_EQ(VrniTabeleFFT().n, 1024u);
  EXPECT_EQ(VrniTabeleFFT().biti, 10u);
  EXPECT_EQ(VrniTabeleFFT().obrati[1], 512u);
  // Three starts need three releases; after two the tables must still be there.
  SprostiTabeleFFT();
  SprostiTabeleFFT();
  EXPECT_EQ(VrniTabeleFFT().stevec, 1u);
  EXPECT_NE(VrniTabeleFFT().faktorji, nullptr);
  SprostiTabeleFFT();
  T_TABELEFFT v = VrniTabeleFFT();
  EXPECT_EQ(v.stevec, 0u);
  EXPECT_EQ(v.n, 0u);
  EXPECT_EQ(v.faktorji, nullptr);
  EXPECT_EQ(v.obrati, nullptr);
}

// The call does not return, so EXPECT_EXIT runs it in a child process and looks for the status in
// its error output.
TEST(TabeleFFTDeathTest, SizeBeyondMemoryIsOutOfMemory) {
  // 2^61 entries of 8 and 16 bytes: sizes that do not fit in size_t.
  EXPECT_EXIT(InicializirajTabeleFFT(size_t{1} << 61), testing::ExitedWithCode(255), "0xC0000017");
}
