/*
 * Checks the wrappers around Win32-style handles: events, mutexes, semaphores, timers and
 * directory watchers, and the scoped and multi-object waits built on them. A wait with a zero
 * time-out asks whether an object is signalled without blocking, but when it succeeds it also
 * takes an auto-reset signal, a semaphore count or a mutex. The order of the checks within a test
 * therefore matters. A mutex belongs to a thread, so two helpers do their waiting on a second
 * thread.
 */
#include "base/niti/sinhro.h"
#include "base/tests/support/preveri_status.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

namespace {

// Takes the mutex on a thread that then ends, so the mutex is abandoned.
void Zapusti(RNevarenOdsek &odsek) {
  // The join makes sure that the thread has ended, and so abandoned the mutex, before the caller
  // goes on. A failed ASSERT leaves only the lambda.
  std::thread([&] { ASSERT_EQ(odsek.Cakaj(0), 0); }).join();
}

// Asks from another thread, since the owner of a mutex could simply take it again. If the wait on
// a mutex succeeds, the thread ends holding it, and the next one to wait finds it abandoned.
int32_t CakajDrugje(RSinhronizator &s) {
  int32_t r = 0;
  std::thread([&] { r = s.Cakaj(0); }).join();
  return r;
}

}  // namespace

TEST(RSisElementNiti, ZapriGivesZeroThenOne) {
  // Bit 1 of the argument sets the event from the start and bit 2 makes it manual-reset; 0 is an
  // auto-reset event that is not set.
  RDogodek d(0u);
  ASSERT_TRUE(d.ImaRocaj());
  EXPECT_EQ(d.Zapri(), 0);
  EXPECT_FALSE(d.ImaRocaj());
  EXPECT_STATUS(d.Zapri(), OPOMBA_NIROCAJA);

  // Closed behind the owner's back: 1, and the owner lets go of it.
  RDogodek e(0u);
  CloseHandle(e.Rocaj());
  EXPECT_STATUS(e.Zapri(), OPOMBA_NIROCAJA);
  EXPECT_FALSE(e.ImaRocaj());

  RSisElement prazen(nullptr);
  EXPECT_STATUS(prazen.Zapri(), OPOMBA_NIROCAJA);
}

TEST(RSisElementNiti, TakeOverGiveUpAndDuplicate) {
  // Compared after the inner block has ended, when each wrapper in it has been destroyed.
  size_t pred = OpenHandleCount();
  {
    // Manual-reset, so the wait through lastnik leaves it set and the later wait through kopija
    // succeeds too.
    RDogodek d(2u);
    // Gives the handle up without closing it; d is empty from here on, and the handle is closed by
    // lastnik.
    HANDLE h = d.Izpusti();
    EXPECT_FALSE(d.ImaRocaj());
    RDogodek lastnik(h);  // takes it over
    HANDLE dvojnik = nullptr;
    ASSERT_EQ(lastnik.Podvoji(false, &dvojnik), 0);
    RDogodek drugi(dvojnik);
    ASSERT_EQ(drugi.Sprosti(), 0);
    EXPECT_EQ(lastnik.Cakaj(0), 0);  // one event behind both handles
    RDogodek kopija(lastnik);        // the copy duplicates
    EXPECT_NE(kopija.Rocaj(), lastnik.Rocaj());
    EXPECT_EQ(kopija.Cakaj(0), 0);

    HANDLE nic = nullptr;
    EXPECT_STATUS(d.Podvoji(false, &nic), NAPAKA_ROCAJ);
    // A failed duplication overwrites the output, so the null put there before does not survive.
    EXPECT_EQ(nic, INVALID_HANDLE_VALUE);
  }
  EXPECT_EQ(OpenHandleCount(), pred);  // destructors closed every handle
}

TEST(RSinhronizatorNiti, WaitResults) {
  RDogodek d(1u);
  EXPECT_EQ(d.Cakaj(0), 0);
  // The first wait took the auto-reset signal, so this one runs out of time.
  EXPECT_STATUS(d.Cakaj(1), NAPAKA_CASOVNAOMEJITEV);
  RNevarenOdsek odsek;
  Zapusti(odsek);
  EXPECT_STATUS(odsek.Cakaj(0), OPOMBA_ZAPUSCENO);
  // Succeeds because the wait that reported the abandoned mutex acquired it all the same.
  EXPECT_EQ(odsek.Sprosti(), 0);
  d.Zapri();
  // With no handle every operation fails with the invalid-handle status.
  EXPECT_STATUS(d.Cakaj(0), NAPAKA_ROCAJ);
  EXPECT_STATUS(d.Sprosti(), NAPAKA_ROCAJ);
  EXPECT_STATUS(d.Ponastavi(), NAPAKA_ROCAJ);
  EXPECT_STATUS(d.Utripni(), NAPAKA_ROCAJ);
}

