// What the tests of the MFC stand-ins share: an application of their own
// for each test, started with AfxWinInit, and a pump.
#pragma once

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <functional>

#include "platform/mfc/afxwin.h"
#include "platform/ui/icons.h"

// CString in test messages, as UTF-8.
inline void PrintTo(const CString &s, std::ostream *os) {
  std::string out;
  for (WCHAR c : s.Str()) {
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      out += static_cast<char>(0xC0 | c >> 6);
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      out += static_cast<char>(0xE0 | c >> 12);
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  *os << '"' << out << '"';
}

namespace mfc_test {

inline bool PumpUntil(const std::function<bool()> &done, int milliseconds = 5000) {
  QElapsedTimer t;
  t.start();
  while (!done()) {
    if (t.elapsed() > milliseconds) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  }
  return true;
}

inline void Pump() {
  for (int i = 0; i < 5; ++i) QCoreApplication::processEvents(QEventLoop::AllEvents);
}

// A top-level window of the framework's default class.
inline BOOL MakeFrame(CWnd &w, const WCHAR *title = u"okno", int width = 300, int height = 200) {
  return w.CreateEx(0, nullptr, title, WS_OVERLAPPEDWINDOW | WS_VISIBLE, 20, 20, width, height, nullptr,
                    nullptr);
}

template <typename App>
class AppTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(AfxWinInit(nullptr, nullptr, commandLine_, SW_SHOW)); }
  void TearDown() override {
    Pump();
    AfxWinTerm();
  }
  WCHAR commandLine_[1] = {0};
  App app_;
};

}  // namespace mfc_test
