#include "engine/stopnje/hmm/sintetizator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/interface/status.h"
#include "engine/model/elementi/elementi.h"
#include "engine/tests/support/laznihmm.h"

namespace {
using Vrstice = std::vector<std::string>;
constexpr T_ORAPOLOZAJ kPol = {0, 1};

class RObvestilnik : public ROraObvestilnik {
 public:
  float VrniHitrost() override { return hitrost; }
  float hitrost = 1.0f;
};

// A sentence at level 2 from a notation: S<hex flags> a sentence start, w a
// word, | a syllable, P<ms> a pause, R<factor> a rate, T<base>,<range> a
// pitch, C1 and C0 spelling on and off, . punctuation, anything else a
// phoneme symbol.
std::unique_ptr<ROraPoved> Poved(const Vrstice &opis) {
  auto p = std::make_unique<ROraPoved>();
  p->raven = RAVEN_FONEMI;
  for (const std::string &o : opis) {
    ROraElement *e;
    if (o[0] == 'S' && o.size() > 1)
      e = new ROraElStavek(std::stoul(o.substr(1), nullptr, 16), kPol);
    else if (o == "w")
      e = new ROraElBeseda(u"b", 1, kPol);
    else if (o == "|")
      e = new ROraElZlog(kPol);
    else if (o[0] == 'P' && o.size() > 1)
      e = new ROraElPremor(std::stof(o.substr(1)), kPol);
    else if (o[0] == 'R' && o.size() > 1)
      e = new ROraElHitrost(std::stof(o.substr(1)), kPol);
    else if (o[0] == 'T' && o.size() > 1)
      e = new ROraElTon(std::stof(o.substr(1)), std::stof(o.substr(o.find(',') + 1)), kPol);
    else if (o == "C1" || o == "C0")
      e = new ROraElCrkovanje(o == "C1", kPol);
    else if (o == ".")
      e = new ROraElLocilo(3, u".", 1, kPol);
    else
      e = new ROraElFonem(PreberiFonem(o.c_str(), nullptr), kPol);
    p->elementi.DodajElement(e);
  }
  return p;
}

const Vrstice kDoberDan = {"S2", "w", "|", "d", "\"o:", "|", "b", "E", "r", "w", "|", "d", "\"a", "n", "_"};

// The sound elements after each phoneme: their sample counts and their
// first sample (the stand-in's phone number), 0 when empty.
struct T_ZVOK {
  size_t n;
  int prvi;
  bool operator==(const T_ZVOK &o) const { return n == o.n && prvi == o.prvi; }
};
std::vector<T_ZVOK> Zvoki(const ROraPoved &p) {
  std::vector<T_ZVOK> z;
  for (auto *v = p.elementi.VrniPrvo(); v; v = v->naslednje)
    if (auto *s = dynamic_cast<const ROraElZvocniZapis *>(v->vrednost))
      z.push_back({s->vzorci.VrniStevilo(), s->vzorci.VrniStevilo() ? s->vzorci[0] : 0});
  return z;
}

class Sintetizator : public lazni::Vticnik {
 protected:
  // A stage with a voice of the stand-in's.
  void Nalozi(ROraStSintetizator &hmm) {
    ASSERT_EQ(hmm.Inicializiraj(), 0);
    Dnevnik();
  }
  int32_t Govori(ROraStSintetizator &hmm, ROraPoved &p) {
    int32_t s = hmm.ZacniPoved(&p, &obvestilnik);
    return s < 0 ? s : hmm.ObdelajPoved();
  }
  // The units of the only synthesis of a sentence.
  std::string Enote(ROraStSintetizator &hmm, const Vrstice &opis) {
    auto p = Poved(opis);
    EXPECT_EQ(Govori(hmm, *p), 0);
    for (const std::string &v : Dnevnik())
      if (v.rfind("synth ", 0) == 0) return v.substr(6);
    return "(none)";
  }

