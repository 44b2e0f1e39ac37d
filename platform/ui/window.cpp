// Windows, their messages, timers and the UI thread's loop.
#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QElapsedTimer>
#include <QInputMethodQueryEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QThread>
#include <QTimer>
#include <QTimerEvent>
#include <QWheelEvent>
#include <QWindow>
#include <chrono>
#include <cstring>
#include <mutex>
#include <unordered_set>

#include "platform/ui/app.h"
#include "platform/ui/controls.h"
#include "platform/ui/icons.h"
#include "platform/ui/input.h"
#include "platform/ui/ui_internal.h"

namespace oraui {

namespace {

// Only the address counts: CopyTag returns it, and window records and message events carry it so
// that one copy of this code can tell its own from another's.
const char kTag = 0;
// The dynamic property that holds a widget's WindowRecord. CreateWindowExW sets it and
// DestroyWindow clears it; a widget without it is not a window here.
constexpr const char *kRecordProperty = "oratelWindow";

// wc points into name and menuName once RegisterClassW has filled them, so an entry must stay
// where it is; map nodes do not move.
struct WindowClass {
  WNDCLASSW wc{};
  std::u16string name;
  std::u16string menuName;
};

// Folds just A to Z by adding 32 ('A', 65, becomes 'a', 97), so class names match without regard
// to ASCII case. A null pointer gives an empty string.
std::u16string Lower(const WCHAR *s) {
  std::u16string out;
  for (; s && *s; ++s) out += (*s >= u'A' && *s <= u'Z') ? static_cast<char16_t>(*s + 32) : *s;
  return out;
}

std::map<std::u16string, WindowClass> &Classes() {
  static std::map<std::u16string, WindowClass> classes;
  return classes;
}

// This copy's windows, for the posters on other threads.
std::mutex g_mineLock;
// Guarded by g_mineLock. A poster on another thread may not touch a widget, so it looks for the
// bare address here instead.
std::unordered_set<const void *> g_mine;

PreTranslateHook g_preTranslate = nullptr;
IdleHook g_idle = nullptr;
ThreadMessageHandler g_threadHandler = nullptr;
// Time of the latest message taken by Deliver or Filter::Message. Dispatch also stamps it on
// messages sent to another copy's windows.
DWORD g_messageTime = 0;
// Idle hook runs since the last message; the hook receives 0, 1, 2 and so on until PreTranslate
// sets it back to 0.
LONG g_idleCount = 0;
WindowCreateHook g_createHook = nullptr;

// Milliseconds cut to 32 bits, so the value wraps after about 49.7 days; compare two times by
// unsigned subtraction.
DWORD Now() {
  return static_cast<DWORD>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                std::chrono::steady_clock::now().time_since_epoch())
                                .count());
}

// Accepts windows of other copies too; MyRecord adds the owner test. A record marked destroying
// counts as none, which stops further messages to a window that DestroyWindow has finished with.
WindowRecord *PropertyRecord(const QObject *o) {
  QVariant v = o->property(kRecordProperty);
  if (!v.isValid()) return nullptr;
  auto *r = static_cast<WindowRecord *>(v.value<QObject *>());
  return r && r->magic == WindowRecord::kMagic && !r->destroying ? r : nullptr;
}

WindowRecord *MyRecord(const QObject *o) {
  if (!o->isWidgetType()) return nullptr;
  WindowRecord *r = PropertyRecord(o);
  return r && r->owner == CopyTag() ? r : nullptr;
}

// Each coordinate keeps its low 16 bits: (-1, 5) becomes 0x0005FFFF, so a reader must sign-extend
// both halves.
LPARAM PointParam(QPoint p) { return MAKELPARAM(p.x(), p.y()); }

WPARAM MouseKeys(Qt::MouseButtons buttons, Qt::KeyboardModifiers mods) {
  WPARAM w = 0;
  if (buttons & Qt::LeftButton) w |= MK_LBUTTON;
  if (buttons & Qt::RightButton) w |= MK_RBUTTON;
  if (buttons & Qt::MiddleButton) w |= MK_MBUTTON;
  if (mods & Qt::ShiftModifier) w |= MK_SHIFT;
  if (mods & Qt::ControlModifier) w |= MK_CONTROL;
  return w;
}

// Runs a message through the pre-translate hook; true when it took it.
bool PreTranslate(MSG &m) {
  // Counts as activity even with no hook set: the idle hook starts again from 0 when the loop next
  // waits.
  g_idleCount = 0;
  return g_preTranslate && g_preTranslate(&m);
}

// Input messages go through the hook, then to the window.
void Deliver(HWND hwnd, UINT message, WPARAM w, LPARAM l) {
  MSG m{hwnd, message, w, l, Now()};
  g_messageTime = m.time;
  // The hook gets a pointer to m and Dispatch then reads m, so a hook may change the target or the
  // message. If the hook destroyed the window, Dispatch finds no record and does nothing.
  if (PreTranslate(m)) return;
  Dispatch(m.hwnd, m.message, m.wParam, m.lParam);
}

// Relies on the down, up and double-click messages of a button being consecutive: for the right
// button 0x204, 0x205 and 0x206.
UINT MouseMessage(QEvent::Type t, Qt::MouseButton b) {
  int base = b == Qt::RightButton ? WM_RBUTTONDOWN : b == Qt::MiddleButton ? WM_MBUTTONDOWN : WM_LBUTTONDOWN;
  switch (t) {
    case QEvent::MouseButtonPress: return base;
    case QEvent::MouseButtonRelease: return base + 1;
    default: return base + 2;
  }
}

// Sends the key message first and then, for a press, one character message for each UTF-16 unit of
// the event's text. The key state it tests comes partly from GetKeyState and partly from the
// event.
void DeliverKey(HWND hwnd, QKeyEvent *k) {
  bool press = k->type() == QEvent::KeyPress;
  int vk = VirtualKeyOf(k->key(), k->nativeVirtualKey());
  // A system key: Alt itself, F10, or any key while an Alt (not AltGr) is
  // down without Ctrl.
  bool altDown =
      (GetKeyState(VK_LMENU) & 0x8000) ||
      ((k->modifiers() & Qt::AltModifier) && k->key() != Qt::Key_AltGr && k->nativeVirtualKey() != 0xfe03);
  bool ctrlDown = GetKeyState(VK_CONTROL) & 0x8000;
  bool isAlt = vk == VK_MENU && k->nativeVirtualKey() != 0xfe03 && k->key() != Qt::Key_AltGr;
  // With Alt held, F goes out as WM_SYSKEYDOWN; with Ctrl held as well it is a plain WM_KEYDOWN.
  bool sys = isAlt || vk == VK_F10 || (altDown && !ctrlDown);
  // The low word is a repeat count fixed at 1, and the scan code fills bits 16 to 23. Bit 29 means
  // Alt is down, bit 30 that the key was down before, bit 31 a release. Scan code 0x1E without Alt
  // gives 0x001E0001 on the first press and 0xC01E0001 on release.
  LPARAM l = 1 | (static_cast<LPARAM>(k->nativeScanCode() & 0xFF) << 16);
  if (altDown) l |= 1 << 29;
  if (k->isAutoRepeat() || !press) l |= 1 << 30;
  if (!press) l |= static_cast<LPARAM>(1u << 31);
  UINT message = press ? (sys ? WM_SYSKEYDOWN : WM_KEYDOWN) : (sys ? WM_SYSKEYUP : WM_KEYUP);
  Deliver(hwnd, message, static_cast<WPARAM>(vk), l);
  if (!press) return;
  QString text = k->text();
  for (QChar c : text) {
    // The key-down handler, or the one for the character before, may have destroyed the window;
    // the rest of the text is then dropped.
    if (!RecordOf(hwnd)) return;
    // Text typed with Alt held becomes WM_SYSCHAR, which DefWindowProcW turns into a menu command.
    // Alt's own text, if it has some, stays WM_CHAR.
    Deliver(hwnd, sys && !isAlt ? WM_SYSCHAR : WM_CHAR, c.unicode(), l);
  }
}

