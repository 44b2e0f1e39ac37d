#include "platform/ui/app.h"

#include <dlfcn.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <QApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QThread>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/ui/ui_internal.h"
#include "platform/win32.h"

namespace oraui {
void StartCopy();              // window.cpp
void InstallMessageBoxHook();  // messagebox.cpp
}  // namespace oraui

namespace {

const char *Value(const char *name) {
  const char *v = std::getenv(name);
  return v && *v ? v : nullptr;
}

// Qt ends the process when its plug-in cannot reach the display, and a
// DISPLAY is often set where no server answers (a service, a closed
// session): the X server is asked first, through libxcb as Qt will.
bool XServerAnswers() {
  using Connect = void *(*)(const char *display, int *screen);
  using HasError = int (*)(void *connection);
  using Disconnect = void (*)(void *connection);
  static void *lib = dlopen("libxcb.so.1", RTLD_LAZY | RTLD_LOCAL);
  if (!lib) return false;
  auto connect = reinterpret_cast<Connect>(dlsym(lib, "xcb_connect"));
  auto hasError = reinterpret_cast<HasError>(dlsym(lib, "xcb_connection_has_error"));
  auto disconnect = reinterpret_cast<Disconnect>(dlsym(lib, "xcb_disconnect"));
  if (!connect || !hasError || !disconnect) return false;
  // An X server refuses connections while it resets (after its last client
  // left): a few tries.
  for (int attempt = 0; attempt < 3; ++attempt) {
    if (attempt) usleep(20000);
    void *c = connect(nullptr, nullptr);
    bool ok = c && !hasError(c);
    if (c) disconnect(c);
    if (ok) return true;
  }
  return false;
}

// Qt 5 starts its X plug-in by default: Wayland alone serves only when its
// plug-in is installed and the compositor's socket answers.
bool WaylandAnswers() {
  const char *name = Value("WAYLAND_DISPLAY");
  if (!name) return false;
  QString plugins = QLibraryInfo::location(QLibraryInfo::PluginsPath) + "/platforms";
  if (QDir(plugins).entryList({"libqwayland*.so"}).isEmpty()) return false;
  std::string path = name;
  if (path[0] != '/') {
    const char *runtime = Value("XDG_RUNTIME_DIR");
    if (!runtime) return false;
    path = std::string(runtime) + "/" + name;
  }
  sockaddr_un address{};
  if (path.size() >= sizeof(address.sun_path)) return false;
  address.sun_family = AF_UNIX;
  std::memcpy(address.sun_path, path.c_str(), path.size());
  int s = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (s < 0) return false;
  bool ok = ::connect(s, reinterpret_cast<sockaddr *>(&address), sizeof(address)) == 0;
  close(s);
  return ok;
}

// The platform to start: empty for none, else the one named or found.
std::string ChoosePlatform() {
  if (const char *platform = Value("QT_QPA_PLATFORM"))
    return std::strncmp(platform, "xcb", 3) != 0 || XServerAnswers() ? platform : "";
  if (Value("DISPLAY") && XServerAnswers()) return "xcb";
  return WaylandAnswers() ? "wayland" : "";
}

// Qt keeps pointers to these for the life of the application.
int g_argc = 1;
char g_name[] = "oratel";
char *g_argv[] = {g_name, nullptr};

}  // namespace

bool UiPlatformUsable() { return !ChoosePlatform().empty(); }

bool EnsureUiApplication() {
  if (!QCoreApplication::instance()) {
    // Qt's widgets live on the thread whose id is the process's.
    if (gettid() != getpid()) return false;
    std::string platform = ChoosePlatform();
    if (platform.empty()) return false;
    // Qt 5 would start its X plug-in otherwise.
    if (platform == "wayland" && !Value("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "wayland", 1);
    // Widgets paint with QPainter and the 3D stand-in has its own EGL
    // context: the X plug-in's GL integration would only load Mesa
    // (about 150 ms of every start under X).
    if (!Value("QT_XCB_GL_INTEGRATION")) setenv("QT_XCB_GL_INTEGRATION", "none", 1);
    new QApplication(g_argc, g_argv);
  }
  if (!qobject_cast<QApplication *>(QCoreApplication::instance())) return false;
  if (QThread::currentThread() != QCoreApplication::instance()->thread()) return false;
  oraui::StartCopy();
  oraui::InstallMessageBoxHook();
  return true;
}
