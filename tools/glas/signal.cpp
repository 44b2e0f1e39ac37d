#include "tools/glas/signal.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <numeric>

std::vector<double> SintetizirajLPC(const std::vector<T_OKVIRLPC> &okvirji,
                                    const std::vector<double> &ostanek, uint32_t frekvenca) {
  std::vector<double> y(ostanek.size(), 0.0);
  size_t zacetek = 0;
  for (size_t i = 0; i < okvirji.size() && zacetek < y.size(); ++i) {
    size_t konec = y.size();
    if (i + 1 < okvirji.size()) {
      double sredina = (okvirji[i].cas + okvirji[i + 1].cas) / 2 * frekvenca;
      konec = std::min(y.size(), static_cast<size_t>(std::max(0.0, std::floor(sredina + 0.5))));
    }
    const std::vector<double> &a = okvirji[i].lpc;
    for (size_t n = zacetek; n < konec; ++n) {
      double v = ostanek[n];
      for (size_t k = 1; k < a.size() && k <= n; ++k) v += a[k] * y[n - k];
      y[n] = v;
    }
    zacetek = std::max(zacetek, konec);
  }
  return y;
}

namespace {
double BesselI0(double x) {
  double vsota = 1, clen = 1;
  for (int k = 1; k < 50; ++k) {
    clen *= (x / (2 * k)) * (x / (2 * k));
    vsota += clen;
    if (clen < 1e-17 * vsota) break;
  }
  return vsota;
}
}  // namespace

std::vector<double> Prevzorci(const std::vector<double> &x, uint32_t vhodna, uint32_t izhodna) {
  if (vhodna == izhodna) return x;
  // Output sample j lies at input position j x M / L; its phase is
  // (j x M) mod L of L.
  uint64_t g = std::gcd(vhodna, izhodna), L = izhodna / g, M = vhodna / g;
  // The cut-off, as a part of the input Nyquist; a little below the output
  // Nyquist when going down, for the window's transition band.
  double fc = izhodna < vhodna ? 0.97 * izhodna / vhodna : 1.0;
  const int nicel = 24;  // zero crossings each side
  const double beta = 8.6;
  int polovica = static_cast<int>(std::ceil(nicel / fc));
  // One row of taps per phase: tap t weights input sample floor(pos) - polovica + 1 + t.
  std::vector<std::vector<double>> faze(L, std::vector<double>(2 * polovica));
  double i0b = BesselI0(beta);
  for (uint64_t f = 0; f < L; ++f) {
    double delez = static_cast<double>(f) / L;
    for (int t = 0; t < 2 * polovica; ++t) {
      double tau = (t - polovica + 1) - delez;  // input index minus the output's position
      double u = tau / (polovica + 1);
      double okno = std::fabs(u) < 1 ? BesselI0(beta * std::sqrt(1 - u * u)) / i0b : 0.0;
      double s = tau == 0 ? 1.0 : std::sin(std::numbers::pi * fc * tau) / (std::numbers::pi * fc * tau);
      faze[f][t] = fc * s * okno;
    }
  }
  size_t n = static_cast<size_t>(static_cast<uint64_t>(x.size()) * L / M);
  std::vector<double> y(n);
  for (size_t j = 0; j < n; ++j) {
    uint64_t polozaj = j * M;
    int64_t osnova = static_cast<int64_t>(polozaj / L) - polovica + 1;
    const std::vector<double> &h = faze[polozaj % L];
    double v = 0;
    for (int t = 0; t < 2 * polovica; ++t) {
      int64_t k = osnova + t;
      if (k >= 0 && k < static_cast<int64_t>(x.size())) v += h[t] * x[static_cast<size_t>(k)];
    }
    y[j] = v;
  }
  return y;
}

int16_t VVzorec(double v) {
  if (!(v == v)) return 0;
  double r = std::floor(v + 0.5);
  return static_cast<int16_t>(std::clamp(r, -32768.0, 32767.0));
}
