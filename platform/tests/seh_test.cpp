/*
 * Tests structured exception handling built on signals, per-thread guard scopes and a process-wide
 * filter. A raise or a fault becomes a record and a context, which go to the open guards of the
 * thread from the inside out and then to the top-level filter. Tests whose outcome ends the
 * process run in a child through EXPECT_EXIT, and judge it by how it ended and by what it wrote to
 * stderr. The hand-over tests pass a crash to a waiting thread over a channel that is opened
 * first.
 */
#include <gtest/gtest.h>

#include <pthread.h>
#include <sys/resource.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <vector>

#include "platform/crashhandoff.h"
#include "platform/dbghelp.h"
#include "platform/seh.h"

// The fault tests install signal handlers of their own, which would take
// faults away from AddressSanitizer (and its handlers from them): under the
// sanitizer build they are skipped; the plain build runs them.
#if defined(__SANITIZE_ADDRESS__)
#define SKIP_FAULTS_UNDER_ASAN() GTEST_SKIP() << "fault signals belong to AddressSanitizer here"
#else
#define SKIP_FAULTS_UNDER_ASAN() (void)0
#endif

// What a signal's context carries: control, integer, (segments,) floating point.
#if defined(__x86_64__)
#define FULL_CONTEXT "10000F"
#else
#define FULL_CONTEXT "400007"
#endif

namespace {

// Says what a filter saw, then ends the process: the death tests read it.
void Report(const char *tag, const EXCEPTION_POINTERS *p) {
  const EXCEPTION_RECORD &r = *p->ExceptionRecord;
  char line[256];
  int n = std::snprintf(line, sizeof line, "%s code %08X flags %u params %u", tag,
                        static_cast<unsigned>(r.ExceptionCode), static_cast<unsigned>(r.ExceptionFlags),
                        static_cast<unsigned>(r.NumberParameters));
  // At most three parameters are printed, whatever the count says, which keeps the line within its
  // buffer.
  for (DWORD i = 0; i < r.NumberParameters && i < 3; ++i)
    n += std::snprintf(line + n, sizeof line - n, " p%u=%#lx", static_cast<unsigned>(i),
                       static_cast<unsigned long>(r.ExceptionInformation[i]));
  n += std::snprintf(line + n, sizeof line - n, " pc-matches=%d in-handler=%d context=%X\n",
                     ContextPc(*p->ContextRecord) == reinterpret_cast<ULONG_PTR>(r.ExceptionAddress),
                     InFaultHandler(), static_cast<unsigned>(p->ContextRecord->ContextFlags));
  // write goes straight to the descriptor, so the line is out before _exit, which flushes no stdio
  // buffers.
  ssize_t ignored = write(STDERR_FILENO, line, static_cast<size_t>(n));
  (void)ignored;
}

LONG ReportAndExit(EXCEPTION_POINTERS *p) {
  Report("top", p);
  _exit(7);
}

LONG Execute(EXCEPTION_POINTERS *) { return EXCEPTION_EXECUTE_HANDLER; }
LONG Continue(EXCEPTION_POINTERS *) { return EXCEPTION_CONTINUE_SEARCH; }

// Runs fn on a thread of its own with its signal stack, as thread start
// routines do.
void OnThread(void (*fn)(), size_t stackBytes = 0) {
  // fn travels through the void pointer argument and is cast back on the new thread. The join
  // keeps the caller waiting, so it cannot run on while a fault is being handled. A stackBytes of
  // 0 keeps the default size.
  pthread_attr_t attr;
  pthread_attr_init(&attr);
  if (stackBytes) pthread_attr_setstacksize(&attr, stackBytes);
  pthread_t t;
  pthread_create(
      &t, &attr,
      [](void *f) -> void * {
        // Has to run on the new thread, since an alternate signal stack belongs to one thread.
        // Without it, a handler would have no room to run after the thread's own stack is used up.
        InstallThreadSignalStack();
        reinterpret_cast<void (*)()>(f)();
        return nullptr;
      },
      reinterpret_cast<void *>(fn));
  pthread_join(t, nullptr);
  pthread_attr_destroy(&attr);
}

// The pointer itself is volatile too, so the compiler must load it and cannot assume that it is
// null.
volatile int *volatile g_null = nullptr;
volatile int g_zero = 0;
volatile int g_sink;

__attribute__((noinline)) void WriteNull() { *g_null = 1; }
volatile int *volatile g_low = reinterpret_cast<volatile int *>(0x10);
__attribute__((noinline)) void ReadLow() { g_sink = *g_low; }
// The jump itself succeeds and the fetch at 0x1000 faults, so the program counter and the reported
// address are both 0x1000.
__attribute__((noinline)) void JumpToUnmapped() {
  auto fn = reinterpret_cast<void (*)()>(0x1000);
  fn();
}
__attribute__((noinline)) void DivideByZero() { g_sink = 7 / g_zero; }
__attribute__((noinline)) void IllegalInstruction() { __builtin_trap(); }
__attribute__((noinline)) void Abort() { std::abort(); }
__attribute__((noinline)) int Recurse(int n) {
  // The array makes every frame at least 512 bytes, so a 256 KiB stack lasts for fewer than 512
  // calls. Being volatile, and read again after the inner call, it also keeps the recursion from
  // turning into a loop that uses no stack.
  volatile char pad[512];
  pad[0] = static_cast<char>(n);
  if (n < 0) return 0;  // never: the recursion ends at the guard page
  return Recurse(n + 1) + pad[0];
}
void Overflow() { g_sink = Recurse(0); }

}  // namespace

