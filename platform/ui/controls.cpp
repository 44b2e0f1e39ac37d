// The standard controls: windows of the layer with procedures of their own,
// drawn with the layer's GDI in the classic look.
#include "platform/ui/controls.h"

#include <QPainter>
#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/resources.h"
#include "platform/ui/icons.h"
#include "platform/ui/input.h"
#include "platform/ui/ui_internal.h"

namespace {

using namespace oraui;

// ---- what the controls share --------------------------------------------------------------

struct State {
  // The virtual destructor matters: Detach deletes through a State pointer, and without it the
  // vectors and strings of the derived states would not be released.
  virtual ~State() = default;
};

// Reads the state pointer that Attach put into the window's extra bytes at offset 0. It is null
// before WM_CREATE and after WM_NCDESTROY, so callers test it first. Nothing checks S: it must be
// the very type that the window's own procedure attached.
template <class S>
S *StateOf(HWND h) {
  return static_cast<S *>(reinterpret_cast<State *>(GetWindowLongPtrW(h, 0)));
}

// The window owns the new state until Detach. The pointer is turned into a State pointer before it
// is stored because StateOf and Detach read it back as one; storing the derived pointer raw would
// rely on both having the same address.
template <class S>
S *Attach(HWND h) {
  auto *s = new S;
  SetWindowLongPtrW(h, 0, reinterpret_cast<LONG_PTR>(static_cast<State *>(s)));
  return s;
}

// Clearing the slot after the delete makes StateOf return null for messages that still arrive
// during destruction, so the procedures pass them to DefWindowProcW and do not touch freed memory.
// With no state attached the delete does nothing.
void Detach(HWND h) {
  delete reinterpret_cast<State *>(GetWindowLongPtrW(h, 0));
  SetWindowLongPtrW(h, 0, 0);
}

DWORD StyleOf(HWND h) { return static_cast<DWORD>(GetWindowLongPtrW(h, GWL_STYLE)); }

// The string is sized without the terminator, while GetWindowTextW counts it, hence the + 1. The
// terminator lands on the string's own closing null. An empty text skips the call.
std::u16string TextOf(HWND h) {
  std::u16string t(GetWindowTextLengthW(h), u'\0');
  if (!t.empty()) GetWindowTextW(h, t.data(), static_cast<int>(t.size()) + 1);
  return t;
}

// WM_GETFONT answers null for a window that was never given a font, so the stock GUI font stands
// in. The result is borrowed and must not be deleted.
HFONT FontOf(HWND h) {
  auto f = reinterpret_cast<HFONT>(SendMessageW(h, WM_GETFONT, 0, 0));
  return f ? f : reinterpret_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
}

// Measures with the control's own font on a temporary DC. The former font is selected back before
// the DC is released. Row heights, the combo's field and the tab row all derive from this value.
int FontHeight(HWND h) {
  HDC dc = GetDC(h);
  HGDIOBJ old = SelectObject(dc, static_cast<HGDIOBJ>(FontOf(h)));
  TEXTMETRICW tm{};
  GetTextMetricsW(dc, &tm);
  SelectObject(dc, old);
  ReleaseDC(h, dc);
  return tm.tmHeight;
}

// Packs the control's id in the low word and the code in the high word: id 5 with EN_CHANGE
// (0x0300) gives 0x03000005. The call is synchronous, so the parent's handler may change or
// destroy the control before it returns; callers finish their state changes first.
void Notify(HWND h, WORD code) {
  HWND parent = GetParent(h);
  if (!parent) return;
  int id = GetDlgCtrlID(h);
  SendMessageW(parent, WM_COMMAND, static_cast<WPARAM>(MAKELPARAM(id, code)), reinterpret_cast<LPARAM>(h));
}

// The header lives on the stack and is valid just for the time of the send. The parent's answer is
// returned, and a missing parent counts as 0, which TabSelect reads as consent.
LRESULT NotifyHeader(HWND h, UINT code) {
  HWND parent = GetParent(h);
  if (!parent) return 0;
  NMHDR n{h, static_cast<UINT_PTR>(GetDlgCtrlID(h)), code};
  return SendMessageW(parent, WM_NOTIFY, n.idFrom, reinterpret_cast<LPARAM>(&n));
}

// The parent's brush for the control's background (its answer to the
// colour message), or the system colour's.
HBRUSH ControlBrush(HWND h, HDC dc, UINT message, int fallback) {
  // The default colours go in before the parent is asked, so that a parent which sets its own
  // colours on the DC while answering has the last word. The brush that comes back is borrowed and
  // is not deleted by the callers.
  SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
  SetBkColor(dc, GetSysColor(fallback));
  HBRUSH b = nullptr;
  if (HWND parent = GetParent(h))
    b = reinterpret_cast<HBRUSH>(
        SendMessageW(parent, message, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(h)));
  return b ? b : GetSysColorBrush(fallback);
}

bool Focused(HWND h) { return GetFocus() == h; }

RECT ClientOf(HWND h) {
  RECT r{};
  GetClientRect(h, &r);
  return r;
}

// Paints through a QPainter what GDI has no call for (circles, arrows).
void PaintShape(HDC dc, const RECT &r, const std::function<void(QPainter &, QSize)> &draw) {
  // At least one pixel each way, because a QImage of zero size is a null image that cannot be
  // painted on.
  QSize size(std::max<int>(1, r.right - r.left), std::max<int>(1, r.bottom - r.top));
  QImage img(size, QImage::Format_ARGB32_Premultiplied);
  // A fresh QImage holds undefined pixels. Clearing it to transparent lets what is already on the
  // DC show around the shape.
  img.fill(Qt::transparent);
  {
    // The inner block ends the painter before the image is drawn onto the DC, so all painting is
    // finished when the pixels are read.
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    draw(p, size);
  }
  DrawImage(dc, QRect(r.left, r.top, size.width(), size.height()), img);
}

// The tick is placed by fractions of the box so that it scales with it. In a 13 pixel box the pen
// is 13 / 7 = 1.86 wide and the line runs through about (3.5, 6.5), (5.6, 8.8) and (9.6, 3.9); the
// pen never gets thinner than 1.5.
void DrawCheckMark(HDC dc, const RECT &box, bool checked, bool enabled) {
  RECT b = box;
  FillRect(dc, &b, GetSysColorBrush(enabled ? COLOR_WINDOW : COLOR_3DFACE));
  DrawEdge(dc, &b, EDGE_SUNKEN, BF_RECT);
  if (!checked) return;
  QColor ink = ToQColor(GetSysColor(enabled ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT));
  PaintShape(dc, box, [&](QPainter &p, QSize s) {
    QPen pen(ink, std::max(1.5, s.width() / 7.0));
    p.setPen(pen);
    double w = s.width(), hh = s.height();
    QPointF pts[3] = {{w * 0.27, hh * 0.5}, {w * 0.43, hh * 0.68}, {w * 0.74, hh * 0.3}};
    p.drawPolyline(pts, 3);
  });
}

// Text with its prefix characters, in a rectangle, by DrawTextW flags.
void DrawLabel(HDC dc, HWND h, const std::u16string &text, RECT r, UINT format) {
  HGDIOBJ old = SelectObject(dc, static_cast<HGDIOBJ>(FontOf(h)));
  SetBkMode(dc, TRANSPARENT);
  // An enabled control keeps the text colour already on the DC, which may be the parent's choice
  // from ControlBrush.
  if (!IsWindowEnabled(h)) SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
  // DrawTextW honours DT_VCENTER and DT_BOTTOM for single lines alone, so several lines are
  // measured first and the rectangle's top is moved by hand. In a rectangle 100 high, text 40 high
  // starts 30 lower. Text taller than the rectangle keeps the original top, so its beginning stays
  // visible.
  if (format & DT_VCENTER && !(format & DT_SINGLELINE)) {
    // Multi-line text centred by its measured height.
    RECT m = r;
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &m, format | DT_CALCRECT);
    int hgt = m.bottom - m.top;
    r.top += std::max<LONG>(0, (r.bottom - r.top - hgt) / 2);
    format &= ~DT_VCENTER;
  } else if (format & DT_BOTTOM && !(format & DT_SINGLELINE)) {
    RECT m = r;
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &m, format | DT_CALCRECT);
    r.top = std::max(r.top, r.bottom - (m.bottom - m.top));
    format &= ~DT_BOTTOM;
  }
  DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &r, format);
  SelectObject(dc, old);
}

// ---- button -------------------------------------------------------------------------------

struct ButtonState : State {
  // Holds whatever value BM_SETCHECK passed, and BM_GETCHECK returns it unchanged.
  WPARAM check = BST_UNCHECKED;
  bool pushed = false;    // drawn pressed
  // Stays true from press to release even while the mouse is outside, whereas pushed follows
  // whether the mouse is over the button. A release clicks when both are true.
  bool tracking = false;  // the mouse holds it
  bool spaceDown = false;
};

DWORD ButtonType(HWND h) { return StyleOf(h) & BS_TYPEMASK; }
// Owner-drawn buttons do not count as push buttons here; PaintButton hands them to the parent
// before it asks.
bool IsPush(DWORD type) { return type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON; }
bool IsCheck(DWORD type) { return type == BS_CHECKBOX || type == BS_AUTOCHECKBOX; }
bool IsRadio(DWORD type) { return type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON; }

UINT ButtonTextFormat(DWORD style, bool push) {
  UINT f = 0;
  // BS_CENTER is the left and right bits together, and BS_VCENTER the top and bottom bits
  // together, so the masked value has to be compared whole and not tested bit by bit. With no
  // horizontal bits a push button centres its text and the other types align left; with no
  // vertical bits the text is centred.
  DWORD h = style & BS_CENTER;
  if (h == BS_CENTER || (h == 0 && push))
    f |= DT_CENTER;
  else if (h == BS_RIGHT)
    f |= DT_RIGHT;
  DWORD v = style & BS_VCENTER;
  if (v == BS_BOTTOM)
    f |= DT_BOTTOM;
  else if (v != BS_TOP)
    f |= DT_VCENTER;
  f |= (style & BS_MULTILINE) ? DT_WORDBREAK : DT_SINGLELINE;
  return f;
}

// The other auto radio buttons of the group: from the group's first
// (WS_GROUP) sibling up to the next group.
std::vector<HWND> RadioGroup(HWND h) {
  // The result contains h itself and any other kind of control that stands in the group, so
  // ButtonClick filters by type. Without a parent, or when h is not found among its children, the
  // group is h alone.
  std::vector<HWND> siblings, group;
  QWidget *parent = WidgetOf(h)->parentWidget();
  if (!parent) return {h};
  // Child order decides the groups, and children that are not windows of this layer are passed
  // over.
  for (QObject *c : parent->children())
    if (c->isWidgetType() && RecordOf(HandleOf(static_cast<QWidget *>(c))))
      siblings.push_back(HandleOf(static_cast<QWidget *>(c)));
  auto at = std::find(siblings.begin(), siblings.end(), h);
  if (at == siblings.end()) return {h};
  // Walks back to the nearest sibling with WS_GROUP, or to the very first one. With siblings
  // A(group) B C D(group) E and h = C, it stops at A, and the loop below collects A, B and C and
  // breaks at D.
  auto first = at;
  while (first != siblings.begin() && !(StyleOf(*first) & WS_GROUP)) --first;
  for (auto it = first; it != siblings.end(); ++it) {
    if (it != first && (StyleOf(*it) & WS_GROUP)) break;
    group.push_back(*it);
  }
  return group;
}

// Carries out a completed click, whether it came from the mouse, the space bar or BM_CLICK. The
// automatic types change their check state before the parent is told, so a handler that asks
// BM_GETCHECK gets the new value. BN_CLICKED goes last and the state is not touched after it,
// because the handler may destroy the button.
void ButtonClick(HWND h) {
  auto *s = StateOf<ButtonState>(h);
  DWORD type = ButtonType(h);
  if (type == BS_AUTOCHECKBOX) {
    s->check = s->check == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED;
    InvalidateRect(h, nullptr, TRUE);
  } else if (type == BS_AUTORADIOBUTTON) {
    for (HWND other : RadioGroup(h))
      if (other != h && (StyleOf(other) & BS_TYPEMASK) == BS_AUTORADIOBUTTON)
        SendMessageW(other, BM_SETCHECK, BST_UNCHECKED, 0);
    SendMessageW(h, BM_SETCHECK, BST_CHECKED, 0);
  }
  Notify(h, BN_CLICKED);
}

