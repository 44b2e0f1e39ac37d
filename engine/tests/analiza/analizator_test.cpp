#include "engine/analiza/analizator.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "base/jedro/napredek.h"
#include "engine/tests/analiza/pomoc.h"
#include "lang/interface/zbirkarocaj.h"
#include "lang/tests/support/analizator_pomoc.h"
#include "lang/tests/support/testnazbirka.h"

namespace analizapomoc {

// The collection every handle of a test gets, while the object lives; the
// last one made can be told to stop.
class RTestnaZbirka {
 public:
  RTestnaZbirka() : prej_(VrniTvorecZbirkeTJT()) { NastaviTvorecZbirkeTJT(Ustvari); }
  ~RTestnaZbirka() {
    NastaviTvorecZbirkeTJT(prej_);
    zadnja = nullptr;
  }
  static inline JzTestnaZbirka *zadnja = nullptr;

 private:
  static JzZbirka0 *Ustvari(T_TJTPARAMETRI *nastavitve) {
    auto *z = new JzTestnaZbirka;
    z->Nastavitve = nastavitve;
    z->DodajBesedo("dober", "dober", "Ppnmein");
    z->DodajBesedo("dan", "dan", "Somei", z->DodajNaglas("d \"a n#d&aacute;n"));
    z->DodajBesedo("a", "a", "Vp");
    z->DodajBesedo("b", "b", "Somei");
    z->DodajBesedo("mama", "mama", "Sozei");
    z->DodajBesedo("mama", "mama", "Sozer");
    zadnja = z;
    return z;
  }
  T_TJTTVORECZBIRKE prej_;
};

// A front analyser over the test collection; `popravi` may change what the
// library gives before it is read.
class RTestniAnalizator : public ROraAnalizator {
 public:
  std::function<void(T_TJTREZULTAT &)> popravi;
  int klicev = 0;

 protected:
  int32_t Analiziraj(const T_TJTZAHTEVA &zahteva, T_TJTREZULTAT &rezultat) override {
    ++klicev;
    int32_t s = ROraAnalizator::Analiziraj(zahteva, rezultat);
    if (popravi) popravi(rezultat);
    return s;
  }
};

}  // namespace analizapomoc

namespace {

using namespace analizapomoc;

class Analizator : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(a.Inicializiraj(), 0); }

  // Every sentence of the current input until a negative status, which
  // ends up in `status`; the sentences stay in `povedi`.
  std::vector<std::string> Razcleni(int najvec = 1000) {
    std::vector<std::string> izid;
    RDinTabela<ROraPoved *> izhod;
    for (int i = 0; i < najvec; ++i) {
      status = a.RazcleniBesedilo(izhod, obvestilnik);
      for (ROraPoved *p : izhod) {
        izid.push_back(Poved(p));
        povedi.push_back(p);
      }
      izhod.OdstraniVse();
      if (status < 0) break;
    }
    return izid;
  }
  std::vector<std::string> Razcleni(const std::u16string &t) {
    a.NastaviBesedilo(t.c_str(), t.size());
    return Razcleni();
  }
  ~Analizator() override {
    for (ROraPoved *p : povedi) delete p;
  }
  // The word at element k of sentence p.
  const ROraElBeseda *Beseda(size_t p, size_t k) {
    size_t i = 0;
    for (auto *v = povedi.at(p)->elementi.VrniPrvo(); v; v = v->naslednje, ++i)
      if (i == k) return dynamic_cast<const ROraElBeseda *>(v->vrednost);
    return nullptr;
  }

  RTestnaZbirka zbirka;
  RTestniAnalizator a;
  ROraObvestilnik *obvestilnik = nullptr;
  std::vector<ROraPoved *> povedi;
  int32_t status = 0;
};

using V = std::vector<std::string>;

