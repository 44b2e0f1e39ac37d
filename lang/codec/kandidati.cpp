/*
 * Field-by-field three-way comparisons: each field decides only when those before it tie, and
 * swapped arguments turn a field's order round, as for zacetek in the parser's order.
 */
#include "lang/codec/kandidati.h"

namespace {

template <class T>
int Manjsi(T a, T b) {
  return a < b ? -1 : a > b ? 1 : 0;
}

}  // namespace

int PrimerjajKandidataStavka(const T_KLJUC_KANDIDATA &a, const T_KLJUC_KANDIDATA &b) {
  if (int r = Manjsi(b.zacetek, a.zacetek)) return r;
  return Manjsi(a.indeks, b.indeks);
}

int PrimerjajKandidataStavkaPoKoncu(const T_KLJUC_KANDIDATA &a, const T_KLJUC_KANDIDATA &b) {
  if (int r = Manjsi(a.konec, b.konec)) return r;
  if (int r = Manjsi(a.zacetek, b.zacetek)) return r;
  return Manjsi(a.indeks, b.indeks);
}
