/*
 * Implements the MFC control classes as thin wrappers over window messages: nearly every method
 * packs its arguments into one message, sends it to the control's window and casts the result
 * back. The controls themselves hold the state, so a method needs a window that exists, made by
 * Create or attached to the object. Traffic the other way comes through OnChildNotify, where
 * owner-draw messages are turned into calls of DrawItem and MeasureItem. Tooltip methods share one
 * helper that describes a tool, so that adding, changing and deleting name it the same way.
 */
#include "platform/mfc/afxctrls.h"

#include <string>

namespace {

// SendMessageW returns only after the control has handled the message, so callers may pass
// pointers to their own local variables. w itself must not be null.
LRESULT Send(const CWnd *w, UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
  return ::SendMessageW(w->m_hWnd, message, wParam, lParam);
}

LPARAM Text(const WCHAR *s) { return reinterpret_cast<LPARAM>(s); }

// An item's text by its length message and its text message.
void ItemText(const CWnd *w, UINT lengthMessage, UINT textMessage, int index, CString &out) {
  // The first message asks for the length without the terminator; a negative result means there is
  // no such item, and the caller gets an empty string.
  LRESULT n = Send(w, lengthMessage, static_cast<WPARAM>(index));
  if (n < 0) {
    out = CString();
    return;
  }
  // One unit more for the terminator the control writes: a text of 3 units needs a buffer of 4.
  std::u16string text(static_cast<size_t>(n) + 1, u'\0');
  n = Send(w, textMessage, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text.data()));
  // Uses the length returned with the text, not the one asked for earlier, and treats a failure
  // here as empty.
  out = CString(text.data(), n < 0 ? 0 : static_cast<int>(n));
}

}  // namespace

// ---- CStatic -------------------------------------------------------------------------------

BOOL CStatic::Create(const WCHAR *lpszText, DWORD dwStyle, const RECT &rect, CWnd *pParentWnd, UINT nID) {
  return CWnd::Create(WC_STATIC, lpszText, dwStyle, rect, pParentWnd, nID);
}
HICON CStatic::SetIcon(HICON hIcon) {
  // The result is the icon shown before. The control does not destroy it, so that stays with the
  // caller.
  return reinterpret_cast<HICON>(Send(this, STM_SETICON, reinterpret_cast<WPARAM>(hIcon)));
}
HICON CStatic::GetIcon() const { return reinterpret_cast<HICON>(Send(this, STM_GETICON)); }

// ---- CButton -------------------------------------------------------------------------------

BOOL CButton::Create(const WCHAR *lpszCaption, DWORD dwStyle, const RECT &rect, CWnd *pParentWnd, UINT nID) {
  return CWnd::Create(WC_BUTTON, lpszCaption, dwStyle, rect, pParentWnd, nID);
}
int CButton::GetCheck() const { return static_cast<int>(Send(this, BM_GETCHECK)); }
void CButton::SetCheck(int nCheck) { Send(this, BM_SETCHECK, static_cast<WPARAM>(nCheck)); }
UINT CButton::GetState() const { return static_cast<UINT>(Send(this, BM_GETSTATE)); }
void CButton::SetState(BOOL bHighlight) { Send(this, BM_SETSTATE, static_cast<WPARAM>(bHighlight)); }
void CButton::SetButtonStyle(UINT nStyle, BOOL bRedraw) {
  Send(this, BM_SETSTYLE, nStyle, static_cast<LPARAM>(bRedraw));
}
// The low 16 bits of a window style belong to the control class; the high ones, such as WS_CHILD
// and WS_VISIBLE, are cut off.
UINT CButton::GetButtonStyle() const { return static_cast<UINT>(GetStyle() & 0xFFFF); }

