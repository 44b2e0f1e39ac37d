/*
 * Checks speech rates against their speed factor, 3 to the power of rate / 10: 5 gives about
 * 1.732, and even INT32_MIN and INT32_MAX stay at 1/3 and 3.
 */
#include "engine/interface/hitrost.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

TEST(FaktorHitrosti, ThreeToThePowerOfATenthHeldAtTheEnds) {
  const struct {
    int32_t hitrost;
    double faktor;
  } primeri[] = {
      {-10, 1.0 / 3}, {0, 1},  {5, std::sqrt(3.0)},  {10, 3},
      {-11, 1.0 / 3}, {11, 3}, {INT32_MIN, 1.0 / 3}, {INT32_MAX, 3},
  };
  for (const auto &pr : primeri) EXPECT_NEAR(FaktorHitrosti(pr.hitrost), pr.faktor, 1e-6) << pr.hitrost;
}
