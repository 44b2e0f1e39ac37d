// Dialogs from templates: layout in dialog units, the dialog window's own
// procedure, the modal loop and the keyboard of the dialog manager.
#include "platform/ui/dialog.h"

#include <QEventLoop>
#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/resources.h"
#include "platform/ui/dialog_internal.h"
#include "platform/ui/input.h"
#include "platform/ui/ui_internal.h"

namespace oraui {

namespace {

// The dialog state pointer lives in the last of the four window slots that RegisterDialogClass
// reserves, so with 8-byte slots it is at offset 24 of 32. The slots before it hold the DWLP_
// values.
constexpr int kStateSlot = 3 * sizeof(LONG_PTR);

// Per-dialog data, allocated by CreateDialogFrom and freed by DefDlgProcW on WM_NCDESTROY. A
// pointer to it is stale once the dialog is destroyed, so code that sends messages or runs a loop
// has to fetch it again with StateOf.
struct DialogState {
  HFONT font = nullptr;
  bool ownFont = false;
  SIZE units{4, 8};
  // The id Enter presses when no push button has the focus. It stays IDOK unless the template has
  // a default push button or DM_SETDEFID changes it.
  int defId = IDOK;
  HWND lastFocus = nullptr;
  // Set by EndDialog, possibly while WM_INITDIALOG is still running; RunModal then skips its loop
  // and returns the result at once.
  bool ended = false;
  INT_PTR result = 0;
  // Points to a local of RunModal and is set only while that loop runs; null for a modeless
  // dialog.
  QEventLoop *loop = nullptr;
  std::vector<HICON> icons;  // loaded for the template's icon statics
};

// The class is checked before the slot is read, because windows of other classes need not have
// these extra bytes. The result is null for a foreign window and for a dialog whose state is not
// stored yet or is already gone.
DialogState *StateOf(HWND dialog) {
  WindowRecord *r = RecordOf(dialog);
  if (!r || r->className != WC_DIALOG) return nullptr;
  return reinterpret_cast<DialogState *>(GetWindowLongPtrW(dialog, kStateSlot));
}

LRESULT DialogClassProc(HWND h, UINT m, WPARAM w, LPARAM l) { return DefDlgProcW(h, m, w, l); }

void RegisterDialogClass() {
  WNDCLASSW existing{};
  // CreateDialogFrom calls this for every dialog, so a class that is already registered is left
  // alone.
  if (GetClassInfoW(nullptr, WC_DIALOG, &existing)) return;
  WNDCLASSW wc{};
  wc.lpfnWndProc = DialogClassProc;
  wc.cbWndExtra = 4 * sizeof(LONG_PTR);
  wc.lpszClassName = WC_DIALOG;
  wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  RegisterClassW(&wc);
}

// Templates may name the standard classes by number. The constants themselves are returned, which
// lets CreateDialogFrom compare the class by pointer. A null result makes the control fail, which
// ends the creation unless DS_NOFAILCREATE is set.
const WCHAR *ClassOfOrdinal(uint16_t ordinal) {
  switch (ordinal) {
    case 0x80: return WC_BUTTON;
    case 0x81: return WC_EDIT;
    case 0x82: return WC_STATIC;
    case 0x83: return WC_LISTBOX;
    case 0x85: return WC_COMBOBOX;
    default: return nullptr;  // the scroll bar class is not made here
  }
}

constexpr DWORD kControlParent = 0x00010000;  // WS_EX_CONTROLPARENT

// The dialog's controls in order; a child that holds controls of its own
// (a property page) gives its controls in its place while it shows.
void Collect(HWND parent, std::vector<HWND> &out) {
  for (QObject *c : WidgetOf(parent)->children()) {
    // Top-level windows owned by this one, such as a nested dialog, are also Qt children but are
    // not its controls.
    if (!c->isWidgetType() || static_cast<QWidget *>(c)->isWindow()) continue;
    HWND h = HandleOf(static_cast<QWidget *>(c));
    if (!RecordOf(h)) continue;
    if (GetWindowLongPtrW(h, GWL_EXSTYLE) & kControlParent) {
      if (IsWindowVisible(h)) Collect(h, out);
    } else {
      out.push_back(h);
    }
  }
}

std::vector<HWND> Controls(HWND dialog) {
  std::vector<HWND> out;
  Collect(dialog, out);
  return out;
}

DWORD StyleOf(HWND h) { return static_cast<DWORD>(GetWindowLongPtrW(h, GWL_STYLE)); }
bool Usable(HWND h) { return IsWindowVisible(h) && IsWindowEnabled(h); }
// Asks the control what it is and which keys it wants. Given the message, the control can answer
// for that one key; without it the answer is general.
LRESULT CodeOf(HWND h, MSG *msg = nullptr) {
  return SendMessageW(h, WM_GETDLGCODE, msg ? msg->wParam : 0, reinterpret_cast<LPARAM>(msg));
}

// The control of the dialog that holds the window (the window itself, or
// the dialog's direct child above it).
HWND ControlOf(HWND dialog, HWND window) {
  // The focus may be in a window inside a control, so the parents are climbed until one is in the
  // list. Reaching the dialog itself gives null.
  auto all = Controls(dialog);
  for (HWND h = window; h && h != dialog; h = GetParent(h))
    if (std::find(all.begin(), all.end(), h) != all.end()) return h;
  return nullptr;
}

// Push buttons show which one Enter presses: the focused one, else the
// default.
void ShowDefault(HWND dialog, HWND focus) {
  DialogState *s = StateOf(dialog);
  if (!s) return;
  // When a push button has the focus it is the one shown as default, and s->defId is left as it
  // is; once the focus moves to another kind of control, the button with defId gets the look back.
  bool focusPush = focus && (CodeOf(focus) & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON));
  for (HWND c : Controls(dialog)) {
    LRESULT code = CodeOf(c);
    if (!(code & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON))) continue;
    // The owner-draw type shares the type bits with the default look, so BM_SETSTYLE would turn
    // such a button into an ordinary one.
    if ((StyleOf(c) & BS_TYPEMASK) == BS_OWNERDRAW) continue;
    bool def = focusPush ? c == focus : GetDlgCtrlID(c) == s->defId;
    // Only buttons whose look changes get the message, which saves needless redraws.
    if (bool(code & DLGC_DEFPUSHBUTTON) != def)
      SendMessageW(c, BM_SETSTYLE, def ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON, TRUE);
  }
}

