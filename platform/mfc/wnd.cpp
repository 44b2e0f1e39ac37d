/*
 * Ties window handles to C++ window objects and routes each window's messages into the object's
 * handlers. A creation hook or a later subclassing puts the object into a map and swaps the
 * window's procedure for a common one, which looks the object up and remembers the message being
 * handled. From there a message goes to command routing, the message map or back to the child
 * control that sent it, and what nobody takes ends in the procedure that was replaced. Handles
 * without an object get a temporary one on request, which owns nothing and lasts until the next
 * clean-up. Most remaining methods forward to the platform call for the object's handle.
 */
#include "platform/mfc/wnd.h"

#include <QCoreApplication>
#include <QWidget>
#include <algorithm>
#include <memory>
#include <set>
#include <unordered_map>
#include <vector>

#include "platform/mfc/afxdc.h"
#include "platform/mfc/winapp.h"
#include "platform/ui/icons.h"

namespace {

// This copy's objects of windows: attached ones, and the temporary ones
// made for windows without one.
std::unordered_map<HWND, CWnd *> &Permanent() {
  // Function-local, so the map exists at its first use, even when that comes from the constructor
  // of another global object.
  static std::unordered_map<HWND, CWnd *> map;
  return map;
}
// Owns its objects, so erasing an entry deletes the object; the unique_ptr keeps an object's
// address fixed when the map rehashes.
std::unordered_map<HWND, std::unique_ptr<CWnd>> &Temporary() {
  static std::unordered_map<HWND, std::unique_ptr<CWnd>> map;
  return map;
}

// Also a signal: the hook sets it to null on attaching, and CreateEx reads that afterwards to
// learn whether the object got its window.
CWnd *g_creating = nullptr;  // the object whose window CreateEx is making
// Default, the scroll handlers and ReflectLastMsg read their message from here, so they make sense
// only while AfxWndProc is handling one.
MSG g_current{};             // the message being handled
WindowCreateHook g_nextHook = nullptr;

// Returns a snapshot rather than walking the live child list, because callers send messages that
// may create or destroy children. A handle in it can therefore be dead by the time it is reached,
// and callers test it again.
std::vector<HWND> Children(HWND parent) {
  std::vector<HWND> out;
  if (!IsWindow(parent)) return out;
  for (QObject *c : static_cast<QWidget *>(parent)->children()) {
    if (!c->isWidgetType()) continue;
    auto *w = static_cast<QWidget *>(c);
    if (w->isWindow()) continue;  // owned pop-ups are no children
    if (IsWindow(w)) out.push_back(w);
  }
  return out;
}

// The window of a message sent by a child: WM_COMMAND and the scroll
// messages name it in lParam, WM_NOTIFY in its header, the owner-drawn
// messages by id.
HWND SenderOf(HWND parent, UINT message, WPARAM wParam, LPARAM lParam) {
  // A null result means there is no child to reflect to: a scroll message of the window's own bar
  // has lParam 0, and an owner-drawn menu item has wParam 0.
  switch (message) {
    case WM_COMMAND:
    case WM_HSCROLL:
    case WM_VSCROLL: return reinterpret_cast<HWND>(lParam);
    case WM_NOTIFY: return lParam ? reinterpret_cast<NMHDR *>(lParam)->hwndFrom : nullptr;
    case WM_DRAWITEM:
    case WM_MEASUREITEM: return wParam ? ::GetDlgItem(parent, static_cast<int>(wParam)) : nullptr;
    default:
      if (message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC) return reinterpret_cast<HWND>(lParam);
      return nullptr;
  }
}

}  // namespace

// Attaches the object that CreateEx is making a window for, before the
// window's first message.
void OraAttachOnCreate(HWND hwnd, const CREATESTRUCTW *cs) {
  if (CWnd *w = g_creating) {
    // Cleared before anything else runs, so that a further window made from PreSubclassWindow is
    // not taken for this object's.
    g_creating = nullptr;
    w->Attach(hwnd);
    w->PreSubclassWindow();
    auto old = reinterpret_cast<WNDPROC>(GetWindowLongPtrW(hwnd, GWLP_WNDPROC));
    // Storing AfxWndProc as its own predecessor would make DefWindowProc call back into it without
    // end; m_pfnSuper then stays as it was, and null leads to the system's default.
    if (old != AfxWndProc) {
      w->m_pfnSuper = old;
      SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&AfxWndProc));
    }
  }
  if (g_nextHook) g_nextHook(hwnd, cs);
}

