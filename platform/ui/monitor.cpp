// Monitors, placement, and the UI's answers to SystemParametersInfoW.
#include "platform/ui/monitor.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QScreen>
#include <cstring>
#include <vector>

#include "platform/process.h"
#include "platform/ui/ui_internal.h"

namespace {

std::vector<FakeMonitor> g_fakes;
bool g_keyboardCues = false;

// QRect::right() is the last column inside, while a RECT's right edge lies one past it, so the
// edges come from width and height. A screen at 0 that is 1920 wide ends at 1920, where
// QRect::right() would say 1919.
RECT ToRect(const QRect &r) { return RECT{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()}; }

// Puts the primary monitor first, which Handle and GetMonitorInfoW rely on. The list is built anew
// on each call, so a handle is an index into the screens as they are at that moment. Without a GUI
// application or fakes it is empty.
std::vector<FakeMonitor> Monitors() {
  if (!g_fakes.empty()) return g_fakes;
  std::vector<FakeMonitor> out;
  if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance())) return out;
  QScreen *primary = QGuiApplication::primaryScreen();
  if (primary) out.push_back(FakeMonitor{ToRect(primary->geometry()), ToRect(primary->availableGeometry())});
  for (QScreen *s : QGuiApplication::screens()) {
    if (s != primary) out.push_back(FakeMonitor{ToRect(s->geometry()), ToRect(s->availableGeometry())});
  }
  return out;
}

long long Overlap(const RECT &a, const RECT &b) {
  RECT r;
  if (!IntersectRect(&r, &a, &b)) return 0;
  // Widening the first factor makes the product 64-bit, so large areas do not overflow.
  return static_cast<long long>(r.right - r.left) * (r.bottom - r.top);
}

// The squared gap between two rectangles; an axis on which they overlap or touch adds 0. Gaps of
// 30 across and 40 down give 900 + 1600 = 2500. The root is not needed, since the values are only
// compared.
long long Distance(const RECT &a, const RECT &b) {
  long long dx = std::max<long long>({0, b.left - a.right, a.left - b.right});
  long long dy = std::max<long long>({0, b.top - a.bottom, a.top - b.bottom});
  return dx * dx + dy * dy;
}

// Shifted by one so that index 0, the primary, does not become a null handle.
HMONITOR Handle(size_t index) { return reinterpret_cast<HMONITOR>(static_cast<uintptr_t>(index + 1)); }

// The offset of workspace coordinates on the monitor of a rectangle.
QPoint WorkspaceOffset(const RECT &r) {
  MONITORINFO info{sizeof(info), {}, {}, 0};
  if (!GetMonitorInfoW(MonitorFromRect(&r, MONITOR_DEFAULTTONEAREST), &info)) return QPoint();
  // With a 30 pixel panel along the top of the monitor this is (0, 30); a panel at the bottom or
  // right gives (0, 0).
  return QPoint(info.rcWork.left - info.rcMonitor.left, info.rcWork.top - info.rcMonitor.top);
}

LOGFONTW LogFontOf(const QFont &f) {
  LOGFONTW lf{};
  // A font sized in points has no pixel size (-1) and is converted at the screen's resolution: 10
  // points at 96 dpi are 13.3, rounded to 13. The negative height below asks for character height
  // rather than cell height.
  int pixels = f.pixelSize() > 0 ? f.pixelSize() : qRound(f.pointSizeF() * oraui::ScreenDpiY() / 72.0);
  lf.lfHeight = -pixels;
  lf.lfWeight = f.bold() ? FW_BOLD : FW_NORMAL;
  lf.lfItalic = f.italic();
  lf.lfCharSet = DEFAULT_CHARSET;
  // The face fontconfig resolves it to: Qt's default may have no name.
  QString family = QFontInfo(f).family().left(31);
  // The name was cut to 31 units, and lf starts zeroed, so the last of the 32 places stays as the
  // terminator.
  std::memcpy(lf.lfFaceName, family.utf16(), family.size() * sizeof(WCHAR));
  return lf;
}