// The one way the dialog code moves the focus: it also selects the whole text of an edit,
// remembers the control for when the dialog gets the focus back, and updates the default button. A
// null control is ignored.
void FocusControl(HWND dialog, HWND control) {
  if (!control) return;
  SetFocus(control);
  if (CodeOf(control) & DLGC_HASSETSEL) SendMessageW(control, EM_SETSEL, 0, -1);
  if (DialogState *s = StateOf(dialog)) s->lastFocus = control;
  ShowDefault(dialog, control);
}

// The checked radio button of the group that holds the control, if any.
HWND CheckedInGroup(HWND dialog, HWND control) {
  // Anything but a radio button stands for itself. For a radio button the search goes back to the
  // nearest control with WS_GROUP, then forward to the next one, and returns the checked and
  // usable button found between them. The control has to be one that Controls lists.
  if (!(CodeOf(control) & DLGC_RADIOBUTTON)) return control;
  auto all = Controls(dialog);
  auto at = std::find(all.begin(), all.end(), control);
  auto first = at;
  while (first != all.begin() && !(StyleOf(*first) & WS_GROUP)) --first;
  for (auto it = first; it != all.end(); ++it) {
    if (it != first && (StyleOf(*it) & WS_GROUP)) break;
    if ((CodeOf(*it) & DLGC_RADIOBUTTON) && SendMessageW(*it, BM_GETCHECK, 0, 0) == BST_CHECKED &&
        Usable(*it))
      return *it;
  }
  return control;
}

// Mnemonic of a text: the character after a single '&'.
char16_t MnemonicOf(const std::u16string &t) {
  // "&&" is a literal ampersand and is skipped as a pair: "A && &B" gives 'B'. An '&' at the very
  // end has nothing after it and gives 0.
  for (size_t i = 0; i + 1 < t.size(); ++i) {
    if (t[i] != u'&') continue;
    if (t[i + 1] == u'&') {
      ++i;
      continue;
    }
    return t[i + 1];
  }
  return 0;
}

char16_t Fold(char16_t c) { return QChar(c).toCaseFolded().unicode(); }

std::u16string TextOf(HWND h) {
  // The string holds the characters without the terminator; the size passed is one larger because
  // GetWindowTextW counts the terminating zero, which lands on the string's own.
  std::u16string t(GetWindowTextLengthW(h), u'\0');
  if (!t.empty()) GetWindowTextW(h, t.data(), static_cast<int>(t.size()) + 1);
  return t;
}

