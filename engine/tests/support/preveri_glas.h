// Reads a voice or pre-recordings file with every reader of the engine and
// checks what they accept; for the mutation tests (and a fuzz target).
#pragma once

#include <gtest/gtest.h>

#include "base/tokovi/pomdatoteka.h"
#include "engine/interface/status.h"
#include "engine/model/elementi/zvocni.h"
#include "engine/model/glas/glas.h"

namespace testni {

// True when a status is one the readers may give for damaged data.
inline bool JeDovoljenoStanje(int32_t s) {
  return s == 0 || s == ORA_E_NI_BLOKA || s == ORA_E_POKVARJENA_DATOTEKA || s == NAPAKA_KONECPODATKOV;
}

// Every reader over the bytes: only statuses come back, and whatever a
// reader accepts holds what the stages rely on.
inline void PreberiVse(const void *podatki, size_t n) {
  RPomDatoteka d(const_cast<void *>(podatki), n, false);
  T_ORAPROZODIJA p;
  int32_t s = PreberiProzodijoGlasu(d, p);
  EXPECT_TRUE(s == 0 || s == ORA_E_NI_BLOKA) << std::hex << s;

  RNaboriDifonov nabori;
  s = PreberiNaboreDifonov(d, nabori);
  EXPECT_TRUE(JeDovoljenoStanje(s)) << std::hex << s;
  if (s == 0) {
    EXPECT_GT(nabori.VrniStevilo(), 0u);
    for (size_t i = 0; i < nabori.VrniStevilo(); ++i)
      for (const T_ORASIGDIFONDAT &z : nabori[i].zapisi)
        for (bool desni : {false, true}) {
          ROraElZvokFonemaDi::T_POLOVICA del;
          ASSERT_EQ(PreberiDelDifona(d, z, desni, del), 0);
          size_t k = del.oznake.VrniStevilo();
          EXPECT_TRUE(k == 0 ? del.perioda == 0 : k >= 2 && del.perioda > 0);
          for (size_t j = 0; j < k; ++j) {
            EXPECT_LT(del.oznake[j], del.vzorci.VrniStevilo());
            if (j) {
              EXPECT_GT(del.oznake[j], del.oznake[j - 1]);
            }
          }
        }
  } else {
    EXPECT_EQ(nabori.VrniStevilo(), 0u);
  }

  RPosnetki posnetki;
  s = PreberiPosnetkeDatoteke(d, posnetki);
  EXPECT_TRUE(s == 0 || s == ORA_E_POKVARJENA_DATOTEKA) << std::hex << s;
  for (size_t i = 0; i < posnetki.VrniStevilo(); ++i)
    for (auto *v = posnetki[i].VrniPrvo(); v; v = v->naslednje)
      if (auto *z = dynamic_cast<const ROraElZvokFonema *>(v->vrednost)) {
        size_t k = z->oznake.VrniStevilo();
        EXPECT_TRUE(k == 0 || (k >= 2 && z->perioda > 0));
        for (size_t j = 0; j < k; ++j) EXPECT_LT(z->oznake[j], z->vzorci.VrniStevilo());
      }
}

}  // namespace testni
