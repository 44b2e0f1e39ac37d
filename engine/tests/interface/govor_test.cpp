// The speaking driver over scripted parts, in both modes (label "thread").
#include <gtest/gtest.h>

#include <memory>

#include "engine/tests/govor/lazni.h"

using namespace lazni;
using namespace std::chrono_literals;

namespace {

// Five pass-through stages with the rings the engine gives its text and
// acoustic stages, a recording writer, and a text of `povedi` sentences.
struct T_CEVOVOD {
  explicit T_CEVOVOD(int povedi, std::chrono::microseconds zamik = {}, int elementov = 1)
      : analizator(povedi, elementov), nit(&analizator) {
    static const size_t kapacitete[] = {2, 2, 1, 1, 1};
    for (int i = 0; i < 5; ++i) {
      stopnje[i] = std::make_unique<RStopnja>(i, zamik);
      opis[i] = {stopnje[i].get(), kapacitete[i]};
    }
  }
  T_IZIDGOVORA Govori(bool cevovodno) {
    ROraGovor g(opis, 5, &zapisovalnik);
    return g.Govori(nit, &obvestilnik, cevovodno);
  }

  RAnalizator analizator;
  RNitAnalizatorja nit;
  std::unique_ptr<RStopnja> stopnje[5];
  T_STOPNJAGOVORA opis[5];
  RZapisovalnik zapisovalnik;
  RObvestilnik obvestilnik;
};

// Every thread a test started has ended when it is over.
class RBrezOstankov : public ::testing::Test {
 protected:
  void SetUp() override {
    // The first thread of a process may bring a helper of the run time
    // with it (ThreadSanitizer's), which then stays.
    std::thread([] {}).join();
    niti_ = SteviloNiti();
  }
  void TearDown() override {
    EXPECT_TRUE(NazajNa(niti_)) << SteviloNiti() << " threads, " << niti_ << " before";
  }

 private:
  size_t niti_ = 0;
};

class ROraGovorNiti : public RBrezOstankov, public ::testing::WithParamInterface<bool> {
 protected:
  bool Cevovodno() const { return GetParam(); }
};

using ROraGovorNacinaNiti = RBrezOstankov;

std::vector<int> Zaporedje(int od, int n) {
  std::vector<int> v;
  for (int i = od; i < od + n; ++i) v.push_back(i);
  return v;
}

}  // namespace

TEST_P(ROraGovorNiti, AllSentencesReachTheWriterInOrderThroughEveryStage) {
  T_CEVOVOD c(50);
  T_IZIDGOVORA izid = c.Govori(Cevovodno());
  EXPECT_EQ(izid.vrsta, IZID_KONCANO);
  EXPECT_EQ(izid.del, DEL_NOBEN);
  EXPECT_EQ(c.zapisovalnik.zapisane, Zaporedje(0, 50));
  // Each sentence: its number, then one sample per stage in pipeline order.
  std::string pricakovano;
  for (int i = 0; i < 50; ++i) {
    T_ORAVZOREC16M v[6] = {static_cast<T_ORAVZOREC16M>(i)};
    for (int s = 0; s < 5; ++s) v[s + 1] = static_cast<T_ORAVZOREC16M>(i * 31 + s * 7 + 1);
    pricakovano.append(reinterpret_cast<const char *>(v), sizeof v);
  }
  EXPECT_EQ(c.zapisovalnik.bajti, pricakovano);
  EXPECT_EQ(c.nit.VrniSteviloPovedi(), 50u);
}

TEST_F(ROraGovorNacinaNiti, BothModesWriteTheSameBytes) {
  T_CEVOVOD cevovod(50, 200us, 3), vNiti(50, 200us, 3);
  ASSERT_EQ(cevovod.Govori(true).vrsta, IZID_KONCANO);
  ASSERT_EQ(vNiti.Govori(false).vrsta, IZID_KONCANO);
  EXPECT_EQ(cevovod.zapisovalnik.bajti.size(), 50u * 6 * sizeof(T_ORAVZOREC16M));
  EXPECT_EQ(cevovod.zapisovalnik.bajti, vNiti.zapisovalnik.bajti);
}

