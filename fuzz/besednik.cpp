// The normaliser over one token: the first byte picks its tag, the next two
// the eleven reading options, spelling, the reading of punctuation and
// whether the token's own text is also its accented form; the rest is the
// token's text. The stage runs over the tests' collection in which every
// key resolves, with the checks of the normal suite: it succeeds, the word
// before the token stays in front, every element lies inside the spans it
// came from, only pauses and the final full stop are left of punctuation,
// every word has a reading, phonemes or its own text, and the words are a
// few for each character at most.
#include <cstdint>
#include <string>

#include "engine/tests/stopnje/normalizator/preveri_besednik.h"
#include "fuzz/gtest_property.h"
#include "fuzz/zeton.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
  fuzzgtest::AbortOnFailedAssertions();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  static testni::RPreverjanjeBesednika preverjanje;
  if (size < 3) return 0;
  const char *msd = testni::OZNAKE_ZETONOV[data[0] % testni::STEVILO_OZNAK_ZETONOV];
  const unsigned izbira = data[1] | data[2] << 8;
  T_ORAMOZNOSTIBRANJA moznosti;
  for (int k = 0; k < STEVILO_MOZNOSTI_BRANJA; ++k) moznosti.zastavice[k] = izbira >> k & 1;
  const std::u16string t = fuzzzeton::Besedilo(data + 3, size - 3);
  preverjanje.Preveri(t, msd, moznosti, izbira >> 11 & 1, izbira >> 12 & 1, izbira >> 13 & 1 ? &t : nullptr);
  return 0;
}
