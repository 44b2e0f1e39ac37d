#include "engine/stopnje/sinteza/tdpsola.h"

#include <cmath>

#include "engine/stopnje/sinteza/nov.h"
#include "engine/stopnje/sinteza/vzorci.h"

namespace {
using Polovica = ROraElZvokFonemaDi::T_POLOVICA;

// trunc(v + 0.5), in single precision as the periods are held.
int64_t Zaokrozi(float v) { return static_cast<int64_t>(v + 0.5f); }
// trunc(v) + trunc(2 x frac(v)), which for 0 <= v < 2^23 (weights of 0 to
// 4096, periods up to 65535) is trunc(v + 0.5): the sum in single precision
// lands on the same side of every whole number as the exact one.
int64_t ZaokroziUtez(float v) { return Zaokrozi(v); }

float Omeji(float v, float spodaj, float zgoraj) { return v < spodaj ? spodaj : v > zgoraj ? zgoraj : v; }

int64_t Manj(int64_t a, int64_t b) { return a < b ? a : b; }

// floor(j x 256 / e) for j = 0, 1, ..., stepped without a division a
// sample.
class RIndeksOkna {
 public:
  RIndeksOkna(int64_t e, int64_t zacetek) : e_(e), k_(zacetek), korak_(256 / e), ostanek_(256 % e) {}
  int64_t operator*() const { return k_; }
  void operator++() {
    k_ += korak_;
    r_ += ostanek_;
    if (r_ >= e_) {
      r_ -= e_;
      ++k_;
    }
  }

 private:
  int64_t e_, k_, korak_, ostanek_, r_ = 0;
};

// No period longer than a part of the voice file can hold.
constexpr float kNajvecjaPerioda = 65535.0f;

// Epochs that the periodic path can trust: at least one, strictly
// ascending, inside the half, with a period.
bool ImaUporabneOznake(const Polovica &p) {
  size_t k = p.oznake.VrniStevilo();
  if (k == 0 || !(p.perioda > 0) || !(p.perioda <= kNajvecjaPerioda)) return false;
  for (size_t i = 1; i < k; ++i)
    if (p.oznake[i] <= p.oznake[i - 1]) return false;
  return p.oznake[k - 1] < p.vzorci.VrniStevilo();
}

// fs x D / 1000 / h in single precision.
float FaktorDolzine(const T_PROZODIJAZVOKA &p, int64_t h) {
  return static_cast<float>(p.frekvenca) * p.trajanje / 1000.0f / static_cast<float>(h);
}
}  // namespace

void ROraStTDPSOLAOsn::UstvariTisino(const T_PROZODIJAZVOKA &p, ROraElZvokFonema &izhod) {
  izhod.perioda = 0;
  izhod.oznake.OdstraniVse();
  // Longer than an hour is a broken duration: the hour is enough.
  float n = static_cast<float>(p.frekvenca) * p.trajanje / 1000.0f;
  float najvec = static_cast<float>(p.frekvenca) * 3600.0f;
  if (!(n >= 1)) n = 0;
  if (n > najvec) n = najvec;
  NastaviTisino(izhod.vzorci, static_cast<size_t>(n));
}

void ROraStTDPSOLAOsn::SintetizirajFonem(const ROraElZvokFonemaDi &zvok, const T_PROZODIJAZVOKA &p,
                                         ROraElZvokFonema &izhod) {
  izhod.vzorci.OdstraniVse();
  izhod.oznake.OdstraniVse();
  izhod.perioda = 0;
  if (!(p.trajanje > 0) || !std::isfinite(p.trajanje)) return;
  if (zvok.leva.vzorci.VrniStevilo() == 0 && zvok.desna.vzorci.VrniStevilo() == 0)
    UstvariTisino(p, izhod);
  else if (ImaUporabneOznake(zvok.leva) && ImaUporabneOznake(zvok.desna))
    ObdelajPeriodicno(zvok, p, izhod);
  else
    ObdelajNeperiodicno(zvok, p, izhod);
}