// What the window draws must end up in r->surface, since that image is what gets copied to the
// widget after WM_PAINT. The record's regions are in client coordinates, hence the shift by the
// inset: with an inset of 3, widget point (3, 3) is client (0, 0).
void Paint(QWidget *w, WindowRecord *r, QPaintEvent *e) {
  HWND hwnd = HandleOf(w);
  int inset = ClientInset(*r);
  // Called for its effect: the surface must match the widget's size before a DC is made or
  // anything is drawn.
  SurfaceOf(w, *r);
  QRegion region = e->region().translated(-inset, -inset);
  r->invalid += region;
  // What Qt exposes is erased; what InvalidateRect asked to keep is not.
  r->erasePending = !region.subtracted(r->keepBackground).isEmpty();
  // Emptied before WM_PAINT goes out, so an InvalidateRect made by the handler is remembered for
  // the next paint.
  r->keepBackground = QRegion();
  if (inset) {
    HDC dc = MakeWindowDC(w, *r, DCArea::kWhole);
    // The frame lies outside the client area, at negative coordinates: a 100 by 50 widget with an
    // inset of 3 gives {-3, -3, 97, 47}.
    RECT whole{-inset, -inset, w->width() - inset, w->height() - inset};
    if (r->exStyle & WS_EX_CLIENTEDGE) {
      // BF_ADJUST shrinks the rectangle past the 2-pixel edge, so the 1-pixel border below is
      // drawn inside it. Together they fill the 3 pixels that ClientInset reserves.
      DrawEdge(dc, &whole, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
    }
    if (r->style & WS_BORDER) FrameRect(dc, &whole, GetSysColorBrush(COLOR_WINDOWFRAME));
    FreeDC(dc);
  }
  r->inPaint = true;
  Dispatch(hwnd, WM_PAINT, 0, 0);
  // The handler may have destroyed the window, so the record is looked up again. The widget itself
  // is still there, because DestroyWindow deletes it later.
  r = PropertyRecord(w);
  if (!r) return;
  r->inPaint = false;
  r->invalid = QRegion();
  QPainter p(w);
  // Source and target coordinates are the same, since the surface covers the whole widget, frame
  // included. Parts that the event did not expose are left alone.
  for (const QRect &rect : e->region()) p.drawImage(rect.topLeft(), r->surface, rect);
}

// Returns true when the event ends here and false when Qt should handle it as well, as for a
// resize or a focus change. The window hears of the event before the widget does. After a message
// has gone out, r may belong to a destroyed window, so the cases do not read it again.
bool Translate(QWidget *w, WindowRecord *r, QEvent *e) {
  HWND hwnd = HandleOf(w);
  int inset = ClientInset(*r);
  switch (e->type()) {
    case QEvent::Paint: Paint(w, r, static_cast<QPaintEvent *>(e)); return true;
    case QEvent::Resize: {
      UINT kind = w->isMinimized() ? SIZE_MINIMIZED : w->isMaximized() ? SIZE_MAXIMIZED : SIZE_RESTORED;
      // The frame comes off both sides: a 200 by 100 widget with an inset of 3 reports 194 by 94.
      Dispatch(hwnd, WM_SIZE, kind, MAKELPARAM(w->width() - 2 * inset, w->height() - 2 * inset));
      return false;
    }
    case QEvent::Move: {
      // A top-level window reports its client corner in screen coordinates, a child in those of
      // its parent widget.
      QPoint p = w->isWindow() ? w->mapToGlobal(QPoint(inset, inset)) : w->pos() + QPoint(inset, inset);
      Dispatch(hwnd, WM_MOVE, 0, PointParam(p));
      return false;
    }
    case QEvent::Show:
    case QEvent::Hide: Dispatch(hwnd, WM_SHOWWINDOW, e->type() == QEvent::Show, 0); return false;
    case QEvent::MouseMove: {
      auto *m = static_cast<QMouseEvent *>(e);
      // The cursor is settled before the move is reported. This message skips the pre-translate
      // hook, and its handler may destroy the window, hence the check that follows.
      Dispatch(hwnd, WM_SETCURSOR, reinterpret_cast<WPARAM>(hwnd), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
      if (!RecordOf(hwnd)) return true;
      Deliver(hwnd, WM_MOUSEMOVE, MouseKeys(m->buttons(), m->modifiers()),
              PointParam(m->pos() - QPoint(inset, inset)));
      return true;
    }
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick: {
      auto *m = static_cast<QMouseEvent *>(e);
      // A click while Alt is held means Alt was not pressed alone, so its release must not open
      // the menu.
      if (e->type() == QEvent::MouseButtonPress) r->altAlone = false;
      UINT message = MouseMessage(e->type(), m->button());
      // Without CS_DBLCLKS a second click is a plain press.
      auto cls = Classes().find(Lower(r->className.c_str()));
      // A double-click is base + 2, so taking off 2 leaves the down message: 0x203 becomes 0x201.
      // A class unregistered since the window was made counts as lacking CS_DBLCLKS.
      if (e->type() == QEvent::MouseButtonDblClick &&
          (cls == Classes().end() || !(cls->second.wc.style & CS_DBLCLKS)))
        message -= 2;
      Deliver(hwnd, message, MouseKeys(m->buttons(), m->modifiers()),
              PointParam(m->pos() - QPoint(inset, inset)));
      return true;
    }
    case QEvent::Wheel: {
      auto *m = static_cast<QWheelEvent *>(e);
      int delta = m->angleDelta().y();
      // The high word holds the wheel delta as a signed 16-bit number: 120 gives 0x00780000 and
      // -120 gives 0xFF880000. Unlike the other mouse messages, this one carries a screen
      // position.
      WPARAM wp =
          MouseKeys(m->buttons(), m->modifiers()) | (static_cast<WPARAM>(static_cast<WORD>(delta)) << 16);
      Deliver(hwnd, WM_MOUSEWHEEL, wp, PointParam(m->globalPosition().toPoint()));
      return true;
    }
    case QEvent::Leave:
      if (r->trackLeave) {
        // One request yields one WM_MOUSELEAVE. The flag falls before delivery, so the handler can
        // ask again.
        r->trackLeave = false;
        Deliver(hwnd, WM_MOUSELEAVE, 0, 0);
      }
      return false;
    case QEvent::KeyPress:
    case QEvent::KeyRelease: DeliverKey(hwnd, static_cast<QKeyEvent *>(e)); return true;
    case QEvent::FocusIn: Dispatch(hwnd, WM_SETFOCUS, 0, 0); return false;
    case QEvent::FocusOut: Dispatch(hwnd, WM_KILLFOCUS, 0, 0); return false;
    case QEvent::WindowActivate:
    case QEvent::WindowDeactivate:
      // Qt passes these events on to child widgets too; only the top-level window reports them.
      if (w->isWindow())
        Dispatch(hwnd, WM_ACTIVATE, e->type() == QEvent::WindowActivate ? WA_ACTIVE : WA_INACTIVE, 0);
      return false;
    case QEvent::ContextMenu: {
      auto *c = static_cast<QContextMenuEvent *>(e);
      // A request from the keyboard has no pointer position and is marked by -1; otherwise the
      // position is in screen coordinates.
      LPARAM l = c->reason() == QContextMenuEvent::Keyboard ? -1 : PointParam(c->globalPos());
      Deliver(hwnd, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(hwnd), l);
      return true;
    }
    case QEvent::Close:
      // Keeps Qt from closing the widget itself. The window procedure decides, and the default
      // answer to WM_CLOSE is DestroyWindow.
      e->ignore();
      Dispatch(hwnd, WM_CLOSE, 0, 0);
      return true;
    case QEvent::Timer: {
      int qtId = static_cast<QTimerEvent *>(e)->timerId();
      // The map is keyed by the caller's id while the event carries Qt's, so the entry has to be
      // searched for.
      for (auto &[id, timer] : r->timers) {
        if (timer.first != qtId) continue;
        // Copied out because the hook or the timer procedure may call KillTimer and erase this
        // entry. The loop ends right after the call, so the broken iterator is not used.
        UINT_PTR userId = id;
        TIMERPROC proc = timer.second;
        MSG m{hwnd, WM_TIMER, userId, reinterpret_cast<LPARAM>(proc), Now()};
        if (PreTranslate(m)) return true;
        if (proc)
          proc(hwnd, WM_TIMER, userId, m.time);
        else
          Dispatch(hwnd, WM_TIMER, userId, 0);
        return true;
      }
      // The timer is not one from SetTimer, so Qt passes it on to the widget.
      return false;
    }
    case QEvent::InputMethodQuery: {
      auto *q = static_cast<QInputMethodQueryEvent *>(e);
      QRect caret;
      // Answers just a query that asks for the caret rectangle while this window has a caret;
      // others are left to Qt. The caret is in client coordinates, so the inset is added for the
      // widget.
      if (!(q->queries() & Qt::ImCursorRectangle) || !CaretRectFor(hwnd, &caret)) return false;
      q->setValue(Qt::ImCursorRectangle, caret.translated(inset, inset));
      q->setValue(Qt::ImEnabled, true);
      q->accept();
      return true;
    }
    case QEvent::ThemeChange:
    case QEvent::ApplicationFontChange:
      if (w->isWindow()) Dispatch(hwnd, WM_SETTINGCHANGE, 0, 0);
      return false;
    default: return false;
  }
}

// Turns Qt's events into messages for this copy's windows, and carries the
// messages that reach the application.
class Filter : public QObject {
 public:
  // Installed on the application, so it sees events for other objects too. TrackInput runs first,
  // before any return, and message events are picked out by type before the widget's record is
  // looked for.
  bool eventFilter(QObject *o, QEvent *e) override {
    TrackInput(o, e);
    if (e->type() == static_cast<QEvent::Type>(kWindowMessageEventType))
      return Message(o, static_cast<MessageEvent *>(e));
    WindowRecord *r = MyRecord(o);
    if (!r) return false;
    return Translate(static_cast<QWidget *>(o), r, e);
  }

 private:
  // Serves two routes. An event sent to a widget is another copy's Dispatch waiting for an answer,
  // so the procedure is called at once, without the hook, and the result goes back in the event.
  // An event posted to the application is a queued message. False means it is not for this copy,
  // and other filters may still take it.
  bool Message(QObject *o, MessageEvent *e) {
    if (o != QCoreApplication::instance()) {
      WindowRecord *r = MyRecord(o);
      if (!r) return false;
      e->result = r->proc ? r->proc(e->msg.hwnd, e->msg.message, e->msg.wParam, e->msg.lParam) : 0;
      e->handled = true;
      return true;
    }
    MSG m = e->msg;
    if (!m.hwnd) {
      if (e->owner != CopyTag()) return false;
      g_messageTime = m.time;
      // Quitting bypasses the hook and the thread handler; wParam becomes the value that
      // RunMessageLoop returns.
      if (m.message == WM_QUIT) {
        QCoreApplication::exit(static_cast<int>(m.wParam));
        return true;
      }
      if (!PreTranslate(m) && g_threadHandler) g_threadHandler(m);
      return true;
    }
    // The window may have gone between posting and delivery; its message is then not dispatched.
    WindowRecord *r = RecordOf(m.hwnd);
    if (!r || r->owner != CopyTag()) return false;
    g_messageTime = m.time;
    if (!PreTranslate(m)) Dispatch(m.hwnd, m.message, m.wParam, m.lParam);
    return true;
  }
};

// Set while the copy is started and the application lives; UiReady relies on that.
Filter *g_filter = nullptr;

// The event is posted to the application, not to the widget, so it outlives the window and
// Filter::Message can check the handle afresh. On the UI thread a window of another copy is
// accepted too; other threads can reach this copy's windows alone.
BOOL PostToWindow(HWND hwnd, UINT message, WPARAM w, LPARAM l) {
  QCoreApplication *app = QCoreApplication::instance();
  if (!app) {
    SetLastError(ERROR_NOT_SUPPORTED);
    return FALSE;
  }
  bool live;
  if (QThread::currentThread() == app->thread()) {
    live = RecordOf(hwnd) != nullptr;
  } else {
    // The lock covers just the lookup. The window may still be destroyed before the event arrives,
    // which Filter::Message allows for.
    std::lock_guard lk(g_mineLock);
    live = g_mine.count(hwnd) != 0;
  }
  if (!live) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  // postEvent takes ownership of the event and deletes it after delivery.
  QCoreApplication::postEvent(app, new MessageEvent(MSG{hwnd, message, w, l, Now()}, CopyTag(), true));
  return TRUE;
}

BOOL RouteThreadMessage(const MSG &m) {
  QCoreApplication *app = QCoreApplication::instance();
  if (!app) return FALSE;
  QCoreApplication::postEvent(app, new MessageEvent(m, CopyTag(), true));
  return TRUE;
}

// WM_DESTROY goes to a parent before its children, and order records that sequence for
// DestroyWindow to walk backwards. With B inside A, WM_DESTROY goes to A then B, and WM_NCDESTROY
// to B then A. Widgets without a record are still searched for windows below them.
void DestroyTree(QWidget *w, std::vector<QWidget *> &order) {
  WindowRecord *r = PropertyRecord(w);
  if (r) {
    Dispatch(HandleOf(w), WM_DESTROY, 0, 0);
    order.push_back(w);
  }
  for (QObject *c : w->children()) {
    if (c->isWidgetType()) DestroyTree(static_cast<QWidget *>(c), order);
  }
}

// Null means either no parent or an unknown one; callers test the handle as well to tell the two
// apart.
QWidget *ParentWidget(HWND parent) { return parent && RecordOf(parent) ? WidgetOf(parent) : nullptr; }

}  // namespace

const void *CopyTag() { return &kTag; }

bool OnUiThread() {
  QCoreApplication *app = QCoreApplication::instance();
  return app && QThread::currentThread() == app->thread();
}

// Needs a QApplication, an earlier StartCopy and the UI thread. The last error tells a missing
// setup from a wrong thread.
bool UiReady() {
  if (!qobject_cast<QApplication *>(QCoreApplication::instance()) || !g_filter) {
    SetLastError(ERROR_NOT_SUPPORTED);
    return false;
  }
  if (!OnUiThread()) {
    SetLastError(ERROR_ACCESS_DENIED);
    return false;
  }
  return true;
}

// The handle may be stale, so it is merely compared as an address until g_mine or Qt's widget list
// confirms it, and only then is the widget read. The widget list lets in windows of other copies.
// Leaves the last error alone; CheckedRecord sets it.
WindowRecord *RecordOf(HWND window) {
  if (!window || !OnUiThread()) return nullptr;
  {
    std::lock_guard lk(g_mineLock);
    if (!g_mine.count(window) && !QApplication::allWidgets().contains(WidgetOf(window))) return nullptr;
  }
  return PropertyRecord(WidgetOf(window));
}

WindowRecord *CheckedRecord(HWND window) {
  if (!UiReady()) return nullptr;
  WindowRecord *r = RecordOf(window);
  if (!r) SetLastError(ERROR_INVALID_WINDOW_HANDLE);
  return r;
}

// A caption's frame (WS_CAPTION holds WS_BORDER) is the window manager's.
int ClientInset(const WindowRecord &r) {
  bool border = (r.style & WS_BORDER) && (r.style & WS_CAPTION) != WS_CAPTION;
  // Client edge and plain border together give 3 pixels on each side; a client edge on a window
  // with a caption gives 2.
  return ((r.exStyle & WS_EX_CLIENTEDGE) ? 2 : 0) + (border ? 1 : 0);
}

// A change of size keeps the old picture at the top left and fills the new area with white. The
// size is at least 1 by 1, since a QImage without pixels cannot be painted on.
QImage &SurfaceOf(QWidget *w, WindowRecord &r) {
  QSize size = w->size().expandedTo(QSize(1, 1));
  if (r.surface.size() != size) {
    QImage next(size, QImage::Format_RGB32);
    next.fill(Qt::white);
    if (!r.surface.isNull()) {
      QPainter p(&next);
      p.drawImage(0, 0, r.surface);
    }
    r.surface = next;
  }
  return r.surface;
}

// The one way to a window's procedure for both kinds of window: a direct call for this copy's, a
// synchronous event for another copy's, whose filter fills in the result. A vanished window gives
// 0, the same as a handler that returns 0.
LRESULT Dispatch(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  WindowRecord *r = RecordOf(window);
  if (!r) return 0;
  if (r->owner == CopyTag()) return r->proc ? r->proc(window, message, wParam, lParam) : 0;
  // May live on the stack, because sendEvent returns after the event has been handled and does not
  // take ownership.
  MessageEvent e(MSG{window, message, wParam, lParam, g_messageTime}, CopyTag(), false);
  QCoreApplication::sendEvent(WidgetOf(window), &e);
  return e.result;
}

DWORD MessageTime() { return g_messageTime; }

// The application object must exist already, since it is used without a test. Further calls do
// nothing while the filter is in place.
void StartCopy() {
  if (g_filter) return;
  g_filter = new Filter;
  QCoreApplication::instance()->installEventFilter(g_filter);
  SetWindowMessagePoster(PostToWindow);
  SetThreadMessageRouter(RouteThreadMessage);
  RegisterSettingsProvider();
  RegisterStandardControls();
  // The idle hook runs when the loop is about to wait; while it asks for
  // more, the loop comes back to it after what has arrived meanwhile.
  QObject::connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, g_filter,
                   [] {
                     // The empty timer wakes the loop, so aboutToBlock comes round again with the
                     // next count. Once the hook returns false no timer is set and the loop can
                     // sleep.
                     if (g_idle && g_idle(g_idleCount++)) QTimer::singleShot(0, g_filter, [] {});
                   });
  // Once the application goes, UiReady fails and the posters are withdrawn. A later StartCopy can
  // then set up again for a new application.
  QObject::connect(QCoreApplication::instance(), &QObject::destroyed, g_filter, [] {
    g_filter = nullptr;
    SetWindowMessagePoster(nullptr);
    SetThreadMessageRouter(nullptr);
  });
}

}  // namespace oraui