// The status rule: a failure anywhere is the call's result with its own
// status, whatever the parts after it saw.
TEST_P(ROraGovorNiti, AFailingPartGivesThatPartAndItsStatus) {
  struct T_PRIMER {
    const char *ime;
    int stopnja;        // the stage that fails, -1 none
    bool analizator;    // the analyser fails at its fourth call
    bool zapisovalnik;  // the writer fails at the fourth sentence
    T_DELGOVORA del;
    int32_t status;
  } primeri[] = {
      {"third of five stages", 2, false, false, DEL_STOPNJA, ORA_E_NI_DIFONA},
      {"first stage", 0, false, false, DEL_STOPNJA, ORA_E_NI_DIFONA},
      {"last stage", 4, false, false, DEL_STOPNJA, ORA_E_NI_DIFONA},
      {"analyser", -1, true, false, DEL_ANALIZATOR, Status(0x81200021)},
      {"writer", -1, false, true, DEL_ZAPISOVALNIK, Status(0x81c00020)},
  };
  for (const T_PRIMER &pr : primeri) {
    SCOPED_TRACE(pr.ime);
    T_CEVOVOD c(10);
    if (pr.stopnja >= 0) c.stopnje[pr.stopnja]->napakaPri = 3;
    if (pr.analizator) c.analizator.koraki[3].status = Status(0x81200021);
    if (pr.zapisovalnik) c.zapisovalnik.obZacetku = [](int i) { return i == 3 ? Status(0x81c00020) : 0; };
    T_IZIDGOVORA izid = c.Govori(Cevovodno());
    EXPECT_EQ(izid.vrsta, IZID_NAPAKA);
    EXPECT_EQ(izid.del, pr.del);
    EXPECT_EQ(izid.status, pr.status);
    if (pr.del == DEL_STOPNJA) {
      EXPECT_EQ(izid.stopnja, static_cast<size_t>(pr.stopnja));
    }
    // Everything before the failing sentence was written.
    EXPECT_EQ(c.zapisovalnik.zapisane, Zaporedje(0, 3));
  }
}

// Two parts failing on different sentences: the call is told the part of
// the earlier sentence, whichever part comes first in the chain. The later
// stage is slow, so that the earlier one has reached its own failing
// sentence by then.
TEST_P(ROraGovorNiti, OfTwoFailingPartsTheEarlierSentenceIsTold) {
  struct {
    int prva, prvaPri, druga, drugaPri;  // stage and sentence of each
    size_t stopnja;                      // the stage told
    int zapisanih;
  } primeri[] = {{1, 4, 3, 2, 3, 2}, {0, 3, 4, 1, 4, 1}, {1, 2, 3, 5, 1, 2}};
  for (const auto &p : primeri) {
    SCOPED_TRACE(testing::Message() << p.prva << "@" << p.prvaPri << " " << p.druga << "@" << p.drugaPri);
    T_CEVOVOD c(10);
    c.stopnje[p.druga] = std::make_unique<RStopnja>(p.druga, 3ms);
    c.opis[p.druga].stopnja = c.stopnje[p.druga].get();
    c.stopnje[p.prva]->napakaPri = p.prvaPri;
    c.stopnje[p.prva]->napaka = ORA_E_NI_DIFONA;
    c.stopnje[p.druga]->napakaPri = p.drugaPri;
    c.stopnje[p.druga]->napaka = ORA_E_SINTEZA;
    T_IZIDGOVORA izid = c.Govori(Cevovodno());
    EXPECT_EQ(izid.vrsta, IZID_NAPAKA);
    EXPECT_EQ(izid.del, DEL_STOPNJA);
    EXPECT_EQ(izid.stopnja, p.stopnja);
    EXPECT_EQ(izid.status, p.stopnja == static_cast<size_t>(p.prva) ? ORA_E_NI_DIFONA : ORA_E_SINTEZA);
    EXPECT_EQ(c.zapisovalnik.zapisane, Zaporedje(0, p.zapisanih));
  }
}

