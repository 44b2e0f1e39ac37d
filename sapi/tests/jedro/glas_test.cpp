// The engine object's voice: what a token's values load, what a failure
// or a second token leaves, and the output format that follows.
#include <gtest/gtest.h>

#include <fstream>

#include "base/tokovi/pomdatoteka.h"
#include "engine/tests/support/pomocsinteze.h"
#include "sapi/tests/jedro/pomoc.h"
#include "testsupport/temp_folder.h"

using namespace jedro_test;
using oratel_test::RLazniZeton;

namespace {

// A diphone voice with a prosody block and a set at each rate.
std::u16string GlasZNabori(const oratel_test::TempFolder &mapa, std::initializer_list<uint32_t> frekvence) {
  RPomDatoteka d;
  RPisecGlasu pisec(d);
  T_ORAPROZODIJA p;
  p.Nastavi<float>(0, 1.0f);
  pisec.PisiProzodijo(p);
  // Each rate writes its format ahead of its diphones, so two rates give the generator two sets.
  // The single diphone is enough, as these tests ask about rates and not about sound.
  for (uint32_t hz : frekvence) {
    const T_ORADIFON difon = sinteza_test::Difon(FONEM_PREMOR, 1, 100);
    pisec.PisiFormat(hz);
    pisec.PisiDifone(&difon, 1);
  }
  // The file lies in the caller's folder, so that folder has to stay until the token has been set.
  const std::string pot = mapa / "nabori.tnv";
  // The stream is a temporary that closes at the end of this statement, so the file is complete
  // before its path is handed out.
  std::ofstream(pot, std::ios::binary)
      .write(static_cast<const char *>(d.VrniPodatke()), static_cast<std::streamsize>(d.VrniVelikost()));
  return Utf8ToUtf16(pot);
}

struct T_FORMAT {
  HRESULT hr;
  GUID id;
  WAVEFORMATEX f;
};

// The engine allocates the format with the COM allocator and the caller has to free it. Copying it
// first lets the tests read the fields without owning the block. If the call fails and gives no
// block, f stays null, which CoTaskMemFree accepts, and the copied fields stay zero.
T_FORMAT IzhodniFormat(ISpTTSEngine *motor, const WAVEFORMATEX *ciljni) {
  T_FORMAT izid{};
  WAVEFORMATEX *f = nullptr;
  izid.hr = motor->GetOutputFormat(&SPDFID_WaveFormatEx, ciljni, &izid.id, &f);
  if (f) izid.f = *f;
  CoTaskMemFree(f);
  return izid;
}

}  // namespace

TEST_F(Jedro, TheTokenIsKeptOnceAndHandedOutCounted) {
  ISpObjectWithToken *z = nullptr;
  ASSERT_EQ(motor_->QueryInterface(IID_ISpObjectWithToken, reinterpret_cast<void **>(&z)), S_OK);
  // A pointer that is neither null nor valid, so the check below proves that the call clears the
  // output when there is no token.
  ISpObjectToken *dan = reinterpret_cast<ISpObjectToken *>(1);
  EXPECT_EQ(z->GetObjectToken(&dan), S_FALSE);
  EXPECT_EQ(dan, nullptr);
  EXPECT_EQ(z->GetObjectToken(nullptr), E_POINTER);
  EXPECT_EQ(z->SetObjectToken(nullptr), E_INVALIDARG);
  // The refused null must not count as a token.
  EXPECT_EQ(z->GetObjectToken(&dan), S_FALSE);

  ASSERT_EQ(z->SetObjectToken(&DifonskiZeton()), S_OK);
  // One reference is the test's own and the second is the engine's; GetObjectToken adds a third
  // for the caller.
  EXPECT_EQ(zeton_.Reference(), 2u);
  ASSERT_EQ(z->GetObjectToken(&dan), S_OK);
  EXPECT_EQ(dan, &zeton_);
  EXPECT_EQ(zeton_.Reference(), 3u);
  dan->Release();
  z->Release();
  motor_->Release();
  motor_ = nullptr;
  // The engine gives its reference back when it is destroyed, which needs both z and motor_
  // released first.
  EXPECT_EQ(zeton_.Reference(), 1u);
}

