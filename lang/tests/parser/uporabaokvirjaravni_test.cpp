// Predicate clauses: members bound level by level to their verbs' lists,
// the level checks, the opened levels and the stored clause.
#include <gtest/gtest.h>

#include <string>

#include "lang/parser/uporabaokvirja.h"
#include "lang/tests/support/okvirpomoc.h"

namespace {

// Runs clauses with a predicate verb through Uporabi, which returns 2 when the clause is stored
// and 0 when it is refused. Seznam gives a level its verb's list of arguments, where the first
// number is the argument's kind and the second the digit written on the member that fills it.
// Members are matched to these arguments level by level, a non-finite predicate opening a further
// level as a nested "DST" node, and the result then goes to the scorer. Tests read the text from
// Zapisano and the score from o5->klici, so lists, flags and text must be set before Uporabi.
const std::string kOkvir = JzOkoljeOkvirja::Okvir("n");
const char *kOsebek = "(-OSB:(-SFR:[0]))";
const char *kPovedek = "(0PVD:(-GGL:[1]))";

// Joins members with commas, putting none before the first. It takes a braced list, so tests that
// keep their members in a vector join them in a loop of their own.
std::string Clani(std::initializer_list<std::string> c) {
  std::string t;
  for (const auto &x : c) t += (t.empty() ? "" : ",") + x;
  return t;
}

TEST(UporabaOkvirjaRavni, OsebekInPredmet) {
  JzOkoljeOkvirja e;
  e.stanje->vrstaOsebka = 1;
  e.Besedilo(Clani({kOsebek, kPovedek, "(-PR4:(-SFR:[2]))"}));
  // Kind 1 takes the subject and kind 5 the accusative object, so "-OSB" becomes "1OSB" and "-PR4"
  // becomes "2PR4". The predicate keeps its '0'.
  e.Seznam(0, 0, {{1, 1}, {5, 2}});
  ASSERT_EQ(e.Uporabi(kOkvir), 2);
  ASSERT_EQ(e.o5->klici.size(), 1u);
  EXPECT_EQ(e.o5->klici[0].besedilo, kOkvir + "(1OSB:(-SFR:[0])),(0PVD:(-GGL:[1])),(2PR4:(-SFR:[2])))");
  EXPECT_EQ(e.o5->klici[0].mesto, 1);
  // Refused by the scorer: 0, not 2.
  JzOkoljeOkvirja z;
  z.stanje->vrstaOsebka = 1;
  z.Besedilo(Clani({kOsebek, kPovedek, "(-PR4:(-SFR:[2]))"}));
  z.Seznam(0, 0, {{1, 1}, {5, 2}});
  // This 2 is the scorer's answer and has to end as a refusal; it must not be confused with the 2
  // that Uporabi returns for a stored clause.
  z.o5->rezultat = 2;
  EXPECT_EQ(z.Uporabi(kOkvir), 0);
}

// An object needs a free argument of its kind, and an argument serves one member, so two "PR3" on
// a single kind 4 fail. An argument left open refuses the clause unless its flag 0x1 makes it
// optional. The adverbial "PDOc" passes with or without an argument.
TEST(UporabaOkvirjaRavni, ArgumentiRavni) {
  struct Primer {
    const char *ime;
    std::vector<std::string> clani;
    std::vector<T_ARGUMENT> seznam;
    bool sprejet;
  } primeri[] = {
      {"predmet brez argumenta", {kOsebek, kPovedek, "(-PR4:[2])"}, {{1, 1}}, false},
      {"obvezen ostane", {kOsebek, kPovedek}, {{1, 1}, {4, 3}}, false},
      {"neobvezen ostane", {kOsebek, kPovedek}, {{1, 1}, {4, 3, 0x1}}, true},
      {"dvakrat", {kOsebek, kPovedek, "(-PR3:[2])", "(-PR3:[3])"}, {{1, 1}, {4, 3}}, false},
      {"prislov ostane nevezan", {kOsebek, kPovedek, "(-PDOc:[2])"}, {{1, 1}}, true},
      {"prislov na 11", {kOsebek, kPovedek, "(-PDOc:[2])"}, {{1, 1}, {11, 4}}, true},
      {"pr2 rodilnik", {kOsebek, kPovedek, "(-PR2:[2])"}, {{1, 1}, {3, 2}}, true},
  };
  for (const auto &p : primeri) {
    JzOkoljeOkvirja e;
    e.stanje->vrstaOsebka = 1;
    std::string t;
    for (const auto &c : p.clani) t += (t.empty() ? "" : ",") + c;
    e.Besedilo(t);
    e.Seznam(0, 0, p.seznam);
    EXPECT_EQ(e.Uporabi(kOkvir), p.sprejet ? 2 : 0) << p.ime;
  }
}

// With 'v' as the frame's fifth letter, an argument that no member fills gets an empty "ZBR"
// member in place of a refusal, at a cost of 1000000. It carries the argument's digit, here 2, and
// lastnost13 chooses between the codes "PR4" and "PRD".
TEST(UporabaOkvirjaRavni, NadomestniClen) {
  for (int32_t lastnost13 : {1, 0}) {
    JzOkoljeOkvirja e;
    e.o.a.lastnost13 = lastnost13;
    e.stanje->vrstaOsebka = 1;
    e.Besedilo(Clani({kOsebek, kPovedek}));
    e.Seznam(0, 0, {{1, 1}, {5, 2}});
    ASSERT_EQ(e.Uporabi(JzOkoljeOkvirja::Okvir("n---v")), 2);
    EXPECT_EQ(e.Zapisano(), JzOkoljeOkvirja::Okvir("n---v") + "(1OSB:(-SFR:[0])),(0PVD:(-GGL:[1])),(2" +
                                (lastnost13 ? "PR4" : "PRD") + ":(-ZBR:())))");
    EXPECT_EQ(e.o5->klici[0].ocena, -1000000);
  }
  // Without letter 5 'v' or a "PDOk"/"PDO?" member, the open argument refuses.
  JzOkoljeOkvirja e;
  e.stanje->vrstaOsebka = 1;
  e.Besedilo(Clani({kOsebek, kPovedek}));
  e.Seznam(0, 0, {{1, 1}, {5, 2}});
  EXPECT_EQ(e.Uporabi(kOkvir), 0);
}

// Two arguments may give the same digit only to members that agree. Both subjects "NOZnemt" pass,
// "NOZnedt" differs in one letter and fails, and an object cannot share digit 1 with the subject.
TEST(UporabaOkvirjaRavni, SkupnaStevka) {
  const std::string a = "(-OSB:(-SFR:(-DSF:(-JED:(-NOZnemt:[0])))))";
  const std::string b = "(-OSB:(-SFR:(-DSF:(-JED:(-NOZnemt:[2])))))";
  const std::string c = "(-OSB:(-SFR:(-DSF:(-JED:(-NOZnedt:[2])))))";
  struct Primer {
    std::string drugi;
    std::vector<T_ARGUMENT> seznam;
    bool sprejet;
  } primeri[] = {
      {b, {{1, 1}, {1, 1}}, true},
      {c, {{1, 1}, {1, 1}}, false},
      {"(-PR4:(-SFR:[2]))", {{1, 1}, {5, 1}}, false},
  };
  for (const auto &p : primeri) {
    JzOkoljeOkvirja e;
    e.stanje->vrstaOsebka = 1;
    e.Besedilo(Clani({a, kPovedek, p.drugi}));
    e.Seznam(0, 0, p.seznam);
    EXPECT_EQ(e.Uporabi(kOkvir), p.sprejet ? 2 : 0) << p.drugi;
  }
}

TEST(UporabaOkvirjaRavni, OdprteRavni) {
  // One level: the infinitive takes the object.
  {
    JzOkoljeOkvirja e;
    e.stanje->vrstaOsebka = 1;
    e.stanje->sklon1 = e.stanje->sklon2 = 'n';
    e.Besedilo(Clani({kOsebek, kPovedek, "(-NPD:(-GND:[2]))", "(-PR4:(-SFR:[3]))"}));
    // Kind 14 is the argument that the infinitive fills: its digit 4 heads the "DST" node. The
    // subject moves into that node as well and is bound there by the list of level 1, so it no
    // longer stands before the finite verb.
    e.Seznam(0, 0, {{1, 1}, {14, 4}});
    e.Seznam(1, 0, {{1, 1}, {5, 2}}, 3);
    ASSERT_EQ(e.Uporabi(kOkvir), 2);
    EXPECT_EQ(e.Zapisano(), kOkvir +
                                "(0PVD:(-GGL:[1])),(4DST-tv--:(1OSB:(-SFR:[0])),(0NPD:(-GND:[2])),"
                                "(2PR4:(-SFR:[3]))))");
  }
  // Two levels: three closing brackets.
  {
    JzOkoljeOkvirja e;
    e.stanje->vrstaOsebka = 1;
    e.stanje->sklon1 = e.stanje->sklon2 = 'n';
    // The second pair of letters is set beside the first because this clause opens two levels.
    e.stanje->sklon1b = e.stanje->sklon2b = 'n';
    e.Besedilo(Clani({kOsebek, kPovedek, "(-NPD:(-GND:[2]))", "(-NPD:(-GND:[3]))", "(-PR4:(-SFR:[4]))"}));
    e.Seznam(0, 0, {{1, 1}, {14, 4}});
    e.Seznam(1, 0, {{1, 1}, {14, 5}}, 3);
    e.Seznam(2, 0, {{1, 1}, {5, 2}}, 4);
    ASSERT_EQ(e.Uporabi(kOkvir), 2);
    // The node of the second level sits inside that of the first. After the last member one
    // bracket closes "5DST", one "4DST" and one the frame.
    EXPECT_EQ(e.Zapisano(), kOkvir +
                                "(0PVD:(-GGL:[1])),(4DST-tv--:(0NPD:(-GND:[2])),(5DST-tv--:"
                                "(1OSB:(-SFR:[0])),(0NPD:(-GND:[3])),(2PR4:(-SFR:[4])))))");
  }
  // A second verb without a list takes the default one.
  {
    JzOkoljeOkvirja e;
    e.stanje->vrstaOsebka = 1;
    e.stanje->sklon1 = e.stanje->sklon2 = 'n';
    e.Besedilo(Clani({kOsebek, kPovedek, "(-NPD:(-GND:[2]))", "(-PR3:(-SFR:[3]))"}));
    e.Seznam(0, 0, {{1, 1}, {14, 4}});
    const std::string okvir = kOkvir;
    // The steps are called one by one, in the order they depend on, so that u is still alive when
    // its scratch list is read below; Uporabi would leave nothing to inspect.
    JzUporabaOkvirja u(e.o.a, e.stanje.get(), okvir.c_str(), 0);
    ASSERT_TRUE(u.Pripravi() && u.Sprejmi() && u.PripraviBesedilo() && u.PostaviNaSklad());
    ASSERT_EQ(u.ObdelajRavni(), 2);
    EXPECT_NE(e.Zapisano().find("(3PR3:"), std::string::npos);
    EXPECT_TRUE(e.stanje->zastaviceVezljivosti & 0x80);
    const T_PoDaTkIpReDlOgE &p = *u.zacasni;
    // The default list reads as pairs across the two byte arrays: kinds 1, 4, 5 with digits 1, 3,
    // 2. That is why "PR3", which needs kind 4, is written as "3PR3". Kind 5 stays unfilled here
    // and the clause is still accepted.
    EXPECT_EQ(p.prvaVrednost, 0x40);
    ASSERT_EQ(p.stevilo, 3);
    EXPECT_EQ(std::string(reinterpret_cast<const char *>(p.drugiBajti), 3), std::string("\1\4\5"));
    EXPECT_EQ(std::string(reinterpret_cast<const char *>(p.prviBajti), 3), std::string("\1\3\2"));
  }
  // After the call no state points to the call's scratch list.
  {
    JzOkoljeOkvirja e;
    e.stanje->vrstaOsebka = 1;
    e.Besedilo(Clani({kOsebek, kPovedek}));
    e.Seznam(0, 0, {{1, 1}, {5, 2}});
    // With 't' as the frame's eighth letter the subject is bound to the accusative argument and
    // gets its digit, 2 instead of 1.
    ASSERT_EQ(e.Uporabi(JzOkoljeOkvirja::Okvir("n------t")), 2);
    EXPECT_EQ(e.Zapisano(), JzOkoljeOkvirja::Okvir("n------t") + "(2OSB:(-SFR:[0])),(0PVD:(-GGL:[1])))");
    // Both the caller's state and the copy in the stored candidate outlive the call, so each must
    // point back to the sentence's own list.
    EXPECT_EQ(e.stanje->podrocja[0], &e.o.a.delovnaPoved->podrocjaStavka[0]);
    EXPECT_EQ(e.o.a.okvirji[0].stanje.podrocja[0], &e.o.a.delovnaPoved->podrocjaStavka[0]);
  }
  // A level's predicate needs a free verb argument.
  {
    JzOkoljeOkvirja e;
    e.stanje->vrstaOsebka = 1;
    e.Besedilo(Clani({kOsebek, kPovedek, "(-NPD:(-GND:[2]))"}));
    e.Seznam(0, 0, {{1, 1}});
    EXPECT_EQ(e.Uporabi(kOkvir), 0);
    // The refusal also sets this flag, which tells the missing verb argument from a plain 0.
    EXPECT_EQ(e.o.a.zastavicaOkvirja, 1);
  }
}

// Where two objects both hold the relative pronoun, the clause is stored twice, once with each
// object's digit as the frame's second letter: '2' for "PR4" and '3' for "PR3". Without a
// predicate the same doubling is refused.
TEST(UporabaOkvirjaRavni, OdnosnaPodvojitev) {
  const char *kZaimek = "(-SFR:(-DSF:(-JED:(-OSZoemt:[2]))))";
  JzOkoljeOkvirja e;
  e.stanje->vrstaOsebka = 1;
  e.stanje->crkaStavka = 'r';
  e.Besedilo(Clani(
      {kOsebek, kPovedek, std::string("(-PR4:") + kZaimek + ")", std::string("(-PR3:") + kZaimek + ")"}));
  e.Seznam(0, 0, {{1, 1}, {5, 2}, {4, 3}});
  ASSERT_EQ(e.Uporabi(kOkvir), 2);
  ASSERT_EQ(e.o5->klici.size(), 2u);
  EXPECT_EQ(e.o5->klici[0].besedilo.substr(0, 7), "(-STAr2");
  EXPECT_EQ(e.o5->klici[1].besedilo.substr(0, 7), "(-STAr3");
  EXPECT_EQ(e.o.a.steviloOkvirjev, 2);
  // A second object that is no pronoun: one candidate.
  JzOkoljeOkvirja f;
  f.stanje->vrstaOsebka = 1;
  f.stanje->crkaStavka = 'r';
  f.Besedilo(Clani({kOsebek, kPovedek, std::string("(-PR4:") + kZaimek + ")", "(-PR3:(-SFR:[3]))"}));
  f.Seznam(0, 0, {{1, 1}, {5, 2}, {4, 3}});
  ASSERT_EQ(f.Uporabi(kOkvir), 2);
  // Uporabi returns 2 for one candidate as well as for two, so only the number of scorer calls
  // tells them apart.
  EXPECT_EQ(f.o5->klici.size(), 1u);
}

// Besides the digit, "PDO?" has its letter changed to 'j' and its colon replaced: ';' for a
// required argument, which earns 100000, and '?' for an optional one with flag 0x1, which earns
// nothing.
TEST(UporabaOkvirjaRavni, Prislovi) {
  struct Primer {
    const char *clen;
    std::vector<T_ARGUMENT> seznam;
    const char *izhod;
    int64_t ocena;
  } primeri[] = {
      {"(-PDO?:[2])", {{1, 1}, {22, 4}}, "(4PDOj;[2])", 100000},
      {"(-PDO?:[2])", {{1, 1}, {22, 4, 0x1}}, "(4PDOj?[2])", 0},
      {"(-PDOk:[2])", {{1, 1}, {40, 4}}, "(4PDOk:[2])", 100000},
      {"(-PDOc:[2])", {{1, 1}, {11, 4}}, "(4PDOc:[2])", 0},
  };
  for (const auto &p : primeri) {
    JzOkoljeOkvirja e;
    e.stanje->vrstaOsebka = 1;
    e.Besedilo(Clani({kOsebek, kPovedek, p.clen}));
    e.Seznam(0, 0, p.seznam);
    ASSERT_EQ(e.Uporabi(kOkvir), 2) << p.clen;
    const std::string t = e.Zapisano();
    EXPECT_NE(t.find(p.izhod), std::string::npos) << t;
    EXPECT_EQ(e.o5->klici[0].ocena, p.ocena) << p.clen;
  }
}

}  // namespace

