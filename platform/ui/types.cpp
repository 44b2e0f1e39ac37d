/*
 * Does the rectangle arithmetic of the window layer and a rounded scaling of integers, without any
 * shared state. Rectangles are half open: right and bottom lie just outside, a rule that
 * IsRectEmpty, IntersectRect and PtInRect share. A null pointer makes the rectangle calls return
 * FALSE, except IsRectEmpty, which counts it as empty.
 */
#include "platform/ui/types.h"

#include <algorithm>
#include <cstdint>

BOOL SetRect(RECT *r, int left, int top, int right, int bottom) {
  if (!r) return FALSE;
  *r = RECT{left, top, right, bottom};
  return TRUE;
}

BOOL InflateRect(RECT *r, int dx, int dy) {
  if (!r) return FALSE;
  *r = RECT{r->left - dx, r->top - dy, r->right + dx, r->bottom + dy};
  return TRUE;
}

BOOL OffsetRect(RECT *r, int dx, int dy) {
  if (!r) return FALSE;
  *r = RECT{r->left + dx, r->top + dy, r->right + dx, r->bottom + dy};
  return TRUE;
}

BOOL IsRectEmpty(const RECT *r) { return !r || r->right <= r->left || r->bottom <= r->top; }

BOOL IntersectRect(RECT *out, const RECT *a, const RECT *b) {
  if (!out || !a || !b) return FALSE;
  // Worked out in a local first, so out may be the same rectangle as a or b.
  RECT r{std::max(a->left, b->left), std::max(a->top, b->top), std::min(a->right, b->right),
         std::min(a->bottom, b->bottom)};
  if (IsRectEmpty(&r)) {
    *out = RECT{0, 0, 0, 0};
    return FALSE;
  }
  *out = r;
  return TRUE;
}

BOOL PtInRect(const RECT *r, POINT p) {
  return r && p.x >= r->left && p.x < r->right && p.y >= r->top && p.y < r->bottom;
}

// Rounded half away from zero, -1 for a zero denominator or an overflow.
int MulDiv(int number, int numerator, int denominator) {
  if (denominator == 0) return -1;
  int64_t p = static_cast<int64_t>(number) * numerator;
  bool negative = (p < 0) != (denominator < 0);
  int64_t a = p < 0 ? -p : p, d = denominator < 0 ? -static_cast<int64_t>(denominator) : denominator;
  // Half the divisor is added to positive values and the sign put back after: -5 * 1 / 2 gives (5
  // + 1) / 2 = 3, returned as -3.
  int64_t q = (a + d / 2) / d;
  if (q > INT32_MAX) return -1;
  return static_cast<int>(negative ? -q : q);
}
