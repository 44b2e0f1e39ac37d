// The object model under the handle table, for the stand-ins that add kinds
// of their own (files, searches, ...). Every state change of a waitable
// object happens under KernelLock() and is followed by Deliver().
#pragma once

#include <memory>
#include <mutex>
#include <vector>

#include "platform/kernel.h"

namespace kernel {

class Thread;
struct Waiter;

class Object : public std::enable_shared_from_this<Object> {
 public:
  virtual ~Object() = default;
  virtual bool Waitable() const { return false; }
  // Under the lock. Whether a wait by `t` would succeed now.
  virtual bool Signalled(const Thread *) const { return false; }
  // Under the lock, after Signalled: takes the object; true when it was an
  // abandoned mutex.
  virtual bool Acquire(Thread *) { return false; }
  // Under the lock: Signalled and Acquire in one step, for objects whose
  // state another process may take between the two.
  virtual bool TryTake(Thread *t, bool &abandoned) {
    if (!Signalled(t)) return false;
    abandoned = Acquire(t);
    return true;
  }
  // Under the lock: gives back what Signalled reserved when the wait did not
  // go through after all.
  virtual void Unreserve() {}
  // State that another process may change: waiters look again every few
  // milliseconds.
  virtual bool Polled() const { return false; }

  std::vector<Waiter *> waiters;  // under the lock, oldest first
};

std::mutex &KernelLock();
// The calling thread's object (created for threads the table did not start).
// Never call it with the lock held.
Thread *Self();
// Under the lock: lets the waiters of `o` that can now go, go.
void Deliver(Object *o);

// A new handle to `o`; null with ERROR_NO_SYSTEM_RESOURCES when the table
// cannot grow.
HANDLE Insert(std::shared_ptr<Object> o);
// The object of a handle, or null with ERROR_INVALID_HANDLE.
std::shared_ptr<Object> Lookup(HANDLE h);
template <class T>
std::shared_ptr<T> LookupAs(HANDLE h) {
  auto o = std::dynamic_pointer_cast<T>(Lookup(h));
  if (!o) SetLastError(ERROR_INVALID_HANDLE);
  return o;
}

}  // namespace kernel
