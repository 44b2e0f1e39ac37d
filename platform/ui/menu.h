// Menus: handles to menu objects that every copy of the window layer can
// use, and popups shown on Qt menus. A menu lives until DestroyMenu (which
// takes its submenus with it); a window's system menu lives as long as its
// window. Stale or foreign handles fail with ERROR_INVALID_MENU_HANDLE and
// are never dereferenced. Menus, like windows, belong to the UI thread.
#pragma once

#include <cstddef>

#include "platform/resource_formats.h"
#include "platform/ui/gdi.h"
#include "platform/ui/hwnd.h"

constexpr DWORD ERROR_INVALID_MENU_HANDLE = 1401;
constexpr DWORD ERROR_MENU_ITEM_NOT_FOUND = 1456;
constexpr DWORD ERROR_POPUP_ALREADY_ACTIVE = 1446;

// Item flags of AppendMenuW and ModifyMenuW, and the states they report.
constexpr UINT MF_STRING = 0x0000;
constexpr UINT MF_BYCOMMAND = 0x0000;
constexpr UINT MF_ENABLED = 0x0000;
constexpr UINT MF_UNCHECKED = 0x0000;
constexpr UINT MF_GRAYED = 0x0001;
constexpr UINT MF_DISABLED = 0x0002;
constexpr UINT MF_BITMAP = 0x0004;
constexpr UINT MF_CHECKED = 0x0008;
constexpr UINT MF_POPUP = 0x0010;
constexpr UINT MF_MENUBARBREAK = 0x0020;
constexpr UINT MF_MENUBREAK = 0x0040;
constexpr UINT MF_HILITE = 0x0080;
constexpr UINT MF_OWNERDRAW = 0x0100;
constexpr UINT MF_BYPOSITION = 0x0400;
constexpr UINT MF_SEPARATOR = 0x0800;
constexpr UINT MF_DEFAULT = 0x1000;
constexpr UINT MF_SYSMENU = 0x2000;
constexpr UINT MF_MOUSESELECT = 0x8000;

// MENUITEMINFOW masks.
constexpr UINT MIIM_STATE = 0x0001;
constexpr UINT MIIM_ID = 0x0002;
constexpr UINT MIIM_SUBMENU = 0x0004;
constexpr UINT MIIM_CHECKMARKS = 0x0008;
constexpr UINT MIIM_TYPE = 0x0010;
constexpr UINT MIIM_DATA = 0x0020;
constexpr UINT MIIM_STRING = 0x0040;
constexpr UINT MIIM_BITMAP = 0x0080;
constexpr UINT MIIM_FTYPE = 0x0100;

struct MENUITEMINFOW {
  UINT cbSize;
  UINT fMask;
  UINT fType;   // MFT_* (platform/resource_formats.h)
  UINT fState;  // MFS_*
  UINT wID;
  HMENU hSubMenu;
  HBITMAP hbmpChecked;
  HBITMAP hbmpUnchecked;
  ULONG_PTR dwItemData;
  WCHAR *dwTypeData;
  UINT cch;
  HBITMAP hbmpItem;
};

// GetMenuDefaultItem flags.
constexpr UINT GMDI_USEDISABLED = 0x0001;
constexpr UINT GMDI_GOINTOPOPUPS = 0x0002;

HMENU CreateMenu();
HMENU CreatePopupMenu();
BOOL DestroyMenu(HMENU menu);
BOOL IsMenu(HMENU menu);
// A MENUEX template (platform/resource_formats.h) of `size` bytes. A
// template that does not fit its bytes gives null with
// ERROR_RESOURCE_DATA_NOT_FOUND; nothing past them is read.
HMENU LoadMenuIndirectW(const void *menuTemplate, size_t size);

