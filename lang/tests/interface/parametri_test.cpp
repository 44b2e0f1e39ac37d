// The settings layer of every handle and its C-level setters.
#include "lang/interface/parametri.h"

#include <gtest/gtest.h>

#include <vector>

#include "base/jedro/status.h"
#include "lang/interface/zagon.h"
#include "lang/tests/support/pomoc.h"

namespace {

// Checks the parameter block that a new RTJTNastavitve handle carries and the C functions that
// change it. SetUp initialises the library first, because a handle takes its paths from the
// library's getters when it is built; TearDown stops the library and then detaches the shared
// data. The setters write either to the handle itself or to its block, and the progress indicator
// reached through the block passes its questions to the callback set on the handle.
class NastavitveRocaja : public ::testing::Test {
 protected:
  void SetUp() override {
    pomoc::SkupniPodatki::Namesti(0);
    ASSERT_EQ(TJTInicializiraj(nullptr, u"/z/", nullptr, u"/s/", u"/u/", 1, 1), 0);
  }
  void TearDown() override {
    pomoc::UstaviVse();
    NastaviSkupnePodatkeTJT(nullptr);
  }
};

TEST_F(NastavitveRocaja, TheBlockOfANewHandle) {
  RTJTNastavitve h;
  const T_TJTPARAMETRI &p = h.nastavitve;
  EXPECT_EQ(p.velikost, sizeof(T_TJTPARAMETRI));
  EXPECT_EQ(p.potZbirke, VrniPotZbirkeTJT());
  EXPECT_EQ(p.potSkupnegaSlovarja, VrniPotSkupnegaSlovarjaTJT());
  EXPECT_EQ(p.potUporabnikovegaSlovarja, VrniPotUporabnikovegaSlovarjaTJT());
  EXPECT_EQ(p.dodatniSlovar, 1u);
  EXPECT_EQ(p.slovarVPomnilniku, 0u);  // only the shared load gets it
  EXPECT_EQ(p.rocaj, 1u);
  // The block points into its own handle, so this pointer is good only while the handle stays
  // alive at the same address.
  EXPECT_EQ(p.napredek, &h.napredek);
  EXPECT_EQ(p.lokalizacijaVira, nullptr);
  EXPECT_EQ(p.uporabniskaVrednost, 0u);
  EXPECT_EQ(TJTVrniLokalizacijoVira(&h), nullptr);
  EXPECT_EQ(TJTVrniLokalizacijoCilja(&h), nullptr);
  EXPECT_EQ(h.globinaAnalize, 0);
  // The handle owns the locales its collection puts into the block.
  h.nastavitve.lokalizacijaVira = _create_locale(LC_ALL, "Slovenian_Slovenia.1250");
  // The target field gets a locale of its own: with one pointer in both fields, the handle would
  // own the same locale twice.
  h.nastavitve.lokalizacijaCilja = _create_locale(LC_ALL, "Slovenian_Slovenia.1250");
}

TEST_F(NastavitveRocaja, LevelsSetTheNineSwitches) {
  // Levels 3 and 4 give the same nine values, and 7, 0 and -1 clear them all, so an unknown level
  // is not an error but switches everything off.
  struct {
    int raven;
    std::vector<int32_t> stikala;
  } primeri[] = {
      {1, {2, 0, 2, 0, 0, 0, 0, 0, 0}},  {2, {2, 0, 2, 0, 2, 0, 0, 0, 0}}, {3, {2, 2, 2, 2, 2, 2, 0, 0, 1}},
      {4, {2, 2, 2, 2, 2, 2, 0, 0, 1}},  {7, {0, 0, 0, 0, 0, 0, 0, 0, 0}}, {0, {0, 0, 0, 0, 0, 0, 0, 0, 0}},
      {-1, {0, 0, 0, 0, 0, 0, 0, 0, 0}},
  };
  RTJTNastavitve h;
  for (auto &p : primeri) {
    // Level 4 leaves seven of the nine switches non-zero. Level 1 must therefore write its zeros
    // as well, for instance take the second switch from 2 back to 0.
    TJTNastaviRaven(&h, 4);  // every level starts from another
    TJTNastaviRaven(&h, p.raven);
    EXPECT_EQ(std::vector<int32_t>(h.nastavitve.ravni, h.nastavitve.ravni + TJT_STEVILO_RAVNI), p.stikala)
        << p.raven;
  }
  // A null handle has to be tolerated; the call only needs to return.
  TJTNastaviRaven(nullptr, 1);
}

TEST_F(NastavitveRocaja, OptionsAreStoredAsGiven) {
  RTJTNastavitve h;
  EXPECT_EQ(TJTNastaviGlobinoAnalize(&h, 3), 0);
  // No range is enforced: the negative value is kept as it is.
  EXPECT_EQ(TJTNastaviMoznostAnalize(&h, -5), 0);
  EXPECT_EQ(TJTNastaviMoznostiRazclembe(&h, 0x123), 0);
  EXPECT_EQ(TJTNastaviStikaloRazclembe(&h, 9), 0);
  EXPECT_EQ(h.globinaAnalize, 3);
  EXPECT_EQ(h.moznostAnalize, -5);
  EXPECT_EQ(h.nastavitve.moznostiRazclembe, 0x123);
  EXPECT_EQ(h.nastavitve.stikaloRazclembe, 9);
  // Only 1 switches it on. 2 gives 0, so the argument is compared with 1 and not tested for being
  // non-zero.
  for (auto [vklopi, stikalo] : {std::pair{1, 1}, std::pair{2, 0}, std::pair{0, 0}}) {
    EXPECT_EQ(TJTVklopiStikaloRazclembe(&h, vklopi), 0);
    EXPECT_EQ(h.nastavitve.stikaloRazclembe, stikalo) << vklopi;
  }
  // Bits already set must survive: 1 adds 0x10 and gives 0x111, 2 takes just that bit away again
  // and gives 0x101.
  h.nastavitve.zastavice = 0x101;
  EXPECT_EQ(TJTNastaviZastavicoRazclembe(&h, 1), 0);
  EXPECT_EQ(h.nastavitve.zastavice, 0x111u);
  EXPECT_EQ(TJTNastaviZastavicoRazclembe(&h, 2), 0);
  EXPECT_EQ(h.nastavitve.zastavice, 0x101u);

  for (int32_t s : {TJTNastaviGlobinoAnalize(nullptr, 1), TJTNastaviMoznostAnalize(nullptr, 1),
                    TJTNastaviMoznostiRazclembe(nullptr, 1), TJTNastaviStikaloRazclembe(nullptr, 1),
                    TJTVklopiStikaloRazclembe(nullptr, 1), TJTNastaviZastavicoRazclembe(nullptr, 1),
                    TJTNastaviPovratniKlic(nullptr, nullptr, 0)})
    EXPECT_EQ(s, NAPAKA_ARGUMENT);
  EXPECT_EQ(TJTVrniLokalizacijoVira(nullptr), nullptr);
}

// Keeps a copy of each record the callback receives, since the record itself belongs to the
// caller. The list is static because the callback is a plain function without an object, so a test
// has to clear it first. Setting the low bit of vrednost is the way to ask for a stop; the return
// value stays 0 throughout.
struct Klici {
  static inline std::vector<T_TJTNAPREDEK> zapisi;
  static int64_t Klic(T_TJTNAPREDEK *n) {
    zapisi.push_back(*n);
    if (n->koda == TJTNAPREDEK_PREKINITEV) n->vrednost |= 1;
    return 0;
  }
};

TEST_F(NastavitveRocaja, TheCallbackHearsTheHandlesIndicator) {
  RTJTNastavitve h;
  Klici::zapisi.clear();
  EXPECT_FALSE(h.nastavitve.napredek->JePrekinjeno());  // no callback yet
  // The two halves of the context differ, so a context cut to 32 bits would arrive as 0x55667788
  // and fail below.
  ASSERT_EQ(TJTNastaviPovratniKlic(&h, Klici::Klic, 0x1122334455667788u), 0);
  EXPECT_TRUE(h.nastavitve.napredek->JePrekinjeno());
  ASSERT_EQ(Klici::zapisi.size(), 1u);
  EXPECT_EQ(Klici::zapisi[0].koda, TJTNAPREDEK_PREKINITEV);
  EXPECT_EQ(Klici::zapisi[0].kontekst, 0x1122334455667788u);
  ASSERT_EQ(TJTNastaviPovratniKlic(&h, nullptr, 0), 0);
  // After the callback is taken away the earlier stop request no longer counts: the answer is
  // asked for anew at each call and is not remembered. The list staying at one entry shows that
  // the old callback was not called.
  EXPECT_FALSE(h.nastavitve.napredek->JePrekinjeno());
  EXPECT_EQ(Klici::zapisi.size(), 1u);
}

}  // namespace
