// Key state by side from X key symbols, and the caret.
#include <QInputMethodQueryEvent>
#include <QKeyEvent>

#include "platform/ui/input.h"
#include "platform/ui/tests/ui_fixture.h"

using namespace ui_test;

namespace {

// Sends made-up key events to a window and checks the key state reported afterwards, then checks
// that the caret reaches Qt as the cursor rectangle. The events carry a Qt key and an X key
// symbol, because Qt has one key for both sides of Control, Shift or Alt and the symbol tells them
// apart. State lasts from one event to the next, so a press needs its release before the next
// case.
class KeyState : public UiTest {};

// The symbol travels as the event's native virtual key; the native scan code and modifiers around
// it stay zero.
void Send(HWND hwnd, bool press, int qtKey, quint32 keysym) {
  QKeyEvent e(press ? QEvent::KeyPress : QEvent::KeyRelease, qtKey, Qt::NoModifier, 0, keysym, 0);
  QApplication::sendEvent(static_cast<QWidget *>(hwnd), &e);
}

// The high bit says that the key is held; the low bit is the toggle that lock keys use.
bool Down(int vk) { return GetKeyState(vk) & 0x8000; }

TEST_F(KeyState, ModifiersBySideAndAltGrAsRightAlt) {
  struct Case {
    const char *name;
    int qtKey;
    quint32 keysym;
    int sided, other, generic;
  };
  const Case cases[] = {
      {"Control_L", Qt::Key_Control, 0xffe3, VK_LCONTROL, VK_RCONTROL, VK_CONTROL},
      {"Control_R", Qt::Key_Control, 0xffe4, VK_RCONTROL, VK_LCONTROL, VK_CONTROL},
      {"Shift_L", Qt::Key_Shift, 0xffe1, VK_LSHIFT, VK_RSHIFT, VK_SHIFT},
      {"Shift_R", Qt::Key_Shift, 0xffe2, VK_RSHIFT, VK_LSHIFT, VK_SHIFT},
      {"Alt_L", Qt::Key_Alt, 0xffe9, VK_LMENU, VK_RMENU, VK_MENU},
      {"Alt_R", Qt::Key_Alt, 0xffea, VK_RMENU, VK_LMENU, VK_MENU},
      {"ISO_Level3_Shift", Qt::Key_AltGr, 0xfe03, VK_RMENU, VK_LMENU, VK_MENU},
  };
  HWND hwnd = Make();
  for (const Case &c : cases) {
    Send(hwnd, true, c.qtKey, c.keysym);
    EXPECT_TRUE(Down(c.sided)) << c.name;
    EXPECT_FALSE(Down(c.other)) << c.name;
    EXPECT_TRUE(Down(c.generic)) << c.name;
    EXPECT_TRUE(GetAsyncKeyState(c.sided) & 0x8000) << c.name;
    Send(hwnd, false, c.qtKey, c.keysym);
    EXPECT_FALSE(Down(c.sided)) << c.name;
    EXPECT_FALSE(Down(c.generic)) << c.name;
  }
  // Both sides down: the generic key stays down until the second is up.
  Send(hwnd, true, Qt::Key_Control, 0xffe3);
  Send(hwnd, true, Qt::Key_Control, 0xffe4);
  Send(hwnd, false, Qt::Key_Control, 0xffe3);
  EXPECT_TRUE(Down(VK_CONTROL));
  Send(hwnd, false, Qt::Key_Control, 0xffe4);
  EXPECT_FALSE(Down(VK_CONTROL));
}

TEST_F(KeyState, LockKeysToggleOnEachPress) {
  HWND hwnd = Make();
  for (auto [qtKey, keysym, vk] :
       {std::tuple{Qt::Key_CapsLock, 0xffe5u, VK_CAPITAL}, std::tuple{Qt::Key_NumLock, 0xff7fu, VK_NUMLOCK},
        std::tuple{Qt::Key_ScrollLock, 0xff14u, VK_SCROLL}}) {
    // The test compares with the toggle it finds, so a lock may start on or off, and the second
    // press puts it back.
    int before = GetKeyState(vk) & 1;
    Send(hwnd, true, qtKey, keysym);
    Send(hwnd, false, qtKey, keysym);
    EXPECT_EQ(GetKeyState(vk) & 1, before ^ 1) << vk;
    EXPECT_FALSE(GetKeyState(vk) & 0x8000) << vk;
    Send(hwnd, true, qtKey, keysym);
    Send(hwnd, false, qtKey, keysym);
    EXPECT_EQ(GetKeyState(vk) & 1, before) << vk;
  }
}

TEST_F(KeyState, CaretIsTheWindowsCursorRectangle) {
  HWND hwnd = Make(WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0x200 /* WS_EX_CLIENTEDGE */);
  ASSERT_TRUE(CreateCaret(hwnd, nullptr, 2, 14));
  ASSERT_TRUE(SetCaretPos(30, 8));
  POINT p{};
  ASSERT_TRUE(GetCaretPos(&p));
  EXPECT_EQ(p.x, 30);
  EXPECT_EQ(p.y, 8);
  // The caret was set in client coordinates, so the edge is added on both axes: 30 + 2 = 32 and 8
  // + 2 = 10, with the size unchanged.
  QInputMethodQueryEvent query(Qt::ImCursorRectangle);
  QApplication::sendEvent(static_cast<QWidget *>(hwnd), &query);
  // In the widget's coordinates: past the 2-pixel edge.
  EXPECT_EQ(query.value(Qt::ImCursorRectangle).toRect(), QRect(32, 10, 2, 14));
  ASSERT_TRUE(DestroyCaret());
  EXPECT_FALSE(GetCaretPos(&p));
}

}  // namespace
