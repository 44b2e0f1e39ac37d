// A second process for the window layer's tests:
//   ui_helper metrics     prints the DPI and system metrics it sees
//   ui_helper nodisplay   tries a window where no display is usable
#include <cstdio>
#include <cstring>
#include <initializer_list>

#include "platform/ui/app.h"
#include "platform/ui/gdi.h"
#include "platform/ui/hwnd.h"

namespace {

LRESULT Proc(HWND h, UINT m, WPARAM w, LPARAM l) { return DefWindowProcW(h, m, w, l); }

}  // namespace

int main(int argc, char **argv) {
  if (argc < 2) return 2;
  if (std::strcmp(argv[1], "metrics") == 0) {
    if (!EnsureUiApplication()) return 3;
    HDC screen = GetDC(nullptr);
    std::printf("%d %d", GetDeviceCaps(screen, LOGPIXELSX), GetDeviceCaps(screen, LOGPIXELSY));
    ReleaseDC(nullptr, screen);
    for (int m : {SM_CXICON, SM_CYICON, SM_CXSMICON, SM_CYSMICON, SM_CXEDGE, SM_CXBORDER, SM_CXVSCROLL})
      std::printf(" %d", GetSystemMetrics(m));
    std::printf("\n");
    return 0;
  }
  if (std::strcmp(argv[1], "nodisplay") == 0) {
    bool made = EnsureUiApplication();
    WNDCLASSW wc{};
    wc.lpfnWndProc = Proc;
    wc.lpszClassName = u"Helper";
    RegisterClassW(&wc);
    SetLastError(0);
    HWND h = CreateWindowExW(0, u"Helper", u"", 0, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    DWORD createError = GetLastError();
    SetLastError(0);
    LRESULT sent = SendMessageW(h, WM_USER, 0, 0);
    std::printf("%d %p %u %ld %u\n", made, h, createError, static_cast<long>(sent), GetLastError());
    return 0;
  }
  return 2;
}
