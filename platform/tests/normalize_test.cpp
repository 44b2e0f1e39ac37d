#include <gtest/gtest.h>

#include "platform/normalize.h"

TEST(NormalizeString, ComposesAndReportsRoomAndBadText) {
  const char16_t razstavljeno[] = u"e\u0301c\u030C";
  char16_t izhod[8] = {};
  EXPECT_EQ(NormalizeString(NormalizationC, razstavljeno, 4, izhod, 8), 2);
  EXPECT_EQ(izhod[0], u'\u00E9');
  EXPECT_EQ(izhod[1], u'\u010D');
  // With the terminator, counted in the length.
  EXPECT_EQ(NormalizeString(NormalizationC, razstavljeno, -1, izhod, 8), 3);
  EXPECT_EQ(izhod[2], 0);
  // Exactly as much room as the result is enough.
  EXPECT_EQ(NormalizeString(NormalizationC, razstavljeno, 4, izhod, 2), 2);

  // A result that does not fit: a negative estimate.
  const char16_t ze[] = u"abcd";
  EXPECT_LT(NormalizeString(NormalizationC, ze, 4, izhod, 3), 0);
  EXPECT_EQ(GetLastError(), ERROR_INSUFFICIENT_BUFFER);
  EXPECT_GE(NormalizeString(NormalizationC, ze, 4, nullptr, 0), 4);

  const char16_t slabo[] = {u'a', 0xD800, u'b'};
  EXPECT_LT(NormalizeString(NormalizationC, slabo, 3, izhod, 8), 0);
  EXPECT_EQ(GetLastError(), ERROR_NO_UNICODE_TRANSLATION);
  EXPECT_EQ(NormalizeString(static_cast<NORM_FORM>(2), ze, 4, izhod, 8), 0);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
}
