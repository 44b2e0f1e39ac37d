// The installation as `./setup.sh run` makes it, into a store of the test's
// own: the engine library registered by oratel-regsvr and the token template
// imported by oratel-reg, with the collection and the voice the build makes.
// The installed voice token makes an engine object that takes it. Label
// data: it fails, never skips, when the data is missing.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/codepage.h"
#include "platform/registry.h"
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

std::string Read(const std::string &path) {
  std::ifstream f(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(f), {});
}

// The voice speaks into a WAV output exactly what the command-line speaker
// writes for the same text and voice: the first 10 kB of the catalogs'
// Slovenian text, cut at a line end.
TEST(Namestitev, VoiceSpeaksTheSampleAsTheCommandLineSpeakerDoes) {
  oratel_test::RegistrySandbox sandbox;
  ASSERT_TRUE(sandbox.Ok());
  ASSERT_TRUE(fs::exists(fs::path(ORATEL_PODATKI) / "LRSLSL.TPZ")) << "the collection is missing";
  ASSERT_TRUE(fs::exists(fs::path(ORATEL_PODATKI) / "Tonovec.tnv"))
      << "the voice (festvox-czech-ph) is missing";
  const std::string catalogs = sandbox.Folder() / "catalogs.txt";
  ASSERT_EQ(std::system((std::string(ORATEL_PYTHON) + " " + ORATEL_CATALOGS + " > " + catalogs).c_str()), 0)
      << "the catalogs are missing (setup.sh)";
  std::string text = Read(catalogs).substr(0, 10240);
  ASSERT_GT(text.size(), 10000u);
  text.resize(text.rfind('\n') + 1);
  const std::string textPath = sandbox.Folder() / "vzorec.txt";
  std::ofstream(textPath, std::ios::binary) << text;

  oratel_test::ChildProcess(ORATEL_REGSVR, {ORATEL_ORAMS}).Wait();
  oratel_test::ChildProcess(ORATEL_REG, {"import", ORATEL_TOKENS}).Wait();
  SpRegisterClasses();
  const std::string spoken = sandbox.Folder() / "voice.wav";
  HKEY k = nullptr;
  ASSERT_EQ(RegCreateKeyExW(HKEY_LOCAL_MACHINE, u"SOFTWARE\\Microsoft\\Speech\\AudioOutput\\Tokens\\Test", 0,
                            nullptr, 0, KEY_ALL_ACCESS, nullptr, &k, nullptr),
            0);
  const std::u16string values[][2] = {{u"CLSID", u"{476666B2-809F-49CE-9E51-21914C470260}"},
                                      {u"Datoteka", Utf8ToUtf16(spoken)}};
  for (const auto &v : values)
    RegSetValueExW(k, v[0].c_str(), 0, REG_SZ, reinterpret_cast<const BYTE *>(v[1].c_str()),
                   static_cast<DWORD>((v[1].size() + 1) * 2));
  RegCloseKey(k);

  ISpVoice *voice = nullptr;
  ASSERT_EQ(
      CoCreateInstance(CLSID_SpVoice, nullptr, CLSCTX_ALL, IID_ISpVoice, reinterpret_cast<void **>(&voice)),
      S_OK);
  ISpObjectToken *token = nullptr, *output = nullptr;
  ASSERT_EQ(SpFindBestToken(SPCAT_VOICES, u"Name=Ulvano Oratel", nullptr, &token), S_OK);
  ASSERT_EQ(voice->SetVoice(token), S_OK);
  ASSERT_EQ(CoCreateInstance(CLSID_SpObjectToken, nullptr, CLSCTX_ALL, IID_ISpObjectToken,
                             reinterpret_cast<void **>(&output)),
            S_OK);
  ASSERT_EQ(
      output->SetId(nullptr, u"HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Speech\\AudioOutput\\Tokens\\Test",
                    FALSE),
      S_OK);
  ASSERT_EQ(voice->SetOutput(output, TRUE), S_OK);
  EXPECT_EQ(voice->Speak(Utf8ToUtf16(text).c_str(), SPF_IS_NOT_XML, nullptr), S_OK);
  EXPECT_EQ(voice->WaitUntilDone(INFINITE), S_OK);
  SPVOICESTATUS status{};
  voice->GetStatus(&status, nullptr);
  EXPECT_EQ(status.hrLastResult, S_OK);
  output->Release();
  token->Release();
  voice->Release();

  const std::string told = sandbox.Folder() / "govori.wav";
  oratel_test::ChildProcess(ORATEL_GOVORI, {"--podatki", ORATEL_PODATKI, "-q", "-o", told, "-f", textPath})
      .Wait();
  const std::string a = Read(spoken), b = Read(told);
  EXPECT_GT(a.size(), 44u + 32000u);
  EXPECT_EQ(a.size(), b.size());
  EXPECT_TRUE(a == b) << "the WAV files differ";
  CoFreeUnusedLibraries();
}

}  // namespace
