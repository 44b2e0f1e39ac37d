// The units that open or link a clause: conjunctions and the take-over of a
// previous clause, relative and question words, the openers of special
// forms, and a complement written with one of its words.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "lang/parser/stavekenote.h"
#include "lang/tests/support/enotepomoc.h"
#include "lang/tests/support/stanjapomoc.h"
#include "lang/tests/support/stavekpomoc.h"
#include "lang/tests/support/zakljucekpomoc.h"

namespace {

// Runs the units that open or link a clause through the clause search and checks the node text,
// letters, flags and costs they leave, and which of them may stand together. Enota builds each
// unit on a word of one fixed sentence, and Stavek tries a list of them from a fresh or a prepared
// state. Tests of the take-over get their state from ZPrejsnjim, which puts the previous clause's
// text in the core's candidate pool. That pool and the fixture's one held-clause record are
// shared, so a new call replaces the text that earlier states point to.
class OdpiralciStavka : public ::testing::Test {
 protected:
  void SetUp() override {
    SlovenskoJedro(o);
    // Positions count from 0. Words 3 and 4 must stay neighbours, because the complement test
    // builds one unit over both, and they need their full stop and character entity for its
    // shortened forms.
    o.Poved("da|Vd ki|Zv pa|Vp 12.|Kag ma&scaron;|Sozei dela|Ggnste");
  }
  JzAnaliza1 &J() { return *o.jedro; }
  int32_t Enota(const std::string &koda, const std::string &crke, const std::string &vrste, int32_t w = 0) {
    return DodajEnoto(J(), OpisEnote(koda, crke, vrste), w, {IndeksBranja(J(), w, 0)});
  }
  // A state whose previous clause's text is `besedilo` (in the candidates'
  // text pool, behind its node's "(" and sign), still to be taken over.
  std::unique_ptr<T_STANJE_ANALIZE> ZPrejsnjim(const std::string &besedilo) {
    std::memset(J().besediloKandidatov, 0, besedilo.size() + 1);
    std::strcpy(J().besediloKandidatov, besedilo.c_str());
    prejsnji.veznik = J().besediloKandidatov + 2;
    auto s = NovoStanjeStavka(J());
    // The state keeps the address of a fixture member, so it must not be used after the fixture is
    // gone.
    s->zadrzaniStavek = &prejsnji;
    s->iskalneZastavice = ISKANJE_VEZNIK;
    return s;
  }
  T_ZADRZANI_STAVEK prejsnji{};
  JzOkoljeEnot o;
};

TEST_F(OdpiralciStavka, ConjunctionNode) {
  // The last string starts at letter 15 of the unit's code, so "-odn" fills letters 16 to 18, and
  // the 'x' in "-odn---x" below, seven places after the start, is letter 22.
  const int32_t da = Enota("VEZ", "", "-odn");
  auto r = Stavek(J(), {da});
  ASSERT_EQ(r.sprejetih, 1);
  EXPECT_EQ(Besedilo(*r.stanje), "(-VEZodn:" + ListEnote(J(), da, -1, 2) + ")");
  EXPECT_EQ(r.stanje->crkaStavka, 'd');
  EXPECT_EQ(Stavek(J(), {Enota("VEZ", "", "-oda")}).stanje->zastavice, 0x80u);
  // Letter 22 'x' never joins.
  EXPECT_EQ(Stavek(J(), {Enota("VEZ", "", "-odn---x")}).sprejetih, 0);
  // The temporary state lives until the end of the full expression, so the raw pointer stays valid
  // throughout the call.
  EXPECT_EQ(Stavek(J(), {Enota("VEZ", "", "-pp----x")}, ZPrejsnjim("(-VEZod:)").get()).sprejetih, 0);
  // Kinds 18 and 19.
  auto s = NovoStanjeStavka(J());
  s->vrstaClena = 18;
  EXPECT_EQ(Stavek(J(), {Enota("VEZ", "", "-ok")}, s.get()).sprejetih, 0);
  // Kind 18 refuses the "ok" conjunction but accepts this one, which also clears the kind.
  EXPECT_EQ(Stavek(J(), {da}, s.get()).stanje->vrstaClena, 0);
  s->vrstaClena = 19;
  EXPECT_EQ(Stavek(J(), {Enota("VEZ", "", "-pa")}, s.get()).sprejetih, 0);
  // A second "p" conjunction, or one after another conjunction.
  EXPECT_EQ(Stavek(J(), {Enota("VEZ", "", "-pa"), Enota("VEZ", "", "-pa", 2)}).sprejetih, 1);
  EXPECT_EQ(Stavek(J(), {da, Enota("VEZ", "", "-pa", 2)}).sprejetih, 1);
}

TEST_F(OdpiralciStavka, TakeOverOfThePreviousClause) {
  const std::string prej = "(*VEZod:(1OSB:(0JED:{x}[3]))),(-PDOt:x)";
  auto s = ZPrejsnjim(prej);
  const int32_t pp = Enota("VEZ", "", "-pp", 2);
  auto r = Stavek(J(), {pp}, s.get());
  ASSERT_EQ(r.sprejetih, 1);
  // The new conjunction is written first, then a copy of only the first node of the previous text.
  // In the copy the signs '*', '1' and '0' become '-' and the list [3] becomes [/]; the PDOt node
  // is left out.
  EXPECT_EQ(Besedilo(*r.stanje), "(-VEZpp-:" + ListEnote(J(), pp, -1, 2) + "),(-VEZod:(-OSB:(-JED:{x}[/])))");
  EXPECT_EQ(r.stanje->ocena, -200000000);
  // The letter comes from the copied "VEZod", not from the new conjunction.
  EXPECT_EQ(r.stanje->crkaStavka, 'd');
  EXPECT_EQ(r.stanje->iskalneZastavice, 0);
  for (const char *vrste : {"-pk", "-po", "-ps"})
    EXPECT_EQ(Stavek(J(), {Enota("VEZ", "", vrste, 2)}, s.get()).sprejetih, 0) << vrste;
  // With nothing to take over they are ordinary conjunctions.
  for (const char *vrste : {"-pk", "-po", "-ps"})
    EXPECT_EQ(Stavek(J(), {Enota("VEZ", "", vrste, 2)}).sprejetih, 1) << vrste;
  // By the previous text's start.
  struct Primer {
    // The three numbers are the expected crkaStavka, crkaPovedka and vrstaOsebka. "VPRvx" gives
    // 'x' for the first and 118, the character 'v', for the second; "VEZoqa" turns its 'q' into
    // 'r' and sets the subject kind to 3.
    const char *prejsnje, *vrste;
    int32_t veznik, povedek, tip;
    bool sprejeta;
  } primeri[] = {
      {"(-VEZoda:)", "-pa", 'd', 0, 0, true},      {"(-VEZoqa:)", "-pa", 'r', 0, 3, true},
      {"(-VEZodv:)", "-pr", 0, 0, 0, false},       {"(-VEZor-:)", "-pr", 0, 0, 0, false},
      {"(-VEZok-:)", "-pr", 'k', 0, 0, true},      {"(-PDOt:)", "-pa", 'l', 0, 0, true},
      {"(-JED:(-VPRo:))", "-pa", 0, 100, 0, true}, {"(-VPRvx:)", "-pa", 'x', 118, 0, true},
      {"(-SAM(-SFR:))", "-pa", 'l', 0, 0, true},   {"(-VEZ)", "-pa", 0, 0, 0, false},
  };
  for (const Primer &p : primeri) {
    s = ZPrejsnjim(p.prejsnje);
    r = Stavek(J(), {Enota("VEZ", "", p.vrste, 2)}, s.get());
    ASSERT_EQ(r.sprejetih, p.sprejeta ? 1 : 0) << p.prejsnje << " " << p.vrste;
    if (!p.sprejeta) continue;
    EXPECT_EQ(r.stanje->crkaStavka, p.veznik) << p.prejsnje;
    EXPECT_EQ(r.stanje->crkaPovedka, p.povedek) << p.prejsnje;
    EXPECT_EQ(r.stanje->vrstaOsebka, p.tip) << p.prejsnje;
    // The link flag stays set unless the conjunction is "pp".
    EXPECT_EQ(r.stanje->iskalneZastavice, ISKANJE_VEZNIK);
  }
}

TEST_F(OdpiralciStavka, ThatConjunctionAfterAnotherOfItsKind) {
  const int32_t da = Enota("VEZ", "", "-odi", 2);
  auto s = NovoStanjeStavka(J());
  DodajBesediloStavka(*s, "(-VEZodi:x)");
  EXPECT_EQ(Stavek(J(), {da}, s.get()).stanje->ocena, -600000000);
  // With a previous clause to hold it, no cost.
  auto p = ZPrejsnjim("(-VEZod:)");
  // Clearing the flag means no take-over is due, so the held clause alone is what removes the
  // cost.
  p->iskalneZastavice = 0;
  DodajBesediloStavka(*p, "(-VEZodi:x)");
  EXPECT_EQ(Stavek(J(), {da}, p.get()).stanje->ocena, 0);
  // Setting the length to 0 makes the next append replace the old text. The new text differs only
  // in 'n' for 'i', which is enough to avoid the cost.
  s->dolzinaBesedila = 0;
  DodajBesediloStavka(*s, "(-VEZodn:x)");
  EXPECT_EQ(Stavek(J(), {da}, s.get()).stanje->ocena, 0);
}

TEST_F(OdpiralciStavka, QuestionAndRelativeConjunctionsMoveTheStage) {
  const int32_t q = Enota("VEZ", "", "-oq");
  auto s = NovoStanjeStavka(J());
  s->tipStavka = 1;
  auto r = Stavek(J(), {q}, s.get());
  ASSERT_EQ(r.sprejetih, 1);
  EXPECT_EQ(r.stanje->tipStavka, 200);
  EXPECT_EQ(r.stanje->vrstaOsebka, 3);
  EXPECT_EQ(r.stanje->crkaStavka, 'r');
  EXPECT_EQ(Stavek(J(), {q, Enota("VEZ", "", "-oq", 2)}, s.get()).sprejetih, 1);
  EXPECT_EQ(Stavek(J(), {q, Enota("VEZ", "", "-or", 2)}, s.get()).sprejetih, 1);
  // Stage 1 led to stage 200 above; from stage 48 the same unit is refused.
  s->tipStavka = 48;
  EXPECT_EQ(Stavek(J(), {q}, s.get()).sprejetih, 0);
  // Outside Slovenian an 'r' conjunction writes its own member first.
  J().jezik = TJT_JEZIK_HR;
  const int32_t rr = Enota("VEZ", "", "-or");
  r = Stavek(J(), {rr});
  ASSERT_EQ(r.sprejetih, 1);
  EXPECT_EQ(Besedilo(*r.stanje), "(-PR4:(-ZBR:())),(-VEZor-:" + ListEnote(J(), rr, -1, 2) + ")");
  EXPECT_EQ(r.stanje->zastavice, 0x48u);
  s = NovoStanjeStavka(J());
  // The accepted unit left 0x48, which contains 0x8. With that bit already set there is no place
  // for another.
  s->zastavice = 0x8;
  EXPECT_EQ(Stavek(J(), {rr}, s.get()).sprejetih, 0);
}

TEST_F(OdpiralciStavka, RelativeSubject) {
  // The letter after "VPRo" is derived from the agreement letters. After 'm' the second letter
  // decides: "mm" gives 'm', "md" gives 'd' and "me" gives 'o'. Both "zd" and "s-" give 'p'.
  struct Primer {
    const char *crke, *glava;
  } primeri[] = {{"mm", "(-OSB:(-VPRom:"},
                 {"md", "(-OSB:(-VPRod:"},
                 {"me", "(-OSB:(-VPRoo:"},
                 {"zd", "(-OSB:(-VPRop:"},
                 {"s-", "(-OSB:(-VPRop:"}};
  for (const Primer &p : primeri) {
    auto s = NovoStanjeStavka(J());
    s->vrstaClena = 3;
    const int32_t u = Enota("VPR", p.crke, "o", 1);
    auto r = Stavek(J(), {u}, s.get());
    ASSERT_EQ(r.sprejetih, 1) << p.crke;
    EXPECT_EQ(Besedilo(*r.stanje), p.glava + ListEnote(J(), u, -1, 1) + "))") << p.crke;
    EXPECT_EQ(r.stanje->vrstaClena, 3);
    EXPECT_EQ(r.stanje->vrstaOsebka, 1);
    EXPECT_EQ(r.stanje->crkaPovedka, 0);
    EXPECT_EQ(r.stanje->crke[0], p.crke[0]);
    EXPECT_EQ(r.stanje->crke[3], 't');
  }
  // A clashing clause agreement, a subject already there.
  auto s = NovoStanjeStavka(J());
  // An accepted unit writes 't' in this place, so a 'p' already there clashes.
  s->crke[3] = 'p';
  EXPECT_EQ(Stavek(J(), {Enota("VPR", "zd", "o", 1)}, s.get()).sprejetih, 0);
  s = NovoStanjeStavka(J());
  s->vrstaOsebka = 4;
  EXPECT_EQ(Stavek(J(), {Enota("VPR", "zd", "o", 1)}, s.get()).sprejetih, 0);
}

TEST_F(OdpiralciStavka, RelativeAndQuestionWords) {
  struct Primer {
    // For 'p' words the third agreement letter completes the node name and selects the flags: 't'
    // gives 0x48, 'd' 0x4, 'r' 0x2 and 'i' 0x1, while 'x' is refused. The other words take both
    // letters from vrste and set no flag. A null glava marks a refused row.
    const char *crke, *vrste, *glava;
    uint32_t zastavice;
  } primeri[] = {
      {"--t", "p", "(-VPRpt:", 0x48}, {"--d", "p", "(-VPRpd:", 0x4}, {"--r", "p", "(-VPRpr:", 0x2},
      {"--i", "p", "(-VPRpi:", 0x1},  {"--x", "p", nullptr, 0},      {"", "vk", "(*VPRvk:", 0},
      {"", "ak", "(*VPRak:", 0},      {"", "xk", "(-VPRxk:", 0},
  };
  for (const Primer &p : primeri) {
    const int32_t u = Enota("VPR", p.crke, p.vrste, 1);
    auto r = Stavek(J(), {u});
    ASSERT_EQ(r.sprejetih, p.glava ? 1 : 0) << p.vrste << p.crke;
    if (!p.glava) continue;
    EXPECT_EQ(Besedilo(*r.stanje), p.glava + ListEnote(J(), u, -1, 2) + ")");
    EXPECT_EQ(r.stanje->zastavice, p.zastavice);
    EXPECT_EQ(r.stanje->crkaPovedka, p.vrste[0]);
  }
  // Once, before any verb and after no "VEZo" conjunction.
  EXPECT_EQ(Stavek(J(), {Enota("VPR", "", "xk", 1), Enota("VPR", "", "xk", 1)}).sprejetih, 1);
  auto s = NovoStanjeStavka(J());
  DodajBesediloStavka(*s, "(-VEZodn:x)");
  EXPECT_EQ(Stavek(J(), {Enota("VPR", "", "xk", 1)}, s.get()).sprejetih, 0);
  s = NovoStanjeStavka(J());
  s->steviloGlagolov = 1;
  EXPECT_EQ(Stavek(J(), {Enota("VPR", "", "xk", 1)}, s.get()).sprejetih, 0);
}

TEST_F(OdpiralciStavka, SpecialClauseForms) {
  const int32_t med = Enota("MED", "", "", 2);
  auto r = Stavek(J(), {med});
  ASSERT_EQ(r.sprejetih, 1);
  EXPECT_EQ(Besedilo(*r.stanje), "(-MED:" + ListEnote(J(), med, -1, 1) + ")");
  EXPECT_EQ(r.stanje->oblika, 0x80);
  // Only the opener is accepted; the main verb cannot join after it.
  EXPECT_EQ(Stavek(J(), {med, Enota("GOS", "", "-g", 5)}).sprejetih, 1);

  const int32_t nos = Enota("NOS", "", "", 5);
  r = Stavek(J(), {nos});
  ASSERT_EQ(r.sprejetih, 1);
  EXPECT_EQ(Besedilo(*r.stanje), "(*GGL:(-ZBR:" + ListEnote(J(), nos, -1, 0) + "))");
  // The unit is written as a GGL node and counts as a verb of the clause.
  EXPECT_EQ(r.stanje->steviloGlagolov, 1);
  EXPECT_EQ(r.stanje->ocena, -2000000);

  const int32_t ppd = Enota("PPD", "", "", 2);
  r = Stavek(J(), {ppd});
  ASSERT_EQ(r.sprejetih, 1);
  // Two nodes are opened and only the inner one is closed, so the outer node stays open after the
  // comma. Kind 23 records this state, and none of the units tried below may follow directly.
  EXPECT_EQ(Besedilo(*r.stanje), "(-PPD:(-PRE:" + ListEnote(J(), ppd, -1, 1) + "),");
  EXPECT_EQ(r.stanje->vrstaClena, 23);
  EXPECT_EQ(r.stanje->ocena, -2000000);
  const int32_t loc = DodajEnoto(J(), OpisEnote("LOC", "", "k"), 3, {-1});
  for (int32_t u : {loc, Enota("GOS", "", "-g", 5), Enota("VEZ", "", "-odn", 3), Enota("PVP", "", "", 3)})
    EXPECT_EQ(Stavek(J(), {ppd, u}).sprejetih, 1);
  auto s = NovoStanjeStavka(J());
  s->zastaviceVezljivosti = 0x4000;
  EXPECT_EQ(Stavek(J(), {ppd}, s.get()).sprejetih, 0);
}

TEST_F(OdpiralciStavka, ComplementWithTheTextOfItsWord) {
  // A unit over "12." and "maš".
  auto Pdx = [&](const std::string &vrste) {
    return DodajEnoto(J(), OpisEnote("PDX", "", vrste), 3,
                      {IndeksBranja(J(), 3, 0), IndeksBranja(J(), 4, 0)});
  };
  struct Primer {
    // In the accepted rows the second and third letters agree: 'a' takes "12." and 'b' takes
    // "ma&scaron;". A fourth letter 'a' drops the last character, giving "12" and "ma"; the entity
    // counts as one character.
    const char *vrste;
    std::string beseda;  // null: refused
    bool sprejeta;
  } primeri[] = {
      {"xaaa", "12", true}, {"xaa", "12.", true}, {"xbb", "ma&scaron;", true},
      {"xbba", "ma", true}, {"xac", "", false},   {"xa-", "", false},
  };
  for (const Primer &p : primeri) {
    const int32_t u = Pdx(p.vrste);
    auto r = Stavek(J(), {u});
    ASSERT_EQ(r.sprejetih, p.sprejeta ? 1 : 0) << p.vrste;
    if (!p.sprejeta) continue;
    const std::string l16(1, p.vrste[1]);
    // Only 'b' rows add a suffix. "xbba" gives ",a-" and "xbb" gives ",--"; the length test
    // supplies '-' where vrste[3] would be the string's terminator.
    const std::string dodatek =
        p.vrste[1] == 'b' ? std::string(",") + (std::strlen(p.vrste) > 3 ? p.vrste[3] : '-') + "-" : "";
    EXPECT_EQ(Besedilo(*r.stanje),
              "(-PDOx:(-XLE" + l16 + ":{" + p.beseda + dodatek + "}" + ListEnote(J(), u, -1, 0) + "))")
        << p.vrste;
    EXPECT_EQ(r.stanje->cleni[5], 1);
  }
}

}  // namespace
