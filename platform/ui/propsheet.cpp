// Property sheets on the dialog code: the sheet is a dialog of its own
// template (which the callback may change before it is made), its pages
// child dialogs in the tab control's display area.
#include "platform/ui/propsheet.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/resources.h"
#include "platform/ui/dialog_internal.h"
#include "platform/ui/ui_internal.h"

namespace {

using namespace oraui;

constexpr DWORD WS_EX_CONTROLPARENT = 0x00010000;
constexpr int kTabId = 12320;

// One page as loaded by LoadPage. Its window is made by MakePage when the page is first shown, so
// a null hwnd means the user has not been there. MakePage hands out the address of psp, so the
// vector of pages must not grow or move once a page window exists.
struct Page {
  PROPSHEETPAGEW psp{};
  DialogTemplate t;
  HWND hwnd = nullptr;
  // Set and cleared by the page through PSM_CHANGED and PSM_UNCHANGED, and cleared for all pages
  // when Apply succeeds.
  bool changed = false;
  std::u16string title;
};

// The state shared by all functions here, reached from the sheet's window through DWLP_USER.
// PropertySheetW allocates it; once Build has succeeded, the destruction of the sheet's widget
// frees it.
struct Sheet {
  PROPSHEETHEADERW header{};
  std::vector<Page> pages;
  // The face of the sheet's template after the callback has seen it. The pages are measured and
  // made with it, whatever face their own templates name.
  std::u16string face;
  HWND hwnd = nullptr, tab = nullptr;
  // Index of the current page; -1 before the first one is shown and briefly while a tab click is
  // being carried out.
  int cur = -1;
  bool wizard = false;
  bool done = false;
  INT_PTR result = 0;
  RECT display{};  // the pages' place in the sheet's client area
};

// The sheet's own template: no controls, the shell font.
std::vector<uint8_t> SheetTemplate(DWORD style, const std::u16string &caption) {
  std::vector<uint8_t> b;
  // Values are written low byte first, byte by byte, as the template format has them.
  auto u16 = [&](uint16_t v) {
    b.push_back(v & 0xFF);
    b.push_back(v >> 8);
  };
  auto u32 = [&](uint32_t v) {
    u16(v & 0xFFFF);
    u16(v >> 16);
  };
  auto text = [&](const std::u16string &s) {
    for (char16_t c : s) u16(c);
    u16(0);
  };
  // The head of an extended dialog template: version 1 and the 0xFFFF mark, then help id, extended
  // style and style.
  u16(1);
  u16(0xFFFF);
  u32(0);
  u32(0);
  u32(style | DS_SHELLFONT);
  // No controls, and a zero position and size: Build creates the controls and sizes the sheet
  // later.
  u16(0);
  for (int i = 0; i < 4; ++i) u16(0);
  u16(0);  // menu
  u16(0);  // class
  text(caption);
  // The font fields are present because DS_SHELLFONT is in the style; a reader expects them
  // exactly then. Point size, weight, italic, character set and face follow in this order.
  u16(8);
  u16(FW_NORMAL);
  b.push_back(0);
  b.push_back(DEFAULT_CHARSET);
  text(u"MS Shell Dlg");
  while (b.size() % 4) b.push_back(0);
  return b;
}

// Null until WM_INITDIALOG has stored the pointer, which SheetProc checks for.
Sheet *SheetOf(HWND h) { return reinterpret_cast<Sheet *>(GetWindowLongPtrW(h, DWLP_USER)); }

// Sends one notification to a page. The page's answer slot is cleared first, so that a caller
// reading DWLP_MSGRESULT afterwards does not find the answer to an earlier one. A page not made
// yet gives 0, which counts as consent. The index must be valid.
LRESULT NotifyPage(Sheet *s, int index, UINT code, LPARAM lParam = 0) {
  Page &p = s->pages[index];
  if (!p.hwnd) return 0;
  PSHNOTIFY n{{s->hwnd, 0, code}, lParam};
  SetWindowLongPtrW(p.hwnd, DWLP_MSGRESULT, 0);
  return SendMessageW(p.hwnd, WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&n));
}

void UpdateWizardButtons(Sheet *s, DWORD flags);

