/*
 * Converts GUIDs to and from text and turns class ids into live objects. Creation runs from
 * CoCreateInstance through CoGetClassObject, which tries the registered factories, then the
 * built-in global interface table, then a server module whose path comes from the registry.
 * Factories and loaded modules share one process-wide table under one lock, and that lock stays
 * held while foreign code answers a class request. Registration hands out a cookie, and revoking
 * with that cookie drops the reference the table took.
 */
#include "platform/com.h"

#include <cstdlib>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "platform/codepage.h"
#include "platform/module.h"
#include "platform/registry.h"

// GUID text --------------------------------------------------------------

namespace {

constexpr char16_t kHex[] = u"0123456789ABCDEF";

int HexValue(OLECHAR c) {
  if (c >= u'0' && c <= u'9') return c - u'0';
  if (c >= u'a' && c <= u'f') return c - u'a' + 10;
  if (c >= u'A' && c <= u'F') return c - u'A' + 10;
  return -1;
}

// Reads `digits` hex digits at text[*at]; false on a non-digit.
bool ReadHex(LPCOLESTR text, size_t *at, int digits, uint64_t *value) {
  uint64_t v = 0;
  for (int i = 0; i < digits; ++i) {
    // The terminator is not a hex digit, so a text that is too short stops here and is never read
    // past its end.
    int d = HexValue(text[*at]);
    if (d < 0) return false;
    // Each digit moves the earlier ones up by four bits: "1F" gives 1, then 1 * 16 + 15 = 31. The
    // longest run asked for is 8 digits, which fits easily in 64 bits.
    v = v << 4 | static_cast<unsigned>(d);
    ++*at;
  }
  *value = v;
  return true;
}

// The form is strict: no spaces, no missing braces, nothing after the closing one. *out is written
// only once the whole text has matched, so callers decide what a failure leaves behind.
bool ParseGuid(LPCOLESTR text, GUID *out) {
  if (!text || text[0] != u'{') return false;
  size_t at = 1;
  uint64_t v;
  GUID g{};
  // The separator is looked at only after all the digits matched, so the index cannot have passed
  // the terminator.
  if (!ReadHex(text, &at, 8, &v) || text[at++] != u'-') return false;
  g.Data1 = static_cast<uint32_t>(v);
  if (!ReadHex(text, &at, 4, &v) || text[at++] != u'-') return false;
  g.Data2 = static_cast<uint16_t>(v);
  if (!ReadHex(text, &at, 4, &v) || text[at++] != u'-') return false;
  g.Data3 = static_cast<uint16_t>(v);
  for (int i = 0; i < 8; ++i) {
    // The last eight bytes are split 2 and 6 in the text, so a dash is due before the byte at
    // index 2.
    if (i == 2 && text[at++] != u'-') return false;
    if (!ReadHex(text, &at, 2, &v)) return false;
    g.Data4[i] = static_cast<uint8_t>(v);
  }
  if (text[at] != u'}' || text[at + 1] != 0) return false;
  *out = g;
  return true;
}

std::u16string GuidText(REFGUID g) {
  OLECHAR buf[39];
  StringFromGUID2(g, buf, 39);
  return buf;
}

}  // namespace

int StringFromGUID2(REFGUID guid, LPOLESTR text, int size) {
  if (!text || size < 39) return 0;
  int at = 0;
  // Writes the highest digit first and keeps leading zeros: put(0x1F, 4) shifts by 12, 8, 4 and 0
  // and writes "001F".
  auto put = [&](uint64_t v, int digits) {
    for (int i = digits - 1; i >= 0; --i) text[at++] = kHex[(v >> (4 * i)) & 0xF];
  };
  text[at++] = u'{';
  put(guid.Data1, 8);
  text[at++] = u'-';
  put(guid.Data2, 4);
  text[at++] = u'-';
  put(guid.Data3, 4);
  text[at++] = u'-';
  for (int i = 0; i < 8; ++i) {
    if (i == 2) text[at++] = u'-';
    put(guid.Data4[i], 2);
  }
  text[at++] = u'}';
  text[at++] = 0;
  return at;
}

