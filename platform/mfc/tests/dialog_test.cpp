// Dialogs of the framework: the exchange of values with the controls in
// both directions, driven by the keys and the mouse in a modal dialog.
#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>
#include <string>

#include "platform/mfc/tests/mfc_fixture.h"

using namespace mfc_test;

namespace {

// Checks that dialog members and control states follow each other in both directions. Values lists
// its exchanges once in DoDataExchange, and the CDataExchange passed in decides the direction.
// DoModal blocks, so the first test arranges a timer callback through WhenShown beforehand; the
// callback inspects the controls, sends input and closes the dialog, and the members are compared
// after DoModal returns. The second test creates the same dialog modeless and calls UpdateData
// itself.
class Dialogs : public AppTest<CWinApp> {};

constexpr UINT kValues = 200;

class Values : public CDialog {
 public:
  Values() : CDialog(kValues) {}
  int loud = 0, voice = 0, alone = 0;
  CString name;
  CWnd edit;
  int kicks = 0;
  void DoDataExchange(CDataExchange *pDX) override {
    DDX_Check(pDX, 10, loud);
    // The id names the first button of a group and the value is an index within it: voice 1 checks
    // button 21, and -1 stands for no button.
    DDX_Radio(pDX, 20, voice);
    DDX_Radio(pDX, 40, alone);
    DDX_Text(pDX, 30, name);
    DDX_Control(pDX, 30, edit);
  }
  LRESULT OnKickIdle(WPARAM, LPARAM count) {
    ++kicks;
    // Counts 0 and 1 return nonzero and ask for another call; count 2 returns 0 and ends the
    // round.
    return count < 2;  // three calls each time the queue empties
  }
  DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(Values, CDialog)
ON_MESSAGE(WM_KICKIDLE, OnKickIdle)
END_MESSAGE_MAP()

QWidget *W(HWND h) { return static_cast<QWidget *>(h); }

void Key(int qtKey, Qt::KeyboardModifiers mods = Qt::NoModifier, const QString &text = {}) {
  QWidget *target = QApplication::focusWidget();
  if (!target) return;
  QKeyEvent press(QEvent::KeyPress, qtKey, mods, text);
  QApplication::sendEvent(target, &press);
  // The press may have closed the dialog, as Enter and Escape do, so the focus is looked up again
  // before the release instead of reusing target.
  if (!QApplication::focusWidget()) return;
  QKeyEvent release(QEvent::KeyRelease, qtKey, mods, text);
  QApplication::sendEvent(QApplication::focusWidget(), &release);
}

void Click(HWND h) {
  QPointF at(4, 4);
  QMouseEvent press(QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(W(h), &press);
  QMouseEvent release(QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(W(h), &release);
}

bool Checked(const CDialog &d, int id) {
  // Asks the control itself, so the answer is what the dialog shows and not what the member holds.
  return SendMessageW(::GetDlgItem(d.m_hWnd, id), BM_GETCHECK, 0, 0) == static_cast<LRESULT>(BST_CHECKED);
}

// Runs the step once the modal dialog shows and has idled (or a second
// has passed).
void WhenShown(Values &d, std::function<void()> step) {
  auto *timer = new QTimer;
  auto ticks = std::make_shared<int>(0);
  // The dialog is captured by reference and must outlive the timer. The step is copied, and the
  // tick count sits behind a shared pointer because the lambda cannot change its own captures.
  QObject::connect(timer, &QTimer::timeout, [timer, &d, step, ticks] {
    if (!d.m_hWnd || !IsWindowVisible(d.m_hWnd)) return;
    // Ticks are counted only while the dialog is visible and has idled fewer than three times; 200
    // of them at 5 ms make the second.
    if (d.kicks < 3 && ++*ticks < 200) return;
    // Stopped before the step runs, so that events handled inside the step cannot start it again.
    timer->stop();
    timer->deleteLater();
    step();
  });
  timer->start(5);
}

TEST_F(Dialogs, TheControlsShowTheMembersAndOkTakesWhatTheUserChanged) {
  struct Case {
    const char *name;
    int key;  // Enter takes the values, Escape leaves them
    INT_PTR result;
    int loud, voice;
    const char16_t *text;
  };
  const Case cases[] = {
      {"OK", Qt::Key_Return, IDOK, 0, 2, u"Maribor"},
      {"Cancel", Qt::Key_Escape, IDCANCEL, 1, 1, u"Ljubljana"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    Values d;
    d.loud = 1;
    d.voice = 1;
    d.name = u"Ljubljana";
    // Filled in while DoModal is still running and checked after it, once the dialog is gone.
    bool shownRight = false;
    WhenShown(d, [&] {
      shownRight = Checked(d, 10) && !Checked(d, 20) && Checked(d, 21) && !Checked(d, 22);
      CString now;
      d.edit.GetWindowText(now);
      shownRight = shownRight && now == CString(u"Ljubljana") && d.edit.m_hWnd == ::GetDlgItem(d.m_hWnd, 30);
      Click(::GetDlgItem(d.m_hWnd, 10));
      Click(::GetDlgItem(d.m_hWnd, 22));
      ::SetFocus(::GetDlgItem(d.m_hWnd, 30));
      Key(Qt::Key_End, Qt::NoModifier, QString());
      // "Ljubljana" has nine letters, so nine Backspaces from the end empty the field.
      for (int i = 0; i < 9; ++i) Key(Qt::Key_Backspace, Qt::NoModifier, "\b");
      // The key code ignores case while the text keeps it: 'M' | 0x20 is 'm', twelve past 'a',
      // which gives Key_M with the text "M".
      for (char ch : std::string("Maribor"))
        Key(Qt::Key_A + (ch | 0x20) - 'a', Qt::NoModifier, QString(QChar(ch)));
      // Both cases make the same changes and differ only in this key, so after Escape the old
      // members show that the edits were dropped.
      Key(c.key);
    });
    EXPECT_EQ(d.DoModal(), c.result);
    EXPECT_TRUE(shownRight);
    EXPECT_EQ(d.loud, c.loud);
    EXPECT_EQ(d.voice, c.voice);
    EXPECT_EQ(d.name, CString(c.text));
    EXPECT_EQ(d.m_hWnd, nullptr);
    EXPECT_GE(d.kicks, 3) << "the modal loop idles the dialog";
  }
}

TEST_F(Dialogs, ARadioValueChecksItsButtonOfTheGroupOnly) {
  Values d;
  ASSERT_TRUE(d.Create(kValues));
  d.alone = 0;
  struct Case {
    int value;
    bool first, second, third;
  };
  // The order matters: 3 and -2 lie outside the group of three, and coming after 2 they also show
  // that an earlier check is cleared.
  const Case cases[] = {{-1, false, false, false},
                        {0, true, false, false},
                        {2, false, false, true},
                        {3, false, false, false},
                        {-2, false, false, false}};
  for (const Case &c : cases) {
    SCOPED_TRACE(c.value);
    d.voice = c.value;
    ASSERT_TRUE(d.UpdateData(FALSE));
    EXPECT_EQ(Checked(d, 20), c.first);
    EXPECT_EQ(Checked(d, 21), c.second);
    EXPECT_EQ(Checked(d, 22), c.third);
    EXPECT_TRUE(Checked(d, 40)) << "the next group is its own";
    ASSERT_TRUE(d.UpdateData(TRUE));
    // A value outside the group does not survive the round trip: 3 checks no button, and no button
    // reads back as -1.
    EXPECT_EQ(d.voice, c.first ? 0 : c.third ? 2 : -1);
    EXPECT_EQ(d.alone, 0);
  }
  EXPECT_TRUE(d.DestroyWindow());
}

}  // namespace