// Lets an owner-drawn button paint itself: WM_DRAWITEM goes to the virtual DrawItem, and TRUE
// reports it as handled. Everything else is left to CWnd.
BOOL CButton::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT *pResult) {
  if (message != WM_DRAWITEM) return CWnd::OnChildNotify(message, wParam, lParam, pResult);
  DrawItem(reinterpret_cast<DRAWITEMSTRUCT *>(lParam));
  // pResult may be null when the sender wants no result.
  if (pResult) *pResult = TRUE;
  return TRUE;
}

// ---- CEdit ---------------------------------------------------------------------------------

BOOL CEdit::Create(DWORD dwStyle, const RECT &rect, CWnd *pParentWnd, UINT nID) {
  // An edit control starts empty: there is no caption parameter, so null is passed for the text.
  return CWnd::Create(WC_EDIT, nullptr, dwStyle, rect, pParentWnd, nID);
}
void CEdit::GetSel(int &nStartChar, int &nEndChar) const {
  // Both positions come packed in one value, 16 bits each: 0x00050002 means start 2 and end 5. The
  // end is the position after the last selected character.
  auto packed = static_cast<uintptr_t>(Send(this, EM_GETSEL));
  nStartChar = LOWORD(packed);
  nEndChar = HIWORD(packed);
}
// The last parameter is accepted but has no effect. By the Win32 convention, 0 and -1 select the
// whole text, and a start of -1 removes the selection.
void CEdit::SetSel(int nStartChar, int nEndChar, BOOL) {
  Send(this, EM_SETSEL, static_cast<WPARAM>(nStartChar), nEndChar);
}
BOOL CEdit::SetReadOnly(BOOL bReadOnly) {
  return static_cast<BOOL>(Send(this, EM_SETREADONLY, static_cast<WPARAM>(bReadOnly)));
}

// ---- CComboBox -----------------------------------------------------------------------------

BOOL CComboBox::Create(DWORD dwStyle, const RECT &rect, CWnd *pParentWnd, UINT nID) {
  return CWnd::Create(WC_COMBOBOX, nullptr, dwStyle, rect, pParentWnd, nID);
}
// Returns the index of the new item, which in a sorted box need not be the last, or a negative
// value on failure.
int CComboBox::AddString(const WCHAR *s) { return static_cast<int>(Send(this, CB_ADDSTRING, 0, Text(s))); }
// Index -1 appends. Unlike AddString, this does not sort even in a sorted box.
int CComboBox::InsertString(int nIndex, const WCHAR *s) {
  return static_cast<int>(Send(this, CB_INSERTSTRING, static_cast<WPARAM>(nIndex), Text(s)));
}
// Returns the number of items left, or a negative value for a bad index.
int CComboBox::DeleteString(UINT nIndex) { return static_cast<int>(Send(this, CB_DELETESTRING, nIndex)); }
void CComboBox::ResetContent() { Send(this, CB_RESETCONTENT); }
int CComboBox::GetCount() const { return static_cast<int>(Send(this, CB_GETCOUNT)); }
// Gives -1 when nothing is selected.
int CComboBox::GetCurSel() const { return static_cast<int>(Send(this, CB_GETCURSEL)); }
// Passing -1 clears the selection. That also returns -1, so the result does not tell it from an
// error.
int CComboBox::SetCurSel(int nSelect) {
  return static_cast<int>(Send(this, CB_SETCURSEL, static_cast<WPARAM>(nSelect)));
}
int CComboBox::GetLBTextLen(int nIndex) const {
  return static_cast<int>(Send(this, CB_GETLBTEXTLEN, static_cast<WPARAM>(nIndex)));
}
void CComboBox::GetLBText(int nIndex, CString &rString) const {
  ItemText(this, CB_GETLBTEXTLEN, CB_GETLBTEXT, nIndex, rString);
}
// An error comes back as -1 cast to DWORD_PTR, the same as an item whose data is -1.
DWORD_PTR CComboBox::GetItemData(int nIndex) const {
  return static_cast<DWORD_PTR>(Send(this, CB_GETITEMDATA, static_cast<WPARAM>(nIndex)));
}
int CComboBox::SetItemData(int nIndex, DWORD_PTR data) {
  return static_cast<int>(Send(this, CB_SETITEMDATA, static_cast<WPARAM>(nIndex), static_cast<LPARAM>(data)));
}
void CComboBox::ShowDropDown(BOOL bShowIt) { Send(this, CB_SHOWDROPDOWN, static_cast<WPARAM>(bShowIt)); }
BOOL CComboBox::GetDroppedState() const { return static_cast<BOOL>(Send(this, CB_GETDROPPEDSTATE)); }

