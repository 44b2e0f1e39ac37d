/*
 * Answers Win32 questions about the process, its user, modules, environment and desktop session
 * from Linux calls, converting between UTF-8 and UTF-16 on the way. Environment values and the
 * current directory leave through Give, which sets the length and last-error rules; the user name
 * and the module path apply their own. Module questions compare link maps with ProgramLinkMap,
 * found once and kept. The screen reader state comes from a setting or the session bus, while
 * other system parameters go to a provider that can be swapped at run time.
 */
#include "platform/process.h"

#include <dlfcn.h>
#include <link.h>
#include <pwd.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/codepage.h"

namespace {

// Copies text with its terminator when it fits: the length without it;
// else the units needed with it, and nothing is written.
template <class T>
DWORD Give(const std::basic_string<T> &text, T *buffer, DWORD size) {
  // Sizes count units of T with the terminator: "abc" with size 3 writes nothing and returns 4,
  // with size 4 it returns 3. With a buffer given, a result below size means success.
  if (!buffer || text.size() + 1 > size) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return static_cast<DWORD>(text.size() + 1);
  }
  std::memcpy(buffer, text.data(), text.size() * sizeof(T));
  buffer[text.size()] = T();
  // GetEnvironmentVariable returns 0 both for an empty value and for a variable that is not set;
  // this cleared error tells them apart.
  SetLastError(ERROR_SUCCESS);
  return static_cast<DWORD>(text.size());
}

std::string ProgramPath() {
  std::vector<char> b(256);
  for (;;) {
    ssize_t n = readlink("/proc/self/exe", b.data(), b.size());
    if (n < 0) return std::string();
    // readlink cuts a long path silently and adds no terminator, so a result that fills the buffer
    // may be incomplete and is asked for again with twice the room, 256 then 512 and so on.
    if (static_cast<size_t>(n) < b.size()) return std::string(b.data(), static_cast<size_t>(n));
    b.resize(b.size() * 2);
  }
}

struct link_map *LinkMapOf(void *handle) {
  struct link_map *m = nullptr;
  if (!handle || dlinfo(handle, RTLD_DI_LINKMAP, &m) != 0) return nullptr;
  return m;
}

struct link_map *ProgramLinkMap() {
  // dlopen of null gives the program's own handle, left open for good. The program is recognised
  // elsewhere by comparing link map pointers with this one.
  static struct link_map *program = LinkMapOf(dlopen(nullptr, RTLD_LAZY));
  return program;
}

// An interactive window station and a service's.
constexpr char16_t kInteractive[] = u"WinSta0";
constexpr char16_t kService[] = u"Service-0x0-3e7$";
// Only its address counts: &g_station is the interactive station and &g_station + 1 the service's.
// Neither handle is read through.
int g_station;

}  // namespace

BOOL GetUserNameExW(int format, WCHAR *buffer, ULONG *size) {
  if (format != NameSamCompatible || !size) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  char host[256] = "";
  if (gethostname(host, sizeof host - 1) != 0) host[0] = 0;
  std::string user;
  struct passwd pw, *found = nullptr;
  std::vector<char> b(16384);
  // A return of 0 with found still null means there is no entry for the user, so both are tested
  // before USER is tried.
  if (getpwuid_r(geteuid(), &pw, b.data(), b.size(), &found) == 0 && found) {
    user = found->pw_name;
  } else if (const char *u = getenv("USER")) {
    user = u;
  } else {
    SetLastError(ERROR_NONE_MAPPED);
    return FALSE;
  }
  std::u16string name = Utf8ToUtf16(host);
  for (auto &c : name) c = static_cast<char16_t>(c >= 'a' && c <= 'z' ? c - 32 : c);
  name += u'\\';
  name += Utf8ToUtf16(user);
  // For host box and user ann the name is BOX\ann, 7 units, so *size must be at least 8 on entry
  // and becomes 7.
  if (!buffer || name.size() + 1 > *size) {
    *size = static_cast<ULONG>(name.size() + 1);
    SetLastError(ERROR_MORE_DATA);
    return FALSE;
  }
  std::memcpy(buffer, name.data(), name.size() * sizeof(WCHAR));
  buffer[name.size()] = 0;
  *size = static_cast<ULONG>(name.size());
  return TRUE;
}

DWORD GetEnvironmentVariableA(const char *name, char *buffer, DWORD size) {
  const char *v = name ? getenv(name) : nullptr;
  if (!v) {
    SetLastError(ERROR_ENVVAR_NOT_FOUND);
    return 0;
  }
  return Give(std::string(v), buffer, size);
}

DWORD GetEnvironmentVariableW(const WCHAR *name, WCHAR *buffer, DWORD size) {
  const char *v = name ? getenv(Utf16ToUtf8(name).c_str()) : nullptr;
  if (!v) {
    SetLastError(ERROR_ENVVAR_NOT_FOUND);
    return 0;
  }
  return Give(Utf8ToUtf16(v), buffer, size);
}

