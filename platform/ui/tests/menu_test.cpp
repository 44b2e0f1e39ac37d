// Menus: building and asking, templates, popups driven by keys and the mouse,
// and the system menu that Alt+Space opens.
#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <cstring>
#include <functional>
#include <memory>
#include <string>

#include "platform/resources.h"
#include "platform/ui/menu.h"
#include "platform/ui/tests/ui_fixture.h"

namespace {

using namespace ui_test;

// A step runs on the open popup (the innermost one) once it shows.
using Step = std::function<void(QMenu *)>;

// Exercises the menu calls through their handles, through the Qt popup they open and through the
// messages the owner window receives. TrackPopupMenuEx does not return until the popup closes, so
// a test first queues its key presses, clicks or probes with Script, whose timer plays them on the
// open popup, and then makes the blocking call. What the popup looked like has to be captured
// inside a step. Afterwards the test compares the returned command and the logged messages. Menus
// handed to Keep are destroyed at teardown, and their submenus go with them.
Step Key(int key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
  return [key, mods](QMenu *m) { QTest::keyClick(m, static_cast<Qt::Key>(key), mods); };
}

// Runs the steps one by one while a popup is open, a few milliseconds
// apart so that the loop waits (and idles) between them.
void Script(std::vector<Step> steps) {
  // The timer has no parent and outlives this call; it deletes itself on the first tick that finds
  // the list empty.
  auto *timer = new QTimer;
  // Shared, because the slot's captures are const and it still has to shorten the list from tick
  // to tick.
  auto left = std::make_shared<std::vector<Step>>(std::move(steps));
  QObject::connect(timer, &QTimer::timeout, [timer, left] {
    if (left->empty()) {
      timer->stop();
      timer->deleteLater();
      return;
    }
    auto *open = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    // With no popup open the step stays in the list and is tried again on the next tick, which is
    // why Script can be called before the menu opens.
    if (!open) return;
    // The step is copied and taken off the list before it runs, so a tick that arrives while it is
    // still running goes on to the next step instead of repeating this one.
    Step s = left->front();
    left->erase(left->begin());
    s(open);
  });
  timer->start(5);
}

// Builds a popup menu from pairs of command and text; a null text makes a separator, whose id is
// given as 0.
HMENU Popup(std::initializer_list<std::pair<UINT, const char16_t *>> items) {
  HMENU m = CreatePopupMenu();
  for (auto &[id, text] : items) AppendMenuW(m, text ? MF_STRING : MF_SEPARATOR, id, text);
  return m;
}

// Reads an item's text, with flags saying whether item is a command or a position. The length
// returned leaves out the terminator, so at most 63 characters come back; a result of 0 gives an
// empty string.
std::u16string StringOf(HMENU m, UINT item, UINT flags) {
  WCHAR buffer[64];
  int n = GetMenuStringW(m, item, buffer, 64, flags);
  return std::u16string(buffer, n);
}

// Base of the menu tests. It remembers the top menus a test makes, so that they are destroyed even
// when an ASSERT leaves the test early.
class Menus : public UiTest {
 protected:
  void TearDown() override {
    // A test may have destroyed a menu itself or kept a null handle, so IsMenu is asked before
    // each DestroyMenu.
    for (HMENU m : menus_)
      if (IsMenu(m)) DestroyMenu(m);
    UiTest::TearDown();
  }
  // Hands the menu back, so that a call that creates one can be wrapped in place. Submenus need no
  // Keep once attached, since destroying the parent destroys them.
  HMENU Keep(HMENU m) {
    menus_.push_back(m);
    return m;
  }
  std::vector<HMENU> menus_;
};

// Builds a menu with a separator, a submenu and an inserted item, then asks for its items in both
// ways. After the insertion the positions are 0 Ena, 1 separator, 2 Pol, 3 Dva and 4 the popup.
TEST_F(Menus, ItemsAreFoundByPositionAndByCommandThroughSubmenus) {
  HMENU sub = Popup({{31, u"&Tri"}, {32, u"&Štiri"}});
  HMENU m = Keep(Popup({{10, u"&Ena"}, {0, nullptr}, {20, u"&Dva\tCtrl+D"}}));
  ASSERT_TRUE(AppendMenuW(m, MF_POPUP, reinterpret_cast<UINT_PTR>(sub), u"&Več"));
  MENUITEMINFOW info{};
  info.cbSize = sizeof(info);
  info.fMask = MIIM_ID | MIIM_STRING | MIIM_STATE;
  info.wID = 15;
  info.fState = MFS_DEFAULT | MFS_GRAYED;
  std::u16string text = u"&Pol";
  info.dwTypeData = text.data();
  // FALSE makes 20 a command rather than a position.
  ASSERT_TRUE(InsertMenuItemW(m, 20, FALSE, &info));  // before the item with command 20

  EXPECT_EQ(GetMenuItemCount(m), 5);
  EXPECT_EQ(GetMenuItemID(m, 2), 15u);
  EXPECT_EQ(GetMenuItemID(m, 4), UINT(-1));  // a popup
  EXPECT_EQ(GetMenuItemID(m, 5), UINT(-1));  // past the end
  EXPECT_EQ(GetSubMenu(m, 4), sub);
  // An ordinary item has no submenu, so the answer is null.
  EXPECT_EQ(GetSubMenu(m, 0), nullptr);
  EXPECT_EQ(StringOf(m, 20, MF_BYCOMMAND), u"&Dva\tCtrl+D");
  EXPECT_EQ(StringOf(m, 32, MF_BYCOMMAND), u"&Štiri");  // inside the submenu
  EXPECT_EQ(StringOf(m, 4, MF_BYPOSITION), u"&Več");
  // A null buffer asks for the length alone: 4 characters for &Dva, 1 for the tab and 6 for Ctrl+D
  // make 11.
  EXPECT_EQ(GetMenuStringW(m, 20, nullptr, 0, MF_BYCOMMAND), 11);
  WCHAR small[4];
  // Four places hold three characters and the terminator, so the text is cut and 3 is returned.
  EXPECT_EQ(GetMenuStringW(m, 20, small, 4, MF_BYCOMMAND), 3);
  EXPECT_EQ(std::u16string(small), u"&Dv");

  // Check and enable report the previous state; by command into submenus.
  EXPECT_EQ(CheckMenuItem(m, 31, MF_BYCOMMAND | MF_CHECKED), DWORD(MF_UNCHECKED));
  EXPECT_EQ(CheckMenuItem(m, 31, MF_BYCOMMAND | MF_UNCHECKED), DWORD(MF_CHECKED));
  // No item has command 99, not even in the submenu, and -1 sets that apart from a previous state.
  EXPECT_EQ(CheckMenuItem(m, 99, MF_BYCOMMAND | MF_CHECKED), DWORD(-1));
  EXPECT_EQ(EnableMenuItem(m, 0, MF_BYPOSITION | MF_GRAYED), BOOL(MF_ENABLED));
  EXPECT_EQ(EnableMenuItem(m, 0, MF_BYPOSITION | MF_ENABLED), BOOL(MF_GRAYED));

  // The default item is disabled: found only when that is allowed.
  EXPECT_EQ(GetMenuDefaultItem(m, FALSE, 0), UINT(-1));
  EXPECT_EQ(GetMenuDefaultItem(m, FALSE, GMDI_USEDISABLED), 15u);
  // TRUE asks for the position instead of the command: the item with command 15 is at 2.
  EXPECT_EQ(GetMenuDefaultItem(m, TRUE, GMDI_USEDISABLED), 2u);
  // MF_BYCOMMAND is zero, so leaving it out still makes 15 a command.
  EnableMenuItem(m, 15, MF_ENABLED);
  EXPECT_EQ(GetMenuDefaultItem(m, FALSE, 0), 15u);

  // Destroying a menu takes its submenus; the handles then fail.
  ASSERT_TRUE(DestroyMenu(m));
  EXPECT_FALSE(IsMenu(sub));
  EXPECT_EQ(GetMenuItemCount(m), -1);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_MENU_HANDLE);
  // The submenu's handle died with its parent, so it cannot be attached to a new menu either.
  EXPECT_FALSE(AppendMenuW(Keep(CreateMenu()), MF_POPUP, reinterpret_cast<UINT_PTR>(sub), u"x"));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_MENU_HANDLE);
}