HRESULT StringFromCLSID(REFCLSID clsid, LPOLESTR *text) {
  if (!text) return E_INVALIDARG;
  *text = static_cast<LPOLESTR>(CoTaskMemAlloc(39 * sizeof(OLECHAR)));
  // On this path the caller's pointer has already been set to null.
  if (!*text) return E_OUTOFMEMORY;
  StringFromGUID2(clsid, *text, 39);
  return S_OK;
}

HRESULT CLSIDFromString(LPCOLESTR text, CLSID *clsid) {
  if (!clsid) return E_INVALIDARG;
  if (ParseGuid(text, clsid)) return NOERROR;
  *clsid = GUID_NULL;
  return CO_E_CLASSSTRING;
}

HRESULT IIDFromString(LPCOLESTR text, IID *iid) {
  if (!iid) return E_INVALIDARG;
  // Unlike CLSIDFromString, a malformed text leaves *iid as it was.
  return ParseGuid(text, iid) ? S_OK : E_INVALIDARG;
}

// Task memory and initialisation -----------------------------------------

void *CoTaskMemAlloc(size_t size) { return std::malloc(size ? size : 1); }
// A size of zero is raised to one because realloc with zero may free the block; here the caller
// still owns a block afterwards.
void *CoTaskMemRealloc(void *block, size_t size) { return std::realloc(block, size ? size : 1); }
void CoTaskMemFree(void *block) { std::free(block); }

HRESULT CoInitialize(void *) { return S_OK; }
HRESULT CoInitializeEx(void *, DWORD) { return S_OK; }
void CoUninitialize() {}

// Classes ----------------------------------------------------------------

