// An in-process server for the COM tests: one class whose objects count
// themselves and expose ISequentialStream over a byte buffer. Built three
// ways: whole, without DllGetClassObject, and with a start that refuses.
#include <algorithm>
#include <atomic>
#include <cstring>
#include <vector>

#include "platform/com.h"
#include "platform/module.h"

namespace {

// {6F1C8D2A-4B3E-4F5A-9C7D-1E2F3A4B5C6D}
constexpr CLSID kClsid = {0x6F1C8D2A, 0x4B3E, 0x4F5A, {0x9C, 0x7D, 0x1E, 0x2F, 0x3A, 0x4B, 0x5C, 0x6D}};

// The two counts decide together whether the module may be unloaded: living objects here, factory
// references and server locks in the other.
std::atomic<long> g_objects{0};
std::atomic<long> g_locks{0};

// A byte queue with one reading position: Write appends at the end, Read goes on from where the
// last one stopped, and bytes already read stay stored. A new object starts with one reference,
// which belongs to its creator.
class Buffer final : public ISequentialStream {
 public:
  Buffer() { ++g_objects; }
  ~Buffer() { --g_objects; }

  HRESULT QueryInterface(REFIID riid, void **object) override {
    if (!object) return E_POINTER;
    if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_ISequentialStream)) {
      *object = static_cast<ISequentialStream *>(this);
      AddRef();
      return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
  }
  ULONG AddRef() override { return ++refs_; }
  // The count is kept in a local, because refs_ no longer exists once the object has deleted
  // itself.
  ULONG Release() override {
    ULONG n = --refs_;
    if (n == 0) delete this;
    return n;
  }
  HRESULT Read(void *buffer, ULONG size, ULONG *read) override {
    // Limited to what is left: with 3 bytes stored and 4 asked for, n is 3 and the result S_FALSE.
    ULONG n = static_cast<ULONG>(std::min<size_t>(size, data_.size() - at_));
    std::memcpy(buffer, data_.data() + at_, n);
    at_ += n;
    if (read) *read = n;
    return n < size ? S_FALSE : S_OK;
  }
  HRESULT Write(const void *data, ULONG size, ULONG *written) override {
    auto *p = static_cast<const unsigned char *>(data);
    data_.insert(data_.end(), p, p + size);
    if (written) *written = size;
    return S_OK;
  }

 private:
  std::atomic<ULONG> refs_{1};
  std::vector<unsigned char> data_;
  size_t at_ = 0;
};

class Factory final : public IClassFactory {
 public:
  HRESULT QueryInterface(REFIID riid, void **object) override {
    if (!object) return E_POINTER;
    if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_IClassFactory)) {
      *object = static_cast<IClassFactory *>(this);
      AddRef();
      return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
  }
  // The factory is static; it holds the module like a lock while referenced.
  ULONG AddRef() override { return static_cast<ULONG>(++g_locks); }
  // Nothing is deleted at zero, as the factory lives as long as the module. The number returned
  // also includes locks taken through LockServer.
  ULONG Release() override { return static_cast<ULONG>(--g_locks); }
  HRESULT CreateInstance(IUnknown *outer, REFIID riid, void **object) override {
    if (!object) return E_POINTER;
    *object = nullptr;
    if (outer) return CLASS_E_NOAGGREGATION;
    Buffer *b = new Buffer;
    // A successful query raises the count from 1 to 2 and the Release below brings it back to 1,
    // the caller's. If the interface is refused, the same Release goes from 1 to 0 and deletes the
    // object.
    HRESULT hr = b->QueryInterface(riid, object);
    b->Release();
    return hr;
  }
  HRESULT LockServer(BOOL lock) override {
    lock ? ++g_locks : --g_locks;
    return S_OK;
  }
};

Factory g_factory;

}  // namespace

extern "C" {

// The result decides whether the module stays loaded: the build that returns FALSE makes
// LoadLibraryA fail.
__attribute__((visibility("default"))) BOOL OratelDllStart(HMODULE) {
#ifdef SERVER_REFUSES_START
  return FALSE;
#else
  return TRUE;
#endif
}

#ifndef SERVER_WITHOUT_CLASS_OBJECT
__attribute__((visibility("default"))) HRESULT DllGetClassObject(REFCLSID clsid, REFIID riid, void **object) {
  if (!object) return E_POINTER;
  *object = nullptr;
  if (!IsEqualCLSID(clsid, kClsid)) return CLASS_E_CLASSNOTAVAILABLE;
  // The query adds a reference, so a class object handed out blocks unloading until its holder
  // releases it.
  return g_factory.QueryInterface(riid, object);
}
#endif

__attribute__((visibility("default"))) HRESULT DllCanUnloadNow() {
  return g_objects == 0 && g_locks == 0 ? S_OK : S_FALSE;
}

// For the tests: how many objects live.
__attribute__((visibility("default"))) long ServerObjectCount() { return g_objects; }
}
