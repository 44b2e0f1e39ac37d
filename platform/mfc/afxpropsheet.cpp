/*
 * Runs property sheets whose pages are C++ objects. Each page puts its own address in its record;
 * Run collects prepared copies of the records, hooks the sheet object to the coming window and
 * calls PropertySheetW. AfxPageProc finds the page through that address and attaches it, and later
 * the sheet's notifications reach OnNotify, which turns them into calls of the page's virtual
 * methods. The records point into strings and buffers held by the page objects, so these must stay
 * alive while the sheet uses them.
 */
#include "platform/mfc/afxpropsheet.h"

#include "platform/mfc/winapp.h"
#include "platform/resource_formats.h"
#include "platform/resources.h"

// ---- CPropertyPage -------------------------------------------------------------------------

IMPLEMENT_DYNAMIC(CPropertyPage, CDialog)

CPropertyPage::CPropertyPage(UINT nIDTemplate, UINT nIDCaption) {
  m_nIDHelp = nIDTemplate;
  Init(MAKEINTRESOURCEW(nIDTemplate), nIDCaption);
}

CPropertyPage::CPropertyPage(const WCHAR *lpszTemplateName, UINT nIDCaption) {
  Init(lpszTemplateName, nIDCaption);
}

void CPropertyPage::Init(const WCHAR *name, UINT nIDCaption) {
  m_lpszTemplateName = name;
  m_psp.dwSize = sizeof(m_psp);
  m_psp.dwFlags = PSP_DEFAULT;
  m_psp.pszTemplate = name;
  m_psp.pfnDlgProc = AfxPageProc;
  m_psp.lParam = reinterpret_cast<LPARAM>(this);
  // pszTitle points into title_, which must stay unchanged while the record is in use. When the
  // string does not load, PSP_USETITLE stays off.
  if (nIDCaption && title_.LoadString(nIDCaption)) {
    m_psp.dwFlags |= PSP_USETITLE;
    m_psp.pszTitle = title_.GetString();
  }
}

// The layer makes the page's window when it first shows and gives
// WM_INITDIALOG its copy of the page's record: the object is attached there.
INT_PTR AfxPageProc(HWND hwnd, UINT message, WPARAM, LPARAM lParam) {
  if (message != WM_INITDIALOG || !lParam) return FALSE;
  auto *page = reinterpret_cast<CPropertyPage *>(reinterpret_cast<const PROPSHEETPAGEW *>(lParam)->lParam);
  if (!page || (!page->m_hWnd && !page->SubclassWindow(hwnd))) return TRUE;
  // Set again for each new window: a page object shown in a second sheet still has FALSE from the
  // first, and its first activation would then repeat the filling OnInitDialog does.
  page->firstSetActive_ = TRUE;
  return page->OnInitDialog();
}

// Works on a copy, so m_psp keeps the resource template for the next run. Where the font cannot be
// applied, the copy goes out with the template it came with.
PROPSHEETPAGEW CPropertyPage::Prepared() {
  PROPSHEETPAGEW psp = m_psp;
  if (!psp.hInstance) psp.hInstance = AfxGetResourceHandle();
  fontTemplate_.clear();
  const AFX_PROPPAGEFONTINFO &font = AfxGetPropPageFontInfo();
  if (!font.m_pszFaceName || !font.m_pszFaceName[0] || (psp.dwFlags & PSP_DLGINDIRECT)) return psp;
  HRSRC found = FindResourceW(psp.hInstance, psp.pszTemplate, RT_DIALOG);
  const void *data = found ? LockResource(LoadResource(psp.hInstance, found)) : nullptr;
  size_t size = found ? SizeofResource(psp.hInstance, found) : 0;
  DialogTemplate t;
  // A face offset under 6 would make sizeAt wrap round below zero.
  if (!data || !ReadDialogTemplate(data, size, t) || !t.hasFont || t.faceOffset < 6) return psp;
  // The point size, weight, italic and charset stand before the face; the
  // controls start at the next multiple of four after it.
  const auto *bytes = static_cast<const uint8_t *>(data);
  // Those six bytes are two of point size, two of weight, one of italic and one of charset.
  size_t sizeAt = t.faceOffset - 6;
  // With the face at 40 and six letters long, its end is 40 + 14 = 54, and rounding up puts the
  // controls at 56.
  size_t controls = (t.faceOffset + (t.face.size() + 1) * 2 + 3) & ~size_t{3};
  if (controls > size) return psp;
  std::vector<uint8_t> out(bytes, bytes + sizeAt);
  auto u16 = [&out](uint16_t v) {
    out.push_back(static_cast<uint8_t>(v & 0xFF));
    out.push_back(static_cast<uint8_t>(v >> 8));
  };
  u16(font.m_wSize);
  out.insert(out.end(), bytes + sizeAt + 2, bytes + t.faceOffset);  // weight, italic, charset
  for (int i = 0; i < 31 && font.m_pszFaceName[i]; ++i) u16(static_cast<uint16_t>(font.m_pszFaceName[i]));
  u16(0);
  while (out.size() % 4) out.push_back(0);
  // The old and the new start of the controls are both multiples of four, so the padding between
  // the controls stays right though the offsets shift.
  out.insert(out.end(), bytes + controls, bytes + size);
  fontTemplate_ = std::move(out);
  psp.dwFlags |= PSP_DLGINDIRECT;
  psp.pResource = reinterpret_cast<const DLGTEMPLATE *>(fontTemplate_.data());
  psp.resourceSize = fontTemplate_.size();
  return psp;
}

