// System time records and the UTC clock.
#pragma once

#include "platform/win32.h"

// 100-nanosecond intervals since 1601-01-01 00:00 UTC.
struct FILETIME {
  DWORD dwLowDateTime;
  DWORD dwHighDateTime;
};

struct SYSTEMTIME {
  WORD wYear;
  WORD wMonth;
  WORD wDayOfWeek;  // Sunday 0
  WORD wDay;
  WORD wHour;
  WORD wMinute;
  WORD wSecond;
  WORD wMilliseconds;
};

void GetSystemTimeAsFileTime(FILETIME *ft);

// Milliseconds of a steady clock since an arbitrary start; the 32-bit count
// wraps after 49.7 days.
ULONGLONG GetTickCount64();
inline DWORD GetTickCount() { return static_cast<DWORD>(GetTickCount64()); }
