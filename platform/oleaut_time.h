// OLE automation dates: days since 1899-12-30 00:00 as a double, the
// fraction giving the time of day. For a negative date the fraction still
// counts forward from the midnight of its day (-1.25 is 1899-12-29 06:00).
#pragma once

#include "platform/time.h"

// Years 100 to 9999. The time is rounded to the nearest second
// (wMilliseconds 0); FALSE for a date outside the range.
INT VariantTimeToSystemTime(double vtime, SYSTEMTIME *st);
// The inverse, ignoring wMilliseconds and wDayOfWeek; FALSE for a field
// out of its range.
INT SystemTimeToVariantTime(const SYSTEMTIME *st, double *vtime);
