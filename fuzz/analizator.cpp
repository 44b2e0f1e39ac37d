// The analyser handle over arbitrary requests (paragraph mode, budget,
// forced cuts in any order, text of the characters the chunk rule, the
// codec and the tokenizer treat apart): every call succeeds and its result
// keeps its ranges, whether the request comes whole or as a batch of one;
// and the same request through full parsing with unit patterns and the
// scripted parser, which accepts every unit.
#include <cstddef>
#include <cstdint>

#include "fuzz/property.h"
#include "lang/interface/analizator.h"
#include "lang/interface/internal/plasti.h"
#include "lang/interface/rezultat.h"
#include "lang/tests/support/analizalastnosti.h"
#include "lang/tests/support/analizatorfp.h"

namespace {

const T_TJTJEZIKOVNIPAR kSlovenski{GUID_TJT_SLSL, LANGID_SLOVENSCINA, LANGID_SLOVENSCINA, nullptr, nullptr};

RTJTAnalizator *Rocaj() {
  static RTJTAnalizator *h = [] {
    NastaviTvorecZbirkeTJT(UstvariMaloTestnoZbirko);
    RTJTAnalizator *r = nullptr;
    Check(TJTUstvariAnalizator(&r, &kSlovenski) == 0, "a handle");
    return r;
  }();
  return h;
}

RTJTAnalizator *RocajFP() {
  static RTJTAnalizator *h = []() -> RTJTAnalizator * {
    NastaviTvorecZbirkeTJT(UstvariMaloZbirkoZVzorci);
    RAnalizatorFP *r = nullptr;
    Check(UstvariRocajTJT(&r, &kSlovenski) == 0, "a handle for full parsing");
    NastaviTvorecZbirkeTJT(UstvariMaloTestnoZbirko);
    TJTNastaviGlobinoAnalize(r, 0);
    return r;
  }();
  return h;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *podatki, size_t n) {
  RTJTAnalizator *h = Rocaj();
  T_NAKLJUCNAZAHTEVA z;
  ZahtevaIzBajtov(podatki, n, z);
  TJTNastaviNacinOdstavkov(h, z.nacin);
  T_TJTREZULTAT r;
  TJTInicializirajRezultat(&r);
  Check(TJTAnaliziraj(h, &r, &z.zahteva) == 0, "the analysis succeeds");
  Check(PreveriRezultat(r, z.zahteva) == nullptr, PreveriRezultat(r, z.zahteva));
  // A batch makes two full-sized text records a chunk: one input in eight.
  if (n && (podatki[0] & 0xE0) == 0xE0) {
    TJTPocistiRezultat(&r);
    z.zahteva.proracunPovedi = TJT_BREZ_OMEJITVE;
    Check(TJTAnalizirajOdstavke(h, &r, &z.zahteva, 1, 0) == 0, "the batch succeeds");
    Check(PreveriRezultat(r, z.zahteva) == nullptr, "the batch's result keeps its ranges");
  }
  TJTPocistiRezultat(&r);
  RTJTAnalizator *p = RocajFP();
  TJTNastaviNacinOdstavkov(p, z.nacin);
  Check(TJTAnaliziraj(p, &r, &z.zahteva) == 0, "full parsing succeeds");
  Check(PreveriRezultat(r, z.zahteva) == nullptr, "the full parse keeps its ranges");
  TJTSprostiRezultat(&r);
  return 0;
}
