/*
 * Exercises the Win32-style kernel calls: handles, events, mutexes, semaphores, multiple waits,
 * APCs, timers, threads, messages, named objects, mappings and directory notifications. Tests that
 * need a thread blocked first poll the number of waiting threads, so the wake-up under test really
 * happens. Error codes are read right after the call that sets them and on the same thread,
 * because the last error belongs to a thread. Sharing between processes is tested by spawning a
 * helper program, which reports through named events and its exit status.
 */
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/file.h"
#include "platform/kernel.h"
#include "testsupport/scoped_env.h"
#include "testsupport/temp_folder.h"

// POSIX leaves this declaration to the program. Spawn hands it to the helper, which thus sees the
// XDG_RUNTIME_DIR that RuntimeDir has put in place.
extern char **environ;

namespace {

// Spins until `n` threads wait on `h`; the kernel tells, so no sleeping on luck.
void WaitForWaiters(HANDLE h, size_t n) {
  while (WaitingThreadCount(h) < n) std::this_thread::yield();
}

// The process id keeps parallel runs apart and the serial keeps calls within one run apart, giving
// for instance "kernel-test-event-<pid>-1". Characters are widened one by one, so `what` must be
// ASCII.
std::u16string UniqueName(const char *what) {
  static int serial = 0;
  std::string s =
      std::string("kernel-test-") + what + "-" + std::to_string(getpid()) + "-" + std::to_string(++serial);
  return std::u16string(s.begin(), s.end());
}

// Owns one handle and closes it at the end of the scope, skipping null and INVALID_HANDLE_VALUE,
// the two failure results of the create calls. Don't copy it: each copy would close the same
// handle.
struct Handle {
  HANDLE h;
  explicit Handle(HANDLE h) : h(h) {}
  ~Handle() {
    if (h && h != INVALID_HANDLE_VALUE) CloseHandle(h);
  }
  operator HANDLE() const { return h; }
};

// Points the lock files of named mutexes at a directory of the test's own.
struct RuntimeDir {
  // Member order matters: the folder must exist before its path goes into the environment, and
  // reverse destruction ends the environment override before the folder goes.
  oratel_test::TempFolder folder{"kernel-test-run"};
  oratel_test::ScopedEnv runtime{"XDG_RUNTIME_DIR", folder.Path()};
  const std::string &path = folder.Path();
};

}  // namespace

TEST(HandlesNiti, CloseDuplicateAndInvalid) {
  // Compared again once both handles are closed, so a handle leaked by the duplication would show.
  size_t before = OpenHandleCount();
  HANDLE e = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  ASSERT_NE(e, nullptr);
  HANDLE d = nullptr;
  ASSERT_TRUE(
      DuplicateHandle(GetCurrentProcess(), e, GetCurrentProcess(), &d, 0, FALSE, DUPLICATE_SAME_ACCESS));
  EXPECT_NE(d, e);
  ASSERT_TRUE(CloseHandle(e));
  // The object lives on behind the duplicate.
  ASSERT_TRUE(SetEvent(d));
  EXPECT_EQ(WaitForSingleObject(d, 0), WAIT_OBJECT_0);
  ASSERT_TRUE(CloseHandle(d));
  EXPECT_EQ(OpenHandleCount(), before);

  // The four bad values are a handle already closed, null, the invalid marker and a made-up
  // number. The last error is cleared first, so the code checked after CloseHandle must come from
  // that call.
  for (HANDLE bad :
       {d, static_cast<HANDLE>(nullptr), INVALID_HANDLE_VALUE, reinterpret_cast<HANDLE>(uintptr_t{0x7777})}) {
    SetLastError(0);
    EXPECT_FALSE(CloseHandle(bad));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
    EXPECT_EQ(WaitForSingleObject(bad, 0), WAIT_FAILED);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
  }
}

// GetCurrentThread gives a pseudo handle that means whichever thread uses it; duplicating it
// yields a real handle to this thread. A wait on it times out because the thread is still running.
TEST(HandlesNiti, CurrentThreadPseudoHandleDuplicates) {
  HANDLE t = nullptr;
  ASSERT_TRUE(DuplicateHandle(GetCurrentProcess(), GetCurrentThread(), GetCurrentProcess(), &t, 0, FALSE,
                              DUPLICATE_SAME_ACCESS));
  DWORD code = 0;
  ASSERT_TRUE(GetExitCodeThread(t, &code));
  EXPECT_EQ(code, STILL_ACTIVE);
  EXPECT_EQ(WaitForSingleObject(t, 0), WAIT_TIMEOUT);
  CloseHandle(t);
}

TEST(EventsNiti, AutoAndManualReset) {
  // Auto-reset and created set: the first wait succeeds and consumes the signal, so the second
  // times out. The manual-reset event below stays set through two waits until ResetEvent.
  Handle a(CreateEventW(nullptr, FALSE, TRUE, nullptr));
  EXPECT_EQ(WaitForSingleObject(a, 0), WAIT_OBJECT_0);
  EXPECT_EQ(WaitForSingleObject(a, 0), WAIT_TIMEOUT);
  Handle m(CreateEventW(nullptr, TRUE, FALSE, nullptr));
  EXPECT_EQ(WaitForSingleObject(m, 1), WAIT_TIMEOUT);
  SetEvent(m);
  EXPECT_EQ(WaitForSingleObject(m, 0), WAIT_OBJECT_0);
  EXPECT_EQ(WaitForSingleObject(m, 0), WAIT_OBJECT_0);
  ResetEvent(m);
  EXPECT_EQ(WaitForSingleObject(m, 0), WAIT_TIMEOUT);
}

