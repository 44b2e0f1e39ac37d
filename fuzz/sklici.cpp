// The queries through constituent references and the tree-text editors
// over any table of stored texts: the input's lines are the top text and
// then the texts of constituents 1, 2, ...; the queries answer as the set of
// texts the references reach says, keep each constituent's special-sense
// answer, and the editors change a text only as asked. The checks are those
// of the normal suite's random-table test.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "fuzz/gtest_property.h"
#include "lang/parser/analiza1.h"
#include "lang/tests/support/drevopomoc.h"
#include "lang/tests/support/preveri_sklice.h"
#include "lang/tests/support/testnazbirka.h"

namespace {

struct Okolje {
  Okolje() {
    pomoc::NapolniZbirkoDrevesa(zbirka);
    jedro = std::make_unique<JzAnaliza1>(&zbirka, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
  }
  JzTestnaZbirka zbirka;
  std::unique_ptr<JzAnaliza1> jedro;
};

Okolje *g_okolje;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
  fuzzgtest::AbortOnFailedAssertions();
  g_okolje = new Okolje;
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *podatki, size_t n) {
  std::vector<std::string> vrstice(1);
  for (size_t k = 0; k < n; ++k) {
    if (podatki[k] == '\n')
      vrstice.emplace_back();
    else
      vrstice.back() += static_cast<char>(podatki[k]);
  }
  const std::string vrh = vrstice.front();
  vrstice.erase(vrstice.begin());
  testni::PreveriSklice(*g_okolje->jedro, vrstice, vrh);
  return 0;
}
