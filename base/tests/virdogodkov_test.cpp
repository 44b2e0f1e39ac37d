/*
 * Registers and removes event log sources, then reads the registry back to see exactly what was
 * written. Both tests build on Vrednosti, which lists a source's values as raw bytes, and on Dword
 * and Niz, which build the bytes to compare with. One test covers a source without message files;
 * the other covers a full one, its removal beside a second source, and removals that find nothing.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "base/porocila/dnevnik.h"
#include "base/tests/support/preveri_status.h"
#include "platform/registry.h"
#include "testsupport/registry_sandbox.h"

namespace {

namespace fs = std::filesystem;

class VirDogodkov : public ::testing::Test {
 protected:
  // The values of a source's key as name, type and the bytes.
  struct Vrednost {
    std::u16string ime;
    DWORD tip;
    std::vector<BYTE> podatki;
  };
  // A key that cannot be opened gives an empty list, the same as a key without values, so callers
  // check the size before they index.
  static std::vector<Vrednost> Vrednosti(const char16_t *kljuc) {
    std::vector<Vrednost> v;
    HKEY k = nullptr;
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, kljuc, 0, KEY_READ, &k) != 0) return v;
    for (DWORD i = 0;; ++i) {
      WCHAR ime[256];
      // Both sizes are in-out: capacity before the call, actual size after it. They are therefore
      // set again for each value; dolzina counts characters and velikost counts bytes.
      DWORD dolzina = 256, tip = 0, velikost = 512;
      BYTE podatki[512];
      // Any non-zero result ends the list, the normal end included. A value of more than 512 bytes
      // would also cut it short here.
      if (RegEnumValueW(k, i, ime, &dolzina, nullptr, &tip, podatki, &velikost) != 0) break;
      v.push_back({std::u16string(ime, dolzina), tip, std::vector<BYTE>(podatki, podatki + velikost)});
    }
    RegCloseKey(k);
    return v;
  }
  static std::vector<BYTE> Dword(DWORD d) {
    auto *p = reinterpret_cast<const BYTE *>(&d);
    return std::vector<BYTE>(p, p + 4);
  }
  // Registry strings are stored with their terminator, so it is added before the bytes are taken:
  // "parametri.so" gives 13 units, 26 bytes.
  static std::vector<BYTE> Niz(std::u16string s) {
    s += u'\0';
    auto *p = reinterpret_cast<const BYTE *>(s.data());
    return std::vector<BYTE>(p, p + s.size() * 2);
  }

  oratel_test::RegistrySandbox sandbox_;
};

constexpr const char16_t *kKljuc = u"SYSTEM\\CurrentControlSet\\Services\\Eventlog\\Application\\Demo";

TEST_F(VirDogodkov, SamoVrste) {
  // The category count of 3 is passed without a category file, and no CategoryCount value appears.
  ASSERT_EQ(RegistrirajVirDogodkov(u"Application", u"Demo", 7, nullptr, nullptr, nullptr, 3), 0);
  auto v = Vrednosti(kKljuc);
  ASSERT_EQ(v.size(), 1u);
  EXPECT_EQ(v[0].ime, u"TypesSupported");
  EXPECT_EQ(v[0].tip, REG_DWORD);
  EXPECT_EQ(v[0].podatki, Dword(7));
}

TEST_F(VirDogodkov, VseDatotekeInOdregistracija) {
  ASSERT_EQ(RegistrirajVirDogodkov(u"Application", u"Demo", 3, u"%ORATEL%/sporocila.so", u"parametri.so",
                                   u"kategorije.so", 12),
            0);
  auto v = Vrednosti(kKljuc);
  ASSERT_EQ(v.size(), 5u);
  struct {
    const char16_t *ime;
    DWORD tip;
    std::vector<BYTE> podatki;
  } pricakovano[] = {{u"EventMessageFile", REG_EXPAND_SZ, Niz(u"%ORATEL%/sporocila.so")},
                     {u"ParameterMessageFile", REG_EXPAND_SZ, Niz(u"parametri.so")},
                     {u"CategoryMessageFile", REG_EXPAND_SZ, Niz(u"kategorije.so")},
                     {u"CategoryCount", REG_DWORD, Dword(12)},
                     {u"TypesSupported", REG_DWORD, Dword(3)}};
  // Values are compared by position, so the order in which they are enumerated is part of what is
  // checked.
  for (size_t i = 0; i < 5; ++i) {
    EXPECT_EQ(v[i].ime, pricakovano[i].ime);
    EXPECT_EQ(v[i].tip, pricakovano[i].tip);
    EXPECT_EQ(v[i].podatki, pricakovano[i].podatki);
  }
  // A second source of the log stays when the first goes.
  ASSERT_EQ(RegistrirajVirDogodkov(u"Application", u"Drugi", 1, nullptr, nullptr, nullptr, 0), 0);
  EXPECT_EQ(OdregistrirajVirDogodkov(u"Application", u"Demo"), 0);
  HKEY k = nullptr;
  EXPECT_EQ(RegOpenKeyExW(HKEY_LOCAL_MACHINE, kKljuc, 0, KEY_READ, &k), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(Vrednosti(u"SYSTEM\\CurrentControlSet\\Services\\Eventlog\\Application\\Drugi").size(), 1u);
  // Removing a source that is already gone, or one under a log that has no such key, gives the
  // same status.
  EXPECT_STATUS(OdregistrirajVirDogodkov(u"Application", u"Demo"), NAPAKA_NIDATOTEKE);
  EXPECT_STATUS(OdregistrirajVirDogodkov(u"Sistem", u"Demo"), NAPAKA_NIDATOTEKE);
}

}  // namespace
