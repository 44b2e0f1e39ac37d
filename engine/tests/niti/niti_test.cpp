// Thread tests of the engine's foundations (label "thread").
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "engine/dsp/fft.h"
#include "engine/stopnje/stopnja.h"

TEST(TabeleFFTNiti, CountsStayRightUnderConcurrentUse) {
  std::vector<std::thread> niti;
  for (int i = 0; i < 8; ++i)
    niti.emplace_back([i] {
      for (int k = 0; k < 200; ++k) {
        InicializirajTabeleFFT(i % 2 ? 512 : 256);
        T_TABELEFFT t = VrniTabeleFFT();
        EXPECT_GE(t.n, 256u);
        EXPECT_EQ(t.obrati[1], t.n / 2);
        SprostiTabeleFFT();
      }
    });
  for (auto &n : niti) n.join();
  EXPECT_EQ(VrniTabeleFFT().stevec, 0u);
  EXPECT_EQ(VrniTabeleFFT().faktorji, nullptr);
}

namespace {
// A stage that keeps a sentence's walk going until it is told to stop.
class RVrtilna : public ROraStopnja {
 public:
  RVrtilna() : ROraStopnja(2, 3) {}
  int32_t ObdelajElement() override {
    zacel.store(true);
    return 0;  // stays on the same element
  }
  std::atomic<bool> zacel{false};
};
}  // namespace

TEST(ROraStopnjaNiti, StopFromAnotherThreadEndsTheWalk) {
  RVrtilna st;
  ROraObvestilnik o;
  ROraPoved p;
  p.raven = 2;
  p.elementi.DodajElement(new ROraElFonem(1, {0, 1}));
  ASSERT_EQ(st.ZacniPoved(&p, &o), 0);
  int32_t izid = 0;
  std::thread nit([&] { izid = st.ObdelajPoved(); });
  while (!st.zacel.load()) std::this_thread::yield();
  st.Ustavi();
  nit.join();
  EXPECT_EQ(izid, ORA_E_PREKINJENO);
  EXPECT_EQ(p.raven, 2);
}