int32_t ROraStTDPSOLAOsn::ObdelajElement() {
  auto *zvok = vozlisce_ ? dynamic_cast<ROraElZvokFonemaDi *>(vozlisce_->vrednost) : nullptr;
  if (!zvok) return ROraStopnja::ObdelajElement();
  T_PROZODIJAZVOKA p;
  p.f0 = stanje_.fonem.f0;
  p.trajanje = stanje_.fonem.trajanje;
  p.frekvenca = FrekvencaObvestilnika(obvestilnik_);
  auto *izhod = Nov<ROraElZvokFonema>(zvok->polozaj);
  SintetizirajFonem(*zvok, p, *izhod);
  ROraSeznamElementov &seznam = poved_->elementi;
  seznam.VstaviPred(seznam.UstvariVozlisce(izhod), vozlisce_);
  stanje_.Posodobi(izhod);
  Vozlisce *naslednje = vozlisce_->naslednje;
  seznam.Odstrani(vozlisce_);
  vozlisce_ = naslednje;
  return 0;
}

void ROraStTDPSOLAPer4::ObdelajPeriodicno(const ROraElZvokFonemaDi &zvok, const T_PROZODIJAZVOKA &p,
                                          ROraElZvokFonema &izhod) {
  const Polovica &a = zvok.leva, &b = zvok.desna;
  const int64_t K1 = static_cast<int64_t>(a.oznake.VrniStevilo());
  const int64_t K2 = static_cast<int64_t>(b.oznake.VrniStevilo());
  const int64_t N1 = static_cast<int64_t>(a.vzorci.VrniStevilo());
  const int64_t N2 = static_cast<int64_t>(b.vzorci.VrniStevilo());
  const T_ORAVZOREC16M *x1 = a.vzorci.VrniElemente(), *x2 = b.vzorci.VrniElemente();
  auto m1 = [&](int64_t i) { return static_cast<int64_t>(a.oznake[static_cast<size_t>(i)]); };
  auto m2 = [&](int64_t i) { return static_cast<int64_t>(b.oznake[static_cast<size_t>(i)]); };

  // The new period.
  float pm = (a.perioda + b.perioda) / 2;
  float c = 1;
  if (p.f0 > 0 && std::isfinite(p.f0)) c = Omeji(static_cast<float>(p.frekvenca) / p.f0 / pm, 0.2f, 1.8f);
  int64_t l = Zaokrozi(c * pm);
  if (l < 1) l = 1;

  // The wanted length, the fixed head and tail, the inner periods.
  int64_t h = (N1 + N2) / 2;
  float f = Omeji(FaktorDolzine(p, h), 0.1f, 3.0f);
  int64_t o = Zaokrozi(f * static_cast<float>(h));
  int64_t glava = m1(0), rep = N2 - m2(K2 - 1), t = glava + rep;
  int64_t n = Zaokrozi(static_cast<float>((o > t ? o : t) - t) / static_cast<float>(l));
  int64_t dolzina = t + (n + 1) * l;

  izhod.perioda = static_cast<float>(l);
  if (izhod.oznake.Rezerviraj(static_cast<size_t>(n + 2), true) < 0) SproziIzjemo(IZJEMA_POMNILNIK);
  for (int64_t k = 0; k <= n + 1; ++k) izhod.oznake.Dodaj(static_cast<uint64_t>(glava + k * l));

  NastaviTisino(izhod.vzorci, static_cast<size_t>(dolzina));
  T_ORAVZOREC16M *y = izhod.vzorci.VrniElemente();
  for (int64_t i = 0; i < glava; ++i) y[i] = x1[i];

  // Both halves' segments around every output epoch, cross-faded from the
  // first half to the second along the phoneme.
  const int64_t *H = VrniOkno();
  int64_t okno = Manj(l, Manj(ZaokroziUtez(a.perioda), ZaokroziUtez(b.perioda)));
  int64_t zacetek = glava, konec = glava + (n + 1) * l;
  for (int64_t i = 0; i <= n + 1; ++i) {
    float L = static_cast<float>(H[i * 256 / (n + 2)]) / 4096.0f;
    int64_t oi = glava + i * l, c1, c2;
    if (i == 0) {
      c1 = m1(0);
      c2 = m2(0);
    } else if (i <= n) {
      // Source epochs spread evenly over each half; a half of one epoch
      // keeps to it.
      int64_t k1 = (i - 1) * (K1 > 2 ? K1 - 2 : 0) / n + 1, k2 = (i - 1) * (K2 > 2 ? K2 - 2 : 0) / n + 1;
      c1 = m1(Manj(k1, K1 - 1));
      c2 = m2(Manj(k2, K2 - 1));
    } else {
      c1 = m1(K1 - 1);
      c2 = m2(K2 - 1);
    }
    auto Dodaj = [&](int64_t izh, int64_t s1, int64_t s2, int64_t k) {
      float w = static_cast<float>(H[k]);
      PristejNasiceno(y[izh], x1[s1] * ZaokroziUtez(w * (1.0f - L)) / 4096);
      PristejNasiceno(y[izh], x2[s2] * ZaokroziUtez(w * L) / 4096);
    };
    // A window may reach as far as each half has samples, head and tail
    // included: at a half's last epoch (every inner one when it has only
    // two) the falling side then still lies on its recorded tail instead
    // of being cut to nothing, which left a step to silence each period.
    if (i > 0) {
      int64_t e = Manj(Manj(okno, c1), Manj(c2, oi - zacetek));
      RIndeksOkna k(e > 0 ? e : 1, 0);
      for (int64_t j = 0; j < e; ++j, ++k) Dodaj(oi - e + j, c1 - e + j, c2 - e + j, *k);
    }
    if (i <= n) {
      int64_t e = Manj(Manj(okno, N1 - c1), Manj(N2 - c2, konec - oi));
      RIndeksOkna k(e > 0 ? e : 1, 256);
      for (int64_t j = 0; j < e; ++j, ++k) Dodaj(oi + j, c1 + j, c2 + j, *k);
    }
  }
  for (int64_t j = 0; j < rep; ++j) y[konec + j] = x2[m2(K2 - 1) + j];
}

