// Task dialogs pressed through synthetic events, their failures, and what
// comctl32 reports of itself.
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>
#include <string>

#include "platform/msgbox.h"
#include "platform/resources.h"
#include "platform/ui/icons.h"
#include "platform/ui/taskdialog.h"
#include "platform/ui/tests/ui_fixture.h"

namespace {

using namespace ui_test;

using Action = std::function<void(QDialog *)>;

// Drives task dialogs from inside their own modal loop and checks the button, the tick and the
// error codes they report. TaskDialogIndirect blocks until the dialog closes, so each test first
// hands Drive a list of actions, and a timer runs them one per tick once the dialog is active. The
// last action has to close the dialog, or the call would not return. Buttons are found by the id
// stored as a property on each widget, so their labels do not matter. A final test covers the
// version and the functions that comctl32 reports.
QPushButton *ButtonWithId(QDialog *d, int id) {
  for (QPushButton *b : d->findChildren<QPushButton *>())
    if (b->property("oratelButtonId").toInt() == id) return b;
  return nullptr;
}

Action PressKey(Qt::Key key) {
  return [key](QDialog *d) {
    // Sent to the focused widget, as a real key press would be, or to the dialog when nothing has
    // the focus.
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : d, key);
  };
}
Action Click(int id) {
  return [id](QDialog *d) {
    QPushButton *b = ButtonWithId(d, id);
    ASSERT_NE(b, nullptr) << id;
    QTest::mouseClick(b, Qt::LeftButton);
  };
}
Action ToggleVerification() {
  return [](QDialog *d) {
    QCheckBox *box = d->findChild<QCheckBox *>();
    ASSERT_NE(box, nullptr);
    // Aims at the tick box near the left edge: a check box can be wider than its text, and a click
    // in the empty part does not toggle it.
    QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, QPoint(5, box->height() / 2));
  };
}

// Runs the actions on the task dialog once it shows, a tick apart.
void Drive(std::vector<Action> actions) {
  auto *timer = new QTimer;
  // The queue is shared because the lambda's captures are const, yet each tick takes an action out
  // of it.
  auto left = std::make_shared<std::vector<Action>>(std::move(actions));
  QObject::connect(timer, &QTimer::timeout, [timer, left] {
    auto *d = qobject_cast<QDialog *>(QApplication::activeModalWidget());
    // Two cases meet here: with no actions left the timer ends itself, and with no dialog showing
    // yet it keeps waiting.
    if (left->empty() || !d) {
      if (left->empty()) {
        timer->stop();
        timer->deleteLater();
      }
      return;
    }
    // Taken off the queue before it runs, so a tick that arrives during the action cannot run it
    // twice.
    Action a = left->front();
    left->erase(left->begin());
    a(d);
  });
  timer->start(10);
}

TASKDIALOG_BUTTON kYes{IDYES, u"&Da"}, kNo{IDNO, u"&Ne"}, kOk{IDOK, u"V redu"},
    kCancel{IDCANCEL, u"Prekliči"};

struct Case {
  const char *name;
  std::vector<TASKDIALOG_BUTTON> buttons;
  // 0 names no button, so the first one is the default; an id missing from the list, such as 99,
  // has the same effect.
  int defaultButton;
  UINT flags;
  bool verification;
  std::vector<Action> actions;
  // From here on the expected results: the id reported and the final state of the verification
  // box, which is FALSE when there is no such box.
  int button;
  BOOL checked;
};
void PrintTo(const Case &c, std::ostream *os) { *os << c.name; }

class TaskDialogs : public UiTest, public ::testing::WithParamInterface<Case> {};

TEST_P(TaskDialogs, PressedButtonAndVerificationAreReported) {
  const Case &c = GetParam();
  HWND parent = Make();
  TASKDIALOGCONFIG config{};
  config.cbSize = sizeof(config);
  config.hwndParent = parent;
  config.dwFlags = c.flags;
  config.pszWindowTitle = u"Bralnik";
  config.pszMainInstruction = u"Shranim spremembe?";
  config.pszContent = u"Besedilo je spremenjeno.";
  config.pszMainIcon = TD_WARNING_ICON;
  config.cButtons = static_cast<UINT>(c.buttons.size());
  // An empty vector's data() need not be null, so the case without buttons passes null explicitly.
  config.pButtons = c.buttons.empty() ? nullptr : c.buttons.data();
  config.nDefaultButton = c.defaultButton;
  if (c.verification) config.pszVerificationText = u"Tega ne sprašuj več";
  // Must come before the call below, which does not return until these actions have closed the
  // dialog.
  Drive(c.actions);
  // -1 is not an expected result, so the checks below also show that each output was written,
  // radio included, although the dialog has no radio buttons.
  int button = -1, radio = -1;
  BOOL checked = -1;
  ASSERT_EQ(TaskDialogIndirect(&config, &button, &radio, &checked), S_OK);
  EXPECT_EQ(button, c.button);
  EXPECT_EQ(checked, c.checked);
  EXPECT_EQ(radio, 0);
}

