// Plain types, ids and messages of the MFC stand-ins that the window layer
// does not declare.
#pragma once

#include "platform/ui/controls.h"
#include "platform/ui/gdi.h"
#include "platform/ui/hwnd.h"
#include "platform/ui/menu.h"

using LPCREATESTRUCT = CREATESTRUCTW *;
using CREATESTRUCT = CREATESTRUCTW;
using LPBYTE = BYTE *;

// Messages of the framework and of controls.
constexpr UINT WM_ENDSESSION = 0x0016;
constexpr UINT WM_GETMINMAXINFO = 0x0024;
constexpr UINT WM_MENUCHAR = 0x0120;
constexpr UINT WM_SYSTIMER = 0x0118;
constexpr UINT WM_SETMESSAGESTRING = 0x0362;
constexpr UINT WM_IDLEUPDATECMDUI = 0x0363;
constexpr UINT WM_KICKIDLE = 0x036A;
// A notification reflected back to the control that sent it.
constexpr UINT WM_REFLECT_BASE = 0xBC00;

struct MINMAXINFO {
  POINT ptReserved;
  POINT ptMaxSize;
  POINT ptMaxPosition;
  POINT ptMinTrackSize;
  POINT ptMaxTrackSize;
};

// Command ids of the framework.
constexpr UINT ID_FILE_NEW = 0xE100;
constexpr UINT ID_FILE_OPEN = 0xE101;
constexpr UINT ID_FILE_PRINT_SETUP = 0xE106;
constexpr UINT ID_FILE_MRU_FILE1 = 0xE110;
constexpr UINT ID_APP_ABOUT = 0xE140;
constexpr UINT ID_APP_EXIT = 0xE141;
constexpr UINT ID_HELP = 0xE146;
constexpr UINT AFX_IDS_APP_TITLE = 0xE000;
constexpr UINT AFX_IDW_PANE_FIRST = 0xE900;

// Points, sizes and rectangles with the operations the programs use.
class CPoint : public POINT {
 public:
  CPoint() : POINT{0, 0} {}
  CPoint(int x_, int y_) : POINT{x_, y_} {}
  CPoint(POINT p) : POINT(p) {}  // NOLINT
  explicit CPoint(LPARAM l) : POINT{GET_X_LPARAM(l), GET_Y_LPARAM(l)} {}
  bool operator==(const CPoint &o) const { return x == o.x && y == o.y; }
};

class CSize : public SIZE {
 public:
  CSize() : SIZE{0, 0} {}
  CSize(int cx_, int cy_) : SIZE{cx_, cy_} {}
  CSize(SIZE s) : SIZE(s) {}  // NOLINT
};

class CRect : public RECT {
 public:
  CRect() : RECT{0, 0, 0, 0} {}
  CRect(int l, int t, int r, int b) : RECT{l, t, r, b} {}
  CRect(const RECT &r) : RECT(r) {}  // NOLINT
  int Width() const { return right - left; }
  int Height() const { return bottom - top; }
  CSize Size() const { return CSize(Width(), Height()); }
  CPoint TopLeft() const { return CPoint(left, top); }
  CPoint BottomRight() const { return CPoint(right, bottom); }
  BOOL IsRectEmpty() const { return ::IsRectEmpty(this); }
  BOOL PtInRect(POINT p) const { return ::PtInRect(this, p); }
  void SetRect(int l, int t, int r, int b) { ::SetRect(this, l, t, r, b); }
  void OffsetRect(int dx, int dy) { ::OffsetRect(this, dx, dy); }
  void InflateRect(int dx, int dy) { ::InflateRect(this, dx, dy); }
  void DeflateRect(int dx, int dy) { ::InflateRect(this, -dx, -dy); }
  operator RECT *() { return this; }              // NOLINT
  operator const RECT *() const { return this; }  // NOLINT
  bool operator==(const RECT &o) const {
    return left == o.left && top == o.top && right == o.right && bottom == o.bottom;
  }
};
