// Moves a crash out of the signal handler: a thread created before any crash
// waits on a pipe; the crashing thread's filter hands it the exception
// pointers (still valid, since the crashing thread stays in its handler) and
// waits, with time limits, until that thread is done with them.
//
// At start-up: OpenCrashChannel, then the handler thread, which loops on
// WaitForHandedCrash(INFINITE), writes its report from the pointers (the
// stack walk and memory reads of platform/dbghelp.h) and calls
// CompleteHandedCrash. The top-level filter, in the signal handler, calls
// HandOverCrash and then ends the process; at shutdown StopCrashWait ends
// the handler thread's loop.
#pragma once

#include "platform/seh.h"

// Creates the channel's pipes; once per process, before the waiting thread
// starts. FALSE with the last error when the pipes cannot be made.
BOOL OpenCrashChannel();
// Closes the pipes; only when no thread waits or hands over any more.
void CloseCrashChannel();

struct HANDED_CRASH {
  EXCEPTION_POINTERS *Pointers;
  DWORD ThreadId;      // kernel thread id of the crashing thread
  ULONGLONG Sequence;  // which hand-over this is
};

// Results of WaitForHandedCrash.
constexpr DWORD CRASH_WAIT_CRASH = 0;      // *crash holds a crash to deal with
constexpr DWORD CRASH_WAIT_TIMEOUT = 258;  // nothing within the time
constexpr DWORD CRASH_WAIT_STOPPED = 1;    // StopCrashWait was called
constexpr DWORD CRASH_WAIT_FAILED = 0xFFFFFFFFu;

// The waiting thread: waits up to `milliseconds` (INFINITE: no limit). On a
// crash the thread is marked so that its own unguarded fault ends the process
// at once; CompleteHandedCrash takes the mark off and releases the crashing
// thread with `result`.
DWORD WaitForHandedCrash(HANDED_CRASH *crash, DWORD milliseconds);
void CompleteHandedCrash(const HANDED_CRASH &crash, LONG result);
// Wakes the waiting thread with CRASH_WAIT_STOPPED (shutdown).
void StopCrashWait();

// Results of HandOverCrash.
constexpr DWORD CRASH_HANDED = 0;        // done; *result holds the waiter's result
constexpr DWORD CRASH_NOT_TAKEN = 1;     // no waiter took it within acceptMs
constexpr DWORD CRASH_NOT_FINISHED = 2;  // taken, not completed within finishMs
constexpr DWORD CRASH_NO_CHANNEL = 3;

// For the crashing thread, async-signal-safe: the kernel thread id of the
// caller (what HANDED_CRASH carries), and a pause that takes no lock.
DWORD CrashThreadId();
void CrashPause(DWORD milliseconds);

// The crashing thread, async-signal-safe: offers the crash to the waiting
// thread, waits up to acceptMs for it to be taken and then up to finishMs
// (INFINITE: no limit) for it to be completed. Crashes of several threads are
// handed over one at a time; a later one waits its turn within acceptMs.
DWORD HandOverCrash(EXCEPTION_POINTERS *pointers, DWORD acceptMs, DWORD finishMs, LONG *result);
