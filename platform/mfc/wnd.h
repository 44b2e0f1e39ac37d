// Windows as C++ objects. A CWnd is attached to its window when the window
// is made (through the window layer's creation hook, so it sees
// WM_NCCREATE and WM_CREATE) or when it subclasses one; the window's
// messages then go through the object's message map, and what no entry
// takes goes to the procedure the window had before. The handle map is
// this copy's own, as each module has its own application.
#pragma once

#include "platform/mfc/afxmenu.h"
#include "platform/mfc/cmdtarget.h"
#include "platform/mfc/cstring.h"

class CDC;
class CFont;
class CScrollBar;
struct CCreateContext;

// A window class for windows of the framework, registered on first use:
// "Afx:..." names made of the styles, cursor, background and icon.
const WCHAR *AfxRegisterWndClass(UINT nClassStyle, HCURSOR hCursor = nullptr, HBRUSH hbrBackground = nullptr,
                                 HICON hIcon = nullptr);
// The number of a message name (0xC000 and up), the same for every call
// of this copy of the framework; names compare without ASCII case.
UINT RegisterWindowMessageW(const WCHAR *name);

class CWnd : public CCmdTarget {
  DECLARE_DYNCREATE(CWnd)
 public:
  CWnd() = default;
  ~CWnd() override;
  CWnd(const CWnd &) = delete;
  CWnd &operator=(const CWnd &) = delete;

  HWND m_hWnd = nullptr;
  HWND GetSafeHwnd() const { return m_hWnd; }
  operator HWND() const { return GetSafeHwnd(); }  // NOLINT

  // The object of a window: the attached one, else a temporary one that
  // lives until the next idle time. Null for null.
  static CWnd *FromHandle(HWND hwnd);
  static CWnd *FromHandlePermanent(HWND hwnd);
  BOOL Attach(HWND hwnd);
  HWND Detach();

  // A child window (WS_CHILD is added).
  virtual BOOL Create(const WCHAR *lpszClassName, const WCHAR *lpszWindowName, DWORD dwStyle,
                      const RECT &rect, CWnd *pParentWnd, UINT nID, CCreateContext *pContext = nullptr);
  BOOL CreateEx(DWORD dwExStyle, const WCHAR *lpszClassName, const WCHAR *lpszWindowName, DWORD dwStyle,
                int x, int y, int nWidth, int nHeight, HWND hWndParent, HMENU nIDorHMenu,
                void *lpParam = nullptr);
  BOOL CreateEx(DWORD dwExStyle, const WCHAR *lpszClassName, const WCHAR *lpszWindowName, DWORD dwStyle,
                const RECT &rect, CWnd *pParentWnd, UINT nID, void *lpParam = nullptr);
  // Changes what the window is made with; a null class gets the default
  // framework class. FALSE stops the creation.
  virtual BOOL PreCreateWindow(CREATESTRUCT &cs);
  // Before a window is subclassed or, when made here, attached.
  virtual void PreSubclassWindow() {}
  BOOL SubclassWindow(HWND hwnd);
  BOOL SubclassDlgItem(UINT nID, CWnd *pParent);
  HWND UnsubclassWindow();
  virtual BOOL DestroyWindow();
  // After the window's last message (WM_NCDESTROY); objects on the heap
  // that own themselves delete themselves here.
  virtual void PostNcDestroy() {}

