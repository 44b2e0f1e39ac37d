// Screenshots of a task dialog with its verification box and of an open
// popup menu. `ui_screenshot_menus <png> taskdialog|popup` shows the scene on
// the display it is given, grabs the root window while the scene is up,
// writes the scene's part and closes it. Prints the DPI and the rectangle.
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QImage>
#include <QMenu>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <cstdio>
#include <cstring>

#include "platform/msgbox.h"
#include "platform/ui/app.h"
#include "platform/ui/gdi.h"
#include "platform/ui/menu.h"
#include "platform/ui/taskdialog.h"
#include "testsupport/ui_grab.h"

namespace {

int g_status = 6;  // nothing grabbed

// Grabs the part of the root that the widget covers, once the server shows it.
void Grab(QWidget *w, const char *png) {
  QRect r = w->frameGeometry();
  if (!oratel_test::GrabSettled(r.x(), r.y(), r.width(), r.height())
           .save(QString::fromLocal8Bit(png), "PNG")) {
    g_status = 5;
    return;
  }
  HDC screen = GetDC(nullptr);
  std::printf("%d %d %d %d %d\n", GetDeviceCaps(screen, LOGPIXELSX), r.left(), r.top(), r.right() + 1,
              r.bottom() + 1);
  ReleaseDC(nullptr, screen);
  g_status = 0;
}

// Runs `act` once on the first widget `find` gives, polling until then.
template <typename Find, typename Act>
void WhenShown(Find find, Act act) {
  auto *timer = new QTimer;
  QObject::connect(timer, &QTimer::timeout, [timer, find, act] {
    QWidget *w = find();
    if (!w || !w->isVisible()) return;
    timer->stop();
    timer->deleteLater();
    act(w);
  });
  timer->start(20);
}

int TaskDialogScene(const char *png) {
  TASKDIALOG_BUTTON buttons[] = {{IDYES, u"&Shrani"}, {IDNO, u"&Ne shrani"}, {IDCANCEL, u"Prekliči"}};
  TASKDIALOGCONFIG c{};
  c.cbSize = sizeof(c);
  c.dwFlags = TDF_VERIFICATION_FLAG_CHECKED;
  c.pszWindowTitle = u"Bralnik";
  c.pszMainIcon = TD_WARNING_ICON;
  c.pszMainInstruction = u"Shranim spremembe v dokumentu?";
  c.pszContent = u"Besedilo je bilo spremenjeno. Če ga ne shranite, se spremembe izgubijo.";
  c.cButtons = 3;
  c.pButtons = buttons;
  c.nDefaultButton = IDYES;
  c.pszVerificationText = u"Tega me ne vprašaj več";
  WhenShown([] { return QApplication::activeModalWidget(); },
            [png](QWidget *d) {
              d->move(40, 40);
              Grab(d, png);
              QTest::keyClick(d, Qt::Key_Escape);
            });
  int button = 0;
  BOOL checked = FALSE;
  if (TaskDialogIndirect(&c, &button, nullptr, &checked) != S_OK) return 3;
  return button == IDCANCEL && checked ? g_status : 4;
}

LRESULT Plain(HWND h, UINT m, WPARAM w, LPARAM l) { return DefWindowProcW(h, m, w, l); }

int PopupScene(const char *png) {
  WNDCLASSW wc{};
  wc.lpfnWndProc = Plain;
  wc.lpszClassName = u"Owner";
  wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<uintptr_t>(COLOR_WINDOW + 1));
  RegisterClassW(&wc);
  HWND owner = CreateWindowExW(0, u"Owner", u"", WS_POPUP | WS_VISIBLE, 20, 20, 40, 40, nullptr, nullptr,
                               nullptr, nullptr);
  if (!owner) return 3;
  HMENU rate = CreatePopupMenu();
  AppendMenuW(rate, MF_STRING, 32780, u"&Počasi");
  AppendMenuW(rate, MF_STRING, 32781, u"&Hitro");
  HMENU m = CreatePopupMenu();
  AppendMenuW(m, MF_STRING, 57601, u"&Odpri...\tCtrl+O");
  AppendMenuW(m, MF_STRING | MF_GRAYED, 57603, u"&Shrani\tCtrl+S");
  AppendMenuW(m, MF_SEPARATOR, 0, nullptr);
  AppendMenuW(m, MF_STRING | MF_CHECKED, 32771, u"&Beri na glas");
  AppendMenuW(m, MF_POPUP, reinterpret_cast<UINT_PTR>(rate), u"&Hitrost");
  AppendMenuW(m, MF_SEPARATOR, 0, nullptr);
  AppendMenuW(m, MF_STRING | MF_DEFAULT, 57665, u"&Konec");
  WhenShown([] { return QApplication::activePopupWidget(); },
            [png](QWidget *popup) {
              QTest::keyClick(popup, Qt::Key_Down);  // the first item lit
              Grab(popup, png);
              EndMenu();
            });
  TrackPopupMenuEx(m, TPM_LEFTALIGN | TPM_TOPALIGN | TPM_RETURNCMD, 40, 40, owner, nullptr);
  DestroyMenu(m);
  DestroyWindow(owner);
  return g_status;
}

}  // namespace

int main(int argc, char **argv) {
  if (argc < 3 || !EnsureUiApplication()) return 2;
  if (std::strcmp(argv[2], "taskdialog") == 0) return TaskDialogScene(argv[1]);
  if (std::strcmp(argv[2], "popup") == 0) return PopupScene(argv[1]);
  return 2;
}
