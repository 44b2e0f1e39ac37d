// The analyser thread over the front analyser and the library's real
// analyser (label "thread").
#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

#include "engine/analiza/analizator.h"
#include "engine/govor/niti.h"
#include "engine/tests/analiza/pomoc.h"
#include "lang/interface/zbirkarocaj.h"
#include "lang/tests/support/analizator_pomoc.h"
#include "lang/tests/support/testnazbirka.h"

namespace {

using namespace analizapomoc;

JzZbirka0 *Zbirka(T_TJTPARAMETRI *nastavitve) {
  auto *z = new JzTestnaZbirka;
  z->Nastavitve = nastavitve;
  z->DodajBesedo("dober", "dober", "Ppnmein");
  z->DodajBesedo("dan", "dan", "Somei");
  return z;
}

// Once held, the analysis waits before its fourth library call until it is
// let go: a stop asked for in between always finds text left.
class RZadrzaniAnalizator : public ROraAnalizator {
 public:
  void Zadrzi() { zadrzan_ = true; }
  void Spusti() {
    {
      std::lock_guard l(m_);
      zadrzan_ = false;
    }
    cv_.notify_all();
  }

 protected:
  int32_t Analiziraj(const T_TJTZAHTEVA &zahteva, T_TJTREZULTAT &rezultat) override {
    if (++klicev_ > 3) {
      std::unique_lock l(m_);
      cv_.wait(l, [&] { return !zadrzan_; });
    }
    return ROraAnalizator::Analiziraj(zahteva, rezultat);
  }

 private:
  std::mutex m_;
  std::condition_variable cv_;
  bool zadrzan_ = false;
  int klicev_ = 0;
};

class NitAnalizatorjaNiti : public ::testing::Test {
 protected:
  NitAnalizatorjaNiti() : prej_(VrniTvorecZbirkeTJT()) { NastaviTvorecZbirkeTJT(Zbirka); }
  ~NitAnalizatorjaNiti() override { NastaviTvorecZbirkeTJT(prej_); }

  // n paragraphs of one sentence, DOLZINA units each.
  static constexpr uint64_t DOLZINA = 12;
  static std::u16string Besedilo(int n) {
    std::u16string t;
    for (int k = 0; k < n; ++k) t += u"Dober dan.\n\n";
    return t;
  }

  // Takes sentences until a negative status (`konec`) or `najvec` of them;
  // each must be the next paragraph's.
  void Vzemi(ROraNitAnalizator &nit, int32_t *konec, size_t najvec = SIZE_MAX) {
    while (vzetih < najvec) {
      ROraPoved *p = nullptr;
      *konec = nit.VzemiPoved(&p, 60000);
      if (*konec < 0) return;
      EXPECT_EQ(Poved(p), "S0 W:Dober W:dan P3:.");
      EXPECT_EQ(p->VrniObseg().zacetek, DOLZINA * vzetih);
      delete p;
      ++vzetih;
    }
  }

  RZadrzaniAnalizator a;
  size_t vzetih = 0;

  T_TJTTVORECZBIRKE prej_;
};

}  // namespace

TEST_F(NitAnalizatorjaNiti, HandsOutEverySentenceInOrderThenTheEnd) {
  ASSERT_EQ(a.Inicializiraj(), 0);
  const std::u16string t = Besedilo(40);
  a.NastaviBesedilo(t.c_str(), t.size());
  ROraNitAnalizator nit(&a);
  ASSERT_EQ(nit.Zazeni(nullptr, 0, 0), 0);
  int32_t konec = 0;
  Vzemi(nit, &konec);
  EXPECT_EQ(konec, ORA_E_KONEC_BESEDILA);
  EXPECT_EQ(vzetih, 40u);
  EXPECT_EQ(nit.Pocakaj(), 0);
  EXPECT_EQ(nit.VrniStatus(), ORA_E_KONEC_BESEDILA);
  // The thread keeps its sentences: the read index can go back.
  nit.NastaviStevec(0);
  vzetih = 0;
  Vzemi(nit, &konec, 1);
  EXPECT_EQ(vzetih, 1u);
}

TEST_F(NitAnalizatorjaNiti, AStopEndsTheThreadAndARestartGoesOnWithoutALoss) {
  ASSERT_EQ(a.Inicializiraj(), 0);
  const int n = 3000;
  const std::u16string t = Besedilo(n);
  a.NastaviBesedilo(t.c_str(), t.size());
  a.Zadrzi();
  ROraNitAnalizator nit(&a);
  ASSERT_EQ(nit.Zazeni(nullptr, 0, 0), 0);
  int32_t konec = 0;
  Vzemi(nit, &konec, 2);
  nit.UstaviAnalizo();
  a.Spusti();
  Vzemi(nit, &konec);
  EXPECT_EQ(konec, ORA_E_PREKINJENO);
  EXPECT_EQ(nit.Pocakaj(), 0);
  // Stopped inside a library call, or between two of them.
  EXPECT_TRUE(nit.VrniStatus() == ORA_E_PREKINJENO || nit.VrniStatus() == 0) << nit.VrniStatus();
  EXPECT_LT(vzetih, static_cast<size_t>(n));
  // Started again, the thread goes on where the analysis stopped.
  ASSERT_EQ(nit.Zazeni(nullptr, 0, 0), 0);
  Vzemi(nit, &konec);
  EXPECT_EQ(konec, ORA_E_KONEC_BESEDILA);
  EXPECT_EQ(vzetih, static_cast<size_t>(n));
  EXPECT_EQ(nit.Pocakaj(), 0);
}
