// Property sheets and their pages as C++ objects over the window layer's
// sheets. A page's window is made when the page first shows; Apply, OK and
// Cancel reach only the pages that were made.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/mfc/afxdlg.h"
#include "platform/ui/propsheet.h"

class CPropertySheet;

class CPropertyPage : public CDialog {
  DECLARE_DYNAMIC(CPropertyPage)
 public:
  explicit CPropertyPage(UINT nIDTemplate, UINT nIDCaption = 0);
  explicit CPropertyPage(const WCHAR *lpszTemplateName, UINT nIDCaption = 0);

  // Tells the sheet whether the page has changes: Apply is enabled while
  // any page has.
  void SetModified(BOOL bChanged = TRUE);
  // TRUE lets the page show; the first time the controls are filled by
  // OnInitDialog, later ones by UpdateData(FALSE).
  virtual BOOL OnSetActive();
  // Takes the controls' values; FALSE keeps the page.
  virtual BOOL OnKillActive();
  // Apply and OK: calls OnOK; FALSE keeps the sheet open.
  virtual BOOL OnApply();
  // Cancel: calls OnCancel.
  virtual void OnReset();
  // A page does not end the sheet: these do nothing unless overridden.
  void OnOK() override {}
  void OnCancel() override {}

  PROPSHEETPAGEW m_psp{};

 protected:
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT *pResult) override;
  friend INT_PTR AfxPageProc(HWND, UINT, WPARAM, LPARAM);

 private:
  void Init(const WCHAR *name, UINT nIDCaption);
  // The record the sheet gets: with the thread's property-page font, a copy
  // of the template in that font.
  PROPSHEETPAGEW Prepared();
  friend class CPropertySheet;
  CString title_;
  std::vector<uint8_t> fontTemplate_;
  BOOL firstSetActive_ = TRUE;
};

class CPropertySheet : public CWnd {
  DECLARE_DYNAMIC(CPropertySheet)
 public:
  CPropertySheet();
  explicit CPropertySheet(UINT nIDCaption, CWnd *pParentWnd = nullptr, UINT iSelectPage = 0);
  explicit CPropertySheet(const WCHAR *pszCaption, CWnd *pParentWnd = nullptr, UINT iSelectPage = 0);

  void AddPage(CPropertyPage *pPage);
  int GetPageCount() const { return static_cast<int>(pages_.size()); }
  CPropertyPage *GetPage(int nPage) const;
  // IDOK after OK, IDCANCEL after Cancel, -1 when the sheet could not be
  // made. The modal loop sends the sheet WM_KICKIDLE while idle.
  virtual INT_PTR DoModal();
  // A modeless sheet.
  virtual BOOL Create(CWnd *pParentWnd = nullptr);
  // Once the sheet and its first page are made.
  virtual BOOL OnInitDialog() { return TRUE; }
  // Fills the header's page array from the pages added.
  virtual void BuildPropPageArray();

  PROPSHEETHEADERW m_psh{};
  CWnd *m_pParentWnd = nullptr;

 private:
  void Init(UINT iSelectPage);
  INT_PTR Run(HWND parent);
  std::vector<CPropertyPage *> pages_;
  std::vector<PROPSHEETPAGEW> array_;
  CString caption_;
};

INT_PTR AfxPageProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