namespace {
void EnsureCreateHook() {
  static bool installed = false;
  // A second installation would overwrite g_nextHook, and with it the link to the hook that was
  // there before.
  if (installed) return;
  installed = true;
  g_nextHook = SetWindowCreateHook(OraAttachOnCreate);
}
}  // namespace

const MSG *AfxGetCurrentMessage() { return &g_current; }

// For windows that other code creates: the next window that reaches the hook is attached to pWnd,
// whichever it is. Call it directly before the creation; a null pWnd withdraws the request.
void AfxHookWindowCreate(CWnd *pWnd) {
  EnsureCreateHook();
  g_creating = pWnd;
}

LRESULT AfxWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  CWnd *w = CWnd::FromHandlePermanent(hwnd);
  if (!w) return ::DefWindowProcW(hwnd, message, wParam, lParam);
  // Handlers send further messages, which nest here. Restoring the outer message lets a handler
  // still call Default after such a send and get its own message.
  MSG saved = g_current;
  g_current = MSG{hwnd, message, wParam, lParam, 0};
  LRESULT r = w->WindowProc(message, wParam, lParam);
  // Only globals and locals are used from here on: the object may have deleted itself in
  // WindowProc if this was its window's last message.
  g_current = saved;
  return r;
}

// The class name is built from the arguments, so equal arguments find the class already registered
// and get the same name back. The returned pointer stays valid because the set never loses a name
// and does not move its elements.
const WCHAR *AfxRegisterWndClass(UINT nClassStyle, HCURSOR hCursor, HBRUSH hbrBackground, HICON hIcon) {
  static std::set<std::u16string> names;
  CString name;
  name.Format(u"Afx:%p:%x:%p:%p:%p", static_cast<void *>(AfxGetInstanceHandle()), nClassStyle,
              static_cast<void *>(hCursor), static_cast<void *>(hbrBackground), static_cast<void *>(hIcon));
  const std::u16string &kept = *names.insert(name.Str()).first;
  WNDCLASSW wc{};
  if (GetClassInfoW(AfxGetInstanceHandle(), kept.c_str(), &wc)) return kept.c_str();
  wc.style = nClassStyle;
  // The class starts with the plain default procedure; the creation hook puts AfxWndProc in for
  // windows that get an object.
  wc.lpfnWndProc = ::DefWindowProcW;
  wc.hInstance = AfxGetInstanceHandle();
  wc.hIcon = hIcon;
  wc.hCursor = hCursor;
  wc.hbrBackground = hbrBackground;
  wc.lpszClassName = kept.c_str();
  if (!RegisterClassW(&wc)) return nullptr;
  return kept.c_str();
}

UINT RegisterWindowMessageW(const WCHAR *name) {
  // Each copy of the framework numbers its own names (no message of this
  // system crosses copies by a registered number).
  static std::vector<std::u16string> names;
  if (!name || !*name) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  std::u16string key;
  // Names are compared without regard to ASCII case, so "MyMsg" and "MYMSG" share one number;
  // other letters stay as they are.
  for (const WCHAR *p = name; *p; ++p) key += *p >= u'A' && *p <= u'Z' ? static_cast<WCHAR>(*p + 32) : *p;
  // The number is the name's position plus 0xC000: the first name gets 0xC000, the third 0xC002.
  // Entries must never be removed or reordered, or numbers already handed out would change
  // meaning.
  for (size_t i = 0; i < names.size(); ++i)
    if (names[i] == key) return 0xC000 + static_cast<UINT>(i);
  // The last index allowed is 0x3FFE, giving 0xFFFE, so numbers stay within 16 bits. The test
  // follows the search, so known names still resolve when the table is full.
  if (names.size() >= 0x3FFF) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return 0;
  }
  names.push_back(key);
  return 0xC000 + static_cast<UINT>(names.size() - 1);
}

// ---- CWnd ----------------------------------------------------------------------------------

IMPLEMENT_DYNCREATE(CWnd, CCmdTarget)

