// Closing a phrase on a word unit: the parenthesis unit, the gates of the
// phrase kind and the step code, and the dispatch on the unit code.
#include "lang/parser/zakljucek.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lang/tests/support/enotepomoc.h"
#include "lang/tests/support/stanjapomoc.h"
#include "lang/tests/support/zakljucekpomoc.h"

namespace {

class Zakljucek : public ::testing::Test {
 protected:
  JzAnaliza1 &J() { return *o.jedro; }
  int32_t Enota(const std::string &opis, int32_t zacetek) {
    return DodajEnoto(J(), opis, zacetek, {IndeksBranja(J(), zacetek, 0)});
  }
  JzOkoljeEnot o;
};

TEST_F(Zakljucek, ParenthesisUnitOnlyScores) {
  o.Poved("a|Sosei (|Z beseda|Sosei )|Z b|Sosei");
  struct Primer {
    int32_t polozaj;
    char vrsta;  // letter 22
    int32_t sprejeta;
    int64_t ocena;
  } primeri[] = {
      {1, 'l', 1, -100000000},  // a short parenthesis opens
      {3, 'z', 1, -100000000},  // and closes
      {0, '-', 1, -1000000},    // no bracket at all
      {0, 'l', 0, 0},           // an opening bracket with no short insertion behind it
  };
  for (const Primer &p : primeri) {
    const int32_t u = Enota(OpisEnote("POU", "", std::string(7, '-') + p.vrsta), p.polozaj);
    auto s = NovoStanjeZveze();
    EXPECT_EQ(J().ZakljuciZvezo(u, s.get()), p.sprejeta) << p.polozaj << p.vrsta;
    EXPECT_EQ(s->vrsta, 30) << "an empty phrase expects the parenthesis";
    EXPECT_EQ(s->ocena, p.ocena);
    EXPECT_EQ(s->dolzinaBesedila, 0u) << "nothing is written";
  }
  // A phrase with text keeps its step code.
  const int32_t u = Enota(OpisEnote("POU", ""), 0);
  auto s = NovoStanjeZveze();
  s->dolzinaBesedila = 3;
  s->vrsta = 11;
  EXPECT_EQ(J().ZakljuciZvezo(u, s.get()), 1);
  EXPECT_EQ(s->vrsta, 11);
}

TEST_F(Zakljucek, GatesOfThePhraseKindAndTheStepCode) {
  o.Poved("a|Sosei");
  struct Primer {
    int32_t raven, vrsta;
    const char *koda;
    char c16;
    bool prepusti;
  } primeri[] = {
      {4, 0, "DXE", '-', false},  {4, 25, "VEZ", '-', false},  // kind 4 takes nothing
      {2, 0, "DXE", '-', true},   {2, 0, "DXN", '-', false},   {2, 0, "PRS", '-', false},
      {2, 25, "VEZ", '-', true},  {3, 0, "DXN", '-', true},    {5, 0, "DXC", '-', true},
      {6, 0, "DXN", '-', false},  {199, 0, "PRS", '-', false}, {200, 0, "PRS", '-', true},
      {0, 5, "PRS", '-', false},  {0, 8, "DPR", '-', true},    {0, 8, "PRE", '-', false},
      {0, 13, "LOC", 'r', true},  {0, 13, "LOC", 'd', false},  {0, 12, "LOC", 'w', true},
      {0, 41, "JED", '-', true},  {0, 41, "PRS", '-', false},  {0, 42, "PRV", '-', true},
      {0, 27, "LOC", '-', true},  {0, 47, "GOS", '-', true},  // a step code not listed lets all come
      {0, 37, "LOC", 't', false},                             // 37 in Slovenian: nothing
  };
  for (const Primer &p : primeri) {
    const int32_t u = Enota(OpisEnote(p.koda, "", std::string(1, '-') + p.c16), 0);
    auto s = NovoStanjeZveze();
    s->raven = static_cast<uint8_t>(p.raven);
    s->vrsta = static_cast<uint8_t>(p.vrsta);
    JzZakljucek z(J(), u, *s);
    EXPECT_EQ(PrepustiEnoto(z), p.prepusti) << p.raven << " " << p.vrsta << " " << p.koda;
  }
  // Step code 10 takes "JED" only where property 17 is set, "PRS" with letter 22 "d".
  auto s = NovoStanjeZveze();
  s->vrsta = 10;
  JzZakljucek jed(J(), Enota(OpisEnote("JED", ""), 0), *s);
  EXPECT_FALSE(PrepustiEnoto(jed));
  JzZakljucek prs(J(), Enota(OpisEnote("PRS", "", "-------d"), 0), *s);
  EXPECT_TRUE(PrepustiEnoto(prs));
}

TEST(ZakljucekSQ, StepCode37TakesAnAlbanianLocOfKindT) {
  JzOkoljeEnot o({}, TJT_JEZIK_SQ);
  o.Poved("a|Sosei");
  auto s = NovoStanjeZveze();
  s->vrsta = 37;
  JzZakljucek t(*o.jedro, DodajEnoto(*o.jedro, OpisEnote("LOC", "", "-t"), 0, {IndeksBranja(*o.jedro, 0, 0)}),
                *s);
  EXPECT_TRUE(PrepustiEnoto(t));
  JzZakljucek w(*o.jedro, DodajEnoto(*o.jedro, OpisEnote("LOC", "", "-w"), 0, {IndeksBranja(*o.jedro, 0, 0)}),
                *s);
  EXPECT_FALSE(PrepustiEnoto(w));
}

TEST_F(Zakljucek, UnlistedCodesAndBadArgumentsAreRefused) {
  o.Poved("a|Sosei");
  auto s = NovoStanjeZveze();
  EXPECT_EQ(J().ZakljuciZvezo(Enota(OpisEnote("GOS", ""), 0), s.get()), 0);
  EXPECT_EQ(J().ZakljuciZvezo(Enota(OpisEnote("XYZ", ""), 0), s.get()), 0);
  EXPECT_EQ(J().ZakljuciZvezo(-1, s.get()), 0);
  EXPECT_EQ(J().ZakljuciZvezo(J().steviloEnot, s.get()), 0);
  EXPECT_EQ(J().ZakljuciZvezo(0, nullptr), 0);
  // A damaged length takes nothing and writes nothing.
  s->dolzinaBesedila = VELIKOST_BESEDILA_ZVEZE;
  EXPECT_EQ(J().ZakljuciZvezo(Enota(OpisEnote("PRS", "", "--m"), 0), s.get()), 0);
  EXPECT_EQ(J().prekoracitev, 0);
}

}  // namespace
