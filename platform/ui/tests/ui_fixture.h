// What the window layer's tests share: the offscreen environment, a window
// class whose procedure records what it gets, and a pump.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QWidget>
#include <functional>
#include <vector>

#include "platform/ui/app.h"
#include "platform/ui/hwnd.h"

namespace ui_test {

struct Received {
  HWND hwnd;
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
};

// Every message of the recording class, and what a test wants to answer.
inline std::vector<Received> &Log() {
  static std::vector<Received> log;
  return log;
}
inline std::function<bool(HWND, UINT, WPARAM, LPARAM, LRESULT *)> &Answer() {
  static std::function<bool(HWND, UINT, WPARAM, LPARAM, LRESULT *)> answer;
  return answer;
}

inline LRESULT RecordingProc(HWND h, UINT m, WPARAM w, LPARAM l) {
  Log().push_back(Received{h, m, w, l});
  LRESULT r = 0;
  if (Answer() && Answer()(h, m, w, l, &r)) return r;
  return DefWindowProcW(h, m, w, l);
}

inline const WCHAR *RecordingClass() {
  static bool registered = [] {
    WNDCLASSW wc{};
    wc.lpfnWndProc = RecordingProc;
    wc.lpszClassName = u"OratelTestWindow";
    wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<uintptr_t>(24 + 1));  // COLOR_INFOBK
    wc.cbWndExtra = 2 * sizeof(LONG_PTR);
    return RegisterClassW(&wc) != 0;
  }();
  return registered ? u"OratelTestWindow" : nullptr;
}

// Messages of one kind in the log.
inline std::vector<Received> Of(UINT message) {
  std::vector<Received> out;
  for (const Received &r : Log())
    if (r.message == message) out.push_back(r);
  return out;
}

// Runs the loop until the condition holds or the time is up.
inline bool PumpUntil(const std::function<bool()> &done, int milliseconds = 5000) {
  QElapsedTimer t;
  t.start();
  while (!done()) {
    if (t.elapsed() > milliseconds) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  }
  return true;
}

class UiTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(EnsureUiApplication());
    ASSERT_TRUE(RecordingClass());
    Log().clear();
    Answer() = nullptr;
  }
  void TearDown() override {
    for (HWND h : windows_)
      if (IsWindow(h)) DestroyWindow(h);
    QCoreApplication::processEvents();
    Answer() = nullptr;
  }
  HWND Make(DWORD style = WS_OVERLAPPEDWINDOW | WS_VISIBLE, DWORD exStyle = 0, int w = 200, int h = 100,
            HWND parent = nullptr) {
    HWND hwnd = CreateWindowExW(exStyle, RecordingClass(), u"test", style, 10, 20, w, h, parent, nullptr,
                                nullptr, nullptr);
    EXPECT_NE(hwnd, nullptr) << GetLastError();
    windows_.push_back(hwnd);
    return hwnd;
  }
  std::vector<HWND> windows_;
};

}  // namespace ui_test
