// Menus as objects, and the items of a popup decided by the handlers of
// the window that opens it.
#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <string>

#include "platform/mfc/tests/mfc_fixture.h"

using namespace mfc_test;

namespace {

// Checks menus as C++ objects, and the state that a window's handlers give the items of a popup as
// it opens. Owner holds the wanted state in allowSave and tick, and its update handlers pass it on
// when the popup is initialised. TrackPopupMenuEx blocks until the popup closes, so OpenAndPress
// starts a timer first, which reads the open QMenu and then presses the keys. The second test
// covers ownership: which objects destroy their menu and which leave it.
class Menus : public AppTest<CWinApp> {};

constexpr UINT kSave = 100, kOther = 101, kUnhandled = 200, kClose = 0xF060;

class Owner : public CWnd {
 public:
  BOOL allowSave = TRUE;
  BOOL tick = FALSE;
  UINT ran = 0;
  void OnSave() { ran = kSave; }
  void OnOther() { ran = kOther; }
  void OnUpdateSave(CCmdUI *ui) {
    ui->Enable(allowSave);
    ui->SetCheck(tick);
  }
  void OnUpdateOther(CCmdUI *ui) {
    ui->SetRadio(TRUE);
    ui->SetText(u"&Drugo zdaj");
  }
  DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(Owner, CWnd)
ON_WM_INITMENUPOPUP()
ON_COMMAND(kSave, OnSave)
ON_COMMAND(kOther, OnOther)
ON_UPDATE_COMMAND_UI(kSave, OnUpdateSave)
ON_UPDATE_COMMAND_UI(kOther, OnUpdateOther)
END_MESSAGE_MAP()

struct Shown {
  std::string text;
  bool enabled, checked;
};

// Opens the popup with the keyboard's help: notes what it shows, then
// presses the keys.
UINT OpenAndPress(CMenu &popup, CWnd &owner, std::vector<Shown> &shown, std::vector<int> keys) {
  auto *timer = new QTimer;
  // The result vector is captured by reference, which works because the caller stays inside
  // TrackPopupMenuEx while the popup is open. The keys are copied.
  QObject::connect(timer, &QTimer::timeout, [timer, &shown, keys] {
    auto *open = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    if (!open) return;
    timer->stop();
    timer->deleteLater();
    // The items are noted before any key is pressed, since Return closes the popup. Separators are
    // skipped, so indexes in shown can differ from menu positions.
    for (QAction *a : open->actions())
      if (!a->isSeparator()) shown.push_back({a->text().toStdString(), a->isEnabled(), a->isChecked()});
    for (int k : keys) QTest::keyClick(open, static_cast<Qt::Key>(k));
  });
  timer->start(5);
  // With TPM_RETURNCMD the chosen id is the return value and no command is sent to the owner.
  return static_cast<UINT>(popup.TrackPopupMenuEx(TPM_RETURNCMD, 40, 40, &owner, nullptr));
}

TEST_F(Menus, APopupShowsWhatTheHandlersDecideAndAnUnhandledCommandDisabled) {
  Owner owner;
  ASSERT_TRUE(MakeFrame(owner));
  struct Case {
    BOOL allow, tick;
    bool saveEnabled, saveChecked;
    UINT chosenByDownEnter;
  };
  const Case cases[] = {
      {TRUE, TRUE, true, true, kSave},
      {TRUE, FALSE, true, false, kSave},
      // The first key skips the disabled item.
      {FALSE, FALSE, false, false, kOther},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(testing::Message() << "allow " << c.allow << " tick " << c.tick);
    CMenu bar;
    // A fresh menu for each case keeps the text and checks set in the previous one from carrying
    // over.
    ASSERT_TRUE(bar.LoadMenu(11));
    CMenu *popup = bar.GetSubMenu(0);
    ASSERT_NE(popup, nullptr);
    owner.allowSave = c.allow;
    owner.tick = c.tick;
    std::vector<Shown> shown;
    UINT chosen = OpenAndPress(*popup, owner, shown, {Qt::Key_Down, Qt::Key_Return});
    ASSERT_EQ(shown.size(), 4u);
    EXPECT_EQ(shown[0].enabled, c.saveEnabled);
    EXPECT_EQ(shown[0].checked, c.saveChecked);
    // OnUpdateOther never calls Enable; the item is expected to be enabled because its command has
    // a handler, unlike the next one.
    EXPECT_TRUE(shown[1].enabled);
    EXPECT_TRUE(shown[1].checked);
    EXPECT_EQ(shown[1].text, "&Drugo zdaj");
    EXPECT_FALSE(shown[2].enabled) << "a command nobody handles";
    EXPECT_TRUE(shown[3].enabled) << "the system's commands are left alone";
    EXPECT_EQ(chosen, c.chosenByDownEnter);
    // The text changed, the state stayed (the temporary object of the
    // popup went at idle time: ask for it again).
    EXPECT_EQ(bar.GetSubMenu(0)->CheckMenuItem(1, MF_BYPOSITION | MF_CHECKED), MF_CHECKED);
  }
}

TEST_F(Menus, ObjectsOwnTheirMenusAndTemporaryOnesDoNot) {
  HMENU kept = nullptr;
  {
    CMenu menu;
    ASSERT_TRUE(menu.CreatePopupMenu());
    ASSERT_TRUE(menu.AppendMenu(MF_STRING, 7, u"Sedem"));
    CMenu sub;
    ASSERT_TRUE(sub.CreatePopupMenu());
    // Detach hands the submenu over to the parent menu, which destroys it along with itself;
    // otherwise the destructor of sub would destroy it as well.
    ASSERT_TRUE(menu.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(sub.Detach()), u"Pod"));
    EXPECT_EQ(CMenu::FromHandle(menu.m_hMenu), &menu);
    CMenu *temporary = menu.GetSubMenu(1);
    ASSERT_NE(temporary, nullptr);
    // The permanent lookup finds only objects that were attached to a menu, so null shows that
    // this one is temporary.
    EXPECT_EQ(CMenu::FromHandlePermanent(temporary->m_hMenu), nullptr);
    // The handle is copied now because the object behind temporary is gone after the next line.
    HMENU subHandle = temporary->m_hMenu;
    AfxDeleteTempMap();
    EXPECT_TRUE(IsMenu(subHandle)) << "a temporary object leaves its menu";
    CString text;
    EXPECT_EQ(menu.GetMenuString(7, text, MF_BYCOMMAND), 5);
    EXPECT_EQ(text, CString(u"Sedem"));
    EXPECT_EQ(menu.GetMenuItemID(0), 7u);

    CMenu other;
    ASSERT_TRUE(other.CreatePopupMenu());
    kept = other.Detach();
    // The refusal keeps two destructors from destroying the same menu. The object was detached
    // just before, so it is empty and the handle is the only reason to refuse.
    EXPECT_FALSE(other.Attach(menu.m_hMenu)) << "one object for a menu";
    // EnableMenuItem also returns the previous state: 0 for enabled here, then MF_GRAYED from this
    // very call.
    EXPECT_EQ(menu.EnableMenuItem(7, MF_GRAYED), 0u);
    EXPECT_EQ(menu.EnableMenuItem(7, MF_ENABLED), MF_GRAYED);
  }
  EXPECT_TRUE(IsMenu(kept)) << "a detached menu stays";
  // No object owns the handle after Detach, so it has to be destroyed by hand.
  DestroyMenu(kept);
  CMenu missing;
  EXPECT_FALSE(missing.LoadMenu(12));
  EXPECT_EQ(missing.m_hMenu, nullptr);
}

}  // namespace
