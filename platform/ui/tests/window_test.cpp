// Windows and their messages: posting and sending across threads, stale
// handles, the keyboard rules of the menu, the client edge, mouse messages.
#include <QIcon>
#include <QKeyEvent>
#include <QTimer>
#include <QWheelEvent>
#include <QWidget>
#include <atomic>
#include <thread>

#include "platform/kernel.h"
#include "platform/ui/gdi.h"
#include "platform/ui/icons.h"
#include "platform/ui/input.h"
#include "platform/ui/menu.h"
#include "platform/ui/tests/ui_fixture.h"

using namespace ui_test;

namespace {

// The first test adds the thread's number, 0 to 3, to this, so WM_USER + 7 up to WM_USER + 10 are
// in use.
constexpr UINT kFromThread = WM_USER + 7;

class WindowNiti : public UiTest {};
class Window : public UiTest {};

TEST_F(WindowNiti, PostsFromFourThreadsKeepEachThreadsOrder) {
  HWND hwnd = Make();
  constexpr int kEach = 300;
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([hwnd, t] {
      // A failed ASSERT leaves this lambda only, not the test. The count below then stays under
      // 1200 and the pump reports the failure after its time limit.
      for (int i = 0; i < kEach; ++i) ASSERT_TRUE(PostMessageW(hwnd, kFromThread + t, i, 0));
    });
  }
  // Joined before the loop runs, so all 1200 posts must succeed while the UI thread handles
  // nothing. A post that waited for the window would hang here.
  for (auto &t : threads) t.join();
  ASSERT_TRUE(PumpUntil([] {
    size_t n = 0;
    for (int t = 0; t < 4; ++t) n += Of(kFromThread + t).size();
    return n == 4 * kEach;
  }));
  for (int t = 0; t < 4; ++t) {
    auto got = Of(kFromThread + t);
    // Only the order within one thread is checked, by the running number in wParam. How the four
    // threads mix is left open.
    for (int i = 0; i < kEach; ++i) ASSERT_EQ(got[i].wParam, static_cast<WPARAM>(i)) << "thread " << t;
  }
}

// Thread messages to the UI thread arrive through the same queue as the
// window messages, in the order they were posted.
TEST_F(WindowNiti, ThreadMessagesKeepTheirPlaceAmongWindowMessages) {
  HWND hwnd = Make();
  std::vector<WPARAM> order;
  // Thread messages have no window and don't reach RecordingProc. The handler puts them in the
  // same log with a null hwnd, so one list shows the order of both kinds.
  SetThreadMessageHandler([](const MSG &m) {
    Log().push_back(Received{nullptr, m.message, m.wParam, m.lParam});
  });
  DWORD ui = GetCurrentThreadId();
  std::thread poster([&] {
    for (int i = 0; i < 100; ++i) {
      // Even numbers go to the window and odd ones to the thread, so any queue that ran ahead of
      // the other would break the sequence 0, 1, 2 in the log.
      if (i % 2)
        ASSERT_TRUE(PostThreadMessageW(ui, kFromThread, i, 0));
      else
        ASSERT_TRUE(PostMessageW(hwnd, kFromThread, i, 0));
    }
  });
  poster.join();
  ASSERT_TRUE(PumpUntil([] { return Of(kFromThread).size() == 100; }));
  auto got = Of(kFromThread);
  for (int i = 0; i < 100; ++i) {
    EXPECT_EQ(got[i].wParam, static_cast<WPARAM>(i));
    EXPECT_EQ(got[i].hwnd, i % 2 ? nullptr : hwnd);
  }
  // TearDown resets Answer but not this handler, so the test has to remove it.
  SetThreadMessageHandler(nullptr);
}

TEST_F(WindowNiti, SendFromAnotherThreadFailsAtOnceWithAccessDenied) {
  HWND hwnd = Make();
  // Starts at a value other than the expected 0, so the check below shows that the call really
  // gave an answer.
  LRESULT result = -1;
  DWORD error = 0;
  // The UI thread waits in join: a send that waited for it would never end.
  std::thread([&] {
    // The last error belongs to the calling thread, so it is cleared and read in here and carried
    // out in a variable. GetLastError after the join would give the UI thread's own value.
    SetLastError(0);
    result = SendMessageW(hwnd, kFromThread, 1, 2);
    error = GetLastError();
  }).join();
  EXPECT_EQ(result, 0);
  EXPECT_EQ(error, ERROR_ACCESS_DENIED);
  EXPECT_TRUE(Of(kFromThread).empty());
}