TEST(EventsNiti, SetWakesWaiterOnAnotherThread) {
  Handle e(CreateEventW(nullptr, FALSE, FALSE, nullptr));
  DWORD r = 0;
  std::thread t([&] { r = WaitForSingleObject(e, INFINITE); });
  // Without this the event could be set before the thread waits, and the test would pass without a
  // blocked waiter being woken.
  WaitForWaiters(e, 1);
  SetEvent(e);
  t.join();
  EXPECT_EQ(r, WAIT_OBJECT_0);
  EXPECT_EQ(WaitForSingleObject(e, 0), WAIT_TIMEOUT);  // the waiter took it
}

// A pulse releases the threads waiting at that moment and leaves the event reset: both of them for
// a manual-reset event, one for an auto-reset event. The loop runs the same steps for both kinds.
TEST(EventsNiti, PulseWakesOnlyCurrentWaiters) {
  for (BOOL manual : {TRUE, FALSE}) {
    Handle e(CreateEventW(nullptr, manual, FALSE, nullptr));
    PulseEvent(e);  // nobody waits: nothing is kept
    EXPECT_EQ(WaitForSingleObject(e, 0), WAIT_TIMEOUT);

    std::atomic<int> woken{0};
    std::vector<std::thread> threads;
    for (int i = 0; i < 2; ++i)
      threads.emplace_back([&] {
        if (WaitForSingleObject(e, INFINITE) == WAIT_OBJECT_0) ++woken;
      });
    // Both threads must be blocked before the pulse; one that arrived later would miss it and
    // sleep on, and the join would hang.
    WaitForWaiters(e, 2);
    PulseEvent(e);
    if (manual) {
      for (auto &t : threads) t.join();
      EXPECT_EQ(woken, 2);
    } else {
      while (woken < 1) std::this_thread::yield();
      EXPECT_EQ(WaitingThreadCount(e), 1u);  // one stays asleep
      EXPECT_EQ(woken, 1);
      // Frees the thread the pulse left asleep, so that both can be joined. It consumes the
      // signal, which is why the last wait of the loop times out.
      SetEvent(e);
      for (auto &t : threads) t.join();
      EXPECT_EQ(woken, 2);
    }
    EXPECT_EQ(WaitForSingleObject(e, 0), WAIT_TIMEOUT);  // left reset
  }
}

// The hold count goes 1 at creation, 2 after the owner's second wait, 1 after the first release
// and 0 after the second. The other thread is refused at 2 and at 1, and a third release fails
// because nothing is held.
TEST(MutexesNiti, RecursiveOwnedAndReleasedByOwnerOnly) {
  Handle m(CreateMutexW(nullptr, TRUE, nullptr));
  EXPECT_EQ(WaitForSingleObject(m, 0), WAIT_OBJECT_0);  // again, by the owner
  DWORD other = 0;
  BOOL released = TRUE;
  DWORD error = 0;
  std::thread([&] {
    other = WaitForSingleObject(m, 0);
    released = ReleaseMutex(m);
    // Read inside the thread, since the main thread has its own last error.
    error = GetLastError();
  }).join();
  EXPECT_EQ(other, WAIT_TIMEOUT);
  EXPECT_FALSE(released);
  EXPECT_EQ(error, ERROR_NOT_OWNER);
  EXPECT_TRUE(ReleaseMutex(m));
  std::thread([&] { other = WaitForSingleObject(m, 0); }).join();
  EXPECT_EQ(other, WAIT_TIMEOUT);  // still held once
  EXPECT_TRUE(ReleaseMutex(m));
  EXPECT_FALSE(ReleaseMutex(m));
}

TEST(MutexesNiti, AbandonedWhenTheOwnerEnds) {
  Handle m(CreateMutexW(nullptr, FALSE, nullptr));
  // The thread ends without releasing. The next wait still gets the mutex, and WAIT_ABANDONED_0 is
  // reported just once: after a proper release the result is WAIT_OBJECT_0 again.
  std::thread([&] { ASSERT_EQ(WaitForSingleObject(m, 0), WAIT_OBJECT_0); }).join();
  EXPECT_EQ(WaitForSingleObject(m, 0), WAIT_ABANDONED_0);
  DWORD other = 0;
  std::thread([&] { other = WaitForSingleObject(m, 0); }).join();
  EXPECT_EQ(other, WAIT_TIMEOUT);  // the one that got it holds it
  EXPECT_TRUE(ReleaseMutex(m));
  EXPECT_EQ(WaitForSingleObject(m, 0), WAIT_OBJECT_0);  // no longer abandoned
  ReleaseMutex(m);
}

TEST(MutexesNiti, AbandonedWakesABlockedWaiter) {
  Handle m(CreateMutexW(nullptr, FALSE, nullptr));
  Handle go(CreateEventW(nullptr, TRUE, FALSE, nullptr));
  // Takes the mutex before waiting on go, so a waiter counted on go proves that the mutex is held.
  // The thread then ends without a release, which is what abandons it.
  std::thread owner([&] {
    WaitForSingleObject(m, 0);
    WaitForSingleObject(go, INFINITE);
  });
  WaitForWaiters(go, 1);  // so the owner holds the mutex
  DWORD r = 0;
  std::thread waiter([&] {
    r = WaitForSingleObject(m, INFINITE);
    if (r == WAIT_ABANDONED_0) ReleaseMutex(m);
  });
  // The waiter has to be asleep on the mutex before the owner ends; otherwise this would repeat
  // the test above, where the wait starts after the owner is gone.
  WaitForWaiters(m, 1);
  SetEvent(go);
  owner.join();
  waiter.join();
  EXPECT_EQ(r, WAIT_ABANDONED_0);
}

