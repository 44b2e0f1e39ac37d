/*
 * Converts between library text and code page 1250 or UTF-16 by looking each character up in one
 * small entity table, whose rows pair a name with a byte and a UTF-16 value. Each converter first
 * has its arguments checked by Preveri, then feeds an Izhod one whole character or reference at a
 * time and stops at the first that is refused. Zakljuci then terminates the output and turns a
 * refusal into the note. Row order matters: the first matching row wins, and the selectors of
 * PretvoriIz1250VSgml are row numbers.
 */
#include "lang/codec/sgml1250.h"

#include <cstring>

#include "lang/codec/entitete.h"
#include "lang/codec/stevilo.h"

namespace {

// Output of the converters: whole characters while they fit before the
// terminator, which always has its place.
template <class T>
class Izhod {
 public:
  // The capacity must be at least 1, which Preveri ensures beforehand; n_ then stays below
  // kapaciteta_, so the subtraction in Dodaj cannot wrap.
  Izhod(T *izhod, size_t kapaciteta) : izhod_(izhod), kapaciteta_(kapaciteta) {}
  bool Dodaj(const T *znaki, size_t n) {
    // The test is >= because one place is kept for the terminator: with capacity 8 and 5 written,
    // 2 more fit but 3 are refused. A refused piece is not written even in part, so no reference
    // is cut in half.
    if (n >= kapaciteta_ - n_) {
      cut_ = true;
      return false;
    }
    std::memcpy(izhod_ + n_, znaki, n * sizeof(T));
    n_ += n;
    return true;
  }
  bool Dodaj(T c) { return Dodaj(&c, 1); }
  // "&name;" of a row of the small table.
  bool DodajEntiteto(size_t vrstica) {
    // Holds '&', a name of at most 14 bytes and ';'. A longer name in the table needs a larger
    // array.
    char s[16];
    size_t m = std::strlen(ImenaEntitet1250[vrstica]);
    s[0] = '&';
    std::memcpy(s + 1, ImenaEntitet1250[vrstica], m);
    s[m + 1] = ';';
    return Dodaj(s, m + 2);
  }
  int32_t Zakljuci(size_t *zapisano) {
    izhod_[n_] = 0;
    if (zapisano) *zapisano = n_;
    return cut_ ? OPOMBA_TJT_ODREZANO : 0;
  }

 private:
  T *izhod_;
  size_t kapaciteta_;
  size_t n_ = 0;
  bool cut_ = false;
};

// A capacity of 0 has not even room for the terminator.
template <class A, class B>
int32_t Preveri(const A *besedilo, B *izhod, size_t kapaciteta, size_t *zapisano) {
  // Cleared before the checks, so every early return reports a length of 0.
  if (zapisano) *zapisano = 0;
  if (!besedilo || !izhod) return NAPAKA_ARGUMENT;
  if (kapaciteta == 0) return OPOMBA_TJT_ODREZANO;
  return 0;
}

// The first row whose name the text after '&' is, followed by ';' within
// the room left; -1 for none.
ptrdiff_t NajdiVrstico(const char *besedilo, size_t prostor, size_t *dolzinaImena) {
  for (size_t k = 0; k < STEVILO_ENTITET_1250; ++k) {
    size_t m = std::strlen(ImenaEntitet1250[k]);
    // The name and its ';' must both lie within the room left: "amp;" needs 4 bytes, so with 3
    // left the row is passed over.
    if (m + 1 > prostor) continue;
    if (PrimerjajImeEntitete(besedilo, k)) {
      *dolzinaImena = m;
      return static_cast<ptrdiff_t>(k);
    }
  }
  return -1;
}

}  // namespace

size_t PrimerjajImeEntitete(const char *besedilo, size_t k) {
  if (!besedilo || k >= STEVILO_ENTITET_1250) return 0;
  const char *ime = ImenaEntitet1250[k];
  size_t m = std::strlen(ime);
  // The byte at m is read only after all m bytes have matched, so a text that ends early is not
  // read past its NUL.
  return std::strncmp(besedilo, ime, m) == 0 && besedilo[m] == ';' ? m : 0;
}

int32_t PretvoriSgmlV1250(const char *besedilo, char *izhod, size_t kapaciteta, size_t dolzina,
                          size_t *zapisano) {
  if (int32_t s = Preveri(besedilo, izhod, kapaciteta, zapisano)) return s;
  Izhod<char> iz(izhod, kapaciteta);
  for (size_t i = 0; i < dolzina && besedilo[i];) {
    size_t m = 0;
    ptrdiff_t k = besedilo[i] == '&' ? NajdiVrstico(besedilo + i + 1, dolzina - i - 1, &m) : -1;
    if (k >= 0) {
      if (!iz.Dodaj(static_cast<char>(ZnakiEntitet1250[k]))) break;
      // The 2 covers '&' and ';': for "&amp;" m is 3 and i moves on by 5. A '&' that starts no
      // known reference is copied alone below, and its name follows as ordinary text.
      i += m + 2;
    } else {
      if (!iz.Dodaj(besedilo[i])) break;
      ++i;
    }
  }
  return iz.Zakljuci(zapisano);
}

