/*
 * Runs dialogs built from templates and moves values between their controls and C++ members.
 * DoModal and Create find the template in the resource module and meet in CreateFrom, which hooks
 * this object to the window about to be made and then runs or creates it. WM_INITDIALOG reaches
 * OnInitDialog through AfxDlgProc, and UpdateData calls DoDataExchange, where the DDX functions
 * for values work in the direction set in the CDataExchange. A stack of running modal windows
 * decides which one receives idle time.
 */
#include "platform/mfc/afxdlg.h"

#include <QWidget>
#include <vector>

#include "platform/mfc/cmdline.h"
#include "platform/mfc/winapp.h"
#include "platform/resources.h"

namespace {

// The dialog's controls in template order.
std::vector<HWND> ControlsOf(HWND dialog) {
  std::vector<HWND> out;
  if (!IsWindow(dialog)) return out;
  for (QObject *c : static_cast<QWidget *>(dialog)->children()) {
    // Layouts and other non-widget children are passed over, as are children that are windows of
    // their own, such as popups.
    if (!c->isWidgetType() || static_cast<QWidget *>(c)->isWindow()) continue;
    if (IsWindow(static_cast<HWND>(c))) out.push_back(static_cast<HWND>(c));
  }
  return out;
}

bool IsRadio(HWND control) { return (SendMessageW(control, WM_GETDLGCODE, 0, 0) & DLGC_RADIOBUTTON) != 0; }

// The modal dialogs running, innermost last: the one WM_KICKIDLE goes to.
std::vector<CWnd *> g_modal;

BOOL KickIdle(LONG count) {
  // The window may not exist yet while the dialog is being created, or may already be gone; no
  // more idle time is asked for then.
  if (g_modal.empty() || !IsWindow(g_modal.back()->m_hWnd)) return FALSE;
  return g_modal.back()->SendMessage(WM_KICKIDLE, MSGF_DIALOGBOX, count) != 0;
}

}  // namespace

AfxModalIdle::AfxModalIdle(CWnd *pWnd) {
  GetMessageLoopHooks(&pre_, &idle_);
  // Only the idle hook is replaced. A nested modal loop saves KickIdle here and restores it on the
  // way out, so instances must end in the reverse order of their creation.
  SetMessageLoopHooks(pre_, KickIdle);
  g_modal.push_back(pWnd);
}

AfxModalIdle::~AfxModalIdle() {
  g_modal.pop_back();
  SetMessageLoopHooks(pre_, idle_);
}

// ---- exchange ------------------------------------------------------------------------------

HWND CDataExchange::PrepareCtrl(int nIDC) {
  m_idLastControl = nIDC;
  return ::GetDlgItem(AfxSafeHwnd(m_pDlgWnd), nIDC);
}

void DDX_Check(CDataExchange *pDX, int nIDC, int &value) {
  HWND c = pDX->PrepareCtrl(nIDC);
  if (!c) return;
  if (pDX->m_bSaveAndValidate)
    value = static_cast<int>(SendMessageW(c, BM_GETCHECK, 0, 0));
  else
    SendMessageW(c, BM_SETCHECK, static_cast<WPARAM>(value), 0);
}

void DDX_Radio(CDataExchange *pDX, int nIDC, int &value) {
  HWND first = pDX->PrepareCtrl(nIDC);
  if (!first) return;
  std::vector<HWND> controls = ControlsOf(AfxSafeHwnd(pDX->m_pDlgWnd));
  auto it = controls.begin();
  while (it != controls.end() && *it != first) ++it;
  if (pDX->m_bSaveAndValidate) value = -1;
  int index = 0;
  // The group runs to the next control that starts one.
  for (; it != controls.end(); ++it) {
    // The first button usually starts the group itself, so its own WS_GROUP must not end the walk.
    if (*it != first && (GetWindowLongPtrW(*it, GWL_STYLE) & WS_GROUP)) break;
    // Other controls between the buttons do not count: with a radio button, a label without
    // WS_GROUP and another radio button, checking the last one saves 1, not 2.
    if (!IsRadio(*it)) continue;
    if (pDX->m_bSaveAndValidate) {
      if (SendMessageW(*it, BM_GETCHECK, 0, 0) == static_cast<LRESULT>(BST_CHECKED)) value = index;
    } else {
      SendMessageW(*it, BM_SETCHECK, index == value ? BST_CHECKED : BST_UNCHECKED, 0);
    }
    ++index;
  }
}

void DDX_Text(CDataExchange *pDX, int nIDC, CString &value) {
  HWND c = pDX->PrepareCtrl(nIDC);
  if (!c) return;
  CWnd *w = CWnd::FromHandle(c);
  if (pDX->m_bSaveAndValidate)
    w->GetWindowText(value);
  else
    w->SetWindowText(value);
}

void DDX_Control(CDataExchange *pDX, int nIDC, CWnd &rControl) {
  // DoDataExchange runs for each UpdateData in either direction, so a control attached by an
  // earlier pass must be left alone.
  if (rControl.m_hWnd) return;
  HWND c = pDX->PrepareCtrl(nIDC);
  if (c) rControl.SubclassWindow(c);
}

// ---- CDialog -------------------------------------------------------------------------------

IMPLEMENT_DYNAMIC(CDialog, CWnd)

BEGIN_MESSAGE_MAP(CDialog, CWnd)
ON_COMMAND(IDOK, OnOK)
ON_COMMAND(IDCANCEL, OnCancel)
END_MESSAGE_MAP()