TEST(RSinhronizatorNiti, ReleaseFailures) {
  RNevarenOdsek odsek;
  EXPECT_STATUS(odsek.Sprosti(), NAPAKA_SPROSCANJE);  // not the owner
  // Count 0, limit 2: two releases fill it and the third is refused.
  RSemafor semafor(0, 2);
  EXPECT_STATUS(semafor.Cakaj(0), NAPAKA_CASOVNAOMEJITEV);
  EXPECT_EQ(semafor.Sprosti(), 0);
  EXPECT_EQ(semafor.Sprosti(), 0);
  EXPECT_STATUS(semafor.Sprosti(), NAPAKA_SPROSCANJE);
  // A starting count of 3 is above the limit of 2.
  RSemafor slab(3, 2);  // creation failed: no handle
  EXPECT_FALSE(slab.ImaRocaj());
  EXPECT_STATUS(slab.Cakaj(0), NAPAKA_ROCAJ);
}

TEST(RDogodekNiti, ResetAndPulse) {
  RDogodek d(3u);  // manual, set
  EXPECT_EQ(d.Cakaj(0), 0);
  EXPECT_EQ(d.Ponastavi(), 0);
  EXPECT_STATUS(d.Cakaj(0), NAPAKA_CASOVNAOMEJITEV);
  std::thread t([&] { EXPECT_EQ(d.Cakaj(INFINITE), 0); });
  while (WaitingThreadCount(d.Rocaj()) == 0) std::this_thread::yield();
  // A pulse wakes just the threads already waiting and leaves the event unset. That is why the
  // loop above waits for the thread to block; a pulse sent earlier would be lost and the join
  // would never return.
  EXPECT_EQ(d.Utripni(), 0);
  t.join();
  EXPECT_STATUS(d.Cakaj(0), NAPAKA_CASOVNAOMEJITEV);
}

TEST(RCakalnikNiti, HoldsForTheScopeAndTakesAnAbandonedMutex) {
  RNevarenOdsek odsek;
  {
    RCakalnik c(&odsek);
    EXPECT_STATUS(CakajDrugje(odsek), NAPAKA_CASOVNAOMEJITEV);
    // The mutex counts its acquisitions, so both destructors have to release it before another
    // thread can get it.
    RCakalnik znova(&odsek);  // recursive
  }
  EXPECT_EQ(CakajDrugje(odsek), 0);  // released; that thread ends holding it
  {
    RCakalnik c(&odsek);  // gets it abandoned (1) and counts the acquisition
    EXPECT_STATUS(CakajDrugje(odsek), NAPAKA_CASOVNAOMEJITEV);
  }
  EXPECT_EQ(CakajDrugje(odsek), 0);  // so the destructor released it

  RCakalnik brez(&odsek, false);  // no wait, nothing to release
  RDogodek zaprt(0u);
  zaprt.Zapri();
  RCakalnik neuspel(&zaprt);  // the failed wait is not released later
}

TEST(RMultiCakalnikNiti, AnyFlagsOnlyTheSignalledObject) {
  RDogodek a(0u), b(0u), c(0u);
  b.Sprosti();
  RMultiCakalnik m(&a, &b, &c);
  ASSERT_EQ(m.Stevilo(), 3u);
  // 99 is no valid position, so it shows whether the wait wrote an index.
  size_t i = 99;
  EXPECT_EQ(m.Cakaj(0, false, &i), 0);
  EXPECT_EQ(i, 1u);
  EXPECT_FALSE(m.Pridobljen(0));
  EXPECT_TRUE(m.Pridobljen(1));
  EXPECT_FALSE(m.Pridobljen(2));
  EXPECT_STATUS(b.Cakaj(0), NAPAKA_CASOVNAOMEJITEV);  // the wait took it
  EXPECT_EQ(m.Sprosti(), 0);
  EXPECT_FALSE(m.Pridobljen(1));
  EXPECT_EQ(b.Cakaj(0), 0);  // signalled again by the release
  EXPECT_STATUS(a.Cakaj(0), NAPAKA_CASOVNAOMEJITEV);
}

