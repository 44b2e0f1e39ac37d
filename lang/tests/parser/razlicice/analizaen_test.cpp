// The English variant: its key lemmas and complement text, its segment
// rules and its clause-frame rows.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <tuple>
#include <vector>

#include "lang/parser/razlicice/razlicice.h"
#include "lang/tests/support/razlicicepomoc.h"

namespace {

using R = std::vector<std::vector<std::string>>;

// These tests build English parsers over small test collections and check what they look up, which
// word readings they discard and which clause frame they choose. The first test reads the lemma
// numbers and text that a parser holds once it is constructed, so the words must be in the
// collection beforehand. The segment test passes words with their readings through IzlociSegment
// and compares the readings left alive. The frame tests fill an analysis state by hand, call
// DolociOkvirjeStavka and compare both the frame text and the score left in the state.
TEST(AnalizaEN, KeyLemmasPerCollectionAndTheComplementText) {
  JzTestnaZbirka zbirka;
  // The numbers returned here are what the parser must find by itself later. The one for "in" also
  // ends up inside the complement text, so it is kept as well.
  const uint32_t in = zbirka.DodajBesedo("in", "in", "Dp");
  const uint32_t be = zbirka.DodajBesedo("be", "be", "Gvpn");
  JzAnalizaEN en(&zbirka);
  EXPECT_EQ(en.steviloKljucnihLem, 6);
  EXPECT_EQ(en.kljucneLeme[3], be);  // "be+G*"
  EXPECT_EQ(en.kljucneLeme[0], 0u);  // "be (v)" is no entry here
  EXPECT_EQ(en.lemeOseb[OSEBA_BITI], be);
  char dopolnilo[64];
  // The complement text embeds the lemma number of "in" in hexadecimal. The expected text is
  // therefore built from the number this collection gave out, not written as a constant.
  std::snprintf(dopolnilo, sizeof dopolnilo, "-PDOa:(-PZV:(-PRE:{%x;", in);
  EXPECT_STREQ(en.besediloDopolnila.VrniNiz(), dopolnilo);
  // A second parser on the same collection reads the cached table: a key
  // added since is not seen; a new collection looks up anew.
  zbirka.DodajBesedo("may", "may (n)", "Gnp");
  // Slot 3 still holds "be", while slot 5 stays 0 although "may (n)" has just been added. That
  // zero is the proof that the table was not looked up again for the same collection.
  JzAnalizaEN drugi(&zbirka);
  EXPECT_EQ(drugi.kljucneLeme[3], be);
  EXPECT_EQ(drugi.kljucneLeme[5], 0u);
  JzTestnaZbirka nova;
  // Three filler words come first so that "be" gets a different number here than in the first
  // collection. With equal numbers, a parser still reading the old table would pass the check
  // below.
  for (const char *b : {"x", "y", "z"}) nova.DodajBesedo(b, b, "Sn");
  const uint32_t be2 = nova.DodajBesedo("be", "be", "Gvpn");
  // This is an ASSERT because the check on the third parser proves nothing if both collections
  // number "be" alike.
  ASSERT_NE(be2, be);
  JzAnalizaEN tretji(&nova);
  EXPECT_EQ(tretji.kljucneLeme[3], be2);
  // The other variants keep no complement text.
  JzAnalizaDE de(&zbirka);
  EXPECT_TRUE(de.besediloDopolnila.JePrazen());
  EXPECT_EQ(de.kljucneLeme, nullptr);
}

// Each case lists the words of one segment in order, each with its readings as "lemma+letters",
// and then the readings that must survive for each word. Cases with a suffix, such as "8 pronoun"
// or "13 and", change one condition of the plain case to mark where the rule stops.
TEST(AnalizaEN, SegmentRules) {
  // The pairs give letters by position: 'i' at 6 and 's' at 11, both past the end of the
  // five-letter base. The rules on pronouns look at these later letters too, so a plain "Zop-e"
  // would not stand for the same thing.
  const std::string zaimek = MsdSCrkami("Zop-e", {{6, 'i'}, {11, 's'}});
  const std::string zp = MsdSCrkami("Z", {{11, 'p'}});
  // An empty reading list is valid and stands for a word or mark without readings, such as "," or
  // "."; its expected list is then empty too.
  struct Primer {
    const char *pravilo;
    std::vector<std::pair<std::string, std::vector<std::string>>> besede;
    R ziva;
  };
  // In case "1" the pronoun carries 'p' and 'e', so of "Gpp-pe" and "Gpp-te" only the first
  // agrees, and "Sn" goes as well. In case "8" the word "have" keeps "Gvp-t" after a noun but
  // "Gvp-n" after the pronoun. Case "10 other lemma" differs from "10" just in the lemma "own",
  // and nothing is dropped. Case "18 first" swaps the readings of the first word, which is enough
  // to leave all of them standing, so reading order matters.
  const Primer primeri[] = {
      {"first word", {{"x", {"x+S---t", "x+Rg"}}, {"y", {"y+Rg"}}}, {{"Rg"}, {"Rg"}}},
      {"first word alone", {{"x", {"x+S---t", "x+Rg"}}}, {{"S---t", "Rg"}}},
      {"1", {{"I", {"I+" + zaimek}}, {"go", {"go+Sn", "go+Gpp-pe", "go+Gpp-te"}}}, {{zaimek}, {"Gpp-pe"}}},
      {"2", {{"in", {"in+Dp", "in+Rg"}}, {"May", {"May+Sn"}}}, {{"Dp"}, {"Sn"}}},
      {"3", {{"x", {"x+Pd", "x+Pg", "x+" + zp, "x+Sn"}}, {"by", {"by+Dp"}}}, {{"Pg", "Sn"}, {"Dp"}}},
      {"4", {{"x", {"x+" + zp, "x+Sn"}}, {",", {}}}, {{"Sn"}, {}}},
      {"5",
       {{"to", {"to+Dp"}}, {"y", {"y+Vp", "y+" + MsdSCrkami("Z", {{6, 'i'}, {11, 's'}}), "y+Sn"}}},
       {{"Dp"}, {"Sn"}}},
      {"6", {{"Mr", {"Mr+Sa"}}, {"Smith", {"Smith+Si", "Smith+Sm", "Smith+Pd"}}}, {{"Sa"}, {"Si", "Sm"}}},
      {"6 mr", {{"mr", {"mr+Sa"}}, {"Smith", {"Smith+Si", "Smith+Pd"}}}, {{"Sa"}, {"Si", "Pd"}}},
      {"7",
       {{"x", {"x+" + MsdSCrkami("Zs", {{11, 'p'}})}}, {"y", {"y+Ra", "y+Rb", "y+Sn"}}},
       {{MsdSCrkami("Zs", {{11, 'p'}})}, {"Rb", "Sn"}}},
      {"8", {{"x", {"x+Sn"}}, {"have", {"have+Gvp-n", "have+Gvp-t", "have+Sn"}}}, {{"Sn"}, {"Gvp-t", "Sn"}}},
      {"8 pronoun", {{"x", {"x+Zo"}}, {"have", {"have+Gvp-n", "have+Sn"}}}, {{"Zo"}, {"Gvp-n", "Sn"}}},
      {"9", {{"is", {"be (v)+Gvp", "is+Sn"}}, {"going", {"going+Gpi", "going+Sn"}}}, {{"Gvp"}, {"Gpi"}}},
      {"10", {{"has", {"have (v)+Gvp", "has+Sn"}}, {"done", {"done+Gpd", "done+Pd"}}}, {{"Gvp"}, {"Gpd"}}},
      {"10 other lemma",
       {{"has", {"own+Gvp", "has+Sn"}}, {"done", {"done+Gpd", "done+Pd"}}},
       {{"Gvp", "Sn"}, {"Gpd", "Pd"}}},
      {"11", {{"to", {"to+Dp"}}, {"go", {"go+Gpn", "go+Sn"}}}, {{"Dp"}, {"Gpn"}}},
      {"12", {{"even", {"even+Pd", "even+Rg"}}, {"the", {"the+Lx"}}}, {{"Rg"}, {"Lx"}}},
      {"13", {{"the", {"the+Lx"}}, {"x", {"x+Kv---b", "x+Sn"}}, {"y", {"y+Rg"}}}, {{"Lx"}, {"Sn"}, {"Rg"}}},
      {"13 and",
       {{"the", {"the+Lx"}}, {"x", {"x+Kv---b", "x+Sn"}}, {"and", {"and+Rg"}}},
       {{"Lx"}, {"Kv---b", "Sn"}, {"Rg"}}},
      {"14", {{"x", {"x+Pd"}}, {"y", {"y+Pd", "y+Sn"}}, {".", {}}}, {{"Pd"}, {"Sn"}, {}}},
      {"15",
       {{"x", {"x+Sn"}}, {"y", {"y+Gpp-p", "y+Gpp-e", "y+Sn"}}, {"z", {"z+Sn"}}},
       {{"Sn"}, {"Gpp-e", "Sn"}, {"Sn"}}},
      {"15 pronoun",
       {{"x", {"x+" + zaimek}}, {"y", {"y+Gpp-p", "y+Sn"}}, {"z", {"z+Sn"}}},
       {{zaimek}, {"Gpp-p"}, {"Sn"}}},
      {"16",
       {{"it", {"it+Zo", "it+" + MsdSCrkami("Zs", {{11, 'p'}})}}, {"y", {"y+Pd", "y+Gp", "y+Sn"}}, {"?", {}}},
       {{"Zo", MsdSCrkami("Zs", {{11, 'p'}})}, {"Sn"}, {}}},
      {"17", {{"of", {"of+Dp"}}, {"y", {"y+Pd", "y+Gpn", "y+Sn"}}, {";", {}}}, {{"Dp"}, {"Sn"}, {}}},
      {"18",
       {{"x", {"x+So", "x+Sn"}}, {"y", {"y+So", "y+Sn"}}, {"z", {"z+So"}}},
       {{"So", "Sn"}, {"Sn"}, {"So"}}},
      {"18 first",
       {{"x", {"x+Sn", "x+So"}}, {"y", {"y+So", "y+Sn"}}, {"z", {"z+So"}}},
       {{"Sn", "So"}, {"So", "Sn"}, {"So"}}},
      {"19",
       {{"the", {"the+Lx"}},
        {"y", {"y+Pd"}},
        {",", {}},
        {"w", {"w+Pd", "w+Sn", "w+Kv---b"}},
        {"v", {"v+Gp", "v+Sn"}}},
       {{"Lx"}, {"Pd"}, {}, {"Pd", "Kv---b"}, {"Sn"}}},
      {"20",
       {{"to", {"to+Dp"}},
        {"a", {"a+Pd", "a+Gp"}},
        {"b", {"b+Pd", "b+Sn", "b+" + MsdSCrkami("Z", {{11, 's'}})}},
        {"c", {"c+Sn", "c+Pd"}},
        {".", {}}},
       {{"Dp"}, {"Pd"}, {"Pd"}, {"Sn"}, {}}},
  };
  for (const Primer &p : primeri) {
    SCOPED_TRACE(p.pravilo);
    // A new collection and parser for each case keep the words and lemma numbers of one case from
    // reaching the next.
    JzTestnaZbirka zbirka;
    JzAnalizaEN en(&zbirka);
    // The parser was constructed over an empty collection, so it could not have found these
    // lemmas. Slots 0 and 1 are filled by hand for the cases that depend on "be (v)" and "have
    // (v)"; the remaining slots are zero.
    uint32_t kljuci[STEVILO_KLJUCEV_EN] = {zbirka.VrniAliDodajGeslo("be (v)"),
                                           zbirka.VrniAliDodajGeslo("have (v)")};
    // The parser now points at a local array, which has to stay in scope for the call below.
    // Replacing the pointer also leaves the table the parser had before unchanged.
    en.kljucneLeme = kljuci;
    EXPECT_EQ(IzlociSegment(en, zbirka, p.besede), p.ziva);
  }
}

// Each row runs on its own parser and state with a single clause. An outcome of "0" means the
// clause is refused, "default" that no row of its own applies, and other texts are the frame
// itself. Rows that share a label check several inputs of the same table row.
TEST(AnalizaEN, FrameRows) {
  JzTestnaZbirka zbirka;
  // The owner mark, the list value and the flags are inputs beside the clause itself; the last two
  // fields are the expected frame and the expected score, which starts from zero.
  struct Primer {
    const char *vrstica;
    T_CLENISTAVKA k;
    bool lastnik;
    int32_t V;
    uint32_t zastavice;
    std::string izid;
    int64_t ocena;
  };
  // Ownership works together with the list value. In row 2 an owned list with 0x8000 is refused
  // while 0x4000 passes, and in row 8 it is the other way round: 0x8000 passes with a score of
  // 1000 and 0x4000 is refused. Row 6 scores 1000 with 0x8000 and -1000 without it. Negation
  // changes one letter of the frame, "cvt" to "cvn" in row 1.
  const Primer primeri[] = {
      {"1", {1, 3, 0, 0, 2, 1}, false, 0, 0, "(-STAg-npppcvt-------:", 0},
      {"1", {1, 3, 0, 0, 1, 1}, false, 0, 0, "(-STAg-nppscvt-------:", 0},
      {"1 negated", {1, 3, 0, 0, 2, 1}, false, 0, STAVEK_ZANIKAN, "(-STAg-npppcvn-------:", 0},
      {"1 no type", {1, 3, 0, 0, 2, 0}, false, 0, 0, "default", 0},
      {"2", {1, 4, 0, 0, 1, 1}, false, 0x8000, 0, "(-STAg-nppsstt-------:", 0},
      {"2 owned", {1, 4, 0, 0, 1, 1}, true, 0x8000, 0, "0", 0},
      {"2 owned 4000", {1, 4, 0, 0, 2, 1}, true, 0x4000, 0, "(-STAg-npppstt-------:", 0},
      {"3", {5, 3, 5, 0, 1, 1}, false, 0, 0, "(-STAg-npprcvt-------:", 0},
      {"4", {3, 3, 4, 0, 2, 1}, false, 0, 0, "(-STAg-nppecvtp------:", 0},
      {"4", {3, 3, 4, 0, 1, 1}, false, 0, 0, "(-STAg-npppcvtp------:", 0},
      {"5", {0, 4, 0, 2, 1, 4}, false, 0, 0, "(-STAg-npv--tt-------:", 0},
      {"5 owned", {0, 4, 0, 2, 1, 0}, true, 0x8000, 0, "0", 0},
      {"6", {6, 4, 0, 0, 2, 1}, false, 0x8000, 0, "(-STAg-npppstt-------:", 1000},
      {"6", {6, 4, 0, 0, 1, 1}, false, 0, 0, "(-STAg-nppsstt-------:", -1000},
      {"6 owned", {6, 4, 0, 0, 1, 1}, true, 0x4000, 0, "0", 0},
      {"7", {0, 4, 0, 4, 1, 0}, false, 0, 0, "(-STAg-npv--tt-------:", -1000},
      {"8", {0, 4, 0, 4, 4, 0}, true, 0x8000, 0, "(-STAg-npv-stt-------:", 1000},
      {"8 not owned", {0, 4, 0, 4, 4, 0}, false, 0x8000, 0, "(-STAg-npv-stt-------:", 0},
      {"8 owned 4000", {0, 4, 0, 4, 4, 4}, true, 0x4000, 0, "0", 0},
      {"8 flag 8", {0, 4, 0, 4, 4, 0}, false, 0, 0x8, "0", 0},
      {"9", {0, 4, 0, 2, 4, 4}, false, 0, 0, "(-STAg-npv-stt-------:", 0},
      {"9 flag 8", {0, 4, 0, 2, 4, 4}, false, 0, 0x8, "0", 0},
      {"10 other", {0, 5, 0, 0, 1, 2}, false, 0, 0, "default", 0},
      {"11", {0, 4, 0, 0, 0, 1}, false, 0, 0, "(-STAg-nbpsstt-------:", 0},
      {"12", {0, 1, 0, 0, 1, 1}, false, 0, 0, "default", 0},
      {"13", {1, 4, 3, 0, 2, 1}, false, 0, 0, "(-STAg-npppctt-------:", 0},
      {"13 owned", {1, 4, 3, 0, 1, 1}, true, 0x8000, 0, "0", 0},
      {"14", {2, 5, 0, 0, 1, 1}, false, 0, 0, "(-STAg-nppssvt-------:", 0},
      {"14 copula", {2, 5, 0, 1, 1, 1}, false, 0, 0, "default", 0},
      {"15", {3, 4, 0, 0, 1, 1}, false, 0, 0, "(-STAg-npppsvtp------:", 0},
      {"15", {3, 4, 0, 0, 2, 1}, false, 0, 0, "(-STAg-nppesvtp------:", 0},
      {"15 F 3", {3, 4, 0, 0, 3, 1}, false, 0, 0, "default", 0},
      {"16", {3, 4, 4, 0, 2, 1}, false, 0, 0, "(-STAg-nppesttp------:", 0},
      {"16 owned", {3, 4, 4, 0, 2, 1}, true, 0x8000, 0, "0", 0},
      {"17", {5, 5, 0, 0, 2, 1}, false, 0, 0, "(-STAg-nppjsvt-------:", 0},
      {"17", {5, 5, 0, 0, 1, 1}, false, 0, 0, "(-STAg-npprsvt-------:", 0},
      {"18", {5, 5, 0, 0, 4, 1}, false, 0, 0, "(-STAg-npgssvt-------:", 0},
      {"19", {5, 4, 5, 0, 1, 1}, false, 0, 0, "(-STAg-npprstt-------:", 0},
      {"19 owned", {5, 4, 5, 0, 1, 1}, true, 0x8000, 0, "0", 0},
      {"20", {5, 4, 6, 0, 1, 1}, false, 0, 0, "(-STAg-npprstt-------:", -1000},
      {"20 owned", {5, 4, 6, 0, 1, 1}, true, 0x4000, 0, "0", 0},
      {"21", {7, 1, 0, 0, 1, 1}, false, 0, 0, "default", 0},
  };
  for (const Primer &p : primeri) {
    SCOPED_TRACE(p.vrstica);
    Zapisovalec<JzAnalizaEN> a(&zbirka);
    // The number of segments matters for the score. Row 11 is expected to stay at 0 here, while
    // the same clause in the first of two segments costs 1000000 in the next test.
    a.steviloSegmentov = 1;
    T_STANJE_ANALIZE s{};
    NastaviStavek(s, p.k);
    // The state keeps only a pointer to this list, so the list must live until the frame has been
    // chosen. Slot 0 is used for both the list and its owner mark, since the two arrays run in
    // parallel.
    T_PODATKIVNOSA seznam{};
    seznam.prvaVrednost = p.V;
    s.podrocja[0] = &seznam;
    s.lastnikiSeznamov[0] = p.lastnik ? 1 : 0;
    s.zastavice = p.zastavice;
    s.naklon = 2;  // the voice letter stays as the frame has it
    EXPECT_EQ(a.Izid(a.DolociOkvirjeStavka(&s)), p.izid);
    EXPECT_EQ(s.ocena, p.ocena);
  }
}

// The table varies one condition at a time around a few clauses: whether an earlier clause is
// held, the predicate letter, the form and the segment. The part after it checks which conditions
// end the step before the core's choice is asked.
TEST(AnalizaEN, FramesAfterAnEarlierClauseAndTheChecksBeforeTheChoice) {
  JzTestnaZbirka zbirka;
  T_ZADRZANI_STAVEK prejsnji{};
  prejsnji.crkePovedka[0] = 5;
  struct Primer {
    T_CLENISTAVKA k;
    bool zPrejsnjim;
    uint8_t crkaPovedka, oblika;
    int32_t segment;  // of two
    std::string izid;
    int64_t ocena;
  };
  // A missing earlier clause or a predicate letter already set to 'k' refuses the clause outright.
  // The form 0x04 and a position in the first segment are milder: the frame stays the same, but
  // the score falls by 1000000.
  const Primer primeri[] = {
      {{0, 5, 0, 0, 0, 2}, true, 0, 0, 1, "(-STAg-nbpr-vt-------:", 0},
      {{0, 5, 0, 0, 0, 2}, false, 0, 0, 1, "0", 0},
      {{0, 5, 0, 0, 0, 2}, true, 'k', 0, 1, "0", 0},
      {{0, 4, 0, 0, 0, 4}, false, 0, 0, 1, "(-STAg-nbpsstt-------:", 0},
      {{0, 4, 0, 0, 0, 4}, false, 0, 0x04, 1, "(-STAg-nbpsstt-------:", -1000000},
      {{0, 4, 0, 0, 0, 1}, false, 0, 0, 0, "(-STAg-nbpsstt-------:", -1000000},
      {{0, 4, 0, 0, 0, 2}, true, 0, 0, 1, "(-STAg-nbprstt-------:", 0},
      {{0, 4, 0, 0, 0, 2}, false, 0, 0, 1, "0", 0},
      {{0, 4, 0, 0, 0, 1}, false, 'k', 0, 1, "0", 0},
  };
  for (const Primer &p : primeri) {
    Zapisovalec<JzAnalizaEN> a(&zbirka);
    a.steviloSegmentov = 2;
    a.trenutniSegment = p.segment;
    T_STANJE_ANALIZE s{};
    NastaviStavek(s, p.k);
    // A null pointer is how the state says that no earlier clause is held.
    s.zadrzaniStavek = p.zPrejsnjim ? &prejsnji : nullptr;
    s.crkaPovedka = p.crkaPovedka;
    s.oblika = p.oblika;
    EXPECT_EQ(a.Izid(a.DolociOkvirjeStavka(&s)), p.izid) << p.izid;
    EXPECT_EQ(s.ocena, p.ocena) << p.izid;
  }
  // Kind 24, and flag 0x4 without 0x8, are refused before the core's
  // choice; with 0x8 the choice runs and its answer stands.
  for (auto [vrsta, zastavice, izbir] : {std::tuple{24, 0u, 0}, {0, 0x4u, 0}, {0, 0xCu, 1}, {23, 0u, 1}}) {
    Zapisovalec<JzAnalizaEN> a(&zbirka);
    // `izbira` is the answer the recording parser gives for the core's choice, and `izbir` counts
    // how often it was asked. With an answer of 1 and at most one call, the same expected number
    // serves for both checks below.
    a.izbira = 1;
    a.steviloOkvirjev = 0;
    // The 'x' shows how far the step got. For kind 24 it must survive, so that refusal comes
    // before the entry is cleared; for flag 0x4 alone the entry is cleared although the choice is
    // never asked.
    a.okvirji[0].besedilo[0] = 'x';
    T_STANJE_ANALIZE s{};
    s.vrstaClena = static_cast<uint8_t>(vrsta);
    s.zastavice = zastavice;
    EXPECT_EQ(a.DolociOkvirjeStavka(&s), izbir);
    EXPECT_EQ(a.izbir, izbir);
    EXPECT_EQ(a.okvirji[0].besedilo[0], vrsta == 24 ? 'x' : 0);
    EXPECT_EQ(a.VrniLastnostJezika(12), 0);
  }
}

}  // namespace
