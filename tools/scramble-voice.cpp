// Turns a standard HTS voice file into the plug-in's scrambled voice format,
// optionally adding a VOCODER line to its [GLOBAL] section.
//   scramble-voice [--vocoder MLSA|WORLD] input.htsvoice output
// Scrambling is its own inverse: without --vocoder the tool also restores a
// scrambled file.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "hmmvoice/scramble.h"

namespace {

bool ReadAll(const char *path, std::vector<uint8_t> &bytes) {
  FILE *f = std::fopen(path, "rb");
  if (!f) return false;
  uint8_t buffer[65536];
  size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) bytes.insert(bytes.end(), buffer, buffer + n);
  bool ok = !std::ferror(f);
  std::fclose(f);
  return ok;
}

bool WriteAll(const char *path, const std::vector<uint8_t> &bytes) {
  FILE *f = std::fopen(path, "wb");
  if (!f) return false;
  bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  return std::fclose(f) == 0 && ok;
}

}  // namespace

int main(int argc, char **argv) {
  std::string vocoder;
  int arg = 1;
  if (arg + 1 < argc && std::strcmp(argv[arg], "--vocoder") == 0) {
    vocoder = argv[arg + 1];
    arg += 2;
  }
  if (argc - arg != 2) {
    std::fprintf(stderr, "usage: %s [--vocoder MLSA|WORLD] input output\n", argv[0]);
    return 2;
  }
  std::vector<uint8_t> bytes;
  if (!ReadAll(argv[arg], bytes)) {
    std::fprintf(stderr, "%s: cannot read %s\n", argv[0], argv[arg]);
    return 1;
  }
  if (!vocoder.empty()) {
    static const char kHead[] = "[GLOBAL]\n";
    size_t headLength = sizeof kHead - 1;
    if (bytes.size() < headLength || std::memcmp(bytes.data(), kHead, headLength) != 0) {
      std::fprintf(stderr, "%s: %s is not a plain HTS voice file\n", argv[0], argv[arg]);
      return 1;
    }
    // Byte ranges count from the [DATA] line, so a header line moves nothing.
    std::string line = "VOCODER:" + vocoder + "\n";
    bytes.insert(bytes.begin() + static_cast<long>(headLength), line.begin(), line.end());
  }
  oratelsi::ScrambleVoiceBytes(bytes.data(), bytes.size());
  if (!WriteAll(argv[arg + 1], bytes)) {
    std::fprintf(stderr, "%s: cannot write %s\n", argv[0], argv[arg + 1]);
    return 1;
  }
  return 0;
}
