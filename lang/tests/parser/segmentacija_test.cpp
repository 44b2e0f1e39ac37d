// Segmentation of a sentence: boundaries at punctuation, boundary words and clause starts.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "lang/parser/analiza1.h"
#include "lang/records/podatkibesedila.h"
#include "lang/tests/support/gradnikpovedi.h"
#include "lang/tests/support/testnazbirka.h"

namespace {

// A segment as (start, end, soft, code).
using Segment = std::array<int32_t, 4>;
using Segmenti = std::vector<Segment>;

// A core of one language over sentences written as JzGradnikPovedi::Opis
// reads them. The core is set on the first sentence.
class Okolje {
 public:
  explicit Okolje(int32_t jezik = TJT_JEZIK_SL)
      : zbirka_(jezik),
        jedro_(std::make_unique<JzAnaliza1>(&zbirka_, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr)) {
  }

  JzPodatkiBesedila &Zgradi(const std::string &opis) {
    gradnik_ = std::make_unique<JzGradnikPovedi>(zbirka_);
    gradnik_->Opis(opis);
    JzPodatkiBesedila &zapis = gradnik_->Zapis();
    jedro_->vhod = &zapis;
    jedro_->besediloKosa = gradnik_->Besedilo();
    jedro_->prvaBeseda = 0;
    jedro_->steviloBesed = zapis.steviloBesed;
    return zapis;
  }

  Segmenti Seznam() const {
    Segmenti r;
    for (int32_t s = 0; s < jedro_->steviloSegmentov; ++s) {
      const T_SEGMENT &g = jedro_->segmenti[s];
      r.push_back({g.zacetek, g.konec, g.mehkaMeja, g.kodaMeje});
    }
    return r;
  }
  Segmenti Razdeli(const std::string &opis) {
    Zgradi(opis);
    EXPECT_EQ(jedro_->RazdeliNaSegmente(), 0);
    return Seznam();
  }
  Segmenti Zdruzi() {
    EXPECT_EQ(jedro_->ZdruziSegmente(), 0);
    return Seznam();
  }

