// Windows Sockets calls on BSD sockets. A SOCKET is the descriptor; failures
// leave the Winsock error number in the thread's last error, where
// WSAGetLastError finds it (Winsock shares that slot with Win32). Sends never
// raise SIGPIPE, and a call that a signal interrupts is restarted, as a
// blocking Winsock call is.
#pragma once

#include <netinet/in.h>
#include <sys/socket.h>

#include <cstdint>

#include "platform/win32.h"

using SOCKET = uintptr_t;
constexpr SOCKET INVALID_SOCKET = ~static_cast<SOCKET>(0);
constexpr int SOCKET_ERROR = -1;
// The backlog that asks for the system's maximum.
constexpr int WINSOCK_SOMAXCONN = 0x7FFFFFFF;

// Socket library start-up. Linux sockets need none: it only counts, and a
// test can make it fail.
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
// SOCKET_ERROR with WSANOTINITIALISED when there was no start-up.
int WSACleanup();
// Start-ups not yet cleaned up.
int WsaStartupCount();
// The following start-ups fail with `error` (0: they succeed again).
void FailWsaStartup(int error);

int WSAGetLastError();
void WSASetLastError(int error);

// 0, or SOCKET_ERROR with WSAENOTSOCK when s is no open socket.
int closesocket(SOCKET s);

namespace winsock {

SOCKET socket(int family, int type, int protocol);
int bind(SOCKET s, const sockaddr *address, int length);
int connect(SOCKET s, const sockaddr *address, int length);
int listen(SOCKET s, int backlog);
// `length` is in and out, as the room and then the size of the peer's address.
SOCKET accept(SOCKET s, sockaddr *address, int *length);
int shutdown(SOCKET s, int how);
int getsockname(SOCKET s, sockaddr *address, int *length);
int getpeername(SOCKET s, sockaddr *address, int *length);
int setsockopt(SOCKET s, int level, int option, const char *value, int length);
int getsockopt(SOCKET s, int level, int option, char *value, int *length);
int recv(SOCKET s, char *buffer, int length, int flags);
int send(SOCKET s, const char *data, int length, int flags);

}  // namespace winsock
