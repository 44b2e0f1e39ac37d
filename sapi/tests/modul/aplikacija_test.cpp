/*
 * Checks that integers written through the application object's profile calls read back the same
 * and are stored as REG_DWORD values under the current user's key, and that a missing or
 * non-numeric value yields the caller's default.
 */
#include "sapi/modul/aplikacija.h"

#include <gtest/gtest.h>

#include <string>

#include "sapi/tests/support/shramba.h"
#include "testsupport/registry_sandbox.h"

namespace {

constexpr char16_t kOdsek[] = u"Software\\Tavelo\\Oratel\\OraMS\\OraOdj";

TEST(Profil, IntegersLiveUnderTheProfileKeyOfTheUser) {
  oratel_test::RegistrySandbox sandbox;
  const T_ORAOPISMODULA opis = {nullptr, 0, 0, nullptr, u"{A}"};
  COraMSApp aplikacija(nullptr, opis);
  EXPECT_EQ(std::u16string(aplikacija.VrniImeProfila()), u"OraMS");
  // Constructing the object is enough to make it the one the process-wide accessor returns.
  EXPECT_EQ(VrniAplikacijo(), &aplikacija);

  EXPECT_EQ(aplikacija.GetProfileInt(u"OraOdj", u"BeriDatume", 1), 1u);
  ASSERT_TRUE(aplikacija.WriteProfileInt(u"OraOdj", u"BeriDatume", 0));
  ASSERT_TRUE(aplikacija.WriteProfileInt(u"OraOdj", u"Analizator", 7));
  EXPECT_EQ(aplikacija.GetProfileInt(u"OraOdj", u"BeriDatume", 1), 0u);
  EXPECT_EQ(aplikacija.GetProfileInt(u"OraOdj", u"Analizator", 0), 7u);
  HKEY k;
  ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, kOdsek, 0, KEY_READ, &k), ERROR_SUCCESS);
  // The size goes in as the room available, so it must be set before the query.
  DWORD tip = 0, vrednost = 0, velikost = sizeof vrednost;
  EXPECT_EQ(RegQueryValueExW(k, u"Analizator", nullptr, &tip, reinterpret_cast<BYTE *>(&vrednost), &velikost),
            ERROR_SUCCESS);
  RegCloseKey(k);
  EXPECT_EQ(tip, REG_DWORD);
  EXPECT_EQ(vrednost, 7u);

  // A value not stored as a number gives the default.
  oratel_test::ZapisiNiz(HKEY_CURRENT_USER, kOdsek, u"BeriUre", u"ne");
  // Text is not parsed: a converted "0" would give 0, so the 1 expected below can only be the
  // default.
  oratel_test::ZapisiNiz(HKEY_CURRENT_USER, kOdsek, u"BeriOkrajsave", u"0");
  EXPECT_EQ(aplikacija.GetProfileInt(u"OraOdj", u"BeriUre", 1), 1u);
  EXPECT_EQ(aplikacija.GetProfileInt(u"OraOdj", u"BeriOkrajsave", 1), 1u);
}

}  // namespace