  // Message handling: the map, then DefWindowProc.
  virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
  virtual BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT *pResult);
  // The procedure the window had before (the class's, or a control's).
  virtual LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);
  // DefWindowProc with the message being handled now.
  LRESULT Default();
  virtual BOOL OnCommand(WPARAM wParam, LPARAM lParam);
  virtual BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT *pResult);
  // A message a child sent to its parent, given to the child first: TRUE
  // when the child took it (its reflected entries).
  virtual BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT *pResult);
  BOOL ReflectChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT *pResult);
  static BOOL ReflectLastMsg(HWND hWndChild, LRESULT *pResult = nullptr);
  // Keys and other messages before they are dispatched; TRUE takes them.
  virtual BOOL PreTranslateMessage(MSG *pMsg);
  // Calls PreTranslateMessage of the windows from the message's window up
  // its parents to hWndStop; TRUE when one took it.
  static BOOL WalkPreTranslateTree(HWND hWndStop, MSG *pMsg);

  // Sets the state of the children with ids from the target's handlers.
  void UpdateDialogControls(CCmdTarget *pTarget, BOOL bDisableIfNoHndler);
  void SendMessageToDescendants(UINT message, WPARAM wParam = 0, LPARAM lParam = 0, BOOL bDeep = TRUE,
                                BOOL bOnlyPerm = FALSE);

  // Plain window calls.
  LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
  BOOL PostMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
  BOOL ShowWindow(int nCmdShow);
  void UpdateWindow();
  void Invalidate(BOOL bErase = TRUE);
  void InvalidateRect(const RECT *rect, BOOL bErase = TRUE);
  void ValidateRect(const RECT *rect);
  void GetClientRect(RECT *rect) const;
  void GetWindowRect(RECT *rect) const;
  void ClientToScreen(POINT *point) const;
  void ScreenToClient(POINT *point) const;
  void MoveWindow(int x, int y, int width, int height, BOOL bRepaint = TRUE);
  void MoveWindow(const RECT *rect, BOOL bRepaint = TRUE);
  BOOL SetWindowPos(const CWnd *pWndInsertAfter, int x, int y, int cx, int cy, UINT nFlags);
  void SetWindowText(const WCHAR *text);
  void GetWindowText(CString &text) const;
  BOOL EnableWindow(BOOL bEnable = TRUE);
  BOOL IsWindowEnabled() const;
  BOOL IsWindowVisible() const;
  CWnd *SetFocus();
  static CWnd *GetFocus();
  CWnd *GetParent() const;
  CWnd *GetTopLevelParent() const;
  CWnd *GetDlgItem(int nID) const;
  int GetDlgCtrlID() const;
  DWORD GetStyle() const;
  DWORD GetExStyle() const;
  BOOL ModifyStyle(DWORD remove, DWORD add, UINT nFlags = 0);
  BOOL ModifyStyleEx(DWORD remove, DWORD add, UINT nFlags = 0);
  void SetFont(CFont *pFont, BOOL bRedraw = TRUE);
  CFont *GetFont() const;
  HICON SetIcon(HICON hIcon, BOOL bBigIcon);
  UINT_PTR SetTimer(UINT_PTR nIDEvent, UINT nElapse, TIMERPROC proc = nullptr);
  BOOL KillTimer(UINT_PTR nIDEvent);
  CDC *GetDC();
  int ReleaseDC(CDC *pDC);
  void DragAcceptFiles(BOOL bAccept = TRUE);

 protected:
  // What the framework's handlers do when a class's map names them: the
  // message goes on to DefWindowProc (or, for a child's message, to the
  // child first).
  int OnCreate(LPCREATESTRUCT) { return static_cast<int>(Default()); }
  void OnDestroy() { Default(); }
  void OnNcDestroy();
  void OnSize(UINT, int, int) { Default(); }
  void OnMove(int, int) { Default(); }
  void OnPaint() { Default(); }
  BOOL OnEraseBkgnd(CDC *) { return static_cast<BOOL>(Default()); }
  void OnClose() { Default(); }
  void OnTimer(UINT_PTR) { Default(); }
  void OnShowWindow(BOOL, UINT) { Default(); }
  void OnActivate(UINT, CWnd *, BOOL) { Default(); }
  void OnSetFocus(CWnd *) { Default(); }
  void OnKillFocus(CWnd *) { Default(); }
  void OnEnable(BOOL) { Default(); }
  void OnMouseMove(UINT, CPoint) { Default(); }
  void OnLButtonDown(UINT, CPoint) { Default(); }
  void OnLButtonUp(UINT, CPoint) { Default(); }
  void OnLButtonDblClk(UINT, CPoint) { Default(); }
  void OnRButtonDown(UINT, CPoint) { Default(); }
  void OnRButtonUp(UINT, CPoint) { Default(); }
  BOOL OnMouseWheel(UINT, short, CPoint) { return static_cast<BOOL>(Default()); }
  void OnMouseLeave() { Default(); }
  void OnKeyDown(UINT, UINT, UINT) { Default(); }
  void OnKeyUp(UINT, UINT, UINT) { Default(); }
  void OnSysKeyDown(UINT, UINT, UINT) { Default(); }
  void OnChar(UINT, UINT, UINT) { Default(); }
  void OnContextMenu(CWnd *, CPoint) { Default(); }
  void OnSysCommand(UINT, LPARAM) { Default(); }
  void OnSettingChange(UINT, const WCHAR *) { Default(); }
  void OnGetMinMaxInfo(MINMAXINFO *) { Default(); }
  void OnEndSession(BOOL) { Default(); }
  BOOL OnSetCursor(CWnd *, UINT, UINT) { return static_cast<BOOL>(Default()); }
  void OnHScroll(UINT, UINT, CScrollBar *);
  // Asks the handlers of this window about each item of the popup about to
  // show; an item whose command nobody handles is disabled (the system's
  // commands, 0xF000 and up, are left alone). The system menu is not asked.
  void OnInitMenuPopup(CMenu *pPopupMenu, UINT nIndex, BOOL bSysMenu);
  LRESULT OnMenuChar(UINT, UINT, CMenu *) { return Default(); }
  void OnVScroll(UINT, UINT, CScrollBar *);

  WNDPROC m_pfnSuper = nullptr;
  friend LRESULT AfxWndProc(HWND, UINT, WPARAM, LPARAM);
  friend void OraAttachOnCreate(HWND, const CREATESTRUCTW *);

  DECLARE_MESSAGE_MAP()

 private:
  bool temporary_ = false;
  CFont *font_ = nullptr;  // temporary wrapper of the window's font
};

