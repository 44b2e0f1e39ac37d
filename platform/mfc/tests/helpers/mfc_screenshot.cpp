// The framework's screenshot window: an application whose main window
// paints with the drawing classes and keeps what it was told. The program
// presses F5 twice (the application turns it into command 100, as an
// accelerator would) and clicks into the window, then grabs the root
// window and writes the main window's part: `mfc_screenshot <png>`.
#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPixmap>
#include <QScreen>
#include <QWidget>
#include <cstdio>

#include "platform/mfc/afxwin.h"
#include "platform/ui/icons.h"
#include "platform/ui/input.h"
#include "testsupport/ui_grab.h"

namespace {

// Opens one framework window, drives it with synthetic Qt input and saves its part of the screen
// as a PNG. Frame paints from two fields, commands and click; its handlers change them and
// invalidate, so the input shows at the next paint. App creates the window and turns F5 into a
// WM_COMMAND. The main function waits for a first paint before sending input, and for another
// before grabbing. Exit codes 2 to 5 name the stage that failed; on success the DPI and the
// command count are printed.
constexpr UINT kCommand = 100;
// The icon width serves as the scale, 32 pixels being 96 DPI: with 48-pixel icons S(10) is 15.
int S(int v) { return MulDiv(v, GetSystemMetrics(SM_CXICON), 32); }  // 96-DPI lengths at the screen's

class Frame : public CWnd {
 public:
  int commands = 0;
  // A negative x means no click yet, and OnPaint then leaves out the mark and its text.
  CPoint click{-1, -1};
  bool painted = false;

