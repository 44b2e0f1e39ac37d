// Menus as C++ objects over the window layer's menu handles. An object
// owns its menu until Detach; FromHandle gives the attached object, else a
// temporary one that lives until the next idle time.
#pragma once

#include "platform/mfc/afxtypes.h"
#include "platform/mfc/cstring.h"
#include "platform/ui/menu.h"

class CWnd;

class CMenu {
 public:
  CMenu() = default;
  virtual ~CMenu();
  CMenu(const CMenu &) = delete;
  CMenu &operator=(const CMenu &) = delete;

  HMENU m_hMenu = nullptr;
  HMENU GetSafeHmenu() const { return m_hMenu; }
  operator HMENU() const { return m_hMenu; }  // NOLINT

  static CMenu *FromHandle(HMENU hMenu);
  static CMenu *FromHandlePermanent(HMENU hMenu);
  // Frees the temporary objects (at idle time, with the windows').
  static void DeleteTempMap();
  BOOL Attach(HMENU hMenu);
  HMENU Detach();

  BOOL CreateMenu();
  BOOL CreatePopupMenu();
  // A MENUEX template of the resource module in use.
  BOOL LoadMenu(UINT nIDResource);
  BOOL LoadMenu(const WCHAR *lpszResourceName);
  BOOL DestroyMenu();

  BOOL AppendMenu(UINT nFlags, UINT_PTR nIDNewItem = 0, const WCHAR *lpszNewItem = nullptr);
  BOOL ModifyMenu(UINT nPosition, UINT nFlags, UINT_PTR nIDNewItem = 0, const WCHAR *lpszNewItem = nullptr);
  UINT CheckMenuItem(UINT nIDCheckItem, UINT nCheck);
  UINT EnableMenuItem(UINT nIDEnableItem, UINT nEnable);
  int GetMenuItemCount() const;
  UINT GetMenuItemID(int nPos) const;
  int GetMenuString(UINT nIDItem, CString &rString, UINT nFlags) const;
  CMenu *GetSubMenu(int nPos) const;
  BOOL TrackPopupMenu(UINT nFlags, int x, int y, CWnd *pWnd, const RECT *lpRect = nullptr);
  BOOL TrackPopupMenuEx(UINT fuFlags, int x, int y, CWnd *pWnd, const TPMPARAMS *lptpm);

 private:
  bool temporary_ = false;
};
