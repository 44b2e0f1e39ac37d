// The stage base: levels, the stop flag, the trace, the notifier's defaults and the Hann table.
#include <gtest/gtest.h>

#include <string>

#include "base/porocila/izjeme.h"
#include "engine/interface/status.h"
#include "engine/stopnje/stopnja.h"

namespace {
constexpr T_ORAPOLOZAJ kPol = {0, 1};

// A stage that counts the elements it is given.
class RStevna : public ROraStopnja {
 public:
  using ROraStopnja::ROraStopnja;
  int32_t ObdelajElement() override {
    ++stevilo;
    // The flag goes up while element number ustaviPri is being handled; that element is still
    // counted and finished, so stevilo ends equal to ustaviPri.
    if (stevilo == ustaviPri) Ustavi();
    return ROraStopnja::ObdelajElement();
  }
  int stevilo = 0;
  // Compared only after stevilo has grown to at least 1, so -1 never matches and the stage doesn't
  // stop itself.
  int ustaviPri = -1;
};

// The caller owns the sentence. Its phonemes carry code 1, unlike the 128 of a reset state, so a
// test can see whether the walk updated the state.
ROraPoved *Poved(T_ORARAVEN raven, int elementov) {
  auto *p = new ROraPoved;
  p->raven = raven;
  for (int i = 0; i < elementov; ++i) p->elementi.DodajElement(new ROraElFonem(1, kPol));
  return p;
}

// The copied trace is a run of NUL-terminated strings. The start moves behind each NUL except one
// at the very end: for "ab", NUL, "cd", NUL it moves to index 3 and stays there, giving "cd".
std::u16string ZadnjaSled() {
  RDinTabela<char16_t> kopija;
  size_t n = KopirajSledNapake(kopija);
  if (n == 0) return {};
  const char16_t *p = kopija.VrniElemente(), *konec = p + kopija.VrniStevilo();
  const char16_t *zadnja = p;
  for (const char16_t *q = p; q < konec; ++q)
    if (*q == 0 && q + 1 < konec) zadnja = q + 1;
  return std::u16string(zadnja);
}
}  // namespace

TEST(ROraStopnja, SkipsASentencePastItsInputLevel) {
  RStevna st(2, 3);
  ROraObvestilnik o;
  std::unique_ptr<ROraPoved> p(Poved(5, 3));
  EXPECT_EQ(st.ZacniPoved(p.get(), &o), ORA_S_PRESKOCENO);
  // A skipped sentence is not kept, so the ObdelajPoved that follows has nothing to walk and
  // returns 0.
  EXPECT_EQ(st.VrniPoved(), nullptr);
  EXPECT_EQ(st.ObdelajPoved(), 0);
  EXPECT_EQ(st.stevilo, 0);
  EXPECT_EQ(p->raven, 5);

  std::unique_ptr<ROraPoved> q(Poved(0, 3));
  q->stanje.hitrost.faktor = 3.0f;
  EXPECT_EQ(st.ZacniPoved(q.get(), &o), 0);
  // The sentence's starting state is taken over in ZacniPoved, before any element is handled.
  EXPECT_EQ(st.VrniStanje().hitrost.faktor, 3.0f);
  EXPECT_EQ(st.ObdelajPoved(), 0);
  EXPECT_EQ(st.stevilo, 3);
  // Level 0 lies below the input level 2 and is accepted; a finished walk lifts it straight to the
  // output level.
  EXPECT_EQ(q->raven, 3);
  EXPECT_EQ(st.VrniStanje().fonem.koda, 1);

  // Input level -1 never skips; output level -1 leaves the level.
  RStevna vse(RAVEN_POLJUBNA, RAVEN_POLJUBNA);
  std::unique_ptr<ROraPoved> r(Poved(6, 0));
  EXPECT_EQ(vse.ZacniPoved(r.get(), &o), 0);
  EXPECT_EQ(vse.ObdelajPoved(), 0);
  EXPECT_EQ(r->raven, 6);
  EXPECT_EQ(vse.ZacniPoved(nullptr, &o), NAPAKA_ARGUMENT);
}

