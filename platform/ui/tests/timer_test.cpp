// Window timers.
#include <QElapsedTimer>

#include "platform/ui/tests/ui_fixture.h"

using namespace ui_test;

namespace {

class Timer : public UiTest {};

// The clock starts just before SetTimer, so tick i may not come before (i + 1) * 30 ms: the third,
// i = 2, not before 90 ms. Lateness is no failure.
TEST_F(Timer, ComesNoEarlierThanItsPeriodAndKillStopsIt) {
  HWND hwnd = Make();
  QElapsedTimer clock;
  std::vector<qint64> at;
  Answer() = [&](HWND, UINT m, WPARAM w, LPARAM, LRESULT *) {
    if (m == WM_TIMER && w == 7) at.push_back(clock.nsecsElapsed());
    return false;
  };
  clock.start();
  ASSERT_EQ(SetTimer(hwnd, 7, 30, nullptr), 7u);
  ASSERT_TRUE(PumpUntil([&] { return at.size() >= 3; }));
  ASSERT_TRUE(KillTimer(hwnd, 7));
  for (size_t i = 0; i < at.size(); ++i)
    EXPECT_GE(at[i], static_cast<qint64>(i + 1) * 30'000'000) << "tick " << i << " came early";
  size_t n = at.size();
  // The condition never holds, so this just runs the loop for about 100 ms, three periods in which
  // a live timer would add ticks.
  PumpUntil([] { return false; }, 100);
  EXPECT_EQ(at.size(), n);
  EXPECT_FALSE(KillTimer(hwnd, 7));
}

TEST_F(Timer, ProcedureInsteadOfMessage) {
  HWND hwnd = Make();
  // Static because the timer procedure is a plain function pointer, which a capturing lambda can't
  // become.
  static int calls;
  calls = 0;
  ASSERT_TRUE(
      SetTimer(hwnd, 3, 5, [](HWND, UINT m, UINT_PTR id, DWORD) { calls += m == WM_TIMER && id == 3; }));
  ASSERT_TRUE(PumpUntil([] { return calls >= 2; }));
  KillTimer(hwnd, 3);
  EXPECT_TRUE(Of(WM_TIMER).empty());
}

}  // namespace