// Finds the first visible control whose mnemonic matches, ignoring case, and acts by kind: a label
// passes the focus on, a push button is clicked without taking the focus, other buttons are
// focused and clicked, and the rest are only focused. TRUE means the character is used up.
bool Mnemonic(HWND dialog, char16_t ch) {
  ch = Fold(ch);
  auto all = Controls(dialog);
  for (size_t i = 0; i < all.size(); ++i) {
    HWND c = all[i];
    LRESULT code = CodeOf(c);
    DWORD style = StyleOf(c);
    bool isStatic = (code & DLGC_STATIC) && !(code & DLGC_BUTTON);
    // With SS_NOPREFIX an '&' in a label is plain text and marks no mnemonic.
    if (isStatic && (style & SS_NOPREFIX) && (style & BS_TYPEMASK) != BS_GROUPBOX) continue;
    if (!IsWindowVisible(c)) continue;
    char16_t m = MnemonicOf(TextOf(c));
    if (!m || Fold(m) != ch) continue;
    if (code & DLGC_STATIC) {
      // A label gives the focus to the next control that takes it.
      for (size_t k = i + 1; k < all.size(); ++k) {
        if (Usable(all[k]) && (StyleOf(all[k]) & WS_TABSTOP)) {
          FocusControl(dialog, all[k]);
          return true;
        }
      }
      // The label matched but no control after it can take the focus; the key still counts as
      // handled.
      return true;
    }
    if (!IsWindowEnabled(c)) continue;
    if (code & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)) {
      SendMessageW(c, BM_CLICK, 0, 0);
    } else if (code & DLGC_BUTTON) {
      FocusControl(dialog, c);
      SendMessageW(c, BM_CLICK, 0, 0);
    } else {
      FocusControl(dialog, c);
    }
    return true;
  }
  return false;
}

// A disabled button blocks the command, but a missing one does not: Escape and WM_CLOSE still send
// IDCANCEL, with a null handle, to a dialog that has no Cancel button.
void PressButton(HWND dialog, int id) {
  HWND button = GetDlgItem(dialog, id);
  if (button && !IsWindowEnabled(button)) return;
  SendMessageW(dialog, WM_COMMAND, static_cast<WPARAM>(MAKELPARAM(id, BN_CLICKED)),
               reinterpret_cast<LPARAM>(button));
}

// Modal dialogs running now, the innermost last; their loop hook runs the
// dialog manager before what was hooked before.
std::vector<HWND> g_modal;
// The hook in place before the first modal dialog. ModalHook passes on to it whatever is not meant
// for the innermost dialog.
PreTranslateHook g_outerHook = nullptr;

// Only the innermost dialog that still exists is considered: destroyed ones are skipped, and the
// break keeps messages for other windows from reaching the dialogs further out.
BOOL ModalHook(MSG *msg) {
  for (auto it = g_modal.rbegin(); it != g_modal.rend(); ++it) {
    HWND d = *it;
    if (!IsWindow(d)) continue;
    if (msg->hwnd == d || IsChild(d, msg->hwnd)) return IsDialogMessageW(d, msg);
    break;
  }
  return g_outerHook ? g_outerHook(msg) : FALSE;
}

}  // namespace

// The horizontal unit is the average letter width, rounded: 52 letters measuring 338 pixels give
// 338 / 26 = 13, and (13 + 1) / 2 = 7. The vertical unit is the height of the font.
SIZE BaseUnitsOf(HFONT font) {
  HDC dc = GetDC(nullptr);
  HGDIOBJ old = SelectObject(dc, static_cast<HGDIOBJ>(font));
  TEXTMETRICW tm{};
  GetTextMetricsW(dc, &tm);
  static const char16_t kLetters[] = u"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
  SIZE ext{};
  GetTextExtentPoint32W(dc, kLetters, 52, &ext);
  SelectObject(dc, old);
  ReleaseDC(nullptr, dc);
  return SIZE{(ext.cx / 26 + 1) / 2, tm.tmHeight};
}