// The error code alone does not tell the whole result: the second token's voice is loaded, yet the
// first token stays the one handed out. Values that the second token lacks keep their earlier
// setting.
TEST_F(Jedro, ASecondTokenChangesTheVoiceAndIsRefused) {
  oratel_test::TempFolder mapa;
  zeton_.ZapisiNiz(u"TNV", SinteticniGlas());
  zeton_.ZapisiDWORD(u"Ojacitev", 80);
  ASSERT_EQ(jedro_->SetObjectToken(&zeton_), S_OK);
  // The value is in percent, so 80 becomes a factor of 0.8.
  EXPECT_FLOAT_EQ(jedro_->VrniStopnjeGlasu().VrniGlasnost().VrniOjacitev(), 0.8f);
  EXPECT_EQ(IzhodniFormat(motor_, nullptr).f.nSamplesPerSec, 16000u);

  // No gain: the gain stays as it was.
  RLazniZeton drugi(u"Software\\Test\\Drugi");
  drugi.ZapisiNiz(u"TNV", GlasZNabori(mapa, {22050, 44100}));
  EXPECT_EQ(jedro_->SetObjectToken(&drugi), SPERR_ALREADY_INITIALIZED);
  // A refused token gets no lasting reference; only the test's own is left.
  EXPECT_EQ(drugi.Reference(), 1u);
  EXPECT_FLOAT_EQ(jedro_->VrniStopnjeGlasu().VrniGlasnost().VrniOjacitev(), 0.8f);
  // The sets at 22050 and 44100 come from the second file, so the voice was replaced.
  EXPECT_EQ(jedro_->VrniStopnjeGlasu().VrniGenerator().VrniSteviloNaborov(), 2u);
  ISpObjectToken *dan = nullptr;
  ASSERT_EQ(jedro_->GetObjectToken(&dan), S_OK);
  EXPECT_EQ(dan, &zeton_);
  dan->Release();
}

TEST_F(Jedro, TheOutputFormatIsTheVoicesChoiceForTheRateAskedFor) {
  oratel_test::TempFolder mapa;
  zeton_.ZapisiNiz(u"TNV", GlasZNabori(mapa, {22050, 44100}));
  ASSERT_EQ(jedro_->SetObjectToken(&zeton_), S_OK);
  const WAVEFORMATEX c22 = Format(22050), c8 = Format(8000, 2, 8);
  struct Primer {
    const WAVEFORMATEX *ciljni;
    DWORD hz;
  } primeri[] = {
      {nullptr, static_cast<DWORD>(jedro_->VrniStopnjeGlasu().VrniGenerator().VrniFrekvencoVzorcenja(16000))},
      {&c22, 22050},
      // Only the rate of the target counts.
      {&c8, static_cast<DWORD>(jedro_->VrniStopnjeGlasu().VrniGenerator().VrniFrekvencoVzorcenja(8000))}};
  // The expected rates come from the same generator that the engine asks, so this fixes one of
  // them by number: with sets at 22050 and 44100, the default request of 16000 gives 44100.
  ASSERT_EQ(primeri[0].hz, 44100u);
  for (const Primer &p : primeri) {
    T_FORMAT f = IzhodniFormat(motor_, p.ciljni);
    ASSERT_EQ(f.hr, S_OK);
    EXPECT_TRUE(IsEqualGUID(f.id, SPDFID_WaveFormatEx));
    EXPECT_EQ(f.f.wFormatTag, WAVE_FORMAT_PCM);
    EXPECT_EQ(f.f.nChannels, 1);
    EXPECT_EQ(f.f.nSamplesPerSec, p.hz);
    // One channel of 16 bits takes 2 bytes a sample, so 22050 Hz gives 44100 bytes a second, also
    // when the target asked for another layout.
    EXPECT_EQ(f.f.nAvgBytesPerSec, p.hz * 2);
    EXPECT_EQ(f.f.nBlockAlign, 2);
    EXPECT_EQ(f.f.wBitsPerSample, 16);
    EXPECT_EQ(f.f.cbSize, 0);
  }
  GUID id;
  WAVEFORMATEX *f = nullptr;
  // Both output pointers are required, and leaving out either one is an error.
  EXPECT_EQ(motor_->GetOutputFormat(nullptr, nullptr, nullptr, &f), E_INVALIDARG);
  EXPECT_EQ(motor_->GetOutputFormat(nullptr, nullptr, &id, nullptr), E_INVALIDARG);
}

// With no sets to choose from, the requested rate passes through, and 16000 is used when there is
// no target.
TEST_F(Jedro, WithoutAVoiceTheFormatIsTheRateAskedFor) {
  const WAVEFORMATEX c = Format(11025);
  EXPECT_EQ(IzhodniFormat(motor_, &c).f.nSamplesPerSec, 11025u);
  EXPECT_EQ(IzhodniFormat(motor_, nullptr).f.nSamplesPerSec, 16000u);
}

