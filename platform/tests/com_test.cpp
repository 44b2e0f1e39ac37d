/*
 * Exercises module loading and the COM calls directly against the test server, without going
 * through registered class keys. The module tests follow the load count from the first load to the
 * last free. The COM tests take a class object from the server's export, hand it or an object it
 * made to a process-wide table, and watch DllCanUnloadNow to see who still holds a reference.
 * References must be given back before the module is freed, because their code lives in it.
 */
#include "platform/com.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

#include "platform/module.h"

namespace {

// The class of the test servers.
constexpr CLSID kServerClass = {0x6F1C8D2A, 0x4B3E, 0x4F5A, {0x9C, 0x7D, 0x1E, 0x2F, 0x3A, 0x4B, 0x5C, 0x6D}};

// Asks the dynamic loader itself, independently of the handle bookkeeping under test. The
// reference that a successful dlopen adds is dropped at once.
bool Loaded(const char *path) {
  void *h = dlopen(path, RTLD_NOW | RTLD_NOLOAD);
  if (h) dlclose(h);
  return h != nullptr;
}

TEST(Module, LoadsByAbsolutePathAndCountsLoads) {
  SetLastError(0);
  // A bare name is refused even though the C library is already in the process: only a path will
  // do.
  EXPECT_EQ(LoadLibraryA("libc.so.6"), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_MOD_NOT_FOUND);
  EXPECT_EQ(LoadLibraryW(u"/nonexistent/server.so"), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_MOD_NOT_FOUND);

  HMODULE a = LoadLibraryA(COM_TEST_SERVER);
  ASSERT_NE(a, nullptr);
  // A second load returns the same handle but is counted, so two frees are needed before the
  // module goes.
  HMODULE b = LoadLibraryA(COM_TEST_SERVER);
  EXPECT_EQ(a, b);
  EXPECT_NE(GetProcAddress(a, "DllCanUnloadNow"), nullptr);
  EXPECT_EQ(GetProcAddress(a, "NoSuchExport"), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_PROC_NOT_FOUND);
  EXPECT_EQ(GetModuleHandleA(COM_TEST_SERVER), a);
  EXPECT_TRUE(FreeLibrary(a));
  EXPECT_TRUE(Loaded(COM_TEST_SERVER));
  EXPECT_EQ(GetModuleHandleA(COM_TEST_SERVER), a);  // counted no load of its own
  EXPECT_TRUE(FreeLibrary(b));
  EXPECT_FALSE(Loaded(COM_TEST_SERVER));
  EXPECT_EQ(GetModuleHandleA(COM_TEST_SERVER), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_MOD_NOT_FOUND);
  // The handle went stale with the last free; it is recognised as unknown and reported through the
  // last error.
  EXPECT_FALSE(FreeLibrary(b));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
}

TEST(Module, LoadLibraryExTakesTheAlteredSearchPathAndDataFileFlags) {
  // The empty u"" literal joins with the path macro and turns the whole into a UTF-16 literal.
  HMODULE a = LoadLibraryExW(u"" COM_TEST_SERVER, nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
  ASSERT_NE(a, nullptr);
  HMODULE b = LoadLibraryExW(u"" COM_TEST_SERVER, nullptr, 0);
  EXPECT_EQ(a, b);
  // Any non-null value serves here, since the file argument must be null.
  int file = 0;
  SetLastError(0);
  EXPECT_EQ(LoadLibraryExW(u"" COM_TEST_SERVER, &file, 0), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
  // Each of these flags is paired with an accepted one, so the refusal is down to the flag under
  // test and not to a missing mode.
  for (DWORD other : {0x1u, 0x4u, 0x10u, 0x80u, 0x100u, 0x800u}) {
    SetLastError(0);
    EXPECT_EQ(LoadLibraryExW(u"" COM_TEST_SERVER, nullptr, other | LOAD_LIBRARY_AS_DATAFILE), nullptr)
        << other;
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER) << other;
  }
  // A loaded module read as data: a handle of its own, with no exports.
  HMODULE data = LoadLibraryExW(u"" COM_TEST_SERVER, nullptr,
                                LOAD_LIBRARY_AS_DATAFILE_EXCLUSIVE | LOAD_WITH_ALTERED_SEARCH_PATH);
  // The data handle is separate from the code handle and is freed separately; its second free
  // fails, while the loads a and b remain valid.
  ASSERT_NE(data, nullptr);
  EXPECT_NE(data, a);
  SetLastError(0);
  EXPECT_EQ(GetProcAddress(data, "DllCanUnloadNow"), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
  EXPECT_TRUE(FreeLibrary(data));
  EXPECT_FALSE(FreeLibrary(data));
  EXPECT_TRUE(FreeLibrary(a));
  EXPECT_TRUE(FreeLibrary(b));
  EXPECT_FALSE(Loaded(COM_TEST_SERVER));
  // A shared object the process has not loaded is never opened as data:
  // opening it would run its initialisers.
  EXPECT_EQ(LoadLibraryExW(u"" COM_TEST_SERVER, nullptr, LOAD_LIBRARY_AS_IMAGE_RESOURCE), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_BAD_EXE_FORMAT);
  EXPECT_FALSE(Loaded(COM_TEST_SERVER));
}

TEST(Module, RefusedStartUnloadsTheModule) {
  // The start routine of this build returns FALSE. The load then fails as a whole, and the module
  // must not stay behind in the process.
  EXPECT_EQ(LoadLibraryA(COM_TEST_SERVER_REFUSES), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_DLL_INIT_FAILED);
  EXPECT_FALSE(Loaded(COM_TEST_SERVER_REFUSES));
}

// The class has no registry entry here, so the creation can succeed only through the class object
// registered in this process.
TEST(Com, ClassObjectsOfThisProcessComeFirst) {
  HMODULE m = LoadLibraryA(COM_TEST_SERVER);
  ASSERT_NE(m, nullptr);
  auto get = reinterpret_cast<DllGetClassObjectFn>(GetProcAddress(m, "DllGetClassObject"));
  auto canUnload = reinterpret_cast<DllCanUnloadNowFn>(GetProcAddress(m, "DllCanUnloadNow"));
  ASSERT_NE(get, nullptr);
  IUnknown *factory = nullptr;
  ASSERT_EQ(get(kServerClass, IID_IUnknown, reinterpret_cast<void **>(&factory)), S_OK);
  DWORD cookie = 0;
  ASSERT_EQ(CoRegisterClassObject(kServerClass, factory, CLSCTX_INPROC_SERVER, REGCLS_MULTIPLEUSE, &cookie),
            S_OK);
  // The registration keeps a reference of its own, so the test can give up the factory and still
  // create objects.
  factory->Release();

  ISequentialStream *s = nullptr;
  ASSERT_EQ(CoCreateInstance(kServerClass, nullptr, CLSCTX_ALL, IID_ISequentialStream,
                             reinterpret_cast<void **>(&s)),
            S_OK);
  ULONG n = 0;
  EXPECT_EQ(s->Write("abc", 3, &n), S_OK);
  EXPECT_EQ(canUnload(), S_FALSE);
  s->Release();
  // Only a non-null outer object is wanted. This one points at a plain number, so the call has to
  // refuse it without calling through it.
  IUnknown *outer = reinterpret_cast<IUnknown *>(&n);
  void *p = &n;
  EXPECT_EQ(CoCreateInstance(kServerClass, outer, CLSCTX_ALL, IID_IUnknown, &p), CLASS_E_NOAGGREGATION);
  EXPECT_EQ(p, nullptr);
  // The server's objects offer IUnknown and ISequentialStream only, so asking one for the factory
  // interface fails.
  EXPECT_EQ(CoCreateInstance(kServerClass, nullptr, CLSCTX_ALL, IID_IClassFactory, &p), E_NOINTERFACE);
  // Revoking releases the factory, whose code is in the module, so it has to come before
  // FreeLibrary. The S_OK from canUnload below confirms that neither objects nor locks remain.
  EXPECT_EQ(CoRevokeClassObject(cookie), S_OK);
  EXPECT_EQ(CoRevokeClassObject(cookie), CO_E_OBJNOTREG);
  EXPECT_EQ(canUnload(), S_OK);
  FreeLibrary(m);
}

TEST(Com, TaskMemoryAndInitialisation) {
  EXPECT_EQ(CoInitializeEx(nullptr, COINIT_MULTITHREADED), S_OK);
  void *p = CoTaskMemAlloc(10);
  ASSERT_NE(p, nullptr);
  p = CoTaskMemRealloc(p, 100);
  ASSERT_NE(p, nullptr);
  CoTaskMemFree(p);
  // Freeing null is allowed and does nothing.
  CoTaskMemFree(nullptr);
  LPOLESTR text = nullptr;
  ASSERT_EQ(StringFromCLSID(kServerClass, &text), S_OK);
  EXPECT_EQ(std::u16string(text), u"{6F1C8D2A-4B3E-4F5A-9C7D-1E2F3A4B5C6D}");
  // The text was allocated for the caller, who frees it with the task allocator.
  CoTaskMemFree(text);
  CoUninitialize();
}

}  // namespace

namespace {

// Passes one object through the global table and checks that the cookie alone keeps it alive until
// it is revoked.
TEST(Com, GlobalInterfaceTableKeepsAReferencePerCookie) {
  IGlobalInterfaceTable *git = nullptr;
  ASSERT_EQ(CoCreateInstance(CLSID_StdGlobalInterfaceTable, nullptr, CLSCTX_INPROC_SERVER,
                             IID_IGlobalInterfaceTable, reinterpret_cast<void **>(&git)),
            S_OK);
  HMODULE m = LoadLibraryA(COM_TEST_SERVER);
  auto get = reinterpret_cast<DllGetClassObjectFn>(GetProcAddress(m, "DllGetClassObject"));
  IClassFactory *f = nullptr;
  ASSERT_EQ(get(kServerClass, IID_IClassFactory, reinterpret_cast<void **>(&f)), S_OK);
  ISequentialStream *s = nullptr;
  ASSERT_EQ(f->CreateInstance(nullptr, IID_ISequentialStream, reinterpret_cast<void **>(&s)), S_OK);
  f->Release();
  DWORD cookie = 0;
  ASSERT_EQ(git->RegisterInterfaceInGlobal(s, IID_ISequentialStream, &cookie), S_OK);
  // From here the table holds the only reference, so getting the interface back proves that
  // registering it took one.
  s->Release();
  ISequentialStream *back = nullptr;
  ASSERT_EQ(git->GetInterfaceFromGlobal(cookie, IID_ISequentialStream, reinterpret_cast<void **>(&back)),
            S_OK);
  ULONG n = 0;
  EXPECT_EQ(back->Write("x", 1, &n), S_OK);
  back->Release();
  auto canUnload = reinterpret_cast<DllCanUnloadNowFn>(GetProcAddress(m, "DllCanUnloadNow"));
  // The test has released both of its pointers, so the object still counted is the one behind the
  // cookie.
  EXPECT_EQ(canUnload(), S_FALSE);
  EXPECT_EQ(git->RevokeInterfaceFromGlobal(cookie), S_OK);
  // Revoking dropped the last reference and the object deleted itself; a second revocation finds
  // no such cookie.
  EXPECT_EQ(canUnload(), S_OK);
  EXPECT_EQ(git->RevokeInterfaceFromGlobal(cookie), E_INVALIDARG);
  git->Release();
  FreeLibrary(m);
}

}  // namespace
