// The standard controls as C++ objects: thin calls over the controls'
// messages. Owner-drawn buttons and list boxes draw through DrawItem,
// which the parent's WM_DRAWITEM reaches by reflection.
#pragma once

#include <cstdint>

#include "platform/mfc/wnd.h"

using DWORD_PTR = uintptr_t;

class CStatic : public CWnd {
 public:
  BOOL Create(const WCHAR *lpszText, DWORD dwStyle, const RECT &rect, CWnd *pParentWnd, UINT nID = 0xFFFF);
  HICON SetIcon(HICON hIcon);
  HICON GetIcon() const;
};

class CButton : public CWnd {
 public:
  BOOL Create(const WCHAR *lpszCaption, DWORD dwStyle, const RECT &rect, CWnd *pParentWnd, UINT nID);
  int GetCheck() const;
  void SetCheck(int nCheck);
  UINT GetState() const;
  void SetState(BOOL bHighlight);
  void SetButtonStyle(UINT nStyle, BOOL bRedraw = TRUE);
  UINT GetButtonStyle() const;
  // An owner-drawn button's look; the default draws nothing.
  virtual void DrawItem(DRAWITEMSTRUCT *) {}

 protected:
  BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT *pResult) override;
};

class CEdit : public CWnd {
 public:
  BOOL Create(DWORD dwStyle, const RECT &rect, CWnd *pParentWnd, UINT nID);
  void GetSel(int &nStartChar, int &nEndChar) const;
  void SetSel(int nStartChar, int nEndChar, BOOL bNoScroll = FALSE);
  BOOL SetReadOnly(BOOL bReadOnly = TRUE);
};

class CComboBox : public CWnd {
 public:
  BOOL Create(DWORD dwStyle, const RECT &rect, CWnd *pParentWnd, UINT nID);
  int AddString(const WCHAR *lpszString);
  int InsertString(int nIndex, const WCHAR *lpszString);
  int DeleteString(UINT nIndex);
  void ResetContent();
  int GetCount() const;
  int GetCurSel() const;
  int SetCurSel(int nSelect);
  int GetLBTextLen(int nIndex) const;
  void GetLBText(int nIndex, CString &rString) const;
  DWORD_PTR GetItemData(int nIndex) const;
  int SetItemData(int nIndex, DWORD_PTR dwItemData);
  void ShowDropDown(BOOL bShowIt = TRUE);
  BOOL GetDroppedState() const;
};

class CListBox : public CWnd {
 public:
  BOOL Create(DWORD dwStyle, const RECT &rect, CWnd *pParentWnd, UINT nID);
  int AddString(const WCHAR *lpszItem);
  int InsertString(int nIndex, const WCHAR *lpszItem);
  int DeleteString(UINT nIndex);
  void ResetContent();
  int GetCount() const;
  int GetCurSel() const;
  int SetCurSel(int nSelect);
  int GetTextLen(int nIndex) const;
  void GetText(int nIndex, CString &rString) const;
  int GetTopIndex() const;
  int SetTopIndex(int nIndex);
  int GetItemRect(int nIndex, RECT *lpRect) const;
  DWORD_PTR GetItemData(int nIndex) const;
  int SetItemData(int nIndex, DWORD_PTR dwItemData);
  int SetItemHeight(int nIndex, UINT cyItemHeight);
  int GetItemHeight(int nIndex) const;
  // An owner-drawn list box's items; the defaults draw and measure nothing.
  virtual void DrawItem(DRAWITEMSTRUCT *) {}
  virtual void MeasureItem(MEASUREITEMSTRUCT *) {}

 protected:
  BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT *pResult) override;
};

// A list box whose items have check boxes; a template's owner-drawn list
// box becomes one when subclassed.
class CCheckListBox : public CListBox {
 public:
  BOOL Create(DWORD dwStyle, const RECT &rect, CWnd *pParentWnd, UINT nID);
  int GetCheck(int nIndex) const;
  void SetCheck(int nIndex, int nCheck);

 protected:
  void PreSubclassWindow() override;
  // The layer draws the checks and the texts.
  BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT *pResult) override;
};

class CSliderCtrl : public CScrollBar {
 public:
  BOOL Create(DWORD dwStyle, const RECT &rect, CWnd *pParentWnd, UINT nID);
  int GetPos() const;
  void SetPos(int nPos);
  int GetRangeMin() const;
  int GetRangeMax() const;
  void GetRange(int &nMin, int &nMax) const;
  void SetRange(int nMin, int nMax, BOOL bRedraw = FALSE);
  int SetPageSize(int nSize);
  int SetLineSize(int nSize);
};

class CToolTipCtrl : public CWnd {
 public:
  BOOL Create(CWnd *pParentWnd, DWORD dwStyle = 0);
  // A tool for a whole window (or, with a rectangle and id, part of it).
  BOOL AddTool(CWnd *pWnd, const WCHAR *lpszText, const RECT *lpRectTool = nullptr, UINT_PTR nIDTool = 0);
  void DelTool(CWnd *pWnd, UINT_PTR nIDTool = 0);
  void UpdateTipText(const WCHAR *lpszText, CWnd *pWnd, UINT_PTR nIDTool = 0);
  void Activate(BOOL bActivate);
  void SetDelayTime(UINT nDelay);
  int SetMaxTipWidth(int iWidth);
  void RelayEvent(MSG *lpMsg);
  void Pop();
  int GetToolCount() const;

 private:
  TTTOOLINFOW Info(CWnd *pWnd, UINT_PTR nIDTool, const WCHAR *text, const RECT *rect) const;
};