void PaintButton(HWND h, HDC dc) {
  auto *s = StateOf<ButtonState>(h);
  DWORD style = StyleOf(h), type = style & BS_TYPEMASK;
  RECT c = ClientOf(h);
  bool enabled = IsWindowEnabled(h), focus = Focused(h);
  if (type == BS_OWNERDRAW) {
    // The parent draws the whole button from this structure, including its background. The
    // structure lives on the stack, so it holds good just until SendMessageW returns, and without
    // a parent nothing is drawn.
    UINT state = (s->pushed ? ODS_SELECTED : 0) | (focus ? ODS_FOCUS : 0) | (enabled ? 0 : ODS_DISABLED);
    DRAWITEMSTRUCT d{ODT_BUTTON, static_cast<UINT>(GetDlgCtrlID(h)), 0, ODA_DRAWENTIRE, state, h, dc, c, 0};
    if (HWND parent = GetParent(h)) SendMessageW(parent, WM_DRAWITEM, d.CtlID, reinterpret_cast<LPARAM>(&d));
    return;
  }
  std::u16string text = TextOf(h);
  if (IsPush(type)) {
    FillRect(dc, &c, ControlBrush(h, dc, WM_CTLCOLORBTN, COLOR_3DFACE));
    RECT r = c;
    if (type == BS_DEFPUSHBUTTON) {
      FrameRect(dc, &r, GetSysColorBrush(COLOR_WINDOWFRAME));
      InflateRect(&r, -1, -1);
    }
    if (s->pushed) {
      FrameRect(dc, &r, GetSysColorBrush(COLOR_3DSHADOW));
    } else {
      DrawEdge(dc, &r, EDGE_RAISED, BF_RECT);
    }
    RECT t = c;
    InflateRect(&t, -4, -2);
    // The label moves one pixel right and down while pressed, in step with the flat frame that
    // replaces the raised edge.
    if (s->pushed) OffsetRect(&t, 1, 1);
    SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
    DrawLabel(dc, h, text, t, ButtonTextFormat(style, true));
    if (focus) {
      RECT f = c;
      InflateRect(&f, -4, -4);
      DrawFocusRect(dc, &f);
    }
    return;
  }
  FillRect(dc, &c, ControlBrush(h, dc, WM_CTLCOLORSTATIC, COLOR_3DFACE));
  if (type == BS_GROUPBOX) {
    int fh = FontHeight(h);
    // The frame starts half a text line down, so its top edge runs through the middle of the
    // caption: with a font 16 high it starts at 8.
    RECT frame{c.left, c.top + fh / 2, c.right, c.bottom};
    DrawEdge(dc, &frame, EDGE_ETCHED, BF_RECT);
    HGDIOBJ old = SelectObject(dc, static_cast<HGDIOBJ>(FontOf(h)));
    SIZE ext{};
    GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &ext);
    SelectObject(dc, old);
    RECT t{c.left + 8, c.top, c.left + 8 + ext.cx + 4, c.top + fh};
    // Wipes the piece of the frame behind the caption, so it has to come after DrawEdge and before
    // the label. Asking for the brush again also sets the text colour afresh for the label.
    FillRect(dc, &t, ControlBrush(h, dc, WM_CTLCOLORSTATIC, COLOR_3DFACE));
    t.left += 2;
    DrawLabel(dc, h, text, t, DT_SINGLELINE);
    return;
  }
  int box = Scale(13);
  // The box follows the vertical alignment style: centred unless the style says top or bottom. In
  // a control 20 high, a 13 pixel box starts at 3.
  int top = (c.bottom - box) / 2;
  DWORD v = style & BS_VCENTER;
  if (v == BS_TOP) top = 0;
  if (v == BS_BOTTOM) top = c.bottom - box;
  RECT b{0, top, box, top + box};
  if (IsCheck(type)) {
    DrawCheckMark(dc, b, s->check == BST_CHECKED, enabled);
  } else if (IsRadio(type)) {
    QColor face = ToQColor(GetSysColor(enabled ? COLOR_WINDOW : COLOR_3DFACE));
    QColor shadow = ToQColor(GetSysColor(COLOR_3DSHADOW)), ink = ToQColor(GetSysColor(COLOR_WINDOWTEXT));
    bool on = s->check == BST_CHECKED;
    PaintShape(dc, b, [&](QPainter &p, QSize sz) {
      // The half-pixel inset keeps the one pixel outline wholly inside the image; without it the
      // antialiased edge would be cut off.
      QRectF o(0.5, 0.5, sz.width() - 1.0, sz.height() - 1.0);
      p.setPen(QPen(shadow, 1));
      p.setBrush(face);
      p.drawEllipse(o);
      if (on) {
        p.setPen(Qt::NoPen);
        p.setBrush(ink);
        // The dot scales with the circle: 13 pixels give d = 4.06 and a radius of about 2.33.
        double d = sz.width() / 3.2;
        p.drawEllipse(o.center(), d / 2 + 0.3, d / 2 + 0.3);
      }
    });
  }
  RECT t{box + Scale(4), 0, c.right, c.bottom};
  DrawLabel(dc, h, text, t, ButtonTextFormat(style, false));
  if (focus) {
    HDC m = dc;
    HGDIOBJ old = SelectObject(m, static_cast<HGDIOBJ>(FontOf(h)));
    RECT f = t;
    // DT_CALCRECT draws nothing and shrinks f to the text, so that the focus frame surrounds the
    // words and not the whole control. The vertical flags are taken out because the measured
    // rectangle is placed by hand afterwards. The font has to be selected again, since DrawLabel
    // restored the old one.
    DrawTextW(m, text.c_str(), static_cast<int>(text.size()), &f,
              (ButtonTextFormat(style, false) & ~(DT_VCENTER | DT_BOTTOM)) | DT_CALCRECT);
    SelectObject(m, old);
    int hgt = f.bottom - f.top;
    f.top = std::max<LONG>(0, (c.bottom - hgt) / 2);
    f.bottom = std::min(c.bottom, f.top + hgt);
    // One pixel of room on both sides, with the right side held inside the client area.
    f.left -= 1;
    f.right = std::min(c.right, f.right + 1);
    DrawFocusRect(dc, &f);
  }
}

LRESULT ButtonProc(HWND h, UINT m, WPARAM w, LPARAM l) {
  switch (m) {
    case WM_CREATE: Attach<ButtonState>(h); return 0;
    case WM_NCDESTROY: Detach(h); return 0;
    default: break;
  }
  auto *s = StateOf<ButtonState>(h);
  // Messages sent before WM_CREATE or after WM_NCDESTROY find no state and get default handling.
  // The other control procedures start the same way.
  if (!s) return DefWindowProcW(h, m, w, l);
  DWORD type = ButtonType(h);
  switch (m) {
    // Reports the background as erased, because painting fills it anyway; a separate erase would
    // flicker.
    case WM_ERASEBKGND: return 1;
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(h, &ps);
      PaintButton(h, dc);
      EndPaint(h, &ps);
      return 0;
    }
    case WM_GETDLGCODE:
      // These codes drive the dialog's keyboard handling: radio buttons for arrow keys, and the
      // default and non-default push codes for moving the default frame between buttons, which
      // comes back here as BM_SETSTYLE.
      if (IsRadio(type)) return DLGC_BUTTON | DLGC_RADIOBUTTON;
      if (type == BS_DEFPUSHBUTTON) return DLGC_BUTTON | DLGC_DEFPUSHBUTTON;
      if (type == BS_PUSHBUTTON || type == BS_OWNERDRAW) return DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
      if (type == BS_GROUPBOX) return DLGC_STATIC;
      return DLGC_BUTTON;
    case WM_LBUTTONDOWN:
    // The class has CS_DBLCLKS, so the second of two quick presses arrives as a double click.
    // Treated as anything but a press, every second fast click would be lost.
    case WM_LBUTTONDBLCLK:
      if (type == BS_GROUPBOX) return 0;
      SetFocus(h);
      // With the capture, moves and the release arrive even when the mouse has left the button;
      // otherwise it could stay drawn pressed.
      SetCapture(h);
      s->tracking = s->pushed = true;
      InvalidateRect(h, nullptr, FALSE);
      return 0;
    case WM_MOUSEMOVE:
      if (s->tracking) {
        RECT c = ClientOf(h);
        // The coordinates are signed, since a captured mouse left of or above the button gives
        // negative values. Repainting happens just when the mouse crosses the border.
        bool in = PtInRect(&c, POINT{GET_X_LPARAM(l), GET_Y_LPARAM(l)});
        if (in != s->pushed) {
          s->pushed = in;
          InvalidateRect(h, nullptr, FALSE);
        }
      }
      return 0;
    case WM_LBUTTONUP:
      if (s->tracking) {
        // Tracking ends before the capture is released, and the pressed look is cleared before
        // ButtonClick, so the button is back at rest when the parent's handler runs, even if that
        // opens a dialog or destroys the button.
        s->tracking = false;
        ReleaseCapture();
        bool click = s->pushed;
        s->pushed = false;
        InvalidateRect(h, nullptr, FALSE);
        if (click) ButtonClick(h);
      }
      return 0;
    case WM_KEYDOWN:
      // Key repeat sends this again and again while space is held, which does no harm: the click
      // comes once, from WM_KEYUP.
      if (w == VK_SPACE && type != BS_GROUPBOX) {
        s->spaceDown = s->pushed = true;
        InvalidateRect(h, nullptr, FALSE);
      }
      return 0;
    case WM_KEYUP:
      if (w == VK_SPACE && s->spaceDown) {
        s->spaceDown = s->pushed = false;
        InvalidateRect(h, nullptr, FALSE);
        ButtonClick(h);
      }
      return 0;
    case WM_CHAR: return 0;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      // Losing the focus cancels a held space bar, so the key's release, should it still arrive,
      // does not click.
      if (m == WM_KILLFOCUS) s->pushed = s->spaceDown = false;
      InvalidateRect(h, nullptr, FALSE);
      return 0;
    case WM_ENABLE: InvalidateRect(h, nullptr, FALSE); return 0;
    case BM_CLICK: ButtonClick(h); return 0;
    case BM_GETCHECK: return static_cast<LRESULT>(s->check);
    // Sets the state without telling the parent. ButtonClick relies on this when it clears the
    // other radio buttons of a group.
    case BM_SETCHECK:
      if (s->check != w) {
        s->check = w;
        InvalidateRect(h, nullptr, FALSE);
      }
      return 0;
    case BM_GETSTATE:
      return static_cast<LRESULT>(s->check) | (s->pushed ? BST_PUSHED : 0) | (Focused(h) ? BST_FOCUS : 0);
    case BM_SETSTATE:
      s->pushed = w != 0;
      InvalidateRect(h, nullptr, FALSE);
      return 0;
    case BM_SETSTYLE: {
      LONG_PTR style = GetWindowLongPtrW(h, GWL_STYLE);
      // The button type and its flags sit in the low 16 bits, and the window styles above them
      // stay as they are: 0x50010001 with w = 0 becomes 0x50010000.
      SetWindowLongPtrW(h, GWL_STYLE, (style & ~0xFFFF) | (w & 0xFFFF));
      if (LOWORD(l)) InvalidateRect(h, nullptr, FALSE);
      return 0;
    }
    case WM_SETTEXT: {
      // The default handling stores the text that TextOf reads back later, so it runs before the
      // repaint is asked for.
      LRESULT r = DefWindowProcW(h, m, w, l);
      InvalidateRect(h, nullptr, FALSE);
      return r;
    }
    default: return DefWindowProcW(h, m, w, l);
  }
}

// ---- static -------------------------------------------------------------------------------

struct StaticState : State {
  // Both handles are borrowed. Nothing here deletes them; the setter returns the former one so
  // that its owner can.
  HICON icon = nullptr;
  HBITMAP bitmap = nullptr;
};