// Loads a menu from its resource bytes and spot-checks texts, default item, check mark and
// nesting, then loads each shorter prefix of the same bytes. The sizes tried run from 0 to one
// byte below the full size.
TEST_F(Menus, ATemplateLoadsAndEveryCutOfItIsRefused) {
  HRSRC res = FindResourceW(nullptr, MAKEINTRESOURCEW(11), RT_MENU);
  ASSERT_NE(res, nullptr);
  const void *data = LockResource(LoadResource(nullptr, res));
  size_t size = SizeofResource(nullptr, res);
  HMENU bar = Keep(LoadMenuIndirectW(data, size));
  ASSERT_NE(bar, nullptr);
  ASSERT_EQ(GetMenuItemCount(bar), 2);
  HMENU file = GetSubMenu(bar, 0), speech = GetSubMenu(bar, 1);
  ASSERT_NE(file, nullptr);
  EXPECT_EQ(GetMenuItemCount(file), 4);
  EXPECT_EQ(StringOf(file, 57601, MF_BYCOMMAND), u"&Odpri\tCtrl+O");
  EXPECT_EQ(GetMenuDefaultItem(file, FALSE, 0), 57603u);
  // The return value is the earlier state, so this shows that the template loaded the item
  // checked.
  EXPECT_EQ(CheckMenuItem(file, 57665, MF_UNCHECKED), DWORD(MF_CHECKED));
  EXPECT_EQ(GetMenuItemID(GetSubMenu(speech, 1), 0), 32780u);
  EXPECT_EQ(StringOf(bar, 32781, MF_BYCOMMAND), u"&Hitro");

  // A copy in a buffer of its own size, so that a read past it is caught.
  // The header alone is an empty menu; every cut inside an item is refused.
  constexpr size_t kHeader = 8;
  HMENU empty = Keep(LoadMenuIndirectW(data, kHeader));
  EXPECT_EQ(GetMenuItemCount(empty), 0);
  for (size_t cut = 0; cut < size; ++cut) {
    if (cut == kHeader) continue;
    // At least one byte is allocated, so a cut of 0 still passes a real buffer and it is the size
    // that gets refused.
    std::unique_ptr<uint8_t[]> part(new uint8_t[cut ? cut : 1]);
    std::memcpy(part.get(), data, cut);
    // Reset on each round, so that an error left by the previous cut cannot satisfy the check.
    SetLastError(0);
    EXPECT_EQ(LoadMenuIndirectW(part.get(), cut), nullptr) << cut;
    EXPECT_EQ(GetLastError(), ERROR_RESOURCE_DATA_NOT_FOUND) << cut;
  }
}

