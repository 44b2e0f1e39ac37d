// Kernel objects: a process-wide table of handles to reference-counted
// objects (events, mutexes, semaphores, waitable timers, directory change
// notifications, threads, file mappings), the waits on them with the Win32
// results, asynchronous procedure calls, and per-thread message queues.
// Failures set the thread's last error.
#pragma once

#include "platform/time.h"
#include "platform/win32.h"

constexpr DWORD WAIT_OBJECT_0 = 0;
constexpr DWORD WAIT_ABANDONED_0 = 0x80;
constexpr DWORD WAIT_IO_COMPLETION = 0xC0;
constexpr DWORD WAIT_TIMEOUT = 258;
constexpr DWORD WAIT_FAILED = 0xFFFFFFFFu;
constexpr DWORD MAXIMUM_WAIT_OBJECTS = 64;

constexpr DWORD STILL_ACTIVE = 259;
constexpr DWORD CREATE_SUSPENDED = 0x4;

constexpr DWORD DUPLICATE_CLOSE_SOURCE = 0x1;
constexpr DWORD DUPLICATE_SAME_ACCESS = 0x2;

constexpr DWORD ERROR_NOT_OWNER = 288;
constexpr DWORD ERROR_TOO_MANY_POSTS = 298;
constexpr DWORD ERROR_INVALID_ADDRESS = 487;

constexpr int THREAD_PRIORITY_IDLE = -15;
constexpr int THREAD_PRIORITY_LOWEST = -2;
constexpr int THREAD_PRIORITY_BELOW_NORMAL = -1;
constexpr int THREAD_PRIORITY_NORMAL = 0;
constexpr int THREAD_PRIORITY_ABOVE_NORMAL = 1;
constexpr int THREAD_PRIORITY_HIGHEST = 2;
constexpr int THREAD_PRIORITY_TIME_CRITICAL = 15;
constexpr int THREAD_PRIORITY_ERROR_RETURN = 0x7FFFFFFF;

union LARGE_INTEGER {
  struct {
    DWORD LowPart;
    LONG HighPart;
  };
  LONGLONG QuadPart;
};

// Pseudo-handles; DuplicateHandle turns the thread one into a real handle.
HANDLE GetCurrentProcess();
HANDLE GetCurrentThread();
DWORD GetCurrentProcessId();
// Ids are process-wide and never 0; a thread the table did not start gets one
// when it first asks.
DWORD GetCurrentThreadId();

// Closes kernel objects and file handles alike.
BOOL CloseHandle(HANDLE h);
BOOL DuplicateHandle(HANDLE sourceProcess, HANDLE source, HANDLE targetProcess, HANDLE *target, DWORD access,
                     BOOL inherit, DWORD options);

// Named events and file mappings are shared with the other processes of the
// user; other names are local to the process. Opening an existing name sets
// ERROR_ALREADY_EXISTS.
HANDLE CreateEventW(void *security, BOOL manualReset, BOOL initialState, const WCHAR *name);
HANDLE OpenEventW(DWORD access, BOOL inherit, const WCHAR *name);
BOOL SetEvent(HANDLE h);
BOOL ResetEvent(HANDLE h);
// Releases the threads waiting at this moment (one for an auto-reset event)
// and leaves the event reset.
BOOL PulseEvent(HANDLE h);

HANDLE CreateMutexW(void *security, BOOL initialOwner, const WCHAR *name);
BOOL ReleaseMutex(HANDLE h);

HANDLE CreateSemaphoreW(void *security, LONG initialCount, LONG maximumCount, const WCHAR *name);
BOOL ReleaseSemaphore(HANDLE h, LONG count, LONG *previous);

// Waits. An abandoned mutex is acquired and reported as WAIT_ABANDONED_0 + i.
// The all form takes every object at once or none. Alertable waits run the
// thread's queued calls and then return WAIT_IO_COMPLETION.
DWORD WaitForSingleObject(HANDLE h, DWORD milliseconds);
DWORD WaitForSingleObjectEx(HANDLE h, DWORD milliseconds, BOOL alertable);
DWORD WaitForMultipleObjects(DWORD count, const HANDLE *handles, BOOL waitAll, DWORD milliseconds);
DWORD WaitForMultipleObjectsEx(DWORD count, const HANDLE *handles, BOOL waitAll, DWORD milliseconds,
                               BOOL alertable);
void Sleep(DWORD milliseconds);
DWORD SleepEx(DWORD milliseconds, BOOL alertable);

using PAPCFUNC = void (*)(ULONG_PTR parameter);
DWORD QueueUserAPC(PAPCFUNC function, HANDLE thread, ULONG_PTR parameter);

// Waitable timers. A negative due time is relative, in 100 ns units; a
// positive one is an absolute UTC time since 1601. The completion routine is
// queued to the arming thread and runs in one of its alertable waits.
using PTIMERAPCROUTINE = void (*)(void *argument, DWORD lowTime, DWORD highTime);
HANDLE CreateWaitableTimerW(void *security, BOOL manualReset, const WCHAR *name);
BOOL SetWaitableTimer(HANDLE h, const LARGE_INTEGER *dueTime, LONG periodMilliseconds,
                      PTIMERAPCROUTINE routine, void *argument, BOOL resume);