LRESULT StaticProc(HWND h, UINT m, WPARAM w, LPARAM l) {
  switch (m) {
    case WM_CREATE: Attach<StaticState>(h); return 0;
    case WM_NCDESTROY: Detach(h); return 0;
    default: break;
  }
  auto *s = StateOf<StaticState>(h);
  if (!s) return DefWindowProcW(h, m, w, l);
  DWORD style = StyleOf(h), type = style & SS_TYPEMASK;
  switch (m) {
    case WM_ERASEBKGND: return 1;
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(h, &ps);
      RECT c = ClientOf(h);
      FillRect(dc, &c, ControlBrush(h, dc, WM_CTLCOLORSTATIC, COLOR_3DFACE));
      if (type == SS_ICON && s->icon) {
        SIZE is = IconSize(s->icon);
        int x = 0, y = 0;
        // Centred, a 32 pixel icon in a field 100 wide starts at x = 34. An icon larger than the
        // field gives negative offsets and is cropped on both sides.
        if (style & SS_CENTERIMAGE) {
          x = (c.right - is.cx) / 2;
          y = (c.bottom - is.cy) / 2;
        }
        DrawIconEx(dc, x, y, s->icon, is.cx, is.cy, 0, nullptr, 3);
      } else if (type == SS_BITMAP && s->bitmap) {
        BITMAP bm{};
        GetObjectW(static_cast<HGDIOBJ>(s->bitmap), sizeof bm, &bm);
        HDC mem = CreateCompatibleDC(dc);
        HGDIOBJ old = SelectObject(mem, static_cast<HGDIOBJ>(s->bitmap));
        BitBlt(dc, 0, 0, bm.bmWidth, bm.bmHeight, mem, 0, 0, SRCCOPY);
        // The bitmap is taken out of the memory DC before the DC is deleted, because it belongs to
        // someone else and has to stay usable for the next paint.
        SelectObject(mem, old);
        DeleteDC(mem);
      } else if (type == SS_LEFT || type == SS_CENTER || type == SS_RIGHT || type == SS_LEFTNOWORDWRAP) {
        UINT f = type == SS_CENTER           ? DT_CENTER | DT_WORDBREAK
                 : type == SS_RIGHT          ? DT_RIGHT | DT_WORDBREAK
                 : type == SS_LEFTNOWORDWRAP ? DT_SINGLELINE
                                             : DT_WORDBREAK;
        if (style & SS_NOPREFIX) f |= DT_NOPREFIX;
        // For text this style means one line centred vertically, so word breaking has to go:
        // DrawTextW centres a line by itself just with DT_SINGLELINE.
        if (style & SS_CENTERIMAGE) f = (f & ~DT_WORDBREAK) | DT_SINGLELINE | DT_VCENTER;
        DrawLabel(dc, h, TextOf(h), c, f);
      }
      EndPaint(h, &ps);
      return 0;
    }
    case WM_GETDLGCODE: return DLGC_STATIC;
    case WM_LBUTTONDOWN:
      if (style & SS_NOTIFY) Notify(h, 0);
      return 0;
    case STM_SETICON:
    case STM_SETIMAGE: {
      bool isIcon = m == STM_SETICON || w == IMAGE_ICON;
      // STM_SETICON carries the handle in w, while STM_SETIMAGE carries the kind in w and the
      // handle in l.
      HANDLE image = reinterpret_cast<HANDLE>(m == STM_SETICON ? w : static_cast<WPARAM>(l));
      HANDLE old;
      if (isIcon) {
        old = s->icon;
        s->icon = static_cast<HICON>(image);
        // An icon static takes its icon's size.
        if (s->icon && !(style & SS_CENTERIMAGE)) {
          SIZE is = IconSize(s->icon);
          SetWindowPos(h, nullptr, 0, 0, is.cx, is.cy, SWP_NOMOVE | SWP_NOZORDER);
        }
      } else {
        old = s->bitmap;
        s->bitmap = static_cast<HBITMAP>(image);
      }
      // Repaints even when the new handle is null, so that a removed image disappears. The former
      // handle is the answer and passes back to the caller.
      InvalidateRect(h, nullptr, TRUE);
      return reinterpret_cast<LRESULT>(old);
    }
    case STM_GETICON: return reinterpret_cast<LRESULT>(s->icon);
    case STM_GETIMAGE:
      return w == IMAGE_ICON ? reinterpret_cast<LRESULT>(s->icon) : reinterpret_cast<LRESULT>(s->bitmap);
    case WM_SETTEXT: {
      LRESULT r = DefWindowProcW(h, m, w, l);
      InvalidateRect(h, nullptr, TRUE);
      return r;
    }
    case WM_ENABLE: InvalidateRect(h, nullptr, TRUE); return 0;
    default: return DefWindowProcW(h, m, w, l);
  }
}

// ---- scroll bar drawing (edit and list box) ----------------------------------------------

RECT ScrollBarRect(HWND h) {
  RECT c = ClientOf(h);
  return RECT{c.right - GetSystemMetrics(SM_CXVSCROLL), c.top, c.right, c.bottom};
}

