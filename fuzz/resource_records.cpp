// The record readers over arbitrary bytes. Input: one byte choosing the
// reader, then the record, read from a buffer of exactly its size. Each
// reader either refuses or answers with values that lie inside the record.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "fuzz/property.h"
#include "platform/resource_formats.h"

namespace {

// Compares addresses as integers, since the pointers may come from different buffers, and
// subtracts rather than adds so that a huge n cannot wrap: with size 10 and p at offset 4, n may
// be at most 6.
bool Inside(const void *p, size_t n, const void *start, size_t size) {
  auto a = reinterpret_cast<uintptr_t>(p), s = reinterpret_cast<uintptr_t>(start);
  return a >= s && a - s <= size && n <= size - (a - s);
}

// A store to a volatile has to happen, so the pixel read that feeds it cannot be optimised away.
volatile uint8_t sink;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  if (size == 0) return 0;
  // A one-byte input leaves an empty record, so every reader must cope with n == 0.
  const std::vector<uint8_t> copy(data + 1, data + size);
  const uint8_t *p = copy.data();
  const size_t n = copy.size();
  switch (data[0] % 9) {
    case 0: {
      DialogTemplate d;
      if (ReadDialogTemplate(p, n, d)) {
        // Bounds the list by the bytes present: a 100-byte record passes with 4 controls (96) and
        // fails with 5 (120).
        Check(d.controls.size() * 24 <= n, "every control took room in the record");
        if (d.hasFont) Check(Inside(p + d.faceOffset, d.face.size() * 2, p, n), "the face lies inside");
      }
      break;
    }
    case 1: {
      MenuTemplate m;
      ReadMenuTemplate(p, n, m);
      break;
    }
    case 2: {
      ToolbarTemplate t;
      if (ReadToolbarTemplate(p, n, t)) Check(8 + t.commands.size() * 2 <= n, "the items lie inside");
      break;
    }
    case 3: {
      std::vector<Accelerator> a;
      if (ReadAccelerators(p, n, a)) Check(a.size() * 8 <= n, "the entries lie inside");
      break;
    }
    case 4: {
      BitmapView b;
      if (ReadBitmap(p, n, b)) {
        Check(Inside(b.pixels, b.stride * b.height, p, n), "the rows lie inside");
        // Relies on an accepted bitmap having at least one row and one column, or the indexes
        // would fall below zero.
        sink = b.Pixel(b.width - 1, b.height - 1)[0];
      }
      break;
    }
    case 5: {
      CursorImage c;
      if (ReadCursorImage(p, n, c)) {
        Check(Inside(c.image.pixels, c.image.stride * c.image.height, p, n), "the colours lie inside");
        // Mask rows hold one bit a pixel, rounded up to four bytes: width 33 gives 64 / 32 * 4 = 8
        // bytes.
        Check(Inside(c.mask, (c.image.width + 31) / 32 * 4 * size_t(c.image.height), p, n),
              "the mask lies inside");
      }
      std::vector<CursorDirectoryEntry> d;
      if (ReadCursorDirectory(p, n, d)) Check(6 + d.size() * 14 <= n, "the directory lies inside");
      break;
    }
    case 6: {
      VersionInfo v;
      // The result is ignored, so the lookups below also run on records this reader refuses.
      ReadVersionInfo(p, n, v);
      const void *value = nullptr;
      uint32_t length = 0;
      for (const char16_t *key : {u"\\", u"\\VarFileInfo\\Translation", u"\\VarFileInfo"})
        if (FindVersionValue(p, n, key, &value, &length))
          Check(Inside(value, length, p, n), "a version value lies inside");
      break;
    }
    case 7: {
      if (CheckStringBlock(p, n)) {
        size_t at = 0;
        for (int k = 0; k < 16 && at < n; ++k) {
          uint16_t len;
          std::memcpy(&len, p + at, 2);
          // Steps over the length word and that many two-byte units: a length of 3 moves the
          // position on by 8.
          at += 2 + size_t(len) * 2;
          Check(at <= n, "a string the block check takes lies inside the block");
        }
      }
      break;
    }
    default: {
      std::vector<TjvEntry> entries;
      if (ReadTjvTable(p, n, entries))
        for (const TjvEntry &e : entries) Check(Inside(p + e.offset, e.size, p, n), "an entry lies inside");
      break;
    }
  }
  return 0;
}