bool MakePage(Sheet *s, int index) {
  Page &p = s->pages[index];
  if (p.hwnd) return true;
  DialogTemplate t = p.t;
  // A page's template may describe a popup with a caption; inside the sheet it has to be a plain
  // child. WS_VISIBLE goes too, so that the page stays unseen until ShowPage has sent
  // PSN_SETACTIVE.
  t.style = (t.style & ~(WS_POPUP | WS_CAPTION | WS_DISABLED | WS_VISIBLE | WS_SYSMENU | WS_THICKFRAME)) |
            WS_CHILD | DS_CONTROL;
  t.x = t.y = 0;
  p.hwnd = CreateDialogFrom(p.psp.hInstance, t, s->hwnd, p.psp.pfnDlgProc, reinterpret_cast<LPARAM>(&p.psp),
                            s->face);
  if (!p.hwnd) return false;
  // Lets keyboard navigation in the sheet step into the page's own controls.
  SetWindowLongPtrW(p.hwnd, GWL_EXSTYLE, GetWindowLongPtrW(p.hwnd, GWL_EXSTYLE) | WS_EX_CONTROLPARENT);
  MoveWindow(p.hwnd, s->display.left, s->display.top, s->display.right - s->display.left,
             s->display.bottom - s->display.top, FALSE);
  return true;
}

// Leaves the current page and shows another, making it if needed. The old page's refusal and a
// failed creation both return before cur changes, so the sheet then stays on the page it had.
bool ShowPage(Sheet *s, int index) {
  if (index < 0 || index >= static_cast<int>(s->pages.size())) return false;
  if (s->cur >= 0 && s->cur != index && NotifyPage(s, s->cur, PSN_KILLACTIVE)) return false;
  if (!MakePage(s, index)) return false;
  int previous = s->cur;
  s->cur = index;
  if (s->tab) SendMessageW(s->tab, TCM_SETCURSEL, index, 0);
  if (s->wizard) {
    // Default buttons for the position: of three pages the first has Next, the second Back and
    // Next, the third Back and Finish. They are set before PSN_SETACTIVE, so that a page answering
    // it with PSM_SETWIZBUTTONS has the last word.
    DWORD flags = PSWIZB_NEXT | (index > 0 ? PSWIZB_BACK : 0);
    if (index + 1 == static_cast<int>(s->pages.size())) flags = (flags & ~PSWIZB_NEXT) | PSWIZB_FINISH;
    UpdateWizardButtons(s, flags);
  }
  NotifyPage(s, index, PSN_SETACTIVE);
  ShowWindow(s->pages[index].hwnd, SW_SHOWNA);
  if (previous >= 0 && previous != index && s->pages[previous].hwnd)
    ShowWindow(s->pages[previous].hwnd, SW_HIDE);
  if (HWND first = GetNextDlgTabItem(s->pages[index].hwnd, nullptr, FALSE)) {
    // Focus moves into the page when it is nowhere, outside the sheet's children, already within
    // this page, or on a control hidden along with the old page. Focus on the tab control or a
    // visible button stays, so arrow keys can go on switching tabs.
    if (!GetFocus() || !IsChild(s->hwnd, GetFocus()) || IsChild(s->pages[index].hwnd, GetFocus()) ||
        (previous >= 0 && s->pages[previous].hwnd && !IsWindowVisible(GetFocus())))
      SetFocus(first);
  }
  return true;
}

// A wizard has no Apply button, and then nothing happens.
void UpdateApply(Sheet *s) {
  bool any = std::any_of(s->pages.begin(), s->pages.end(), [](const Page &p) { return p.changed; });
  if (HWND apply = GetDlgItem(s->hwnd, IDC_APPLYNOW)) EnableWindow(apply, any);
}