HWND CreateDialogFrom(HINSTANCE instance, const DialogTemplate &t, HWND parent, DLGPROC proc, LPARAM param,
                      const std::u16string &face) {
  if (!UiReady()) return nullptr;
  RegisterDialogClass();
  RegisterStandardControls();
  auto *s = new DialogState;
  if (t.hasFont) {
    LOGFONTW lf{};
    // Points become pixels, and the minus sign asks for character height rather than cell height:
    // 8 points at 96 dpi give -11.
    lf.lfHeight = -MulDiv(t.pointSize, ScreenDpiY(), 72);
    lf.lfWeight = t.weight ? t.weight : FW_NORMAL;
    lf.lfItalic = t.italic;
    lf.lfCharSet = t.charset;
    std::u16string name = face.empty() ? t.face : face;
    // A face name has room for 32 characters; copying at most 31 into the zeroed structure keeps
    // the terminator.
    size_t n = std::min<size_t>(name.size(), 31);
    std::memcpy(lf.lfFaceName, name.c_str(), n * sizeof(WCHAR));
    s->font = CreateFontIndirectW(&lf);
    // Only a font made here may be deleted with the dialog; the stock font used as fallback is not
    // owned.
    s->ownFont = s->font != nullptr;
  }
  if (!s->font) s->font = reinterpret_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
  s->units = BaseUnitsOf(s->font);
  // Both edges are converted and the size is their difference, so controls that touch in dialog
  // units also touch in pixels. With units.cx 7, x 1 and cx 2 give edges 2 and 5, a width of 3,
  // where converting cx alone would give 4.
  auto toPixels = [&](int x, int y, int cx, int cy) {
    return RECT{MulDiv(x, s->units.cx, 4), MulDiv(y, s->units.cy, 8), MulDiv(x + cx, s->units.cx, 4),
                MulDiv(y + cy, s->units.cy, 8)};
  };
  // The dialog is created hidden so that its controls and WM_INITDIALOG are done before it shows;
  // t.style keeps the flag for the end of this function.
  DWORD style = t.style & ~WS_VISIBLE;
  // WS_CAPTION contains the WS_BORDER bit, so the whole mask is compared to tell a thin border
  // from a title bar.
  bool border = (style & WS_BORDER) && (style & WS_CAPTION) != WS_CAPTION;
  // The template gives the size of the client area, so the edges are added on both sides: a client
  // edge with a thin border makes 3 pixels a side, 6 in all.
  int inset = ((t.exStyle & WS_EX_CLIENTEDGE) ? 2 : 0) + (border ? 1 : 0);
  RECT area = toPixels(t.x, t.y, t.cx, t.cy);
  int width = area.right - area.left + 2 * inset, height = area.bottom - area.top + 2 * inset;
  int x = area.left, y = area.top;
  bool child = (style & WS_CHILD) && parent;
  // A child keeps its template position relative to the parent. A top-level dialog is centred over
  // its parent, or over the screen without one, or else placed relative to the parent's client
  // area unless DS_ABSALIGN asks for screen coordinates.
  if (!child) {
    RECT work{};
    POINT origin{0, 0};
    if (parent && !(style & DS_ABSALIGN)) ClientToScreen(parent, &origin);
    if (style & DS_CENTER) {
      RECT frame{};
      if (parent && GetWindowRect(parent, &frame)) {
        work = frame;
      } else {
        work = RECT{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
      }
      x = work.left + (work.right - work.left - width) / 2;
      y = work.top + (work.bottom - work.top - height) / 2;
    } else {
      x += origin.x;
      y += origin.y;
    }
  }
  const WCHAR *cls = WC_DIALOG;
  if (!t.windowClass.isOrdinal && !t.windowClass.text.empty()) cls = t.windowClass.text.c_str();
  HWND dialog = CreateWindowExW(t.exStyle, cls, t.caption.c_str(), style, x, y, width, height, parent,
                                nullptr, instance, nullptr);
  if (!dialog) {
    // The state is not in the window slot yet, so no WM_NCDESTROY can free it and it has to be
    // released here.
    if (s->ownFont) DeleteObject(static_cast<HGDIOBJ>(s->font));
    delete s;
    return nullptr;
  }
  // Messages sent during CreateWindowExW find no state and get the default handling; the dialog
  // procedure is called only from here on.
  SetWindowLongPtrW(dialog, kStateSlot, reinterpret_cast<LONG_PTR>(s));
  SetWindowLongPtrW(dialog, DWLP_DLGPROC, reinterpret_cast<LONG_PTR>(proc));
  HWND firstTab = nullptr;
  bool defFound = false;
  for (const DialogControl &c : t.controls) {
    const WCHAR *ctlClass =
        c.windowClass.isOrdinal ? ClassOfOrdinal(c.windowClass.ordinal) : c.windowClass.text.c_str();
    RECT r = toPixels(c.x, c.y, c.cx, c.cy);
    const WCHAR *text = c.text.isOrdinal ? u"" : c.text.text.c_str();
    HWND h = ctlClass ? CreateWindowExW(
                            c.exStyle, ctlClass, text, c.style | WS_CHILD, r.left, r.top, r.right - r.left,
                            r.bottom - r.top, dialog, reinterpret_cast<HMENU>(static_cast<uintptr_t>(c.id)),
                            instance,
                            c.creationData.empty() ? nullptr : const_cast<uint8_t *>(c.creationData.data()))
                      : nullptr;
    if (!h) {
      // With DS_NOFAILCREATE a control that cannot be made is left out; otherwise the whole dialog
      // fails.
      if (t.style & DS_NOFAILCREATE) continue;
      DestroyWindow(dialog);
      // Set after DestroyWindow, which could otherwise overwrite the error.
      SetLastError(ERROR_CANNOT_FIND_WND_CLASS);
      return nullptr;
    }
    SendMessageW(h, WM_SETFONT, reinterpret_cast<WPARAM>(s->font), FALSE);
    if (c.text.isOrdinal && (c.style & SS_TYPEMASK) == SS_ICON && ctlClass == WC_STATIC) {
      HANDLE icon = LoadImageW(instance, MAKEINTRESOURCEW(c.text.ordinal), IMAGE_ICON,
                               GetSystemMetrics(SM_CXICON), GetSystemMetrics(SM_CYICON), LR_DEFAULTCOLOR);
      if (icon) {
        // The state keeps the icon because the dialog destroys it in WM_NCDESTROY.
        s->icons.push_back(static_cast<HICON>(icon));
        SendMessageW(h, STM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(icon));
      }
    }
    if (!defFound && ctlClass == WC_BUTTON && (c.style & BS_TYPEMASK) == BS_DEFPUSHBUTTON) {
      s->defId = static_cast<int>(c.id);
      defFound = true;
    }
    // The template's styles are tested rather than the windows, because no control counts as
    // visible while the dialog is hidden.
    if (!firstTab && (c.style & WS_TABSTOP) && (c.style & WS_VISIBLE) && !(c.style & WS_DISABLED))
      firstTab = h;
  }
  if (firstTab) firstTab = CheckedInGroup(dialog, firstTab);
  // TRUE from WM_INITDIALOG asks for the default focus; FALSE means the procedure has set the
  // focus itself. The procedure may also destroy the dialog, hence the IsWindow checks here and
  // after.
  if (SendMessageW(dialog, WM_INITDIALOG, reinterpret_cast<WPARAM>(firstTab), param) && firstTab &&
      IsWindow(dialog))
    FocusControl(dialog, firstTab);
  if (!IsWindow(dialog)) return nullptr;
  if (t.style & WS_VISIBLE) ShowWindow(dialog, SW_SHOW);
  return dialog;
}

// Runs the dialog until EndDialog or its destruction, then destroys it and returns the result, or
// -1 if the state was gone first. The owner is disabled meanwhile, and enabled again only if it
// was enabled at the start, so nested dialogs do not wake a window that someone else disabled.
INT_PTR RunModal(HWND dialog, HWND owner) {
  DialogState *s = StateOf(dialog);
  if (!s) return -1;
  bool ownerWasEnabled = owner && IsWindowEnabled(owner);
  if (ownerWasEnabled) EnableWindow(owner, FALSE);
  if (!s->ended) {
    ShowWindow(dialog, SW_SHOW);
    // The focus given while it was hidden, now that it shows.
    QWidget *f = WidgetOf(dialog)->focusWidget();
    if (s->lastFocus && IsWindow(s->lastFocus))
      SetFocus(s->lastFocus);
    else if (f && RecordOf(HandleOf(f)))
      SetFocus(HandleOf(f));
  }
  PreTranslateHook outer = nullptr;
  IdleHook idle = nullptr;
  GetMessageLoopHooks(&outer, &idle);
  // In a nested dialog the current hook is already ModalHook; storing it would make ModalHook call
  // itself without end.
  if (outer != ModalHook) g_outerHook = outer;
  SetMessageLoopHooks(ModalHook, idle);
  g_modal.push_back(dialog);
  // Tested again because showing the dialog and moving the focus run its procedure, which may have
  // called EndDialog before there was a loop to stop.
  if (!s->ended) {
    QEventLoop loop;
    s->loop = &loop;
    loop.exec(QEventLoop::DialogExec);
    // The dialog may have been destroyed inside the loop, and its state with it, so the old
    // pointer must not be used.
    s = StateOf(dialog);
    if (s) s->loop = nullptr;
  }
  g_modal.erase(std::find(g_modal.begin(), g_modal.end(), dialog));
  if (g_modal.empty()) SetMessageLoopHooks(outer == ModalHook ? g_outerHook : outer, idle);
  INT_PTR result = s ? s->result : -1;
  // The owner is enabled before the dialog is destroyed, so that activation can return to it
  // rather than go to another window.
  if (ownerWasEnabled && IsWindow(owner)) EnableWindow(owner, TRUE);
  if (IsWindow(dialog)) DestroyWindow(dialog);
  if (owner && IsWindow(owner)) SetActiveWindow(owner);
  return result;
}

}  // namespace oraui

