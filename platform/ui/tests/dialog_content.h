// What the dialog tests and their helper put into the test dialogs.
#pragma once

#include "platform/ui/dialog.h"
#include "platform/ui/propsheet.h"

namespace dialog_test {

// Items of the controls of template 100.
inline void FillControls(HWND d) {
  // Items go in before any selection or check, because those messages address items by index.
  for (const WCHAR *t : {u"Slovenščina", u"English", u"Deutsch"})
    SendDlgItemMessageW(d, 16, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(t));
  // Indexes count from 0, so 2 is the last of the three.
  SendDlgItemMessageW(d, 16, CB_SETCURSEL, 2, 0);
  for (const WCHAR *t : {u"Rimska števila", u"Datumi", u"Ure", u"Telefonske številke"})
    SendDlgItemMessageW(d, 17, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(t));
  SendDlgItemMessageW(d, 17, LB_SETCURSEL, 1, 0);
  for (const WCHAR *t : {u"Beri datume", u"Beri ure", u"Črkuj okrajšave"})
    SendDlgItemMessageW(d, 18, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(t));
  // Items 0 and 2 are checked and 1 is not, so both states can be seen.
  SendDlgItemMessageW(d, 18, CLB_SETCHECK, 0, 1);
  SendDlgItemMessageW(d, 18, CLB_SETCHECK, 2, 1);
  SetDlgItemTextW(d, 19,
                  u"Datume naj program prebere kot dan mesec leto (na primer »sedemnajstega šestega«).");
  SetDlgItemTextW(d, 12, u"Oratel");
  // The range comes first because a position is held within the current range. MAKELPARAM takes
  // the minimum, then the maximum.
  SendDlgItemMessageW(d, 20, TBM_SETRANGE, TRUE, MAKELPARAM(0, 10));
  SendDlgItemMessageW(d, 20, TBM_SETPOS, TRUE, 3);
  for (const WCHAR *t : {u"Prvi", u"Drugi"}) {
    // The text field is not const because the same structure also serves for reading a tab's text
    // back, hence the cast.
    TCITEMW item{TCIF_TEXT, 0, 0, const_cast<WCHAR *>(t), 0, -1, 0};
    SendDlgItemMessageW(d, 21, TCM_INSERTITEMW, 9, reinterpret_cast<LPARAM>(&item));
  }
  // Checks 14 and clears the rest of 14 to 15. The keyboard tests count on it: Tab enters the
  // group at its checked button.
  CheckRadioButton(d, 14, 15, 14);
}

// Paints the owner-drawn controls: list items as text on a ground that
// shows selection, the button as a framed label.
inline bool DrawItem(const DRAWITEMSTRUCT *di) {
  // A copy, so that moving the text below leaves the focus rectangle at the full item.
  RECT r = di->rcItem;
  bool selected = di->itemState & ODS_SELECTED;
  FillRect(di->hDC, &r, GetSysColorBrush(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
  SetBkMode(di->hDC, TRANSPARENT);
  SetTextColor(di->hDC, GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
  WCHAR text[128] = {};
  if (di->CtlType == ODT_LISTBOX) {
    // LB_GETTEXT is given no buffer size, so list texts have to fit 128 characters with their
    // terminator.
    SendMessageW(di->hwndItem, LB_GETTEXT, di->itemID, reinterpret_cast<LPARAM>(text));
  } else {
    GetWindowTextW(di->hwndItem, text, 128);
    // Covers the list colours filled above with the button's own ground.
    FillRect(di->hDC, &r, GetSysColorBrush(selected ? COLOR_3DSHADOW : COLOR_INFOBK));
    FrameRect(di->hDC, &r, GetSysColorBrush(COLOR_WINDOWFRAME));
  }
  // The control's font is selected only for the text; the old one is put back because the device
  // context belongs to the sender of WM_DRAWITEM.
  HGDIOBJ old =
      SelectObject(di->hDC, reinterpret_cast<HGDIOBJ>(SendMessageW(di->hwndItem, WM_GETFONT, 0, 0)));
  r.left += 3;
  DrawTextW(di->hDC, text, -1, &r, DT_SINGLELINE | DT_VCENTER | (di->CtlType == ODT_BUTTON ? DT_CENTER : 0));
  SelectObject(di->hDC, old);
  if (di->itemState & ODS_FOCUS) DrawFocusRect(di->hDC, &di->rcItem);
  return true;
}

}  // namespace dialog_test
