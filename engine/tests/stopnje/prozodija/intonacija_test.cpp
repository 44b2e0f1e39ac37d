/*
 * Runs whole sentences through the prosody stage and compares the F0 and duration left on their
 * phoneme elements with phrase contours worked out by hand. A test changes single offsets of the
 * fixture's block p, builds a sentence with RGradnikPovedi and calls Obdelaj, which loads p anew,
 * so every change to p must come before that call. The tests of the contour rules set
 * NACIN_INTONACIJE to 1 first. Expected values start from 80 ms a phoneme and 120 Hz on a nucleus.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/tests/stopnje/prozodija/gradnik.h"

using testni::ProzodijaTest;
using testni::RGradnikPovedi;

namespace {
constexpr double kNatancnost = 1e-3;

// Writes one contour row from its first slot on. After the first value come, as the expected
// numbers below use them: the change up to the focus, the change after it, the duration factor of
// the focus nucleus, the one for the phonemes after it, and the range factor of the emphasised
// word.
void NastaviObris(T_ORAPROZODIJA &p, int tip, const std::vector<float> &r) {
  for (size_t i = 0; i < r.size(); ++i)
    p.Nastavi<float>(pro::OBRIS + pro::VRSTICA_OBRISA * tip + 4 * i, r[i]);
}

std::vector<double> Trajanja(const RGradnikPovedi &g) {
  std::vector<double> v;
  for (const ROraElFonem *f : g.fonemi) v.push_back(f->trajanje);
  return v;
}

// ASSERT_EQ leaves only this helper: a wrong count is reported before an index can run past the
// shorter vector, and the calling test goes on.
void PreveriBlizu(const std::vector<double> &dobljeno, const std::vector<double> &pricakovano,
                  const char *kaj) {
  ASSERT_EQ(dobljeno.size(), pricakovano.size()) << kaj;
  for (size_t i = 0; i < dobljeno.size(); ++i)
    EXPECT_NEAR(dobljeno[i], pricakovano[i], kNatancnost) << kaj << " " << i;
}
}  // namespace

using ProzodijaIntonacija = ProzodijaTest;

TEST_F(ProzodijaIntonacija, PhraseContourAroundTheFocus) {
  p.Nastavi<uint8_t>(pro::NACIN_INTONACIJE, 1);
  NastaviObris(p, 0, {1.0f, 0.2f, -0.5f, 1.5f, 0.8f, 2.0f});
  RGradnikPovedi g;
  g.Stavek()
      .Beseda("m a")
      .Element(new ROraElPoudarek(1))
      .Beseda("m \"a:")
      .Element(new ROraElPoudarek(0))
      .Beseda("m a");
  ASSERT_EQ(Obdelaj(g), 0);
  // Before the contour: every phoneme 80 ms, vowels 120 Hz, consonants 40 Hz
  // (the rise from the word start). The emphasised word is the focus; its
  // range is doubled. Before it, 240 ms; after it, 1.5 x 80 + 0.8 x 160,
  // each phoneme there taking the change at its middle.
  std::vector<double> f0;
  for (const ROraElFonem *f : g.fonemi) f0.push_back(f->f0);
  // Before the focus nucleus a phoneme is placed by its start: the second one, at 80 of 240 ms,
  // gets 120 x (1 + 0.2 x 80 / 240) = 128 Hz. After it the new durations count from the start of
  // the nucleus: 120 + 64 / 2 = 152 of 248 ms.
  PreveriBlizu(f0,
               {40, 120 * (1 + 0.2 * 80 / 240), 40 * 2 * (1 + 0.2 * 160 / 240), 120 * 1.2 * 2,
                40 * (1 - 0.5 * 152 / 248), 120 * (1 - 0.5 * 216 / 248)},
               "F0");
  // Of the focus word only the nucleus is stretched, 80 x 1.5 = 120; its m keeps 80.
  PreveriBlizu(Trajanja(g), {80, 80, 80, 120, 64, 64}, "durations");
}

TEST_F(ProzodijaIntonacija, AFocusWithNothingVoicedAfterItTakesTheChangeAfterIt) {
  p.Nastavi<uint8_t>(pro::NACIN_INTONACIJE, 1);
  // With no voiced phoneme left to carry the change after the focus, the nucleus takes half of it
  // on top: 120 x (1 + 0.2 + 0.3) = 180 Hz. One voiced consonant, n or z, is enough to leave it at
  // 120 x 1.2 = 144 Hz.
  NastaviObris(p, 0, {1.0f, 0.2f, 0.6f, 1.0f, 1.0f, 1.0f});
  const struct {
    const char *zadnja;
    double faktor;
  } primeri[] = {
      {"m a", 1 + 0.2 + 0.6 / 2},
      {"m a s t", 1 + 0.2 + 0.6 / 2},  // voiceless consonants only
      {"m a n", 1 + 0.2},
      {"m a z", 1 + 0.2},
  };
  for (const auto &pr : primeri) {
    RGradnikPovedi g;
    g.Stavek().Beseda("m a").Beseda(pr.zadnja);
    ASSERT_EQ(Obdelaj(g), 0) << pr.zadnja;
    EXPECT_NEAR(g.fonemi[3]->f0, 120 * pr.faktor, kNatancnost) << pr.zadnja;
  }
}

TEST_F(ProzodijaIntonacija, FocusIsEmphasisThenInterrogativeThenTheLastWord) {
  p.Nastavi<uint8_t>(pro::NACIN_INTONACIJE, 1);
  // The pitch changes are 0, so the durations alone show which word was the focus: 80 x 1.5 = 120
  // marks its nucleus and 80 x 0.8 = 64 what follows. Row 1 is overwritten afterwards with a
  // factor of 2, so that 160 can only come from that row.
  for (int t = 0; t < 5; ++t) NastaviObris(p, t, {1.0f, 0.0f, 0.0f, 1.5f, 0.8f, 1.0f});
  NastaviObris(p, 1, {1.0f, 0.0f, 0.0f, 2.0f, 0.5f, 1.0f});
  struct Primer {
    const char *ime;
    uint32_t zastavice;
    std::function<void(RGradnikPovedi &)> gradi;
    std::vector<double> trajanja;
  } primeri[] = {
      {"last word",
       0,
       [](RGradnikPovedi &g) { g.Beseda("m a").Beseda("m a").Beseda("m a"); },
       {80, 80, 80, 80, 80, 120}},
      {"interrogative",
       0,
       [](RGradnikPovedi &g) { g.Beseda("m a", "Zv").Beseda("m a").Beseda("m a"); },
       {80, 120, 64, 64, 64, 64}},
      {"an interrogative adverb",
       0,
       [](RGradnikPovedi &g) { g.Beseda("m a", "Rso", u"Kje").Beseda("m a").Beseda("m a"); },
       {80, 120, 64, 64, 64, 64}},
      {"another adverb",
       0,
       [](RGradnikPovedi &g) { g.Beseda("m a", "Rso", u"tu").Beseda("m a").Beseda("m a"); },
       {80, 80, 80, 80, 80, 120}},
      {"another pronoun",
       0,
       [](RGradnikPovedi &g) { g.Beseda("m a", "Zo").Beseda("m a").Beseda("m a"); },
       {80, 80, 80, 80, 80, 120}},
      {"the last interrogative",
       0,
       [](RGradnikPovedi &g) { g.Beseda("m a", "Zv").Beseda("m a", "Zv").Beseda("m a"); },
       {80, 80, 80, 120, 64, 64}},
      {"emphasis before an interrogative",
       0,
       [](RGradnikPovedi &g) {
         // The two emphasis elements enclose the middle word, which wins over the Zv word before
         // it.
         g.Beseda("m a", "Zv").Element(new ROraElPoudarek(1)).Beseda("m a").Element(new ROraElPoudarek(0));
         g.Beseda("m a");
       },
       {80, 80, 80, 120, 64, 64}},
      {"focus word without a nucleus",
       0,
       [](RGradnikPovedi &g) { g.Beseda("m a").Beseda("s t"); },
       {80, 80, 80, 80}},
      {"the row of phrase type 1",
       10,
       [](RGradnikPovedi &g) { g.Beseda("m a").Beseda("m a"); },
       {80, 80, 80, 160}},
      {"punctuation only", 0, [](RGradnikPovedi &g) { g.Locilo(3); }, {200}},
  };
  for (const Primer &pr : primeri) {
    RGradnikPovedi g;
    g.Stavek(pr.zastavice);
    pr.gradi(g);
    ASSERT_EQ(Obdelaj(g), 0) << pr.ime;
    PreveriBlizu(Trajanja(g), pr.trajanja, pr.ime);
  }
}

TEST_F(ProzodijaIntonacija, ModesOtherThanOneLeaveThePhrasesAlone) {
  NastaviObris(p, 0, {1.0f, 0.2f, -0.5f, 1.5f, 0.8f, 2.0f});
  // Builds a new sentence for each mode, since the stage writes its results into the elements.
  auto izid = [&](uint8_t nacin) {
    p.Nastavi<uint8_t>(pro::NACIN_INTONACIJE, nacin);
    RGradnikPovedi g;
    g.Stavek().Beseda("m \"a | m a").Beseda("m a").Locilo(3);
    EXPECT_EQ(Obdelaj(g), 0) << int(nacin);
    EXPECT_EQ(g.poved.raven, RAVEN_PROZODIJA) << int(nacin);
    std::vector<double> v;
    for (const ROraElFonem *f : g.fonemi) {
      v.push_back(f->trajanje);
      v.push_back(f->f0);
    }
    return v;
  };
  // Mode 2 is the reference. Equality is exact because modes that skip the contour do the same
  // arithmetic; the check of mode 1 proves that this contour does change the sentence.
  const std::vector<double> brez = izid(2);
  for (uint8_t nacin : {0, 3, 255}) EXPECT_EQ(izid(nacin), brez) << int(nacin);
  EXPECT_NE(izid(1), brez);
}
