/*
 * Checks how system error numbers become status codes and how those codes are put into words.
 * Translation is tested both with the number passed in and with the number taken from the thread's
 * last error. The naming tests cover the built-in codes, a family registered at run time and the
 * message of a failed EXPECT_STATUS. Registration lasts beyond the test that makes it, as the
 * names are looked up through shared state.
 */
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <iterator>
#include <string>

#include "base/jedro/status.h"
#include "base/tests/support/preveri_status.h"

TEST(Status, TranslationTable) {
  struct {
    uint32_t error;
    uint32_t status;
  } cases[] = {
      {0, 0},
      {1, 0x80000043},
      {22, 0x80000043},
      {50, 0x80000043},
      {2, 0x80000045},
      {3, 0x80000046},
      {4, 0x80000047},
      {5, 0x80000042},
      {6, 0x80000038},
      {12018, 0x80000038},
      {8, 0x80000006},
      {0x8009000E, 0x80000006},
      {19, 0x80000048},
      {21, 0x80000049},
      {23, 0x80000044},
      {27, 0x8000004B},
      {29, 0x80000005},
      {30, 0x80000004},
      {32, 0x8000004A},
      {33, 0x8000004C},
      {1055, 0x8000004C},
      {39, 0x8000004D},
      {52, 0x8000003C},
      {183, 0x8000003C},
      {1073, 0x8000003C},
      {0x8009000F, 0x8000003C},
      {87, 0x80000003},
      {123, 0x80000039},
      {259, 0x8000001A},
      {1056, 0x80000055},
      {1057, 0x8000003D},
      {1059, 0x8000003B},
      {1060, 0x8000003A},
      {1065, 0x80000037},
      {1069, 0x80000056},
      {1072, 0x80000053},
      {1444, 0x80000059},
      {1814, 0x8000005A},
      {10061, 0x80000063},
      {12002, 0x80000023},
      {12005, 0x80000088},
      {12006, 0x80000089},
      {12017, 0x80000076},
      {0x8009000C, 0x8000005C},
      {0x80090016, 0x8000005E},
      {0x8009001A, 0x8000005E},
      {0x80090019, 0x8000005D},
  };
  for (auto c : cases) {
    // The default passed here, 0x8000000B, is no expected status in the table, so a number missing
    // from the translation cannot pass by falling back to it.
    EXPECT_STATUS(PretvoriKodoNapake(c.error, NAPAKA_SPROSCANJE), Status(c.status)) << c.error;
    // Set right before the call that reads it, since other calls in between could change the last
    // error.
    SetLastError(c.error);
    EXPECT_STATUS(PretvoriNapako(NAPAKA_ZAGONNITI), Status(c.status)) << c.error;
  }
}

TEST(Status, UnlistedErrorsGiveTheCallersDefault) {
  // The default is written as a number on the right, which also pins the value of
  // NAPAKA_SPROSCANJE.
  EXPECT_STATUS(PretvoriKodoNapake(1234, NAPAKA_SPROSCANJE), Status(0x8000000B));
  EXPECT_STATUS(PretvoriKodoNapake(80, NAPAKA_ODPIRANJE), NAPAKA_ODPIRANJE);  // ERROR_FILE_EXISTS
  EXPECT_STATUS(PretvoriKodoNapake(0xFFFFFFFF, NAPAKA_BRANJE), NAPAKA_BRANJE);
  // A failed call that left no error behind reports success.
  SetLastError(0);
  EXPECT_STATUS(PretvoriNapako(NAPAKA_ZAGONNITI), 0);
}