// The count starts at 1 of at most 2. One wait brings it to 0, and releasing 2 reports the
// previous 0 and fills it. One more would make 3, so it is refused and the count stays. A release
// of 0 and an initial count above the maximum are refused as well.
TEST(SemaphoresNiti, CountsAndLimit) {
  Handle s(CreateSemaphoreW(nullptr, 1, 2, nullptr));
  EXPECT_EQ(WaitForSingleObject(s, 0), WAIT_OBJECT_0);
  EXPECT_EQ(WaitForSingleObject(s, 0), WAIT_TIMEOUT);
  LONG previous = -1;
  EXPECT_TRUE(ReleaseSemaphore(s, 2, &previous));
  EXPECT_EQ(previous, 0);
  EXPECT_FALSE(ReleaseSemaphore(s, 1, nullptr));
  EXPECT_EQ(GetLastError(), ERROR_TOO_MANY_POSTS);
  EXPECT_FALSE(ReleaseSemaphore(s, 0, nullptr));
  EXPECT_EQ(CreateSemaphoreW(nullptr, 3, 2, nullptr), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
}

// Events are set in the order 40, 7, 63, yet 7 is reported: the position in the array decides, not
// the time of the signal. With 7 reset, 40 is next. The array holds 64 handles, the largest number
// one wait accepts.
TEST(WaitsNiti, AnyGivesTheLowestSignalledIndex) {
  std::vector<HANDLE> e;
  for (int i = 0; i < 64; ++i) e.push_back(CreateEventW(nullptr, TRUE, FALSE, nullptr));
  SetEvent(e[40]);
  SetEvent(e[7]);
  SetEvent(e[63]);
  EXPECT_EQ(WaitForMultipleObjects(64, e.data(), FALSE, 0), WAIT_OBJECT_0 + 7);
  ResetEvent(e[7]);
  EXPECT_EQ(WaitForMultipleObjects(64, e.data(), FALSE, INFINITE), WAIT_OBJECT_0 + 40);
  for (HANDLE h : e) ResetEvent(h);
  EXPECT_EQ(WaitForMultipleObjects(64, e.data(), FALSE, 5), WAIT_TIMEOUT);
  for (HANDLE h : e) CloseHandle(h);
}

TEST(WaitsNiti, AllTakesEverythingAtOnceOrNothing) {
  Handle a(CreateEventW(nullptr, FALSE, FALSE, nullptr));
  Handle s(CreateSemaphoreW(nullptr, 0, 5, nullptr));
  HANDLE both[2] = {a, s};
  SetEvent(a);
  // The event is set but the semaphore is at 0, so the wait fails. The event is auto-reset, so the
  // next line would time out if the failed wait had consumed it.
  EXPECT_EQ(WaitForMultipleObjects(2, both, TRUE, 0), WAIT_TIMEOUT);
  EXPECT_EQ(WaitForSingleObject(a, 0), WAIT_OBJECT_0);  // the failed wait took nothing

  DWORD r = 0;
  std::thread t([&] { r = WaitForMultipleObjects(2, both, TRUE, INFINITE); });
  WaitForWaiters(a, 1);
  SetEvent(a);
  EXPECT_EQ(WaitingThreadCount(a), 1u);  // one of two is not enough
  // Now both objects are signalled and the blocked wait takes them together. The two final waits
  // time out because the event was reset and the semaphore count went from 1 back to 0.
  ReleaseSemaphore(s, 1, nullptr);
  t.join();
  EXPECT_EQ(r, WAIT_OBJECT_0);
  EXPECT_EQ(WaitForSingleObject(a, 0), WAIT_TIMEOUT);
  EXPECT_EQ(WaitForSingleObject(s, 0), WAIT_TIMEOUT);
}

TEST(WaitsNiti, AllReportsAnAbandonedMutex) {
  Handle e(CreateEventW(nullptr, TRUE, TRUE, nullptr));
  Handle m(CreateMutexW(nullptr, FALSE, nullptr));
  std::thread([&] { WaitForSingleObject(m, 0); }).join();
  HANDLE both[2] = {e, m};
  // The result carries the index of the abandoned mutex, 1, even though the event at index 0 is
  // signalled normally. The wait still grants ownership, so the release succeeds.
  EXPECT_EQ(WaitForMultipleObjects(2, both, TRUE, 0), WAIT_ABANDONED_0 + 1);
  EXPECT_TRUE(ReleaseMutex(m));
}

TEST(WaitsNiti, BadArguments) {
  Handle e(CreateEventW(nullptr, TRUE, TRUE, nullptr));
  // The same handle twice is refused when waiting for all, but allowed when waiting for one, where
  // index 0 wins.
  HANDLE same[2] = {e, e};
  EXPECT_EQ(WaitForMultipleObjects(2, same, TRUE, 0), WAIT_FAILED);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
  EXPECT_EQ(WaitForMultipleObjects(2, same, FALSE, 0), WAIT_OBJECT_0);
  // Repeated handles are fine in a wait for one, so this failure can only come from the count, 65
  // being one above the limit.
  std::vector<HANDLE> many(65, e.h);
  EXPECT_EQ(WaitForMultipleObjects(65, many.data(), FALSE, 0), WAIT_FAILED);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
  EXPECT_EQ(WaitForMultipleObjects(0, many.data(), FALSE, 0), WAIT_FAILED);
}

TEST(ApcsNiti, RunOnlyInAlertableWaits) {
  // Static because a lambda passed as a plain function pointer can't capture. It outlives the test
  // body, so it is zeroed here for repeated runs.
  static std::atomic<int> calls;
  calls = 0;
  HANDLE self = nullptr;
  DuplicateHandle(GetCurrentProcess(), GetCurrentThread(), GetCurrentProcess(), &self, 0, FALSE,
                  DUPLICATE_SAME_ACCESS);
  ASSERT_TRUE(QueueUserAPC([](ULONG_PTR p) { calls += static_cast<int>(p); }, self, 3));
  Handle e(CreateEventW(nullptr, TRUE, TRUE, nullptr));
  // Neither this wait nor the sleep after it is alertable, so the queued call stays pending and
  // the counter stays 0.
  EXPECT_EQ(WaitForSingleObject(e, 0), WAIT_OBJECT_0);
  EXPECT_EQ(SleepEx(0, FALSE), 0u);
  EXPECT_EQ(calls, 0);
  // The event is already set, yet the pending call goes first: it adds its argument 3 and the wait
  // returns WAIT_IO_COMPLETION. The queue is then empty, so the next alertable sleep returns 0.
  EXPECT_EQ(WaitForSingleObjectEx(e, 0, TRUE), WAIT_IO_COMPLETION);
  EXPECT_EQ(calls, 3);
  EXPECT_EQ(SleepEx(0, TRUE), 0u);
  CloseHandle(self);
}

TEST(ApcsNiti, WakeAThreadInAnAlertableSleep) {
  Handle started(CreateEventW(nullptr, TRUE, FALSE, nullptr));
  static std::atomic<int> calls;
  calls = 0;
  HANDLE t = CreateThread(
      nullptr, 0,
      [](void *started) -> DWORD {
        SetEvent(static_cast<HANDLE>(started));
        return SleepEx(INFINITE, TRUE);
      },
      started.h, 0, nullptr);
  ASSERT_NE(t, nullptr);
  // The thread may not have reached SleepEx yet when the call is queued. Either order works,
  // because a queued call stays pending until the alertable sleep begins.
  WaitForSingleObject(started, INFINITE);
  QueueUserAPC([](ULONG_PTR) { ++calls; }, t, 0);
  EXPECT_EQ(WaitForSingleObject(t, INFINITE), WAIT_OBJECT_0);
  DWORD code = 0;
  GetExitCodeThread(t, &code);
  // The thread returns the result of SleepEx, so its exit code tells that the queued call ended
  // the infinite sleep.
  EXPECT_EQ(code, WAIT_IO_COMPLETION);
  EXPECT_EQ(calls, 1);
  CloseHandle(t);
}

TEST(TimersNiti, CompletionRoutineRunsInTheArmingThreadsAlertableWait) {
  // Filled by the completion routine through its context pointer. It lives on this stack, so the
  // routine must have run before the test returns.
  struct Record {
    std::atomic<int> calls{0};
    std::thread::id where;
    FILETIME when{};
  } record;
  Handle timer(CreateWaitableTimerW(nullptr, TRUE, nullptr));
  LARGE_INTEGER due;
  due.QuadPart = -20000;  // 2 ms
  FILETIME before;
  GetSystemTimeAsFileTime(&before);
  ASSERT_TRUE(SetWaitableTimer(
      timer, &due, 0,
      [](void *p, DWORD low, DWORD high) {
        auto *r = static_cast<Record *>(p);
        r->where = std::this_thread::get_id();
        r->when = FILETIME{low, high};
        ++r->calls;
      },
      &record, FALSE));
  // A plain wait sees the timer fire but runs no routine.
  EXPECT_EQ(WaitForSingleObject(timer, INFINITE), WAIT_OBJECT_0);
  EXPECT_EQ(record.calls, 0);
  // The timer has fired already, but its routine waits for an alertable wait of the thread that
  // armed it; this sleep runs it, and the recorded thread id confirms where.
  EXPECT_EQ(SleepEx(INFINITE, TRUE), WAIT_IO_COMPLETION);
  EXPECT_EQ(record.calls, 1);
  EXPECT_EQ(record.where, std::this_thread::get_id());
  // Joins the two 32-bit halves into one 64-bit tick count, so that times compare correctly across
  // a carry into the high half.
  auto ticks = [](FILETIME f) { return (uint64_t{f.dwHighDateTime} << 32) | f.dwLowDateTime; };
  EXPECT_GE(ticks(record.when), ticks(before));
  EXPECT_EQ(WaitForSingleObject(timer, 0), WAIT_OBJECT_0);  // manual: stays set
}

TEST(TimersNiti, PeriodicAutoResetAndCancel) {
  Handle timer(CreateWaitableTimerW(nullptr, FALSE, nullptr));
  LARGE_INTEGER due;
  // Negative due times are relative, in units of 100 ns: -10000 is 1 ms. The period argument of
  // SetWaitableTimer is in milliseconds, so the timer fires about every millisecond.
  due.QuadPart = -10000;
  ASSERT_TRUE(SetWaitableTimer(timer, &due, 1, nullptr, nullptr, FALSE));
  for (int i = 0; i < 3; ++i) EXPECT_EQ(WaitForSingleObject(timer, INFINITE), WAIT_OBJECT_0);
  ASSERT_TRUE(CancelWaitableTimer(timer));
  WaitForSingleObject(timer, 0);  // a firing just before the cancel
  // Twenty milliseconds would cover some twenty periods, so a timer that was still running would
  // show up here.
  EXPECT_EQ(WaitForSingleObject(timer, 20), WAIT_TIMEOUT);
  // An absolute time in the past fires at once.
  due.QuadPart = 1;
  // A positive due time counts 100 ns ticks from the start of 1601, so 1 lies far in the past.
  ASSERT_TRUE(SetWaitableTimer(timer, &due, 0, nullptr, nullptr, FALSE));
  EXPECT_EQ(WaitForSingleObject(timer, INFINITE), WAIT_OBJECT_0);
}

// The suspend count starts at 1, SuspendThread returns that 1 and makes it 2, and the first resume
// returns 2 and leaves 1, so the thread still doesn't run. The second resume returns 1 and starts
// it. On the ended thread a resume returns 0.
TEST(ThreadsNiti, SuspendedStartResumeAndExitCode) {
  static std::atomic<bool> ran;
  ran = false;
  DWORD id = 0;
  HANDLE t = CreateThread(
      nullptr, 0,
      [](void *) -> DWORD {
        ran = true;
        return 42;
      },
      nullptr, CREATE_SUSPENDED, &id);
  ASSERT_NE(t, nullptr);
  EXPECT_NE(id, 0u);
  EXPECT_EQ(WaitForSingleObject(t, 0), WAIT_TIMEOUT);
  DWORD code = 0;
  GetExitCodeThread(t, &code);
  EXPECT_EQ(code, STILL_ACTIVE);
  EXPECT_EQ(SuspendThread(t), 1u);  // a gate can be held twice
  EXPECT_EQ(ResumeThread(t), 2u);
  EXPECT_EQ(WaitForSingleObject(t, 5), WAIT_TIMEOUT);
  EXPECT_FALSE(ran);
  EXPECT_EQ(ResumeThread(t), 1u);
  EXPECT_EQ(WaitForSingleObject(t, INFINITE), WAIT_OBJECT_0);
  EXPECT_TRUE(ran);
  GetExitCodeThread(t, &code);
  EXPECT_EQ(code, 42u);
  EXPECT_EQ(ResumeThread(t), 0u);
  CloseHandle(t);
}

// Once a thread is running, suspending or terminating it is refused with ERROR_NOT_SUPPORTED; both
// work on a thread that has not started, as the neighbouring tests show. Code ported from Windows
// can't rely on stopping a running thread.
TEST(ThreadsNiti, RunningThreadRefusesSuspendAndTerminate) {
  Handle started(CreateEventW(nullptr, TRUE, FALSE, nullptr));
  Handle go(CreateEventW(nullptr, TRUE, FALSE, nullptr));
  // Lives on this stack and is read by the thread after it has signalled, so the test must wait
  // for the thread before it returns.
  HANDLE pair[2] = {started, go};
  HANDLE t = CreateThread(
      nullptr, 0,
      [](void *p) -> DWORD {
        auto *h = static_cast<HANDLE *>(p);
        SetEvent(h[0]);
        return WaitForSingleObject(h[1], INFINITE);
      },
      pair, 0, nullptr);
  WaitForSingleObject(started, INFINITE);
  EXPECT_EQ(SuspendThread(t), static_cast<DWORD>(-1));
  EXPECT_EQ(GetLastError(), ERROR_NOT_SUPPORTED);
  EXPECT_FALSE(TerminateThread(t, 1));
  EXPECT_EQ(GetLastError(), ERROR_NOT_SUPPORTED);
  EXPECT_EQ(ResumeThread(t), 0u);
  SetEvent(go);
  EXPECT_EQ(WaitForSingleObject(t, INFINITE), WAIT_OBJECT_0);
  CloseHandle(t);
}

TEST(ThreadsNiti, TerminatingAThreadThatNeverRan) {
  static std::atomic<bool> ran;
  ran = false;
  HANDLE t = CreateThread(
      nullptr, 0,
      [](void *) -> DWORD {
        ran = true;
        return 0;
      },
      nullptr, CREATE_SUSPENDED, nullptr);
  // The gate is still closed, so the thread can be ended without running its function: the handle
  // becomes signalled and the exit code is the 7 given here.
  EXPECT_TRUE(TerminateThread(t, 7));
  EXPECT_EQ(WaitForSingleObject(t, INFINITE), WAIT_OBJECT_0);
  DWORD code = 0;
  GetExitCodeThread(t, &code);
  EXPECT_EQ(code, 7u);
  EXPECT_FALSE(ran);
  CloseHandle(t);
}

TEST(ThreadsNiti, PriorityIsKept) {
  HANDLE t = CreateThread(
      nullptr, 0, [](void *) -> DWORD { return 0; }, nullptr, CREATE_SUSPENDED, nullptr);
  EXPECT_EQ(GetThreadPriority(t), THREAD_PRIORITY_NORMAL);
  EXPECT_TRUE(SetThreadPriority(t, THREAD_PRIORITY_TIME_CRITICAL));
  EXPECT_EQ(GetThreadPriority(t), THREAD_PRIORITY_TIME_CRITICAL);
  // 7 is not one of the Win32 priority values, so it is refused.
  EXPECT_FALSE(SetThreadPriority(t, 7));
  // Lets the suspended thread run to its end before the handle is closed. The closed handle then
  // gives the error value instead of a priority.
  ResumeThread(t);
  WaitForSingleObject(t, INFINITE);
  CloseHandle(t);
  EXPECT_EQ(GetThreadPriority(t), THREAD_PRIORITY_ERROR_RETURN);
}

TEST(MessagesNiti, QueueExistsOnlyAfterTheThreadAsks) {
  Handle ready(CreateEventW(nullptr, TRUE, FALSE, nullptr));
  struct Seen {
    HANDLE ready;
    std::vector<UINT> messages;
    // Starts at a value GetMessageW doesn't return, so the 0 checked at the end must come from the
    // call that fetched WM_QUIT.
    BOOL quit = -2;
  } seen{ready, {}};
  DWORD id = 0;
  HANDLE t = CreateThread(
      nullptr, 0,
      [](void *p) -> DWORD {
        auto *s = static_cast<Seen *>(p);
        MSG m;
        // Peeking creates the thread's message queue even when nothing is there. It must come
        // before the ready event, or the main thread could post to a thread that has no queue yet.
        PeekMessageW(&m, nullptr, 0, 0, PM_NOREMOVE);
        SetEvent(s->ready);
        // Filtered: the later message in range comes first.
        GetMessageW(&m, nullptr, WM_USER + 1, WM_USER + 1);
        s->messages.push_back(m.message);
        s->quit = GetMessageW(&m, nullptr, 0, 0);
        s->messages.push_back(m.message);
        GetMessageW(&m, nullptr, 0, 0);
        s->messages.push_back(m.message);
        return 0;
      },
      &seen, CREATE_SUSPENDED, &id);
  // The thread is still suspended and has not asked for messages, so its id is refused.
  EXPECT_FALSE(PostThreadMessageW(id, WM_USER, 0, 0));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_THREAD_ID);
  ResumeThread(t);
  WaitForSingleObject(ready, INFINITE);
  // WM_QUIT is posted first but read second: the filtered GetMessageW skips it and takes WM_USER +
  // 1. The unfiltered calls then return WM_QUIT, with result 0, and WM_USER + 2.
  EXPECT_TRUE(PostThreadMessageW(id, WM_QUIT, 0, 0));
  EXPECT_TRUE(PostThreadMessageW(id, WM_USER + 1, 0, 0));
  EXPECT_TRUE(PostThreadMessageW(id, WM_USER + 2, 0, 0));
  WaitForSingleObject(t, INFINITE);
  EXPECT_EQ(seen.messages, (std::vector<UINT>{WM_USER + 1, WM_QUIT, WM_USER + 2}));
  EXPECT_EQ(seen.quit, 0);
  EXPECT_FALSE(PostThreadMessageW(id, WM_USER, 0, 0));  // ended
  CloseHandle(t);
}