  void OnPaint() {
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    CFont title, body;
    title.CreatePointFont(120, u"MS Shell Dlg", &dc);
    body.CreatePointFont(90, u"MS Shell Dlg", &dc);
    CFont *old = dc.SelectObject(&title);
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(RGB(0, 0, 128));
    CRect line(S(10), S(8), client.right - S(10), S(30));
    dc.DrawText(CString(u"Bralnik: okno ogrodja"), &line, DT_SINGLELINE);
    dc.SelectObject(&body);
    dc.SetTextColor(GetSysColor(COLOR_WINDOWTEXT));
    CString text;
    text.Format(u"Ukaz %u je prišel %d-krat (F5).", kCommand, commands);
    line.SetRect(S(10), S(36), client.right - S(10), S(54));
    dc.DrawText(text, &line, DT_SINGLELINE);
    // A framed, filled box and a diagonal in the pen's colour.
    CBrush fill(RGB(255, 224, 160));
    CPen pen(PS_SOLID, S(2), RGB(160, 0, 0));
    CPen *oldPen = dc.SelectObject(&pen);
    CBrush *oldBrush = dc.SelectObject(&fill);
    dc.Rectangle(S(10), S(62), S(150), S(120));
    dc.MoveTo(S(10), S(62));
    dc.LineTo(S(150), S(120));
    dc.SelectObject(oldBrush);
    dc.SelectObject(oldPen);
    if (click.x >= 0) {
      CRect mark(click.x - S(4), click.y - S(4), click.x + S(4), click.y + S(4));
      dc.FillSolidRect(&mark, RGB(0, 128, 0));
      // Turns the position back into 96-DPI units, the reverse of S: with 48-pixel icons an x of
      // 300 prints as 200, so the text does not depend on the screen's scale.
      text.Format(u"Klik pri (%d, %d).", static_cast<int>(MulDiv(click.x, 32, GetSystemMetrics(SM_CXICON))),
                  static_cast<int>(MulDiv(click.y, 32, GetSystemMetrics(SM_CXICON))));
      line.SetRect(S(160), S(62), client.right - S(10), S(80));
      dc.DrawText(text, &line, DT_SINGLELINE);
    }
    // This is the font from before title was selected, so neither local font is still in the DC
    // when they are destroyed.
    dc.SelectObject(old);
    painted = true;
  }
  BOOL OnEraseBkgnd(CDC *dc) {
    CRect client;
    GetClientRect(&client);
    dc->FillSolidRect(&client, GetSysColor(COLOR_WINDOW));
    // TRUE says the background is done. The fill covers the whole client area, so each full
    // repaint starts without the previous text and mark.
    return TRUE;
  }
  void OnCommandHundred() {
    ++commands;
    Invalidate();
  }
  void OnLButtonDown(UINT, CPoint p) {
    click = p;
    Invalidate();
  }
  DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(Frame, CWnd)
ON_WM_PAINT()
ON_WM_ERASEBKGND()
ON_WM_LBUTTONDOWN()
ON_COMMAND(kCommand, OnCommandHundred)
END_MESSAGE_MAP()

class App : public CWinApp {
 public:
  App() : CWinApp(u"Bralnik") {}
  Frame frame;
  BOOL InitInstance() override {
    const WCHAR *cls =
        AfxRegisterWndClass(CS_HREDRAW | CS_VREDRAW, LoadCursorW(nullptr, IDC_ARROW),
                            reinterpret_cast<HBRUSH>(static_cast<uintptr_t>(COLOR_WINDOW + 1)));
    if (!frame.CreateEx(0, cls, u"Bralnik", WS_POPUP | WS_BORDER, 40, 40, S(360), S(150), nullptr, nullptr))
      return FALSE;
    // PreTranslateMessage sends the command through this pointer, so it has to be set before the
    // first F5 arrives.
    m_pMainWnd = &frame;
    frame.ShowWindow(SW_SHOW);
    frame.UpdateWindow();
    return TRUE;
  }
  // F5 is the accelerator of command 100.
  BOOL PreTranslateMessage(MSG *m) override {
    // VK_F1 + 4 is F5. SendMessage returns after the handler has run, and TRUE keeps the key from
    // being dispatched further.
    if (m->message == WM_KEYDOWN && m->wParam == VK_F1 + 4) {
      m_pMainWnd->SendMessage(WM_COMMAND, kCommand, 0);
      return TRUE;
    }
    return CWinApp::PreTranslateMessage(m);
  }
};

// The rounds set a limit, not a fixed delay: processEvents returns early once nothing is pending,
// so ten rounds spend about 200 ms at most, apart from a slow handler.
void Settle(int rounds = 10) {
  for (int i = 0; i < rounds; ++i) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

}  // namespace

int main(int argc, char **argv) {
  if (argc < 2) return 2;
  App app;
  WCHAR line[1] = {0};
  // The framework must be started before InitInstance registers a class and creates the window;
  // the short circuit skips InitInstance if the start fails.
  if (!AfxWinInit(nullptr, nullptr, line, SW_SHOW) || !app.InitInstance()) return 3;
  QElapsedTimer t;
  t.start();
  while (!app.frame.painted && t.elapsed() < 5000) Settle(1);
  if (!app.frame.painted) return 4;
  auto *widget = static_cast<QWidget *>(app.frame.m_hWnd);
  for (int i = 0; i < 2; ++i) {
    QKeyEvent down(QEvent::KeyPress, Qt::Key_F5, Qt::NoModifier, 0, 0xffc2, 0);
    QCoreApplication::sendEvent(widget, &down);
    QKeyEvent up(QEvent::KeyRelease, Qt::Key_F5, Qt::NoModifier, 0, 0xffc2, 0);
    QCoreApplication::sendEvent(widget, &up);
  }
  QPoint at(S(200), S(110));
  QMouseEvent press(QEvent::MouseButtonPress, at, widget->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
  QCoreApplication::sendEvent(widget, &press);
  QMouseEvent release(QEvent::MouseButtonRelease, at, widget->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                      Qt::NoModifier);
  QCoreApplication::sendEvent(widget, &release);
  // Cleared only after all the input is sent, so the flag can be set again only by a paint that
  // knows both commands and the click.
  app.frame.painted = false;
  app.frame.UpdateWindow();
  t.restart();
  while (!app.frame.painted && t.elapsed() < 5000) Settle(1);
  // The server has the window's pixels once the round trips are done.
  Settle();
  CRect r;
  app.frame.GetWindowRect(&r);
  // The rectangle is in screen coordinates and includes the border, as the grab is taken from the
  // screen and not from the widget.
  QImage part = oratel_test::GrabSettled(r.left, r.top, r.Width(), r.Height());
  if (!part.save(QString::fromLocal8Bit(argv[1]), "PNG")) return 5;
  HDC screen = GetDC(nullptr);
  std::printf("%d %d\n", GetDeviceCaps(screen, LOGPIXELSX), app.frame.commands);
  ReleaseDC(nullptr, screen);
  // The application lets go of its main window before that window is destroyed, and the window
  // goes before the framework is shut down.
  app.m_pMainWnd = nullptr;
  app.frame.DestroyWindow();
  AfxWinTerm();
  return 0;
}
