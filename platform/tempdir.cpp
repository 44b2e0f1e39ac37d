/*
 * Builds the name of a folder that carries the effective user id, has it made or vetted, and only
 * then hands out its path as UTF-16.
 */
#include "platform/tempdir.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/codepage.h"

namespace {

// Makes or checks the folder: ours, a real folder, open to no one else.
bool SafeFolder(const std::string &path) {
  if (mkdir(path.c_str(), 0700) != 0 && errno != EEXIST) {
    SetLastErrorFromErrno(errno);
    return false;
  }
  // The checks and the fchmod go through this descriptor, so they concern one and the same folder
  // even if the name changes meanwhile.
  const int fd = open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) {
    // A link or a file in its place.
    SetLastError(ERROR_ACCESS_DENIED);
    return false;
  }
  struct stat st;
  bool ok = fstat(fd, &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == geteuid();
  // An existing folder of mode 0755 has 0755 & 077 = 055 and is narrowed to 0700.
  if (ok && (st.st_mode & 077)) ok = fchmod(fd, 0700) == 0;
  close(fd);
  if (!ok) SetLastError(ERROR_ACCESS_DENIED);
  return ok;
}

}  // namespace

DWORD GetTempPathW(DWORD n, WCHAR *buffer) {
  const char *t = std::getenv("TMPDIR");
  std::string path = t && *t == '/' ? t : "/tmp";
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  if (path != "/") path += '/';
  path += "oratel-" + std::to_string(static_cast<unsigned long>(geteuid()));
  if (!SafeFolder(path)) return 0;
  path += '/';
  const std::u16string units = Utf8ToUtf16(path);
  if (units.empty()) return 0;
  const DWORD need = static_cast<DWORD>(units.size());
  // "/tmp/oratel-1000/" has 17 units, so n = 17 returns 18 and n = 18 succeeds, returning 17.
  if (!buffer || n < need + 1) return need + 1;
  std::memcpy(buffer, units.data(), need * sizeof(WCHAR));
  buffer[need] = 0;
  return need;
}
