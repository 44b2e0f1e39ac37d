#include "tools/glas/rezalnik.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "tools/glas/signal.h"

namespace {
void Napolni(ROraElZvokFonemaDi::T_POLOVICA &del, const std::vector<double> &signal, size_t od, size_t do_,
             const std::vector<int64_t> &epohe, VrstaGlasu vrsta) {
  if (vrsta == VrstaGlasu::PREMOR) return;
  for (size_t i = od; i < do_; ++i) del.vzorci.Dodaj(VVzorec(signal[i]));
  if (vrsta != VrstaGlasu::ZVENECI) return;
  for (int64_t e : epohe)
    if (e >= static_cast<int64_t>(od) && e < static_cast<int64_t>(do_) &&
        (del.oznake.VrniStevilo() == 0 ||
         static_cast<uint64_t>(e) - od > del.oznake[del.oznake.VrniStevilo() - 1]))
      del.oznake.Dodaj(static_cast<uint64_t>(e) - od);
  size_t k = del.oznake.VrniStevilo();
  if (k < 2) {
    del.oznake.OdstraniVse();
    return;
  }
  del.perioda =
      static_cast<float>(static_cast<double>(del.oznake[k - 1] - del.oznake[0]) / static_cast<double>(k - 1));
}
double Rms(const std::vector<double> &x, size_t od, size_t do_) {
  double v = 0;
  for (size_t i = od; i < do_; ++i) v += x[i] * x[i];
  return do_ > od ? std::sqrt(v / static_cast<double>(do_ - od)) : 0;
}

// Fades what follows the part's last epoch (the last 5 ms of a part
// without epochs) to silence.
void Utisaj(ROraElZvokFonemaDi::T_POLOVICA &del, uint32_t frekvenca) {
  size_t n = del.vzorci.VrniStevilo(), k = del.oznake.VrniStevilo();
  size_t od = k ? static_cast<size_t>(del.oznake[k - 1]) : n - std::min<size_t>(n, frekvenca / 200);
  for (size_t i = od; i < n; ++i) {
    double w =
        0.5 *
        (1 + std::cos(std::numbers::pi * static_cast<double>(i - od + 1) / static_cast<double>(n - od)));
    del.vzorci[i] = VVzorec(del.vzorci[i] * w);
  }
}
}  // namespace

T_DELIENOTE RazreziEnoto(const std::vector<double> &signal, const std::vector<T_OKVIRLPC> &okvirji,
                         uint32_t mejniOkvir, uint32_t frekvenca, VrstaGlasu levi, VrstaGlasu desni) {
  // Round first, then split: rounding after the split could put an epoch
  // on the very end of the left part.
  std::vector<int64_t> epohe;
  for (const auto &o : okvirji) epohe.push_back(static_cast<int64_t>(std::floor(o.cas * frekvenca + 0.5)));
  int64_t meja = mejniOkvir < epohe.size() ? epohe[mejniOkvir] : 0;
  size_t b =
      static_cast<size_t>(std::min<int64_t>(std::max<int64_t>(meja, 0), static_cast<int64_t>(signal.size())));
  // A phone that ends in a pause: the recorded boundary often lies while it
  // still sounds, its decay in the pause. Whole periods of that decay stay
  // while they keep an eighth of the level of the last period before the
  // boundary (six at most); the rest after the last epoch fades out.
  size_t konec = b;
  if (desni == VrstaGlasu::PREMOR && levi == VrstaGlasu::ZVENECI && mejniOkvir >= 1 &&
      mejniOkvir < epohe.size()) {
    double raven = Rms(signal, static_cast<size_t>(std::max<int64_t>(epohe[mejniOkvir - 1], 0)), b);
    for (size_t k = mejniOkvir + 1; k < epohe.size() && k <= mejniOkvir + 6; ++k) {
      if (epohe[k] <= static_cast<int64_t>(konec) || epohe[k] > static_cast<int64_t>(signal.size())) break;
      if (Rms(signal, konec, static_cast<size_t>(epohe[k])) < raven / 8) break;
      konec = static_cast<size_t>(epohe[k]);
    }
  }
  T_DELIENOTE d;
  Napolni(d.levi, signal, 0, konec, epohe, levi);
  if (desni == VrstaGlasu::PREMOR && d.levi.vzorci.VrniStevilo() > 0) Utisaj(d.levi, frekvenca);
  Napolni(d.desni, signal, b, signal.size(), epohe, desni);
  return d;
}