void DrawArrow(HDC dc, const RECT &r, bool up, bool enabled) {
  QColor ink = ToQColor(GetSysColor(enabled ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
  PaintShape(dc, r, [&](QPainter &p, QSize s) {
    // Switches off the smoothing that PaintShape turned on, for hard edges on such a small
    // triangle.
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(Qt::NoPen);
    p.setBrush(ink);
    // The half width of the arrow is a fifth of the button but at least 2: a button 17 wide gives
    // 3.4.
    double cx = s.width() / 2.0, cy = s.height() / 2.0, a = std::max(2.0, s.width() / 5.0);
    QPointF pts[3];
    if (up) {
      pts[0] = QPointF(cx - a, cy + a / 2 + 1);
      pts[1] = QPointF(cx + a + 1, cy + a / 2 + 1);
      pts[2] = QPointF(cx + 0.5, cy - a / 2);
    } else {
      pts[0] = QPointF(cx - a, cy - a / 2);
      pts[1] = QPointF(cx + a + 1, cy - a / 2);
      pts[2] = QPointF(cx + 0.5, cy + a / 2 + 1);
    }
    p.drawPolygon(pts, 3);
  });
}

// A vertical bar: arrows at both ends and a thumb for `first` of `total`
// lines with `visible` in view.
void DrawVScroll(HDC dc, const RECT &bar, int first, int visible, int total) {
  int aw = bar.right - bar.left;
  FillRect(dc, &bar, GetSysColorBrush(COLOR_3DLIGHT));
  // When everything fits, the arrows are drawn grey and no thumb is drawn.
  bool scrollable = total > visible;
  RECT up{bar.left, bar.top, bar.right, bar.top + aw}, down{bar.left, bar.bottom - aw, bar.right, bar.bottom};
  for (RECT *r : {&up, &down}) {
    RECT e = *r;
    FillRect(dc, &e, GetSysColorBrush(COLOR_3DFACE));
    DrawEdge(dc, &e, EDGE_RAISED, BF_RECT);
  }
  DrawArrow(dc, up, true, scrollable);
  DrawArrow(dc, down, false, scrollable);
  if (!scrollable) return;
  int track = bar.bottom - bar.top - 2 * aw;
  // The thumb's share of the track equals the visible share of the lines, but is at least half the
  // bar's width so it stays visible in long lists. For a bar 17 wide and 200 high with 10 of 40
  // lines in view, the track is 166 and the thumb 41.
  int thumb = std::max(aw / 2, track * visible / total);
  // Spreads the free part of the track over the possible first lines. In the same example first =
  // 10 puts the thumb at 17 + 125 * 10 / 30 = 58, and the last position, first = 30, at 142, so
  // that it ends at 183 against the lower arrow.
  int top = bar.top + aw + (track - thumb) * first / std::max(1, total - visible);
  RECT t{bar.left, top, bar.right, top + thumb};
  FillRect(dc, &t, GetSysColorBrush(COLOR_3DFACE));
  DrawEdge(dc, &t, EDGE_RAISED, BF_RECT);
}

// ---- edit ---------------------------------------------------------------------------------

struct EditState : State {
  // An index into the text in UTF-16 units, from 0 to its length. EM_SETSEL may store more, so the
  // users of the value limit it first.
  int caret = 0;
  // The first line in view of a multi-line edit, counted in wrapped lines. It may run past the end
  // for a while; WM_PAINT pulls it back.
  int topLine = 0;
};

std::vector<std::pair<int, int>> WrapLines(HDC dc, const std::u16string &t, int width) {
  // Lines as [start, end) ranges, broken at spaces where a line is too wide.
  std::vector<std::pair<int, int>> lines;
  // The loop runs up to and including n, so an empty text yields one empty line, and so does the
  // position after a final newline.
  int n = static_cast<int>(t.size()), start = 0;
  while (start <= n) {
    int end = start;
    int lastBreak = -1;
    while (end < n && t[end] != u'\n') {
      SIZE s{};
      // Measures the whole run from the line's start for each added character, so widths are
      // exact, at a cost that grows with the square of the line length.
      GetTextExtentPoint32W(dc, t.c_str() + start, end - start + 1, &s);
      // At least one character is taken even when it is wider than the field; otherwise the line
      // would stay empty and the outer loop would not advance.
      if (s.cx > width && end > start) break;
      if (t[end] == u' ') lastBreak = end;
      ++end;
    }
    // The line was too wide and has a space in it: it ends before the last space, which is
    // swallowed. If "one two three" fits up to "one two t", the first range is [0, 7) and the next
    // line starts at 8.
    if (end < n && t[end] != u'\n' && lastBreak >= 0) {
      lines.push_back({start, lastBreak});
      start = lastBreak + 1;
      continue;
    }
    int stop = end;
    // A carriage return before the newline is left out of the range so that it is not drawn.
    if (stop > start && t[stop - 1] == u'\r') --stop;
    lines.push_back({start, stop});
    if (end >= n) break;
    // Steps over a newline. A word cut for want of a space goes on with the very next character.
    start = end + (t[end] == u'\n' ? 1 : 0);
  }
  return lines;
}

LRESULT EditProc(HWND h, UINT m, WPARAM w, LPARAM l) {
  switch (m) {
    case WM_CREATE: Attach<EditState>(h); return 0;
    case WM_NCDESTROY: Detach(h); return 0;
    default: break;
  }
  auto *s = StateOf<EditState>(h);
  if (!s) return DefWindowProcW(h, m, w, l);
  DWORD style = StyleOf(h);
  bool multi = style & ES_MULTILINE, readOnly = style & ES_READONLY;
  // Stores an edited text through the default handling and not by sending WM_SETTEXT to the
  // control, whose own case would put the caret and the scroll position back to 0 at each
  // keystroke. The caret is therefore the caller's to set, and it has to be right before EN_CHANGE
  // goes out.
  auto setText = [&](const std::u16string &t) {
    DefWindowProcW(h, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(t.c_str()));
    InvalidateRect(h, nullptr, FALSE);
    Notify(h, EN_CHANGE);
  };
  // Never 0, because the paint code divides the client height by it.
  auto lineHeight = [&] { return std::max(1, FontHeight(h)); };
  switch (m) {
    case WM_ERASEBKGND: return 1;
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(h, &ps);
      RECT c = ClientOf(h);
      bool grey = readOnly || !IsWindowEnabled(h);
      // A read-only or disabled edit asks the parent as a static would, so the parent colours it
      // like a label.
      UINT colour = grey ? WM_CTLCOLORSTATIC : WM_CTLCOLOREDIT;
      FillRect(dc, &c, ControlBrush(h, dc, colour, grey ? COLOR_3DFACE : COLOR_WINDOW));
      HGDIOBJ old = SelectObject(dc, static_cast<HGDIOBJ>(FontOf(h)));
      SetBkMode(dc, TRANSPARENT);
      if (!IsWindowEnabled(h)) SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
      std::u16string t = TextOf(h);
      int lh = lineHeight();
      int margin = Scale(1) + 1;
      if (multi) {
        int width = c.right - margin * 2 - ((style & WS_VSCROLL) ? GetSystemMetrics(SM_CXVSCROLL) : 0);
        auto lines = WrapLines(dc, t, width);
        int visible = std::max(1, static_cast<int>(c.bottom) / lh);
        // The one place where the upper limit is applied, since the wheel and the down key move
        // topLine without knowing the line count. With 50 lines and 12 visible the highest value
        // is 38.
        s->topLine = std::clamp(s->topLine, 0, std::max(0, static_cast<int>(lines.size()) - visible));
        for (int i = s->topLine, y = 0; i < static_cast<int>(lines.size()) && y < c.bottom; ++i, y += lh)
          TextOutW(dc, margin, y, t.c_str() + lines[i].first, lines[i].second - lines[i].first);
        if (style & WS_VSCROLL)
          DrawVScroll(dc, ScrollBarRect(h), s->topLine, visible, static_cast<int>(lines.size()));
      } else {
        int y = (c.bottom - lh) / 2;
        TextOutW(dc, margin, y, t.c_str(), static_cast<int>(t.size()));
        if (Focused(h) && !readOnly) {
          SIZE ext{};
          // The caret is a bar one pixel wide, painted after the text in front of it. As it is
          // part of the picture, each change of s->caret needs an invalidate to be seen. The limit
          // guards against a caret beyond the text.
          GetTextExtentPoint32W(dc, t.c_str(), std::min<int>(s->caret, t.size()), &ext);
          RECT caret{margin + ext.cx, y, margin + ext.cx + 1, y + lh};
          FillRect(dc, &caret, GetSysColorBrush(COLOR_WINDOWTEXT));
        }
      }
      SelectObject(dc, old);
      EndPaint(h, &ps);
      return 0;
    }
    case WM_GETDLGCODE: return DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
    case WM_LBUTTONDOWN: SetFocus(h); return 0;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
    case WM_ENABLE: InvalidateRect(h, nullptr, FALSE); return 0;
    case WM_MOUSEWHEEL:
      if (multi) {
        // A wheel step scrolls three lines, and turning away from the user is positive: a delta of
        // 240 moves the view up 6 lines. The lower limit follows here, the upper one in WM_PAINT.
        s->topLine -= GET_WHEEL_DELTA_WPARAM(w) / WHEEL_DELTA * 3;
        s->topLine = std::max(0, s->topLine);
        InvalidateRect(h, nullptr, FALSE);
      }
      return 0;
    case WM_KEYDOWN: {
      std::u16string t = TextOf(h);
      int n = static_cast<int>(t.size());
      // The stored caret can lie beyond the text, since EM_SETSEL takes its value unchecked, and
      // erase would throw for a position past the end.
      s->caret = std::clamp(s->caret, 0, n);
      switch (w) {
        case VK_LEFT: s->caret = std::max(0, s->caret - 1); break;
        case VK_RIGHT: s->caret = std::min(n, s->caret + 1); break;
        case VK_HOME: s->caret = 0; break;
        case VK_END: s->caret = n; break;
        case VK_UP:
          // In a multi-line edit the up and down keys scroll the view and leave the caret where it
          // is.
          if (multi) s->topLine = std::max(0, s->topLine - 1);
          break;
        case VK_DOWN:
          if (multi) ++s->topLine;
          break;
        case VK_DELETE:
          if (!readOnly && s->caret < n) {
            t.erase(s->caret, 1);
            setText(t);
          }
          break;
        default: return 0;
      }
      InvalidateRect(h, nullptr, FALSE);
      return 0;
    }
    case WM_CHAR: {
      if (readOnly) return 0;
      std::u16string t = TextOf(h);
      s->caret = std::clamp(s->caret, 0, static_cast<int>(t.size()));
      if (w == VK_BACK) {
        if (s->caret > 0) {
          // Backspace steps the caret back first and removes the character there: with "abc" and
          // the caret at 2, "b" goes and the caret is 1.
          t.erase(--s->caret, 1);
          setText(t);
        }
      } else if (w >= 0x20 || (multi && w == u'\n')) {
        // Control characters below 0x20 are dropped, apart from a newline in a multi-line edit.
        // The character goes in at the caret, which then stands behind it.
        t.insert(t.begin() + s->caret++, static_cast<char16_t>(w));
        setText(t);
      }
      return 0;
    }
    case WM_SETTEXT: {
      LRESULT r = DefWindowProcW(h, m, w, l);
      // A text set from outside starts again at its beginning. EN_CHANGE is sent here too, so a
      // parent that answers the notification by setting the text calls itself again.
      s->caret = 0;
      s->topLine = 0;
      InvalidateRect(h, nullptr, FALSE);
      Notify(h, EN_CHANGE);
      return r;
    }
    case EM_SETREADONLY: {
      LONG_PTR st = GetWindowLongPtrW(h, GWL_STYLE);
      SetWindowLongPtrW(h, GWL_STYLE, w ? st | ES_READONLY : st & ~ES_READONLY);
      InvalidateRect(h, nullptr, FALSE);
      return TRUE;
    }
    case EM_SETSEL:
      // There is no selection range: the end position becomes the caret, and -1 stands for the end
      // of the text. EM_GETSEL accordingly reports the caret as both start and end.
      s->caret = static_cast<int>(l < 0 ? GetWindowTextLengthW(h) : l);
      InvalidateRect(h, nullptr, FALSE);
      return 0;
    case EM_GETSEL: return MAKELPARAM(s->caret, s->caret);
    default: return DefWindowProcW(h, m, w, l);
  }
}

// ---- list items (list box, check list box, combo box) ------------------------------------

struct Item {
  std::u16string text;
  ULONG_PTR data = 0;
  bool checked = false;
};

// Windows' linguistic order: letters by their base first (č after c), then
// without case, then exactly.
QString SortKey(const std::u16string &s) {
  // The decomposition splits "č" into "c" and a combining mark, and the loop drops the mark and
  // folds the case, so "Čaj" gives "caj".
  QString d = QString::fromStdU16String(s).normalized(QString::NormalizationForm_D);
  QString out;
  for (QChar c : d)
    if (c.category() != QChar::Mark_NonSpacing) out += c.toCaseFolded();
  return out;
}

// Ties of case: the lower-case letter first.
QString CaseSwapped(const std::u16string &s) {
  // Capital letters have the lower codes, so swapping the case before an exact comparison puts "a"
  // before "A". Accents still count here: "c" comes before "č" when the keys are equal.
  QString out = QString::fromStdU16String(s);
  for (QChar &c : out) c = c.isUpper() ? c.toLower() : c.toUpper();
  return out;
}

// The base letters decide first, and case and accents break a tie. The function has to stay a
// strict order, false for equal texts, because the binary search in SortedPosition depends on it.
bool SortsBefore(const std::u16string &a, const std::u16string &b) {
  int c = SortKey(a).compare(SortKey(b));
  if (c) return c < 0;
  return CaseSwapped(a) < CaseSwapped(b);
}

// Where a new text goes: the end, or in a sorted list after its equals.
int SortedPosition(const std::vector<Item> &items, const std::u16string &text) {
  // A binary search, so it presumes the items are sorted already; an insert at a given position
  // does not keep that order. Among a, b, b, c a new "b" goes to position 3.
  auto it = std::upper_bound(items.begin(), items.end(), text,
                             [](const std::u16string &t, const Item &i) { return SortsBefore(t, i.text); });
  return static_cast<int>(it - items.begin());
}

// The item messages list boxes and combo boxes share, by their own numbers.
struct ListMessages {
  // The two tables below fill these fields by position, so the order here and there has to agree.
  UINT add, insert, remove, reset, count, getText, getTextLen, getData, setData;
  LRESULT err;
};
constexpr ListMessages kListBoxMessages{LB_ADDSTRING,   LB_INSERTSTRING, LB_DELETESTRING, LB_RESETCONTENT,
                                        LB_GETCOUNT,    LB_GETTEXT,      LB_GETTEXTLEN,   LB_GETITEMDATA,
                                        LB_SETITEMDATA, LB_ERR};
constexpr ListMessages kComboMessages{CB_ADDSTRING,   CB_INSERTSTRING, CB_DELETESTRING, CB_RESETCONTENT,
                                      CB_GETCOUNT,    CB_GETLBTEXT,    CB_GETLBTEXTLEN, CB_GETITEMDATA,
                                      CB_SETITEMDATA, CB_ERR};

// Handles an item message; true when it was one.
bool ItemMessage(const ListMessages &k, std::vector<Item> &items, int &cur, bool sorted, UINT m, WPARAM w,
                 LPARAM l, LRESULT *out) {
  int n = static_cast<int>(items.size());
  // Goes through the signed type, so that a caller's -1 arrives as -1 and not as a huge index.
  int i = static_cast<int>(static_cast<intptr_t>(w));
  auto text = [&] { return l ? std::u16string(reinterpret_cast<const WCHAR *>(l)) : std::u16string(); };
  if (m == k.add || m == k.insert) {
    // Adding goes to the sorted place or the end. Inserting takes the given index even in a sorted
    // list, with a negative one meaning the end. An index beyond the end is an error and changes
    // nothing.
    int at = m == k.add ? (sorted ? SortedPosition(items, text()) : n) : (i < 0 ? n : i);
    if (at > n) {
      *out = k.err;
      return true;
    }
    items.insert(items.begin() + at, Item{text()});
    // Keeps the same item selected: with item 2 current, an insert at 1 makes it 3. No selection,
    // -1, stays as it is because at is not negative.
    if (cur >= at) ++cur;
    *out = at;
  } else if (m == k.remove) {
    if (i < 0 || i >= n) {
      *out = k.err;
      return true;
    }
    items.erase(items.begin() + i);
    // Removing the current item leaves no selection, and removing an earlier one moves the index
    // down with its item. The list box's top is not adjusted here; ListEnsureVisible does that at
    // the next paint.
    if (cur == i)
      cur = -1;
    else if (cur > i)
      --cur;
    *out = n - 1;
  } else if (m == k.reset) {
    items.clear();
    cur = -1;
    *out = 0;
  } else if (m == k.count) {
    *out = n;
  } else if (m == k.getText || m == k.getTextLen) {
    if (i < 0 || i >= n) {
      *out = k.err;
      return true;
    }
    if (m == k.getText && l) {
      // Copies the terminator as well, two bytes a character. The caller's buffer has to hold the
      // length from the text-length message plus one; the message has no room to pass a size.
      std::memcpy(reinterpret_cast<WCHAR *>(l), items[i].text.c_str(), (items[i].text.size() + 1) * 2);
    }
    *out = static_cast<LRESULT>(items[i].text.size());
  } else if (m == k.getData) {
    *out = i >= 0 && i < n ? static_cast<LRESULT>(items[i].data) : k.err;
  } else if (m == k.setData) {
    if (i < 0 || i >= n) {
      *out = k.err;
      return true;
    }
    items[i].data = static_cast<ULONG_PTR>(l);
    *out = 0;
  } else {
    // Not an item message: the control's own procedure goes on with it.
    return false;
  }
  return true;
}

// ---- list box and check list box ----------------------------------------------------------

struct ListState : State {
  std::vector<Item> items;
  // The selected item, or -1 for none. It is an index, so ItemMessage moves it when items before
  // it come or go.
  int cur = -1;
  int top = 0;
  // 0 means not measured yet; ListItemHeight fills it at first use.
  int itemHeight = 0;
  bool checks = false;
};

// Measures once and keeps the result. An owner-drawn list asks its parent, with the font's height
// filled in as the suggestion, and an answer of 0 leaves the font's height. Setting the height to
// 0 with LB_SETITEMHEIGHT causes a new measurement.
int ListItemHeight(HWND h, ListState *s) {
  if (s->itemHeight <= 0) {
    s->itemHeight = FontHeight(h);
    if (StyleOf(h) & LBS_OWNERDRAWFIXED) {
      MEASUREITEMSTRUCT mi{ODT_LISTBOX, static_cast<UINT>(GetDlgCtrlID(h)), 0,
                           0,           static_cast<UINT>(s->itemHeight),   0};
      if (HWND parent = GetParent(h))
        SendMessageW(parent, WM_MEASUREITEM, mi.CtlID, reinterpret_cast<LPARAM>(&mi));
      if (mi.itemHeight > 0) s->itemHeight = static_cast<int>(mi.itemHeight);
    }
  }
  return s->itemHeight;
}

// Counts whole rows alone, and at least one so that paging and scrolling still work in a very low
// list: 205 pixels with rows of 16 give 12.
int ListVisible(HWND h, ListState *s) {
  return std::max(1, static_cast<int>(ClientOf(h).bottom) / ListItemHeight(h, s));
}

// Scrolls by the least amount that shows the selection: with 10 rows visible and top 0, selecting
// item 15 sets top to 6. The final limit keeps the last page full and repairs top after items were
// removed: with 20 items and 8 visible it is at most 12.
void ListEnsureVisible(HWND h, ListState *s) {
  int visible = ListVisible(h, s);
  if (s->cur >= 0) {
    if (s->cur < s->top) s->top = s->cur;
    if (s->cur >= s->top + visible) s->top = s->cur - visible + 1;
  }
  s->top = std::clamp(s->top, 0, std::max(0, static_cast<int>(s->items.size()) - visible));
}

// The list must not be empty, since the limits given to clamp would then be crossed; the callers
// check the count first. Choosing the current item again does nothing, so holding an arrow key at
// either end sends no further notifications.
void ListSelect(HWND h, ListState *s, int index, bool notify) {
  index = std::clamp(index, 0, static_cast<int>(s->items.size()) - 1);
  if (index == s->cur) return;
  s->cur = index;
  ListEnsureVisible(h, s);
  InvalidateRect(h, nullptr, FALSE);
  if (notify && (StyleOf(h) & LBS_NOTIFY)) Notify(h, LBN_SELCHANGE);
}

void ListToggle(HWND h, ListState *s, int index) {
  // The index may be -1 here, when space is pressed with nothing selected.
  if (index < 0 || index >= static_cast<int>(s->items.size())) return;
  s->items[index].checked = !s->items[index].checked;
  InvalidateRect(h, nullptr, FALSE);
  Notify(h, CLBN_CHKCHANGE);
}

// For a row out of view the rectangle lies above or below the client area; y is negative for rows
// before top.
RECT ListItemRect(HWND h, ListState *s, int index) {
  RECT c = ClientOf(h);
  if (StyleOf(h) & WS_VSCROLL) c.right -= GetSystemMetrics(SM_CXVSCROLL);
  int ih = ListItemHeight(h, s);
  int y = (index - s->top) * ih;
  return RECT{0, y, c.right, y + ih};
}

void PaintList(HWND h, ListState *s, HDC dc) {
  RECT c = ClientOf(h);
  DWORD style = StyleOf(h);
  HBRUSH back = ControlBrush(h, dc, WM_CTLCOLORLISTBOX, COLOR_WINDOW);
  FillRect(dc, &c, back);
  // Runs before the loop reads s->top, because items may have been added or removed since the last
  // paint.
  ListEnsureVisible(h, s);
  int ih = ListItemHeight(h, s);
  bool focus = Focused(h), enabled = IsWindowEnabled(h);
  for (int i = s->top; i < static_cast<int>(s->items.size()); ++i) {
    RECT r = ListItemRect(h, s, i);
    // Stops at the first row wholly below the client area; a row cut by the bottom edge is still
    // drawn.
    if (r.top >= c.bottom) break;
    if (s->checks) {
      int box = std::min(ih - 2, Scale(13));
      RECT b{r.left + 1, r.top + (ih - box) / 2, r.left + 1 + box, r.top + (ih - box) / 2 + box};
      DrawCheckMark(dc, b, s->items[i].checked, enabled);
      // The check column is as wide as a row is high. The click handling in ListProcOf tests x
      // against the same value, so the two have to change together. An owner drawing the item gets
      // the rectangle without this column.
      r.left += ih;
    }
    bool selected = i == s->cur;
    UINT state = (selected ? ODS_SELECTED : 0) | (selected && focus ? ODS_FOCUS : 0) |
                 (enabled ? 0 : ODS_DISABLED) | (s->items[i].checked && s->checks ? ODS_CHECKED : 0);
    bool drawn = false;
    if ((style & LBS_OWNERDRAWFIXED) && GetParent(h)) {
      DRAWITEMSTRUCT d{ODT_LISTBOX,
                       static_cast<UINT>(GetDlgCtrlID(h)),
                       static_cast<UINT>(i),
                       ODA_DRAWENTIRE,
                       state,
                       h,
                       dc,
                       r,
                       s->items[i].data};
      // A zero answer means the parent did not draw the item, and the standard look below takes
      // over.
      drawn = SendMessageW(GetParent(h), WM_DRAWITEM, d.CtlID, reinterpret_cast<LPARAM>(&d)) != 0;
    }
    if (!drawn) {
      FillRect(dc, &r, selected ? GetSysColorBrush(COLOR_HIGHLIGHT) : back);
      HGDIOBJ old = SelectObject(dc, static_cast<HGDIOBJ>(FontOf(h)));
      SetBkMode(dc, TRANSPARENT);
      SetTextColor(dc, GetSysColor(!enabled   ? COLOR_GRAYTEXT
                                   : selected ? COLOR_HIGHLIGHTTEXT
                                              : COLOR_WINDOWTEXT));
      RECT t = r;
      t.left += 2;
      DrawTextW(dc, s->items[i].text.c_str(), static_cast<int>(s->items[i].text.size()), &t,
                DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
      SelectObject(dc, old);
      if (selected && focus) DrawFocusRect(dc, &r);
    }
  }
  if (style & WS_VSCROLL)
    DrawVScroll(dc, ScrollBarRect(h), s->top, ListVisible(h, s), static_cast<int>(s->items.size()));
}

LRESULT ListProcOf(HWND h, UINT m, WPARAM w, LPARAM l, bool checks) {
  switch (m) {
    case WM_CREATE: Attach<ListState>(h)->checks = checks; return 0;
    case WM_NCDESTROY: Detach(h); return 0;
    default: break;
  }
  auto *s = StateOf<ListState>(h);
  if (!s) return DefWindowProcW(h, m, w, l);
  LRESULT out = 0;
  int before = s->cur;
  // The item messages come first, and n is taken after them, so the rest of the procedure works
  // with the current count.
  if (ItemMessage(kListBoxMessages, s->items, s->cur, StyleOf(h) & LBS_SORT, m, w, l, &out)) {
    // Messages that just read leave the picture as it is and need no repaint.
    if (m != LB_GETTEXT && m != LB_GETTEXTLEN && m != LB_GETCOUNT && m != LB_GETITEMDATA) {
      (void)before;
      InvalidateRect(h, nullptr, FALSE);
    }
    return out;
  }
  int n = static_cast<int>(s->items.size());
  switch (m) {
    case WM_ERASEBKGND: return 1;
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(h, &ps);
      PaintList(h, s, dc);
      EndPaint(h, &ps);
      return 0;
    }
    case WM_GETDLGCODE: return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
    case WM_ENABLE:
    case WM_SIZE: InvalidateRect(h, nullptr, FALSE); return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
      SetFocus(h);
      int x = GET_X_LPARAM(l), y = GET_Y_LPARAM(l);
      if ((StyleOf(h) & WS_VSCROLL) && x >= ScrollBarRect(h).left) {
        RECT bar = ScrollBarRect(h);
        // A press in the upper half of the bar scrolls one row up and in the lower half one row
        // down, whatever part of the bar it hits.
        int step = y < bar.top + (bar.bottom - bar.top) / 2 ? -1 : 1;
        s->top = std::max(0, s->top + step);
        ListEnsureVisible(h, s);
        InvalidateRect(h, nullptr, FALSE);
        return 0;
      }
      int index = s->top + y / ListItemHeight(h, s);
      // A click below the last item selects nothing. This check also keeps ListSelect from being
      // called on an empty list.
      if (index >= n) return 0;
      ListSelect(h, s, index, true);
      // The item is selected before its check mark changes, so a parent that handles the check
      // notification finds it as the current selection.
      if (s->checks && x < ListItemHeight(h, s)) ListToggle(h, s, index);
      if (m == WM_LBUTTONDBLCLK && (StyleOf(h) & LBS_NOTIFY)) Notify(h, LBN_DBLCLK);
      return 0;
    }
    case WM_MOUSEWHEEL:
      s->top = std::max(0, s->top - GET_WHEEL_DELTA_WPARAM(w) / WHEEL_DELTA * 3);
      ListEnsureVisible(h, s);
      InvalidateRect(h, nullptr, FALSE);
      return 0;
    case WM_KEYDOWN: {
      // Leaves early for an empty list, which ListSelect must not be given.
      if (!n) return 0;
      int visible = ListVisible(h, s);
      switch (w) {
        case VK_UP: ListSelect(h, s, s->cur < 0 ? 0 : s->cur - 1, true); break;
        case VK_DOWN: ListSelect(h, s, s->cur + 1, true); break;
        // A page is one row less than what is visible, so one row of the former view remains: with
        // 10 visible, page down from item 0 goes to 9. ListSelect limits the result at both ends.
        case VK_PRIOR: ListSelect(h, s, s->cur - visible + 1, true); break;
        case VK_NEXT: ListSelect(h, s, s->cur + visible - 1, true); break;
        case VK_HOME: ListSelect(h, s, 0, true); break;
        case VK_END: ListSelect(h, s, n - 1, true); break;
        default: break;
      }
      return 0;
    }
    case WM_CHAR:
      if (s->checks && w == u' ') ListToggle(h, s, s->cur);
      return 0;
    case LB_SETCURSEL:
      // The comparison is unsigned, so -1 lands here as well and clears the selection. That case
      // answers 0, an index past the end LB_ERR.
      if (w >= static_cast<WPARAM>(n)) {
        s->cur = -1;
        InvalidateRect(h, nullptr, FALSE);
        return static_cast<intptr_t>(w) < 0 ? 0 : LB_ERR;
      }
      // A selection made by the program is not announced to the parent, unlike one by mouse or
      // keyboard.
      ListSelect(h, s, static_cast<int>(w), false);
      return s->cur;
    case LB_GETCURSEL: return s->cur;
    case LB_GETTOPINDEX: return s->top;
    case LB_SETTOPINDEX:
      s->top = static_cast<int>(w);
      ListEnsureVisible(h, s);
      InvalidateRect(h, nullptr, FALSE);
      return 0;
    case LB_GETITEMHEIGHT: return ListItemHeight(h, s);
    case LB_SETITEMHEIGHT:
      s->itemHeight = LOWORD(static_cast<uintptr_t>(l));
      InvalidateRect(h, nullptr, FALSE);
      return 0;
    case LB_GETITEMRECT: {
      if (w >= static_cast<WPARAM>(n) || !l) return LB_ERR;
      *reinterpret_cast<RECT *>(l) = ListItemRect(h, s, static_cast<int>(w));
      return 1;
    }
    case CLB_SETCHECK:
      if (w >= static_cast<WPARAM>(n)) return LB_ERR;
      s->items[w].checked = l != 0;
      InvalidateRect(h, nullptr, FALSE);
      return 0;
    case CLB_ENABLECHECKS:
      s->checks = w != 0;
      InvalidateRect(h, nullptr, FALSE);
      return 0;
    case CLB_GETCHECK: return w < static_cast<WPARAM>(n) ? (s->items[w].checked ? 1 : 0) : LB_ERR;
    default: return DefWindowProcW(h, m, w, l);
  }
}

