// Frame admission: the letters the state writes into the frame, the
// reflexive passive, the verb mode and the refusals.
#include <gtest/gtest.h>

#include <string>

#include "lang/parser/uporabaokvirja.h"
#include "lang/tests/support/okvirpomoc.h"

namespace {

// A frame string and a parse state go in, admission runs on them, and the tests read back the
// verdict, the letters written into the working frame, the running score change and the particle
// bits of the state. Nearly every test is a table of cases, and each row gets its own Sprejem,
// because admission changes the state it works on. The state has to be set through e before
// Sprejmi is called, since that call builds the object under test and runs it at once.
struct Sprejem {
  explicit Sprejem(const std::string &crke = "", int32_t jezik = TJT_JEZIK_SL) : e(4, jezik) {
    okvir = JzOkoljeOkvirja::Okvir(crke);
  }
  // Admission alone on the current state.
  bool Sprejmi() {
    // The pointers handed over here stay good for as long as u lives: e and okvir are declared
    // before u, so they are destroyed after it.
    u = std::make_unique<JzUporabaOkvirja>(e.o.a, e.stanje.get(), okvir.c_str(), 0);
    // Admission runs only when preparation succeeded. Both failures come back as false, so a
    // refused row does not tell which of the two steps refused.
    return u->Pripravi() && u->Sprejmi();
  }
  char Crka(int32_t k) const { return u->okvir_[4 + k]; }
  JzOkoljeOkvirja e;
  std::string okvir;
  std::unique_ptr<JzUporabaOkvirja> u;
};

// The state's letter is not always copied to place 15. For 'x' and 'y' the clause text decides:
// 'x' gives 'e' with NPD, POD or GPO but 'g' with PDO, and 'y' gives 'd' with NPD but 'f' with
// OSB. The letters 'b', 'c' and 'k' arrive unchanged, and 'b' and 'c' also cost 100000000.
TEST(UporabaOkvirjaSprejem, OpombaOsebka) {
  struct Primer {
    char opomba;
    const char *besedilo;
    char crka15;
    int64_t sprememba;
  } primeri[] = {
      {'x', "(-NPD:[0])", 'e', 0},          {'x', "(-POD:[0])", 'e', 0}, {'x', "(-GPO:[0])", 'e', 0},
      {'x', "(-PDO:[0])", 'g', 0},          {'y', "(-NPD:[0])", 'd', 0}, {'y', "(-OSB:[0])", 'f', 0},
      {'b', "(-OSB:[0])", 'b', -100000000}, {'c', "", 'c', -100000000},  {'k', "", 'k', 0},
  };
  for (const auto &p : primeri) {
    Sprejem t;
    t.e.Besedilo(p.besedilo);
    t.e.stanje->opombaOsebka = static_cast<uint8_t>(p.opomba);
    ASSERT_TRUE(t.Sprejmi()) << p.opomba << p.besedilo;
    EXPECT_EQ(t.Crka(15), p.crka15) << p.opomba << p.besedilo;
    EXPECT_EQ(t.u->sprememba, p.sprememba) << p.opomba;
  }
}

// Conjunction letters are mapped before they reach place 1: 'k' becomes 'd', 'x' and 'l' become
// 'r', 'o' stays. With 'g' and the relative letter 'a' the place gets 'v' when the frame leaves it
// open, while a frame that already asks for 'a' keeps it.
TEST(UporabaOkvirjaSprejem, VeznikInOdnosnaCrka) {
  struct Primer {
    char vez, povedek;
    const char *crke, *besedilo;
    bool sprejet;
    char crka1, crka2;
  } primeri[] = {
      {'k', 0, "", "", true, 'd', '-'},
      {'x', 0, "", "", true, 'r', '-'},
      {'l', 0, "", "", true, 'r', '-'},
      {'o', 0, "", "", true, 'o', '-'},
      {'d', 0, "", "(-VEZoda:[0])", true, 'd', 'a'},
      {'k', 0, "l", "", false, 0, 0},
      {'d', 'a', "", "", false, 0, 0},  // a relative letter with a conjunction
      {'g', 'a', "", "", true, 'v', '-'},
      {'g', 'a', "a", "", true, 'a', '-'},
  };
  for (const auto &p : primeri) {
    Sprejem t(p.crke);
    t.e.Besedilo(p.besedilo);
    t.e.stanje->crkaStavka = static_cast<uint8_t>(p.vez);
    t.e.stanje->crkaPovedka = static_cast<uint8_t>(p.povedek);
    ASSERT_EQ(t.Sprejmi(), p.sprejet) << p.vez << p.crke;
    if (!p.sprejet) continue;
    EXPECT_EQ(t.Crka(1), p.crka1) << p.vez << p.crke;
    EXPECT_EQ(t.Crka(2), p.crka2) << p.vez << p.crke;
  }
  // A 'v' in the frame does not refuse the conjunction; the pair is admitted at a cost of 1000000.
  Sprejem t("----v");
  t.e.stanje->crkaStavka = 'k';
  ASSERT_TRUE(t.Sprejmi());
  EXPECT_EQ(t.u->sprememba, -1000000);
}

// When admission turns the particle into a passive, four things change together: place 8 becomes
// 't', povratno becomes 1, GSE_E leaves the state and the score drops by 20. When the verb's list
// has flag 0x8 none of them may change.
TEST(UporabaOkvirjaSprejem, PovratniTrpnikInNacinGlagola) {
  struct Primer {
    uint8_t oblika;
    uint32_t zastavice1;
    const char *crke;
    bool sprejet;
    char crka8;
    int32_t nacin;
  } primeri[] = {
      {0, 0, "", true, 't', 1},        {'p', 0, "", true, 't', 2},  // a second verb's form: 'T', then 't'
      {0, 0x8, "", true, '-', 0},                                   // the verb takes the particle itself
      {0, 0, "-------t", false, 0, 0}, {0, 0, "lr", false, 0, 0},
  };
  for (const auto &p : primeri) {
    Sprejem t(p.crke);
    t.e.Seznam(0, p.zastavice1, {{1, 1}});
    // The second verb's list is there only in the row with a form letter; that row ends in verb
    // mode 2 instead of 1.
    if (p.oblika) t.e.Seznam(1, 0, {{14, 4}}, 2);
    t.e.stanje->cleni[CLEN_GSE] = GSE_E;
    t.e.stanje->sklon1 = t.e.stanje->sklon2 = p.oblika;
    ASSERT_EQ(t.Sprejmi(), p.sprejet) << int(p.oblika) << p.crke;
    if (!p.sprejet) continue;
    EXPECT_EQ(t.Crka(8), p.crka8) << int(p.oblika);
    EXPECT_EQ(t.u->nacinGlagola, p.nacin) << int(p.oblika);
    EXPECT_EQ(t.u->povratno, p.crka8 == '-' ? 0 : 1);
    EXPECT_EQ(t.e.stanje->cleni[CLEN_GSE] & GSE_E, p.crka8 == '-' ? GSE_E : 0);
    EXPECT_EQ(t.u->sprememba, p.crka8 == '-' ? 0 : -20);
  }
  // Not in another language.
  Sprejem t("", TJT_JEZIK_EN);
  // Same list and particle as the first row of the table, so the language alone keeps place 8
  // open.
  t.e.Seznam(0, 0, {{1, 1}});
  t.e.stanje->cleni[CLEN_GSE] = GSE_E;
  ASSERT_TRUE(t.Sprejmi());
  EXPECT_EQ(t.Crka(8), '-');
}

TEST(UporabaOkvirjaSprejem, Zavrnitve) {
  struct Primer {
    const char *ime, *crke;
    // A lambda without captures converts to this pointer type, so a row can carry its own change
    // to the state.
    void (*nastavi)(T_STANJE_ANALIZE &);
    bool sprejet;
  } primeri[] = {
      {"vbt", "v--b---t", [](T_STANJE_ANALIZE &) {}, false},
      {"vb", "v--b", [](T_STANJE_ANALIZE &) {}, true},
      {"povezava brez trpnika", "", [](T_STANJE_ANALIZE &s) { s.cleni[CLEN_POVEZAVA] = 3; }, false},
      {"povezava 4", "", [](T_STANJE_ANALIZE &s) { s.cleni[CLEN_POVEZAVA] = 4; }, true},
      {"oblika ni zahtevana", "",
       [](T_STANJE_ANALIZE &s) {
         s.sklon1 = 'p';
         s.sklon2 = 'r';
       },
       false},
      {"druga oblika", "", [](T_STANJE_ANALIZE &s) { s.sklon1b = 'p'; }, false},
      {"zahtevan clen", "", [](T_STANJE_ANALIZE &s) { s.zahtevaniCleni = 0x4; }, false},
      {"zahtevan clen je", "", [](T_STANJE_ANALIZE &s) { s.zahtevaniCleni = s.zastavice = 0x4; }, true},
      {"priredje", "", [](T_STANJE_ANALIZE &s) { s.sklonPriredja = 'r'; }, false},
      {"priredje *", "", [](T_STANJE_ANALIZE &s) { s.sklonPriredja = '*'; }, true},
      {"oseba P", "", [](T_STANJE_ANALIZE &s) { s.crke[3] = 'P'; }, false},
      {"srednji prvi", "", [](T_STANJE_ANALIZE &s) { s.crke[0] = 's', s.crke[3] = 'p', s.vrstaOsebka = 2; },
       false},
      {"0x80000", "", [](T_STANJE_ANALIZE &s) { s.zastavice = 0x80000; }, false},
      {"0x80000 zanikan", "", [](T_STANJE_ANALIZE &s) { s.zastavice = 0x90000; }, true},
      {"govor z vezljivostjo", "",
       [](T_STANJE_ANALIZE &s) { s.zastavice = STAVEK_GOVOR, s.zastaviceVezljivosti = 8; }, false},
      {"vez brez kopule", "", [](T_STANJE_ANALIZE &s) { s.zastavice = 0x1000; }, false},
      {"vez s kopulo", "", [](T_STANJE_ANALIZE &s) { s.zastavice = 0x1000, s.cleni[CLEN_VEZ] = 1; }, true},
      {"mesto d/i", "", [](T_STANJE_ANALIZE &s) { s.cleni[CLEN_MESTO_DI] = 0x41; }, false},
      {"mesto d/i v tipu 1", "",
       [](T_STANJE_ANALIZE &s) { s.cleni[CLEN_MESTO_DI] = 0x41, s.vrstaOsebka = 1; }, true},
      {"mesto d/i brez 0x40", "",
       [](T_STANJE_ANALIZE &s) { s.cleni[CLEN_MESTO_DI] = 0x01, s.vrstaOsebka = 1; }, false},
      {"mesto t brez oblike", "", [](T_STANJE_ANALIZE &s) { s.prislovnaMestaT[0] = 0x41; }, false},
  };
  // Several rows come in pairs that differ in one condition, which pins the refusal to it:
  // required member 0x4 is refused with empty flags and admitted once the flags hold 0x4 too.
  for (const auto &p : primeri) {
    Sprejem t(p.crke);
    p.nastavi(*t.e.stanje);
    EXPECT_EQ(t.Sprejmi(), p.sprejet) << p.ime;
  }
  // A slot t with a form letter costs 1e7.
  Sprejem t;
  // The same slot value as in the last refused row; setting both form letters to 'p' is what turns
  // the refusal into a cost.
  t.e.stanje->prislovnaMestaT[0] = 0x41;
  t.e.stanje->sklon1 = t.e.stanje->sklon2 = 'p';
  ASSERT_TRUE(t.Sprejmi());
  EXPECT_EQ(t.u->sprememba, -10000000);
}

}  // namespace