// One run of the popup: the keys to press in order and the command expected back, 0 when the popup
// is dismissed without a choice.
struct KeyCase {
  const char *name;
  std::vector<int> keys;
  UINT chosen;
};
// GoogleTest finds this by argument type and prints the name in place of the struct's raw bytes,
// so it has to stay in the namespace of KeyCase.
void PrintTo(const KeyCase &c, std::ostream *os) { *os << c.name; }

class PopupKeys : public Menus, public ::testing::WithParamInterface<KeyCase> {};

// Queues the keys before opening the popup, since the tracking call returns only after one of them
// has closed it.
TEST_P(PopupKeys, ReturnCommandGivesTheIdChosenByKeys) {
  HWND owner = Make();
  HMENU m = Keep(Popup({{10, u"&Ena"}, {0, nullptr}, {20, u"&Dva"}, {30, u"&Tri"}}));
  std::vector<Step> steps;
  for (int k : GetParam().keys) steps.push_back(Key(k));
  Script(steps);
  EXPECT_EQ(static_cast<UINT>(TrackPopupMenuEx(m, TPM_RETURNCMD, 50, 50, owner, nullptr)), GetParam().chosen);
  // Nothing is posted with TPM_RETURNCMD.
  QCoreApplication::processEvents();
  EXPECT_TRUE(Of(WM_COMMAND).empty());
}

