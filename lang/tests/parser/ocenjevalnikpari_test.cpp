// The scorer's walk over tree texts and the constituents they reference.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "lang/tests/support/ocenjevalnikpomoc.h"

namespace {

using pomoc::ROcenjevanje;

int32_t Hodi(ROcenjevanje &r, std::string &t, int32_t k = 0) {
  r.o.Ponastavi();
  return r.o.PoisciMoznePare(t.data(), 0, k, 0);
}

TEST(ScorerWalk, BackToBackReferencesShareTheRunOfTheFirst) {
  ROcenjevanje r;
  const std::string glava = "(-SFR:(-DSF:(-JED:(-SAMa:{m;";
  r.Sestavnik(12, glava + "5}))))", 2, static_cast<uint16_t>(glava.size()), 7);
  r.Sestavnik(13, glava + "6}))))", 2, static_cast<uint16_t>(glava.size()));
  std::string t = "(-STA:(-#12#13))";
  EXPECT_EQ(Hodi(r, t), 0);
  ASSERT_EQ(r.o.steviloBesed, 2);
  EXPECT_EQ(r.o.besede[0].sestavnik, 12);
  EXPECT_EQ(r.o.besede[1].sestavnik, 13);
  EXPECT_EQ(r.o.besede[0].skupinaAlternativ, 12);
  EXPECT_EQ(r.o.besede[1].skupinaAlternativ, 12);
  EXPECT_EQ(r.o.besede[0].izPovzetka, 1);

  // A reference at or above the count, or to an entry without a text, is
  // ignored; "#0#" passes on to the next number.
  std::string t2 = "(-STA:(-#0#13#14))";
  EXPECT_EQ(Hodi(r, t2), 0);
  ASSERT_EQ(r.o.steviloBesed, 1);
  EXPECT_EQ(r.o.besede[0].sestavnik, 13);
  EXPECT_EQ(r.o.besede[0].skupinaAlternativ, 13);
}

TEST(ScorerWalk, AReferenceSignedNJoinsTheCurrentFrame) {
  ROcenjevanje r;
  const std::string glava = "(-SFR:(-DSF:(-JED:(-SAMa:{m;";
  r.Sestavnik(1, glava + "5}))))", 2, static_cast<uint16_t>(glava.size()));
  // The two words form one frame, recorded as a group when it closes.
  std::string n = "(-SFR:(-DSF:(-JED:(-SAMa:{a;6})),(n#1)))";
  Hodi(r, n);
  EXPECT_EQ(r.o.steviloBesed, 2);
  EXPECT_EQ(r.o.steviloSkupin, 1);
  std::string minus = "(-SFR:(-DSF:(-JED:(-SAMa:{a;6})),(-#1)))";
  Hodi(r, minus);
  EXPECT_EQ(r.o.steviloBesed, 2);
  EXPECT_EQ(r.o.steviloSkupin, 0);
}

TEST(ScorerWalk, TheSixteenthNounFrameEndsTheWalk) {
  ROcenjevanje r;
  for (int okvirjev : {15, 16}) {
    std::string t;
    for (int i = 0; i < okvirjev; ++i) t += "(-SFR:";
    t += "(-DSF:(-JED:(-SAMa:{m;5})))";
    t += std::string(okvirjev, ')');
    EXPECT_EQ(Hodi(r, t), okvirjev == 16 ? 1 : 0);
    EXPECT_EQ(r.o.steviloBesed, okvirjev == 16 ? 0 : 1) << okvirjev;
  }
}

TEST(ScorerWalk, AListWordGovernsTheFrameWordAndAPronounTagCounts) {
  ROcenjevanje r;
  const uint32_t zaimek = r.zbirka.VrniIdOznake("Zop-ei");
  const uint32_t samostalnik = r.zbirka.VrniIdOznake("Sozei");
  for (uint32_t oznaka : {zaimek, samostalnik}) {
    std::string t = "(-SFR:(-DSF:(-PRVx:{w;5}<" + ROcenjevanje::Hex(oznaka) + ">)(-JED:(-SAMx:{m;6}))))";
    Hodi(r, t);
    ASSERT_EQ(r.o.steviloParov, 1);
    EXPECT_EQ(r.o.pari[0].nadrejena, 0);
    EXPECT_EQ(r.o.pari[0].podrejena, 1);
    EXPECT_EQ(r.o.pari[0].vrsta, 32);
    EXPECT_EQ(r.o.glavnaBeseda, 1);
    EXPECT_EQ(r.o.ocena, oznaka == zaimek ? 200000 : 0);
  }
}

TEST(ScorerWalk, ALeafWithoutSensesGivesNoEntryAndADigitNodeFillsAPlace) {
  ROcenjevanje r;
  std::string t = "(-SFR:(-DSF:(-JED:(-SAMa:{m;}))))";
  Hodi(r, t);
  EXPECT_EQ(r.o.steviloBesed, 0);
  // The head's digit node fills place 1 and its word is a place pair.
  std::string g = "5}";
  r.o.Ponastavi();
  r.o.glave[0] = r.o.DodajBesedo(g.data(), 0, nullptr, nullptr, 0, nullptr);
  std::string s = "(-STA:(1SFR:(-DSF:(-JED:(-SAMa:{m;6})))))";
  r.o.PoisciMoznePare(s.data(), 0, 0, 0);
  EXPECT_EQ(r.o.zastaviceMest[0][0], 0x07);
  ASSERT_EQ(r.o.steviloParov, 1);
  EXPECT_EQ(r.o.pari[0].vrsta, 96);
  EXPECT_EQ(r.o.pari[0].glava, 1);
}

}  // namespace