// Window messages go to the registered poster; without one there are no
// windows. A router takes the thread messages, WM_QUIT included, that would
// have gone to its thread's queue; FALSE from it leaves them there.
TEST(WindowMessages, PosterAndRouter) {
  // Static so that the poster and the router, captureless lambdas turned into function pointers,
  // can reach it.
  static std::vector<MSG> got;
  got.clear();
  int window = 0;
  SetLastError(0);
  EXPECT_FALSE(PostMessageW(&window, WM_USER, 1, 2));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_WINDOW_HANDLE);
  // The earlier poster is kept and put back after the check, so the replacement doesn't leak into
  // other tests.
  WindowMessagePoster previous = SetWindowMessagePoster([](HWND h, UINT m, WPARAM w, LPARAM l) -> BOOL {
    got.push_back(MSG{h, m, w, l, 0});
    return TRUE;
  });
  EXPECT_TRUE(PostMessageW(&window, WM_USER, 1, 2));
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].hwnd, &window);
  EXPECT_EQ(got[0].lParam, 2);
  SetWindowMessagePoster(previous);

  got.clear();
  // The router records the three messages and declines WM_USER + 2, which therefore lands in this
  // thread's queue as the one message left to peek.
  SetThreadMessageRouter([](const MSG &m) -> BOOL {
    got.push_back(m);
    return m.message != WM_USER + 2;
  });
  EXPECT_TRUE(PostThreadMessageW(GetCurrentThreadId(), WM_USER + 1, 3, 0));
  // A null window makes this a message to the calling thread, so it takes the router path and not
  // the poster.
  EXPECT_TRUE(PostMessageW(nullptr, WM_USER + 2, 4, 0));
  PostQuitMessage(5);
  SetThreadMessageRouter(nullptr);
  ASSERT_EQ(got.size(), 3u);
  EXPECT_EQ(got[1].message, WM_USER + 2u);
  EXPECT_EQ(got[2].message, WM_QUIT);
  EXPECT_EQ(got[2].wParam, 5u);
  MSG m;
  ASSERT_TRUE(PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(m.message, WM_USER + 2u) << "the one the router left";
  EXPECT_FALSE(PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE));
}

