// Status comparisons in tests that say the codes by name:
//   EXPECT_STATUS(NaloziVir(...), NAPAKA_NINAJDENO);
// fails with "NaloziVir(...) is NAPAKA_NIVIRA (0x8000005A), expected
// NAPAKA_NINAJDENO (0x80000019)". A family registered with
// RegistrirajImenaStatusov (base/jedro/status.h) is named the same way.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>

#include "base/jedro/status.h"

namespace oratel_test {

inline testing::AssertionResult EnakStatus(const char *izraz, const char *pricakovano, int32_t dejanski,
                                           int32_t pricakovani) {
  if (dejanski == pricakovani) return testing::AssertionSuccess();
  char a[96], b[96];
  return testing::AssertionFailure() << izraz << " is " << OpisStatusa(dejanski, a, sizeof a) << ", expected "
                                     << pricakovano << " = " << OpisStatusa(pricakovani, b, sizeof b);
}

}  // namespace oratel_test

#define EXPECT_STATUS(dejanski, pricakovani) \
  EXPECT_PRED_FORMAT2(::oratel_test::EnakStatus, dejanski, pricakovani)
#define ASSERT_STATUS(dejanski, pricakovani) \
  ASSERT_PRED_FORMAT2(::oratel_test::EnakStatus, dejanski, pricakovani)
