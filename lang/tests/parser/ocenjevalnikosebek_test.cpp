// Personal pronouns of a clause against the predicate's agreement letters.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "lang/tests/support/ocenjevalnikpomoc.h"

namespace {

using pomoc::ROcenjevanje;

// A clause state whose predicate agrees in gender g, number n, person p.
T_STANJE_ANALIZE Povedek(char g, char n, char p) {
  T_STANJE_ANALIZE s{};
  s.crke[0] = g;
  s.crke[1] = n;
  s.crke[3] = p;
  return s;
}

TEST(ScorerPronouns, ASubjectPronounThatDisagreesRulesTheClauseOut) {
  // Language 1: every set predicate letter must meet the pronoun's or '-'.
  struct {
    const char *zaimek;
    int32_t izid;
  } primeri[] = {
      {"(-OSZpmmp:{wir;})", -1}, {"(-OSZpemp:{ich;})", 0}, {"(-OSZp-mp:{ich;})", 0},
      {"(-OSZpezp:{sie;})", -1}, {"(-OSZpemt:{er;})", -1},
  };
  for (const auto &p : primeri) {
    ROcenjevanje r(1);
    const T_STANJE_ANALIZE s = Povedek('m', 'e', 'p');
    std::string t = ROcenjevanje::Okvir("g") + p.zaimek + ")";
    int64_t ocena = 0;
    EXPECT_EQ(r.o.OceniOsebekPovedek(t.data(), &s, t.c_str(), &ocena, 1), p.izid) << p.zaimek;
  }
  // The clause scoring reports the mismatch as 2 and records nothing.
  ROcenjevanje r(1);
  T_STANJE_ANALIZE s = Povedek('m', 'e', 'p');
  const std::string t = ROcenjevanje::Okvir("g") + "(-OSZpmmp:{wir;}))";
  r.Okvir(0, 1);
  int64_t ocena = 0;
  EXPECT_EQ(r.o.OceniStavek(t.c_str(), &ocena, &s, 0, 0, 0, 0), 2);
  EXPECT_EQ(r.jedro.steviloOkvirjev, 0);
}

TEST(ScorerPronouns, ASloveneSubjectPronounTakesThePredicatesLetters) {
  struct {
    uint8_t vrstaOsebka, vrstaPovedka;
    const char *clen;  // what stands beside the pronoun
    int64_t ocena;
  } primeri[] = {
      {0, 1, "(-PR4:{x;})", -600000000},
      {1, 1, "(-PR4:{x;})", 0},         // a typed clause
      {0, 0, "(-PR4:{x;})", 0},         // no finite verb
      {0, 1, "(1OSB:(-SFR:{x;}))", 0},  // a subject
  };
  for (const auto &p : primeri) {
    ROcenjevanje r(0);
    T_STANJE_ANALIZE s = Povedek('z', 'd', 't');
    s.vrstaOsebka = p.vrstaOsebka;
    s.vrstaPovedka = p.vrstaPovedka;
    std::string t = ROcenjevanje::Okvir("g") + "(-OSZp---:{onidve;})" + p.clen + ")";
    int64_t ocena = 0;
    EXPECT_EQ(r.o.OceniOsebekPovedek(t.data(), &s, t.c_str(), &ocena, 1), 0);
    EXPECT_EQ(ocena, p.ocena) << p.clen;
    EXPECT_NE(t.find("(-OSZpdzt:"), std::string::npos) << t;
  }
  // The person 'v' writes the singular; an open predicate letter leaves the
  // pronoun's.
  ROcenjevanje r(0);
  T_STANJE_ANALIZE s = Povedek(0, 'm', 'v');
  std::string t = ROcenjevanje::Okvir("g") + "(-OSZp-s-:{vi;}))";
  int64_t ocena = 0;
  r.o.OceniOsebekPovedek(t.data(), &s, t.c_str(), &ocena, 1);
  EXPECT_NE(t.find("(-OSZpesv:"), std::string::npos) << t;
}

TEST(ScorerPronouns, AnAgreeingObjectPronounIsSettledOnceAndOutsideTheRegions) {
  struct {
    const char *besedilo;  // after the frame
    const char *potem;     // the pronoun afterwards
    int64_t ocena;
  } primeri[] = {
      {"(-OSZnezd:{te;}))", "(-OSZnezd;", -10},
      {"(-OSZnezd;{te;}))", "(-OSZnezd;", 0},          // settled before
      {"(-OSZnmzd:{vaju;}))", "(-OSZnmzd:", 0},        // the number differs
      {"(0POD:(-OSZnezd:{te;})))", "(-OSZnezd:", 0},   // inside the predicate
      {"(-PLOa:(-OSZnezd:{te;})))", "(-OSZnezd:", 0},  // inside the PLO node
  };
  for (const auto &p : primeri) {
    ROcenjevanje r(0);
    const T_STANJE_ANALIZE s = Povedek('z', 'e', 'd');
    std::string t = ROcenjevanje::Okvir("g") + p.besedilo;
    int64_t ocena = 0;
    EXPECT_EQ(r.o.OceniOsebekPovedek(t.data(), &s, t.c_str(), &ocena, 1), 0);
    EXPECT_NE(t.find(p.potem), std::string::npos) << p.besedilo << " -> " << t;
    EXPECT_EQ(ocena, p.ocena) << p.besedilo;
  }
  // The plural first person costs 200000.
  ROcenjevanje r(0);
  const T_STANJE_ANALIZE s = Povedek('m', 'm', 'p');
  std::string t = ROcenjevanje::Okvir("g") + "(-OSZnmmp:{nas;}))";
  int64_t ocena = 0;
  r.o.OceniOsebekPovedek(t.data(), &s, t.c_str(), &ocena, 1);
  EXPECT_EQ(ocena, -200000);
}

TEST(ScorerPronouns, AnOpenPronounIsClassifiedInLanguageOne) {
  struct {
    char oseba;  // the predicate's person
    const char *besedilo;
    char vrsta;
  } primeri[] = {
      {'p', "(-OSZ-emp:{ich;}))", 'p'},         // first person
      {'t', "(-OSZ-emt:{er;}))", '='},          // agrees in gender
      {'t', "(-OSZ-ezt:{sie;}))", 'n'},         // the gender differs
      {'t', "(-OSZ-mmt:{sie;}))", 'n'},         // the number differs
      {'p', "(0POD:(-OSZ-emp:{ich;})))", 'n'},  // inside the predicate
      {'t', "(-PLOa:(-OSZ-emt:{er;})))", '-'},  // inside the PLO node
  };
  for (const auto &p : primeri) {
    ROcenjevanje r(1);
    const T_STANJE_ANALIZE s = Povedek('m', 'e', p.oseba);
    std::string t = ROcenjevanje::Okvir("g") + p.besedilo;
    int64_t ocena = 0;
    r.o.OceniOsebekPovedek(t.data(), &s, t.c_str(), &ocena, 1);
    const size_t k = t.find("(-OSZ");
    ASSERT_NE(k, std::string::npos);
    EXPECT_EQ(t[k + 5], p.vrsta) << p.besedilo;
  }
}

TEST(ScorerPronouns, EnglishPronounsAgainstTheSubjectAndThePredicate) {
  struct {
    char oseba;  // the predicate's person
    const char *besedilo;
    char vrsta;
    int32_t izid;
  } primeri[] = {
      {'p', "(-OSZ-emp:{I;}))", 'p', 0},
      {'t', "(-OSZ-emt:{he;}))", '=', 0},
      {'t', "(-OSZ-ezt:{she;}))", 'n', 0},
      {'t', "(1OSB:(-SFR:{x;})(-OSZ-emt:{he;})))", 'n', 0},  // inside the subject
      {'p', "(-OSZpmmp:{we;}))", 'p', -1},
      {'p', "(-OSZp--p:{I;}))", 'p', 0},
  };
  for (const auto &p : primeri) {
    ROcenjevanje r(2);
    const T_STANJE_ANALIZE s = Povedek('m', 'e', p.oseba);
    std::string t = ROcenjevanje::Okvir("g") + p.besedilo;
    int64_t ocena = 0;
    EXPECT_EQ(r.o.OceniOsebekPovedek(t.data(), &s, t.c_str(), &ocena, 1), p.izid) << p.besedilo;
    const size_t k = t.find("(-OSZ");
    EXPECT_EQ(t[k + 5], p.vrsta) << p.besedilo;
  }
}

}  // namespace
