// The segments' roles and texts from a chosen cover: clause numbers and
// alternatives, continuations, readings and senses, references rewritten,
// the antecedent of a relative clause and the discourse context.
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "lang/parser/pogledbesed.h"
#include "lang/tests/support/kandidatipomoc.h"
#include "lang/tests/support/stanjapomoc.h"

namespace {

// Candidates and segments are laid out by hand, the chosen candidates are listed in Vloge, and
// Pozeni runs the two passes of DolociVlogeSegmentov over them. The tests then read the segment
// texts and roles, the clause numbers, the chosen readings and senses, and the two discourse
// contexts. The numbering tests call OstevilciStavek directly, without the passes. The random test
// at the end first lets IzberiStavke fill the score, the chosen list and the alternatives, then
// hands the same Vloge to Pozeni.
struct Vloge {
  std::vector<char> besedilo = std::vector<char>(120000, 0);
  // Ten places at most; -1 marks an unused one.
  std::vector<int32_t> alternative = std::vector<int32_t>(10, -1);
  std::vector<int32_t> izbrani;
  int64_t ocena = 0;

  // Both passes, as the segment analysis runs them: the writing pass's
  // result.
  int32_t Pozeni(JzOkoljeKandidatov &e) {
    // The number of chosen clauses is the length of izbrani, so a test that lets a larger buffer
    // be filled must cut it to size first.
    const int32_t n = static_cast<int32_t>(izbrani.size());
    const int32_t r =
        e.a.DolociVlogeSegmentov(0, besedilo.data(), ocena, n, izbrani.data(), alternative.data());
    // A failed first pass ends the run, so its error is what the caller sees and nothing is
    // written on top of it.
    if (r != 0) return r;
    return e.a.DolociVlogeSegmentov(1, besedilo.data(), ocena, n, izbrani.data(), alternative.data());
  }
};

// The alternatives come from the list, not from the shared span: twelve candidates cover the same
// words, yet a list holding only -1 gives one analysis, and a full list gives ten.
TEST(VlogeSegmentov, AlternativeZaPrvoAnalizo) {
  struct Primer {
    std::vector<int32_t> alternative;
    int32_t analiz;
  } primeri[] = {{{0, 1, 2, -1}, 3}, {{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, 10}, {{-1}, 1}};
  for (const Primer &p : primeri) {
    SCOPED_TRACE(p.analiz);
    JzOkoljeKandidatov e("a b");
    for (int32_t i = 0; i < 12; ++i) e.Kandidat(0, 2, Sta("g", "(-X:" + std::to_string(i) + ")"));
    Vloge v;
    v.izbrani = {0};
    std::copy(p.alternative.begin(), p.alternative.end(), v.alternative.begin());
    ASSERT_EQ(v.Pozeni(e), 0);
    std::string pricakovano;
    // The first analysis opens with '*' and the later ones with '&', so three alternatives read
    // *(..0)&(..1)&(..2).
    for (int32_t i = 0; i < p.analiz; ++i)
      pricakovano += std::string(i ? "&" : "*") + "(-POV:" + Sta("g", "(-X:" + std::to_string(i) + ")") + ")";
    EXPECT_EQ(e.BesediloSegmenta(0), pricakovano);
    EXPECT_EQ(e.a.segmenti[0].vloga, 1);
    EXPECT_EQ(e.a.segmenti[0].pokritost, -1);
  }
}

// The outer clause covers all three segments and the inserted one takes the middle. The last
// segment therefore returns to clause number 1 and shares the first segment's text instead of
// getting its own.
TEST(VlogeSegmentov, VrinjenStavekInLocenoNadaljevanje) {
  JzOkoljeKandidatov e("a b c");
  e.Segmenti({{0, 1}, {1, 2}, {2, 3}});
  // References are written as a segment number over the whole output, then the alternative: 4
  // earlier segments plus index 1 turn @1 into @5.0.
  e.izhod.steviloSegmentov = 4;  // segments of earlier sentences
  e.Kandidat(0, 3, Sta("g", "(1OSB:x),(4PR4:(-ODVd:(@1))),(-PDO:y)"));
  e.Kandidat(1, 2, Sta("d", "(1OSB:z)"));
  Vloge v;
  v.izbrani = {0};
  ASSERT_EQ(v.Pozeni(e), 0);
  EXPECT_EQ(e.BesediloSegmenta(0), "*(-POV:" + Sta("g", "(1OSB:x),(4PR4:(-ODVd:(@5.0))),(-PDO:y)") + ")");
  EXPECT_EQ(e.BesediloSegmenta(1), "*(-POV:" + Sta("d", "(1OSB:z)") + ")");
  const T_SEGMENT *s = e.a.segmenti;
  EXPECT_EQ(std::vector<int32_t>({s[0].stevilkaStavka, s[1].stevilkaStavka, s[2].stevilkaStavka}),
            std::vector<int32_t>({1, 2, 1}));
  // -1 stands for a segment that opens its clause, and 2 for a continuation separated from it by
  // another clause.
  EXPECT_EQ(std::vector<int32_t>({s[0].pokritost, s[1].pokritost, s[2].pokritost}),
            std::vector<int32_t>({-1, -1, 2}));
  EXPECT_EQ(s[2].vloga, 1);
  EXPECT_EQ(s[2].besediloSegmenta, s[0].besediloSegmenta);
  EXPECT_EQ(e.a.kandidati[1].sklicujociStavek, 0);
}

TEST(VlogeSegmentov, SosednjeNadaljevanje) {
  JzOkoljeKandidatov e("a b");
  e.Segmenti({{0, 1, 1}, {1, 2}});
  e.Kandidat(0, 2, Sta("g"));
  Vloge v;
  v.izbrani = {0};
  ASSERT_EQ(v.Pozeni(e), 0);
  // A continuation right behind its clause's first segment gets 1 where the separated one gets 2,
  // and its text offset is 0 rather than a copy of the first segment's.
  EXPECT_EQ(e.a.segmenti[1].pokritost, 1);
  EXPECT_EQ(e.a.segmenti[1].vloga, 1);
  EXPECT_EQ(e.a.segmenti[1].besediloSegmenta, 0);
}

// A candidate number beyond the list is dropped while valid ones beside it stay, so (@99999,1)
// becomes (@1.0). When nothing is left the brackets remain empty.
TEST(VlogeSegmentov, SklicNaNicAliNeobstojecSegment) {
  struct Primer {
    std::string sklic, zapisan;
  } primeri[] = {
      {"(@99999)", "()"},
      {"(@99999,1)", "(@1.0)"},
      {"(@1,99999)", "(@1.0)"},
      {"(@2)", "()"},  // 2: no segment holds it
  };
  for (const Primer &p : primeri) {
    SCOPED_TRACE(p.sklic);
    JzOkoljeKandidatov e("a b c");
    e.Segmenti({{0, 1}, {1, 3}});
    e.Kandidat(0, 3, Sta("g", "(4PR4:" + p.sklic + ")"));
    e.Kandidat(1, 3, Sta("d"));
    // This candidate ends at word 2 while the segment runs to word 3, so a reference to it finds
    // no segment with its span.
    e.Kandidat(1, 2, Sta("d"));
    Vloge v;
    v.izbrani = {0};
    ASSERT_EQ(v.Pozeni(e), 0);
    EXPECT_EQ(e.BesediloSegmenta(0), "*(-POV:" + Sta("g", "(4PR4:" + p.zapisan + ")") + ")");
  }
}

// References in one list share a clause number and count up as alternatives: @1,2 gives both
// candidates number 2, with alternatives 0 and 1. With the switch at 1 only the first is numbered.
// The context letter 'o' comes from ODVv inside GOV and does not leak out to a later reference,
// and a reference inside ORI is not numbered at all.
TEST(VlogeSegmentov, StevilcenjeSklicevInKontekstnihCrk) {
  struct Primer {
    int32_t stikalo;
    std::string telo;
    std::vector<int32_t> stevilke, alternative;
    std::string crke1;  // context and frame letters of candidate 1
  } primeri[] = {
      {0, "(4PR4:(-ODVd:(@1,2)))", {1, 2, 2}, {0, 0, 1}, "-n"},
      {1, "(4PR4:(-ODVd:(@1,2)))", {1, 2, 0}, {0, 0, 0}, "-n"},
      {0, "(-GOV:(-ODVv:(@1)))", {1, 2, 0}, {0, 0, 0}, "on"},
      {0, "(-GOV:(-ODVv:(-X:y))),(4PR4:(@1))", {1, 2, 0}, {0, 0, 0}, "-n"},
      {0, "(-ORI:(@1)),(4PR4:(@2))", {1, 0, 2}, {0, 0, 0}, "--"},
      {0, "(4PR4:(@0))", {1, 0, 0}, {0, 0, 0}, "--"},  // a clause does not number itself
  };
  for (const Primer &p : primeri) {
    SCOPED_TRACE(p.telo);
    JzOkoljeKandidatov e("a b c");
    e.zbirka.parametri.samoPrvaAnaliza = p.stikalo;
    e.a.parametri = &e.zbirka.parametri;
    e.Kandidat(0, 3, Sta("g----n", p.telo));
    e.Kandidat(1, 3, Sta("d"));
    e.Kandidat(1, 3, Sta("d"));
    // The counter holds the next free number, so the clause the walk starts from gets 1.
    int32_t stevec = 1;
    EXPECT_EQ(e.a.OstevilciStavek(0, &stevec, '-', '-'), 0);
    for (int32_t k = 0; k < 3; ++k) {
      EXPECT_EQ(e.a.kandidati[k].stevilkaStavka, p.stevilke[k]) << k;
      EXPECT_EQ(e.a.kandidati[k].stevilkaAlternative, p.alternative[k]) << k;
    }
    // An unnumbered candidate was never reached, so its letters are not compared.
    if (p.stevilke[1]) {
      EXPECT_EQ(e.a.kandidati[1].crkaKonteksta, p.crke1[0]);
      EXPECT_EQ(e.a.kandidati[1].crkaOkvirja, p.crke1[1]);
    }
  }
}

// Each candidate refers to the other. The walk has to stop at a clause that already has a number;
// otherwise it would go round for ever, or give candidate 0 a second number.
TEST(VlogeSegmentov, KrozniSkliciSeKoncajo) {
  JzOkoljeKandidatov e("a b");
  e.Kandidat(0, 2, Sta("g", "(4PR4:(@1))"));
  e.Kandidat(0, 2, Sta("g", "(4PR4:(@0))"));
  int32_t stevec = 1;
  EXPECT_EQ(e.a.OstevilciStavek(0, &stevec, '-', '-'), 0);
  EXPECT_EQ(e.a.kandidati[0].stevilkaStavka, 1);
}

// The context letter 'o' lands in the third place of the referred clause's frame. In English the
// last letter is rewritten as well, 'p' to 's', 'e' to 'p' and 'j' to 'r', while Slovene leaves it
// alone.
TEST(VlogeSegmentov, KontekstnaCrkaVOkvirju) {
  struct Primer {
    int32_t jezik;
    std::string okvir, zapisan;
  } primeri[] = {
      {TJT_JEZIK_SL, "d----p", "d-o--p"},
      {TJT_JEZIK_EN, "d----p", "d-o--s"},
      {TJT_JEZIK_EN, "d----e", "d-o--p"},
      {TJT_JEZIK_EN, "d----j", "d-o--r"},
  };
  for (const Primer &p : primeri) {
    SCOPED_TRACE(p.okvir);
    JzOkoljeKandidatov e("a b c", p.jezik);
    e.Segmenti({{0, 1}, {1, 3}});
    e.Kandidat(0, 3, Sta("g----e", "(-GOV:(-ODVv:(@1)))"));
    e.Kandidat(1, 3, Sta(p.okvir));
    Vloge v;
    v.izbrani = {0};
    ASSERT_EQ(v.Pozeni(e), 0);
    EXPECT_EQ(e.BesediloSegmenta(1), "*(-POV:" + Sta(p.zapisan) + ")");
  }
}

// A sentence whose words have two readings each, with senses.
struct Branja : JzOkoljeKandidatov {
  // Word 0 has senses 5 and 6 on its first reading and 7 on its second, so a sense number also
  // tells which reading it belongs to.
  Branja() : JzOkoljeKandidatov("a|Sozei/5,6|Sozer/7 b|Ggnste/8|Ggnstm") {}
  int32_t Enota(int32_t beseda, int32_t branje) {
    return DodajEnoto(a, "JED", beseda, {IndeksBranja(a, beseda, branje)});
  }
  uint32_t Oznaka(int32_t beseda, int32_t branje) const {
    return a.vhod->oznake[IndeksBranja(a, beseda, branje)].idOznake;
  }
};

// A sense is taken only if the chosen reading has it: with reading 1 chosen, {1;9,7} skips 9 and
// takes 7, while {1;5} takes none because 5 belongs to reading 0. Valid word positions here are 0
// and 1, so [2] is already outside and gives -1, yet the reading chosen before that error stays
// set.
TEST(VlogeSegmentov, IzbranaBranjaInPomeni) {
  struct Primer {
    std::string list;
    int32_t izbranPomen;  // before
    int32_t rezultat, branje0, pomen0;
  } primeri[] = {
      {"(-OSB:{1;7}[0])", 0, 0, 1, 7},   {"(-OSB:{1;9,7}[0])", 0, 0, 1, 7},
      {"(-OSB:{1;5}[0])", 0, 0, 1, 0},  // not a sense of the chosen reading
      {"(-OSB:{1;7}[0])", 6, 0, 0, 6},  // a chosen sense stays, with its reading
      {"(-OSB:{1;7}[/,0])", 0, 0, 1, 7}, {"(-OSB:{1;7}[300])", 0, -1, 1, 0},  // outside the sentence
      {"(-OSB:{1;7}[2])", 0, -1, 1, 0},
  };
  for (const Primer &p : primeri) {
    SCOPED_TRACE(p.list);
    Branja e;
    e.a.vhod->izbraniPomen[0] = p.izbranPomen;
    const int32_t k = e.Kandidat(0, 2, Sta("g", p.list));
    e.Seznam(k, {e.Enota(0, 1), e.Enota(1, 0)});
    Vloge v;
    v.izbrani = {0};
    EXPECT_EQ(v.Pozeni(e), p.rezultat);
    EXPECT_EQ(e.a.vhod->izbranaOznaka[0], p.branje0);
    EXPECT_EQ(e.a.vhod->izbranaOznaka[1], 0);
    // A zero in pomen0 means that the sense must still be what it was before the run.
    EXPECT_EQ(e.a.vhod->izbraniPomen[0], p.pomen0 ? p.pomen0 : p.izbranPomen);
    // The kept mark follows the candidate's units, not the final choice: it sits on reading 1 even
    // in the row where an earlier sense holds the word at reading 0.
    EXPECT_TRUE(e.Oznaka(0, 1) & OZNAKA_OHRANJENA);
    EXPECT_FALSE(e.Oznaka(0, 0) & OZNAKA_OHRANJENA);
  }
}

TEST(VlogeSegmentov, StikaloAlternativInOznakeBranj) {
  // Without a cover the candidates of the chosen one's span are its
  // alternatives; the switch decides which turns keep their readings.
  struct Primer {
    int32_t stikalo;
    bool drugoOhranjeno;
  } primeri[] = {{0, true}, {1, false}, {2, true}};
  for (const Primer &p : primeri) {
    SCOPED_TRACE(p.stikalo);
    Branja e;
    e.zbirka.parametri.samoPrvaAnaliza = p.stikalo;
    e.a.parametri = &e.zbirka.parametri;
    e.Seznam(e.Kandidat(0, 2, Sta("g", "(-X:0)")), {e.Enota(0, 0)});
    e.Seznam(e.Kandidat(0, 2, Sta("g", "(-X:1)")), {e.Enota(0, 1)});
    Vloge v;
    v.izbrani = {0};
    // This score says that no cover was found. The alternatives list holds only -1, yet the second
    // candidate is written, because it has the same span as the chosen one.
    v.ocena = INT64_MIN;
    ASSERT_EQ(v.Pozeni(e), 0);
    EXPECT_EQ(e.BesediloSegmenta(0), "*(-POV:" + Sta("g", "(-X:0)") + ")&(-POV:" + Sta("g", "(-X:1)") + ")");
    EXPECT_TRUE(e.Oznaka(0, 0) & OZNAKA_OHRANJENA);
    // With the switch at 1 the second analysis still appears in the text, but its reading loses
    // the mark.
    EXPECT_EQ((e.Oznaka(0, 1) & OZNAKA_OHRANJENA) != 0, p.drugoOhranjeno);
    EXPECT_EQ(e.a.vhod->izbranaOznaka[0], 0);  // only the first analysis chooses
  }
}

TEST(VlogeSegmentov, NadomestniStavekPocistiOznakeInPraznoBesedilo) {
  Branja e;
  // Set beforehand, so that the check below shows the run clearing it.
  e.a.vhod->oznake[IndeksBranja(e.a, 0, 1)].idOznake |= OZNAKA_OHRANJENA;
  // A substitute clause leaves its segment without text or role, and both contexts are emptied,
  // not just the ordinary one.
  e.Kandidat(0, 2, Sta("dio"), 0, "----", [](T_KANDIDAT_STAVKA &k) { k.nadomestni = 1; });
  e.a.kontekst.Dodaj("OSB", "(-SFR:(-DSF:(-JED:(-NOZnezn:{1;}[0]))))");
  e.a.kontekstNavedka.Dodaj("OSB", "(-SFR:(-DSF:(-JED:(-NOZnezn:{2;}[0]))))");
  Vloge v;
  v.izbrani = {0};
  ASSERT_EQ(v.Pozeni(e), 0);
  EXPECT_FALSE(e.Oznaka(0, 1) & OZNAKA_OHRANJENA);
  EXPECT_EQ(e.a.segmenti[0].besediloSegmenta, 0);
  EXPECT_EQ(e.a.segmenti[0].vloga, 0);
  EXPECT_EQ(e.a.kontekst.stevilo, 0);
  EXPECT_EQ(e.a.kontekstNavedka.stevilo, 0);
}

// Each context starts with one entry, so a count of 2 shows where the new subject went. Flags 0
// and 2 send it to the ordinary context, 1 to the quotation context, and 3 to neither.
TEST(VlogeSegmentov, KontekstPoZastavicahPovedi) {
  const std::string fraza = "(-SFR:(-DSF:(-JED:(-NOZnezn:{1;}[0]))))";
  struct Primer {
    uint8_t zastavice;
    int32_t navadnih, navedkov;
  } primeri[] = {{0, 2, 1}, {1, 1, 2}, {3, 1, 1}, {2, 2, 1}};
  for (const Primer &p : primeri) {
    SCOPED_TRACE(p.zastavice);
    JzOkoljeKandidatov e("a b");
    e.a.kontekst.Dodaj("OSB", "(-SFR:(-DSF:(-JED:(-NOZnezn:{7;}[0]))))");
    e.a.kontekstNavedka.Dodaj("OSB", "(-SFR:(-DSF:(-JED:(-NOZnezn:{8;}[0]))))");
    e.a.zastaviceStavka = p.zastavice;
    // The subject is new to both contexts (their entries do not agree).
    e.Kandidat(0, 2, Sta("g", "(1OSB:" + fraza + ")"));
    Vloge v;
    v.izbrani = {0};
    ASSERT_EQ(v.Pozeni(e), 0);
    EXPECT_EQ(e.a.kontekst.stevilo, p.navadnih);
    EXPECT_EQ(e.a.kontekstNavedka.stevilo, p.navedkov);
  }
}

// The two rows stand on either side of the limit: a score of -1000 still accepts the antecedent,
// and -1001 leaves the clause text as it was.
TEST(VlogeSegmentov, ZaimekDobiPredhodnikaKiGaOcenaSprejme) {
  // (A bare noun is no antecedent: the context answers none for it.)
  const std::string predhodnik = "(-SFR:(-DSF:(-PRI:{5;}[0]),(-JED:(-NOZnezn:{1;}[0]))))";
  const std::string stavek = "(1OSB:(-SFR:(-DSF:(-JED:(-OSZnezn:{3;}[1]))))),(0PVD:{4;}[2])";
  std::string z = stavek;
  // The offset 4 steps over "[1])", so the antecedent goes in right after the pronoun's own group.
  z.insert(z.find("[1])") + 4, ",(-ORI:" + predhodnik + ")");
  struct Primer {
    int64_t ocena;
    std::string zapisan;
  } primeri[] = {{-1000, z}, {-1001, stavek}};
  for (const Primer &p : primeri) {
    SCOPED_TRACE(p.ocena);
    JzOkoljeKandidatov e("a b c");
    auto *ocenjevalnik = new JzSkriptniOcenjevalnik(&e.a);
    ocenjevalnik->ocenaStavka = p.ocena;
    // The old scorer has to go before the pointer is overwritten, since nothing else here would
    // still reach it.
    delete e.a.ocenjevalnik;
    e.a.ocenjevalnik = ocenjevalnik;
    ASSERT_EQ(e.a.kontekst.Dodaj("OSB", predhodnik.c_str()), 0);
    e.a.kontekst.PotrdiUtezi();
    e.Kandidat(0, 3, Sta("g", stavek));
    Vloge v;
    v.izbrani = {0};
    ASSERT_EQ(v.Pozeni(e), 0);
    EXPECT_EQ(e.BesediloSegmenta(0), "*(-POV:" + Sta("g", p.zapisan) + ")");
    // Holds for both rows, so no frame is left behind whether the antecedent was accepted or
    // refused.
    EXPECT_EQ(e.a.steviloOkvirjev, 0);
  }
}

// The noun that carries the relative clause is copied into that clause behind its pronoun, keeping
// its sense but losing its word position: [0] becomes [].
TEST(VlogeSegmentov, OdvisnikDobiPredhodnika) {
  const std::string glavni =
      "(1OSB:(-SFR:(-DSF:(-JED:(-NOZnezn:{1;}[0])),(-PFR:(-ODVr:(@1))))),(0PVD:{2;}[1])";
  const std::string odvisni = "(1OSB:(-SFR:(-DSF:(-JED:(-OSZ:{3;}[2]))))),(0PVD:{4;}[3])";
  const std::string vrinek = ",(-ORI:(-SFR:(-DSF:(-JED:(-NOZnezn:{1;}[])))))";
  std::string zapisan = odvisni;
  zapisan.insert(zapisan.find("[2])") + 4, vrinek);
  struct Primer {
    bool vPrvem;
    std::string pricakovan;
  } primeri[] = {{false, zapisan}, {true, odvisni}};
  for (const Primer &p : primeri) {
    SCOPED_TRACE(p.vPrvem);
    JzOkoljeKandidatov e("a b c d");
    if (!p.vPrvem) {
      e.Segmenti({{0, 2}, {2, 4}});
      e.Kandidat(0, 4, Sta("g", glavni));
      e.Kandidat(2, 4, Sta("r1", odvisni));
    } else {
      // The relative clause opens the sentence; its referring clause is known.
      e.Segmenti({{0, 2}, {2, 4}});
      e.Kandidat(2, 4, Sta("g", "(0PVD:{2;}[3])"));
      // The referring clause is candidate 2, which is not among the chosen ones, and the relative
      // clause comes out without an antecedent.
      e.Kandidat(0, 2, Sta("r1", odvisni), 0, "----", [](T_KANDIDAT_STAVKA &k) { k.sklicujociStavek = 2; });
      e.Kandidat(0, 4, Sta("g", glavni));
    }
    Vloge v;
    // The chosen list follows the order of the words: in the second case candidate 1 covers words
    // 0 to 2 and candidate 0 the rest.
    v.izbrani = p.vPrvem ? std::vector<int32_t>{1, 0} : std::vector<int32_t>{0};
    ASSERT_EQ(v.Pozeni(e), 0);
    const int32_t s = p.vPrvem ? 0 : 1;
    EXPECT_EQ(e.BesediloSegmenta(s), "*(-POV:" + Sta("r1", p.pricakovan) + ")");
  }
}

// The interruption comes back as -1 and is also recorded in the analysis; the segment is left with
// text offset 0.
TEST(VlogeSegmentov, PrekinitevVrneNapako) {
  JzOkoljeKandidatov e("a b");
  e.Kandidat(0, 2, Sta("g"));
  e.zbirka.NastaviPrekinitev(0);
  Vloge v;
  v.izbrani = {0};
  EXPECT_EQ(v.Pozeni(e), -1);
  EXPECT_EQ(e.a.prekinjeno, 1);
  EXPECT_EQ(e.a.segmenti[0].besediloSegmenta, 0);
}

// Random sentences through the cover choice and both passes: a cover, when
// found, runs from the first segment to the last without a gap; every
// chosen index is a candidate; each segment text opens with its first
// analysis.
TEST(VlogeSegmentov, NakljucnePovedi) {
  // The fixed seed makes a failure repeatable, but the generator runs on through all cases, so a
  // failing case can be reached only by running those before it.
  std::mt19937 g(20261227);
  JzOkoljeKandidatov e;
  for (int32_t primer = 0; primer < 3000; ++primer) {
    SCOPED_TRACE(primer);
    // The environment is shared by all 3000 sentences, so the output and both contexts are reset
    // here; otherwise entries of earlier sentences would pile up and influence later ones.
    e.izhod.Inicializiraj(ZAPIS_POVEDI, ZAPIS_SEGMENTI, ZAPIS_BESEDE, ZAPIS_OZNAKE, ZAPIS_NIZI);
    e.izhod.steviloPovedi = 1;
    e.a.kontekst.Ponastavi();
    e.a.kontekstNavedka.Ponastavi();
    const int32_t besed = 1 + static_cast<int32_t>(g() % 12);
    NakljucnaPoved(e, g, besed, 1 + static_cast<int32_t>(g() % 20));
    e.zbirka.parametri.samoPrvaAnaliza = static_cast<int32_t>(g() % 3);
    e.a.parametri = &e.zbirka.parametri;
    std::vector<char> stanja(120000, 0);
    Vloge v;
    // IzberiStavke gets room for the largest possible number of segments and reports how many it
    // used.
    v.izbrani.assign(NAJVEC_SEGMENTOV, -1);
    int32_t stevilo = 0;
    ASSERT_EQ(e.a.IzberiStavke(stanja.data(), &v.ocena, &stevilo, v.izbrani.data(), v.alternative.data()), 0);
    ASSERT_GE(stevilo, 0);
    ASSERT_LE(stevilo, NAJVEC_SEGMENTOV);
    const int32_t n = e.a.steviloKandidatov;
    for (int32_t k = 0; k < stevilo; ++k) ASSERT_TRUE(v.izbrani[k] >= 0 && v.izbrani[k] < n);
    for (int32_t x : v.alternative) ASSERT_TRUE(x >= -1 && x < n);
    // Without a cover the chosen list need not join up, so only its indices are checked, and the
    // sentence must have no text yet.
    if (v.ocena != INT64_MIN) {
      ASSERT_GT(stevilo, 0);
      EXPECT_EQ(e.a.kandidati[v.izbrani[0]].prvaBeseda, 0);
      // koncnaBeseda is the word after the last one, so neighbours meet without a gap or overlap
      // exactly when one's end equals the next one's start.
      for (int32_t k = 1; k < stevilo; ++k)
        EXPECT_EQ(e.a.kandidati[v.izbrani[k]].prvaBeseda, e.a.kandidati[v.izbrani[k - 1]].koncnaBeseda);
      EXPECT_EQ(e.a.kandidati[v.izbrani[stevilo - 1]].koncnaBeseda, besed);
    } else {
      EXPECT_EQ(e.izhod.povedBesedilo[0], 0);
    }
    // Pozeni takes its count from the size, and the unused tail of -1 is not a list of candidates.
    v.izbrani.resize(static_cast<size_t>(stevilo));
    const int32_t r = v.Pozeni(e);
    // Random lists may point outside the sentence, so -1 is a legal result, and the segment checks
    // below must hold after it too.
    ASSERT_TRUE(r == 0 || r == -1);
    for (int32_t s = 0; s < e.a.steviloSegmentov; ++s) {
      const T_SEGMENT &z = e.a.segmenti[s];
      EXPECT_TRUE(z.pokritost >= -1 && z.pokritost <= 2);
      const std::string t = e.BesediloSegmenta(s);
      if (!t.empty()) {
        EXPECT_EQ(t.rfind("*(-POV:", 0), 0u) << t;
      }
    }
  }
}

}  // namespace