// Apply and OK: the current page may refuse to be left; then every page
// that was made gets PSN_APPLY, in order, until one refuses.
bool Apply(Sheet *s, bool ok) {
  if (s->cur >= 0 && NotifyPage(s, s->cur, PSN_KILLACTIVE)) return false;
  for (int i = 0; i < static_cast<int>(s->pages.size()); ++i) {
    // A page without a window was not visited, so it has nothing to save.
    if (!s->pages[i].hwnd) continue;
    NotifyPage(s, i, PSN_APPLY, ok);
    LRESULT r = GetWindowLongPtrW(s->pages[i].hwnd, DWLP_MSGRESULT);
    if (r == PSNRET_INVALID || r == PSNRET_INVALID_NOCHANGEPAGE) {
      // PSNRET_INVALID brings the refusing page to the front; the other refusal leaves the current
      // page where it is. Pages before it have already applied their changes.
      if (r == PSNRET_INVALID) ShowPage(s, i);
      return false;
    }
  }
  // Reached after all pages have accepted. After a refusal the marks stay, and with them the Apply
  // button.
  for (Page &p : s->pages) p.changed = false;
  UpdateApply(s);
  return true;
}

// Destroying the sheet leads to the Sheet being deleted, so callers must not touch s after this
// returns.
void Close(Sheet *s, INT_PTR result) {
  s->done = true;
  s->result = result;
  if (s->header.dwFlags & PSH_MODELESS)
    DestroyWindow(s->hwnd);
  else
    EndDialog(s->hwnd, result);
}

void Cancel(Sheet *s) {
  // Pages that were made are told of the cancel, and their answers are not looked at: a page
  // cannot refuse it.
  for (int i = 0; i < static_cast<int>(s->pages.size()); ++i) NotifyPage(s, i, PSN_RESET);
  Close(s, 0);
}

// The current page's answer to the last notification, for those whose reply is a value left in
// DWLP_MSGRESULT.
LRESULT PageResult(Sheet *s) {
  return s->cur >= 0 && s->pages[s->cur].hwnd ? GetWindowLongPtrW(s->pages[s->cur].hwnd, DWLP_MSGRESULT) : 0;
}

// Shared by real clicks and PSM_PRESSBUTTON, so a program pressing a button goes through the same
// refusals as the user.
void Press(Sheet *s, int id) {
  switch (id) {
    case IDOK:
      if (Apply(s, true)) Close(s, 1);
      break;
    case IDCANCEL: Cancel(s); break;
    case IDC_APPLYNOW:
      // PSM_PRESSBUTTON does not pass through the button itself, so the disabled state is checked
      // here.
      if (HWND apply = GetDlgItem(s->hwnd, IDC_APPLYNOW); apply && IsWindowEnabled(apply)) Apply(s, false);
      break;
    case IDHELP: NotifyPage(s, s->cur, PSN_HELP); break;
    case IDC_BACK:
    case IDC_NEXT: {
      bool next = id == IDC_NEXT;
      NotifyPage(s, s->cur, next ? PSN_WIZNEXT : PSN_WIZBACK);
      // -1 keeps the wizard on its page. With another answer it moves by one; past either end
      // ShowPage rejects the index and nothing changes.
      if (PageResult(s) == -1) break;
      ShowPage(s, s->cur + (next ? 1 : -1));
      break;
    }
    case IDC_FINISH:
      NotifyPage(s, s->cur, PSN_WIZFINISH);
      // A non-zero answer keeps the wizard open. Finish asks the current page alone, and no page
      // gets PSN_APPLY on this way.
      if (PageResult(s)) break;
      Close(s, 1);
      break;
    default: break;
  }
}

void UpdateWizardButtons(Sheet *s, DWORD flags) {
  auto set = [&](int id, bool enable, bool show) {
    if (HWND b = GetDlgItem(s->hwnd, id)) {
      EnableWindow(b, enable);
      ShowWindow(b, show ? SW_SHOWNA : SW_HIDE);
    }
  };
  // Next and Finish share one place, so showing one hides the other. PSWIZB_DISABLEDFINISH alone
  // shows Finish greyed out, with Next hidden and Back disabled.
  bool finish = flags & (PSWIZB_FINISH | PSWIZB_DISABLEDFINISH);
  set(IDC_BACK, flags & PSWIZB_BACK, true);
  set(IDC_NEXT, flags & PSWIZB_NEXT, !finish);
  set(IDC_FINISH, flags & PSWIZB_FINISH, finish);
  SendMessageW(s->hwnd, DM_SETDEFID, finish ? IDC_FINISH : IDC_NEXT, 0);
}

