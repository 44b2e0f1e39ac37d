// The tree-text readers over any bytes (the text ends at the first NUL):
// every reader, from the text's start and from the nodes inside it, stops
// at the NUL, never reads before the text, answers offsets inside it and
// results in their ranges; the discourse context fed with its nodes keeps
// its pool whole. The checks are those of the normal suite's bad-input test.
#include <cstddef>
#include <cstdint>

#include "fuzz/gtest_property.h"
#include "lang/parser/kontekst.h"
#include "lang/tests/support/drevopomoc.h"
#include "lang/tests/support/preveri_drevo.h"
#include "lang/tests/support/testnazbirka.h"

namespace {

struct Okolje {
  Okolje() {
    pomoc::NapolniZbirkoDrevesa(zbirka);
    kontekst.Inicializiraj(&zbirka);
  }
  JzTestnaZbirka zbirka;
  JzKontekst kontekst;
};

Okolje *g_okolje;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
  fuzzgtest::AbortOnFailedAssertions();
  g_okolje = new Okolje;
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *podatki, size_t n) {
  // A block of the text's exact size: a read past its NUL is a fault.
  const pomoc::RTocnoBesedilo t(reinterpret_cast<const char *>(podatki), n);
  testni::PreveriDrevo(t.Niz(), &g_okolje->zbirka, g_okolje->kontekst);
  return 0;
}
