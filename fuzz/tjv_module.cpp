// UI-language modules (.tjv): any file loads as a data file or is refused
// with ERROR_BAD_EXE_FORMAT, exactly as the table reader decides; a loaded
// one answers every resource through the resource calls, its strings
// through LoadStringW and its version through the version calls, and no
// answer reaches outside the file.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "fuzz/property.h"
#include "platform/codepage.h"
#include "platform/file.h"
#include "platform/module.h"
#include "platform/resource_formats.h"
#include "platform/resources.h"

namespace {

// Built on the first call and kept for the life of the process, so each input overwrites the same
// file; the random number keeps fuzzers running side by side off each other's file.
const std::string &Path() {
  static const std::string path = (std::filesystem::temp_directory_path() /
                                   ("fuzz-tjv-" + std::to_string(std::random_device{}()) + ".tjv"))
                                      .string();
  return path;
}

// An empty range right at the end passes (a - s == size, n == 0), while one byte there does not.
bool Inside(const void *p, size_t n, const void *start, size_t size) {
  auto a = reinterpret_cast<uintptr_t>(p), s = reinterpret_cast<uintptr_t>(start);
  return a >= s && a - s <= size && n <= size - (a - s);
}

volatile uint8_t sink;

// Reads each byte and folds it into the volatile sink, so the compiler must keep the reads and a
// range reaching outside its memory can show up as a fault. With n == 0 the pointer is not used.
void Touch(const void *p, size_t n) {
  const auto *b = static_cast<const uint8_t *>(p);
  uint8_t x = 0;
  for (size_t i = 0; i < n; ++i) x ^= b[i];
  sink = x;
}

// The record readers over a resource: whatever they answer lies inside it.
void ReadRecord(uint32_t type, const uint8_t *p, size_t n) {
  // The labels are the Win32 resource type numbers, such as 5 for RT_DIALOG. Strings (6) fall
  // through to the default because the caller reads them with LoadStringW.
  switch (type) {
    case 5: {
      DialogTemplate d;
      if (ReadDialogTemplate(p, n, d) && d.hasFont)
        Check(Inside(p + d.faceOffset, d.face.size() * 2, p, n), "a dialog's face lies inside it");
      break;
    }
    case 4: {
      MenuTemplate m;
      ReadMenuTemplate(p, n, m);
      break;
    }
    case 241: {
      ToolbarTemplate t;
      if (ReadToolbarTemplate(p, n, t))
        Check(8 + t.commands.size() * 2 <= n, "a tool bar's items lie inside it");
      break;
    }
    case 9: {
      std::vector<Accelerator> a;
      if (ReadAccelerators(p, n, a)) Check(a.size() * 8 <= n, "accelerators lie inside their table");
      break;
    }
    case 2: {
      BitmapView b;
      if (ReadBitmap(p, n, b)) {
        Check(Inside(b.pixels, b.stride * b.height, p, n), "a bitmap's rows lie inside it");
        // Touches the whole last pixel: 24 bits give 3 bytes, and depths under 8 give 0, so
        // nothing is read.
        Touch(b.Pixel(b.width - 1, b.height - 1), b.bitCount / 8);
      }
      break;
    }
    case 1: {
      CursorImage c;
      if (ReadCursorImage(p, n, c)) {
        Check(Inside(c.image.pixels, c.image.stride * c.image.height, p, n),
              "a cursor's colours lie inside it");
        Check(Inside(c.mask, (c.image.width + 31) / 32 * 4 * size_t(c.image.height), p, n),
              "a cursor's mask lies inside it");
      }
      break;
    }
    case 12: {
      std::vector<CursorDirectoryEntry> d;
      // No answer is checked here; the call only has to return without a fault.
      ReadCursorDirectory(p, n, d);
      break;
    }
    case 16: {
      VersionInfo v;
      ReadVersionInfo(p, n, v);
      const void *value = nullptr;
      uint32_t length = 0;
      if (FindVersionValue(p, n, u"\\VarFileInfo\\Translation", &value, &length))
        Check(Inside(value, length, p, n), "a version value lies inside its record");
      break;
    }
    default: break;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  {
    // The inner block closes the stream, and so flushes it, before the loader opens the path.
    // Truncating drops the tail of a longer earlier input.
    std::ofstream f(Path(), std::ios::binary | std::ios::trunc);
    f.write(reinterpret_cast<const char *>(data), static_cast<std::streamsize>(size));
  }
  const std::u16string path = Utf8ToUtf16(Path());
  std::vector<TjvEntry> entries;
  // The reader's verdict on the raw bytes is what the loader's is compared with below, and its
  // entries drive the lookups.
  const bool valid = ReadTjvTable(data, size, entries);
  // Clears any code left by an earlier call, so that the check after a refused load sees what the
  // load itself set.
  SetLastError(0);
  HMODULE m = LoadLibraryExW(path.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
  if (!m) {
    Check(GetLastError() == ERROR_BAD_EXE_FORMAT, "a refused module says ERROR_BAD_EXE_FORMAT");
    Check(!valid, "a module the table reader takes loads");
  } else {
    Check(valid, "a loaded module is one the table reader takes");
    for (const TjvEntry &e : entries) {
      // Numbers a caller can ask for; 0x0400 asks for the user's language.
      if (e.type == 0 || e.type > 0xFFFF || e.name == 0 || e.name > 0xFFFF || e.language == 0x0400) continue;
      // MAKEINTRESOURCEW keeps only the low 16 bits, which is why larger numbers are skipped
      // above: 0x10005 would become 5 and ask for another entry.
      HRSRC r = FindResourceExW(m, MAKEINTRESOURCEW(e.type), MAKEINTRESOURCEW(e.name), e.language);
      Check(r != nullptr, "every entry is found by its type, name and language");
      const void *p = LockResource(LoadResource(m, r));
      const DWORD n = SizeofResource(m, r);
      Touch(p, n);
      ReadRecord(e.type, static_cast<const uint8_t *>(p), n);
      if (e.type == 6) {
        for (UINT k = 0; k < 16; ++k) {
          // A string table resource holds 16 strings and its name counts from 1, so name 2 covers
          // ids 16 to 31. Name 0, skipped above, would wrap.
          const UINT id = (e.name - 1) * 16 + k;
          char16_t buffer[8];
          LoadStringW(m, id, buffer, 8);
          const char16_t *text = nullptr;
          alignas(8) char16_t slot[8];
          // With a buffer size of 0, LoadStringW stores a pointer to the text inside the module
          // instead of copying it. The slot is therefore aligned and large enough for a pointer,
          // and the text is read by its length, as it need not end in NUL.
          const int length = LoadStringW(m, id, slot, 0);
          std::memcpy(&text, slot, sizeof text);
          if (length > 0) Touch(text, size_t(length) * 2);
        }
      }
    }
    DWORD handle = 0;
    const DWORD n = GetFileVersionInfoSizeW(path.c_str(), &handle);
    if (n) {
      std::vector<uint8_t> block(n);
      Check(GetFileVersionInfoW(path.c_str(), handle, n, block.data()), "a version that has a size is read");
      void *value = nullptr;
      UINT length = 0;
      // Values point into the caller's block, not the module, so the block is what they are
      // measured against.
      for (const char16_t *key : {u"\\", u"\\VarFileInfo\\Translation"})
        if (VerQueryValueW(block.data(), key, &value, &length))
          Check(Inside(value, length, block.data(), block.size()), "a version value lies inside the block");
    } else {
      // Size 0 means failure, and the error code is read before another call can replace it.
      Check(GetLastError() == ERROR_RESOURCE_TYPE_NOT_FOUND, "a module without a version says so");
    }
    Check(GetProcAddress(m, "OratelDllStart") == nullptr, "a data file has no exports");
    // Comes last because the resource pointers used above belong to the loaded module; it also
    // keeps modules from piling up over many inputs.
    Check(FreeLibrary(m), "a data file is freed");
  }
  return 0;
}