TEST_F(Window, StaleHandleFailsAndMessagesPostedBeforeNeverArrive) {
  HWND hwnd = Make();
  // No events are processed between this post and DestroyWindow, so the message is still waiting
  // when its window goes.
  ASSERT_TRUE(PostMessageW(hwnd, kFromThread, 1, 0));
  ASSERT_TRUE(DestroyWindow(hwnd));
  // WM_DESTROY before WM_NCDESTROY, nothing after it.
  auto destroy = Of(WM_DESTROY), ncdestroy = Of(WM_NCDESTROY);
  ASSERT_EQ(destroy.size(), 1u);
  ASSERT_EQ(ncdestroy.size(), 1u);
  QCoreApplication::processEvents();
  // Outside a running event loop processEvents leaves deferred deletions alone, so they are asked
  // for by type. The last processEvents then gives anything left over a chance to reach the log.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QCoreApplication::processEvents();
  EXPECT_TRUE(Of(kFromThread).empty());
  EXPECT_EQ(Log().back().message, static_cast<UINT>(WM_NCDESTROY));

  EXPECT_FALSE(IsWindow(hwnd));
  SetLastError(0);
  EXPECT_FALSE(PostMessageW(hwnd, kFromThread, 2, 0));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_WINDOW_HANDLE);
  SetLastError(0);
  EXPECT_EQ(SendMessageW(hwnd, kFromThread, 2, 0), 0);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_WINDOW_HANDLE);
  // A thread other than the UI thread must get the same refusal and error for the dead handle.
  std::thread([hwnd] {
    SetLastError(0);
    EXPECT_FALSE(PostMessageW(hwnd, kFromThread, 3, 0));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_WINDOW_HANDLE);
  }).join();
}

TEST_F(Window, DestroyingAParentDestroysItsChildrenParentFirst) {
  HWND parent = Make();
  HWND child = Make(WS_CHILD | WS_VISIBLE, 0, 50, 20, parent);
  ASSERT_TRUE(DestroyWindow(parent));
  // The two messages run in opposite directions: WM_DESTROY goes from the parent down,
  // WM_NCDESTROY from the child up. The parent is therefore told first that it ends and is the
  // last to be finished.
  auto destroy = Of(WM_DESTROY), ncdestroy = Of(WM_NCDESTROY);
  ASSERT_EQ(destroy.size(), 2u);
  EXPECT_EQ(destroy[0].hwnd, parent);
  EXPECT_EQ(destroy[1].hwnd, child);
  ASSERT_EQ(ncdestroy.size(), 2u);
  EXPECT_EQ(ncdestroy[0].hwnd, child);
  EXPECT_FALSE(IsWindow(child));
}

TEST_F(Window, CreateAnswerAndSubclassing) {
  Answer() = [](HWND, UINT m, WPARAM, LPARAM, LRESULT *r) {
    if (m != WM_CREATE) return false;
    *r = -1;
    return true;
  };
  // A procedure that answers -1 to WM_CREATE refuses the window. CreateWindowExW is called
  // directly because Make counts a null handle as a failure and would keep it in windows_.
  SetLastError(0);
  EXPECT_EQ(CreateWindowExW(0, RecordingClass(), u"no", 0, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr),
            nullptr);
  Answer() = nullptr;

  HWND hwnd = Make();
  // A window procedure is a plain function pointer and can't capture, so the replacement reaches
  // its predecessor and its counter through statics.
  static WNDPROC previous;
  static int seen;
  seen = 0;
  previous = reinterpret_cast<WNDPROC>(SetWindowLongPtrW(
      hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(+[](HWND h, UINT m, WPARAM w, LPARAM l) -> LRESULT {
        if (m == kFromThread) ++seen;
        return CallWindowProcW(previous, h, m, w, l);
      })));
  ASSERT_EQ(previous, &RecordingProc);
  SendMessageW(hwnd, kFromThread, 0, 0);
  EXPECT_EQ(seen, 1);
  // The one entry comes from RecordingProc, so the message went through the replacement and then
  // on by CallWindowProcW.
  EXPECT_EQ(Of(kFromThread).size(), 1u);
  // RecordingClass asks for two LONG_PTR of extra bytes. With 8 bytes each, offsets 0 and 8 exist
  // and 16 is the first one outside. Setting returns the value before, 0 for a fresh window.
  EXPECT_EQ(SetWindowLongPtrW(hwnd, 8, 42), 0);
  EXPECT_EQ(GetWindowLongPtrW(hwnd, 8), 42);
  EXPECT_EQ(GetWindowLongPtrW(hwnd, 16), 0);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_INDEX);
}

