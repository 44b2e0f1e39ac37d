// Entry descriptions over a written collection file: places with their
// kind, forms and prepositions, places named by another entry, the forms of
// linked entries, and the limits of the output.
#include <gtest/gtest.h>

#include <string>

#include "lang/tests/support/vzorcipomoc.h"

namespace {

class OpisGesla : public ::testing::Test {
 protected:
  pomoc::RZbirkaVzorcev f;
  pomoc::RLeksikonVzorcev &l = f.l;

  void SetUp() override {
    ASSERT_NE(f.z, nullptr);
    ASSERT_EQ(f.z->Stanje, 0);
  }
  // The items as "kind:text" joined by spaces, or the code.
  std::string Opis(pomoc::RLeksikonVzorcev::Sklic s, int32_t prostor = 64, int32_t velikost = 2000) {
    uint64_t vrste[64], odmiki[64];
    std::string b(static_cast<size_t>(velikost), 'x');
    int32_t n = f.z->VrniOpisGesla(l.Id(s), vrste, odmiki, prostor, b.data(), velikost);
    if (n < 0) return std::to_string(n);
    std::string izid;
    for (int32_t k = 0; k < n; ++k)
      izid += (k ? " " : "") + std::to_string(vrste[k]) + ":" + std::string(b.data() + odmiki[k]);
    EXPECT_TRUE(n == 0 || odmiki[0] == 1);
    EXPECT_EQ(b[0], 0);
    return izid;
  }
};

TEST_F(OpisGesla, PlacesWithTheirPrepositions) {
  // The entry's own label, its pattern's links and forms; then the linked
  // adjective once, the inhabitants (a feminine noun as 13 and 14) and
  // their possessives (one ending in 'n').
  EXPECT_EQ(Opis(l.dLjubljana),
            "0:1 2:naselje 1:Ljubljana 3:v 4:Ljubljani 5:v 6:Ljubljano 7:iz 8:Ljubljane 9:ljubljanski "
            "10:Ljubljan&ccaron;an 11:Ljubljan&ccaron;ana 12:ljubljanski "
            "13:Ljubljan&ccaron;anka 14:Ljubljan&ccaron;anke 15:ljubljankin");
  EXPECT_EQ(Opis(l.dStajerska),
            "0:1 2:pokrajina 1:&Scaron;tajerska 3:na 4:&Scaron;tajerski 5:na 6:&Scaron;tajersko 7:s "
            "8:&Scaron;tajerske");
  // The label is cut at '{'; the first link of code 42 with a known label
  // decides the class.
  EXPECT_EQ(Opis(l.dBled), "0:1 2:naselje 1:Bled 3:na 4:Bledu 5:na 6:Bled 7:z 8:Bleda");
  // Without a preposition class only the forms.
  EXPECT_EQ(Opis(l.dPtuj), "0:1 2:naselje 1:Ptuj 4:Ptuju 6:Ptuj 8:Ptuja");
}

TEST_F(OpisGesla, EntriesThatNameAPlaceAndOthers) {
  EXPECT_EQ(Opis(l.dKrajevni), "0:1 2:naselje 1:Ljubljana 3:v 4:Ljubljani 5:v 6:Ljubljano 7:iz 8:Ljubljane");
  EXPECT_EQ(Opis(l.dNapacen), "");  // it names no place
  EXPECT_EQ(Opis(l.dPridevnik), "");
  EXPECT_EQ(Opis(l.dV), "");
  EXPECT_EQ(Opis(pomoc::RLeksikonVzorcev::Sklic(0x7FFFFFF0u)), "");
}

TEST_F(OpisGesla, Limits) {
  EXPECT_EQ(Opis(l.dLjubljana, 64, 999), "-1");
  EXPECT_EQ(Opis(l.dLjubljana, 1), "-2");
  EXPECT_EQ(Opis(l.dLjubljana, 9), "-2");
  EXPECT_EQ(Opis(l.dStajerska, 9), Opis(l.dStajerska));
}

}  // namespace