DWORD GetModuleFileNameW(HMODULE module, WCHAR *buffer, DWORD size) {
  std::string path;
  struct link_map *m = module ? LinkMapOf(module) : nullptr;
  if (module && !m) {
    SetLastError(ERROR_MOD_NOT_FOUND);
    return 0;
  }
  if (m && m != ProgramLinkMap() && m->l_name && *m->l_name)
    path = m->l_name;
  else
    path = ProgramPath();
  if (path.empty()) {
    SetLastError(ERROR_MOD_NOT_FOUND);
    return 0;
  }
  std::u16string w = Utf8ToUtf16(path);
  // Tested before the cut below, where size - 1 would wrap round for 0.
  if (size == 0) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return 0;
  }
  // A path of 10 units with size 5 gives 4 units and a terminator and returns 5. A path that fits
  // returns less than size.
  if (w.size() + 1 > size) {
    std::memcpy(buffer, w.data(), (size - 1) * sizeof(WCHAR));
    buffer[size - 1] = 0;
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return size;
  }
  std::memcpy(buffer, w.data(), w.size() * sizeof(WCHAR));
  buffer[w.size()] = 0;
  SetLastError(ERROR_SUCCESS);
  return static_cast<DWORD>(w.size());
}

HMODULE ModuleOfAddress(const void *address) {
  Dl_info info;
  struct link_map *m = nullptr;
  if (!dladdr1(address, &info, reinterpret_cast<void **>(&m), RTLD_DL_LINKMAP) || !m) return nullptr;
  // Null covers the program as well as an address in no module; AddressInProgram tells the two
  // apart.
  if (m == ProgramLinkMap() || !info.dli_fname) return nullptr;
  // The module stays loaded by whoever loaded it: the extra reference that
  // RTLD_NOLOAD takes is given back at once.
  void *h = dlopen(info.dli_fname, RTLD_LAZY | RTLD_NOLOAD);
  if (h) dlclose(h);
  return h;
}

void TerminateCurrentProcess(UINT exitCode) { _exit(static_cast<int>(exitCode & 0xFF)); }

bool AddressInProgram(const void *address) {
  Dl_info info;
  struct link_map *m = nullptr;
  if (!dladdr1(address, &info, reinterpret_cast<void **>(&m), RTLD_DL_LINKMAP) || !m) return false;
  return m == ProgramLinkMap();
}

DWORD GetCurrentDirectoryW(DWORD size, WCHAR *buffer) {
  std::vector<char> b(4096);
  while (!getcwd(b.data(), b.size())) {
    if (errno != ERANGE) {
      SetLastErrorFromErrno(errno);
      return 0;
    }
    b.resize(b.size() * 2);
  }
  return Give(Utf8ToUtf16(b.data()), buffer, size);
}

BOOL SetCurrentDirectoryW(const WCHAR *path) {
  const std::string p = Utf16ToUtf8(path);
  if (p.empty()) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  if (chdir(p.c_str()) != 0) {
    SetLastError(errno == ENOENT ? ERROR_FILE_NOT_FOUND : Win32ErrorFromErrno(errno));
    return FALSE;
  }
  return TRUE;
}

namespace {

// The accessibility bus answers through the session bus, asked with
// libsystemd's bus calls when the library is there.
struct BusError {
  // The order and types of these fields must match sd_bus_error, because libsystemd writes into
  // the struct directly.
  const char *name;
  const char *message;
  int needFree;
};
using OpenUser = int (*)(void **bus);
using SetTimeout = int (*)(void *bus, uint64_t usec);
using GetProperty = int (*)(void *bus, const char *destination, const char *path, const char *interface,
                            const char *member, BusError *error, char type, void *value);
using Unref = void *(*)(void *bus);
using ErrorFree = void (*)(BusError *error);

// A question that must not hold up its caller (the crash handler asks it).
constexpr uint64_t kBusTimeoutUsec = 500000;

bool ScreenReaderOnBus() {
  // Loaded on the first call and kept, a failure included: the process does not look for the
  // library again.
  static void *lib = dlopen("libsystemd.so.0", RTLD_LAZY | RTLD_LOCAL);
  if (!lib) return false;
  auto open = reinterpret_cast<OpenUser>(dlsym(lib, "sd_bus_open_user"));
  auto timeout = reinterpret_cast<SetTimeout>(dlsym(lib, "sd_bus_set_method_call_timeout"));
  auto get = reinterpret_cast<GetProperty>(dlsym(lib, "sd_bus_get_property_trivial"));
  auto unref = reinterpret_cast<Unref>(dlsym(lib, "sd_bus_flush_close_unref"));
  auto errorFree = reinterpret_cast<ErrorFree>(dlsym(lib, "sd_bus_error_free"));
  if (!open || !timeout || !get || !unref || !errorFree) return false;
  void *bus = nullptr;
  if (open(&bus) < 0 || !bus) return false;
  int enabled = 0;
  BusError error{nullptr, nullptr, 0};
  // The timeout is set first so that the property call waits half a second at most; if setting it
  // fails, the question is not asked. Type 'b' makes the library store an int, so enabled must not
  // be a bool.
  bool ok = timeout(bus, kBusTimeoutUsec) >= 0 && get(bus, "org.a11y.Bus", "/org/a11y/bus", "org.a11y.Status",
                                                      "ScreenReaderEnabled", &error, 'b', &enabled) >= 0;
  errorFree(&error);
  unref(bus);
  return ok && enabled;
}

}  // namespace