// --- raised exceptions ----------------------------------------------------------------

namespace {
// The first four fields are the arguments of the raise; the want fields are what the record must
// hold after it.
struct RaiseCase {
  DWORD code, flags, count;
  std::vector<ULONG_PTR> args;
  DWORD wantFlags, wantCount;
};
RaiseCase *g_raise;
__attribute__((noinline)) void RaiseCaseBody(void *) {
  // An empty args gives a null pointer even when count is not zero, which is how the case with
  // count 3 is made.
  RaiseException(g_raise->code, g_raise->flags, g_raise->count,
                 g_raise->args.empty() ? nullptr : g_raise->args.data());
}
}  // namespace

TEST(RaiseException, BuildsTheRecordTheGuardSees) {
  std::vector<ULONG_PTR> many(20);
  for (size_t i = 0; i < many.size(); ++i) many[i] = 100 + i;
  RaiseCase cases[] = {
      {STATUS_NO_MEMORY, EXCEPTION_NONCONTINUABLE, 0, {}, EXCEPTION_NONCONTINUABLE, 0},
      {0xE0000001u, 0, 2, {11, 22}, 0, 2},
      {0xC0000420u, 0x7, 1, {5}, EXCEPTION_NONCONTINUABLE, 1},  // only the one flag is kept
      {0xE0000002u, 0, 3, {}, 0, 0},                            // a count with no arguments
      {0xE0000003u, 0, 20, many, 0, EXCEPTION_MAXIMUM_PARAMETERS},
  };
  for (RaiseCase &c : cases) {
    g_raise = &c;
    EXCEPTION_RECORD seen{};
    ASSERT_FALSE(TryGuarded(RaiseCaseBody, nullptr, Execute, &seen));
    EXPECT_EQ(seen.ExceptionCode, c.code);
    EXPECT_EQ(seen.ExceptionFlags, c.wantFlags) << std::hex << c.code;
    ASSERT_EQ(seen.NumberParameters, c.wantCount) << std::hex << c.code;
    // The bound is wantCount, not count: with count 3 and no arguments, args has nothing to index.
    for (DWORD i = 0; i < c.wantCount; ++i) EXPECT_EQ(seen.ExceptionInformation[i], c.args[i]);
    // The address is the raising call's, in this program's code.
    EXPECT_FALSE(IsBadCodePtr(reinterpret_cast<ULONG_PTR>(seen.ExceptionAddress)));
  }
}

