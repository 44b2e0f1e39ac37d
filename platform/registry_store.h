// The parts of the registry store: the key tree with its names, the text
// form of a root's file, and the stores that keep each root's tree in step
// with its file and fire the change watches. Only the registry's own sources
// include it.
#pragma once

#include "platform/registry.h"

#include <pthread.h>
#include <sys/types.h>

#include <cstdint>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace regstore {

using U16 = std::u16string;

enum Root { kMachine = 0, kUser = 1 };
inline constexpr const char *kRootNames[2] = {"HKEY_LOCAL_MACHINE", "HKEY_CURRENT_USER"};
inline constexpr const char *kHeader = "Oratel registry 1";
// One file per root, so both roots may share a directory.
inline constexpr const char *kDataFiles[2] = {"machine.txt", "user.txt"};
inline constexpr const char *kLockFiles[2] = {"machine.lock", "user.lock"};
// Keys nest at most this deep below a root, as in the registry.
inline constexpr size_t kMaxKeyDepth = 512;

// The message of the last corrupt file this thread met.
extern thread_local std::string t_corruption;

// ---------------------------------------------------------------- names

U16 Fold(const U16 &s);
size_t Length(const WCHAR *s);
// Splits "a\b\c" into its names. A leading, doubled or (for creation) bad
// name is refused; one trailing separator is allowed.
DWORD SplitPath(const WCHAR *sub, std::vector<U16> &names, bool creating);

// ---------------------------------------------------------------- tree

struct Value {
  U16 name;
  U16 folded;
  DWORD type = REG_NONE;
  std::vector<BYTE> data;
};

struct Key {
  U16 name;
  uint64_t stamp = 0;                           // nanoseconds since 1970 of the last change
  std::map<U16, std::unique_ptr<Key>> subkeys;  // by folded name
  std::vector<Value> values;

  Value *FindValue(const U16 &folded) {
    for (auto &v : values)
      if (v.folded == folded) return &v;
    return nullptr;
  }
  Key *Child(const U16 &name) {
    auto it = subkeys.find(Fold(name));
    return it == subkeys.end() ? nullptr : it->second.get();
  }
  Key *AddChild(const U16 &name) {
    auto &slot = subkeys[Fold(name)];
    if (!slot) {
      slot = std::make_unique<Key>();
      slot->name = name;
    }
    return slot.get();
  }
};

// Nanoseconds since 1970.
uint64_t Now();
void Touch(Key *k, uint64_t now);
Key *Walk(Key *k, const std::vector<U16> &path);

// ---------------------------------------------------------------- text form

void AppendName(std::string &out, const U16 &s);
void AppendKey(std::string &out, const Key &k, const std::string &path, bool stamps);
std::string Serialize(const Key &root, Root which);

// The parsed sections of a text, per root.
struct Parsed {
  std::unique_ptr<Key> roots[2];
};

// Fills the roots that the text names; false with a message on an error.
// `where` names the text in the messages.
bool Parse(const std::string &text, const std::string &where, Parsed &out, std::string &message);

// ---------------------------------------------------------------- stores

struct FileId {
  bool exists = false;
  dev_t dev = 0;
  ino_t ino = 0;
  off_t size = 0;
  int64_t mtime = 0;
  bool operator==(const FileId &o) const {
    return exists == o.exists && dev == o.dev && ino == o.ino && size == o.size && mtime == o.mtime;
  }
};

struct Store {
  std::string dir;
  Root root = kUser;
  std::unique_ptr<Key> tree;  // null until a good file was read
  FileId id;
  uint64_t generation = 0;
  std::string corruption;
  std::string DataPath() const { return dir + "/" + kDataFiles[root]; }
  std::string LockPath() const { return dir + "/" + kLockFiles[root]; }
};

struct OpenKey {
  Root root;
  std::vector<U16> path;  // from the root
  REGSAM access;
};

struct Watch {
  Root root;
  std::string dir;
  std::vector<U16> path;
  bool subtree;
  DWORD filter;
  uint64_t print;
  HANDLE event;
  OpenKey *owner;
  bool fired = false;
};

struct State {
  pthread_mutex_t mutex = PTHREAD_MUTEX_INITIALIZER;
  pthread_cond_t fired = PTHREAD_COND_INITIALIZER;
  std::map<std::string, std::unique_ptr<Store>> stores;
  std::set<OpenKey *> handles;
  std::list<Watch *> watches;
  int inotify = -1;
  std::map<int, std::string> watchedDirs;
};

// The state of the process's stores and handles. Never destroyed: the
// watcher thread may still use it at exit.
State &S();

// Holds the state lock.
class Guard {
 public:
  Guard() { pthread_mutex_lock(&S().mutex); }
  ~Guard() { pthread_mutex_unlock(&S().mutex); }
};

std::string RootDirectory(Root r);
Store &StoreFor(Root r);
// Brings the store's tree up to date with its file, without the root's lock.
DWORD RefreshUnlocked(Store &st);

// Runs a change under the root's lock on the newest tree and writes it.
// The change returns an error (nothing is written) or sets `changed`.
using Change = std::function<DWORD(Key &tree, uint64_t now, bool &changed)>;
DWORD Mutate(Store &st, const Change &change);

// ---------------------------------------------------------------- watches

// The watch's view of its key; 0 stands for a key that does not exist.
uint64_t Print(Store &st, const Watch &w);
// Signals the watch and forgets it.
void Fire(Watch *w);
// Changes that other processes make reach the watches through inotify.
void WatchDirectory(Store &st);

}  // namespace regstore
