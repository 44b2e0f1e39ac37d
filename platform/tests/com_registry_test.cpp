// Classes created through the registry store, and type-library registration.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "platform/com.h"
#include "platform/module.h"
#include "platform/registry.h"
#include "platform/typelib.h"
#include "testsupport/registry_sandbox.h"

namespace {

namespace fs = std::filesystem;

// Must equal the class id that the test server compares with in DllGetClassObject.
constexpr CLSID kServerClass = {0x6F1C8D2A, 0x4B3E, 0x4F5A, {0x9C, 0x7D, 0x1E, 0x2F, 0x3A, 0x4B, 0x5C, 0x6D}};
// A class registered with a module that is broken in some way.
constexpr CLSID kOtherClass = {0x11111111, 0x2222, 0x3333, {0x44, 0x44, 0x55, 0x55, 0x55, 0x55, 0x55, 0x55}};

// Widens byte by byte, which is right for ASCII only; the paths and names here must keep to that.
std::u16string U16(const std::string &s) { return std::u16string(s.begin(), s.end()); }

// A GUID in braces takes 38 characters, and the terminator makes 39.
std::u16string ClassKey(REFCLSID clsid) {
  OLECHAR text[39];
  StringFromGUID2(clsid, text, 39);
  return u"CLSID\\" + std::u16string(text) + u"\\InprocServer32";
}

// Runs each test against a registry sandbox, so that the classes registered here stay in the
// test's own store. The tests write a server path with Register and then create objects through
// it.
class ComRegistry : public ::testing::Test {
 protected:
  // Lets go of servers that a test left unused, since later tests check whether a module is
  // loaded.
  void TearDown() override { CoFreeUnusedLibraries(); }

  // Writes the server's path as the unnamed value of the class's InprocServer32 key, under the
  // given root and prefix. Registering the same class again overwrites the path. A failed
  // assertion in here leaves only this helper, not the test that called it.
  static void Register(HKEY root, const std::u16string &prefix, REFCLSID clsid, const std::string &path,
                       DWORD type = REG_SZ) {
    HKEY k = nullptr;
    ASSERT_EQ(RegCreateKeyExW(root, (prefix + ClassKey(clsid)).c_str(), 0, nullptr, 0, KEY_ALL_ACCESS,
                              nullptr, &k, nullptr),
              0);
    std::u16string v = U16(path);
    // The size is in bytes and includes the terminator: a path of 10 characters gives (10 + 1) * 2
    // = 22.
    ASSERT_EQ(RegSetValueExW(k, nullptr, 0, type, reinterpret_cast<const BYTE *>(v.c_str()),
                             static_cast<DWORD>((v.size() + 1) * 2)),
              0);
    RegCloseKey(k);
  }

