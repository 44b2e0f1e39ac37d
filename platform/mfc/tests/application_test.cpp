// The application: idle counts, pre-translation of keys, its start and
// its message boxes.
#include <QKeyEvent>
#include <QTimer>
#include <string>
#include <vector>

#include "platform/mfc/tests/mfc_fixture.h"
#include "platform/module.h"
#include "platform/msgbox.h"
#include "platform/resources.h"
#include "platform/ui/input.h"

using namespace mfc_test;

namespace {

// ---- idle ----------------------------------------------------------------------------------

// Each idle time runs to its limit; when it ends, the next one is started
// by messages posted to the main window (after a timer that only wakes the
// loop, which must not start one), and the last one ends the loop.
class IdleApp : public CWinApp {
 public:
  std::vector<LONG> log;
  std::vector<LONG> limits;
  std::vector<int> bursts;  // messages that start the next idle time
  size_t run = 0;
  BOOL OnIdle(LONG count) override {
    log.push_back(count);
    if (count < limits[run]) return TRUE;
    log.push_back(-1);  // the end of an idle time
    if (++run == limits.size()) {
      PostQuitMessage(5);
      return FALSE;
    }
    HWND main = m_pMainWnd->m_hWnd;
    int n = bursts[run - 1];
    QTimer::singleShot(5, [] {});
    QTimer::singleShot(40, [main, n] {
      for (int i = 0; i < n; ++i) PostMessageW(main, WM_USER + 1, 0, 0);
    });
    return FALSE;
  }
};

class Idle : public AppTest<IdleApp> {};

TEST_F(Idle, CountsRunToFalseAndStartAgainAfterAMessage) {
  struct Case {
    std::vector<LONG> limits;
    std::vector<int> bursts;
  };
  const Case cases[] = {
      {{0}, {}},
      {{3, 1, 2}, {1, 1}},
      {{2, 4}, {3}},
  };
  for (const Case &c : cases) {
    CWnd frame;
    ASSERT_TRUE(MakeFrame(frame));
    app_.m_pMainWnd = &frame;
    app_.log.clear();
    app_.run = 0;
    app_.limits = c.limits;
    app_.bursts = c.bursts;
    EXPECT_EQ(app_.Run(), 5);
    std::vector<LONG> expected;
    for (LONG limit : c.limits) {
      for (LONG i = 0; i <= limit; ++i) expected.push_back(i);
      expected.push_back(-1);
    }
    EXPECT_EQ(app_.log, expected) << c.limits.size() << " idle times";
    app_.m_pMainWnd = nullptr;
    frame.DestroyWindow();
  }
}

// The framework's own idle work: the main window and its children hear of
// the idle update once, at count 0, and the default ends at count 1.
class UpdateLog : public CWnd {
 public:
  int updates = 0;
  LRESULT OnIdleUpdate(WPARAM, LPARAM) {
    ++updates;
    return 0;
  }
  DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(UpdateLog, CWnd)
ON_MESSAGE(WM_IDLEUPDATECMDUI, OnIdleUpdate)
END_MESSAGE_MAP()

class CountingApp : public CWinApp {
 public:
  std::vector<std::pair<LONG, BOOL>> log;
  BOOL OnIdle(LONG count) override {
    BOOL more = CWinApp::OnIdle(count);
    log.emplace_back(count, more);
    if (!more) PostQuitMessage(0);
    return more;
  }
};

class FrameworkIdle : public AppTest<CountingApp> {};

TEST_F(FrameworkIdle, UpdatesTheMainWindowAndItsChildrenAtCountZero) {
  UpdateLog frame, child;
  ASSERT_TRUE(MakeFrame(frame));
  ASSERT_TRUE(child.Create(nullptr, u"", WS_VISIBLE, CRect(0, 0, 50, 20), &frame, 7));
  app_.m_pMainWnd = &frame;
  app_.Run();
  EXPECT_EQ(app_.log, (std::vector<std::pair<LONG, BOOL>>{{0, TRUE}, {1, FALSE}}));
  EXPECT_EQ(frame.updates, 1);
  EXPECT_EQ(child.updates, 1);
  app_.m_pMainWnd = nullptr;
}

// ---- pre-translation -----------------------------------------------------------------------

std::vector<std::string> g_trace;

class KeyApp : public CWinApp {
 public:
  UINT swallow = 0;  // a virtual key the application takes
  BOOL PreTranslateMessage(MSG *m) override {
    if (m->message == WM_KEYDOWN || m->message == WM_SYSKEYDOWN) {
      g_trace.push_back("app");
      if (m->wParam == swallow) return TRUE;
    }
    return CWinApp::PreTranslateMessage(m);
  }
};

class Tracing : public CWnd {
 public:
  explicit Tracing(const char *name) : name_(name) {}
  BOOL PreTranslateMessage(MSG *m) override {
    if (m->message == WM_KEYDOWN || m->message == WM_SYSKEYDOWN) g_trace.push_back(name_ + ".pre");
    return FALSE;
  }
  void OnKeyDown(UINT, UINT, UINT) { g_trace.push_back(name_ + ".keydown"); }
  void OnSysKeyDown(UINT, UINT, UINT) { g_trace.push_back(name_ + ".syskeydown"); }
  std::string name_;
  DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(Tracing, CWnd)
ON_WM_KEYDOWN()
ON_WM_SYSKEYDOWN()
END_MESSAGE_MAP()

class PreTranslate : public AppTest<KeyApp> {};

void Press(HWND focus, int qtKey, quint32 keysym, Qt::KeyboardModifiers mods = Qt::NoModifier) {
  QKeyEvent down(QEvent::KeyPress, qtKey, mods, 0, keysym, 0);
  QCoreApplication::sendEvent(static_cast<QObject *>(focus), &down);
  QKeyEvent up(QEvent::KeyRelease, qtKey, mods, 0, keysym, 0);
  QCoreApplication::sendEvent(static_cast<QObject *>(focus), &up);
}

TEST_F(PreTranslate, TheApplicationSeesKeysBeforeTheFocusedControlAndMayTakeThem) {
  Tracing frame("frame"), edit("edit");
  ASSERT_TRUE(MakeFrame(frame));
  ASSERT_TRUE(edit.Create(nullptr, u"", WS_VISIBLE, CRect(10, 10, 110, 30), &frame, 5));
  app_.m_pMainWnd = &frame;
  edit.SetFocus();
  struct Case {
    const char *name;
    int qtKey;
    quint32 keysym;
    Qt::KeyboardModifiers mods;
    UINT swallow;
    std::vector<std::string> trace;
  };
  const std::vector<std::string> keydown = {"app", "edit.pre", "frame.pre", "edit.keydown"};
  const std::vector<std::string> syskeydown = {"app", "edit.pre", "frame.pre", "edit.syskeydown"};
  const Case cases[] = {
      {"a", Qt::Key_A, 0x61, Qt::NoModifier, 0, keydown},
      {"F10", Qt::Key_F10, 0xffc7, Qt::NoModifier, 0, syskeydown},
      {"a taken", Qt::Key_A, 0x61, Qt::NoModifier, 'A', {"app"}},
      {"F10 taken", Qt::Key_F10, 0xffc7, Qt::NoModifier, VK_F10, {"app"}},
      {"b while a is taken", Qt::Key_B, 0x62, Qt::NoModifier, 'A', keydown},
  };
  for (const Case &c : cases) {
    app_.swallow = c.swallow;
    g_trace.clear();
    Press(edit.m_hWnd, c.qtKey, c.keysym, c.mods);
    EXPECT_EQ(g_trace, c.trace) << c.name;
  }
  // A window outside the main window (a modeless dialog): its own chain,
  // then the main window for its accelerators.
  app_.swallow = 0;
  Tracing modeless("modeless");
  ASSERT_TRUE(MakeFrame(modeless));
  modeless.SetFocus();
  g_trace.clear();
  Press(modeless.m_hWnd, Qt::Key_A, 0x61);
  EXPECT_EQ(g_trace, (std::vector<std::string>{"app", "modeless.pre", "frame.pre", "modeless.keydown"}));
  app_.m_pMainWnd = nullptr;
}

// ---- start and message boxes ---------------------------------------------------------------

std::u16string g_caption, g_text;
UINT g_style = 0;
int Answer(const WCHAR *text, const WCHAR *caption, UINT style) {
  g_text = text;
  g_caption = caption;
  g_style = style;
  return IDYES;
}

class Start : public AppTest<CWinApp> {};

TEST_F(Start, WithoutAMainWindowTheLoopEndsAtOnce) { EXPECT_EQ(app_.Run(), 0); }

TEST_F(Start, TheTitleComesFromTheResourcesAndBoxesCarryIt) {
  EXPECT_EQ(AfxGetApp(), &app_);
  EXPECT_EQ(std::u16string(app_.m_pszAppName), u"Bralnik");
  EXPECT_EQ(AfxGetResourceHandle(), nullptr);  // the program's own resources
  CString s;
  EXPECT_TRUE(s.LoadString(101));
  EXPECT_EQ(s, u"Tavelo\\Oratel");

  MessageBoxHook previous = SetMessageBoxHook(Answer);
  struct Case {
    UINT type;
    UINT style;
  };
  // Boxes that name no icon get the framework's: a warning for OK, a
  // question for Yes/No; one that names its own keeps it.
  const Case cases[] = {
      {MB_OK, 0x30}, {MB_YESNO, MB_YESNO | 0x20}, {MB_YESNO | MB_ICONERROR, MB_YESNO | 0x10}};
  for (const Case &c : cases) {
    EXPECT_EQ(AfxMessageBox(u"Besedilo", c.type), IDYES);
    EXPECT_EQ(g_caption, u"Bralnik");
    EXPECT_EQ(g_text, u"Besedilo");
    EXPECT_EQ(g_style, c.style) << c.type;
  }
  EXPECT_EQ(AfxMessageBox(101, MB_OK), IDYES);
  EXPECT_EQ(g_text, u"Tavelo\\Oratel");
  SetMessageBoxHook(previous);
}

// A UI-language module made the resource module before the start gives
// the title and the strings.
TEST(ResourceModule, StringsAndTheTitleComeFromTheModuleInUse) {
  std::u16string path;
  for (const char *p = TEST_TJV_PATH; *p; ++p) path += static_cast<char16_t>(*p);
  HMODULE module = LoadLibraryExW(path.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
  ASSERT_NE(module, nullptr) << GetLastError();
  AfxSetResourceHandle(module);
  {
    CWinApp app;
    WCHAR line[1] = {0};
    ASSERT_TRUE(AfxWinInit(nullptr, nullptr, line, SW_SHOW));
    EXPECT_EQ(AfxGetResourceHandle(), module);
    EXPECT_EQ(AfxGetInstanceHandle(), nullptr);
    EXPECT_EQ(std::u16string(app.m_pszAppName), u"Bralnik (modul)");
    EXPECT_EQ(CString(MAKEINTRESOURCEW(101)), u"Iz modula");
    AfxWinTerm();
  }
  AfxSetResourceHandle(nullptr);
  EXPECT_EQ(CString(MAKEINTRESOURCEW(101)), u"Tavelo\\Oratel");
  FreeLibrary(module);
}

TEST(PropertyPageFont, TheFaceIsCutToThirtyOneCharacters) {
  AfxSetPropPageFont(u"A face name far longer than thirty-one characters", 9);
  AFX_PROPPAGEFONTINFO &info = AfxGetPropPageFontInfo();
  ASSERT_NE(info.m_pszFaceName, nullptr);
  EXPECT_EQ(std::u16string(info.m_pszFaceName), u"A face name far longer than thi");
  EXPECT_EQ(info.m_wSize, 9);
  AfxSetPropPageFont(nullptr, 0);
  EXPECT_EQ(AfxGetPropPageFontInfo().m_pszFaceName, nullptr);
}

}  // namespace
