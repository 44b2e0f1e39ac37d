/*
 * Checks the basic Win32 calls of the platform layer: the last error of each thread, the
 * translation of errno values, private heaps and structured exceptions. The exception tests run in
 * a child process, since raising ends it; the parent can judge only the exit code and what was
 * written to stderr.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <thread>

#include "platform/heap.h"
#include "platform/seh.h"
#include "platform/win32.h"

TEST(LastErrorNiti, IsPerThread) {
  SetLastError(ERROR_ACCESS_DENIED);
  // Starts at 1, so reading 0 proves that the new thread has a value of its own.
  DWORD other = 1;
  std::thread([&] { other = GetLastError(); }).join();
  EXPECT_EQ(other, ERROR_SUCCESS);
  EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
}

TEST(LastErrorNiti, ErrnoMapsToWin32Numbers) {
  struct {
    int err;
    DWORD win32;
  } cases[] = {{0, 0},      {ENOENT, 2},   {ENOTDIR, 3}, {EMFILE, 4},  {EACCES, 5},        {EBADF, 6},
               {ENOMEM, 8}, {EEXIST, 183}, {EINVAL, 87}, {ENOSPC, 39}, {ENAMETOOLONG, 123}};
  for (auto c : cases) EXPECT_EQ(Win32ErrorFromErrno(c.err), c.win32) << c.err;
  EXPECT_EQ(SetLastErrorFromErrno(ENOENT), 2u);
  EXPECT_EQ(GetLastError(), 2u);
  EXPECT_EQ(WsaErrorFromErrno(ECONNREFUSED), WSAECONNREFUSED);
  EXPECT_EQ(WsaErrorFromErrno(ENOTSOCK), WSAENOTSOCK);
  // 10038 is WSAENOTSOCK: a bad descriptor and one that is no socket give the same number.
  EXPECT_EQ(WsaErrorFromErrno(EBADF), 10038u);
}

TEST(Heap, BlocksKeepTheirRequestedSize) {
  HANDLE h = HeapCreate(0, 0, 0);
  ASSERT_NE(h, nullptr);
  auto *p = static_cast<char *>(HeapAlloc(h, HEAP_ZERO_MEMORY, 10));
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(HeapSize(h, 0, p), 10u);
  for (int i = 0; i < 10; ++i) EXPECT_EQ(p[i], 0);
  p = static_cast<char *>(HeapReAlloc(h, HEAP_ZERO_MEMORY, p, 1000));
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(HeapSize(h, 0, p), 1000u);
  // The bytes gained by growing must be zero too, not only those of the first allocation.
  EXPECT_EQ(p[999], 0);
  // The result is not stored in p: a refused resize leaves the old block valid, and it is freed
  // next.
  EXPECT_EQ(HeapReAlloc(h, HEAP_REALLOC_IN_PLACE_ONLY, p, 2000), nullptr);
  EXPECT_TRUE(HeapFree(h, 0, p));
  EXPECT_TRUE(HeapFree(h, 0, nullptr));
  EXPECT_EQ(HeapAlloc(h, 0, SIZE_MAX / 2), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_NOT_ENOUGH_MEMORY);
  EXPECT_TRUE(HeapDestroy(h));
}

TEST(Heap, InjectedCreationFailure) {
  // The count of 1 is used up by the first HeapCreate, so the second one works again.
  FailNextHeapCreations(1);
  EXPECT_EQ(HeapCreate(0, 0, 0), nullptr);
  HANDLE h = HeapCreate(0, 0, 0);
  EXPECT_NE(h, nullptr);
  HeapDestroy(h);
}

TEST(StructuredExceptionDeathTest, UnhandledExceptionEndsTheProcessWith255) {
  EXPECT_EXIT(RaiseException(STATUS_NO_MEMORY, EXCEPTION_NONCONTINUABLE, 0, nullptr),
              testing::ExitedWithCode(255), "0xC0000017");
}

namespace {
DWORD g_seen;
void Record(const EXCEPTION_RECORD &r) {
  g_seen = r.ExceptionCode;
  std::fprintf(stderr, "dispatcher saw 0x%08X flags %u\n", static_cast<unsigned>(r.ExceptionCode),
               static_cast<unsigned>(r.ExceptionFlags));
  // 7 tells this path from the 255 of an unhandled exception.
  _exit(7);
}
}  // namespace

TEST(StructuredExceptionDeathTest, InstalledDispatcherReceivesTheRecord) {
  EXPECT_EXIT(
      {
        SetExceptionDispatcher(Record);
        RaiseException(0xE0000001u, EXCEPTION_NONCONTINUABLE, 0, nullptr);
      },
      testing::ExitedWithCode(7), "dispatcher saw 0xE0000001 flags 1");
}