INT_PTR SheetProc(HWND h, UINT m, WPARAM w, LPARAM l) {
  Sheet *s = SheetOf(h);
  if (m == WM_INITDIALOG) {
    // Stores the Sheet passed as the creation parameter, so that later messages find it. The sheet
    // has no controls yet; Build adds them after creation.
    SetWindowLongPtrW(h, DWLP_USER, l);
    return FALSE;
  }
  if (!s) return FALSE;
  // A dialog procedure gives a message's result through DWLP_MSGRESULT and returns TRUE to say
  // that it is there.
  auto result = [&](LRESULT r) {
    SetWindowLongPtrW(h, DWLP_MSGRESULT, r);
    return TRUE;
  };
  switch (m) {
    case WM_COMMAND:
      // Takes commands without a control, as from the keyboard, and clicks on the sheet's own
      // buttons. A control whose parent is not the sheet is left out, since its id could equal one
      // of the sheet's.
      if (HIWORD(w) == BN_CLICKED && (!l || GetParent(reinterpret_cast<HWND>(l)) == h)) Press(s, LOWORD(w));
      return TRUE;
    case WM_NOTIFY: {
      auto *n = reinterpret_cast<NMHDR *>(l);
      if (n->hwndFrom != s->tab) return FALSE;
      // A non-zero answer from the page stops the tab control from switching.
      if (n->code == TCN_SELCHANGING) return result(s->cur >= 0 && NotifyPage(s, s->cur, PSN_KILLACTIVE));
      if (n->code == TCN_SELCHANGE) {
        // The tab control has already switched, and the old page agreed during TCN_SELCHANGING.
        // With cur at -1 ShowPage does not ask it a second time, but it does not know which page
        // to hide either, so that is done here. If the new page cannot be shown, the index and the
        // tab go back.
        int want = static_cast<int>(SendMessageW(s->tab, TCM_GETCURSEL, 0, 0));
        int from = s->cur;
        s->cur = -1;  // left already
        if (!ShowPage(s, want)) {
          s->cur = from;
          SendMessageW(s->tab, TCM_SETCURSEL, from, 0);
        } else if (from >= 0 && from != want && s->pages[from].hwnd) {
          ShowWindow(s->pages[from].hwnd, SW_HIDE);
        }
      }
      return TRUE;
    }
    case PSM_CHANGED:
    case PSM_UNCHANGED:
      // The sender names its page by window handle; a handle that matches no page changes no mark.
      for (Page &p : s->pages)
        if (p.hwnd == reinterpret_cast<HWND>(w)) p.changed = m == PSM_CHANGED;
      UpdateApply(s);
      return TRUE;
    case PSM_SETCURSEL: return result(ShowPage(s, static_cast<int>(w)));
    case PSM_SETWIZBUTTONS: UpdateWizardButtons(s, static_cast<DWORD>(l)); return TRUE;
    case PSM_PRESSBUTTON: {
      // Indexed by the PSBTN_ value, so the order must follow those constants: 0 is Back, 3 is OK,
      // 6 is Help. Values past the end are ignored.
      static const int kIds[] = {IDC_BACK, IDC_NEXT, IDC_FINISH, IDOK, IDC_APPLYNOW, IDCANCEL, IDHELP};
      if (w < std::size(kIds)) Press(s, kIds[w]);
      return TRUE;
    }
    case PSM_GETTABCONTROL: return result(reinterpret_cast<LRESULT>(s->tab));
    case PSM_GETCURRENTPAGEHWND:
      return result(s->cur >= 0 ? reinterpret_cast<LRESULT>(s->pages[s->cur].hwnd) : 0);
    case PSM_SETTITLEW: SetWindowTextW(h, reinterpret_cast<const WCHAR *>(l)); return TRUE;
    case PSM_SETBUTTONTEXT: {
      // One text changes one button: when several flags are set, the first match in the order
      // Back, Next, Finish, Cancel is used.
      int id = w & PSWIZB_BACK                               ? IDC_BACK
               : w & PSWIZB_NEXT                             ? IDC_NEXT
               : w & (PSWIZB_FINISH | PSWIZB_DISABLEDFINISH) ? IDC_FINISH
               : w & PSWIZB_CANCEL                           ? IDCANCEL
                                                             : 0;
      if (id) SetDlgItemTextW(h, id, reinterpret_cast<const WCHAR *>(l));
      return TRUE;
    }
    // Closing the window counts as Cancel, so the pages get PSN_RESET.
    case WM_CLOSE: Cancel(s); return TRUE;
    default: return FALSE;
  }
}

