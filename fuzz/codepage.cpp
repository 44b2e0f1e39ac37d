// Code-page conversions: UTF-8 decodes as a decoder written here from the
// Unicode rules decodes it (U+FFFD for each maximal ill-formed part), the
// strict form fails exactly on ill-formed input, sizes asked for are the
// sizes written, and the round trips hold: UTF-8 and UTF-16 through each
// other, code pages 1250 and 1252 through UTF-16.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "fuzz/property.h"
#include "platform/codepage.h"

namespace {

void PutUnits(std::u16string &out, char32_t c) {
  if (c >= 0x10000) {
    // Less 0x10000, the code point has 20 bits: the upper ten go into the high surrogate, the
    // lower ten into the low one. U+1F600 leaves 0xF600, which gives 0xD83D and 0xDE00.
    out += static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
    out += static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
  } else {
    out += static_cast<char16_t>(c);
  }
}

// Well-formed UTF-8 after the Unicode standard's table of byte sequences;
// an ill-formed part (the longest start of a well-formed sequence, or one
// byte) becomes one U+FFFD.
std::u16string ReferenceUtf8(const std::string &s, bool &bad) {
  std::u16string out;
  bad = false;
  size_t i = 0;
  while (i < s.size()) {
    unsigned b = static_cast<unsigned char>(s[i]);
    int more = 0;
    // The range the next byte must fall in. Some lead bytes narrow it for the second byte: after
    // E0 and F0 a higher lo shuts out overlong forms, after ED a lower hi shuts out surrogates,
    // and after F4 a lower hi shuts out values above U+10FFFF.
    unsigned lo = 0x80, hi = 0xBF;
    char32_t c = b;
    if (b < 0x80) {
      more = 0;
    } else if (b >= 0xC2 && b <= 0xDF) {
      more = 1, c = b & 0x1F;
    } else if (b == 0xE0) {
      more = 2, c = 0, lo = 0xA0;
    } else if ((b >= 0xE1 && b <= 0xEC) || b == 0xEE || b == 0xEF) {
      more = 2, c = b & 0x0F;
    } else if (b == 0xED) {
      more = 2, c = 0x0D, hi = 0x9F;
    } else if (b == 0xF0) {
      more = 3, c = 0, lo = 0x90;
    } else if (b >= 0xF1 && b <= 0xF3) {
      more = 3, c = b & 0x07;
    } else if (b == 0xF4) {
      more = 3, c = 4, hi = 0x8F;
    } else {
      // A stray continuation byte, C0, C1 or F5 to FF starts no sequence, so it is replaced alone
      // and the scan moves on by one byte.
      out += u'\uFFFD';
      bad = true;
      ++i;
      continue;
    }
    size_t j = i + 1;
    int k = 0;
    for (; k < more; ++k, ++j) {
      if (j >= s.size()) break;
      unsigned d = static_cast<unsigned char>(s[j]);
      if (d < lo || d > hi) break;
      c = (c << 6) | (d & 0x3F);
      // Only the second byte has a narrowed range; later ones take the full 80 to BF.
      lo = 0x80, hi = 0xBF;
    }
    // On a break, j is at the byte that did not fit. It is not consumed, as it may start a
    // character itself: E2 82 41 gives one U+FFFD and then 'A'.
    i = j;
    if (k < more) {
      out += u'\uFFFD';
      bad = true;
    } else {
      PutUnits(out, c);
    }
  }
  return out;
}

// A conversion that is asked its size first and must fill exactly that.
std::u16string ToWide(UINT cp, DWORD flags, const std::string &s, DWORD &error) {
  error = 0;
  // The explicit length lets NULs inside the text convert like other characters and keeps a
  // terminator out of the count. Callers pass non-empty text, so a result of 0 means failure.
  int n = MultiByteToWideChar(cp, flags, s.data(), static_cast<int>(s.size()), nullptr, 0);
  if (n == 0) {
    error = GetLastError();
    return {};
  }
  std::u16string out(static_cast<size_t>(n), u'\0');
  // With n of 1 the short buffer would have size 0, which asks for the size again instead of being
  // refused.
  if (n > 1) {
    Check(MultiByteToWideChar(cp, flags, s.data(), static_cast<int>(s.size()), out.data(), n - 1) == 0 &&
              GetLastError() == ERROR_INSUFFICIENT_BUFFER,
          "a buffer one unit short is refused");
  }
  Check(MultiByteToWideChar(cp, flags, s.data(), static_cast<int>(s.size()), out.data(), n) == n,
        "the size asked for is the size written");
  return out;
}

// The counterpart of ToWide. UTF-8 calls must pass a null usedDefault, because the API does not
// accept that argument for CP_UTF8.
std::string ToBytes(UINT cp, DWORD flags, const std::u16string &s, DWORD &error, BOOL *usedDefault) {
  error = 0;
  int n =
      WideCharToMultiByte(cp, flags, s.data(), static_cast<int>(s.size()), nullptr, 0, nullptr, usedDefault);
  if (n == 0) {
    error = GetLastError();
    return {};
  }
  std::string out(static_cast<size_t>(n), '\0');
  Check(WideCharToMultiByte(cp, flags, s.data(), static_cast<int>(s.size()), out.data(), n, nullptr,
                            usedDefault) == n,
        "the size asked for is the size written");
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  if (size == 0 || size > 1 << 16) return 0;
  const std::string bytes(reinterpret_cast<const char *>(data), size);
  DWORD error;

  bool bad = false;
  const std::u16string expected = ReferenceUtf8(bytes, bad);
  std::u16string wide = ToWide(CP_UTF8, 0, bytes, error);
  Check(error == 0 && wide == expected, "UTF-8 decodes as the reference decodes it");
  ToWide(CP_UTF8, MB_ERR_INVALID_CHARS, bytes, error);
  Check(bad ? error == ERROR_NO_UNICODE_TRANSLATION : error == 0, "strict UTF-8 fails exactly on bad input");
  std::string back = ToBytes(CP_UTF8, 0, wide, error, nullptr);
  Check(error == 0, "UTF-16 from UTF-8 encodes");
  // Ill-formed input comes back with EF BF BD where the bad bytes were, so only well-formed input
  // can equal its own bytes.
  if (!bad) Check(back == bytes, "well-formed UTF-8 round-trips");
  Check(ToWide(CP_UTF8, 0, back, error) == wide, "decoded text round-trips");

  // The bytes as UTF-16 units: lone surrogates become U+FFFD.
  std::u16string units(size / 2, u'\0');
  // Units are little-endian, whatever the host, and an odd last byte is dropped: 41 01 7A gives
  // the single unit 0x0141.
  for (size_t i = 0; i < units.size(); ++i)
    units[i] = static_cast<char16_t>(data[2 * i] | data[2 * i + 1] << 8);
  if (!units.empty()) {
    std::u16string cleaned;
    bool lone = false;
    for (size_t i = 0; i < units.size(); ++i) {
      char16_t u = units[i];
      // Only a high surrogate directly followed by a low one is a pair. D83D D83D DE00 becomes
      // U+FFFD and then the intact pair.
      if (u >= 0xD800 && u <= 0xDBFF && i + 1 < units.size() && units[i + 1] >= 0xDC00 &&
          units[i + 1] <= 0xDFFF) {
        cleaned += u;
        cleaned += units[++i];
      } else if (u >= 0xD800 && u <= 0xDFFF) {
        cleaned += u'\uFFFD';
        lone = true;
      } else {
        cleaned += u;
      }
    }
    std::string utf8 = ToBytes(CP_UTF8, 0, units, error, nullptr);
    Check(error == 0, "UTF-16 encodes as UTF-8");
    // The strict flag also shows that no surrogate was encoded as bytes of its own, since those
    // would be ill-formed UTF-8.
    Check(ToWide(CP_UTF8, MB_ERR_INVALID_CHARS, utf8, error) == cleaned && error == 0,
          "UTF-16 round-trips through UTF-8");
    ToBytes(CP_UTF8, WC_ERR_INVALID_CHARS, units, error, nullptr);
    Check(lone ? error == ERROR_NO_UNICODE_TRANSLATION : error == 0,
          "strict UTF-16 fails exactly on lone surrogates");
  }

  for (UINT cp : {1250u, 1252u}) {
    std::u16string w = ToWide(cp, 0, bytes, error);
    Check(error == 0 && w.size() == size, "one unit a byte");
    for (size_t i = 0; i < size; ++i)
      if (data[i] < 0x80) Check(w[i] == data[i], "ASCII is itself");
    // Starting from TRUE makes the check below prove that the call itself cleared the flag.
    BOOL used = TRUE;
    Check(ToBytes(cp, 0, w, error, &used) == bytes && !used, "every byte round-trips");
    // A one-byte input has no units, and converting empty text would be reported as a failure.
    if (units.empty()) continue;
    // Any text: each character is its byte or the default character.
    std::string narrow = ToBytes(cp, 0, units, error, &used);
    Check(error == 0, "any text encodes");
    std::u16string again = ToWide(cp, 0, narrow, error);
    size_t k = 0;
    bool anyDefault = false;
    // i counts units and k characters, so a pair moves i by two and k by one: 'A' D83D DE00 must
    // give "A?", with k ending at 2.
    for (size_t i = 0; i < units.size(); ++i, ++k) {
      char16_t u = units[i];
      bool pair = u >= 0xD800 && u <= 0xDBFF && i + 1 < units.size() && units[i + 1] >= 0xDC00 &&
                  units[i + 1] <= 0xDFFF;
      if (pair) ++i;
      Check(k < again.size(), "one byte a character");
      // A unit that does not come back as itself must have been written as '?', so a merely
      // similar letter fails here. A real '?' in the text returns unchanged and does not count as
      // a default.
      if (again[k] != u || pair) {
        Check(narrow[k] == '?', "an unmappable character becomes the default");
        anyDefault = true;
      }
    }
    Check(k == narrow.size(), "one byte a character");
    Check(static_cast<bool>(used) == anyDefault, "the default is reported");
  }
  return 0;
}
