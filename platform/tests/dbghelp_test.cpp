/*
 * Checks stack walks, module lists, symbol lookup and guarded memory reads, using the test program
 * itself as the known subject. Outer calls Inner, which walks its own stack into globals; both
 * note their return addresses there, so a test calls Outer first and then looks for those
 * addresses in the frames. The guarded reads run twice, once for each way of reading. The last
 * test runs in a child process, because it installs fault handlers and leaves by _exit.
 */
#include <gtest/gtest.h>

#include <sys/mman.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform/dbghelp.h"

namespace {

// Written by Outer and Inner and read by the tests afterwards; another call of Outer overwrites
// them.
ULONG_PTR g_innerReturn, g_outerReturn;
STACK_FRAME g_frames[64];
DWORD g_frameCount;

// Must stay a frame of its own: inlined, it would record its caller's return address. The address
// noted here lies in Outer, so it equals the AddrPC that a walk gives for Outer's frame.
__attribute__((noinline)) void Inner() {
  g_innerReturn = reinterpret_cast<ULONG_PTR>(__builtin_return_address(0));
  CONTEXT context;
  RtlCaptureContext(&context);
  g_frameCount = StackWalkFromContext(context, g_frames, 64);
}

// The barrier after the call keeps work to do on return. Without it the compiler could jump to
// Inner, and Outer's frame would be missing from the walk.
__attribute__((noinline)) void Outer() {
  g_outerReturn = reinterpret_cast<ULONG_PTR>(__builtin_return_address(0));
  Inner();
  asm volatile("" ::: "memory");  // no tail call
}

std::string ProgramPath() {
  char path[PATH_MAX];
  // readlink writes no terminator, so the string is built from the returned length; a failure
  // gives an empty string.
  const ssize_t n = readlink("/proc/self/exe", path, sizeof path);
  return n > 0 ? std::string(path, static_cast<size_t>(n)) : std::string();
}

}  // namespace

TEST(StackWalk, ShowsTheCallersFramesInOrder) {
  Outer();
  ASSERT_GE(g_frameCount, 3u);
  int inner = -1, outer = -1;
  for (DWORD i = 0; i < g_frameCount; ++i) {
    // The check for a negative index keeps the first match, should an address turn up again
    // further out.
    if (g_frames[i].AddrPC == g_innerReturn && inner < 0) inner = static_cast<int>(i);
    if (g_frames[i].AddrPC == g_outerReturn && outer < 0) outer = static_cast<int>(i);
  }
  // Frame 0 is Inner itself, then Outer at Inner's return, then this test.
  EXPECT_EQ(inner, 1);
  EXPECT_EQ(outer, 2);
  for (DWORD i = 0; i + 1 < g_frameCount; ++i) {
    // Neighbouring frames must fit together: the return address of one is the pc of the next, and
    // the upper end of one is the lower end of the next. The stack grows down, so AddrStack lies
    // below AddrFrame.
    EXPECT_EQ(g_frames[i].AddrReturn, g_frames[i + 1].AddrPC) << i;
    EXPECT_EQ(g_frames[i].AddrFrame, g_frames[i + 1].AddrStack) << i;
    EXPECT_LT(g_frames[i].AddrStack, g_frames[i].AddrFrame) << i;
  }
  // A zero return address marks the outermost frame, so the walk reached the end and was not cut
  // by the 64 entries.
  EXPECT_EQ(g_frames[g_frameCount - 1].AddrReturn, 0u);
}

TEST(StackWalk, StopsAtTheRoomGiven) {
  Outer();
  // This count comes from the walk inside Inner. It is needed to show below that there were more
  // than two frames to find, so that the limit did the cutting.
  const DWORD all = g_frameCount;
  STACK_FRAME two[2];
  CONTEXT context;
  RtlCaptureContext(&context);
  ASSERT_EQ(StackWalkFromContext(context, two, 2), 2u);
  // The last frame kept still knows its caller.
  EXPECT_NE(two[1].AddrReturn, 0u);
  EXPECT_GT(all, 2u);
  // With no room nothing is stored and the count is zero.
  EXPECT_EQ(StackWalkFromContext(context, two, 0), 0u);
}

