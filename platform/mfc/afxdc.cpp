/*
 * Ties the lifetime of GDI handles and device contexts to C++ objects. The pen, brush, font and
 * bitmap creators pass their new handle to Attach, which takes it only into an empty object, and
 * the destructor frees what is still held. Handles that come back from GDI, such as the previously
 * selected pen, get borrowed wrappers from FromHandle, kept in two maps until AfxDeleteTempGdiMaps
 * empties them. Paint, client and window DCs give their handle back in their own destructor,
 * before ~CDC runs.
 */
#include "platform/mfc/afxdc.h"

#include <memory>
#include <unordered_map>

#include "platform/mfc/winapp.h"
#include "platform/mfc/wnd.h"
#include "platform/resources.h"
#include "platform/ui/icons.h"

namespace {

std::unordered_map<HGDIOBJ, std::unique_ptr<CGdiObject>> &TemporaryObjects() {
  static std::unordered_map<HGDIOBJ, std::unique_ptr<CGdiObject>> map;
  return map;
}
std::unordered_map<HDC, std::unique_ptr<CDC>> &TemporaryDCs() {
  static std::unordered_map<HDC, std::unique_ptr<CDC>> map;
  return map;
}

}  // namespace

void AfxDeleteTempGdiMaps() {
  // The wrappers only borrow their handles, and ~CGdiObject deletes whatever it still holds, so
  // the handles are cleared before the map is. Pointers got from FromHandle dangle after this
  // call.
  for (auto &[h, o] : TemporaryObjects()) o->m_hObject = nullptr;
  TemporaryObjects().clear();
  for (auto &[h, dc] : TemporaryDCs()) dc->m_hDC = nullptr;
  TemporaryDCs().clear();
}

// ---- objects -------------------------------------------------------------------------------

IMPLEMENT_DYNCREATE(CGdiObject, CObject)
IMPLEMENT_DYNAMIC(CPen, CGdiObject)
IMPLEMENT_DYNAMIC(CBrush, CGdiObject)
IMPLEMENT_DYNAMIC(CFont, CGdiObject)
IMPLEMENT_DYNAMIC(CBitmap, CGdiObject)
IMPLEMENT_DYNAMIC(CPalette, CGdiObject)

CGdiObject::~CGdiObject() {
  if (m_hObject) ::DeleteObject(m_hObject);
}

CBrush::~CBrush() {
  // This runs before ~CGdiObject, so dropping the handle here keeps the base destructor from
  // deleting a brush that belongs to the system.
  if (system_) m_hObject = nullptr;
}

BOOL CGdiObject::Attach(HGDIOBJ object) {
  // Refuses rather than replaces: an object that holds a handle must be emptied with DeleteObject
  // or Detach before it is created again. The null of a failed GDI call also ends here.
  if (!object || m_hObject) return FALSE;
  m_hObject = object;
  return TRUE;
}

HGDIOBJ CGdiObject::Detach() {
  HGDIOBJ h = m_hObject;
  m_hObject = nullptr;
  return h;
}

BOOL CGdiObject::DeleteObject() {
  if (!m_hObject) return FALSE;
  // Detach clears the member before the handle is deleted, so the destructor cannot delete it a
  // second time.
  BOOL ok = ::DeleteObject(Detach());
  return ok;
}

int CGdiObject::GetObject(int size, void *buffer) const { return ::GetObjectW(m_hObject, size, buffer); }

CGdiObject *CGdiObject::FromHandle(HGDIOBJ object) {
  if (!object) return nullptr;
  auto &slot = TemporaryObjects()[object];
  if (!slot) {
    // The wrapper's class must match the handle's kind, because the typed FromHandle and
    // SelectObject functions downcast with an unchecked static_cast. Other kinds get a plain
    // CGdiObject.
    switch (GetObjectType(object)) {
      case OBJ_PEN: slot = std::make_unique<CPen>(); break;
      case OBJ_BRUSH: slot = std::make_unique<CBrush>(); break;
      case OBJ_FONT: slot = std::make_unique<CFont>(); break;
      case OBJ_BITMAP: slot = std::make_unique<CBitmap>(); break;
      default: slot = std::make_unique<CGdiObject>(); break;
    }
    slot->m_hObject = object;
  }
  return slot.get();
}

CPen::CPen(int style, int width, COLORREF colour) { CreatePen(style, width, colour); }

BOOL CPen::CreatePen(int style, int width, COLORREF colour) {
  return Attach(::CreatePen(style, width, colour));
}

CBrush::CBrush(COLORREF colour) { CreateSolidBrush(colour); }

