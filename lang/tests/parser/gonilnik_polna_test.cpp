// Full parsing end to end: short Slovenian sentences through the handle at
// depth 0 against depth 3, over a writer-made collection with unit
// patterns and an argument frame for its verb; the segments' tree texts
// are read from the parser's own result record.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "base/tests/support/preveri_status.h"
#include "lang/interface/analizator.h"
#include "lang/interface/internal/plasti.h"
#include "lang/parser/drevo.h"
#include "lang/parser/sl/analizasl.h"
#include "lang/records/podatkibesedila.h"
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
  // Every clause candidate of the last sentence, before the cover is chosen.
  int32_t IzberiStavke(char *stanja, int64_t *najboljsa, int32_t *stevilo, int32_t *izbrani,
                       int32_t *alternative) override {
    kandidatiStavkov.clear();
    for (int32_t k = 0; k < steviloKandidatov; ++k)
      kandidatiStavkov.push_back(besediloKandidatov + kandidati[k].besedilo);
    return JzAnalizaSL::IzberiStavke(stanja, najboljsa, stevilo, izbrani, alternative);
  }
  std::vector<std::string> drevesa, kandidatiStavkov;
};

class RPolniAnalizator : public RTJTAnalizator {
 public:
  JzZapisujocaAnaliza *Analiza() { return static_cast<JzZapisujocaAnaliza *>(razclenjevalnik.get()); }

 protected:
  JzAnaliza *UstvariRazclenjevalnik() override { return new JzZapisujocaAnaliza(zbirka.get()); }
};

// The word positions under the first node of the tree text that begins
// with `glava`; empty when there is none.
std::vector<int32_t> BesedeVozla(const std::string &drevo, const std::string &glava) {
  const size_t k = drevo.find(glava);
  if (k == std::string::npos) return {};
  const std::string vozel = drevo.substr(k, static_cast<size_t>(DolzinaPoddrevesa(drevo.c_str() + k, 0)));
  std::vector<int32_t> p(16);
  const int32_t n =
      ZberiIndekseBesed(vozel.c_str(), p.data(), static_cast<int32_t>(p.size()), ZBERI_VSE, nullptr);
  p.resize(static_cast<size_t>(std::max(n, 0)));
  return p;
}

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

TEST_F(PolnaRazclemba, ASimpleClauseGetsItsSubjectPredicateAndObjectAndChoosesTheAccusative) {
  Analiziraj(u"Mama kuha kosilo.", 3);
  ASSERT_EQ(r_.r.steviloSegmentov, 1u);
  EXPECT_EQ(r_.r.segmenti[0].vloga, VLOGA_BREZ);
  EXPECT_EQ(Branja(2), (std::vector<std::string>{"kosilo Sosei", "kosilo Soset"}));

  Analiziraj(u"Mama kuha kosilo.", 0);
  ASSERT_EQ(r_.r.steviloSegmentov, 1u);
  EXPECT_EQ(r_.r.segmenti[0].prvaBeseda, 0u);
  EXPECT_EQ(r_.r.segmenti[0].konecBesed, 4u);
  EXPECT_NE(r_.r.segmenti[0].vloga, VLOGA_BREZ);
  ASSERT_EQ(Drevesa().size(), 1u);
  const std::string &d = Drevesa()[0];
  EXPECT_TRUE(d.starts_with("*(-POV:(-STA")) << d;
  EXPECT_EQ(BesedeVozla(d, "(1OSB:"), std::vector<int32_t>{0}) << d;
  EXPECT_EQ(BesedeVozla(d, "(0PVD:(-GGL:"), std::vector<int32_t>{1}) << d;
  EXPECT_EQ(BesedeVozla(d, "(2PR4:"), std::vector<int32_t>{2}) << d;
  // The frame has no predicative argument, so no candidate makes "kosilo" one.
  ASSERT_FALSE(h_->Analiza()->kandidatiStavkov.empty());
  for (const std::string &k : h_->Analiza()->kandidatiStavkov)
    EXPECT_EQ(k.find("POD"), std::string::npos) << k;
  const std::vector<std::string> kosilo = Branja(2);
  ASSERT_FALSE(kosilo.empty());
  EXPECT_EQ(kosilo[0], "kosilo Soset");
}

TEST_F(PolnaRazclemba, CoordinatedSubjectsAgreeWithTheVerb) {
  // Two conjuncts of different gender take the dual verb as one subject.
  Analiziraj(u"Mama in o\u010De kuhata kosilo.", 0);
  ASSERT_EQ(r_.r.steviloSegmentov, 1u);
  ASSERT_EQ(Drevesa().size(), 1u);
  std::string d = Drevesa()[0];
  EXPECT_EQ(BesedeVozla(d, "(1OSB:"), (std::vector<int32_t>{0, 1, 2})) << d;
  EXPECT_EQ(BesedeVozla(d, "(-VEZ"), std::vector<int32_t>{1}) << d;
  EXPECT_EQ(Branja(4)[0], "kosilo Soset");

  // Only conjuncts of one gender have the singular alternative: the
  // conjunction node reads it from the verb's number.
  const struct {
    const char16_t *besedilo;
    const char *veznik;
  } primeri[] = {{u"Mama in teta kuha kosilo.", "(-VEZne"}, {u"Mama in teta kuhata kosilo.", "(-VEZni"}};
  for (const auto &p : primeri) {
    Analiziraj(p.besedilo, 0);
    ASSERT_EQ(Drevesa().size(), 1u);
    d = Drevesa()[0];
    EXPECT_EQ(BesedeVozla(d, "(1OSB:"), (std::vector<int32_t>{0, 1, 2})) << d;
    EXPECT_NE(d.find(p.veznik), std::string::npos) << d;
  }

  // Mixed genders with the singular verb: no subject spans the three words.
  Analiziraj(u"Mama in o\u010De kuha kosilo.", 0);
  for (const std::string &t : Drevesa())
    EXPECT_NE(BesedeVozla(t, "OSB:"), (std::vector<int32_t>{0, 1, 2})) << t;
}

TEST_F(PolnaRazclemba, WithoutAFrameTheNounAfterATransitiveVerbIsItsObject) {
  // Basic parsing reads "okno" after "odpre" as the object and "sloga"
  // after a noun phrase as its genitive; full parsing keeps that rather
  // than make either the subject of a verb whose subject is dropped. After
  // "obstaja" the noun stays the subject.
  const struct {
    const char16_t *besedilo;
    uint64_t beseda;
    const char *branje;  // the word's first reading
    const char *clen;
    std::vector<int32_t> besede;  // the member's words
  } primeri[] = {{u"Odpre okno.", 1, "okno Soset", "(2PR4:", {1}},
                 {u"Obstaja okno.", 1, "okno Sosei", "(1OSB:", {1}},
                 {u"Odpre okno sloga.", 2, "slog Somer", "(2PR4:", {1, 2}}};
  for (const auto &p : primeri) {
    Analiziraj(p.besedilo, 3);
    EXPECT_EQ(Branja(p.beseda)[0], p.branje) << p.clen;
    Analiziraj(p.besedilo, 0);
    ASSERT_EQ(Drevesa().size(), 1u) << p.clen;
    const std::string &d = Drevesa()[0];
    EXPECT_EQ(BesedeVozla(d, p.clen), p.besede) << d;
    EXPECT_EQ(Branja(p.beseda)[0], p.branje) << d;
  }
}

}  // namespace