namespace {
std::atomic<SystemParametersProvider> g_parameters{nullptr};
}  // namespace

SystemParametersProvider SetSystemParametersProvider(SystemParametersProvider provider) {
  return g_parameters.exchange(provider);
}

BOOL SystemParametersInfoW(UINT action, UINT param, void *value, UINT) {
  BOOL result = FALSE;
  if (action != SPI_GETSCREENREADER) {
    // The pointer is loaded once, so the test and the call use the same provider even if another
    // thread swaps it in between. A provider that returns true decides the result, FALSE included.
    if (SystemParametersProvider provider = g_parameters.load();
        provider && provider(action, param, value, &result))
      return result;
  }
  if (action != SPI_GETSCREENREADER || !value) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  // An empty setting counts as unset and the bus is asked. A setting with text is final: 1 gives
  // TRUE, anything else, even yes, gives FALSE.
  const char *s = getenv("ORATEL_SCREEN_READER");
  *static_cast<BOOL *>(value) = s && *s ? std::strcmp(s, "1") == 0 : ScreenReaderOnBus();
  return TRUE;
}

HWINSTA GetProcessWindowStation() {
  const char *x = getenv("DISPLAY"), *w = getenv("WAYLAND_DISPLAY");
  bool display = (x && *x) || (w && *w);
  return display ? static_cast<HWINSTA>(&g_station) : static_cast<HWINSTA>(&g_station + 1);
}

BOOL GetUserObjectInformationW(HANDLE object, int index, void *info, DWORD bytes, DWORD *needed) {
  if (index != UOI_NAME || (object != &g_station && object != &g_station + 1)) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  const char16_t *name = object == &g_station ? kInteractive : kService;
  // Bytes, not units: WinSta0 has 7 characters, so 8 units and 16 bytes. *needed receives this on
  // success too.
  DWORD n = static_cast<DWORD>((std::char_traits<char16_t>::length(name) + 1) * sizeof(char16_t));
  if (needed) *needed = n;
  if (!info || bytes < n) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return FALSE;
  }
  std::memcpy(info, name, n);
  return TRUE;
}

BOOL GetVersionExW(OSVERSIONINFOW *info) {
  if (!info || info->dwOSVersionInfoSize != sizeof(OSVERSIONINFOW)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  struct utsname u;
  if (uname(&u) != 0) {
    SetLastErrorFromErrno(errno);
    return FALSE;
  }
  unsigned long v[3] = {0, 0, 0};
  const char *p = u.release;
  // A release such as 6.1.0-13-generic gives 6, 1 and 0. A number is read only after a dot, so
  // parts that are not there stay 0.
  for (int i = 0; i < 3 && *p; ++i) {
    char *end;
    v[i] = strtoul(p, &end, 10);
    if (end == p || *end != '.') break;
    p = end + 1;
  }
  std::memset(reinterpret_cast<char *>(info) + sizeof(DWORD), 0, sizeof *info - sizeof(DWORD));
  info->dwMajorVersion = static_cast<DWORD>(v[0]);
  info->dwMinorVersion = static_cast<DWORD>(v[1]);
  info->dwBuildNumber = static_cast<DWORD>(v[2]);
  info->dwPlatformId = VER_PLATFORM_WIN32_NT;
  return TRUE;
}

WORD NativeMachine() {
  struct utsname u;
  if (uname(&u) != 0) return 0;
  if (std::strcmp(u.machine, "x86_64") == 0) return 0x8664;
  if (std::strcmp(u.machine, "aarch64") == 0 || std::strcmp(u.machine, "arm64") == 0) return 0xAA64;
  // Matches i386, i486, i586 and i686 by skipping the second character.
  if (u.machine[0] == 'i' && std::strcmp(u.machine + 2, "86") == 0) return 0x014C;
  return 0;
}

bool ProcessIsAdministrator() { return geteuid() == 0; }