using namespace oraui;

namespace {

bool ReadTemplate(const DLGTEMPLATE *data, size_t size, DialogTemplate &t) {
  if (!data || !ReadDialogTemplate(data, size, t)) {
    SetLastError(ERROR_RESOURCE_DATA_NOT_FOUND);
    return false;
  }
  return true;
}

bool FindTemplate(HINSTANCE instance, const WCHAR *name, const DLGTEMPLATE **data, size_t *size) {
  HRSRC found = FindResourceW(instance, name, RT_DIALOG);
  if (!found) return false;
  *data = static_cast<const DLGTEMPLATE *>(LockResource(LoadResource(instance, found)));
  *size = SizeofResource(instance, found);
  return *data != nullptr;
}

}  // namespace

// Creates a modeless dialog: the caller's message loop has to pass messages to IsDialogMessageW
// for the dialog keys to work, and the caller destroys the window.
HWND CreateDialogIndirectParamW(HINSTANCE instance, const DLGTEMPLATE *dialogTemplate, size_t size,
                                HWND parent, DLGPROC proc, LPARAM param) {
  DialogTemplate t;
  if (!ReadTemplate(dialogTemplate, size, t)) return nullptr;
  return CreateDialogFrom(instance, t, parent, proc, param, {});
}

INT_PTR DialogBoxIndirectParamW(HINSTANCE instance, const DLGTEMPLATE *dialogTemplate, size_t size,
                                HWND parent, DLGPROC proc, LPARAM param) {
  DialogTemplate t;
  if (!ReadTemplate(dialogTemplate, size, t)) return -1;
  // A modal dialog is a top-level window owned by the parent's top level.
  t.style &= ~(WS_CHILD | WS_VISIBLE);
  // The parent may be a control or a page; its top-level window becomes the owner, so RunModal
  // disables all of it.
  HWND owner = parent && IsWindow(parent) ? HandleOf(WidgetOf(parent)->window()) : nullptr;
  HWND dialog = CreateDialogFrom(instance, t, owner, proc, param, {});
  // A failure gives -1, the same value that a dialog could pass to EndDialog.
  if (!dialog) return -1;
  return RunModal(dialog, owner);
}

