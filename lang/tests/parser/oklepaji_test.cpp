// The short parenthesis test of bracket units.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "lang/parser/analiza1.h"
#include "lang/tests/support/enotepomoc.h"
#include "lang/tests/support/gradnikpovedi.h"
#include "lang/tests/support/testnazbirka.h"

namespace {

// A POU description with kind letter 22.
std::string Pou(char crka) { return "POU" + std::string(19, '-') + crka; }

// Bracket units on "(" and ")", a POU unit of letter 22 '-' on "-", and a
// two-word bracket unit on "[" "]".
class Okolje : public JzOkoljeEnot {
 public:
  Okolje()
      : JzOkoljeEnot({VzorecEnote(Pou('l'), {ElementBesedila("(")}),
                      VzorecEnote(Pou('z'), {ElementBesedila(")")}),
                      VzorecEnote(Pou('-'), {ElementBesedila("-")}),
                      VzorecEnote(Pou('l'), {ElementBesedila("["), ElementBesedila("]")})}) {}

  // The test of each bracket unit of the sentence, in order, as "position:result".
  std::vector<std::string> Oklepaji(const std::string &opis, int32_t jezik) {
    jedro->jezik = jezik;
    Poved(opis);
    std::vector<std::string> r;
    for (int32_t u = 0; u < jedro->steviloEnot; ++u)
      r.push_back(std::to_string(jedro->enote[u].zacetek) + ":" + std::to_string(jedro->JeKratekOklepaj(u)));
    return r;
  }
};

using Izidi = std::vector<std::string>;

TEST(ShortParenthesis, BracketsAroundAWordOrAConjunctionAndAWord) {
  struct Primer {
    const char *poved;
    int32_t jezik;
    Izidi izidi;
  };
  const Primer primeri[] = {
      // One lower-case word of more than one letter, a space after ")".
      {"lepo ( zelo ) je", TJT_JEZIK_SL, {"1:1", "3:1"}},
      {"lepo ( z ) je", TJT_JEZIK_SL, {"1:0", "3:0"}},
      {"lepo ( Zelo ) je", TJT_JEZIK_SL, {"1:0", "3:0"}},
      {"lepo ( &scaron;e ) je", TJT_JEZIK_SL, {"1:1", "3:1"}},
      {"lepo ( zelo ) ~je", TJT_JEZIK_SL, {"1:0", "3:0"}},
      // At the end of the text nothing follows the closing bracket.
      {"lepo ( zelo )", TJT_JEZIK_SL, {"1:0", "3:0"}},
      {"lepo ( zelo ) .", TJT_JEZIK_SL, {"1:1", "3:1"}},
      {"lepo ( zelo ~) ~.", TJT_JEZIK_SL, {"1:0", "3:0"}},
      // A conjunction and a word.
      {"lepo ( oziroma x ) je", TJT_JEZIK_SL, {"1:1", "4:1"}},
      {"lepo ( oziroma x ) je", TJT_JEZIK_HR, {"1:0", "4:0"}},
      {"lepo ( ali x ) je", TJT_JEZIK_SL, {"1:1", "4:1"}},
      {"lepo ( in x ) je", TJT_JEZIK_SL, {"1:1", "4:1"}},
      {"lepo ( in x ) je", TJT_JEZIK_EN, {"1:0", "4:0"}},
      {"lepo ( Ali x ) je", TJT_JEZIK_SL, {"1:0", "4:0"}},
      // "brez" only as seen from the closing bracket.
      {"lepo ( brez x ) je", TJT_JEZIK_SL, {"1:0", "4:1"}},
      {"nice ( or x ) is", TJT_JEZIK_EN, {"1:1", "4:1"}},
      {"nice ( and x ) is", TJT_JEZIK_EN, {"1:1", "4:1"}},
      {"nice ( oziroma x ) is", TJT_JEZIK_EN, {"1:0", "4:0"}},
      {"lepo ( zelo x ) je", TJT_JEZIK_SL, {"1:0", "4:0"}},
      {"lepo ( oziroma x y ) je", TJT_JEZIK_SL, {"1:0", "5:0"}},
      // Near the start of the record.
      {") je", TJT_JEZIK_SL, {"0:0"}},
      {"x ) je", TJT_JEZIK_SL, {"1:0"}},
      {"( ab ) je", TJT_JEZIK_SL, {"0:1", "2:1"}},
      {"in x ) je", TJT_JEZIK_SL, {"2:0"}},
      {"( in x ) je", TJT_JEZIK_SL, {"0:1", "3:1"}},
      // Too near the end for the words inside.
      {"lepo ( zelo", TJT_JEZIK_SL, {"1:0"}},
      {"lepo ( oziroma x", TJT_JEZIK_SL, {"1:0"}},
      // Units that are no brackets, and a bracket unit of two words.
      {"lepo - je", TJT_JEZIK_SL, {"1:1"}},
      {"lepo [ ] je", TJT_JEZIK_SL, {"1:0"}},
  };
  Okolje o;
  for (const Primer &p : primeri) {
    SCOPED_TRACE(testing::Message() << p.poved << " language " << p.jezik);
    EXPECT_EQ(o.Oklepaji(p.poved, p.jezik), p.izidi);
  }
}

TEST(ShortParenthesis, PositionsCountFromTheSentence) {
  Okolje o;
  // The second sentence of the record: its own words decide.
  o.gradnik = std::make_unique<JzGradnikPovedi>(o.zbirka);
  o.gradnik->Opis("( zelo ) x || lepo ( zelo ) je");
  JzPodatkiBesedila &zapis = o.gradnik->Zapis();
  o.jedro->vhod = &zapis;
  o.jedro->besediloKosa = o.gradnik->Besedilo();
  o.jedro->prvaBeseda = 4;
  o.jedro->steviloBesed = 5;
  PripraviEnote(*o.jedro);
  ASSERT_EQ(o.jedro->steviloEnot, 2);
  EXPECT_EQ(o.jedro->enote[0].zacetek, 1);
  EXPECT_EQ(o.jedro->JeKratekOklepaj(0), 1);
  EXPECT_EQ(o.jedro->JeKratekOklepaj(1), 1);
  // The sentence's last word is the bracket: nothing inside fits.
  o.jedro->steviloBesed = 3;
  EXPECT_EQ(o.jedro->JeKratekOklepaj(0), 0);
  // No such unit.
  EXPECT_EQ(o.jedro->JeKratekOklepaj(-1), 0);
  EXPECT_EQ(o.jedro->JeKratekOklepaj(2), 0);
}

}  // namespace
