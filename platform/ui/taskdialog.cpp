// Task dialogs on QDialog, and what comctl32 reports of itself.
#include "platform/ui/taskdialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>
#include <atomic>
#include <cstring>
#include <string>
#include <vector>

#include "platform/msgbox.h"
#include "platform/resources.h"
#include "platform/ui/icons.h"
#include "platform/ui/ui_internal.h"

namespace oraui {

namespace {

// The result of a dismissed dialog, equal to IDCANCEL. A button with this id also makes the dialog
// dismissable.
constexpr int kCancel = 2;

// A text, or a string number of the instance; false for a number it lacks.
bool Resolve(const WCHAR *text, HINSTANCE instance, QString &out) {
  // A null text succeeds with an empty string, so a caller may leave out any text without the
  // dialog failing.
  out.clear();
  if (!text) return true;
  if (!IS_INTRESOURCE(text)) {
    out = QString::fromUtf16(text);
    return true;
  }
  // With a buffer size of 0, LoadStringW stores a pointer to the resource's own characters instead
  // of copying them. They need not end in a null, so the length n has to go to fromUtf16.
  const WCHAR *loaded = nullptr;
  int n = LoadStringW(instance, static_cast<UINT>(reinterpret_cast<uintptr_t>(text)),
                      reinterpret_cast<WCHAR *>(&loaded), 0);
  if (n <= 0 || !loaded) return false;
  out = QString::fromUtf16(loaded, n);
  return true;
}

// QDialog sends both Escape and a window close through reject(), so this one override decides what
// they do. The push buttons call done() directly and are not affected.
class TaskDialog : public QDialog {
 public:
  TaskDialog(QWidget *parent, bool cancellable) : QDialog(parent), cancellable_(cancellable) {}
  void reject() override {
    // QDialog's own reject() would end with 0, which is no button's answer here; done(kCancel)
    // makes exec() return 2.
    if (cancellable_) done(kCancel);
  }

 private:
  bool cancellable_;
};

// A null pixmap means no icon, and the caller then adds no icon label.
QPixmap MainIcon(const TASKDIALOGCONFIG &c) {
  int size = GetSystemMetrics(SM_CXICON);
  // hMainIcon and pszMainIcon share a union, so the flag has to be tested before either is read.
  if (c.dwFlags & TDF_USE_HICON_MAIN) {
    QImage image = IconImage(c.hMainIcon);
    return image.isNull()
               ? QPixmap()
               : QPixmap::fromImage(image.scaled(size, size, Qt::KeepAspectRatio, Qt::SmoothTransformation));
  }
  QStyle::StandardPixmap which;
  // The TD_ values are numbers cast to pointers: they are compared and never dereferenced. Any
  // other value, null included, gives no icon.
  if (c.pszMainIcon == TD_WARNING_ICON)
    which = QStyle::SP_MessageBoxWarning;
  else if (c.pszMainIcon == TD_ERROR_ICON)
    which = QStyle::SP_MessageBoxCritical;
  else if (c.pszMainIcon == TD_INFORMATION_ICON)
    which = QStyle::SP_MessageBoxInformation;
  else if (c.pszMainIcon == TD_SHIELD_ICON)
    which = QStyle::SP_VistaShield;
  else
    return QPixmap();
  // The style's icons may stop short of the size at a high DPI.
  QPixmap p = QApplication::style()->standardIcon(which).pixmap(size, size);
  return p.width() < size ? p.scaled(size, size, Qt::KeepAspectRatio, Qt::SmoothTransformation) : p;
}

// Read by Comctl32GetVersion and Comctl32Function, and atomic so that a test may switch it while
// another thread reads it. TaskDialogIndirect does not look at it.
std::atomic<bool> g_version5{false};

}  // namespace

}  // namespace oraui

using namespace oraui;

