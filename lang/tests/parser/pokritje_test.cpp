// The clause cover of a sentence: templates, the eligible candidates, the
// score terms of the search, its budget, the sentence text, the letter-20
// pass, the alternatives and the greedy choice without a cover.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "lang/tests/support/kandidatipomoc.h"

namespace {

// Runs the choice of clauses for a sentence on hand-made candidates and checks what it returns. A
// test fills a JzOkoljeKandidatov with words, segments and candidates; constructing an Izbira then
// calls IzberiStavke once and keeps its outputs, so changes to the candidates must come first. The
// call sorts the candidates, later starts first, and the indices in stanja, izbrani and
// alternative refer to that sorted order, not to the order of creation. A score of INT64_MIN means
// that no cover was found; the chosen list may still be filled by the greedy choice.
struct Izbira {
  std::vector<char> stanja = std::vector<char>(120000, 0);
  int64_t ocena = 0;
  // The starting values -1 and -7 are ones the tests never expect as results, so an output the
  // call leaves unwritten shows up as a failure.
  int32_t stevilo = -1;
  std::vector<int32_t> izbrani = std::vector<int32_t>(NAJVEC_SEGMENTOV, -7);
  std::vector<int32_t> alternative = std::vector<int32_t>(10, -7);

  explicit Izbira(JzOkoljeKandidatov &e) {
    // A nonfatal EXPECT is needed here, because the fatal ASSERT returns from its function in a
    // way a constructor does not allow.
    EXPECT_EQ(e.a.IzberiStavke(stanja.data(), &ocena, &stevilo, izbrani.data(), alternative.data()), 0);
  }
  // The count is held at 0 or above, so a count still at -1 gives an empty list and not a range
  // that ends before it begins.
  std::vector<int32_t> Izbrani() const { return {izbrani.begin(), izbrani.begin() + std::max(stevilo, 0)}; }
};

// The output holds a handle to the string. The tests without a cover compare that handle with 0
// and do not come through here.
std::string BesediloPovedi(JzOkoljeKandidatov &e) { return e.izhod.VrniNiz(e.izhod.povedBesedilo[0]); }

TEST(PokritjeStavkov, PredlogaBrezIskanjaSPreprostoVsoto) {
  const std::string prva = "(-STC:(-OSB:(-SFR:(-DSF:(-JED:(-SAMe:[0]))))),(-LOCkd:[1]))";
  const std::string druga = "(-STC:(-POD:(-PFR:(-DPF:(-PRVo:[2])))))";
  const std::string tretja =
      "(-STC:(-LOCzv:[3]),(-OSB:(-SFR:(-DSF:(-PFR:(-DPF:(-STVga:[4])))))),(-LOCkp:[5]))";
  struct Primer {
    std::string prva;
    bool predloga;
  } primeri[] = {
      {prva, true},
      {"(-STC:(-OSB:(-SFR:(-DSF:(-JED:(-SAMe:[0]))))),(-LOCkd:[1]),(-LOCkd:[1]))", false},  // one more
      {"(-STC:(-OSB:(-SFR:(-DSF:(-JED:(-SAMm:[0]))))),(-LOCkd:[1]))", false},
  };
  // The whole-sentence clause scores 1000000000 and would win a search easily. A total of 5 + 7 +
  // 11 = 23 therefore proves that the template was taken without one. A single extra member, or
  // "SAMm" for "SAMe", breaks the match, and the big clause wins.
  for (const Primer &p : primeri) {
    SCOPED_TRACE(p.prva);
    JzOkoljeKandidatov e("a b c d e f");
    e.Segmenti({{0, 2}, {2, 3}, {3, 6}});
    e.Kandidat(0, 2, p.prva, 5);
    e.Kandidat(2, 3, druga, 7);
    e.Kandidat(3, 6, tretja, 11);
    e.Kandidat(0, 6, Sta("g"), 1000000000);
    Izbira r(e);
    // Sorted by start, the latest first: the third, the second, the first,
    // then the whole-sentence clause.
    if (p.predloga) {
      EXPECT_EQ(r.ocena, 23);
      EXPECT_EQ(r.Izbrani(), (std::vector<int32_t>{2, 1, 0}));
      EXPECT_EQ(BesediloPovedi(e), "(2,1,0)");
    } else {
      EXPECT_EQ(r.ocena, 1000000000);
      EXPECT_EQ(r.Izbrani(), (std::vector<int32_t>{3}));
    }
  }
}

TEST(PokritjeStavkov, PredlogeVeljajoZaSvojJezik) {
  for (int32_t jezik : {TJT_JEZIK_SL, TJT_JEZIK_EN}) {
    SCOPED_TRACE(jezik);
    JzOkoljeKandidatov e("a b c d", jezik);
    e.Segmenti({{0, 2}, {2, 4}});
    e.Kandidat(0, 2, "(-STC:(-OSB:(-SFR:(-DSF:(-JED:(-SAMe:[0]))))),(-LOCkd:[1]))", 5);
    e.Kandidat(2, 4, "(-STC:(-OSB:(-SFR:(-DSF:(-PFR:(-DPF:(-STVga:[2])))))),(-LOCkp:[3]))", 7);
    e.Kandidat(0, 4, Sta("g"), -5);
    Izbira r(e);
    // In Slovenian the two clauses match a template and give 5 + 7 = 12. In English the same texts
    // go to the search, where the whole-sentence clause wins in spite of its score of -5.
    if (jezik == TJT_JEZIK_SL) {
      EXPECT_EQ(r.ocena, 12);
      EXPECT_EQ(r.Izbrani(), (std::vector<int32_t>{1, 0}));
    } else {
      EXPECT_EQ(r.Izbrani(), (std::vector<int32_t>{2}));
    }
  }
}

TEST(PokritjeStavkov, EnakovredniKandidatiInEnakeVsote) {
  struct Primer {
    std::string prvi, drugi;
    int64_t ocenaDrugega;
    const char *vrstaDrugega;
    char stanjePrvega, stanjeDrugega;
    int32_t izbran;  // creation index
  } primeri[] = {
      {Sta("g"), Sta("g"), 0, "----", 2, 1, 0},      // equal class scores: the earlier
      {Sta("g"), Sta("g"), 1, "----", 1, 2, 1},      // strictly higher
      {Sta("g"), Sta("g-o"), 100, "----", 2, 1, 0},  // "o" at 7 costs 100,000,000
      {Sta("g"), Sta("g"), 0, "g---", 2, 2, 0},      // other kind letters: both, the first cover
      {Sta("g"), Sta("g"), 1, "g---", 2, 2, 1},
  };
  // Of two candidates with the same span and kind letters one is kept with state 2 and the other
  // drops to 1. In the third row the second starts at 100 but loses 100,000,000 for its "o",
  // ending at -99,999,900, below the first's 0. With other kind letters both stay at 2 and the
  // search decides.
  for (const Primer &p : primeri) {
    SCOPED_TRACE(p.drugi + " " + std::to_string(p.ocenaDrugega) + p.vrstaDrugega);
    JzOkoljeKandidatov e("a b");
    e.Kandidat(0, 2, p.prvi, 0);
    e.Kandidat(0, 2, p.drugi, p.ocenaDrugega, p.vrstaDrugega);
    Izbira r(e);
    EXPECT_EQ(r.stanja[0], p.stanjePrvega);
    EXPECT_EQ(r.stanja[1], p.stanjeDrugega);
    EXPECT_EQ(r.Izbrani(), (std::vector<int32_t>{p.izbran}));
  }
}

TEST(PokritjeStavkov, RazvrstitevStavkovIzVeznikov) {
  struct Primer {
    const char *besede;
    int32_t zacetek, konec;
    const char *besedilo;
    char stanje;
  } primeri[] = {
      {"a b", 0, 1, "(-STC:(-PR4:x))", 3},              // neither reaching the end nor opening
      {"a b", 0, 2, "(-STC:(-PR4:x))", 2},              // the whole sentence
      {"a b", 0, 1, "(-STC:(-PR4:x),(-MED:y))", 1},     // a PR4 that spans less
      {"a - b", 0, 1, "(-STC:(-OSB:x))", 2},            // a dash after it
      {"a b", 1, 2, "(-STC:(-LOCzv:x),(-PDOc:y))", 3},  // a PDO after a connective
      {"a b", 1, 2, "(-STC:(-LOCzv:x),(-SFR:y))", 2},
      {"a b", 1, 2, "(-STC:(-LOCzv:x),(-VEZpv-:z),(-PDOc:y))", 2},  // VEZ clears the connective
      {"a b", 0, 1, "(-STC:(-LOCzm:x))", 2},
      {"a %. b", 0, 2, "(-STC:(-PR4:x))", 2},  // a full stop inside the sentence before its end
      {"a b c", 0, 2, "(-STC:(-PR4:x))", 3},
      {"a b", 0, 1, "(-STC:(-OSB:x),(-LOCkd:y))", 2},  // an opener
      {"a b", 1, 2, "(-STC:(-PR4:x))", 1},             // ends at the end, spans less
  };
  // There is one candidate per row, so stanja[0] is its state whatever the sorting. Pairs of rows
  // differ in a single point: over words 0 to 2, "a b c" gives 3, while "a %. b" gives 2 because
  // of the full stop.
  for (const Primer &p : primeri) {
    SCOPED_TRACE(std::string(p.besede) + " " + p.besedilo);
    JzOkoljeKandidatov e(p.besede);
    e.Kandidat(p.zacetek, p.konec, p.besedilo);
    Izbira r(e);
    EXPECT_EQ(r.stanja[0], p.stanje);
  }
}

TEST(PokritjeStavkov, StavekPoUvoduDoKonca) {
  for (bool uvod : {true, false}) {
    SCOPED_TRACE(uvod);
    JzOkoljeKandidatov e("a b c");
    e.Kandidat(0, 1, uvod ? "(-STC:(-OSB:x),(-LOCkd:y))" : "(-STC:(-OSB:x),(-LOCkz:y))");
    e.Kandidat(1, 3, "(-STC:(-PR4:x))");
    Izbira r(e);
    // The clause from 1 is the same in both runs. One letter in the clause before it decides:
    // after "LOCkd", an opener, it gets 2, after "LOCkz" it gets 1.
    EXPECT_EQ(r.stanja[0], uvod ? 2 : 1);  // sorted first: the one from 1
  }
}

TEST(PokritjeStavkov, OceneZaporedij) {
  // Small changes to a candidate, named so that the rows stay short. A row's {} is an empty
  // function and stands for no change.
  auto Z = [](T_KANDIDAT_STAVKA &k) { k.stanje.vrstaClena = 9; };
  auto D = [](T_KANDIDAT_STAVKA &k) { k.stanje.vrstaClena = 12; };
  auto Znak2 = [](T_KANDIDAT_STAVKA &k) { k.vezniskiZnak = 2; };
  struct Primer {
    std::string prvi, drugi;
    std::function<void(T_KANDIDAT_STAVKA &)> nastaviPrvega, nastaviDrugega;
    int64_t skupaj;
  } primeri[] = {
      {Sta("g"), Sta("g"), {}, {}, -210000000},
      {Sta("g"), Sta("g", "(-LOCzv:x)"), {}, {}, -109999999},  // same kinds and a connective: +1
      {Sta("r"), Sta("g"), {}, {}, -1010000000},
      {Sta("g"), Sta("r"), {}, {}, -610000000},
      {Sta("g-o"), Sta("g"), {}, {}, -310000000},
      {Sta("g"), Sta("g"), Z, Znak2, -200000000},
      {Sta("g"), Sta("g"), {}, Znak2, -310000000},
      {Sta("g"), Sta("g"), D, {}, -400000000},
      {Sta("g"), Sta("g", "(-VEZpr-:x)"), D, {}, -211000000},
      {Sta("g"), Sta("l"), {}, {}, -260000000},
      {Sta("g"), Sta("g", "(-LOCzm:x)"), {}, {}, -69999999},
      {Sta("g"), Sta("g", "(-LOCxl:x),(-LOCz:y)"), {}, {}, -609999999},
      {Sta("g"), "(-STC:(-LOCzv:x),(-VEZpv-:y),(-OSB:z))", {}, {}, -509999999},
      {"(-STC:(-LOCzm:x))", Sta("g"), {}, {}, -610000000},
      {"(-STC:(-LOCzm:x),(-VEZnu:y))", Sta("g"), {}, {}, -9210000000},
  };
  // Each segment has one candidate, so there is a single cover and its score is the bare sum of
  // the terms. Read the rows against the first, -210000000: an "r" costs 800,000,000 more in the
  // first clause and 400,000,000 more in the second. The last total, -9210000000, needs 64 bits.
  for (const Primer &p : primeri) {
    SCOPED_TRACE(p.prvi + " " + p.drugi);
    JzOkoljeKandidatov e("a b");
    e.Segmenti({{0, 1}, {1, 2}});
    e.Kandidat(0, 1, p.prvi, 0, "----", p.nastaviPrvega);
    e.Kandidat(1, 2, p.drugi, 0, "----", p.nastaviDrugega);
    Izbira r(e);
    EXPECT_EQ(r.ocena, p.skupaj);
    EXPECT_EQ(r.Izbrani(), (std::vector<int32_t>{1, 0}));
  }
}

TEST(PokritjeStavkov, EnStavekDobiLeSvojeIzrazeA) {
  struct Primer {
    std::string besedilo;
    int32_t jezik;
    int64_t ocena;
  } primeri[] = {
      {Sta("g"), TJT_JEZIK_SL, 7},
      {Sta("g-o"), TJT_JEZIK_SL, 7 - 100000000},
      {Sta("r"), TJT_JEZIK_SL, 7 - 400000000},
      {Sta("g---ks"), TJT_JEZIK_SQ, 7 - 10000000},
      {Sta("g---ks"), TJT_JEZIK_SL, 7},
      {Sta("l"), TJT_JEZIK_SL, 7},           // a row for later clauses only
      {"(-STC:(-PR4:x))", TJT_JEZIK_SL, 7},  // no "C" row for the only clause
  };
  // The sentence has one clause, so terms for pairs cannot enter: "g-o" gives 7 - 100000000 =
  // -99999993. The "g---ks" cost applies in Albanian and not in Slovenian, and "l", which costs
  // 50,000,000 as a second clause above, is free here.
  for (const Primer &p : primeri) {
    SCOPED_TRACE(p.besedilo);
    JzOkoljeKandidatov e("a b", p.jezik);
    e.Kandidat(0, 2, p.besedilo, 7);
    Izbira r(e);
    EXPECT_EQ(r.ocena, p.ocena);
    EXPECT_EQ(r.alternative[0], 0);
  }
}

TEST(PokritjeStavkov, NadaljevanjeLeZaSvojoSkupino) {
  struct Primer {
    int32_t skupinaPrvega, skupinaDrugega;
    bool pokrito;
  } primeri[] = {{-3, 3, true}, {-4, 3, false}, {0, 0, true}, {-3, -3, true}};
  // A positive group number marks a continuation and needs the same number, negated, in the clause
  // before it: 3 follows -3 but not -4. A negative number in the second clause asks for nothing,
  // so -3 after -3 is covered.
  for (const Primer &p : primeri) {
    SCOPED_TRACE(p.skupinaPrvega);
    JzOkoljeKandidatov e("a b");
    e.Segmenti({{0, 1}, {1, 2}});
    e.Kandidat(0, 1, Sta("g"), 0, "----", [&](T_KANDIDAT_STAVKA &k) { k.skupina = p.skupinaPrvega; });
    e.Kandidat(1, 2, Sta("g"), 0, "----", [&](T_KANDIDAT_STAVKA &k) { k.skupina2 = p.skupinaDrugega; });
    Izbira r(e);
    EXPECT_EQ(r.ocena != INT64_MIN, p.pokrito);
  }
  // A continuation cannot open the sentence.
  JzOkoljeKandidatov e("a b");
  e.Kandidat(0, 2, Sta("g"), 0, "----", [](T_KANDIDAT_STAVKA &k) { k.skupina = 3; });
  EXPECT_EQ(Izbira(e).ocena, INT64_MIN);
}

TEST(PokritjeStavkov, LocilaBesedilaPovedi) {
  struct Primer {
    const char *besede, *besedilo;
  } primeri[] = {{"a %. b", "(1)/(0)"}, {"a , b", "(1,0)"}};
  // The separator is the last word of the first segment. A full stop closes the bracket and gives
  // "(1)/(0)", a comma keeps both clauses in one, "(1,0)". omejitev has to be set before Izbira
  // runs to reach the output.
  for (const Primer &p : primeri) {
    JzOkoljeKandidatov e(p.besede);
    e.a.omejitev = 1;
    e.Segmenti({{0, 2}, {2, 3}});
    e.Kandidat(0, 2, Sta("g"));
    e.Kandidat(2, 3, Sta("g"));
    Izbira r(e);
    EXPECT_EQ(BesediloPovedi(e), p.besedilo);
    EXPECT_EQ(e.izhod.povedOmejitev[0], 1);
  }
}

TEST(PokritjeStavkov, ProracunKorakovOhraniNajboljse) {
  // 2552 openings of 98 steps each (the opening and 97 endings): the best
  // cover, behind the last opening, is met at step 250,000; one more
  // opening in front moves it to step 250,001.
  for (bool dodatni : {false, true}) {
    SCOPED_TRACE(dodatni);
    JzOkoljeKandidatov e("a b");
    e.Segmenti({{0, 1}, {1, 2}});
    if (dodatni) e.Kandidat(0, 2, Sta("g"), -5000000000, "v---");
    // The step count depends on all 2552 openings staying in, so each gets its own group number;
    // like candidates of one group would be dropped as equals. The 2551 openings before the best
    // take 2551 * 98 = 249,998 steps, the best opening is step 249,999 and its first ending
    // 250,000.
    for (int32_t i = 0; i < 2552; ++i)
      e.Kandidat(0, 1, Sta("g"), i == 2551 ? 1000000000000 : 0, "----",
                 [&](T_KANDIDAT_STAVKA &k) { k.skupina = -(i + 1); });
    for (int32_t i = 0; i < 97; ++i)
      e.Kandidat(1, 2, Sta("g"), 0, "----", [&](T_KANDIDAT_STAVKA &k) { k.skupina = -(10000 + i); });
    Izbira r(e);
    EXPECT_NE(r.ocena, INT64_MIN);
    // The best cover is near 1000000000000, less the terms for two clauses, and the others are
    // below 0, so the limit between them need not be exact. When the steps run out the best cover
    // so far is still returned, not INT64_MIN.
    EXPECT_EQ(r.ocena > 900000000000, !dodatni);
  }
}

TEST(PokritjeStavkov, PrekinitevNeZapiseNicesar) {
  // The two clauses would cover the sentence, so the empty result comes from the interruption. The
  // call still returns 0, and prekinjeno tells it apart from a sentence without a cover. The
  // greedy choice must not fill in either: the count is 0.
  for (int32_t po : {0, 1, 2}) {
    SCOPED_TRACE(po);
    JzOkoljeKandidatov e("a b");
    e.Segmenti({{0, 1}, {1, 2}});
    e.Kandidat(0, 1, Sta("g"));
    e.Kandidat(1, 2, Sta("g"));
    e.zbirka.NastaviPrekinitev(po);
    Izbira r(e);
    EXPECT_EQ(e.a.prekinjeno, 1);
    EXPECT_EQ(r.stevilo, 0);
    EXPECT_EQ(r.ocena, INT64_MIN);
    EXPECT_EQ(e.izhod.povedBesedilo[0], 0);
  }
}

TEST(PokritjeStavkov, CrkaDvajset) {
  auto Po9 = [](T_KANDIDAT_STAVKA &k) { k.stanje.vrstaClena = 9; };
  auto Vez = [](T_KANDIDAT_STAVKA &k) { k.stanje.zastavice = 0x800; };
  struct Primer {
    const char *besede;
    std::string drugi;
    std::function<void(T_KANDIDAT_STAVKA &)> nastaviPrvega, nastaviDrugega;
    char crka;
  } primeri[] = {
      {"a b in c", Sta("r", "(-VEZpv-:[2])"), {}, {}, 's'},
      {"a b in c", Sta("g", "(-VEZpv-:[2])"), Po9, Vez, 'm'},
      {"a b ter c", Sta("g", "(-VEZpv-:[2])"), Po9, Vez, 'm'},
      {"a b ali c", Sta("g", "(-VEZpv-:[2])"), Po9, Vez, '-'},  // not a listed connective
      {"a ) in c", Sta("g", "(-VEZpv-:[2])"), Po9, Vez, '-'},   // after ")"
      {"a b in c", Sta("g", "(-LOCzv:[1]),(-VEZpv-:[2])"), Po9, Vez, '-'},
      {"a b in c", Sta("g", "(-VEZpv-:[2])"), Po9, {}, '-'},  // no flag 0x800
      {"a b in c", Sta("g", "(-VEZpv-:[2])"), {}, Vez, '-'},  // another last member
  };
  // The letter becomes 's' for an "r" clause. For 'm' several conditions must hold together: a
  // first clause with last member 9, flag 0x800 in the second, a listed connective at [2], no ")"
  // before it and no "LOCzv". Each '-' row breaks one of them.
  for (const Primer &p : primeri) {
    SCOPED_TRACE(std::string(p.besede) + " " + p.drugi);
    JzOkoljeKandidatov e(p.besede);
    e.Segmenti({{0, 2}, {2, 4}});
    e.Kandidat(0, 2, Sta("g"), 0, "----", p.nastaviPrvega);
    e.Kandidat(2, 4, p.drugi, 0, "----", p.nastaviDrugega);
    Izbira r(e);
    // Fatal, because with fewer than two clauses izbrani[1] would not be a valid index into the
    // candidates.
    ASSERT_EQ(r.stevilo, 2);
    EXPECT_EQ(e.Besedilo(r.izbrani[1])[20], p.crka);
  }
}

TEST(PokritjeStavkov, AlternativeEnegaStavka) {
  struct Primer {
    int32_t stikalo;
    std::vector<int64_t> ocene;  // of the others, in the order made
    std::vector<int32_t> alternative;
  } primeri[] = {
      {0, {5, 9, 9}, {0, 2, 3, 1, -1}},
      {2, {5, 9, 9}, {0, 2, 3, 1, -1}},
      {1, {5, 9, 9}, {0, -1}},
      {-1, {5, 9, 9}, {0, -1}},
      {0, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}, {0, 12, 11, 10, 9, 8, 7, 6, 5, 4}},
  };
  for (const Primer &p : primeri) {
    SCOPED_TRACE(p.stikalo);
    JzOkoljeKandidatov e("a b");
    e.zbirka.parametri.samoPrvaAnaliza = p.stikalo;
    // The analysis reads the switch through this pointer, so it must point at the parameters just
    // changed.
    e.a.parametri = &e.zbirka.parametri;
    e.Kandidat(0, 2, Sta("g"), 100);
    for (int64_t o : p.ocene) e.Kandidat(0, 2, Sta("g"), o);
    e.Kandidat(0, 1, Sta("g"), 1000);  // another span
    Izbira r(e);
    // The others are alike and lose to the first; they are ranked still.
    EXPECT_EQ(r.Izbrani(), (std::vector<int32_t>{0}));
    // The chosen clause leads, the rest follow by falling score, equal ones in the order made: 5,
    // 9, 9 gives 2, 3, 1. Free places must be written as -1. With twelve others the ten places are
    // full, the three lowest drop out and no -1 ends the list. Candidate 0 to 1 is absent despite
    // its 1000.
    std::vector<int32_t> pricakovane(10, -1);
    std::copy(p.alternative.begin(), p.alternative.end(), pricakovane.begin());
    EXPECT_EQ(r.alternative, pricakovane);
  }
}

