// Start and stop of the library: counted starts, paths, the shared load, several threads.
#include "lang/interface/zagon.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "lang/common/status.h"
#include "lang/interface/internal/poti.h"
#include "lang/tests/support/pomoc.h"

namespace {

using pomoc::SkupniPodatki;

std::u16string Niz(const char16_t *s) { return s ? std::u16string(s) : u"(null)"; }

class ZagonTJT : public ::testing::Test {
 protected:
  void SetUp() override { SkupniPodatki::Namesti(0); }
  void TearDown() override {
    pomoc::UstaviVse();
    NastaviSkupnePodatkeTJT(nullptr);
  }

  static size_t SteviloParov() {
    size_t n = 99;
    EXPECT_EQ(TJTVrniJezikovnePare(nullptr, &n), 0);
    return n;
  }
};

TEST_F(ZagonTJT, CountedStartsAndStops) {
  const T_TJTJEZIKOVNIPAR *pari = reinterpret_cast<const T_TJTJEZIKOVNIPAR *>(1);
  size_t n = 77;
  EXPECT_EQ(TJTVrniJezikovnePare(&pari, &n), NAPAKA_TJT_NEZAGNANA);
  EXPECT_EQ(pari, reinterpret_cast<const T_TJTJEZIKOVNIPAR *>(1));
  EXPECT_EQ(n, 77u);
  EXPECT_FALSE(JeZagnanaTJT());

  ASSERT_EQ(TJTInicializiraj(nullptr, nullptr, nullptr, nullptr, nullptr, 0, 0), 0);
  ASSERT_EQ(TJTInicializiraj(nullptr, u"/drugje/", nullptr, nullptr, nullptr, 1, 1), 0);
  EXPECT_EQ(SkupniPodatki::nalaganj, 1);
  ASSERT_EQ(TJTVrniJezikovnePare(&pari, &n), 0);
  ASSERT_EQ(n, 1u);
  EXPECT_TRUE(IsEqualGUID(pari[0].par, GUID_TJT_SLSL));
  EXPECT_EQ(pari[0].izvor, 0x0424);
  EXPECT_EQ(pari[0].cilj, 0x0424);
  ASSERT_NE(pari[0].lokalizacijaVira, nullptr);
  EXPECT_EQ(pari[0].lokalizacijaVira->codePage, 1250u);
  EXPECT_NE(pari[0].lokalizacijaCilja, nullptr);
  ASSERT_NE(VrniLokalizacijoTJT(), nullptr);
  EXPECT_EQ(VrniLokalizacijoTJT()->language, 0x0424);
  // The second start's arguments are ignored.
  EXPECT_EQ(Niz(VrniPotZbirkeTJT()), pomoc::ImenikPrograma());
  EXPECT_EQ(VrniDodatniSlovarTJT(), 0);

  EXPECT_EQ(TJTZakljuci(), 0);
  EXPECT_EQ(SteviloParov(), 1u);
  EXPECT_EQ(SkupniPodatki::sprostitev, 0);
  EXPECT_EQ(TJTZakljuci(), 0);
  EXPECT_EQ(SkupniPodatki::sprostitev, 1);
  EXPECT_EQ(TJTVrniJezikovnePare(&pari, &n), NAPAKA_TJT_NEZAGNANA);
  EXPECT_EQ(VrniPotZbirkeTJT(), nullptr);
  EXPECT_EQ(VrniLokalizacijoTJT(), nullptr);
  EXPECT_EQ(TJTZakljuci(), OPOMBA_TJT_NEZAGNANA);
  EXPECT_EQ(SkupniPodatki::sprostitev, 1);
}

TEST_F(ZagonTJT, PathsAndTheSharedLoadBlock) {
  ASSERT_EQ(TJTInicializiraj(nullptr, nullptr, nullptr, nullptr, nullptr, 1, 1), 0);
  std::u16string imenik = pomoc::ImenikPrograma();
  EXPECT_EQ(Niz(VrniPotZbirkeTJT()), imenik);
  EXPECT_EQ(Niz(VrniPotSlovarjaTJT()), imenik);
  EXPECT_EQ(Niz(VrniPotSkupnegaSlovarjaTJT()), imenik + u"Podatki/");
  EXPECT_EQ(Niz(VrniPotUporabnikovegaSlovarjaTJT()), imenik + u"Podatki/");
  EXPECT_EQ(VrniDodatniSlovarTJT(), 1);

  const T_TJTPARAMETRI &p = SkupniPodatki::zadnji;
  EXPECT_EQ(p.velikost, sizeof(T_TJTPARAMETRI));
  EXPECT_EQ(p.potZbirke, VrniPotZbirkeTJT());
  EXPECT_EQ(p.potSkupnegaSlovarja, VrniPotSkupnegaSlovarjaTJT());
  EXPECT_EQ(p.potUporabnikovegaSlovarja, VrniPotUporabnikovegaSlovarjaTJT());
  EXPECT_EQ(p.slovarVPomnilniku, 1u);
  EXPECT_EQ(p.dodatniSlovar, 1u);
  EXPECT_EQ(p.rocaj, 0u);
  for (int32_t r : p.ravni) EXPECT_EQ(r, 0);
  EXPECT_EQ(p.napredek, nullptr);
  EXPECT_EQ(p.lokalizacijaVira, nullptr);

  // Stopped and started again, the library takes the new arguments.
  ASSERT_EQ(TJTZakljuci(), 0);
  HMODULE modul = reinterpret_cast<HMODULE>(0x1234);
  ASSERT_EQ(TJTInicializiraj(modul, u"/c/", nullptr, nullptr, u"/u/", 0, 0), 0);
  EXPECT_EQ(TJTVrniModul(), modul);
  EXPECT_EQ(Niz(VrniPotZbirkeTJT()), u"/c/");
  EXPECT_EQ(Niz(VrniPotSlovarjaTJT()), u"/c/");
  EXPECT_EQ(Niz(VrniPotSkupnegaSlovarjaTJT()), u"/c/Podatki/");
  EXPECT_EQ(Niz(VrniPotUporabnikovegaSlovarjaTJT()), u"/u/");
  EXPECT_EQ(SkupniPodatki::nalaganj, 2);
}

TEST_F(ZagonTJT, AFailedLoadLeavesTheTableEmptyAndIsRetried) {
  SkupniPodatki::rezultat = -1;
  EXPECT_EQ(TJTInicializiraj(nullptr, nullptr, nullptr, nullptr, nullptr, 0, 0), 0);
  const T_TJTJEZIKOVNIPAR *pari = reinterpret_cast<const T_TJTJEZIKOVNIPAR *>(1);
  size_t n = 5;
  EXPECT_EQ(TJTVrniJezikovnePare(&pari, &n), 0);
  EXPECT_EQ(n, 0u);
  EXPECT_EQ(pari, nullptr);
  // The failed load is still released, so the next start loads again.
  EXPECT_EQ(TJTZakljuci(), 0);
  EXPECT_EQ(SkupniPodatki::sprostitev, 1);
  SkupniPodatki::rezultat = 0;
  EXPECT_EQ(TJTInicializiraj(nullptr, nullptr, nullptr, nullptr, nullptr, 0, 0), 0);
  EXPECT_EQ(SkupniPodatki::nalaganj, 2);
  EXPECT_EQ(SteviloParov(), 1u);
}

TEST_F(ZagonTJT, WithoutALoaderThereIsNoPair) {
  NastaviSkupnePodatkeTJT(nullptr);
  EXPECT_EQ(TJTInicializiraj(nullptr, nullptr, nullptr, nullptr, nullptr, 0, 0), 0);
  EXPECT_EQ(SteviloParov(), 0u);
  EXPECT_EQ(SkupniPodatki::nalaganj, 0);
  EXPECT_EQ(TJTZakljuci(), 0);
  EXPECT_EQ(SkupniPodatki::sprostitev, 0);
}

// A host may stop the library from an exit handler, after the library's own
// statics and the thread's records are gone: the handler, registered before
// the first start, still stops it (exit code 7; 8 when the stop failed).
TEST(ZagonTJTIzhod, TheLibraryStopsFromAnExitHandler) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        std::atexit([] { std::_Exit(TJTZakljuci() == 0 && !JeZagnanaTJT() ? 7 : 8); });
        SkupniPodatki::Namesti(0);
        if (TJTInicializiraj(nullptr, nullptr, nullptr, nullptr, nullptr, 0, 0) != 0) std::_Exit(9);
        std::exit(0);
      },
      ::testing::ExitedWithCode(7), "");
  // The same with the Slovenian pair's own loader, over a folder without
  // its collection: the failed load is released at the stop.
  EXPECT_EXIT(
      {
        std::atexit([] { std::_Exit(TJTZakljuci() == 0 && !JeZagnanaTJT() ? 7 : 8); });
        if (TJTInicializiraj(nullptr, u"/nonexistent-oratel/", nullptr, nullptr, nullptr, 0, 0) != 0)
          std::_Exit(9);
        std::exit(0);
      },
      ::testing::ExitedWithCode(7), "");
}