using namespace oraui;

// ---- classes ------------------------------------------------------------------------------

ATOM RegisterClassW(const WNDCLASSW *wc) {
  if (!wc || !wc->lpszClassName || !wc->lpfnWndProc) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  // The folded name is the key, so "Edit" and "EDIT" are the same class and the second
  // registration fails.
  auto key = Lower(wc->lpszClassName);
  auto &classes = Classes();
  if (classes.count(key)) {
    SetLastError(ERROR_CLASS_ALREADY_EXISTS);
    return 0;
  }
  WindowClass &c = classes[key];
  c.wc = *wc;
  c.name = wc->lpszClassName;
  // The struct copy still holds the caller's pointer; from here on it points at the entry's own
  // string, so the caller may free theirs.
  c.wc.lpszClassName = c.name.c_str();
  // A value below 0x10000 is a resource number, not a pointer, and is kept as it came, as is null.
  if (reinterpret_cast<uintptr_t>(wc->lpszMenuName) >= 0x10000) {
    c.menuName = wc->lpszMenuName;
    c.wc.lpszMenuName = c.menuName.c_str();
  }
  return static_cast<ATOM>(0xC000 + classes.size());
}

// Windows already made keep working, as CreateWindowExW copied the procedure, name, brush, cursor
// and icon into their records.
BOOL UnregisterClassW(const WCHAR *name, HINSTANCE) {
  if (!Classes().erase(Lower(name))) {
    SetLastError(ERROR_CANNOT_FIND_WND_CLASS);
    return FALSE;
  }
  return TRUE;
}

