// Punctuation in a clause: what closes an expectation of the clause kind,
// what opens one, the clause end after a verb, direct speech, the take-over
// of a previous clause and the stage columns of punctuation.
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

// Checks how punctuation units change a clause: they open or close an expected kind in vrstaClena,
// set or keep a pending sign in oblika, and move the clause stage. Loc makes a punctuation unit,
// Stanje prepares the state before it, and Stavek tells whether the unit was taken and what the
// state became. Many cases depend on the neighbours of the unit's word and on where the current
// segment starts, so the word numbers follow from the sentence given to Poved. Language, sentence
// flags and segment start live in the shared analysis object and stay changed until the test sets
// them again.
class Locila : public ::testing::Test {
 protected:
  void SetUp() override {
    SlovenskoJedro(o);
    Poved("on|Zotmei pravi|Ggnste , da|Vd je|Gvpste Tone|Slmei . x|Sozei ) y|Sozei");
  }
  // One segment over the sentence.
  void Poved(const std::string &opis) {
    // The segment can be filled in only after the sentence is built, because its end is the word
    // count. The current start and segment go back to 0, so a test that moves them must do so
    // after this call.
    J().steviloSegmentov = 0;
    o.Poved(opis);
    J().segmenti[0] = T_SEGMENT{};
    J().segmenti[0].konec = J().steviloBesed;
    J().steviloSegmentov = 1;
    J().trenutniZacetek = 0;
    J().trenutniSegment = 0;
  }
  JzAnaliza1 &J() { return *o.jedro; }
  // A LOC unit of kind letters from 15 on, letter 22 given apart.
  int32_t Loc(const std::string &vrste, char l22, int32_t w = 2) {
    // Padding to seven places covers letters 15 to 21, so l22 lands in letter 22 however short
    // vrste is: "vq" with 'a' becomes "vq-----a". The reading index -1 ties the unit to no reading
    // of the word.
    std::string v = vrste;
    v.resize(7, '-');
    return DodajEnoto(J(), OpisEnote("LOC", "", v + l22), w, {-1});
  }
  std::unique_ptr<T_STANJE_ANALIZE> Stanje(uint8_t vrsta = 0, uint8_t glagolov = 0) {
    auto s = NovoStanjeStavka(J());
    s->vrstaClena = vrsta;
    s->steviloGlagolov = glagolov;
    return s;
  }
  JzOkoljeEnot o;
};

TEST_F(Locila, QuestionMarkClosesAStrongParticle) {
  const int32_t u = Loc("vq", 'a');
  struct Primer {
    // Closing kind 11 or 21 costs the same for both kinds but depends on the language: 90,000,000
    // in Slovenian and 9,000,000 more in Croatian. The two letters after LOC in the node are
    // letter 15 and letter 22 of the unit.
    int32_t jezik;
    int64_t ocena;
  } primeri[] = {{TJT_JEZIK_SL, -90000000}, {TJT_JEZIK_HR, -99000000}};
  for (const Primer &p : primeri) {
    J().jezik = p.jezik;
    for (uint8_t vrsta : {11, 21}) {
      auto r = Stavek(J(), {u}, Stanje(vrsta).get());
      ASSERT_EQ(r.sprejetih, 1);
      EXPECT_EQ(Besedilo(*r.stanje), "(*LOCva:" + ListEnote(J(), u, -1, 0) + ")");
      EXPECT_EQ(r.stanje->ocena, p.ocena);
      EXPECT_EQ(r.stanje->vrstaClena, 0);
    }
  }
  auto s = Stanje(11);
  s->tipStavka = 1;
  EXPECT_EQ(Stavek(J(), {u}, s.get()).sprejetih, 0);
}

