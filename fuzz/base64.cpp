// Base64: arbitrary text decodes as a decoder written here from the rules
// decodes it, in one call or in pieces; bytes encoded in pieces, with or
// without the stream converter's line breaks, decode back to themselves.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "base/nizi/base64.h"
#include "base/tokovi/pomdatoteka.h"
#include "fuzz/property.h"

namespace {

// The decoding rules on their own: characters outside the alphabet are
// skipped, '=' counts as 64 and ends the data in the third or fourth place.
std::string Reference(const std::string &text, bool &ended) {
  static const std::string alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  unsigned v[4];
  size_t n = 0;
  ended = false;
  for (char c : text) {
    size_t at = alphabet.find(c);
    if (c == '=') at = 64;
    if (at == std::string::npos || c == '\0') continue;
    v[n++] = static_cast<unsigned>(at);
    if (n < 4) continue;
    n = 0;
    out += static_cast<char>((v[0] << 2) | (v[1] >> 4));
    if (v[2] == 64) {
      ended = true;
      break;
    }
    out += static_cast<char>((v[1] << 4) | (v[2] >> 2));
    if (v[3] == 64) {
      ended = true;
      break;
    }
    out += static_cast<char>((v[2] << 6) | v[3]);
  }
  return out;
}

std::string Contents(RPomDatoteka &f) {
  return std::string(static_cast<const char *>(f.VrniPodatke()), static_cast<size_t>(f.VrniVelikost()));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  const std::string input(reinterpret_cast<const char *>(data), size);
  // The decoder takes NUL-ended text: everything up to the first NUL.
  const std::string text = input.substr(0, input.find('\0'));

  bool refEnded = false;
  const std::string expected = Reference(text, refEnded);
  {
    RBase64 b;
    std::string out(3 * (text.size() + 3) / 4 + 3, '\0');
    bool ended = false;
    size_t n = b.Dekodiraj(text.c_str(), out.data(), &ended);
    Check(out.substr(0, n) == expected, "decoding in one call");
    Check(ended == refEnded, "the end of the data");
  }
  {
    // In pieces cut where the input's bytes say, through a stream.
    RBase64 b;
    RPomDatoteka f;
    size_t at = 0, cut = size ? data[0] % 7 + 1 : 1;
    bool ended = false;
    while (at < text.size() && !ended) {
      std::string piece = text.substr(at, cut);
      b.Dekodiraj(piece.c_str(), f, &ended);
      at += cut;
      cut = cut * 5 % 11 + 1;
    }
    Check(Contents(f) == expected, "decoding in pieces");
  }

  // Round trips of the raw input.
  std::string encoded;
  {
    RBase64 b;
    RNizA s;
    size_t at = 0, cut = size ? data[size - 1] % 5 + 1 : 1;
    while (at < size) {
      size_t n = cut < size - at ? cut : size - at;
      b.Kodiraj(data + at, n, s, false);
      at += n;
      cut = cut * 3 % 7 + 1;
    }
    b.Kodiraj(nullptr, 0, s, true);
    encoded.assign(s.VrniNiz(), s.VrniDolzino());
    Check(encoded.size() == (size + 2) / 3 * 4, "encoded length");
    bool ended = false;
    Check(Reference(encoded, ended) == input, "encoded bytes decode back");
    Check(ended == (size % 3 != 0), "fill only after a partial group");
  }
  {
    size_t groups = size ? data[0] % 20 + 1 : 19;
    RPomDatoteka f;
    {
      RBase64Tok t(groups, &f);
      Check(t.Pisi(data, size) == size, "the converter takes every byte");
      t.Odpni();
    }
    std::string lines = Contents(f), plain;
    size_t groupsOnLine = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
      if (lines[i] == '\n') {
        Check(groupsOnLine == groups * 4, "full lines before a line feed");
        groupsOnLine = 0;
        continue;
      }
      ++groupsOnLine;
      plain += lines[i];
    }
    Check(plain == encoded, "the converter writes what the codec encodes");
    f.Premakni(0, 0);
    RBase64Tok back(groups, &f);
    std::string decoded(size + 8, '\0');
    size_t got = 0;
    for (;;) {
      size_t r = back.Beri(decoded.data() + got, 5);
      got += r;
      if (r < 5) break;
    }
    Check(decoded.substr(0, got) == input, "the converter reads back the bytes");
  }
  return 0;
}