// A scroll bar, as WM_HSCROLL names it; the slider class builds on it.
class CScrollBar : public CWnd {};
// The object of a control that sent WM_H/VSCROLL when it is a scroll bar
// or a slider, else null (a plain window is no CScrollBar to cast to).
CScrollBar *AfxScrollBarOf(HWND hwnd);

// The window of an object that may be null.
inline HWND AfxSafeHwnd(const CWnd *w) { return w ? w->m_hWnd : nullptr; }
// The procedure of every window with an object.
LRESULT AfxWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
// The next window made is attached to the object before its first message
// (dialogs, which the window layer makes from templates).
void AfxHookWindowCreate(CWnd *pWnd);
// Frees the temporary objects of FromHandle (at idle time).
void AfxDeleteTempMap();
// The message the thread is handling now.
const MSG *AfxGetCurrentMessage();

// Entries of the framework's window messages, each calling the handler of
// the class with the message's parts.
#define ORA_ON_WM(message, body) ORA_ENTRY(message, 0, 0, 0, body return TRUE;)
#define ON_WM_CREATE() \
  ORA_ON_WM(WM_CREATE, call_.result = self_->OnCreate(reinterpret_cast<LPCREATESTRUCT>(call_.lParam));)
#define ON_WM_DESTROY() ORA_ON_WM(WM_DESTROY, self_->OnDestroy();)
#define ON_WM_NCDESTROY() ORA_ON_WM(WM_NCDESTROY, self_->OnNcDestroy();)
#define ON_WM_SIZE()                                                                                     \
  ORA_ON_WM(WM_SIZE,                                                                                     \
            self_->OnSize(static_cast<UINT>(call_.wParam), LOWORD(static_cast<uintptr_t>(call_.lParam)), \
                          HIWORD(static_cast<uintptr_t>(call_.lParam)));)
#define ON_WM_MOVE() \
  ORA_ON_WM(WM_MOVE, self_->OnMove(GET_X_LPARAM(call_.lParam), GET_Y_LPARAM(call_.lParam));)
#define ON_WM_PAINT() ORA_ON_WM(WM_PAINT, self_->OnPaint();)
#define ON_WM_ERASEBKGND() \
  ORA_ON_WM(WM_ERASEBKGND, \
            call_.result = self_->OnEraseBkgnd(CDC::FromHandle(reinterpret_cast<HDC>(call_.wParam)));)
#define ON_WM_CLOSE() ORA_ON_WM(WM_CLOSE, self_->OnClose();)
#define ON_WM_TIMER() ORA_ON_WM(WM_TIMER, self_->OnTimer(static_cast<UINT_PTR>(call_.wParam));)
#define ON_WM_SHOWWINDOW() \
  ORA_ON_WM(WM_SHOWWINDOW, \
            self_->OnShowWindow(static_cast<BOOL>(call_.wParam), static_cast<UINT>(call_.lParam));)
#define ON_WM_ACTIVATE()                                                                                    \
  ORA_ON_WM(WM_ACTIVATE,                                                                                    \
            self_->OnActivate(LOWORD(call_.wParam), CWnd::FromHandle(reinterpret_cast<HWND>(call_.lParam)), \
                              HIWORD(call_.wParam));)
#define ON_WM_SETFOCUS() \
  ORA_ON_WM(WM_SETFOCUS, self_->OnSetFocus(CWnd::FromHandle(reinterpret_cast<HWND>(call_.wParam)));)
#define ON_WM_KILLFOCUS() \
  ORA_ON_WM(WM_KILLFOCUS, self_->OnKillFocus(CWnd::FromHandle(reinterpret_cast<HWND>(call_.wParam)));)
#define ON_WM_ENABLE() ORA_ON_WM(WM_ENABLE, self_->OnEnable(static_cast<BOOL>(call_.wParam));)
#define ORA_ON_MOUSE(message, fn) \
  ORA_ON_WM(message, self_->fn(static_cast<UINT>(call_.wParam), CPoint(call_.lParam));)