// In EscapeWithoutCancelIsIgnored the click on No follows a tick after Escape; had Escape closed
// the dialog, the result would not be IDNO. EscapeAllowedByTheFlag reports IDCANCEL although no
// button carries that id.
INSTANTIATE_TEST_SUITE_P(
    Table, TaskDialogs,
    ::testing::Values(
        Case{"EnterPressesTheFirstByDefault",
             {kYes, kNo},
             0,
             0,
             true,
             {PressKey(Qt::Key_Return)},
             IDYES,
             FALSE},
        Case{"EnterPressesTheDefault", {kYes, kNo}, IDNO, 0, false, {PressKey(Qt::Key_Return)}, IDNO, FALSE},
        Case{
            "AnUnknownDefaultIsTheFirst", {kNo, kYes}, 99, 0, false, {PressKey(Qt::Key_Return)}, IDNO, FALSE},
        Case{"TickedAndNo", {kYes, kNo}, 0, 0, true, {ToggleVerification(), Click(IDNO)}, IDNO, TRUE},
        Case{"TickedTwiceIsClear",
             {kYes, kNo},
             0,
             0,
             true,
             {ToggleVerification(), ToggleVerification(), Click(IDYES)},
             IDYES,
             FALSE},
        Case{"StartsTickedEscapeCancels",
             {kOk, kCancel},
             0,
             TDF_VERIFICATION_FLAG_CHECKED,
             true,
             {PressKey(Qt::Key_Escape)},
             IDCANCEL,
             TRUE},
        // Without Cancel and without the flag, Escape does nothing.
        Case{"EscapeWithoutCancelIsIgnored",
             {kYes, kNo},
             0,
             0,
             false,
             {PressKey(Qt::Key_Escape), Click(IDNO)},
             IDNO,
             FALSE},
        Case{"EscapeAllowedByTheFlag",
             {kYes, kNo},
             0,
             TDF_ALLOW_DIALOG_CANCELLATION,
             false,
             {PressKey(Qt::Key_Escape)},
             IDCANCEL,
             FALSE},
        Case{"NoButtonsGiveOk", {}, 0, 0, false, {PressKey(Qt::Key_Return)}, IDOK, FALSE}),
    [](const auto &info) { return std::string(info.param.name); });

class TaskDialog : public UiTest {};

TEST_F(TaskDialog, ShowsTextsAndButtonsGivenByNumberAndItsIcon) {
  HICON icon = LoadIconW(nullptr, IDI_QUESTION);
  // MAKEINTRESOURCEW puts a number in place of a string pointer, so this label and the main
  // instruction are looked up in the string resources; the texts expected at the end come from
  // there.
  TASKDIALOG_BUTTON buttons[] = {{IDYES, MAKEINTRESOURCEW(201)}, {IDNO, u"&Ne"}};
  TASKDIALOGCONFIG config{};
  config.cbSize = sizeof(config);
  // The flag makes hMainIcon the member that is read, instead of pszMainIcon.
  config.dwFlags = TDF_USE_HICON_MAIN;
  config.hMainIcon = icon;
  config.pszMainInstruction = MAKEINTRESOURCEW(200);
  config.pszContent = u"Vsebina";
  config.cButtons = 2;
  config.pButtons = buttons;
  QString instruction, yes;
  bool bold = false, iconShown = false;
  std::vector<int> order;
  // The first action only collects what the dialog shows, while its widgets still exist; the
  // second closes it. The locals captured by reference stay valid because the call below blocks
  // until then.
  Drive({[&](QDialog *d) {
           auto *label = d->findChild<QLabel *>("mainInstruction");
           if (label) {
             instruction = label->text();
             bold = label->font().bold() && label->font().pointSizeF() > d->font().pointSizeF();
           }
           // A label without a picture gives a null pixmap of width 0, so only one showing
           // something of the icon's width sets the flag.
           for (QLabel *l : d->findChildren<QLabel *>())
             iconShown |= l->pixmap(Qt::ReturnByValue).width() == GetSystemMetrics(SM_CXICON);
           if (QPushButton *b = ButtonWithId(d, IDYES)) yes = b->text();
           std::vector<std::pair<int, int>> byX;
           for (QPushButton *b : d->findChildren<QPushButton *>())
             byX.emplace_back(b->mapTo(d, QPoint()).x(), b->property("oratelButtonId").toInt());
           std::sort(byX.begin(), byX.end());
           for (auto &p : byX) order.push_back(p.second);
         },
         Click(IDNO)});
  int button = 0;
  // The radio and verification outputs are optional and are left null here.
  ASSERT_EQ(TaskDialogIndirect(&config, &button, nullptr, nullptr), S_OK);
  EXPECT_EQ(button, IDNO);
  EXPECT_EQ(instruction, QString::fromUtf16(u"Navodilo iz vira"));
  EXPECT_EQ(yes, QString::fromUtf16(u"&Da, iz vira"));
  EXPECT_TRUE(bold);
  EXPECT_TRUE(iconShown);
  EXPECT_EQ(order, (std::vector<int>{IDYES, IDNO}));
}

