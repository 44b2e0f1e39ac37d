// The non-finite verb chain of a clause: the groups that move the clause
// stage, the infinitive with its unexpressed subject, the Slovenian 'l'
// participles by their word, and the participle predicate with a
// coordinated subject.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "lang/parser/stavekenote.h"
#include "lang/parser/stopnje.h"
#include "lang/tests/support/enotepomoc.h"
#include "lang/tests/support/stanjapomoc.h"
#include "lang/tests/support/stavekpomoc.h"
#include "lang/tests/support/zakljucekpomoc.h"

namespace {

// Checks how non-finite verbs enter a clause: most groups need a stage in tipStavka and move it
// on, while the participle predicate wants none or one of the special stages. Stopnja prepares a
// state at a given stage, Enota adds the verb, and Okvir and Pomen supply the frame and sense that
// decide between acceptance, refusal and the kind of node. What was taken is recorded in cleni[2],
// and the text, stage and score are compared after the run. A sense is part of the sentence, so
// the order is sense, sentence, unit, frame.
class Neosebne : public ::testing::Test {
 protected:
  void SetUp() override {
    SlovenskoJedro(o);
    Poved("on|Zotmei hoče|Ggnste brati|Ggnn knjigo|Sozet");
  }
  void Poved(const std::string &opis) { o.Poved(opis); }
  JzAnaliza1 &J() { return *o.jedro; }
  int32_t Enota(const std::string &koda, const std::string &crke, const std::string &vrste, int32_t w = 2) {
    return DodajEnoto(J(), OpisEnote(koda, crke, vrste), w, {IndeksBranja(J(), w, 0)});
  }
  // A frame of n arguments for unit k.
  void Okvir(int32_t k, int32_t n) { NastaviOkvir(J(), k, n); }
  // A sense of the class and kind letters.
  std::string Pomen(char razred, char vrsta) {
    JzTestnaZbirka::T_PODATKIVZORCA p;
    p.b = static_cast<uint8_t>(razred);
    p.c = static_cast<uint8_t>(vrsta);
    return "/" + std::to_string(o.zbirka.DodajPodatkeVzorca(p));
  }
  std::unique_ptr<T_STANJE_ANALIZE> Stopnja(uint8_t t) {
    auto s = NovoStanjeStavka(J());
    s->tipStavka = t;
    return s;
  }
  JzOkoljeEnot o;
};

TEST_F(Neosebne, InfinitiveMovesTheStage) {
  const int32_t igp = Enota("IGP", "", "t");
  auto s = Stopnja(1);
  auto r = Stavek(J(), {igp}, s.get());
  ASSERT_EQ(r.sprejetih, 1);
  EXPECT_EQ(r.stanje->tipStavka, 3);
  EXPECT_EQ(r.stanje->cleni[2], 2);
  EXPECT_EQ(Besedilo(*r.stanje), "(0PVD:(-IGG:" + ListEnote(J(), igp, -1, 1) + "))");
  EXPECT_EQ(r.stanje->ocena, -10000);  // no frame
  // No stage, a special stage, or a row whose column leads nowhere.
  for (uint8_t t : {0, 200, 201, 3}) {
    s = Stopnja(t);
    EXPECT_EQ(Stavek(J(), {igp}, s.get()).sprejetih, 0) << int(t);
  }
  // Never twice, nor after a main verb.
  EXPECT_EQ(Stavek(J(), {igp, Enota("IGP", "", "t", 3)}, Stopnja(1).get()).sprejetih, 1);
  EXPECT_EQ(Stavek(J(), {Enota("GOS", "", "-g", 1), igp}, Stopnja(1).get()).sprejetih, 1);
}

TEST_F(Neosebne, ParticipleGroupByItsSenseClass) {
  struct Primer {
    // The sense class sets how many arguments the frame must have. Class 'x' passes with one and
    // records 100 under an IPP node; class 'G' passes with two and records 1 under IGG. One
    // argument fewer refuses either.
    char razred;
    int32_t argumentov;
    int32_t nedolocnik;  // 0 refused
    const char *glava;
  } primeri[] = {
      {'x', 1, 100, "(0PVD:(-IPP:"}, {'x', 0, 0, ""}, {'G', 2, 1, "(0PVD:(-IGG:"}, {'G', 1, 0, ""}};
  for (const Primer &p : primeri) {
    Poved("on|Zotmei hoče|Ggnste brati|Ggnn" + Pomen(p.razred, '-') + " knjigo|Sozet");
    const int32_t igp = Enota("IGP", "", "p");
    Okvir(igp, p.argumentov);
    auto s = Stopnja(1);
    auto r = Stavek(J(), {igp}, s.get());
    ASSERT_EQ(r.sprejetih, p.nedolocnik ? 1 : 0) << p.razred << p.argumentov;
    if (!p.nedolocnik) continue;
    EXPECT_EQ(r.stanje->cleni[2], p.nedolocnik);
    EXPECT_EQ(r.stanje->tipStavka, 48);
    EXPECT_EQ(Besedilo(*r.stanje), p.glava + ListEnote(J(), igp, -1, 1) + "))");
    // The agreement lock holds for every kind but 100.
    s->zastavice = 0x400;
    s->crke[0] = 'z';
    // The unit has no letters of its own. Under the lock 0x400 with 'z' in the clause, that
    // refuses the 'G' participle but not the one that records 100.
    EXPECT_EQ(Stavek(J(), {igp}, s.get()).sprejetih, p.nedolocnik == 100 ? 1 : 0) << p.razred;
  }
  // Without a frame at all.
  Poved("on|Zotmei hoče|Ggnste brati|Ggnn" + Pomen('x', '-') + " knjigo|Sozet");
  EXPECT_EQ(Stavek(J(), {Enota("IGP", "", "p")}, Stopnja(1).get()).sprejetih, 0);
}

TEST_F(Neosebne, SlovenianParticiplesByTheirWord) {
  struct Primer {
    // The price depends on the word and on whether a comma or "je" stands before it; "stekla" is
    // even refused without the comma. Each sentence puts the participle at word 2. A score of 1 is
    // a marker for refusal and not a score to compare.
    const char *beseda;
    bool poVejici;
    int64_t ocena;  // 1 refused
  } primeri[] = {
      {"pre&zcaron;ivela", false, -5000000000},
      {"pre&zcaron;ivel", true, -2500000000},
      {"prispeli", false, -10000000},
      {"prispeli", true, -2500000000},
      {"obolelo", false, -500000000},
      {"obolelo", true, 40000000},
      {"stekla", false, 1},
      {"stekla", true, -2500000000},
      {"stekel", false, 1},
      {"hodil", false, -2500000000},
  };
  for (const Primer &p : primeri) {
    Poved(std::string("on|Zotmei") + (p.poVejici ? " ," : " je|Gvpste") + " " + p.beseda + "|Ggdeid");
    auto r = Stavek(J(), {Enota("IGP", "", "l")}, Stopnja(1).get());
    if (p.ocena == 1) {
      EXPECT_EQ(r.sprejetih, 0) << p.beseda;
      continue;
    }
    ASSERT_EQ(r.sprejetih, 1) << p.beseda;
    // Each accepted participle also pays 50,000,000 and the 10,000 for a missing frame: "obolelo"
    // after a comma comes to 40,000,000 - 50,000,000 - 10,000 = -10,010,000.
    EXPECT_EQ(r.stanje->ocena, p.ocena - 50000000 - 10000) << p.beseda << p.poVejici;
    EXPECT_EQ(r.stanje->cleni[2], 6);
  }
}

TEST_F(Neosebne, InfinitiveWithAnUnexpressedSubject) {
  const int32_t igr = Enota("IGR", "", "-");
  auto r = Stavek(J(), {igr}, Stopnja(1).get());
  ASSERT_EQ(r.sprejetih, 1);
  // The verb writes the subject node itself, with an empty ZBR inside, before its own. This is why
  // a clause that already has a subject cannot take it.
  EXPECT_EQ(Besedilo(*r.stanje), "(-OSB:(-ZBR:())),(0PVD:(-IGG:" + ListEnote(J(), igr, -1, 1) + "))");
  EXPECT_EQ(r.stanje->tipStavka, STOPNJA_IGR);
  EXPECT_EQ(r.stanje->vrstaOsebka, 2);
  EXPECT_EQ(r.stanje->cleni[0], 99);
  EXPECT_EQ(r.stanje->vrstaPovedka, 99);
  EXPECT_EQ(r.stanje->cleni[2], 3);
  // Letter 17 't' gives the finite verb kind 100; a subject already there
  // refuses.
  EXPECT_EQ(Stavek(J(), {Enota("IGR", "", "--t")}, Stopnja(1).get()).stanje->vrstaPovedka, 100);
  auto s = Stopnja(1);
  s->vrstaOsebka = 1;
  EXPECT_EQ(Stavek(J(), {igr}, s.get()).sprejetih, 0);
  // With a complement already in the clause it must be one that allows it.
  s = Stopnja(1);
  s->cleni[5] = 1;
  DodajBesediloStavka(*s, "(-PDOt:)");
  EXPECT_EQ(Stavek(J(), {igr}, s.get()).sprejetih, 0);
  // Resetting the length empties the text, so the PDOn node replaces the PDOt node instead of
  // following it.
  s->dolzinaBesedila = 0;
  DodajBesediloStavka(*s, "(-PDOn:)");
  EXPECT_EQ(Stavek(J(), {igr}, s.get()).sprejetih, 1);
  // A class-R verb writes its own node with its sense's kind letter.
  Poved("on|Zotmei hoče|Ggnste brati|Ggnn" + Pomen('R', 'q') + " knjigo|Sozet");
  const int32_t r2 = Enota("IGR", "", "s");
  Okvir(r2, 1);
  r = Stavek(J(), {r2}, Stopnja(1).get());
  ASSERT_EQ(r.sprejetih, 1);
  // In "IRRqs" the 'q' is the sense's kind letter and the 's' is letter 15 of the unit. This verb
  // writes no subject node, so vrstaOsebka stays 0.
  EXPECT_EQ(Besedilo(*r.stanje), "(0PVD:(-IRRqs:" + ListEnote(J(), r2, -1, 1) + "))");
  EXPECT_EQ(r.stanje->cleni[2], 100);
  EXPECT_EQ(r.stanje->vrstaOsebka, 0);
}

TEST_F(Neosebne, ReflexiveGroupAndModalGroup) {
  Poved("on|Zotmei hoče|Ggnste brati|Ggnn" + Pomen('S', '-') + " knjigo|Sozet");
  const int32_t igs = Enota("IGS", "", "x");
  auto r = Stavek(J(), {igs});
  ASSERT_EQ(r.sprejetih, 1);
  EXPECT_EQ(Besedilo(*r.stanje), "(0PVD:(-ISS:" + ListEnote(J(), igs, -1, 1) + "))");
  Poved("on|Zotmei hoče|Ggnste brati|Ggnn knjigo|Sozet");
  EXPECT_EQ(Stavek(J(), {Enota("IGS", "", "x")}, Stopnja(1).get()).sprejetih, 0);
  r = Stavek(J(), {Enota("IGS", "", "n")}, Stopnja(1).get());
  ASSERT_EQ(r.sprejetih, 1);
  EXPECT_EQ(r.stanje->tipStavka, VrsticaStopnje(1)[STOPNJA_STOLPEC_IGS_N]);
  EXPECT_EQ(r.stanje->cleni[2], 3);

  Poved("on|Zotmei hoče|Ggnste brati|Ggnn" + Pomen('x', '-') + " knjigo|Sozet");
  const int32_t igm = Enota("IGM", "", "");
  EXPECT_EQ(Stavek(J(), {igm}, Stopnja(1).get()).sprejetih, 0);  // no frame
  // A frame with no arguments is not the same as no frame: the unit refused above is taken once it
  // has an empty one.
  Okvir(igm, 0);
  r = Stavek(J(), {igm}, Stopnja(1).get());
  ASSERT_EQ(r.sprejetih, 1);
  EXPECT_EQ(r.stanje->tipStavka, VrsticaStopnje(1)[STOPNJA_STOLPEC_IGS_N]);
  EXPECT_EQ(r.stanje->cleni[2], 101);
  EXPECT_EQ(Besedilo(*r.stanje), "(0PVD:(-IMM:" + ListEnote(J(), igm, -1, 1) + "))");
  // A row the language may not stand in refuses.
  for (int32_t t = 1; t <= 100; ++t) {
    if (!StopnjaImaPrehod(t, STOPNJA_STOLPEC_IGS_N) || !StopnjaVJeziku(t, TJT_JEZIK_SL)) continue;
    const bool smeti = StopnjaVJeziku(VrsticaStopnje(t)[STOPNJA_STOLPEC_IGS_N], TJT_JEZIK_SL);
    EXPECT_EQ(Stavek(J(), {igm}, Stopnja(static_cast<uint8_t>(t)).get()).sprejetih, smeti ? 1 : 0) << t;
  }
}

TEST_F(Neosebne, ParticiplePredicateOnlyWithoutAStage) {
  struct Primer {
    // Letter 15 gives a number from 1 to 11 and letter 16 adds a bit: 'b' adds 0x40, so "lb" is
    // 0x40 + 1 = 0x41, and 'i' adds 0x80, so "ti" is 0x80 + 2 = 0x82.
    const char *vrste;
    int32_t nedolocnik;  // 0 refused
  } primeri[] = {{"l", 1}, {"t", 2}, {"i", 3},  {"d", 4},  {"n", 5},     {"e", 6},     {"r", 7},
                 {"u", 8}, {"k", 9}, {"o", 10}, {"a", 11}, {"lb", 0x41}, {"ti", 0x82}, {"x", 0}};
  for (const Primer &p : primeri) {
    auto r = Stavek(J(), {Enota("GDE", "", p.vrste)});
    ASSERT_EQ(r.sprejetih, p.nedolocnik ? 1 : 0) << p.vrste;
    if (p.nedolocnik) {
      EXPECT_EQ(r.stanje->cleni[2], p.nedolocnik) << p.vrste;
    }
  }
  const int32_t gde = Enota("GDE", "", "l");
  for (uint8_t t : {1, 48, 199}) EXPECT_EQ(Stavek(J(), {gde}, Stopnja(t).get()).sprejetih, 0) << int(t);
  // Stages 200 and 201 accept this participle, although they refuse the infinitive that moves the
  // stage.
  for (uint8_t t : {200, 201}) EXPECT_EQ(Stavek(J(), {gde}, Stopnja(t).get()).sprejetih, 1) << int(t);
  auto r = Stavek(J(), {gde});
  EXPECT_EQ(Besedilo(*r.stanje), "(0PVD:(-GGL:" + ListEnote(J(), gde, -1, 1) + "))");
  // A negated one costs and writes "!".
  r = Stavek(J(), {Enota("GDE", "", "l------n")});
  ASSERT_EQ(r.sprejetih, 1);
  EXPECT_EQ(Besedilo(*r.stanje).substr(0, 12), "(0PVD:(-GGL!");
  EXPECT_EQ(r.stanje->ocena, -100000000);
}

TEST_F(Neosebne, ParticipleAfterACoordinatedSubject) {
  const int32_t uskl = DodajSestavnik(J(), "(-SAM:)", [] {
    T_SESTAVNIK s{};
    s.zastavice4 = 0x20;
    return s;
  }());
  const int32_t navaden = DodajSestavnik(J(), "(-SAM:)");
  struct Primer {
    // A subject counts as coordinated in two ways: its "#" number names a constituent with bit
    // 0x20 in zastavice4, or its text has a VEZ node between its parts. A number that names no
    // constituent counts as not coordinated.
    std::string osebek;
    bool priredje;
  } primeri[] = {
      {"(1OSB:(-#" + std::to_string(uskl) + "))", true},
      {"(1OSB:(-#" + std::to_string(navaden) + "))", false},
      {"(1OSB:(-#999))", false},  // no such constituent: not coordinated
      {"(1OSB:(-JED:(-SAM:[0])),(-VEZni:[1]),(-JED:(-SAM:[2])))", true},
      {"(1OSB:(-JED:(-SAM:[0])))", false},
  };
  for (const Primer &p : primeri) {
    auto s = NovoStanjeStavka(J());
    s->vrstaOsebka = 1;
    s->crke[0] = 'm';
    s->crke[1] = 'd';
    DodajBesediloStavka(*s, p.osebek);
    // A feminine dual participle with a masculine dual subject.
    auto r = Stavek(J(), {Enota("GDE", "zd", "l")}, s.get());
    ASSERT_EQ(r.sprejetih, p.priredje ? 1 : 0) << p.osebek;
    if (!p.priredje) continue;
    // The clash of 'z' with 'm' is let through at a cost of 10,500,000 and marked by ';' in the
    // node. The clause keeps the subject's letters "md", so later units are still compared with
    // the subject.
    EXPECT_EQ(r.stanje->ocena, -10500000);
    EXPECT_EQ(Besedilo(*r.stanje).substr(p.osebek.size(), 13), ",(0PVD:(-GGL;");
    EXPECT_EQ(std::string(r.stanje->crke, 2), "md");
  }
  // In agreement it unifies as usual.
  auto s = NovoStanjeStavka(J());
  s->vrstaOsebka = 1;
  s->crke[0] = 'm';
  s->crke[1] = 'd';
  DodajBesediloStavka(*s, "(1OSB:(-JED:(-SAM:[0])))");
  auto r = Stavek(J(), {Enota("GDE", "md", "l")}, s.get());
  ASSERT_EQ(r.sprejetih, 1);
  EXPECT_EQ(r.stanje->ocena, 0);
}

}  // namespace
