/*
 * Reads the synthetic voice and recordings back through the engine's own readers and checks them
 * against the rules they were built by. The expected samples are computed from the record or
 * phoneme number, so a swapped, shifted or lost record shows up as a wrong pulse height. The voice
 * is also built twice in memory to show that its bytes repeat.
 */
#include <gtest/gtest.h>

#include <set>

#include "base/tokovi/fizdatoteka.h"
#include "engine/interface/elementi.h"
#include "engine/interface/glasovi.h"
#include "tools/glas/nacrt.h"
#include "tools/glas/sinteticni.h"

TEST(SinteticniGlas, EveryBasePairWithRecordsThatTellThemselves) {
  RMedFizDatoteka d;
  ASSERT_EQ(OdpriDatotekoGlasu(d, RNizU(ORATEL_SYNTHETIC_VOICE, SIZE_MAX, 65001).VrniNiz()), 0);
  T_ORAPROZODIJA p;
  ASSERT_EQ(PreberiProzodijoGlasu(d, p), 0);
  EXPECT_EQ(p.Vrni<float>(0), 1.0f);
  EXPECT_EQ(p.Vrni<float>(24 + 56 * 14), 80.0f);
  // The last F0 slot of code 3: 44 + 56 x 3 + 4 x 3 = 224, the same offset as 56 + 56 x 3.
  EXPECT_EQ(p.Vrni<float>(56 + 56 * 3), 120.0f);
  EXPECT_EQ(p.Vrni<float>(3688 + 12), 200.0f);
  EXPECT_EQ(p.Vrni<uint8_t>(4020), 2);

  RNaboriDifonov nabori;
  ASSERT_EQ(PreberiNaboreDifonov(d, nabori), 0);
  ASSERT_EQ(nabori.VrniStevilo(), 1u);
  EXPECT_EQ(nabori[0].frekvenca, 16000u);
  const auto &zapisi = nabori[0].zapisi;
  // 29 x 29 = 841 base pairs and the two variant records.
  ASSERT_EQ(zapisi.VrniStevilo(), 843u);
  std::set<std::pair<int, int>> pari;
  for (size_t i = 0; i < zapisi.VrniStevilo(); ++i) {
    const T_ORASIGDIFONDAT &z = zapisi[i];
    pari.insert({VrniOsnovniFonem(z.levi), VrniOsnovniFonem(z.desni)});
    for (bool desni : {false, true}) {
      ROraElZvokFonemaDi::T_POLOVICA del;
      ASSERT_EQ(PreberiDelDifona(d, z, desni, del), 0);
      T_ORAFONEM k = desni ? z.desni : z.levi;
      if (k == FONEM_PREMOR) {
        EXPECT_EQ(del.vzorci.VrniStevilo(), 0u);
      } else if (del.oznake.VrniStevilo()) {
        ASSERT_EQ(del.oznake.VrniStevilo(), 4u);
        // Record 842 must show 1842 at its left epochs and 2842 at its right ones.
        for (uint64_t m : del.oznake) EXPECT_EQ(del.vzorci[m], (desni ? 2000 : 1000) + static_cast<int>(i));
        // 400 samples at period 100, and 640 for the one left part with period 160.
        EXPECT_EQ(del.vzorci.VrniStevilo(), 4 * static_cast<size_t>(del.perioda));
      } else {
        EXPECT_EQ(del.vzorci.VrniStevilo(), 400u);
        EXPECT_EQ(del.perioda, 0.0f);
      }
    }
  }
  // Two fewer than the records: the variants at the end fold onto pairs already there.
  EXPECT_EQ(pari.size(), 841u);
  EXPECT_EQ(zapisi[841].levi, 2);
  EXPECT_EQ(zapisi[842].levi, 3);
  EXPECT_EQ(zapisi[842].periodaLevega, 160.0f);
  EXPECT_EQ(zapisi[0].levi, 1);
  // The second base code is 4, because 2 and 3 are variants of 1.
  EXPECT_EQ(zapisi[1].desni, 4);

  // Two builds give the same bytes.
  RPomDatoteka a, b;
  ZgradiSinteticniGlas(a);
  ZgradiSinteticniGlas(b);
  // Equal sizes are required first, so memcmp stays inside both buffers.
  ASSERT_EQ(a.VrniVelikost(), b.VrniVelikost());
  EXPECT_EQ(std::memcmp(a.VrniPodatke(), b.VrniPodatke(), static_cast<size_t>(a.VrniVelikost())), 0);
}

TEST(SinteticniPosnetki, TwoKeysInThreeRecordings) {
  RMedFizDatoteka d;
  ASSERT_EQ(OdpriDatotekoGlasu(d, RNizU(ORATEL_SYNTHETIC_RECORDINGS, SIZE_MAX, 65001).VrniNiz()), 0);
  RPosnetki posnetki;
  T_ORAFORMAT format;
  ASSERT_EQ(PreberiPosnetkeDatoteke(d, posnetki, &format), 0);
  EXPECT_EQ(format.frekvenca, 16000u);
  ASSERT_EQ(posnetki.VrniStevilo(), 3u);
  // Equal although their pulse heights differ by 200, so the comparison goes by the key and not by
  // the audio.
  EXPECT_EQ(posnetki[0].Primerjaj(posnetki[2]), 0);
  EXPECT_NE(posnetki[0].Primerjaj(posnetki[1]), 0);
  EXPECT_EQ(posnetki[0].VrniStevilo(), 1u + 2 * 10);
  // Every phoneme is followed by its audio; voiced ones with six epochs.
  const ROraElFonem *fonem = nullptr;
  // Skips the sentence start. `fonem` holds a phoneme that still waits for its audio: a second
  // phoneme in a row, or audio without a phoneme, fails.
  for (auto *v = posnetki[1].VrniPrvo()->naslednje; v; v = v->naslednje) {
    if (auto *f = dynamic_cast<const ROraElFonem *>(v->vrednost)) {
      EXPECT_EQ(fonem, nullptr);
      fonem = f;
      continue;
    }
    auto *z = dynamic_cast<const ROraElZvokFonema *>(v->vrednost);
    ASSERT_NE(z, nullptr);
    ASSERT_NE(fonem, nullptr);
    if (fonem->koda == FONEM_PREMOR) {
      EXPECT_EQ(z->vzorci.VrniStevilo(), 0u);
      EXPECT_EQ(fonem->trajanje, 100.0f);
    } else if (fonem->f0 > 0) {
      ASSERT_EQ(z->oznake.VrniStevilo(), 6u);
      // The start position is the phoneme's index in the key, so the phoneme at index 3 of
      // recording 1 has pulses of 1103.
      EXPECT_EQ(z->vzorci[z->oznake[0]], 1000 + 100 + static_cast<int>(fonem->polozaj.zacetek));
    } else {
      EXPECT_EQ(z->vzorci.VrniStevilo(), 1280u);
    }
    fonem = nullptr;
  }
}
