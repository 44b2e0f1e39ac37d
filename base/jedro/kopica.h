// The library heap: one private heap of the process for raw buffers, and the
// growth rules of strings and growable arrays.
#pragma once

#include <atomic>
#include <cstddef>

#include "platform/win32.h"

// The library heap, created on first use; raises IZJEMA_POMNILNIK if it cannot be.
HANDLE VrniKopico();
// Frees a block of the library heap; a null block is accepted.
void SprostiBlok(void *blok);
// A new block holding exactly n units of text (no terminator is added).
char16_t *PodvojiNiz(const char16_t *besedilo, size_t n);

// Blocks of the library heap that raise IZJEMA_POMNILNIK instead of failing.
void *DodeliBlok(size_t bajtov);
void *PrerazporediBlok(void *blok, size_t bajtov);

// The string growth rule: new capacity (terminator included) for room for n
// characters, from capacity c, with `vrstica` elements stored in the object.
size_t RastNiza(size_t n, size_t c, size_t vrstica, bool natancno);
// The array growth rule: new capacity for room for n elements of size s from
// capacity c.
size_t RastTabele(size_t n, size_t c, size_t s, bool natancno);

namespace podrobno {
// Creates a heap and publishes it in `mesto` unless another thread was first.
HANDLE ObjaviKopico(std::atomic<HANDLE> &mesto);
}  // namespace podrobno
