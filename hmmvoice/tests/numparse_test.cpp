/*
 * Checks ParseNumber on C strings: it takes the number at the start, ignores what follows, and
 * gives 0 when there is none or the pointer is null. Further cases pin how it treats signs and
 * huge exponents. The last test changes the locale of the whole process to show that the result
 * does not depend on it.
 */
#include "hmmvoice/numparse.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdlib>
#include <string>

namespace oratelsi {
namespace {

struct Case {
  const char *text;
  double expected;
};

TEST(ParseNumber, ReadsTheLeadingNumberAndIgnoresTheRest) {
  const Case cases[] = {
      {"  -1.5", -1.5}, {"\t+2", 2.0},    {"\n5", 0.0},       {"1,5", 1.0},    {".25", 0.25},
      {"3.", 3.0},      {"abc", 0.0},     {"", 0.0},          {"1e3", 1000.0}, {"2.5E-2", 0.025},
      {"1e", 1.0},      {"1e+", 1.0},     {"7x", 7.0},        {"0.5)", 0.5},   {"-0.75 rest", -0.75},
      {"12e-1", 1.2},   {"1e400", 1e308}, {"1e-400", 1e-308}, {"0.1", 0.1},
  };
  // The exponent is held within 308 either way, so 1e400 reads as 1e308 and 1e-400 as 1e-308.
  for (const Case &c : cases) {
    EXPECT_DOUBLE_EQ(ParseNumber(c.text), c.expected) << '"' << c.text << '"';
  }
  EXPECT_EQ(ParseNumber(nullptr), 0.0);
}

TEST(ParseNumber, SignedZeroAndOverflow) {
  const double minusZero = ParseNumber("-");
  EXPECT_EQ(minusZero, 0.0);
  EXPECT_TRUE(std::signbit(minusZero));
  // Only the exponent is held: 2 times 1e308 still overflows to infinity.
  EXPECT_TRUE(std::isinf(ParseNumber("2e308")));
  EXPECT_GT(ParseNumber("2e308"), 0.0);
  // A runaway exponent stays at the largest one, it does not wrap round.
  EXPECT_DOUBLE_EQ(ParseNumber("1e4294967306"), 1e308);
}

TEST(ParseNumber, IgnoresADecimalCommaLocale) {
  const char *names[] = {"sl_SI.UTF-8", "sl_SI.utf8", "de_DE.UTF-8", "de_DE.utf8"};
  const char *chosen = nullptr;
  for (const char *name : names) {
    if (std::setlocale(LC_ALL, name) != nullptr) {
      chosen = name;
      break;
    }
  }
  if (chosen == nullptr) GTEST_SKIP() << "no locale with a decimal comma is installed";
  // The run-time conversion now reads "1.5" as 1: the locale really is in force.
  const double runtime = std::strtod("1.5", nullptr);
  // Copied, because a later setlocale may overwrite what localeconv points to.
  const std::string point = std::localeconv()->decimal_point;
  const double ours = ParseNumber("1.5");
  const double alpha = ParseNumber("0.55");
  // Set back before the checks, so the comma locale does not outlive this test.
  std::setlocale(LC_ALL, "C");
  EXPECT_EQ(point, ",");
  EXPECT_EQ(runtime, 1.0);
  EXPECT_EQ(ours, 1.5);
  EXPECT_DOUBLE_EQ(alpha, 0.55);
}

}  // namespace
}  // namespace oratelsi
