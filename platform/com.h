// COM: GUIDs and their text form, HRESULT codes, the base interfaces as C++
// abstract classes, task memory, and in-process class creation.
//
// CoCreateInstance looks a class up first among the class objects this
// process registered (CoRegisterClassObject), then in the registry store:
// HKEY_CURRENT_USER\Software\Classes\CLSID\{...}\InprocServer32 and then
// HKEY_CLASSES_ROOT\CLSID\{...}\InprocServer32, whose default value is the
// absolute path of the server's shared object. The server is loaded with
// LoadLibraryW (platform/module.h, which runs its start export), asked for
// the class with its export DllGetClassObject and kept loaded until
// CoFreeUnusedLibraries finds its DllCanUnloadNow answering S_OK.
//
// The interfaces and GUIDs here are header-only, so that a server module
// can use them without linking this library.
#pragma once

#include <cstring>

#include "platform/win32.h"

using SCODE = LONG;
using OLECHAR = char16_t;
using LPOLESTR = OLECHAR *;
using LPCOLESTR = const OLECHAR *;

constexpr bool SUCCEEDED(HRESULT hr) { return hr >= 0; }
constexpr bool FAILED(HRESULT hr) { return hr < 0; }
constexpr HRESULT MakeHresult(uint32_t value) { return static_cast<HRESULT>(value); }
// A Win32 error number as an HRESULT of the Win32 facility.
constexpr HRESULT HRESULT_FROM_WIN32(DWORD error) {
  return static_cast<HRESULT>(error) <= 0 ? static_cast<HRESULT>(error)
                                          : MakeHresult((error & 0xFFFFu) | 0x80070000u);
}

constexpr HRESULT S_OK = 0;
constexpr HRESULT S_FALSE = 1;
constexpr HRESULT NOERROR = 0;
constexpr HRESULT E_NOTIMPL = MakeHresult(0x80004001u);
constexpr HRESULT E_NOINTERFACE = MakeHresult(0x80004002u);
constexpr HRESULT E_POINTER = MakeHresult(0x80004003u);
constexpr HRESULT E_ABORT = MakeHresult(0x80004004u);
constexpr HRESULT E_FAIL = MakeHresult(0x80004005u);
constexpr HRESULT E_UNEXPECTED = MakeHresult(0x8000FFFFu);
constexpr HRESULT E_ACCESSDENIED = MakeHresult(0x80070005u);
constexpr HRESULT E_HANDLE = MakeHresult(0x80070006u);
constexpr HRESULT E_OUTOFMEMORY = MakeHresult(0x8007000Eu);
constexpr HRESULT E_INVALIDARG = MakeHresult(0x80070057u);
constexpr HRESULT CLASS_E_NOAGGREGATION = MakeHresult(0x80040110u);
constexpr HRESULT CLASS_E_CLASSNOTAVAILABLE = MakeHresult(0x80040111u);
constexpr HRESULT REGDB_E_READREGDB = MakeHresult(0x80040150u);
constexpr HRESULT REGDB_E_CLASSNOTREG = MakeHresult(0x80040154u);
constexpr HRESULT CO_E_NOTINITIALIZED = MakeHresult(0x800401F0u);
constexpr HRESULT CO_E_CLASSSTRING = MakeHresult(0x800401F3u);
constexpr HRESULT CO_E_IIDSTRING = MakeHresult(0x800401F4u);
constexpr HRESULT CO_E_DLLNOTFOUND = MakeHresult(0x800401F8u);
constexpr HRESULT CO_E_ERRORINDLL = MakeHresult(0x800401F9u);
constexpr HRESULT CO_E_OBJNOTREG = MakeHresult(0x800401FBu);
constexpr HRESULT SELFREG_E_TYPELIB = MakeHresult(0x80040200u);
constexpr HRESULT SELFREG_E_CLASS = MakeHresult(0x80040201u);
// Streams: the end of data is S_FALSE on a read; these are failures.
constexpr HRESULT STG_E_INVALIDPOINTER = MakeHresult(0x80030009u);
constexpr HRESULT STG_E_MEDIUMFULL = MakeHresult(0x80030070u);
constexpr HRESULT STG_E_ACCESSDENIED = MakeHresult(0x80030005u);
constexpr HRESULT STG_E_REVERTED = MakeHresult(0x80030102u);

struct GUID {
  uint32_t Data1;
  uint16_t Data2;
  uint16_t Data3;
  uint8_t Data4[8];
};
static_assert(sizeof(GUID) == 16);
using IID = GUID;
using CLSID = GUID;
using REFGUID = const GUID &;
using REFIID = const IID &;
using REFCLSID = const CLSID &;

inline bool IsEqualGUID(REFGUID a, REFGUID b) { return std::memcmp(&a, &b, sizeof(GUID)) == 0; }
inline bool IsEqualIID(REFIID a, REFIID b) { return IsEqualGUID(a, b); }
inline bool IsEqualCLSID(REFCLSID a, REFCLSID b) { return IsEqualGUID(a, b); }
inline bool operator==(REFGUID a, REFGUID b) { return IsEqualGUID(a, b); }