TEST_P(ROraGovorNiti, AnAbortEndsTheCallAsStoppedWithEveryThreadJoined) {
  T_CEVOVOD c(50, 5ms, 3);
  c.zapisovalnik.obZacetku = [&](int i) {
    if (i == 2) {
      // From another thread, as a caller would.
      std::thread([&] { c.obvestilnik.Prekini(); }).join();
    }
    return 0;
  };
  T_IZIDGOVORA izid = c.Govori(Cevovodno());
  EXPECT_EQ(izid.vrsta, IZID_USTAVLJENO);
  EXPECT_EQ(izid.del, DEL_NOBEN);
  // The sentence being written when the abort came is dropped.
  EXPECT_EQ(c.zapisovalnik.zapisane, Zaporedje(0, 2));
  EXPECT_TRUE(c.analizator.JeUstavljen());
}

// A skip counts from the sentence being written: back past the first is the
// first, 0 repeats it, past the last is the end.
TEST_P(ROraGovorNiti, ASkipMovesBySentencesFromTheOneBeingWritten) {
  struct T_PRIMER {
    int pri;          // asked for while this sentence is being written
    int32_t stevilo;  // the skip
    std::vector<int> zapisane;
  } primeri[] = {
      {1, -3, {0, 0, 1, 2, 3, 4, 5}}, {1, -1, {0, 0, 1, 2, 3, 4, 5}}, {2, -1, {0, 1, 1, 2, 3, 4, 5}},
      {2, 0, {0, 1, 2, 3, 4, 5}},     {1, 2, {0, 3, 4, 5}},           {1, 1000, {0}},
      {5, 0, {0, 1, 2, 3, 4, 5}},
  };
  for (const T_PRIMER &pr : primeri) {
    SCOPED_TRACE(::testing::Message() << "skip " << pr.stevilo << " at " << pr.pri);
    T_CEVOVOD c(6);
    bool enkrat = false;
    c.zapisovalnik.obZacetku = [&](int i) {
      if (i == pr.pri && !enkrat) {
        enkrat = true;
        c.obvestilnik.Preskoci(pr.stevilo);
      }
      return 0;
    };
    T_IZIDGOVORA izid = c.Govori(Cevovodno());
    EXPECT_EQ(izid.vrsta, IZID_KONCANO);
    EXPECT_EQ(c.zapisovalnik.zapisane, pr.zapisane);
    // The skip is reported done with the count asked for.
    EXPECT_EQ(c.obvestilnik.koncani, std::vector<int64_t>{pr.stevilo});
    int64_t k;
    EXPECT_FALSE(c.obvestilnik.VrniPreskok(&k));
  }
}

// The stage threads stop for a skip even while the first of them waits for
// an analyser that is still analysing.
TEST_P(ROraGovorNiti, ASkipDoesNotWaitForTheAnalysis) {
  T_CEVOVOD c(0);
  c.analizator.koraki = {{1}, {1}, {1, 0, true}};
  c.zapisovalnik.obZacetku = [&](int i) {
    if (i == 1 && c.obvestilnik.koncani.empty()) c.obvestilnik.Preskoci(-1);
    return 0;
  };
  // The analysis goes on only once the skip is done.
  c.obvestilnik.poPreskoku = [&](int64_t) { c.analizator.Spusti(); };
  T_IZIDGOVORA izid = c.Govori(Cevovodno());
  EXPECT_EQ(izid.vrsta, IZID_KONCANO);
  EXPECT_FALSE(c.analizator.pretecen.load()) << "the skip waited for the analysis";
  EXPECT_EQ(c.zapisovalnik.zapisane, (std::vector<int>{0, 0, 1, 2}));
}