TEST(Status, CodesHaveTheirNames) {
  struct {
    int32_t status;
    const char *ime;
    const char *opis;
  } cases[] = {
      {NAPAKA_NIVIRA, "NAPAKA_NIVIRA", "NAPAKA_NIVIRA (0x8000005A)"},
      {NAPAKA_SPROSCANJEMODULA, "NAPAKA_SPROSCANJEMODULA", "NAPAKA_SPROSCANJEMODULA (0x8000002E)"},
      {OPOMBA_JEZIKUPORABNIKA, "OPOMBA_JEZIKUPORABNIKA", "OPOMBA_JEZIKUPORABNIKA (6)"},
      // Numbers two operations name apart.
      {8, "OPOMBA_NINALOZEN/OPOMBA_NIBLOKA", "OPOMBA_NINALOZEN/OPOMBA_NIBLOKA (8)"},
      {1, "OPOMBA_NIROCAJA/OPOMBA_ZAPUSCENO", "OPOMBA_NIROCAJA/OPOMBA_ZAPUSCENO (1)"},
      {0, nullptr, "0"},
      {Status(0x80000002), nullptr, "0x80000002"},
      {3, nullptr, "3"},
  };
  for (const auto &c : cases) {
    const char *ime = ImeStatusa(c.status);
    // A code without a name gives null, which must not reach std::string, so both sides turn it
    // into a marker.
    EXPECT_EQ(ime ? std::string(ime) : "(none)", c.ime ? c.ime : "(none)");
    char opis[64];
    // Small codes such as 6 or 8 are printed in decimal, and those with the top bit set in
    // hexadecimal, with or without a name.
    EXPECT_STREQ(OpisStatusa(c.status, opis, sizeof opis), c.opis);
  }
  char kratko[8];
  // Cut to fit: seven characters and the terminating NUL fill the eight bytes.
  EXPECT_STREQ(OpisStatusa(NAPAKA_NIVIRA, kratko, sizeof kratko), "NAPAKA_");
}

// A family of another library, as it would register its names.
#define PRESKUSNA_DRUZINA(X)      \
  X(NAPAKA_PRESKUSNA, 0x812000F1) \
  X(OPOMBA_PRESKUSNA, 0x012000F2)
constexpr T_IMESTATUSA kImenaDruzine[] = {PRESKUSNA_DRUZINA(ORATEL_IME_STATUSA)};
// Static storage keeps the names alive for as long as lookups may use them.
T_IMENASTATUSOV g_imenaDruzine{kImenaDruzine, std::size(kImenaDruzine)};

TEST(Status, AnotherFamilyRegistersItsNames) {
  // Looked up before registration, to show that it is what supplies the name.
  EXPECT_EQ(ImeStatusa(Status(0x812000F1)), nullptr);
  EXPECT_TRUE(RegistrirajImenaStatusov(g_imenaDruzine));
  EXPECT_TRUE(RegistrirajImenaStatusov(g_imenaDruzine));  // once is enough; twice is harmless
  EXPECT_STREQ(ImeStatusa(Status(0x812000F1)), "NAPAKA_PRESKUSNA");
  char opis[64];
  EXPECT_STREQ(OpisStatusa(Status(0x012000F2), opis, sizeof opis), "OPOMBA_PRESKUSNA (0x012000F2)");
  EXPECT_STREQ(ImeStatusa(NAPAKA_ARGUMENT), "NAPAKA_ARGUMENT");  // the base's stay
}

TEST(Status, AFailedComparisonSaysTheNames) {
  // The expected code appears twice: first as written in the macro's argument, then as OpisStatusa
  // describes it.
  EXPECT_NONFATAL_FAILURE(EXPECT_STATUS(NAPAKA_NIVIRA, NAPAKA_NINAJDENO),
                          "is NAPAKA_NIVIRA (0x8000005A), expected NAPAKA_NINAJDENO = NAPAKA_NINAJDENO "
                          "(0x80000019)");
}

TEST(StatusDeathTest, SproziIzjemoDoesNotReturn) {
  // Runs in a child process, which must exit with code 255 and print the exception's number to
  // stderr.
  EXPECT_EXIT(SproziIzjemo(IZJEMA_POMNILNIK), testing::ExitedWithCode(255), "0xC0000017");
}
