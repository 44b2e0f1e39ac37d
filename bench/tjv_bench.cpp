// Opens the reader's two UI-language modules as the application base does
// at start-up (load as a data file, read the version's first translation,
// the language's own name), then reads 500 strings from them, and prints
// the best time of 20 rounds. Goal: under 5 ms.
#include <chrono>
#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/codepage.h"
#include "platform/file.h"
#include "platform/module.h"
#include "platform/resources.h"

namespace {

// The strings of the UI extension library both modules hold.
const UINT kIds[] = {28416, 28417, 28418, 28419, 28420, 28421, 28422, 28423, 28424, 28425, 28426,
                     28427, 28428, 28429, 28431, 28432, 28433, 28434, 28435, 57120, 57344};

}  // namespace

int main() {
  const std::u16string paths[] = {Utf8ToUtf16(ORAMINI_SL), Utf8ToUtf16(ORAMINI_EN)};
  double best = 1e9;
  size_t units = 0;
  for (int round = 0; round < 20; ++round) {
    auto start = std::chrono::steady_clock::now();
    HMODULE modules[2];
    for (int k = 0; k < 2; ++k) {
      DWORD handle = 0, size = GetFileVersionInfoSizeW(paths[k].c_str(), &handle);
      std::vector<uint8_t> block(size);
      void *value = nullptr;
      UINT length = 0;
      if (!size || !GetFileVersionInfoW(paths[k].c_str(), handle, size, block.data()) ||
          !VerQueryValueW(block.data(), u"\\VarFileInfo\\Translation", &value, &length) || length < 4) {
        std::fprintf(stderr, "no translation in module %d\n", k);
        return 1;
      }
      modules[k] = LoadLibraryExW(paths[k].c_str(), nullptr,
                                  LOAD_LIBRARY_AS_DATAFILE_EXCLUSIVE | LOAD_WITH_ALTERED_SEARCH_PATH);
      if (!modules[k]) {
        std::fprintf(stderr, "module %d does not load: %u\n", k, GetLastError());
        return 1;
      }
    }
    char16_t buffer[256];
    for (int i = 0; i < 500; ++i)
      units += LoadStringW(modules[i % 2], kIds[i % (sizeof kIds / sizeof kIds[0])], buffer, 256);
    for (HMODULE m : modules) FreeLibrary(m);
    double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    if (ms < best) best = ms;
  }
  std::printf(
      "two modules opened, their translations read and 500 strings loaded: %.3f ms (best of 20; goal < 5 ms; "
      "%zu units)\n",
      best, units);
  return 0;
}
