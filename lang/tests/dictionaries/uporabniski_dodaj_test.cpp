// Additions to the shared dictionary: the rewritten file, re-reading a file
// that changed, the exclusive open against another handle and another
// process, and two processes adding at once.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "base/tokovi/fizdatoteka.h"
#include "lang/dictionaries/uporabniski.h"
#include "lang/tests/support/slovar_pomoc.h"
#include "testsupport/child_process.h"

namespace {

using slovar_pomoc::U16;
using slovar_pomoc::ZacasnaMapa;
using slovar_pomoc::Zbirka;

class DodajanjeVSlovar : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(slovar.Nalozi(&z.parametri, TJT_JEZIK_SL, TJT_JEZIK_SL, &z, 2), 0); }

  ZacasnaMapa mapa;
  Zbirka z{mapa};
  JzUporabniskiSlovar slovar;
};

TEST_F(DodajanjeVSlovar, AWordAddedTwiceIsOneEntryAndTheFileEndsWithDollar) {
  EXPECT_EQ(slovar.DodajST("miza", "1", &z), 0);
  EXPECT_EQ(mapa.Preberi("JZSLSLST.DIC"), "miza#1\r\n$\r\n");
  EXPECT_EQ(slovar.DodajST("miza", "2", &z), 0);
  EXPECT_EQ(mapa.Preberi("JZSLSLST.DIC"), "miza#2\r\n$\r\n");
  EXPECT_EQ(slovar.ST.stevilo, 1);
  EXPECT_STREQ(slovar.PoisciST("miza"), "2");
  EXPECT_EQ(slovar.DodajBE("miza", "desk", &z), 0);
  EXPECT_EQ(mapa.Preberi("JZSLSLBE.DIC"), "miza:desk\r\n$\r\n");
  EXPECT_EQ(slovar.DodajST("prazna", "", &z), 0);
  EXPECT_STREQ(slovar.PoisciST("prazna"), "");
  EXPECT_EQ(slovar.DodajST("prazna", nullptr, &z), 0);
}

TEST_F(DodajanjeVSlovar, TheFileIsReadAgainWhenItChangedAndKeyOnlyLinesGoBackWithTheirSeparator) {
  mapa.Zapisi("JZSLSLST.DIC", "brez\nc#3\n$\nodvec#x\n");
  EXPECT_EQ(slovar.DodajST("d", "4", &z), 0);
  EXPECT_EQ(mapa.Preberi("JZSLSLST.DIC"), "brez#\r\nc#3\r\nd#4\r\n$\r\n");
  EXPECT_STREQ(slovar.PoisciST("brez"), "");
  // Another writer replaces the file: its entries are the list's now.
  mapa.Zapisi("JZSLSLST.DIC", "x#9\n");
  EXPECT_EQ(slovar.DodajST("y", "1", &z), 0);
  EXPECT_EQ(mapa.Preberi("JZSLSLST.DIC"), "x#9\r\ny#1\r\n$\r\n");
  EXPECT_EQ(slovar.PoisciST("c"), nullptr);
  // Reading the new file in another dictionary gives the same list.
  JzUporabniskiSlovar drugi;
  ASSERT_EQ(drugi.Nalozi(&z.parametri, TJT_JEZIK_SL, TJT_JEZIK_SL, &z, 2), 0);
  EXPECT_STREQ(drugi.PoisciST("y"), "1");
}

// File times move in clock ticks of milliseconds: another dictionary's
// write within the tick of this one's read leaves the time as it was read,
// and must still be seen.
TEST_F(DodajanjeVSlovar, AWriteWithinTheClockTickOfTheLastReadIsNotMissed) {
  mapa.Zapisi("JZSLSLST.DIC", "a#1\n");
  std::filesystem::path pot = mapa.Ime("JZSLSLST.DIC");
  auto cas = std::filesystem::last_write_time(pot);
  JzUporabniskiSlovar prvi, drugi;
  ASSERT_EQ(prvi.Nalozi(&z.parametri, TJT_JEZIK_SL, TJT_JEZIK_SL, &z, 2), 0);
  ASSERT_EQ(drugi.Nalozi(&z.parametri, TJT_JEZIK_SL, TJT_JEZIK_SL, &z, 2), 0);
  EXPECT_EQ(drugi.DodajST("b", "2", &z), 0);
  std::filesystem::last_write_time(pot, cas);  // the same tick
  EXPECT_EQ(prvi.DodajST("c", "3", &z), 0);
  EXPECT_EQ(mapa.Preberi("JZSLSLST.DIC"), "a#1\r\nb#2\r\nc#3\r\n$\r\n");
}

TEST_F(DodajanjeVSlovar, LemmaValuesKeepAKeyThatResolvesWhenReadBack) {
  EXPECT_EQ(slovar.DodajGE(z.miza, "prevod", &z), 0);
  EXPECT_EQ(mapa.Preberi("JZSLSLGE.DIC"), "miza+*:prevod\r\n$\r\n");
  EXPECT_STREQ(slovar.PoisciGE(z.miza, z.VrniIdOznake("Sozer---k")), "prevod");
  EXPECT_EQ(slovar.DodajGE(z.miza, "drugi", &z), 0);
  EXPECT_EQ(slovar.GE.stevilo, 1);
  JzUporabniskiSlovar drugi;
  ASSERT_EQ(drugi.Nalozi(&z.parametri, TJT_JEZIK_SL, TJT_JEZIK_SL, &z, 2), 0);
  EXPECT_STREQ(drugi.PoisciGE(z.miza, z.VrniIdOznake("Sozei---k")), "drugi");
  EXPECT_EQ(slovar.DodajGE(0, "x", &z), -4);
  EXPECT_EQ(slovar.DodajGE(12345, "x", &z), -4);
  EXPECT_EQ(slovar.DodajGE(z.miza, "x", nullptr), -4);
  EXPECT_EQ(slovar.GE.stevilo, 1);
}

