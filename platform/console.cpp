/*
 * Writes text to terminals and turns SIGINT and SIGTERM into calls of registered handlers. The
 * signal handler puts one byte into a pipe, and a dispatcher thread reads it and walks a copy of
 * the handler list. Pipe, thread and signal handlers are set up together the first time
 * SetConsoleCtrlHandler needs them. One lock guards the list and the ignore flag, but is not held
 * while handlers run.
 */
#include "platform/console.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/codepage.h"
#include "platform/file.h"

namespace {

int Terminal(HANDLE h) {
  int fd = FileDescriptor(h);
  if (fd < 0 || !isatty(fd)) {
    SetLastError(ERROR_INVALID_HANDLE);
    return -1;
  }
  return fd;
}

}  // namespace

BOOL GetConsoleMode(HANDLE console, DWORD *mode) {
  if (Terminal(console) < 0) return FALSE;
  if (mode) *mode = 0x3;  // processed and wrapped output
  return TRUE;
}

BOOL WriteConsoleA(HANDLE console, const char *text, DWORD n, DWORD *written, void *) {
  if (written) *written = 0;
  if (Terminal(console) < 0) return FALSE;
  return WriteFile(console, text, n, written, nullptr);
}

BOOL WriteConsoleW(HANDLE console, const WCHAR *text, DWORD n, DWORD *written, void *) {
  if (written) *written = 0;
  if (Terminal(console) < 0) return FALSE;
  if (n == 0) return TRUE;
  const std::string bytes = Utf16ToUtf8(text, n);
  // There was input, so an empty result means the conversion failed.
  if (bytes.empty()) return FALSE;
  DWORD done = 0;
  if (!WriteFile(console, bytes.data(), static_cast<DWORD>(bytes.size()), &done, nullptr)) return FALSE;
  // Counts UTF-16 units, not bytes: one "é" goes out as two bytes but is reported as 1.
  if (written) *written = n;
  return TRUE;
}

UINT GetConsoleOutputCP() { return isatty(0) || isatty(1) || isatty(2) ? CP_UTF8 : 0; }

namespace {

// A signal only writes a byte into a pipe; a thread that exists from the
// first handler on reads it and runs the handlers, where anything is safe.
struct CtrlHandlers {
  std::mutex lock;
  std::vector<PHANDLER_ROUTINE> list;
  bool ignore = false;
  bool started = false;
  int pipe[2] = {-1, -1};
};

CtrlHandlers &Handlers() {
  static CtrlHandlers *h = new CtrlHandlers;  // outlives the dispatcher thread
  return *h;
}

void OnSignal(int signal) {
  // The signal may land between a failed call and its check of errno, so the write must not change
  // it.
  int saved = errno;
  unsigned char event = static_cast<unsigned char>(signal == SIGTERM ? CTRL_CLOSE_EVENT : CTRL_C_EVENT);
  ssize_t ignored = ::write(Handlers().pipe[1], &event, 1);
  (void)ignored;
  errno = saved;
}

void Dispatch() {
  CtrlHandlers &h = Handlers();
  for (;;) {
    unsigned char event = 0;
    ssize_t n = ::read(h.pipe[0], &event, 1);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    std::vector<PHANDLER_ROUTINE> list;
    {
      std::lock_guard<std::mutex> l(h.lock);
      if (h.ignore && event == CTRL_C_EVENT) continue;
      // Copied so that a handler can call SetConsoleCtrlHandler without deadlocking. A handler
      // removed after this point may still be called for this event.
      list = h.list;
    }
    bool handled = false;
    for (auto it = list.rbegin(); it != list.rend() && !handled; ++it) handled = (*it)(event) != FALSE;
    if (!handled) {
      // The default action is restored before raising; otherwise the signal would return to
      // OnSignal and loop through here again.
      const int signal = event == CTRL_CLOSE_EVENT ? SIGTERM : SIGINT;
      ::signal(signal, SIG_DFL);
      ::raise(signal);
    }
  }
}

// Under the lock.
bool Start(CtrlHandlers &h) {
  if (h.started) return true;
  if (::pipe2(h.pipe, O_CLOEXEC) != 0) {
    SetLastErrorFromErrno(errno);
    return false;
  }
  ::fcntl(h.pipe[1], F_SETFL, O_NONBLOCK);  // a full pipe drops the event, never blocks
  std::thread(Dispatch).detach();
  // Installed only once the pipe exists, since OnSignal writes to it without checking.
  struct sigaction sa = {};
  sa.sa_handler = OnSignal;
  sigemptyset(&sa.sa_mask);
  sa.sa_flags = SA_RESTART;
  ::sigaction(SIGINT, &sa, nullptr);
  ::sigaction(SIGTERM, &sa, nullptr);
  // Not reached when the pipe fails, so a later call tries again.
  h.started = true;
  return true;
}

}  // namespace

BOOL SetConsoleCtrlHandler(PHANDLER_ROUTINE handler, BOOL add) {
  CtrlHandlers &h = Handlers();
  std::lock_guard<std::mutex> l(h.lock);
  if (!handler) {
    h.ignore = add != FALSE;
    return Start(h) ? TRUE : FALSE;
  }
  if (add) {
    if (!Start(h)) return FALSE;
    // Adding a handler twice lists it twice, and each removal takes out one entry.
    h.list.push_back(handler);
    return TRUE;
  }
  auto it = std::find(h.list.rbegin(), h.list.rend(), handler);
  if (it == h.list.rend()) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  // A reverse iterator's base lies one past its element: for a match at index 2, it.base() is
  // index 3 and std::next(it).base() is index 2, the one to erase.
  h.list.erase(std::next(it).base());
  return TRUE;
}

void IgnoreBrokenPipes() { ::signal(SIGPIPE, SIG_IGN); }

unsigned ReopenClosedStandardHandles() {
  unsigned closed = 0;
  for (int fd = 0; fd < 3; ++fd) {
    if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
    // The lowest free descriptor is this one.
    int opened = ::open("/dev/null", O_RDWR);
    if (opened != fd && opened >= 0) {
      ::dup2(opened, fd);
      ::close(opened);
    }
    // With descriptors 0 and 2 closed, the result is 1 | 4 = 5.
    closed |= 1u << fd;
  }
  return closed;
}