inline constexpr GUID GUID_NULL = {0, 0, 0, {0, 0, 0, 0, 0, 0, 0, 0}};
inline constexpr IID IID_NULL = GUID_NULL;
inline constexpr IID IID_IUnknown = {
    0x00000000, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
inline constexpr IID IID_IClassFactory = {
    0x00000001, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
inline constexpr IID IID_ISequentialStream = {
    0x0C733A30, 0x2A1C, 0x11CE, {0xAD, 0xE5, 0x00, 0xAA, 0x00, 0x44, 0x77, 0x3D}};
inline constexpr IID IID_IGlobalInterfaceTable = {
    0x00000146, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
inline constexpr CLSID CLSID_StdGlobalInterfaceTable = {
    0x00000323, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};

// The interfaces. COM objects are released, never deleted through these,
// so they carry no virtual destructor.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wnon-virtual-dtor"
class IUnknown {
 public:
  virtual HRESULT QueryInterface(REFIID riid, void **object) = 0;
  virtual ULONG AddRef() = 0;
  virtual ULONG Release() = 0;
};

class IClassFactory : public IUnknown {
 public:
  virtual HRESULT CreateInstance(IUnknown *outer, REFIID riid, void **object) = 0;
  virtual HRESULT LockServer(BOOL lock) = 0;
};

// Read gives S_FALSE when fewer bytes than asked for arrived (end of data).
class ISequentialStream : public IUnknown {
 public:
  virtual HRESULT Read(void *buffer, ULONG size, ULONG *read) = 0;
  virtual HRESULT Write(const void *data, ULONG size, ULONG *written) = 0;
};

// Interface pointers kept by cookie, for handing them between threads.
class IGlobalInterfaceTable : public IUnknown {
 public:
  virtual HRESULT RegisterInterfaceInGlobal(IUnknown *object, REFIID riid, DWORD *cookie) = 0;
  virtual HRESULT RevokeInterfaceFromGlobal(DWORD cookie) = 0;
  virtual HRESULT GetInterfaceFromGlobal(DWORD cookie, REFIID riid, void **object) = 0;
};
#pragma GCC diagnostic pop

// What an in-process server exports.
using DllGetClassObjectFn = HRESULT (*)(REFCLSID clsid, REFIID riid, void **object);
using DllCanUnloadNowFn = HRESULT (*)();
using DllRegisterServerFn = HRESULT (*)();
using DllUnregisterServerFn = HRESULT (*)();

// Text form "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}" (upper-case), 38
// characters. StringFromGUID2 returns the characters written with the
// terminator, 0 when `size` cannot hold them.
int StringFromGUID2(REFGUID guid, LPOLESTR text, int size);
// A new string from task memory, freed with CoTaskMemFree.
HRESULT StringFromCLSID(REFCLSID clsid, LPOLESTR *text);
// Accepts the braced form in either case; CO_E_CLASSSTRING otherwise (and
// *clsid becomes GUID_NULL).
HRESULT CLSIDFromString(LPCOLESTR text, CLSID *clsid);
// The same, E_INVALIDARG on a malformed text.
HRESULT IIDFromString(LPCOLESTR text, IID *iid);

// Task memory: the allocator of everything handed between COM parties.
void *CoTaskMemAlloc(size_t size);
void *CoTaskMemRealloc(void *block, size_t size);
void CoTaskMemFree(void *block);

// Apartments do not exist here: initialising COM is a no-op that succeeds.
constexpr DWORD COINIT_APARTMENTTHREADED = 0x2;
constexpr DWORD COINIT_MULTITHREADED = 0x0;
HRESULT CoInitialize(void *reserved);
HRESULT CoInitializeEx(void *reserved, DWORD flags);
void CoUninitialize();

constexpr DWORD CLSCTX_INPROC_SERVER = 0x1;
constexpr DWORD CLSCTX_INPROC_HANDLER = 0x2;
constexpr DWORD CLSCTX_LOCAL_SERVER = 0x4;
constexpr DWORD CLSCTX_REMOTE_SERVER = 0x10;
constexpr DWORD CLSCTX_INPROC = CLSCTX_INPROC_SERVER | CLSCTX_INPROC_HANDLER;
constexpr DWORD CLSCTX_ALL =
    CLSCTX_INPROC_SERVER | CLSCTX_INPROC_HANDLER | CLSCTX_LOCAL_SERVER | CLSCTX_REMOTE_SERVER;

constexpr DWORD REGCLS_SINGLEUSE = 0;
constexpr DWORD REGCLS_MULTIPLEUSE = 1;

// The class object of a class, for the interface asked for.
// REGDB_E_CLASSNOTREG: no such class (or no in-process server for it);
// HRESULT_FROM_WIN32(ERROR_MOD_NOT_FOUND) or (ERROR_DLL_INIT_FAILED): the
// server could not be loaded or refused to start; CO_E_ERRORINDLL: the
// module has no DllGetClassObject; otherwise what DllGetClassObject returns.
HRESULT CoGetClassObject(REFCLSID clsid, DWORD context, void *serverInfo, REFIID riid, void **object);
// The class object's IClassFactory::CreateInstance; *object is null on failure.
HRESULT CoCreateInstance(REFCLSID clsid, IUnknown *outer, DWORD context, REFIID riid, void **object);
// Makes a class object of this process known to CoGetClassObject (ahead of
// the registry) until CoRevokeClassObject with the cookie.
HRESULT CoRegisterClassObject(REFCLSID clsid, IUnknown *factory, DWORD context, DWORD flags, DWORD *cookie);
HRESULT CoRevokeClassObject(DWORD cookie);
// Unloads every server loaded by CoGetClassObject whose DllCanUnloadNow
// answers S_OK.
void CoFreeUnusedLibraries();
