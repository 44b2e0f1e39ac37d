// The normaliser's grammar: the input is a token's text. Every recognizer
// is tried at positions all over it; a match stays inside the text, its
// parts inside the match, its values are those of its characters, and the
// work is linear in what it reads (the checks of the normal suite).
#include <cstdint>
#include <string>

#include "engine/tests/normalizator/preveri_slovnico.h"
#include "fuzz/gtest_property.h"

namespace {

// Characters the recognizers care about beyond printable ASCII.
const char16_t POSEBNI[] =
    u"\t\n\f\r\u00A0\u2212\u00B1\u2213\u066C\u066B\u00F7\u2215\u24EA\u2460\u2468\u2474"
    u"\u2776\u2780\u278A\uFF10\uFF19\u2160\u2164\u2169\u216C\u216D\u216E\u216F\u2180"
    u"\u2181\u2182\u2170\u20AC\u00A3\u00A5\u00A2\u00A4\u00AD\u2010\u2013\uFE58\u00D7\u2716";
constexpr size_t STEVILO_POSEBNIH = sizeof POSEBNI / sizeof POSEBNI[0] - 1;
constexpr size_t NAJVEC_ZNAKOV = 2048;

// Printable ASCII stays itself, so seeds are plain text; a byte from 0xF0
// up is followed by the two bytes of any unit; other bytes (0 included)
// pick a character of POSEBNI, or NUL.
std::u16string Besedilo(const uint8_t *data, size_t size) {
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

}  // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
  fuzzgtest::AbortOnFailedAssertions();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  static testni::RPreverjanje preverjanje;
  const std::u16string t = Besedilo(data, size);
  // The last byte's low bit: line feeds and form feeds as white space.
  unsigned dodatne = size && (data[size - 1] & 1) ? REG_LF_FF_PRESLEDEK : 0;
  for (size_t pos : testni::Polozaji(t.size())) preverjanje.Preveri(t.data(), t.size(), pos, dodatne);
  return 0;
}
