// Waitable timers: one service thread fires every armed timer of the process.
#include <pthread.h>

#include <chrono>

#include "platform/kernel.h"
#include "platform/kernel_internal.h"

namespace kernel {
namespace {

using Clock = std::chrono::steady_clock;

// 100 ns units between 1601-01-01 and 1970-01-01.
constexpr int64_t kEpochDifference = 116444736000000000LL;

int64_t NowFileTime() {
  auto since1970 = std::chrono::duration_cast<std::chrono::nanoseconds>(
                       std::chrono::system_clock::now().time_since_epoch())
                       .count();
  return since1970 / 100 + kEpochDifference;
}

// SetWaitableTimer, CancelWaitableTimer and the service thread change this state under KernelLock.
// The values in due and period count only while armed is true; signalled is separate and can
// outlast the arming.
class Timer : public Object {
 public:
  bool Waitable() const override { return true; }
  bool Signalled(const Thread *) const override { return signalled; }
  bool Acquire(Thread *) override {
    // An auto-reset timer hands its signal to one wait; a manual-reset one stays signalled until
    // SetWaitableTimer clears it.
    if (!manual) signalled = false;
    return false;
  }

  bool manual = false;
  bool signalled = false;
  bool armed = false;
  Clock::time_point due;
  LONG period = 0;
  PTIMERAPCROUTINE routine = nullptr;
  void *argument = nullptr;
  DWORD armer = 0;  // the thread that gets the completion routine
};

struct Service {
  // Weak, so that being armed does not keep a timer alive; ServiceMain drops the entries that have
  // expired.
  std::vector<std::weak_ptr<Timer>> armed;
  std::condition_variable changed;
  uint64_t changes = 0;  // counts notifications, so none is lost while unlocked
  bool started = false;
};

// Allocated once and not freed, so the detached service thread can still use it while static
// objects are destroyed at exit.
Service &S() {
  static auto *s = new Service;
  return *s;
}

// Under the lock.
void Fire(Timer &t) {
  t.signalled = true;
  if (t.routine) {
    if (Thread *armer = FindThread(t.armer)) {
      // The APC gets copies of the routine, its argument and the firing time, so it does not read
      // the timer when it runs. The timer's address goes along as the tag by which DropApcs is
      // later asked to remove it.
      int64_t now = NowFileTime();
      auto routine = t.routine;
      void *argument = t.argument;
      QueueApc(armer, Apc{[routine, argument, now] {
                            routine(argument, static_cast<DWORD>(now),
                                    static_cast<DWORD>(static_cast<uint64_t>(now) >> 32));
                          },
                          &t});
    }
  }
  if (t.period > 0) {
    // Counted from the previous due time, not from now, so lateness does not add up: with a period
    // of 100 ms, a timer due at 500 and fired at 530 is next due at 600.
    t.due += std::chrono::milliseconds(t.period);
  } else {
    t.armed = false;
  }
  Deliver(&t);
}

// Holds KernelLock except while it waits or releases references. Each pass sweeps the list, fires
// what is due and finds the nearest due time; any wake-up, even a spurious one, just starts
// another pass.
void *ServiceMain(void *) {
  Service &s = S();
  std::unique_lock lk(KernelLock());
  for (;;) {
    auto next = Clock::time_point::max();
    auto now = Clock::now();
    std::vector<std::shared_ptr<Timer>> live;  // released after the lock below
    for (size_t i = 0; i < s.armed.size();) {
      auto t = s.armed[i].lock();
      if (!t || !t->armed) {
        // The last entry fills the gap and i stays put, so the moved entry is examined next.
        s.armed[i] = std::move(s.armed.back());
        s.armed.pop_back();
        if (t) live.push_back(std::move(t));
        continue;
      }
      if (t->due <= now) Fire(*t);
      // Tested again because Fire disarms a one-shot timer; its entry goes on a later pass.
      if (t->armed) next = std::min(next, t->due);
      live.push_back(std::move(t));
      ++i;
    }
    // A timer whose last handle was closed meanwhile must not die under the
    // lock's wait, so the references go before it.
    uint64_t seen = s.changes;
    lk.unlock();
    live.clear();
    lk.lock();
    // A notification sent while the lock was free found nobody waiting, and next may be out of
    // date, so the list is read again.
    if (s.changes != seen) continue;  // a timer was armed or cancelled meanwhile
    if (next == Clock::time_point::max()) {
      s.changed.wait(lk);
    } else {
      s.changed.wait_until(lk, next);
    }
  }
  return nullptr;
}

// Under the lock.
bool StartService() {
  Service &s = S();
  // The flag is set only after the thread exists, so a failed start is tried again by the next
  // call.
  if (s.started) return true;
  pthread_t t;
  if (pthread_create(&t, nullptr, ServiceMain, nullptr) != 0) return false;
  pthread_detach(t);
  s.started = true;
  return true;
}

}  // namespace
}  // namespace kernel

