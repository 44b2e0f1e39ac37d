#include "engine/model/dsp/fft.h"

#include <cmath>
#include <numbers>
#include <vector>

#include "base/jedro/kopica.h"
#include "base/jedro/status.h"
#include "base/niti/sinhro.h"

namespace {
struct T_STANJEFFT {
  size_t stevec = 0;
  size_t n = 0;
  unsigned biti = 0;
  T_KOMPLEKSNO *faktorji = nullptr;
  uint64_t *obrati = nullptr;
};

T_STANJEFFT g_fft;
// Tables replaced by larger ones while others still held references: they
// stay readable until the last reference goes.
std::vector<void *> g_odslovljeni;

RNevarenOdsek &Kljucavnica() {
  static RNevarenOdsek kljucavnica;
  return kljucavnica;
}

// A new block of `stevilo` entries; the old one is kept for the holders
// that may still read it. A count whose bytes overflow is out of memory.
template <class T>
T *Blok(T *star, size_t stevilo) {
  if (stevilo > static_cast<size_t>(INT64_MAX) / sizeof(T)) SproziIzjemo(IZJEMA_POMNILNIK);
  if (star) g_odslovljeni.push_back(star);
  return static_cast<T *>(DodeliBlok(stevilo ? stevilo * sizeof(T) : 1));
}
}  // namespace

void InicializirajTabeleFFT(size_t n) {
  RCakalnik zaklep(&Kljucavnica());
  size_t bil = g_fft.stevec++;
  if (bil != 0 && g_fft.n >= n) return;

  g_fft.n = n;
  unsigned biti = 0;
  for (size_t h = n / 2; h; h >>= 1) ++biti;
  g_fft.biti = biti;

  const double pi2 = 2.0 * std::numbers::pi;
  size_t pol = n / 2;
  g_fft.faktorji = Blok(g_fft.faktorji, pol + 1);
  T_KOMPLEKSNO *f = g_fft.faktorji;
  if (n >= 4 && n % 4 == 0) {
    // A quarter of the sines gives every entry by symmetry.
    size_t cetrt = n / 4;
    for (size_t k = 0; k <= cetrt; ++k) {
      double s = std::sin(pi2 * static_cast<double>(k) / static_cast<double>(n));
      f[cetrt - k].re = s;
      f[cetrt + k].re = -s;
      f[k].im = s;
      f[pol - k].im = s;
    }
  } else {
    for (size_t k = 0; k <= pol; ++k) {
      double x = n ? pi2 * static_cast<double>(k) / static_cast<double>(n) : 0.0;
      f[k] = {std::cos(x), std::sin(x)};
    }
  }

  g_fft.obrati = Blok(g_fft.obrati, n);
  for (size_t i = 0; i < n; ++i) {
    uint64_t r = 0;
    for (unsigned b = 0; b < biti; ++b)
      if (i & (size_t{1} << b)) r |= uint64_t{1} << (biti - 1 - b);
    g_fft.obrati[i] = r;
  }
}

void SprostiTabeleFFT() {
  RCakalnik zaklep(&Kljucavnica());
  if (g_fft.stevec == 0) return;
  if (--g_fft.stevec) return;
  SprostiBlok(g_fft.faktorji);
  SprostiBlok(g_fft.obrati);
  for (void *b : g_odslovljeni) SprostiBlok(b);
  g_odslovljeni.clear();
  g_fft = T_STANJEFFT{};
}

T_TABELEFFT VrniTabeleFFT() {
  RCakalnik zaklep(&Kljucavnica());
  return {g_fft.stevec, g_fft.n, g_fft.biti, g_fft.faktorji, g_fft.obrati};
}
