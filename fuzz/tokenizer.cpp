// The tokenizer over library text: the input is an option byte, the forced
// cuts and a segment limit it asks for, then the text. The pass ends with 0
// (or the record's failure), its tokens lie inside the text and in order,
// each in exactly one sentence, and the same text tokenized again into
// another record gives the same tokens.
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "fuzz/gtest_property.h"
#include "fuzz/property.h"
#include "lang/tests/support/preveri_zapis.h"
#include "lang/tests/support/testnazbirka.h"
#include "lang/tokenizer/razlicice.h"

namespace {

// Option byte: bits 0-2 the variant (Slovenian for three values of eight),
// bit 3 the text given by its length (else NUL-terminated), bits 4-5 the
// forced cuts (three bytes each: offset, low byte first, and length), bit 6
// a segment limit (one byte, 0 to 3), bit 7 the "#"/"@" switch.
struct Rezalniki {
  JzTestnaZbirka sl{TJT_JEZIK_SL, TJT_JEZIK_SL}, sq{TJT_JEZIK_SQ, TJT_JEZIK_SQ},
      en{TJT_JEZIK_EN, TJT_JEZIK_EN}, de{TJT_JEZIK_DE, TJT_JEZIK_DE}, fr{TJT_JEZIK_FR, TJT_JEZIK_FR},
      hr{TJT_JEZIK_HR, TJT_JEZIK_HR};
  JzRezalnikSL rsl{&sl};
  JzRezalnikSQ rsq{&sq};
  JzRezalnikEN ren{&en};
  JzRezalnikDE rde{&de};
  JzRezalnikFR rfr{&fr};
  JzRezalnikHR rhr{&hr};
  JzTestnaZbirka *zbirke[6] = {&sl, &sq, &en, &de, &fr, &hr};
  JzRezalnik1 *rezalniki[8] = {&rsl, &rsl, &rsl, &rsq, &ren, &rde, &rfr, &rhr};
  JzPodatkiBesedila zapis, ponovno;
};

Rezalniki *g_r;

bool EnakiBesede(const JzPodatkiBesedila &a, const JzPodatkiBesedila &b) {
  auto enako = [](const int32_t *x, const int32_t *y, int32_t n) {
    return n == 0 || std::memcmp(x, y, sizeof(int32_t) * static_cast<size_t>(n)) == 0;
  };
  return a.steviloBesed == b.steviloBesed && a.steviloPovedi == b.steviloPovedi &&
         a.steviloSegmentov == b.steviloSegmentov && enako(a.odmikBesede, b.odmikBesede, a.steviloBesed) &&
         enako(a.dolzinaBesede, b.dolzinaBesede, a.steviloBesed) &&
         enako(a.razredBesede, b.razredBesede, a.steviloBesed) &&
         enako(a.vrstaBesede, b.vrstaBesede, a.steviloBesed) &&
         enako(a.segmentSteviloBesed, b.segmentSteviloBesed, a.steviloSegmentov) &&
         (a.steviloPovedi == 0 ||
          std::memcmp(a.povedZastavice, b.povedZastavice, static_cast<size_t>(a.steviloPovedi)) == 0);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
  fuzzgtest::AbortOnFailedAssertions();
  g_r = new Rezalniki;
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  if (size == 0 || size > 1 << 16) return 0;
  size_t at = 0;
  const uint8_t moznosti = data[at++];
  int32_t omejitev = -1;
  if (moznosti & 0x40) {
    if (at >= size) return 0;
    omejitev = data[at++] % 4;
  }
  std::vector<T_DoLoCeNiRaZrEz> razrezi;
  for (int k = (moznosti >> 4) & 3; k > 0; --k) {
    if (at + 3 > size) return 0;
    razrezi.push_back({static_cast<uint32_t>(data[at] | data[at + 1] << 8), 1u + data[at + 2] % 20u, ""});
    at += 3;
  }
  razrezi.push_back({0, 0, ""});
  for (JzTestnaZbirka *z : g_r->zbirke) z->parametri.oznakeInOmembe = moznosti >> 7;
  JzRezalnik1 &r = *g_r->rezalniki[moznosti & 7];

  // With its length the text is the end of the input, with no NUL after
  // it, so that a read past it is caught.
  const char *besedilo = reinterpret_cast<const char *>(data + at);
  const size_t n = size - at;
  const bool zDolzino = moznosti & 8;
  std::string kopija;
  if (!zDolzino) {
    kopija.assign(besedilo, n);
    besedilo = kopija.c_str();
  }
  const int32_t dolzina = zDolzino ? static_cast<int32_t>(n) : -1;
  const void *nic = std::memchr(besedilo, 0, n);
  const size_t doNicle = nic ? static_cast<size_t>(static_cast<const char *>(nic) - besedilo) : n;

  int32_t s = r.Razrezi(&g_r->zapis, besedilo, dolzina, omejitev, 0, razrezi.data());
  Check(s == 0 || s == NAPAKA_ZAPIS_POMNILNIK, "the pass gives 0 or the record's failure");
  if (s != 0) return 0;
  testni::PreveriZapis(g_r->zapis, doNicle, razrezi.size() - 1);
  if (omejitev >= 0) Check(g_r->zapis.steviloSegmentov <= omejitev, "the segment limit holds");
  s = r.Razrezi(&g_r->ponovno, besedilo, dolzina, omejitev, 0, razrezi.data());
  Check(s == 0 && EnakiBesede(g_r->zapis, g_r->ponovno), "the same text gives the same tokens");
  return 0;
}