// The return value says whether the action belongs to this provider; success of the call itself
// goes to *result. An action that is not handled leaves *result untouched.
bool Provide(UINT action, UINT param, void *value, BOOL *result) {
  if (action != SPI_GETNONCLIENTMETRICS && action != SPI_GETFLATMENU && action != SPI_GETKEYBOARDCUES &&
      action != SPI_GETWORKAREA)
    return false;
  *result = FALSE;
  if (!value || !qobject_cast<QApplication *>(QCoreApplication::instance())) {
    SetLastError(value ? ERROR_NOT_SUPPORTED : ERROR_INVALID_PARAMETER);
    return true;
  }
  switch (action) {
    case SPI_GETNONCLIENTMETRICS: {
      auto *m = static_cast<NONCLIENTMETRICSW *>(value);
      // The caller must fill cbSize beforehand. param may be 0 or the same size.
      if (m->cbSize != sizeof(NONCLIENTMETRICSW) || (param && param != sizeof(NONCLIENTMETRICSW))) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return true;
      }
      m->iBorderWidth = 1;
      m->iScrollWidth = m->iScrollHeight = GetSystemMetrics(SM_CXVSCROLL);
      // The caption and menu metrics count one pixel more than the heights this record holds.
      m->iCaptionWidth = m->iCaptionHeight = GetSystemMetrics(SM_CYCAPTION) - 1;
      m->iSmCaptionWidth = m->iSmCaptionHeight = GetSystemMetrics(SM_CYSMCAPTION) - 1;
      m->iMenuWidth = m->iMenuHeight = GetSystemMetrics(SM_CYMENU) - 1;
      QFont general = QApplication::font();
      QFont title = QFontDatabase::systemFont(QFontDatabase::TitleFont);
      title.setBold(true);
      m->lfCaptionFont = LogFontOf(title);
      m->lfSmCaptionFont = LogFontOf(QFontDatabase::systemFont(QFontDatabase::SmallestReadableFont));
      m->lfMenuFont = LogFontOf(QApplication::font("QMenu"));
      m->lfStatusFont = LogFontOf(general);
      m->lfMessageFont = LogFontOf(QApplication::font("QMessageBox"));
      m->iPaddedBorderWidth = 0;
      break;
    }
    case SPI_GETFLATMENU: *static_cast<BOOL *>(value) = TRUE; break;
    case SPI_GETKEYBOARDCUES: *static_cast<BOOL *>(value) = g_keyboardCues; break;
    case SPI_GETWORKAREA: {
      MONITORINFO info{sizeof(info), {}, {}, 0};
      // With no monitor the handle is null and GetMonitorInfoW sets the error; the action still
      // counts as handled, with *result left FALSE.
      if (!GetMonitorInfoW(MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY), &info)) return true;
      *static_cast<RECT *>(value) = info.rcWork;
      break;
    }
  }
  *result = TRUE;
  return true;
}

}  // namespace

namespace oraui {
void RegisterSettingsProvider() { SetSystemParametersProvider(Provide); }
}  // namespace oraui

void SetFakeMonitors(const FakeMonitor *monitors, size_t count) {
  // Copies the table, so the caller's array may go away. A count of 0 empties it.
  g_fakes.assign(monitors, monitors + count);
}
void SetKeyboardCuesForTesting(bool on) { g_keyboardCues = on; }

// Tries in turn the largest overlap, the monitor holding the top left corner, and then what flags
// asks for. The flags matter only when the rectangle touches no monitor.
HMONITOR MonitorFromRect(const RECT *rect, DWORD flags) {
  if (!rect) return nullptr;
  auto monitors = Monitors();
  if (monitors.empty()) return nullptr;
  size_t best = 0;
  long long most = 0;
  for (size_t i = 0; i < monitors.size(); ++i) {
    long long o = Overlap(*rect, monitors[i].monitor);
    // The strict comparison leaves a tie with the lower index, so the primary wins one it takes
    // part in.
    if (o > most) most = o, best = i;
  }
  // An empty rectangle still lies on the monitor that holds its corner.
  if (!most) {
    for (size_t i = 0; i < monitors.size(); ++i) {
      if (PtInRect(&monitors[i].monitor, POINT{rect->left, rect->top})) return Handle(i);
    }
  }
  if (most) return Handle(best);
  if (flags == MONITOR_DEFAULTTONULL) return nullptr;
  if (flags == MONITOR_DEFAULTTOPRIMARY) return Handle(0);
  // -1 marks that nothing has been measured yet; 0 is a real distance, that of a rectangle just
  // touching a monitor's edge.
  long long nearest = -1;
  for (size_t i = 0; i < monitors.size(); ++i) {
    long long d = Distance(*rect, monitors[i].monitor);
    if (nearest < 0 || d < nearest) nearest = d, best = i;
  }
  return Handle(best);
}

