// The engine library as the speech API meets it, with the Slovenian
// collection and the Tonovec voice the build makes: created through the
// registry store from a folder without the HMM plug-in, it speaks a fixed
// text to a scripted site; with the plug-in next to it, the HMM voice made
// from festvox-us-slt-hts speaks it at that voice's rate. These tests fail, never skip, when the data is
// missing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/codepage.h"
#include "platform/module.h"
#include "sapi/jedro/prekrivanja.h"
#include "sapi/jedro/rezultati.h"
#include "sapi/modul/identitete.h"
#include "sapi/tests/support/fragmenti.h"
#include "sapi/tests/support/lazna_stran.h"
#include "sapi/tests/support/lazni_zeton.h"
#include "sapi/tests/support/shramba.h"
#include "testsupport/registry_sandbox.h"

namespace {

namespace fs = std::filesystem;
using oratel_test::RLaznaStran;
using oratel_test::RLazniZeton;

class OraMSPodatki : public ::testing::Test {
 protected:
  void SetUp() override { Registriraj(false); }
  // The module alone in a folder, or with the plug-in next to it.
  void Registriraj(bool zVticnikom) {
    ASSERT_TRUE(sandbox_.Ok());
    ASSERT_TRUE(fs::exists(fs::path(ORATEL_PODATKI) / "LRSLSL.TPZ")) << "the collection is missing";
    ASSERT_TRUE(fs::exists(fs::path(ORATEL_PODATKI) / "Tonovec.tnv"))
        << "the voice (festvox-czech-ph) is missing";
    oratel_test::ZapisiNiz(HKEY_LOCAL_MACHINE, u"SOFTWARE\\Tavelo\\Oratel\\TJTOdj", u"PotZbirke",
                           Utf8ToUtf16(std::string(ORATEL_PODATKI) + "/"));
    const fs::path imenik = fs::path(sandbox_.Folder().Path()) / (zVticnikom ? "hmm" : "orams");
    fs::create_directories(imenik);
    modul_ = imenik / "libOraMS.so";
    fs::copy_file(ORATEL_ORAMS, modul_);
    if (zVticnikom)
      fs::copy_file(fs::path(ORATEL_ORAMS).parent_path() / "libOratelSi.so", imenik / "libOratelSi.so");
    HMODULE h = LoadLibraryA(modul_.c_str());
    ASSERT_NE(h, nullptr);
    auto registriraj = reinterpret_cast<DllRegisterServerFn>(GetProcAddress(h, "DllRegisterServer"));
    ASSERT_EQ(registriraj(), S_OK);
    FreeLibrary(h);
  }
  void TearDown() override {
    Sprosti();
    CoFreeUnusedLibraries();
  }

  // The engine object through the store.
  void Ustvari() {
    ASSERT_EQ(CoCreateInstance(CLSID_Jedro, nullptr, CLSCTX_INPROC_SERVER, IID_ISpTTSEngine,
                               reinterpret_cast<void **>(&motor_)),
              S_OK);
    ASSERT_EQ(motor_->QueryInterface(IID_ISpObjectWithToken, reinterpret_cast<void **>(&z_)), S_OK);
  }
  // The fixed text at the rate the voice announces for no format asked
  // for, which it returns (0 on a failure).
  DWORD Govori(RLaznaStran &stran) {
    WAVEFORMATEX *format = nullptr;
    GUID id;
    if (motor_->GetOutputFormat(&SPDFID_WaveFormatEx, nullptr, &id, &format) != S_OK) return 0;
    oratel_test::RFragmenti f;
    f.Dodaj(u"Dober dan. Kako ste?", 0);
    const DWORD hz = format->nSamplesPerSec;
    HRESULT hr = motor_->Speak(0, SPDFID_WaveFormatEx, format, f.Prvi(), &stran);
    CoTaskMemFree(format);
    return hr == S_OK ? hz : 0;
  }
  void Sprosti() {
    if (z_) z_->Release();
    if (motor_) motor_->Release();
    z_ = nullptr;
    motor_ = nullptr;
  }

