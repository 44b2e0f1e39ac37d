// Directory change notifications on inotify: one service thread polls every
// notification of the process and signals the ones that saw a change.
#include <dirent.h>
#include <pthread.h>
#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <unordered_map>

#include "platform/codepage.h"
#include "platform/kernel.h"
#include "platform/kernel_internal.h"

namespace kernel {
namespace {

// One notification: its own inotify instance and the directories it watches, by watch descriptor.
// Once registered, its state is changed under KernelLock, by the service thread in Drain and by
// the caller re-arming it.
class Watch : public Object {
 public:
  ~Watch() override {
    if (fd >= 0) close(fd);  // closing takes it out of the epoll set
  }
  bool Waitable() const override { return true; }
  bool Signalled(const Thread *) const override { return signalled; }
  bool Acquire(Thread *) override { return false; }  // stays set until re-armed

  // Under the lock: watches `dir` and, for a subtree, every directory in it.
  void Add(const std::string &dir, int depth) {
    int wd = inotify_add_watch(fd, dir.c_str(), mask | IN_ONLYDIR);
    // A directory that vanished or may not be read is left out without failing the rest.
    // FindFirstChangeNotificationW sees from an empty dirs that not even the top one could be
    // watched.
    if (wd < 0) return;
    dirs[wd] = dir;
    // The watch is set before the directory is listed, so a subdirectory made in between shows up
    // as an event. A directory at depth 65 is still watched, but its children are not.
    if (!subtree || depth > 64) return;
    DIR *d = opendir(dir.c_str());
    if (!d) return;
    while (dirent *e = readdir(d)) {
      if (!std::strcmp(e->d_name, ".") || !std::strcmp(e->d_name, "..")) continue;
      std::string child = dir + "/" + e->d_name;
      struct stat st {};
      // lstat does not follow symbolic links, so a link to a parent directory cannot send the
      // recursion round in circles.
      if (lstat(child.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) Add(child, depth + 1);
    }
    closedir(d);
  }

  // Under the lock: whether an event is one the filter asks for.
  bool Wanted(const inotify_event &e) const {
    // The filter is checked again because the inotify mask can be wider: a subtree watch receives
    // IN_CREATE and IN_MOVED_TO even when only sizes were asked for.
    bool isDir = e.mask & IN_ISDIR;
    if (e.mask & (IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO))
      return (filter & (isDir ? FILE_NOTIFY_CHANGE_DIR_NAME : FILE_NOTIFY_CHANGE_FILE_NAME)) != 0;
    if (e.mask & IN_ATTRIB)
      return (filter & (FILE_NOTIFY_CHANGE_ATTRIBUTES | FILE_NOTIFY_CHANGE_SECURITY)) != 0;
    if (e.mask & (IN_MODIFY | IN_CLOSE_WRITE))
      return (filter & (FILE_NOTIFY_CHANGE_SIZE | FILE_NOTIFY_CHANGE_LAST_WRITE)) != 0;
    return false;
  }

  int fd = -1;
  // Identifies the watch in epoll events instead of a pointer, which could be stale by the time
  // the event is handled.
  uint64_t key = 0;
  bool subtree = false;
  DWORD filter = 0;
  uint32_t mask = 0;
  bool signalled = false;
  bool pending = false;  // a change came while it was signalled
  std::unordered_map<int, std::string> dirs;
};

struct Service {
  int epoll = -1;
  uint64_t nextKey = 1;
  // Weak, so that the service does not keep a notification alive after its last owner lets go.
  std::unordered_map<uint64_t, std::weak_ptr<Watch>> watches;
};

Service &S() {
  // Never destroyed, so the detached service thread can go on using it while the process exits.
  static auto *s = new Service;
  return *s;
}

// Called under the lock. Reads until the non-blocking descriptor is empty, so a burst of events
// becomes one signal.
void Drain(Watch &w) {
  alignas(inotify_event) char buffer[8192];
  bool changed = false;
  for (;;) {
    ssize_t n = read(w.fd, buffer, sizeof buffer);
    if (n <= 0) break;
    for (ssize_t at = 0; at < n;) {
      auto *e = reinterpret_cast<inotify_event *>(buffer + at);
      // len is the length of the name field with its padding: a 16-byte header and len 16 put the
      // next event 32 bytes on.
      at += static_cast<ssize_t>(sizeof(inotify_event) + e->len);
      // The kernel has dropped this watch, for instance because the directory was deleted; its
      // descriptor no longer stands for a path.
      if (e->mask & IN_IGNORED) {
        w.dirs.erase(e->wd);
        continue;
      }
      // A new or moved-in directory may already have subdirectories, so Add walks it as a tree of
      // its own, with depth starting again at 0.
      if (w.subtree && (e->mask & IN_ISDIR) && (e->mask & (IN_CREATE | IN_MOVED_TO)) && e->len) {
        auto it = w.dirs.find(e->wd);
        if (it != w.dirs.end()) w.Add(it->second + "/" + e->name, 0);
      }
      if (w.Wanted(*e)) changed = true;
    }
  }
  if (!changed) return;
  // Not re-armed since the last signal: the change is remembered for FindNextChangeNotification.
  if (w.signalled) {
    w.pending = true;
  } else {
    w.signalled = true;
    Deliver(&w);
  }
}

void *ServiceMain(void *) {
  Service &s = S();
  epoll_event events[32];
  for (;;) {
    int n = epoll_wait(s.epoll, events, 32, -1);
    if (n < 0) continue;
    for (int i = 0; i < n; ++i) {
      std::shared_ptr<Watch> w;
      std::lock_guard lk(KernelLock());
      // The watch may have gone between epoll_wait and taking the lock. Keys are not reused, so a
      // late event cannot reach a newer watch.
      auto it = s.watches.find(events[i].data.u64);
      if (it == s.watches.end()) continue;
      w = it->second.lock();
      if (!w) {
        s.watches.erase(it);
        continue;
      }
      Drain(*w);  // `w` goes after the lock, so its fd is closed outside it
    }
  }
  return nullptr;
}

// Under the lock.
bool StartService() {
  Service &s = S();
  if (s.epoll >= 0) return true;
  int ep = epoll_create1(EPOLL_CLOEXEC);
  if (ep < 0) return false;
  s.epoll = ep;
  pthread_t t;
  if (pthread_create(&t, nullptr, ServiceMain, nullptr) != 0) {
    // Undone completely, so that a later call tries again from the start.
    close(ep);
    s.epoll = -1;
    return false;
  }
  pthread_detach(t);
  return true;
}

}  // namespace
}  // namespace kernel

using namespace kernel;

HANDLE FindFirstChangeNotificationW(const WCHAR *path, BOOL watchSubtree, DWORD filter) {
  if (!path || !*path || (filter & ~0x17Fu) || !filter) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return INVALID_HANDLE_VALUE;
  }
  // Trailing slashes are cut because Add joins names with its own: "/tmp//" becomes "/tmp", while
  // "/" stays.
  std::string dir = Utf16ToUtf8(path);
  while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
  struct stat st {};
  if (stat(dir.c_str(), &st) != 0) {
    SetLastErrorFromErrno(errno);
    return INVALID_HANDLE_VALUE;
  }
  if (!S_ISDIR(st.st_mode)) {
    SetLastError(ERROR_DIRECTORY);
    return INVALID_HANDLE_VALUE;
  }
  auto w = std::make_shared<Watch>();
  w->fd = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  if (w->fd < 0) {
    SetLastError(ERROR_TOO_MANY_OPEN_FILES);
    return INVALID_HANDLE_VALUE;
  }
  w->subtree = watchSubtree;
  w->filter = filter;
  uint32_t mask = 0;
  if (filter & (FILE_NOTIFY_CHANGE_FILE_NAME | FILE_NOTIFY_CHANGE_DIR_NAME))
    mask |= IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO;
  if (filter & (FILE_NOTIFY_CHANGE_ATTRIBUTES | FILE_NOTIFY_CHANGE_SECURITY)) mask |= IN_ATTRIB;
  if (filter & (FILE_NOTIFY_CHANGE_SIZE | FILE_NOTIFY_CHANGE_LAST_WRITE)) mask |= IN_MODIFY | IN_CLOSE_WRITE;
  if (watchSubtree) mask |= IN_CREATE | IN_MOVED_TO;  // to follow new directories
  w->mask = mask;
  {
    // Held until the watch is in the map: an event arriving right after epoll_ctl makes the
    // service thread wait here instead of missing the key.
    std::lock_guard lk(KernelLock());
    if (!StartService()) {
      SetLastError(ERROR_NO_SYSTEM_RESOURCES);
      return INVALID_HANDLE_VALUE;
    }
    w->Add(dir, 0);
    if (w->dirs.empty()) {
      SetLastError(ERROR_ACCESS_DENIED);
      return INVALID_HANDLE_VALUE;
    }
    Service &s = S();
    w->key = s.nextKey++;
    epoll_event ev{};
    ev.events = EPOLLIN;
    ev.data.u64 = w->key;
    if (epoll_ctl(s.epoll, EPOLL_CTL_ADD, w->fd, &ev) != 0) {
      SetLastError(ERROR_NO_SYSTEM_RESOURCES);
      return INVALID_HANDLE_VALUE;
    }
    s.watches[w->key] = w;
  }
  HANDLE h = Insert(std::move(w));
  return h ? h : INVALID_HANDLE_VALUE;
}

BOOL FindNextChangeNotification(HANDLE h) {
  auto w = LookupAs<Watch>(h);
  if (!w) return FALSE;
  std::lock_guard lk(KernelLock());
  // A change that came while signalled sets the notification again at once. After changes A and B,
  // the first call leaves it signalled for B; a second call, with nothing new, clears it.
  w->signalled = w->pending;
  w->pending = false;
  if (w->signalled) Deliver(w.get());
  return TRUE;
}

BOOL FindCloseChangeNotification(HANDLE h) {
  // Checks the type first, so that a handle to another kind of object is not closed here.
  if (!LookupAs<Watch>(h)) return FALSE;
  return CloseHandle(h);
}
