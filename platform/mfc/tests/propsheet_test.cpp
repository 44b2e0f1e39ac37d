// Property sheets of the framework: which pages Apply, OK and Cancel reach,
// and the Apply button that follows the pages' changes, driven by the
// mouse and the keys.
#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/mfc/tests/mfc_fixture.h"

using namespace mfc_test;

namespace {

class Sheets : public AppTest<CWinApp> {};

// Page's overrides append here in call order. The test empties it at the start of a case and again
// after the mouse click on Apply, so at the end it holds only what the closing key caused.
std::vector<std::string> g_calls;

class Page : public CPropertyPage {
 public:
  Page(UINT id, const char *name) : CPropertyPage(id), name_(name) {}
  // The name is logged before the base is called, and the expected lists rely on that: "glas ok"
  // follows "glas apply" before the second page is asked.
  BOOL OnApply() override {
    g_calls.push_back(name_ + " apply");
    return CPropertyPage::OnApply();
  }
  void OnOK() override { g_calls.push_back(name_ + " ok"); }
  void OnCancel() override { g_calls.push_back(name_ + " cancel"); }
  void OnChanged() { SetModified(TRUE); }
  DECLARE_MESSAGE_MAP()

 private:
  std::string name_;
};
BEGIN_MESSAGE_MAP(Page, CPropertyPage)
ON_BN_CLICKED(10, OnChanged)
END_MESSAGE_MAP()

void Key(int qtKey, Qt::KeyboardModifiers mods = Qt::NoModifier) {
  // Both events go straight to the focused widget through sendEvent, so their effects are complete
  // when Key returns.
  QWidget *target = QApplication::focusWidget();
  if (!target) return;
  QKeyEvent press(QEvent::KeyPress, qtKey, mods);
  QApplication::sendEvent(target, &press);
  // The press may have closed the sheet or moved the focus, so the release looks the focus up anew
  // instead of using target.
  if (!QApplication::focusWidget()) return;
  QKeyEvent release(QEvent::KeyRelease, qtKey, mods);
  QApplication::sendEvent(QApplication::focusWidget(), &release);
}

void Click(HWND h) {
  // The point is in the widget's own coordinates, near its top left corner, so a button needs only
  // a few pixels to be hit.
  QPointF at(4, 4);
  QMouseEvent press(QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(static_cast<QWidget *>(h), &press);
  QMouseEvent release(QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(static_cast<QWidget *>(h), &release);
}

// Polls every 5 ms until the window is visible, then runs step once from inside whatever loop is
// running. The window is held by reference and has to outlive the wait.
void WhenShown(CWnd &w, std::function<void()> step) {
  auto *timer = new QTimer;
  QObject::connect(timer, &QTimer::timeout, [timer, &w, step] {
    if (!w.m_hWnd || !IsWindowVisible(w.m_hWnd)) return;
    // Stopped before step runs, so a nested loop inside step cannot start it a second time. The
    // timer is executing its own signal here, hence deleteLater rather than delete.
    timer->stop();
    timer->deleteLater();
    step();
  });
  timer->start(5);
}

using Calls = std::vector<std::string>;

TEST_F(Sheets, ApplyOkAndCancelReachThePagesThatWereMadeAndApplyFollowsTheChanges) {
  struct Case {
    const char *name;
    int key;
    INT_PTR result;
    Calls last;
  };
  // OK applies again although Apply has just run and nothing has changed since. The page "zvok" is
  // in neither list because it is never shown.
  const Case cases[] = {
      {"OK", Qt::Key_Return, IDOK, {"glas apply", "glas ok", "besedilo apply", "besedilo ok"}},
      {"Cancel", Qt::Key_Escape, IDCANCEL, {"glas cancel", "besedilo cancel"}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    g_calls.clear();
    Page voice(300, "glas"), text(301, "besedilo"), sound(302, "zvok");
    CPropertySheet sheet(u"Nastavitve");
    sheet.AddPage(&voice);
    sheet.AddPage(&text);
    sheet.AddPage(&sound);
    std::vector<std::string> seen;
    Calls afterApply;
    // Armed before DoModal, which does not return until the sheet closes; the steps run inside its
    // loop.
    WhenShown(sheet, [&] {
      HWND apply = ::GetDlgItem(sheet.m_hWnd, IDC_APPLYNOW);
      auto state = [&](const char *what) {
        seen.push_back(std::string(what) + (IsWindowEnabled(apply) ? " on" : " off"));
      };
      state("start");
      Click(::GetDlgItem(voice.m_hWnd, 10));
      state("first changed");
      // To the second page: the arrow key on the focused tabs.
      ::SetFocus(reinterpret_cast<HWND>(sheet.SendMessage(PSM_GETTABCONTROL)));
      Key(Qt::Key_Right);
      if (!text.m_hWnd) {
        // ADD_FAILURE does not stop the test, so the posted IDCANCEL is what lets DoModal return.
        ADD_FAILURE() << "the second page did not show";
        sheet.PostMessage(WM_COMMAND, IDCANCEL);
        return;
      }
      Click(::GetDlgItem(text.m_hWnd, 10));
      // The first page is still modified, so Apply has to stay on; it goes off only when the last
      // modified page is cleared.
      text.SetModified(FALSE);
      state("second unchanged");
      voice.SetModified(FALSE);
      state("first unchanged");
      // Both pages are clean by now, so one is changed again to enable Apply for the click.
      Click(::GetDlgItem(voice.m_hWnd, 10));
      Click(apply);
      afterApply = g_calls;
      g_calls.clear();
      state("applied");
      ::SetFocus(::GetDlgItem(text.m_hWnd, 10));
      Key(c.key);
    });
    EXPECT_EQ(sheet.DoModal(), c.result);
    EXPECT_EQ(seen, (std::vector<std::string>{"start off", "first changed on", "second unchanged on",
                                              "first unchanged off", "applied off"}));
    EXPECT_EQ(afterApply, (Calls{"glas apply", "glas ok", "besedilo apply", "besedilo ok"}));
    EXPECT_EQ(g_calls, c.last);
    EXPECT_EQ(sound.m_hWnd, nullptr);
    EXPECT_EQ(sheet.m_hWnd, nullptr);
  }
}

TEST_F(Sheets, PagesTakeTheThreadsPropertyPageFont) {
  // The point size reaches the pages' layout; the face does not show, as
  // the layer gives pages the sheet's face.
  auto sheetSize = [](const WCHAR *face, WORD points) {
    // The font is set before the sheet is created, since the size is measured from the finished
    // window.
    AfxSetPropPageFont(face, points);
    Page voice(300, "glas"), text(301, "besedilo");
    CPropertySheet sheet(u"Nastavitve");
    sheet.AddPage(&voice);
    sheet.AddPage(&text);
    EXPECT_TRUE(sheet.Create());
    CRect r;
    sheet.GetWindowRect(&r);
    sheet.DestroyWindow();
    return r.Size();
  };
  CSize plain = sheetSize(nullptr, 0);
  CSize big = sheetSize(u"DejaVu Sans", 16);
  CSize same = sheetSize(u"DejaVu Sans", 8);
  // The setting belongs to the thread and would otherwise carry over into later tests.
  AfxSetPropPageFont(nullptr, 0);
  EXPECT_GT(big.cx, plain.cx * 3 / 2);
  EXPECT_GT(big.cy, plain.cy);
  EXPECT_EQ(same.cx, plain.cx) << "the templates' own size";
}

}  // namespace
