// The library's status codes by name, alone and through the base library.
#include "lang/common/status.h"

#include <gtest/gtest.h>

namespace {

// The top digit belongs to the code: 0x01200007 is a note and 0x81200007 an error, with the same
// low digits but different names.
TEST(StatusTJT, EveryCodeHasItsName) {
  struct {
    int32_t koda;
    const char *ime;
  } primeri[] = {
      {Status(0x01200001), "OPOMBA_TJT_ODREZANO"},       {Status(0x01200007), "OPOMBA_TJT_NEZAGNANA"},
      {Status(0x01200020), "OPOMBA_TJT_PREKINJENO"},     {Status(0x01200021), "OPOMBA_TJT_SISTEMSKAKODA"},
      {Status(0x81200002), "NAPAKA_TJT_NIPARA"},         {Status(0x81200007), "NAPAKA_TJT_NEZAGNANA"},
      {Status(0x81200021), "NAPAKA_TJT_ZBIRKA"},         {Status(0x8120003F), "NAPAKA_TJT_IKONAPARA"},
      {Status(0x81200040), "NAPAKA_TJT_NIOZNAKEVZORCA"}, {0xE00001, "USTAVITEV_RAZCLENJEVALNIKA"},
  };
  for (auto p : primeri) {
    ASSERT_NE(ImeStatusaTJT(p.koda), nullptr) << std::hex << p.koda;
    EXPECT_STREQ(ImeStatusaTJT(p.koda), p.ime);
  }
  // Codes without a name give null instead of a placeholder, and 0x81200004 shows that this holds
  // for gaps between the named codes too. Callers must test for null.
  for (int32_t tuja : {0, 1, Status(0x80000003), Status(0x81200004), Status(0x81200031), Status(0x81b00009)})
    EXPECT_EQ(ImeStatusaTJT(tuja), nullptr) << std::hex << tuja;
}

// The general functions must find both these codes and the base library's own, such as
// NAPAKA_ARGUMENT.
TEST(StatusTJT, StatusesPrintByName) {
  char opis[96];
  EXPECT_STREQ(OpisStatusa(NAPAKA_TJT_NIPARA, opis, sizeof opis), "NAPAKA_TJT_NIPARA (0x81200002)");
  EXPECT_STREQ(ImeStatusa(OPOMBA_TJT_PREKINJENO), "OPOMBA_TJT_PREKINJENO");
  EXPECT_STREQ(ImeStatusa(NAPAKA_ARGUMENT), "NAPAKA_ARGUMENT");
}

}  // namespace
