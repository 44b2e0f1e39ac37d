// Shared between the kernel-object sources.
#pragma once

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <string>
#include <unordered_map>

#include "platform/kernelobject.h"

namespace kernel {

class Mutex;

struct Waiter {
  Thread *thread = nullptr;
  std::shared_ptr<Object> objects[MAXIMUM_WAIT_OBJECTS];
  DWORD count = 0;
  bool all = false;
  bool done = false;
  DWORD result = WAIT_FAILED;
  std::condition_variable cv;
};

struct Apc {
  std::function<void()> call;
  const void *tag = nullptr;  // the timer that queued it, if any
};

class Thread : public Object {
 public:
  bool Waitable() const override { return true; }
  bool Signalled(const Thread *) const override { return finished; }

  DWORD id = 0;
  bool foreign = false;  // not started by CreateThread
  bool running = false;  // the body has begun
  bool finished = false;
  DWORD exitCode = STILL_ACTIVE;
  int suspendCount = 0;
  int priority = THREAD_PRIORITY_NORMAL;
  std::function<DWORD()> body;
  std::condition_variable gate;

  std::deque<Apc> apcs;
  Waiter *alertableWait = nullptr;

  bool hasQueue = false;
  ThreadMessageRouter router = nullptr;
  std::deque<MSG> messages;
  std::condition_variable messageArrived;

  std::vector<std::shared_ptr<Mutex>> owned;
};

// Under the lock: the live thread with this id, or null.
Thread *FindThread(DWORD id);
// Under the lock: queues a call to `t` and wakes its alertable wait.
void QueueApc(Thread *t, Apc apc);
// Under the lock: drops the calls `tag` queued to `t`.
void DropApcs(Thread *t, const void *tag);

// A POSIX shared-memory name for a shared object of the user.
std::string SharedName(const char *kind, const std::string &name);

// The user's own directory for lock files (mode 0700); empty with the last
// error set when there is none that is safe.
std::string RuntimeDirectory();

// The processes holding a shared object, kept in its shared memory. An
// object none of whose holders is alive any more counts as new, as a
// Windows object is gone once its last process has ended.
struct SharedHolders {
  std::atomic<uint32_t> lock;
  uint32_t count;
  int32_t pids[60];

  // Adds this process. When no live process held it, runs `fresh` (under
  // the holders' lock) and returns true.
  bool Join(const std::function<void()> &fresh);
  // Removes this process once; true when no live holder is left.
  bool Leave();
};

// Process-local names, under the lock.
std::unordered_map<std::u16string, std::weak_ptr<Object>> &Names();

}  // namespace kernel