// Reads the template either from memory the caller points to or from the module's dialog
// resources. The copied record still holds the caller's pointers; the title and the parsed
// template are kept as the page's own.
bool LoadPage(const PROPSHEETPAGEW &psp, Page &p) {
  p.psp = psp;
  const void *data = psp.pResource;
  size_t size = psp.resourceSize;
  if (!(psp.dwFlags & PSP_DLGINDIRECT)) {
    HRSRC found = FindResourceW(psp.hInstance, psp.pszTemplate, RT_DIALOG);
    if (!found) return false;
    data = LockResource(LoadResource(psp.hInstance, found));
    size = SizeofResource(psp.hInstance, found);
  }
  if (!data || !ReadDialogTemplate(data, size, p.t)) {
    SetLastError(ERROR_RESOURCE_DATA_NOT_FOUND);
    return false;
  }
  // A title counts only with its flag and a non-null pointer; otherwise the tab shows the
  // template's caption.
  p.title = (psp.dwFlags & PSP_USETITLE) && psp.pszTitle ? std::u16string(psp.pszTitle) : p.t.caption;
  return true;
}

// Lays the sheet out in its own dialog units: the pages' largest size
// (in their units), the tab control around it, the buttons below.
bool Build(Sheet *s, HWND sheet) {
  s->hwnd = sheet;
  SetWindowLongPtrW(sheet, DWLP_USER, reinterpret_cast<LONG_PTR>(s));
  auto font = reinterpret_cast<HFONT>(SendMessageW(sheet, WM_GETFONT, 0, 0));
  HINSTANCE inst = s->header.hInstance;
  int pw = 0, ph = 0;
  for (Page &p : s->pages) {
    // A page's units come from its point size and the sheet's face.
    LOGFONTW lf{};
    // Points to pixels at the screen's resolution: 8 points at 96 dpi are 10.7, rounded to 11. A
    // template without a font is taken as 8 points.
    lf.lfHeight = -MulDiv(p.t.hasFont ? p.t.pointSize : 8, ScreenDpiY(), 72);
    lf.lfWeight = FW_NORMAL;
    size_t n = std::min<size_t>(s->face.size(), 31);
    std::memcpy(lf.lfFaceName, s->face.c_str(), n * 2);
    HFONT pf = CreateFontIndirectW(&lf);
    SIZE u = BaseUnitsOf(pf ? pf : font);
    if (pf) DeleteObject(pf);
    // Four horizontal units make one base width and eight vertical units one base height. A page
    // 200 units wide with a base width of 6 pixels needs 300 pixels.
    pw = std::max(pw, MulDiv(p.t.cx, u.cx, 4));
    ph = std::max(ph, MulDiv(p.t.cy, u.cy, 8));
  }
  // Margins and buttons are measured in the sheet's own font, unlike the page sizes above.
  auto dlu = [&](int x, int y) {
    RECT r{0, 0, x, y};
    MapDialogRect(sheet, &r);
    return SIZE{r.right, r.bottom};
  };
  SIZE margin = dlu(7, 7), button = dlu(50, 14), gap = dlu(4, 4);
  int bodyW, bodyH;
  if (s->wizard) {
    // A wizard has no tab control, so its pages start in the corner of the client area.
    s->display = RECT{0, 0, pw, ph};
    bodyW = pw;
    bodyH = ph;
  } else {
    // The 10 by 10 size is temporary. The real one is worked out below, once the tabs are in and
    // the control can say how much room they take.
    s->tab =
        CreateWindowExW(0, WC_TABCONTROL, u"", WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_CLIPSIBLINGS,
                        margin.cx, margin.cy, 10, 10, sheet, reinterpret_cast<HMENU>(kTabId), inst, nullptr);
    if (!s->tab) return false;
    SendMessageW(s->tab, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    // Tab and page indexes must agree, since SheetProc uses the selected tab's index as the
    // page's.
    for (size_t i = 0; i < s->pages.size(); ++i) {
      TCITEMW item{TCIF_TEXT, 0, 0, s->pages[i].title.data(), 0, -1, 0};
      SendMessageW(s->tab, TCM_INSERTITEMW, i, reinterpret_cast<LPARAM>(&item));
    }
    RECT r{0, 0, pw, ph};
    // TRUE asks for the window size that leaves this display area, so left and top come back
    // negative. With {-4, -24, pw + 4, ph + 4} the control becomes pw + 8 by ph + 28, and the
    // pages start 4 right of and 24 below its corner.
    SendMessageW(s->tab, TCM_ADJUSTRECT, TRUE, reinterpret_cast<LPARAM>(&r));
    int tw = r.right - r.left, th = r.bottom - r.top;
    MoveWindow(s->tab, margin.cx, margin.cy, tw, th, FALSE);
    s->display = RECT{margin.cx - r.left, margin.cy - r.top, margin.cx - r.left + pw, margin.cy - r.top + ph};
    bodyW = margin.cx + tw + margin.cx;
    bodyH = margin.cy + th;
  }
  struct Button {
    int id;
    const char16_t *text;
    bool show;
  };
  bool help = s->header.dwFlags & PSH_HASHELP;
  std::vector<Button> buttons;
  if (s->wizard) {
    buttons = {{IDC_BACK, u"< &Back", true},
               {IDC_NEXT, u"&Next >", true},
               {IDC_FINISH, u"Finish", false},
               {IDCANCEL, u"Cancel", true},
               {IDHELP, u"&Help", help}};
  } else {
    buttons = {{IDOK, u"OK", true},
               {IDCANCEL, u"Cancel", true},
               {IDC_APPLYNOW, u"&Apply", !(s->header.dwFlags & PSH_NOAPPLYNOW)},
               {IDHELP, u"&Help", help}};
  }
  int shown = 0;
  // Finish is not counted, because it takes the place of Next and needs no room of its own.
  for (auto &b : buttons)
    if (b.show && b.id != IDC_FINISH) ++shown;
  int y = bodyH + margin.cy;
  // Aligns the row to the right margin. With a body of 400, margins of 10 and three buttons of 75
  // with gaps of 6, the row starts at 400 - 10 - 225 - 12 = 153 and ends at 390.
  int x = bodyW - margin.cx - shown * button.cx - (shown - 1) * gap.cx;
  if (s->wizard) bodyW = std::max(bodyW, shown * (button.cx + gap.cx) + 2 * margin.cx);
  for (auto &b : buttons) {
    DWORD style = WS_CHILD | WS_TABSTOP | (b.show ? WS_VISIBLE : 0) |
                  (b.id == (s->wizard ? IDC_NEXT : IDOK) ? BS_DEFPUSHBUTTON : 0);
    int bx = x;
    if (b.id == IDC_FINISH) bx = x - (button.cx + gap.cx);  // where Next stands
    HWND h = CreateWindowExW(0, WC_BUTTON, b.text, style, bx, y, button.cx, button.cy, sheet,
                             reinterpret_cast<HMENU>(static_cast<uintptr_t>(b.id)), inst, nullptr);
    if (!h) return false;
    SendMessageW(h, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    // A hidden button does not move x on, so the next one closes the gap.
    if (b.show && b.id != IDC_FINISH) x += button.cx + gap.cx;
  }
  // Takes Next's actual place, converted from screen to client coordinates, so the two swap on the
  // same spot.
  if (s->wizard && GetDlgItem(sheet, IDC_FINISH)) {
    RECT next{};
    GetWindowRect(GetDlgItem(sheet, IDC_NEXT), &next);
    POINT p{next.left, next.top};
    ScreenToClient(sheet, &p);
    MoveWindow(GetDlgItem(sheet, IDC_FINISH), p.x, p.y, button.cx, button.cy, FALSE);
  }
  SendMessageW(sheet, DM_SETDEFID, s->wizard ? IDC_NEXT : IDOK, 0);
  // No page has reported a change yet.
  if (HWND apply = GetDlgItem(sheet, IDC_APPLYNOW)) EnableWindow(apply, FALSE);
  // The client size; the frame is the window manager's.
  RECT frame{};
  GetWindowRect(sheet, &frame);
  RECT client{};
  GetClientRect(sheet, &client);
  // What the frame adds around the client area; a client rectangle starts at 0, so its right and
  // bottom are its size.
  int extraW = (frame.right - frame.left) - client.right, extraH = (frame.bottom - frame.top) - client.bottom;
  int width = bodyW + extraW, height = y + button.cy + margin.cy + extraH;
  POINT at{frame.left, frame.top};
  // Centred over a valid owner; without one the sheet keeps the position it was created at.
  if (HWND owner = s->header.hwndParent; owner && IsWindow(owner)) {
    RECT o{};
    GetWindowRect(owner, &o);
    at = POINT{o.left + (o.right - o.left - width) / 2, o.top + (o.bottom - o.top - height) / 2};
  }
  MoveWindow(sheet, at.x, at.y, width, height, FALSE);
  return true;
}

}  // namespace

// Returns -1 on failure. A modeless sheet returns its window handle at once, while a modal one
// runs here until it is closed.
INT_PTR PropertySheetW(const PROPSHEETHEADERW *header) {
  // Pages are accepted as an array of records, which PSH_PROPSHEETPAGE announces.
  if (!header || !(header->dwFlags & PSH_PROPSHEETPAGE) || !header->ppsp || !header->nPages) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return -1;
  }
  if (!UiReady()) return -1;
  auto *s = new Sheet;
  s->header = *header;
  s->wizard = header->dwFlags & (PSH_WIZARD | PSH_WIZARD97 | PSH_AEROWIZARD);
  for (UINT i = 0; i < header->nPages; ++i) {
    Page p;
    if (!LoadPage(header->ppsp[i], p)) {
      delete s;
      return -1;
    }
    // The vector may still move its pages here, as none has a window yet.
    s->pages.push_back(std::move(p));
  }
  std::u16string caption;
  if (header->pszCaption && !IS_INTRESOURCE(header->pszCaption)) caption = header->pszCaption;
  DWORD style = DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_CENTER;
  // The callback gets the raw bytes and may edit them in place, so they are parsed after it has
  // run. The buffer has a fixed size.
  std::vector<uint8_t> bytes = SheetTemplate(style, caption);
  if ((header->dwFlags & PSH_USECALLBACK) && header->pfnCallback)
    header->pfnCallback(nullptr, PSCB_PRECREATE, reinterpret_cast<LPARAM>(bytes.data()));
  DialogTemplate t;
  if (!ReadDialogTemplate(bytes.data(), bytes.size(), t)) {
    delete s;
    SetLastError(ERROR_RESOURCE_DATA_NOT_FOUND);
    return -1;
  }
  s->face = t.face;
  bool modeless = header->dwFlags & PSH_MODELESS;
  // An owner that is a child control is replaced by the top-level window it sits in.
  HWND owner = header->hwndParent && IsWindow(header->hwndParent)
                   ? HandleOf(WidgetOf(header->hwndParent)->window())
                   : nullptr;
  // The sheet stays hidden while Build lays it out, even if the callback asked for a visible one.
  t.style &= ~WS_VISIBLE;
  HWND sheet = CreateDialogFrom(header->hInstance, t, owner, SheetProc, reinterpret_cast<LPARAM>(s), {});
  if (!sheet || !Build(s, sheet)) {
    // The window goes first, since its procedure can still reach the Sheet while it is being
    // destroyed.
    if (sheet) DestroyWindow(sheet);
    delete s;
    return -1;
  }
  // The sheet's record owns it from here.
  QObject::connect(WidgetOf(sheet), &QObject::destroyed, [s] { delete s; });
  if ((header->dwFlags & PSH_USECALLBACK) && header->pfnCallback)
    header->pfnCallback(sheet, PSCB_INITIALIZED, 0);
  // A start page past the end becomes the last one: 9 of 3 pages gives index 2. nPages is at least
  // 1 here, so the subtraction does not wrap.
  int start = static_cast<int>(std::min<UINT>(header->nStartPage, header->nPages - 1));
  if (!ShowPage(s, start)) {
    // Destroying the window frees the Sheet through the connection above, so a delete here would
    // free it twice.
    DestroyWindow(sheet);
    return -1;
  }
  if (modeless) {
    ShowWindow(sheet, SW_SHOW);
    return reinterpret_cast<INT_PTR>(sheet);
  }
  return RunModal(sheet, owner);
}
