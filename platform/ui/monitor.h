// Monitors, window placement and the settings of SystemParametersInfoW
// that need the UI. Monitors are Qt's screens, or the table a test sets
// (Qt's offscreen platform and Xvfb have one screen only).
#pragma once

#include "platform/ui/gdi.h"

constexpr DWORD MONITOR_DEFAULTTONULL = 0;
constexpr DWORD MONITOR_DEFAULTTOPRIMARY = 1;
constexpr DWORD MONITOR_DEFAULTTONEAREST = 2;
constexpr DWORD MONITORINFOF_PRIMARY = 1;
struct MONITORINFO {
  DWORD cbSize;  // 40
  RECT rcMonitor;
  RECT rcWork;
  DWORD dwFlags;
};
HMONITOR MonitorFromRect(const RECT *rect, DWORD flags);
HMONITOR MonitorFromPoint(POINT point, DWORD flags);
HMONITOR MonitorFromWindow(HWND window, DWORD flags);
BOOL GetMonitorInfoW(HMONITOR monitor, MONITORINFO *info);

// For tests: the monitors seen instead of the screens (the first is the
// primary); an empty table gives the screens back.
struct FakeMonitor {
  RECT monitor;
  RECT work;
};
void SetFakeMonitors(const FakeMonitor *monitors, size_t count);

// The 44-byte record. Positions are in workspace coordinates: relative to
// the work area of the window's monitor.
struct WINDOWPLACEMENT {
  UINT length;
  UINT flags;
  UINT showCmd;
  POINT ptMinPosition;
  POINT ptMaxPosition;
  RECT rcNormalPosition;
};
static_assert(sizeof(WINDOWPLACEMENT) == 44);
BOOL GetWindowPlacement(HWND window, WINDOWPLACEMENT *placement);
BOOL SetWindowPlacement(HWND window, const WINDOWPLACEMENT *placement);

// SystemParametersInfoW (platform/process.h) learns, once the UI is
// started: SPI_GETNONCLIENTMETRICS (the fonts from Qt's), SPI_GETFLATMENU
// (TRUE), SPI_GETKEYBOARDCUES (FALSE unless a test sets it) and
// SPI_GETWORKAREA (the primary monitor's).
constexpr UINT SPI_GETWORKAREA = 0x0030;
constexpr UINT SPI_GETNONCLIENTMETRICS = 0x0029;
constexpr UINT SPI_GETKEYBOARDCUES = 0x100A;
constexpr UINT SPI_GETFLATMENU = 0x1022;
struct NONCLIENTMETRICSW {
  UINT cbSize;
  int iBorderWidth;
  int iScrollWidth;
  int iScrollHeight;
  int iCaptionWidth;
  int iCaptionHeight;
  LOGFONTW lfCaptionFont;
  int iSmCaptionWidth;
  int iSmCaptionHeight;
  LOGFONTW lfSmCaptionFont;
  int iMenuWidth;
  int iMenuHeight;
  LOGFONTW lfMenuFont;
  LOGFONTW lfStatusFont;
  LOGFONTW lfMessageFont;
  int iPaddedBorderWidth;
};
static_assert(sizeof(NONCLIENTMETRICSW) == 504);
void SetKeyboardCuesForTesting(bool on);
