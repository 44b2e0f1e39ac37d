// The Hann window of the stages.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/model/dsp/okno.h"

TEST(HannovoOkno, SymmetricWithoutZeroEnds) {
  std::vector<double> w(512);
  HannovoOknoD(w.data(), 512, 1);
  EXPECT_NEAR(w[0], 0.5 * (1 - std::cos(2 * M_PI / 513)), 1e-15);
  EXPECT_NEAR(w[0], 0.0000375, 1e-7);
  EXPECT_EQ(w[511], w[0]);
  EXPECT_EQ(w[255], w[256]);
  for (double x : w) EXPECT_LE(x, w[255]);

  // An odd length has one middle value of 1; a stride leaves the gaps alone.
  std::vector<float> f(10, -1.0f);
  HannovoOkno(f.data(), 5, 2);
  EXPECT_FLOAT_EQ(f[4], 1.0f);
  EXPECT_FLOAT_EQ(f[0], f[8]);
  EXPECT_FLOAT_EQ(f[2], 0.75f);
  EXPECT_EQ(f[1], -1.0f);
  EXPECT_EQ(f[9], -1.0f);
}
