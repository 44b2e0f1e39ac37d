/*
 * Checks the steps of the prosody stage by their numbers, from accent types and default values to
 * F0 limits and interpolation. Where later steps would change the value under test, Koraki runs
 * the steps in their fixed order and stops after the one named, leaving the stage's tables to be
 * read; other tests run the whole stage. Koraki and Obdelaj both load the fixture's block p first,
 * so changes to p must come before them, and a change stays in p for the later rows of the same
 * test.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/interface/hitrost.h"
#include "engine/tests/stopnje/prozodija/gradnik.h"

using testni::NastaviReze;
using testni::ProzodijaTest;
using testni::RGradnikPovedi;

namespace {
constexpr double kNatancnost = 1e-3;

// A wrong phoneme count ends this helper before an index can run past either vector; the calling
// test goes on.
void PreveriTrajanja(const RGradnikPovedi &g, const std::vector<double> &trajanja) {
  ASSERT_EQ(g.fonemi.size(), trajanja.size());
  for (size_t i = 0; i < trajanja.size(); ++i)
    EXPECT_NEAR(g.fonemi[i]->trajanje, trajanja[i], kNatancnost) << i;
}
void PreveriF0(const RGradnikPovedi &g, const std::vector<double> &f0) {
  ASSERT_EQ(g.fonemi.size(), f0.size());
  for (size_t i = 0; i < f0.size(); ++i) EXPECT_NEAR(g.fonemi[i]->f0, f0[i], kNatancnost) << i;
}
// The F0 of every nucleus of the sentence, in order.
std::vector<double> F0Jeder(const ROraStProzodija &s) {
  // The field jedro is an index into the phoneme table and is negative for a syllable without a
  // nucleus, so such syllables add no entry and the result can be shorter than the syllable table.
  std::vector<double> v;
  for (const T_ORAPROZLOG &z : s.VrniZloge())
    if (z.jedro >= 0) v.push_back(s.VrniFoneme()[z.jedro]->f0);
  return v;
}
}  // namespace

using ProzodijaKoraki = ProzodijaTest;

TEST_F(ProzodijaKoraki, PositionClassAndAccentType) {
  // Position class 2 goes to a word of one syllable or with the stress on its last, class 1 to the
  // others here, unstressed ones included. The mode decides the type: 0 by a long stressed vowel,
  // 1 by an open stressed syllable, 2 and 3 give type 1 and 2 whatever the word, 4 gives type 1
  // above three syllables and else follows mode 1, and 5 gives 0.
  struct Primer {
    uint8_t nacin;
    const char *beseda;
    int32_t polozaj, tip;
  } primeri[] = {
      {0, "m \"a: | m a", 1, 1},   // long
      {0, "m \"a | m a", 1, 2},    // short
      {0, "m a | m a", 1, 2},      // no stress
      {1, "m \"a | m a", 1, 1},    // open
      {1, "m \"a m | m a", 1, 2},  // closed
      {1, "m a | m a", 1, 2},
      {2, "m \"a m", 2, 1},
      {3, "m \"a", 2, 2},
      {4, "m \"a m | m a | m a | m a", 1, 1},  // more than 3 syllables
      {4, "m \"a m | m a | m a", 1, 2},        // 3: as mode 1
      {4, "m \"a | m a | m a", 1, 1},
      {4, "m a | m a | m a | m a", 1, 1},
      {4, "m a | m a | m a", 1, 2},
      {5, "m \"a", 2, 0},
      {2, "m a | m \"a", 2, 1},  // stressed last
      {2, "s t", 2, 1},          // one syllable without a nucleus
  };
  for (const Primer &pr : primeri) {
    p.Nastavi<uint8_t>(pro::NACIN_NAGLASA, pr.nacin);
    RGradnikPovedi g;
    g.Stavek().Beseda(pr.beseda);
    Koraki(g, &ROraStProzodija::DolociNaglasneTipe);
    ASSERT_EQ(stopnja.VrniBesede().VrniStevilo(), 1u);
    EXPECT_EQ(stopnja.VrniBesede()[0].polozaj, pr.polozaj) << int(pr.nacin) << " " << pr.beseda;
    EXPECT_EQ(stopnja.VrniBesede()[0].tipNaglasa, pr.tip) << int(pr.nacin) << " " << pr.beseda;
  }
}

TEST_F(ProzodijaKoraki, DefaultDurationsAndTargetsBySlot) {
  // Each slot has its own round value, so an expected number shows which slot was read.
  NastaviReze(p, {10, 20, 30, 40}, {100, 110, 120, 130});
  // The nine offsets work as three groups, for the first, the inner and the last word. In a group
  // the first is added to each nucleus, the first two together give the target of a consonant that
  // starts the word (1 + 2, 4 + 5, 7 + 8), and the first and third that of one that ends it (4 + 6
  // = 10).
  const float odmiki[] = {1, 2, 3, 4, 5, 6, 7, 8, 9};
  for (size_t i = 0; i < 9; ++i) p.Nastavi<float>(pro::ODMIKI_PRVE + 4 * i, odmiki[i]);
  p.Nastavi<int32_t>(pro::JEDRO_ZADNJE, 50);
  p.Nastavi<float>(pro::FAKTOR_PRVI, 1.5f);
  p.Nastavi<float>(pro::FAKTOR_ZADNJI, 2.0f);
  RGradnikPovedi g;
  g.Stavek()
      .Beseda("m \"a: | m a")        // first of the sentence
      .Beseda("m a | m \"a: | m a")  // stress inside
      .Beseda("s t \"a:")            // a consonant before a consonant
      .Beseda("m a | m \"a: t")      // ends in a consonant
      .Beseda("m \"a | m a")         // two syllables
      .Beseda("\"a")                 // one phoneme
      .Beseda("m a | m \"a");        // last of the sentence
  Koraki(g, &ROraStProzodija::DolociPrivzeteVrednosti);
  // The first phoneme of a word is multiplied by 1.5 and the last by 2, so the word of one phoneme
  // gets both: 40 x 1.5 x 2 = 120. A consonant before a consonant reads the second slot, as the s
  // does with 20 x 1.5 = 30.
  PreveriTrajanja(g, {15, 10, 10, 60, 15, 10, 10, 20, 10,  80, 30, 10, 60, 15,
                      20, 10, 30, 20, 15, 10, 10, 60, 120, 15, 10, 10, 80});
  // Duration and F0 may come from different slots: the unstressed last vowel of the second word
  // lasts 40 x 2 but sits at 100 + 4. The sentence's last nucleus also gets the extra 50: 130 + 7
  // + 50 = 187. A 0 is a phoneme without a target.
  PreveriF0(g, {3,   101, 0,   101, 9, 104, 0, 114, 0,   104, 9,   0, 124, 9,
                104, 0,   124, 10,  9, 104, 0, 104, 134, 15,  107, 0, 187});
  for (const ROraElFonem *f : g.fonemi) {
    EXPECT_EQ(f->vrstaF0, VRSTA_PROZODIJE);
    EXPECT_EQ(f->vrstaTrajanja, VRSTA_PROZODIJE);
  }
}

TEST_F(ProzodijaKoraki, PauseAfterPunctuationAgainstTheRate) {
  p.Nastavi<float>(pro::PREMOR_HITREJE, 0.8f);
  p.Nastavi<float>(pro::PREMOR_POCASNEJE, 1.2f);
  // Class 67 reads its own entry, while the classes tested above it fall back to 100 ms.
  p.Nastavi<float>(pro::PREMOR + 4 * 67, 77.0f);
  struct Primer {
    int razred;
    float hitrost, hitrostObvestilnika, tempo;
    double trajanje;
  } primeri[] = {
      {3, 1, 1, 1, 200},   {2, 1, 1, 1, 0},     {67, 1, 1, 1, 77}, {68, 1, 1, 1, 100},
      {70, 1, 1, 1, 100},  {255, 1, 1, 1, 100}, {3, 2, 1, 1, 40},  {3, 1, 2, 1, 40},
      {3, 0.5, 1, 1, 960}, {3, 1, 1, 2, 40},    {3, 4, 1, 1, 20},
  };
  // The rate is the product of element, caller and TEMPO, and a pause meets it twice: first with
  // the factor for faster or slower speech, then as any phoneme does, where it stops at 2. Rate 2
  // gives 200 x 0.8 / 2 / 2 = 40, rate 4 gives 200 x 0.8 / 4 / 2 = 20, and rate 0.5 gives 200 x
  // 1.2 / 0.5 / 0.5 = 960.
  for (const Primer &pr : primeri) {
    p.Nastavi<float>(pro::TEMPO, pr.tempo);
    obvestilnik.hitrost = pr.hitrostObvestilnika;
    RGradnikPovedi g;
    g.Stavek().Element(new ROraElHitrost(pr.hitrost)).Locilo(pr.razred);
    ASSERT_EQ(Obdelaj(g), 0);
    EXPECT_NEAR(g.fonemi[0]->trajanje, pr.trajanje, kNatancnost)
        << pr.razred << " " << pr.hitrost << " " << pr.hitrostObvestilnika << " " << pr.tempo;
  }
}

TEST_F(ProzodijaKoraki, DurationModeChoosesWordLengthAndRate) {
  // The word lasts 160 ms, so the reference asks for a factor of 2, and the weight of 0.5 lets
  // half of the change through: 80 x 1.5 = 120. Mode 1 applies this and the rate, mode 0 only the
  // rate, held between 0.1 and 2, and modes 2 and 3 neither.
  p.Nastavi<float>(pro::DOLZINA_REF, 320.0f);
  p.Nastavi<float>(pro::DOLZINA_EKSP, 1.0f);
  p.Nastavi<float>(pro::DOLZINA_UTEZ, 0.5f);
  struct Primer {
    uint8_t nacin;
    float hitrost, tempo;
    bool brezTrajanj;
    double trajanje;
  } primeri[] = {
      {0, 2, 1, false, 40},  {1, 2, 1, false, 60}, {2, 2, 1, false, 80},      {3, 2, 1, false, 80},
      {1, 1, 1, false, 120}, {0, 5, 1, false, 40}, {0, 0.05f, 1, false, 800}, {0, 0.1f, 1, false, 800},
      {0, 1, 2, false, 40},  {2, 1, 2, false, 80}, {1, 1, 1, true, 0},
  };
  for (const Primer &pr : primeri) {
    // The row changes a copy, so zeroed slots never get back into p. Zacni would load p itself,
    // which is why the block is loaded and the sentence started by hand here.
    T_ORAPROZODIJA q = p;
    q.Nastavi<uint8_t>(pro::NACIN_TRAJANJ, pr.nacin);
    q.Nastavi<float>(pro::TEMPO, pr.tempo);
    // A word of no length has nothing to divide the reference by and must stay at 0.
    if (pr.brezTrajanj) NastaviReze(q, {0, 0, 0, 0}, {120, 120, 120, 120});
    ASSERT_EQ(testni::NaloziBlok(stopnja, q), 0);
    RGradnikPovedi g;
    g.Stavek().Element(new ROraElHitrost(pr.hitrost)).Beseda("t \"a:");
    ASSERT_EQ(stopnja.ZacniPoved(&g.poved, &obvestilnik), 0);
    ASSERT_EQ(stopnja.ObdelajPoved(), 0);
    PreveriTrajanja(g, {pr.trajanje, pr.trajanje});
    EXPECT_EQ(g.poved.raven, RAVEN_PROZODIJA);
  }
}

// The notifier's factor for the rates 7 to 10 lies past the limit of 2,
// so those rates give one duration.
TEST_F(ProzodijaKoraki, RatesFromSevenUpMeetTheLimit) {
  const struct {
    int32_t hitrost;
    // Rate 6 gives a factor of about 1.933, still under the limit: 80 / 1.933 is about 41.38.
    double trajanje;
  } primeri[] = {{0, 80}, {6, 41.383}, {7, 40}, {10, 40}};
  p.Nastavi<uint8_t>(pro::NACIN_TRAJANJ, 0);
  p.Nastavi<float>(pro::TEMPO, 1.0f);
  for (const auto &pr : primeri) {
    obvestilnik.hitrost = FaktorHitrosti(pr.hitrost);
    RGradnikPovedi g;
    g.Stavek().Beseda("t \"a:");
    ASSERT_EQ(Obdelaj(g), 0);
    PreveriTrajanja(g, {pr.trajanje, pr.trajanje});
  }
}

TEST_F(ProzodijaKoraki, AccentOffsetsOnNuclei) {
  const int32_t odmiki[] = {20, 10, 6, 30, 12, 40, 14, 18, -8, 8, 4};
  for (size_t i = 0; i < 11; ++i) p.Nastavi<int32_t>(pro::NAGLAS_11 + 4 * i, odmiki[i]);
  struct Primer {
    uint8_t nacin;
    const char *beseda;
    float ton, razpon;
    // On nuclei of 120 Hz the pitch factor scales the base and the range factor the offset: with
    // 1.5 and 0.5 the stressed one gets 120 x 1.5 + 20 x 0.5 = 190. The offsets run from the
    // stressed syllable onwards, so a syllable before it stays at 120.
    std::vector<double> jedra;
  } primeri[] = {
      {2, "m \"a | m a | m a | m a", 1, 1, {140, 130, 126, 120}},
      {2, "m \"a | m a | m a | m a", 1.5f, 0.5f, {190, 185, 183, 180}},
      {2, "m a | m \"a | m a", 1, 1, {120, 140, 130}},
      {3, "m \"a | m a | m a", 1, 1, {150, 132, 120}},
      {4, "m \"a m | m a", 1, 1, {160, 134}},             // type 2, at most 2 syllables
      {4, "m \"a m | m a | m a", 1, 1, {150, 132, 120}},  // type 2, three
      {2, "m \"a", 1, 1, {138}},
      {3, "m \"a", 1, 1, {128}},
      {2, "m a | m \"a", 1, 1, {120, 120}},  // class 2, stress not first
      {2, "m a | m a", 1, 1, {120, 120}},    // no stress
  };
  for (const Primer &pr : primeri) {
    p.Nastavi<uint8_t>(pro::NACIN_NAGLASA, pr.nacin);
    RGradnikPovedi g;
    g.Stavek().Element(new ROraElTon(pr.ton, pr.razpon)).Beseda(pr.beseda);
    // Stops before the limits and the interpolation, which would otherwise change the nuclei or
    // fill the edges.
    Koraki(g, &ROraStProzodija::DodajNaglase);
    std::vector<double> jedra = F0Jeder(stopnja);
    ASSERT_EQ(jedra.size(), pr.jedra.size()) << pr.beseda;
    for (size_t i = 0; i < jedra.size(); ++i)
      EXPECT_NEAR(jedra[i], pr.jedra[i], kNatancnost) << int(pr.nacin) << " " << pr.beseda << " " << i;
    // The word's edges had no target; the pitch factor leaves 0 alone.
    EXPECT_EQ(g.fonemi[0]->f0, 0);
  }
}

TEST_F(ProzodijaKoraki, MinimumDurationsAndFactors) {
  p.Nastavi<uint32_t>(pro::NAJKRAJSE + pro::VRSTICA * 49, 100);  // t
  p.Nastavi<uint32_t>(pro::NAJKRAJSE + pro::VRSTICA * 3, 200);   // "a:
  p.Nastavi<float>(pro::NAJKRAJSE_DRUGI, 0.5f);
  p.Nastavi<float>(pro::FAKTOR_SAMOGLASNIKI, 1.1f);
  p.Nastavi<float>(pro::FAKTOR_SOGLASNIKI, 0.9f);
  p.Nastavi<float>(pro::FAKTOR_KONEC_FRAZE, 1.25f);
  RGradnikPovedi g;
  g.Stavek().Beseda("t a").Beseda("t \"a: | t a").Locilo(3);
  ASSERT_EQ(Obdelaj(g), 0);
  // t 80 >= 100 x 0.5, then x 0.9; "a: raised to 200, then x 1.1; the
  // phrase's last word's last syllable and the final pause x 1.25.
  PreveriTrajanja(g, {72, 88, 72, 220, 90, 110, 225});
}

TEST_F(ProzodijaKoraki, F0ChangesBetweenSyllablesAreLimited) {
  const std::pair<T_ORAFONEM, float> toni[] = {{1, 100}, {14, 150}, {25, 90}, {38, 95}, {52, 50}};
  for (auto [c, g0] : toni) p.Nastavi<float>(pro::F0 + pro::VRSTICA * c, g0);
  struct Primer {
    uint8_t nacin;  // 2: type 1, from the first nucleus; 3: type 2, from the offsets
    std::vector<double> jedra;
  } primeri[] = {
      {2, {110, 130, 100, 105, 75}},
      {3, {110, 105, 100, 105, 100}},
  };
  p.Nastavi<float>(pro::DVIG_1, 20);
  p.Nastavi<float>(pro::PADEC_1, 30);
  p.Nastavi<float>(pro::DVIG_2, 5);
  p.Nastavi<float>(pro::PADEC_2, 5);
  // Adds 10 to every nucleus, giving targets of 110, 160, 100, 105 and 60, and 10 + 90 = 100 is
  // the value from which type 2 starts.
  p.Nastavi<float>(pro::ODMIKI_DRUGE, 10);
  p.Nastavi<float>(pro::ODMIKI_DRUGE + 4, 90);
  for (const Primer &pr : primeri) {
    p.Nastavi<uint8_t>(pro::NACIN_NAGLASA, pr.nacin);
    RGradnikPovedi g;
    g.Stavek().Beseda("m a | m e | m i | m o | m u");
    // Each nucleus is held against the limited value before it. Type 1 goes from 110 to at most
    // 130, and at the end from 105 down to no less than 75. Type 2 measures the second nucleus
    // from 100, not from the first one's 110, so 160 becomes 105; the first keeps its 110 in both.
    Koraki(g, &ROraStProzodija::OmejiSpremembeF0);
    std::vector<double> jedra = F0Jeder(stopnja);
    ASSERT_EQ(jedra.size(), pr.jedra.size());
    for (size_t i = 0; i < jedra.size(); ++i)
      EXPECT_NEAR(jedra[i], pr.jedra[i], kNatancnost) << int(pr.nacin) << i;
  }
}

TEST_F(ProzodijaKoraki, InterpolationRisesFromZeroAtTheWordStart) {
  p.Nastavi<float>(pro::F0 + pro::VRSTICA * 1, 100);   // a
  p.Nastavi<float>(pro::F0 + pro::VRSTICA * 14, 200);  // e
  RGradnikPovedi g;
  g.Stavek().Beseda("n m \"a: m n").Beseda("m a | m m e");
  ASSERT_EQ(Obdelaj(g), 0);
  // One target: a rise from 0 Hz to it, nothing after it; then two targets
  // with a line between them, every phoneme 80 ms.
  PreveriF0(g, {24, 72, 120, 0, 0, 100.0 / 3, 100, 100 + 100.0 / 3, 100 + 200.0 / 3, 200});
  // A phoneme after the last target is still marked as set by this stage, although its F0 stays 0.
  EXPECT_EQ(g.fonemi[3]->vrstaF0, VRSTA_PROZODIJE);
}