TEST(RMultiCakalnikNiti, TimeOutFlagsNothing) {
  RDogodek a(0u), b(0u);
  RSinhronizator *objekti[] = {&a, &b};
  RMultiCakalnik m(objekti, 2, false);
  size_t i = 99;
  EXPECT_STATUS(m.Cakaj(1, false, &i), NAPAKA_CASOVNAOMEJITEV);
  // A wait that times out leaves the caller's index alone.
  EXPECT_EQ(i, 99u);
  EXPECT_STATUS(m.Cakaj(0, true, nullptr), NAPAKA_CASOVNAOMEJITEV);
  EXPECT_FALSE(m.Pridobljen(0) || m.Pridobljen(1));
  EXPECT_EQ(m.Sprosti(), 0);
}

TEST(RMultiCakalnikNiti, AllWithAnAbandonedMutexAndReleaseFailure) {
  RDogodek d(1u);
  RNevarenOdsek odsek;
  Zapusti(odsek);
  RSemafor semafor(1, 1);
  {
    RMultiCakalnik m(&d, &odsek, &semafor);
    size_t i = 99;
    EXPECT_STATUS(m.Cakaj(0, true, &i), OPOMBA_ZAPUSCENO);
    // The index is the position of the abandoned mutex in the list, even though the wait was for
    // all three objects.
    EXPECT_EQ(i, 1u);
    for (size_t k = 0; k < 3; ++k) EXPECT_TRUE(m.Pridobljen(k));
    EXPECT_STATUS(CakajDrugje(odsek), NAPAKA_CASOVNAOMEJITEV);  // held
    // The wait took the count from 1 to 0; this puts it back to its limit of 1, leaving no room
    // for the release that m owes.
    semafor.Sprosti();                                          // someone else refills it
    EXPECT_STATUS(m.Sprosti(), OPOMBA_DELNOSPROSCENO);          // the semaphore's release fails, the rest go
    EXPECT_FALSE(m.Pridobljen(1));
  }
  EXPECT_EQ(CakajDrugje(odsek), 0);  // released despite the failure beside it
}

TEST(RMultiCakalnikNiti, ListEndsAtNullAndWaitAllOnConstruction) {
  RDogodek a(1u), b(1u), c(1u);
  // The null cuts the list short, so c is not part of it. Neither m nor samo waits, and all three
  // events are still set for vsi below.
  RMultiCakalnik m(&a, &b, static_cast<RSinhronizator *>(nullptr), &c);
  EXPECT_EQ(m.Stevilo(), 2u);
  RMultiCakalnik samo(&a);
  EXPECT_EQ(samo.Stevilo(), 1u);

  RSinhronizator *objekti[] = {&a, &b, &c};
  {
    RMultiCakalnik vsi(objekti, 3, true);
    for (size_t k = 0; k < 3; ++k) EXPECT_TRUE(vsi.Pridobljen(k));
    EXPECT_STATUS(c.Cakaj(0), NAPAKA_CASOVNAOMEJITEV);
  }
  EXPECT_EQ(c.Cakaj(0), 0);  // the destructor released (signalled) it
}

TEST(PocakajNaVecNiti, PlainHandleArray) {
  // Manual-reset events stay set after a successful wait, so b still counts when both are waited
  // for, and only a is missing.
  RDogodek a(2u), b(2u);
  HANDLE h[] = {a.Rocaj(), b.Rocaj()};
  T_ROCAJI skupina{h, 2};
  DWORD i = 99;
  EXPECT_STATUS(PocakajNaVec(skupina, false, 0, &i), NAPAKA_CASOVNAOMEJITEV);
  b.Sprosti();
  EXPECT_EQ(PocakajNaVec(skupina, false, 0, &i), 0);
  EXPECT_EQ(i, 1u);
  EXPECT_STATUS(PocakajNaVec(skupina, true, 0, &i), NAPAKA_CASOVNAOMEJITEV);
  a.Sprosti();
  EXPECT_EQ(PocakajNaVec(skupina, true, 0, &i), 0);
  T_ROCAJI prazna{h, 0};
  EXPECT_STATUS(PocakajNaVec(prazna, false, 0, &i), NAPAKA_ARGUMENT);
}

