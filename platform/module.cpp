#include "platform/module.h"

#include <dlfcn.h>

#include <map>
#include <mutex>
#include <string>

#include "platform/codepage.h"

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

}  // namespace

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
  if (file || (flags & ~LOAD_WITH_ALTERED_SEARCH_PATH)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  return LoadLibraryW(path);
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
