// A module with its own hidden copy of the window layer, as the engine
// library has: it makes a window of its own class, sends and posts, and
// keeps what its windows and its loop hooks saw.
#include <vector>

#include "platform/ui/app.h"
#include "platform/ui/hwnd.h"

namespace {

std::vector<UINT> g_received;
std::vector<UINT> g_pretranslated;

LRESULT Proc(HWND h, UINT m, WPARAM w, LPARAM l) {
  g_received.push_back(m);
  if (m == WM_USER + 1) return static_cast<LRESULT>(w + l);
  return DefWindowProcW(h, m, w, l);
}

BOOL PreTranslate(MSG *m) {
  g_pretranslated.push_back(m->message);
  return FALSE;
}

}  // namespace

extern "C" {

__attribute__((visibility("default"))) HWND UiCopyStart(HWND parent) {
  if (!EnsureUiApplication()) return nullptr;
  SetMessageLoopHooks(PreTranslate, nullptr);
  WNDCLASSW wc{};
  wc.lpfnWndProc = Proc;
  wc.lpszClassName = u"CopyWindow";
  RegisterClassW(&wc);
  return CreateWindowExW(0, u"CopyWindow", u"copy", parent ? WS_CHILD | WS_VISIBLE : WS_VISIBLE, 0, 0, 50, 50,
                         parent, nullptr, nullptr, nullptr);
}

__attribute__((visibility("default"))) LRESULT UiCopySend(HWND h, UINT m, WPARAM w, LPARAM l) {
  return SendMessageW(h, m, w, l);
}

__attribute__((visibility("default"))) BOOL UiCopyPost(HWND h, UINT m, WPARAM w, LPARAM l) {
  return PostMessageW(h, m, w, l);
}

__attribute__((visibility("default"))) int UiCopyCount(UINT m, bool pretranslated) {
  int n = 0;
  for (UINT r : pretranslated ? g_pretranslated : g_received) n += r == m;
  return n;
}

__attribute__((visibility("default"))) void UiCopyClear() {
  g_received.clear();
  g_pretranslated.clear();
}
}