HWND CreateDialogParamW(HINSTANCE instance, const WCHAR *name, HWND parent, DLGPROC proc, LPARAM param) {
  const DLGTEMPLATE *data = nullptr;
  size_t size = 0;
  if (!FindTemplate(instance, name, &data, &size)) return nullptr;
  return CreateDialogIndirectParamW(instance, data, size, parent, proc, param);
}

INT_PTR DialogBoxParamW(HINSTANCE instance, const WCHAR *name, HWND parent, DLGPROC proc, LPARAM param) {
  const DLGTEMPLATE *data = nullptr;
  size_t size = 0;
  if (!FindTemplate(instance, name, &data, &size)) return -1;
  return DialogBoxIndirectParamW(instance, data, size, parent, proc, param);
}

// Only records the result and stops the loop; RunModal destroys the window after the loop returns.
// Without a running loop nothing is hidden or destroyed.
BOOL EndDialog(HWND dialog, INT_PTR result) {
  DialogState *s = StateOf(dialog);
  if (!s) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  s->ended = true;
  s->result = result;
  if (s->loop) {
    ShowWindow(dialog, SW_HIDE);
    s->loop->exit(0);
  }
  return TRUE;
}

BOOL MapDialogRect(HWND dialog, RECT *rect) {
  DialogState *s = StateOf(dialog);
  if (!s || !rect) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  rect->left = MulDiv(rect->left, s->units.cx, 4);
  rect->right = MulDiv(rect->right, s->units.cx, 4);
  rect->top = MulDiv(rect->top, s->units.cy, 8);
  rect->bottom = MulDiv(rect->bottom, s->units.cy, 8);
  return TRUE;
}

LONG GetDialogBaseUnits() {
  if (!UiReady()) return 0;
  SIZE u = BaseUnitsOf(reinterpret_cast<HFONT>(GetStockObject(SYSTEM_FONT)));
  return static_cast<LONG>(MAKELPARAM(u.cx, u.cy));
}

// The dialog procedure sees each message first, and a nonzero return means it handled it.
// Otherwise the defaults below apply, which also cover the dialog's own DM_ messages.
LRESULT DefDlgProcW(HWND h, UINT m, WPARAM w, LPARAM l) {
  DialogState *s = StateOf(h);
  auto proc = reinterpret_cast<DLGPROC>(GetWindowLongPtrW(h, DWLP_DLGPROC));
  if (proc && s) {
    // Cleared before each call so that a procedure which returns TRUE without setting a result
    // gives 0, not the result of an earlier message.
    SetWindowLongPtrW(h, DWLP_MSGRESULT, 0);
    INT_PTR r = proc(h, m, w, l);
    // The procedure may have destroyed the dialog, after which s is freed and must not be touched.
    if (!IsWindow(h)) return r;
    if (r) {
      // For these messages the procedure's return value is itself the result, a brush or the focus
      // answer; for all others it only says "handled" and the result is in DWLP_MSGRESULT.
      switch (m) {
        case WM_CTLCOLORMSGBOX:
        case WM_CTLCOLOREDIT:
        case WM_CTLCOLORLISTBOX:
        case WM_CTLCOLORBTN:
        case WM_CTLCOLORDLG:
        case WM_CTLCOLORSCROLLBAR:
        case WM_CTLCOLORSTATIC:
        case WM_INITDIALOG: return r;
        default: return GetWindowLongPtrW(h, DWLP_MSGRESULT);
      }
    }
    // FALSE has to reach CreateDialogFrom, which would otherwise move the focus the procedure has
    // just set.
    if (m == WM_INITDIALOG) return FALSE;
  }
  if (!s) return DefWindowProcW(h, m, w, l);
  switch (m) {
    case WM_INITDIALOG: return TRUE;
    case WM_ERASEBKGND: {
      // The procedure is called directly, not by message, so its brush comes straight back; null
      // means the standard dialog face colour.
      auto brush =
          reinterpret_cast<HBRUSH>(proc ? proc(h, WM_CTLCOLORDLG, w, reinterpret_cast<LPARAM>(h)) : 0);
      RECT c{};
      GetClientRect(h, &c);
      FillRect(reinterpret_cast<HDC>(w), &c, brush ? brush : GetSysColorBrush(COLOR_3DFACE));
      return 1;
    }
    case WM_CTLCOLORMSGBOX:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSCROLLBAR:
    case WM_CTLCOLORSTATIC: return 0;  // the control's own system colour
    case WM_CLOSE: PressButton(h, IDCANCEL); return 0;
    case WM_GETFONT: return reinterpret_cast<LRESULT>(s->font);
    case WM_SETFONT: s->font = reinterpret_cast<HFONT>(w); return 0;
    // The id is in the low word and the flag in the high word; IsDialogMessageW takes only the low
    // word.
    case DM_GETDEFID: return MAKELPARAM(s->defId, DC_HASDEFID);
    case DM_SETDEFID:
      s->defId = static_cast<int>(w);
      ShowDefault(h, GetFocus() && IsChild(h, GetFocus()) ? GetFocus() : nullptr);
      return TRUE;
    case WM_NEXTDLGCTL: {
      // With lParam nonzero, wParam is the window to focus; with zero, it says whether to step
      // backwards.
      HWND next = l ? reinterpret_cast<HWND>(w) : GetNextDlgTabItem(h, GetFocus(), w != 0);
      FocusControl(h, next);
      return 0;
    }
    case WM_SETFOCUS:
      // The dialog does not keep the focus itself but hands it back to the control that had it
      // last.
      if (s->lastFocus && IsWindow(s->lastFocus)) SetFocus(s->lastFocus);
      return 0;
    case WM_NCDESTROY: {
      // The slot is cleared first, so anything called during the cleanup, and RunModal after its
      // loop, finds no state instead of a freed one.
      SetWindowLongPtrW(h, kStateSlot, 0);
      // A modal dialog destroyed without EndDialog still has to leave its loop; RunModal then
      // returns -1.
      if (s->loop) s->loop->exit(0);
      if (s->ownFont) DeleteObject(static_cast<HGDIOBJ>(s->font));
      for (HICON icon : s->icons) DestroyIcon(icon);
      delete s;
      return 0;
    }
    default: return DefWindowProcW(h, m, w, l);
  }
}

