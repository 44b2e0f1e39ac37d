// Registers an in-process COM server in the registry store, or removes its
// registration: loads the module and calls its DllRegisterServer or
// DllUnregisterServer. Exit 0; 1 when the module cannot be loaded or the call
// fails; 2 for a wrong command line.
#include <cstdio>
#include <string>

#include "platform/codepage.h"
#include "platform/com.h"
#include "platform/module.h"
#include "platform/process.h"

namespace {

int Usage() {
  std::fputs(
      "usage: oratel-regsvr [/u] MODULE   register the module's classes (with /u: remove them)\n"
      "MODULE is the shared object's path; a relative one is taken from the current directory.\n",
      stderr);
  return 2;
}

std::string Absolute(const std::string &path) {
  if (!path.empty() && path[0] == '/') return path;
  WCHAR here[4096];
  DWORD n = GetCurrentDirectoryW(4096, here);
  if (n == 0 || n >= 4096) return path;
  return Utf16ToUtf8(here, n) + "/" + path;
}

}  // namespace

int main(int argc, char **argv) {
  bool remove = false;
  std::string module;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "/u" || a == "/U") {
      if (remove) return Usage();
      remove = true;
    } else if (a.empty() || a[0] == '-' || !module.empty()) {
      return Usage();
    } else {
      module = a;
    }
  }
  if (module.empty()) return Usage();

  const std::string path = Absolute(module);
  HMODULE h = LoadLibraryA(path.c_str());
  if (!h) {
    std::fprintf(stderr, "oratel-regsvr: %s cannot be loaded (error %u)\n", path.c_str(),
                 static_cast<unsigned>(GetLastError()));
    return 1;
  }
  const char *entry = remove ? "DllUnregisterServer" : "DllRegisterServer";
  auto call = reinterpret_cast<DllRegisterServerFn>(GetProcAddress(h, entry));
  int code = 0;
  if (!call) {
    std::fprintf(stderr, "oratel-regsvr: %s has no %s\n", path.c_str(), entry);
    code = 1;
  } else if (HRESULT hr = call(); FAILED(hr)) {
    std::fprintf(stderr, "oratel-regsvr: %s of %s failed: 0x%08X\n", entry, path.c_str(),
                 static_cast<unsigned>(hr));
    code = 1;
  }
  FreeLibrary(h);
  return code;
}