TEST_F(Analizator, SentencesOfMarkersWordsAndPunctuation) {
  struct {
    std::u16string besedilo;
    V povedi;
  } primeri[] = {
      {u"a.", {"S0 W:a P3:."}},
      // The library keeps a capital's full stop with it (an initial).
      {u"A.", {"S0 W:A."}},
      // A sentence of one character is a word, even a punctuation mark.
      {u"?", {"S3 W:?"}},
      {u"x", {"S3 W:x"}},
      // A free dash keeps its class; one that touches a word, or stands
      // first or last, is a hyphen.
      {u"a - b", {"S0 W:a S0 P12:- W:b"}},
      {u"a \u2013 b", {"S0 W:a S0 P12:\u2013 W:b"}},
      {u"dan-dan", {"S0 W:dan P13:- W:dan"}},
      {u"a -b", {"S0 W:a P13:- W:b"}},
      {u"- dan", {"S0 P13:- W:dan"}},
      // Last in its segment.
      {u"dan - , dan", {"S0 W:dan S0 P13:- S0 P2:, W:dan"}},
      // One paragraph's sentences a call; words without readings too.
      {u"Dober dan. Dober dan.\n\nxy dan!",
       {"S0 W:Dober W:dan P3:.", "S0 W:Dober W:dan P3:.", "S0 W:xy W:dan P6:!"}},
  };
  for (const auto &p : primeri) {
    SCOPED_TRACE(Utf8(p.besedilo));
    EXPECT_EQ(Razcleni(p.besedilo), p.povedi);
    EXPECT_EQ(status, ORA_E_KONEC_BESEDILA);
  }
}

TEST_F(Analizator, SpansReadingsAndTheSentencesText) {
  const std::u16string t = u"Dober dan. Xy mama.";
  EXPECT_EQ(Razcleni(t), (V{"S0 W:Dober W:dan P3:.", "S0 W:Xy W:mama P3:."}));
  ASSERT_EQ(povedi.size(), 2u);
  const ROraElBeseda *dan = Beseda(0, 2);
  ASSERT_NE(dan, nullptr);
  EXPECT_EQ(dan->polozaj.zacetek, 6u);
  EXPECT_EQ(dan->polozaj.konec, 9u);
  EXPECT_EQ(Utf8(dan->branja[0].lema), "dan");
  EXPECT_EQ(Utf8(dan->naglas), "dán");
  EXPECT_EQ(dan->virIzgovarjave, ROraElBeseda::IZGOVARJAVA_KNJIZNICA);
  // One reading of a token: the first.
  ASSERT_EQ(Beseda(1, 2)->branja.VrniStevilo(), 1u);
  EXPECT_STREQ(Beseda(1, 2)->branja[0].msd, "Sozei--------------");
  EXPECT_EQ(Beseda(1, 1)->branja[0].idLeme, 0);
  // Every sentence carries the call's text and its own span of it.
  EXPECT_EQ(Utf8(povedi[1]->VrniBesedilo()), Utf8(t));
  EXPECT_EQ(povedi[1]->VrniObseg().zacetek, 11u);
  EXPECT_EQ(povedi[1]->VrniObseg().konec, 19u);
  EXPECT_EQ(povedi[1]->raven, RAVEN_BESEDILO);
}

TEST_F(Analizator, AnEmptyTextEndsAtTheFirstCall) {
  for (const std::u16string &t : {std::u16string(), std::u16string(u" \n\t ")}) {
    a.NastaviBesedilo(t.c_str(), t.size());
    RDinTabela<ROraPoved *> izhod;
    EXPECT_EQ(a.RazcleniBesedilo(izhod, nullptr), ORA_E_KONEC_BESEDILA);
    EXPECT_EQ(izhod.VrniStevilo(), 0u);
  }
  // Without a library analyser the library's failure comes back.
  ROraAnalizator brez;
  brez.NastaviBesedilo(u"dan", 3);
  RDinTabela<ROraPoved *> izhod;
  EXPECT_EQ(brez.RazcleniBesedilo(izhod, nullptr), NAPAKA_ARGUMENT);
}