namespace {

// The sign after the code records how a member was bound. In a negated clause an accusative object
// is marked "2PR4;" and costs 10000, but with flag 0x40 it keeps the colon and costs nothing. An
// "ODVp" clause on kind 28 is also recoded from "PR4" to "GOV" and earns 210000000, against
// 200000000 on kind 31.
TEST(UporabaOkvirjaRavni, Razvrstitev) {
  struct Primer {
    const char *ime;
    uint32_t zastavice;
    const char *clen;
    std::vector<T_ARGUMENT> seznam;
    const char *izhod;
    int64_t ocena;
  } primeri[] = {
      // A negated clause's genitive object fills the accusative argument
      // unless a genitive one is free.
      {"zanikani rodilnik", STAVEK_ZANIKAN, "(-PR2:(-SFR:[2]))", {{1, 1}, {5, 2}}, "(2PR2:", 0},
      {"prost rodilnik", STAVEK_ZANIKAN, "(-PR2:(-SFR:[2]))", {{1, 1}, {5, 2, 0x1}, {3, 3}}, "(3PR2:", 0},
      {"rodilnik", 0, "(-PR2:(-SFR:[2]))", {{1, 1}, {3, 3}}, "(3PR2:", 0},
      {"zanikani tozilnik", STAVEK_ZANIKAN, "(-PR4:(-SFR:[2]))", {{1, 1}, {5, 2}}, "(2PR4;", -10000},
      {"tozilnik 0x40", STAVEK_ZANIKAN | 0x40, "(-PR4:(-SFR:[2]))", {{1, 1}, {5, 2}}, "(2PR4:", 0},
      {"odvisnik p", 0, "(-PR4:(-ODVp:[2]))", {{1, 1}, {31, 2}}, "(2PR4:", 200000000},
      {"odvisnik v", 0, "(-PR4:(-ODVv:[2]))", {{1, 1}, {31, 2}}, "(2PR4:", -10000000},
      {"odvisnik p na 28", 0, "(-PR4:(-ODVp:[2]))", {{1, 1}, {28, 2}}, "(2GOV:", 210000000},
      {"pdl", 0, "(-PDL:(-SFR:[2]))", {{1, 1}, {21, 5}}, "(5PDL:", 0},
      {"pod", 0, "(-POD:(-SFR:[2]))", {{1, 1}, {19, 6}}, "(6POD:", 0},
      {"pok", 0, "(-POK:(-SFR:[2]))", {{1, 1}, {43, 7}}, "(7POK:", 0},
      {"vez od", 0, "(-VEZodc:[2])", {{1, 1}, {25, 8}}, "(8VEZodc:", 100000},
  };
  for (const auto &p : primeri) {
    JzOkoljeOkvirja e;
    e.stanje->vrstaOsebka = 1;
    e.stanje->zastavice = p.zastavice;
    e.Besedilo(Clani({kOsebek, kPovedek, p.clen}));
    e.Seznam(0, 0, p.seznam);
    ASSERT_EQ(e.Uporabi(kOkvir), 2) << p.ime;
    EXPECT_NE(e.Zapisano().find(p.izhod), std::string::npos) << p.ime << ": " << e.Zapisano();
    EXPECT_EQ(e.o5->klici[0].ocena, p.ocena) << p.ime;
  }
  // The "ls" frame takes no accusative object; a "PR4" without an
  // accusative argument is refused.
  for (const char *crke : {"ls", "n"}) {
    JzOkoljeOkvirja e;
    e.stanje->vrstaOsebka = 1;
    e.Besedilo(Clani({kOsebek, kPovedek, "(-PR4:(-SFR:[2]))"}));
    // The "ls" case has the accusative argument, so only the frame can refuse it; the "n" case has
    // the dative kind 4 instead, so only the missing argument can.
    e.Seznam(0, 0, {{1, 1}, {std::string(crke) == "ls" ? 5 : 4, 2}});
    EXPECT_EQ(e.Uporabi(JzOkoljeOkvirja::Okvir(crke)), 0) << crke;
  }
}

TEST(UporabaOkvirjaRavni, OsebekPoMestuDI) {
  // The d/i slot constrains the subject: gender 'z' (2), number 'e' (4).
  struct Primer {
    const char *osebek;
    int32_t izid;
  } primeri[] = {
      {"(-OSB:(-SFR:(-DSF:(-JED:(-NOZnezt:[0])))))", 2},
      {"(-OSB:(-SFR:(-DSF:(-JED:(-NOZnemt:[0])))))", 0},
  };
  for (const auto &p : primeri) {
    JzOkoljeOkvirja e;
    e.stanje->vrstaOsebka = 1;
    // The slot holds 0x46. The first subject has 'e' and 'z' and fits; the second has the right
    // number but gender 'm', and its refusal leaves the clause unstored.
    e.stanje->cleni[CLEN_MESTO_DI] = 0x40 | 0x2 | 0x4;
    e.Besedilo(Clani({p.osebek, kPovedek}));
    e.Seznam(0, 0, {{1, 1}});
    EXPECT_EQ(e.Uporabi(kOkvir), p.izid) << p.osebek;
  }
}

}  // namespace