BEGIN_MESSAGE_MAP(CWnd, CCmdTarget)
ON_WM_NCDESTROY()
END_MESSAGE_MAP()

CWnd::~CWnd() {
  // Derived parts are already gone here. The old procedure is put back and the object detached
  // before the window is destroyed, so the final messages do not reach a half-destroyed object. A
  // temporary object leaves its window alone.
  if (m_hWnd && !temporary_) {
    HWND h = m_hWnd;
    if (m_pfnSuper) SetWindowLongPtrW(h, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_pfnSuper));
    Detach();
    // An object that goes while its window lives takes the window along.
    if (IsWindow(h)) ::DestroyWindow(h);
  }
  if (font_) font_->m_hObject = nullptr;  // borrowed
  delete font_;
}

CWnd *CWnd::FromHandlePermanent(HWND hwnd) {
  auto it = Permanent().find(hwnd);
  return it == Permanent().end() ? nullptr : it->second;
}

// Gives the attached object if there is one, else a temporary one, the same for repeated calls
// until the map is cleared. Do not keep the result beyond the current message: AfxDeleteTempMap or
// an Attach to the same handle deletes a temporary object.
CWnd *CWnd::FromHandle(HWND hwnd) {
  if (!hwnd) return nullptr;
  if (CWnd *w = FromHandlePermanent(hwnd)) return w;
  auto &slot = Temporary()[hwnd];
  if (!slot) {
    slot = std::make_unique<CWnd>();
    slot->m_hWnd = hwnd;
    slot->temporary_ = true;
  }
  return slot.get();
}

void AfxDeleteTempMap() {
  // The windows survive this, since the destructor skips objects marked temporary.
  Temporary().clear();
  CMenu::DeleteTempMap();
}

// Keeps the pairing one to one: it refuses a null handle, an object that already has a window and
// a window that already has an object. The window procedure is not touched; that is left to the
// creation hook and SubclassWindow.
BOOL CWnd::Attach(HWND hwnd) {
  if (!hwnd || m_hWnd || FromHandlePermanent(hwnd)) return FALSE;
  // Deletes the temporary object of this handle, so pointers that FromHandle gave out for it
  // earlier end here.
  Temporary().erase(hwnd);
  Permanent()[hwnd] = this;
  m_hWnd = hwnd;
  return TRUE;
}

// Leaves the window alive and its procedure in place; with AfxWndProc still set, messages then go
// to the system's default. UnsubclassWindow also restores the procedure.
HWND CWnd::Detach() {
  HWND h = m_hWnd;
  if (h && !temporary_) Permanent().erase(h);
  m_hWnd = nullptr;
  return h;
}

// Called before the window exists, so changes to cs take effect in the creation. A FALSE result
// stops CreateEx.
BOOL CWnd::PreCreateWindow(CREATESTRUCT &cs) {
  if (!cs.lpszClass)
    cs.lpszClass = AfxRegisterWndClass(CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW, LoadCursorW(nullptr, IDC_ARROW));
  return cs.lpszClass != nullptr;
}

BOOL CWnd::CreateEx(DWORD dwExStyle, const WCHAR *lpszClassName, const WCHAR *lpszWindowName, DWORD dwStyle,
                    int x, int y, int nWidth, int nHeight, HWND hWndParent, HMENU nIDorHMenu, void *lpParam) {
  if (m_hWnd) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  CREATESTRUCT cs{lpParam, AfxGetInstanceHandle(),     nIDorHMenu,     hWndParent,    nHeight,  nWidth, y,
                  x,       static_cast<LONG>(dwStyle), lpszWindowName, lpszClassName, dwExStyle};
  if (!PreCreateWindow(cs)) {
    // Runs the object's final clean-up even though no window was made. The object may be gone
    // afterwards, so only the return follows.
    PostNcDestroy();
    return FALSE;
  }
  EnsureCreateHook();
  g_creating = this;
  HWND hwnd = ::CreateWindowExW(cs.dwExStyle, cs.lpszClass, cs.lpszName, static_cast<DWORD>(cs.style), cs.x,
                                cs.y, cs.cx, cs.cy, cs.hwndParent, cs.hMenu, cs.hInstance, cs.lpCreateParams);
  // Must be read before the next line, which resets the pointer so that a failed creation does not
  // leave this object waiting for some unrelated window.
  bool attached = g_creating == nullptr;
  g_creating = nullptr;
  if (!hwnd) {
    // Saved because the clean-up may make calls that change the last error, and the caller should
    // see why the creation failed.
    DWORD error = GetLastError();
    // A window that never got its object leaves the clean-up to us; one
    // that did was cleaned up by its WM_NCDESTROY.
    if (!attached) PostNcDestroy();
    SetLastError(error);
    return FALSE;
  }
  return TRUE;
}

