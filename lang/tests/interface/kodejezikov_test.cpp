// Language codes and icons from the library module's resources.
#include "lang/interface/kodejezikov.h"

#include <gtest/gtest.h>

#include <string>

#include "lang/common/status.h"
#include "lang/interface/zagon.h"
#include "lang/tests/support/pomoc.h"
#include "platform/resource_table.h"
#include "platform/resources.h"

// Looks up language codes and icons in a test resource table passed to the library's start as its
// module. Codes missing there come from a built-in language table and carry a note status, whereas
// icons have no such substitute and give an error. Each test begins with the library stopped and
// calls Zazeni itself, so the answers before a start can be checked too. TearDown stops the
// library and then takes away the shared data.
extern "C" const ResourceTable TJTTestniViri;

namespace {

// The low ten bits of a LANGID are the primary language: 0x0424 has 0x24 there, which is why
// 0x0024 finds the Slovenian code as well.
constexpr LANGID kNemscina = 0x0407, kAnglescina = 0x0409, kFrancoscina = 0x040C, kSlovenscina = 0x0424,
                 kSpanscina = 0x0C0A, kMadzarscina = 0x040E, kAlbanscina = 0x041C;

class KodeJezikov : public ::testing::Test {
 protected:
  // The argument is the outcome of the data load: 0 lets it succeed, and PairIcons passes -1 to
  // make it fail.
  void SetUp() override { pomoc::SkupniPodatki::Namesti(0); }
  void TearDown() override {
    pomoc::UstaviVse();
    NastaviSkupnePodatkeTJT(nullptr);
  }
  static void Zazeni(HMODULE modul = ResourceTableHandle(&TJTTestniViri)) {
    ASSERT_EQ(TJTInicializiraj(modul, u"/z/", nullptr, nullptr, nullptr, 0, 0), 0);
  }
  static std::pair<int32_t, std::u16string> Koda(LANGID jezik, LANGID jezikVira, size_t kapaciteta = 16) {
    // The filler makes leftovers visible: a code written without its terminator would show x
    // characters behind it.
    char16_t izhod[16] = u"xxxxxxxxxxxxxxx";
    int32_t s = TJTVrniKodoJezika(jezik, izhod, kapaciteta, jezikVira);
    return {s, izhod};
  }
};

TEST_F(KodeJezikov, CodesFromTheResourcesOrTheLanguageTable) {
  Zazeni();
  using R = std::pair<int32_t, std::u16string>;
  // Status 0 means the code came from the resources, and the note means it came from the language
  // table. A language in neither gets its number in decimal: 0x0456 is 1110.
  struct {
    LANGID jezik, jezikVira;
    R pricakovano;
  } primeri[] = {
      {kNemscina, kSlovenscina, {0, u"NEM"}},
      {kNemscina, kNemscina, {0, u"GER"}},  // no German block: English
      {kSlovenscina, kSlovenscina, {0, u"SLO"}},
      {0x0024, kSlovenscina, {0, u"SLO"}},  // by the primary language
      // An empty entry of an existing block, and no entry at all.
      {kAnglescina, kSlovenscina, {OPOMBA_TJT_SISTEMSKAKODA, u"EN"}},
      {kFrancoscina, kAnglescina, {OPOMBA_TJT_SISTEMSKAKODA, u"FR"}},
      {kSpanscina, kAnglescina, {OPOMBA_TJT_SISTEMSKAKODA, u"ES"}},
      {kMadzarscina, kAnglescina, {OPOMBA_TJT_SISTEMSKAKODA, u"HU"}},
      {0x0456, kAnglescina, {OPOMBA_TJT_SISTEMSKAKODA, u"1110"}},  // not in the table
  };
  for (auto p : primeri) EXPECT_EQ(Koda(p.jezik, p.jezikVira), p.pricakovano) << std::hex << p.jezik;

  // Three units hold two letters and the terminator.
  EXPECT_EQ(Koda(kNemscina, kSlovenscina, 3), (R{OPOMBA_TJT_ODREZANO, u"NE"}));
  // The note about the code's origin takes precedence over truncation, so a cut table code can't
  // be told by its status.
  EXPECT_EQ(Koda(kSpanscina, kSlovenscina, 2), (R{OPOMBA_TJT_SISTEMSKAKODA, u"E"}));
  EXPECT_EQ(TJTVrniKodoJezika(kSpanscina, nullptr, 0, 0), OPOMBA_TJT_SISTEMSKAKODA);
  EXPECT_EQ(TJTVrniKodoJezika(kSpanscina, nullptr, 4, 0), NAPAKA_ARGUMENT);

  char a[8] = "xxxxxxx";
  EXPECT_EQ(TJTVrniKodoJezikaA(kSlovenscina, a, sizeof(a), kSlovenscina), 0);
  EXPECT_STREQ(a, "SLO");
  EXPECT_EQ(TJTVrniKodoJezikaA(kSpanscina, a, sizeof(a), kSlovenscina), OPOMBA_TJT_SISTEMSKAKODA);
  EXPECT_STREQ(a, "ES");

  const char16_t *niz = nullptr;
  ASSERT_EQ(PoisciNizJezika(kSlovenscina, &niz, kSlovenscina), 0);
  // The resource string is not terminated; its first unit holds the length and the letters follow
  // it.
  EXPECT_EQ(std::u16string(niz + 1, niz[0]), u"SLO");
  // This lookup stops at the resources; the fallback to the table belongs to the functions that
  // return codes.
  EXPECT_EQ(PoisciNizJezika(kSpanscina, &niz, kSlovenscina), NAPAKA_TJT_NEPODPRTO);
}

TEST_F(KodeJezikov, CodesAsLibraryText) {
  Zazeni();
  auto sgml = [](LANGID jezik, size_t kapaciteta) {
    char izhod[16] = "xxxxxxxxxxxxxxx";
    int32_t s = TJTVrniKodoJezikaSgml(jezik, izhod, kapaciteta, kSlovenscina);
    return std::pair<int32_t, std::string>{s, izhod};
  };
  using R = std::pair<int32_t, std::string>;
  EXPECT_EQ(sgml(kSlovenscina, 16), (R{0, "SLO"}));
  EXPECT_EQ(sgml(kAlbanscina, 16), (R{0, "&Scaron;Q"}));
  // Cut between characters: the entity goes whole or not at all.
  EXPECT_EQ(sgml(kAlbanscina, 10), (R{0, "&Scaron;Q"}));
  // The entity takes 8 characters and its terminator one, so 9 just hold it and "Q" is lost; the
  // whole code needs 10.
  EXPECT_EQ(sgml(kAlbanscina, 9), (R{OPOMBA_TJT_ODREZANO, "&Scaron;"}));
  EXPECT_EQ(sgml(kAlbanscina, 8), (R{OPOMBA_TJT_ODREZANO, ""}));
  EXPECT_EQ(sgml(kSlovenscina, 3), (R{OPOMBA_TJT_ODREZANO, "SL"}));
  EXPECT_EQ(sgml(kSpanscina, 16), (R{OPOMBA_TJT_SISTEMSKAKODA, "ES"}));
  // A resource code reports the truncation even when no buffer is given, unlike the Spanish table
  // code in the test above.
  EXPECT_EQ(TJTVrniKodoJezikaSgml(kSlovenscina, nullptr, 0, kSlovenscina), OPOMBA_TJT_ODREZANO);
  EXPECT_EQ(TJTVrniKodoJezikaSgml(kSlovenscina, nullptr, 4, kSlovenscina), NAPAKA_ARGUMENT);
}

TEST_F(KodeJezikov, BeforeTheStartOnlyTheTableAnswers) {
  const char16_t *niz = nullptr;
  EXPECT_EQ(PoisciNizJezika(kSlovenscina, &niz, kSlovenscina), NAPAKA_TJT_NEZAGNANA);
  // The table gives "SL" where the resources would give "SLO", so the text depends on whether the
  // library was started.
  EXPECT_EQ(Koda(kSlovenscina, kSlovenscina),
            (std::pair<int32_t, std::u16string>{OPOMBA_TJT_SISTEMSKAKODA, u"SL"}));
}

TEST_F(KodeJezikov, LanguageIcons) {
  // A value other than null, so that the check below proves the failed call cleared it.
  HICON ikona = reinterpret_cast<HICON>(1);
  EXPECT_EQ(TJTVrniIkonoJezika(kSlovenscina, 32, 32, 0, 0, &ikona, 0), NAPAKA_TJT_NEZAGNANA);
  EXPECT_EQ(ikona, nullptr);
  Zazeni();
  // Hungarian has the common group; Slovenian's own is missing, so it falls
  // back to it. The image is found, but no icon can be made of it.
  EXPECT_EQ(TJTVrniIkonoJezika(kMadzarscina, 32, 32, 0, 0, &ikona, 0), NAPAKA_TJT_IKONA);
  EXPECT_EQ(TJTVrniIkonoJezika(kSlovenscina, 16, 16, 32, 0, &ikona, 0), NAPAKA_TJT_IKONA);
  EXPECT_EQ(ikona, nullptr);
  // A width of zero has its own status, separate from the one for an image that can't be turned
  // into an icon.
  EXPECT_EQ(TJTVrniIkonoJezika(kSlovenscina, 0, 16, 32, 0, &ikona, 0), NAPAKA_TJT_VELIKOSTIKONE);
  // The group exists only in the neutral language.
  int32_t s = TJTVrniIkonoJezika(kSlovenscina, 32, 32, 0, 0, &ikona, kSlovenscina);
  EXPECT_LT(s, 0);
  // Only the upper half is compared: the failure bit must be set and the rest of that half zero,
  // while the low 16 bits are left open.
  EXPECT_EQ(s & 0xFFFF0000, Status(0x80000000));
  EXPECT_EQ(TJTVrniIkonoJezika(kSlovenscina, 32, 32, 0, 0, nullptr, 0), NAPAKA_ARGUMENT);
}

TEST_F(KodeJezikov, PairIcons) {
  // The margin is a sixteenth of each side, 32 / 16 = 2, and the square keeps 32 - 2 * 2 = 28. The
  // target cell ends at the square's bottom right corner: 2 + 28 - 26 = 4 across and 2 + 28 - 16 =
  // 14 down.
  T_MREZAIKONEPARA m = IzracunajMrezoIkonePara(32, 32);
  EXPECT_EQ(m.robX, 2);
  EXPECT_EQ(m.robY, 2);
  EXPECT_EQ(m.stranica, 28);
  EXPECT_EQ(m.sirinaCelice, 26);
  EXPECT_EQ(m.visinaCelice, 16);
  EXPECT_EQ(std::pair(m.xVira, m.yVira), std::pair(2, 2));
  EXPECT_EQ(std::pair(m.xCilja, m.yCilja), std::pair(4, 14));
  m = IzracunajMrezoIkonePara(40, 24);  // halves round up: 2.5 -> 3, 1.5 -> 2
  EXPECT_EQ(std::pair(m.robX, m.robY), std::pair(3, 2));
  // The shorter side decides: 40 - 2 * 3 = 34 and 24 - 2 * 2 = 20, so the square is 20.
  EXPECT_EQ(m.stranica, 20);

  HICON ikona;
  EXPECT_EQ(TJTVrniIkonoPara(&GUID_TJT_SLSL, 32, 32, 0, 0, &ikona, 0), NAPAKA_TJT_NEZAGNANA);
  EXPECT_EQ(NarisiIkonoPara(kSlovenscina, kSlovenscina, 32, 32, 0, 0, &ikona, 0), NAPAKA_TJT_NEZAGNANA);
  Zazeni();
  EXPECT_EQ(TJTVrniIkonoPara(&GUID_TJT_SLSL, 32, 32, 0, 0, &ikona, 0), NAPAKA_TJT_IKONA);
  EXPECT_EQ(TJTVrniIkonoParaZaJezika(kSlovenscina, kNemscina, 32, 32, 0, 0, &ikona, 0), NAPAKA_TJT_IKONA);
  GUID drug = GUID_TJT_SLSL;
  // One changed bit is enough to make the pair unknown.
  drug.Data4[7] ^= 1;
  EXPECT_EQ(TJTVrniIkonoPara(&drug, 32, 32, 0, 0, &ikona, 0), NAPAKA_TJT_NEPODPRTO);
  // A null pair counts as an unsupported one, not as a bad argument.
  EXPECT_EQ(TJTVrniIkonoPara(nullptr, 32, 32, 0, 0, &ikona, 0), NAPAKA_TJT_NEPODPRTO);
  // A start whose load failed has no pairs.
  pomoc::UstaviVse();
  // The library has to be stopped before the data is replaced. The start that follows still
  // returns 0, so the failed load shows only when a pair is asked for.
  pomoc::SkupniPodatki::Namesti(-1);
  Zazeni();
  EXPECT_EQ(TJTVrniIkonoPara(&GUID_TJT_SLSL, 32, 32, 0, 0, &ikona, 0), NAPAKA_TJT_NEPODPRTO);
}

}  // namespace