// One key event to feed to a window. The keysym travels as the event's native virtual key, next to
// Qt's own key code.
struct Key {
  bool press;
  int qtKey;
  quint32 keysym;
  Qt::KeyboardModifiers modifiers;
  const char *text;
};

// sendEvent delivers each key before it returns, so a test can read the log right after this call
// without running the loop.
void Type(HWND hwnd, const std::vector<Key> &keys) {
  for (const Key &k : keys) {
    QKeyEvent e(k.press ? QEvent::KeyPress : QEvent::KeyRelease, k.qtKey, k.modifiers, 0, k.keysym, 0,
                QString::fromLatin1(k.text));
    QApplication::sendEvent(static_cast<QWidget *>(hwnd), &e);
  }
}

constexpr Key kAltDown{true, Qt::Key_Alt, 0xffe9, Qt::AltModifier, ""};
constexpr Key kAltUp{false, Qt::Key_Alt, 0xffe9, Qt::NoModifier, ""};

TEST_F(Window, KeyboardMenuRulesOfDefWindowProc) {
  struct Case {
    const char *name;
    std::vector<Key> keys;
    std::vector<LPARAM> keyMenu;  // the SC_KEYMENU commands, in order
  };
  // Alt or F10 alone gives one command with lParam 0, and Alt with a key gives that key's
  // character. An empty list means no command at all: a click during Alt, AltGr and a plain key
  // must not call the menu. The cases share one window whose record remembers Alt and F10 between
  // events, so each case must also release what it presses.
  const Case cases[] = {
      {"lone Alt", {kAltDown, kAltUp}, {0}},
      {"F10",
       {{true, Qt::Key_F10, 0xffc7, Qt::NoModifier, ""}, {false, Qt::Key_F10, 0xffc7, Qt::NoModifier, ""}},
       {0}},
      {"Alt+F",
       {kAltDown,
        {true, Qt::Key_F, 'f', Qt::AltModifier, "f"},
        {false, Qt::Key_F, 'f', Qt::AltModifier, "f"},
        kAltUp},
       {'f'}},
      {"Alt+Space",
       {kAltDown,
        {true, Qt::Key_Space, ' ', Qt::AltModifier, " "},
        {false, Qt::Key_Space, ' ', Qt::AltModifier, ""},
        kAltUp},
       {' '}},
      {"Alt with a click between", {kAltDown}, {}},
      {"AltGr alone",
       {{true, Qt::Key_AltGr, 0xfe03, Qt::GroupSwitchModifier, ""},
        {false, Qt::Key_AltGr, 0xfe03, Qt::NoModifier, ""}},
       {}},
      {"plain F",
       {{true, Qt::Key_F, 'f', Qt::NoModifier, "f"}, {false, Qt::Key_F, 'f', Qt::NoModifier, ""}},
       {}},
  };
  HWND hwnd = Make();
  for (const Case &c : cases) {
    Log().clear();
    if (std::string(c.name) == "Alt+Space") {
      // It opens the system menu: closed once it shows.
      auto *closer = new QTimer;
      QObject::connect(closer, &QTimer::timeout, [closer] {
        if (EndMenu()) closer->deleteLater();
      });
      closer->start(5);
    }
    Type(hwnd, c.keys);
    if (std::string(c.name) == "Alt with a click between") {
      // This case's keys hold only the Alt press, so the click can be put in before the release.
      // Alt then no longer counts as pressed alone.
      QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), Qt::LeftButton, Qt::LeftButton,
                        Qt::AltModifier);
      QApplication::sendEvent(static_cast<QWidget *>(hwnd), &press);
      Type(hwnd, {kAltUp});
    }
    std::vector<LPARAM> got;
    // The system uses the low four bits of wParam in WM_SYSCOMMAND for itself, so they are masked
    // off before the comparison.
    for (const Received &r : Of(WM_SYSCOMMAND))
      if ((r.wParam & 0xFFF0) == SC_KEYMENU) got.push_back(r.lParam);
    EXPECT_EQ(got, c.keyMenu) << c.name;
  }
  // Alt+F: a system key and a system character, no plain ones.
  Log().clear();
  Type(hwnd, {kAltDown, {true, Qt::Key_F, 'f', Qt::AltModifier, "f"}});
  // One is for Alt itself, the other for F.
  EXPECT_EQ(Of(WM_SYSKEYDOWN).size(), 2u);
  ASSERT_EQ(Of(WM_SYSCHAR).size(), 1u);
  EXPECT_EQ(Of(WM_SYSCHAR)[0].wParam, static_cast<WPARAM>('f'));
  EXPECT_TRUE(Of(WM_CHAR).empty());
  Type(hwnd, {{false, Qt::Key_F, 'f', Qt::AltModifier, ""}, kAltUp});
}