namespace {

struct RegisteredClass {
  CLSID clsid;
  // Carries the reference taken at registration, which CoRevokeClassObject gives back.
  IUnknown *factory;
};

struct ClassTable {
  // Recursive because CoGetClassObject calls factories and server modules while holding it, and
  // those may ask for another class on the same thread.
  std::recursive_mutex lock;
  // Keyed by cookie, so a lookup walks in cookie order and, of two registrations for one class,
  // the lower cookie wins.
  std::map<DWORD, RegisteredClass> registered;
  DWORD nextCookie = 1;
  // Servers loaded for classes, by path, kept until they may unload.
  std::map<std::string, HMODULE> servers;
};

ClassTable &Classes() {
  static ClassTable t;
  return t;
}

// The default value of a key as text; false when there is none.
bool ReadDefaultString(HKEY root, const std::u16string &path, std::u16string *value) {
  HKEY key;
  if (RegOpenKeyExW(root, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return false;
  DWORD type = 0, size = 0;
  bool ok = false;
  // The first query passes no buffer and only learns the type and the size in bytes; values that
  // are not strings are refused.
  if (RegQueryValueExW(key, nullptr, nullptr, &type, nullptr, &size) == ERROR_SUCCESS &&
      (type == REG_SZ || type == REG_EXPAND_SZ)) {
    // One spare unit is added: a size of 10 bytes gives 6 units, so 12 bytes are offered to the
    // second query.
    std::u16string text(size / sizeof(WCHAR) + 1, u'\0');
    DWORD got = static_cast<DWORD>(text.size() * sizeof(WCHAR));
    if (RegQueryValueExW(key, nullptr, nullptr, &type, reinterpret_cast<BYTE *>(text.data()), &got) ==
        ERROR_SUCCESS) {
      text.resize(got / sizeof(WCHAR));
      while (!text.empty() && text.back() == 0) text.pop_back();
      if (type == REG_EXPAND_SZ) {
        // The needed count includes the terminator, which is cut off below. If the second call
        // returns a different count, the unexpanded text is used.
        DWORD need = ExpandEnvironmentStringsW(text.c_str(), nullptr, 0);
        std::u16string expanded(need, u'\0');
        if (need && ExpandEnvironmentStringsW(text.c_str(), expanded.data(), need) == need) {
          expanded.resize(need - 1);
          text = expanded;
        }
      }
      *value = text;
      ok = true;
    }
  }
  RegCloseKey(key);
  return ok;
}

// The server of a class, from the user's classes or else the machine's:
// S_OK with the server path, or REGDB_E_CLASSNOTREG.
HRESULT FindServer(REFCLSID clsid, std::u16string *path) {
  std::u16string sub = u"CLSID\\" + GuidText(clsid) + u"\\InprocServer32";
  if (ReadDefaultString(HKEY_CURRENT_USER, u"Software\\Classes\\" + sub, path)) return S_OK;
  if (ReadDefaultString(HKEY_CLASSES_ROOT, sub, path)) return S_OK;
  return REGDB_E_CLASSNOTREG;
}

// The process's one global interface table: apartments do not exist here,
// so it hands out the pointers themselves.
class GlobalTable final : public IGlobalInterfaceTable {
 public:
  HRESULT QueryInterface(REFIID riid, void **object) override {
    if (!object) return E_POINTER;
    if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_IGlobalInterfaceTable)) {
      *object = static_cast<IGlobalInterfaceTable *>(this);
      return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
  }
  // The table is a static object that lives as long as the process, so its count is fixed and
  // Release destroys nothing.
  ULONG AddRef() override { return 1; }
  ULONG Release() override { return 1; }
  HRESULT RegisterInterfaceInGlobal(IUnknown *object, REFIID, DWORD *cookie) override {
    if (!object || !cookie) return E_INVALIDARG;
    std::lock_guard<std::mutex> g(lock_);
    // The table's own reference keeps the object alive until the cookie is revoked, even if the
    // registering code releases its pointer.
    object->AddRef();
    *cookie = next_++;
    entries_[*cookie] = object;
    return S_OK;
  }
  HRESULT RevokeInterfaceFromGlobal(DWORD cookie) override {
    IUnknown *object;
    {
      std::lock_guard<std::mutex> g(lock_);
      auto it = entries_.find(cookie);
      if (it == entries_.end()) return E_INVALIDARG;
      object = it->second;
      entries_.erase(it);
    }
    // Released outside the lock: this may be the last reference, and a destructor that came back
    // to this table would deadlock on a mutex that is not recursive.
    object->Release();
    return S_OK;
  }
  HRESULT GetInterfaceFromGlobal(DWORD cookie, REFIID riid, void **object) override {
    if (!object) return E_INVALIDARG;
    *object = nullptr;
    std::lock_guard<std::mutex> g(lock_);
    auto it = entries_.find(cookie);
    if (it == entries_.end()) return E_INVALIDARG;
    // Queried under the lock so that a revoke on another thread cannot release the object in the
    // middle of the call. The object's QueryInterface must therefore not call back into this
    // table.
    return it->second->QueryInterface(riid, object);
  }

 private:
  std::mutex lock_;
  std::map<DWORD, IUnknown *> entries_;
  DWORD next_ = 0x100;
};

class GlobalTableFactory final : public IClassFactory {
 public:
  HRESULT QueryInterface(REFIID riid, void **object) override {
    if (!object) return E_POINTER;
    if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_IClassFactory)) {
      *object = static_cast<IClassFactory *>(this);
      return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
  }
  ULONG AddRef() override { return 1; }
  ULONG Release() override { return 1; }
  HRESULT CreateInstance(IUnknown *outer, REFIID riid, void **object) override {
    if (!object) return E_POINTER;
    *object = nullptr;
    if (outer) return CLASS_E_NOAGGREGATION;
    // One instance serves every creation, so a cookie registered through one pointer is valid
    // through any other.
    static GlobalTable table;
    return table.QueryInterface(riid, object);
  }
  HRESULT LockServer(BOOL) override { return S_OK; }
};

}  // namespace

HRESULT CoRegisterClassObject(REFCLSID clsid, IUnknown *factory, DWORD, DWORD, DWORD *cookie) {
  if (!factory || !cookie) return E_INVALIDARG;
  ClassTable &t = Classes();
  std::lock_guard<std::recursive_mutex> g(t.lock);
  factory->AddRef();
  *cookie = t.nextCookie++;
  t.registered[*cookie] = {clsid, factory};
  return S_OK;
}

