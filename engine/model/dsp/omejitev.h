// Limiting a value computed from outside data to a range.
#pragma once

// v limited to [lo, hi]; NaN gives lo, so that no NaN goes on.
inline double Omeji(double v, double lo, double hi) {
  if (!(v >= lo)) return lo;
  return v > hi ? hi : v;
}