TEST(RaiseException, TopLevelFilterGetsTheContextOfTheRaise) {
  // Static because the filter is a plain function pointer, and its lambda can capture nothing.
  static ULONG_PTR s_sp;
  EXPECT_EXIT(
      {
        SetUnhandledExceptionFilter([](EXCEPTION_POINTERS *p) -> LONG {
          const CONTEXT &c = *p->ContextRecord;
          // The context is RaiseException's own frame, just below the caller's.
          const bool near = ContextSp(c) < s_sp && s_sp - ContextSp(c) < 64 * 1024;
          std::fprintf(stderr, "code %08X near=%d code-pc=%d in-handler=%d context=%X\n",
                       static_cast<unsigned>(p->ExceptionRecord->ExceptionCode), near,
                       !IsBadCodePtr(ContextPc(c)), InFaultHandler(), static_cast<unsigned>(c.ContextFlags));
          _exit(9);
        });
        CONTEXT here;
        RtlCaptureContext(&here);
        s_sp = ContextSp(here);
        RaiseException(0xE0000042u, 0, 0, nullptr);
      },
      testing::ExitedWithCode(9), "code E0000042 near=1 code-pc=1 in-handler=0 context=" FULL_CONTEXT);
}

TEST(RaiseException, UnhandledByTheFilterEndsTheProcessWith255) {
  EXPECT_EXIT(
      {
        SetUnhandledExceptionFilter(Continue);
        RaiseException(0xE0000005u, 0, 0, nullptr);
      },
      testing::ExitedWithCode(255), "0xE0000005");
}

// --- guards -------------------------------------------------------------------------------

namespace {
// Each recording filter adds its own number when asked, so the vector gives the order: 1 inner, 2
// middle, 9 top level.
std::vector<int> g_order;
LONG InnerContinues(EXCEPTION_POINTERS *) {
  g_order.push_back(1);
  return EXCEPTION_CONTINUE_SEARCH;
}
LONG MiddleContinues(EXCEPTION_POINTERS *) {
  g_order.push_back(2);
  return EXCEPTION_CONTINUE_SEARCH;
}
LONG TopRecords(EXCEPTION_POINTERS *) {
  g_order.push_back(9);
  return EXCEPTION_CONTINUE_SEARCH;
}
void RaiseE1(void *) { RaiseException(0xE0000001u, 0, 0, nullptr); }
void NestedScopesThenRaise(void *) {
  // The guards register as they are constructed. If the closed scope were still asked, the order
  // would be 1, 1, 2 instead of 1, 2.
  ExceptionGuard middle(MiddleContinues);
  { ExceptionGuard gone(InnerContinues); }
  ExceptionGuard inner(InnerContinues);
  RaiseE1(nullptr);
}
}  // namespace

TEST(ExceptionGuardNiti, ScopesAreAskedInnerToOuterAndOnlyWhileTheyLive) {
  g_order.clear();
  LPTOP_LEVEL_EXCEPTION_FILTER previous = SetUnhandledExceptionFilter(TopRecords);
  EXCEPTION_RECORD seen{};
  EXPECT_FALSE(TryGuarded(NestedScopesThenRaise, nullptr, Execute, &seen));
  EXPECT_EQ(seen.ExceptionCode, 0xE0000001u);
  // The scope that ended is not asked; the top-level filter is not reached.
  EXPECT_EQ(g_order, (std::vector<int>{1, 2}));
  // The abandoned scopes are closed again: a later raise sees only this one.
  g_order.clear();
  EXPECT_FALSE(TryGuarded(RaiseE1, nullptr, Execute, nullptr));
  EXPECT_TRUE(g_order.empty());
  SetUnhandledExceptionFilter(previous);
}

TEST(ExceptionGuardNiti, BelongsToItsThreadOnly) {
  g_order.clear();
  ExceptionGuard mine(TopRecords);
  BOOL otherCaught = TRUE;
  std::thread([&] { otherCaught = TryGuarded(RaiseE1, nullptr, Execute, nullptr); }).join();
  EXPECT_FALSE(otherCaught);
  EXPECT_TRUE(g_order.empty());
}

// Only TryGuarded gives a place to go on from. A bare guard or the top-level filter that answers
// execute-handler has none, and the exit code is 255; in the first case a 7 would mean that the
// filter was asked as well.
TEST(ExceptionGuardNiti, HandledWithNoBodyToResumeTheProcessEnds) {
  EXPECT_EXIT(
      {
        SetUnhandledExceptionFilter(ReportAndExit);
        ExceptionGuard guard(Execute);
        RaiseException(0xE0000007u, 0, 0, nullptr);
      },
      testing::ExitedWithCode(255), "");
  EXPECT_EXIT(
      {
        SetUnhandledExceptionFilter(Execute);
        RaiseException(0xE0000008u, 0, 0, nullptr);
      },
      testing::ExitedWithCode(255), "");
}

