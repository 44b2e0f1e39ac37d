/*
 * Tests how ZgradiTabele turns a sentence's element list into three tables: words and punctuation
 * marks, syllables, and phrases. Each test builds a sentence with RGradnikPovedi, hands it to the
 * fixture through Zacni, calls ZgradiTabele and then reads the tables from the stage. The tables
 * refer to one another by index in half-open ranges: a phrase spans word records, a word spans
 * syllables, a syllable spans phonemes. An index of -1 means that there is no nucleus or no
 * stressed syllable.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/tests/stopnje/prozodija/gradnik.h"

using testni::ProzodijaTest;
using testni::RGradnikPovedi;

namespace {
// Phoneme indexes of an expected syllable: konec is one past the last phoneme, and jedro counts
// from the start of the sentence, not of the syllable or word.
struct Zlog {
  int64_t prvi, konec, jedro;
  bool naglasen;
};

// A size mismatch ends this helper before the loop can index past the table, but ASSERT returns
// from the helper alone, so the calling test goes on.
void PreveriZloge(const ROraStProzodija &s, const std::vector<Zlog> &pricakovani) {
  ASSERT_EQ(s.VrniZloge().VrniStevilo(), pricakovani.size());
  for (size_t i = 0; i < pricakovani.size(); ++i) {
    const T_ORAPROZLOG &z = s.VrniZloge()[i];
    EXPECT_EQ(z.prvi, pricakovani[i].prvi) << i;
    EXPECT_EQ(z.konec, pricakovani[i].konec) << i;
    EXPECT_EQ(z.jedro, pricakovani[i].jedro) << i;
    EXPECT_EQ(z.naglasen != 0, pricakovani[i].naglasen) << i;
  }
}
}  // namespace

using ProzodijaTabele = ProzodijaTest;

TEST_F(ProzodijaTabele, PrepositionAndWordMakeOneRecordWithTheSecondWordsFactors) {
  RGradnikPovedi g;
  g.Stavek().Beseda("v", "Dm");
  // Taken before anything else is appended, because it is found by stepping back from the end of
  // the list.
  auto *predlog = g.poved.elementi.VrniZadnje()->prejsnje->prejsnje;
  g.Element(new ROraElHitrost(1.5f))
      .Element(new ROraElTon(1.2f, 0.8f))
      .Element(new ROraElPoudarek(1))
      .Beseda("x \"i: | S i", "Sozem")
      .Locilo(3);
  Zacni(g);
  ASSERT_EQ(stopnja.ZgradiTabele(), 0);
  ASSERT_EQ(stopnja.VrniBesede().VrniStevilo(), 2u);
  const T_ORAPROBESEDA &b = stopnja.VrniBesede()[0];
  EXPECT_TRUE(b.beseda);
  EXPECT_EQ(b.zacetek, predlog);
  EXPECT_FLOAT_EQ(b.hitrost, 1.5f);
  EXPECT_FLOAT_EQ(b.ton, 1.2f);
  EXPECT_FLOAT_EQ(b.razpon, 0.8f);
  EXPECT_EQ(b.poudarek, 1);
  // The tag is the second word's "Sozem", not the preposition's "Dm", although the record starts
  // at the preposition.
  EXPECT_EQ(b.oznaka[0], 'S');
  EXPECT_EQ(b.oznaka[1], 'o');
  EXPECT_EQ(b.prviZlog, 0);
  // The end is exclusive. The phonemes v, x, "i:, S, i are 0 to 4 and fill syllables 0 and 1; the
  // third syllable expected below, phoneme 5, lies outside the word.
  EXPECT_EQ(b.konecZlog, 2);
  EXPECT_EQ(b.naglasniZlog, 0);
  // The preposition's consonant stays in the word's first syllable: its
  // syllable start came while only "v" was open.
  PreveriZloge(stopnja, {{0, 3, 2, true}, {3, 5, 4, false}, {5, 6, -1, false}});

  const T_ORAPROBESEDA &l = stopnja.VrniBesede()[1];
  EXPECT_FALSE(l.beseda);
  EXPECT_EQ(l.razredLocila, 3);
  // The rate set before the word still holds at the mark, while pitch, range and emphasis are back
  // at their neutral values.
  EXPECT_FLOAT_EQ(l.hitrost, 1.5f);
  EXPECT_FLOAT_EQ(l.ton, 1.0f);
  EXPECT_FLOAT_EQ(l.razpon, 1.0f);
  EXPECT_EQ(l.poudarek, 0);
}

TEST_F(ProzodijaTabele, PrepositionIsForgottenAtPunctuationAndPhraseStarts) {
  struct Primer {
    const char *ime;
    std::function<void(RGradnikPovedi &)> gradi;
    size_t zapisov;
  } primeri[] = {
      {"two prepositions and a word",
       [](RGradnikPovedi &g) { g.Beseda("v", "D").Beseda("k", "D").Beseda("a"); }, 1},
      {"comma between", [](RGradnikPovedi &g) { g.Beseda("v", "D").Locilo(2).Beseda("a"); }, 3},
      {"phrase start between", [](RGradnikPovedi &g) { g.Beseda("v", "D").Stavek().Beseda("a"); }, 2},
      {"noun and noun", [](RGradnikPovedi &g) { g.Beseda("v", "S").Beseda("a"); }, 2},
  };
  // One stage serves all the cases, so records must not pile up: the second case expects 3, not 1
  // + 3.
  for (const Primer &pr : primeri) {
    RGradnikPovedi g;
    g.Stavek();
    pr.gradi(g);
    Zacni(g);
    ASSERT_EQ(stopnja.ZgradiTabele(), 0);
    EXPECT_EQ(stopnja.VrniBesede().VrniStevilo(), pr.zapisov) << pr.ime;
  }
}

TEST_F(ProzodijaTabele, SyllableNuclei) {
  RGradnikPovedi g;
  // Phonemes are numbered across both words: p r s t are 0 to 3, and the second word runs from r
  // at 4 to "a at 12. The lone m at 11 has no vowel and joins the syllable of "a.
  g.Stavek().Beseda("p | r | s t").Beseda("r a e | a \"e: o \"o: | m | \"a");
  Zacni(g);
  ASSERT_EQ(stopnja.ZgradiTabele(), 0);
  PreveriZloge(stopnja, {
                            {0, 2, 1, false},   // "p" alone is no syllable; r carries it
                            {2, 4, -1, false},  // consonants to the word's end: no nucleus
                            {4, 7, 5, false},   // the first unstressed vowel, not r
                            {7, 11, 10, true},  // the last stressed vowel
                            {11, 13, 12, true},
                        });
  EXPECT_EQ(stopnja.VrniBesede()[0].naglasniZlog, -1);
  // The word's last stressed syllable.
  EXPECT_EQ(stopnja.VrniBesede()[1].naglasniZlog, 4);
}

TEST_F(ProzodijaTabele, PhraseTypeFromTheStartFlags) {
  // Combinations matter, not just single bits: 16 gives type 2 and keeps it with 2 or 4 added, but
  // 24, which is 16 + 8, gives 0. Likewise 0x40 gives 3, while 0x60 and 0xc0 give 0.
  const std::pair<uint32_t, int32_t> primeri[] = {
      {0, 0},  {2, 0},  {6, 4},    {12, 4},   {14, 0},   {10, 1},   {16, 2},   {18, 2},   {20, 2},
      {22, 2}, {24, 0}, {0x40, 3}, {0x42, 3}, {0x60, 0}, {0xc0, 0}, {0x46, 4}, {0x41, 3},
  };
  for (auto [zastavice, tip] : primeri) {
    RGradnikPovedi g;
    // No punctuation follows the word, so the end of the phrase cannot supply a type.
    g.Stavek(zastavice).Beseda("a");
    Zacni(g);
    ASSERT_EQ(stopnja.ZgradiTabele(), 0);
    ASSERT_EQ(stopnja.VrniStavke().VrniStevilo(), 1u);
    EXPECT_EQ(stopnja.VrniStavke()[0].tip, tip) << zastavice;
  }
}

TEST_F(ProzodijaTabele, PhraseTypeFromTheEndWhenTheFlagsChooseNone) {
  struct Primer {
    const char *ime;
    uint32_t zastavice;
    std::function<void(RGradnikPovedi &)> besede;
    int32_t tip;
  };
  auto Vprasalnica = [](const char *oznaka, const char16_t *besedilo) {
    // Captured by copy because the lambda runs after this call has returned; the pointers stay
    // valid since they point to string literals.
    return [=](RGradnikPovedi &g) { g.Beseda("a", oznaka, besedilo).Beseda("e").Beseda("o").Locilo(4); };
  };
  // A closing quote does not hide the question mark before it, and a mark counts for the earlier
  // phrase even just after the next phrase's start, but not once a word follows it. A question
  // becomes type 2 if one of its first two words asks; the adverb tag alone is not enough, as
  // "tam" stays at 1.
  const Primer primeri[] = {
      {"full stop", 0, [](RGradnikPovedi &g) { g.Beseda("a").Locilo(3); }, 0},
      {"question", 0, [](RGradnikPovedi &g) { g.Beseda("a").Beseda("e").Locilo(4); }, 1},
      {"question after a quote", 0, [](RGradnikPovedi &g) { g.Beseda("a").Locilo(4).Locilo(14); }, 1},
      {"inverted question mark", 0, [](RGradnikPovedi &g) { g.Beseda("a").Locilo(5); }, 1},
      {"pronoun", 0, Vprasalnica("Zv", u"kdo"), 2},
      {"adverb", 0, Vprasalnica("Rso", u"Kje"), 2},
      {"adverb with a caron", 0, Vprasalnica("Rso", u"\u010Cemu"), 2},
      {"other adverb", 0, Vprasalnica("Rso", u"tam"), 1},
      {"second word asks", 0,
       [](RGradnikPovedi &g) { g.Beseda("a").Beseda("e", "Rso", u"kako").Beseda("o").Locilo(4); }, 2},
      {"third word asks", 0, [](RGradnikPovedi &g) { g.Beseda("a").Beseda("e").Beseda("o", "Zv").Locilo(4); },
       1},
      {"exclamation", 0, [](RGradnikPovedi &g) { g.Beseda("a").Locilo(6); }, 4},
      {"comma", 0, [](RGradnikPovedi &g) { g.Beseda("a").Locilo(2); }, 3},
      {"dash", 0, [](RGradnikPovedi &g) { g.Beseda("a").Locilo(12); }, 3},
      {"a mark inside only", 0, [](RGradnikPovedi &g) { g.Beseda("a").Locilo(4).Beseda("e"); }, 0},
      {"the next phrase's comma", 0, [](RGradnikPovedi &g) { g.Beseda("a").Stavek().Locilo(2).Beseda("e"); },
       3},
      {"flags of a type win", 16, [](RGradnikPovedi &g) { g.Beseda("a").Locilo(4); }, 2},
      {"flags of a question over a full stop", 10, [](RGradnikPovedi &g) { g.Beseda("a").Locilo(3); }, 1},
      {"a question mark over exclamation flags", 6, [](RGradnikPovedi &g) { g.Beseda("a").Locilo(4); }, 1},
      {"an exclamation mark over question flags", 10, [](RGradnikPovedi &g) { g.Beseda("a").Locilo(6); }, 4},
  };
  for (const Primer &p : primeri) {
    SCOPED_TRACE(p.ime);
    RGradnikPovedi g;
    g.Stavek(p.zastavice);
    p.besede(g);
    Zacni(g);
    ASSERT_EQ(stopnja.ZgradiTabele(), 0);
    // At least one, since the case with the next phrase's comma opens a second phrase; the first
    // is the one under test.
    ASSERT_GE(stopnja.VrniStavke().VrniStevilo(), 1u);
    EXPECT_EQ(stopnja.VrniStavke()[0].tip, p.tip);
  }
}

TEST_F(ProzodijaTabele, PieceWithoutStartElementIsOnePhraseOfTypeZero) {
  RGradnikPovedi g;
  g.Beseda("a").Locilo(2).Beseda("e").Stavek(10).Beseda("i");
  auto *zacetek = g.poved.elementi.VrniZadnje();
  // Three steps back over the nodes of the last word reach the phrase start element before it.
  for (int i = 0; i < 3; ++i) zacetek = zacetek->prejsnje;
  Zacni(g);
  ASSERT_EQ(stopnja.ZgradiTabele(), 0);
  ASSERT_EQ(stopnja.VrniStavke().VrniStevilo(), 2u);
  const T_ORAPROSTAVEK &a = stopnja.VrniStavke()[0], &b = stopnja.VrniStavke()[1];
  EXPECT_EQ(a.prvaBeseda, 0);
  EXPECT_EQ(a.konecBesed, 3);
  EXPECT_EQ(a.zacetek, nullptr);
  EXPECT_EQ(a.tip, 0);
  EXPECT_EQ(b.prvaBeseda, 3);
  EXPECT_EQ(b.konecBesed, 4);
  EXPECT_EQ(b.zacetek, zacetek);
  EXPECT_EQ(b.tip, 1);
}

TEST_F(ProzodijaTabele, SentenceAndPhraseFlagsRunToTheFirstAndLastWord) {
  RGradnikPovedi g;
  // A quote, a mark without a class (class 255, yet no word), two words and
  // a full stop; then a word and a full stop.
  g.Stavek().Locilo(14).Locilo(ROraElLocilo::BREZ_RAZREDA).Beseda("a").Beseda("e").Locilo(3);
  g.Stavek().Beseda("i").Locilo(3);
  Zacni(g);
  ASSERT_EQ(stopnja.ZgradiTabele(), 0);
  const auto &b = stopnja.VrniBesede();
  ASSERT_EQ(b.VrniStevilo(), 7u);
  // The sentence flags mark the very first and last records, even though both are punctuation
  // here.
  const int prvaVPovedi[] = {1, 0, 0, 0, 0, 0, 0};
  const int zadnjaVPovedi[] = {0, 0, 0, 0, 0, 0, 1};
  // The first-in-phrase flag covers the leading marks up to and including the first word; the
  // last-in-phrase flag covers the last word and the marks after it. The second phrase has a
  // single word, record 5, which carries both.
  const int prvaVFrazi[] = {1, 1, 1, 0, 0, 1, 0};
  const int zadnjaVFrazi[] = {0, 0, 0, 1, 1, 1, 1};
  const int beseda[] = {0, 0, 1, 1, 0, 1, 0};
  for (size_t i = 0; i < 7; ++i) {
    EXPECT_EQ(b[i].prvaVPovedi, prvaVPovedi[i]) << i;
    EXPECT_EQ(b[i].zadnjaVPovedi, zadnjaVPovedi[i]) << i;
    EXPECT_EQ(b[i].prvaVFrazi, prvaVFrazi[i]) << i;
    EXPECT_EQ(b[i].zadnjaVFrazi, zadnjaVFrazi[i]) << i;
    EXPECT_EQ(b[i].beseda, beseda[i]) << i;
  }
  EXPECT_EQ(b[1].razredLocila, 255);
}
