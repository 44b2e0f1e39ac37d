// Message boxes on QMessageBox, and through a helper process off the UI
// thread.
#include "platform/ui/messagebox.h"

#include <dlfcn.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPushButton>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/ui_internal.h"

// Passed to posix_spawn, so the helper starts with this process's environment.
extern char **environ;

namespace oraui {

namespace {

struct Button {
  int id;
  const char *text;
};

// The low four bits of the type pick the set. The order of the list matters twice: ShowBox adds
// the buttons in it, and the default button is an index into it. An unknown set falls back to a
// lone OK.
std::vector<Button> ButtonsOf(UINT type) {
  switch (type & 0xF) {
    case MB_OKCANCEL: return {{IDOK, "OK"}, {IDCANCEL, "Cancel"}};
    case MB_ABORTRETRYIGNORE: return {{IDABORT, "&Abort"}, {IDRETRY, "&Retry"}, {IDIGNORE, "&Ignore"}};
    case MB_YESNOCANCEL: return {{IDYES, "&Yes"}, {IDNO, "&No"}, {IDCANCEL, "Cancel"}};
    case MB_YESNO: return {{IDYES, "&Yes"}, {IDNO, "&No"}};
    case MB_RETRYCANCEL: return {{IDRETRY, "&Retry"}, {IDCANCEL, "Cancel"}};
    case MB_CANCELTRYCONTINUE:
      return {{IDCANCEL, "Cancel"}, {IDTRYAGAIN, "&Try Again"}, {IDCONTINUE, "&Continue"}};
    default: return {{IDOK, "OK"}};
  }
}

// Escape and the close button answer with the escape button alone; Qt's
// own guess would take some other button of a set without one.
class Box : public QMessageBox {
 public:
  using QMessageBox::QMessageBox;
  // Stays null for a set of several buttons without Cancel, such as Yes and No; Escape and the
  // close button are then swallowed.
  QPushButton *escape = nullptr;