  JzTestnaZbirka zbirka_;
  std::unique_ptr<JzGradnikPovedi> gradnik_;
  std::unique_ptr<JzAnaliza1> jedro_;
};

struct Primer {
  const char *poved;
  Segmenti razdeljeni;
  Segmenti zdruzeni;  // after ZdruziSegmente
};

void Preveri(int32_t jezik, const std::vector<Primer> &primeri) {
  Okolje o(jezik);
  for (const Primer &p : primeri) {
    SCOPED_TRACE(p.poved);
    EXPECT_EQ(o.Razdeli(p.poved), p.razdeljeni);
    EXPECT_EQ(o.Zdruzi(), p.zdruzeni);
  }
}

TEST(Segmentation, SlovenianSentencesGiveTheirBoundariesAndTheMergeKeepsOnlyLastingOnes) {
  Preveri(
      TJT_JEZIK_SL,
      {
          // The comma opens the second segment; "da" right after it adds nothing.
          {"spi|Ggnste , da|Vd spi|Ggnste .", {{0, 1, 0, 0}, {1, 5, 0, 0}}, {{0, 1, 0, 0}, {1, 5, 0, 0}}},
          {"spi|Ggnste da|Vd spi|Ggnste .", {{0, 1, 0, 0}, {1, 4, 1, 0}}, {{0, 1, 0, 0}, {1, 4, 1, 0}}},
          // A clitic after a word: tentative, merged back.
          {"Janez|Slmei je|Gp-ste-n doma|Rsn .", {{0, 1, 0, 1}, {1, 4, 1, 0}}, {{0, 4, 0, 0}}},
          // "vi" after a word: hard with code 1, merged back as well.
          {"Rekel|Ggdd-em vi|Zop-mi .", {{0, 1, 0, 1}, {1, 3, 0, 0}}, {{0, 3, 0, 0}}},
          // A negated form after "ne" starts a clause for good.
          {"ne|Lzn nisem|Gp-spe-d .", {{0, 1, 0, 0}, {1, 3, 0, 0}}, {{0, 1, 0, 0}, {1, 3, 0, 0}}},
          {"ve&ccaron;|Rsr kot|Vd dva|Kbm .", {{0, 1, 0, 10}, {1, 4, 1, 0}}, {{0, 4, 0, 0}}},
          {"Vem|Ggnspe kaj|Zv---t drugega|Ppnset .", {{0, 1, 0, 2}, {1, 4, 1, 0}}, {{0, 4, 0, 0}}},
          // A real boundary stays beside a merged tentative one.
          {"Janez|Slmei je|Gp-ste-n doma|Rsn , da|Vd spi|Ggnste .",
           {{0, 1, 0, 1}, {1, 3, 1, 0}, {3, 7, 0, 0}},
           {{0, 3, 0, 0}, {3, 7, 0, 0}}},
          // A conjunction that begins the sentence opens no empty segment.
          {"da|Vd spi|Ggnste .", {{0, 3, 0, 0}}, {{0, 3, 0, 0}}},
          // A preposition before a relative pronoun begins the clause and
          // covers the pronoun; a locative pronoun alone begins none.
          {"Vem|Ggnspe o|Dm katerem|Zz---m govori|Ggnste .",
           {{0, 1, 0, 0}, {1, 5, 0, 0}},
           {{0, 1, 0, 0}, {1, 5, 0, 0}}},
          {"Vem|Ggnspe katerem|Zz---m govori|Ggnste .", {{0, 4, 0, 0}}, {{0, 4, 0, 0}}},
          {"Vem|Ggnspe o|Dm hi&scaron;i|Sozeem govori|Ggnste .", {{0, 5, 0, 0}}, {{0, 5, 0, 0}}},
          // A noun between the preposition and a relative genitive.
          {"Vem|Ggnspe na|Dm koncu|Someem katerega|Zz---r spi|Ggnste .",
           {{0, 1, 0, 0}, {1, 3, 0, 0}, {3, 6, 0, 0}},
           {{0, 1, 0, 0}, {1, 3, 0, 0}, {3, 6, 0, 0}}},
          // A word covered by a multi-word reading opens nothing; after ":"
          // a word does, covered or not.
          {"prvi|Sometn:2 vi|Zop-mi .", {{0, 3, 0, 0}}, {{0, 3, 0, 0}}},
          {"prvi|Sometn:3 : drugi|Sometn .", {{0, 2, 0, 0}, {2, 4, 0, 0}}, {{0, 2, 0, 0}, {2, 4, 0, 0}}},
          // A dash before a space cuts; a glued one does not.
          {"spi|Ggnste - spi|Ggnste .", {{0, 1, 0, 0}, {1, 4, 0, 0}}, {{0, 1, 0, 0}, {1, 4, 0, 0}}},
          {"spi|Ggnste - ~spi|Ggnste .", {{0, 4, 0, 0}}, {{0, 4, 0, 0}}},
          {"spi|Ggnste @&ndash; spi|Ggnste .", {{0, 1, 0, 0}, {1, 4, 0, 0}}, {{0, 1, 0, 0}, {1, 4, 0, 0}}},
          // "(" opens a segment, ")" closes one after it.
          {"spi|Ggnste ( spi|Ggnste ) da|Vd .",
           {{0, 1, 0, 0}, {1, 4, 0, 0}, {4, 6, 0, 0}},
           {{0, 1, 0, 0}, {1, 4, 0, 0}, {4, 6, 0, 0}}},
          // The word after a sentence-initial interjection.
          {"Aha|I spi|Ggnste .", {{0, 1, 0, 0}, {1, 3, 0, 0}}, {{0, 1, 0, 0}, {1, 3, 0, 0}}},
          {"Aha|I je|Gp-ste-n .", {{0, 1, 0, 1}, {1, 3, 1, 0}}, {{0, 3, 0, 0}}},
          // Modal verbs, auxiliaries, "saj", "pa naj".
          {"Janez|Slmei mora|Ggnste .", {{0, 1, 0, 4}, {1, 3, 1, 0}}, {{0, 3, 0, 0}}},
          {"Janez|Slmei bil|Gpp-ed-m bila|Gpp-ez-m .",
           {{0, 1, 0, 9}, {1, 2, 1, 6}, {2, 4, 0, 0}},
           {{0, 4, 0, 0}}},
          {"spi|Ggnste saj|Vd spi|Ggnste .", {{0, 1, 0, 3}, {1, 4, 1, 0}}, {{0, 4, 0, 0}}},
          {"spi|Ggnste pa|Vp naj|Lr spi|Ggnste .", {{0, 1, 0, 8}, {1, 5, 1, 0}}, {{0, 5, 0, 0}}},
          // A time word before "pa" ends the clause for good.
          {"spi|Ggnste danes|Rsn pa|Vp dela|Ggnste .",
           {{0, 1, 0, 0}, {1, 2, 0, 9}, {2, 5, 1, 0}},
           {{0, 1, 0, 0}, {1, 5, 0, 0}}},
          // Without the switch for text without carons "ce" is no boundary word.
          {"spi|Ggnste ce|Vd spi|Ggnste .", {{0, 4, 0, 0}}, {{0, 4, 0, 0}}},
      });
}

TEST(Segmentation, CaronlessWordsCountOnlyWithTheirSwitch) {
  Okolje o;
  o.zbirka_.parametri.stikaloRazclembe = 1;
  EXPECT_EQ(o.Razdeli("spi|Ggnste ce|Vd spi|Ggnste ."), (Segmenti{{0, 1, 0, 0}, {1, 4, 1, 0}}));
  EXPECT_EQ(o.Razdeli("Janez|Slmei bos|Gp-ste-n ."), (Segmenti{{0, 1, 0, 1}, {1, 3, 1, 0}}));
}

TEST(Segmentation, OtherLanguagesUseTheirOwnBoundaryWords) {
  Preveri(
      TJT_JEZIK_SQ,
      {
          // "mund" is tentative also after punctuation; the merge makes
          // the comma's segment one with words.
          {"shkoj , mund shkoj .", {{0, 1, 0, 0}, {1, 2, 0, 1}, {2, 5, 1, 0}}, {{0, 1, 0, 0}, {1, 5, 0, 0}}},
          {"Ah mund .", {{0, 1, 0, 0}, {1, 3, 0, 0}}, {{0, 1, 0, 0}, {1, 3, 0, 0}}},
          {"shkoj dhe shkoj .", {{0, 1, 0, 0}, {1, 4, 1, 0}}, {{0, 1, 0, 0}, {1, 4, 1, 0}}},
      });
  Preveri(TJT_JEZIK_EN,
          {
              // A subject form right after "that" opens nothing more.
              {"he said that it rains .", {{0, 2, 0, 0}, {2, 6, 1, 0}}, {{0, 2, 0, 0}, {2, 6, 1, 0}}},
              // Tentative codes belong to Slovenian and Albanian only.
              {"he je here .", {{0, 4, 0, 0}}, {{0, 4, 0, 0}}},
          });
  Preveri(TJT_JEZIK_DE,
          {{"er weiss dass er kommt .", {{0, 2, 0, 0}, {2, 6, 1, 0}}, {{0, 2, 0, 0}, {2, 6, 1, 0}}}});
}

TEST(Segmentation, TwoHundredSegmentsAtMostTheLastTakingTheRest) {
  Okolje o;
  std::string poved;
  for (int k = 0; k < 250; ++k) poved += "spi|Ggnste , ";
  poved += "spi|Ggnste .";
  Segmenti s = o.Razdeli(poved);
  ASSERT_EQ(s.size(), 200u);
  EXPECT_EQ(s[198], (Segment{395, 397, 0, 0}));
  EXPECT_EQ(s[199], (Segment{397, 502, 0, 0}));
}

TEST(Segmentation, ContentClassSaysPunctuationOnlyOrAWordWithoutReadings) {
  Okolje o;
  o.Razdeli("spi|Ggnste , ( spi|Ggnste nekaj .");
  ASSERT_EQ(o.jedro_->steviloSegmentov, 3);
  EXPECT_EQ(o.jedro_->segmenti[0].vsebinaSegmenta, 0);
  EXPECT_EQ(o.jedro_->segmenti[1].vsebinaSegmenta, 2);
  EXPECT_EQ(o.jedro_->segmenti[2].vsebinaSegmenta, 1);
  // A multi-word reading stands for the word after it, which has none.
  o.Razdeli("prvi|Sometn:2 drugi .");
  ASSERT_EQ(o.jedro_->steviloSegmentov, 1);
  EXPECT_EQ(o.jedro_->segmenti[0].vsebinaSegmenta, 0);
}

TEST(Segmentation, EmptySentenceAndASentencePastTheRecordEnd) {
  Okolje o;
  o.Zgradi("spi|Ggnste .");
  o.jedro_->steviloBesed = 0;
  EXPECT_EQ(o.jedro_->RazdeliNaSegmente(), 0);
  EXPECT_EQ(o.jedro_->steviloSegmentov, 0);
  o.jedro_->steviloBesed = 50;
  o.jedro_->RazdeliNaSegmente();
  EXPECT_EQ(o.Seznam(), (Segmenti{{0, 2, 0, 0}}));
}

// Positions count from the sentence's first word; the rules may look at the
// sentence before.
TEST(Segmentation, ASentenceInsideTheRecord) {
  Okolje o;
  JzPodatkiBesedila &zapis = o.Zgradi("spi|Ggnste ve&ccaron;|Rsr || kot|Vd je|Gp-ste-n doma|Rsn .");
  o.jedro_->prvaBeseda = zapis.segmentPrvaBeseda[1];
  o.jedro_->steviloBesed = zapis.segmentSteviloBesed[1];
  o.jedro_->RazdeliNaSegmente();
  EXPECT_EQ(o.Seznam(), (Segmenti{{0, 1, 0, 1}, {1, 4, 1, 0}}));
  T_MEJA d = o.jedro_->ZacetekStavkaSL(0, {MEJA_NI, 0});
  EXPECT_EQ(d.moc, MEJA_MEHKA);
  EXPECT_EQ(d.koda, 10);
}

TEST(Segmentation, MergeJoinsCoveredSegmentsAndLeavesTheRest) {
  Okolje o;
  o.Razdeli("spi|Ggnste , spi|Ggnste , spi|Ggnste .");
  ASSERT_EQ(o.jedro_->steviloSegmentov, 3);
  o.jedro_->segmenti[1].pokritost = 1;
  EXPECT_EQ(o.Zdruzi(), (Segmenti{{0, 3, 0, 0}, {3, 6, 0, 0}}));
}

// The look-behind before a word reads nothing before the chunk's text.
TEST(Segmentation, LookBehindStopsAtTheTextStart) {
  struct {
    const char *besedilo;
    int32_t odmikNarekovaja, odmikBesede;
    Segmenti pricakovani;
  } primeri[] = {
      // A space at the text start, then the word: open after the quotation.
      {" je\"", 3, 1, {{0, 1, 0, 1}, {1, 2, 1, 0}}},
      // The word at the text start: no space before it.
      {"je \"", 3, 0, {{0, 2, 0, 0}}},
  };
  for (const auto &p : primeri) {
    SCOPED_TRACE(p.besedilo);
    Okolje o;
    JzPodatkiBesedila &zapis = o.Zgradi("\" je|Gp-ste-n");
    const size_t n = std::strlen(p.besedilo);
    auto besedilo = std::make_unique<char[]>(n + 1);
    std::memcpy(besedilo.get(), p.besedilo, n + 1);
    zapis.odmikBesede[0] = p.odmikNarekovaja;
    zapis.odmikBesede[1] = p.odmikBesede;
    o.jedro_->besediloKosa = besedilo.get();
    o.jedro_->RazdeliNaSegmente();
    EXPECT_EQ(o.Seznam(), p.pricakovani);
  }
}

TEST(Segmentation, ClauseStartRulesTakeTheDecisionSoFar) {
  Okolje o;
  o.Zgradi("Kam pa kam spi|Ggnste .");
  // "Kam pa kam": the word after it opens a segment, keeping the code.
  T_MEJA d = o.jedro_->ZacetekStavkaSL(3, {MEJA_MEHKA, 5});
  EXPECT_EQ(d.moc, MEJA_TRDA);
  EXPECT_EQ(d.koda, 5);
  // A rule that applies but whose inner conditions fail leaves it as it came.
  o.Zgradi(", saj spi|Ggnste .");
  d = o.jedro_->ZacetekStavkaSL(1, {MEJA_NI, 0});
  EXPECT_EQ(d.moc, MEJA_NI);
  EXPECT_EQ(d.koda, 0);
}

// Random sentences of listed words, punctuation, readings, spans and glue,
// in every language: the segments tile the sentence, and after the merge no
// tentative boundary is left between two segments.
TEST(Segmentation, RandomSentencesGiveWellFormedSegments) {
  const char *const besede[] = {
      "je",      "se",   "ne",     "nisem",  "vi",      "da",    "in",    "kot",  "ve&ccaron;", "kaj",
      "drugega", "pa",   "naj",    "saj",    "mora",    "danes", "kar",   "Aha",  "No",         "ja",
      "Kam",     "kam",  "mund",   "e",      "t&euml;", "se",    "si",    "that", "it",         "there",
      "is",      "dass", "prosim", "koliko", "kljub",   "temu",  "Janez", "spi",  "o",          "katerem"};
  const char *const locila[] = {",", ".", ":", "-", "(", ")", ";", "\"", "&quot;", "&ndash;", "!", "?"};
  const char *const msd[] = {"Ggnste",
                             "Gp-ste-n",
                             "Gpp-ed-m",
                             "Zz---t",
                             "Zv---m",
                             "Zz---r",
                             "Dm",
                             "Vd",
                             "Vvedn",
                             "Sozeem",
                             "Lr",
                             "Lzn",
                             "Os",
                             "Pd",
                             "Rmp",
                             "Ep",
                             "Si",
                             "Slmei",
                             "Gm----------------n"};
  const int32_t jeziki[] = {
      TJT_JEZIK_SL, TJT_JEZIK_SQ, TJT_JEZIK_EN, TJT_JEZIK_HR, TJT_JEZIK_DE, TJT_JEZIK_FR, 3};
  std::mt19937 rng(44);
  auto Nakljucno = [&](size_t n) { return static_cast<size_t>(rng() % n); };
  for (int32_t jezik : jeziki) {
    Okolje o(jezik);
    o.zbirka_.parametri.stikaloRazclembe = jezik == TJT_JEZIK_SL ? 1 : 0;
    for (int iteracija = 0; iteracija < 600; ++iteracija) {
      std::string poved;
      const size_t n = Nakljucno(40);
      for (size_t k = 0; k < n; ++k) {
        if (k > 0 && Nakljucno(8) == 0) poved += "~";
        if (Nakljucno(4) == 0) {
          poved += std::string("@") + locila[Nakljucno(std::size(locila))];
        } else {
          poved += besede[Nakljucno(std::size(besede))];
          for (size_t r = Nakljucno(3); r > 0; --r) {
            poved += std::string("|") + msd[Nakljucno(std::size(msd))];
            if (Nakljucno(6) == 0) poved += ":" + std::to_string(1 + Nakljucno(4));
          }
        }
        poved += " ";
      }
      SCOPED_TRACE(poved);
      Segmenti s = o.Razdeli(poved);
      const int32_t besed = static_cast<int32_t>(n);
      ASSERT_EQ(s.empty(), besed == 0);
      for (size_t k = 0; k < s.size(); ++k) {
        ASSERT_EQ(s[k][0], k == 0 ? 0 : s[k - 1][1]);
        ASSERT_LT(s[k][0], s[k][1]);
        ASSERT_TRUE(s[k][2] == 0 || s[k][2] == 1);
        ASSERT_GE(s[k][3], 0);
        ASSERT_LE(s[k][3], 10);
        const int32_t v = o.jedro_->segmenti[k].vsebinaSegmenta;
        ASSERT_TRUE(v >= 0 && v <= 2);
      }
      if (!s.empty()) {
        ASSERT_EQ(s.back()[1], besed);
      }
      Segmenti z = o.Zdruzi();
      for (size_t k = 0; k < z.size(); ++k) {
        ASSERT_EQ(z[k][0], k == 0 ? 0 : z[k - 1][1]);
        if (k + 1 < z.size()) {
          ASSERT_EQ(z[k][3], 0);
        }
      }
      if (!z.empty()) {
        ASSERT_EQ(z.back()[1], besed);
      }
    }
  }
}

}  // namespace
