// What it costs a client of the speech API to list a category: a category
// of 20 voice tokens enumerated and each token's description read, as the
// reader's voice page does, over a registry store of its own. The median of
// 50 runs. Goal: under 5 ms.
//
// With the engine library registered and the installed voice: a new voice's
// Speak of the 10 kB sample to its first audio byte in a WAV output, against
// oratel-govori's start to its first audio byte on a pipe (goal: within
// +10 ms); and how late word events reach the client behind a paced
// output's play position (goal: p95 under 15 ms), over the first seconds of
// the same text (all of it takes minutes to play).
//
//   sapi_bench [catalog text] [seconds of play, 30 unless given]
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "katalogi.h"
#include "platform/codepage.h"
#include "platform/registry.h"
#include "platform/sapi5/audio.h"
#include "platform/sapi5/tokens.h"
#include "testsupport/child_process.h"
#include "testsupport/registry_sandbox.h"

namespace {

void Put(HKEY k, const char16_t *name, const std::u16string &value) {
  RegSetValueExW(k, name, 0, REG_SZ, reinterpret_cast<const BYTE *>(value.c_str()),
                 static_cast<DWORD>((value.size() + 1) * 2));
}

// One listing: the number of descriptions read.
int List() {
  ISpObjectTokenCategory *category = nullptr;
  if (FAILED(CoCreateInstance(CLSID_SpObjectTokenCategory, nullptr, CLSCTX_ALL, IID_ISpObjectTokenCategory,
                              reinterpret_cast<void **>(&category))))
    return -1;
  IEnumSpObjectTokens *tokens = nullptr;
  int read = 0;
  if (SUCCEEDED(category->SetId(SPCAT_VOICES, FALSE)) &&
      SUCCEEDED(category->EnumTokens(nullptr, nullptr, &tokens))) {
    ISpObjectToken *token = nullptr;
    while (tokens->Next(1, &token, nullptr) == S_OK) {
      char16_t *description = nullptr;
      if (SUCCEEDED(SpGetDescription(token, &description, 1060))) ++read;
      CoTaskMemFree(description);
      token->Release();
    }
    tokens->Release();
  }
  category->Release();
  return read;
}

#ifdef ORATEL_ORAMS
using Clock = std::chrono::steady_clock;

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

ISpObjectToken *Token(const char16_t *id) {
  ISpObjectToken *t = nullptr;
  if (FAILED(CoCreateInstance(CLSID_SpObjectToken, nullptr, CLSCTX_ALL, IID_ISpObjectToken,
                              reinterpret_cast<void **>(&t))))
    return nullptr;
  if (FAILED(t->SetId(nullptr, id, FALSE))) {
    t->Release();
    return nullptr;
  }
  return t;
}

void PutOutput(const std::u16string &name, const std::u16string &clsid, const char16_t *value,
               const std::u16string &text, DWORD number) {
  HKEY k = nullptr;
  const std::u16string path = u"SOFTWARE\\Microsoft\\Speech\\AudioOutput\\Tokens\\" + name;
  RegCreateKeyExW(HKEY_LOCAL_MACHINE, path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &k, nullptr);
  Put(k, u"CLSID", clsid);
  if (text.empty()) {
    RegSetValueExW(k, value, 0, REG_DWORD, reinterpret_cast<const BYTE *>(&number), 4);
  } else {
    Put(k, value, text);
  }
  RegCloseKey(k);
}

// A voice of the installed voice token on the output token.
ISpVoice *NewVoice(const char16_t *output) {
  ISpVoice *voice = nullptr;
  if (FAILED(CoCreateInstance(CLSID_SpVoice, nullptr, CLSCTX_ALL, IID_ISpVoice,
                              reinterpret_cast<void **>(&voice))))
    return nullptr;
  ISpObjectToken *token = nullptr;
  if (SUCCEEDED(SpFindBestToken(SPCAT_VOICES, u"Name=Ulvano Oratel", nullptr, &token))) {
    voice->SetVoice(token);
    token->Release();
  }
  if (ISpObjectToken *o = Token(output)) {
    voice->SetOutput(o, TRUE);
    o->Release();
  }
  return voice;
}

// Speak to the first byte past the WAV header, in ms; -1 on failure.
double VoiceFirstByte(const std::u16string &text, const std::string &wav) {
  std::filesystem::remove(wav);
  const auto start = Clock::now();
  ISpVoice *voice =
      NewVoice(u"HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Speech\\AudioOutput\\Tokens\\BenchWav");
  if (!voice || FAILED(voice->Speak(text.c_str(), SPF_ASYNC | SPF_IS_NOT_XML, nullptr))) return -1;
  std::error_code ec;
  while (std::filesystem::file_size(wav, ec) <= 44 || ec) {
    if (Clock::now() - start > std::chrono::seconds(60)) return -1;
    std::this_thread::sleep_for(std::chrono::microseconds(100));
  }
  const double ms = Ms(Clock::now() - start);
  voice->Speak(nullptr, SPF_ASYNC | SPF_PURGEBEFORESPEAK, nullptr);
  voice->WaitUntilDone(INFINITE);
  voice->Release();
  return ms;
}

// oratel-govori's start to its first byte past the header on a pipe.
double GovoriFirstByte(const std::string &textPath) {
  const std::string command = std::string(ORATEL_GOVORI) + " --podatki " + ORATEL_PODATKI + " -q -o - -f " +
                              textPath + " 2>/dev/null";
  const auto start = Clock::now();
  std::FILE *pipe = popen(command.c_str(), "r");
  if (!pipe) return -1;
  char header[45];
  const bool ok = std::fread(header, 1, sizeof header, pipe) == sizeof header;
  const double ms = Ms(Clock::now() - start);
  pclose(pipe);
  return ok ? ms : -1;
}

// A paced Null output whose play position the bench samples.
std::mutex g_sinkMutex;
PcmSink *g_sink = nullptr;

constexpr CLSID kTimedOutput = {0x7C1E5A20, 0x3F4B, 0x4D61, {0x9B, 0x0D, 0x52, 0xA8, 0x11, 0x6E, 0x90, 0x3C}};

class TimedOutput final : public IOraAudioOutput {
 public:
  HRESULT QueryInterface(REFIID riid, void **object) override {
    if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_IOraAudioOutput)) {
      *object = static_cast<IOraAudioOutput *>(this);
      AddRef();
      return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
  }
  ULONG AddRef() override { return ++references_; }
  ULONG Release() override {
    ULONG n = --references_;
    if (!n) {
      Close();
      delete this;
    }
    return n;
  }
  HRESULT Open(const WAVEFORMATEX *format) override {
    Close();
    sink_ = OpenNullSink(format->nSamplesPerSec);
    std::lock_guard<std::mutex> lock(g_sinkMutex);
    g_sink = sink_.get();
    return S_OK;
  }
  HRESULT Write(const void *data, ULONG bytes, ULONG *written) override {
    if (written) *written = bytes;
    return sink_ && sink_->Write(static_cast<const int16_t *>(data), bytes / 2) ? S_OK : E_FAIL;
  }
  HRESULT Close() override {
    {
      std::lock_guard<std::mutex> lock(g_sinkMutex);
      if (g_sink == sink_.get()) g_sink = nullptr;
    }
    sink_.reset();
    return S_OK;
  }
  PcmSink *Sink() override { return sink_.get(); }