HWND GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous) {
  if (!StateOf(dialog) && !RecordOf(dialog)) return nullptr;
  auto all = Controls(dialog);
  if (all.empty()) return nullptr;
  HWND current = ControlOf(dialog, control);
  auto at = std::find(all.begin(), all.end(), current);
  int n = static_cast<int>(all.size());
  // With no current control the start is chosen so that the first step lands on the last control
  // going back and on the first going forward.
  int start = at == all.end() ? (previous ? 0 : n - 1) : static_cast<int>(at - all.begin());
  // Leave the current group behind: a radio group is one stop.
  for (int k = 1; k <= n; ++k) {
    // The remainder of a negative number is negative, so n is added before the second one: from 0
    // back by 1 with n 3 gives -1, then 2.
    int i = ((previous ? start - k : start + k) % n + n) % n;
    HWND c = all[i];
    if (!(StyleOf(c) & WS_TABSTOP) || !Usable(c)) continue;
    HWND target = CheckedInGroup(dialog, c);
    // Another button of the current radio group leads back to the checked one; it is passed over
    // until the full circle is done, or Tab would not leave the group.
    if (target == current && k < n) continue;
    return target;
  }
  return current;
}

// The group runs from the nearest WS_GROUP control at or before the current one up to the next
// WS_GROUP. The search wraps inside it, skips hidden and disabled controls, and gives the current
// control if no other is usable.
HWND GetNextDlgGroupItem(HWND dialog, HWND control, BOOL previous) {
  auto all = Controls(dialog);
  HWND current = ControlOf(dialog, control);
  auto at = std::find(all.begin(), all.end(), current);
  if (at == all.end()) return nullptr;
  auto first = at;
  while (first != all.begin() && !(StyleOf(*first) & WS_GROUP)) --first;
  auto last = at + 1;
  while (last != all.end() && !(StyleOf(*last) & WS_GROUP)) ++last;
  std::vector<HWND> group(first, last);
  int n = static_cast<int>(group.size());
  int start = static_cast<int>(std::find(group.begin(), group.end(), current) - group.begin());
  for (int k = 1; k < n; ++k) {
    int i = ((previous ? start - k : start + k) % n + n) % n;
    if (Usable(group[i])) return group[i];
  }
  return current;
}

