// The FFT tables shared by threads (label "thread").
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "engine/model/dsp/fft.h"

TEST(TabeleFFTNiti, CountsStayRightUnderConcurrentUse) {
  std::vector<std::thread> niti;
  for (int i = 0; i < 8; ++i)
    niti.emplace_back([i] {
      for (int k = 0; k < 200; ++k) {
        InicializirajTabeleFFT(i % 2 ? 512 : 256);
        T_TABELEFFT t = VrniTabeleFFT();
        EXPECT_GE(t.n, 256u);
        // Reversing the bits of 1 gives n / 2, 128 of 256 or 256 of 512, so a size paired with
        // another size's table shows here.
        EXPECT_EQ(t.obrati[1], t.n / 2);
        SprostiTabeleFFT();
      }
    });
  for (auto &n : niti) n.join();
  // All 1600 starts have had their release, so the last one must have freed the tables.
  EXPECT_EQ(VrniTabeleFFT().stevec, 0u);
  EXPECT_EQ(VrniTabeleFFT().faktorji, nullptr);
}
