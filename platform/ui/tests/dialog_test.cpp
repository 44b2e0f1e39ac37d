// Dialogs from templates, the dialog keyboard, the standard controls and
// property sheets, driven by key and mouse events.
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTimer>
#include <cstring>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/resource_formats.h"
#include "platform/resources.h"
#include "platform/ui/dialog.h"
#include "platform/ui/propsheet.h"
#include "platform/ui/tests/dialog_content.h"
#include "platform/ui/tests/ui_fixture.h"
#include "testsupport/child_process.h"
#include "testsupport/scoped_env.h"

namespace {

using ui_test::PumpUntil;

QWidget *W(HWND h) { return static_cast<QWidget *>(h); }

// A key pressed and released on the focused widget.
void Key(int qtKey, Qt::KeyboardModifiers mods = Qt::NoModifier, const QString &text = {}) {
  QWidget *target = QApplication::focusWidget();
  ASSERT_NE(target, nullptr);
  QKeyEvent press(QEvent::KeyPress, qtKey, mods, text);
  QApplication::sendEvent(target, &press);
  if (!QApplication::focusWidget()) return;
  QKeyEvent release(QEvent::KeyRelease, qtKey, mods, text);
  QApplication::sendEvent(QApplication::focusWidget(), &release);
}

// Mouse events at client coordinates of a window (controls here have no
// inset but the edit's and list's border, which the tests avoid).
void Mouse(HWND h, QEvent::Type type, int x, int y, Qt::MouseButtons held = Qt::LeftButton) {
  QMouseEvent e(type, QPointF(x, y), type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, held,
                Qt::NoModifier);
  QApplication::sendEvent(W(h), &e);
}
void Click(HWND h, int x, int y) {
  Mouse(h, QEvent::MouseButtonPress, x, y);
  Mouse(h, QEvent::MouseButtonRelease, x, y, Qt::NoButton);
}

int FocusId() { return GetFocus() ? GetDlgCtrlID(GetFocus()) : 0; }

// ---- template layout ----------------------------------------------------------------------

// Each control's pixel rectangle in the dialog's client area: DejaVu Sans
// stands for "MS Shell Dlg" 8, whose base units are 7 x 14 at 96 DPI and
// 10 x 19 at 144. Icons take their own size; the combo box the font's.
const char *const kLayout96 =
    "27648 client 438 124|27648 65535 12 12 44 44|27648 65535 60 12 438 40|27648 8 60 49 438 79|"
    "27648 9 60 82 438 112|100 client 403 298|100 10 12 12 44 44|100 11 60 16 130 30|100 12 133 12 273 33|"
    "100 13 287 14 392 32|100 14 60 42 165 60|100 15 175 42 280 60|100 16 12 70 187 92|"
    "100 17 12 102 187 172|100 18 200 70 392 172|100 19 12 182 187 231|100 20 200 182 392 210|"
    "100 21 200 214 392 256|100 22 12 261 100 285|100 1 207 261 294 285|100 2 303 261 390 285|";
const char *const kLayout144 =
    "27648 client 625 169|27648 65535 18 17 66 65|27648 65535 85 17 625 55|27648 8 85 67 625 107|"
    "27648 9 85 112 625 152|100 client 575 404|100 10 18 17 66 65|100 11 85 21 185 40|100 12 190 17 390 45|"
    "100 13 410 19 560 43|100 14 85 57 235 81|100 15 250 57 400 81|100 16 18 95 268 122|"
    "100 17 18 138 268 233|100 18 285 95 560 233|100 19 18 247 268 314|100 20 285 247 560 285|"
    "100 21 285 290 560 347|100 22 18 354 143 387|100 1 295 354 420 387|100 2 433 354 558 387|";

TEST(DialogLayout, ControlRectanglesAt96And144Dpi) {
  for (auto [dpi, expected] : {std::pair{"96", kLayout96}, std::pair{"144", kLayout144}}) {
    oratel_test::ScopedEnv fontDpi("QT_FONT_DPI", dpi);
    oratel_test::ChildProcess helper(UI_DIALOG_HELPER, {"layout"});
    std::string out = helper.Wait();
    std::string joined;
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);) joined += line + "|";
    EXPECT_EQ(joined, expected) << "at " << dpi << " DPI";
  }
}

// ---- the dialog keyboard ------------------------------------------------------------------

struct KeyStep {
  int key;
  Qt::KeyboardModifiers mods;
  const char *text;
};
struct KeyCase {
  const char *name;
  std::vector<KeyStep> keys;
  std::vector<int> focusAfterEach;  // 0: not checked
  INT_PTR result;                   // the id the dialog ended with
};

