// The engine's status codes and their names.
#include "engine/interface/status.h"

#include <gtest/gtest.h>

TEST(ImeStatusaOra, NamesEveryCodeOfTheEngine) {
  struct {
    uint32_t koda;
    const char *ime;
  } primeri[] = {
      {0x81b00001, "ORA_E_POMNILNIK"},
      {0x81b00009, "ORA_E_PREKINJENO"},
      {0x81b0000a, "ORA_E_NI_PODATKA"},
      {0x81b00020, "ORA_E_KONEC_BESEDILA"},
      {0x81b00023, "ORA_E_NI_BLOKA"},
      {0x81b00024, "ORA_E_NI_DIFONA"},
      {0x81b00025, "ORA_E_PRETVORBA"},
      {0x81b00026, "ORA_E_NI_VTICNIKA"},
      {0x81b00027, "ORA_E_VTICNIK_FUNKCIJA"},
      {0x81b00028, "ORA_E_VTICNIK_GLAS"},
      {0x81b00029, "ORA_E_POKVARJENA_DATOTEKA"},
      {0x81b0002a, "ORA_E_SINTEZA"},
      {0x01b00021, "ORA_S_DELNO"},
      {0x01b00022, "ORA_S_PRESKOCENO"},
  };
  // The table is unsigned because the failure codes have the top bit set; the two ORA_S codes have
  // it clear and so count as successes.
  for (const auto &p : primeri) EXPECT_STREQ(ImeStatusaOra(Status(p.koda)), p.ime);
  // A code the engine does not name gives nullptr, so a caller has to check before printing it.
  // Zero has no name here either.
  EXPECT_EQ(ImeStatusaOra(0), nullptr);
  EXPECT_EQ(ImeStatusaOra(Status(0x80000006)), nullptr);
}

TEST(ImeStatusaOra, StatusesPrintByName) {
  char opis[96];
  // The code follows the name in eight upper-case hexadecimal digits.
  EXPECT_STREQ(OpisStatusa(ORA_E_PREKINJENO, opis, sizeof opis), "ORA_E_PREKINJENO (0x81B00009)");
  EXPECT_STREQ(ImeStatusa(ORA_S_PRESKOCENO), "ORA_S_PRESKOCENO");
}
