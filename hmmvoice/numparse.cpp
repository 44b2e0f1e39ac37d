#include "hmmvoice/numparse.h"

#include <cstdint>

namespace oratelsi {

namespace {
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
}  // namespace

double ParseNumber(const char *text) {
  if (text == nullptr) return 0.0;
  const char *p = text;
  while (*p == ' ' || *p == '\t') ++p;

  double sign = 1.0;
  if (*p == '-') {
    sign = -1.0;
    ++p;
  } else if (*p == '+') {
    ++p;
  }

  // Digit by digit in double, as the voices were built with; the last bit of
  // a long fraction may differ from the nearest double.
  double value = 0.0;
  while (IsDigit(*p)) value = value * 10.0 + (*p++ - '0');
  if (*p == '.') {
    ++p;
    double divisor = 10.0;
    while (IsDigit(*p)) {
      value += (*p++ - '0') / divisor;
      divisor *= 10.0;
    }
  }

  bool negativeExponent = false;
  uint32_t n = 0;
  if (*p == 'e' || *p == 'E') {
    ++p;
    if (*p == '-') {
      negativeExponent = true;
      ++p;
    } else if (*p == '+') {
      ++p;
    }
    while (IsDigit(*p)) {
      n = n * 10u + static_cast<uint32_t>(*p++ - '0');
      if (n > 308u) n = 309u;  // keeps the word from wrapping; clamped below
    }
  }
  if (n > 308u) n = 308u;

  double scale = 1.0;
  for (; n >= 50u; n -= 50u) scale *= 1e50;
  for (; n >= 8u; n -= 8u) scale *= 1e8;
  for (; n > 0u; --n) scale *= 10.0;

  return negativeExponent ? (value / scale) * sign : (value * scale) * sign;
}

}  // namespace oratelsi