TEST_F(Jedro, AVoiceThatDoesNotLoadKeepsNoToken) {
  oratel_test::TempFolder mapa;
  struct Primer {
    const char16_t *vrednost;
    std::u16string pot;
    HRESULT izid;
  } primeri[] = {
      {u"TNV", u"/nikjer/glas.tnv", ORAMS_E_GLAS_PROZODIJE},
      {u"POS", u"/nikjer/glas.eno", ORAMS_E_DATOTEKA_PREDPOSNETKOV},
      // The plug-in is not loaded.
      {u"LRT", u"/nikjer/glas.lrt", ORAMS_E_GLAS_HMM},
  };
  // All rows use the same engine object. A token kept after a failure would show in the next row,
  // both in GetObjectToken and in the result of SetObjectToken.
  for (const Primer &p : primeri) {
    RLazniZeton z(u"Software\\Test\\" + std::u16string(p.vrednost));
    z.ZapisiNiz(p.vrednost, p.pot);
    EXPECT_EQ(jedro_->SetObjectToken(&z), p.izid);
    EXPECT_EQ(z.Reference(), 1u);
    ISpObjectToken *dan = nullptr;
    EXPECT_EQ(jedro_->GetObjectToken(&dan), S_FALSE);
  }
  // The prosody stage reads a block the generator has no set for.
  T_ORAPROZODIJA p;
  // With only a prosody block in the file, the first stage succeeds and the load fails later, so a
  // half-loaded voice must not keep its token either.
  p.Nastavi<float>(0, 1.0f);
  RPomDatoteka d;
  RPisecGlasu(d).PisiProzodijo(p);
  const std::string pot = mapa / "brez.tnv";
  std::ofstream(pot, std::ios::binary)
      .write(static_cast<const char *>(d.VrniPodatke()), static_cast<std::streamsize>(d.VrniVelikost()));
  zeton_.ZapisiNiz(u"TNV", Utf8ToUtf16(pot));
  EXPECT_EQ(jedro_->SetObjectToken(&zeton_), ORAMS_E_GLAS_GENERATORJA);
  // A token with none of the values loads nothing and is kept.
  RLazniZeton prazen(u"Software\\Test\\Prazen");
  // S_OK here, and not SPERR_ALREADY_INITIALIZED, also shows that the four failures above left the
  // object without a token.
  EXPECT_EQ(jedro_->SetObjectToken(&prazen), S_OK);
  EXPECT_FALSE(jedro_->JeHMM());
  // The object goes before its token.
  motor_->Release();
  motor_ = nullptr;
  EXPECT_EQ(prazen.Reference(), 1u);
}

TEST_F(JedroHMM, AnHMMVoiceTakesItsSpeedAndAnnouncesItsOwnRate) {
  zeton_.ZapisiNiz(u"LRT", u"/nikjer/glas.lrt");
  zeton_.ZapisiDWORD(u"Hitrost", 150);
  // The path leads to no real file; under this fixture the load succeeds all the same, while the
  // Jedro fixture answers such a path with ORAMS_E_GLAS_HMM.
  ASSERT_EQ(jedro_->SetObjectToken(&zeton_), S_OK);
  EXPECT_TRUE(jedro_->JeHMM());
  // Speed is in percent too: 150 becomes 1.5.
  EXPECT_FLOAT_EQ(jedro_->VrniStopnjeGlasu().VrniSintetizator().VrniHitrostGlasu(), 1.5f);
  // The stand-in's voice is at 32 kHz, whatever is asked for.
  const WAVEFORMATEX c = Format(16000);
  EXPECT_EQ(IzhodniFormat(motor_, &c).f.nSamplesPerSec, 32000u);

  // A speed of 0 or none keeps the one there was; a diphone voice then
  // clears the HMM flag.
  RLazniZeton drugi(u"Software\\Test\\Drugi");
  drugi.ZapisiNiz(u"LRT", u"/nikjer/drugi.lrt");
  drugi.ZapisiDWORD(u"Hitrost", 0);
  EXPECT_EQ(jedro_->SetObjectToken(&drugi), SPERR_ALREADY_INITIALIZED);
  EXPECT_FLOAT_EQ(jedro_->VrniStopnjeGlasu().VrniSintetizator().VrniHitrostGlasu(), 1.5f);
  RLazniZeton tretji(u"Software\\Test\\Tretji");
  tretji.ZapisiNiz(u"TNV", SinteticniGlas());
  EXPECT_EQ(jedro_->SetObjectToken(&tretji), SPERR_ALREADY_INITIALIZED);
  EXPECT_FALSE(jedro_->JeHMM());
  // The same request that gave 32000 now follows the diphone voice, so the format depends on the
  // voice loaded last and not on the token that was kept.
  EXPECT_EQ(IzhodniFormat(motor_, &c).f.nSamplesPerSec, 16000u);
}
