#include "engine/stopnje/glasnost/glasnost.h"

#include <cmath>
#include <numbers>

#include "engine/stopnje/sinteza/nov.h"
#include "engine/stopnje/sinteza/vzorci.h"

namespace {
// The sum of (x[i] w[i])^2, four ways at a time.
double VsotaKvadratov(const T_ORAVZOREC16M *x, const float *w, size_t n) {
  double a = 0, b = 0, c = 0, d = 0;
  size_t i = 0;
  for (; i + 4 <= n; i += 4) {
    double p = x[i] * static_cast<double>(w[i]), q = x[i + 1] * static_cast<double>(w[i + 1]);
    double r = x[i + 2] * static_cast<double>(w[i + 2]), s = x[i + 3] * static_cast<double>(w[i + 3]);
    a += p * p;
    b += q * q;
    c += r * r;
    d += s * s;
  }
  for (; i < n; ++i) {
    double p = x[i] * static_cast<double>(w[i]);
    a += p * p;
  }
  return (a + b) + (c + d);
}

ROraElZvocniZapis *ZvokZVzorci(ROraElement *e) {
  auto *z = dynamic_cast<ROraElZvocniZapis *>(e);
  return z && z->vzorci.VrniStevilo() ? z : nullptr;
}
}  // namespace

float ROraStGlasnost::VrniFaktor() const {
  return ojacitev_ * stanje_.glasnost.faktor * GlasnostObvestilnika(obvestilnik_);
}

int32_t ROraStGlasnost::ObdelajElement() {
  if (auto *z = vozlisce_ ? ZvokZVzorci(vozlisce_->vrednost) : nullptr) {
    float a = VrniFaktor();
    if (!(a >= 0.99f && a <= 1.01f))
      for (T_ORAVZOREC16M &s : z->vzorci) s = OmejiVzorec(static_cast<float>(s) * a);
  }
  return ROraStopnja::ObdelajElement();
}

int32_t ROraStGlasnostDRC::ObdelajPoved() {
  if (!poved_) return ROraStopnja::ObdelajPoved();
  int32_t fs = FrekvencaObvestilnika(obvestilnik_);
  size_t n = fs > 0 ? static_cast<size_t>(fs) * 80 / 1000 : 0;
  korak_ = fs > 0 ? static_cast<size_t>(fs) * 20 / 1000 : 0;
  // A rate too low for the measurement still gets a window and a hop.
  if (n < 2) n = 2;
  if (korak_ < 1) korak_ = 1;
  if (n != okno_.VrniStevilo()) {
    okno_.OdstraniVse();
    obroc_.OdstraniVse();
    if (okno_.Rezerviraj(n, true) < 0 || obroc_.Rezerviraj(n, true) < 0) SproziIzjemo(IZJEMA_POMNILNIK);
    energija_ = 0;
    for (size_t i = 0; i < n; ++i) {
      double w = 0.5 + 0.5 * std::cos(2 * std::numbers::pi * static_cast<double>(i) / static_cast<double>(n));
      energija_ += w * w;
      okno_.Dodaj(static_cast<float>(w / 32767));
      obroc_.Dodaj(T_ORAVZOREC16M{0});
    }
  }
  // The first half window ahead; 40 ms of silence behind.
  for (T_ORAVZOREC16M &s : obroc_) s = 0;
  kazalec_ = poved_->elementi.VrniPrvo();
  vKazalcu_ = 0;
  polozaj_ = n - n / 2;  // so that the read-ahead lands at ring[0..N/2)
  BeriNaprej(n / 2);
  polozaj_ = 0;
  stevec_ = 0;
  prejsnji_ = naslednji_ = Rms();
  return ROraStopnja::ObdelajPoved();
}

void ROraStGlasnostDRC::BeriNaprej(size_t n) {
  size_t N = obroc_.VrniStevilo();
  for (size_t j = 0; j < n;) {
    auto *z = kazalec_ ? ZvokZVzorci(kazalec_->vrednost) : nullptr;
    size_t m = z ? z->vzorci.VrniStevilo() : 0;
    if (kazalec_ && vKazalcu_ >= m) {
      kazalec_ = kazalec_->naslednje;
      vKazalcu_ = 0;
      continue;
    }
    // Past the sentence's sound: zeros.
    size_t koliko = z ? (n - j < m - vKazalcu_ ? n - j : m - vKazalcu_) : n - j;
    for (size_t i = 0, mesto = (N / 2 + polozaj_ + j) % N; i < koliko;
         ++i, ++j, mesto = mesto + 1 == N ? 0 : mesto + 1)
      obroc_[mesto] = z ? z->vzorci[vKazalcu_++] : T_ORAVZOREC16M{0};
  }
}

float ROraStGlasnostDRC::Rms() const {
  // Window index k lies on ring[(position + k) mod N]: two straight runs.
  size_t N = obroc_.VrniStevilo();
  const T_ORAVZOREC16M *x = obroc_.VrniElemente();
  const float *w = okno_.VrniElemente();
  double vsota =
      VsotaKvadratov(x + polozaj_, w, N - polozaj_) + VsotaKvadratov(x, w + (N - polozaj_), polozaj_);
  return static_cast<float>(std::sqrt(vsota / energija_));
}

int32_t ROraStGlasnostDRC::ObdelajElement() {
  if (auto *z = vozlisce_ ? ZvokZVzorci(vozlisce_->vrednost) : nullptr) {
    float b = VrniFaktor(), e = cilj_ / b;
    size_t N = obroc_.VrniStevilo();
    for (T_ORAVZOREC16M &s : z->vzorci) {
      // One count a sample: the window moves by a hop at the hop's first
      // sample, which the previous window measures alone; the rest of the
      // hop lies between the two windows.
      if (stevec_ == 0) {
        BeriNaprej(korak_);
        polozaj_ = (polozaj_ + korak_) % N;
        naslednji_ = Rms();
        nagib_ = (naslednji_ - prejsnji_) / static_cast<float>(korak_);
      }
      float R = prejsnji_ + static_cast<float>(stevec_) * nagib_;
      float g = e > R ? b : e * b / R;
      s = OmejiVzorec(static_cast<float>(s) * g);
      if (++stevec_ == korak_) {
        prejsnji_ = naslednji_;
        stevec_ = 0;
      }
    }
  }
  return ROraStopnja::ObdelajElement();
}
