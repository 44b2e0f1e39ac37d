// Ctrl+C handlers: run on a thread of their own, last added first, until one
// takes the event; with none taking it the process ends by the signal. Each
// case runs in a child process, since signal dispositions are the process's.
#include "platform/console.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <functional>
#include <thread>

namespace {

std::atomic<int> g_order{0};
std::atomic<int> g_first{0}, g_second{0};
std::atomic<bool> g_otherThread{false};
std::thread::id g_main;

BOOL Declines(DWORD type) {
  if (type == CTRL_C_EVENT) g_first = ++g_order;
  return FALSE;
}
std::atomic<DWORD> g_type{99};
BOOL Takes(DWORD type) {
  g_type = type;
  if (type == CTRL_C_EVENT) g_second = ++g_order;
  g_otherThread = std::this_thread::get_id() != g_main;
  return TRUE;
}

bool WaitFor(const std::function<bool()> &done) {
  for (int i = 0; i < 500 && !done(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(2));
  return done();
}

// The child's exit status, or 128 + its signal.
int InChild(const std::function<int()> &body) {
  pid_t pid = fork();
  if (pid == 0) _exit(body());
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFSIGNALED(status) ? 128 + WTERMSIG(status) : WEXITSTATUS(status);
}

}  // namespace

TEST(ConsoleCtrl, HandlersRunLastAddedFirstOnAnotherThreadUntilOneTakesIt) {
  int r = InChild([] {
    g_main = std::this_thread::get_id();
    if (!SetConsoleCtrlHandler(Takes, TRUE) || !SetConsoleCtrlHandler(Declines, TRUE)) return 10;
    kill(getpid(), SIGINT);
    if (!WaitFor([] { return g_second.load() != 0; })) return 11;
    // Declines came first and passed it on; Takes ended the walk.
    if (g_first != 1 || g_second != 2 || !g_otherThread) return 12;
    return 0;
  });
  EXPECT_EQ(r, 0);
}

TEST(ConsoleCtrl, WithNoHandlerTakingItTheSignalEndsTheProcess) {
  int r = InChild([] {
    if (!SetConsoleCtrlHandler(Takes, TRUE)) return 10;
    if (!SetConsoleCtrlHandler(Declines, TRUE) || !SetConsoleCtrlHandler(Takes, FALSE)) return 11;
    // Removing one that is not there fails and changes nothing.
    if (SetConsoleCtrlHandler(Takes, FALSE) || GetLastError() != ERROR_INVALID_PARAMETER) return 12;
    kill(getpid(), SIGINT);
    std::this_thread::sleep_for(std::chrono::seconds(2));
    return 13;
  });
  EXPECT_EQ(r, 128 + SIGINT);
}

TEST(ConsoleCtrl, ANullHandlerIgnoresCtrlCUntilRemoved) {
  int r = InChild([] {
    if (!SetConsoleCtrlHandler(nullptr, TRUE)) return 10;
    kill(getpid(), SIGINT);
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    if (!SetConsoleCtrlHandler(nullptr, FALSE)) return 11;
    kill(getpid(), SIGINT);
    std::this_thread::sleep_for(std::chrono::seconds(2));
    return 0;
  });
  EXPECT_EQ(r, 128 + SIGINT);
}

TEST(ConsoleCtrl, SigtermIsACloseEventThatANullHandlerDoesNotIgnore) {
  int r = InChild([] {
    if (!SetConsoleCtrlHandler(Takes, TRUE)) return 10;
    kill(getpid(), SIGTERM);
    if (!WaitFor([] { return g_type.load() != 99; })) return 11;
    if (g_type != CTRL_CLOSE_EVENT) return 12;
    if (!SetConsoleCtrlHandler(Takes, FALSE) || !SetConsoleCtrlHandler(nullptr, TRUE)) return 13;
    kill(getpid(), SIGTERM);
    std::this_thread::sleep_for(std::chrono::seconds(2));
    return 14;
  });
  EXPECT_EQ(r, 128 + SIGTERM);
}

TEST(ConsoleStandardHandles, AClosedOneIsReopenedOnTheNullDeviceAndReported) {
  int r = InChild([] {
    if (ReopenClosedStandardHandles() != 0) return 10;
    ::close(0);
    ::close(2);
    if (ReopenClosedStandardHandles() != 5u) return 11;
    // The next file opened does not land on a standard descriptor.
    int fd = ::open("/dev/null", O_RDONLY);
    if (fd < 3) return 12;
    char c;
    if (::read(0, &c, 1) != 0) return 13;
    return 0;
  });
  EXPECT_EQ(r, 0);
}

TEST(ConsoleStandardHandles, AWriteToAPipeWithoutReaderFailsOnceBrokenPipesAreIgnored) {
  int r = InChild([] {
    IgnoreBrokenPipes();
    int p[2];
    if (::pipe(p) != 0) return 10;
    ::close(p[0]);
    return ::write(p[1], "x", 1) == -1 && errno == EPIPE ? 0 : 11;
  });
  EXPECT_EQ(r, 0);
}