using namespace kernel;

HANDLE CreateWaitableTimerW(void *, BOOL manualReset, const WCHAR *name) {
  std::shared_ptr<Object> o;
  if (name && *name) {
    std::lock_guard lk(KernelLock());
    auto it = Names().find(std::u16string(name));
    if (it != Names().end()) o = it->second.lock();
    // Names are shared by all kinds of kernel object: a live object of another kind under this
    // name is an error, while a live timer is reused and manualReset ignored.
    if (o && !std::dynamic_pointer_cast<Timer>(o)) {
      SetLastError(ERROR_INVALID_HANDLE);
      return nullptr;
    }
  }
  bool existed = o != nullptr;
  if (!o) {
    auto t = std::make_shared<Timer>();
    t->manual = manualReset;
    o = t;
    if (name && *name) {
      std::lock_guard lk(KernelLock());
      Names()[std::u16string(name)] = o;
    }
  }
  HANDLE h = Insert(std::move(o));
  if (h) SetLastError(existed ? ERROR_ALREADY_EXISTS : ERROR_SUCCESS);
  return h;
}

BOOL SetWaitableTimer(HANDLE h, const LARGE_INTEGER *dueTime, LONG period, PTIMERAPCROUTINE routine,
                      void *argument, BOOL) {
  Thread *self = Self();
  auto t = LookupAs<Timer>(h);
  if (!t) return FALSE;
  if (!dueTime || period < 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  int64_t ticks = dueTime->QuadPart;  // 100 ns
  // Zero or more is an absolute file time, and one already past gives a wait of 0; a negative
  // value is relative, so -10000000 means one second from now.
  if (ticks >= 0)
    ticks = std::max<int64_t>(0, ticks - NowFileTime());
  else
    ticks = -ticks;
  // The cap keeps the product in nanoseconds below half the int64_t range, about 146 years,
  // leaving room to add the current time.
  auto due = Clock::now() + std::chrono::nanoseconds(std::min<int64_t>(ticks, INT64_MAX / 200) * 100);
  std::lock_guard lk(KernelLock());
  // Started before the timer is touched, so a failure leaves its earlier setting in force.
  if (!StartService()) {
    SetLastError(ERROR_NO_SYSTEM_RESOURCES);
    return FALSE;
  }
  // Completion routines still queued from the earlier setting must go before armer is overwritten,
  // since that id tells whose queue holds them.
  if (t->armer)
    if (Thread *old = FindThread(t->armer)) DropApcs(old, t.get());
  t->signalled = false;
  t->due = due;
  t->period = period;
  t->routine = routine;
  t->argument = argument;
  t->armer = self->id;
  if (!t->armed) S().armed.push_back(t);
  t->armed = true;
  // The service may be asleep until a later due time than this one; the new count and the wake-up
  // make it work out its wait afresh.
  ++S().changes;
  S().changed.notify_all();
  return TRUE;
}

// Leaves signalled as it was, and succeeds for a timer that is not armed. The list entry stays
// until the service's next pass.
BOOL CancelWaitableTimer(HANDLE h) {
  auto t = LookupAs<Timer>(h);
  if (!t) return FALSE;
  std::lock_guard lk(KernelLock());
  t->armed = false;
  if (t->armer)
    if (Thread *old = FindThread(t->armer)) DropApcs(old, t.get());
  ++S().changes;
  S().changed.notify_all();
  return TRUE;
}