// The name pointers in the result lead into the registered entry and hold until the class is
// unregistered.
BOOL GetClassInfoW(HINSTANCE, const WCHAR *name, WNDCLASSW *wc) {
  auto it = Classes().find(Lower(name));
  if (it == Classes().end() || !wc) {
    SetLastError(ERROR_CANNOT_FIND_WND_CLASS);
    return FALSE;
  }
  *wc = it->second.wc;
  return TRUE;
}

// ---- windows ------------------------------------------------------------------------------

HWND CreateWindowExW(DWORD exStyle, const WCHAR *className, const WCHAR *windowName, DWORD style, int x,
                     int y, int width, int height, HWND parent, HMENU menu, HINSTANCE instance, void *param) {
  // The steps run in order: widget and record, create hook, WM_NCCREATE, WM_CREATE, and showing
  // last, so the window has set itself up before it is seen. The hook and both messages run
  // foreign code that may destroy the window, so the record is checked again along the way.
  if (!UiReady()) return nullptr;
  auto cls = Classes().find(Lower(className));
  if (cls == Classes().end()) {
    SetLastError(ERROR_CANNOT_FIND_WND_CLASS);
    return nullptr;
  }
  QWidget *parentWidget = ParentWidget(parent);
  if (parent && !parentWidget) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return nullptr;
  }
  // WS_CHILD without a parent makes a top-level window. A parent without WS_CHILD makes a
  // top-level window that Qt still ties to that parent's lifetime.
  bool child = (style & WS_CHILD) && parentWidget;
  Qt::WindowFlags flags = child ? Qt::Widget : Qt::Window;
  if (!child) {
    if (exStyle & WS_EX_TOOLWINDOW) flags = Qt::Tool;
    if ((style & WS_CAPTION) != WS_CAPTION) flags |= Qt::FramelessWindowHint;
    if (exStyle & WS_EX_TOPMOST) flags |= Qt::WindowStaysOnTopHint;
  }
  auto *w = new QWidget(parentWidget, flags);
  // Qt shows every child not hidden on purpose along with its parent; here a
  // child waits for WS_VISIBLE, as top-level windows do.
  if (child) w->hide();
  // Paint copies the surface over each exposed rectangle, so Qt need not fill the background
  // first.
  w->setAttribute(Qt::WA_OpaquePaintEvent);
  w->setAttribute(Qt::WA_NoSystemBackground);
  w->setAttribute(Qt::WA_InputMethodEnabled);
  w->setMouseTracking(true);
  auto *r = new WindowRecord;
  r->owner = CopyTag();
  r->proc = cls->second.wc.lpfnWndProc;
  r->className = cls->second.name;
  r->instance = instance;
  r->style = style & ~WS_VISIBLE;  // WS_VISIBLE is the widget's own shown state
  r->exStyle = exStyle;
  // For a child the menu argument carries its control id, which GetDlgItem looks for.
  r->id = child ? reinterpret_cast<LONG_PTR>(menu) : 0;
  // The byte count is rounded up to whole slots: with an 8-byte LONG_PTR, 12 bytes give (12 + 7) /
  // 8 = 2 slots, all zero.
  r->extra.assign((cls->second.wc.cbWndExtra + sizeof(LONG_PTR) - 1) / sizeof(LONG_PTR), 0);
  r->background = cls->second.wc.hbrBackground;
  r->cursor = cls->second.wc.hCursor;
  r->bigIcon = cls->second.wc.hIcon;
  // The widget owns the record and frees it with itself. Since DestroyWindow deletes the widget
  // later, a pointer to the record outlasts a handler that destroys its window.
  r->setParent(w);
  w->setProperty(kRecordProperty, QVariant::fromValue(static_cast<QObject *>(r)));
  {
    std::lock_guard lk(g_mineLock);
    g_mine.insert(w);
  }
  if (windowName) w->setWindowTitle(QString::fromUtf16(windowName));
  // A default x overrides y as well, and a default width overrides height.
  if (x == CW_USEDEFAULT) x = y = child ? 0 : 100;
  if (width == CW_USEDEFAULT) {
    width = child ? 0 : 640;
    height = child ? 0 : 480;
  }
  w->setGeometry(x, y, std::max(width, 0), std::max(height, 0));
  if (style & WS_DISABLED) w->setEnabled(false);
  HWND hwnd = HandleOf(w);
  // The fields follow the struct's order, height before width and y before x. The struct lives on
  // this stack frame, so handlers must not keep the pointer.
  CREATESTRUCTW cs{param,      instance,  menu,   parent, height, width, y, x, static_cast<LONG>(style),
                   windowName, className, exStyle};
  if (g_createHook) g_createHook(hwnd, &cs);
  if (!RecordOf(hwnd)) return nullptr;
  // WM_NCCREATE must answer nonzero or WM_CREATE is not sent; WM_CREATE refuses with -1. A refused
  // window still gets WM_DESTROY and WM_NCDESTROY, and the error is set after them so that they
  // cannot overwrite it.
  if (!Dispatch(hwnd, WM_NCCREATE, 0, reinterpret_cast<LPARAM>(&cs)) ||
      Dispatch(hwnd, WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1) {
    DestroyWindow(hwnd);
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  if (!RecordOf(hwnd)) return nullptr;
  if (style & WS_VISIBLE) ShowWindow(hwnd, SW_SHOW);
  return hwnd;
}

// Returns the hook it replaces, so a caller can put it back.
WindowCreateHook SetWindowCreateHook(WindowCreateHook hook) {
  WindowCreateHook previous = g_createHook;
  g_createHook = hook;
  return previous;
}

// WM_DESTROY runs down the tree, WM_NCDESTROY back up, and each window is struck off after its
// last message. The widget is deleted from the event loop, because this call may come from inside
// one of its own handlers.
BOOL DestroyWindow(HWND window) {
  WindowRecord *r = CheckedRecord(window);
  if (!r) return FALSE;
  QWidget *w = WidgetOf(window);
  w->hide();
  std::vector<QWidget *> order;
  DestroyTree(w, order);
  for (auto it = order.rbegin(); it != order.rend(); ++it) {
    // Looked up before and after the message, since a handler may itself destroy a window in the
    // list.
    WindowRecord *wr = PropertyRecord(*it);
    if (!wr) continue;
    Dispatch(HandleOf(*it), WM_NCDESTROY, 0, 0);
    wr = PropertyRecord(*it);
    if (!wr) continue;
    for (auto &[id, timer] : wr->timers) (*it)->killTimer(timer.first);
    wr->timers.clear();
    wr->destroying = true;
    (*it)->setProperty(kRecordProperty, QVariant());
    // Taken after this window's last Dispatch and released at the end of the pass: RecordOf locks
    // the same mutex, which is not recursive, so holding it across a message would deadlock.
    std::lock_guard lk(g_mineLock);
    g_mine.erase(*it);
  }
  w->deleteLater();
  return TRUE;
}

BOOL IsWindow(HWND window) { return RecordOf(window) != nullptr; }

BOOL IsChild(HWND parent, HWND window) {
  if (!RecordOf(parent) || !RecordOf(window)) return FALSE;
  // Up to and including the child's top-level window.
  if (WidgetOf(window)->isWindow()) return FALSE;
  for (QWidget *w = WidgetOf(window)->parentWidget(); w; w = w->parentWidget()) {
    if (w == WidgetOf(parent)) return TRUE;
    if (w->isWindow()) break;
  }
  return FALSE;
}

// Returns whether the window was shown before, not whether the call worked. isHidden gives the
// window's own state, so a shown child of a hidden parent counts as shown.
BOOL ShowWindow(HWND window, int command) {
  WindowRecord *r = CheckedRecord(window);
  if (!r) return FALSE;
  QWidget *w = WidgetOf(window);
  BOOL was = !w->isHidden();
  switch (command) {
    case SW_HIDE: w->hide(); return was;
    case SW_SHOWMINIMIZED:
    case SW_MINIMIZE:
    case SW_SHOWMINNOACTIVE: w->showMinimized(); break;
    case SW_SHOWMAXIMIZED: w->showMaximized(); break;
    case SW_RESTORE:
    case SW_SHOWNORMAL:
      if (w->isWindow())
        w->showNormal();
      else
        w->show();
      break;
    default: w->show(); break;
  }
  if (command != SW_SHOWNOACTIVATE && command != SW_SHOWNA && command != SW_SHOWMINNOACTIVE && w->isWindow())
    w->activateWindow();
  return was;
}

// Unlike the WS_VISIBLE bit from GetWindowLongPtrW, this also needs the window's ancestors to be
// shown.
BOOL IsWindowVisible(HWND window) { return RecordOf(window) && WidgetOf(window)->isVisible(); }
BOOL IsIconic(HWND window) { return RecordOf(window) && WidgetOf(window)->isMinimized(); }
BOOL IsZoomed(HWND window) { return RecordOf(window) && WidgetOf(window)->isMaximized(); }

BOOL MoveWindow(HWND window, int x, int y, int width, int height, BOOL repaint) {
  if (!CheckedRecord(window)) return FALSE;
  WidgetOf(window)->setGeometry(x, y, std::max(width, 0), std::max(height, 0));
  if (repaint) WidgetOf(window)->update();
  return TRUE;
}

// Stacking comes first, then geometry, then showing or hiding, so a window appears already in its
// place.
BOOL SetWindowPos(HWND window, HWND after, int x, int y, int width, int height, UINT flags) {
  WindowRecord *r = CheckedRecord(window);
  if (!r) return FALSE;
  QWidget *w = WidgetOf(window);
  if (!(flags & SWP_NOZORDER)) {
    if (after == HWND_TOPMOST || after == HWND_NOTOPMOST) {
      bool top = after == HWND_TOPMOST;
      // The Qt flag is touched just when it differs, as changing it hides the window.
      if (w->isWindow() && top != bool(r->exStyle & WS_EX_TOPMOST)) {
        bool visible = w->isVisible();
        w->setWindowFlag(Qt::WindowStaysOnTopHint, top);
        if (visible) w->show();  // new flags hide a window
      }
      r->exStyle = top ? r->exStyle | WS_EX_TOPMOST : r->exStyle & ~WS_EX_TOPMOST;
      if (top) w->raise();
    } else if (after == HWND_TOP) {
      w->raise();
    } else if (after == HWND_BOTTOM) {
      w->lower();
    } else if (RecordOf(after)) {
      w->stackUnder(WidgetOf(after));
    }
  }
  QRect g = w->geometry();
  if (!(flags & SWP_NOMOVE)) g.moveTopLeft(QPoint(x, y));
  if (!(flags & SWP_NOSIZE)) g.setSize(QSize(std::max(width, 0), std::max(height, 0)));
  // Move and resize go in one step, and an unchanged geometry causes no events.
  if (g != w->geometry()) w->setGeometry(g);
  if (flags & SWP_SHOWWINDOW) ShowWindow(window, (flags & SWP_NOACTIVATE) ? SW_SHOWNA : SW_SHOW);
  if (flags & SWP_HIDEWINDOW) ShowWindow(window, SW_HIDE);
  if (flags & SWP_FRAMECHANGED) w->update();
  return TRUE;
}

// Right and bottom lie just outside: a 100 by 50 widget at (10, 20) gives {10, 20, 110, 70}.
BOOL GetWindowRect(HWND window, RECT *rect) {
  if (!CheckedRecord(window) || !rect) return FALSE;
  QWidget *w = WidgetOf(window);
  QPoint p = w->mapToGlobal(QPoint(0, 0));
  *rect = RECT{p.x(), p.y(), p.x() + w->width(), p.y() + w->height()};
  return TRUE;
}

// The client area starts at (0, 0) and does not go negative: a width of 4 with an inset of 3 gives
// 0.
BOOL GetClientRect(HWND window, RECT *rect) {
  WindowRecord *r = CheckedRecord(window);
  if (!r || !rect) return FALSE;
  int inset = ClientInset(*r);
  QWidget *w = WidgetOf(window);
  *rect = RECT{0, 0, std::max(0, w->width() - 2 * inset), std::max(0, w->height() - 2 * inset)};
  return TRUE;
}

// With the widget at (100, 100) and an inset of 2, client (0, 0) is screen (102, 102);
// ScreenToClient undoes this.
BOOL ClientToScreen(HWND window, POINT *point) {
  WindowRecord *r = CheckedRecord(window);
  if (!r || !point) return FALSE;
  int inset = ClientInset(*r);
  QPoint p = WidgetOf(window)->mapToGlobal(QPoint(point->x + inset, point->y + inset));
  *point = POINT{p.x(), p.y()};
  return TRUE;
}

BOOL ScreenToClient(HWND window, POINT *point) {
  WindowRecord *r = CheckedRecord(window);
  if (!r || !point) return FALSE;
  int inset = ClientInset(*r);
  QPoint p = WidgetOf(window)->mapFromGlobal(QPoint(point->x, point->y));
  *point = POINT{p.x() - inset, p.y() - inset};
  return TRUE;
}

// A null handle stands for the screen, whose origin is (0, 0). With client origins at (110, 60)
// and (100, 50), each point moves by (10, 10). The shift is also the result, packed into 16-bit
// halves.
int MapWindowPoints(HWND from, HWND to, POINT *points, UINT count) {
  POINT origin{0, 0};
  if (from) ClientToScreen(from, &origin);
  POINT target{0, 0};
  if (to) ClientToScreen(to, &target);
  int dx = origin.x - target.x, dy = origin.y - target.y;
  for (UINT i = 0; i < count; ++i) {
    points[i].x += dx;
    points[i].y += dy;
  }
  return MAKELPARAM(dx, dy);
}

// Goes through a message so that a window procedure can keep its text in its own way;
// DefWindowProcW uses the widget's title.
BOOL SetWindowTextW(HWND window, const WCHAR *text) {
  if (!CheckedRecord(window)) return FALSE;
  return static_cast<BOOL>(SendMessageW(window, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text)));
}