TEST(Modules, TheListNamesTheProgramFirstAndHoldsItsCode) {
  struct Seen {
    std::vector<std::string> paths;
    std::vector<LOADED_MODULE> modules;
  } seen;
  // The lambda captures nothing and gets its state through the data pointer. Returning TRUE asks
  // for the next module.
  EnumerateLoadedModules(
      [](const LOADED_MODULE &m, void *data) -> BOOL {
        auto *s = static_cast<Seen *>(data);
        s->paths.emplace_back(m.Path);
        s->modules.push_back(m);
        return TRUE;
      },
      &seen);
  ASSERT_FALSE(seen.paths.empty());
  EXPECT_EQ(seen.paths[0], ProgramPath());
  const ULONG_PTR code = reinterpret_cast<ULONG_PTR>(&Outer);
  // The module covers Base up to, but not including, Base + Size.
  EXPECT_GE(code, seen.modules[0].Base);
  EXPECT_LT(code, seen.modules[0].Base + seen.modules[0].Size);
  bool libc = false;
  // A search within the path, as the file name usually goes on with a version, as in libc.so.6.
  for (const std::string &p : seen.paths) libc = libc || p.find("libc.so") != std::string::npos;
  EXPECT_TRUE(libc);

  ULONG_PTR base = 0;
  SIZE_T size = 0;
  char path[PATH_MAX];
  ASSERT_TRUE(ModuleFromAddress(code, &base, &size, path, sizeof path));
  EXPECT_EQ(base, seen.modules[0].Base);
  EXPECT_EQ(size, seen.modules[0].Size);
  EXPECT_EQ(path, ProgramPath());
  char cut[4];
  // Base and size may be null when not wanted. A path too long for the buffer is cut and the call
  // still succeeds: four bytes hold three characters and the terminator.
  ASSERT_TRUE(ModuleFromAddress(code, nullptr, nullptr, cut, sizeof cut));
  EXPECT_EQ(std::string(cut), ProgramPath().substr(0, 3));
  EXPECT_FALSE(ModuleFromAddress(0x10, &base, &size, path, sizeof path));

  // Stopping early stops the walk.
  int calls = 0;
  // The first call raises the count to 1, and 1 == 0 is FALSE, so the callback asks to stop at
  // once.
  EnumerateLoadedModules([](const LOADED_MODULE &, void *n) -> BOOL { return ++*static_cast<int *>(n) == 0; },
                         &calls);
  EXPECT_EQ(calls, 1);
}

TEST(Modules, CodeAddressesAndSymbols) {
  int local = 0;
  static int data = 0;
  // A good code address must be executable: the stack variable and the static one are both
  // readable, yet count as bad.
  EXPECT_FALSE(IsBadCodePtr(reinterpret_cast<ULONG_PTR>(&Outer)));
  EXPECT_TRUE(IsBadCodePtr(reinterpret_cast<ULONG_PTR>(&local)));
  EXPECT_TRUE(IsBadCodePtr(reinterpret_cast<ULONG_PTR>(&data)));
  EXPECT_TRUE(IsBadCodePtr(0));

  char name[64];
  ULONG_PTR displacement = 0;
  const ULONG_PTR getpidAddress = reinterpret_cast<ULONG_PTR>(&getpid);
  // One byte past the start must give a displacement of 1. The name is searched, not compared,
  // because the library may list the function under an alias with a prefix.
  ASSERT_TRUE(SymbolFromAddress(getpidAddress + 1, name, sizeof name, &displacement));
  EXPECT_NE(std::strstr(name, "getpid"), nullptr) << name;
  EXPECT_EQ(displacement, 1u);
  EXPECT_FALSE(SymbolFromAddress(0x10, name, sizeof name, &displacement));
}

