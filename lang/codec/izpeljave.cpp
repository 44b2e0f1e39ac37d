/*
 * Splits dictionary keys into derivation steps and orders keys by them. Templates serve both
 * narrow and UTF-16 keys, with overloads for number parsing, collation and MSD storage. Razcleni
 * works from the end of the key to its base and records positions rather than copies, so Primerjaj
 * needs the original text while it walks two step tables in parallel.
 */
#include "lang/codec/izpeljave.h"

#include <cstring>

#include "base/niz.h"
#include "base/pretvorbe.h"
#include "lang/codec/stevilo.h"
#include "platform/codepage.h"
#include "platform/collate.h"
#include "platform/heap.h"

namespace {

constexpr size_t kZacetnaKapaciteta = 10;

// The parser returns the magnitude and reports a minus sign in z, so the sign is applied here.
// prebrano tells the caller where the step's text begins.
int64_t Stevilo(const char *t, size_t n, size_t *prebrano) {
  unsigned char z = 0;
  uint64_t v = PreberiCeloStevilo(t, n, prebrano, 10, &z);
  return (z & RAZCLENI_MINUS) ? -static_cast<int64_t>(v) : static_cast<int64_t>(v);
}

int64_t Stevilo(const char16_t *t, size_t n, size_t *prebrano) {
  uint8_t z = 0;
  uint64_t v = RazcleniCeloStevilo(t, n, prebrano, 10, &z);
  return (z & RAZCLENI_MINUS) ? -static_cast<int64_t>(v) : static_cast<int64_t>(v);
}

// The MSD's characters after '+' into the field.
void ShraniMsd(const char *t, size_t n, char *msd) {
  if (n > DOLZINA_MSD) n = DOLZINA_MSD;
  std::memcpy(msd, t, n);
  // A full field has no terminator, so readers must stop at DOLZINA_MSD.
  if (n < DOLZINA_MSD) msd[n] = 0;
}

void ShraniMsd(const char16_t *t, size_t n, char *msd) {
  // The cut to the field's length comes before conversion, which keeps the result within four
  // bytes per unit. An empty or failed conversion stores an empty MSD.
  if (n > DOLZINA_MSD) n = DOLZINA_MSD;
  char bajti[4 * DOLZINA_MSD];
  int m =
      n ? WideCharToMultiByte(CP_ACP, 0, t, static_cast<int>(n), bajti, sizeof bajti, nullptr, nullptr) : 0;
  ShraniMsd(bajti, m > 0 ? static_cast<size_t>(m) : 0, msd);
}

template <class T>
void Razcleni(const T *kljuc, size_t dolzina, RTabelaIzpeljav &koraki, char *msd) {
  size_t n = DolzinaDo(kljuc, dolzina);
  std::memset(msd, '-', DOLZINA_MSD - 1);
  msd[DOLZINA_MSD - 1] = 0;
  size_t konec = n;
  // The first '+' ends the steps, so a '/' inside the MSD or the note never starts one.
  for (size_t i = 0; i < n; ++i)
    if (kljuc[i] == '+') {
      size_t k = i + 1;
      while (k < n && kljuc[k] != '*') ++k;
      ShraniMsd(kljuc + i + 1, k - i - 1, msd);
      konec = i;
      break;
    }
  koraki.OdstraniVse();
  for (;;) {
    size_t s = konec;
    while (s > 0 && kljuc[s - 1] != '/') --s;
    // No '/' is left, so the rest is the base; even an empty key yields this one step.
    // "base/12suffix/3ending+Somei*note" gives {3, 15, 21}, {12, 7, 13} and {0, 0, 4}.
    if (s == 0) {
      koraki.Dodaj(T_TLEME_IZPELJAVA{0, 0, konec});
      return;
    }
    size_t prebrano = 0;
    int64_t v = Stevilo(kljuc + s, konec - s, &prebrano);
    koraki.Dodaj(T_TLEME_IZPELJAVA{v, s + prebrano, konec});
    konec = s - 1;
  }
}

int Zbiraj(const char *a, const char *b, size_t n, _locale_t locale) { return _strncoll_l(a, b, n, locale); }
int Zbiraj(const char16_t *a, const char16_t *b, size_t n, _locale_t locale) {
  return _wcsncoll_l(a, b, n, locale);
}

template <class T>
int Primerjaj(const T *a, size_t na, const T *b, size_t nb, _locale_t locale) {
  RTabelaIzpeljav ka, kb;
  ka.Rezerviraj(kZacetnaKapaciteta, true);
  kb.Rezerviraj(kZacetnaKapaciteta, true);
  char msdA[DOLZINA_MSD], msdB[DOLZINA_MSD];
  Razcleni(a, na, ka, msdA);
  Razcleni(b, nb, kb, msdB);
  for (size_t i = 0; i < ka.VrniStevilo() && i < kb.VrniStevilo(); ++i) {
    const T_TLEME_IZPELJAVA &x = ka[i], &y = kb[i];
    size_t lx = x.konec > x.zacetek ? x.konec - x.zacetek : 0;
    size_t ly = y.konec > y.zacetek ? y.konec - y.zacetek : 0;
    // Only the common length is collated, then the shorter text goes first: "ab" and "abc" tie on
    // two units and are decided by length.
    size_t m = lx < ly ? lx : ly;
    int r = m ? Zbiraj(a + x.zacetek, b + y.zacetek, m, locale) : 0;
    if (r) return r < 0 ? -1 : 1;
    if (lx != ly) return lx < ly ? -1 : 1;
    // Compared as unsigned, so a negative step number sorts after all non-negative ones.
    uint64_t sx = static_cast<uint64_t>(x.stevilo), sy = static_cast<uint64_t>(y.stevilo);
    if (sx != sy) return sx < sy ? -1 : 1;
  }
  // Reached only when all paired steps are equal. Before that, the base of the shorter key may be
  // paired with a step of the longer one: for "a/1x" and "a/2a/1x" the numbers 0 and 2 decide.
  if (ka.VrniStevilo() != kb.VrniStevilo()) return ka.VrniStevilo() < kb.VrniStevilo() ? -1 : 1;
  return UrediMsd(msdA, msdB);
}

}  // namespace