// Starts and stops from several threads at once: the load runs once per
// first start and is always matched by one release, and every thread sees
// the pair between its own start and stop.
TEST(ZagonTJTNiti, CountedStartAndStopFromSeveralThreads) {
  SkupniPodatki::Namesti(0);
  constexpr int kNiti = 8, kKrogov = 300;
  std::atomic<int> brezPara{0};
  std::vector<std::thread> niti;
  for (int i = 0; i < kNiti; ++i) {
    niti.emplace_back([&brezPara, i] {
      for (int k = 0; k < kKrogov; ++k) {
        TJTInicializiraj(nullptr, nullptr, nullptr, nullptr, nullptr, 0, static_cast<unsigned char>(i & 1));
        const T_TJTJEZIKOVNIPAR *pari = nullptr;
        size_t n = 0;
        if (TJTVrniJezikovnePare(&pari, &n) != 0 || n != 1 || !IsEqualGUID(pari[0].par, GUID_TJT_SLSL) ||
            !VrniPotZbirkeTJT())
          ++brezPara;
        TJTZakljuci();
      }
    });
  }
  for (auto &t : niti) t.join();
  EXPECT_EQ(brezPara, 0);
  EXPECT_FALSE(JeZagnanaTJT());
  EXPECT_EQ(TJTZakljuci(), OPOMBA_TJT_NEZAGNANA);
  EXPECT_GE(SkupniPodatki::nalaganj, 1);
  EXPECT_EQ(SkupniPodatki::nalaganj, SkupniPodatki::sprostitev);
  NastaviSkupnePodatkeTJT(nullptr);
}

}  // namespace
