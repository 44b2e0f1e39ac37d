// What oratel-govori's Slovenian diphone voice sounds like, measured from
// the WAV file: sample jumps over a slice of the catalogs' text, the
// level and the pause after a sentence, and the melody of statements,
// questions and exclamations from a pitch track of the audio. These tests
// fail, never skip, when the data is missing.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "testsupport/child_process.h"
#include "testsupport/sound_measures.h"
#include "testsupport/temp_folder.h"
#include "tools/govori/tests/support/proces.h"

namespace {

const std::string kProgram = ORATEL_GOVORI;
const std::string kPodatki = ORATEL_PODATKI;

struct T_ZVOK {
  uint32_t frekvenca = 0;
  std::vector<int16_t> x;
};

class GovoriZvok : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(std::filesystem::exists(kPodatki + "/LRSLSL.TPZ"))
        << kPodatki << "/LRSLSL.TPZ is missing: the lexicon's source packages are not installed";
    ASSERT_TRUE(std::filesystem::exists(kPodatki + "/Tonovec.tnv"))
        << kPodatki << "/Tonovec.tnv is missing: festvox-czech-ph is not installed";
  }

  // The samples of the WAV file the speaker makes of the text (its file).
  T_ZVOK Govori(const std::string &besedilo) {
    const std::string vhod = mapa / "vhod.txt", wav = mapa / "izhod.wav";
    std::ofstream(vhod, std::ios::binary) << besedilo;
    proces::T_ZAGON z;
    z.argumenti = {"--podatki", kPodatki, "-q", "-o", wav, "-f", vhod};
    T_ZVOK zvok;
    EXPECT_EQ(proces::Pozeni(kProgram, z).koda, 0) << besedilo;
    std::ifstream f(wav, std::ios::binary);
    std::string w((std::istreambuf_iterator<char>(f)), {});
    if (w.size() < 44) return zvok;
    std::memcpy(&zvok.frekvenca, &w[24], 4);
    zvok.x.resize((w.size() - 44) / 2);
    std::memcpy(zvok.x.data(), &w[44], 2 * zvok.x.size());
    return zvok;
  }

  oratel_test::TempFolder mapa;
};

// The first n bytes of the catalogs' Slovenian text, cut at a line end.
std::string Katalogi(size_t n) {
  oratel_test::ChildProcess katalogi(ORATEL_PYTHON, {"-B", ORATEL_CATALOGS});
  std::string vse = katalogi.Wait();
  EXPECT_GT(vse.size(), n) << "the catalogs' text (" ORATEL_CATALOGS ") is missing or short";
  if (vse.size() <= n) return {};
  vse.resize(vse.rfind('\n', n) + 1);
  return vse;
}

}  // namespace

TEST_F(GovoriZvok, NoSampleJumpsAndTheLevelOfComparableVoicesOverACatalogSlice) {
  const std::string besedilo = Katalogi(4096);
  ASSERT_FALSE(besedilo.empty());
  T_ZVOK z = Govori(besedilo);
  ASSERT_EQ(z.frekvenca, 16000u);
  oratel_test::SampleJumps s = oratel_test::CountSampleJumps(z.x.data(), z.x.size(), z.frekvenca);
  ASSERT_GT(s.speechSeconds, 60);
  EXPECT_LE(s.PerSecond(), 0.1) << s.jumps << " jumps in " << s.speechSeconds
                                << " s of speech, the first at sample " << (s.where.empty() ? 0 : s.where[0]);
  // espeak-ng -v sl speaks at about -19 dBFS over its active frames; no
  // sample reaches full scale.
  double raven = oratel_test::ActiveLevelDb(z.x.data(), z.x.size(), z.frekvenca);
  EXPECT_GT(raven, -21.0);
  EXPECT_LT(raven, -17.0);
  int vrh = 0;
  for (int16_t v : z.x) vrh = std::max(vrh, std::abs(static_cast<int>(v)));
  EXPECT_LT(vrh, 32767);
}

TEST_F(GovoriZvok, ThePauseAfterASentence) {
  // Between two sentences: the pause of a full stop and of a question
  // mark, with the phrase-final lengthening, near espeak-ng's 0.29 s.
  for (const char *besedilo : {"Vlak je prišel. Vlak je prišel.", "Vlak je prišel? Vlak je prišel."}) {
    SCOPED_TRACE(besedilo);
    T_ZVOK z = Govori(besedilo);
    std::vector<oratel_test::Silence> tisine =
        oratel_test::SilentRuns(z.x.data(), z.x.size(), z.frekvenca, 0.1);
    // Before the first sentence, between the two, after the second.
    ASSERT_GE(tisine.size(), 2u);
    const oratel_test::Silence *vmes = nullptr;
    for (const auto &t : tisine)
      if (t.start > 0 && t.end < z.x.size()) vmes = &t;
    ASSERT_NE(vmes, nullptr);
    double sekund = static_cast<double>(vmes->end - vmes->start) / z.frekvenca;
    EXPECT_GT(sekund, 0.2);
    EXPECT_LT(sekund, 0.4);
  }
}

TEST_F(GovoriZvok, EachPhraseTypeHasItsMelody) {
  // The change of F0 over the last 0.3 s of voicing, from the audio.
  struct Primer {
    const char *besedilo;
    double najmanj, najvec;  // semitones
  } primeri[] = {
      // Statement: falls at its end; exclamation likewise.
      {"Vlak je prišel.", -10, -0.5},
      {"Pridi takoj!", -12, -1},
      // Yes/no questions, with and without "ali": a final rise.
      {"Vlak je prišel?", 2, 12},
      {"Ali je vlak prišel?", 2, 12},
      {"Ali želite shraniti spremembe?", 2, 12},
      // Questions with a question word fall.
      {"Kdo je prišel?", -10, -0.5},
      {"Kaj delaš?", -10, -0.5},
      {"Kje si danes?", -10, -0.5},
      {"Kdaj prideš domov?", -10, -0.5},
      {"Zakaj ne greš domov?", -10, -0.5},
      {"Kako se imaš?", -10, -0.5},
  };
  for (const Primer &p : primeri) {
    SCOPED_TRACE(p.besedilo);
    T_ZVOK z = Govori(p.besedilo);
    double sprememba =
        oratel_test::FinalChangeSemitones(oratel_test::TrackPitch(z.x.data(), z.x.size(), z.frekvenca));
    EXPECT_GE(sprememba, p.najmanj);
    EXPECT_LE(sprememba, p.najvec);
  }
  // A phrase that goes on after a comma rises into the comma's pause,
  // where the same words end a sentence falling.
  T_ZVOK z = Govori("Ko pride domov, bo jedel.");
  std::vector<oratel_test::Silence> tisine =
      oratel_test::SilentRuns(z.x.data(), z.x.size(), z.frekvenca, 0.08);
  ASSERT_GE(tisine.size(), 2u);
  size_t vejica = tisine[0].start == 0 ? tisine[1].start : tisine[0].start;
  double gorNaprej =
      oratel_test::FinalChangeSemitones(oratel_test::TrackPitch(z.x.data(), vejica, z.frekvenca));
  z = Govori("Ko pride domov.");
  double konec =
      oratel_test::FinalChangeSemitones(oratel_test::TrackPitch(z.x.data(), z.x.size(), z.frekvenca));
  EXPECT_GT(gorNaprej, konec + 1);
}

TEST_F(GovoriZvok, AStatementAndItsQuestionDiffer) {
  T_ZVOK a = Govori("Vlak je prišel."), b = Govori("Vlak je prišel?");
  ASSERT_FALSE(a.x.empty());
  EXPECT_NE(a.x, b.x);
}
