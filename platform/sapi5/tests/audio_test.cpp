// The audio outputs made from tokens of the audio-output category.
#include "platform/sapi5/audio.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/codepage.h"
#include "platform/registry.h"
#include "platform/sapi5/tokens.h"
#include "testsupport/registry_sandbox.h"

namespace {

using U16 = std::u16string;

// Creates the token's key when it is missing; the caller closes the handle.
HKEY Key(const U16 &name) {
  U16 path = U16(u"SOFTWARE\\Microsoft\\Speech\\AudioOutput\\Tokens\\") + name;
  HKEY k = nullptr;
  EXPECT_EQ(
      RegCreateKeyExW(HKEY_LOCAL_MACHINE, path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &k, nullptr),
      0);
  return k;
}

// The size is in bytes and counts the terminator: a value of three characters is stored as (3 + 1)
// * 2 = 8 bytes.
void PutString(HKEY k, const char16_t *name, const U16 &value) {
  EXPECT_EQ(RegSetValueExW(k, name, 0, REG_SZ, reinterpret_cast<const BYTE *>(value.c_str()),
                           static_cast<DWORD>((value.size() + 1) * 2)),
            0);
}

// An output token of the class with one more value, made into its object.
IOraAudioOutput *Output(const U16 &name, REFCLSID clsid, const char16_t *value = nullptr,
                        const U16 &text = U16(), DWORD number = 0) {
  HKEY k = Key(name);
  // A GUID in braces takes 38 characters, and the terminator makes 39.
  char16_t id[39];
  StringFromGUID2(clsid, id, 39);
  PutString(k, u"CLSID", id);
  // An empty text selects the DWORD form, so a number of 0 is still written as a value and not
  // left out.
  if (value && text.empty()) {
    RegSetValueExW(k, value, 0, REG_DWORD, reinterpret_cast<const BYTE *>(&number), 4);
  } else if (value) {
    PutString(k, value, text);
  }
  RegCloseKey(k);
  ISpObjectToken *token = nullptr;
  IOraAudioOutput *output = nullptr;
  // This identifier has to lead to the key written above: SetId gets FALSE for create and fails if
  // the key is not there.
  U16 tokenId = U16(SPCAT_AUDIOOUT) + u"\\Tokens\\" + name;
  EXPECT_EQ(CoCreateInstance(CLSID_SpObjectToken, nullptr, CLSCTX_ALL, IID_ISpObjectToken,
                             reinterpret_cast<void **>(&token)),
            S_OK);
  EXPECT_EQ(token->SetId(SPCAT_AUDIOOUT, tokenId.c_str(), FALSE), S_OK);
  EXPECT_EQ(
      token->CreateInstance(nullptr, CLSCTX_ALL, IID_IOraAudioOutput, reinterpret_cast<void **>(&output)),
      S_OK);
  // The output is opened and written after this release, so it cannot count on the caller's token
  // reference. The caller releases the output.
  token->Release();
  return output;
}

// The block size and byte rate follow from the arguments: 16000 Hz with 2 channels of 16 bits
// gives 4 bytes a block and 64000 bytes a second.
WAVEFORMATEX Format(uint32_t rate, WORD channels = 1, WORD bits = 16) {
  WAVEFORMATEX f{};
  f.wFormatTag = WAVE_FORMAT_PCM;
  f.nChannels = channels;
  f.nSamplesPerSec = rate;
  f.wBitsPerSample = bits;
  f.nBlockAlign = static_cast<WORD>(channels * bits / 8);
  f.nAvgBytesPerSec = rate * f.nBlockAlign;
  return f;
}

// Times a single Write of 16000 samples, which is 32000 bytes or one second of sound at 16 kHz
// mono. The output must already be open at that rate for the result to mean anything.
double WriteSecondMs(IOraAudioOutput *o) {
  std::vector<int16_t> second(16000);
  const auto start = std::chrono::steady_clock::now();
  ULONG written = 0;
  EXPECT_EQ(o->Write(second.data(), 32000, &written), S_OK);
  EXPECT_EQ(written, 32000u);
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

class AudioOutputs : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fatal failure here keeps the test body from running, so no test writes its keys without
    // the sandbox.
    ASSERT_TRUE(sandbox_.Ok());
    SpRegisterClasses();
  }
  oratel_test::RegistrySandbox sandbox_;
};

