// Text that a user or a file hands to the language library.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "base/nizi/niz.h"

// A NUL ends the text of a request to the language library, and U+0012 and
// U+0013 are its own markup (they open and close a protected span), so text
// from outside never carries them in: they become spaces. Returns how many
// were replaced. The 8-bit form is for UTF-8, where these bytes are only
// ever these characters.
size_t NadomestiKrmilneZnake(char *besedilo, size_t n);
size_t NadomestiKrmilneZnake(char16_t *besedilo, size_t n);

// A UTF-8 text file read whole into `utf8`, a byte-order mark dropped and the
// characters above made spaces (how many in *nadomestenih, when given). 0,
// or the status of the open or read that failed (`utf8` then holds what was
// read).
int32_t PreberiBesedilo(const char16_t *pot, RNizA &utf8, size_t *nadomestenih);

// The one warning a program gives for such characters in a file: printf
// arguments the program's name, the file and the number replaced.
constexpr const char *OPOZORILO_KRMILNI_ZNAKI =
    "%s: %s: %zu NUL, U+0012 or U+0013 characters read as spaces\n";

// Calls f(line, length) for every line of a text of n bytes, without its LF
// and a CR right before it; a last line without LF counts, an empty text has
// no line. f returns false to stop.
template <class F>
void ZaVsakoVrstico(const char *t, size_t n, F &&f) {
  for (size_t p = 0; p < n;) {
    const void *lf = std::memchr(t + p, '\n', n - p);
    const size_t konec = lf ? static_cast<size_t>(static_cast<const char *>(lf) - t) : n;
    size_t d = konec - p;
    if (d && t[p + d - 1] == '\r') --d;
    if (!f(t + p, d)) return;
    p = konec + 1;
  }
}