// The input as the speech-API front writes it: text elements at their
// spans with the markup between them.
TEST_F(Analizator, MarkupLandsWhereItsSpanFalls) {
  const std::u16string t = u"Dober dan. Dober dan. ";
  const std::vector<T_ORAFONEM> fonemi = {11, 1, 35};
  a.NastaviVhodnoBesedilo(t.c_str(), t.size());
  a.besediloAnalize.Nastavi(t.c_str(), t.size());
  auto Dodaj = [&](ROraElement *e) { a.vhodniElementi.DodajElement(e); };
  Dodaj(new ROraElBesedilo(t.c_str(), 6, {0, 6}));
  Dodaj(new ROraElZaznamek(u"z1", 2, {6, 6}));
  Dodaj(new ROraElIzgovarjava(fonemi.data(), fonemi.size(), {6, 6}));
  Dodaj(new ROraElBesedilo(t.c_str() + 6, 4, {6, 10}));
  Dodaj(new ROraElZaznamek(u"z2", 2, {10, 10}));
  Dodaj(new ROraElBesedilo(t.c_str() + 10, 12, {10, 22}));
  Dodaj(new ROraElZaznamek(u"z3", 2, {22, 22}));
  // A word the front made itself (a spelled one) stays an element.
  Dodaj(new ROraElBeseda(u"b", 1, {22, 22}));
  EXPECT_EQ(Razcleni(), (V{"S0 W:Dober B:z1 W:dan P3:. B:z2", "S0 W:Dober W:dan P3:.", "B:z3 W:b"}));
  EXPECT_EQ(status, ORA_E_KONEC_BESEDILA);
  // The given phonemes are the next word's alone.
  EXPECT_EQ(Simboli(Beseda(0, 3)->izgovarjava), "d a n");
  EXPECT_EQ(Beseda(0, 3)->virIzgovarjave, ROraElBeseda::IZGOVARJAVA_PODANA);
  EXPECT_EQ(Beseda(1, 2)->virIzgovarjave, ROraElBeseda::IZGOVARJAVA_KNJIZNICA);
  EXPECT_EQ(Simboli(Beseda(1, 2)->izgovarjava), "d \"a n");
  // The input is empty for the next call.
  EXPECT_EQ(a.vhodniElementi.VrniStevilo(), 0u);
  EXPECT_TRUE(a.besediloAnalize.JePrazen());
  EXPECT_EQ(a.polozaj, 0u);
}

TEST_F(Analizator, AGivenPartOfSpeechChoosesReadingsUntilItChanges) {
  const std::u16string t = u"mama xy mama";
  a.NastaviBesedilo(t.c_str(), t.size());
  // Markup at the start comes before the text's element.
  a.vhodniElementi.OdstraniVse();
  a.vhodniElementi.DodajElement(new ROraElBesednaVrsta("Sozer--------------", {0, 0}));
  a.vhodniElementi.DodajElement(new ROraElBesedilo(t.c_str(), t.size(), {0, t.size()}));
  Razcleni();
  ASSERT_EQ(povedi.size(), 1u);
  for (size_t k : {1, 3}) {
    ASSERT_EQ(Beseda(0, k)->branja.VrniStevilo(), 1u);
    EXPECT_STREQ(Beseda(0, k)->branja[0].msd, "Sozer--------------") << k;
  }
  // A word without readings takes the tag for its own.
  EXPECT_STREQ(Beseda(0, 2)->branja[0].msd, "Sozer--------------");
  EXPECT_EQ(Beseda(0, 2)->branja[0].idOznake, -1);
}