#define ON_WM_MOUSEMOVE() ORA_ON_MOUSE(WM_MOUSEMOVE, OnMouseMove)
#define ON_WM_LBUTTONDOWN() ORA_ON_MOUSE(WM_LBUTTONDOWN, OnLButtonDown)
#define ON_WM_LBUTTONUP() ORA_ON_MOUSE(WM_LBUTTONUP, OnLButtonUp)
#define ON_WM_LBUTTONDBLCLK() ORA_ON_MOUSE(WM_LBUTTONDBLCLK, OnLButtonDblClk)
#define ON_WM_RBUTTONDOWN() ORA_ON_MOUSE(WM_RBUTTONDOWN, OnRButtonDown)
#define ON_WM_RBUTTONUP() ORA_ON_MOUSE(WM_RBUTTONUP, OnRButtonUp)
#define ON_WM_MOUSEWHEEL()                                                                                 \
  ORA_ON_WM(WM_MOUSEWHEEL,                                                                                 \
            call_.result = self_->OnMouseWheel(LOWORD(call_.wParam), GET_WHEEL_DELTA_WPARAM(call_.wParam), \
                                               CPoint(call_.lParam));)
#define ON_WM_MOUSELEAVE() ORA_ON_WM(WM_MOUSELEAVE, self_->OnMouseLeave();)
#define ORA_ON_KEY(message, fn)                                                                      \
  ORA_ON_WM(message,                                                                                 \
            self_->fn(static_cast<UINT>(call_.wParam), LOWORD(static_cast<uintptr_t>(call_.lParam)), \
                      HIWORD(static_cast<uintptr_t>(call_.lParam)));)
#define ON_WM_KEYDOWN() ORA_ON_KEY(WM_KEYDOWN, OnKeyDown)
#define ON_WM_KEYUP() ORA_ON_KEY(WM_KEYUP, OnKeyUp)
#define ON_WM_SYSKEYDOWN() ORA_ON_KEY(WM_SYSKEYDOWN, OnSysKeyDown)
#define ON_WM_CHAR() ORA_ON_KEY(WM_CHAR, OnChar)
#define ON_WM_CONTEXTMENU()                                                                              \
  ORA_ON_WM(WM_CONTEXTMENU, self_->OnContextMenu(CWnd::FromHandle(reinterpret_cast<HWND>(call_.wParam)), \
                                                 CPoint(call_.lParam));)
#define ON_WM_SYSCOMMAND() \
  ORA_ON_WM(WM_SYSCOMMAND, self_->OnSysCommand(static_cast<UINT>(call_.wParam), call_.lParam);)
#define ON_WM_SETTINGCHANGE()                                                         \
  ORA_ON_WM(WM_SETTINGCHANGE, self_->OnSettingChange(static_cast<UINT>(call_.wParam), \
                                                     reinterpret_cast<const WCHAR *>(call_.lParam));)
#define ON_WM_GETMINMAXINFO() \
  ORA_ON_WM(WM_GETMINMAXINFO, self_->OnGetMinMaxInfo(reinterpret_cast<MINMAXINFO *>(call_.lParam));)
#define ON_WM_ENDSESSION() ORA_ON_WM(WM_ENDSESSION, self_->OnEndSession(static_cast<BOOL>(call_.wParam));)
#define ON_WM_SETCURSOR()                                                                             \
  ORA_ON_WM(WM_SETCURSOR,                                                                             \
            call_.result = self_->OnSetCursor(CWnd::FromHandle(reinterpret_cast<HWND>(call_.wParam)), \
                                              LOWORD(static_cast<uintptr_t>(call_.lParam)),           \
                                              HIWORD(static_cast<uintptr_t>(call_.lParam)));)
#define ORA_ON_SCROLL(message, fn)                                         \
  ORA_ON_WM(message, self_->fn(LOWORD(call_.wParam), HIWORD(call_.wParam), \
                               AfxScrollBarOf(reinterpret_cast<HWND>(call_.lParam)));)
#define ON_WM_INITMENUPOPUP()                                                                \
  ORA_ON_WM(WM_INITMENUPOPUP,                                                                \
            self_->OnInitMenuPopup(CMenu::FromHandle(reinterpret_cast<HMENU>(call_.wParam)), \
                                   LOWORD(static_cast<uintptr_t>(call_.lParam)),             \
                                   static_cast<BOOL>(HIWORD(static_cast<uintptr_t>(call_.lParam))));)
#define ON_WM_MENUCHAR()                                                                 \
  ORA_ON_WM(WM_MENUCHAR,                                                                 \
            call_.result = self_->OnMenuChar(LOWORD(call_.wParam), HIWORD(call_.wParam), \
                                             CMenu::FromHandle(reinterpret_cast<HMENU>(call_.lParam)));)
#define ON_WM_HSCROLL() ORA_ON_SCROLL(WM_HSCROLL, OnHScroll)
#define ON_WM_VSCROLL() ORA_ON_SCROLL(WM_VSCROLL, OnVScroll)