LRESULT ListBoxProc(HWND h, UINT m, WPARAM w, LPARAM l) { return ListProcOf(h, m, w, l, false); }
LRESULT CheckListBoxProc(HWND h, UINT m, WPARAM w, LPARAM l) { return ListProcOf(h, m, w, l, true); }

// ---- combo box (drop-down list) -----------------------------------------------------------

struct ComboState : State {
  std::vector<Item> items;
  int cur = -1;
  int dropHeight = 0;   // the height the template gave, list included
  HWND list = nullptr;  // the open drop-down, a popup window
};

// The window class of the opened list, used by this control alone.
constexpr const WCHAR *kComboListClass = u"OratelComboList";

void ComboSelect(HWND h, ComboState *s, int index, bool notify) {
  if (s->items.empty()) return;
  // Limits the index, so stepping beyond either end stays on the first or last item. The current
  // item again is ignored and sends no CBN_SELCHANGE.
  index = std::clamp(index, 0, static_cast<int>(s->items.size()) - 1);
  if (index == s->cur) return;
  s->cur = index;
  InvalidateRect(h, nullptr, FALSE);
  // The open list paints its highlight from the combo's state, so it has to be redrawn along with
  // the field.
  if (s->list) InvalidateRect(s->list, nullptr, FALSE);
  if (notify) Notify(h, CBN_SELCHANGE);
}

void ComboClose(HWND h, ComboState *s) {
  if (!s->list) return;
  HWND list = s->list;
  // Cleared before the window is destroyed: should the destruction lead back here, for instance
  // through a loss of focus, the second call finds nothing to close.
  s->list = nullptr;
  DestroyWindow(list);
  Notify(h, CBN_CLOSEUP);
}

void ComboOpen(HWND h, ComboState *s) {
  if (s->list) return;
  // Sent before the items are counted, so that a parent which fills the list on this notification
  // gets a list of the right height.
  Notify(h, CBN_DROPDOWN);
  RECT wr{};
  GetWindowRect(h, &wr);
  // ComboListProc computes the row height in the same way for painting and for clicks; the two
  // have to agree.
  int ih = FontHeight(h) + 2;
  // An empty list still opens one row high, and a long one is at most 30 rows high.
  int rows = std::clamp(static_cast<int>(s->items.size()), 1, 30);
  int height = rows * ih + 2;
  int room = s->dropHeight - (wr.bottom - wr.top);
  // The template's height limits the list if it leaves more than one row below the field. With
  // rows of 18, five items want 92; a drop height of 100 less a field of 24 leaves 76, and the
  // list gets 76.
  if (room > ih) height = std::min(height, std::max(room, ih + 2));
  // The combo's handle travels as the creation parameter; ComboListProc stores it and finds the
  // items through it. The popup is created without a parent or owner, so the combo has to destroy
  // it itself.
  s->list = CreateWindowExW(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, kComboListClass, u"", WS_POPUP | WS_BORDER,
                            wr.left, wr.bottom, wr.right - wr.left, height, nullptr, nullptr, nullptr, h);
  // Shown without activation, so the focus stays with the combo. If it moved to the list,
  // WM_KILLFOCUS would close the list at once.
  if (s->list) ShowWindow(s->list, SW_SHOWNA);
}

