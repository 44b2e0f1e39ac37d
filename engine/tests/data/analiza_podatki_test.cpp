// The front analyser over the collection file the build makes from
// Debian's open data (Podatki/LRSLSL.TPZ): the sentences of a fixed text,
// every token of a slice of the translation catalogs once and in order,
// and the punctuation names' keys in the collection. The tests fail when
// the file or a catalog is missing.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/analiza/analizator.h"
#include "engine/model/jezik/knjiznica.h"
#include "engine/model/locila/locila.h"
#include "engine/tests/analiza/pomoc.h"
#include "engine/tests/data/podatki.h"
#include "lang/interface/poizvedbe.h"
#include "lang/interface/status.h"
#include "lang/interface/zbirkarocaj.h"
#include "platform/codepage.h"
#include "testsupport/child_process.h"

namespace {

using namespace analizapomoc;

// Keeps the spans of every token of the library's results that it reads.
class RBelezniAnalizator : public ROraAnalizator {
 public:
  std::vector<std::pair<uint64_t, uint64_t>> zetoni;

 protected:
  int32_t Analiziraj(const T_TJTZAHTEVA &zahteva, T_TJTREZULTAT &rezultat) override {
    int32_t s = ROraAnalizator::Analiziraj(zahteva, rezultat);
    if (s >= 0 && s != OPOMBA_TJT_PREKINJENO)
      for (uint64_t b = 0; b < rezultat.steviloBesed; ++b)
        zetoni.emplace_back(rezultat.besede[b].zacetek, rezultat.besede[b].konec);
    return s;
  }
};

class AnalizaPodatki : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(podatkipomoc::ZacniKnjiznico());
    zagnana = true;
    ASSERT_EQ(a.Inicializiraj(), 0);
  }
  void TearDown() override {
    a.Sprosti();
    for (ROraPoved *p : povedi) delete p;
    if (zagnana) TJTZakljuci();
  }

  void Razcleni(const std::u16string &t) {
    a.NastaviBesedilo(t.c_str(), t.size());
    RDinTabela<ROraPoved *> izhod;
    for (;;) {
      status = a.RazcleniBesedilo(izhod, nullptr);
      for (ROraPoved *p : izhod) povedi.push_back(p);
      izhod.OdstraniVse();
      if (status < 0) return;
    }
  }

  bool zagnana = false;
  RBelezniAnalizator a;
  std::vector<ROraPoved *> povedi;
  int32_t status = 0;
};

}  // namespace

TEST_F(AnalizaPodatki, AFixedText) {
  Razcleni(u"Dober dan, gospod Novak! Ura je 12:30 \u2013 \u010Das je za kosilo. ?");
  EXPECT_EQ(status, ORA_E_KONEC_BESEDILA);
  std::vector<std::string> izid, leme;
  for (const ROraPoved *p : povedi) {
    izid.push_back(Poved(p));
    for (auto *v = p->elementi.VrniPrvo(); v; v = v->naslednje)
      if (auto *w = dynamic_cast<const ROraElBeseda *>(v->vrednost)) leme.push_back(Utf8(w->branja[0].lema));
  }
  // Full parsing gives the segment after the dash a text of its phrases.
  EXPECT_EQ(izid, (std::vector<std::string>{
                      "S0 W:Dober W:dan S0 P2:, W:gospod W:Novak P6:!",
                      "S0 W:Ura W:je W:12:30 S1 P12:\u2013 W:\u010Das W:je W:za W:kosilo P3:.",
                      "S3 W:?",
                  }));
  // The first reading's lemma; a time and a lone mark have none.
  EXPECT_EQ(leme, (std::vector<std::string>{"dober", "dan", "gospod", "Novak", "ura", "biti", "", "\u010Das",
                                            "biti", "za", "kosilo", ""}));
}

TEST_F(AnalizaPodatki, EveryTokenOfACatalogSliceOnceInOrder) {
  // The first 10,240 bytes of the catalogs' text, cut at a line's end.
  oratel_test::ChildProcess katalogi(ORATEL_PYTHON,
                                     {"-B", std::string(ORATEL_SLOVAR_ORODJA) + "/catalogs.py"});
  std::string vse = katalogi.Wait();
  ASSERT_GT(vse.size(), 10240u);
  vse.resize(vse.rfind('\n', 10240) + 1);
  RNizU u(vse.c_str(), vse.size(), CP_UTF8);
  const std::u16string t(u.VrniNiz(), u.VrniDolzino());
  Razcleni(t);
  EXPECT_EQ(status, ORA_E_KONEC_BESEDILA);
  ASSERT_FALSE(a.zetoni.empty());

  // Words and punctuation in order, each over the tokens that start inside
  // it, the first of them where it starts; each token once.
  size_t z = 0, elementov = 0;
  uint64_t prej = 0;
  for (const ROraPoved *p : povedi) {
    EXPECT_LE(prej, p->VrniObseg().zacetek);
    for (auto *v = p->elementi.VrniPrvo(); v; v = v->naslednje) {
      auto *e = dynamic_cast<const ROraElBesedilo *>(v->vrednost);
      if (!e) continue;
      ++elementov;
      const T_ORAPOLOZAJ o = e->polozaj;
      ASSERT_LE(prej, o.zacetek);
      ASSERT_LE(o.zacetek, o.konec);
      ASSERT_LE(o.konec, t.size());
      ASSERT_LT(z, a.zetoni.size()) << "an element past the last token: " << Utf8(e->besedilo);
      EXPECT_EQ(a.zetoni[z].first, o.zacetek) << Utf8(e->besedilo);
      while (z < a.zetoni.size() && a.zetoni[z].first < o.konec && a.zetoni[z].first >= o.zacetek) {
        EXPECT_LE(a.zetoni[z].second, o.konec);
        ++z;
      }
      if (dynamic_cast<const ROraElLocilo *>(e)) {
        EXPECT_EQ(Utf8(e->besedilo), Utf8(t.substr(o.zacetek, o.konec - o.zacetek)));
      }
      prej = o.konec;
    }
    prej = std::max(prej, p->VrniObseg().konec);
  }
  EXPECT_EQ(z, a.zetoni.size()) << "tokens left without an element";
  EXPECT_GT(povedi.size(), 50u);
  EXPECT_GE(elementov, 1000u);
}

TEST_F(AnalizaPodatki, EveryPunctuationNameResolves) {
  RTJTZbirka *zbirka = nullptr;
  ASSERT_EQ(TJTUstvariZbirko(&zbirka, &PAR_SLOVENSCINE), 0);
  size_t kljucev = 0;
  for (int32_t k = 0; k < STEVILO_RAZREDOV_LOCIL; ++k)
    for (const char16_t *oblika : ImenaLocil[k].oblike)
      for (const char16_t *s = oblika; s && *s; s += std::char_traits<char16_t>::length(s) + 1) {
        int32_t lema = 0, oznaka = 0;
        EXPECT_EQ(TJTPoisciGeslo(zbirka, s, SIZE_MAX, &lema, &oznaka), 0)
            << "class " << k << ": " << Utf8(std::u16string(s));
        ++kljucev;
      }
  EXPECT_EQ(kljucev, 440u);
  TJTUniciZbirko(zbirka);
}
