#include "platform/time.h"

#include <cmath>
#include <ctime>

#include "platform/oleaut_time.h"

namespace {

// Seconds from 1601-01-01 to 1970-01-01.
constexpr int64_t kSekundDo1970 = 11644473600LL;

// Days from 1970-01-01 of a proleptic Gregorian date.
int64_t DniOdEpohe(int64_t leto, unsigned mesec, unsigned dan) {
  leto -= mesec <= 2;
  int64_t doba = (leto >= 0 ? leto : leto - 399) / 400;
  int64_t lid = leto - doba * 400;                                              // [0, 399]
  int64_t did = (153 * (mesec > 2 ? mesec - 3 : mesec + 9) + 2) / 5 + dan - 1;  // [0, 365]
  int64_t dod = lid * 365 + lid / 4 - lid / 100 + did;                          // [0, 146096]
  return doba * 146097 + dod - 719468;
}

void DatumOdEpohe(int64_t dni, int64_t *leto, unsigned *mesec, unsigned *dan) {
  dni += 719468;
  int64_t doba = (dni >= 0 ? dni : dni - 146096) / 146097;
  int64_t dod = dni - doba * 146097;
  int64_t lid = (dod - dod / 1460 + dod / 36524 - dod / 146096) / 365;
  int64_t did = dod - (365 * lid + lid / 4 - lid / 100);
  int64_t mp = (5 * did + 2) / 153;
  *dan = static_cast<unsigned>(did - (153 * mp + 2) / 5 + 1);
  *mesec = static_cast<unsigned>(mp < 10 ? mp + 3 : mp - 9);
  *leto = lid + doba * 400 + (*mesec <= 2);
}

bool Prestopno(int64_t leto) { return (leto % 4 == 0 && leto % 100 != 0) || leto % 400 == 0; }

unsigned DniVMesecu(int64_t leto, unsigned mesec) {
  static const unsigned dni[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return mesec == 2 && Prestopno(leto) ? 29 : dni[mesec - 1];
}

// 1899-12-30, day 0 of OLE dates, counted from 1970-01-01.
const int64_t kOleNic = DniOdEpohe(1899, 12, 30);
const double kOleNajmanj = static_cast<double>(DniOdEpohe(100, 1, 1) - kOleNic);
const double kOleNajvec = static_cast<double>(DniOdEpohe(10000, 1, 1) - kOleNic);

}  // namespace

void GetSystemTimeAsFileTime(FILETIME *ft) {
  timespec ts{};
  clock_gettime(CLOCK_REALTIME, &ts);
  uint64_t v =
      static_cast<uint64_t>(ts.tv_sec + kSekundDo1970) * 10000000u + static_cast<uint64_t>(ts.tv_nsec / 100);
  ft->dwLowDateTime = static_cast<DWORD>(v);
  ft->dwHighDateTime = static_cast<DWORD>(v >> 32);
}

INT VariantTimeToSystemTime(double vtime, SYSTEMTIME *st) {
  if (!st || !(vtime > kOleNajmanj - 1.0) || !(vtime < kOleNajvec)) return FALSE;
  double cel = std::trunc(vtime);
  double del = std::fabs(vtime - cel);
  int64_t dan = static_cast<int64_t>(cel);
  int64_t sekund = std::llround(del * 86400.0);
  if (sekund >= 86400) {
    // Rounded up to the next midnight. The integer part names the calendar
    // day for either sign, so the next one is always one day on.
    sekund -= 86400;
    ++dan;
  }
  int64_t epoha = dan + kOleNic;
  int64_t leto;
  unsigned mesec, dvm;
  DatumOdEpohe(epoha, &leto, &mesec, &dvm);
  if (leto < 100 || leto > 9999) return FALSE;
  st->wYear = static_cast<WORD>(leto);
  st->wMonth = static_cast<WORD>(mesec);
  st->wDay = static_cast<WORD>(dvm);
  int64_t dt = (epoha % 7 + 7 + 4) % 7;  // 1970-01-01 was a Thursday
  st->wDayOfWeek = static_cast<WORD>(dt);
  st->wHour = static_cast<WORD>(sekund / 3600);
  st->wMinute = static_cast<WORD>(sekund / 60 % 60);
  st->wSecond = static_cast<WORD>(sekund % 60);
  st->wMilliseconds = 0;
  return TRUE;
}

INT SystemTimeToVariantTime(const SYSTEMTIME *st, double *vtime) {
  if (!st || !vtime) return FALSE;
  if (st->wYear < 100 || st->wYear > 9999 || st->wMonth < 1 || st->wMonth > 12 || st->wDay < 1 ||
      st->wDay > DniVMesecu(st->wYear, st->wMonth) || st->wHour > 23 || st->wMinute > 59 || st->wSecond > 59)
    return FALSE;
  double dan = static_cast<double>(DniOdEpohe(st->wYear, st->wMonth, st->wDay) - kOleNic);
  double del = (st->wHour * 3600.0 + st->wMinute * 60.0 + st->wSecond) / 86400.0;
  *vtime = dan < 0 ? dan - del : dan + del;
  return TRUE;
}

// The tick count is coarse, as it is on Windows (there it moves with the
// system timer); the coarse clock costs a fifth of the fine one, and the
// tick is read once per word by the progress reports.
ULONGLONG GetTickCount64() {
  timespec ts;
  clock_gettime(CLOCK_MONOTONIC_COARSE, &ts);
  return static_cast<uint64_t>(ts.tv_sec) * 1000u + static_cast<uint64_t>(ts.tv_nsec) / 1000000u;
}
