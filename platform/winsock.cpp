/*
 * Wraps each BSD socket call in the same steps: turn the SOCKET into a descriptor, reject a
 * negative length, make the system call, and on failure store the translated errno as the last
 * error. Descriptor and BadLength set that error themselves, so their callers just return; other
 * failures go through Fail. Start-up is separate from the sockets: an atomic counter and an atomic
 * forced error that no socket call consults.
 */
#include "platform/winsock.h"

#include <atomic>
#include <cstring>

#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>

namespace {

// Takes the error as an argument because SO_ERROR results come through here as well as errno.
// Callers that return a SOCKET drop the result and return INVALID_SOCKET.
int Fail(int err) {
  SetLastError(WsaErrorFromErrno(err));
  return SOCKET_ERROR;
}

// The descriptor of s, or -1 with WSAENOTSOCK set.
int Descriptor(SOCKET s) {
  // SOCKET is wider than int on 64-bit systems, so the range is checked before the cast:
  // 0x100000003 would otherwise be cut down to descriptor 3.
  if (s == INVALID_SOCKET || s > static_cast<SOCKET>(INT_MAX)) {
    SetLastError(WSAENOTSOCK);
    return -1;
  }
  return static_cast<int>(s);
}

// True means bad, with the error already set. Negative values must stop here, since the unsigned
// socklen_t would turn -1 into 4294967295.
bool BadLength(const int *length) {
  if (length && *length >= 0) return false;
  SetLastError(WSAEFAULT);
  return true;
}

}  // namespace

int WSAGetLastError() { return static_cast<int>(GetLastError()); }
void WSASetLastError(int error) { SetLastError(static_cast<DWORD>(error)); }

int closesocket(SOCKET s) {
  int fd = Descriptor(s);
  if (fd < 0) return SOCKET_ERROR;
  // close() would take any descriptor; Winsock refuses what is no socket.
  struct stat st;
  // fstat also fails for a number that is not open, so both cases give WSAENOTSOCK.
  if (fstat(fd, &st) != 0 || !S_ISSOCK(st.st_mode)) {
    SetLastError(WSAENOTSOCK);
    return SOCKET_ERROR;
  }
  // The descriptor is gone even when close reports EINTR: never retry.
  if (close(fd) != 0 && errno != EINTR) return Fail(errno);
  return 0;
}

