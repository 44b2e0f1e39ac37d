/*
 * Gives this process Win32 handles, waits, events, mutexes, semaphores, threads and message queues
 * on top of pthreads. Handles index a table of shared objects, and one global lock guards the
 * table, the object states, the wait lists and the thread records. A blocked wait leaves a Waiter
 * on its objects; a state change calls Deliver, which takes the objects on the waiter's behalf and
 * wakes it. Named events and mutexes reach other processes through shared memory and file locks,
 * and waits on those poll. The lock is not recursive, so Lookup and Self are called before it is
 * taken.
 */
#include "platform/kernel.h"

#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstring>
#include <thread>

#include "platform/codepage.h"
#include "platform/file.h"
#include "platform/kernel_internal.h"

namespace kernel {

namespace {

using Clock = std::chrono::steady_clock;

// Leaked on purpose: threads may still use them while the process exits.
std::mutex &Lock() {
  static auto *m = new std::mutex;
  return *m;
}

// slots is indexed by handle, free lists emptied slots for reuse and open counts the filled ones.
// threads holds plain pointers, so an entry must go before the last reference to its record does.
// names holds weak references: a name does not keep its object alive, and an expired entry counts
// as absent.
struct Table {
  std::vector<std::shared_ptr<Object>> slots;
  std::vector<size_t> free;
  size_t open = 0;
  std::unordered_map<DWORD, Thread *> threads;
  std::unordered_map<std::u16string, std::weak_ptr<Object>> names;
};

Table &T() {
  static auto *t = new Table;
  return *t;
}

std::atomic<DWORD> g_nextThreadId{0x104};

DWORD NextThreadId() { return g_nextThreadId.fetch_add(4, std::memory_order_relaxed); }

HANDLE const kCurrentProcess = reinterpret_cast<HANDLE>(static_cast<intptr_t>(-1));
HANDLE const kCurrentThread = reinterpret_cast<HANDLE>(static_cast<intptr_t>(-2));

}  // namespace

std::mutex &KernelLock() { return Lock(); }

std::unordered_map<std::u16string, std::weak_ptr<Object>> &Names() { return T().names; }

Thread *FindThread(DWORD id) {
  auto it = T().threads.find(id);
  return it == T().threads.end() ? nullptr : it->second;
}

// ---- mutexes, events, semaphores -------------------------------------------------------------

class Mutex : public Object {
 public:
  bool Waitable() const override { return true; }
  // An owner finds its own mutex free, which lets Acquire count a nested take instead of blocking
  // the thread on itself.
  bool Signalled(const Thread *t) const override { return owner == nullptr || owner == t; }
  bool Acquire(Thread *t) override {
    if (owner == t) {
      ++count;
      return false;
    }
    owner = t;
    count = 1;
    // The owner's reference keeps the mutex alive if its handles are closed while it is held, and
    // lets EndThread find it.
    t->owned.push_back(std::static_pointer_cast<Mutex>(shared_from_this()));
    bool was = abandoned;
    abandoned = false;
    return was;
  }

  // Under the lock, when the mutex has lost its owner.
  virtual void Freed() {}

  Thread *owner = nullptr;
  DWORD count = 0;
  bool abandoned = false;
};

// A named mutex, shared with the other processes of the user through an
// exclusive lock on a file of the user's runtime directory. A process that
// dies lets go of it; only threads of this process see it abandoned.
class SharedMutex : public Mutex {
 public:
  ~SharedMutex() override {
    if (fd >= 0) close(fd);
  }
  bool Polled() const override { return true; }
  bool Signalled(const Thread *t) const override {
    if (owner) return owner == t;
    // Asking is also a reservation: the test takes the file lock, and held remembers it until
    // Unreserve gives it back. LOCK_NB matters because this runs under the kernel lock, where
    // blocking would hold up the other threads' calls.
    if (!held) held = flock(fd, LOCK_EX | LOCK_NB) == 0;
    return held;
  }
  void Unreserve() override {
    // With an owner the file lock must stay, so callers clear the owner before they call Freed.
    if (!owner && held) {
      flock(fd, LOCK_UN);
      held = false;
    }
  }
  void Freed() override { Unreserve(); }

  int fd = -1;
  mutable bool held = false;
};

class Event : public Object {
 public:
  bool Waitable() const override { return true; }
  bool Signalled(const Thread *) const override { return signalled; }
  bool Acquire(Thread *) override {
    if (!manual) signalled = false;
    return false;
  }
  virtual void Set(bool on) { signalled = on; }

  bool manual = false;
  bool signalled = false;
};

// An event whose state lies in shared memory, so that other processes of the
// user see it under the same name.
class SharedEvent : public Event {
 public:
  struct State {
    std::atomic<uint32_t> ready;
    std::atomic<uint32_t> manual;
    std::atomic<uint32_t> signalled;
    SharedHolders holders;
  };
  ~SharedEvent() override {
    if (state) {
      if (state->holders.Leave()) shm_unlink(shmName.c_str());
      munmap(state, sizeof(State));
    }
  }
  bool Polled() const override { return true; }
  bool Signalled(const Thread *) const override { return state->signalled.load() != 0; }
  bool Acquire(Thread *) override {
    if (!state->manual.load()) state->signalled.store(0);
    return false;
  }
  bool TryTake(Thread *, bool &abandoned) override {
    abandoned = false;
    if (state->manual.load()) return state->signalled.load() != 0;
    // Test and clear are one step: when two processes see the same set event, only one exchange
    // from 1 to 0 succeeds.
    uint32_t one = 1;
    return state->signalled.compare_exchange_strong(one, 0);
  }
  void Set(bool on) override { state->signalled.store(on ? 1 : 0); }

