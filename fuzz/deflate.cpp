// The deflate converter: whatever is written through it, in whatever
// pieces, at any level and buffer size, with sync flushes between, inflates
// back to the same bytes; after each flush what the inner stream holds
// inflates to everything written so far.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "base/tests/testni_zlib.h"
#include "base/tokovi/pomdatoteka.h"
#include "base/tokovi/zlibtok.h"
#include "fuzz/property.h"

namespace {

std::string Contents(RPomDatoteka &f) {
  return std::string(static_cast<const char *>(f.VrniPodatke()), static_cast<size_t>(f.VrniVelikost()));
}

}  // namespace

// Input: level (byte 0), buffer size (byte 1), then pieces: a length byte
// (its top bit asks for a flush after the piece) and that many bytes.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  if (size < 2) return 0;
  int level = data[0] % 11 - 1;  // -1 is zlib's default
  static const uint32_t kSizes[] = {0, 1, 2, 5, 6, 7, 16, 64, 4096};
  uint32_t bufferSize = kSizes[data[1] % 9];
  RPomDatoteka out;
  RZLibKodirnikTokaPodatkov z(level, bufferSize, &out);
  std::string written, inflated;
  for (size_t at = 2; at < size;) {
    size_t n = data[at] & 0x7F;
    bool flush = data[at] & 0x80;
    ++at;
    if (n > size - at) n = size - at;
    Check(z.Pisi(data + at, n) == n, "every byte is taken");
    written.append(reinterpret_cast<const char *>(data + at), n);
    at += n;
    if (flush) {
      Check(z.Izprazni() == 0, "a flush succeeds");
      Check(testni::Razsiri(Contents(out), inflated, false), "the flushed stream inflates");
      Check(inflated == written, "a flush makes everything written inflatable");
    }
  }
  z.Odpni();
  Check(testni::Razsiri(Contents(out), inflated), "the finished stream inflates");
  Check(inflated == written, "the finished stream holds what was written");
  return 0;
}