int GetWindowTextW(HWND window, WCHAR *buffer, int size) {
  if (!CheckedRecord(window) || !buffer || size <= 0) return 0;
  return static_cast<int>(SendMessageW(window, WM_GETTEXT, size, reinterpret_cast<LPARAM>(buffer)));
}

int GetWindowTextLengthW(HWND window) {
  if (!CheckedRecord(window)) return 0;
  return static_cast<int>(SendMessageW(window, WM_GETTEXTLENGTH, 0, 0));
}

BOOL EnableWindow(HWND window, BOOL enable) {
  WindowRecord *r = CheckedRecord(window);
  if (!r) return FALSE;
  QWidget *w = WidgetOf(window);
  BOOL wasDisabled = !w->isEnabled();
  // Equality means a change is due: enabling a disabled window or disabling an enabled one.
  // Otherwise no WM_ENABLE goes out. The result is the earlier disabled state, not success.
  if (bool(enable) == wasDisabled) {
    w->setEnabled(enable);
    r->style = enable ? r->style & ~WS_DISABLED : r->style | WS_DISABLED;
    Dispatch(window, WM_ENABLE, enable ? TRUE : FALSE, 0);
  }
  return wasDisabled;
}

BOOL IsWindowEnabled(HWND window) { return RecordOf(window) && WidgetOf(window)->isEnabled(); }

