// The library's settings read from the registry store.
#include "lang/interface/nastavitve.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "base/nastavitve/register.h"
#include "lang/tests/support/pomoc.h"

namespace {

// Writes paths and switches under the settings key of the machine and user roots, reads them back
// with TJTPreberiNastavitve and compares the filled struct. The fixture keeps a ZacasniRegister
// for the length of each test and offers a writer for string values; switches are written in the
// test that needs them. A successful read fills path pointers that TJTSprostiNastavitve gives
// back, so a struct is released before it is read into again. Null paths are turned into the text
// "(null)" so that a comparison can report them rather than build a string from a null pointer.
std::u16string Niz(const char16_t *s) { return s ? std::u16string(s) : u"(null)"; }

class NastavitveTJT : public ::testing::Test {
 protected:
  // Inside the fixture's tests this name hides the free function Niz, which is why conversions
  // there are written ::Niz. A failed ASSERT here returns from this helper only; the calling test
  // goes on with the value unwritten.
  static void Niz(HKEY koren, const char16_t *ime, const char16_t *vrednost) {
    RRegister r;
    ASSERT_EQ(r.Ustvari(koren, TJT_KLJUC_NASTAVITEV, KEY_ALL_ACCESS), 0);
    ASSERT_EQ(r.ZapisiNiz(ime, vrednost, false), 0);
  }

