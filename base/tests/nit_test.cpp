/*
 * Exercises thread objects whose work is an overridden method: a plain body, a message loop and a
 * capture of debug output. Zazeni starts the thread, the argument reaches the body, and the body's
 * result becomes the exit code read after Cakaj. The test classes record what they were given, and
 * events keep the test and the thread in step. The capture case also spawns a helper process, to
 * have a writer outside this one.
 */
#include "base/niti/nit.h"
#include "base/tests/support/preveri_status.h"

#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include <atomic>
#include <string>
#include <utility>
#include <vector>

extern char **environ;

namespace {

// tekla is atomic because the test reads it while the thread may exist; prejel is plain and is
// read only after the body has finished.
class Telo : public RNit {
 public:
  uint32_t Izvajaj(void *argument) override {
    tekla = true;
    prejel = argument;
    return 42;
  }
  std::atomic<bool> tekla{false};
  void *prejel = nullptr;
};

// A body that runs until its event is set.
class Cakajoca : public RNit {
 public:
  uint32_t Izvajaj(void *) override {
    zacela.Sprosti();
    // 7 means the event was set and 8 that the wait failed, so the exit code tells the two apart.
    return naprej.Cakaj(INFINITE) == 0 ? 7 : 8;
  }
  RDogodek zacela{2u};
  RDogodek naprej{2u};
};

// Each hook returns a code, and a non-zero one ends the thread with it. The default konec of 1000
// lies above the highest index delivered, 255, so the handler ends the loop only when a test
// lowers it.
class Zanka : public RDogNit {
 public:
  uint32_t ObZacetku(void *argument) override {
    zacetni = argument;
    return zacetek;
  }
  void ObKoncu(void *) override { ++koncev; }
  uint32_t ObSporocilu(uint32_t indeks, WPARAM w, LPARAM l) override {
    sporocila.push_back({indeks, w});
    (void)l;
    return indeks == konec ? 9 : 0;
  }
  uint32_t zacetek = 0;
  uint32_t konec = 1000;
  void *zacetni = nullptr;
  int koncev = 0;
  std::vector<std::pair<uint32_t, WPARAM>> sporocila;
};

uint32_t IzhodnaKoda(RNit &n) {
  uint32_t k = 0;
  EXPECT_EQ(n.VrniIzhodnoKodo(&k), 0);
  return k;
}

}  // namespace

TEST(RNitNiti, SuspendedStartRunsOnlyAfterNadaljuj) {
  Telo t;
  int podatek = 0;
  ASSERT_EQ(t.Zazeni(&podatek, CREATE_SUSPENDED, 0), 0);
  EXPECT_NE(t.VrniId(), 0u);
  EXPECT_STATUS(t.Cakaj(0), NAPAKA_CASOVNAOMEJITEV);
  EXPECT_FALSE(t.tekla);
  EXPECT_EQ(IzhodnaKoda(t), STILL_ACTIVE);
  EXPECT_EQ(t.Zamrzni(), 0);  // the start gate can be held once more
  EXPECT_EQ(t.Nadaljuj(), 0);
  // Two holds are in force, one from CREATE_SUSPENDED and one from Zamrzni. The first Nadaljuj
  // removes only one, so the thread still doesn't run.
  EXPECT_STATUS(t.Cakaj(5), NAPAKA_CASOVNAOMEJITEV);
  EXPECT_EQ(t.Nadaljuj(), 0);
  EXPECT_EQ(t.Cakaj(INFINITE), 0);
  EXPECT_TRUE(t.tekla);
  EXPECT_EQ(t.prejel, &podatek);
  EXPECT_EQ(IzhodnaKoda(t), 42u);
  EXPECT_EQ(t.Zapri(), 0);
  EXPECT_EQ(t.VrniId(), 0u);
  EXPECT_STATUS(t.Zapri(), OPOMBA_NIROCAJA);
}

TEST(RNitNiti, RunningThreadCannotBeSuspendedOrTerminated) {
  Cakajoca t;
  ASSERT_EQ(t.Sprosti(), 0);  // starts it
  // After this wait the body is running, so the refusals below concern a running thread and not
  // one held at its start.
  ASSERT_EQ(t.zacela.Cakaj(INFINITE), 0);
  EXPECT_STATUS(t.Zamrzni(), NAPAKA_NEPODPRTO);
  EXPECT_STATUS(t.Prekini(1), NAPAKA_NEPODPRTO);
  EXPECT_EQ(t.Nadaljuj(), 0);  // nothing to resume: not a failure
  EXPECT_EQ(IzhodnaKoda(t), STILL_ACTIVE);
  EXPECT_EQ(t.NastaviPrednost(THREAD_PRIORITY_HIGHEST), 0);
  EXPECT_EQ(t.VrniPrednost(), THREAD_PRIORITY_HIGHEST);
  EXPECT_STATUS(t.NastaviPrednost(99), NAPAKA_ARGUMENT);
  // The body waits without limit, so the event must be set before the thread is waited for.
  t.naprej.Sprosti();
  EXPECT_EQ(t.Cakaj(INFINITE), 0);
  EXPECT_EQ(IzhodnaKoda(t), 7u);
}