  // Opens or creates the state; false with the last error set.
  bool Open(const std::string &name, bool create, bool manualReset, bool initial, bool &existed) {
    shmName = SharedName("ev", name);
    existed = false;
    int fd = -1;
    // O_EXCL decides who is the creator when several processes want the name at once; the others
    // get EEXIST and open the existing memory.
    if (create) fd = shm_open(shmName.c_str(), O_RDWR | O_CREAT | O_EXCL, 0600);
    bool made = fd >= 0;
    if (!made) {
      if (create && errno != EEXIST) {
        SetLastErrorFromErrno(errno);
        return false;
      }
      fd = shm_open(shmName.c_str(), O_RDWR, 0600);
      if (fd < 0) {
        SetLastErrorFromErrno(errno);
        return false;
      }
      existed = true;
      // The creator may still be sizing it.
      for (int i = 0; i < 1000; ++i) {
        // Touching a mapped page past the end of the object raises SIGBUS, so the size is awaited
        // before the state is read.
        struct stat st {};
        if (fstat(fd, &st) == 0 && st.st_size >= static_cast<off_t>(sizeof(State))) break;
        std::this_thread::sleep_for(std::chrono::microseconds(100));
      }
    } else if (ftruncate(fd, sizeof(State)) != 0) {
      SetLastErrorFromErrno(errno);
      close(fd);
      shm_unlink(shmName.c_str());
      return false;
    }
    void *p = mmap(nullptr, sizeof(State), PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    int err = errno;
    close(fd);
    if (p == MAP_FAILED) {
      SetLastErrorFromErrno(err);
      if (made) shm_unlink(shmName.c_str());
      return false;
    }
    state = static_cast<State *>(p);
    if (!made)
      for (int i = 0; i < 1000 && !state->ready.load(); ++i)
        std::this_thread::sleep_for(std::chrono::microseconds(100));
    // Join runs the callback only when no live process is registered. Memory left over from ended
    // processes is thus set up again and counts as new, while a live event keeps its state and
    // this caller's arguments are ignored.
    bool fresh = state->holders.Join([&] {
      state->manual.store(manualReset ? 1 : 0);
      state->signalled.store(initial ? 1 : 0);
    });
    state->ready.store(1);
    if (fresh && !create) {
      // Left behind by processes that have ended: it does not exist.
      if (state->holders.Leave()) shm_unlink(shmName.c_str());
      munmap(state, sizeof(State));
      // Cleared so that the destructor does not leave and unmap a second time.
      state = nullptr;
      SetLastError(ERROR_FILE_NOT_FOUND);
      return false;
    }
    existed = !fresh;
    manual = state->manual.load() != 0;
    return true;
  }

  State *state = nullptr;
  std::string shmName;
};

class Semaphore : public Object {
 public:
  bool Waitable() const override { return true; }
  bool Signalled(const Thread *) const override { return count > 0; }
  bool Acquire(Thread *) override {
    --count;
    return false;
  }
  LONG count = 0;
  LONG maximum = 0;
};

// ---- the handle table --------------------------------------------------------------------------

HANDLE Insert(std::shared_ptr<Object> o) {
  // The handle is (index + 1) * 4: slot 0 gives 4 and slot 2 gives 12. Zero is thus free to mean
  // failure, and the pseudo handles -1 and -2, being no multiples of 4, cannot collide with a
  // slot.
  std::lock_guard lk(Lock());
  Table &t = T();
  size_t index;
  try {
    if (!t.free.empty()) {
      index = t.free.back();
      t.free.pop_back();
      t.slots[index] = std::move(o);
    } else {
      if (t.slots.size() >= (1u << 24)) {
        SetLastError(ERROR_NO_SYSTEM_RESOURCES);
        return nullptr;
      }
      t.slots.push_back(std::move(o));
      index = t.slots.size() - 1;
    }
  } catch (const std::bad_alloc &) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  ++t.open;
  return reinterpret_cast<HANDLE>((index + 1) * 4);
}

namespace {

// Under the lock.
std::shared_ptr<Object> *Slot(HANDLE h) {
  // Undoes the sum in Insert: 12 / 4 - 1 gives slot 2. Null for a value that is no handle or whose
  // slot has been emptied; the pointer holds good only while the lock is held.
  auto v = reinterpret_cast<uintptr_t>(h);
  if (v == 0 || v % 4 != 0) return nullptr;
  size_t index = v / 4 - 1;
  Table &t = T();
  if (index >= t.slots.size() || !t.slots[index]) return nullptr;
  return &t.slots[index];
}

}  // namespace

// The result shares ownership, so the object outlives a CloseHandle on another thread while the
// caller works on it. The current-thread pseudo handle has no slot and is answered from Self.
std::shared_ptr<Object> Lookup(HANDLE h) {
  if (h == kCurrentThread) {
    Thread *self = Self();
    return self->shared_from_this();
  }
  std::lock_guard lk(Lock());
  auto *s = Slot(h);
  if (!s) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  return *s;
}

// ---- waits -------------------------------------------------------------------------------------

namespace {

// Tries to complete a wait under the lock and stores its result. A wait for all asks the objects
// first and takes none until all agree, so it does not sit on part of them. A wait for any takes
// the first ready object by index. A wait on nothing, as SleepEx makes, is never satisfied.
bool TrySatisfy(Waiter &w) {
  if (w.count == 0) return false;
  if (w.all) {
    bool all = true;
    for (DWORD i = 0; i < w.count && all; ++i) all = w.objects[i]->Signalled(w.thread);
    if (!all) {
      // Asking may have reserved a shared mutex; without this it would stay locked to other
      // processes while this wait goes on.
      for (DWORD i = 0; i < w.count; ++i) w.objects[i]->Unreserve();
      return false;
    }
    DWORD first = WAIT_FAILED;
    // Acquire stands first in the condition so that it runs for each object, also after an
    // abandoned one was found. With three objects and the second abandoned the result is
    // WAIT_ABANDONED_0 + 1.
    for (DWORD i = 0; i < w.count; ++i)
      if (w.objects[i]->Acquire(w.thread) && first == WAIT_FAILED) first = i;
    w.result = first == WAIT_FAILED ? WAIT_OBJECT_0 : WAIT_ABANDONED_0 + first;
    return true;
  }
  for (DWORD i = 0; i < w.count; ++i) {
    bool abandoned = false;
    if (w.objects[i]->TryTake(w.thread, abandoned)) {
      w.result = (abandoned ? WAIT_ABANDONED_0 : WAIT_OBJECT_0) + i;
      return true;
    }
  }
  return false;
}

void Unregister(Waiter &w) {
  for (DWORD i = 0; i < w.count; ++i) {
    auto &list = w.objects[i]->waiters;
    list.erase(std::remove(list.begin(), list.end(), &w), list.end());
  }
}

// Runs the calls queued to the thread, outside the lock.
void RunApcs(Thread *self) {
  // One call is taken out at a time and made without the lock, so it may itself wait or queue
  // more. Calls queued meanwhile run too, as the loop ends only on an empty queue.
  for (;;) {
    Apc apc;
    {
      std::lock_guard lk(Lock());
      if (self->apcs.empty()) return;
      apc = std::move(self->apcs.front());
      self->apcs.pop_front();
    }
    apc.call();
  }
}

// The object waits and the sleeps come through here. For an alertable wait, calls already queued
// run before an object is taken; then a ready object counts before the timeout. The waiter lives
// on this stack frame, so once it is listed it must be off the lists again before the function
// returns.
DWORD Wait(DWORD count, const HANDLE *handles, bool all, DWORD milliseconds, bool alertable) {
  Thread *self = Self();
  // One object that can be taken at once (a free mutex, a set event): one
  // pass under the lock, without a waiter.
  if (count == 1 && !all && handles[0] != kCurrentThread) {
    // The current-thread pseudo handle is left out above because Slot cannot resolve it. Pending
    // calls of an alertable wait skip the attempt below, since they come before the object.
    std::lock_guard lk(Lock());
    auto *s = Slot(handles[0]);
    if (!s || !(*s)->Waitable()) {
      SetLastError(ERROR_INVALID_HANDLE);
      return WAIT_FAILED;
    }
    if (!(alertable && !self->apcs.empty())) {
      bool abandoned = false;
      if ((*s)->TryTake(self, abandoned)) return abandoned ? WAIT_ABANDONED_0 : WAIT_OBJECT_0;
      if (milliseconds == 0) return WAIT_TIMEOUT;
    }
  }
  Waiter w;
  w.thread = self;
  w.all = all;
  bool polled = false;
  for (DWORD i = 0; i < count; ++i) {
    auto o = Lookup(handles[i]);
    if (!o || !o->Waitable()) {
      SetLastError(ERROR_INVALID_HANDLE);
      return WAIT_FAILED;
    }
    if (all) {
      // A wait for all cannot take one object twice; objects are compared, so two handles to the
      // same one are caught as well.
      for (DWORD j = 0; j < i; ++j)
        if (w.objects[j] == o) {
          SetLastError(ERROR_INVALID_PARAMETER);
          return WAIT_FAILED;
        }
    }
    polled = polled || o->Polled();
    // The waiter's references keep the objects alive if their handles are closed during the wait.
    w.objects[i] = std::move(o);
  }
  w.count = count;

  std::unique_lock lk(Lock());
  if (alertable && !self->apcs.empty()) {
    lk.unlock();
    RunApcs(self);
    return WAIT_IO_COMPLETION;
  }
  if (TrySatisfy(w)) return w.result;
  if (milliseconds == 0) return WAIT_TIMEOUT;

  // The lock has been held since the last try, so no Deliver can fall between the test and the
  // listing.
  for (DWORD i = 0; i < count; ++i) w.objects[i]->waiters.push_back(&w);
  if (alertable) self->alertableWait = &w;
  auto deadline = Clock::now() + std::chrono::milliseconds(milliseconds);
  bool timedOut = false;
  for (;;) {
    if (w.done) break;
    if (alertable && !self->apcs.empty()) break;
    // Deliver does not hear of changes made in other processes, so a wait with such an object
    // tries for itself on each round.
    if (polled && TrySatisfy(w)) {
      w.done = true;
      Unregister(w);
      break;
    }
    // Tested after the tries above: a timeout noticed at the bottom of the loop still gets one
    // last round.
    if (timedOut) break;
    if (milliseconds == INFINITE && !polled) {
      w.cv.wait(lk);
      continue;
    }
    auto until = milliseconds == INFINITE ? Clock::time_point::max() : deadline;
    // Sleeps at most about 2 ms between polls, or less when the deadline is nearer: with 5 ms left
    // the rounds last about 2, 2 and 1 ms.
    if (polled) until = std::min(until, Clock::now() + std::chrono::milliseconds(2));
    w.cv.wait_until(lk, until);
    if (milliseconds != INFINITE && Clock::now() >= deadline) timedOut = true;
  }
  // Cleared under the lock, as QueueApc notifies through this pointer and w is about to go.
  self->alertableWait = nullptr;
  // Whoever set done has taken w off the lists already. Calls queued in the meantime stay for the
  // next alertable wait.
  if (w.done) return w.result;
  Unregister(w);
  if (alertable && !self->apcs.empty()) {
    lk.unlock();
    RunApcs(self);
    return WAIT_IO_COMPLETION;
  }
  return WAIT_TIMEOUT;
}

}  // namespace

// Called under the lock when an object may have become ready. It works on a copy because
// Unregister edits the object's own list. Waiters are tried oldest first, and a success may use
// the object up: an auto-reset event releases one waiter, a semaphore raised by 3 can release
// three.
void Deliver(Object *o) {
  if (o->waiters.empty()) return;
  auto list = o->waiters;
  for (Waiter *w : list) {
    if (w->done) continue;
    if (TrySatisfy(*w)) {
      w->done = true;
      Unregister(*w);
      w->cv.notify_one();
    }
  }
}

// Under the lock. Notifies only a thread blocked in an alertable wait; otherwise the call stays
// queued until the thread next makes one.
void QueueApc(Thread *t, Apc apc) {
  t->apcs.push_back(std::move(apc));
  if (t->alertableWait) t->alertableWait->cv.notify_one();
}

void DropApcs(Thread *t, const void *tag) {
  auto &q = t->apcs;
  q.erase(std::remove_if(q.begin(), q.end(), [tag](const Apc &a) { return a.tag == tag; }), q.end());
}

// ---- threads -----------------------------------------------------------------------------------

namespace {

// Under the lock: the end of a thread: its mutexes are abandoned, its queues
// dropped, and its waiters released.
void EndThread(Thread &t, DWORD code) {
  if (t.finished) return;
  t.finished = true;
  t.exitCode = code;
  auto owned = std::move(t.owned);
  t.owned.clear();
  for (auto &m : owned) {
    // The owner is cleared before Freed, which would otherwise keep a shared file lock, and Freed
    // comes before Deliver so that the next waiter finds the mutex free.
    m->owner = nullptr;
    m->count = 0;
    m->abandoned = true;
    m->Freed();
    Deliver(m.get());
  }
  T().threads.erase(t.id);
  t.apcs.clear();
  t.messages.clear();
  t.hasQueue = false;
  t.gate.notify_all();
  Deliver(&t);
}

// Set when the thread's holder below is destroyed: code that runs after
// that on the thread (exit handlers and static destructors on the main
// thread, later thread-local destructors) gets a record of its own that
// lives to the end of the process.
thread_local bool t_selfGone = false;
thread_local Thread *t_lateSelf = nullptr;

struct SelfHolder {
  std::shared_ptr<Thread> thread;
  ~SelfHolder() {
    t_selfGone = true;
    // Threads made by CreateThread are ended with their exit code in ThreadMain; only adopted ones
    // end here.
    if (thread && thread->foreign) {
      std::lock_guard lk(Lock());
      EndThread(*thread, 0);
    }
  }
};

thread_local SelfHolder t_self;

void *ThreadMain(void *p) {
  std::shared_ptr<Thread> t = std::move(*static_cast<std::shared_ptr<Thread> *>(p));
  delete static_cast<std::shared_ptr<Thread> *>(p);
  // Makes Self return this record; otherwise the thread would be given a second one as a foreign
  // thread.
  t_self.thread = t;
  {
    std::unique_lock lk(Lock());
    // A suspended thread waits here and has run nothing yet, which is why TerminateThread and
    // SuspendThread can still act on it. Setting running under the same lock closes that window.
    t->gate.wait(lk, [&] { return t->suspendCount == 0 || t->finished; });
    if (t->finished) return nullptr;
    t->running = true;
  }
  DWORD code = t->body();
  {
    std::lock_guard lk(Lock());
    EndThread(*t, code);
  }
  return nullptr;
}

std::shared_ptr<Thread> LookupThread(HANDLE h) { return LookupAs<Thread>(h); }

}  // namespace

namespace {

std::shared_ptr<Thread> ForeignThread() {
  auto t = std::make_shared<Thread>();
  t->id = NextThreadId();
  t->foreign = true;
  t->running = true;
  std::lock_guard lk(Lock());
  T().threads[t->id] = t.get();
  return t;
}

}  // namespace

// The record of the calling thread, made on first use for a thread that CreateThread did not
// start. Making one takes the lock, so callers fetch it before locking.
Thread *Self() {
  if (t_selfGone) {
    if (!t_lateSelf) {
      // Kept to the end of the process: nothing is left on this thread to end it.
      static auto *late = new std::vector<std::shared_ptr<Thread>>;
      auto t = ForeignThread();
      t_lateSelf = t.get();
      std::lock_guard lk(Lock());
      late->push_back(std::move(t));
    }
    return t_lateSelf;
  }
  if (!t_self.thread) t_self.thread = ForeignThread();
  return t_self.thread.get();
}

// Builds a name that is '/' and one path component, with the user id and the kind in it. Other
// characters become '%' and two hex digits, so "a/b" turns into "a%2Fb"; '%' is escaped too, which
// keeps those two names distinct. The result is cut to NAME_MAX.
std::string SharedName(const char *kind, const std::string &name) {
  std::string s = "/oratel-" + std::to_string(getuid()) + "-" + kind + "-";
  static const char hex[] = "0123456789ABCDEF";
  for (unsigned char c : name) {
    if (std::isalnum(c) || c == '_' || c == '.' || c == '-') {
      s += static_cast<char>(c);
    } else {
      s += '%';
      s += hex[c >> 4];
      s += hex[c & 15];
    }
  }
  return s.substr(0, NAME_MAX);
}

// Registers this process and returns true when no live one was listed before. Signal 0 only asks
// whether a process exists; EPERM means it does but may not be signalled. Dead entries are
// squeezed out in place, which works because live never passes i. fresh runs inside the spin lock,
// before this process is listed.
bool SharedHolders::Join(const std::function<void()> &fresh) {
  for (int spins = 0; lock.exchange(1, std::memory_order_acquire) != 0 && spins < 100000; ++spins)
    std::this_thread::yield();  // a holder that died inside cannot block for ever
  uint32_t live = 0;
  for (uint32_t i = 0; i < count && i < 60; ++i)
    if (kill(pids[i], 0) == 0 || errno == EPERM) pids[live++] = pids[i];
  count = live;
  bool isNew = live == 0;
  if (isNew) fresh();
  if (count < 60) pids[count++] = static_cast<int32_t>(getpid());
  lock.store(0, std::memory_order_release);
  return isNew;
}

// Takes out one entry of this process, as it may have joined more than once, and drops those of
// dead processes on the way. True when nobody is left, which tells the caller to remove the shared
// name.
bool SharedHolders::Leave() {
  for (int spins = 0; lock.exchange(1, std::memory_order_acquire) != 0 && spins < 100000; ++spins)
    std::this_thread::yield();
  int32_t self = static_cast<int32_t>(getpid());
  uint32_t live = 0;
  bool removed = false;
  for (uint32_t i = 0; i < count && i < 60; ++i) {
    if (!removed && pids[i] == self) {
      removed = true;
      continue;
    }
    if (kill(pids[i], 0) == 0 || errno == EPERM) pids[live++] = pids[i];
  }
  count = live;
  lock.store(0, std::memory_order_release);
  return live == 0;
}

std::string RuntimeDirectory() {
  uid_t uid = getuid();
  auto usable = [uid](const std::string &d) {
    struct stat st {};
    // lstat refuses a symbolic link, and no permission bit may be set for group or others: 0700
    // passes, while 0755 leaves 055 and fails.
    return lstat(d.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == uid && (st.st_mode & 077) == 0;
  };
  if (const char *x = getenv("XDG_RUNTIME_DIR"); x && *x == '/' && usable(x)) return x;
  const char *tmp = getenv("TMPDIR");
  std::string d = std::string(tmp && *tmp == '/' ? tmp : "/tmp") + "/oratel-" + std::to_string(uid);
  if (mkdir(d.c_str(), 0700) != 0 && errno != EEXIST) {
    SetLastErrorFromErrno(errno);
    return {};
  }
  if (!usable(d)) {
    SetLastError(ERROR_ACCESS_DENIED);  // someone else's, or open to others
    return {};
  }
  return d;
}

}  // namespace kernel

using namespace kernel;

namespace {

// A named object of kind T: the existing one (ERROR_ALREADY_EXISTS), a new
// one made by `make`, or null when the name belongs to another kind.
template <class Kind, class Make>
HANDLE CreateNamed(const WCHAR *name, Make make) {
  // make runs outside the lock because it may open files or sleep for another process. Two threads
  // can therefore both build an object for one name; the second look at the table makes the later
  // one drop its own and use the first.
  std::shared_ptr<Object> o;
  bool existed = false;
  if (name && *name) {
    std::u16string key(name);
    {
      std::lock_guard lk(KernelLock());
      auto it = Names().find(key);
      if (it != Names().end()) o = it->second.lock();
    }
    if (o) {
      if (!std::dynamic_pointer_cast<Kind>(o)) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
      }
      existed = true;
    } else {
      o = make(existed);
      if (!o) return nullptr;
      std::lock_guard lk(KernelLock());
      auto &slot = Names()[key];
      if (auto other = slot.lock()) {
        o = other;  // another thread made it first
        existed = true;
      } else {
        slot = o;
      }
    }
  } else {
    o = make(existed);
    if (!o) return nullptr;
  }
  HANDLE h = Insert(std::move(o));
  // Set on success too: CreateMutexW reads it to tell a new object from an existing one.
  if (h) SetLastError(existed ? ERROR_ALREADY_EXISTS : ERROR_SUCCESS);
  return h;
}

// Looks only at objects known in this process. An absent name gives null without setting the last
// error; OpenEventW then goes on to shared memory.
std::shared_ptr<Object> OpenNamed(const WCHAR *name) {
  if (!name || !*name) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  std::lock_guard lk(KernelLock());
  auto it = Names().find(std::u16string(name));
  if (it != Names().end())
    if (auto o = it->second.lock()) return o;
  return nullptr;
}

DWORD PreviousCount(int n) { return static_cast<DWORD>(n); }

}  // namespace

HANDLE GetCurrentProcess() { return kCurrentProcess; }
HANDLE GetCurrentThread() { return kCurrentThread; }
DWORD GetCurrentProcessId() { return static_cast<DWORD>(getpid()); }
DWORD GetCurrentThreadId() { return Self()->id; }

BOOL CloseHandle(HANDLE h) {
  if (IsFileHandle(h)) return CloseFileHandle(h);
  std::shared_ptr<Object> gone;  // released after the lock
  std::lock_guard lk(KernelLock());
  auto *s = Slot(h);
  if (!s) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  gone = std::move(*s);
  s->reset();
  // The slot can be handed out again from here on; waiters keep their own references to the
  // object.
  T().free.push_back(reinterpret_cast<uintptr_t>(h) / 4 - 1);
  --T().open;
  return TRUE;
}

size_t OpenHandleCount() {
  std::lock_guard lk(KernelLock());
  return T().open;
}

size_t WaitingThreadCount(HANDLE h) {
  auto o = Lookup(h);
  if (!o) return 0;
  std::lock_guard lk(KernelLock());
  return o->waiters.size();
}

// The copy is a second slot on the same object, and each is closed by itself. Given the
// current-thread pseudo handle it yields a real one that other threads can use. The source is
// closed last, so a failed copy leaves it open.
BOOL DuplicateHandle(HANDLE sourceProcess, HANDLE source, HANDLE targetProcess, HANDLE *target, DWORD, BOOL,
                     DWORD options) {
  if (sourceProcess != kCurrentProcess || targetProcess != kCurrentProcess) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  if (IsFileHandle(source)) {
    // A file handle gets a descriptor of its own on the same open file.
    if (target && !(*target = DuplicateFileHandle(source))) return FALSE;
    if (options & DUPLICATE_CLOSE_SOURCE) CloseHandle(source);
    return TRUE;
  }
  auto o = Lookup(source);
  if (!o) return FALSE;
  if (target) {
    HANDLE h = Insert(std::move(o));
    if (!h) return FALSE;
    *target = h;
  }
  if (options & DUPLICATE_CLOSE_SOURCE) CloseHandle(source);
  return TRUE;
}

// ---- events ----------------------------------------------------------------------------------

HANDLE CreateEventW(void *, BOOL manualReset, BOOL initialState, const WCHAR *name) {
  bool named = name && *name;
  return CreateNamed<Event>(name, [&](bool &existed) -> std::shared_ptr<Object> {
    if (named) {
      auto e = std::make_shared<SharedEvent>();
      if (!e->Open(Utf16ToUtf8(name), true, manualReset, initialState, existed)) return nullptr;
      return e;
    }
    auto e = std::make_shared<Event>();
    e->manual = manualReset;
    e->signalled = initialState;
    return e;
  });
}

HANDLE OpenEventW(DWORD, BOOL, const WCHAR *name) {
  auto o = OpenNamed(name);
  if (!o) {
    if (!name || !*name) return nullptr;
    auto e = std::make_shared<SharedEvent>();
    bool existed = false;
    if (!e->Open(Utf16ToUtf8(name), false, false, false, existed)) return nullptr;
    // Another thread may have entered the name since the first look; its object is then used and
    // this one let go.
    std::lock_guard lk(KernelLock());
    auto &slot = Names()[std::u16string(name)];
    if (auto other = slot.lock()) {
      o = std::move(other);
    } else {
      slot = e;
      o = std::move(e);
    }
  }
  if (!std::dynamic_pointer_cast<Event>(o)) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  return Insert(std::move(o));
}

namespace {

// Setting and delivering share one hold of the lock. A pulse clears the event before the lock is
// released, so it is meant for waiters already listed, not for later ones.
BOOL SetEventState(HANDLE h, int how) {  // 1 set, 0 reset, 2 pulse
  auto e = LookupAs<Event>(h);
  if (!e) return FALSE;
  std::lock_guard lk(KernelLock());
  if (how == 0) {
    e->Set(false);
    return TRUE;
  }
  e->Set(true);
  Deliver(e.get());
  if (how == 2) e->Set(false);
  return TRUE;
}

}  // namespace

BOOL SetEvent(HANDLE h) { return SetEventState(h, 1); }
BOOL ResetEvent(HANDLE h) { return SetEventState(h, 0); }
BOOL PulseEvent(HANDLE h) { return SetEventState(h, 2); }

// ---- mutexes and semaphores ------------------------------------------------------------------

HANDLE CreateMutexW(void *, BOOL initialOwner, const WCHAR *name) {
  Thread *self = Self();
  bool named = name && *name;
  HANDLE h = CreateNamed<Mutex>(name, [&](bool &) -> std::shared_ptr<Object> {
    if (!named) return std::make_shared<Mutex>();
    std::string dir = RuntimeDirectory();
    if (dir.empty()) return nullptr;
    auto m = std::make_shared<SharedMutex>();
    std::string path = dir + "/" + SharedName("mutex", Utf16ToUtf8(name)).substr(1) + ".lock";
    m->fd = open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (m->fd < 0) {
      SetLastErrorFromErrno(errno);
      return nullptr;
    }
    return m;
  });
  if (!h) return nullptr;
  bool existed = GetLastError() == ERROR_ALREADY_EXISTS;
  if (initialOwner && !existed) {
    // Another process may hold a shared one: then it is not taken.
    auto m = LookupAs<Mutex>(h);
    std::lock_guard lk(KernelLock());
    // Signalled comes first because for a shared mutex it is what takes the file lock.
    if (m->Signalled(self)) m->Acquire(self);
  }
  SetLastError(existed ? ERROR_ALREADY_EXISTS : ERROR_SUCCESS);
  return h;
}

BOOL ReleaseMutex(HANDLE h) {
  Thread *self = Self();
  auto m = LookupAs<Mutex>(h);
  if (!m) return FALSE;
  std::lock_guard lk(KernelLock());
  if (m->owner != self) {
    SetLastError(ERROR_NOT_OWNER);
    return FALSE;
  }
  // Nested takes each need a release; only the last one frees the mutex. The owner and the file
  // lock go before Deliver, so that the next waiter can take it.
  if (--m->count == 0) {
    m->owner = nullptr;
    m->Freed();
    auto &o = self->owned;
    auto it = std::find(o.begin(), o.end(), m);
    std::shared_ptr<Mutex> keep;
    if (it != o.end()) {
      keep = std::move(*it);
      o.erase(it);
    }
    Deliver(m.get());
  }
  return TRUE;
}

HANDLE CreateSemaphoreW(void *, LONG initialCount, LONG maximumCount, const WCHAR *name) {
  if (maximumCount <= 0 || initialCount < 0 || initialCount > maximumCount) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  return CreateNamed<Semaphore>(name, [&](bool &) -> std::shared_ptr<Object> {
    auto s = std::make_shared<Semaphore>();
    s->count = initialCount;
    s->maximum = maximumCount;
    return s;
  });
}

BOOL ReleaseSemaphore(HANDLE h, LONG count, LONG *previous) {
  auto s = LookupAs<Semaphore>(h);
  if (!s) return FALSE;
  if (count <= 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  std::lock_guard lk(KernelLock());
  // Written as a subtraction so that no sum can overflow. With a maximum of 10 and a count of 8,
  // releasing 3 fails as 3 > 2 and changes nothing.
  if (count > s->maximum - s->count) {
    SetLastError(ERROR_TOO_MANY_POSTS);
    return FALSE;
  }
  if (previous) *previous = s->count;
  s->count += count;
  Deliver(s.get());
  return TRUE;
}

// ---- waits -----------------------------------------------------------------------------------

DWORD WaitForSingleObject(HANDLE h, DWORD milliseconds) { return Wait(1, &h, false, milliseconds, false); }

DWORD WaitForSingleObjectEx(HANDLE h, DWORD milliseconds, BOOL alertable) {
  return Wait(1, &h, false, milliseconds, alertable);
}

DWORD WaitForMultipleObjects(DWORD count, const HANDLE *handles, BOOL waitAll, DWORD milliseconds) {
  return WaitForMultipleObjectsEx(count, handles, waitAll, milliseconds, FALSE);
}

DWORD WaitForMultipleObjectsEx(DWORD count, const HANDLE *handles, BOOL waitAll, DWORD milliseconds,
                               BOOL alertable) {
  if (count == 0 || count > MAXIMUM_WAIT_OBJECTS || !handles) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return WAIT_FAILED;
  }
  return Wait(count, handles, waitAll, milliseconds, alertable);
}

void Sleep(DWORD milliseconds) { SleepEx(milliseconds, FALSE); }

DWORD SleepEx(DWORD milliseconds, BOOL alertable) {
  // With no objects nothing can satisfy the wait, so it ends by timeout or by queued calls; the
  // timeout is reported as 0.
  DWORD r = Wait(0, nullptr, false, milliseconds, alertable);
  return r == WAIT_IO_COMPLETION ? r : 0;
}

DWORD QueueUserAPC(PAPCFUNC function, HANDLE thread, ULONG_PTR parameter) {
  auto t = LookupThread(thread);
  if (!t) return 0;
  if (!function) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  std::lock_guard lk(KernelLock());
  if (t->finished) {
    SetLastError(ERROR_INVALID_HANDLE);
    return 0;
  }
  QueueApc(t.get(), Apc{[function, parameter] { function(parameter); }, nullptr});
  return 1;
}

// ---- threads ---------------------------------------------------------------------------------

HANDLE CreateThread(void *, SIZE_T stackSize, LPTHREAD_START_ROUTINE start, void *argument, DWORD flags,
                    DWORD *threadId) {
  if (!start) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  auto t = std::make_shared<Thread>();
  t->id = NextThreadId();
  t->suspendCount = (flags & CREATE_SUSPENDED) ? 1 : 0;
  t->body = [start, argument] { return start(argument); };
  HANDLE h = Insert(t);
  if (!h) return nullptr;
  {
    std::lock_guard lk(KernelLock());
    // Entered before the thread starts: the thread erases its entry when it ends, and one made
    // after that would be left pointing at a dead record.
    T().threads[t->id] = t.get();
  }
  pthread_attr_t attr;
  pthread_attr_init(&attr);
  pthread_attr_setdetachstate(&attr, PTHREAD_CREATE_DETACHED);
  if (stackSize) {
    size_t page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
    // Raised to the minimum and rounded up to whole pages, since pthread_attr_setstacksize may
    // refuse other values: 100000 bytes with 4096-byte pages become 102400.
    size_t s = std::max<size_t>(stackSize, PTHREAD_STACK_MIN);
    s = (s + page - 1) / page * page;
    pthread_attr_setstacksize(&attr, s);
  }
  // Belongs to ThreadMain once the thread exists, and is deleted here when it could not be
  // started.
  auto *handoff = new std::shared_ptr<Thread>(t);
  pthread_t pt;
  int err = pthread_create(&pt, &attr, ThreadMain, handoff);
  pthread_attr_destroy(&attr);
  if (err != 0) {
    delete handoff;
    {
      std::lock_guard lk(KernelLock());
      T().threads.erase(t->id);
    }
    CloseHandle(h);
    SetLastError(err == EAGAIN ? ERROR_NO_SYSTEM_RESOURCES : Win32ErrorFromErrno(err));
    return nullptr;
  }
  if (threadId) *threadId = t->id;
  return h;
}

uintptr_t _beginthreadex(void *security, unsigned stackSize, unsigned (*start)(void *), void *argument,
                         unsigned flags, unsigned *threadId) {
  if (!start) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  // A lambda without captures can serve as a plain function pointer, so the function and its
  // argument travel in this record, which the new thread deletes before it calls start.
  struct Call {
    unsigned (*start)(void *);
    void *argument;
  };
  auto *call = new Call{start, argument};
  DWORD id = 0;
  HANDLE h = CreateThread(
      security, stackSize,
      [](void *p) -> DWORD {
        Call c = *static_cast<Call *>(p);
        delete static_cast<Call *>(p);
        return c.start(c.argument);
      },
      call, flags, &id);
  if (!h) {
    delete call;
    return 0;
  }
  if (threadId) *threadId = id;
  return reinterpret_cast<uintptr_t>(h);
}

DWORD SuspendThread(HANDLE h) {
  auto t = LookupThread(h);
  if (!t) return static_cast<DWORD>(-1);
  std::lock_guard lk(KernelLock());
  // A running pthread cannot be stopped from outside; only the start gate
  // of a thread that has not run yet can be held.
  if (t->running || t->finished) {
    SetLastError(ERROR_NOT_SUPPORTED);
    return static_cast<DWORD>(-1);
  }
  return PreviousCount(t->suspendCount++);
}

DWORD ResumeThread(HANDLE h) {
  auto t = LookupThread(h);
  if (!t) return static_cast<DWORD>(-1);
  std::lock_guard lk(KernelLock());
  int previous = t->suspendCount;
  // The gate opens only when the count reaches zero: after two suspensions the first resume
  // returns 2, and the second returns 1 and lets the thread go. At zero the call returns 0 and
  // changes nothing.
  if (previous > 0 && --t->suspendCount == 0) t->gate.notify_all();
  return PreviousCount(previous);
}

BOOL TerminateThread(HANDLE h, DWORD exitCode) {
  auto t = LookupThread(h);
  if (!t) return FALSE;
  std::lock_guard lk(KernelLock());
  if (t->finished) return TRUE;
  if (t->running) {
    SetLastError(ERROR_NOT_SUPPORTED);
    return FALSE;
  }
  EndThread(*t, exitCode);  // it never ran; its gate lets it go without the body
  return TRUE;
}

BOOL GetExitCodeThread(HANDLE h, DWORD *exitCode) {
  auto t = LookupThread(h);
  if (!t) return FALSE;
  if (!exitCode) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  std::lock_guard lk(KernelLock());
  *exitCode = t->exitCode;
  return TRUE;
}

BOOL SetThreadPriority(HANDLE h, int priority) {
  auto t = LookupThread(h);
  if (!t) return FALSE;
  bool valid = (priority >= THREAD_PRIORITY_LOWEST && priority <= THREAD_PRIORITY_HIGHEST) ||
               priority == THREAD_PRIORITY_IDLE || priority == THREAD_PRIORITY_TIME_CRITICAL;
  if (!valid) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  std::lock_guard lk(KernelLock());
  t->priority = priority;
  return TRUE;
}

int GetThreadPriority(HANDLE h) {
  auto t = LookupThread(h);
  if (!t) return THREAD_PRIORITY_ERROR_RETURN;
  std::lock_guard lk(KernelLock());
  return t->priority;
}

// ---- thread messages -------------------------------------------------------------------------

namespace {

std::atomic<WindowMessagePoster> g_windowPoster{nullptr};

bool InRange(UINT m, UINT first, UINT last) { return (first == 0 && last == 0) || (m >= first && m <= last); }

// Under the lock: takes (or with `remove` false, copies) the first message
// in range.
bool TakeMessage(Thread *self, MSG *msg, UINT first, UINT last, bool remove) {
  // Messages out of range are passed over and keep their place, so a filtered read does not
  // disturb the order of the others.
  auto &q = self->messages;
  for (auto it = q.begin(); it != q.end(); ++it) {
    if (!InRange(it->message, first, last)) continue;
    *msg = *it;
    if (remove) q.erase(it);
    return true;
  }
  return false;
}

DWORD Ticks() {
  return static_cast<DWORD>(
      std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now().time_since_epoch()).count());
}

}  // namespace