  // Must be declared before dir_, whose initialiser already uses it.
  oratel_test::RegistrySandbox sandbox_;
  fs::path dir_ = sandbox_.Folder().Path();
};

// RTLD_NOLOAD yields a handle only if the module is already in the process. That handle counts as
// a reference, so it is closed at once; otherwise the check itself would keep the module loaded.
bool Loaded(const char *path) {
  void *h = dlopen(path, RTLD_NOW | RTLD_NOLOAD);
  if (h) dlclose(h);
  return h != nullptr;
}

// Follows a server from first use to unloading: two objects are made, then released one at a time,
// and the module may go only after the second.
TEST_F(ComRegistry, CreatesByClassCountsObjectsAndUnloadsWhenUnused) {
  Register(HKEY_CLASSES_ROOT, u"", kServerClass, COM_TEST_SERVER);
  ISequentialStream *a = nullptr, *b = nullptr;
  ASSERT_EQ(CoCreateInstance(kServerClass, nullptr, CLSCTX_ALL, IID_ISequentialStream,
                             reinterpret_cast<void **>(&a)),
            S_OK);
  ASSERT_EQ(CoCreateInstance(kServerClass, nullptr, CLSCTX_INPROC_SERVER, IID_ISequentialStream,
                             reinterpret_cast<void **>(&b)),
            S_OK);
  ASSERT_TRUE(Loaded(COM_TEST_SERVER));
  // A load of the test's own, needed to reach the exports. It is given back before the Loaded
  // check below, so that what holds the module there is the class machinery and not the test.
  HMODULE m = LoadLibraryA(COM_TEST_SERVER);
  auto count = reinterpret_cast<long (*)()>(GetProcAddress(m, "ServerObjectCount"));
  auto canUnload = reinterpret_cast<DllCanUnloadNowFn>(GetProcAddress(m, "DllCanUnloadNow"));
  EXPECT_EQ(count(), 2);
  ULONG n = 0;
  char buf[4] = {};
  a->Write("abc", 3, &n);
  // Three bytes were written and four are asked for, so the read is short: S_FALSE with n = 3.
  EXPECT_EQ(a->Read(buf, 4, &n), S_FALSE);
  EXPECT_EQ(n, 3u);
  a->Release();
  EXPECT_EQ(count(), 1);
  EXPECT_EQ(canUnload(), S_FALSE);
  // While an object lives the server stays.
  CoFreeUnusedLibraries();
  FreeLibrary(m);
  EXPECT_TRUE(Loaded(COM_TEST_SERVER));
  b->Release();
  CoFreeUnusedLibraries();
  EXPECT_FALSE(Loaded(COM_TEST_SERVER));
}

TEST_F(ComRegistry, UserClassesComeBeforeTheMachine) {
  // The machine's entry points to a file that does not exist, so the creation can succeed only
  // through the user's entry. That one is stored as REG_EXPAND_SZ, which shows that this type is
  // accepted as well.
  Register(HKEY_CLASSES_ROOT, u"", kServerClass, "/nonexistent/server.so");
  Register(HKEY_CURRENT_USER, u"Software\\Classes\\", kServerClass, COM_TEST_SERVER, REG_EXPAND_SZ);
  IUnknown *u = nullptr;
  ASSERT_EQ(CoCreateInstance(kServerClass, nullptr, CLSCTX_ALL, IID_IUnknown, reinterpret_cast<void **>(&u)),
            S_OK);
  u->Release();
}

TEST_F(ComRegistry, FailuresGiveTheStandardResults) {
  // A non-null start value makes the later null check meaningful: the failing call itself must
  // have cleared the pointer.
  void *p = &p;
  EXPECT_EQ(CoCreateInstance(kOtherClass, nullptr, CLSCTX_ALL, IID_IUnknown, &p), REGDB_E_CLASSNOTREG);
  EXPECT_EQ(p, nullptr);

  struct Case {
    std::string path;
    HRESULT want;
  } cases[] = {
      {COM_TEST_SERVER_NO_CLASS_OBJECT, CO_E_ERRORINDLL},
      {COM_TEST_SERVER_REFUSES, HRESULT_FROM_WIN32(ERROR_DLL_INIT_FAILED)},
      {"/nonexistent/server.so", HRESULT_FROM_WIN32(ERROR_MOD_NOT_FOUND)},
      {"relative/server.so", HRESULT_FROM_WIN32(ERROR_MOD_NOT_FOUND)},
      // A class the server does not have: its own answer.
      {COM_TEST_SERVER, CLASS_E_CLASSNOTAVAILABLE},
  };
  for (const Case &c : cases) {
    // Replaces the path left by the previous case, as the class is the same throughout.
    Register(HKEY_CLASSES_ROOT, u"", kOtherClass, c.path);
    p = &p;
    EXPECT_EQ(CoCreateInstance(kOtherClass, nullptr, CLSCTX_ALL, IID_IUnknown, &p), c.want) << c.path;
    EXPECT_EQ(p, nullptr);
  }
  // Neither broken module is kept loaded.
  EXPECT_FALSE(Loaded(COM_TEST_SERVER_NO_CLASS_OBJECT));
  EXPECT_FALSE(Loaded(COM_TEST_SERVER_REFUSES));
  // Only in-process servers exist.
  Register(HKEY_CLASSES_ROOT, u"", kServerClass, COM_TEST_SERVER);
  // The class is registered, yet a request for a local server alone does not consider its
  // in-process entry.
  EXPECT_EQ(CoCreateInstance(kServerClass, nullptr, CLSCTX_LOCAL_SERVER, IID_IUnknown, &p),
            REGDB_E_CLASSNOTREG);
}

const IID kIface = {0xAB96D63F, 0x1552, 0x4E5A, {0xA0, 0xFC, 0x95, 0x88, 0x4C, 0x8B, 0x72, 0x2A}};
// The tests compare the address of this table, so the library must hand out this very object.
DispatchTable kNoMembers(nullptr, 0);
const TypeLibInterface kIfaces[] = {{kIface, u"IPreskus", &kNoMembers}};
// The version 1, 0 becomes the key "1.0" and the language 0x409 the key "409", in hexadecimal
// without a prefix.
const TypeLibrary kLibrary = {{0x3A928E45, 0x566F, 0x47B8, {0xB2, 0x8A, 0xA5, 0x8C, 0x9F, 0x86, 0xE5, 0x6D}},
                              1,
                              0,
                              0x409,
                              u"Preskus",
                              u"Preskus 1.0 Type Library",
                              kIfaces,
                              1};

std::u16string DefaultValue(HKEY root, const std::u16string &key, const OLECHAR *name = nullptr) {
  HKEY k;
  if (RegOpenKeyExW(root, key.c_str(), 0, KEY_READ, &k) != 0) return u"<none>";
  OLECHAR buf[256] = {};
  // Holds back the last two bytes of the zeroed buffer, so the text ends in a 0 even if the stored
  // value has none.
  DWORD size = sizeof buf - 2, type = 0;
  LONG r = RegQueryValueExW(k, name, nullptr, &type, reinterpret_cast<BYTE *>(buf), &size);
  RegCloseKey(k);
  return r == 0 ? std::u16string(buf) : u"<none>";
}

TEST_F(ComRegistry, TypeLibraryRegistrationWritesAndRemovesItsKeys) {
  ASSERT_EQ(RegisterTypeLibrary(kLibrary, u"/opt/oratel/libOraMS.so", u"/opt/oratel"), S_OK);
  const std::u16string lib = u"TypeLib\\{3A928E45-566F-47B8-B28A-A58C9F86E56D}\\1.0";
  EXPECT_EQ(DefaultValue(HKEY_CLASSES_ROOT, lib), u"Preskus 1.0 Type Library");
  EXPECT_EQ(DefaultValue(HKEY_CLASSES_ROOT, lib + u"\\409\\win64"), u"/opt/oratel/libOraMS.so");
  const std::u16string iface = u"Interface\\{AB96D63F-1552-4E5A-A0FC-95884C8B722A}";
  EXPECT_EQ(DefaultValue(HKEY_CLASSES_ROOT, iface), u"IPreskus");
  EXPECT_EQ(DefaultValue(HKEY_CLASSES_ROOT, iface + u"\\TypeLib", u"Version"), u"1.0");
  // The classes view is the machine's.
  EXPECT_EQ(DefaultValue(HKEY_LOCAL_MACHINE, u"SOFTWARE\\Classes\\" + iface), u"IPreskus");

  ITypeInfo *info = nullptr;
  EXPECT_EQ(GetTypeInfoOfGuid(kLibrary, kIface, &info), S_OK);
  EXPECT_EQ(info, &kNoMembers);
  // A well-formed id that the library does not list is refused.
  EXPECT_EQ(GetTypeInfoOfGuid(kLibrary, IID_IDispatch, &info), TYPE_E_ELEMENTNOTFOUND);

  EXPECT_EQ(UnRegisterTypeLibrary(kLibrary), S_OK);
  EXPECT_EQ(DefaultValue(HKEY_CLASSES_ROOT, lib), u"<none>");
  EXPECT_EQ(DefaultValue(HKEY_CLASSES_ROOT, iface), u"<none>");
  // The keys are gone after the first call, so a second one reports that nothing is registered.
  EXPECT_EQ(UnRegisterTypeLibrary(kLibrary), TYPE_E_LIBNOTREGISTERED);
}

}  // namespace
