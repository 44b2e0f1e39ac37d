// Number reading that never looks at the process locale: a voice or an option
// value written with a decimal point reads the same under any user settings.
#pragma once

namespace oratelsi {

// Reads the leading number of a NUL-terminated text (spaces and tabs first,
// then sign, digits, fraction, exponent) and ignores the rest. Never fails:
// text that holds no number gives 0, a null pointer too.
double ParseNumber(const char *text);

}  // namespace oratelsi
