// Private heaps: growable, serialised heaps on the C allocator. A block
// remembers its requested size so that HeapSize answers as Windows does.
#pragma once

#include "platform/win32.h"

constexpr DWORD HEAP_NO_SERIALIZE = 0x00000001;
constexpr DWORD HEAP_GENERATE_EXCEPTIONS = 0x00000004;
constexpr DWORD HEAP_ZERO_MEMORY = 0x00000008;
constexpr DWORD HEAP_REALLOC_IN_PLACE_ONLY = 0x00000010;

HANDLE HeapCreate(DWORD options, SIZE_T initialSize, SIZE_T maximumSize);
BOOL HeapDestroy(HANDLE heap);
void *HeapAlloc(HANDLE heap, DWORD flags, SIZE_T bytes);
void *HeapReAlloc(HANDLE heap, DWORD flags, void *block, SIZE_T bytes);
BOOL HeapFree(HANDLE heap, DWORD flags, void *block);
// (SIZE_T)-1 for a null block or a foreign heap.
SIZE_T HeapSize(HANDLE heap, DWORD flags, const void *block);

// Number of heaps created and not yet destroyed (for tests).
int LiveHeapCount();
// Makes the next `count` heap creations fail (for tests).
void FailNextHeapCreations(int count);

// The C allocator keeps a pool per thread, and memory freed into one pool
// serves only the threads that later draw from it: a program that starts
// new threads for every piece of its work then grows with every piece. After
// this call every thread draws from one pool, as every thread of a Windows
// process shares its heaps. Call it before the program starts threads.
void ShareOneAllocationPool();