TEST_F(TaskDialog, AFailingCallReportsItAndLeavesTheOutputs) {
  TASKDIALOG_BUTTON ok{IDOK, u"V redu"};
  // Builds a valid configuration anew for each row, so a row differs from a working call only by
  // what its spoil function changes. The button it points to lives in the test's scope and
  // outlasts the copies.
  auto base = [&] {
    TASKDIALOGCONFIG c{};
    c.cbSize = sizeof(c);
    c.pszContent = u"x";
    c.cButtons = 1;
    c.pButtons = &ok;
    return c;
  };
  HWND gone = Make();
  DestroyWindow(gone);
  QCoreApplication::processEvents();
  // A malformed configuration gives E_INVALIDARG, while a failed lookup carries its Win32 code:
  // ERROR_INVALID_WINDOW_HANDLE, 1400, becomes 0x80070578.
  struct Failure {
    const char *name;
    std::function<void(TASKDIALOGCONFIG &)> spoil;
    HRESULT result;
  } failures[] = {
      {"size", [](TASKDIALOGCONFIG &c) { c.cbSize -= 4; }, E_INVALIDARG},
      {"buttons", [](TASKDIALOGCONFIG &c) { c.pButtons = nullptr; }, E_INVALIDARG},
      {"parent", [&](TASKDIALOGCONFIG &c) { c.hwndParent = gone; },
       HRESULT_FROM_WIN32(ERROR_INVALID_WINDOW_HANDLE)},
      {"string", [](TASKDIALOGCONFIG &c) { c.pszContent = MAKEINTRESOURCEW(4321); },
       HRESULT_FROM_WIN32(ERROR_RESOURCE_NAME_NOT_FOUND)},
  };
  for (const Failure &f : failures) {
    TASKDIALOGCONFIG c = base();
    f.spoil(c);
    // -5 marks the outputs, so the checks below can tell that a failing call did not write to
    // them.
    int button = -5;
    BOOL checked = -5;
    EXPECT_EQ(TaskDialogIndirect(&c, &button, nullptr, &checked), f.result) << f.name;
    EXPECT_EQ(button, -5) << f.name;
    EXPECT_EQ(checked, -5) << f.name;
  }
  EXPECT_EQ(TaskDialogIndirect(nullptr, nullptr, nullptr, nullptr), E_INVALIDARG);
}

TEST(Comctl32, VersionSixTenWithItsFunctionsAndTheSeamsFiveEightyTwoWithout) {
  struct Row {
    bool version5;
    UINT major, minor;
    bool functions;
  } rows[] = {{false, 6, 10, true}, {true, 5, 82, false}};
  for (const Row &r : rows) {
    SetComctl32Version5ForTesting(r.version5);
    DLLVERSIONINFO info{sizeof(info), 0, 0, 0, 0};
    ASSERT_EQ(Comctl32GetVersion(&info), S_OK);
    // Major and minor are packed into one number, so 6.10 compares as 0x6000A and 5.82 as 0x50052.
    EXPECT_EQ((info.dwMajorVersion << 16) | info.dwMinorVersion, (r.major << 16) | r.minor);
    EXPECT_EQ(Comctl32Function("TaskDialogIndirect") != nullptr, r.functions);
    EXPECT_EQ(Comctl32Function("LoadIconWithScaleDown") != nullptr, r.functions);
    EXPECT_NE(Comctl32Function("DllGetVersion"), nullptr);
  }
  // The switch outlasts the loop, so it is set back before the checks below and any later test.
  SetComctl32Version5ForTesting(false);
  EXPECT_EQ(Comctl32Function("TaskDialogIndirect"), reinterpret_cast<void *>(&TaskDialogIndirect));
  // A name that is not provided gives null even with version 6 in force.
  EXPECT_EQ(Comctl32Function("ImageList_Create"), nullptr);
  // The record takes 20 bytes, five 4-byte fields, so a size of 16 must be refused.
  DLLVERSIONINFO shortRecord{16, 0, 0, 0, 0};
  EXPECT_EQ(Comctl32GetVersion(&shortRecord), E_INVALIDARG);
}

}  // namespace
