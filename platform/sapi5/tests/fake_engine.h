// A scripted engine for the voice's tests, registered in-process under a
// voice token of a registry sandbox, with a paced Null output and a WAV
// output beside it.
#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/codepage.h"
#include "platform/registry.h"
#include "platform/sapi5/audio.h"
#include "platform/sapi5/tests/factory.h"
#include "platform/sapi5/tokens.h"
#include "testsupport/registry_sandbox.h"

namespace voice_test {

using U16 = std::u16string;
using Clock = std::chrono::steady_clock;

// SetUp registers the factory under this identifier and writes it as the CLSID of the Fake voice
// token. Both must agree for the token to lead to this engine.
constexpr CLSID kFakeEngine = {0x5A0E31C2, 0x0B7D, 0x4B0A, {0x8E, 0x21, 0x6C, 0x1F, 0x44, 0x9D, 0x70, 0x11}};

// 16 kHz 16-bit mono: 32 bytes a millisecond.
constexpr ULONG kBytesPerMs = 32;

// The kind decides which fields count: an event uses id, offset, wParam and lParam, a write uses
// bytes and piece, and a gate uses none. The helpers below fill the fields by position, so their
// order matters.
struct Step {
  enum Kind { kEvent, kWrite, kGate } kind;
  SPEVENTENUM id = SPEI_UNDEFINED;
  ULONGLONG offset = 0;
  WPARAM wParam = 0;
  LPARAM lParam = 0;
  ULONG bytes = 0;  // kWrite
  ULONG piece = 0;  // kWrite: bytes a call, 0 for one call
};

inline Step Event(SPEVENTENUM id, ULONGLONG offset, WPARAM w = 0, LPARAM l = 0) {
  return {Step::kEvent, id, offset, w, l};
}
// With a piece size the engine asks for actions between the calls: Audio(3200, 320) is ten writes
// of 10 ms, each a chance to abort or skip.
inline Step Audio(ULONG bytes, ULONG piece = 0) {
  return {Step::kWrite, SPEI_UNDEFINED, 0, 0, 0, bytes, piece};
}
// Holds the engine inside Speak until OpenGate, so a test can act while speech is surely under
// way.
inline Step Gate() { return {Step::kGate}; }

// What the engine does and what it saw; one for the process, reset by the
// fixture.
struct Script {
  // The engine reads steps, bits and skipAnswer without the mutex, so a test sets them before it
  // starts speaking.
  std::vector<Step> steps;
  WORD bits = 16;
  // CompleteSkip's count for the items asked; the items by default.
  LONG (*skipAnswer)(LONG items) = nullptr;

  // Guards gateOpen, skipsAsked and texts, which the engine and the test may touch from different
  // threads. The counters are atomic and need no lock.
  std::mutex mutex;
  std::condition_variable opened;
  bool gateOpen = false;
  std::vector<LONG> skipsAsked;
  std::vector<U16> texts;  // of the fragments of each Speak
  std::atomic<int> speaks{0};
  std::atomic<ULONG> written{0};
  std::atomic<int> aborts{0};