namespace {

// The reference (@0) names the first candidate clause, and zacetek is the zero-based index of the
// word where it starts. An "ODVv" clause costs 10000000 as it does in Razvrstitev, which is all
// that "da" costs; starting with "kdo" brings the total to 90000000 and with "&ccaron;e" to
// 20000000.
TEST(UporabaOkvirjaRavni, VprasalniOdvisnik) {
  struct Primer {
    const char *besede;
    int32_t zacetek;
    int64_t ocena;
  } primeri[] = {
      {"Vem kdo pride", 1, -40000000 - 50000000},
      {"Vem recimo kdo", 2, -10000000},
      {"Vem &ccaron;e pride", 1, -20000000},
      {"Vem da pride", 1, -10000000},
  };
  for (const auto &p : primeri) {
    JzOkoljeOkvirja e;
    e.Besede(p.besede, {p.zacetek});
    e.stanje->vrstaOsebka = 1;
    e.Besedilo(Clani({kOsebek, kPovedek, "(-PR4:(-ODVv:(@0)))"}));
    e.Seznam(0, 0, {{1, 1}, {31, 2}});
    ASSERT_EQ(e.Uporabi(kOkvir), 2) << p.besede;
    EXPECT_EQ(e.o5->klici[0].ocena, p.ocena) << p.besede;
  }
  // A clause reference past the candidates reads no word.
  JzOkoljeOkvirja e;
  // The sentence and start are those of the dearest row above, so the plain cost of 10000000 shows
  // that "kdo" was not looked up through the reference @5.
  e.Besede("Vem kdo pride", {1});
  e.stanje->vrstaOsebka = 1;
  e.Besedilo(Clani({kOsebek, kPovedek, "(-PR4:(-ODVv:(@5)))"}));
  e.Seznam(0, 0, {{1, 1}, {31, 2}});
  ASSERT_EQ(e.Uporabi(kOkvir), 2);
  EXPECT_EQ(e.o5->klici[0].ocena, -10000000);
}

}  // namespace

