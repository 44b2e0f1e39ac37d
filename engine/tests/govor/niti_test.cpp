// The analyser thread and the stage threads with their rings (label
// "thread").
#include <gtest/gtest.h>

#include <memory>

#include "engine/tests/govor/lazni.h"

using namespace lazni;
using namespace std::chrono_literals;

namespace {

// An upstream that never gives anything until it is stopped.
struct T_TIHAVERIGA {
  RAnalizator analizator;
  RNitAnalizatorja nit{&analizator};
  T_TIHAVERIGA() {
    analizator.koraki.push_back({1, 0, true});
    EXPECT_EQ(nit.Zazeni(nullptr, 0, 0), 0);
  }
  ~T_TIHAVERIGA() {
    nit.UstaviAnalizo();
    nit.Pocakaj();
  }
};

}  // namespace

TEST(ROraNitStopnjaNiti, AFullRingBlocksUntilTakenOrStoppedAndAStopLeavesTheSentenceToTheCaller) {
  RStopnja st(0);
  T_TIHAVERIGA gor;
  ROraNitStopnja nit(&st, &gor.nit, 1);
  ASSERT_EQ(nit.DodajPoved(NovaPoved(0)), 0);

  // A second sentence waits for room until the first is taken.
  std::atomic<int32_t> izid{1};
  std::thread dodaj([&] { izid = nit.DodajPoved(NovaPoved(1)); });
  std::this_thread::sleep_for(50ms);
  EXPECT_EQ(izid.load(), 1) << "returned while the ring was full";
  ROraPoved *p = nullptr;
  ASSERT_EQ(nit.VzemiPoved(&p, 1000), 0);
  EXPECT_EQ(Indeks(p), 0);
  delete p;
  dodaj.join();
  EXPECT_EQ(izid.load(), 0);

  // A third waits until the stop event: then the sentence is still ours.
  ROraPoved *tretja = NovaPoved(2);
  izid = 1;
  std::thread dodaj2([&] { izid = nit.DodajPoved(tretja); });
  std::this_thread::sleep_for(50ms);
  EXPECT_EQ(izid.load(), 1) << "returned while the ring was full";
  nit.Ustavi();
  dodaj2.join();
  EXPECT_EQ(izid.load(), ORA_E_PREKINJENO);
  EXPECT_EQ(Indeks(tretja), 2);
  delete tretja;
  EXPECT_EQ(nit.VrniSteviloVVrsti(), 1u);
}

TEST(ROraNitStopnjaNiti, AnEmptyRingOfARunningThreadTimesOut) {
  RStopnja st(0);
  T_TIHAVERIGA gor;
  ROraNitStopnja nit(&st, &gor.nit, 1);
  ASSERT_EQ(nit.Zazeni(nullptr, 0, 0), 0);
  ROraPoved *p = reinterpret_cast<ROraPoved *>(1);
  EXPECT_EQ(nit.VzemiPoved(&p, 30), NAPAKA_CASOVNAOMEJITEV);
  EXPECT_EQ(p, nullptr);
  // Neither thread can be started twice while it runs.
  EXPECT_EQ(nit.Zazeni(nullptr, 0, 0), NAPAKA_ARGUMENT);
  EXPECT_EQ(gor.nit.Zazeni(nullptr, 0, 0), NAPAKA_ARGUMENT);
  // A stopped thread leaves its endless wait on the upstream at once.
  nit.Ustavi();
  EXPECT_EQ(nit.Pocakaj(), 0);
  EXPECT_EQ(nit.VrniStatus(), ORA_E_PREKINJENO);
}

