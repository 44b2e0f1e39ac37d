// The engine's shared start-up and shutdown: the library's settings from the
// registry store or a caller's folder, the FFT tables and the locale, and
// nothing left started after a shutdown.
#include "engine/interface/zagon.h"

#include <gtest/gtest.h>

#include <string>

#include "base/nastavitve/register.h"
#include "engine/model/dsp/fft.h"
#include "engine/model/jezik/knjiznica.h"
#include "lang/interface/analizator.h"
#include "lang/interface/status.h"
#include "lang/interface/zagon.h"
#include "testsupport/registry_sandbox.h"

namespace {

std::u16string Niz(const char16_t *s) { return s ? std::u16string(s) : std::u16string(u"(null)"); }

class ZagonStroja : public ::testing::Test {
 protected:
  void TearDown() override { KoncajStroj(); }
  oratel_test::RegistrySandbox register_;
};

}  // namespace

TEST_F(ZagonStroja, StartsTheLibraryOnTheGivenFolderAndStopsEverything) {
  ASSERT_EQ(ZacniStroj(nullptr, u"/nowhere/Podatki"), 0);
  EXPECT_TRUE(JeZagnanaTJT());
  // The folder gets its '/', as the stages' default file names need.
  EXPECT_EQ(Niz(VrniPotZbirkeTJT()), u"/nowhere/Podatki/");
  ASSERT_NE(VrniNastavitveTJT(), nullptr);
  EXPECT_EQ(Niz(VrniNastavitveTJT()->potZbirke), u"/nowhere/Podatki/");
  EXPECT_EQ(VrniTabeleFFT().stevec, 1u);
  EXPECT_EQ(VrniTabeleFFT().n, VELIKOST_FFT);
  EXPECT_NE(VrniLokalizacijoSlovenscine(), nullptr);
  // No collection there: the start said nothing, the first handle tells.
  RTJTAnalizator *h = nullptr;
  EXPECT_EQ(TJTUstvariAnalizator(&h, &PAR_SLOVENSCINE), NAPAKA_TJT_ZBIRKA);
  EXPECT_EQ(h, nullptr);
  // A second start is the same start.
  EXPECT_EQ(ZacniStroj(nullptr, u"/elsewhere/"), 0);
  EXPECT_EQ(Niz(VrniPotZbirkeTJT()), u"/nowhere/Podatki/");
  EXPECT_EQ(VrniTabeleFFT().stevec, 1u);

  EXPECT_EQ(KoncajStroj(), 0);
  EXPECT_FALSE(JeZagnanaTJT());
  EXPECT_EQ(VrniTabeleFFT().stevec, 0u);
  EXPECT_EQ(VrniLokalizacijoSlovenscine(), nullptr);
  EXPECT_EQ(VrniNastavitveTJT(), nullptr);
  // A shutdown with nothing started changes nothing.
  EXPECT_EQ(KoncajStroj(), 0);
  EXPECT_EQ(TJTZakljuci(), OPOMBA_TJT_NEZAGNANA);
}

TEST_F(ZagonStroja, WithoutAFolderTheSettingsOfTheRegistryStoreHold) {
  RRegister kljuc;
  ASSERT_EQ(kljuc.Ustvari(HKEY_LOCAL_MACHINE, KLJUC_NASTAVITEV_TJT, KEY_ALL_ACCESS), 0);
  ASSERT_EQ(kljuc.ZapisiNiz(u"PotZbirke", u"/from/the/store/", false), 0);
  kljuc.Zapri();
  ASSERT_EQ(ZacniStroj(nullptr), 0);
  EXPECT_EQ(Niz(VrniPotZbirkeTJT()), u"/from/the/store/");
  EXPECT_EQ(Niz(VrniNastavitveTJT()->potZbirke), u"/from/the/store/");
  KoncajStroj();
  // A folder of the caller's own wins over the store.
  ASSERT_EQ(ZacniStroj(nullptr, u"/mine/"), 0);
  EXPECT_EQ(Niz(VrniPotZbirkeTJT()), u"/mine/");
}