  pomoc::ZacasniRegister register_;
};

TEST_F(NastavitveTJT, WithoutTheKeyOnlyTheCollectionPathIsSet) {
  T_TJTNASTAVITVE n;
  // The pattern makes a field the reader forgets show up, where zeroed memory would pass for null
  // or 0.
  std::memset(&n, 0x5A, sizeof(n));
  ASSERT_EQ(TJTPreberiNastavitve(TJT_KLJUC_NASTAVITEV, &n), 0);
  EXPECT_EQ(::Niz(n.potZbirke), pomoc::ImenikPrograma());
  EXPECT_EQ(n.potSlovarja, nullptr);
  EXPECT_EQ(n.potSkupnegaSlovarja, nullptr);
  EXPECT_EQ(n.potUporabnikovegaSlovarja, nullptr);
  EXPECT_EQ(n.slovarVPomnilniku, 0);
  EXPECT_EQ(n.dodatniSlovar, 0);
  EXPECT_EQ(TJTSprostiNastavitve(&n), 0);
  // Release also clears the pointer, so the struct keeps no address of freed text.
  EXPECT_EQ(n.potZbirke, nullptr);
  EXPECT_EQ(TJTPreberiNastavitve(TJT_KLJUC_NASTAVITEV, nullptr), NAPAKA_ARGUMENT);
  EXPECT_EQ(TJTSprostiNastavitve(nullptr), 0);
}

TEST_F(NastavitveTJT, PathsComeFromTheirOwnRoots) {
  Niz(HKEY_LOCAL_MACHINE, u"PotZbirke", u"/z/");
  // A stored empty string is not the same as a missing value: here the path comes back as "",
  // while without the key it is null.
  Niz(HKEY_LOCAL_MACHINE, u"PotSlovarja", u"");
  Niz(HKEY_LOCAL_MACHINE, u"PotSkupnegaSlovarja", u"/s/");
  Niz(HKEY_CURRENT_USER, u"PotUporabnikovegaSlovarja", u"/d/Dict");
  // Each path is read from one root only.
  Niz(HKEY_CURRENT_USER, u"PotSkupnegaSlovarja", u"/uporabnik/");
  T_TJTNASTAVITVE n;
  ASSERT_EQ(TJTPreberiNastavitve(TJT_KLJUC_NASTAVITEV, &n), 0);
  EXPECT_EQ(::Niz(n.potZbirke), u"/z/");
  EXPECT_EQ(::Niz(n.potSlovarja), u"");  // empty, not the default
  EXPECT_EQ(::Niz(n.potSkupnegaSlovarja), u"/s/");
  EXPECT_EQ(::Niz(n.potUporabnikovegaSlovarja), u"/d/Dict/");
  TJTSprostiNastavitve(&n);

  // The value read before had no final slash and came back as "/d/Dict/"; this one already has it
  // and must not get a second.
  Niz(HKEY_CURRENT_USER, u"PotUporabnikovegaSlovarja", u"/d/Dict/");
  // With the machine's value deleted below, the result must be the program's directory;
  // "/uporabnik/" would mean the user root was read for this path.
  Niz(HKEY_CURRENT_USER, u"PotZbirke", u"/uporabnik/");
  RRegister r;
  ASSERT_EQ(r.Odpri(HKEY_LOCAL_MACHINE, TJT_KLJUC_NASTAVITEV, KEY_ALL_ACCESS), 0);
  ASSERT_EQ(r.BrisiVrednost(u"PotZbirke"), 0);
  ASSERT_EQ(TJTPreberiNastavitve(TJT_KLJUC_NASTAVITEV, &n), 0);
  EXPECT_EQ(::Niz(n.potUporabnikovegaSlovarja), u"/d/Dict/");
  EXPECT_EQ(::Niz(n.potZbirke), pomoc::ImenikPrograma());
  TJTSprostiNastavitve(&n);

  // An empty path stays empty: adding the slash here would turn it into "/", the root directory.
  Niz(HKEY_CURRENT_USER, u"PotUporabnikovegaSlovarja", u"");
  ASSERT_EQ(TJTPreberiNastavitve(TJT_KLJUC_NASTAVITEV, &n), 0);
  EXPECT_EQ(::Niz(n.potUporabnikovegaSlovarja), u"");
  TJTSprostiNastavitve(&n);
}

TEST_F(NastavitveTJT, TheUsersSwitchBeatsTheMachines) {
  const char16_t *imena[] = {u"SlovarVPomnilniku", u"DodatniSlovar"};
  // In {0, 1, 0} the user's 0 hides the machine's 1. In {7, -1, 1} a non-zero value is reduced to
  // 1. In {-2, 1, 1} the user's unreadable value is passed over and the machine's 1 counts.
  struct {
    int uporabnik, racunalnik;  // -1: absent; -2: a value that does not read as a DWORD
    uint8_t pricakovano;
  } primeri[] = {
      {0, 1, 0}, {1, 0, 1}, {-1, 1, 1}, {7, -1, 1}, {-1, -1, 0}, {-2, 1, 1}, {-2, -1, 0},
  };
  for (auto p : primeri) {
    for (const char16_t *ime : imena) {
      for (auto [koren, v] :
           {std::pair{HKEY_CURRENT_USER, p.uporabnik}, std::pair{HKEY_LOCAL_MACHINE, p.racunalnik}}) {
        RRegister r;
        ASSERT_EQ(r.Ustvari(koren, TJT_KLJUC_NASTAVITEV, KEY_ALL_ACCESS), 0);
        // The rows share one store, so the value of the row before must go or a -1 would not mean
        // absent. The result is not checked because there may be nothing to delete.
        r.BrisiVrednost(ime);
        if (v >= 0) {
          ASSERT_EQ(r.ZapisiDWORD(ime, static_cast<unsigned>(v)), 0);
        } else if (v == -2) {
          ASSERT_EQ(r.ZapisiQWORD(ime, 1), 0);
        }
      }
    }
    // Both names were given the same pair of values, so the two fields are held to one expected
    // result.
    T_TJTNASTAVITVE n;
    ASSERT_EQ(TJTPreberiNastavitve(TJT_KLJUC_NASTAVITEV, &n), 0);
    EXPECT_EQ(n.slovarVPomnilniku, p.pricakovano) << p.uporabnik << " " << p.racunalnik;
    EXPECT_EQ(n.dodatniSlovar, p.pricakovano) << p.uporabnik << " " << p.racunalnik;
    TJTSprostiNastavitve(&n);
  }
}

}  // namespace
