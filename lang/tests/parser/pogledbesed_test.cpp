// A word list made ready for the word tests answers as its literals tested
// one by one do.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "lang/parser/pogledbesed.h"

namespace {

// The answer of the literals in turn.
bool PoVrsti(const std::vector<const char *> &seznam, const std::string &beseda, bool brezVelikosti) {
  for (const char *l : seznam)
    if (l && UjemaLiteral(beseda.c_str(), beseda.size(), l, brezVelikosti)) return true;
  return false;
}

TEST(WordList, MatchesAsItsLiteralsInTurn) {
  const std::vector<const char *> seznam = {"pa", "!Ne", "&ccaron;e", "!ja", "JA", "", "ab", nullptr};
  const JzSeznamBesed s(seznam.data());
  struct Primer {
    const char *beseda;
    bool ujema, brezVelikosti;
  };
  const Primer primeri[] = {
      {"pa", true, false},        {"PA", true, false},   {"Pa", true, false},  {"p", false, false},
      {"pax", false, false},      {"Ne", true, false},   {"ne", false, false}, {"ne", true, true},
      {"&Ccaron;e", true, false}, {"ja", true, false},   {"Ja", true, false},  {"", true, false},
      {"a", false, false},        {"abc", false, false}, {"0", false, false},
  };
  for (const Primer &p : primeri) {
    SCOPED_TRACE(p.beseda);
    const std::string b(p.beseda);
    EXPECT_EQ(s.Ujema(b.c_str(), b.size(), p.brezVelikosti), p.ujema);
    EXPECT_EQ(PoVrsti(seznam, b, p.brezVelikosti), p.ujema);
  }
  // A token holding a NUL matches no literal of its length.
  const std::string z("pa\0", 3);
  EXPECT_FALSE(s.Ujema(z.data(), z.size(), false));
  // "#" takes any token that starts with a digit; an empty list none.
  const char *const stevila[] = {"#", "x", nullptr};
  EXPECT_TRUE(JzSeznamBesed(stevila).Ujema("7b", 2, false));
  EXPECT_FALSE(JzSeznamBesed(stevila).Ujema("b7", 2, false));
  const char *const prazen[] = {nullptr};
  EXPECT_FALSE(JzSeznamBesed(prazen).Ujema("", 0, false));
}

TEST(WordList, AgreesWithTheLiteralsOnRandomTokens) {
  // Short tokens over few letters, both cases, so that most lists hit.
  std::mt19937 g(7);
  const std::string crke = "aAbB!#1&;";
  auto Niz = [&](size_t najvec) {
    std::string t;
    for (size_t n = g() % (najvec + 1); n > 0; --n) t += crke[g() % crke.size()];
    return t;
  };
  for (int k = 0; k < 200; ++k) {
    std::vector<std::string> besedila;
    for (int n = 1 + static_cast<int>(g() % 40); n > 0; --n) besedila.push_back(Niz(4));
    std::vector<const char *> seznam;
    for (const std::string &b : besedila) seznam.push_back(b.c_str());
    seznam.push_back(nullptr);
    const JzSeznamBesed s(seznam.data());
    for (int t = 0; t < 50; ++t) {
      const std::string b = Niz(5);
      for (bool brez : {false, true})
        ASSERT_EQ(s.Ujema(b.c_str(), b.size(), brez), PoVrsti(seznam, b, brez)) << b;
    }
  }
}

}  // namespace
