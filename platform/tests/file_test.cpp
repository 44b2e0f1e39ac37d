/*
 * Checks Win32 file calls on top of POSIX files: error numbers, positions, locks, times, final
 * paths, permissions and share modes. The fixture gives a test its own temporary folder and short
 * forms of CreateFileW. For share modes between processes, OtherProcess starts a helper that opens
 * the same file, reports its error through a pipe and keeps the file until the object is
 * destroyed. A check of GetLastError comes right after the failing call, since later calls may
 * change it.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "platform/codepage.h"
#include "platform/file.h"
#include "platform/kernel.h"
#include "testsupport/temp_folder.h"

namespace {

class FileTest : public testing::Test {
 protected:
  std::u16string Path(const std::string &name) { return Utf8ToUtf16(dir + "/" + name); }
  // Shares reading and writing, so tests about other things can open a file twice without a
  // sharing violation.
  HANDLE Open(const std::string &name, DWORD access, DWORD disposition) {
    return CreateFileW(Path(name).c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, disposition,
                       0, nullptr);
  }
  // Here the share mode comes before the disposition. Both are DWORDs, so swapped arguments would
  // compile.
  HANDLE Open(const std::string &name, DWORD access, DWORD share, DWORD disposition) {
    return CreateFileW(Path(name).c_str(), access, share, nullptr, disposition, 0, nullptr);
  }
  // Must be declared before dir, which is initialised from it.
  oratel_test::TempFolder folder_{"oratel-file"};
  std::string dir = folder_.Path();
};

// The share-mode tests that start threads.
class FileShareNiti : public FileTest {};

// C linkage makes this the C library's variable, although the declaration stands in an unnamed
// namespace.
extern "C" char **environ;

// The helper program holding a file open in another process.
class OtherProcess {
 public:
  // Returns once the helper has written the result of its open, so from then on the file is either
  // held or refused and error says which.
  OtherProcess(const std::string &path, DWORD access, DWORD share) {
    int in[2], out[2];
    // Close-on-exec: the helper must hold no end but its own two.
    EXPECT_EQ(pipe2(in, O_CLOEXEC), 0);
    EXPECT_EQ(pipe2(out, O_CLOEXEC), 0);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The copies made by dup2 do not inherit close-on-exec, so descriptors 0 and 1 survive into
    // the helper while the original pipe ends close.
    posix_spawn_file_actions_adddup2(&actions, in[0], 0);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    char a[16], s[16];
    // Passed in hex without a prefix: GENERIC_READ goes over as 80000000.
    std::snprintf(a, sizeof a, "%x", access);
    std::snprintf(s, sizeof s, "%x", share);
    std::vector<std::string> args = {KERNEL_HELPER, "open", path, a, s};
    std::vector<char *> argv;
    // The pointers lead into the strings of args, which must stay unchanged until the spawn.
    for (auto &x : args) argv.push_back(x.data());
    argv.push_back(nullptr);
    EXPECT_EQ(posix_spawn(&pid_, KERNEL_HELPER, &actions, nullptr, argv.data(), environ), 0);
    posix_spawn_file_actions_destroy(&actions);
    // The helper's ends are closed here as well. With out[1] still open, the read below would
    // never see the end of the pipe if the helper died, and would hang.
    close(in[0]);
    close(out[1]);
    stdin_ = in[1];
    result_ = fdopen(out[0], "r");
    // Stays at 999 when the helper reports nothing, so that case cannot pass for the 0 of a
    // successful open.
    unsigned e = 999;
    EXPECT_EQ(std::fscanf(result_, "%u", &e), 1);
    error = e;
  }
  ~OtherProcess() {
    close(stdin_);  // the helper closes the file and ends
    int status = 0;
    // Waiting for the helper to end means its hold on the file is gone once the destructor
    // returns, and the next open in a test does not meet it.
    waitpid(pid_, &status, 0);
    std::fclose(result_);
  }
  DWORD error;  // of its open; 0 when it holds the file

 private:
  pid_t pid_ = 0;
  int stdin_ = -1;
  FILE *result_ = nullptr;
};

}  // namespace

TEST_F(FileTest, OpenErrorsUseWin32Numbers) {
  EXPECT_EQ(Open("missing", GENERIC_READ, OPEN_EXISTING), INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
  // POSIX reports ENOENT for both a missing file and a missing folder, while Win32 has a number
  // for each.
  EXPECT_EQ(Open("no/such/folder", GENERIC_READ, OPEN_EXISTING), INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), ERROR_PATH_NOT_FOUND);
  HANDLE h = Open("a", GENERIC_WRITE, CREATE_NEW);
  ASSERT_NE(h, INVALID_HANDLE_VALUE);
  EXPECT_TRUE(CloseFileHandle(h));
  EXPECT_EQ(Open("a", GENERIC_WRITE, CREATE_NEW), INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), ERROR_FILE_EXISTS);
  h = Open("a", GENERIC_WRITE, CREATE_ALWAYS);
  EXPECT_EQ(GetLastError(), ERROR_ALREADY_EXISTS);  // success that notes the file was there
  CloseFileHandle(h);
  EXPECT_EQ(CreateFileW(Path("").c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr),
            INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);  // a folder without backup semantics
  // h was closed above; a closed handle must be refused, not closed twice.
  EXPECT_FALSE(CloseFileHandle(h));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
}

TEST_F(FileTest, ReadWriteSeekTruncate) {
  HANDLE h = Open("f", GENERIC_READ | GENERIC_WRITE, CREATE_ALWAYS);
  ASSERT_NE(h, INVALID_HANDLE_VALUE);
  DWORD n = 0;
  EXPECT_TRUE(WriteFile(h, "0123456789", 10, &n, nullptr));
  EXPECT_EQ(n, 10u);
  LONGLONG pos = -1, size = -1;
  EXPECT_TRUE(SetFilePointerEx(h, 4, &pos, FILE_BEGIN));
  EXPECT_EQ(pos, 4);
  char buf[16];
  EXPECT_TRUE(ReadFile(h, buf, 16, &n, nullptr));
  // From position 4 of 10 bytes, a read of 16 gets the 6 that are left and succeeds.
  EXPECT_EQ(n, 6u);
  EXPECT_TRUE(ReadFile(h, buf, 16, &n, nullptr));
  EXPECT_EQ(n, 0u);  // the end of the file is a successful read of nothing
  // The position is 10, so moving by -20 would land before the start of the file.
  EXPECT_FALSE(SetFilePointerEx(h, -20, &pos, FILE_CURRENT));
  SetFilePointerEx(h, 3, nullptr, FILE_BEGIN);
  // Cuts the file at the current position, so the size becomes 3.
  EXPECT_TRUE(SetEndOfFile(h));
  EXPECT_TRUE(GetFileSizeEx(h, &size));
  EXPECT_EQ(size, 3);
  // Back to the start so that there are 3 bytes to deliver; at the end of the file the bad buffer
  // might never be touched.
  SetFilePointerEx(h, 0, nullptr, FILE_BEGIN);
  EXPECT_FALSE(ReadFile(h, reinterpret_cast<void *>(8), 3, &n, nullptr));
  EXPECT_EQ(GetLastError(), ERROR_NOACCESS);  // an unreadable buffer
  EXPECT_TRUE(FlushFileBuffers(h));
  EXPECT_EQ(GetFileType(h), FILE_TYPE_DISK);
  CloseFileHandle(h);
}

// Handles conflict even within one process, which classic POSIX record locks, owned by the
// process, would not give. The first lock covers bytes 10 to 14, so byte 12 is refused to b and
// byte 15 is free. Once a unlocks, b gets byte 12 as well.
TEST_F(FileTest, LocksConflictBetweenHandles) {
  HANDLE a = Open("l", GENERIC_READ | GENERIC_WRITE, CREATE_ALWAYS);
  HANDLE b = Open("l", GENERIC_READ | GENERIC_WRITE, OPEN_EXISTING);
  EXPECT_TRUE(LockFile(a, 10, 0, 5, 0));
  EXPECT_FALSE(LockFile(b, 12, 0, 1, 0));
  EXPECT_EQ(GetLastError(), ERROR_LOCK_VIOLATION);
  EXPECT_TRUE(LockFile(b, 15, 0, 1, 0));
  EXPECT_TRUE(UnlockFile(a, 10, 0, 5, 0));
  EXPECT_TRUE(LockFile(b, 12, 0, 1, 0));
  CloseFileHandle(a);
  CloseFileHandle(b);
}

TEST_F(FileTest, TimesAndAttributes) {
  HANDLE h = Open("t", GENERIC_READ | GENERIC_WRITE, CREATE_ALWAYS);
  FILETIME write{}, access{};
  EXPECT_TRUE(GetFileTime(h, nullptr, &access, &write));
  // 2020-01-01 00:00:00 UTC in 100 ns units since 1601.
  uint64_t t = 132223104000000000ULL;
  // The 64-bit time is split into halves, low part first; the cast drops the upper bits.
  FILETIME nov{static_cast<DWORD>(t), static_cast<DWORD>(t >> 32)};
  EXPECT_TRUE(SetFileTime(h, nullptr, nullptr, &nov));
  // The first time is the creation time, which cannot be set here. The call fails as not supported
  // instead of ignoring it.
  EXPECT_FALSE(SetFileTime(h, &nov, nullptr, nullptr));
  EXPECT_EQ(GetLastError(), ERROR_NOT_SUPPORTED);
  EXPECT_TRUE(GetFileTime(h, nullptr, nullptr, &write));
  EXPECT_EQ((uint64_t(write.dwHighDateTime) << 32) | write.dwLowDateTime, t);
  DWORD w;
  // Written after the time was compared, because a write moves the last write time.
  WriteFile(h, "abc", 3, &w, nullptr);
  BY_HANDLE_FILE_INFORMATION info;
  EXPECT_TRUE(GetFileInformationByHandle(h, &info));
  EXPECT_EQ(info.nFileSizeLow, 3u);
  CloseFileHandle(h);

  WIN32_FILE_ATTRIBUTE_DATA d;
  EXPECT_TRUE(GetFileAttributesExW(Path("t").c_str(), GetFileExInfoStandard, &d));
  EXPECT_EQ(d.nFileSizeLow, 3u);
  EXPECT_EQ(d.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY, 0u);
  EXPECT_TRUE(SetFileAttributesW(Path("t").c_str(), FILE_ATTRIBUTE_READONLY));
  EXPECT_TRUE(GetFileAttributesW(Path("t").c_str()) & FILE_ATTRIBUTE_READONLY);
  // Setting the normal attribute clears read-only again.
  EXPECT_TRUE(SetFileAttributesW(Path("t").c_str(), FILE_ATTRIBUTE_NORMAL));
  EXPECT_FALSE(GetFileAttributesW(Path("t").c_str()) & FILE_ATTRIBUTE_READONLY);
  EXPECT_TRUE(GetFileAttributesW(Path("").c_str()) & FILE_ATTRIBUTE_DIRECTORY);
  EXPECT_EQ(GetFileAttributesW(Path("none").c_str()), INVALID_FILE_ATTRIBUTES);
  EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
}

TEST(StdHandles, AreFilesThatNeverClose) {
  HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
  EXPECT_EQ(FileDescriptor(out), 1);
  // Closing reports success but leaves descriptor 1 open, so the process keeps its output.
  EXPECT_TRUE(CloseFileHandle(out));
  EXPECT_EQ(FileDescriptor(GetStdHandle(STD_OUTPUT_HANDLE)), 1);
}

TEST_F(FileTest, DuplicatedHandlesShareTheOpenFile) {
  HANDLE a = Open("d", GENERIC_READ | GENERIC_WRITE, CREATE_ALWAYS);
  HANDLE b = nullptr;
  ASSERT_TRUE(
      DuplicateHandle(GetCurrentProcess(), a, GetCurrentProcess(), &b, 0, FALSE, DUPLICATE_SAME_ACCESS));
  ASSERT_NE(b, a);
  DWORD n;
  EXPECT_TRUE(WriteFile(a, "abc", 3, &n, nullptr));
  // Closing the first handle must leave the file open for b.
  EXPECT_TRUE(CloseHandle(a));
  LONGLONG pos = -1;
  EXPECT_TRUE(SetFilePointerEx(b, 0, &pos, FILE_CURRENT));
  EXPECT_EQ(pos, 3);  // the position belongs to the open file
  EXPECT_TRUE(CloseHandle(b));
}

namespace {

TEST_F(FileTest, FinalPathsResolveLinksAndDots) {
  HANDLE h = Open("real", GENERIC_WRITE, CREATE_NEW);
  ASSERT_NE(h, INVALID_HANDLE_VALUE);
  CloseHandle(h);
  ASSERT_EQ(symlink((dir + "/real").c_str(), (dir + "/link").c_str()), 0);
  ASSERT_EQ(mkdir((dir + "/x").c_str(), 0700), 0);
  // The temporary folder may itself lie behind a link, so the expected path is built from its
  // resolved form.
  char canonical[4096];
  ASSERT_NE(realpath(dir.c_str(), canonical), nullptr);
  const std::u16string expected = Utf8ToUtf16(std::string(canonical) + "/real");

  WCHAR out[4096];
  for (const char *name : {"real", "link", "./x/../link"}) {
    // On success the length leaves out the terminator, unlike the size returned below for a short
    // buffer.
    const DWORD n = GetFinalPathNameW(Path(name).c_str(), out, 4096);
    EXPECT_EQ(std::u16string(out, n), expected) << name;
  }
  // Too small a buffer asks for the size with the terminator.
  EXPECT_EQ(GetFinalPathNameW(Path("link").c_str(), out, 3), expected.size() + 1);
  EXPECT_EQ(GetFinalPathNameW(Path("link").c_str(), nullptr, 0), expected.size() + 1);
  // Clears the old error, so the number checked next must come from this call.
  SetLastError(0);
  EXPECT_EQ(GetFinalPathNameW(Path("missing").c_str(), out, 4096), 0u);
  EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(GetFinalPathNameW(Path("missing/deeper").c_str(), out, 4096), 0u);
  EXPECT_EQ(GetLastError(), ERROR_PATH_NOT_FOUND);
}

TEST_F(FileTest, AFileRestrictedToItsOwner) {
  HANDLE h = Open("own", GENERIC_WRITE, CREATE_NEW);
  ASSERT_NE(h, INVALID_HANDLE_VALUE);
  EXPECT_TRUE(RestrictFileToOwner(h));
  struct stat st;
  ASSERT_EQ(stat((dir + "/own").c_str(), &st), 0);
  // The mask keeps the permission bits and drops the file type: read and write for the owner,
  // nothing for others.
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  CloseHandle(h);
  EXPECT_FALSE(RestrictFileToOwner(h));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
}

}  // namespace
// Access through a handle opened without it is refused as access denied.
TEST_F(FileTest, AccessTheHandleLacksIsDenied) {
  HANDLE w = Open("a", GENERIC_WRITE, CREATE_ALWAYS);
  ASSERT_NE(w, INVALID_HANDLE_VALUE);
  HANDLE r = Open("a", GENERIC_READ, OPEN_EXISTING);
  ASSERT_NE(r, INVALID_HANDLE_VALUE);
  // Opened with no access at all: a valid handle that can neither read nor write.
  HANDLE none = Open("a", 0, OPEN_EXISTING);
  ASSERT_NE(none, INVALID_HANDLE_VALUE);
  // Starts at 7 to show that a refused read sets the count to 0.
  DWORD n = 7;
  char buf[4];
  EXPECT_FALSE(ReadFile(w, buf, sizeof buf, &n, nullptr));
  EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
  EXPECT_EQ(n, 0u);
  for (HANDLE h : {r, none}) {
    EXPECT_FALSE(WriteFile(h, "x", 1, &n, nullptr));
    EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
    EXPECT_FALSE(SetEndOfFile(h));
    EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
  }
  EXPECT_FALSE(ReadFile(none, buf, sizeof buf, &n, nullptr));
  EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
  // The refusals left the handles usable. r has its own position, still 0, so it reads the two
  // bytes just written through w.
  EXPECT_TRUE(WriteFile(w, "ok", 2, &n, nullptr));
  EXPECT_TRUE(ReadFile(r, buf, sizeof buf, &n, nullptr));
  EXPECT_EQ(std::string(buf, n), "ok");
  for (HANDLE h : {w, r, none}) CloseFileHandle(h);
}

// An open fails with ERROR_SHARING_VIOLATION when an open handle does not
// share the access it asks for, or when its own share mode leaves out the
// access of an open handle; handles without read or write access count for
// nothing. The same holds between processes.
TEST_F(FileTest, ShareModesDecideWhoMayOpen) {
  const DWORD R = GENERIC_READ, W = GENERIC_WRITE, SR = FILE_SHARE_READ, SW = FILE_SHARE_WRITE;
  // A row gives access and share mode of the first open, then of the second. In the third row the
  // first handle shares reading alone, so a writer is refused. In the fifth the first handle
  // writes and shares everything, but the second does not share writing and is refused itself.
  struct {
    DWORD access1, share1, access2, share2;
    bool second;  // the second open succeeds
  } cases[] = {
      {R, SR, R, SR, true},
      {R, SR, R, SR | SW, true},
      {R, SR, W, SR | SW, false},
      {R, SR | SW, W, SR, true},
      {W, SR | SW, R, SR, false},
      {W, SW, W, SW, true},
      {R | W, SR | SW, R | W, SR | SW, true},
      {R | W, SR, R, SR, false},
      {R, 0, R, SR | SW, false},
      {R, SR | SW, R, 0, false},
      {0, 0, R | W, 0, true},
      {R | W, 0, 0, 0, true},
      {W, SR, R, SR | SW, true},
      {W, SR, R, SR, false},
  };
  {
    // Creates the file once; the cases then use OPEN_EXISTING and do not depend on creation.
    HANDLE h = Open("s", W, CREATE_ALWAYS);
    CloseFileHandle(h);
  }
  for (auto &k : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << k.access1 << "/" << k.share1 << " then " << k.access2
                                    << "/" << k.share2);
    HANDLE first = Open("s", k.access1, k.share1, OPEN_EXISTING);
    ASSERT_NE(first, INVALID_HANDLE_VALUE);
    HANDLE second = Open("s", k.access2, k.share2, OPEN_EXISTING);
    EXPECT_EQ(second != INVALID_HANDLE_VALUE, k.second);
    if (second == INVALID_HANDLE_VALUE) {
      EXPECT_EQ(GetLastError(), ERROR_SHARING_VIOLATION);
    } else {
      CloseFileHandle(second);
    }
    {
      // The second handle of this process is closed by now, so the helper meets the first one
      // alone and must get the same answer.
      OtherProcess other(dir + "/s", k.access2, k.share2);
      EXPECT_EQ(other.error, k.second ? 0u : ERROR_SHARING_VIOLATION);
    }
    CloseFileHandle(first);
  }
}

TEST_F(FileTest, ShareModesLastAsLongAsTheOpenFile) {
  HANDLE a = Open("c", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, CREATE_ALWAYS);
  ASSERT_NE(a, INVALID_HANDLE_VALUE);
  DWORD n;
  EXPECT_TRUE(WriteFile(a, "kept", 4, &n, nullptr));
  // A refused open that would empty the file leaves it as it is.
  EXPECT_EQ(Open("c", GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, CREATE_ALWAYS),
            INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), ERROR_SHARING_VIOLATION);
  LONGLONG size = 0;
  EXPECT_TRUE(GetFileSizeEx(a, &size));
  EXPECT_EQ(size, 4);
  // A duplicate keeps the open file, and its share mode, after the first
  // handle closes.
  HANDLE b = DuplicateFileHandle(a);
  ASSERT_NE(b, nullptr);
  CloseFileHandle(a);
  // a is closed, so the refusal now rests on the duplicate alone.
  EXPECT_EQ(Open("c", GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, OPEN_EXISTING),
            INVALID_HANDLE_VALUE);
  {
    OtherProcess other(dir + "/c", GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE);
    EXPECT_EQ(other.error, ERROR_SHARING_VIOLATION);
  }
  // Byte-range locks of the whole file do not disturb the share modes.
  EXPECT_TRUE(LockFile(b, 0, 0, 0xFFFFFFFF, 0x7FFFFFFF));
  // Must name the same range as the lock. The two halves of the length make 0x7FFFFFFFFFFFFFFF,
  // the largest signed 64-bit value. The next open shows that this unlock does not release the
  // share mode.
  EXPECT_TRUE(UnlockFile(b, 0, 0, 0xFFFFFFFF, 0x7FFFFFFF));
  EXPECT_EQ(Open("c", GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, OPEN_EXISTING),
            INVALID_HANDLE_VALUE);
  CloseFileHandle(b);
  // With the last handle closed the share mode is gone, so the writer gets in and the file is
  // emptied.
  HANDLE c = Open("c", GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, TRUNCATE_EXISTING);
  ASSERT_NE(c, INVALID_HANDLE_VALUE);
  EXPECT_TRUE(GetFileSizeEx(c, &size));
  EXPECT_EQ(size, 0);
  // A process that holds the file with no sharing keeps this one out.
  {
    OtherProcess other(dir + "/c", GENERIC_READ, 0);
    EXPECT_EQ(other.error, ERROR_SHARING_VIOLATION);  // this one still writes
  }
  CloseFileHandle(c);
  {
    OtherProcess other(dir + "/c", GENERIC_READ, 0);
    // Fatal, because without the helper holding the file the next check would prove nothing.
    ASSERT_EQ(other.error, 0u);
    EXPECT_EQ(Open("c", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, OPEN_EXISTING),
              INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), ERROR_SHARING_VIOLATION);
  }
  // The helper ended with the block above, so even an open that shares nothing goes ahead.
  HANDLE d = Open("c", GENERIC_READ, 0, OPEN_EXISTING);
  EXPECT_NE(d, INVALID_HANDLE_VALUE);
  CloseFileHandle(d);
}

// Opens that refuse each other, made at the same moment from two threads:
// never do both hold the file.
TEST_F(FileShareNiti, NeverHoldARefusedFileTogether) {
  // The file must exist before the threads start, and the writing handle must be closed or it
  // would refuse their opens.
  HANDLE h = Open("x", GENERIC_WRITE, CREATE_ALWAYS);
  CloseFileHandle(h);
  // holders counts the handles held right now, together the times two were held at once, and
  // opened the opens that succeeded.
  std::atomic<int> holders{0}, together{0}, opened{0};
  auto worker = [&] {
    for (int i = 0; i < 300; ++i) {
      // Sharing nothing makes the two threads refuse each other. A refused open uses up its turn
      // and is not retried.
      HANDLE f = Open("x", GENERIC_READ, 0, OPEN_EXISTING);
      if (f == INVALID_HANDLE_VALUE) continue;
      ++opened;
      // The atomic increment returns the new count, so a value above 1 means that the other thread
      // holds the file too.
      if (++holders > 1) ++together;
      // Holding the file for a moment gives the other thread time to collide.
      usleep(50);
      // Counted down before closing. The other way round, the other thread could open the file in
      // between and be counted as an overlap.
      --holders;
      CloseFileHandle(f);
    }
  };
  std::thread a(worker), b(worker);
  a.join();
  b.join();
  std::printf("%d of 600 opens went ahead\n", opened.load());
  EXPECT_EQ(together, 0);
  // Refusals are expected, but if every open failed the check above would pass without testing
  // anything. A tenth of the 2 * 300 attempts is the floor.
  EXPECT_GT(opened, 60) << "opens that should go ahead fail";
}