TEST(NamesNiti, SameNameSameObjectOtherKindRefused) {
  RuntimeDir runtime;
  std::u16string name = UniqueName("event");
  Handle a(CreateEventW(nullptr, TRUE, FALSE, name.c_str()));
  ASSERT_NE(a.h, nullptr);
  // A successful create clears the error to tell a new object from an existing one, which gives
  // ERROR_ALREADY_EXISTS along with a valid handle.
  EXPECT_EQ(GetLastError(), ERROR_SUCCESS);
  Handle b(CreateEventW(nullptr, TRUE, FALSE, name.c_str()));
  EXPECT_EQ(GetLastError(), ERROR_ALREADY_EXISTS);
  Handle c(OpenEventW(0, FALSE, name.c_str()));
  ASSERT_NE(c.h, nullptr);
  // Set through one handle and seen through the other two. The event is manual-reset, so the first
  // wait doesn't use up the signal for the second.
  SetEvent(b);
  EXPECT_EQ(WaitForSingleObject(a, 0), WAIT_OBJECT_0);
  EXPECT_EQ(WaitForSingleObject(c, 0), WAIT_OBJECT_0);
  // Kinds share one set of names: a mutex can't take a name that an event holds.
  EXPECT_EQ(CreateMutexW(nullptr, FALSE, name.c_str()), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);

  std::u16string mname = UniqueName("mutex");
  Handle m1(CreateMutexW(nullptr, TRUE, mname.c_str()));
  Handle m2(CreateMutexW(nullptr, TRUE, mname.c_str()));  // exists: not taken again
  EXPECT_EQ(GetLastError(), ERROR_ALREADY_EXISTS);
  // One release through the second handle frees the mutex and the next one fails, which proves
  // that the initial-owner flag was ignored for the existing object and the count was 1.
  EXPECT_TRUE(ReleaseMutex(m2));
  EXPECT_FALSE(ReleaseMutex(m1));

  EXPECT_EQ(OpenEventW(0, FALSE, UniqueName("missing").c_str()), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
}

TEST(MappingsNiti, NamedMappingIsSharedAndBounded) {
  std::u16string name = UniqueName("map");
  Handle m(CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, 100, name.c_str()));
  ASSERT_NE(m.h, nullptr);
  // A length of 0 maps everything from the offset to the end, here 100 bytes.
  auto *w = static_cast<char *>(MapViewOfFile(m, FILE_MAP_WRITE, 0, 0, 0));
  ASSERT_NE(w, nullptr);
  std::strcpy(w, "shared");
  Handle o(OpenFileMappingW(FILE_MAP_READ, FALSE, name.c_str()));
  ASSERT_NE(o.h, nullptr);
  auto *r = static_cast<const char *>(MapViewOfFile(o, FILE_MAP_READ, 0, 0, 0));
  ASSERT_NE(r, nullptr);
  EXPECT_STREQ(r, "shared");
  // The bound is the requested size of 100 bytes, not the size rounded up to whole pages.
  EXPECT_EQ(MapViewOfFile(m, FILE_MAP_READ, 0, 0, 101), nullptr);
  EXPECT_TRUE(UnmapViewOfFile(w));
  EXPECT_TRUE(UnmapViewOfFile(r));
  EXPECT_FALSE(UnmapViewOfFile(r));
  EXPECT_EQ(OpenFileMappingW(FILE_MAP_READ, FALSE, UniqueName("nomap").c_str()), nullptr);
}

