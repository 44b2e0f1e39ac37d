/*
 * Keeps a set of live event sources and turns each reported event into one datagram for a Unix
 * socket. The handle a caller gets is the address of a heap object, and it counts only while it is
 * in the set. Reporting copies the identity and later the socket path under the one mutex, but
 * builds and sends the text without it, so a slow send holds up no other caller.
 */
#include "platform/eventlog.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <syslog.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <mutex>
#include <set>
#include <string>

#include "platform/codepage.h"

namespace {

struct EventSource {
  std::string identity;
};

std::mutex g_lock;
std::string g_socketPath = "/dev/log";
// The live sources: a handle is looked up here, never trusted.
std::set<HANDLE> g_sources;

int Severity(WORD type) {
  switch (type) {
    case EVENTLOG_ERROR_TYPE:
    case EVENTLOG_AUDIT_FAILURE: return LOG_ERR;
    case EVENTLOG_WARNING_TYPE: return LOG_WARNING;
    case EVENTLOG_SUCCESS:
    case EVENTLOG_AUDIT_SUCCESS: return LOG_NOTICE;
    default: return LOG_INFO;
  }
}

// The identity of a live source.
bool Identity(HANDLE h, std::string *identity) {
  // Lookup and copy share one lock, so a deregistration on another thread cannot delete the object
  // between them.
  std::lock_guard<std::mutex> g(g_lock);
  if (!g_sources.count(h)) return false;
  *identity = static_cast<EventSource *>(h)->identity;
  return true;
}

}  // namespace

HANDLE RegisterEventSourceW(const WCHAR *server, const WCHAR *source) {
  if (server && server[0]) {
    SetLastError(RPC_S_SERVER_UNAVAILABLE);
    return nullptr;
  }
  if (!source || !source[0]) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  auto *s = new EventSource{Utf16ToUtf8(source)};
  std::lock_guard<std::mutex> g(g_lock);
  g_sources.insert(s);
  return s;
}

BOOL DeregisterEventSource(HANDLE h) {
  {
    std::lock_guard<std::mutex> g(g_lock);
    if (!g_sources.erase(h)) {
      SetLastError(ERROR_INVALID_HANDLE);
      return FALSE;
    }
  }
  // Only the call whose erase succeeded gets here, so deregistering twice fails instead of
  // deleting twice.
  delete static_cast<EventSource *>(h);
  return TRUE;
}

BOOL ReportEventW(HANDLE h, WORD type, WORD category, DWORD eventId, void *, WORD numStrings, DWORD dataSize,
                  const WCHAR **strings, void *rawData) {
  std::string identity;
  if (!Identity(h, &identity)) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  if ((numStrings && !strings) || (dataSize && !rawData)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  // The syslog form of the local socket: priority, time stamp, identity.
  char head[64];
  time_t now = time(nullptr);
  struct tm local;
  localtime_r(&now, &local);
  size_t n = strftime(head, sizeof head, "%b %e %H:%M:%S ", &local);
  // Facility and severity share one number: LOG_USER is 8 and LOG_ERR is 3, so an error event
  // starts with "<11>".
  std::string message = "<" + std::to_string(LOG_USER | Severity(type)) + ">" + std::string(head, n);
  message += identity + "[" + std::to_string(getpid()) + "]: ";
  message += "event " + std::to_string(eventId) + ", category " + std::to_string(category) + ": ";
  for (WORD i = 0; i < numStrings; ++i) {
    if (i) message += "; ";
    message += Utf16ToUtf8(strings[i]);
  }
  if (dataSize) {
    // The bytes 0a ff after the text "x" give "x data: 0a ff"; without texts the leading space
    // goes.
    message += numStrings ? " data:" : "data:";
    const auto *b = static_cast<const unsigned char *>(rawData);
    for (DWORD i = 0; i < dataSize; ++i) {
      char hex[4];
      std::snprintf(hex, sizeof hex, " %02x", b[i]);
      message += hex;
    }
  }

  std::string path;
  {
    std::lock_guard<std::mutex> g(g_lock);
    path = g_socketPath;
  }
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  // A path as long as sun_path is refused too, since the terminating zero needs a place.
  if (path.size() >= sizeof address.sun_path) {
    SetLastError(ERROR_BAD_PATHNAME);
    return FALSE;
  }
  std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
  int fd = socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0);
  if (fd < 0) {
    SetLastErrorFromErrno(errno);
    return FALSE;
  }
  ssize_t r;
  do {
    r = sendto(fd, message.data(), message.size(), MSG_NOSIGNAL, reinterpret_cast<const sockaddr *>(&address),
               sizeof address);
  } while (r < 0 && errno == EINTR);
  // Saved before close, which may overwrite errno.
  int err = errno;
  close(fd);
  if (r < 0) {
    SetLastErrorFromErrno(err);
    return FALSE;
  }
  return TRUE;
}

void SetEventLogSocket(const char *path) {
  std::lock_guard<std::mutex> g(g_lock);
  g_socketPath = path ? path : "/dev/log";
}