TEST(RNitNiti, WithoutAThread) {
  Telo t;
  // The 5 shows that a failed query leaves the output untouched.
  uint32_t k = 5;
  EXPECT_STATUS(t.VrniIzhodnoKodo(&k), NAPAKA_ROCAJ);
  EXPECT_EQ(k, 5u);
  EXPECT_STATUS(t.Cakaj(0), NAPAKA_ROCAJ);
  EXPECT_STATUS(t.Nadaljuj(), NAPAKA_ROCAJ);
  EXPECT_STATUS(t.Zapri(), OPOMBA_NIROCAJA);
  int podatek = 0;
  EXPECT_EQ(t.IzvajajVTejNiti(&podatek), 42u);  // the body gets the start record
  auto *zagon = static_cast<T_ZAGONNITI *>(t.prejel);
  ASSERT_NE(zagon, nullptr);
  (void)zagon;  // it lived on that call's stack only
}

TEST(RNitNiti, OvojRunsTheBody) {
  // Static storage lets the lambda use the counter without capturing it.
  static std::atomic<int> klicev;
  klicev = 0;
  OvojNiti prej = NastaviOvojNiti([](RNit &nit, void *argument) -> uint32_t {
    ++klicev;
    // Adding 1 turns the body's 42 into 43, which proves that the exit code came through the
    // wrapper.
    return nit.Izvajaj(argument) + 1;
  });
  Telo t;
  ASSERT_EQ(t.Zazeni(nullptr, 0, 64 * 1024), 0);
  EXPECT_EQ(t.Cakaj(INFINITE), 0);
  // The wrapper outlives this thread object, so the previous one is put back for later tests,
  // after the thread has ended.
  NastaviOvojNiti(prej);
  EXPECT_EQ(klicev, 1);
  EXPECT_EQ(IzhodnaKoda(t), 43u);
}

TEST(RDogNitNiti, ZazeniInPocakajLosesNoMessage) {
  Zanka z;
  int argument = 0;
  ASSERT_EQ(z.ZazeniInPocakaj(&argument, 0, 0), 0);
  // Posted at once: the queue exists already.
  EXPECT_TRUE(PostThreadMessageW(z.VrniId(), SPOROCILO_DOGNITI + 3, 30, 0));
  EXPECT_TRUE(PostThreadMessageW(z.VrniId(), WM_QUIT, 0, 0));  // does not end the loop
  EXPECT_TRUE(PostThreadMessageW(z.VrniId(), WM_USER, 0, 0));  // outside the range: ignored
  EXPECT_TRUE(PostThreadMessageW(z.VrniId(), SPOROCILO_DOGNITI + 255, 2550, 0));
  EXPECT_TRUE(PostThreadMessageW(z.VrniId(), SPOROCILO_DOGNITI + 256, 0, 0));  // out of range
  EXPECT_TRUE(PostThreadMessageW(z.VrniId(), SPOROCILO_DOGNITI, 77, 0));       // index 0 ends it
  ASSERT_EQ(z.Cakaj(INFINITE), 0);
  EXPECT_EQ(z.zacetni, &argument);
  // Of the six posts three reach the handler, with the index counted from SPOROCILO_DOGNITI. Index
  // 0 is handed over as well before it ends the loop.
  EXPECT_EQ(z.sporocila, (std::vector<std::pair<uint32_t, WPARAM>>{{3, 30}, {255, 2550}, {0, 77}}));
  EXPECT_EQ(z.koncev, 1);
  EXPECT_EQ(IzhodnaKoda(z), 0u);
}

TEST(RDogNitNiti, HandlerResultEndsTheLoop) {
  Zanka z;
  z.konec = 4;
  ASSERT_EQ(z.ZazeniInPocakaj(nullptr, 0, 0), 0);
  PostThreadMessageW(z.VrniId(), SPOROCILO_DOGNITI + 4, 0, 0);
  ASSERT_EQ(z.Cakaj(INFINITE), 0);
  EXPECT_EQ(IzhodnaKoda(z), 9u);
  EXPECT_EQ(z.koncev, 1);
}

TEST(RDogNitNiti, ObZacetkuEndsTheThreadBeforeTheLoop) {
  Zanka z;
  z.zacetek = 5;
  ASSERT_EQ(z.ZazeniInPocakaj(nullptr, 0, 0), 0);
  ASSERT_EQ(z.Cakaj(INFINITE), 0);
  EXPECT_TRUE(z.sporocila.empty());
  // ObKoncu runs even though the loop was never entered.
  EXPECT_EQ(z.koncev, 1);
  EXPECT_EQ(IzhodnaKoda(z), 5u);
}