BOOL CancelWaitableTimer(HANDLE h);

// Directory change notifications (paths are UTF-16, '/' separated).
constexpr DWORD FILE_NOTIFY_CHANGE_FILE_NAME = 0x001;
constexpr DWORD FILE_NOTIFY_CHANGE_DIR_NAME = 0x002;
constexpr DWORD FILE_NOTIFY_CHANGE_ATTRIBUTES = 0x004;
constexpr DWORD FILE_NOTIFY_CHANGE_SIZE = 0x008;
constexpr DWORD FILE_NOTIFY_CHANGE_LAST_WRITE = 0x010;
constexpr DWORD FILE_NOTIFY_CHANGE_SECURITY = 0x100;
HANDLE FindFirstChangeNotificationW(const WCHAR *path, BOOL watchSubtree, DWORD filter);
BOOL FindNextChangeNotification(HANDLE h);
BOOL FindCloseChangeNotification(HANDLE h);

// Threads. A thread is signalled when it ends; one created suspended starts
// at the ResumeThread that brings its count to 0. A thread that has begun to
// run cannot be suspended or terminated from outside (ERROR_NOT_SUPPORTED).
using LPTHREAD_START_ROUTINE = DWORD (*)(void *argument);
HANDLE CreateThread(void *security, SIZE_T stackSize, LPTHREAD_START_ROUTINE start, void *argument,
                    DWORD flags, DWORD *threadId);
uintptr_t _beginthreadex(void *security, unsigned stackSize, unsigned (*start)(void *), void *argument,
                         unsigned flags, unsigned *threadId);
DWORD SuspendThread(HANDLE h);
DWORD ResumeThread(HANDLE h);
BOOL TerminateThread(HANDLE h, DWORD exitCode);
BOOL GetExitCodeThread(HANDLE h, DWORD *exitCode);
// The priority is kept as a value of the thread object.
BOOL SetThreadPriority(HANDLE h, int priority);
int GetThreadPriority(HANDLE h);

// Thread message queues. A thread has a queue once it has peeked or asked
// for a message; posting to a thread without one fails.
using WPARAM = uintptr_t;
using LPARAM = intptr_t;
using HWND = void *;
constexpr UINT WM_NULL = 0x0000;
constexpr UINT WM_QUIT = 0x0012;
constexpr UINT WM_USER = 0x0400;
constexpr UINT PM_NOREMOVE = 0x0;
constexpr UINT PM_REMOVE = 0x1;
struct MSG {
  HWND hwnd;
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
  DWORD time;
};
BOOL PostThreadMessageW(DWORD threadId, UINT message, WPARAM wParam, LPARAM lParam);
void PostQuitMessage(int exitCode);
// 0 for WM_QUIT, -1 on failure, else non-zero. Range 0, 0 takes any message.
BOOL GetMessageW(MSG *msg, HWND window, UINT first, UINT last);
BOOL PeekMessageW(MSG *msg, HWND window, UINT first, UINT last, UINT remove);

// Window messages. The window layer registers the poster that carries a
// message to a window (from any thread, in order); without one there are no
// windows and posting fails with ERROR_INVALID_WINDOW_HANDLE.
constexpr DWORD ERROR_INVALID_WINDOW_HANDLE = 1400;
using WindowMessagePoster = BOOL (*)(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// Returns the previous poster.
WindowMessagePoster SetWindowMessagePoster(WindowMessagePoster poster);
BOOL PostMessageW(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// A thread whose messages another loop delivers (the window layer's UI
// thread) registers a router: the thread messages posted to it, WM_QUIT
// included, go to the router instead of its queue, so that they keep their
// order with the window messages. A router that returns FALSE leaves the
// message to the queue. Null removes it.
using ThreadMessageRouter = BOOL (*)(const MSG &msg);
void SetThreadMessageRouter(ThreadMessageRouter router);

// File mappings: backed by memory (file INVALID_HANDLE_VALUE), or of an
// open disk file, read-only and unnamed (size 0: the file's size; an empty
// file gives ERROR_FILE_INVALID).
constexpr DWORD PAGE_READONLY = 0x02;
constexpr DWORD PAGE_READWRITE = 0x04;
constexpr DWORD FILE_MAP_WRITE = 0x2;
constexpr DWORD FILE_MAP_READ = 0x4;
constexpr DWORD FILE_MAP_ALL_ACCESS = 0xF001F;
HANDLE CreateFileMappingW(HANDLE file, void *security, DWORD protect, DWORD sizeHigh, DWORD sizeLow,
                          const WCHAR *name);
HANDLE OpenFileMappingW(DWORD access, BOOL inherit, const WCHAR *name);
void *MapViewOfFile(HANDLE mapping, DWORD access, DWORD offsetHigh, DWORD offsetLow, SIZE_T bytes);
BOOL UnmapViewOfFile(const void *view);

// Debug output: handed to a capturing reader through the "DBWIN_BUFFER"
// mapping and its two events; dropped when no reader is there.
void OutputDebugStringA(const char *text);
void OutputDebugStringW(const WCHAR *text);

// For tests: handles open in the process; threads waiting on an object.
size_t OpenHandleCount();
size_t WaitingThreadCount(HANDLE h);
