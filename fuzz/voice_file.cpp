// The engine's voice file readers: the input is a voice file. Every reader
// gives a status, never reads outside the file or writes into it, and a
// voice that reads without error meets what the stages rely on (counts,
// epochs ascending inside their part, voiced halves of at least two epochs
// and a period): the property check of the mutation tests. A voice that
// reads then speaks a sentence through the generator, TD-PSOLA and the
// dynamic range control: a status, or sound that holds together.
#include <cstdint>

#include "engine/tests/stopnje/sinteza/preveri_sintezo.h"
#include "engine/tests/support/preveri_glas.h"
#include "fuzz/gtest_property.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
  fuzzgtest::AbortOnFailedAssertions();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  testni::PreberiVse(data, size);
  testni::GovoriGlas(data, size);
  return 0;
}