// --- faults -----------------------------------------------------------------------------

namespace {
// expected is a regular expression that is searched for in the child's stderr, so it may be just
// the start of the reported line.
struct FaultCase {
  const char *name;
  void (*fn)();
  const char *expected;
};
}  // namespace

TEST(FaultDeathTest, FaultsOnAThreadBecomeExceptionRecords) {
  SKIP_FAULTS_UNDER_ASAN();
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // For access violations p0 is the kind of access (0 read, 1 write, 8 execute) and p1 the
  // address: ReadLow gives 0 and 0x10, JumpToUnmapped 8 and 0x1000. The abort record is the one
  // marked noncontinuable, with flags 1.
  const FaultCase cases[] = {
      {"null write", WriteNull,
       "top code C0000005 flags 0 params 2 p0=0x1 p1=0 pc-matches=1 in-handler=1 context=" FULL_CONTEXT},
      {"low read", ReadLow, "top code C0000005 flags 0 params 2 p0=0 p1=0x10 pc-matches=1"},
      {"execute", JumpToUnmapped, "top code C0000005 flags 0 params 2 p0=0x8 p1=0x1000 pc-matches=1"},
      {"divide", DivideByZero, "top code C0000094 flags 0 params 0 pc-matches=1"},
      {"illegal", IllegalInstruction, "top code C000001D flags 0 params 0 pc-matches=1"},
      {"abort", Abort, "top code C0000409 flags 1 params 1 p0=0x7"},
  };
  for (const FaultCase &c : cases) {
    EXPECT_EXIT(
        {
          InstallStructuredExceptionHandling();
          SetUnhandledExceptionFilter(ReportAndExit);
          OnThread(c.fn);
        },
        testing::ExitedWithCode(7), c.expected)
        << c.name;
  }
}

TEST(FaultDeathTest, StackOverflowIsToldFromOtherFaults) {
  SKIP_FAULTS_UNDER_ASAN();
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        InstallStructuredExceptionHandling();
        SetUnhandledExceptionFilter(ReportAndExit);
        OnThread(Overflow, 256 * 1024);
      },
      testing::ExitedWithCode(7), "top code C00000FD flags 0 params 2 p0=0x1");
  // The main thread's stack grows on demand up to its limit; only try it
  // when that limit is a modest one.
  rlimit limit{};
  getrlimit(RLIMIT_STACK, &limit);
  // The limit is in bytes and the threshold is 64 MiB; an unlimited or larger stack ends the test
  // here, and the thread case above has already run.
  if (limit.rlim_cur == RLIM_INFINITY || limit.rlim_cur > 64u << 20) return;
  EXPECT_EXIT(
      {
        InstallStructuredExceptionHandling();
        SetUnhandledExceptionFilter(ReportAndExit);
        Overflow();
      },
      testing::ExitedWithCode(7), "top code C00000FD flags 0 params 2 p0=0x1");
}

// The expected end is the signal itself and not an exit code: passing the exception on, or having
// nobody to ask, leaves the signal its default action.
TEST(FaultDeathTest, WithNoGuardAndNoFilterTheSignalActsAsBefore) {
  SKIP_FAULTS_UNDER_ASAN();
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        InstallStructuredExceptionHandling();
        OnThread(WriteNull);
      },
      testing::KilledBySignal(SIGSEGV), "");
  EXPECT_EXIT(
      {
        InstallStructuredExceptionHandling();
        SetUnhandledExceptionFilter(Continue);
        std::abort();
      },
      testing::KilledBySignal(SIGABRT), "");
}

