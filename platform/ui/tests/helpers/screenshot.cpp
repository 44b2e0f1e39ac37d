// The screenshot window of the window layer's tests: GDI drawing of text in
// both pinned fonts, lines, frames, edges, an icon and a DIB with soft
// alpha, at the screen's DPI. `ui_screenshot <png>` shows it on the display
// it is given, grabs the root window and writes the window's part.
#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <cstdio>
#include <cstring>

#include "platform/ui/app.h"
#include "platform/ui/gdi.h"
#include "platform/ui/hwnd.h"
#include "platform/ui/icons.h"
#include "testsupport/ui_grab.h"

namespace {

bool g_painted = false;

int S(int v) { return MulDiv(v, GetSystemMetrics(SM_CXICON), 32); }  // 96-DPI lengths at the screen's DPI

HFONT Font(const char16_t *face, int points, bool bold) {
  LOGFONTW lf{};
  HDC screen = GetDC(nullptr);
  lf.lfHeight = -MulDiv(points, GetDeviceCaps(screen, LOGPIXELSY), 72);
  ReleaseDC(nullptr, screen);
  lf.lfWeight = bold ? FW_BOLD : FW_NORMAL;
  std::memcpy(lf.lfFaceName, face, std::char_traits<char16_t>::length(face) * 2);
  return CreateFontIndirectW(&lf);
}

// A square whose alpha falls from opaque at the left to clear at the right.
HICON SoftIcon(int size) {
  BITMAPINFO info{};
  info.bmiHeader = BITMAPINFOHEADER{sizeof(BITMAPINFOHEADER), size, -size, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  void *bits = nullptr;
  HBITMAP colour = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  auto *p = static_cast<uint32_t *>(bits);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      uint32_t a = 255 - x * 255 / (size - 1);
      p[y * size + x] = a << 24 | (30 + y * 200 / size) << 16 | 90 << 8 | 200;
    }
  std::vector<uint8_t> maskBits(((size + 15) / 16) * 2 * size, 0);
  HBITMAP mask = CreateBitmap(size, size, 1, 1, maskBits.data());
  ICONINFO ii{TRUE, 0, 0, mask, colour};
  HICON icon = CreateIconIndirect(&ii);
  DeleteObject(colour);
  DeleteObject(mask);
  return icon;
}

LRESULT Proc(HWND h, UINT m, WPARAM w, LPARAM l) {
  if (m != WM_PAINT) return DefWindowProcW(h, m, w, l);
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(h, &ps);
  RECT client;
  GetClientRect(h, &client);
  SetBkMode(dc, TRANSPARENT);
  HFONT shell = Font(u"MS Shell Dlg", 8, false), arial = Font(u"Arial", 10, true);
  HGDIOBJ old = SelectObject(dc, shell);
  SetTextColor(dc, RGB(0, 0, 0));
  RECT text{S(12), S(10), S(230), S(60)};
  DrawTextW(dc, u"Bralnik bere besedilo na glas: \u010d\u0161\u017e \u010c\u0160\u017d, &Datoteka", -1, &text,
            DT_WORDBREAK);
  SelectObject(dc, arial);
  SetTextColor(dc, RGB(0x10, 0x30, 0x90));
  TextOutW(dc, S(12), S(64), u"Arial: Liberation Sans", 22);
  SelectObject(dc, old);
  // Lines and frames.
  HPEN pen = CreatePen(PS_SOLID, 1, RGB(200, 0, 0));
  HGDIOBJ oldPen = SelectObject(dc, pen);
  for (int i = 0; i < 5; ++i) {
    MoveToEx(dc, S(12), S(96) + i * S(6), nullptr);
    LineTo(dc, S(120) + i * S(20), S(96) + i * S(6));
  }
  SelectObject(dc, oldPen);
  DeleteObject(pen);
  RECT frame{S(250), S(10), S(340), S(60)};
  FrameRect(dc, &frame, GetSysColorBrush(COLOR_WINDOWTEXT));
  RECT raised{S(250), S(70), S(340), S(110)};
  FillRect(dc, &raised, GetSysColorBrush(COLOR_BTNFACE));
  DrawEdge(dc, &raised, EDGE_RAISED, BF_RECT);
  RECT focus{S(256), S(76), S(334), S(104)};
  DrawFocusRect(dc, &focus);
  // An icon of the system and a DIB with soft alpha over a striped ground.
  DrawIconEx(dc, S(12), S(140), LoadIconW(nullptr, IDI_INFORMATION), 0, 0, 0, nullptr,
             DI_NORMAL | DI_DEFAULTSIZE);
  for (int i = 0; i < 6; ++i) {
    RECT stripe{S(70) + i * S(10), S(136), S(75) + i * S(10), S(184)};
    FillRect(dc, &stripe, GetSysColorBrush(COLOR_HIGHLIGHT));
  }
  HICON soft = SoftIcon(S(40));
  DrawIconEx(dc, S(70), S(140), soft, 0, 0, 0, nullptr, DI_NORMAL);
  DestroyIcon(soft);
  DeleteObject(shell);
  DeleteObject(arial);
  EndPaint(h, &ps);
  g_painted = true;
  return 0;
}

}  // namespace

int main(int argc, char **argv) {
  if (argc < 2 || !EnsureUiApplication()) return 2;
  WNDCLASSW wc{};
  wc.lpfnWndProc = Proc;
  wc.lpszClassName = u"Screenshot";
  wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<uintptr_t>(COLOR_WINDOW + 1));
  RegisterClassW(&wc);
  int x = 40, y = 40, w = S(360), h = S(200);
  HWND window = CreateWindowExW(0, u"Screenshot", u"GDI", WS_POPUP | WS_BORDER | WS_VISIBLE, x, y, w, h,
                                nullptr, nullptr, nullptr, nullptr);
  if (!window) return 3;
  QElapsedTimer t;
  t.start();
  while (!g_painted && t.elapsed() < 5000) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  // The server has the window's pixels once the round trips are done.
  for (int i = 0; i < 10; ++i) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  if (!g_painted) return 4;
  RECT r;
  GetWindowRect(window, &r);
  QImage part = oratel_test::GrabSettled(r.left, r.top, r.right - r.left, r.bottom - r.top);
  if (!part.save(QString::fromLocal8Bit(argv[1]), "PNG")) return 5;
  HDC screen = GetDC(nullptr);
  std::printf("%d %ld %ld %ld %ld\n", GetDeviceCaps(screen, LOGPIXELSX), static_cast<long>(r.left),
              static_cast<long>(r.top), static_cast<long>(r.right), static_cast<long>(r.bottom));
  ReleaseDC(nullptr, screen);
  DestroyWindow(window);
  return 0;
}