LRESULT ComboListProc(HWND h, UINT m, WPARAM w, LPARAM l) {
  if (m == WM_CREATE) {
    auto *cs = reinterpret_cast<CREATESTRUCTW *>(l);
    SetWindowLongPtrW(h, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(cs->lpCreateParams));
    return 0;
  }
  auto combo = reinterpret_cast<HWND>(GetWindowLongPtrW(h, GWLP_USERDATA));
  // The list keeps no items of its own and works on the combo's state. Before WM_CREATE has stored
  // the handle, or once the combo is gone, there is none and default handling applies.
  ComboState *s = IsWindow(combo) ? StateOf<ComboState>(combo) : nullptr;
  if (!s) return DefWindowProcW(h, m, w, l);
  int ih = FontHeight(combo) + 2;
  switch (m) {
    case WM_ERASEBKGND: return 1;
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(h, &ps);
      RECT c = ClientOf(h);
      FillRect(dc, &c, GetSysColorBrush(COLOR_WINDOW));
      HGDIOBJ old = SelectObject(dc, static_cast<HGDIOBJ>(FontOf(combo)));
      SetBkMode(dc, TRANSPARENT);
      for (int i = 0; i < static_cast<int>(s->items.size()); ++i) {
        RECT r{0, i * ih, c.right, (i + 1) * ih};
        if (r.top >= c.bottom) break;
        bool sel = i == s->cur;
        if (sel) FillRect(dc, &r, GetSysColorBrush(COLOR_HIGHLIGHT));
        SetTextColor(dc, GetSysColor(sel ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
        r.left += 2;
        DrawTextW(dc, s->items[i].text.c_str(), static_cast<int>(s->items[i].text.size()), &r,
                  DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
      }
      SelectObject(dc, old);
      EndPaint(h, &ps);
      return 0;
    }
    case WM_LBUTTONUP: {
      int index = GET_Y_LPARAM(l) / ih;
      // The selection comes before the closing, so the parent receives CBN_SELCHANGE ahead of
      // CBN_CLOSEUP. A release below the last item just closes. ComboClose destroys this very
      // window, so nothing may use h after it.
      if (index >= 0 && index < static_cast<int>(s->items.size())) ComboSelect(combo, s, index, true);
      ComboClose(combo, s);
      return 0;
    }
    default: return DefWindowProcW(h, m, w, l);
  }
}

LRESULT ComboProc(HWND h, UINT m, WPARAM w, LPARAM l) {
  switch (m) {
    case WM_CREATE: {
      auto *s = Attach<ComboState>(h);
      auto *cs = reinterpret_cast<CREATESTRUCTW *>(l);
      // Kept before the window shrinks to its field; ComboOpen needs the original height later.
      s->dropHeight = cs->cy;
      // The field is as high as the font needs; the template's height is
      // the drop-down's.
      SetWindowPos(h, nullptr, 0, 0, cs->cx, FontHeight(h) + 8, SWP_NOMOVE | SWP_NOZORDER);
      return 0;
    }
    case WM_NCDESTROY: {
      // Destroys the open list directly and not through ComboClose, so no CBN_CLOSEUP is sent from
      // a control that is going away. It has to happen before Detach, which frees the state that
      // holds the handle.
      if (auto *s = StateOf<ComboState>(h); s && s->list) DestroyWindow(s->list);
      Detach(h);
      return 0;
    }
    default: break;
  }
  auto *s = StateOf<ComboState>(h);
  if (!s) return DefWindowProcW(h, m, w, l);
  LRESULT out = 0;
  if (ItemMessage(kComboMessages, s->items, s->cur, StyleOf(h) & CBS_SORT, m, w, l, &out)) {
    InvalidateRect(h, nullptr, FALSE);
    return out;
  }
  switch (m) {
    case WM_ERASEBKGND: return 1;
    case WM_SETFONT: {
      LRESULT r = DefWindowProcW(h, m, w, l);
      RECT c{};
      GetWindowRect(h, &c);
      // The field's height follows the new font and its width stays: a font 16 high gives a field
      // of 24.
      SetWindowPos(h, nullptr, 0, 0, c.right - c.left, FontHeight(h) + 8, SWP_NOMOVE | SWP_NOZORDER);
      return r;
    }
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(h, &ps);
      RECT c = ClientOf(h);
      bool enabled = IsWindowEnabled(h), focus = Focused(h);
      RECT e = c;
      FillRect(dc, &e, ControlBrush(h, dc, WM_CTLCOLORLISTBOX, enabled ? COLOR_WINDOW : COLOR_3DFACE));
      // BF_ADJUST shrinks e to the area inside the sunken edge, and the button and the field are
      // laid out within that.
      DrawEdge(dc, &e, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
      int bw = GetSystemMetrics(SM_CXVSCROLL);
      RECT button{e.right - bw, e.top, e.right, e.bottom};
      RECT face = button;
      FillRect(dc, &face, GetSysColorBrush(COLOR_3DFACE));
      DrawEdge(dc, &face, EDGE_RAISED, BF_RECT);
      DrawArrow(dc, button, false, enabled);
      RECT field{e.left + 1, e.top + 1, button.left - 1, e.bottom - 1};
      // The focus highlight belongs to the closed state; while the list is open it shows the
      // selection itself.
      if (focus && !s->list) FillRect(dc, &field, GetSysColorBrush(COLOR_HIGHLIGHT));
      if (s->cur >= 0 && s->cur < static_cast<int>(s->items.size())) {
        HGDIOBJ old = SelectObject(dc, static_cast<HGDIOBJ>(FontOf(h)));
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, GetSysColor(!enabled            ? COLOR_GRAYTEXT
                                     : focus && !s->list ? COLOR_HIGHLIGHTTEXT
                                                         : COLOR_WINDOWTEXT));
        RECT t = field;
        t.left += 2;
        DrawTextW(dc, s->items[s->cur].text.c_str(), static_cast<int>(s->items[s->cur].text.size()), &t,
                  DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
        SelectObject(dc, old);
      }
      if (focus && !s->list) DrawFocusRect(dc, &field);
      EndPaint(h, &ps);
      return 0;
    }
    case WM_GETDLGCODE: return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_SETFOCUS:
    case WM_ENABLE: InvalidateRect(h, nullptr, FALSE); return 0;
    case WM_KILLFOCUS:
      // The list takes no focus of its own, so this is what closes it when the user goes
      // elsewhere.
      ComboClose(h, s);
      InvalidateRect(h, nullptr, FALSE);
      return 0;
    case WM_LBUTTONDOWN:
      SetFocus(h);
      if (s->list)
        ComboClose(h, s);
      else
        ComboOpen(h, s);
      InvalidateRect(h, nullptr, FALSE);
      return 0;
    // Turning the wheel away from the user goes to earlier items: a delta of 120 with item 3
    // current selects 2.
    case WM_MOUSEWHEEL: ComboSelect(h, s, s->cur - GET_WHEEL_DELTA_WPARAM(w) / WHEEL_DELTA, true); return 0;
    case WM_SYSKEYDOWN:
      // Alt with the up or down arrow opens or closes the list; other system keys keep their
      // default meaning.
      if (w == VK_DOWN || w == VK_UP) {
        s->list ? ComboClose(h, s) : ComboOpen(h, s);
        return 0;
      }
      return DefWindowProcW(h, m, w, l);
    case WM_KEYDOWN: {
      int n = static_cast<int>(s->items.size());
      switch (w) {
        case VK_UP:
        case VK_LEFT: ComboSelect(h, s, s->cur - 1, true); break;
        case VK_DOWN:
        case VK_RIGHT: ComboSelect(h, s, s->cur < 0 ? 0 : s->cur + 1, true); break;
        case VK_HOME: ComboSelect(h, s, 0, true); break;
        case VK_END: ComboSelect(h, s, n - 1, true); break;
        // The function keys have consecutive codes, so this is F4, which opens and closes the
        // list.
        case VK_F1 + 3: s->list ? ComboClose(h, s) : ComboOpen(h, s); break;
        case VK_RETURN:
        case VK_ESCAPE: ComboClose(h, s); break;
        default: break;
      }
      return 0;
    }
    case WM_CHAR: {
      // A letter picks the next item starting with it.
      QString key = QString(QChar(static_cast<char16_t>(w))).toCaseFolded();
      int n = static_cast<int>(s->items.size());
      for (int k = 1; k <= n; ++k) {
        // Starts behind the current item and wraps round, so repeated presses step through the
        // matches: with 5 items and item 3 current the order is 4, 0, 1, 2, 3. Adding n keeps the
        // dividend positive, and an empty list does not enter the loop.
        int i = (s->cur + k + n) % n;
        if (QString::fromStdU16String(s->items[i].text).left(1).toCaseFolded() == key) {
          ComboSelect(h, s, i, true);
          break;
        }
      }
      return 0;
    }
    case CB_SETCURSEL:
      // The comparison is unsigned, so -1 also comes here: the selection is cleared and the answer
      // is CB_ERR. Neither this nor a valid index sends CBN_SELCHANGE.
      if (w >= s->items.size()) {
        s->cur = -1;
        InvalidateRect(h, nullptr, FALSE);
        return CB_ERR;
      }
      s->cur = static_cast<int>(w);
      InvalidateRect(h, nullptr, FALSE);
      return s->cur;
    case CB_GETCURSEL: return s->cur;
    case CB_SHOWDROPDOWN: w ? ComboOpen(h, s) : ComboClose(h, s); return TRUE;
    case CB_GETDROPPEDSTATE: return s->list != nullptr;
    default: return DefWindowProcW(h, m, w, l);
  }
}

// ---- trackbar -----------------------------------------------------------------------------

struct TrackState : State {
  // Positions stay within min and max: TrackMove, TBM_SETPOS and TBM_SETRANGE limit pos, and
  // TBM_SETRANGE puts the two ends in order.
  int min = 0, max = 100, pos = 0;
  int page = 20, line = 1;
  bool dragging = false;
  int grab = 0;  // where in the thumb the mouse holds it
};

int ThumbWidth() { return Scale(11); }

// The channel's usable span for the thumb's left edge.
std::pair<int, int> TrackSpan(HWND h) {
  RECT c = ClientOf(h);
  // The span is for the thumb's left edge, so the thumb's width is taken off at the right. At a
  // scale of 1 and a width of 200 the margin is 4 and the edge runs from 4 to 185. A very narrow
  // control gives a span of zero length and never a reversed one.
  int margin = Scale(8) - ThumbWidth() / 2 + 1;
  return {margin, std::max<int>(margin, c.right - margin - ThumbWidth())};
}

RECT ThumbRect(HWND h, TrackState *s) {
  RECT c = ClientOf(h);
  auto [a, b] = TrackSpan(h);
  // At least 1, as MulDiv cannot divide by an empty range. In the 4 to 185 span, position 50 of 0
  // to 100 gives 4 + 91 = 95.
  int range = std::max(1, s->max - s->min);
  int x = a + MulDiv(s->pos - s->min, b - a, range);
  int th = std::min<int>(c.bottom - 4, Scale(21));
  int y = (c.bottom - th) / 2;
  return RECT{x, y, x + ThumbWidth(), y + th};
}

int PosAt(HWND h, TrackState *s, int thumbLeft) {
  auto [a, b] = TrackSpan(h);
  // With no room to move, the position cannot be told from the mouse, and the division below would
  // fail.
  if (b <= a) return s->min;
  int range = s->max - s->min;
  // The inverse of ThumbRect, rounded to the nearest by adding half the divisor: a left edge of 95
  // gives (91 * 100 + 90) / 181 = 50. The wider type keeps the product from overflowing for large
  // ranges. A mouse beyond the ends is limited below.
  int v = s->min + static_cast<int>((static_cast<long long>(thumbLeft - a) * range + (b - a) / 2) / (b - a));
  return std::clamp(v, s->min, s->max);
}

// The code goes in the low word and the position in the high word, which holds 16 bits. The parent
// gets the full position by asking TBM_GETPOS.
void TrackScroll(HWND h, WORD code, int pos) {
  if (HWND parent = GetParent(h))
    SendMessageW(parent, WM_HSCROLL, static_cast<WPARAM>(MAKELPARAM(code, pos)), reinterpret_cast<LPARAM>(h));
}

void TrackMove(HWND h, TrackState *s, int pos, WORD code) {
  pos = std::clamp(pos, s->min, s->max);
  if (pos == s->pos && code != TB_THUMBPOSITION) return;
  // Stored before the parent is told, so that TBM_GETPOS in its handler gives the new position.
  // The messages for keys and paging carry 0 in place of it, and the parent has to ask.
  s->pos = pos;
  InvalidateRect(h, nullptr, FALSE);
  TrackScroll(h, code, code == TB_THUMBTRACK || code == TB_THUMBPOSITION ? pos : 0);
}

LRESULT TrackbarProc(HWND h, UINT m, WPARAM w, LPARAM l) {
  switch (m) {
    case WM_CREATE: Attach<TrackState>(h); return 0;
    case WM_NCDESTROY: Detach(h); return 0;
    default: break;
  }
  auto *s = StateOf<TrackState>(h);
  if (!s) return DefWindowProcW(h, m, w, l);
  switch (m) {
    case WM_ERASEBKGND: return 1;
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(h, &ps);
      RECT c = ClientOf(h);
      FillRect(dc, &c, ControlBrush(h, dc, WM_CTLCOLORSTATIC, COLOR_3DFACE));
      auto [a, b] = TrackSpan(h);
      int cy = c.bottom / 2;
      // The channel is drawn between the thumb's centre at both ends, with 2 pixels more on either
      // side, since TrackSpan gives left edges.
      RECT channel{a + ThumbWidth() / 2 - 2, cy - 2, b + ThumbWidth() / 2 + 2, cy + 2};
      DrawEdge(dc, &channel, EDGE_SUNKEN, BF_RECT);
      RECT t = ThumbRect(h, s);
      FillRect(dc, &t, GetSysColorBrush(COLOR_3DFACE));
      DrawEdge(dc, &t, EDGE_RAISED, BF_RECT);
      if (Focused(h)) {
        RECT f = c;
        DrawFocusRect(dc, &f);
      }
      EndPaint(h, &ps);
      return 0;
    }
    case WM_GETDLGCODE: return DLGC_WANTARROWS;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
    case WM_SIZE: InvalidateRect(h, nullptr, FALSE); return 0;
    case WM_LBUTTONDOWN: {
      SetFocus(h);
      int x = GET_X_LPARAM(l);
      RECT t = ThumbRect(h, s);
      if (x >= t.left && x < t.right) {
        s->dragging = true;
        // Remembers the offset within the thumb, so it does not jump when gripped off its edge:
        // with the edge at 95 and a press at 100, grab is 5, and the mouse at 120 puts the edge at
        // 115.
        s->grab = x - t.left;
        SetCapture(h);
      } else {
        bool before = x < t.left;
        // A press beside the thumb moves one page towards the mouse and ends the tracking at once;
        // holding the button does not repeat it.
        TrackMove(h, s, s->pos + (before ? -s->page : s->page), before ? TB_PAGEUP : TB_PAGEDOWN);
        TrackScroll(h, TB_ENDTRACK, 0);
      }
      return 0;
    }
    case WM_MOUSEMOVE:
      if (s->dragging) TrackMove(h, s, PosAt(h, s, GET_X_LPARAM(l) - s->grab), TB_THUMBTRACK);
      return 0;
    case WM_LBUTTONUP:
      if (s->dragging) {
        s->dragging = false;
        ReleaseCapture();
        // Sent straight to the parent, as TrackMove already stored the position during the drag.
        // TB_ENDTRACK closes the sequence and comes last.
        TrackScroll(h, TB_THUMBPOSITION, s->pos);
        TrackScroll(h, TB_ENDTRACK, 0);
      }
      return 0;
    case WM_KEYDOWN: {
      switch (w) {
        case VK_LEFT:
        case VK_UP: TrackMove(h, s, s->pos - s->line, TB_LINEUP); break;
        case VK_RIGHT:
        case VK_DOWN: TrackMove(h, s, s->pos + s->line, TB_LINEDOWN); break;
        case VK_PRIOR: TrackMove(h, s, s->pos - s->page, TB_PAGEUP); break;
        case VK_NEXT: TrackMove(h, s, s->pos + s->page, TB_PAGEDOWN); break;
        case VK_HOME: TrackMove(h, s, s->min, TB_TOP); break;
        case VK_END: TrackMove(h, s, s->max, TB_BOTTOM); break;
        default: return 0;
      }
      return 0;
    }
    case WM_KEYUP:
      // Ends the movement that the key press began. It is sent even when the position did not
      // change, for instance at the end of the range.
      if (w == VK_LEFT || w == VK_RIGHT || w == VK_UP || w == VK_DOWN || w == VK_PRIOR || w == VK_NEXT ||
          w == VK_HOME || w == VK_END)
        TrackScroll(h, TB_ENDTRACK, 0);
      return 0;
    case TBM_GETPOS: return s->pos;
    case TBM_GETRANGEMIN: return s->min;
    case TBM_GETRANGEMAX: return s->max;
    case TBM_SETPOS:
      s->pos = std::clamp(static_cast<int>(l), s->min, s->max);
      if (w) InvalidateRect(h, nullptr, FALSE);
      return 0;
    case TBM_SETRANGE:
      // The signed casts allow negative limits: a low word of 0xFFF6 is -10. A reversed range is
      // swapped, because clamp needs its limits in order.
      s->min = static_cast<SHORT>(LOWORD(static_cast<uintptr_t>(l)));
      s->max = static_cast<SHORT>(HIWORD(static_cast<uintptr_t>(l)));
      if (s->max < s->min) std::swap(s->min, s->max);
      s->pos = std::clamp(s->pos, s->min, s->max);
      if (w) InvalidateRect(h, nullptr, FALSE);
      return 0;
    case TBM_SETPAGESIZE: return std::exchange(s->page, static_cast<int>(l));
    case TBM_SETLINESIZE: return std::exchange(s->line, static_cast<int>(l));
    default: return DefWindowProcW(h, m, w, l);
  }
}

// ---- tab control --------------------------------------------------------------------------

struct TabState : State {
  struct Tab {
    std::u16string text;
    LPARAM param = 0;
  };
  std::vector<Tab> tabs;
  // -1 while there are no tabs; the first insert selects tab 0, and from then on one tab stays
  // selected until all are deleted.
  int cur = -1;
};

int TabRowHeight(HWND h) { return FontHeight(h) + Scale(6); }

// Lays the tabs out from the left in their order, as wide as their text plus padding. Painting,
// mouse hits and TCM_GETITEMRECT all use these rectangles, so a tab is clicked where it is drawn.
// They are worked out anew at each call and reflect the present texts and font.
std::vector<RECT> TabRects(HWND h, TabState *s) {
  std::vector<RECT> out;
  HDC dc = GetDC(h);
  HGDIOBJ old = SelectObject(dc, static_cast<HGDIOBJ>(FontOf(h)));
  int x = 2, row = TabRowHeight(h);
  for (auto &t : s->tabs) {
    SIZE ext{};
    std::u16string shown;
    for (size_t i = 0; i < t.text.size(); ++i)
      if (t.text[i] != u'&' || (i + 1 < t.text.size() && t.text[++i] == u'&')) shown += t.text[i];
    GetTextExtentPoint32W(dc, shown.c_str(), static_cast<int>(shown.size()), &ext);
    int w = ext.cx + Scale(12);
    out.push_back(RECT{x, 2, x + w, row});
    x += w;
  }
  SelectObject(dc, old);
  ReleaseDC(h, dc);
  return out;
}

void TabSelect(HWND h, TabState *s, int index) {
  // The arrow keys pass indexes one off either end, which are ignored here: there is no wrapping
  // round.
  if (index < 0 || index >= static_cast<int>(s->tabs.size()) || index == s->cur) return;
  // The parent may refuse the change by answering nonzero, so it is asked before cur changes. It
  // is told the result with the second notification, when TCM_GETCURSEL already gives the new tab.
  if (NotifyHeader(h, TCN_SELCHANGING)) return;
  s->cur = index;
  InvalidateRect(h, nullptr, FALSE);
  NotifyHeader(h, TCN_SELCHANGE);
}

LRESULT TabProc(HWND h, UINT m, WPARAM w, LPARAM l) {
  switch (m) {
    case WM_CREATE: Attach<TabState>(h); return 0;
    case WM_NCDESTROY: Detach(h); return 0;
    default: break;
  }
  auto *s = StateOf<TabState>(h);
  if (!s) return DefWindowProcW(h, m, w, l);
  int n = static_cast<int>(s->tabs.size());
  switch (m) {
    case WM_ERASEBKGND: return 1;
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(h, &ps);
      RECT c = ClientOf(h);
      FillRect(dc, &c, ControlBrush(h, dc, WM_CTLCOLORDLG, COLOR_3DFACE));
      int row = TabRowHeight(h);
      RECT body{0, row, c.right, c.bottom};
      // The body comes before the tabs, because the selected one has to cover a piece of its top
      // edge.
      DrawEdge(dc, &body, EDGE_RAISED, BF_RECT);
      auto rects = TabRects(h, s);
      for (int i = 0; i < n; ++i) {
        RECT r = rects[i];
        bool sel = i == s->cur;
        if (sel) {
          // The selected tab stands out by 2 pixels to the sides and the top, and reaches 1 pixel
          // down into the body. Its edge has no bottom line, so tab and page look joined.
          InflateRect(&r, 2, 0);
          r.top -= 2;
          r.bottom += 1;
        }
        RECT face = r;
        FillRect(dc, &face, GetSysColorBrush(COLOR_3DFACE));
        DrawEdge(dc, &face, EDGE_RAISED, BF_LEFT | BF_TOP | BF_RIGHT);
        SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
        DrawLabel(dc, h, s->tabs[i].text, r, DT_SINGLELINE | DT_CENTER | DT_VCENTER);
        if (sel && Focused(h)) {
          RECT f = r;
          InflateRect(&f, -3, -3);
          DrawFocusRect(dc, &f);
        }
      }
      EndPaint(h, &ps);
      return 0;
    }
    case WM_GETDLGCODE: return DLGC_WANTARROWS;
    case WM_SETFOCUS:
    case WM_KILLFOCUS: InvalidateRect(h, nullptr, FALSE); return 0;
    case WM_LBUTTONDOWN: {
      auto rects = TabRects(h, s);
      POINT p{GET_X_LPARAM(l), GET_Y_LPARAM(l)};
      for (int i = 0; i < n; ++i)
        if (PtInRect(&rects[i], p)) {
          SetFocus(h);
          TabSelect(h, s, i);
        }
      return 0;
    }
    case WM_KEYDOWN:
      if (w == VK_LEFT) TabSelect(h, s, s->cur - 1);
      if (w == VK_RIGHT) TabSelect(h, s, s->cur + 1);
      return 0;
    case TCM_GETITEMCOUNT: return n;
    case TCM_DELETEALLITEMS:
      s->tabs.clear();
      s->cur = -1;
      InvalidateRect(h, nullptr, FALSE);
      return TRUE;
    case TCM_INSERTITEMW: {
      auto *item = reinterpret_cast<const TCITEMW *>(l);
      if (!item) return -1;
      // Any index past the end appends, and a negative one inserts in front.
      int at = std::clamp(static_cast<int>(w), 0, n);
      TabState::Tab t;
      if ((item->mask & TCIF_TEXT) && item->pszText) t.text = item->pszText;
      if (item->mask & TCIF_PARAM) t.param = item->lParam;
      s->tabs.insert(s->tabs.begin() + at, t);
      // The first tab becomes the selected one without a notification. An insert at or before the
      // selected tab moves the index so that the same tab stays selected.
      if (s->cur < 0)
        s->cur = 0;
      else if (s->cur >= at)
        ++s->cur;
      InvalidateRect(h, nullptr, FALSE);
      return at;
    }
    case TCM_SETITEMW:
    case TCM_GETITEMW: {
      auto *item = reinterpret_cast<TCITEMW *>(l);
      if (!item || w >= static_cast<WPARAM>(n)) return FALSE;
      auto &t = s->tabs[w];
      if (m == TCM_SETITEMW) {
        if ((item->mask & TCIF_TEXT) && item->pszText) t.text = item->pszText;
        if (item->mask & TCIF_PARAM) t.param = item->lParam;
        InvalidateRect(h, nullptr, FALSE);
      } else {
        if ((item->mask & TCIF_TEXT) && item->pszText && item->cchTextMax > 0) {
          // Cuts the text to the caller's buffer and leaves room for the terminator: "Options"
          // with a cchTextMax of 4 gives "Opt".
          size_t k = std::min<size_t>(t.text.size(), item->cchTextMax - 1);
          std::memcpy(item->pszText, t.text.c_str(), k * 2);
          item->pszText[k] = 0;
        }
        if (item->mask & TCIF_PARAM) item->lParam = t.param;
      }
      return TRUE;
    }
    case TCM_GETCURSEL: return s->cur;
    case TCM_SETCURSEL: {
      int previous = s->cur;
      // An invalid index, -1 included, changes nothing. A valid one is set without asking or
      // telling the parent, unlike TabSelect.
      if (w >= static_cast<WPARAM>(n)) return -1;
      s->cur = static_cast<int>(w);
      InvalidateRect(h, nullptr, FALSE);
      return previous;
    }
    case TCM_GETITEMRECT: {
      auto rects = TabRects(h, s);
      if (w >= static_cast<WPARAM>(n) || !l) return FALSE;
      *reinterpret_cast<RECT *>(l) = rects[w];
      return TRUE;
    }
    case TCM_ADJUSTRECT: {
      auto *r = reinterpret_cast<RECT *>(l);
      if (!r) return 0;
      int row = TabRowHeight(h), e = 4;
      if (w) {  // display rectangle -> window rectangle
        // The two branches are exact opposites. With a row 22 high, a window rectangle of 0, 0,
        // 300, 200 becomes a display area of 4, 26, 296, 196, and the other direction restores it.
        r->left -= e;
        r->right += e;
        r->bottom += e;
        r->top -= row + e;
      } else {
        r->left += e;
        r->right -= e;
        r->bottom -= e;
        r->top += row + e;
      }
      return 0;
    }
    default: return DefWindowProcW(h, m, w, l);
  }
}