TEST_F(Analizator, LongSentencesAreCutAfterPunctuationPast200OrAnyElementPast300) {
  // Words before the comma (0: none), words in all, and the pieces' sizes
  // in words and marks.
  struct {
    int vejica, besed;
    std::vector<size_t> kosi;
  } primeri[] = {
      {199, 250, {252}}, {200, 250, {201, 51}}, {210, 250, {211, 41}}, {0, 300, {301}}, {0, 301, {301, 1}},
  };
  for (const auto &p : primeri) {
    SCOPED_TRACE(std::to_string(p.vejica) + " " + std::to_string(p.besed));
    std::u16string t;
    for (int i = 1; i <= p.besed; ++i) t += i == p.vejica ? u"dan, " : u"dan ";
    t.back() = u'.';
    V izid = Razcleni(t);
    ASSERT_EQ(izid.size(), p.kosi.size());
    for (size_t k = 0; k < izid.size(); ++k) {
      // Words and marks: every element but the segment markers.
      size_t besed = 0;
      std::istringstream elementi(izid[k]);
      for (std::string e; elementi >> e;) besed += e[0] != 'S';
      EXPECT_EQ(besed, p.kosi[k]) << k;
      // A piece after a cut has no marker of its own.
      if (k > 0) {
        EXPECT_NE(izid[k].substr(0, 1), "S");
      }
    }
    // A cut after punctuation falls right after the comma.
    if (p.vejica && p.kosi.size() > 1) {
      EXPECT_EQ(izid[0].substr(izid[0].size() - 4), "P2:,");
    }
    if (p.kosi.size() > 1) {
      // The pieces' spans meet in the text.
      EXPECT_LE(povedi[povedi.size() - 2]->VrniObseg().konec, povedi.back()->VrniObseg().zacetek);
    }
  }
}

TEST_F(Analizator, AStopIsNotTheEndAndLosesNothing) {
  const std::u16string t = u"Dober dan. Dober dan.";
  a.NastaviBesedilo(t.c_str(), t.size());
  RDinTabela<ROraPoved *> izhod;
  // The library asks the stop question through the callback.
  a.Ustavi();
  EXPECT_EQ(a.RazcleniBesedilo(izhod, nullptr), ORA_E_PREKINJENO);
  EXPECT_EQ(izhod.VrniStevilo(), 0u);
  // A library that does not ask still gets no sentence past the flag.
  RTestnaZbirka::zadnja->NastaviPrekinitev(1 << 30);
  EXPECT_EQ(a.RazcleniBesedilo(izhod, nullptr), ORA_E_PREKINJENO);
  EXPECT_EQ(izhod.VrniStevilo(), 0u);
  // A stop the library reports by itself, with no sentence, is a stop too.
  a.PocistiUstavitev();
  RTestnaZbirka::zadnja->NastaviPrekinitev(0);
  EXPECT_EQ(a.RazcleniBesedilo(izhod, nullptr), ORA_E_PREKINJENO);
  EXPECT_EQ(izhod.VrniStevilo(), 0u);
  RTestnaZbirka::zadnja->NastaviPrekinitev(-1);
  EXPECT_EQ(Razcleni(), (V{"S0 W:Dober W:dan P3:.", "S0 W:Dober W:dan P3:."}));
  EXPECT_EQ(status, ORA_E_KONEC_BESEDILA);
}

TEST(PreveriPrekinitevAnalize, AnswersTheStopQuestionOnly) {
  ROraAnalizator a;
  T_TJTNAPREDEK n{TJTNAPREDEK_PREKINITEV, 0x1200, 0, reinterpret_cast<uintptr_t>(&a)};
  EXPECT_EQ(ROraAnalizator::PreveriPrekinitevAnalize(&n), 0);
  EXPECT_EQ(n.vrednost, 0x1200);
  a.Ustavi();
  ROraAnalizator::PreveriPrekinitevAnalize(&n);
  EXPECT_EQ(n.vrednost, 0x1201);
  n = {TJTNAPREDEK_POLOZAJ, 0x1200, 0, reinterpret_cast<uintptr_t>(&a)};
  ROraAnalizator::PreveriPrekinitevAnalize(&n);
  EXPECT_EQ(n.vrednost, 0x1200);
}

TEST_F(Analizator, AWindowOfWhiteSpaceIsNotTheEnd) {
  for (size_t presledkov : {size_t{10001}, size_t{25000}}) {
    SCOPED_TRACE(presledkov);
    std::u16string t(presledkov, u' ');
    t += u"Dober dan.";
    EXPECT_EQ(Razcleni(t), (V{"S0 W:Dober W:dan P3:."}));
    EXPECT_EQ(status, ORA_E_KONEC_BESEDILA);
    EXPECT_EQ(povedi.back()->VrniObseg().zacetek, presledkov);
  }
}

