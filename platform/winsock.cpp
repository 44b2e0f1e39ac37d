#include "platform/winsock.h"

#include <atomic>
#include <cstring>

namespace {
std::atomic<int> g_started{0};
std::atomic<int> g_fail{0};
}  // namespace

int WSAStartup(WORD version, WSADATA *data) {
  if (int e = g_fail.load()) {
    SetLastError(static_cast<DWORD>(e));
    return e;
  }
  if (data) {
    std::memset(data, 0, sizeof *data);
    data->wVersion = version;
    data->wHighVersion = 0x0202;
    std::strcpy(data->szDescription, "POSIX sockets");
    std::strcpy(data->szSystemStatus, "Running");
  }
  ++g_started;
  return 0;
}

int WSACleanup() {
  int n = g_started.load();
  while (n > 0 && !g_started.compare_exchange_weak(n, n - 1)) {
  }
  if (n <= 0) {
    SetLastError(WSANOTINITIALISED);
    return -1;
  }
  return 0;
}

int WsaStartupCount() { return g_started.load(); }

void FailWsaStartup(int error) { g_fail = error; }