// ---- CListBox ------------------------------------------------------------------------------

BOOL CListBox::Create(DWORD dwStyle, const RECT &rect, CWnd *pParentWnd, UINT nID) {
  return CWnd::Create(WC_LISTBOX, nullptr, dwStyle, rect, pParentWnd, nID);
}
// As in the combo box: the index of the new item, or a negative value on failure.
int CListBox::AddString(const WCHAR *s) { return static_cast<int>(Send(this, LB_ADDSTRING, 0, Text(s))); }
int CListBox::InsertString(int nIndex, const WCHAR *s) {
  return static_cast<int>(Send(this, LB_INSERTSTRING, static_cast<WPARAM>(nIndex), Text(s)));
}
int CListBox::DeleteString(UINT nIndex) { return static_cast<int>(Send(this, LB_DELETESTRING, nIndex)); }
void CListBox::ResetContent() { Send(this, LB_RESETCONTENT); }
int CListBox::GetCount() const { return static_cast<int>(Send(this, LB_GETCOUNT)); }
// Meant for single-selection lists, where -1 means nothing is selected.
int CListBox::GetCurSel() const { return static_cast<int>(Send(this, LB_GETCURSEL)); }
int CListBox::SetCurSel(int nSelect) {
  return static_cast<int>(Send(this, LB_SETCURSEL, static_cast<WPARAM>(nSelect)));
}
int CListBox::GetTextLen(int nIndex) const {
  return static_cast<int>(Send(this, LB_GETTEXTLEN, static_cast<WPARAM>(nIndex)));
}
void CListBox::GetText(int nIndex, CString &rString) const {
  ItemText(this, LB_GETTEXTLEN, LB_GETTEXT, nIndex, rString);
}
int CListBox::GetTopIndex() const { return static_cast<int>(Send(this, LB_GETTOPINDEX)); }
int CListBox::SetTopIndex(int nIndex) {
  return static_cast<int>(Send(this, LB_SETTOPINDEX, static_cast<WPARAM>(nIndex)));
}
// The control fills lpRect, in client coordinates of the list, before the call returns.
int CListBox::GetItemRect(int nIndex, RECT *lpRect) const {
  return static_cast<int>(
      Send(this, LB_GETITEMRECT, static_cast<WPARAM>(nIndex), reinterpret_cast<LPARAM>(lpRect)));
}
DWORD_PTR CListBox::GetItemData(int nIndex) const {
  return static_cast<DWORD_PTR>(Send(this, LB_GETITEMDATA, static_cast<WPARAM>(nIndex)));
}
int CListBox::SetItemData(int nIndex, DWORD_PTR data) {
  return static_cast<int>(Send(this, LB_SETITEMDATA, static_cast<WPARAM>(nIndex), static_cast<LPARAM>(data)));
}
// The index matters only for lists whose items vary in height; otherwise it should be 0 and the
// height applies to all items.
int CListBox::SetItemHeight(int nIndex, UINT cy) {
  return static_cast<int>(Send(this, LB_SETITEMHEIGHT, static_cast<WPARAM>(nIndex), static_cast<LPARAM>(cy)));
}
int CListBox::GetItemHeight(int nIndex) const {
  return static_cast<int>(Send(this, LB_GETITEMHEIGHT, static_cast<WPARAM>(nIndex)));
}