INT_PTR KeyboardProc(HWND d, UINT m, WPARAM w, LPARAM l) {
  switch (m) {
    case WM_INITDIALOG: dialog_test::FillControls(d); return TRUE;
    case WM_DRAWITEM: return dialog_test::DrawItem(reinterpret_cast<DRAWITEMSTRUCT *>(l));
    case WM_COMMAND: {
      int id = LOWORD(w);
      if (HIWORD(w) == BN_CLICKED && (id == IDOK || id == IDCANCEL || id == 22 || id == 13)) {
        EndDialog(d, id * 100 + FocusId());
      }
      return TRUE;
    }
    default: return FALSE;
  }
}

class DialogKeyboard : public ui_test::UiTest, public ::testing::WithParamInterface<KeyCase> {};

// The dialog ends with 100 x the command's id + the focused control's id.
TEST_P(DialogKeyboard, KeysMoveFocusAndPressButtons) {
  const KeyCase &c = GetParam();
  std::vector<int> focus;
  HWND dialog = nullptr;
  // A dialog the keys did not end ends here, with -2.
  QTimer watchdog;
  watchdog.setSingleShot(true);
  QObject::connect(&watchdog, &QTimer::timeout, [&] { EndDialog(dialog, -2); });
  watchdog.start(3000);
  QTimer::singleShot(0, [&] {
    dialog = GetActiveWindow();
    for (const KeyStep &k : c.keys) {
      // Shift is held around its key, as a person does.
      bool shift = k.mods & Qt::ShiftModifier;
      auto shiftKey = [](QEvent::Type t) {
        QKeyEvent e(t, Qt::Key_Shift, Qt::ShiftModifier, 0, 0xffe1, 0);
        QApplication::sendEvent(QApplication::focusWidget(), &e);
      };
      if (shift) shiftKey(QEvent::KeyPress);
      Key(k.key, k.mods, QString::fromUtf8(k.text));
      if (shift) shiftKey(QEvent::KeyRelease);
      focus.push_back(FocusId());
    }
  });
  INT_PTR result = DialogBoxParamW(nullptr, MAKEINTRESOURCEW(100), nullptr, KeyboardProc, 0);
  EXPECT_EQ(result, c.result);
  ASSERT_GE(focus.size(), c.focusAfterEach.size());
  for (size_t i = 0; i < c.focusAfterEach.size(); ++i) {
    if (c.focusAfterEach[i]) {
      EXPECT_EQ(focus[i], c.focusAfterEach[i]) << "after key " << i;
    }
  }
}

const Qt::KeyboardModifiers kNone = Qt::NoModifier;
INSTANTIATE_TEST_SUITE_P(
    Table, DialogKeyboard,
    ::testing::Values(
        // The first tab stop (the edit) has the focus; Enter presses the default button.
        KeyCase{"EnterPressesDefault", {{Qt::Key_Return, kNone, "\r"}}, {}, 112},
        KeyCase{"EscapeIsCancel", {{Qt::Key_Escape, kNone, "\x1b"}}, {}, 212},
        // Tab visits the tab stops in order; the radio group is one stop (its checked button).
        KeyCase{"TabOrder",
                {{Qt::Key_Tab, kNone, "\t"},
                 {Qt::Key_Tab, kNone, "\t"},
                 {Qt::Key_Tab, kNone, "\t"},
                 {Qt::Key_Return, kNone, "\r"}},
                {13, 14, 16},
                116},
        // Shift+Tab from the first stop wraps to the last, Cancel; Enter on a push button is that button.
        KeyCase{"ShiftTabWrapsToCancel",
                {{Qt::Key_Backtab, Qt::ShiftModifier, ""}, {Qt::Key_Return, kNone, "\r"}},
                {2},
                202},
        // An arrow moves within the radio group and checks the button.
        KeyCase{"ArrowInGroup",
                {{Qt::Key_Tab, kNone, "\t"},
                 {Qt::Key_Tab, kNone, "\t"},
                 {Qt::Key_Down, kNone, ""},
                 {Qt::Key_Return, kNone, "\r"}},
                {13, 14, 15},
                115},
        // Alt+mnemonic: a push button is pressed where the focus is; a check box takes the focus.
        KeyCase{"AltMnemonicOfButton", {{Qt::Key_D, Qt::AltModifier, "d"}}, {}, 2212},
        KeyCase{"AltMnemonicOfCheckBox", {{Qt::Key_C, Qt::AltModifier, "c"}}, {}, 1313},
        // A label's mnemonic gives the focus to the control after it.
        KeyCase{
            "LabelMnemonic",
            {{Qt::Key_Tab, kNone, "\t"}, {Qt::Key_N, Qt::AltModifier, "n"}, {Qt::Key_Escape, kNone, "\x1b"}},
            {13, 12},
            212},
        // With the focus on a button a plain letter is a mnemonic; in the edit it is text.
        KeyCase{"PlainLetterOnButton", {{Qt::Key_Tab, kNone, "\t"}, {Qt::Key_D, kNone, "d"}}, {13}, 2213},
        KeyCase{"PlainLetterInEdit", {{Qt::Key_D, kNone, "d"}, {Qt::Key_Escape, kNone, "\x1b"}}, {12}, 212}),
    [](const auto &info) { return std::string(info.param.name); });