TEST_F(Locila, QuestionMarkAfterAVerb) {
  const int32_t u = Loc("vq", 'a');
  // Without a verb it is refused.
  EXPECT_EQ(Stavek(J(), {u}).sprejetih, 0);
  auto s = Stanje(0, 1);
  auto r = Stavek(J(), {u}, s.get());
  ASSERT_EQ(r.sprejetih, 1);
  EXPECT_EQ(Besedilo(*r.stanje), "(*LOCva:" + ListEnote(J(), u, -1, 0) + ")");
  EXPECT_EQ(r.stanje->vrstaClena, 20);
  EXPECT_EQ(r.stanje->ocena, -10000000);
  // A finite verb and no stage: "q".
  s->vrstaPovedka = 1;
  // The same start state serves a second run, and the text begins with the new node, so the first
  // run has left nothing in it.
  r = Stavek(J(), {u}, s.get());
  EXPECT_EQ(Besedilo(*r.stanje).substr(0, 8), "(*LOCqa:");
  EXPECT_EQ(r.stanje->vrstaClena, 10);
  // Behind some complements only "q", with ';'.
  struct Primer {
    const char *besedilo;
    bool q, sprejeta;
    char locilo;
  } primeri[] = {
      {"(-PDOv:x)", false, false, 0},      {"(-PDOv:x)", true, true, ';'},
      {"(-PDOn:xxxxF)", false, true, ':'}, {"(-PDOn:xxxxx)", false, false, 0},
      {"(-PDOt:x)", false, true, ':'},     {"(-SFR:(-PDOv:x))", false, true, ':'},
  };
  for (const Primer &p : primeri) {
    s = Stanje(0, 1);
    s->vrstaPovedka = p.q ? 1 : 0;
    DodajBesediloStavka(*s, p.besedilo);
    r = Stavek(J(), {u}, s.get());
    ASSERT_EQ(r.sprejetih, p.sprejeta ? 1 : 0) << p.besedilo << p.q;
    if (p.sprejeta) {
      // The new node is joined by a comma, so its separator comes 8 places after the old text: one
      // for the comma and seven for "(*LOCva".
      EXPECT_EQ(Besedilo(*r.stanje)[std::strlen(p.besedilo) + 8], p.locilo) << p.besedilo;
    }
  }
}

TEST_F(Locila, ExclamationAndClosersOfKinds29And30) {
  const int32_t e = Loc("ve", 'm'), a = Loc("va", 'm'), av = Loc("va", 'v');
  EXPECT_EQ(Stavek(J(), {e}).sprejetih, 0);
  auto r = Stavek(J(), {e}, Stanje(0, 1).get());
  ASSERT_EQ(r.sprejetih, 1);
  EXPECT_EQ(r.stanje->vrstaClena, 28);
  EXPECT_EQ(r.stanje->ocena, -100000000);
  EXPECT_EQ(Stavek(J(), {Loc("ve", 'x')}, Stanje(0, 1).get()).stanje->vrstaClena, 27);
  // Kind 30 is closed by "va" with 'm', provided the clause has a verb. Kind 29 refuses that unit
  // even with a verb and takes the one with 'v' in letter 22.
  EXPECT_EQ(Stavek(J(), {a}, Stanje(30, 1).get()).stanje->vrstaClena, 0);
  EXPECT_EQ(Stavek(J(), {a}, Stanje(30, 0).get()).sprejetih, 0);
  EXPECT_EQ(Stavek(J(), {a}, Stanje(29, 1).get()).sprejetih, 0);
  EXPECT_EQ(Stavek(J(), {av}, Stanje(29, 1).get()).sprejetih, 1);
}

TEST_F(Locila, CommaAfterAWeakParticle) {
  auto s = Stanje();
  s->oblika = 0x41;
  auto r = Stavek(J(), {Loc("k", '-')}, s.get());
  ASSERT_EQ(r.sprejetih, 1);
  EXPECT_EQ(r.stanje->ocena, -10000000);
  EXPECT_EQ(r.stanje->oblika, 0x04);  // the comma's own sign
  EXPECT_EQ(Stavek(J(), {Loc("s", '-')}, s.get()).sprejetih, 0);
  EXPECT_EQ(Stavek(J(), {Loc("z", '-')}, s.get()).sprejetih, 0);
  // Unlike the comma, this unit leaves the pending 0x41 in place, so the expectation outlives it.
  r = Stavek(J(), {Loc("vx", 'n')}, s.get());
  ASSERT_EQ(r.sprejetih, 1);
  EXPECT_EQ(r.stanje->oblika, 0x41);
  J().jezik = TJT_JEZIK_EN;
  EXPECT_EQ(Stavek(J(), {Loc("k", '-')}, s.get()).stanje->ocena, -1000);
}