namespace {

TEST(ScorerWalk, NestedReferencesEndAtSixtyFourLevels) {
  for (int globina : {64, 65}) {
    ROcenjevanje r;
    // Constituent k holds a reference to k - 1; constituent 1 the word.
    r.Sestavnik(1, "(-SFR:(-DSF:(-JED:(-SAMa:{m;5})))", 1);
    for (int k = 2; k <= globina; ++k) r.Sestavnik(k, "(-STA:(-#" + std::to_string(k - 1) + ")", 1);
    std::string t = "(-STA:(-#" + std::to_string(globina) + "))";
    EXPECT_EQ(Hodi(r, t), globina == 65 ? 1 : 0) << globina;
    EXPECT_EQ(r.o.steviloBesed, globina == 65 ? 0 : 1);
  }
}

TEST(ScorerWalk, AStoredTextNamingItselfOrALaterEntryIsNotFollowed) {
  ROcenjevanje r;
  r.Sestavnik(1, "(-SFR:(-DSF:(-JED:(-SAMa:{m;5})))", 1);
  r.Sestavnik(2, "(-STA:(-#2)(-#3)(-#1)", 1);
  r.Sestavnik(3, "(-STA:", 1);
  std::string t = "#2(-STA:(-#2))";
  EXPECT_EQ(Hodi(r, t), 0);
  ASSERT_EQ(r.o.steviloBesed, 1);
  EXPECT_EQ(r.o.besede[0].sestavnik, 1);
}

}  // namespace

namespace {

TEST(ScorerWalk, ListWordsAndFrameMembersHaveTheirBounds) {
  struct {
    const char *kos;
    int dovoljenih;
  } meje[] = {{"(-PRVx:{w;5})", 14}, {"(-DSF:(-JED:(-SAMa:{m;5})))", 30}};
  for (const auto &m : meje) {
    for (int n : {m.dovoljenih, m.dovoljenih + 1}) {
      ROcenjevanje r;
      std::string t = "(-SFR:(-DSF:";
      for (int i = 0; i < n; ++i) t += m.kos;
      t += "))";
      EXPECT_EQ(Hodi(r, t), n > m.dovoljenih ? 1 : 0) << m.kos << " " << n;
      EXPECT_EQ(r.o.steviloBesed, n);
    }
  }
}

}  // namespace

namespace {

struct TPar {
  int32_t nad, pod;
  int vrsta, glava;
  bool operator==(const TPar &o) const {
    return nad == o.nad && pod == o.pod && vrsta == o.vrsta && glava == o.glava;
  }
};
std::ostream &operator<<(std::ostream &s, const TPar &p) {
  return s << "(" << p.nad << "," << p.pod << "," << p.vrsta << "," << p.glava << ")";
}

TEST(ScorerWalk, NodesMakeThePairsOfTheirKinds) {
  struct {
    const char *besedilo;
    bool glava;  // a head registered as entry 0
    std::vector<TPar> pari;
  } primeri[] = {
      // A complement with a preposition: the head governs it as kind 80.
      {"(-STA:(-PDOx:(-PRF:(-PRSx:{p;5}))))", true, {{0, 1, 80, 1}}},
      // A numbered complement with PZV and PRE: its place and kind 88.
      {"(-STA:(3PDOa:(-PZV:(-PRE:{p;6}))))", true, {{0, 1, 112, 1}, {0, 1, 88, 1}}},
      // An open preposition governs the noun of the frame that follows.
      {"(-STA:(-PZV:(-PRE:{p;6})(-SFR:(-DSF:(-JED:(-SAMa:{m;7}))))))", false, {{0, 1, 40, 0}}},
      // A word governs the members of the deeper frame just closed, and
      // the enclosing frame's last member governs the deeper word.
      {"(-SFR:(-DSF:(-JED:(-SAMa:{a;5})),(-SFR:(-DSF:(-JED:(-SAMa:{b;6}))))(-DSF:(-JED:(-SAMa:{c;7})))))",
       false,
       {{0, 1, 48, 0}, {2, 1, 48, 0}}},
      // A pronoun head without senses stands in the place as a substitute.
      {"(-STA:(1SFR:(-DSF:(-JED:(-OSZabsd:)))))", true, {{0, 1, 96, 1}}},
  };
  for (const auto &p : primeri) {
    ROcenjevanje r;
    std::string g = "9}", t = p.besedilo;
    r.o.Ponastavi();
    if (p.glava) r.o.glave[0] = r.o.DodajBesedo(g.data(), 0, nullptr, nullptr, 0, nullptr);
    r.o.PoisciMoznePare(t.data(), 0, 0, 0);
    std::vector<TPar> pari;
    for (int32_t i = 0; i < r.o.steviloParov; ++i)
      pari.push_back({r.o.pari[i].nadrejena, r.o.pari[i].podrejena, r.o.pari[i].vrsta, r.o.pari[i].glava});
    EXPECT_EQ(pari, p.pari) << p.besedilo;
  }
  // The substitute's kind value and sense.
  ROcenjevanje r;
  std::string g = "9}", t = "(-STA:(1SFR:(-DSF:(-JED:(-OSZabsd:)))))";
  r.o.Ponastavi();
  r.o.glave[0] = r.o.DodajBesedo(g.data(), 0, nullptr, nullptr, 0, nullptr);
  r.o.PoisciMoznePare(t.data(), 0, 0, 0);
  ASSERT_EQ(r.o.steviloBesed, 2);
  EXPECT_EQ(r.o.besede[1].vrednostVrste, 16);
  EXPECT_EQ(r.o.pomeni[r.o.besede[1].prviPomen], 0x80000010u);
  EXPECT_EQ(r.o.glavnaBeseda, 1);
}

}  // namespace