 private:
  std::unique_ptr<PcmSink> sink_;
  std::atomic<ULONG> references_{1};
};

class TimedOutputFactory final : public IClassFactory {
 public:
  HRESULT QueryInterface(REFIID riid, void **object) override {
    if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_IClassFactory)) {
      *object = static_cast<IClassFactory *>(this);
      return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
  }
  ULONG AddRef() override { return 2; }
  ULONG Release() override { return 1; }
  HRESULT CreateInstance(IUnknown *, REFIID riid, void **object) override {
    auto *made = new TimedOutput;
    HRESULT hr = made->QueryInterface(riid, object);
    made->Release();
    return hr;
  }
  HRESULT LockServer(BOOL) override { return S_OK; }
};

// How late the word events of the first `seconds` of play reach a client
// that reads them as they come: each event's arrival less the moment the
// output's play position passed its offset (sampled every 0.2 ms). The p95
// in ms, and the count; and how long the purge at the end took.
std::pair<double, size_t> EventLateness(const std::u16string &text, int seconds, double *purgeMs) {
  ISpVoice *voice =
      NewVoice(u"HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Speech\\AudioOutput\\Tokens\\BenchNull");
  if (!voice) return {-1, 0};
  voice->SetInterest(SPFEI(SPEI_WORD_BOUNDARY), SPFEI(SPEI_WORD_BOUNDARY));
  struct Sample {
    double ms;
    uint64_t played;
  };
  std::vector<Sample> timeline;
  std::vector<std::pair<double, uint64_t>> events;  // arrival, offset in samples
  std::atomic<bool> done{false};
  const auto start = Clock::now();
  std::thread sampler([&] {
    while (!done) {
      {
        std::lock_guard<std::mutex> lock(g_sinkMutex);
        if (g_sink) timeline.push_back({Ms(Clock::now() - start), g_sink->PlayedSamples()});
      }
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
  });
  if (SUCCEEDED(voice->Speak(text.c_str(), SPF_ASYNC | SPF_IS_NOT_XML, nullptr))) {
    while (Clock::now() - start < std::chrono::seconds(seconds) && voice->WaitUntilDone(0) == S_FALSE) {
      SPEVENT e{};
      ULONG fetched = 0;
      while (voice->GetEvents(1, &e, &fetched) == S_OK && fetched == 1)
        events.push_back({Ms(Clock::now() - start), e.ullAudioStreamOffset / 2});
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
  }
  // The purge, while the engine writes into the paced output.
  const auto purge = Clock::now();
  voice->Speak(nullptr, SPF_ASYNC | SPF_PURGEBEFORESPEAK, nullptr);
  voice->WaitUntilDone(INFINITE);
  *purgeMs = Ms(Clock::now() - purge);
  voice->Release();
  done = true;
  sampler.join();
  std::vector<double> late;
  for (const auto &[arrival, offset] : events) {
    auto at =
        std::find_if(timeline.begin(), timeline.end(), [&](const Sample &x) { return x.played >= offset; });
    if (at != timeline.end()) late.push_back(std::max(0.0, arrival - at->ms));
  }
  if (late.empty()) return {-1, 0};
  std::sort(late.begin(), late.end());
  return {late[late.size() * 95 / 100], late.size()};
}

int Speaking(int argc, char **argv, const oratel_test::RegistrySandbox &sandbox) {
  if (!std::filesystem::exists(std::string(ORATEL_PODATKI) + "/Tonovec.tnv")) {
    std::fprintf(stderr, "sapi_bench: the built voice is missing\n");
    return 1;
  }
  const std::string catalogs =
      bench::BesediloKatalogov(argc, argv, "sapi_bench", ORATEL_PYTHON, ORATEL_CATALOGS);
  if (catalogs.empty()) return 1;
  const std::string text = bench::ZacetekBesedila(catalogs, 10240);
  const std::string textPath = sandbox.Folder() / "vzorec.txt";
  if (std::FILE *f = std::fopen(textPath.c_str(), "wb")) {
    std::fwrite(text.data(), 1, text.size(), f);
    std::fclose(f);
  }
  oratel_test::ChildProcess(ORATEL_REGSVR, {ORATEL_ORAMS}).Wait();
  oratel_test::ChildProcess(ORATEL_REG, {"import", ORATEL_TOKENS}).Wait();
  const std::string wav = sandbox.Folder() / "bench.wav";
  PutOutput(u"BenchWav", u"{476666B2-809F-49CE-9E51-21914C470260}", u"Datoteka", Utf8ToUtf16(wav), 0);
  static TimedOutputFactory factory;
  DWORD cookie = 0;
  CoRegisterClassObject(kTimedOutput, &factory, CLSCTX_INPROC_SERVER, REGCLS_MULTIPLEUSE, &cookie);
  char16_t clsid[39];
  StringFromGUID2(kTimedOutput, clsid, 39);
  PutOutput(u"BenchNull", clsid, u"RealTime", u"", 1);
  const std::u16string text16 = Utf8ToUtf16(text);

  std::vector<double> voice, govori;
  for (int run = 0; run < 5; ++run) {
    voice.push_back(VoiceFirstByte(text16, wav));
    govori.push_back(GovoriFirstByte(textPath));
  }
  std::sort(voice.begin(), voice.end());
  std::sort(govori.begin(), govori.end());
  if (voice.front() < 0 || govori.front() < 0) {
    std::fprintf(stderr, "sapi_bench: no first audio byte\n");
    return 1;
  }
  const double v = voice[voice.size() / 2], g = govori[govori.size() / 2];
  std::printf("text: %zu bytes of the catalogs' Slovenian text (10 kB)\n", text.size());
  std::printf("first audio byte: voice's Speak %.1f ms, oratel-govori %.1f ms (medians of 5): %+.1f ms\n", v,
              g, v - g);
  std::printf("  goal: within +10 ms %s\n", v - g <= 10 ? "met" : "NOT met");

  const int seconds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 30;
  double purgeMs = -1;
  const auto [p95, count] = EventLateness(text16, seconds, &purgeMs);
  if (p95 < 0) {
    std::fprintf(stderr, "sapi_bench: no word events\n");
    return 1;
  }
  std::printf("word events behind the paced play position: p95 %.2f ms late over %zu events (%d s of play)\n",
              p95, count, seconds);
  std::printf("  goal: p95 under 15 ms %s\n", p95 < 15 ? "met" : "NOT met");
  std::printf("purge while speaking into the paced output: %.1f ms to idle (goal: within 20 ms %s)\n",
              purgeMs, purgeMs >= 0 && purgeMs <= 20 ? "met" : "NOT met");
  return 0;
}
#endif

}  // namespace

int main(int argc, char **argv) {
  oratel_test::RegistrySandbox sandbox;
  for (int i = 0; i < 20; ++i) {
    std::u16string name = u"Glas " + std::u16string(1, static_cast<char16_t>(u'A' + i));
    std::u16string path = u"SOFTWARE\\Microsoft\\Speech\\Voices\\Tokens\\" + name;
    HKEY k = nullptr;
    RegCreateKeyExW(HKEY_LOCAL_MACHINE, path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &k, nullptr);
    Put(k, nullptr, name);
    Put(k, u"424", name + u" (slovenski)");
    Put(k, u"CLSID", u"{FB47C868-BC8D-454F-A7C5-006BE2FEADDC}");
    HKEY a = nullptr;
    RegCreateKeyExW(k, u"Attributes", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &a, nullptr);
    Put(a, u"Name", name);
    Put(a, u"Gender", i % 2 ? u"Female" : u"Male");
    Put(a, u"Language", u"424");
    Put(a, u"Vendor", u"Tavelo");
    RegCloseKey(a);
    RegCloseKey(k);
  }
  SpRegisterClasses();
  std::vector<double> times;
  for (int run = 0; run < 50; ++run) {
    const auto start = std::chrono::steady_clock::now();
    const int read = List();
    times.push_back(
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    if (read != 20) {
      std::fprintf(stderr, "sapi_bench: %d descriptions of 20\n", read);
      return 1;
    }
  }
  std::sort(times.begin(), times.end());
  const double ms = times[times.size() / 2];
  std::printf("20 voice tokens enumerated with their descriptions: %.2f ms (median of 50, fastest %.2f ms)\n",
              ms, times.front());
  std::printf("  goal: under 5 ms %s\n", ms < 5 ? "met" : "NOT met");
#ifdef ORATEL_ORAMS
  return Speaking(argc, argv, sandbox);
#else
  (void)argc;
  (void)argv;
  return 0;
#endif
}