  // The gate stays open from here on, so later gate steps pass at once.
  void OpenGate() {
    std::lock_guard<std::mutex> lock(mutex);
    gateOpen = true;
    opened.notify_all();
  }
};

// The engine uses this without a null check, so it must be set for as long as an engine can be
// called.
inline Script *g_script = nullptr;

// Plays the steps of g_script in order when Speak is called and records there what it was given
// and asked. It asks the site for actions before each step, between the pieces of a write and
// while waiting at a gate, so aborts and skips are noticed at those points.
class FakeEngine final : public ISpTTSEngine, public ISpObjectWithToken {
 public:
  HRESULT QueryInterface(REFIID riid, void **object) override {
    // Both bases derive from IUnknown. IID_IUnknown is answered through ISpTTSEngine each time, as
    // COM wants one pointer for an object's identity.
    if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_ISpTTSEngine)) {
      *object = static_cast<ISpTTSEngine *>(this);
    } else if (IsEqualIID(riid, IID_ISpObjectWithToken)) {
      *object = static_cast<ISpObjectWithToken *>(this);
    } else {
      *object = nullptr;
      return E_NOINTERFACE;
    }
    AddRef();
    return S_OK;
  }
  ULONG AddRef() override { return ++references_; }
  ULONG Release() override {
    // The count is kept in a local because the member is gone after the delete.
    ULONG n = --references_;
    if (!n) delete this;
    return n;
  }
  HRESULT SetObjectToken(ISpObjectToken *) override { return S_OK; }
  HRESULT GetObjectToken(ISpObjectToken **token) override {
    *token = nullptr;
    return S_FALSE;
  }

  HRESULT GetOutputFormat(const GUID *, const WAVEFORMATEX *, GUID *formatId,
                          WAVEFORMATEX **format) override {
    // Allocated with CoTaskMemAlloc, as the caller frees it. The wanted format is ignored; 16 bits
    // give 32000 bytes a second and blocks of 2 bytes.
    auto *f = static_cast<WAVEFORMATEX *>(CoTaskMemAlloc(sizeof(WAVEFORMATEX)));
    *f = {WAVE_FORMAT_PCM, 1, 16000, 16000u * g_script->bits / 8, static_cast<WORD>(g_script->bits / 8),
          g_script->bits,  0};
    *format = f;
    *formatId = SPDFID_WaveFormatEx;
    return S_OK;
  }

  HRESULT Speak(DWORD, REFGUID, const WAVEFORMATEX *, const SPVTEXTFRAG *fragments,
                ISpTTSEngineSite *site) override {
    Script &s = *g_script;
    {
      U16 text;
      // A fragment's text is taken by its length, since it may run on into the rest of the source.
      // The pieces are joined into one string for each Speak.
      for (const SPVTEXTFRAG *f = fragments; f; f = f->pNext) text.append(f->pTextStart, f->ulTextLen);
      // The lock ends with this block. Continue takes the same mutex, so holding it through the
      // steps would deadlock.
      std::lock_guard<std::mutex> lock(s.mutex);
      s.texts.push_back(text);
    }
    ++s.speaks;
    // One block of zeros serves the writes, each starting at its front. It holds 1048576 bytes, or
    // 32768 ms at 32 bytes a millisecond.
    std::vector<BYTE> zeros(1 << 20);
    for (const Step &step : s.steps) {
      // An aborted Speak ends with S_OK, as stopping on request is no failure.
      if (!Continue(site)) return S_OK;
      switch (step.kind) {
        case Step::kEvent: {
          SPEVENT e{};
          e.eEventId = step.id;
          e.ullAudioStreamOffset = step.offset;
          e.wParam = step.wParam;
          e.lParam = step.lParam;
          site->AddEvents(&e, 1);
          break;
        }
        case Step::kWrite: {
          ULONG left = step.bytes;
          while (left) {
            // The last piece may be shorter: 1000 bytes in pieces of 320 go out as 320, 320, 320
            // and 40.
            const ULONG n = std::min<ULONG>(step.piece ? step.piece : left, left);
            ULONG wrote = 0;
            if (FAILED(site->Write(zeros.data(), n, &wrote))) return E_FAIL;
            s.written += wrote;
            left -= n;
            // Not asked after the last piece, as the check before the next step follows.
            if (left && !Continue(site)) return S_OK;
          }
          break;
        }
        case Step::kGate: {
          std::unique_lock<std::mutex> lock(s.mutex);
          while (!s.gateOpen) {
            // The wait ends after a millisecond even without a signal, so that an abort or skip is
            // seen while the gate is closed. The mutex is let go around Continue, which locks it
            // itself to record a skip.
            s.opened.wait_for(lock, std::chrono::milliseconds(1));
            lock.unlock();
            const bool go = Continue(site);
            lock.lock();
            if (!go) return S_OK;
          }
          break;
        }
      }
    }
    return S_OK;
  }

 private:
  // Answers a skip; false when the text is to stop.
  static bool Continue(ISpTTSEngineSite *site) {
    const DWORD actions = site->GetActions();
    // An abort goes before a skip: with both set, the skip is neither recorded nor answered.
    if (actions & SPVES_ABORT) {
      ++g_script->aborts;
      return false;
    }
    if (actions & SPVES_SKIP) {
      SPVSKIPTYPE type{};
      LONG items = 0;
      site->GetSkipInfo(&type, &items);
      {
        std::lock_guard<std::mutex> lock(g_script->mutex);
        g_script->skipsAsked.push_back(items);
      }
      // Called after the lock is released. Without skipAnswer the engine reports that it skipped
      // all the items asked; a test can report fewer.
      site->CompleteSkip(g_script->skipAnswer ? g_script->skipAnswer(items) : items);
    }
    return true;
  }

  std::atomic<ULONG> references_{1};
};

using EngineFactory = Factory<FakeEngine>;