// Serves owner-drawn lists: the structure in lParam goes to DrawItem or, for WM_MEASUREITEM, to
// MeasureItem, which writes the item size back into it for the control to read.
BOOL CListBox::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT *pResult) {
  if (message == WM_DRAWITEM) {
    DrawItem(reinterpret_cast<DRAWITEMSTRUCT *>(lParam));
  } else if (message == WM_MEASUREITEM) {
    MeasureItem(reinterpret_cast<MEASUREITEMSTRUCT *>(lParam));
  } else {
    return CWnd::OnChildNotify(message, wParam, lParam, pResult);
  }
  if (pResult) *pResult = TRUE;
  return TRUE;
}

// ---- CCheckListBox -------------------------------------------------------------------------

BOOL CCheckListBox::Create(DWORD dwStyle, const RECT &rect, CWnd *pParentWnd, UINT nID) {
  return CWnd::Create(WC_CHECKLISTBOX, nullptr, dwStyle, rect, pParentWnd, nID);
}
// Switches the check boxes on when this object is attached to an existing window, such as a list
// made from a dialog template. Without a window there is nothing to send to.
void CCheckListBox::PreSubclassWindow() {
  if (m_hWnd) Send(this, CLB_ENABLECHECKS, TRUE);
}
int CCheckListBox::GetCheck(int nIndex) const {
  return static_cast<int>(Send(this, CLB_GETCHECK, static_cast<WPARAM>(nIndex)));
}
void CCheckListBox::SetCheck(int nIndex, int nCheck) {
  Send(this, CLB_SETCHECK, static_cast<WPARAM>(nIndex), nCheck);
}
// Undoes what CListBox does for owner-draw messages: FALSE leaves them unhandled, so neither
// DrawItem nor MeasureItem is called from here. Other messages go straight to CWnd, as they would
// through CListBox.
BOOL CCheckListBox::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT *pResult) {
  if (message == WM_DRAWITEM || message == WM_MEASUREITEM) return FALSE;
  return CWnd::OnChildNotify(message, wParam, lParam, pResult);
}

// ---- CSliderCtrl ---------------------------------------------------------------------------

BOOL CSliderCtrl::Create(DWORD dwStyle, const RECT &rect, CWnd *pParentWnd, UINT nID) {
  return CWnd::Create(TRACKBAR_CLASS, nullptr, dwStyle, rect, pParentWnd, nID);
}
int CSliderCtrl::GetPos() const { return static_cast<int>(Send(this, TBM_GETPOS)); }
// TRUE asks the slider to redraw itself at the new position.
void CSliderCtrl::SetPos(int nPos) { Send(this, TBM_SETPOS, TRUE, nPos); }
int CSliderCtrl::GetRangeMin() const { return static_cast<int>(Send(this, TBM_GETRANGEMIN)); }
int CSliderCtrl::GetRangeMax() const { return static_cast<int>(Send(this, TBM_GETRANGEMAX)); }
void CSliderCtrl::GetRange(int &nMin, int &nMax) const {
  nMin = GetRangeMin();
  nMax = GetRangeMax();
}
void CSliderCtrl::SetRange(int nMin, int nMax, BOOL bRedraw) {
  // Both bounds travel in one LPARAM, so each must fit in 16 bits: 0 and 100 become 0x00640000.
  Send(this, TBM_SETRANGE, static_cast<WPARAM>(bRedraw), MAKELPARAM(nMin, nMax));
}
// Like SetLineSize, returns the previous setting.
int CSliderCtrl::SetPageSize(int nSize) { return static_cast<int>(Send(this, TBM_SETPAGESIZE, 0, nSize)); }
int CSliderCtrl::SetLineSize(int nSize) { return static_cast<int>(Send(this, TBM_SETLINESIZE, 0, nSize)); }

// ---- CToolTipCtrl --------------------------------------------------------------------------