BOOL CBrush::CreateSolidBrush(COLORREF colour) { return Attach(AsGdiObject(::CreateSolidBrush(colour))); }

BOOL CBrush::CreatePatternBrush(CBitmap *bitmap) {
  return bitmap ? Attach(AsGdiObject(::CreatePatternBrush(bitmap->m_hObject))) : FALSE;
}

BOOL CBrush::CreateSysColorBrush(int index) {
  if (!Attach(AsGdiObject(::GetSysColorBrush(index)))) return FALSE;
  system_ = true;
  return TRUE;
}

BOOL CFont::CreateFontIndirect(const LOGFONTW *font) {
  if (!font || !Attach(::CreateFontIndirectW(font))) return FALSE;
  logFont_ = *font;
  return TRUE;
}

BOOL CFont::CreatePointFont(int pointSize, const WCHAR *face, CDC *dc) {
  LOGFONTW lf{};
  lf.lfCharSet = DEFAULT_CHARSET;
  lf.lfWeight = FW_NORMAL;
  for (int i = 0; face && face[i] && i < 31; ++i) lf.lfFaceName[i] = face[i];
  HDC screen = dc ? dc->m_hDC : ::GetDC(nullptr);
  int dpi = ::GetDeviceCaps(screen, LOGPIXELSY);
  if (!dc) ::ReleaseDC(nullptr, screen);
  // 720 is 72 points per inch times ten units per point. At 96 DPI a size of 90 (9 points) gives
  // 90 * 96 / 720 = 12, stored as -12, since a negative height asks for the character height and a
  // positive one for the cell height.
  lf.lfHeight = -MulDiv(pointSize, dpi > 0 ? dpi : 96, 720);
  return CreateFontIndirect(&lf);
}

int CFont::GetLogFont(LOGFONTW *font) const {
  if (!m_hObject || !font) return 0;
  if (::GetObjectW(m_hObject, sizeof(LOGFONTW), font) == sizeof(LOGFONTW)) return sizeof(LOGFONTW);
  *font = logFont_;
  return sizeof(LOGFONTW);
}

BOOL CBitmap::CreateCompatibleBitmap(CDC *dc, int width, int height) {
  return Attach(::CreateCompatibleBitmap(dc ? dc->m_hDC : nullptr, width, height));
}

BOOL CBitmap::CreateBitmap(int width, int height, UINT planes, UINT bitCount, const void *bits) {
  return Attach(::CreateBitmap(width, height, planes, bitCount, bits));
}

BOOL CBitmap::LoadBitmap(UINT id) {
  HANDLE h =
      LoadImageW(AfxGetResourceHandle(), MAKEINTRESOURCEW(id), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION);
  return Attach(static_cast<HGDIOBJ>(h));
}

int CBitmap::GetBitmap(BITMAP *bitmap) const { return ::GetObjectW(m_hObject, sizeof(BITMAP), bitmap); }

BOOL CPalette::CreatePalette(const LOGPALETTE *palette) {
  if (!palette || !palette->palNumEntries) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  // The entries are copied, so the caller may free its palette. No GDI handle is made, so a second
  // call replaces the entries instead of failing in Attach.
  entries_.assign(palette->palPalEntry, palette->palPalEntry + palette->palNumEntries);
  return TRUE;
}

UINT CPalette::GetPaletteEntries(UINT start, UINT count, PALETTEENTRY *out) const {
  UINT n = 0;
  // Stops at whichever ends first, the request or the palette: with 16 entries, start 14 and count
  // 4 copies two and returns 2.
  for (; n < count && start + n < entries_.size(); ++n) out[n] = entries_[start + n];
  return n;
}

// ---- device contexts -----------------------------------------------------------------------

IMPLEMENT_DYNCREATE(CDC, CObject)
IMPLEMENT_DYNAMIC(CPaintDC, CDC)
IMPLEMENT_DYNAMIC(CClientDC, CDC)
IMPLEMENT_DYNAMIC(CWindowDC, CDC)

CDC::~CDC() {
  // temporary_ marks a DC that is borrowed or is released in another way; others, such as one from
  // CreateCompatibleDC, are deleted here.
  if (m_hDC && !temporary_) ::DeleteDC(m_hDC);
}

BOOL CDC::Attach(HDC dc) {
  if (!dc || m_hDC) return FALSE;
  m_hDC = dc;
  return TRUE;
}

HDC CDC::Detach() {
  HDC h = m_hDC;
  m_hDC = nullptr;
  return h;
}

BOOL CDC::CreateCompatibleDC(CDC *dc) { return Attach(::CreateCompatibleDC(dc ? dc->m_hDC : nullptr)); }

