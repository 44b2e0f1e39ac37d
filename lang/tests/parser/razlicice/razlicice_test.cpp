// The Albanian, French, German and Croatian variants: construction, the
// language properties of all five variants, their clause-frame steps and
// the shared segment hook.
#include "lang/parser/razlicice/razlicice.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "lang/parser/pogledbesed.h"
#include "lang/parser/sl/analizasl.h"
#include "lang/tests/support/branja.h"
#include "lang/tests/support/razlicicepomoc.h"
#include "lang/tests/support/testnazbirka.h"

namespace {

// The tests construct the variants over one shared collection and compare what sets them apart:
// language properties, word tables, person lemmas, and the frames each gives to the same kind of
// clause state. In the frame tests a recording parser stands in for the real one; it counts
// requests for the core's choice, notes the frames asked for and can be told what to answer. The
// last test runs whole segments through the Albanian rules. Tables read in the constructor need
// their words in the collection first, so the words are added before the parsers.
TEST(RazliciceJezikov, LanguageProperties) {
  JzTestnaZbirka zbirka;
  JzAnalizaEN en(&zbirka);
  JzAnalizaSQ sq(&zbirka);
  JzAnalizaFR fr(&zbirka);
  JzAnalizaDE de(&zbirka);
  JzAnalizaHR hr(&zbirka);
  struct Primer {
    JzAnaliza1 *a;
    std::vector<int32_t> lastnosti;  // properties 0 to 20
  };
  // The position in each list is the property number. Property 4, for example, is 10 for Croatian
  // and 3 for the other four, and property 5 is 4 for German and Croatian but 3 elsewhere.
  const Primer primeri[] = {
      {&en, {0, 0, 1, 1, 3, 3, 1, 1, 0, 1, 0, 0, 0, 0, 0, 0, 1, 1, 0, 0, 0}},
      {&sq, {0, 1, 0, 0, 3, 3, 0, 0, 0, 0, 0, 1, 1, 1, 0, 1, 1, 0, 1, 0, 0}},
      {&fr, {0, 0, 0, 1, 3, 3, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
      {&de, {0, 1, 0, 1, 3, 4, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 1, 0, 0, 0, 0}},
      {&hr, {0, 1, 0, 0, 10, 4, 0, 0, 1, 0, 0, 0, 1, 1, 0, 1, 1, 0, 0, 1, 0}},
  };
  for (const Primer &p : primeri) {
    std::vector<int32_t> dobljeno;
    for (int32_t k = 0; k <= 20; ++k) dobljeno.push_back(p.a->VrniLastnostJezika(k));
    // The pointer has the base type, so typeid on the object itself gives the variant's own type
    // and shows in a failure which row is meant.
    EXPECT_EQ(dobljeno, p.lastnosti) << typeid(*p.a).name();
    // Numbers below and far above the known range must give 0 as well, so a caller may ask for a
    // property that a variant does not have.
    EXPECT_EQ(p.a->VrniLastnostJezika(-1), 0);
    EXPECT_EQ(p.a->VrniLastnostJezika(1000), 0);
    EXPECT_EQ(p.a->VrniStanje(), 0);
  }
}

TEST(RazliciceJezikov, TablesPersonsAndKeys) {
  JzTestnaZbirka zbirka;
  // The same text serves as the word and as its lemma, so a lookup by either spelling leads to the
  // returned number.
  auto beseda = [&](const char *b, const char *msd) { return zbirka.DodajBesedo(b, b, msd); };
  const uint32_t ich = beseda("ich", "Zop-ei"), sein = beseda("sein", "Gp-n");
  const uint32_t une = beseda("un&euml;", "Zop-ei"), jam = beseda("jam", "Gp-n");
  const uint32_t ja = beseda("ja", "Zop-ei"), biti = beseda("biti", "Gp-n");
  const uint32_t jaz = beseda("I", "Zop-ei");
  JzAnalizaDE de(&zbirka);
  EXPECT_EQ(de.lemeOseb[OSEBA_JAZ], ich);
  // A person lemma missing from the collection is stored as 0 and is not an error, so users of the
  // table have to expect zeros.
  EXPECT_EQ(de.lemeOseb[OSEBA_TI], 0u);  // not in the collection
  EXPECT_EQ(de.lemeOseb[OSEBA_BITI], sein);
  EXPECT_STREQ(de.tabeleBesed[0][0], "!Sie");
  EXPECT_STREQ(de.tabeleBesed[2][10], "Dein");
  // A null entry ends the list: index 10 holds the last word and index 11 the end mark. A word
  // added to the table moves both indexes.
  EXPECT_EQ(de.tabeleBesed[2][11], nullptr);
  EXPECT_STREQ(de.tabeleBesed[3][9], "Buch");
  EXPECT_STREQ(de.tabeleBesed[4][0], "von");
  EXPECT_EQ(de.crkaJezika, 's');
  JzAnalizaSQ sq(&zbirka);
  EXPECT_EQ(sq.lemeOseb[OSEBA_JAZ], une);
  EXPECT_EQ(sq.lemeOseb[OSEBA_BITI], jam);
  EXPECT_EQ(sq.crkaJezika, 'z');
  EXPECT_STREQ(sq.tabeleBesed[4][18], "m&euml;");
  EXPECT_STREQ(sq.tabeleBesed[4][20], "mira");
  // The tail of this table is checked at two places because the entries after the last word must
  // be null as well, not just the first of them.
  EXPECT_EQ(sq.tabeleBesed[4][42], nullptr);
  EXPECT_EQ(sq.tabeleBesed[4][43], nullptr);
  JzAnalizaHR hr(&zbirka);
  EXPECT_EQ(hr.lemeOseb[OSEBA_JAZ], ja);
  EXPECT_EQ(hr.lemeOseb[OSEBA_BITI], biti);
  // A null in the very first place means an empty list, which is a valid table here.
  EXPECT_EQ(hr.tabeleBesed[0][0], nullptr);
  JzAnalizaFR fr(&zbirka);
  EXPECT_EQ(fr.lemeOseb[OSEBA_JAZ], jaz);
  EXPECT_EQ(fr.steviloPravil, 2);
  EXPECT_EQ(de.steviloPravil, 0);
}

// Each row sets only the clause and the number of verbs, and the rest of the state is zero. The
// score is part of the answer: the same frame text may come with a bonus, with a large penalty or
// with no change.
TEST(OkvirjiSQ, FramesByAuxiliaryKind) {
  JzTestnaZbirka zbirka;
  struct Primer {
    T_CLENISTAVKA k;
    uint8_t glagolov;
    std::string izid;
    int64_t ocena;
  };
  // The first two rows have the same clause: with two verbs it gets a frame at a cost of
  // 400000000, with one verb it is refused. The second clause value is read bit by bit: 74 is 10
  // with 0x40 added, and that one bit turns "nkpesvt" into "nkppstt" and adds 600000.
  const Primer primeri[] = {
      {{0, 4, 0, 0, 1, 1}, 2, "(-STAg-nbpsstt-------:", -400000000},
      {{0, 4, 0, 0, 1, 1}, 1, "0", 0},
      {{0, 4, 0, 0, 4, 1}, 2, "default", 0},
      {{1, 4, 0, 0, 3, 0}, 0, "(-STAg-npppstt-------:", 600000},
      {{1, 3, 0, 0, 6, 0}, 0, "(-STAg-nkpscvt-------:", 600000},
      {{1, 8, 0, 0, 7, 0}, 0, "(-STAg-nkppctt-------:", 600000},
      {{1, 4, 1, 0, 1, 0}, 0, "default", 0},
      {{2, 8, 0, 0, 2, 0}, 0, "(-STAg-npppctt-------:", 600000},
      {{2, 4, 0, 0, 1, 0}, 0, "(-STAg-nppscvt-------:", 600000},
      {{3, 4, 0, 0, 8, 0}, 0, "(-STAg-nkprsvt-------:", 0},
      {{3, 4, 0, 0, 1, 0}, 0, "(-STAg-npppsvt-------:", 0},
      {{5, 7, 0, 0, 3, 0}, 0, "(-STAg-npkrstt-------:", 10000000},
      {{5, 1, 0, 0, 3, 0}, 0, "(-STAg-npprsvt-------:", 0},
      {{5, 1, 0, 0, 2, 0}, 0, "default", 0},
      {{6, 6, 0, 0, 6, 0}, 0, "(-STAg-n-kpcvt-------:", 0},
      {{6, 6, 0, 0, 1, 0}, 0, "default", 0},
      {{6, 10, 0, 0, 1, 0}, 0, "(-STAg-nkpesvt-------:", 0},
      {{6, 74, 0, 0, 1, 0}, 0, "(-STAg-nkppstt-------:", 600000},
      {{6, 74, 0, 0, 4, 0}, 0, "default", 0},
      {{8, 4, 0, 0, 3, 0}, 0, "(-STAg-npprsvt-------:", 0},
      {{9, 4, 0, 0, 2, 0}, 0, "(-STAg-npzpsvt-------:", 0},
      {{10, 4, 0, 0, 2, 0}, 0, "(-STAg-npzpstt-------:", 0},
      {{10, 4, 0, 0, 1, 0}, 0, "default", 0},
      {{4, 4, 0, 0, 1, 0}, 0, "default", 0},
  };
  for (const Primer &p : primeri) {
    SCOPED_TRACE(testing::Message() << int(p.k.A) << " " << int(p.k.I) << " " << int(p.k.F));
    Zapisovalec<JzAnalizaSQ> a(&zbirka);
    T_STANJE_ANALIZE s{};
    NastaviStavek(s, p.k);
    s.steviloGlagolov = p.glagolov;
    EXPECT_EQ(a.Izid(a.DolociOkvirjeStavka(&s)), p.izid);
    EXPECT_EQ(s.ocena, p.ocena);
  }
  // Kind 24 takes no frame; the core's choice decides when it finds one.
  Zapisovalec<JzAnalizaSQ> a(&zbirka);
  T_STANJE_ANALIZE s{};
  // The counter stays at 0, so this kind is turned away before the core is even asked.
  s.vrstaClena = 24;
  EXPECT_EQ(a.DolociOkvirjeStavka(&s), 0);
  EXPECT_EQ(a.izbir, 0);
  s.vrstaClena = 23;
  // The answer 2 must come back unchanged. The list of recorded calls is still empty after both
  // steps, which shows that a choice made by the core leaves no room for a frame of the variant.
  a.izbira = 2;
  EXPECT_EQ(a.DolociOkvirjeStavka(&s), 2);
  EXPECT_TRUE(a.klici.empty());
}

// The French step puts its bonus on the frame's entry in the stack and not on the analysis state,
// so both places are checked.
TEST(OkvirjiFR, FirstFrameRaisesItsStackEntry) {
  JzTestnaZbirka zbirka;
  // `izid` is the result the recording parser is told to return for the frame, and `vnos` is the
  // score then expected in the stack entry.
  struct Primer {
    T_CLENISTAVKA k;
    int32_t izid;
    std::string okvir;
    int64_t vnos;
  };
  // The third and fourth rows are the same clause with results 1 and 0. The frame text is equal,
  // but the 350000 are added only when the frame was accepted. The row with result 2 shows that
  // the bonus does not depend on the exact number. Default frames and the "stt" frames get none.
  const Primer primeri[] = {
      {{1, 4, 0, 0, 5, 1}, 1, "(-STAg-npppdvt-------:", 350000},
      {{3, 4, 0, 0, 3, 1}, 2, "(-STAg-npprdvt-------:", 350000},
      {{1, 4, 0, 0, 2, 1}, 1, "(-STAg-npppsvt-------:", 350000},
      {{1, 4, 0, 0, 2, 1}, 0, "(-STAg-npppsvt-------:", 0},
      {{1, 4, 0, 0, 4, 1}, 1, "default", 0},
      {{1, 4, 0, 0, 2, 0}, 1, "default", 0},
      {{1, 2, 0, 0, 1, 1}, 1, "(-STAg-nppsstt-------:", 0},
      {{3, 2, 4, 0, 1, 1}, 1, "(-STAg-npppstt-------:", 0},
      {{3, 2, 0, 0, 1, 1}, 1, "default", 0},
      {{2, 4, 0, 0, 1, 1}, 1, "default", 0},
  };
  for (const Primer &p : primeri) {
    SCOPED_TRACE(p.okvir);
    Zapisovalec<JzAnalizaFR> a(&zbirka);
    a.izid = p.izid;
    // With three frames already on the stack, the next free entry is the one at index 3. It is
    // filled with an 'x' first, so that the check below can tell that the step cleared it.
    a.steviloOkvirjev = 3;
    a.okvirji[3].besedilo[0] = 'x';
    a.okvirji[3].ocena = 0;
    T_STANJE_ANALIZE s{};
    NastaviStavek(s, p.k);
    const int32_t r = a.DolociOkvirjeStavka(&s);
    EXPECT_EQ(a.Izid(r), p.okvir);
    EXPECT_EQ(a.okvirji[3].besedilo[0], 0);
    EXPECT_EQ(a.okvirji[3].ocena, p.vnos);
    // The bonus must not be counted a second time in the state.
    EXPECT_EQ(s.ocena, 0);
  }
  // Flag 0x4 without 0x8 is refused before the core's choice.
  Zapisovalec<JzAnalizaFR> a(&zbirka);
  T_STANJE_ANALIZE s{};
  NastaviStavek(s, {1, 4, 0, 0, 5, 1});
  s.zastavice = 0x4;
  EXPECT_EQ(a.DolociOkvirjeStavka(&s), 0);
  EXPECT_EQ(a.izbir, 0);
  // Adding 0x8 lifts the refusal that 0x4 alone causes, and the negation flag changes the end of
  // the frame from "dvt" to "dvn".
  s.zastavice = 0x4 | 0x8 | STAVEK_ZANIKAN;
  EXPECT_EQ(a.DolociOkvirjeStavka(&s), 1);
  EXPECT_EQ(a.klici.back().okvir, "(-STAg-npppdvn-------:");
}

// The infinitive flags are the bits 0x40 and 0x80 set on top of the second clause value. Depending
// on the other values they change the frame, refuse the clause or have no effect, which is why
// many rows differ in one bit only.
TEST(OkvirjiDE, RowsAndTheInfinitiveFlags) {
  JzTestnaZbirka zbirka;
  struct Primer {
    T_CLENISTAVKA k;
    uint8_t oblika;
    std::string izid;
    int64_t ocena;
  };
  // With 9 as the third value the bit 0x40 leads to a refusal, but with 5 it is accepted and 0x80
  // is refused. The form letter 'r' works both ways: it refuses the clause {1, 4, 0, 0, 1, 1}, yet
  // {3, 5, 0, 0, 2, 1} gets its own frame only with it and falls back to the default without it.
  const Primer primeri[] = {
      {{5, 5, 0, 0, 6, 1}, 0, "(-STAg-npkrsvt-------:", 0},
      {{5, 5, 0, 0, 1, 0}, 0, "default", 0},
      {{5, 4 | 0x40, 0, 0, 2, 1}, 0, "(-STAg-nppp-tt-------:", 1000000},
      {{5, 4, 7, 0, 1, 1}, 0, "(-STAg-npprstt-------:", 1000000},
      {{5, 4, 5, 0, 1, 1}, 0, "(-STAg-npprsvt-------:", 400000},
      {{5, 5, 0, 0, 4, 1}, 0, "(-STAg-npgrsvt-------:", 0},
      {{5, 4, 9, 0, 4, 1}, 0, "(-STAg-npgpsvt-------:", 0},
      {{5, 4 | 0x40, 9, 0, 4, 1}, 0, "0", 0},
      {{5, 4 | 0x80, 5, 0, 4, 1}, 0, "0", 0},
      {{5, 4 | 0x40, 5, 0, 4, 1}, 0, "(-STAg-npgpsvt-------:", 0},
      {{1, 4, 0, 0, 6, 1}, 0, "(-STAg-npkpdvt-------:", 0},
      {{3, 4, 0, 0, 2, 1}, 0, "(-STAg-nppedvt-------:", 0},
      {{3, 4 | 0x40, 0, 0, 2, 1}, 0, "0", 0},
      {{1, 4 | 0x80, 0, 0, 1, 1}, 0, "0", 0},
      {{1, 4, 0, 0, 1, 1}, 'r', "0", 0},
      {{1, 4, 8, 0, 1, 1}, 0, "(-STAg-npppstt-------:", 1000000},
      {{3, 5, 0, 0, 2, 1}, 'r', "(-STAg-nppedvt-------:", 0},
      {{3, 5, 0, 0, 2, 1}, 0, "default", 0},
      {{3, 4, 0, 0, 4, 1}, 0, "(-STAg-npgpsvt-------:", 0},
      {{1, 4 | 0x80, 0, 0, 4, 1}, 0, "0", 0},
      {{2, 4, 0, 0, 4, 1}, 0, "default", 0},
  };
  for (const Primer &p : primeri) {
    // The rows have no names, so the clause values label a failure. The casts make them print as
    // numbers and not as characters.
    SCOPED_TRACE(testing::Message() << int(p.k.A) << " " << int(p.k.I) << " " << int(p.k.G) << " "
                                    << int(p.k.F));
    Zapisovalec<JzAnalizaDE> a(&zbirka);
    T_STANJE_ANALIZE s{};
    NastaviStavek(s, p.k);
    // The form of the row goes into the first case letter of the state, which is where the German
    // step looks for the 'r'.
    s.sklon1 = p.oblika;
    EXPECT_EQ(a.Izid(a.DolociOkvirjeStavka(&s)), p.izid);
    EXPECT_EQ(s.ocena, p.ocena);
  }
  // Neither the clause kind nor the flags stop the core's choice.
  Zapisovalec<JzAnalizaDE> a(&zbirka);
  T_STANJE_ANALIZE s{};
  // In the English step either of these settings would end the work early. Here the core must
  // still be asked once, and its answer is of no interest.
  s.vrstaClena = 24;
  s.zastavice = 0x4;
  a.DolociOkvirjeStavka(&s);
  EXPECT_EQ(a.izbir, 1);
}

TEST(OkvirjiHR, TheSlovenianStepWithThreeDifferences) {
  JzTestnaZbirka zbirka;
  // Slovenian and Croatian side by side.
  auto izid = [&](bool hrvasko, const T_CLENISTAVKA &k, uint8_t naklon = 0) {
    // The state is built anew in each call, so the Slovenian and the Croatian parser start from
    // the same values and a difference in the result comes from the parser alone.
    T_STANJE_ANALIZE s{};
    NastaviStavek(s, k);
    s.naklon = naklon;
    s.stanje = 0x80;
    if (hrvasko) {
      Zapisovalec<JzAnalizaHR> a(&zbirka);
      return a.Izid(a.DolociOkvirjeStavka(&s));
    }
    Zapisovalec<JzAnalizaSL> a(&zbirka);
    return a.Izid(a.DolociOkvirjeStavka(&s));
  };
  // This clause has a frame only in Croatian; Slovenian gives the default. With `naklon` 2 the
  // dash after "nppr" becomes an 'n', and with 2 as the fifth clause value Croatian gives the
  // default too.
  EXPECT_EQ(izid(true, {3, 5, 0, 0, 1, 0}), "(-STAg-nppr-vt-------:");
  EXPECT_EQ(izid(true, {3, 5, 0, 0, 1, 0}, 2), "(-STAg-npprnvt-------:");
  EXPECT_EQ(izid(false, {3, 5, 0, 0, 1, 0}), "default");
  EXPECT_EQ(izid(true, {3, 5, 0, 0, 2, 0}), "default");
  // Row j: a copula of kind 2 in a clause of type 5 only in Slovenian.
  EXPECT_EQ(izid(false, {0, 0, 0, 2, 0, 5}), "(-STAg-npv--vt-------:");
  EXPECT_EQ(izid(true, {0, 0, 0, 2, 0, 5}), "default");
  EXPECT_EQ(izid(true, {0, 0, 0, 2, 0, 4}), "(-STAg-npv--vt-------:");
  // The rest of the Slovenian rows hold: row b.
  EXPECT_EQ(izid(true, {1, 1, 0, 0, 3, 0}), "(-STAg-nppr-vt-------:");

  // The tree text is left unterminated.
  for (bool hrvasko : {false, true}) {
    // The seven letters and the closing zero fill the buffer exactly. The text length is set to 3,
    // so a parser that ends the text writes a zero over the 'd' at index 3; Slovenian does so, and
    // in Croatian the 'd' has to remain.
    char besedilo[8] = "abcdefg";
    T_STANJE_ANALIZE s{};
    s.besedilo = besedilo;
    s.dolzinaBesedila = 3;
    s.vrstaClena = 23;
    if (hrvasko)
      JzAnalizaHR(&zbirka).DolociOkvirjeStavka(&s);
    else
      JzAnalizaSL(&zbirka).DolociOkvirjeStavka(&s);
    EXPECT_EQ(besedilo[3], hrvasko ? 'd' : 0);
  }
}

// One parser and one collection serve all the checks, so each check passes its own full list of
// words with readings. The expected list has one entry per word, in the same order.
TEST(SegmentRazlicic, ParticlesPronounsAndAdverbs) {
  JzTestnaZbirka zbirka;
  JzAnalizaSQ sq(&zbirka);
  using R = std::vector<std::vector<std::string>>;
  // Both pronouns have the 'i' and 's' in the later positions, but only the second also carries
  // the letters for person and number. The first is enough where a pronoun just has to stand
  // before a verb; agreement needs the second.
  const std::string zaimek = MsdSCrkami("Zo", {{6, 'i'}, {11, 's'}});  // a subject pronoun
  const std::string zaimek1 = MsdSCrkami("Zop-e", {{6, 'i'}, {11, 's'}});
  // A particle before an adjective; never at the segment's first word.
  EXPECT_EQ(
      IzlociSegment(sq, zbirka, {{"x", {"x+Sm"}}, {"e", {"e+Vp", "e+Ep"}}, {"mir&euml;", {"mir&euml;+Pd"}}}),
      (R{{"Sm"}, {"Ep"}, {"Pd"}}));
  // The same two words as above without "x" before them: "e" is now the first word and keeps both
  // readings. The expected value stands in parentheses because the macro would otherwise split it
  // at its commas.
  EXPECT_EQ(IzlociSegment(sq, zbirka, {{"e", {"e+Vp", "e+Ep"}}, {"mir&euml;", {"mir&euml;+Pd"}}}),
            (R{{"Vp", "Ep"}, {"Pd"}}));
  // A subject pronoun before a word that can only be a verb.
  EXPECT_EQ(IzlociSegment(sq, zbirka, {{"ai", {"ai+Sm", "ai+" + zaimek}}, {"vjen", {"vjen+Gp", "vjen+Gd"}}}),
            (R{{zaimek}, {"Gp", "Gd"}}));
  // Agreement of the pronoun's person and number with the verb after it, and
  // after "do t&euml;".
  EXPECT_EQ(IzlociSegment(sq, zbirka,
                          {{"un&euml;", {"un&euml;+" + zaimek1}},
                           {"shkoj", {"shkoj+Sm", "shkoj+Gpp-pe", "shkoj+Gpp-te", "shkoj+Gpn"}}}),
            (R{{zaimek1}, {"Gpp-pe"}}));
  // The verb is the fourth word here, so the pronoun's person has to be carried over "do" and
  // "t&euml;". The result is the same as with the verb right after the pronoun: "Gpp-pe" agrees
  // and stays, "Gpp-te" goes.
  EXPECT_EQ(IzlociSegment(sq, zbirka,
                          {{"un&euml;", {"un&euml;+" + zaimek1}},
                           {"do", {"do+L"}},
                           {"t&euml;", {"t&euml;+L"}},
                           {"shkoj", {"shkoj+Gpp-pe", "shkoj+Gpp-te"}}}),
            (R{{zaimek1}, {"L"}, {"L"}, {"Gpp-pe"}}));
  // A word of letter "E" before an adverb reading.
  EXPECT_EQ(IzlociSegment(sq, zbirka, {{"t&euml;", {"t&euml;+Ep"}}, {"mir", {"mir+Rs", "mir+Pd"}}}),
            (R{{"Ep"}, {"Pd"}}));
}

}  // namespace