// ---- tool tip -----------------------------------------------------------------------------

struct TipState : State {
  struct Tool {
    UINT flags = 0;
    HWND hwnd = nullptr;
    UINT_PTR id = 0;
    RECT rect{};
    std::u16string text;
  };
  std::vector<Tool> tools;
  // Zero or less means no limit: the tip is a single line. A positive width makes the text wrap.
  int maxWidth = -1;
  bool active = true;
  // An index into tools, or -1. It is set by the relayed mouse moves, while shown is set when the
  // tip appears after the delay.
  int hot = -1;    // the tool under the mouse
  int shown = -1;  // the tool whose tip shows
  UINT initial = 500, autopop = 5000;
};

constexpr UINT_PTR kTipShowTimer = 1, kTipHideTimer = 2;

// The tool at a point of a window.
int ToolAt(TipState *s, HWND window, POINT p) {
  // The first match wins, so the order of adding decides between overlapping tools. With
  // TTF_IDISHWND the id is itself a window handle and the whole window counts; otherwise the point
  // has to lie in the tool's rectangle within its window.
  for (size_t i = 0; i < s->tools.size(); ++i) {
    auto &t = s->tools[i];
    if (t.flags & TTF_IDISHWND) {
      if (reinterpret_cast<HWND>(t.id) == window) return static_cast<int>(i);
    } else if (t.hwnd == window && PtInRect(&t.rect, p)) {
      return static_cast<int>(i);
    }
  }
  return -1;
}

