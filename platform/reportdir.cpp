#include "platform/reportdir.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>

#include "platform/codepage.h"

namespace {

std::string TemporaryFolder() {
  const char *t = getenv("TMPDIR");
  std::string dir = (t && t[0] == '/') ? t : "/tmp";
  while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
  return dir;
}

// The folder exists as the user's own, closed to everyone else, or is made so.
bool MakeSafe(const std::string &dir) {
  if (mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST) {
    SetLastErrorFromErrno(errno);
    return false;
  }
  int fd = open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) {
    // A link (or anything else that is no folder) in its place.
    SetLastError(errno == ENOENT ? ERROR_PATH_NOT_FOUND : ERROR_ACCESS_DENIED);
    return false;
  }
  struct stat st;
  bool ok = fstat(fd, &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == geteuid();
  // Our own folder that a umask or an old version left open is closed again.
  if (ok && (st.st_mode & 077) != 0) ok = fchmod(fd, 0700) == 0;
  close(fd);
  if (!ok) SetLastError(ERROR_ACCESS_DENIED);
  return ok;
}

}  // namespace

DWORD GetReportFolderW(DWORD bufferLength, WCHAR *buffer) {
  std::string tmp = TemporaryFolder();
  std::string dir = tmp + (tmp == "/" ? "" : "/") + "oratel-" + std::to_string(geteuid());
  if (!MakeSafe(dir)) return 0;
  dir += '/';
  int n = MultiByteToWideChar(CP_UTF8, 0, dir.data(), static_cast<int>(dir.size()), nullptr, 0);
  if (n <= 0) {
    SetLastError(ERROR_INVALID_NAME);
    return 0;
  }
  DWORD need = static_cast<DWORD>(n) + 1;
  if (!buffer || bufferLength < need) return need;
  MultiByteToWideChar(CP_UTF8, 0, dir.data(), static_cast<int>(dir.size()), buffer, n);
  buffer[n] = 0;
  return static_cast<DWORD>(n);
}
