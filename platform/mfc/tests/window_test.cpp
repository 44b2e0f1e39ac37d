// Windows of the framework: creation through the map, commands and their
// updates, notifications and their reflection, subclassing and dynamic
// creation.
#include <string>
#include <vector>

#include "platform/mfc/tests/mfc_fixture.h"

using namespace mfc_test;

namespace {

// Shared by the controls, the parent and the old window procedure, so one list shows the order of
// calls across objects. Tests clear it just before the messages they check.
std::vector<std::string> g_log;

// ---- creation ------------------------------------------------------------------------------

class Made : public CWnd {
 public:
  // A copy of the structure as WM_CREATE delivered it, which shows whether the changes made in
  // PreCreateWindow arrived. Its strings are still only pointers.
  CREATESTRUCT seen{};
  bool nccreate = false;
  bool deleted = false;
  // Points to a flag outside the object and may stay null, as PostNcDestroy checks it.
  bool *gone = nullptr;
  BOOL PreCreateWindow(CREATESTRUCT &cs) override {
    // The base goes first and may refuse the window; the changes below are made only to a
    // structure it has accepted.
    if (!CWnd::PreCreateWindow(cs)) return FALSE;
    // The test passes 0 as the extended style, so this bit can only come from here.
    cs.dwExStyle |= WS_EX_CLIENTEDGE;
    cs.style &= ~WS_BORDER;
    // A system colour stands in for a brush as its index plus one, so that index 0 is not mistaken
    // for no brush.
    cs.lpszClass = AfxRegisterWndClass(CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW, LoadCursorW(nullptr, IDC_ARROW),
                                       reinterpret_cast<HBRUSH>(static_cast<uintptr_t>(COLOR_WINDOW + 1)));
    return TRUE;
  }
  int OnCreate(LPCREATESTRUCT cs) {
    seen = *cs;
    return CWnd::OnCreate(cs);
  }
  void PostNcDestroy() override {
    if (gone) *gone = true;
  }
  DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(Made, CWnd)
ON_WM_CREATE()
END_MESSAGE_MAP()

class Refusing : public CWnd {
 public:
  // Has to be set before creation, because PostNcDestroy writes through it without a check.
  bool *gone = nullptr;
  // Answering WM_CREATE with -1 makes the creation fail, and the window is destroyed again.
  int OnCreate(LPCREATESTRUCT) { return -1; }
  void PostNcDestroy() override { *gone = true; }
  DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(Refusing, CWnd)
ON_WM_CREATE()
END_MESSAGE_MAP()

class Windows : public AppTest<CWinApp> {};

TEST_F(Windows, CreationGoesThroughPreCreateWindowAndTheMapAndEndsInPostNcDestroy) {
  bool gone = false;
  {
    Made w;
    w.gone = &gone;
    ASSERT_TRUE(w.CreateEx(0, nullptr, u"okno", WS_OVERLAPPEDWINDOW | WS_BORDER | WS_VISIBLE, 10, 10, 200,
                           100, nullptr, nullptr));
    // The permanent map ties the handle to this very object; the entry must be gone once the
    // window is destroyed.
    EXPECT_EQ(CWnd::FromHandlePermanent(w.m_hWnd), &w);
    EXPECT_TRUE(w.seen.dwExStyle & WS_EX_CLIENTEDGE);
    EXPECT_EQ(w.GetExStyle() & WS_EX_CLIENTEDGE, WS_EX_CLIENTEDGE);
    WNDCLASSW wc{};
    ASSERT_TRUE(GetClassInfoW(nullptr, w.seen.lpszClass, &wc));
    EXPECT_EQ(wc.style, CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(wc.hbrBackground), static_cast<uintptr_t>(COLOR_WINDOW + 1));
    // The same styles give the same class.
    EXPECT_EQ(AfxRegisterWndClass(CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW, LoadCursorW(nullptr, IDC_ARROW),
                                  reinterpret_cast<HBRUSH>(static_cast<uintptr_t>(COLOR_WINDOW + 1))),
              w.seen.lpszClass);
    // Kept aside because DestroyWindow clears m_hWnd, and the old handle is needed to look in the
    // map afterwards.
    HWND h = w.m_hWnd;
    EXPECT_TRUE(w.DestroyWindow());
    EXPECT_TRUE(gone);
    EXPECT_EQ(w.m_hWnd, nullptr);
    EXPECT_EQ(CWnd::FromHandlePermanent(h), nullptr);
  }
  // A window whose WM_CREATE fails is not made, and its object is told.
  bool refused = false;
  // PostNcDestroy has to run even though creation failed, since that is where an object learns
  // that its window is gone.
  Refusing r;
  r.gone = &refused;
  EXPECT_FALSE(MakeFrame(r));
  EXPECT_TRUE(refused);
  EXPECT_EQ(r.m_hWnd, nullptr);
}

// ---- commands ------------------------------------------------------------------------------

class Commands : public CWnd {
 public:
  // Ids in the order their commands ran. OnSave gets no id from the map and records 100 itself.
  std::vector<UINT> ran;
  BOOL allowSave = TRUE;
  BOOL tick = FALSE;
  void OnRange(UINT id) { ran.push_back(id); }
  void OnSave() { ran.push_back(100); }
  void OnUpdateSave(CCmdUI *ui) {
    ui->Enable(allowSave);
    ui->SetCheck(tick);
  }
  // Just one id of the range, 56330, gets the radio mark; the handler says nothing about enabling.
  void OnUpdateRange(CCmdUI *ui) { ui->SetRadio(ui->m_nID == 56330); }
  DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(Commands, CWnd)
ON_COMMAND_RANGE(56327, 56337, OnRange)
ON_COMMAND(100, OnSave)
ON_UPDATE_COMMAND_UI(100, OnUpdateSave)
ON_UPDATE_COMMAND_UI_RANGE(56327, 56337, OnUpdateRange)
END_MESSAGE_MAP()

class OnlyCommand : public CCmdTarget {
 public:
  void OnThree() {}
  DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(OnlyCommand, CCmdTarget)
ON_COMMAND(300, OnThree)
END_MESSAGE_MAP()

// Records what the handlers decide.
struct Item : CCmdUI {
  // -1 means that no one has called the setter, which keeps "left alone" apart from "disabled" or
  // "cleared", both 0.
  int enabled = -1, checked = -1;
  void Enable(BOOL on) override {
    enabled = on;
    // The override replaces the base's Enable, so it has to note for itself that the enabled state
    // has been decided.
    m_bEnableChanged = TRUE;
  }
  void SetCheck(int check) override { checked = check; }
};

TEST_F(Windows, ACommandRangeDeliversEachOfItsIdsAndNoOther) {
  Commands w;
  ASSERT_TRUE(MakeFrame(w));
  // Sends one id beyond each end of the range: 13 messages from 56326 to 56338, of which the 11
  // from 56327 to 56337 should be recorded.
  for (UINT id = 56326; id <= 56338; ++id) w.SendMessage(WM_COMMAND, id, 0);
  std::vector<UINT> expected;
  for (UINT id = 56327; id <= 56337; ++id) expected.push_back(id);
  EXPECT_EQ(w.ran, expected);
}

TEST_F(Windows, UpdatesDecideTheItemsAndAnUnhandledCommandShowsDisabled) {
  Commands w;
  ASSERT_TRUE(MakeFrame(w));
  struct Case {
    const char *name;
    UINT id;
    BOOL allow, tick;
    int enabled, checked;
  };
  // The radio cases expect enabled to stay -1, as their handler sets only the mark. Id 200 has no
  // handler, so it is disabled and its check is never touched.
  const Case cases[] = {
      {"enabled, ticked", 100, TRUE, TRUE, 1, 1}, {"disabled, clear", 100, FALSE, FALSE, 0, 0},
      {"radio on", 56330, TRUE, FALSE, -1, 1},    {"radio off", 56331, TRUE, FALSE, -1, 0},
      {"no handler", 200, TRUE, FALSE, 0, -1},
  };
  for (const Case &c : cases) {
    w.allowSave = c.allow;
    w.tick = c.tick;
    // A fresh item for each case, so that no state from the case before can pass for a result.
    Item item;
    item.m_nID = c.id;
    item.DoUpdate(&w, TRUE);
    EXPECT_EQ(item.enabled, c.enabled) << c.name;
    EXPECT_EQ(item.checked, c.checked) << c.name;
  }
  // Without bDisableIfNoHndler an unhandled command is left alone.
  Item item;
  item.m_nID = 200;
  item.DoUpdate(&w, FALSE);
  EXPECT_EQ(item.enabled, -1);
  // A command handled without an update handler shows enabled.
  OnlyCommand target;
  // The target has a command entry for 300 and no update entry, so the enabled state comes from
  // the command's presence alone.
  Item handled;
  handled.m_nID = 300;
  handled.DoUpdate(&target, TRUE);
  EXPECT_EQ(handled.enabled, 1);
}

TEST_F(Windows, AMenuCommandItsUpdateDisablesIsNotRun) {
  Commands w;
  ASSERT_TRUE(MakeFrame(w));
  // The same message is sent twice with only allowSave changed, so the update handler's answer
  // alone decides whether OnSave runs.
  w.allowSave = FALSE;
  w.SendMessage(WM_COMMAND, 100, 0);
  EXPECT_TRUE(w.ran.empty());
  w.allowSave = TRUE;
  w.SendMessage(WM_COMMAND, 100, 0);
  EXPECT_EQ(w.ran, std::vector<UINT>{100});
}

// ---- controls: notifications, reflection, idle updates ---------------------------------------

constexpr UINT kClicked = 0;
constexpr UINT kChanged = 0x300;
// The code field of NMHDR is unsigned while the value is negative; the cast gives the map entry
// and the sent structure the same bits.
constexpr UINT kCustom = static_cast<UINT>(-12);

// Handles its own notifications when the parent sends them back. Both entries end the matter here,
// so the parent's handlers for the same codes do not run.
class Control : public CWnd {
 public:
  void OnReflectedChange() { g_log.push_back("control: reflected change"); }
  void OnReflectedCustom(NMHDR *, LRESULT *result) {
    g_log.push_back("control: reflected custom");
    *result = 4;
  }
  DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(Control, CWnd)
ON_CONTROL_REFLECT(kChanged, OnReflectedChange)
ON_NOTIFY_REFLECT(kCustom, OnReflectedCustom)
END_MESSAGE_MAP()

UINT g_registered = RegisterWindowMessageW(u"OratelTestMessage");

// Its map also covers control 8, whose notifications the control takes back. If reflection failed,
// "parent: changed" or "parent: custom 8" would show in the log.
class Parent : public CWnd {
 public:
  BOOL enableSeven = TRUE;
  void OnClicked() { g_log.push_back("parent: clicked"); }
  void OnChanged() { g_log.push_back("parent: changed"); }
  void OnCustom(NMHDR *h, LRESULT *result) {
    g_log.push_back("parent: custom " + std::to_string(h->idFrom));
    *result = 9;
  }
  void OnUpdateSeven(CCmdUI *ui) {
    ui->Enable(enableSeven);
    // The text changes together with the enabled state, so the test sees that both setters reach
    // the real child window.
    ui->SetText(enableSeven ? u"sedem" : u"ne");
  }
  LRESULT OnRegistered(WPARAM w, LPARAM) {
    g_log.push_back("parent: registered " + std::to_string(w));
    return 42;
  }
  DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(Parent, CWnd)
ON_BN_CLICKED(7, OnClicked)
ON_CONTROL(kChanged, 8, OnChanged)
ON_NOTIFY(kCustom, 8, OnCustom)
ON_NOTIFY(kCustom, 9, OnCustom)
ON_UPDATE_COMMAND_UI(7, OnUpdateSeven)
ON_REGISTERED_MESSAGE(g_registered, OnRegistered)
END_MESSAGE_MAP()

TEST_F(Windows, NotificationsReachTheParentUnlessTheControlTakesThemBack) {
  Parent parent;
  Control reflecting;
  CWnd plain7, plain9;
  ASSERT_TRUE(MakeFrame(parent));
  ASSERT_TRUE(plain7.Create(nullptr, u"", WS_VISIBLE, CRect(0, 0, 40, 20), &parent, 7));
  ASSERT_TRUE(reflecting.Create(nullptr, u"", WS_VISIBLE, CRect(0, 30, 40, 50), &parent, 8));
  ASSERT_TRUE(plain9.Create(nullptr, u"", WS_VISIBLE, CRect(0, 60, 40, 80), &parent, 9));
  g_log.clear();
  // WM_COMMAND carries the control's id in the low word of wParam and the notification code in the
  // high word, which MAKELPARAM packs here.
  parent.SendMessage(WM_COMMAND, MAKELPARAM(7, kClicked), reinterpret_cast<LPARAM>(plain7.m_hWnd));
  parent.SendMessage(WM_COMMAND, MAKELPARAM(8, kChanged), reinterpret_cast<LPARAM>(reflecting.m_hWnd));
  // The fields are the sending window, its id and the code. The two structures differ only in the
  // sender, so the different answers, 4 and 9, tell who handled each.
  NMHDR from8{reflecting.m_hWnd, 8, kCustom}, from9{plain9.m_hWnd, 9, kCustom};
  EXPECT_EQ(parent.SendMessage(WM_NOTIFY, 8, reinterpret_cast<LPARAM>(&from8)), 4);
  EXPECT_EQ(parent.SendMessage(WM_NOTIFY, 9, reinterpret_cast<LPARAM>(&from9)), 9);
  EXPECT_EQ(parent.SendMessage(g_registered, 3, 0), 42);
  std::vector<std::string> expected = {"parent: clicked", "control: reflected change",
                                       "control: reflected custom", "parent: custom 9",
                                       "parent: registered 3"};
  EXPECT_EQ(g_log, expected);
  // Registered messages lie from 0xC000 to 0xFFFF, and their names are compared without regard to
  // case, so the other spelling gives the same number.
  EXPECT_GE(g_registered, 0xC000u);
  EXPECT_EQ(RegisterWindowMessageW(u"oratelTESTmessage"), g_registered);

  // Idle updates of the children: 7 follows its handler, 9 has none and is
  // disabled, 8 has none either.
  parent.UpdateDialogControls(&parent, TRUE);
  CString text;
  EXPECT_TRUE(plain7.IsWindowEnabled());
  plain7.GetWindowText(text);
  EXPECT_EQ(text, u"sedem");
  EXPECT_FALSE(plain9.IsWindowEnabled());
  parent.enableSeven = FALSE;
  // Run again with the flag turned over, to show that the handler is asked on each update and its
  // first answer is not kept.
  parent.UpdateDialogControls(&parent, TRUE);
  EXPECT_FALSE(plain7.IsWindowEnabled());
  plain7.GetWindowText(text);
  EXPECT_EQ(text, u"ne");
  // Without bDisableIfNoHndler a control without a handler keeps its state.
  plain9.EnableWindow(TRUE);
  parent.UpdateDialogControls(&parent, FALSE);
  EXPECT_TRUE(plain9.IsWindowEnabled());
}

// ---- subclassing and the default procedure ---------------------------------------------------

LRESULT OldProc(HWND h, UINT m, WPARAM w, LPARAM l) {
  // The answer 11 cannot come from DefWindowProcW, which returns 0 for a message in this range, so
  // it proves that this procedure ran.
  if (m == WM_USER + 5) {
    g_log.push_back("old procedure");
    return 11;
  }
  return DefWindowProcW(h, m, w, l);
}

// OnSix answers by itself, while OnFive logs and then hands the message on through Default, which
// reaches the procedure the window had before and returns its result.
class Sub : public CWnd {
 public:
  bool pre = false;
  void PreSubclassWindow() override { pre = true; }
  LRESULT OnSix(WPARAM, LPARAM) {
    g_log.push_back("object");
    return 6;
  }
  LRESULT OnFive(WPARAM, LPARAM) {
    g_log.push_back("object first");
    return Default();
  }
  DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(Sub, CWnd)
ON_MESSAGE(WM_USER + 6, OnSix)
ON_MESSAGE(WM_USER + 5, OnFive)
END_MESSAGE_MAP()

TEST_F(Windows, ASubclassedWindowLeavesWhatItDoesNotHandleToItsOldProcedure) {
  WNDCLASSW wc{};
  wc.lpfnWndProc = OldProc;
  wc.lpszClassName = u"OratelMfcOld";
  RegisterClassW(&wc);
  // Made with the plain call, so no object belongs to it yet: the permanent map has none, and
  // FromHandle supplies a temporary one.
  HWND h = CreateWindowExW(0, u"OratelMfcOld", u"", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, nullptr, nullptr,
                           nullptr, nullptr);
  ASSERT_NE(h, nullptr);
  EXPECT_EQ(CWnd::FromHandlePermanent(h), nullptr);
  CWnd *temporary = CWnd::FromHandle(h);
  EXPECT_EQ(temporary->m_hWnd, h);
  {
    Sub s;
    ASSERT_TRUE(s.SubclassWindow(h));
    EXPECT_TRUE(s.pre);
    EXPECT_FALSE(Sub().SubclassWindow(h));  // one object a window
    // After subclassing, FromHandle finds the permanent object instead of making a temporary one.
    EXPECT_EQ(CWnd::FromHandle(h), &s);
    g_log.clear();
    EXPECT_EQ(SendMessageW(h, WM_USER + 6, 0, 0), 6);
    EXPECT_EQ(SendMessageW(h, WM_USER + 5, 0, 0), 11);
    // WM_USER + 6 stops at the object, whereas WM_USER + 5 passes through the object first and the
    // old procedure second.
    EXPECT_EQ(g_log, (std::vector<std::string>{"object", "object first", "old procedure"}));
    // Detached before s goes out of scope, because the window is still needed below and must not
    // end with the object.
    EXPECT_EQ(s.UnsubclassWindow(), h);
  }
  g_log.clear();
  // With the object gone nobody handles WM_USER + 6, so the default answer 0 comes back, while the
  // old procedure still answers the other message.
  EXPECT_EQ(SendMessageW(h, WM_USER + 6, 0, 0), 0);
  EXPECT_EQ(SendMessageW(h, WM_USER + 5, 0, 0), 11);
  DestroyWindow(h);
}

// ---- dynamic creation ----------------------------------------------------------------------

class CObrazTest : public CWnd {
  DECLARE_DYNCREATE(CObrazTest)
 public:
  // Reading 17 after CreateObject shows that the real constructor ran.
  int value = 17;
};
IMPLEMENT_DYNCREATE(CObrazTest, CWnd)

class CJustDynamic : public CCmdTarget {
  DECLARE_DYNAMIC(CJustDynamic)
};
IMPLEMENT_DYNAMIC(CJustDynamic, CCmdTarget)

TEST(RuntimeClass, DynamicCreationMakesAnObjectOfTheRightClass) {
  const CRuntimeClass *cls = RUNTIME_CLASS(CObrazTest);
  EXPECT_STREQ(cls->m_lpszClassName, "CObrazTest");
  // The caller owns the new object; it is deleted below through the CObject pointer.
  CObject *o = cls->CreateObject();
  ASSERT_NE(o, nullptr);
  // Compared by address, as a class has one CRuntimeClass object.
  EXPECT_EQ(o->GetRuntimeClass(), cls);
  EXPECT_TRUE(o->IsKindOf(RUNTIME_CLASS(CWnd)));
  EXPECT_TRUE(o->IsKindOf(RUNTIME_CLASS(CCmdTarget)));
  EXPECT_TRUE(o->IsKindOf(RUNTIME_CLASS(CObject)));
  EXPECT_FALSE(o->IsKindOf(RUNTIME_CLASS(CWinApp)));
  EXPECT_EQ(static_cast<CObrazTest *>(o)->value, 17);
  delete o;
  // A class that is only dynamic cannot be made from its class.
  EXPECT_EQ(RUNTIME_CLASS(CJustDynamic)->CreateObject(), nullptr);
  // Made directly, it still knows its class and its bases; only creation through the class needs
  // the DYNCREATE macros.
  CJustDynamic plain;
  EXPECT_EQ(plain.GetRuntimeClass(), RUNTIME_CLASS(CJustDynamic));
  EXPECT_TRUE(plain.IsKindOf(RUNTIME_CLASS(CCmdTarget)));
  // Derivation is followed from a class towards its bases, so the question asked the other way
  // round is false.
  EXPECT_FALSE(RUNTIME_CLASS(CCmdTarget)->IsDerivedFrom(RUNTIME_CLASS(CJustDynamic)));
}

}  // namespace
