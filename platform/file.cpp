/*
 * Carries out Win32 file calls with Linux descriptors. CreateFileW opens a path, settles the share
 * modes, empties the file if asked and enters the descriptor in a table guarded by one mutex; the
 * other handle calls look their handle up there and work on a copy of the entry. Path calls
 * convert the name to UTF-8 first and turn errno into a Win32 error, telling a missing file from a
 * missing folder. Share modes and byte-range locks both rest on open-file-description locks, kept
 * apart by their offsets. The version calls read a module's version resource and answer queries on
 * a copy of it.
 */
#include "platform/file.h"

#include <dlfcn.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/codepage.h"
#include "platform/module.h"
#include "platform/module_internal.h"
#include "platform/resource_formats.h"
#include "platform/resources.h"

namespace {

// What the table keeps for one handle. The two access flags are what FdFor checks, so a handle can
// be refused an access even where its descriptor would allow it.
struct FileObject {
  int fd;
  bool owned;  // standard handles are not closed
  bool read;
  bool write;
};

// File handles are small distinct values that never look like pointers the
// process owns; the table maps them to their descriptors.
std::mutex g_lock;
std::unordered_map<uintptr_t, FileObject> g_files;
// Goes up by 4 with each handle and never back, so a closed handle fails the lookup instead of
// reaching a file opened later.
uintptr_t g_next = 0x7F000004;

HANDLE Register(FileObject f) {
  std::lock_guard<std::mutex> l(g_lock);
  uintptr_t h = g_next;
  g_next += 4;
  g_files.emplace(h, f);
  return reinterpret_cast<HANDLE>(h);
}

bool Lookup(HANDLE h, FileObject &out) {
  std::lock_guard<std::mutex> l(g_lock);
  auto it = g_files.find(reinterpret_cast<uintptr_t>(h));
  if (it == g_files.end()) return false;
  out = it->second;
  return true;
}

BOOL Fail(DWORD error) {
  SetLastError(error);
  return FALSE;
}

// EFAULT is singled out because a bad caller's buffer is reported as ERROR_NOACCESS in the read
// and write calls; the rest goes through the common table.
BOOL FailErrno(int err) {
  SetLastError(err == EFAULT ? ERROR_NOACCESS : Win32ErrorFromErrno(err));
  return FALSE;
}

// A descriptor for the handle, or -1 with ERROR_INVALID_HANDLE set.
int Fd(HANDLE h, FileObject *object = nullptr) {
  FileObject f;
  if (!Lookup(h, f)) {
    SetLastError(ERROR_INVALID_HANDLE);
    return -1;
  }
  if (object) *object = f;
  return f.fd;
}

// A descriptor for a handle opened with the access, or -1 with
// ERROR_INVALID_HANDLE or ERROR_ACCESS_DENIED set.
int FdFor(HANDLE h, bool read, bool write) {
  FileObject f;
  if (Fd(h, &f) < 0) return -1;
  if ((read && !f.read) || (write && !f.write)) {
    SetLastError(ERROR_ACCESS_DENIED);
    return -1;
  }
  return f.fd;
}

// Share modes hold across every open of a file by this layer, in this
// process and in others. Each handle with read or write access marks what
// it does and what it does not share with an open-file-description lock on
// a byte of its own, in regions far beyond any data; an open sets its marks,
// then looks for marks of other open files that refuse it. Of two opens at
// once that refuse each other, at least one sees the other. The marks go
// with the open file (its last descriptor), also when a process ends.
constexpr off_t kShareBase = 0x7FFFFFFF00000000;  // callers' byte locks end below
// Each region has 2^24 bytes, one for each mark. The four regions together take 2^26 bytes, which
// fits between kShareBase and the largest file offset.
constexpr off_t kShareSlots = off_t(1) << 24;
// The values are positions: RegionStart multiplies them by kShareSlots, so kNotSharingWrite begins
// 3 * 2^24 bytes above kShareBase. Processes that share files must agree on this order, or they
// would misread one another's marks.
enum ShareRegion { kReading = 0, kWriting, kNotSharingRead, kNotSharingWrite };

off_t RegionStart(int region) { return kShareBase + region * kShareSlots; }

// 1 when another open file holds a mark in the region, 0 when none does,
// -1 when the file system keeps no locks.
int RegionTaken(int fd, int region) {
  // The braces matter: the open-file-description commands require l_pid to be zero.
  struct flock fl {};
  // A write lock conflicts with read and write locks alike, so this probe finds marks of both
  // kinds. Locks of the same open file never conflict, so an open does not see its own marks.
  fl.l_type = F_WRLCK;
  fl.l_whence = SEEK_SET;
  fl.l_start = RegionStart(region);
  fl.l_len = kShareSlots;
  if (fcntl(fd, F_OFD_GETLK, &fl) != 0) return -1;
  return fl.l_type != F_UNLCK;
}

// Marks a free byte of the region with the kind of lock the descriptor may
// take; false when the file system keeps no locks.
bool Mark(int fd, int region, bool readable) {
  const off_t end = RegionStart(region) + kShareSlots;
  for (off_t at = RegionStart(region); at < end;) {
    struct flock fl {};
    fl.l_type = F_WRLCK;
    fl.l_whence = SEEK_SET;
    fl.l_start = at;
    fl.l_len = 1;
    if (fcntl(fd, F_OFD_GETLK, &fl) != 0) return false;
    if (fl.l_type != F_UNLCK) {
      // Jumps past the whole lock that was found: one at the first byte with length 1 moves the
      // search on to the second byte. Length 0 means a lock without an end, which leaves nothing
      // free in the region.
      at = fl.l_len == 0 ? end : fl.l_start + fl.l_len;
      continue;
    }
    // fcntl grants a read lock only on a descriptor open for reading and a write lock only on one
    // open for writing. Two opens that race for the same byte with read locks may both get it;
    // that does no harm, as each open file's lock stands by itself.
    fl.l_type = static_cast<short>(readable ? F_RDLCK : F_WRLCK);
    fl.l_start = at;
    fl.l_len = 1;
    if (fcntl(fd, F_OFD_SETLK, &fl) == 0) return true;
    if (errno != EAGAIN && errno != EACCES) return false;
    ++at;  // taken meanwhile by another open
  }
  return false;
}

// Drops all marks of this open file at once: l_len stays 0, which means from kShareBase without an
// end. Byte locks taken through LockFile lie below and are kept.
void Unmark(int fd) {
  struct flock fl {};
  fl.l_type = F_UNLCK;
  fl.l_whence = SEEK_SET;
  fl.l_start = kShareBase;
  fcntl(fd, F_OFD_SETLK, &fl);
}

// ERROR_SUCCESS when the open may go ahead (its marks are then set),
// ERROR_SHARING_VIOLATION when an open handle refuses it.
DWORD TakeShare(int fd, bool read, bool write, DWORD share) {
  if (!read && !write) return ERROR_SUCCESS;  // attributes only: no part in sharing
  const bool shareRead = share & FILE_SHARE_READ, shareWrite = share & FILE_SHARE_WRITE;
  // The two lists mirror each other: what this open does is held against what others do not share,
  // and what it does not share against what others do. Opening for reading while sharing only
  // reading marks kReading and kNotSharingWrite, then looks into kNotSharingRead and kWriting, so
  // an existing writer refuses it. A writer that comes later finds the kNotSharingWrite mark and
  // is refused in turn.
  const struct {
    bool applies;
    int region;
  } marks[] = {{read, kReading},
               {write, kWriting},
               {!shareRead, kNotSharingRead},
               {!shareWrite, kNotSharingWrite}},
    refusals[] = {
        {read, kNotSharingRead}, {write, kNotSharingWrite}, {!shareRead, kReading}, {!shareWrite, kWriting}};
  static std::atomic<unsigned> spread{0};
  for (int attempt = 0;; ++attempt) {
    // All marks must be set before the first look. If looking came first, two opens could both
    // find nothing and both go ahead.
    for (const auto &m : marks) {
      if (m.applies && !Mark(fd, m.region, read)) {
        Unmark(fd);
        return ERROR_SUCCESS;  // no locks here: nothing to enforce
      }
    }
    bool refused = false;
    for (const auto &r : refusals) {
      if (!r.applies) continue;
      int taken = RegionTaken(fd, r.region);
      if (taken < 0) {
        Unmark(fd);
        return ERROR_SUCCESS;
      }
      refused = refused || taken > 0;
    }
    if (!refused) return ERROR_SUCCESS;
    // The marks go before the wait, so that a rival in the same position can get through
    // meanwhile. There are four tries with three waits between them, after which the refusal is
    // taken as real.
    Unmark(fd);
    if (attempt == 3) return ERROR_SHARING_VIOLATION;
    // Two opens at once may each have seen the other: after waits of
    // different lengths one of them goes first.
    unsigned x = spread.fetch_add(0x9E3779B9u) ^ static_cast<unsigned>(getpid()) * 2654435761u;
    // Waits between 300 and 1999 microseconds; the process id and the running counter make the
    // lengths differ between processes and between threads.
    usleep(300 + x % 1700);
  }
}

constexpr int64_t kEpochDifference = 11644473600LL;  // 1601-01-01 to 1970-01-01, seconds

// A FILETIME counts steps of 100 ns from 1601. One second and 500 ns after the Unix epoch gives
// 11644473601 * 10000000 + 5 = 116444736010000005, split into two 32-bit halves.
FILETIME ToFiletime(int64_t sec, int64_t nsec) {
  uint64_t t = static_cast<uint64_t>((sec + kEpochDifference) * 10000000LL + nsec / 100);
  return FILETIME{static_cast<DWORD>(t), static_cast<DWORD>(t >> 32)};
}

// The reverse of ToFiletime: 116444736010000005 gives second 1 and a rest of 5, which is 500 ns.
// Whatever is finer than 100 ns was already lost on the way in.
timespec FromFiletime(const FILETIME &ft) {
  int64_t t = static_cast<int64_t>((uint64_t(ft.dwHighDateTime) << 32) | ft.dwLowDateTime);
  int64_t sec = t / 10000000LL - kEpochDifference;
  int64_t rest = t % 10000000LL;
  return timespec{static_cast<time_t>(sec), static_cast<long>(rest * 100)};
}

// False for a null and for an empty path alike, without setting the last error; each caller picks
// the error that suits its Win32 call.
bool Utf8Path(const WCHAR *path, std::string &out) {
  if (!path || !*path) return false;
  out = Utf16ToUtf8(path);
  return true;
}

// ENOENT means a missing file when the folder exists, else a missing path.
DWORD MissingError(const std::string &path) {
  size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ERROR_FILE_NOT_FOUND;
  // For "/x" the slash is the first character and the folder is the root; cutting there would
  // leave an empty name, which stat rejects.
  std::string dir = slash == 0 ? "/" : path.substr(0, slash);
  struct stat st;
  return (stat(dir.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) ? ERROR_FILE_NOT_FOUND : ERROR_PATH_NOT_FOUND;
}

DWORD PathError(int err, const std::string &path) {
  if (err == ENOENT) return MissingError(path);
  // ENOTDIR means that a part of the path before the last is not a folder, so the path is at
  // fault, not the file.
  if (err == ENOTDIR) return ERROR_PATH_NOT_FOUND;
  return Win32ErrorFromErrno(err);
}

DWORD Attributes(const struct stat &st, const std::string &path) {
  DWORD a = 0;
  if (S_ISDIR(st.st_mode)) a |= FILE_ATTRIBUTE_DIRECTORY;
  // Looks at the owner's write bit alone, not at whether the calling user may write.
  // SetFileAttributesW changes the same bit, so the two agree.
  if (!(st.st_mode & S_IWUSR)) a |= FILE_ATTRIBUTE_READONLY;
  size_t slash = path.find_last_of('/');
  std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  // A leading dot hides a name, as in ".profile", but the entries "." and ".." are not hidden.
  if (name.size() > 1 && name[0] == '.' && name != "..") a |= FILE_ATTRIBUTE_HIDDEN;
  if (!S_ISDIR(st.st_mode)) a |= FILE_ATTRIBUTE_ARCHIVE;
  return a ? a : FILE_ATTRIBUTE_NORMAL;
}

// Asks by descriptor when fd is not negative, else by path, following links. Null outputs are
// skipped. On failure errno is left for the caller to translate, and the last error is not set.
BOOL StatTimes(int fd, const char *path, FILETIME *creation, FILETIME *access, FILETIME *write,
               struct stat *st = nullptr) {
  struct statx sx;
  int r = fd >= 0 ? statx(fd, "", AT_EMPTY_PATH, STATX_BASIC_STATS | STATX_BTIME, &sx)
                  : statx(AT_FDCWD, path, 0, STATX_BASIC_STATS | STATX_BTIME, &sx);
  if (r != 0) return FALSE;
  if (creation) {
    // A file system without birth times gives the last change instead.
    if (sx.stx_mask & STATX_BTIME)
      *creation = ToFiletime(sx.stx_btime.tv_sec, sx.stx_btime.tv_nsec);
    else
      *creation = ToFiletime(sx.stx_ctime.tv_sec, sx.stx_ctime.tv_nsec);
  }
  if (access) *access = ToFiletime(sx.stx_atime.tv_sec, sx.stx_atime.tv_nsec);
  if (write) *write = ToFiletime(sx.stx_mtime.tv_sec, sx.stx_mtime.tv_nsec);
  if (st) {
    // Only the five fields set below carry values; the time stamps in st stay zero, so callers
    // take the times from the FILETIME outputs.
    std::memset(st, 0, sizeof *st);
    st->st_mode = sx.stx_mode;
    st->st_size = static_cast<off_t>(sx.stx_size);
    st->st_nlink = sx.stx_nlink;
    st->st_ino = sx.stx_ino;
    st->st_dev = makedev(sx.stx_dev_major, sx.stx_dev_minor);
  }
  return TRUE;
}

}  // namespace

bool PathToUtf8(const WCHAR *path, char *out, size_t outSize) {
  std::string s;
  if (!Utf8Path(path, s) || s.size() + 1 > outSize) return false;
  std::memcpy(out, s.c_str(), s.size() + 1);
  return true;
}

BOOL RestrictFileToOwner(HANDLE file) {
  const int fd = FileDescriptor(file);
  if (fd < 0) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  // Goes through the descriptor, so it changes the file that is open, even if the path has been
  // given to another since.
  if (fchmod(fd, 0600) != 0) {
    SetLastErrorFromErrno(errno);
    return FALSE;
  }
  return TRUE;
}

DWORD GetFinalPathNameW(const WCHAR *path, WCHAR *buffer, DWORD size) {
  std::string p;
  if (!Utf8Path(path, p)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  char *resolved = realpath(p.c_str(), nullptr);
  if (!resolved) {
    SetLastError(PathError(errno, p));
    return 0;
  }
  const std::u16string w = Utf8ToUtf16(resolved);
  free(resolved);
  const DWORD n = static_cast<DWORD>(w.size());
  // Too small a buffer returns the size needed with the terminator, success the length without it.
  // "/tmp/a" has 6 units: a size of 6 returns 7 and writes nothing, a size of 7 fills the buffer
  // and returns 6. A result below the size therefore means success.
  if (!buffer || size < n + 1) return n + 1;
  std::memcpy(buffer, w.data(), n * sizeof(WCHAR));
  buffer[n] = 0;
  return n;
}

// The order of the steps matters: open without truncating, turn away directories, take the share
// marks, and only then empty the file and register it. Each failure after the open closes the
// descriptor, which also gives up any marks set on it.
HANDLE CreateFileW(const WCHAR *path, DWORD access, DWORD share, const SECURITY_ATTRIBUTES *security,
                   DWORD disposition, DWORD flags, HANDLE) {
  std::string p;
  if (!Utf8Path(path, p)) {
    SetLastError(path && !*path ? ERROR_PATH_NOT_FOUND : ERROR_INVALID_PARAMETER);
    return INVALID_HANDLE_VALUE;
  }
  // Only the two generic bits count. With neither, the file is opened read-only, but the handle
  // records no access, so FdFor refuses reads and writes on it.
  bool read = access & GENERIC_READ, write = access & GENERIC_WRITE;
  int o = write ? (read ? O_RDWR : O_WRONLY) : O_RDONLY;
  switch (disposition) {
    case CREATE_NEW: o |= O_CREAT | O_EXCL; break;
    case CREATE_ALWAYS: o |= O_CREAT | O_TRUNC; break;
    case OPEN_EXISTING: break;
    case OPEN_ALWAYS: o |= O_CREAT; break;
    case TRUNCATE_EXISTING: o |= O_TRUNC; break;
    default: SetLastError(ERROR_INVALID_PARAMETER); return INVALID_HANDLE_VALUE;
  }
  // Emptied only once the share modes allow the open.
  bool empty = o & O_TRUNC;
  o &= ~O_TRUNC;
  // ftruncate needs a writable descriptor. Refusing here, before the open, means that a call bound
  // to fail creates no file.
  if (empty && !write) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return INVALID_HANDLE_VALUE;
  }
  if (!security || !security->bInheritHandle) o |= O_CLOEXEC;
  if (flags & FILE_FLAG_WRITE_THROUGH) o |= O_DSYNC;
  if (flags & 0x00200000u) o |= O_NOFOLLOW;  // FILE_FLAG_OPEN_REPARSE_POINT: never follow a link
  struct stat before;
  // Has to be asked before open, which may create the file. Only these two dispositions succeed
  // both with and without an existing file, and the answer goes into the last error at the end.
  bool existedBefore =
      (disposition == CREATE_ALWAYS || disposition == OPEN_ALWAYS) && stat(p.c_str(), &before) == 0;
  int fd;
  do {
    fd = open(p.c_str(), o, 0666);
  } while (fd < 0 && errno == EINTR);
  // A caller that wants only attributes need not be able to read the file. An O_PATH descriptor
  // serves for fstat and statx but not for reading or writing.
  if (fd < 0 && errno == EACCES && access == 0) fd = open(p.c_str(), O_PATH | O_CLOEXEC);
  if (fd < 0) {
    int e = errno;
    SetLastError(e == EEXIST && disposition == CREATE_NEW ? ERROR_FILE_EXISTS : PathError(e, p));
    return INVALID_HANDLE_VALUE;
  }
  struct stat st;
  // With a failed fstat the mode 0 matches neither test below, so the file counts as neither
  // directory nor regular file.
  if (fstat(fd, &st) != 0) st.st_mode = 0;
  if (S_ISDIR(st.st_mode) && !(flags & FILE_FLAG_BACKUP_SEMANTICS)) {
    close(fd);
    SetLastError(ERROR_ACCESS_DENIED);
    return INVALID_HANDLE_VALUE;
  }
  // Devices, pipes and directories take no part in share modes and are not emptied.
  if (S_ISREG(st.st_mode)) {
    DWORD e = TakeShare(fd, read, write, share);
    if (e == ERROR_SUCCESS && empty && ftruncate(fd, 0) != 0) e = Win32ErrorFromErrno(errno);
    if (e != ERROR_SUCCESS) {
      close(fd);
      SetLastError(e);
      return INVALID_HANDLE_VALUE;
    }
  }
  if (flags & FILE_FLAG_SEQUENTIAL_SCAN) posix_fadvise(fd, 0, 0, POSIX_FADV_SEQUENTIAL);
  if (flags & FILE_FLAG_RANDOM_ACCESS) posix_fadvise(fd, 0, 0, POSIX_FADV_RANDOM);
  // Set on success too: callers read it after CREATE_ALWAYS or OPEN_ALWAYS to learn whether the
  // file was there, and a stale error would mislead them.
  SetLastError(existedBefore ? ERROR_ALREADY_EXISTS : ERROR_SUCCESS);
  return Register(FileObject{fd, true, read, write});
}

// Makes one successful read at most, so a pipe or terminal may give fewer bytes than asked. The
// end of the file is a success with a count of 0.
BOOL ReadFile(HANDLE file, void *buffer, DWORD toRead, DWORD *read, void *) {
  if (read) *read = 0;
  int fd = FdFor(file, true, false);
  if (fd < 0) return FALSE;
  ssize_t r;
  do {
    r = ::read(fd, buffer, toRead);
  } while (r < 0 && errno == EINTR);
  if (r < 0) return FailErrno(errno);
  if (read) *read = static_cast<DWORD>(r);
  return TRUE;
}

BOOL WriteFile(HANDLE file, const void *data, DWORD toWrite, DWORD *written, void *) {
  if (written) *written = 0;
  int fd = FdFor(file, false, true);
  if (fd < 0) return FALSE;
  const auto *p = static_cast<const char *>(data);
  DWORD done = 0;
  // write may take only part of the data, so the loop goes on from what is done. On an error the
  // count written so far is still reported.
  while (done < toWrite) {
    ssize_t w = ::write(fd, p + done, toWrite - done);
    if (w < 0) {
      if (errno == EINTR) continue;
      if (written) *written = done;
      return FailErrno(errno);
    }
    done += static_cast<DWORD>(w);
  }
  if (written) *written = done;
  return TRUE;
}

BOOL FlushFileBuffers(HANDLE file) {
  int fd = Fd(file);
  if (fd < 0) return FALSE;
  // Pipes, terminals and the like answer fsync with EINVAL and read-only file systems may answer
  // EROFS; neither has anything to flush, so both count as success.
  if (fsync(fd) != 0 && errno != EINVAL && errno != EROFS) return FailErrno(errno);
  return TRUE;
}

BOOL SetFilePointerEx(HANDLE file, LONGLONG distance, LONGLONG *newPosition, DWORD method) {
  int fd = Fd(file);
  if (fd < 0) return FALSE;
  int whence = method == FILE_BEGIN     ? SEEK_SET
               : method == FILE_CURRENT ? SEEK_CUR
               : method == FILE_END     ? SEEK_END
                                        : -1;
  if (whence < 0) return Fail(ERROR_INVALID_PARAMETER);
  off_t r = lseek(fd, static_cast<off_t>(distance), whence);
  // lseek answers EINVAL when the new position would lie before the start of the file. A position
  // past the end is allowed and does not enlarge the file by itself.
  if (r < 0) return Fail(errno == EINVAL ? 131 /* ERROR_NEGATIVE_SEEK */ : Win32ErrorFromErrno(errno));
  if (newPosition) *newPosition = r;
  return TRUE;
}

BOOL GetFileSizeEx(HANDLE file, LONGLONG *size) {
  int fd = Fd(file);
  if (fd < 0) return FALSE;
  struct stat st;
  if (fstat(fd, &st) != 0) return FailErrno(errno);
  *size = st.st_size;
  return TRUE;
}

BOOL SetEndOfFile(HANDLE file) {
  int fd = FdFor(file, false, true);
  if (fd < 0) return FALSE;
  // The current position becomes the size: a file of 100 bytes positioned at 40 is cut to 40, and
  // one positioned at 200 grows to 200 with zeros. The position itself does not move.
  off_t p = lseek(fd, 0, SEEK_CUR);
  if (p < 0 || ftruncate(fd, p) != 0) return FailErrno(errno);
  return TRUE;
}

namespace {
BOOL RangeLock(HANDLE file, DWORD offLow, DWORD offHigh, DWORD lenLow, DWORD lenHigh, bool lock) {
  FileObject f;
  int fd = Fd(file, &f);
  if (fd < 0) return FALSE;
  const bool write = f.write;
  uint64_t off = (uint64_t(offHigh) << 32) | offLow, len = (uint64_t(lenHigh) << 32) | lenLow;
  // Must be caught here: to fcntl a length of 0 means everything from the offset on, which would
  // take in the share marks as well.
  if (len == 0) return TRUE;
  // Compares against the room left instead of adding, so that offset plus length cannot wrap
  // around.
  if (off > static_cast<uint64_t>(INT64_MAX) || len > static_cast<uint64_t>(INT64_MAX) - off)
    return Fail(ERROR_INVALID_PARAMETER);
  // The bytes above hold the share marks; no file reaches them.
  const auto top = static_cast<uint64_t>(kShareBase);
  if (off >= top) return Fail(ERROR_INVALID_PARAMETER);
  // A length of INT64_MAX from offset 0 is cut to end just below kShareBase. Unlocking is cut in
  // the same way, so the same arguments free what they locked.
  if (len > top - off) len = top - off;
  struct flock fl {};
  // A write lock needs a descriptor open for writing, so a read-only handle takes a shared lock,
  // which other read-only handles can hold on the same bytes.
  fl.l_type = static_cast<short>(lock ? (write ? F_WRLCK : F_RDLCK) : F_UNLCK);
  fl.l_whence = SEEK_SET;
  fl.l_start = static_cast<off_t>(off);
  fl.l_len = static_cast<off_t>(len);
  // Locks belong to the open file, as Win32 locks belong to the handle.
  if (fcntl(fd, F_OFD_SETLK, &fl) != 0)
    return Fail(errno == EAGAIN || errno == EACCES ? ERROR_LOCK_VIOLATION : Win32ErrorFromErrno(errno));
  return TRUE;
}
}  // namespace

// Does not wait: a conflicting lock of another open file fails at once with ERROR_LOCK_VIOLATION.
BOOL LockFile(HANDLE file, DWORD offLow, DWORD offHigh, DWORD lenLow, DWORD lenHigh) {
  return RangeLock(file, offLow, offHigh, lenLow, lenHigh, true);
}

BOOL UnlockFile(HANDLE file, DWORD offLow, DWORD offHigh, DWORD lenLow, DWORD lenHigh) {
  return RangeLock(file, offLow, offHigh, lenLow, lenHigh, false);
}

BOOL GetFileTime(HANDLE file, FILETIME *creation, FILETIME *access, FILETIME *write) {
  int fd = Fd(file);
  if (fd < 0) return FALSE;
  if (!StatTimes(fd, nullptr, creation, access, write)) return FailErrno(errno);
  return TRUE;
}

BOOL SetFileTime(HANDLE file, const FILETIME *creation, const FILETIME *access, const FILETIME *write) {
  int fd = Fd(file);
  if (fd < 0) return FALSE;
  if (creation) return Fail(ERROR_NOT_SUPPORTED);  // Linux keeps birth times to itself
  // UTIME_OMIT leaves a time as it is, so a null pointer means no change and not the time now.
  timespec t[2] = {{0, UTIME_OMIT}, {0, UTIME_OMIT}};
  if (access) t[0] = FromFiletime(*access);
  if (write) t[1] = FromFiletime(*write);
  if (futimens(fd, t) != 0) return FailErrno(errno);
  return TRUE;
}

BOOL GetFileInformationByHandle(HANDLE file, BY_HANDLE_FILE_INFORMATION *info) {
  int fd = Fd(file);
  if (fd < 0) return FALSE;
  struct stat st;
  std::memset(info, 0, sizeof *info);
  if (!StatTimes(fd, nullptr, &info->ftCreationTime, &info->ftLastAccessTime, &info->ftLastWriteTime, &st))
    return FailErrno(errno);
  char link[64], path[4096];
  // The name behind the descriptor is needed only for the hidden attribute. If the link cannot be
  // read, the path is empty and the file counts as not hidden.
  snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
  ssize_t n = readlink(link, path, sizeof path - 1);
  path[n > 0 ? n : 0] = 0;
  info->dwFileAttributes = Attributes(st, path);
  info->dwVolumeSerialNumber = static_cast<DWORD>(st.st_dev);
  // A size of 5 GiB is 0x140000000, which gives 1 in the high half and 0x40000000 in the low half.
  info->nFileSizeHigh = static_cast<DWORD>(uint64_t(st.st_size) >> 32);
  info->nFileSizeLow = static_cast<DWORD>(st.st_size);
  info->nNumberOfLinks = static_cast<DWORD>(st.st_nlink);
  info->nFileIndexHigh = static_cast<DWORD>(uint64_t(st.st_ino) >> 32);
  info->nFileIndexLow = static_cast<DWORD>(st.st_ino);
  return TRUE;
}

BOOL DeviceIoControl(HANDLE file, DWORD, void *, DWORD, void *, DWORD, DWORD *returned, void *) {
  if (returned) *returned = 0;
  if (Fd(file) < 0) return FALSE;
  // Compression and sparse flags have no portable form here.
  return Fail(ERROR_NOT_SUPPORTED);
}

DWORD GetFileType(HANDLE file) {
  int fd = Fd(file);
  if (fd < 0) return FILE_TYPE_UNKNOWN;
  struct stat st;
  if (fstat(fd, &st) != 0) return FILE_TYPE_UNKNOWN;
  // FILE_TYPE_UNKNOWN is also the answer for a bad handle; a cleared last error tells a caller
  // that the type really is unknown.
  SetLastError(ERROR_SUCCESS);
  if (S_ISREG(st.st_mode) || S_ISDIR(st.st_mode) || S_ISBLK(st.st_mode)) return FILE_TYPE_DISK;
  if (S_ISCHR(st.st_mode)) return FILE_TYPE_CHAR;
  if (S_ISFIFO(st.st_mode) || S_ISSOCK(st.st_mode)) return FILE_TYPE_PIPE;
  return FILE_TYPE_UNKNOWN;
}

namespace {
// A standard handle may do what its descriptor was opened for.
HANDLE RegisterStandard(int fd) {
  int mode = fcntl(fd, F_GETFL);
  // If the flags cannot be read, as with a descriptor closed before the start, both accesses are
  // granted and the later read or write reports the error.
  int access = mode < 0 ? O_RDWR : (mode & O_ACCMODE);
  return Register(FileObject{fd, false, access != O_WRONLY, access != O_RDONLY});
}
}  // namespace

HANDLE GetStdHandle(DWORD which) {
  // All three are registered once, on the first call, so repeated calls return the same handles.
  static HANDLE handles[3] = {RegisterStandard(0), RegisterStandard(1), RegisterStandard(2)};
  switch (which) {
    case STD_INPUT_HANDLE: return handles[0];
    case STD_OUTPUT_HANDLE: return handles[1];
    case STD_ERROR_HANDLE: return handles[2];
    default: SetLastError(ERROR_INVALID_HANDLE); return INVALID_HANDLE_VALUE;
  }
}

// Leaves the last error alone, unlike Fd; callers such as RestrictFileToOwner set their own.
int FileDescriptor(HANDLE file) {
  FileObject f;
  return Lookup(file, f) ? f.fd : -1;
}

BOOL GetFileAttributesExW(const WCHAR *path, GET_FILEEX_INFO_LEVELS level, void *info) {
  std::string p;
  if (level != GetFileExInfoStandard || !info) return Fail(ERROR_INVALID_PARAMETER);
  if (!Utf8Path(path, p)) return Fail(ERROR_PATH_NOT_FOUND);
  auto *d = static_cast<WIN32_FILE_ATTRIBUTE_DATA *>(info);
  struct stat st;
  // The descriptor -1 selects the query by path. Links are followed, so the result describes the
  // target, while the hidden attribute comes from the name given.
  if (!StatTimes(-1, p.c_str(), &d->ftCreationTime, &d->ftLastAccessTime, &d->ftLastWriteTime, &st))
    return Fail(PathError(errno, p));
  d->dwFileAttributes = Attributes(st, p);
  d->nFileSizeHigh = static_cast<DWORD>(uint64_t(st.st_size) >> 32);
  d->nFileSizeLow = static_cast<DWORD>(st.st_size);
  return TRUE;
}

DWORD GetFileAttributesW(const WCHAR *path) {
  WIN32_FILE_ATTRIBUTE_DATA d;
  return GetFileAttributesExW(path, GetFileExInfoStandard, &d) ? d.dwFileAttributes : INVALID_FILE_ATTRIBUTES;
}

BOOL SetFileAttributesW(const WCHAR *path, DWORD attributes) {
  std::string p;
  if (!Utf8Path(path, p)) return Fail(ERROR_PATH_NOT_FOUND);
  struct stat st;
  if (stat(p.c_str(), &st) != 0) return Fail(PathError(errno, p));
  // Only the read-only attribute has a meaning here: the write permissions.
  mode_t m = st.st_mode & 07777;
  // Setting read-only takes write permission from everyone, clearing it gives it back to the owner
  // alone: 0664 becomes 0444 and then 0644. An unchanged mode skips chmod, which would fail for a
  // user who does not own the file.
  mode_t nm = (attributes & FILE_ATTRIBUTE_READONLY) ? (m & ~mode_t(0222)) : (m | S_IWUSR);
  if (nm != m && chmod(p.c_str(), nm) != 0) return FailErrno(errno);
  return TRUE;
}

HANDLE DuplicateFileHandle(HANDLE file) {
  FileObject f;
  if (!Lookup(file, f)) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  // The new descriptor shares the open file with the old one: position, byte locks and share marks
  // are common to both, and the marks last until both are closed.
  int fd = fcntl(f.fd, F_DUPFD_CLOEXEC, 0);
  if (fd < 0) {
    FailErrno(errno);
    return nullptr;
  }
  // Owned even when the source is a standard handle, so closing the duplicate really closes its
  // descriptor.
  return Register(FileObject{fd, true, f.read, f.write});
}

bool IsFileHandle(HANDLE h) {
  FileObject f;
  return Lookup(h, f);
}

BOOL CloseFileHandle(HANDLE file) {
  FileObject f;
  {
    std::lock_guard<std::mutex> l(g_lock);
    auto it = g_files.find(reinterpret_cast<uintptr_t>(file));
    if (it == g_files.end()) return Fail(ERROR_INVALID_HANDLE);
    f = it->second;
    if (!f.owned) return TRUE;  // the standard handles stay
    // The entry goes before the descriptor is closed, so a second close of the same handle fails
    // and cannot hit a descriptor number that has been reused.
    g_files.erase(it);
  }
  // Linux has released the descriptor even when close reports EINTR, so that counts as closed and
  // is not tried again.
  if (close(f.fd) != 0 && errno != EINTR) return FailErrno(errno);
  return TRUE;
}

namespace {

BOOL CopyPath(const std::string &from, const std::string &to, bool failIfExists) {
  int in = open(from.c_str(), O_RDONLY | O_CLOEXEC);
  if (in < 0) return Fail(PathError(errno, from));
  struct stat src;
  if (fstat(in, &src) != 0 || S_ISDIR(src.st_mode)) {
    int e = errno;
    close(in);
    return S_ISDIR(src.st_mode) ? Fail(ERROR_ACCESS_DENIED) : FailErrno(e);
  }
  // Opened without truncation first: a copy onto itself must not empty it.
  int o = O_WRONLY | O_CREAT | O_CLOEXEC | (failIfExists ? O_EXCL : 0);
  struct stat before;
  // Noted before the open, which may create the file; the cleanup at the end depends on it.
  bool existed = stat(to.c_str(), &before) == 0;
  int out = open(to.c_str(), o, src.st_mode & 0777);
  if (out < 0) {
    int e = errno;
    close(in);
    if (e == EEXIST) return Fail(ERROR_FILE_EXISTS);
    return Fail(PathError(e, to));
  }
  struct stat dst;
  // The same device and inode mean one file, also when two different paths reach it through a hard
  // or symbolic link.
  if (fstat(out, &dst) == 0 && dst.st_dev == src.st_dev && dst.st_ino == src.st_ino) {
    close(in);
    close(out);
    return Fail(ERROR_SHARING_VIOLATION);
  }
  int err = 0;
  // Without this an older, longer target would keep its tail behind the copied data.
  if (ftruncate(out, 0) != 0) err = errno;
  char buffer[65536];
  while (!err) {
    ssize_t r = read(in, buffer, sizeof buffer);
    if (r < 0) {
      if (errno == EINTR) continue;
      err = errno;
      break;
    }
    if (r == 0) break;
    // Of 65536 bytes read, write may take 40000; the next round then sends the other 25536. An
    // interrupted write leaves done as it was and is repeated.
    for (ssize_t done = 0; done < r && !err;) {
      ssize_t w = write(out, buffer + done, static_cast<size_t>(r - done));
      if (w < 0) {
        if (errno != EINTR) err = errno;
      } else {
        done += w;
      }
    }
  }
  // The mode given to open is reduced by the umask and ignored for an existing file, so the exact
  // bits are set here. The times must come after the data, because each write would move the
  // modification time again.
  if (!err && fchmod(out, src.st_mode & 07777) != 0) err = errno;
  timespec times[2] = {src.st_atim, src.st_mtim};
  if (!err && futimens(out, times) != 0) err = errno;
  // close can report a write that failed late. An error noted earlier is kept, as it is nearer the
  // cause.
  if (close(out) != 0 && !err && errno != EINTR) err = errno;
  close(in);
  if (err) {
    // A partial copy is not left behind under a name that was not there.
    if (!existed) unlink(to.c_str());
    return FailErrno(err);
  }
  return TRUE;
}

// The version resource of a module already loaded from this path, or of
// a UI-language module (.tjv) read for the question; no shared object is
// loaded for it. Empty with the last error to report.
std::vector<uint8_t> VersionResource(const std::string &path, DWORD &error) {
  std::vector<uint8_t> out;
  error = ERROR_RESOURCE_TYPE_NOT_FOUND;
  // RTLD_NOLOAD gives a handle only for a module that is already loaded and never loads one.
  HMODULE m = dlopen(path.c_str(), RTLD_LAZY | RTLD_NOLOAD);
  bool data = false;
  if (m) {
    // Whoever loaded the module keeps it loaded; this reference goes back.
    dlclose(m);
  } else {
    m = LoadDataFileA(path.c_str(), true);
    if (!m) {
      // Only a malformed file gets an error of its own; other load failures are reported as a
      // missing version resource.
      if (GetLastError() == ERROR_BAD_EXE_FORMAT) error = ERROR_BAD_EXE_FORMAT;
      return out;
    }
    data = true;
  }
  HRSRC r = FindResourceExW(m, RT_VERSION, MAKEINTRESOURCEW(1), LANG_NEUTRAL_ID);
  const auto *bytes = r ? static_cast<const uint8_t *>(LockResource(LoadResource(m, r))) : nullptr;
  DWORD size = r ? SizeofResource(m, r) : 0;
  VersionInfo info;
  // Only a block that ReadVersionInfo accepts is returned. It is copied because the bytes belong
  // to the module, which is released next if it was read here.
  if (bytes && ReadVersionInfo(bytes, size, info)) out.assign(bytes, bytes + size);
  if (data) FreeLibrary(m);
  return out;
}

}  // namespace

BOOL DeleteFileW(const WCHAR *path) {
  std::string p;
  if (!Utf8Path(path, p)) return Fail(ERROR_PATH_NOT_FOUND);
  struct stat st;
  // lstat does not follow links, so a link to a directory is deleted as a link, while a directory
  // itself is refused.
  if (lstat(p.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) return Fail(ERROR_ACCESS_DENIED);
  if (unlink(p.c_str()) != 0) return Fail(PathError(errno, p));
  return TRUE;
}

BOOL MoveFileW(const WCHAR *from, const WCHAR *to) {
  std::string a, b;
  if (!Utf8Path(from, a) || !Utf8Path(to, b)) return Fail(ERROR_PATH_NOT_FOUND);
  // RENAME_NOREPLACE makes the check for an existing target and the rename one step, so no file
  // created in between is overwritten.
  if (renameat2(AT_FDCWD, a.c_str(), AT_FDCWD, b.c_str(), RENAME_NOREPLACE) == 0) return TRUE;
  int e = errno;
  if (e == EEXIST) return Fail(ERROR_ALREADY_EXISTS);
  // ENOENT may concern either path. If the source is there, the folder of the target must be
  // missing, and the error is worked out from that path. EXDEV, a move between file systems, goes
  // on below as copy and delete.
  if (e != EXDEV) return Fail(PathError(e, e == ENOENT && access(a.c_str(), F_OK) == 0 ? b : a));
  struct stat st;
  if (lstat(a.c_str(), &st) != 0) return Fail(PathError(errno, a));
  // Only regular files can be moved by copying; directories and links are refused.
  if (!S_ISREG(st.st_mode)) return Fail(ERROR_NOT_SAME_DEVICE);
  if (!CopyPath(a, b, true)) return FALSE;
  // If the source cannot be removed, the copy goes again, so a failed move does not leave the file
  // in both places. The error is saved first, as the second unlink may change errno.
  if (unlink(a.c_str()) != 0) {
    int u = errno;
    unlink(b.c_str());
    return FailErrno(u);
  }
  return TRUE;
}

BOOL CopyFileW(const WCHAR *from, const WCHAR *to, BOOL failIfExists) {
  std::string a, b;
  if (!Utf8Path(from, a) || !Utf8Path(to, b)) return Fail(ERROR_PATH_NOT_FOUND);
  return CopyPath(a, b, failIfExists);
}

BOOL CreateDirectoryExW(const WCHAR *templatePath, const WCHAR *path, const SECURITY_ATTRIBUTES *) {
  std::string p, t;
  if (!Utf8Path(path, p)) return Fail(ERROR_PATH_NOT_FOUND);
  mode_t mode = 0777;
  if (templatePath) {
    struct stat st;
    if (!Utf8Path(templatePath, t)) return Fail(ERROR_PATH_NOT_FOUND);
    if (stat(t.c_str(), &st) != 0) return Fail(PathError(errno, t));
    if (!S_ISDIR(st.st_mode)) return Fail(ERROR_DIRECTORY);
    mode = st.st_mode & 07777;
  }
  if (mkdir(p.c_str(), mode) != 0) {
    int e = errno;
    if (e == EEXIST) return Fail(ERROR_ALREADY_EXISTS);
    // The last part of the path is the one being created, so ENOENT can only mean a missing
    // parent; MissingError is not needed.
    return Fail(e == ENOENT || e == ENOTDIR ? ERROR_PATH_NOT_FOUND : Win32ErrorFromErrno(e));
  }
  // mkdir leaves out what the umask takes; the template's bits are exact.
  if (templatePath) chmod(p.c_str(), mode);
  return TRUE;
}

BOOL CreateDirectoryW(const WCHAR *path, const SECURITY_ATTRIBUTES *security) {
  return CreateDirectoryExW(nullptr, path, security);
}

DWORD GetFileVersionInfoSizeW(const WCHAR *path, DWORD *handle) {
  if (handle) *handle = 0;
  std::string p;
  if (!Utf8Path(path, p)) {
    SetLastError(ERROR_PATH_NOT_FOUND);
    return 0;
  }
  struct stat st;
  // Asked first so that a missing file gets its own error; VersionResource would report it as a
  // missing resource.
  if (stat(p.c_str(), &st) != 0) {
    SetLastError(PathError(errno, p));
    return 0;
  }
  DWORD error = 0;
  std::vector<uint8_t> r = VersionResource(p, error);
  if (r.empty()) {
    SetLastError(error);
    return 0;
  }
  return static_cast<DWORD>(r.size());
}

BOOL GetFileVersionInfoW(const WCHAR *path, DWORD, DWORD size, void *data) {
  std::string p;
  if (!data || !Utf8Path(path, p)) return Fail(ERROR_INVALID_PARAMETER);
  DWORD error = 0;
  // Reads the resource afresh, so the call does not depend on an earlier GetFileVersionInfoSizeW.
  std::vector<uint8_t> r = VersionResource(p, error);
  if (r.empty()) return Fail(error);
  size_t n = r.size() < size ? r.size() : size;
  std::memcpy(data, r.data(), n);
  // A block cut to the buffer says so in its length, so that queries on it
  // stay inside the buffer.
  if (n < r.size() && n >= 2) {
    // A block of 1000 bytes put into a buffer of 600 gets the length 600 in its first two bytes.
    // The field has 16 bits, hence the limit of 0xFFFF.
    uint16_t cut = static_cast<uint16_t>(n > 0xFFFF ? 0xFFFF : n);
    std::memcpy(data, &cut, 2);
  }
  return TRUE;
}

BOOL VerQueryValueW(const void *block, const WCHAR *subBlock, void **value, UINT *length) {
  if (!block || !subBlock || !value || !length) return Fail(ERROR_INVALID_PARAMETER);
  // The block's own length bounds it.
  uint16_t total;
  // Copied bytewise because the caller's block need not be aligned for a 16-bit read.
  std::memcpy(&total, block, 2);
  const void *v = nullptr;
  uint32_t n = 0;
  if (!FindVersionValue(block, total, subBlock, &v, &n)) return Fail(ERROR_RESOURCE_TYPE_NOT_FOUND);
  // The query "\" yields a VS_FIXEDFILEINFO, which callers read as a whole structure; a shorter
  // value would send them past its end.
  if (subBlock[0] == u'\\' && subBlock[1] == 0 && n < sizeof(VS_FIXEDFILEINFO))
    return Fail(ERROR_RESOURCE_TYPE_NOT_FOUND);
  *value = const_cast<void *>(v);
  *length = n;
  return TRUE;
}
