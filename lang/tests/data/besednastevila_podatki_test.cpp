// Numbers in words over the collection file the build makes from Debian's
// open data (Podatki/LRSLSL.TPZ): every word the speller composes is found,
// made and read back. The test fails when the file is missing.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "lang/interface/besednastevila.h"
#include "lang/interface/zbirkarocaj.h"
#include "lang/tests/support/zbirkapomoc.h"

namespace {

class BesednaStevilaPodatki : public ::testing::Test {
 protected:
  void SetUp() override {
    TJTInicializirajOznake(o, kZapisov);
    ASSERT_TRUE(std::filesystem::exists(std::string(ORATEL_PODATKI) + "/LRSLSL.TPZ"))
        << ORATEL_PODATKI "/LRSLSL.TPZ is missing: the lexicon's source packages are not installed";
    ASSERT_EQ(par.Nalozi(), 0);
    rocaj.zbirka = par.Ustvari();
    ASSERT_EQ(rocaj.zbirka->Stanje, 0);
  }
  void TearDown() override { TJTSprostiOznake(o, kZapisov); }

  // "word lemma tag" of each word, the tag without its trailing dashes.
  std::vector<std::string> Besede(int64_t stevilo, const char *predloga) {
    char izhod[1024];
    EXPECT_EQ(TJTUbesediSteviloSgml(&rocaj, stevilo, predloga, o, kZapisov, izhod, sizeof izhod), 0);
    std::vector<std::string> v;
    size_t k = 0;
    for (const char *p = izhod; *p; p += std::strlen(p) + 1, ++k) {
      char lema[256] = "";
      rocaj.zbirka->VrniLemo(o[k].idLeme, lema, sizeof lema, "", 0);
      std::string msd = rocaj.zbirka->VrniMsd(o[k].idOznake);
      while (!msd.empty() && msd.back() == '-') msd.pop_back();
      v.push_back(std::string(p) + " " + lema + " " + msd);
    }
    EXPECT_EQ(o[k].idLeme, 0u);
    return v;
  }

  static constexpr size_t kZapisov = 64;
  pomoc::TestniPar par{u"" ORATEL_PODATKI "/"};
  RTJTZbirka rocaj;
  TOznakaBesede o[kZapisov];
};

TEST_F(BesednaStevilaPodatki, TheSpellersCases) {
  using V = std::vector<std::string>;
  EXPECT_EQ(Besede(2001, "Kgmeib"),
            (V{"dva dva'2 Kgmdtb", "tiso&ccaron; tiso&ccaron;'1000 Kg---b", "en en'1 Kgmeib"}));
  EXPECT_EQ(Besede(5000000, "Kgmeib"), (V{"pet pet'5 Kgmeib----mr", "milijonov milijon Sommr---m"}));
  // A count of four before more: the count in the accusative, the group
  // word in the plural nominative.
  EXPECT_EQ(Besede(4000001, "Kgmeib"),
            (V{"&scaron;tiri &scaron;tirje'4 Kgmmtb", "milijoni milijon Sommi---m", "en en'1 Kgmeib"}));
  EXPECT_EQ(Besede(25, "Kgmeib"), (V{"petindvajset petindvajset'25 Kgmeib----mr"}));
  V minus = Besede(-3, "Kgmeib");
  ASSERT_EQ(minus.size(), 2u);
  EXPECT_EQ(minus[0], "minus minus Somei---e");
  EXPECT_EQ(minus[1], "trije trije'3 Kgmmib");
  // Every word of the largest magnitude is in the dictionary.
  EXPECT_EQ(Besede(INT64_MIN, "Kgmeib").size(), 19u);
}

}  // namespace