BOOL CWnd::CreateEx(DWORD dwExStyle, const WCHAR *lpszClassName, const WCHAR *lpszWindowName, DWORD dwStyle,
                    const RECT &rect, CWnd *pParentWnd, UINT nID, void *lpParam) {
  // Turns corners into a size: left 10, top 20, right 110, bottom 70 becomes position 10, 20 with
  // width 100 and height 50. The control id travels in the menu parameter, as usual for child
  // windows.
  return CreateEx(dwExStyle, lpszClassName, lpszWindowName, dwStyle, rect.left, rect.top,
                  rect.right - rect.left, rect.bottom - rect.top, AfxSafeHwnd(pParentWnd),
                  reinterpret_cast<HMENU>(static_cast<uintptr_t>(nID)), lpParam);
}

BOOL CWnd::Create(const WCHAR *lpszClassName, const WCHAR *lpszWindowName, DWORD dwStyle, const RECT &rect,
                  CWnd *pParentWnd, UINT nID, CCreateContext *pContext) {
  return CreateEx(0, lpszClassName, lpszWindowName, dwStyle | WS_CHILD, rect, pParentWnd, nID, pContext);
}

BOOL CWnd::SubclassWindow(HWND hwnd) {
  // Attached before the procedure is swapped, so AfxWndProc finds the object from its first
  // message on.
  if (!IsWindow(hwnd) || !Attach(hwnd)) return FALSE;
  PreSubclassWindow();
  auto old = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&AfxWndProc)));
  if (old != AfxWndProc) m_pfnSuper = old;
  return TRUE;
}

BOOL CWnd::SubclassDlgItem(UINT nID, CWnd *pParent) {
  HWND h = ::GetDlgItem(AfxSafeHwnd(pParent), static_cast<int>(nID));
  return h ? SubclassWindow(h) : FALSE;
}

HWND CWnd::UnsubclassWindow() {
  if (!m_hWnd) return nullptr;
  // Has to precede Detach, which clears m_hWnd.
  if (m_pfnSuper) SetWindowLongPtrW(m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_pfnSuper));
  m_pfnSuper = nullptr;
  return Detach();
}

BOOL CWnd::DestroyWindow() {
  if (!m_hWnd) return FALSE;
  HWND h = m_hWnd;
  // Asked beforehand because an attached object may delete itself while its window is destroyed;
  // afterwards only this local is needed to decide whether the member may be touched.
  bool permanent = FromHandlePermanent(h) == this;
  BOOL ok = ::DestroyWindow(h);
  // A temporary object is not told of WM_NCDESTROY.
  if (!permanent) m_hWnd = nullptr;
  return ok;
}

void CWnd::OnNcDestroy() {
  // The default handling comes first, as it still needs m_hWnd and m_pfnSuper, both cleared below.
  Default();
  // The object lets go of the window after its last message.
  HWND h = m_hWnd;
  Detach();
  Temporary().erase(h);
  m_pfnSuper = nullptr;
  // Must stay the last statement: an override may delete the object.
  PostNcDestroy();
}

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  LRESULT r = 0;
  if (!OnWndMsg(message, wParam, lParam, &r)) r = DefWindowProc(message, wParam, lParam);
  return r;
}

// With a subclassed control this reaches the control's original procedure, which is what makes it
// keep its built-in behaviour.
LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (m_pfnSuper) return CallWindowProcW(m_pfnSuper, m_hWnd, message, wParam, lParam);
  return ::DefWindowProcW(m_hWnd, message, wParam, lParam);
}

// Repeats the message as it arrived, from g_current; values that a handler changed in its own
// parameters have no effect.
LRESULT CWnd::Default() {
  const MSG &m = g_current;
  return DefWindowProc(m.message, m.wParam, m.lParam);
}