TEST(RDogNitNiti, RunsInTheCallingThread) {
  Zanka z;
  MSG m;
  // A thread has no message queue until it first calls a message function. Without this peek the
  // posts below could fail.
  PeekMessageW(&m, nullptr, 0, 0, PM_NOREMOVE);
  ASSERT_TRUE(PostThreadMessageW(GetCurrentThreadId(), SPOROCILO_DOGNITI + 1, 1, 0));
  ASSERT_TRUE(PostThreadMessageW(GetCurrentThreadId(), SPOROCILO_DOGNITI, 0, 0));
  int argument = 0;
  // Both messages are already queued, so the loop handles index 1, ends at index 0 and returns
  // here without another thread.
  EXPECT_EQ(z.IzvajajVTejNiti(&argument), 0u);
  EXPECT_EQ(z.zacetni, &argument);
  EXPECT_EQ(z.sporocila.size(), 2u);
}

namespace {

// The handler runs on the capture thread while the test reads from its own, so the list is guarded
// by the lock and handed out as a copy. prispelo is set only after the text has been stored.
class Zajem : public RDiagNit {
 public:
  uint32_t ObBesedilu(uint32_t proces, const char *besedilo) override {
    std::lock_guard lk(zaklep_);
    besedila.push_back({proces, besedilo});
    prispelo.Sprosti();
    return besedilo == std::string("konec") ? 3 : 0;
  }
  void ObKoncu(void *) override { ++koncev; }

  std::vector<std::pair<uint32_t, std::string>> Besedila() {
    std::lock_guard lk(zaklep_);
    return besedila;
  }
  RDogodek prispelo{0u};
  std::atomic<int> koncev{0};

 private:
  std::mutex zaklep_;
  std::vector<std::pair<uint32_t, std::string>> besedila;
};

// The argument list must end with a null pointer. The caller has to pass the returned pid to
// Konec, or the ended child stays unreaped.
pid_t Pisi(const std::vector<std::string> &besedila) {
  std::vector<char *> argv{const_cast<char *>(ORATEL_KERNEL_HELPER), const_cast<char *>("debug")};
  for (auto &b : besedila) argv.push_back(const_cast<char *>(b.c_str()));
  argv.push_back(nullptr);
  pid_t pid = 0;
  EXPECT_EQ(posix_spawn(&pid, ORATEL_KERNEL_HELPER, nullptr, nullptr, argv.data(), environ), 0);
  return pid;
}

// Gives the child's exit code, or -1 when it didn't exit normally.
int Konec(pid_t pid) {
  int stanje = 0;
  waitpid(pid, &stanje, 0);
  return WIFEXITED(stanje) ? WEXITSTATUS(stanje) : -1;
}

}  // namespace

// One capture at a time may run on a machine, so the cases share one test.
TEST(RDiagNitNiti, CapturesDebugOutputOfThisAndOtherProcesses) {
  {
    Zajem z;
    ASSERT_EQ(z.Zazeni(nullptr, 0, 0), 0);
    EXPECT_EQ(z.VrniPrednost(), THREAD_PRIORITY_TIME_CRITICAL);
    // Text written before the capture is ready would be lost, so nothing is sent until zacet is
    // set.
    ASSERT_EQ(z.zacet.Cakaj(INFINITE), 0);

    OutputDebugStringA("iz tega procesa");
    // Waiting for this text before starting the other process fixes the order of b[0] and b[1].
    ASSERT_EQ(z.prispelo.Cakaj(INFINITE), 0);
    pid_t pid = Pisi({"iz drugega procesa"});
    ASSERT_EQ(z.prispelo.Cakaj(INFINITE), 0);
    EXPECT_EQ(Konec(pid), 0);
    auto b = z.Besedila();
    ASSERT_EQ(b.size(), 2u);
    EXPECT_EQ(b[0], (std::pair<uint32_t, std::string>{GetCurrentProcessId(), "iz tega procesa"}));
    EXPECT_EQ(b[1], (std::pair<uint32_t, std::string>{static_cast<uint32_t>(pid), "iz drugega procesa"}));

    ASSERT_EQ(z.ustavi.Sprosti(), 0);
    ASSERT_EQ(z.Cakaj(INFINITE), 0);
    EXPECT_EQ(IzhodnaKoda(z), 0u);
    EXPECT_EQ(z.koncev, 1);
  }
  {
    // A non-zero result of the handler ends the capture with it.
    Zajem z;
    ASSERT_EQ(z.Zazeni(nullptr, 0, 0), 0);
    ASSERT_EQ(z.zacet.Cakaj(INFINITE), 0);
    pid_t pid = Pisi({"konec"});
    // ustavi isn't set here: the handler's 3 alone ends the thread and becomes its exit code.
    ASSERT_EQ(z.Cakaj(INFINITE), 0);
    EXPECT_EQ(Konec(pid), 0);
    EXPECT_EQ(IzhodnaKoda(z), 3u);
    EXPECT_EQ(z.koncev, 1);
  }
  // With no reader the output goes nowhere and the writer does not wait.
  OutputDebugStringA("nikomur");
}
