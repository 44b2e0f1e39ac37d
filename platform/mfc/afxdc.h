// Device contexts and drawing objects as C++ objects over the window
// layer's GDI. An object owns its handle unless it was attached to a
// borrowed one (Detach before it goes) or came from FromHandle.
#pragma once

#include <vector>

#include "platform/mfc/afxtypes.h"
#include "platform/mfc/cstring.h"
#include "platform/mfc/object.h"

class CWnd;
class CDC;
class CBitmap;
class CPalette;

class CGdiObject : public CObject {
  DECLARE_DYNCREATE(CGdiObject)
 public:
  CGdiObject() = default;
  ~CGdiObject() override;
  CGdiObject(const CGdiObject &) = delete;
  CGdiObject &operator=(const CGdiObject &) = delete;
  HGDIOBJ m_hObject = nullptr;
  operator HGDIOBJ() const { return m_hObject; }  // NOLINT
  HGDIOBJ GetSafeHandle() const { return m_hObject; }
  BOOL Attach(HGDIOBJ object);
  HGDIOBJ Detach();
  BOOL DeleteObject();
  int GetObject(int size, void *buffer) const;
  // A temporary object of a handle (kept until the next idle time).
  static CGdiObject *FromHandle(HGDIOBJ object);
};

// Frees the temporary objects of FromHandle (at idle time).
void AfxDeleteTempGdiMaps();

class CPen : public CGdiObject {
  DECLARE_DYNAMIC(CPen)
 public:
  CPen() = default;
  CPen(int style, int width, COLORREF colour);
  BOOL CreatePen(int style, int width, COLORREF colour);
  static CPen *FromHandle(HPEN pen) { return static_cast<CPen *>(CGdiObject::FromHandle(pen)); }
};

class CBrush : public CGdiObject {
  DECLARE_DYNAMIC(CBrush)
 public:
  CBrush() = default;
  explicit CBrush(COLORREF colour);
  ~CBrush() override;
  BOOL CreateSolidBrush(COLORREF colour);
  BOOL CreatePatternBrush(CBitmap *bitmap);
  // The system colour's brush, which is never deleted.
  BOOL CreateSysColorBrush(int index);
  operator HBRUSH() const { return reinterpret_cast<HBRUSH>(m_hObject); }  // NOLINT
  static CBrush *FromHandle(HBRUSH brush) {
    return static_cast<CBrush *>(CGdiObject::FromHandle(AsGdiObject(brush)));
  }

 private:
  bool system_ = false;
  friend class CGdiObject;
};

class CFont : public CGdiObject {
  DECLARE_DYNAMIC(CFont)
 public:
  BOOL CreateFontIndirect(const LOGFONTW *font);
  // Tenths of a point at the DC's (else the screen's) vertical DPI.
  BOOL CreatePointFont(int pointSize, const WCHAR *face, CDC *dc = nullptr);
  int GetLogFont(LOGFONTW *font) const;
  static CFont *FromHandle(HFONT font) { return static_cast<CFont *>(CGdiObject::FromHandle(font)); }

 private:
  LOGFONTW logFont_{};  // what it was made from
  friend class CWnd;
};

class CBitmap : public CGdiObject {
  DECLARE_DYNAMIC(CBitmap)
 public:
  BOOL CreateCompatibleBitmap(CDC *dc, int width, int height);
  BOOL CreateBitmap(int width, int height, UINT planes, UINT bitCount, const void *bits);
  // A bitmap resource of the resource module in use.
  BOOL LoadBitmap(UINT id);
  int GetBitmap(BITMAP *bitmap) const;
  static CBitmap *FromHandle(HBITMAP bitmap) {
    return static_cast<CBitmap *>(CGdiObject::FromHandle(bitmap));
  }
};

struct PALETTEENTRY {
  BYTE peRed, peGreen, peBlue, peFlags;
};
struct LOGPALETTE {
  WORD palVersion;
  WORD palNumEntries;
  PALETTEENTRY palPalEntry[1];
};

// The surfaces here are all true-colour, which no palette changes: a
// palette keeps its entries and selecting it draws as before.
class CPalette : public CGdiObject {
  DECLARE_DYNAMIC(CPalette)
 public:
  BOOL CreatePalette(const LOGPALETTE *palette);
  int GetEntryCount() const { return static_cast<int>(entries_.size()); }
  UINT GetPaletteEntries(UINT start, UINT count, PALETTEENTRY *out) const;

 private:
  std::vector<PALETTEENTRY> entries_;
};

class CDC : public CObject {
  DECLARE_DYNCREATE(CDC)
 public:
  CDC() = default;
  ~CDC() override;
  CDC(const CDC &) = delete;
  CDC &operator=(const CDC &) = delete;
  HDC m_hDC = nullptr;
  operator HDC() const { return m_hDC; }  // NOLINT
  HDC GetSafeHdc() const { return m_hDC; }
  BOOL Attach(HDC dc);
  HDC Detach();
  // A memory DC like the given one (null: the screen's).
  BOOL CreateCompatibleDC(CDC *dc);
  BOOL DeleteDC();
  static CDC *FromHandle(HDC dc);
  static void DeleteTemporary(CDC *dc);