// How a thread that ended hands out what it holds and then tells its end.
TEST(ROraNitStopnjaNiti, AnEndedThreadHandsOutItsSentencesBeforeItsEnd) {
  struct T_PRIMER {
    const char *ime;
    int povedi;       // the analyser makes these, one a call
    int napakaPri;    // the stage fails at this sentence
    int32_t analiza;  // then the analyser's last status
    int32_t status;   // the thread's own final status
    int32_t poKoncu;  // what a reader is told after the sentences
  } primeri[] = {
      {"end of text", 2, -1, ORA_E_KONEC_BESEDILA, ORA_E_KONEC_BESEDILA, ORA_E_KONEC_BESEDILA},
      {"stage failure", 3, 2, ORA_E_KONEC_BESEDILA, ORA_E_NI_DIFONA, ORA_E_PREKINJENO},
      {"upstream failure", 2, -1, Status(0x81200021), ORA_E_PREKINJENO, ORA_E_PREKINJENO},
  };
  for (const T_PRIMER &pr : primeri) {
    SCOPED_TRACE(pr.ime);
    RAnalizator an(pr.povedi);
    an.koraki.push_back({0, pr.analiza});
    RNitAnalizatorja gor(&an);
    RStopnja st(0);
    st.napakaPri = pr.napakaPri;
    ROraNitStopnja nit(&st, &gor, 2);
    ASSERT_EQ(gor.Zazeni(nullptr, 0, 0), 0);
    ASSERT_EQ(nit.Zazeni(nullptr, 0, 0), 0);
    ASSERT_EQ(nit.Cakaj(10000), 0);
    EXPECT_EQ(nit.VrniStatus(), pr.status);
    VzemiZaporedoma(nit, 0, 2, 0);
    ROraPoved *p = nullptr;
    EXPECT_EQ(nit.VzemiPoved(&p, 0), pr.poKoncu);
    EXPECT_EQ(nit.VzemiPoved(&p, 0), pr.poKoncu);
    EXPECT_EQ(p, nullptr);
    EXPECT_EQ(nit.VrniStevec(), 2u);
    gor.Pocakaj();
  }
}

TEST(ROraNitStopnjaNiti, StartingAgainEmptiesTheRingAndClearsTheStop) {
  RAnalizator an(2);
  RNitAnalizatorja gor(&an);
  RStopnja st(0);
  ROraNitStopnja nit(&st, &gor, 2);
  ASSERT_EQ(gor.Zazeni(nullptr, 0, 0), 0);
  ASSERT_EQ(nit.Zazeni(nullptr, 0, 0), 0);
  ASSERT_EQ(nit.Pocakaj(), 0);
  ASSERT_EQ(nit.VrniSteviloVVrsti(), 2u);
  nit.Ustavi();
  ASSERT_TRUE(st.JeUstavljena());

  // The upstream has nothing more: the new run ends at once, and what was
  // queued is gone (and freed).
  ASSERT_EQ(nit.Zazeni(nullptr, 0, 0), 0);
  EXPECT_FALSE(st.JeUstavljena());
  ASSERT_EQ(nit.Pocakaj(), 0);
  EXPECT_EQ(nit.VrniSteviloVVrsti(), 0u);
  ROraPoved *p = nullptr;
  EXPECT_EQ(nit.VzemiPoved(&p, 0), ORA_E_KONEC_BESEDILA);
  EXPECT_EQ(nit.VrniStatus(), ORA_E_KONEC_BESEDILA);
}

TEST(ROraNitStopnjaNiti, WithoutAStageOrAnUpstreamNothingStarts) {
  RStopnja st(0);
  RAnalizator an(1);
  RNitAnalizatorja gor(&an);
  ROraNitStopnja brezStopnje(nullptr, &gor, 1), brezZgornje(&st, nullptr, 1);
  EXPECT_EQ(brezStopnje.Zazeni(nullptr, 0, 0), NAPAKA_ARGUMENT);
  EXPECT_EQ(brezZgornje.Zazeni(nullptr, 0, 0), NAPAKA_ARGUMENT);
  EXPECT_FALSE(brezStopnje.ImaRocaj());
  EXPECT_FALSE(brezZgornje.ImaRocaj());
  // A ring of no places drops what it is given.
  ROraNitStopnja nic(&st, &gor, 0);
  EXPECT_EQ(nic.DodajPoved(NovaPoved(0)), 0);
  EXPECT_EQ(nic.VrniSteviloVVrsti(), 0u);
}

