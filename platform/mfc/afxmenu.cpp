/*
 * Ties menu handles to CMenu objects through two shared maps, one of attached objects and one of
 * temporary wrappers made on demand. Creating and loading both end in Attach, which records the
 * owner; Detach takes the record back, and DestroyMenu detaches before it destroys. FromHandle
 * asks the permanent map first, so a handle with an attached object leads to that object.
 */
#include "platform/mfc/afxmenu.h"

#include <memory>
#include <string>
#include <unordered_map>

#include "platform/mfc/winapp.h"
#include "platform/mfc/wnd.h"
#include "platform/resources.h"

namespace {

std::unordered_map<HMENU, CMenu *> &Permanent() {
  static std::unordered_map<HMENU, CMenu *> map;
  return map;
}

std::unordered_map<HMENU, std::unique_ptr<CMenu>> &Temporary() {
  static std::unordered_map<HMENU, std::unique_ptr<CMenu>> map;
  return map;
}

}  // namespace

CMenu::~CMenu() {
  // A temporary object only borrows its handle: clearing the temporary map must leave the menus
  // themselves alive.
  if (temporary_) return;
  DestroyMenu();
}

CMenu *CMenu::FromHandlePermanent(HMENU hMenu) {
  auto it = Permanent().find(hMenu);
  return it == Permanent().end() ? nullptr : it->second;
}

CMenu *CMenu::FromHandle(HMENU hMenu) {
  if (!hMenu) return nullptr;
  if (CMenu *m = FromHandlePermanent(hMenu)) return m;
  // Indexing makes an empty slot for a new handle, so one lookup both finds and inserts. The map
  // owns the object: callers must not delete the pointer or keep it past DeleteTempMap.
  auto &slot = Temporary()[hMenu];
  if (!slot) {
    slot = std::make_unique<CMenu>();
    slot->m_hMenu = hMenu;
    slot->temporary_ = true;
  }
  return slot.get();
}

void CMenu::DeleteTempMap() { Temporary().clear(); }

BOOL CMenu::Attach(HMENU hMenu) {
  // A null handle, which is how a failed creation call arrives here, is refused, and so are an
  // object that already has a menu and a handle that already has an owner.
  if (!hMenu || m_hMenu || FromHandlePermanent(hMenu)) return FALSE;
  // Ends the temporary object for this handle, so pointers FromHandle gave for it earlier are dead
  // from here on.
  Temporary().erase(hMenu);
  Permanent()[hMenu] = this;
  m_hMenu = hMenu;
  return TRUE;
}

HMENU CMenu::Detach() {
  HMENU h = m_hMenu;
  if (h && !temporary_) Permanent().erase(h);
  m_hMenu = nullptr;
  return h;
}

BOOL CMenu::CreateMenu() { return Attach(::CreateMenu()); }
BOOL CMenu::CreatePopupMenu() { return Attach(::CreatePopupMenu()); }

BOOL CMenu::LoadMenu(const WCHAR *lpszResourceName) {
  HINSTANCE module = AfxGetResourceHandle();
  HRSRC found = FindResourceW(module, lpszResourceName, RT_MENU);
  if (!found) return FALSE;
  const void *data = LockResource(LoadResource(module, found));
  if (!data) return FALSE;
  return Attach(LoadMenuIndirectW(data, SizeofResource(module, found)));
}

BOOL CMenu::LoadMenu(UINT nIDResource) { return LoadMenu(MAKEINTRESOURCEW(nIDResource)); }

BOOL CMenu::DestroyMenu() {
  if (!m_hMenu) return FALSE;
  // Detaching first removes the map entry and clears m_hMenu, so the destructor finds nothing left
  // to destroy.
  return ::DestroyMenu(Detach());
}

BOOL CMenu::AppendMenu(UINT nFlags, UINT_PTR nIDNewItem, const WCHAR *lpszNewItem) {
  return AppendMenuW(m_hMenu, nFlags, nIDNewItem, lpszNewItem);
}

BOOL CMenu::ModifyMenu(UINT nPosition, UINT nFlags, UINT_PTR nIDNewItem, const WCHAR *lpszNewItem) {
  return ModifyMenuW(m_hMenu, nPosition, nFlags, nIDNewItem, lpszNewItem);
}

UINT CMenu::CheckMenuItem(UINT nIDCheckItem, UINT nCheck) {
  return ::CheckMenuItem(m_hMenu, nIDCheckItem, nCheck);
}

UINT CMenu::EnableMenuItem(UINT nIDEnableItem, UINT nEnable) {
  return static_cast<UINT>(::EnableMenuItem(m_hMenu, nIDEnableItem, nEnable));
}

int CMenu::GetMenuItemCount() const { return ::GetMenuItemCount(m_hMenu); }
UINT CMenu::GetMenuItemID(int nPos) const { return ::GetMenuItemID(m_hMenu, nPos); }

int CMenu::GetMenuString(UINT nIDItem, CString &rString, UINT nFlags) const {
  // Asks for the length alone first. A text of 4 units then gets a buffer of 5, as the second call
  // also writes the terminating zero.
  int n = GetMenuStringW(m_hMenu, nIDItem, nullptr, 0, nFlags);
  if (n <= 0) {
    rString = CString();
    return 0;
  }
  std::u16string text(static_cast<size_t>(n) + 1, u'\0');
  n = GetMenuStringW(m_hMenu, nIDItem, text.data(), n + 1, nFlags);
  rString = CString(text.data(), n);
  return n;
}

CMenu *CMenu::GetSubMenu(int nPos) const { return FromHandle(::GetSubMenu(m_hMenu, nPos)); }

// The rectangle is ignored, as the system's own call ignores it.
BOOL CMenu::TrackPopupMenu(UINT nFlags, int x, int y, CWnd *pWnd, const RECT *) {
  return ::TrackPopupMenuEx(m_hMenu, nFlags, x, y, AfxSafeHwnd(pWnd), nullptr);
}

BOOL CMenu::TrackPopupMenuEx(UINT fuFlags, int x, int y, CWnd *pWnd, const TPMPARAMS *lptpm) {
  return ::TrackPopupMenuEx(m_hMenu, fuFlags, x, y, AfxSafeHwnd(pWnd), lptpm);
}
