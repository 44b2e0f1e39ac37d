#include "engine/stopnje/grafon/pravila.h"

T_ORAANALIZAFONEMA AnalizirajFonem(T_ORAFONEM koda) {
  T_ORAANALIZAFONEMA a{koda, 0, 0, 0, 0, 0, 0, 0};
  if (koda < 0 || koda > NAJVECJI_FONEM) return a;
  const char *r = RazrediFonemov[koda];
  if (r[0] == 'V') {
    a.samoglasnik = 1;
    a.naglasenSamoglasnik = r[1] != 'n';
    a.zveneci = 1;
  } else if (r[0] == 'C') {
    a.soglasnik = 1;
    a.zveneci = r[2] == 'z';
    a.nezveneciSoglasnik = r[2] == 'n';
    a.zvocnik = r[1] == 'z';
    a.nezvocnik = r[1] == 'n';
  }
  return a;
}

bool UstrezaVzorcu(const T_ORAANALIZAFONEMA &f, T_ORAFONEM vzorec) {
  switch (vzorec) {
    case VZOREC_SAMOGLASNIK: return f.samoglasnik;
    case VZOREC_NAGLASEN_SAMOGLASNIK: return f.naglasenSamoglasnik;
    case VZOREC_SOGLASNIK: return f.soglasnik;
    case VZOREC_ZVENECI_SOGLASNIK: return f.soglasnik && f.zveneci;
    case VZOREC_NEZVENECI_SOGLASNIK: return f.nezveneciSoglasnik;
    case VZOREC_ZVOCNIK: return f.zvocnik;
    case VZOREC_ZVENECI_NEZVOCNIK: return f.nezvocnik && f.zveneci;
    case VZOREC_NEZVENECI_NEZVOCNIK: return f.nezvocnik && f.nezveneciSoglasnik;
    default: return f.koda == vzorec;
  }
}

namespace {

size_t Dolzina(const T_ORAFONEM (&vzorec)[DOLZINA_VZORCA]) {
  size_t k = 0;
  while (k < DOLZINA_VZORCA && vzorec[k] != FONEM_KONEC) ++k;
  return k;
}

// Whether the k end entries match the phonemes of w before index n; a
// syllable boundary among those phonemes matches any entry.
bool UstrezaKonec(const RNizF &w, size_t n, const T_ORAFONEM *vzorec, size_t k, bool &zlog) {
  if (k == 0 || n < k) return false;
  zlog = false;
  for (size_t i = 0; i < k; ++i) {
    T_ORAFONEM c = w[n - 1 - i];
    if (c == FONEM_ZLOG) {
      zlog = true;
    } else if (!UstrezaVzorcu(AnalizirajFonem(c), vzorec[k - 1 - i])) {
      return false;
    }
  }
  return true;
}

// Whether the k start entries match q from its start, syllable boundaries
// passed over; *konec goes behind the last phoneme matched.
bool UstrezaZacetek(const RNizF &q, const T_ORAFONEM *vzorec, size_t k, bool &zlog, size_t &konec) {
  if (k == 0) return false;
  zlog = false;
  size_t j = 0;
  for (size_t i = 0; i < k; ++i) {
    while (j < q.VrniDolzino() && q[j] == FONEM_ZLOG) {
      zlog = true;
      ++j;
    }
    if (j >= q.VrniDolzino() || !UstrezaVzorcu(AnalizirajFonem(q[j]), vzorec[i])) return false;
    ++j;
  }
  konec = j;
  return true;
}

const T_ORAFONEM ZLOG[] = {FONEM_ZLOG};

}  // namespace

int UporabiMedbesednaPravila(RNizF &w, RNizF &q) {
  // Boundaries behind the word's last phoneme belong to no phoneme: a rule
  // looks at the phonemes before them and they stay at the end.
  size_t n = w.VrniDolzino();
  while (n > 0 && w[n - 1] == FONEM_ZLOG) --n;
  for (size_t r = 0; r < STEVILO_MEDBESEDNIH_PRAVIL; ++r) {
    const T_ORAMEDBESEDNOPRAVILO &p = MedbesednaPravila[r];
    const size_t k = Dolzina(p.konec);
    bool zlogKonca, zlogZacetka;
    size_t konecZacetka;
    if (!UstrezaKonec(w, n, p.konec, k, zlogKonca)) continue;
    if (!UstrezaZacetek(q, p.zacetek, Dolzina(p.zacetek), zlogZacetka, konecZacetka)) continue;
    if (size_t m = Dolzina(p.novKonec)) {
      RNizF nova(w.VrniNiz(), n - k);
      if (zlogKonca) nova.Dodaj(ZLOG, 1);
      nova.Dodaj(p.novKonec, m);
      nova.Dodaj(w.VrniNiz() + n, w.VrniDolzino() - n);
      w = std::move(nova);
    }
    if (size_t m = Dolzina(p.novZacetek)) {
      RNizF nova;
      if (zlogZacetka) nova.Dodaj(ZLOG, 1);
      nova.Dodaj(p.novZacetek, m);
      nova.Dodaj(q.VrniNiz() + konecZacetka, q.VrniDolzino() - konecZacetka);
      q = std::move(nova);
    }
    return static_cast<int>(r);
  }
  return -1;
}