WindowMessagePoster SetWindowMessagePoster(WindowMessagePoster poster) {
  return g_windowPoster.exchange(poster);
}

BOOL PostMessageW(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // Without a window the message goes to the caller's own queue, and fails if that thread has none
  // yet.
  if (!window) return PostThreadMessageW(GetCurrentThreadId(), message, wParam, lParam);
  WindowMessagePoster poster = g_windowPoster.load();
  if (!poster) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  return poster(window, message, wParam, lParam);
}

// The router sees messages posted to this thread before the queue does; true means it took the
// message. It is called under the kernel lock, so it must not call anything here that takes the
// lock.
void SetThreadMessageRouter(ThreadMessageRouter router) {
  Thread *self = Self();
  std::lock_guard lk(KernelLock());
  self->router = router;
  if (router) self->hasQueue = true;
}

BOOL PostThreadMessageW(DWORD threadId, UINT message, WPARAM wParam, LPARAM lParam) {
  std::lock_guard lk(KernelLock());
  Thread *t = FindThread(threadId);
  // A thread has a queue once it has called GetMessageW, PeekMessageW or PostQuitMessage, or set a
  // router. One that expects messages must do so before others post to it.
  if (!t || !t->hasQueue) {
    SetLastError(ERROR_INVALID_THREAD_ID);
    return FALSE;
  }
  // Under the lock, so that two posters keep the order they took it in.
  if (t->router && t->router(MSG{nullptr, message, wParam, lParam, Ticks()})) return TRUE;
  try {
    t->messages.push_back(MSG{nullptr, message, wParam, lParam, Ticks()});
  } catch (const std::bad_alloc &) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return FALSE;
  }
  t->messageArrived.notify_all();
  return TRUE;
}