// ---- controls -----------------------------------------------------------------------------

class Controls : public ui_test::UiTest {
 protected:
  HWND Parent() { return Make(WS_POPUP | WS_VISIBLE, 0, 400, 300); }
  HWND Child(HWND parent, const WCHAR *cls, DWORD style, int id, int w = 200, int h = 100) {
    HWND c = CreateWindowExW(0, cls, u"", WS_CHILD | WS_VISIBLE | style, 10, 10, w, h, parent,
                             reinterpret_cast<HMENU>(static_cast<uintptr_t>(id)), nullptr, nullptr);
    EXPECT_NE(c, nullptr);
    return c;
  }
  static std::vector<ui_test::Received> Commands(WORD code) {
    std::vector<ui_test::Received> out;
    for (auto &r : ui_test::Of(WM_COMMAND))
      if (HIWORD(r.wParam) == code) out.push_back(r);
    return out;
  }
};

TEST_F(Controls, SortedComboInsertsByLetterThenCase) {
  HWND p = Parent();
  HWND sorted = Child(p, WC_COMBOBOX, CBS_DROPDOWNLIST | CBS_SORT, 5);
  HWND plain = Child(p, WC_COMBOBOX, CBS_DROPDOWNLIST, 6);
  struct Row {
    const WCHAR *text;
    LRESULT sortedAt, plainAt;
  };
  // č sorts with c (by its base letter), case only breaks ties (lower
  // first); an equal text goes after its equals.
  for (Row r : {Row{u"delo", 0, 0}, Row{u"Cesta", 0, 1}, Row{u"čas", 0, 2}, Row{u"cesta", 1, 3},
                Row{u"Delo", 4, 4}, Row{u"cesta", 2, 5}, Row{u"zima", 6, 6}, Row{u"Ana", 0, 7}}) {
    EXPECT_EQ(SendMessageW(sorted, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(r.text)), r.sortedAt)
        << QString::fromUtf16(r.text).toStdString();
    EXPECT_EQ(SendMessageW(plain, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(r.text)), r.plainAt);
  }
  WCHAR text[16] = {};
  SendMessageW(sorted, CB_GETLBTEXT, 4, reinterpret_cast<LPARAM>(text));
  EXPECT_EQ(std::u16string(text), u"Cesta");
  // Item data and the selection; an index past the end fails.
  EXPECT_EQ(SendMessageW(sorted, CB_SETITEMDATA, 4, 77), 0);
  EXPECT_EQ(SendMessageW(sorted, CB_GETITEMDATA, 4, 0), 77);
  EXPECT_EQ(SendMessageW(sorted, CB_SETITEMDATA, 8, 1), CB_ERR);
  EXPECT_EQ(SendMessageW(sorted, CB_SETCURSEL, 8, 0), CB_ERR);
  EXPECT_EQ(SendMessageW(sorted, CB_GETCURSEL, 0, 0), CB_ERR);
  // The user's choice by key notifies; CB_SETCURSEL does not.
  SendMessageW(sorted, CB_SETCURSEL, 1, 0);
  EXPECT_TRUE(Commands(CBN_SELCHANGE).empty());
  SetFocus(sorted);
  Key(Qt::Key_Down);
  EXPECT_EQ(SendMessageW(sorted, CB_GETCURSEL, 0, 0), 2);
  ASSERT_EQ(Commands(CBN_SELCHANGE).size(), 1u);
  EXPECT_EQ(LOWORD(Commands(CBN_SELCHANGE)[0].wParam), 5);
}

