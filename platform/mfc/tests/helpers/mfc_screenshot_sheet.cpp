// A property sheet of the framework with two pages from templates: the
// program ticks the first page's check box with the mouse (which enables
// Apply), grabs the sheet and writes it: `mfc_screenshot_sheet <png>`.
// It prints the screen's DPI and whether Apply is enabled.
#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QMouseEvent>
#include <QWidget>
#include <cstdio>

#include "platform/mfc/afxwin.h"
#include "testsupport/ui_grab.h"

namespace {

class Page : public CPropertyPage {
 public:
  explicit Page(UINT id) : CPropertyPage(id) {}
  CString speed = u"180";
  int voice = 1;
  int loud = 0;
  void DoDataExchange(CDataExchange *pDX) override {
    if (m_nIDHelp != 300) return;
    DDX_Text(pDX, 30, speed);
    DDX_Radio(pDX, 20, voice);
    DDX_Check(pDX, 10, loud);
  }
  void OnChanged() { SetModified(TRUE); }
  DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(Page, CPropertyPage)
ON_BN_CLICKED(10, OnChanged)
END_MESSAGE_MAP()

void Settle(int rounds = 10) {
  for (int i = 0; i < rounds; ++i) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

}  // namespace

int main(int argc, char **argv) {
  if (argc < 2) return 2;
  CWinApp app(u"Bralnik");
  WCHAR line[1] = {0};
  if (!AfxWinInit(nullptr, nullptr, line, SW_SHOW)) return 3;
  Page voice(300), text(301);
  CPropertySheet sheet(u"Nastavitve govora");
  sheet.AddPage(&voice);
  sheet.AddPage(&text);
  if (!sheet.Create()) return 4;
  Settle();
  HWND box = ::GetDlgItem(voice.m_hWnd, 10);
  if (!box) return 5;
  auto *w = static_cast<QWidget *>(box);
  QPoint at(4, w->height() / 2);
  QMouseEvent press(QEvent::MouseButtonPress, at, w->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
  QCoreApplication::sendEvent(w, &press);
  QMouseEvent release(QEvent::MouseButtonRelease, at, w->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                      Qt::NoModifier);
  QCoreApplication::sendEvent(w, &release);
  Settle();
  CRect r;
  sheet.GetWindowRect(&r);
  QImage part = oratel_test::GrabSettled(r.left, r.top, r.Width(), r.Height());
  if (!part.save(QString::fromLocal8Bit(argv[1]), "PNG")) return 6;
  HDC screen = GetDC(nullptr);
  std::printf("%d %d\n", GetDeviceCaps(screen, LOGPIXELSX),
              IsWindowEnabled(::GetDlgItem(sheet.m_hWnd, IDC_APPLYNOW)) ? 1 : 0);
  ReleaseDC(nullptr, screen);
  sheet.DestroyWindow();
  AfxWinTerm();
  return 0;
}
