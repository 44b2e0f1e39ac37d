// Key and mouse state, the caret, mouse tracking and capture.
#include "platform/ui/input.h"

#include <QApplication>
#include <QCursor>
#include <QInputMethod>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QWidget>

#include "platform/ui/ui_internal.h"

namespace {

// X key symbols of the keys told apart by side.
constexpr quint32 kShiftL = 0xffe1, kShiftR = 0xffe2, kControlL = 0xffe3, kControlR = 0xffe4;
constexpr quint32 kCapsLock = 0xffe5, kAltL = 0xffe9, kAltR = 0xffea, kLevel3Shift = 0xfe03;
constexpr quint32 kNumLock = 0xff7f, kScrollLock = 0xff14, kKeypad0 = 0xffb0, kKeypad9 = 0xffb9;

// Bit 7: down; bit 0: toggled.
BYTE g_keys[256];

// The event last counted and its receiver: an event that Qt passes on to
// the receiver's parent is counted once.
const QEvent *g_lastEvent = nullptr;
// Compared along with the address, because a later event can be built at the same address as an
// earlier one. The stored pointer itself is never dereferenced.
QEvent::Type g_lastType = QEvent::None;
// A QPointer turns null when its object is deleted, so TrackInput cannot call isAncestorOf with a
// dead widget.
QPointer<QObject> g_lastReceiver;

// The program has a single caret, and a null window means none exists. The functions below check
// that before they use the rest.
struct Caret {
  HWND window = nullptr;
  QRect rect;
  // A count, not a flag: after two HideCaret calls from 0 it takes two ShowCaret calls to get
  // back. It starts at 1, so a new caret is hidden.
  int hidden = 1;
} g_caret;

// The key of the state table: sided for the modifiers.
int StateKey(int qtKey, quint32 keysym) {
  // The key symbol is tried first because Qt's key code does not tell left from right.
  switch (keysym) {
    case kShiftL: return VK_LSHIFT;
    case kShiftR: return VK_RSHIFT;
    case kControlL: return VK_LCONTROL;
    case kControlR: return VK_RCONTROL;
    case kAltL: return VK_LMENU;
    case kAltR:
    case kLevel3Shift: return VK_RMENU;
    default: break;
  }
  // Without a known symbol, a modifier is taken as the left one, except AltGr. The unsided
  // VK_SHIFT, VK_CONTROL and VK_MENU therefore never get entries of their own in g_keys.
  switch (qtKey) {
    case Qt::Key_Shift: return VK_LSHIFT;
    case Qt::Key_Control: return VK_LCONTROL;
    case Qt::Key_Alt: return VK_LMENU;
    case Qt::Key_AltGr: return VK_RMENU;
    default: return oraui::VirtualKeyOf(qtKey, keysym);
  }
}

// The toggle bit flips only on the way down, so auto-repeat leaves it alone. From 0x00 a press
// gives 0x81, its release 0x01, and the next press 0x80. Unmapped keys arrive as 0 and are
// dropped.
void Press(int vk) {
  if (vk <= 0 || vk > 255) return;
  if (!(g_keys[vk] & 0x80)) g_keys[vk] ^= 1;
  g_keys[vk] |= 0x80;
}

void Release(int vk) {
  if (vk > 0 && vk <= 255) g_keys[vk] &= ~0x80;
}

int ButtonKey(Qt::MouseButton b) {
  return b == Qt::LeftButton     ? VK_LBUTTON
         : b == Qt::RightButton  ? VK_RBUTTON
         : b == Qt::MiddleButton ? VK_MBUTTON
                                 : 0;
}

// Makes the input method ask again for the caret rectangle, so its popup follows the caret. It
// matters only while the caret's window has the focus.
void NotifyCaret() {
  if (g_caret.window && QApplication::focusWidget() == oraui::WidgetOf(g_caret.window))
    QGuiApplication::inputMethod()->update(Qt::ImCursorRectangle);
}

}  // namespace

