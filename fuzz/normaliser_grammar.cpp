// The normaliser's grammar: the input is a token's text. Every recognizer
// is tried at positions all over it; a match stays inside the text, its
// parts inside the match, its values are those of its characters, and the
// work is linear in what it reads (the checks of the normal suite).
#include <cstdint>
#include <string>

#include "engine/tests/stopnje/normalizator/preveri_slovnico.h"
#include "fuzz/gtest_property.h"
#include "fuzz/zeton.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
  fuzzgtest::AbortOnFailedAssertions();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  static testni::RPreverjanje preverjanje;
  const std::u16string t = fuzzzeton::Besedilo(data, size);
  // The last byte's low bit: line feeds and form feeds as white space.
  unsigned dodatne = size && (data[size - 1] & 1) ? REG_LF_FF_PRESLEDEK : 0;
  for (size_t pos : testni::Polozaji(t.size())) preverjanje.Preveri(t.data(), t.size(), pos, dodatne);
  return 0;
}