void CPropertyPage::SetModified(BOOL bChanged) {
  if (!m_hWnd) return;
  ::SendMessageW(::GetParent(m_hWnd), bChanged ? PSM_CHANGED : PSM_UNCHANGED,
                 reinterpret_cast<WPARAM>(m_hWnd), 0);
}

BOOL CPropertyPage::OnSetActive() {
  if (firstSetActive_)
    firstSetActive_ = FALSE;
  else
    UpdateData(FALSE);
  return TRUE;
}

BOOL CPropertyPage::OnKillActive() { return UpdateData(TRUE); }

BOOL CPropertyPage::OnApply() {
  OnOK();
  return TRUE;
}

void CPropertyPage::OnReset() { OnCancel(); }

BOOL CPropertyPage::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT *pResult) {
  auto *header = reinterpret_cast<NMHDR *>(lParam);
  // The sheet is the page's parent; notifications from anyone else, such as the page's own
  // controls, take the dialog's usual route.
  if (!header || header->hwndFrom != ::GetParent(m_hWnd)) return CDialog::OnNotify(wParam, lParam, pResult);
  LRESULT r = 0;
  // The methods answer TRUE for yes, but the sheet expects 0 for consent: a refusal becomes -1 for
  // activating, 1 for leaving and PSNRET_INVALID_NOCHANGEPAGE for applying.
  switch (header->code) {
    case PSN_SETACTIVE: r = OnSetActive() ? 0 : -1; break;
    case PSN_KILLACTIVE: r = !OnKillActive(); break;
    case PSN_APPLY: r = OnApply() ? PSNRET_NOERROR : PSNRET_INVALID_NOCHANGEPAGE; break;
    case PSN_RESET: OnReset(); break;
    default: return CDialog::OnNotify(wParam, lParam, pResult);
  }
  // The layer reads the answer from the call and from the dialog's bytes.
  if (m_hWnd) SetWindowLongPtrW(m_hWnd, DWLP_MSGRESULT, r);
  if (pResult) *pResult = r;
  return TRUE;
}

// ---- CPropertySheet ------------------------------------------------------------------------

IMPLEMENT_DYNAMIC(CPropertySheet, CWnd)

namespace {
int SheetCallback(HWND sheet, UINT message, LPARAM) {
  if (message != PSCB_INITIALIZED) return 0;
  // Relies on the creation hook having attached the object to the sheet's window before this
  // message comes.
  if (auto *s = dynamic_cast<CPropertySheet *>(CWnd::FromHandlePermanent(sheet))) s->OnInitDialog();
  return 0;
}
}  // namespace

CPropertySheet::CPropertySheet() { Init(0); }

CPropertySheet::CPropertySheet(UINT nIDCaption, CWnd *pParentWnd, UINT iSelectPage)
    : m_pParentWnd(pParentWnd) {
  caption_.LoadString(nIDCaption);
  Init(iSelectPage);
}

CPropertySheet::CPropertySheet(const WCHAR *pszCaption, CWnd *pParentWnd, UINT iSelectPage)
    : m_pParentWnd(pParentWnd), caption_(pszCaption) {
  Init(iSelectPage);
}

void CPropertySheet::Init(UINT iSelectPage) {
  m_psh.dwSize = sizeof(m_psh);
  m_psh.dwFlags = PSH_PROPSHEETPAGE | PSH_USECALLBACK;
  m_psh.nStartPage = iSelectPage;
  m_psh.pfnCallback = SheetCallback;
}

void CPropertySheet::AddPage(CPropertyPage *pPage) {
  // Keeps the pointer only: the caller must keep the page alive while the sheet uses it.
  if (pPage) pages_.push_back(pPage);
}

CPropertyPage *CPropertySheet::GetPage(int nPage) const {
  return nPage >= 0 && nPage < GetPageCount() ? pages_[static_cast<size_t>(nPage)] : nullptr;
}

void CPropertySheet::BuildPropPageArray() {
  array_.clear();
  for (CPropertyPage *p : pages_) array_.push_back(p->Prepared());
  // Taken after the last push_back, since growing the vector may move the records.
  m_psh.ppsp = array_.data();
  m_psh.nPages = static_cast<UINT>(array_.size());
}

INT_PTR CPropertySheet::Run(HWND parent) {
  if (m_hWnd) return -1;
  BuildPropPageArray();
  m_psh.hwndParent = parent;
  m_psh.hInstance = AfxGetResourceHandle();
  m_psh.pszCaption = caption_.GetString();
  // The sheet is the first window the layer makes for it.
  AfxHookWindowCreate(this);
  INT_PTR r;
  if (m_psh.dwFlags & PSH_MODELESS) {
    r = PropertySheetW(&m_psh);
  } else {
    AfxModalIdle idle(this);
    r = PropertySheetW(&m_psh);
  }
  // Takes the hook back in case no window was made, so a later, unrelated window is not attached
  // to this object.
  AfxHookWindowCreate(nullptr);
  return r;
}

INT_PTR CPropertySheet::DoModal() {
  m_psh.dwFlags &= ~PSH_MODELESS;
  CWnd *parent = m_pParentWnd ? m_pParentWnd : AfxGetMainWnd();
  INT_PTR r = Run(AfxSafeHwnd(parent));
  return r < 0 ? -1 : r ? IDOK : IDCANCEL;
}

BOOL CPropertySheet::Create(CWnd *pParentWnd) {
  if (pParentWnd) m_pParentWnd = pParentWnd;
  m_psh.dwFlags |= PSH_MODELESS;
  return Run(AfxSafeHwnd(m_pParentWnd)) > 0 && m_hWnd;
}
