/*
 * Converts between UTF-16, code pages, hex digits and numbers, compares UTF-16 texts, and holds
 * the string members that make BSTRs, decode URL escapes and replace substrings. Most inputs are a
 * pointer with a limit, and the text ends at the limit or at an earlier 0. Output is sized before
 * it is written, either by a measuring pass or from an upper bound.
 */
#include "base/nizi/pretvorbe.h"

#include <climits>

#include "platform/codepage.h"
#include "platform/ctype16.h"

using podrobno::VInt;
using podrobno::ZastaviceKodneStrani;

namespace {

int VrednostHex(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Reads white space, a sign, a base prefix and digits, in that order. A minus only sets its flag;
// v stays the magnitude. Without digits v is 0, yet *konec still lies behind the white space and
// sign.
template <class U>
U Razcleni(const char16_t *t, size_t n, size_t *konec, unsigned osnova, uint8_t *zastavice) {
  uint8_t z = 0;
  size_t i = 0;
  U v = 0;
  auto konca = [&](size_t k) { return k >= n || !t || t[k] == 0; };
  while (!konca(i) && iswspace16(t[i])) ++i;
  if (!konca(i) && (t[i] == '+' || t[i] == '-')) {
    if (t[i] == '-') z |= RAZCLENI_MINUS;
    ++i;
  }
  if (!konca(i)) {
    bool x = !konca(i + 1) && t[i] == '0' && (t[i + 1] == 'x' || t[i + 1] == 'X');
    if (osnova == 0) {
      if (x) {
        osnova = 16;
        i += 2;
      } else if (t[i] == '0') {
        osnova = 8;
        ++i;
      } else {
        osnova = 10;
      }
    } else if (osnova == 16 && x && !konca(i + 2)) {
      // With base 16 given, the prefix is skipped only if something follows it: "0x" alone reads
      // as the digit 0 and stops at the x. Base 0 skips it in either case.
      i += 2;
    }
    const U M = static_cast<U>(-1);
    for (; !konca(i); ++i) {
      char16_t c = t[i];
      unsigned d = c >= '0' && c <= '9'   ? c - '0'
                   : c >= 'A' && c <= 'Z' ? c - 'A' + 10
                   : c >= 'a' && c <= 'z' ? c - 'a' + 10
                                          : 99;
      if (d >= osnova) break;
      // After an overflow the digits are only consumed: the value keeps the
      // digits that fitted.
      if (z & RAZCLENI_PREKORACITEV) continue;
      // Tests before multiplying, so v never wraps. With 32 bits and base 10 the limits are
      // 429496729 and 5: "4294967295" fits, while "4294967296" keeps 429496729 and sets the
      // overflow flag.
      if (v < M / osnova || (v == M / osnova && d <= M % osnova))
        v = static_cast<U>(v * osnova + d);
      else
        z |= RAZCLENI_PREKORACITEV;
    }
  }
  if (konec) *konec = i;
  if (zastavice) *zastavice = z;
  return v;
}

}  // namespace

RNizA PretvoriVUTF8(const char16_t *besedilo, size_t n) {
  size_t m = DolzinaDo(besedilo, n);
  RNizA r;
  // Measured first, so that the block fits the text.
  int k = m ? WideCharToMultiByte(CP_UTF8, 0, besedilo, VInt(m), nullptr, 0, nullptr, nullptr) : 0;
  char *p = r.Pripravi(k > 0 ? static_cast<size_t>(k) : 0, true);
  if (k > 0) k = WideCharToMultiByte(CP_UTF8, 0, besedilo, VInt(m), p, k, nullptr, nullptr);
  r.NastaviDolzino(k > 0 ? DolzinaDo(p, static_cast<size_t>(k)) : 0);
  return r;
}

RNizA IzpisiSestnajstisko(const uint8_t *podatki, size_t n) {
  // Keeps 2 * n plus the terminator within size_t.
  if (n > SIZE_MAX / 2 - 1) SproziIzjemo(IZJEMA_POMNILNIK);
  static const char kStevke[] = "0123456789abcdef";
  RNizA r;
  char *p = r.Pripravi(2 * n);
  for (size_t i = 0; i < n; ++i) {
    p[2 * i] = kStevke[podatki[i] >> 4];
    p[2 * i + 1] = kStevke[podatki[i] & 15];
  }
  r.NastaviDolzino(2 * n);
  return r;
}

uint64_t RazcleniCeloStevilo(const char16_t *besedilo, size_t n, size_t *konec, unsigned osnova,
                             uint8_t *zastavice) {
  return Razcleni<uint64_t>(besedilo, n, konec, osnova, zastavice);
}

uint32_t RazcleniCeloStevilo32(const char16_t *besedilo, size_t n, size_t *konec, unsigned osnova,
                               uint8_t *zastavice) {
  return Razcleni<uint32_t>(besedilo, n, konec, osnova, zastavice);
}

// The size of the result is the 1-based place of the first difference, its sign the order; 0 means
// equal. "abc" against "abd" gives -3, and so does "ab" against "abc", since a text that ends
// first is the smaller.
ptrdiff_t PrimerjajObcutljivo(const char16_t *a, size_t na, const char16_t *b, size_t nb) {
  for (size_t i = 0;; ++i) {
    bool konecA = i >= na || !a || a[i] == 0, konecB = i >= nb || !b || b[i] == 0;
    ptrdiff_t mesto = static_cast<ptrdiff_t>(i + 1);
    if (konecA || konecB) return konecA == konecB ? 0 : konecA ? -mesto : mesto;
    if (a[i] != b[i]) return a[i] > b[i] ? mesto : -mesto;
  }
}

char16_t ZloziZnak(char16_t c, _locale_t locale) {
  return c == 0x01D1 ? char16_t(0x01D2) : towlower16_l(c, locale);
}

ptrdiff_t PrimerjajNeobcutljivo(const char16_t *a, const char16_t *b, size_t n, _locale_t locale) {
  for (size_t i = 0; i < n; ++i) {
    char16_t ca = ZloziZnak(a ? a[i] : 0, locale), cb = ZloziZnak(b ? b[i] : 0, locale);
    // A null text reads as empty. Where just one text ends, the units differ and the loop returns
    // below, so nothing behind a terminator is read.
    if (ca == 0 && cb == 0) return 0;
    ptrdiff_t mesto = static_cast<ptrdiff_t>(i + 1);
    if (ca != cb) return ca > cb ? mesto : -mesto;
  }
  return 0;
}

// ---- members of the strings ----

BSTR RNizA::VrniBSTR(size_t n, UINT kodnaStran) const {
  size_t m = DolzinaDo(VrniNiz(), n < VrniDolzino() ? n : VrniDolzino());
  DWORD zastavice = ZastaviceKodneStrani(kodnaStran);
  int velikost = m ? MultiByteToWideChar(kodnaStran, zastavice, VrniNiz(), VInt(m), nullptr, 0) : 0;
  if (velikost < 0) velikost = 0;
  // An empty text still gets a BSTR of length 0, so null means only a failed allocation. The
  // caller frees the result.
  BSTR b = SysAllocStringLen(nullptr, static_cast<UINT>(velikost));
  if (!b) return nullptr;
  if (velikost) MultiByteToWideChar(kodnaStran, zastavice, VrniNiz(), VInt(m), b, velikost);
  return b;
}

// Copies by length, so 0 units inside the text are kept, whereas the RNizA version stops at the
// first 0 byte.
BSTR RNizU::VrniBSTR(size_t n) const {
  size_t m = n < VrniDolzino() ? n : VrniDolzino();
  // The cast to UINT below would otherwise cut the length.
  if (m > UINT_MAX) return nullptr;
  return SysAllocStringLen(VrniNiz(), static_cast<UINT>(m));
}

// All bytes are decoded before the conversion, because one character may span several escapes:
// "%C4%8D" in UTF-8 becomes the single unit U+010D.
size_t RNizU::DodajIzURL(const char *besedilo, size_t n, UINT kodnaStran) {
  size_t m = DolzinaDo(besedilo, n);
  if (m == 0) return VrniDolzino();
  // Each step reads at least one byte and writes exactly one, so m bytes are enough.
  RNizA bajti(m);
  char *p = bajti.VrniNiz();
  size_t k = 0;
  for (size_t i = 0; i < m;) {
    char c = besedilo[i++];
    if (c == '+') {
      p[k++] = ' ';
    } else if (c != '%') {
      p[k++] = c;
    } else if (i == m) {
      p[k++] = 0;  // a '%' at the end stands for a 0 byte
    } else if (int h = VrednostHex(besedilo[i]); h < 0) {
      p[k++] = '%';
    } else {
      ++i;
      // A single hex digit is accepted: "%4g" gives byte 4, and the g is then read as an ordinary
      // character.
      int l = i < m ? VrednostHex(besedilo[i]) : -1;
      if (l >= 0) {
        ++i;
        h = h * 16 + l;
      }
      p[k++] = static_cast<char>(h);
    }
  }
  // The decoded text ends at a decoded 0 byte.
  k = DolzinaDo(p, k);
  if (k == 0) return VrniDolzino();
  DWORD zastavice = ZastaviceKodneStrani(kodnaStran);
  int enot = MultiByteToWideChar(kodnaStran, zastavice, p, VInt(k), nullptr, 0);
  if (enot <= 0) return VrniDolzino();
  size_t d = VrniDolzino();
  // Rezerviraj rather than Pripravi, since the existing text must survive the growth.
  char16_t *cilj = Rezerviraj(d + static_cast<size_t>(enot));
  int dobljeno = MultiByteToWideChar(kodnaStran, zastavice, p, VInt(k), cilj + d, enot);
  NastaviDolzino(d + static_cast<size_t>(dobljeno > 0 ? dobljeno : 0));
  return VrniDolzino();
}

size_t RNizA::Zamenjaj(const char *kaj, const char *s) {
  RNizA iskano(kaj), nadomestek(s);  // either may lie inside this string
  size_t lk = iskano.VrniDolzino(), ls = nadomestek.VrniDolzino(), d = VrniDolzino();
  if (lk == 0 || d == 0) return 0;
  const char *w = iskano.VrniNiz(), *z = nadomestek.VrniNiz();
  char *p = VrniNiz();
  auto ujema = [&](size_t i) { return i + lk <= d && std::memcmp(p + i, w, lk) == 0; };
  size_t stevilo = 0;
  // A replacement that is not longer can be done in place: j never passes i, so no unread
  // character is overwritten.
  if (ls <= lk) {
    size_t j = 0;
    for (size_t i = 0; i < d;) {
      if (ujema(i)) {
        std::memcpy(p + j, z, ls);
        j += ls;
        i += lk;
        ++stevilo;
      } else {
        p[j++] = p[i++];
      }
    }
    NastaviDolzino(j);
    return stevilo;
  }
  for (size_t i = 0; i < d;) {
    if (ujema(i)) {
      ++stevilo;
      i += lk;
    } else {
      ++i;
    }
  }
  if (stevilo == 0) return 0;
  size_t rast = ls - lk;
  if (stevilo > (SIZE_MAX - 1 - d) / rast) SproziIzjemo(IZJEMA_POMNILNIK);
  size_t nova = d + stevilo * rast;
  // The block may have moved, so p is fetched again; w and z point into the copies and stay valid.
  p = Rezerviraj(nova);
  // From the end backwards: the unprocessed part is [0, i), the written one [j, nova).
  size_t i = d, j = nova;
  // The gap j - i is the growth still to come; once it is 0 the front is already in place. For
  // "a-b" with "-" replaced by "--", b moves to 3, "--" goes to 1, and i = j = 1 ends the loop.
  while (i < j && i > 0) {
    if (i >= lk && std::memcmp(p + i - lk, w, lk) == 0) {
      j -= ls;
      std::memcpy(p + j, z, ls);
      i -= lk;
    } else {
      p[--j] = p[--i];
    }
  }
  NastaviDolzino(nova);
  return stevilo;
}