HWND GetFocus() {
  if (!OnUiThread()) return nullptr;
  QWidget *f = QApplication::focusWidget();
  // Focus in a widget that is not a window here reads as null.
  return f && PropertyRecord(f) ? HandleOf(f) : nullptr;
}

// Null can mean failure or that no window had the focus before; a failed handle check sets the
// last error.
HWND SetFocus(HWND window) {
  HWND previous = GetFocus();
  if (!window) {
    if (QWidget *f = QApplication::focusWidget()) f->clearFocus();
    return previous;
  }
  if (!CheckedRecord(window)) return nullptr;
  QWidget *w = WidgetOf(window);
  // Focus to a window of an inactive top-level activates it, at once.
  if (w->window()->isVisible() && !w->window()->isActiveWindow()) {
    w->window()->activateWindow();
    QApplication::setActiveWindow(w->window());
  }
  w->setFocus(Qt::OtherFocusReason);
  return previous;
}

HWND GetActiveWindow() {
  if (!OnUiThread()) return nullptr;
  QWidget *a = QApplication::activeWindow();
  return a && PropertyRecord(a) ? HandleOf(a) : nullptr;
}

HWND SetActiveWindow(HWND window) {
  HWND previous = GetActiveWindow();
  if (!CheckedRecord(window)) return nullptr;
  WidgetOf(window)->activateWindow();
  return previous;
}

HWND GetParent(HWND window) {
  if (!CheckedRecord(window)) return nullptr;
  QWidget *p = WidgetOf(window)->parentWidget();
  return p && PropertyRecord(p) ? HandleOf(p) : nullptr;
}

