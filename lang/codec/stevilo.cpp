/*
 * Reads an integer in one forward pass: white space, sign, prefix, digits. All exits go through
 * vrni, so the index and flags are stored even when the text ends early. A null text reads as
 * empty.
 */
#include "lang/codec/stevilo.h"

#include "platform/ctype16.h"

uint64_t PreberiCeloStevilo(const char *besedilo, size_t dolzina, size_t *prebrano, uint64_t osnova,
                            unsigned char *zastavice) {
  unsigned char z = 0;
  uint64_t v = 0;
  size_t i = 0;
  auto konec = [&](size_t k) { return !besedilo || k >= dolzina || besedilo[k] == 0; };
  auto vrni = [&](uint64_t r) {
    if (prebrano) *prebrano = i;
    if (zastavice) *zastavice = z;
    return r;
  };
  auto b = [&](size_t k) { return static_cast<unsigned char>(besedilo[k]); };

  while (!konec(i) && isspace8_l(b(i), CLocale())) ++i;
  if (konec(i)) return vrni(0);
  if (b(i) == '+' || b(i) == '-') {
    if (b(i) == '-') z |= RAZCLENI_MINUS;
    ++i;
    if (konec(i)) return vrni(0);
  }
  if (osnova == 16) {
    if (i + 2 <= dolzina && b(i) == '0' && !konec(i + 1) && (b(i + 1) == 'x' || b(i + 1) == 'X')) {
      i += 2;
      if (konec(i)) return vrni(0);
    }
  } else if (osnova == 0) {
    if (b(i) == '0') {
      // The leading 0 is consumed before the base is known: "017" gives 15, and a lone "0" returns
      // 0 with one byte read.
      ++i;
      if (konec(i)) return vrni(0);
      if (b(i) == 'x' || b(i) == 'X') {
        osnova = 16;
        ++i;
        if (konec(i)) return vrni(0);
      } else {
        osnova = 8;
      }
    } else {
      osnova = 10;
    }
  }
  const uint64_t M = UINT64_MAX;
  for (; !konec(i); ++i) {
    unsigned c = b(i);
    uint64_t d = c >= '0' && c <= '9'   ? c - '0'
                 : c >= 'A' && c <= 'Z' ? c - 'A' + 10
                 : c >= 'a' && c <= 'z' ? c - 'a' + 10
                                        : UINT64_MAX;
    if (d >= osnova) break;
    // Tests before multiplying, since the product could wrap: in base 10 a value of
    // 1844674407370955161 accepts a last digit up to 5.
    if (v < M / osnova || (v == M / osnova && d <= M % osnova))
      v = v * osnova + d;
    else
      z |= RAZCLENI_PREKORACITEV;
  }
  return vrni(v);
}
