// What the two coverage tools (oratel-coverage and slovar_units_coverage)
// print alike: the library's words as UTF-8 and shares in percent.
#pragma once

#include <cstddef>
#include <string>

#include "lang/codec/sgml.h"
#include "platform/codepage.h"

namespace pokritost {

// A word of the library's entity-coded text as UTF-8.
inline std::string VUtf8(const std::string &besedilo) {
  std::string izhod(besedilo.size() * 4 + 1, '\0');
  size_t n = SgmlVVecbajtno(izhod.data(), izhod.size(), besedilo.c_str(), besedilo.size(), 0, nullptr,
                            nullptr, CP_UTF8);
  izhod.resize(n);
  return izhod;
}

// a of b in percent; 0 of nothing.
inline double Delez(size_t a, size_t b) {
  return b ? 100.0 * static_cast<double>(a) / static_cast<double>(b) : 0.0;
}

}  // namespace pokritost