// TRUE means the message was used up and must not be dispatched; FALSE leaves it to the normal
// handling. The control with the focus is asked first, so an edit or a list can keep Tab, the
// arrows or Enter for itself.
BOOL IsDialogMessageW(HWND dialog, MSG *msg) {
  if (!msg || !StateOf(dialog)) return FALSE;
  if (msg->hwnd != dialog && !IsChild(dialog, msg->hwnd)) return FALSE;
  HWND focus = GetFocus();
  HWND control = focus && IsChild(dialog, focus) ? focus : nullptr;
  LRESULT code = control ? CodeOf(control, msg) : 0;
  bool shift = GetKeyState(VK_SHIFT) & 0x8000;
  switch (msg->message) {
    case WM_KEYDOWN:
      switch (msg->wParam) {
        case VK_TAB:
          if (code & (DLGC_WANTTAB | DLGC_WANTALLKEYS)) return FALSE;
          // Ctrl+Tab is left for others, such as a tab control that changes pages with it.
          if (GetKeyState(VK_CONTROL) & 0x8000) return FALSE;
          FocusControl(dialog, GetNextDlgTabItem(dialog, control, shift));
          return TRUE;
        case VK_LEFT:
        case VK_UP:
        case VK_RIGHT:
        case VK_DOWN: {
          if (!control || (code & (DLGC_WANTARROWS | DLGC_WANTALLKEYS))) return FALSE;
          bool back = msg->wParam == VK_LEFT || msg->wParam == VK_UP;
          HWND next = GetNextDlgGroupItem(dialog, control, back);
          if (next && next != control) {
            FocusControl(dialog, next);
            // Moving with the arrows also checks an automatic radio button; other controls only
            // get the focus.
            if ((CodeOf(next) & DLGC_RADIOBUTTON) && (StyleOf(next) & BS_TYPEMASK) == BS_AUTORADIOBUTTON)
              SendMessageW(next, BM_CLICK, 0, 0);
          }
          return TRUE;
        }
        case VK_RETURN: {
          if (code & DLGC_WANTALLKEYS) return FALSE;
          int id;
          if (control && (code & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)))
            id = GetDlgCtrlID(control);
          else
            id = LOWORD(static_cast<uintptr_t>(SendMessageW(dialog, DM_GETDEFID, 0, 0)));
          PressButton(dialog, id);
          return TRUE;
        }
        case VK_ESCAPE:
          if (code & DLGC_WANTALLKEYS) return FALSE;
          PressButton(dialog, IDCANCEL);
          return TRUE;
        default: return FALSE;
      }
    case WM_CHAR:
      if (code & (DLGC_WANTCHARS | DLGC_WANTALLKEYS)) return FALSE;
      // Tab, Enter and Escape were dealt with as WM_KEYDOWN; their characters are swallowed so
      // that they do not reach the control as well.
      if (msg->wParam == u'\t' || msg->wParam == u'\r' || msg->wParam == 0x1B) return TRUE;
      // Space and control characters go on to the control, where a space can press a focused
      // button.
      if (msg->wParam <= u' ') return FALSE;
      // A mnemonic works without Alt only here, when the focused control does not take characters;
      // with Alt it comes as WM_SYSCHAR, whatever the control wants.
      return Mnemonic(dialog, static_cast<char16_t>(msg->wParam));
    case WM_SYSCHAR: return Mnemonic(dialog, static_cast<char16_t>(msg->wParam));
    default: return FALSE;
  }
}

BOOL SetDlgItemTextW(HWND dialog, int id, const WCHAR *text) {
  HWND h = GetDlgItem(dialog, id);
  return h ? SetWindowTextW(h, text) : FALSE;
}

UINT GetDlgItemTextW(HWND dialog, int id, WCHAR *buffer, int size) {
  HWND h = GetDlgItem(dialog, id);
  if (!h) {
    // Callers that ignore the return value still get an empty string when the control does not
    // exist.
    if (buffer && size > 0) buffer[0] = 0;
    return 0;
  }
  return static_cast<UINT>(GetWindowTextW(h, buffer, size));
}

BOOL CheckDlgButton(HWND dialog, int id, UINT check) {
  HWND h = GetDlgItem(dialog, id);
  if (!h) return FALSE;
  SendMessageW(h, BM_SETCHECK, check, 0);
  return TRUE;
}

// Goes through the ids from first to last, both included, and skips gaps. A check outside the
// range clears them all. FALSE means that none of the ids exists.
BOOL CheckRadioButton(HWND dialog, int first, int last, int check) {
  bool any = false;
  for (int id = first; id <= last; ++id) {
    HWND h = GetDlgItem(dialog, id);
    if (!h) continue;
    any = true;
    SendMessageW(h, BM_SETCHECK, id == check ? BST_CHECKED : BST_UNCHECKED, 0);
  }
  return any;
}

// A missing control gives 0, the same as an unchecked one.
UINT IsDlgButtonChecked(HWND dialog, int id) {
  HWND h = GetDlgItem(dialog, id);
  return h ? static_cast<UINT>(SendMessageW(h, BM_GETCHECK, 0, 0)) : 0;
}

// A missing control also gives 0, which is not an error value such as LB_ERR and can look like a
// valid answer, for instance index 0.
LRESULT SendDlgItemMessageW(HWND dialog, int id, UINT message, WPARAM wParam, LPARAM lParam) {
  HWND h = GetDlgItem(dialog, id);
  return h ? SendMessageW(h, message, wParam, lParam) : 0;
}
