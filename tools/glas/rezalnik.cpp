#include "tools/glas/rezalnik.h"

#include <cmath>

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
  T_DELIENOTE d;
  Napolni(d.levi, signal, 0, b, epohe, levi);
  Napolni(d.desni, signal, b, signal.size(), epohe, desni);
  return d;
}