TEST_F(Window, ClientEdgeLiesInsideTheWindowRectangle) {
  HWND hwnd = Make(WS_CHILD | WS_VISIBLE, WS_EX_CLIENTEDGE, 100, 50, Make());
  RECT client, window;
  ASSERT_TRUE(GetClientRect(hwnd, &client));
  ASSERT_TRUE(GetWindowRect(hwnd, &window));
  // The edge takes 2 pixels on every side: 100 - 2 * 2 = 96 and 50 - 2 * 2 = 46. The window
  // rectangle keeps the full 100.
  EXPECT_EQ(client.right, 96);
  EXPECT_EQ(client.bottom, 46);
  EXPECT_EQ(window.right - window.left, 100);
  POINT origin{0, 0};
  ClientToScreen(hwnd, &origin);
  EXPECT_EQ(origin.x, window.left + 2);
  EXPECT_EQ(origin.y, window.top + 2);
  // Drawn: the sunken edge's outer shadow, inner dark shadow, then the
  // class background.
  QImage shot = static_cast<QWidget *>(hwnd)->grab().toImage();
  // Row 10 is clear of the top and bottom edges. Pixels 0 and 1 are the left edge, 98 and 99 the
  // right one, and 2 is the first of the client area.
  EXPECT_EQ(shot.pixelColor(0, 10), QColor(0x80, 0x80, 0x80));
  EXPECT_EQ(shot.pixelColor(1, 10), QColor(0x40, 0x40, 0x40));
  EXPECT_EQ(shot.pixelColor(99, 10), QColor(0xFF, 0xFF, 0xFF));
  EXPECT_EQ(shot.pixelColor(98, 10), QColor(0xD4, 0xD0, 0xC8));
  EXPECT_EQ(shot.pixelColor(2, 10), QColor(0xFF, 0xFF, 0xE1));
  EXPECT_EQ(shot.pixelColor(50, 25), QColor(0xFF, 0xFF, 0xE1));
  // Mouse positions are in client coordinates.
  Log().clear();
  // Qt counts from the widget's corner, edge included, so (12, 7) less the inset of 2 must arrive
  // as (10, 5).
  QMouseEvent move(QEvent::MouseMove, QPointF(12, 7), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(static_cast<QWidget *>(hwnd), &move);
  ASSERT_EQ(Of(WM_MOUSEMOVE).size(), 1u);
  EXPECT_EQ(GET_X_LPARAM(Of(WM_MOUSEMOVE)[0].lParam), 10);
  EXPECT_EQ(GET_Y_LPARAM(Of(WM_MOUSEMOVE)[0].lParam), 5);
  // The child asks its parent first.
  auto cursor = Of(WM_SETCURSOR);
  // Parent and child share RecordingProc, so both entries are in the log: the child's own, then
  // the one passed up to the parent. Its wParam still names the child, the window under the mouse.
  ASSERT_EQ(cursor.size(), 2u);
  EXPECT_EQ(cursor[0].hwnd, hwnd);
  EXPECT_EQ(cursor[1].hwnd, GetParent(hwnd));
  EXPECT_EQ(cursor[1].wParam, reinterpret_cast<WPARAM>(hwnd));
}

TEST_F(Window, WheelNotchesAndTrackedLeave) {
  HWND hwnd = Make();
  // Qt gives the turn in the unit of WHEEL_DELTA, 120 to a notch, so -240 is two notches. They
  // arrive as one message, with the Control key in the low word.
  QWheelEvent wheel(QPointF(5, 5), QPointF(15, 25), QPoint(), QPoint(0, -240), Qt::NoButton,
                    Qt::ControlModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(static_cast<QWidget *>(hwnd), &wheel);
  ASSERT_EQ(Of(WM_MOUSEWHEEL).size(), 1u);
  EXPECT_EQ(GET_WHEEL_DELTA_WPARAM(Of(WM_MOUSEWHEEL)[0].wParam), -2 * WHEEL_DELTA);
  EXPECT_EQ(LOWORD(Of(WM_MOUSEWHEEL)[0].wParam), MK_CONTROL);

  QEvent leave(QEvent::Leave);
  QApplication::sendEvent(static_cast<QWidget *>(hwnd), &leave);
  EXPECT_TRUE(Of(WM_MOUSELEAVE).empty()) << "nobody asked for it";
  // The events here are made by hand and no real mouse is over the window, so the attribute is set
  // before the leave is requested.
  static_cast<QWidget *>(hwnd)->setAttribute(Qt::WA_UnderMouse, true);
  TRACKMOUSEEVENT track{sizeof(track), TME_LEAVE, hwnd, 0};
  ASSERT_TRUE(TrackMouseEvent(&track));
  QApplication::sendEvent(static_cast<QWidget *>(hwnd), &leave);
  // The first leave uses up the request, so this second one must add no message.
  QApplication::sendEvent(static_cast<QWidget *>(hwnd), &leave);
  EXPECT_EQ(Of(WM_MOUSELEAVE).size(), 1u);
}

TEST_F(Window, TextAndIconMessages) {
  HWND hwnd = Make();
  ASSERT_TRUE(SetWindowTextW(hwnd, u"Bralnik"));
  // Room for three characters and the closing null, so the title is cut to "Bra" and the count
  // leaves out the null. The length call still gives the full 7.
  WCHAR buffer[4];
  EXPECT_EQ(GetWindowTextW(hwnd, buffer, 4), 3);
  EXPECT_EQ(std::u16string(buffer), u"Bra");
  EXPECT_EQ(GetWindowTextLengthW(hwnd), 7);
  EXPECT_EQ(static_cast<QWidget *>(hwnd)->windowTitle(), QString("Bralnik"));
}

}  // namespace

namespace {

TEST_F(Window, UpdatePaintsOnlyWhatIsInvalid) {
  HWND hwnd = Make(WS_POPUP | WS_VISIBLE);
  // Lets the new window's first paint pass, so that the counts below hold only the paints asked
  // for here.
  PumpUntil([] { return !Of(WM_PAINT).empty(); });
  // Static, so it still exists when TearDown destroys the window: Answer stays set until after
  // that, when this function's locals are gone.
  static RECT painted;
  Answer() = [](HWND h, UINT m, WPARAM, LPARAM, LRESULT *) {
    if (m != WM_PAINT) return false;
    PAINTSTRUCT ps;
    // BeginPaint also takes the area off the invalid region. Without it the window would stay
    // invalid and be asked to paint again.
    BeginPaint(h, &ps);
    painted = ps.rcPaint;
    EndPaint(h, &ps);
    return true;
  };
  Log().clear();
  RECT part{10, 5, 30, 25};
  ASSERT_TRUE(InvalidateRect(hwnd, &part, FALSE));
  // UpdateWindow has the window painted before it returns, so the log can be read at once without
  // a pump.
  ASSERT_TRUE(UpdateWindow(hwnd));
  ASSERT_EQ(Of(WM_PAINT).size(), 1u);
  EXPECT_TRUE(Of(WM_ERASEBKGND).empty()) << "invalidated without erasing";
  EXPECT_EQ(painted.left, 10);
  EXPECT_EQ(painted.top, 5);
  EXPECT_EQ(painted.right, 30);
  EXPECT_EQ(painted.bottom, 25);
  Log().clear();
  // A null rectangle stands for the whole client area, and TRUE asks for the background to be
  // erased when painting begins.
  InvalidateRect(hwnd, nullptr, TRUE);
  UpdateWindow(hwnd);
  EXPECT_EQ(Of(WM_ERASEBKGND).size(), 1u);
  // Validated before the update: nothing to paint.
  Log().clear();
  InvalidateRect(hwnd, &part, FALSE);
  ValidateRect(hwnd, nullptr);
  UpdateWindow(hwnd);
  EXPECT_TRUE(Of(WM_PAINT).empty());
}

TEST_F(Window, StateOfShownEnabledFocusedTopmostAndIcons) {
  HWND hwnd = Make(WS_POPUP);
  EXPECT_FALSE(IsWindowVisible(hwnd));
  // ShowWindow returns whether the window was visible before, not whether the call worked, hence
  // false for a hidden window.
  EXPECT_FALSE(ShowWindow(hwnd, SW_SHOW));
  EXPECT_TRUE(IsWindowVisible(hwnd));
  EXPECT_TRUE(GetWindowLongPtrW(hwnd, GWL_STYLE) & WS_VISIBLE);
  ASSERT_EQ(Of(WM_SHOWWINDOW).size(), 1u);
  EXPECT_EQ(Of(WM_SHOWWINDOW)[0].wParam, static_cast<WPARAM>(TRUE));

  // EnableWindow returns whether the window was disabled before: false on this call, true on the
  // next.
  EXPECT_FALSE(EnableWindow(hwnd, FALSE));
  EXPECT_FALSE(IsWindowEnabled(hwnd));
  EXPECT_TRUE(EnableWindow(hwnd, TRUE)) << "it was disabled";
  EXPECT_EQ(Of(WM_ENABLE).size(), 2u);

  HWND child = Make(WS_CHILD | WS_VISIBLE, 0, 20, 20, hwnd);
  SetWindowLongPtrW(child, GWLP_ID, 1234);
  EXPECT_EQ(GetDlgItem(hwnd, 1234), child);
  EXPECT_EQ(GetDlgCtrlID(child), 1234);
  SetFocus(child);
  EXPECT_EQ(GetFocus(), child);
  EXPECT_EQ(Of(WM_SETFOCUS).back().hwnd, child);

  ASSERT_TRUE(SetWindowPos(hwnd, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE));
  EXPECT_TRUE(GetWindowLongPtrW(hwnd, GWL_EXSTYLE) & WS_EX_TOPMOST);
  EXPECT_TRUE(static_cast<QWidget *>(hwnd)->windowFlags() & Qt::WindowStaysOnTopHint);
  // Changing window flags in Qt can hide a widget, so it is checked that SetWindowPos leaves the
  // window shown.
  EXPECT_TRUE(IsWindowVisible(hwnd));
  ASSERT_TRUE(SetWindowPos(hwnd, HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE));
  EXPECT_FALSE(GetWindowLongPtrW(hwnd, GWL_EXSTYLE) & WS_EX_TOPMOST);

  auto icon = reinterpret_cast<LPARAM>(LoadIconW(nullptr, reinterpret_cast<const WCHAR *>(32516)));
  // WM_SETICON answers with the icon it replaces: 0 the first time, then the icon just set. The
  // big and the small icon are kept apart, so the third call gets 0 again.
  EXPECT_EQ(SendMessageW(hwnd, WM_SETICON, ICON_BIG, icon), 0);
  EXPECT_EQ(SendMessageW(hwnd, WM_SETICON, ICON_BIG, 0), icon);
  EXPECT_EQ(SendMessageW(hwnd, WM_SETICON, ICON_SMALL, icon), 0);
  EXPECT_EQ(SendMessageW(hwnd, WM_GETICON, ICON_SMALL, 0), icon);
  // The big icon has been taken away by now, so the small one alone must give the widget its icon.
  EXPECT_FALSE(static_cast<QWidget *>(hwnd)->windowIcon().isNull());
}

// A child shows only when asked (WS_VISIBLE at creation, ShowWindow,
// SWP_SHOWWINDOW, the style bit), never because its parent shows; the bit
// holds under a hidden parent, IsWindowVisible needs the parent shown too.
TEST_F(Window, ChildVisibilityFollowsItsOwnStyleBit) {
  enum Act { kNone, kHide, kShow, kPosShow, kStyleOn, kStyleOff };
  struct Case {
    bool created;      // WS_VISIBLE at creation
    bool parentFirst;  // the parent shown before the child is made
    Act act;
    bool visible;
  };
  // Without an act, all four mixes of the two flags are tried. The showing acts start from a child
  // without WS_VISIBLE and the hiding ones from a child with it, each under a hidden and a shown
  // parent, so every act has something to change.
  const Case cases[] = {
      {false, false, kNone, false},    {false, true, kNone, false},    {true, false, kNone, true},
      {true, true, kNone, true},       {true, false, kHide, false},    {true, true, kHide, false},
      {false, false, kShow, true},     {false, true, kShow, true},     {false, false, kPosShow, true},
      {false, true, kPosShow, true},   {false, false, kStyleOn, true}, {false, true, kStyleOn, true},
      {true, false, kStyleOff, false}, {true, true, kStyleOff, false},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(testing::Message() << "created " << c.created << ", parent first " << c.parentFirst
                                    << ", act " << c.act);
    HWND parent = Make(WS_POPUP | (c.parentFirst ? WS_VISIBLE : 0));
    HWND child = Make(WS_CHILD | WS_BORDER | (c.created ? WS_VISIBLE : 0), 0, 20, 20, parent);
    auto bit = [child] { return (GetWindowLongPtrW(child, GWL_STYLE) & WS_VISIBLE) != 0; };
    EXPECT_EQ(bit(), c.created);
    switch (c.act) {
      case kNone: break;
      // The old state returned is the child's own style bit, not IsWindowVisible. In the case
      // {true, false, kHide} the hidden parent keeps the child out of sight, yet the call returns
      // true.
      case kHide: EXPECT_EQ(ShowWindow(child, SW_HIDE), c.created) << "it had WS_VISIBLE"; break;
      case kShow: EXPECT_FALSE(ShowWindow(child, SW_SHOW)); break;
      case kPosShow:
        SetWindowPos(child, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
        break;
      case kStyleOn:
      case kStyleOff: {
        // The call replaces the whole style, so it is read, changed in one bit and written back.
        // WS_BORDER shows that the other bits come through.
        LONG_PTR style = GetWindowLongPtrW(child, GWL_STYLE);
        style = c.act == kStyleOn ? style | WS_VISIBLE : style & ~WS_VISIBLE;
        SetWindowLongPtrW(child, GWL_STYLE, style);
        EXPECT_TRUE(GetWindowLongPtrW(child, GWL_STYLE) & WS_BORDER);
        break;
      }
    }
    EXPECT_EQ(bit(), c.visible);
    if (!c.parentFirst) {
      EXPECT_FALSE(IsWindowVisible(child)) << "the parent is hidden";
      ShowWindow(parent, SW_SHOW);
    }
    QCoreApplication::processEvents();
    EXPECT_EQ(IsWindowVisible(child), c.visible);
    EXPECT_EQ(bit(), c.visible);
    // Hidden again and shown, the parent brings back what it had.
    ShowWindow(parent, SW_HIDE);
    EXPECT_EQ(bit(), c.visible);
    ShowWindow(parent, SW_SHOW);
    EXPECT_EQ(IsWindowVisible(child), c.visible);
  }
}

// SetParent keeps the child's WS_VISIBLE, whether or not its old parent showed.
TEST_F(Window, ReparentedChildKeepsItsStyleBit) {
  for (bool created : {false, true}) {
    for (bool oldShown : {false, true}) {
      SCOPED_TRACE(testing::Message() << "created " << created << ", old parent shown " << oldShown);
      HWND from = Make(WS_POPUP | (oldShown ? WS_VISIBLE : 0));
      HWND to = Make(WS_POPUP);
      HWND child = Make(WS_CHILD | (created ? WS_VISIBLE : 0), 0, 20, 20, from);
      ASSERT_EQ(SetParent(child, to), from);
      EXPECT_EQ((GetWindowLongPtrW(child, GWL_STYLE) & WS_VISIBLE) != 0, created);
      // The new parent is still hidden, so the child can't be visible even with its bit set. Once
      // the parent shows, the bit decides.
      EXPECT_FALSE(IsWindowVisible(child));
      ShowWindow(to, SW_SHOW);
      EXPECT_EQ(IsWindowVisible(child), created);
    }
  }
}

}  // namespace