TEST_F(Locila, CommaInASentenceOfFlag4) {
  const int32_t k = Loc("k", '-');
  auto r = Stavek(J(), {k});
  ASSERT_EQ(r.sprejetih, 1);
  EXPECT_EQ(Besedilo(*r.stanje), "(-LOCk-:" + ListEnote(J(), k, -1, 0) + ")");
  EXPECT_EQ(r.stanje->vrstaClena, 0);
  EXPECT_EQ(r.stanje->oblika, 0x04);
  J().zastaviceStavka = 0x04;
  r = Stavek(J(), {k});
  ASSERT_EQ(r.sprejetih, 1);
  EXPECT_EQ(r.stanje->vrstaClena, 16);
  EXPECT_EQ(r.stanje->oblika, 0);
  // Kind 16 takes only "vx" with 'n' or 'z', which clears it.
  EXPECT_EQ(Stavek(J(), {k, Loc("k", '-', 3)}).sprejetih, 1);
  EXPECT_EQ(Stavek(J(), {k, Loc("vx", 'm', 3)}).sprejetih, 1);
  // With the flag set the comma opened kind 16 and left no sign. The closing unit clears the kind
  // and sets 0x04, the sign a plain comma would have left at once.
  r = Stavek(J(), {k, Loc("vx", 'n', 3)});
  ASSERT_EQ(r.sprejetih, 2);
  EXPECT_EQ(r.stanje->vrstaClena, 0);
  EXPECT_EQ(r.stanje->oblika, 0x04);
  EXPECT_EQ(Stavek(J(), {k, Loc("vx", 'z', 3)}).sprejetih, 2);
  // Without the flag, a comma before ")" opens kind 16 too.
  J().zastaviceStavka = 0;
  // Word 7 is the "x" directly before ")", which is word 8; the comma at word 2 above has "da"
  // behind it and opens nothing.
  EXPECT_EQ(Stavek(J(), {Loc("k", '-', 7)}).stanje->vrstaClena, 16);
  EXPECT_EQ(Stavek(J(), {Loc("kx", '-')}).sprejetih, 0);
}

TEST_F(Locila, OpeningBracketOnlyAtTheClauseStart) {
  const int32_t l = Loc("vx", 'l');
  EXPECT_EQ(Stavek(J(), {l}).sprejetih, 1);
  auto s = Stanje();
  DodajBesediloStavka(*s, "(-X:)");
  EXPECT_EQ(Stavek(J(), {l}, s.get()).sprejetih, 0);
  EXPECT_EQ(Stavek(J(), {Loc("vx", 'm')}, s.get()).sprejetih, 1);
}

