// The pronunciation queries over any pronunciation string a collection file
// may hold: the first byte sets the capacity of the outputs.
#include <cstddef>
#include <cstdint>

#include "fuzz/property.h"
#include "lang/tests/support/naglaslastnosti.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *podatki, size_t n) {
  const char *napaka = PreveriNaglas(podatki, n);
  Check(napaka == nullptr, napaka);
  return 0;
}
