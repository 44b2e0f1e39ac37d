// What the engine object's tests share: an engine object made as its class
// factory makes it, voice tokens and Speak calls with a scripted site.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/interface/vticnik.h"
#include "platform/codepage.h"
#include "sapi/jedro/jedro.h"
#include "sapi/tests/support/fragmenti.h"
#include "sapi/tests/support/lazna_stran.h"
#include "sapi/tests/support/lazni_zeton.h"
#include "sapi/tests/support/zbirka.h"
#include "testsupport/registry_sandbox.h"

namespace jedro_test {

// Four sentences; where each starts.
inline constexpr char16_t STIRI_POVEDI[] = u"Dober dan. Mama je doma. Dan je dober. Mama je doma.";
inline constexpr LPARAM ZACETKI_POVEDI[] = {0, 11, 25, 39};

inline std::u16string SinteticniGlas() { return Utf8ToUtf16(ORATEL_SYNTHETIC_VOICE); }

inline WAVEFORMATEX Format(DWORD hz, WORD kanalov = 1, WORD bitov = 16) {
  WAVEFORMATEX f{};
  f.wFormatTag = WAVE_FORMAT_PCM;
  f.nChannels = kanalov;
  f.nSamplesPerSec = hz;
  f.wBitsPerSample = bitov;
  f.nBlockAlign = static_cast<WORD>(kanalov * bitov / 8);
  f.nAvgBytesPerSec = hz * f.nBlockAlign;
  return f;
}

inline VARIANT Bool(bool b) {
  VARIANT v;
  VariantInit(&v);
  v.vt = VT_BOOL;
  v.boolVal = b ? VARIANT_TRUE : VARIANT_FALSE;
  return v;
}

class Jedro : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(sandbox_.Ok());
    ASSERT_EQ(ROraComObjekt::Ustvari<CJedro>(nullptr, IID_ISpTTSEngine, reinterpret_cast<void **>(&motor_)),
              S_OK);
    jedro_ = static_cast<CJedro *>(motor_);
  }
  void TearDown() override {
    if (motor_) motor_->Release();
  }

  // A token of the synthetic diphone voice.
  oratel_test::RLazniZeton &DifonskiZeton() {
    zeton_.ZapisiNiz(u"TNV", SinteticniGlas());
    return zeton_;
  }
  void NastaviCevovod(bool cevovodno) {
    VARIANT v = Bool(cevovodno);
    ASSERT_EQ(jedro_->put_obdelaj_cevovodno(&v), S_OK);
  }
  // The text as one fragment at 16 kHz.
  HRESULT Govori(const std::u16string &besedilo, oratel_test::RLaznaStran &stran, DWORD hz = 16000) {
    oratel_test::RFragmenti f;
    f.Dodaj(besedilo, 0);
    WAVEFORMATEX format = Format(hz);
    return motor_->Speak(0, SPDFID_WaveFormatEx, &format, f.Prvi(), &stran);
  }
  void ZapisiProfil(const char16_t *vnos, int vrednost) {
    ASSERT_TRUE(COraWinApp(nullptr, IME_PROFILA_ORAMS).WriteProfileInt(ODSEK_MOZNOSTI, vnos, vrednost));
  }

  oratel_test::RegistrySandbox sandbox_;
  oratel_test::RTestnaZbirkaMS zbirka_;
  oratel_test::RLazniZeton zeton_{u"Software\\Test\\Glas"};
  ISpTTSEngine *motor_ = nullptr;
  CJedro *jedro_ = nullptr;
};

// With the stand-in plug-in, which speaks every phone as samples of its
// number, bound for the process.
class JedroHMM : public Jedro {
 protected:
  void SetUp() override {
    ASSERT_EQ(NaloziVticnikHMM(Utf8ToUtf16(ORATEL_LAZNI_VTICNIK).c_str()), 0);
    Jedro::SetUp();
  }
  void TearDown() override {
    Jedro::TearDown();
    SprostiVticnikHMM();
  }
};

}  // namespace jedro_test
