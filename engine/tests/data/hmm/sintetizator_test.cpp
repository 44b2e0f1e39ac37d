// The HMM stage with the real plug-in and the test voice made at build time
// from Debian's festvox-us-slt-hts (32000 Hz). Without the voice these
// tests fail.
#include "engine/stopnje/hmm/sintetizator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/interface/status.h"
#include "engine/model/elementi/elementi.h"
#include "engine/tests/support/povedihmm.h"

namespace {
std::u16string U(const char *s) { return std::u16string(s, s + std::char_traits<char>::length(s)); }

// "Dober dan." as the grapheme-to-phoneme stage leaves it: a statement,
// pauses around it, words and syllables.
std::unique_ptr<ROraPoved> DoberDan() { return povedi::Izjava({"| d \"o: | b E r", "| d \"a n"}); }

class SintetizatorPodatki : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(NaloziVticnikHMM(U(ORATEL_VTICNIK).c_str()), 0);
    ASSERT_TRUE(VrniVticnikHMM().JeVezan()) << ORATEL_VTICNIK;
  }
  void TearDown() override { SprostiVticnikHMM(); }
};

TEST_F(SintetizatorPodatki, EveryPhonemeOfDoberDanGetsSoundAtTheVoicesRate) {
  ROraStSintetizator hmm(U(ORATEL_HMM_GLAS).c_str());
  ASSERT_EQ(hmm.Inicializiraj(), 0) << "the test voice " << ORATEL_HMM_GLAS;
  EXPECT_STREQ(hmm.VrniRazlicico(), "1.0");
  EXPECT_EQ(hmm.VrniFrekvencoVzorcenja(), 32000);

  auto p = DoberDan();
  ROraObvestilnik o;
  ASSERT_EQ(hmm.ZacniPoved(p.get(), &o), 0);
  ASSERT_EQ(hmm.ObdelajPoved(), 0);
  EXPECT_EQ(p->raven, RAVEN_ZVOK);

  // The plug-in's durations at speed 1 are whole frames of 160 samples
  // (5 ms); the last pause is padded to 350 ms.
  std::vector<std::string> imena;
  std::vector<size_t> dolzine;
  for (auto *v = p->elementi.VrniPrvo(); v; v = v->naslednje) {
    auto *f = dynamic_cast<const ROraElFonem *>(v->vrednost);
    if (!f) continue;
    ASSERT_NE(v->naslednje, nullptr);
    auto *z = dynamic_cast<const ROraElZvocniZapis *>(v->naslednje->vrednost);
    ASSERT_NE(z, nullptr) << VrniImeFonema(f->koda);
    imena.push_back(VrniImeFonema(f->koda));
    dolzine.push_back(z->vzorci.VrniStevilo());
    EXPECT_GT(z->vzorci.VrniStevilo(), 0u) << imena.back();
    if (f->koda == FONEM_PREMOR) continue;
    double energija = 0;
    for (T_ORAVZOREC16M s : z->vzorci) energija += static_cast<double>(s) * s;
    EXPECT_GT(std::sqrt(energija / static_cast<double>(z->vzorci.VrniStevilo())), 30.0) << imena.back();
  }
  EXPECT_EQ(imena, (std::vector<std::string>{"_", "d", "\"o:", "b", "E", "r", "d", "\"a", "n", "_"}));
  EXPECT_EQ(dolzine, (std::vector<size_t>{2720, 2080, 2720, 1120, 2560, 2240, 2240, 4320, 2720, 11200}));
  hmm.Sprosti();
}
}  // namespace