namespace {

TEST(UporabaOkvirjaRavni, AlbanskiDajalnikPoMestu) {
  // Slot d/i asks for a plural: a singular dative is marked on the "OPR"
  // node and costs 1e9; without that node the argument does not take it.
  struct Primer {
    const char *opr;
    int32_t izid;
    const char *izhod;
  } primeri[] = {
      {",(*OPRd:[3])", 2, "(*OPRd![3])"},
      {"", 0, nullptr},
  };
  for (const auto &p : primeri) {
    // The second argument is the language; the rule tested here is run with language 10 and not
    // with the default.
    JzOkoljeOkvirja e(4, 10);
    e.stanje->vrstaOsebka = 1;
    e.stanje->zastavice = 0x4;
    e.stanje->cleni[CLEN_MESTO_DI] = 0x40 | 0x0c;
    // The extra node brings its own leading comma, so the empty string leaves the clause well
    // formed.
    e.Besedilo(Clani({kOsebek, kPovedek, "(-PR3:(-SFR:(-DSF:(-JED:(-NOZnezt:[2])))))"}) + p.opr);
    e.Seznam(0, 0, {{1, 1}, {4, 3}});
    ASSERT_EQ(e.Uporabi(kOkvir), p.izid);
    if (p.izhod) {
      EXPECT_NE(e.Zapisano().find(p.izhod), std::string::npos) << e.Zapisano();
      EXPECT_EQ(e.o5->klici[0].ocena, -1000000000);
    }
  }
}

}  // namespace

