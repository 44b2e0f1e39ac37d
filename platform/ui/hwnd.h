// Windows on Qt widgets. A window handle is the address of its QWidget; the
// window's record (procedure, class, styles, user data) lives on the widget,
// so that every copy of this layer linked into a process (a module with its
// own hidden copy, the program with another) can use every window. Messages
// travel between copies as Qt events of one fixed type. Widgets live on the
// UI thread (the process's main thread); without a usable display every
// call fails with ERROR_NOT_SUPPORTED.
#pragma once

#include "platform/icon.h"
#include "platform/ui/types.h"

// The Qt event type number that carries a window message to a window, and a
// thread message to the UI thread, between the copies of this layer.
constexpr int kWindowMessageEventType = 0x4F52;  // QEvent::User + 0x3F52

using WNDPROC = LRESULT (*)(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Styles.
constexpr DWORD WS_OVERLAPPED = 0x00000000;
constexpr DWORD WS_POPUP = 0x80000000;
constexpr DWORD WS_CHILD = 0x40000000;
constexpr DWORD WS_MINIMIZE = 0x20000000;
constexpr DWORD WS_VISIBLE = 0x10000000;
constexpr DWORD WS_DISABLED = 0x08000000;
constexpr DWORD WS_CLIPSIBLINGS = 0x04000000;
constexpr DWORD WS_CLIPCHILDREN = 0x02000000;
constexpr DWORD WS_MAXIMIZE = 0x01000000;
constexpr DWORD WS_CAPTION = 0x00C00000;
constexpr DWORD WS_BORDER = 0x00800000;
constexpr DWORD WS_DLGFRAME = 0x00400000;
constexpr DWORD WS_VSCROLL = 0x00200000;
constexpr DWORD WS_HSCROLL = 0x00100000;
constexpr DWORD WS_SYSMENU = 0x00080000;
constexpr DWORD WS_THICKFRAME = 0x00040000;
constexpr DWORD WS_TABSTOP = 0x00010000;
constexpr DWORD WS_MINIMIZEBOX = 0x00020000;
constexpr DWORD WS_MAXIMIZEBOX = 0x00010000;
constexpr DWORD WS_OVERLAPPEDWINDOW =
    WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;
constexpr DWORD WS_EX_TOPMOST = 0x00000008;
constexpr DWORD WS_EX_TOOLWINDOW = 0x00000080;
constexpr DWORD WS_EX_CLIENTEDGE = 0x00000200;
constexpr int CW_USEDEFAULT = static_cast<int>(0x80000000);

// Class styles.
constexpr UINT CS_VREDRAW = 0x0001;
constexpr UINT CS_HREDRAW = 0x0002;
constexpr UINT CS_DBLCLKS = 0x0008;

struct HBRUSH__;
using HBRUSH = HBRUSH__ *;
using HCURSOR = HICON;

struct WNDCLASSW {
  UINT style;
  WNDPROC lpfnWndProc;
  int cbClsExtra;
  int cbWndExtra;
  HINSTANCE hInstance;
  HICON hIcon;
  HCURSOR hCursor;
  HBRUSH hbrBackground;  // a brush, or a system colour index + 1
  const WCHAR *lpszMenuName;
  const WCHAR *lpszClassName;
};

struct CREATESTRUCTW {
  void *lpCreateParams;
  HINSTANCE hInstance;
  HMENU hMenu;
  HWND hwndParent;
  int cy, cx, y, x;
  LONG style;
  const WCHAR *lpszName;
  const WCHAR *lpszClass;
  DWORD dwExStyle;
};

// Classes belong to the copy of the layer that registers them (as to a
// module on Windows); names compare without ASCII case.
ATOM RegisterClassW(const WNDCLASSW *wc);
BOOL UnregisterClassW(const WCHAR *name, HINSTANCE instance);
BOOL GetClassInfoW(HINSTANCE instance, const WCHAR *name, WNDCLASSW *wc);

// The size given is the window's outer size; WS_BORDER (1 pixel) and
// WS_EX_CLIENTEDGE (a 2-pixel sunken edge) lie inside it, around the client
// area. A child's position is in its parent's client coordinates. `menu` of
// a child is its control id.
HWND CreateWindowExW(DWORD exStyle, const WCHAR *className, const WCHAR *windowName, DWORD style, int x,
                     int y, int width, int height, HWND parent, HMENU menu, HINSTANCE instance, void *param);
BOOL DestroyWindow(HWND window);
// Called for each window this copy makes, once its record exists and
// before WM_NCCREATE, as a creation hook on Windows is (the MFC classes
// attach their objects here). Returns the previous hook.
using WindowCreateHook = void (*)(HWND window, const CREATESTRUCTW *cs);
WindowCreateHook SetWindowCreateHook(WindowCreateHook hook);
// A live window of any copy; never dereferences a stale handle.
BOOL IsWindow(HWND window);
BOOL IsChild(HWND parent, HWND window);

constexpr int SW_HIDE = 0;
constexpr int SW_SHOWNORMAL = 1;
constexpr int SW_NORMAL = 1;
constexpr int SW_SHOWMINIMIZED = 2;
constexpr int SW_SHOWMAXIMIZED = 3;
constexpr int SW_MAXIMIZE = 3;
constexpr int SW_SHOWNOACTIVATE = 4;
constexpr int SW_SHOW = 5;
constexpr int SW_MINIMIZE = 6;
constexpr int SW_SHOWMINNOACTIVE = 7;
constexpr int SW_SHOWNA = 8;
constexpr int SW_RESTORE = 9;
constexpr int SW_SHOWDEFAULT = 10;
BOOL ShowWindow(HWND window, int command);
BOOL IsWindowVisible(HWND window);
BOOL IsIconic(HWND window);
BOOL IsZoomed(HWND window);

BOOL MoveWindow(HWND window, int x, int y, int width, int height, BOOL repaint);
const HWND HWND_TOP = nullptr;
const HWND HWND_BOTTOM = reinterpret_cast<HWND>(1);
const HWND HWND_TOPMOST = reinterpret_cast<HWND>(-1);
const HWND HWND_NOTOPMOST = reinterpret_cast<HWND>(-2);
constexpr UINT SWP_NOSIZE = 0x0001;
constexpr UINT SWP_NOMOVE = 0x0002;
constexpr UINT SWP_NOZORDER = 0x0004;
constexpr UINT SWP_NOREDRAW = 0x0008;
constexpr UINT SWP_NOACTIVATE = 0x0010;
constexpr UINT SWP_FRAMECHANGED = 0x0020;
constexpr UINT SWP_SHOWWINDOW = 0x0040;
constexpr UINT SWP_HIDEWINDOW = 0x0080;
BOOL SetWindowPos(HWND window, HWND after, int x, int y, int width, int height, UINT flags);

BOOL GetWindowRect(HWND window, RECT *rect);
BOOL GetClientRect(HWND window, RECT *rect);
BOOL ClientToScreen(HWND window, POINT *point);
BOOL ScreenToClient(HWND window, POINT *point);
int MapWindowPoints(HWND from, HWND to, POINT *points, UINT count);

BOOL SetWindowTextW(HWND window, const WCHAR *text);
// Units copied without the terminator.
int GetWindowTextW(HWND window, WCHAR *buffer, int size);
int GetWindowTextLengthW(HWND window);

BOOL EnableWindow(HWND window, BOOL enable);  // the previous state: TRUE when it was disabled
BOOL IsWindowEnabled(HWND window);
HWND SetFocus(HWND window);
HWND GetFocus();
HWND GetActiveWindow();
HWND SetActiveWindow(HWND window);
HWND GetParent(HWND window);
HWND SetParent(HWND window, HWND parent);
HWND GetDlgItem(HWND parent, int id);
int GetDlgCtrlID(HWND window);

BOOL InvalidateRect(HWND window, const RECT *rect, BOOL erase);
BOOL ValidateRect(HWND window, const RECT *rect);
// Paints what is invalid now.
BOOL UpdateWindow(HWND window);

constexpr int GWL_STYLE = -16;
constexpr int GWL_EXSTYLE = -20;
constexpr int GWLP_WNDPROC = -4;
constexpr int GWLP_HINSTANCE = -6;
constexpr int GWLP_ID = -12;
constexpr int GWLP_USERDATA = -21;
// Index 0 and up: the class's extra window bytes, a LONG_PTR at a time.
LONG_PTR GetWindowLongPtrW(HWND window, int index);
LONG_PTR SetWindowLongPtrW(HWND window, int index, LONG_PTR value);
LRESULT CallWindowProcW(WNDPROC proc, HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Messages.
constexpr UINT WM_CREATE = 0x0001;
constexpr UINT WM_DESTROY = 0x0002;
constexpr UINT WM_MOVE = 0x0003;
constexpr UINT WM_SIZE = 0x0005;
constexpr UINT WM_ACTIVATE = 0x0006;
constexpr UINT WM_SETFOCUS = 0x0007;
constexpr UINT WM_KILLFOCUS = 0x0008;
constexpr UINT WM_ENABLE = 0x000A;
constexpr UINT WM_SETTEXT = 0x000C;
constexpr UINT WM_GETTEXT = 0x000D;
constexpr UINT WM_GETTEXTLENGTH = 0x000E;
constexpr UINT WM_PAINT = 0x000F;
constexpr UINT WM_CLOSE = 0x0010;
constexpr UINT WM_ERASEBKGND = 0x0014;
constexpr UINT WM_SHOWWINDOW = 0x0018;
constexpr UINT WM_SETTINGCHANGE = 0x001A;
constexpr UINT WM_SETCURSOR = 0x0020;
constexpr UINT WM_SETFONT = 0x0030;
constexpr UINT WM_GETFONT = 0x0031;
constexpr UINT WM_WINDOWPOSCHANGED = 0x0047;
constexpr UINT WM_CONTEXTMENU = 0x007B;
constexpr UINT WM_SETICON = 0x0080;
constexpr UINT WM_GETICON = 0x007F;
constexpr UINT WM_NCCREATE = 0x0081;
constexpr UINT WM_NCDESTROY = 0x0082;
constexpr UINT WM_KEYDOWN = 0x0100;
constexpr UINT WM_KEYUP = 0x0101;
constexpr UINT WM_CHAR = 0x0102;
constexpr UINT WM_SYSKEYDOWN = 0x0104;
constexpr UINT WM_SYSKEYUP = 0x0105;
constexpr UINT WM_SYSCHAR = 0x0106;
constexpr UINT WM_COMMAND = 0x0111;
constexpr UINT WM_SYSCOMMAND = 0x0112;
constexpr UINT WM_TIMER = 0x0113;
constexpr UINT WM_MOUSEMOVE = 0x0200;
constexpr UINT WM_LBUTTONDOWN = 0x0201;
constexpr UINT WM_LBUTTONUP = 0x0202;
constexpr UINT WM_LBUTTONDBLCLK = 0x0203;
constexpr UINT WM_RBUTTONDOWN = 0x0204;
constexpr UINT WM_RBUTTONUP = 0x0205;
constexpr UINT WM_RBUTTONDBLCLK = 0x0206;
constexpr UINT WM_MBUTTONDOWN = 0x0207;
constexpr UINT WM_MBUTTONUP = 0x0208;
constexpr UINT WM_MBUTTONDBLCLK = 0x0209;
constexpr UINT WM_MOUSEWHEEL = 0x020A;
constexpr UINT WM_MOUSELEAVE = 0x02A3;
constexpr UINT WM_THEMECHANGED = 0x031A;  // never sent: there are no themes

constexpr UINT WA_INACTIVE = 0;
constexpr UINT WA_ACTIVE = 1;
constexpr UINT SIZE_RESTORED = 0;
constexpr UINT SIZE_MINIMIZED = 1;
constexpr UINT SIZE_MAXIMIZED = 2;
constexpr UINT MK_LBUTTON = 0x0001;
constexpr UINT MK_RBUTTON = 0x0002;
constexpr UINT MK_SHIFT = 0x0004;
constexpr UINT MK_CONTROL = 0x0008;
constexpr UINT MK_MBUTTON = 0x0010;
constexpr int WHEEL_DELTA = 120;
constexpr UINT HTCLIENT = 1;
constexpr UINT ICON_SMALL = 0;
constexpr UINT ICON_BIG = 1;
constexpr WPARAM SC_SIZE = 0xF000;
constexpr WPARAM SC_MOVE = 0xF010;
constexpr WPARAM SC_MINIMIZE = 0xF020;
constexpr WPARAM SC_MAXIMIZE = 0xF030;
constexpr WPARAM SC_CLOSE = 0xF060;
constexpr WPARAM SC_KEYMENU = 0xF100;
constexpr WPARAM SC_RESTORE = 0xF120;

// Sent messages run at once on the UI thread; from another thread
// SendMessageW fails with ERROR_ACCESS_DENIED (waiting for the UI thread
// could deadlock) and returns 0. A stale handle: 0 and
// ERROR_INVALID_WINDOW_HANDLE. PostMessageW (platform/kernel.h) works from
// any thread and keeps each thread's order.
LRESULT SendMessageW(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// What a window procedure leaves to the system: painting the class
// background, closing, text, icons, the cursor, and the keyboard rules of
// the menu: a lone Alt pressed and released, and F10, give WM_SYSCOMMAND
// SC_KEYMENU with 0; Alt with a character gives WM_SYSCHAR and then
// SC_KEYMENU with the character.
LRESULT DefWindowProcW(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Timers of a window: WM_TIMER with the id, never before the period has
// passed. Setting an existing id restarts it. The id, or 0 on failure.
using TIMERPROC = void (*)(HWND window, UINT message, UINT_PTR id, DWORD time);
UINT_PTR SetTimer(HWND window, UINT_PTR id, UINT milliseconds, TIMERPROC proc);
BOOL KillTimer(HWND window, UINT_PTR id);

// The UI thread's loop. Every input event and every posted message (window
// and thread messages alike, in the order posted) of this copy's windows
// becomes a MSG that the pre-translate hook sees first: TRUE from it stops
// the message. The idle hook runs when the queue has emptied, with a count
// from 0 that grows while it asks for more (TRUE).
using PreTranslateHook = BOOL (*)(MSG *msg);
using IdleHook = BOOL (*)(LONG count);
void SetMessageLoopHooks(PreTranslateHook preTranslate, IdleHook idle);
// The hooks in place (a modal loop puts its own before them and back).
void GetMessageLoopHooks(PreTranslateHook *preTranslate, IdleHook *idle);
// Runs until WM_QUIT (PostQuitMessage) and returns its exit code; -1 when
// there is no UI application.
int RunMessageLoop();
// Handles what is waiting now and returns.
void PumpWaitingMessages();
// Handlers for the thread messages of this copy (hwnd null) that no
// pre-translate hook took.
using ThreadMessageHandler = void (*)(const MSG &msg);
void SetThreadMessageHandler(ThreadMessageHandler handler);