TEST(FaultDeathTest, AGuardTakesTheFaultBeforeTheFilter) {
  SKIP_FAULTS_UNDER_ASAN();
  EXPECT_EXIT(
      {
        InstallStructuredExceptionHandling();
        SetUnhandledExceptionFilter(ReportAndExit);
        EXCEPTION_RECORD seen{};
        // Twice: the landing restores the signal mask for the next fault.
        for (int i = 0; i < 2; ++i) {
          if (TryGuarded([](void *) { WriteNull(); }, nullptr, Execute, &seen)) _exit(1);
          if (seen.ExceptionCode != STATUS_ACCESS_VIOLATION) _exit(2);
        }
        // A scope that passes the fault on leaves it to the filter.
        ExceptionGuard passes(Continue);
        WriteNull();
      },
      testing::ExitedWithCode(7), "top code C0000005");
}

// --- the hand-over to a waiting thread ---------------------------------------------

namespace {
std::atomic<bool> g_waiterReady{false};

ULONG_PTR g_calleeReturn;
__attribute__((noinline)) void CrashingCallee() {
  // Where the call returns to, inside CrashingCaller. The walk must report this address for the
  // second frame.
  g_calleeReturn = reinterpret_cast<ULONG_PTR>(__builtin_return_address(0));
  *g_null = 1;
}
__attribute__((noinline)) void CrashingCaller() {
  CrashingCallee();
  g_sink = 1;  // keeps the call from being a tail call
}

// The handler thread: takes the crash, walks the crashed stack from its
// context, and says what it found.
void WaitAndWalk(bool crashItself) {
  // Set before the wait begins, so the crash may come first; the 5000 ms that HandOverAndExit
  // allows for taking it cover the gap.
  g_waiterReady = true;
  HANDED_CRASH crash;
  if (WaitForHandedCrash(&crash, 10000) != CRASH_WAIT_CRASH) _exit(3);
  if (crashItself) WriteNull();
  STACK_FRAME frames[32];
  const DWORD n = StackWalkFromContext(*crash.Pointers->ContextRecord, frames, 32);
  // -1 stays when no frame matches. The test wants the faulting instruction in frame 0 and the
  // caller's return address in frame 1.
  int callee = -1, caller = -1;
  for (DWORD i = 0; i < n; ++i) {
    if (frames[i].AddrPC == ContextPc(*crash.Pointers->ContextRecord)) callee = static_cast<int>(i);
    if (frames[i].AddrPC == g_calleeReturn) caller = static_cast<int>(i);
  }
  std::fprintf(stderr, "walked %u callee@%d caller@%d code %08X\n", static_cast<unsigned>(n), callee, caller,
               static_cast<unsigned>(crash.Pointers->ExceptionRecord->ExceptionCode));
  // Comes last: the crashed thread waits in HandOverCrash until this call, so its stack stays in
  // place for the walk, and afterwards it ends the process with _exit, which would cut off later
  // output.
  CompleteHandedCrash(crash, 42);
}

// Runs on the crashing thread. The first timeout bounds the wait for a taker, the second the wait
// for completion; result receives the value given to CompleteHandedCrash.
LONG HandOverAndExit(EXCEPTION_POINTERS *p) {
  LONG result = 0;
  const DWORD how = HandOverCrash(p, 5000, 5000, &result);
  char line[64];
  const int n = std::snprintf(line, sizeof line, "handed %u result %d\n", static_cast<unsigned>(how),
                              static_cast<int>(result));
  ssize_t ignored = write(STDERR_FILENO, line, static_cast<size_t>(n));
  (void)ignored;
  _exit(8);
}
}  // namespace

TEST(CrashHandoffDeathTest, TheWaitingThreadWalksTheCrashedStack) {
  SKIP_FAULTS_UNDER_ASAN();
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        InstallStructuredExceptionHandling();
        OpenCrashChannel();
        SetUnhandledExceptionFilter(HandOverAndExit);
        std::thread waiter([] { WaitAndWalk(false); });
        while (!g_waiterReady) std::this_thread::yield();
        OnThread(CrashingCaller);
        waiter.join();
      },
      testing::ExitedWithCode(8), "walked [0-9]+ callee@0 caller@1 code C0000005\n(.|\n)*handed 0 result 42");
}