void ROraStTDPSOLANPer1::ObdelajNeperiodicno(const ROraElZvokFonemaDi &zvok, const T_PROZODIJAZVOKA &p,
                                             ROraElZvokFonema &izhod) {
  const Polovica &a = zvok.leva, &b = zvok.desna;
  const int64_t N1 = static_cast<int64_t>(a.vzorci.VrniStevilo());
  const int64_t N2 = static_cast<int64_t>(b.vzorci.VrniStevilo());
  int64_t h = (N1 + N2) / 2, n = 0;
  if (h > 0) n = Zaokrozi(Omeji(FaktorDolzine(p, h), 0.5f, 1.05f) * static_cast<float>(h));
  izhod.perioda = 0;
  NastaviTisino(izhod.vzorci, static_cast<size_t>(n));
  T_ORAVZOREC16M *y = izhod.vzorci.VrniElemente();
  const int64_t *H = VrniOkno();
  // The first half fades out from the start, the end of the second fades in.
  int64_t c1 = Manj(n, N1);
  RIndeksOkna k1(c1 > 0 ? c1 : 1, 256);
  for (int64_t i = 0; i < c1; ++i, ++k1) PristejNasiceno(y[i], a.vzorci[i] * H[*k1] / 4096);
  int64_t c2 = Manj(n, N2);
  RIndeksOkna k2(c2 > 0 ? c2 : 1, 0);
  for (int64_t i = 0; i < c2; ++i, ++k2)
    PristejNasiceno(y[n - c2 + i], b.vzorci[N2 - c2 + i] * H[*k2] / 4096);
}
