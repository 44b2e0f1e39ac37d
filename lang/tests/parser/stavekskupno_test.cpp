// The steps every clause step shares: appends at the text limit, the
// previous clause's text and its take-over copy, the property-6 and stage
// steps.
#include "lang/parser/stavekskupno.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "lang/parser/sl/analizasl.h"
#include "lang/parser/stopnje.h"
#include "lang/tests/support/enotepomoc.h"
#include "lang/tests/support/stanjapomoc.h"
#include "lang/tests/support/stavekpomoc.h"
#include "lang/tests/support/zakljucekpomoc.h"

namespace {

class KorakStavka : public ::testing::Test {
 protected:
  void SetUp() override {
    SlovenskoJedro(o);
    o.Poved("lepo|Rsn je|Gvpste");
  }
  JzAnaliza1 &J() { return *o.jedro; }
  JzOkoljeEnot o;
};

TEST_F(KorakStavka, AppendsStopTheSearchAtTheTextLimit) {
  auto s = NovoStanjeStavka(J());
  JzKorakStavka e(J(), *s);
  s->dolzinaBesedila = JzKorakStavka::kMeja - 1;
  EXPECT_TRUE(e.Dodaj('x'));
  EXPECT_EQ(J().prekoracitev, 0);
  EXPECT_FALSE(e.Dodaj('y'));
  EXPECT_EQ(J().prekoracitev, 1);
  EXPECT_EQ(s->dolzinaBesedila, JzKorakStavka::kMeja);
  // The separator only between nodes; a missing letter is written open.
  s->dolzinaBesedila = 0;
  EXPECT_TRUE(e.Locilo());
  EXPECT_EQ(s->dolzinaBesedila, 0u);
  EXPECT_TRUE(e.Dodaj('\0') && e.Locilo());
  EXPECT_EQ(Besedilo(*s), "-,");
}

TEST_F(KorakStavka, PreviousClauseTextMustLieInAClauseText) {
  auto s = NovoStanjeStavka(J());
  JzKorakStavka e(J(), *s);
  T_ZADRZANI_STAVEK prejsnji{};
  s->zadrzaniStavek = &prejsnji;
  char tuj[] = "(-VEZod:)";
  prejsnji.veznik = tuj + 2;
  EXPECT_EQ(e.PrejsnjeBesedilo(), nullptr);
  std::strcpy(J().besediloKandidatov, "(-VEZod:)");
  // No room for the node's "(" and sign before it.
  prejsnji.veznik = J().besediloKandidatov + 1;
  EXPECT_EQ(e.PrejsnjeBesedilo(), nullptr);
  prejsnji.veznik = J().besediloKandidatov + 2;
  EXPECT_EQ(e.PrejsnjeBesedilo(), J().besediloKandidatov + 2);
  EXPECT_EQ(e.PrejsnjiZnak(4), 'd');
  EXPECT_EQ(e.PrejsnjiZnak(7), 0);
  // A text with no end inside its buffer is none.
  T_OKVIR_STAVKA &okvir = J().okvirji[3];
  std::memset(okvir.besedilo, 'x', sizeof okvir.besedilo);
  prejsnji.veznik = okvir.besedilo + 2;
  EXPECT_EQ(e.PrejsnjeBesedilo(), nullptr);
  okvir.besedilo[sizeof okvir.besedilo - 1] = 0;
  EXPECT_NE(e.PrejsnjeBesedilo(), nullptr);
}

TEST_F(KorakStavka, TakeOverCopy) {
  auto s = NovoStanjeStavka(J());
  JzKorakStavka e(J(), *s);
  T_ZADRZANI_STAVEK prejsnji{};
  s->zadrzaniStavek = &prejsnji;
  struct Primer {
    const char *prejsnje;
    bool crtice;
    const char *kopija;  // null: refused
  } primeri[] = {
      {"(*VEZod:(0GGL:{x}[3])),(-Y:)", true, "(-VEZod:(-GGL:{x}[/]))"},
      {"(*VEZod:(0GGL:{x}[3])),(-Y:)", false, "(-VEZod:(0GGL:{x}[/]))"},
      {"(-VEZod:[12,13])", false, "(-VEZod:[/])"},
      {"(-V)", false, "(-V)"},
      {"(-)", false, nullptr},
      {"(-VEZod:[12", false, "(-VEZod:[/])"},
  };
  for (const Primer &p : primeri) {
    std::memset(J().besediloKandidatov, 0, 64);
    std::strcpy(J().besediloKandidatov, p.prejsnje);
    prejsnji.veznik = J().besediloKandidatov + 2;
    s->dolzinaBesedila = 0;
    EXPECT_EQ(e.Prevzemi(p.crtice), p.kopija != nullptr) << p.prejsnje;
    if (p.kopija) {
      EXPECT_EQ(Besedilo(*s), p.kopija) << p.prejsnje;
    }
  }
  // The copy may come from this clause's own text behind its length.
  s->dolzinaBesedila = 0;
  DodajBesediloStavka(*s, "(-A:)");
  std::strcpy(s->besedilo + 5, "(-VEZod:)");
  prejsnji.veznik = s->besedilo + 7;
  EXPECT_TRUE(e.Prevzemi(false));
  EXPECT_EQ(Besedilo(*s), "(-A:)(-VEZod:)");
}

TEST_F(KorakStavka, PropertySixAndStageSteps) {
  auto s = NovoStanjeStavka(J());
  JzKorakStavka e(J(), *s);
  // Slovenian has no property 6: nothing changes.
  s->stanjeLastnosti6 = 2;
  EXPECT_TRUE(e.Lastnost6());
  EXPECT_EQ(s->stanjeLastnosti6, 2);
  // Without a stage the step changes nothing; 200 and 201 are no stage.
  for (uint8_t t : {0, 200, 201}) {
    s->tipStavka = t;
    EXPECT_TRUE(e.Stopnja(STOPNJA_STOLPEC_IGP_T));
    EXPECT_EQ(s->tipStavka, t);
    EXPECT_FALSE(e.Stolpec(STOPNJA_STOLPEC_IGP_T));
  }
  s->tipStavka = 1;
  ASSERT_TRUE(e.Stolpec(STOPNJA_STOLPEC_IGP_T));
  EXPECT_TRUE(e.Stopnja(STOPNJA_STOLPEC_IGP_T));
  EXPECT_EQ(s->tipStavka, VrsticaStopnje(1)[STOPNJA_STOLPEC_IGP_T]);
  // A column that leads nowhere refuses.
  s->tipStavka = 1;
  EXPECT_FALSE(e.Stopnja(STOPNJA_ZADNJI_STOLPEC));
}

// A variant with language property 6.
class JzLastnost6 : public JzAnalizaSL {
 public:
  using JzAnalizaSL::JzAnalizaSL;
  int32_t VrniLastnostJezika(int32_t n) override { return n == 6 ? 1 : JzAnalizaSL::VrniLastnostJezika(n); }
};

TEST_F(KorakStavka, PropertySixMarksTheClauseOnce) {
  o.jedro = std::make_unique<JzLastnost6>(&o.zbirka);
  o.Poved("lepo|Rsn ( zelo|Rsn ) je|Gvpste");
  auto s = NovoStanjeStavka(J());
  JzKorakStavka e(J(), *s);
  const uint8_t prej[] = {0, 1, 2}, potem[] = {1, 1, 2};
  const bool sprejet[] = {true, true, false};
  for (int k = 0; k < 3; ++k) {
    s->stanjeLastnosti6 = prej[k];
    EXPECT_EQ(e.Lastnost6(), sprejet[k]) << k;
    EXPECT_EQ(s->stanjeLastnosti6, potem[k]) << k;
  }
}

}  // namespace
