// The class objects of the runtime's classes, registered in-process once.
#include <mutex>

#include "platform/sapi5/audio.h"
#include "platform/sapi5/internal.h"

namespace sapi5 {
namespace {

using Maker = IUnknown *(*)(REFCLSID clsid);

// Pairs a class id with the function that makes its objects, so that one maker can serve several
// classes: NewAudioOutput picks the output by the id passed to it.
class Factory final : public IClassFactory {
 public:
  Factory(REFCLSID clsid, Maker make) : clsid_(clsid), make_(make) {}
  HRESULT QueryInterface(REFIID riid, void **object) override {
    if (!object) return E_POINTER;
    if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_IClassFactory)) {
      *object = static_cast<IClassFactory *>(this);
      // No AddRef is needed here, as the counts of a factory are constants and nothing deletes it.
      return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
  }
  // The factories live as long as the process.
  ULONG AddRef() override { return 2; }
  ULONG Release() override { return 1; }
  HRESULT CreateInstance(IUnknown *outer, REFIID riid, void **object) override {
    if (!object) return E_POINTER;
    *object = nullptr;
    if (outer) return CLASS_E_NOAGGREGATION;
    IUnknown *made = make_(clsid_);
    if (!made) return E_OUTOFMEMORY;
    HRESULT hr = made->QueryInterface(riid, object);
    // Drops the maker's own reference. After a successful QueryInterface the caller's reference
    // keeps the object; after a failed one nothing else holds it.
    made->Release();
    return hr;
  }
  HRESULT LockServer(BOOL) override { return S_OK; }
  const CLSID &Clsid() const { return clsid_; }

 private:
  CLSID clsid_;
  Maker make_;
};

IUnknown *NewToken(REFCLSID) { return static_cast<ISpObjectToken *>(new ObjectToken); }
IUnknown *NewCategory(REFCLSID) { return static_cast<ISpObjectTokenCategory *>(new TokenCategory); }

}  // namespace
}  // namespace sapi5

void SpRegisterClasses() {
  static std::once_flag once;
  std::call_once(once, [] {
    // Static because the registration is given the addresses of these elements, which have to
    // outlive this call.
    static sapi5::Factory factories[] = {
        {CLSID_SpObjectToken, sapi5::NewToken},       {CLSID_SpObjectTokenCategory, sapi5::NewCategory},
        {CLSID_OraAlsaOutput, sapi5::NewAudioOutput}, {CLSID_OraWavOutput, sapi5::NewAudioOutput},
        {CLSID_OraNullOutput, sapi5::NewAudioOutput}, {CLSID_SpVoice, sapi5::NewVoice},
    };
    // The cookies are not kept, so the registrations are not revoked here; call_once keeps
    // repeated or concurrent calls from registering twice.
    for (auto &f : factories) {
      DWORD cookie = 0;
      CoRegisterClassObject(f.Clsid(), &f, CLSCTX_INPROC_SERVER, REGCLS_MULTIPLEUSE, &cookie);
    }
  });
}
