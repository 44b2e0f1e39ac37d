// The Slovenian voice built from festvox-czech-ph at set-up. These tests
// fail, never skip, when the package and so the voice are missing.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "base/tokovi/fizdatoteka.h"
#include "engine/interface/glasovi.h"
#include "tools/glas/nacrt.h"

namespace {
using Par = std::pair<T_ORAFONEM, T_ORAFONEM>;

const char kBrez[] = "festvox-czech-ph must be installed (setup.sh installs it) before the build";

// Reads one pair of phoneme names per line; blank lines and lines starting with # are skipped, and
// words after the second are ignored. A file that cannot be opened gives an empty set, which the
// caller checks for.
std::set<Par> PricakovaniManjkajoci() {
  std::ifstream f(ORATEL_EXPECTED_MISSING);
  std::set<Par> m;
  std::string vrstica;
  while (std::getline(f, vrstica)) {
    if (vrstica.empty() || vrstica[0] == '#') continue;
    std::istringstream v(vrstica);
    std::string a, b;
    v >> a >> b;
    const char *konec;
    T_ORAFONEM ka = PreberiFonem(a.c_str(), &konec), kb = PreberiFonem(b.c_str(), &konec);
    m.insert({ka, kb});
  }
  return m;
}

// Opens the voice and reads its diphone sets anew for each test. A failed ASSERT in SetUp keeps
// the test body from running, so the bodies can rely on an open file and two sets.
class SlovenskiGlas : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(std::filesystem::exists(ORATEL_CZECH_PH_GROUP)) << kBrez;
    ASSERT_EQ(OdpriDatotekoGlasu(datoteka, RNizU(ORATEL_VOICE, SIZE_MAX, 65001).VrniNiz()), 0)
        << "no voice at " << ORATEL_VOICE << ": " << kBrez;
    ASSERT_EQ(PreberiNaboreDifonov(datoteka, nabori), 0);
    ASSERT_EQ(nabori.VrniStevilo(), 2u);
  }
  // Stays open during the test, because the audio of a part is read from it on demand, after the
  // sets.
  RMedFizDatoteka datoteka;
  RNaboriDifonov nabori;
};
}  // namespace

TEST_F(SlovenskiGlas, EveryPausePairAndOnlyTheExpectedGaps) {
  EXPECT_EQ(nabori[0].frekvenca, 16000u);
  EXPECT_EQ(nabori[1].frekvenca, 44100u);
  std::set<Par> pricakovano = PricakovaniManjkajoci();
  // An unreadable or empty list would otherwise look like a voice that should have no gaps.
  EXPECT_FALSE(pricakovano.empty());
  for (size_t n = 0; n < nabori.VrniStevilo(); ++n) {
    std::set<Par> imamo;
    // Variants are folded onto their base codes, so a pair counts as present when a record of any
    // of its variants exists.
    for (const T_ORASIGDIFONDAT &z : nabori[n].zapisi)
      imamo.insert({VrniOsnovniFonem(z.levi), VrniOsnovniFonem(z.desni)});
    int premorov = 0;
    std::set<Par> manjkajo;
    for (T_ORAFONEM a : OsnovniFonemi())
      for (T_ORAFONEM b : OsnovniFonemi()) {
        bool ima = imamo.count({a, b}) > 0;
        // Counts pairs with a pause on exactly one side: 28 other base phonemes, before and after
        // it, make 56. A missing pause-pause pair is left to the list of gaps.
        if ((a == FONEM_PREMOR) != (b == FONEM_PREMOR) && ima) ++premorov;
        if (!ima) manjkajo.insert({a, b});
      }
    EXPECT_EQ(premorov, 56);
    // Equality works both ways: a new gap fails, and so does a listed gap that has since been
    // filled, so the list has to follow the voice.
    EXPECT_EQ(manjkajo, pricakovano) << "set " << nabori[n].frekvenca;
  }
}