BOOL CDC::DeleteDC() {
  if (!m_hDC) return FALSE;
  return ::DeleteDC(Detach());
}

CDC *CDC::FromHandle(HDC dc) {
  if (!dc) return nullptr;
  auto &slot = TemporaryDCs()[dc];
  if (!slot) {
    slot = std::make_unique<CDC>();
    slot->m_hDC = dc;
    slot->temporary_ = true;
  }
  return slot.get();
}

void CDC::DeleteTemporary(CDC *dc) {
  if (!dc || !dc->temporary_) return;
  // Erasing destroys the CDC itself, so the key is read first and the caller's pointer is dead
  // afterwards.
  HDC h = dc->m_hDC;
  dc->m_hDC = nullptr;
  TemporaryDCs().erase(h);
}

CGdiObject *CDC::SelectObject(CGdiObject *object) {
  if (!object) return nullptr;
  // The result wraps the object selected before, which the caller should select back before its
  // own object is destroyed.
  return CGdiObject::FromHandle(::SelectObject(m_hDC, object->m_hObject));
}
CPen *CDC::SelectObject(CPen *pen) {
  return static_cast<CPen *>(SelectObject(static_cast<CGdiObject *>(pen)));
}
CBrush *CDC::SelectObject(CBrush *brush) {
  return static_cast<CBrush *>(SelectObject(static_cast<CGdiObject *>(brush)));
}
CFont *CDC::SelectObject(CFont *font) {
  return static_cast<CFont *>(SelectObject(static_cast<CGdiObject *>(font)));
}
CBitmap *CDC::SelectObject(CBitmap *bitmap) {
  return static_cast<CBitmap *>(SelectObject(static_cast<CGdiObject *>(bitmap)));
}
CGdiObject *CDC::SelectStockObject(int index) {
  return CGdiObject::FromHandle(::SelectObject(m_hDC, ::GetStockObject(index)));
}
CPalette *CDC::SelectPalette(CPalette *, BOOL) { return nullptr; }
CGdiObject *CDC::GetCurrentObject(UINT type) const {
  return CGdiObject::FromHandle(::GetCurrentObject(m_hDC, type));
}

CSize CDC::GetTextExtent(const WCHAR *text, int length) const {
  SIZE s{0, 0};
  ::GetTextExtentPoint32W(m_hDC, text, length, &s);
  return CSize(s);
}

void CDC::FillSolidRect(const RECT *rect, COLORREF colour) {
  // The brush goes to FillRect by handle, so the DC's selected brush and background colour stay as
  // they were.
  HBRUSH b = ::CreateSolidBrush(colour);
  ::FillRect(m_hDC, rect, b);
  ::DeleteObject(AsGdiObject(b));
}

CPoint CDC::MoveTo(int x, int y) {
  POINT p{0, 0};
  ::MoveToEx(m_hDC, x, y, &p);
  return CPoint(p);
}

CPoint CDC::SetWindowOrg(int x, int y) {
  POINT p{0, 0};
  ::SetWindowOrgEx(m_hDC, x, y, &p);
  return CPoint(p);
}

CPoint CDC::SetViewportOrg(int x, int y) {
  POINT p{0, 0};
  ::SetViewportOrgEx(m_hDC, x, y, &p);
  return CPoint(p);
}

CPaintDC::CPaintDC(CWnd *wnd) : m_hWnd(AfxSafeHwnd(wnd)) {
  temporary_ = true;  // EndPaint frees it
  m_hDC = ::BeginPaint(m_hWnd, &m_ps);
}

CPaintDC::~CPaintDC() {
  // EndPaint needs the same window and PAINTSTRUCT that BeginPaint was given, hence both are
  // members.
  if (m_hDC) ::EndPaint(m_hWnd, &m_ps);
  m_hDC = nullptr;
}

CClientDC::CClientDC(CWnd *wnd) : m_hWnd(AfxSafeHwnd(wnd)) {
  temporary_ = true;
  m_hDC = ::GetDC(m_hWnd);
}

CClientDC::~CClientDC() {
  if (m_hDC) ::ReleaseDC(m_hWnd, m_hDC);
  m_hDC = nullptr;
}

CWindowDC::CWindowDC(CWnd *wnd) : m_hWnd(AfxSafeHwnd(wnd)) {
  temporary_ = true;
  m_hDC = ::GetDC(m_hWnd);
}

CWindowDC::~CWindowDC() {
  if (m_hDC) ::ReleaseDC(m_hWnd, m_hDC);
  m_hDC = nullptr;
}