// The first Down lights item 10. A second Down skips the separator to 20, while Up from 10 wraps
// round to 30. T is the mnemonic of &Tri and chooses it without Enter.
INSTANTIATE_TEST_SUITE_P(
    Keys, PopupKeys,
    ::testing::Values(KeyCase{"DownEnter", {Qt::Key_Down, Qt::Key_Return}, 10},
                      KeyCase{"OverTheSeparator", {Qt::Key_Down, Qt::Key_Down, Qt::Key_Return}, 20},
                      KeyCase{"UpWraps", {Qt::Key_Down, Qt::Key_Up, Qt::Key_Return}, 30},
                      KeyCase{"Mnemonic", {Qt::Key_T}, 30}, KeyCase{"Escape", {Qt::Key_Escape}, 0},
                      KeyCase{"EscapeAfterMoving", {Qt::Key_Down, Qt::Key_Escape}, 0}),
    [](const auto &info) { return std::string(info.param.name); });

// Follows one tracking call through the messages it sends the owner: the popup's initialisation,
// one selection for each Down, a closing selection, and the choice posted at the end.
TEST_F(Menus, InitPopupComesFirstAndSelectEndsWithFFFF) {
  HWND owner = Make();
  HMENU m = Keep(Popup({{10, u"&Ena"}, {20, u"&Dva"}}));
  // What the owner changes when the popup is about to show is what shows.
  Answer() = [m](HWND, UINT msg, WPARAM w, LPARAM, LRESULT *) {
    if (msg == WM_INITMENUPOPUP && reinterpret_cast<HMENU>(w) == m) CheckMenuItem(m, 20, MF_CHECKED);
    return false;
  };
  bool shownChecked = false;
  // value(1) gives null when the popup has fewer than two actions, so a missing item fails the
  // test instead of crashing it.
  Script({[&](QMenu *open) { shownChecked = open->actions().value(1) && open->actions()[1]->isChecked(); },
          Key(Qt::Key_Down), Key(Qt::Key_Down), Key(Qt::Key_Return)});
  ASSERT_TRUE(TrackPopupMenuEx(m, TPM_LEFTALIGN, 40, 40, owner, nullptr));
  EXPECT_TRUE(shownChecked);

  std::vector<Received> menuMessages;
  for (const Received &r : Log())
    if (r.message == WM_INITMENUPOPUP || r.message == WM_MENUSELECT || r.message == WM_ENTERIDLE)
      menuMessages.push_back(r);
  // At least one WM_INITMENUPOPUP and three WM_MENUSELECT; the number of idle messages depends on
  // timing and is left open.
  ASSERT_GE(menuMessages.size(), 4u);
  EXPECT_EQ(menuMessages.front().message, WM_INITMENUPOPUP);
  EXPECT_EQ(reinterpret_cast<HMENU>(menuMessages.front().wParam), m);
  // The low word is the position in the parent menu and the high word marks a system menu; both
  // are 0 for a popup opened directly.
  EXPECT_EQ(menuMessages.front().lParam, MAKELPARAM(0, 0));
  std::vector<Received> selects = Of(WM_MENUSELECT);
  ASSERT_EQ(selects.size(), 3u);
  EXPECT_EQ(LOWORD(selects[0].wParam), 10);
  EXPECT_EQ(HIWORD(selects[0].wParam), MF_HILITE);
  EXPECT_EQ(reinterpret_cast<HMENU>(selects[0].lParam), m);
  EXPECT_EQ(LOWORD(selects[1].wParam), 20);
  // MF_CHECKED appears here because the owner checked item 20 while handling WM_INITMENUPOPUP.
  EXPECT_EQ(HIWORD(selects[1].wParam), MF_HILITE | MF_CHECKED);
  // Flags of 0xFFFF with a null menu are the signal that the menu has closed.
  EXPECT_EQ(selects[2].wParam, static_cast<WPARAM>(MAKELPARAM(0, 0xFFFF)));
  EXPECT_EQ(selects[2].lParam, 0);
  EXPECT_EQ(menuMessages.back().message, WM_MENUSELECT);
  // The menu idled while it waited for the keys.
  std::vector<Received> idle = Of(WM_ENTERIDLE);
  ASSERT_FALSE(idle.empty());
  EXPECT_EQ(idle[0].wParam, MSGF_MENU);

  // Without TPM_RETURNCMD the choice arrives as a posted WM_COMMAND.
  EXPECT_TRUE(PumpUntil([] { return !Of(WM_COMMAND).empty(); }));
  EXPECT_EQ(Of(WM_COMMAND)[0].wParam, 20u);
}