HRESULT CoRevokeClassObject(DWORD cookie) {
  IUnknown *factory = nullptr;
  {
    ClassTable &t = Classes();
    std::lock_guard<std::recursive_mutex> g(t.lock);
    auto it = t.registered.find(cookie);
    if (it == t.registered.end()) return CO_E_OBJNOTREG;
    factory = it->second.factory;
    t.registered.erase(it);
  }
  // The entry is erased first, so no lookup can find the factory once its reference is given up.
  factory->Release();
  return S_OK;
}

HRESULT CoGetClassObject(REFCLSID clsid, DWORD context, void *, REFIID riid, void **object) {
  if (!object) return E_POINTER;
  *object = nullptr;
  ClassTable &t = Classes();
  std::lock_guard<std::recursive_mutex> g(t.lock);
  // Registered factories match whatever the context is. The first match settles the result: if it
  // lacks the interface, its error is returned and the registry is not tried.
  for (auto &[cookie, c] : t.registered)
    if (IsEqualCLSID(c.clsid, clsid)) return c.factory->QueryInterface(riid, object);
  if (IsEqualCLSID(clsid, CLSID_StdGlobalInterfaceTable)) {
    static GlobalTableFactory factory;
    return factory.QueryInterface(riid, object);
  }
  // Only in-process servers can be loaded: CLSCTX_LOCAL_SERVER alone gives 0x4 & 0x1 = 0 and ends
  // here.
  if (!(context & CLSCTX_INPROC_SERVER)) return REGDB_E_CLASSNOTREG;
  std::u16string path;
  HRESULT hr = FindServer(clsid, &path);
  if (FAILED(hr)) return hr;
  std::string file = Utf16ToUtf8(path);
  HMODULE module;
  // Keyed by path and not by class, so several classes living in one server file share a single
  // load.
  auto it = t.servers.find(file);
  if (it != t.servers.end()) {
    module = it->second;
  } else {
    module = LoadLibraryA(file.c_str());
    // Error 126, for example, becomes 0x8007007E.
    if (!module) return HRESULT_FROM_WIN32(GetLastError());
    t.servers[file] = module;
  }
  auto get = reinterpret_cast<DllGetClassObjectFn>(GetProcAddress(module, "DllGetClassObject"));
  if (!get) {
    // Nothing can come of this module: do not keep it.
    t.servers.erase(file);
    FreeLibrary(module);
    return CO_E_ERRORINDLL;
  }
  // The lock is still held, so CoFreeUnusedLibraries on another thread cannot unload the module
  // during this call.
  return get(clsid, riid, object);
}

HRESULT CoCreateInstance(REFCLSID clsid, IUnknown *outer, DWORD context, REFIID riid, void **object) {
  if (!object) return E_POINTER;
  *object = nullptr;
  IClassFactory *factory = nullptr;
  HRESULT hr =
      CoGetClassObject(clsid, context, nullptr, IID_IClassFactory, reinterpret_cast<void **>(&factory));
  if (FAILED(hr)) return hr;
  if (!factory) return E_NOINTERFACE;
  hr = factory->CreateInstance(outer, riid, object);
  // The factory is needed only for the creation, so its reference goes back whether or not that
  // succeeded.
  factory->Release();
  // Holds the promise of a null result on failure even if the factory left something in *object.
  if (FAILED(hr)) *object = nullptr;
  return hr;
}

void CoFreeUnusedLibraries() {
  ClassTable &t = Classes();
  std::lock_guard<std::recursive_mutex> g(t.lock);
  for (auto it = t.servers.begin(); it != t.servers.end();) {
    auto can = reinterpret_cast<DllCanUnloadNowFn>(GetProcAddress(it->second, "DllCanUnloadNow"));
    // A server without the export is never unloaded here. The question and the unload happen under
    // one lock, so no class request can slip in between them.
    if (can && can() == S_OK) {
      FreeLibrary(it->second);
      it = t.servers.erase(it);
    } else {
      ++it;
    }
  }
}
