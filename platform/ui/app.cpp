#include "platform/ui/app.h"

#include <unistd.h>

#include <QApplication>
#include <QThread>
#include <cstdlib>
#include <mutex>

#include "platform/ui/ui_internal.h"
#include "platform/win32.h"

namespace oraui {
void StartCopy();  // window.cpp
}  // namespace oraui

namespace {

bool Set(const char *name) {
  const char *v = std::getenv(name);
  return v && *v;
}

// Qt keeps pointers to these for the life of the application.
int g_argc = 1;
char g_name[] = "oratel";
char *g_argv[] = {g_name, nullptr};

}  // namespace

bool UiPlatformUsable() { return Set("DISPLAY") || Set("WAYLAND_DISPLAY") || Set("QT_QPA_PLATFORM"); }

bool EnsureUiApplication() {
  if (!QCoreApplication::instance()) {
    if (!UiPlatformUsable()) return false;
    // Qt's widgets live on the thread whose id is the process's.
    if (gettid() != getpid()) return false;
    // Widgets paint with QPainter and the 3D stand-in has its own EGL
    // context: the X plug-in's GL integration would only load Mesa
    // (about 150 ms of every start under X).
    if (!Set("QT_XCB_GL_INTEGRATION")) setenv("QT_XCB_GL_INTEGRATION", "none", 1);
    new QApplication(g_argc, g_argv);
  }
  if (!qobject_cast<QApplication *>(QCoreApplication::instance())) return false;
  if (QThread::currentThread() != QCoreApplication::instance()->thread()) return false;
  oraui::StartCopy();
  return true;
}