// Turns a plain item into a popup item and opens it by keyboard. Two Downs reach Glasnost, Right
// opens its submenu on 32790, and one more Down moves to 32791, which Return chooses.
TEST_F(Menus, AnItemModifiedIntoAPopupKeepsItsTextAndOpensAsASubmenu) {
  HWND owner = Make();
  HMENU m = Keep(Popup({{56326, u"&Beri"}, {56327, u"&Glasnost"}}));
  HMENU volume = Popup({{32790, u"&Tiho"}, {32791, u"&Glasno"}});
  // The null text means that the old one is kept; the new id is the submenu's handle, so the
  // command 56327 is gone afterwards.
  ASSERT_TRUE(ModifyMenuW(m, 56327, MF_BYCOMMAND | MF_POPUP, reinterpret_cast<UINT_PTR>(volume), nullptr));
  EXPECT_EQ(StringOf(m, 1, MF_BYPOSITION), u"&Glasnost");
  EXPECT_EQ(GetSubMenu(m, 1), volume);
  EXPECT_EQ(GetMenuItemID(m, 1), UINT(-1));
  // Right opens the submenu on its first item.
  Script({Key(Qt::Key_Down), Key(Qt::Key_Down), Key(Qt::Key_Right), Key(Qt::Key_Down), Key(Qt::Key_Return)});
  EXPECT_EQ(static_cast<UINT>(TrackPopupMenuEx(m, TPM_RETURNCMD, 40, 40, owner, nullptr)), 32791u);
  std::vector<Received> inits = Of(WM_INITMENUPOPUP);
  // One message for the outer menu and one for the submenu, in the order they opened. The second
  // carries 1 in its low word, the submenu's position in its parent.
  ASSERT_EQ(inits.size(), 2u);
  EXPECT_EQ(reinterpret_cast<HMENU>(inits[1].wParam), volume);
  EXPECT_EQ(inits[1].lParam, MAKELPARAM(1, 0));
  // Selecting the popup item reports its position and MF_POPUP.
  bool popupSelected = false;
  for (const Received &r : Of(WM_MENUSELECT))
    popupSelected |=
        LOWORD(r.wParam) == 1 && (HIWORD(r.wParam) & MF_POPUP) && reinterpret_cast<HMENU>(r.lParam) == m;
  EXPECT_TRUE(popupSelected);
}

// One placement: the flags and screen point passed to TrackPopupMenuEx, an optional rectangle the
// popup has to avoid, and the check on where it landed.
struct PlaceCase {
  const char *name;
  UINT flags;
  POINT at;
  bool exclude;
  RECT excluded;
  // Which edge of the popup must lie where.
  std::function<void(const QRect &, const PlaceCase &)> check;
};
void PrintTo(const PlaceCase &c, std::ostream *os) { *os << c.name; }

class PopupPlacement : public Menus, public ::testing::WithParamInterface<PlaceCase> {};

// Reads the popup's geometry while it is open, dismisses it with Escape and lets the case judge
// the rectangle.
TEST_P(PopupPlacement, PopupLiesWhereTheFlagsSay) {
  HWND owner = Make();
  HMENU m = Keep(Popup({{10, u"&Ena"}, {20, u"&Dva"}, {30, u"&Tri"}}));
  QRect shown;
  Script({[&](QMenu *open) { shown = open->geometry(); }, Key(Qt::Key_Escape)});
  TPMPARAMS params{sizeof(TPMPARAMS), GetParam().excluded};
  TrackPopupMenuEx(m, GetParam().flags | TPM_RETURNCMD, GetParam().at.x, GetParam().at.y, owner,
                   GetParam().exclude ? &params : nullptr);
  // Still empty if the step never ran on an open popup, in which case the case's check would mean
  // nothing.
  ASSERT_FALSE(shown.isEmpty());
  GetParam().check(shown, GetParam());
}

