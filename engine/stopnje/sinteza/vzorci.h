// 16-bit samples of the sound stages: tables of silence and sums that stop
// at full scale instead of wrapping.
#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/model/elementi/element.h"

// Exactly n zero samples.
inline void NastaviTisino(RDinTabela<T_ORAVZOREC16M> &vzorci, size_t n) {
  vzorci.OdstraniVse();
  if (vzorci.Rezerviraj(n, true) < 0) SproziIzjemo(IZJEMA_POMNILNIK);
  for (size_t i = 0; i < n; ++i) vzorci.Dodaj(T_ORAVZOREC16M{0});
}

inline T_ORAVZOREC16M NasiciVzorec(int64_t v) {
  return static_cast<T_ORAVZOREC16M>(v < -32768 ? -32768 : v > 32767 ? 32767 : v);
}

inline void PristejNasiceno(T_ORAVZOREC16M &vzorec, int64_t v) { vzorec = NasiciVzorec(vzorec + v); }

// trunc(v) limited to the 16-bit range; not a number gives 0.
inline T_ORAVZOREC16M OmejiVzorec(double v) {
  if (v != v) return 0;
  if (v <= -32768.0) return -32768;
  if (v >= 32767.0) return 32767;
  return static_cast<T_ORAVZOREC16M>(v);
}
