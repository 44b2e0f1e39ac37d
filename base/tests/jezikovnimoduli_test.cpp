/*
 * Loads small language modules built for the tests and checks which of them stay loaded.
 * NaloziJezikovniModul takes one full path, while PoisciJezikovneModule goes through a folder by
 * pattern and picks one module, by the wanted language first and by LC_ALL otherwise. Both add
 * entries to the fixture's list; an entry that was not chosen keeps its name and path but has no
 * module handle. The entry pointers refer into that list and must not be used after
 * SprostiJezikovneModule.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "base/tests/support/preveri_status.h"
#include "base/viri/viri.h"
#include "platform/module.h"
#include "testsupport/scoped_env.h"

namespace {

std::u16string U(const RNizU &s) { return std::u16string(s.VrniNiz(), s.VrniDolzino()); }
RNizU Pot(const char *ime) {
  std::string p = std::string(TEST_MODULE_DIR) + "/" + ime;
  return RNizU(p.c_str(), p.size(), 65001);
}

// The tests set LC_ALL; it is put back after each.
class JezikovniModuliTest : public testing::Test {
 protected:
  // Runs even when an ASSERT ended the test early, so modules left in the list are still released.
  // Some tests have emptied the list by then, so releasing an empty list has to work too.
  void TearDown() override { SprostiJezikovneModule(seznam); }
  oratel_test::ScopedEnv lcAll_{"LC_ALL", getenv("LC_ALL")};
  RJezikovniModuli seznam;
};

TEST_F(JezikovniModuliTest, LoadsAModuleAndKeepsItOnlyForTheWantedLanguage) {
  T_JEZIKOVNIMODUL *v = nullptr;
  // 1060 is 0x0424, so this module has the wanted language and stays loaded.
  ASSERT_EQ(NaloziJezikovniModul(seznam, Pot("jezik-sl.so").VrniNiz(), 1060, &v), 0);
  ASSERT_NE(v, nullptr);
  EXPECT_EQ(v->jezik, 1060);
  EXPECT_EQ(v->langid, 0x0424u);
  EXPECT_NE(v->modul, nullptr);
  ASSERT_NE(v->locale, nullptr);
  EXPECT_EQ(v->locale->language, 0x0424);
  EXPECT_EQ(U(v->ime), u"Slovenščina");
  EXPECT_EQ(U(v->pot), U(Pot("jezik-sl.so")));
  // Loaded by the module loader: its start export ran, and its handle is one
  // the loader knows.
  auto zagnan = reinterpret_cast<int32_t (*)()>(GetProcAddress(v->modul, "ZagnanJezikovniModul"));
  ASSERT_NE(zagnan, nullptr);
  EXPECT_EQ(zagnan(), 1);

  T_JEZIKOVNIMODUL *e = nullptr;
  // The module is English but 1060 was wanted: the call returns a note instead of 0, and the entry
  // is added without module and locale.
  EXPECT_STATUS(NaloziJezikovniModul(seznam, Pot("jezik-en.so").VrniNiz(), 1060, &e), OPOMBA_DRUGJEZIK);
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->modul, nullptr);
  EXPECT_EQ(e->locale, nullptr);
  EXPECT_EQ(U(e->ime), u"English");
  EXPECT_EQ(seznam.VrniStevilo(), 2u);
  EXPECT_LT(PrimerjajJezikovnaModula(e, v), 0);

  // The flag chooses between loading and unloading. Asking for the state the entry already has
  // changes nothing and returns a note instead of 0.
  EXPECT_EQ(NaloziAliSprostiJezikovniModul(e, true), 0);
  EXPECT_STATUS(NaloziAliSprostiJezikovniModul(e, true), OPOMBA_ZENALOZEN);
  EXPECT_EQ(NaloziAliSprostiJezikovniModul(e, false), 0);
  EXPECT_STATUS(NaloziAliSprostiJezikovniModul(e, false), OPOMBA_NINALOZEN);

  EXPECT_EQ(SprostiJezikovneModule(seznam), 0);
  EXPECT_EQ(seznam.VrniStevilo(), 0u);
}

TEST_F(JezikovniModuliTest, FailuresAddNothing) {
  struct Case {
    RNizU pot;
    int32_t status;
  } cases[] = {
      {Pot("brez-izvoza.so"), NAPAKA_IZVOZIMODULA},
      {Pot("brez-imena.so"), NAPAKA_IMEMODULA},
      {Pot("ni-ga.so"), NAPAKA_NALAGANJE},
      {Pot("zavrne-zagon.so"), NAPAKA_NALAGANJE},  // its start export refuses
      {RNizU(u"jezik-sl.so"), NAPAKA_NALAGANJE},   // never a relative path
  };
  for (Case &c : cases) {
    // Starts as a pointer that is not null, so the check below shows that the failing call itself
    // cleared it.
    T_JEZIKOVNIMODUL *v = reinterpret_cast<T_JEZIKOVNIMODUL *>(1);
    EXPECT_EQ(NaloziJezikovniModul(seznam, c.pot.VrniNiz(), 1033, &v), c.status);
    EXPECT_EQ(v, nullptr);
  }
  EXPECT_EQ(seznam.VrniStevilo(), 0u);
}

TEST_F(JezikovniModuliTest, TheWantedLanguageWins) {
  T_JEZIKOVNIMODUL *v = nullptr;
  setenv("LC_ALL", "sl_SI.UTF-8", 1);
  // LC_ALL says Slovenian, yet the wanted 1033 decides and the status is 0. Both matching modules
  // are listed, but only the chosen one may keep its handle.
  ASSERT_EQ(PoisciJezikovneModule(seznam, u"", u"jezik-*.so", 1033, &v), 0);
  ASSERT_NE(v, nullptr);
  EXPECT_EQ(v->jezik, 1033);
  EXPECT_NE(v->modul, nullptr);
  EXPECT_EQ(seznam.VrniStevilo(), 2u);
  for (auto *n = seznam.VrniPrvo(); n; n = n->naslednje)
    EXPECT_TRUE(&n->vrednost == v || n->vrednost.modul == nullptr);
}

TEST_F(JezikovniModuliTest, OtherwiseTheUsersLanguageChooses) {
  // Modules: jezik-en (1033, 0x0409), jezik-sl (1060, 0x0424), nemski-de
  // (1031, 0x0407).
  struct Case {
    const char *okolje;
    // Matching ignores case: the first pattern is in capitals and still finds the modules.
    const char16_t *vzorec;
    int32_t jezik;
  } cases[] = {
      {"sl_SI.UTF-8", u"JEZIK-*.SO", 1060},  // the same LANGID
      {"de_DE.UTF-8", u"jezik-*.so", 1033},  // no German module: English
      {"de_AT", u"*-??.so", 1031},           // the same primary language
      {"fr_FR", u"*s*.so", 1060},            // neither: the first found
  };
  for (const Case &c : cases) {
    // No module has the wanted language 5, so LC_ALL decides. For de_AT the identifier is 0x0C07
    // and the module has 0x0407; the low ten bits, the primary language, are 7 in both, so the
    // German module is taken.
    setenv("LC_ALL", c.okolje, 1);
    T_JEZIKOVNIMODUL *v = nullptr;
    // The folder named, as it is (the test program's own).
    EXPECT_STATUS(PoisciJezikovneModule(seznam, U(Pot("")).c_str(), c.vzorec, 5, &v), OPOMBA_JEZIKUPORABNIKA)
        << c.okolje;
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->jezik, c.jezik) << c.okolje;
    EXPECT_NE(v->modul, nullptr);
    EXPECT_GE(seznam.VrniStevilo(), 2u);
    // Empties the list so that the next case counts and chooses only among its own modules.
    SprostiJezikovneModule(seznam);
  }
}

TEST_F(JezikovniModuliTest, OnlyTheCallersFolderIsSearched) {
  T_JEZIKOVNIMODUL *v = reinterpret_cast<T_JEZIKOVNIMODUL *>(1);
  EXPECT_STATUS(PoisciJezikovneModule(seznam, u"", u"ni-takih-*.so", 1033, &v), NAPAKA_NIMODULOV);
  EXPECT_EQ(v, nullptr);
  // Another folder, or a pattern that leaves the folder, runs nothing.
  EXPECT_STATUS(PoisciJezikovneModule(seznam, u"/tmp", u"*.so", 1033, &v), NAPAKA_ARGUMENT);
  // A pattern may hold only a file name; one with a path in it is refused as an argument error, as
  // is an empty one, and the list stays empty.
  EXPECT_STATUS(PoisciJezikovneModule(seznam, u"", u"../base/jezik-*.so", 1033, &v), NAPAKA_ARGUMENT);
  EXPECT_STATUS(PoisciJezikovneModule(seznam, u"", u"", 1033, &v), NAPAKA_ARGUMENT);
  EXPECT_EQ(seznam.VrniStevilo(), 0u);
}

}  // namespace
