// Grabs a part of the X screen once the server shows it steadily, and
// compares screenshots with their golden images. The
// toolkit hands a window's pixels to the server asynchronously, and on a
// loaded machine a single grab can still find the area blank.
#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <cstdlib>

namespace oratel_test {

inline bool IsUniform(const QImage &image) {
  if (image.isNull()) return true;
  QRgb first = image.pixel(0, 0);
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (image.pixel(x, y) != first) return false;
  return true;
}

// Two equal grabs in a row that are not one plain colour, or the last grab
// after five seconds.
inline QImage GrabSettled(int x, int y, int width, int height) {
  QImage last;
  QElapsedTimer t;
  t.start();
  while (t.elapsed() < 5000) {
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    QImage now = QGuiApplication::primaryScreen()->grabWindow(0).toImage().copy(x, y, width, height);
    if (!last.isNull() && now == last && !IsUniform(now)) return now;
    last = now;
  }
  return last;
}

// The share of pixels of two images of one size that differ by more than
// 16 levels in some channel: what the golden screenshots allow is small.
inline double ShareOfPixelsOff(const QImage &a, const QImage &b) {
  long off = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) {
      QRgb p = a.pixel(x, y), q = b.pixel(x, y);
      if (std::abs(qRed(p) - qRed(q)) > 16 || std::abs(qGreen(p) - qGreen(q)) > 16 ||
          std::abs(qBlue(p) - qBlue(q)) > 16)
        ++off;
    }
  return static_cast<double>(off) / (static_cast<double>(a.width()) * a.height());
}

}  // namespace oratel_test
