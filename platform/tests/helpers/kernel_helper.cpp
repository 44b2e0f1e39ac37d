// A second process for the tests of shared kernel objects.
//   kernel_helper debug TEXT...                 writes each text as debug output
//   kernel_helper hold MUTEX HELD GO [exit]     takes the named mutex, sets the
//       named event HELD, waits for the named event GO, then releases the mutex
//       (or, with "exit", ends still holding it)
//   kernel_helper leave EVENT                   creates the named event set and
//       ends without closing it
//   kernel_helper atexit                        takes and releases a mutex and an
//       event wait from an exit handler, after the thread's own records are gone
//   kernel_helper open PATH ACCESS SHARE        opens the file (ASCII path, numbers in
//       hexadecimal), writes the error number ("0" when it opened) and a line
//       end to its standard output, holds the file until its standard input
//       ends, then closes it
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/file.h"
#include "platform/kernel.h"

namespace {

std::u16string Utf16(const char *s) { return std::u16string(s, s + std::strlen(s)); }

HANDLE g_exitMutex = nullptr;

void AtExit() {
  // A wait here needs a record of the calling thread after exit() destroyed
  // its thread-local one.
  if (WaitForSingleObject(g_exitMutex, INFINITE) != WAIT_OBJECT_0 || !ReleaseMutex(g_exitMutex)) _Exit(5);
  HANDLE e = CreateEventW(nullptr, TRUE, TRUE, nullptr);
  if (!e || WaitForSingleObject(e, 0) != WAIT_OBJECT_0 || GetCurrentThreadId() == 0) _Exit(6);
  CloseHandle(e);
  CloseHandle(g_exitMutex);
}

}  // namespace

int main(int argc, char **argv) {
  if (argc >= 2 && !std::strcmp(argv[1], "debug")) {
    for (int i = 2; i < argc; ++i) OutputDebugStringA(argv[i]);
    return 0;
  }
  if (argc >= 5 && !std::strcmp(argv[1], "hold")) {
    HANDLE m = CreateMutexW(nullptr, FALSE, Utf16(argv[2]).c_str());
    HANDLE held = CreateEventW(nullptr, TRUE, FALSE, Utf16(argv[3]).c_str());
    HANDLE go = CreateEventW(nullptr, TRUE, FALSE, Utf16(argv[4]).c_str());
    if (!m || !held || !go || WaitForSingleObject(m, INFINITE) != WAIT_OBJECT_0) return 2;
    SetEvent(held);
    if (WaitForSingleObject(go, INFINITE) != WAIT_OBJECT_0) return 3;
    if (argc >= 6 && !std::strcmp(argv[5], "exit")) return 0;
    return ReleaseMutex(m) ? 0 : 4;
  }
  if (argc >= 5 && !std::strcmp(argv[1], "open")) {
    std::u16string path = Utf16(argv[2]);  // test paths are ASCII
    DWORD access = static_cast<DWORD>(std::strtoul(argv[3], nullptr, 16));
    DWORD share = static_cast<DWORD>(std::strtoul(argv[4], nullptr, 16));
    HANDLE h = CreateFileW(path.c_str(), access, share, nullptr, OPEN_EXISTING, 0, nullptr);
    std::printf("%u\n", h == INVALID_HANDLE_VALUE ? GetLastError() : 0u);
    std::fflush(stdout);
    while (std::getchar() != EOF) {
    }
    if (h != INVALID_HANDLE_VALUE) CloseFileHandle(h);
    return 0;
  }
  if (argc >= 2 && !std::strcmp(argv[1], "atexit")) {
    g_exitMutex = CreateMutexW(nullptr, FALSE, nullptr);
    // Held once before the exit, so the thread has its record already.
    if (!g_exitMutex || WaitForSingleObject(g_exitMutex, INFINITE) != WAIT_OBJECT_0 ||
        !ReleaseMutex(g_exitMutex))
      return 2;
    std::atexit(AtExit);
    return 0;
  }
  if (argc >= 3 && !std::strcmp(argv[1], "leave"))
    return CreateEventW(nullptr, TRUE, TRUE, Utf16(argv[2]).c_str()) ? 0 : 2;
  return 1;
}
