/*
 * Implements the three audio outputs as one COM class whose kind, fixed at construction, decides
 * which sink Open creates. The token set through SetObjectToken supplies the settings, so it has
 * to be there before Open for them to count. Open replaces the sink, Write passes samples to it
 * and Close drops it; without a sink Write reports SPERR_UNINITIALIZED.
 */
#include "platform/sapi5/audio.h"

#include <atomic>
#include <memory>
#include <string>

#include "platform/codepage.h"
#include "platform/sapi5/tokens.h"

namespace sapi5 {
namespace {

enum class Kind { kAlsa, kWav, kNull };

class AudioOutput final : public IOraAudioOutput, public ISpObjectWithToken {
 public:
  explicit AudioOutput(Kind kind) : kind_(kind) {}
  virtual ~AudioOutput() {
    Close();
    if (token_) token_->Release();
  }

  HRESULT QueryInterface(REFIID riid, void **object) override {
    if (!object) return E_POINTER;
    // Both interfaces derive from IUnknown, so IUnknown is always answered with the same base: COM
    // compares objects by that pointer.
    if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_IOraAudioOutput)) {
      *object = static_cast<IOraAudioOutput *>(this);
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
    ULONG n = --references_;
    if (n == 0) delete this;
    return n;
  }

  HRESULT SetObjectToken(ISpObjectToken *token) override {
    if (!token) return E_INVALIDARG;
    // The token can be set once; the reference taken here is given back in the destructor.
    if (token_) return SPERR_ALREADY_INITIALIZED;
    token->AddRef();
    token_ = token;
    return S_OK;
  }
  HRESULT GetObjectToken(ISpObjectToken **token) override {
    if (!token) return E_POINTER;
    *token = token_;
    if (!token_) return S_FALSE;
    token_->AddRef();
    return S_OK;
  }

  HRESULT Open(const WAVEFORMATEX *format) override {
    if (!format) return E_INVALIDARG;
    // The format is checked before Close, so a refused format leaves the sink that was open in
    // place.
    if (format->wFormatTag != WAVE_FORMAT_PCM || format->nChannels != 1 || format->wBitsPerSample != 16 ||
        format->nSamplesPerSec == 0)
      return SPERR_UNSUPPORTED_FORMAT;
    Close();
    const uint32_t rate = format->nSamplesPerSec;
    std::string error;
    switch (kind_) {
      case Kind::kAlsa: sink_ = OpenAlsaSink(Text(u"Naprava"), rate, &error); break;
      case Kind::kWav: {
        std::string path = Text(u"Datoteka");
        // The WAV output has no default file. The previous sink is already closed at this point.
        if (path.empty()) return SPERR_UNINITIALIZED;
        sink_ = OpenWavSink(path, rate, &error);
        break;
      }
      case Kind::kNull: {
        DWORD realTime = 0;
        // Without a token or a readable value the sink gets rate 0 instead of the stream's rate;
        // so does any value other than 1.
        if (token_ && FAILED(token_->GetDWORD(u"RealTime", &realTime))) realTime = 0;
        sink_ = OpenNullSink(realTime == 1 ? rate : 0);
        break;
      }
    }
    return sink_ ? S_OK : E_FAIL;
  }

  HRESULT Write(const void *data, ULONG bytes, ULONG *written) override {
    if (written) *written = 0;
    if (!sink_) return SPERR_UNINITIALIZED;
    // A sample is 2 bytes, so an odd count is refused; null data is accepted only with 0 bytes.
    if (bytes % 2 || (bytes && !data)) return E_INVALIDARG;
    if (!sink_->Write(static_cast<const int16_t *>(data), bytes / 2)) return E_FAIL;
    if (written) *written = bytes;
    return S_OK;
  }

  HRESULT Close() override {
    if (!sink_) return S_FALSE;
    bool ok = sink_->Close();
    // The sink goes even when its own Close failed, so a second Close gives S_FALSE and not the
    // error again.
    sink_.reset();
    return ok ? S_OK : E_FAIL;
  }

  PcmSink *Sink() override { return sink_.get(); }

 private:
  // A string value of the token as UTF-8, empty when missing.
  std::string Text(const char16_t *name) {
    char16_t *value = nullptr;
    std::string text;
    if (token_ && SUCCEEDED(token_->GetStringValue(name, &value))) text = Utf16ToUtf8(value);
    // Freed on every path; value is still null when there is no token, and CoTaskMemFree ignores
    // null.
    CoTaskMemFree(value);
    return text;
  }

  Kind kind_;
  ISpObjectToken *token_ = nullptr;
  std::unique_ptr<PcmSink> sink_;
  // Starts at 1, the reference that belongs to whoever created the object.
  std::atomic<ULONG> references_{1};
};

}  // namespace

// The cast names one base because AudioOutput contains two IUnknowns. The caller owns the
// reference; an unknown class gives null.
IUnknown *NewAudioOutput(REFCLSID clsid) {
  if (IsEqualCLSID(clsid, CLSID_OraAlsaOutput))
    return static_cast<IOraAudioOutput *>(new AudioOutput(Kind::kAlsa));
  if (IsEqualCLSID(clsid, CLSID_OraWavOutput))
    return static_cast<IOraAudioOutput *>(new AudioOutput(Kind::kWav));
  if (IsEqualCLSID(clsid, CLSID_OraNullOutput))
    return static_cast<IOraAudioOutput *>(new AudioOutput(Kind::kNull));
  return nullptr;
}

}  // namespace sapi5