TEST(ROraNitAnalizatorNiti, KeepsEverySentenceAndAnIndexMovedBackGivesAFreshCopy) {
  RAnalizator an;
  an.koraki = {{2}, {1}};
  RNitAnalizatorja nit(&an);
  ASSERT_EQ(nit.Zazeni(nullptr, 0, 0), 0);
  ROraPoved *prva = nullptr;
  ASSERT_EQ(nit.VzemiPoved(&prva, 10000), 0);
  ASSERT_EQ(Indeks(prva), 0);
  // The caller's copy is its own: changing it leaves the table's alone.
  prva->raven = 4;
  prva->elementi.OdstraniVse();
  nit.NastaviStevec(0);
  ROraPoved *znova = nullptr;
  ASSERT_EQ(nit.VzemiPoved(&znova, 10000), 0);
  EXPECT_NE(znova, prva);
  EXPECT_EQ(Indeks(znova), 0);
  EXPECT_EQ(znova->raven, 0);
  delete prva;
  delete znova;
  VzemiZaporedoma(nit, 1, 3, 10000);
  ROraPoved *p = nullptr;
  EXPECT_EQ(nit.VzemiPoved(&p, 10000), ORA_E_KONEC_BESEDILA);
  EXPECT_EQ(nit.VrniSteviloPovedi(), 3u);
  EXPECT_EQ(nit.VrniStevec(), 3u);
  // Past the end the thread's end is told at once; back inside, the
  // sentences come again.
  nit.NastaviStevec(2);
  ASSERT_EQ(nit.VzemiPoved(&p, 0), 0);
  EXPECT_EQ(Indeks(p), 2);
  delete p;
}

// A reader that looks at the table just before new sentences come must not
// sleep through them.
TEST(ROraNitAnalizatorNiti, ASentenceBetweenTheReadersLookAndItsWaitWakesIt) {
  class RNitZOknom : public RNitAnalizatorja {
   public:
    using RNitAnalizatorja::RNitAnalizatorja;
    RAnalizator *an = nullptr;
    std::atomic<int> cakanj{0};

   protected:
    void PredCakanjem() override {
      if (cakanj.fetch_add(1) > 0) return;
      // The analyser publishes after the reader found nothing and before
      // it waits; it then analyses on (its next step waits), so neither its
      // end nor another publication can wake the reader.
      an->Spusti();
      ASSERT_TRUE(lazni::Pocakaj([&] { return VrniSteviloPovedi() == 1; }));
    }
  };
  RAnalizator an;
  an.koraki = {{1, 0, true}, {1, 0, true}};
  RNitZOknom nit(&an);
  nit.an = &an;
  ASSERT_EQ(nit.Zazeni(nullptr, 0, 0), 0);
  ROraPoved *p = nullptr;
  EXPECT_EQ(nit.VzemiPoved(&p, 5000), 0);
  EXPECT_EQ(Indeks(p), 0);
  delete p;
  EXPECT_EQ(nit.cakanj.load(), 1);
  nit.UstaviAnalizo();
  ASSERT_EQ(nit.Pocakaj(), 0);
  // Stopped in the middle of the text: readers are told so, not the end.
  EXPECT_EQ(nit.VrniStatus(), ORA_E_PREKINJENO);
  EXPECT_EQ(nit.VzemiPoved(&p, 0), ORA_E_PREKINJENO);
}

TEST(ROraNitAnalizatorNiti, AFailureEndsTheThreadAndReadersAreToldItStopped) {
  RAnalizator an;
  an.koraki = {{1}, {1, Status(0x81200021)}};
  RNitAnalizatorja nit(&an);
  ASSERT_EQ(nit.Zazeni(nullptr, 0, 0), 0);
  ROraPoved *p = nullptr;
  ASSERT_EQ(nit.VzemiPoved(&p, 10000), 0);
  delete p;
  EXPECT_EQ(nit.VzemiPoved(&p, 10000), ORA_E_PREKINJENO);
  EXPECT_EQ(nit.VrniStatus(), Status(0x81200021));
  // The sentences of the failing call are not kept (nor leaked).
  EXPECT_EQ(nit.VrniSteviloPovedi(), 1u);
  // After its end it may run again.
  ASSERT_EQ(nit.Pocakaj(), 0);
  ASSERT_EQ(nit.Zazeni(nullptr, 0, 0), 0);
  ASSERT_EQ(nit.Pocakaj(), 0);
  EXPECT_EQ(nit.VrniStatus(), ORA_E_KONEC_BESEDILA);
}
