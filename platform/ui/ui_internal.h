// What the sources of the window layer share. Qt headers stay here and in
// the sources; the public headers are free of them.
#pragma once

#include <QEvent>
#include <QImage>
#include <QObject>
#include <QPointer>
#include <QRegion>
#include <QWidget>
#include <map>
#include <string>

#include "platform/ui/gdi.h"
#include "platform/ui/hwnd.h"

namespace oraui {

// This copy of the layer: records and events it made point here.
const void *CopyTag();

// The record every window carries, whichever copy made it. Its layout is
// the same in every copy (one source); no copy calls another copy's virtual
// functions on it, and only the owner changes it.
class WindowRecord : public QObject {
 public:
  static constexpr uint32_t kMagic = 0x4F52574E;  // "ORWN"
  uint32_t magic = kMagic;
  const void *owner = nullptr;
  WNDPROC proc = nullptr;
  std::u16string className;
  HINSTANCE instance = nullptr;
  DWORD style = 0, exStyle = 0;
  LONG_PTR id = 0, userData = 0;
  std::vector<LONG_PTR> extra;
  HBRUSH background = nullptr;
  HCURSOR cursor = nullptr;
  HICON smallIcon = nullptr, bigIcon = nullptr;
  HGDIOBJ font = nullptr;
  bool trackLeave = false;
  bool destroying = false;
  bool erasePending = false;
  bool inPaint = false;
  QRegion invalid;                                       // in client coordinates
  QRegion keepBackground;                                // invalidated without erasing
  QImage surface;                                        // what the window shows, client and edges
  QRegion paintRegion;                                   // during WM_PAINT
  std::map<UINT_PTR, std::pair<int, TIMERPROC>> timers;  // id -> Qt timer id, procedure
  // Keyboard menu rules of DefWindowProcW.
  bool altAlone = false;
  bool f10Down = false;
};

// The record of a live window of any copy, or null.
WindowRecord *RecordOf(HWND window);
// Same, setting ERROR_INVALID_WINDOW_HANDLE (or ERROR_NOT_SUPPORTED without
// an application) for a bad handle.
WindowRecord *CheckedRecord(HWND window);
inline QWidget *WidgetOf(HWND window) { return static_cast<QWidget *>(window); }
inline HWND HandleOf(QWidget *w) { return static_cast<HWND>(w); }
// The inset of the client area in the widget (WS_BORDER, WS_EX_CLIENTEDGE).
int ClientInset(const WindowRecord &r);
// The window's surface, sized to the widget.
QImage &SurfaceOf(QWidget *w, WindowRecord &r);

// The event that carries a message between copies.
class MessageEvent : public QEvent {
 public:
  MessageEvent(const MSG &m, const void *tag, bool posted)
      : QEvent(static_cast<QEvent::Type>(kWindowMessageEventType)), msg(m), owner(tag), isPosted(posted) {}
  MSG msg;
  const void *owner;  // for thread messages: the copy that routed it
  bool isPosted;
  bool handled = false;
  LRESULT result = 0;
};

// Calls the window's procedure (of its owner copy, through an event when
// the owner is another copy).
LRESULT Dispatch(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
DWORD MessageTime();

// GDI for the layer itself.
// Kind: the client area, the invalid part of it (WM_PAINT), or the whole
// widget (edges drawn at negative client coordinates).
enum class DCArea { kClient, kPaint, kWhole };
HDC MakeWindowDC(QWidget *w, WindowRecord &r, DCArea area);
void FreeDC(HDC dc);
HBRUSH BackgroundBrush(const WindowRecord &r);
// Draws an image (source-over) into a logical rectangle of a DC.
bool DrawImage(HDC dc, const QRect &logical, const QImage &image);
// A 32-bit top-down DIB section holding the image, and the image of a
// bitmap (null for a bad handle).
HBITMAP BitmapFromImage(const QImage &image);
QImage ImageOfBitmap(HBITMAP bitmap);
QColor ToQColor(COLORREF c);
COLORREF FromQColor(const QColor &c);
int ScreenDpiX();
int ScreenDpiY();
int Scale(int length96);
// Whether a UI application exists (ERROR_NOT_SUPPORTED set when not).
bool UiReady();
bool OnUiThread();

// Key and mouse state from events; input.cpp.
void TrackInput(QObject *target, QEvent *event);
// WM_ messages for a key event; input.cpp.
int VirtualKeyOf(int qtKey, quint32 keysym);
// The caret's rectangle for an input-method query of the window.
bool CaretRectFor(HWND window, QRect *rect);
// Icons; icons.cpp.
QImage IconImage(HICON icon);
QCursor CursorOf(HCURSOR cursor);
bool IsCursorHandle(HCURSOR cursor);
// SC_KEYMENU of DefWindowProcW: Alt+Space opens the system menu; menu.cpp.
LRESULT KeyMenu(HWND window, LPARAM character);
// The message-box hook of platform/msgbox.h; messagebox.cpp.
void InstallMessageBoxHook();
// Settings provider; monitor.cpp.
void RegisterSettingsProvider();

}  // namespace oraui
