// The protected span of the library's own markup: from U+0012 (the byte
// 0x12 in library text) to U+0013. The chunk rule keeps a span whole and the
// tokenizer passes over it as one unit.
#pragma once

#include <cstddef>

constexpr char16_t ZACETEK_RAZPONA = u'\x12';
constexpr char16_t KONEC_RAZPONA = u'\x13';

// The end (exclusive) of the span that opens at `p` (t[p] is U+0012) in a
// text of `konec` units: right after its U+0013, or, when its paragraph ends
// first, before the pair of line feeds that ends it (only white space
// between them), so that a stray U+0012 hides at most one paragraph; else
// the text's end or its NUL. T is char16_t or the byte of library text.
template <class T>
size_t KonecZascitenegaRazpona(const T *t, size_t p, size_t konec) {
  auto presledek = [](T c) {
    return c == T(' ') || c == T('\t') || c == T('\r') || c == T('\v') || c == T('\f');
  };
  size_t q = p + 1;
  for (; q < konec && t[q]; ++q) {
    if (t[q] == static_cast<T>(KONEC_RAZPONA)) return q + 1;
    if (t[q] == T('\n')) {
      size_t r = q + 1;
      while (r < konec && presledek(t[r])) ++r;
      if (r < konec && t[r] == T('\n')) return q;
    }
  }
  return q;
}