TEST_F(Controls, CheckListBoxTogglesByClickAndSpace) {
  HWND p = Parent();
  HWND list = Child(p, WC_CHECKLISTBOX, LBS_HASSTRINGS | LBS_NOTIFY, 7);
  for (const WCHAR *t : {u"ena", u"dve", u"tri"})
    SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(t));
  int ih = static_cast<int>(SendMessageW(list, LB_GETITEMHEIGHT, 0, 0));
  ASSERT_GT(ih, 0);
  // A click on the item's text selects it; on its box it also toggles the check.
  Click(list, ih + 20, ih + ih / 2);
  EXPECT_EQ(SendMessageW(list, LB_GETCURSEL, 0, 0), 1);
  EXPECT_EQ(SendMessageW(list, CLB_GETCHECK, 1, 0), 0);
  EXPECT_TRUE(Commands(CLBN_CHKCHANGE).empty());
  EXPECT_EQ(Commands(LBN_SELCHANGE).size(), 1u);
  Click(list, ih / 2, 2 * ih + ih / 2);
  EXPECT_EQ(SendMessageW(list, LB_GETCURSEL, 0, 0), 2);
  EXPECT_EQ(SendMessageW(list, CLB_GETCHECK, 2, 0), 1);
  ASSERT_EQ(Commands(CLBN_CHKCHANGE).size(), 1u);
  EXPECT_EQ(reinterpret_cast<HWND>(Commands(CLBN_CHKCHANGE)[0].lParam), list);
  EXPECT_EQ(LOWORD(Commands(CLBN_CHKCHANGE)[0].wParam), 7);
  // Space toggles the current item, twice back.
  Key(Qt::Key_Up);
  Key(Qt::Key_Space, Qt::NoModifier, " ");
  EXPECT_EQ(SendMessageW(list, CLB_GETCHECK, 1, 0), 1);
  Key(Qt::Key_Space, Qt::NoModifier, " ");
  EXPECT_EQ(SendMessageW(list, CLB_GETCHECK, 1, 0), 0);
  EXPECT_EQ(Commands(CLBN_CHKCHANGE).size(), 3u);
  // A plain owner-drawn list box has no checks.
  HWND plain = Child(p, WC_LISTBOX, LBS_HASSTRINGS | LBS_OWNERDRAWFIXED, 8);
  SendMessageW(plain, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(u"x"));
  SetFocus(plain);
  SendMessageW(plain, LB_SETCURSEL, 0, 0);
  Key(Qt::Key_Space, Qt::NoModifier, " ");
  EXPECT_EQ(SendMessageW(plain, CLB_GETCHECK, 0, 0), 0);
  // A template's owner-drawn list box takes checks when asked.
  SendMessageW(plain, CLB_ENABLECHECKS, TRUE, 0);
  Key(Qt::Key_Space, Qt::NoModifier, " ");
  EXPECT_EQ(SendMessageW(plain, CLB_GETCHECK, 0, 0), 1);
}

TEST_F(Controls, TrackbarDragSendsEveryPosition) {
  HWND p = Parent();
  HWND bar = Child(p, TRACKBAR_CLASS, 0, 9, 200, 30);
  SendMessageW(bar, TBM_SETRANGE, TRUE, MAKELPARAM(0, 10));
  SendMessageW(bar, TBM_SETPOS, TRUE, 0);
  EXPECT_TRUE(ui_test::Of(WM_HSCROLL).empty());
  // Grab the thumb (at 4..15 for position 0) and move right in steps of 9 pixels.
  ui_test::Log().clear();
  int grab = 8;  // inside the thumb at position 0
  Mouse(bar, QEvent::MouseButtonPress, grab, 15);
  for (int dx = 9; dx <= 200; dx += 9) Mouse(bar, QEvent::MouseMove, grab + dx, 15);
  Mouse(bar, QEvent::MouseButtonRelease, grab + 200, 15, Qt::NoButton);
  std::vector<int> tracked;
  std::vector<WORD> codes;
  for (auto &r : ui_test::Of(WM_HSCROLL)) {
    EXPECT_EQ(reinterpret_cast<HWND>(r.lParam), bar);
    codes.push_back(LOWORD(r.wParam));
    if (LOWORD(r.wParam) == TB_THUMBTRACK) tracked.push_back(HIWORD(r.wParam));
  }
  // Each new position once, in order, ending at the range's end; then the
  // final position and the end of tracking.
  ASSERT_FALSE(tracked.empty());
  for (size_t i = 1; i < tracked.size(); ++i) EXPECT_GT(tracked[i], tracked[i - 1]);
  EXPECT_EQ(tracked.back(), 10);
  EXPECT_GE(tracked.size(), 8u);
  ASSERT_GE(codes.size(), 2u);
  EXPECT_EQ(codes[codes.size() - 2], TB_THUMBPOSITION);
  EXPECT_EQ(codes.back(), TB_ENDTRACK);
  EXPECT_EQ(SendMessageW(bar, TBM_GETPOS, 0, 0), 10);
  // Keys step by one and report it.
  ui_test::Log().clear();
  SetFocus(bar);
  Key(Qt::Key_Left);
  EXPECT_EQ(SendMessageW(bar, TBM_GETPOS, 0, 0), 9);
  ASSERT_FALSE(ui_test::Of(WM_HSCROLL).empty());
  EXPECT_EQ(LOWORD(ui_test::Of(WM_HSCROLL)[0].wParam), TB_LINEUP);
  // A range below zero (the reader's rate, -10 to 10) holds its sign.
  SendMessageW(bar, TBM_SETRANGE, TRUE, MAKELPARAM(-10, 10));
  SendMessageW(bar, TBM_SETPOS, TRUE, -3);
  EXPECT_EQ(SendMessageW(bar, TBM_GETRANGEMIN, 0, 0), -10);
  EXPECT_EQ(SendMessageW(bar, TBM_GETPOS, 0, 0), -3);
  SendMessageW(bar, TBM_SETPOS, TRUE, -30);
  EXPECT_EQ(SendMessageW(bar, TBM_GETPOS, 0, 0), -10);
}

