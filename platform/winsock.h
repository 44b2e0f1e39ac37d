// Socket library start-up. Linux sockets need none: the start-up only
// counts, and a test can make it fail.
#pragma once

#include "platform/win32.h"

struct WSADATA {
  WORD wVersion;
  WORD wHighVersion;
  char szDescription[257];
  char szSystemStatus[129];
};

constexpr int WSASYSNOTREADY = 10091;
constexpr int WSANOTINITIALISED = 10093;

// 0, or the error number (also the last error) that FailWsaStartup asked for.
int WSAStartup(WORD version, WSADATA *data);
// SOCKET_ERROR (-1) with WSANOTINITIALISED when there was no start-up.
int WSACleanup();
// Start-ups not yet cleaned up.
int WsaStartupCount();
// The following start-ups fail with `error` (0: they succeed again).
void FailWsaStartup(int error);