namespace oraui {

int VirtualKeyOf(int k, quint32 keysym) {
  // Has to precede the digit test: Qt gives keypad digits the same codes as the main row, and only
  // the symbol differs. 0xffb5 becomes VK_NUMPAD0 + 5.
  if (keysym >= kKeypad0 && keysym <= kKeypad9) return VK_NUMPAD0 + static_cast<int>(keysym - kKeypad0);
  // For letters, digits and space, Qt's codes and the virtual keys are both the ASCII values.
  if ((k >= Qt::Key_A && k <= Qt::Key_Z) || (k >= Qt::Key_0 && k <= Qt::Key_9) || k == Qt::Key_Space)
    return k;
  if (k >= Qt::Key_F1 && k <= Qt::Key_F24) return VK_F1 + (k - Qt::Key_F1);
  switch (k) {
    case Qt::Key_Backspace: return VK_BACK;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return VK_TAB;
    case Qt::Key_Return:
    case Qt::Key_Enter: return VK_RETURN;
    case Qt::Key_Shift: return VK_SHIFT;
    case Qt::Key_Control: return VK_CONTROL;
    case Qt::Key_Alt:
    case Qt::Key_AltGr: return VK_MENU;
    case Qt::Key_Pause: return VK_PAUSE;
    case Qt::Key_CapsLock: return VK_CAPITAL;
    case Qt::Key_Escape: return VK_ESCAPE;
    case Qt::Key_PageUp: return VK_PRIOR;
    case Qt::Key_PageDown: return VK_NEXT;
    case Qt::Key_End: return VK_END;
    case Qt::Key_Home: return VK_HOME;
    case Qt::Key_Left: return VK_LEFT;
    case Qt::Key_Up: return VK_UP;
    case Qt::Key_Right: return VK_RIGHT;
    case Qt::Key_Down: return VK_DOWN;
    case Qt::Key_Print: return VK_SNAPSHOT;
    case Qt::Key_Insert: return VK_INSERT;
    case Qt::Key_Delete: return VK_DELETE;
    case Qt::Key_Help: return VK_HELP;
    case Qt::Key_Menu: return VK_APPS;
    case Qt::Key_NumLock: return VK_NUMLOCK;
    case Qt::Key_ScrollLock: return VK_SCROLL;
    case Qt::Key_Comma: return VK_OEM_COMMA;
    case Qt::Key_Period: return VK_OEM_PERIOD;
    case Qt::Key_Minus: return VK_OEM_MINUS;
    case Qt::Key_Plus:
    case Qt::Key_Equal: return VK_OEM_PLUS;
    case Qt::Key_Semicolon: return VK_OEM_1;
    case Qt::Key_Slash: return VK_OEM_2;
    default: return 0;
  }
}

void TrackInput(QObject *target, QEvent *e) {
  // Qt hands an ignored event to the parent as the same object, so the same address and type
  // arriving at an ancestor of the last receiver mean it was already counted.
  if (e == g_lastEvent && e->type() == g_lastType && g_lastReceiver && g_lastReceiver != target &&
      target->isWidgetType() && g_lastReceiver->isWidgetType() &&
      static_cast<QWidget *>(target)->isAncestorOf(static_cast<QWidget *>(g_lastReceiver.data())))
    return;
  switch (e->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
      auto *k = static_cast<QKeyEvent *>(e);
      int vk = StateKey(k->key(), k->nativeVirtualKey());
      if (e->type() == QEvent::KeyPress)
        Press(vk);
      else if (!k->isAutoRepeat())
        Release(vk);
      break;
    }
    case QEvent::MouseButtonPress:
    // Qt sends the double click in place of the second press, so it has to count as one.
    case QEvent::MouseButtonDblClick: Press(ButtonKey(static_cast<QMouseEvent *>(e)->button())); break;
    case QEvent::MouseButtonRelease: Release(ButtonKey(static_cast<QMouseEvent *>(e)->button())); break;
    default: return;
  }
  // Reached only by key and button events; others return above and leave the last counted event in
  // place.
  g_lastEvent = e;
  g_lastType = e->type();
  g_lastReceiver = target;
}

bool CaretRectFor(HWND window, QRect *rect) {
  // The rectangle is left unwritten unless the caret belongs to this window.
  if (!g_caret.window || g_caret.window != window) return false;
  *rect = g_caret.rect;
  return true;
}

}  // namespace oraui

SHORT GetKeyState(int key) {
  if (key < 0 || key > 255) return 0;
  // Either side held makes the pair down. The toggle bits are combined by XOR, so one press on
  // each side cancels out: 0x01 and 0x01 give 0. The high bit makes the SHORT negative.
  auto pair = [](int l, int r) {
    return static_cast<SHORT>(((g_keys[l] | g_keys[r]) & 0x80 ? 0x8000 : 0) | ((g_keys[l] ^ g_keys[r]) & 1));
  };
  switch (key) {
    case VK_SHIFT: return pair(VK_LSHIFT, VK_RSHIFT);
    case VK_CONTROL: return pair(VK_LCONTROL, VK_RCONTROL);
    case VK_MENU: return pair(VK_LMENU, VK_RMENU);
    default: return static_cast<SHORT>((g_keys[key] & 0x80 ? 0x8000 : 0) | (g_keys[key] & 1));
  }
}