TEST_F(Controls, OwnerDrawButtonReportsItsStates) {
  std::vector<UINT> states;
  ui_test::Answer() = [&](HWND, UINT m, WPARAM, LPARAM l, LRESULT *r) {
    if (m != WM_DRAWITEM) return false;
    auto *d = reinterpret_cast<DRAWITEMSTRUCT *>(l);
    EXPECT_EQ(d->CtlType, ODT_BUTTON);
    EXPECT_EQ(d->CtlID, 4u);
    states.push_back(d->itemState);
    *r = TRUE;
    return true;
  };
  HWND p = Parent();
  HWND b = Child(p, WC_BUTTON, BS_OWNERDRAW, 4, 80, 24);
  auto drawn = [&] {
    states.clear();
    InvalidateRect(b, nullptr, FALSE);
    UpdateWindow(b);
    PumpUntil([&] { return !states.empty(); }, 1000);
    return states.empty() ? ~0u : states.back();
  };
  EXPECT_EQ(drawn() & (ODS_SELECTED | ODS_FOCUS | ODS_DISABLED), 0u);
  SetFocus(b);
  EXPECT_EQ(drawn() & (ODS_SELECTED | ODS_FOCUS | ODS_DISABLED), ODS_FOCUS);
  Mouse(b, QEvent::MouseButtonPress, 5, 5);
  EXPECT_EQ(drawn() & (ODS_SELECTED | ODS_FOCUS | ODS_DISABLED), ODS_SELECTED | ODS_FOCUS);
  Mouse(b, QEvent::MouseButtonRelease, 5, 5, Qt::NoButton);
  EXPECT_EQ(drawn() & ODS_SELECTED, 0u);
  EXPECT_EQ(Commands(BN_CLICKED).size(), 1u);
  EnableWindow(b, FALSE);
  EXPECT_TRUE(drawn() & ODS_DISABLED);
}

TEST_F(Controls, EditAndStatic) {
  HWND p = Parent();
  HWND edit = Child(p, WC_EDIT, ES_AUTOHSCROLL, 3, 100, 20);
  SetFocus(edit);
  Key(Qt::Key_A, Qt::NoModifier, "a");
  Key(Qt::Key_B, Qt::NoModifier, "b");
  Key(Qt::Key_Backspace, Qt::NoModifier, "\b");
  WCHAR text[8] = {};
  GetWindowTextW(edit, text, 8);
  EXPECT_EQ(std::u16string(text), u"a");
  SendMessageW(edit, EM_SETREADONLY, TRUE, 0);
  Key(Qt::Key_C, Qt::NoModifier, "c");
  GetWindowTextW(edit, text, 8);
  EXPECT_EQ(std::u16string(text), u"a");
  EXPECT_TRUE(GetWindowLongPtrW(edit, GWL_STYLE) & ES_READONLY);
  // An icon static takes its icon's size; STM_SETIMAGE gives the old one.
  HWND icon = Child(p, WC_STATIC, SS_ICON, 4, 10, 10);
  HICON big = LoadIconW(nullptr, IDI_INFORMATION);
  EXPECT_EQ(SendMessageW(icon, STM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(big)), 0);
  RECT r{};
  GetClientRect(icon, &r);
  EXPECT_EQ(r.right, GetSystemMetrics(SM_CXICON));
  EXPECT_EQ(SendMessageW(icon, STM_SETIMAGE, IMAGE_ICON, 0), reinterpret_cast<LRESULT>(big));
}

TEST_F(Controls, ToolTipKeepsItsMaximumWidth) {
  HWND p = Parent();
  HWND tip =
      CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASS, u"", WS_POPUP, 0, 0, 0, 0, p, nullptr, nullptr, nullptr);
  ASSERT_NE(tip, nullptr);
  EXPECT_EQ(SendMessageW(tip, TTM_SETMAXTIPWIDTH, 0, 300), -1);
  EXPECT_EQ(SendMessageW(tip, TTM_GETMAXTIPWIDTH, 0, 0), 300);
  WCHAR text[] = u"Besedilo nasveta, ki je dovolj dolgo, da se prelomi v več vrstic pri tristo točkah.";
  TTTOOLINFOW info{sizeof info, TTF_IDISHWND, p, reinterpret_cast<UINT_PTR>(p), {}, nullptr, text,
                   0,           nullptr};
  EXPECT_TRUE(SendMessageW(tip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&info)));
  EXPECT_EQ(SendMessageW(tip, TTM_GETTOOLCOUNT, 0, 0), 1);
  SendMessageW(tip, TTM_POPUP, 0, 0);
  EXPECT_TRUE(IsWindowVisible(tip));
  RECT r{};
  GetWindowRect(tip, &r);
  EXPECT_LE(r.right - r.left, 300 + 12);
  EXPECT_GT(r.bottom - r.top, 2 * 12);  // wrapped to more than one line
  SendMessageW(tip, TTM_POP, 0, 0);
  EXPECT_FALSE(IsWindowVisible(tip));
  DestroyWindow(tip);
}

