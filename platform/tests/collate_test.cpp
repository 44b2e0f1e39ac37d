#include "platform/collate.h"

#include <gtest/gtest.h>

namespace {

int Znak(int r) { return r < 0 ? -1 : r > 0 ? 1 : 0; }

TEST(Collation, SlovenianAndC) {
  _locale_t sl = _create_locale(LC_ALL, "Slovenian_Slovenia.1250");
  _locale_t slUtf8 = _create_locale(LC_ALL, "sl_SI.UTF-8");
  ASSERT_NE(sl, nullptr);
  ASSERT_NE(slUtf8, nullptr);
  // c < č < d < š < t < ž in Slovenian; by value č and š come after z.
  const char16_t *order[] = {u"cesta",     u"\u010Desta", u"dan",  u"sneg",
                             u"\u0161ola", u"tla",        u"zima", u"\u017Eaba"};
  for (size_t i = 0; i + 1 < sizeof order / sizeof *order; ++i)
    EXPECT_LT(_wcsncoll_l(order[i], order[i + 1], 10, sl), 0) << i;
  EXPECT_GT(_wcsncoll_l(u"\u010Desta", u"dan", 10, nullptr), 0);
  EXPECT_GT(_wcsncoll_l(u"\u010Desta", u"dan", 10, CLocale()), 0);
  EXPECT_LT(_strncoll_l("\xE8"
                        "esta",
                        "dan", 10, sl),
            0);  // code page 1250
  EXPECT_LT(_strncoll_l("\xC4\x8D"
                        "esta",
                        "dan", 10, slUtf8),
            0);  // UTF-8
  EXPECT_GT(_strncoll_l("\xE8"
                        "esta",
                        "dan", 10, nullptr),
            0);
  // At most n characters, and a NUL ends a text earlier.
  EXPECT_EQ(_wcsncoll_l(u"abcX", u"abcY", 3, sl), 0);
  EXPECT_EQ(_strncoll_l("abcX", "abcY", 3, nullptr), 0);
  EXPECT_LT(_wcsncoll_l(u"ab", u"abc", 5, sl), 0);
  EXPECT_EQ(Znak(_strncoll_l("ab\0x", "ab\0y", 4, sl)), 0);
  EXPECT_EQ(_wcsncoll_l(u"", u"", 0, sl), 0);
  EXPECT_EQ(_strncoll_l(nullptr, "", 3, nullptr), 0);
  _free_locale(slUtf8);
  _free_locale(sl);
}

}  // namespace
