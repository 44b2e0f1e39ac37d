// The plain types the window calls share.
#pragma once

#include "platform/kernel.h"
#include "platform/win32.h"

using LRESULT = intptr_t;
using COLORREF = DWORD;
using SHORT = int16_t;
using ATOM = WORD;
using HINSTANCE = HMODULE;
using HMENU = void *;
using HMONITOR = void *;
using UINT_PTR = uintptr_t;

struct POINT {
  LONG x, y;
};
struct SIZE {
  LONG cx, cy;
};
struct RECT {
  LONG left, top, right, bottom;
};

// Red is in the lowest byte: RGB(1, 2, 3) is 0x030201. The masks keep a value over 255 from
// spilling into the next color, so 256 becomes 0.
constexpr COLORREF RGB(int r, int g, int b) {
  return static_cast<COLORREF>((r & 0xFF) | (g & 0xFF) << 8 | (b & 0xFF) << 16);
}
constexpr int GetRValue(COLORREF c) { return c & 0xFF; }
constexpr int GetGValue(COLORREF c) { return (c >> 8) & 0xFF; }
constexpr int GetBValue(COLORREF c) { return (c >> 16) & 0xFF; }

constexpr WORD LOWORD(uintptr_t v) { return static_cast<WORD>(v & 0xFFFF); }
constexpr WORD HIWORD(uintptr_t v) { return static_cast<WORD>((v >> 16) & 0xFFFF); }
// The cast to SHORT brings the sign back: a low word of 0xFFFF is -1, a point left of the client
// area, where LOWORD alone would give 65535.
constexpr int GET_X_LPARAM(LPARAM l) { return static_cast<SHORT>(LOWORD(static_cast<uintptr_t>(l))); }
constexpr int GET_Y_LPARAM(LPARAM l) { return static_cast<SHORT>(HIWORD(static_cast<uintptr_t>(l))); }
// Goes through DWORD so that a negative hi doesn't fill the upper half of a 64-bit LPARAM: (0, -1)
// gives 0xFFFF0000.
constexpr LPARAM MAKELPARAM(int lo, int hi) {
  return static_cast<LPARAM>(static_cast<DWORD>((lo & 0xFFFF) | (hi & 0xFFFF) << 16));
}
// Signed, as the wheel turns both ways: a high word of 0xFF10 is -240. The low word holds key
// flags such as MK_CONTROL.
constexpr SHORT GET_WHEEL_DELTA_WPARAM(WPARAM w) { return static_cast<SHORT>(HIWORD(w)); }

BOOL SetRect(RECT *r, int left, int top, int right, int bottom);
BOOL InflateRect(RECT *r, int dx, int dy);
BOOL OffsetRect(RECT *r, int dx, int dy);
BOOL IntersectRect(RECT *out, const RECT *a, const RECT *b);
BOOL PtInRect(const RECT *r, POINT p);
BOOL IsRectEmpty(const RECT *r);
int MulDiv(int number, int numerator, int denominator);

constexpr DWORD ERROR_CLASS_ALREADY_EXISTS = 1410;
constexpr DWORD ERROR_INVALID_INDEX = 1413;
constexpr DWORD ERROR_CONTROL_ID_NOT_FOUND = 1421;
constexpr DWORD ERROR_CANNOT_FIND_WND_CLASS = 1407;
constexpr DWORD ERROR_INVALID_CURSOR_HANDLE = 1402;
constexpr DWORD ERROR_INVALID_ICON_HANDLE = 1414;