int32_t RTabelaIzpeljav::Rezerviraj(size_t n, bool natancno) {
  if (!natancno && n <= kapaciteta_) return 0;
  // Capacity 10 and a request for 11 give 16; capacity 40 and a request for 41 give 51.
  size_t nova = natancno ? n : n + (kapaciteta_ < 20 ? 5 : kapaciteta_ / 4);
  // The first test catches a sum that wrapped round, the second a byte count that would.
  if (nova < n || nova > SIZE_MAX / sizeof(T_TLEME_IZPELJAVA)) return NAPAKA_POMNILNIK;
  if (nova == 0) {
    SprostiBlok(elementi_);
    elementi_ = nullptr;
    kapaciteta_ = stevilo_ = 0;
    return 0;
  }
  size_t bajtov = nova * sizeof(T_TLEME_IZPELJAVA);
  // The result goes into blok first: when HeapReAlloc fails the old block remains valid, and the
  // members still describe it.
  void *blok =
      elementi_ ? HeapReAlloc(VrniKopico(), 0, elementi_, bajtov) : HeapAlloc(VrniKopico(), 0, bajtov);
  if (!blok) return NAPAKA_POMNILNIK;
  elementi_ = static_cast<T_TLEME_IZPELJAVA *>(blok);
  kapaciteta_ = nova;
  // An exact request below the current count drops the elements at the end.
  if (stevilo_ > nova) stevilo_ = nova;
  return 0;
}

void RazcleniLemoZIzpeljavo(const char *kljuc, size_t dolzina, RTabelaIzpeljav &koraki,
                            char msd[DOLZINA_MSD]) {
  Razcleni(kljuc, dolzina, koraki, msd);
}

void RazcleniLemoZIzpeljavoW(const char16_t *kljuc, size_t dolzina, RTabelaIzpeljav &koraki,
                             char msd[DOLZINA_MSD]) {
  Razcleni(kljuc, dolzina, koraki, msd);
}

// Both keys are parsed anew on each call, so a sort pays for two step tables per comparison.
int PrimerjajLemiZIzpeljavo(const char *a, size_t dolzinaA, const char *b, size_t dolzinaB,
                            _locale_t locale) {
  return Primerjaj(a, dolzinaA, b, dolzinaB, locale);
}

int PrimerjajLemiZIzpeljavoW(const char16_t *a, size_t dolzinaA, const char16_t *b, size_t dolzinaB,
                             _locale_t locale) {
  return Primerjaj(a, dolzinaA, b, dolzinaB, locale);
}