namespace winsock {

SOCKET socket(int family, int type, int protocol) {
  // Close-on-exec is set in the same call, leaving no moment in which another thread's fork and
  // exec could inherit the descriptor.
  int fd = ::socket(family, type | SOCK_CLOEXEC, protocol);
  if (fd < 0) {
    Fail(errno);
    return INVALID_SOCKET;
  }
  return static_cast<SOCKET>(fd);
}

int bind(SOCKET s, const sockaddr *address, int length) {
  int fd = Descriptor(s);
  if (fd < 0) return SOCKET_ERROR;
  if (length < 0) return Fail(EFAULT);
  if (::bind(fd, address, static_cast<socklen_t>(length)) != 0) return Fail(errno);
  return 0;
}

int connect(SOCKET s, const sockaddr *address, int length) {
  int fd = Descriptor(s);
  if (fd < 0) return SOCKET_ERROR;
  if (length < 0) return Fail(EFAULT);
  if (::connect(fd, address, static_cast<socklen_t>(length)) == 0) return 0;
  if (errno != EINTR) return Fail(errno);
  // An interrupted connect goes on in the background: wait for its outcome.
  pollfd p{fd, POLLOUT, 0};
  int r;
  do {
    r = ::poll(&p, 1, -1);
  } while (r < 0 && errno == EINTR);
  if (r < 0) return Fail(errno);
  // POLLOUT only says the attempt has ended. SO_ERROR tells how: 0 means connected, anything else
  // is the errno of the failure.
  int soError = 0;
  socklen_t len = sizeof soError;
  if (::getsockopt(fd, SOL_SOCKET, SO_ERROR, &soError, &len) != 0) return Fail(errno);
  if (soError != 0) return Fail(soError);
  return 0;
}

int listen(SOCKET s, int backlog) {
  int fd = Descriptor(s);
  if (fd < 0) return SOCKET_ERROR;
  // Linux caps the backlog at its own maximum.
  if (backlog == WINSOCK_SOMAXCONN) backlog = SOMAXCONN;
  if (::listen(fd, backlog) != 0) return Fail(errno);
  return 0;
}

SOCKET accept(SOCKET s, sockaddr *address, int *length) {
  int fd = Descriptor(s);
  if (fd < 0) return INVALID_SOCKET;
  // Without an address buffer the length is neither checked nor written, so it may be null.
  if (address && BadLength(length)) return INVALID_SOCKET;
  socklen_t len = address ? static_cast<socklen_t>(*length) : 0;
  int r;
  do {
    r = ::accept4(fd, address, address ? &len : nullptr, SOCK_CLOEXEC);
  } while (r < 0 && errno == EINTR);
  if (r < 0) {
    Fail(errno);
    return INVALID_SOCKET;
  }
  // This can exceed the room given when the address was truncated: 8 bytes of room for a 16-byte
  // IPv4 address comes back as 16.
  if (address) *length = static_cast<int>(len);
  return static_cast<SOCKET>(r);
}

int shutdown(SOCKET s, int how) {
  int fd = Descriptor(s);
  if (fd < 0) return SOCKET_ERROR;
  if (::shutdown(fd, how) != 0) return Fail(errno);
  return 0;
}

int getsockname(SOCKET s, sockaddr *address, int *length) {
  int fd = Descriptor(s);
  if (fd < 0) return SOCKET_ERROR;
  if (BadLength(length)) return SOCKET_ERROR;
  socklen_t len = static_cast<socklen_t>(*length);
  if (::getsockname(fd, address, &len) != 0) return Fail(errno);
  *length = static_cast<int>(len);
  return 0;
}

int getpeername(SOCKET s, sockaddr *address, int *length) {
  int fd = Descriptor(s);
  if (fd < 0) return SOCKET_ERROR;
  if (BadLength(length)) return SOCKET_ERROR;
  socklen_t len = static_cast<socklen_t>(*length);
  if (::getpeername(fd, address, &len) != 0) return Fail(errno);
  *length = static_cast<int>(len);
  return 0;
}

int setsockopt(SOCKET s, int level, int option, const char *value, int length) {
  int fd = Descriptor(s);
  if (fd < 0) return SOCKET_ERROR;
  if (length < 0) return Fail(EFAULT);
  if (::setsockopt(fd, level, option, value, static_cast<socklen_t>(length)) != 0) return Fail(errno);
  return 0;
}

int getsockopt(SOCKET s, int level, int option, char *value, int *length) {
  int fd = Descriptor(s);
  if (fd < 0) return SOCKET_ERROR;
  if (BadLength(length)) return SOCKET_ERROR;
  socklen_t len = static_cast<socklen_t>(*length);
  if (::getsockopt(fd, level, option, value, &len) != 0) return Fail(errno);
  *length = static_cast<int>(len);
  return 0;
}

int recv(SOCKET s, char *buffer, int length, int flags) {
  int fd = Descriptor(s);
  if (fd < 0) return SOCKET_ERROR;
  if (length < 0) return Fail(EFAULT);
  ssize_t r;
  // EINTR is reported only when no bytes were taken, so repeating the call loses no data.
  do {
    r = ::recv(fd, buffer, static_cast<size_t>(length), flags);
  } while (r < 0 && errno == EINTR);
  if (r < 0) return Fail(errno);
  // The count cannot exceed length, so it fits an int. On a stream socket, 0 for a nonzero length
  // means the peer has finished sending.
  return static_cast<int>(r);
}

int send(SOCKET s, const char *data, int length, int flags) {
  int fd = Descriptor(s);
  if (fd < 0) return SOCKET_ERROR;
  if (length < 0) return Fail(EFAULT);
  ssize_t r;
  do {
    // With the signal suppressed, a broken connection shows up as EPIPE and takes the normal error
    // path.
    r = ::send(fd, data, static_cast<size_t>(length), flags | MSG_NOSIGNAL);
  } while (r < 0 && errno == EINTR);
  if (r < 0) return Fail(errno);
  // May be less than length; the caller has to send the rest.
  return static_cast<int>(r);
}

}  // namespace winsock

// ---- start-up ----

namespace {
std::atomic<int> g_wsaStarted{0};
std::atomic<int> g_wsaFail{0};
}  // namespace

int WSAStartup(WORD version, WSADATA *data) {
  // Checked before anything else, so a forced failure leaves data untouched and adds no start-up
  // to clean up.
  if (int e = g_wsaFail.load()) {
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
  ++g_wsaStarted;
  return 0;
}

int WSACleanup() {
  int n = g_wsaStarted.load();
  // Lowers the count only from a positive value. A failed exchange reloads n: if two threads race
  // on a count of 1, one takes it to 0 and the other sees 0 and leaves the loop. After a
  // successful exchange n still holds the old value, so n <= 0 below means nothing was taken.
  while (n > 0 && !g_wsaStarted.compare_exchange_weak(n, n - 1)) {
  }
  if (n <= 0) {
    SetLastError(WSANOTINITIALISED);
    return -1;
  }
  return 0;
}

int WsaStartupCount() { return g_wsaStarted.load(); }

void FailWsaStartup(int error) { g_wsaFail = error; }
