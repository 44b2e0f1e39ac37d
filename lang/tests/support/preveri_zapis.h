// What a text record the tokenizer wrote must hold: tokens inside the text
// and in order, each in exactly one sentence. Shared by the fuzz-style test
// and the fuzz target.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>

#include "lang/records/podatkibesedila.h"

namespace testni {

// `dolzina` is the text's length in bytes, `steviloRazrezov` the forced cuts
// given.
inline void PreveriZapis(const JzPodatkiBesedila &z, size_t dolzina, size_t steviloRazrezov) {
  int32_t naslednja = 0;  // the first token not yet in a sentence
  size_t konec = 0;
  for (int32_t b = 0; b < z.steviloBesed; ++b) {
    ASSERT_GE(z.odmikBesede[b], 0);
    ASSERT_GT(z.dolzinaBesede[b], 0);
    size_t od = static_cast<size_t>(z.odmikBesede[b]);
    ASSERT_GE(od, konec) << b;
    konec = od + static_cast<size_t>(z.dolzinaBesede[b]);
    ASSERT_LE(konec, dolzina);
    ASSERT_GE(z.razredBesede[b], 0);
    ASSERT_LE(z.razredBesede[b], 2);
    int32_t v = z.vrstaBesede[b];
    if (v < 0) {
      ASSERT_LE(static_cast<size_t>(-v), steviloRazrezov);
    }
    ASSERT_EQ(z.steviloOznak[b], 0);
  }
  for (int32_t s = 0; s < z.steviloPovedi; ++s) {
    ASSERT_EQ(z.povedSteviloSegmentov[s], 1);
    int32_t seg = z.povedPrviSegment[s];
    ASSERT_EQ(seg, s);
    ASSERT_EQ(z.segmentPrvaBeseda[seg], naslednja);
    ASSERT_GT(z.segmentSteviloBesed[seg], 0);
    naslednja += z.segmentSteviloBesed[seg];
    ASSERT_LE(z.povedZastavice[s], 7);
  }
  ASSERT_EQ(z.steviloSegmentov, z.steviloPovedi);
  ASSERT_EQ(naslednja, z.steviloBesed);
}

}  // namespace testni
