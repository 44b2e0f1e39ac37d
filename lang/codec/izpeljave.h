// Dictionary keys with a derivation history: the base lemma, derivation
// steps each introduced by '/' and a number, then '+' and the MSD, and
// after '*' text that takes no part ("base/12suffix/3ending+Somei*note").
#pragma once

#include <cstddef>
#include <cstdint>

#include "base/tabela.h"
#include "lang/codec/msd.h"
#include "platform/locale.h"

// One derivation step: its number (0 for the base) and where its text lies
// in the key [zacetek, konec).
struct T_TLEME_IZPELJAVA {
  int64_t stevilo;
  uint64_t zacetek;
  uint64_t konec;
};

// The steps of a key, with a growth rule of their own: a request that fits
// does nothing; otherwise the request plus 5 while the capacity is below 20,
// else plus a quarter of the capacity; an exact request takes the count.
class RTabelaIzpeljav : public RDinTabela<T_TLEME_IZPELJAVA> {
 public:
  int32_t Rezerviraj(size_t n, bool natancno) override;
};

// Parses a key of at most `dolzina` units (a NUL ends it earlier) into its
// steps, the last step first and the base last, and its MSD (19 '-' when
// the key has no '+'; up to 20 letters, NUL-terminated when fewer).
void RazcleniLemoZIzpeljavo(const char *kljuc, size_t dolzina, RTabelaIzpeljav &koraki,
                            char msd[DOLZINA_MSD]);
// The same for UTF-16 keys; the MSD comes out in the ANSI code page.
void RazcleniLemoZIzpeljavoW(const char16_t *kljuc, size_t dolzina, RTabelaIzpeljav &koraki,
                             char msd[DOLZINA_MSD]);

// The order of two keys: their steps from the last to the first (text by
// the locale's collation, then the number), then the base, the number of
// steps, and the MSDs (UrediMsd). -1, 0 or 1.
int PrimerjajLemiZIzpeljavo(const char *a, size_t dolzinaA, const char *b, size_t dolzinaB, _locale_t locale);
int PrimerjajLemiZIzpeljavoW(const char16_t *a, size_t dolzinaA, const char16_t *b, size_t dolzinaB,
                             _locale_t locale);