TEST_F(Locila, ColonAfterASingleVerb) {
  // With one verb the colon needs something more in the clause: vrstaOsebka 1 or 5, a complement
  // in cleni[5], or the flag 0x2. Once taken, it raises steviloGlagolov from 1 to 2.
  struct Primer {
    uint8_t tip, pdo;
    uint32_t zastavice;
    bool sprejeta;
  } primeri[] = {{0, 0, 0, false}, {1, 0, 0, true}, {5, 0, 0, true}, {0, 1, 0, true}, {0, 0, 0x2, true}};
  for (const Primer &p : primeri) {
    auto s = Stanje(0, 1);
    s->vrstaOsebka = p.tip;
    s->cleni[5] = p.pdo;
    s->zastavice = p.zastavice;
    auto r = Stavek(J(), {Loc("vy", 'a', 2)}, s.get());
    ASSERT_EQ(r.sprejetih, p.sprejeta ? 1 : 0) << int(p.tip) << " " << int(p.pdo);
    if (p.sprejeta) {
      EXPECT_EQ(r.stanje->steviloGlagolov, 2);
    }
  }
  // A unit at the clause's start, or two verbs without two complements.
  auto s = Stanje(0, 1);
  s->vrstaOsebka = 1;
  J().trenutniZacetek = 2;
  EXPECT_EQ(Stavek(J(), {Loc("vy", 'a', 2)}, s.get()).sprejetih, 0);
  // The start goes back to 0 so that the next refusal comes from the two verbs and not from the
  // unit's position.
  J().trenutniZacetek = 0;
  s->steviloGlagolov = 2;
  EXPECT_EQ(Stavek(J(), {Loc("vy", 'a', 2)}, s.get()).sprejetih, 0);
  s->cleni[5] = 2;
  EXPECT_EQ(Stavek(J(), {Loc("vy", 'a', 2)}, s.get()).sprejetih, 1);
  // Not behind a conjunction.
  s->crkaStavka = 'd';
  EXPECT_EQ(Stavek(J(), {Loc("vy", 'a', 2)}, s.get()).sprejetih, 0);
}

TEST_F(Locila, ColonAfterAClauseOfFlag4) {
  // The scores need 64 bits: without the flag 0x100000 the colon comes to -4,428,000,000, below
  // the range of int32_t. The flag makes it 4,000,000,000 cheaper.
  int64_t ocene[2];
  for (int k = 0; k < 2; ++k) {
    auto s = Stanje(0, 1);
    s->zastavice = 0x4 | (k ? 0x100000 : 0);
    auto r = Stavek(J(), {Loc("vy", 'a', 2)}, s.get());
    ASSERT_EQ(r.sprejetih, 1);
    ocene[k] = r.stanje->ocena;
  }
  // The first segment begins where the search began: -28,000,000.
  EXPECT_EQ(ocene[0], -4400000000 - 28000000);
  EXPECT_EQ(ocene[1], -400000000 - 28000000);
  // After the name of the exclusions, or a word of the list, it is refused.
  auto s = Stanje(0, 1);
  s->zastavice = 0x4;
  EXPECT_EQ(Stavek(J(), {Loc("vy", 'a', 6)}, s.get()).sprejetih, 0);  // after "Tone"
  EXPECT_EQ(Stavek(J(), {Loc("vy", 'a', 9)}, s.get()).sprejetih, 0);  // after ")"
  EXPECT_EQ(Stavek(J(), {Loc("vy", 'a', 5)}, s.get()).sprejetih, 1);  // after "je"
}

TEST_F(Locila, ColonFarFromTheSegmentStart) {
  Poved("a|Rsn b|Rsn c|Rsn d|Rsn e|Rsn f|Rsn g|Rsn h|Rsn i|Rsn j|Rsn k|Rsn l|Rsn m|Rsn n|Rsn");
  struct Primer {
    // The limit is counted from trenutniZacetek: a distance of 10 words passes (10 - 0 and 11 - 1)
    // and 11 is refused (11 - 0 and 12 - 1). Two verbs with two complements satisfy the colon's
    // other conditions, so distance alone decides.
    int32_t segment, zacetek, w;
    bool sprejeta;
  } primeri[] = {{0, 0, 10, true}, {0, 0, 11, false}, {200, 1, 11, true}, {200, 1, 12, false}};
  for (const Primer &p : primeri) {
    J().trenutniSegment = p.segment;
    J().trenutniZacetek = p.zacetek;
    auto s = Stanje(0, 2);
    s->cleni[5] = 2;
    auto r = Stavek(J(), {Loc("vy", 'a', p.w)}, s.get());
    ASSERT_EQ(r.sprejetih, p.sprejeta ? 1 : 0) << p.segment << " " << p.w;
    if (p.sprejeta) {
      EXPECT_EQ(r.stanje->ocena, (p.zacetek ? -400000000 : -28000000) - 400000000) << p.segment;
    }
  }
}

