/*
 * Edits tree texts in the caller's buffers, whose length is kept apart from the bytes. The
 * operations that change a length test the room or the ending first and store the new length only
 * on success, so a caller can go on with the old text after a -1. None of them writes a
 * terminating zero; whoever reads the text as a C string must put it there.
 */
#include "lang/parser/pisanje.h"

#include <cstring>

#include "lang/parser/drevo.h"

bool VsebujeDo(const char *t, uint64_t n, const char *vzorec) {
  if (!t || !vzorec || !vzorec[0]) return false;
  const size_t m = std::strlen(vzorec);
  // Must come before the loop, whose unsigned n - m - k + 1 would otherwise wrap.
  if (m > n) return false;
  for (uint64_t k = 0; k + m <= n; ++k) {
    // Looks only at starts where the whole pattern still fits: n = 10 and m = 4 leave starts 0 to
    // 6.
    const void *p = std::memchr(t + k, vzorec[0], static_cast<size_t>(n - m - k + 1));
    if (!p) return false;
    k = static_cast<uint64_t>(static_cast<const char *>(p) - t);
    if (std::memcmp(t + k, vzorec, m) == 0) return true;
  }
  return false;
}

void DvigniZnakeStevk(char *t, uint64_t od, uint64_t doMesta) {
  if (!t) return;
  // 17 is the distance from '0' to 'A'. Both characters of the pair must lie before doMesta.
  for (uint64_t k = od; k + 1 < doMesta; ++k)
    if (t[k] == '(' && t[k + 1] >= '0' && t[k + 1] <= '9') t[k + 1] = static_cast<char>(t[k + 1] + 17);
}

int32_t VstaviNiz(char *t, uint64_t *dolzina, uint64_t kapaciteta, uint64_t p, const char *niz) {
  if (!t || !dolzina || !niz || p > *dolzina) return -1;
  const uint64_t m = std::strlen(niz);
  // Capacity 16 and length 10 take 5 more characters, but not 6. Zero is tested first because
  // kapaciteta - 1 would wrap.
  if (kapaciteta == 0 || *dolzina + m > kapaciteta - 1) return -1;
  // The tail moves before the copy, and by memmove, as the two ranges may overlap.
  std::memmove(t + p + m, t + p, static_cast<size_t>(*dolzina - p));
  std::memcpy(t + p, niz, static_cast<size_t>(m));
  *dolzina += m;
  return 0;
}

int32_t OdstraniZaklepaje(const char *t, uint64_t *dolzina, uint64_t n) {
  if (!t || !dolzina || n > *dolzina) return -1;
  for (uint64_t k = *dolzina - n; k < *dolzina; ++k)
    if (t[k] != ')') return -1;
  *dolzina -= n;
  return 0;
}

int32_t OdstraniKonec(const char *t, uint64_t *dolzina, const char *niz) {
  if (!t || !dolzina || !niz) return -1;
  const uint64_t m = std::strlen(niz);
  if (m > *dolzina || std::memcmp(t + *dolzina - m, niz, static_cast<size_t>(m)) != 0) return -1;
  *dolzina -= m;
  return 0;
}

int32_t KopirajBesedo(char *t, uint64_t *dolzina, uint64_t kapaciteta, const char *beseda, size_t n,
                      bool zamenjajLocili) {
  if (!t || !dolzina || kapaciteta == 0 || (!beseda && n > 0)) return -1;
  // Counts in a copy; bytes written before a refusal lie past *dolzina and so outside the text.
  uint64_t d = *dolzina;
  for (size_t k = 0; k < n; ++k) {
    char c = beseda[k];
    const char *entiteta = nullptr;
    switch (c) {
      case '(': entiteta = "&lpar;"; break;
      case ')': entiteta = "&rpar;"; break;
      case '[': entiteta = "&lsqb;"; break;
      case ']': entiteta = "&rsqb;"; break;
      case '{': entiteta = "&lcub;"; break;
      case '}': entiteta = "&rcub;"; break;
      case '#': entiteta = "&num;"; break;
      case '@': entiteta = "&commat;"; break;
      case ',': c = zamenjajLocili ? '.' : c; break;
      case '.': c = zamenjajLocili ? ',' : c; break;
      default: break;
    }
    const uint64_t m = entiteta ? std::strlen(entiteta) : 1;
    if (d + m > kapaciteta - 1) return -1;
    if (entiteta)
      std::memcpy(t + d, entiteta, static_cast<size_t>(m));
    else
      t[d] = c;
    d += m;
  }
  *dolzina = d;
  return 0;
}

int32_t PreberiSklice(const char *p, int32_t meja, int32_t *stevilke, int32_t najvec, int32_t *znakov) {
  if (znakov) *znakov = 0;
  // The characters are tested in order, so a short string is not read past its zero.
  if (!p || p[0] != '(' || !p[1] || p[2] != '#') return 0;
  int32_t stevilo = 0, odmik = 0;
  do {
    int32_t n = 0;
    const int32_t prebrano = PreberiSklic(p + odmik, &n, meja);
    odmik += prebrano;
    if (znakov) *znakov = odmik;
    if (n < 1) return -1;
    // Counting goes on past najvec, so the result can exceed the numbers stored.
    if (stevilke && stevilo < najvec) stevilke[stevilo] = n;
    ++stevilo;
  } while (p[odmik] == '#');
  return stevilo;
}

// Letters 13 to 15 of "q", "-" and "C" give "(-XLEa:{a,---,ac,--}"; kode is then left out.
std::string GlavaListaXle(const char *z, std::string_view kode) {
  std::string t = "(-XLEa:{";
  t += z[13] == 'q' ? 'a' : z[13];
  t += ',';
  if (z[14] == '-') {
    t += "---";
  } else {
    t += z[14];
    t += kode;
  }
  t += ',';
  const char c15 = z[15];
  if (c15 == '-') {
    t += "--";
  } else if (c15 >= 'A' && c15 <= 'Z') {
    t += 'a';
    t += static_cast<char>(c15 - 'A' + 'a');
  } else {
    t += 'b';
    t += c15;
  }
  return t + ",--}";
}