TEST(ROraStopnja, StopFlagEndsTheWalkAndKeepsTheLevel) {
  RStevna st(2, 3);
  ROraObvestilnik o;
  std::unique_ptr<ROraPoved> p(Poved(2, 4));
  // Raised before ZacniPoved on purpose: starting a sentence must not clear the flag, only
  // PocistiUstavitev below does.
  st.Ustavi();
  ASSERT_EQ(st.ZacniPoved(p.get(), &o), 0);
  EXPECT_EQ(st.ObdelajPoved(), ORA_E_PREKINJENO);
  EXPECT_EQ(st.stevilo, 0);
  EXPECT_EQ(p->raven, 2);
  // An empty sentence is done before the flag is read.
  std::unique_ptr<ROraPoved> prazna(Poved(1, 0));
  ASSERT_EQ(st.ZacniPoved(prazna.get(), &o), 0);
  EXPECT_EQ(st.ObdelajPoved(), 0);
  EXPECT_EQ(prazna->raven, 3);

  // Set by the stage itself half-way: read before the next element.
  st.PocistiUstavitev();
  st.ustaviPri = 2;
  // The interrupted sentence kept level 2, so the same object can be started again.
  ASSERT_EQ(st.ZacniPoved(p.get(), &o), 0);
  EXPECT_EQ(st.ObdelajPoved(), ORA_E_PREKINJENO);
  EXPECT_EQ(st.stevilo, 2);
  EXPECT_EQ(p->raven, 2);

  EXPECT_EQ(st.Ponastavi(), 0);
  EXPECT_EQ(st.VrniPoved(), nullptr);
  EXPECT_EQ(st.VrniStanje().fonem.koda, 128);
}

TEST(ROraStopnja, TraceHoldsOnlyTheSentencesOwnSpan) {
  std::u16string dolgo(1000, u'x');
  dolgo.replace(300, 6, u"Stavek");
  RDeljenoBesedilo *b = RDeljenoBesedilo::Ustvari(dolgo.c_str(), dolgo.size());
  ROraObvestilnik o;
  RStevna st(0, 1);
  std::unique_ptr<ROraPoved> p(Poved(0, 1));
  p->NastaviBesedilo(b, {300, 306});
  ASSERT_EQ(st.ZacniPoved(p.get(), &o), 0);
  ASSERT_EQ(st.ObdelajPoved(), 0);
  EXPECT_EQ(ZadnjaSled(), u"Stavek");

  std::unique_ptr<ROraPoved> q(Poved(0, 1));
  // This span holds 700 characters, more than the trace takes; the 256 checked below are its first
  // ones.
  q->NastaviBesedilo(b, {300, 1000});
  b->Spusti();
  ASSERT_EQ(st.ZacniPoved(q.get(), &o), 0);
  ASSERT_EQ(st.ObdelajPoved(), 0);
  std::u16string sled = ZadnjaSled();
  EXPECT_EQ(sled.size(), 256u);
  EXPECT_EQ(sled.substr(0, 6), u"Stavek");
}

TEST(ROraObvestilnik, BaseKnowsNothingAndSpeaksAtSixteenKilohertz) {
  ROraObvestilnik o;
  RNizU naglas;
  RNizF fonemi;
  EXPECT_EQ(o.VrniNaglas(naglas, u"hi\u0161a", 4, PRAZNA_MSD), ORA_E_NI_PODATKA);
  EXPECT_EQ(o.VrniIzgovarjavo(fonemi, u"hi\u0161a", 4, PRAZNA_MSD), Status(0x81b0000a));
  EXPECT_EQ(o.VrniHitrost(), 1.0f);
  EXPECT_EQ(o.VrniGlasnost(), 1.0f);
  EXPECT_EQ(o.VrniFrekvencoVzorcenja(), 16000);
}

TEST(ROraStopnjaHanning, TableInQ12) {
  ROraStopnjaHanning st(2, 5);
  EXPECT_EQ(st.Inicializiraj(), 0);
  const int64_t *w = st.VrniOkno();
  EXPECT_EQ(w[0], 0);
  EXPECT_EQ(w[511], 0);
  EXPECT_EQ(w[255], 4096);
  EXPECT_EQ(w[256], 4096);
  for (size_t k = 0; k < 512; ++k) EXPECT_EQ(w[k], w[511 - k]);
  for (size_t k = 1; k < 256; ++k) EXPECT_GE(w[k], w[k - 1]);
  // Fits 4096 * (1 - cos(2 * pi * (k + 1) / 513)) / 2, rounded: k = 128 gives 2066.8, and k = 0
  // gives 0.15, hence the zero ends. Dividing k by 511 instead would give 2054 here.
  EXPECT_EQ(w[128], 2067);
}