// TRUE means handled, with the result in *pResult; FALSE makes WindowProc call the default.
// Commands and notifications take their own routes, other messages try the message map first and
// are offered to the sending child only when no entry exists.
BOOL CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT *pResult) {
  LRESULT r = 0;
  if (message == WM_COMMAND) {
    if (!OnCommand(wParam, lParam)) return FALSE;
    r = 1;
  } else if (message == WM_NOTIFY) {
    if (!OnNotify(wParam, lParam, &r)) return FALSE;
  } else if (const AFX_MSGMAP_ENTRY *e = FindEntry(GetMessageMap(), message, 0, 0)) {
    AFX_CALL call{message, wParam, lParam, 0, nullptr, nullptr, 0};
    // A handler can decline after all, and the message then goes on to the default processing.
    if (!e->pfn(this, call)) return FALSE;
    r = call.result;
  } else if (HWND child = SenderOf(m_hWnd, message, wParam, lParam); child && child != m_hWnd) {
    // A control's message nobody here handles goes back to the control.
    if (!ReflectLastMsg(child, &r)) return FALSE;
  } else {
    return FALSE;
  }
  if (pResult) *pResult = r;
  return TRUE;
}

CScrollBar *AfxScrollBarOf(HWND hwnd) { return dynamic_cast<CScrollBar *>(CWnd::FromHandlePermanent(hwnd)); }

// The control is named by the message itself: it may have an object that
// is no scroll bar.
void CWnd::OnHScroll(UINT, UINT, CScrollBar *) {
  auto control = reinterpret_cast<HWND>(g_current.lParam);
  // The window's own scroll bar has no control handle and gets the default, as does a control that
  // has no object or does not take the message.
  if (!control || !ReflectLastMsg(control)) Default();
}

void CWnd::OnVScroll(UINT, UINT, CScrollBar *) {
  auto control = reinterpret_cast<HWND>(g_current.lParam);
  if (!control || !ReflectLastMsg(control)) Default();
}

void CWnd::OnInitMenuPopup(CMenu *pPopupMenu, UINT, BOOL bSysMenu) {
  if (bSysMenu || !pPopupMenu) return;
  CCmdUI state;
  state.m_pMenu = pPopupMenu;
  // The item count can be negative on failure; the loop then does not run.
  state.m_nIndexMax = static_cast<UINT>(std::max(pPopupMenu->GetMenuItemCount(), 0));
  int index = 0;
  while (index < static_cast<int>(state.m_nIndexMax)) {
    state.m_nIndex = static_cast<UINT>(index);
    state.m_nID = pPopupMenu->GetMenuItemID(index);
    // Separators, and popups, whose items are asked when they open.
    if (state.m_nID == 0 || state.m_nID == static_cast<UINT>(-1)) {
      ++index;
      continue;
    }
    state.m_pSubMenu = nullptr;
    // Items with ids from 0xF000 up are not greyed for want of a handler; below that, an item
    // nobody handles is.
    state.DoUpdate(this, state.m_nID < 0xF000);
    // A handler may have replaced items (a list of recent files): go on
    // after those of its id; asking an item twice does no harm.
    int count = std::max(pPopupMenu->GetMenuItemCount(), 0);
    int next = index + 1;
    if (count < static_cast<int>(state.m_nIndexMax)) {
      // Steps back by the number of items removed. With 5 items, index 2 and one item deleted,
      // next goes from 3 to 2, where the following item now stands. The loop after it skips items
      // that still carry the id just asked.
      next = std::max(next - (static_cast<int>(state.m_nIndexMax) - count), 0);
      while (next < count && pPopupMenu->GetMenuItemID(next) == state.m_nID) ++next;
    }
    state.m_nIndexMax = static_cast<UINT>(count);
    index = next;
  }
}