  CGdiObject *SelectObject(CGdiObject *object);
  CPen *SelectObject(CPen *pen);
  CBrush *SelectObject(CBrush *brush);
  CFont *SelectObject(CFont *font);
  CBitmap *SelectObject(CBitmap *bitmap);
  CGdiObject *SelectStockObject(int index);
  CPalette *SelectPalette(CPalette *palette, BOOL forceBackground);
  UINT RealizePalette() { return 0; }
  CGdiObject *GetCurrentObject(UINT type) const;

  int GetDeviceCaps(int index) const { return ::GetDeviceCaps(m_hDC, index); }
  COLORREF SetTextColor(COLORREF c) { return ::SetTextColor(m_hDC, c); }
  COLORREF SetBkColor(COLORREF c) { return ::SetBkColor(m_hDC, c); }
  int SetBkMode(int mode) { return ::SetBkMode(m_hDC, mode); }
  BOOL TextOut(int x, int y, const WCHAR *text, int length) { return ::TextOutW(m_hDC, x, y, text, length); }
  BOOL TextOut(int x, int y, const CString &text) { return TextOut(x, y, text, text.GetLength()); }
  int DrawText(const WCHAR *text, int length, RECT *rect, UINT format) {
    return ::DrawTextW(m_hDC, text, length, rect, format);
  }
  int DrawText(const CString &text, RECT *rect, UINT format) {
    return DrawText(text, text.GetLength(), rect, format);
  }
  CSize GetTextExtent(const WCHAR *text, int length) const;
  BOOL GetTextMetrics(TEXTMETRICW *metrics) const { return ::GetTextMetricsW(m_hDC, metrics); }
  void FillRect(const RECT *rect, CBrush *brush) {
    ::FillRect(m_hDC, rect, reinterpret_cast<HBRUSH>(brush->m_hObject));
  }
  void FillSolidRect(const RECT *rect, COLORREF colour);
  void FrameRect(const RECT *rect, CBrush *brush) {
    ::FrameRect(m_hDC, rect, reinterpret_cast<HBRUSH>(brush->m_hObject));
  }
  void DrawFocusRect(const RECT *rect) { ::DrawFocusRect(m_hDC, rect); }
  BOOL DrawEdge(RECT *rect, UINT edge, UINT flags) { return ::DrawEdge(m_hDC, rect, edge, flags); }
  BOOL Rectangle(int l, int t, int r, int b) { return ::Rectangle(m_hDC, l, t, r, b); }
  BOOL Rectangle(const RECT *r) { return Rectangle(r->left, r->top, r->right, r->bottom); }
  CPoint MoveTo(int x, int y);
  BOOL LineTo(int x, int y) { return ::LineTo(m_hDC, x, y); }
  COLORREF SetPixel(int x, int y, COLORREF c) { return ::SetPixel(m_hDC, x, y, c); }
  COLORREF GetPixel(int x, int y) const { return ::GetPixel(m_hDC, x, y); }
  BOOL BitBlt(int x, int y, int w, int h, CDC *src, int sx, int sy, DWORD rop) {
    return ::BitBlt(m_hDC, x, y, w, h, src ? src->m_hDC : nullptr, sx, sy, rop);
  }
  BOOL PatBlt(int x, int y, int w, int h, DWORD rop) { return ::PatBlt(m_hDC, x, y, w, h, rop); }
  int GetClipBox(RECT *rect) const { return ::GetClipBox(m_hDC, rect); }
  int SaveDC() { return ::SaveDC(m_hDC); }
  BOOL RestoreDC(int saved) { return ::RestoreDC(m_hDC, saved); }
  CPoint SetWindowOrg(int x, int y);
  CPoint SetViewportOrg(int x, int y);

 protected:
  bool temporary_ = false;

 private:
  friend class CWnd;
};

// The DC of WM_PAINT: BeginPaint at construction, EndPaint at the end.
class CPaintDC : public CDC {
  DECLARE_DYNAMIC(CPaintDC)
 public:
  explicit CPaintDC(CWnd *wnd);
  ~CPaintDC() override;
  PAINTSTRUCT m_ps{};

 protected:
  HWND m_hWnd;
};

// The DC of a window's client area.
class CClientDC : public CDC {
  DECLARE_DYNAMIC(CClientDC)
 public:
  explicit CClientDC(CWnd *wnd);
  ~CClientDC() override;

 protected:
  HWND m_hWnd;
};

// The DC of a window for drawing outside WM_PAINT; the layer's window DCs
// paint the client area (edges are the layer's), so this is the client
// DC. Null: the screen's.
class CWindowDC : public CDC {
  DECLARE_DYNAMIC(CWindowDC)
 public:
  explicit CWindowDC(CWnd *wnd);
  ~CWindowDC() override;

 protected:
  HWND m_hWnd;
};
