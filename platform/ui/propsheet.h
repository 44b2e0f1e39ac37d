// Property sheets: a dialog with a tab control and a page a tab, each page
// made from its own template when it is first shown; or a wizard, a page at
// a time with Back, Next and Finish.
#pragma once

#include "platform/ui/dialog.h"

constexpr DWORD PSP_DEFAULT = 0x0000;
constexpr DWORD PSP_DLGINDIRECT = 0x0001;
constexpr DWORD PSP_USETITLE = 0x0008;

struct PROPSHEETPAGEW {
  DWORD dwSize;
  DWORD dwFlags;
  HINSTANCE hInstance;
  const WCHAR *pszTemplate;      // a resource name of hInstance
  const DLGTEMPLATE *pResource;  // with PSP_DLGINDIRECT
  size_t resourceSize;           // the size of pResource's template
  const WCHAR *pszTitle;         // with PSP_USETITLE; else the template's caption
  DLGPROC pfnDlgProc;
  LPARAM lParam;
};

constexpr DWORD PSH_DEFAULT = 0x00000000;
constexpr DWORD PSH_PROPSHEETPAGE = 0x00000008;
constexpr DWORD PSH_WIZARD = 0x00000020;
constexpr DWORD PSH_NOAPPLYNOW = 0x00000080;
constexpr DWORD PSH_USECALLBACK = 0x00000100;
constexpr DWORD PSH_HASHELP = 0x00000200;
constexpr DWORD PSH_MODELESS = 0x00000400;
constexpr DWORD PSH_AEROWIZARD = 0x00004000;
constexpr DWORD PSH_WIZARD97 = 0x01000000;

// Called with PSCB_PRECREATE and a writable copy of the sheet's own
// template (the DLGTEMPLATEEX layout, its size exactly what it holds)
// before the sheet is made, and with PSCB_INITIALIZED once it is.
using PFNPROPSHEETCALLBACK = int (*)(HWND sheet, UINT message, LPARAM lParam);
constexpr UINT PSCB_INITIALIZED = 1;
constexpr UINT PSCB_PRECREATE = 2;

struct PROPSHEETHEADERW {
  DWORD dwSize;
  DWORD dwFlags;
  HWND hwndParent;
  HINSTANCE hInstance;
  const WCHAR *pszCaption;
  UINT nPages;
  UINT nStartPage;
  const PROPSHEETPAGEW *ppsp;
  PFNPROPSHEETCALLBACK pfnCallback;
};

// The standard buttons' ids.
constexpr int IDC_APPLYNOW = 12321;
constexpr int IDC_BACK = 12323;
constexpr int IDC_NEXT = 12324;
constexpr int IDC_FINISH = 12325;

// Notifications to a page (WM_NOTIFY, PSHNOTIFY); a page answers through
// DWLP_MSGRESULT.
struct PSHNOTIFY {
  NMHDR hdr;
  LPARAM lParam;  // PSN_APPLY: TRUE when OK was pressed
};
constexpr UINT PSN_SETACTIVE = static_cast<UINT>(-200);
constexpr UINT PSN_KILLACTIVE = static_cast<UINT>(-201);  // TRUE keeps the page
constexpr UINT PSN_APPLY = static_cast<UINT>(-202);
constexpr UINT PSN_RESET = static_cast<UINT>(-203);
constexpr UINT PSN_HELP = static_cast<UINT>(-205);
constexpr UINT PSN_WIZBACK = static_cast<UINT>(-206);    // -1 stays
constexpr UINT PSN_WIZNEXT = static_cast<UINT>(-207);    // -1 stays
constexpr UINT PSN_WIZFINISH = static_cast<UINT>(-208);  // non-zero stays
constexpr LRESULT PSNRET_NOERROR = 0;
constexpr LRESULT PSNRET_INVALID = 1;
constexpr LRESULT PSNRET_INVALID_NOCHANGEPAGE = 2;

// Messages to the sheet.
constexpr UINT PSM_SETCURSEL = 0x0400 + 101;
constexpr UINT PSM_CHANGED = 0x0400 + 104;    // wParam the page
constexpr UINT PSM_UNCHANGED = 0x0400 + 109;  // wParam the page
constexpr UINT PSM_SETWIZBUTTONS = 0x0400 + 112;
constexpr UINT PSM_PRESSBUTTON = 0x0400 + 113;
constexpr UINT PSM_GETTABCONTROL = 0x0400 + 116;
constexpr UINT PSM_GETCURRENTPAGEHWND = 0x0400 + 118;
constexpr UINT PSM_SETTITLEW = 0x0400 + 120;
constexpr UINT PSM_SETBUTTONTEXT = 0x0400 + 123;  // wParam a PSWIZB_ flag, lParam the text
constexpr DWORD PSWIZB_BACK = 0x1;
constexpr DWORD PSWIZB_NEXT = 0x2;
constexpr DWORD PSWIZB_FINISH = 0x4;
constexpr DWORD PSWIZB_DISABLEDFINISH = 0x8;
constexpr DWORD PSWIZB_CANCEL = 0x10;
constexpr int PSBTN_BACK = 0;
constexpr int PSBTN_NEXT = 1;
constexpr int PSBTN_FINISH = 2;
constexpr int PSBTN_OK = 3;
constexpr int PSBTN_APPLYNOW = 4;
constexpr int PSBTN_CANCEL = 5;
constexpr int PSBTN_HELP = 6;

// Modal: 1 after OK or Finish, 0 after Cancel, -1 when it could not be
// made. Modeless (PSH_MODELESS): the sheet's window.
INT_PTR PropertySheetW(const PROPSHEETHEADERW *header);
