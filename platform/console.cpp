#include "platform/console.h"

#include <unistd.h>

#include <string>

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
  if (bytes.empty()) return FALSE;
  DWORD done = 0;
  if (!WriteFile(console, bytes.data(), static_cast<DWORD>(bytes.size()), &done, nullptr)) return FALSE;
  if (written) *written = n;
  return TRUE;
}

UINT GetConsoleOutputCP() { return isatty(0) || isatty(1) || isatty(2) ? CP_UTF8 : 0; }