// ---- template faults ----------------------------------------------------------------------

TEST_F(Controls, TemplateThatDoesNotFitItsSizeIsRefused) {
  HRSRC found = FindResourceW(nullptr, MAKEINTRESOURCEW(100), RT_DIALOG);
  ASSERT_NE(found, nullptr);
  auto *bytes = static_cast<const uint8_t *>(LockResource(LoadResource(nullptr, found)));
  size_t size = SizeofResource(nullptr, found);
  std::vector<uint8_t> copy(bytes, bytes + size);
  auto *t = reinterpret_cast<const DLGTEMPLATE *>(copy.data());
  HWND whole = CreateDialogIndirectParamW(nullptr, t, size, nullptr, nullptr, 0);
  EXPECT_NE(whole, nullptr);
  DestroyWindow(whole);
  // Cut short: the last control's text runs past the end.
  SetLastError(0);
  EXPECT_EQ(CreateDialogIndirectParamW(nullptr, t, size - 6, nullptr, nullptr, 0), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_RESOURCE_DATA_NOT_FOUND);
  EXPECT_EQ(DialogBoxIndirectParamW(nullptr, t, size - 6, nullptr, nullptr, 0), -1);
  // One control more than the bytes hold (the count sits at offset 16).
  copy[16] += 1;
  SetLastError(0);
  EXPECT_EQ(CreateDialogIndirectParamW(nullptr, t, size, nullptr, nullptr, 0), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_RESOURCE_DATA_NOT_FOUND);
}

// ---- property sheets ----------------------------------------------------------------------

struct SheetLog {
  std::vector<std::string> events;
};
SheetLog *g_sheet = nullptr;

INT_PTR PageProc(HWND d, UINT m, WPARAM, LPARAM l) {
  if (m == WM_INITDIALOG) {
    SetWindowLongPtrW(d, DWLP_USER, reinterpret_cast<const PROPSHEETPAGEW *>(l)->lParam);
    return TRUE;
  }
  if (m != WM_NOTIFY || !g_sheet) return FALSE;
  auto code = reinterpret_cast<NMHDR *>(l)->code;
  std::string page = std::to_string(GetWindowLongPtrW(d, DWLP_USER));
  if (code == PSN_APPLY) g_sheet->events.push_back("apply" + page);
  if (code == PSN_RESET) g_sheet->events.push_back("reset" + page);
  if (code == PSN_SETACTIVE) g_sheet->events.push_back("active" + page);
  SetWindowLongPtrW(d, DWLP_MSGRESULT, 0);
  return TRUE;
}

std::u16string g_face;
int SheetCallback(HWND, UINT message, LPARAM l) {
  if (message != PSCB_PRECREATE || g_face.empty()) return 0;
  auto *bytes = reinterpret_cast<uint8_t *>(l);
  DialogTemplate t;
  // The face is the record's last field; a shorter one fits in place.
  size_t size = 16;
  while (!ReadDialogTemplate(bytes, size, t)) ++size;
  std::memcpy(bytes + t.faceOffset, g_face.c_str(), (g_face.size() + 1) * 2);
  return 0;
}

class PropertySheet : public ui_test::UiTest {
 protected:
  HWND Open(DWORD flags = 0) {
    for (int i = 0; i < 2; ++i) {
      pages_[i] = PROPSHEETPAGEW{};
      pages_[i].dwSize = sizeof(PROPSHEETPAGEW);
      pages_[i].pszTemplate = MAKEINTRESOURCEW(i == 0 ? 27648 : 101);
      pages_[i].pfnDlgProc = PageProc;
      pages_[i].lParam = i;
    }
    PROPSHEETHEADERW h{sizeof h,
                       PSH_PROPSHEETPAGE | PSH_MODELESS | PSH_USECALLBACK | flags,
                       nullptr,
                       nullptr,
                       u"Sheet",
                       2,
                       0,
                       pages_,
                       SheetCallback};
    g_sheet = &log_;
    auto sheet = reinterpret_cast<HWND>(PropertySheetW(&h));
    EXPECT_NE(sheet, nullptr);
    windows_.push_back(sheet);
    return sheet;
  }
  void TearDown() override {
    ui_test::UiTest::TearDown();
    g_sheet = nullptr;
    g_face.clear();
  }
  HWND Page(HWND sheet) { return reinterpret_cast<HWND>(SendMessageW(sheet, PSM_GETCURRENTPAGEHWND, 0, 0)); }
  void ClickTab(HWND sheet, int index) {
    auto tab = reinterpret_cast<HWND>(SendMessageW(sheet, PSM_GETTABCONTROL, 0, 0));
    RECT r{};
    ASSERT_TRUE(SendMessageW(tab, TCM_GETITEMRECT, index, reinterpret_cast<LPARAM>(&r)));
    Click(tab, (r.left + r.right) / 2, (r.top + r.bottom) / 2);
  }
  PROPSHEETPAGEW pages_[2];
  SheetLog log_;
};