inline U16 Text(REFCLSID clsid) {
  char16_t text[39];
  StringFromGUID2(clsid, text, 39);
  return text;
}

// Creates the key if needed, with the path relative to HKEY_LOCAL_MACHINE. A failed ASSERT leaves
// only this helper, and the caller goes on.
inline void PutValue(const U16 &path, const char16_t *name, const U16 &value) {
  HKEY k = nullptr;
  ASSERT_EQ(
      RegCreateKeyExW(HKEY_LOCAL_MACHINE, path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &k, nullptr),
      0);
  ASSERT_EQ(RegSetValueExW(k, name, 0, REG_SZ, reinterpret_cast<const BYTE *>(value.c_str()),
                           static_cast<DWORD>((value.size() + 1) * 2)),
            0);
  RegCloseKey(k);
}

inline void PutDword(const U16 &path, const char16_t *name, DWORD value) {
  HKEY k = nullptr;
  ASSERT_EQ(
      RegCreateKeyExW(HKEY_LOCAL_MACHINE, path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &k, nullptr),
      0);
  ASSERT_EQ(RegSetValueExW(k, name, 0, REG_DWORD, reinterpret_cast<const BYTE *>(&value), 4), 0);
  RegCloseKey(k);
}

// These have no root name because RegCreateKeyExW takes the root as a handle; UseOutput adds it to
// form a token identifier.
inline const U16 kVoices = u"SOFTWARE\\Microsoft\\Speech\\Voices\\Tokens\\";
inline const U16 kOutputs = u"SOFTWARE\\Microsoft\\Speech\\AudioOutput\\Tokens\\";

// A voice over the fake engine, speaking into the paced Null output.
class VoiceFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(sandbox_.Ok());
    SpRegisterClasses();
    ASSERT_EQ(
        CoRegisterClassObject(kFakeEngine, &factory_, CLSCTX_INPROC_SERVER, REGCLS_MULTIPLEUSE, &cookie_),
        S_OK);
    // Set before the voice exists, so that an engine made for it finds its script.
    g_script = &script_;
    PutValue(kVoices + u"Fake", u"CLSID", Text(kFakeEngine));
    PutValue(kVoices + u"Fake\\Attributes", u"Language", u"424");
    PutValue(kOutputs + u"Null", u"CLSID", Text(CLSID_OraNullOutput));
    PutDword(kOutputs + u"Null", u"RealTime", 1);
    PutValue(kOutputs + u"Wav", u"CLSID", Text(CLSID_OraWavOutput));
    PutValue(kOutputs + u"Wav", u"Datoteka", Utf8ToUtf16(WavPath()));
    ASSERT_EQ(CoCreateInstance(CLSID_SpVoice, nullptr, CLSCTX_ALL, IID_ISpVoice,
                               reinterpret_cast<void **>(&voice_)),
              S_OK);
    UseOutput(u"Null");
  }
  void TearDown() override {
    // The voice goes first, while the script and the class registration it may still use are in
    // place. It is null when SetUp failed early.
    if (voice_) voice_->Release();
    g_script = nullptr;
    CoRevokeClassObject(cookie_);
  }

  std::string WavPath() const { return sandbox_.Folder() / "out.wav"; }

  // Switches the voice to another token below kOutputs, which must exist, since SetId is told not
  // to create it. A test can call it with "Wav" to speak into WavPath().
  void UseOutput(const U16 &name) {
    ISpObjectToken *token = nullptr;
    ASSERT_EQ(CoCreateInstance(CLSID_SpObjectToken, nullptr, CLSCTX_ALL, IID_ISpObjectToken,
                               reinterpret_cast<void **>(&token)),
              S_OK);
    const U16 id = U16(u"HKEY_LOCAL_MACHINE\\") + kOutputs + name;
    ASSERT_EQ(token->SetId(nullptr, id.c_str(), FALSE), S_OK);
    ASSERT_EQ(voice_->SetOutput(token, TRUE), S_OK);
    token->Release();
  }

  SPVOICESTATUS Status() {
    SPVOICESTATUS s{};
    EXPECT_EQ(voice_->GetStatus(&s, nullptr), S_OK);
    return s;
  }

  oratel_test::RegistrySandbox sandbox_;
  // The registration points at this member, whose references are not counted, so TearDown revokes
  // it before the fixture is destroyed.
  EngineFactory factory_;
  DWORD cookie_ = 0;
  Script script_;
  ISpVoice *voice_ = nullptr;
};

}  // namespace voice_test
