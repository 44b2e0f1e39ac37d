// Inflating zlib streams in tests, with zlib's own inflate.
#pragma once

#include <zlib.h>
#include <string>

namespace testni {

// Inflates `vhod` into `izhod`; true for one whole stream, or, without
// `celoten`, for a stream cut after a flush.
inline bool Razsiri(const std::string &vhod, std::string &izhod, bool celoten = true) {
  z_stream z{};
  inflateInit(&z);
  z.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(vhod.data()));
  z.avail_in = static_cast<uInt>(vhod.size());
  izhod.clear();
  int r;
  do {
    char buf[4096];
    z.next_out = reinterpret_cast<Bytef *>(buf);
    z.avail_out = sizeof buf;
    r = inflate(&z, Z_NO_FLUSH);
    izhod.append(buf, sizeof buf - z.avail_out);
  } while (r == Z_OK && (z.avail_in > 0 || z.avail_out == 0));
  inflateEnd(&z);
  if (celoten) return r == Z_STREAM_END && z.avail_in == 0;
  return r == Z_OK || r == Z_BUF_ERROR || r == Z_STREAM_END;
}

}  // namespace testni
