// The text of a token from a fuzzer's bytes, for the targets of the
// normaliser: printable ASCII stays itself, so seeds are plain text; a
// byte from 0xF0 up is followed by the two bytes of any unit; other bytes
// (0 included) pick a character the normaliser cares about beyond
// printable ASCII, or NUL.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace fuzzzeton {

// Characters the recognizers care about beyond printable ASCII.
inline const char16_t POSEBNI[] =
    u"\t\n\f\r\u00A0\u2212\u00B1\u2213\u066C\u066B\u00F7\u2215\u24EA\u2460\u2468\u2474"
    u"\u2776\u2780\u278A\uFF10\uFF19\u2160\u2164\u2169\u216C\u216D\u216E\u216F\u2180"
    u"\u2181\u2182\u2170\u20AC\u00A3\u00A5\u00A2\u00A4\u00AD\u2010\u2013\uFE58\u00D7\u2716";
constexpr size_t STEVILO_POSEBNIH = sizeof POSEBNI / sizeof POSEBNI[0] - 1;
constexpr size_t NAJVEC_ZNAKOV = 2048;

inline std::u16string Besedilo(const uint8_t *data, size_t size) {
  std::u16string t;
  for (size_t i = 0; i < size && t.size() < NAJVEC_ZNAKOV; ++i) {
    uint8_t b = data[i];
    if (b >= 0x20 && b < 0x7F) {
      t += static_cast<char16_t>(b);
    } else if (b >= 0xF0 && i + 2 < size) {
      t += static_cast<char16_t>(data[i + 1] << 8 | data[i + 2]);
      i += 2;
    } else {
      size_t k = b % (STEVILO_POSEBNIH + 1);
      t += k < STEVILO_POSEBNIH ? POSEBNI[k] : u'\0';
    }
  }
  return t;
}

}  // namespace fuzzzeton
