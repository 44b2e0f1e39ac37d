// Monitors through the seam, placement in workspace coordinates, the UI's
// settings, and the loop's quit and idle.
#include "platform/ui/monitor.h"
#include "platform/process.h"
#include "platform/ui/tests/ui_fixture.h"

using namespace ui_test;

namespace {

// Checks monitor lookup, window placement and UI settings against two fake monitors, then the
// message loop on its own. The monitor fixture installs the fakes after the base set-up and
// removes them before the base tear-down, so each of its tests sees the same geometry. The first
// monitor's work area starts at y 40, which is what makes screen and workspace coordinates differ.
// The loop test uses a plain fixture and installs its own idle hook.
class Monitors : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    // A 1920 x 1040 work area under a taskbar at the top, and a 2560 x 1400
    // one to its right.
    const FakeMonitor monitors[] = {{{0, 0, 1920, 1080}, {0, 40, 1920, 1080}},
                                    {{1920, 0, 4480, 1440}, {1920, 0, 4480, 1400}}};
    SetFakeMonitors(monitors, 2);
  }
  void TearDown() override {
    SetFakeMonitors(nullptr, 0);
    UiTest::TearDown();
  }
};

TEST_F(Monitors, ChosenByLargestOverlapOrNearest) {
  struct Case {
    RECT rect;
    DWORD flags;
    uintptr_t monitor;  // 0: none
  };
  // The expected handles are 1 and 2, in the order of the fakes. The rectangle from 1800 to 2200
  // has 120 columns on the first monitor and 280 on the second, so it belongs to 2; from 1700 to
  // 2100 it is 220 against 180, so it belongs to 1.
  const Case cases[] = {
      {{100, 100, 300, 300}, MONITOR_DEFAULTTONULL, 1},
      {{1800, 100, 2200, 300}, MONITOR_DEFAULTTONULL, 2},  // more of it on the second
      {{1700, 100, 2100, 300}, MONITOR_DEFAULTTONULL, 1},
      {{5000, 100, 5100, 200}, MONITOR_DEFAULTTONULL, 0},
      {{5000, 100, 5100, 200}, MONITOR_DEFAULTTOPRIMARY, 1},
      {{5000, 100, 5100, 200}, MONITOR_DEFAULTTONEAREST, 2},
      {{-500, -500, -400, -400}, MONITOR_DEFAULTTONEAREST, 1},
  };
  for (const Case &c : cases)
    EXPECT_EQ(reinterpret_cast<uintptr_t>(MonitorFromRect(&c.rect, c.flags)), c.monitor) << c.rect.left;
  MONITORINFO info{sizeof(info), {}, {}, 0};
  ASSERT_TRUE(GetMonitorInfoW(MonitorFromPoint(POINT{2000, 10}, MONITOR_DEFAULTTONULL), &info));
  EXPECT_EQ(info.rcWork.right - info.rcWork.left, 2560);
  EXPECT_EQ(info.rcWork.bottom - info.rcWork.top, 1400);
  EXPECT_EQ(info.dwFlags, 0u);
  // One byte short of the 40 that MONITORINFO takes, so the call must refuse it.
  info.cbSize = 39;
  EXPECT_FALSE(GetMonitorInfoW(MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTONULL), &info));
  RECT work;
  ASSERT_TRUE(SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0));
  EXPECT_EQ(work.top, 40);
  EXPECT_EQ(GetSystemMetrics(SM_CMONITORS), 2);
  EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 1920);
}

TEST_F(Monitors, PlacementIsInWorkspaceCoordinates) {
  HWND hwnd = Make(WS_POPUP | WS_VISIBLE);
  ASSERT_TRUE(MoveWindow(hwnd, 100, 140, 300, 200, TRUE));
  WINDOWPLACEMENT wp{};
  ASSERT_TRUE(GetWindowPlacement(hwnd, &wp));
  EXPECT_EQ(wp.length, 44u);
  EXPECT_EQ(wp.showCmd, static_cast<UINT>(SW_SHOWNORMAL));
  EXPECT_EQ(wp.rcNormalPosition.left, 100);
  EXPECT_EQ(wp.rcNormalPosition.top, 100);  // below the 40-pixel taskbar
  EXPECT_EQ(wp.rcNormalPosition.bottom - wp.rcNormalPosition.top, 200);

  // The way back adds the work area's origin: top 10 becomes 50 on the screen, left stays 10, and
  // the width is 410 - 10 = 400.
  wp.rcNormalPosition = RECT{10, 10, 410, 310};
  ASSERT_TRUE(SetWindowPlacement(hwnd, &wp));
  RECT r;
  GetWindowRect(hwnd, &r);
  EXPECT_EQ(r.left, 10);
  EXPECT_EQ(r.top, 50);
  EXPECT_EQ(r.right - r.left, 400);
  // A length other than the 44 reported above is refused with an error.
  wp.length = 68;
  SetLastError(0);
  EXPECT_FALSE(SetWindowPlacement(hwnd, &wp));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
}

TEST_F(Monitors, SettingsOfTheUi) {
  NONCLIENTMETRICSW m{};
  m.cbSize = sizeof(m);
  ASSERT_TRUE(SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(m), &m, 0));
  // A negative lfHeight gives the character height rather than the cell height.
  EXPECT_LT(m.lfMessageFont.lfHeight, 0);
  EXPECT_NE(m.lfMessageFont.lfFaceName[0], 0);
  EXPECT_NE(m.lfMenuFont.lfFaceName[0], 0);
  EXPECT_NE(m.lfSmCaptionFont.lfFaceName[0], 0);
  m.cbSize = 500;
  EXPECT_FALSE(SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, 0, &m, 0));
  BOOL on = FALSE;
  ASSERT_TRUE(SystemParametersInfoW(SPI_GETFLATMENU, 0, &on, 0));
  EXPECT_TRUE(on);
  ASSERT_TRUE(SystemParametersInfoW(SPI_GETKEYBOARDCUES, 0, &on, 0));
  EXPECT_FALSE(on);
  SetKeyboardCuesForTesting(true);
  ASSERT_TRUE(SystemParametersInfoW(SPI_GETKEYBOARDCUES, 0, &on, 0));
  EXPECT_TRUE(on);
  SetKeyboardCuesForTesting(false);
}

class Loop : public UiTest {};

TEST_F(Loop, QuitEndsTheLoopWithItsCodeAndIdleRunsWhenTheQueueIsEmpty) {
  // Static because the idle hook below captures nothing. It is reset by an assignment, since the
  // initial value would not return if the test ran again in the same process.
  static int idles;
  idles = 0;
  HWND hwnd = Make();
  Answer() = [](HWND, UINT m, WPARAM, LPARAM, LRESULT *) {
    if (m == WM_USER + 3) PostQuitMessage(7);
    return false;
  };
  SetMessageLoopHooks(nullptr, [](LONG count) -> BOOL {
    ++idles;
    return count < 2;
  });
  // Posted before the loop starts, so the message is already waiting; its handler posts the quit
  // whose code, 7, RunMessageLoop returns.
  PostMessageW(hwnd, WM_USER + 3, 0, 0);
  EXPECT_EQ(RunMessageLoop(), 7);
  // The hooks outlast the loop, so they are taken out before another test can run with them.
  SetMessageLoopHooks(nullptr, nullptr);
  EXPECT_EQ(Of(WM_USER + 3).size(), 1u);
  EXPECT_GE(idles, 1);
}

}  // namespace