HMONITOR MonitorFromPoint(POINT point, DWORD flags) {
  // Right and bottom are exclusive, so one pixel more makes a rectangle that covers exactly the
  // point.
  RECT r{point.x, point.y, point.x + 1, point.y + 1};
  return MonitorFromRect(&r, flags);
}

HMONITOR MonitorFromWindow(HWND window, DWORD flags) {
  RECT r;
  // A window without a rectangle is treated as lying at the origin, unless the caller asked for
  // null.
  if (!GetWindowRect(window, &r))
    return flags == MONITOR_DEFAULTTONULL ? nullptr : MonitorFromPoint(POINT{0, 0}, flags);
  return MonitorFromRect(&r, flags);
}

BOOL GetMonitorInfoW(HMONITOR monitor, MONITORINFO *info) {
  auto monitors = Monitors();
  auto index = reinterpret_cast<uintptr_t>(monitor);
  // A larger cbSize is accepted, as for a record that extends this one, but just the fields of
  // MONITORINFO are filled. Handles run from 1 to the number of monitors.
  if (!info || info->cbSize < sizeof(MONITORINFO) || index == 0 || index > monitors.size()) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  info->rcMonitor = monitors[index - 1].monitor;
  info->rcWork = monitors[index - 1].work;
  info->dwFlags = index == 1 ? MONITORINFOF_PRIMARY : 0;
  return TRUE;
}

BOOL GetWindowPlacement(HWND window, WINDOWPLACEMENT *placement) {
  if (!placement) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  if (!oraui::CheckedRecord(window)) return FALSE;
  QWidget *w = oraui::WidgetOf(window);
  // A maximized or minimized top-level window reports the place it would be restored to. A child
  // reports its geometry within its parent.
  QRect normal = w->isWindow() && w->normalGeometry().isValid() ? w->normalGeometry() : w->geometry();
  RECT r = ToRect(normal);
  // Only top-level windows use workspace coordinates. Under a 30 pixel top panel, a window at
  // screen y 130 is reported at 100.
  QPoint shift = w->isWindow() ? WorkspaceOffset(r) : QPoint();
  OffsetRect(&r, -shift.x(), -shift.y());
  placement->length = sizeof(WINDOWPLACEMENT);
  placement->flags = 0;
  placement->showCmd = w->isMinimized()   ? SW_SHOWMINIMIZED
                       : w->isMaximized() ? SW_SHOWMAXIMIZED
                                          : SW_SHOWNORMAL;
  // -1 in both coordinates means that no minimized or maximized position is set.
  placement->ptMinPosition = POINT{-1, -1};
  placement->ptMaxPosition = POINT{-1, -1};
  placement->rcNormalPosition = r;
  return TRUE;
}

BOOL SetWindowPlacement(HWND window, const WINDOWPLACEMENT *placement) {
  if (!placement || placement->length != sizeof(WINDOWPLACEMENT)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  if (!oraui::CheckedRecord(window)) return FALSE;
  QWidget *w = oraui::WidgetOf(window);
  RECT r = placement->rcNormalPosition;
  if (w->isWindow()) {
    // The reverse of the shift in GetWindowPlacement: y 100 under a 30 pixel top panel becomes 130
    // on the screen.
    QPoint shift = WorkspaceOffset(r);
    OffsetRect(&r, shift.x(), shift.y());
  }
  // Leaves the maximized or minimized state first, so that the rectangle is applied to the normal
  // window; ShowWindow below then brings in the state asked for.
  if (w->isMaximized() || w->isMinimized()) w->showNormal();
  // Starting from 0L does the subtraction in long, wider than the 32-bit edges, so extreme edges
  // do not wrap. A reversed rectangle gets size 0: right 50 and left 80 give -30, raised to 0.
  w->setGeometry(r.left, r.top, std::max(0L + r.right - r.left, 0L), std::max(0L + r.bottom - r.top, 0L));
  UINT show = placement->showCmd;
  // Hiding a window that is already hidden is skipped.
  if (show != SW_HIDE || !w->isHidden()) ShowWindow(window, static_cast<int>(show));
  return TRUE;
}