BOOL CWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
  UINT id = LOWORD(wParam);
  HWND control = reinterpret_cast<HWND>(lParam);
  int code = HIWORD(wParam);
  if (!control) {
    // A menu item or accelerator: a command its update disables is not run.
    if (id == 0) return FALSE;
    // Asks the command's update handler without any menu item behind it: only Enable is recorded,
    // check marks and texts are dropped. It starts enabled, so a command without an update handler
    // runs.
    struct Test : CCmdUI {
      BOOL enabled = TRUE;
      void Enable(BOOL on) override {
        enabled = on;
        m_bEnableChanged = TRUE;
      }
      void SetCheck(int) override {}
      void SetText(const WCHAR *) override {}
    } state;
    state.m_nID = id;
    OnCmdMsg(id, CN_UPDATE_COMMAND_UI, &state, nullptr);
    // TRUE reports the command as handled, so a disabled one is swallowed instead of passed on.
    if (!state.enabled) return TRUE;
    // Replaces the high word, which is 1 for an accelerator, so menu items and accelerators reach
    // the same handler.
    code = CN_COMMAND;
  } else {
    // The control's own object is asked first; only what it leaves is routed by id to the parent's
    // handlers.
    if (ReflectLastMsg(control)) return TRUE;
  }
  return OnCmdMsg(id, code, nullptr, nullptr);
}

BOOL CWnd::OnNotify(WPARAM, LPARAM lParam, LRESULT *pResult) {
  auto *header = reinterpret_cast<NMHDR *>(lParam);
  if (!header) return FALSE;
  if (header->hwndFrom && header->hwndFrom != m_hWnd && ReflectLastMsg(header->hwndFrom, pResult))
    return TRUE;
  AFX_NOTIFY notify{pResult, header};
  UINT code = header->code;
  // Packs the code into the low word and WM_NOTIFY into the high word, which keeps it apart from
  // WM_COMMAND codes. NM_CLICK, -2, becomes 0x004EFFFE.
  int packed = static_cast<int>(MAKELPARAM(static_cast<int>(code & 0xFFFF), WM_NOTIFY));
  return OnCmdMsg(static_cast<UINT>(header->idFrom), packed, &notify, nullptr);
}

// Offers the current message to the child's object. Temporary objects are not considered, since
// they have no handlers of their own.
BOOL CWnd::ReflectLastMsg(HWND hWndChild, LRESULT *pResult) {
  CWnd *child = FromHandlePermanent(hWndChild);
  if (!child) return FALSE;
  const MSG &m = g_current;
  return child->OnChildNotify(m.message, m.wParam, m.lParam, pResult);
}

BOOL CWnd::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT *pResult) {
  return ReflectChildNotify(message, wParam, lParam, pResult);
}

// Runs in the control's object and translates the parent's message to its reflected form, shifted
// by WM_REFLECT_BASE. Commands and notifications are routed with id 0, because the control is
// asking about itself whatever its id.
BOOL CWnd::ReflectChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT *pResult) {
  switch (message) {
    case WM_COMMAND: {
      int code = static_cast<int>(MAKELPARAM(HIWORD(wParam), WM_COMMAND + WM_REFLECT_BASE));
      return OnCmdMsg(0, code, nullptr, nullptr);
    }
    case WM_NOTIFY: {
      auto *header = reinterpret_cast<NMHDR *>(lParam);
      if (!header) return FALSE;
      AFX_NOTIFY notify{pResult, header};
      int code =
          static_cast<int>(MAKELPARAM(static_cast<int>(header->code & 0xFFFF), WM_NOTIFY + WM_REFLECT_BASE));
      return OnCmdMsg(0, code, &notify, nullptr);
    }
    default:
      // A message already in the reflected range is not shifted a second time.
      if (message >= WM_REFLECT_BASE) return FALSE;
      return OnWndMsg(WM_REFLECT_BASE + message, wParam, lParam, pResult);
  }
}

BOOL CWnd::PreTranslateMessage(MSG *) { return FALSE; }

// The stop window is itself still asked. Windows without an attached object are passed over but do
// not end the climb, which otherwise runs until there is no parent.
BOOL CWnd::WalkPreTranslateTree(HWND hWndStop, MSG *pMsg) {
  for (HWND h = pMsg->hwnd; h; h = ::GetParent(h)) {
    if (CWnd *w = FromHandlePermanent(h))
      if (w->PreTranslateMessage(pMsg)) return TRUE;
    if (h == hWndStop) break;
  }
  return FALSE;
}

