// Full parsing end to end: short Slovenian sentences through the handle at
// depth 0 against depth 3, over a writer-made collection with unit
// patterns and an argument frame for its verb; the segments' tree texts
// are read from the parser's own result record.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "base/tests/support/status.h"
#include "lang/interface/analizator.h"
#include "lang/interface/internal/plasti.h"
#include "lang/parser/sl/analizasl.h"
#include "lang/records/besedilo.h"
#include "lang/tests/support/analizator_pomoc.h"
#include "lang/tests/support/polnapomoc.h"
#include "lang/tests/support/pomoc.h"

namespace {

using namespace analizpomoc;
const T_TJTJEZIKOVNIPAR kSlovenski{GUID_TJT_SLSL, LANGID_SLOVENSCINA, LANGID_SLOVENSCINA, nullptr, nullptr};

// The Slovenian parser that keeps its segments' tree texts of the last call.
class JzZapisujocaAnaliza : public JzAnalizaSL {
 public:
  using JzAnalizaSL::JzAnalizaSL;
  int32_t Analiziraj(const char *besedilo, JzPodatkiBesedila *besede, JzPodatkiBesedila *rezultat,
                     int32_t omejitev, int32_t nacin, int32_t moznost) override {
    const int32_t s = JzAnalizaSL::Analiziraj(besedilo, besede, rezultat, omejitev, nacin, moznost);
    drevesa.clear();
    for (int32_t g = 0; g < rezultat->steviloSegmentov; ++g)
      drevesa.push_back(rezultat->segmentBesedilo[g] ? rezultat->VrniNiz(rezultat->segmentBesedilo[g]) : "");
    return s;
  }
  std::vector<std::string> drevesa;
};

class RPolniAnalizator : public RTJTAnalizator {
 public:
  JzZapisujocaAnaliza *Analiza() { return static_cast<JzZapisujocaAnaliza *>(razclenjevalnik.get()); }

 protected:
  JzAnaliza *UstvariRazclenjevalnik() override { return new JzZapisujocaAnaliza(zbirka.get()); }
};

class PolnaRazclemba : public ::testing::Test {
 protected:
  PolnaRazclemba() : par_(polnapomoc::DodajBesede, polnapomoc::kEnote) {}
  void SetUp() override {
    ASSERT_STATUS(UstvariRocajTJT(&h_, &kSlovenski), 0);
    const T_TJTUPORABNISKIZAPIS *zapisi = nullptr;
    ASSERT_GT(h_->VrniZbirko()->VrniUporabniskeZapise(&zapisi), 0) << "the unit patterns were not read";
  }
  void TearDown() override {
    if (h_) {
      EXPECT_EQ(TJTUniciAnalizator(h_), 0);
    }
  }
  // Word w's readings and the segments' texts of the text at the depth.
  void Analiziraj(const std::u16string &t, int32_t globina) {
    TJTNastaviGlobinoAnalize(h_, globina);
    TJTPocistiRezultat(&r_.r);
    besedilo_ = t;
    T_TJTZAHTEVA z = Zahteva(besedilo_);
    ASSERT_STATUS(TJTAnaliziraj(h_, &r_.r, &z), 0);
  }
  std::vector<std::string> Branja(uint64_t w) { return analizpomoc::Branja(r_.r, h_->VrniZbirko(), w); }
  const std::vector<std::string> &Drevesa() { return h_->Analiza()->drevesa; }

  RParDatoteke par_;
  RPolniAnalizator *h_ = nullptr;
  RRezultat r_;
  std::u16string besedilo_;
};

TEST_F(PolnaRazclemba, ASimpleClauseKeepsItsSegmentAndBasicParsingLeavesBothObjectReadings) {
  Analiziraj(u"Mama kuha kosilo.", 3);
  ASSERT_EQ(r_.r.steviloSegmentov, 1u);
  EXPECT_EQ(r_.r.segmenti[0].vloga, VLOGA_BREZ);
  EXPECT_EQ(Branja(2), (std::vector<std::string>{"kosilo Sosei", "kosilo Soset"}));

  Analiziraj(u"Mama kuha kosilo.", 0);
  ASSERT_EQ(r_.r.steviloSegmentov, 1u);
  EXPECT_EQ(r_.r.segmenti[0].prvaBeseda, 0u);
  EXPECT_EQ(r_.r.segmenti[0].konecBesed, 4u);
  ASSERT_EQ(Drevesa().size(), 1u);
  EXPECT_EQ(Branja(2).size(), 2u);
}

}  // namespace