BOOL CToolTipCtrl::Create(CWnd *pParentWnd, DWORD dwStyle) {
  // Created with no size or position, because a tooltip places and sizes itself whenever it is
  // shown. AfxSafeHwnd allows a null parent.
  return CreateEx(0, TOOLTIPS_CLASS, nullptr, WS_POPUP | dwStyle, 0, 0, 0, 0, AfxSafeHwnd(pParentWnd),
                  nullptr);
}

// Describes a tool in one of two ways. The control finds a tool again by hwnd and uId together, so
// every method that names one has to build the pair here.
TTTOOLINFOW CToolTipCtrl::Info(CWnd *pWnd, UINT_PTR nIDTool, const WCHAR *text, const RECT *rect) const {
  TTTOOLINFOW ti{};
  ti.cbSize = sizeof(ti);
  // The structure's text field is not const because it also serves for reading text back; the
  // messages sent in this file only pass text in.
  ti.lpszText = const_cast<WCHAR *>(text);
  if (nIDTool == 0 && !rect) {
    // The whole window: the tool is named by its handle, its parent owns it.
    ti.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    // A top-level window has no parent and stands in as its own owner.
    ti.hwnd = ::GetParent(AfxSafeHwnd(pWnd)) ? ::GetParent(AfxSafeHwnd(pWnd)) : AfxSafeHwnd(pWnd);
    ti.uId = reinterpret_cast<UINT_PTR>(AfxSafeHwnd(pWnd));
  } else {
    // TTF_SUBCLASS makes the tooltip watch the window's mouse messages itself, so these tools work
    // without RelayEvent.
    ti.uFlags = TTF_SUBCLASS;
    ti.hwnd = AfxSafeHwnd(pWnd);
    ti.uId = nIDTool;
    if (rect) ti.rect = *rect;
  }
  return ti;
}

BOOL CToolTipCtrl::AddTool(CWnd *pWnd, const WCHAR *lpszText, const RECT *lpRectTool, UINT_PTR nIDTool) {
  // A tool needs a window to belong to, so null is refused before anything is sent.
  if (!pWnd) return FALSE;
  TTTOOLINFOW ti = Info(pWnd, nIDTool, lpszText, lpRectTool);
  return static_cast<BOOL>(Send(this, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&ti)));
}
void CToolTipCtrl::DelTool(CWnd *pWnd, UINT_PTR nIDTool) {
  // Text and rectangle are not needed to find a tool. An nIDTool of 0 means the whole window, any
  // other value the tool with that number in pWnd.
  TTTOOLINFOW ti = Info(pWnd, nIDTool, nullptr, nullptr);
  Send(this, TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&ti));
}
void CToolTipCtrl::UpdateTipText(const WCHAR *lpszText, CWnd *pWnd, UINT_PTR nIDTool) {
  TTTOOLINFOW ti = Info(pWnd, nIDTool, lpszText, nullptr);
  Send(this, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&ti));
}
void CToolTipCtrl::Activate(BOOL bActivate) { Send(this, TTM_ACTIVATE, static_cast<WPARAM>(bActivate)); }
// A wParam of 0 is TTDT_AUTOMATIC: the one value, in milliseconds, sets the initial, autopop and
// reshow delays in proportion.
void CToolTipCtrl::SetDelayTime(UINT nDelay) { Send(this, TTM_SETDELAYTIME, 0, static_cast<LPARAM>(nDelay)); }
// Setting a width also lets long tips break into several lines; -1 removes the limit. Returns the
// previous width.
int CToolTipCtrl::SetMaxTipWidth(int iWidth) {
  return static_cast<int>(Send(this, TTM_SETMAXTIPWIDTH, 0, iWidth));
}
// Needed only for tools added without TTF_SUBCLASS; the message is read during the call.
void CToolTipCtrl::RelayEvent(MSG *lpMsg) { Send(this, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(lpMsg)); }
void CToolTipCtrl::Pop() { Send(this, TTM_POP); }
int CToolTipCtrl::GetToolCount() const { return static_cast<int>(Send(this, TTM_GETTOOLCOUNT)); }
