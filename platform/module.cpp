#include "platform/module.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "platform/codepage.h"
#include "platform/module_internal.h"
#include "platform/resource_formats.h"
#include "platform/resource_table.h"

namespace {

// Loads per handle; a recursive lock, since a start export may load others.
std::recursive_mutex &Lock() {
  static std::recursive_mutex m;
  return m;
}
std::map<void *, unsigned> &Loads() {
  static std::map<void *, unsigned> m;
  return m;
}

// A file loaded for its resources. Its handle is its address with bit 1
// set, which neither a dlopen handle nor a linked-in table has.
struct DataModule {
  std::unique_ptr<uint8_t[]> bytes;
  std::vector<ResourceEntry> entries;
  ResourceTable table{kResourceTableVersion, 0, nullptr};
  void *shared = nullptr;  // a shared object read as data
};

std::set<const DataModule *> &DataModules() {
  static std::set<const DataModule *> s;
  return s;
}

HMODULE HandleOf(const DataModule *m) {
  return reinterpret_cast<HMODULE>(reinterpret_cast<uintptr_t>(m) | 2);
}

// The record behind a handle, while the lock is held; null for none.
const DataModule *DataModuleOf(HMODULE module) {
  uintptr_t v = reinterpret_cast<uintptr_t>(module);
  if ((v & 3) != 2) return nullptr;
  auto *m = reinterpret_cast<const DataModule *>(v & ~uintptr_t{3});
  return DataModules().count(m) ? m : nullptr;
}

// Bigger files are not taken for UI-language modules.
constexpr off_t kDataFileLimit = off_t{256} << 20;

HMODULE Fail(DWORD error) {
  SetLastError(error);
  return nullptr;
}

}  // namespace

bool DataModuleTable(HMODULE module, const ResourceTable **table, void **shared) {
  std::lock_guard<std::recursive_mutex> g(Lock());
  const DataModule *m = DataModuleOf(module);
  if (!m) return false;
  *table = &m->table;
  *shared = m->shared;
  return true;
}

HMODULE LoadDataFileA(const char *path, bool onlyTjv) {
  if (!path || path[0] != '/') return Fail(ERROR_MOD_NOT_FOUND);
  int fd = open(path, O_RDONLY | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) return Fail(ERROR_MOD_NOT_FOUND);
  struct stat st;
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    close(fd);
    return Fail(ERROR_MOD_NOT_FOUND);
  }
  if (st.st_size > kDataFileLimit) {
    close(fd);
    return Fail(ERROR_BAD_EXE_FORMAT);
  }
  char head[sizeof kTjvMagic] = {};
  const bool tjv = pread(fd, head, sizeof head, 0) == static_cast<ssize_t>(sizeof head) &&
                   std::memcmp(head, kTjvMagic, sizeof head) == 0;
  auto m = std::make_unique<DataModule>();
  if (!tjv) {
    close(fd);
    if (onlyTjv) return Fail(ERROR_RESOURCE_TYPE_NOT_FOUND);
    // Opening a shared object runs its initialisers, which a file found
    // next to the program must never do: only one the process already has
    // is read as data.
    m->shared = dlopen(path, RTLD_NOW | RTLD_LOCAL | RTLD_NOLOAD);
    if (!m->shared) return Fail(ERROR_BAD_EXE_FORMAT);
  } else {
    // The whole file is read: a file that shrinks later cannot pull the
    // bytes away from under a reader, as a mapping could.
    size_t size = static_cast<size_t>(st.st_size), got = 0;
    m->bytes.reset(new uint8_t[size ? size : 1]);
    while (got < size) {
      ssize_t n = pread(fd, m->bytes.get() + got, size - got, static_cast<off_t>(got));
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break;
      got += static_cast<size_t>(n);
    }
    close(fd);
    std::vector<TjvEntry> entries;
    if (!ReadTjvTable(m->bytes.get(), got, entries)) return Fail(ERROR_BAD_EXE_FORMAT);
    m->entries.reserve(entries.size());
    for (const TjvEntry &e : entries)
      m->entries.push_back({nullptr, nullptr, e.type, e.name, e.language, e.size, m->bytes.get() + e.offset});
    m->table.count = static_cast<uint32_t>(m->entries.size());
    m->table.entries = m->entries.data();
  }
  std::lock_guard<std::recursive_mutex> g(Lock());
  DataModules().insert(m.get());
  return HandleOf(m.release());
}

HMODULE LoadLibraryA(const char *path) {
  if (!path || path[0] != '/') {
    SetLastError(ERROR_MOD_NOT_FOUND);
    return nullptr;
  }
  std::lock_guard<std::recursive_mutex> g(Lock());
  void *h = dlopen(path, RTLD_NOW | RTLD_LOCAL);
  if (!h) {
    SetLastError(ERROR_MOD_NOT_FOUND);
    return nullptr;
  }
  unsigned &n = Loads()[h];
  if (n++ == 0) {
    auto start = reinterpret_cast<ModuleStartFn>(dlsym(h, kModuleStartExport));
    if (start && !start(h)) {
      Loads().erase(h);
      dlclose(h);
      SetLastError(ERROR_DLL_INIT_FAILED);
      return nullptr;
    }
  }
  return h;
}

HMODULE LoadLibraryW(const WCHAR *path) {
  if (!path) {
    SetLastError(ERROR_MOD_NOT_FOUND);
    return nullptr;
  }
  return LoadLibraryA(Utf16ToUtf8(path).c_str());
}

HMODULE LoadLibraryExW(const WCHAR *path, HANDLE file, DWORD flags) {
  constexpr DWORD data =
      LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_DATAFILE_EXCLUSIVE | LOAD_LIBRARY_AS_IMAGE_RESOURCE;
  if (file || (flags & ~(LOAD_WITH_ALTERED_SEARCH_PATH | data))) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  if (!(flags & data)) return LoadLibraryW(path);
  if (!path) return Fail(ERROR_MOD_NOT_FOUND);
  return LoadDataFileA(Utf16ToUtf8(path).c_str(), false);
}

FARPROC GetProcAddress(HMODULE module, const char *name) {
  {
    std::lock_guard<std::recursive_mutex> g(Lock());
    if (!module || !Loads().count(module)) {
      SetLastError(ERROR_INVALID_HANDLE);
      return nullptr;
    }
  }
  void *p = name ? dlsym(module, name) : nullptr;
  if (!p) SetLastError(ERROR_PROC_NOT_FOUND);
  return p;
}

BOOL FreeLibrary(HMODULE module) {
  std::lock_guard<std::recursive_mutex> g(Lock());
  if (const DataModule *m = DataModuleOf(module)) {
    DataModules().erase(m);
    if (m->shared) dlclose(m->shared);
    delete m;
    return TRUE;
  }
  auto it = Loads().find(module);
  if (it == Loads().end()) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  if (--it->second == 0) {
    Loads().erase(it);
    if (auto stop = reinterpret_cast<ModuleStopFn>(dlsym(module, kModuleStopExport))) stop(module);
  }
  dlclose(module);
  return TRUE;
}

HMODULE GetModuleHandleA(const char *path) {
  void *h = path && path[0] == '/' ? dlopen(path, RTLD_NOW | RTLD_NOLOAD) : nullptr;
  if (!h) {
    SetLastError(ERROR_MOD_NOT_FOUND);
    return nullptr;
  }
  dlclose(h);  // only the reference this lookup took
  return h;
}