// Every check and text lookup comes before the first widget is built, so a failure returns with
// nothing shown and the outputs unwritten. The widgets are children of the dialog on the stack and
// go with it on return.
HRESULT TaskDialogIndirect(const TASKDIALOGCONFIG *config, int *button, int *radioButton,
                           BOOL *verificationChecked) {
  if (!config || config->cbSize != sizeof(TASKDIALOGCONFIG) || (config->cButtons && !config->pButtons))
    return E_INVALIDARG;
  // The reason is taken from the last error, so no other call may come between UiReady and
  // GetLastError.
  if (!UiReady()) return HRESULT_FROM_WIN32(GetLastError());
  const TASKDIALOGCONFIG &c = *config;
  QWidget *parent = nullptr;
  if (c.hwndParent) {
    if (!RecordOf(c.hwndParent)) return HRESULT_FROM_WIN32(ERROR_INVALID_WINDOW_HANDLE);
    parent = WidgetOf(c.hwndParent);
  }
  QString title, instruction, content, verification;
  std::vector<std::pair<int, QString>> buttons;
  bool ok = Resolve(c.pszWindowTitle, c.hInstance, title) &&
            Resolve(c.pszMainInstruction, c.hInstance, instruction) &&
            Resolve(c.pszContent, c.hInstance, content) &&
            Resolve(c.pszVerificationText, c.hInstance, verification);
  // The loop stops at the first label that cannot be found. That button is still appended, but the
  // check of ok below returns before the list is used.
  for (UINT i = 0; ok && i < c.cButtons; ++i) {
    QString text;
    ok = Resolve(c.pButtons[i].pszButtonText, c.hInstance, text);
    buttons.emplace_back(c.pButtons[i].nButtonID, text);
  }
  if (!ok) return HRESULT_FROM_WIN32(ERROR_RESOURCE_NAME_NOT_FOUND);
  if (buttons.empty()) buttons.emplace_back(IDOK, QStringLiteral("OK"));
  // Only a null title takes the application's name; an empty text stays empty.
  if (!c.pszWindowTitle) title = QCoreApplication::applicationName();

  bool cancellable = (c.dwFlags & TDF_ALLOW_DIALOG_CANCELLATION) != 0;
  // With buttons 1 and 2 and no flag, Escape gives 2; with buttons 6 and 7 and no flag, it does
  // nothing.
  for (auto &b : buttons) cancellable = cancellable || b.first == kCancel;
  TaskDialog dialog(parent, cancellable);
  dialog.setWindowTitle(title);
  dialog.setObjectName(QStringLiteral("oratelTaskDialog"));
  auto *outer = new QVBoxLayout(&dialog);
  auto *top = new QHBoxLayout;
  outer->addLayout(top);
  QPixmap icon = MainIcon(c);
  if (!icon.isNull()) {
    auto *label = new QLabel(&dialog);
    label->setPixmap(icon);
    label->setAlignment(Qt::AlignTop);
    top->addWidget(label, 0, Qt::AlignTop);
  }
  auto *texts = new QVBoxLayout;
  top->addLayout(texts, 1);
  if (!instruction.isEmpty()) {
    auto *label = new QLabel(instruction, &dialog);
    label->setObjectName(QStringLiteral("mainInstruction"));
    QFont f = label->font();
    f.setBold(true);
    // A 9 point font becomes 12 point.
    f.setPointSizeF(f.pointSizeF() * 4 / 3);
    label->setFont(f);
    label->setWordWrap(true);
    texts->addWidget(label);
  }
  if (!content.isEmpty()) {
    auto *label = new QLabel(content, &dialog);
    label->setObjectName(QStringLiteral("content"));
    label->setWordWrap(true);
    texts->addWidget(label);
  }
  texts->addStretch(1);
  auto *row = new QHBoxLayout;
  outer->addLayout(row);
  QCheckBox *box = nullptr;
  // The pointer decides, not the text: an empty text still gives a box. Without one, box stays
  // null and the state is reported as FALSE at the end.
  if (c.pszVerificationText) {
    box = new QCheckBox(verification, &dialog);
    box->setChecked(c.dwFlags & TDF_VERIFICATION_FLAG_CHECKED);
    row->addWidget(box);
  }
  row->addStretch(1);
  QPushButton *chosenDefault = nullptr;
  for (auto &[id, text] : buttons) {
    auto *b = new QPushButton(text, &dialog);
    b->setProperty("oratelButtonId", id);
    // A plain copy, since C++17 lambdas cannot capture a structured binding. It is captured by
    // value so that each button keeps its own id after the loop moves on.
    int pressed = id;
    QObject::connect(b, &QPushButton::clicked, &dialog, [&dialog, pressed] { dialog.done(pressed); });
    row->addWidget(b);
    // When ids repeat, the first match is the default.
    if (!chosenDefault && c.nDefaultButton == id) chosenDefault = b;
  }
  // Reached when nDefaultButton is 0 or matches no id. The buttons are found in the order they
  // were made, so this is the caller's first.
  if (!chosenDefault) chosenDefault = dialog.findChildren<QPushButton *>().value(0);
  if (chosenDefault) {
    chosenDefault->setDefault(true);
    // Without this the focus could start on the verification box, which comes before the buttons
    // in the tab order.
    chosenDefault->setFocus(Qt::OtherFocusReason);
  }
  // Runs a nested event loop until done() is called, and returns the id given to it. The box
  // outlives the loop, so its state can still be read below.
  int result = dialog.exec();
  if (button) *button = result;
  if (radioButton) *radioButton = 0;
  if (verificationChecked) *verificationChecked = box && box->isChecked();
  return S_OK;
}

HRESULT Comctl32GetVersion(DLLVERSIONINFO *info) {
  // The size must match exactly; on a mismatch the record is left unwritten.
  if (!info || info->cbSize != sizeof(DLLVERSIONINFO)) return E_INVALIDARG;
  bool old = g_version5.load();
  info->dwMajorVersion = old ? 5 : 6;
  info->dwMinorVersion = old ? 82 : 10;
  info->dwBuildNumber = 0;
  info->dwPlatformID = 2;  // DLLVER_PLATFORM_NT
  return S_OK;
}

void *Comctl32Function(const char *name) {
  if (!name) return nullptr;
  bool old = g_version5.load();
  // Looked up before the version test because both versions export it. The caller must cast the
  // pointer back to the function's exact signature.
  if (std::strcmp(name, "DllGetVersion") == 0) return reinterpret_cast<void *>(&Comctl32GetVersion);
  if (old) return nullptr;
  if (std::strcmp(name, "TaskDialogIndirect") == 0) return reinterpret_cast<void *>(&TaskDialogIndirect);
  if (std::strcmp(name, "LoadIconWithScaleDown") == 0)
    return reinterpret_cast<void *>(&LoadIconWithScaleDown);
  return nullptr;
}

// Takes effect from the next lookup or version query; pointers already handed out keep working.
void SetComctl32Version5ForTesting(bool version5) { g_version5.store(version5); }