TEST(PokritjeStavkov, PozresnaIzbiraBrezPokritja) {
  struct Primer {
    int64_t ocena;
    std::string besedilo;
    bool izbran;
  } primeri[] = {
      {-1900000000, Sta("g"), true},
      {-1900000001, Sta("g"), false},
      {-600000000, Sta("g", "x:(-PDOg:(-ODVd:y))"), true},
      {-600000001, Sta("g", "x:(-PDOg:(-ODVd:y))"), false},
      {-600000001, Sta("g"), true},
      {0, "", false},
  };
  // No candidate covers the third word, so the greedy choice runs. It prefers the longer reach,
  // even at -1900000000 against 5, as long as the score is not below a limit. The limit is
  // -600000000 when the text holds the "ODVd" inside "PDOg", and an empty text is passed over at
  // any score here.
  for (const Primer &p : primeri) {
    SCOPED_TRACE(p.ocena);
    JzOkoljeKandidatov e("a b c");
    e.Segmenti({{0, 1}, {1, 2}, {2, 3}});
    e.Kandidat(0, 2, p.besedilo, p.ocena);
    e.Kandidat(0, 1, Sta("g"), 5);
    Izbira r(e);
    EXPECT_EQ(r.ocena, INT64_MIN);
    EXPECT_EQ(e.izhod.povedBesedilo[0], 0);
    // Sorted: the two from 0 in the order made.
    EXPECT_EQ(r.Izbrani(), p.izbran ? std::vector<int32_t>{0} : std::vector<int32_t>{1});
  }
  // Equal reach: the higher score.
  JzOkoljeKandidatov e("a b");
  e.Segmenti({{0, 1}, {1, 2}});
  e.Kandidat(0, 1, Sta("g"), 1);
  e.Kandidat(0, 1, Sta("g"), 2, "v---");
  // Group 9 has no partner before it, so this continuation rules out a cover; the greedy choice
  // takes it nevertheless. Sorted, it is 0 and the two from word 0 are 1 and 2, so {2, 0} means
  // the one with score 2 was preferred.
  e.Kandidat(1, 2, Sta("g"), 1, "----", [](T_KANDIDAT_STAVKA &k) { k.skupina = 9; });
  Izbira r(e);
  EXPECT_EQ(r.Izbrani(), (std::vector<int32_t>{2, 0}));
}