CDialog::CDialog(UINT nIDTemplate, CWnd *pParentWnd)
    : m_lpszTemplateName(MAKEINTRESOURCEW(nIDTemplate)), m_nIDHelp(nIDTemplate), m_pParentWnd(pParentWnd) {}

CDialog::CDialog(const WCHAR *lpszTemplateName, CWnd *pParentWnd)
    : m_lpszTemplateName(lpszTemplateName), m_pParentWnd(pParentWnd) {}

INT_PTR AfxDlgProc(HWND hwnd, UINT message, WPARAM, LPARAM) {
  if (message != WM_INITDIALOG) return FALSE;
  auto *dialog = dynamic_cast<CDialog *>(CWnd::FromHandlePermanent(hwnd));
  // A window without a CDialog object answers TRUE, which lets the focus go to the default
  // control.
  return dialog ? dialog->OnInitDialog() : TRUE;
}

BOOL CDialog::CreateFrom(const DLGTEMPLATE *dialogTemplate, size_t size, HWND parent, bool modal,
                         INT_PTR *result) {
  if (!dialogTemplate || m_hWnd) return FALSE;
  _AFX_OCC_DIALOG_INFO info;
  info.m_nOrigTemplateSize = size;
  const DLGTEMPLATE *use = dialogTemplate;
  COccManager *manager = AfxGetOccManager();
  if (manager) {
    // A null from the manager skips the creation below, but PostCreateDialog is still called to
    // match this call.
    use = manager->PreCreateDialog(&info, dialogTemplate);
    // A template of the manager's own is read only within the size it gave.
    if (use != dialogTemplate) size = info.m_nNewTemplateSize;
  }
  modal_ = modal;
  AfxHookWindowCreate(this);
  BOOL ok = FALSE;
  HINSTANCE instance = AfxGetResourceHandle();
  if (use && size) {
    if (modal) {
      // Scoped to this branch so that the former hooks are back as soon as the modal loop returns.
      AfxModalIdle idle(this);
      *result = DialogBoxIndirectParamW(instance, use, size, parent, AfxDlgProc, 0);
      ok = *result != -1;
    } else {
      ok = CreateDialogIndirectParamW(instance, use, size, parent, AfxDlgProc, 0) != nullptr;
    }
  }
  AfxHookWindowCreate(nullptr);  // a creation that failed early leaves nothing to attach later
  if (manager) manager->PostCreateDialog(&info);
  return ok;
}

namespace {
bool FindTemplate(const WCHAR *name, const DLGTEMPLATE **t, size_t *size) {
  HINSTANCE module = AfxGetResourceHandle();
  HRSRC found = name ? FindResourceW(module, name, RT_DIALOG) : nullptr;
  if (!found) return false;
  *t = static_cast<const DLGTEMPLATE *>(LockResource(LoadResource(module, found)));
  *size = SizeofResource(module, found);
  return *t != nullptr;
}
}  // namespace

INT_PTR CDialog::DoModal() {
  const DLGTEMPLATE *t = nullptr;
  size_t size = 0;
  if (!FindTemplate(m_lpszTemplateName, &t, &size)) return -1;
  CWnd *parent = m_pParentWnd ? m_pParentWnd : AfxGetMainWnd();
  INT_PTR result = -1;
  CreateFrom(t, size, AfxSafeHwnd(parent), true, &result);
  return result;
}

BOOL CDialog::Create(const WCHAR *lpszTemplateName, CWnd *pParentWnd) {
  const DLGTEMPLATE *t = nullptr;
  size_t size = 0;
  // Keeps the pointer, not a copy, so the string of a named template must live as long as DoModal
  // may still use it.
  m_lpszTemplateName = lpszTemplateName;
  if (!FindTemplate(lpszTemplateName, &t, &size)) return FALSE;
  return CreateIndirect(t, size, pParentWnd);
}

BOOL CDialog::Create(UINT nIDTemplate, CWnd *pParentWnd) {
  m_nIDHelp = nIDTemplate;
  return Create(MAKEINTRESOURCEW(nIDTemplate), pParentWnd);
}

BOOL CDialog::CreateIndirect(const DLGTEMPLATE *lpDialogTemplate, size_t size, CWnd *pParentWnd) {
  // A null parent keeps the one given earlier, such as to the constructor; with neither, the main
  // window serves.
  if (pParentWnd) m_pParentWnd = pParentWnd;
  CWnd *parent = m_pParentWnd ? m_pParentWnd : AfxGetMainWnd();
  return CreateFrom(lpDialogTemplate, size, AfxSafeHwnd(parent), false, nullptr);
}

void CDialog::EndDialog(int nResult) {
  if (m_hWnd) ::EndDialog(m_hWnd, nResult);
}

BOOL CDialog::OnInitDialog() {
  // An override that leaves out this base version starts with unfilled controls, and with
  // DDX_Control members not yet attached.
  UpdateData(FALSE);
  return TRUE;
}

void CDialog::OnOK() {
  if (!UpdateData(TRUE)) return;
  EndDialog(IDOK);
}

// No exchange happens here, so the members keep the values they had.
void CDialog::OnCancel() { EndDialog(IDCANCEL); }

BOOL CDialog::UpdateData(BOOL bSaveAndValidate) {
  if (!m_hWnd) return FALSE;
  CDataExchange dx(this, bSaveAndValidate);
  DoDataExchange(&dx);
  return TRUE;
}

BOOL CDialog::PreTranslateMessage(MSG *pMsg) {
  if (modal_ || !m_hWnd) return FALSE;  // the modal loop does its own keys
  return IsDialogMessageW(m_hWnd, pMsg);
}