  oratel_test::RegistrySandbox sandbox_;
  fs::path modul_;
  // Tokens outlive the object, which TearDown releases.
  RLazniZeton tonovec_{u"Software\\Test\\Tonovec"};
  RLazniZeton hmm_{u"Software\\Test\\HMM"};
  ISpTTSEngine *motor_ = nullptr;
  ISpObjectWithToken *z_ = nullptr;
};

// Each word at its place; sentences as -1 - their start.
std::vector<std::pair<LPARAM, WPARAM>> Dogodki(const RLaznaStran &stran) {
  std::vector<std::pair<LPARAM, WPARAM>> d;
  for (const SPEVENT &e : stran.Dogodki())
    d.emplace_back(e.eEventId == SPEI_SENTENCE_BOUNDARY ? -1 - e.lParam : e.lParam, e.wParam);
  return d;
}

TEST_F(OraMSPodatki, TheEngineClassSpeaksThroughTheStoreWithoutThePlugin) {
  Ustvari();
  // No plug-in: an HMM voice does not load.
  hmm_.ZapisiNiz(u"LRT", Utf8ToUtf16(ORATEL_HMM_GLAS));
  EXPECT_EQ(z_->SetObjectToken(&hmm_), ORAMS_E_GLAS_HMM);
  tonovec_.ZapisiNiz(u"TNV", Utf8ToUtf16(std::string(ORATEL_PODATKI) + "/Tonovec.tnv"));
  ASSERT_EQ(z_->SetObjectToken(&tonovec_), S_OK);
  RLaznaStran stran;
  stran.zanimanje = SPFEI(SPEI_SENTENCE_BOUNDARY) | SPFEI(SPEI_WORD_BOUNDARY);
  ASSERT_EQ(Govori(stran), 16000u);
  EXPECT_EQ(Dogodki(stran),
            (std::vector<std::pair<LPARAM, WPARAM>>{{-1, 10}, {0, 5}, {6, 3}, {-12, 9}, {11, 4}, {16, 3}}));
  // About a third of a second a word at the least, and at most two.
  EXPECT_GT(stran.zvok.size(), 4u * 16000 / 3);
  EXPECT_LT(stran.zvok.size(), 4u * 16000 * 2);

  // While the object lives the module stays.
  HMODULE h = LoadLibraryA(modul_.c_str());
  ASSERT_NE(h, nullptr);
  auto lahko = reinterpret_cast<DllCanUnloadNowFn>(GetProcAddress(h, "DllCanUnloadNow"));
  EXPECT_EQ(lahko(), S_FALSE);
  Sprosti();
  EXPECT_EQ(lahko(), S_OK);
  FreeLibrary(h);
}

// One-character words are spelled only while the object's override says so.
TEST_F(OraMSPodatki, AnOverrideChangesHowTheObjectReads) {
  Ustvari();
  tonovec_.ZapisiNiz(u"TNV", Utf8ToUtf16(std::string(ORATEL_PODATKI) + "/Tonovec.tnv"));
  ASSERT_EQ(z_->SetObjectToken(&tonovec_), S_OK);
  IOraNastavitve2 *n = nullptr;
  ASSERT_EQ(motor_->QueryInterface(IID_IOraNastavitve2, reinterpret_cast<void **>(&n)), S_OK);
  auto Vzorcev = [&] {
    oratel_test::RFragmenti f;
    f.Dodaj(u"Grem v mesto s sestro.", 0);
    const WAVEFORMATEX format{WAVE_FORMAT_PCM, 1, 16000, 32000, 2, 16, 0};
    RLaznaStran stran;
    EXPECT_EQ(motor_->Speak(0, SPDFID_WaveFormatEx, &format, f.Prvi(), &stran), S_OK);
    return stran.zvok.size();
  };
  const size_t besede = Vzorcev();
  VARIANT v;
  VariantInit(&v);
  v.vt = VT_BOOL;
  v.boolVal = VARIANT_TRUE;
  ASSERT_EQ(n->put_bes_crkuj_enoznacne_besede(&v), S_OK);
  // "v" and "s" said by their letters' names.
  EXPECT_GT(Vzorcev(), besede + 16000 / 10);
  VariantInit(&v);
  ASSERT_EQ(n->put_bes_crkuj_enoznacne_besede(&v), S_OK);
  EXPECT_EQ(Vzorcev(), besede);
  n->Release();
}

class OraMSPodatkiHMM : public OraMSPodatki {
 protected:
  void SetUp() override { Registriraj(true); }
};

TEST_F(OraMSPodatkiHMM, AnHMMVoiceSpeaksAtItsOwnRate) {
  ASSERT_TRUE(fs::exists(ORATEL_HMM_GLAS)) << "the HMM voice (festvox-us-slt-hts) is missing";
  Ustvari();
  hmm_.ZapisiNiz(u"LRT", Utf8ToUtf16(ORATEL_HMM_GLAS));
  ASSERT_EQ(z_->SetObjectToken(&hmm_), S_OK);
  RLaznaStran stran;
  stran.zanimanje = SPFEI(SPEI_WORD_BOUNDARY);
  // The voice's own rate, not what was asked for.
  ASSERT_EQ(Govori(stran), 32000u);
  EXPECT_EQ(Dogodki(stran), (std::vector<std::pair<LPARAM, WPARAM>>{{0, 5}, {6, 3}, {11, 4}, {16, 3}}));
  // Between a third of a second and two a word at its rate, and not silence.
  EXPECT_GT(stran.zvok.size(), 4u * 32000 / 3);
  EXPECT_LT(stran.zvok.size(), 4u * 32000 * 2);
  int16_t najvec = 0;
  for (int16_t v : stran.zvok) najvec = std::max<int16_t>(najvec, static_cast<int16_t>(std::abs(v)));
  EXPECT_GT(najvec, 1000);
  Sprosti();
}

}  // namespace
