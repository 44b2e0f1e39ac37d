// Speaks one sentence through a voice file with the generator, TD-PSOLA
// and the dynamic range control, and checks that a voice the readers accept
// gives a status, never a fault, and sound that holds together; for the
// tests of damaged voices and the voice file's fuzz target.
#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "base/tokovi/pomdatoteka.h"
#include "engine/stopnje/glasnost/glasnost.h"
#include "engine/stopnje/sinteza/generator.h"
#include "engine/stopnje/sinteza/tdpsola.h"

namespace testni {

namespace podrobno {
class ObvestilnikFrekvence : public ROraObvestilnik {
 public:
  explicit ObvestilnikFrekvence(int32_t f) : f_(f) {}
  int32_t VrniFrekvencoVzorcenja() override { return f_; }

 private:
  int32_t f_;
};

// A file of the bytes that this process alone uses; removed when it goes.
class ZacasnaDatoteka {
 public:
  ZacasnaDatoteka(const void *podatki, size_t n) {
    static std::atomic<unsigned> stevec{0};
    pot_ =
        (std::filesystem::temp_directory_path() /
         ("oratel-glas-" + std::to_string(std::random_device{}()) + "-" + std::to_string(stevec++) + ".tnv"))
            .string();
    std::ofstream(pot_, std::ios::binary)
        .write(static_cast<const char *>(podatki), static_cast<std::streamsize>(n));
  }
  ~ZacasnaDatoteka() {
    std::error_code e;
    std::filesystem::remove(pot_, e);
  }
  RNizU Pot() const { return RNizU(pot_.c_str(), SIZE_MAX, 65001); }

 private:
  std::string pot_;
};
}  // namespace podrobno

// `_ a b "a: k s _` at the rate of the voice's first set.
inline void GovoriGlas(const void *podatki, size_t n) {
  RPomDatoteka d(const_cast<void *>(podatki), n, false);
  RNaboriDifonov nabori;
  if (PreberiNaboreDifonov(d, nabori) != 0) return;
  podrobno::ZacasnaDatoteka datoteka(podatki, n);
  ROraStGenerator generator(datoteka.Pot().VrniNiz());
  ASSERT_EQ(generator.Inicializiraj(), 0) << "the generator refuses what the reader accepts";
  uint64_t f = nabori[0].frekvenca;
  podrobno::ObvestilnikFrekvence o(f >= 8000 && f <= 192000 ? static_cast<int32_t>(f) : 16000);
  ROraPoved p;
  p.raven = 3;
  const T_ORAFONEM fonemi[] = {61, 1, 4, 3, 30, 47, 61};
  for (size_t i = 0; i < sizeof fonemi / sizeof fonemi[0]; ++i) {
    auto *e = new ROraElFonem(fonemi[i], {i, i + 1});
    e->f0 = fonemi[i] == 61 ? 0 : 110 + 10 * static_cast<float>(i);
    e->trajanje = fonemi[i] == 61 ? 120 : 70;
    p.elementi.DodajElement(e);
  }
  int32_t s = generator.ZacniPoved(&p, &o);
  ASSERT_EQ(s, 0);
  s = generator.ObdelajPoved();
  if (s < 0) {
    EXPECT_TRUE(s == ORA_E_NI_DIFONA || s == ORA_E_POKVARJENA_DATOTEKA || s == NAPAKA_KONECPODATKOV)
        << std::hex << s;
    return;
  }
  ROraStTDPSOLA<ROraStTDPSOLAPer4, ROraStTDPSOLANPer1> psola;
  ROraStGlasnostDRC drc;
  ASSERT_EQ(psola.Inicializiraj(), 0);
  ASSERT_EQ(psola.ZacniPoved(&p, &o), 0);
  ASSERT_EQ(psola.ObdelajPoved(), 0);
  ASSERT_EQ(drc.ZacniPoved(&p, &o), 0);
  ASSERT_EQ(drc.ObdelajPoved(), 0);
  // Every phoneme is followed by its sound, whose epochs lie inside it.
  size_t zvokov = 0;
  for (auto *v = p.elementi.VrniPrvo(); v; v = v->naslednje) {
    EXPECT_EQ(dynamic_cast<ROraElZvokFonemaDi *>(v->vrednost), nullptr);
    auto *z = dynamic_cast<ROraElZvokFonema *>(v->vrednost);
    if (!z) continue;
    ++zvokov;
    EXPECT_TRUE(dynamic_cast<ROraElFonem *>(v->prejsnje->vrednost));
    for (size_t j = 0; j < z->oznake.VrniStevilo(); ++j) {
      EXPECT_LT(z->oznake[j], z->vzorci.VrniStevilo());
      if (j) {
        EXPECT_GT(z->oznake[j], z->oznake[j - 1]);
      }
    }
  }
  EXPECT_EQ(zvokov, sizeof fonemi / sizeof fonemi[0]);
  EXPECT_EQ(p.raven, 5);
}

}  // namespace testni