// Runs its tests with the fallback off and on. TearDown switches it off again, so the forced mode
// does not reach later tests.
class SafeRead : public testing::TestWithParam<bool> {
 protected:
  void SetUp() override { ForceSafeReadFallback(GetParam()); }
  void TearDown() override { ForceSafeReadFallback(false); }
};

TEST_P(SafeRead, UnreadableMemoryEndsTheCopyWithoutAFault) {
  const size_t page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
  // Two pages in one mapping, the second made inaccessible, put the edge of readable memory at a
  // known address.
  auto *area = static_cast<unsigned char *>(
      mmap(nullptr, 2 * page, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0));
  ASSERT_NE(area, MAP_FAILED);
  // Neighbouring bytes differ, so a copy taken from the wrong offset shows in the comparison.
  for (size_t i = 0; i < page; ++i) area[i] = static_cast<unsigned char>(i * 7);
  ASSERT_EQ(mprotect(area + page, page, PROT_NONE), 0);

  unsigned char buffer[64];
  SIZE_T copied = 99;
  const ULONG_PTR start = reinterpret_cast<ULONG_PTR>(area);
  EXPECT_TRUE(ReadMemorySafely(start + 8, buffer, 32, &copied));
  EXPECT_EQ(copied, 32u);
  EXPECT_EQ(std::memcmp(buffer, area + 8, 32), 0);
  // Across into the inaccessible page: what lies before it comes.
  EXPECT_FALSE(ReadMemorySafely(start + page - 16, buffer, 64, &copied));
  // A partial copy returns FALSE, but the count still says how much of the buffer is filled: 16 of
  // the 64 bytes asked for.
  EXPECT_EQ(copied, 16u);
  EXPECT_EQ(std::memcmp(buffer, area + page - 16, 16), 0);
  EXPECT_FALSE(ReadMemorySafely(start + page, buffer, 8, &copied));
  EXPECT_EQ(copied, 0u);
  munmap(area, 2 * page);
  // Unmapped now, and the null page.
  EXPECT_FALSE(ReadMemorySafely(start, buffer, 8, &copied));
  EXPECT_EQ(copied, 0u);
  // The count pointer may be null.
  EXPECT_FALSE(ReadMemorySafely(0, buffer, 8, nullptr));
}

INSTANTIATE_TEST_SUITE_P(BothWays, SafeRead, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool> &i) {
                           // The suffix names the way of reading, so a failure shows which one
                           // broke; gtest does not take spaces or punctuation here.
                           return i.param ? std::string("ThroughPipe") : std::string("ProcessVmReadv");
                         });

// A walk over a wrecked stack must end, not fault. It installs the fault
// handlers, which take the faults away from AddressSanitizer: skipped in the
// sanitizer build.
TEST(StackWalkDeathTest, AWreckedStackEndsTheWalk) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "fault signals belong to AddressSanitizer here";
#endif
  // Stack and frame pointers both lead into an unreadable page. Frame 0 needs just the pc from the
  // context, so one frame is expected, with that pc; finding its caller needs the bad memory and
  // ends the walk. A fault that killed the child would fail the exit code check.
  EXPECT_EXIT(
      {
        InstallStructuredExceptionHandling();
        CONTEXT context;
        RtlCaptureContext(&context);
        // Mapped but unreadable: an address check that only asks whether
        // the page exists lets the read through to a fault.
        const size_t page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
        void *none = mmap(nullptr, page, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        const ULONG_PTR bad = reinterpret_cast<ULONG_PTR>(none) + 64;
#if defined(__x86_64__)
        context.Rsp = context.Rbp = bad;
#elif defined(__aarch64__)
        context.Sp = context.X[29] = bad;
#endif
        STACK_FRAME frames[16];
        const DWORD n = StackWalkFromContext(context, frames, 16);
        std::fprintf(stderr, "walked %u pc-ok=%d\n", static_cast<unsigned>(n),
                     n > 0 && frames[0].AddrPC == ContextPc(context));
        _exit(0);
      },
      testing::ExitedWithCode(0), "walked 1 pc-ok=1");
}