TEST_F(Locila, DirectSpeechOpensBehindTheColon) {
  Poved("on|Zotmei pravi|Ggnste : || pridi|Ggvd ||2");
  J().poved = 0;
  const int32_t u = Loc("k", 'd');
  auto r = Stavek(J(), {u});
  ASSERT_EQ(r.sprejetih, 1);
  EXPECT_EQ(Besedilo(*r.stanje), "(-LOCkd:" + ListEnote(J(), u, -1, 0) + "),(-GOV:(-ZBR:()))");
  // The first opening sets 0x8 only; a clause that already carries 0x8 gets 0x20 as well.
  EXPECT_EQ(r.stanje->zastavice & 0x28, 0x8);
  auto s = Stanje();
  s->zastavice = 0x8;
  EXPECT_EQ(Stavek(J(), {u}, s.get()).stanje->zastavice & 0x28, 0x28);
  // A verb of a kind with bit 0x80, or a sentence that is no speech.
  s = Stanje();
  s->vrstaPovedka = 0x81;
  EXPECT_EQ(Besedilo(*Stavek(J(), {u}, s.get()).stanje).find("GOV"), std::string::npos);
  Poved("on|Zotmei pravi|Ggnste : || pridi|Ggvd ||");
  EXPECT_EQ(Besedilo(*Stavek(J(), {Loc("k", 'd')}).stanje).find("GOV"), std::string::npos);
}

TEST_F(Locila, ColonTakesOverThePreviousClause) {
  T_ZADRZANI_STAVEK prejsnji{};
  struct Primer {
    const char *prejsnje;
    uint8_t veznik, povedek;
    uint32_t zastavice;
    bool sprejeta;
  } primeri[] = {
      {"(-VEZoda:[1])", 'd', 0, 0x80, true},   {"(-VEZodi:[1])", 'd', 0, 0, true},
      {"(-PDOt:[1])", 'l', 0, 0, true},        {"(-SAM(-SFR:[1]))", 'l', 0, 0, true},
      {"(-JED:(-VPRo:[1]))", 0, 100, 0, true}, {"(-VEZ)", 0, 0, 0, false},
      {"(-VPRo:[1])", 0, 0, 0, true},
  };
  for (const Primer &p : primeri) {
    // The previous text is held in the analysis object's buffer, and veznik points two characters
    // in, past "(-". Clearing the buffer first removes the tail of a longer text from the row
    // before.
    std::memset(J().besediloKandidatov, 0, 64);
    std::strcpy(J().besediloKandidatov, p.prejsnje);
    prejsnji.veznik = J().besediloKandidatov + 2;
    auto s = Stanje();
    s->zadrzaniStavek = &prejsnji;
    s->iskalneZastavice = ISKANJE_VEZNIK;
    const int32_t u = Loc("z", 'v');
    auto r = Stavek(J(), {u}, s.get());
    // "(-VEZ)" is refused. A previous clause that begins with VPR is accepted but not taken over:
    // only the LOC node is written and ISKANJE_VEZNIK stays set. The other rows copy the clause
    // behind the LOC node and clear the flag.
    ASSERT_EQ(r.sprejetih, p.sprejeta ? 1 : 0) << p.prejsnje;
    if (!p.sprejeta) continue;
    EXPECT_EQ(r.stanje->crkaStavka, p.veznik) << p.prejsnje;
    EXPECT_EQ(r.stanje->crkaPovedka, p.povedek) << p.prejsnje;
    EXPECT_EQ(r.stanje->zastavice, p.zastavice) << p.prejsnje;
    const bool vpr = std::strncmp(p.prejsnje + 2, "VPR", 3) == 0;
    EXPECT_EQ(r.stanje->iskalneZastavice, vpr ? ISKANJE_VEZNIK : 0) << p.prejsnje;
    const std::string vozel = "(-LOCzv:" + ListEnote(J(), u, -1, 0) + ")";
    if (vpr) {
      EXPECT_EQ(Besedilo(*r.stanje), vozel);
    } else {
      std::string kopija = p.prejsnje;
      kopija = "(-" + kopija.substr(2, kopija.size() - 3) + ")";
      // The copy keeps the old text except that each "[1]" becomes "[/]". The loop ends because
      // the replacement no longer matches the search.
      for (size_t i; (i = kopija.find("[1]")) != std::string::npos;) kopija.replace(i, 3, "[/]");
      EXPECT_EQ(Besedilo(*r.stanje), vozel + "," + kopija) << p.prejsnje;
    }
  }
}

