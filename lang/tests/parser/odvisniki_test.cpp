// Subordinate clauses as constituents: the opening of each kind and its
// terms, the alternatives, the chains and their formats and weights, the
// three cases of a comparison, the first word's unit and the agreement
// letters of a clause.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "lang/tests/support/kandidatipomoc.h"
#include "lang/tests/support/zapisovalnikzvez.h"

namespace {

using Okolje = JzOkoljeKandidatovZ<JzZapisovalnaAnaliza>;

// The stores of phrases of one level, in order.
std::vector<JzZapisovalnaAnaliza::T_KLIC> Shranjeni(const Okolje &e, uint8_t raven) {
  std::vector<JzZapisovalnaAnaliza::T_KLIC> r;
  // Calls that did not store are skipped and the order of the calls is kept, so s[0] in the tests
  // is the first phrase stored at that level.
  for (const auto &k : e.a.klici)
    if (k.shrani && k.stanje.raven == raven) r.push_back(k);
  return r;
}

auto Vez800 = [](T_KANDIDAT_STAVKA &k) { k.stanje.zastavice |= 0x800; };

TEST(Odvisniki, OdpiranjePoVrstah) {
  // One clause can be stored at several levels: "di" appears here at both 100 and 101. Hence each
  // row names its level and expects exactly one store there. The sign after the kind can change
  // too: "dq" without the LOCzv member gives ODVd- and 990000000, which is 10000000 less than with
  // it.
  struct Primer {
    const char *besede;
    std::string besedilo;
    const char *vrsta;
    uint8_t raven;
    std::string zapisan;
    int64_t ocena;
  } primeri[] = {
      {"a b", Sta("di"), "---j", 100, "(-ODVp:(@0))", 1000},
      {"a b", Sta("di"), "----", 100, "(-ODVp:(@0))", 0},
      {"a b", Sta("di"), "----", 101, "(-PDOx:(-ODVd:(@0)))", -10000000},
      {"a b", Sta("dk"), "----", 101, "(-PDOx:(-ODVd:(@0)))", 0},
      {"a b", Sta("g", "(-VPRp:x)"), "---j", 102, "(-GOV:(-ODVv:(@0)))", 1000},
      {"a b", "(-STC:(-VPRp:x))", "----", 102, "(-GOV:(-ODVv:(@0)))", -500000000},
      {"a b", Sta("dq", "(-LOCzv:x)"), "----", 24, "(-PRP:(-ODVd:(@0)))", 1000000000},
      {"a b", Sta("dq-b", "(-LOCzv:x)"), "----", 24, "(-PRP:(-ODVd:(@0)))", 0},
      {"a b", Sta("dq"), "----", 24, "(-PRP:(-ODVd-(@0)))", 990000000},
      {"a b", Sta("j"), "----", 101, "(-PDOg:(-ODVd:(@0)))", 0},
      {"a b", Sta("r"), "----", 20, "(-ODVr:(@0))", 80000000},
      {"a b", Sta("o"), "----", 103, "(-ODVo:(@0))", 0},
      {"a b", Sta("g-o"), "----", 105, "(-ODVp:(@0))", 0},
      {"( a b c )", Sta("g"), "----", 30, "(-KOM:(-ODVk:(@0)))", -50000000},
      {"( a b c )", "(-STC:(-X:x))", "----", 30, "(-KOM:(-ODVk:(@0)))", -10000000},
  };
  for (const Primer &p : primeri) {
    SCOPED_TRACE(p.besedilo + " " + std::to_string(p.raven));
    Okolje e(p.besede);
    // The candidate covers the whole sentence, so the stored end must equal steviloBesed.
    // ZgradiOdvisnike takes the index of the first new candidate and the number of candidates.
    e.Kandidat(0, e.a.steviloBesed, p.besedilo, 0, p.vrsta);
    EXPECT_EQ(e.a.ZgradiOdvisnike(0, 1), 0);
    const auto s = Shranjeni(e, p.raven);
    ASSERT_EQ(s.size(), 1u);
    EXPECT_EQ(s[0].besedilo, p.zapisan);
    EXPECT_EQ(s[0].stanje.ocena, p.ocena);
    EXPECT_EQ(s[0].zacetek, 0);
    EXPECT_EQ(s[0].konec, e.a.steviloBesed);
  }
}

TEST(Odvisniki, ZnacilkeInZastaviceStanja) {
  // The candidate's letters are "pezs". For "dk" they arrive as p, e, nothing and s, so the third
  // letter is not carried over; "o" gives "seit" instead, and "o1" keeps p, e and s but has i in
  // third place.
  struct Primer {
    std::string besedilo;
    uint8_t raven;
    std::string f1;  // letters 0 to 3, then 15 ("." for NUL)
    uint8_t zastavice, zastavice2, zastavice3;
  } primeri[] = {
      {Sta("dk"), 101, "pe.s.", 0, 0, 0},
      {Sta("da"), 101, ".....", 0, 0, 0},
      {Sta("dq", "(-LOCzv:x)"), 24, "pe.sq", 0, 0, 0},
      {Sta("o"), 103, "seit.", 0, 0, 0},
      {Sta("o1"), 103, "peis.", 0, 0, 0},
      {Sta("dk", "(-JED:(-VPRp:x)"), 101, "pe.s.", 0, 0x20, 0},
      {Sta("dk", "(-LOCzo:x)"), 101, "pe.s.", 0, 0, 0x80},
  };
  for (const Primer &p : primeri) {
    SCOPED_TRACE(p.besedilo);
    for (uint8_t oblika : {0, 4}) {
      Okolje e("a b");
      e.Kandidat(0, 2, p.besedilo, 0, "----", [&](T_KANDIDAT_STAVKA &k) {
        std::memcpy(k.stanje.crke, "pezs", 4);
        k.stanje.oblika = oblika;
      });
      e.a.ZgradiOdvisnike(0, 1);
      const auto s = Shranjeni(e, p.raven);
      ASSERT_FALSE(s.empty());
      std::string f1;
      for (int k : {0, 1, 2, 3, 15}) f1 += s[0].stanje.znacilke1[k] ? s[0].stanje.znacilke1[k] : '.';
      EXPECT_EQ(f1, p.f1);
      EXPECT_EQ(s[0].stanje.zastavice, oblika ? 4 : p.zastavice);
      EXPECT_EQ(s[0].stanje.zastavice2, p.zastavice2);
      EXPECT_EQ(s[0].stanje.zastavice3, p.zastavice3);
    }
  }
}

TEST(Odvisniki, TridesetNastetihAlternativInVseOznacene) {
  Okolje e("a b");
  for (int32_t i = 0; i < 32; ++i) e.Kandidat(0, 2, Sta("r"), i, i % 2 ? "g---" : "----");
  e.Kandidat(0, 1, Sta("r"));  // another span
  e.a.ZgradiOdvisnike(0, 33);
  const auto s = Shranjeni(e, 20);
  ASSERT_EQ(s.size(), 2u);
  std::string pricakovan = "(-ODVr:(@0";
  for (int32_t i = 1; i <= 30; ++i) pricakovan += "," + std::to_string(i);
  EXPECT_EQ(s[0].besedilo, pricakovan + "))");
  EXPECT_EQ(s[1].besedilo, "(-ODVr:(@32))");
  // Candidate 0 lists 1 to 30, so 31 is left out of the text, yet it too is marked and opens
  // nothing of its own. Candidate 32, on the other span, stays unmarked and gets the second store.
  for (int32_t i = 1; i < 32; ++i) EXPECT_EQ(e.a.kandidati[i].stevilkaStavka & 1, 1) << i;
  EXPECT_EQ(e.a.kandidati[32].stevilkaStavka & 1, 0);
}

TEST(Odvisniki, AlternativeIstihVrstInSkladnihCrk) {
  // The first candidate has the kind letters "----" and the letters "pezs"; the second varies. For
  // "dk", "pexs" still joins because the third letter does not count, while "pmzs" fails on the
  // second.
  struct Primer {
    std::string prvi, drugi;
    const char *vrstaDrugega;
    const char *crkeDrugega;
    uint8_t raven;
    bool alternativa;
  } primeri[] = {
      {Sta("di"), Sta("di"), "----", "pezs", 100, true},
      {Sta("di"), Sta("di"), "g---", "pezs", 100, false},  // other kind letters
      {Sta("dk"), Sta("dk"), "----", "pmzs", 101, false},  // other subject letters
      {Sta("dk"), Sta("dk"), "----", "-ezs", 101, false},  // the first's letters must be there
      {Sta("dk"), Sta("dk"), "----", "pexs", 101, true},
      {Sta("j"), Sta("j"), "g---", "pezs", 101, true},  // kind 4: the span alone
      {Sta("r1", "(1OSB:x)"), Sta("r1", "(1OSB:x)"), "g---", "pe-s", 20, true},
      {Sta("r1", "(1OSB:x)"), Sta("r1", "(1OSB:x)"), "g---", "pmzs", 20, false},
  };
  for (const Primer &p : primeri) {
    SCOPED_TRACE(p.prvi + " " + p.drugi + " " + p.vrstaDrugega + " " + p.crkeDrugega);
    Okolje e("a b");
    e.Kandidat(0, 2, p.prvi, 0, "----", [](T_KANDIDAT_STAVKA &k) { std::memcpy(k.stanje.crke, "pezs", 4); });
    e.Kandidat(0, 2, p.drugi, 0, p.vrstaDrugega,
               [&](T_KANDIDAT_STAVKA &k) { std::memcpy(k.stanje.crke, p.crkeDrugega, 4); });
    e.a.ZgradiOdvisnike(0, 2);
    const auto s = Shranjeni(e, p.raven);
    ASSERT_FALSE(s.empty());
    // ",1)" in the first text means that candidate 1 was joined to candidate 0. A joined candidate
    // opens no constituent itself, so one store is left instead of two.
    EXPECT_EQ(s[0].besedilo.find(",1)") != std::string::npos, p.alternativa) << s[0].besedilo;
    EXPECT_EQ(s.size(), p.alternativa ? 1u : 2u);
  }
}

TEST(Odvisniki, VerigeDoPetihStavkov) {
  struct Primer {
    std::string besedilo;
    uint8_t raven;
    int32_t najdaljsa;
  } primeri[] = {
      {Sta("di"), 100, 5}, {Sta("dq", "(-LOCzv:x)"), 24, 1},
      {Sta("o"), 103, 2},  {Sta("o", "(-SAZexm:x)"), 106, 1},
      {Sta("r"), 20, 5},
  };
  for (const Primer &p : primeri) {
    SCOPED_TRACE(p.besedilo);
    Okolje e("a b c d e f");
    e.Segmenti({{0, 1}, {1, 2}, {2, 3}, {3, 4}, {4, 5}, {5, 6}});
    // The later clauses were found first; the new one opens the sentence.
    for (int32_t i = 5; i >= 1; --i) e.Kandidat(i, i + 1, p.besedilo, 0, "----", Vez800);
    e.Kandidat(0, 1, p.besedilo);
    // Candidates 0 to 4 are words 5 down to 1, and the clause over word 0 has index 5. The build
    // starts from that one alone and reaches the others as continuations.
    e.a.ZgradiOdvisnike(5, 6);
    int32_t najdaljsa = 0;
    for (const auto &k : Shranjeni(e, p.raven)) {
      EXPECT_EQ(k.zacetek, 0);
      // Each clause is one word and the chain starts at 0, so its end is also the number of
      // clauses in it. Six are available, and 5 means that the chain stopped at the limit.
      najdaljsa = std::max(najdaljsa, k.konec);
    }
    EXPECT_EQ(najdaljsa, p.najdaljsa);
  }
}

TEST(Odvisniki, PrimerjavaTrikratSSklonom) {
  for (int32_t jezik : {TJT_JEZIK_SL, TJT_JEZIK_EN}) {
    Okolje e("a b", jezik);
    e.Kandidat(0, 2, Sta("o", "(-SAZexm:x)"));
    e.a.ZgradiOdvisnike(0, 1);
    std::string skloni;
    // Slovene stores the comparison three times at level 106, with d, r and t as the third letter,
    // in that order. English has no store there but one at level 104.
    for (const auto &k : Shranjeni(e, 106)) skloni += k.stanje.znacilke1[2];
    EXPECT_EQ(skloni, jezik == TJT_JEZIK_SL ? "drt" : "");
    EXPECT_EQ(Shranjeni(e, 104).size(), jezik == TJT_JEZIK_SL ? 0u : 1u);
  }
}

TEST(Odvisniki, NadaljevanjaOblikeInUtezi) {
  auto Po9 = [](T_KANDIDAT_STAVKA &k) { k.stanje.vrstaClena = 9; };
  auto Po12 = [](T_KANDIDAT_STAVKA &k) { k.stanje.vrstaClena = 12; };
  auto VezB = [](T_KANDIDAT_STAVKA &k) {
    k.stanje.zastavice |= 0x800;
    k.zastavice = KANDIDAT_VEZNIK;
  };
  struct Primer {
    std::function<void(T_KANDIDAT_STAVKA &)> prvi, drugi;
    std::string drugo;
    std::string zapisan;
    // The clauses' own scores add up to 10 + 20 = 30, and the weight of the link comes on top: 30
    // - 100000 = -99970 in the second row. The sign before the nested (@0) shows the format chosen
    // for the link.
    int64_t ocena;
  } primeri[] = {
      {{}, Vez800, "x", "(-ODVp:(@1),(-ODVp:(@0)))", 30},
      {Po9, Vez800, "x", "(-ODVp:(@1),(-ODVp-(@0)))", 30 - 100000},
      {{}, Vez800, "(-LOCzv:x),(-VEZpv-:y)", "(-ODVp:(@1),(-ODVp+(@0)))", 30 - 100000},
      {{}, VezB, "(-LOCzv:x),(-VEZpv-:y)", "(-ODVp:(@1),(-ODVp+(@0)))", 30 - 1000000000},
      {Po12, Vez800, "(-LOCzv:x),(-VEZpl-:y)", "(-ODVp:(@1),(-ODVp:(@0)))", 30 + 1000},
      {{}, {}, "(-LOCzv:x)", "(-ODVp:(@1),(-ODVp:(@0)))", 30 - 5000000},  // the end weight
  };
  for (const Primer &p : primeri) {
    SCOPED_TRACE(p.zapisan + " " + std::to_string(p.ocena));
    Okolje e("a b");
    e.Segmenti({{0, 1}, {1, 2}});
    // The continuation is entered first and gets index 0, so in the expected text the opening
    // clause is @1 and the nested one @0.
    e.Kandidat(1, 2, Sta("di", p.drugo), 20, "----", p.drugi);
    e.Kandidat(0, 1, Sta("di"), 10, "----", p.prvi);
    e.a.ZgradiOdvisnike(1, 2);
    const auto s = Shranjeni(e, 100);
    ASSERT_EQ(s.size(), 2u);
    EXPECT_EQ(s[0].besedilo, p.zapisan);
    EXPECT_EQ(s[0].stanje.ocena, p.ocena);
    EXPECT_EQ(s[0].konec, 2);
    EXPECT_EQ(s[1].besedilo, "(-ODVp:(@1))");
    EXPECT_EQ(s[1].stanje.ocena, 10);
  }
}

TEST(Odvisniki, AnglescinaVzameLePrvoNadaljevanje) {
  for (int32_t jezik : {TJT_JEZIK_SL, TJT_JEZIK_EN, TJT_JEZIK_SQ}) {
    SCOPED_TRACE(jezik);
    Okolje e("a b", jezik);
    e.Segmenti({{0, 1}, {1, 2}});
    e.Kandidat(1, 2, Sta("di"), 0, "----", Vez800);
    e.Kandidat(1, 2, Sta("di"), 0, "g---", Vez800);
    e.Kandidat(0, 1, Sta("di"));
    e.a.ZgradiOdvisnike(2, 3);
    int32_t verig = 0;
    // This starts at 0, so it moves just when a chain has a negative score. In Slovene the second
    // continuation costs 100000000; in the other two languages there is no second chain to pay.
    int64_t najnizja = 0;
    for (const auto &k : Shranjeni(e, 100))
      if (k.konec == 2) ++verig, najnizja = std::min(najnizja, k.stanje.ocena);
    EXPECT_EQ(verig, jezik == TJT_JEZIK_SL ? 2 : 1);
    // Every continuation after the first tried at a depth pays.
    EXPECT_EQ(najnizja, jezik == TJT_JEZIK_SL ? -100000000 : 0);
  }
}

TEST(Odvisniki, EnakovredniNadaljevanjiSePreskoci) {
  Okolje e("a b");
  e.Segmenti({{0, 1}, {1, 2}});
  e.Kandidat(1, 2, Sta("di"), 0, "----", Vez800);
  e.Kandidat(1, 2, Sta("di"), 0, "----", Vez800);  // the same kind letters
  e.Kandidat(0, 1, Sta("di"));
  e.a.ZgradiOdvisnike(2, 3);
  int32_t verig = 0;
  for (const auto &k : Shranjeni(e, 100)) verig += k.konec == 2;
  EXPECT_EQ(verig, 1);
}

TEST(Odvisniki, PrvaBesedaDobiZastaviceVrste) {
  struct Primer {
    std::string besedilo;
    uint32_t zastavice;
  } primeri[] = {{Sta("r"), 2}, {Sta("dq", "(-LOCzv:x)"), 4}, {Sta("di"), 6}, {Sta("g"), 0}};
  for (const Primer &p : primeri) {
    SCOPED_TRACE(p.besedilo);
    Okolje e("a b");
    e.a.steviloEnot = 2;
    std::memset(static_cast<void *>(e.a.enote), 0, 2 * sizeof(T_ENOTA));
    // The list gives the first word unit 1 and the second word unit 0, so a flag on unit 0 would
    // mean that the word's position was taken for the unit's index.
    e.Seznam(e.Kandidat(0, 2, p.besedilo), {1, 0});
    e.a.ZgradiOdvisnike(0, 1);
    EXPECT_EQ(e.a.enote[1].zastavice, p.zastavice);
    EXPECT_EQ(e.a.enote[0].zastavice, 0u);
  }
}

TEST(Odvisniki, ZnacilkeStavka) {
  // The digit after the kind picks the member and the letters: r1 with a 1OSB member takes places
  // 0, 1 and 3 of "pezs" and gives "pes"; r4 with a member 4 takes the same places of "tmaz",
  // stored at offset 24, and gives "tmz". For r3 the letters come from the text, where "abcd"
  // gives c, b and d.
  struct Primer {
    std::string besedilo;
    std::string crke;  // "." for NUL
  } primeri[] = {
      {Sta("r", "(-PRZabc:x)"), "ba."},
      {Sta("r1", "(1OSB:x)"), "pes"},
      {Sta("r1", "(1DST:x),(1OSB:y)"), "pes"},
      {Sta("r4", "(4PR4:x)"), "tmz"},
      {Sta("r4", "(4PRD:x)"), "tmz"},
      {Sta("r3", "(3PR3:(-SFR:(-DSF:(-JED:(-OSZabcd:x)))))"), "cbd"},
      {Sta("r3", "(3PDO:x)"), "..."},
      {Sta("r5", "(1OSB:x)"), "..."},
      {"(-STAr", "..."},
  };
  for (const Primer &p : primeri) {
    SCOPED_TRACE(p.besedilo);
    Okolje e("a b");
    e.Kandidat(0, 2, p.besedilo, 0, "----", [](T_KANDIDAT_STAVKA &k) {
      std::memcpy(k.stanje.crke, "pezs", 4);
      std::memcpy(k.stanje.crke + 24, "tmaz", 4);
    });
    // Nothing is set beforehand, so the rows of dots need VrniZnacilkeStavka to write NUL in all
    // three places, even for the cut-off "(-STAr". There is no terminator, so the letters are read
    // one by one.
    char c[3];
    e.a.VrniZnacilkeStavka(0, c);
    std::string r;
    for (char x : c) r += x ? x : '.';
    EXPECT_EQ(r, p.crke);
  }
}

// Random candidates: every stored constituent's text closes every bracket
// it opens, and names only candidates of the table.
TEST(Odvisniki, NakljucniKandidati) {
  // The fixed seed repeats the same cases in every run. The environment and the generator carry on
  // through the loop, so a failing case needs the ones before it to come out the same.
  std::mt19937 g(1227);
  Okolje e;
  for (int32_t primer = 0; primer < 3000; ++primer) {
    SCOPED_TRACE(primer);
    e.a.klici.clear();
    const int32_t kandidatov = 1 + static_cast<int32_t>(g() % 16);
    NakljucnaPoved(e, g, 1 + static_cast<int32_t>(g() % 10), kandidatov);
    e.a.jezik = g() % 4 ? TJT_JEZIK_SL : TJT_JEZIK_EN;
    const int32_t prvi = static_cast<int32_t>(g() % static_cast<uint32_t>(kandidatov));
    ASSERT_EQ(e.a.ZgradiOdvisnike(prvi, kandidatov), 0);
    for (const auto &k : e.a.klici) {
      int32_t odprtih = 0;
      for (char c : k.besedilo) {
        // The depth may not go below zero at any character and must be zero at the end, which
        // rejects ")(" as well as a missing bracket.
        odprtih += c == '(' ? 1 : c == ')' ? -1 : 0;
        ASSERT_GE(odprtih, 0) << k.besedilo;
      }
      EXPECT_EQ(odprtih, 0) << k.besedilo;
      // std::stoi stops at the first character after the digits, so "@3,5" is checked as 3.
      for (size_t p = k.besedilo.find("@"); p != std::string::npos; p = k.besedilo.find("@", p + 1))
        EXPECT_LT(std::stoi(k.besedilo.substr(p + 1)), kandidatov) << k.besedilo;
      EXPECT_LE(k.zacetek, k.konec);
    }
  }
}

}  // namespace