TEST_F(PropertySheet, ButtonsAndTheirIds) {
  HWND sheet = Open(PSH_HASHELP);
  for (int id : {IDOK, IDCANCEL, IDC_APPLYNOW, IDHELP})
    EXPECT_TRUE(IsWindowVisible(GetDlgItem(sheet, id))) << id;
  HWND plain = Open();
  EXPECT_FALSE(IsWindowVisible(GetDlgItem(plain, IDHELP)));
  HWND wizard = Open(PSH_AEROWIZARD);
  for (int id : {IDC_BACK, IDC_NEXT, IDCANCEL}) EXPECT_TRUE(IsWindowVisible(GetDlgItem(wizard, id))) << id;
  EXPECT_FALSE(IsWindowEnabled(GetDlgItem(wizard, IDC_BACK)));
  EXPECT_FALSE(IsWindowVisible(GetDlgItem(wizard, IDC_FINISH)));
  SendMessageW(GetDlgItem(wizard, IDC_NEXT), BM_CLICK, 0, 0);
  EXPECT_TRUE(IsWindowVisible(GetDlgItem(wizard, IDC_FINISH)));
  EXPECT_TRUE(IsWindowEnabled(GetDlgItem(wizard, IDC_BACK)));
  SendMessageW(wizard, PSM_SETBUTTONTEXT, PSWIZB_FINISH, reinterpret_cast<LPARAM>(u"Konec"));
  WCHAR text[16] = {};
  GetDlgItemTextW(wizard, IDC_FINISH, text, 16);
  EXPECT_EQ(std::u16string(text), u"Konec");
}

TEST_F(PropertySheet, ChangedEnablesApplyUntilApplied) {
  HWND sheet = Open();
  HWND apply = GetDlgItem(sheet, IDC_APPLYNOW);
  EXPECT_FALSE(IsWindowEnabled(apply));
  SendMessageW(sheet, PSM_CHANGED, reinterpret_cast<WPARAM>(Page(sheet)), 0);
  EXPECT_TRUE(IsWindowEnabled(apply));
  SendMessageW(sheet, PSM_UNCHANGED, reinterpret_cast<WPARAM>(Page(sheet)), 0);
  EXPECT_FALSE(IsWindowEnabled(apply));
  // A click on the page's radio button is the page's change.
  SendMessageW(sheet, PSM_CHANGED, reinterpret_cast<WPARAM>(Page(sheet)), 0);
  SendMessageW(apply, BM_CLICK, 0, 0);
  EXPECT_FALSE(IsWindowEnabled(apply));
}

struct SheetCase {
  const char *name;
  std::vector<std::string> steps;  // "tab1", "changed", "apply", "ok", "cancel", "tab0"
  std::vector<std::string> events;
};

class SheetSequences : public PropertySheet, public ::testing::WithParamInterface<SheetCase> {};

TEST_P(SheetSequences, DeliverApplyToThePagesThatWereMade) {
  HWND sheet = Open();
  for (const std::string &s : GetParam().steps) {
    if (s == "tab1") ClickTab(sheet, 1);
    if (s == "tab0") ClickTab(sheet, 0);
    if (s == "changed") SendMessageW(sheet, PSM_CHANGED, reinterpret_cast<WPARAM>(Page(sheet)), 0);
    // The buttons clicked with the mouse.
    if (s == "apply") Click(GetDlgItem(sheet, IDC_APPLYNOW), 5, 5);
    if (s == "ok") Click(GetDlgItem(sheet, IDOK), 5, 5);
    if (s == "cancel") Click(GetDlgItem(sheet, IDCANCEL), 5, 5);
  }
  EXPECT_EQ(log_.events, GetParam().events);
}

