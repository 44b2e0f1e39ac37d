// A stage stopped from another thread (label "thread").
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "engine/stopnje/stopnja.h"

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