void CWnd::SendMessageToDescendants(UINT message, WPARAM wParam, LPARAM lParam, BOOL bDeep, BOOL bOnlyPerm) {
  for (HWND child : Children(m_hWnd)) {
    if (!IsWindow(child)) continue;
    if (!bOnlyPerm) {
      ::SendMessageW(child, message, wParam, lParam);
    } else if (FromHandlePermanent(child)) {
      // Goes straight to the object and past whatever procedure the window has now; children
      // without an object are skipped, though their own children are still visited when bDeep is
      // set.
      AfxWndProc(child, message, wParam, lParam);
    }
    // The message may have destroyed the child, so it is tested again before descending.
    if (bDeep && IsWindow(child))
      FromHandle(child)->SendMessageToDescendants(message, wParam, lParam, TRUE, bOnlyPerm);
  }
}

void CWnd::UpdateDialogControls(CCmdTarget *pTarget, BOOL bDisableIfNoHndler) {
  for (HWND child : Children(m_hWnd)) {
    CCmdUI state;
    state.m_nID = static_cast<UINT>(::GetDlgCtrlID(child));
    if (state.m_nID == 0 || state.m_nID == 0xFFFF) continue;  // static texts have no command
    state.m_pOther = FromHandle(child);
    // The control's own reflected update first.
    if (CWnd *own = FromHandlePermanent(child))
      if (own->OnCmdMsg(0, static_cast<int>(MAKELPARAM(0xFFFF, WM_COMMAND + WM_REFLECT_BASE)), &state,
                        nullptr))
        continue;
    // Reached only if the control did not settle its own state; the target's handlers decide, and
    // the flag says whether a control without one is disabled.
    state.DoUpdate(pTarget, bDisableIfNoHndler);
  }
}

// ---- plain calls ---------------------------------------------------------------------------

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  return ::SendMessageW(m_hWnd, message, wParam, lParam);
}
BOOL CWnd::PostMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  return ::PostMessageW(m_hWnd, message, wParam, lParam);
}
BOOL CWnd::ShowWindow(int nCmdShow) { return ::ShowWindow(m_hWnd, nCmdShow); }
void CWnd::UpdateWindow() { ::UpdateWindow(m_hWnd); }
void CWnd::Invalidate(BOOL bErase) { ::InvalidateRect(m_hWnd, nullptr, bErase); }
void CWnd::InvalidateRect(const RECT *rect, BOOL bErase) { ::InvalidateRect(m_hWnd, rect, bErase); }
void CWnd::ValidateRect(const RECT *rect) { ::ValidateRect(m_hWnd, rect); }
void CWnd::GetClientRect(RECT *rect) const { ::GetClientRect(m_hWnd, rect); }
void CWnd::GetWindowRect(RECT *rect) const { ::GetWindowRect(m_hWnd, rect); }
void CWnd::ClientToScreen(POINT *point) const { ::ClientToScreen(m_hWnd, point); }
void CWnd::ScreenToClient(POINT *point) const { ::ScreenToClient(m_hWnd, point); }
void CWnd::MoveWindow(int x, int y, int width, int height, BOOL bRepaint) {
  ::MoveWindow(m_hWnd, x, y, width, height, bRepaint);
}
void CWnd::MoveWindow(const RECT *rect, BOOL bRepaint) {
  MoveWindow(rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top, bRepaint);
}
BOOL CWnd::SetWindowPos(const CWnd *pWndInsertAfter, int x, int y, int cx, int cy, UINT nFlags) {
  return ::SetWindowPos(m_hWnd, AfxSafeHwnd(pWndInsertAfter), x, y, cx, cy, nFlags);
}
void CWnd::SetWindowText(const WCHAR *text) { ::SetWindowTextW(m_hWnd, text); }
void CWnd::GetWindowText(CString &text) const {
  // The length excludes the terminator, so a text of 5 characters needs a buffer of 6.
  int n = ::GetWindowTextLengthW(m_hWnd);
  ::GetWindowTextW(m_hWnd, text.GetBuffer(n + 1), n + 1);
  text.ReleaseBuffer();
}
BOOL CWnd::EnableWindow(BOOL bEnable) { return ::EnableWindow(m_hWnd, bEnable); }
BOOL CWnd::IsWindowEnabled() const { return ::IsWindowEnabled(m_hWnd); }
BOOL CWnd::IsWindowVisible() const { return ::IsWindowVisible(m_hWnd); }
// The result is the window that had the focus before, possibly as a temporary object, or null if
// there was none.
CWnd *CWnd::SetFocus() { return FromHandle(::SetFocus(m_hWnd)); }
CWnd *CWnd::GetFocus() { return FromHandle(::GetFocus()); }
CWnd *CWnd::GetParent() const { return FromHandle(::GetParent(m_hWnd)); }
CWnd *CWnd::GetTopLevelParent() const {
  // Stops at the first window without WS_CHILD, so a pop-up is its own top level and its owner is
  // not returned.
  HWND h = m_hWnd;
  while (h && (GetWindowLongPtrW(h, GWL_STYLE) & WS_CHILD) && ::GetParent(h)) h = ::GetParent(h);
  return FromHandle(h);
}
CWnd *CWnd::GetDlgItem(int nID) const { return FromHandle(::GetDlgItem(m_hWnd, nID)); }
int CWnd::GetDlgCtrlID() const { return ::GetDlgCtrlID(m_hWnd); }
DWORD CWnd::GetStyle() const { return static_cast<DWORD>(GetWindowLongPtrW(m_hWnd, GWL_STYLE)); }
DWORD CWnd::GetExStyle() const { return static_cast<DWORD>(GetWindowLongPtrW(m_hWnd, GWL_EXSTYLE)); }

