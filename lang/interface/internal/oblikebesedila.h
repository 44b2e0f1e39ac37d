// The three text forms of the library's C functions, for the functions that
// take and give text through a collection handle: code-page text (the
// ANSI code page), UTF-16 and library text. Each form reads the caller's
// text into library text and writes library text out in the caller's form.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "lang/codec/sgml.h"
#include "lang/interface/zbirkarocaj.h"

namespace oblike_besedila {

// Output: at most `prostor` units of `dolzina` bytes of library text (a NUL
// ends it earlier) with a NUL after them when room remains; the units
// written without the NUL. `odrezano` tells that the text and its NUL did
// not both fit.
struct T_UTF16 {
  using Znak = char16_t;
  static const char *Vhod(RTJTZbirka &rocaj, const char16_t *besedilo, size_t n, size_t *dolzina) {
    if (!besedilo) return nullptr;
    size_t d = rocaj.NastaviPoizvedboW(besedilo, n);
    if (dolzina) *dolzina = d;
    return rocaj.VrniPoizvedbo();
  }
  static size_t Izhod(char16_t *izhod, size_t prostor, const char *besedilo, size_t dolzina, bool &odrezano) {
    size_t n = SgmlVUnicode(izhod, prostor, besedilo, dolzina, 0);
    // The decoder stops only when the output is full.
    odrezano = n >= prostor;
    return n;
  }
};

struct T_KODNASTRAN {
  using Znak = char;
  static const char *Vhod(RTJTZbirka &rocaj, const char *besedilo, size_t n, size_t *dolzina) {
    if (!besedilo) return nullptr;
    size_t d = rocaj.NastaviPoizvedboA(besedilo, n);
    if (dolzina) *dolzina = d;
    return rocaj.VrniPoizvedbo();
  }
  static size_t Izhod(char *izhod, size_t prostor, const char *besedilo, size_t dolzina, bool &odrezano);
};

struct T_KNJIZNICNO {
  using Znak = char;
  static const char *Vhod(RTJTZbirka &, const char *besedilo, size_t n, size_t *dolzina) {
    if (dolzina) *dolzina = DolzinaDo(besedilo, n);
    return besedilo;
  }
  static size_t Izhod(char *izhod, size_t prostor, const char *besedilo, size_t dolzina, bool &odrezano) {
    size_t n = DolzinaDo(besedilo, dolzina);
    odrezano = n >= prostor;
    if (odrezano) n = prostor;
    if (n) std::memcpy(izhod, besedilo, n);
    if (!odrezano) izhod[n] = 0;
    return n;
  }
};

// A list of NUL-ended library-text words, closed by an empty word, the
// buffer `velikost` bytes long: written word by word after one another,
// each with its NUL, and the list closed by an empty word. Only whole words
// are written, so that the output is always a closed list when it has room
// for one unit; false when a word or the closing did not fit.
template <class O>
bool IzhodSeznama(typename O::Znak *izhod, size_t kapaciteta, const char *seznam, size_t velikost) {
  size_t polozaj = 0;
  bool cel = true;
  for (size_t i = 0; i < velikost && seznam[i];) {
    size_t d = DolzinaDo(seznam + i, velikost - i);
    bool odrezano = true;
    size_t n = 0;
    // One unit stays free for the closing word.
    if (polozaj + 1 < kapaciteta)
      n = O::Izhod(izhod + polozaj, kapaciteta - polozaj - 1, seznam + i, d, odrezano);
    if (odrezano) {
      cel = false;
      break;
    }
    polozaj += n + 1;
    i += d + 1;
  }
  if (polozaj < kapaciteta) {
    izhod[polozaj] = 0;
    return cel;
  }
  return false;
}

}  // namespace oblike_besedila
