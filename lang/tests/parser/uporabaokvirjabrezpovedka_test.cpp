// Clauses without a predicate verb: the frame's copy on the stack, the
// members numbered by their codes, the relative object and the refusals.
#include <gtest/gtest.h>

#include <string>

#include "lang/parser/uporabaokvirja.h"
#include "lang/tests/support/okvirpomoc.h"

namespace {

// Runs whole clauses that have no "(0PVD" member through Uporabi, which returns 1 when the clause
// is stored and 0 when it is refused. Each test sets the state and text on a fresh environment,
// calls Uporabi with a frame, then compares the stored text from Zapisano or the calls recorded by
// the scorer in o5. The frame's text comes first in the stored clause, so its letters sit at fixed
// places: the first at index 5, the second at index 6.
const std::string kOkvir = JzOkoljeOkvirja::Okvir("n");

// The digit replaces the member's '-' and depends on its code, not its place: "PR4" gets 2 and
// "PRI" gets 3 although both stand first. Two members may share a digit, as "PR4" and "PRD" do,
// and "LOCk" and "PDOc" keep their '-'.
TEST(UporabaOkvirjaBrezPovedka, StevilkeClenov) {
  struct Primer {
    const char *vhod, *izhod;
  } primeri[] = {
      {"(-OSB:[0]),(-PR3:[1])", "(1OSB:[0]),(3PR3:[1])"},
      {"(-PR4:[0]),(-PRD:[1]),(-VPRpd:[2])", "(2PR4:[0]),(2PRD:[1]),(3VPRpd:[2])"},
      {"(-PRI:[0]),(-LOCk:[1]),(-PDOc:[2])", "(3PRI:[0]),(-LOCk:[1]),(-PDOc:[2])"},
  };
  for (const auto &p : primeri) {
    JzOkoljeOkvirja e;
    e.stanje->vrstaOsebka = 1;
    e.Besedilo(p.vhod);
    ASSERT_EQ(e.Uporabi(kOkvir), 1) << p.vhod;
    EXPECT_EQ(e.Zapisano(), kOkvir + p.izhod + ")");
  }
}

// Each row carries one reason for refusal, either in the text or in the state that nastavi
// changes. "PR4" is accepted in StevilkeClenov, so in the last row it is the 0x8 that refuses it.
TEST(UporabaOkvirjaBrezPovedka, Zavrnitve) {
  struct Primer {
    const char *ime, *besedilo;
    void (*nastavi)(T_STANJE_ANALIZE &);
  } primeri[] = {
      {"oblika", "(-OSB:[0])", [](T_STANJE_ANALIZE &s) { s.sklon1 = s.sklon2 = 'p'; }},
      {"rodilnik", "(-PR2:[0])", [](T_STANJE_ANALIZE &) {}},
      {"govor", "(-GOV:[0])", [](T_STANJE_ANALIZE &) {}},
      {"pok", "(-POK:[0])", [](T_STANJE_ANALIZE &) {}},
      {"pdo l", "(-PDOl:[0])", [](T_STANJE_ANALIZE &) {}},
      {"pdo y", "(-PDOy:[0])", [](T_STANJE_ANALIZE &) {}},
      {"0x1", "(-OSB:[0])", [](T_STANJE_ANALIZE &s) { s.zastavice = 0x1; }},
      {"povedkove zastavice", "(-OSB:[0])", [](T_STANJE_ANALIZE &s) { s.stanje = 0x80; }},
      {"dve gse", "(-OSB:[0])", [](T_STANJE_ANALIZE &s) { s.cleni[CLEN_GSE] = GSE_E2; }},
      {"povezava 4", "(-OSB:[0])", [](T_STANJE_ANALIZE &s) { s.cleni[CLEN_POVEZAVA] = 4; }},
      {"pr4 z vezljivostjo", "(-PR4:[0])", [](T_STANJE_ANALIZE &s) { s.zastaviceVezljivosti = 0x8; }},
  };
  for (const auto &p : primeri) {
    JzOkoljeOkvirja e;
    e.stanje->vrstaOsebka = 1;
    e.Besedilo(p.besedilo);
    p.nastavi(*e.stanje);
    EXPECT_EQ(e.Uporabi(kOkvir), 0) << p.ime;
    // An empty call list shows that the refusal came before the scorer was asked, not from its
    // answer.
    EXPECT_TRUE(e.o5->klici.empty()) << p.ime;
  }
  // "PDO" 'y' is taken in the "dg" frame.
  JzOkoljeOkvirja e;
  e.stanje->vrstaOsebka = 1;
  e.Besedilo("(-PDOy:[0])");
  EXPECT_EQ(e.Uporabi(JzOkoljeOkvirja::Okvir("dg")), 1);
  EXPECT_EQ(e.Zapisano().substr(0, 7), "(-STAj-");  // "dg" becomes "j-"
}

// With clause letter 'r' exactly one object has to hold the relative pronoun, and its digit
// becomes the frame's second letter: "PR3" gives '3', while "PR4" gives '2' because that is its
// member digit. Two such objects or none refuse the clause.
TEST(UporabaOkvirjaBrezPovedka, OdnosniPredmet) {
  const char *kZaimek = "(-SFR:(-DSF:(-JED:(-OSZoemt:[0]))))";
  struct Primer {
    std::string besedilo;
    bool sprejet;
    char crka2;
  } primeri[] = {
      {std::string("(-PR3:") + kZaimek + ")", true, '3'},
      {std::string("(-PR4:") + kZaimek + ")", true, '2'},
      {std::string("(-PR3:") + kZaimek + "),(-PR4:" + kZaimek + ")", false, 0},
      {"(-PR3:(-SFR:[0]))", false, 0},  // a relative clause needs its letter
  };
  for (const auto &p : primeri) {
    JzOkoljeOkvirja e;
    e.stanje->vrstaOsebka = 1;
    e.stanje->crkaStavka = 'r';
    e.Besedilo(p.besedilo);
    ASSERT_EQ(e.Uporabi(kOkvir), p.sprejet ? 1 : 0) << p.besedilo;
    if (p.sprejet) {
      EXPECT_EQ(e.Zapisano()[6], p.crka2);
    }
  }
}

TEST(UporabaOkvirjaBrezPovedka, PomoznikInOdnosniDelezniki) {
  // Either field alone is enough to turn the sign of the frame from '-' into '='.
  for (int32_t polje : {CLEN_POMOZNI, CLEN_NEDOLOCNIK}) {
    JzOkoljeOkvirja e;
    e.stanje->vrstaOsebka = 1;
    e.stanje->cleni[polje] = 1;
    e.Besedilo("(-OSB:[0])");
    ASSERT_EQ(e.Uporabi(kOkvir), 1);
    EXPECT_EQ(e.Zapisano().substr(0, 5), "(=STA");
  }
  // A relative clause with an "a" participle costs.
  JzOkoljeOkvirja e;
  e.stanje->vrstaOsebka = 1;
  // The predicate letter 'a' together with the "VPRa" member rewrites the frame's first three
  // letters to "v-o".
  e.stanje->crkaPovedka = 'a';
  e.Besedilo("(-OSB:[0]),(*VPRa:[1])");
  ASSERT_EQ(e.Uporabi(kOkvir), 1);
  EXPECT_EQ(e.Zapisano().substr(0, 8), "(-STAv-o");
  EXPECT_EQ(e.o5->klici[0].ocena, -2001000);
}

}  // namespace