HWND SetParent(HWND window, HWND parent) {
  WindowRecord *r = CheckedRecord(window);
  if (!r) return nullptr;
  QWidget *p = ParentWidget(parent);
  if (parent && !p) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return nullptr;
  }
  HWND previous = GetParent(window);
  QWidget *w = WidgetOf(window);
  // Qt hides a widget when it gets a new parent, so the shown state is saved here and restored
  // afterwards.
  bool shown = !w->isHidden();
  w->setParent(p, p && (r->style & WS_CHILD) ? Qt::Widget : w->windowFlags() | Qt::Window);
  w->setVisible(shown);
  return previous;
}

// Searches direct children only and returns the first with this id.
HWND GetDlgItem(HWND parent, int id) {
  if (!CheckedRecord(parent)) return nullptr;
  for (QObject *c : WidgetOf(parent)->children()) {
    if (!c->isWidgetType()) continue;
    WindowRecord *r = PropertyRecord(c);
    if (r && r->id == id) return HandleOf(static_cast<QWidget *>(c));
  }
  SetLastError(ERROR_CONTROL_ID_NOT_FOUND);
  return nullptr;
}

int GetDlgCtrlID(HWND window) {
  WindowRecord *r = CheckedRecord(window);
  return r ? static_cast<int>(r->id) : 0;
}

BOOL InvalidateRect(HWND window, const RECT *rect, BOOL erase) {
  if (!window) return FALSE;  // the whole desktop: nothing of ours to paint
  WindowRecord *r = CheckedRecord(window);
  if (!r) return FALSE;
  int inset = ClientInset(*r);
  QWidget *w = WidgetOf(window);
  // RECT leaves out its right and bottom edges while this QRect constructor includes its corner,
  // hence the -1: {0, 0, 10, 10} covers pixels 0 to 9.
  QRect area = rect ? QRect(QPoint(rect->left, rect->top), QPoint(rect->right - 1, rect->bottom - 1))
                    : QRect(0, 0, w->width() - 2 * inset, w->height() - 2 * inset);
  r->invalid += area;
  // The latest call wins for its area: asking for an erase cancels an earlier request to keep the
  // background there, and the reverse.
  if (erase)
    r->keepBackground -= area;
  else
    r->keepBackground += area;
  w->update(area.translated(inset, inset));
  return TRUE;
}

// Shrinks the region that UpdateWindow goes by; a null rectangle empties it.
BOOL ValidateRect(HWND window, const RECT *rect) {
  WindowRecord *r = CheckedRecord(window);
  if (!r) return FALSE;
  if (rect)
    r->invalid -= QRect(QPoint(rect->left, rect->top), QPoint(rect->right - 1, rect->bottom - 1));
  else
    r->invalid = QRegion();
  return TRUE;
}

BOOL UpdateWindow(HWND window) {
  WindowRecord *r = CheckedRecord(window);
  if (!r) return FALSE;
  QWidget *w = WidgetOf(window);
  if (!r->invalid.isEmpty() && w->isVisible()) {
    int inset = ClientInset(*r);
    // repaint runs Paint before it returns, and Paint empties the region, so a second call at once
    // does nothing.
    w->repaint(r->invalid.translated(inset, inset));
  }
  return TRUE;
}

LONG_PTR GetWindowLongPtrW(HWND window, int index) {
  WindowRecord *r = CheckedRecord(window);
  if (!r) return 0;
  switch (index) {
    // The stored style lacks WS_VISIBLE, so the bit is added from the widget's own state.
    case GWL_STYLE: return static_cast<LONG>(r->style | (WidgetOf(window)->isHidden() ? 0 : WS_VISIBLE));
    case GWL_EXSTYLE: return static_cast<LONG_PTR>(r->exStyle);
    case GWLP_WNDPROC: return reinterpret_cast<LONG_PTR>(r->proc);
    case GWLP_HINSTANCE: return reinterpret_cast<LONG_PTR>(r->instance);
    case GWLP_ID: return r->id;
    case GWLP_USERDATA: return r->userData;
    default:
      // Other indexes are byte offsets into the extra slots: with an 8-byte LONG_PTR, 8 is slot 1,
      // while 4 is refused. The named indexes are negative and cannot collide with them.
      if (index >= 0 && index % sizeof(LONG_PTR) == 0 &&
          static_cast<size_t>(index) / sizeof(LONG_PTR) < r->extra.size())
        return r->extra[index / sizeof(LONG_PTR)];
      SetLastError(ERROR_INVALID_INDEX);
      return 0;
  }
}

LONG_PTR SetWindowLongPtrW(HWND window, int index, LONG_PTR value) {
  WindowRecord *r = CheckedRecord(window);
  if (!r) return 0;
  // Read before the change, and through the getter, so an old style includes WS_VISIBLE.
  LONG_PTR old = GetWindowLongPtrW(window, index);
  switch (index) {
    case GWL_STYLE: {
      // No repaint follows from here; SetWindowPos with SWP_FRAMECHANGED asks for one.
      r->style = static_cast<DWORD>(value) & ~WS_VISIBLE;
      QWidget *w = WidgetOf(window);
      bool show = value & WS_VISIBLE;
      // show equals isHidden exactly when the state has to change.
      if (show == w->isHidden()) w->setVisible(show);
      break;
    }
    case GWL_EXSTYLE: r->exStyle = static_cast<DWORD>(value); break;
    case GWLP_WNDPROC:
      // Subclassing: the new procedure calls the old through CallWindowProcW.
      r->proc = reinterpret_cast<WNDPROC>(value);
      break;
    case GWLP_HINSTANCE: r->instance = reinterpret_cast<HINSTANCE>(value); break;
    case GWLP_ID: r->id = value; break;
    case GWLP_USERDATA: r->userData = value; break;
    default:
      if (index >= 0 && index % sizeof(LONG_PTR) == 0 &&
          static_cast<size_t>(index) / sizeof(LONG_PTR) < r->extra.size()) {
        r->extra[index / sizeof(LONG_PTR)] = value;
        break;
      }
      SetLastError(ERROR_INVALID_INDEX);
      return 0;
  }
  return old;
}

LRESULT CallWindowProcW(WNDPROC proc, HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return proc ? proc(window, message, wParam, lParam) : 0;
}

// ---- messages -----------------------------------------------------------------------------

LRESULT SendMessageW(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (!qobject_cast<QApplication *>(QCoreApplication::instance())) {
    SetLastError(ERROR_NOT_SUPPORTED);
    return 0;
  }
  if (!OnUiThread()) {
    SetLastError(ERROR_ACCESS_DENIED);
    return 0;
  }
  if (!RecordOf(window)) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return 0;
  }
  return Dispatch(window, message, wParam, lParam);
}