// No key is read from the hardware: the state seen last stands in.
SHORT GetAsyncKeyState(int key) { return static_cast<SHORT>(GetKeyState(key) & 0x8000); }

BOOL CreateCaret(HWND window, void *, int width, int height) {
  if (!oraui::CheckedRecord(window)) return FALSE;
  // Replaces any earlier caret without a DestroyCaret call. The bitmap argument is ignored, so the
  // caret is a plain rectangle.
  g_caret.window = window;
  g_caret.rect = QRect(0, 0, width > 0 ? width : 1, height > 0 ? height : oraui::Scale(16));
  g_caret.hidden = 1;
  NotifyCaret();
  return TRUE;
}

BOOL DestroyCaret() {
  if (!g_caret.window) return FALSE;
  // Must come before the reset, because NotifyCaret does nothing once the window is null.
  NotifyCaret();
  g_caret = Caret{};
  return TRUE;
}

BOOL SetCaretPos(int x, int y) {
  if (!g_caret.window) return FALSE;
  g_caret.rect.moveTopLeft(QPoint(x, y));
  NotifyCaret();
  return TRUE;
}

BOOL GetCaretPos(POINT *point) {
  if (!g_caret.window || !point) return FALSE;
  *point = POINT{g_caret.rect.x(), g_caret.rect.y()};
  return TRUE;
}

BOOL ShowCaret(HWND window) {
  // A null window stands for whichever window owns the caret; another window's handle is refused.
  if (!g_caret.window || (window && window != g_caret.window)) return FALSE;
  // Stops at 0, so extra calls cannot outweigh a later HideCaret.
  if (g_caret.hidden > 0) --g_caret.hidden;
  return TRUE;
}

BOOL HideCaret(HWND window) {
  if (!g_caret.window || (window && window != g_caret.window)) return FALSE;
  ++g_caret.hidden;
  return TRUE;
}

BOOL TrackMouseEvent(TRACKMOUSEEVENT *track) {
  if (!track || track->cbSize != sizeof(TRACKMOUSEEVENT)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  oraui::WindowRecord *r = oraui::CheckedRecord(track->hwndTrack);
  if (!r) return FALSE;
  // Cancelling takes precedence over a new request, and without TME_LEAVE it changes nothing.
  if (track->dwFlags & TME_CANCEL) {
    if (track->dwFlags & TME_LEAVE) r->trackLeave = false;
    return TRUE;
  }
  if (track->dwFlags & TME_LEAVE) {
    // Not over the window now: the leave comes at once.
    if (!oraui::WidgetOf(track->hwndTrack)->underMouse())
      PostMessageW(track->hwndTrack, WM_MOUSELEAVE, 0, 0);
    else
      r->trackLeave = true;
  }
  return TRUE;
}

HWND SetCapture(HWND window) {
  // Read before grabMouse, which would replace the grabber. A window that fails the check leaves
  // the capture unchanged, and the previous holder is still returned.
  HWND previous = GetCapture();
  if (oraui::CheckedRecord(window)) oraui::WidgetOf(window)->grabMouse();
  return previous;
}

BOOL ReleaseCapture() {
  if (!oraui::OnUiThread()) return FALSE;
  // Releases whichever widget holds the grab, even one that GetCapture reports as null; having
  // none is also a success.
  if (QWidget *g = QWidget::mouseGrabber()) g->releaseMouse();
  return TRUE;
}

HWND GetCapture() {
  if (!oraui::OnUiThread()) return nullptr;
  QWidget *g = QWidget::mouseGrabber();
  // A grabbing widget without a window record, such as one Qt created itself, is reported as no
  // capture.
  return g && oraui::RecordOf(oraui::HandleOf(g)) ? oraui::HandleOf(g) : nullptr;
}

BOOL GetCursorPos(POINT *point) {
  if (!point || !oraui::UiReady()) return FALSE;
  QPoint p = QCursor::pos();
  *point = POINT{p.x(), p.y()};
  return TRUE;
}