INSTANTIATE_TEST_SUITE_P(
    Table, SheetSequences,
    ::testing::Values(
        // A page never shown gets no PSN_APPLY.
        SheetCase{"OkFirstPageOnly", {"ok"}, {"active0", "apply0"}},
        SheetCase{"OkBothPages", {"tab1", "ok"}, {"active0", "active1", "apply0", "apply1"}},
        // Apply works only while something changed; it applies every made page.
        SheetCase{"ApplyUnchanged", {"apply"}, {"active0"}},
        SheetCase{"ApplyChanged", {"changed", "apply", "apply"}, {"active0", "apply0"}},
        SheetCase{"ApplyThenOk",
                  {"tab1", "changed", "apply", "tab0", "ok"},
                  {"active0", "active1", "apply0", "apply1", "active0", "apply0", "apply1"}},
        // Cancel resets the made pages and applies nothing.
        SheetCase{"Cancel", {"tab1", "cancel"}, {"active0", "active1", "reset0", "reset1"}},
        SheetCase{"CancelAfterApply", {"changed", "apply", "cancel"}, {"active0", "apply0", "reset0"}}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(PropertySheet, PrecreateFaceReachesThePages) {
  g_face = u"Arial";
  HWND sheet = Open();
  auto fontFace = [](HWND h) {
    LOGFONTW lf{};
    GetObjectW(reinterpret_cast<HGDIOBJ>(SendMessageW(h, WM_GETFONT, 0, 0)), sizeof lf, &lf);
    return std::u16string(lf.lfFaceName);
  };
  EXPECT_EQ(fontFace(GetDlgItem(Page(sheet), 8)), u"Arial");
  EXPECT_EQ(fontFace(GetDlgItem(sheet, IDOK)), u"Arial");
  ClickTab(sheet, 1);
  EXPECT_EQ(fontFace(GetDlgItem(Page(sheet), 8)), u"Arial");
  // Without the callback's change the pages keep the shell font.
  g_face.clear();
  HWND plain = Open();
  EXPECT_EQ(fontFace(GetDlgItem(Page(plain), 8)), u"MS Shell Dlg");
}

}  // namespace

namespace {

HWND g_madeSheet = nullptr;
int RememberSheet(HWND sheet, UINT message, LPARAM) {
  if (message == PSCB_INITIALIZED) g_madeSheet = sheet;
  return 0;
}

// A modal sheet takes the dialog keys on its pages: Enter is OK (1, the
// made pages applied), Escape is Cancel (0, the made pages reset).
TEST_F(PropertySheet, ModalSheetByKeys) {
  for (auto [key, text, result, events] :
       {std::tuple{Qt::Key_Return, "\r", INT_PTR{1}, std::vector<std::string>{"active0", "apply0"}},
        std::tuple{Qt::Key_Escape, "\x1b", INT_PTR{0}, std::vector<std::string>{"active0", "reset0"}}}) {
    log_.events.clear();
    g_sheet = &log_;
    PROPSHEETPAGEW pages[2] = {};
    for (int i = 0; i < 2; ++i) {
      pages[i].dwSize = sizeof(PROPSHEETPAGEW);
      pages[i].pszTemplate = MAKEINTRESOURCEW(i == 0 ? 27648 : 101);
      pages[i].pfnDlgProc = PageProc;
      pages[i].lParam = i;
    }
    PROPSHEETHEADERW h{
        sizeof h,     PSH_PROPSHEETPAGE | PSH_USECALLBACK, nullptr, nullptr, u"Sheet", 2, 0, pages,
        RememberSheet};
    QTimer watchdog;
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, [&] { EndDialog(g_madeSheet, -2); });
    watchdog.start(3000);
    int focused = 0;
    QTimer::singleShot(0, [&, key = key, text = text] {
      focused = FocusId();
      Key(key, Qt::NoModifier, text);
    });
    EXPECT_EQ(PropertySheetW(&h), result);
    EXPECT_EQ(focused, 8);  // the page's first tab stop
    EXPECT_EQ(log_.events, events);
  }
}

// The dialog's brush comes from its WM_CTLCOLORDLG answer.
HBRUSH g_green = nullptr;
INT_PTR GreenProc(HWND, UINT m, WPARAM, LPARAM) {
  if (m == WM_CTLCOLORDLG) return reinterpret_cast<INT_PTR>(g_green);
  return m == WM_INITDIALOG;
}

TEST_F(Controls, DialogBackgroundFromCtlColorDlg) {
  g_green = CreateSolidBrush(RGB(0, 160, 0));
  QRgb face = qRgb(GetRValue(GetSysColor(COLOR_3DFACE)), GetGValue(GetSysColor(COLOR_3DFACE)),
                   GetBValue(GetSysColor(COLOR_3DFACE)));
  for (auto [proc, colour] :
       {std::pair<DLGPROC, QRgb>{GreenProc, qRgb(0, 160, 0)}, std::pair<DLGPROC, QRgb>{nullptr, face}}) {
    HWND d = CreateDialogParamW(nullptr, MAKEINTRESOURCEW(27648), nullptr, proc, 0);
    ASSERT_NE(d, nullptr);
    windows_.push_back(d);
    ShowWindow(d, SW_SHOW);
    QImage shot = W(d)->grab().toImage();
    // Below the last radio button, where no control lies.
    EXPECT_EQ(shot.pixel(5, shot.height() - 3) & 0xFFFFFF, colour & 0xFFFFFF);
  }
  DeleteObject(AsGdiObject(g_green));
}

}  // namespace
