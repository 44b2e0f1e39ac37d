/*
 * Provides raw memory from one lazily created heap and decides how far strings and arrays grow.
 * Allocation, reallocation and release fetch the heap through the same accessor, so blocks must
 * not be mixed with those of another allocator. Failures are raised, not returned, while the
 * growth functions merely calculate and leave the allocation to their caller.
 */
#include "base/jedro/kopica.h"

#include <cstdint>
#include <cstring>

#include "base/jedro/status.h"
#include "platform/heap.h"

namespace {
std::atomic<HANDLE> g_kopica{nullptr};
}

namespace podrobno {
HANDLE ObjaviKopico(std::atomic<HANDLE> &mesto) {
  HANDLE h = mesto.load(std::memory_order_acquire);
  if (h) return h;
  HANDLE nova = HeapCreate(0, 0, 0);
  HANDLE prej = nullptr;
  // If creation failed, this swaps null for null, and a later call can try again.
  if (!mesto.compare_exchange_strong(prej, nova, std::memory_order_acq_rel)) {
    if (nova) HeapDestroy(nova);  // another thread published first
  }
  // Read again because the heap in place may be another thread's, which serves even when this
  // thread's creation failed.
  h = mesto.load(std::memory_order_acquire);
  if (!h) SproziIzjemo(IZJEMA_POMNILNIK);
  return h;
}
}  // namespace podrobno

HANDLE VrniKopico() { return podrobno::ObjaviKopico(g_kopica); }

void SprostiBlok(void *blok) {
  if (blok) HeapFree(VrniKopico(), 0, blok);
}

void *DodeliBlok(size_t bajtov) {
  if (bajtov > static_cast<size_t>(INT64_MAX)) SproziIzjemo(IZJEMA_POMNILNIK);
  void *b = HeapAlloc(VrniKopico(), 0, bajtov);
  if (!b) SproziIzjemo(IZJEMA_POMNILNIK);
  return b;
}

void *PrerazporediBlok(void *blok, size_t bajtov) {
  if (!blok) return DodeliBlok(bajtov);
  if (bajtov > static_cast<size_t>(INT64_MAX)) SproziIzjemo(IZJEMA_POMNILNIK);
  // The block may move, so the old pointer is dead after success; after a failure the old block
  // still exists.
  void *b = HeapReAlloc(VrniKopico(), 0, blok, bajtov);
  if (!b) SproziIzjemo(IZJEMA_POMNILNIK);
  return b;
}

char16_t *PodvojiNiz(const char16_t *besedilo, size_t n) {
  // Checked before the multiplication, which could otherwise wrap to a small size.
  if (n > static_cast<size_t>(INT64_MAX) / sizeof(char16_t)) SproziIzjemo(IZJEMA_POMNILNIK);
  auto *b = static_cast<char16_t *>(DodeliBlok(n * sizeof(char16_t)));
  if (n) std::memcpy(b, besedilo, n * sizeof(char16_t));
  return b;
}

size_t RastNiza(size_t n, size_t c, size_t vrstica, bool natancno) {
  if (n == SIZE_MAX) SproziIzjemo(IZJEMA_POMNILNIK);
  if (natancno) return n + 1 > vrstica ? n + 1 : vrstica;
  // c counts the terminator, so n characters fit only while n is below c.
  if (n < c) return c;
  if (n + 1 <= vrstica) return vrstica;
  size_t korak = c < 1024 ? 128 : c / 8;
  if (n > SIZE_MAX - 1 - korak) SproziIzjemo(IZJEMA_POMNILNIK);
  // Rounding down loses at most 127, less than the smallest step, so n + 1 still fits: n = 300
  // with c = 256 gives 429 / 128 * 128 = 384.
  return (n + 1 + korak) / 128 * 128;
}

size_t RastTabele(size_t n, size_t c, size_t s, bool natancno) {
  if (natancno) return n;
  if (n < c) return c;
  // Grows by 128 bytes' worth of elements or a quarter of the capacity, whichever is more: for s =
  // 24 and n = c = 100 that is 5 against 25, giving 125. s must not be 0.
  size_t k = 128 / s;
  if (k < 1) k = 1;
  size_t cetrt = c / 4;
  size_t dodatek = k > cetrt ? k : cetrt;
  if (n > SIZE_MAX - dodatek) return SIZE_MAX;  // the byte size overflows; the caller reports it
  return n + dodatek;
}