int32_t PretvoriIz1250VSgml(const char *besedilo, char *izhod, size_t kapaciteta, size_t dolzina, int izbira,
                            size_t *zapisano) {
  // The row where each selector's search starts. Rows 0 to 3 and then 4 to 5 hold the characters
  // that selectors 1 and 2 leave out, so reordering the table changes what the selectors mean.
  static const size_t kPrvaVrstica[] = {0, 4, 6};
  if (izbira < 0 || izbira > 2) {
    if (zapisano) *zapisano = 0;
    return NAPAKA_ARGUMENT;
  }
  if (int32_t s = Preveri(besedilo, izhod, kapaciteta, zapisano)) return s;
  Izhod<char> iz(izhod, kapaciteta);
  for (size_t i = 0; i < dolzina && besedilo[i]; ++i) {
    unsigned char c = static_cast<unsigned char>(besedilo[i]);
    bool ok;
    if (c == ' ' || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) {
      ok = iz.Dodaj(static_cast<char>(c));
    } else {
      size_t k = kPrvaVrstica[izbira];
      while (k < STEVILO_ENTITET_1250 && ZnakiEntitet1250[k] != c) ++k;
      if (k < STEVILO_ENTITET_1250) {
        ok = iz.DodajEntiteto(k);
      } else if (c == '&') {
        // Reached when the search began after row 0. A '&' at the length limit counts as standing
        // before a NUL. In "a & b" it becomes "&amp;", while in "&lt;" the 'l' after it leaves it
        // bare, so an existing reference survives.
        char n = i + 1 < dolzina ? besedilo[i + 1] : 0;
        bool loceno =
            !n || n == '\t' || n == '\n' || n == ' ' || n == '"' || n == '&' || n == '\'' || n == '=';
        ok = loceno ? iz.DodajEntiteto(0) : iz.Dodaj('&');
      } else {
        ok = iz.Dodaj(static_cast<char>(c));
      }
    }
    if (!ok) break;
  }
  return iz.Zakljuci(zapisano);
}

int32_t PretvoriSgmlVUnicode1250(const char *besedilo, char16_t *izhod, size_t kapaciteta, size_t dolzina,
                                 size_t *zapisano) {
  if (int32_t s = Preveri(besedilo, izhod, kapaciteta, zapisano)) return s;
  Izhod<char16_t> iz(izhod, kapaciteta);
  auto konec = [&](size_t k) { return k >= dolzina || !besedilo[k]; };
  for (size_t i = 0; !konec(i);) {
    unsigned char c = static_cast<unsigned char>(besedilo[i]);
    size_t m = 0;
    ptrdiff_t k = c == '&' ? NajdiVrstico(besedilo + i + 1, dolzina - i - 1, &m) : -1;
    char16_t u;
    if (k >= 0) {
      u = VrednostiEntitet1250[k];
      i += m + 2;
    } else if (c == '&' && !konec(i + 1) && besedilo[i + 1] == '#') {
      // A number as the C library reads it, then the character that ended it.
      bool hex = !konec(i + 2) && (besedilo[i + 2] == 'x' || besedilo[i + 2] == 'X');
      // The digits start after "&#" or "&#x". For "&#x10D;" at i = 0, od is 3, three digits are
      // read, and i ends at 7, past the ';'.
      size_t od = i + (hex ? 3 : 2), prebrano = 0;
      unsigned char z = 0;
      uint64_t v =
          konec(od) ? 0 : PreberiCeloStevilo(besedilo + od, dolzina - od, &prebrano, hex ? 16 : 10, &z);
      int64_t s;
      if ((z & RAZCLENI_PREKORACITEV) || v > static_cast<uint64_t>(INT64_MAX))
        s = (z & RAZCLENI_MINUS) ? INT64_MIN : INT64_MAX;
      else
        s = (z & RAZCLENI_MINUS) ? -static_cast<int64_t>(v) : static_cast<int64_t>(v);
      // Only the low 16 bits remain, so 65536 also becomes 0 and is replaced by U+00A4 below. A 0
      // unit inside the output would end it early for a reader that stops at the terminator.
      u = static_cast<char16_t>(static_cast<uint64_t>(s));
      if (u == 0) u = 0x00A4;
      i = od + prebrano;
      // Whatever ended the number is skipped, but not a NUL or the limit, which must still stop
      // the loop.
      if (!konec(i)) ++i;
    } else {
      u = c < 0x80 ? char16_t(c) : ZnakIz1250(c);
      ++i;
    }
    if (!iz.Dodaj(u)) break;
  }
  return iz.Zakljuci(zapisano);
}

int32_t PretvoriUnicodeVSgml1250(const char16_t *besedilo, char *izhod, size_t kapaciteta, size_t dolzina,
                                 size_t *zapisano) {
  static const char kStevke[] = "0123456789abcdef";
  if (int32_t s = Preveri(besedilo, izhod, kapaciteta, zapisano)) return s;
  Izhod<char> iz(izhod, kapaciteta);
  for (size_t i = 0; i < dolzina && besedilo[i]; ++i) {
    char16_t u = besedilo[i];
    size_t k = 0;
    while (k < STEVILO_ENTITET_1250 && VrednostiEntitet1250[k] != u) ++k;
    bool ok;
    if (k < STEVILO_ENTITET_1250) {
      ok = iz.DodajEntiteto(k);
    } else if (u > 0x7F) {
      // Four digits hold any unit, so U+010D is "&#x010d;" when the table lacks it. A surrogate
      // pair becomes two references, one per unit.
      char s[9] = {
          '&', '#', 'x', kStevke[u >> 12], kStevke[(u >> 8) & 15], kStevke[(u >> 4) & 15], kStevke[u & 15],
          ';'};
      ok = iz.Dodaj(s, 8);
    } else {
      ok = iz.Dodaj(static_cast<char>(u));
    }
    if (!ok) break;
  }
  return iz.Zakljuci(zapisano);
}
