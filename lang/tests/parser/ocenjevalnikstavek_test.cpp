// Recording scored clauses on the clause-frame stack.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "lang/tests/support/ocenjevalnikpomoc.h"

namespace {

using pomoc::ROcenjevanje;

// Records t over [0, 2) with the score: the result and the recorded score.
int32_t Zapisi(ROcenjevanje &r, const std::string &t, int64_t *ocena, const T_STANJE_ANALIZE *s = nullptr) {
  // The frame is requested anew for each call, so consecutive calls record the same span. The
  // score works both ways: it carries the starting value in and brings the total with the
  // composition terms out.
  r.Okvir(0, 2);
  return r.o.ZapisiKandidataStavka(t.c_str(), ocena, 0, s, 0, 0);
}

TEST(ScorerCandidates, TheStackAndTheCandidateTotalHaveTheirLimits) {
  const std::string t = ROcenjevanje::Okvir("g") + "(0PVD:{je;}))";
  {
    ROcenjevanje r;
    r.jedro.steviloOkvirjev = 1498;
    int64_t ocena = 0;
    EXPECT_EQ(Zapisi(r, t, &ocena), 0);
    EXPECT_EQ(r.jedro.steviloOkvirjev, 1499);
    EXPECT_EQ(r.jedro.zapisaniOkvirji, 1);
    EXPECT_EQ(Zapisi(r, t, &ocena), 1);
    EXPECT_EQ(r.jedro.steviloOkvirjev, 1499);
  }
  ROcenjevanje r;
  // The total counts recordings apart from the frames kept: 3998 admits one more, then the next
  // call returns 1 and sets omejitev. The stack holds a single frame by then, so its depth is not
  // the cause.
  r.jedro.zapisaniOkvirji = 3998;
  int64_t ocena = 0;
  EXPECT_EQ(Zapisi(r, t, &ocena), 0);
  EXPECT_EQ(r.jedro.omejitev, 0);
  EXPECT_EQ(Zapisi(r, t, &ocena), 1);
  EXPECT_EQ(r.jedro.omejitev, 1);
  EXPECT_EQ(r.jedro.steviloOkvirjev, 1);
  // Through the clause scoring too.
  ROcenjevanje q;
  q.jedro.steviloOkvirjev = 1499;
  q.Okvir(0, 2);
  EXPECT_EQ(q.o.OceniStavek(t.c_str(), &ocena, nullptr, 0, 0, 0, 0), 1);
}

TEST(ScorerCandidates, ALooseClauseWithAPunctuationMemberIsRefused) {
  // The rows after the first two each change one part of a refused row: another member, LOCzv for
  // LOCwv, or STA for STC. A single change is enough to get 0.
  struct {
    const char *koda, *clena;
    int32_t izid;
  } primeri[] = {
      {"STC", "(-LOCwv:{,;})(-OSB:{x;})", 1}, {"STC", "(-LOCwv:{,;})(-PRD:{x;})", 1},
      {"STC", "(-LOCwv:{,;})(-PDO:{x;})", 0}, {"STC", "(-LOCzv:{,;})(-OSB:{x;})", 0},
      {"STA", "(-LOCwv:{,;})(-OSB:{x;})", 0},
  };
  for (const auto &p : primeri) {
    ROcenjevanje r;
    int64_t ocena = 0;
    EXPECT_EQ(Zapisi(r, ROcenjevanje::Okvir("g", '-', p.koda) + p.clena + ")", &ocena), p.izid) << p.clena;
  }
}

TEST(ScorerCandidates, SegmentBoundariesTestTheFrameAndCost) {
  // Result 1 is a refusal and 0 a recording. kazen is the score measured against the same text
  // with no boundary kinds set, and it is compared just for the recorded rows.
  struct {
    uint8_t S, E;  // end kinds at the current start and at the clause's end
    char crka1;
    const char *clen;
    int32_t izid;
    int64_t kazen;
  } primeri[] = {
      {0, 0, 'g', "", 0, 0},
      {3, 0, 'g', "(-VEZp:{ker;})", 0, -1000},
      {3, 0, 'g', "(-VEZs:{in;})", 1, 0},
      {3, 0, 'd', "(-VEZp:{ker;})", 1, 0},
      {0, 7, 'd', "", 0, -1500000000},
      {0, 7, 'g', "", 1, 0},
      {7, 0, 'g', "", 0, -1500000000},
      {0, 10, 'g', "", 0, -10000000},
      {2, 10, 'd', "", 0, -500000000},  // the first kind in the order: 2 before 10
      {8, 0, 'g', "", 0, -300000000},
      {0, 9, 'o', "", 0, -1500000000},
      {0, 5, 'g', "", 0, -600000000},
      {0, 4, 'g', "", 1, 0},
      {0, 3, 'd', "", 1, 0},
  };
  for (const auto &p : primeri) {
    ROcenjevanje r;
    r.jedro.delovnaPoved->kodeMej[0] = p.S;
    r.jedro.delovnaPoved->kodeMej[2] = p.E;
    const std::string t = ROcenjevanje::Okvir(std::string(1, p.crka1)) + p.clen + ")";
    int64_t brez = 0;
    {
      // The baseline comes from a separate environment in which the test sets no boundary kind, so
      // the subtraction cancels the composition terms. For the row {8, 0, 'g'} what remains is
      // -300000000.
      ROcenjevanje q;
      Zapisi(q, t, &brez);
    }
    int64_t ocena = 0;
    EXPECT_EQ(Zapisi(r, t, &ocena), p.izid) << int(p.S) << " " << int(p.E) << " " << p.crka1 << p.clen;
    if (p.izid == 0) {
      EXPECT_EQ(ocena - brez, p.kazen) << int(p.S) << " " << int(p.E);
    }
  }
  // A later stage passes every boundary.
  ROcenjevanje r;
  // Kind 4 at the end refuses this same 'g' frame in the table; tipStavka 3 in the state passed
  // along lets it through.
  r.jedro.delovnaPoved->kodeMej[2] = 4;
  T_STANJE_ANALIZE s{};
  s.tipStavka = 3;
  int64_t ocena = 0;
  EXPECT_EQ(Zapisi(r, ROcenjevanje::Okvir("g") + ")", &ocena, &s), 0);
  // S 10 is kept as the start's second kind.
  ROcenjevanje q;
  q.jedro.delovnaPoved->kodeMej[0] = 10;
  EXPECT_EQ(Zapisi(q, ROcenjevanje::Okvir("d") + ")", &ocena), 0);
  EXPECT_EQ(q.jedro.delovnaPoved->iskalnaMapa[0], 10);
}

TEST(ScorerCandidates, KindBytesComeFromTheFrame) {
  // In the first row "gexbps" gives 'g', 'e', 'p', 's', its first, second, fifth and sixth
  // letters. A VPRs member turns the first byte to 'v', PRZz sets the top bit of the third, and
  // the MED frame gives 'c' and zeros.
  struct {
    std::string besedilo;
    char vrsta[4];
  } primeri[] = {
      {ROcenjevanje::Okvir("gexbps") + ")", {'g', 'e', 'p', 's'}},
      {ROcenjevanje::Okvir("gexbps") + "(-VPRs:{ali;}))", {'v', 'e', 'p', 's'}},
      {ROcenjevanje::Okvir("rexbps") + "(-PRZz:{da;}))", {'r', 'e', char('p' | 0x80), 's'}},
      {ROcenjevanje::Okvir("MED", '-', "STC") + ")", {'c', 0, 0, 0}},
  };
  for (const auto &p : primeri) {
    ROcenjevanje r;
    int64_t ocena = 0;
    ASSERT_EQ(Zapisi(r, p.besedilo, &ocena), 0) << p.besedilo;
    EXPECT_EQ(std::memcmp(r.jedro.okvirji[0].vrsta, p.vrsta, 4), 0) << p.besedilo;
    EXPECT_STREQ(r.jedro.okvirji[0].besedilo, p.besedilo.c_str());
  }
}

// Ten candidates of one span and kind with the scores 100..1000 (before
// the composition terms, which are the same for all).
std::unique_ptr<ROcenjevanje> Deset(const std::string &t) {
  auto r = std::make_unique<ROcenjevanje>();
  for (int i = 1; i <= 10; ++i) {
    // The score is set afresh each round because the call writes the total back into it. Rising
    // scores put the lowest in entry 0, and entry i holds 100 * (i + 1) plus the composition
    // terms.
    int64_t ocena = 100 * i;
    EXPECT_EQ(Zapisi(*r, t, &ocena), 0);
  }
  EXPECT_EQ(r->jedro.steviloOkvirjev, 10);
  return r;
}

TEST(ScorerCandidates, TenCandidatesOfASpanAndKindAreKept) {
  const std::string t = ROcenjevanje::Okvir("g") + "(0PVD:{je;}))";
  int64_t clenovi = 0;
  {
    ROcenjevanje q;
    Zapisi(q, t, &clenovi);
  }
  // A better eleventh takes the place of the worst.
  auto r = Deset(t);
  // 550 beats the lowest starting score of 100, so entry 0 is overwritten. The frame count stays
  // at 10 while the total of recordings goes on to 11.
  int64_t ocena = 550;
  EXPECT_EQ(Zapisi(*r, t, &ocena), 0);
  EXPECT_EQ(r->jedro.steviloOkvirjev, 10);
  EXPECT_EQ(r->jedro.zapisaniOkvirji, 11);
  EXPECT_EQ(r->jedro.okvirji[0].ocena, 550 + clenovi);
  // A worse one is dropped.
  auto d = Deset(t);
  ocena = 50;
  EXPECT_EQ(Zapisi(*d, t, &ocena), 0);
  EXPECT_EQ(d->jedro.steviloOkvirjev, 10);
  for (int i = 0; i < 10; ++i) EXPECT_EQ(d->jedro.okvirji[i].ocena, 100 * (i + 1) + clenovi);
  // An older entry of the new score moves to the worst's place.
  auto e = Deset(t);
  const std::string nov = ROcenjevanje::Okvir("g") + "(0PVD:{je;})(-PR4:{to;}))";
  // The tie is with entry 4, which holds 500. That entry's old text goes to entry 0 in place of
  // the score 100, and the new text takes entry 4.
  ocena = 500;
  EXPECT_EQ(Zapisi(*e, nov, &ocena), 0);
  EXPECT_EQ(ocena, 500 + clenovi);
  EXPECT_EQ(e->jedro.okvirji[0].ocena, 500 + clenovi);
  EXPECT_STREQ(e->jedro.okvirji[0].besedilo, t.c_str());
  EXPECT_STREQ(e->jedro.okvirji[4].besedilo, nov.c_str());
  // Another span is a kind of its own.
  auto o = Deset(t);
  o->Okvir(0, 3);
  ocena = 50;
  EXPECT_EQ(o->o.ZapisiKandidataStavka(t.c_str(), &ocena, 0, nullptr, 0, 0), 0);
  EXPECT_EQ(o->jedro.steviloOkvirjev, 11);
}

TEST(ScorerCandidates, ARecordedScratchCandidateLeavesTheKeptOnesAlone) {
  const std::string t = ROcenjevanje::Okvir("g") + "(0PVD:{je;}))";
  auto r = Deset(t);
  // A byte copy of the ten kept frames shows a change in any of their fields. The scratch
  // candidate goes to entry 10, just past them, and is not counted.
  std::vector<char> prej(sizeof(T_OKVIR_STAVKA) * 10);
  std::memcpy(prej.data(), r->jedro.okvirji, prej.size());
  const std::string moj = ROcenjevanje::Okvir("g") + "(0PVD:{je;})(-PR4:{to;}))";
  r->Okvir(0, 2);
  int64_t ocena = 5000;
  EXPECT_EQ(r->o.OceniStavek(moj.c_str(), &ocena, nullptr, 0, 0, 1, 1), 0);
  EXPECT_EQ(r->jedro.steviloOkvirjev, 10);
  EXPECT_EQ(std::memcmp(prej.data(), r->jedro.okvirji, prej.size()), 0);
  const T_OKVIR_STAVKA &prosta = r->jedro.okvirji[10];
  EXPECT_EQ(std::string(prosta.besedilo).substr(0, moj.size() - 1), moj.substr(0, moj.size() - 1));
  EXPECT_EQ(prosta.ocena, ocena);
  EXPECT_EQ(ocena, 5000);  // the final flag: no frame terms of a '-' sign
}

TEST(ScorerCandidates, AScoreBelowTheFloorIsNotKept) {
  ROcenjevanje r;
  const std::string t = ROcenjevanje::Okvir("g") + ")";
  int64_t brez = 0;
  Zapisi(r, t, &brez);
  ROcenjevanje q;
  // Starting at the floor minus the frame's own terms makes the total land exactly on -2000000000,
  // which is still kept. One less gives -2000000001, result 3 and no frame.
  int64_t ocena = -2000000000LL - brez;
  EXPECT_EQ(Zapisi(q, t, &ocena), 0);
  ROcenjevanje p;
  ocena = -2000000001LL - brez;
  EXPECT_EQ(Zapisi(p, t, &ocena), 3);
  EXPECT_EQ(p.jedro.steviloOkvirjev, 0);
}

TEST(ScorerCandidates, AComplementTakesItsPrepositionsKindLetter) {
  ROcenjevanje r;
  // Each preposition in the text carries the meaning obtained for its letter. The complement with
  // 'g' changes from PDOn to PDOg; the one with 'x' keeps its n.
  const uint32_t g = r.Pomen('g'), x = r.Pomen('x');
  const std::string t = ROcenjevanje::Okvir("g") + "(-PDOn:(-PZV:(-PRE:{na;" + ROcenjevanje::Hex(g) +
                        "})))(-PDOn:(-PZV:(-PRE:{v;" + ROcenjevanje::Hex(x) + "}))))";
  int64_t ocena = 0;
  ASSERT_EQ(Zapisi(r, t, &ocena), 0);
  const std::string zapisano = r.jedro.okvirji[0].besedilo;
  EXPECT_NE(zapisano.find("(-PDOg:(-PZV:(-PRE:{na;"), std::string::npos) << zapisano;
  EXPECT_NE(zapisano.find("(-PDOn:(-PZV:(-PRE:{v;"), std::string::npos) << zapisano;
}

TEST(ScorerCandidates, AClauseMayNotSplitAMultiWordReading) {
  struct {
    const char *besede;
    const char *skupina;  // the clause's word group
    int32_t izid;
  } primeri[] = {
      {"v|v_bistvu+Rsn:2 bistvu|Sosem .", "[0,1]", 2},
      {"v|v_bistvu+Rsn:2 bistvu|Sosem .", "[0]", 0},       // not split
      {"v|v_bistvu+Rsn:2/5 bistvu|Sosem .", "[0,1]", 0},   // a reading with senses
      {"v|v_bistvu+Gvpste:2 bistvu|Sosem .", "[0,1]", 0},  // an excluded tag
      {"v|v_bistvu+Rsl:2 bistvu|Sosem .", "[0,1]", 0},
      {"v|v_bistvu+Rsn:2 bistvu|Sosem %.", "[0,1]", 0},  // a full stop of class 2 follows
      {"v|v'bistvu+Rsn:2 bistvu|Sosem .", "[0,1]", 0},   // an apostrophe in two words
  };
  for (const auto &p : primeri) {
    ROcenjevanje r;
    r.Besede(p.besede);
    auto &j = r.jedro;
    T_ENOTA &u = j.enote[0];
    u = T_ENOTA{};
    u.zacetek = 0;
    u.razpon = 2;
    u.steviloElementov = 1;
    u.branja[0] = j.vhod->prvaOznaka[0];
    j.steviloEnot = 1;
    // The frame is filled by hand between Okvir and the recording, so the call is made directly
    // and not through Zapisi, which would ask for the frame again. Result 2 belongs to the split
    // reading; the other refusals in these tests give 1 or 3.
    T_OKVIR_STAVKA &f = r.Okvir(0, 2);
    f.skupine[0] = 0;
    f.enote[0] = 0;
    f.skupine[1] = 1;
    f.enote[1] = -1;
    int64_t ocena = 0;
    const std::string t = ROcenjevanje::Okvir("g") + "(-PR4:" + p.skupina + "))";
    EXPECT_EQ(r.o.ZapisiKandidataStavka(t.c_str(), &ocena, 0, nullptr, 0, 0), p.izid)
        << p.besede << " " << p.skupina;
  }
}

TEST(ScorerCandidates, AClauseOfKindTwelveBeforeACommaGains) {
  // The two sentences differ in the word after the clause, a comma or "in". It starts at character
  // 9, which the expectation below looks at.
  for (const char *besede : {"da pride , ker", "da pride in ker"}) {
    ROcenjevanje r;
    r.Besede(besede);
    const std::string t = ROcenjevanje::Okvir("v") + ")";
    int64_t brez = 0, ocena = 0;
    r.Okvir(0, 2);
    r.o.ZapisiKandidataStavka(t.c_str(), &brez, 0, nullptr, 0, 0);
    // The second recording differs from the baseline in vrstaClena and in the third argument, 1
    // instead of 0. Two recordings are made, but kandidatiMesta ends at 1.
    r.Okvir(0, 2).stanje.vrstaClena = 12;
    ASSERT_EQ(r.o.ZapisiKandidataStavka(t.c_str(), &ocena, 1, nullptr, 0, 0), 0);
    EXPECT_EQ(ocena - brez, besede[9] == ',' ? 500000000 : 0) << besede;
    EXPECT_EQ(r.jedro.kandidatiMesta, 1);
  }
}

}  // namespace
