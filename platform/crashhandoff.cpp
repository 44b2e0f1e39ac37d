#include "platform/crashhandoff.h"

#include <fcntl.h>
#include <poll.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <mutex>

namespace {

// Requests go to the waiter, replies back; all ends are non-blocking so that
// the crashing side never blocks outside poll().
int g_request[2] = {-1, -1};
int g_reply[2] = {-1, -1};
std::mutex g_channelLock;

// The sequence number on offer; kTaken is or-ed in by the waiter that takes
// it. Taking and withdrawing race through one compare-exchange, so a crash
// is never used by the waiter after its thread gave up on it.
constexpr uint64_t kTaken = uint64_t{1} << 63;
std::atomic<uint64_t> g_offered{0};
std::atomic<uint64_t> g_lastSequence{0};
std::atomic<bool> g_turnTaken{false};
static_assert(std::atomic<uint64_t>::is_always_lock_free);

struct Request {
  EXCEPTION_POINTERS *pointers;
  uint32_t thread;
  uint64_t sequence;  // 0: stop
};
struct Reply {
  uint64_t sequence;
  LONG result;
};

int64_t NowMs() {
  timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<int64_t>(t.tv_sec) * 1000 + t.tv_nsec / 1000000;
}

// Milliseconds left until the deadline, for poll(); -1 for none.
int Left(int64_t deadline) {
  if (deadline < 0) return -1;
  const int64_t left = deadline - NowMs();
  if (left <= 0) return 0;
  return left > 0x7FFFFFFF ? 0x7FFFFFFF : static_cast<int>(left);
}

int64_t DeadlineAfter(DWORD ms) { return ms == INFINITE ? -1 : NowMs() + ms; }

bool WaitReadable(int fd, int ms) {
  pollfd p{fd, POLLIN, 0};
  for (;;) {
    const int n = poll(&p, 1, ms);
    if (n > 0) return true;
    if (n == 0) return false;
    if (errno != EINTR) return false;
  }
}

void Pause1Ms() {
  timespec t{0, 1000000};
  nanosleep(&t, nullptr);
}

bool MakePipe(int fds[2]) {
  if (pipe2(fds, O_CLOEXEC | O_NONBLOCK) != 0) return false;
  return true;
}

}  // namespace

BOOL OpenCrashChannel() {
  std::lock_guard<std::mutex> lock(g_channelLock);
  if (g_request[0] >= 0) return TRUE;
  int request[2], reply[2];
  if (!MakePipe(request)) return SetLastErrorFromErrno(errno), FALSE;
  if (!MakePipe(reply)) {
    const int err = errno;
    close(request[0]);
    close(request[1]);
    SetLastErrorFromErrno(err);
    return FALSE;
  }
  g_request[0] = request[0];
  g_request[1] = request[1];
  g_reply[0] = reply[0];
  g_reply[1] = reply[1];
  return TRUE;
}

void CloseCrashChannel() {
  std::lock_guard<std::mutex> lock(g_channelLock);
  for (int *fd : {&g_request[0], &g_request[1], &g_reply[0], &g_reply[1]}) {
    if (*fd >= 0) close(*fd);
    *fd = -1;
  }
  g_offered.store(0);
  g_turnTaken.store(false);
}

DWORD WaitForHandedCrash(HANDED_CRASH *crash, DWORD milliseconds) {
  const int fd = g_request[0];
  if (fd < 0) return CRASH_WAIT_FAILED;
  const int64_t deadline = DeadlineAfter(milliseconds);
  for (;;) {
    if (!WaitReadable(fd, Left(deadline))) return deadline >= 0 ? CRASH_WAIT_TIMEOUT : CRASH_WAIT_FAILED;
    Request r;
    const ssize_t n = read(fd, &r, sizeof r);
    if (n < 0 && (errno == EAGAIN || errno == EINTR)) continue;
    if (n != static_cast<ssize_t>(sizeof r)) return CRASH_WAIT_FAILED;
    if (r.sequence == 0) return CRASH_WAIT_STOPPED;
    uint64_t expected = r.sequence;
    if (!g_offered.compare_exchange_strong(expected, r.sequence | kTaken)) continue;  // withdrawn
    crash->Pointers = r.pointers;
    crash->ThreadId = r.thread;
    crash->Sequence = r.sequence;
    SetThreadEndsProcessOnFault(true);
    return CRASH_WAIT_CRASH;
  }
}

void CompleteHandedCrash(const HANDED_CRASH &crash, LONG result) {
  SetThreadEndsProcessOnFault(false);
  Reply reply{crash.Sequence, result};
  ssize_t ignored = write(g_reply[1], &reply, sizeof reply);
  (void)ignored;
}

void StopCrashWait() {
  Request r{nullptr, 0, 0};
  ssize_t ignored = write(g_request[1], &r, sizeof r);
  (void)ignored;
}

DWORD CrashThreadId() { return static_cast<DWORD>(gettid()); }

void CrashPause(DWORD milliseconds) {
  timespec t{static_cast<time_t>(milliseconds / 1000), static_cast<long>(milliseconds % 1000) * 1000000};
  while (nanosleep(&t, &t) != 0 && errno == EINTR) {
  }
}

DWORD HandOverCrash(EXCEPTION_POINTERS *pointers, DWORD acceptMs, DWORD finishMs, LONG *result) {
  const int requestFd = g_request[1], replyFd = g_reply[0];
  if (requestFd < 0 || replyFd < 0) return CRASH_NO_CHANNEL;
  const int64_t acceptDeadline = DeadlineAfter(acceptMs);
  // One hand-over at a time: the replies come back on one pipe.
  while (g_turnTaken.exchange(true)) {
    if (acceptDeadline >= 0 && NowMs() >= acceptDeadline) return CRASH_NOT_TAKEN;
    Pause1Ms();
  }
  const uint64_t sequence = g_lastSequence.fetch_add(1) + 1;
  g_offered.store(sequence);
  Request r{pointers, CrashThreadId(), sequence};
  if (write(requestFd, &r, sizeof r) != static_cast<ssize_t>(sizeof r)) {
    g_offered.store(0);
    g_turnTaken.store(false);
    return CRASH_NOT_TAKEN;
  }
  bool taken = false;
  int64_t finishDeadline = -1;
  for (;;) {
    if (!taken && g_offered.load() == (sequence | kTaken)) {
      taken = true;
      finishDeadline = DeadlineAfter(finishMs);
    }
    // Until it is taken, look at the offer every few milliseconds.
    int wait = Left(taken ? finishDeadline : acceptDeadline);
    if (!taken && (wait < 0 || wait > 20)) wait = 20;
    if (WaitReadable(replyFd, wait)) {
      Reply reply;
      const ssize_t n = read(replyFd, &reply, sizeof reply);
      if (n == static_cast<ssize_t>(sizeof reply) && reply.sequence == sequence) {
        if (result) *result = reply.result;
        g_turnTaken.store(false);
        return CRASH_HANDED;
      }
      continue;  // a reply to a hand-over given up earlier
    }
    if (taken) {
      if (finishDeadline >= 0 && NowMs() >= finishDeadline) {
        g_turnTaken.store(false);
        return CRASH_NOT_FINISHED;
      }
    } else if (acceptDeadline >= 0 && NowMs() >= acceptDeadline) {
      uint64_t expected = sequence;
      if (g_offered.compare_exchange_strong(expected, 0)) {
        g_turnTaken.store(false);
        return CRASH_NOT_TAKEN;
      }
      // Taken at the last moment: the finishing wait follows.
    }
  }
}