// True when the two rectangles share no pixel; one separating side is enough. QRect's right and
// bottom are the last pixels inside, RECT's are one past them, hence < on one side and >= on the
// other: a popup ending at column 759 is clear of a left edge at 760.
bool Clear(const QRect &r, const RECT &e) {
  return r.right() < e.left || r.left() >= e.right || r.bottom() < e.top || r.top() >= e.bottom;
}

// The offscreen screen is 800 x 600.
INSTANTIATE_TEST_SUITE_P(
    Flags, PopupPlacement,
    ::testing::Values(PlaceCase{"TopLeft",
                                TPM_LEFTALIGN | TPM_TOPALIGN,
                                {100, 120},
                                false,
                                {},
                                [](const QRect &r, const PlaceCase &c) {
                                  EXPECT_EQ(r.topLeft(), QPoint(c.at.x, c.at.y));
                                }},
                      PlaceCase{"BottomRight",
                                TPM_RIGHTALIGN | TPM_BOTTOMALIGN,
                                {400, 300},
                                false,
                                {},
                                [](const QRect &r, const PlaceCase &c) {
                                  // The point is one past the popup's last pixel, so for x = 400
                                  // the last column is 399.
                                  EXPECT_EQ(r.right() + 1, c.at.x);
                                  EXPECT_EQ(r.bottom() + 1, c.at.y);
                                }},
                      // A menu-bar button's popup: below the button, the button kept clear.
                      PlaceCase{"VerticalBelow",
                                TPM_VERTICAL | TPM_VERPOSANIMATION | TPM_RIGHTBUTTON,
                                {100, 50},
                                true,
                                {100, 30, 160, 50},
                                [](const QRect &r, const PlaceCase &c) {
                                  // The excluded bottom is one past the button's last row, so a
                                  // popup starting at 50 touches the button without covering it.
                                  EXPECT_EQ(r.top(), c.excluded.bottom);
                                  EXPECT_EQ(r.left(), c.at.x);
                                }},
                      // Near the bottom the popup goes above the rectangle, never over it.
                      PlaceCase{"VerticalAbove",
                                TPM_VERTICAL,
                                {100, 590},
                                true,
                                {100, 570, 160, 590},
                                [](const QRect &r, const PlaceCase &c) {
                                  // Below y = 590 there are just 10 rows left on the screen, so
                                  // the popup ends at row 569, directly above the rectangle's top
                                  // at 570.
                                  EXPECT_EQ(r.bottom() + 1, c.excluded.top);
                                  EXPECT_TRUE(Clear(r, c.excluded));
                                }},
                      // Horizontal: beside the rectangle; at the right edge, left of it.
                      PlaceCase{"HorizontalLeftOfIt",
                                TPM_HORIZONTAL,
                                {780, 100},
                                true,
                                {760, 90, 800, 130},
                                [](const QRect &r, const PlaceCase &c) {
                                  // The rectangle reaches the screen's right edge at 800, which
                                  // leaves no room on that side, so the popup's last column is
                                  // 759.
                                  EXPECT_EQ(r.right() + 1, c.excluded.left);
                                  EXPECT_TRUE(Clear(r, c.excluded));
                                }}),
    [](const auto &info) { return std::string(info.param.name); });

// Right-clicks the second item under both settings. Without TPM_RIGHTBUTTON the click chooses
// nothing, the popup stays open, and the queued Escape closes it with 0; with the flag the click
// itself returns 20.
TEST_F(Menus, TheRightButtonChoosesOnlyWithRightButtonTracking) {
  HWND owner = Make();
  HMENU m = Keep(Popup({{10, u"&Ena"}, {20, u"&Dva"}}));
  for (UINT flags : {0u, TPM_RIGHTBUTTON}) {
    auto click = [](QMenu *open) {
      QAction *second = open->actions().value(1);
      QPoint at = open->actionGeometry(second).center();
      QTest::mouseMove(open, at);
      QTest::mouseClick(open, Qt::RightButton, Qt::NoModifier, at);
    };
    Script({click, Key(Qt::Key_Escape)});
    EXPECT_EQ(static_cast<UINT>(TrackPopupMenuEx(m, flags | TPM_RETURNCMD, 40, 40, owner, nullptr)),
              flags ? 20u : 0u)
        << flags;
  }
}

