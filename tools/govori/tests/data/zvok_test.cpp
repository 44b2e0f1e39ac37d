// What oratel-govori's Slovenian diphone voice sounds like, measured from
// the WAV file: sample jumps over a slice of the catalogs' text, the
// level and the pause after a sentence, and the melody of statements,
// questions and exclamations from a pitch track of the audio; and the
// rhythm of the catalog slice against the voice's recorded phones. These
// tests fail, never skip, when the data is missing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "base/tokovi/fizdatoteka.h"
#include "engine/interface/fonemi.h"
#include "engine/interface/glasovi.h"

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
  // With `dogodki`, the events file goes there.
  T_ZVOK Govori(const std::string &besedilo, const std::string &dogodki = {}) {
    const std::string vhod = mapa / "vhod.txt", wav = mapa / "izhod.wav";
    std::ofstream(vhod, std::ios::binary) << besedilo;
    proces::T_ZAGON z;
    z.argumenti = {"--podatki", kPodatki, "-q", "-o", wav, "-f", vhod};
    if (!dogodki.empty()) z.argumenti.insert(z.argumenti.end(), {"--dogodki", dogodki});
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

// Per phoneme that has records of its own (a stressed short vowel folds
// onto its base, a long one does not) the length of its phone in the
// voice's units at 16 kHz, in ms: the median of the parts that start it
// plus the median of those that end it, none beside a pause.
std::map<T_ORAFONEM, double> DolzineVGlasu(const std::string &pot) {
  std::map<T_ORAFONEM, double> dolzine;
  RMedFizDatoteka d;
  RNaboriDifonov nabori;
  if (OdpriDatotekoGlasu(d, RNizU(pot.c_str(), SIZE_MAX, 65001).VrniNiz()) < 0 ||
      PreberiNaboreDifonov(d, nabori) < 0)
    return dolzine;
  std::map<T_ORAFONEM, std::vector<double>> prvi, drugi;
  for (size_t i = 0; i < nabori.VrniStevilo(); ++i) {
    if (nabori[i].frekvenca != 16000) continue;
    for (const T_ORASIGDIFONDAT &z : nabori[i].zapisi) {
      T_ORAFONEM l = z.levi, r = z.desni;
      if (VrniOsnovniFonem(l) == FONEM_PREMOR || VrniOsnovniFonem(r) == FONEM_PREMOR) continue;
      drugi[l].push_back(z.vzorcevLevega / 16.0);
      prvi[r].push_back(z.vzorcevDesnega / 16.0);
    }
  }
  auto Mediana = [](std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
  };
  for (const auto &[f, v] : prvi)
    if (drugi.count(f)) dolzine[f] = Mediana(v) + Mediana(drugi[f]);
  return dolzine;
}

// The code whose symbol is `ime`; -1 when none is.
T_ORAFONEM KodaFonema(const std::string &ime) {
  for (T_ORAFONEM k = 0; k <= NAJVECJI_FONEM; ++k)
    if (const char *s = VrniImeFonema(k); s && ime == s) return k;
  return -1;
}

double Korelacija(const std::vector<double> &x, const std::vector<double> &y) {
  double n = static_cast<double>(x.size()), sx = 0, sy = 0, sxx = 0, syy = 0, sxy = 0;
  for (size_t i = 0; i < x.size(); ++i)
    sx += x[i], sy += y[i], sxx += x[i] * x[i], syy += y[i] * y[i], sxy += x[i] * y[i];
  double v = (n * sxx - sx * sx) * (n * syy - sy * sy);
  return v > 0 ? (n * sxy - sx * sy) / std::sqrt(v) : 0;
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
      // The focus a last stressed syllable with nothing voiced after it.
      {"Si ti?", 2, 12},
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

TEST_F(GovoriZvok, TheRhythmFollowsTheRecordedPhones) {
  // Over a catalog slice, the mean duration the prosody gives each
  // phoneme of a class that the table times alike (the unstressed short
  // vowels; the stops; the fricatives) against its phone's length in the
  // voice's units: i shorter than a, s longer than z, as recorded.
  const std::string besedilo = Katalogi(4096), dogodki = mapa / "dogodki.tsv";
  ASSERT_FALSE(besedilo.empty());
  Govori(besedilo, dogodki);
  std::map<T_ORAFONEM, double> dolzine = DolzineVGlasu(kPodatki + "/Tonovec.tnv");
  ASSERT_FALSE(dolzine.empty());
  std::map<T_ORAFONEM, std::vector<double>> trajanja;
  std::ifstream f(dogodki);
  for (std::string vrstica; std::getline(f, vrstica);) {
    std::istringstream v(vrstica);
    std::string odmik, vrsta, simbol, ms;
    if (v >> odmik >> vrsta >> simbol >> ms && vrsta == "phoneme")
      trajanja[KodaFonema(simbol)].push_back(std::stod(ms));
  }
  const struct {
    const char *ime;
    std::vector<const char *> fonemi;
  } razredi[] = {
      {"vowels", {"a", "e", "E", "@", "i", "o", "O", "u"}},
      {"stops", {"b", "d", "g", "k", "p", "t"}},
      {"fricatives", {"f", "x", "s", "S", "z", "Z"}},
  };
  for (const auto &r : razredi) {
    std::vector<double> x, y;
    std::string izpis;
    for (const char *ime : r.fonemi) {
      T_ORAFONEM k = KodaFonema(ime);
      const std::vector<double> &t = trajanja[k];
      if (t.size() < 10 || !dolzine.count(k)) continue;
      double vsota = 0;
      for (double d : t) vsota += d;
      x.push_back(std::log(dolzine[k]));
      y.push_back(std::log(vsota / static_cast<double>(t.size())));
      izpis += std::string(" ") + ime + " " + std::to_string(std::lround(std::exp(y.back()))) + "/" +
               std::to_string(std::lround(std::exp(x.back())));
    }
    ASSERT_GE(x.size(), 4u) << r.ime;
    double min = *std::min_element(y.begin(), y.end()), max = *std::max_element(y.begin(), y.end());
    std::printf("%s (ms spoken/recorded):%s; correlation %.2f, spread %.0f%%\n", r.ime, izpis.c_str(),
                Korelacija(x, y), 100 * (std::exp(max - min) - 1));
    // Durations alike within a class (the table alone) give 0.02, 0.46 and
    // -0.37 here.
    EXPECT_GT(Korelacija(x, y), 0.8) << r.ime;
  }
}
