// A second process for the dialog tests:
//   ui_dialog_helper layout        prints each control's rectangle of the test
//                                  templates in the dialog's client area
//   ui_dialog_helper shot <png> dialog|sheet
//                                  shows the test dialog or a two-page sheet,
//                                  grabs the root window and writes its part
#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QWidget>
#include <cstdio>
#include <cstring>

#include "platform/resources.h"
#include "platform/ui/app.h"
#include "platform/ui/dialog.h"
#include "platform/ui/propsheet.h"
#include "platform/ui/tests/dialog_content.h"
#include "testsupport/ui_grab.h"

namespace {

// Lays out or photographs test dialogs in a process of its own, with main choosing the mode from
// the arguments. Layout mode creates each dialog, prints its rectangles and destroys it; shot mode
// prepares a window and passes it to Shot, which saves the picture and prints the screen's DPI.
// Proc serves the dialogs and the sheet's pages alike, drawing owner-drawn items and returning
// true for WM_INITDIALOG, which leaves the initial focus to the dialog manager. Exit code 2 means
// bad arguments or no UI application, 3 no window, 5 an unsaved picture.
INT_PTR Proc(HWND, UINT m, WPARAM, LPARAM l) {
  if (m == WM_DRAWITEM) return dialog_test::DrawItem(reinterpret_cast<DRAWITEMSTRUCT *>(l));
  return m == WM_INITDIALOG;
}

void PrintLayout(HWND d, int name) {
  RECT c{};
  GetClientRect(d, &c);
  std::printf("%d client %ld %ld\n", name, static_cast<long>(c.right), static_cast<long>(c.bottom));
  // Every control in creation order; HWND is the widget here.
  for (QObject *o : static_cast<QWidget *>(d)->children()) {
    // Children can also be plain objects such as layouts, for which the cast below would be
    // invalid.
    if (!o->isWidgetType()) continue;
    HWND h = static_cast<QWidget *>(o);
    RECT r{};
    GetWindowRect(h, &r);
    // The RECT is passed as two points, so both corners move from screen to client coordinates:
    // with the client area at x = 40, a left edge of 50 becomes 10.
    MapWindowPoints(nullptr, d, reinterpret_cast<POINT *>(&r), 2);
    std::printf("%d %d %ld %ld %ld %ld\n", name, GetDlgCtrlID(h), static_cast<long>(r.left),
                static_cast<long>(r.top), static_cast<long>(r.right), static_cast<long>(r.bottom));
  }
}

void Settle() {
  // Handling one event can post others, so several rounds run, each ending early when nothing is
  // pending.
  for (int i = 0; i < 20; ++i) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

int Shot(const char *png, HWND window) {
  Settle();
  RECT r;
  GetWindowRect(window, &r);
  QImage part = oratel_test::GrabSettled(r.left, r.top, r.right - r.left, r.bottom - r.top);
  if (!part.save(QString::fromLocal8Bit(png), "PNG")) return 5;
  HDC screen = GetDC(nullptr);
  std::printf("%d\n", GetDeviceCaps(screen, LOGPIXELSX));
  ReleaseDC(nullptr, screen);
  return 0;
}

}  // namespace

int main(int argc, char **argv) {
  if (argc < 2 || !EnsureUiApplication()) return 2;
  if (std::strcmp(argv[1], "layout") == 0) {
    for (int name : {27648, 100}) {
      HWND d = CreateDialogParamW(nullptr, MAKEINTRESOURCEW(name), nullptr, Proc, 0);
      if (!d) return 3;
      PrintLayout(d, name);
      DestroyWindow(d);
    }
    return 0;
  }
  // The argument count is tested before argv[3] is read; any word there other than "dialog" gives
  // the sheet.
  if (std::strcmp(argv[1], "shot") == 0 && argc >= 4) {
    if (std::strcmp(argv[3], "dialog") == 0) {
      HWND d = CreateDialogParamW(nullptr, MAKEINTRESOURCEW(100), nullptr, Proc, 0);
      if (!d) return 3;
      dialog_test::FillControls(d);
      SetWindowPos(d, nullptr, 40, 40, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
      ShowWindow(d, SW_SHOW);
      SetFocus(GetDlgItem(d, 12));
      return Shot(argv[2], d);
    }
    PROPSHEETPAGEW pages[2] = {};
    for (int i = 0; i < 2; ++i) {
      pages[i].dwSize = sizeof(PROPSHEETPAGEW);
      pages[i].pszTemplate = MAKEINTRESOURCEW(i == 0 ? 27648 : 101);
      pages[i].pfnDlgProc = Proc;
    }
    // PSH_PROPSHEETPAGE means the array holds page structures, not handles. PSH_MODELESS makes the
    // call return the sheet's window at once instead of blocking until it closes.
    PROPSHEETHEADERW h{
        sizeof h, PSH_PROPSHEETPAGE | PSH_MODELESS, nullptr, nullptr, u"Nastavitve", 2, 0, pages, nullptr};
    auto sheet = reinterpret_cast<HWND>(PropertySheetW(&h));
    if (!sheet) return 3;
    SetWindowPos(sheet, nullptr, 40, 40, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    HWND page = reinterpret_cast<HWND>(SendMessageW(sheet, PSM_GETCURRENTPAGEHWND, 0, 0));
    CheckRadioButton(page, 8, 9, 8);
    // Marks the page as changed, which enables the sheet's Apply button before the grab.
    SendMessageW(sheet, PSM_CHANGED, reinterpret_cast<WPARAM>(page), 0);
    return Shot(argv[2], sheet);
  }
  return 2;
}