SIZE TipSize(HWND h, TipState *s, const std::u16string &text) {
  HDC dc = GetDC(h);
  HGDIOBJ old = SelectObject(dc, static_cast<HGDIOBJ>(FontOf(h)));
  RECT r{0, 0, s->maxWidth > 0 ? s->maxWidth : 0x7FFF, 0};
  UINT f = DT_CALCRECT | DT_NOPREFIX | (s->maxWidth > 0 ? DT_WORDBREAK : DT_SINGLELINE);
  DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &r, f);
  SelectObject(dc, old);
  ReleaseDC(h, dc);
  // The added 8 and 4 match the insets of the text in WM_PAINT, 5 + 3 across and 3 + 1 down; they
  // have to change together.
  return SIZE{r.right - r.left + 8, r.bottom - r.top + 4};
}

void TipShow(HWND h, TipState *s, int tool) {
  if (tool < 0 || tool >= static_cast<int>(s->tools.size()) || !s->active) return;
  // Set before the window appears, because WM_PAINT takes the text from this index.
  s->shown = tool;
  SIZE size = TipSize(h, s, s->tools[tool].text);
  POINT p{};
  GetCursorPos(&p);
  // Placed below the mouse pointer so that it does not cover the text. Neither this call nor
  // SW_SHOWNA activates the tip, so the focus stays where the user is working.
  SetWindowPos(h, HWND_TOPMOST, p.x, p.y + Scale(20), size.cx + 2, size.cy + 2, SWP_NOACTIVATE);
  InvalidateRect(h, nullptr, FALSE);
  ShowWindow(h, SW_SHOWNA);
  // Setting a timer with an id in use restarts it, so a tip whose text is updated gets its full
  // time again.
  SetTimer(h, kTipHideTimer, s->autopop, nullptr);
}

void TipHide(HWND h, TipState *s) {
  // Stops the pending show as well, so a tip that is waiting for its delay does not appear after a
  // click or a key press.
  KillTimer(h, kTipShowTimer);
  KillTimer(h, kTipHideTimer);
  s->shown = -1;
  ShowWindow(h, SW_HIDE);
}

LRESULT ToolTipProc(HWND h, UINT m, WPARAM w, LPARAM l) {
  switch (m) {
    case WM_CREATE: Attach<TipState>(h); return 0;
    case WM_NCDESTROY: Detach(h); return 0;
    default: break;
  }
  auto *s = StateOf<TipState>(h);
  if (!s) return DefWindowProcW(h, m, w, l);
  // The parameter is a tool just in the messages that add, delete or update one; the pointer is
  // not followed for any others.
  auto *info = reinterpret_cast<const TTTOOLINFOW *>(l);
  auto find = [&]() -> int {
    if (!info) return -1;
    for (size_t i = 0; i < s->tools.size(); ++i)
      if (s->tools[i].hwnd == info->hwnd && s->tools[i].id == info->uId) return static_cast<int>(i);
    return -1;
  };
  switch (m) {
    case WM_ERASEBKGND: return 1;
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(h, &ps);
      RECT c = ClientOf(h);
      FillRect(dc, &c, GetSysColorBrush(COLOR_INFOBK));
      FrameRect(dc, &c, GetSysColorBrush(COLOR_WINDOWFRAME));
      if (s->shown >= 0 && s->shown < static_cast<int>(s->tools.size())) {
        HGDIOBJ old = SelectObject(dc, static_cast<HGDIOBJ>(FontOf(h)));
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, GetSysColor(COLOR_INFOTEXT));
        RECT t{c.left + 5, c.top + 3, c.right - 3, c.bottom - 1};
        auto &text = s->tools[s->shown].text;
        DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &t,
                  DT_NOPREFIX | (s->maxWidth > 0 ? DT_WORDBREAK : DT_SINGLELINE));
        SelectObject(dc, old);
      }
      EndPaint(h, &ps);
      return 0;
    }
    case WM_TIMER:
      if (w == kTipShowTimer) {
        // Window timers repeat until they are killed, and this one should fire once. If the mouse
        // has left the tools meanwhile, hot is -1 and TipShow does nothing.
        KillTimer(h, kTipShowTimer);
        TipShow(h, s, s->hot);
      } else {
        TipHide(h, s);
      }
      return 0;
    case TTM_ADDTOOLW: {
      if (!info) return FALSE;
      TipState::Tool t;
      t.flags = info->uFlags;
      t.hwnd = info->hwnd;
      t.id = info->uId;
      t.rect = info->rect;
      // A text given as a resource identifier is not a pointer and cannot be read here; the tool
      // then has an empty text.
      if (info->lpszText && !IS_INTRESOURCE(info->lpszText)) t.text = info->lpszText;
      s->tools.push_back(t);
      return TRUE;
    }
    case TTM_DELTOOLW: {
      int i = find();
      if (i >= 0) {
        if (s->shown == i) TipHide(h, s);
        s->tools.erase(s->tools.begin() + i);
        // The indexes behind the erased tool have moved, so the stored one is dropped; the next
        // relayed mouse move finds the tool again.
        s->hot = -1;
      }
      return 0;
    }
    case TTM_UPDATETIPTEXTW: {
      int i = find();
      if (i >= 0 && info->lpszText && !IS_INTRESOURCE(info->lpszText)) {
        s->tools[i].text = info->lpszText;
        if (s->shown == i) TipShow(h, s, i);
      }
      return 0;
    }
    case TTM_GETTOOLCOUNT: return static_cast<LRESULT>(s->tools.size());
    case TTM_SETMAXTIPWIDTH: {
      int old = s->maxWidth;
      s->maxWidth = static_cast<int>(l);
      return old;
    }
    case TTM_GETMAXTIPWIDTH: return s->maxWidth;
    case TTM_ACTIVATE:
      s->active = w != 0;
      if (!s->active) TipHide(h, s);
      return 0;
    case TTM_SETDELAYTIME:
      if (LOWORD(l)) s->initial = LOWORD(l);
      return 0;
    case TTM_POP: TipHide(h, s); return 0;
    // With no tool under the mouse the first one is shown; with no tools at all, TipShow refuses
    // the index.
    case TTM_POPUP: TipShow(h, s, s->hot >= 0 ? s->hot : 0); return 0;
    case TTM_RELAYEVENT: {
      auto *msg = reinterpret_cast<const MSG *>(l);
      if (!msg) return 0;
      if (msg->message == WM_MOUSEMOVE) {
        int tool = ToolAt(s, msg->hwnd, POINT{GET_X_LPARAM(msg->lParam), GET_Y_LPARAM(msg->lParam)});
        // Acts just on a change of tool, so moving within one neither hides the tip nor restarts
        // its delay. The old tip goes before the new delay begins.
        if (tool != s->hot) {
          s->hot = tool;
          if (s->shown >= 0) TipHide(h, s);
          if (tool >= 0) SetTimer(h, kTipShowTimer, s->initial, nullptr);
        }
      } else if (msg->message == WM_LBUTTONDOWN || msg->message == WM_RBUTTONDOWN ||
                 msg->message == WM_MOUSELEAVE || msg->message == WM_KEYDOWN) {
        TipHide(h, s);
        // After a click or key the tool stays hot, so its tip does not come back while the mouse
        // remains on it. Leaving the window forgets it, and the tip can show again on return.
        if (msg->message == WM_MOUSELEAVE) s->hot = -1;
      }
      return 0;
    }
    default: return DefWindowProcW(h, m, w, l);
  }
}

void Register(const WCHAR *name, WNDPROC proc, UINT style = 0) {
  WNDCLASSW wc{};
  wc.style = style;
  wc.lpfnWndProc = proc;
  // Room for the one pointer that Attach stores at offset 0; without these bytes a control could
  // not keep its state.
  wc.cbWndExtra = sizeof(LONG_PTR);
  wc.lpszClassName = name;
  wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  RegisterClassW(&wc);
}

}  // namespace

void RegisterStandardControls() {
  WNDCLASSW existing{};
  // The button class serves as the mark that all classes below are registered, so repeated calls
  // end here. A new control class belongs after this check with the others.
  if (GetClassInfoW(nullptr, WC_BUTTON, &existing)) return;
  // CS_DBLCLKS is given to the classes whose procedures handle WM_LBUTTONDBLCLK. For the others
  // two fast clicks arrive as two ordinary presses.
  Register(WC_BUTTON, ButtonProc, CS_DBLCLKS);
  Register(WC_STATIC, StaticProc);
  Register(WC_EDIT, EditProc);
  Register(WC_COMBOBOX, ComboProc);
  Register(kComboListClass, ComboListProc);
  Register(WC_LISTBOX, ListBoxProc, CS_DBLCLKS);
  Register(WC_CHECKLISTBOX, CheckListBoxProc, CS_DBLCLKS);
  Register(TRACKBAR_CLASS, TrackbarProc);
  Register(WC_TABCONTROL, TabProc);
  Register(TOOLTIPS_CLASS, ToolTipProc);
}

BOOL InitCommonControls() {
  RegisterStandardControls();
  return TRUE;
}