void PostQuitMessage(int exitCode) {
  Thread *self = Self();
  std::lock_guard lk(KernelLock());
  self->hasQueue = true;
  if (self->router && self->router(MSG{nullptr, WM_QUIT, static_cast<WPARAM>(exitCode), 0, Ticks()})) return;
  // No notification is needed: the queue is read by the calling thread itself, which is not
  // waiting now.
  self->messages.push_back(MSG{nullptr, WM_QUIT, static_cast<WPARAM>(exitCode), 0, Ticks()});
}

BOOL GetMessageW(MSG *msg, HWND window, UINT first, UINT last) {
  if (!msg) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return -1;
  }
  if (window) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return -1;
  }
  Thread *self = Self();
  std::unique_lock lk(KernelLock());
  self->hasQueue = true;
  // A message out of range wakes the thread but stays queued, and the wait goes on.
  self->messageArrived.wait(lk, [&] { return TakeMessage(self, msg, first, last, true); });
  return msg->message == WM_QUIT ? 0 : 1;
}

BOOL PeekMessageW(MSG *msg, HWND window, UINT first, UINT last, UINT remove) {
  if (!msg) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  if (window) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  Thread *self = Self();
  std::lock_guard lk(KernelLock());
  self->hasQueue = true;
  // Without PM_REMOVE the message is copied and stays queued, so the next matching read finds it
  // again.
  return TakeMessage(self, msg, first, last, (remove & PM_REMOVE) != 0) ? TRUE : FALSE;
}
