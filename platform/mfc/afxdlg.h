// Dialogs as C++ objects, and the exchange of their controls' values with
// members (DoDataExchange).
#pragma once

#include <cstddef>

#include "platform/mfc/wnd.h"
#include "platform/ui/dialog.h"

constexpr WPARAM MSGF_DIALOGBOX = 0;

// While it lives, the loop's idle time goes to the window as WM_KICKIDLE
// (MSGF_DIALOGBOX, count) instead of to the application; a nonzero answer
// asks for more. For the modal loops of dialogs and sheets.
class AfxModalIdle {
 public:
  explicit AfxModalIdle(CWnd *pWnd);
  ~AfxModalIdle();
  AfxModalIdle(const AfxModalIdle &) = delete;
  AfxModalIdle &operator=(const AfxModalIdle &) = delete;

 private:
  PreTranslateHook pre_ = nullptr;
  IdleHook idle_ = nullptr;
};

// One direction of an exchange: from the controls (m_bSaveAndValidate) or
// to them.
class CDataExchange {
 public:
  CDataExchange(CWnd *pDlgWnd, BOOL bSaveAndValidate)
      : m_bSaveAndValidate(bSaveAndValidate), m_pDlgWnd(pDlgWnd) {}
  // The control's window; null when the dialog has none of that id.
  HWND PrepareCtrl(int nIDC);
  BOOL m_bSaveAndValidate;
  CWnd *m_pDlgWnd;
  int m_idLastControl = 0;
};

// A check box: BST_UNCHECKED, BST_CHECKED or 2 (indeterminate).
void DDX_Check(CDataExchange *pDX, int nIDC, int &value);
// The radio buttons of a group, nIDC being its first: the index of the
// checked one, -1 for none; a value outside the group checks none.
void DDX_Radio(CDataExchange *pDX, int nIDC, int &value);
void DDX_Text(CDataExchange *pDX, int nIDC, CString &value);
// Subclasses the control into the object, once.
void DDX_Control(CDataExchange *pDX, int nIDC, CWnd &rControl);

class CDialog : public CWnd {
  DECLARE_DYNAMIC(CDialog)
 public:
  CDialog() = default;
  explicit CDialog(UINT nIDTemplate, CWnd *pParentWnd = nullptr);
  explicit CDialog(const WCHAR *lpszTemplateName, CWnd *pParentWnd = nullptr);

  // Runs the dialog modally, sending it WM_KICKIDLE while the queue is
  // empty; the value given to EndDialog, or -1 when it could not be made.
  virtual INT_PTR DoModal();
  // A modeless dialog from a template of the resource module in use.
  virtual BOOL Create(UINT nIDTemplate, CWnd *pParentWnd = nullptr);
  virtual BOOL Create(const WCHAR *lpszTemplateName, CWnd *pParentWnd = nullptr);
  BOOL CreateIndirect(const DLGTEMPLATE *lpDialogTemplate, size_t size, CWnd *pParentWnd = nullptr);
  void EndDialog(int nResult);

  // Fills the controls (UpdateData(FALSE)); TRUE gives the focus to the
  // first control.
  virtual BOOL OnInitDialog();
  // Takes the controls' values and ends with IDOK; a failed exchange keeps
  // the dialog open.
  virtual void OnOK();
  virtual void OnCancel();
  BOOL UpdateData(BOOL bSaveAndValidate = TRUE);
  virtual void DoDataExchange(CDataExchange *) {}
  // The dialog's keys (Tab, Enter, Escape, mnemonics) for a modeless one.
  BOOL PreTranslateMessage(MSG *pMsg) override;

  const WCHAR *m_lpszTemplateName = nullptr;
  UINT m_nIDHelp = 0;
  CWnd *m_pParentWnd = nullptr;

 protected:
  // Makes the window from the template through the control manager.
  BOOL CreateFrom(const DLGTEMPLATE *dialogTemplate, size_t size, HWND parent, bool modal, INT_PTR *result);
  friend INT_PTR AfxDlgProc(HWND, UINT, WPARAM, LPARAM);
  DECLARE_MESSAGE_MAP()

 private:
  bool modal_ = false;
};

INT_PTR AfxDlgProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
