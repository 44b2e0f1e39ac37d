/*
 * Measures how far two pieces of library text lie apart, by dynamic programming over the
 * characters that DolzinaZnakaSgml cuts out. PrimerjajZacetekPriblizno keeps one row of costs and
 * reads the text only while a match is still possible; RazdaljaBesed fills a whole table, as its
 * rule for swapped neighbours looks two rows back. Both take the price of a pair of characters
 * from Cena.
 */
#include "lang/codec/priblizno.h"

#include <algorithm>
#include <cstring>

#include "lang/codec/sgml.h"
#include "lang/codec/znaki.h"

namespace {

// A replacement costs less than skipping on both sides (9 against 19). 9 is also the bound that
// separates a close match from an approximate one.
constexpr int kRazlicna = 9;
constexpr int kBrezBesedila = 9;  // skipping a character of the text (of word a)
constexpr int kBrezGesla = 10;    // skipping a character of the entry (of word b)
constexpr int kKljukica = 1;      // a letter with a caron against the letter alone
constexpr int kKoncnica = 1;      // the ending allowances

struct Znak {
  const char *p;
  size_t n;
};

char Mala(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool Enaka(const Znak &a, const Znak &b) {
  if (a.n != b.n) return false;
  for (size_t i = 0; i < a.n; ++i)
    if (Mala(a.p[i]) != Mala(b.p[i])) return false;
  return true;
}

// "&Xcaron;" against "X", either way round.
bool Kljukica(const Znak &a, const Znak &b) {
  auto je = [](const Znak &e, const Znak &c) {
    return e.n == 8 && e.p[0] == '&' && !std::strncmp(e.p + 2, "caron;", 6) && c.n == 1 &&
           Mala(e.p[1]) == Mala(c.p[0]) && ((c.p[0] | 0x20) >= 'a' && (c.p[0] | 0x20) <= 'z');
  };
  return je(a, b) || je(b, a);
}

int Cena(const Znak &a, const Znak &b, bool strogo) {
  if (Enaka(a, b)) return 0;
  if (!strogo && Kljukica(a, b)) return kKljukica;
  return kRazlicna;
}

// Splits up to `meja` bytes (or to the NUL) into at most `najvec`
// characters; returns how many there are (more than `najvec` when the
// text has more).
size_t Razdeli(const char *t, size_t meja, Znak *znaki, size_t najvec) {
  size_t n = 0, p = 0;
  while (p < meja && t[p]) {
    size_t d = DolzinaZnakaSgml(t + p, meja - p);
    if (n < najvec) znaki[n] = {t + p, d};
    ++n;
    p += d;
  }
  return n;
}

// The class of a character standing alone.
int Razred(const Znak &z) {
  // The character is copied out because RazvrstiZnakSgml looks at what follows it: '.' gets its
  // own class only with a NUL after it.
  char s[64];
  size_t n = std::min(z.n, sizeof s - 1);
  std::memcpy(s, z.p, n);
  s[n] = 0;
  return RazvrstiZnakSgml(s);
}

bool JeCrkaNa(const char *t) { return RazvrstiZnakSgml(t) == ZNAK_CRKA; }

constexpr size_t kNajvecGesla = 100;

}  // namespace

int PrimerjajZacetekPriblizno(const char *besedilo, const char *geslo, bool strogo, size_t *dolzina) {
  if (dolzina) *dolzina = 0;
  if (!besedilo || !geslo) return 0;
  Znak g[kNajvecGesla];
  size_t n = Razdeli(geslo, SIZE_MAX, g, kNajvecGesla);
  // An entry too long for the arrays has to match byte for byte, ASCII case aside.
  if (n >= kNajvecGesla) {
    size_t m = std::strlen(geslo);
    for (size_t i = 0; i < m; ++i)
      if (Mala(besedilo[i]) != Mala(geslo[i])) return 0;
    if (dolzina) *dolzina = m;
    return 3;
  }
  // A match must cost less than prag. Before spaces raise it, up to 3 characters must match
  // exactly, up to 6 may use one allowance, and longer entries may have one replacement and one
  // allowance (9 + 1 = 10).
  int prag = n <= 3 ? 1 : n <= 6 ? 2 : 11;
  for (const char *c = geslo; *c; ++c)
    if (*c == ' ') prag += 3;

  // Whether entry character j ends the entry's word.
  bool konecBesede[kNajvecGesla];
  for (size_t j = 0; j < n; ++j) konecBesede[j] = j + 1 == n || Razred(g[j + 1]) != ZNAK_CRKA;

  int vrstica[kNajvecGesla + 1], nova[kNajvecGesla + 1];
  for (size_t j = 0; j <= n; ++j) vrstica[j] = static_cast<int>(j) * kBrezGesla;
  int najboljsa = 1 << 30;
  size_t ujemanje = 0, p = 0;
  for (size_t vrst = 1; besedilo[p]; ++vrst) {
    Znak z{besedilo + p, DolzinaZnakaSgml(besedilo + p)};
    nova[0] = vrstica[0] + kBrezGesla;
    bool zadetek = false;
    size_t koncnica = 0;  // text characters an "ami" or "am" ending took
    for (size_t j = 1; j <= n; ++j) {
      const Znak &e = g[j - 1];
      int c = Cena(z, e, strogo);
      if (c == 0 || c == kKljukica) zadetek = true;
      if (!strogo && c == kRazlicna && z.n == 1 && e.n == 1 && konecBesede[j - 1]) {
        char ce = Mala(e.p[0]), cz = Mala(z.p[0]);
        if (ce == 'e' && cz == 'a' && Mala(z.p[1]) == 'm') {
          // An entry's final 'e' may stand as "ami" or "am" at a word's end in the text. Entry
          // "hise" against "hisami" costs 1; k = 3 lets the whole ending be passed in one step, so
          // the match covers 6 bytes.
          size_t k = Mala(z.p[2]) == 'i' && !JeCrkaNa(z.p + 3) ? 3 : !JeCrkaNa(z.p + 2) ? 2 : 0;
          if (k) {
            c = kKoncnica;
            koncnica = std::max(koncnica, k);
          }
        } else if (ce == 'a' && (cz == 'e' || cz == 'i' || cz == 'o') && !JeCrkaNa(z.p + 1)) {
          c = kKoncnica;
        }
      }
      nova[j] = std::min({vrstica[j] + kBrezBesedila, nova[j - 1] + kBrezGesla, vrstica[j - 1] + c});
    }
    std::memcpy(vrstica, nova, (n + 1) * sizeof(int));
    // When the character also matched an entry character, the text moves on by that character
    // alone, so alignments through that match still see the letters after it.
    p += koncnica && !zadetek ? koncnica : z.n;

    int t = *std::min_element(vrstica, vrstica + n + 1);
    // Costs only add up, so once the row's minimum reaches prag no later row can fall below it.
    // The 17 matters only when spaces have raised prag above 18.
    if (t >= prag || (vrst >= 3 && t > 17)) break;
    // A match may end only where no letter follows, and <= lets the longer of two equally good
    // ones win.
    if (!JeCrkaNa(besedilo + p) && vrstica[n] <= najboljsa) {
      najboljsa = vrstica[n];
      ujemanje = p;
      if (najboljsa == 0) break;
    }
  }
  if (!ujemanje || najboljsa >= prag) return 0;
  if (dolzina) *dolzina = ujemanje;
  return najboljsa == 0 ? 3 : najboljsa < kRazlicna ? 2 : 1;
}

int RazdaljaBesed(const char *a, const char *b, bool strogo, ptrdiff_t dolzinaA, ptrdiff_t dolzinaB) {
  constexpr size_t kNajvec = 50;
  if (!a || !b) return 100;
  size_t la = dolzinaA < 0 ? std::strlen(a) : DolzinaDo(a, static_cast<size_t>(dolzinaA));
  size_t lb = dolzinaB < 0 ? std::strlen(b) : DolzinaDo(b, static_cast<size_t>(dolzinaB));
  Znak za[kNajvec], zb[kNajvec];
  size_t na = Razdeli(a, la, za, kNajvec), nb = Razdeli(b, lb, zb, kNajvec);
  if ((na > nb ? na - nb : nb - na) > 2) return 100;
  // Words of 50 characters or more are not compared by the table, nor is a lone character that is
  // no letter; both need equality up to ASCII case.
  if (na >= kNajvec || nb >= kNajvec || (na == 1 && Razred(za[0]) != ZNAK_CRKA) ||
      (nb == 1 && Razred(zb[0]) != ZNAK_CRKA)) {
    if (na != nb || la != lb) return 100;
    for (size_t i = 0; i < la; ++i)
      if (Mala(a[i]) != Mala(b[i])) return 100;
    return 0;
  }
  int d[kNajvec + 1][kNajvec + 1];
  for (size_t j = 0; j <= nb; ++j) d[0][j] = static_cast<int>(j) * kBrezGesla;
  for (size_t i = 1; i <= na; ++i) {
    d[i][0] = d[i - 1][0] + kBrezGesla;
    for (size_t j = 1; j <= nb; ++j) {
      int v = std::min({d[i - 1][j] + kBrezBesedila, d[i][j - 1] + kBrezGesla,
                        d[i - 1][j - 1] + Cena(za[i - 1], zb[j - 1], strogo)});
      // Two neighbouring characters written the other way round.
      if (i > 1 && j > 1 && Enaka(za[i - 1], zb[j - 2]) && Enaka(za[i - 2], zb[j - 1]))
        v = std::min(v, d[i - 2][j - 2] + 5);
      d[i][j] = v;
    }
  }
  int r = d[na][nb];
  if (r == 0) return 0;
  size_t krajsa = std::min(na, nb);
  // The same error weighs more in a short word: a replacement costs 9 + 3 = 12 at three
  // characters, 10 at four and 9 from five up.
  return krajsa < 3 ? r + 5 : krajsa < 4 ? r + 3 : krajsa < 5 ? r + 1 : r;
}