// A disk file's read-only mapping: views see the file's bytes from a
// page-aligned offset; writing, names, sizes beyond the file, empty files
// and handles without read access are refused.
TEST(Mappings, AFileIsMappedReadOnly) {
  oratel_test::TempFolder folder{"kernel-test-map"};
  ASSERT_TRUE(folder.Ok());
  const std::string path = folder / "f.bin";
  std::string bytes(10000, 'a');
  // The marks sit at the start of the second 4096-byte page and at the very last byte, so a view
  // with a wrong offset or a short end would show.
  bytes[4096] = 'b';
  bytes.back() = 'z';
  // The temporary stream is destroyed at the end of the statement, which flushes and closes the
  // file before it is opened below.
  std::ofstream(path, std::ios::binary) << bytes;
  std::ofstream(folder / "empty.bin", std::ios::binary);
  auto open = [](const std::string &p, DWORD access) {
    std::u16string w(p.begin(), p.end());
    return CreateFileW(w.c_str(), access, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  };
  HANDLE w = open(path, GENERIC_WRITE);
  ASSERT_NE(w, INVALID_HANDLE_VALUE);
  EXPECT_EQ(CreateFileMappingW(w, nullptr, PAGE_READONLY, 0, 0, nullptr), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
  CloseHandle(w);
  HANDLE f = open(path, GENERIC_READ);
  ASSERT_NE(f, INVALID_HANDLE_VALUE);
  Handle m(CreateFileMappingW(f, nullptr, PAGE_READONLY, 0, 0, nullptr));
  ASSERT_NE(m.h, nullptr);
  // The mapping keeps the file: the handle may go first.
  EXPECT_TRUE(CloseHandle(f));
  auto *all = static_cast<const char *>(MapViewOfFile(m, FILE_MAP_READ, 0, 0, 0));
  ASSERT_NE(all, nullptr);
  EXPECT_EQ(std::string(all, bytes.size()), bytes);
  auto *tail = static_cast<const char *>(MapViewOfFile(m, FILE_MAP_READ, 0, 4096, 0));
  ASSERT_NE(tail, nullptr);
  EXPECT_EQ(tail[0], 'b');
  // Index 5903 within the view is file offset 9999, the last byte.
  EXPECT_EQ(tail[10000 - 4096 - 1], 'z');
  EXPECT_EQ(MapViewOfFile(m, FILE_MAP_WRITE, 0, 0, 0), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
  EXPECT_EQ(MapViewOfFile(m, FILE_MAP_READ, 0, 0, 10001), nullptr);
  EXPECT_TRUE(UnmapViewOfFile(all));
  EXPECT_TRUE(UnmapViewOfFile(tail));

  HANDLE g = open(path, GENERIC_READ);
  EXPECT_EQ(CreateFileMappingW(g, nullptr, PAGE_READWRITE, 0, 0, nullptr), nullptr);
  EXPECT_EQ(CreateFileMappingW(g, nullptr, PAGE_READONLY, 0, 0, u"named"), nullptr);
  EXPECT_EQ(CreateFileMappingW(g, nullptr, PAGE_READONLY, 0, 10001, nullptr), nullptr);
  // A mapping may be smaller than its file. Views are then bounded by the 5000 bytes of the
  // mapping, so 5001 is refused although the file has 10000.
  Handle part(CreateFileMappingW(g, nullptr, PAGE_READONLY, 0, 5000, nullptr));
  EXPECT_NE(part.h, nullptr);
  EXPECT_EQ(MapViewOfFile(part, FILE_MAP_READ, 0, 0, 5001), nullptr);
  CloseHandle(g);
  HANDLE e = open(folder / "empty.bin", GENERIC_READ);
  EXPECT_EQ(CreateFileMappingW(e, nullptr, PAGE_READONLY, 0, 0, nullptr), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_FILE_INVALID);
  CloseHandle(e);
}

TEST(DirectoryNotificationsNiti, SubtreeFileNameChange) {
  namespace fs = std::filesystem;
  fs::path dir = fs::temp_directory_path() / ("kernel-test-dir-" + std::to_string(getpid()));
  // Clears what an earlier run with the same process id may have left behind.
  fs::remove_all(dir);
  fs::create_directories(dir / "sub");
  std::string s = dir.string();
  std::u16string path(s.begin(), s.end());

  HANDLE h = FindFirstChangeNotificationW(path.c_str(), TRUE, FILE_NOTIFY_CHANGE_FILE_NAME);
  ASSERT_NE(h, INVALID_HANDLE_VALUE);
  EXPECT_EQ(WaitForSingleObject(h, 0), WAIT_TIMEOUT);
  std::ofstream(dir / "sub" / "a.txt") << "x";
  // The file appears one level down, so the signal depends on the subtree flag. Ten seconds is an
  // upper limit; the wait ends as soon as the change is seen.
  EXPECT_EQ(WaitForSingleObject(h, 10000), WAIT_OBJECT_0);
  EXPECT_EQ(WaitForSingleObject(h, 0), WAIT_OBJECT_0);  // stays set until re-armed
  // A directory made after the start is watched as well.
  ASSERT_TRUE(FindNextChangeNotification(h));
  fs::create_directories(dir / "new");
  // The watch on the new directory comes a moment after it: write until seen.
  DWORD r = WAIT_TIMEOUT;
  // Each pass creates a file with a new name, because the filter reports name changes and
  // rewriting an existing file makes none. 200 passes of 50 ms give up after about ten seconds.
  for (int i = 0; i < 200 && r == WAIT_TIMEOUT; ++i) {
    std::ofstream(dir / "new" / ("b" + std::to_string(i))) << "y";
    r = WaitForSingleObject(h, 50);
  }
  EXPECT_EQ(r, WAIT_OBJECT_0);
  EXPECT_TRUE(FindCloseChangeNotification(h));
  EXPECT_FALSE(FindCloseChangeNotification(h));

  EXPECT_EQ(FindFirstChangeNotificationW((path + u"/none").c_str(), FALSE, FILE_NOTIFY_CHANGE_FILE_NAME),
            INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
  fs::remove_all(dir);
}

namespace {

// Starts the helper with the given arguments and returns its process id, which the caller passes
// to ExitStatus to collect it. The program path goes in first: the pointers taken next lead into
// the strings of args, so the vector must not change after that.
pid_t Spawn(std::vector<std::string> args) {
  args.insert(args.begin(), KERNEL_HELPER);
  std::vector<char *> argv;
  for (auto &a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  EXPECT_EQ(posix_spawn(&pid, KERNEL_HELPER, nullptr, nullptr, argv.data(), environ), 0);
  return pid;
}

// Blocks until the child ends. A child killed by a signal gives -1, which no normal exit status (0
// to 255) can equal.
int ExitStatus(pid_t pid) {
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Narrows character by character, which is right only for ASCII, such as the names from
// UniqueName.
std::string Ascii(const std::u16string &s) { return std::string(s.begin(), s.end()); }

}  // namespace

TEST(NamesNiti, MutexAndEventsAreSharedWithOtherProcesses) {
  // Has to come before the named mutex is created and the helper is spawned, so that both
  // processes use the same directory for lock files.
  RuntimeDir runtime;
  // In the first pass the helper releases the mutex; in the second it ends while holding it. Both
  // passes expect WAIT_OBJECT_0, so the end of another process is not reported as abandonment,
  // unlike the end of a thread in this process.
  for (bool release : {true, false}) {
    std::u16string mutex = UniqueName("shared-mutex"), held = UniqueName("held"), go = UniqueName("go");
    Handle m(CreateMutexW(nullptr, FALSE, mutex.c_str()));
    Handle h(CreateEventW(nullptr, TRUE, FALSE, held.c_str()));
    Handle g(CreateEventW(nullptr, TRUE, FALSE, go.c_str()));
    ASSERT_EQ(GetLastError(), ERROR_SUCCESS);
    std::vector<std::string> args{"hold", Ascii(mutex), Ascii(held), Ascii(go)};
    if (!release) args.push_back("exit");
    pid_t pid = Spawn(args);
    // The helper sets this event after it has taken the mutex, so the zero-timeout wait that
    // follows can't run too early.
    ASSERT_EQ(WaitForSingleObject(h, INFINITE), WAIT_OBJECT_0);
    EXPECT_EQ(WaitForSingleObject(m, 0), WAIT_TIMEOUT);  // the other process holds it
    SetEvent(g);
    // Released, or let go of by the ending process: ours now.
    EXPECT_EQ(WaitForSingleObject(m, INFINITE), WAIT_OBJECT_0);
    EXPECT_EQ(ExitStatus(pid), 0);
    EXPECT_TRUE(ReleaseMutex(m));
  }
}

// A failing status names the step: 2 for the setup before the exit, 5 for the mutex in the handler
// and 6 for the event.
TEST(ThreadsNiti, ExitHandlersWaitOnKernelObjects) {
  // The helper's exit handler waits on a mutex and an event after exit()
  // destroyed the main thread's own records.
  EXPECT_EQ(ExitStatus(Spawn({"atexit"})), 0);
}

TEST(NamesNiti, StateLeftByEndedProcessesIsNotInherited) {
  std::u16string name = UniqueName("left");
  EXPECT_EQ(ExitStatus(Spawn({"leave", Ascii(name)})), 0);
  EXPECT_EQ(OpenEventW(0, FALSE, name.c_str()), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
  // The helper runs again so that CreateEventW, like OpenEventW before it, meets freshly left
  // state. The helper's event was created set, so the timeout at the end shows that this one
  // started anew.
  EXPECT_EQ(ExitStatus(Spawn({"leave", Ascii(name)})), 0);
  Handle e(CreateEventW(nullptr, TRUE, FALSE, name.c_str()));
  EXPECT_EQ(GetLastError(), ERROR_SUCCESS);  // a new event, not the one left set
  EXPECT_EQ(WaitForSingleObject(e, 0), WAIT_TIMEOUT);
}