TEST_F(Analizator, ANulEndsTheText) {
  const std::u16string t(u"dan.\0dan.", 9);
  a.NastaviVhodnoBesedilo(t.c_str(), t.size());
  std::copy(t.begin(), t.end(), a.besediloAnalize.Pripravi(t.size() + 1));
  a.besediloAnalize.NastaviDolzino(t.size());
  ASSERT_EQ(a.besediloAnalize.VrniDolzino(), 9u);
  EXPECT_EQ(Razcleni(), (V{"S0 W:dan P3:."}));
  EXPECT_EQ(status, ORA_E_KONEC_BESEDILA);
  // NastaviBesedilo stops at it already.
  EXPECT_EQ(Razcleni(t), (V{"S0 W:dan P3:."}));
}

TEST_F(Analizator, BadTextGivesAStatusNotACrash) {
  const std::u16string primeri[] = {
      u"\xD800 dan \xDC00. \xDBFF",
      u"\xFFFF\xFFFE dan\xFFFF.",
      std::u16string(1 << 20, u'a'),
  };
  for (const std::u16string &t : primeri) {
    SCOPED_TRACE(t.size());
    for (ROraPoved *p : povedi) delete p;
    povedi.clear();
    Razcleni(t);
    EXPECT_EQ(status, ORA_E_KONEC_BESEDILA);
    for (ROraPoved *p : povedi)
      for (auto *v = p->elementi.VrniPrvo(); v; v = v->naslednje) {
        EXPECT_LE(v->vrednost->polozaj.zacetek, v->vrednost->polozaj.konec);
        EXPECT_LE(v->vrednost->polozaj.konec, t.size());
      }
  }
}

// Readings that cover several tokens, as the result record allows.
TEST_F(Analizator, AReadingCoversItsTokensNeverPastTheSegment) {
  const std::u16string t = u"dober dan, mama.";
  struct {
    uint64_t pokrije;     // tokens the first word's reading covers
    bool drugaBrezBranj;  // the second token has no readings
    std::string poved;
    size_t branj;
  } primeri[] = {
      {2, false, "S0 W:dober dan S0 P2:, W:mama P3:.", 2},
      {2, true, "S0 W:dober dan S0 P2:, W:mama P3:.", 1},
      {0, false, "S0 W:dober W:dan S0 P2:, W:mama P3:.", 1},
      {99, false, "S0 W:dober dan S0 P2:, W:mama P3:.", 2},
  };
  for (const auto &p : primeri) {
    SCOPED_TRACE(p.pokrije);
    a.popravi = [&](T_TJTREZULTAT &r) {
      if (r.steviloBesed < 5) return;
      r.oznake[r.besede[0].prvaOznaka].steviloBesed = p.pokrije;
      if (p.drugaBrezBranj) r.besede[1].konecOznak = r.besede[1].prvaOznaka;
    };
    EXPECT_EQ(Razcleni(t), V{p.poved});
    ASSERT_FALSE(povedi.empty());
    EXPECT_EQ(Beseda(povedi.size() - 1, 1)->branja.VrniStevilo(), p.branj);
  }
}

TEST_F(Analizator, RangesOutsideTheResultAreKeptInside) {
  a.popravi = [](T_TJTREZULTAT &r) {
    if (r.steviloPovedi == 0) return;
    r.povedi[0].konecSegmentov = 50;
    r.segmenti[0].konecBesed = 70;
    r.besede[0].konec = 1000;
    r.besede[1].konecOznak = 5000;
  };
  Razcleni(u"dober dan.");
  EXPECT_EQ(status, ORA_E_KONEC_BESEDILA);
  ASSERT_FALSE(povedi.empty());
  for (auto *v = povedi[0]->elementi.VrniPrvo(); v; v = v->naslednje)
    EXPECT_LE(v->vrednost->polozaj.konec, 10u);
}

}  // namespace