namespace {

// The infinitive's list has flag 0x20 and no subject argument, so the subject stays with the
// finite verb and only the object goes into the "DST" node. The clause is accepted only with
// lastnosti[2] set.
TEST(UporabaOkvirjaRavni, Lastnost2KoncaHojoPriNedolocniku) {
  for (int32_t lastnost2 : {0, 1}) {
    JzOkoljeOkvirja e;
    e.o.a.lastnosti[2] = lastnost2;
    e.stanje->vrstaOsebka = 1;
    e.Besedilo(Clani({kOsebek, kPovedek, "(-PVD:(-GNDn:{3c;1}[2]))", "(-PR4:(-SFR:[3]))"}));
    e.Seznam(0, 0, {{1, 1}, {14, 4}});
    e.Seznam(1, 0x20, {{5, 2}}, 3);
    ASSERT_EQ(e.Uporabi(kOkvir), lastnost2 ? 2 : 0);
    if (lastnost2) {
      EXPECT_EQ(e.Zapisano(), kOkvir +
                                  "(1OSB:(-SFR:[0])),(0PVD:(-GGL:[1])),(4DST-tv--:(0PVD:(-GNDn:{3c;1}[2])),"
                                  "(2PR4:(-SFR:[3]))))");
    }
  }
  // A member left before the predicate must be empty or a participle.
  for (const char *prd : {"(-PRD:(-ZBR:[4]))", "(-PRD:(-SFR:[4]))"}) {
    JzOkoljeOkvirja e;
    e.o.a.lastnosti[2] = 1;
    e.stanje->vrstaOsebka = 1;
    e.stanje->sklon1 = e.stanje->sklon2 = 'n';
    e.Besedilo(Clani({kOsebek, prd, kPovedek, "(-PVD:(-GNDn:{3c;1}[2]))"}));
    e.Seznam(0, 0, {{1, 1}, {14, 4}});
    e.Seznam(1, 0x20, {{1, 1}, {8, 2}}, 3);
    // Index 8 is the first letter of the inner node: 'Z' for the empty "ZBR", which is accepted,
    // and 'S' for "SFR", which is refused.
    EXPECT_EQ(e.Uporabi(kOkvir), prd[8] == 'Z' ? 2 : 0) << prd;
  }
}

}  // namespace