// Covers the refusals: EndMenu with nothing open, a destroyed menu, a missing owner and a popup
// opened while another is being tracked.
TEST_F(Menus, EndMenuClosesThePopupAndBadHandlesOrASecondPopupFail) {
  HWND owner = Make();
  HMENU m = Keep(Popup({{10, u"&Ena"}}));
  EXPECT_FALSE(EndMenu());
  HMENU gone = CreatePopupMenu();
  DestroyMenu(gone);
  EXPECT_FALSE(TrackPopupMenuEx(gone, TPM_RETURNCMD, 0, 0, owner, nullptr));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_MENU_HANDLE);
  EXPECT_FALSE(TrackPopupMenuEx(m, TPM_RETURNCMD, 0, 0, nullptr, nullptr));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_WINDOW_HANDLE);
  // Starts as TRUE, so the later check also fails if the idle handler never ran.
  BOOL nested = TRUE;
  DWORD nestedError = 0;
  Answer() = [&](HWND, UINT msg, WPARAM, LPARAM, LRESULT *) {
    if (msg == WM_ENTERIDLE) {
      nested = TrackPopupMenuEx(m, TPM_RETURNCMD, 0, 0, owner, nullptr);
      // Read before EndMenu, which could change the last error.
      nestedError = GetLastError();
      // No step is queued here, so this call is what ends the outer tracking, with 0 as its
      // result.
      EndMenu();
    }
    return false;
  };
  EXPECT_EQ(TrackPopupMenuEx(m, TPM_RETURNCMD, 40, 40, owner, nullptr), 0);
  EXPECT_FALSE(nested);
  EXPECT_EQ(nestedError, ERROR_POPUP_ALREADY_ACTIVE);
  EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
}

// Checks that the system menu belongs to its window: repeated calls give the same handle, another
// window has another one, and a child window has none.
TEST_F(Menus, EachTopLevelWindowHasItsOwnSystemMenuThatGoesWithIt) {
  HWND a = Make(), b = Make();
  HWND child = Make(WS_CHILD | WS_VISIBLE, 0, 50, 20, a);
  HMENU sa = GetSystemMenu(a, FALSE);
  ASSERT_NE(sa, nullptr);
  EXPECT_EQ(GetSystemMenu(a, FALSE), sa);
  EXPECT_NE(GetSystemMenu(b, FALSE), sa);
  EXPECT_EQ(GetSystemMenu(child, FALSE), nullptr);
  // The 0 stands for the separator before Close, whose id is not compared.
  const UINT ids[] = {SC_RESTORE, SC_MOVE, SC_SIZE, SC_MINIMIZE, SC_MAXIMIZE, 0, SC_CLOSE};
  ASSERT_EQ(GetMenuItemCount(sa), 7);
  for (int i = 0; i < 7; ++i)
    if (ids[i]) {
      EXPECT_EQ(GetMenuItemID(sa, i), ids[i]) << i;
    }
  EXPECT_EQ(GetMenuDefaultItem(sa, FALSE, 0), SC_CLOSE);
  // Revert drops the window's copy.
  AppendMenuW(sa, MF_STRING, 0xDF00, u"&Znaki");
  // The reverting call returns null and kills the old handle. The next plain call makes a new menu
  // of 7 items, without the appended one.
  EXPECT_EQ(GetSystemMenu(a, TRUE), nullptr);
  EXPECT_FALSE(IsMenu(sa));
  HMENU fresh = GetSystemMenu(a, FALSE);
  EXPECT_EQ(GetMenuItemCount(fresh), 7);
  // The menu goes when its window goes.
  HMENU sb = GetSystemMenu(b, FALSE);
  DestroyWindow(b);
  // Waits while events are handled, so the menu need not be gone by the time DestroyWindow
  // returns.
  EXPECT_TRUE(PumpUntil([sb] { return !IsMenu(sb); }));
}

