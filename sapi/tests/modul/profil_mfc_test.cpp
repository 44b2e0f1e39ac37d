// The framework's profile integers give the engine's answers for every kind
// of stored value, so that the application can move onto the framework.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "platform/mfc/winapp.h"
#include "platform/registry.h"
#include "sapi/modul/aplikacija.h"
#include "testsupport/registry_sandbox.h"

namespace {

// Both classes have to arrive at this one path: Software, the registry key Tavelo\Oratel, the
// application name OraMS and the section OraOdj.
constexpr char16_t kOdsek[] = u"Software\\Tavelo\\Oratel\\OraMS\\OraOdj";

// No expected numbers are written for the stored values; the engine's class is the reference, and
// the framework has to agree with it.
TEST(ProfilOgrodja, EnakiOdgovoriKotProfilStroja) {
  oratel_test::RegistrySandbox sandbox;
  const T_ORAOPISMODULA opis = {nullptr, 0, 0, nullptr, u"{A}"};
  COraMSApp stroj(nullptr, opis);
  CWinApp ogrodje(u"OraMS");
  ogrodje.SetRegistryKey(u"Tavelo\\Oratel");

  HKEY k = nullptr;
  // The values are written with plain registry calls, since WriteProfileInt could not produce
  // wrong types or sizes.
  ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, kOdsek, 0, nullptr, 0, KEY_WRITE, nullptr, &k, nullptr),
            ERROR_SUCCESS);
  struct Vrednost {
    const char16_t *ime;
    DWORD tip;
    // Raw bytes with an explicit length, so zeros inside are kept. Numbers are little-endian: 7,
    // 0, 0, 0 is 7.
    std::string bajti;
  };
  const Vrednost vrednosti[] = {
      {u"Nic", REG_DWORD, std::string("\0\0\0\0", 4)},
      {u"Sedem", REG_DWORD, std::string("\7\0\0\0", 4)},
      {u"Vse", REG_DWORD, std::string("\xff\xff\xff\xff", 4)},
      {u"Kratka", REG_DWORD, std::string("\7\0", 2)},
      {u"Dolga", REG_DWORD, std::string("\7\0\0\0\0", 5)},
      {u"Obrnjena", REG_DWORD_BIG_ENDIAN, std::string("\0\0\1\2", 4)},
      {u"Besedilo", REG_SZ, std::string("5\0\0\0", 4)},
      {u"Razsirjeno", REG_EXPAND_SZ, std::string("5\0\0\0", 4)},
      {u"Binarna", REG_BINARY, std::string("\7\0\0\0", 4)},
      {u"Qword", REG_QWORD, std::string("\7\0\0\0\0\0\0\0", 8)},
      {u"Prazna", REG_DWORD, std::string()},
  };
  for (const Vrednost &v : vrednosti)
    ASSERT_EQ(RegSetValueExW(k, v.ime, 0, v.tip, reinterpret_cast<const BYTE *>(v.bajti.data()),
                             static_cast<DWORD>(v.bajti.size())),
              ERROR_SUCCESS);
  RegCloseKey(k);

  for (const Vrednost &v : vrednosti) {
    // Several defaults tell a fallback from a stored number: with 0 alone, a stored zero and a
    // rejected value would look the same.
    for (int privzeto : {-1, 0, 75}) {
      EXPECT_EQ(ogrodje.GetProfileInt(u"OraOdj", v.ime, privzeto),
                stroj.GetProfileInt(u"OraOdj", v.ime, privzeto))
          << std::string(v.ime, v.ime + std::char_traits<char16_t>::length(v.ime)) << " " << privzeto;
    }
  }
  // Missing values and sections.
  EXPECT_EQ(ogrodje.GetProfileInt(u"OraOdj", u"Ni", 3), stroj.GetProfileInt(u"OraOdj", u"Ni", 3));
  EXPECT_EQ(ogrodje.GetProfileInt(u"Drugje", u"Ni", 4), stroj.GetProfileInt(u"Drugje", u"Ni", 4));
  // What one writes, the other reads.
  ASSERT_TRUE(ogrodje.WriteProfileInt(u"OraOdj", u"Analizator", 9));
  EXPECT_EQ(stroj.GetProfileInt(u"OraOdj", u"Analizator", 0), 9u);
  ASSERT_TRUE(stroj.WriteProfileInt(u"OraOdj", u"BeriUre", -2));
  // Negative numbers come back unsigned, so -2 reads as 4294967294.
  EXPECT_EQ(ogrodje.GetProfileInt(u"OraOdj", u"BeriUre", 0), static_cast<UINT>(-2));
}

}  // namespace