namespace {

// The clause letters 'x' and 'l' are both stored as 'r', and the letter after it is worked out
// from the members. In the first row "PR4" stands before the subject and has digit 2, so the frame
// starts "r2"; in the last the subject comes first and gives "r1".
TEST(UporabaOkvirjaRavni, OdnosnaCrkaIzClenov) {
  struct Primer {
    char vez;
    std::vector<std::string> clani;
    const char *zacetek;
  } primeri[] = {
      // 'x': the first member with a digit gives letter 2.
      {'x', {"(-PR4:(-SFR:[2]))", kOsebek, kPovedek}, "(-STAr2"},
      // 'l': a relative word inside an unbound adverbial.
      {'l', {kOsebek, kPovedek, "(-PDOc:(-PRZ:[2]))"}, "(-STArq"},
      // 'l' and 'x' end with the first member that carries a digit, also
      // after a relative word heading a bound member.
      {'l', {kOsebek, kPovedek, "(-PR4:(-SFR:(-DSF:(-JED:(-PRZ:[2])))))"}, "(-STAr1"},
  };
  for (const auto &p : primeri) {
    JzOkoljeOkvirja e;
    e.stanje->vrstaOsebka = 1;
    e.stanje->crkaStavka = static_cast<uint8_t>(p.vez);
    std::string t;
    for (const auto &c : p.clani) t += (t.empty() ? "" : ",") + c;
    e.Besedilo(t);
    // The object argument is optional (0x1) so that the second row, which has no "PR4", is not
    // refused for leaving it open.
    e.Seznam(0, 0, {{1, 1}, {5, 2, 0x1}});
    ASSERT_EQ(e.Uporabi(kOkvir), 2) << t;
    EXPECT_EQ(e.Zapisano().substr(0, 7), p.zacetek) << e.Zapisano();
  }
  // 'r' with no relative member is refused.
  JzOkoljeOkvirja e;
  e.stanje->vrstaOsebka = 1;
  e.stanje->crkaStavka = 'r';
  e.Besedilo(Clani({kOsebek, kPovedek}));
  e.Seznam(0, 0, {{1, 1}});
  EXPECT_EQ(e.Uporabi(kOkvir), 0);
}

}  // namespace