  RObvestilnik obvestilnik;
};

TEST_F(Sintetizator, WritesPhonemesWithMarksAndCommands) {
  struct {
    const char *razlicica;
    Vrstice opis;
    const char *enote;
  } primeri[] = {
      {"2.0", kDoberDan, "?pa  0 ?pd  1 (STA:s-) = | d \"o: | b E r = | d \"a n _"},
      // Voices of the first version switch global variance off for short
      // sentences: fewer than 4 words, or 4 with one of under 3 phonemes.
      {"1.2", kDoberDan, "?gv - ?pa  0 ?pd  1 (STA:s-) = | d \"o: | b E r = | d \"a n _"},
      {"1.2",
       {"w", "a", "b", "d", "w", "a", "b", "d", "w", "a", "b", "d", "w", "a", "b"},
       "?gv - ?pa  0 ?pd  1 (STA:--) = a b d = a b d = a b d = a b"},
      {"1.2",
       {"w", "a", "b", "d", "w", "a", "b", "d", "w", "a", "b", "d", "w", "a", "b", "d"},
       "?pa  0 ?pd  1 (STA:--) = a b d = a b d = a b d = a b d"},
      {"1.2",
       {"w", "a", "w", "a", "w", "a", "w", "a", "w", "a"},
       "?pa  0 ?pd  1 (STA:--) = a = a = a = a = a"},
      // Phonemes before the first word belong to none.
      {"1.2",
       {"a", "w", "a", "b", "d", "w", "a", "b", "d", "w", "a", "b", "d", "w", "a", "b", "d"},
       "?pa  0 ?pd  1 (STA:--) a = a b d = a b d = a b d = a b d"},
      {"2.0",
       {"S2", "w", "a", "R1.5", "b", "T2,1.5", "d", "T0.5,1", "E"},
       "?pa  0 ?pd  1 (STA:s-) = a ?r 1.5 b ?pa 10 ?pd 1.5 d ?pa -10 ?pd  1 E"},
      // A code without a symbol is a unit the plug-in passes over.
      {"2.0", {"w", "a", "?", "b"}, "?pa  0 ?pd  1 (STA:--) = a ? b"},
  };
  for (const auto &p : primeri) {
    Nastavi(p.razlicica, "32000");
    ROraStSintetizator hmm(u"/v.lrt");
    Nalozi(hmm);
    EXPECT_EQ(Enote(hmm, p.opis), p.enote) << p.razlicica << " " << ::testing::PrintToString(p.opis);
  }
}

TEST_F(Sintetizator, PitchCommandsAreLimitedToTenEitherWay) {
  struct {
    float osnova;
    const char *pa;
  } primeri[] = {{1.0f, " 0"},
                 {2.0f, "10"},
                 {std::pow(2.0f, 9 / 24.0f), " 9"},
                 {std::pow(2.0f, 11 / 24.0f), "10"},
                 {std::pow(2.0f, -11 / 24.0f), "-10"},
                 {0.0f, "-10"}};
  ROraStSintetizator hmm(u"/v.lrt");
  Nalozi(hmm);
  for (const auto &p : primeri) {
    // The sentence's start state gives the first pair, a pitch element the
    // second.
    auto s = Poved({"w", "a", "T" + std::to_string(p.osnova) + ",1", "b"});
    s->stanje.ton.osnova = p.osnova;
    ASSERT_EQ(Govori(hmm, *s), 0);
    std::string pa = std::string("?pa ") + p.pa;
    EXPECT_EQ(Dnevnik()[0], "synth " + pa + " ?pd  1 (STA:--) = a " + pa + " ?pd  1 b") << p.osnova;
  }
}

TEST_F(Sintetizator, SentenceTypeComesFromTheSentencesOwnMarker) {
  struct {
    uint32_t zastavice;
    const char *sta;
  } tipi[] = {{0x00, "--"}, {0x02, "s-"}, {0x04, "g-"}, {0x06, "v-"}, {0x08, "j-"}, {0x0a, "l-"},
              {0x0c, "a-"}, {0x0e, "x-"}, {0x10, "o-"}, {0x12, "p-"}, {0x14, "r-"}, {0x16, "d-"},
              {0x18, "x-"}, {0x1e, "x-"}, {0x20, "-p"}, {0x40, "-v"}, {0x60, "-g"}, {0x80, "-z"},
              {0xa0, "-o"}, {0xc0, "-k"}, {0xe0, "-x"}, {0x21, "-p"}, {0x122, "sp"}};
  ROraStSintetizator hmm(u"/v.lrt");
  Nalozi(hmm);
  for (const auto &t : tipi) {
    char stavek[16];
    std::snprintf(stavek, sizeof stavek, "S%x", t.zastavice);
    EXPECT_EQ(Enote(hmm, {stavek, "w", "a"}), std::string("?pa  0 ?pd  1 (STA:") + t.sta + ") = a")
        << t.zastavice;
  }
  // The start state holds the sentence before; a sentence continued without
  // a marker of its own, or one whose marker follows its sounds, takes it.
  for (const auto &[opis, sta] : std::vector<std::pair<Vrstice, std::string>>{
           {{"S2", "w", "a"}, "s-"}, {{"w", "a"}, "g-"}, {{"w", "a", "S2", "b"}, "g-"}}) {
    auto s = Poved(opis);
    s->stanje.stavek.zastavice = 0x04;
    ASSERT_EQ(Govori(hmm, *s), 0);
    EXPECT_NE(Dnevnik()[0].find("(STA:" + sta + ")"), std::string::npos) << ::testing::PrintToString(opis);
  }
}

TEST_F(Sintetizator, SpelledWordsAreSlowAndMarkedOnce) {
  Nastavi("1.0", "32000");
  ROraStSintetizator hmm(u"/v.lrt");
  Nalozi(hmm);
  obvestilnik.hitrost = 1.5f;
  EXPECT_EQ(Enote(hmm, {"S2", "w", "a", "b", "d", "C1", "w", "a", "w", "b", "C0", "w", "E", "r", "w", "a",
                        "b", "d"}),
            "?r 1.5 ?pa  0 ?pd  1 (STA:s-) = a b d ?r 1.1 ?gv - = a b ?r 1.5 ?gv + = E r = a b d");
  // Below the cap the rate stays; short sentences get no switches.
  obvestilnik.hitrost = 0.5f;
  EXPECT_EQ(Enote(hmm, {"w", "a", "C1", "w", "a", "w", "b", "C0"}),
            "?gv - ?r 0.5 ?pa  0 ?pd  1 (STA:--) = a ?r 0.5 = a b ?r 0.5");
}

TEST_F(Sintetizator, ShortSentencesAreCappedInSpeedAndTheRateComesBack) {
  ROraStSintetizator hmm(u"/v.lrt");
  hmm.NastaviHitrostGlasu(2.0f);
  Nalozi(hmm);
  obvestilnik.hitrost = 1.65f;
  auto kratka = Poved({"S2", "w", "a", "b", "E"});
  ASSERT_EQ(Govori(hmm, *kratka), 0);
  // 3^0.1 x 2 before the sentence; the plug-in's kept values are set again
  // after it.
  EXPECT_EQ(Dnevnik(), (Vrstice{"opt hitrost=3.300000", "opt hitrost=2.232246",
                                "synth ?r 2.2 ?pa  0 ?pd  1 (STA:s-) = a b E", "opt hitrost=2.232246",
                                "opt visina=0.000000"}));
  auto daljsa = Poved({"S2", "w", "a", "b", "E", "r", "d"});
  ASSERT_EQ(Govori(hmm, *daljsa), 0);
  EXPECT_EQ(Dnevnik(), (Vrstice{"opt hitrost=3.300000", "synth ?r 3.3 ?pa  0 ?pd  1 (STA:s-) = a b E r d",
                                "opt hitrost=3.300000", "opt visina=0.000000"}));
  // Four phonemes are still short; five are not.
  auto stiri = Poved({"w", "a", "b", "E", "r"});
  ASSERT_EQ(Govori(hmm, *stiri), 0);
  EXPECT_EQ(Dnevnik()[0], "opt hitrost=2.232246");
}

TEST_F(Sintetizator, RateCommandsDoNotCarryOverIntoLaterSentences) {
  ROraStSintetizator hmm(u"/v.lrt");
  Nalozi(hmm);
  auto s = Poved({"w", "a", "R1.5", "b", "T2,1", "d"});
  ASSERT_EQ(Govori(hmm, *s), 0);
  Vrstice d = Dnevnik();
  ASSERT_EQ(d.size(), 3u);
  EXPECT_EQ(d[1], "opt hitrost=1.000000");
  EXPECT_EQ(d[2], "opt visina=0.000000");
  // At rate 1 the next sentence carries no rate of its own.
  EXPECT_EQ(Enote(hmm, {"w", "a", "b"}), "?pa  0 ?pd  1 (STA:--) = a b");
}

TEST_F(Sintetizator, EveryPhonemeGetsItsUnitsSamples) {
  ROraStSintetizator hmm(u"/v.lrt");
  Nalozi(hmm);
  EXPECT_EQ(hmm.VrniFrekvencoVzorcenja(), 32000);
  auto p = Poved({"S2", "w", "a", "?", "b", "."});
  ASSERT_EQ(Govori(hmm, *p), 0);
  EXPECT_EQ(p->raven, RAVEN_ZVOK);
  // The phoneme without a symbol gets no sound and shifts no other; the
  // sentence ends in punctuation, so nothing is added.
  EXPECT_EQ(Zvoki(*p), (std::vector<T_ZVOK>{{10, 1}, {0, 0}, {10, 2}}));
  // Each sound right behind its phoneme.
  auto *v = p->elementi.VrniPrvo()->naslednje->naslednje;
  EXPECT_TRUE(dynamic_cast<const ROraElFonem *>(v->vrednost));
  EXPECT_TRUE(dynamic_cast<const ROraElZvocniZapis *>(v->naslednje->vrednost));
}

TEST_F(Sintetizator, PausesAndTheSentencesEndAreSilence) {
  struct {
    const char *frekvenca;
    int32_t hz;
    float hitrost;
    Vrstice opis;
    std::vector<T_ZVOK> zvoki;
  } primeri[] = {
      // 200 ms of zeros behind the pause phoneme that follows the pause; the
      // last phoneme's sound is at least 350 ms.
      {"32000", 32000, 1, {"w", "a", "P200", "_", "w", "b"}, {{10, 1}, {10, 2}, {6400, 0}, {11200, 3}}},
      {nullptr, 48000, 1, {"w", "a", "P200", "_", "w", "b"}, {{10, 1}, {10, 2}, {9600, 0}, {16800, 3}}},
      {"32000", 32000, 1, {"w", "a", "P200.9", "b", "_", "."}, {{10, 1}, {10, 2}, {10, 3}, {6400, 0}}},
      {"32000", 32000, 1, {"w", "a", "P0", "_", "P-5", "_"}, {{10, 1}, {10, 2}, {11200, 3}}},
      // The tail follows the rate, within 10 ms and 2 s.
      {"32000", 32000, 2, {"w", "a"}, {{5600, 1}}},
      {"32000", 32000, 1, {"w", "R2", "a"}, {{5600, 1}}},
      {"32000", 32000, 100, {"w", "a"}, {{320, 1}}},
      {"32000", 32000, 0.1f, {"w", "a"}, {{64000, 1}}},
      {"32000", 32000, 0, {"w", "a"}, {{64000, 1}}},
  };
  for (const auto &p : primeri) {
    Nastavi("2.0", p.frekvenca);
    ROraStSintetizator hmm(u"/v.lrt");
    Nalozi(hmm);
    EXPECT_EQ(hmm.VrniFrekvencoVzorcenja(), p.hz);
    obvestilnik.hitrost = p.hitrost;
    auto s = Poved(p.opis);
    ASSERT_EQ(Govori(hmm, *s), 0);
    auto z = Zvoki(*s);
    ASSERT_EQ(z.size(), p.zvoki.size()) << ::testing::PrintToString(p.opis);
    for (size_t i = 0; i < z.size(); ++i)
      EXPECT_EQ(z[i].n, p.zvoki[i].n) << i << " " << ::testing::PrintToString(p.opis) << " " << p.hitrost;
    // Each phoneme lasts as long as its sounds, pause and tail included.
    std::vector<double> trajanja, zvoki;
    for (auto *v = s->elementi.VrniPrvo(); v; v = v->naslednje)
      if (auto *f = dynamic_cast<const ROraElFonem *>(v->vrednost)) {
        trajanja.push_back(f->trajanje);
        zvoki.push_back(0);
      } else if (auto *zv = dynamic_cast<const ROraElZvocniZapis *>(v->vrednost)) {
        zvoki.back() += static_cast<double>(zv->vzorci.VrniStevilo()) * 1000 / p.hz;
      }
    ASSERT_EQ(trajanja.size(), zvoki.size());
    for (size_t i = 0; i < trajanja.size(); ++i) EXPECT_NEAR(trajanja[i], zvoki[i], 1e-3) << i;
  }
}

TEST_F(Sintetizator, UnitBlockGrowsWithTheSentence) {
  ROraStSintetizator hmm(u"/v.lrt");
  Nalozi(hmm);
  EXPECT_EQ(hmm.VrniZmogljivost(), 1000u);
  // Room for the elements and 50 more before the units are written.
  for (size_t elementov : {950u, 951u, 1200u}) {
    auto p = Poved({});
    for (size_t i = 0; i < elementov; ++i) p->elementi.DodajElement(new ROraElFonem(1, kPol));
    ASSERT_EQ(Govori(hmm, *p), 0);
    EXPECT_EQ(hmm.VrniZmogljivost(), std::max<size_t>(1000, elementov + 50)) << elementov;
    EXPECT_EQ(hmm.VrniSteviloEnot(), elementov + 3);
    EXPECT_EQ(Zvoki(*p).size(), elementov);
    Dnevnik();
  }
  // Units beyond the room grow it 50 at a time, their texts kept.
  ROraStSintetizator drugi(u"/v.lrt");
  Nalozi(drugi);
  Vrstice opis(600, "T2,1.5");
  opis.push_back("a");
  std::string pricakovano = "?pa  0 ?pd  1 (STA:--)";
  for (int i = 0; i < 600; ++i) pricakovano += " ?pa 10 ?pd 1.5";
  EXPECT_EQ(Enote(drugi, opis), pricakovano + " a");
  EXPECT_EQ(drugi.VrniSteviloEnot(), 1204u);
  EXPECT_EQ(drugi.VrniZmogljivost(), 1250u);
}

TEST_F(Sintetizator, FailedSynthesisIsAStatusAndChangesNothing) {
  ROraStSintetizator hmm(u"/v.lrt");
  Nalozi(hmm);
  for (int nacin : {lazni::BREZ_VZORCEV, lazni::SLAB_OBSEG}) {
    Nastavi("2.0", "32000", nacin);
    auto p = Poved({"w", "a", "b"});
    EXPECT_EQ(Govori(hmm, *p), ORA_E_SINTEZA) << nacin;
    EXPECT_EQ(p->raven, RAVEN_FONEMI);
    EXPECT_EQ(p->elementi.VrniStevilo(), 3u);
  }
  // The stage speaks again once the plug-in does.
  Nastavi("2.0", "32000");
  auto p = Poved({"w", "a", "b"});
  EXPECT_EQ(Govori(hmm, *p), 0);
  // Stopped: the sentence keeps its level.
  hmm.Ustavi();
  auto q = Poved({"w", "a", "b"});
  EXPECT_EQ(Govori(hmm, *q), ORA_E_PREKINJENO);
  EXPECT_EQ(q->raven, RAVEN_FONEMI);
  // A sentence without phonemes is not synthesised.
  hmm.PocistiUstavitev();
  Dnevnik();
  auto r = Poved({"S2", "w", "."});
  EXPECT_EQ(Govori(hmm, *r), 0);
  EXPECT_EQ(r->raven, RAVEN_ZVOK);
  EXPECT_TRUE(Dnevnik().empty());
}

TEST_F(Sintetizator, VoiceLoadingAndRelease) {
  // The path goes to the plug-in as UTF-8.
  ROraStSintetizator hmm(u"/glasovi/\u010d.lrt");
  ASSERT_EQ(hmm.Inicializiraj(), 0);
  EXPECT_STREQ(hmm.VrniRazlicico(), "2.0");
  EXPECT_EQ(Dnevnik(), (Vrstice{"init /glasovi/\xc4\x8d.lrt"}));
  // A second load gives the first voice back; Sprosti and the destructor
  // give theirs.
  ASSERT_EQ(hmm.Inicializiraj(), 0);
  EXPECT_EQ(Dnevnik(), (Vrstice{"fini", "init /glasovi/\xc4\x8d.lrt"}));
  EXPECT_EQ(hmm.Sprosti(), 0);
  EXPECT_EQ(hmm.VrniZmogljivost(), 0u);
  EXPECT_EQ(hmm.VrniFrekvencoVzorcenja(), PRIVZETA_FREKVENCA_HMM);
  EXPECT_EQ(Dnevnik(), (Vrstice{"fini"}));
  auto p = Poved({"w", "a"});
  EXPECT_EQ(Govori(hmm, *p), ORA_E_NI_VTICNIKA);
  {
    ROraStSintetizator drugi(u"/v.lrt");
    ASSERT_EQ(drugi.Inicializiraj(), 0);
  }
  EXPECT_EQ(Dnevnik(), (Vrstice{"init /v.lrt", "fini"}));

  // Without a voice, or without its version: ORA_E_VTICNIK_GLAS.
  Nastavi("2.0", "32000", lazni::BREZ_GLASU);
  EXPECT_EQ(hmm.Inicializiraj(), ORA_E_VTICNIK_GLAS);
  EXPECT_EQ(Dnevnik(), (Vrstice{"init /glasovi/\xc4\x8d.lrt"}));
  Nastavi(nullptr, "32000");
  EXPECT_EQ(hmm.Inicializiraj(), ORA_E_VTICNIK_GLAS);
  EXPECT_EQ(Dnevnik(), (Vrstice{"init /glasovi/\xc4\x8d.lrt", "fini"}));
  EXPECT_EQ(hmm.VrniRazlicico(), nullptr);

  // A rate that is not a plain number counts as none.
  for (const char *f : {"", "44.1", "-8000", "x"}) {
    Nastavi("2.0", f);
    ASSERT_EQ(hmm.Inicializiraj(), 0);
    EXPECT_EQ(hmm.VrniFrekvencoVzorcenja(), PRIVZETA_FREKVENCA_HMM) << f;
  }

  // No path: the voice file in the data folder.
  ROraStSintetizator privzeti;
  const RNizU &pot = privzeti.VrniPot();
  EXPECT_EQ(std::u16string(pot.VrniNiz(), pot.VrniDolzino()).rfind(u"Oratel.lrt"), pot.VrniDolzino() - 10);
}
}  // namespace