TEST_F(AudioOutputs, WavFileOfTheStreamsRate) {
  const std::string path = sandbox_.Folder() / "izhod.wav";
  IOraAudioOutput *o = Output(u"WAV", CLSID_OraWavOutput, u"Datoteka", Utf8ToUtf16(path));
  ASSERT_TRUE(o);
  WAVEFORMATEX f = Format(22050);
  ASSERT_EQ(o->Open(&f), S_OK);
  const int16_t samples[] = {1, -1, 300};
  ULONG written = 0;
  EXPECT_EQ(o->Write(samples, sizeof samples, &written), S_OK);
  // Three bytes are one and a half samples. The call must write nothing at all, which the file
  // size below confirms.
  EXPECT_EQ(o->Write(samples, 3, &written), E_INVALIDARG);  // half a sample
  EXPECT_EQ(o->Close(), S_OK);
  o->Release();
  std::ifstream in(path, std::ios::binary);
  std::string wav((std::istreambuf_iterator<char>(in)), {});
  // A 44-byte header and three samples of two bytes each.
  ASSERT_EQ(wav.size(), 44u + 6u);
  // Builds the number from its highest byte down, whatever the host's byte order: 22 56 00 00 in
  // the file becomes 0x5622, or 22050.
  auto le32 = [&](size_t at) {
    uint32_t v = 0;
    for (int i = 3; i >= 0; --i) v = v << 8 | static_cast<unsigned char>(wav[at + i]);
    return v;
  };
  // In a plain 44-byte WAV header the sample rate is at offset 24 and the length of the data at
  // offset 40.
  EXPECT_EQ(le32(24), 22050u);
  EXPECT_EQ(le32(40), 6u);
}

TEST_F(AudioOutputs, OnlySixteenBitMonoPcm) {
  IOraAudioOutput *o = Output(u"Null", CLSID_OraNullOutput);
  ASSERT_TRUE(o);
  WAVEFORMATEX stereo = Format(16000, 2), eight = Format(16000, 1, 8), good = Format(16000);
  WAVEFORMATEX other = good;
  // Only the tag differs from the accepted format, so the refusal can come from nothing else.
  other.wFormatTag = 3;
  EXPECT_EQ(o->Open(&stereo), SPERR_UNSUPPORTED_FORMAT);
  EXPECT_EQ(o->Open(&eight), SPERR_UNSUPPORTED_FORMAT);
  EXPECT_EQ(o->Open(&other), SPERR_UNSUPPORTED_FORMAT);
  // A refused Open leaves the output closed: it has no sink and does not take data. The bytes of
  // `good` merely serve as two bytes to write.
  EXPECT_EQ(o->Sink(), nullptr);
  EXPECT_EQ(o->Write(&good, 2, nullptr), SPERR_UNINITIALIZED);
  EXPECT_EQ(o->Open(&good), S_OK);
  EXPECT_NE(o->Sink(), nullptr);
  o->Release();
}

TEST_F(AudioOutputs, WavWithoutAFileDoesNotOpen) {
  IOraAudioOutput *o = Output(u"WAV", CLSID_OraWavOutput);
  WAVEFORMATEX f = Format(16000);
  // The token has no Datoteka value. The object is still created, and the lack shows only when it
  // is opened.
  EXPECT_EQ(o->Open(&f), SPERR_UNINITIALIZED);
  o->Release();
}

TEST_F(AudioOutputs, RealTimeNullOutputTakesASecondForASecond) {
  IOraAudioOutput *paced = Output(u"Null", CLSID_OraNullOutput, u"RealTime", U16(), 1);
  WAVEFORMATEX f = Format(16000);
  ASSERT_EQ(paced->Open(&f), S_OK);
  const double ms = WriteSecondMs(paced);
  EXPECT_GE(ms, 950);
  EXPECT_LE(ms, 1050);
  // The sink counts samples, not bytes: 32000 bytes are 16000.
  EXPECT_EQ(paced->Sink()->Written(), 16000u);
  paced->Release();

  // A RealTime value that is present but 0 must mean no pacing, the same as a plain fast output.
  IOraAudioOutput *fast = Output(u"Null2", CLSID_OraNullOutput, u"RealTime", U16(), 0);
  ASSERT_EQ(fast->Open(&f), S_OK);
  EXPECT_LT(WriteSecondMs(fast), 500);
  fast->Release();
}

TEST_F(AudioOutputs, AlsaOnTheNullDevice) {
  // ALSA's "null" device discards what it is given, so the test needs no sound card.
  IOraAudioOutput *o = Output(u"ALSA", CLSID_OraAlsaOutput, u"Naprava", u"null");
  WAVEFORMATEX f = Format(16000);
  ASSERT_EQ(o->Open(&f), S_OK);
  std::vector<int16_t> samples(1600, 100);
  EXPECT_EQ(o->Write(samples.data(), 3200, nullptr), S_OK);
  EXPECT_EQ(o->Close(), S_OK);
  o->Release();

  IOraAudioOutput *missing = Output(u"ALSA2", CLSID_OraAlsaOutput, u"Naprava", u"no-such-device");
  // An unknown device is reported by Open; Output has already checked that making the object
  // succeeds.
  EXPECT_EQ(missing->Open(&f), E_FAIL);
  missing->Release();
}

}  // namespace
