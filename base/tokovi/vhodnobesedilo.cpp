/*
 * Reads a whole text file into a string, then drops a leading byte-order mark and turns NUL,
 * U+0012 and U+0013 into spaces in place.
 */
#include "base/tokovi/vhodnobesedilo.h"

#include <cstring>

#include "base/tokovi/fizdatoteka.h"

namespace {

template <class T>
size_t Nadomesti(T *t, size_t n) {
  size_t stevilo = 0;
  for (size_t i = 0; i < n; ++i)
    if (t[i] == T(0) || t[i] == T(0x12) || t[i] == T(0x13)) {
      t[i] = T(' ');
      ++stevilo;
    }
  return stevilo;
}

constexpr size_t kKos = 65536;

}  // namespace

size_t NadomestiKrmilneZnake(char *besedilo, size_t n) { return Nadomesti(besedilo, n); }
size_t NadomestiKrmilneZnake(char16_t *besedilo, size_t n) { return Nadomesti(besedilo, n); }

int32_t PreberiBesedilo(const char16_t *pot, RNizA &utf8, size_t *nadomestenih) {
  utf8.Pocisti();
  if (nadomestenih) *nadomestenih = 0;
  RFizDatoteka d;
  int32_t s = d.Odpri(pot, NACIN_BERI | NACIN_DELI_BRANJE | NACIN_ZAPOREDNO);
  if (s < 0) return s;
  // Read in blocks to the end, so that a pipe or a device reads as a file.
  for (;;) {
    const size_t dolzina = utf8.VrniDolzino();
    // Fetched anew each round, since growing the string may move its buffer.
    char *kam = utf8.Rezerviraj(dolzina + kKos + 1);
    if (!kam) return NAPAKA_POMNILNIK;
    const size_t n = d.Beri(kam + dolzina, kKos);
    // Set before the status is checked, so bytes that came with the end or an error are kept.
    utf8.NastaviDolzino(dolzina + n);
    s = d.VrniStanje();
    if (s == NAPAKA_KONECPODATKOV || (s >= 0 && n == 0)) break;
    if (s < 0) return s;
  }
  // Checked on the whole text, because a first read may bring fewer than three bytes.
  if (utf8.VrniDolzino() >= 3 && std::memcmp(utf8.VrniNiz(), "\xEF\xBB\xBF", 3) == 0) utf8.Izbrisi(0, 3);
  const size_t n = NadomestiKrmilneZnake(utf8.VrniNiz(), utf8.VrniDolzino());
  if (nadomestenih) *nadomestenih = n;
  return 0;
}
