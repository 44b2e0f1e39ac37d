// The integer reader of library text.
#include <gtest/gtest.h>

#include "lang/codec/stevilo.h"

namespace {

// Checks the integer reader by value, number of characters used and flags. Base 0 takes the base
// from the prefix, so "0x1F" is 31 and "017" is 15. The sign goes into a flag and the value stays
// a magnitude, 42 for "-42".
TEST(PreberiCeloStevilo, SignsPrefixesBasesAndOverflow) {
  struct Case {
    const char *text;
    size_t n;
    uint64_t base;
    uint64_t value;
    size_t used;
    unsigned char flags;
  } cases[] = {
      {"  -42", SIZE_MAX, 10, 42, 5, RAZCLENI_MINUS},
      {"0x1F", SIZE_MAX, 0, 31, 4, 0},
      {"017", SIZE_MAX, 0, 15, 3, 0},
      {"0", SIZE_MAX, 0, 0, 1, 0},
      {"0x", SIZE_MAX, 0, 0, 2, 0},
      {"09", SIZE_MAX, 0, 0, 1, 0},  // base 8 stops at 9
      {"ff", SIZE_MAX, 16, 255, 2, 0},
      {"fg", SIZE_MAX, 16, 15, 1, 0},
      {"0xff", SIZE_MAX, 16, 255, 4, 0},
      {"0x", SIZE_MAX, 16, 0, 2, 0},
      {"0", SIZE_MAX, 16, 0, 1, 0},
      {"+7", SIZE_MAX, 10, 7, 2, 0},
      {"-", SIZE_MAX, 10, 0, 1, RAZCLENI_MINUS},
      {" \t\n", SIZE_MAX, 10, 0, 3, 0},
      {"", SIZE_MAX, 10, 0, 0, 0},
      {"12345", 3, 10, 123, 3, 0},
      {"12\0"
       "3",
       SIZE_MAX, 10, 12, 2, 0},
      {"zZ", SIZE_MAX, 36, 35 * 36 + 35, 2, 0},
      {"!1", SIZE_MAX, 1000, 0, 0, 0},  // no digit in any base
      {"18446744073709551615", SIZE_MAX, 10, UINT64_MAX, 20, 0},
      {"18446744073709551616", SIZE_MAX, 10, 1844674407370955161ull, 20, RAZCLENI_PREKORACITEV},
      {"-18446744073709551616", SIZE_MAX, 10, 1844674407370955161ull, 21,
       RAZCLENI_MINUS | RAZCLENI_PREKORACITEV},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.text);
    // Both outputs start at a value no case expects, so a call that fails to set them is noticed.
    size_t used = 99;
    unsigned char flags = 99;
    // On overflow the value stays as it was before the digit that did not fit, UINT64_MAX / 10
    // here, but the remaining digit is still counted as used.
    EXPECT_EQ(PreberiCeloStevilo(c.text, c.n, &used, c.base, &flags), c.value);
    EXPECT_EQ(used, c.used);
    EXPECT_EQ(flags, c.flags);
  }
  // Both output pointers may be null, and null text reads as 0.
  EXPECT_EQ(PreberiCeloStevilo(nullptr, 5, nullptr, 10, nullptr), 0u);
  EXPECT_EQ(PreberiCeloStevilo("42", 0, nullptr, 10, nullptr), 0u);
}

}  // namespace