 protected:
  void keyPressEvent(QKeyEvent *e) override {
    if (e->key() != Qt::Key_Escape) return QMessageBox::keyPressEvent(e);
    if (escape) escape->click();
  }
  // Ignoring the event keeps the window open. The box ends through the click instead, so that
  // clickedButton() names a button afterwards.
  void closeEvent(QCloseEvent *e) override {
    e->ignore();
    if (escape) escape->click();
  }
};

// Runs a nested event loop in exec() and so blocks until the box is answered. It builds widgets,
// so the caller must be on the UI thread with a QApplication. A null text shows as empty, a null
// caption as "Error".
int ShowBox(QWidget *parent, const WCHAR *text, const WCHAR *caption, UINT type) {
  Box box(parent);
  box.setObjectName(QStringLiteral("oratelMessageBox"));
  box.setText(QString::fromUtf16(text ? text : u""));
  box.setWindowTitle(QString::fromUtf16(caption ? caption : u"Error"));
  box.setTextFormat(Qt::PlainText);
  switch (type & 0xF0) {
    case MB_ICONERROR: box.setIcon(QMessageBox::Critical); break;
    case MB_ICONQUESTION: box.setIcon(QMessageBox::Question); break;
    case MB_ICONWARNING: box.setIcon(QMessageBox::Warning); break;
    case MB_ICONINFORMATION: box.setIcon(QMessageBox::Information); break;
    default: break;
  }
  if (type & (MB_SYSTEMMODAL | MB_TOPMOST)) box.setWindowFlag(Qt::WindowStaysOnTopHint);
  // One role for all keeps Windows' order. Escape answers Cancel, or OK
  // when it is the only button; otherwise it does nothing.
  std::vector<Button> buttons = ButtonsOf(type);
  std::vector<QPushButton *> made;
  for (const Button &b : buttons) {
    QPushButton *p = box.addButton(QString::fromUtf8(b.text), QMessageBox::ActionRole);
    // With the same role on all buttons, the role cannot tell them apart, so the id travels on the
    // button itself and is read back after exec().
    p->setProperty("oratelButtonId", b.id);
    made.push_back(p);
    if (b.id == IDCANCEL || buttons.size() == 1) box.escape = p;
  }
  // Bits 8 to 11 hold the default button's index. MB_DEFBUTTON2 (0x100) gives 1, the second
  // button. An index past the set falls back to the first: MB_DEFBUTTON3 (0x200) on Yes and No
  // gives 2, which is not below 2, so Yes is the default.
  size_t def = (type >> 8) & 0xF;
  box.setDefaultButton(made[def < made.size() ? def : 0]);
  box.exec();
  QAbstractButton *clicked = box.clickedButton();
  return clicked ? clicked->property("oratelButtonId").toInt() : 0;
}

// Guards g_helper, which a message box on another thread may read while a test sets it.
std::mutex g_helperLock;
std::optional<std::string> g_helper;  // set by the test seam

// Keeps the trailing slash, so a file name can be appended directly.
std::string FolderOf(const std::string &path) {
  size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string HelperPath() {
  {
    std::lock_guard lk(g_helperLock);
    // A path named by a test ends the search even when it is empty or cannot be run; RunHelper
    // checks it again for that reason.
    if (g_helper) return *g_helper;
  }
  std::vector<std::string> candidates;
  Dl_info info{};
  // dladdr finds the module that holds this very function, which may be a shared library in
  // another folder than the program. A relative name is passed over, as its meaning depends on the
  // current directory.
  if (dladdr(reinterpret_cast<void *>(&HelperPath), &info) && info.dli_fname && info.dli_fname[0] == '/')
    candidates.push_back(FolderOf(info.dli_fname) + "oratel-sporocilo");
  char self[4096];
  // readlink writes no terminating zero, so the string below is built from the returned length.
  ssize_t n = readlink("/proc/self/exe", self, sizeof(self) - 1);
  if (n > 0) candidates.push_back(FolderOf(std::string(self, static_cast<size_t>(n))) + "oratel-sporocilo");
  for (const std::string &c : candidates)
    if (access(c.c_str(), X_OK) == 0) return c;
  return std::string();
}

// A null string becomes an empty argument; a null pointer in argv would end the argument list
// early.
std::string Utf8(const WCHAR *s) { return QString::fromUtf16(s ? s : u"").toUtf8().toStdString(); }

// oratel-sporocilo <type> <caption> <text>; its exit code is the button.
int RunHelper(const WCHAR *text, const WCHAR *caption, UINT type) {
  std::string path = HelperPath();
  if (path.empty() || access(path.c_str(), X_OK) != 0) {
    SetLastError(ERROR_NOT_SUPPORTED);
    return 0;
  }
  // argv points into these strings, so they must live until posix_spawn has returned.
  std::string typeText = std::to_string(type), captionText = Utf8(caption), bodyText = Utf8(text);
  char *argv[] = {path.data(), typeText.data(), captionText.data(), bodyText.data(), nullptr};
  // The helper gets none of this process's files (the crash reporter may
  // hold sockets and reports).
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  // Closes descriptors from 3 upwards in the child; standard input, output and error stay open.
  posix_spawn_file_actions_addclosefrom_np(&files, 3);
  pid_t pid = -1;
  int spawned = posix_spawn(&pid, path.c_str(), &files, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&files);
  if (spawned != 0) {
    SetLastError(ERROR_NOT_SUPPORTED);
    return 0;
  }
  int status = 0;
  // A signal can interrupt the wait; without the retry the child would be left unreaped and its
  // answer lost.
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  // A helper ended by a signal counts as 0. If waitpid fails for another reason, status keeps its
  // initial 0, which reads as exit code 0 and gives the same failure.
  int button = WIFEXITED(status) ? WEXITSTATUS(status) : 0;
  if (button == 0) SetLastError(ERROR_NOT_SUPPORTED);  // the helper could show nothing
  return button;
}

int Hook(const WCHAR *text, const WCHAR *caption, UINT type) {
  if (OnUiThread()) return ShowBox(QApplication::activeWindow(), text, caption, type);
  return RunHelper(text, caption, type);
}

}  // namespace

void InstallMessageBoxHook() {
  // The setter hands back the earlier hook, so this one is installed first and then replaced again
  // if a different hook was there. A second call finds Hook itself and leaves it in place.
  MessageBoxHook previous = SetMessageBoxHook(Hook);
  if (previous && previous != Hook) SetMessageBoxHook(previous);  // a program's own hook stays
}

}  // namespace oraui

using namespace oraui;

int MessageBoxW(HWND owner, const WCHAR *text, const WCHAR *caption, UINT type) {
  if (OnUiThread() && qobject_cast<QApplication *>(QCoreApplication::instance())) {
    // An owner without a record here is replaced by the active window, so the box still gets a
    // parent when there is one.
    QWidget *parent = RecordOf(owner) ? WidgetOf(owner) : QApplication::activeWindow();
    return ShowBox(parent, text, caption, type);
  }
  MSGBOXPARAMSW p{};
  p.cbSize = sizeof(p);
  p.hwndOwner = owner;
  p.lpszText = text;
  p.lpszCaption = caption;
  p.dwStyle = type;
  return MessageBoxIndirectW(&p);
}

void SetMessageBoxHelperForTesting(const char *path) {
  // The path is copied under the lock, so the caller's buffer need not outlive the call.
  std::lock_guard lk(g_helperLock);
  if (path)
    g_helper = path;
  else
    g_helper.reset();
}
