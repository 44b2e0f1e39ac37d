// What needs more than one process or more than one copy of the layer:
// DPI (fixed when the application starts), a process without a display,
// and windows shared between two modules' copies.
#include <dlfcn.h>

#include <QKeyEvent>
#include <sstream>

#include "platform/ui/tests/ui_fixture.h"
#include "testsupport/child_process.h"
#include "testsupport/scoped_env.h"

using namespace ui_test;

namespace {

TEST(UiProcess, DpiAndSystemMetricsAtTheFontDpi) {
  struct Case {
    const char *dpi;
    std::vector<int> expected;  // LOGPIXELSX, LOGPIXELSY, icon, small icon, edge, border, scroll bar
  };
  const Case cases[] = {
      {"96", {96, 96, 32, 32, 16, 16, 2, 1, 17}},
      {"144", {144, 144, 48, 48, 24, 24, 3, 1, 26}},
  };
  for (const Case &c : cases) {
    oratel_test::ScopedEnv dpi("QT_FONT_DPI", c.dpi);
    oratel_test::ScopedEnv platform("QT_QPA_PLATFORM", "offscreen");
    oratel_test::ChildProcess helper(UI_HELPER, {"metrics"});
    std::istringstream in(helper.Wait());
    std::vector<int> got;
    for (int v; in >> v;) got.push_back(v);
    EXPECT_EQ(got, c.expected) << "QT_FONT_DPI " << c.dpi;
  }
}

TEST(UiProcess, WithoutADisplayWindowsFailWithNotSupportedAndTheProcessLives) {
  // Where Qt would end the process: nothing set, a DISPLAY no server
  // answers, a Wayland socket without Qt's plug-in or compositor, and the
  // X platform named without a server.
  struct Case {
    const char *name;
    const char *display, *wayland, *platform;
  };
  const Case cases[] = {
      {"nothing", nullptr, nullptr, nullptr},
      {"stale DISPLAY", ":987", nullptr, nullptr},
      {"WAYLAND_DISPLAY alone", nullptr, "wayland-987", nullptr},
      {"xcb named", ":987", nullptr, "xcb"},
  };
  for (const Case &c : cases) {
    oratel_test::ScopedEnv display("DISPLAY", c.display);
    oratel_test::ScopedEnv wayland("WAYLAND_DISPLAY", c.wayland);
    oratel_test::ScopedEnv platform("QT_QPA_PLATFORM", c.platform);
    oratel_test::ChildProcess helper(UI_HELPER, {"nodisplay"});
    // No application, a null window with error 50, a send that fails with
    // 50; Wait() fails the test unless the helper exited with 0.
    EXPECT_EQ(helper.Wait(), "0 (nil) 50 0 50\n") << c.name;
  }
}

using Start = HWND (*)(HWND parent);
using Send = LRESULT (*)(HWND, UINT, WPARAM, LPARAM);
using Post = BOOL (*)(HWND, UINT, WPARAM, LPARAM);
using Count = int (*)(UINT, bool);
using Clear = void (*)();

struct Copy {
  explicit Copy(const char *path) : module(dlopen(path, RTLD_NOW | RTLD_LOCAL)) {
    if (!module) return;
    start = reinterpret_cast<Start>(dlsym(module, "UiCopyStart"));
    send = reinterpret_cast<Send>(dlsym(module, "UiCopySend"));
    post = reinterpret_cast<Post>(dlsym(module, "UiCopyPost"));
    count = reinterpret_cast<Count>(dlsym(module, "UiCopyCount"));
    clear = reinterpret_cast<Clear>(dlsym(module, "UiCopyClear"));
  }
  void *module;
  Start start = nullptr;
  Send send = nullptr;
  Post post = nullptr;
  Count count = nullptr;
  Clear clear = nullptr;
};

class UiCopies : public UiTest {};

TEST_F(UiCopies, AWindowOfOneCopyGetsWhatAnotherSendsAndPosts) {
  Copy a(UI_COPY_A), b(UI_COPY_B);
  ASSERT_TRUE(a.module && a.start && b.module && b.start) << dlerror();
  HWND parent = Make();
  // A's window is a child of this program's: the reader's page holding the
  // engine's sheet.
  HWND window = a.start(parent);
  ASSERT_NE(window, nullptr);
  ASSERT_NE(b.start(nullptr), nullptr);
  EXPECT_TRUE(IsWindow(window)) << "this copy sees it too";
  EXPECT_EQ(GetParent(window), parent);

  a.clear();
  b.clear();
  EXPECT_EQ(b.send(window, WM_USER + 1, 40, 2), 42);
  EXPECT_EQ(SendMessageW(window, WM_USER + 1, 1, 2), 3);
  EXPECT_EQ(a.count(WM_USER + 1, false), 2);
  ASSERT_TRUE(b.post(window, WM_USER + 2, 0, 0));
  ASSERT_TRUE(PumpUntil([&] { return a.count(WM_USER + 2, false) == 1; }));

  // A key to A's window: A's pre-translate hook sees it, B's does not, and
  // the window gets it once.
  QKeyEvent key(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, 0, 'x', 0, "x");
  QApplication::sendEvent(static_cast<QWidget *>(window), &key);
  EXPECT_EQ(a.count(WM_KEYDOWN, true), 1);
  EXPECT_EQ(a.count(WM_KEYDOWN, false), 1);
  EXPECT_EQ(a.count(WM_CHAR, false), 1);
  EXPECT_EQ(b.count(WM_KEYDOWN, true), 0);
  EXPECT_TRUE(Of(WM_KEYDOWN).empty()) << "nor does this program's window";
  // The posted message went through A's hook only.
  EXPECT_EQ(a.count(WM_USER + 2, true), 1);
  EXPECT_EQ(b.count(WM_USER + 2, true), 0);

  DestroyWindow(window);
  EXPECT_FALSE(IsWindow(window));
  EXPECT_EQ(b.send(window, WM_USER + 1, 1, 1), 0);

  // A copy that has started stays loaded after its module is closed (its
  // kernel's thread data on the UI thread hold it), so Qt never keeps a
  // filter, an event or a record whose code is gone.
  HWND kept = b.start(parent);
  ASSERT_NE(kept, nullptr);
  ASSERT_EQ(dlclose(b.module), 0);
  void *again = dlopen(UI_COPY_B, RTLD_NOW | RTLD_NOLOAD);
  ASSERT_EQ(again, b.module) << "unloaded: its windows and filter would be left behind";
  dlclose(again);
  EXPECT_EQ(a.send(kept, WM_USER + 1, 2, 3), 5);
}

}  // namespace