TEST_F(DodajanjeVSlovar, TextsTheFileCouldNotHoldAreRefused) {
  EXPECT_EQ(slovar.DodajST("a#b", "x", &z), -2);
  EXPECT_EQ(slovar.DodajST("$a", "x", &z), -2);
  EXPECT_EQ(slovar.DodajST("", "x", &z), -2);
  EXPECT_EQ(slovar.DodajST(nullptr, "x", &z), -2);
  EXPECT_EQ(slovar.DodajBE("a:b", "x", &z), -2);
  EXPECT_EQ(slovar.DodajST("a", "x\ny", &z), -3);
  EXPECT_EQ(slovar.DodajST("a", "x\r", &z), -3);
  EXPECT_EQ(slovar.ST.stevilo, 0);
  EXPECT_FALSE(mapa.Obstaja("JZSLSLST.DIC"));
  // The collection dictionary takes none.
  JzUporabniskiSlovar zbirke;
  ASSERT_EQ(zbirke.Nalozi(&z.parametri, TJT_JEZIK_SL, TJT_JEZIK_SL, &z, 1), 0);
  EXPECT_EQ(zbirke.DodajST("a", "b", &z), -1);
  JzUporabniskiSlovar prazen;
  EXPECT_EQ(prazen.DodajST("a", "b", &z), -1);
}

TEST_F(DodajanjeVSlovar, AFileHeldByAnotherHandleGivesAnAdditionInMemoryOnly) {
  std::u16string ime = U16(mapa.Ime("JZSLSLST.DIC"));
  {
    RFizDatoteka drugi(ime.c_str(), NACIN_BERI | NACIN_DELI_BRANJE | NACIN_USTVARI | NACIN_OBSTOJECO);
    ASSERT_GE(drugi.VrniStanje(), 0);
    EXPECT_EQ(slovar.DodajST("zaklenjeno", "1", &z), 1);
  }
  EXPECT_STREQ(slovar.PoisciST("zaklenjeno"), "1");
  EXPECT_EQ(mapa.Preberi("JZSLSLST.DIC"), "");
  // Once the file is free, the next addition follows the file, which the
  // other handle made since.
  EXPECT_EQ(slovar.DodajST("prosto", "2", &z), 0);
  EXPECT_EQ(mapa.Preberi("JZSLSLST.DIC"), "prosto#2\r\n$\r\n");
  EXPECT_EQ(slovar.PoisciST("zaklenjeno"), nullptr);
}

TEST_F(DodajanjeVSlovar, AFileHeldByAnotherProcessGivesAnAdditionInMemoryOnly) {
  mapa.Zapisi("JZSLSLST.DIC", "staro#0\n");
  oratel_test::ChildProcess drzi(ORATEL_SLOVAR_HELPER, {"drzi", mapa.Ime("JZSLSLST.DIC")});
  ASSERT_EQ(drzi.ReadLine(), "1\n");
  EXPECT_EQ(slovar.DodajST("novo", "1", &z), 1);
  EXPECT_STREQ(slovar.PoisciST("novo"), "1");
  drzi.Wait();
  EXPECT_EQ(mapa.Preberi("JZSLSLST.DIC"), "staro#0\n");
}

TEST_F(DodajanjeVSlovar, TwoProcessesAddingAtOnceLoseNoWrittenEntry) {
  constexpr int kBesed = 300;
  oratel_test::ChildProcess drugi(ORATEL_SLOVAR_HELPER, {"dodaj", mapa.Ime(""), "p", std::to_string(kBesed)});
  ASSERT_EQ(drugi.ReadLine(), "1\n");  // loaded; both start now
  drugi.WriteLine();
  std::set<std::string> zapisane;
  for (int i = 0; i < kBesed; ++i) {
    std::string beseda = "t" + std::to_string(i);
    int32_t s = slovar.DodajST(beseda.c_str(), "x", &z);
    ASSERT_GE(s, 0);
    if (s == 0) zapisane.insert(beseda);
  }
  std::istringstream njegove(drugi.Wait());
  for (std::string w; std::getline(njegove, w);) zapisane.insert(w);
  EXPECT_GT(zapisane.size(), static_cast<size_t>(kBesed));

  // Every line is an entry, the file ends with "$", and every addition
  // reported as written is there once.
  std::istringstream vrstice(mapa.Preberi("JZSLSLST.DIC"));
  std::set<std::string> vDatoteki;
  std::string vrstica, zadnja;
  while (std::getline(vrstice, vrstica)) {
    ASSERT_FALSE(vrstica.empty());
    ASSERT_EQ(vrstica.back(), '\r');
    vrstica.pop_back();
    zadnja = vrstica;
    if (vrstica == "$") break;
    size_t h = vrstica.find('#');
    ASSERT_NE(h, std::string::npos) << vrstica;
    EXPECT_TRUE(vDatoteki.insert(vrstica.substr(0, h)).second) << vrstica;
  }
  EXPECT_EQ(zadnja, "$");
  EXPECT_FALSE(std::getline(vrstice, vrstica));
  for (const std::string &w : zapisane) EXPECT_EQ(vDatoteki.count(w), 1u) << w;
}

}  // namespace