// Window procedures hand on what they do not treat themselves. Text, icons, font and the Alt and
// F10 state are kept here, so a procedure that swallows those messages must do that work itself.
LRESULT DefWindowProcW(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  WindowRecord *r = RecordOf(window);
  if (!r) return 0;
  QWidget *w = WidgetOf(window);
  switch (message) {
    case WM_NCCREATE: return TRUE;
    case WM_CLOSE: DestroyWindow(window); return 0;
    case WM_ERASEBKGND: {
      // Without a brush the answer is 0, which says that the background was not erased.
      HBRUSH brush = BackgroundBrush(*r);
      if (!brush) return 0;
      RECT client;
      GetClientRect(window, &client);
      FillRect(reinterpret_cast<HDC>(wParam), &client, brush);
      return 1;
    }
    case WM_PAINT: {
      PAINTSTRUCT ps;
      BeginPaint(window, &ps);
      EndPaint(window, &ps);
      return 0;
    }
    case WM_SETTEXT:
      w->setWindowTitle(lParam ? QString::fromUtf16(reinterpret_cast<const char16_t *>(lParam)) : QString());
      return TRUE;
    case WM_GETTEXT: {
      auto *buffer = reinterpret_cast<WCHAR *>(lParam);
      int size = static_cast<int>(wParam);
      if (!buffer || size <= 0) return 0;
      QString t = w->windowTitle();
      // Leaves room for the terminator: "Hello" with a size of 4 copies "Hel" and returns 3.
      int n = std::min<int>(t.size(), size - 1);
      std::memcpy(buffer, t.utf16(), n * sizeof(WCHAR));
      buffer[n] = 0;
      return n;
    }
    case WM_GETTEXTLENGTH: return w->windowTitle().size();
    case WM_SETICON: {
      HICON &slot = wParam == ICON_SMALL ? r->smallIcon : r->bigIcon;
      HICON old = slot;
      slot = reinterpret_cast<HICON>(lParam);
      if (w->isWindow()) {
        QIcon icon;
        // The window icon is rebuilt from both sizes, whichever changed, so that Qt can choose
        // between them.
        for (HICON h : {r->smallIcon, r->bigIcon}) {
          QImage image = IconImage(h);
          if (!image.isNull()) icon.addPixmap(QPixmap::fromImage(image));
        }
        w->setWindowIcon(icon);
      }
      return reinterpret_cast<LRESULT>(old);
    }
    case WM_GETICON: return reinterpret_cast<LRESULT>(wParam == ICON_SMALL ? r->smallIcon : r->bigIcon);
    case WM_SETFONT:
      r->font = reinterpret_cast<HGDIOBJ>(wParam);
      // The low word of lParam asks for a redraw.
      if (LOWORD(static_cast<uintptr_t>(lParam))) w->update();
      return 0;
    case WM_GETFONT: return reinterpret_cast<LRESULT>(r->font);
    case WM_SETCURSOR: {
      HWND parent = w->isWindow() ? nullptr : GetParent(window);
      // The parent is asked first, and through it its own parents; this window's cursor applies
      // only if none of them took the message.
      if (parent && Dispatch(parent, WM_SETCURSOR, wParam, lParam)) return TRUE;
      if (LOWORD(static_cast<uintptr_t>(lParam)) == HTCLIENT && r->cursor) {
        SetCursor(r->cursor);
        return TRUE;
      }
      return FALSE;
    }
    case WM_MOUSEWHEEL:
    case WM_CONTEXTMENU:
      // Climbs one parent at a time through Dispatch, so each parent's procedure may take it, and
      // ends with 0 at the top-level window.
      if (HWND parent = w->isWindow() ? nullptr : GetParent(window))
        return Dispatch(parent, message, wParam, lParam);
      return 0;
    case WM_KEYDOWN: r->altAlone = false; return 0;
    case WM_SYSKEYDOWN:
      if (wParam == VK_MENU) {
        // Bit 30 is clear on a first press, so auto-repeat does not set the flag again. Another
        // key, a character or a mouse press clears it; if it is still set when Alt is released,
        // the menu opens.
        if (!(lParam & (1 << 30))) r->altAlone = true;
      } else {
        r->altAlone = false;
        if (wParam == VK_F10) r->f10Down = true;
        // VK_F1 + 3 is F4, and bit 29 says Alt is down, so Alt+F4 closes the window.
        if (wParam == VK_F1 + 3 && (lParam & (1 << 29))) Dispatch(window, WM_SYSCOMMAND, SC_CLOSE, 0);
      }
      return 0;
    case WM_KEYUP:
    case WM_SYSKEYUP:
      if (wParam == VK_MENU && r->altAlone) {
        r->altAlone = false;
        return Dispatch(window, WM_SYSCOMMAND, SC_KEYMENU, 0);
      }
      // The press must have come to this window too, so letting go of an F10 pressed elsewhere
      // opens no menu.
      if (wParam == VK_F10 && r->f10Down) {
        r->f10Down = false;
        return Dispatch(window, WM_SYSCOMMAND, SC_KEYMENU, 0);
      }
      return 0;
    case WM_SYSCHAR:
      r->altAlone = false;
      // Carries the typed character, where a lone Alt or F10 passes 0.
      return Dispatch(window, WM_SYSCOMMAND, SC_KEYMENU, static_cast<LPARAM>(wParam));
    case WM_SYSCOMMAND:
      // The low four bits are not part of the command: 0xF063 & 0xFFF0 is 0xF060, SC_CLOSE.
      switch (wParam & 0xFFF0) {
        case SC_CLOSE: return Dispatch(window, WM_CLOSE, 0, 0);
        case SC_MINIMIZE: w->showMinimized(); return 0;
        case SC_MAXIMIZE: w->showMaximized(); return 0;
        case SC_RESTORE: w->showNormal(); return 0;
        case SC_KEYMENU: return KeyMenu(window, lParam);  // menu.cpp
        default: return 0;
      }
    default: return 0;
  }
}

UINT_PTR SetTimer(HWND window, UINT_PTR id, UINT milliseconds, TIMERPROC proc) {
  WindowRecord *r = CheckedRecord(window);
  if (!r) return 0;
  QWidget *w = WidgetOf(window);
  // Setting an id again replaces its timer, so the earlier Qt timer must stop or it would go on
  // firing with no entry in the map.
  if (auto it = r->timers.find(id); it != r->timers.end()) w->killTimer(it->second.first);
  // A precise timer: a coarse one may fire up to 5% early.
  int qtId = w->startTimer(std::max<UINT>(milliseconds, 1), Qt::PreciseTimer);
  if (!qtId) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return 0;
  }
  r->timers[id] = {qtId, proc};
  return id ? id : 1;
}

// May be called from the timer's own procedure, since Translate has copied the entry by then.
BOOL KillTimer(HWND window, UINT_PTR id) {
  WindowRecord *r = CheckedRecord(window);
  if (!r) return FALSE;
  auto it = r->timers.find(id);
  if (it == r->timers.end()) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  WidgetOf(window)->killTimer(it->second.first);
  r->timers.erase(it);
  return TRUE;
}

// Replaces both hooks at once, null meaning none; read them first with GetMessageLoopHooks to
// restore them later.
void SetMessageLoopHooks(PreTranslateHook preTranslate, IdleHook idle) {
  g_preTranslate = preTranslate;
  g_idle = idle;
}

void GetMessageLoopHooks(PreTranslateHook *preTranslate, IdleHook *idle) {
  if (preTranslate) *preTranslate = g_preTranslate;
  if (idle) *idle = g_idle;
}

void SetThreadMessageHandler(ThreadMessageHandler handler) { g_threadHandler = handler; }

// Blocks until a WM_QUIT or another exit ends the loop, and returns the exit code; -1 also means
// that UiReady failed.
int RunMessageLoop() {
  if (!UiReady()) return -1;
  return QCoreApplication::exec();
}

// Delivers posted messages and then whatever else is pending, without waiting for more. Handlers
// run inside this call, so the caller's window may be gone when it returns.
void PumpWaitingMessages() {
  if (!UiReady()) return;
  QCoreApplication::sendPostedEvents();
  QCoreApplication::processEvents(QEventLoop::AllEvents);
}
