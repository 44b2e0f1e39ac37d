// oratel-sporocilo <type> <caption> <text>: shows one message box and exits
// with the button's id (0 when no box could be shown). The window layer runs
// it for boxes asked for off the UI thread. ORATEL_SPOROCILO_ODGOVOR=<id>
// presses that button once the box shows (for tests).
#include <QApplication>
#include <QPushButton>
#include <QTimer>
#include <QWidget>
#include <cstdlib>

#include "platform/ui/app.h"
#include "platform/ui/messagebox.h"

namespace {

void PressWhenShown(int id) {
  auto *timer = new QTimer;
  QObject::connect(timer, &QTimer::timeout, [timer, id] {
    QWidget *box = QApplication::activeModalWidget();
    if (!box) return;
    for (QPushButton *b : box->findChildren<QPushButton *>()) {
      if (b->property("oratelButtonId").toInt() == id) {
        timer->stop();
        timer->deleteLater();
        b->click();
        return;
      }
    }
  });
  timer->start(10);
}

}  // namespace

int main(int argc, char **argv) {
  if (argc != 4 || !EnsureUiApplication()) return 0;
  char *end = nullptr;
  unsigned long type = std::strtoul(argv[1], &end, 10);
  if (*end) return 0;
  if (const char *answer = std::getenv("ORATEL_SPOROCILO_ODGOVOR")) PressWhenShown(std::atoi(answer));
  QString caption = QString::fromUtf8(argv[2]), text = QString::fromUtf8(argv[3]);
  int button = MessageBoxW(nullptr, reinterpret_cast<const WCHAR *>(text.utf16()),
                           reinterpret_cast<const WCHAR *>(caption.utf16()), static_cast<UINT>(type));
  return button & 0xFF;
}
