/*
 * Puts a heap handle and a size header on top of the C allocator. HeapAlloc writes a Header in
 * front of the payload and returns the address behind it; the other block calls step back over it
 * with headerOf to reach the size and the real start of the memory. The heap object itself holds
 * no memory, only a magic number that marks a live handle and a count of its blocks.
 */
#include "platform/heap.h"

#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <cstring>

namespace {

constexpr uint32_t kHeapMagic = 0x4B504148;  // "HAPK"

struct Heap {
  uint32_t magic = kHeapMagic;
  std::atomic<long> blocks{0};
};

// Every block starts with this header; 16 bytes keep the payload aligned.
struct alignas(16) Header {
  Heap *heap;
  SIZE_T size;
};

std::atomic<int> g_liveHeaps{0};
std::atomic<int> g_failCreations{0};

Heap *asHeap(HANDLE h) {
  auto *heap = static_cast<Heap *>(h);
  return heap && heap->magic == kHeapMagic ? heap : nullptr;
}

Header *headerOf(const void *block) {
  return reinterpret_cast<Header *>(const_cast<char *>(static_cast<const char *>(block)) - sizeof(Header));
}

// Keeps sizeof(Header) + bytes from wrapping round to a small allocation.
bool sizeFits(SIZE_T bytes) { return bytes <= (SIZE_T(1) << 62); }

}  // namespace

HANDLE HeapCreate(DWORD, SIZE_T, SIZE_T) {
  int pending = g_failCreations.load();
  while (pending > 0) {
    // A failed exchange reloads pending, so racing creations use up one planned failure each and
    // the count does not drop below zero.
    if (g_failCreations.compare_exchange_weak(pending, pending - 1)) {
      SetLastError(ERROR_NOT_ENOUGH_MEMORY);
      return nullptr;
    }
  }
  auto *heap = new (std::nothrow) Heap;
  if (!heap) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  ++g_liveHeaps;
  return heap;
}

BOOL HeapDestroy(HANDLE h) {
  Heap *heap = asHeap(h);
  if (!heap) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  heap->magic = 0;
  delete heap;
  --g_liveHeaps;
  return TRUE;
}

void *HeapAlloc(HANDLE h, DWORD flags, SIZE_T bytes) {
  Heap *heap = asHeap(h);
  if (!heap || !sizeFits(bytes)) {
    SetLastError(heap ? ERROR_NOT_ENOUGH_MEMORY : ERROR_INVALID_HANDLE);
    return nullptr;
  }
  void *raw = (flags & HEAP_ZERO_MEMORY) ? std::calloc(1, sizeof(Header) + bytes)
                                         : std::malloc(sizeof(Header) + bytes);
  if (!raw) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  auto *hdr = static_cast<Header *>(raw);
  hdr->heap = heap;
  hdr->size = bytes;
  ++heap->blocks;
  return hdr + 1;
}

void *HeapReAlloc(HANDLE h, DWORD flags, void *block, SIZE_T bytes) {
  Heap *heap = asHeap(h);
  if (!heap || !block) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  Header *hdr = headerOf(block);
  SIZE_T old = hdr->size;
  // In place the recorded size is the limit: a block shrunk from 100 to 40 bytes cannot grow back
  // to 60 this way.
  if (flags & HEAP_REALLOC_IN_PLACE_ONLY) {
    if (bytes > old) {
      SetLastError(ERROR_NOT_ENOUGH_MEMORY);
      return nullptr;
    }
    hdr->size = bytes;
    return block;
  }
  if (!sizeFits(bytes)) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  // On failure the old block stays valid and still belongs to the caller.
  auto *moved = static_cast<Header *>(std::realloc(hdr, sizeof(Header) + bytes));
  if (!moved) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  moved->size = bytes;
  // Only the bytes past the old size are cleared; growing from 40 to 100 zeroes bytes 40 to 99.
  if ((flags & HEAP_ZERO_MEMORY) && bytes > old)
    std::memset(reinterpret_cast<char *>(moved + 1) + old, 0, bytes - old);
  return moved + 1;
}

BOOL HeapFree(HANDLE h, DWORD, void *block) {
  if (!block) return TRUE;
  Heap *heap = asHeap(h);
  if (!heap) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  std::free(headerOf(block));
  --heap->blocks;
  return TRUE;
}

SIZE_T HeapSize(HANDLE h, DWORD, const void *block) {
  if (!block || !asHeap(h)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return static_cast<SIZE_T>(-1);
  }
  return headerOf(block)->size;
}

int LiveHeapCount() { return g_liveHeaps.load(); }

void FailNextHeapCreations(int count) { g_failCreations.store(count); }

void ShareOneAllocationPool() { mallopt(M_ARENA_MAX, 1); }