TEST_F(Locila, ExpectationsOfSAndZUnits) {
  // Kind 4 moves on to 5. From kind 0 with one verb, cleni[4] leads to 6 and bit 0x01 of stanje to
  // 17, but 0x81 is refused, as is a second verb. Kinds 6 and 17 do not accept another such unit
  // under the conditions that opened them.
  struct Primer {
    uint8_t vrsta, vez, glagolov, stanje;
    int32_t potem;  // -1 refused
  } primeri[] = {{4, 0, 0, 0, 5},     {0, 1, 1, 0, 6},  {0, 0, 1, 0x01, 17}, {0, 0, 1, 0x81, -1},
                 {0, 0, 2, 0x01, -1}, {6, 1, 1, 0, -1}, {17, 0, 1, 0x01, -1}};
  for (const Primer &p : primeri) {
    auto s = Stanje(p.vrsta, p.glagolov);
    s->cleni[4] = p.vez;
    s->stanje = p.stanje;
    auto r = Stavek(J(), {Loc("s", '-')}, s.get());
    ASSERT_EQ(r.sprejetih, p.potem >= 0 ? 1 : 0) << int(p.vrsta) << " " << int(p.glagolov);
    if (p.potem >= 0) {
      EXPECT_EQ(r.stanje->vrstaClena, p.potem);
    }
  }
  // An opening quote only at the sentence's first word, before a capital.
  const int32_t z0 = DodajEnoto(J(), OpisEnote("LOC", "", "z-o-----"), 0, {-1});
  auto r = Stavek(J(), {z0});
  ASSERT_EQ(r.sprejetih, 1);
  EXPECT_EQ(r.stanje->ocena, 0);
  // Word 4 stands directly before "Tone", so a capital behind the quote is not enough away from
  // word 0.
  EXPECT_EQ(Stavek(J(), {Loc("z-o", '-', 4)}).sprejetih, 0);
  const int32_t z5 = DodajEnoto(J(), OpisEnote("LOC", "", "z-o---A-"), 0, {-1});
  // The 'A' in letter 21 is the only difference from the unit above, and it lifts the score from 0
  // to 600,001.
  EXPECT_EQ(Stavek(J(), {z5}).stanje->ocena, 600001);
  // Not after a verb.
  EXPECT_EQ(Stavek(J(), {Loc("z", '-')}, Stanje(0, 1).get()).sprejetih, 0);
}

TEST_F(Locila, StageColumnsOfPunctuation) {
  auto s = Stanje();
  s->tipStavka = 1;
  auto r = Stavek(J(), {Loc("zv", '-')}, s.get());
  ASSERT_EQ(r.sprejetih, 1);
  EXPECT_EQ(r.stanje->tipStavka, VrsticaStopnje(1)[STOPNJA_STOLPEC_LOC_ZV]);
  // Row 1 leads nowhere through column 18; other units are refused.
  EXPECT_EQ(Stavek(J(), {Loc("k", '-')}, s.get()).sprejetih,
            StopnjaImaPrehod(1, STOPNJA_STOLPEC_LOC_K) ? 1 : 0);
  EXPECT_EQ(Stavek(J(), {Loc("z", '-')}, s.get()).sprejetih, 0);
  s->tipStavka = 200;
  EXPECT_EQ(Stavek(J(), {Loc("zv", '-')}, s.get()).sprejetih, 0);
}

}  // namespace
