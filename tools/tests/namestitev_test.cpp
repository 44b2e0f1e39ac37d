// The installation as `./setup.sh run` makes it, into a store of the test's
// own: the engine library registered by oratel-regsvr and the token template
// imported by oratel-reg, with the collection and the voice the build makes.
// The installed voice token makes an engine object that takes it. Label
// data: it fails, never skips, when the data is missing.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/codepage.h"
#include "platform/sapi5/tokens.h"
#include "testsupport/child_process.h"
#include "testsupport/registry_sandbox.h"

namespace {

namespace fs = std::filesystem;

std::string Take(char16_t *s) {
  std::string out = s ? Utf16ToUtf8(s) : "(null)";
  CoTaskMemFree(s);
  return out;
}

TEST(Namestitev, InstalledVoiceMakesAnEngineThatTakesIt) {
  oratel_test::RegistrySandbox sandbox;
  ASSERT_TRUE(sandbox.Ok());
  ASSERT_TRUE(fs::exists(fs::path(ORATEL_PODATKI) / "LRSLSL.TPZ")) << "the collection is missing";
  ASSERT_TRUE(fs::exists(fs::path(ORATEL_PODATKI) / "Tonovec.tnv"))
      << "the voice (festvox-czech-ph) is missing";
  oratel_test::ChildProcess(ORATEL_REGSVR, {ORATEL_ORAMS}).Wait();
  oratel_test::ChildProcess(ORATEL_REG, {"import", ORATEL_TOKENS}).Wait();
  SpRegisterClasses();

  ISpObjectToken *token = nullptr;
  ASSERT_EQ(SpFindBestToken(SPCAT_VOICES, u"Name=Ulvano Oratel;Language=424", nullptr, &token), S_OK);
  char16_t *text = nullptr;
  ASSERT_EQ(token->GetId(&text), S_OK);
  const std::string id = Take(text);
  EXPECT_EQ(id, "HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Speech\\Voices\\Tokens\\Ulvano Oratel");
  ASSERT_EQ(SpGetDescription(token, &text, 1060), S_OK);
  EXPECT_EQ(Take(text), "Ulvano Oratel");

  ISpTTSEngine *engine = nullptr;
  ASSERT_EQ(token->CreateInstance(nullptr, CLSCTX_ALL, IID_ISpTTSEngine, reinterpret_cast<void **>(&engine)),
            S_OK);
  ISpObjectWithToken *withToken = nullptr;
  ASSERT_EQ(engine->QueryInterface(IID_ISpObjectWithToken, reinterpret_cast<void **>(&withToken)), S_OK);
  ISpObjectToken *taken = nullptr;
  ASSERT_EQ(withToken->GetObjectToken(&taken), S_OK);
  EXPECT_EQ(taken, token);
  // A second token for the same object is refused: it has one.
  EXPECT_EQ(withToken->SetObjectToken(token), SPERR_ALREADY_INITIALIZED);
  // The voice's format: 16-bit mono at the rate asked for.
  WAVEFORMATEX asked{WAVE_FORMAT_PCM, 1, 16000, 32000, 2, 16, 0};
  GUID format = GUID_NULL;
  WAVEFORMATEX *given = nullptr;
  ASSERT_EQ(engine->GetOutputFormat(&SPDFID_WaveFormatEx, &asked, &format, &given), S_OK);
  EXPECT_EQ(given->nSamplesPerSec, 16000u);
  EXPECT_EQ(given->wBitsPerSample, 16);
  CoTaskMemFree(given);
  taken->Release();
  withToken->Release();
  engine->Release();

  // The preview sentence of the voice settings, which the registration wrote.
  ISpObjectToken *preview = nullptr;
  ASSERT_EQ(CoCreateInstance(CLSID_SpObjectToken, nullptr, CLSCTX_ALL, IID_ISpObjectToken,
                             reinterpret_cast<void **>(&preview)),
            S_OK);
  ASSERT_EQ(
      preview->SetId(nullptr, u"HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Speech\\Voices\\Preview", FALSE),
      S_OK);
  ASSERT_EQ(SpGetDescription(preview, &text, 1060), S_OK);
  EXPECT_EQ(Take(text), "Za računalnikov privzeti glas ste izbrali glas %s.");
  preview->Release();

  // The outputs are installed too: the first of them by key order.
  ISpObjectToken *output = nullptr;
  ASSERT_EQ(SpFindBestToken(SPCAT_AUDIOOUT, u"Name=Null", nullptr, &output), S_OK);
  DWORD realTime = 0;
  EXPECT_EQ(output->GetDWORD(u"RealTime", &realTime), S_OK);
  EXPECT_EQ(realTime, 1u);
  output->Release();
  token->Release();
  CoFreeUnusedLibraries();
}

}  // namespace