TEST_F(SlovenskiGlas, EveryRecordKeepsWhatTheStagesRelyOn) {
  T_ORAPROZODIJA p;
  ASSERT_EQ(PreberiProzodijoGlasu(datoteka, p), 0);
  EXPECT_GT(p.Vrni<float>(0), 0.0f);
  // Starts at code 1; row 0 is not checked.
  for (unsigned c = 1; c <= 63; ++c)
    for (unsigned s = 0; s < 4; ++s) EXPECT_GT(p.Vrni<float>(24 + 56 * c + 4 * s), 0.0f) << c;
  for (size_t o = 3652; o <= 3684; o += 4) EXPECT_GT(p.Vrni<float>(o), 0.0f) << o;

  for (size_t n = 0; n < nabori.VrniStevilo(); ++n)
    for (const T_ORASIGDIFONDAT &z : nabori[n].zapisi)
      for (bool desni : {false, true}) {
        // Names the record and side in a failure, since the same checks run for thousands of
        // parts.
        SCOPED_TRACE(std::string(z.oznaka) + (desni ? " right" : " left"));
        ROraElZvokFonemaDi::T_POLOVICA del;
        ASSERT_EQ(PreberiDelDifona(datoteka, z, desni, del), 0);
        T_ORAFONEM k = desni ? z.desni : z.levi;
        size_t e = del.oznake.VrniStevilo(), m = del.vzorci.VrniStevilo();
        EXPECT_LE(m, 65535u);
        if (VrniOsnovniFonem(k) == FONEM_PREMOR) {
          EXPECT_EQ(m, 0u);
          continue;
        }
        EXPECT_GT(m, 0u);
        // No epochs means unvoiced, and then the period must be 0 as well.
        if (e == 0) {
          EXPECT_EQ(del.perioda, 0.0f);
          continue;
        }
        // One epoch gives no distance to measure; stopping here also keeps the division by e - 1
        // below from being one by 0.
        ASSERT_GE(e, 2u);
        EXPECT_GT(del.perioda, 0.0f);
        for (size_t i = 0; i < e; ++i) {
          EXPECT_LT(del.oznake[i], m);
          if (i) {
            EXPECT_GT(del.oznake[i], del.oznake[i - 1]);
          }
        }
        // Mean distance between neighbouring epochs, in samples: epochs 20, 50 and 82 give 62 / 2
        // = 31. The stored period may differ from it by a tenth.
        double povprecje =
            static_cast<double>(del.oznake[e - 1] - del.oznake[0]) / static_cast<double>(e - 1);
        EXPECT_NEAR(del.perioda, povprecje, 0.1 * povprecje);
        // What lies beyond the last epoch of a left part is copied as it is:
        // no more than about a period of it.
        if (!desni) {
          EXPECT_LE(m - del.oznake[e - 1], 3 * povprecje);
        }
      }
}

TEST(SlovenskiGlasGradnja, TwoBuildsGiveTheSameBytes) {
  ASSERT_TRUE(std::filesystem::exists(ORATEL_CZECH_PH_GROUP)) << kBrez;
  ASSERT_TRUE(std::filesystem::exists(ORATEL_VOICE)) << kBrez;
  // The hash of the voice path keeps build trees with different voice paths from writing to the
  // same temporary file.
  std::filesystem::path pot =
      std::filesystem::temp_directory_path() /
      ("oratel-voice-" + std::to_string(std::hash<std::string>{}(ORATEL_VOICE)) + ".tnv");
  // Map, prosody and rates must be those the installed voice was built with, or the bytes differ
  // for that reason alone. Paths are quoted so that spaces in them survive the shell; error output
  // stays visible.
  std::string ukaz = std::string("\"") + ORATEL_VOICE_TOOL + "\" festvox --skupina \"" +
                     ORATEL_CZECH_PH_GROUP + "\" --preslikava \"" + ORATEL_VOICE_MAP + "\" --prozodija \"" +
                     ORATEL_VOICE_PROSODY + "\" --frekvence 16000,44100 --izhod \"" + pot.string() +
                     "\" > /dev/null";
  ASSERT_EQ(std::system(ukaz.c_str()), 0) << ukaz;
  std::ifstream a(ORATEL_VOICE, std::ios::binary), b(pot, std::ios::binary);
  std::string x((std::istreambuf_iterator<char>(a)), {}), y((std::istreambuf_iterator<char>(b)), {});
  // Removed before the comparison, once both files are in memory, so a mismatch leaves nothing
  // behind.
  std::filesystem::remove(pot);
  std::filesystem::remove(pot.string() + ".source");
  EXPECT_EQ(x.size(), y.size());
  // Compared as a plain condition, so that a failure does not print two whole binary files.
  EXPECT_TRUE(x == y);
}
