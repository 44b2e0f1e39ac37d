// The control classes in a dialog, used with the keys and the mouse: an
// owner-drawn button draws through DrawItem, the combo box, check list box
// and slider tell their parent what the user changed.
#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>
#include <string>
#include <vector>

#include "platform/mfc/tests/mfc_fixture.h"

using namespace mfc_test;

namespace {

// Sends Qt key and mouse events to the controls of one modeless dialog, then checks both what the
// dialog was told and what the control classes read back. Panel binds its members to the controls
// in DoDataExchange, fills them in OnInitDialog, and its message map turns notifications into
// strings in heard. That vector is compared as a whole, so the button, combo, list and slider
// steps must run in the order of the expected strings. The edit and tooltip checks follow on the
// same dialog.
class Controls : public AppTest<CWinApp> {};

class Swatch : public CButton {
 public:
  int drawn = 0;
  void DrawItem(DRAWITEMSTRUCT *d) override {
    // A system colour index plus one may be passed in place of a brush handle, so nothing is
    // created or freed here.
    ++drawn;
    ::FillRect(d->hDC, &d->rcItem, reinterpret_cast<HBRUSH>(static_cast<uintptr_t>(COLOR_WINDOW + 1)));
  }
};

class Panel : public CDialog {
 public:
  Panel() : CDialog(400) {}
  Swatch swatch;
  CComboBox combo;
  CCheckListBox list;
  CSliderCtrl slider;
  CEdit edit;
  std::vector<std::string> heard;
  void DoDataExchange(CDataExchange *pDX) override {
    DDX_Control(pDX, 10, swatch);
    DDX_Control(pDX, 11, combo);
    DDX_Control(pDX, 12, list);
    DDX_Control(pDX, 13, slider);
    DDX_Control(pDX, 14, edit);
  }
  BOOL OnInitDialog() override {
    // The base call comes first because it runs the exchange that attaches the members; the calls
    // below need controls behind them.
    CDialog::OnInitDialog();
    for (const WCHAR *s : {u"Počasi", u"Običajno", u"Hitro"}) combo.AddString(s);
    combo.SetCurSel(0);
    for (const WCHAR *s : {u"Števila", u"Kratice"}) list.AddString(s);
    slider.SetRange(0, 10);
    // Starting at 3, away from both ends of 0 to 10, leaves room for one Right key to move it to
    // 4.
    slider.SetPos(3);
    return TRUE;
  }
  void OnClicked() { heard.push_back("clicked"); }
  void OnSelChange() { heard.push_back("selchange " + std::to_string(combo.GetCurSel())); }
  // The handler gets no row, so it asks for the current one. The number recorded is the check
  // state, not the row.
  void OnCheckChange() { heard.push_back("check " + std::to_string(list.GetCheck(list.GetCurSel()))); }
  void OnHScroll(UINT code, UINT, CScrollBar *bar) {
    // Scroll messages of other bars are told apart by handle. The closing TB_ENDTRACK is dropped
    // so that one key press leaves one entry: code 1 and position 4 give "slider 1 4".
    if (bar && bar->m_hWnd == slider.m_hWnd && code != TB_ENDTRACK)
      heard.push_back("slider " + std::to_string(code) + " " + std::to_string(slider.GetPos()));
  }
  DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(Panel, CDialog)
ON_BN_CLICKED(10, OnClicked)
ON_CBN_SELCHANGE(11, OnSelChange)
ON_CONTROL(CLBN_CHKCHANGE, 12, OnCheckChange)
ON_WM_HSCROLL()
END_MESSAGE_MAP()

void Key(HWND to, int qtKey, const QString &text = {}) {
  ::SetFocus(to);
  QWidget *target = QApplication::focusWidget();
  // This assertion returns from Key only; the calling test records the failure and carries on.
  ASSERT_NE(target, nullptr);
  QKeyEvent press(QEvent::KeyPress, qtKey, Qt::NoModifier, text);
  QApplication::sendEvent(target, &press);
  QKeyEvent release(QEvent::KeyRelease, qtKey, Qt::NoModifier, text);
  QApplication::sendEvent(target, &release);
}

void Click(HWND h) {
  QPointF at(4, 4);
  QMouseEvent press(QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(static_cast<QWidget *>(h), &press);
  QMouseEvent release(QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(static_cast<QWidget *>(h), &release);
}

TEST_F(Controls, TheUsersChangesReachTheParentAndTheClassesReadThem) {
  Panel p;
  ASSERT_TRUE(p.Create(400));
  // The button is drawn from the event loop, so the test has to pump, for up to five seconds,
  // before it can count a DrawItem call.
  ASSERT_TRUE(PumpUntil([&] { return p.swatch.drawn > 0; }))
      << "an owner-drawn button draws through DrawItem";

  Click(p.swatch.m_hWnd);
  // OnInitDialog selected index 0, so one Down gives index 1 and the entry "selchange 1".
  Key(p.combo.m_hWnd, Qt::Key_Down);
  CString text;
  p.combo.GetLBText(p.combo.GetCurSel(), text);
  EXPECT_EQ(text, CString(u"Običajno"));
  EXPECT_EQ(p.combo.GetCount(), 3);

  // Space toggles the current row, so row 1 has to be selected first.
  p.list.SetCurSel(1);
  Key(p.list.m_hWnd, Qt::Key_Space, " ");
  EXPECT_EQ(p.list.GetCheck(1), 1);
  EXPECT_EQ(p.list.GetCheck(0), 0);
  p.list.GetText(0, text);
  EXPECT_EQ(text, CString(u"Števila"));

  Key(p.slider.m_hWnd, Qt::Key_Right);
  EXPECT_EQ(p.slider.GetPos(), 4);
  EXPECT_EQ(p.slider.GetRangeMax(), 10);
  Pump();
  EXPECT_EQ(p.heard, (std::vector<std::string>{"clicked", "selchange 1", "check 1", "slider 1 4"}));

  p.edit.SetWindowText(u"branje");
  // End puts the caret after the six letters, at 6, and Left moves it to 5. With nothing selected
  // both ends of the selection are equal.
  Key(p.edit.m_hWnd, Qt::Key_End);
  Key(p.edit.m_hWnd, Qt::Key_Left);
  int from = 0, to = 0;
  p.edit.GetSel(from, to);
  EXPECT_EQ(from, 5);
  EXPECT_EQ(to, 5);

  CToolTipCtrl tips;
  ASSERT_TRUE(tips.Create(&p));
  EXPECT_TRUE(tips.AddTool(&p.edit, u"Besedilo za branje"));
  CRect part(0, 0, 10, 10);
  // This tool is a rectangle within the dialog, told apart by the id 5, and counts separately from
  // the edit control's tool. Removing the latter leaves this one.
  EXPECT_TRUE(tips.AddTool(&p, u"Del okna", &part, 5));
  EXPECT_EQ(tips.GetToolCount(), 2);
  tips.DelTool(&p.edit);
  EXPECT_EQ(tips.GetToolCount(), 1);
  tips.DestroyWindow();
  EXPECT_TRUE(p.DestroyWindow());
}

}  // namespace