// One key pressed in the open system menu: whether Alt+Space is sent to the child or the top
// window, and the command expected, 0 for none.
struct SystemKeyCase {
  const char *name;
  bool fromChild;
  int key;
  WPARAM command;
};
void PrintTo(const SystemKeyCase &c, std::ostream *os) { *os << c.name; }

class SystemMenuKeys : public Menus, public ::testing::WithParamInterface<SystemKeyCase> {};

// Opens the system menu with Alt+Space and presses one key in it. Whichever window has the focus,
// the menu and its messages must belong to the top-level window.
TEST_P(SystemMenuKeys, AltSpaceOpensItAtTheClientOriginAndItsCommandsArriveAsSysCommands) {
  HWND top = Make(WS_OVERLAPPEDWINDOW | WS_VISIBLE, WS_EX_CLIENTEDGE, 300, 200);
  HWND child = Make(WS_CHILD | WS_VISIBLE, 0, 50, 20, top);
  AppendMenuW(GetSystemMenu(top, FALSE), MF_STRING, 0xDF00, u"&Znaki");
  // Close and Minimize are left to the window; nothing else happens.
  Answer() = [](HWND, UINT msg, WPARAM w, LPARAM, LRESULT *) {
    return msg == WM_SYSCOMMAND && (w == SC_CLOSE || w == SC_MINIMIZE);
  };
  QRect shown;
  // Queued before the key click, because the popup is tracked inside that click, which returns
  // once the menu has closed.
  Script({[&](QMenu *open) { shown = open->geometry(); }, Key(GetParam().key)});
  HWND target = GetParam().fromChild ? child : top;
  SetFocus(target);
  QTest::keyClick(static_cast<QWidget *>(target), Qt::Key_Space, Qt::AltModifier);
  ASSERT_FALSE(shown.isEmpty());
  POINT origin{0, 0};
  ClientToScreen(top, &origin);
  EXPECT_EQ(shown.topLeft(), QPoint(origin.x, origin.y));
  std::vector<Received> inits = Of(WM_INITMENUPOPUP);
  ASSERT_EQ(inits.size(), 1u);
  EXPECT_EQ(inits[0].hwnd, top);
  EXPECT_EQ(HIWORD(inits[0].lParam), 1);  // the system menu
  for (const Received &r : Of(WM_MENUSELECT))
    if (HIWORD(r.wParam) != 0xFFFF) {
      EXPECT_TRUE(HIWORD(r.wParam) & MF_SYSMENU);
    }
  // Finds the first command sent to the top window. SC_KEYMENU is passed over, since it asks for
  // the menu to open and is not a choice from it.
  auto chosen = [&] {
    for (const Received &r : Of(WM_SYSCOMMAND))
      if (r.hwnd == top && r.wParam != SC_KEYMENU) return r.wParam;
    return WPARAM(0);
  };
  // A choice is waited for, as it may arrive after the click returns. For Escape there is nothing
  // to wait for, so pending events are handled once and no command may have turned up.
  if (GetParam().command) {
    EXPECT_TRUE(PumpUntil([&] { return chosen() != 0; }));
    EXPECT_EQ(chosen(), GetParam().command);
  } else {
    QCoreApplication::processEvents();
    EXPECT_EQ(chosen(), 0u);
  }
}

// Z matches the appended &Znaki, so 0xDF00 shows that an added item reports like the built-in
// ones. FromAChild expects the same SC_CLOSE as Close, received by the top window.
INSTANTIATE_TEST_SUITE_P(Keys, SystemMenuKeys,
                         ::testing::Values(SystemKeyCase{"Close", false, Qt::Key_C, SC_CLOSE},
                                           SystemKeyCase{"Minimize", false, Qt::Key_N, SC_MINIMIZE},
                                           SystemKeyCase{"AppendedItem", false, Qt::Key_Z, 0xDF00},
                                           SystemKeyCase{"FromAChild", true, Qt::Key_C, SC_CLOSE},
                                           SystemKeyCase{"Escape", false, Qt::Key_Escape, 0}),
                         [](const auto &info) { return std::string(info.param.name); });

}  // namespace
