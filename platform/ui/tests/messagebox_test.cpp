// Message boxes: the buttons of each set on the UI thread, and from another
// thread through the helper program.
#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <string>
#include <thread>

#include "platform/msgbox.h"
#include "platform/ui/messagebox.h"
#include "platform/ui/tests/ui_fixture.h"
#include "testsupport/scoped_env.h"

namespace {

using namespace ui_test;

// Checks which buttons a message box offers, in what order, and what Enter, Escape and a call off
// the UI thread return. MessageBoxW blocks in a modal loop, so Press must run first: it arms a
// timer that fires inside that loop, reads the buttons and sends the key. The parameterised test
// shows each row's box twice, once for Enter and once for Escape. The last test instead calls
// MessageBoxIndirectW from a std::thread, with the answer coming from a helper program chosen by
// the test.
struct SetCase {
  const char *name;
  UINT type;
  std::vector<int> buttons;  // left to right
  int enter;                 // the default
  int escape;                // 0: Escape leaves the box open
};
void PrintTo(const SetCase &c, std::ostream *os) { *os << c.name; }

class MessageBoxSets : public UiTest, public ::testing::WithParamInterface<SetCase> {};

// Presses the key on the box once it shows; when the box is still open a
// moment later, presses Enter. Records the buttons' ids from left to right.
void Press(Qt::Key key, std::vector<int> *order, bool *stayedOpen) {
  // Allocated on the heap because Press returns before the box exists; the tick after the key
  // press stops and deletes it.
  auto *timer = new QTimer;
  struct State {
    bool pressed = false;
    QPointer<QMessageBox> box;
  };
  // Shared because the lambda's own captures are const, while this has to change from one tick to
  // the next.
  auto state = std::make_shared<State>();
  QObject::connect(timer, &QTimer::timeout, [=] {
    auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
    if (!state->pressed) {
      if (!box) return;
      // Pairs of x position and button id, so that sorting gives the order on screen; findChildren
      // follows the object tree instead.
      std::vector<std::pair<int, int>> byX;
      for (QPushButton *b : box->findChildren<QPushButton *>())
        byX.emplace_back(b->mapTo(box, QPoint()).x(), b->property("oratelButtonId").toInt());
      std::sort(byX.begin(), byX.end());
      order->clear();
      for (auto &p : byX) order->push_back(p.second);
      state->pressed = true;
      state->box = box;
      QTest::keyClick(box, key);
      return;
    }
    timer->stop();
    timer->deleteLater();
    // When the key closed the box, this tick may run only in a later event loop, perhaps with
    // another box active. The QPointer is null once the first box is destroyed, so a different box
    // is neither counted nor sent Enter.
    if (state->box && state->box.data() == box) {
      *stayedOpen = true;
      QTest::keyClick(box, Qt::Key_Return);
    }
  });
  timer->start(20);
}

TEST_P(MessageBoxSets, ButtonsDefaultAndEscapeFollowTheType) {
  const SetCase &c = GetParam();
  HWND owner = Make();
  std::vector<int> order;
  bool stayedOpen = false;
  Press(Qt::Key_Return, &order, &stayedOpen);
  EXPECT_EQ(MessageBoxW(owner, u"Besedilo", u"Bralnik", c.type), c.enter);
  EXPECT_EQ(order, c.buttons);
  stayedOpen = false;
  Press(Qt::Key_Escape, &order, &stayedOpen);
  // With escape 0 it is the follow-up Enter that closes the box: YesNoSecond ignores Escape and
  // then returns its default, IDNO.
  EXPECT_EQ(MessageBoxW(owner, u"Besedilo", u"Bralnik", c.type), c.escape ? c.escape : c.enter);
  EXPECT_EQ(stayedOpen, c.escape == 0);
}

INSTANTIATE_TEST_SUITE_P(
    Table, MessageBoxSets,
    ::testing::Values(
        SetCase{"Ok", MB_OK, {IDOK}, IDOK, IDOK},
        SetCase{"OkCancelSecond", MB_OKCANCEL | MB_DEFBUTTON2, {IDOK, IDCANCEL}, IDCANCEL, IDCANCEL},
        SetCase{
            "AbortRetryIgnore", MB_ABORTRETRYIGNORE | MB_ICONERROR, {IDABORT, IDRETRY, IDIGNORE}, IDABORT, 0},
        SetCase{
            "YesNoCancelThird", MB_YESNOCANCEL | MB_DEFBUTTON3, {IDYES, IDNO, IDCANCEL}, IDCANCEL, IDCANCEL},
        SetCase{"YesNo", MB_YESNO | MB_ICONQUESTION, {IDYES, IDNO}, IDYES, 0},
        SetCase{"YesNoSecond", MB_YESNO | MB_DEFBUTTON2, {IDYES, IDNO}, IDNO, 0},
        // A default past the set's end is the first button.
        SetCase{"RetryCancelFourth", MB_RETRYCANCEL | MB_DEFBUTTON4, {IDRETRY, IDCANCEL}, IDRETRY, IDCANCEL},
        SetCase{"CancelTryContinue",
                MB_CANCELTRYCONTINUE,
                {IDCANCEL, IDTRYAGAIN, IDCONTINUE},
                IDCANCEL,
                IDCANCEL}),
    [](const auto &info) { return std::string(info.param.name); });

// The hook the application installed, called from a thread that is not the
// UI thread, as the crash reporter calls it.
int AskFromAnotherThread(UINT style, DWORD *error) {
  int result = -1;
  std::thread t([&] {
    MSGBOXPARAMSW p{};
    p.cbSize = sizeof(p);
    p.lpszText = u"Program se je sesul. Pošljem poročilo?";
    p.lpszCaption = u"Bralnik";
    p.dwStyle = style;
    // Cleared and read on this thread, because the last error belongs to the thread that made the
    // call.
    SetLastError(0);
    result = MessageBoxIndirectW(&p);
    *error = GetLastError();
  });
  // The calling thread is blocked here, so the answer cannot depend on its event loop. After the
  // join, result and error can be read without a race.
  t.join();
  return result;
}

TEST(MessageBoxNiti, AnotherThreadGetsTheHelpersButtonAndWithoutItZeroAndNotSupported) {
  ASSERT_TRUE(EnsureUiApplication());
  ASSERT_TRUE(CanShowMessageBoxes());
  // The answer is a button id as text: "7" is IDNO and "2" is IDCANCEL. The last two rows offer
  // "6", IDYES, and still expect 0, which shows that the answer counts only when the helper runs.
  struct Row {
    const char *helper;
    const char *answer;
    UINT style;
    int result;
    DWORD error;
  } rows[] = {
      {ORATEL_SPOROCILO, "7", MB_YESNO | MB_ICONERROR, IDNO, 0},
      {ORATEL_SPOROCILO, "2", MB_YESNOCANCEL, IDCANCEL, 0},
      {"", "6", MB_YESNO, 0, ERROR_NOT_SUPPORTED},
      {"/nonexistent/oratel-sporocilo", "6", MB_YESNO, 0, ERROR_NOT_SUPPORTED},
  };
  for (const Row &r : rows) {
    SetMessageBoxHelperForTesting(r.helper);
    oratel_test::ScopedEnv answer("ORATEL_SPOROCILO_ODGOVOR", r.answer);
    DWORD error = 0;
    EXPECT_EQ(AskFromAnotherThread(r.style, &error), r.result) << r.helper << " " << r.answer;
    // The error is compared only in rows that expect a failure.
    if (r.error) {
      EXPECT_EQ(error, r.error) << r.helper;
    }
  }
  SetMessageBoxHelperForTesting(nullptr);
}

}  // namespace