TEST(PokritjeStavkov, PozresnaIzbiraPrekoNegotoveMeje) {
  JzOkoljeKandidatov e("a b c");
  e.Segmenti({{0, 1, 1}, {1, 2}, {2, 3}});
  e.Kandidat(0, 1, Sta("g"), 9);
  e.Kandidat(0, 1, Sta("dio"), 0, "----", [](T_KANDIDAT_STAVKA &k) { k.nadomestni = 1; });
  e.Kandidat(1, 2, Sta("g"), 9);
  Izbira r(e);
  // Sorted: the one from 1, then the two from 0.
  EXPECT_EQ(e.a.kandidati[0].prvaBeseda, -1);
  EXPECT_EQ(e.a.kandidati[0].ohranjenZacetek, 1);
  EXPECT_EQ(e.a.kandidati[1].prvaBeseda, -1);
  EXPECT_EQ(r.Izbrani(), (std::vector<int32_t>{2}));
}

TEST(PokritjeStavkov, PozresniSeznamStoPetdesetihSegmentov) {
  std::string besede;
  for (int32_t i = 0; i < 150; ++i) besede += "w ";
  JzOkoljeKandidatov e(besede);
  std::vector<JzOkoljeKandidatov::T_MEJE> segmenti;
  for (int32_t i = 0; i < 150; ++i) segmenti.push_back({i, i + 1});
  e.Segmenti(segmenti);
  // The last of the 150 segments gets no candidate, which rules out a cover and leaves a greedy
  // list of 149 clauses. Starting at word i puts a candidate at sorted index 148 - i.
  for (int32_t i = 0; i < 149; ++i) e.Kandidat(i, i + 1, Sta("g"));
  Izbira r(e);
  EXPECT_EQ(r.ocena, INT64_MIN);
  ASSERT_EQ(r.stevilo, 149);
  EXPECT_EQ(r.izbrani[0], 148);  // the latest start sorts first
  EXPECT_EQ(r.izbrani[148], 0);
  EXPECT_EQ(e.izhod.povedBesedilo[0], 0);
}

TEST(PokritjeStavkov, PrevodiIndeksovPoUreditvi) {
  JzOkoljeKandidatov e("a b c");
  e.Segmenti({{0, 1}, {1, 3}});
  e.Kandidat(0, 1, Sta("g"));
  e.Kandidat(1, 3, Sta("g"));
  e.Kandidat(0, 3, Sta("g"));
  Izbira r(e);
  // Made 0, 1, 2; sorted 1, 0, 2: entry n keeps where candidate n went.
  EXPECT_EQ(e.a.kandidati[0].prevod, 1);
  EXPECT_EQ(e.a.kandidati[1].prevod, 0);
  EXPECT_EQ(e.a.kandidati[2].prevod, 2);
  // prviKandidat gives, for a start word, the sorted index of the first candidate from there. From
  // word 0 there are two, at 1 and 2, and the lower is kept; no candidate starts at word 2, hence
  // -1.
  EXPECT_EQ(e.a.prviKandidat[0], 1);
  EXPECT_EQ(e.a.prviKandidat[1], 0);
  EXPECT_EQ(e.a.prviKandidat[2], -1);
}

}  // namespace