namespace {

// Records each call of the handler. It runs on the thread that waits alertably, here the test's
// own, so the fields need no lock.
class TestniCasomer : public RCasomer {
 public:
  TestniCasomer() : RCasomer(2u) {}
  void ObdelajProzenje(FILETIME cas) override {
    ++prozenj;
    zadnji = cas;
  }
  int prozenj = 0;
  FILETIME zadnji{};
};

}  // namespace

TEST(RCasomerNiti, FiringRunsTheHandlerInAnAlertableWait) {
  TestniCasomer c;
  ASSERT_EQ(c.Nastavi(-2, 0), 0);
  EXPECT_EQ(c.Cakaj(INFINITE), 0);
  EXPECT_EQ(c.prozenj, 0);  // not in a plain wait
  // An alertable sleep lets the queued completion run and returns this value once it has.
  EXPECT_EQ(SleepEx(INFINITE, TRUE), WAIT_IO_COMPLETION);
  EXPECT_EQ(c.prozenj, 1);
  EXPECT_NE(c.zadnji.dwHighDateTime, 0u);

  ASSERT_EQ(c.Sprosti(), 0);  // at once
  EXPECT_EQ(SleepEx(INFINITE, TRUE), WAIT_IO_COMPLETION);
  EXPECT_EQ(c.prozenj, 2);

  ASSERT_EQ(c.Nastavi(-60000, 0), 0);
  EXPECT_EQ(c.Preklici(), 0);
  EXPECT_STATUS(c.Cakaj(0), NAPAKA_CASOVNAOMEJITEV);  // re-arming reset it
}

TEST(RCasomerNiti, ClosingDropsAPendingCompletion) {
  TestniCasomer c;
  ASSERT_EQ(c.Sprosti(), 0);
  EXPECT_EQ(c.Cakaj(INFINITE), 0);  // fired, completion queued
  EXPECT_EQ(c.Zapri(), 0);
  // 0 means that the sleep ran no completion. One still queued would have called the handler of a
  // timer already closed.
  EXPECT_EQ(SleepEx(0, TRUE), 0u);
  EXPECT_EQ(c.prozenj, 0);
  EXPECT_STATUS(c.Nastavi(-1, 0), NAPAKA_ROCAJ);
  EXPECT_STATUS(c.Preklici(), NAPAKA_ROCAJ);
}

TEST(RNadzornikImenikaNiti, WatchesFileNamesInTheSubtree) {
  namespace fs = std::filesystem;
  // The process id keeps runs at the same time apart; leftovers of an earlier run under the same
  // id are removed first.
  fs::path imenik = fs::temp_directory_path() / ("nadzornik-" + std::to_string(getpid()));
  fs::remove_all(imenik);
  fs::create_directories(imenik / "pod");
  std::string s = imenik.string();
  std::u16string pot(s.begin(), s.end());
  {
    RNadzornikImenika n(pot.c_str(), 0x10000 | 0x20000);
    ASSERT_TRUE(n.ImaRocaj());
    EXPECT_STATUS(n.Cakaj(0), NAPAKA_CASOVNAOMEJITEV);
    // The temporary stream is destroyed at the end of the statement, so the file is written and
    // closed before the wait. It lies one level down to show that the subtree is watched.
    std::ofstream(imenik / "pod" / "datoteka") << "x";
    EXPECT_EQ(n.Cakaj(10000), 0);
    // Arms the watcher for the next change; the one already reported no longer satisfies a wait.
    EXPECT_EQ(n.Sprosti(), 0);
    EXPECT_STATUS(n.Cakaj(0), NAPAKA_CASOVNAOMEJITEV);
    EXPECT_EQ(n.Zapri(), 0);
    EXPECT_STATUS(n.Zapri(), OPOMBA_NIROCAJA);
  }
  RNadzornikImenika manjka((pot + u"/ni").c_str(), 0x20000);
  EXPECT_FALSE(manjka.ImaRocaj());
  EXPECT_STATUS(manjka.Cakaj(0), NAPAKA_ROCAJ);
  fs::remove_all(imenik);
}