namespace {
BOOL Modify(HWND h, int index, DWORD remove, DWORD add, UINT flags) {
  DWORD style = static_cast<DWORD>(GetWindowLongPtrW(h, index));
  // Removal comes before addition, so a bit named in both ends up set: 0110 with 0010 removed and
  // 0011 added gives 0111.
  DWORD next = (style & ~remove) | add;
  // FALSE says that nothing changed, not that a call failed; the window is then not repositioned
  // or redrawn either.
  if (style == next) return FALSE;
  SetWindowLongPtrW(h, index, static_cast<LONG_PTR>(next));
  if (flags)
    ::SetWindowPos(h, nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | flags);
  return TRUE;
}
}  // namespace

BOOL CWnd::ModifyStyle(DWORD remove, DWORD add, UINT nFlags) {
  return Modify(m_hWnd, GWL_STYLE, remove, add, nFlags);
}
BOOL CWnd::ModifyStyleEx(DWORD remove, DWORD add, UINT nFlags) {
  return Modify(m_hWnd, GWL_EXSTYLE, remove, add, nFlags);
}
void CWnd::SetFont(CFont *pFont, BOOL bRedraw) {
  // Only the handle is passed, so the caller's font has to live as long as the window uses it.
  SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(pFont ? pFont->m_hObject : nullptr), bRedraw);
}
CFont *CWnd::GetFont() const {
  auto h = reinterpret_cast<HGDIOBJ>(::SendMessageW(m_hWnd, WM_GETFONT, 0, 0));
  if (!h) return nullptr;
  auto *self = const_cast<CWnd *>(this);
  // One wrapper per object is reused, so a later call changes what an earlier result refers to,
  // and the result ends with this object.
  if (!self->font_) self->font_ = new CFont;
  self->font_->m_hObject = h;  // borrowed: the window's owner deletes it
  return self->font_;
}
HICON CWnd::SetIcon(HICON hIcon, BOOL bBigIcon) {
  return reinterpret_cast<HICON>(
      SendMessage(WM_SETICON, bBigIcon ? ICON_BIG : ICON_SMALL, reinterpret_cast<LPARAM>(hIcon)));
}
UINT_PTR CWnd::SetTimer(UINT_PTR nIDEvent, UINT nElapse, TIMERPROC proc) {
  return ::SetTimer(m_hWnd, nIDEvent, nElapse, proc);
}
BOOL CWnd::KillTimer(UINT_PTR nIDEvent) { return ::KillTimer(m_hWnd, nIDEvent); }
CDC *CWnd::GetDC() { return CDC::FromHandle(::GetDC(m_hWnd)); }
int CWnd::ReleaseDC(CDC *pDC) {
  if (!pDC) return 0;
  int r = ::ReleaseDC(m_hWnd, pDC->m_hDC);
  // Ends the object that GetDC returned, so pDC must not be used after this call.
  CDC::DeleteTemporary(pDC);
  return r;
}
// Dropped files come with the shell's drag and drop, which this platform
// does not carry to windows yet.
void CWnd::DragAcceptFiles(BOOL) {}