TEST(CrashHandoffDeathTest, ACrashOnTheHandlerThreadEndsTheProcess) {
  SKIP_FAULTS_UNDER_ASAN();
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        InstallStructuredExceptionHandling();
        OpenCrashChannel();
        SetUnhandledExceptionFilter(HandOverAndExit);
        std::thread waiter([] {
          // The waiter is going to fault itself and is not started by OnThread, so it needs its
          // signal stack set up here.
          InstallThreadSignalStack();
          WaitAndWalk(true);
        });
        while (!g_waiterReady) std::this_thread::yield();
        OnThread(CrashingCaller);
        waiter.join();
      },
      testing::ExitedWithCode(255), "crash handler thread: exception 0xC0000005");
}

TEST(CrashHandoffNiti, EveryWaitIsBounded) {
  ASSERT_TRUE(OpenCrashChannel());
  EXCEPTION_RECORD record{};
  record.ExceptionCode = 0xE0000001u;
  CONTEXT context{};
  EXCEPTION_POINTERS pointers{&record, &context};
  LONG result = -1;

  // Nobody waits: the offer is withdrawn, and a waiter coming later never
  // sees it (its pointers may be gone by then).
  EXPECT_EQ(HandOverCrash(&pointers, 30, 30, &result), CRASH_NOT_TAKEN);
  HANDED_CRASH crash{};
  EXPECT_EQ(WaitForHandedCrash(&crash, 30), CRASH_WAIT_TIMEOUT);

  // Taken but never completed.
  std::atomic<bool> taken{false};
  std::thread slow([&] {
    HANDED_CRASH c{};
    if (WaitForHandedCrash(&c, 5000) == CRASH_WAIT_CRASH) taken = true;
  });
  EXPECT_EQ(HandOverCrash(&pointers, 5000, 30, &result), CRASH_NOT_FINISHED);
  slow.join();
  EXPECT_TRUE(taken);

  // Completed: the result comes back, and the late completion of the one
  // before is not mistaken for it.
  std::thread fine([&] {
    HANDED_CRASH c{};
    if (WaitForHandedCrash(&c, 5000) == CRASH_WAIT_CRASH) {
      // The sequence number tells hand-overs apart. The outdated one is completed first with 1, so
      // accepting it would show as a result of 1 instead of 42.
      CompleteHandedCrash(HANDED_CRASH{c.Pointers, c.ThreadId, c.Sequence - 1}, 1);
      CompleteHandedCrash(c, c.Pointers->ExceptionRecord->ExceptionCode == 0xE0000001u ? 42 : 0);
    }
  });
  EXPECT_EQ(HandOverCrash(&pointers, 5000, 5000, &result), CRASH_HANDED);
  EXPECT_EQ(result, 42);
  fine.join();

  // StopCrashWait may run before this thread has begun to wait, so the stop must also hold for a
  // wait that starts afterwards.
  std::thread stopped([] {
    HANDED_CRASH c{};
    EXPECT_EQ(WaitForHandedCrash(&c, 5000), CRASH_WAIT_STOPPED);
  });
  StopCrashWait();
  stopped.join();
}

TEST(FaultDeathTest, AFaultInsideAFilterGoesOnlyToScopesOpenedThere) {
  SKIP_FAULTS_UNDER_ASAN();
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        InstallStructuredExceptionHandling();
        SetUnhandledExceptionFilter([](EXCEPTION_POINTERS *) -> LONG {
          // What a report written on the crashing thread does: a walk that
          // meets bad memory stops there.
          EXCEPTION_RECORD seen{};
          // This scope is opened inside the filter, so it does take the nested fault: the body is
          // abandoned and ran is 0.
          const BOOL ran = TryGuarded([](void *) { ReadLow(); }, nullptr, Execute, &seen);
          std::fprintf(stderr, "inner ran=%d code %08X\n", ran, static_cast<unsigned>(seen.ExceptionCode));
          // No scope opened in the filter is left by now, so this fault ends the process with 255;
          // the _exit(1) below is reached only if the write does not fault.
          WriteNull();
          _exit(1);
        });
        // This scope was open before the crash: the nested fault passes it by.
        ExceptionGuard outer(Continue);
        DivideByZero();
      },
      testing::ExitedWithCode(255), "inner ran=0 code C0000005\n(.|\n)*nested exception 0xC0000005");
}