TEST_P(ROraGovorNiti, AWriterFailureEndsTheCallWhileUpstreamWaitsForRoom) {
  T_CEVOVOD c(50);
  c.zapisovalnik.obZacetku = [&](int) {
    // Hold the first sentence until every ring is full and the first stage
    // waits for room: 13 sentences fill rings of 2, 2, 1, 1, 1 and the hands
    // of the threads behind them.
    EXPECT_TRUE(Pocakaj([&] { return c.stopnje[0]->obdelanih.load() >= (Cevovodno() ? 13 : 1); }));
    return Status(0x81c00020);
  };
  T_IZIDGOVORA izid = c.Govori(Cevovodno());
  EXPECT_EQ(izid.vrsta, IZID_NAPAKA);
  EXPECT_EQ(izid.del, DEL_ZAPISOVALNIK);
  EXPECT_EQ(izid.status, Status(0x81c00020));
  EXPECT_TRUE(c.zapisovalnik.zapisane.empty());
  if (Cevovodno()) {
    EXPECT_EQ(c.stopnje[0]->obdelanih.load(), 13) << "the first stage did not wait for room";
  }
}

TEST_P(ROraGovorNiti, BadInputGivesAStatusAndStartsNothing) {
  RAnalizator an(3);
  RNitAnalizatorja nit(&an);
  RStopnja a(0), b(1);
  RZapisovalnik z;
  RObvestilnik o;
  T_STOPNJAGOVORA dve[] = {{&a, 2}, {&b, 1}};
  T_STOPNJAGOVORA dvakrat[] = {{&a, 2}, {&a, 1}};
  T_STOPNJAGOVORA prazna[] = {{nullptr, 1}};
  T_STOPNJAGOVORA zapisovalnikVmes[] = {{&a, 1}, {&z, 1}};
  struct T_PRIMER {
    const char *ime;
    const T_STOPNJAGOVORA *stopnje;
    size_t n;
    ROraStopnja *zapisovalnik;
    ROraObvestilnikAkcij *obvestilnik;
  } primeri[] = {
      {"no stages", dve, 0, &z, &o},           {"null notifier", dve, 2, &z, nullptr},
      {"no writer", dve, 2, nullptr, &o},      {"a null stage", prazna, 1, &z, &o},
      {"one stage twice", dvakrat, 2, &z, &o}, {"the writer as a stage", zapisovalnikVmes, 2, &z, &o},
  };
  for (const T_PRIMER &pr : primeri) {
    SCOPED_TRACE(pr.ime);
    ROraGovor g(pr.stopnje, pr.n, pr.zapisovalnik);
    T_IZIDGOVORA izid = g.Govori(nit, pr.obvestilnik, Cevovodno());
    EXPECT_EQ(izid.vrsta, IZID_NAPAKA);
    EXPECT_EQ(izid.del, DEL_KLIC);
    EXPECT_EQ(izid.status, NAPAKA_ARGUMENT);
    EXPECT_FALSE(nit.ImaRocaj());
    EXPECT_EQ(an.klici.load(), 0);
  }
}

// Stop flags an aborted call leaves on its stages do not carry over into the
// next call on the same stages.
TEST_P(ROraGovorNiti, AnAbortedCallLeavesTheNextOneSpeaking) {
  T_CEVOVOD c(5);
  for (auto &s : c.stopnje) s->Ustavi();
  c.zapisovalnik.Ustavi();
  T_IZIDGOVORA izid = c.Govori(Cevovodno());
  EXPECT_EQ(izid.vrsta, IZID_KONCANO);
  EXPECT_EQ(c.zapisovalnik.zapisane, Zaporedje(0, 5));
}

INSTANTIATE_TEST_SUITE_P(Nacina, ROraGovorNiti, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool> &i) {
                           return i.param ? "Cevovodno" : "VNiti";
                         });
