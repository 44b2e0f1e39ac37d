// The profile over the registry store: round trips, the section "" as the
// profile key, and what a value of another type gives.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "platform/mfc/tests/mfc_fixture.h"
#include "testsupport/registry_sandbox.h"

namespace {

// Checks that an application's profile values reach the registry under the right path and type and
// come back unchanged. Each test creates a RegistrySandbox before its CWinApp, and SetRegistryKey
// must precede any call that is to store something. TypeOf bypasses the application and asks the
// registry directly; it gives REG_NONE for a missing key as well as a missing value, so it can
// confirm a removal too. The last test follows the recent file list from loading, through changes
// in memory, to the write in ExitInstance.
DWORD TypeOf(const WCHAR *path, const WCHAR *name) {
  HKEY k = nullptr;
  if (RegOpenKeyExW(HKEY_CURRENT_USER, path, 0, KEY_READ, &k) != ERROR_SUCCESS) return REG_NONE;
  DWORD type = REG_NONE;
  if (RegQueryValueExW(k, name, nullptr, &type, nullptr, nullptr) != ERROR_SUCCESS) type = REG_NONE;
  RegCloseKey(k);
  return type;
}

TEST(Profile, RoundTripsInTheRootSectionAndANamedOneUnderTheKeysOfTheReaderAndTheEngine) {
  oratel_test::RegistrySandbox sandbox;
  struct Case {
    const WCHAR *profile, *section, *path;
  };
  // The order matters, as all cases share one sandbox. Writing to a named section also creates the
  // profile key above it, so with the second case first, the check that reading made no key would
  // fail for the empty section.
  const Case cases[] = {
      {u"OraMini", u"", u"Software\\Tavelo\\Oratel\\OraMini"},
      {u"OraMini", u"Opozorila", u"Software\\Tavelo\\Oratel\\OraMini\\Opozorila"},
      {u"OraMS", u"OraOdj", u"Software\\Tavelo\\Oratel\\OraMS\\OraOdj"},
  };
  for (const Case &c : cases) {
    CWinApp app(c.profile);
    app.SetRegistryKey(u"Tavelo\\Oratel");
    EXPECT_EQ(std::u16string(app.m_pszProfileName), c.profile);
    // Nothing stored: the defaults, and reading made no key.
    EXPECT_EQ(app.GetProfileInt(c.section, u"Glasnost", 75), 75u);
    EXPECT_EQ(app.GetProfileString(c.section, u"ImeZetonaGlasu", u"Ulvano Oratel"), u"Ulvano Oratel");
    HKEY probe = nullptr;
    EXPECT_NE(RegOpenKeyExW(HKEY_CURRENT_USER, c.path, 0, KEY_READ, &probe), ERROR_SUCCESS);

    ASSERT_TRUE(app.WriteProfileInt(c.section, u"Glasnost", -3));
    ASSERT_TRUE(app.WriteProfileString(c.section, u"ImeZetonaGlasu", u"Žiga"));
    const BYTE layout[] = {16, 0, 0, 0, 2, 0, 0, 0, 0x20, 1, 0, 0, 0x91, 0, 0, 0};
    ASSERT_TRUE(app.WriteProfileBinary(c.section, u"OblikaVrsticja", layout, sizeof layout));

    // The value is returned unsigned, so -3 arrives as 4294967293 and the cast brings it back.
    EXPECT_EQ(static_cast<int>(app.GetProfileInt(c.section, u"Glasnost", 75)), -3);
    EXPECT_EQ(app.GetProfileString(c.section, u"ImeZetonaGlasu"), u"Žiga");
    BYTE *data = nullptr;
    UINT bytes = 0;
    ASSERT_TRUE(app.GetProfileBinary(c.section, u"OblikaVrsticja", &data, &bytes));
    // The caller owns the returned block and must free it with delete[], which this pointer does
    // even when a later assertion leaves the test.
    std::unique_ptr<BYTE[]> owned(data);
    ASSERT_EQ(bytes, sizeof layout);
    EXPECT_EQ(std::memcmp(data, layout, bytes), 0);
    EXPECT_EQ(TypeOf(c.path, u"Glasnost"), REG_DWORD);
    EXPECT_EQ(TypeOf(c.path, u"ImeZetonaGlasu"), REG_SZ);
    EXPECT_EQ(TypeOf(c.path, u"OblikaVrsticja"), REG_BINARY);

    // A null value removes the entry.
    ASSERT_TRUE(app.WriteProfileString(c.section, u"ImeZetonaGlasu", nullptr));
    EXPECT_EQ(TypeOf(c.path, u"ImeZetonaGlasu"), REG_NONE);
  }
}

// A value larger than any first guess comes back whole in a block of its
// own size.
TEST(Profile, ABinaryValueComesBackWholeWhateverItsSize) {
  oratel_test::RegistrySandbox sandbox;
  CWinApp app(u"OraMini");
  app.SetRegistryKey(u"Tavelo\\Oratel");
  // Size 0 is a case of its own: an empty value still counts as found, with a length of 0.
  for (UINT size : {0u, 1u, 68u, 4096u, 70000u}) {
    std::vector<BYTE> value(size);
    // The pattern wraps at 256, with i = 36 giving 253 and i = 37 giving 4. Neighbouring bytes
    // always differ, so data shifted by one would be noticed.
    for (UINT i = 0; i < size; ++i) value[i] = static_cast<BYTE>(i * 7 + 1);
    ASSERT_TRUE(app.WriteProfileBinary(u"TMFC", u"WindowPlacement", value.data(), size));
    BYTE *data = nullptr;
    // Starts at a length that none of the sizes has, so a call that leaves it untouched fails the
    // comparison, even for size 0.
    UINT bytes = 12345;
    ASSERT_TRUE(app.GetProfileBinary(u"TMFC", u"WindowPlacement", &data, &bytes)) << size;
    std::unique_ptr<BYTE[]> owned(data);
    ASSERT_EQ(bytes, size);
    EXPECT_TRUE(std::equal(value.begin(), value.end(), data)) << size;
  }
  // Both outputs start with values that the failed call has to replace with null and 0. The
  // pointer is only compared, never followed.
  BYTE *data = reinterpret_cast<BYTE *>(1);
  UINT bytes = 9;
  EXPECT_FALSE(app.GetProfileBinary(u"TMFC", u"Missing", &data, &bytes));
  EXPECT_EQ(data, nullptr);
  EXPECT_EQ(bytes, 0u);
  // A text value is no binary one.
  ASSERT_TRUE(app.WriteProfileString(u"TMFC", u"Text", u"abc"));
  EXPECT_FALSE(app.GetProfileBinary(u"TMFC", u"Text", &data, &bytes));
}

// Without a registry key there is no profile: reads give the defaults and
// writes fail.
TEST(Profile, WithoutARegistryKeyThereIsNone) {
  oratel_test::RegistrySandbox sandbox;
  CWinApp app(u"OraMini");
  EXPECT_EQ(app.GetProfileInt(u"", u"Glasnost", 75), 75u);
  EXPECT_FALSE(app.WriteProfileInt(u"", u"Glasnost", 1));
  EXPECT_EQ(app.GetAppRegistryKey(), nullptr);
}

TEST(Profile, TheRecentFileListKeepsFourNewestFirstAndIsWrittenAtTheEnd) {
  oratel_test::RegistrySandbox sandbox;
  {
    CWinApp app(u"OraMini");
    app.SetRegistryKey(u"Tavelo\\Oratel");
    ASSERT_TRUE(app.WriteProfileString(u"Recent File List", u"File1", u"/a.txt"));
    ASSERT_TRUE(app.WriteProfileString(u"Recent File List", u"File2", u"/b.txt"));
    app.LoadStdProfileSettings(4);
    ASSERT_EQ(app.RecentFiles().size(), 2u);
    // The list starts as a, b. Adding c and d gives d, c, a, b; adding e drops b from the end;
    // adding b again drops a and leaves b, e, d, c.
    for (const WCHAR *f : {u"/c.txt", u"/d.txt", u"/e.txt", u"/b.txt"}) app.AddToRecentFileList(f);
    std::vector<CString> expected = {u"/b.txt", u"/e.txt", u"/d.txt", u"/c.txt"};
    EXPECT_EQ(app.RecentFiles(), expected);
    app.ExitInstance();
  }
  // A second application object shares no memory with the first, so what it reads can only come
  // from the registry. File1 is the newest entry and File4 the oldest.
  CWinApp again(u"OraMini");
  again.SetRegistryKey(u"Tavelo\\Oratel");
  EXPECT_EQ(again.GetProfileString(u"Recent File List", u"File1"), u"/b.txt");
  EXPECT_EQ(again.GetProfileString(u"Recent File List", u"File4"), u"/c.txt");
}

}  // namespace