// `item` is the command id, or with MF_POPUP the submenu's handle. A popup
// given to ModifyMenuW without a text keeps the item's text.
BOOL AppendMenuW(HMENU menu, UINT flags, UINT_PTR item, const WCHAR *text);
BOOL InsertMenuItemW(HMENU menu, UINT item, BOOL byPosition, const MENUITEMINFOW *info);
BOOL ModifyMenuW(HMENU menu, UINT position, UINT flags, UINT_PTR item, const WCHAR *text);
// The previous MF_CHECKED / MF_GRAYED|MF_DISABLED state, or (DWORD)-1 when
// there is no such item. By command, submenus are searched too.
DWORD CheckMenuItem(HMENU menu, UINT item, UINT flags);
BOOL EnableMenuItem(HMENU menu, UINT item, UINT flags);
int GetMenuItemCount(HMENU menu);  // -1 for a bad handle
// (UINT)-1 for a popup item or a position past the end.
UINT GetMenuItemID(HMENU menu, int position);
HMENU GetSubMenu(HMENU menu, int position);
// The text with its "&" and tab; null buffer: its length.
int GetMenuStringW(HMENU menu, UINT item, WCHAR *buffer, int size, UINT flags);
// The default item's id (or position), (UINT)-1 when there is none.
UINT GetMenuDefaultItem(HMENU menu, UINT byPosition, UINT flags);

// The window's own system menu (top-level windows only): Restore, Move,
// Size, Minimize, Maximize, a separator and Close, then what is appended.
// `revert` drops the window's copy and returns null.
HMENU GetSystemMenu(HWND window, BOOL revert);

// TrackPopupMenuEx flags.
constexpr UINT TPM_LEFTBUTTON = 0x0000;
constexpr UINT TPM_RIGHTBUTTON = 0x0002;
constexpr UINT TPM_LEFTALIGN = 0x0000;
constexpr UINT TPM_CENTERALIGN = 0x0004;
constexpr UINT TPM_RIGHTALIGN = 0x0008;
constexpr UINT TPM_TOPALIGN = 0x0000;
constexpr UINT TPM_VCENTERALIGN = 0x0010;
constexpr UINT TPM_BOTTOMALIGN = 0x0020;
constexpr UINT TPM_HORIZONTAL = 0x0000;
constexpr UINT TPM_VERTICAL = 0x0040;
constexpr UINT TPM_NONOTIFY = 0x0080;
constexpr UINT TPM_RETURNCMD = 0x0100;
constexpr UINT TPM_HORPOSANIMATION = 0x0400;
constexpr UINT TPM_HORNEGANIMATION = 0x0800;
constexpr UINT TPM_VERPOSANIMATION = 0x1000;  // accepted; popups are not animated
constexpr UINT TPM_VERNEGANIMATION = 0x2000;
constexpr UINT TPM_NOANIMATION = 0x4000;

struct TPMPARAMS {
  UINT cbSize;
  RECT rcExclude;  // screen coordinates, kept clear of the popup
};

// Menu messages to the owner.
constexpr UINT WM_INITMENU = 0x0116;
constexpr UINT WM_INITMENUPOPUP = 0x0117;
constexpr UINT WM_MENUSELECT = 0x011F;
constexpr UINT WM_ENTERIDLE = 0x0121;
constexpr UINT WM_CANCELMODE = 0x001F;
constexpr WPARAM MSGF_MENU = 2;

// Shows the popup at the screen point and runs its loop: WM_INITMENUPOPUP
// (popup, MAKELPARAM(position, system menu)) before each popup shows,
// WM_MENUSELECT (MAKEWPARAM(id or position, MF_* flags), menu) as the
// selection moves and (MAKEWPARAM(0, 0xFFFF), 0) when the menu closes,
// WM_ENTERIDLE (MSGF_MENU, popup window) while it waits. With
// TPM_RETURNCMD the chosen id (0 for none); otherwise TRUE and the choice is
// posted to the owner as WM_COMMAND (WM_SYSCOMMAND for its system menu).
// Without TPM_RIGHTBUTTON the right button chooses nothing.
BOOL TrackPopupMenuEx(HMENU menu, UINT flags, int x, int y, HWND owner, const TPMPARAMS *params);
// Closes the popup that is open (FALSE when none is).
BOOL EndMenu();
