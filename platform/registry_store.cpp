/*
 * Keeps an in-memory key tree per root directory in step with its text file and signals watches
 * whose key has changed. Refresh parses the file again when its identity or the generation number
 * stored in the lock file differs from what the tree was built from. Mutate takes the flock,
 * refreshes, runs the caller's change on the tree and has Commit replace the file, then compares
 * the watches itself; for writes by other processes the inotify thread does so. Stores, watches
 * and the inotify descriptor share the State behind S(), whose mutex must be held around these
 * calls.
 */
#include "platform/registry_store.h"

#include "platform/kernel.h"

#include <fcntl.h>
#include <poll.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <thread>

namespace regstore {

thread_local std::string t_corruption;

uint64_t Now() {
  timespec ts;
  clock_gettime(CLOCK_REALTIME, &ts);
  return static_cast<uint64_t>(ts.tv_sec) * 1000000000ull + static_cast<uint64_t>(ts.tv_nsec);
}

// The stamp grows by at least 1 even if the clock stands still or goes back: with stamp 500 and
// now 400 it becomes 501. Watches hash the stamp, so a repeated one would hide a change.
void Touch(Key *k, uint64_t now) { k->stamp = now > k->stamp ? now : k->stamp + 1; }

Key *Walk(Key *k, const std::vector<U16> &path) {
  for (const auto &n : path) {
    if (!k) return nullptr;
    k = k->Child(n);
  }
  return k;
}

// ---------------------------------------------------------------- stores

namespace {

FileId IdOf(const struct stat &st) {
  FileId id;
  id.exists = true;
  id.dev = st.st_dev;
  id.ino = st.st_ino;
  id.size = st.st_size;
  id.mtime = static_cast<int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
  return id;
}

void ForkPrepare();
void ForkParent();
void ForkChild();

}  // namespace

State &S() {
  static State *s = [] {
    auto *st = new State;
    pthread_atfork(ForkPrepare, ForkParent, ForkChild);
    return st;
  }();
  return *s;
}

namespace {

// Holding the mutex across fork keeps the child from inheriting stores or lists that another
// thread was halfway through changing. Parent and child each unlock their own copy.
void ForkPrepare() { pthread_mutex_lock(&S().mutex); }
void ForkParent() { pthread_mutex_unlock(&S().mutex); }
void ForkChild() {
  State &s = S();
  // The child has no watcher thread and none of the parent's waiters.
  if (s.inotify >= 0) close(s.inotify);
  s.inotify = -1;
  // Left filled, this map would make WatchDirectory return early in the child, which would then
  // get no watcher of its own.
  s.watchedDirs.clear();
  s.watches.clear();
  pthread_mutex_unlock(&s.mutex);
}

std::string HomeDirectory() {
  const char *h = getenv("HOME");
  if (h && *h) return h;
  struct passwd pw, *res = nullptr;
  char buf[4096];
  if (getpwuid_r(getuid(), &pw, buf, sizeof buf, &res) == 0 && res && res->pw_dir) return res->pw_dir;
  return "/";
}

}  // namespace

std::string RootDirectory(Root r) {
  if (r == kMachine) {
    const char *m = getenv("ORATEL_REGISTRY_MACHINE");
    return (m && *m) ? m : "/etc/oratel";
  }
  const char *u = getenv("ORATEL_REGISTRY_USER");
  if (u && *u) return u;
  const char *x = getenv("XDG_CONFIG_HOME");
  // A relative path is passed over in favour of the home directory.
  if (x && x[0] == '/') return std::string(x) + "/oratel";
  return HomeDirectory() + "/.config/oratel";
}

Store &StoreFor(Root r) {
  std::string dir = RootDirectory(r);
  // The suffix keeps the two roots apart when they share a directory. A changed environment
  // variable gives another key and so a new store, while the old one stays in the map.
  auto &slot = S().stores[dir + (r == kMachine ? "\x01M" : "\x01U")];
  if (!slot) {
    slot = std::make_unique<Store>();
    slot->dir = dir;
    slot->root = r;
  }
  return *slot;
}

namespace {

uint64_t ReadGeneration(int fd) {
  uint64_t g = 0;
  // A lock file that was just created is empty; the short read counts as generation 0, as a
  // missing file does in PeekGeneration.
  if (pread(fd, &g, sizeof g, 0) != static_cast<ssize_t>(sizeof g)) g = 0;
  return g;
}

uint64_t PeekGeneration(const Store &st) {
  int fd = open(st.LockPath().c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return 0;
  uint64_t g = ReadGeneration(fd);
  close(fd);
  return g;
}

DWORD Corrupt(Store &st, const std::string &message) {
  // Without a tree the next Refresh reads the file again, and the error returned here stops Mutate
  // before it could overwrite the damaged file.
  st.tree.reset();
  st.corruption = message;
  t_corruption = message;
  return ERROR_REGISTRY_CORRUPT;
}

// Brings the store's tree up to date with its file.
DWORD Refresh(Store &st, uint64_t generation) {
  struct stat sb;
  FileId now;
  if (stat(st.DataPath().c_str(), &sb) == 0) now = IdOf(sb);
  // The generation catches a rewrite that the file's identity may not show, such as one with equal
  // size and time on a reused inode.
  if (st.tree && now == st.id && generation == st.generation) return ERROR_SUCCESS;
  // Never waits: a FIFO or device in the file's place must not hold the
  // store's lock for ever.
  int fd = open(st.DataPath().c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    // A missing file or directory is an empty root, not an error; the first Mutate creates both.
    if (errno != ENOENT && errno != ENOTDIR) return Win32ErrorFromErrno(errno);
    st.tree = std::make_unique<Key>();
    st.id = FileId();
    st.generation = generation;
    st.corruption.clear();
    return ERROR_SUCCESS;
  }
  std::string text;
  if (fstat(fd, &sb) != 0 || !S_ISREG(sb.st_mode)) {
    close(fd);
    return Corrupt(st, st.DataPath() + ": not a regular file");
  }
  // Taken from the open descriptor because the file may have been replaced since the stat above;
  // the identity has to belong to the text read below.
  now = IdOf(sb);
  char buf[65536];
  for (;;) {
    ssize_t n = read(fd, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      int e = errno;
      close(fd);
      return Win32ErrorFromErrno(e);
    }
    if (n == 0) break;
    text.append(buf, static_cast<size_t>(n));
  }
  close(fd);
  Parsed parsed;
  std::string message;
  if (text.find_first_not_of(" \t\r\n") == std::string::npos) {
    parsed.roots[st.root] = std::make_unique<Key>();
  } else {
    if (!Parse(text, st.DataPath(), parsed, message)) return Corrupt(st, message);
    // Serialize writes one root, so keys of the other one would be lost at the next commit. 1 -
    // root turns kMachine (0) into kUser (1) and back.
    if (parsed.roots[1 - st.root])
      return Corrupt(st, st.DataPath() + ": holds keys of " + kRootNames[1 - st.root]);
    if (!parsed.roots[st.root]) parsed.roots[st.root] = std::make_unique<Key>();
  }
  st.tree = std::move(parsed.roots[st.root]);
  st.id = now;
  st.generation = generation;
  st.corruption.clear();
  return ERROR_SUCCESS;
}

}  // namespace

DWORD RefreshUnlocked(Store &st) {
  DWORD e = Refresh(st, PeekGeneration(st));
  if (e == ERROR_REGISTRY_CORRUPT) t_corruption = st.corruption;
  return e;
}

namespace {

// Creates missing parents first: for "/a/b" it calls itself with "/a", whose slash at position 0
// ends the recursion. Each directory it makes gets the same mode.
DWORD MakeDirectories(const std::string &dir, mode_t mode) {
  struct stat sb;
  if (stat(dir.c_str(), &sb) == 0) return S_ISDIR(sb.st_mode) ? ERROR_SUCCESS : ERROR_PATH_NOT_FOUND;
  size_t slash = dir.find_last_of('/');
  if (slash != std::string::npos && slash > 0) {
    DWORD e = MakeDirectories(dir.substr(0, slash), mode);
    if (e) return e;
  }
  // EEXIST means another process made the directory after the stat, which serves as well.
  if (mkdir(dir.c_str(), mode) != 0 && errno != EEXIST) return Win32ErrorFromErrno(errno);
  return ERROR_SUCCESS;
}

DWORD WriteAll(int fd, const std::string &text) {
  size_t done = 0;
  while (done < text.size()) {
    ssize_t n = write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return errno == ENOSPC ? ERROR_DISK_FULL : Win32ErrorFromErrno(errno);
    done += static_cast<size_t>(n);
  }
  return ERROR_SUCCESS;
}

// Writes the tree as a new file and puts it in the old one's place.
DWORD Commit(Store &st, mode_t mode) {
  std::string text = Serialize(*st.tree, st.root);
  std::string tmp = st.DataPath() + "." + std::to_string(getpid()) + ".new";
  // Removes what a crashed process with the same pid may have left, since O_EXCL would refuse an
  // existing file.
  unlink(tmp.c_str());
  int fd = open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
  if (fd < 0) return Win32ErrorFromErrno(errno);
  DWORD e = WriteAll(fd, text);
  // The data must reach the disk before the rename; otherwise a crash could leave the final name
  // on an incomplete file.
  if (!e && fdatasync(fd) != 0) e = Win32ErrorFromErrno(errno);
  if (close(fd) != 0 && !e) e = Win32ErrorFromErrno(errno);
  if (!e && rename(tmp.c_str(), st.DataPath().c_str()) != 0) e = Win32ErrorFromErrno(errno);
  if (e) {
    unlink(tmp.c_str());
    return e;
  }
  // Syncing the directory makes the rename itself durable. A failure here is not reported, as the
  // new file is already in place.
  int d = open(st.dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (d >= 0) {
    fsync(d);
    close(d);
  }
  struct stat sb;
  st.id = stat(st.DataPath().c_str(), &sb) == 0 ? IdOf(sb) : FileId();
  return ERROR_SUCCESS;
}

void EvaluateWatches(Store &st);

}  // namespace

DWORD Mutate(Store &st, const Change &change) {
  mode_t dirMode = st.root == kUser ? 0700 : 0755;
  mode_t fileMode = st.root == kUser ? 0600 : 0644;
  DWORD e = MakeDirectories(st.dir, dirMode);
  if (e) return e;
  // The lock sits on a file of its own because Commit replaces the data file: a lock on that would
  // stay with the old inode, and the next process would lock the new one.
  int lock = open(st.LockPath().c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, fileMode);
  if (lock < 0) return Win32ErrorFromErrno(errno);
  while (flock(lock, LOCK_EX) != 0) {
    if (errno != EINTR) {
      int err = errno;
      close(lock);
      return Win32ErrorFromErrno(err);
    }
  }
  uint64_t generation = ReadGeneration(lock);
  e = Refresh(st, generation);
  bool changed = false;
  if (!e) {
    e = change(*st.tree, Now(), changed);
    // The change failed after it had altered the tree, so the tree no longer matches the file and
    // is dropped to be read again.
    if (e && changed) st.tree.reset();
  }
  if (!e && changed) {
    e = Commit(st, fileMode);
    if (e) {
      st.tree.reset();  // the file still holds the old tree
    } else {
      // With 7 in the lock file the new number is 8; another process that holds a tree of
      // generation 7 then sees the difference and reads the file again.
      st.generation = generation + 1;
      if (pwrite(lock, &st.generation, sizeof st.generation, 0) != static_cast<ssize_t>(sizeof st.generation))
        st.generation = UINT64_MAX;  // unknown: the next access reads the file again
    }
  }
  close(lock);  // releases the lock
  if (e == ERROR_REGISTRY_CORRUPT) t_corruption = st.corruption;
  if (!e && changed) EvaluateWatches(st);
  return e;
}

// ---------------------------------------------------------------- watches

namespace {

// Feeds v in byte by byte, lowest first. Each step depends on the one before, so the order of the
// values counts too.
uint64_t Mix(uint64_t h, uint64_t v) {
  for (int i = 0; i < 8; ++i) {
    h ^= (v >> (8 * i)) & 0xFF;
    h *= 1099511628211ull;
  }
  return h;
}

uint64_t PrintKey(const Key &k, DWORD filter, bool subtree, uint64_t h) {
  if (filter & (REG_NOTIFY_CHANGE_LAST_SET | REG_NOTIFY_CHANGE_ATTRIBUTES | REG_NOTIFY_CHANGE_SECURITY))
    h = Mix(h, k.stamp);
  for (const auto &[folded, child] : k.subkeys) {
    if (filter & REG_NOTIFY_CHANGE_NAME) {
      for (char16_t c : folded) h = Mix(h, c);
      // Ends the name, so that "ab" followed by "c" hashes differently from "a" followed by "bc".
      h = Mix(h, 0xFFFF);
    }
    if (subtree) h = PrintKey(*child, filter, true, h);
  }
  return h;
}

}  // namespace

uint64_t Print(Store &st, const Watch &w) {
  Key *k = st.tree ? Walk(st.tree.get(), w.path) : nullptr;
  if (!k) return 0;
  uint64_t h = PrintKey(*k, w.filter, w.subtree, 14695981039346656037ull);
  // 0 is reserved for a missing key, so a hash that happens to be 0 becomes 1.
  return h ? h : 1;
}

void Fire(Watch *w) {
  S().watches.remove(w);
  // With an event the watch is freed here and w must not be used afterwards. Without one it stays
  // allocated, because the waiting side still has to read fired.
  if (w->event) {
    SetEvent(w->event);
    delete w;
  } else {
    w->fired = true;
    pthread_cond_broadcast(&S().fired);
  }
}

namespace {

void EvaluateWatches(Store &st) {
  // After a corrupt read there is no tree, and Print would give 0 as if the key were deleted; the
  // watches stay pending instead.
  if (!st.tree) return;
  // Collected first, because Fire removes entries from the list being walked.
  std::vector<Watch *> due;
  for (Watch *w : S().watches)
    if (w->root == st.root && w->dir == st.dir && Print(st, *w) != w->print) due.push_back(w);
  for (Watch *w : due) Fire(w);
}

void WatcherLoop(int fd) {
  alignas(inotify_event) char buf[8192];
  for (;;) {
    ssize_t n = read(fd, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    // Taken after the read, so the thread does not hold the state lock while it waits for events.
    Guard g;
    if (S().inotify != fd) return;
    std::set<std::string> files;
    for (ssize_t off = 0; off < n;) {
      auto *ev = reinterpret_cast<inotify_event *>(buf + off);
      auto it = S().watchedDirs.find(ev->wd);
      if (ev->len && it != S().watchedDirs.end()) files.insert(it->second + "/" + ev->name);
      off += static_cast<ssize_t>(sizeof(inotify_event) + ev->len);
    }
    for (auto &[name, st] : S().stores) {
      // Lock files and temporary files in the same directory raise events too; a store is
      // refreshed when its data file is named.
      if (!files.count(st->DataPath())) continue;
      if (RefreshUnlocked(*st) == ERROR_SUCCESS) EvaluateWatches(*st);
    }
  }
}

}  // namespace

void WatchDirectory(Store &st) {
  State &s = S();
  // Two roots in one directory share a single watch, as the loop above matches events by file
  // name.
  for (auto &[wd, dir] : s.watchedDirs)
    if (dir == st.dir) return;
  if (s.inotify < 0) {
    s.inotify = inotify_init1(IN_CLOEXEC);
    if (s.inotify < 0) return;
    std::thread(WatcherLoop, s.inotify).detach();
  }
  // inotify can watch an existing directory only, so it is made even before there is a file.
  // IN_MOVED_TO reports the rename in Commit, IN_CLOSE_WRITE an edit in place.
  MakeDirectories(st.dir, st.root == kUser ? 0700 : 0755);
  int wd = inotify_add_watch(s.inotify, st.dir.c_str(), IN_MOVED_TO | IN_CLOSE_WRITE | IN_DELETE | IN_CREATE);
  if (wd >= 0) s.watchedDirs[wd] = st.dir;
}

}  // namespace regstore
